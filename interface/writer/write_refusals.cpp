// What WRITE refuses before any file is opened: a superelement without
// nodes, whose file would hold nothing an analysis could take, and values of
// the model that no analysis can use (an isotropic material's Young's
// modulus, Poisson's ratio or density, a surface's or a section's shell
// thickness), which the model file may hold from before they were refused at
// input or read from an interface file. Each item is named with its value;
// nothing is written.
#include "interface/writer/write_refusals.h"

#include <algorithm>
#include <array>
#include <string>

#include "frame/item_names.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/element_types.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/material_copies.h"
#include "properties/materials_input.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kSurfaceType = 140;
constexpr int kNameItem = 115;
constexpr int kIsotropic = 1;
constexpr int kIsotropicChecked = 3;  // Young's modulus, Poisson's ratio, density
constexpr int kMostReals = 100;
constexpr int kThicknessSection = 8;

// The text of name record NAME; empty for NONE.
std::string name_text(int name) {
    if (name == NONE()) return {};
    std::string text(72, ' ');
    int nchar = 0;
    GDANAM(name, text, nchar);
    return text.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 72)));
}

// Reports the isotropic materials of the current selection whose values no
// analysis can use; the number reported.
int refused_materials() {
    int count = 0, refused = 0;
    NUMMAT(count);
    for (int k = 1; k <= count; ++k) {
        int material = NONE();
        GSQMAT(k, material);
        if (material == NONE()) continue;
        int number = 0, type = 0, nr = kMostReals;
        std::array<float, kMostReals> v{};
        GMATP(material, number, type, v, nr);
        if (type != kIsotropic) continue;
        bool named = false;
        for (int i = 1; i <= std::min(nr, kIsotropicChecked); ++i) {
            const float value = v[static_cast<std::size_t>(i - 1)];
            const std::string_view refusal = isotropic_value_refusal(i, value);
            if (refusal.empty()) continue;
            if (!named) {
                int name = NONE();
                GMATIP(material, kNameItem, name);
                std::string line = "MATERIAL " + std::to_string(number);
                if (const std::string text = name_text(name); !text.empty()) line += " " + text;
                MSGPUT(line);
                named = true;
            }
            MSGPUT(refusal);
            MSGREA(value);
        }
        if (!named) continue;
        MSGUSE(-1);
        ++refused;
    }
    return refused;
}

// Reports the plate thickness sections of the current selection whose
// thickness is negative (read from an interface file: a negative surface
// thickness never reaches the elements); the number reported. A thickness of
// 0 keeps the writer's caution, as a surface never given one does.
int refused_sections() {
    int count = 0, refused = 0;
    NUMSCT(count);
    for (int k = 1; k <= count; ++k) {
        int section = NONE();
        GSQSCT(k, section);
        if (section == NONE()) continue;
        int number = 0, kind = 0, integer = 0, nr = kMostReals;
        std::array<float, kMostReals> reals{};
        GSCTP(section, number, kind, integer, reals, nr);
        if (kind != kThicknessSection || nr < 1 || reals[0] >= 0.0F) continue;
        MSGPUT("SECTION " + std::to_string(number) + " HAS THE THICKNESS");
        MSGREA(reals[0]);
        MSGPUT("A THICKNESS ABOVE 0 IS NEEDED: PROPERTY THICKNESS");
        MSGUSE(-1);
        ++refused;
    }
    return refused;
}

// Reports the surfaces meshed into superelement NUMBER with elements that
// take a shell thickness whose constant thickness is negative; the number
// reported. Auxiliary 1 current on entry and exit.
int refused_thicknesses(int number, int write_mode) {
    int refused = 0;
    int surface = NONE();
    for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) {
        float thickness = 0.0F;
        int expression = NONE();
        GSURTK(surface, thickness, expression);
        // 0 is the thickness of a surface never given one (and of one whose
        // thickness was deleted): its elements keep the writer's caution.
        if (expression != NONE() || thickness >= 0.0F) continue;
        int lines = 0, type = 0;
        GSURMS(surface, lines, type);
        if (!writer::takes_thickness(type, write_mode)) continue;
        const int record = own_mesh_record(surface, kSurfaceType);
        if (record == NONE()) continue;
        int array = NONE(), selection = 0, kown = 0, ipown = NONE(), n2 = 0, n = 0;
        GMCREC(record, array, selection, kown, ipown, n2, n);
        if (n <= 0 || selection != number) continue;
        std::string name(8, ' ');
        int nchar = 0;
        GSURNM(surface, name, nchar);
        MSGPUT("SURFACE " + name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 8))) + " HAS THE THICKNESS");
        MSGREA(thickness);
        MSGPUT("A THICKNESS ABOVE 0 IS NEEDED: PROPERTY THICKNESS");
        MSGUSE(-1);
        ++refused;
    }
    return refused;
}

}  // namespace

bool write_refused(int NUMBER, int IWMODE) {
    int status = 0;
    CURSEL(NUMBER, 0, status);
    if (status != 0) {
        // The write reports a selection it cannot make current itself.
        CURAUX(1, status);
        return false;
    }
    int nodes = 0, identifications = 0;
    NUMNOD(nodes, identifications);
    if (nodes == 0) {
        MSGPUT("SUPER ELEMENT $$$$$$ HAS NO NODES: MESH IT FIRST");
        MSGINT(NUMBER);
        MSGPUT("NO INTERFACE FILE WRITTEN");
        MSGUSE(-1);
        CURAUX(1, status);
        return true;
    }
    int refused = refused_materials();
    refused += refused_sections();
    CURAUX(1, status);
    refused += refused_thicknesses(NUMBER, IWMODE);
    if (refused == 0) return false;
    MSGPUT("NO INTERFACE FILE WRITTEN");
    MSGUSE(-1);
    return true;
}

}  // namespace vantel
