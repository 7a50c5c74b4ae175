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
// points. The store is kept for the run, and grows as drawings fill it.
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
// colour and line kind it was captured with, the next piece of its cell,
// the line width (tenths) it was captured with, and whether it was drawn
// from its end to its start. What is seen of it is drawn the way it was
// drawn, so that a chain of segments goes to the device as one polyline.
struct HiddenLinePiece {
    std::array<float, 3> start{};
    std::array<float, 3> end{};
    int colour = 1;
    int kind = 1;
    int next = 0;
    int width = 10;
    bool backward = false;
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
    int depth_stale = 0;  // the depth orders not made for the polygons stored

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
    // While set, HIDDRL appends the ends of each line it draws here, in
    // hidden-line coordinates (start x, y, z, end x, y, z).
    std::vector<float>* drawn_lines = nullptr;

    // Resolution: the top of the piece stack (slot N + 3 when empty).
    int stack_top = 0;
};

// The store, reached in line: the module reads it in every inner loop.
inline HiddenLineStore hidden_line_store;
inline HiddenLineStore& HIDSTO() { return hidden_line_store; }
// Grows the vertex arrays so that position LAST exists.
void reserve_vertices(int last);
// Grows the slot array so that slot LAST exists.
void reserve_slots(int last);
// Grows the arrays kept per stored polygon (attributes and orders) so that polygon LAST has its entries.
void reserve_polygons(int last);
// Grows the line store so that piece LAST exists.
void reserve_line_pieces(int last);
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
// Work slots, backward conversion and, when polygons came since, the
// orders; the depth orders only with DEPTH (a run that resolves polygons
// needs them, one that clips lines alone does not), once for the polygons.
void HIDPRE(bool DEPTH = true);
// HIDPRE's work slots and backward conversion alone: what drawing the
// stored lines whole needs (the orders are left to the next HIDPRE).
void prepare_drawing();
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

// --- Pieces and the piece stack (hidden_pieces.cpp) ------------------------------------------------
// Pieces of polygons and fragments of lines are written vertex by vertex
// after the piece stack, then placed into a work slot or pushed onto the
// stack. The work slots N + 1 to N + 3 widen, moving the stack up, when a
// piece needs more room than they have, so that no piece is ever cut short.
class PieceWriter {
public:
    PieceWriter();                // at the free position after the stack
    explicit PieceWriter(int first);  // at FIRST (after pieces written but not yet pushed)
    // Appends a vertex with the data of the edge that starts there; a vertex
    // within 0.03 of the one before is merged into it (HIDPSH).
    void put(float x, float y, float z, float slope, float intercept, int code);
    // Appends stored vertex FROM with its own edge data.
    void copy(int from);
    // Closes the piece with a copy of its first vertex and refreshes the data
    // of sloped edges that became axis-parallel; returns the vertex count
    // including the closing vertex.
    int close();
    int first() const { return first_; }
    int written() const { return next_ - first_; }

private:
    int first_;
    int next_;
};
// The first vertex position after the piece stack.
int free_position();
// Empties the piece stack.
void empty_piece_stack();
// Copies the closed piece at FIRST (COUNT vertices) into work slot SLOT with
// PLANE, and computes its box.
void place_piece(int SLOT, int FIRST, int COUNT, const std::array<float, 4>& PLANE);
// Makes the closed piece at FIRST (which must be the free position, or after
// it) the new stack top with PLANE and RESUME, and computes its box.
void push_piece(int FIRST, int COUNT, const std::array<float, 4>& PLANE, int RESUME);
// Takes the stack top into work slot N + 1 and returns its resume position;
// -1 with the stack empty.
int pop_piece();
// The edges around an outline: the edge after and before edge E (a vertex
// position) of slot K, wrapping.
int edge_after(int K, int E);
int edge_before(int K, int E);
// Recomputes the data of the single edge at vertex position V, keeping the
// sign of its code.
void refresh_edge(int V);

// --- Outlines against outlines (hidden_outlines.cpp) --------------------------------------------------
// One intersection of the outline of piece c with the outline of polygon q.
struct HiddenCrossing {
    float tc = 0.0f;  // along c's edge
    float tq = 0.0f;  // along q's edge
    int ce = 0;       // c's edge (the vertex position where it starts)
    int qe = 0;       // q's edge
    int flags = 0;    // 1 at c's edge start, 2 at its end, 4 at q's edge start, 8 at its end
    int status = 0;   // -1 c's outline enters q here, +1 it leaves q
    int met = 0;      // 1 when made where a vertex of c meets a vertex of q (status fixed)
};
// The intersections of c and q in order along c, and their order along q.
struct HiddenCrossings {
    int c = 0;
    int q = 0;
    std::vector<HiddenCrossing> list;
    std::vector<int> along_q;  // indices into LIST in order along q's outline
    int count() const { return static_cast<int>(list.size()); }
};
// The line of an edge for intersecting it: the slope and intercept to
// intersect with, the slope of its actual end points and its stored slope.
struct EdgeLine {
    float slope = 0.0f;
    float intercept = 0.0f;
    float actual = 0.0f;
    float stored = 0.0f;
};
// The crossing of edge E with edge F by the case table of their direction
// codes, within both edges' ranges widened by 0.05: the point and the
// parameters along each edge; false when they do not cross.
bool cross_edges(int E, const EdgeLine& EL, int F, const EdgeLine& FL, float& PX, float& PY, float& TE, float& TF);
// Location of point (X, Y) against polygon slot P: 1 inside, 0 on the outline, -1 outside.
void HIDPIP(float X, float Y, int P, int& RESULT);
// HIDPIP as a value.
int point_location(float X, float Y, int P);
// A point inside polygon slot P; FOUND 0 when none was found.
void HIDINP(int P, float& X, float& Y, int& FOUND);
// Turn from the direction of edge A to that of edge B: 1 left, -1 right, 0 parallel.
void HIDTUR(int A, int B, int& TURN);
// The intersections of the outlines of slots C and Q over the edge lists
// CEDGES and QEDGES; fewer than two leave the list empty.
void HIDXSC(int C, int Q, std::span<const int> CEDGES, std::span<const int> QEDGES, HiddenCrossings& X);
// Vertex clean-up of the list: meetings of vertices, touches, statuses.
void HIDTCH(HiddenCrossings& X);
// Where a vertex of c (edges A in, B out) meets a vertex of q (A2 in, B2 out):
// A or B where c's outline crosses q's there, -A when it crosses twice, 0 a touch.
void HIDVTX(int A, int B, int A2, int B2, int& RESULT);
// The order of the list along q's outline.
void HIDORQ(HiddenCrossings& X);
// The vertex just written at J: merged into the one before when within 0.03
// of it (MERGED 1); otherwise, with REFRESH, the edge before it gets fresh
// data when a sloped code has become axis-parallel.
void HIDPSH(int J, int REFRESH, int& MERGED);
// The pieces of c outside q: the first in work slot OUT, the others on the
// stack resuming after RESUME (PUSHED 1 when any).
void HIDCLP(int RESUME, const HiddenCrossings& X, int OUT, int& PUSHED);
// c minus a q that lies wholly inside it, cut along two horizontal bridges:
// the upper piece in work slot OUT, the lower on the stack. OUT gets no
// vertices when no cut is found.
void HIDHOL(int RESUME, int C, int Q, int OUT);

// --- Resolution (hidden_resolution.cpp) ---------------------------------------------------------------
// Resolves polygon P against its candidates and draws what is visible.
void HIDRES(int P);
// Box relation of piece (or working line) C and polygon Q: 0 apart, -1 equal
// within 0.05, 1 C inside Q, 2 Q inside C, 3 overlapping; with the edges of
// each that may cross the overlap.
void HIDBOX(int C, int Q, int& CODE, std::vector<int>& CEDGES, std::vector<int>& QEDGES);
// The edges of slot K that may cross BOX (x min, x max, y min, y max).
void HIDEDB(int K, const std::array<float, 4>& BOX, std::vector<int>& LIST, int& COUNT);
// Where A lies against B's plane: -1 in front, -2 behind, -3 in it, 0 both sides.
void HIDSID(int A, int B, int& CODE);
// The parts of Q in front of C's plane, one per call (FIRST 1, then 0), in
// slot N + 3: RESULT 1 a piece and more follow, 0 the last piece, -1 Q does
// not cross and lies in front, -2 no (more) piece or Q lies behind.
void HIDSPL(int Q, int C, int FIRST, int& RESULT);

// --- Lines against polygons (hidden_line_clipping.cpp) -------------------------------------------------
// Clips the line pieces against the polygons and draws what is visible.
void HIDLNS();
// Whether no polygon can hide any line piece, so that HIDLNS would draw
// every piece whole (a flat mesh seen from any side: its polygons share one
// plane and its lines lie in it): every piece lies, at both ends, in front
// of the plane of every polygon or in it, as HIDLNC finds it; or, where the
// planes' rounding makes that bound fail, every piece passes HIDLNC's own
// tests against each polygon near it.
bool lines_in_front();
// Draws every line piece whole, in the order HIDLNS takes them.
void draw_line_pieces();
// Clips the working line (work slot N + 1) against the polygons of LIST and
// draws what no polygon hides.
void HIDLNC(std::span<const int> LIST, int COUNT);
// Where polygon Q covers the working line on the screen (its outline
// closed): the parameters T, ascending, at which the line passes into and
// out of Q, COUNT of them, negative when the line starts covered; COVERED
// when Q covers all of it (T empty). Crossings within a thousandth of the
// line's ends do not count.
void HIDLNX(int Q, std::vector<float>& T, int& COUNT, bool& COVERED);
// Cuts the working line at the N parameters T (N negative: the line starts
// inside) into the fragments outside; the first (KEEP 1) or the last (KEEP 0)
// stays as the working line, the others go onto the stack resuming after RESUME.
void HIDLNP(std::span<const float> T, int N, int KEEP, int RESUME);

}  // namespace vantel
