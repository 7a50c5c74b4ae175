// DELETE CONNECTOR: the model and part menus with their refusals, and the
// removal of the thread, a pin or a box with its tubes and generated
// geometry.
#include "crack/definitions/connector_deletion.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_store.h"
#include "frame/menus.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPinKind = 1, kBoxKind = 2, kThreadKind = 3;
constexpr int kModel3D = 1, kModelAxisymmetric = 2;
constexpr int kAll = 1, kThread = 2, kPin = 3, kBox = 4, kEnd = 5;  // menu -139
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

// The first character of the name of ITEM of record TYPE; blank without a name.
char name_letter(int type, int item) {
    int name = NONE();
    switch (type) {
    case kPointType: GPNTIP(item, kName, name); break;
    case kLineType: GIPLIN(item, kName, name); break;
    case kSurfaceType: GSURIP(item, kName, name); break;
    default: GBODIP(item, kName, name); break;
    }
    if (name == NONE()) return ' ';
    std::string text(1, ' ');
    int nchar = 1;
    GDANAM(name, text, nchar);
    return nchar >= 1 ? text[0] : ' ';
}

// Whether the referrer sequence of ITEM of TYPE holds an item of one of USERS.
bool used_by(int type, int item, std::initializer_list<int> users) {
    int head = NONE();
    switch (type) {
    case kPointType: GPNTIP(item, kUsers, head); break;
    case kLineType: GIPLIN(item, kUsers, head); break;
    default: GSURIP(item, kUsers, head); break;
    }
    for (const int user : users) {
        int member = NONE(), found = 0;
        FNDSQM(head, user, NONE(), member, found);
        if (found != 0) return true;
    }
    return false;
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
        collect(c, kind == kPinKind ? "PIN" : "BOX", letters, model);
    }
    for (const int record : records) DELCON(record);
    // An item in both parts' sets is deleted once.
    for (std::vector<int>& list : c.items) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    int status = 0;
    for (const int body : c.items[3]) {
        DLMBOD(body, 1, status);
        deleted(status);
    }
    for (const int surface : c.items[2]) {
        if (used_by(kSurfaceType, surface, {kBodyType})) continue;
        DLMSUR(surface, 1, status);
        deleted(status);
    }
    for (const int line : c.items[1]) {
        if (used_by(kLineType, line, {kSurfaceType})) continue;
        DLMLIN(line, 1, status);
        deleted(status);
    }
    for (const int point : c.items[0]) {
        if (used_by(kPointType, point, {kLineType, kShapeType})) continue;
        DLMPNT(point, 1, status);
        deleted(status);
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
            delete_parts({kPinKind}, model);
            def = kThread;
            continue;
        case kBox:
            if (box == NONE()) {
                refuse("BOX IS NOT CREATED", kPin);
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
            delete_thread(thread);
            if (pin != NONE()) delete_parts({kPinKind, kBoxKind}, model);
            return;
        }
    }
}

}  // namespace vantel
