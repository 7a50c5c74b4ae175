// Tests of the MESH command's dialogue: which answers mesh what, which end
// the command with the boundary-condition pass and which without it, the
// surface rule, named sets, MESH ADJUST's flag, and a model without a mesh
// selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "mesh/driver/mesh_command.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/meshed_model_fixture.h"

namespace vantel {
namespace {

// Fixture with two lines that meet at b_, each of 4 elements of type 15. One meshed line therefore
// gives 5 nodes and both give 5 + 5 - 1 = 9, so the node count alone tells how many lines a
// dialogue meshed.
class MeshCommand : public testing_support::MeshedModelFixture {
protected:
    void SetUp() override {
        MeshedModelFixture::SetUp();
        a_ = point(0, 0);
        b_ = point(10, 0);
        c_ = point(10, 10);
        l1_ = line("L1", a_, b_);
        l2_ = line("L2", b_, c_);
    }
    static int point(float x, float y) {
        std::string name(8, ' ');
        int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
        const std::array<float, 3> xyz{x, y, 0};
        CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        return ipnt;
    }
    static int line(const std::string& text, int a, int b) {
        // Pads the name with blanks to 8 characters. TEXT must not be longer, since the unsigned
        // difference would wrap round to a huge length.
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, a, b, 0, 4, made, f1, f2);
        PLINEL(made, 15);
        return made;
    }
    static int node_count() {
        int n = 0, ids = 0;
        in_selection([&] { NUMNOD(n, ids); });
        return n;
    }
    // Whether the line's first inner node has a boundary record: beam nodes
    // get one only from the boundary-condition pass.
    static bool pass_ran(int line) {
        int array = NONE(), count = 0;
        GNPLIN(line, 1, array, count);
        // Entry 1 is read next, so two nodes are needed; a line that was not meshed counts as not
        // passed. Entry 0 would be the node at the line's end point.
        if (count < 2) return false;
        const int node = values_of(array, count)[1];
        int record = NONE();
        in_selection([&] { GNODIP(node, 1, 2, record); });
        return record != NONE();
    }
    static int set_count() {
        int n = 0;
        // Starting from NONE(), each call moves s to the next set, and NONE() coming back ends the
        // walk.
        for (int s = NONE();;) {
            GNXSQR(s);
            if (s == NONE()) return n;
            ++n;
        }
    }
    int a_ = NONE(), b_ = NONE(), c_ = NONE(), l1_ = NONE(), l2_ = NONE();
};

struct Answers {
    const char* what;
    std::vector<std::string> answers;
    int nodes;
    bool pass;
};

// WithParamInterface adds the parameter to a fixture that is already a gtest test class, so the
// cases start from the same two lines.
class MeshAnswers : public MeshCommand, public ::testing::WithParamInterface<Answers> {};

TEST_P(MeshAnswers, ChooseWhatIsMeshedAndWhetherThePassRuns) {
    const Answers& c = GetParam();
    // The answers must be in place before COMMSH runs, as its dialogue reads them.
    input(c.answers);
    COMMSH();
    EXPECT_EQ(node_count(), c.nodes) << c.what;
    EXPECT_EQ(pass_ran(l1_), c.pass) << c.what;
}

// ALL needs no END after it. In the PART case L1 is meshed before PART is answered, so its 5 nodes
// are there even though the pass does not run.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshAnswers,
    ::testing::Values(Answers{"a line by name, then END", {"L1", "END"}, 5, true},
                      Answers{"ALL", {"ALL"}, 9, true},
                      Answers{"a name mask", {"L*", "END"}, 9, true},
                      Answers{"PART with an empty selection: no pass", {"L1", "PART", "END", "END"}, 5, false}));

TEST_F(MeshCommand, ANamedSetIsKeptAndMaskSetsAreDropped) {
    const int named_set = named(170, "BEAMS");
    int status = 0;
    ADMSET(named_set, 0, 0, 130, l2_, status);
    // Counted after the named set is made, so an equal count at the end means that BEAMS is still
    // there and the mask left nothing behind.
    const int before = set_count();
    input({"BEAMS", "L*", "END"});
    COMMSH();
    EXPECT_TRUE(log_holds("Mesh on L2 created"));
    EXPECT_TRUE(log_holds("Mesh on L1 created"));
    EXPECT_EQ(set_count(), before) << "the mask's set is gone, the named set stays";
}

TEST_F(MeshCommand, AdjustLeavesItsFlagOffAndAMissingSelectionEndsAtOnce) {
    input({"ADJUST", "END"});
    COMMSH();
    EXPECT_EQ(GETI(195), 0);
    EXPECT_EQ(node_count(), 0);

    int status = 0;
    DELSEL(1, 0, status);
    ASSERT_EQ(status, 0);
    CURAUX(1, status);
    // Taken after the selection is deleted, so that messages from the deletion do not count
    // against COMMSH.
    const std::size_t lines = log().size();
    input({"ALL"});
    COMMSH();
    EXPECT_EQ(log().size(), lines) << "no message";
}

}  // namespace
}  // namespace vantel
