// The listings of the springs, dampers and masses of a selection and of the
// threaded connector's pin, box and tubes, as PRINT SPRING-DAMPER, PRINT
// CONNECTOR and PRINT ALL write them after INIPRI (display/listing_frame.h).
//
// Both are tables of the listing frame: a title block on the print file
// (ISCR 0), six column heading lines, a new page before the first row, the
// paging check before every line, and on the screen message 508 when nothing
// was listed. FORM ("E" or "F") and NDEC are the format of the reals.
#pragma once

#include <string_view>

namespace vantel {

// --- Springs, dampers and masses ------------------------------------------------------------
// One line each of ISET's springs, dampers and masses (record type 210), in
// the set's order: name, kind text, end points, material, transformation and
// the external number of the first element meshed from it. NLPAGE is not used.
void PRISDM(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ISET);

// --- Connectors ---------------------------------------------------------------------------------
// Asks for the 3D or the axisymmetric model, then lists its pin and each of
// the pin's tubes, then its box and the box's tubes. The pin and box rows show
// the threaded part (the run-in and run-out lengths taken off both ends, the
// radii there on the connector's cones); a box is listed only after a pin.
// IGEO 1 (the connector geometry). NLPAGE is not used.
void PRICON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO);

}  // namespace vantel
