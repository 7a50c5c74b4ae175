/*
 * Exercises the simulated window system without a screen: message boxes are answered and captured,
 * windows send their messages to a recording procedure, and edit controls and fonts are queried
 * directly. Tests act through the public calls and then compare what was captured, either in
 * g_seen or in the captured boxes and console lines. That state is shared between tests, so the
 * fixture clears it around each one.
 */
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vantel {
namespace {

std::vector<std::string> g_seen;

// Logs Destroy, Size and Command as text in order of arrival and drops the rest, so a test can
// compare one list. Command keeps wparam, which carries the control's number.
std::intptr_t recording_proc(WindowHandle window, WindowMessage message, std::intptr_t wparam,
                             std::intptr_t) {
    switch (message) {
        case WindowMessage::Destroy: g_seen.push_back("destroy " + std::to_string(window)); break;
        case WindowMessage::Size: g_seen.push_back("size"); break;
        case WindowMessage::Command: g_seen.push_back("command " + std::to_string(wparam)); break;
        default: break;
    }
    return 0;
}

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_window_system();
        g_seen.clear();
    }
    void TearDown() override {
        reset_window_system();
        // Individual tests switch these two on. Undoing them here also covers a test that an
        // ASSERT left early.
        capture_console(false);
        fail_class_registration("");
    }
};

TEST_F(WindowSystemTest, MessageBoxesNeverBlockAndAnswerWithTheDefaultButton) {
    EXPECT_EQ(message_box(kNoWindow, "Saved.", "Information", BoxIcon::Information), kBoxOk);
    EXPECT_EQ(message_box(kNoWindow, "Enter YES to abort command, NO to continue", "Interrupt",
                          BoxIcon::Question, BoxButtons::YesNo, 2),
              kBoxNo);
    beep(440, 100);
    // Default button 9 does not exist in a box with two buttons; the answer is the last one,
    // Cancel. The beep just before belongs to this box, not to the one already captured.
    EXPECT_EQ(message_box(kNoWindow, "Bad", "Error", BoxIcon::Stop, BoxButtons::OkCancel, 9), kBoxCancel);
    const std::vector<CapturedBox>& boxes = captured_message_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].caption, "Interrupt");
    EXPECT_FALSE(boxes[1].beep_before);
    EXPECT_TRUE(boxes[2].beep_before);
    clear_captured_message_boxes();
    EXPECT_TRUE(captured_message_boxes().empty());
}

TEST_F(WindowSystemTest, ClassesWindowsAndTheirMessages) {
    ASSERT_TRUE(register_window_class("Test", recording_proc, "ICON"));
    EXPECT_FALSE(register_window_class("Test", recording_proc, ""));  // exists already
    EXPECT_EQ(window_class_icon("Test"), "ICON");
    EXPECT_EQ(create_window("Unknown", "x", kNoWindow, {}), kNoWindow);

    const WindowHandle w = create_window("Test", "Title", kNoWindow, WindowRect{0, 0, 208, 128});
    // The 1000 is the control's number and comes back as wparam of the parent's Command message.
    const WindowHandle b = create_window("button", " OK ", w, WindowRect{}, 1000);
    EXPECT_EQ(client_rect(w), (WindowRect{0, 0, 200, 100}));
    EXPECT_EQ(outer_rect_for_client(client_rect(w)).width(), 208);
    EXPECT_EQ(child_windows(w), (std::vector<WindowHandle>{b}));

    move_window(w, WindowRect{1, 1, 300, 300});
    press_button(b);
    queue_click(b);
    EXPECT_TRUE(click_pending(b));
    EXPECT_TRUE(click_pending(b));  // peeking leaves the click waiting
    dispatch_pending_messages();
    EXPECT_FALSE(click_pending(b));
    destroy_window(w);
    EXPECT_FALSE(window_exists(w));
    EXPECT_FALSE(window_exists(b));
    // Creating the window logs nothing, the move gives the one size, and the press and the queued
    // click give one command each. The button is destroyed with its parent but has another class,
    // so it leaves no entry.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"size", "command 1000", "command 1000",
                                                "destroy " + std::to_string(w)}));

    // A name not registered before, so the refusal comes from the forced failure and not from a
    // duplicate.
    fail_class_registration("Broken");
    EXPECT_FALSE(register_window_class("Broken", recording_proc, ""));
}

TEST_F(WindowSystemTest, EditControlKeepsItsLimitAndEchoesWhatItAdds) {
    capture_console(true);
    const WindowHandle e = create_window("edit", "", kNoWindow, WindowRect{0, 0, 100, 100}, 900);
    edit_set_limit(e, 10);
    edit_set_echo(e, true);
    EXPECT_EQ(edit_append(e, "ABCD\r\n"), 6u);
    // Six of the ten characters are taken, so only EFGH of these eight fits, and the count
    // returned is what was added.
    EXPECT_EQ(edit_append(e, "EFGHIJ\r\n"), 4u);
    EXPECT_EQ(edit_text(e), "ABCD\r\nEFGH");
    edit_remove_front(e, 6);
    EXPECT_EQ(edit_text(e), "EFGH");
    edit_set_text(e, "L1\r\nL2\r\nL3\r\n");  // a program's own setting is not cut
    EXPECT_EQ(edit_line_count(e), 4);
    edit_scroll_to_line(e, 9);
    // Lines count from 0 and the empty one after the last line feed is included: four lines, so 9
    // is held at 3.
    EXPECT_EQ(edit_first_visible_line(e), 3);
    // EFGH had no line end when it was echoed, so it waits and is joined by L1. The cut IJ is not
    // echoed, and removing text from the front takes nothing back.
    EXPECT_EQ(captured_console_lines(), (std::vector<std::string>{"ABCD", "EFGHL1", "L2", "L3"}));
}

// The line count is kept as the text changes; after every change it must
// equal the line feeds of the text plus one, appends cut at the limit and
// front removals that split a line included.
TEST_F(WindowSystemTest, EditControlLineCountFollowsEveryChange) {
    const WindowHandle e = create_window("edit", "", kNoWindow, WindowRect{0, 0, 100, 100}, 900);
    edit_set_limit(e, 20);
    auto counted = [&] {
        const std::string& text = edit_text(e);
        return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    // The steps build on each other. The first two leave 12 characters and 5 lines; the third has
    // room for 8, EEEE, a line end and FF, which makes 6 lines. Removing A, its line end and B
    // then leaves 5, and removing 100 empties the text.
    const std::vector<std::function<void()>> changes{
        [&] { edit_set_text(e, "A\r\nB\r\n"); },
        [&] { edit_append(e, "C\r\n\r\nD"); },
        [&] { edit_append(e, "EEEE\r\nFFFFFFFF\r\nG\r\n"); },  // cut at the limit
        [&] { edit_remove_front(e, 4); },                      // mid-line
        [&] { edit_remove_front(e, 100); },
        [&] { edit_append(e, "\n\n\n"); },
        [&] { edit_set_text(e, ""); },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        changes[k]();
        EXPECT_EQ(edit_line_count(e), counted()) << "after change " << k;
    }
}

TEST_F(WindowSystemTest, FontsFollowTheCellModel) {
    const FontHandle fixed = create_font("Courier New", 11, true);
    const FontHandle variable = create_font("MS Sans Serif", 11, false);
    int width = 0;
    int height = 0;
    text_extent(fixed, "abcd", width, height);
    // In a fixed font each cell has the same width, so four characters measure four average
    // widths; the height is the 11 asked for.
    EXPECT_EQ(width, 4 * font_metrics(fixed).average_width);
    EXPECT_EQ(height, 11);
    EXPECT_EQ(font_metrics(fixed).average_width, font_metrics(fixed).maximum_width);
    EXPECT_LT(font_metrics(variable).average_width, font_metrics(variable).maximum_width);
    EXPECT_EQ(stock_font(StockFont::System), stock_font(StockFont::System));
}

}  // namespace
}  // namespace vantel
