/*
 * Exercises program start-up through wistart against a simulated window system, then the message
 * box and rectangle helpers beside it. Tests drive the entry point with an argument string and a
 * flag, and read the outcome back from window queries, parsed arguments, captured console lines
 * and captured message boxes. That state outlives a single call, so the fixture resets it around
 * each test, and tests that start the program in a loop reset it again on every pass.
 */
#include "support/windows_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/windows.h"
#include "support/arguments.h"
#include "support/text.h"
#include "support/text_windows.h"

namespace vantel {
namespace {

// No line flag here: tests append one when they need it, and used alone with flag 0 this string
// gives the interactive start.
const std::string kDefaults = "/INTERFACE=PICK /STATUS=OLD /NAME=VANTEL";

class WindowsStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_window_system();
        reset_text_windows();
        ResetArgs();
        capture_console(true);
    }
    void TearDown() override {
        reset_window_system();
        reset_text_windows();
        ResetArgs();
        capture_console(false);
        // SetUp leaves the desktop rectangle and the registration failure alone, so a test that
        // sets either relies on this clean-up to keep it out of the next test.
        set_desktop_rect(std::nullopt);
        fail_class_registration("");
    }

    // Gives kNoWindow for two or more matches as well as for none, so a start that made a second
    // main window fails the checks too.
    static WindowHandle main_window() {
        const std::vector<WindowHandle> mains = windows_of_class("RumMainClass");
        return mains.size() == 1 ? mains[0] : kNoWindow;
    }
    // Folds a failed lookup into -99, so a missing argument shows up as a mismatch in the caller's
    // comparison.
    static int int_arg(const char* name) {
        int status = 0;
        const int value = GetArgInt(name, status);
        return status == 0 ? value : -99;
    }
};

TEST_F(WindowsStartupTest, ForcedExitMinimisesTheAnchorButKeepsTheEchoingTextWindows) {
    for (const std::string& args : {std::string("-L /FORCED-EXIT"), kDefaults + " -LINE /FORCED-EXIT", kDefaults + " /FORCED-EXIT"}) {
        // Each pass needs a fresh start: main_window() accepts exactly one match, and arguments
        // from the previous string could otherwise satisfy the checks below.
        reset_window_system();
        reset_text_windows();
        ResetArgs();
        EXPECT_EQ(wistart(program_instance(), "VANTEL", args, 0), 0) << args;
        const WindowHandle main = main_window();
        ASSERT_NE(main, kNoWindow);
        EXPECT_EQ(window_show_state(main), ShowState::Minimised);
        EXPECT_EQ(window_rect(main), (WindowRect{0, 0, 500, 100}));
        // The picture module finds the window handles as integer arguments.
        EXPECT_EQ(int_arg("HWND"), main);
        EXPECT_EQ(int_arg("HINST"), program_instance());
        // Their echo is all a batch run shows: "COMMAND INPUT FILE NOT FOUND" must reach the terminal.
        ASSERT_NE(message_window(), nullptr) << args;
        ASSERT_NE(print_window(), nullptr) << args;
        wimsgline("   ** NOT FOUND");
        EXPECT_EQ(captured_console_lines().back(), "   ** NOT FOUND") << args;
    }
}

TEST_F(WindowsStartupTest, EveryRunUsesTheLineInterfaceAndKnowsWhatItAskedFor) {
    // Pairs an argument string with the interface it requests. A later -L overrides the earlier
    // /INTERFACE=PICK, and a string that names no interface must report an empty request.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {kDefaults, "PICK"}, {kDefaults + " -L", "LINE"}, {"/INTERFACE=WINDOWS", "WINDOWS"}, {"/STATUS=NEW", ""}};
    for (const auto& [args, asked] : cases) {
        reset_window_system();
        reset_text_windows();
        ResetArgs();
        EXPECT_EQ(wistart(program_instance(), "VANTEL", args, 0), 0) << args;
        EXPECT_EQ(asked_interface(), asked) << args;
        // ARGTXT fills a blank-padded buffer, hence the ten spaces going in and the trim before
        // comparing.
        std::string value(10, ' ');
        int status = 0;
        ARGTXT("INTERFACE", value, status);
        EXPECT_EQ(trimmed(value), "LINE") << args;
    }
}

TEST_F(WindowsStartupTest, FlagAsksForTheAnchorWhateverTheArguments) {
    // The same arguments with flag 0 give a normal main window and two text windows; flag 1 alone
    // changes that to a minimised one without them.
    EXPECT_EQ(wistart(program_instance(), "VANTEL", kDefaults, 1), 0);
    EXPECT_TRUE(windows_of_class("TextWClass").empty());
    EXPECT_EQ(window_show_state(main_window()), ShowState::Minimised);
}

TEST_F(WindowsStartupTest, LineInterfaceWithoutForcedExitEchoesItsTextWindows) {
    EXPECT_EQ(wistart(program_instance(), "VANTEL", kDefaults + " -L", 0), 0);
    ASSERT_NE(message_window(), nullptr);
    ASSERT_NE(print_window(), nullptr);
    wimsgline("   ** A MESSAGE    ");
    wiprtline(" A PRINTED LINE");
    // Trailing blanks are dropped from the echo while leading ones stay, and both windows feed one
    // console in call order.
    EXPECT_EQ(captured_console_lines(), (std::vector<std::string>{"   ** A MESSAGE", " A PRINTED LINE"}));
}

TEST_F(WindowsStartupTest, InteractiveStartStacksTheTextWindowsAtTheBottom) {
    set_desktop_rect(WindowRect{0, 0, 1280, 1024});
    EXPECT_EQ(wistart(program_instance(), "VANTEL", kDefaults, 0), 0);
    const WindowHandle main = main_window();
    EXPECT_EQ(window_title(main), "VANTEL: System window");
    EXPECT_EQ(window_rect(main), (WindowRect{0, 1024, 100, 1524}));  // below the visible desktop
    EXPECT_EQ(window_show_state(main), ShowState::Normal);

    ASSERT_NE(message_window(), nullptr);
    ASSERT_NE(print_window(), nullptr);
    EXPECT_EQ(window_title(message_window()->window), "VANTEL      Message");
    EXPECT_EQ(window_title(print_window()->window), "VANTEL      Print");
    const WindowRect message = window_rect(message_window()->window);
    const WindowRect print = window_rect(print_window()->window);
    EXPECT_EQ(message.left, 0);
    EXPECT_EQ(message.bottom, 1024);
    EXPECT_EQ(print.left, 0);
    // Print sits two of its own heights above the desktop bottom. With a height of 300 it would
    // span 424 to 724, and the shorter message window, ending at 1024, would start below that.
    EXPECT_EQ(print.top, 1024 - 2 * print.height());
    EXPECT_LT(print.bottom, message.top + 1);
    EXPECT_GT(print.height(), message.height());  // 24 rows against 8
    // Without a graphics window the run is a line-interface run: its text
    // windows echo.
    wimsgline("SHOWN");
    EXPECT_EQ(captured_console_lines(), std::vector<std::string>{"SHOWN"});
}

TEST_F(WindowsStartupTest, MainWindowThatCannotBeMadeFailsTheStartUp) {
    fail_class_registration("RumMainClass");
    EXPECT_NE(wistart(program_instance(), "VANTEL", kDefaults, 0), 0);
    // Asserted first because the next checks index element 0. The failure must stop the start
    // before a text window is made.
    ASSERT_EQ(captured_message_boxes().size(), 1u);
    EXPECT_EQ(captured_message_boxes()[0].caption, "");
    EXPECT_EQ(captured_message_boxes()[0].text, "Rummain: Could not register main window");
    EXPECT_TRUE(windows_of_class("TextWClass").empty());
}

TEST_F(WindowsStartupTest, DestroyingTheMainWindowPostsQuit) {
    // Calls Rummain directly, so the quit can only come from destroying this one window.
    const WindowHandle main = Rummain(program_instance(), "VANTEL", false);
    EXPECT_FALSE(quit_posted());
    destroy_window(main);
    EXPECT_TRUE(quit_posted());
}

TEST_F(WindowsStartupTest, MessageBoxKindsChooseCaptionIconAndBeep) {
    struct Case {
        int kind;
        std::string caption;
        BoxIcon icon;
        bool beep;
    };
    // Kind 7 stands for an unlisted kind: it gets the stop icon like an error, but no caption and
    // no beep.
    for (const Case& c : std::vector<Case>{{100, "Information", BoxIcon::Information, false},
                                           {101, "Warning", BoxIcon::Exclamation, false},
                                           {102, "Error", BoxIcon::Stop, true},
                                           {110, "Help", BoxIcon::Question, false},
                                           {7, "", BoxIcon::Stop, false}}) {
        clear_captured_message_boxes();
        wimsgbox(c.kind, "TEXT OF THE BOX   ");
        ASSERT_EQ(captured_message_boxes().size(), 1u);
        const CapturedBox& box = captured_message_boxes()[0];
        EXPECT_EQ(box.caption, c.caption) << c.kind;
        EXPECT_EQ(box.icon, c.icon) << c.kind;
        EXPECT_EQ(box.beep_before, c.beep) << c.kind;
        // Trailing blanks go and a CR LF is appended, whatever the kind.
        EXPECT_EQ(box.text, "TEXT OF THE BOX\r\n");
    }
}

TEST_F(WindowsStartupTest, ScreenHelpersKeepSizesAndStayOnTheDesktop) {
    WindowRect screen;
    GetScreenRect(screen);
    EXPECT_EQ(screen, (WindowRect{0, 0, 1024, 768}));  // no desktop to ask

    WindowRect r{10, 20, 110, 70};
    MoveRectTo(r, 5, 6);
    EXPECT_EQ(r, (WindowRect{5, 6, 105, 56}));

    // Size is kept while the position shifts: right 1100 is 76 past 1024, so left becomes 924;
    // bottom 800 is 32 past 768, so top becomes 668.
    r = WindowRect{1000, 700, 1100, 800};
    ClampRectToScreen(r);
    EXPECT_EQ(r, (WindowRect{924, 668, 1024, 768}));
    r = WindowRect{-50, -10, 50, 40};
    ClampRectToScreen(r);
    EXPECT_EQ(r, (WindowRect{0, 0, 100, 50}));
    r = WindowRect{0, 0, 2000, 100};  // wider than the desktop: the left edge wins
    ClampRectToScreen(r);
    EXPECT_EQ(r.left, 0);

    r = WindowRect{0, 0, 100, 50};
    // The target's centre is (200, 150); taking off half of 100 by 50 puts the corner at (150,
    // 125).
    CentreRectOn(r, WindowRect{100, 100, 300, 200});
    EXPECT_EQ(r, (WindowRect{150, 125, 250, 175}));
}

}  // namespace
}  // namespace vantel
