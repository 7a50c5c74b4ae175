// The mesh-equation store, its assembly from the cells of a topology object
// and its solution by conjugate gradients.
#include "mesh/production/mesh_equations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/settings.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/virtual_array_words.h"
#include "modeldb/record_files.h"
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

// Deletes the array, fixed or not.
int drop(DbArray& a) {
    int status = 0;
    if (a.slot != 0) DELVAR(a.slot, status);
    else if (a.ptr != NONE()) DELARR(kArrayType, a.ptr);
    a = DbArray{};
    return status;
}

struct EquationStore {
    int n = 0;
    int m = 0;
    int w = 0;
    int entries = 0;
    bool packed = false;
    int iterations = 0;
    // Coefficients and columns (n w slots while assembling, packed after),
    // count(u) then start(u) for u = 1 to n + 1, right-hand sides (m per
    // unknown) and known-neighbour counts live in memory: the solver reads
    // them many times over, and through database arrays that reading costs
    // more than the solution itself. The positions of unknowns 1 to 17000
    // are in memory too; those above in a database array, which node
    // production reads after the solution.
    std::vector<float> value;
    std::vector<int> column;
    std::vector<int> count;
    std::vector<float> rhs;
    std::vector<float> position = std::vector<float>(3 * kMemoryUnknowns, 0.0f);
    std::vector<int> neighbours;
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
    int changed_first = 1;
    int changed_last = 0;
};

EquationStore& store() {
    static EquationStore s;
    return s;
}

// The index into a vector of the 1-based position K.
std::size_t at_one_based(int k) { return static_cast<std::size_t>(k - 1); }

// --- Element access -----------------------------------------------------------------------------

float coefficient(const EquationStore& s, int k) { return s.value[at_one_based(k)]; }
int column_of(const EquationStore& s, int k) { return s.column[at_one_based(k)]; }
void put_entry(EquationStore& s, int k, float v, int col) {
    s.value[at_one_based(k)] = v;
    s.column[at_one_based(k)] = col;
}
int count_of(const EquationStore& s, int u) { return s.count[at_one_based(u)]; }
void put_count(EquationStore& s, int u, int v) { s.count[at_one_based(u)] = v; }
float rhs_of(const EquationStore& s, int u, int c) {
    return s.rhs[at_one_based(u) * static_cast<std::size_t>(s.m) + static_cast<std::size_t>(c - 1)];
}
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
        if (s.changed_first > s.changed_last) s.changed_first = s.changed_last = index;
        s.changed_first = std::min(s.changed_first, index);
        s.changed_last = std::max(s.changed_last, index);
        return;
    }
    int status = 0;
    PURARR(s.db_position.slot, index, v, status);
    if (status != 0) EQUERR(2, routine);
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
    s.changed_first = 1;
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

// --- The solver on a packed copy in memory ---------------------------------------------------------

struct Packed {
    std::vector<int> start;     // n + 1 row starts, from 0
    std::vector<int> column;    // from 0
    std::vector<float> value;
};

Packed load_packed(const EquationStore& s) {
    Packed a;
    a.start.resize(static_cast<std::size_t>(s.n) + 1);
    for (int u = 1; u <= s.n + 1; ++u) a.start[at_one_based(u)] = count_of(s, u) - 1;
    a.column.resize(static_cast<std::size_t>(s.entries));
    a.value.resize(static_cast<std::size_t>(s.entries));
    for (int k = 1; k <= s.entries; ++k) {
        a.value[at_one_based(k)] = coefficient(s, k);
        a.column[at_one_based(k)] = column_of(s, k) - 1;
    }
    return a;
}

// Y = A X for the components flagged in ACTIVE (vectors of n x m, unknown-major).
void multiply(const Packed& a, int m, const std::vector<bool>& active, const std::vector<double>& x,
              std::vector<double>& y) {
    const std::size_t n = a.start.size() - 1;
    const auto mm = static_cast<std::size_t>(m);
    std::array<double, 3> sum{};
    for (std::size_t u = 0; u < n; ++u) {
        sum.fill(0.0);
        const auto first = static_cast<std::size_t>(a.start[u]);
        const auto last = static_cast<std::size_t>(a.start[u + 1]);
        for (std::size_t k = first; k < last; ++k) {
            const double v = a.value[k];
            const std::size_t col = static_cast<std::size_t>(a.column[k]) * mm;
            for (std::size_t c = 0; c < mm; ++c) sum[c] += v * x[col + c];
        }
        for (std::size_t c = 0; c < mm; ++c)
            if (active[c]) y[u * mm + c] = sum[c];
    }
}

double dot(const std::vector<double>& a, const std::vector<double>& b, std::size_t c, std::size_t m) {
    double sum = 0.0;
    for (std::size_t k = c; k < a.size(); k += m) sum += a[k] * b[k];
    return sum;
}

// Conjugate gradients on every component; 0, -15 (not converged within the
// limit) or -25 (a direction of no positive curvature).
int conjugate_gradients(const Packed& a, std::vector<double>& x, const std::vector<double>& b, int m, double tol,
                        int limit, int& iterations) {
    const auto mm = static_cast<std::size_t>(m);
    const std::size_t size = x.size();
    std::vector<double> g(size), d(size), s(size);
    std::vector<bool> active(mm, true);
    std::array<double, 3> bnorm{};
    const double floor = 2.0 * static_cast<double>(GETR(226));
    for (std::size_t c = 0; c < mm; ++c) {
        bnorm[c] = std::sqrt(dot(b, b, c, mm));
        if (bnorm[c] < floor) bnorm[c] = 1.0;
    }
    const auto residual = [&]() {
        multiply(a, m, active, x, g);
        for (std::size_t k = 0; k < size; ++k)
            if (active[k % mm]) g[k] -= b[k];
    };
    // Components whose relative residual is below TOL are converged for good.
    const auto converge = [&]() {
        bool any = false;
        for (std::size_t c = 0; c < mm; ++c) {
            if (!active[c]) continue;
            if (std::sqrt(dot(g, g, c, mm)) / bnorm[c] < tol) active[c] = false;
            any = any || active[c];
        }
        return any;
    };
    iterations = 0;
    residual();
    if (!converge()) return 0;
    for (std::size_t k = 0; k < size; ++k) d[k] = -g[k];
    std::array<double, 3> e{};
    while (iterations < limit) {
        ++iterations;
        multiply(a, m, active, d, s);
        for (std::size_t c = 0; c < mm; ++c) {
            if (!active[c]) continue;
            e[c] = dot(d, s, c, mm);
            if (e[c] <= 0.0) return kStatusNotPositive;
        }
        for (std::size_t c = 0; c < mm; ++c) {
            if (!active[c]) continue;
            const double alpha = -dot(g, d, c, mm) / e[c];
            for (std::size_t k = c; k < size; k += mm) x[k] += alpha * d[k];
        }
        residual();
        if (!converge()) return 0;
        for (std::size_t c = 0; c < mm; ++c) {
            if (!active[c]) continue;
            const double beta = dot(g, s, c, mm) / e[c];
            for (std::size_t k = c; k < size; k += mm) d[k] = -g[k] + beta * d[k];
        }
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
    std::array<float, 3> bottom{}, top{};
    for (int u = 1; u <= s.n; ++u) {
        const int number = nodes[static_cast<std::size_t>(u)];
        if (number < 1) continue;
        const int r = (number - 1) / per_layer;
        const int base = (number - 1) % per_layer + 1;
        if (r <= 0 || r >= top_layer) continue;
        int lower = NONE(), upper = NONE();
        GNOTPO(IBUF, base, lower);
        GNOTPO(IBUF, base + top_layer * per_layer, upper);
        if (lower == NONE() || upper == NONE()) continue;
        GBCTPO(IBUF, base, bottom);
        GBCTPO(IBUF, base + top_layer * per_layer, top);
        const float t = static_cast<float>(r) / static_cast<float>(top_layer);
        for (int c = 1; c <= s.m; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            put_position(s, u, c, bottom[k] + t * (top[k] - bottom[k]), "EQUGEN");
        }
    }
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
    const auto slots = static_cast<std::size_t>(N) * static_cast<std::size_t>(s.w);
    s.value.assign(slots, 0.0f);
    s.column.assign(slots, 0);
    s.count.assign(static_cast<std::size_t>(N) + 1, 0);
    s.rhs.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(M), 0.0f);
    s.neighbours.assign(static_cast<std::size_t>(N), 0);
    std::fill(s.position.begin(), s.position.end(), 0.0f);
    if (release_positions(s) != 0) EQUERR(2, "INIEQU");
    if (N > kMemoryUnknowns && make(s.db_position, (N - kMemoryUnknowns) * M + 1, true) != 0) EQUERR(2, "INIEQU");
}

void ACOEQU(int ROW, int COLUMN, float VALUE) {
    if (VALUE == 0.0f) return;
    CHKEQU(ROW, COLUMN, "ACOEQU");
    EquationStore& s = store();
    const int first = (ROW - 1) * s.w + 1;
    const int used = count_of(s, ROW);
    for (int k = first; k < first + used; ++k) {
        if (column_of(s, k) == COLUMN) {
            s.value[at_one_based(k)] += VALUE;
            return;
        }
    }
    if (used == s.w) EQUERR(5, "ACOEQU");
    put_entry(s, first + used, VALUE, COLUMN);
    put_count(s, ROW, used + 1);
    ++s.entries;
}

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
    s.neighbours = std::vector<int>();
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
    s.value.resize(static_cast<std::size_t>(done));
    s.value.shrink_to_fit();
    s.column.resize(static_cast<std::size_t>(done));
    s.column.shrink_to_fit();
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
    // The starting guesses are summed into the positions neighbour by neighbour.
    hold_equation_positions(status);
    if (status != 0) EQUERR(2, "EQUGEN");

    // A solid's unknowns by their node numbers, for the starting guesses along the columns.
    std::vector<int> column_nodes(solid ? static_cast<std::size_t>(n) + 1 : 0, 0);
    std::array<int, 8> vert{};
    std::array<int, 27> node{};
    std::array<std::array<float, 3>, 8> known{};
    int end = 0, kind = 0;
    for (GFETPO(IBUF, 1, vert, node, end, kind);; GNETPO(IBUF, 1, vert, node, end, kind)) {
        if (kind == 0) {
            for (std::size_t j = 0; j < static_cast<std::size_t>(corners); ++j)
                if (vert[j] == 0) GBCTPO(IBUF, node[j], known[j]);
            for (std::size_t k = 0; k < static_cast<std::size_t>(corners); ++k) {
                const int row = vert[k];
                if (row == 0) continue;
                if (solid) column_nodes[static_cast<std::size_t>(row)] = node[k];
                for (std::size_t j = 0; j < static_cast<std::size_t>(corners); ++j) {
                    if (vert[j] != 0) {
                        ACOEQU(row, vert[j], stencil[k][j]);
                        continue;
                    }
                    for (int c = 1; c <= M; ++c)
                        ARSEQU(c, row, -stencil[k][j] * known[j][static_cast<std::size_t>(c - 1)]);
                    ASOEQU(row, known[j]);
                }
            }
        }
        if (end != 0) break;
    }
    std::array<float, 3> centre{};
    GCNTPO(IBUF, centre);
    IAPEQU(centre, status);
    if (status != 0) generator_error();
    if (solid) column_start_guesses(IBUF, column_nodes);
    PCKEQU(status);
    if (status != 0) generator_error();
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
        // The solver works on a packed copy of the whole system in memory;
        // the store's own parts (memory and database) receive the solution.
        const Packed a = load_packed(s);
        int held = 0;
        hold_equation_positions(held);
        if (held != 0) EQUERR(2, "EQUSOL");
        const auto mm = static_cast<std::size_t>(s.m);
        std::vector<double> x(static_cast<std::size_t>(s.n) * mm), b(x.size());
        for (int u = 1; u <= s.n; ++u) {
            for (int c = 1; c <= s.m; ++c) {
                const std::size_t k = at_one_based(u) * mm + static_cast<std::size_t>(c - 1);
                x[k] = position_of(s, u, c);
                b[k] = rhs_of(s, u, c);
            }
        }
        const int status = conjugate_gradients(a, x, b, s.m, TOL, s.n, s.iterations);
        if (status == kStatusNotPositive) {
            MSGPUT("NUMERICAL ERROR DURING CONJUGATED");
            MSGPUT("GRADIENT ITERATION. PLEASE REPORT.");
            SYSERR("EQUSOL");
        }
        if (status != 0 && status != kStatusNotConverged) solver_error();
        for (int u = 1; u <= s.n; ++u)
            for (int c = 1; c <= s.m; ++c)
                put_position(s, u, c, static_cast<float>(x[at_one_based(u) * mm + static_cast<std::size_t>(c - 1)]));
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
    s.value = std::vector<float>();
    s.column = std::vector<int>();
    s.count = std::vector<int>();
    s.rhs = std::vector<float>();
    s.neighbours = std::vector<int>();
}

void ISOEQU(int N, int M, int& ISTAT) {
    ISTAT = 0;
    if (N < 1 || M < 1 || M > 3) EQUERR(3, "ISOEQU");
    EquationStore& s = store();
    std::fill(s.position.begin(), s.position.end(), 0.0f);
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
            const bool none = s.changed_first > s.changed_last;
            s.changed_first = none ? first : std::min(s.changed_first, first);
            s.changed_last = none ? last : std::max(s.changed_last, last);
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
