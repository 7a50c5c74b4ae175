// The stack machine of stored expressions and its three entries: at a point,
// where a band cuts a segment, and at a point of a segment.
#include "frame/expression_evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/expression_store.h"
#include "frame/expression_store_internal.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

// Entries of the evaluation stack; the input refuses a formula that needs more.
constexpr int kStackSize = 100;

// Evaluation codes.
enum Code {
    kNumber = 1,
    kPoint = 2,
    kParenthesis = 7,
    kAdd = 8,
    kSubtract = 9,
    kMultiply = 10,
    kDivide = 11,
    kPower = 12,
    kLinear2 = 13,
    kLinear3 = 14,
    kRadius = 16,
    kMin = 17,
    kMax = 18,
    kSin = 19,
    kCos = 20,
    kCylinderRadial = 21,
    kCylinderAngle = 22,
    kOnlyBetween = 23,
    kValueBetween = 24,
    kAbs = 25,
    kSign = 26,
    kExp = 27,
    kLn = 28,
    kDim = 29,
    kSqrt = 30,
};

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec along(const Vec& p, const Vec& l, float t) { return {p[0] + t * l[0], p[1] + t * l[1], p[2] + t * l[2]}; }
float length(const Vec& a) { return std::sqrt(dot(a, a)); }

// How the band functions work: at the point of evaluation, or on a segment
// for CWHEXP or CPIEXP.
enum class Band { AtPoint, Where, Piece };

// The band of points A and B = A + U against the segment from P1 to END.
struct SegmentTest {
    Vec cut{};
    bool band = false;
};

SegmentTest test_segment(const Vec& a, const Vec& u, const Vec& p1, const Vec& end) {
    const Vec l = sub(end, p1);
    const float ll = dot(l, l);
    const Vec b = along(a, u, 1.0F);
    float ta = 0.0F;
    float tb = 0.0F;
    float w = 0.0F;
    if (ll > 0.0F) {
        ta = dot(sub(a, p1), l) / ll;
        tb = dot(sub(b, p1), l) / ll;
        w = GCOTOL() / std::sqrt(ll);
    }
    const bool in_a = ta >= -w && ta <= 1.0F + w;
    const bool in_b = tb >= -w && tb <= 1.0F + w;
    SegmentTest s;
    if (in_a && in_b) {
        s.cut = along(p1, l, tb > ta && ta > w ? ta : tb);
    } else if (in_a) {
        s.cut = along(p1, l, ta);
    } else if (in_b) {
        s.cut = along(p1, l, tb);
    } else {
        s.cut = end;
    }
    s.band = ((tb >= -w && ta <= 1.0F + w) || (ta >= -w && tb <= 1.0F + w)) && (ta >= w || tb >= w) &&
             !(ta > 1.0F - w && tb > 1.0F - w);
    return s;
}

// a to the power b. A whole exponent gives the integer power by repeated
// squaring (a negative base stays negative for odd powers); otherwise a
// base below 0 is outside the domain, as is 0 to a negative power.
float power(float a, float b, bool& domain) {
    if (!std::isfinite(b) || b != std::trunc(b)) {
        if (a > 0.0F || (a == 0.0F && b > 0.0F)) return std::pow(a, b);
        domain = true;
        return 0.0F;
    }
    if (a == 0.0F && b < 0.0F) {
        domain = true;
        return 0.0F;
    }
    double e = std::fabs(static_cast<double>(b));
    float r = 1.0F;
    float base = a;
    while (e >= 1.0) {
        if (std::fmod(e, 2.0) == 1.0) r *= base;
        e = std::floor(e / 2.0);
        if (e >= 1.0) base *= base;
    }
    return b < 0.0F ? 1.0F / r : r;
}

// q1 + (q2 - q1) * (s - s1) / (s2 - s1), a linear variation between two
// positions; equal positions (a damaged list) are a domain error.
float between(float q1, float q2, float s, float s1, float s2, bool& domain) {
    if (s2 == s1) {
        domain = true;
        return 0.0F;
    }
    return q1 + (q2 - q1) * (s - s1) / (s2 - s1);
}

// The component of X - K across the axis through K along D.
Vec radial(const Vec& x, const Vec& k, const Vec& d, bool& domain) {
    const Vec r = sub(x, k);
    const float dd = dot(d, d);
    if (dd == 0.0F) {
        domain = true;
        return r;
    }
    return along(r, d, -dot(r, d) / dd);
}

class Machine {
public:
    Machine(std::string_view routine, Band band, const Vec& x, const Vec& p1, const Vec& p2)
        : routine_(routine), mode_(band), x_(x), p1_(p1), end_(p2), cut_point_(p2) {}

    void run();

    float result() const { return sp_ > 0 ? stack_[0] : 0.0F; }
    int ok() const { return ok_ ? 1 : 0; }
    int band() const { return band_; }
    int cut() const { return cut_; }
    const Vec& cut_point() const { return cut_point_; }
    bool domain() const { return domain_; }

private:
    void push(float v) {
        if (sp_ >= kStackSize) expression_store::damaged(routine_);
        stack_[static_cast<std::size_t>(sp_++)] = v;
    }
    // Takes the N operands of a code off the stack: the first of them.
    const float* take(int n) {
        if (sp_ < n) expression_store::damaged(routine_);
        sp_ -= n;
        return &stack_[static_cast<std::size_t>(sp_)];
    }
    static Vec vec(const float* s) { return {s[0], s[1], s[2]}; }
    void between_band(int code);

    std::string_view routine_;
    Band mode_;
    Vec x_;
    Vec p1_;
    Vec end_;  // the end of the segment, moved to a VALUE-BETWEEN cut
    Vec cut_point_;
    std::array<float, kStackSize> stack_;  // entries above sp_ are never read
    int sp_ = 0;
    bool ok_ = true;
    bool domain_ = false;
    int band_ = 0;
    int cut_ = 0;
};

// ONLY-BETWEEN (23) and VALUE-BETWEEN (24): A, U, v; the value v stays.
void Machine::between_band(int code) {
    const float* s = take(7);
    const Vec a = vec(s);
    const Vec u = vec(s + 3);
    const float v = s[6];
    push(v);
    if (mode_ == Band::AtPoint) {
        const float uu = dot(u, u);
        float t = 0.0F;
        if (uu > 0.0F) t = dot(sub(x_, a), u) / uu;
        if (code == kOnlyBetween) {
            const float w = uu > 0.0F ? GCOTOL() / std::sqrt(uu) : 0.0F;
            ok_ = t >= -w && t <= 1.0F + w;
        } else {
            const float w = EPSMCH();
            if (!(t >= -w && t <= 1.0F + w)) stack_[static_cast<std::size_t>(sp_ - 1)] = 0.0F;
        }
        return;
    }
    const SegmentTest test = test_segment(a, u, p1_, end_);
    ok_ = test.band;
    if (code == kOnlyBetween) {
        band_ = test.band ? 1 : 0;
        return;
    }
    const float to_cut = length(sub(test.cut, p1_));
    if (to_cut < length(sub(end_, p1_)) && to_cut > EPSMCH()) {
        end_ = test.cut;
        if (mode_ == Band::Where) {
            cut_ = 1;
            cut_point_ = test.cut;
        }
    }
    // Outside the band the value becomes 0 and the band flag tells the caller
    // so; inside it the piece keeps its value and the flag of the last code.
    if (!ok_) {
        ok_ = true;
        stack_[static_cast<std::size_t>(sp_ - 1)] = 0.0F;
        band_ = 1;
    }
}

void Machine::run() {
    expression_store::require_reading(routine_);
    expression_store::rewind();
    for (;;) {
        int code = 0;
        NXOEXP(code);
        if (code < 0) break;
        if (code != kOnlyBetween && code != kValueBetween) band_ = 0;
        switch (code) {
        case kNumber: {
            float v = 0.0F;
            GEREXP(v);
            push(v);
            break;
        }
        case kPoint: {
            Vec p{};
            GEPEXP(p);
            for (const float c : p) push(c);
            break;
        }
        case kParenthesis: break;
        case kAdd:
        case kSubtract:
        case kMultiply:
        case kDivide:
        case kPower:
        case kMin:
        case kMax:
        case kDim: {
            const float* s = take(2);
            const float a = s[0];
            const float b = s[1];
            float r = 0.0F;
            switch (code) {
            case kAdd: r = a + b; break;
            case kSubtract: r = a - b; break;
            case kMultiply: r = a * b; break;
            case kDivide:
                if (b == 0.0F) domain_ = true;
                else r = a / b;
                break;
            case kPower: r = power(a, b, domain_); break;
            case kMin: r = std::min(a, b); break;
            case kMax: r = std::max(a, b); break;
            default: r = a - b > 0.0F ? a - b : 0.0F; break;
            }
            push(r);
            break;
        }
        case kSin:
        case kCos:
        case kAbs:
        case kSign:
        case kExp:
        case kLn:
        case kSqrt: {
            const float a = *take(1);
            float r = 0.0F;
            switch (code) {
            case kSin: r = std::sin(a); break;
            case kCos: r = std::cos(a); break;
            case kAbs: r = std::fabs(a); break;
            case kSign: r = a >= 0.0F ? 1.0F : -1.0F; break;
            case kExp: r = std::exp(a); break;
            case kLn:
                if (a > 0.0F) r = std::log(a);
                else domain_ = true;
                break;
            default:
                if (a > 0.0F) r = std::sqrt(a);
                else if (a < 0.0F) domain_ = true;
                break;
            }
            push(r);
            break;
        }
        case kLinear2: {
            const float* s = take(8);
            const Vec a = vec(s);
            const Vec u = vec(s + 4);
            push(between(s[3], s[7], dot(sub(x_, a), u), 0.0F, dot(u, u), domain_));
            break;
        }
        case kLinear3: {
            // X - A = alpha U + beta W + gamma (U x W): alpha and beta from
            // the two equations along U and W (U x W is normal to both).
            const float* s = take(12);
            const Vec a = vec(s);
            const Vec u = vec(s + 4);
            const Vec w = vec(s + 8);
            const Vec d = sub(x_, a);
            const float uu = dot(u, u);
            const float uw = dot(u, w);
            const float ww = dot(w, w);
            const float det = uu * ww - uw * uw;
            float r = 0.0F;
            if (det == 0.0F) {
                domain_ = true;
            } else {
                const float du = dot(d, u);
                const float dw = dot(d, w);
                const float alpha = (du * ww - dw * uw) / det;
                const float beta = (dw * uu - du * uw) / det;
                r = s[3] + (s[7] - s[3]) * alpha + (s[11] - s[3]) * beta;
            }
            push(r);
            break;
        }
        case kRadius: {
            const float* s = take(7);
            const float rho = length(sub(x_, vec(s)));
            push(between(s[4], s[6], rho, s[3], s[5], domain_));
            break;
        }
        case kCylinderRadial: {
            const float* s = take(10);
            const float rho = length(radial(x_, vec(s), vec(s + 3), domain_));
            push(between(s[7], s[9], rho, s[6], s[8], domain_));
            break;
        }
        case kCylinderAngle: {
            const float* s = take(12);
            const Vec r = radial(x_, vec(s), vec(s + 3), domain_);
            const Vec r1 = vec(s + 6);
            const float q1 = s[9];
            const float rho = length(r);
            const float rho1 = length(r1);
            if (rho <= GCOTOL() || rho1 == 0.0F) {
                push(q1);
                break;
            }
            const float c = std::clamp(dot(r, r1) / (rho * rho1), -1.0F, 1.0F);
            push(between(q1, s[11], std::acos(c), 0.0F, s[10], domain_));
            break;
        }
        case kOnlyBetween:
        case kValueBetween: between_band(code); break;
        default: return;
        }
        if (!ok_) return;
    }
}

void report_domain(const Machine& m) {
    if (!m.domain() || m.ok() != 1) return;
    MSGPUT("ERROR occured in calculation of an expression");
    MSGUSE(1);
}

Vec vec_of(std::span<const float> p) { return {p[0], p[1], p[2]}; }

}  // namespace

void CPTEXP(std::span<const float> X, int /*IMODE*/, float& RESULT, int& OK) {
    const Vec x = vec_of(X);
    Machine m("CPTEXP", Band::AtPoint, x, x, x);
    m.run();
    RESULT = m.result();
    OK = m.ok();
    report_domain(m);
}

void CWHEXP(std::span<const float> P1, std::span<const float> P2, std::span<float> CUTP, int& ICUT, int& OK) {
    const Vec p1 = vec_of(P1);
    Machine m("CWHEXP", Band::Where, p1, p1, vec_of(P2));
    m.run();
    std::copy(m.cut_point().begin(), m.cut_point().end(), CUTP.begin());
    ICUT = m.cut();
    OK = m.ok();
    report_domain(m);
}

void CPIEXP(std::span<const float> P1, std::span<const float> P2, std::span<const float> X, float& RESULT,
            int& OK, int& IBAND) {
    Machine m("CPIEXP", Band::Piece, vec_of(X), vec_of(P1), vec_of(P2));
    m.run();
    RESULT = m.result();
    OK = m.ok();
    IBAND = m.band();
    report_domain(m);
}

}  // namespace vantel
