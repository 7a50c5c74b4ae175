// Internal to the hidden-line module: its store and the routines that work on it.
//
// While capture is on, the kernel hands every segment it draws and every
// polygon it fills to the module (graphics/kernel/hidden_lines.h), which keeps
// them in hidden-line coordinates: normalised device coordinates times 1000
// on every axis, the viewer looking along -z (a larger z is nearer). Line
// segments are cut along an 8 x 8 grid of cells over the square 0..1000;
// polygons are cleaned, closed, turned to face the viewer and kept with the
// data of their edges and their box. INSHID prepares orders of the polygons
// by depth and by x and y extent, from which the candidates that may hide a
// polygon follow, and draws what is visible through the library's own entry
// points. The store is allocated once for the run at the first NITHID.
//
// Positions, slots, polygons and line pieces are numbered from 1, as the
// orders and lists that refer to them; entry 0 of each array is unused.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vantel {

inline constexpr int kHiddenPolygons = 25000;       // stored polygons
inline constexpr int kHiddenLinePieces = 25000;     // stored line pieces
inline constexpr int kHiddenVertexLimit = 275000;   // stored polygons keep their vertices below
inline constexpr int kHiddenPolygonVertices = 100;  // vertices of one captured polygon
inline constexpr int kHiddenGrid = 8;               // cells per axis
inline constexpr float kHiddenCell = 125.0f;        // cell width and height
inline constexpr int kHiddenWorkSpacing = 101;      // vertex positions between the first work slots
inline constexpr int kExclusionNodes = 25023;
inline constexpr int kHiddenFirstUse = 1;           // the module's flag among the kernel's first-use flags

// One line piece: start and end (the start has the smaller or equal x), the
// colour and line kind it was captured with, the next piece of its cell.
struct HiddenLinePiece {
    std::array<float, 3> start{};
    std::array<float, 3> end{};
    int colour = 1;
    int kind = 1;
    int next = 0;
};

// A polygon slot: a stored polygon, a work slot or a piece on the stack.
// COUNT includes the closing vertex; BOX is x min, x max, y min, y max, z min, z max.
struct HiddenSlot {
    int first = 0;
    int count = 0;
    std::array<float, 4> plane{};  // a x + b y + c z + d = 0, c > 0
    std::array<float, 6> box{};
    int resume = 0;  // candidate position after which a stacked piece resumes
};

// How a stored polygon is drawn again.
//   kind 1 solid, 0 outline only, 2 pattern (value 4 x fill code + software-fill
//   mode), 3..1803 hatch at (kind - 3) tenths of a degree filled by the kernel,
//   -3..-1803 the same filled by the device, -(4 x fill code + mode) another
//   style, -1 a hatch not yet reported.
struct HiddenAttributes {
    int kind = 0;
    int value = 0;        // fill colour, or the encoded pattern
    int edge = -1;        // edge colour, -1 no edges
    float spacing = 0.0f; // hatch spacing in hidden-line units, 0 none
};

// The orders of one stored polygon (see HIDPRE).
struct HiddenOrders {
    int depth_rank = 0;
    int depth_reach = 0;
    int xmin_rank = 0;
    int xmax_rank = 0;
    int x_left = 0;
    int x_right = 0;
    int ymin_rank = 0;
    int ymax_rank = 0;
    int y_lower = 0;
    int y_upper = 0;
    int exclusion = 0;  // 0 empty, > 0 first node, -1 hidden mark
};

struct HiddenLineStore {
    int allocated = 0;
    int back_face_removal = 1;
    int orders_stale = 0;

    // Window to hidden-line coordinates and back, per axis x, y, z.
    std::array<float, 3> forward_factor{1000.0f, 1000.0f, 1000.0f};
    std::array<float, 3> forward_offset{};
    std::array<float, 3> backward_factor{0.001f, 0.001f, 0.001f};
    std::array<float, 3> backward_offset{};

    // Line store.
    float cell_width = kHiddenCell;
    float cell_height = kHiddenCell;
    int line_count = 0;
    std::vector<HiddenLinePiece> lines;
    std::array<int, kHiddenGrid * kHiddenGrid> cell_first{};  // by cell_number()
    std::array<int, kHiddenGrid * kHiddenGrid> cell_last{};
    std::array<float, 3> previous{};  // window coordinates

    // Polygon store: vertices with the data of the edge that starts there.
    int polygon_count = 0;
    int next_vertex = 1;
    std::vector<float> x, y, z;
    std::vector<float> slope, intercept;
    std::vector<int> code;  // direction 1..8 counter-clockwise from east; negative: not drawn
    std::vector<HiddenSlot> slots;
    std::vector<HiddenAttributes> attributes;

    // Orders and exclusion lists.
    std::vector<HiddenOrders> orders;
    std::vector<int> depth_order;  // polygon at each depth rank
    std::vector<int> xmax_order;   // polygon at each x-maximum rank
    std::vector<int> ymax_order;
    std::vector<int> pool_polygon;
    std::vector<int> pool_next;
    int pool_free = 0;

    // Options of the run.
    int mode = 0;
    int lines_on = 1;
    int intersections = 0;
    int all_edges = 0;
    int outline_mode = 0;

    int source = 0;        // polygon whose attributes HIDOUT draws with
    int working_line = 0;  // line piece HIDDRL draws
};

HiddenLineStore& HIDSTO();
// Grows the vertex arrays so that position LAST exists.
void reserve_vertices(int last);
// Grows the slot array so that slot LAST exists.
void reserve_slots(int last);
// Index of cell (column, row), both 1..8.
inline int cell_number(int column, int row) { return (column - 1) * kHiddenGrid + row - 1; }
// Empties the line store.
void empty_line_store();

// --- Capture (hidden_capture.cpp) --------------------------------------------------------------
// Newell plane of N vertices: PLANE = a, b, c scaled by 0.001, and d through the first.
void HIDPLN(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N,
            std::span<float, 4> PLANE);
// Direction codes, slopes and intercepts of the edges of polygon slot TARGET
// (> 0), or of the single edge starting at vertex position -TARGET.
void HIDEDG(int TARGET);
// Box of polygon slot K over its distinct vertices.
void HIDEXT(int K);

// --- Preparation and orders (hidden_orders.cpp) --------------------------------------------------
// Work slots, backward conversion and, when polygons came since, the orders.
void HIDPRE();
// Lays the work slots N + 1, N + 2, N + 3 out SPACING positions apart after
// the stored vertices; the piece stack starts at slot N + 4 after them.
void lay_out_work_slots(int spacing);
// The candidates that may hide polygon P in order of decreasing screen
// overlap; LIST holds at least as many entries as there are stored polygons.
void HIDCND(int P, std::span<int> LIST, int& COUNT);
// Puts P on Q's exclusion list (nothing when the pool is empty).
void HIDEXC(int Q, int P);
// Index sorts: the first COUNT entries of INDEX (values 1..n naming KEYS[value - 1])
// are ordered so that their keys increase (HIDSRT, HIDSRI) or decrease (HIDSRD).
void HIDSRT(std::span<const float> KEYS, std::span<int> INDEX, int COUNT);
void HIDSRD(std::span<const float> KEYS, std::span<int> INDEX, int COUNT);
void HIDSRI(std::span<const int> KEYS, std::span<int> INDEX, int COUNT);
// Rank tests: Q overlaps P in x, in y; Q reaches P in depth.
bool overlaps_in_x(int Q, int P);
bool overlaps_in_y(int Q, int P);
bool reaches_in_depth(int Q, int P);

// --- Drawing (hidden_drawing.cpp) ------------------------------------------------------------------
// Draws polygon piece PIECE (a slot) with the attributes of polygon `source`.
void HIDOUT(int PIECE);
// Draws the working line (work slot N + 1) with the colour and line kind of line piece `working_line`.
void HIDDRL();
// Copies line piece L into the working line.
void load_working_line(int L);
// Draws every polygon whole and, with lines processed, every line piece, from far to near.
void draw_depth_sorted(bool with_lines);

// --- Resolution (hidden_resolution_standins.cpp until resolution is built) ----------------------------
// Resolves polygon P against its candidates and draws what is visible.
void HIDRES(int P);
// Clips the line pieces against the polygons and draws what is visible.
void HIDLNS();

}  // namespace vantel
