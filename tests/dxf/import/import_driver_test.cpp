// The import driver: its result on each path, the log's sections and count
// lines, the statistics and the call-back table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/dxf_fixture.h"
#include "dxf/import/dxf_import.h"
#include "platform/clock.h"
#include "support/messages.h"

namespace vantel {
namespace {

using testing_support::dxf_text;
using testing_support::entities_section;
using testing_support::file_bytes;
using testing_support::ScratchDirectory;
using testing_support::write_file;

// std::getline drops the line ends and gives no extra line after a final newline, so a text of one
// word and two newlines becomes that word and one empty entry, and an empty text gives an empty
// list. The blank lines of a log thus stay as entries that can be compared.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines after the Counting heading.
std::vector<std::string> count_lines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    bool counting = false;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "-------------------Counting Messages--------------------") {
            counting = true;
            ++i;  // the one-blank line after the heading
            continue;
        }
        if (counting) out.push_back(log[i]);
    }
    return out;
}

bool has_line(const std::vector<std::string>& log, const std::string& line) {
    for (const auto& l : log)
        if (l == line) return true;
    return false;
}

class ImportDriver : public testing_support::DxfFixture {
protected:
    void SetUp() override {
        DxfFixture::SetUp();
        MESSAG(6, 5, 2);  // the summary of an import goes to the screen
        // Without a fixed time the header's line "The time is: Sun Dec 13 00:45:07 2026" would
        // differ from run to run.
        set_fixed_clock({{2026, 12, 13, 0, 45, 7}, 0.0});
    }
    void TearDown() override {
        use_system_clock();
        DxfFixture::TearDown();
    }
    // Imports TEXT (when given) with MODE and BUILD; the log's lines.
    std::vector<std::string> import(const std::string& text, int mode = 1, int build = 1) {
        // An empty TEXT writes no file: the drawing of an earlier import stays, or there is none
        // and the import runs into a missing file.
        if (!text.empty()) write_file(scratch.path("drawing.dxf"), text);
        // The names are handed over with trailing blanks, which the import has to drop: the log is
        // read back under the bare name, and its header shows the drawing's path without them.
        dxf_import(mode, build, result, scratch.path("drawing.dxf") + "     ", scratch.path("drawing.log") + "  ");
        return lines_of(file_bytes(scratch.path("drawing.log")));
    }
    int result = -1;
};

// One CIRCLE on layer 0 with centre (1, 2) and radius 3. The import reads the kind but makes
// nothing of it, so a pass over this drawing gives 3.
const std::string kCircle = dxf_text(entities_section({{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "3"}}));

TEST_F(ImportDriver, LogHasHeaderAndThreeSectionsInOrder) {
    const auto log = import(dxf_text({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "EOF"}}));
    // The whole log is compared, so an extra line fails too. A " " entry is a line holding one
    // blank and a "" entry an empty line; the two are not equal. With nothing counted, the
    // Counting section ends in three empty lines.
    const std::vector<std::string> expected{"        VANTEL DXF Import - Process Log",
                                            "        -------------------------------",
                                            "",
                                            "Log from import of DXF-file: " + scratch.path("drawing.dxf"),
                                            "",
                                            "The time is: Sun Dec 13 00:45:07 2026",
                                            "",
                                            " ",
                                            "-------------------Parsing Messages--------------------",
                                            " ",
                                            " ",
                                            "-------------------Processing Messages--------------------",
                                            " ",
                                            " ",
                                            "-------------------Counting Messages--------------------",
                                            " ",
                                            "",
                                            "",
                                            ""};
    EXPECT_EQ(log, expected);
    // No ENTITIES section: an empty list, a pass over nothing, no count lines.
    EXPECT_EQ(result, 0);
}

TEST_F(ImportDriver, OnlyACircleIsSkippedAndGivesAWarning) {
    const auto log = import(kCircle);
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(has_line(log, "Warning when building the geometry model from the ENTITY-list."));
    // The count ends in column 41 of a total line, here after 29 characters of label and 11
    // blanks, and in column 44 of this skipped line.
    const std::vector<std::string> counts{"Total number of CIRCLEs read:           1",
                                          "",
                                          "Number of CIRCLEs skipped/not supported:   1",
                                          "",
                                          "",
                                          "",
                                          "Summary:",
                                          "     1 CIRCLE NOT SUPPORTED, NOTHING MADE"};
    EXPECT_EQ(count_lines(log), counts);
}

TEST_F(ImportDriver, FailuresGiveTheirResultAndStillCount) {
    struct Case {
        const char* name;
        int mode, build;
        bool file;
        int result;
        const char* line;
    };
    const Case cases[] = {
        {"no DXF file", 1, 1, false, dxf_import_result::no_file, "Error when opening DXF file."},
        {"mode 2", 2, 1, true, dxf_import_result::no_callbacks, "Error when initializing call-back interface."},
        {"no pass", 1, 0, true, 0, "-------------------Processing Messages--------------------"},
        {"journal pass", 1, 2, true, 3, "Warning when building the journal file from the ENTITY-list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // import() leaves the drawing alone when its text is empty, so the file of the case before
        // is removed here; the missing-file case then does not depend on its place in the table.
        // For the first case there is nothing to remove, and the failure is ignored.
        std::remove(scratch.path("drawing.dxf").c_str());
        const auto log = import(c.file ? kCircle : std::string(), c.mode, c.build);
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(has_line(log, c.line));
        // The Counting section is written also when the import stops before a pass, as with a
        // missing drawing or mode 2.
        EXPECT_TRUE(has_line(log, "-------------------Counting Messages--------------------"));
    }
}

TEST_F(ImportDriver, LogThatCannotBeCreatedReadsNothing) {
    write_file(scratch.path("drawing.dxf"), kCircle);
    dxf_stats_reset();
    // A mark left in the statistics: an import that gets as far as reading clears them, as
    // SecondImportStartsFromZero shows, and this POINT would be gone.
    dxf_stats_count(dxf_kind::point, 0, dxf_class::done);
    dxf_import(1, 1, result, scratch.path("drawing.dxf"), scratch.path("missing/drawing.log"));
    EXPECT_EQ(result, dxf_import_result::no_log);
    // Nothing was read or counted.
    EXPECT_EQ(dxf_statistics().kinds[0][0], 1);
}

TEST_F(ImportDriver, SecondImportStartsFromZero) {
    const std::string text = dxf_text(entities_section(
        {{0, "CIRCLE"}, {40, "1"}, {0, "POLYLINE"}, {70, "9"}, {0, "SEQEND"}, {0, "XLINE"}, {8, "0"}}));
    import(text);
    EXPECT_EQ(dxf_statistics().unknown, 2);  // the POLYLINE of flags 9 and the XLINE
    const auto log = import(kCircle);
    EXPECT_EQ(dxf_statistics().unknown, 0);
    EXPECT_FALSE(has_line(log, "Total number of UNKNOWNs read:          1"));
}

TEST(ImportStatistics, CountLinesTakeTheirColumns) {
    ScratchDirectory scratch;
    dxf_stats_reset();
    dxf_stats_count(dxf_kind::point, 0, dxf_class::done);
    dxf_stats_count(dxf_kind::point, 0, dxf_class::warning);
    // The second argument holds the POLYLINE flags and picks the sub-line: 1 counts under
    // CLOSED-POLYGON-M-DIRECTIONs, 16 under 3D-POLYGON-MESHs. The other kinds pass 0.
    dxf_stats_count(dxf_kind::polyline, 1, dxf_class::skipped);
    dxf_stats_count(dxf_kind::polyline, 16, dxf_class::error);
    dxf_stats_count(dxf_kind::polyline, 9, dxf_class::done);  // unknown
    dxf_stats_count(dxf_kind::dimension, 0, dxf_class::warning);
    dxf_stats_count(dxf_kind::viewport, 0, dxf_class::skipped);
    dxf_stats_count(25, 0, dxf_class::done);                  // unknown whatever the class
    dxf_stats_count(dxf_kind::line, 0, 4);                    // no class: nothing
    ASSERT_EQ(dxf_log_open(scratch.path("counts.log"), "x.dxf"), 0);
    // A marker between the log's header and the counts, so that the header can be cut off below
    // whatever its length.
    dxf_log_line("#");
    dxf_stats_write();
    ASSERT_EQ(dxf_log_close(), 0);
    auto log = lines_of(file_bytes(scratch.path("counts.log")));
    log.erase(log.begin(), std::find(log.begin(), log.end(), "#") + 1);
    // A total adds up the classes: the POINT done and the POINT with warning make 2. A kind
    // without a count gets no line. The 2 UNKNOWNs are the POLYLINE of flags 9 and kind 25; the
    // LINE of class 4 shows nowhere.
    const std::vector<std::string> expected{
        "Total number of POINTs read:            2",
        "Total number of POLYLINEs read:         2",
        "      CLOSED-POLYGON-M-DIRECTIONs:      1",
        "      3D-POLYGON-MESHs:                 1",
        "Total number of DIMENSIONs read:        1",
        "Total number of VIEWPORTs read:         1",
        "Total number of UNKNOWNs read:          2",
        "",
        "Number of POLYLINEs skipped/not supported:1",
        "     CLOSED-POLYGON-M-DIRECTIONs: 1",
        "Number of VIEWPORTs skipped/not supported: 1",
        "",
        "",
        "Number of POINTs with warning:    1",
        "Number of DIMENSIONs with warning:1",
        "",
        "Number of POLYLINEs with error:   1",
        "     3D-POLYGON-MESHs:            1",
    };
    EXPECT_EQ(log, expected);
}

TEST(ImportCallbacks, TableCoversTheSeventeenKindsForModeOneOnly) {
    // The failed set-up also leaves the table with status -1, whatever an earlier test did to it;
    // the geometry pass below needs that state to give -1.
    EXPECT_EQ(dxf_callbacks_init(2), -1);
    EXPECT_EQ(dxf_callbacks_get().status, -1);
    DxfDataArea* area = tg_create_data_area();
    LlList* entities = area->entities;
    // The list is taken out just for this call and put back before the area is released. The table
    // is not set up either, so -2 shows that the list is checked first.
    area->entities = nullptr;
    EXPECT_EQ(dxf_geometry_pass(area), -2);  // no entity list
    area->entities = entities;
    EXPECT_EQ(dxf_geometry_pass(area), -1);  // table not set up
    ASSERT_EQ(dxf_callbacks_init(1), 0);
    const DxfCallbacks table = dxf_callbacks_get();
    EXPECT_EQ(table.status, 0);
    DxfEntity circle;
    circle.kind = dxf_kind::circle;
    for (std::size_t i = 0; i < dxf_callback_kinds.size(); ++i) {
        EXPECT_NE(table.geometry[i], nullptr);
        EXPECT_EQ(table.journal[i](circle), 3);
    }
    EXPECT_EQ(table.geometry[static_cast<std::size_t>(dxf_callback_index(dxf_kind::circle))](circle, area), 3);
    EXPECT_EQ(dxf_callback_index(9), -1);
    EXPECT_EQ(dxf_journal_pass(nullptr), -2);
    EXPECT_EQ(dxf_journal_pass(area->entities), 0);
    tg_release_data_area(area);
}

TEST(ImportIdentification, SixTextsBlankPadded) {
    // The length of each string is the width of its field, and DXFBAN fills just that much. The x
    // characters show that the whole field is overwritten, also where the text is blank, as with
    // text4 and text5.
    std::string name(8, 'x'), title(40, 'x'), version(8, 'x'), text4(4, 'x'), text5(2, 'x'), date(12, 'x');
    DXFBAN(name, title, version, text4, text5, date);
    EXPECT_EQ(name, "DXF     ");
    EXPECT_EQ(title, "ORBIK DXF Read/Write library            ");
    EXPECT_EQ(version, "1.0-06  ");
    EXPECT_EQ(text4, "    ");
    EXPECT_EQ(text5, "  ");
    EXPECT_EQ(date, "10-FEB-2004 ");
}

}  // namespace
}  // namespace vantel
