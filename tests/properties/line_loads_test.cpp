/*
 * Runs scripted answers through the load dialogue and checks the load records it leaves on a line,
 * together with log messages and prompts. The fixture builds one straight line and queues the
 * answers before PRPLOD reads them. Afterwards loads_on picks stored loads by load case, item and
 * load kind, and stored unpacks a record into integers and reals. Several tests run more than one
 * dialogue on the same model, so the expected number of loads depends on what earlier runs stored
 * or refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/commands/transformations.h"
#include "modeldb/materials.h"
#include "properties/line_loads.h"
#include "properties/load_definition.h"
#include "properties/loads_fixture.h"

namespace vantel {
namespace {

using testing_support::LoadsFixture;

// L1 runs 10 units from P1 to P2, so expected distances can be worked out by hand. P3 is not an
// end of L1 and serves as the wrong answer where an end point is asked.
class LineLoads : public LoadsFixture {
protected:
    void SetUp() override {
        LoadsFixture::SetUp();
        p1_ = point("P1", 0, 0, 0);
        p2_ = point("P2", 10, 0, 0);
        p3_ = point("P3", 5, 5, 0);
        line_ = line("L1", p1_, p2_);
    }
    // The answers must be queued before PRPLOD starts asking. Mode 1 defines new loads; the
    // TO-MASS test calls PRPLOD itself with mode 2 to work on existing ones.
    void dialogue(const std::vector<std::string>& lines) {
        command(lines);
        int mode = 1;
        PRPLOD(mode);
    }
    int p1_ = -1, p2_ = -1, p3_ = -1, line_ = -1;
};

TEST_F(LineLoads, BeamConcentratedIsMeasuredFromTheReferenceEnd) {
    dialogue({"1 BEAM-CONCENTRATED L1 GLOBAL 1 2 3 END P2 2.5 END"});
    const std::vector<int> loads = loads_on(1, 12, line_, 5);
    ASSERT_EQ(loads.size(), 1u);
    const Stored s = stored(loads[0]);
    // Real 12 is the distance from P1 and real 13 the distance from P2, whichever end was named.
    // With 2.5 from P2 on a line of 10, real 12 becomes 10 - 2.5 = 7.5.
    EXPECT_EQ(s.reals[12], 7.5F);
    EXPECT_EQ(s.reals[13], 2.5F);
    EXPECT_EQ(s.ints, (std::vector<int>{0, 4, 0, 2, 2, 0, 0, 0}));
    EXPECT_EQ(std::vector<float>(s.reals.begin(), s.reals.begin() + 3), (std::vector<float>{1, 2, 3}));
}

TEST_F(LineLoads, BeamConcentratedRefusals) {
    struct Case {
        std::string answers;
        std::string message;
    };
    for (const Case& c : {Case{"GLOBAL 1 0 0 END P1 10.5", "ILLEGAL LOAD DISTANCE"},
                          Case{"GLOBAL 1 0 0 END P1 -1", ""},
                          Case{"GLOBAL 1 0 0 END END", ""},
                          Case{"GLOBAL 1 0 0 END P3", "IS NOT AN END POINT OF THE LINE"}}) {
        // The second line answers the prompts that follow a refusal, so the dialogue can end.
        dialogue({"1 BEAM-CONCENTRATED L1 " + c.answers, "END END"});
        EXPECT_TRUE(loads_on(1, 12, line_, 5).empty()) << c.answers;
        // An empty message means that just the absence of a stored load is checked.
        if (!c.message.empty()) {
            EXPECT_TRUE(log_holds(c.message)) << c.answers;
        }
    }
    EXPECT_TRUE(log_holds("LENGTH OF SELECTED LINE IS"));
    // The end of the line is a place for the load.
    dialogue({"1 BEAM-CONCENTRATED L1 GLOBAL 1 0 0 END P1 10 END"});
    EXPECT_EQ(stored(loads_on(1, 12, line_, 5).at(0)).reals[13], 0.0F);
}

TEST_F(LineLoads, PartLineRepeatsTheComponentsAndChecksBothDistances) {
    dialogue({"1 PART-LINE L1 GLOBAL 1 2 3 END P1 1 P2 2 BEAM-ELEMENTS END"});
    const std::vector<int> loads = loads_on(1, 12, line_, 17);
    ASSERT_EQ(loads.size(), 1u);
    const Stored s = stored(loads[0]);
    EXPECT_EQ(std::vector<float>(s.reals.begin(), s.reals.begin() + 6), (std::vector<float>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(s.reals[12], 1.0F);
    EXPECT_EQ(s.reals[13], 2.0F);
    EXPECT_EQ(s.ints, (std::vector<int>{0, 4, 1, 1, 0, 0, 0, 0}));

    // A first distance equal to the whole length leaves nothing to load, whereas a concentrated
    // load may sit at the far end.
    dialogue({"1 PART-LINE L1 GLOBAL 1 2 3 END P1 10", "END"});
    EXPECT_TRUE(log_holds("LENGTH OF SELECTED LINE IS"));
    // 4 from P2 and 6 from P1 add up to the full 10, so the loaded part would have no length.
    dialogue({"1 PART-LINE L1 GLOBAL 1 2 3 END P2 4 P1 6", "END"});
    EXPECT_TRUE(log_holds("DISTANCE MUST BE LESS THAN"));
    // P2 is already taken as the first end, so naming it again is refused and P1 1 from the next
    // line is used.
    dialogue({"1 PART-LINE L1 GLOBAL 1 2 3 END P2 4 P2", "P1 1 MIDDLE-LAYER-LAYERED-ELEMENT 3 END"});
    EXPECT_TRUE(log_holds("IS NOT AN END POINT OF THE LINE"));
    const std::vector<int> after = loads_on(1, 12, line_, 17);
    // One load from the start of the test and one from the last dialogue; the two refused in
    // between stored nothing.
    ASSERT_EQ(after.size(), 2u);
    const Stored second = stored(after[1]);
    EXPECT_EQ(second.reals[12], 1.0F);
    EXPECT_EQ(second.reals[13], 4.0F);
    EXPECT_EQ(second.ints[1], 9);
    EXPECT_EQ(second.ints[2], 3);
}

TEST_F(LineLoads, LineLoadsAndMomentsWithAndWithoutImaginaryParts) {
    // The rest of the line is dropped before the element kind is asked.
    dialogue({"1 LINE-LOAD L1 GLOBAL 1 2 3 4 5 6 ignored", "BEAM-ELEMENTS LINE-LOAD L1 GLOBAL 7 8 9 END ignored",
              "MIDDLE-SURFACE-SHELL-ELEMENT LINE-MOMENT L1 GLOBAL 1 1 1 END", "INSIDE-SURFACE-SHELL-ELEMENT END"});
    const std::vector<int> loads = loads_on(1, 12, line_, 10);
    ASSERT_EQ(loads.size(), 2u);
    const Stored complex = stored(loads[0]);
    // Six components make the load complex: integer 0 is 1 and the imaginary part starts at real
    // 6. END after three components leaves both at 0.
    EXPECT_EQ(complex.ints, (std::vector<int>{1, 4, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(complex.reals[6], 4.0F);
    const Stored plain = stored(loads[1]);
    EXPECT_EQ(plain.ints, (std::vector<int>{0, 2, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(plain.reals[6], 0.0F);
    const Stored moment = stored(loads_on(1, 12, line_, 16).at(0));
    EXPECT_EQ(moment.ints, (std::vector<int>{0, 1, 1, 3, 0, 0, 0, 0}));
    // Kind 5 is the concentrated beam load, which PRLLEX does not accept.
    EXPECT_THROW(PRLLEX(1, 1, 5, line_, 130, 0, 0), RunStop);
}

TEST_F(LineLoads, ALocalCylindricalSystemAsksRadialTangentialAndAxialComponents) {
    std::string name = "CY      ";
    int nchar = 2, system = NONE(), number = 0, status = -99;
    std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    CRETRN(name, 8, nchar, matrix, system, number, 0, status);
    ASSERT_EQ(status, 0);
    // The matrix is an identity, so this value is what makes the system cylindrical and changes
    // the prompts to R and FI.
    PTRNW1(system, 2);
    dialogue({"1 LINE-LOAD L1 LOCAL-COORDINATE-SYSTEM CY UNTRANSFORMED", "1", "2", "3 END", "BEAM-ELEMENTS END"});
    const Stored s = stored(loads_on(1, 12, line_, 10).at(0));
    EXPECT_EQ(s.word, 4);
    EXPECT_EQ(s.a, system);
    EXPECT_EQ(s.b, NONE());
    bool radial = false, tangential = false;
    for (const std::string& line : prompts()) {
        radial = radial || line.find("Force component in R-direction") != std::string::npos;
        tangential = tangential || line.find("Force component in FI-direction") != std::string::npos;
    }
    EXPECT_TRUE(radial);
    EXPECT_TRUE(tangential);
}

TEST_F(LineLoads, ToMassConvertsOnlyPlainLoadsOnBeams) {
    dialogue({"1 LINE-LOAD L1 GLOBAL 1 0 0 END", "MIDDLE-SURFACE-SHELL-ELEMENT LINE-LOAD L1 GLOBAL 2 0 0 END",
              "BEAM-ELEMENTS END"});
    PRLLEX(2, 1, 10, line_, 130, 4, 1);
    EXPECT_TRUE(log_holds("LOAD IS NOT CONVERTED TO MASS"));
    EXPECT_TRUE(log_holds("RE-APPLY LOAD TO BEAM-2NODES ELEMENTS"));
    const std::vector<int> loads = loads_on(1, 12, line_, 10);
    ASSERT_EQ(loads.size(), 2u);
    // The shell load comes first on the line, and after its refusal the beam load stays unmarked
    // too.
    EXPECT_EQ(stored(loads[0]).ints[5], 0);
    EXPECT_EQ(stored(loads[1]).ints[5], 0);

    dialogue({"2 LINE-LOAD L1 GLOBAL 1 0 0 END", "BEAM-ELEMENTS END"});
    command({"2 TO-MASS LINE-LOAD 4 L1 END"});
    int mode = 2;
    PRPLOD(mode);
    const Stored marked = stored(loads_on(2, 12, line_, 10).at(0));
    // The mass words are the mark, gravity load case 4 and the load's own load case 2.
    EXPECT_EQ(std::vector<int>(marked.ints.begin() + 5, marked.ints.end()), (std::vector<int>{1, 4, 2}));
}

}  // namespace
}  // namespace vantel
