/*
 * Sets thicknesses on meshed surfaces and checks which sections their elements get. The fixture
 * builds a small surface with one row of elements; a test then gives the surface a thickness,
 * either with PSURTK followed by XFRTHK or through the menu command PRPTHK, and reads the
 * element's section slots and the values behind them. The database is kept for a whole test, so
 * sections made by one step are still there for the next, and the sharing of equal sections can be
 * counted.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "frame/expression_store.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "properties/property_command.h"
#include "properties/properties_fixture.h"
#include "properties/thickness.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

class Thickness : public PropertiesFixture {
protected:
    // A surface meshed with a row of N quadrilaterals of element type TYPE in
    // selection 1, nodes at x = 0..N, y = 0..1.
    struct Meshed {
        int surface = NONE();
        std::vector<int> elements;
    };
    // N elements need N + 1 nodes in each row, hence the loop up to and including N. X0 shifts the
    // row along x, so that several meshes in one test do not lie on each other.
    Meshed meshed_surface(int n, int type, float x0 = 0.0F) {
        Meshed m;
        const int p1 = make(120), p2 = make(120);
        m.surface = make_surface({make_line(p1, p2)});
        std::vector<int> bottom, top;
        for (int i = 0; i <= n; ++i) {
            bottom.push_back(node_in_selection(next_node_++, x0 + static_cast<float>(i), 0, 0, 140, m.surface));
            top.push_back(node_in_selection(next_node_++, x0 + static_cast<float>(i), 1, 0, 140, m.surface));
        }
        in_selection([&] {
            for (int i = 0; i < n; ++i) {
                // The corners go round the element: for N = 1 and X0 = 0 they are (0,0), (1,0),
                // (1,1), (0,1). The first corner is the lower left one, which the varying case
                // relies on when it reads slot 1.
                const std::vector<int> quad{bottom[i], bottom[i + 1], top[i + 1], top[i]};
                int element = NONE(), status = -99;
                NEWELB(type, next_element_++, 1, quad, 4, element, status);
                // A failed ASSERT leaves just this lambda; the mesh record below is then still
                // added, with the elements made so far.
                ASSERT_EQ(status, 0);
                m.elements.push_back(element);
            }
        });
        add_mesh_record(140, m.surface, 24, 1, 140, m.surface, m.elements);
        return m;
    }
    // The section slots 1 to 4 of ELEMENT.
    static std::vector<int> slots(int element) {
        std::vector<int> out;
        in_selection([&] {
            for (int u = 1; u <= 4; ++u) {
                int v = 0;
                GELIP(element, u, 8, v);
                out.push_back(v);
            }
        });
        return out;
    }
    static float section_value(int section) {
        float t = -1.0F;
        in_selection([&] {
            int number = 0, kind = 0, integer = 0, nr = 1;
            std::array<float, 1> v{};
            GSCTP(section, number, kind, integer, v, nr);
            EXPECT_EQ(kind, 8);
            t = v[0];
        });
        return t;
    }
    static int sections() {
        int n = 0;
        in_selection([&] { NUMSCT(n); });
        return n;
    }
    // A stored expression whose value is the distance from the origin.
    static int radius_expression() {
        INIEXP(NONE());
        const auto code = [](int c) {
            int k = 0;
            NXOEXP(k);
            PEOEXP(c);
        };
        code(2);
        PEPEXP(std::array<float, 3>{0, 0, 0});
        for (const float v : {0.0F, 0.0F, 100.0F, 100.0F}) {
            code(1);
            PEREXP(v);
        }
        code(16);
        int rec = NONE();
        float value = 0.0F;
        ENDEXP(rec, value);
        return rec;
    }
    int next_node_ = 1;
};

TEST_F(Thickness, TransferOntoTheMesh) {
    struct Case {
        const char* what;
        int type;
        float thickness;
        bool varying;
        int new_sections;
    };
    // The order counts, as all cases share one database: "same constant again" makes no section
    // because the first case has already made the one for 5.0.
    const std::vector<Case> cases = {
        {"constant", 24, 5.0F, false, 1},
        {"same constant again", 24, 5.0F, false, 0},
        {"zero", 24, 0.0F, false, 1},
        {"negative", 24, -1.0F, false, 0},
        {"varying", 24, 0.0F, true, 4},
        {"layered", 34, 7.0F, false, 0},
    };
    float x0 = 10.0F;
    for (const Case& c : cases) {
        const Meshed m = meshed_surface(1, c.type, x0);
        x0 += 10.0F;
        const int expression = c.varying ? radius_expression() : NONE();
        PSURTK(m.surface, c.thickness, expression);
        // Counted after PSURTK, so the difference shows what the transfer alone adds.
        const int before = sections();
        XFRTHK(m.surface);
        EXPECT_EQ(sections() - before, c.new_sections) << c.what;
        const std::vector<int> got = slots(m.elements[0]);
        if (c.varying) {
            std::set<int> distinct(got.begin(), got.end());
            EXPECT_EQ(distinct.size(), 4U) << c.what;
            // X0 has already moved on by 10: in this case it is 60 while the mesh starts at 50.
            // The corner distances are 50, 51, about 51.01 and about 50.01, hence four sections.
            EXPECT_FLOAT_EQ(section_value(got[0]), x0 - 10.0F) << c.what;  // node at (x0, 0)
        } else if (c.new_sections > 0 || std::string(c.what) == "same constant again") {
            ASSERT_NE(got[0], NONE()) << c.what;
            EXPECT_EQ(section_value(got[0]), c.thickness) << c.what;
            EXPECT_EQ(got[1], NONE()) << c.what;
        } else {
            EXPECT_EQ(got, std::vector<int>(4, NONE())) << c.what;
        }
    }
}

TEST_F(Thickness, PropertyThicknessOnTwoSurfacesSharesOneSection) {
    const Meshed a = meshed_surface(2, 24);
    const Meshed b = meshed_surface(1, 24, 5.0F);
    name_item(140, a.surface, "SA");
    name_item(140, b.surface, "SB");
    command({"( SA SB ) 5.0", "END"});
    int mode = 1;
    PRPTHK(mode);
    for (const int s : {a.surface, b.surface}) {
        float t = 0.0F;
        int e = 0;
        GSURTK(s, t, e);
        EXPECT_EQ(t, 5.0F);
        EXPECT_EQ(e, NONE());
    }
    EXPECT_EQ(sections(), 1);
    EXPECT_EQ(slots(a.elements[1])[0], slots(b.elements[0])[0]);
    EXPECT_EQ(menu_switch(25), 0);
}

TEST_F(Thickness, OnlyBetweenIsCautionedFiveTimesAndStoredAllTheSame) {
    const Meshed a = meshed_surface(1, 24);
    name_item(140, a.surface, "SA");
    for (const auto& [name, x] : {std::pair{"PA", 0.0F}, std::pair{"PB", 2.0F}}) {
        const int p = named(120, name);
        set_real(120, p, 2, x);
        set_real(120, p, 3, 0.0F);
        set_real(120, p, 4, 0.0F);
    }
    // CHANGE PROPERTY THICKNESS selects one surface by its name.
    command({"SA ONLY-BETWEEN PA PB 4", "END"});
    int mode = 2;
    PRPTHK(mode);
    int caution = 0;
    for (const std::string& line : log())
        if (line.find("THE FUNCTION ONLY-BETWEEN IS LESS SUITABLE FOR") != std::string::npos) ++caution;
    EXPECT_EQ(caution, 5);
    float t = 0.0F;
    // Starts as NONE(), so the check below fails unless GSURTK really hands back an expression.
    int e = NONE();
    GSURTK(a.surface, t, e);
    EXPECT_NE(e, NONE());
    // Nodes at x = 0 and 1 lie in the band [0, 2]: their slots get the section of 4.
    const std::vector<int> got = slots(a.elements[0]);
    ASSERT_NE(got[0], NONE());
    EXPECT_EQ(section_value(got[0]), 4.0F);
}

}  // namespace
}  // namespace vantel
