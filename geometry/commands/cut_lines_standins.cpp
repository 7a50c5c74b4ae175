// Stand-ins for the cut routines whose bodies are not built yet: each stops
// the run naming itself.
#include "geometry/commands/cut_lines.h"

#include "support/messages.h"

namespace vantel {

// The parameter types must match the header exactly, since a different list would define a
// separate overload and leave the declared routine unresolved at link time.
void CUTLNT(int, int, int, std::span<int>, std::span<float>, int, int&, int&) { SYSERR("CUTLNT"); }
void CUTLIN(int, int, std::span<const float>, float, int&, int&) { SYSERR("CUTLIN"); }
// The stop comes before any argument is read, so the name SURRPL here does not indicate a boundary
// that fails to fit the lines.
void SURRPL(int, int, std::span<const int>, int, int&) { SYSERR("SURRPL"); }
void CRSLIN(int, float, float, int, float&, int&) { SYSERR("CRSLIN"); }
void CRSPLN(int, float, float, int, float&, int&) { SYSERR("CRSPLN"); }
void PNTONL(int, float, float, std::span<const float>, float&, int&) { SYSERR("PNTONL"); }
// ISETS is neither cleared nor filled, and NSETS keeps the caller's value.
void ITMSTS(int, int, std::vector<int>&, int&) { SYSERR("ITMSTS"); }
void STSADD(int, int, std::span<const int>, int) { SYSERR("STSADD"); }
void LCLCYL(std::span<float>, std::span<const float>, std::span<float>) { SYSERR("LCLCYL"); }
void LCLSPH(std::span<float>, std::span<const float>, std::span<float>) { SYSERR("LCLSPH"); }
void GLIN35(int, int&, int&) { SYSERR("GLIN35"); }

}  // namespace vantel
