// The set, sandwich and crack-front records of the interface writer on
// records made in the model database.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "interface/interface_file_fixture.h"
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
            ADTSET(s, 1, 0, 10, status);
            ADTSET(s, 1, 0, 20, status);
            add_members(s, 1, 0, 10, node_members, status);
            add_members(s, 1, 0, 20, element_members, status);
            ASSERT_EQ(status, 0);
            if (name.empty()) return;
            DMPNAM(s, name, static_cast<int>(name.size()), status);
            ASSERT_EQ(status, 0);
            int record = NONE(), flag = 0;
            GPENAM(name, static_cast<int>(name.size()), record, flag);
            int previous = NONE();
            for (const std::string& line : description) {
                int desc = NONE();
                NEWDES(line, static_cast<int>(line.size()), desc, status);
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
    EXPECT_EQ(counts.at("GSETMEMB"), 3);

    const std::vector<Record> names = named("TDSETNAM");
    EXPECT_EQ(names[0].values, (std::vector<float>{4, 1, 104, 264}));
    EXPECT_EQ(names[0].text, (std::vector<std::string>{"        BOTH" + std::string(60, ' '),
                                                       "        TWO SHELLS" + std::string(54, ' '),
                                                       "        THREE NODES" + std::string(53, ' ')}));
    EXPECT_EQ(names[1].values, (std::vector<float>{4, 3, 105, 0}));
    const std::vector<Record> members = named("GSETMEMB");
    EXPECT_EQ(members[0].values, (std::vector<float>{7, 1, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(members[1].values, (std::vector<float>{8, 1, 1, 1, 0, 1, 3, 4}));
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
    ASSERT_EQ(members[0].values.size(), 1024u);
    EXPECT_EQ((std::vector<float>(members[0].values.begin(), members[0].values.begin() + 6)),
              (std::vector<float>{1024, 1, 1, 1, 0, 1}));
    EXPECT_EQ(members[0].values.back(), 1019.0f);
    ASSERT_EQ(members[1].values.size(), 988u);  // 986 values padded
    EXPECT_EQ((std::vector<float>(members[1].values.begin(), members[1].values.begin() + 6)),
              (std::vector<float>{986, 1, 2, 1, 0, 1020}));
    EXPECT_EQ(members[1].values[985], 2000.0f);
    // The pieces of 596 values: 149 lines, then the rest of the first record.
    std::ifstream in(file(true));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("GSETMEMB", 0) == 0; });
    ASSERT_NE(first, lines.end());
    EXPECT_EQ((first + 149)->substr(0, 8), "        ");
    EXPECT_EQ((first + 256)->substr(0, 8), "GSETMEMB");
}

TEST_F(SetSandwichCrackRecords, SandwichRecordsCarryTheNumbersOfWhatTheyReferTo) {
    in_selection([&] {
        int status = 0, material = NONE(), section = NONE(), eccentricity = NONE();
        const std::array<float, 5> data{1, 2, 3, 4, 5};
        NEWMAT(21, 1, data, 5, material, status);
        const std::array<float, 1> thickness{0.5f};
        NEWSCT(31, 8, 0, thickness, 1, section, status);
        const std::array<float, 6> offset{0, 0, 1, 0, 0, 0};
        NEWECC(41, 1, NONE(), NONE(), offset, eccentricity, status);
        ASSERT_EQ(status, 0);
        NGSGSW(kCompositeLayerSet, 5, 0, std::array<int, 2>{11, 12}, 2, 10, status);
        const std::array<float, 1> held{std::bit_cast<float>(section)};
        NPLGSW(kCompositePlate, 11, material, 1.2f, std::array<int, 1>{eccentricity}, 1, 0, 1, held, 1, NONE(), 1, status);
        NSTGSW(kCompositeStiffener, 12, material, 0.7f, std::array<int, 1>{NONE()}, 0, 0, 1,
               std::array<int, 1>{section}, 1, 1, 3, 45.0f, status);
        NSPGSW(kCompositeSeparation, 3, 1, 9, 1, std::array<float, 2>{2.0f, 3.0f}, status);
        ASSERT_EQ(status, 0);
    });
    write_both();
    EXPECT_EQ(named("GSLAYER").at(0).values, (std::vector<float>{5, 2, 11, 12}));
    EXPECT_EQ(named("GSLPLATE").at(0).values, (std::vector<float>{11, 21, 1.2f, 1, 41, 1, 31, 0}));
    EXPECT_EQ(named("GSLSTIFF").at(0).values, (std::vector<float>{12, 21, 0.7f, 0, 1, 31, 3, 45}));
    EXPECT_EQ(named("GSEPSPEC").at(0).values, (std::vector<float>{3, 9, 1, 2, 3, 0, 0, 0}));
    // Between the global loads and the node loads: after GELREF1.
    const std::vector<std::string> order = names();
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
                for (std::size_t n = 0; n + 1 < front.size(); ++n) PNODIP(front[n], 0, 122, front[n + 1]);
            });
        }
        int status = -99;
        const int record = NEW500(1, status);
        ASSERT_EQ(status, 0);
        P500IR(record, k, e, 0, 0, 0);
        P500I3(record, i1, i2, 7);
        const std::array<int, 2> refs{NONE(), NONE()};
        const std::array<int, 4> more{NONE(), NONE(), NONE(), NONE()};
        P500DT(record, static_cast<int>(lengths.size()), 0, refs, refs, more);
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
        EXPECT_EQ(fronts[k].values, (std::vector<float>{position, position, -1, 7, -1, 0, 0, 0}));
    }
    // After the node records, before the elements.
    const std::vector<std::string> order = names();
    EXPECT_EQ(*(std::find(order.begin(), order.end(), "ACFD") - 1), "GCOORD");
}

TEST_F(CrackFrontRecords, CracksThatNeedTheFrontNeighboursAreLeftOutAndReported) {
    crack({3}, 0, -1, 1, 8);
    ASSERT_EQ(write(true), 0);
    EXPECT_TRUE(named("ACFD").empty());
    EXPECT_EQ(messages("CRACK FRONT RECORDS ACFD NOT WRITTEN FOR SUPER ELEMENT        1"), 1);
    EXPECT_EQ(messages("INTERFACE FILE IS NOT PROPER FOR ANALYSIS"), 1);
    EXPECT_EQ(named("GNODE").size(), 3u);
    EXPECT_EQ(named("IEND").size(), 1u);
}

TEST_F(CrackFrontRecords, KindAndElementCountAreChecked) {
    struct Case {
        const char* what;
        int k, e;
        int records;  // -1: the run stops
    };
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
            EXPECT_EQ(messages("SYSTEM ERROR IN ROUTINE: WACFD1"), 1);
            close_unit(kFemUnit);
        } else {
            ASSERT_EQ(write(true), 0);
            EXPECT_EQ(named("ACFD").size(), static_cast<std::size_t>(c.records));
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vantel
