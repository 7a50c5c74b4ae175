// Cross-section calculators: the section properties of a beam section of a
// standard kind, computed from its dimensions. Each calculator is a pure
// function in single precision with no access to the model; the section
// command stores what it writes as the section's values.
//
// Inputs are the section's dimensions in record order (the section values from
// value 25 on). Outputs are the section values 1 to 16:
//   AREA, IX, IY, IZ, IYZ, WXMIN, WYMIN, WZMIN, SHARY, SHARZ, SHCENY, SHCENZ,
//   SY, SZ, CY, CZ
// The local z axis is the height direction (from the bottom), y the width;
// CY, CZ place the centroid from the bottom right corner. The pipe writes
// values 1 to 14 only. Values not written are left as they were.
#pragma once

#include <span>

namespace vantel {

// --- Calculators, one per section kind ------------------------------------------------------------
// (inner diameter (not read), DY, T, SFY, SFZ)
void SCPIPE(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, TY, BT, TT, BB, TB, SFY, SFZ)
void SCISYM(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, TY, BT, B1, TT, BB, B2, TB, SFY, SFZ)
void SCIUNS(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, TY, BY, TZ, SFY, SFZ, not read, K web location)
void SCCHAN(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, TY, TB, TT, BY, SFY, SFZ)
void SCBOX(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, BB, BT, SFY, SFZ): a trapezoid
void SCBAR(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, TY, BY, TZ, SFY, SFZ, K web location, r fillet radius)
void SCLSEC(std::span<const float> DIMS, std::span<float> VALS);
// (HZI, TY, TB, TT, BY, SFY, SFZ): the I section of equal flanges plus the
// closed cell of the two plates for torsion
void SCDBOT(std::span<const float> DIMS, std::span<float> VALS);

// --- The names the section command calls (forwarders) --------------------------------------------
void SCTPIP(std::span<const float> DIMS, std::span<float> VALS);  // PIPE
void SCTIBM(std::span<const float> DIMS, std::span<float> VALS);  // I
void SCTUSI(std::span<const float> DIMS, std::span<float> VALS);  // UNSYMETRICAL-I
void SCTCHN(std::span<const float> DIMS, std::span<float> VALS);  // CHANNEL
void SCTBOX(std::span<const float> DIMS, std::span<float> VALS);  // BOX
void SCTBAR(std::span<const float> DIMS, std::span<float> VALS);  // BAR
void SCTLSC(std::span<const float> DIMS, std::span<float> VALS);  // L
void SCTDBT(std::span<const float> DIMS, std::span<float> VALS);  // DOUBLE-BOTTOM

}  // namespace vantel
