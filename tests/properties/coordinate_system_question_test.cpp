/*
 * Feeds typed answers to the coordinate system questions ASKCSY and ASKHCS and checks the
 * references that come back. Transformations are created first, as the answers refer to them by
 * name; each case then loads its lines, asks once and compares. The hinge question returns a beam
 * flag in addition to the system and the transformation.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "geometry/commands/transformations.h"
#include "properties/coordinate_system_question.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

class CoordinateSystemQuestion : public PropertiesFixture {
protected:
    int transformation(const std::string& text) {
        // Pads the name with blanks to eight characters, so "CS1" gets five, while nchar keeps the
        // true length 3. The text may have at most eight characters, since the unsigned difference
        // would wrap round for a longer one.
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), made = NONE(), number = 0, status = -99;
        std::array<float, 12> m{};
        CRETRN(name, 8, nchar, m, made, number, 0, status);
        EXPECT_EQ(status, 0);
        return made;
    }
};

TEST_F(CoordinateSystemQuestion, EveryAnswerGivesItsReferences) {
    const int cs = transformation("CS1");
    const int t1 = transformation("T1");
    const int N = NONE();
    struct Case {
        std::vector<std::string> lines;
        bool hinge;
        int system, trn, beam;
        bool abandoned;
    };
    const std::vector<Case> cases{
        {{""}, false, N, N, 0, false},  // the default is GLOBAL
        {{"GLOBAL"}, false, N, N, 0, false},
        {{"END"}, false, N, N, 0, false},
        {{"TRANSFORMED T1"}, false, N, t1, 0, false},
        {{"TRANSFORMED END"}, false, N, N, 0, false},
        {{"LOCAL-COORDINATE-SYSTEM CS1 T1"}, false, cs, t1, 0, false},
        {{"LOCAL-COORDINATE-SYSTEM CS1 UNTRANSFORMED"}, false, cs, N, 0, false},
        // END where the system is named: the rest of the line is given up and
        // the menu is asked again from a new line.
        {{"LOCAL-COORDINATE-SYSTEM END CS1", "TRANSFORMED T1"}, false, N, t1, 0, false},
        {{"TRANSFORMED .."}, false, N, N, 0, true},
        {{"LOCAL-BEAM-COORDINATE-SYSTEM"}, true, N, N, 1, false},
        {{"LOCAL-COORDINATE-SYSTEM CS1 T1"}, true, cs, t1, 0, false},
        {{"GLOBAL"}, true, N, N, 0, false},
    };
    for (const Case& c : cases) {
        const std::string what = c.lines.front() + (c.hinge ? " (hinge)" : "");
        input(c.lines);
        // A value that no answer yields, so a reference the question fails to set shows up as
        // 12345 instead of passing for NONE or 0.
        int system = 12345, trn = 12345, beam = 12345;
        if (c.hinge) {
            ASKHCS(system, trn, beam);
            EXPECT_EQ(beam, c.beam) << what;
        } else {
            ASKCSY(system, trn);
        }
        EXPECT_EQ(CMDABT() != 0, c.abandoned) << what;
        // After an abandoned question the references are not compared; only the abandonment itself
        // is.
        if (!c.abandoned) {
            EXPECT_EQ(system, c.system) << what;
            EXPECT_EQ(trn, c.trn) << what;
        }
        // Put back by hand because the cases share one command input, and the state left by the
        // abandoned case must not reach the next one.
        command_input().status_ok = true;
    }
}

TEST_F(CoordinateSystemQuestion, LocalBeamIsNotOfferedOutsideHinges) {
    input({"LOCAL-BEAM-COORDINATE-SYSTEM"});
    int system = 0, trn = 0;
    ASKCSY(system, trn);
    // The answer that sets the beam flag for a hinge has no effect here, and the result is the
    // same pair as for GLOBAL.
    EXPECT_EQ(system, NONE());
    EXPECT_EQ(trn, NONE());
}

}  // namespace
}  // namespace vantel
