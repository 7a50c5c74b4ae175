// The mesh-equation store, its assembly from the cells of a topology object
// and its solution by conjugate gradients.
#include "mesh/production/mesh_equations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/settings.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/virtual_array_words.h"
#include "modeldb/record_files.h"
#include "platform/machine.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kArrayType = 230;
// The positions of unknowns above this many live in a database array.
constexpr int kMemoryUnknowns = 17000;

constexpr int kStatusNotConverged = -15;
constexpr int kStatusNotPositive = -25;

// A database array of the store: its reference, and its slot while fixed.
struct DbArray {
    int ptr = -1;
    int slot = 0;
};

// Makes a database array of N values (reals when REAL) and fixes it.
int make(DbArray& a, int n, bool real) {
    int status = 0;
    if (real) NWRARR(kArrayType, a.ptr, n, 0.0f, status);
    else NWNARR(kArrayType, a.ptr, n, 0, status);
    if (status != 0) return status;
    FIXARR(kArrayType, a.ptr, a.slot, status);
    if (status != 0) a.slot = 0;
    return status;
}

// Memory of trivially copyable values that is not cleared when taken: the
// coefficients and columns of a surface are written slot by slot as the
// cells are assembled, and only the slots a row has used are read. A large
// block is mapped from the system (see LargeBlockAllocator), where the
// slots never written are never touched, a smaller one comes from the heap.
template <typename T>
class Slots {
public:
    Slots() = default;
    Slots(Slots&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    Slots& operator=(Slots&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    ~Slots() { release(); }

    // N slots of unspecified contents, in the memory already held when it
    // is large enough; false when the memory cannot be had.
    bool take(std::size_t n) {
        if (n > capacity_) {
            release();
            data_ = static_cast<T*>(mapped(n) ? map_zeroed(n * sizeof(T)) : std::malloc(n * sizeof(T)));
            if (data_ == nullptr) return false;
            capacity_ = n;
        }
        size_ = n;
        return true;
    }
    // Keeps the first N slots; a heap block gives the memory past them back
    // (a mapped block's slots past them were never touched, or were only to
    // be packed).
    void shrink(std::size_t n) {
        if (n >= capacity_) return;
        if (n == 0) {
            release();
            return;
        }
        if (!mapped(capacity_)) {
            if (T* smaller = static_cast<T*>(std::realloc(data_, n * sizeof(T))); smaller != nullptr) {
                data_ = smaller;
                capacity_ = n;
            }
        }
        size_ = n;
    }
    void release() {
        if (mapped(capacity_)) unmap_zeroed(data_, capacity_ * sizeof(T));
        else std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t k) { return data_[k]; }
    const T& operator[](std::size_t k) const { return data_[k]; }

private:
    static bool mapped(std::size_t n) { return n * sizeof(T) >= kLargeBlockBytes; }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Coefficient slots whose memory stays in the store from one surface to the
// next; a larger block goes back at DELEQU, so that node production has its
// memory.
constexpr std::size_t kKeptSlots = std::size_t{1} << 20;

// Deletes the array, fixed or not.
int drop(DbArray& a) {
    int status = 0;
    if (a.slot != 0) DELVAR(a.slot, status);
    else if (a.ptr != NONE()) DELARR(kArrayType, a.ptr);
    a = DbArray{};
    return status;
}

// The first index written of held positions none of which was written:
// above every index, so that the first one written is the least.
constexpr int kNoneChanged = std::numeric_limits<int>::max();

struct EquationStore {
    int n = 0;
    int m = 0;
    int w = 0;
    int entries = 0;
    bool packed = false;
    int iterations = 0;
    // Coefficients and columns (n w slots while assembling, packed in place
    // after, the solver reading them there), count(u) then start(u) for u =
    // 1 to n + 1, right-hand sides (m per unknown) and known-neighbour counts
    // live in memory: the solver reads them many times over, and through
    // database arrays that reading costs more than the solution itself. The
    // positions of unknowns 1 to 17000 are in memory too; those above in a
    // database array, which node production reads after the solution.
    Slots<float> value;
    Slots<int> column;
    // The generator's columns as offsets from their rows, where every one
    // fits (narrow): a quarter of the packed rows' memory less.
    Slots<std::int16_t> offset;
    bool narrow = false;
    LargeVector<int> count;
    // Where the generator's rows end (one past the last slot, from 1; empty
    // when each row ends where the next starts): a row whose offsets and
    // coefficients equal those of a row made before is not stored again, its
    // start is that row's (see SharedRows).
    LargeVector<int> end;
    LargeVector<float> rhs;
    std::vector<float> position = std::vector<float>(3 * kMemoryUnknowns, 0.0f);
    LargeVector<int> neighbours;
    DbArray db_position;
    // The database positions while held in memory (hold_equation_positions):
    // their words (reals by their bits, the first held_size of `held`), and
    // the range of indices written since, which the release writes back.
    // The words' memory stays from one holding to the next until the
    // positions are deleted: a surface holds them three times (the starting
    // guesses, the solution, node production), and each new block of that
    // size would be new memory to clear.
    bool holding = false;
    std::vector<int> held;
    std::size_t held_size = 0;
    int changed_first = kNoneChanged;
    int changed_last = 0;
};

// The one store, at namespace scope: every access of a million-vertex
// surface's positions goes through it, and a function's own static would be
// checked for its first use at each.
EquationStore the_store;

EquationStore& store() { return the_store; }

// The index into a vector of the 1-based position K.
std::size_t at_one_based(int k) { return static_cast<std::size_t>(k - 1); }

// --- Element access -----------------------------------------------------------------------------

float coefficient(const EquationStore& s, int k) { return s.value[at_one_based(k)]; }
int column_of(const EquationStore& s, int k) { return s.column[at_one_based(k)]; }
void put_entry(EquationStore& s, int k, float v, int col) {
    s.value[at_one_based(k)] = v;
    s.column[at_one_based(k)] = col;
}
// Adds VALUE to the coefficient (ROW, COLUMN) of the rows being assembled
// (ACOEQU's work, ROUTINE named when a subscript is out of range).
inline void add_coefficient(EquationStore& s, int row, int column, float value, const char* routine) {
    if (value == 0.0f) return;
    if (row < 1 || row > s.n || column < 1 || column > s.n) EQUERR(1, routine);
    const std::size_t first = at_one_based(row) * static_cast<std::size_t>(s.w);
    int* const columns = s.column.data() + first;
    int& used = s.count[at_one_based(row)];
    for (int k = used - 1; k >= 0; --k) {
        if (columns[k] == column) {
            s.value[first + static_cast<std::size_t>(k)] += value;
            return;
        }
    }
    if (used == s.w) EQUERR(5, "ACOEQU");
    columns[used] = column;
    s.value[first + static_cast<std::size_t>(used)] = value;
    ++used;
    ++s.entries;
}
int count_of(const EquationStore& s, int u) { return s.count[at_one_based(u)]; }
void put_count(EquationStore& s, int u, int v) { s.count[at_one_based(u)] = v; }
// Component C (1-based) of unknown U's position.
float position_of(const EquationStore& s, int u, int c) {
    if (u <= kMemoryUnknowns) return s.position[static_cast<std::size_t>((u - 1) * 3 + c - 1)];
    const int index = (u - kMemoryUnknowns - 1) * s.m + c;
    if (s.holding && index <= static_cast<int>(s.held_size))
        return std::bit_cast<float>(s.held[static_cast<std::size_t>(index - 1)]);
    float v = 0.0f;
    GERARR(s.db_position.slot, index, v);
    return v;
}
void put_position(EquationStore& s, int u, int c, float v, const char* routine = "EQUSOL") {
    if (u <= kMemoryUnknowns) {
        s.position[static_cast<std::size_t>((u - 1) * 3 + c - 1)] = v;
        return;
    }
    const int index = (u - kMemoryUnknowns - 1) * s.m + c;
    if (s.holding && index <= static_cast<int>(s.held_size)) {
        s.held[static_cast<std::size_t>(index - 1)] = std::bit_cast<int>(v);
        s.changed_first = std::min(s.changed_first, index);
        s.changed_last = std::max(s.changed_last, index);
        return;
    }
    int status = 0;
    PURARR(s.db_position.slot, index, v, status);
    if (status != 0) EQUERR(2, routine);
}

// Clears the memory positions of unknowns 1 to N (those a store of N
// unknowns can read).
void clear_memory_positions(EquationStore& s, int N) {
    const auto used = static_cast<std::size_t>(std::min(N, kMemoryUnknowns)) * 3;
    std::fill(s.position.begin(), s.position.begin() + static_cast<std::ptrdiff_t>(used), 0.0f);
}

// Writes the held positions written since the holding back and lets them go.
int release_positions(EquationStore& s) {
    if (!s.holding) return 0;
    int status = 0;
    if (s.changed_first <= s.changed_last)
        put_array_words(s.db_position.slot, s.changed_first,
                        std::span<const int>(s.held).subspan(static_cast<std::size_t>(s.changed_first - 1)),
                        s.changed_last - s.changed_first + 1, 0, status);
    s.holding = false;
    s.held_size = 0;
    s.changed_first = kNoneChanged;
    s.changed_last = 0;
    return status;
}

// --- Stencils -----------------------------------------------------------------------------------------

// The cell corners' positions on a unit square or cube, in cell order.
constexpr std::array<std::array<int, 3>, 8> kCorner{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                                                     {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}};

using Stencil = std::array<std::array<float, 8>, 8>;

Stencil quadrilateral_stencil(float c) {
    Stencil s{};
    for (int k = 0; k < 4; ++k) {
        const auto row = static_cast<std::size_t>(k);
        s[row][row] = 2.0f - c;
        s[row][static_cast<std::size_t>((k + 1) % 4)] = -1.0f;
        s[row][static_cast<std::size_t>((k + 3) % 4)] = -1.0f;
        s[row][static_cast<std::size_t>((k + 2) % 4)] = c;
    }
    return s;
}

Stencil hexahedral_stencil(float p, float q) {
    Stencil s{};
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t j = 0; j < 8; ++j) {
            int apart = 0;
            for (std::size_t d = 0; d < 3; ++d) apart += kCorner[k][d] != kCorner[j][d] ? 1 : 0;
            switch (apart) {
            case 0: s[k][j] = 3.0f * p + q; break;
            case 1: s[k][j] = -2.0f * p; break;
            case 2: s[k][j] = p - q; break;
            default: s[k][j] = 2.0f * q; break;
            }
        }
    }
    return s;
}

[[noreturn]] void generator_error() {
    MSGPUT("ERROR IN MSH");
    MSGPUT("EQUATION GENERATOR");
    SYSERR("EQUGEN");
}

[[noreturn]] void solver_error() {
    MSGPUT("ERROR IN MSH");
    MSGPUT("EQUATION SOLVER");
    SYSERR("EQUSOL");
}

// --- The solver on the packed rows --------------------------------------------------------------------

// The packed rows as the solver reads them: row u's entries (u from 0) are
// START[u] - 1 to END[u] - 2, their columns from 1 in COLUMN, or, where
// OFFSET is given, each the row's own plus its offset.
struct Rows {
    std::size_t n = 0;
    const int* start = nullptr;
    const int* end = nullptr;
    const int* column = nullptr;
    const std::int16_t* offset = nullptr;
    const float* value = nullptr;
};

// Y = A X for one component (vectors of n), entry k of row u in column
// COLUMN(u, k) (from 0).
template <typename Column>
void multiply_rows(const Rows& a, const LargeVector<double>& x, LargeVector<double>& y, Column column) {
    for (std::size_t u = 0; u < a.n; ++u) {
        double sum = 0.0;
        const auto first = static_cast<std::size_t>(a.start[u] - 1);
        const auto last = static_cast<std::size_t>(a.end[u] - 1);
        for (std::size_t k = first; k < last; ++k) {
            const double v = a.value[k];
            sum += v * x[column(u, k)];
        }
        y[u] = sum;
    }
}

void multiply(const Rows& a, const LargeVector<double>& x, LargeVector<double>& y) {
    if (a.offset != nullptr) {
        multiply_rows(a, x, y, [&a](std::size_t u, std::size_t k) {
            return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(u) + a.offset[k]);
        });
    } else {
        multiply_rows(a, x, y, [&a](std::size_t, std::size_t k) { return static_cast<std::size_t>(a.column[k] - 1); });
    }
}

double dot(const LargeVector<double>& a, const LargeVector<double>& b) {
    double sum = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) sum += a[k] * b[k];
    return sum;
}

// The working vectors of the solver, one component's each, kept from one
// component to the next.
struct Work {
    LargeVector<double> g, d, s;
    explicit Work(std::size_t n) : g(n), d(n), s(n) {}
};

// Conjugate gradients on one component, X its starting guess and solution,
// B[u * STRIDE] its right-hand sides: the components of a system share the
// matrix but not a step, so each is solved on its own, in the sums a joint
// solution would form for it. 0, -15 (not converged within the limit) or
// -25 (a direction of no positive curvature); ITERATIONS the steps taken.
int conjugate_gradients(const Rows& a, LargeVector<double>& x, const float* b, std::size_t stride, double tol,
                        int limit, int& iterations, Work& w) {
    const std::size_t size = x.size();
    LargeVector<double>& g = w.g;
    LargeVector<double>& d = w.d;
    LargeVector<double>& s = w.s;
    const double floor = 2.0 * static_cast<double>(GETR(226));
    double bnorm = 0.0;
    for (std::size_t k = 0; k < size; ++k)
        bnorm += static_cast<double>(b[k * stride]) * static_cast<double>(b[k * stride]);
    bnorm = std::sqrt(bnorm);
    if (bnorm < floor) bnorm = 1.0;
    const auto residual = [&]() {
        multiply(a, x, g);
        for (std::size_t k = 0; k < size; ++k) g[k] -= static_cast<double>(b[k * stride]);
    };
    // Below TOL the relative residual ends the solution.
    const auto converged = [&]() { return std::sqrt(dot(g, g)) / bnorm < tol; };
    iterations = 0;
    residual();
    if (converged()) return 0;
    for (std::size_t k = 0; k < size; ++k) d[k] = -g[k];
    while (iterations < limit) {
        ++iterations;
        multiply(a, d, s);
        const double e = dot(d, s);
        if (e <= 0.0) return kStatusNotPositive;
        const double alpha = -dot(g, d) / e;
        for (std::size_t k = 0; k < size; ++k) x[k] += alpha * d[k];
        residual();
        if (converged()) return 0;
        const double beta = dot(g, s) / e;
        for (std::size_t k = 0; k < size; ++k) d[k] = -g[k] + beta * d[k];
    }
    return kStatusNotConverged;
}

// A solid object is its bottom face extruded through its layers: every
// unknown lies on the column above a bottom face node, between that node and
// the top face node at the column's other end, both held among the boundary
// coordinates. The starting guess of an unknown is its place on the straight
// line between the two, by its (half) layer; for a body that is close to a
// prism this is close to the solution already, so that conjugate gradients
// need few steps however fine the mesh (starting from the mean of known
// neighbours they need more steps the more layers and rows there are). A
// column whose end nodes do not both exist keeps the guess of IAPEQU.
void column_start_guesses(int IBUF, const std::vector<int>& nodes) {
    const int per_layer = tpo_word(IBUF, kTpoLayerNodes);
    const int layers = tpo_word(IBUF, kTpoLayers);
    const int halves = tpo_word(IBUF, kTpoElementType) == 1 ? 1 : 2;
    const int top_layer = halves * layers;
    if (per_layer < 1 || layers < 1) return;
    EquationStore& s = store();
    const TopologyView view(IBUF);
    std::array<float, 3> bottom{}, top{};
    for (int u = 1; u <= s.n; ++u) {
        const int number = nodes[static_cast<std::size_t>(u)];
        if (number < 1) continue;
        const int r = (number - 1) / per_layer;
        const int base = (number - 1) % per_layer + 1;
        if (r <= 0 || r >= top_layer) continue;
        const int lower = view.node(base), upper = view.node(base + top_layer * per_layer);
        if (lower == NONE() || upper == NONE()) continue;
        view.boundary(base, bottom);
        view.boundary(base + top_layer * per_layer, top);
        const float t = static_cast<float>(r) / static_cast<float>(top_layer);
        for (int c = 1; c <= s.m; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            put_position(s, u, c, bottom[k] + t * (top[k] - bottom[k]), "EQUGEN");
        }
    }
}

// The rows of a generator's store that equal a row made before: in a mapped
// mesh most rows see the same neighbourhood (the same cells around the
// vertex, so the same offsets and coefficients in the same order), and one
// copy of each such row serves them all. The solver reads a shared row
// exactly as its own: the same values, columns and order of the sums. A row
// is looked up by a hash of its entries and compared entry by entry; past
// kMostShapes different rows no more are remembered (the later ones are
// kept each in its own slots, as they would be without sharing).
class SharedRows {
public:
    // The first slot (from 0) of a row made before with the entries of
    // FIRST to LAST - 1, or -1: then that row is remembered when there is
    // room.
    int earlier(const EquationStore& s, int first, int last) {
        const auto length = static_cast<std::size_t>(last - first);
        const float* const values = s.value.data() + first;
        const std::int16_t* const offsets = s.offset.data() + first;
        // Along a row of the grid one row equals the one before: it is
        // compared with that first, without a look-up.
        if (same(s, first, last, previous_)) return previous_.first;
        std::uint64_t hash = length;
        for (std::size_t k = 0; k < length; ++k)
            hash = (hash ^ (std::uint64_t{std::bit_cast<std::uint32_t>(values[k])} << 16 |
                            static_cast<std::uint16_t>(offsets[k]))) * 0x100000001b3ULL;
        hash ^= hash >> 29;
        const auto found = known_.find(hash);
        if (found != known_.end() && same(s, first, last, found->second)) {
            previous_ = found->second;
            return previous_.first;
        }
        previous_ = Shape{first, last - first};
        if (found == known_.end() && known_.size() < kMostShapes) known_.emplace(hash, previous_);
        return -1;
    }

private:
    static constexpr std::size_t kMostShapes = std::size_t{1} << 16;
    struct Shape {
        int first = 0;
        int length = -1;
    };
    // Whether the entries FIRST to LAST - 1 are those of SHAPE: equal bits,
    // not equal values, for the same sums follow from them.
    static bool same(const EquationStore& s, int first, int last, const Shape& shape) {
        const auto length = static_cast<std::size_t>(last - first);
        return shape.length == last - first &&
               std::memcmp(s.offset.data() + first, s.offset.data() + shape.first, length * sizeof(std::int16_t)) == 0 &&
               std::memcmp(s.value.data() + first, s.value.data() + shape.first, length * sizeof(float)) == 0;
    }
    std::unordered_map<std::uint64_t, Shape> known_;
    Shape previous_;  // the row before's entries
};

// Assembles the equations of the open object IBUF into the store S set up
// for its vertices, each row packed after the one before: the cells are
// taken from the walk once, and each row is then made from the cells around
// its vertex in the order of the walk, every coefficient, right-hand side and
// starting-guess sum of a row added in the order the walk gives them. A
// column's slot in the row being made is found in one step (WHERE, by the
// packed slot the column last had). A solid's interior corners give
// COLUMN_NODES their node numbers. True when some row has no entry.
bool assemble_rows(EquationStore& s, int IBUF, const Stencil& stencil, int corners,
                   std::vector<int>& column_nodes) {
    const int n = s.n;
    const auto per_cell = static_cast<std::size_t>(corners);
    // The corners of every cell the walk gives: the vertex, or for a
    // boundary corner -1 - its node.
    LargeVector<int> cells;
    // Whether each cell has a corner on the boundary (kBordered), and whether
    // it follows the cell before (kFollows): each of its vertices is one
    // above that cell's in the same corner, and its boundary corners are
    // where that cell's are.
    constexpr unsigned char kBordered = 1, kFollows = 2;
    LargeVector<unsigned char> flags;
    if (const int elements = tpo_word(IBUF, kTpoElements); elements > 0) {
        cells.reserve(static_cast<std::size_t>(elements) * per_cell);
        flags.reserve(static_cast<std::size_t>(elements));
    }
    // first[r + 1] counts the corners at vertex r, then first[r - 1] to
    // first[r] are the places of vertex r's corners in BY_ROW.
    LargeVector<int> first(static_cast<std::size_t>(n) + 2, 0);
    std::array<int, 8> vert{};
    std::array<int, 27> node{};
    int end = 0, kind = 0;
    // The largest distance between two vertices of a cell: that of a row's
    // column from the row at most.
    int spread = 0;
    for (GFETPO(IBUF, 1, vert, node, end, kind);; GNETPO(IBUF, 1, vert, node, end, kind)) {
        if (kind == 0) {
            unsigned char flag = cells.empty() ? 0 : kFollows;
            int low = n, high = 1;
            for (std::size_t j = 0; j < per_cell; ++j) {
                const int v = vert[j];
                if (v < 0 || v > n) EQUERR(1, "ACOEQU");
                if (v != 0) low = std::min(low, v), high = std::max(high, v);
                if (flag & kFollows) {
                    const int before = cells[cells.size() - per_cell];
                    const bool same_place = v == 0 ? before <= 0 : before > 0 && v == before + 1;
                    if (!same_place) flag &= static_cast<unsigned char>(~kFollows);
                }
                cells.push_back(v != 0 ? v : -1 - node[j]);
                if (v == 0) {
                    flag |= kBordered;
                    continue;
                }
                ++first[static_cast<std::size_t>(v) + 1];
                if (!column_nodes.empty()) column_nodes[static_cast<std::size_t>(v)] = node[j];
            }
            flags.push_back(flag);
            spread = std::max(spread, high - low);
        }
        if (end != 0) break;
    }
    s.narrow = spread <= std::numeric_limits<std::int16_t>::max();
    if (s.narrow) {
        s.column.release();
        if (!s.offset.take(static_cast<std::size_t>(n) * static_cast<std::size_t>(s.w))) EQUERR(2, "INIEQU");
    }
    for (std::size_t r = 1; r < first.size(); ++r) first[r] += first[r - 1];
    LargeVector<int> by_row(static_cast<std::size_t>(first.back()));
    for (std::size_t at = 0; at < cells.size(); ++at) {
        if (cells[at] > 0) by_row[static_cast<std::size_t>(first[static_cast<std::size_t>(cells[at])]++)] = static_cast<int>(at);
    }

    // The corners of a cell whose coefficient in row k is not 0, in order:
    // only those add to a row's coefficients (ACOEQU ignores a 0).
    std::array<std::array<std::size_t, 8>, 8> nonzero{};
    std::array<std::size_t, 8> nonzeros{};
    for (std::size_t k = 0; k < per_cell; ++k) {
        for (std::size_t j = 0; j < per_cell; ++j)
            if (stencil[k][j] != 0.0f) nonzero[k][nonzeros[k]++] = j;
    }
    LargeVector<int> where(static_cast<std::size_t>(n) + 1, -1);
    std::array<float, 3> known{};
    bool empty_row = false;
    int done = 0;
    s.entries = 0;
    s.end.assign(static_cast<std::size_t>(n), 0);
    SharedRows shared;
    const TopologyView view(IBUF);
    // A row whose cells each follow, corner for corner, the cells of the row
    // before (a step along the grid) has that row's entries: it shares them
    // without making them. The row before had PREVIOUS_LENGTH entries.
    int previous_length = 0;
    for (int row = 1; row <= n; ++row) {
        const int row_first = done;
        const std::size_t rhs_first = at_one_based(row) * static_cast<std::size_t>(s.m);
        s.count[at_one_based(row)] = done + 1;
        const auto from = static_cast<std::size_t>(first[static_cast<std::size_t>(row) - 1]);
        const auto to = static_cast<std::size_t>(first[static_cast<std::size_t>(row)]);
        bool repeated = false;
        if (s.narrow && previous_length > 0) {
            const auto before = static_cast<std::size_t>(first[static_cast<std::size_t>(row) - 2]);
            repeated = to - from == from - before;
            for (std::size_t i = 0; repeated && i < to - from; ++i) {
                const auto at = static_cast<std::size_t>(by_row[from + i]);
                repeated = at == static_cast<std::size_t>(by_row[before + i]) + per_cell &&
                           (flags[at / per_cell] & kFollows) != 0;
            }
        }
        for (std::size_t place = from; place < to; ++place) {
            const auto at = static_cast<std::size_t>(by_row[place]);
            const std::size_t k = at & (per_cell - 1);  // 4 or 8 corners a cell
            const int* const cell = cells.data() + (at - k);
            // The coefficients, then the known neighbours (each kind of sum
            // in the order of the cell's corners).
            for (std::size_t t = 0; !repeated && t < nonzeros[k]; ++t) {
                const std::size_t j = nonzero[k][t];
                const int v = cell[j];
                if (v <= 0) continue;
                const float value = stencil[k][j];
                int& slot = where[static_cast<std::size_t>(v)];
                if (slot >= row_first) {
                    s.value[static_cast<std::size_t>(slot)] += value;
                    continue;
                }
                if (done - row_first == s.w) EQUERR(5, "ACOEQU");
                slot = done;
                s.value[static_cast<std::size_t>(done)] = value;
                if (s.narrow) s.offset[static_cast<std::size_t>(done)] = static_cast<std::int16_t>(v - row);
                else s.column[static_cast<std::size_t>(done)] = v;
                ++done;
            }
            if ((flags[(at - k) / per_cell] & kBordered) == 0) continue;
            for (std::size_t j = 0; j < per_cell; ++j) {
                const int v = cell[j];
                if (v > 0) continue;
                // A known neighbour: ARSEQU for each component, then ASOEQU.
                view.boundary(-1 - v, known);
                for (std::size_t c = 0; c < static_cast<std::size_t>(s.m); ++c) {
                    if (const float add = -stencil[k][j] * known[c]; add != 0.0f) s.rhs[rhs_first + c] += add;
                }
                for (int c = 1; c <= s.m; ++c)
                    put_position(s, row, c, position_of(s, row, c) + known[static_cast<std::size_t>(c - 1)], "ASOEQU");
                ++s.neighbours[at_one_based(row)];
            }
        }
        if (repeated) {
            // The row before's entries, which SHARED still holds as the last row's.
            s.count[at_one_based(row)] = s.count[at_one_based(row) - 1];
            s.end[at_one_based(row)] = s.end[at_one_based(row) - 1];
            s.entries += previous_length;
            continue;
        }
        previous_length = done - row_first;
        s.entries += done - row_first;
        if (done == row_first) {
            empty_row = true;
        } else if (s.narrow) {
            if (const int same = shared.earlier(s, row_first, done); same >= 0) {
                // The row's slots go to the next row; its columns no longer lie there.
                for (int k = row_first; k < done; ++k)
                    where[static_cast<std::size_t>(row + s.offset[static_cast<std::size_t>(k)])] = -1;
                s.count[at_one_based(row)] = same + 1;
                s.end[at_one_based(row)] = same + (done - row_first) + 1;
                done = row_first;
                continue;
            }
        }
        s.end[at_one_based(row)] = done + 1;
    }
    s.count[static_cast<std::size_t>(n)] = done + 1;
    s.value.shrink(static_cast<std::size_t>(done));
    if (s.narrow) s.offset.shrink(static_cast<std::size_t>(done));
    else s.column.shrink(static_cast<std::size_t>(done));
    s.packed = true;
    return empty_row;
}

}  // namespace

// --- Checks and messages -----------------------------------------------------------------------------

void EQUERR(int CODE, const char* ROUTINE) {
    static constexpr std::array<std::array<const char*, 2>, 6> kLines{{
        {"ERROR IN ERROR HANDLING", "IN MSH EQUATION DATABASE"},
        {"ILLEGAL SUBSCRIPTS IN", "ACCESS TO MSH EQUATIONS"},
        {"FAILURE WHEN ALLOCATING", " MSH EQUATION DATA"},
        {"ERROR IN INIT. OF", " MSH EQUATION DATA"},
        {"ERROR IN PACKING OF", " MSH EQUATIONS"},
        {"TOO MANY ENTRIES PR.ROW", " IN MSH EQUATIONS"},
    }};
    const std::size_t k = CODE >= 1 && CODE <= 5 ? static_cast<std::size_t>(CODE) : 0;
    MSGPUT(kLines[k][0]);
    MSGPUT(kLines[k][1]);
    SYSERR(ROUTINE);
}

void CHKEQU(int ROW, int COLUMN, const char* ROUTINE) {
    const int n = store().n;
    if (ROW < 1 || ROW > n || COLUMN < 1 || COLUMN > n) EQUERR(1, ROUTINE);
}

void GMLTPO(int IBUF, float& ELMIN) {
    ELMIN = tpo_real(IBUF, kTpoMinLength);
    if (tpo_word(IBUF, kTpoElementType) != 1) ELMIN *= 2.0f;
}

// --- The store's parts --------------------------------------------------------------------------------

void INIEQU(int N, int W, int M, int& ISTAT) {
    ISTAT = 0;
    if (N < 1 || W < 1 || M < 1 || M > 3) EQUERR(3, "INIEQU");
    EquationStore& s = store();
    s.n = N;
    s.w = W < N ? W : N;
    s.m = M;
    s.entries = 0;
    s.packed = false;
    s.iterations = 0;
    // A row's slots are read only as far as its count: only the counts are cleared.
    const auto slots = static_cast<std::size_t>(N) * static_cast<std::size_t>(s.w);
    if (!s.value.take(slots) || !s.column.take(slots)) EQUERR(2, "INIEQU");
    s.narrow = false;
    s.count.assign(static_cast<std::size_t>(N) + 1, 0);
    s.end = LargeVector<int>();
    s.rhs.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(M), 0.0f);
    s.neighbours.assign(static_cast<std::size_t>(N), 0);
    clear_memory_positions(s, N);
    if (release_positions(s) != 0) EQUERR(2, "INIEQU");
    if (N > kMemoryUnknowns && make(s.db_position, (N - kMemoryUnknowns) * M + 1, true) != 0) EQUERR(2, "INIEQU");
}

void ACOEQU(int ROW, int COLUMN, float VALUE) { add_coefficient(store(), ROW, COLUMN, VALUE, "ACOEQU"); }

void ARSEQU(int ICOMP, int ROW, float VALUE) {
    if (VALUE == 0.0f) return;
    EquationStore& s = store();
    if (ICOMP < 1 || ICOMP > s.m) EQUERR(1, "ARSEQU");
    CHKEQU(ROW, ROW, "ARSEQU");
    s.rhs[at_one_based(ROW) * static_cast<std::size_t>(s.m) + static_cast<std::size_t>(ICOMP - 1)] += VALUE;
}

void ASOEQU(int ROW, std::span<const float> VALUES) {
    CHKEQU(ROW, ROW, "ASOEQU");
    EquationStore& s = store();
    for (int c = 1; c <= s.m; ++c)
        put_position(s, ROW, c, position_of(s, ROW, c) + VALUES[static_cast<std::size_t>(c - 1)], "ASOEQU");
    ++s.neighbours[at_one_based(ROW)];
}

void IAPEQU(std::span<const float> DEFAULT, int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    for (int u = 1; u <= s.n; ++u) {
        const int met = s.neighbours[at_one_based(u)];
        for (int c = 1; c <= s.m; ++c) {
            const float v = met > 0 ? position_of(s, u, c) / static_cast<float>(met)
                                    : DEFAULT[static_cast<std::size_t>(c - 1)];
            put_position(s, u, c, v, "IAPEQU");
        }
    }
    s.neighbours = LargeVector<int>();
}

void PCKEQU(int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    int done = 0;
    for (int u = 1; u <= s.n; ++u) {
        const int used = count_of(s, u);
        if (used == 0) EQUERR(4, "PCKEQU");
        put_count(s, u, done + 1);
        const int from = (u - 1) * s.w + 1;
        for (int k = 0; k < used; ++k) {
            ++done;
            // A packed slot never lies after its assembly slot, so the copy
            // in order reads every entry before it is overwritten.
            put_entry(s, done, coefficient(s, from + k), column_of(s, from + k));
        }
    }
    put_count(s, s.n + 1, done + 1);
    s.value.shrink(static_cast<std::size_t>(done));
    s.column.shrink(static_cast<std::size_t>(done));
    s.packed = true;
}

// --- Building and solving ---------------------------------------------------------------------------------

void EQUGEN(int IBUF, int M, int KIND, float P, float Q) {
    if (M != 2 && M != 3) generator_error();
    const int n = tpo_word(IBUF, kTpoVertices);
    const int f = tpo_word(IBUF, kTpoRowFactor);
    const int dimension = tpo_word(IBUF, kTpoDimension);
    if (!((KIND == 1 && dimension == 2) || (KIND == 7 && dimension == 3))) generator_error();
    const bool solid = KIND == 7;
    const Stencil stencil = solid ? hexahedral_stencil(P, Q) : quadrilateral_stencil(P);
    const int corners = solid ? 8 : 4;
    int status = 0;
    INIEQU(n, solid ? 3 * f + 3 : 2 * f + 1, M, status);
    if (status != 0) generator_error();
    EquationStore& s = store();
    // The starting guesses are summed into the positions neighbour by neighbour.
    hold_equation_positions(status);
    if (status != 0) EQUERR(2, "EQUGEN");

    // A solid's unknowns by their node numbers, for the starting guesses along the columns.
    std::vector<int> column_nodes(solid ? static_cast<std::size_t>(n) + 1 : 0, 0);
    const bool empty_row = assemble_rows(s, IBUF, stencil, corners, column_nodes);
    std::array<float, 3> centre{};
    GCNTPO(IBUF, centre);
    IAPEQU(centre, status);
    if (status != 0) generator_error();
    if (solid) column_start_guesses(IBUF, column_nodes);
    // The rows are packed already; a row without entries fails as packing.
    if (empty_row) EQUERR(4, "PCKEQU");
    release_equation_positions(status);
    if (status != 0) EQUERR(2, "EQUGEN");
}

void EQUSOL(int METHOD, float TOL) {
    if (TOL <= 0.0f) solver_error();
    EquationStore& s = store();
    if (METHOD == 2) {
        MSGPUT("ATTEMPT TO ACCESS SOR-ITERATION DURING MESH");
        SYSERR("EQUSOL");
    }
    if (METHOD == 1) {
        // The solver reads the packed rows and right-hand sides where they
        // are; the store's positions (memory and database) receive the solution.
        if (!s.packed || s.count.size() != static_cast<std::size_t>(s.n) + 1 ||
            s.rhs.size() != static_cast<std::size_t>(s.n) * static_cast<std::size_t>(s.m))
            solver_error();
        const bool ends = s.end.size() == static_cast<std::size_t>(s.n);
        const Rows a{static_cast<std::size_t>(s.n), s.count.data(), ends ? s.end.data() : s.count.data() + 1,
                     s.narrow ? nullptr : s.column.data(), s.narrow ? s.offset.data() : nullptr, s.value.data()};
        int held = 0;
        hold_equation_positions(held);
        if (held != 0) EQUERR(2, "EQUSOL");
        const auto n = static_cast<std::size_t>(s.n);
        LargeVector<double> x(n);
        Work work(n);
        s.iterations = 0;
        for (int c = 1; c <= s.m; ++c) {
            for (int u = 1; u <= s.n; ++u) x[at_one_based(u)] = position_of(s, u, c);
            int steps = 0;
            const int status = conjugate_gradients(a, x, s.rhs.data() + (c - 1), static_cast<std::size_t>(s.m), TOL,
                                                   s.n, steps, work);
            s.iterations = std::max(s.iterations, steps);
            if (status == kStatusNotPositive) {
                MSGPUT("NUMERICAL ERROR DURING CONJUGATED");
                MSGPUT("GRADIENT ITERATION. PLEASE REPORT.");
                SYSERR("EQUSOL");
            }
            if (status != 0 && status != kStatusNotConverged) solver_error();
            for (int u = 1; u <= s.n; ++u) put_position(s, u, c, static_cast<float>(x[at_one_based(u)]));
        }
        release_equation_positions(held);
        if (held != 0) EQUERR(2, "EQUSOL");
    }
}

void GSOEQU(int UNKNOWN, std::span<float> XYZ) {
    CHKEQU(UNKNOWN, UNKNOWN, "GSOEQU");
    const EquationStore& s = store();
    // Held positions give the unknown's components in one step.
    if (UNKNOWN > kMemoryUnknowns && s.holding) {
        const int first = (UNKNOWN - kMemoryUnknowns - 1) * s.m + 1;
        if (first + s.m - 1 <= static_cast<int>(s.held_size)) {
            for (int c = 1; c <= 3; ++c)
                XYZ[static_cast<std::size_t>(c - 1)] =
                    c <= s.m ? std::bit_cast<float>(s.held[static_cast<std::size_t>(first + c - 2)]) : 0.0f;
            return;
        }
    }
    for (int c = 1; c <= 3; ++c)
        XYZ[static_cast<std::size_t>(c - 1)] = c <= s.m ? position_of(s, UNKNOWN, c) : 0.0f;
}

void DELEQU(int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    // Small coefficient blocks stay for the next surface.
    if (s.value.capacity() > kKeptSlots || s.column.capacity() > kKeptSlots || s.offset.capacity() > kKeptSlots) {
        s.value.release();
        s.column.release();
        s.offset.release();
    }
    s.packed = false;
    s.count = LargeVector<int>();
    s.end = LargeVector<int>();
    s.rhs = LargeVector<float>();
    s.neighbours = LargeVector<int>();
}

void ISOEQU(int N, int M, int& ISTAT) {
    ISTAT = 0;
    if (N < 1 || M < 1 || M > 3) EQUERR(3, "ISOEQU");
    EquationStore& s = store();
    clear_memory_positions(s, N);
    if (release_positions(s) != 0 || drop(s.db_position) != 0) EQUERR(2, "ISOEQU");
    s.n = N;
    s.m = M;
    if (N > kMemoryUnknowns && make(s.db_position, (N - kMemoryUnknowns) * M + 1, true) != 0) EQUERR(2, "ISOEQU");
}

void PSOEQU(int K, std::span<const float> VALUES) {
    CHKEQU(K, K, "PSOEQU");
    EquationStore& s = store();
    // Held positions take the unknown's components in one step, as the
    // component-by-component writing below leaves them.
    if (K > kMemoryUnknowns && s.holding) {
        const int first = (K - kMemoryUnknowns - 1) * s.m + 1, last = first + s.m - 1;
        if (last <= static_cast<int>(s.held_size)) {
            for (int c = 0; c < s.m; ++c)
                s.held[static_cast<std::size_t>(first - 1 + c)] = std::bit_cast<int>(VALUES[static_cast<std::size_t>(c)]);
            s.changed_first = std::min(s.changed_first, first);
            s.changed_last = std::max(s.changed_last, last);
            return;
        }
    }
    for (int c = 1; c <= s.m; ++c)
        put_position(s, K, c, VALUES[static_cast<std::size_t>(c - 1)], "PSOEQU");
}

// --- For node production -------------------------------------------------------------------------------

int equation_unknowns() { return store().n; }
int equation_position_slot() { return store().db_position.slot; }
void delete_equation_positions(int& ISTAT) {
    ISTAT = release_positions(store());
    store().held = std::vector<int>();
    if (ISTAT == 0) ISTAT = drop(store().db_position);
}

void hold_equation_positions(int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    if (s.holding || s.db_position.slot == 0) return;
    const int count = (s.n - kMemoryUnknowns) * s.m + 1;
    if (count <= 0) return;
    if (s.held.size() < static_cast<std::size_t>(count)) s.held.resize(static_cast<std::size_t>(count));
    // Held only when every leaf exists: a write into a missing one makes records.
    if (!get_array_words(s.db_position.slot, 1, s.held, count, 0, ISTAT) || ISTAT != 0) return;
    s.held_size = static_cast<std::size_t>(count);
    s.holding = true;
}

void release_equation_positions(int& ISTAT) { ISTAT = release_positions(store()); }
int equation_entries() { return store().entries; }
int equation_iterations() { return store().iterations; }

void reset_mesh_equations() { store() = EquationStore{}; }

}  // namespace vantel
