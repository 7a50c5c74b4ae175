// The B-spline curve record: creation steps, field access, deletion, copies,
// messages and identification.
#include "geometry/kernel/bspline_curves.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/registry.h"

namespace vantel {

namespace bspline {

// Reads, writes, copies and deletes the three B-spline record types: curves, their parameter lists
// and the short-lived fit-input chains. A routine finds a record's address and length with BUFDAT,
// then moves single words or arrays at the offsets that bspline_layout() gives. A fit runs BSPNHD,
// BSPNDT for each point, BSPNAU, NEWBSP and then BSPDLC; refit follows this path to make the moved
// copies of BSPCPT and BSPCPM, while BSPDUP copies the records word for word. A curve owns its
// parameter list through a link word, so the two are copied and deleted together. Creation
// routines report through ISTAT and return NONE when no record was made, whereas bad indexes and
// dimensions go to fail, which does not return.
CurveRecord::CurveRecord(int curve) : ref(curve) { BUFDAT(kBsplineCurveType, curve, a, len); }

int CurveRecord::word(int k) const {
    int v = 0;
    GEINVA(a, k, len, v);
    return v;
}

float CurveRecord::real(int k) const {
    float v = 0.0f;
    GEREVA(a, k, len, v);
    return v;
}

// Const because the object holds just the record's address and length; the write goes to the model
// record and leaves both as they are.
void CurveRecord::put(int k, int v) const { PUINVA(a, k, len, v); }
void CurveRecord::put_real(int k, float v) const { PUREVA(a, k, len, v); }

CurveShape shape_of(const CurveRecord& r) {
    const BsplineLayout& L = bspline_layout();
    bool open = false;
    GELOVA(r.a, L.open, r.len, open);
    const int d = r.word(L.dimension);
    const int k = r.word(L.order);
    const int nw = r.word(L.coefficients);
    const float first = r.real(L.first_parameter);
    const float last = r.real(L.last_parameter);
    return shape_from_header(open, d, k, nw, first, last);
}

// Works from header values alone, so a caller that already has them needs no record. The offsets
// it sets count from the start of the curve record.
CurveShape shape_from_header(bool open, int d, int k, int nw, float first, float last) {
    const BsplineLayout& L = bspline_layout();
    CurveShape s;
    s.open = open;
    s.d = d;
    s.k = k;
    // The stored count of a closed curve leaves out the k - 1 repeated rows, so they are added
    // before any offset is worked out. With k = 4 and a stored 10, n is 13; the knots then take 17
    // words and, for d = 3, the coefficients 39, with the cache straight after them.
    s.n = nw + (open ? 0 : k - 1);
    s.first = first;
    s.last = last;
    s.knots = L.knots;
    s.coefficients = L.knots + s.n + s.k;
    s.cache = s.coefficients + s.n * s.d;
    return s;
}

// The sum must agree with the offsets of shape_from_header: n + k knots, n rows of d coefficients,
// then k cache rows of d. For n = 5, k = 4, d = 3 it gives 14 + 9 + 15 + 12 = 50 words. For a
// closed curve n is the full count, repeated rows included.
int curve_length(int n, int k, int d) { return 14 + (n + k) + n * d + k * d; }

// The message goes into the buffer before the stop, so the run ends with its reason. Callers rely
// on this not returning and carry on without a check of their own.
[[noreturn]] void fail(int message, std::string_view routine) {
    BSPMSG(message);
    SYSERR(routine);
}

}  // namespace bspline

using namespace bspline;

namespace {

// Length of a fit-input header record. BSPNHD creates with it and chain_leaves_model predicts with
// it, so both must use the same value.
constexpr int kHeaderWords = 13;

// Looks the record up again at each call, so no address is kept while other records are made or
// deleted.
int fit_word(int rec, int k) {
    int a = 0, len = 0, v = 0;
    BUFDAT(kBsplineFitType, rec, a, len);
    GEINVA(a, k, len, v);
    return v;
}

void put_fit_word(int rec, int k, int v) {
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, rec, a, len);
    PUINVA(a, k, len, v);
}

int list_word(int list, int k) {
    int a = 0, len = 0, v = 0;
    BUFDAT(kBsplineListType, list, a, len);
    GEINVA(a, k, len, v);
    return v;
}

// The curve's fitted points carried through FORM, fitted again with the
// curve's order and closure.
template <typename Form>
void refit(int curve, int& newc, int& istat, Form form, std::string_view routine) {
    const CurveRecord r(curve);
    const CurveShape s = shape_of(r);
    if (s.d < 1) fail(-12, routine);
    const int list = r.word(bspline_layout().parameter_list);
    int m = 0;
    BSPNPL(list, m);
    // A closed curve's list ends with the parameter at which it returns to its first point.
    const int points = s.open ? m : m - 1;
    // Set before the first step that can fail, so an early return leaves the caller with NONE.
    newc = NONE();
    const int hdr = BSPNHD(s.open, s.d, istat);
    if (istat != 0) return;
    int prev = hdr;
    // FORM works on three coordinates; a plane curve's third stays 0.
    const auto d = static_cast<std::size_t>(s.d);
    std::vector<float> p(std::max<std::size_t>(d, 3), 0.0f);
    for (int i = 1; i <= points; ++i) {
        float t = 0.0f;
        BSPPLV(list, i, t);
        BSPVAL(curve, t, 0, std::span<float>(p).first(d));
        form(p);
        prev = BSPNDT(p, s.d, 0, std::span<const int>(), prev, istat);
        if (istat != 0) {
            // BSPDLC sets its argument to NONE and hdr is const, so a copy is passed. The failed
            // point was never linked, which leaves the chain whole for deletion.
            int h = hdr;
            BSPDLC(h);
            return;
        }
    }
    BSPNAU(hdr, points, 0);
    // Two parameters mean a two-point fit, which supports no more than order 2, a straight line;
    // otherwise the old order is kept.
    const int order = m == 2 ? 2 : s.k;
    newc = NEWBSP(hdr, 1, order, 1, istat);
    int h = hdr;
    // The chain is deleted whether or not the fit gave a curve; istat still holds the result of
    // NEWBSP.
    BSPDLC(h);
}

}  // namespace

// --- Creation -----------------------------------------------------------------------------------

int BSPNHD(bool OPEN, int D, int& ISTAT) {
    const BsplineLayout& L = bspline_layout();
    // No database declares the fit-input type when it is made: the chain's
    // type is declared where the chain is made (either mode: new or existing).
    BSPDCW("", ISTAT);
    if (ISTAT != 0) return NONE();
    const int hdr = NEWDAT(kBsplineFitType, kHeaderWords, ISTAT);
    if (hdr == NONE()) return NONE();
    // Once the record exists the status is cleared, whatever NEWDAT left in it, so callers can
    // test ISTAT alone.
    ISTAT = 0;
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, hdr, a, len);
    // Both links point at the header itself, which makes an empty ring. BSPNDT inserts into this
    // ring and BSPDLC recognises an empty chain by it.
    PUI4VA(a, L.fit_first, len, hdr);
    PUI4VA(a, L.fit_last, len, hdr);
    PULOVA(a, L.fit_open, len, OPEN);
    PUINVA(a, L.fit_dimension, len, D);
    return hdr;
}

// VALUES must hold at least (NQ + 1) * D reals; extra ones are ignored, as when refit passes three
// for a plane curve. With D = 3 and NQ = 1 the record takes six reals and then one order after the
// fixed words.
int BSPNDT(std::span<const float> VALUES, int D, int NQ, std::span<const int> ORDERS, int PREV, int& ISTAT) {
    const BsplineLayout& L = bspline_layout();
    const int nvalues = (NQ + 1) * D;
    const int rec = NEWDAT(kBsplineFitType, L.point_values + nvalues + NQ, ISTAT);
    if (rec == NONE()) return NONE();
    ISTAT = 0;
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, rec, a, len);
    PUINVA(a, L.point_conditions, len, NQ);
    PUREAR(a, L.point_values, len, VALUES, nvalues);
    if (NQ > 0) PUINAR(a, L.point_values + nvalues, len, ORDERS, NQ);
    // Into the two-way list through the header, after PREV.
    const int next = fit_word(PREV, L.point_next);
    put_fit_word(rec, L.point_next, next);
    put_fit_word(rec, L.point_previous, PREV);
    put_fit_word(next, L.point_previous, rec);
    put_fit_word(PREV, L.point_next, rec);
    return rec;
}

namespace {

// Whether making the fit-input chain of NPTS points of D coordinates and
// deleting it again would leave every word of the model as it is: the type
// declared as BSPDCW declares it, and each record reusing a deleted block
// that its deletion puts back.
bool chain_leaves_model(int npts, int D) {
    constexpr int kMostPoints = 6;
    // The word table has room for the header and six points, so a longer chain is reported as
    // changing the model and is really made.
    if (npts > kMostPoints) return false;
    int missing = 0, nkeys = 0, split = 0;
    bool var = false, self = false, links = false, tree = false;
    GETTYP(kBsplineFitType, missing, var, self, links, tree, nkeys, split);
    // An undeclared type would be declared by BSPDCW, which changes the model. A type declared
    // with other properties is not the one this prediction is about.
    if (missing != 0 || !var || !self || links || tree || nkeys != 0) return false;
    std::array<int, kMostPoints + 1> words{};
    words[0] = kHeaderWords;
    // Sizes are listed in creation order, header first, and must equal what BSPNDT asks for when
    // NQ is 0.
    for (int p = 1; p <= npts; ++p) words[static_cast<std::size_t>(p)] = bspline_layout().point_values + D;
    return made_and_deleted_leave_file(kBsplineFitType,
                                       std::span<const int>(words).first(static_cast<std::size_t>(npts + 1)));
}

}  // namespace

// The curve is fitted straight from POINTS by fitted_through. The chain is made only for its
// effect on the model file and is deleted unread, which is why BSPNAU is not called. A D below 1
// counts as no points, which also avoids the division.
int NEWBSP(std::span<const float> POINTS, int D, int KR, int& ISTAT) {
    ISTAT = 0;
    const int npts = D < 1 ? 0 : static_cast<int>(POINTS.size()) / D;
    if (!chain_leaves_model(npts, D)) {
        int hdr = BSPNHD(true, D, ISTAT);
        if (ISTAT != 0) return NONE();
        int prev = hdr;
        for (int p = 0; p < npts && ISTAT == 0; ++p)
            prev = BSPNDT(POINTS.subspan(static_cast<std::size_t>(p * D), static_cast<std::size_t>(D)), D, 0,
                          std::span<const int>(), prev, ISTAT);
        // Runs before the status check so that a chain broken off at a failed point is deleted
        // too.
        BSPDLC(hdr);
        if (ISTAT != 0) return NONE();
    }
    return fitted_through(POINTS, D, KR, ISTAT);
}

void BSPNAU(int HDR, int NPTS, int NDER) {
    const BsplineLayout& L = bspline_layout();
    put_fit_word(HDR, L.fit_points, NPTS);
    put_fit_word(HDR, L.fit_derivatives, NDER);
}

void BSPDLC(int& HDR) {
    if (HDR == NONE()) return;
    const BsplineLayout& L = bspline_layout();
    // Both links are read while the header still exists; after its deletion HDR serves only as a
    // number to compare with.
    const int first = fit_word(HDR, L.fit_first);
    const int last = fit_word(HDR, L.fit_last);
    DELDAT(kBsplineFitType, HDR);
    if (first != HDR) {
        for (int rec = first;;) {
            // The link must be read before the record holding it is deleted. The walk ends at the
            // last record or where the ring returns to the header.
            const int next = fit_word(rec, L.point_next);
            DELDAT(kBsplineFitType, rec);
            if (rec == last || next == HDR) break;
            rec = next;
        }
    }
    HDR = NONE();
}

// Three reals are copied per point whatever the curve's dimension, so C1 and C2 need three
// elements when used. N is stored as given, even above 2, though no more than two points are kept;
// BSPCRT deals with such a count.
void BSPPCR(int HDR, int N, std::span<const float> C1, std::span<const float> C2) {
    const BsplineLayout& L = bspline_layout();
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, HDR, a, len);
    PUINVA(a, L.fit_critical_count, len, N);
    if (N >= 1) PUREAR(a, L.fit_critical_first, len, C1, 3);
    if (N >= 2) PUREAR(a, L.fit_critical_second, len, C2, 3);
}

// Points beyond the stored count are not written, so C1 and C2 keep their earlier contents there.
void BSPGCR(int HDR, int& N, std::span<float> C1, std::span<float> C2) {
    const BsplineLayout& L = bspline_layout();
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, HDR, a, len);
    GEINVA(a, L.fit_critical_count, len, N);
    if (N >= 1) GEREAR(a, L.fit_critical_first, len, C1, 3);
    if (N >= 2) GEREAR(a, L.fit_critical_second, len, C2, 3);
}

// Both parameters are stored whatever N is; a reader must use N to tell which of them count.
void BSPSCP(int CURVE, int N, float T1, float T2) {
    const BsplineLayout& L = bspline_layout();
    const CurveRecord r(CURVE);
    r.put(L.critical_count, N);
    r.put_real(L.critical_first, T1);
    r.put_real(L.critical_second, T2);
}

void BSPGCP(int CURVE, int& N, float& T1, float& T2) {
    const BsplineLayout& L = bspline_layout();
    const CurveRecord r(CURVE);
    N = r.word(L.critical_count);
    T1 = r.real(L.critical_first);
    T2 = r.real(L.critical_second);
}

// --- Field access ---------------------------------------------------------------------------------

void BSPHDR(int CURVE, int& I0, int& L1, int& L2, bool& OPEN, int& D, int& K, int& N, float& TFIRST,
            float& TLAST) {
    const BsplineLayout& L = bspline_layout();
    BSPOWN(CURVE, I0, L1, L2);
    const CurveRecord r(CURVE);
    GELOVA(r.a, L.open, r.len, OPEN);
    D = r.word(L.dimension);
    K = r.word(L.order);
    N = r.word(L.coefficients);
    TFIRST = r.real(L.first_parameter);
    TLAST = r.real(L.last_parameter);
}

void BSPSET(int CURVE, int I0, int L1, int L2) {
    const BsplineLayout& L = bspline_layout();
    const CurveRecord r(CURVE);
    r.put(L.owner_value, I0);
    r.put(L.owner_first, L1);
    r.put(L.owner_second, L2);
}

void BSPOWN(int CURVE, int& I0, int& L1, int& L2) {
    const BsplineLayout& L = bspline_layout();
    const CurveRecord r(CURVE);
    I0 = r.word(L.owner_value);
    L1 = r.word(L.owner_first);
    L2 = r.word(L.owner_second);
}

// KIND is the owner value that BSPSET stores as I0.
void GCRHDR(int CURVE, int& KIND, int& L1, int& L2, int& K) {
    BSPOWN(CURVE, KIND, L1, L2);
    BSPORD(CURVE, K);
}

void BSPRNG(int CURVE, float& TFIRST, float& TLAST) {
    const BsplineLayout& L = bspline_layout();
    const CurveRecord r(CURVE);
    TFIRST = r.real(L.first_parameter);
    TLAST = r.real(L.last_parameter);
}

void BSPOPN(int CURVE, bool& OPEN) {
    const CurveRecord r(CURVE);
    GELOVA(r.a, bspline_layout().open, r.len, OPEN);
}

void BSPCLO(int CURVE, bool& CLOSED) {
    bool open = true;
    BSPOPN(CURVE, open);
    CLOSED = !open;
}

void BSPORD(int CURVE, int& K) { K = CurveRecord(CURVE).word(bspline_layout().order); }
void BSPNCF(int CURVE, int& N) { N = CurveRecord(CURVE).word(bspline_layout().coefficients); }
void BSPILF(int CURVE, int& I) { I = CurveRecord(CURVE).word(bspline_layout().cache_interval); }
void BSPLNK(int CURVE, int& LIST) { LIST = CurveRecord(CURVE).word(bspline_layout().parameter_list); }

void BSPKNT(int CURVE, int I, float& T) {
    if (I < 1) fail(-5, "BSPKNT");
    T = CurveRecord(CURVE).real(bspline_layout().knots + I - 1);
}

void BSPNPL(int LIST, int& M) { M = list_word(LIST, bspline_layout().list_count); }

void BSPPLV(int LIST, int I, float& T) {
    if (I < 1) fail(-5, "BSPPLV");
    int a = 0, len = 0;
    BUFDAT(kBsplineListType, LIST, a, len);
    GEREVA(a, bspline_layout().list_values + I - 1, len, T);
}

// Needs a curve that still has its list; after BSPDPL the link is NONE.
void BSPCPV(int CURVE, int I, float& T) {
    int list = NONE();
    BSPLNK(CURVE, list);
    BSPPLV(list, I, T);
}

void BSPRHD(int HDR, int& NPTS, int& NDER, bool& OPEN, int& D, int& FIRST, int& LAST) {
    const BsplineLayout& L = bspline_layout();
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, HDR, a, len);
    GEINVA(a, L.fit_points, len, NPTS);
    GEINVA(a, L.fit_derivatives, len, NDER);
    GELOVA(a, L.fit_open, len, OPEN);
    GEINVA(a, L.fit_dimension, len, D);
    GEI4VA(a, L.fit_first, len, FIRST);
    GEI4VA(a, L.fit_last, len, LAST);
}

// Reads one record and steps REC on, so repeated calls walk the chain. The chain is a ring: the
// caller stops when REC comes back to the header, which must not be read as a point.
void BSPRPT(int& REC, int D, std::span<float> VALUES, int& NQ, std::span<int> ORDERS, int& NEXT, int& PREV) {
    const BsplineLayout& L = bspline_layout();
    int a = 0, len = 0;
    BUFDAT(kBsplineFitType, REC, a, len);
    GEINVA(a, L.point_conditions, len, NQ);
    // NQ fixes the layout and so is read first. With D = 2 and NQ = 1 there are four reals, and
    // the order follows at point_values + 4. The sizes are checked before anything is copied into
    // the caller's arrays.
    const int nvalues = (NQ + 1) * D;
    if (NQ < 0 || VALUES.size() < static_cast<std::size_t>(nvalues) || ORDERS.size() < static_cast<std::size_t>(NQ))
        fail(-9, "BSPRPT");
    GEREAR(a, L.point_values, len, VALUES, nvalues);
    if (NQ > 0) GEINAR(a, L.point_values + nvalues, len, ORDERS, NQ);
    GEI4VA(a, L.point_next, len, NEXT);
    GEI4VA(a, L.point_previous, len, PREV);
    REC = NEXT;
}

void BSPRLK(int REC, int& NEXT, int& PREV) {
    const BsplineLayout& L = bspline_layout();
    NEXT = fit_word(REC, L.point_next);
    PREV = fit_word(REC, L.point_previous);
}

// --- Deletion and copies --------------------------------------------------------------------------------

void BSPDPL(int CURVE) {
    const BsplineLayout& L = bspline_layout();
    const CurveRecord r(CURVE);
    const int list = r.word(L.parameter_list);
    if (list == NONE()) return;
    // The link is cleared before the list goes, so the curve does not point at a deleted record
    // and a second call does nothing.
    r.put(L.parameter_list, NONE());
    DELDAT(kBsplineListType, list);
}

void BSPDEL(int& CURVE) {
    if (CURVE == NONE()) return;
    // The list goes first because its link is stored in the curve record.
    BSPDPL(CURVE);
    DELDAT(kBsplineCurveType, CURVE);
    CURVE = NONE();
}

// Copies whole records as plain words, so reals keep their bits and the owner words, critical
// parameters and evaluation cache come along. Unlike refit, nothing is evaluated or fitted.
int BSPDUP(int CURVE) {
    const BsplineLayout& L = bspline_layout();
    int a = 0, len = 0;
    BUFDAT(kBsplineCurveType, CURVE, a, len);
    std::vector<int> words(static_cast<std::size_t>(len));
    GEINAR(a, 0, len, words, len);
    const int list = words[static_cast<std::size_t>(L.parameter_list)];
    int status = 0;
    const int copy = NEWDAT(kBsplineCurveType, len, status);
    CHKPGE(status, "BSPDUP");
    if (copy == NONE()) return NONE();
    if (list != NONE()) {
        int la = 0, llen = 0;
        BUFDAT(kBsplineListType, list, la, llen);
        std::vector<int> values(static_cast<std::size_t>(llen));
        GEINAR(la, 0, llen, values, llen);
        const int new_list = NEWDAT(kBsplineListType, llen, status);
        CHKPGE(status, "BSPDUP");
        if (new_list == NONE()) {
            // DELDAT is enough here: the copy has not been filled yet, so it has no list link for
            // BSPDEL to follow.
            DELDAT(kBsplineCurveType, copy);
            return NONE();
        }
        BUFDAT(kBsplineListType, new_list, la, llen);
        PUINAR(la, 0, llen, values, llen);
        // The copy gets its own list; with a shared one, deleting either curve would take the
        // other's parameters away.
        words[static_cast<std::size_t>(L.parameter_list)] = new_list;
    }
    // The address is looked up for the new record, which is written last, when the list link in
    // words is final.
    BUFDAT(kBsplineCurveType, copy, a, len);
    PUINAR(a, 0, len, words, len);
    return copy;
}

int BSPCOP(int CURVE) { return BSPDUP(CURVE); }

void BSPCPT(int CURVE, std::span<const float> SYSTEM, int& NEWC, int& ISTAT) {
    refit(CURVE, NEWC, ISTAT, [&](std::span<float> p) { TRFPNT(p, SYSTEM, 0, 0, p); }, "BSPCPT");
}

void BSPCPM(int CURVE, std::span<const float> OFFSET, int MODE, std::span<const float> SYSTEM, int& NEWC,
            int& ISTAT) {
    NEWC = NONE();
    // Checked before refit, so a wrong MODE creates no records. It also means that the default
    // cases below stand for MODE 3 alone.
    if (MODE < 1 || MODE > 3) {
        ISTAT = 1;
        return;
    }
    refit(CURVE, NEWC, ISTAT, [&](std::span<float> p) {
        std::array<float, 3> local{};
        // Goes into SYSTEM's local coordinates, the reverse of the transformation that ends this
        // function. With MODE 1, local (1, 2, 3) and OFFSET (0, 0, 5) give (1, 2, 8), which is
        // then taken back to global.
        TRFPNT(p, SYSTEM, 0, 1, local);
        std::array<float, 3> c{};
        switch (MODE) {
        case 1: c = local; break;
        case 2: CARCYL(local, c); break;
        default: XYZSPH(local, c); break;
        }
        // OFFSET needs three elements and is added in the coordinates MODE selects, so it must be
        // in the units those conversions use.
        for (std::size_t i = 0; i < 3; ++i) c[i] += OFFSET[i];
        switch (MODE) {
        case 1: local = c; break;
        case 2: CYLCAR(c, local); break;
        default: SPHXYZ(c, local); break;
        }
        TRFPNT(local, SYSTEM, 0, 0, p);
    }, "BSPCPM");
}

// --- Messages and identification ------------------------------------------------------------------------

void BSPMSG(int N) {
    // A text's position is its message number: N uses row -N - 1, so -1 is the first row and -12
    // the row on point space dimension. Callers pass fixed numbers, so rows must not be reordered.
    // A null second entry means a one-line message.
    static constexpr std::array<std::array<const char*, 2>, 14> kTexts{{
        {"NATURAL END CONDITIONS:", "DERIVATIVES ALREADY GIVEN"},
        {"LENGTH OR PAR. ARRAY < ORDER OF B-SPLINE", "OR ORDER OF B-SPLINE < 1"},
        {"NO INTERVAL OF I SUCH THAT T(I) < T(I+1)", nullptr},
        {"FIRST POINT IS A DERIVATIVE", nullptr},
        {"INDEX  I < 1", nullptr},
        {"W MAY BE NON-INVERTIBLE", nullptr},
        {"W IS NON-INVERTIBLE", nullptr},
        {"NEXT FREE LOCATION OF ARRAY HAS INDEX < 1", nullptr},
        {"NUMBER OF POINTS AND DRIVATIVES INCONCISTANT", nullptr},
        {"CLOSEST POINT TO B-SPLINE CURVE NOT FOUND", nullptr},
        {"LOWER AND HIGHEST VALUE OF B-SPLINE COINCIDENCE", nullptr},
        {"WRONG POINT SPACE DIMENSION", nullptr},
        {"PARAMETER VALUE NOT FOUND", nullptr},
        {"MORE THAN 2 CRITICAL POINTS ON CURVE.", nullptr},
    }};
    if (N > -1 || N < -14) {
        MSGMIS("BSPMSG", "INVALID MESSAGE NUMBER", N);
        return;
    }
    for (const char* text : kTexts[static_cast<std::size_t>(-N - 1)]) {
        if (text != nullptr) MSGPUT(text);
    }
}

void BSPBNR(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"BSP", "B-spline library", "6.2-01", " ", " ", "10-FEB-2004"});
}

}  // namespace vantel
