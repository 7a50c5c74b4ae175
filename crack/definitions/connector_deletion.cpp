// DELETE CONNECTOR: the model and part menus with their refusals, and the
// removal of the thread, a pin or a box with its tubes and generated
// geometry.
#include "crack/definitions/connector_deletion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_store.h"
#include "frame/menus.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/commands/line_records.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/crack_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPinKind = 1, kBoxKind = 2, kThreadKind = 3;
constexpr int kModel3D = 1, kModelAxisymmetric = 2;
constexpr int kThread = 2, kPin = 3, kBox = 4, kEnd = 5;  // menu -139, ALL 1
constexpr int kPointType = 120, kLineType = 130, kSurfaceType = 140, kBodyType = 150, kShapeType = 160,
              kSetType = 170;
constexpr int kName = 115, kUsers = 114;

void say(const char* text) {
    MSGPUT(text);
    MSGUSE(0);
}

int find_part(int kind, int model) {
    int ip = NONE();
    FNDCNC(kind, model, ip);
    return ip;
}

// The name of ITEM of record TYPE; empty without a name.
std::string name_of(int type, int item) {
    int name = NONE();
    switch (type) {
    case kPointType: GPNTIP(item, kName, name); break;
    case kLineType: GIPLIN(item, kName, name); break;
    case kSurfaceType: GSURIP(item, kName, name); break;
    default: GBODIP(item, kName, name); break;
    }
    if (name == NONE()) return {};
    std::string text(8, ' ');
    int nchar = 8;
    GDANAM(name, text, nchar);
    return text.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 8)));
}

// The first character of the name of ITEM of record TYPE; blank without a name.
char name_letter(int type, int item) {
    const std::string name = name_of(type, item);
    return name.empty() ? ' ' : name[0];
}

std::int64_t key(int type, int item) { return static_cast<std::int64_t>(type) << 32 | static_cast<std::uint32_t>(item); }

// Whether every referrer of ITEM of TYPE that is one of USERS is in GONE.
bool only_going_users(int type, int item, std::initializer_list<int> users, const std::unordered_set<std::int64_t>& gone) {
    int head = NONE();
    switch (type) {
    case kPointType: GPNTIP(item, kUsers, head); break;
    case kLineType: GIPLIN(item, kUsers, head); break;
    case kSurfaceType: GSURIP(item, kUsers, head); break;
    default: return true;
    }
    if (head == NONE()) return true;
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int user = NONE(), kind = 0;
        GSQDAT(member, user, kind);
        if (std::find(users.begin(), users.end(), kind) != users.end() && gone.count(key(kind, user)) == 0)
            return false;
    }
    return true;
}

// The generated items of a model kind, by type (point, line, surface, body).
struct Collection {
    std::array<std::vector<int>, 4> items;
};

// Adds to C the members of the part's set (found by its name) whose names
// begin with one of LETTERS: a walk of that set only.
void collect(Collection& c, const char* set_name, const std::string& letters, int model) {
    int set = NONE(), type = 0;
    FNDNAM(set_name, 3, set, type);
    if (set == NONE() || type != kSetType) return;
    int status = 0;
    OPNSET(set, status);
    if (status != 0) return;
    const int types = model == kModel3D ? 4 : 3;
    for (int t = 0; t < types; ++t) {
        const int wanted = kPointType + 10 * t;
        RWDSET(set, wanted);
        int aux = 0, sel = 0, member_type = 0, member = NONE();
        for (NXMSET(set, aux, sel, member_type, member); member != NONE();
             NXMSET(set, aux, sel, member_type, member)) {
            if (member_type != wanted) break;
            if (letters.find(name_letter(wanted, member)) != std::string::npos)
                c.items[static_cast<std::size_t>(t)].push_back(member);
        }
    }
    CLOSET(set);
}

// The number of the first crack whose surfaces lie on a shape of the part
// of KIND of MODEL (its inner or outer surface), 0 when no crack does. Such
// a crack's surface records and lines hang on the part's records and
// geometry, so the part is not deleted under it.
int crack_on_part(int kind, int model) {
    const int part = find_part(kind, model);
    if (part == NONE()) return 0;
    std::string code(1, ' ');
    int ipart = 0, csys = NONE();
    float z0 = 0, z1 = 0, a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    std::array<int, 2> shapes{NONE(), NONE()};
    GCNDAT(part, code, ipart, z0, z1, a0, b0, a1, b1, csys, shapes);
    const auto on_part = [&](int surface) {
        if (surface == NONE()) return false;
        int skind = 0, shape = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
        GT510D(surface, skind, shape, r2, r3, r4, sign);
        return shape != NONE() && (shape == shapes[0] || shape == shapes[1]);
    };
    int crack = 1;
    for (GNX500(crack); crack != NONE(); GNX500(crack)) {
        int ckind = 0;
        float depth = 0.0f;
        std::array<int, 2> opening{}, front{};
        std::array<int, 4> surfaces{};
        G500DT(crack, ckind, depth, opening, front, surfaces);
        bool used = false;
        for (const int surface : surfaces) used = used || on_part(surface);
        if (used) {
            int number = 0;
            GNR500(crack, number);
            return number;
        }
    }
    return 0;
}

// Refuses to delete the part of KIND when a crack lies on it; true then.
bool refused_for_crack(int kind, int model) {
    const int crack = crack_on_part(kind, model);
    if (crack == 0) return false;
    MSGPUT(kind == kPinKind ? "THE PIN CARRIES THE CRACK OF SUPERELEMENT $$$$$."
                            : "THE BOX CARRIES THE CRACK OF SUPERELEMENT $$$$$.");
    MSGINT(crack);
    MSGPUT("DELETE THE CRACK BEFORE THE CONNECTOR PART.");
    MSGUSE(0);
    return true;
}

// The thread's profile curves and its record.
void delete_thread(int thread) {
    int n = 0;
    std::array<int, 6> curves{};
    std::array<int, 5> numbers{};
    std::array<float, 5> values{};
    GCNTHR(thread, n, curves, numbers, values);
    for (int k = 0; k < n && k < 6; ++k)
        if (curves[static_cast<std::size_t>(k)] != NONE()) BSPDEL(curves[static_cast<std::size_t>(k)]);
    DELCON(thread);
}

using Getter = void (*)(int, int, int&);
using Putter = void (*)(int, int, int);

// The records that many generated items refer to: the coordinate system,
// the material, the cones. Their referrer sequences grow with the
// connector, and each item deleted alone would walk them, so the collected
// items leave them first, in one walk of each.
struct Owner {
    int record;
    Getter get;
    Putter put;
    bool operator==(const Owner& o) const { return record == o.record && get == o.get; }
};

void shape_users_put(int ip, int code, int value) { PSHPIP(ip, code, value); }

void leave_shared_owners(const Collection& c, const std::unordered_set<std::int64_t>& going) {
    std::vector<Owner> owners;
    const auto owner = [&](int record, Getter get, Putter put) {
        if (record == NONE()) return;
        const Owner o{record, get, put};
        if (std::find(owners.begin(), owners.end(), o) == owners.end()) owners.push_back(o);
    };
    constexpr int kTransformation = 3, kMaterial = 7;
    for (int t = 0; t < 4; ++t) {
        const int type = kPointType + 10 * t;
        for (const int item : c.items[static_cast<std::size_t>(t)]) {
            int trn = NONE(), material = NONE();
            switch (type) {
            case kPointType: GPNTIP(item, kTransformation, trn); break;
            case kLineType: {
                GIPLIN(item, kTransformation, trn);
                GIPLIN(item, kMaterial, material);
                int iw1 = 0, name = NONE(), iw18 = 0, kind = 0, iw3 = 0, ips = NONE(), ipe = NONE(), npnt = 0,
                    nel = 0, nrefs = 3;
                std::array<int, 4> refs{NONE(), NONE(), NONE(), NONE()};
                GLINDT(item, iw1, name, iw18, kind, iw3, ips, ipe, refs, nrefs, npnt, nel);
                if (kind == 6 || kind == 7) {
                    std::array<float, 3> span{};
                    int local = NONE();
                    GLINDR(item, span, local, 0);
                    owner(local, GTRNI2, PTRNI2);
                }
                break;
            }
            case kSurfaceType: {
                GSURIP(item, kTransformation, trn);
                GSURIP(item, kMaterial, material);
                int iw1 = 0, name = NONE(), iw10 = 0, nlin = 0, iw3 = 0, lines = NONE(), shape = NONE();
                GSURDT(item, iw1, name, iw10, nlin, iw3, lines, shape);
                owner(shape, GSHPIP, shape_users_put);
                break;
            }
            default:
                GBODIP(item, kTransformation, trn);
                GBODIP(item, kMaterial, material);
                break;
            }
            owner(trn, GTRNIP, PTRNIP);
            owner(material, GMATIP, PMATIP);
        }
    }
    for (const Owner& o : owners) {
        int head = NONE();
        o.get(o.record, kUsers, head);
        if (head == NONE()) continue;
        int member = NONE();
        GSQNXT(head, member);
        while (member != NONE()) {
            int next = NONE(), item = NONE(), kind = 0;
            GSQNXT(member, next);
            GSQDAT(member, item, kind);
            if (going.count(key(kind, item)) != 0) {
                RMSEQL(member);
                DELSEQ(member);
            }
            member = next;
        }
        int first = NONE();
        GSQNXT(head, first);
        if (first == NONE()) DELSEQ(head);
        o.put(o.record, kUsers, head);
    }
}

void deleted(int status) {
    if (status != 0) SYSERR("DLMGEO");
}

// Removes the parts of KINDS of MODEL: their records with their tubes, and
// the generated geometry that nothing outside it uses.
void delete_parts(std::initializer_list<int> kinds, int model) {
    Collection c;
    std::vector<int> records;
    for (const int kind : kinds) {
        const int part = find_part(kind, model);
        if (part == NONE()) continue;
        std::string id;
        GCONID(part, id);
        std::string letters = id.empty() ? std::string(" ") : id.substr(0, 1);
        int count = 0, newest = NONE();
        GCNCTB(part, count, newest);
        for (int s = 1; s <= count; ++s) {
            int tube = NONE();
            GTUBSQ(part, s, tube);
            std::string tube_id;
            GCONID(tube, tube_id);
            if (!tube_id.empty()) letters += tube_id[0];
            records.push_back(tube);
        }
        records.push_back(part);
        std::size_t before = 0;
        for (const std::vector<int>& list : c.items) before += list.size();
        collect(c, kind == kPinKind ? "PIN" : "BOX", letters, model);
        std::size_t after = 0;
        for (const std::vector<int>& list : c.items) after += list.size();
        if (after == before) {
            // Its set is gone or holds nothing generated: the records go all the same.
            MSGPUT(kind == kPinKind ? "NO GENERATED GEOMETRY OF THE PIN FOUND." : "NO GENERATED GEOMETRY OF THE BOX FOUND.");
            MSGPUT("ONLY ITS CONNECTOR RECORDS ARE DELETED.");
            MSGUSE(0);
        }
    }
    for (const int record : records) DELCON(record);
    // An item in both parts' sets is deleted once.
    for (std::vector<int>& list : c.items) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    // What goes: every body; a surface no other body uses; a line no
    // remaining surface uses; a point no remaining line and no shape uses.
    Collection going;
    std::unordered_set<std::int64_t> gone;
    const auto decide = [&](int t, std::initializer_list<int> users) {
        const int type = kPointType + 10 * t;
        for (const int item : c.items[static_cast<std::size_t>(t)]) {
            if (!only_going_users(type, item, users, gone)) continue;
            going.items[static_cast<std::size_t>(t)].push_back(item);
            gone.insert(key(type, item));
        }
    };
    decide(3, {});
    decide(2, {kBodyType});
    decide(1, {kSurfaceType});
    decide(0, {kLineType, kShapeType});
    leave_shared_owners(going, gone);
    // A deleter takes the items named like automatic names (X...) that only
    // the deleted item used along with it: a tube lettered X has such names.
    // An item is deleted only while its name still names it.
    std::array<std::vector<std::string>, 4> names;
    for (std::size_t t = 0; t < 4; ++t)
        for (const int item : going.items[t]) names[t].push_back(name_of(kPointType + 10 * static_cast<int>(t), item));
    const auto still_there = [&](std::size_t t, std::size_t k) {
        const std::string& name = names[t][k];
        if (name.empty()) return true;
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip == going.items[t][k] && type == kPointType + 10 * static_cast<int>(t);
    };
    using Deleter = void (*)(int, int, int&);
    constexpr std::array<Deleter, 4> kDeleters{DLMPNT, DLMLIN, DLMSUR, DLMBOD};
    for (std::size_t t = 4; t-- > 0;) {
        for (std::size_t k = 0; k < going.items[t].size(); ++k) {
            if (!still_there(t, k)) continue;
            int status = 0;
            kDeleters[t](going.items[t][k], 1, status);
            deleted(status);
        }
    }
}

}  // namespace

void DLMGEO() {
    // The model kind; a pin of the other kind sends the choice back.
    int model = kModel3D;
    for (;;) {
        MENSEL(model, -132, -382, model);
        if (CMDABT() != 0) return;
        if (find_part(kPinKind, model == kModel3D ? kModelAxisymmetric : kModel3D) == NONE()) break;
        say("CONNECTOR THIS MODEL TYPE IS NOT CREATED");
        NEWTRY(1);
        model = model == kModel3D ? kModelAxisymmetric : kModel3D;
    }
    int def = kEnd;
    for (;;) {
        int part = def;
        MENSEL(part, -139, -383, def);
        if (CMDABT() != 0 || part == kEnd) return;
        const int pin = find_part(kPinKind, model);
        const int box = find_part(kBoxKind, model);
        const int thread = find_part(kThreadKind, 0);
        const auto refuse = [&](const char* text, int next) {
            say(text);
            NEWTRY(1);
            def = next;
        };
        switch (part) {
        case kThread:
            if (thread == NONE()) {
                say("THREAD IS NOT CREATED.");
                return;
            }
            if (pin != NONE()) {
                refuse("PIN CREATED.THREAD CAN NOT BE DELETED", box != NONE() ? kBox : kPin);
                continue;
            }
            delete_thread(thread);
            return;
        case kPin:
            if (pin == NONE()) {
                refuse("PIN IS NOT CREATED", kThread);
                continue;
            }
            if (box != NONE()) {
                refuse("BOX CREATED, PIN CAN NOT BE DELETED", kBox);
                continue;
            }
            if (refused_for_crack(kPinKind, model)) {
                NEWTRY(1);
                def = kEnd;
                continue;
            }
            delete_parts({kPinKind}, model);
            def = kThread;
            continue;
        case kBox:
            if (box == NONE()) {
                refuse("BOX IS NOT CREATED", kPin);
                continue;
            }
            if (refused_for_crack(kBoxKind, model)) {
                NEWTRY(1);
                def = kEnd;
                continue;
            }
            delete_parts({kBoxKind}, model);
            def = kPin;
            continue;
        default:
            if (thread == NONE()) {
                say("CONNECTOR IS NOT CREATED");
                return;
            }
            if (refused_for_crack(kPinKind, model) || refused_for_crack(kBoxKind, model)) return;
            delete_thread(thread);
            if (pin != NONE()) delete_parts({kPinKind, kBoxKind}, model);
            return;
        }
    }
}

}  // namespace vantel
