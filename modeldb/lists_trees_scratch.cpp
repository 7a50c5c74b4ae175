// Two-way lists and binary trees of data instances, linked through data
// words chosen by the caller, and scratch areas: a whole buffer page lent to a
// caller as work space, fixed until it is given back; it holds record 0 and
// never reaches the file.
//
// The links are read and written through the field routines, so the
// instances must have the variable-length option. Every link is reached
// through a BUFDAT made after the last fetch of any other instance, or
// through an address found while no page has moved since: bringing one
// instance in may take the page of another.
#include <cstdint>

#include "modeldb/instances.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

using namespace filsys;

namespace {

// Where an instance's words lie in the pool, as BUFDAT found them.
struct Place {
    int a = 0;
    int len = 0;
};

// The link at OFFSET of INSTANCE, and AT where the instance lies.
int link(int type, int instance, int offset, Place& at) {
    BUFDAT(type, instance, at.a, at.len);
    int value = 0;
    GEINVA(at.a, offset, at.len, value);
    return value;
}

int link(int type, int instance, int offset) {
    Place at;
    return link(type, instance, offset, at);
}

[[noreturn]] void list_damaged(int code, std::string_view routine) {
    FAXMSG(code);
    SYSERR(routine);
}

// From `node` down to the first instance without children, preferring A.
int descend(int type, int a, int b, int node) {
    for (;;) {
        const int first = link(type, node, a);
        if (first != NONE()) {
            node = first;
            continue;
        }
        const int second = link(type, node, b);
        if (second == NONE()) return node;
        node = second;
    }
}

// Climbs from `from` to the first ancestor with a B child other than the
// instance climbed from; that child, or NONE past the root.
int climb(int type, int par, int b, int from) {
    for (int parent = link(type, from, par); parent != NONE(); parent = link(type, from, par)) {
        const int second = link(type, parent, b);
        if (second != NONE() && second != from) return second;
        from = parent;
    }
    return NONE();
}

}  // namespace

// --- Two-way lists --------------------------------------------------------------------
// Both check every link they rely on before changing any: damage found stops
// the run with the list as it was, so the emergency save never writes a
// half-linked list.

void INSTWL(int TYPE, int OFFN, int OFFP, int AFTER, int NEW) {
    Place at_after;
    const int following = link(TYPE, AFTER, OFFN, at_after);
    // The three instances are written where the checks found them unless a
    // page moved while they were reached, as in REMTWL.
    const std::uint64_t remaps = filsys::remap_count;
    Place at_following;
    if (following != NONE() && link(TYPE, following, OFFP, at_following) != AFTER) list_damaged(-1, "INSTWL");
    Place at_new;
    BUFDAT(TYPE, NEW, at_new.a, at_new.len);
    int linked = 0;
    GEINVA(at_new.a, OFFP, at_new.len, linked);
    if (linked == NONE()) GEINVA(at_new.a, OFFN, at_new.len, linked);
    if (linked != NONE()) list_damaged(-2, "INSTWL");
    const bool moved = one_at_a_time() || remaps != filsys::remap_count;
    if (moved) BUFDAT(TYPE, AFTER, at_after.a, at_after.len);
    PUINVA(at_after.a, OFFN, at_after.len, NEW);
    if (following != NONE()) {
        if (moved) BUFDAT(TYPE, following, at_following.a, at_following.len);
        PUINVA(at_following.a, OFFP, at_following.len, NEW);
    }
    if (moved) BUFDAT(TYPE, NEW, at_new.a, at_new.len);
    PUINVA(at_new.a, OFFP, at_new.len, AFTER);
    PUINVA(at_new.a, OFFN, at_new.len, following);
}

void REMTWL(int TYPE, int OFFN, int OFFP, int ELEM) {
    // ELEM's two links are read, and then written, from one fetch each time.
    Place elem;
    BUFDAT(TYPE, ELEM, elem.a, elem.len);
    int previous = 0;
    int next = 0;
    GEINVA(elem.a, OFFP, elem.len, previous);
    GEINVA(elem.a, OFFN, elem.len, next);
    // The three instances are written where the checks found them unless a
    // page moved while they were reached (a list's neighbours lie in one
    // page or a few, so it seldom does).
    const std::uint64_t remaps = filsys::remap_count;
    Place before;
    Place after;
    if (previous != NONE() && link(TYPE, previous, OFFN, before) != ELEM) list_damaged(-1, "REMTWL");
    if (next != NONE() && link(TYPE, next, OFFP, after) != ELEM) list_damaged(-1, "REMTWL");
    const bool moved = one_at_a_time() || remaps != filsys::remap_count;
    if (moved) BUFDAT(TYPE, ELEM, elem.a, elem.len);
    PUINVA(elem.a, OFFP, elem.len, NONE());
    PUINVA(elem.a, OFFN, elem.len, NONE());
    if (previous != NONE()) {
        if (moved) BUFDAT(TYPE, previous, before.a, before.len);
        PUINVA(before.a, OFFN, before.len, next);
    }
    if (next != NONE()) {
        if (moved) BUFDAT(TYPE, next, after.a, after.len);
        PUINVA(after.a, OFFP, after.len, previous);
    }
}

// --- Instance trees -------------------------------------------------------------------

void TRNXPR(int TYPE, int PAR, int A, int B, int CUR, int& NEXT) {
    const int first = link(TYPE, CUR, A);
    if (first != NONE()) {
        NEXT = first;
        return;
    }
    TRNXPS(TYPE, PAR, A, B, CUR, NEXT);
}

void TRNXPS(int TYPE, int PAR, int, int B, int CUR, int& NEXT) {
    const int second = link(TYPE, CUR, B);
    NEXT = second != NONE() ? second : climb(TYPE, PAR, B, CUR);
}

void TRNXPO(int TYPE, int PAR, int A, int B, int& FIRST, int CUR, int& NEXT) {
    if (FIRST != 0) {
        FIRST = 0;
        NEXT = descend(TYPE, A, B, CUR);
        return;
    }
    const int parent = link(TYPE, CUR, PAR);
    if (parent == NONE()) {
        NEXT = NONE();
        return;
    }
    const int second = link(TYPE, parent, B);
    NEXT = second != NONE() && second != CUR ? descend(TYPE, A, B, second) : parent;
}

void TRDELT(int TYPE, int PAR, int A, int B, int ROOT) {
    int first = 1;
    int next = NONE();
    TRNXPO(TYPE, PAR, A, B, first, ROOT, next);
    while (next != ROOT) {
        const int current = next;
        TRNXPO(TYPE, PAR, A, B, first, current, next);
        DELDAT(TYPE, current);
    }
    DELDAT(TYPE, ROOT);
}

// --- Scratch areas ----------------------------------------------------------------------

void SIZSCR(int N, int& A) {
    int saved = 0;
    ABCHEC(saved);
    if (N < 1 || N > kPageWords) {
        FILMSG(-23);
        MSGINT(N);
        ERREXT("SIZSCR", saved, -23);
        return;
    }
    const int b = take_buffer();
    FIXREC(b);
    hold(b, -1, 0);
    A = page_base(b) + 1;
}

void RELSCR(int A) {
    int saved = 0;
    ABCHEC(saved);
    const int b = buffer_of_address(A);
    if (b < 1 || b > state().pages) {
        FILMSG(-22);
        ERREXT("RELSCR", saved, -22);
        return;
    }
    if (entry(b).record != 0) {
        FILMSG(-24);
        ERREXT("RELSCR", saved, -24);
        return;
    }
    RELREC(b, 1);
    hold(b, -1, -1);
}

}  // namespace vantel
