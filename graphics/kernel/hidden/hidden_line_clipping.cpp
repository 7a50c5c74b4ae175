// Lines against polygons: each stored line piece is drawn only where no
// stored polygon lies in front of it. The pieces are taken cell by cell of
// the 8 x 8 grid; the polygons reaching into a cell are listed once, and
// each piece is cut where it passes through a polygon's plane and where it
// crosses a polygon's outline. The parts behind a polygon and inside its
// outline are dropped; the other fragments wait on the piece stack until
// they have met every polygon that may hide them, and are then drawn.
//
// The meshes drawn meet lines exactly at polygon corners and along polygon
// edges all the time: a back edge of a block seen along a diagonal runs
// through the corners of the faces in front of it and along the seams
// between them. Where a line meets an outline is therefore decided from
// which side of the line each corner of the polygon lies on, a corner
// within a hundredth of a unit counting as on the line, and the outline is
// taken as closed: a corner shared by several polygons lies on the same
// side for each of them, and a line along the edge two polygons share is
// covered by both, so that polygons which tile a region hide a line as
// their union would, with nothing left at the seams.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "graphics/kernel/hidden/hidden_store.h"

namespace vantel {

namespace {

constexpr float kOnPlane = 0.05f;    // a point this near a plane along z lies in it
constexpr float kNear = 0.05f;       // boxes this near each other on the screen meet
constexpr double kOnLine = 0.01;     // a corner this near the line's course lies on it
constexpr float kEnds = 0.001f;      // crossings this near the line's own ends do not count,
constexpr double kEndsApart = 0.01;  // nor those this near them on the screen
// The rounding of a height above a plane as HIDLNC sums it in single
// precision, relative to the size of its terms (a few units in the last
// place of each, with room to spare).
constexpr double kHeightRounding = 1.0e-6;

HiddenLineStore& S() { return HIDSTO(); }
HiddenSlot& slot(int k) { return S().slots[static_cast<std::size_t>(k)]; }
float X(int v) { return S().x[static_cast<std::size_t>(v)]; }
float Y(int v) { return S().y[static_cast<std::size_t>(v)]; }
float Z(int v) { return S().z[static_cast<std::size_t>(v)]; }

int column_of(float x) { return std::min(7, static_cast<int>((x + 0.001f) / kHiddenCell)) + 1; }

struct LineWork {
    std::vector<int> xmin_order, ymin_order;
    std::array<int, kHiddenGrid + 1> x_start{}, x_end{}, y_start{}, y_end{};
    std::vector<int> cell, line;
    // The cell's polygons by the finer squares their boxes reach (positions in
    // CELL, ascending in each square), and the mark of a position taken for
    // the current line.
    std::vector<int> fine_start, fine_items, fine_next, taken, found;
    int fine = 0;
    float fine_side = 0.0f;
    int taken_mark = 0;
    std::vector<float> cuts;
    // Per corner of the polygon met: its height to the left of the line's
    // course, its parameter along the line and its side (1 left, -1 right, 0 on).
    std::vector<double> height, along;
    std::vector<int> side;
    std::vector<double> passes;
    std::vector<std::array<double, 2>> covered;
    bool point = false;
};
LineWork work;

int working() { return S().polygon_count + 1; }

// Box of the 2-vertex slot K over both of its ends.
void line_box(int k) {
    HiddenSlot& l = slot(k);
    const int a = l.first, b = a + 1;
    l.box = {std::min(X(a), X(b)), std::max(X(a), X(b)), std::min(Y(a), Y(b)),
             std::max(Y(a), Y(b)), std::min(Z(a), Z(b)), std::max(Z(a), Z(b))};
}

// The working line is seen end on when its x and y extents are both 0.
void check_point() {
    HiddenSlot& l = slot(working());
    work.point = l.box[0] == l.box[1] && l.box[2] == l.box[3];
    if (work.point) l.box[4] = l.box[5];
}

// Whether a line with box LB lies wholly nearer than the box QB of a
// polygon, or beside it on the screen: the polygon cannot hide it.
bool out_of_reach(const std::array<float, 6>& LB, const std::array<float, 6>& QB) {
    if (!(LB[4] < QB[5])) return true;
    return QB[0] > LB[1] + kNear || QB[1] < LB[0] - kNear || QB[2] > LB[3] + kNear || QB[3] < LB[2] - kNear;
}

// The height of point (X, Y, Z) above the plane PL along z.
float height_above(const std::array<float, 4>& PL, float X, float Y, float Z) {
    return Z + (PL[0] * X + PL[1] * Y + PL[3]) / PL[2];
}

// The stretches of the working line inside Q's outline, with the corners
// on the line's course put to SIDE (1 left of it, -1 right), appended to
// work.covered: the line's course passes into and out of Q where an edge
// leaves one side for the other, and the passes pair up along the course.
void covered_stretches(const HiddenSlot& q, int side) {
    std::vector<double>& passes = work.passes;
    passes.clear();
    const std::size_t n = static_cast<std::size_t>(q.count - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        const int si = work.side[i] != 0 ? work.side[i] : side;
        const int sj = work.side[j] != 0 ? work.side[j] : side;
        if (si == sj) continue;
        // A corner on the course is where the edge passes; otherwise the edge's own crossing.
        const double hi = work.height[i], hj = work.height[j];
        passes.push_back(work.side[i] == 0   ? work.along[i]
                         : work.side[j] == 0 ? work.along[j]
                                             : work.along[i] + (work.along[j] - work.along[i]) * hi / (hi - hj));
    }
    std::sort(passes.begin(), passes.end());
    for (std::size_t k = 0; k + 1 < passes.size(); k += 2) {
        const double t0 = std::max(passes[k], 0.0), t1 = std::min(passes[k + 1], 1.0);
        if (t0 < t1) work.covered.push_back({t0, t1});
    }
}

}  // namespace

void HIDLNX(int Q, std::vector<float>& T, int& COUNT, bool& COVERED) {
    T.clear();
    COUNT = 0;
    COVERED = false;
    const int a = slot(working()).first;
    const double x0 = X(a), y0 = Y(a), dx = static_cast<double>(X(a + 1)) - x0, dy = static_cast<double>(Y(a + 1)) - y0;
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0.0)) return;
    const double length = std::sqrt(length2);
    const HiddenSlot& q = slot(Q);
    const std::size_t n = static_cast<std::size_t>(q.count - 1);
    work.height.resize(n);
    work.along.resize(n);
    work.side.resize(n);
    bool left = false, right = false, on = false;
    for (std::size_t i = 0; i < n; ++i) {
        const int v = q.first + static_cast<int>(i);
        const double ux = X(v) - x0, uy = Y(v) - y0;
        const double h = (dx * uy - dy * ux) / length;
        const int side = h > kOnLine ? 1 : (h < -kOnLine ? -1 : 0);
        work.height[i] = h;
        work.along[i] = (dx * ux + dy * uy) / length2;
        work.side[i] = side;
        left = left || side > 0;
        right = right || side < 0;
        on = on || side == 0;
    }
    // Q lies wholly to one side of the line's course (or is seen edge on along it).
    if (!(left && right) && !(on && (left || right))) return;

    // The outline is closed: a line along an edge, or through corners from
    // one polygon into the next, is covered. The corners on the course are
    // taken to either side in turn, and what either way covers is covered;
    // without such corners both ways are one.
    work.covered.clear();
    covered_stretches(q, 1);
    if (on) covered_stretches(q, -1);
    if (work.covered.empty()) return;
    std::sort(work.covered.begin(), work.covered.end());
    // Merged where they overlap or leave less between them than the ends'
    // margin; the line's own ends are covered when a stretch comes that
    // near them, and covered stretches shorter than it do not count. The
    // margin is the larger of the two: a fragment cut very short keeps it,
    // and a line shorter than it is covered whole or not at all.
    const double margin = std::max(static_cast<double>(kEnds), kEndsApart / length);
    std::vector<std::array<double, 2>>& c = work.covered;
    std::size_t m = 0;
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (c[i][0] <= c[m][1] + margin) {
            c[m][1] = std::max(c[m][1], c[i][1]);
        } else {
            c[++m] = c[i];
        }
    }
    c.resize(m + 1);
    if (c.front()[0] < margin) c.front()[0] = 0.0;
    if (c.back()[1] > 1.0 - margin) c.back()[1] = 1.0;
    std::erase_if(c, [margin](const std::array<double, 2>& s) {
        return s[1] - s[0] < margin && (s[0] > 0.0 || s[1] < 1.0);
    });
    if (c.empty()) return;
    if (c.size() == 1 && c[0][0] == 0.0 && c[0][1] == 1.0) {
        COVERED = true;
        return;
    }
    // The cuts between the stretches outside and those covered.
    const bool inside = c.front()[0] == 0.0;
    for (const std::array<double, 2>& s : c) {
        if (s[0] > 0.0) T.push_back(static_cast<float>(s[0]));
        if (s[1] < 1.0) T.push_back(static_cast<float>(s[1]));
    }
    COUNT = inside ? -static_cast<int>(T.size()) : static_cast<int>(T.size());
}

void HIDLNP(std::span<const float> T, int N, int KEEP, int RESUME) {
    const int a = slot(working()).first;
    const std::array<float, 3> p0{X(a), Y(a), Z(a)}, p1{X(a + 1), Y(a + 1), Z(a + 1)};
    const auto at = [&](float t) {
        return std::array<float, 3>{p0[0] + t * (p1[0] - p0[0]), p0[1] + t * (p1[1] - p0[1]), p0[2] + t * (p1[2] - p0[2])};
    };
    // The fragments outside: from the start (or the first cut) on, every other stretch.
    std::vector<std::array<float, 2>> stretches;
    const int n = std::abs(N);
    std::vector<float> t;
    if (N >= 0) t.push_back(0.0f);
    for (int i = 0; i < n; ++i) t.push_back(T[static_cast<std::size_t>(i)]);
    if (t.size() % 2 != 0) t.push_back(1.0f);
    for (std::size_t i = 0; i + 1 < t.size(); i += 2) stretches.push_back({t[i], t[i + 1]});

    HiddenLineStore& s = S();
    const std::size_t keep = KEEP == 1 ? 0 : stretches.size() - 1;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        if (i == keep) continue;
        const int first = free_position();
        reserve_vertices(first + 2);
        for (int j = 0; j < 2; ++j) {
            const std::array<float, 3> p = at(stretches[i][static_cast<std::size_t>(j)]);
            const std::size_t v = static_cast<std::size_t>(first + j);
            s.x[v] = p[0];
            s.y[v] = p[1];
            s.z[v] = p[2];
        }
        push_piece(first, 2, slot(working()).plane, RESUME);
        line_box(s.stack_top);
    }
    for (int j = 0; j < 2; ++j) {
        const std::array<float, 3> p = at(stretches[keep][static_cast<std::size_t>(j)]);
        const std::size_t v = static_cast<std::size_t>(a + j);
        s.x[v] = p[0];
        s.y[v] = p[1];
        s.z[v] = p[2];
    }
    line_box(working());
}

void HIDLNC(std::span<const int> LIST, int COUNT) {
    const int w = working();
    empty_piece_stack();
    check_point();
    int k = 1;
    for (;;) {
        bool dropped = false;
        for (; k <= COUNT && !dropped; ++k) {
            const int q = LIST[static_cast<std::size_t>(k - 1)];
            const std::array<float, 6>& qb = slot(q).box;
            const std::array<float, 6>& lb = slot(w).box;
            if (out_of_reach(lb, qb)) continue;
            // Heights above q's plane along z (within 0.05 counts as in the
            // plane), when the line reaches q's depth or comes within that
            // margin of it: a line in q's plane along its farthest side lies
            // no nearer than q's box. A line in front of the plane or in it
            // at both ends is not hidden by q wherever their outlines lie;
            // one that passes through it is cut there, and the part behind
            // goes on.
            if (lb[5] > qb[4] - kOnPlane) {
                const std::array<float, 4> pl = slot(q).plane;
                const int a = slot(w).first;
                const float d0 = height_above(pl, X(a), Y(a), Z(a));
                const float d1 = height_above(pl, X(a + 1), Y(a + 1), Z(a + 1));
                const bool front0 = d0 >= -kOnPlane, front1 = d1 >= -kOnPlane;
                if (front0 && front1) continue;
                if (front0 != front1) {
                    const float t = d0 / (d0 - d1);
                    if (t > kEnds && t < 1.0f - kEnds) {
                        work.cuts = {t, t};
                        HIDLNP(work.cuts, 2, front0 ? 0 : 1, k);
                        check_point();
                    } else if (t <= kEnds ? front1 : front0) {
                        // Cut within the margin of an end: the line lies where its longer part does.
                        continue;
                    }
                }
            }
            // A line seen end on is hidden where it lies inside q or on its outline.
            if (work.point) {
                const int a = slot(w).first;
                dropped = point_location(X(a), Y(a), q) != -1;
                continue;
            }
            int n = 0;
            bool covered = false;
            HIDLNX(q, work.cuts, n, covered);
            if (covered) {
                dropped = true;
            } else if (n != 0) {
                HIDLNP(work.cuts, n, 1, k);
                check_point();
            }
        }
        if (!dropped) HIDDRL();
        const int resume = pop_piece();
        if (resume < 0) return;
        line_box(w);
        check_point();
        k = resume + 1;
    }
}

namespace {

// Each cell is split into fine x fine squares for the look-up of the
// polygons a line piece may pass behind: a piece meets only the polygons
// listed in the squares its box reaches, instead of every polygon of its cell.
// The squares are about as wide as the cell's polygons, so that a square
// lists a few of them whether the mesh is coarse or fine (a quadrant pass of
// a large mesh puts thousands of small polygons into one cell).
constexpr int kFewestFine = 16;
constexpr int kMostFine = 128;

// The fine square (0 to work.fine - 1) of V along an axis whose cell starts at ORIGIN.
int fine_of(float V, float ORIGIN) {
    // Squares from 0 on: a quotient below 0 is square 0, and for the others
    // the conversion's truncation is their floor.
    const float k = (V - ORIGIN) / work.fine_side;
    if (!(k >= 0.0f)) return 0;
    return k >= static_cast<float>(work.fine) ? work.fine - 1 : static_cast<int>(k);
}

// Lists the positions of the cell's polygons (work.cell) by fine square.
void index_fine_squares(int column, int row) {
    const float x0 = static_cast<float>(column - 1) * kHiddenCell, y0 = static_cast<float>(row - 1) * kHiddenCell;
    // The mean extent of the polygons, each counted at most a cell wide.
    float extent = 0.0f;
    for (const int q : work.cell) {
        const std::array<float, 6>& b = slot(q).box;
        extent += std::min(kHiddenCell, std::max(b[1] - b[0], b[3] - b[2]));
    }
    const float mean = work.cell.empty() ? kHiddenCell : extent / static_cast<float>(work.cell.size());
    work.fine = mean * kMostFine <= kHiddenCell ? kMostFine
                                                : std::clamp(static_cast<int>(kHiddenCell / mean), kFewestFine, kMostFine);
    work.fine_side = kHiddenCell / static_cast<float>(work.fine);
    work.fine_start.assign(static_cast<std::size_t>(work.fine * work.fine) + 1, 0);
    const auto each_square = [&](const std::array<float, 6>& b, auto&& use) {
        const int i1 = fine_of(b[1], x0), j0 = fine_of(b[2], y0), j1 = fine_of(b[3], y0);
        for (int i = fine_of(b[0], x0); i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) use(static_cast<std::size_t>(i * work.fine + j));
    };
    for (const int q : work.cell) each_square(slot(q).box, [](std::size_t k) { ++work.fine_start[k + 1]; });
    for (std::size_t k = 1; k < work.fine_start.size(); ++k) work.fine_start[k] += work.fine_start[k - 1];
    work.fine_items.resize(static_cast<std::size_t>(work.fine_start.back()));
    work.fine_next.assign(work.fine_start.begin(), work.fine_start.end() - 1);
    for (std::size_t at = 0; at < work.cell.size(); ++at)
        each_square(slot(work.cell[at]).box, [&](std::size_t k) {
            work.fine_items[static_cast<std::size_t>(work.fine_next[k]++)] = static_cast<int>(at);
        });
    work.taken.assign(work.cell.size(), 0);
    work.taken_mark = 0;
}

// Lists in work.line the polygons that may hide the line piece with the box
// X0..X1, Y0..Y1 and nearest depth Z0: those of the fine squares the box
// reaches whose boxes reach the piece's, each once, in the order in which
// the whole cell would be read.
void list_line_candidates(int column, int row, float X0, float X1, float Y0, float Y1, float Z0) {
    work.line.clear();
    // A cell that no polygon reaches into lists none.
    if (work.cell.empty()) return;
    std::vector<int>& found = work.found;
    found.clear();
    const float x0 = static_cast<float>(column - 1) * kHiddenCell, y0 = static_cast<float>(row - 1) * kHiddenCell;
    const int i1 = fine_of(X1, x0), j0 = fine_of(Y0, y0), j1 = fine_of(Y1, y0);
    if (++work.taken_mark == 0) {
        std::fill(work.taken.begin(), work.taken.end(), 0);
        work.taken_mark = 1;
    }
    // The slots do not move while the candidates are read.
    const std::vector<HiddenSlot>& slots = S().slots;
    for (int i = fine_of(X0, x0); i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const std::size_t k = static_cast<std::size_t>(i * work.fine + j);
            for (int m = work.fine_start[k]; m < work.fine_start[k + 1]; ++m) {
                const int at = work.fine_items[static_cast<std::size_t>(m)];
                int& mark = work.taken[static_cast<std::size_t>(at)];
                if (mark == work.taken_mark) continue;
                mark = work.taken_mark;
                const int q = work.cell[static_cast<std::size_t>(at)];
                const std::array<float, 6>& b = slots[static_cast<std::size_t>(q)].box;
                if (b[5] >= Z0 && b[0] <= X1 && b[1] >= X0 && b[2] <= Y1 && b[3] >= Y0) found.push_back(at);
            }
        }
    }
    std::sort(found.begin(), found.end());
    for (const int at : found) work.line.push_back(work.cell[static_cast<std::size_t>(at)]);
}

// The pieces of a cell drawn so far, so that a piece captured again (each
// side two faces of a mesh share is drawn by both) is drawn as it was the
// first time, without being clipped again: its polygons, and so what they
// leave of it, are the same. A table of the first pieces by their ends and
// attributes, and the lines each of them drew.
struct DrawnPieces {
    std::vector<int> table;  // a first piece, 0 empty; its size a power of 2
    std::vector<std::array<std::size_t, 2>> drawn;  // by piece: its lines in LINES, from and to
    std::vector<float> lines;
};
DrawnPieces drawn_pieces;

bool same_piece(const HiddenLinePiece& a, const HiddenLinePiece& b) {
    return std::memcmp(a.start.data(), b.start.data(), sizeof a.start) == 0 &&
           std::memcmp(a.end.data(), b.end.data(), sizeof a.end) == 0 && a.colour == b.colour && a.kind == b.kind &&
           a.width == b.width;
}

std::uint32_t piece_hash(const HiddenLinePiece& p) {
    std::uint32_t h = 2166136261u;
    for (const std::array<float, 3>* e : {&p.start, &p.end}) {
        for (const float c : *e) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &c, sizeof bits);
            h = (h ^ bits) * 16777619u;
        }
    }
    return h ^ (h >> 15);
}

// Empties the table for a cell of PIECES pieces.
void begin_drawn_pieces(int pieces) {
    DrawnPieces& d = drawn_pieces;
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(pieces)) size *= 2;
    d.table.assign(size, 0);
    d.lines.clear();
    if (d.drawn.size() < S().lines.size()) d.drawn.resize(S().lines.size());
}

// The table's place of piece L: where the piece alike it stands, or the empty place it would take.
std::size_t drawn_place(int l) {
    const DrawnPieces& d = drawn_pieces;
    const HiddenLinePiece& piece = S().lines[static_cast<std::size_t>(l)];
    const std::size_t mask = d.table.size() - 1;
    std::size_t at = piece_hash(piece) & mask;
    while (d.table[at] != 0 && !same_piece(S().lines[static_cast<std::size_t>(d.table[at])], piece)) at = (at + 1) & mask;
    return at;
}

}  // namespace

namespace {

// The polygons near each line piece, for pieces_clear: the polygons listed
// by the squares of a grid over the picture that their boxes reach, the
// boxes widened by twice the nearness at which HIDLNC finds a polygon
// beside a line, so that rounding leaves none out. The squares are about as
// wide and as high as the polygons, so that a square lists a few of them.
// Each entry keeps what the tests read of its polygon, and the first square
// its box reaches: a line meets the polygon in the first square they share.
constexpr int kMostNearSquares = 512;  // per axis

struct NearPolygon {
    std::array<float, 6> box;
    std::array<float, 4> plane;
    int polygon;
    int first_column, first_row;
};

struct NearPolygons {
    std::array<int, 2> squares{1, 1};
    std::array<float, 2> origin{}, side{1.0f, 1.0f};
    std::vector<int> start, next;
    std::vector<NearPolygon> items;
};
NearPolygons near_polygons;

// The square (0 to squares - 1) of V along AXIS (0 x, 1 y).
int near_square(float V, std::size_t AXIS) {
    const NearPolygons& g = near_polygons;
    const float k = (V - g.origin[AXIS]) / g.side[AXIS];
    if (!(k >= 0.0f)) return 0;
    return k >= static_cast<float>(g.squares[AXIS]) ? g.squares[AXIS] - 1 : static_cast<int>(k);
}

// The squares the box X0..X1, Y0..Y1 reaches: columns and rows, first and last.
std::array<int, 4> near_squares(float X0, float X1, float Y0, float Y1) {
    return {near_square(X0, 0), near_square(X1, 0), near_square(Y0, 1), near_square(Y1, 1)};
}

void list_near_polygons() {
    const HiddenLineStore& s = S();
    NearPolygons& g = near_polygons;
    const int n = s.polygon_count;
    constexpr float kHuge = std::numeric_limits<float>::max();
    std::array<float, 2> low{kHuge, kHuge}, high{-kHuge, -kHuge}, extent{};
    // The mean extent of the polygons along each axis, each counted at most a cell wide.
    for (int p = 1; p <= n; ++p) {
        const std::array<float, 6>& b = slot(p).box;
        for (std::size_t axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], b[2 * axis]);
            high[axis] = std::max(high[axis], b[2 * axis + 1]);
            extent[axis] += std::min(kHiddenCell, b[2 * axis + 1] - b[2 * axis]);
        }
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const float wide = high[axis] - low[axis], mean = extent[axis] / static_cast<float>(std::max(n, 1));
        g.squares[axis] = mean > 0.0f && wide > 0.0f
                              ? static_cast<int>(std::clamp(wide / mean, 1.0f, static_cast<float>(kMostNearSquares)))
                              : 1;
    }
    // No more squares than a few for each polygon (a few polygons far apart).
    while (g.squares[0] * g.squares[1] > 4 * n + 64) {
        for (int& k : g.squares) k = std::max(1, k / 2);
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        g.origin[axis] = low[axis];
        const float side = (high[axis] - low[axis]) / static_cast<float>(g.squares[axis]);
        g.side[axis] = side > 0.0f ? side : 1.0f;
    }
    const float widen = 2.0f * kNear;
    const auto each_square = [&](int p, auto&& use) {
        const std::array<float, 6>& b = slot(p).box;
        const std::array<int, 4> r = near_squares(b[0] - widen, b[1] + widen, b[2] - widen, b[3] + widen);
        for (int i = r[0]; i <= r[1]; ++i)
            for (int j = r[2]; j <= r[3]; ++j) use(static_cast<std::size_t>(i * g.squares[1] + j), r);
    };
    g.start.assign(static_cast<std::size_t>(g.squares[0] * g.squares[1]) + 1, 0);
    for (int p = 1; p <= n; ++p) each_square(p, [&](std::size_t k, const std::array<int, 4>&) { ++g.start[k + 1]; });
    for (std::size_t k = 1; k < g.start.size(); ++k) g.start[k] += g.start[k - 1];
    g.items.resize(static_cast<std::size_t>(g.start.back()));
    g.next.assign(g.start.begin(), g.start.end() - 1);
    for (int p = 1; p <= n; ++p) {
        each_square(p, [&](std::size_t k, const std::array<int, 4>& r) {
            g.items[static_cast<std::size_t>(g.next[k]++)] = {slot(p).box, slot(p).plane, p, r[0], r[2]};
        });
    }
}

// Whether HIDLNC leaves every line piece whole: each lies, against every
// polygon near it, nearer than the polygon's box, beside it on the screen,
// reaching its depth (or within the plane margin of it) with both ends in
// front of its plane or in it, or wholly behind its box and clear of its outline, as HIDLNC tests them, in
// the same arithmetic.
bool pieces_clear() {
    HiddenLineStore& s = S();
    list_near_polygons();
    lay_out_work_slots(kHiddenWorkSpacing);
    const NearPolygons& g = near_polygons;
    // A piece alike one tested (each side two faces share is captured by
    // both) meets the same polygons: it is tested once.
    begin_drawn_pieces(s.line_count);
    DrawnPieces& tested = drawn_pieces;
    for (int l = 1; l <= s.line_count; ++l) {
        const std::size_t place = drawn_place(l);
        if (tested.table[place] != 0) continue;
        tested.table[place] = l;
        const HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(l)];
        const std::array<float, 3>&a = piece.start, &b = piece.end;
        std::array<float, 6> lb{std::min(a[0], b[0]), std::max(a[0], b[0]), std::min(a[1], b[1]),
                                std::max(a[1], b[1]), std::min(a[2], b[2]), std::max(a[2], b[2])};
        // A line seen end on has its nearest depth as its box (check_point).
        const bool point = lb[0] == lb[1] && lb[2] == lb[3];
        if (point) lb[4] = lb[5];
        bool loaded = false;
        const std::array<int, 4> r = near_squares(lb[0], lb[1], lb[2], lb[3]);
        for (int i = r[0]; i <= r[1]; ++i) {
            for (int j = r[2]; j <= r[3]; ++j) {
                const std::size_t k = static_cast<std::size_t>(i * g.squares[1] + j);
                for (int m = g.start[k]; m < g.start[k + 1]; ++m) {
                    const NearPolygon& q = g.items[static_cast<std::size_t>(m)];
                    if (i != std::max(r[0], q.first_column) || j != std::max(r[2], q.first_row)) continue;
                    if (out_of_reach(lb, q.box)) continue;
                    if (lb[5] > q.box[4] - kOnPlane) {
                        if (height_above(q.plane, a[0], a[1], a[2]) >= -kOnPlane &&
                            height_above(q.plane, b[0], b[1], b[2]) >= -kOnPlane)
                            continue;
                        return false;
                    }
                    if (point) {
                        if (point_location(a[0], a[1], q.polygon) == -1) continue;
                        return false;
                    }
                    if (!loaded) {
                        load_working_line(l);
                        loaded = true;
                    }
                    int cuts = 0;
                    bool covered = false;
                    HIDLNX(q.polygon, work.cuts, cuts, covered);
                    if (covered || cuts != 0) return false;
                }
            }
        }
    }
    return true;
}

// Whether no plane can put a line piece behind it: the least and the
// largest slopes and offsets over the planes bound every plane's height.
bool lines_in_front_of_every_plane() {
    const HiddenLineStore& s = S();
    // Each plane as z = -(A x + B y + D), c > 0: the least and the largest
    // A, B and D over the polygons bound every polygon's height at a point.
    constexpr double kHuge = std::numeric_limits<double>::max();
    std::array<double, 3> low{kHuge, kHuge, kHuge}, high{-kHuge, -kHuge, -kHuge};
    for (int p = 1; p <= s.polygon_count; ++p) {
        const std::array<float, 4>& pl = slot(p).plane;
        const double c = pl[2];
        const std::array<double, 3> t{pl[0] / c, pl[1] / c, pl[3] / c};
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], t[k]);
            high[k] = std::max(high[k], t[k]);
        }
    }
    if (s.polygon_count == 0) return true;
    std::array<double, 3> reach{};
    for (std::size_t k = 0; k < 3; ++k) reach[k] = std::max(std::fabs(low[k]), std::fabs(high[k]));
    // The least height of point P above any plane, as HIDLNC finds a
    // height: P in front of or in every plane (a number that is not a
    // number fails).
    const auto in_front = [&](const std::array<float, 3>& p) {
        const double x = p[0], y = p[1], z = p[2];
        const double least = z + (x >= 0.0 ? low[0] * x : high[0] * x) + (y >= 0.0 ? low[1] * y : high[1] * y) + low[2];
        const double size = std::fabs(z) + reach[0] * std::fabs(x) + reach[1] * std::fabs(y) + reach[2];
        return least >= -static_cast<double>(kOnPlane) + kHeightRounding * size;
    };
    for (int l = 1; l <= s.line_count; ++l) {
        const HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(l)];
        if (!in_front(piece.start) || !in_front(piece.end)) return false;
    }
    return true;
}

}  // namespace

bool lines_in_front() {
    // The bound over every plane decides with each polygon and piece read
    // once; the rounding of the planes of small faces spreads their slopes
    // and offsets, so that on a fine mesh the bound fails for lines no
    // polygon near them hides, and the pieces are then tested one by one.
    return lines_in_front_of_every_plane() || pieces_clear();
}

void draw_line_pieces() {
    const HiddenLineStore& s = S();
    for (int column = 1; column <= kHiddenGrid; ++column) {
        for (int row = 1; row <= kHiddenGrid; ++row) {
            for (int l = s.cell_first[static_cast<std::size_t>(cell_number(column, row))]; l != 0;
                 l = s.lines[static_cast<std::size_t>(l)].next) {
                load_working_line(l);
                HIDDRL();
            }
        }
    }
}

void HIDLNS() {
    HiddenLineStore& s = S();
    const int n = s.polygon_count;
    const std::size_t cells = static_cast<std::size_t>(kHiddenGrid + 1);

    // Cell counts: polygons starting in columns up to c, polygons ending before column c.
    work.x_start.fill(0);
    work.x_end.fill(0);
    work.y_start.fill(0);
    work.y_end.fill(0);
    work.xmin_order.assign(static_cast<std::size_t>(n) + 1, 0);
    work.ymin_order.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int p = 1; p <= n; ++p) {
        const HiddenOrders& o = s.orders[static_cast<std::size_t>(p)];
        work.xmin_order[static_cast<std::size_t>(o.xmin_rank)] = p;
        work.ymin_order[static_cast<std::size_t>(o.ymin_rank)] = p;
        const std::array<float, 6>& b = slot(p).box;
        // Columns and rows left of or below the square count as the first.
        const int xs = std::max(1, column_of(b[0])), ys = std::max(1, column_of(b[2]));
        const int xe = std::max(1, static_cast<int>(std::floor((b[1] - 0.001f) / kHiddenCell)) + 1);
        const int ye = std::max(1, static_cast<int>(std::floor((b[3] - 0.001f) / kHiddenCell)) + 1);
        ++work.x_start[static_cast<std::size_t>(xs)];
        ++work.y_start[static_cast<std::size_t>(ys)];
        if (xe < kHiddenGrid) ++work.x_end[static_cast<std::size_t>(xe + 1)];
        if (ye < kHiddenGrid) ++work.y_end[static_cast<std::size_t>(ye + 1)];
    }
    for (std::size_t c = 2; c < cells; ++c) {
        work.x_start[c] += work.x_start[c - 1];
        work.y_start[c] += work.y_start[c - 1];
        work.x_end[c] += work.x_end[c - 1];
        work.y_end[c] += work.y_end[c - 1];
    }

    slot(working()).count = 2;
    for (int column = 1; column <= kHiddenGrid; ++column) {
        for (int row = 1; row <= kHiddenGrid; ++row) {
            const int first_line = s.cell_first[static_cast<std::size_t>(cell_number(column, row))];
            if (first_line == 0) continue;
            const int xs = work.x_start[static_cast<std::size_t>(column)], xe = work.x_end[static_cast<std::size_t>(column)];
            const int ys = work.y_start[static_cast<std::size_t>(row)], ye = work.y_end[static_cast<std::size_t>(row)];
            // The shortest of four rank ranges lists the polygons that reach into the cell.
            const std::array<int, 4> lengths{xs, n - xe, ys, n - ye};
            const std::size_t shortest =
                static_cast<std::size_t>(std::min_element(lengths.begin(), lengths.end()) - lengths.begin());
            work.cell.clear();
            for (int i = 1; i <= lengths[shortest]; ++i) {
                int p = 0;
                switch (shortest) {
                    case 0: p = work.xmin_order[static_cast<std::size_t>(i)]; break;
                    case 1: p = s.xmax_order[static_cast<std::size_t>(xe + i)]; break;
                    case 2: p = work.ymin_order[static_cast<std::size_t>(i)]; break;
                    default: p = s.ymax_order[static_cast<std::size_t>(ye + i)]; break;
                }
                const HiddenOrders& o = s.orders[static_cast<std::size_t>(p)];
                if (o.xmin_rank <= xs && o.xmax_rank > xe && o.ymin_rank <= ys && o.ymax_rank > ye && o.exclusion >= 0) {
                    work.cell.push_back(p);
                }
            }
            index_fine_squares(column, row);
            int pieces = 0;
            for (int l = first_line; l != 0; l = s.lines[static_cast<std::size_t>(l)].next) ++pieces;
            begin_drawn_pieces(pieces);
            DrawnPieces& d = drawn_pieces;
            for (int l = first_line; l != 0; l = s.lines[static_cast<std::size_t>(l)].next) {
                const std::size_t place = drawn_place(l);
                if (d.table[place] != 0) {
                    // Drawn again as the piece alike it was drawn.
                    const std::array<std::size_t, 2> lines = d.drawn[static_cast<std::size_t>(d.table[place])];
                    load_working_line(l);
                    const std::size_t at = static_cast<std::size_t>(slot(working()).first);
                    for (std::size_t k = lines[0]; k < lines[1]; k += 6) {
                        for (std::size_t j = 0; j < 2; ++j) {
                            s.x[at + j] = d.lines[k + 3 * j];
                            s.y[at + j] = d.lines[k + 3 * j + 1];
                            s.z[at + j] = d.lines[k + 3 * j + 2];
                        }
                        HIDDRL();
                    }
                    continue;
                }
                const HiddenLinePiece& piece = s.lines[static_cast<std::size_t>(l)];
                const float x0 = piece.start[0], x1 = piece.end[0];
                const float y0 = std::min(piece.start[1], piece.end[1]), y1 = std::max(piece.start[1], piece.end[1]);
                const float z0 = std::min(piece.start[2], piece.end[2]);
                list_line_candidates(column, row, x0, x1, y0, y1, z0);
                load_working_line(l);
                if (work.line.empty()) {
                    // Nothing to clip it against: drawn whole, as a piece alike it will be.
                    HIDDRL();
                    continue;
                }
                // Clipped, and what it leaves kept for the pieces alike it.
                d.table[place] = l;
                const std::size_t from = d.lines.size();
                s.drawn_lines = &d.lines;
                slot(working()).count = 2;
                line_box(working());
                HIDLNC(work.line, static_cast<int>(work.line.size()));
                s.drawn_lines = nullptr;
                d.drawn[static_cast<std::size_t>(l)] = {from, d.lines.size()};
            }
        }
    }
}

}  // namespace vantel
