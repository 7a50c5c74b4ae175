// Pictures of lines in one colour and runs of model points seen through a
// matrix, served through fewer entries (line_pictures.h).
#include "graphics/kernel/line_pictures.h"

#include <array>
#include <cstddef>

#include "graphics/kernel/call_sends.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "support/float_lanes.h"

namespace vantel {

void begin_line_picture(int IDENT, int INDEX) { begin_picture_in_line(IDENT, true, INDEX); }

bool quiet_seen_run(std::span<const float, 16> M, std::span<const float> P, std::span<const int> PENS,
                    std::span<float, 3> LAST) {
    GraphicsKernelState& k = GKSTAT();
    const std::size_t n = PENS.size();
    if (n == 0 || k.clipping != 0 || !plain_kernel(k)) return false;
    const RunDevice device = RunDevice::current(k);
    if (device.dispatch.kind != OrderDispatch::kNothing || !device.in_line()) return false;
    int odd_pens = 0;
    for (const int pen : PENS) odd_pens += static_cast<unsigned>(pen) > 5 ? 1 : 0;
    if (odd_pens != 0) return false;
    // Without clipping, quiet_line3_run looks at no point but those it
    // leaves in the state, and the pens say which. Each is the run's point
    // of that index (from 0), the position the run started at, or the state's own.
    constexpr std::ptrdiff_t kStart = -1, kKept = -2;
    const QuietRunEnds e = quiet_run_ends(k, PENS, false);
    std::ptrdiff_t previous = kKept, next = kKept;
    int unsent = 1;
    int kind = k.last_line_kind;
    if (e.end > 0) {
        next = static_cast<std::ptrdiff_t>(e.end - 1);
        unsent = e.end < n ? 1 : 0;
        kind = PENS[e.end - 1];
        if (e.kept) previous = e.line > 0 ? static_cast<std::ptrdiff_t>(e.line - 1) : kStart;
    }
    const ColumnLanes m(M.data());
    const auto seen = [&](std::ptrdiff_t at, const std::array<float, 3>& kept) {
        if (at == kKept) return kept;
        if (at == kStart) return divided(k.transformed);
        const Lanes q = m.seen(&P[3 * static_cast<std::size_t>(at)]);
        return std::array<float, 3>{q[0], q[1], q[2]};
    };
    // The last point, seen once where it is also the last one drawn.
    const auto final_point = static_cast<std::ptrdiff_t>(n - 1);
    const std::array<float, 3> last = seen(final_point, k.next), segment = seen(previous, k.previous);
    const std::array<float, 3> drawn = next == final_point ? last : seen(next, k.next);
    quiet_run_left(k, n, last.data(), PENS[n - 1], next == kKept ? nullptr : drawn.data(), segment.data(), unsent,
                   kind);
    LAST[0] = last[0];
    LAST[1] = last[1];
    LAST[2] = last[2];
    return true;
}

}  // namespace vantel
