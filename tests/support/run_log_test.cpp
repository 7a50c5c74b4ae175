/*
 * Tests the stores and the opening steps that a run depends on at its start. Texts put into the
 * identification store under OUTNAME and INPNAME steer OPNLOG and OPNINP, so a test stores the
 * name first and then opens. A failed open shows message boxes and stops the run with status 1;
 * the boxes are captured and compared as plain texts. The store, the program name, the arguments
 * and the units live outside the test class, so the fixture clears state around each test.
 */
#include "support/run_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows.h"
#include "support/arguments.h"
#include "support/batch_run.h"
#include "support/io_errors.h"
#include "support/run_stop.h"
#include "support/text.h"
#include "tests/support/configuration_fixture.h"
#include "tests/support/run_stops.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;
using testing_support::stop_status;

class RunLogTest : public testing_support::ConfigurationFixture {
protected:
    // The base fixture is set up first and torn down last, so the resets here run while its
    // directory and settings are in place.
    void SetUp() override {
        ConfigurationFixture::SetUp();
        ResetArgs();
        reset_batch_run();
        reset_window_system();
    }
    void TearDown() override {
        ResetArgs();
        reset_batch_run();
        reset_window_system();
        ConfigurationFixture::TearDown();
    }
    // IDSTOR uses one text argument for both directions and can write to it, so the constant value
    // is copied to a variable first.
    static void put(const std::string& key, const std::string& value) {
        std::string text = value;
        IDSTOR("PUT", key, text);
    }
    // The field starts as question marks, so a result ending in blanks proves that GET fills the
    // field to its full length.
    static std::string get(const std::string& key, std::size_t length = 90) {
        std::string value(length, '?');
        IDSTOR("GET", key, value);
        return value;
    }
    // The texts of the message boxes shown, without their line end.
    static Strings boxes() {
        // Checks the caption of each box on the way, so a test that compares the texts also covers
        // the captions.
        Strings texts;
        for (const CapturedBox& box : captured_message_boxes()) {
            EXPECT_EQ(box.caption, "Error");
            std::string text = box.text;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            texts.push_back(text);
        }
        return texts;
    }
    // The reason the unit layer gives for not making a new file NAME.
    static std::string reason(const std::string& name, std::size_t length) {
        // Provokes the same failure on unit 30 and asks IOEMSG for its text, so the expected
        // reason is not spelled out in the tests. NAME must be one that cannot be created.
        int status = 0;
        OPNTXT(30, "", name, "", "NEW", status);
        EXPECT_NE(status, 0);
        std::string text(length, ' ');
        IOEMSG(status, text);
        return std::string(trimmed(text));
    }
};

// --- Identification store --------------------------------------------------------------

TEST_F(RunLogTest, PutReplacesGetCutsAndUnknownKeysReadBlank) {
    put("INSTALLATION", "ACME Test Centre");
    put("OUTNAME", "first.log");
    put("OUTNAME", "second.log");
    EXPECT_EQ(get("OUTNAME"), padded("second.log", 90));
    EXPECT_EQ(get("INSTALLATION", 10), "ACME Test ");
    EXPECT_EQ(get("installation", 10), std::string(10, ' '));  // keys keep their letter case
    EXPECT_EQ(get("NEVER"), std::string(90, ' '));
    std::string padded_verb = "verb text";
    IDSTOR("PUT       ", "PADDED", padded_verb);  // verbs may come blank-padded
    EXPECT_EQ(get("PADDED", 9), "verb text");
    std::string value = "kept";
    // An unknown verb neither changes the caller's text nor stores anything under the key.
    IDSTOR("DROP", "NEVER", value);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(get("NEVER"), std::string(90, ' '));
}

TEST_F(RunLogTest, StoreHoldsAHundredKeysAndDropsNewOnesSilently) {
    // The 100 keys fill the store. KEY101 is then dropped without a message, while KEY100 can
    // still be changed because it needs no new place.
    for (int i = 1; i <= 100; ++i) put("KEY" + std::to_string(i), std::to_string(i));
    put("KEY101", "101");
    put("KEY100", "changed");
    EXPECT_EQ(get("KEY101"), std::string(90, ' '));
    EXPECT_EQ(get("KEY100", 7), "changed");
    EXPECT_EQ(get("KEY1", 3), "1  ");
}

TEST_F(RunLogTest, ProgramNameStore) {
    std::string name(6, '?');
    NAMPRG("GET", name);
    EXPECT_EQ(name, std::string(6, ' '));
    std::string program = "VANTELPROGRAM";
    // The 13 characters are stored whole: a field of 6 reads "VANTEL", and one of 25 reads the
    // full name and 12 blanks. The verb is accepted in either letter case.
    NAMPRG("PUT", program);
    std::string blank = "   ";
    NAMPRG("put", blank);  // a blank name leaves the stored one
    NAMPRG("GET", name);
    EXPECT_EQ(name, "VANTEL");
    std::string whole(25, '?');
    NAMPRG("get", whole);
    EXPECT_EQ(whole, padded("VANTELPROGRAM", 25));
}

// --- Run log -----------------------------------------------------------------------------

TEST_F(RunLogTest, RunLogIsProgramNameDotMlgInTheCurrentDirectory) {
    // An earlier log is kept under the added ending ".bak" rather than overwritten. The trailing
    // blanks of the program name do not become part of the file name.
    write("VANTEL.MLG", "earlier run\n");
    OPNLOG("VANTEL    ", 6);
    EXPECT_TRUE(unit_is_open(6));
    write_line(6, "this run");
    // The unit is closed before the file is read, so that the record is certain to be in it.
    close_unit(6);
    EXPECT_EQ(lines_of("VANTEL.MLG"), Strings{"this run"});
    EXPECT_EQ(lines_of("VANTEL.MLG.bak"), Strings{"earlier run"});
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RunLogTest, RunLogNamedByOutname) {
    put("OUTNAME", path("named.log"));
    OPNLOG("VANTEL", 6);
    write_line(6, "named");
    close_unit(6);
    EXPECT_EQ(lines_of("named.log"), Strings{"named"});
    EXPECT_FALSE(std::filesystem::exists(path("VANTEL.MLG")));
}

TEST_F(RunLogTest, NoopenAndAFileAlreadyOpenOpenNothing) {
    put("OUTNAME", "NOOPEN");
    // Unit 7 is used because nothing else here has it open, so an open unit 7 could only come from
    // OPNLOG.
    OPNLOG("VANTEL", 7);
    EXPECT_FALSE(unit_is_open(7));

    UnitSpec spec;
    spec.file = path("open.log");
    spec.status = UnitStatus::Replace;
    // The file is already open on unit 12. OPNLOG then leaves unit 7 closed and reports no error,
    // and it does not fall back on the default log name.
    ASSERT_EQ(open_unit(12, spec), 0);
    put("OUTNAME", path("open.log"));
    OPNLOG("VANTEL", 7);
    EXPECT_FALSE(unit_is_open(7));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(path("VANTEL.MLG")));
}

TEST_F(RunLogTest, RunLogThatCannotBeOpenedShowsTwoBoxesAndStopsWithStatusOne) {
    const std::string name = path("missing-directory/run.log");
    // The directory is missing, so the open fails. The first box names the file and the second
    // gives the reason.
    const std::string why = reason(name, 90);
    put("OUTNAME", name);
    EXPECT_EQ(stop_status([] { OPNLOG("VANTEL", 7); }), 1);
    EXPECT_EQ(boxes(), (Strings{"Error opening " + name, why}));
}

TEST_F(RunLogTest, BatchRunShowsOnlyTheBoxThatNamesTheFile) {
    // The batch mode is read from the arguments, so it has to be set before OPNLOG is called. The
    // exit status is 1 as in an interactive run.
    ASSERT_EQ(ParseArgString("/RUN-MODE=batch"), 0);
    const std::string name = path("missing-directory/run.log");
    put("OUTNAME", name);
    EXPECT_EQ(stop_status([] { OPNLOG("VANTEL", 7); }), 1);
    EXPECT_EQ(boxes(), Strings{"Error opening " + name});
}

TEST_F(RunLogTest, LongFileNamesAreCutInTheBox) {
    // The name is at least 98 characters long, well past the cut. "Error opening " takes 14
    // characters and 76 of the name follow, which makes a text of 90.
    const std::string name = path("missing-directory/" + std::string(80, 'n'));
    put("OUTNAME", name);
    EXPECT_EQ(stop_status([] { OPNLOG("VANTEL", 7); }), 1);
    const Strings texts = boxes();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Error opening " + name.substr(0, 76));
}

// --- Input file ------------------------------------------------------------------------------

TEST_F(RunLogTest, InputFileIsOpenedForReadingWhenNamed) {
    OPNINP("VANTEL", 5);  // no INPNAME: nothing happens
    EXPECT_TRUE(boxes().empty());

    // `write` gives the path of the file it made, and that path is what INPNAME must hold.
    put("INPNAME", write("commands.inp", "DEFINE POINT\n"));
    OPNINP("VANTEL", 21);
    std::string line;
    ASSERT_EQ(read_line(21, line), 0);
    EXPECT_EQ(line, "DEFINE POINT");
}

TEST_F(RunLogTest, InputFileThatCannotBeOpenedStops) {
    const std::string name = path("absent.inp");
    put("INPNAME", name);
    EXPECT_EQ(stop_status([] { OPNINP("VANTEL", 21); }), 1);
    // The second box is expected to hold the text that IOEMSG gives for status 29, compared
    // without its padding.
    std::string why(256, ' ');
    IOEMSG(29, why);
    EXPECT_EQ(boxes(), (Strings{"Error opening " + name, std::string(trimmed(why))}));
}

}  // namespace
}  // namespace vantel
