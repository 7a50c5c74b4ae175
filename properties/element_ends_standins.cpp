// Stand-in: the end nodes' coordinates without eccentricities.
#include "properties/element_ends_standins.h"

#include <array>

#include "modeldb/elements.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {

void ELMEND(int IPEL, int /*IOPT*/, std::span<float> X1, std::span<float> X2, int& IERR) {
    IERR = 1;
    if (IPEL == NONE()) return;
    int kind = 0;
    GELIDT(IPEL, 203, kind);
    if (kind != 2) return;
    // The largest element of the element-type table has 27 nodes.
    std::array<int, 27> nodes{};
    int count = 0;
    GELIDT(IPEL, 209, count);
    if (count < 2 || count > static_cast<int>(nodes.size())) return;
    GELBIP(IPEL, count, nodes, count);
    GNODXZ(nodes[0], X1);
    GNODXZ(nodes[static_cast<std::size_t>(count - 1)], X2);
    IERR = 0;
}

}  // namespace vantel
