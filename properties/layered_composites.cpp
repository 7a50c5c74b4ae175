// DEFINE and DELETE LAYERED: the layer dialogues, the stack offsets and the
// eccentricity records of the layers, the composite records, and the copy of
// a layer eccentricity in the finite-element model.
#include "properties/layered_composites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/composites.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "properties/sections.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kCompositeType = 390;  // composite records, and the data type of their names
constexpr int kMaterialType = 40;
constexpr int kSectionType = 30;
constexpr int kNameItem = 115;
constexpr int kCompositeItem = 138;  // a surface's composite
constexpr int kBarKind = 7;
constexpr int kLayerEccentricity = 4;  // eccentricity kind of a layer: DX, DY, DZ
constexpr int kInfinitePlate = 2;      // separation kind
constexpr int kMostLayers = 100;       // layers of one composite
constexpr int kMostWords = 16384;      // one page: no record is longer
constexpr int kSectionValues = 40;
constexpr int kEccentricityReals = 6;
constexpr float kShearFactor = 1.2F;
constexpr int kNameLength = 8;

constexpr int kEndOnlyMenu = -204;
constexpr int kLayerMenu = -315;
constexpr int kPlateMenu = -316;
constexpr int kStiffenerMenu = -317;
constexpr int kEccentricMenu = -318;
constexpr int kOffsetMenu = -319;
constexpr int kSpacingMenu = -320;

constexpr int kPromptLayered = -1701;
constexpr int kPromptPlate = -1702;
constexpr int kPromptStiffener = -1703;
constexpr int kPromptName = -1704;
constexpr int kPromptMaterial = -1705;
constexpr int kPromptSection = -1706;
constexpr int kPromptAngle = -1708;
constexpr int kPromptShear = -1709;
constexpr int kPromptDx = -1721;
constexpr int kPromptDy = -1722;
constexpr int kPromptDz = -1723;
constexpr int kPromptDistance = -1724;
constexpr int kPromptThickness = -1726;

constexpr int kIllegalValue = -124;  // "ILLEGAL INPUT VALUE" of the section messages
constexpr int kUsedGeometry = -216;

// Free numbers and defaults kept between commands. The defaults are kept by
// number and looked up again at each use, so a deleted material or section
// is never offered.
struct CompositeState {
    int next_layer = 1;
    int next_separation = 1;
    int next_composite = 1;
    int default_section = 0;   // 0: unset
    int default_material = 0;  // 0: unset
};

CompositeState& state() {
    static CompositeState s;
    return s;
}

bool abandoned() { return CMDABT() != 0; }

void current_auxiliary() {
    int status = 0;
    CURAUX(1, status);
}

// The text of name record NAME, blank when there is none.
std::string name_text(int name) {
    std::string text(kNameLength, ' ');
    if (name == NONE()) return text;
    int n = kNameLength;
    GDANAM(name, text, n);
    return text;
}

std::string material_name(int material) {
    int name = NONE();
    GMATIP(material, kNameItem, name);
    return name_text(name);
}

std::string section_name(int section) {
    int name = NONE();
    GSCTIP(section, kNameItem, name);
    return name_text(name);
}

// --- Free numbers ---------------------------------------------------------------------------

// The first layer number from the kept one up that neither a plate nor a stiffener has.
int free_layer() {
    int& n = state().next_layer;
    while (composite_record(kCompositePlate, n) != NONE() || composite_record(kCompositeStiffener, n) != NONE()) ++n;
    return n;
}

int free_separation() {
    int& n = state().next_separation;
    while (composite_record(kCompositeSeparation, n) != NONE()) ++n;
    return n;
}

int free_composite() {
    int& n = state().next_composite;
    while (composite_record(kCompositeLayerSet, n) != NONE()) ++n;
    return n;
}

// The first eccentricity number from the count of eccentricities up that no
// eccentricity has (number 0 is no number, so never below 1).
int free_eccentricity(int from) {
    int n = std::max(from, 1);
    for (int found = NONE();; ++n) {
        GKYECC(n, found);
        if (found == NONE()) return n;
    }
}

// --- Defaults -------------------------------------------------------------------------------

enum class BarCheck { Good, NotBar, Tapered };

// A stiffener's section must be a BAR of equal top and bottom widths (within
// TOL); HEIGHT its height.
BarCheck bar_check(int section, float tol, float& height) {
    int number = 0, kind = 0, integer = 0, count = kSectionValues;
    std::array<float, kSectionValues> v{};
    GSCTP(section, number, kind, integer, v, count);
    if (kind != kBarKind) return BarCheck::NotBar;
    const float bottom = v[25], top = v[26];  // values 26 and 27
    if (std::fabs(top - bottom) > tol) return BarCheck::Tapered;
    height = v[24];                            // value 25
    return BarCheck::Good;
}

int default_section() {
    int section = NONE();
    if (state().default_section != 0) GKYSCT(state().default_section, section);
    return section;
}

int default_material() {
    int material = NONE();
    if (state().default_material != 0) GKYMAT(state().default_material, material);
    return material;
}


// The first BAR of equal widths becomes the default section when none is set.
void choose_default_section(float tol) {
    if (default_section() != NONE()) return;
    state().default_section = 0;
    int count = 0;
    NUMSCT(count);
    if (count == 0) {
        MSGPUT("NO SECTION DATA IS GIVEN");
        MSGPUT("STIFFENERS CAN NOT BE DEFINED");
        MSGUSE(1);
        return;
    }
    for (int k = 1; k <= count; ++k) {
        int section = NONE();
        GSQSCT(k, section);
        float height = 0.0F;
        if (section != NONE() && bar_check(section, tol, height) == BarCheck::Good) {
            state().default_section = section_number(section);
            return;
        }
    }
}

// The first material becomes the default material when none is set; false when there is none.
bool choose_default_material() {
    if (default_material() != NONE()) return true;
    state().default_material = 0;
    int material = NONE();
    GSQMAT(1, material);
    if (material == NONE()) return false;
    state().default_material = material_number(material);
    return true;
}

// --- Questions ------------------------------------------------------------------------------

// The named item of TYPE with DEFAULT's name offered (none when DEFAULT is
// NONE or unnamed). False on an interrupt; ITEM NONE when a keyword was chosen.
bool ask_named(int type, int prompt, const std::string& offered, int& item) {
    const std::array<int, 1> types{type};
    std::string name = offered;
    const bool has_default = name.find_first_not_of(' ') != std::string::npos;
    if (!has_default) name.assign(kNameLength, ' ');
    int nchar = 0, itype = 0, icode = 0;
    int ref = NONE();
    PFMNAM(name, nchar, ref, itype, icode, kEndOnlyMenu, has_default ? 0 : -1, prompt, 2, types, 1);
    if (abandoned()) return false;
    item = icode != 0 ? NONE() : ref;
    return true;
}

bool ask_material(int& material, bool& given) {
    const int fallback = default_material();
    int chosen = NONE();
    if (!ask_named(kMaterialType, kPromptMaterial, fallback == NONE() ? std::string() : material_name(fallback),
                   chosen))
        return false;
    if (chosen != NONE()) {
        material = chosen;
        given = true;
    }
    return true;
}

// The layer stack: the offset z of the next layer's top, counted down from
// the first layer's mid-plane, and whether no layer has had its
// eccentricity yet.
struct Stack {
    float z = 0.0F;
    bool first = true;
    std::vector<int> layers;
};

// The ECCENTRICITY answer of a layer of size T (thickness or section
// height): ECC the new eccentricity record, NONE for NOT-ECCENTRIC. ECCENTRIC
// is true for an eccentric answer. False on an interrupt or a full model file.
bool ask_eccentricity(Stack& stack, float t, int prompt, int& ecc, bool& eccentric) {
    int code = 0;
    MENSEL(code, kEccentricMenu, prompt, 2);
    if (abandoned()) return false;
    if (code == 1) {
        ecc = NONE();
        eccentric = false;
        if (!stack.first) stack.z -= t / 2.0F;
        stack.z -= t / 2.0F;
        stack.first = false;
        return true;
    }
    int kind = 0;
    MENSEL(kind, kOffsetMenu, prompt, 1);
    if (abandoned()) return false;
    float dx = 0.0F, dy = 0.0F, dz = 0.0F;
    const float below = stack.first ? 0.0F : stack.z - t / 2.0F;
    if (kind == 1) {
        dz = below;
        if (!stack.first) stack.z = dz;
        stack.z -= t / 2.0F;
    } else {
        SCTREA(dx, 0.0F, kPromptDx, 0.0F, 0.0F, 0, 1, kIllegalValue);
        if (abandoned()) return false;
        SCTREA(dy, 0.0F, kPromptDy, 0.0F, 0.0F, 0, 1, kIllegalValue);
        if (abandoned()) return false;
        dz = below;
        SCTREA(dz, below, kPromptDz, 0.0F, 0.0F, 0, 1, kIllegalValue);
        if (abandoned()) return false;
        stack.z = dz - t / 2.0F;
    }
    int count = 0;
    NUMECC(count);
    const std::array<float, kEccentricityReals> reals{dx, dy, dz, 0.0F, 0.0F, 0.0F};
    int status = 0;
    NEWECC(free_eccentricity(count), kLayerEccentricity, NONE(), NONE(), reals, ecc, status);
    CHKPGE(status, "COMGSW");
    if (status != 0) return false;
    eccentric = true;
    stack.first = false;
    return true;
}

// A shear factor, 1.2 offered.
bool ask_shear(float& shear) {
    SCTREA(shear, kShearFactor, kPromptShear, 0.0F, 0.0F, 0, 1, kIllegalValue);
    return !abandoned();
}

// The entry after LAST in a menu's walk of defaults.
int next_default(std::span<const int> walk, int last) {
    const auto it = std::find(walk.begin(), walk.end(), last);
    if (it == walk.end() || it + 1 == walk.end()) return walk.back();
    return *(it + 1);
}

// A layer the composite list cannot take any more is not made.
bool room_for_layer(const Stack& stack) {
    if (static_cast<int>(stack.layers.size()) < kMostLayers) return true;
    MSGPUT("A LAYERED COMPOSITE HOLDS AT MOST $$$ LAYERS");
    MSGINT(kMostLayers);
    MSGUSE(1);
    return false;
}

// Appends the layer just made under NUMBER to the stack (STATUS of the
// making); false when it could not be made.
bool add_layer(Stack& stack, int number, int status) {
    CHKPGE(status, "COMGSW");
    if (status != 0) return false;
    stack.layers.push_back(number);
    ++state().next_layer;
    return true;
}

void incomplete(const char* first) {
    MSGPUT(first);
    MSGPUT("incomplete input");
    MSGUSE(1);
}

// The values of the plate being asked. Material and eccentricity stay given
// for the next plate; thickness and shear factor must be given again.
struct Plate {
    float thickness = 0.0F;
    float shear = kShearFactor;
    int material = NONE();
    int ecc = NONE();
    bool thickness_given = false, shear_given = false, material_given = false, ecc_given = false;
};

// PLATE: menu -316 until END. False on an interrupt or a full model file.
bool define_plate(Stack& stack, Plate& p) {
    static constexpr std::array<int, 5> kWalk{1, 4, 2, 3, 5};
    int last = 0;
    for (;;) {
        int code = 0;
        MENSEL(code, kPlateMenu, kPromptPlate, last == 0 ? kWalk[0] : next_default(kWalk, last));
        if (abandoned()) return false;
        last = code;
        switch (code) {
        case 1:
            SCTREA(p.thickness, p.thickness, kPromptThickness, 0.0F, 0.0F, 1, p.thickness > 0.0F ? 1 : 0,
                   kIllegalValue);
            if (abandoned()) return false;
            p.thickness_given = true;
            break;
        case 2:
            if (!ask_material(p.material, p.material_given)) return false;
            break;
        case 3: {
            bool eccentric = false;
            if (!ask_eccentricity(stack, p.thickness, kPromptPlate, p.ecc, eccentric)) return false;
            p.ecc_given = true;
            break;
        }
        case 4:
            if (!ask_shear(p.shear)) return false;
            p.shear_given = true;
            break;
        case 5: {
            if (!(p.thickness_given && p.material_given && p.ecc_given && p.shear_given)) {
                incomplete("Plate layer is not created due to");
                return true;
            }
            if (!room_for_layer(stack)) return true;
            const int number = free_layer();
            const std::array<int, 1> ecc{p.ecc};
            const std::array<float, 1> thickness{p.thickness};
            int status = 0;
            // The second count/reference pair of a plate is kept as 1 and NONE.
            NPLGSW(kCompositePlate, number, p.material, p.shear, ecc, 1, 1, 1, thickness, 1, NONE(), 1, status);
            if (!add_layer(stack, number, status)) return false;
            p.thickness_given = false;
            p.shear_given = false;
            return true;
        }
        default:
            MSGPUT("ILLEGAL PLATE ALTERNATIVE : $$$$$$$$");
            MSGINT(code);
            SYSERR("COMGSW");
        }
    }
}

// The values of the stiffener being asked. Material and eccentricity stay
// given for the next stiffener; section, spacing and shear factor must be
// given again, so that each stiffener has a separation of its own.
struct Stiffener {
    int section = NONE();
    float height = 0.0F;
    float angle = 0.0F;
    float distance = 0.0F;
    int separation = NONE();
    float shear = kShearFactor;
    int material = NONE();
    int ecc = NONE();
    bool section_given = false, spacing_given = false, shear_given = false, material_given = false,
         ecc_given = false;
};

// SECTION: a BAR of equal widths, then the angle. False on an interrupt.
bool ask_section(Stiffener& s, float tol) {
    for (;;) {
        const int fallback = default_section();
        int chosen = NONE();
        if (!ask_named(kSectionType, kPromptSection,
                       fallback == NONE() ? std::string() : section_name(fallback), chosen))
            return false;
        if (chosen == NONE()) return true;
        float height = 0.0F;
        const BarCheck check = bar_check(chosen, tol, height);
        if (check == BarCheck::Good) {
            float angle = 0.0F;
            SCTREA(angle, 0.0F, kPromptAngle, 0.0F, 0.0F, 0, 1, kIllegalValue);
            if (abandoned()) return false;
            s.section = chosen;
            s.height = height;
            s.angle = angle;
            s.section_given = true;
            state().default_section = section_number(chosen);
            return true;
        }
        if (check == BarCheck::NotBar) {
            MSGPUT("Section: $$$$$$$$$$$$$$$$");
            MSGPUT("is not BAR");
        } else {
            MSGPUT("Top width is different from bottom,");
            MSGPUT("for BAR section : $$$$$$$$$$$$$$$");
        }
        MSGTXT(section_name(chosen));
        MSGUSE(-1);
        NEWTRY(1);
    }
}

// SPACING: the distance between stiffeners of an infinite plate, kept as a
// new separation. False on an interrupt.
bool ask_spacing(Stiffener& s) {
    int kind = 0;
    MENSEL(kind, kSpacingMenu, kPromptPlate, kInfinitePlate);
    if (abandoned()) return false;
    SCTREA(s.distance, s.distance, kPromptDistance, 0.0F, 0.0F, 1, s.distance > 0.0F ? 1 : 0, kIllegalValue);
    if (abandoned()) return false;
    const int number = free_separation();
    const std::array<float, 2> reals{0.0F, s.distance};
    int status = 0;
    NSPGSW(kCompositeSeparation, number, 1, kInfinitePlate, 1, reals, status);
    CHKPGE(status, "COMGSW");
    if (status != 0) return true;
    s.separation = number;
    s.spacing_given = true;
    ++state().next_separation;
    return true;
}

// STIFFENER: menu -317 until END. False on an interrupt or a full model file.
bool define_stiffener(Stack& stack, Stiffener& s, float tol) {
    static constexpr std::array<int, 6> kWalk{1, 2, 3, 4, 5, 6};
    int last = 0;
    for (;;) {
        int code = 0;
        MENSEL(code, kStiffenerMenu, kPromptStiffener, last == 0 ? kWalk[0] : next_default(kWalk, last));
        if (abandoned()) return false;
        last = code;
        switch (code) {
        case 1:
            if (!ask_section(s, tol)) return false;
            break;
        case 2:
            if (!ask_spacing(s)) return false;
            break;
        case 3:
            if (!ask_material(s.material, s.material_given)) return false;
            break;
        case 4: {
            bool eccentric = false;
            if (!ask_eccentricity(stack, s.height, kPromptStiffener, s.ecc, eccentric)) return false;
            if (eccentric) s.height = 0.0F;
            s.ecc_given = true;
            break;
        }
        case 5:
            if (!ask_shear(s.shear)) return false;
            s.shear_given = true;
            break;
        case 6: {
            if (!(s.section_given && s.spacing_given && s.material_given && s.ecc_given && s.shear_given)) {
                incomplete("Plate stiffener is not created due to");
                return true;
            }
            if (!room_for_layer(stack)) return true;
            const int number = free_layer();
            const std::array<int, 1> ecc{s.ecc};
            const std::array<int, 1> section{s.section};
            int status = 0;
            NSTGSW(kCompositeStiffener, number, s.material, s.shear, ecc, 1, 1, 1, section, 1, 1, s.separation,
                   s.angle, status);
            if (!add_layer(stack, number, status)) return false;
            s.section_given = false;
            s.spacing_given = false;
            s.shear_given = false;
            return true;
        }
        default:
            MSGPUT("ILLEGAL STIFFENER ALTERNATIVE : $$$$$$$$");
            MSGINT(code);
            SYSERR("COMGSW");
        }
    }
}

// An abandoned definition leaves nothing behind: its layers go, and the
// free numbers are searched from 1 again.
void abandon(const Stack& stack) {
    state().next_layer = 1;
    state().next_separation = 1;
    for (const int layer : stack.layers) DLLGSW(0, layer);
}

// The composite named NAME with the layers of STACK. False when it could not be made.
bool make_composite(const std::string& name, int nchar, const Stack& stack) {
    const int number = free_composite();
    int record_name = NONE(), flag = 0, status = 0;
    NEWNAM(name, nchar, record_name, flag, status);
    CHKPGE(status, "COMGSW");
    if (status != 0 || record_name == NONE()) return false;
    const int n = static_cast<int>(stack.layers.size());
    NGSGSW(kCompositeLayerSet, number, record_name, stack.layers, n, kMostLayers, status);
    CHKPGE(status, "COMGSW");
    const int composite = status == 0 ? composite_record(kCompositeLayerSet, number) : NONE();
    if (composite == NONE()) {
        DELNAM(record_name);
        return false;
    }
    PNAMP(record_name, kCompositeType, composite);
    ++state().next_composite;
    return true;
}

// A layer's record in the tree, removed from it and deleted; the system
// error naming ROUTINE when the entry is not there.
void delete_entry(int kind, int number, int record, const char* routine) {
    DELDAT(kCompositeType, record);
    if (remove_composite_entry(kind, number)) return;
    MSGPUT("INSTANCE WITH IKEY(1) = $$$$, IKEY(2) = $$$$");
    MSGPUT("WAS NOT FOUND");
    MSGINT(kind);
    MSGINT(number);
    SYSERR(routine);
}

// True when a surface holds COMPOSITE.
bool held_by_surface(int composite) {
    int surface = NONE();
    for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) {
        int held = NONE();
        GSURIP(surface, kCompositeItem, held);
        if (held == composite) return true;
    }
    return false;
}

}  // namespace

// --- The commands ---------------------------------------------------------------------------

void COMGSW(int MODE) {
    if (MODE == 1) return;
    if (MODE != 2) {
        MSGPUT("ILLEGAL OPTION: $$$$$$$$");
        MSGINT(MODE);
        SYSERR("COMGSW");
    }
    const float tol = 0.01F * GETR(201);
    free_layer();
    free_separation();
    choose_default_section(tol);
    if (!choose_default_material()) {
        MSGPUT("NO MATERIALS GIVEN");
        MSGPUT("COMPOSITE CAN NOT BE DEFINED");
        MSGUSE(2);
        return;
    }

    static constexpr std::array<int, 1> kComposites{kCompositeType};
    std::string name(kNameLength, ' ');
    int nchar = 0, ref = NONE(), itype = 0, icode = 0;
    PFMNAM(name, nchar, ref, itype, icode, kEndOnlyMenu, -1, kPromptName, 1, kComposites, 1);
    if (abandoned() || icode != 0 || nchar <= 0) return;

    Stack stack;
    Plate plate;
    Stiffener stiffener;
    for (;;) {
        int code = 0;
        MENSEL(code, kLayerMenu, kPromptLayered, stack.layers.empty() ? 1 : 2);
        bool going = !abandoned();
        if (going && code == 1) going = define_plate(stack, plate);
        if (going && code == 2) going = define_stiffener(stack, stiffener, tol);
        if (!going) {
            abandon(stack);
            return;
        }
        if (code != 1 && code != 2) break;
    }
    if (!make_composite(name, nchar, stack)) abandon(stack);
}

void DELGSW() {
    static constexpr std::array<int, 1> kComposites{kCompositeType};
    int composite = NONE();
    std::string name(kNameLength, ' ');
    int nchar = 0;
    for (;;) {
        int itype = 0, icode = 0;
        composite = NONE();
        PFMNAM(name, nchar, composite, itype, icode, kEndOnlyMenu, -1, kPromptName, 2, kComposites, 1);
        if (abandoned() || icode != 0 || composite == NONE()) return;
        if (!held_by_surface(composite)) break;
        // A surface must not keep a reference to a deleted composite.
        MESMSG(kUsedGeometry);
        MSGTXT("LAYERED");
        MSGTXT(name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
        MSGUSE(-1);
        NEWTRY(1);
    }
    int record_name = NONE(), flag = 0;
    GPENAM(name, nchar, record_name, flag);
    if (record_name != NONE()) DELNAM(record_name);
    int kind = 0, number = 0;
    GGSWW2(composite, kind, number);
    if (kind != kCompositeLayerSet) {
        MSGPUT("NOT GSLAYER CARD");
        SYSERR("DELGSW");
    }
    std::vector<int> layers(kMostWords);
    int length = 0, integer = 0, n = 0;
    GGSGSW(composite, length, integer, layers, n, kMostWords);
    for (int k = 0; k < n; ++k) DLLGSW(0, layers[static_cast<std::size_t>(k)]);
    delete_entry(kCompositeLayerSet, number, composite, "DELGSW");
}

// --- Services -------------------------------------------------------------------------------

void DLLGSW(int MODE, int KEY2) {
    if (MODE != 0) return;
    const int plate = composite_record(kCompositePlate, KEY2);
    if (plate != NONE()) {
        delete_entry(kCompositePlate, KEY2, plate, "DLLGSW");
        return;
    }
    const int stiffener = composite_record(kCompositeStiffener, KEY2);
    if (stiffener == NONE()) {
        MSGPUT("COMPOSITE INSTANCE WITH");
        MSGPUT("IKEY(1) = $$$$");
        MSGPUT("IKEY(2) = $$$$");
        MSGPUT("DOES NOT EXIST");
        MSGINT(kCompositeStiffener);
        MSGINT(KEY2);
        SYSERR("DLLGSW");
    }
    int material = 0, ne = 0, integer = 0, ns = 0, separation = NONE();
    float shear = 0.0F, angle = 0.0F;
    std::vector<int> ecc(kMostWords), sections(kMostWords);
    GSTGSW(stiffener, material, shear, ecc, ne, integer, kMostWords, sections, ns, kMostWords, separation, angle);
    delete_entry(kCompositeStiffener, KEY2, stiffener, "DLLGSW");
    const int spacing = composite_record(kCompositeSeparation, separation);
    if (spacing == NONE()) {
        MSGPUT("SEPARATION REFERENCE DOES NOT EXIST");
        MSGUSE(2);
        return;
    }
    delete_entry(kCompositeSeparation, separation, spacing, "DLLGSW");
}

void GSWECC(int ECC, int& OUT, int SEL) {
    OUT = NONE();
    int number = 0, kind = 0, ref1 = 0, ref2 = 0;
    std::array<float, kEccentricityReals> reals{};
    GECCDT(ECC, number, kind, ref1, ref2, reals);
    // A model that is not there gives no copy (switching to it would stop the run).
    int status = 0, exists = 0;
    EXSSEL(SEL, 0, exists, status);
    if (status == 0 && exists == 1) CURSEL(SEL, 0, status);
    if (status != 0 || exists != 1) {
        current_auxiliary();
        return;
    }
    int existing = NONE();
    GKYECC(number, existing);
    if (existing != NONE()) {
        int other_number = 0, other_kind = 0, other1 = 0, other2 = 0;
        std::array<float, kEccentricityReals> other{};
        GECCDT(existing, other_number, other_kind, other1, other2, other);
        const float zero = GETR(226);
        // A layer eccentricity (kind 4) holds DX, DY and DZ: all three must agree.
        const int compared = 3;
        bool equal = other_kind == kind && other1 == ref1 && other2 == ref2;
        for (int k = 0; equal && k < compared; ++k)
            equal = std::fabs(other[static_cast<std::size_t>(k)] - reals[static_cast<std::size_t>(k)]) <= zero;
        if (equal) {
            OUT = existing;
            current_auxiliary();
            return;
        }
        int count = 0;
        NUMECC(count);
        PECCDT(existing, free_eccentricity(count + 1), other_kind, other1, other2, other, status);
    }
    NEWECC(number, kind, ref1, ref2, reals, OUT, status);
    if (status != 0 || OUT == NONE()) {
        OUT = NONE();
        MSGPUT("Error transfering eccentricities to mesh");
        MSGPUT("for General Raduzara");
        MSGUSE(3);
    }
    current_auxiliary();
}

// --- Start state ----------------------------------------------------------------------------

bool used_by_composite_layer(int ITYPE, int IREF) {
    if (IREF == NONE()) return false;
    std::vector<int> ecc(kMostWords), sections(kMostWords);
    std::vector<float> thick(kMostWords);
    int record = NONE();
    for (GFSGSW(record); record != NONE(); GNXGSW(record, record)) {
        int kind = 0, number = 0;
        GGSWW2(record, kind, number);
        int material = NONE(), ne = 0, integer = 0, count = 0, last = 0;
        float real = 0.0F;
        if (kind == kCompositePlate) {
            GPLGSW(record, material, real, ecc, ne, integer, kMostWords, thick, count, last, kMostWords);
            if (ITYPE == kMaterialType && material == IREF) return true;
        } else if (kind == kCompositeStiffener) {
            float angle = 0.0F;
            GSTGSW(record, material, real, ecc, ne, integer, kMostWords, sections, count, kMostWords, last, angle);
            if (ITYPE == kMaterialType && material == IREF) return true;
            const auto used = sections.begin() + std::max(count, 0);
            if (ITYPE == kSectionType && std::find(sections.begin(), used, IREF) != used) return true;
        }
    }
    return false;
}

void forget_composite_default(int ITYPE, int NUMBER) {
    int& remembered = ITYPE == kMaterialType ? state().default_material : state().default_section;
    if (remembered == NUMBER) remembered = 0;
}

void reset_layered_composites() { state() = CompositeState{}; }

}  // namespace vantel
