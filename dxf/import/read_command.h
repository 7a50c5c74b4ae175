// The READ command: the options of a DXF import chosen in its dialogue, READ
// DXF, and the hand-over of READ INPUT-INTERFACE-FILE.
#pragma once

#include <string>

namespace vantel {

// The options of the DXF import of the current READ command. Every READ
// starts with all flags false and an empty command text; the flags are
// copied in only when DXF is chosen.
struct DxfOptions {
    bool straight_lines = false;     // POLYLINE-MODE TO-LINES (TO-NODELINE clears it)
    bool journalling = false;        // JOURNALLING-MODE ON
    bool closed_to_surface = false;  // POLYLINE-MODE CLOSED-TO-SURFACE YES
    bool include_thickness = false;  // DXF-SETTINGS INCLUDE-THICKNESS YES
    bool spline = false;             // POLYLINE-MODE TO-SPLINE
    std::string command_text = std::string(1000, ' ');  // the READ command as chosen, blank-padded
    int command_length = 0;          // characters of the command text in use
};
inline constexpr int dxf_command_room = 1000;
DxfOptions& DXFOPT();

// The polyline mode of the converters: 1 straight lines, 2 one spline, 0 one node-line.
int dxf_polyline_mode();

// --- Commands ---------------------------------------------------------------------
// READ.
void COMREA();
// READ DXF: asks for the file prefix and name, imports the file and reports.
// A drawing cut short or damaged is "DXF FILE INCOMPLETE OR DAMAGED" and
// makes nothing; neither after it nor after an entity the import refused
// does a command file go on.
void COMDXF();

}  // namespace vantel
