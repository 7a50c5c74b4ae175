// Tests of CREATE CONNECTOR of the axisymmetric model: the counts of a plane
// pin with and without the cut thread top, the profile length check, the
// even check of the counts, and the box that takes the pin's counts over in
// its own order and runs its boundaries the other way.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class AxisymmetricConnector : public testing_support::CrackFixture {
protected:
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    static std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The thread of the 3D tests: split points (1, 0), (2, 1), top (2.5, 1.5),
    // split points (3, 1), (4, 0), end (5, 0); a profile length of 10 scales it by 2.
    static std::vector<std::string> thread_answers() {
        return {"AXISYMMETRIC-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT",
                "BREAKPOINT", "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0",
                "SPLITPOINT", "BREAKPOINT", "5", "0", "ENDPOINT"};
    }
    bool logged(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
    static std::array<int, 9> counts_of(int kind) {
        int ip = NONE();
        FNDCNC(kind, 2, ip);
        std::array<int, 9> n{};
        EXPECT_NE(ip, NONE()) << kind;
        if (ip != NONE()) GCNNUM(ip, n);
        return n;
    }
    // The start points of surface NAME's boundary, in order.
    std::vector<int> boundary_points(const std::string& name) const {
        const int surface = find(name, 140);
        EXPECT_NE(surface, NONE()) << name;
        int lines = NONE(), corners = NONE(), marks = NONE(), proj = NONE(), nb = 0, nlin = 0;
        GSURLN(surface, lines, corners, marks, proj, nb, nlin);
        return geometry_words::array_items(corners, nlin);
    }
};

// n turns give 7n + 2 points and 9n + 1 lines with NO-CUT, 6n + 2 and
// 8n + 1 with CUT, and 2n surfaces; the top point and its two profile
// lines are missing with CUT, the top line is there.
TEST_F(AxisymmetricConnector, PinCountsWithAndWithoutCut) {
    struct Case {
        const char* zend;
        const char* cut;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"100", "NO-CUT",
         {"GENERATED       72 NEW POINTS", "GENERATED     91 NEW LINES", "GENERATED     20 NEW SURFACES"}},
        {"30", "NO-CUT", {"GENERATED       23 NEW POINTS", "GENERATED     28 NEW LINES", "GENERATED      6 NEW SURFACES"}},
        {"30", "CUT", {"GENERATED       20 NEW POINTS", "GENERATED     25 NEW LINES", "GENERATED      6 NEW SURFACES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zend) + " " + c.cut);
        TearDown();
        SetUp();
        std::vector<std::string> answers = with(thread_answers(), {"PIN", "50", "50", "60", "60", "0", c.zend, "10",
                                                                   "PIN", c.cut, "2", "1", "1", "1", "1", "1", "2"});
        if (std::string(c.cut) == "CUT") answers.push_back("2");  // top count: 1 + 2 + 1 + 2 even
        answers.insert(answers.end(), {"2", "END"});
        input(answers);
        const std::size_t from = log().size();
        COMCNC();
        for (const std::string& text : c.lines) EXPECT_TRUE(logged(from, text)) << text;
        EXPECT_FALSE(logged(from, "EXISTING"));
        EXPECT_EQ(connector_generation().level, 3);
    }
    // The last case was CUT with three turns: the slots of turn 2 by name.
    EXPECT_EQ(find("PP1052", 120), NONE());
    EXPECT_EQ(find("PJ1142", 130), NONE());
    EXPECT_NE(find("PI1192", 130), NONE());
    EXPECT_NE(find("PG1402", 140), NONE());
    EXPECT_NE(find("PP1413", 140), NONE());
    EXPECT_NE(find("PJ1114", 130), NONE());  // the radial line of the closing face
    // The pin's set holds the generated items and they know it.
    const int set = find("PIN", 170);
    ASSERT_NE(set, NONE());
    int users = NONE(), member = NONE(), found = 0;
    GIPLIN(find("PI1192", 130), 114, users);
    FNDSQM(users, 170, set, member, found);
    EXPECT_EQ(found, 1);
}

// A profile as long as the connector is refused and asked again; the
// counts round the thread cross-section must add up to an even number.
TEST_F(AxisymmetricConnector, ProfileLengthAndEvenCountsAreChecked) {
    input(with(thread_answers(), {"PIN", "50", "50", "60", "60", "0", "100", "100", "99.9", "PIN", "NO-CUT", "2",
                                  "1", "1", "1", "1", "1", "2", "1", "1", "1", "1", "1", "1", "1", "2", "END"}));
    const std::size_t from = log().size();
    COMCNC();
    EXPECT_TRUE(logged(from, "PROFILE TO LONG COMPARED TO CON.LENGTH."));
    EXPECT_TRUE(logged(from, "CROSSECTION IS AN ODD NUMBER. THE NUMBER"));
    EXPECT_TRUE(logged(from, "GEOMETRY WILL BE CREATED."));
    EXPECT_EQ(counts_of(1), (std::array<int, 9>{1, 1, 1, 1, 1, 1, 1, 2, 1}));
}

// The box after a pin with the counts 1 to 6 has the counts 4, 5, 6, 1, 2,
// 3; its root surfaces run the other way round from the pin's, and it takes
// the pin's split points over.
TEST_F(AxisymmetricConnector, BoxTurnsThePinsCountsAndBoundariesRound) {
    input(with(thread_answers(), {"PIN", "50", "50", "60", "60", "0", "30", "10", "PIN", "NO-CUT", "2", "1", "2",
                                  "3", "4", "5", "6", "2", "END"}));
    COMCNC();
    EXPECT_EQ(counts_of(1), (std::array<int, 9>{1, 1, 2, 3, 4, 5, 6, 2, 1}));
    input({"AXISYMMETRIC-MODEL", "BOX", "70", "70", "NO-CUT", "3", "2", "END"});
    const std::size_t from = log().size();
    COMCNC();
    EXPECT_EQ(counts_of(2), (std::array<int, 9>{1, 4, 5, 6, 1, 2, 3, 2, 1}));
    EXPECT_TRUE(logged(from, "EXISTING POINTS USED"));
    const std::vector<int> pin = boundary_points("PG1401");
    const std::vector<int> box = boundary_points("BG1401");
    ASSERT_EQ(pin.size(), 6u);
    ASSERT_EQ(box.size(), 6u);
    // Both start at their slot-1 point; the box then goes to its side line's
    // far end, the pin to its radial line's far end.
    EXPECT_EQ(pin[0], find("PP1011", 120));
    EXPECT_EQ(pin[1], find("PP1021", 120));
    EXPECT_EQ(box[0], find("BP1011", 120));
    EXPECT_EQ(box[1], find("BP1012", 120));
}

}  // namespace
}  // namespace vantel
