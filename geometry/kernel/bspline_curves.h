// The B-spline library: the curves that carry the geometry of every line,
// intersection, crack front and connector profile.
//
// A curve is a record of type 3 in the model database: open flag, dimension D,
// order K, coefficient count, first and last parameter, up to two critical
// points, the knots, the coefficients (rows of D reals) and an evaluation
// cache (the derivatives at the left knot of the last interval used, so that
// evaluations within one interval cost one Horner scheme each). A
// parameter-list record (type 4) keeps the parameters of the fitted points.
// A curve is made from a short-lived chain of fit-input records (type 2: a
// header and one record per point) in four steps: BSPNHD, BSPNDT per point,
// BSPNAU, NEWBSP; then BSPDLC deletes the chain. Points are parametrised by
// cumulative chord length; closed curves are periodic and parameters are
// wrapped into [first, last) before use. All reals are single precision.
// Fitting failures are fatal (the library's message, then the system-error
// stop); the banded solver's internal checks end the run at once with a short
// text. On the curves stand the queries that place points, cut lines and
// meet curves: location of points (nearest points), plane sections and the
// closest approach of two curves. Record layouts and tolerances:
// geometry/kernel/bspline_types.h.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Creation -------------------------------------------------------------------------------
// A new fit-input header (open or closed, D coordinates); ISTAT the creation status.
int BSPNHD(bool OPEN, int D, int& ISTAT);
// A new point record with the (NQ + 1) x D reals of VALUES (the point, then NQ
// derivative vectors) and the NQ derivative orders, linked after PREV.
int BSPNDT(std::span<const float> VALUES, int D, int NQ, std::span<const int> ORDERS, int PREV, int& ISTAT);
// Writes the number of point records and of derivative conditions into the header.
void BSPNAU(int HDR, int NPTS, int NDER);
// The curve of order KR (at most the number of conditions) fitted through the
// chain of HDR: INTERP 0 takes the data as coefficients; NOEND 0 adds natural
// end conditions to an open curve. ISTAT the creation status (no curve when not 0).
int NEWBSP(int HDR, int INTERP, int KR, int NOEND, int& ISTAT);
// The open curve of order KR through the points of POINTS (D reals each),
// as the four creation steps (no derivatives, INTERP 1, NOEND 1) and BSPDLC
// make it and leave the model. The chain of fit-input records is made and
// deleted only where that changes the model file; else none is made.
int NEWBSP(std::span<const float> POINTS, int D, int KR, int& ISTAT);
// Deletes the header and its chain; HDR becomes NONE.
void BSPDLC(int& HDR);
// Critical points of the fit input (N of them, D coordinates each), and of a curve.
void BSPPCR(int HDR, int N, std::span<const float> C1, std::span<const float> C2);
void BSPGCR(int HDR, int& N, std::span<float> C1, std::span<float> C2);
void BSPSCP(int CURVE, int N, float T1, float T2);
void BSPGCP(int CURVE, int& N, float& T1, float& T2);

// --- Field access -----------------------------------------------------------------------------
void BSPHDR(int CURVE, int& I0, int& L1, int& L2, bool& OPEN, int& D, int& K, int& N, float& TFIRST,
            float& TLAST);
void BSPSET(int CURVE, int I0, int L1, int L2);
void BSPOWN(int CURVE, int& I0, int& L1, int& L2);
// The curve's header as the crack mesher reads it: the curve kind (10 a
// connector crack opening, 11 a half-elliptical crack front), the two record
// links and the order.
void GCRHDR(int CURVE, int& KIND, int& L1, int& L2, int& K);
void BSPRNG(int CURVE, float& TFIRST, float& TLAST);
void BSPOPN(int CURVE, bool& OPEN);
// Whether the curve is closed (periodic).
void BSPCLO(int CURVE, bool& CLOSED);
void BSPORD(int CURVE, int& K);
void BSPNCF(int CURVE, int& N);   // word 6: N, or the fitted conditions of a closed curve
void BSPILF(int CURVE, int& I);   // the cached knot interval (-1: none)
void BSPLNK(int CURVE, int& LIST);
void BSPKNT(int CURVE, int I, float& T);
void BSPNPL(int LIST, int& M);
void BSPPLV(int LIST, int I, float& T);
void BSPCPV(int CURVE, int I, float& T);
// Fit-input readers: the header; one point record (REC advanced to the next);
// the links of a record.
void BSPRHD(int HDR, int& NPTS, int& NDER, bool& OPEN, int& D, int& FIRST, int& LAST);
void BSPRPT(int& REC, int D, std::span<float> VALUES, int& NQ, std::span<int> ORDERS, int& NEXT, int& PREV);
void BSPRLK(int REC, int& NEXT, int& PREV);

// --- Deletion and copies ------------------------------------------------------------------------
// Deletes the curve's parameter list (the link becomes NONE).
void BSPDPL(int CURVE);
// Deletes the curve with its parameter list; CURVE becomes NONE.
void BSPDEL(int& CURVE);
// An exact copy of the curve and its parameter list; BSPCOP is the same.
int BSPDUP(int CURVE);
int BSPCOP(int CURVE);
// The curve carried through the coordinate system SYSTEM (local to global),
// fitted again through the images of its fitted points.
void BSPCPT(int CURVE, std::span<const float> SYSTEM, int& NEWC, int& ISTAT);
// The same, each point moved by OFFSET in SYSTEM's cartesian (MODE 1),
// cylindrical (2) or spherical (3) coordinates; another MODE: ISTAT 1, no curve.
void BSPCPM(int CURVE, std::span<const float> OFFSET, int MODE, std::span<const float> SYSTEM, int& NEWC,
            int& ISTAT);

// --- Messages and identification -------------------------------------------------------------------
// Puts message N (-1 to -14) into the message buffer; another N is a misuse that stops.
void BSPMSG(int N);
// The library's identification texts, each blank-padded to its caller's size.
void BSPBNR(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Evaluation -------------------------------------------------------------------------------------
// RESULT (D reals) = the IDERIV-th derivative of the curve at T (closed curves:
// T wrapped first); zeros for IDERIV of K or more.
void BSPVAL(int CURVE, float T, int IDERIV, std::span<float> RESULT);
// The kernel on whole arrays: knots T(1..N+K), coefficients A (N rows of D),
// WORK (K x K x D reals), CACHE (K rows of D) for the interval L (read and written).
void BVALU2(std::span<float> RESULT, std::span<const float> T, std::span<const float> A, int N, int K, int D,
            std::span<float> WORK, float X, std::span<float> CACHE, int& L, int IDERIV);
// Interval search (LEFT with T(LEFT) <= X < T(LEFT + 1); MFLAG -1 before T(1),
// 1 at or after T(LT)), starting at its previous result.
void BSPITV(std::span<const float> T, int LT, float X, int& LEFT, int& MFLAG);
// The JHIGH non-zero B-splines of order JHIGH at X in interval LEFT (INDEX 1
// starts at order 1, 2 raises the order of the previous call).
void BSPBAS(std::span<const float> T, int JHIGH, int INDEX, float X, int LEFT, std::span<float> B);

// --- Parameter arithmetic ----------------------------------------------------------------------------
// Parameter distance from T1 to T2 (closed curves: forward round the end).
float BSPDPR(int CURVE, float T1, float T2);
float BSPWRP(int CURVE, float T1, float T2);
// As BSPDPR, but |T2 - T1| on an open curve.
float BSPWR2(int CURVE, float T1, float T2);
// IN 1 when T lies in the interval from T1 to T2 widened by TOL.
void BSPINR(int CURVE, float T1, float T2, float T, float TOL, int& IN);
// IEND -1 outside the interval, 1 within TOL of T1, 2 within TOL of T2, else 0.
void BSPEND(int CURVE, float T1, float T2, float T, float TOL, int& IEND);

// --- Fitting steps --------------------------------------------------------------------------------------
// Chord-length parameters TAU of the point rows of DATA (NC rows of D; ROW
// the table of derivative rows, ended by -1); a closed curve gets one more value.
void PARMT2(std::span<const float> DATA, int NQ, std::span<const int> ROW, int D, int NC, bool OPEN, int IGN,
            std::span<float> TAU);
// Knots T of an open curve (KNOT1), an open curve with natural end
// conditions (KNOT0) and a closed curve (KNOT2); NB and NU the border sizes.
void KNOT1(std::span<const float> TAU, std::span<float> T, int NC, int K, int& NB, int& NU);
void KNOT0(std::span<const float> TAU, std::span<float> T, int NC, int K, int& NB, int& NU);
void KNOT2(std::span<const float> TAU, std::span<float> T, int NC, int K, int& NB, int& NU);
// Spreads the NC - NQ point parameters over all NC rows (derivative rows repeat their point's).
void EXPPAR(std::span<const int> ROW, int NQ, int NC, std::span<float> TAU);
// The collocation system of NC rows at the sites TAU (ROW/ORDERS the derivative
// rows, ended by -1) in the N coefficients COEF (rows of D, the data on entry):
// the band (K x M) with row offsets, the right border (M x NU) and the bottom
// border (the last NB rows, NBX by NC by column); factorised and solved in place.
void SPLINT(std::span<const float> TAU, std::span<const int> ORDERS, int NC, std::span<const int> ROW,
            std::span<const float> T, std::span<float> COEF, int N, int K, int D, std::span<float> BAND, int M,
            std::span<int> OFFS, std::span<float> RBORD, int NU, std::span<float> BBORD, int NB, int NBX);
// Elimination without pivoting of the bordered band matrix; a zero pivot stops (message -6).
void BNDFAC(std::span<float> BAND, int K, int M, std::span<const int> OFFS, std::span<float> RBORD, int NU,
            std::span<float> BBORD, int NB, int NBX, int NC);
// Forward and back substitution of one column X (elements STRIDE apart).
void BNDSLV(std::span<const float> BAND, int K, int M, std::span<const int> OFFS, std::span<const float> RBORD,
            int NU, std::span<const float> BBORD, int NB, int NBX, int NC, std::span<float> X, int STRIDE);
// The fit of the NC conditions in COEF (rows of D) through SPLINT, with the
// repeated rows of a closed curve completed.
void BSPFIT(std::span<const float> TAU, std::span<const int> ORDERS, int D, int NC, std::span<const int> ROW,
            bool OPEN, std::span<const float> T, std::span<float> COEF, int K, int NB, int NU);
// The values (NDER 0) or NDER-th derivatives of the K B-splines of order K at X in interval L.
void BSPBSD(std::span<const float> T, int K, int INDEX, float X, int L, std::span<float> B, int NDER);

// --- Drawing ---------------------------------------------------------------------------------------------
// Draws the piece from T1 to T2 through the picture module: a move to its first
// point, then draws with pen IPEN through every knot and the span samples.
void DRAWBS(int CURVE, float T1, float T2, int IPEN);
// Several pieces of one curve drawn in a row (a line's three pickable pieces),
// the curve read out of its record once: each piece is drawn bit for bit as
// DRAWBS draws it, and the curve's evaluation cache goes back to its record
// at end() (or when the object goes). Nothing may change the curve meanwhile.
class CurvePieces {
public:
    explicit CurvePieces(int CURVE);
    ~CurvePieces();
    CurvePieces(const CurvePieces&) = delete;
    CurvePieces& operator=(const CurvePieces&) = delete;
    // As BSPDPR(CURVE, T1, T2).
    float difference(float T1, float T2) const;
    // As DRAWBS(CURVE, T1, T2, IPEN).
    void draw(float T1, float T2, int IPEN);
    void end();

private:
    int curve_;
    bool held_ = false;  // the curve is in the library's drawing reader
};

// --- Location of points ------------------------------------------------------------------------------------
// The searches scan the knot spans and then minimise the squared distance
// (TOL the distance and parameter tolerance, FLAT the flatness of the
// parabolic search); ISTAT -1 when the minimisation fails. They keep their
// curve and point in one work block and are not re-entrant. On an open curve
// BSPLOC may answer a parameter beyond the ends (the last polynomial piece
// continued), which the plane sections rely on.
// Nearest point of the whole curve to P: its parameter T (wrapped) and distance DIST.
void BSPLOC(int CURVE, std::span<const float> P, float TOL, float FLAT, float& T, float& DIST, int& ISTAT);
// The same within the piece from T1 to T2 (round the end of a closed curve when T2 < T1).
void BSPLC2(int CURVE, std::span<const float> P, float T1, float T2, float TOL, float FLAT, float& T, float& DIST,
            int& ISTAT);
// Squared distance from the searched point to the searched curve at T.
float BSPSQD(float T, int& ISTAT);
// The parameters of the fit input's critical points on the new CURVE, stored
// in it; a count above 2 or a point not on the curve: the message, the curve
// deleted and CURVE NONE.
void BSPCRT(int HDR, int& CURVE);
// Moves T (by the secant search, second start T +- H/4) to where the curve
// point is equally far from A and B.
void BSPEQD(std::span<const float> A, std::span<const float> B, int CURVE, float H, float TOL, float& T,
            int& ISTAT);
// The piece T1(1)..T1(2) of C1 against T2(1)..T2(2) of C2 in NS samples: IRES 0
// coincident, 1 coincident in opposite directions, 2 not coincident. BSPCMP is the same.
void BSPCOI(int C1, std::span<const float> T1, int C2, std::span<const float> T2, float TOL, int NS, int& IRES);
void BSPCMP(int C1, std::span<const float> T1, int C2, std::span<const float> T2, float TOL, int NS, int& IRES);

// --- Plane sections (a plane is the normal n(1..D) and c of n.x = c) -----------------------------------------
// The first meeting point P (parameter T) of the plane with the piece T1..T2,
// walking from T1: IRES 1 found, 2 the curve lies in the plane (T = T1), 0 none,
// -1 no convergence. PTOL the parallelism bound of line-plane intersections.
void PLNBSL(int CURVE, std::span<const float> PLANE, int D, float T1, float T2, float TOL, float PTOL, float FLAT,
            std::span<float> P, int& IRES, float& T);
// T driven from T0 onto the plane by tangent steps: IRES 1, or -1 after 100 steps.
void BSPXPL(int CURVE, std::span<const float> PLANE, float T0, float TOL, float PTOL, int& IRES, float& T);
// ISAME 1 when the points at T - H and at TN (T + H, or further on until off the
// plane by more than TOL) lie on one side of the plane or on it, 0 otherwise.
void BSPPSD(std::span<const float> PLANE, int CURVE, float T, float H, float TOL, float& TN, int& ISAME);

// --- Closest approach ---------------------------------------------------------------------------------------
// The parameter T of the piece T1..T2 whose point comes closest to the line
// through A and B, and FOOT, that point's foot on the line.
void DRAWB2(int CURVE, float T1, float T2, std::span<const float> A, std::span<const float> B, float TOL, float& T,
            std::span<float> FOOT);
// The parameters T on the piece T1..T2 of C1 and U on U1..U2 of C2 where the pieces come closest.
void DRAWB3(int C1, float T1, float T2, int C2, float U1, float U2, float TOL, float FLAT, float& T, float& U);

}  // namespace vantel
