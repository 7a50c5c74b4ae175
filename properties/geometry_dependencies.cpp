// PROPERTY LINEAR-DEPENDENCY and its geometry methods: TWO-POINT-DEPENDENT,
// LINE-LINE-DEPENDENCY and RIGID-BODY-DEPENDENCY, as linear-dependency
// property records in the property chains of the items.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/property_records.h"
#include "frame/selection_input.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/boundary_conditions.h"
#include "properties/linear_dependencies.h"
#include "properties/property_bookkeeping.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/dependency_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPoint = 120, kLine = 130, kSurface = 140, kBody = 150;
constexpr int kArrayType = 230;
constexpr int kDofs = 6;

// Kinds of the linear-dependency records (integer 1).
constexpr int kIndependentPoint = 1, kDependentPoint = 2, kLineLine = 3, kRigidBody = 4;
// A two-point dependency's factor: by relative distance (0.5) or given.
constexpr int kByRelativeDistance = 1, kFactorGiven = 2;
// Line-line and rigid-body records: ten reals, all 0, and ten integers.
constexpr int kCoupledReals = 10;
constexpr int kCoupledIntegers = 10;

constexpr int kMethodMenu = -406;
constexpr int kMethodPrompt = -1131;  // "Description Method"
constexpr int kMethodEnd = -1;
constexpr int kEndOnlyMenu = -204;
constexpr int kEndOnly = 1;
constexpr int kDependentPointPrompt = -1137;    // "Dependent point"
constexpr int kIndependentPointPrompt = -1138;  // "Independent point"
constexpr int kFactorMenu = -156;               // BY-RELATIVE-DISTANCE 1, or a real
constexpr int kFactorPrompt = -1139;            // "Factor Specification"
constexpr int kCouplingMenu = -322;             // ALL 1, TRANSLATIONS-ONLY 2, SELECTED 3
constexpr int kCouplingPrompt = -1254;
constexpr int kDofCouplingMenu = -321;          // DEPENDENT 1, NON-DEPENDENT 2
constexpr int kFirstDofCouplingPrompt = -1261;  // "Linear Dependency TX", then TY .. RZ

bool abandoned() { return CMDABT() != 0; }

// The name of point P, blank-filled to 8 characters.
std::string point_name(int p) {
    std::string name(8, ' ');
    int nchar = 0;
    GPNTNM(p, name, nchar);
    return name;
}

// Issues LINE with point P's name in its field at severity ISEV and steps the
// input back to the answer refused.
void refuse_point(std::string_view line, int p, int isev) {
    MSGPUT(line);
    MSGTXT(point_name(p));
    MSGUSE(isev);
    NEWTRY(1);
}

// The linear-dependency record of point P: its first four integers, and
// false when P has none.
bool point_dependency(int p, std::array<int, 4>& v) {
    v = {0, 0, 0, NONE()};
    const int head = property_chain(p, kPoint);
    if (head == NONE()) return false;
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyDependency, 0, static_cast<int>(v.size()), {}, nr, v, ni);
    return nr != 0 || ni != 0;
}

// A point named under prompt IPROMPT (END menu -204); false on END or an interrupt.
bool ask_point(int iprompt, int& p) {
    static constexpr std::array<int, 1> kPoints{kPoint};
    std::string name(8, ' ');
    int nchar = 0, itype = 0, icode = kEndOnly;
    p = NONE();
    PFMNAM(name, nchar, p, itype, icode, kEndOnlyMenu, -1, iprompt, 3, kPoints, 1);
    return !abandoned() && icode == 0 && p != NONE();
}

// --- TWO-POINT-DEPENDENT ------------------------------------------------------------------------

// An independent point for DEPENDENT; OTHER the first independent point, or
// NONE. False on END or an interrupt.
bool ask_independent(int dependent, int other, int& p) {
    for (;;) {
        if (!ask_point(kIndependentPointPrompt, p)) return false;
        std::array<int, 4> v{};
        if (p == dependent) {
            refuse_point("$$$$$$$$ IS THE DEPENDENT POINT. CAN NOT BE USED.", p, 1);
        } else if (p == other) {
            refuse_point("$$$$$$$$ IS ALREADY AN INDEPENDENT POINT. CAN NOT BE USED.", p, 1);
        } else if (point_dependency(p, v) && v[0] != kIndependentPoint) {
            refuse_point("$$$$$$$$ HAVE DEPENDENCY. CAN NOT BE USED.", p, 1);
        } else {
            return true;
        }
    }
}

// The factor: BY-RELATIVE-DISTANCE (0.5) or a real other than 0, with its
// mode; false on an interrupt.
bool ask_point_factor(float& value, int& mode) {
    for (;;) {
        ALTREA();
        int code = kByRelativeDistance;
        MENSEL(code, kFactorMenu, kFactorPrompt, -1);
        if (abandoned()) return false;
        if (code == kByRelativeDistance) {
            value = 0.5F;
            mode = kByRelativeDistance;
            return true;
        }
        value = GALREA();
        if (value != 0.0F) {
            mode = kFactorGiven;
            return true;
        }
        MSGPUT("DEPENDENCY FACTOR 0.0 ILLEGAL");
        MSGUSE(-1);
        NEWTRY(1);
    }
}

[[noreturn]] void inconsistent(std::string_view what, int value) {
    MSGPUT(what);
    MSGINT(value);
    SYSERR("TWPLDP");
}

// Enters DEPENDENT among the dependent points of independent point P; false
// when a record or an array could not be made.
bool add_dependent(int p, int dependent) {
    std::array<int, 4> v{};
    if (!point_dependency(p, v)) {
        const std::array<int, 4> one{kIndependentPoint, 1, kPoint, dependent};
        int ierr = 0;
        add_property_record(p, kPoint, kPropertyDependency, {}, 0, one, 4, ierr);
        return ierr == 0;
    }
    if (v[0] != kIndependentPoint) inconsistent("ILLEGAL DEPENDENCY KIND $$$$$$$$", v[0]);
    const int count = v[1];
    int array = NONE();
    int slot = 0, status = 0;
    if (v[2] == kPoint) {
        // A single dependent point becomes a list holding its pair.
        FIXARR(kArrayType, NONE(), slot, status);
        if (status != 0) return false;
        PUIARR(slot, 1, kPoint, status);
        if (status == 0) PUIARR(slot, 2, v[3], status);
    } else if (v[2] == kArrayType) {
        array = v[3];
        FIXARR(kArrayType, array, slot, status);
        if (status != 0) return false;
    } else {
        inconsistent("ILLEGAL DEPENDENT POINT TYPE $$$$$$$$", v[2]);
    }
    if (status == 0) PUIARR(slot, 2 * count + 1, kPoint, status);
    if (status == 0) PUIARR(slot, 2 * count + 2, dependent, status);
    int released = 0;
    RELARR(array, slot, released);
    if (status != 0) return false;
    const std::array<int, 4> list{kIndependentPoint, count + 1, kArrayType, array};
    int ierr = 0;
    PUTGPR(property_chain(p, kPoint), kPropertyDependency, {}, 0, list, 4, ierr);
    return ierr == 0;
}

// Stores the dependency of DEPENDENT on P1 and P2 and transfers it; false
// when a record could not be made.
bool store_two_point(int dependent, int p1, int p2, float value, int mode) {
    const std::array<float, 1> reals{value};
    const std::array<int, 4> ints{kDependentPoint, p1, p2, mode};
    int ierr = 0;
    add_property_record(dependent, kPoint, kPropertyDependency, reals, 1, ints, 4, ierr);
    if (ierr != 0) return false;
    // Its six conditions become dependent, in the coordinate system and
    // transformation of the condition it had.
    int csys = NONE(), trn = NONE();
    boundary_references(dependent, kPoint, csys, trn);
    const std::array<int, kDofs> dependent_codes{3, 3, 3, 3, 3, 3};
    replace_boundary_record(dependent, kPoint, dependent_codes, csys, trn, ierr);
    if (ierr != 0) return false;
    for (const int p : {p1, p2}) {
        if (!add_dependent(p, dependent)) return false;
    }
    XBNPNT(dependent);
    XLDPNT(dependent);
    return true;
}

// --- Coupled degrees of freedom ---------------------------------------------------------------------

// The six coupling flags (1 coupled) from menu -322 and, for SELECTED, menu
// -321 per degree of freedom; false on an interrupt.
bool ask_coupling(std::array<int, kDofs>& flags) {
    int code = 1;
    MENSEL(code, kCouplingMenu, kCouplingPrompt, -1);
    if (abandoned()) return false;
    if (code == 1) {
        flags = {1, 1, 1, 1, 1, 1};
    } else if (code == 2) {
        flags = {1, 1, 1, 0, 0, 0};
    } else {
        int previous = 2;
        for (int k = 0; k < kDofs; ++k) {
            int answer = previous;
            MENSEL(answer, kDofCouplingMenu, kFirstDofCouplingPrompt - k, previous);
            if (abandoned()) return false;
            flags[static_cast<std::size_t>(k)] = answer == 1 ? 1 : 0;
            previous = answer;
        }
    }
    return true;
}

// Adds a record of KIND (line-line or rigid-body) on set ISET of independent
// items with FLAGS at the head of ITEM's chain; false when it could not be made.
bool add_coupled(int item, int type, int kind, int iset, const std::array<int, kDofs>& flags) {
    const std::array<float, kCoupledReals> reals{};
    std::array<int, kCoupledIntegers> ints{kind, iset, 1, kDofs};
    std::copy(flags.begin(), flags.end(), ints.begin() + 4);
    int ierr = 0;
    add_property_record(item, type, kPropertyDependency, reals, kCoupledReals, ints, kCoupledIntegers, ierr);
    return ierr == 0;
}

// A selection under IPROMPT of the kinds of MASK; false (nothing kept) on an
// interrupt or when nothing was selected.
bool select(int mask, int iprompt, int multiple, int& iset) {
    iset = NONE();
    PF3GEO(mask, iprompt, multiple, iset, 0);
    if (abandoned() || iset == NONE()) {
        if (iset != NONE()) DMDEL(iset);
        return false;
    }
    return true;
}

}  // namespace

// --- The methods ----------------------------------------------------------------------------------

void TWPLDP(int /*MODE*/) {
    for (;;) {
        int dependent = NONE();
        if (!ask_point(kDependentPointPrompt, dependent)) return;
        std::array<int, 4> v{};
        if (point_dependency(dependent, v)) {
            refuse_point("$$$$$$$$ CAN NOT BE GIVEN LINEAR DEPENDENCY", dependent, 1);
            continue;
        }
        int p1 = NONE(), p2 = NONE();
        if (!ask_independent(dependent, NONE(), p1) || !ask_independent(dependent, p1, p2)) return;
        float value = 0.0F;
        int mode = 0;
        if (!ask_point_factor(value, mode)) return;
        if (!store_two_point(dependent, p1, p2, value, mode)) return;
        WRILOG();
    }
}

void LINLDP() {
    int dependents = NONE(), independents = NONE();
    if (!select(2, -1267, 1, dependents)) return;  // "Select Dependent Lines"
    if (!select(2, -1268, 1, independents)) {      // "Select Independent Lines"
        DMDEL(dependents);
        return;
    }
    std::array<int, kDofs> flags{};
    if (ask_coupling(flags)) {
        for (const int line : set_members(dependents, kLine)) {
            if (!add_coupled(line, kLine, kLineLine, independents, flags)) break;
            XLDLIN(line, 1);
        }
    } else {
        DMDEL(independents);
    }
    // The independent lines stay as a set the records refer to.
    DMDEL(dependents);
}

void RIGLDP() {
    int dependents = NONE(), independent = NONE();
    if (!select(1 + 2 + 4 + 8, -1252, 1, dependents)) return;  // "Select Dependent Geometry"
    if (!select(1, -1253, 0, independent)) {                   // "Select Independent Point"
        DMDEL(dependents);
        return;
    }
    std::array<int, kDofs> flags{};
    if (ask_coupling(flags)) {
        bool made = true;
        using Transfer = void (*)(int);
        for (const auto& [type, transfer] :
             {std::pair<int, Transfer>{kLine, [](int line) { XLDLIN(line, 1); }}, std::pair<int, Transfer>{kPoint, XLDPNT},
              std::pair<int, Transfer>{kSurface, XLDSUR}, std::pair<int, Transfer>{kBody, XLDBOD}}) {
            for (const int item : set_members(dependents, type)) {
                made = made && add_coupled(item, type, kRigidBody, independent, flags);
                if (!made) break;
                transfer(item);
            }
        }
    } else {
        DMDEL(independent);
    }
    DMDEL(dependents);
}

// --- The command ---------------------------------------------------------------------------------

void PRPDEP(int& MODE) {
    if (MODE == 2) {
        GENLDP(2);
        return;
    }
    for (;;) {
        int code = kMethodEnd;
        MENSEL(code, kMethodMenu, kMethodPrompt, -1);
        if (abandoned() || code == kMethodEnd) return;
        switch (code) {
        case 1: GENLDP(1); break;
        case 2: TWNLDP(1); break;
        case 4: TWPLDP(1); break;
        case 5: LINLDP(); break;
        case 6: RIGLDP(); break;
        default: break;  // GENERAL-DEPENDENCY is never offered and does nothing
        }
        if (abandoned()) return;
    }
}

}  // namespace vantel
