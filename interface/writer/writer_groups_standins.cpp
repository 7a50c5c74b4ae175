// Stand-ins: each writes nothing.
#include "interface/writer/writer_groups_standins.h"

namespace vantel {

void WGRAV(std::span<float>, int, int, float, int, int, int, int&, int&) {}
void WNLOAD(std::span<float>, int, int, float, int, int, int, int&, int&) {}
void WELOAD(std::span<float>, int, int, float, int, int, int, int&, int&) {}
void WSANDW(int, int, int&, int&) {}
void WSET(std::span<float>, int, int, int, std::string_view, int&, int&) {}
void WACFD1(int, std::span<float>, int, int, int, int&, int&) {}

}  // namespace vantel
