// Stand-ins for the surface cut routines not built yet: each stops the run
// naming itself.
#include "geometry/commands/cut_surfaces.h"

#include "support/messages.h"

namespace vantel {

void CUTSFT(int, int, int, std::span<int>, std::span<float>, int, int&, int&) { SYSERR("CUTSFT"); }
void CUTSBP(int, int) { SYSERR("CUTSBP"); }
void PNTBLN(int, int, float&, float&, std::span<float>, int&) { SYSERR("PNTBLN"); }
void SBLCRS(std::span<const int>, int, int, std::span<float>, std::span<int>, int&, int&) { SYSERR("SBLCRS"); }
void CUTLNS(int, float, float, int, int&, std::string_view, int, int&) { SYSERR("CUTLNS"); }
void SHPCRS(int, int, std::span<int>, int, int&, int&) { SYSERR("SHPCRS"); }
void SHPSLN(int, int, int, int, int&, int&) { SYSERR("SHPSLN"); }
void SPLSUR(int, int, int&, int&) { SYSERR("SPLSUR"); }
void CUDSUR(int, std::span<const int>, int, int, int, int&, int&) { SYSERR("CUDSUR"); }

}  // namespace vantel
