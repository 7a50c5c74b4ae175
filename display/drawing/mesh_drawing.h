// Drawing the finite-element mesh: the elements of the display selection and
// the nodes with their symbols.
//
// DRWELS walks the element members of the display selection and draws each
// element (SHDELM) in the MESH colour or, with LABEL COLOUR-IDENTIFICATION,
// in the colour of its material or thickness from the legend. In the shaded
// and hidden-line drawing modes the elements are first sorted back to front by
// depth and drawn in that order, and the legend follows in its own picture.
// DRWNSM draws one node: a symbol telling its boundary-condition class, the
// symbols of its fixed degrees of freedom and its number.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// --- Elements ---------------------------------------------------------------------------------
// Draws the elements of the display selection. MODE the element drawing mode
// (0 wire, 2 shaded, 4 hidden-line; one more each with simplified mid-node
// elements; 2 and above are drawn depth-sorted); FILL the face fill style,
// handed to the polygon drawing.
void DRWELS(int MODE, int FILL);
// The element numbers and the spring, damper and mass names of the display
// set as DRWELS draws them, without the elements: drawn over a hidden-line
// picture, whose drawing leaves them out.
void draw_element_labels(int FILL);
// Draws element ELEM into the current picture with line colour LINECOL and fill colour FILLCOL.
void SHDELM(int ELEM, int MODE, int LINECOL, int FILLCOL, int FILL);
// The thickness table the last drawing by discrete thickness values built:
// up to 15 distinct thicknesses, ascending.
std::vector<float> thickness_table();
// Gives back the memory the depth-sorted drawing keeps for its next drawing
// (done when the model is closed).
void release_depth_order();

// --- Nodes -----------------------------------------------------------------------------------
// Draws node NODE at M (x, y, z, 1), M a 3 x 4 matrix by columns (the node
// drawing passes the unit matrix): node symbol CODE (0 none; 1 every node,
// 2 super nodes, 3 linear-dependent, 4 free, 9 prescribed, 10 fixed) of NSIZE
// millimetres; with BCFLAG 1 the symbols of the fixed degrees of freedom of
// BCSIZE millimetres; with NUMCODE 8 the node's number in text size TSIZE.
void DRWNSM(std::span<const float> M, int NODE, int CODE, float NSIZE, int BCFLAG, float BCSIZE, int NUMCODE,
            float TSIZE);

}  // namespace vantel
