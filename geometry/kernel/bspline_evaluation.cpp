// B-spline evaluation on the cached Taylor coefficients of the last knot
// interval, the B-spline basis recurrences, and the parameter arithmetic of
// open and closed curves.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace bspline {

void stop_at_once(std::string_view text) {
    MSGWRU(text);
    STPRUN(1);
}

}  // namespace bspline

using namespace bspline;

namespace {

// The highest order the library evaluates (the cache and work rows are sized by it).
constexpr int kMaxOrder = 20;

// De Boor's BSPLVB: the values B(1..jhigh) of the B-splines of order jhigh
// that do not vanish at X in interval LEFT; the state carries the order
// reached so that a later call with INDEX 2 can raise it further.
struct BasisState {
    int j = 1;
    std::array<float, kMaxOrder> deltal{};
    std::array<float, kMaxOrder> deltar{};
};

BasisState basis_state;

template <typename Knot>
void basis(BasisState& s, const Knot& t, int jhigh, int index, float x, int left, std::span<float> b) {
    if (index != 2) {
        s.j = 1;
        b[0] = 1.0f;
        if (s.j >= jhigh) return;
    }
    while (s.j < jhigh && s.j < kMaxOrder) {
        const int jp1 = s.j + 1;
        const auto j0 = static_cast<std::size_t>(s.j - 1);
        s.deltar[j0] = t(left + s.j) - x;
        s.deltal[j0] = x - t(left + 1 - s.j);
        float saved = 0.0f;
        for (int i = 1; i <= s.j; ++i) {
            const auto i0 = static_cast<std::size_t>(i - 1);
            const auto k0 = static_cast<std::size_t>(jp1 - i - 1);
            const float term = b[i0] / (s.deltar[i0] + s.deltal[k0]);
            b[i0] = saved + s.deltar[i0] * term;
            saved = s.deltal[k0] * term;
        }
        b[static_cast<std::size_t>(jp1 - 1)] = saved;
        s.j = jp1;
    }
}

// The Taylor rows CACHE(1..K) (rows of D) at T(L) from the coefficients
// A(L - K + 1 .. L): through the difference table of the derivative splines.
template <typename Knot, typename Coef>
void fill_cache(const Knot& t, const Coef& a, int k, int d, int l, std::span<float> work, std::span<float> cache) {
    const auto K = static_cast<std::size_t>(k);
    const auto D = static_cast<std::size_t>(d);
    // work[(j * K + r) * D + c]: level j, entry r (0 .. K - 1 for A(L - K + 1 + r)), coordinate c.
    const auto at = [&](int j, int r, int c) -> float& {
        return work[(static_cast<std::size_t>(j) * K + static_cast<std::size_t>(r)) * D + static_cast<std::size_t>(c)];
    };
    for (int r = 0; r < k; ++r) {
        for (int c = 0; c < d; ++c) at(0, r, c) = a(l - k + 1 + r, c);
    }
    for (int j = 1; j < k; ++j) {
        for (int r = 0; r < k; ++r) {
            for (int c = 0; c < d; ++c) at(j, r, c) = at(j - 1, r, c);
        }
        for (int r = k - 1; r >= j; --r) {
            const int i = l - k + 1 + r;
            const float diff = t(i + k - j) - t(i);
            if (!(diff > 0.0f)) continue;
            for (int c = 0; c < d; ++c) {
                at(j, r, c) = static_cast<float>(k - j) * (at(j - 1, r, c) - at(j - 1, r - 1, c)) / diff;
            }
        }
    }
    std::array<float, kMaxOrder> b{};
    BasisState s;
    const float x = t(l);
    for (int m = 1; m <= k; ++m) {
        basis(s, t, m, m == 1 ? 1 : 2, x, l, b);
        const int row = k - m;  // c(K - m + 1), from 0
        for (int c = 0; c < d; ++c) {
            float sum = 0.0f;
            for (int i = 1; i <= m; ++i) sum += b[static_cast<std::size_t>(i - 1)] * at(k - m, k - m + i - 1, c);
            cache[static_cast<std::size_t>(row) * D + static_cast<std::size_t>(c)] = sum;
        }
    }
}

// The IDERIV-th derivative at X from the cache rows at T(L).
template <typename Cache>
void horner(const Cache& cache, int k, int d, float tl, float x, int ideriv, std::span<float> result) {
    for (int c = 0; c < d; ++c) {
        float r = 0.0f;
        for (int m = k - ideriv; m >= 1; --m) r = r * (x - tl) / static_cast<float>(m) + cache(ideriv + m, c);
        result[static_cast<std::size_t>(c)] = r;
    }
}

// The interval whose cached piece serves X (BVALU2's step 1).
template <typename Knot>
int piece_of(const Knot& t, int n, int k, float x, int hint) {
    int mflag = 0;
    int l = find_interval(t, n, x, hint, mflag);
    l = std::max(l, k);
    while (l >= k && !(t(l) < t(l + 1))) --l;
    if (l < k) stop_at_once("BVALU2:1");
    return l;
}

bool closed_curve(int curve, float& first, float& last) {
    const CurveRecord r(curve);
    const CurveShape s = shape_of(r);
    first = s.first;
    last = s.last;
    return !s.open;
}

}  // namespace

// --- Evaluation -------------------------------------------------------------------------------------

void BVALU2(std::span<float> RESULT, std::span<const float> T, std::span<const float> A, int N, int K, int D,
            std::span<float> WORK, float X, std::span<float> CACHE, int& L, int IDERIV) {
    const auto t = [&T](int i) { return T[static_cast<std::size_t>(i - 1)]; };
    const auto a = [&A, D](int i, int c) { return A[static_cast<std::size_t>((i - 1) * D + c)]; };
    const int l = piece_of(t, N, K, X, L);
    if (l != L) {
        L = l;
        fill_cache(t, a, K, D, L, WORK, CACHE);
    }
    for (int c = 0; c < D; ++c) RESULT[static_cast<std::size_t>(c)] = 0.0f;
    if (IDERIV >= K || IDERIV < 0) return;
    const auto cache = [&CACHE, D](int r, int c) { return CACHE[static_cast<std::size_t>((r - 1) * D + c)]; };
    horner(cache, K, D, t(L), X, IDERIV, RESULT);
}

void BSPVAL(int CURVE, float T, int IDERIV, std::span<float> RESULT) {
    const BsplineLayout& lay = bspline_layout();
    const CurveRecord r(CURVE);
    const CurveShape s = shape_of(r);
    if (s.k < 1 || s.k > kMaxOrder) fail(-2, "BSPVAL");
    // RESULT takes one real per coordinate: a dimension it cannot hold (a
    // damaged record, or a caller's array too short) would be written past it.
    if (s.d < 1 || static_cast<std::size_t>(s.d) > RESULT.size()) fail(-12, "BSPVAL");
    const float x = s.open ? T : RWRAP(T, s.first, s.last);
    const auto t = [&r, &s](int i) { return r.real(s.knots + i - 1); };
    const int cached = r.word(lay.cache_interval);
    const int l = piece_of(t, s.n, s.k, x, cached);
    const auto D = static_cast<std::size_t>(s.d);
    const auto K = static_cast<std::size_t>(s.k);
    std::vector<float> cache(K * D);
    if (l == cached) {
        GEREAR(r.a, s.cache, r.len, cache, s.k * s.d);
    } else {
        // Only the knots and coefficients of the interval take part.
        std::vector<float> knots(2 * K);
        GEREAR(r.a, s.knots + l - s.k, r.len, knots, 2 * s.k);
        std::vector<float> coefs(K * D);
        GEREAR(r.a, s.coefficients + (l - s.k) * s.d, r.len, coefs, s.k * s.d);
        const auto tw = [&knots, &s, l](int i) { return knots[static_cast<std::size_t>(i - (l - s.k + 1))]; };
        const auto aw = [&coefs, &s, l](int i, int c) {
            return coefs[static_cast<std::size_t>((i - (l - s.k + 1)) * s.d + c)];
        };
        std::vector<float> work(K * K * D);
        fill_cache(tw, aw, s.k, s.d, l, work, cache);
        PUREAR(r.a, s.cache, r.len, cache, s.k * s.d);
        r.put(lay.cache_interval, l);
    }
    for (std::size_t c = 0; c < D; ++c) RESULT[c] = 0.0f;
    if (IDERIV >= s.k || IDERIV < 0) return;
    const auto c = [&cache, D](int row, int col) {
        return cache[static_cast<std::size_t>(row - 1) * D + static_cast<std::size_t>(col)];
    };
    horner(c, s.k, s.d, t(l), x, IDERIV, RESULT);
}

// --- A curve read once ---------------------------------------------------------------------------

namespace bspline {

void CurveReader::load(int curve) {
    curve_ = curve;
    changed_ = false;
    last_kept_ = false;
    const CurveRecord r(curve);
    const BsplineLayout& lay = bspline_layout();
    const int header = std::max({lay.open, lay.dimension, lay.order, lay.coefficients, lay.cache_interval,
                                 lay.first_parameter, lay.last_parameter}) + 1;
    if (r.len < header) {
        // A record too short for its header: the field reads stop the run as they always did.
        shape_ = shape_of(r);
        copied_ = false;
        return;
    }
    // The whole record in one read, its fields taken as shape_of and the
    // field reads take them (a real is its word's bits, true is -1).
    words_.resize(static_cast<std::size_t>(r.len));
    GEI4AR(r.a, 0, r.len, words_, r.len);
    const auto word = [this](int k) { return words_[static_cast<std::size_t>(k)]; };
    const auto real = [this](int k) { return std::bit_cast<float>(words_[static_cast<std::size_t>(k)]); };
    shape_ = shape_from_header(word(lay.open) == -1, word(lay.dimension), word(lay.order), word(lay.coefficients),
                               real(lay.first_parameter), real(lay.last_parameter));
    const CurveShape& s = shape_;
    copied_ = s.k >= 1 && s.k <= kMaxOrder && s.d >= 1 && s.d <= 3 && s.n >= 1 &&
              s.cache + s.k * s.d <= r.len;
    if (!copied_) return;
    const auto copy = [&real](std::vector<float>& to, int from, int n) {
        to.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) to[static_cast<std::size_t>(i)] = real(from + i);
    };
    copy(knots_, s.knots, s.n + s.k);
    copy(coefficients_, s.coefficients, s.n * s.d);
    copy(cache_, s.cache, s.k * s.d);
    work_.resize(static_cast<std::size_t>(s.k * s.k * s.d));
    interval_ = word(lay.cache_interval);
}

float CurveReader::knot(int i) const {
    if (!copied_ || i < 1 || i > shape_.n + shape_.k) {
        float t = 0.0f;
        BSPKNT(curve_, i, t);
        return t;
    }
    return knots_[static_cast<std::size_t>(i - 1)];
}

int CurveReader::interval() const {
    if (!copied_) {
        int i = 0;
        BSPILF(curve_, i);
        return i;
    }
    return interval_;
}

Point CurveReader::point(float t) {
    Point p{};
    if (!copied_) {
        BSPVAL(curve_, t, 0, p);
        return p;
    }
    // The same parameter again gives the same point and leaves the cached
    // interval where it is: the interval found for it is the one cached now.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(t);
    if (last_kept_ && bits == last_t_) return last_point_;
    const CurveShape& s = shape_;
    const float x = s.open ? t : RWRAP(t, s.first, s.last);
    const auto knot = [this](int i) { return knots_[static_cast<std::size_t>(i - 1)]; };
    const int l = piece_of(knot, s.n, s.k, x, interval_);
    if (l != interval_) {
        const auto a = [this, &s](int i, int c) {
            return coefficients_[static_cast<std::size_t>((i - 1) * s.d + c)];
        };
        fill_cache(knot, a, s.k, s.d, l, work_, cache_);
        interval_ = l;
        changed_ = true;
    }
    const auto D = static_cast<std::size_t>(s.d);
    const auto c = [this, D](int row, int col) {
        return cache_[static_cast<std::size_t>(row - 1) * D + static_cast<std::size_t>(col)];
    };
    horner(c, s.k, s.d, knot(l), x, 0, p);
    last_kept_ = true;
    last_t_ = bits;
    last_point_ = p;
    return p;
}

void CurveReader::close() {
    if (!changed_) return;
    changed_ = false;
    const CurveRecord r(curve_);
    PUREAR(r.a, shape_.cache, r.len, cache_, shape_.k * shape_.d);
    r.put(bspline_layout().cache_interval, interval_);
}

}  // namespace bspline

void BSPITV(std::span<const float> T, int LT, float X, int& LEFT, int& MFLAG) {
    static int previous = 1;
    const auto t = [&T](int i) { return T[static_cast<std::size_t>(i - 1)]; };
    LEFT = find_interval(t, LT, X, previous, MFLAG);
    previous = LEFT;
}

void BSPBAS(std::span<const float> T, int JHIGH, int INDEX, float X, int LEFT, std::span<float> B) {
    const auto t = [&T](int i) { return T[static_cast<std::size_t>(i - 1)]; };
    basis(basis_state, t, JHIGH, INDEX, X, LEFT, B);
}

void BSPBSD(std::span<const float> T, int K, int INDEX, float X, int L, std::span<float> B, int NDER) {
    const auto t = [&T](int i) { return T[static_cast<std::size_t>(i - 1)]; };
    const auto k = static_cast<std::size_t>(K);
    if (NDER <= 0) {
        basis(basis_state, t, K, INDEX, X, L, B);
        return;
    }
    if (NDER >= K) {
        for (std::size_t i = 0; i < k; ++i) B[i] = 0.0f;
        return;
    }
    // Values of order K - NDER, then NDER derivative steps, each raising the
    // order by one: B'(i, m + 1) = m (B(i, m) / (t(i + m) - t(i)) - B(i + 1, m) / (t(i + m + 1) - t(i + 1))).
    std::array<float, kMaxOrder + 1> v{};
    basis(basis_state, t, K - NDER, 1, X, L, v);
    for (int m = K - NDER; m < K; ++m) {
        // v holds the m splines L - m + 1 .. L; the new ones are L - m .. L.
        std::array<float, kMaxOrder + 1> w{};
        for (int p = 0; p <= m; ++p) {
            const int i = L - m + p;  // spline index
            const float left = p >= 1 ? v[static_cast<std::size_t>(p - 1)] : 0.0f;   // B(i, m)
            const float right = p < m ? v[static_cast<std::size_t>(p)] : 0.0f;       // B(i + 1, m)
            const float d1 = t(i + m) - t(i);
            const float d2 = t(i + m + 1) - t(i + 1);
            float value = 0.0f;
            if (d1 > 0.0f) value += left / d1;
            if (d2 > 0.0f) value -= right / d2;
            w[static_cast<std::size_t>(p)] = static_cast<float>(m) * value;
        }
        v = w;
    }
    for (std::size_t i = 0; i < k; ++i) B[i] = v[i];
}

// --- Parameter arithmetic ------------------------------------------------------------------------------

namespace bspline {

float parameter_difference(const CurveShape& s, float T1, float T2) {
    if (s.open) return T2 - T1;
    const float f = s.first, l = s.last;
    const float p = l - f;
    if (T1 == T2 || T2 - T1 >= p) return p;
    const float w1 = RWRAP(T1, f, l);
    const float w2 = RWRAP(T2, f, l);
    if (w1 < w2) return w2 - w1;
    if (w1 > w2) return (l - w1) + w2 - f;
    return p;
}

}  // namespace bspline

float BSPDPR(int CURVE, float T1, float T2) { return parameter_difference(shape_of(CurveRecord(CURVE)), T1, T2); }

float BSPWRP(int CURVE, float T1, float T2) { return BSPDPR(CURVE, T1, T2); }

float BSPWR2(int CURVE, float T1, float T2) {
    float f = 0.0f, l = 0.0f;
    if (!closed_curve(CURVE, f, l)) return std::fabs(T2 - T1);
    return BSPDPR(CURVE, T1, T2);
}

void BSPINR(int CURVE, float T1, float T2, float T, float TOL, int& IN) {
    float f = 0.0f, l = 0.0f;
    IN = 0;
    if (!closed_curve(CURVE, f, l)) {
        const float lo = std::min(T1, T2) - TOL;
        const float hi = std::max(T1, T2) + TOL;
        IN = lo <= T && T <= hi ? 1 : 0;
        return;
    }
    const float p = l - f;
    if (T1 == T2 || T2 - T1 >= p - 2.0f * TOL) {
        IN = 1;
        return;
    }
    const float w1 = RWRAP(T1, f, l);
    const float w2 = RWRAP(T2, f, l);
    const float w = RWRAP(T, f, l);
    float lo = w1;
    float hi = w2;
    if (TOL > 0.0f) {
        const float length = w1 < w2 ? w2 - w1 : w2 + (l - w1) - f;
        if (length + 2.0f * TOL >= p) {
            IN = 1;
            return;
        }
        lo = RWRAP(w1 - TOL, f, l);
        hi = RWRAP(w2 + TOL, f, l);
    }
    if (lo < hi) IN = lo <= w && w <= hi ? 1 : 0;
    else IN = w <= hi || w >= lo ? 1 : 0;
}

void BSPEND(int CURVE, float T1, float T2, float T, float TOL, int& IEND) {
    int in = 0;
    BSPINR(CURVE, T1, T2, T, TOL, in);
    if (in == 0) {
        IEND = -1;
        return;
    }
    float f = 0.0f, l = 0.0f;
    float b = std::fabs(T - T1);
    float e = std::fabs(T - T2);
    if (closed_curve(CURVE, f, l)) {
        b = std::min({b, BSPDPR(CURVE, T, T1), BSPDPR(CURVE, T1, T)});
        e = std::min({e, BSPDPR(CURVE, T, T2), BSPDPR(CURVE, T2, T)});
    }
    if (b < e) IEND = b < TOL ? 1 : 0;
    else IEND = e < TOL ? 2 : 0;
}

}  // namespace vantel
