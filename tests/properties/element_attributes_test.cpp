/*
 * Drives CHELAT with queued input and checks which elements of a surface receive a changed
 * thickness or material. The fixture makes surface S1 and material M1, the two names the input
 * refers to. The tests place elements with element_at, hang them on S1 with mesh, then let run
 * queue the selection, a polygon and a change before calling CHELAT. Results are read back from
 * selection 1 through item_of and thickness_of. The last test stands apart: it builds a set and
 * walks the member list that SETLST makes from it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/element_attributes.h"
#include "support/memory.h"

namespace vantel {
namespace {

// A square surface S1 over (0,0)-(1,1) with a synthetic mesh in selection 1.
class ElementAttributes : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        // The display set belongs to the model: each test starts without one.
        put_display_state(start_display_state());
        // The model box (0,0,0)-(1,1,0).
        for (int k = 203; k <= 205; ++k) PUTR(k, 0.0F);
        PUTR(206, 1.0F);
        PUTR(207, 1.0F);
        PUTR(208, 0.0F);
        std::array<int, 4> p{};
        for (int& q : p) q = make(120);
        std::vector<int> lines;
        // The modulo closes the outline: for i = 3 the line runs from p[3] back to p[0].
        for (std::size_t i = 0; i < 4; ++i) lines.push_back(make_line(p[i], p[(i + 1) % 4]));
        surface = make_surface(lines);
        name_item(140, surface, "S1");
        const std::array<float, 5> elastic{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
        int status = 0, name = NONE(), flag = 0;
        NEWMAT(1, 1, elastic, 5, material, status);
        NEWNAM("M1", 2, name, flag, status);
        // Name and material refer to each other: PNAMP puts the material in the name, PMATIP the
        // name in the material. Both need the values returned by NEWMAT and NEWNAM, so they come
        // last.
        PNAMP(name, 40, material);
        PMATIP(material, 115, name);
    }
    void TearDown() override {
        put_display_state(start_display_state());
        SETDEF();
        NamesFixture::TearDown();
    }
    // A four-node element with corners at (x, y), (x + 1, y), ... owned by KOWN/IPOWN.
    int element_at(float x, float y, int kown, int ipown) {
        std::vector<int> nodes;
        const std::array<std::array<float, 2>, 4> c{{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}};
        // The counter is raised before use, so node numbers start at 1 and keep rising over the
        // elements of a test. Neighbouring elements therefore share no nodes.
        for (const auto& xy : c) nodes.push_back(node_in_selection(++next_node, xy[0], xy[1], 0.0F, kown, ipown));
        return make_element(nodes, kown, ipown);
    }
    // The record belongs to the surface whatever owner the elements carry, which lets a test put a
    // line-owned element in the surface's mesh.
    void mesh(const std::vector<int>& elements) { add_mesh_record(140, surface, 24, 1, 140, surface, elements); }
    static int item_of(int element, int index, int code) {
        int v = NONE();
        in_selection([&] { GELIP(element, index, code, v); });
        return v;
    }
    // The thickness of the section ELEMENT's slot 1 refers to (-1 for none).
    static float thickness_of(int element) {
        const int section = item_of(element, 1, 8);
        if (section == NONE()) return -1.0F;
        float t = -1.0F;
        in_selection([&] {
            // The array holds 40 values and nr tells GSCTP so; the two must change together. The
            // thickness is the first value.
            std::array<float, 40> v{};
            int number = 0, kind = 0, option = 0, nr = 40;
            GSCTP(section, number, kind, option, v, nr);
            t = v[0];
        });
        return t;
    }
    // The polygon (-1,-1), (2,-1), (2,2), (-1,2) seen from above: the two
    // points of the line of sight, then three steps.
    static std::vector<std::string> around_the_square() {
        // The sixteen answers are the count 4, the points (-1,-1,10) and (-1,-1,5), and the steps
        // (3,0,0), (0,3,0) and (-3,0,0). Added up from (-1,-1), the steps give the corners (2,-1),
        // (2,2) and (-1,2).
        return {"4", "-1", "-1", "10", "-1", "-1", "5", "3", "0", "0", "0", "3", "0", "-3", "0", "0"};
    }
    // The answers are queued in the order CHELAT asks for them: the selection S1, the polygon,
    // then TAIL for the change menu.
    void run(std::vector<std::string> tail) {
        std::vector<std::string> lines{"S1"};
        for (const std::string& s : around_the_square()) lines.push_back(s);
        lines.insert(lines.end(), tail.begin(), tail.end());
        input(lines);
        CHELAT();
    }

    int surface = NONE();
    int material = NONE();
    int next_node = 0;
};

TEST_F(ElementAttributes, AnUnmeshedSurfaceHasNoElementsInside) {
    run({"END"});
    EXPECT_TRUE(log_holds("No elements found"));
}

TEST_F(ElementAttributes, ThicknessGoesOnTheShellsInsideOnly) {
    const int inside = element_at(0, 0, 140, surface);
    const int outside = element_at(5, 5, 140, surface);
    // This element spans 0.2 to 1.2 in x and y, well within the polygon. Its owner type 130
    // instead of 140 is what keeps the thickness off it and brings the message checked below.
    const int on_a_line = element_at(0.2F, 0.2F, 130, surface);
    mesh({inside, outside, on_a_line});
    run({"THICKNESS", "2"});
    EXPECT_FLOAT_EQ(thickness_of(inside), 2.0F);
    EXPECT_EQ(thickness_of(outside), -1.0F);
    EXPECT_EQ(thickness_of(on_a_line), -1.0F);
    EXPECT_TRUE(log_holds("THICKNESS NOT RELEVANT"));
}

TEST_F(ElementAttributes, MaterialGoesOnTheElementsInsideAndEndAsksANewPolygon) {
    const int inside = element_at(0, 0, 140, surface);
    mesh({inside});
    // END at the change menu: a new polygon on the same selection, then END.
    run({"END", "END"});
    // Still no material after END, so the value found after the second run must come from the
    // MATERIAL command.
    EXPECT_EQ(item_of(inside, 0, 7), NONE());
    run({"MATERIAL", "M1"});
    EXPECT_NE(item_of(inside, 0, 7), NONE());
}

TEST_F(ElementAttributes, APolygonOfMoreThanTheArrayHoldsIsAskedAgain) {
    const int inside = element_at(0, 0, 140, surface);
    mesh({inside});
    // One more than the array holds, and the largest integer.
    const std::vector<std::pair<std::string, float>> cases{{"22", 3.0F}, {"2147483647", 4.0F}};
    // The refused count is followed by a complete polygon starting with its own count of 4. If 22
    // were accepted, that 4 would be read as a coordinate and the thickness would not arrive. The
    // thickness differs per case, so the second cannot pass on the 3 left by the first.
    for (const auto& [count, thickness] : cases) {
        std::vector<std::string> lines{"S1", count};
        for (const std::string& s : around_the_square()) lines.push_back(s);
        lines.push_back("THICKNESS");
        lines.push_back(std::to_string(static_cast<int>(thickness)));
        input(lines);
        CHELAT();
        EXPECT_TRUE(log_holds("ILLEGAL INPUT VALUE")) << count;
        EXPECT_FLOAT_EQ(thickness_of(inside), thickness) << count;
    }
}

TEST_F(ElementAttributes, MemberListsHoldEachMemberOnceInTypeOrder) {
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, 140, status);
    ADTSET(set, 0, 0, 40, status);
    OPNSET(set, status);
    ADMSET(set, 0, 0, 140, surface, status);
    ADMSET(set, 0, 0, 140, surface, status);
    ADMSET(set, 0, 0, 40, material, status);   // not a listed type
    CLOSET(set);
    int list = 0;
    SETLST(list, set);
    std::vector<std::pair<int, int>> seen;
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int data1 = 0, found = 0;
    // The walk ends when found comes back 0. A key is the member's type followed by the item, so
    // the surface added twice gives one entry.
    for (BTMFST(list, key, data1, data, found); found != 0; BTMNXT(list, key, data1, data, found))
        seen.emplace_back(key[0], key[1]);
    BTMFRE(list);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{140, surface}}));
    DMDEL(set);
}

}  // namespace
}  // namespace vantel
