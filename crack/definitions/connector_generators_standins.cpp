// Stand-ins: the generators make nothing; COMCAX answers that it is not built.
#include "crack/definitions/connector_generators_standins.h"

#include <algorithm>

#include "frame/unbuilt_commands.h"
#include "modeldb/record_files.h"

namespace vantel {

void CG3PNT(std::span<const float>, std::span<const float>, std::span<const float>, std::span<const float>,
            std::span<const float>, int, std::span<const float>) {}
void CG3LIN(std::span<const int>, int, std::span<const int>, std::span<const float>, float, int, int,
            std::span<const float>, int, float, std::span<int> PLACED) {
    std::fill(PLACED.begin(), PLACED.end(), NONE());
}
void CG3SU1(int, std::span<const int>, int, int, int) {}
void CG3SU2(int, std::span<const int>, int, int, int) {}
void CG3SU3(int, std::span<const int>, int, int, int) {}
void CG3BO1(int, int, int) {}
void CG3BO2(int, int) {}
void CG3BO3(int, int) {}

void DF3TUB(int, int, int, int, std::span<int>, int) {}
void CTBPNT(std::span<const float>, std::span<const float>, float, float, int, int, std::span<const float>, int) {}
void CT3LIN(int, int, std::span<const int>, std::span<const int>, int, int, std::span<const float>, int) {}
void CT3SUR(int, int, int, int, int, int) {}
void CT3BOD(int, int, int, int) {}

void COMCAX() { command_not_implemented(); }

}  // namespace vantel
