// Start-up, model open and close and the emergency save, run in a fresh
// directory as the program runs them: the library start-up, the model open
// from the start-up arguments, and a fatal stop while the model is open.
#include <array>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "cmdinput/model_file_dialog.h"
#include "display/drawing/display_state.h"
#include "frame/model_open_close.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "modeldb/model_database.h"
#include "modeldb/unfinished_change.h"
#include "picture/core/picture_core.h"
#include "platform/units.h"
#include "support/arguments.h"
#include "support/messages.h"
#include "support/text.h"
#include "tests/support/run_frame_fixture.h"

namespace vantel {
namespace {

class StartupTest : public testing_support::RunFrameFixture {
protected:
    void TearDown() override {
        reset_model_open_close();
        reset_graphics_errors();
        RunFrameFixture::TearDown();
    }
    // A new "run": the arguments, the library start-up and the model open.
    int open_run(const std::string& arguments) {
        ResetArgs();
        ParseArgString(arguments);
        reset_model_open_close();
        CLRWDF();
        STARTP();
        int status = -99;
        MDLOPN(padded("VANTEL", 10), status);
        return status;
    }
    std::string log_text() {
        std::ifstream in(path("run.log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static int slot(int n) {
        int value = -99;
        float unused = 0.0f;
        int status = 0;
        GDBVDT(value, n, unused, 0, status);
        return value;
    }
};

TEST_F(StartupTest, FatalStopWhileOpenSavesOnceAndNextOpenReportsIt) {
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=M"), 0);
    EXPECT_EQ(slot(6), 1);  // open and not yet closed
    EXPECT_EQ(slot(7), 0);
    MSGPUT("BROKEN");
    EXPECT_EQ(stop_status([] { SYSERR("TESTER"); }), 1);
    EXPECT_FALSE(model_is_open());
    EXPECT_NE(log_text().find(" ----- FILES SAVED BY \"VANTEL:WINDUP\""), std::string::npos);

    const std::size_t before_reopen = log_text().size();
    ASSERT_EQ(open_run("/STATUS=OLD /NAME=M"), 0);
    EXPECT_EQ(slot(7), 1);
    EXPECT_EQ(slot(6), 1);  // the saved run closed in order; this one is open
    // The open reports the emergency save; the saved run is no unsaved one.
    flush_unit(6);  // the log unit buffers its records
    const std::string reported = log_text().substr(before_reopen);
    EXPECT_NE(reported.find("MODEL FILE CLOSED IRREGULARLY"), std::string::npos) << reported;
    EXPECT_NE(reported.find("SAVED BY WINDUP       1 TIMES"), std::string::npos) << reported;
    EXPECT_EQ(reported.find("NOT SAVED AT ALL"), std::string::npos) << reported;
    MDLCLS();
    EXPECT_FALSE(model_is_open());
}

// A stop while a command holds its change unfinished (MESH) saves nothing:
// the model keeps its last save, and the next open counts an unsaved run.
TEST_F(StartupTest, FatalStopInsideAnUnfinishedChangeKeepsTheLastSave) {
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=U"), 0);
    PUTI(197, 0);
    MDLCLS();
    ASSERT_EQ(open_run("/STATUS=OLD /NAME=U"), 0);
    EXPECT_EQ(stop_status([] {
                  const UnfinishedChange unfinished;
                  PUTI(197, 1);
                  MSGPUT("BROKEN");
                  SYSERR("TESTER");
              }),
              1);
    EXPECT_FALSE(change_unfinished());
    EXPECT_FALSE(model_is_open());
    EXPECT_NE(log_text().find("MODEL FILE NOT SAVED; IT KEEPS ITS LAST SAVE"), std::string::npos);
    EXPECT_EQ(log_text().find("FILES SAVED BY"), std::string::npos);

    PUTI(197, 0);
    const std::size_t before_reopen = log_text().size();
    ASSERT_EQ(open_run("/STATUS=OLD /NAME=U"), 0);
    EXPECT_EQ(GETI(197), 0);
    EXPECT_EQ(slot(7), 0);
    flush_unit(6);
    const std::string reported = log_text().substr(before_reopen);
    EXPECT_NE(reported.find("NOT SAVED AT ALL      1 TIMES"), std::string::npos) << reported;
    MDLCLS();
}

TEST_F(StartupTest, KeptSettingsAndNamingStateSurviveCloseAndOpen) {
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=K"), 0);
    PUTI(197, 1);
    PUTC(35, "PX");
    PUTR(201, 0.25f);
    PUTI(194, 1);
    int mode = 1;
    std::string mask = "AB*     ";
    int nchar = 3;
    PGNAMS(1, mode, mask, nchar);
    MDLCLS();
    ASSERT_FALSE(model_is_open());

    ASSERT_EQ(open_run("/STATUS=OLD /NAME=K"), 0);
    EXPECT_EQ(GETI(197), 1);
    std::string prefix(8, ' ');
    GETC(35, prefix);
    EXPECT_EQ(prefix, "PX      ");
    EXPECT_FLOAT_EQ(GETR(201), 0.25f);
    EXPECT_EQ(slot(81), 2);  // the mesh method version is the run's own, not the model's
    int m = 0;
    std::string mk(8, ' ');
    int n = 0;
    PGNAMS(0, m, mk, n);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(mk, "AB*     ");
    EXPECT_EQ(n, 3);
    MDLCLS();
}

TEST_F(StartupTest, PictureSettingsSurviveCloseAndOpenAndTheCloseReleasesTheDevices) {
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=P"), 0);
    PUTPRR(9, 5.0f);
    PUTLST(2, 3);
    PUTPRI(25, 12);
    SETPDV(1);
    INIDEV();
    ASSERT_EQ(ANYOPN(), 1);
    MDLCLS();
    EXPECT_EQ(ANYOPN(), 0);
    for (int k = 1; k <= 4; ++k) {
        int number = 0, state = -1, colours = 0;
        device_slot_state(k, number, state, colours);
        EXPECT_NE(state, 1) << k;
        EXPECT_NE(state, 3) << k;
    }

    // The start-up of the next run sets the defaults; the open brings the model's back.
    ASSERT_EQ(open_run("/STATUS=OLD /NAME=P"), 0);
    EXPECT_EQ(GETPRR(9), 5.0f);
    EXPECT_EQ(GETLST(2), 3);
    EXPECT_EQ(GETPRI(25), 12);
    EXPECT_EQ(GETPRR(20), 15.0f);
    EXPECT_EQ(GETLST(1), 1);
    MDLCLS();
}

TEST_F(StartupTest, DisplayFlagsAndValuesSurviveCloseAndOpen) {
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=D"), 0);
    DisplayState d = get_display_state();
    d.point_symbols = 0;
    d.line_name = 1;
    d.automatic_drawing = 1;
    d.load_case_shown = 7;
    d.load_options = {2, 1, 2, 1};
    d.material_names = 1;
    d.surface_normal = 1;  // beyond the stored fields: lives for the run only
    put_display_state(d);
    MDLCLS();

    ASSERT_EQ(open_run("/STATUS=OLD /NAME=D"), 0);
    const DisplayState& back = get_display_state();
    EXPECT_EQ(back.point_symbols, 0);
    EXPECT_EQ(back.line_name, 1);
    EXPECT_EQ(back.automatic_drawing, 1);
    EXPECT_EQ(back.point_name, 0);
    EXPECT_EQ(back.load_case_shown, 7);
    EXPECT_EQ(back.load_options, (std::array<int, 4>{2, 1, 2, 1}));
    EXPECT_EQ(back.material_names, 1);
    EXPECT_EQ(back.surface_normal, 0);
    EXPECT_EQ(back.display_set, -1);
    MDLCLS();
}

TEST_F(StartupTest, ModelWithTheEarlierDisplayLayoutOpensWithItsFlags) {
    // Earlier models kept the display flags as numbered bits (flag k as bit
    // k + 1, point symbols the tenth) and nine value words that nothing set.
    struct Case {
        int packed;
        int point_symbols;
        int line_name;
    };
    const std::array<Case, 3> cases{{{1 << 11, 1, 0}, {0, 0, 0}, {(1 << 11) | (1 << 15), 1, 1}}};
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=E"), 0);
    for (const Case& c : cases) {
        put_display_state(start_display_state());
        int status = 0;
        PDBVDT(c.packed, 11, 0.0f, 0, status);
        for (int slot_number : {66, 67, 68, 69, 70, 71, 72, 80}) PDBVDT(0, slot_number, 0.0f, 0, status);
        ASSERT_EQ(status, 0);
        SHWRST();
        const DisplayState& d = get_display_state();
        for (int k = 1; k <= kDisplayFlagCount; ++k)
            EXPECT_EQ(d.flag(k), (c.packed >> (k + 1)) & 1) << c.packed << " flag " << k;
        EXPECT_EQ(d.point_symbols, c.point_symbols) << c.packed;
        EXPECT_EQ(d.line_name, c.line_name) << c.packed;
        for (int k = 1; k <= kDisplayValueCount; ++k) EXPECT_EQ(d.value(k), 0) << k;
    }
    MDLCLS();
}

TEST_F(StartupTest, OpenFailuresFromTheCommandLineReturnAFailingStatus) {
    EXPECT_NE(open_run("/STATUS=OLD /NAME=ABSENT"), 0);
    EXPECT_FALSE(model_is_open());
    ASSERT_EQ(open_run("/STATUS=NEW /NAME=TWICE"), 0);
    MDLCLS();
    EXPECT_NE(open_run("/STATUS=NEW /NAME=TWICE"), 0);  // never replaced
    EXPECT_FALSE(model_is_open());
}

TEST_F(StartupTest, DialogTakesTheArgumentsWithoutAsking) {
    struct Case {
        const char* arguments;
        const char* prefix;
        const char* name;
        const char* status;
        int from;
        int code;
    };
    const Case cases[] = {
        {"/PREFIX=dir", "dir", "OLDNAME", "OLD", 1, 0},
        {"/NAME=M /STATUS=new", "", "M", "NEW", 1, 0},
        {"/NAME=M /STATUS=MAYBE", "", "M", "OLD", 1, -4},  // does not fit its 3 characters
    };
    for (const Case& c : cases) {
        ResetArgs();
        ParseArgString(std::string(c.arguments));
        std::string prefix(40, ' ');
        std::string name = padded("OLDNAME", 40);
        std::string status = "OLD";
        int from = -1;
        int code = -1;
        ASKMDF("", prefix, name, status, from, code);
        EXPECT_EQ(code, c.code) << c.arguments;
        if (code != 0) continue;
        EXPECT_EQ(from, c.from) << c.arguments;
        EXPECT_EQ(trimmed(prefix), c.prefix) << c.arguments;
        EXPECT_EQ(trimmed(name), c.name) << c.arguments;
        EXPECT_EQ(status, c.status) << c.arguments;
    }
}

TEST_F(StartupTest, GraphicsErrorsComeBackOrAreCountedOrStop) {
    // The run log and the message unit are both the fixture's log file.
    int input = 0, log = 6;
    AUXUNT(1, input, log);
    std::array<int, 7> returned{23, 5, 1, 3, 9, 0, 12};
    GRAERR(returned);
    EXPECT_EQ(returned[3], 1);
    EXPECT_EQ(GERRST()[0], 23);

    // A warning goes on; its first report reaches the log and the user, the
    // next of the same number neither.
    const auto count = [&](const std::string& text) {
        flush_unit(6);
        const std::string all = log_text();
        int n = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    };
    const std::string told = "Graphics library warning  40 in routine   5";
    std::array<int, 7> warning{40, 5, 1, 2, 9, 0, 12};
    GRAERR(warning);
    EXPECT_EQ(count(told), 1);
    EXPECT_EQ(count("**TAVO ERROR"), 1);
    GRAERR(warning);
    EXPECT_EQ(warning[3], 2);
    EXPECT_EQ(count(told), 1);
    EXPECT_EQ(count("**TAVO ERROR"), 1);

    std::array<int, 7> fatal{41, 5, 1, 3, 9, 0, 12};
    EXPECT_EQ(stop_status([&] { GRAERR(fatal); }), 1);
}

}  // namespace
}  // namespace vantel
