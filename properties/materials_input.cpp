// PROPERTY MATERIAL: the name and kind questions, the value dialogues of
// every kind, and the creation or rewrite of the material with its copy in
// the finite-element model.
#include "properties/materials_input.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "properties/material_copies.h"
#include "properties/property_command.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kMaterialType = 40;  // record type of materials and the data type of their names
constexpr int kMostReals = 100;    // reals a material record may hold

// Material item codes.
constexpr int kTransformationItem = 3;
constexpr int kNameItem = 115;
constexpr int kNextLayerItem = 116;

constexpr int kEndOnlyMenu = -204;
constexpr int kKindMenu = -403;
constexpr int kAnisotropyMenu = -415;
constexpr int kCoordinatesMenu = -402;
constexpr int kSpringDamperMenu = -408;
constexpr int kMassMenu = -424;
constexpr int kMatrixKindMenu = -409;
constexpr int kFrictionMenu = -421;

constexpr int kPromptName = -601;
constexpr int kPromptKind = -602;
constexpr int kPromptAnisotropy = -641;
constexpr int kPromptCoordinates = -642;
constexpr int kPromptSpringKind = -681;
constexpr int kPromptDegrees = -682;
constexpr int kPromptMatrixKind = -683;
constexpr int kPromptConstant = -686;
constexpr int kPromptFriction = -674;
constexpr int kPromptStress = -617;
constexpr int kPromptStrain = -618;
constexpr int kPromptLayers = -1194;

constexpr int kPromptLength = 50;     // characters of a prompt text

// Material types made or changed here.
constexpr int kElastic = 1;
constexpr int kElastoPlastic = 5;
constexpr int kHeat = 7;
constexpr int kElectromagnetic = 9;
constexpr int kAcoustic = 10;
constexpr int kMembrane = 24;
constexpr int kLayeredShell = 26;
constexpr int kSolid = 27;
constexpr int kShellLayer = 28;
constexpr int kContact = 33;

constexpr std::array<std::string_view, 35> kTypeTexts{
    "Isotropy, linear elastic structural analysis",
    "Non-linear isotropic, elasto plastic material",
    "Non-linear isotropic, hyper elastic material",
    "Non-linear isotropic, overlay material",
    "Non-linear isotropic, kinematic hardening material",
    "Non-linear isotropic, elasto plastic, concrete",
    "Isotropy, linear heat conduction analysis",
    "Isotropy, non-linear heat conduction analysis",
    "Isotropy, linear electro-magnetic field problem",
    "Isotropy, linear acoustic field problem",
    "Orthotropy, linear elastic, 2D membrane",
    "Orthotropy, linear elastic, 2D shell",
    "Axial spring between two nodal points",
    "Axial damper between two nodal points",
    "Spring element to ground",
    "Damping element to ground",
    "Temperature dependent isotropic, linear elastic",
    "Nonlinear with temperature dependency, elasto plastic",
    "Nonlinear with temperature dependency, hyper elastic",
    "Nonlinear with temperature dependency, overlay",
    "Nonlinear with temperature dependency, kinematic hardening",
    "Nonlinear with temperature dependency, concrete",
    "Scaling curve for temperature variation",
    "Orthotropy, linear elastic, 2D membrane",
    "Orthotropy, linear elastic, 2D shell",
    "Orthotropy, linear elastic, 3D shell",
    "Orthotropy, linear elastic, 3D solid",
    "ERROR",
    "Debonding material",
    "Nonlinear isotropic elasto-plastic concrete",
    "Two-noded shim-element",
    "General spring",
    "Contact material",
    "One noded general mass material",
    "Two noded general mass material",
};

// One value of a kind's table: its prompt, its default when defining, the
// earlier value of the record (from 1) whose answer is the default instead, whether the
// rest of the typed line is dropped before it, and whether defining offers
// no default at all.
struct Value {
    int prompt;
    float initial = 0.0F;
    int copy = 0;
    bool new_line = false;
    bool no_default = false;
};
constexpr bool kNewLine = true;

constexpr std::array<Value, 5> kElasticValues{{
    {-611, 2.1E11F}, {-612, 0.3F}, {-613, 7850.0F}, {-614, 0.0F}, {-615, 1.2E-5F}}};
constexpr std::array<Value, 3> kHeatValues{{{-621}, {-622}, {-623}}};
constexpr std::array<Value, 1> kElectromagneticValues{{{-626}}};
constexpr std::array<Value, 7> kAcousticValues{{
    {-631, 99.99F}, {-632, 99.99F}, {-633, 99.99F}, {-634, 99.99F}, {-635, 99.99F}, {-636, 99.99F},
    {-637, 99.99F}}};

// The axes vector and the density, the first values of membranes and layered shells.
constexpr std::array<Value, 4> kAxesValues{{{-644, 1.0F}, {-645, 0.0F}, {-646, 0.0F}, {-621, 7850.0F}}};

constexpr std::array<Value, 16> kMembraneValues{{
    {-644, 1.0F}, {-645, 0.0F}, {-646, 0.0F}, {-621, 7850.0F},
    {-661, 2.30769E11F, 0, kNewLine}, {-662, 6.92308E10F}, {-663, 0.0F, 5},
    {-664, 0.0F, 0, kNewLine}, {-665, 0.0F, 8}, {-666, 8.07692E10F},
    {-647, 0.3F, 0, kNewLine}, {-648, 0.3F},
    {-651, 0.0F, 0, kNewLine}, {-652, 0.0F, 13},
    {-654, 1.2E-5F, 0, kNewLine}, {-655, 0.0F, 15}}};

// A layer of a layered shell; value 1, the thickness in percent, is defaulted by the dialogue.
constexpr std::array<Value, 21> kLayerValues{{
    {-1195, 0.0F, 0, kNewLine}, {-643, 0.0F},
    {-661, 2.30769E11F, 0, kNewLine}, {-662, 6.92308E10F}, {-663, 0.0F, 3},
    {-664, 0.0F, 0, kNewLine}, {-665, 0.0F, 6},
    {-666, 8.07692E10F, 0, kNewLine}, {-667, 0.0F, 6}, {-668, 0.0F, 6}, {-669, 0.0F, 6},
    {-1181, 6.73077E10F}, {-1182, 0.0F, 6}, {-1183, 0.0F, 6}, {-1184, 0.0F, 6}, {-1185, 0.0F, 6},
    {-1186, 0.0F, 12},
    {-651, 0.0F, 0, kNewLine}, {-652, 0.0F, 18},
    {-654, 1.2E-5F, 0, kNewLine}, {-655, 0.0F, 20}}};

constexpr std::array<Value, 28> kSolidValues{{
    {-621, 7850.0F}, {-661, 2.82692E11F},
    {-662, 1.21154E11F, 0, kNewLine}, {-663, 0.0F, 2}, {-664, 0.0F, 3}, {-665, 0.0F, 3}, {-666, 0.0F, 2},
    {-667, 0.0F, 0, kNewLine}, {-668, 0.0F, 8}, {-669, 0.0F, 8},
    {-1181, 8.07692E10F, 0, kNewLine}, {-1182, 0.0F, 8}, {-1183, 0.0F, 8}, {-1184, 0.0F, 8},
    {-1185, 0.0F, 8}, {-1186, 0.0F, 11}, {-1187, 0.0F, 8}, {-1188, 0.0F, 8}, {-1189, 0.0F, 8},
    {-1191, 0.0F, 8}, {-1192, 0.0F, 8}, {-1193, 0.0F, 11},
    {-651, 0.0F, 0, kNewLine}, {-652, 0.0F, 23}, {-653, 0.0F, 23},
    {-654, 1.2E-5F, 0, kNewLine}, {-655, 0.0F, 26}, {-656, 0.0F, 26}}};

// Values 2 to 6 of the elasto-plastic kind.
constexpr std::array<Value, 5> kPlasticValues{{
    {-612, 0.0F, 0, false, true}, {-613, 0.0F, 0, false, true}, {-614, 0.0F, 0, false, true},
    {-615, 0.0F, 0, false, true}, {-616, 0.0F, 0, false, true}}};
constexpr int kPlasticCount = 66;
constexpr int kMostCurvePoints = 29;
constexpr int kCurveCountValue = 8;  // value (from 1) holding the number of curve points

constexpr int kLayerCount = 21;

using Reals = std::array<float, kMostReals>;

float& at(Reals& v, int k) { return v[static_cast<std::size_t>(k - 1)]; }

bool abandoned() { return CMDABT() != 0; }

// The text of prompt PROMPT with each run of "$" filled, right-justified, by
// the next of FIELDS.
std::string filled_prompt(int prompt, std::initializer_list<int> fields) {
    std::string text(kPromptLength, ' ');
    PRMTXT(prompt, text);
    auto next = fields.begin();
    for (std::size_t k = 0; k < text.size() && next != fields.end();) {
        if (text[k] != '$') {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && text[end] == '$') ++end;
        std::string number = std::to_string(*next++);
        const std::size_t width = end - k;
        if (number.size() < width) number.insert(0, width - number.size(), ' ');
        text.replace(k, width, number);
        k += number.size();
    }
    return text;
}

// The text of prompt PROMPT.
std::string prompt_text(int prompt) {
    std::string text(kPromptLength, ' ');
    PRMTXT(prompt, text);
    return text;
}

// Reads one value: a plain real number, INITIAL for an empty answer. VALUE is
// unchanged on an interrupt.
void ask_real(float& value, float initial, const std::string& prompt) {
    float answer = initial;
    NXTREA(answer, initial, prompt);
    if (!abandoned()) value = answer;
}
void ask_real(float& value, float initial, int prompt) { ask_real(value, initial, prompt_text(prompt)); }

// The message line that refuses value K (from 1) of a kind's table, or an
// empty text when the value may stand.
using Refusal = std::string_view (*)(int k, float value);

std::string_view no_refusal(int, float) { return {}; }

// Asks the values of TABLE into V from value FIRST on (from 1): when
// defining with the table's defaults (a copy takes the answer of its earlier
// value), when changing with the stored values. A value that REFUSED refuses
// is reported with the value and asked again. False on an interrupt.
bool ask_values(std::span<const Value> table, int mode, Reals& v, int first, Refusal refused = no_refusal) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Value& e = table[i];
        const int k = first + static_cast<int>(i);
        float& value = at(v, k);
        if (e.new_line) SKPINP();
        float initial = value;
        if (mode == 1) initial = e.copy > 0 ? at(v, e.copy) : e.initial;
        for (;;) {
            if (mode == 1 && e.no_default) NODFLT();
            ask_real(value, initial, e.prompt);
            if (abandoned()) return false;
            const std::string_view refusal = refused(k, value);
            if (refusal.empty()) break;
            MSGPUT(refusal);
            MSGREA(value);
            MSGUSE(-1);
            value = initial;
            NEWTRY(1);
        }
    }
    return true;
}

// The stored values of MATERIAL into V and its count; false, after message
// -17, when its type is not TYPE.
bool stored_values(int material, int type, int& number, Reals& v, int& count) {
    int stored_type = 0;
    count = kMostReals;
    GMATP(material, number, stored_type, v, count);
    if (stored_type == type) return true;
    MESMSG(-17);
    MSGUSE(-1);
    return false;
}

// Creates material NUMBER (MODE 1) or stores the values into MATERIAL and
// refreshes its finite-element copy (MODE 2).
void store(int mode, int& material, int number, int type, const Reals& v, int count) {
    int status = 0;
    if (mode == 1) {
        NEWMAT(number, type, v, count, material, status);
        if (status != 0) material = NONE();
        return;
    }
    rewrite_material(material, number, type, v, count, status);
    if (status != 0) return;
    refresh_copy(material);
}

// Kinds asked through one table of values: elastic, heat, electromagnetic, acoustic.
void table_kind(int mode, int& material, int number, int type, std::span<const Value> table) {
    Reals v{};
    int count = static_cast<int>(table.size());
    if (mode == 2 && !stored_values(material, type, number, v, count)) return;
    if (!ask_values(table, mode, v, 1, type == kElastic ? isotropic_value_refusal : no_refusal)) return;
    store(mode, material, number, type, v, static_cast<int>(table.size()));
}

// Elasto-plastic material with its stress-strain curve.
void plastic_kind(int mode, int& material, int number) {
    Reals v{};
    int count = kPlasticCount;
    if (mode == 2 && !stored_values(material, kElastoPlastic, number, v, count)) return;
    if (!ask_values(kPlasticValues, mode, v, 2)) return;
    const int stored_points = mode == 2 ? static_cast<int>(at(v, kCurveCountValue)) : 0;
    MSGPUT("THE MATERIAL CURVE IS DESCRIBED BY A");
    MSGPUT("SET OF PAIRS OF STRESSES AND STRAINS");
    MSGUSE(0);
    int points = 0;
    for (int i = 1; i <= kMostCurvePoints; ++i) {
        MSGPUT("STRESS-STRAIN POINT NUMBER $$");
        MSGINT(i);
        MSGUSE(0);
        float& stress = at(v, kCurveCountValue + 2 * i - 1);
        float& strain = at(v, kCurveCountValue + 2 * i);
        const bool offered = mode == 2 && i <= stored_points;
        ALTREA();
        if (offered) {
            PALREA(stress);
        } else {
            NODFLT();
        }
        int code = 0;
        MENSEL(code, kEndOnlyMenu, kPromptStress, 0);
        if (abandoned()) return;
        if (code != 0) break;
        stress = GALREA();
        if (!offered) NODFLT();
        ask_real(strain, strain, kPromptStrain);
        if (abandoned()) return;
        points = i;
    }
    if (points == kMostCurvePoints) {
        int code = 0;
        MENSEL(code, kEndOnlyMenu, kPromptStress, -1);
        if (abandoned()) return;
    }
    at(v, 1) = 0.0F;
    at(v, 7) = 0.0F;
    at(v, kCurveCountValue) = static_cast<float>(points);
    for (int k = kCurveCountValue + 2 * points + 1; k <= kPlasticCount; ++k) at(v, k) = 0.0F;
    store(mode, material, number, kElastoPlastic, v, kPlasticCount);
}

// Contact material: the friction condition and its constants.
void contact_kind(int mode, int& material, int number) {
    Reals v{};
    int count = 4;
    if (mode == 2 && !stored_values(material, kContact, number, v, count)) return;
    int code = 0;
    MENSEL(code, kFrictionMenu, kPromptFriction, mode == 1 ? 1 : static_cast<int>(at(v, 1)));
    if (abandoned()) return;
    at(v, 1) = static_cast<float>(code);
    static constexpr std::array<Value, 2> kStiffness{{{-675, 2.1E11F}, {-676, 1.0E5F}}};
    if (!ask_values(kStiffness, mode, v, 2)) return;
    if (code == 3) {
        static constexpr std::array<Value, 1> kFriction{{{-677, 0.0F, 0, false, true}}};
        if (!ask_values(kFriction, mode, v, 4)) return;
    } else {
        at(v, 4) = 0.0F;
    }
    store(mode, material, number, kContact, v, 4);
}

// The layers of layered shell MATERIAL (N of them): created and chained when
// defining, the stored chain rewritten when changing. An interrupt while
// defining deletes the layers made so far; while changing, the stored layers
// stay (those already answered with their new values).
void shell_layers(int mode, int material, int n) {
    float remaining = 100.0F;
    int previous = material;
    int layer = NONE();
    const auto drop_layers = [&] {
        if (mode == 2) return;
        int chain = NONE();
        GMATIP(material, kNextLayerItem, chain);
        if (chain != NONE()) DELMCH(chain);
        PMATIP(material, kNextLayerItem, NONE());
    };
    for (int l = 1; l <= n; ++l) {
        Reals v{};
        int number = 0;
        if (mode == 2) {
            GMATIP(previous, kNextLayerItem, layer);
            if (layer == NONE()) return;
            int count = kLayerCount;
            if (!stored_values(layer, kShellLayer, number, v, count)) return;
        }
        const bool last = l == n;
        std::array<Value, kLayerCount> table = kLayerValues;
        if (mode == 1) table[0].initial = remaining / static_cast<float>(n - l + 1);
        if (last) {
            at(v, 1) = remaining;
        } else {
            for (;;) {
                SKPINP();
                float initial = mode == 1 ? table[0].initial : at(v, 1);
                ask_real(at(v, 1), initial, table[0].prompt);
                if (abandoned()) {
                    drop_layers();
                    return;
                }
                if (at(v, 1) < 0.0F) {
                    MESMSG(-257);
                    MSGUSE(-1);
                    NEWTRY(1);
                    at(v, 1) = initial;
                    continue;
                }
                if (at(v, 1) > remaining) {
                    MESMSG(-256);
                    MSGUSE(-1);
                    NEWTRY(1);
                    at(v, 1) = remaining;
                    continue;
                }
                break;
            }
        }
        if (!ask_values(std::span<const Value>(table).subspan(1), mode, v, 2)) {
            drop_layers();
            return;
        }
        remaining -= at(v, 1);
        if (mode == 1) {
            int status = 0;
            NEWMAT(0, kShellLayer, v, kLayerCount, layer, status);
            if (status != 0) return;
            PMATIP(previous, kNextLayerItem, layer);
        } else {
            int status = 0;
            PMATP(layer, number, kShellLayer, v, kLayerCount, status);
            if (status != 0) return;
        }
        previous = layer;
    }
}

// Anisotropic materials: membranes, layered shells and solids.
void anisotropic_kind(int mode, int& material, int number) {
    int choice = 0;
    if (mode == 1) {
        MENSEL(choice, kAnisotropyMenu, kPromptAnisotropy, -1);
        if (abandoned() || choice < 1 || choice > 3) return;
    } else {
        int stored = 0, nr = 0;
        Reals v{};
        GMATP(material, number, stored, v, nr);
        choice = stored == kMembrane ? 1 : stored == kLayeredShell ? 2 : stored == kSolid ? 3 : 0;
        if (choice == 0) {
            refresh_copy(material);
            SKPINP();
            return;
        }
    }
    Reals v{};
    int count = 0;
    if (choice == 1) {
        count = static_cast<int>(kMembraneValues.size());
        if (mode == 2 && !stored_values(material, kMembrane, number, v, count)) return;
        if (!ask_values(kMembraneValues, mode, v, 1)) return;
        store(mode, material, number, kMembrane, v, static_cast<int>(kMembraneValues.size()));
    } else if (choice == 3) {
        count = static_cast<int>(kSolidValues.size());
        if (mode == 2 && !stored_values(material, kSolid, number, v, count)) return;
        int stored_trn = NONE();
        if (mode == 2) GMATIP(material, kTransformationItem, stored_trn);
        int system = 0;
        MENSEL(system, kCoordinatesMenu, kPromptCoordinates, stored_trn != NONE() ? 2 : -1);
        if (abandoned() || system == 3) return;
        int transformation = NONE();
        if (system == 2) {
            ASKCHN(transformation);
            if (abandoned()) return;
        }
        if (!ask_values(kSolidValues, mode, v, 1)) return;
        if (mode == 1) {
            store(mode, material, number, kSolid, v, static_cast<int>(kSolidValues.size()));
            if (material != NONE()) PMATIP(material, kTransformationItem, transformation);
        } else {
            PMATIP(material, kTransformationItem, transformation);
            store(mode, material, number, kSolid, v, static_cast<int>(kSolidValues.size()));
        }
    } else {
        count = 5;
        if (mode == 2 && !stored_values(material, kLayeredShell, number, v, count)) return;
        if (!ask_values(kAxesValues, mode, v, 1)) return;
        int layers = static_cast<int>(at(v, 5));
        if (mode == 1) {
            ASKINT(layers, 1, kPromptLayers);
            if (abandoned()) return;
            layers = std::max(layers, 1);
            at(v, 5) = static_cast<float>(layers);
            int status = 0;
            NEWMAT(number, kLayeredShell, v, 5, material, status);
            if (status != 0) {
                material = NONE();
                return;
            }
        } else {
            int status = 0;
            PMATP(material, number, kLayeredShell, v, 5, status);
            if (status != 0) return;
        }
        shell_layers(mode, material, layers);
        if (abandoned()) return;
        if (mode == 2) refresh_copy(material);
    }
    SKPINP();
}

// The kind of material that CHANGE of stored type TYPE asks: the code of menu
// -403 (2 heat, 3 electromagnetic and 4 acoustic, which that menu never
// offers), or 0 for a type no kind covers.
int kind_of_type(int type) {
    switch (type) {
    case kElastic: return 1;
    case kHeat: return 2;
    case kElectromagnetic: return 3;
    case kAcoustic: return 4;
    case 24: case 25: case 26: case 27: return 5;
    case 2: case 3: case 4: case 5: case 6: return 6;
    case 13: case 15: return 8;
    case 14: case 16: return 9;
    case kContact: return 11;
    case 34: case 35: return 12;
    default: return 0;
    }
}

// Runs the dialogue of menu -403 code KIND.
void run_kind(int kind, int mode, int& material, int number) {
    switch (kind) {
    case 1: table_kind(mode, material, number, kElastic, kElasticValues); break;
    case 2: table_kind(mode, material, number, kHeat, kHeatValues); break;
    case 3: table_kind(mode, material, number, kElectromagnetic, kElectromagneticValues); break;
    case 4: table_kind(mode, material, number, kAcoustic, kAcousticValues); break;
    case 5: anisotropic_kind(mode, material, number); break;
    case 6: plastic_kind(mode, material, number); break;
    case 8: PRMSPR(mode, material, number, 1); break;
    case 9: PRMSPR(mode, material, number, 2); break;
    case 11: contact_kind(mode, material, number); break;
    case 12: PRMSPR(mode, material, number, 3); break;
    default: break;
    }
}

// One above the highest material number in use (1 when there is none).
int next_material_number() {
    int count = 0;
    NUMMAT(count);
    int highest = 0;
    if (count > 0 && GPTSEQ(kMaterialType, 1, count, highest) == NONE()) highest = 0;
    return std::max(highest, 0) + 1;
}

}  // namespace

std::string_view isotropic_value_refusal(int K, float VALUE) {
    // Written so that a value that is not a number is refused too.
    switch (K) {
    case 1: return VALUE > 0.0F ? std::string_view() : "YOUNGS MODULUS MUST BE ABOVE 0:";
    case 2: return VALUE > -1.0F && VALUE < 0.5F ? std::string_view() : "POISSONS RATIO MUST LIE ABOVE -1 AND BELOW 0.5:";
    case 3: return VALUE >= 0.0F ? std::string_view() : "DENSITY MUST NOT BE NEGATIVE:";
    default: return {};
    }
}

std::string_view material_type_text(int TYPE) {
    if (TYPE < 1 || TYPE > static_cast<int>(kTypeTexts.size())) return " ";
    return kTypeTexts[static_cast<std::size_t>(TYPE - 1)];
}

void PRPMAT(int& MODE) {
    static constexpr std::array<int, 1> kMaterials{kMaterialType};
    for (;;) {
        std::string name(20, ' ');
        int nchar = 0, material = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, material, itype, icode, kEndOnlyMenu, MODE == 1 ? 0 : -1, kPromptName,
               MODE == 1 ? 1 : 2, kMaterials, 1);
        if (abandoned() || icode != 0) return;
        int number = 0, kind = 0;
        if (MODE == 1) {
            material = NONE();
            number = next_material_number();
            MENSEL(kind, kKindMenu, kPromptKind, -1);
            if (abandoned() || kind == -1) return;
        } else {
            if (material == NONE()) return;
            int type = 0, nr = 0;
            Reals v{};
            GMATP(material, number, type, v, nr);
            MESMSG(-252);
            MSGTXT(material_type_text(type).substr(0, 40));
            MSGUSE(0);
            kind = kind_of_type(type);
        }
        run_kind(kind, MODE, material, number);
        if (abandoned()) return;
        if (material != NONE() && nchar > 0) {
            int record = NONE(), flag = 0, status = 0;
            NEWNAM(name, nchar, record, flag, status);
            if (status == 0 && record != NONE()) {
                PNAMP(record, kMaterialType, material);
                PMATIP(material, kNameItem, record);
            }
        }
        WRILOG();
    }
}

void PRMSPR(int MODE, int& MATERIAL, int NUMBER, int KIND) {
    int code = 0;
    if (KIND == 3) {
        MENSEL(code, kMassMenu, kPromptSpringKind, -1);
    } else {
        MENSEL(code, kSpringDamperMenu, kPromptSpringKind, -1);
    }
    if (abandoned() || code == -1) return;
    int number = NUMBER;
    Reals v{};
    if (code == 2 && KIND != 3) {
        // Axial: one constant.
        const int type = KIND == 1 ? 13 : 14;
        int count = 1;
        if (MODE == 2 && !stored_values(MATERIAL, type, number, v, count)) return;
        static constexpr std::array<Value, 1> kConstant{{{kPromptConstant, 0.0F, 0, false, true}}};
        if (!ask_values(kConstant, MODE, v, 1)) return;
        store(MODE, MATERIAL, number, type, v, 1);
        return;
    }
    // To ground, or a one-noded mass: the lower triangle of an n x n matrix.
    const int type = KIND == 1 ? 15 : KIND == 2 ? 16 : 34;
    int count = kMostReals;
    if (MODE == 2 && !stored_values(MATERIAL, type, number, v, count)) return;
    const int stored_n = MODE == 2 ? static_cast<int>(at(v, 2)) : 0;
    int n = 0;
    for (;;) {
        ASKINT(n, MODE == 1 ? 6 : stored_n, kPromptDegrees);
        if (abandoned()) return;
        if (n >= 1 && n <= 6) break;
        MESMSG(-18);
        MSGUSE(-1);
        NEWTRY(1);
    }
    if (MODE == 2 && n != stored_n && !material_resizable(MATERIAL)) {
        MSGPUT("THE NUMBER OF DEGREES OF FREEDOM OF A MATERIAL IN USE CANNOT CHANGE");
        MSGUSE(-1);
        return;
    }
    at(v, 2) = static_cast<float>(n);
    if (KIND == 1) {
        int kind = 0;
        MENSEL(kind, kMatrixKindMenu, kPromptMatrixKind, MODE == 1 ? -1 : (at(v, 1) == 1.0F ? 1 : 2));
        if (abandoned()) return;
        at(v, 1) = kind == 1 ? 1.0F : -1.0F;
    } else {
        at(v, 1) = -1.0F;
    }
    const int prompt = KIND == 1 ? -684 : KIND == 2 ? -685 : -687;
    // The stored matrix by columns of its lower triangle, to offer its entries when changing.
    const auto stored_entry = [&](int j, int i) {
        if (MODE != 2 || j > stored_n) return 0.0F;
        int k = 3;
        for (int c = 1; c < i; ++c) k += stored_n - c + 1;
        return at(v, k + j - i);
    };
    std::array<float, 21> entries{};
    int e = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            float& value = entries[static_cast<std::size_t>(e++)];
            const float initial = stored_entry(j, i);
            value = initial;
            if (MODE == 1 || j > stored_n) NODFLT();
            ask_real(value, initial, filled_prompt(prompt, {j, i}));
            if (abandoned()) return;
        }
    }
    for (int k = 0; k < e; ++k) at(v, 3 + k) = entries[static_cast<std::size_t>(k)];
    store(MODE, MATERIAL, number, type, v, 2 + e);
}

}  // namespace vantel
