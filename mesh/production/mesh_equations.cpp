// The mesh-equation store, its assembly from the cells of a topology object
// and its solution by conjugate gradients.
#include "mesh/production/mesh_equations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/settings.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kArrayType = 230;
// What lives in memory; everything above goes to database arrays.
constexpr int kMemorySlots = 100000;
constexpr int kMemoryUnknowns = 17000;

constexpr int kStatusNotConverged = -15;
constexpr int kStatusNotPositive = -25;

// A database array of the store: its reference, and its slot while fixed.
struct DbArray {
    int ptr = -1;
    int slot = 0;
};

bool exists(const DbArray& a) { return a.slot != 0 || a.ptr != NONE(); }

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

int release(DbArray& a) {
    if (a.slot == 0) return 0;
    int status = 0;
    RELARR(a.ptr, a.slot, status);
    a.slot = 0;
    return status;
}

struct EquationStore {
    int n = 0;
    int m = 0;
    int w = 0;
    int entries = 0;
    bool packed = false;
    int iterations = 0;
    // Coefficient slots 1..100000 and unknowns 1..17000 (three reals each).
    std::vector<float> value = std::vector<float>(kMemorySlots, 0.0f);
    std::vector<int> column = std::vector<int>(kMemorySlots, 0);
    std::vector<int> count = std::vector<int>(kMemoryUnknowns + 1, 0);  // count(u), then start(u)
    std::vector<float> rhs = std::vector<float>(3 * kMemoryUnknowns, 0.0f);
    std::vector<float> position = std::vector<float>(3 * kMemoryUnknowns, 0.0f);
    std::vector<int> neighbours = std::vector<int>(kMemoryUnknowns, 0);
    // The parts above the memory limits.
    DbArray db_value, db_column, db_count, db_rhs, db_position, db_neighbours;
};

EquationStore& store() {
    static EquationStore s;
    return s;
}

// The index into a vector of the 1-based position K.
std::size_t at_one_based(int k) { return static_cast<std::size_t>(k - 1); }

// --- Element access, memory or database ---------------------------------------------------------

float coefficient(const EquationStore& s, int k) {
    if (k <= kMemorySlots) return s.value[at_one_based(k)];
    float v = 0.0f;
    GERARR(s.db_value.slot, k - kMemorySlots, v);
    return v;
}
int column_of(const EquationStore& s, int k) {
    if (k <= kMemorySlots) return s.column[at_one_based(k)];
    int v = 0;
    GEIARR(s.db_column.slot, k - kMemorySlots, v);
    return v;
}
void put_entry(EquationStore& s, const DbArray& values, const DbArray& columns, int k, float v, int col) {
    if (k <= kMemorySlots) {
        s.value[at_one_based(k)] = v;
        s.column[at_one_based(k)] = col;
        return;
    }
    int status = 0;
    PURARR(values.slot, k - kMemorySlots, v, status);
    if (status == 0) PUIARR(columns.slot, k - kMemorySlots, col, status);
    if (status != 0) EQUERR(2, "ACOEQU");
}
// Counts of unknowns 1..17000 are in memory, and so is the end of the last
// row (n + 1) of a store that has no database part.
bool count_in_memory(const EquationStore& s, int u) { return u <= kMemoryUnknowns || s.db_count.slot == 0; }
int count_of(const EquationStore& s, int u) {
    if (count_in_memory(s, u)) return s.count[at_one_based(u)];
    int v = 0;
    GEIARR(s.db_count.slot, u - kMemoryUnknowns, v);
    return v;
}
void put_count(EquationStore& s, int u, int v, const char* routine) {
    if (count_in_memory(s, u)) {
        s.count[at_one_based(u)] = v;
        return;
    }
    int status = 0;
    PUIARR(s.db_count.slot, u - kMemoryUnknowns, v, status);
    if (status != 0) EQUERR(2, routine);
}
// Component C (1-based) of unknown U of the right-hand side or the position.
float real_of(const EquationStore& s, const std::vector<float>& mem, const DbArray& db, int u, int c) {
    if (u <= kMemoryUnknowns) return mem[static_cast<std::size_t>((u - 1) * 3 + c - 1)];
    float v = 0.0f;
    GERARR(db.slot, (u - kMemoryUnknowns - 1) * s.m + c, v);
    return v;
}
void put_real(EquationStore& s, std::vector<float>& mem, const DbArray& db, int u, int c, float v,
              const char* routine = "EQUSOL") {
    if (u <= kMemoryUnknowns) {
        mem[static_cast<std::size_t>((u - 1) * 3 + c - 1)] = v;
        return;
    }
    int status = 0;
    PURARR(db.slot, (u - kMemoryUnknowns - 1) * s.m + c, v, status);
    if (status != 0) EQUERR(2, routine);
}
int neighbours_of(const EquationStore& s, int u) {
    if (u <= kMemoryUnknowns) return s.neighbours[at_one_based(u)];
    int v = 0;
    GEIARR(s.db_neighbours.slot, u - kMemoryUnknowns, v);
    return v;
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
    std::fill(s.value.begin(), s.value.end(), 0.0f);
    std::fill(s.column.begin(), s.column.end(), 0);
    std::fill(s.count.begin(), s.count.end(), 0);
    std::fill(s.rhs.begin(), s.rhs.end(), 0.0f);
    std::fill(s.position.begin(), s.position.end(), 0.0f);
    std::fill(s.neighbours.begin(), s.neighbours.end(), 0);
    const std::int64_t slots = static_cast<std::int64_t>(N) * s.w;
    if (slots > kMemorySlots) {
        const int more = static_cast<int>(slots - (kMemorySlots - 1));
        if (make(s.db_value, more, true) != 0 || make(s.db_column, more, false) != 0) EQUERR(2, "INIEQU");
    }
    if (N > kMemoryUnknowns) {
        const int reals = (N - kMemoryUnknowns) * M + 1;
        if (make(s.db_count, N - (kMemoryUnknowns - 2), false) != 0 || make(s.db_rhs, reals, true) != 0 ||
            make(s.db_position, reals, true) != 0 || make(s.db_neighbours, N - (kMemoryUnknowns - 1), false) != 0)
            EQUERR(2, "INIEQU");
    }
}

void ACOEQU(int ROW, int COLUMN, float VALUE) {
    if (VALUE == 0.0f) return;
    CHKEQU(ROW, COLUMN, "ACOEQU");
    EquationStore& s = store();
    const int first = (ROW - 1) * s.w + 1;
    const int used = count_of(s, ROW);
    for (int k = first; k < first + used; ++k) {
        if (column_of(s, k) == COLUMN) {
            put_entry(s, s.db_value, s.db_column, k, coefficient(s, k) + VALUE, COLUMN);
            return;
        }
    }
    if (used == s.w) EQUERR(5, "ACOEQU");
    put_entry(s, s.db_value, s.db_column, first + used, VALUE, COLUMN);
    put_count(s, ROW, used + 1, "ACOEQU");
    ++s.entries;
}

void ARSEQU(int ICOMP, int ROW, float VALUE) {
    if (VALUE == 0.0f) return;
    EquationStore& s = store();
    if (ICOMP < 1 || ICOMP > s.m) EQUERR(1, "ARSEQU");
    CHKEQU(ROW, ROW, "ARSEQU");
    put_real(s, s.rhs, s.db_rhs, ROW, ICOMP, real_of(s, s.rhs, s.db_rhs, ROW, ICOMP) + VALUE);
}

void ASOEQU(int ROW, std::span<const float> VALUES) {
    CHKEQU(ROW, ROW, "ASOEQU");
    EquationStore& s = store();
    for (int c = 1; c <= s.m; ++c)
        put_real(s, s.position, s.db_position, ROW, c,
                 real_of(s, s.position, s.db_position, ROW, c) + VALUES[static_cast<std::size_t>(c - 1)]);
    if (ROW <= kMemoryUnknowns) {
        ++s.neighbours[at_one_based(ROW)];
    } else {
        int status = 0;
        PUIARR(s.db_neighbours.slot, ROW - kMemoryUnknowns, neighbours_of(s, ROW) + 1, status);
        if (status != 0) EQUERR(2, "ASOEQU");
    }
}

void IAPEQU(std::span<const float> DEFAULT, int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    for (int u = 1; u <= s.n; ++u) {
        const int met = neighbours_of(s, u);
        for (int c = 1; c <= s.m; ++c) {
            const float v = met > 0 ? real_of(s, s.position, s.db_position, u, c) / static_cast<float>(met)
                                    : DEFAULT[static_cast<std::size_t>(c - 1)];
            put_real(s, s.position, s.db_position, u, c, v);
        }
    }
    if (exists(s.db_neighbours) && drop(s.db_neighbours) != 0) EQUERR(2, "IAPEQU");
}

void PCKEQU(int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    DbArray values, columns;
    if (s.entries > kMemorySlots) {
        const int more = s.entries - kMemorySlots + 1;
        if (make(values, more, true) != 0 || make(columns, more, false) != 0) EQUERR(2, "PCKEQU");
    }
    int done = 0;
    for (int u = 1; u <= s.n; ++u) {
        const int used = count_of(s, u);
        if (used == 0) EQUERR(4, "PCKEQU");
        put_count(s, u, done + 1, "PCKEQU");
        const int from = (u - 1) * s.w + 1;
        for (int k = 0; k < used; ++k) {
            ++done;
            // A packed slot never lies after its assembly slot, so the copy
            // in order reads every entry before it is overwritten.
            put_entry(s, values, columns, done, coefficient(s, from + k), column_of(s, from + k));
        }
    }
    put_count(s, s.n + 1, done + 1, "PCKEQU");
    if (drop(s.db_value) != 0 || drop(s.db_column) != 0) EQUERR(2, "PCKEQU");
    s.db_value = values;
    s.db_column = columns;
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
    PCKEQU(status);
    if (status != 0) generator_error();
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
        const auto mm = static_cast<std::size_t>(s.m);
        std::vector<double> x(static_cast<std::size_t>(s.n) * mm), b(x.size());
        for (int u = 1; u <= s.n; ++u) {
            for (int c = 1; c <= s.m; ++c) {
                const std::size_t k = at_one_based(u) * mm + static_cast<std::size_t>(c - 1);
                x[k] = real_of(s, s.position, s.db_position, u, c);
                b[k] = real_of(s, s.rhs, s.db_rhs, u, c);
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
                put_real(s, s.position, s.db_position, u, c,
                         static_cast<float>(x[at_one_based(u) * mm + static_cast<std::size_t>(c - 1)]));
    }
    if (release(s.db_value) != 0 || release(s.db_column) != 0 || release(s.db_count) != 0) solver_error();
}

void GSOEQU(int UNKNOWN, std::span<float> XYZ) {
    CHKEQU(UNKNOWN, UNKNOWN, "GSOEQU");
    const EquationStore& s = store();
    for (int c = 1; c <= 3; ++c)
        XYZ[static_cast<std::size_t>(c - 1)] = c <= s.m ? real_of(s, s.position, s.db_position, UNKNOWN, c) : 0.0f;
}

void DELEQU(int& ISTAT) {
    ISTAT = 0;
    EquationStore& s = store();
    for (DbArray* a : {&s.db_value, &s.db_column, &s.db_count, &s.db_rhs}) {
        const int status = drop(*a);
        if (ISTAT == 0) ISTAT = status;
    }
}

void ISOEQU(int N, int M, int& ISTAT) {
    ISTAT = 0;
    if (N < 1 || M < 1 || M > 3) EQUERR(3, "ISOEQU");
    EquationStore& s = store();
    std::fill(s.position.begin(), s.position.end(), 0.0f);
    if (drop(s.db_position) != 0) EQUERR(2, "ISOEQU");
    s.n = N;
    s.m = M;
    if (N > kMemoryUnknowns && make(s.db_position, (N - kMemoryUnknowns) * M + 1, true) != 0) EQUERR(2, "ISOEQU");
}

void PSOEQU(int K, std::span<const float> VALUES) {
    CHKEQU(K, K, "PSOEQU");
    EquationStore& s = store();
    for (int c = 1; c <= s.m; ++c)
        put_real(s, s.position, s.db_position, K, c, VALUES[static_cast<std::size_t>(c - 1)], "PSOEQU");
}

// --- For node production -------------------------------------------------------------------------------

int equation_unknowns() { return store().n; }
int equation_position_slot() { return store().db_position.slot; }
void delete_equation_positions(int& ISTAT) { ISTAT = drop(store().db_position); }
int equation_entries() { return store().entries; }
int equation_iterations() { return store().iterations; }

void reset_mesh_equations() { store() = EquationStore{}; }

}  // namespace vantel
