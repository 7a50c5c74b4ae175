// The interface writer on records made in the model database: what WRIFEM
// writes for nodes and elements, in both forms, and what it reports.
#include "interface/writer/interface_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/listing_frame.h"
#include "display/status_listing.h"
#include "interface/interface_file_fixture.h"
#include "interface/writer/write_walks.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "platform/interrupts.h"
#include "platform/units.h"
#include "support/run_frame.h"
#include "support/text.h"

namespace vantel {
namespace {

class InterfaceWriterTest : public testing_support::InterfaceFileFixture {
protected:
    void TearDown() override {
        simulate_write_failure(0);
        InterfaceFileFixture::TearDown();
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(file(true));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    static int boundary(int node_ptr, std::array<int, 6> codes, int chain = -1) {
        int record = NONE();
        in_selection([&] {
            static int number = 0;
            int status = -99;
            NEWBND(++number, codes, chain, record, status);
            ASSERT_EQ(status, 0);
            PNODIP(node_ptr, 0, 2, record);
        });
        return record;
    }

    // An n x n plate of type-24 shells on (n + 1)^2 nodes.
    static void plate(int n) {
        std::vector<int> nodes;
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) nodes.push_back(node(j * (n + 1) + i + 1, static_cast<float>(i), static_cast<float>(j)));
        }
        int number = 1;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const int a = j * (n + 1) + i;
                element(24, number++, {nodes[static_cast<std::size_t>(a)], nodes[static_cast<std::size_t>(a + 1)],
                                       nodes[static_cast<std::size_t>(a + n + 2)], nodes[static_cast<std::size_t>(a + n + 1)]});
            }
        }
    }

    static int status_count(const std::vector<std::string>& report, const std::string& label) {
        for (const std::string& line : report) {
            if (line.rfind(label, 0) == 0) return std::stoi(line.substr(label.size()));
        }
        return 0;
    }
};

TEST_F(InterfaceWriterTest, PlateOfShellsInBothFormsAsTheAnalysisReaderCountsIt) {
    plate(10);
    for (const bool formatted : {true, false}) {
        ASSERT_EQ(write(formatted), 0) << formatted;
        const std::map<std::string, int> counts = counted(formatted);
        const std::map<std::string, int> expected{{"IDENT", 1},    {"DATE", 1},     {"GNODE", 121}, {"GCOORD", 121},
                                                  {"GELMNT1", 100}, {"GELREF1", 100}, {"IEND", 1},
                                                  {"LOADCASES", 0}};
        EXPECT_EQ(counts, expected) << formatted;
    }
    // Header line and one line of four nodes; the file's numbers are the internal ones.
    const std::vector<std::string> all = lines();
    const auto first = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("GELMNT1", 0) == 0; });
    ASSERT_NE(first, all.end());
    EXPECT_EQ(*first, "GELMNT1   1.00000000E+00  1.00000000E+00  2.40000000E+01  0.00000000E+00");
    EXPECT_EQ(*(first + 1), "          1.00000000E+00  2.00000000E+00  1.30000000E+01  1.20000000E+01");

    // The reader of the unformatted file finds what PRINT STATUS counts.
    INIPRI(1);
    PRSTAT(2, 1, 24, "E", 3);
    const std::vector<std::string> report = window_lines();
    const std::map<std::string, int> counts = counted(false);
    EXPECT_EQ(counts.at("GNODE"), status_count(report, "NODES      TOTAL"));
    EXPECT_EQ(counts.at("GELMNT1"), status_count(report, "ELEMENTS   TOTAL"));
    EXPECT_EQ(basic_elements_written(), 100);
    // Shells without thickness and material are named, the first five each.
    EXPECT_EQ(messages("HAS NO THICKNESS"), 10);
    EXPECT_EQ(messages("   100 ELEMENTS HAVE NO THICKNESS"), 2);
}

TEST_F(InterfaceWriterTest, ShortfallsNamedInElementOrderAmongBeamsAndShells) {
    // Shells are checked as the walk of the element nodes passes them, beams
    // when the element references read them again: the first five named of
    // each shortfall are still the first in the file.
    std::vector<int> n;
    for (int k = 1; k <= 6; ++k) n.push_back(node(k, static_cast<float>(k), static_cast<float>(k % 2)));
    const std::vector<int> shell{n[0], n[1], n[3], n[2]}, beam{n[4], n[5]};
    const std::vector<std::pair<int, int>> elements{{24, 11}, {15, 12}, {24, 13}, {24, 14},
                                                    {15, 15}, {24, 16}, {24, 17}, {15, 18}, {24, 19}};
    for (const auto& [type, number] : elements) element(type, number, type == 24 ? shell : beam);
    ASSERT_EQ(write(true), 0);
    EXPECT_EQ(named("GELREF1").size(), elements.size());
    // The element numbers named with TEXT, in the order first named.
    const auto named_with = [&](const std::string& text) {
        std::vector<int> numbers;
        for (const std::string& line : log()) {
            const std::size_t at = line.find(text);
            if (at == std::string::npos) continue;
            const int number = std::stoi(line.substr(line.find("ELEMENT") + 7, at - line.find("ELEMENT") - 7));
            if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
        }
        return numbers;
    };
    EXPECT_EQ(named_with(" HAS NO MATERIAL"), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(named_with(" HAS NO THICKNESS"), (std::vector<int>{11, 13, 14, 16, 17}));
    EXPECT_EQ(named_with(" HAS NO SECTION"), (std::vector<int>{12, 15, 18}));
    EXPECT_GT(messages("     9 ELEMENTS HAVE NO MATERIAL"), 0);
    EXPECT_GT(messages("     6 ELEMENTS HAVE NO THICKNESS"), 0);
    EXPECT_EQ(messages("ELEMENTS HAVE NO SECTION"), 0);
}

TEST_F(InterfaceWriterTest, NodeDegreesOfFreedomByWriteMode) {
    struct Case {
        const char* what;
        int mode;
        std::array<int, 6> codes;  // -99: no boundary-condition record
        std::vector<float> gnode;  // values 3 and 4
        std::vector<float> bnbcd;  // empty: none written
    };
    const std::vector<Case> cases = {
        {"free, three-dimensional", 3, {-99}, {6, 123456}, {}},
        {"free, axisymmetric", 2, {-99}, {3, 135}, {}},
        {"translations fixed", 3, {1, 1, 1, 0, 0, 0}, {6, 123456}, {1, 6, 1, 1, 1, 0, 0, 0}},
        {"codes all free", 3, {0, 0, 0, 0, 0, 0}, {6, 123456}, {}},
        {"fixed, axisymmetric", 2, {1, 1, 1, 1, 1, 1}, {3, 135}, {1, 3, 1, 1, 1, 0}},
        {"code above 99 is super", 3, {150, 0, 0, 0, 0, 0}, {6, 123456}, {1, 6, 4, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in_selection([] {
            int n = 0, m = 0;
            NUMNOD(n, m);
            ASSERT_EQ(n, 0);
        });
        const int p = node(7);
        if (c.codes[0] != -99) boundary(p, c.codes);
        ASSERT_EQ(write(true, c.mode), 0);
        const std::vector<Record> gnode = named("GNODE");
        ASSERT_EQ(gnode.size(), 1u);
        EXPECT_EQ(gnode[0].values, (std::vector<float>{7, 1, c.gnode[0], c.gnode[1]}));
        const std::vector<Record> bnbcd = named("BNBCD");
        if (c.bnbcd.empty()) {
            EXPECT_TRUE(bnbcd.empty());
        } else {
            ASSERT_EQ(bnbcd.size(), 1u);
            std::vector<float> padded_values = c.bnbcd;
            padded_values.resize((padded_values.size() + 3) / 4 * 4, 0.0f);
            EXPECT_EQ(bnbcd[0].values, padded_values);
        }
        in_selection([&] {
            int status = -99;
            PNODIP(p, 0, 2, NONE());
            DELNOD(p, status);
            ASSERT_EQ(status, 0);
        });
    }
}

TEST_F(InterfaceWriterTest, MassesTransformationsAndSuperNodes) {
    const int n1 = node(1);
    const int n2 = node(2, 1);
    const int n3 = node(3, 2);
    std::array<float, 6> masses{0, 0, 0, 0, 5, 0};
    in_selection([&] { PNODXY(n1, masses); });
    int transformation = NONE();
    in_selection([&] {
        int status = -99;
        const std::array<float, 12> reals{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
        NEWTRN(9, reals, transformation, status);
        ASSERT_EQ(status, 0);
        PNODIP(n2, 0, 3, transformation);
    });
    boundary(n2, {4, 4, 0, 0, 0, 0});
    boundary(n3, {4, 0, 0, 0, 0, 0});

    ASSERT_EQ(write(true, 2), 0);
    EXPECT_EQ(named("BNMASS").at(0).values, (std::vector<float>{1, 3, 0, 0, 5, 0, 0, 0}));
    // Written row by row from a matrix stored column by column.
    EXPECT_EQ(named("BNTRCOS").at(0).values, (std::vector<float>{9, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(named("BNDOF").at(0).values, (std::vector<float>{2, 9, 9, 0}));
    // Two nodes with part of their translations super: one message for the file.
    EXPECT_EQ(messages("SUPER ELEMENT CAN NOT BE ROTATED OR MIRRORED DUE"), 1);
    EXPECT_EQ(named("BNBCD").size(), 2u);
}

// Boundary records on the first nodes in a row, then on a node after a gap:
// the fixed ones among them, and only those, have BNBCD, in node order.
TEST_F(InterfaceWriterTest, FixedNodesAfterARunOfRecordsAndAGap) {
    const std::array<int, 5> numbers{11, 12, 13, 14, 15};
    std::vector<int> nodes;
    for (const int number : numbers) nodes.push_back(node(number));
    boundary(nodes[0], {1, 0, 0, 0, 0, 0});
    boundary(nodes[1], {0, 0, 0, 0, 0, 0});
    boundary(nodes[2], {0, 0, 1, 0, 0, 0});
    boundary(nodes[4], {0, 1, 0, 0, 0, 1});
    ASSERT_EQ(write(true), 0);
    const std::vector<Record> bnbcd = named("BNBCD");
    ASSERT_EQ(bnbcd.size(), 3u);
    EXPECT_EQ(bnbcd[0].values, (std::vector<float>{1, 6, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bnbcd[1].values, (std::vector<float>{3, 6, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(bnbcd[2].values, (std::vector<float>{5, 6, 0, 1, 0, 0, 0, 1}));
}

TEST_F(InterfaceWriterTest, LinearDependencyWritesOnlyItsNonZeroTerms) {
    const int dependent = node(1);
    const int independent = node(2, 1);
    int chain = NONE();
    in_selection([&] {
        const std::array<int, 1> refs{independent};
        const std::array<int, 1> ints{1};
        int status = -99;
        PDPRVA(chain, 1, dependent, 1, refs, ints, 1, 0.5f, 3, 1, status);
        ASSERT_EQ(status, 0);
    });
    boundary(dependent, {0, 0, 3, 0, 0, 0}, chain);
    ASSERT_EQ(write(true), 0);
    EXPECT_EQ(named("BLDEP").at(0).values, (std::vector<float>{1, 2, 1, 1, 3, 1, 0.5f, 0}));
}

TEST_F(InterfaceWriterTest, ElementNodeLinesAndTwoDimensionalTypes) {
    std::vector<int> nodes;
    for (int k = 1; k <= 12; ++k) nodes.push_back(node(k, static_cast<float>(k)));
    element(15, 100, {nodes[0], nodes[1]});
    element(23, 101, {nodes[1], nodes[2], nodes[3]});
    element(26, 102, {nodes[4], nodes[5], nodes[6], nodes[7], nodes[8], nodes[9], nodes[10], nodes[11]});

    ASSERT_EQ(write(true, 3), 0);
    const std::vector<Record> elements = named("GELMNT1");
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].values, (std::vector<float>{101, 2, 23, 0, 2, 3, 4, 0}));
    EXPECT_EQ(elements[2].values.size(), 12u);  // three lines
    EXPECT_EQ(named("GUNIVEC").size(), 4u);     // one system of the beam, three of the curved one

    // Axisymmetric: the beam becomes type 2 and keeps its unit vector; the
    // curved beam and the 8-node shell have no counterpart.
    ASSERT_EQ(write(true, 2), 0);
    const std::vector<Record> flat = named("GELMNT1");
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].values, (std::vector<float>{100, 1, 2, 0, 1, 2, 0, 0}));
    EXPECT_EQ(named("GUNIVEC").size(), 1u);
    EXPECT_EQ(named("GELREF1").size(), 1u);
    EXPECT_EQ(messages("ELEMENT      101 HAS NO CORRESPONDING 2D TYPE"), 1);
    EXPECT_EQ(messages("ELEMENT      102 HAS NO CORRESPONDING 2D TYPE"), 1);
    // The beam is checked as a beam: it has no section.
    EXPECT_EQ(messages("ELEMENT      100 HAS NO SECTION"), 2);
}

TEST_F(InterfaceWriterTest, ElementReferencesHingesAndEccentricities) {
    const int a = node(1);
    const int b = node(2, 1);
    const int beam = element(15, 5, {a, b});
    in_selection([&] {
        int status = -99, material = NONE(), section = NONE(), hinge1 = NONE(), hinge2 = NONE(), ecc = NONE();
        const std::array<float, 6> values{1, 1, 1, 0, 0, 0};
        NEWMAT(3, 1, values, 5, material, status);
        NEWSCT(4, 1, 0, values, 2, section, status);
        NEWHNG(7, 0, 2, NONE(), values, hinge1, status);
        NEWHNG(8, 0, 2, NONE(), values, hinge2, status);
        int transformation = NONE();
        const std::array<float, 12> reals{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
        NEWTRN(9, reals, transformation, status);
        const std::array<float, 6> offset{1, 0, 0, 0, 0, 0};
        NEWECC(6, 3, NONE(), transformation, offset, ecc, status);
        ASSERT_EQ(status, 0);
        SELIP(beam, 0, 7, material);
        SELIP(beam, 1, 8, section);
        SELIP(beam, 1, 10, hinge1);
        SELIP(beam, 2, 10, hinge2);
    });
    ASSERT_EQ(write(true), 0);
    // Position 10 is -1 and the two hinge numbers follow (no section list).
    EXPECT_EQ(named("GELREF1").at(0).values, (std::vector<float>{1, 3, 0, 0, 0, 0, 0, 0, 4, -1, 0, 1, 7, 8, 0, 0}));
    EXPECT_EQ(named("BELFIX").size(), 2u);
    // Kind 3: (1, 0, 0) on that transformation is (R1, R4, R7).
    EXPECT_EQ(named("GECCEN").at(0).values, (std::vector<float>{6, 0, 1, 0}));
    EXPECT_EQ(messages("HAS NO"), 0);
}

TEST_F(InterfaceWriterTest, ElementReferencesOfTheElementWalkAreThoseReadOneByOne) {
    // Within WRIFEM the walk of GELMNT1 gathers the GELREF1 records, taking
    // an element whose words and attribute records name the same records as
    // the one before as having its record. GELREF1 alone reads every element
    // again: both must give the same records, element by element.
    int m3 = NONE(), m5 = NONE(), t4 = NONE(), t6 = NONE(), pipe = NONE(), turn = NONE(), offset = NONE();
    in_selection([&] {
        int status = -99;
        const std::array<float, 6> steel{2.1e11f, 0.3f, 7850, 0, 0, 0};
        NEWMAT(3, 1, steel, 5, m3, status);
        NEWMAT(5, 1, steel, 5, m5, status);
        const std::array<float, 1> thin{0.01f}, thick{0.02f};
        NEWSCT(4, 8, 0, thin, 1, t4, status);
        NEWSCT(6, 8, 0, thick, 1, t6, status);
        const std::array<float, 2> p{0.2f, 0.01f};
        NEWSCT(8, 1, 0, p, 2, pipe, status);
        const std::array<float, 12> reals{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
        NEWTRN(9, reals, turn, status);
        const std::array<float, 6> shift{0.1f, 0, 0, 0, 0, 0};
        NEWECC(7, 1, NONE(), NONE(), shift, offset, status);
        ASSERT_EQ(status, 0);
    });
    std::vector<int> nodes;
    for (int k = 0; k < 60; ++k) nodes.push_back(node(k + 1, static_cast<float>(k / 2), static_cast<float>(k % 2)));
    const auto at = [&](int k) { return nodes[static_cast<std::size_t>(k)]; };

    // Shells along a strip, in this order: each differs from the one before
    // in one input, or repeats an earlier one.
    struct Shell {
        const char* what;
        int material;
        std::array<int, 4> thickness;  // by local node
        int transformation;
        int eccentric_node;  // 0: none
    };
    const std::vector<Shell> shells = {
        {"first", m3, {t4, t4, t4, t4}, NONE(), 0},
        {"the same", m3, {t4, t4, t4, t4}, NONE(), 0},
        {"another material", m5, {t4, t4, t4, t4}, NONE(), 0},
        {"a transformation", m5, {t4, t4, t4, t4}, turn, 0},
        {"back without it", m5, {t4, t4, t4, t4}, NONE(), 0},
        {"another thickness at node 2", m5, {t4, t6, t4, t4}, NONE(), 0},
        {"at node 3", m5, {t4, t4, t6, t4}, NONE(), 0},
        {"an eccentricity at node 1", m5, {t4, t4, t4, t4}, NONE(), 1},
        {"at node 3 instead", m5, {t4, t4, t4, t4}, NONE(), 3},
        {"as the fifth", m5, {t4, t4, t4, t4}, NONE(), 0},
        {"no material", NONE(), {t4, t4, t4, t4}, NONE(), 0},
        {"no material again", NONE(), {t4, t4, t4, t4}, NONE(), 0},
        {"as the first", m3, {t4, t4, t4, t4}, NONE(), 0},
        {"no thickness", m3, {NONE(), NONE(), NONE(), NONE()}, NONE(), 0},
        {"as the first again", m3, {t4, t4, t4, t4}, NONE(), 0},
    };
    for (std::size_t k = 0; k < shells.size(); ++k) {
        const Shell& s = shells[k];
        const int i = 2 * static_cast<int>(k);
        const int shell = element(24, 100 + static_cast<int>(k), {at(i), at(i + 2), at(i + 3), at(i + 1)});
        in_selection([&] {
            if (s.material != NONE()) PELIP(shell, 0, 7, s.material);
            if (s.transformation != NONE()) PELIP(shell, 0, 3, s.transformation);
            for (int n = 1; n <= 4; ++n) {
                if (s.thickness[static_cast<std::size_t>(n - 1)] != NONE()) PELIP(shell, n, 8, s.thickness[static_cast<std::size_t>(n - 1)]);
            }
            if (s.eccentric_node != 0) PELIP(shell, s.eccentric_node, 9, offset);
        });
    }

    // GELREF1's records as WRIFEM writes them, and as GELREF1 alone writes them.
    const auto both = [&](int mode) {
        EXPECT_EQ(write(true, mode), 0);
        const std::vector<Record> walked = named("GELREF1");
        UnitSpec spec;
        spec.file = file(true).string();
        spec.status = UnitStatus::Replace;
        spec.form = UnitForm::Formatted;
        EXPECT_EQ(open_unit(kFemUnit, spec), 0);
        std::vector<float> values(1024);
        int nrec = 0, status = 0;
        in_selection([&] { WGELR1(values, static_cast<int>(values.size()), mode, kTol, kFemUnit, 1, nrec, status); });
        close_unit(kFemUnit);
        EXPECT_EQ(status, 0);
        return std::make_pair(walked, named("GELREF1"));
    };
    const auto [walked, alone] = both(3);
    ASSERT_EQ(walked.size(), shells.size());
    ASSERT_EQ(alone.size(), shells.size());
    for (std::size_t k = 0; k < shells.size(); ++k)
        EXPECT_EQ(walked[k].values, alone[k].values) << "shell " << k + 1 << ": " << shells[k].what;
    EXPECT_NE(walked[0].values, walked[2].values);  // the table names different records

    // In the axisymmetric model the shells are not written: type-2 elements
    // between them of the same inputs start new runs of the same record.
    const auto bar = [&](int k, int material) {
        const int e = element(2, 200 + k, {at(2 * k), at(2 * k + 1)});
        in_selection([&] {
            PELIP(e, 0, 7, material);
            PELIP(e, 1, 8, pipe);
            PELIP(e, 2, 8, pipe);
        });
    };
    bar(0, m3);
    element(24, 300, {at(0), at(2), at(3), at(1)});
    bar(1, m3);
    bar(2, m3);
    element(24, 301, {at(4), at(6), at(7), at(5)});
    bar(3, m5);
    bar(4, m3);
    const auto [flat_walked, flat_alone] = both(2);
    ASSERT_EQ(flat_walked.size(), 5u);
    ASSERT_EQ(flat_alone.size(), 5u);
    for (std::size_t k = 0; k < flat_walked.size(); ++k)
        EXPECT_EQ(flat_walked[k].values, flat_alone[k].values) << "type-2 element " << k + 1;
}

TEST(InterfaceWriterNodeNumbers, PointersAreNumberedByTheirPositionInNumberOrder) {
    struct Case {
        const char* what;
        std::vector<int> pointers;            // by internal number - 1
        std::vector<std::pair<int, int>> of;  // pointer, expected number
    };
    std::vector<int> crowded(50);
    std::iota(crowded.begin(), crowded.end(), 1);
    crowded.push_back(1 << 28);
    const std::vector<Case> cases = {
        {"none", {}, {{5, 0}, {NONE(), 0}}},
        {"ascending, evenly spaced", {10, 30, 50, 70}, {{10, 1}, {50, 3}, {70, 4}, {40, 0}, {9, 0}, {71, 0}}},
        {"far below and far above", {10, 30, 50, 70},
         {{std::numeric_limits<int>::min(), 0}, {std::numeric_limits<int>::max(), 0}, {-10, 0}, {30, 2}}},
        {"ascending with a wide gap", {3, 4, 5, 100000, 100001}, {{5, 3}, {100000, 4}, {100001, 5}, {50000, 0}}},
        {"a node moved into a deleted one's number", {10, 90, 30, 50, 70}, {{90, 2}, {30, 3}, {70, 5}, {10, 1}, {60, 0}}},
        {"descending", {500, 400, 300, 200, 100}, {{500, 1}, {100, 5}, {300, 3}, {NONE(), 0}}},
        {"crowded: fifty together, one far off", crowded, {{1, 1}, {2, 2}, {25, 25}, {50, 50}, {51, 0}, {1 << 28, 51}, {(1 << 28) - 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const writer::NodeNumbers numbers(c.pointers);
        EXPECT_EQ(numbers.count(), static_cast<int>(c.pointers.size()));
        for (const auto& [pointer, number] : c.of) EXPECT_EQ(numbers.of(pointer), number) << pointer;
    }
}

TEST(InterfaceWriterNodeNumbers, LongRunsAreNumberedAsByASearchOfTheList) {
    // Runs of records made one after another, and runs that are not: every
    // pointer must get its number and the words next to it none, whether the
    // place is worked out from the spread or found in buckets.
    unsigned seed = 12345;
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % below);
    };
    const auto jittered = [&](int count, int step, int jitter) {
        std::set<int> pointers;
        for (int i = 0; i < count; ++i) pointers.insert(1000 + step * i + next(static_cast<unsigned>(jitter)));
        return std::vector<int>(pointers.begin(), pointers.end());
    };
    std::vector<int> paged;  // blocks of 30 words, never across a page of 16,384 words
    for (int p = 6; paged.size() < 3000; p += 30) {
        if ((p - 1) / 16384 != (p + 28) / 16384) p = (p + 28) / 16384 * 16384 + 1;
        paged.push_back(p);
    }
    std::vector<int> paged_in_chunks;  // the same, each run of 100 the other way round
    for (auto run = paged.begin(); run != paged.end(); run += 100)
        std::reverse_copy(run, run + 100, std::back_inserter(paged_in_chunks));
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"records of one size page after page", paged},
        {"the same, numbered in reversed runs", paged_in_chunks},
        {"evenly spread, up to four places off", jittered(3000, 10, 40)},
        {"evenly spread, up to five places off", jittered(3000, 10, 50)},
        {"far from evenly spread", jittered(3000, 10, 400)},
        {"two", {7, 9}},
        {"one", {42}},
    };
    for (const auto& [what, pointers] : cases) {
        SCOPED_TRACE(what);
        std::map<int, int> expected;
        for (std::size_t i = 0; i < pointers.size(); ++i) expected[pointers[i]] = static_cast<int>(i) + 1;
        const writer::NodeNumbers numbers(pointers);
        for (const auto& [pointer, number] : expected) {
            ASSERT_EQ(numbers.of(pointer), number) << pointer;
            for (const int beside : {pointer - 1, pointer + 1}) {
                if (!expected.contains(beside)) {
                    ASSERT_EQ(numbers.of(beside), 0) << beside;
                }
            }
        }
    }
}

TEST_F(InterfaceWriterTest, ElementNodesKeepTheirNumbersAfterANodeIsDeleted) {
    // Node 5 takes the number of the deleted node 2: its number is no longer
    // in the order of the node records.
    std::vector<int> nodes;
    for (int k = 1; k <= 5; ++k) nodes.push_back(node(100 + k, static_cast<float>(k)));
    in_selection([&] {
        int status = -99;
        DELNOD(nodes[1], status);
        ASSERT_EQ(status, 0);
    });
    element(24, 1, {nodes[0], nodes[2], nodes[3], nodes[4]});
    for (const bool formatted : {true, false}) {
        ASSERT_EQ(write(formatted), 0);
        if (!formatted) continue;
        std::map<int, float> external;  // by internal number
        for (const Record& r : named("GNODE")) external[static_cast<int>(r.values[1])] = r.values[0];
        ASSERT_EQ(external.size(), 4u);
        const std::vector<Record> elements = named("GELMNT1");
        ASSERT_EQ(elements.size(), 1u);
        std::vector<float> written;
        for (std::size_t i = 4; i < 8; ++i) written.push_back(external.at(static_cast<int>(elements[0].values[i])));
        EXPECT_EQ(written, (std::vector<float>{101, 103, 104, 105}));
    }
    EXPECT_EQ(counted(false)["GELMNT1"], 1);
}

TEST_F(InterfaceWriterTest, NodesWithoutElementsAreNamedFirstFiveThenCounted) {
    for (int k = 1; k <= 7; ++k) node(10 + k, static_cast<float>(k));
    ASSERT_EQ(write(true), 0);
    EXPECT_EQ(messages("IS NOT CONNECTED TO ANY ELEMENT"), 5);
    EXPECT_EQ(messages("NODE       11 IS NOT CONNECTED TO ANY ELEMENT"), 1);
    EXPECT_EQ(messages("     7 NODES ARE NOT CONNECTED TO ANY ELEMENT"), 1);
    EXPECT_EQ(messages("     7 NODES WRITTEN"), 1);
}

TEST_F(InterfaceWriterTest, NumbersBeyondSinglePrecisionAreNamedAndTheFileIsWritten) {
    for (int k = 1; k <= 7; ++k) node(16777216 + k, static_cast<float>(k));
    ASSERT_EQ(write(true), 0);
    EXPECT_EQ(messages("Illegal value of EXTNODE = "), 5);
    EXPECT_EQ(messages("Illegal value of EXTNODE =   16777217"), 1);
    EXPECT_EQ(messages("INTERFACE FILE IS NOT PROPER FOR ANALYSIS"), 1);
    EXPECT_EQ(named("GNODE").size(), 7u);
}

TEST_F(InterfaceWriterTest, FailedWriteOrInterruptWritesNoEndRecord) {
    plate(2);
    // The 9th line (the third GNODE, after IDENT and the five of DATE) cannot
    // be written: the writing stops there, and no IEND makes the cut file
    // look whole.
    simulate_write_failure(9);
    EXPECT_EQ(write(true), io_status::write_error);
    EXPECT_EQ(messages("FAILED TO EXPAND INTERFACE FILE"), 1);
    std::vector<std::string> all = lines();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(named("IEND").empty());
    EXPECT_EQ(named("GNODE").size(), 2u);
    EXPECT_TRUE(named("GCOORD").empty());

    // An interrupt before the first group: nothing at all.
    INTMOD(4);
    std::raise(SIGINT);
    EXPECT_NE(write(true), 0);
    EXPECT_TRUE(lines().empty());
}

TEST_F(InterfaceWriterTest, FailedElementRecordLeavesTheCountOfThoseWritten) {
    plate(2);
    // Each failing write in turn from the last node records on: the count
    // of basic elements written is that of the element records that reached
    // the file whole (a header and its line of four nodes).
    std::set<int> counts;
    int failures = 0;
    for (int nth = 22; nth <= 36; ++nth) {
        SCOPED_TRACE(nth);
        simulate_write_failure(nth);
        const int status = write(true);
        simulate_write_failure(0);
        if (status != 0) ++failures;
        const std::vector<std::string> all = lines();
        int whole = 0;
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            if (all[i].rfind("GELMNT1", 0) == 0 && all[i + 1].rfind("        ", 0) == 0) ++whole;
        }
        EXPECT_EQ(basic_elements_written(), whole);
        EXPECT_EQ(all.back().substr(0, 8) == "IEND    ", status == 0);
        counts.insert(whole);
    }
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(messages("FAILED TO EXPAND INTERFACE FILE"), failures);
}

// FNV-1a of the node and element records of a written file (IDENT, DATE and
// the records of the other groups left out), frames and line ends included.
std::uint64_t node_element_bytes(const std::filesystem::path& file, bool formatted) {
    static const std::set<std::string> kNames{"GNODE",  "GCOORD", "BNMASS",  "BNINCO",  "BNBCD",   "BNTRCOS", "BNDOF",
                                              "BLDEP",  "BNIEQ",  "GELMNT1", "GECCEN",  "GECC",    "BELFIX",  "GUNIVEC",
                                              "GELREF1"};
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint64_t hash = 1469598103934665603ULL;
    bool kept = false;
    // One line (formatted) or one framed record (unformatted) at a time; a
    // blank name continues the record before it.
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t next = 0;
        std::string name;
        if (formatted) {
            const std::size_t end = bytes.find('\n', at);
            next = end == std::string::npos ? bytes.size() : end + 1;
            name = bytes.substr(at, std::min<std::size_t>(8, next - at));
        } else {
            std::uint32_t length = 0;
            if (at + 4 > bytes.size()) break;
            std::memcpy(&length, bytes.data() + at, 4);
            next = std::min(bytes.size(), at + 8 + length);
            name = length == 24 ? bytes.substr(at + 4, 8) : std::string(8, ' ');
        }
        const std::string key(trimmed(name));
        if (!key.empty()) kept = kNames.count(key) != 0;
        if (kept) {
            for (std::size_t i = at; i < next; ++i) {
                hash ^= static_cast<unsigned char>(bytes[i]);
                hash *= 1099511628211ULL;
            }
        }
        at = next;
    }
    return hash;
}

TEST_F(InterfaceWriterTest, NodeAndElementRecordsKeepTheirBytes) {
    // External numbers out of pointer order (a node takes a deleted one's
    // place), coordinates of every sign and size, boundary codes with super
    // and dependent ones, masses, a transformation, an initial condition,
    // shells with and without material and thickness, beams with sections,
    // hinges and an eccentricity, and a curved beam.
    std::vector<int> grid;
    for (int k = 0; k < 16; ++k) {
        const float x = 0.37f * static_cast<float>(k % 4) - 1.0e-3f;
        const float y = -1.25e4f * static_cast<float>(k / 4) + 3.0e-7f;
        grid.push_back(node(900 - 7 * k, x, y, k % 3 == 0 ? 0.0f : -2.5f * static_cast<float>(k)));
    }
    in_selection([&] {
        int status = -99;
        DELNOD(grid[5], status);
        ASSERT_EQ(status, 0);
    });
    grid[5] = node(1234567, 0.5f, -1.0e-20f, 4.5e3f);
    int material = NONE(), thickness = NONE(), pipe = NONE(), hinge = NONE(), transformation = NONE(),
        eccentricity = NONE(), condition = NONE(), chain = NONE();
    in_selection([&] {
        int status = -99;
        const std::array<float, 6> values{2.1e11f, 0.3f, 7850.0f, 1.2e-5f, 0.0f, 0.0f};
        NEWMAT(3, 1, values, 5, material, status);
        ASSERT_EQ(status, 0);
        const std::array<float, 1> t{0.01f};
        NEWSCT(4, 8, 0, t, 1, thickness, status);
        const std::array<float, 2> p{0.2f, 0.01f};
        NEWSCT(5, 1, 0, p, 2, pipe, status);
        NEWHNG(7, 0, 2, NONE(), values, hinge, status);
        const std::array<float, 12> reals{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
        NEWTRN(9, reals, transformation, status);
        const std::array<float, 6> offset{0.1f, -0.2f, 0.3f, 0, 0, 0};
        NEWECC(6, 1, NONE(), NONE(), offset, eccentricity, status);
        const std::array<float, 6> velocity{1.5f, 0, -2.5f, 0, 0, 0.125f};
        NEWICO(11, 2, velocity, condition, status);
        ASSERT_EQ(status, 0);
        const std::array<float, 6> masses{0, 12.5f, 0, 0, 3.0e-3f, 0};
        PNODXY(grid[2], masses);
        PNODIP(grid[3], 0, 3, transformation);
        PNODIP(grid[4], 0, 135, condition);
        const std::array<int, 1> refs{grid[0]};
        const std::array<int, 1> ints{1};
        PDPRVA(chain, 1, grid[1], 1, refs, ints, 1, 0.75f, 3, 5, status);
        ASSERT_EQ(status, 0);
    });
    boundary(grid[0], {1, 1, 1, 1, 1, 1});
    boundary(grid[1], {0, 0, 3, 0, 0, 0}, chain);
    boundary(grid[7], {150, 0, 4, 0, 1, 0});

    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const auto at = [&](int di, int dj) { return grid[static_cast<std::size_t>((j + dj) * 4 + i + di)]; };
            const int shell = element(24, 50 - (3 * j + i), {at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
            if (i == 1 && j == 1) continue;  // neither material nor thickness
            in_selection([&] {
                PELIP(shell, 0, 7, material);
                PELIP(shell, 1, 8, thickness);
            });
        }
    }
    const int beam1 = element(15, 60, {grid[12], grid[13]});
    const int beam2 = element(15, 61, {grid[13], grid[14]});
    element(23, 62, {grid[0], grid[4], grid[8]});
    in_selection([&] {
        for (const int beam : {beam1, beam2}) {
            SELIP(beam, 0, 7, material);
            SELIP(beam, 1, 8, pipe);
        }
        SELIP(beam1, 2, 10, hinge);
        SELIP(beam2, 1, 9, eccentricity);
    });

    struct Case {
        bool formatted;
        int mode;
        std::uint64_t bytes;
    };
    const std::vector<Case> cases = {
        {true, 3, 15029303531438484880ULL},
        {false, 3, 13048087166587082241ULL},
        {true, 2, 11037986106399358590ULL},
        {false, 2, 17653810439124387853ULL},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(write(c.formatted, c.mode), 0);
        EXPECT_EQ(node_element_bytes(file(c.formatted), c.formatted), c.bytes)
            << std::hex << (c.formatted ? "formatted" : "unformatted") << ", write mode " << c.mode;
    }
}

TEST_F(InterfaceWriterTest, WriterMessagesAreTakenByNegativeNumbers) {
    WRIMSG(-21);
    MSGINT(1);
    MSGUSE(2);
    EXPECT_EQ(messages("ELEMENT TYPE      1 IS NOT IMPLEMENTED"), 1);
    EXPECT_EQ(last_writer_message(), -21);
}

}  // namespace
}  // namespace vantel
