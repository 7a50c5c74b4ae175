// Coordinate systems: window, viewport, the current transformation and its
// stack, the conversions between user, window and normalised device
// coordinates, and the matrix helpers the kernel shares. Single precision.
#include <algorithm>
#include <cmath>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

// Keeps the window, the viewport and the current 4 by 4 matrix in the shared kernel state and uses
// them to carry points between user, window and normalised device coordinates. Window and viewport
// are held as width and centre per axis, which the normalised conversions combine with the
// window's lower limits. Points are row vectors standing to the left of the matrix, so its fourth
// row holds the translation. The inverse is worked out only on request and then kept, so a caller
// that changes the matrix has to ask for a new one.
constexpr float kShortest = 1.0e-6f;

// Rows are stored one after another and indices start at 0: row 3, column 0 is word 12, the x
// translation for a row vector.
std::size_t at(int i, int j) { return static_cast<std::size_t>(4 * i + j); }

// Stores LOW..HIGH of axis K (1 x, 2 y) as limits (when LIMITS is given) and
// as width and centre; false after reporting error 015 when the width is too small.
bool set_axis(int k, float low, float high, float* limits, std::array<float, 6>& sizes) {
    // Reversed limits give a negative width and are refused like equal ones. The test comes before
    // any store, so a refused axis keeps its old values.
    const float width = high - low;
    if (width < kShortest) {
        report_error(152, 2 * k - 1);
        return false;
    }
    // Each axis owns two neighbouring words: x takes 0 and 1, y takes 2 and 3. Limits of 2 and 10
    // go into sizes as width 8 and centre 6.
    const std::size_t i = static_cast<std::size_t>(2 * (k - 1));
    if (limits != nullptr) {
        limits[i] = low;
        limits[i + 1] = high;
    }
    sizes[i] = width;
    sizes[i + 1] = low + width / 2.0f;
    return true;
}

// (X, Y, Z, 1) * M divided by w.
void transform(float x, float y, float z, const std::array<float, 16>& m, float& xo, float& yo, float& zo) {
    std::array<float, 4> p{x, y, z, 1.0f};
    VECMAT(p, m, p);
    xo = p[0] / p[3];
    yo = p[1] / p[3];
    zo = p[2] / p[3];
}

}  // namespace

// --- Window and viewport ---------------------------------------------------------------------------

void WINDW(float XMIN, float XMAX, float YMIN, float YMAX) {
    if (entry_check(20, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    k.window_dimension = 2;
    if (!set_axis(1, XMIN, XMAX, k.window_limits.data(), k.window_sizes)) return;
    if (!set_axis(2, YMIN, YMAX, k.window_limits.data(), k.window_sizes)) return;
    // A millionth of the window's width, 0.0001 for a width of 100. CROSNV compares the length of
    // its product with this.
    k.smallest_length = k.window_sizes[0] * kShortest;
    // Until a character size has been set, it follows the window at 1/80 of its width and 1/40 of
    // its height: 1.25 by 2.5 in a window of 100 by 100.
    if (!k.char_size_set) {
        k.char_width = std::fabs(XMAX - XMIN) * 0.0125f;
        k.char_height = std::fabs(YMAX - YMIN) * 0.025f;
    }
    if (k.picture > 0) {
        // All six words go out, so the z pair travels with the order although only x and y were
        // changed here.
        SNDOPR(4, 11, std::span<const float>(k.window_sizes), 6);
        if (k.hidden_capture != 0) HIDFWD();
    }
}

void VPORT(float XMIN, float XMAX, float YMIN, float YMAX) {
    if (entry_check(40, 3) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    // No limits are stored for the viewport; WINNDC and NDCWIN recover its lower edge as the
    // centre less half the width.
    if (!set_axis(1, XMIN, XMAX, nullptr, k.viewport_sizes)) return;
    if (!set_axis(2, YMIN, YMAX, nullptr, k.viewport_sizes)) return;
    k.viewport_dimension = 2;
}

void DATWIN(std::span<float, 6> LIMITS) {
    if (entry_check(306, -1) == 0) return;
    std::copy(GKSTAT().window_limits.begin(), GKSTAT().window_limits.end(), LIMITS.begin());
}

// Reads the x and y limits without passing entry_check, so the read itself is not noted;
// note_window_reads can enter such reads afterwards. On false, W is left as it was.
bool window_in_place(std::array<float, 4>& W) {
    const GraphicsKernelState& k = GKSTAT();
    if (k.first_use[0] == 0) return false;
    std::copy_n(k.window_limits.begin(), 4, W.begin());
    return true;
}

// Brings the call report to where COUNT calls of DATWIN would have left it, using the same routine
// number 306 but copying no limits.
void note_window_reads(long COUNT) {
    GraphicsKernelState& k = GKSTAT();
    // Before the first use is set up each call goes through ENTCHK; after it
    // every call notes the same words, the call count going up by one.
    for (; COUNT > 0 && k.first_use[0] == 0; --COUNT) static_cast<void>(entry_check(306, -1));
    if (COUNT <= 0) return;
    note_entry(k, 306);
    // note_entry stands for one of the calls still left, so the others are added by hand: with 5
    // left, 4 more.
    k.report[kReportCall] += static_cast<int>(COUNT - 1);
}

// --- Transformation and its stack ---------------------------------------------------------------------

void IDEN() {
    if (entry_check(26, -1) == 0) return;
    MATIDN(GKSTAT().matrix);
    // While this is 0, USRWIN copies points unchanged and PNTWIN skips the multiplication, so it
    // has to become nonzero whenever another matrix is put in place.
    GKSTAT().matrix_active = 0;
}

void BGNTRN() {
    if (entry_check(35, -1) == 0) return;
    push_transformation();
}

void ENDTRN() {
    if (entry_check(36, -1) == 0) return;
    pop_transformation();
}

// Saves the matrix, its active flag and the composition setting as one level. A full stack is
// reported and nothing changes, so the caller must not pop for a push that returned false.
bool push_transformation() {
    GraphicsKernelState& k = GKSTAT();
    if (k.stack_depth == kStackDepth) {
        report_error(162, k.stack_depth);
        return false;
    }
    if (k.stack_depth == 0) k.composition_bits = 0;
    const std::size_t i = static_cast<std::size_t>(k.stack_depth);
    k.stack_matrix[i] = k.matrix;
    k.stack_active[i] = k.matrix_active;
    // The composition settings form a stack of bits inside one integer, newest lowest. Pushing 1
    // and then 0 gives 1 and then 2; popping reads 0 from 2, halves it to 1, and then reads 1.
    // This relies on composition being 0 or 1.
    k.composition_bits = 2 * k.composition_bits + k.composition;
    ++k.stack_depth;
    return true;
}

bool pop_transformation() {
    GraphicsKernelState& k = GKSTAT();
    if (k.stack_depth == 0) {
        report_error(162, k.stack_depth);
        return false;
    }
    // The depth counts the levels in use, so it is lowered first to reach the topmost one. The
    // current matrix is overwritten, not exchanged.
    --k.stack_depth;
    const std::size_t i = static_cast<std::size_t>(k.stack_depth);
    k.matrix = k.stack_matrix[i];
    k.matrix_active = k.stack_active[i];
    k.composition = k.composition_bits & 1;
    k.composition_bits /= 2;
    return true;
}

void SAVTRN(std::span<float, 16> M) {
    if (entry_check(34, -1) == 0) return;
    std::copy(GKSTAT().matrix.begin(), GKSTAT().matrix.end(), M.begin());
}

// --- Conversions -----------------------------------------------------------------------------------------

void USRWIN(float X, float Y, float Z, float& XW, float& YW, float& ZW) {
    if (entry_check(250, -1) == 0) return;
    const GraphicsKernelState& k = GKSTAT();
    if (k.matrix_active == 0) {
        XW = X;
        YW = Y;
        ZW = Z;
        return;
    }
    transform(X, Y, Z, k.matrix, XW, YW, ZW);
}

// FLAG 1 inverts the current matrix and keeps the result; FLAG 0 reuses the kept inverse, even if
// the matrix has changed since. Converting many points under one matrix therefore needs FLAG 1
// only for the first.
void WINUSR(int FLAG, float XW, float YW, float ZW, float& X, float& Y, float& Z) {
    if (entry_check(249, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int flag = FLAG;
    if (!checked(flag, 1, 0, 1)) return;
    if (flag == 1) {
        std::array<float, 16> m{};
        // SAVTRN passes its own entry check, so the call number is put back afterwards to keep the
        // nested call out of the count.
        const int call = k.report[kReportCall];
        SAVTRN(m);
        k.report[kReportCall] = call;
        int status = 0;
        INVMT4(m, status);
        if (status != 0) {
            // The run normally stops here; a hook that lets it go on gets the point back unchanged.
            report_error(503, -1);
            X = XW;
            Y = YW;
            Z = ZW;
            return;
        }
        // Stored only after the status test, because INVMT4 works in place and leaves a partly
        // reduced matrix when it fails.
        k.inverse = m;
        k.inverse_kept = true;
    }
    // With no inverse kept yet, the identity returns the point unchanged. inverse_kept stays
    // false, so this does not count as a computed inverse.
    if (!k.inverse_kept) MATIDN(k.inverse);
    transform(XW, YW, ZW, k.inverse, X, Y, Z);
}

void WINNDC(float XW, float YW, float ZW, float& XN, float& YN, float& ZN) {
    if (entry_check(248, -1) == 0) return;
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 3> in{XW, YW, ZW};
    std::array<float, 3> out{};
    for (std::size_t a = 0; a < 3; ++a) {
        const float vw = k.viewport_sizes[2 * a];
        const float vc = k.viewport_sizes[2 * a + 1];
        // The distance from the window's lower limit is scaled by viewport width over window width
        // and added to the viewport's lower edge. With a window of 0 to 10 and a viewport of width
        // 1 and centre 0.5, 2.5 becomes 0 + 1 * 2.5 / 10 = 0.25.
        out[a] = (vc - vw / 2.0f) + vw * (in[a] - k.window_limits[2 * a]) / k.window_sizes[2 * a];
    }
    XN = out[0];
    YN = out[1];
    ZN = out[2];
}

void NDCWIN(float XN, float YN, float ZN, float& XW, float& YW, float& ZW) {
    if (entry_check(247, -1) == 0) return;
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 3> in{XN, YN, ZN};
    std::array<float, 3> out{};
    for (std::size_t a = 0; a < 3; ++a) {
        const float vw = k.viewport_sizes[2 * a];
        const float vc = k.viewport_sizes[2 * a + 1];
        // The steps of WINNDC undone in reverse order: with the same window and viewport, 0.25
        // gives 0.25 * 10 / 1 + 0 = 2.5.
        out[a] = (in[a] - (vc - vw / 2.0f)) * k.window_sizes[2 * a] / vw + k.window_limits[2 * a];
    }
    XW = out[0];
    YW = out[1];
    ZW = out[2];
}

// --- Matrix helpers -----------------------------------------------------------------------------------------

void MATIDN(std::span<float, 16> M) {
    std::fill(M.begin(), M.end(), 0.0f);
    for (int i = 0; i < 4; ++i) M[at(i, i)] = 1.0f;
}

// R becomes B times A, in that order, so a row vector multiplied by R meets B first and A second.
// The sum is built in a local array, which lets R be the same storage as A or B.
void MT4MUL(std::span<const float, 16> A, std::span<const float, 16> B, std::span<float, 16> R) {
    std::array<float, 16> r{};
    for (int kk = 0; kk < 4; ++kk) {
        for (int j = 0; j < 4; ++j) {
            const float a = A[at(kk, j)];
            if (a == 0.0f) continue;
            for (int i = 0; i < 4; ++i) r[at(i, j)] += B[at(i, kk)] * a;
        }
    }
    std::copy(r.begin(), r.end(), R.begin());
}

// V is a row vector: each component scales its row of M and the rows are added. A fourth component
// of 0 leaves out the translation row, which PNTWIN relies on. V and R may be the same storage, as
// in PNTMAT.
void VECMAT(std::span<const float, 4> V, std::span<const float, 16> M, std::span<float, 4> R) {
    std::array<float, 4> r{};
    for (int i = 0; i < 4; ++i) {
        const float v = V[static_cast<std::size_t>(i)];
        if (v == 0.0f) continue;
        for (int j = 0; j < 4; ++j) r[static_cast<std::size_t>(j)] += v * M[at(i, j)];
    }
    std::copy(r.begin(), r.end(), R.begin());
}

void PNTMAT() {
    GraphicsKernelState& k = GKSTAT();
    VECMAT(k.point, k.matrix, k.point);
}

// Inverts in place by Gauss-Jordan elimination with full pivoting, after scaling rows and columns
// so that pivots can be compared. On STATUS -1 the contents of M are no longer the matrix passed
// in.
void INVMT4(std::span<float, 16> M, int& STATUS) {
    STATUS = 0;
    std::array<float, 4> row_scale{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> column_scale{1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        float m = 0.0f;
        for (int j = 0; j < 4; ++j) m = std::max(m, std::fabs(M[at(i, j)]));
        // A row of zeros keeps scale 1 rather than being divided by zero; the pivot search then
        // finds the matrix singular.
        if (m > 0.0f) {
            for (int j = 0; j < 4; ++j) M[at(i, j)] /= m;
            row_scale[static_cast<std::size_t>(i)] = m;
        }
    }
    for (int j = 0; j < 4; ++j) {
        float m = 0.0f;
        for (int i = 0; i < 4; ++i) m = std::max(m, std::fabs(M[at(i, j)]));
        // After the row scaling no element exceeds 1, so only columns whose largest element is
        // smaller still need stretching.
        if (m > 0.0f && m < 1.0f) {
            for (int i = 0; i < 4; ++i) M[at(i, j)] /= m;
            column_scale[static_cast<std::size_t>(j)] = m;
        }
    }

    std::array<bool, 4> pivoted{};
    std::array<std::array<int, 2>, 4> swaps{};
    for (int step = 0; step < 4; ++step) {
        float best = 0.0f;
        int pi = -1;
        int pj = -1;
        for (int j = 0; j < 4; ++j) {
            if (pivoted[static_cast<std::size_t>(j)]) continue;
            for (int i = 0; i < 4; ++i) {
                if (pivoted[static_cast<std::size_t>(i)]) continue;
                const float a = std::fabs(M[at(i, j)]);
                if (a > best) {
                    best = a;
                    pi = i;
                    pj = j;
                }
            }
        }
        // Scaling has brought the elements to the order of 1, so this limit judges singularity
        // independently of the units of the matrix.
        if (pi < 0 || best <= kShortest) {
            STATUS = -1;
            return;
        }
        pivoted[static_cast<std::size_t>(pi)] = true;
        if (pi != pj) {
            // Swapping columns brings the pivot onto the diagonal, so a single pivoted flag can
            // close both row and column PI.
            for (int r = 0; r < 4; ++r) std::swap(M[at(r, pi)], M[at(r, pj)]);
        }
        swaps[static_cast<std::size_t>(step)] = {pj, pi};
        const float pivot = M[at(pi, pi)];
        // The pivot's place is reused for the inverse: putting 1 there before the division leaves
        // 1 / pivot. Column PI must be finished before the loop below subtracts multiples of it
        // from the others.
        M[at(pi, pi)] = 1.0f;
        for (int r = 0; r < 4; ++r) M[at(r, pi)] /= pivot;
        for (int c = 0; c < 4; ++c) {
            if (c == pi) continue;
            const float f = M[at(pi, c)];
            M[at(pi, c)] = 0.0f;
            for (int r = 0; r < 4; ++r) M[at(r, c)] -= f * M[at(r, pi)];
        }
    }
    // Column swaps of the matrix turn into row swaps of its inverse and have to be undone last one
    // first.
    for (int step = 3; step >= 0; --step) {
        const auto [j, i] = swaps[static_cast<std::size_t>(step)];
        if (i == j) continue;
        for (int c = 0; c < 4; ++c) std::swap(M[at(j, c)], M[at(i, c)]);
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Rows of the inverse belong to columns of the matrix, so the scales change places
            // here. A diagonal element 4 was scaled to 1, and its inverse 1 divided by row scale 4
            // gives 0.25.
            M[at(i, j)] /= column_scale[static_cast<std::size_t>(i)];
            M[at(i, j)] /= row_scale[static_cast<std::size_t>(j)];
        }
    }
}

void CROSNV(std::span<const float, 3> A, std::span<const float, 3> B, std::span<float, 3> C) {
    const std::array<float, 3> c{A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
    float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    if (length <= GKSTAT().smallest_length) {
        report_error(152, 0);
        // If the call goes on after the report, dividing by 1 hands back the short product itself
        // and avoids a division by zero.
        length = 1.0f;
    }
    for (std::size_t i = 0; i < 3; ++i) C[i] = c[i] / length;
}

int truncated(float V) {
    // NaN is the one value unequal to itself; it becomes 0 because clamp would pass it on to the
    // conversion.
    if (!(V == V)) return 0;
    // The bounds lie inside the range of int, so the conversion is defined for huge values too.
    // The fraction is dropped towards zero: 254.9 gives 254 and -3.7 gives -3.
    return static_cast<int>(std::clamp(V, -2.0e9f, 2.0e9f));
}

int PNTWIN(std::span<const float, 3> P) {
    const GraphicsKernelState& k = GKSTAT();
    // Only the offset from the current position is multiplied, with fourth component 0 so that the
    // translation drops out. Adding k.transformed gives the full product provided it holds that
    // position already multiplied by the matrix.
    std::array<float, 4> d{P[0] - k.position[0], P[1] - k.position[1], P[2] - k.position[2], 0.0f};
    if (k.matrix_active != 0) VECMAT(d, k.matrix, d);
    for (std::size_t i = 0; i < 4; ++i) d[i] += k.transformed[i];
    std::array<float, 3> w{d[0], d[1], d[2]};
    if (d[3] != 1.0f) {
        // Outside a two-dimensional window a w below the limit, negative ones included, is
        // answered with all six low bits set, without dividing or asking OUTCOD.
        if (k.window_dimension != 2 && d[3] < kShortest) return 63;
        if (d[3] != 0.0f) {
            for (std::size_t i = 0; i < 3; ++i) w[i] = d[i] / d[3];
        }
    }
    return OUTCOD(w);
}

}  // namespace vantel
