// Pieces the B-spline library's files share (geometry kernel only).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vantel::bspline {

// A curve record brought into the buffer pool; addresses hold until the next
// pool call unless the page is pinned.
struct CurveRecord {
    explicit CurveRecord(int curve);
    int word(int k) const;
    float real(int k) const;
    void put(int k, int v) const;
    void put_real(int k, float v) const;
    int ref;
    int a = 0;
    int len = 0;
};

// What a record says about its curve: N is the total coefficient count (for a
// closed curve the fitted conditions plus K - 1); the word offsets of its knots,
// coefficients and cache.
struct CurveShape {
    bool open = true;
    int d = 0;
    int k = 0;
    int n = 0;
    float first = 0.0f;
    float last = 0.0f;
    int knots = 0;
    int coefficients = 0;
    int cache = 0;
};
CurveShape shape_of(const CurveRecord& r);
// The shape from the header's open flag, dimension, order, coefficient word
// (N, or the fitted conditions of a closed curve) and parameter range.
CurveShape shape_from_header(bool open, int d, int k, int nw, float first, float last);

// The open curve of order KR that NEWBSP fits (INTERP 1, NOEND 1) through
// the points of POINTS (D reals each, D at least 1), taken from the caller
// instead of a fit-input chain. ISTAT the creation status.
int fitted_through(std::span<const float> POINTS, int D, int KR, int& ISTAT);

// A point of a curve (D <= 3 coordinates; the rest 0).
using Point = std::array<float, 3>;

// Parameter distance from T1 to T2 on a curve of shape S, as BSPDPR.
float parameter_difference(const CurveShape& s, float T1, float T2);

// A curve read out of its record once, for many evaluations in a row (the
// drawing of a piece): its header, knots, coefficients and evaluation cache.
// point() gives bit for bit what BSPVAL gives, moving the one cached interval
// as BSPVAL does; close() writes a changed cache back to the record, leaving
// it as the same BSPVAL calls would. A record whose order, dimension or
// length is out of range is not copied: point() and knot() then read the
// record through BSPVAL and BSPKNT, with their failures.
class CurveReader {
public:
    void load(int curve);
    const CurveShape& shape() const { return shape_; }
    // Knot I (from 1), as BSPKNT.
    float knot(int i) const;
    // The interval whose cache the curve holds now, as BSPILF.
    int interval() const;
    Point point(float t);
    void close();

private:
    int curve_ = 0;
    CurveShape shape_;
    bool copied_ = false;
    bool changed_ = false;
    int interval_ = 0;
    std::vector<float> knots_, coefficients_, cache_, work_;
    std::vector<int> words_;  // the record as read
    // The last point given and its parameter's bits: a drawing asks for the
    // point where one piece ends again as the start of the next.
    bool last_kept_ = false;
    std::uint32_t last_t_ = 0;
    Point last_point_{};
};

// The IDERIV-th derivative of CURVE at T.
Point point_at(int curve, float t, int ideriv = 0);

// The first D coordinates of P as a point.
inline Point to_point(std::span<const float> p, int d) {
    Point q{};
    const std::size_t n = std::min(p.size(), static_cast<std::size_t>(std::clamp(d, 0, 3)));
    for (std::size_t c = 0; c < n; ++c) q[c] = p[c];
    return q;
}

// A curve's header as the searches use it: NW is word 6 (N, or the fitted
// conditions of a closed curve); the knot spans run from knot K to LAST_KNOT.
struct CurveHeader {
    int id = 0;
    bool open = true;
    int d = 3;
    int k = 0;
    int nw = 0;
    float first = 0.0f;
    float last = 0.0f;
    int coefficients() const { return open ? nw : nw + k - 1; }
    int first_knot() const { return k; }
    int last_knot() const { return open ? nw + 1 : k + nw; }
    float period() const { return last - first; }
    float wrap(float t) const;  // into [first, last) on a closed curve
};
CurveHeader header_of(int curve);
float knot_at(int curve, int i);

// Words of a curve record of N coefficients of order K in D coordinates.
int curve_length(int n, int k, int d);

// The library's message N, then the system-error stop naming ROUTINE.
[[noreturn]] void fail(int message, std::string_view routine);

// The solver's internal checks: the short text, then the end of the run at
// once, without the emergency save.
[[noreturn]] void stop_at_once(std::string_view text);

// The interval LEFT of X among the knots T(1..LT) read through KNOT (T(i) =
// KNOT(i)), searched from HINT: T(LEFT) <= X < T(LEFT + 1); LEFT 1 (MFLAG -1)
// before T(1), LT (MFLAG 1) at or after T(LT).
template <typename Knot>
int find_interval(const Knot& knot, int lt, float x, int hint, int& mflag) {
    mflag = 0;
    if (x < knot(1)) {
        mflag = -1;
        return 1;
    }
    if (x >= knot(lt)) {
        mflag = 1;
        return lt;
    }
    int lo = hint < 1 || hint >= lt ? 1 : hint;
    if (!(knot(lo) <= x)) lo = 1;
    int hi = lo + 1;
    if (!(x < knot(hi))) {
        // Gallop upward, then halve.
        int step = 1;
        hi = lo;
        while (hi < lt && knot(hi) <= x) {
            lo = hi;
            hi = lo + step;
            step *= 2;
            if (hi > lt) hi = lt;
        }
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (knot(mid) <= x) lo = mid;
            else hi = mid;
        }
    }
    return lo;
}

}  // namespace vantel::bspline
