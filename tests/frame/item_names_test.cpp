// Tests of the names of model items: automatic names by the plain and the
// prefix-name method, names from a pattern, name masks, and the name input's
// refusals and masks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/item_listings.h"
#include "frame/item_names.h"
#include "frame/names_fixture.h"
#include "frame/selection_input.h"

namespace vantel {
namespace {

class ItemNames : public testing_support::NamesFixture {};

TEST_F(ItemNames, PatternNamesCopyAdvanceAndStepBack) {
    struct Case {
        const char* old;
        const char* pattern;
        const char* made;
    };
    const Case cases[] = {
        {"AB12", "&&+*", "AB22"},   // two copied, the third advanced, the rest copied
        {"Z9", "+-", "08"},         // Z is followed by 0, 9 preceded by 8
        {"AB", "X&", "XB"},         // another character replaces OLD's
        {"V", "+", "X"},            // there is no W in the pattern alphabet
        {"A?", "&+", "A "},         // a character outside the alphabet leaves a blank
        {"AB", "&&&&+", "AB"},      // nothing once OLD is used up
    };
    for (const Case& c : cases) {
        std::string made(8, '?');
        int n = -1;
        const std::string old = c.old, pattern = c.pattern;
        PATNAM(old, static_cast<int>(old.size()), pattern, static_cast<int>(pattern.size()), made, n);
        EXPECT_EQ(made.substr(0, static_cast<std::size_t>(n)), c.made) << c.old << " " << c.pattern;
        EXPECT_EQ(made.substr(static_cast<std::size_t>(n)), std::string(8 - static_cast<std::size_t>(n), ' '));
    }
    // A result longer than its field: nothing written past it, the full length told.
    std::string small(4, ' ');
    int n = 0;
    PATNAM("ABCDEFGH", 8, "XY*", 3, small, n);
    EXPECT_EQ(small, "XYCD");
    EXPECT_EQ(n, 8);
}

TEST_F(ItemNames, JournalNamesAreQuotedWhereTheQuestionWouldReadAKeyword) {
    struct Case {
        int menu;
        const char* name;
        const char* written;
    };
    const int points = selection_first_menu(1, 1);
    const Case cases[] = {
        {-204, "E", "'E'"},              // END only: an abbreviation of END
        {-204, "END     ", "'END'"},
        {-204, "EN1", "EN1"},
        {-204, "P1      ", "P1"},
        {-216, "N", "'N'"},              // NOT-MESH-CORNERS
        {-215, "N", "N"},                // offers MESH-CORNERS instead
        {-215, "MESH", "'MESH'"},
        {points, "A", "'A'"},            // ALL-POINTS-INCLUDED
        {points, "A-P", "'A-P'"},        // abbreviated by its segments
        {points, "AB", "AB"},
        {points, "L", "L"},              // ALL-LINES-INCLUDED is not offered for points
        {selection_first_menu(1, 0), "A", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(journal_name(c.name, c.menu), c.written) << c.menu << " " << c.name;
    }
}

TEST_F(ItemNames, CopyNamesInUseOrTooLongComeBackBlank) {
    named(120, "AB22");
    std::string made(8, '?');
    int n = -1;
    CPYNAM("AB12", 4, "&&+*", 4, made, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(made, std::string(8, ' '));
    CPYNAM("AB12", 4, "&&++", 4, made, n);
    EXPECT_EQ(made.substr(0, 4), "AB23");
    std::string wide(12, ' ');
    CPYNAM("ABCDEFGH", 8, "*X", 2, wide, n);   // nine characters
    EXPECT_EQ(n, 0);
    EXPECT_EQ(wide, std::string(12, ' '));

    int mask = -1;
    for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{
             {"A*", 1}, {"A&", 1}, {"A+", 1}, {"A-", 1}, {"A_B", 0}, {"AB$", 0}}) {
        MSKCHR(text, static_cast<int>(text.size()), mask);
        EXPECT_EQ(mask, expected) << text;
    }
    MSKCHR("AB*", 2, mask);
    EXPECT_EQ(mask, 0);
}

TEST_F(ItemNames, PlainNamesSkipTakenNamesAndProposeWhatTheNextCreateMakes) {
    CNMPUT(1, "PO", 2, 7);
    named(120, "PO7");
    std::string name(8, ' ');
    int n = 0;
    CNXNAM(1, name, n);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(n)), "PO8");
    EXPECT_EQ(name_counter(1), 8);
    CNXNAM(1, name, n);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(n)), "PO8");
    CRENAM(1, name, n);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(n)), "PO8");
    EXPECT_EQ(name_counter(1), 9);

    // A name that would pass 8 characters cannot be made.
    CNMPUT(2, "LINE", 4, 12345);
    CRENAM(2, name, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(name, std::string(8, ' '));
}

TEST_F(ItemNames, AProposalFollowsTheNamesMadeAndRenamedAndTheSettings) {
    CNMPUT(1, "PO", 2, 1);
    std::string name(8, ' ');
    int n = 0;
    const auto proposed = [&] {
        CNXNAM(1, name, n);
        return name.substr(0, static_cast<std::size_t>(n));
    };
    EXPECT_EQ(proposed(), "PO1");
    EXPECT_EQ(proposed(), "PO1");
    named(120, "P7");
    EXPECT_EQ(proposed(), "PO1") << "another name made since";
    named(120, "po1");
    EXPECT_EQ(proposed(), "PO2") << "its name made since, in small letters";
    named(120, "P8");
    named(120, "PO2");
    EXPECT_EQ(proposed(), "PO3") << "another name and then its name made since";
    named(120, "P9");
    EXPECT_EQ(proposed(), "PO3");
    named(120, "PO3");
    EXPECT_EQ(proposed(), "PO4") << "its name made after another proposal held";
    CNMPUT(1, "PO", 2, 1);
    EXPECT_EQ(proposed(), "PO4") << "the counter set back: the taken names passed again";
    named(120, "Q");
    int record = NONE(), flag = 0, status = -1;
    GPENAM("Q", 1, record, flag);
    PDANAM(record, "PO4", 3, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(proposed(), "PO5") << "another name renamed to it";
    CNMPUT(1, "R", 1, 4);
    EXPECT_EQ(proposed(), "R4") << "the class's prefix and counter set";
    set_prefix_name_switch(1);
    set_name_prefix("A");
    set_prefix_name_counter(1, 3);
    EXPECT_EQ(proposed(), "A3") << "the prefix-name method switched on";
}

TEST_F(ItemNames, PrefixNamesJoinCommonPrefixKindPrefixNumberAndCounter) {
    CNMPUT(1, "PO", 2, 0);
    set_prefix_name_switch(1);
    set_name_prefix("A");
    set_prefix_name_number(12);
    set_prefix_name_counter(1, 3);
    std::string name(8, ' ');
    int n = 0;
    CNXNAM(1, name, n);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(n)), "AP123");
    named(120, "AP123");
    CRENAM(1, name, n);   // counts before the look-up
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(n)), "AP124");

    // Past 8 characters the plain method takes over.
    set_name_prefix("ABCDEF");
    CRENAM(1, name, n);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(n)), "PO0");
}

TEST_F(ItemNames, KindOutsideItsRangeStopsTheRun) {
    std::string name(8, ' ');
    int n = 0;
    EXPECT_EQ(stop_status([] { CNMPUT(15, "XX", 2, 0); }), 1);
    EXPECT_EQ(stop_status([&] { CRENAM(0, name, n); }), 1);
}

TEST_F(ItemNames, MasksFindTheNamedItemsOfTheWantedTypes) {
    named(120, "LA");
    named(120, "LZ");
    named(120, "L7");
    named(120, "L_");
    named(130, "LB");
    const int p1 = named(120, "P1");
    const int p10 = named(120, "P10");
    const int p1a = named(120, "P1A");
    const int p1line = named(130, "P1L");
    const std::array<int, 1> points{120};
    int iset = -99, found = -1;

    MSKSET("L&", 2, points, 1, iset, found);   // the 36 look-ups
    EXPECT_EQ(found, 3);
    EXPECT_EQ(members(iset, 120).size(), 3u);
    DMDEL(iset);

    MSKSET("P1*", 3, points, 1, iset, found);   // a name must reach the "*"
    EXPECT_EQ(found, 2);
    EXPECT_EQ(members(iset, 120), (std::vector<int>{p10, p1a}));
    DMDEL(iset);

    MSKSET("P1", 2, points, 1, iset, found);   // no wildcard: the name itself
    EXPECT_EQ(found, 1);
    EXPECT_EQ(members(iset, 120), std::vector<int>{p1});
    DMDEL(iset);

    MSKSET("P&&", 3, points, 1, iset, found);   // two "&": the walk, any characters
    EXPECT_EQ(found, 2);
    DMDEL(iset);

    const std::array<int, 4> geometry{120, 130, 140, 150};
    MSKSET("*", 1, geometry, 4, iset, found);
    EXPECT_EQ(found, 9);
    EXPECT_EQ(members(iset, 130).size(), 2u);
    EXPECT_EQ(members(iset, 130).back(), p1line);
    DMDEL(iset);

    MSKSET("Q*", 2, geometry, 4, iset, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(iset, NONE());
    MSKSET("*", 1, geometry, 0, iset, found);
    EXPECT_EQ(iset, NONE());
}

}  // namespace
}  // namespace vantel
