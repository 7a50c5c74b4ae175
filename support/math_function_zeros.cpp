// Zeros and extrema of a function of one variable: regula falsi with a
// bisection safeguard, and successive parabolas for extrema. A function with
// a status stops a search by setting it non-zero; that value is returned.
#include <algorithm>
#include <cmath>

#include "support/mathlib.h"

namespace vantel {

void FNZERO(RealFunction FUNC, float X1, float X2, float TOL, float& X, int& IERR) {
    IERR = 0;
    float a = X1, b = X2;
    float fa = FUNC(a);
    if (fa == 0.0f) {
        X = a;
        return;
    }
    float fb = FUNC(b);
    if (fb == 0.0f) {
        X = b;
        return;
    }
    // The bracket's end values are kept: evaluating the function again at an
    // unchanged end would give the same value.
    float x = fb == fa ? (a + b) / 2.0f : b - (b - a) * fb / (fb - fa);
    for (int step = 1; step <= 50; ++step) {
        const float fx = FUNC(x);
        const float product = fa * fx;
        if (product == 0.0f) {
            X = x;
            return;
        }
        if (product < 0.0f) {
            b = x;
            fb = fx;
        } else {
            a = x;
            fa = fx;
        }
        float next;
        if (fb == fa) {
            next = (a + b) / 2.0f;
        } else {
            next = b - (b - a) * fb / (fb - fa);
            const float margin = 0.1f * std::fabs(b - a);
            if (std::fabs(next - a) < margin || std::fabs(next - b) < margin) next = (a + b) / 2.0f;
        }
        if (std::fabs(next - x) <= TOL) {
            X = next;
            return;
        }
        x = next;
    }
    IERR = -1;
    X = x;
}

namespace {

// One evaluation of a search function; false when the function asked to stop
// (its status is then in ierr).
bool evaluate(RealFunctionWithStatus func, float x, float& fx, int& ierr) {
    int status = 0;
    fx = func(x, status);
    if (status == 0) return true;
    ierr = status;
    return false;
}

// Vertex of the parabola through (a, fa), (b, fb), (c, fc), with p and q the
// two slopes' cross products; false when the points lie on a line within PTOL
// (ierr -1 when that line is not flat within XTOL).
bool parabola_vertex(float a, float b, float c, float fa, float fb, float fc, float XTOL, float PTOL,
                     float& vertex, int& ierr) {
    const float p = (fb - fa) * (c - a);
    const float q = (fc - fa) * (b - a);
    if (std::fabs(q - p) <= PTOL) {
        if (std::max(std::fabs(p), std::fabs(q)) > XTOL) ierr = -1;
        return false;
    }
    vertex = ((b + a) * q - (c + a) * p) / (2.0f * (q - p));
    return true;
}

// Half-width of the next bracket around the vertex x.
float next_half_width(float a, float b, float c, float x, float XTOL) {
    float h = std::fabs(b - a);
    if (x >= std::min(a, c) && x <= std::max(a, c)) h = h / 2.0f;
    if (h < XTOL) h = 0.001f * XTOL;
    return h;
}

}  // namespace

void FNEXTR(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int& ISMIN,
            int& IERR) {
    IERR = 0;
    if (X1 == X) {
        IERR = -2;
        return;
    }
    float a = X1, c = X, b = (a + c) / 2.0f;
    float fa, fb, fc;
    if (!evaluate(FUNC, a, fa, IERR) || !evaluate(FUNC, b, fb, IERR) || !evaluate(FUNC, c, fc, IERR)) return;
    const float fmin = std::min({fa, fb, fc});
    const float fmax = std::max({fa, fb, fc});
    for (int k = 1;; ++k) {
        float x;
        if (!parabola_vertex(a, b, c, fa, fb, fc, XTOL, PTOL, x, IERR)) {
            // fb is the value at the search's current point (FX after the first step).
            if (IERR == 0) ISMIN = fb < (fmin + fmax) / 2.0f ? 1 : 0;
            return;
        }
        X = x;
        if (!evaluate(FUNC, X, FX, IERR)) return;
        if (k > 1 && std::fabs(x - b) <= XTOL) {
            ISMIN = FX < (fmin + fmax) / 2.0f ? 1 : 0;
            return;
        }
        if (k > 30) {
            IERR = -2;
            return;
        }
        const float h = next_half_width(a, b, c, x, XTOL);
        b = x;
        a = b - h;
        c = b + h;
        fb = FX;
        if (!evaluate(FUNC, a, fa, IERR) || !evaluate(FUNC, c, fc, IERR)) return;
    }
}

void FNOPTM(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int IMIN,
            int& IERR) {
    IERR = 0;
    if (X1 == X) {
        IERR = -2;
        return;
    }
    const float s = IMIN != 0 ? 1.0f : -1.0f;  // +1 seeks a minimum, -1 a maximum
    float a = std::min(X1, X), c = std::max(X1, X);
    float b = (a + c) / 2.0f;
    float h = c - b;
    float fa, fb, fc;
    if (!evaluate(FUNC, a, fa, IERR) || !evaluate(FUNC, b, fb, IERR) || !evaluate(FUNC, c, fc, IERR)) return;
    for (int k = 1; k <= 50; ++k) {
        float x;
        if (!parabola_vertex(a, b, c, fa, fb, fc, XTOL, PTOL, x, IERR)) return;
        X = x;
        if (!evaluate(FUNC, X, FX, IERR)) return;
        if (s * FX > s * fa && s * FX > s * fc) {
            // An extremum of the wrong kind: move outward on the side of the better end.
            if (s * fc <= s * fa) {
                c = c + h;
                b = (a + c) / 2.0f;
                if (!evaluate(FUNC, b, fb, IERR) || !evaluate(FUNC, c, fc, IERR)) return;
            } else {
                a = a - h;
                b = (a + c) / 2.0f;
                if (!evaluate(FUNC, a, fa, IERR) || !evaluate(FUNC, b, fb, IERR)) return;
            }
            continue;
        }
        if (k > 1 && std::fabs(X - b) <= XTOL) return;
        h = next_half_width(a, b, c, X, XTOL);
        b = X;
        a = b - h;
        c = b + h;
        fb = FX;
        if (!evaluate(FUNC, a, fa, IERR) || !evaluate(FUNC, c, fc, IERR)) return;
    }
    IERR = -2;
}

void FNROOT(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int IMIN,
            int& IERR) {
    FNOPTM(FUNC, X1, X, FX, XTOL, PTOL, IMIN, IERR);
}

void FNEXT2(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int IMIN,
            int& IERR) {
    FNOPTM(FUNC, X1, X, FX, XTOL, PTOL, IMIN, IERR);
}

}  // namespace vantel
