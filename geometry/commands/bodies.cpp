// Bodies: the record, its creation and change, its element type, the
// matching of boundary lines and the DEFINE BODY and CHANGE BODY command.
#include "geometry/commands/bodies.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/model_drawing.h"
#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "properties/property_bookkeeping.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace geometry_words;

constexpr int kUsers = 114;
constexpr int kBodyWords = 17;
constexpr int kBodyNames = 4;
constexpr int kEndOnly = -204;

// Node demands of a solid element type: on each edge line, on the top and
// bottom faces, on the side faces; all 0 for a type that demands none.
struct Demands {
    // Counted surface by surface, so an edge line between two faces gets this demand twice.
    int line = 0;
    int ends = 0;
    int sides = 0;
};

Demands demands_of(int type) {
    switch (type) {
    case 21: return {2, 4, 4};
    case 32: return {2, 3, 4};
    case 30: return {3, 6, 8};
    case 20:
    case 100: return {3, 8, 8};
    default: return {};
    }
}

// Adds ICHG (+1 or -1) times the demands of element type TYPE to the body's
// SURFACES (in list order) and their boundary lines.
void body_demands(const std::vector<int>& surfaces, int type, int change) {
    const Demands d = demands_of(type);
    if (d.line == 0 && d.ends == 0 && d.sides == 0) return;
    for (std::size_t p = 0; p < surfaces.size(); ++p) {
        const int surface = surfaces[p];
        if (const int face = p < 2 ? d.ends : d.sides; face != 0) PNNSUR(surface, face, change);
        if (d.line == 0) continue;
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
        GSURLN(surface, lines, points, marks, shape, ncorn, nlin);
        for (const int line : array_items(lines, nlin)) PNNLIN(line, d.line, change);
    }
}

// Position P of a cyclic list of N moved by STEP.
int cyclic(int p, int step, int n) { return ((p - 1 + step) % n + n) % n + 1; }

// A boundary line list read in one pass; a NONE array stops the run naming ROUTINE.
std::vector<int> line_list(int array, int n, const char* routine) {
    if (array == NONE()) {
        MSGPUT("LINE LIST OF A SURFACE IS MISSING");
        SYSERR(routine);
    }
    return array_items(array, n);
}

}  // namespace

// --- The record -------------------------------------------------------------------------------------

void NEWBOD(int INAME, int IPSURF, int NSURF, int KIND, int ITYPE, int& IBOD, int& ISTAT) {
    ISTAT = 0;
    IBOD = NEWDAT(kBodyType, kBodyWords, ISTAT);
    if (ISTAT != 0) {
        IBOD = NONE();
        if (ISTAT != -12) SYSERR("NEWBOD");
        return;
    }
    const Record r = bring(kBodyType, IBOD, 0);
    // PBODSF sets only six of the words; the rest must read as NONE until something sets them.
    for (int k = 0; k < r.len; ++k) PUINVA(r.a, k, r.len, NONE());
    PUINVA(r.a, kBodyWord6, r.len, 0);
    PBODSF(IBOD, INAME, 0, KIND, ITYPE, IPSURF, NSURF);
}

// Leaves the other words of the record, the users of the surfaces and the node demands alone. A
// caller that changes only some of the six values must pass the present ones for the rest, as
// CHABOD does with the name and word 6.
void PBODSF(int IBOD, int INAME, int IW6, int KIND, int ITYPE, int IPSURF, int NSURF) {
    const Record r = bring(kBodyType, IBOD, 0);
    PUINVA(r.a, kBodyName, r.len, INAME);
    PUINVA(r.a, kBodyWord6, r.len, IW6);
    PUINVA(r.a, kBodyWord2, r.len, KIND);
    PUINVA(r.a, kBodyWord3, r.len, ITYPE);
    PUINVA(r.a, kBodySurfaces, r.len, IPSURF);
    PUINVA(r.a, kBodySurfaceCount, r.len, NSURF);
}

// Secures the name, then the record, and only then links them and registers the body with its
// surfaces. On success the body holds the array IPSURF itself; on failure the array is still the
// caller's to delete. The node demands of ITYPE are not registered here.
void CREBOD(std::string& NAME, int NCAP, int& NCHAR, int IPSURF, int KIND, int ITYPE, int NSURF, int& IBOD,
            int& ISTAT) {
    IBOD = NONE();
    ISTAT = 0;
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(static_cast<std::size_t>(std::max(NCAP, 1)), ' ');
        CRENAM(kBodyNames, NAME, NCHAR);
    }
    int iname = NONE(), flag = 0, existing = NONE();
    GPENAM(NAME, NCHAR, existing, flag);
    if (name_names_an_item(existing, NAME, NCHAR)) {
        ISTAT = -1;
        return;
    }
    NEWNAM(NAME, NCHAR, iname, flag, ISTAT);
    if (ISTAT != 0 || iname == NONE()) {
        if (ISTAT == 0) ISTAT = -1;
        return;
    }
    NEWBOD(iname, IPSURF, NSURF, KIND, ITYPE, IBOD, ISTAT);
    if (ISTAT != 0) {
        // Only a name made by this call is deleted again; one that existed before, naming no item,
        // stays.
        if (existing == NONE()) DELNAM(iname);
        return;
    }
    if (automatic) CREXNM(iname);
    PNAMP(iname, kBodyType, IBOD);
    for (const int surface : array_items(IPSURF, NSURF)) ADRSUR(surface, IBOD, kBodyType);
    SHWBOD(IBOD);
}

// Moves the body from its old surface list to IPSURF, which it then holds. The old list is needed
// until its demands are withdrawn, so it is deleted last, and not at all when the caller passes
// the same array back.
void CHABOD(int IBOD, int NSURF, int KIND, int ITYPE, int IPSURF, int& ISTAT) {
    ISTAT = 0;
    DELEXT(kBodyType, IBOD);
    int iname = NONE(), iw6 = 0, kind = 0, type = 0, old = NONE(), nold = 0;
    GBODSF(IBOD, iname, iw6, kind, type, old, nold);
    for (const int surface : array_items(old, nold)) {
        int head = NONE();
        GSURIP(surface, kUsers, head);
        // The removal may change the head of the sequence, so the head is written back. A surface
        // in both lists loses its entry here and gets a new one in the next loop.
        REMSEQ(head, IBOD, kBodyType);
        PSURIP(surface, kUsers, head);
    }
    for (const int surface : array_items(IPSURF, NSURF)) ADRSUR(surface, IBOD, kBodyType);
    // The node demands follow the element type from the old surfaces to the new.
    int chain = NONE();
    // With a mesh chain present the demands stay as they are; PBODEL in that case leaves the type
    // unchanged too.
    GMCBOD(IBOD, NONE(), chain);
    if (chain == NONE()) {
        body_demands(array_items(old, nold), type, -1);
        body_demands(array_items(IPSURF, NSURF), ITYPE, 1);
    }
    PBODSF(IBOD, iname, iw6, KIND, ITYPE, IPSURF, NSURF);
    SHWBOD(IBOD);
    if (old != IPSURF) DELARR(kArrayType, old);
}

void DFLBOD(int IBOD) {
    if (const int material = GETI(186); material != NONE()) PBODIP(IBOD, 7, material);
    // COMBOD creates the body with type 0, which demands nothing, so the change made through
    // PBODEL registers the full demands of the default type.
    PBODEL(IBOD, GETI(185));
}

void SHWBOD(int IBOD) {
    if (automatic_drawing() == 0) return;
    const int set = get_display_state().display_set;
    if (set != NONE()) {
        int status = 0;
        OPNSET(set, status);
        ADMSET(set, 0, 0, kBodyType, IBOD, status);
        CLOSET(set);
    }
    RSCVEW();
    std::array<float, 2> position{};
    GETTLP(position);
    DRWBOD(IBOD, 1);
    PUTTLP(position, 21);
    ENDDRW();
}

// --- Element types --------------------------------------------------------------------------

void PBODEL(int IBOD, int ITYPE) {
    // An equal type or an existing mesh chain ends the call without any status, so a caller that
    // must know reads the type back. The old type is fetched before PBODET overwrites it, because
    // the withdrawal below depends on it.
    int kind = 0, old = 0;
    GBODNS(IBOD, kind, old);
    if (old == ITYPE) return;
    int chain = NONE();
    GMCBOD(IBOD, NONE(), chain);
    if (chain != NONE()) return;
    PBODET(IBOD, kind, ITYPE);
    int iname = NONE(), iw6 = 0, iw2 = 0, iw3 = 0, list = NONE(), nsurf = 0;
    GBODSF(IBOD, iname, iw6, iw2, iw3, list, nsurf);
    const std::vector<int> surfaces = array_items(list, nsurf);
    // Withdrawing every old demand and registering every new one leaves the
    // same counts as moving them surface by surface.
    body_demands(surfaces, old, -1);
    body_demands(surfaces, ITYPE, 1);
}

// --- Matching boundary lines ------------------------------------------------------------------

void MC1BOD(int IPLA, int IPLB, int NA, int NB, int& IFA, int& IFB, int& ILA, int& ILB, int& NRUN) {
    // Finds the run of lines that two boundary lists share. The longer list (B when they are
    // equal) is searched from its start for the first shared line, and the run is followed from
    // there. NRUN is 0 when nothing is shared or the match is illegal, and the four positions are
    // then not set.
    const std::vector<int> a = line_list(IPLA, NA, "MC1BOD");
    const std::vector<int> b = line_list(IPLB, NB, "MC1BOD");
    NRUN = 0;
    const bool b_long = NB >= NA;
    const std::vector<int>& l = b_long ? b : a;
    const std::vector<int>& s = b_long ? a : b;
    const int nl = static_cast<int>(l.size()), ns = static_cast<int>(s.size());
    const auto at = [](const std::vector<int>& v, int p) { return v[static_cast<std::size_t>(p - 1)]; };
    int i = 0, j = 0;
    for (int p = 1; p <= nl && i == 0; ++p)
        for (int q = 1; q <= ns; ++q)
            if (at(l, p) == at(s, q)) {
                i = p;
                j = q;
                break;
            }
    if (i == 0) return;
    int length = 1, direction = 0;
    // The next line of the longer list decides which way the shorter one is followed. If the
    // shorter list has only two lines, both neighbours are the same and forwards wins. A single
    // shared line leaves direction 0 and length 1.
    if (i < nl && ns > 1) {
        if (at(l, i + 1) == at(s, cyclic(j, 1, ns))) direction = 1;
        else if (at(l, i + 1) == at(s, cyclic(j, -1, ns))) direction = -1;
        if (direction != 0) length = 2;
    }
    if (direction != 0)
        while (i + length <= nl && length < ns && at(l, i + length) == at(s, cyclic(j, direction * length, ns)))
            ++length;
    // Any shared line beyond the run makes the match illegal, since one pair of positions could
    // not describe it.
    for (int p = i + length; p <= nl; ++p)
        if (std::find(s.begin(), s.end(), at(l, p)) != s.end()) {
            MSGPUT("ILLEGAL MATCH");
            MSGUSE(-1);
            return;
        }
    const int lf = i, ll = i + length - 1;
    int sf = j, sl = cyclic(j, length - 1, ns);
    if (direction == -1) {
        sf = cyclic(j, -(length - 1), ns);
        sl = j;
    }
    NRUN = length;
    IFA = b_long ? sf : lf;
    ILA = b_long ? sl : ll;
    IFB = b_long ? lf : sf;
    ILB = b_long ? ll : sl;
}

// Compares two given stretches line by line. A position outside its list, or a start that matches
// neither end of the other stretch, gives NRUN 0.
void MC2BOD(int IPLA, int IPLB, int NA, int NB, int IFA, int IFB, int ILA, int ILB, int& NRUN) {
    const std::vector<int> a = line_list(IPLA, NA, "MC2BOD");
    const std::vector<int> b = line_list(IPLB, NB, "MC2BOD");
    NRUN = 0;
    const bool b_long = NB >= NA;
    const std::vector<int>& l = b_long ? b : a;
    const std::vector<int>& s = b_long ? a : b;
    const int nl = static_cast<int>(l.size()), ns = static_cast<int>(s.size());
    const int lf = b_long ? IFB : IFA, ll = b_long ? ILB : ILA;
    const int sf = b_long ? IFA : IFB, sl = b_long ? ILA : ILB;
    if (nl == 0 || ns == 0 || lf < 1 || lf > nl || ll < 1 || ll > nl || sf < 1 || sf > ns || sl < 1 || sl > ns)
        return;
    const auto at = [](const std::vector<int>& v, int p) { return v[static_cast<std::size_t>(p - 1)]; };
    // The end of the shorter list's stretch that holds the line at lf fixes the direction: from
    // its first position q moves forwards, from its last backwards.
    int step = 0, q = 0;
    if (at(l, lf) == at(s, sf)) {
        step = 1;
        q = sf;
    } else if (at(l, lf) == at(s, sl)) {
        step = -1;
        q = sl;
    } else {
        return;
    }
    int length = 1;
    // A stretch longer than the list cannot match more than once round.
    for (int p = lf; p != ll && length <= nl;) {
        p = cyclic(p, 1, nl);
        q = cyclic(q, step, ns);
        if (at(l, p) != at(s, q)) {
            // This is the number of lines that agreed before the first difference, at least 1.
            NRUN = length;
            return;
        }
        ++length;
    }
    // The longer list's stretch is used up here, so q must also stand on an end of its own
    // stretch; otherwise NRUN stays 0.
    if (q != sf && q != sl) {
        MSGPUT("ILLEGAL MATCH");
        return;
    }
    NRUN = length;
}

// --- The body dialogue ------------------------------------------------------------------------

void ASKBSF(int IPOS, int IOLDSL, int& IUNCH, int IPROMPT, int& ISUR) {
    // On entry a non-zero IUNCH offers the old surface at IPOS; on return it is 1 only if the
    // answer equals that surface. A different answer therefore stops the offers until an answer
    // again equals the old surface of its position. When no surface is given, ISUR is NONE and
    // IUNCH keeps its value.
    ISUR = NONE();
    int old = NONE();
    if (IOLDSL != NONE()) GEPARR(IOLDSL, IPOS, old);
    std::string name(8, ' ');
    int nchar = 0;
    const bool offer = IUNCH != 0 && old != NONE();
    if (offer) GSURNM(old, name, nchar);
    const std::array<int, 1> surfaces{kSurfaceType};
    int item = NONE(), type = 0, icode = 0;
    PFMNAM(name, nchar, item, type, icode, kEndOnly, offer ? 0 : -1, IPROMPT, 3, surfaces, 1);
    if (CMDABT() != 0 || icode == 1) return;
    ISUR = item;
    IUNCH = item == old && old != NONE() ? 1 : 0;
}

namespace {

// A stretch of positions in a boundary line list.
struct Stretch {
    // Positions count from 1 and run forwards, round the end if need be: 5 to 2 in a list of six
    // is 5, 6, 1, 2.
    int first = 0;
    int last = 0;
};

// A surface's boundary lines as the body dialogue needs them.
struct Outline {
    int lines = NONE();
    int n = 0;
};

Outline outline_of(int surface) {
    Outline o;
    int points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0;
    GSURLN(surface, o.lines, points, marks, shape, ncorn, o.n);
    return o;
}

// An accumulated run of a side ring on the top or the bottom surface.
struct Run {
    Stretch at;
    int direction = 0;   // 0 not yet determined, +1, -1
    int n = 0;           // lines of the surface
    int after(int p) const { return cyclic(p, 1, n); }
    int before(int p) const { return cyclic(p, -1, n); }
    // True when the run goes all the way round: with n 6, a run from 3 to 2 is closed.
    bool closed() const { return at.last == before(at.first); }
    // The run grown by this side's run R (the second side fixes the
    // direction); false when R does not continue it.
    bool grow(const Stretch& r, bool first_side) {
        if (first_side) {
            at = r;
            return true;
        }
        if (direction != 0 && direction != 1 && direction != -1) {
            MSGPUT("ILLEGAL DIRECTION OF A SIDE RING");
            SYSERR("COMBOD");
        }
        // While direction is 0 the new run may join either end; after that it must keep to the
        // same one. With n 6 and a run of 1 to 2, a new run of 5 to 6 ends just before 1, so the
        // run becomes 5 to 2 and the next side must end at 4. A run that fits both ends is taken
        // here, as backwards.
        if ((direction == 0 || direction == -1) && r.last == before(at.first)) {
            direction = -1;
            at.first = r.first;
            return true;
        }
        if ((direction == 0 || direction == 1) && r.first == after(at.last)) {
            direction = 1;
            at.last = r.last;
            return true;
        }
        return false;
    }
};

// Whether the edge E of side A matches the edge F of side B.
bool edges_match(const Outline& a, const Stretch& e, const Outline& b, const Stretch& f) {
    int n = 0;
    MC2BOD(a.lines, b.lines, a.n, b.n, e.first, f.first, e.last, f.last, n);
    return n > 0;
}

void refuse(int message) {
    // The caller then asks for the same position again, and the next answer overwrites the refused
    // surface in the list.
    MESMSG(message);
    MSGUSE(-1);
    NEWTRY(1);
}

enum class Ring { kClosed, kEnded };

// The side surfaces from position 3 until the ring closes: false on END or
// an interrupt; K the number of surfaces in the list when it closed.
bool read_sides(int list_slot, int old_slot, int unchanged, const Outline& top, const Outline& bottom, int& k) {
    // Each side must share lines with the top and the bottom and continue both runs. The runs and
    // open edges are carried over only after a side has passed every test, so a refused side does
    // not disturb them.
    Run top_run, bottom_run;
    top_run.n = top.n;
    bottom_run.n = bottom.n;
    Outline previous, first;
    Stretch previous_open, first_open, first_e1, first_e2;
    for (k = 3;; ++k) {
        for (;;) {
            int side = NONE();
            ASKBSF(k, old_slot, unchanged, k == 3 ? -254 : -255, side);
            if (side == NONE()) return false;
            int status = 0;
            PUPARR(list_slot, k, side, status);
            const Outline o = outline_of(side);
            // The side's runs on the top and on the bottom.
            Stretch st, sb, tt, tb;
            int n = 0;
            MC1BOD(o.lines, top.lines, o.n, top.n, st.first, tt.first, st.last, tt.last, n);
            if (n == 0) {
                refuse(-104);
                continue;
            }
            MC1BOD(o.lines, bottom.lines, o.n, bottom.n, sb.first, tb.first, sb.last, tb.last, n);
            if (n == 0) {
                refuse(-105);
                continue;
            }
            // The vertical edges between the two runs.
            const Stretch e1{cyclic(sb.last, 1, o.n), cyclic(st.first, -1, o.n)};
            const Stretch e2{cyclic(st.last, 1, o.n), cyclic(sb.first, -1, o.n)};
            Run new_top = top_run, new_bottom = bottom_run;
            if (!new_top.grow(tt, k == 3) || !new_bottom.grow(tb, k == 3)) {
                refuse(-106);
                continue;
            }
            Stretch open = e2, new_first_open = first_open;
            // The second side settles which edge of the first is used up; the first side's other
            // edge must wait for the side that closes the ring. For k 3 the value of open does not
            // matter, because both edges of the first side are tried here.
            if (k == 4) {
                if (edges_match(o, e1, first, first_e2)) new_first_open = first_e1, open = e2;
                else if (edges_match(o, e2, first, first_e2)) new_first_open = first_e1, open = e1;
                else if (edges_match(o, e1, first, first_e1)) new_first_open = first_e2, open = e2;
                else if (edges_match(o, e2, first, first_e1)) new_first_open = first_e2, open = e1;
                else {
                    refuse(-106);
                    continue;
                }
            } else if (k > 4) {
                if (edges_match(o, e1, previous, previous_open)) open = e2;
                else if (edges_match(o, e2, previous, previous_open)) open = e1;
                else {
                    refuse(-106);
                    continue;
                }
            }
            // Top and bottom must close with the same side, whose open edge must then meet the one
            // left open on the first side. Two sides are enough, so the smallest k returned is 4.
            if (k > 3 && (new_top.closed() || new_bottom.closed())) {
                if (!new_bottom.closed()) {
                    refuse(-108);
                    continue;
                }
                if (!new_top.closed()) {
                    refuse(-109);
                    continue;
                }
                if (!edges_match(o, open, first, new_first_open)) {
                    refuse(-107);
                    continue;
                }
                return true;
            }
            top_run = new_top;
            bottom_run = new_bottom;
            if (k == 3) {
                first = o;
                first_e1 = e1;
                first_e2 = e2;
            }
            first_open = new_first_open;
            previous = o;
            previous_open = open;
            break;
        }
    }
}

}  // namespace

// Handles body after body until a prompt gets no item or a list cannot be fixed. With automatic
// names there is no name prompt, so giving up at a surface prompt ends the loop. Until the ring
// closes only the new list is written, so giving up leaves an existing body unchanged.
void COMBOD(int MODE) {
    const bool define = MODE == 1;
    const bool automatic = define && GETI(193) != 0;
    const std::array<int, 1> bodies{kBodyType};
    for (;;) {
        std::string name(10, ' ');
        int nchar = 0, body = NONE();
        if (automatic) {
            CNXNAM(kBodyNames, name, nchar);
        } else {
            int itype = 0, icode = 0;
            PFMNAM(name, nchar, body, itype, icode, kEndOnly, -1, -251, define ? 1 : 2, bodies, 1);
            if (CMDABT() != 0 || icode == 1) return;
        }
        int iname = NONE(), iw6 = 0, kind = 1, type = 0, old = NONE(), nold = 0, old_slot = NONE(), status = 0;
        if (!define) {
            GBODSF(body, iname, iw6, kind, type, old, nold);
            FIXARR(kArrayType, old, old_slot, status);
            if (status != 0) return;
        }
        int list_slot = 0, list = NONE();
        // NONE starts a new list, whose array is known only once RELARR sets list; DELVAR drops it
        // when the dialogue is given up.
        FIXARR(kArrayType, NONE(), list_slot, status);
        if (status != 0) {
            if (old_slot != NONE()) RELARR(old, old_slot, status);
            return;
        }
        int k = 0;
        bool done = false;
        // A change starts by offering the old surfaces. Top and bottom have separate flags, so a
        // new top still offers the old bottom, but the first side is offered only if both were
        // kept.
        int unchanged_top = define ? 0 : 1, unchanged_bottom = unchanged_top;
        int top = NONE(), bottom = NONE();
        ASKBSF(1, old_slot, unchanged_top, automatic ? -2144 : -252, top);
        if (top != NONE()) {
            PUPARR(list_slot, 1, top, status);
            ASKBSF(2, old_slot, unchanged_bottom, -253, bottom);
        }
        if (bottom != NONE()) {
            PUPARR(list_slot, 2, bottom, status);
            done = read_sides(list_slot, old_slot, unchanged_top != 0 && unchanged_bottom != 0 ? 1 : 0,
                              outline_of(top), outline_of(bottom), k);
        }
        if (!done) {
            DELVAR(list_slot, status);
            if (old_slot != NONE()) RELARR(old, old_slot, status);
            return;
        }
        RELARR(list, list_slot, status);
        if (define) {
            int made = NONE();
            CREBOD(name, 8, nchar, list, 1, 0, k, made, status);
            // A body that was made holds the list; without one the list must be deleted here.
            if (made != NONE()) DFLBOD(made);
            else DELARR(kArrayType, list);
        } else {
            // Released first, because CHABOD deletes the old array.
            RELARR(old, old_slot, status);
            CHABOD(body, k, kind, type, list, status);
        }
        CHKPGE(status, "COMBOD");
        WRILOG();
    }
}

}  // namespace vantel
