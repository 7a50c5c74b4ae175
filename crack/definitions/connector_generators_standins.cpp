// Stand-ins: the generators make nothing; COMCAX answers that it is not built.
#include "crack/definitions/connector_generators_standins.h"

#include "frame/unbuilt_commands.h"
#include "modeldb/record_files.h"

namespace vantel {

void DF3TUB(int, int, int, int, std::span<int>, int) {}
void CTBPNT(std::span<const float>, std::span<const float>, float, float, int, int, std::span<const float>, int) {}
void CT3LIN(int, int, std::span<const int>, std::span<const int>, int, int, std::span<const float>, int) {}
void CT3SUR(int, int, int, int, int, int) {}
void CT3BOD(int, int, int, int) {}

void COMCAX() { command_not_implemented(); }

}  // namespace vantel
