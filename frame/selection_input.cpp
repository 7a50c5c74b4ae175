#include "frame/selection_input.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPoint = 120, kLine = 130, kSurface = 140, kBody = 150, kNode = 10, kElement = 20;
constexpr int kSetType = 170;
constexpr int kElementNumberLimit = 118;  // integer setting: element numbers lie below it
constexpr int kSelectionMenu = 800;   // menu -(800 + mask) is the selection menu of that mask
constexpr int kMostMemberTypes = 16;

struct MemberType {
    int aux;
    int type;
};

std::array<int, 4> all_flags{};

int aux_of(int type) { return (type == kNode || type == kElement) ? 1 : 0; }

// The member types of a selection of MASK expanded by OPT, in their order.
std::vector<MemberType> member_types(int MASK, int OPT) {
    std::vector<MemberType> types;
    const auto add = [&](int type) {
        for (const MemberType& t : types)
            if (t.type == type) return;
        types.push_back({aux_of(type), type});
    };
    constexpr std::array<std::pair<int, int>, 10> kKinds{{{1, kPoint}, {2, kLine}, {4, kSurface}, {8, kBody},
                                                          {16, kNode}, {32, kElement}, {64, 160}, {128, 210},
                                                          {4096, 1000}, {8192, 180}}};
    for (const auto& [bit, type] : kKinds)
        if ((MASK & bit) != 0) add(type);
    const auto has = [&](int type) {
        return std::any_of(types.begin(), types.end(), [&](const MemberType& t) { return t.type == type; });
    };
    if (has(kBody)) {
        if ((OPT & 1) != 0) add(kSurface);
        if ((OPT & 8) != 0) add(kElement);
        if ((OPT & 64) != 0) add(kNode);
    }
    if (has(kSurface)) {
        if ((OPT & 2) != 0) add(kLine);
        if ((OPT & (16 | 2048)) != 0) add(kElement);
        if ((OPT & 128) != 0) add(kNode);
    }
    if (has(kLine)) {
        if ((OPT & 4) != 0) add(kPoint);
        if ((OPT & 32) != 0) add(kElement);
        if ((OPT & 256) != 0) add(kNode);
    }
    if (has(kPoint) && (OPT & 512) != 0) add(kNode);
    if (has(kElement) && (OPT & 1024) != 0) add(kNode);
    return types;
}

int new_set_of(const std::vector<MemberType>& types) {
    int set = NONE();
    NEWSET(set);
    for (const MemberType& t : types) {
        int status = 0;
        ADTSET(set, t.aux, 0, t.type, status);
    }
    return set;
}

// The members of type TYPE (auxiliary 0, or 1 for nodes and elements) of SET,
// which the caller has opened.
std::vector<int> members_of(int SET, int TYPE) {
    std::vector<int> found;
    RWDSET(SET, TYPE);
    for (;;) {
        int aux = 0, sel = 0, type = 0, member = NONE();
        NXMSET(SET, aux, sel, type, member);
        if (member == NONE()) break;
        if (type == TYPE) found.push_back(member);
    }
    return found;
}

// The state of one selection while its answers are carried out.
struct Selection {
    int set = NONE();
    int opt = 0;
    int current_opt = 0;
    bool include = true;
    int menu = 0;  // the menu of the question being answered
    std::vector<MemberType> types;

    void member(int type, int item) const {
        int status = 0;
        if (include) ADMSET(set, aux_of(type), 0, type, item, status);
        else RMMSET(set, aux_of(type), 0, type, item, status);
    }
    // Adds or removes the members of OTHER (deleted afterwards), expanded first.
    void combine(int& other) const {
        if (current_opt != 0) EXPSET(other, current_opt, 1, 1, 2, include ? 1 : 0, include ? 0 : 1);
        int status = 0;
        if (include) ADDSET(set, other, status);
        else SUBSET(set, other, status);
        DMDEL(other);
    }
    void item(int type, int ref) const {
        if (current_opt == 0) {
            member(type, ref);
            return;
        }
        int one = new_set_of(types);
        int status = 0;
        ADMSET(one, aux_of(type), 0, type, ref, status);
        combine(one);
    }
    void whole(int type) const {
        int status = 0;
        ADWSET(set, aux_of(type), 0, type, status);
    }
};

// Reads numbers through menu -303 with prompt IPROMPT until END, giving each
// to USE; true when END ended the numbers, false on an interrupt.
template <typename Use>
bool read_numbers(int IPROMPT, Use use) {
    for (;;) {
        ALTINT();
        int code = -1;
        MENSEL(code, -303, IPROMPT, 0);
        if (CMDABT() != 0) return false;
        if (code != 0) return true;
        use(GALINT());
    }
}

// Reads first, last and step (prompts "First ...", "Last ..." and "... Step"
// for WHAT) and gives each existing item of the range to USE. A range that
// holds more numbers than the model has items walks the items instead of
// probing every number, so a wide range costs what the model holds.
void read_group(std::string_view what, int count, const std::function<int(int)>& exists,
                const std::function<void(const std::function<void(int, int)>&)>& walk,
                const std::function<void(int)>& use) {
    int first = 0, last = 0, step = 1;
    const std::string text(what);
    NODFLT();
    NXTINT(first, 0, "First " + text);
    if (CMDABT() != 0) return;
    NODFLT();
    NXTINT(last, 0, "Last " + text);
    if (CMDABT() != 0) return;
    NXTINT(step, 1, text + " Step");
    if (CMDABT() != 0) return;
    if (step <= 0 || first > last) return;
    const long long numbers = (static_cast<long long>(last) - first) / step + 1;
    if (numbers <= count) {
        // Stops before the next number would pass the largest integer.
        for (long long n = first; n <= last; n += step) {
            const int item = exists(static_cast<int>(n));
            if (item != NONE()) use(item);
        }
        return;
    }
    walk([&](int item, int number) {
        if (number >= first && number <= last && (static_cast<long long>(number) - first) % step == 0) use(item);
    });
}

// Runs ACTION with the model's mesh (selection 1, 0) current, then makes
// auxiliary 1 current again; false when the mesh cannot be made current.
bool in_mesh(const std::function<void()>& action) {
    int status = 0;
    CURSEL(1, 0, status);
    if (status == 0) action();
    int back = 0;
    CURAUX(1, back);
    return status == 0 && back == 0;
}

int node_of(int number) {
    int node = NONE();
    in_mesh([&] { GIPNOD(number, node); });
    return node;
}

int element_of(int number) {
    // The model holds element numbers 0 to the element-number limit (integer
    // setting 118) less 1: a number outside them names no element.
    if (number < 0 || number >= GETI(kElementNumberLimit)) return NONE();
    int element = NONE();
    in_mesh([&] { GIPELB(number, element); });
    return element;
}

// Each node or element of the mesh with its external number, gathered with
// the mesh current and visited afterwards.
void walk_nodes(const std::function<void(int, int)>& visit) {
    std::vector<std::pair<int, int>> found;
    in_mesh([&] {
        std::array<int, 3> ident{};
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
            GNODEX(node, ident);
            if (ident[0] == 0 && ident[1] == 0) found.emplace_back(node, ident[2]);
        }
    });
    for (const auto& [node, number] : found) visit(node, number);
}

void walk_elements(const std::function<void(int, int)>& visit) {
    std::vector<std::pair<int, int>> found;
    in_mesh([&] {
        int element = NONE();
        for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
            int number = 0;
            GELIDT(element, 206, number);
            found.emplace_back(element, number);
        }
    });
    for (const auto& [element, number] : found) visit(element, number);
}

// An element and, with option 1024, its nodes.
void element_with_nodes(const Selection& s, int element) {
    s.member(kElement, element);
    if ((s.opt & 1024) == 0) return;
    std::array<int, 64> nodes{};
    int n = 0;
    if (!in_mesh([&] { GELBIP(element, static_cast<int>(nodes.size()), nodes, n); })) {
        MSGPUT("THE MESH CANNOT BE MADE CURRENT");
        SYSERR("PF3GEO");
    }
    for (int k = 0; k < std::min(n, static_cast<int>(nodes.size())); ++k)
        if (nodes[static_cast<std::size_t>(k)] != NONE()) s.member(kNode, nodes[static_cast<std::size_t>(k)]);
}

// The thickness of an element: that of the thickness section (kind 8, its
// one value the thickness) of its first node. The section attribute is kept
// per node of the element, so it is read with a node index, never 0. False
// when the element has no thickness section.
bool element_thickness(int element, float& thick) {
    bool found = false;
    in_mesh([&] {
        int section = NONE();
        GELIP(element, 1, 8, section);
        if (section == NONE()) return;
        std::array<float, 8> reals{};
        int number = 0, kind = 0, integer = 0, nr = static_cast<int>(reals.size());
        GSCTP(section, number, kind, integer, reals, nr);
        if (kind != 8 || nr < 1) return;
        thick = reals[0];
        found = true;
    });
    return found;
}

// WITH: ISET replaced by the members that pass the filter chosen.
void with_filter(Selection& s) {
    int code = -1;
    MENSEL(code, -222, -556, -1);
    if (CMDABT() != 0 || code < 1 || code > 3) return;
    int ref = NONE();
    float low = 0.0f, high = 0.0f;
    if (code == 2) {
        ASKREA(low, 0.0f, -558);
        if (CMDABT() != 0) return;
        ASKREA(high, 0.0f, -559);
        if (CMDABT() != 0) return;
    } else {
        std::string name(20, ' ');
        int nchar = 0, itype = 0, icode = 0;
        const std::array<int, 1> wanted{code == 1 ? 40 : 30};
        PFMNAM(name, nchar, ref, itype, icode, -204, -1, code == 1 ? -557 : -538, 2, wanted, 1);
        if (CMDABT() != 0 || icode != 0) return;
    }
    int kept = new_set_of(s.types);
    const auto keep = [&](int type, int item) {
        int status = 0;
        ADMSET(kept, aux_of(type), 0, type, item, status);
    };
    if (code == 1 || code == 3) {
        const int field = code == 1 ? 7 : 8;
        for (const int line : members_of(s.set, kLine)) {
            int value = NONE();
            GIPLIN(line, field, value);
            if (value == ref) keep(kLine, line);
        }
        if (code == 1) {
            for (const int surface : members_of(s.set, kSurface)) {
                int value = NONE();
                GSURIP(surface, field, value);
                if (value == ref) keep(kSurface, surface);
            }
            for (const int body : members_of(s.set, kBody)) {
                int value = NONE();
                GBODIP(body, field, value);
                if (value == ref) keep(kBody, body);
            }
        }
        for (const int element : members_of(s.set, kElement)) {
            // The section attribute is kept per element node (that of the
            // first node is read); the material is one word of the element.
            int value = NONE();
            in_mesh([&] { GELIP(element, field == 8 ? 1 : 0, field, value); });
            if (value == ref) keep(kElement, element);
        }
    } else {
        for (const int surface : members_of(s.set, kSurface)) {
            float thick = 0.0f;
            int expression = NONE();
            GSURTK(surface, thick, expression);
            if (expression == NONE() && thick >= low && thick <= high) keep(kSurface, surface);
        }
        for (const int element : members_of(s.set, kElement)) {
            float thick = 0.0f;
            if (element_thickness(element, thick) && thick >= low && thick <= high) keep(kElement, element);
        }
    }
    CLOSET(s.set);
    DMDEL(s.set);
    s.set = kept;
    if (s.current_opt != 0) EXPSET(s.set, s.current_opt, 1, 1, 2, 1, 0);
    int status = 0;
    OPNSET(s.set, status);
}

// GEOMETRY-OF-ELEMENT: the item that owns an element named in the journal line.
void geometry_of_element(Selection& s) {
    RUMRLG(" ", 1);
    const bool ended = read_numbers(-552, [&](int number) {
        const int element = element_of(number);
        if (element == NONE()) return;
        int owner = NONE(), kind = 0;
        in_mesh([&] { GELMW2(element, kind, owner); });
        std::string name(8, ' ');
        int nchar = 0;
        int type = 0;
        switch (kind) {
        case kLine: GLINNM(owner, name, nchar); type = kLine; break;
        case kSurface: GSURNM(owner, name, nchar); type = kSurface; break;
        case kBody: GBODNM(owner, name, nchar); type = kBody; break;
        case kPoint: GPNTNM(owner, name, nchar); type = kPoint; break;
        case 210: {
            int w1 = 0, iname = NONE(), k = 0, p1 = NONE(), p2 = NONE();
            GSDMDT(owner, w1, iname, k, p1, p2);
            nchar = static_cast<int>(name.size());
            if (iname != NONE()) GDANAM(iname, name, nchar);
            type = 210;
            break;
        }
        default: break;
        }
        if (type == 0 || owner == NONE()) return;
        // The name stands where the keyword was typed: quoted where that
        // question would read it as a keyword.
        RUMRLG(journal_name(name.substr(0, static_cast<std::size_t>(nchar)), s.menu), 1);
        s.item(type, owner);
    });
    if (ended) RUMRLG(" ", 1);
}

// Carries out one answer.
void answer(Selection& s, int code, int iref, int itype) {
    switch (code) {
    case 0:
        if (itype == kSetType) {
            // A mask's set is ours to use up; a named set is copied first.
            int operand = new_set_of(s.types);
            int status = 0;
            ADDSET(operand, iref, status);
            std::string text(8, ' ');
            int nchar = 0;
            DMGNAM(iref, text, nchar);
            if (nchar == 0) DMDEL(iref);
            s.combine(operand);
        } else {
            s.item(itype, iref);
        }
        break;
    case 2:
        s.whole(kPoint);
        if (s.opt >= 512) EXPSET(s.set, 512, 1, 1, 2, 1, 0);
        break;
    case 3:
        s.whole(kLine);
        if (s.opt >= 4) EXPSET(s.set, s.current_opt, 1, 1, 2, 1, 0);
        break;
    case 4:
        s.whole(kSurface);
        if (s.opt >= 2) EXPSET(s.set, s.current_opt, 1, 1, 2, 1, 0);
        break;
    case 5:
        s.whole(kBody);
        if (s.opt >= 1) EXPSET(s.set, s.current_opt, 1, 1, 2, 1, 0);
        break;
    case 6: s.include = false; break;
    case 7: s.include = true; break;
    case 8: s.whole(kNode); break;
    case 9:
        s.whole(kElement);
        if ((s.opt & 1024) != 0) s.whole(kNode);
        break;
    case 10: s.whole(160); break;
    case 11: s.whole(210); break;
    case 12: read_numbers(-551, [&](int n) { if (const int node = node_of(n); node != NONE()) s.member(kNode, node); }); break;
    case 13: {
        int count = 0, ids = 0;
        NUMNOD(count, ids);
        read_group("External Node Number", count, node_of, walk_nodes, [&](int node) { s.member(kNode, node); });
        break;
    }
    case 14: read_numbers(-552, [&](int n) { if (const int e = element_of(n); e != NONE()) element_with_nodes(s, e); }); break;
    case 15: {
        // The elements are counted in the mesh, where they are.
        int count = 0;
        in_mesh([&] { NUMELM(count); });
        read_group("External Element Number", count, element_of, walk_elements,
                   [&](int element) { element_with_nodes(s, element); });
        break;
    }
    case 17:
        for (;;) {
            int number = 0;
            NODFLT();
            ASKINT(number, 0, -1251);
            if (CMDABT() != 0) return;
            int exists = 0, status = 0;
            EXSSEL(number, 0, exists, status);
            if (exists == 1) {
                for (const int type : {kElement, kNode}) {
                    if (s.include) ADWSET(s.set, number, 0, type, status);
                    else UPDSET(s.set, number, 0, type, status);
                }
                return;
            }
            MSGPUT("THE SELECTED SUPER ELEMENT DOES NOT EXIST");
            MSGUSE(1);
            NEWTRY(1);
        }
    case 18:
        if (s.opt < 2048) {
            s.current_opt = s.opt + 2048;
        } else {
            MSGPUT("ELEMENT NOT FOUND FROM GEOMETRY");
            MSGUSE(-1);
        }
        break;
    case 19: s.current_opt = s.opt; break;
    case 20: s.whole(180); break;
    case 22: geometry_of_element(s); break;
    case 23: with_filter(s); break;
    default: break;
    }
}

}  // namespace

// --- Selection ---------------------------------------------------------------------------------

void PF3GEO(int MASK, int IPROMPT, int ILIST, int& ISET, int OPT) {
    int status = 0;
    ISET = NONE();
    CURAUX(1, status);
    if (status != 0) return;
    all_flags.fill(0);
    for (const auto& [bit, what] : {std::pair{256, "MATERIAL"}, std::pair{512, "SECTION"}, std::pair{1024, "TRANSFORMATION"}}) {
        if ((MASK & bit) == 0) continue;
        MSGPUT("SET OF $$$$$$$$$$$$$$$$$ NOT YET IMPLEMENTED");
        MSGTXT(what);
        SYSERR("PF3GEO");
    }
    Selection s;
    s.opt = OPT;
    s.current_opt = OPT;
    s.types = member_types(MASK, OPT);
    std::vector<int> name_types;
    for (const MemberType& t : member_types(MASK, 0)) name_types.push_back(t.type);
    if (ILIST != 0) {
        name_types.push_back(kSetType);
        PCKBRK(1, "(", 1, ")", 1);
    }
    const int made = 1210 + ((MASK & 1) != 0 ? 1 : 0) + ((MASK & 2) != 0 ? 2 : 0) + ((MASK & 4) != 0 ? 4 : 0) +
                     ((MASK & 8) != 0 ? 11 : 0);
    const auto prompt = [&] { return IPROMPT != 0 ? IPROMPT : -(s.include ? made : made + 20); };
    const int menu_bits = MASK + ((MASK & (2 | 4 | 8 | 32)) != 0 ? 65536 : 0);
    const auto finish = [&] {
        if (ILIST != 0) PCKBRK(0, "", 0, "", 0);
        int ignored = 0;
        CURAUX(1, ignored);
    };

    std::string name(20, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    const int names = static_cast<int>(name_types.size());
    s.menu = selection_first_menu(MASK, ILIST);
    PFMNAM(name, nchar, iref, itype, icode, s.menu, -1, prompt(), ILIST == 0 ? 2 : 6, name_types, names);
    if (CMDABT() != 0 || icode == 1) {
        finish();
        return;
    }
    if (icode >= 2 && icode <= 5) all_flags[static_cast<std::size_t>(icode - 2)] = 1;
    s.set = new_set_of(s.types);
    OPNSET(s.set, status);
    answer(s, icode, iref, itype);
    if (ILIST != 0 && icode == 16) {
        PCKBRK(1, " ", 1, " ", 1);
        for (;;) {
            iref = NONE();
            icode = 0;
            s.menu = -(kSelectionMenu + 32768 + menu_bits);
            PFMNAM(name, nchar, iref, itype, icode, s.menu, -1, prompt(), 6, name_types, names);
            if (CMDABT() != 0 || icode == 1) break;
            answer(s, icode, iref, itype);
            // An answer that asks questions of its own may have been abandoned.
            if (CMDABT() != 0) break;
        }
    }
    ISET = s.set;
    finish();
    CLOSET(ISET);
}

int selection_first_menu(int MASK, int ILIST) { return ILIST == 0 ? -204 : -(kSelectionMenu + 16384 + MASK); }

void SELGEO(int IPNT, int ILIN, int ISUR, int IBOD, int INOD, int IPROMPT, int ILIST, int& ISET) {
    const int mask = (IPNT != 0 ? 1 : 0) + (ILIN != 0 ? 2 : 0) + (ISUR != 0 ? 4 : 0) + (IBOD != 0 ? 8 : 0) +
                     (INOD != 0 ? 16 : 0);
    PF3GEO(mask, IPROMPT, ILIST, ISET, 0);
}

int all_of_kind_flag(int K) { return (K >= 1 && K <= 4) ? all_flags[static_cast<std::size_t>(K - 1)] : 0; }

// --- Expansion ------------------------------------------------------------------------------------

void EXPSET(int ISET, int OPT, int /*K1*/, int /*K2*/, int /*K3*/, int /*K4*/, int /*K5*/) {
    if (OPT < 1) return;
    int slot = 0;
    SLTSET(ISET, slot);
    int status = 0;
    if (slot == 0) {
        OPNSET(ISET, status);
        if (status != 0) return;
    }
    // The member types the steps need, in their order.
    std::vector<int> held;
    for (const int type : {kBody, kSurface, kLine, kPoint, kElement, kNode}) {
        int flag = 0;
        EXTSET(ISET, type, flag);
        if (flag == 1) held.push_back(type);
    }
    int mask = 0;
    for (const auto& [type, bit] : {std::pair{kPoint, 1}, std::pair{kLine, 2}, std::pair{kSurface, 4},
                                    std::pair{kBody, 8}, std::pair{kNode, 16}, std::pair{kElement, 32}})
        if (std::find(held.begin(), held.end(), type) != held.end()) mask |= bit;
    int count = 0;
    for (const MemberType& t : member_types(mask, OPT)) {
        int flag = 0;
        EXGSET(ISET, t.aux, 0, t.type, flag);
        if (flag == 1) continue;
        if (++count + static_cast<int>(held.size()) > kMostMemberTypes) {
            MSGPUT("TOO MANY MEMBER TYPES IN THE SET");
            SYSERR("EXPSET");
        }
        ADTSET(ISET, t.aux, 0, t.type, status);
    }
    const auto whole = [&](int type) {
        int flag = 0;
        ALLSET(ISET, aux_of(type), 0, type, flag);
        return flag == 1;
    };
    // Each step: the items of TYPE gathered first, then their parts added level by level.
    const auto step = [&](int type, auto expand, std::initializer_list<std::pair<int, int>> levels) {
        std::vector<int> wanted;
        for (const auto& [bit, level] : levels)
            if ((OPT & bit) != 0) wanted.push_back(level);
        if (wanted.empty()) return;
        for (const int item : members_of(ISET, type))
            for (const int level : wanted) expand(ISET, item, level);
    };
    // Bodies are gathered only when a target kind of an asked body step is not held whole.
    if (((OPT & 1) != 0 && !whole(kSurface)) || ((OPT & 8) != 0 && !whole(kElement)) ||
        ((OPT & 64) != 0 && !whole(kNode)))
        step(kBody, ESTBOD, {{1, 1}, {8, 4}, {64, 3}});
    step(kSurface, ESTSUR, {{2, 1}, {16, (OPT & 2048) != 0 ? 7 : 4}, {128, 3}});
    step(kLine, ESTLIN, {{4, 1}, {32, 4}, {256, 3}});
    step(kPoint, ESTPNT, {{512, 3}});
    step(kElement, ESTELM, {{1024, 3}});
    ESTFRE();
    if (slot == 0) CLOSET(ISET);
}

}  // namespace vantel
