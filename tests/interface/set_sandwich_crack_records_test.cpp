// The set, sandwich and crack-front records of the interface writer on
// records made in the model database.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "interface/interface_file_fixture.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/composites.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "support/run_stops.h"

namespace vantel {
namespace {

using testing_support::stop_status;

// Builds sets, sandwich parts and crack fronts in the model database and checks what the interface
// writer makes of them. The helpers create nodes, shells and sets inside a selection; the derived
// fixtures add crack descriptions with chained front nodes and a tube of solid elements round a
// front. Most tests write the files and compare the records read back, while the tube tests also
// call the neighbour search directly. Members and front nodes come out as positions in the file,
// so the numbers given in the model differ from those expected when they do not start at 1.
class SetSandwichCrackRecords : public testing_support::InterfaceFileFixture {
protected:
    static std::vector<int> nodes(int first, int count) {
        std::vector<int> made;
        in_selection([&] {
            for (int k = 0; k < count; ++k) made.push_back(make_node(first + k, static_cast<float>(k), 0, 0));
        });
        return made;
    }
    static int shell(int number, const std::vector<int>& on) {
        int element = NONE();
        in_selection([&] {
            int status = -99;
            // The element takes four nodes, so the vector must hold at least four.
            NEWELB(24, number, 1, on, 4, element, status);
            ASSERT_EQ(status, 0);
        });
        return element;
    }
    // A set of the selection named NAME (none when empty) with WORD3 and members.
    static int set(const std::string& name, int word3, const std::vector<int>& node_members,
                   const std::vector<int>& element_members, const std::vector<std::string>& description = {}) {
        int s = NONE();
        in_selection([&] {
            int status = 0;
            NEWSET(s);
            PSETW3(s, word3);
            // Both kinds of member, 10 for nodes and 20 for elements, are set up before any is
            // added, even when a list is empty.
            ADTSET(s, 1, 0, 10, status);
            ADTSET(s, 1, 0, 20, status);
            add_members(s, 1, 0, 10, node_members, status);
            add_members(s, 1, 0, 20, element_members, status);
            ASSERT_EQ(status, 0);
            // Leaves only the lambda: a set without a name keeps its members and is returned, and
            // its description is not used.
            if (name.empty()) return;
            DMPNAM(s, name, static_cast<int>(name.size()), status);
            ASSERT_EQ(status, 0);
            int record = NONE(), flag = 0;
            // The description hangs on the name record, not on the set, so that record is fetched
            // once the name has been given.
            GPENAM(name, static_cast<int>(name.size()), record, flag);
            int previous = NONE();
            for (const std::string& line : description) {
                int desc = NONE();
                NEWDES(line, static_cast<int>(line.size()), desc, status);
                // The first line is tied to the name record and each later one to the line before
                // it, which keeps the lines in order.
                if (previous == NONE()) PNMDES(record, desc);
                else PNXDES(previous, desc);
                previous = desc;
            }
        });
        return s;
    }
};

TEST_F(SetSandwichCrackRecords, SetsWriteTheirNameAndMembersByKind) {
    const std::vector<int> corners = nodes(101, 4);
    const int e1 = shell(7, corners);
    const int e2 = shell(8, corners);
    set("UNNAMED", 1, {}, {});                                               // no nodes: skipped, no number
    set("BOTH", 0, {corners[0], corners[2], corners[3]}, {e1, e2}, {"TWO SHELLS", "THREE NODES"});
    set("", 2, {}, {e2});                                                    // number 2, no name: nothing
    set("ELEMS", 2, {corners[0]}, {e1});                                     // elements only
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("TDSETNAM"), 2);
    // Two records for BOTH, elements and then nodes, and one for ELEMS.
    EXPECT_EQ(counts.at("GSETMEMB"), 3);

    const std::vector<Record> names = named("TDSETNAM");
    // 104 is one name line of four characters, 264 two description lines of 64. ELEMS below has
    // number 3 because the nameless set used up number 2.
    EXPECT_EQ(names[0].values, (std::vector<float>{4, 1, 104, 264}));
    EXPECT_EQ(names[0].text, (std::vector<std::string>{"        BOTH" + std::string(60, ' '),
                                                       "        TWO SHELLS" + std::string(54, ' '),
                                                       "        THREE NODES" + std::string(53, ' ')}));
    EXPECT_EQ(names[1].values, (std::vector<float>{4, 3, 105, 0}));
    const std::vector<Record> members = named("GSETMEMB");
    // The first value counts the values in use: five leading ones and two members make 7. Elements
    // 7 and 8 appear as positions 1 and 2.
    EXPECT_EQ(members[0].values, (std::vector<float>{7, 1, 1, 2, 0, 1, 2, 0}));
    // Kind 1 is nodes: 101, 103 and 104 are the first, third and fourth node of the file, and 5 +
    // 3 = 8 values need no padding.
    EXPECT_EQ(members[1].values, (std::vector<float>{8, 1, 1, 1, 0, 1, 3, 4}));
    // Word 3 of this set is 2, so its node is left out: 5 + 1 = 6 values, padded with two zeros.
    EXPECT_EQ(members[2].values, (std::vector<float>{6, 3, 1, 2, 0, 1, 0, 0}));
    EXPECT_EQ(messages("SET BOTH     IS WRITTEN : ELEMENTS AND NODES"), 2);
    EXPECT_EQ(messages("SET ELEMS    IS WRITTEN : ELEMENTS ONLY"), 2);
}

TEST_F(SetSandwichCrackRecords, LargeSetsGoInRecordsOf1019MembersWrittenInPieces) {
    set("MANY", 1, nodes(1, 2000), {});
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("GSETMEMB"), 2);
    const std::vector<Record> members = named("GSETMEMB");
    ASSERT_EQ(members.size(), 2u);
    // Five leading values and 1019 members fill 1024 values. The other 981 members go into the
    // second record with 5 + 981 = 986 values.
    ASSERT_EQ(members[0].values.size(), 1024u);
    EXPECT_EQ((std::vector<float>(members[0].values.begin(), members[0].values.begin() + 6)),
              (std::vector<float>{1024, 1, 1, 1, 0, 1}));
    EXPECT_EQ(members[0].values.back(), 1019.0f);
    ASSERT_EQ(members[1].values.size(), 988u);  // 986 values padded
    EXPECT_EQ((std::vector<float>(members[1].values.begin(), members[1].values.begin() + 6)),
              (std::vector<float>{986, 1, 2, 1, 0, 1020}));
    // Index 985 is the last of the 986 values in use; the two zeros of padding follow it.
    EXPECT_EQ(members[1].values[985], 2000.0f);
    // The pieces of 596 values: 149 lines, then the rest of the first record.
    std::ifstream in(file(true));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("GSETMEMB", 0) == 0; });
    ASSERT_NE(first, lines.end());
    // 596 values are 149 lines of four, so this is the first line of the second piece. Its blank
    // name field shows that the piece continues the record instead of starting another.
    EXPECT_EQ((first + 149)->substr(0, 8), "        ");
    // 1024 values take 256 lines, so the second record begins exactly there.
    EXPECT_EQ((first + 256)->substr(0, 8), "GSETMEMB");
}

TEST_F(SetSandwichCrackRecords, SandwichRecordsCarryTheNumbersOfWhatTheyReferTo) {
    in_selection([&] {
        int status = 0, material = NONE(), section = NONE(), eccentricity = NONE();
        // The numbers 21, 31 and 41 differ from one another, so a reference written to the wrong
        // record would show in the comparison.
        const std::array<float, 5> data{1, 2, 3, 4, 5};
        NEWMAT(21, 1, data, 5, material, status);
        const std::array<float, 1> thickness{0.5f};
        NEWSCT(31, 8, 0, thickness, 1, section, status);
        const std::array<float, 6> offset{0, 0, 1, 0, 0, 0};
        NEWECC(41, 1, NONE(), NONE(), offset, eccentricity, status);
        ASSERT_EQ(status, 0);
        NGSGSW(kCompositeLayerSet, 5, 0, std::array<int, 2>{11, 12}, 2, 10, status);
        // The list takes floats, but the entry is a record reference. The cast keeps its bits,
        // where a conversion to float could round a large integer; the file must show section
        // number 31.
        const std::array<float, 1> held{std::bit_cast<float>(section)};
        NPLGSW(kCompositePlate, 11, material, 1.2f, std::array<int, 1>{eccentricity}, 1, 0, 1, held, 1, NONE(), 1, status);
        NSTGSW(kCompositeStiffener, 12, material, 0.7f, std::array<int, 1>{NONE()}, 0, 0, 1,
               std::array<int, 1>{section}, 1, 1, 3, 45.0f, status);
        NSPGSW(kCompositeSeparation, 3, 1, 9, 1, std::array<float, 2>{2.0f, 3.0f}, status);
        ASSERT_EQ(status, 0);
    });
    write_both();
    EXPECT_EQ(named("GSLAYER").at(0).values, (std::vector<float>{5, 2, 11, 12}));
    // Material 21, one eccentricity 41 and one section 31 stand as numbers, each list led by its
    // count.
    EXPECT_EQ(named("GSLPLATE").at(0).values, (std::vector<float>{11, 21, 1.2f, 1, 41, 1, 31, 0}));
    // A count of 0 eccentricities is written without an entry, so the section count 1 and section
    // 31 follow at once.
    EXPECT_EQ(named("GSLSTIFF").at(0).values, (std::vector<float>{12, 21, 0.7f, 0, 1, 31, 3, 45}));
    EXPECT_EQ(named("GSEPSPEC").at(0).values, (std::vector<float>{3, 9, 1, 2, 3, 0, 0, 0}));
    // Between the global loads and the node loads: after GELREF1.
    const std::vector<std::string> order = names();
    // If GECCEN were absent, find would give the end and the check would fail; GSLAYER is known to
    // be present from the checks above.
    EXPECT_LT(std::find(order.begin(), order.end(), "GECCEN"), std::find(order.begin(), order.end(), "GSLAYER"));
}

class CrackFrontRecords : public SetSandwichCrackRecords {
protected:
    // The crack description of superelement 1 with fronts of the given
    // lengths (node numbers from 1 on), words I1, I2, I3, kind K and E.
    void crack(std::vector<int> lengths, int i1, int i2, int k, int e) {
        std::array<int, 2> first{NONE(), NONE()};
        int number = 1;
        for (std::size_t f = 0; f < lengths.size(); ++f) {
            const std::vector<int> front = nodes(number, lengths[f]);
            number += lengths[f];
            first[f] = front[0];
            in_selection([&] {
                // Item 122 leads from each front node to the next; the last one gets none, which
                // ends the front.
                for (std::size_t n = 0; n + 1 < front.size(); ++n) PNODIP(front[n], 0, 122, front[n + 1]);
            });
        }
        // The description comes last because it refers to the first node of each front.
        record(first, static_cast<int>(lengths.size()), i1, i2, k, e);
    }
    // The crack description of superelement 1 with FRONTS fronts from FIRST.
    static void record(std::array<int, 2> first, int fronts, int i1, int i2, int k, int e) {
        int status = -99;
        const int record = NEW500(1, status);
        ASSERT_EQ(status, 0);
        P500IR(record, k, e, 0, 0, 0);
        // The fixed 7 comes back as the fourth value of each ACFD record.
        P500I3(record, i1, i2, 7);
        const std::array<int, 2> refs{NONE(), NONE()};
        const std::array<int, 4> more{NONE(), NONE(), NONE(), NONE()};
        P500DT(record, fronts, 0, refs, refs, more);
        P500PP(record, first[0], first[1]);
    }
};

TEST_F(CrackFrontRecords, OneRecordPerFrontNodeNumberedOnThroughTheSecondFront) {
    crack({5, 4}, -1, -1, 1, 8);
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("ACFD"), 9);
    const std::vector<Record> fronts = named("ACFD");
    for (std::size_t k = 0; k < fronts.size(); ++k) {
        const float position = static_cast<float>(k + 1);
        // Position and node agree because the nodes are numbered from 1 without gaps. With I2
        // equal to -1, a -1 and three zeros stand where the tangent test finds 0 and a direction.
        EXPECT_EQ(fronts[k].values, (std::vector<float>{position, position, -1, 7, -1, 0, 0, 0}));
    }
    // After the node records, before the elements.
    const std::vector<std::string> order = names();
    EXPECT_EQ(*(std::find(order.begin(), order.end(), "ACFD") - 1), "GCOORD");
}

// A tube of fifteen-node prisms round a front along z: STATIONS stations of
// length 2 with six prisms each, the front's middle node of each station
// moved by BOW across it. The prisms of the second half use the front nodes'
// coincident partners (node item 120), as the second side of a crack does.
// A tube of fifteen-node prisms round a front along z: STATIONS stations of
// length 2 with six prisms each, the front's middle node of each station
// moved by BOW in x. The prisms of the second half use the front nodes'
// coincident partners (node item 120), as the second side of a crack does.
class CrackTipTube : public CrackFrontRecords {
protected:
    static constexpr std::size_t kAround = 6;
    // Works in levels, two to a station: even levels are station ends, odd ones the middles. The
    // nodes of all levels are made first, then the front is chained and the prisms are built on
    // them.
    void tube(int stations, float bow) {
        int number = 1;
        const auto ring = [&](float r, float z, float shift) {
            std::vector<int> made;
            for (std::size_t k = 0; k < kAround; ++k) {
                // The shift is a part of one sector: 0 gives the corners, 0.5 the points halfway
                // round between two of them, 30 degrees on with six sectors.
                const float a = 2.0f * 3.14159265f * (static_cast<float>(k) + shift) / static_cast<float>(kAround);
                made.push_back(node(number++, r * std::cos(a), r * std::sin(a), z));
            }
            return made;
        };
        std::vector<std::vector<int>> corners, quarters, arcs;
        // Two stations give levels 0 to 4 at z = 0 to 4. The level also serves as index into the
        // vectors below.
        for (int level = 0; level <= 2 * stations; ++level) {
            const float z = static_cast<float>(level);
            // Only the front nodes of the middle levels move; the corner rings stay round the z
            // axis.
            const float x = level % 2 == 1 ? bow : 0.0f;
            const int head = node(number++, x, 0, z), partner = node(number++, x, 0, z);
            in_selection([&] { PNODIP(head, 0, 120, partner); });
            front_.push_back({head, partner});
            corners.push_back(ring(1.0f, z, 0.0f));
            // Middle levels have no such nodes, but an empty entry is kept so that the index still
            // equals the level.
            quarters.push_back(level % 2 == 0 ? ring(0.25f, z, 0.0f) : std::vector<int>{});
            arcs.push_back(level % 2 == 0 ? ring(1.0f, z, 0.5f) : std::vector<int>{});
        }
        // Only the first node of each coincident pair is in the chain; its partner is reached
        // through item 120.
        for (std::size_t k = 0; k + 1 < front_.size(); ++k)
            in_selection([&] { PNODIP(front_[k][0], 0, 122, front_[k + 1][0]); });
        int number_of_element = 1;
        // Steps from one station's bottom to the next, needing a middle and a top level above it.
        for (std::size_t b = 0; b + 2 < front_.size(); b += 2) {
            const std::size_t m = b + 1, t = b + 2;
            for (std::size_t i = 0; i < kAround; ++i) {
                // The last prism closes the ring, i = 5 meeting j = 0. Prisms 0 to 2 take the
                // front nodes and 3 to 5 their partners.
                const std::size_t j = (i + 1) % kAround, side = i < kAround / 2 ? 0 : 1;
                // The order is six nodes at the bottom, three in the middle and six at the top,
                // with the ring corners first and the front node between the two quarter nodes.
                element(30, number_of_element++,
                        {corners[b][i], quarters[b][i], front_[b][side], quarters[b][j], corners[b][j], arcs[b][i],
                         corners[m][i], front_[m][side], corners[m][j], corners[t][i], quarters[t][i],
                         front_[t][side], quarters[t][j], corners[t][j], arcs[t][i]});
            }
        }
    }
    std::array<int, 2> front(std::size_t k) const { return front_[k]; }
    // Pairs of front node and partner by level. tube adds to the list without clearing it, so a
    // test calls it once; GoogleTest makes a new fixture for each test.
    std::vector<std::array<int, 2>> front_;
};

TEST_F(CrackTipTube, FrontNodesFindTheirNeighboursAndTheFrontTangentInTheStationAhead) {
    tube(2, 0.0f);
    struct Case {
        std::size_t at;
        int neighbours;
    };
    // Corners: the six ring corners of their station's end and the front's
    // corner at the station's other end (head and partner); the middle: the station's two corners.
    for (const Case& c : {Case{0, 8}, Case{1, 4}, Case{2, 8}, Case{3, 4}, Case{4, 8}}) {
        SCOPED_TRACE(c.at);
        std::array<int, 128> neighbours{}, points{};
        std::array<float, 3> direction{};
        // The counts start at values the call must replace: 0 points and status 0 are expected.
        int nn = 0, np = -1, status = -99;
        in_selection([&] { FPTNDS(front(c.at)[0], 3, 6, neighbours, nn, points, np, direction, status); });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(np, 0);
        EXPECT_EQ(nn, c.neighbours);
        EXPECT_NEAR(direction[0], 0.0f, 1e-6f);
        // At the last corner the neighbours lie behind it, yet the direction must still run along
        // +z.
        EXPECT_NEAR(direction[2], 1.0f, 1e-6f);
        // Only the first nn entries are filled; the rest of the array is still zero and must not
        // be searched.
        const std::vector<int> found(neighbours.begin(), neighbours.begin() + nn);
        // Level 0 looks for level 2 and a middle level for the corner after it; the last level has
        // nothing ahead and looks back to level 2.
        const std::size_t other = c.at == 4 ? 2 : c.at % 2 == 0 ? c.at + 2 : c.at + 1;
        EXPECT_NE(std::find(found.begin(), found.end(), front(other)[1]), found.end()) << "the partner ahead";
        EXPECT_EQ(std::find(found.begin(), found.end(), front(c.at)[1]), found.end()) << "no coincident node";
    }
}

TEST_F(CrackTipTube, TheTangentFollowsTheCurvedFrontAndIsWrittenInTheRecords) {
    tube(1, 0.1f);
    // I2 is -3 here, which makes the writer put the tangent into the records; kind 3 with 6
    // elements fits the six prisms of the tube.
    record({front(0)[0], NONE()}, 1, -1, -3, 3, 6);
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("ACFD"), 3);
    const std::vector<Record> fronts = named("ACFD");
    ASSERT_EQ(fronts.size(), 3u);
    // The front x = 0.2 z - 0.1 z^2 from z = 0 to 2: its tangent (0.2 - 0.2 z, 0, 1).
    const float n0 = std::sqrt(0.04f + 1.0f);
    // The vectors have unit length: at z = 0 the slope 0.2 divided by the root of 1.04 gives about
    // 0.196, with 0.981 along z. At z = 2 the sign of x turns.
    const std::vector<std::array<float, 3>> tangents{{0.2f / n0, 0, 1 / n0}, {0, 0, 1}, {-0.2f / n0, 0, 1 / n0}};
    for (std::size_t k = 0; k < 3; ++k) {
        // The loop below reads values 5 to 7, so a shorter record must end the test first.
        ASSERT_GE(fronts[k].values.size(), 8u);
        EXPECT_EQ(fronts[k].values[2], -1.0f);
        EXPECT_EQ(fronts[k].values[4], 0.0f);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(fronts[k].values[5 + i], tangents[k][i], 1e-5f) << k;
    }
}

TEST_F(CrackTipTube, AStationWithAnotherNumberOfCrackTipElementsStops) {
    tube(1, 0.0f);
    std::array<int, 128> neighbours{}, points{};
    std::array<float, 3> direction{};
    int nn = 0, np = 0, status = 0;
    in_selection([&] {
        // The station holds six prisms while eight are asked for, which must stop the run instead
        // of returning a status.
        EXPECT_EQ(stop_status([&] { FPTNDS(front(0)[0], 3, 8, neighbours, nn, points, np, direction, status); }), 1);
    });
    EXPECT_EQ(messages("SYSTEM ERROR IN ROUTINE: FPTNDS"), 1);
}

TEST_F(CrackFrontRecords, KindAndElementCountAreChecked) {
    struct Case {
        const char* what;
        int k, e;
        int records;  // -1: the run stops
    };
    // One front of two nodes gives two records when the pair is accepted. The allowed counts
    // depend on the kind: 6 stops with kind 2 but passes with kind 3 in the tube test. Kind 0
    // writes nothing and lets a count of 7 through, which stops with kind 3.
    const std::vector<Case> cases = {
        {"kind 2 with 4 elements", 2, 4, 2},
        {"kind 2 with 6 elements", 2, 6, -1},
        {"kind 3 with 7 elements", 3, 7, -1},
        {"kind 4 with 32 elements", 4, 32, 2},
        {"kind 1 with 34 elements", 1, 34, -1},
        {"kind 0: no records", 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crack({2}, -1, -1, c.k, c.e);
        if (c.records < 0) {
            EXPECT_EQ(stop_status([&] { write(true); }), 1);
            // Exactly one in each stopping case, which holds only because the fixture is set up
            // anew after every case.
            EXPECT_EQ(messages("SYSTEM ERROR IN ROUTINE: WACFD1"), 1);
            close_unit(kFemUnit);
        } else {
            ASSERT_EQ(write(true), 0);
            EXPECT_EQ(named("ACFD").size(), static_cast<std::size_t>(c.records));
        }
        // Gives the next case a fresh model in which nodes 1 and 2 and the description of
        // superelement 1 can be made again. GoogleTest's own TearDown then pairs with the last
        // SetUp.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vantel
