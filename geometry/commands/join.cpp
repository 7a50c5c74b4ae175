// JOIN: two bodies that touch along a face made one, side by side or stacked.
#include "geometry/commands/join.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/numbered_messages.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/join_internal.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/property_bookkeeping.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;
using join_detail::read_items;
using join_detail::SurfaceMerge;

constexpr int kUsers = 114;
constexpr int kEndOnly = -204;
constexpr int kRefused = 4;

std::string trimmed_name(void (*get)(int, std::string&, int&), int item) {
    std::string name(8, ' ');
    int nchar = 0;
    get(item, name, nchar);
    return name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, static_cast<int>(name.size()))));
}
std::string body_name(int body) { return trimmed_name(GBODNM, body); }
std::string surface_name(int surface) { return trimmed_name(GSURNM, surface); }
std::string line_name(int line) { return trimmed_name(GLINNM, line); }

// Numbered message NUMBER with its fields, issued with SEVERITY.
void say(int number, std::initializer_list<std::string> fields, int severity) {
    MESMSG(number);
    for (const std::string& f : fields) MSGTXT(f);
    MSGUSE(severity);
}

bool holds(const std::vector<int>& list, int item) { return std::find(list.begin(), list.end(), item) != list.end(); }

// The members (item, record type) of the referrer sequence HEAD.
std::vector<std::pair<int, int>> members(int head) {
    std::vector<std::pair<int, int>> out;
    if (head == NONE()) return out;
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE(), type = 0;
        GSQDAT(member, item, type);
        out.emplace_back(item, type);
    }
    return out;
}

// A body as the join reads it: its record words and its surfaces, position p
// (1 the top, 2 the bottom, 3 on the sides) at at(p).
struct Body {
    int body = 0;
    int name = 0;
    int iw6 = 0;
    int kind = 0;
    int type = 0;
    int list = 0;
    int n = 0;
    std::vector<int> surfaces;
    int at(int p) const { return surfaces[static_cast<std::size_t>(p - 1)]; }
};

int read_body(int body, Body& b) {
    b.body = body;
    GBODSF(body, b.name, b.iw6, b.kind, b.type, b.list, b.n);
    const int status = read_items(b.list, b.n, b.surfaces);
    if (status == 0 && static_cast<int>(b.surfaces.size()) != b.n) return -1;
    return status;
}

// The boundary lines of surfaces, each read once for the join.
class Outlines {
public:
    const std::vector<int>& of(int surface) {
        const auto found = lines_.find(surface);
        if (found != lines_.end()) return found->second;
        std::vector<int>& lines = lines_[surface];
        int array = NONE(), vertices = NONE(), flags = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(surface, array, vertices, flags, shape, ncorn, n);
        if (read_items(array, n, lines) != 0) status_ = -1;
        return lines;
    }
    bool holds_line(int surface, int line) { return holds(of(surface), line); }
    int status() const { return status_; }

private:
    std::map<int, std::vector<int>> lines_;
    int status_ = 0;
};

// The faces the two bodies share, with the positions of the last pair found
// and whether every pair is a pair of sides.
struct Contact {
    std::vector<int> shared;
    int i = 0;            // position in the first body
    int j = 0;            // position in the second body
    int last_class = 0;   // 1 top or bottom of both, 3 sides of both, 2 otherwise
    bool all_sides = true;
};

Contact contact_of(const Body& a, const Body& b) {
    Contact c;
    for (int i = 1; i <= a.n; ++i)
        for (int j = 1; j <= b.n; ++j) {
            if (a.at(i) != b.at(j)) continue;
            c.shared.push_back(a.at(i));
            c.i = i;
            c.j = j;
            c.last_class = i <= 2 && j <= 2 ? 1 : (i >= 3 && j >= 3 ? 3 : 2);
            c.all_sides = c.all_sides && c.last_class == 3;
        }
    return c;
}

// What the deleters take with an item, worked out from the referrer
// sequences before each call: a face or line that an earlier deletion
// already took (the generated ones, named X...) is not read or deleted again.
class Removal {
public:
    bool gone(int type, int item) const { return gone_.count({type, item}) != 0; }
    // Whether an item of BY (0: of any type) still refers to the surface or line.
    bool used(int type, int item, int by) {
        const auto& u = users(type, item);
        return std::any_of(u.begin(), u.end(), [&](const auto& m) { return by == 0 || m.second == by; });
    }
    void body(int body) {
        int name = NONE(), iw6 = 0, kind = 0, type = 0, list = NONE(), n = 0;
        GBODSF(body, name, iw6, kind, type, list, n);
        std::vector<int> surfaces;
        if (read_items(list, n, surfaces) != 0) SYSERR("JOIBOD");
        for (const int s : distinct(surfaces)) {
            auto& u = users(kSurfaceType, s);
            drop(u, body, kBodyType);
            const bool held = std::any_of(u.begin(), u.end(), [](const auto& m) { return m.second == kBodyType; });
            if (!held && generated(surface_name(s))) forget_surface(s);
        }
        gone_.insert({kBodyType, body});
        run(DLMBOD, body);
    }
    void surface(int surface) {
        forget_surface(surface);
        run(DLMSUR, surface);
    }
    void line(int line) {
        gone_.insert({kLineType, line});
        run(DLMLIN, line);
    }

private:
    using Members = std::vector<std::pair<int, int>>;
    static bool generated(const std::string& name) { return !name.empty() && (name[0] == 'X' || name[0] == 'x'); }
    static std::vector<int> distinct(const std::vector<int>& items) {
        std::vector<int> out;
        for (const int item : items)
            if (item != NONE() && !holds(out, item)) out.push_back(item);
        return out;
    }
    static void drop(Members& u, int item, int type) {
        u.erase(std::remove(u.begin(), u.end(), std::make_pair(item, type)), u.end());
    }
    static void run(void (*deleter)(int, int, int&), int item) {
        int status = 0;
        deleter(item, 1, status);
        if (status != 0) SYSERR("JOIBOD");
    }
    Members& users(int type, int item) {
        const auto found = users_.find({type, item});
        if (found != users_.end()) return found->second;
        int head = NONE();
        if (type == kSurfaceType) GSURIP(item, kUsers, head);
        else GIPLIN(item, kUsers, head);
        return users_[{type, item}] = members(head);
    }
    // The surface goes: its lines forget it, and a generated line left
    // without referrers goes with it.
    void forget_surface(int surface) {
        int array = NONE(), vertices = NONE(), flags = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(surface, array, vertices, flags, shape, ncorn, n);
        std::vector<int> lines;
        if (read_items(array, n, lines) != 0) SYSERR("JOIBOD");
        for (const int l : distinct(lines)) {
            auto& u = users(kLineType, l);
            drop(u, surface, kSurfaceType);
            if (u.empty() && generated(line_name(l))) gone_.insert({kLineType, l});
        }
        gone_.insert({kSurfaceType, surface});
    }

    std::set<std::pair<int, int>> gone_;
    std::map<std::pair<int, int>, Members> users_;
};

bool used_by_third_body(int surface, int a, int b) {
    int head = NONE();
    GSURIP(surface, kUsers, head);
    for (const auto& [item, type] : members(head))
        if (type == kBodyType && item != a && item != b) return true;
    return false;
}

// --- Side join --------------------------------------------------------------------------------------

struct SideJoin {
    int top = 0, bottom = 0;
    int top_partner = 0, bottom_partner = 0;
    SurfaceMerge top_merge, bottom_merge;
    std::vector<int> list;
};

// The partner of FACE among the second body's surfaces: the first (in
// position order) holding a boundary line of FACE, taken in FACE's order;
// shared faces are not partners. Its position in PARTNER_AT; NONE when none.
int partner_of(int face, const Body& b, const std::vector<int>& shared, Outlines& outlines, int& partner_at) {
    const std::vector<int> lines = outlines.of(face);
    for (const int line : lines)
        for (int p = 1; p <= b.n; ++p) {
            const int s = b.at(p);
            if (holds(shared, s) || !outlines.holds_line(s, line)) continue;
            partner_at = p;
            return s;
        }
    partner_at = 0;
    return NONE();
}

// The new ring of sides: the first body's unshared sides from the first one
// after its shared run, then the second body's sides by adjacency. False
// when the ring cannot be made or does not close.
bool side_ring(const Body& a, const Body& b, const std::vector<int>& shared, int pt, int pb, Outlines& outlines,
               std::vector<int>& list) {
    const int nsides = a.n - 2;
    const auto side = [&](int k) { return a.at(3 + ((k % nsides) + nsides) % nsides); };
    int s = -1;
    for (int k = 0; k < nsides && s < 0; ++k)
        if (holds(shared, side(k))) s = k;
    if (s < 0) return false;
    int q = -1;
    for (int k = s; k < s + nsides && q < 0; ++k)
        if (!holds(shared, side(k))) q = k;
    if (q < 0) return false;
    for (int k = q; !holds(shared, side(k)); ++k) list.push_back(side(k));

    const int wanted = a.n + b.n - 2 * static_cast<int>(shared.size()) - 2;
    if (wanted < 3) return false;
    const std::size_t target = static_cast<std::size_t>(wanted);
    int x = list.back(), before = NONE(), reached_at = 0;
    while (list.size() < target) {
        const std::vector<int> lines = outlines.of(x);
        int next = NONE(), next_reached = 0;
        for (std::size_t k = 0; k < lines.size() && next == NONE(); ++k) {
            int candidate = NONE();
            for (int p = 1; p <= b.n && candidate == NONE(); ++p) {
                const int sp = b.at(p);
                if (p == pt || p == pb || sp == x || holds(shared, sp)) continue;
                if (outlines.holds_line(sp, lines[k])) candidate = sp;
            }
            if (candidate == NONE()) continue;
            // The line through which X was reached leads back: passed over.
            if (reached_at == static_cast<int>(k) + 1 && candidate == before) continue;
            const std::vector<int>& cl = outlines.of(candidate);
            next = candidate;
            next_reached = static_cast<int>(std::find(cl.begin(), cl.end(), lines[k]) - cl.begin()) + 1;
        }
        if (next == NONE() || holds(list, next)) return false;
        list.push_back(next);
        before = x;
        x = next;
        reached_at = next_reached;
    }
    if (list.size() != target || list.size() < 3) return false;
    // The last side meets the first one again.
    const std::vector<int>& last = outlines.of(list.back());
    const std::vector<int>& first = outlines.of(list[2]);
    return list.back() == list[2] ||
           std::any_of(last.begin(), last.end(), [&](int l) { return holds(first, l); });
}

// --- Deleting what the join leaves over ----------------------------------------------------------------

// An item to delete: its type, pointer and name (read while it still exists).
struct Leftover {
    int type;
    int item;
    std::string name;
};

// The messages and deletions after a side join: the second body, then each
// face and line in turn, each reported and deleted once; a face or line that
// something else still holds stays.
void delete_side_leftovers(int second, const std::vector<Leftover>& leftovers) {
    Removal removal;
    say(-136, {body_name(second)}, 0);
    removal.body(second);
    std::set<std::pair<int, int>> done;
    for (const Leftover& l : leftovers) {
        if (!done.insert({l.type, l.item}).second) continue;
        const bool gone = removal.gone(l.type, l.item);
        if (!gone && removal.used(l.type, l.item, l.type == kSurfaceType ? kBodyType : 0)) continue;
        say(l.type == kSurfaceType ? -137 : -140, {l.name}, 0);
        if (gone) continue;
        if (l.type == kSurfaceType) removal.surface(l.item);
        else removal.line(l.item);
    }
}

// The join of two bodies side by side; A and B in their final roles.
int side_join(int& IBOD1, int& IBOD2, Body a, Body b, const Contact& c) {
    int i = c.i, j = c.j;
    const bool exchanged = i <= 2;
    if (exchanged) {
        std::swap(a, b);
        std::swap(i, j);
    }
    Outlines outlines;
    SideJoin plan;
    plan.top = a.at(1);
    plan.bottom = a.at(2);
    int pt = 0, pb = 0;
    plan.top_partner = partner_of(plan.top, b, c.shared, outlines, pt);
    plan.bottom_partner = partner_of(plan.bottom, b, c.shared, outlines, pb);
    if (outlines.status() != 0) return outlines.status();
    if (plan.top_partner == NONE() || plan.bottom_partner == NONE() || plan.top_partner == plan.bottom_partner)
        return kRefused;
    for (const int s : {plan.top, plan.top_partner, plan.bottom, plan.bottom_partner}) {
        if (!used_by_third_body(s, a.body, b.body)) continue;
        say(-141, {}, 0);
        NEWTRY(2);
        return 0;
    }
    plan.top_merge = join_detail::plan_surface_merge(plan.top, plan.top_partner);
    plan.bottom_merge = join_detail::plan_surface_merge(plan.bottom, plan.bottom_partner);
    for (const SurfaceMerge* m : {&plan.top_merge, &plan.bottom_merge}) {
        if (m->status == -1 || m->status == -2) return kRefused;
        if (m->status != 0) return m->status;
    }
    plan.list = {plan.top, plan.bottom};
    if (!side_ring(a, b, c.shared, pt, pb, outlines, plan.list)) return outlines.status() != 0 ? outlines.status() : kRefused;
    if (outlines.status() != 0) return outlines.status();
    int list = NONE();
    if (const int status = join_detail::new_items(plan.list, list); status != 0) return status;

    std::array<int, 3> top_arrays{}, bottom_arrays{};
    if (!join_detail::store_outline(plan.top_merge, top_arrays)) {
        DELARR(kArrayType, list);
        return -12;
    }
    if (!join_detail::store_outline(plan.bottom_merge, bottom_arrays)) {
        for (const int array : top_arrays) DELARR(kArrayType, array);
        DELARR(kArrayType, list);
        return -12;
    }

    // Everything is known and stored: the join is made. The surviving body
    // takes the element type of the body named first.
    int kind = 0, first_type = 0;
    GBODNS(exchanged ? b.body : a.body, kind, first_type);
    PBODEL(a.body, 0);
    PBODEL(b.body, 0);
    join_detail::apply_surface_merge(plan.top, plan.top_merge, top_arrays);
    join_detail::apply_surface_merge(plan.bottom, plan.bottom_merge, bottom_arrays);
    if (exchanged) std::swap(IBOD1, IBOD2);
    int status = 0;
    CHABOD(a.body, static_cast<int>(plan.list.size()), 1, 0, list, status);
    PBODEL(a.body, first_type);

    std::vector<Leftover> leftovers;
    for (const int s : {plan.top_partner, plan.bottom_partner}) leftovers.push_back({kSurfaceType, s, surface_name(s)});
    for (const int s : c.shared) leftovers.push_back({kSurfaceType, s, surface_name(s)});
    for (const SurfaceMerge* m : {&plan.top_merge, &plan.bottom_merge})
        for (const int l : m->shared) leftovers.push_back({kLineType, l, line_name(l)});
    delete_side_leftovers(b.body, leftovers);
    return 0;
}

// --- Stacked join -------------------------------------------------------------------------------------

// The first side (positions 3 on) of body B holding LINE, NONE when none.
int side_with(const Body& b, int line, Outlines& outlines) {
    for (int p = 3; p <= b.n; ++p)
        if (outlines.holds_line(b.at(p), line)) return b.at(p);
    return NONE();
}

int stacked_join(const Body& a, const Body& b, const Contact& c) {
    const int face = c.shared.front();
    Outlines outlines;
    std::vector<int> list{a.at(3 - c.i), b.at(3 - c.j)};
    const std::vector<int> edges = outlines.of(face);
    for (const int line : edges) {
        const int own = side_with(a, line, outlines);
        if (outlines.status() != 0) return outlines.status();
        if (own == NONE()) return kRefused;
        const int other = side_with(b, line, outlines);
        if (outlines.status() != 0) return outlines.status();
        if (other == NONE()) {
            MSGPUT("BODIES CAN NOT BE MERGED");
            MSGUSE(2);
            return 0;
        }
        list.push_back(other);
        list.push_back(own);
    }
    // Behind the count, each side of the first body names its partner of the second.
    const std::size_t count = list.size();
    for (std::size_t p = 1; p <= count; ++p) list.push_back(p >= 3 && p % 2 == 0 ? list[p - 2] : NONE());
    int array = NONE();
    if (const int status = join_detail::new_items(list, array); status != 0) return status;

    int kind = 0, first_type = 0;
    GBODNS(a.body, kind, first_type);
    PBODEL(a.body, 0);
    PBODEL(b.body, 0);
    int status = 0;
    CHABOD(a.body, static_cast<int>(count), 3, 0, array, status);
    PBODEL(a.body, first_type);

    Removal removal;
    const std::string first_name = body_name(a.body), face_name = surface_name(face);
    // The face goes unless a body other than the second still holds it.
    int head = NONE();
    GSURIP(face, kUsers, head);
    const auto users = members(head);
    const bool keep_face = std::any_of(users.begin(), users.end(),
                                       [&](const auto& m) { return m.second == kBodyType && m.first != b.body; });
    say(-136, {body_name(b.body)}, 0);
    if (!keep_face) say(-137, {face_name}, 0);
    say(-138, {first_name, surface_name(list[0])}, 0);
    say(-139, {first_name, surface_name(list[1])}, 0);
    removal.body(b.body);
    if (!keep_face && !removal.gone(kSurfaceType, face)) removal.surface(face);
    return 0;
}

bool has_mesh(int body) {
    int chain = NONE();
    GMCBOD(body, NONE(), chain);
    return chain != NONE();
}

// One body name: false on END or an interrupt.
bool ask_body(int prompt, int& body) {
    const std::array<int, 1> bodies{kBodyType};
    std::string name(8, ' ');
    int nchar = 0, type = 0, icode = 0;
    body = NONE();
    PFMNAM(name, nchar, body, type, icode, kEndOnly, -1, prompt, 2, bodies, 1);
    return CMDABT() == 0 && icode != 1 && body != NONE();
}

}  // namespace

void JOIBOD(int& IBOD1, int& IBOD2, int& ISTAT) {
    Body a, b;
    ISTAT = read_body(IBOD1, a);
    if (ISTAT == 0) ISTAT = read_body(IBOD2, b);
    if (ISTAT != 0) return;
    const Contact c = contact_of(a, b);
    if (c.shared.empty()) {
        ISTAT = 1;
    } else if (c.shared.size() > 1 && !c.all_sides) {
        ISTAT = 2;
    } else if (a.kind == 3 || b.kind == 3) {
        ISTAT = 3;
    } else if (c.last_class == 1) {
        ISTAT = stacked_join(a, b, c);
    } else {
        ISTAT = side_join(IBOD1, IBOD2, a, b, c);
    }
}

void JOICOM() {
    for (;;) {
        int first = NONE();
        if (!ask_body(-417, first)) return;
        if (has_mesh(first)) {
            say(-142, {body_name(first)}, -1);
            NEWTRY(1);
            continue;
        }
        for (;;) {
            int second = NONE();
            if (!ask_body(-418, second)) return;
            if (second == first || has_mesh(second)) {
                say(second == first ? -132 : -142, {body_name(second)}, -1);
                NEWTRY(1);
                continue;
            }
            int one = first, two = second, status = 0;
            JOIBOD(one, two, status);
            if (status == 0) {
                WRILOG();
                break;
            }
            if (status >= 1 && status <= 3) {
                say(-132 - status, {}, -1);
            } else if (status == kRefused) {
                MSGPUT("BODIES CAN NOT BE MERGED");
                MSGUSE(2);
            } else {
                continue;
            }
            // The second body is asked again; the first stays.
            NEWTRY(1);
        }
    }
}

}  // namespace vantel
