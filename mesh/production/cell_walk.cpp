// The cell walk of a topology object, the rectangular box writer and the box
// readers.
#include "mesh/production/cell_walk.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kTriangleBox = 1;

// Line box words of the running coordinates (the payload words are in mesh_record_words.h).
constexpr int kPayLineBoxes = kPayEdge3;  // 13-16: first line box of edges 3, 4, 1, 2
constexpr int kLineStartI = kLineStart;
constexpr int kLineStartJ = kLineStart + 1;
constexpr int kLineEndI = kLineEnd;
constexpr int kLineEndJ = kLineEnd + 1;
constexpr int kLineStepI = kLineSteps;
constexpr int kLineStepJ = kLineSteps + 1;

// All that the walk remembers between calls: GFETPO resets it, I2DTPO loads a box, GNETPO builds a
// cell and advance moves on. Only one walk can be under way at a time.
struct WalkState {
    int dimension = 0;
    int type = 0;      // topology element type T
    int step = 1;      // node step s between interior corners of a row
    // Current box.
    int next_box = 0;
    bool triangle = false;
    std::array<int, kSurfaceBoxWords> box{};
    // Current line box of each box edge 1-4 (index 0 unused): position and words.
    std::array<int, 5> line_pos{};
    std::array<std::array<int, kLineBoxWords>, 5> line{};
    // Position of the current cell; its layer in 3-D.
    int i = 0;
    int j = 0;
    int layer = 0;
    int layers = 1;
    int layer_nodes = 0;
    int layer_vertices = 0;
    // Triangular box: the running spoke node and whether the cell is the box's first.
    int spoke = 0;
    bool first_cell = true;
    bool finished = true;
};

WalkState walk;

int box_array_slot(int IBUF) { return tpo_word(IBUF, kTpoBoxesSlot); }

void read_words(int IBUF, int pos, std::span<int> words, int count) {
    const int slot = box_array_slot(IBUF);
    for (int k = 0; k < count; ++k) GEIARR(slot, pos + k, words[static_cast<std::size_t>(k)]);
}

// A rectangular box is walked from (i1, j1) towards (i2, j2) in steps of 1 or -1; i2 and j2 bound
// the last cells and are never a cell's own position.
int i1() { return walk.box[kPayStart]; }
int j1() { return walk.box[kPayStart + 1]; }
int i2() { return walk.box[kPayEnd]; }
int j2() { return walk.box[kPayEnd + 1]; }
int di() { return walk.box[kPaySteps]; }
int dj() { return walk.box[kPaySteps + 1]; }

// Cell-node and vertex arrays are numbered from 1 in the walk's description.
struct Cell {
    std::span<int> vert;
    std::span<int> node;
    int& v(int k) { return vert[static_cast<std::size_t>(k - 1)]; }
    int& n(int k) { return node[static_cast<std::size_t>(k - 1)]; }
};

// CCSTPO's numbers, in line for the walk.
inline void corner_numbers(int IA, int IB, int& IVERT, int& INODE) {
    // W is the number of cells across j, so an interior row has W - 1 vertices and V0 belongs to
    // corner (1, 1). With W = 4, corner (2, 3) gets V0 + 8 - 2 - 4 + 3 = V0 + 5: one row of 3 plus
    // 2. Valid for interior corners only.
    const int W = std::abs(j1() - j2());
    const int X = W * IA;
    const int V0 = walk.box[kPayVertex0];
    const int N0 = walk.box[kPayNode0];
    IVERT = V0 != 0 ? V0 + X - IA - W + IB : 0;
    switch (walk.type) {
    case 1: INODE = N0 + X - IA - W + IB; break;
    // Type 2 numbers the W - 1 edge nodes between two corner rows first, then a corner row of 2W -
    // 1 nodes. With N0 = 100 and W = 4 these are 100-102 and 103-109, so corner (1, 1) is 100 + 12
    // - 2 + 2 - 8 = 104.
    case 2: INODE = N0 + 3 * X - 2 * IA + 2 * IB - 2 * W; break;
    case 3:
    // A centre node per cell makes the part between corner rows 2W - 1 long: with N0 = 100 and W =
    // 4 it is 100-106, and corner (1, 1) is 108.
    case 4: INODE = N0 + 4 * X - 2 * IA + 2 * IB - 2 * W; break;
    default: stop_with_message("ILLEGAL TOPOLOGY ELEMENT TYPE", "CCSTPO");
    }
}

// The rectangular cell at the current (i, j), in 2-D numbers.
void rectangular_cell(int IBUF, int MIDNOD, Cell c) {
    const int a = (walk.i - i1()) * di();
    const int b = (walk.j - j1()) * dj();
    // A cell can lie on several edges at once; in a box one cell wide in j, both e3 and e4 hold
    // and no corner is interior.
    const bool e1 = walk.i == i1();
    const bool e2 = walk.i == i2() - di();
    const bool e3 = walk.j == j1();
    const bool e4 = walk.j == j2() - dj();
    // Corner 2 lies one step along j from corner 1, corner 4 one step along i, corner 3 opposite;
    // 5 to 8 are the middles of sides 1-2, 2-3, 3-4 and 4-1. Numbers on the box's edge come from
    // its line boxes.
    if (e1) G2DTPO(IBUF, 1, c.vert, c.node, MIDNOD, 1, 5, 2);
    if (e2) G2DTPO(IBUF, 2, c.vert, c.node, MIDNOD, 4, 7, 3);
    if (e3) G2DTPO(IBUF, 3, c.vert, c.node, MIDNOD, 1, 8, 4);
    if (e4) G2DTPO(IBUF, 4, c.vert, c.node, MIDNOD, 2, 6, 3);

    const auto plus = [](int vertex, int d) { return vertex == 0 ? 0 : vertex + d; };
    if (!e1 && !e3) corner_numbers(a, b, c.v(1), c.n(1));
    if (!e2 && !e3) corner_numbers(a + 1, b, c.v(4), c.n(4));
    if (!e2 && !e4) {
        if (e3) {
            corner_numbers(a + 1, b + 1, c.v(3), c.n(3));
        } else {
            c.v(3) = plus(c.v(4), 1);
            c.n(3) = c.n(4) + walk.step;
        }
    }
    if (!e1 && !e4) {
        if (e3) {
            corner_numbers(a, b + 1, c.v(2), c.n(2));
        } else {
            c.v(2) = plus(c.v(1), 1);
            c.n(2) = c.n(1) + walk.step;
        }
    }
    // Nodes 5 to 8 inside the box. Where a neighbour in the same row is interior too, the number
    // is read off it; otherwise CMSTPO computes it.
    if (MIDNOD == 2 || MIDNOD == 3) {
        if (!e3) CMSTPO(a, b, 8, c.n(8));
        if (!e2) {
            if (!e3) c.n(7) = c.n(4) + 1;
            else if (e4) CMSTPO(a, b, 7, c.n(7));
            else c.n(7) = c.n(3) - 1;
        }
        if (!e4) {
            if (e3) CMSTPO(a, b, 6, c.n(6));
            // Between two corner rows the numbering holds only the edge nodes
            // for T = 2, and the centre nodes too for T = 3 and 4.
            else c.n(6) = c.n(8) + (walk.type == 2 ? 1 : 2);
        }
        if (!e1) {
            if (!e3) c.n(5) = c.n(1) + 1;
            else if (e4) CMSTPO(a, b, 5, c.n(5));
            else c.n(5) = c.n(2) - 1;
        }
    }
    // The centre lies between nodes 8 and 6 in number; only a box one cell wide in j has neither
    // inside and needs the full formula.
    if (MIDNOD == 3) {
        if (!e3) c.n(9) = c.n(8) + 1;
        else if (!e4) c.n(9) = c.n(6) - 1;
        else CMSTPO(a, b, 9, c.n(9));
    }
}

// The triangular cell at the current i, in 2-D numbers.
void triangular_cell(int IBUF, int MIDNOD, Cell c) {
    G2DTPO(IBUF, 3, c.vert, c.node, MIDNOD, 1, 6, 3);
    // Corner 2 is the apex shared by all cells of the box; its node number stands in the word that
    // holds the first vertex of a rectangular box.
    c.n(2) = walk.box[kPayVertex0];
    c.v(2) = 0;
    // Node 5 of one cell is node 4 of the next. With three cells and spoke nodes from 40, the
    // pairs are first spoke and 40, 40 and 41, 41 and last spoke.
    if (walk.first_cell) {
        c.n(4) = walk.box[kPayFirstSpoke];
        c.n(5) = walk.spoke;
    } else {
        c.n(4) = walk.spoke;
        c.n(5) = walk.spoke + 1;
        walk.spoke += 1;
    }
    if (walk.i == i2() - 1) c.n(5) = walk.box[kPayLastSpoke];
    walk.first_cell = false;
}

// Turns the 2-D numbers of layer L into those of a hexahedral or wedge cell.
void solid_cell(const std::array<int, 4>& v2, const std::array<int, 9>& n2, bool wedge, Cell c) {
    const int N = walk.layer_nodes;
    const int V = walk.layer_vertices;
    const int l = walk.layer;
    // Types above 1 have a second plane of nodes at mid-height, so a layer takes 2N numbers. With
    // N = 25 in layer 1, corner 7 becomes 57 below, 82 at mid-height and 107 above.
    const int L0 = walk.type == 1 ? l * N : 2 * l * N;
    const auto up = [](int vertex, int d) { return vertex == 0 ? 0 : vertex + d; };
    const int corners = wedge ? 3 : 4;
    for (int k = 1; k <= corners; ++k) c.n(k) = n2[static_cast<std::size_t>(k - 1)] + L0;
    const int top = walk.type == 1 ? N : 2 * N;
    for (int k = 1; k <= corners; ++k) c.n(corners + k) = c.n(k) + top;
    if (walk.type != 1) {
        if (wedge) {
            for (int k = 0; k < 3; ++k) {
                c.n(7 + k) = n2[static_cast<std::size_t>(3 + k)] + L0;
                c.n(10 + k) = c.n(1 + k) + N;
                c.n(13 + k) = c.n(7 + k) + 2 * N;
            }
        } else {
            for (int k = 0; k < 4; ++k) {
                c.n(9 + k) = n2[static_cast<std::size_t>(4 + k)] + L0;
                c.n(13 + k) = c.n(1 + k) + N;
                c.n(17 + k) = c.n(9 + k) + 2 * N;
            }
            c.n(21) = n2[8] + L0;
            c.n(22) = c.n(21) + 2 * N;
            if (walk.type == 4) {
                for (int k = 0; k < 4; ++k) c.n(23 + k) = c.n(9 + k) + N;
                c.n(27) = c.n(21) + N;
            }
        }
    }
    if (wedge) {
        for (int k = 1; k <= 3; ++k) {
            c.v(k) = v2[static_cast<std::size_t>(k - 1)];
            c.v(3 + k) = 0;
        }
        return;
    }
    // In a hexahedral cell only the planes between layers carry vertices, V to a plane. With V =
    // 9, vertex 5 in layer 2 is 5 + 18 - 9 = 14 below and 23 above; layer 1 gives the same 14 at
    // its top.
    const bool last = l == walk.layers - 1;
    for (int k = 1; k <= 4; ++k) {
        const int v = v2[static_cast<std::size_t>(k - 1)];
        c.v(4 + k) = last ? 0 : up(v, V * l);
        c.v(k) = l == 0 ? 0 : up(v, V * l - V);
    }
}

// Advances past the current cell; the end flag when nothing is left.
void advance(int IBUF) {
    if (walk.triangle) {
        walk.i += 1;
        if (walk.i < i2()) return;
    } else {
        // j runs fastest. G2DTPO depends on this order, since it follows an edge's line boxes
        // forward only.
        walk.j += dj();
        if (walk.j != j2()) return;
        walk.j = j1();
        walk.i += di();
        if (walk.i != i2()) return;
    }
    if (walk.next_box != 0) {
        I2DTPO(IBUF, walk.next_box);
        return;
    }
    // In 3-D the boxes are all walked again for each layer; I2DTPO sets the edges back to their
    // first line boxes and leaves the layer alone.
    if (walk.dimension == 3 && walk.layer < walk.layers - 1) {
        walk.layer += 1;
        I2DTPO(IBUF, tpo_word(IBUF, kTpoFirstBox));
        return;
    }
    walk.finished = true;
}

}  // namespace

// --- The walk -----------------------------------------------------------------------------------

void GFETPO(int IBUF, int MIDNOD, std::span<int> IVERT, std::span<int> INODE, int& IEND, int& IKIND) {
    walk = WalkState{};
    walk.dimension = tpo_word(IBUF, kTpoDimension);
    if (walk.dimension != 2 && walk.dimension != 3) stop_with_message("TPO DIMENSION ERROR", "GFETPO");
    walk.type = tpo_word(IBUF, kTpoElementType);
    walk.step = walk.type == 1 ? 1 : 2;
    if (walk.dimension == 3) {
        walk.layers = tpo_word(IBUF, kTpoLayers);
        walk.layer_nodes = tpo_word(IBUF, kTpoLayerNodes);
        walk.layer_vertices = tpo_word(IBUF, kTpoLayerVertices);
    }
    walk.finished = false;
    I2DTPO(IBUF, tpo_word(IBUF, kTpoFirstBox));
    GNETPO(IBUF, MIDNOD, IVERT, INODE, IEND, IKIND);
}

void GNETPO(int IBUF, int MIDNOD, std::span<int> IVERT, std::span<int> INODE, int& IEND, int& IKIND) {
    if (MIDNOD > walk.type) stop_with_message("MIDNOD PARAMETER INCONSISTENT WITH TPO", "GNETPO");
    // A walk that has returned its last cell has no next one.
    if (walk.finished) SYSERR("GNETPO");
    // Taken before advance, which may load a box of the other kind.
    IKIND = walk.triangle ? 1 : 0;
    const auto cell_2d = [&](Cell flat) {
        if (walk.triangle) triangular_cell(IBUF, MIDNOD, flat);
        else rectangular_cell(IBUF, MIDNOD, flat);
    };
    if (walk.dimension == 3) {
        std::array<int, 4> v2{};
        std::array<int, 9> n2{};
        cell_2d(Cell{v2, n2});
        // Here the caller's arrays are not cleared: only entries the cell's type has are written,
        // up to 8 vertices and 27 nodes.
        solid_cell(v2, n2, walk.triangle, Cell{IVERT, INODE});
    } else {
        // The 2-D numbers go straight to the caller's first 4 vertices and 9 nodes.
        std::fill_n(IVERT.begin(), 4, 0);
        std::fill_n(INODE.begin(), 9, 0);
        cell_2d(Cell{IVERT.first(4), INODE.first(9)});
    }
    // Moving on at once lets IEND mark the cell just built as the last. The box that CCSTPO and
    // CMSTPO use may then already be the next cell's.
    advance(IBUF);
    IEND = walk.finished ? 1 : 0;
}

void I2DTPO(int IBUF, int IPOS) {
    int next = 0, number = 0, payload = 0, kind = 0;
    GBHTPO(IBUF, IPOS, next, number, payload, kind);
    walk.next_box = next;
    walk.triangle = kind == kTriangleBox;
    // A triangular box is read with one word fewer, so clearing first keeps a word of the previous
    // box from staying behind.
    walk.box.fill(0);
    if (walk.triangle) {
        GTPTPO(IBUF, payload, walk.box);
        if (walk.box[kPayBase] == 0) stop_with_message("TPO TRIANGLE BOUNDARY NOT COMPLETE", "I2DTPO");
        // The base is edge 3 of the walk.
        walk.line_pos[3] = walk.box[kPayBase];
        GLPTPO(IBUF, walk.line_pos[3], walk.line[3]);
        walk.spoke = walk.box[kPayNode0];
        walk.first_cell = true;
    } else {
        GRPTPO(IBUF, payload, walk.box);
        static constexpr std::array<int, 4> kEdgeOfWord{3, 4, 1, 2};
        // NWSTPO stores 0 in these words, so a new box cannot be walked until all four edges have
        // a line box.
        for (int k = 0; k < 4; ++k) {
            const int edge = kEdgeOfWord[static_cast<std::size_t>(k)];
            const int pos = walk.box[static_cast<std::size_t>(kPayLineBoxes + k)];
            if (pos == 0) stop_with_message("TPO SURFACE BOUNDARY NOT COMPLETE", "I2DTPO");
            walk.line_pos[static_cast<std::size_t>(edge)] = pos;
            GLPTPO(IBUF, pos, walk.line[static_cast<std::size_t>(edge)]);
        }
    }
    walk.i = i1();
    walk.j = j1();
}

void G2DTPO(int IBUF, int IEDGE, std::span<int> IVERT, std::span<int> INODE, int MIDNOD, int ICRN1, int IMID,
            int ICRN2) {
    std::array<int, kLineBoxWords>& w = walk.line[static_cast<std::size_t>(IEDGE)];
    const bool along_j = IEDGE == 1 || IEDGE == 2;
    const int p = along_j ? walk.j : walk.i;
    const int start_word = along_j ? kLineStartJ : kLineStartI;
    const int end_word = along_j ? kLineEndJ : kLineEndI;
    // Line boxes of an edge form a chain; the next one replaces the current before start and end
    // are read below.
    if (p == w[static_cast<std::size_t>(end_word)]) {
        const int next = w[kLineNext];
        if (next == 0) stop_with_message("TPO SURFACE BOUNDARY NOT COMPLETE", "G2DTPO");
        walk.line_pos[static_cast<std::size_t>(IEDGE)] = next;
        GLPTPO(IBUF, next, w);
    }
    const int start = w[static_cast<std::size_t>(start_word)];
    const int end = w[static_cast<std::size_t>(end_word)];
    const int t = w[static_cast<std::size_t>(along_j ? kLineStepJ : kLineStepI)];
    const bool linear = walk.type == 1;
    const bool numbered = w[kLineFirstVertex] != 0;

    int v1 = 0, n1 = 0;
    if (p == start) {
        v1 = w[kLineStartVertex];
        n1 = w[kLineStartNode];
    } else {
        // h counts corners after the first interior one. A linear line's first node is that
        // corner; otherwise it is the middle node before it. With first node 20 and t = 1, p =
        // start + 2 gives 20 + 1 + 2 = 23.
        const int h = p - start - 1;
        n1 = linear ? w[kLineFirstNode] + h * t : w[kLineFirstNode] + t + 2 * h * t;
        v1 = numbered ? w[kLineFirstVertex] + h * t : 0;
    }
    int v2 = 0, n2 = 0;
    if (p + 1 == end) {
        v2 = w[kLineEndVertex];
        n2 = w[kLineEndNode];
    } else if (p != start) {
        n2 = n1 + (linear ? t : 2 * t);
        v2 = numbered ? v1 + t : 0;
    } else {
        n2 = linear ? w[kLineFirstNode] : w[kLineFirstNode] + t;
        v2 = w[kLineFirstVertex];
    }
    IVERT[static_cast<std::size_t>(ICRN1 - 1)] = v1;
    INODE[static_cast<std::size_t>(ICRN1 - 1)] = n1;
    IVERT[static_cast<std::size_t>(ICRN2 - 1)] = v2;
    INODE[static_cast<std::size_t>(ICRN2 - 1)] = n2;
    // n1 at the start corner is outside the running numbers, so the middle node is then the first
    // node itself.
    if (MIDNOD != 1) INODE[static_cast<std::size_t>(IMID - 1)] = p != start ? n1 + t : w[kLineFirstNode];
}

void CCSTPO(int IA, int IB, int& IVERT, int& INODE) { corner_numbers(IA, IB, IVERT, INODE); }

void CMSTPO(int IA, int IB, int IPOS, int& INODE) {
    // Follows the numbering of corner_numbers, for nodes inside the box. With type 2, N0 = 100 and
    // W = 4, node 5 of cell (1, 2) is 100 + 12 - 2 + 4 - 8 + 1 = 107, one above that cell's corner
    // 1.
    const int W = std::abs(j1() - j2());
    const int X = W * IA;
    const int N0 = walk.box[kPayNode0];
    const int a = IA, b = IB;
    if (walk.type == 2) {
        switch (IPOS) {
        case 5: INODE = N0 + 3 * X - 2 * a + 2 * b - 2 * W + 1; return;
        case 6: INODE = N0 + 3 * X - 2 * a + b; return;
        case 7: INODE = N0 + 3 * X + W - 2 * a + 2 * b - 1; return;
        case 8: INODE = N0 + 3 * X - 2 * a + b - 1; return;
        default: break;
        }
    } else if (walk.type == 3 || walk.type == 4) {
        switch (IPOS) {
        case 5: INODE = N0 + 4 * X - 2 * a + 2 * b - 2 * W + 1; return;
        case 6: INODE = N0 + 4 * X - 2 * a + 2 * b + 1; return;
        case 7: INODE = N0 + 4 * X + 2 * W - 2 * a + 2 * b - 1; return;
        case 8: INODE = N0 + 4 * X - 2 * a + 2 * b - 1; return;
        case 9: INODE = N0 + 4 * X - 2 * a + 2 * b; return;
        default: break;
        }
    }
    SYSERR("CMSTPO");
}

// --- Boxes ------------------------------------------------------------------------------------------------

void NWSTPO(int IBUF, int& IBOX, int I1, int J1, int K1, int I2, int J2, int K2, int IV0, int IN0, int ID, int JD,
            int KD, int& ISTAT) {
    const int ei = std::abs(I1 - I2), ej = std::abs(J1 - J2), ek = std::abs(K1 - K2);
    const bool non_negative = I1 >= 0 && J1 >= 0 && K1 >= 0 && I2 >= 0 && J2 >= 0 && K2 >= 0;
    // Exactly one of the three extents must be zero; the later test on ek leaves only boxes in the
    // i-j plane, so the corners (0, 0, 0) and (4, 3, 0) give 12 cells.
    const int flat = (ei == 0 ? 1 : 0) + (ej == 0 ? 1 : 0) + (ek == 0 ? 1 : 0);
    if (!non_negative || flat != 1) stop_with_message("ILLEGAL DIMENSION FOR TPO SURFACE", "NWSTPO");
    const auto unit = [](int d) { return d == 1 || d == -1; };
    if (IV0 < 0 || IN0 < 0 || !unit(ID) || !unit(JD) || !unit(KD)) stop_with_message("ILLEGAL NUMBERING FOR TPO SURFACE", "NWSTPO");
    const int cells = (ei == 0 ? 1 : ei) * (ej == 0 ? 1 : ej) * (ek == 0 ? 1 : ek);

    const int dimension = tpo_word(IBUF, kTpoDimension);
    if (dimension == 3) stop_with_message("ATTEMPT TO INCLUDE NEW SURFACE IN 3D-TPO", "NWSTPO");
    if (dimension != 2) SYSERR("NWSTPO");
    if (ek != 0) stop_with_message("ILLEGAL 2-D TPO SURFACE", "NWSTPO");

    int pos = 0;
    NWBTPO(IBUF, IBOX, pos, 0, ISTAT);
    if (ISTAT != 0) return;
    if (IBOX > 1) put_tpo_word(IBUF, kTpoClass, 2);
    const int slot = box_array_slot(IBUF);
    // Taken after NWBTPO has added the header, so that the payload goes to the position free by
    // then. That position is stored in the header word that GBHTPO gives back as IPAY.
    const int payload = tpo_word(IBUF, kTpoFreeBox);
    PUIARR(slot, pos + 2, payload, ISTAT);
    if (ISTAT != 0) return;
    put_tpo_word(IBUF, kTpoElements, tpo_word(IBUF, kTpoElements) + cells);
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    put_tpo_word(IBUF, kTpoVertices, vertices);
    put_tpo_word(IBUF, kTpoNodes, nodes);
    const std::array<int, kSurfaceBoxWords> words{IBOX, I1, J1, K1, I2, J2, K2, IV0, IN0, 0, ID, JD, KD, 0, 0, 0, 0};
    for (int k = 0; k < kSurfaceBoxWords; ++k) {
        PUIARR(slot, payload + k, words[static_cast<std::size_t>(k)], ISTAT);
        if (ISTAT != 0) return;
    }
    // Moved only after every word is stored, so a failed store leaves it at the payload's start.
    put_tpo_word(IBUF, kTpoFreeBox, payload + kSurfaceBoxWords);
}

void GBHTPO(int IBUF, int IPOS, int& INEXT, int& IBOX, int& IPAY, int& KIND) {
    std::array<int, kBoxHeaderWords> h{};
    read_words(IBUF, IPOS, h, kBoxHeaderWords);
    INEXT = h[0];
    IBOX = h[1];
    IPAY = h[2];
    KIND = h[3];
}

void GRPTPO(int IBUF, int IPAY, std::span<int> WORDS) { read_words(IBUF, IPAY, WORDS, kSurfaceBoxWords); }
void GTPTPO(int IBUF, int IPAY, std::span<int> WORDS) { read_words(IBUF, IPAY, WORDS, kSurfaceBoxWords - 1); }
void GLPTPO(int IBUF, int IPOS, std::span<int> WORDS) { read_words(IBUF, IPOS, WORDS, kLineBoxWords); }

}  // namespace vantel
