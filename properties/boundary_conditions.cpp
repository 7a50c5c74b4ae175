// PROPERTY BOUNDARY-CONDITION and the boundary-condition records of points,
// lines, surfaces and bodies.
#include "properties/boundary_conditions.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/coordinate_system_question.h"
#include "properties/property_bookkeeping.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/dependency_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace {

using geometry_words::array_items;

constexpr int kPoint = 120, kLine = 130, kSurface = 140, kBody = 150, kNode = 10;
constexpr int kNodeLineKind = 5;

constexpr int kDofs = 6;
constexpr int kRecordIntegers = 9;  // coordinate system, transformation, NONE, six codes
constexpr int kSupernode = 4;

constexpr int kSelectAll = 1 + 2 + 4 + 8 + 16;  // points, lines, surfaces, bodies, nodes
constexpr int kSelectPrompt = -1229;            // "Include Nodes, Points, Lines, Surfaces or Bodies"
constexpr int kConditionMenu = -405;
constexpr int kFirstConditionPrompt = -1141;    // "Boundary Condition TX", then TY .. RZ
constexpr int kFree = 1;
constexpr int kEnd = 7;

// The stored code of a menu -405 answer (FREE, FIX, SUPERNODE, the two
// prescribed kinds); -1 for END and anything else.
int stored_code(int menu_code) {
    switch (menu_code) {
    case 1: return 0;
    case 2: return 1;
    case 3: return kSupernode;
    case 4:
    case 5: return 2;
    default: return -1;
    }
}

// --- Point dependencies --------------------------------------------------------------------------

// What the linear-dependency record of a point says about its conditions.
struct Dependency {
    bool held = false;       // the point has a linear-dependency record
    int kind = 0;            // 1 an independent point of a two-point dependency
    int count = 0;           // of dependent points
    int target_type = 0;     // 120 one dependent point, 230 a list of (120, point) pairs
    int target = NONE();
};

Dependency dependency_of(int point) {
    Dependency d;
    const int head = property_chain(point, kPoint);
    if (head == NONE()) return d;
    std::array<int, 4> v{0, 0, 0, NONE()};
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyDependency, 0, static_cast<int>(v.size()), {}, nr, v, ni);
    if (nr == 0 && ni == 0) return d;
    d.held = true;
    d.kind = ni >= 1 ? v[0] : 0;
    d.count = v[1];
    d.target_type = v[2];
    d.target = v[3];
    return d;
}

bool all_supernodes(std::span<const int> codes) {
    return std::all_of(codes.begin(), codes.begin() + kDofs, [](int c) { return c == kSupernode; });
}

[[noreturn]] void inconsistent_target(int type) {
    MSGPUT("ILLEGAL DEPENDENT POINT TYPE $$$$$$$$");
    MSGINT(type);
    SYSERR("BNDPNT");
}

// Transfers again the dependencies whose independent point was given a
// supernode condition, from their dependent points.
void transfer_dependents(const Dependency& d) {
    if (d.target_type == kPoint) {
        XLDPNT(d.target);
        return;
    }
    if (d.target_type != 230) inconsistent_target(d.target_type);
    std::vector<int> pairs(static_cast<std::size_t>(2 * std::max(0, d.count)), 0);
    if (!pairs.empty()) {
        int array = d.target, slot = 0, status = 0;
        FIXARR(230, array, slot, status);
        if (status != 0) {
            MSGPUT("THE DEPENDENT POINTS CANNOT BE READ");
            SYSERR("BNDPNT");
        }
        for (std::size_t k = 0; k < pairs.size(); ++k) GEIARR(slot, static_cast<int>(k) + 1, pairs[k]);
        RELARR(array, slot, status);
    }
    for (std::size_t k = 0; k < pairs.size(); k += 2) {
        if (pairs[k] != kPoint) inconsistent_target(pairs[k]);
    }
    for (std::size_t k = 0; k < pairs.size(); k += 2) XLDPNT(pairs[k + 1]);
}

// --- Sub-items ----------------------------------------------------------------------------------------

// The points a line passes its condition to: the point list of a node-line,
// else the start and end points.
std::vector<int> line_points(int line) {
    int w1 = 0, name = NONE(), w18 = 0, kind = 0, w3 = 0, start = NONE(), end = NONE(), w10 = 0, nel = 0;
    std::array<int, 4> refs{NONE(), NONE(), NONE(), NONE()};
    int nrefs = static_cast<int>(refs.size());
    GLINDT(line, w1, name, w18, kind, w3, start, end, refs, nrefs, w10, nel);
    if (kind == kNodeLineKind && nrefs >= 1) return array_items(refs[0], w10);
    return {start, end};
}

std::vector<int> surface_lines(int surface) {
    int w1 = 0, name = NONE(), w10 = 0, nlin = 0, w3 = 0, lines = NONE(), projection = NONE();
    GSURDT(surface, w1, name, w10, nlin, w3, lines, projection);
    return array_items(lines, nlin);
}

std::vector<int> body_surfaces(int body) {
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), nsurf = 0;
    GBODSF(body, name, w6, w2, w3, surfaces, nsurf);
    return array_items(surfaces, nsurf);
}

// Puts the condition on ITEM of record type TYPE, transfers it (TRANSFER)
// and puts it on each of its PARTS of type PART_TYPE (PUT).
void spread(int item, int type, std::span<const int> codes, int csys, int trn, void (*transfer)(int),
            std::vector<int> (*parts)(int), void (*put)(int, int, std::span<const int>, int, int), int part_type) {
    int ierr = 0;
    replace_boundary_record(item, type, codes, csys, trn, ierr);
    if (ierr != 0) return;
    transfer(item);
    for (const int part : parts(item)) put(part, part_type, codes, csys, trn);
}

// --- The command ---------------------------------------------------------------------------------------

// The six conditions, TX to RZ, into CODES; false on END or an interrupt.
bool ask_conditions(std::array<int, kDofs>& codes) {
    int previous = kFree;
    for (int k = 0; k < kDofs; ++k) {
        int code = kEnd;
        MENSEL(code, kConditionMenu, kFirstConditionPrompt - k, previous);
        if (CMDABT() != 0 || stored_code(code) < 0) return false;
        codes[static_cast<std::size_t>(k)] = stored_code(code);
        previous = code;
    }
    return true;
}

}  // namespace

// --- The condition record --------------------------------------------------------------------

bool boundary_references(int ITEM, int ITYPE, int& ICSYS, int& ITRN) {
    ICSYS = NONE();
    ITRN = NONE();
    const int head = property_chain(ITEM, ITYPE);
    if (head == NONE()) return false;
    std::array<int, 2> v{NONE(), NONE()};
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyBoundary, 0, static_cast<int>(v.size()), {}, nr, v, ni);
    if (nr == 0 && ni == 0) return false;
    if (ni >= 2) {
        ICSYS = v[0];
        ITRN = v[1];
    }
    return true;
}

void replace_boundary_record(int ITEM, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN, int& IERR) {
    IERR = 0;
    int old_csys = NONE(), old_trn = NONE();
    const bool had = boundary_references(ITEM, ITYPE, old_csys, old_trn);
    const bool same_references = had && old_csys == ICSYS && old_trn == ITRN;
    if (had) {
        int head = property_chain(ITEM, ITYPE);
        DELGPR(head, kPropertyBoundary);
        set_property_chain(ITEM, ITYPE, head);
        if (!same_references) {
            drop_transformation_user(old_csys, ITEM, ITYPE);
            drop_transformation_user(old_trn, ITEM, ITYPE);
        }
    }
    std::array<int, kRecordIntegers> v{};
    v[0] = ICSYS;
    v[1] = ITRN;
    v[2] = NONE();
    std::copy_n(CODES.begin(), kDofs, v.begin() + 3);
    add_property_record(ITEM, ITYPE, kPropertyBoundary, {}, 0, v, kRecordIntegers, IERR);
    if (IERR != 0) {
        // The item has lost its condition: it is no user of its old references any more.
        if (same_references) {
            drop_transformation_user(old_csys, ITEM, ITYPE);
            drop_transformation_user(old_trn, ITEM, ITYPE);
        }
        return;
    }
    if (!same_references) {
        CNTTRN(ICSYS, ITEM, ITYPE);
        CNTTRN(ITRN, ITEM, ITYPE);
    }
}

// --- Items ---------------------------------------------------------------------------------------------

void BNDPNT(int IPNT, int /*ITYPE*/, std::span<const int> CODES, int ICSYS, int ITRN) {
    const Dependency d = dependency_of(IPNT);
    if (d.held && !(d.kind == 1 && all_supernodes(CODES))) {
        std::string name(8, ' ');
        int nchar = 0;
        GPNTNM(IPNT, name, nchar);
        MSGPUT("ILLEGAL BOUNDARY CONDITION FOR $$$$$$$$");
        MSGTXT(name);
        MSGPUT("DUE TO LINEAR DEPENDENCY");
        MSGUSE(1);
        return;
    }
    int ierr = 0;
    replace_boundary_record(IPNT, kPoint, CODES, ICSYS, ITRN, ierr);
    if (ierr != 0) return;
    XBNPNT(IPNT);
    if (d.held) transfer_dependents(d);
}

void BNDLIN(int ILIN, int /*ITYPE*/, std::span<const int> CODES, int ICSYS, int ITRN) {
    spread(ILIN, kLine, CODES, ICSYS, ITRN, XBNLIN, line_points, BNDPNT, kPoint);
}

void BNDSUR(int ISUR, int /*ITYPE*/, std::span<const int> CODES, int ICSYS, int ITRN) {
    spread(ISUR, kSurface, CODES, ICSYS, ITRN, XBNSUR, surface_lines, BNDLIN, kLine);
}

void BNDBOD(int IBOD, int /*ITYPE*/, std::span<const int> CODES, int ICSYS, int ITRN) {
    spread(IBOD, kBody, CODES, ICSYS, ITRN, XBNBOD, body_surfaces, BNDSUR, kSurface);
}

void BNDNDS(int NODE, int /*ITYPE*/, std::span<const int> CODES, int ICSYS, int ITRN) {
    int csys = NONE();
    if (ITRN == NONE()) CPYPRP(ICSYS, csys);
    int status = 0;
    CURSEL(1, 0, status);
    if (status == 0) BNDNOD(NODE, csys, CODES);
    CURAUX(1, status);
}

// --- The command ---------------------------------------------------------------------------------------

void PRPBND(int& /*MODE*/) {
    for (;;) {
        int set = NONE();
        PF3GEO(kSelectAll, kSelectPrompt, 1, set, 0);
        if (CMDABT() != 0 || set == NONE()) {
            if (set != NONE()) DMDEL(set);
            return;
        }
        WRILOG();
        std::array<int, kDofs> codes{};
        int csys = NONE(), trn = NONE();
        bool go_on = ask_conditions(codes);
        if (go_on) {
            // The coordinate system starts a line of its own in the journal.
            SKPINP();
            NODFLT();
            ASKCSY(csys, trn);
            go_on = CMDABT() == 0;
        }
        if (go_on) {
            using Put = void (*)(int, int, std::span<const int>, int, int);
            for (const auto& [type, put] : {std::pair<int, Put>{kPoint, BNDPNT}, std::pair<int, Put>{kLine, BNDLIN},
                                            std::pair<int, Put>{kSurface, BNDSUR}, std::pair<int, Put>{kBody, BNDBOD},
                                            std::pair<int, Put>{kNode, BNDNDS}}) {
                for (const int item : set_members(set, type)) put(item, type, codes, csys, trn);
            }
        }
        DMDEL(set);
        if (!go_on) return;
        WRILOG();
    }
}

}  // namespace vantel
