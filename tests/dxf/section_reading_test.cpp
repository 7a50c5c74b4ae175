// Group pairs and the BLOCKS and ENTITIES sections: line ends, the order of
// the sections, which names start what, truncated and malformed files, and
// the reports they leave.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_fixture.h"

namespace vantel {
namespace {

using testing_support::data_of;
using testing_support::dxf_text;
using testing_support::DxfFixture;
using testing_support::entities_section;
using testing_support::items;
using testing_support::write_file;
using Pairs = std::vector<std::pair<int, std::string>>;
using Reports = std::vector<std::pair<std::string, int>>;
using Faults = std::vector<std::pair<long, std::string>>;

class SectionReading : public DxfFixture {};

// One block whose contents are picked to catch mix-ups: the CIRCLE has its own layer and centre,
// the LINE leaves out its layer and heights, and ENDBLK carries a layer and a name that differ
// from the block's. The base point 1.5, 2.5 differs from the zeros of the entities inside, so a
// group stored in the wrong place shows.
const Pairs kBlocks = {
    {0, "SECTION"}, {2, "BLOCKS"},
    {0, "BLOCK"},   {8, "0"},    {2, "BOLT"}, {70, "0"}, {10, "1.5"}, {20, "2.5"}, {30, "0"}, {3, "BOLT"},
    {0, "CIRCLE"},  {8, "0"},    {10, "0"},   {20, "0"}, {30, "0"},   {40, "0.5"},
    {0, "LINE"},    {10, "0"},   {20, "0"},   {11, "1"}, {21, "0"},
    {0, "ENDBLK"},  {8, "OTHER"}, {2, "NOTME"},
    {0, "ENDSEC"},
};
// The LINE gives each coordinate a different value from 1 to 6, so two swapped groups cannot pass
// unseen. The INSERT names the block of kBlocks but is read just as well when that section is
// absent.
const Pairs kEntities = {
    {0, "SECTION"}, {2, "ENTITIES"},
    {0, "LINE"},    {8, "WALLS"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "6"},
    {0, "INSERT"},  {2, "BOLT"},  {10, "7"}, {20, "8"},
    {0, "ENDSEC"},
};

// Appends the parts in the order given and adds nothing between them, so each part must bring its
// own SECTION and ENDSEC. An empty part changes nothing.
Pairs joined(std::initializer_list<Pairs> parts) {
    Pairs all;
    for (const Pairs& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The same two entities must come out whatever surrounds them. With ENTITIES ahead of BLOCKS both
// sections are still found, so neither search may depend on where the other one stopped.
TEST_F(SectionReading, SectionOrderAndLineEndsGiveTheSameEntities) {
    const Pairs header = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}};
    const Pairs eof = {{0, "EOF"}};
    struct Case {
        const char* name;
        std::string text;
        // 0 when the blocks were read, 2 when the file has no BLOCKS section.
        int blocks_result;
    };
    // The last case cuts one character, the final line end, so the value EOF ends with the file
    // itself. It must still count as a full line, otherwise the reader would report a missing EOF.
    const std::vector<Case> cases = {
        {"usual order", dxf_text(joined({header, kBlocks, kEntities, eof})), 0},
        {"CR LF", dxf_text(joined({header, kBlocks, kEntities, eof}), "\r\n"), 0},
        {"ENTITIES first", dxf_text(joined({kEntities, kBlocks, eof})), 0},
        {"no BLOCKS", dxf_text(joined({header, kEntities, eof})), 2},
        {"no last line end", dxf_text(joined({kEntities, eof})).substr(0, dxf_text(joined({kEntities, eof})).size() - 1),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read(c.text);
        EXPECT_EQ(blocks_result, c.blocks_result);
        EXPECT_EQ(entities_result, 0);
        // An assertion that stops the test, because the lines below index the first two entities
        // and would run past the end of a shorter list.
        ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::line, dxf_kind::insert}));
        const DxfEntity* line = entities()[0];
        EXPECT_EQ(line->common().layer, "WALLS");
        const auto& d = data_of<DxfLineData>(line);
        EXPECT_EQ(d.start.z, 3.0);
        EXPECT_EQ(d.end.x, 4.0);
        EXPECT_EQ(d.end.z, 6.0);
        EXPECT_EQ(data_of<DxfInsertData>(entities()[1]).block_name, "BOLT");
        // A file without BLOCKS leaves no report even though its result is 2. A missing ENTITIES
        // section, by contrast, is reported as NOENTITIES.
        EXPECT_TRUE(area->reports.empty());
    }
}

TEST_F(SectionReading, BlocksKeepTheirGroupsAndEntities) {
    read(dxf_text(joined({kBlocks, kEntities, {{0, "EOF"}}})));
    ASSERT_EQ(blocks().size(), 1u);
    const DxfBlock* block = blocks()[0];
    EXPECT_EQ(block->name, "BOLT");  // ENDBLK's own group 2 does not rename it
    EXPECT_EQ(block->name2, "BOLT");
    EXPECT_EQ(block->layer, "0");
    EXPECT_EQ(block->base.x, 1.5);
    EXPECT_EQ(block->base.y, 2.5);
    const auto inside = items(block->entities);
    // The ENDBLK pair closes the CIRCLE and LINE list without becoming an item of it, hence two.
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0]->kind, dxf_kind::circle);
    EXPECT_EQ(data_of<DxfCircleData>(inside[0]).radius, 0.5);
    EXPECT_EQ(inside[1]->kind, dxf_kind::line);
    // Reading must leave the list of blocks with a block as its current item, not an entity from
    // inside one.
    EXPECT_EQ(ll_current_type(*area->blocks), dxf_item::block);
}

// Names count on group 0 only; an entity name by its beginning, structure
// names as whole values. The pairs of kinds the library does not know are
// passed over.
TEST_F(SectionReading, GroupZeroNamesStartEntitiesAndSections) {
    struct Case {
        const char* name;
        Pairs pairs;
        std::vector<std::int16_t> kinds;
    };
    // Each case sets a tempting value beside a real start. LINES in group 8 begins with LINE but
    // is not group 0, and " LINE" in group 0 begins with a blank, so neither makes an entity.
    // VERTEX and SEQEND belong to their POLYLINE and add no kind of their own, which is why the
    // first case yields two kinds from five names.
    const std::vector<Case> cases = {
        {"POLYLINE on layer LINES makes no LINE",
         entities_section({{0, "POLYLINE"}, {8, "LINES"}, {66, "1"}, {0, "VERTEX"}, {8, "LINES"}, {10, "1"},
                           {0, "SEQEND"}, {8, "LINES"}, {0, "POINT"}, {10, "1"}}),
         {dxf_kind::polyline, dxf_kind::point}},
        {"ARCADE is an ARC", entities_section({{0, "ARCADE"}, {40, "1"}, {0, "ARC"}, {40, "2"}}),
         {dxf_kind::arc, dxf_kind::arc}},
        {"names that begin with a kind's name",
         entities_section({{0, "LINE\t"}, {0, "3DFACEX"}, {0, "POLYLINE2"}, {0, "VIEWPORTS"}}),
         {dxf_kind::line, dxf_kind::face3d, dxf_kind::polyline, dxf_kind::viewport}},
        {"a layer named CIRCLE in an unknown kind starts nothing",
         entities_section({{0, "LWPOLYLINE"}, {8, "CIRCLE"}, {90, "2"}, {10, "0"}, {20, "0"}, {0, "LINE"}}),
         {dxf_kind::line}},
        {"LINEX is a LINE", entities_section({{0, "LINEX"}, {0, "LINE  "}}), {dxf_kind::line, dxf_kind::line}},
        {"a name that does not begin with a kind's name", entities_section({{0, " LINE"}, {0, "line"}, {0, "MTEXT"}}),
         {}},
        {"a block named ENTITIES does not start the section",
         {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "ENTITIES"}, {0, "POINT"}, {0, "ENDBLK"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {0, "ENDSEC"}, {0, "EOF"}},
         {dxf_kind::circle}},
        {"group 2 ENTITIES without SECTION before it",
         {{999, "x"}, {2, "ENTITIES"}, {0, "POINT"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "ARC"}, {0, "ENDSEC"},
          {0, "EOF"}},
         {dxf_kind::arc}},
        {"stray pairs and a stray SEQEND are passed over",
         entities_section({{8, "X"}, {10, "1"}, {0, "SEQEND"}, {8, "Y"}, {0, "TRACE"}}), {dxf_kind::trace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read(dxf_text(c.pairs));
        EXPECT_EQ(kinds(), c.kinds);
        // Still 0 when no entity was kept, as in the case of " LINE", "line" and MTEXT: names of
        // other kinds are not an error.
        EXPECT_EQ(entities_result, 0);
        EXPECT_TRUE(area->reports.empty());
    }
}

// Every entity passed over is counted by the name it was read with, where it
// stood: in the ENTITIES section or in its block.
TEST_F(SectionReading, EntitiesOfOtherKindsAreCountedByTheirNameAsRead) {
    read(dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "PART"}, {0, "HATCH"}, {2, "ANSI31"},
                   {0, "LINE"}, {0, "HATCH"}, {0, "SPLINE"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                   {0, "SECTION"}, {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"},
                   {0, " LINE"}, {10, "1"}, {0, "LWPOLYLINE"}, {0, "line"}, {0, "SPLINE  "}, {0, "LINE"},
                   {0, "ENDSEC"}, {0, "EOF"}}));
    // The LINE inside the block PART stays with its block, so the section's own list holds one.
    ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::line}));
    // Turns the counters into plain pairs so that a failed comparison can be printed. The order is
    // kept, and so is part of what is checked.
    const auto names = [](const std::vector<DxfNameCount>& counted) {
        std::vector<std::pair<std::string, long>> out;
        for (const DxfNameCount& n : counted) out.emplace_back(n.name, n.count);
        return out;
    };
    using Names = std::vector<std::pair<std::string, long>>;
    // Names stand in the order they were first met. Trailing blanks are dropped, so "SPLINE  "
    // counts as SPLINE, but a leading blank and the case of letters are kept, so " LINE" and
    // "line" have entries of their own.
    EXPECT_EQ(names(area->passed_over), (Names{{"LWPOLYLINE", 2}, {" LINE", 1}, {"line", 1}, {"SPLINE", 1}}));
    ASSERT_EQ(blocks().size(), 1u);
    // The block's HATCH and SPLINE are counted here and not in the area's list. The SPLINE of the
    // ENTITIES section does not raise this count, which stays at 1.
    EXPECT_EQ(names(blocks()[0]->passed_over), (Names{{"HATCH", 2}, {"SPLINE", 1}}));
    EXPECT_TRUE(area->reports.empty());
}

// A group 0 whose value is a number or nothing names no entity: it is a
// damaged group (a code line that lost its digits), a fault of its line,
// never the silent end of the entity before it.
TEST_F(SectionReading, AGroupZeroHoldingANumberOrNothingIsAFaultOfItsLine) {
    struct Case {
        const char* value;
        const char* fault;
    };
    // The value is quoted in the message with its leading blank but without the trailing one,
    // hence two blanks before -1E3. A value of blanks alone is treated like an empty one and gives
    // NOTHING.
    const std::vector<Case> cases = {
        {"82.5", "ENTITY NAME EXPECTED FOR GROUP 0, FOUND 82.5"},
        {" -1E3 ", "ENTITY NAME EXPECTED FOR GROUP 0, FOUND  -1E3"},
        {"0", "ENTITY NAME EXPECTED FOR GROUP 0, FOUND 0"},
        {"", "ENTITY NAME EXPECTED FOR GROUP 0, FOUND NOTHING"},
        {"   ", "ENTITY NAME EXPECTED FOR GROUP 0, FOUND NOTHING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.value + "\"");
        // Lines 5-6 the ARC, 7-8 its centre, 9-10 the damaged group, 11-12 the radius.
        read(dxf_text(entities_section({{0, "ARC"}, {10, "1"}, {0, c.value}, {40, "5"}, {0, "LINE"}})));
        EXPECT_EQ(faults(), (Faults{{10, c.fault}}));
        EXPECT_EQ(entities_result, 1);
    }
    // In a block too.
    read(dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "ARC"}, {0, "7"}, {0, "ENDBLK"},
                   {0, "ENDSEC"}, {0, "EOF"}}));
    EXPECT_EQ(faults(), (Faults{{12, "ENTITY NAME EXPECTED FOR GROUP 0, FOUND 7"}}));
}

TEST_F(SectionReading, BlockNameIsNotTakenFromAnUnknownEntityInside) {
    // The HATCH is of a kind passed over, yet it brings a group 2 and a group 8 of its own. Once a
    // group 0 has followed the BLOCK pair, such groups belong to the entity and must not reach the
    // block's name or layer.
    read(dxf_text({{0, "SECTION"}, {2, "BLOCKS "}, {0, "BLOCK"}, {2, "PART"}, {0, "HATCH"}, {2, "ANSI31"},
                   {8, "HATCHES"}, {0, "LINE"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}}));
    EXPECT_EQ(blocks_result, 0);  // "BLOCKS " with its trailing blank is the section
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(blocks()[0]->name, "PART");
    EXPECT_EQ(blocks()[0]->layer, "");
    EXPECT_EQ(items(blocks()[0]->entities).size(), 1u);
}

TEST_F(SectionReading, EmptyOrMissingSections) {
    read(dxf_text({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}}));
    // An empty ENTITIES section is a good result, while an empty BLOCKS section gives 1 below.
    // Callers cannot read the two results alike.
    EXPECT_EQ(entities_result, 0);
    EXPECT_TRUE(entities().empty());
    EXPECT_TRUE(area->reports.empty());

    read(dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}, {0, "EOF"}}));
    EXPECT_EQ(blocks_result, 1);  // no block read
    EXPECT_EQ(entities_result, 2);
    EXPECT_EQ(reports(), (Reports{{"NOENTITIES", 0}}));

    // Without a file both readers and the finder answer 1, which is distinct from the 2 of a
    // section that was searched for and not found.
    EXPECT_EQ(tg_dxfi_read_entities_section(nullptr, *area), 1);
    EXPECT_EQ(tg_dxfi_read_blocks_section(nullptr, *area), 1);
    EXPECT_EQ(tg_dxfi_find_header(nullptr, 0), 1);
}

TEST_F(SectionReading, TruncatedFilesKeepWhatWasReadAndReportWhereTheyEnd) {
    const std::string whole = dxf_text(entities_section(
        {{0, "POINT"}, {10, "1"}, {0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"}, {0, "VERTEX"}, {10, "2"},
         {0, "SEQEND"}, {0, "INSERT"}, {2, "B"}, {0, "ATTRIB"}, {1, "v"}, {0, "SEQEND"}, {0, "LINE"}, {11, "9"}}));
    // Lines 5-8 the POINT, 9-20 the POLYLINE to its SEQEND, 21-30 the INSERT
    // to its SEQEND, 31-34 the LINE, 35-36 ENDSEC, 37-38 EOF.
    const auto lines = [&] {
        int n = 0;
        for (char c : whole) n += c == '\n';
        return n;
    }();
    // The limits in the loop below are line numbers of this very text. Adding or removing a pair
    // shifts them all, and this assertion stops the test before it reports dozens of misleading
    // failures.
    ASSERT_EQ(lines, 38);
    // Every cut keeps the entities finished before it (an entity is finished
    // when the next group-0 pair is read, a POLYLINE or INSERT at its
    // SEQEND); an entity cut short is reported once; the file's end is
    // reported with what was due there.
    std::size_t at = 0;
    // Stops one short of the whole text, so every round has something missing. Odd n leaves a code
    // line without its value, even n ends after a full pair.
    for (int n = 1; n < lines; ++n) {
        // Each round moves one line end further, so after round n this is the offset just behind
        // line n and the piece read has exactly n lines.
        at = whole.find('\n', at) + 1;
        SCOPED_TRACE("cut after line " + std::to_string(n));
        read(whole.substr(0, at));
        const std::size_t complete = n < 10 ? 0 : n < 20 ? 1 : n < 30 ? 2 : n < 36 ? 3 : 4;
        EXPECT_EQ(entities().size(), complete);
        EXPECT_EQ(entities_result, n < 4 ? 2 : 1);
        // From the name of the first VERTEX at 12, or of the ATTRIB at 26, until the value SEQEND
        // is read at 20 or 30, nothing but a SEQEND can close the run.
        const bool in_run = (n >= 12 && n <= 19) || (n >= 26 && n <= 29);
        const char* due = n < 4 || n >= 36 ? "EOF" : in_run ? "SEQEND" : "ENDSEC";
        EXPECT_EQ(faults(), (Faults{{n, std::string("FILE ENDS, ") + due + " EXPECTED"}}));
        const bool cut_short = (n >= 6 && n <= 19) || (n >= 22 && n <= 29) || (n >= 32 && n <= 35);
        Reports expected{{"NOEND", n}};
        if (cut_short) expected.emplace_back("UNKENTITY", 0);
        if (n < 4) expected.emplace_back("NOENTITIES", 0);
        // Compares the whole list in order, so a second report of the same end, or one carried
        // over from the previous cut, fails the test.
        EXPECT_EQ(reports(), expected);
    }
    // A file that ends inside a block keeps the blocks before it only.
    read(dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "ENDBLK"}, {0, "BLOCK"}, {2, "B"},
                   {0, "LINE"}, {10, "1"}}));
    // The result is 1 although block A is kept: a failing result does not mean that nothing was
    // read.
    EXPECT_EQ(blocks_result, 1);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(blocks()[0]->name, "A");
    EXPECT_EQ(faults(), (Faults{{18, "FILE ENDS, ENDBLK EXPECTED"}}));
}

// A name where another is due ends the reading of its section at that line;
// what was read before it is kept.
TEST_F(SectionReading, MissingEndsAreFaultsAtTheNameFoundInstead) {
    struct Case {
        const char* name;
        Pairs pairs;
        std::vector<std::int16_t> kinds;
        std::size_t blocks;
        Faults faults;
    };
    // The expected line is that of the wrong name. For the vertices, LINE is the seventh pair, so
    // the fault is at 14, and the open POLYLINE is dropped while the finished POINT stays. An EOF
    // or SECTION does finish a plain entity before it, so the LINE and POINT of the first two
    // cases are kept. A fault in BLOCKS does not keep ENTITIES from being read, as the ARC shows.
    const std::vector<Case> cases = {
        {"EOF inside ENTITIES", {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {0, "EOF"}, {0, "POINT"}},
         {dxf_kind::line}, 0, {{8, "ENDSEC EXPECTED"}}},
        {"a SECTION inside ENTITIES",
         {{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "ENDSEC"}, {0, "EOF"}},
         {dxf_kind::point}, 0, {{8, "ENDSEC EXPECTED"}}},
        {"vertices ended by a LINE",
         entities_section({{0, "POINT"}, {0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"}, {0, "LINE"}}),
         {dxf_kind::point}, 0, {{14, "SEQEND EXPECTED"}}},
        {"attributes ended by a CIRCLE",
         entities_section({{0, "INSERT"}, {0, "ATTRIB"}, {1, "x"}, {0, "CIRCLE"}, {8, "C"}}), {}, 0,
         {{12, "SEQEND EXPECTED"}}},
        {"a BLOCK ended by ENDSEC",
         joined({{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "POINT"}, {0, "ENDBLK"}, {0, "BLOCK"},
                  {2, "B"}, {0, "POINT"}, {0, "ENDSEC"}},
                 entities_section({{0, "ARC"}})}),
         {dxf_kind::arc}, 1, {{20, "ENDBLK EXPECTED"}}},
        {"a BLOCK ended by the next BLOCK",
         joined({{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "BLOCK"}, {2, "B"}, {0, "ENDBLK"},
                  {0, "ENDSEC"}},
                 entities_section({{0, "ARC"}})}),
         {dxf_kind::arc}, 0, {{10, "ENDBLK EXPECTED"}}},
        {"BLOCKS ended by EOF",
         {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "ENDBLK"}, {0, "EOF"}}, {}, 1,
         {{12, "ENDSEC EXPECTED"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read(dxf_text(c.pairs));
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(blocks().size(), c.blocks);
        EXPECT_EQ(faults(), c.faults);
    }
}

TEST_F(SectionReading, BadGroupCodeEndsTheReadingWithItsLine) {
    // Lines 1-4 start the section, 5-8 are a POINT and a LINE, line 9 the bad code.
    const std::string text = dxf_text({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {0, "LINE"}}) + "abc\n5\n" +
                             dxf_text({{0, "CIRCLE"}, {0, "ENDSEC"}, {0, "EOF"}});
    read(text);
    ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::point}));
    EXPECT_EQ(entities_result, 1);
    ASSERT_FALSE(area->reports.empty());
    EXPECT_EQ(area->reports[0].keyword, "BADGROUP");
    EXPECT_EQ(area->reports[0].number, 9);
    EXPECT_EQ(area->reports[0].line, 9);
    // The location is the name of the function that found the fault, so renaming that function
    // means changing this line too.
    EXPECT_EQ(area->reports[0].location, "tg_dxfi_read_group");
    // The BLOCKS reader met the same line first; the area keeps it once.
    EXPECT_EQ(reports(), (Reports{{"BADGROUP", 9}, {"UNKENTITY", 0}}));
    EXPECT_EQ(faults(), (Faults{{9, "GROUP CODE EXPECTED"}}));

    struct Case {
        const char* code;
        bool good;
    };
    // Blanks around the digits are allowed, blanks between them are not. The limit is that of a
    // 16-bit number: 32767 is taken and 32768 refused. An empty line, a lone sign, a decimal point
    // and the 0x form are no codes either.
    const std::vector<Case> codes = {{"  10", true},  {"10  ", true},   {"-5", true},   {"32767", true},
                                     {"32768", false}, {"-32769", false}, {"", false},    {"1 0", false},
                                     {"10.0", false}, {"0x10", false},  {"+", false},   {"99999999999", false}};
    for (const Case& c : codes) {
        SCOPED_TRACE(std::string("code line \"") + c.code + "\"");
        read(dxf_text({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}) + c.code + "\n1\n" +
             dxf_text({{0, "POINT"}, {0, "ENDSEC"}, {0, "EOF"}}));
        // With a good code the POINT and then ENDSEC finish both entities. With a bad one the LINE
        // is still open, and nothing was finished before it.
        EXPECT_EQ(kinds().size(), c.good ? 2u : 0u);
        EXPECT_EQ(entities_result, c.good ? 0 : 1);
    }
}

// A value is a number its group can hold, with blanks around it; anything
// else, an empty value included, is a fault of its line that ends the
// reading: the entity it is in is not kept.
TEST_F(SectionReading, ValuesAreWholeNumbersOrFaultsOfTheirLine) {
    struct Case {
        int code;
        const char* value;
        const char* fault;  // none: the value is taken
        // Also holds the whole numbers of group 62, which a double represents exactly; the
        // comparison below converts them back.
        double taken = 0.0;
    };
    // Too small and too large are treated differently: 1e-400 is taken as 0, while 1e999 is a
    // fault. For group 62 a value of digits alone that does not fit gives the range message,
    // however long it is, and one with other characters, such as 1.0, gives the message for a
    // wrong form.
    const std::vector<Case> cases = {
        {40, " 2.5 ", nullptr, 2.5},      {40, "+.5", nullptr, 0.5},       {40, "-5.", nullptr, -5.0},
        {40, "1E3", nullptr, 1000.0},     {40, "1e-400", nullptr, 0.0},
        {62, " -32768", nullptr, -32768}, {62, "+7 ", nullptr, 7},          {62, "32767", nullptr, 32767},
        {40, "nan", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "-inf", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "1e999", "NUMBER OF GROUP 40 TOO LARGE"},
        {40, "2.5e1xyz", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "abc", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "--5", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "1e", "NUMBER EXPECTED FOR GROUP 40"},
        {40, ".", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "   ", "NUMBER EXPECTED FOR GROUP 40"},
        {40, "", "NUMBER EXPECTED FOR GROUP 40"},
        {62, "", "WHOLE NUMBER EXPECTED FOR GROUP 62"},
        {62, "40000", "GROUP 62 OUT OF RANGE -32768 TO 32767"},
        {62, "-32769", "GROUP 62 OUT OF RANGE -32768 TO 32767"},
        {62, "99999999999999999999", "GROUP 62 OUT OF RANGE -32768 TO 32767"},
        {62, "1.0", "WHOLE NUMBER EXPECTED FOR GROUP 62"},
        {62, "-", "WHOLE NUMBER EXPECTED FOR GROUP 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " \"" + c.value + "\"");
        // Lines 5-6 the POINT, 7-8 its 10, 9-10 the CIRCLE, 11-12 the value.
        read(dxf_text(entities_section({{0, "POINT"}, {10, "1"}, {0, "CIRCLE"}, {c.code, c.value}, {0, "LINE"}})));
        if (c.fault != nullptr) {
            // The POINT was finished by the name CIRCLE. The CIRCLE with the bad value is dropped,
            // and the LINE behind it is never reached.
            EXPECT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::point}));
            EXPECT_EQ(faults(), (Faults{{12, c.fault}}));
            continue;
        }
        ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::point, dxf_kind::circle, dxf_kind::line}));
        EXPECT_TRUE(faults().empty());
        const DxfEntity* circle = entities()[1];
        // Group 40 is the circle's radius and group 62 the colour common to entities, so the two
        // codes cover a real and a whole number.
        if (c.code == 40) {
            EXPECT_EQ(data_of<DxfCircleData>(circle).radius, c.taken);
        } else {
            EXPECT_EQ(circle->colour, static_cast<std::int16_t>(c.taken));
        }
    }
}

TEST_F(SectionReading, LinesOfMoreThan255CharactersAreFaults) {
    // Exactly 255 characters is the longest line taken, and it must arrive whole, not cut. One
    // more, below, is a fault.
    read(dxf_text(entities_section({{0, "LINE"}, {8, std::string(255, 'L')}, {10, "4"}, {0, "POINT"}})));
    ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::line, dxf_kind::point}));
    EXPECT_EQ(entities()[0]->common().layer, std::string(255, 'L'));
    EXPECT_TRUE(faults().empty());

    // Lines 5-6 a POINT, 7-8 the LINE, 9 the code 8, 10 its value.
    read(dxf_text(entities_section({{0, "POINT"}, {0, "LINE"}, {8, std::string(256, 'L')}, {0, "POINT"}})));
    EXPECT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::point}));
    EXPECT_EQ(faults(), (Faults{{10, "LINE LONGER THAN 255 CHARACTERS"}}));
    // A code line, too; a file without line ends is one long line.
    read(dxf_text({{0, "SECTION"}, {2, "ENTITIES"}}) + std::string(300, ' ') + "0\nPOINT\n");
    EXPECT_EQ(faults(), (Faults{{5, "LINE LONGER THAN 255 CHARACTERS"}}));
    read(std::string(100000, 'x'));
    EXPECT_EQ(faults(), (Faults{{1, "LINE LONGER THAN 255 CHARACTERS"}}));
}

// A drawing of 240000 pairs within the section, to show that neither the count nor the order
// suffers with size. The start x of each LINE is its own index, so one lost, doubled or misplaced
// entity is noticed.
TEST_F(SectionReading, FortyThousandLinesInFileOrder) {
    Pairs pairs;
    for (int i = 0; i < 40000; ++i) {
        pairs.insert(pairs.end(), {{0, "LINE"}, {8, "0"}, {10, std::to_string(i)}, {20, "0"}, {11, "1"}, {21, "1"}});
    }
    read(dxf_text(entities_section(pairs)));
    ASSERT_EQ(ll_item_count(*area->entities), 40000);
    int i = 0;
    for (const DxfEntity* line : entities()) {
        // Stops at the first wrong entity, since one that is missing would make all those behind
        // it fail as well.
        ASSERT_EQ(data_of<DxfLineData>(line).start.x, static_cast<double>(i)) << i;
        ++i;
    }
}

// The calls on the first file build on each other: every finder, read and seek leaves the position
// from which the next one goes on, so they cannot be reordered.
TEST_F(SectionReading, FindersAndFileOperations) {
    write_file(scratch.path("f.dxf"), dxf_text({{0, "SECTION"}, {2, "HEADERS"}, {0, "ENDSEC"}, {0, "SECTION"},
                                                {2, "TABLES"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "HEADER"},
                                                {9, "$X"}}));
    TgStream* file = tg_dxf_open(scratch.path("f.dxf"), 0);
    ASSERT_NE(file, nullptr);
    // With 0 the search begins at the start of the file, with 1 at the current position. HEADERS
    // stands first in the file so that a search for HEADER by its beginning would stop at the
    // wrong section.
    EXPECT_EQ(tg_dxfi_find_tables(file, 0), 0);
    EXPECT_EQ(tg_dxfi_find_header(file, 1), 0);  // on from TABLES: the whole name HEADER
    std::int16_t code = 0;
    std::string value;
    EXPECT_EQ(tg_dxfi_read_group(*file, code, value), 0);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(value, "$X");
    // TABLES does exist, but behind the position, so a search onward answers 2 and leaves the file
    // at its end, where reading a group gives 1.
    EXPECT_EQ(tg_dxfi_find_tables(file, 1), 2);
    EXPECT_EQ(tg_dxfi_read_group(*file, code, value), 1);
    EXPECT_EQ(tg_file_seek(*file, 0, 0), 0);
    EXPECT_EQ(tg_dxfi_read_group(*file, code, value), 0);
    EXPECT_EQ(value, "SECTION");
    // The count of lines goes back with the seek: one pair read from the start makes it 2, not 20.
    EXPECT_EQ(file->line, 2);
    EXPECT_EQ(tg_file_seek(*file, 10, 0), -1);
    EXPECT_EQ(tg_dxfi_find_entities(file, 0), 2);
    EXPECT_EQ(tg_dxfi_find_blocks(file, 0), 2);
    EXPECT_EQ(tg_file_close(file), 0);

    EXPECT_EQ(tg_dxf_open(scratch.path("missing.dxf"), 0), nullptr);
    // The file exists, so it is the mode 6 that is refused.
    EXPECT_EQ(tg_dxf_open(scratch.path("f.dxf"), 6), nullptr);
    TgStream* written = tg_dxf_open(scratch.path("new.dxf"), 1);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(tg_file_close(written), 0);
    EXPECT_TRUE(file_exists(scratch.path("new.dxf")));

    // A directory named as the drawing gives no entities and no crash.
    DxfDataArea* other = tg_create_data_area();
    TgStream* folder = tg_dxf_open(scratch.dir().string(), 0);
    // Asks just for a result other than 0, since a system may refuse to open a directory or open
    // it and fail on reading. A null stream also passes, as the reader answers 1 for it.
    EXPECT_NE(tg_dxfi_read_entities_section(folder, *other), 0);
    EXPECT_EQ(ll_item_count(*other->entities), 0);
    tg_file_close(folder);
    tg_release_data_area(other);
}

}  // namespace
}  // namespace vantel
