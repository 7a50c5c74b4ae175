// The boundary surfaces of the crack region: the last geometric step of the
// crack mesh, which gives coordinates to the nodes of the refinement ring and
// of the crack region that the patches round the front left without them.
//
// The ring is cut into segments, one at the start of every ring position; a
// segment is a Coons patch between four working curves in the crack
// coordinate system: C4 up the crack plane through nodes of the crack and
// crack-tip regions (from P0 on the wall's second surface to Q0 on its first
// surface), C2 down the block boundary through the kept nodes, C1 and C3
// along the second and first surfaces. Coons parameter s runs from the crack
// plane (0) to the block boundary (1); t from the second surface (0) to the
// first (1). The layers of the ring sit at s = FRACS(j). The curves are open
// polylines made in the working auxiliary; CURVES holds C1 to C4 (NONE: not
// made) and RANGES their parameter intervals a1, b1, ..., a4, b4. Every node
// placed here gets coordinate state 2 (node tag 3).
//
// Boxes are the CBX records of selection SEL keyed (region, part, i, j);
// CSYS the twelve reals of the crack coordinate system. STATUS is 0 or the
// status of the first database switch, curve creation or box completion that
// failed; inconsistencies of the boxes stop the run with the routine's name.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vantel {

using BoundaryPoint = std::array<float, 3>;

// --- The two drivers -------------------------------------------------------------------------------
// A surface crack: the crack's surface nodes, the under layers, the walk
// round the ring segment by segment, the over layers shaped between the
// crack faces and the ring, then every crack-region box completed. H is the
// patch radius (not used); OPEN1 the first opening line.
void BNDSFC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS, float H,
            int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL, std::span<const float> CSYS,
            int& STATUS);
// A through-thickness crack with NCR columns of crack-tip boxes (the count
// without TT8): the walk over the ring's layers but the last, then the last
// layer completed box by box (HCOUNT its boxes per position).
void BNDTTC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS,
            std::span<const int> HCOUNT, float H, int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL,
            std::span<const float> CSYS, int& STATUS);

// --- One segment ---------------------------------------------------------------------------------------
// Builds the curves of segment S at crack-region column A: C4 only when it is
// NONE (CLOSE 0 a surface crack, otherwise BNDCRV with NCR the tip column
// count), then C2, C1 and C3. BPAR gets the normalized parameters of C4's
// points at the inner row boundaries; GIVEN1 and GIVEN2 the LAYERS side
// points of C1 and C3 (at FRACS(k) from the crack plane), on the side's
// surfaces or, at the two crack-plane segments where the sides' first
// surfaces differ, on opening line OPEN1.
//
// On a block narrow beside a long crack the levels would lean far along the
// crack from the crack side to the block's nodes; SHARE then gives the levels
// only part of that lean (the given points and the Coons points moved along
// the crack towards C4), and the outermost layer takes the rest.
struct AlongCrackShare {
    float share = 1.0f;       // the part of the lean along the crack that the levels take
    float second = 1.0f;      // the part of SHARE taken on the wall's second surface (t = 0); above it all
    BoundaryPoint along{};    // the crack's direction along its opening line (crack coordinates)
};
void COBDRY(int S, int N2, int A, int NCR, int NTIP, int NOVER, int NUNDER, int LAYERS, int CLOSE,
            std::span<const float> FRACS, std::span<int> CURVES, std::span<float> RANGES, std::vector<float>& BPAR,
            std::vector<BoundaryPoint>& GIVEN2, std::vector<BoundaryPoint>& GIVEN1, int SIDEA1, int SIDEB1,
            int SIDEA2, int SIDEB2, std::span<const float> CSYS, int SEL, int OPEN1, int& STATUS,
            const AlongCrackShare& SHARE = {});
// C4 of a through-thickness crack at column A of B tip columns, through the
// crack-tip boxes' nodes from P0 to Q0 (both out).
void BNDCRV(int A, int B, int NTIP, int NOVER, int NUNDER, std::span<int> CURVES, std::span<float> RANGES,
            std::vector<float>& BPAR, BoundaryPoint& P0, BoundaryPoint& Q0, int SEL, int& STATUS);
// Walks the LAYERS levels of ring position POS depth first from the block
// boundary inwards and places the nodes of the segment's face by COONS (the
// top and, in the first row, the bottom node of a level from GIVEN2 and
// GIVEN1). NMODE 0 the segment at the position's start, 2 at its end; CMODE 1
// completes every walked box, 2 also the box across the segment.
void COOBOX(int LAYERS, int POS, std::span<const int> CURVES, std::span<const float> RANGES,
            std::span<const float> BPAR, std::span<const float> FRACS, std::span<const BoundaryPoint> GIVEN2,
            std::span<const BoundaryPoint> GIVEN1, int NMODE, int CMODE, int SEL, std::span<const float> CSYS,
            int& STATUS, const AlongCrackShare& SHARE = {});
// The bilinearly blended Coons patch of the four curves at (S, T), both in
// [0, 1]; X out. The working auxiliary is current while the curves are
// evaluated, SEL again at the end.
void COONS(float S, float T, std::span<const int> CURVES, std::span<const float> RANGES, BoundaryPoint& X, int SEL,
           int& STATUS);

// --- Node placement ----------------------------------------------------------------------------------
// NODE (crack coordinates) carried into model coordinates, projected onto
// SURFACE, located on the curve of line LINE (extended beyond its ends),
// placed there.
void CSRFUC(int NODE, int SURFACE, int LINE, std::span<const float> CSYS, int SEL, int& STATUS);
// The under-layer nodes of column C of the crack region, evenly between the
// crack plane's node on the second surface and the crack-tip tube above it.
void UNDLIN(int C, int NCR, int NTIP, int NUNDER, int SEL, int& STATUS);
// The over-layer boxes of column C (3 to NCR - 2) on one side (SIDE 1 the A
// boxes, 0 the B boxes), at the column's start (END 0) or end (END 1): the
// inner node columns spread evenly between the crack-face boxes and the
// ring, the top nodes on SURFACE.
void BNDPRJ(int NCR, int C, int NOVER, int NUNDER, int NTIP, int SIDE, int END, int SURFACE, int SEL,
            std::span<const float> CSYS, int& STATUS);

}  // namespace vantel
