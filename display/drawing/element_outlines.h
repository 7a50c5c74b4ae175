// The body of one finite element drawn from the model coordinates of its
// nodes: surface and solid elements face by face as polygons, line elements
// as polylines (beams in the beam line width, eccentric beams with dashed
// connections to their nodes), and point, spring, damper and mass elements as
// symbols. Also the shrink of element coordinates, the two-point element
// symbols and the run-wide beam line width.
#pragma once

#include <cstddef>
#include <span>

namespace vantel {

struct FacePicture;

// One entry of an edge list: a node index (from 1) and its pen flag (0 move, 1 draw).
struct EdgeEntry {
    int node;
    int pen;
};

// --- Elements ---------------------------------------------------------------------------------
// Draws element ELEM of type TYPE at X(1..COUNT) (3 reals each; X must hold
// room for two points): shrunk by SHRINK when it lies strictly between 0 and
// 1 (X is changed), edges and outlines in line style PEN, faces through the
// polygon drawing with MODE (the element drawing mode), FILL (the face fill
// style), FILLCOL and LINECOL. SYMSIZE is the size of the two-point symbols
// in millimetres; springs and dampers to ground set it to 8.5. A type the
// drawing does not know is reported ("UNKNOWN ELEMENT TYPE = n") and not drawn.
void DRWELM(int ELEM, int TYPE, float SHRINK, float& SYMSIZE, int PEN, int FILL, int LINECOL, int FILLCOL, int MODE,
            std::span<float> X, int COUNT);
// DRWELM of an element drawn without fill (MODE 0 or 1) of a type it draws
// as one face and that is not a body, with the library calls of its face
// noted in FACE instead of made; false, and nothing done, for another type or
// mode, or where the line colour LINECOL would define a device entry first.
bool gather_single_face(int TYPE, float SHRINK, int PEN, int LINECOL, int MODE, std::span<float> X, int COUNT,
                        FacePicture& FACE);
// The count of points of the face of TYPE where DRWELM draws TYPE, which is
// not a body, as one face through its nodes 1, 2, ... in turn, of at most
// kFacePoints points; 0 for any other type.
int face_in_node_order(int TYPE);
// Draws the edge list LIST through the points X with line style PEN.
void DRWEDG(std::span<const float> X, std::span<const EdgeEntry> LIST, int PEN);
// Moves each of X(1..COUNT) towards their mean: X(k) := (1 - F) mean + F X(k).
void SHRELM(std::span<float> X, int COUNT, float F);
// Two-point symbol CODE: 201 spring and 202 damper stretched from P1 to P2;
// 203 a mass: the line P1 to P2 and a circle of SIZE millimetres at P2.
void ELSYMB(int CODE, std::span<const float> P1, std::span<const float> P2, float SIZE);

// --- Faces inside a solid --------------------------------------------------------------------
// A hidden-line drawing of solid elements draws only the faces that bound
// the solid: a face through the same points as a face of another solid
// element of the drawing lies inside it, hides nothing and is left out, so
// that the hidden-line store holds the solid's surface alone. DRWELS counts
// the faces of the solids it walks, and DRWELM leaves out those met twice
// while the count is on.
// Turns the count on, emptied when FRESH (a drawing that walks its
// elements), else as the drawing it was split from left it.
void begin_shared_faces(bool FRESH);
// Turns it off: every face is drawn again.
void end_shared_faces();
// Counts the faces of an element of type TYPE at X (3 reals a node) when
// it is a solid and the count is on; each face counted is kept in turn.
void count_solid_faces(int TYPE, std::span<const float> X);
// The count of faces kept since the count was emptied.
std::size_t counted_faces();
// Whether the faces kept in turn FIRST to LAST - 1 (some) are all shared
// by two solids: the element they bound lies inside and draws nothing.
bool all_faces_shared(std::size_t FIRST, std::size_t LAST);

// --- Beam line width ---------------------------------------------------------------------------
// The line width of beam elements (1 to 25; 3.0 in a new model), kept for the run.
void PBMLWD(float W);
void GBMLWD(float& W);

}  // namespace vantel
