// Corner parameters of the crack lines, the sides of the crack plane and the
// direction of the crack opening.
#include "crack/mesher/crack_line_nodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using geometry_words::kArrayType;

// The crack lines of the current run with their corner-parameter arrays.
struct CrackLine {
    int line = -1;
    bool role_known = false;
    CrackLineRole role = CrackLineRole::opening;
    int array = -1;
};
std::vector<CrackLine>& run_lines() {
    static std::vector<CrackLine> lines;
    return lines;
}

CrackLine& entry_of(int line) {
    std::vector<CrackLine>& lines = run_lines();
    const auto it = std::find_if(lines.begin(), lines.end(), [line](const CrackLine& c) { return c.line == line; });
    if (it != lines.end()) return *it;
    lines.push_back(CrackLine{line, false, CrackLineRole::opening, NONE()});
    return lines.back();
}

constexpr int kTipEndsKind = 10;   // curve kind of a line with fixed end elements
constexpr int kPlainKind = 11;     // curve kind of a line whose elements share it all

enum class Series { geometric, arithmetic, logarithmic };

// The half-steps of the middle elements: each element spans two of them.
// Forward they grow from the first (d) by the series' rule; after the turn
// they follow the rule backwards, so that the second half mirrors the first.
struct HalfSteps {
    Series series = Series::geometric;
    float h = 0.0f;     // the current half-step
    float g = 1.0f;     // growth factor, increment or logarithmic factor
    float c = 0.0f;     // logarithmic scale
    int k = 1;          // logarithmic index of h
    int direction = 1;

    float take() {
        const float v = h;
        advance();
        return v;
    }
    void advance() {
        switch (series) {
            case Series::geometric: h *= g; break;
            case Series::arithmetic: h += g; break;
            case Series::logarithmic:
                k += direction;
                h = c * (1.0f + std::log(g * static_cast<float>(k)));
                break;
        }
    }
    void turn() {
        switch (series) {
            case Series::geometric: g = 1.0f / g; break;
            case Series::arithmetic: g = -g; break;
            case Series::logarithmic: direction = -1; break;
        }
    }
};

// The half-steps of N middle elements over the half length L: uniform for
// DKIND 1 (and any kind not known), a length not above TOL or a first
// half-step not above TOL.
HalfSteps series_of(int dkind, float ratio, float l, int n, float tol) {
    HalfSteps s;
    const float sign = l < 0.0f ? -1.0f : 1.0f;
    const float length = std::fabs(l);
    s.h = l / static_cast<float>(n);
    if (length <= tol || dkind < 2 || dkind > 4) return s;
    float first = ratio;
    float factor = 0.0f;
    int ierr = 0;
    switch (dkind) {
        case 2: GEOSER(1, first, length, n, GCOTOL() / 100.0f, TOLREL(), factor, ierr); break;
        case 3: ARISER(1, first, length, n, TOLZER(), factor, ierr); break;
        default: LOGSER(1, first, length, n, TOLZER(), factor, ierr); break;
    }
    if (ierr != 0) SYSERR("CNPRCR");
    if (!(first > tol)) return s;
    s.h = sign * first;
    switch (dkind) {
        case 2: s.g = factor; break;
        case 3:
            s.series = Series::arithmetic;
            s.g = sign * factor;
            break;
        default:
            // A ratio of 1 gives no logarithmic factor: equal half-steps.
            if (!(factor > 0.0f)) break;
            s.series = Series::logarithmic;
            s.g = factor;
            s.c = s.h / (1.0f + std::log(factor));
            break;
    }
    return s;
}

// Appends to VALUES the corner parameters after T of N middle elements over
// twice the half length L, the last one (the middle elements' end) left out.
void lay_middle(std::vector<float>& values, float t, float l, int n, int dkind, float ratio, float tol) {
    HalfSteps s = series_of(dkind, ratio, l, n, tol);
    const int m = n / 2;
    float last = s.h;
    for (int i = 0; i < m; ++i) {
        const float a = s.take();
        last = s.take();
        t += a + last;
        values.push_back(t);
    }
    s.turn();
    if (n % 2 != 0) {
        t += 2.0f * s.h;
        values.push_back(t);
        s.advance();
    } else {
        s.h = last;
        s.k = 2 * m;
    }
    for (int i = 0; i < m - 1; ++i) {
        t += s.take();
        t += s.take();
        values.push_back(t);
    }
}

}  // namespace

void crack_line_role(int LN, CrackLineRole ROLE) {
    CrackLine& c = entry_of(LN);
    c.role_known = true;
    c.role = ROLE;
}

void free_crack_lines() {
    int status = 0;
    CURAUX(1, status);
    for (const CrackLine& c : run_lines())
        if (c.array != NONE()) DELARR(kArrayType, c.array);
    run_lines().clear();
}

void GLNNEL(int LN, int& N) {
    int idist = 0, ipdist = NONE();
    float fact = 0.0f;
    GDVLIN(LN, N, idist, fact, ipdist);
}

void GLNPAR(int LN, int& ARR) {
    const std::vector<CrackLine>& lines = run_lines();
    const auto it = std::find_if(lines.begin(), lines.end(), [LN](const CrackLine& c) { return c.line == LN; });
    ARR = it == lines.end() ? NONE() : it->array;
}

void CNPRCR(int LN, int DKIND, float RATIO, float TIPSZ, float TRSZ, int& STATUS) {
    const float tol = GCOTOL() / 10.0f;
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(LN, segment, range);
    const int curve = segment[0];
    const float t0 = range[0];
    const float t1 = range[2];
    int kind = 0, link1 = NONE(), link2 = NONE(), order = 0;
    GCRHDR(curve, kind, link1, link2, order);

    CrackLine& entry = entry_of(LN);
    if (entry.array != NONE()) {
        DELARR(kArrayType, entry.array);
        entry.array = NONE();
    }
    int n = 0;
    GLNNEL(LN, n);
    if (n <= 0) SYSERR("CNPRCR");

    std::vector<float> values{t0};
    float l = BSPDPR(curve, t0, t1) / 2.0f;
    if (n <= 3) {
        for (int k = 1; k < n; ++k) values.push_back(t0 + static_cast<float>(k) * (t1 - t0) / static_cast<float>(n));
    } else {
        // An opening line the user drew has ends like a kind-10 line, a front line like a kind-11 one.
        bool tip_ends = kind == kTipEndsKind;
        if (kind != kTipEndsKind && kind != kPlainKind) {
            if (!entry.role_known) SYSERR("CNPRCR");
            tip_ends = entry.role == CrackLineRole::opening;
        }
        if (!tip_ends) {
            lay_middle(values, t0, l, n, DKIND, RATIO, tol);
        } else {
            values.push_back(t0 + TIPSZ);
            if (n == 4) {
                // Tip, two equal elements, tip.
                values.push_back(t0 + TIPSZ + ((t1 - TIPSZ) - (t0 + TIPSZ)) / 2.0f);
            } else {
                values.push_back(t0 + TIPSZ + TRSZ);
                // Five elements: tip, transition, one middle element, transition, tip.
                if (n > 5) lay_middle(values, t0 + TIPSZ + TRSZ, l - (TIPSZ + TRSZ), n - 4, DKIND, RATIO, tol);
                values.push_back(t1 - TRSZ - TIPSZ);
            }
            values.push_back(t1 - TIPSZ);
        }
    }
    values.push_back(t1);

    int array = NONE();
    NWRARR(kArrayType, array, n + 1, 0.0f, STATUS);
    if (STATUS != 0) return;
    entry.array = array;
    int slot = 0;
    FIXARR(kArrayType, array, slot, STATUS);
    if (STATUS != 0) return;
    for (int k = 0; k <= n; ++k) {
        PURARR(slot, k + 1, values[static_cast<std::size_t>(k)], STATUS);
        if (STATUS != 0) return;
    }
    RELARR(array, slot, STATUS);
    entry.array = array;
}

// --- Crack sides -----------------------------------------------------------------------------------

void GSIDSR(std::span<const float> PA, std::span<const float> PB, std::span<const int> SURF,
            std::span<const int> LINES, int& SIDEA1, int& SIDEB1, int& SIDEA2, int& SIDEB2) {
    (void)LINES;
    if (SURF[2] == NONE()) SYSERR("GSIDSR");
    auto off = [](int surf, std::span<const float> p) {
        std::array<float, 3> q{p[0], p[1], p[2]};
        PROSRF(surf, p, 0.0f, q);
        return VDISTN(3, p, q);
    };
    const std::array<float, 4> d{off(SURF[0], PA), off(SURF[0], PB), off(SURF[2], PA), off(SURF[2], PB)};
    // The nearest of the four; equal distances keep the lower number.
    const auto nearest = static_cast<int>(std::min_element(d.begin(), d.end()) - d.begin()) + 1;
    const int fourth = SURF[3] != NONE() ? SURF[3] : SURF[1];
    if (nearest == 1 || nearest == 4) {
        SIDEA1 = SURF[0];
        SIDEB1 = SURF[2];
        SIDEA2 = SURF[1];
        SIDEB2 = fourth;
    } else {
        SIDEA1 = SURF[2];
        SIDEB1 = SURF[0];
        SIDEB2 = SURF[1];
        SIDEA2 = fourth;
    }
}

void OPNDIR(std::span<const float> PA, std::span<const float> PB, int LN, int& DIR) {
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(LN, segment, range);
    std::array<float, 3> p0{}, p1{}, foot{};
    BSPVAL(segment[0], range[0], 0, p0);
    BSPVAL(segment[0], range[2], 0, p1);
    float dist = 0.0f, ta = 0.0f, tb = 0.0f;
    VPRJLN(PA, p0, p1, 3, foot, dist, ta);
    VPRJLN(PB, p0, p1, 3, foot, dist, tb);
    DIR = ta < tb ? 1 : 2;
}

}  // namespace vantel
