// Tests of DEFINE PARAMETER, CHANGE NODE and the beam axes of a meshed line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/real_expressions.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/commands/parameter_node_commands.h"
#include "modeldb/elements.h"
#include "modeldb/nodes.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using Vec3 = std::array<float, 3>;

class ParameterNodeCommands : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        CNMPUT(8, "PA", 2, 0);
    }
    void TearDown() override {
        PUTI(151, 1);
        NamesFixture::TearDown();
    }

    static float parameter(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        EXPECT_EQ(type, 180) << name;
        float value = -99.0f;
        int iname = NONE();
        if (ip != NONE()) GPARVL(ip, value, iname);
        return value;
    }

    // A line meshed with two-node elements along x (nodes FIRST, FIRST + 1,
    // FIRST + 2 at x 0, 1, 2), element type TYPE, guiding plane CODE and
    // direction GUIDE.
    struct BeamLine {
        int line = NONE();
        std::array<int, 3> nodes{};
        std::array<int, 2> elements{};
    };
    BeamLine beam_line(int type, int code, Vec3 guide, int first = 1) {
        BeamLine b;
        b.line = make(130);
        set_word(130, b.line, 3, type);
        set_word(130, b.line, 37, code);
        for (int k = 0; k < 3; ++k) set_real(130, b.line, 38 + k, guide[static_cast<std::size_t>(k)]);
        for (int k = 0; k < 3; ++k) {
            b.nodes[static_cast<std::size_t>(k)] = node_in_selection(first + k, static_cast<float>(k), 0, 0, 130, b.line);
        }
        b.elements[0] = make_element({b.nodes[0], b.nodes[1]}, 130, b.line);
        b.elements[1] = make_element({b.nodes[1], b.nodes[2]}, 130, b.line);
        add_mesh_record(130, b.line, 31, 1, 130, b.line, {b.elements[0], b.elements[1]});
        // Old vectors, to see which are replaced.
        in_selection([&] {
            for (const int e : b.elements) {
                for (int n = 1; n <= 2; ++n) PELZVC(e, n, Vec3{9, 9, 9});
            }
        });
        return b;
    }
    static Vec3 vector_of(int element, int node) {
        Vec3 v{};
        in_selection([&] { GELZVC(element, node, v); });
        return v;
    }
};

TEST_F(ParameterNodeCommands, DefineParameterNamesAValueThatRealQuestionsAccept) {
    input({"THICK 0.5", "SAME THICK", "", "", "END"});
    CMDPAR(1);
    EXPECT_EQ(parameter("THICK"), 0.5f);
    EXPECT_EQ(parameter("SAME"), 0.5f);
    // An empty name takes the next automatic parameter name, the value 0.
    EXPECT_EQ(parameter("PA0"), 0.0f);
    EXPECT_THROW(CMDPAR(2), RunStop);
}

TEST_F(ParameterNodeCommands, ChangeNodeWithoutMeshChangesNothing) {
    PUTI(151, 1);
    input({"END"});
    CHANOD(1);
    EXPECT_TRUE(log_holds("NO NODES EXIST"));
    EXPECT_EQ(GETI(151), 2);
}

TEST_F(ParameterNodeCommands, ChangeNodeMovesNodesAndRecomputesBeamAxes) {
    const BeamLine b = beam_line(15, 1, {0, 0, 1});
    const int free_node = node_in_selection(7, 5, 5, 5, 0, NONE());
    PUTI(151, 1);
    input({"7 6 6 6", "99", "3 2 0 0", "END"});
    CHANOD(1);
    EXPECT_TRUE(log_holds("ILLEGAL NODE NUMGER"));
    Vec3 p{};
    in_selection([&] { GNODXZ(free_node, p); });
    EXPECT_EQ(p, (Vec3{6, 6, 6}));
    // Node 3 lies on the beam line: its elements' axes are computed again.
    EXPECT_EQ(vector_of(b.elements[0], 1), (Vec3{0, -1, 0}));
    EXPECT_EQ(vector_of(b.elements[1], 2), (Vec3{0, -1, 0}));
    EXPECT_EQ(GETI(151), 2);
}

TEST_F(ParameterNodeCommands, BeamAxesFollowTheGuideOrTheDefaultDirection) {
    struct Case {
        const char* what;
        int type;
        int code;
        Vec3 guide;
        Vec3 vector;  // the vectors afterwards
    };
    const std::vector<Case> cases{
        {"x-y plane guide", 15, 1, {0, 0, 1}, {0, -1, 0}},
        {"z-x plane guide", 23, 2, {0, 0, 1}, {0, 0, 1}},
        // A guide along the element gives the default direction, never a zero axis.
        {"guide along the line", 15, 1, {1, 0, 0}, {0, 0, 1}},
        {"not a beam", 24, 1, {0, 0, 1}, {9, 9, 9}},
    };
    int first = 1;
    for (const Case& c : cases) {
        const BeamLine b = beam_line(c.type, c.code, c.guide, first);
        first += 10;
        UPDBLA(b.line);
        for (const int e : b.elements) {
            for (int n = 1; n <= 2; ++n) EXPECT_EQ(vector_of(e, n), c.vector) << c.what;
        }
    }
    // No line: nothing happens, and the run goes on.
    UPDBLA(NONE());
}

}  // namespace
}  // namespace vantel
