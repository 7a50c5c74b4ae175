// CONNECT and the transfers of materials, sections, eccentricities and
// composites from geometry items onto their elements.
#include "properties/connect_command.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/transfer/composite_eccentricity_transfer.h"
#include "properties/transfer/shell_systems_hinges.h"
#include "properties/material_copies.h"
#include "properties/property_bookkeeping.h"
#include "properties/sections.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kSectionType = 30;
constexpr int kMaterialType = 40;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kCompositeType = 390;

constexpr int kChoiceMenu = -201;
constexpr int kChoicePrompt = -410;     // "Connect choice"
constexpr int kEndMenu = -204;
constexpr int kMaterialPrompt = -412;   // "Material Name"
constexpr int kSectionPrompt = -414;    // "Cross-Section Name"
constexpr int kCompositePrompt = -1704; // "Layered Name"

// Item codes of geometry items and elements.
constexpr int kMaterialItem = 7;
constexpr int kSectionItem = 8;
constexpr int kEccentricityItem = 9;
constexpr int kCompositeItem = 138;
constexpr int kPropertyChainItem = 137;

constexpr int kElementType = 207;
constexpr int kElementNodeCount = 209;

constexpr int kMostSectionValues = 40;
constexpr int kEccentricityValues = 6;  // per element node
constexpr int kEccentricityReals = 3;
constexpr int kEccentricityIntegers = 5;
constexpr int kOneEndOffset = 3;        // method code of an eccentricity at one end point
constexpr int kEccentricityInUse = -1080;
constexpr int kMostNodes = 27;

bool abandoned() { return CMDABT() != 0; }

// --- Selections and names ---------------------------------------------------------------------

// The members of record type TYPE of closed set ISET, over all its groups of the type.
std::vector<int> members(int iset, int type) {
    std::vector<int> found;
    int status = 0;
    OPNSET(iset, status);
    if (status != 0) return found;
    RWDSET(iset, type);
    for (;;) {
        int aux = 0, sel = 0, t = 0, member = NONE();
        NXMSET(iset, aux, sel, t, member);
        if (member != NONE()) {
            found.push_back(member);
            continue;
        }
        NXTSET(iset, aux, sel);
        if (aux == -1) break;
    }
    CLOSET(iset);
    return found;
}

// The record type of a member of ISET that is not of type TYPE; 0 when every member is of TYPE.
int other_member_type(int iset, int type) {
    int status = 0;
    OPNSET(iset, status);
    if (status != 0) return 0;
    int other = 0;
    for (;;) {
        int aux = 0, sel = 0, t = 0;
        NTYSET(iset, aux, sel, t);
        if (t == -1) break;
        if (t == type) continue;
        int a = 0, s = 0, mt = 0, member = NONE();
        NXMSET(iset, a, s, mt, member);
        if (member != NONE()) {
            other = t;
            break;
        }
    }
    CLOSET(iset);
    return other;
}

// An existing item of record type TYPE named through prompt PROMPT with the
// END alternative; NONE for END or an interrupt.
int named_item(int type, int prompt) {
    std::string name(8, ' ');
    int nchar = 0, item = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, item, itype, icode, kEndMenu, -1, prompt, 3, types, 1);
    if (abandoned() || icode != 0 || itype != type) return NONE();
    return item;
}

// Runs EACH on the closed set of a selection of lines, surfaces and bodies
// (each offered when its flag is not 0) unless an interrupt came, and
// deletes the set. False when the command is to end (an interrupt); END at
// once selects nothing and goes on.
template <typename Each>
bool on_selection(int lines, int surfaces, int bodies, Each&& each) {
    int set = NONE();
    SELGEO(0, lines, surfaces, bodies, 0, 0, 1, set);
    if (set == NONE()) return !abandoned();
    if (!abandoned()) each(set);
    DMDEL(set);
    return !abandoned();
}

// --- Elements of an item's own mesh ----------------------------------------------------------------

// The elements of the item's own mesh record; empty when it has none.
std::vector<int> own_elements(int item, int kind) {
    std::vector<int> elements;
    const int record = own_mesh_record(item, kind);
    if (record == NONE()) return elements;
    int array = NONE(), key = 0, kown = 0, ipown = NONE(), n2 = 0, n = 0;
    GMCREC(record, array, key, kown, ipown, n2, n);
    if (n < 1 || array == NONE()) return elements;
    int slot = 0, status = 0;
    FIXARR(230, array, slot, status);
    if (status != 0) return elements;
    elements.assign(static_cast<std::size_t>(n), NONE());
    GAPARR(slot, 1, elements, n, status);
    int released = 0;
    RELARR(array, slot, released);
    if (status != 0) elements.clear();
    return elements;
}

bool in_mesh() {
    int status = 0;
    CURSEL(1, 0, status);
    return status == 0;
}
void in_geometry() {
    int status = 0;
    CURAUX(1, status);
}

// The element type of the first of ELEMENTS (0 when it cannot be read).
int mesh_element_type(const std::vector<int>& elements) {
    int type = 0;
    if (elements.empty() || elements.front() == NONE()) return type;
    if (in_mesh()) GELIDT(elements.front(), kElementType, type);
    in_geometry();
    return type;
}

// Element item CODE (node slot INDEX) of every element := VALUE, in selection 1.
void set_on_elements(const std::vector<int>& elements, int index, int code, int value) {
    if (in_mesh()) {
        for (const int element : elements) {
            if (element != NONE()) PELIP(element, index, code, value);
        }
    }
    in_geometry();
}

void material_onto_mesh(int item, int kind, int material) {
    if (material == NONE()) return;
    const std::vector<int> elements = own_elements(item, kind);
    if (elements.empty()) return;
    int copy = NONE();
    XFRMAT(material, copy, 0, 1);
    if (copy == NONE()) return;
    set_on_elements(elements, 0, kMaterialItem, copy);
}

// --- Eccentricities ------------------------------------------------------------------------------

// One eccentricity record of a line: its reals and integers.
struct Eccentricity {
    bool found = false;
    std::array<float, kEccentricityReals> reals{};
    std::array<int, kEccentricityIntegers> integers{};
};

// The whole-line (0), first-end (1) and second-end (2) eccentricities of line
// ILIN: of its eccentricity records, the first of each part, the newest first
// in the chain.
std::array<Eccentricity, 3> line_eccentricities(int ILIN) {
    std::array<Eccentricity, 3> parts;
    int chain = NONE();
    GIPLIN(ILIN, kPropertyChainItem, chain);
    if (chain == NONE()) return parts;
    int p1 = NONE(), p2 = NONE();
    GEPLIN(ILIN, p1, p2);
    int flag = 1, record = NONE();
    GTGPRL(chain, kPropertyEccentricity, flag, record);
    while (record != NONE()) {
        Eccentricity e;
        int nr = 0, ni = 0;
        e.integers.fill(NONE());
        GETGPR(record, kPropertyEccentricity, kEccentricityReals, kEccentricityIntegers, e.reals, nr, e.integers,
               ni);
        int part = 0;
        if (ni >= 1 && e.integers[0] == kOneEndOffset) {
            const int point = ni >= kEccentricityIntegers ? e.integers[kEccentricityIntegers - 1] : NONE();
            part = point == NONE() ? -1 : point == p1 ? 1 : point == p2 ? 2 : -1;
        }
        if (part >= 0 && !parts[static_cast<std::size_t>(part)].found) {
            e.found = true;
            parts[static_cast<std::size_t>(part)] = e;
        }
        flag = 0;
        GTGPRL(record, kPropertyEccentricity, flag, record);
    }
    return parts;
}

// The first free eccentricity number counting up from the number of eccentricity records + 1.
int free_eccentricity_number() {
    int count = 0;
    NUMECC(count);
    int number = count + 1;
    for (int found = NONE();; ++number) {
        GKYECC(number, found);
        if (found == NONE()) return number;
    }
}

// Node slot U of ELEMENT (selection 1 current) gets the eccentricity VALUES:
// its record rewritten, or a new one made. False when no record could be made.
bool put_node_eccentricity(int element, int u, std::span<const float> values) {
    int record = NONE();
    GELIP(element, u, kEccentricityItem, record);
    int status = 0;
    if (record != NONE()) {
        int number = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
        std::array<float, kEccentricityValues> old{};
        GECCDT(record, number, integer, ref1, ref2, old);
        PECCDT(record, number, integer, ref1, ref2, values, status);
        return true;
    }
    do {
        NEWECC(free_eccentricity_number(), 1, element, NONE(), values, record, status);
    } while (status == kEccentricityInUse);
    if (status != 0 || record == NONE()) return false;
    PELIP(element, u, kEccentricityItem, record);
    return true;
}

// --- The three choices -----------------------------------------------------------------------------

// The item kinds a material of stored type TYPE is connected to, in their order.
std::vector<int> kinds_for_material(int type) {
    if (type >= 13 && type <= 16) return {};  // springs and dampers: not offered by the selection
    if (type >= 24 && type <= 26) return {kSurfaceType};
    if (type == 27) return {kBodyType, kSurfaceType};
    return {kLineType, kSurfaceType, kBodyType};
}

// Puts MATERIAL on ITEM of record type KIND; false when the surface's element
// type refuses it (the item is left as it was).
bool connect_material_to(int material, int type, int item, int kind) {
    int old = NONE();
    switch (kind) {
    case kLineType:
        GIPLIN(item, kMaterialItem, old);
        PIPLIN(item, kMaterialItem, material);
        CNCMLN(item);
        break;
    case kSurfaceType: {
        int nlin = 0, eltype = 0;
        GSURMS(item, nlin, eltype);
        if (!accepts_material(type, eltype)) {
            MSGPUT("SET PROPER ELEMENT TYPE BEFORE CONNECTING AN ANISOTROPIC MATERIAL");
            MSGUSE(1);
            return false;
        }
        GSURIP(item, kMaterialItem, old);
        PSURIP(item, kMaterialItem, material);
        CNCMSU(item);
        break;
    }
    default:
        GBODIP(item, kMaterialItem, old);
        PBODIP(item, kMaterialItem, material);
        CNCMBO(item);
        break;
    }
    if (old != NONE()) FREPRP(old, kMaterialType, item, kind);
    CNTMAT(material, item, kind);
    return true;
}

// MATERIAL: false when the command ends.
bool connect_material() {
    const int material = named_item(kMaterialType, kMaterialPrompt);
    if (material == NONE()) return false;
    int number = 0, type = 0, nr = 0;
    GMATP(material, number, type, std::span<float>{}, nr);
    return on_selection(1, 1, 1, [&](int set) {
        for (const int kind : kinds_for_material(type)) {
            for (const int item : members(set, kind)) connect_material_to(material, type, item, kind);
        }
    });
}

// SECTION: false when the command ends.
bool connect_section() {
    const int section = named_item(kSectionType, kSectionPrompt);
    if (section == NONE()) return false;
    return on_selection(1, 0, 0, [&](int set) {
        if (const int other = other_member_type(set, kLineType); other != 0) {
            MSGPUT("ILLEGAL RECORD TYPE $$$$$$$$");
            MSGINT(other);
            SYSERR("CONNECT");
        }
        for (const int line : members(set, kLineType)) {
            int old = NONE();
            GIPLIN(line, kSectionItem, old);
            PIPLIN(line, kSectionItem, section);
            CNCSCT(line);
            CNCECC(line);
            if (old != NONE()) FREPRP(old, kSectionType, line, kLineType);
            SCTREF(section, line, kLineType);
        }
    });
}

// LAYERED: false when the command ends.
bool connect_composite() {
    const int composite = named_item(kCompositeType, kCompositePrompt);
    if (composite == NONE()) return false;
    return on_selection(0, 1, 0, [&](int set) {
        for (const int surface : members(set, kSurfaceType)) {
            PSURIP(surface, kCompositeItem, composite);
            CNCGSW(surface);
        }
    });
}

}  // namespace

bool accepts_material(int type, int eltype) {
    static constexpr std::array<int, 8> kMembrane{3, 6, 8, 9, 24, 25, 59, 60};
    static constexpr std::array<int, 6> kShell{26, 27, 28, 29, 34, 35};
    const auto holds = [eltype](std::span<const int> list) {
        for (const int t : list)
            if (t == eltype) return true;
        return false;
    };
    if (type == 24) return holds(kMembrane);
    if (type == 26) return holds(kShell);
    return true;
}

// --- The command ---------------------------------------------------------------------------------

void CONNECT() {
    for (;;) {
        int code = 0;
        MENSEL(code, kChoiceMenu, kChoicePrompt, -1);
        if (abandoned()) return;
        bool go_on = false;
        switch (code) {
        case 1: go_on = connect_material(); break;
        case 2: go_on = connect_section(); break;
        case 3: go_on = connect_composite(); break;
        default: return;
        }
        if (!go_on) return;
        WRILOG();
    }
}

// --- Transfers -------------------------------------------------------------------------------------

void CNCMLN(int ILIN) {
    int material = NONE();
    GIPLIN(ILIN, kMaterialItem, material);
    material_onto_mesh(ILIN, kLineType, material);
}

void CNCMSU(int ISUR) {
    int material = NONE();
    GSURIP(ISUR, kMaterialItem, material);
    material_onto_mesh(ISUR, kSurfaceType, material);
}

void CNCMBO(int IBOD) {
    int material = NONE();
    GBODIP(IBOD, kMaterialItem, material);
    material_onto_mesh(IBOD, kBodyType, material);
}

void CNCSCT(int ILIN) {
    int section = NONE();
    GIPLIN(ILIN, kSectionItem, section);
    if (section == NONE()) return;
    const std::vector<int> elements = own_elements(ILIN, kLineType);
    if (elements.empty()) return;
    const int type = mesh_element_type(elements);
    if (type != 10 && type != 15 && type != 23) return;
    int number = 0, kind = 0, option = 0, nr = kMostSectionValues;
    std::array<float, kMostSectionValues> values{};
    GSCTP(section, number, kind, option, values, nr);
    int copy = NONE();
    SCTFEM(number, kind, option, values, nr, copy);
    if (copy == NONE()) return;
    // A beam's section is kept in its first node slot.
    set_on_elements(elements, 1, kSectionItem, copy);
}

void CNCECC(int ILIN) {
    const std::array<Eccentricity, 3> parts = line_eccentricities(ILIN);
    if (!parts[0].found && !parts[1].found && !parts[2].found) return;
    const std::vector<int> elements = own_elements(ILIN, kLineType);
    if (elements.empty()) return;
    const int type = mesh_element_type(elements);
    if (type != 15 && type != 23) return;
    std::array<float, kEccentricityValues * kMostNodes> values{};
    for (const int element : elements) {
        if (element == NONE()) continue;
        int nodes = 0;
        if (!in_mesh()) break;
        GELIDT(element, kElementNodeCount, nodes);
        in_geometry();
        nodes = std::min(nodes, kMostNodes);
        values.fill(0.0F);
        const std::span<float> node_values(values.data(), static_cast<std::size_t>(kEccentricityValues * nodes));
        for (int part = 0; part < 3; ++part) {
            const Eccentricity& e = parts[static_cast<std::size_t>(part)];
            if (e.found) ECCBMN(1, ILIN, element, part, node_values, e.reals, e.integers, nodes);
        }
        if (!in_mesh()) break;
        bool ok = true;
        for (int u = 1; ok && u <= nodes; ++u) {
            ok = put_node_eccentricity(element, u,
                                       node_values.subspan(static_cast<std::size_t>(kEccentricityValues * (u - 1)),
                                                           kEccentricityValues));
        }
        in_geometry();
        if (!ok) break;
    }
    in_geometry();
}

void CNCGSW(int ISUR) {
    int composite = NONE();
    GSURIP(ISUR, kCompositeItem, composite);
    if (composite == NONE()) return;
    const std::vector<int> elements = own_elements(ISUR, kSurfaceType);
    if (elements.empty()) return;
    const int type = mesh_element_type(elements);
    if (type != 34 && type != 35) return;
    int copy = NONE();
    XFRGSW(composite, copy, 0, 1);
    if (copy == NONE()) return;
    set_on_elements(elements, 0, kCompositeItem, copy);
}

// --- Referrer sequences ----------------------------------------------------------------------------

void SCTREF(int ISECT, int ITEM, int ITYPE) { add_referrer(ISECT, ITEM, ITYPE, GSCTIP, PSCTIP); }

}  // namespace vantel
