/*
 * These tests drive the message and print text windows on a window system whose windows, clicks
 * and printed pages can be inspected. A line sent to either window is stored in its edit control,
 * and the two differ when full: one drops old text, the other takes no more. The print window also
 * has buttons to clear, stop and print, and a stop stays in force until the window is reset.
 * Window records outlive the windows themselves, which lets a closed window come back in its old
 * place.
 */
#include "support/text_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows.h"
#include "support/windows_startup.h"

namespace vantel {
namespace {

class TextWindowsTest : public ::testing::Test {
protected:
    // The main window comes first because both text windows are made with it as parent, and they
    // are stacked only once both exist.
    void SetUp() override {
        reset_window_system();
        reset_text_windows();
        main_ = Rummain(program_instance(), "VANTEL", false);
        wimsgwin("VANTEL  8.2-02", main_);
        wiprtwin("VANTEL  8.2-02", main_);
        StackTextWindows();
    }
    // The printer entry and the failing page are global settings made by single tests, so they are
    // put back here for the next one.
    void TearDown() override {
        reset_window_system();
        reset_text_windows();
        set_default_printer_entry("");
        fail_printer_page(0);
    }

    // Looks up the window anew at each call, since a closed and reopened window has a different
    // edit control.
    static const std::string& message_text() { return edit_text(message_window()->edit); }
    static const std::string& print_text() { return edit_text(print_window()->edit); }

    WindowHandle main_ = kNoWindow;
};

TEST_F(TextWindowsTest, LinesArriveWithoutTrailingBlanksAndWithALineBreak) {
    const std::string line(120, 'M');
    wimsgline(line + "      ");
    EXPECT_EQ(message_text(), line + "\r\n");
    // Only trailing blanks are removed; the leading one stays.
    EXPECT_EQ(wiprtline(" P"), 0);
    EXPECT_EQ(print_text(), " P\r\n");
    int exists = 0;
    // EXMSGW answers through its argument. The comma operator makes the call finish before the
    // value is read.
    EXPECT_EQ((EXMSGW(exists), exists), 1);
}

TEST_F(TextWindowsTest, LinesWithoutTextWindowsDoNothing) {
    reset_window_system();
    reset_text_windows();
    // A line does not create a window that was never set up, unlike one whose window was closed by
    // the user.
    wimsgline("NOWHERE");
    EXPECT_EQ(AddPrintText("NOWHERE"), 0);
    EXPECT_EQ(PrintWindowState(), 0);
    int exists = 1;
    EXPECT_EQ((EXMSGW(exists), exists), 0);
    EXPECT_TRUE(windows_of_class("TextWClass").empty());
}

TEST_F(TextWindowsTest, MessageWindowDropsItsOlderHalfAtTheLimit) {
    const std::string line(98, 'x');  // 100 characters with the line end
    for (int i = 0; i < 300; ++i) wimsgline(line);
    // 300 lines of 100 characters fill the limit exactly, and nothing has been dropped so far.
    EXPECT_EQ(message_text().size(), 30000u);
    wimsgline("NEWEST");
    const std::string& text = message_text();
    // One more line makes the window drop about 15000 characters. The bounds leave some play
    // because the cut moves to the end of a line.
    EXPECT_LT(text.size(), 16000u);
    EXPECT_GT(text.size(), 14000u);
    EXPECT_EQ(text.substr(0, 100), line + "\r\n");  // cut at a line boundary
    EXPECT_EQ(text.substr(text.size() - 8), "NEWEST\r\n");
}

TEST_F(TextWindowsTest, PrintWindowKeepsWhatItsLimitAllows) {
    const std::string line(98, 'p');
    for (int i = 0; i < 301; ++i) wiprtline(line);
    // The 301st line finds no room and the size stays at 30000, where the message window would
    // have fallen to about half.
    EXPECT_EQ(print_text().size(), 30000u);
    EXPECT_EQ(print_text().substr(0, 100), line + "\r\n");
}

TEST_F(TextWindowsTest, AClosedWindowComesBackWhereTheUserLeftIt) {
    TextWindow* m = message_window();
    const WindowRect place{40, 50, 600, 250};
    move_window(m->window, place);
    wimsgline("BEFORE");
    // The record behind m stays valid: it loses its window handle but takes over the last
    // position.
    destroy_window(m->window);  // the user closes it
    EXPECT_EQ(m->window, kNoWindow);
    EXPECT_EQ(m->position, place);
    // This line opens the window again. The earlier text is gone, so only AFTER is found in it.
    wimsgline("AFTER");
    ASSERT_NE(m->window, kNoWindow);
    EXPECT_EQ(window_rect(m->window), place);
    EXPECT_EQ(window_title(m->window), "VANTEL  8.2-02    Message");
    EXPECT_EQ(message_text(), "AFTER\r\n");
    EXPECT_EQ(window_show_state(m->window), ShowState::Normal);
}

TEST_F(TextWindowsTest, PrintWindowHasFourButtonsWithTips) {
    const TextWindow& p = *print_window();
    ASSERT_EQ(p.buttons.size(), 4u);
    const std::vector<std::string> labels{" Clear ", " Stop ", " Print All ", " Print Selected "};
    const std::vector<std::string> tips{"Remove all text from window", "Stop adding text to window",
                                        "Hardcopy of all text", "Hardcopy of selected text"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.buttons[i].label, labels[i]);
        // Identifiers run upwards from 1000 in the order of the buttons.
        EXPECT_EQ(p.buttons[i].id, 1000 + static_cast<int>(i));
        EXPECT_EQ(tooltip_text(p.tool_tips, p.buttons[i].window), tips[i]);
    }
    // The search ignores case but compares the whole label, so "Print" alone finds nothing
    // although two labels contain it.
    EXPECT_EQ(FindTextButton(p, " print all "), p.buttons[2].window);
    EXPECT_EQ(FindTextButton(p, "Print"), kNoWindow);
    EXPECT_TRUE(message_window()->buttons.empty());
}

TEST_F(TextWindowsTest, ButtonsArePlacedOnlyWhenFourTextLinesRemain) {
    const TextWindow& p = *print_window();
    const WindowRect client = client_rect(p.window);
    EXPECT_LT(window_rect(p.edit).height(), client.height());
    for (const TextButton& b : p.buttons) EXPECT_EQ(window_show_state(b.window), ShowState::Normal);
    EXPECT_GT(window_rect(p.buttons[1].window).left, window_rect(p.buttons[0].window).right);

    // At a height of 80 the button row would leave fewer than four lines of text, so the buttons
    // are hidden and the edit control takes the whole client area.
    move_window(p.window, WindowRect{0, 0, 400, 80});
    EXPECT_EQ(window_rect(p.edit), client_rect(p.window));
    for (const TextButton& b : p.buttons) EXPECT_EQ(window_show_state(b.window), ShowState::Hidden);
}

TEST_F(TextWindowsTest, StopRefusesTextUntilTheWindowIsReset) {
    wiprtline("ONE");
    press_button(FindTextButton(*print_window(), " Stop "));
    // AddPrintText returns 1 for text taken, 2 after a stop, and 0 when there is no print window.
    EXPECT_EQ(AddPrintText("TWO"), 2);
    EXPECT_EQ(PrintWindowState(), 2);
    // The reset lifts the stop but keeps the text, so ONE is still there in front of THREE.
    ResetPrintWindow();
    EXPECT_EQ(AddPrintText("THREE"), 1);
    EXPECT_EQ(print_text(), "ONE\r\nTHREE\r\n");
    EXPECT_TRUE(print_window()->trim);
}

TEST_F(TextWindowsTest, PendingStopClickCountsWithoutADispatch) {
    // The click is only queued and no message loop runs, so AddPrintText itself has to notice the
    // waiting stop.
    queue_click(FindTextButton(*print_window(), " Stop "));
    EXPECT_EQ(AddPrintText("REFUSED"), 2);
    EXPECT_EQ(print_text(), "");
}

TEST_F(TextWindowsTest, ClearButtonEmptiesTheText) {
    wiprtline("GONE");
    // Buttons are pressed by position counted from 0, here " Clear ".
    PressTextButton(*print_window(), 0);
    EXPECT_EQ(print_text(), "");
}

TEST_F(TextWindowsTest, FirstAcceptedLineRestoresAMinimisedPrintWindow) {
    MinimiseTextWindow(*print_window());
    wiprtline("ONE");
    EXPECT_EQ(window_show_state(print_window()->window), ShowState::Normal);
    // Only the first line after opening or a reset brings the window up. A user who minimises it
    // later is left alone, until ResetPrintWindow makes the next line a first one again.
    MinimiseTextWindow(*print_window());
    wiprtline("TWO");
    EXPECT_EQ(window_show_state(print_window()->window), ShowState::Minimised);
    ResetPrintWindow();
    wiprtline("THREE");
    EXPECT_EQ(window_show_state(print_window()->window), ShowState::Normal);
}

TEST_F(TextWindowsTest, HardcopyPrintsLinesOnPagesOfTheDefaultPrinter) {
    // Seventy lines need two pages, 66 and 4, and the differing last line shows that the end of
    // the text was printed.
    for (int i = 1; i <= 70; ++i) wiprtline(i == 70 ? "Z" : "LINE " + std::to_string(i));
    PressTextButton(*print_window(), 2);  // " Print All " without a printer
    EXPECT_TRUE(printed_documents().empty());

    // The entry holds printer, driver and port, separated by commas.
    set_default_printer_entry("LaserJet,winspool,LPT1:");
    PressTextButton(*print_window(), 2);
    ASSERT_EQ(printed_documents().size(), 1u);
    const PrintedDocument& doc = printed_documents()[0];
    EXPECT_EQ(doc.name, "Print");
    EXPECT_TRUE(doc.completed);
    ASSERT_EQ(doc.pages.size(), 2u);  // 66 lines a page
    EXPECT_EQ(doc.pages[0].size(), 66u);
    EXPECT_EQ(doc.pages[0][0], "LINE 1");
    EXPECT_EQ(doc.pages[1].back(), "Z");

    PressTextButton(*print_window(), 3);  // " Print Selected " with nothing selected
    EXPECT_EQ(printed_documents().size(), 1u);
    edit_set_selection(print_window()->edit, 0, 8);
    PrintSelectedText(*print_window());
    ASSERT_EQ(printed_documents().size(), 2u);
    EXPECT_EQ(printed_documents()[1].pages[0], (std::vector<std::string>{"LINE 1"}));
}

TEST_F(TextWindowsTest, RefusedPageAbandonsThePrintout) {
    wiprtline("LINE");
    set_default_printer_entry("LaserJet,winspool,LPT1:");
    fail_printer_page(1);
    PrintAllText(*print_window());
    ASSERT_EQ(printed_documents().size(), 1u);
    // The document was begun and is therefore listed, but the refused first page keeps it from
    // being completed.
    EXPECT_FALSE(printed_documents()[0].completed);
    set_default_printer_entry("LaserJet,,LPT1:");  // no driver: nothing happens
    fail_printer_page(0);
    PrintAllText(*print_window());
    EXPECT_EQ(printed_documents().size(), 1u);
}

TEST_F(TextWindowsTest, ButtonQueueRefusesTheEleventhAndIncompleteButtons) {
    auto callback = [](TextWindow&) {};
    EXPECT_FALSE(AddTextButton("", "tip", callback));
    EXPECT_FALSE(AddTextButton("B", "tip", nullptr));
    // The two refused buttons took no place in the queue, as ten still fit. A tip may be empty,
    // but a label and a callback are required.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(AddTextButton("B" + std::to_string(i), "", callback));
    EXPECT_FALSE(AddTextButton("B10", "", callback));
    // The queued buttons go to the next window created. The zeros select default values, seen
    // below as a text limit of 10000 and 24 rows.
    TextWindow* w = NewTextWindow(main_, "Other", "Other", "", 0, 0, 0);
    EXPECT_EQ(w->buttons.size(), 10u);
    EXPECT_EQ(w->buttons.back().id, 1009);
    EXPECT_EQ(w->text_limit, 10000);
    EXPECT_EQ(w->rows, 24);
    // The third entry joins the message and print windows made in SetUp.
    EXPECT_EQ(text_window_table().size(), 3u);
}

TEST_F(TextWindowsTest, CarriageReturnsAreAddedBeforeBareLineFeeds) {
    // The line feed that already has a carriage return gets no second one, and a line feed at the
    // very start is handled too.
    EXPECT_EQ(ToCrLf("\nA\nB\r\nC"), "\r\nA\r\nB\r\nC");
    EXPECT_EQ(ToCrLf(""), "");
}

}  // namespace
}  // namespace vantel
