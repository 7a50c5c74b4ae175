// CHANGE ELEMENT-ATTRIBUTE and the sorted member list of a set.
#include "properties/element_attributes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "frame/button_panel.h"
#include "frame/expression_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/connect_command.h"
#include "properties/material_copies.h"
#include "properties/sections.h"
#include "properties/thickness.h"
#include "support/mathlib.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kElementType = 20;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kSpringType = 210;
constexpr int kMaterialType = 40;

// Expansion option used both on the set that is searched and on the copy that is displayed, so the
// user sees the mesh being searched.
constexpr int kToElementsAndNodes = 1016;
// Sizes the point array in CHELAT, 3 * 22 = 66 floats, and is passed to ELMPLY as its limit; the
// two must agree.
constexpr int kMostPoints = 22;
constexpr int kMostNodes = 27;
constexpr int kSectionItem = 8;
constexpr int kMaterialItem = 7;
constexpr int kElementNumber = 206;
constexpr int kElementKind = 207;
constexpr int kElementNodeCount = 209;
constexpr int kOnlyBetweenSwitch = 25;

constexpr int kEndOnlyMenu = -204;
constexpr int kChangeMenu = -720;   // THICKNESS 1, MATERIAL 2, END -1
constexpr int kPromptGeometry = -1840;
constexpr int kPromptPolygon = -1841;
constexpr std::array<int, 6> kPromptSight{-1845, -1832, -1833, -1834, -1835, -1836};
constexpr std::array<int, 3> kPromptNext{-1842, -1843, -1844};
constexpr int kPromptChange = -112;
constexpr int kPromptThickness = -1012;
constexpr int kPromptMaterial = -412;

// SETLST enters members of these types only; a type left out here would be absent from the list.
// Elements are type 20.
constexpr std::array<int, 8> kListOrder{170, 150, 140, 130, 120, 160, 70, 20};

bool abandoned() { return CMDABT() != 0; }
// Makes auxiliary 1 current again; it closes each stretch of work opened by in_mesh.
bool in_geometry() {
    int status = 0;
    CURAUX(1, status);
    return status == 0;
}
// Switches to selection 1, where the elements are read and changed. After a success the caller
// must run in_geometry before it leaves or touches sets again.
bool in_mesh() {
    int status = 0;
    CURSEL(1, 0, status);
    return status == 0;
}

// Points count from 0, three floats each: k = 2 reads floats 6 to 8, the first polygon step.
Vec at(std::span<const float> pts, int k) {
    const std::size_t i = static_cast<std::size_t>(3 * k);
    return {pts[i], pts[i + 1], pts[i + 2]};
}
Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// The elements of SET in member-list order.
std::vector<int> elements_of(int set) {
    // The list holds members of several types, so the walk keeps the keys whose first part is 20.
    // Callers get a plain vector and can change selection afterwards, as the list is already
    // released.
    std::vector<int> elements;
    int list = 0;
    SETLST(list, set);
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int data1 = 0, found = 0;
    for (BTMFST(list, key, data1, data, found); found != 0; BTMNXT(list, key, data1, data, found)) {
        if (key[0] == kElementType) elements.push_back(key[1]);
    }
    BTMFRE(list);
    return elements;
}

// A copy of SET (or an empty set for NONE), expanded by OPT.
int copy_of(int set, int opt) {
    // The result is a new set even when nothing is expanded, so the caller can hand it to show,
    // which later deletes it, and still keep SET.
    int copy = NONE(), status = 0;
    NEWSET(copy);
    if (set != NONE()) ADDSET(copy, set, status);
    if (opt > 0) EXPSET(copy, opt, 1, 1, 2, 1, 0);
    return copy;
}

// SET becomes the display set, drawn as MESH (1) or as it was.
void show(int set, int mode) {
    DisplayState d = get_display_state();
    // The previous display set is deleted here, so the display owns what it is given. Pass a copy,
    // not a set that is still needed; giving the current display set again deletes nothing.
    if (d.display_set != NONE() && d.display_set != set) DMDEL(d.display_set);
    d.display_set = set;
    if (mode != 0) d.display_mode = mode;
    put_display_state(d);
    REDMOD();
}

int lines_surfaces_bodies(int set) {
    // Counts the types present, not the members: five lines and two surfaces give 2. CHELAT only
    // tests for 0.
    int total = 0;
    for (const int type : {kLineType, kSurfaceType, kBodyType}) total += set_members(set, type).empty() ? 0 : 1;
    return total;
}

void element_message(const char* text, int element) {
    int number = 0;
    // The message shows item 206 of the element, not its record index. ELMATR calls this while
    // selection 1 is current, where the element can be read.
    GELIDT(element, kElementNumber, number);
    MSGPUT(text);
    MSGINT(number);
    MSGUSE(1);
}

}  // namespace

// --- Member lists ---------------------------------------------------------------------------------

void SETLST(int& LIST, int ISET) {
    LIST = 0;
    if (BTMNEW(LIST, 2, 1, 1, 0) != 0) return;
    const std::array<int, 1> data{0};
    for (const int type : kListOrder) {
        for (const int member : set_members(ISET, type)) {
            // The key is the pair type and member, so element 57 is entered as 20, 57. The caller
            // releases the list with BTMFRE, as elements_of does.
            const std::array<int, 2> key{type, member};
            int inserted = 0;
            BTMINS(LIST, key, data, inserted);
        }
    }
}

// --- The polygon ----------------------------------------------------------------------------------

void ELMPLY(std::span<float> PTS, int MAXPTS, int& COUNT, int& ANSWER, int& STATUS) {
    // An interrupt returns with COUNT and ANSWER both 0, END with ANSWER 1. Otherwise COUNT is the
    // number of points in PTS: two on the line of sight, then the steps from corner to corner.
    COUNT = 0;
    ANSWER = 0;
    STATUS = 0;
    int n = 0;
    for (;;) {
        // Allows an integer in place of a menu keyword; code 0 then means that a number was typed,
        // and GALINT fetches it.
        ALTINT();
        int code = -1;
        MENSEL(code, kEndOnlyMenu, kPromptPolygon, -1);
        if (abandoned()) return;
        if (code != 0) {
            ANSWER = 1;
            return;
        }
        n = GALINT();
        // The point array holds MAXPTS points: the two of the line of sight and
        // MAXPTS - 1 further ones at most (compared without adding to the
        // typed number, which may be the largest integer).
        if (n < MAXPTS) break;
        SCTMSG(-124);
        MSGUSE(-1);
        NEWTRY(1);
    }
    // The typed number counts corners. A triangle, 3, gives COUNT 4: two sight points and two
    // steps, since the first corner comes from the line of sight and the closing side is added by
    // ELMINP.
    COUNT = n + 1;
    // A typed 0 or less leaves no points to ask for; CHELAT ends on any COUNT below 3.
    if (COUNT < 2) {
        WRILOG();
        return;
    }
    // Two points of three coordinates each, in the order of the prompts.
    for (std::size_t k = 0; k < 6; ++k) {
        ASKREA(PTS[k], 0.0F, kPromptSight[k]);
        if (abandoned()) {
            COUNT = 0;
            return;
        }
    }
    const float zero = GETR(226);
    // Kept steps are packed from index 2. As kept never runs ahead of k, the writes stay within
    // the n + 1 points already checked against MAXPTS.
    int kept = 2;
    for (int k = 2; k < n + 1; ++k) {
        Vec d{};
        for (std::size_t i = 0; i < 3; ++i) {
            ASKREA(d[i], 0.0F, kPromptNext[i]);
            if (abandoned()) {
                COUNT = 0;
                return;
            }
        }
        if (norm(d) <= zero) continue;   // no step: the point is dropped
        for (std::size_t i = 0; i < 3; ++i) PTS[static_cast<std::size_t>(3 * kept) + i] = d[i];
        ++kept;
    }
    // Dropped steps lower the count: 4 corners typed with one zero step give 4, not 5.
    COUNT = kept;
    WRILOG();
}

// --- The elements inside --------------------------------------------------------------------------

void ELMINP(int ISEL, std::span<const float> PTS, int COUNT, int& RESULT, int& STATUS) {
    RESULT = NONE();
    STATUS = 0;
    // The caller's set itself is expanded, not a copy, so it still holds the elements and nodes
    // after the call.
    EXPSET(ISEL, kToElementsAndNodes, 1, 1, 2, 1, 0);

    // The line of sight through the model's centre.
    const Vec centre{0.5F * (GETR(203) + GETR(206)), 0.5F * (GETR(204) + GETR(207)), 0.5F * (GETR(205) + GETR(208))};
    // The first corner p0 is the model's centre projected onto the line of sight, which puts the
    // polygon at the depth of the model wherever the two points were given.
    const Vec p1 = at(PTS, 0), p2 = at(PTS, 1);
    Vec p0{};
    float dist = 0.0F, t = 0.0F;
    VPRJLN(centre, p1, p2, 3, p0, dist, t);
    Vec far{};
    int flag = 0;
    // Only the direction from p0 to this point matters, as the third axis. Without a direction
    // there is no frame, and RESULT stays NONE.
    PTOWRD(p0, p2, 3, 10.0F, far, flag);
    if (flag != 0) return;

    // The corners, closed, and their mean.
    std::vector<Vec> corners{p0};
    // Each step is added to the corner before it. Steps (1,0,0) and (0,1,0) from p0 = (0,0,0) give
    // (0,0,0), (1,0,0), (1,1,0), and the closing p0 makes four entries.
    for (int k = 2; k < COUNT; ++k) corners.push_back(add(corners.back(), at(PTS, k)));
    corners.push_back(p0);
    Vec mean{};
    // The last entry repeats the first, so it is left out of the sum and of the divisor; it would
    // pull the mean towards p0.
    for (std::size_t k = 0; k + 1 < corners.size(); ++k)
        for (std::size_t i = 0; i < 3; ++i) mean[i] += corners[k][i];
    for (float& c : mean) c /= static_cast<float>(corners.size() - 1);

    // The frame: first axis along the first step, third along the line of
    // sight. An axis shorter than the coordinate tolerance is lengthened to
    // twice it, so that the frame can be built.
    const float tolerance = GETR(201);
    Vec step = COUNT > 2 ? at(PTS, 2) : Vec{1.0F, 0.0F, 0.0F};
    Vec sight = sub(far, p0);
    for (Vec* axis : {&step, &sight}) {
        const float length = norm(*axis);
        // A step of half the tolerance is scaled by 4 to reach twice the tolerance. A zero length
        // is left alone, which avoids a division by zero.
        if (length > 0.0F && length < tolerance)
            for (float& c : *axis) c *= 2.0F * tolerance / length;
    }
    std::array<float, 12> frame{};
    AXITRN(mean, add(mean, step), add(mean, sight), frame);
    std::vector<float> local(3 * corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k)
        TRFPNT(corners[k], frame, 0, 1, std::span<float>(local).subspan(3 * k, 3));
    const float plane = local[2];

    // The elements whose nodes all lie inside.
    const std::vector<int> elements = elements_of(ISEL);
    // The member list is taken before this switch, and auxiliary 1 is restored before the result
    // set is made.
    if (!in_mesh()) return;
    std::vector<int> found;
    int first_type = 0;
    for (const int element : elements) {
        std::array<int, kMostNodes> nodes{};
        int count = 0;
        GELBIP(element, kMostNodes, nodes, count);
        // GELBIP may report more nodes than the array holds; the clamp keeps the loop inside it.
        // An element without nodes does not count as inside.
        count = std::min(count, kMostNodes);
        bool inside = count > 0;
        for (int u = 0; inside && u < count; ++u) {
            Vec x{}, l{};
            GNODXZ(nodes[static_cast<std::size_t>(u)], x);
            TRFPNT(x, frame, 0, 1, l);
            // The node is moved along the line of sight to the depth of the first corner, so depth
            // does not decide and elements behind one another are all found.
            l[2] = plane;
            inside = PNTPLY(l, local, static_cast<int>(corners.size())) == 1;
        }
        if (!inside) continue;
        int type = 0;
        GELIDT(element, kElementKind, type);
        // Mixed element types set STATUS 10 but do not stop the search; CHELAT accepts 10 and goes
        // on with the set.
        if (found.empty()) first_type = type;
        else if (type != first_type) STATUS = 10;
        found.push_back(element);
    }
    in_geometry();
    if (found.empty()) return;
    int status = 0;
    NEWSET(RESULT);
    ADTSET(RESULT, 1, 0, kElementType, status);
    OPNSET(RESULT, status);
    // A set that cannot be opened is deleted here, so the caller gets either NONE or a set that it
    // must delete itself.
    if (status != 0) {
        DMDEL(RESULT);
        RESULT = NONE();
        STATUS = status;
        return;
    }
    add_members(RESULT, 1, 0, kElementType, found, status);
    CLOSET(RESULT);
}

// --- The attribute --------------------------------------------------------------------------------

void ELMATR(int IELSET, int& ANSWER, int& STATUS) {
    // ANSWER becomes -1 only when neither thickness nor material is chosen, which sends CHELAT
    // back for another polygon. Every other way out leaves 0 and ends the command.
    ANSWER = 0;
    STATUS = 0;
    int code = 0;
    MENSEL(code, kChangeMenu, kPromptChange, -1);
    if (abandoned()) return;
    if (code != 1 && code != 2) {
        ANSWER = -1;
        return;
    }
    const bool thickness = code == 1;
    int expression = NONE(), section = NONE(), material = NONE(), copy = NONE(), type = 0;
    if (thickness) {
        int iend = 0;
        float value = 1.0F;
        set_menu_switch(kOnlyBetweenSwitch, 2);
        INPEXP(iend, value, expression, 0, kPromptThickness, 1, "", 0);
        // Reset before the interrupt test, so that an early return does not leave the switch on
        // for later input.
        set_menu_switch(kOnlyBetweenSwitch, 0);
        if (abandoned() || iend != 0) return;
        thickness_caution();
        // A plain number becomes one section shared by all the elements; an expression is
        // evaluated element by element in the loop below.
        if (expression == NONE()) {
            if (value < 0.0F) return;
            THKSCT(value, section);
        }
    } else {
        const std::array<int, 1> materials{kMaterialType};
        std::string name(8, ' ');
        int nchar = 0, itype = 0, icode = 0;
        PFMNAM(name, nchar, material, itype, icode, kEndOnlyMenu, -1, kPromptMaterial, 2, materials, 1);
        if (abandoned() || icode != 0 || material == NONE()) return;
        int number = 0, nr = 0;
        std::array<float, 1> none{};
        GMATP(material, number, type, none, nr);
        // The copy for selection 1 is obtained once, before the switch, and its reference is then
        // written to each accepted element.
        XFRMAT(material, copy, 0, 1);
    }

    const std::vector<int> elements = elements_of(IELSET);
    if (!in_mesh()) return;
    // Lives across the whole loop, so the elements given a thickness by the expression share one
    // collection of sections.
    ThicknessSections sections;
    for (const int element : elements) {
        int owner_kind = 0, owner = NONE();
        GELMW2(element, owner_kind, owner);
        if (thickness) {
            if (owner_kind != kSurfaceType) {
                element_message("ELEMENT $$$$$: THICKNESS NOT RELEVANT", element);
                continue;
            }
            if (expression == NONE()) {
                int count = 0;
                GELIDT(element, kElementNodeCount, count);
                PELIP(element, 1, kSectionItem, section);
                // The section goes into entry 1, and entry 2 is cleared so that an earlier value
                // there does not remain.
                if (count >= 2) PELIP(element, 2, kSectionItem, NONE());
            } else if (!thickness_from_expression(element, expression, 1, sections)) {
                // Stops at the first element that fails; those before it keep their new thickness.
                break;
            }
            continue;
        }
        const bool spring = type >= 13 && type <= 16;
        const bool shell = type >= 24 && type <= 26;
        // Types 13 to 16 need a spring, 24 to 26 a surface and 27 a body as owner. Type 14 on a
        // surface's element stops the loop, while elements already done keep the material.
        if ((spring && owner_kind != kSpringType) || (shell && owner_kind != kSurfaceType) ||
            (type == 27 && owner_kind != kBodyType)) {
            element_message("ELEMENT $$$$$: INCORRECT MATERIAL TYPE", element);
            break;
        }
        if (owner_kind == kSurfaceType && (type == 24 || type == 26)) {
            int eltype = 0;
            GELIDT(element, kElementKind, eltype);
            // Types 24 and 26 depend on the element type as well, so a misfit skips just this
            // element and the rest are still tried.
            if (!accepts_material(type, eltype)) {
                element_message("ELEMENT $$$$$: INCORRECT MATERIAL TYPE", element);
                continue;
            }
        }
        PELIP(element, 0, kMaterialItem, copy);
    }
    // Both the normal end and the breaks above arrive here, so auxiliary 1 is current again for
    // the caller.
    in_geometry();
}

// --- The command --------------------------------------------------------------------------------

void CHELAT() {
    int selection = NONE();
    PF3GEO(2 | 4 | 8, kPromptGeometry, 1, selection, 0);
    // An interrupted selection may still have made a set, which is deleted before leaving.
    if (abandoned() || selection == NONE()) {
        if (selection != NONE()) DMDEL(selection);
        return;
    }
    if (lines_surfaces_bodies(selection) == 0) {
        MSGPUT("NO GEOMETRY WAS SELECTED");
        MSGUSE(1);
        DMDEL(selection);
        return;
    }
    int result = NONE();
    for (;;) {
        show(copy_of(selection, kToElementsAndNodes), 1);
        std::array<float, 3 * kMostPoints> pts{};
        int count = 0, answer = 0, status = 0;
        ELMPLY(pts, kMostPoints, count, answer, status);
        // Fewer than 3 points means no step was kept, so there is no polygon to search with.
        if (abandoned() || answer == 1 || count < 3) break;
        ELMINP(selection, pts, count, result, status);
        if (result == NONE()) {
            MSGPUT("No elements found");
            MSGUSE(1);
            break;
        }
        if (status != 0 && status != 10) break;
        // A copy is shown because the display deletes its set at the next change, while ELMATR
        // still works on result.
        show(copy_of(result, 0), 0);
        ELMATR(result, answer, status);
        if (answer == -1 && !abandoned()) {
            DMDEL(result);
            continue;
        }
        // An interrupted command writes no journal line.
        if (!abandoned()) WRILOG();
        break;
    }
    if (result != NONE()) DMDEL(result);
    // Leaves the display on its own copy of the selection, so deleting the selection next does not
    // affect what is drawn.
    show(copy_of(selection, 0), 0);
    DMDEL(selection);
}

}  // namespace vantel
