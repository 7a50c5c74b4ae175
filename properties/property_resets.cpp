// The DELETE PROPERTY handlers of properties held on the items themselves:
// thickness, beam axes, boundary conditions, linear dependencies, loads and
// point masses are reset on the selected items.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/property_records.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "properties/beam_guiding_planes.h"
#include "properties/boundary_conditions.h"
#include "properties/geometry_loads.h"
#include "properties/load_dialogue_internal.h"
#include "properties/material_copies.h"
#include "properties/orientation_properties.h"
#include "properties/property_bookkeeping.h"
#include "properties/property_deletion.h"
#include "properties/thickness.h"
#include "properties/transfer/initial_condition_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Puts properties that are stored on the items themselves back to their neutral state. Most
// handlers follow one path: ask for a selection, write zeros or defaults to each member, then
// delete the temporary set. Linear dependencies take more work, because both sides keep data about
// the link: deleting one from a dependent point or node must also correct the list or the counts
// of the independent ones. Point dependencies live in property chains, node dependencies in the
// mesh selection. Contradictory dependency data stop the run.
constexpr int kNodeType = 10;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kArrayType = 230;
constexpr int kDofs = 6;

constexpr int kEndOnlyMenu = -204;
constexpr int kThicknessMenu = -401;  // ALL-SURFACES 1, SURFACE 3, END 5
constexpr int kChoicePrompt = -1011;
constexpr int kNamePrompt = -1013;
constexpr int kLoadCaseMenu = -413;
constexpr int kLoadCasePrompt = -811;
constexpr int kLoadKindPrompt = -812;
constexpr int kDependentPrompt = -1132;  // "Node number of dependent node"

bool abandoned() { return CMDABT() != 0; }

// A selection of the kinds given (1 chosen); NONE on END or an interrupt.
int select(int points, int lines, int surfaces, int bodies) {
    int set = NONE();
    SELGEO(points, lines, surfaces, bodies, 0, 0, 1, set);
    // An interrupt can come after the set was made, and the caller sees only NONE, so the set has
    // to be deleted here. Otherwise the caller owns the set and deletes it.
    if (abandoned() && set != NONE()) DMDEL(set);
    return abandoned() ? NONE() : set;
}

void zero_thickness(int surface) {
    PSURTK(surface, 0.0F, NONE());
    XFRTHK(surface);
}

// --- Linear dependencies of points ------------------------------------------------------------

constexpr int kIndependentKind = 1;
// The first integer of a dependency record tells the roles apart. For kind 2 the next two integers
// are the independent points. For kind 1 they are the number of dependents and a record type,
// followed by the reference: the dependent point itself (120) or an array (230) of type and item
// pairs.
constexpr int kDependentKind = 2;

[[noreturn]] void dependency_fault(int point) {
    MSGPUT("INCONSISTENT DEPENDENCY DATA OF POINT");
    std::string name(8, ' ');
    int nchar = 0;
    GPNTNM(point, name, nchar);
    // A negative count would convert to a huge size and print the whole padded buffer, so it is
    // raised to 0.
    MSGAPP(1, name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
    SYSERR("DPRLDP");
}

// The first four integers of the dependency record of POINT; false when it has none.
bool dependency_record(int point, std::array<int, 4>& v) {
    // The defaults hold for integers a shorter record does not supply, so a missing reference
    // reads as NONE and not as record 0.
    v = {0, 0, 0, NONE()};
    const int head = property_chain(point, kPointType);
    if (head == NONE()) return false;
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyDependency, 0, static_cast<int>(v.size()), {}, nr, v, ni);
    return nr != 0 || ni != 0;
}

void delete_dependency_record(int point) {
    int head = property_chain(point, kPointType);
    // DELGPR changes head when the dependency record is the first of the chain, so the head is
    // stored back in the point; otherwise the point would refer to a deleted record.
    DELGPR(head, kPropertyDependency);
    set_property_chain(point, kPointType, head);
}

// DEPENDENT leaves the dependent points of independent point P.
void leave_independent(int p, int dependent) {
    std::array<int, 4> v{};
    // The dependent point names p as independent, so p must have a record of kind 1; anything else
    // means that the two sides disagree.
    if (!dependency_record(p, v) || v[0] != kIndependentKind) dependency_fault(p);
    const int count = v[1];
    // A single dependent can be held directly in the record, without an array. It must be the
    // point that is leaving, and with it gone the whole record goes.
    if (v[2] == kPointType) {
        if (v[3] != dependent || count != 1) dependency_fault(p);
        delete_dependency_record(p);
        return;
    }
    if (v[2] != kArrayType || count < 1) dependency_fault(p);
    int array = v[3], slot = 0, status = 0;
    // The array stays fixed from here until RELARR, so each way out after this needs the release,
    // the fault branch included.
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) dependency_fault(p);
    // Each dependent takes two integers, its type and its item. Three dependents 11, 12 and 13
    // read as 120,11,120,12,120,13.
    std::vector<int> pairs(static_cast<std::size_t>(2 * count));
    for (int k = 1; k <= 2 * count; ++k) GEIARR(slot, k, pairs[static_cast<std::size_t>(k - 1)]);
    std::size_t at = pairs.size();
    // The step of 2 keeps k on the type of a pair, so an item number that happens to equal 120 is
    // not taken for a type. at keeps the value pairs.size() when nothing matches.
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
        if (pairs[k] == kPointType && pairs[k + 1] == dependent) {
            at = k;
            break;
        }
    }
    if (at == pairs.size()) {
        RELARR(array, slot, status);
        dependency_fault(p);
    }
    // The pairs after it move up one place.
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(at), pairs.begin() + static_cast<std::ptrdiff_t>(at + 2));
    // Only the shortened list is written back. Taking 12 out of 11, 12, 13 writes 120,11,120,13 to
    // places 1 to 4; places 5 and 6 keep their old contents and are outside the list once the
    // count is 2.
    for (std::size_t k = 0; k < pairs.size() && status == 0; ++k)
        PUIARR(slot, static_cast<int>(k + 1), pairs[k], status);
    int released = 0;
    RELARR(array, slot, released);
    // The last dependent is leaving, so the array goes together with the record that refers to it.
    // Its slot has already been released.
    if (count == 1) {
        DELARR(kArrayType, array);
        delete_dependency_record(p);
        return;
    }
    // The record keeps the array form even when one dependent remains; the branch for a directly
    // held point does not convert it.
    const std::array<int, 4> list{kIndependentKind, count - 1, kArrayType, array};
    int ierr = 0;
    PUTGPR(property_chain(p, kPointType), kPropertyDependency, {}, 0, list, 4, ierr);
    if (ierr != 0) dependency_fault(p);
}

// The two-point dependency of POINT goes, and its independent points forget it.
void delete_point_dependency(int point) {
    std::array<int, 4> v{};
    // A point without a dependency, or one that is only independent, is passed over silently, so a
    // mixed selection is no error.
    if (!dependency_record(point, v) || v[0] != kDependentKind) return;
    delete_dependency_record(point);
    // v was filled before the record was deleted, so both independent points are still known here.
    for (const int p : {v[1], v[2]}) leave_independent(p, point);
}

// --- Linear dependencies of nodes --------------------------------------------------------------

using Factors = std::array<float, kDofs * kDofs>;  // (i, j) at (i - 1) + 6 (j - 1)

[[noreturn]] void node_fault() {
    MSGPUT("INCONSISTENCY IN DEPENDENCY DATA");
    SYSERR("DPRLDP");
}

// The dependency data of NODE (selection 1 current) are deleted; its super
// independent degrees of freedom count one dependency less.
void delete_node_dependency(int node) {
    int record = NONE();
    GNODIP(node, 0, 2, record);
    int number = 0, chain = NONE();
    std::array<int, kDofs> codes{};
    if (record != NONE()) GBNDDT(record, number, codes, chain);
    if (record == NONE() || chain == NONE()) {
        MSGPUT("NO DEPENDENCY TO DELETE");
        MSGUSE(1);
        return;
    }
    // The chain is walked twice. This pass needs the factors of each dependency to correct the
    // independent nodes; the records are deleted only in the second pass, once all of them have
    // been read.
    for (int dep = chain; dep != NONE();) {
        int next = NONE();
        GDEPP5(dep, next);
        int ref = NONE(), int4 = 0, int1 = 0, int0 = 0, n = 1;
        std::array<int, 1> refs{NONE()}, ints{};
        Factors f{};
        GDEPDT(dep, ref, int4, refs, ints, int1, f, n, int0);
        int independent = NONE();
        if (n >= 1 && refs[0] != NONE()) GNODIP(refs[0], 0, 2, independent);
        if (independent == NONE()) node_fault();
        int inumber = 0, ichain = NONE();
        std::array<int, kDofs> icodes{};
        // The codes are read anew for each dependency, so when two of them share an independent
        // node, the second starts from the counts the first has stored.
        GBNDDT(independent, inumber, icodes, ichain);
        bool changed = false;
        for (int j = 0; j < kDofs; ++j) {
            // Column j holds the six factors that belong to degree of freedom j + 1 of the
            // independent node; for j = 2 these are f[12] to f[17].
            const auto column = f.begin() + kDofs * j;
            const bool used = std::any_of(column, column + kDofs, [](float x) { return x != 0.0F; });
            // One dependency counts once for a column, however many of its factors are nonzero. A
            // code of 102 becomes 101 and 101 becomes 100; codes of 100 or less are left alone.
            if (used && icodes[static_cast<std::size_t>(j)] > 100) {
                --icodes[static_cast<std::size_t>(j)];
                changed = true;
            }
        }
        int status = 0;
        if (changed) PBNDDT(independent, inumber, icodes, ichain, status);
        dep = next;
    }
    for (int dep = chain; dep != NONE();) {
        int next = NONE();
        // The link is taken before DELDEP deletes the record that holds it.
        GDEPP5(dep, next);
        DELDEP(dep);
        dep = next;
    }
    // Code 3 turns into 0, the value DPRBND uses for free, and the other codes stay: 3,3,1,0,0,0
    // becomes 0,0,1,0,0,0. The record is then stored with chain NONE, since the dependencies it
    // led to are deleted.
    std::replace(codes.begin(), codes.end(), 3, 0);
    int status = 0;
    PBNDDT(record, number, codes, NONE(), status);
}

}  // namespace

// --- Thickness and beam axes ----------------------------------------------------------------

void DPRTHK() {
    for (;;) {
        int code = -1;
        MENSEL(code, kThicknessMenu, kChoicePrompt, -1);
        if (abandoned()) return;
        if (code == 1) {
            int surface = NONE();
            // surface is both the current item and the place for the next one, so it must be
            // passed on before the step overwrites it.
            for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) zero_thickness(surface);
            return;
        }
        if (code != 3) return;
        for (;;) {
            std::string name(10, ' ');
            int nchar = 0, surface = NONE(), itype = 0, icode = 0;
            const std::array<int, 1> types{kSurfaceType};
            PFMNAM(name, nchar, surface, itype, icode, kEndOnlyMenu, -1, kNamePrompt, 3, types, 1);
            if (abandoned()) return;
            // END closes only the list of names: the names so far are journalled and the menu is
            // shown again. An interrupt leaves the handler without a journal line.
            if (icode != 0 || surface == NONE()) break;
            zero_thickness(surface);
        }
        WRILOG();
    }
}

void DPRLCB() {
    const int set = select(0, 1, 0, 0);
    if (set == NONE()) return;
    // The defaults come from the settings: three reals for the direction and integer 188, so a
    // change of these settings changes what a reset line gets.
    const std::array<float, 3> direction{GETR(242), GETR(243), GETR(244)};
    for (const int line : set_members(set, kLineType)) {
        PLCBLN(line, GETI(188), direction);
        UPDBLA(line);
    }
    int gone = set;
    DMDEL(gone);
}

// --- Boundary conditions and linear dependencies -------------------------------------------------

void DPRBND() {
    const int set = select(1, 1, 1, 1);
    if (set == NONE()) return;
    const std::array<int, kDofs> free{};
    using Put = void (*)(int, int, std::span<const int>, int, int);
    // The four routines share one signature, so the table needs only the item type to choose
    // between them. Each item gets six zero codes and no further references.
    for (const auto& [type, put] : {std::pair<int, Put>{kPointType, BNDPNT}, std::pair<int, Put>{kLineType, BNDLIN},
                                    std::pair<int, Put>{kSurfaceType, BNDSUR}, std::pair<int, Put>{kBodyType, BNDBOD}}) {
        for (const int item : set_members(set, type)) {
            // Set again before each item and not once before the loop, so put finds 2 there even
            // if an earlier call changed it.
            PUTI(150, 2);
            put(item, type, free, NONE(), NONE());
        }
    }
    int gone = set;
    DMDEL(gone);
}

void DPRLDP() {
    for (;;) {
        int set = NONE();
        PF3GEO(1 | 16, kDependentPrompt, 1, set, 0);
        if (abandoned() || set == NONE()) {
            if (set != NONE()) DMDEL(set);
            return;
        }
        for (const int point : set_members(set, kPointType)) delete_point_dependency(point);
        // The members are copied out before the mesh selection becomes current, so the set is not
        // read while another selection is active.
        const std::vector<int> nodes = set_members(set, kNodeType);
        if (!nodes.empty()) {
            in_mesh_selection([&] {
                for (const int node : nodes) delete_node_dependency(node);
            });
        }
        DMDEL(set);
    }
}

// --- Loads and point masses ------------------------------------------------------------------------

void DPRLOD() {
    int lc = 0;
    if (!load_dialogue::ask_at_least(lc, kLoadCasePrompt, 0, true, 1)) return;
    struct Kind {
        int code;                 // entry of menu -413
        std::array<int, 4> items; // points, lines, surfaces, bodies
        std::vector<int> stored;  // stored load codes deleted (0 every code)
    };
    // One menu choice can cover several stored codes: entry 14 selects lines and deletes both 10
    // and 17. The items array feeds select in the order points, lines, surfaces, bodies.
    static const std::array<Kind, 10> kKinds{{
        {1, {1, 0, 0, 0}, {1}},
        {15, {0, 1, 0, 0}, {5}},
        {14, {0, 1, 0, 0}, {10, 17}},
        {12, {1, 1, 1, 1}, {14}},
        {13, {1, 1, 1, 1}, {15}},
        {3, {0, 0, 1, 0}, {4}},
        {4, {0, 0, 1, 0}, {6}},
        {5, {0, 0, 1, 1}, {8}},
        {6, {1, 1, 1, 1}, {9}},
        {16, {1, 1, 1, 1}, {0}},
    }};
    constexpr int kGravity = 9;
    for (;;) {
        int code = -1;
        MENSEL(code, kLoadCaseMenu, kLoadKindPrompt, -1);
        if (abandoned()) break;
        // Gravity needs no selection of items, only the load case, so it is handled before the
        // table is searched.
        if (code == kGravity) {
            DLGRAV(lc);
            continue;
        }
        const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [code](const Kind& k) { return k.code == code; });
        // A choice that is not in the table, END among them, finishes the dialogue. The loop is
        // left by break and not by return, so that CURLCS still runs for the load case.
        if (kind == kKinds.end()) break;
        const int set = select(kind->items[0], kind->items[1], kind->items[2], kind->items[3]);
        if (abandoned()) break;
        if (set == NONE()) continue;
        for (const int stored : kind->stored) DLLODS(lc, stored, set);
        int gone = set;
        DMDEL(gone);
    }
    CURLCS(lc, 0);
}

void DPRPMS() {
    const int set = select(1, 0, 0, 0);
    if (set == NONE()) return;
    const std::array<float, 6> none{};
    for (const int point : set_members(set, kPointType)) {
        // The six zeros are stored first; XFRPMS then gets only the point and so has to find the
        // new masses there.
        PUTPMS(point, none);
        XFRPMS(point);
    }
    int gone = set;
    DMDEL(gone);
}

}  // namespace vantel
