// The kernel's shared geometry: matrix helpers, the line pipeline's point
// output, and the clippers that lines, polygons, text and arcs use.
//
// Matrices are 16 reals row by row; a point is the row vector (x, y, z, w)
// and is transformed as p' = p * M. The point under work is the kernel's one
// homogeneous point that PNTOUT and the polygon clipper process. Outcodes:
// 1 x < x min, 2 x > x max, 4 y < y min, 8 y > y max, and while no 2-D
// window is set 16 z < z min, 32 z > z max; 63 marks a point behind the eye.
#pragma once

#include <array>
#include <span>

namespace vantel {

// --- Matrices -------------------------------------------------------------------------------
// M := identity (the library identification routine MATIDN takes texts).
void MATIDN(std::span<float, 16> M);
// R := B * A (B applied first); R may be A or B.
void MT4MUL(std::span<const float, 16> A, std::span<const float, 16> B, std::span<float, 16> R);
// R := V * M; R may be V.
void VECMAT(std::span<const float, 4> V, std::span<const float, 16> M, std::span<float, 4> R);
// The point under work times the current matrix.
void PNTMAT();
// The cores of BGNTRN and ENDTRN: push and pop the matrix, its active flag
// and the composition order flag; false after error 016 (stack full or empty).
bool push_transformation();
bool pop_transformation();
// Inverts M in place (full-pivoting Gauss-Jordan with row and column
// scaling); STATUS 0, or -1 when M is singular.
void INVMT4(std::span<float, 16> M, int& STATUS);
// C := A x B of length 1 (left near zero, with error 015, when too short).
void CROSNV(std::span<const float, 3> A, std::span<const float, 3> B, std::span<float, 3> C);
// The integer part of V (toward zero), held within +-2e9; 0 for a value that is not a number.
int truncated(float V);
// Outcode of the user point P, taken relative to the current position and transformed.
int PNTWIN(std::span<const float, 3> P);

// --- Line pipeline -----------------------------------------------------------------------------
// The line routine behind LINE and LINE3 for the point under work.
void LINCOR(int ROUTINE);
// Outputs the point under work with the pen code and relative kind in the kernel state.
void PNTOUT();

// --- Clipping ------------------------------------------------------------------------------------
// A homogeneous w below this puts a point behind the eye.
inline constexpr float kBehindEye = 1.0e-6f;
// P lies inside the window LIMITS (x min, x max, y min, y max, z min, z max;
// z not tested while a 2-D window is set), edges included; false for a
// coordinate that is not a number.
inline bool inside_window(const std::array<float, 6>& LIMITS, int DIMENSION, const std::array<float, 3>& P) {
    const std::array<float, 6>& w = LIMITS;
    return P[0] >= w[0] && P[0] <= w[1] && P[1] >= w[2] && P[1] <= w[3] &&
           (DIMENSION == 2 || (P[2] >= w[4] && P[2] <= w[5]));
}
int OUTCOD(std::span<const float, 3> P);
// x and y bits against LIMITS (x min, x max, y min, y max).
int OUTLIM(std::span<const float, 3> P, std::span<const float, 4> LIMITS);
// Clips the segment under work of PNTOUT; sets its clip status.
void CLPLIN();
// Moves P along P-Q onto the boundary chosen by CODE.
void CLPBND(std::span<float, 3> P, std::span<const float, 3> Q, int CODE);
// Clips the 2-D segment P-Q in place: 0 inside, 1 P moved, 2 Q moved, 3 both, 4 rejected.
int CLPSEG(std::span<float, 3> P, std::span<float, 3> Q, std::span<const float, 4> LIMITS);
// Feeds the point under work through the polygon clipper: PEN 0 starts, 1
// continues, -1 closes; MODE 1 collects, 2 collects and sends, 0 sends.
// Collected points are appended to XS, YS, ZS at COUNT, as far as the arrays hold them.
void CLPPOL(int PEN, int MODE, std::span<float> XS, std::span<float> YS, std::span<float> ZS, int& COUNT);
// CLPPOL's work on a whole polygon of N points (x, y and z, or Z0 where Z is
// empty), fed with w 1 as the polygon routine feeds them while no matrix is
// active, when every point lies inside the window: the points are output in
// turn and the first again at the close, and the clipper is left as that
// walk leaves it. False, with nothing done, when a point lies outside.
bool clip_inside_polygon(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, float Z0,
                         int N, int MODE, std::span<float> XS, std::span<float> YS, std::span<float> ZS,
                         int& COUNT);
// Whether every point of that polygon lies inside the window (clip_inside_polygon's test alone).
bool polygon_inside_window(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, float Z0,
                           int N);
// The clipper as clip_inside_polygon leaves it after a polygon from FIRST to LAST.
void clipper_after_inside_polygon(const std::array<float, 3>& FIRST, const std::array<float, 3>& LAST);
// 1 when the homogeneous point lies outside the clipper's current plane.
int CLPSID(float X, float Y, float Z, float W);
// Intersection of the edge A-B with the clipper's current plane.
std::array<float, 4> CLPCUT(std::span<const float, 4> A, std::span<const float, 4> B);
// Box corners (N triples x, y, z in user coordinates): 0 all inside, 4 all
// outside one side, 1 otherwise.
int BOXTST(std::span<const float> CORNERS, int N);

}  // namespace vantel
