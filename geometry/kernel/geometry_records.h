// The access layer over the geometric records: points (120), lines (130),
// surfaces (140), bodies (150), shapes (160) and springs, dampers and masses
// (210), as the pre-processor keeps them in the model database.
//
// Every other part of the program reaches a field of a geometric record
// through these routines, never through word numbers of its own. A get or put
// by item code reads or writes one reference word; the same code means the
// same kind of reference in every record type that has it (115 the name, 137
// the property chain, 3 the transformation, 7 the material, 114 the referrer
// sequence, 60 to 64 the load chains, ...). A code the routine does not
// accept is a programming error: "ILLEGAL VALUE OF LIP" with the code, then
// the system-error stop naming the routine. The routines keep no state; the
// records live in the current database (auxiliary 1 for the model).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Get and put of one reference by item code -----------------------------------------
// Point: 115, 5, 137, 3, 134, 113, 100, 114, 135, 136, 60, 61.
void GPNTIP(int IP, int ICODE, int& IVAL);
void PPNTIP(int IP, int ICODE, int IVAL);
// Line: 115, 2, 3, 7, 8, 10, 137, 113, 100, 114, 135, 136, 62.
void GIPLIN(int IP, int ICODE, int& IVAL);
// The load store's line put: 2, 3, 7, 8, 10, 113, 100, 114, 135, 136, 62.
void SLINIP(int IP, int ICODE, int IVAL);
// Surface: 115, 137, 3, 7, 138, 8, 102, 113, 100, 114, 135, 136, 63.
void GSURIP(int IP, int ICODE, int& IVAL);
// The load store's surface put: 137, 3, 7, 8, 102, 113, 100, 114, 135, 136, 63
// (stops naming "PSURIP").
void PSURIL(int IP, int ICODE, int IVAL);
// Body: 115, 137, 3, 7, 113, 100, 114, 135, 136, 64.
void GBODIP(int IP, int ICODE, int& IVAL);
// The load store's body put: 137, 3, 7, 113, 100, 135, 136, 64 (stops naming "PBODIP").
void PBODIL(int IP, int ICODE, int IVAL);

// --- Fixed-field readers -------------------------------------------------------------------
// The coordinates of point IP.
void GPNTCO(int IP, std::span<float> XYZ);
// The name record of point IP (NONE when unnamed, as GPNTIP code 115) and
// its coordinates, from one fetch of the point's record: for listings.
void point_name_and_coordinates(int IP, int& NAME, std::span<float> XYZ);
// The same from a point record already in the buffer pool at word address A
// with length LEN, as a walk over the points hands them out.
void point_name_and_coordinates_at(int A, int LEN, int& NAME, std::span<float> XYZ);
// Start and end point of line IP.
void GEPLIN(int IP, int& IPS, int& IPE);
// The line's B-spline curve, curve word 11, start and end parameter on the curve.
void GLINCV(int IP, int& ICURV, int& IWORD, float& T1, float& T2);
// Line IP as a segment of its curve: ISEG = (curve, NONE), TSEG = (T1, 0, T2, 0).
void GLINSG(int IP, std::span<int> ISEG, std::span<float> TSEG);
// Puts the head of line IP's load chain (the word of item code 62).
void PLDLIN(int IP, int IVAL);
// Mesh division: element count (a node-line's from its node count), distribution
// code, factor and distribution record.
void GDVLIN(int IP, int& NEL, int& IDIST, float& FACT, int& IPDIST);
// Surface IP: boundary-line array, the two boundary-description references
// (words 28, 27), projection shape, boundary-description count and number of lines.
void GSURLN(int IP, int& IPLINS, int& IB2, int& IB1, int& IPROJ, int& NB, int& NLIN);
// Body IP: name, word 6, words 2 and 3, surface array and number of surfaces.
void GBODSF(int IP, int& INAME, int& IW6, int& IW2, int& IW3, int& IPSURF, int& NSURF);
// Shape IP: name, kind, the three defining points, ten integers and ten reals.
void GSHPP(int IP, int& INAME, int& KIND, std::span<int> IPNT, std::span<int> IVAL,
           std::span<float> RVAL);

// --- Names and crack arrays ------------------------------------------------------------------
// The model item named by the first NCH characters of NAME: IP its record and
// ITYPE its record type; IP = NONE and ITYPE = -1 when the name is not defined.
void FNDNAM(std::string_view NAME, int NCH, int& IP, int& ITYPE);
// FNDNAM that gives the name record found as well (NAME_RECORD), NONE when none is.
void find_named(std::string_view NAME, int NCH, int& IP, int& ITYPE, int& NAME_RECORD);
// find_named that gives the text the name record found holds as well, as
// GDANAM gives it (NCHAR in is the most wanted); TEXT and NCHAR stay as they
// are where no name record is found.
void find_named(std::string_view NAME, int NCH, int& IP, int& ITYPE, int& NAME_RECORD, std::string& TEXT,
                int& NCHAR);
// VAL = the real at index I of the virtual real array IPARR; IERR the status of
// the array routines. IPARR NONE stops the run.
void GNPCRC(int IPARR, int I, float& VAL, int& IERR);

}  // namespace vantel
