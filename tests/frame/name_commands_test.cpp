// Tests of CHANGE NAME, DEFINE SET, CHANGE SET, DELETE SET and CREATE
// DESCRIPTION on a small named model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/name_commands.h"
#include "frame/names_fixture.h"
#include "geometry/kernel/geometry_records.h"

namespace vantel {
namespace {

class NameCommands : public testing_support::NamesFixture {
protected:
    static std::string point_name(int p) {
        std::string name(8, ' ');
        int n = 0;
        GPNTNM(p, name, n);
        return name.substr(0, static_cast<std::size_t>(n));
    }
    // Returns NONE() for a name held by an item of another type too, so a point called NEWNAME is
    // not taken for a set.
    static int set_named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return type == 170 ? ip : NONE();
    }
};

TEST_F(NameCommands, ChangeNameByMaskRenamesEachItemByItsCopyName) {
    const int p1 = named(120, "P1");
    const int p2 = named(120, "P2");
    named(120, "Q2");
    // The mask would turn P1 into Q1 and P2 into Q2. Q2 already belongs to the third point, so P2
    // keeps its name while P1 is still renamed.
    input({"( P1 P2 )", "Q&"});
    CHANAM();
    EXPECT_EQ(point_name(p1), "Q1");
    EXPECT_EQ(point_name(p2), "P2");
    EXPECT_TRUE(log_holds("P1       CHANGED NAME TO Q1"));
    EXPECT_TRUE(log_holds("Q2       ALREADY USED AS NAME"));
    EXPECT_TRUE(log_holds("P2       NOT CHANGED NAME"));

    // A plain new name longer than the old one; the selection is not kept.
    input({"Q1", "NEWNAME"});
    CHANAM();
    EXPECT_EQ(point_name(p1), "NEWNAME");
    EXPECT_EQ(set_named("NEWNAME"), NONE());
    int ip = NONE(), type = 0;
    FNDNAM("Q1", 2, ip, type);
    EXPECT_EQ(ip, NONE());
    FNDNAM("NEWNAME", 7, ip, type);
    EXPECT_EQ(ip, p1);
}

TEST_F(NameCommands, DefineChangeAndDeleteSets) {
    const int p1 = named(120, "P1");
    const int p2 = named(120, "P2");
    const int l1 = named(130, "L1");
    PCKCLS("SET", 170, 13);

    input({"S1 END END"});
    CDFSET(1);
    const int s1 = set_named("S1");
    ASSERT_NE(s1, NONE());
    EXPECT_TRUE(members(s1, 120).empty());
    EXPECT_EQ(pick_class_names("SET"), std::vector<std::string>{"S1"});

    input({"S2 UNION-WITH POINTS ( P1 P2 ) L1 END END END"});
    CDFSET(1);
    const int s2 = set_named("S2");
    EXPECT_EQ(members(s2, 120), (std::vector<int>{p1, p2}));
    EXPECT_EQ(members(s2, 130), std::vector<int>{l1});   // a name goes into the operand as it is

    // S2 starts as P1, P2 and L1. The intersection with P2 and L1 drops P1, and subtracting L1
    // then leaves P2 alone. Argument 2 works on the existing set, where 1 above made a new one.
    input({"S2 INTERSECTION-WITH P2 L1 END SUBTRACT-BY L1 END END END"});
    CDFSET(2);
    EXPECT_EQ(members(s2, 120), std::vector<int>{p2});
    EXPECT_TRUE(members(s2, 130).empty());

    input({"S1 S2 END"});
    DELSET();
    EXPECT_EQ(set_named("S1"), NONE());
    EXPECT_EQ(set_named("S2"), NONE());
    EXPECT_TRUE(pick_class_names("SET").empty());
}

TEST_F(NameCommands, DescriptionsChainUpToFourLines) {
    input({"S1 END END"});
    CDFSET(1);
    // The description is full after its fourth line, so the S1 that follows is read as a name
    // again and not as a fifth line. The next END gives it no text, and the last END leaves the
    // command.
    input({"S1", "'FIRST LINE'", "SECOND", "THIRD", "FOURTH", "S1", "END", "END"});
    CREDES();
    int name = NONE(), flag = 0;
    GPENAM("S1", 2, name, flag);
    std::vector<std::string> lines;
    int desc = NONE();
    // Walks the chain from the name's first record until next is NONE(). n goes in as the buffer
    // length and comes back as the text length, so it is set anew for each record.
    for (GNMDES(name, desc); desc != NONE();) {
        std::string text(64, ' ');
        int n = 64, next = NONE();
        GDADES(desc, text, n, next);
        lines.push_back(text.substr(0, static_cast<std::size_t>(n)));
        desc = next;
    }
    // The second CREATE DESCRIPTION of S1 had no line and created nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"FIRST LINE", "SECOND", "THIRD", "FOURTH"}));
}

}  // namespace
}  // namespace vantel
