// Stand-ins until resolution is built: every polygon and every line piece is
// drawn whole, as the depth-sorted mode draws them.
#include "graphics/kernel/hidden/hidden_store.h"

namespace vantel {

void HIDRES(int P) {
    HIDSTO().source = P;
    HIDOUT(P);
}

void HIDLNS() {
    const HiddenLineStore& s = HIDSTO();
    for (int cell = 0; cell < kHiddenGrid * kHiddenGrid; ++cell) {
        for (int l = s.cell_first[static_cast<std::size_t>(cell)]; l != 0; l = s.lines[static_cast<std::size_t>(l)].next) {
            load_working_line(l);
            HIDDRL();
        }
    }
}

}  // namespace vantel
