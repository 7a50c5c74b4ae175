// B-spline fitting: chord-length parameters, knot placement, and the
// collocation system of the curve's B-splines, banded with borders for
// closed curves, solved without pivoting once per coordinate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

using namespace bspline;

namespace {

constexpr int kMaxOrder = 20;

std::size_t z(int i) { return static_cast<std::size_t>(i); }

// Room kept from one fit to the next, taken anew by each: every DEFINE LINE
// fits a curve, and its dozen vectors would each be allocated again. (A fit
// calls no other fit while it runs.)
struct FitRoom {
    std::vector<float> data, tau, knots, band, right, bottom, b;
    std::vector<int> row, order, offsets, orders;
};

FitRoom& fit_room() {
    static FitRoom room;
    return room;
}

// The derivative order of each row (0 for a point row) from the table
// ROW/ORDER, whose entry after the last holds -1, into ORDERS.
void row_orders(std::span<const int> row, std::span<const int> order, int nc, std::vector<int>& orders) {
    orders.assign(z(nc), 0);
    for (std::size_t k = 0; k < row.size() && row[k] > 0; ++k) {
        if (row[k] <= nc) orders[z(row[k] - 1)] = order[k];
    }
}

}  // namespace

// --- Parameters and knots ----------------------------------------------------------------------------

void PARMT2(std::span<const float> DATA, int NQ, std::span<const int> ROW, int D, int NC, bool OPEN, int /*IGN*/,
            std::span<float> TAU) {
    if (NQ > 0 && ROW[0] == 1) fail(-4, "PARMT2");
    int points = 0;
    int used = 0;
    int previous = 0;
    for (int i = 1; i <= NC; ++i) {
        if (used < NQ && ROW[z(used)] == i) {
            ++used;
            continue;
        }
        ++points;
        if (points == 1) {
            TAU[0] = 0.0f;
        } else {
            float s = 0.0f;
            for (int c = 0; c < D; ++c) {
                const float dx = DATA[z((i - 1) * D + c)] - DATA[z((previous - 1) * D + c)];
                s += dx * dx;
            }
            TAU[z(points - 1)] = TAU[z(points - 2)] + std::sqrt(s);
        }
        previous = i;
    }
    if (points != NC - NQ || used != NQ) fail(-9, "PARMT2");
    if (!OPEN && points >= 2) {
        float s = 0.0f;
        for (int c = 0; c < D; ++c) {
            const float dx = DATA[z(c)] - DATA[z((previous - 1) * D + c)];
            s += dx * dx;
        }
        TAU[z(points)] = TAU[z(points - 1)] + std::sqrt(s);
    }
}

void KNOT1(std::span<const float> TAU, std::span<float> T, int NC, int K, int& NB, int& NU) {
    if (NC < K || K < 1) fail(-3, "KNOT1");
    const auto tau = [&TAU](int i) { return TAU[z(i - 1)]; };
    for (int i = 1; i <= K; ++i) {
        T[z(i - 1)] = tau(1);
        T[z(NC + i - 1)] = tau(NC);
    }
    for (int j = 1; j <= NC - K; ++j) {
        T[z(K + j - 1)] = K % 2 == 0 ? tau(K / 2 + j) : (tau(K / 2 + j) + tau(K / 2 + j + 1)) / 2.0f;
    }
    NB = 0;
    NU = 0;
}

void KNOT0(std::span<const float> TAU, std::span<float> T, int NC, int K, int& NB, int& NU) {
    if (K < 1 || K > NC) fail(-2, "KNOT0");
    const auto tau = [&TAU](int i) { return TAU[z(i - 1)]; };
    int n = 0;
    for (int i = 1; i <= K; ++i) T[z(n++)] = tau(1);
    if (K % 2 == 0) {
        for (int j = 1; j <= NC - 2; ++j) T[z(n++)] = tau(j + 1);
    } else {
        for (int j = 1; j <= NC - 1; ++j) T[z(n++)] = (tau(j) + tau(j + 1)) / 2.0f;
    }
    for (int i = 1; i <= K; ++i) T[z(n++)] = tau(NC);
    NB = 0;
    NU = 0;
}

void KNOT2(std::span<const float> TAU, std::span<float> T, int NC, int K, int& NB, int& NU) {
    if (K < 1 || K > NC) fail(-2, "KNOT2");
    const auto tau = [&TAU](int i) { return TAU[z(i - 1)]; };
    const float p = tau(NC + 1) - tau(1);
    const int h = K / 2;
    int n = 0;
    if (K % 2 == 0) {
        for (int j = 1; j <= h; ++j) T[z(n++)] = tau(NC - K + h + j) - p;
        for (int j = 1; j <= NC + 1; ++j) T[z(n++)] = tau(j);
        for (int j = 1; j <= K + h - 2; ++j) T[z(n++)] = tau(1 + j) + p;
    } else {
        for (int j = 1; j <= K - h; ++j) T[z(n++)] = (tau(NC - K + h + j) + tau(NC - K + h + j + 1)) / 2.0f - p;
        for (int j = 1; j <= NC; ++j) T[z(n++)] = (tau(j) + tau(j + 1)) / 2.0f;
        for (int j = 1; j <= K + h - 1; ++j) T[z(n++)] = (tau(j) + tau(j + 1)) / 2.0f + p;
    }
    NB = h;
    NU = (K - 1) / 2;
}

void EXPPAR(std::span<const int> ROW, int NQ, int NC, std::span<float> TAU) {
    if (NQ <= 0) return;
    if (ROW[0] <= 1) fail(-4, "EXPPAR");
    // The NC - NQ point parameters move to their rows; each derivative row
    // takes the parameter of the point row before it.
    const std::vector<float> points(TAU.begin(), TAU.begin() + static_cast<std::ptrdiff_t>(NC - NQ));
    int point = 0;
    int entry = 0;
    for (int i = 1; i <= NC; ++i) {
        if (entry < NQ && ROW[z(entry)] == i) {
            if (i - 1 < 1) fail(-5, "EXPPAR");
            TAU[z(i - 1)] = TAU[z(i - 2)];
            ++entry;
            continue;
        }
        if (point >= NC - NQ) fail(-8, "EXPPAR");
        TAU[z(i - 1)] = points[z(point++)];
    }
}

// --- The collocation system ----------------------------------------------------------------------------

void SPLINT(std::span<const float> TAU, std::span<const int> ORDERS, int NC, std::span<const int> ROW,
            std::span<const float> T, std::span<float> COEF, int N, int K, int D, std::span<float> BAND, int M,
            std::span<int> OFFS, std::span<float> RBORD, int NU, std::span<float> BBORD, int NB, int NBX) {
    const bool open = NB == 0 && NU == 0 && N == NC;
    if (NB < 0 || M < 0 || NU < 0 || K < 1 || M + NB != NC) stop_at_once("SPLINT: 1");
    if (open && (NU != 0 || NB != 0)) stop_at_once("SPLINT: 2");
    if (!open && N != NC + K - 1) stop_at_once("SPLINT: 3");
    if (!open && (NU != (K - 1) / 2 || NU + NB != K - 1)) stop_at_once("SPLINT: 4");
    if (K > kMaxOrder) stop_at_once("SPLINT: 5");
    const auto t = [&T](int i) { return T[z(i - 1)]; };
    std::vector<int>& orders = fit_room().orders;
    row_orders(ROW, ORDERS, NC, orders);
    const float period = open ? 0.0f : t(NC + K) - t(K);
    std::fill(BAND.begin(), BAND.begin() + static_cast<std::ptrdiff_t>(z(K) * z(M)), 0.0f);
    std::fill(RBORD.begin(), RBORD.begin() + static_cast<std::ptrdiff_t>(z(NU) * z(M)), 0.0f);
    std::fill(BBORD.begin(), BBORD.begin() + static_cast<std::ptrdiff_t>(z(NBX) * z(NC)), 0.0f);
    int l = open ? K : K - NU;
    const int limit = open ? N : NC + NU;
    std::vector<float>& b = fit_room().b;  // BSPBSD writes all K values
    b.resize(z(K));
    for (int i = 1; i <= NC; ++i) {
        const float x = TAU[z(i - 1)];
        const int d = orders[z(i - 1)];
        if (d < 0 || d >= K) stop_at_once("SPLINT: 6");
        while (x >= t(l + 1) && l < limit) ++l;
        // Near the start of a closed curve the splines are taken one period on.
        const bool shifted = !open && l - K + 2 < 1;
        BSPBSD(T, K, 1, shifted ? x + period : x, shifted ? l + NC : l, b, d);
        const int base = shifted ? l + NC - K : l - K;
        if (i <= M) {
            const int j = i - (l - K);
            if (j < 1 || j > K) fail(-7, "SPLINT");
            OFFS[z(i - 1)] = j;
        }
        for (int p = 1; p <= K; ++p) {
            const int m = base + p;                     // spline index
            // Coefficient column, periodic: only a closed curve's splines reach past 1 .. NC.
            const int column = m >= 1 && m <= NC ? m : ((m - 1) % NC + NC) % NC + 1;
            const float v = b[z(p - 1)];
            if (i > M) {
                BBORD[z(column - 1) * z(NBX) + z(i - M - 1)] += v;
            } else if (!open && (m < 1 || m > NC - NU)) {
                if (column <= NC - NU) fail(-7, "SPLINT");
                RBORD[z(i - 1) * z(NU) + z(column - (NC - NU) - 1)] += v;
            } else {
                const int pos = column - (l - K);
                if (pos < 1 || pos > K) fail(-7, "SPLINT");
                BAND[z(i - 1) * z(K) + z(pos - 1)] += v;
            }
        }
    }
    BNDFAC(BAND, K, M, OFFS, RBORD, NU, BBORD, NB, NBX, NC);
    for (int c = 0; c < D; ++c) BNDSLV(BAND, K, M, OFFS, RBORD, NU, BBORD, NB, NBX, NC, COEF.subspan(z(c)), D);
}

void BNDFAC(std::span<float> BAND, int K, int M, std::span<const int> OFFS, std::span<float> RBORD, int NU,
            std::span<float> BBORD, int NB, int NBX, int NC) {
    if (K < 1 || M < 0) stop_at_once("BNDFAC: 1");
    if (NU < 0 || NB < 0 || NB > NBX) stop_at_once("BNDFAC: 2");
    if (M + NB != NC) stop_at_once("BNDFAC: 3");
    const auto band = [&](int r, int p) -> float& { return BAND[z(r - 1) * z(K) + z(p - 1)]; };
    const auto rb = [&](int r, int q) -> float& { return RBORD[z(r - 1) * z(NU) + z(q - 1)]; };
    const auto bb = [&](int r, int c) -> float& { return BBORD[z(c - 1) * z(NBX) + z(r - 1)]; };
    const int band_columns = NC - NU;
    for (int i = 1; i <= M; ++i) {
        const int p = OFFS[z(i - 1)];
        if (p < 1 || p > K) fail(-6, "BNDFAC");
        const float pivot = band(i, p);
        if (pivot == 0.0f) fail(-6, "BNDFAC");
        const int last = std::min(i - p + K, band_columns);
        for (int r = i + 1; r <= M; ++r) {
            const int pr = i - r + OFFS[z(r - 1)];
            if (pr < 1) break;
            const float f = band(r, pr) / pivot;
            band(r, pr) = f;
            if (f == 0.0f) continue;
            for (int c = i + 1; c <= last; ++c) {
                const int pos = c - r + OFFS[z(r - 1)];
                if (pos > K) fail(-6, "BNDFAC");
                band(r, pos) -= f * band(i, c - i + p);
            }
            if (NU > 0) {  // only a closed curve's system has a right border
                for (int q = 1; q <= NU; ++q) rb(r, q) -= f * rb(i, q);
            }
        }
        if (NB > 0) {  // and a bottom border
            for (int r = 1; r <= NB; ++r) {
                const float f = bb(r, i) / pivot;
                bb(r, i) = f;
                if (f == 0.0f) continue;
                for (int c = i + 1; c <= last; ++c) bb(r, c) -= f * band(i, c - i + p);
                for (int q = 1; q <= NU; ++q) bb(r, band_columns + q) -= f * rb(i, q);
            }
        }
    }
    for (int i = 1; i <= NB; ++i) {
        const float pivot = bb(i, M + i);
        if (pivot == 0.0f) fail(-6, "BNDFAC");
        for (int r = i + 1; r <= NB; ++r) {
            const float f = bb(r, M + i) / pivot;
            bb(r, M + i) = f;
            for (int c = M + i + 1; c <= NC; ++c) bb(r, c) -= f * bb(i, c);
        }
    }
}

void BNDSLV(std::span<const float> BAND, int K, int M, std::span<const int> OFFS, std::span<const float> RBORD,
            int NU, std::span<const float> BBORD, int NB, int NBX, int NC, std::span<float> X, int STRIDE) {
    if (K < 1 || M < 0) stop_at_once("BNDSLV: 1");
    if (NU < 0 || NB < 0) stop_at_once("BNDSLV: 2");
    if (M + NB != NC) stop_at_once("BNDSLV: 3");
    if (STRIDE < 1 || X.size() < z(NC - 1) * z(STRIDE) + 1) stop_at_once("BNDSLV: 4");
    const auto band = [&](int r, int p) { return BAND[z(r - 1) * z(K) + z(p - 1)]; };
    const auto rb = [&](int r, int q) { return RBORD[z(r - 1) * z(NU) + z(q - 1)]; };
    const auto bb = [&](int r, int c) { return BBORD[z(c - 1) * z(NBX) + z(r - 1)]; };
    const auto x = [&](int i) -> float& { return X[z(i - 1) * z(STRIDE)]; };
    const int band_columns = NC - NU;
    for (int i = 1; i <= M; ++i) {
        const float xi = x(i);
        for (int r = i + 1; r <= M; ++r) {
            const int pr = i - r + OFFS[z(r - 1)];
            if (pr < 1) break;
            if (pr > K) fail(-7, "BNDFAC");
            x(r) -= band(r, pr) * xi;
        }
        if (NB > 0) {  // only a closed curve's system has a bottom border
            for (int r = 1; r <= NB; ++r) x(M + r) -= bb(r, i) * xi;
        }
    }
    for (int i = 1; i <= NB; ++i) {
        for (int r = i + 1; r <= NB; ++r) x(M + r) -= bb(r, M + i) * x(M + i);
    }
    for (int i = NB; i >= 1; --i) {
        float s = x(M + i);
        for (int c = M + i + 1; c <= NC; ++c) s -= bb(i, c) * x(c);
        x(M + i) = s / bb(i, M + i);
    }
    for (int i = M; i >= 1; --i) {
        const int p = OFFS[z(i - 1)];
        if (p < 1 || p > K) fail(-7, "BNDFAC");
        // The row from its diagonal on: ROW[j] multiplies X(I + J).
        const float* row = BAND.data() + z(i - 1) * z(K) + z(p - 1);
        float s = x(i);
        const int last = std::min(i - p + K, band_columns);
        for (int j = 1; j <= last - i; ++j) s -= row[j] * x(i + j);
        if (NU > 0) {  // and a right border
            for (int q = 1; q <= NU; ++q) s -= rb(i, q) * x(band_columns + q);
        }
        x(i) = s / row[0];
    }
}

void BSPFIT(std::span<const float> TAU, std::span<const int> ORDERS, int D, int NC, std::span<const int> ROW,
            bool OPEN, std::span<const float> T, std::span<float> COEF, int K, int NB, int NU) {
    const int m = NC - NB;
    // Heap memory rather than a pool page: a long curve's system is larger than a page.
    FitRoom& room = fit_room();
    std::vector<float>& band = room.band;
    std::vector<int>& offsets = room.offsets;
    std::vector<float>& right = room.right;
    std::vector<float>& bottom = room.bottom;
    // SPLINT clears the part of each table that it fills and reads, and
    // writes every row's offset: sizes alone are set here.
    band.resize(z(K) * z(std::max(m, 1)));
    offsets.resize(z(std::max(m, 1)));
    right.resize(z(NU) * z(std::max(m, 1)) + 1);
    bottom.resize(z(NC) * z(NB) + 1);
    const int n = OPEN ? NC : NC + K - 1;
    SPLINT(TAU, ORDERS, NC, ROW, T, COEF, n, K, D, band, m, offsets, right, NU, bottom, NB, NB);
    if (!OPEN) {
        for (int r = 1; r <= K - 1; ++r) {
            for (int c = 0; c < D; ++c) COEF[z(NC + r - 1) * z(D) + z(c)] = COEF[z(r - 1) * z(D) + z(c)];
        }
    }
}

// --- A curve from its fit input -------------------------------------------------------------------------------

namespace {

// The curve of order KR fitted to the NC = NPTS + NQ conditions in DATA (NC
// rows of D reals, each point followed by its derivative rows; ROW/ORDER the
// 1-based rows of the derivative conditions and their orders, each ended by
// -1); INTERP and NOEND as for NEWBSP. The caller has checked NPTS, KR and D.
int fitted_curve(std::vector<float>& data, std::vector<int>& row, std::vector<int>& order, int npts, int nq, int d,
                 bool open, int INTERP, int KR, int NOEND, int& ISTAT) {
    const BsplineLayout& lay = bspline_layout();
    const int k = std::min(KR, npts + nq);
    const int e = open && INTERP != 0 && NOEND == 0 ? (k - 1) / 2 : 0;
    const int nc = npts + nq;                     // conditions of the points
    const int rows = nc + 2 * e;                  // rows of the system (open) or conditions (closed)
    const int n = open ? rows : nc + k - 1;
    const int list_count = open ? rows : nc + 1;
    ISTAT = 0;
    const int curve = NEWDAT(kBsplineCurveType, curve_length(n, k, d), ISTAT);
    if (curve == NONE()) return NONE();
    const int list = NEWDAT(kBsplineListType, 1 + list_count, ISTAT);
    if (list == NONE()) {
        DELDAT(kBsplineCurveType, curve);
        return NONE();
    }
    ISTAT = 0;
    data.resize(z(n) * z(d), 0.0f);

    // Parameters of every condition, the closing value of a closed curve after them.
    // PARMT2 and EXPPAR write every parameter read below (the closing one
    // only for a closed curve, which sets it).
    std::vector<float>& tau = fit_room().tau;
    tau.resize(z(rows) + 1);
    PARMT2(data, nq, row, d, nc, open, 0, tau);
    const float closing = open ? 0.0f : tau[z(npts)];
    EXPPAR(row, nq, nc, tau);
    if (!open) tau[z(nc)] = closing;

    std::vector<float>& knots = fit_room().knots;  // KNOT0, KNOT1 and KNOT2 write all N + K
    knots.resize(z(n + k));
    int nb = 0, nu = 0;
    if (!open) {
        KNOT2(tau, knots, nc, k, nb, nu);
    } else if (e > 0) {
        KNOT0(tau, knots, nc, k, nb, nu);
        // Natural end conditions: E rows of the derivatives of orders K/2 ..
        // K - 2, equal to zero, after the first point and before the last (so
        // that the elimination meets each row's diagonal).
        std::vector<float> full_data(z(n) * z(d), 0.0f);
        std::vector<float> full_tau(z(rows) + 1, 0.0f);
        std::vector<int> full_row;
        std::vector<int> full_order;
        const auto map = [nc, e](int i) { return i == 1 ? 1 : (i == nc ? nc + 2 * e : i + e); };
        for (int i = 1; i <= nc; ++i) {
            const int to = map(i);
            full_tau[z(to - 1)] = tau[z(i - 1)];
            for (int c = 0; c < d; ++c) full_data[z(to - 1) * z(d) + z(c)] = data[z(i - 1) * z(d) + z(c)];
        }
        for (int r = 1; r <= e; ++r) {
            full_tau[z(1 + r - 1)] = tau[0];
            full_tau[z(nc + e + r - 2)] = tau[z(nc - 1)];
        }
        for (int i = 2; i <= rows - 1; ++i) {
            const bool head = i <= 1 + e;
            const bool tail = i >= nc + e && i < rows;
            if (head || tail) {
                full_row.push_back(i);
                full_order.push_back(k / 2 + (head ? i - 2 : i - nc - e));
            } else {
                for (std::size_t t = 0; row[t] > 0; ++t) {
                    if (map(row[t]) == i) {
                        full_row.push_back(i);
                        full_order.push_back(order[t]);
                    }
                }
            }
        }
        full_row.push_back(-1);
        full_order.push_back(-1);
        data = std::move(full_data);
        tau = std::move(full_tau);
        row = std::move(full_row);
        order = std::move(full_order);
    } else {
        KNOT1(tau, knots, nc, k, nb, nu);
    }
    const float tfirst = open ? knots[0] : knots[z(k - 1)];
    const float tlast = open ? knots[z(n + k - 1)] : knots[z(rows + k - 1)];

    if (INTERP != 0) {
        BSPFIT(tau, order, d, rows, row, open, knots, data, k, nb, nu);
    } else if (!open) {
        for (int r = 1; r <= k - 1; ++r) {
            for (int c = 0; c < d; ++c) data[z(nc + r - 1) * z(d) + z(c)] = data[z(r - 1) * z(d) + z(c)];
        }
    }

    const CurveRecord cr(curve);
    PULOVA(cr.a, lay.open, cr.len, open);
    // Dimension, order, coefficient count and cached interval (none yet): four words in a row.
    const std::array<int, 4> shape{d, k, open ? n : rows, -1};
    PUINAR(cr.a, lay.dimension, cr.len, shape, 4);
    cr.put_real(lay.first_parameter, tfirst);
    cr.put_real(lay.last_parameter, tlast);
    cr.put(lay.parameter_list, list);
    cr.put(lay.critical_count, 0);
    PUREAR(cr.a, lay.knots, cr.len, knots, n + k);
    PUREAR(cr.a, lay.knots + n + k, cr.len, data, n * d);
    int la = 0, llen = 0;
    BUFDAT(kBsplineListType, list, la, llen);
    PUINVA(la, lay.list_count, llen, list_count);
    PUREAR(la, lay.list_values, llen, tau, list_count);
    return curve;
}

}  // namespace

int NEWBSP(int HDR, int INTERP, int KR, int NOEND, int& ISTAT) {
    int npts = 0, nder = 0, d = 0, first = NONE(), last = NONE();
    bool open = true;
    BSPRHD(HDR, npts, nder, open, d, first, last);
    // One point has an empty parameter range: its first evaluation could not find a piece.
    if (npts < 2 || KR < 1) fail(-2, "NEWBSP");
    if (d < 1) fail(-12, "NEWBSP");
    const int nq = nder;                          // derivative rows of the points
    const int k = std::min(KR, npts + nq);
    const int e = open && INTERP != 0 && NOEND == 0 ? (k - 1) / 2 : 0;
    const int nc = npts + nq;

    // The conditions in chain order: each point, then its derivative rows.
    std::vector<float> data(z(nc) * z(d), 0.0f);
    std::vector<int> row;    // 1-based rows of derivative conditions
    std::vector<int> order;  // their derivative orders
    std::vector<float> values;
    std::vector<int> orders;
    int rec = first;
    int next_row = 1;
    for (int p = 1; p <= npts; ++p) {
        int q = 0, next = NONE(), prev = NONE();
        values.assign(z(nq + 1) * z(d), 0.0f);
        orders.assign(z(std::max(nq, 1)), 0);
        BSPRPT(rec, d, values, q, orders, next, prev);
        if (q > 0 && e > 0 && (p == 1 || p == npts)) fail(-1, "NEWBSP");
        if (next_row + q > nc) fail(-9, "NEWBSP");
        for (int r = 0; r <= q; ++r) {
            for (int c = 0; c < d; ++c) data[z(next_row - 1 + r) * z(d) + z(c)] = values[z(r) * z(d) + z(c)];
            if (r > 0) {
                row.push_back(next_row + r);
                order.push_back(orders[z(r - 1)]);
            }
        }
        next_row += q + 1;
    }
    if (next_row - 1 != nc) fail(-9, "NEWBSP");
    row.push_back(-1);
    order.push_back(-1);
    return fitted_curve(data, row, order, npts, nq, d, open, INTERP, KR, NOEND, ISTAT);
}

namespace bspline {

int fitted_through(std::span<const float> POINTS, int D, int KR, int& ISTAT) {
    const int npts = D < 1 ? 0 : static_cast<int>(POINTS.size()) / D;
    if (npts < 2 || KR < 1) fail(-2, "NEWBSP");
    FitRoom& room = fit_room();
    room.data.assign(POINTS.begin(), POINTS.begin() + npts * D);
    room.row.assign(1, -1);
    room.order.assign(1, -1);
    return fitted_curve(room.data, room.row, room.order, npts, 0, D, true, 1, KR, 1, ISTAT);
}

}  // namespace bspline

}  // namespace vantel
