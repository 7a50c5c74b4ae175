// The mathematical library: vectors, matrices, rigid transformations, small
// linear systems, nearest points, polynomial roots, one-variable searches,
// element geometry and graded lengths, for the geometry, meshing and display
// loops.
//
// It computes in single precision in the order written (no fused
// multiply-adds), never issues a message and never allocates: failures come
// back as status codes (0 success, small negative codes as listed) and
// intermediate values live in fixed-size storage of the routine's own. The
// one stop is MIDELM's, on an impossible element kind. Conventions of every
// routine: a vector of N reals is N consecutive floats, a point in space 3, in
// the plane 2; matrices are stored by columns, element (i, j) of a matrix of M
// rows at position i + (j - 1)·M, the row count passed being the leading
// dimension; a rigid transformation is 12 floats, the rotation R by columns
// then the translation t, carrying x to R·x + t; angles are in degrees unless
// a routine says radians. Routines check nothing beyond their counts and
// status cases.
#pragma once

#include <array>
#include <cmath>
#include <span>
#include <string>

namespace vantel {

// ---------------------------------------------------------------------------
// Vectors (N <= 0 does nothing; sums and lengths of no elements are 0).
// Outputs may be the same array as an input unless noted.

// S = sum of A(i)·B(i).
void VDOTN(std::span<const float> A, std::span<const float> B, int N, float& S);
// The same dot product with the count first.
void VDOTN2(int N, std::span<const float> A, std::span<const float> B, float& S);
// Euclidean length of A.
float VLENGN(int N, std::span<const float> A);
// Euclidean distance between A and B.
float VDISTN(int N, std::span<const float> A, std::span<const float> B);
// B = S·A.
inline void VSCALE(std::span<const float> A, float S, int N, std::span<float> B) {
    for (int i = 0; i < N; ++i) B[i] = S * A[i];
}
// C = A - B.
void VSUBN(std::span<const float> A, std::span<const float> B, int N, std::span<float> C);
// C = A + B.
void VADDN(std::span<const float> A, std::span<const float> B, int N, std::span<float> C);
// Copies N words (reals or integers) from A to B.
void VCOPYN(std::span<const float> A, int N, std::span<float> B);
void VCOPYN(std::span<const int> A, int N, std::span<int> B);
// Sets N integers to IVAL / N reals to RVAL.
void IFILLN(int N, int IVAL, std::span<int> IA);
void RFILLN(int N, float RVAL, std::span<float> RA);
// B = A divided by its length; B = A when the length is not positive.
inline void VUNITN(std::span<const float> A, int N, std::span<float> B) {
    float s = 0.0f;
    for (int i = 0; i < N; ++i) s += A[i] * A[i];
    const float length = std::sqrt(s);
    if (length > 0.0f) {
        for (int i = 0; i < N; ++i) B[i] = A[i] / length;
    } else {
        for (int i = 0; i < N; ++i) B[i] = A[i];
    }
}
// C = A x B for 3-vectors; C may be A or B.
inline void VCROSS(std::span<const float> A, std::span<const float> B, std::span<float> C) {
    // Both inputs are read before the output is written, so C may be A or B.
    const float a1 = A[0], a2 = A[1], a3 = A[2];
    const float b1 = B[0], b2 = B[1], b3 = B[2];
    C[0] = a2 * b3 - a3 * b2;
    C[1] = a3 * b1 - a1 * b3;
    C[2] = a1 * b2 - a2 * b1;
}
// The same cross product under its second name.
void VCROS3(std::span<const float> A, std::span<const float> B, std::span<float> C);

// ---------------------------------------------------------------------------
// Matrices (stored by columns, M rows, N columns).

// C(M x N) = A(M x K)·B(K x N); C must not overlap A or B.
void MATMUL(std::span<const float> A, std::span<const float> B, std::span<float> C, int M, int K,
            int N);
// A = the M x N unit matrix (1.0 on the first min(M, N) diagonal places).
void MZERO(std::span<float> A, int M, int N);
// B = the M x N matrix A.
void MCOPY(std::span<const float> A, std::span<float> B, int M, int N);
// Transposes the N x N matrix A in place.
void MTRANS(std::span<float> A, int N);
// B = S·A for M x N matrices; B may be A.
void MSCALE(float S, std::span<const float> A, int M, int N, std::span<float> B);
// IOK = 1 when the N columns of the N x N matrix A are orthonormal within TOL, else 0.
void ORTCHK(std::span<const float> A, int N, float TOL, int& IOK);

// ---------------------------------------------------------------------------
// Scalar helpers.

// Polar form of the plane vector V: R its length, ANGLE in [0, 2π) radians (0 when R <= TOL).
void POLAR2(std::span<const float> V, float TOL, float& ANGLE, float& R);
// X wrapped into the period [A, B).
float RWRAP(float X, float A, float B);
// I wrapped into the cyclic range IA ... IB - 1.
int IWRAP(int I, int IA, int IB);
// Y = X raised to the next step of the series 1, 1.25, 1.5, ... 10 times a power of 10; -1 for X < 1.
void RNDNIC(float X, float& Y);
// The same, under the name the picture module's plot scale uses.
void PRFNUM(float X, float& Y);
// Identification texts of the library, each blank-padded to its caller's size.
void MATIDN(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// ---------------------------------------------------------------------------
// Points, lines and planes. A plane is N + 1 reals (a, d) meaning a·x = d.

// Plane through three points in space, unit normal along (P3 - P1) x (P2 - P1); IOK 1 found, 0 degenerate.
void PLN3PT(std::span<const float> P1, std::span<const float> P2, std::span<const float> P3, float TOLD,
            float TOLN, int& IOK, std::span<float> PLANE);
// Foot of P on the plane, its distance and side (+1 towards the coefficients or on the plane, else -1).
void VPRJPL(std::span<const float> P, std::span<const float> PLANE, int N, std::span<float> FOOT,
            float& DIST, float& SIDE);
// Foot of P on the line through A and B, its distance and parameter T (0 at A, 1 at B).
void VPRJLN(std::span<const float> P, std::span<const float> A, std::span<const float> B, int N,
            std::span<float> FOOT, float& DIST, float& T);
// Foot of P on the line AB (MODE 1), the line through A along B (2) or the segment AB (3);
// ISTAT 0, -1 zero direction, 1 / 2 clamped to A / B.
void VPRJMD(int MODE, int N, std::span<const float> P, std::span<const float> A, std::span<const float> B,
            std::span<float> FOOT, int& ISTAT);
// V = the point at distance D from B towards A, DIST the remaining distance; IERR -1 when A and B coincide.
void VDIFUN(std::span<const float> A, std::span<const float> B, float D, int N, float TOL,
            std::span<float> V, float& DIST, int& IERR);
// Foot of P on the line AB moved the distance D towards P; IERR -1 when P lies on the line.
void VOFFLN(std::span<const float> P, std::span<const float> A, std::span<const float> B, float D, int N,
            float TOL, std::span<float> FOOT, float& DIST, int& IERR);
// Line P1 P2 against a plane in space: IRES 1 crossing at X (parameter T), 2 in the plane, 0 parallel.
void LINPLN(std::span<const float> PLANE, std::span<const float> P1, std::span<const float> P2, float TOLD,
            float TOLA, int& IRES, std::span<float> X, float& T);
// Line P + t·D against a plane (constant in PLANE(N + 1)); IOK 1 crossing at X, 0 parallel.
void LINHPL(std::span<const float> P, std::span<const float> D, std::span<const float> PLANE, int N,
            float TOL, int& IOK, float& T, std::span<float> X);
// LINHPL under its second name: IRES 1 crossing at parameter S and point X, 0 when |n.U| <= CTOL.
void VLNPLN(std::span<const float> P, std::span<const float> U, std::span<const float> PLANE, int N, float CTOL,
            int& IRES, float& S, std::span<float> X);
// Segment SEG (6 reals) against a plane; INPLN 1 with both end points in X when it lies in the plane.
void SEGPLN(int MODE, std::span<const float> PLANE, std::span<const float> SEG, std::span<float> X,
            int& INPLN, int& IOK);
// Parameters T on A1 A2 and S on B1 B2 of the closest approach of two lines;
// IERR -1 parallel, -2 / -3 / -4 first / second / both lines too short.
void LINLIN(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLD, float TOLA, float& T, float& S, int& IERR);
// LINLIN for lines of two coordinates (N 2), the same answers bit for bit.
void closest_approach_2d(const std::array<float, 2>& A1, const std::array<float, 2>& A2,
                         const std::array<float, 2>& B1, const std::array<float, 2>& B2, float TOLD, float TOLA,
                         float& T, float& S, int& IERR);
// True when the two lines are parallel within the angle TOLA (radians); IERR -1 / -2 / -3 too short.
bool LINPAR(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLD, float TOLA, int& IERR);
// Closest points X1, X2 of two lines, their distance, INSIDE 1 when both lie within the segments.
void QUADIN(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLD, float TOLA, std::span<float> X1,
            std::span<float> X2, float& DIST, int& INSIDE, int& IERR);
// QUADIN with TOLD = 0.
void QUADIW(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLA, std::span<float> X1, std::span<float> X2,
            float& DIST, int& INSIDE, int& IERR);
// LINLIN with TOLD = 0.
void QUADUV(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLA, float& T, float& S, int& IERR);
// True when P lies inside the closed polygon of NPT points (the first repeated last).
bool PNTPLG(std::span<const float> P, std::span<const float> PTS, int NPT);
// PNTPLG as 1 or 0.
int PNTPLY(std::span<const float> P, std::span<const float> PTS, int NPT);

// ---------------------------------------------------------------------------
// Rigid transformations (12 reals; builders take the row count N = 3 and the
// column count M = 3 for a pure rotation or 4 with translation).

// Global-to-local transformation of the system with origin O, x towards PX, xy plane through PXY; IERR 0 / -1.
void TRN3PT(std::span<const float> O, std::span<const float> PX, std::span<const float> PXY, float TOL,
            std::span<float> T, int& IERR);
// TI = the inverse of T (TI may be T).
void TRNINV(std::span<const float> T, std::span<float> TI);
// T = T1 after T2 (T may be T1 or T2).
void TRNCMB(std::span<const float> T1, std::span<const float> T2, std::span<float> T);
// Rotation by ANGLE about the axis from P1 to P2; IERR -1 bad size, -2 axis shorter than TOL.
void ROTAXS(std::span<float> T, int N, int M, std::span<const float> P1, std::span<const float> P2,
            float TOL, float ANGLE, int& IERR);
// Rotation by ANGLE about coordinate axis IAXIS through the origin; IERR -1 bad size, -2 bad axis.
void ROTCRD(std::span<float> T, int N, int M, int IAXIS, float ANGLE, int& IERR);
// Rotation by ANGLE about axis IAXIS of the local system TIN; IERR -1, -2, -3 axis, -4 TIN not orthonormal.
void ROTLOC(std::span<float> T, int N, int M, std::span<const float> TIN, float TOL, int IAXIS, float ANGLE,
            int& IERR);
// Mirror in the coordinate plane normal to axis IAXIS; IERR -1 bad size, -2 bad axis.
void MIRCRD(std::span<float> T, int N, int M, int IAXIS, int& IERR);
// Rigid transformation carrying the three points P (9 reals) onto Q; IERR -1 size,
// -2 / -3 / -4 degenerate P / Q / both, -5 / -6 not congruent within TOL.
void TRNPTS(std::span<float> T, int N, int M, std::span<const float> P, std::span<const float> Q, float TOL,
            int& IERR);
// The same routines under the names the geometry modelling and the properties call them by.
void AXSMIR(std::span<float> T, int N, int M, int IAXIS, int& IERR);
void FRMTRN(std::span<float> T, int N, int M, std::span<const float> P, std::span<const float> Q, float TOL,
            int& IERR);
void ROTGAX(std::span<float> T, int N, int M, int IAXIS, float ANGLE, int& IERR);
void ROTLAX(std::span<float> T, int N, int M, std::span<const float> TIN, float TOL, int IAXIS, float ANGLE,
            int& IERR);
// Angles A1, A2, A3 about x, y, z whose product in the order ISEQ (1 to 6) is T's rotation;
// IMIRR 1 and DET < 0 for a mirror; IERR -1 size, -3 not orthonormal, -4 bad order.
void EULANG(std::span<const float> T, int N, int M, int ISEQ, float TOL, float ANGTOL, int& IMIRR,
            float& A1, float& A2, float& A3, float& DET, int& IERR);
// EULANG by the name the transformation listing uses.
void DECTRM(std::span<const float> T, int N, int M, int ISEQ, float TOL, float ANGTOL, int& IMIRR,
            float& A1, float& A2, float& A3, float& DET, int& IERR);

// ---------------------------------------------------------------------------
// Linear equations (N x N, LU with partial pivoting; rows stay in place and
// IPIV(k) names the k-th pivot row).

// Factorises A in place; IERR 0, -1 for N <= 0, -2 at a zero pivot.
void LUFACT(std::span<float> A, std::span<int> IPIV, int N, int& IERR);
// Solves with the factorised A for B; the k-th solution component lands in X(IPIV(k)).
void LUSOLV(std::span<const float> A, std::span<const int> IPIV, int N, std::span<float> X,
            std::span<const float> B, int& IERR);
// AINV = inverse of A (WORK N x (N + 2)); on failure AINV is untouched.
void MATINV(std::span<const float> A, int N, std::span<float> AINV, std::span<float> WORK,
            std::span<int> IPIV, int& IERR);
// DET = determinant of A (WORK N x N); 0 when the factorisation fails.
void MATDET(std::span<const float> A, int N, std::span<float> WORK, std::span<int> IPIV, float& DET);

// ---------------------------------------------------------------------------
// Nearest points. Triangle codes: 0 inside, 1-3 corner, 4-6 edge C1C2, C2C3,
// C3C1. Quadrilateral codes: 0 inside, 1-4 corner, 5-8 edge k - 4 (from corner
// k - 4 to the next). Tetrahedron codes: 1-4 face, 5-8 corner, 9-14 edge C1C2,
// C1C3, C1C4, C2C3, C2C4, C3C4. A quadrilateral Q is its four corners in order
// (12 reals); its bilinear patch is C1 + u·(C2 - C1) + v·(C4 - C1) + u·v·(C1 - C2 + C3 - C4).

// Nearest point X of the triangle C1 C2 C3 to P and its feature code.
void TRINRP(std::span<const float> P, std::span<const float> C1, std::span<const float> C2,
            std::span<const float> C3, std::span<float> X, int& ICODE);
// Nearest point of a flat quadrilateral and its feature code.
void QUADNR(std::span<const float> P, std::span<const float> C1, std::span<const float> C2,
            std::span<const float> C3, std::span<const float> C4, std::span<float> X, int& ICODE);
// Nearest point of the tetrahedron's surface and its feature code.
void TETVOL(std::span<const float> P, std::span<const float> C1, std::span<const float> C2,
            std::span<const float> C3, std::span<const float> C4, std::span<float> X, int& ICODE);
// Nearest point of the bilinear patch of Q (flat or warped); IERR 1 when C2 = C1 or C4 = C1.
void QUADIT(std::span<const float> Q, std::span<const float> P, std::span<float> X, int& IERR);
// Quick closed-form estimate of the patch parameters (u, v) of P, each in [-1, 1]; IERR 0.
void QUADAP(std::span<const float> Q, std::span<const float> P, std::span<float> UV, int& IERR);
// X = the patch point at UV = (u, v).
void QUADPT(std::span<const float> Q, std::span<const float> UV, std::span<float> X);
// The names the mesh coordinate mappings use for QUADAP and QUADPT.
void QUADPR(std::span<const float> Q, std::span<const float> R, std::span<float> UV, int& ISTAT);
void QUADIP(std::span<const float> Q, std::span<const float> UV, std::span<float> X);
// IFLAT 1 when the quadrilateral is flat within TOL (relative to its shorter first edge), else 0.
void QUADFL(std::span<const float> Q, float TOL, int& IFLAT);

// ---------------------------------------------------------------------------
// Roots of monic polynomials. A complex number is 2 floats (real, imaginary);
// a root is real when its imaginary part is exactly 0.

// Value at X of x^N + C(N)·x^(N-1) + ... + C(1).
float POLYEV(int N, std::span<const float> C, float X);
// Value at X of the polynomial last scaled by POLY5R (for the root search).
float POLYEF(float X);
// Roots of x² + B·x + C.
void POLY2R(float B, float C, std::span<float> R1, std::span<float> R2);
// Roots of x² + B·x + C with complex B and C.
void CQUADR(std::span<const float> B, std::span<const float> C, std::span<float> R1, std::span<float> R2);
// Roots of x³ + A·x² + B·x + C (the first one always real).
void POLY3R(float A, float B, float C, std::span<float> R1, std::span<float> R2, std::span<float> R3);
// Roots of x⁴ + A·x³ + B·x² + C·x + D.
void POLY4R(float A, float B, float C, float D, std::span<float> R1, std::span<float> R2,
            std::span<float> R3, std::span<float> R4);
// The five roots of x⁵ + C(5)·x⁴ + ... + C(1) in ROOTS (10 floats); the NREAL real ones first, ascending.
void POLY5R(std::span<const float> C, int& NREAL, std::span<float> ROOTS);

// ---------------------------------------------------------------------------
// Zeros and extrema of a function of one variable. The status form lets the
// function stop a search: a non-zero status it sets comes back as IERR.

using RealFunction = float (*)(float x);
using RealFunctionWithStatus = float (*)(float x, int& status);

// Zero of FUNC between X1 and X2 (of opposite sign); IERR 0, -1 after 50 steps.
void FNZERO(RealFunction FUNC, float X1, float X2, float TOL, float& X, int& IERR);
// Extremum by successive parabolas from X1 ... X; ISMIN 1 for a minimum; IERR 0, -1 flat line, -2 no convergence.
void FNEXTR(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int& ISMIN,
            int& IERR);
// Minimum (IMIN not 0) or maximum (IMIN 0) from X1 ... X, the interval moving outward as needed.
void FNOPTM(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int IMIN,
            int& IERR);
// FNOPTM under its second name.
void FNROOT(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int IMIN,
            int& IERR);
// FNOPTM under its third name, for a search whose function runs FNROOT inside:
// neither keeps state of its own, so the two may nest.
void FNEXT2(RealFunctionWithStatus FUNC, float X1, float& X, float& FX, float XTOL, float PTOL, int IMIN,
            int& IERR);

// ---------------------------------------------------------------------------
// Element geometry. X holds 3 reals per local node in local node order.
//
// The element-type answers come from the model database's element-type
// definitions; the routines reach them through this table of its read
// routines (same names, arguments and statuses), so that they can be given
// the real definitions or a test table.
struct ElementTypeAnswers {
    void (*DTDDIM)(int type, int& dim, int& status);    // dimension class (2 surface, 3 solid)
    void (*DTDNNO)(int type, int& nnod, int& status);   // number of nodes
    void (*DTDNSD)(int type, int& nside, int& status);  // number of sides
    // node list of side ISIDE (NODES filled from its first element)
    void (*DTDSND)(int type, int iside, int& nn, std::span<int> nodes, int& status);
    void (*DTDNKD)(int type, int inode, int& result);   // 0 corner node, 1 other; negative on error
    // first tangent stencil of node INODE on side ISIDE or any side: q1..q4 and kind 1-6; status 1 none
    void (*DTDNDL)(int type, int iside, int inode, std::span<int> nodes, int& kind, int& status);
};

// XN(1..3, node) = unit normal at each node of the element (surface) or of face ISIDE (solid)
// times SCALE(node); nodes not listed keep their XN.
void ELSNRM(const ElementTypeAnswers& types, int ITYPE, int ISIDE, std::span<const float> X,
            std::span<const float> SCALE, std::span<float> XN);
// What ELSNRM asks of the element-type answers for one type and side: the
// nodes it gives normals at, and each one's tangent stencil (kind 1 to 6 and
// its neighbours q1 to q4; kind 0 where the answers give none). Asked once,
// it serves the normals of every element of the type.
struct ElementNormalNodes {
    static constexpr int kMost = 27;
    struct Stencil {
        int kind = 0;
        int q[4] = {};
    };
    int count = 0;
    int nodes[kMost] = {};
    Stencil stencils[kMost];
};
// N := the nodes and stencils of type ITYPE and side ISIDE; false when ELSNRM
// gives no normal for them.
bool element_normal_nodes(const ElementTypeAnswers& types, int ITYPE, int ISIDE, ElementNormalNodes& N);
// ELSNRM with the nodes and stencils asked before.
void element_normals(const ElementNormalNodes& N, std::span<const float> X, std::span<const float> SCALE,
                     std::span<float> XN);
// The same unscaled: the unit normals themselves (a scale of 1 leaves them as
// they are, and a node without one keeps its XN).
void unit_normals(const ElementNormalNodes& N, std::span<const float> X, std::span<float> XN);
// ANG(1..NANG) = corner angles in degrees, face by face (a re-entrant corner above 180).
void ELANGL(const ElementTypeAnswers& types, int ITYPE, std::span<const float> X, std::span<float> ANG,
            int& NANG);
// Centre points of an 8-node quadrilateral (KIND 1, NCENT <= 1) or the six face centres and
// the body centre of a 20-node hexahedron (KIND 2, NCENT <= 7); anything else is a system error.
void MIDELM(int KIND, std::span<const float> X, int NNODE, std::span<float> XMID, int NCENT, int& IERR);

// ---------------------------------------------------------------------------
// Graded lengths, circles and ellipses. MODE 0: the first length A is given;
// any other MODE: A holds a ratio on entry and the first length on return.

// Arithmetic series of N lengths adding up to L: increment D; IERR 0 / -1.
void ARISER(int MODE, float& A, float L, int N, float TOL, float& D, int& IERR);
// Geometric series: factor Q; IERR 0, -1 out of the range set by RTOL, -2 inconsistent input.
void GEOSER(int MODE, float& A, float L, int N, float TOL, float RTOL, float& Q, int& IERR);
// Logarithmic series A·(1 + ln k / (1 + ln Q)): parameter Q; IERR -1 also when uniform.
void GEOAPX(int MODE, float& A, float L, int N, float TOL, float& Q, int& IERR);
// The same law as the factor G of the k-th length A·ln(G·e·k)/ln(G·e): MODE 0
// from the first length A, IERR -1 when L is within TOL of N·A; another MODE
// from the ratio A of the last to the first length, returning the first length
// in A (a ratio within TOL of 1 gives L/N and G 0 with IERR 0).
void LOGSER(int MODE, float& A, float L, int N, float TOL, float& G, int& IERR);
// Line AB against the circle/sphere (C, RAD) in N dimensions: NSOL, points and parameters.
void LINSPH(int N, std::span<const float> C, float RAD, std::span<const float> A, std::span<const float> B,
            int& NSOL, std::span<float> X1, std::span<float> X2, float& T1, float& T2);
// The same without the parameters: the points of line AB at distance RAD from C.
void SPHLIN(int N, std::span<const float> C, float RAD, std::span<const float> A, std::span<const float> B,
            int& NSOL, std::span<float> X1, std::span<float> X2);
// Points of the circle (C, RAD) (in the plane of A, B, C for N = 3) equally far from A and B.
void SPHBIS(int N, std::span<const float> C, float RAD, std::span<const float> A, std::span<const float> B,
            int& NSOL, std::span<float> X1, std::span<float> X2);
// Unit tangent TAN (2 reals) of x²/EA² + y²/EB² = 1 at abscissa X on the half of sign Y, followed clockwise.
void ELLTAN(float EA, float EB, float X, float Y, std::span<float> TAN);
// Line Q1 Q2 against the plane ellipse of centre C, first axis along DIR, semi-axes EA, EB.
void LINELL(std::span<const float> C, std::span<const float> DIR, float EA, float EB,
            std::span<const float> Q1, std::span<const float> Q2, float TOL, float& T1, float& T2,
            std::span<float> X1, std::span<float> X2, int& NSOL);

}  // namespace vantel
