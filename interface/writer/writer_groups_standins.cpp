// Stand-in: finds no neighbours.
#include "interface/writer/writer_groups_standins.h"

namespace vantel {

void FPTNDS(int, int, int, std::span<int>, int& NN, std::span<int>, int& NP, std::span<float>, int& ISTAT) {
    NN = 0;
    NP = 0;
    ISTAT = kFrontNodesUnknown;
}

}  // namespace vantel
