// Node symbols, direction symbols and arrows, and the drawing of one node.
#include "display/drawing/node_symbols.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "display/drawing/mesh_drawing.h"
#include "display/drawing/mesh_drawing_internal.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "picture/colour/colours.h"
#include "picture/colour/symbols.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Draws node symbols, direction symbols and arrows from constant tables of pen strokes, and puts
// one node's whole picture together from them. NDSYMB, DISYMB and DRWARW set up the symbol state
// (start point, size and, for the last two, direction) and then send strokes to SYMDRW, so the
// set-up has to come before the first stroke. DRWNSM reads a node's boundary conditions, reduces
// its six codes to one class, and looks up symbol and colour by that class. The same codes then
// decide which fixed degrees of freedom get a direction symbol.
struct Stroke {
    float x, y;
    int pen;  // 0 move, 1 draw
};

// The thirds centre the triangles on the node: corner heights 2/3, -1/3 and -1/3 add up to 0, and
// the total height is 1. With 1/sqrt(3) as half the base, the sides come out equal, about 1.155.
constexpr float k23 = 0.6667f;  // 2/3
constexpr float k13 = 0.3333f;  // 1/3
constexpr float k16 = 0.1667f;  // 1/6
constexpr float kR3 = 0.5774f;  // 1/sqrt(3)

// Node symbols 1-7, each starting with the pen at the node.
constexpr std::array<Stroke, 4> kTriangle{{{0, k23, 0}, {kR3, -k13, 1}, {-kR3, -k13, 1}, {0, k23, 1}}};
constexpr std::array<Stroke, 5> kSquare{{{0.5f, 0.5f, 0}, {0.5f, -0.5f, 1}, {-0.5f, -0.5f, 1}, {-0.5f, 0.5f, 1},
                                         {0.5f, 0.5f, 1}}};
constexpr std::array<Stroke, 5> kDiamond{{{0, 0.5f, 0}, {0.5f, 0, 1}, {0, -0.5f, 1}, {-0.5f, 0, 1}, {0, 0.5f, 1}}};
// The first stroke has pen 1, not 0 as in kDiamond, so it also draws a line from the node up to
// the top corner. The octagon and the second triangle below start the same way.
constexpr std::array<Stroke, 5> kStrokedDiamond{{{0, 0.5f, 1}, {0.5f, 0, 1}, {0, -0.5f, 1}, {-0.5f, 0, 1},
                                                 {0, 0.5f, 1}}};
constexpr std::array<Stroke, 10> kStrokedOctagon{{{0, 0.5f, 1}, {k16, 0.5f, 1}, {0.5f, k16, 1}, {0.5f, -k16, 1},
                                                  {k16, -0.5f, 1}, {-k16, -0.5f, 1}, {-0.5f, -k16, 1},
                                                  {-0.5f, k16, 1}, {-k16, 0.5f, 1}, {0, 0.5f, 1}}};
constexpr std::array<Stroke, 4> kStrokedTriangle{{{0, k23, 1}, {kR3, -k13, 1}, {-kR3, -k13, 1}, {0, k23, 1}}};
constexpr std::array<Stroke, 4> kPlus{{{0, -0.5f, 0}, {0, 0.5f, 1}, {-0.5f, 0, 0}, {0.5f, 0, 1}}};

// Direction symbols, the x axis along the direction.
constexpr std::array<Stroke, 3> kFixedTranslation{{{0.4f, 0, 1}, {0.4f, 0.15f, 0}, {0.4f, -0.15f, 1}}};
// A stem to 1 with a crossbar there, then two open arrow heads with their tips at 1 and 0.8.
constexpr std::array<Stroke, 9> kFixedRotation{{{1, 0, 1}, {1, 0.1f, 0}, {1, -0.1f, 1}, {0.8f, -0.1f, 0}, {1, 0, 1},
                                                {0.8f, 0.1f, 1}, {0.6f, 0.1f, 0}, {0.8f, 0, 1}, {0.6f, -0.1f, 1}}};
// A zigzag between 0.4 and 0.8, then three ground bars at 0.9, 0.95 and 1 whose half lengths
// shrink from 0.1 to 0.05.
constexpr std::array<Stroke, 13> kSpringToGround{{{0.4f, 0, 1}, {0.45f, -0.1f, 1}, {0.55f, 0.1f, 1},
                                                  {0.65f, -0.1f, 1}, {0.75f, 0.1f, 1}, {0.8f, 0, 1}, {0.9f, 0, 1},
                                                  {0.9f, 0.1f, 0}, {0.9f, -0.1f, 1}, {0.95f, -0.075f, 0},
                                                  {0.95f, 0.075f, 1}, {1, 0.05f, 0}, {1, -0.05f, 1}}};
// The stem ends at 0.5 inside a cylinder that is open towards the node (0.3 to 0.7). The pen then
// moves to the closed end and goes on to the ground bars.
constexpr std::array<Stroke, 13> kDamperToGround{{{0.5f, 0, 1}, {0.3f, -0.1f, 0}, {0.7f, -0.1f, 1},
                                                  {0.7f, 0.1f, 1}, {0.3f, 0.1f, 1}, {0.7f, 0, 0}, {0.9f, 0, 1},
                                                  {0.9f, 0.1f, 0}, {0.9f, -0.1f, 1}, {0.95f, -0.075f, 0},
                                                  {0.95f, 0.075f, 1}, {1, 0.05f, 0}, {1, -0.05f, 1}}};
constexpr std::array<Stroke, 7> kGroundAtStem{{{0.3f, 0, 1}, {0.3f, 0.1f, 0}, {0.3f, -0.1f, 1}, {0.35f, -0.075f, 0},
                                               {0.35f, 0.075f, 1}, {0.4f, 0.05f, 0}, {0.4f, -0.05f, 1}}};
// A closed triangle behind the point: the tip is the start point itself, so the first stroke
// relies on the pen still being there.
constexpr std::array<Stroke, 3> kArrowhead{{{-0.1f, 0.1f, 1}, {-0.1f, -0.1f, 1}, {0, 0, 1}}};

// Arrow heads after the shaft, at the start (sense 1) or the far end (-1).
constexpr std::array<Stroke, 4> kHeadAtStart{{{0, 0, 0}, {0.2f, 0.1f, 1}, {0, 0, 0}, {0.2f, -0.1f, 1}}};
// Begins with a drawing stroke, so it must follow the shaft directly, while the pen is at (1, 0).
// The other three head tables begin with a move and don't depend on the pen.
constexpr std::array<Stroke, 3> kHeadAtEnd{{{0.8f, 0.1f, 1}, {1, 0, 0}, {0.8f, -0.1f, 1}}};
constexpr std::array<Stroke, 4> kSecondHeadAtStart{{{0.2f, 0, 0}, {0.4f, 0.1f, 1}, {0.2f, 0, 0}, {0.4f, -0.1f, 1}}};
constexpr std::array<Stroke, 4> kSecondHeadAtEnd{{{0.8f, 0, 0}, {0.6f, 0.1f, 1}, {0.8f, 0, 0}, {0.6f, -0.1f, 1}}};

void draw(std::span<const Stroke> strokes) {
    for (const Stroke& s : strokes) SYMDRW(s.x, s.y, s.pen);
}

// Node symbol by boundary-condition class (columns 1-5) for the symbol codes
// 1, 2, 3, 4, 9 and 10 of the node drawing; 0 no symbol.
int node_symbol(int node_class, int code) {
    // Rows follow the order of the codes 1, 2, 3, 4, 9, 10. Code 1 gives every class a symbol,
    // while the other rows keep one class each: code 3 with class 4 gives symbol 6, with any other
    // class 0.
    static constexpr std::array<std::array<int, 5>, 6> kTable{{{4, 7, 1, 6, 5},
                                                              {0, 0, 0, 0, 5},
                                                              {0, 0, 0, 6, 0},
                                                              {4, 0, 0, 0, 0},
                                                              {0, 0, 1, 0, 0},
                                                              {0, 7, 0, 0, 0}}};
    int row = -1;
    switch (code) {
        case 1: row = 0; break;
        case 2: row = 1; break;
        case 3: row = 2; break;
        case 4: row = 3; break;
        case 9: row = 4; break;
        case 10: row = 5; break;
        default: return 0;
    }
    // The class is not checked here: it must be 1 to 5, as node_class returns it.
    return kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(node_class - 1)];
}

// The colour number of node symbol S.
int node_symbol_colour(int s) {
    switch (s) {
        case 1: return 19;
        case 2:
        case 5: return GETPRI(10);  // SUPER-NODE-SYMBOLS
        case 3:
        case 4: return GETPRI(8);   // NODE-SYMBOLS
        case 6: return GETPRI(12);  // BOUNDARY-CONDITIONS
        default: return GETPRI(1);
    }
}

// The boundary-condition class of a node with the six fixing CODES: 1 free,
// 2 fixed, 3 prescribed, 4 linear-dependent, 5 retained (super node). Codes
// of 100 and above are retained codes and are stored back as 4. A record of
// six codes -1 (the independent node of a surface dependency keeps one)
// counts as a node without conditions.
int node_class(std::span<int, 6> codes) {
    // The highest class among the codes wins: 1, 0, 2, 0, 0, -1 gives 2, 2, 3, 3, 3 and ends as 3,
    // prescribed. A retained code outranks the others and ends the loop at once, so codes after it
    // are not converted to 4.
    int c = 0;
    for (int& code : codes) {
        if (code >= 100) code = 4;
        if (code == -1) continue;
        if (code == 4) {
            c = 5;
            break;
        }
        if (code >= 1 && code <= 3) c = std::max(c, code + 1);
        else c = std::max(c, 1);
    }
    // c is still 0 only when all six codes were -1.
    return c == 0 ? 1 : c;
}

}  // namespace

void NDSYMB(int CODE, float SIZE, std::span<const float> P) {
    std::span<const Stroke> strokes;
    switch (CODE) {
        case 1: strokes = kTriangle; break;
        case 2: strokes = kSquare; break;
        case 3: strokes = kDiamond; break;
        case 4: strokes = kStrokedDiamond; break;
        case 5: strokes = kStrokedOctagon; break;
        case 6: strokes = kStrokedTriangle; break;
        case 7: strokes = kPlus; break;
        default: SYSERR("NDSYMB");
    }
    SYMNIT();
    SYMSTR(P);
    SYMSIZ(SIZE);
    draw(strokes);
}

// XOFF is not used. A code outside 101 to 112 is reported as an error, whereas an unassigned one
// inside the range leaves the stroke list empty.
void DISYMB(int CODE, float SIZE, float /*XOFF*/, std::span<const float> P, std::span<const float> D) {
    if (CODE < 101 || CODE > 112) SYSERR("DISYMB");
    std::span<const Stroke> strokes;
    switch (CODE) {
        case 101: strokes = kFixedTranslation; break;
        case 102: strokes = kFixedRotation; break;
        case 107: strokes = kSpringToGround; break;
        case 108: strokes = kDamperToGround; break;
        case 110: strokes = kGroundAtStem; break;
        case 112: strokes = kArrowhead; break;
        default: break;  // codes of the range that no symbol uses draw nothing
    }
    SYMNIT();
    SYMSTR(P);
    SYMSIZ(SIZE);
    SYMDIR(D);
    draw(strokes);
}

// P and D hold 3 reals for each of the N arrows. KIND 2 adds one head to the shaft and KIND 3 two;
// other kinds draw the bare shaft and ignore SENSE.
void DRWARW(std::span<const float> P, std::span<const float> D, int N, float SIZE, int SENSE, int KIND) {
    for (int i = 0; i < N; ++i) {
        if (KIND >= 2 && KIND <= 3 && SENSE != 1 && SENSE != -1) {
            PICMSG(-1001);
            SYSERR("DRWARW");
        }
        const auto at = static_cast<std::size_t>(3 * i);
        SYMNIT();
        SYMSTR(P.subspan(at, 3));
        SYMSIZ(SIZE);
        SYMDIR(D.subspan(at, 3));
        SYMDRW(1.0f, 0.0f, 1);
        // The two head tables differ in length and so in type; the explicit span gives the
        // conditional a common type. The second heads have equal lengths and need none.
        if (KIND == 2 || KIND == 3) draw(SENSE == 1 ? std::span<const Stroke>(kHeadAtStart) : kHeadAtEnd);
        if (KIND == 3) draw(SENSE == 1 ? kSecondHeadAtStart : kSecondHeadAtEnd);
    }
}

void DRWNSM(std::span<const float> M, int NODE, int CODE, float NSIZE, int BCFLAG, float BCSIZE, int NUMCODE,
            float TSIZE) {
    std::array<float, 3> x{};
    GNODXZ(NODE, x);
    std::array<float, 3> p{};
    // M is stored by columns, so row r takes M[r], M[3 + r] and M[6 + r], and M[9 + r] is the
    // shift.
    for (std::size_t r = 0; r < 3; ++r) p[r] = M[r] * x[0] + M[3 + r] * x[1] + M[6 + r] * x[2] + M[9 + r];

    int boundary = NONE();
    std::array<int, 6> codes{};
    if (CODE >= 1 || BCFLAG >= 1) {
        GNODIP(NODE, 0, 2, boundary);
        if (boundary != NONE()) {
            int number = 0, reference = NONE();
            GBNDDT(boundary, number, codes, reference);
        }
    }

    if (CODE >= 1) {
        // May rewrite retained codes in place. The loop over the fixed degrees of freedom below is
        // unaffected, since it looks only for code 1.
        const int c = boundary != NONE() ? node_class(codes) : 1;
        const int s = node_symbol(c, CODE);
        if (s >= 1) {
            SETCOL(node_symbol_colour(s));
            // Symbol 7 is drawn with the diamond of symbol 3, but its colour was chosen for 7
            // above, so fixed and free nodes still differ in colour as well as shape.
            NDSYMB(s == 7 ? 3 : s, NSIZE, p);
        }
    }

    if (BCFLAG == 1) {
        SETCOL(GETPRI(12));
        if (boundary != NONE()) {
            // Without a transformation of its own, the node's directions are the coordinate axes.
            std::array<float, 12> r = kUnitTransformation;
            int transformation = NONE();
            GNODIP(NODE, 0, 3, transformation);
            if (transformation != NONE()) {
                int number = 0;
                GTRNMX(transformation, number, r);
            }
            for (int i = 1; i <= 6; ++i) {
                if (codes[static_cast<std::size_t>(i - 1)] != 1) continue;
                // Offset of the axis column in r. Degrees of freedom 1 to 3 are translations and 4
                // to 6 rotations about the same axes: i = 5 is axis 2, so c = 3 and the direction
                // is r[3] to r[5].
                const auto c = static_cast<std::size_t>(3 * ((i <= 3 ? i : i - 3) - 1));
                std::array<float, 3> d{};
                // A direction is only turned by M; adding the shift M[9] to M[11] would falsify
                // it.
                for (std::size_t row = 0; row < 3; ++row)
                    d[row] = M[row] * r[c] + M[3 + row] * r[c + 1] + M[6 + row] * r[c + 2];
                DISYMB(i <= 3 ? 101 : 102, BCSIZE, 0.0f, p, d);
            }
        }
    }

    if (NUMCODE == 8) {
        SETCOL(GETPRI(9));
        DRWL3D(p, 0);
        DRWL3D(p, 1);
        TXTSIZ(TSIZE);
        std::array<int, 3> ident{};
        GNODEX(NODE, ident);
        // The number written is the third identifier; digit_count gives its length, for example 4
        // for 1000.
        DRWINT(ident[2], digit_count(ident[2]));
    }
}

}  // namespace vantel
