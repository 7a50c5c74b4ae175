// Tests of the 3D connector generators through CREATE CONNECTOR: the counts
// of a pin and a box, the names and reuse of generated items, the bodies and
// the end tubes.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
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
#include "geometry/commands/generate.h"
#include "modeldb/model_database.h"
#include "support/text.h"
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

namespace vantel {
namespace {

// A second run over a pin that exists (its record deleted, its geometry
// kept) takes every point, line and surface over and makes the bodies
// again under automatic names.
TEST_F(ConnectorGenerators, SecondRunTakesTheGeometryOver) {
    std::vector<std::string> a = pin_answers("30", "1", "4");
    a.push_back("END");
    input(a);
    COMCNC();
    int pin = NONE();
    FNDCNC(1, 1, pin);
    ASSERT_NE(pin, NONE());
    DELCON(pin);
    a.erase(a.begin() + 1, a.begin() + 25);  // no THREAD this time
    input(a);
    const std::size_t from = log().size();
    COMCNC();
    for (const char* text : {"    23 EXISTING POINTS USED", "GENERATED     0 LINES IN CENTRAL PART OF PIN/BOX",
                             "GENERATED     0 LINES IN START PART OF THREAD",
                             "GENERATED     0 SURFACES IN CENTRAL PART OF PIN/BOX",
                             "    22 EXISTING SURFACES USED", "GENERATED     4 BODIES IN CENTRAL PART OF PIN/BOX"})
        EXPECT_TRUE(logged(from, text)) << text;
    EXPECT_FALSE(logged(from, "POINTS IN CENTRAL PART OF PIN/BOX"));
}

// A user tube after the pin's end face takes the face's points over and
// makes the rest; identities are checked first. A second tube joins the
// first.
TEST_F(ConnectorGenerators, UserTubeJoinsThePinsEndFace) {
    std::vector<std::string> a = pin_answers("100", "2", "8");
    for (const char* answer : {"TUBE", "XY", "C", "X", "100", "120", "50", "50", "60", "60", "2", "2", "TUBE", "X", "Y", "120", "130",
                               "50", "50", "60", "60", "2", "1", "END"})
        a.push_back(answer);
    input(a);
    const std::size_t from = log().size();
    COMCNC();
    for (const char* text : {"IDENTIFICATION MUST BE A SINGLE CHARACTER.", "CHARACTERS P,S,E ARE RESERVED FOR PIN,",
                             "CHARACTERS B,F,L ARE RESERVED FOR BOX", "AND CHARACTER C IS RESERVED FOR CRACK.",
                             "IDENTITY USED BEFORE, CHOOSE ANOTHER.", " GENERATED        4 TUBE POINTS",
                             "         4 EXISTING POINTS USED", " GENERATED        2 TUBE BODIES"})
        EXPECT_TRUE(logged(from, text)) << text;
    EXPECT_FALSE(logged(from, "ILLEGAL DEGENERATED BODIES"));
    int pin = NONE(), count = 0, newest = NONE();
    FNDCNC(1, 1, pin);
    GCNCTB(pin, count, newest);
    EXPECT_EQ(count, 2);
    for (const char* name : {"XB001", "XB002", "YB001", "YB002"}) EXPECT_NE(find(name, 150), NONE()) << name;
    // The identity check: reserved letters, letters in use, free letters.
    for (const auto& [letter, result] : {std::pair{"S", 1}, std::pair{"L", 2}, std::pair{"C", 3}, std::pair{"X", 4},
                                         std::pair{"Y", 4}, std::pair{"Q", 0}}) {
        int got = -1;
        COIDCH(letter, 1, 1, got);
        EXPECT_EQ(got, result) << letter;
        COIDCH(letter, 1, 2, got);  // no axisymmetric pin: only the reserved letters
        EXPECT_EQ(got, result == 4 ? 0 : result) << letter;
    }
}

// The pin's start extension is filled by the automatic tube "S": with three
// threads its bodies are SB001 to SB003.
TEST_F(ConnectorGenerators, AutomaticTubesOfThreeThreads) {
    std::vector<std::string> a = pin_answers("40", "3", "12");
    a[a.size() - 12] = "BOX";  // the extension side
    a.push_back("END");
    input(a);
    const std::size_t from = log().size();
    COMCNC();
    for (const char* name : {"SB001", "SB002", "SB003", "EB001"}) EXPECT_NE(find(name, 150), NONE()) << name;
    EXPECT_EQ(find("SB004", 150), NONE());
    EXPECT_FALSE(logged(from, "ILLEGAL DEGENERATED BODIES"));
    // "E" first (sequence 1), then "S".
    int pin = NONE(), tube = NONE();
    FNDCNC(1, 1, pin);
    std::string id;
    GTUBSQ(pin, 1, tube);
    GCONID(tube, id);
    EXPECT_EQ(id.substr(0, 1), "E");
    GTUBSQ(pin, 2, tube);
    GCONID(tube, id);
    EXPECT_EQ(id.substr(0, 1), "S");
}

// The axisymmetric tube definition: a pin with a start extension and an end
// remainder gets the automatic tubes "E" (sequence 1) and "S", each of one
// interval per face with the pin's radial count and one axial element, the
// pin's outer cone in their second shape slot.
TEST_F(ConnectorGenerators, AxisymmetricAutomaticTubes) {
    ConnectorGeneration& g = connector_generation();
    g.threads = 1;
    g.radial = 3;
    g.side_count = 5;
    g.part_letter = padded("P", 80);
    auto& w = thread_data().w;
    w = {};
    w[connector_slot::kRadiusAStart] = w[connector_slot::kRadiusAEnd] = 50.0f;
    w[connector_slot::kRadiusBStart] = w[connector_slot::kRadiusBEnd] = 60.0f;
    w[connector_slot::kZStart] = 0.0f;
    w[connector_slot::kZEnd] = 100.0f;
    w[connector_slot::kLength] = 100.0f;
    w[connector_slot::kExtension] = 4.0f;
    w[connector_slot::kRemainder] = 6.0f;
    std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::string name(8, ' ');
    int csys = NONE(), number = 0, status = 0, part = NONE();
    CG3SYS(name, 8, 0, matrix, csys, number, 0, 2, status);
    NEWCON(1, part, status);
    std::array<int, 2> axis{point("A0", 0, 0, 0), point("A1", 0, 100, 0)};
    input({"END"});
    DF2TUB(part, 1, 2, csys, 2, axis, 0);
    int count = 0, newest = NONE();
    GCNCTB(part, count, newest);
    ASSERT_EQ(count, 2);
    for (const auto& [seq, letter, z0, z1] : {std::tuple{1, "E", 94.0f, 100.0f}, std::tuple{2, "S", 0.0f, 4.0f}}) {
        int tube = NONE();
        GTUBSQ(part, seq, tube);
        std::string code;
        int model = 0, tcsys = NONE(), form = 0, tseq = 0, m1 = 0, m2 = 0, axial = 0, circ = 0, radial = 0;
        float zs = 0, ze = 0, ras = 0, rbs = 0, rae = 0, rbe = 0;
        std::array<int, 2> shapes{};
        GCNDAT(tube, code, model, zs, ze, ras, rbs, rae, rbe, tcsys, shapes);
        std::array<float, 4> r1{}, r2{};
        std::array<int, 3> n1{}, n2{};
        GCNTUB(tube, form, tseq, m1, m2, r1, r2, n1, n2);
        GCNGRD(tube, axial, circ, radial);
        EXPECT_EQ(code.substr(0, 1), letter);
        EXPECT_EQ(model, 2);
        EXPECT_FLOAT_EQ(zs, z0);
        EXPECT_FLOAT_EQ(ze, z1);
        EXPECT_EQ((std::array<float, 4>{ras, rbs, rae, rbe}), (std::array<float, 4>{50, 60, 50, 60}));
        EXPECT_EQ(shapes[0], NONE());
        EXPECT_NE(shapes[1], NONE());
        EXPECT_EQ(form, 1);
        EXPECT_EQ(tseq, seq);
        EXPECT_EQ(m1, 1);
        EXPECT_EQ(m2, 1);
        EXPECT_EQ(r1, (std::array<float, 4>{50, 60, 0, 0}));
        EXPECT_EQ(n1, (std::array<int, 3>{3, 0, 0}));
        EXPECT_EQ(axial, 1);
        EXPECT_EQ(radial, 3);
    }
}

// The geometry of one tube straight from its generators, in a work grid of
// its own: points, lines and surfaces in the plane; points, lines, surfaces
// and bodies round the axis.
TEST_F(ConnectorGenerators, TubeGeometryOfBothModels) {
    struct Case {
        int ndim, threads, m1;
        std::array<float, 4> radii1;
        std::vector<std::string> lines;
        int body_kind, faces;
    };
    const std::vector<Case> cases{
        {2, 1, 1, {10, 20, 0, 0},
         {" GENERATED        4 TUBE POINTS", " GENERATED        4 TUBE LINES", " GENERATED        1 TUBE SURFACES"},
         0, 0},
        // A start face of two intervals: five points and lines, one surface.
        {2, 1, 2, {10, 20, 30, 0},
         {" GENERATED        5 TUBE POINTS", " GENERATED        5 TUBE LINES", " GENERATED        1 TUBE SURFACES"},
         0, 0},
        {3, 2, 1, {10, 20, 0, 0},
         {" GENERATED        8 TUBE POINTS", " GENERATED       16 TUBE LINES", " GENERATED       10 TUBE SURFACES",
          " GENERATED        2 TUBE BODIES"},
         1, 6},
        // A start face of three intervals: the body is of kind 3.
        {3, 2, 3, {10, 15, 20, 30},
         {" GENERATED       12 TUBE POINTS", " GENERATED       24 TUBE LINES", " GENERATED       14 TUBE SURFACES",
          " GENERATED        2 TUBE BODIES"},
         3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ndim << "D, " << c.threads << " threads, " << c.m1 << " intervals");
        TearDown();
        SetUp();
        ConnectorGeneration& g = connector_generation();
        g.threads = c.threads;
        g.level = c.ndim == 2 ? 3 : 4;
        g.part_letter = padded("T", 80);
        const std::array<int, 3> columns{3, 4, 5}, high{2, 4, c.threads};
        set_generated_name_layout("T", 3, columns, columns);
        set_generation_grid(g.level, high);
        int status = 0;
        NWIARR(-1, g.items, 500, NONE(), status);
        NWNARR(-1, g.flags, 500, 1, status);
        FIXARR(-1, g.items, g.item_slot, status);
        FIXARR(-1, g.flags, g.flag_slot, status);
        int set = NONE();
        NEWSET(set);
        for (const int type : {120, 130, 140, 150}) ADTSET(set, 0, 0, type, status);
        std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        std::string name(8, ' ');
        int csys = NONE(), number = 0;
        CG3SYS(name, 8, 0, matrix, csys, number, 0, 2, status);
        const std::array<float, 4> radii2{10, c.m1 == 2 ? 30.0f : c.radii1[static_cast<std::size_t>(c.m1)], 0, 0};
        const std::array<int, 3> counts1{1, 1, 1}, counts2{2, 0, 0};
        const std::size_t from = log().size();
        CTBPNT(c.radii1, radii2, 0.0f, 10.0f, c.m1, 1, matrix, c.ndim);
        if (c.ndim == 2) {
            CT2LIN(c.m1, 1, counts1, counts2, 4, 2);
            CT2SUR(c.m1, 1, set, 2);
        } else {
            CT3LIN(c.m1, 1, counts1, counts2, 4, 2, matrix, csys);
            CT3SUR(c.m1, 1, NONE(), NONE(), set, csys);
            CT3BOD(c.m1, 1, set, csys);
        }
        for (const std::string& text : c.lines) EXPECT_TRUE(logged(from, text)) << text;
        EXPECT_FALSE(logged(from, "DEGENERATED"));
        if (c.body_kind != 0) {
            const int body = find("TB002", 150);
            ASSERT_NE(body, NONE());
            int iname = NONE(), iw6 = 0, kind = 0, type = 0, list = NONE(), faces = 0;
            GBODSF(body, iname, iw6, kind, type, list, faces);
            EXPECT_EQ(kind, c.body_kind);
            EXPECT_EQ(faces, c.faces);
        }
        RELARR(g.items, g.item_slot, status);
        RELARR(g.flags, g.flag_slot, status);
        g.item_slot = g.flag_slot = 0;
    }
}

// The radial division where two tube faces meet.
TEST(TubeJoint, DivisionOfTwoFaces) {
    struct Case {
        std::array<float, 2> face1;
        int n1;
        std::array<float, 2> face2;
        int n2;
        int status, m1, m2;
        std::array<float, 4> radii1, radii2;
        std::array<int, 3> counts1, counts2;
    };
    const std::vector<Case> cases{
        // The tube [10, 30] of 4 meets the face [10, 20] of 2.
        {{10, 20}, 2, {10, 30}, 4, 0, 1, 2, {10, 20, 0, 0}, {10, 20, 30, 0}, {2, 0, 0}, {2, 2, 0}},
        {{10, 20}, 2, {10, 20}, 2, 0, 1, 1, {10, 20, 0, 0}, {10, 20, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        // Equal faces, different counts.
        {{10, 20}, 2, {10, 20}, 3, 2, 1, 1, {10, 20, 0, 0}, {10, 20, 0, 0}, {2, 0, 0}, {3, 0, 0}},
        // Face 2 at the top of face 1.
        {{10, 30}, 4, {20, 30}, 1, 0, 2, 1, {10, 20, 30, 0}, {20, 30, 0, 0}, {3, 1, 0}, {1, 0, 0}},
        // Face 2 in the middle of face 1.
        {{10, 40}, 5, {20, 30}, 1, 0, 3, 1, {10, 20, 30, 40}, {20, 30, 0, 0}, {3, 1, 1}, {1, 0, 0}},
        // Partial overlap: [10, 30] of 4 and [20, 40] of 4.
        {{10, 30}, 4, {20, 40}, 4, 0, 2, 2, {10, 20, 30, 0}, {20, 30, 40, 0}, {1, 3, 0}, {3, 1, 0}},
        // No overlap.
        {{10, 20}, 2, {30, 40}, 2, 1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face1[0] << "-" << c.face1[1] << " / " << c.face2[0] << "-" << c.face2[1]);
        int m1 = -1, m2 = -1, status = -1;
        std::array<float, 4> r1{}, r2{};
        std::array<int, 3> k1{}, k2{};
        TUBJNT(c.face1[0], c.face1[1], c.n1, c.face2[0], c.face2[1], c.n2, m1, m2, r1, r2, k1, k2, status);
        EXPECT_EQ(status, c.status);
        if (status == 2) continue;
        EXPECT_EQ(m1, c.m1);
        EXPECT_EQ(m2, c.m2);
        EXPECT_EQ(r1, c.radii1);
        EXPECT_EQ(r2, c.radii2);
        EXPECT_EQ(k1, c.counts1);
        EXPECT_EQ(k2, c.counts2);
    }
}

}  // namespace
}  // namespace vantel
