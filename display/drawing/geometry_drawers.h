// Drawing one geometry item into the current picture: a point with its cross
// and name, a line as its curve with its name, divisions, section and
// material, a surface with its name, material, normal and mesh corners, a
// body with its name and material, and a shape as a wire sketch.
//
// Every drawn piece is an item picture of the picture module (begun and ended
// here with BGNLBL and ENDLBL) that carries the item's kind, number and pick
// name: in the interactive mode a click on it names the item, in a batch
// drawing the same calls only draw. Sub-kind 1 is the item's own geometry,
// sub-kind 2 a label. Colours are the picture's colour assignments (integer
// picture settings): 1 GEOMETRY-LINES, 2 POINTS, 4 MESH, 13 to 16 the names of
// points, lines, surfaces and bodies, 17 MESH-CORNERS; an item picture's
// highlight colour is colour number 3 unless a drawer says otherwise.
//
// Lines and surfaces ask the item-extent cache first and touch no record of
// an item that lies outside every viewport; each drawn line (and, in the
// interactive mode, each surface) records its extent for the next drawing.
// Which labels are drawn follows the label flags of the display state.
#pragma once

#include <span>

namespace vantel {

// --- Items ------------------------------------------------------------------------------------
// The curve of line ILIN in three pickable pieces: the first and last tenth
// name the line's end points, the middle the line. Nothing without a curve.
void DRWLCV(int ILIN);
// Point IPNT: its cross when point symbols are on, its name with POINT-NAME.
void DRWPNT(int IPNT);
// The labels of line ILIN (name, divisions, section and material names), and
// its curve while automatic drawing is on. Nothing without a curve.
void DRWLIN(int ILIN);
// The labels of surface ISUR (name, material, normal, mesh corners); in the
// interactive mode also its outline again as one pickable item.
void DRWSUR(int ISUR);
// Surface ISUR as faces that hide what lies behind it from the hidden-line
// drawing (a Coons patch of its four sides, a fan from its middle for other
// counts), not drawn themselves; for drawings with hidden lines on only.
void hide_behind_surface(int ISUR);
// The labels of body IBOD (name, material) at the mean of its surfaces'
// centres; in the interactive mode its surfaces again as one pickable item.
// IDRAW is passed 1 by every caller and not read.
void DRWBOD(int IBOD, int IDRAW);
// Shape ISHAPE as a wire sketch: a plane as the triangle of its points, a
// sphere as three great circles through its top, a cylinder or cone as six
// generators and its end circles, a lofted shape as its boundary lines and
// sampled rows. NONE and kinds above 5 draw nothing.
void DRWSHP(int ISHAPE);

// --- Labelled item pictures --------------------------------------------------------------------
// Begins the item picture (sub-kind SUBKIND, colour number COLOUR, highlight
// colour number HIGHLIGHT) and the pick name of the item whose name record is INAME.
void BGNLBL(int INAME, int SUBKIND, int COLOUR, int HIGHLIGHT);
// Ends the open pick names and the item picture.
void ENDLBL();
// In the interactive mode, begins the item picture (sub-kind 1, colour number
// COLOUR, highlight colour number 3) and the pick name of element or node
// NUMBER of kind KIND (20 or 10), named by its external number EXTERNAL, and
// returns true; nothing and false otherwise, so that a batch drawing stays as
// it is. end_numbered_item ends what it began.
bool begin_numbered_item(int KIND, int NUMBER, int EXTERNAL, int COLOUR);
void end_numbered_item(bool BEGUN);
// Writes the name of name record INAME at the model point P in text height H
// millimetres, a quarter of H to the right and up.
void WRTNAM(int INAME, float H, std::span<const float> P);
// Writes a blank and the name of INAME after the text written last (height H).
void APPNAM(int INAME, float H);

// --- Item geometry -------------------------------------------------------------------------------
// C (3 reals) := the mean of the outline points of surface ISUR.
void SURCEN(int ISUR, std::span<float> C);
// Line ILIN as its curve: its name record, start and end point, the curve's
// orientation word, the curve (NONE when it has none) and the line's start and
// end parameter on it, from one fetch of the record.
void GLINDV(int ILIN, int& INAME, int& IPS, int& IPE, int& IWORD, int& ICURV, float& T1, float& T2);

}  // namespace vantel
