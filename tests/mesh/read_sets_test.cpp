// The sets of a read superelement made named sets of the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/names_fixture.h"
#include "mesh/commands/read_sets.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"

namespace vantel {
namespace {

// Fills the selection of superelement 1 by hand, runs RDSETS and looks at the named sets that come
// out in the model. nodes_made and selection_set build the source inside in_selection; run makes
// the copy and checks which selection is current afterwards; named_set, set_picks and members read
// the result back. The source has to be complete before run is called. The pick state outlives a
// single test, so it is reset on both sides of each one.
class ReadSets : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        reset_pick_state();
        // 170 is the object type that named_set also demands of a set; set_picks asks for this
        // class under the same name.
        PCKCLS("SET", 170, 13);
    }
    void TearDown() override {
        reset_pick_state();
        NamesFixture::TearDown();
    }
    static std::vector<std::string> set_picks() {
        std::vector<std::string> names = pick_class_names("SET");
        // Sorted so that the tests can compare with a fixed list whatever order the picks come in.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A set of selection (1, 0) named NAME with NODES and ELEMENTS and description LINES.
    static int selection_set(const std::string& name, const std::vector<int>& nodes, const std::vector<int>& elements,
                             const std::vector<std::string>& lines = {}) {
        int s = NONE();
        in_selection([&] {
            int status = 0;
            NEWSET(s);
            // Both member types, 10 for nodes and 20 for elements, are entered under (1, 0) even
            // if one list is empty, as for CORNER.
            ADTSET(s, 1, 0, 10, status);
            ADTSET(s, 1, 0, 20, status);
            add_members(s, 1, 0, 10, nodes, status);
            add_members(s, 1, 0, 20, elements, status);
            DMPNAM(s, name, static_cast<int>(name.size()), status);
            // A failed ASSERT leaves only the lambda: the descriptions are skipped, but
            // selection_set still returns s.
            ASSERT_EQ(status, 0);
            int record = NONE(), flag = 0, previous = NONE();
            GPENAM(name, static_cast<int>(name.size()), record, flag);
            for (const std::string& line : lines) {
                int desc = NONE();
                NEWDES(line, static_cast<int>(line.size()), desc, status);
                // The first line hangs on the name record and each later one on its predecessor,
                // which keeps the order: EDGE, then "the long edge", then "second line".
                if (previous == NONE()) PNMDES(record, desc);
                else PNXDES(previous, desc);
                previous = desc;
            }
        });
        return s;
    }
    // The set of the current database named NAME, NONE when none.
    static int named_set(const std::string& name) {
        int record = NONE(), flag = 0, type = 0, object = NONE();
        GPENAM(name, static_cast<int>(name.size()), record, flag);
        if (record == NONE()) return NONE();
        GNAMP(record, type, object);
        // A name held by an object of another type counts as no set.
        return type == 170 ? object : NONE();
    }
    static int selection_sets() {
        int count = 0;
        in_selection([&] {
            for (int s = NONE();;) {
                GNXSQR(s);
                if (s == NONE()) break;
                ++count;
            }
        });
        return count;
    }
    static int run(int expected = 0) {
        // A start value other than the expected 0 shows up a status that RDSETS leaves unset.
        int status = -99;
        RDSETS(1, status);
        EXPECT_EQ(status, expected);
        int isutp = 0, isuin = 0, s = 0;
        WHCSEL(isutp, isuin, s);
        EXPECT_EQ(isutp, -1) << "auxiliary 1 is current again";
        return status;
    }
    std::vector<int> nodes_made(int count) {
        std::vector<int> made;
        in_selection([&] {
            for (int k = 1; k <= count; ++k) made.push_back(make_node(k, static_cast<float>(k), 0, 0));
        });
        return made;
    }
};

TEST_F(ReadSets, SuperelementWithoutSetsMakesNoNamedSet) {
    run();
    EXPECT_TRUE(set_picks().empty());
    int count = 0;
    // Counts the sets directly as well, to catch one made without a pick entry.
    for (int s = NONE();;) {
        GNXSQR(s);
        if (s == NONE()) break;
        ++count;
    }
    EXPECT_EQ(count, 0);
}

TEST_F(ReadSets, SetsAreCopiedWithTheirMembersNameAndDescription) {
    const std::vector<int> nodes = nodes_made(121);
    std::vector<int> elements;
    // Element k joins nodes k and k + 1, so 120 elements need 121 nodes; the last one joins
    // nodes[119] and nodes[120].
    for (int k = 0; k < 120; ++k) elements.push_back(make_element({nodes[static_cast<std::size_t>(k)], nodes[static_cast<std::size_t>(k + 1)]}, 0, NONE()));
    selection_set("EDGE", {nodes[0], nodes[5], nodes[9]}, elements, {"the long edge", "second line"});
    selection_set("CORNER", {nodes[120]}, {});
    run();
    // The two source sets are still in the selection: RDSETS copies and does not move.
    EXPECT_EQ(selection_sets(), 2);
    EXPECT_EQ(set_picks(), (std::vector<std::string>{"CORNER", "EDGE"}));
    const int edge = named_set("EDGE");
    ASSERT_NE(edge, NONE());
    std::vector<int> sorted_nodes{nodes[0], nodes[5], nodes[9]};
    std::sort(sorted_nodes.begin(), sorted_nodes.end());
    std::vector<int> sorted_elements = elements;
    std::sort(sorted_elements.begin(), sorted_elements.end());
    EXPECT_EQ(members(edge, 10), sorted_nodes);
    EXPECT_EQ(members(edge, 20), sorted_elements);
    int count = 0, status = 0;
    CNTMST(edge, 1, 0, 20, count, status);
    EXPECT_EQ(count, 120) << "the elements belong to superelement 1's selection";
    int name = NONE(), flag = 0, desc = NONE();
    GPENAM("EDGE", 4, name, flag);
    std::vector<std::string> lines;
    for (GNMDES(name, desc); desc != NONE();) {
        // nchar goes in as the buffer's 72 and comes back as the text's length, 13 for "the long
        // edge", so both are renewed for each line.
        std::string text(72, ' ');
        int nchar = 72, next = NONE();
        GDADES(desc, text, nchar, next);
        lines.push_back(text.substr(0, static_cast<std::size_t>(nchar)));
        desc = next;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"the long edge", "second line"}));
    EXPECT_EQ(members(named_set("CORNER"), 10), std::vector<int>{nodes[120]});
}

TEST_F(ReadSets, SetWhoseNameIsTakenInTheModelIsNotCopied) {
    const std::vector<int> nodes = nodes_made(2);
    int model_set = NONE(), status = 0;
    // This set is made outside the selection and gets no members, so any node found in it at the
    // end would have come from the refused set.
    NEWSET(model_set);
    DMPNAM(model_set, "EDGE", 4, status);
    ASSERT_EQ(status, 0);
    selection_set("EDGE", nodes, {});
    // The clash is told in the log only; run still expects status 0.
    run();
    EXPECT_TRUE(log_holds("SET NOT COPIED TO THE MODEL, ITS NAME IS IN USE:"));
    EXPECT_EQ(named_set("EDGE"), model_set);
    EXPECT_TRUE(members(model_set, 10).empty());
}

}  // namespace
}  // namespace vantel
