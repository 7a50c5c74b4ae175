// PROPERTY THICKNESS and the transfer of a surface's thickness onto its mesh.
#include "properties/thickness.h"

#include <array>
#include <exception>
#include <span>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/expression_evaluation.h"
#include "frame/expression_input.h"
#include "frame/expression_store.h"
#include "frame/menus.h"
#include "frame/selection_input.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "modeldb/sets.h"
#include "properties/material_copies.h"
#include "properties/property_command.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kSurfaceType = 140;
constexpr int kSurfacesOnly = 4;         // selection kinds mask
constexpr int kPromptThickness = -1012;  // "Thickness"
constexpr int kOnlyBetweenSwitch = 25;   // menu switch of the expression menus' ONLY-BETWEEN
constexpr int kSectionItem = 8;
constexpr int kMostNodes = 27;
// Layered shells (LCTS, LCQS) take their thickness from their layers.
constexpr int kLayeredTriangle = 34;
constexpr int kLayeredQuadrilateral = 35;

constexpr int kElementNodeCount = 209;
constexpr int kElementType = 207;

constexpr std::array<std::string_view, 3> kCaution{
    "CAUTION!", "THE FUNCTION ONLY-BETWEEN IS LESS SUITABLE FOR", "SPECIFYING THICKNESS AND SHOULD BE AVOIDED"};

constexpr std::string_view kThicknessRefusal = "THICKNESS MUST BE ABOVE 0:";

bool abandoned() { return CMDABT() != 0; }

// Makes the mesh's selection current; false when it cannot be.
bool in_mesh(int selection) {
    int status = 0;
    CURSEL(selection, 0, status);
    return status == 0;
}
bool in_geometry() {
    int status = 0;
    CURAUX(1, status);
    return status == 0;
}

// The elements of a surface's meshing that hold the foretold pointers of
// their thickness attribute records (see modeldb/record_forecasts.h), taken
// from the forecast in the mesh's selection. The ones the transfer does not
// reach in the foretold order get their word back as NONE (in the selection),
// at the latest when this goes.
class ForetoldElements {
public:
    explicit ForetoldElements(int selection) : selection_(selection) {
        if (!thickness_forecast().holding()) return;
        if (in_mesh(selection)) run = thickness_forecast().take(true);
        in_geometry();
    }
    ForetoldElements(const ForetoldElements&) = delete;
    ForetoldElements& operator=(const ForetoldElements&) = delete;
    ~ForetoldElements() {
        // While a stop unwinds, the pages are not touched at all.
        if (run.count == 0 || std::uncaught_exceptions() != 0) return;
        try {
            if (in_mesh(selection_)) thickness_forecast().put_back(run);
            in_geometry();
        } catch (...) {
            // A stop under way: the run ends, and the half-made mesh is no
            // state to save.
        }
    }
    // The words back as NONE; the mesh's selection current.
    void give_back() { thickness_forecast().put_back(run); }

    ForecastRun run;

private:
    int selection_;
};

}  // namespace

bool thickness_from_expression(int element, int expression, int selection, ThicknessSections& sections) {
    std::array<int, kMostNodes> nodes{};
    int count = 0;
    GELBIP(element, kMostNodes, nodes, count);
    count = std::min(count, kMostNodes);
    if (!in_geometry()) return false;
    BEGEXP(expression);
    bool ok = in_mesh(selection);
    for (int u = 1; ok && u <= count; ++u) {
        std::array<float, 3> xyz{};
        GNODXZ(nodes[static_cast<std::size_t>(u - 1)], xyz);
        if (!in_geometry()) {
            ok = false;
            break;
        }
        float value = 0.0F;
        int inside = 0;
        CPTEXP(xyz, 0, value, inside);
        if (inside == 0) break;
        int section = NONE();
        sections.find(value, section);
        if (!in_mesh(selection)) {
            ok = false;
            break;
        }
        PELIP(element, u, kSectionItem, section);
    }
    CLREXP();
    return ok && in_mesh(selection);
}

void thickness_caution() {
    if (expression_caution() == 0) return;
    for (int k = 0; k < 5; ++k) {
        for (const std::string_view line : kCaution) MSGPUT(line);
        MSGUSE(1);
    }
}

void XFRTHK(int ISUR) {
    const int record = own_mesh_record(ISUR, kSurfaceType);
    if (record == NONE()) return;
    int array = NONE(), selection = 0, kown = 0, ipown = NONE(), n2 = 0, n = 0;
    GMCREC(record, array, selection, kown, ipown, n2, n);
    ForetoldElements foretold(selection);
    if (n <= 0) return;
    float thickness = 0.0F;
    int expression = NONE();
    GSURTK(ISUR, thickness, expression);
    if (expression == NONE() && thickness < 0.0F) return;

    int slot = 0, status = 0;
    FIXARR(230, array, slot, status);
    if (status != 0) return;
    if (expression == NONE()) {
        // One constant thickness: the element list is read at once, and the
        // mesh selection made current once for all its elements.
        std::vector<int> elements(static_cast<std::size_t>(n), NONE());
        GAPARR(slot, 1, elements, n, status);
        int released = 0;
        RELARR(array, slot, released);
        if (status != 0 || !in_mesh(selection)) {
            in_geometry();
            return;
        }
        int type = 0;
        if (elements.front() != NONE()) GELIDT(elements.front(), kElementType, type);
        if (type != kLayeredTriangle && type != kLayeredQuadrilateral) {
            ThicknessSections sections;
            int constant = NONE();
            sections.find(thickness, constant);
            if (in_mesh(selection)) {
                // The elements holding the foretold pointer of their record,
                // in the foretold order: the record is made as PELIP makes it
                // (its node pointers NONE) without reading the element; the
                // element is written only where the record made is not the
                // one foretold. The run's elements share their node count.
                ForecastRun& run = foretold.run;
                int run_count = -1;
                for (const int element : elements) {
                    if (element == NONE()) continue;
                    if (run.count > 0 && element != run.holder) foretold.give_back();
                    if (run.count > 0) {
                        if (run_count < 0) GELIDT(element, kElementNodeCount, run_count);
                        int made = NONE();
                        new_attribute_holding(kSectionItem, run_count, constant, made);
                        if (made == NONE()) {
                            foretold.give_back();
                            SYSERR("SELIP");  // the model file is full
                        }
                        if (made != run.record) thickness_forecast().put(element, made);
                        run.next();
                        continue;
                    }
                    int count = 0;
                    GELIDT(element, kElementNodeCount, count);
                    PELIP(element, 1, kSectionItem, constant);
                    if (count >= 2) PELIP(element, 2, kSectionItem, NONE());
                }
                foretold.give_back();
            }
        }
        in_geometry();
        return;
    }
    // A thickness expression: evaluated at each element's nodes.
    if (foretold.run.count > 0 && in_mesh(selection)) foretold.give_back();
    in_geometry();
    ThicknessSections sections;
    bool ok = true;
    for (int e = 1; ok && e <= n; ++e) {
        int element = NONE();
        GEPARR(slot, e, element);
        if (!in_mesh(selection)) break;
        if (e == 1) {
            int type = 0;
            GELIDT(element, kElementType, type);
            if (type == kLayeredTriangle || type == kLayeredQuadrilateral) break;
        }
        if (element != NONE()) ok = thickness_from_expression(element, expression, selection, sections);
        ok = in_geometry() && ok;
    }
    in_geometry();
    int released = 0;
    RELARR(array, slot, released);
}

void PRPTHK(int& MODE) {
    set_menu_switch(kOnlyBetweenSwitch, 2);
    for (;;) {
        int set = NONE();
        PF3GEO(kSurfacesOnly, 0, MODE == 1 ? 1 : 0, set, 0);
        if (abandoned() || set == NONE()) {
            if (set != NONE()) DMDEL(set);
            break;
        }
        int iend = 0, expression = NONE();
        float value = 1.0F;
        for (;;) {
            INPEXP(iend, value, expression, 0, kPromptThickness, 1, "", 0);
            // A constant thickness of 0 or less gives the analysis nothing to
            // work with: it is refused and asked again.
            if (abandoned() || iend != 0 || expression != NONE() || value > 0.0F) break;
            MSGPUT(kThicknessRefusal);
            MSGREA(value);
            MSGUSE(-1);
            NEWTRY(1);
            value = 1.0F;
        }
        const bool stop = abandoned() || iend != 0;
        if (!stop) {
            thickness_caution();
            for (const int surface : set_members(set, kSurfaceType)) {
                PSURTK(surface, value, expression);
                XFRTHK(surface);
            }
        }
        DMDEL(set);
        if (stop) break;
        WRILOG();
    }
    set_menu_switch(kOnlyBetweenSwitch, 0);
}

}  // namespace vantel
