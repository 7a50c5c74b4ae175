// Tests of the 3D connector generators through CREATE CONNECTOR: the counts
// of a pin and a box, the names and reuse of generated items, the bodies and
// the end tubes.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/commands/bodies.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "properties/property_bookkeeping.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

class ConnectorGenerators : public testing_support::CrackFixture {
protected:
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    static std::vector<std::string> thread_answers() {
        return {"3D-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT", "BREAKPOINT",
                "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0", "SPLITPOINT",
                "BREAKPOINT", "5", "0", "ENDPOINT"};
    }
    // The pin of radii 50 and 60 from z 0 to ZEND with T threads, CIRC
    // elements round and the cut choice CUT.
    static std::vector<std::string> pin_answers(const std::string& zend, const std::string& threads,
                                                const std::string& circ, const std::string& cut = "NO-CUT") {
        std::vector<std::string> a = thread_answers();
        const std::vector<std::string> pin{"PIN", "50", "50", "60", "60", "0", zend, threads, "10", "PIN", "ABRUPT", cut,
                                           "2", circ, "1", "1", "1", "1", "1", "2"};
        a.insert(a.end(), pin.begin(), pin.end());
        if (cut == "CUT") a.push_back("2");  // the top count
        a.push_back("2");                               // the split count
        return a;
    }
    bool logged(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
};

// Ten turns with two threads and eight elements round: the counts of every
// generator's closing lines.
TEST_F(ConnectorGenerators, PinWithTwoThreadsReportsItsCounts) {
    input(pin_answers("100", "2", "8"));
    const std::size_t from = log().size();
    COMCNC();
    for (const char* text : {"GENERATED   144 POINTS IN CENTRAL PART OF PIN/BOX",
                             "GENERATED    36 BODIES IN CENTRAL PART OF PIN/BOX",
                             "GENERATED     2 BODIES IN START PART OF THREAD",
                             "GENERATED     2 BODIES IN END PART OF THREAD"})
        EXPECT_TRUE(logged(from, text)) << text;
    EXPECT_FALSE(logged(from, "ILLEGAL DEGENERATED BODIES"));
    // Thread 1's point on the thread-base cone at station 7: PP10207.
    EXPECT_NE(find("PP10207", 120), NONE());
    // The central body "A" of thread 2 at station 5 is of kind 3, "B" of kind 1.
    for (const auto& [name, kind] : {std::pair{"PA26005", 3}, std::pair{"PB26105", 1}}) {
        const int body = find(name, 150);
        ASSERT_NE(body, NONE()) << name;
        int k = 0, type = 0;
        GBODNS(body, k, type);
        EXPECT_EQ(k, kind) << name;
    }
}

// Counts of small pins: T = 1 and T = 2 with n = 3 turns, NO-CUT and CUT.
TEST_F(ConnectorGenerators, SmallPinsMakeTheirCounts) {
    struct Case {
        const char* threads;
        const char* circ;
        const char* cut;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"1", "4", "NO-CUT",
         {"GENERATED    23 POINTS IN CENTRAL PART OF PIN/BOX", "GENERATED    22 SURFACES IN CENTRAL PART OF PIN/BOX",
          "GENERATED     3 SURFACES IN START PART OF THREAD", "GENERATED     6 SURFACES IN END PART OF THREAD",
          "GENERATED     4 BODIES IN CENTRAL PART OF PIN/BOX", "GENERATED     1 BODIES IN START PART OF THREAD",
          "GENERATED     1 BODIES IN END PART OF THREAD", "GENERATED     2 LINES IN START PART OF THREAD",
          "GENERATED     3 LINES IN END PART OF THREAD"}},
        // T = 2: stations 2 (thread 2 only) to 6 (thread 1 only).
        {"2", "8", "NO-CUT",
         {"GENERATED    46 POINTS IN CENTRAL PART OF PIN/BOX", "GENERATED     8 BODIES IN CENTRAL PART OF PIN/BOX",
          "GENERATED     2 BODIES IN START PART OF THREAD", "GENERATED     2 BODIES IN END PART OF THREAD"}},
        // CUT: no top points, ten surfaces a step.
        {"1", "4", "CUT",
         {"GENERATED    20 POINTS IN CENTRAL PART OF PIN/BOX", "GENERATED    20 SURFACES IN CENTRAL PART OF PIN/BOX",
          "GENERATED     4 BODIES IN CENTRAL PART OF PIN/BOX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.threads) + " " + c.cut);
        TearDown();
        SetUp();
        input(pin_answers("30", c.threads, c.circ, c.cut));
        const std::size_t from = log().size();
        COMCNC();
        for (const std::string& text : c.lines) EXPECT_TRUE(logged(from, text)) << text;
        EXPECT_FALSE(logged(from, "ILLEGAL DEGENERATED BODIES"));
    }
    // The last case was CUT: no top point anywhere, and "C" surfaces.
    EXPECT_EQ(find("PP1053", 120), NONE());
    EXPECT_NE(find("PP1043", 120), NONE());
    EXPECT_NE(find("PC1512", 140), NONE());
}

// The box after the pin: it takes the pin's flank surfaces over and puts
// them into the contact set; with the pin's extension on the box side its
// own start extension is 0 and its first profile copy lies one wavelength
// before the pin's first whole turn (at z 5, half a wavelength in).
TEST_F(ConnectorGenerators, BoxSharesThePinsFlanks) {
    std::vector<std::string> a = pin_answers("40", "1", "4");
    a[a.size() - 12] = "BOX";  // the extension side
    input(a);
    COMCNC();
    input({"3D-MODEL", "BOX", "70", "70", "NO-CUT", "3", "1"});
    const std::size_t from = log().size();
    COMCNC();
    EXPECT_TRUE(logged(from, "EXISTING SURFACES USED"));
    EXPECT_TRUE(logged(from, "EXISTING LINES USED"));
    EXPECT_FALSE(logged(from, "ILLEGAL DEGENERATED BODIES"));
    // The pin's flank surface of slot 44 at station 2 is in the contact set.
    const int contact = find("CONTACT", 170);
    const int flank = find("PT1442", 140);
    ASSERT_NE(flank, NONE());
    int status = 0, found = 0;
    OPNSET(contact, status);
    FNDSET(contact, 0, 0, 140, flank, found, status);
    CLOSET(contact);
    EXPECT_EQ(found, 1);
    int box = NONE();
    FNDCNC(2, 1, box);
    ASSERT_NE(box, NONE());
    float ext = 0, rem = 0, plen = 0;
    int thread = NONE(), threads = 0, shape = 0;
    std::array<int, 30> placed{};
    GCNPAR(box, ext, rem, thread, plen, threads, shape, placed);
    EXPECT_EQ(ext, 0.0f);
    ASSERT_NE(placed[0], NONE());
    float t0 = 0, t1 = 0;
    BSPRNG(placed[0], t0, t1);
    testing_support::Vec3 first{};
    BSPVAL(placed[0], t0, 0, first);
    EXPECT_NEAR(first[2], -5.0f, 0.01f);
    // The box's copies: one more than its threads.
    EXPECT_NE(placed[2 * 6 - 1], NONE());
    EXPECT_EQ(placed[2 * 6], NONE());
}

// A pin of 1000 turns would need station numbers of four digits: refused,
// nothing generated.
TEST_F(ConnectorGenerators, TooManyTurnsAreRefused) {
    input(pin_answers("10000", "1", "4"));
    const std::size_t from = log().size();
    COMCNC();
    EXPECT_TRUE(logged(from, "TOO MANY THREAD TURNS:  1002 STATIONS NEEDED,"));
    EXPECT_FALSE(logged(from, "POINTS IN CENTRAL PART"));
    int pin = NONE();
    FNDCNC(1, 1, pin);
    EXPECT_EQ(pin, NONE());
}

}  // namespace
}  // namespace vantel
