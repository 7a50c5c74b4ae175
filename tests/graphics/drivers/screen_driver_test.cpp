// The screen driver on the virtual display: pictures in device windows as PNG
// files, retained pictures drawn again from the picture store, the lower
// layer's drawing calls, device windows, and scripted input.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "graphics/drivers/device_table.h"
#include "graphics/drivers/drivers.h"
#include "graphics/drivers/screen_abort_check.h"
#include "graphics/drivers/windows/screen_driver.h"
#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "platform/scripted_input.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/support/run_log_fixture.h"

namespace vantel::screen_driver_test {
namespace {

// Reports of the running test, in the order they came. The hook is a plain function without a test
// object to write to, so the list stands at namespace level and SetUp empties it before the hook
// is set.
std::vector<std::array<int, 7>> g_reports;

// Keeps a copy of each report and then lowers a severity of 3 or more to 1 in the library's own
// block. The copy is taken first, so codes() still gives the severity as it was reported: error 40
// with severity 3 reads 403 there although the block goes back with 1.
void hook(std::span<int, 7> block) {
    std::array<int, 7> copy{};
    std::copy(block.begin(), block.end(), copy.begin());
    g_reports.push_back(copy);
    if (block[3] >= 3) block[3] = 1;
}

// Gives each test a fresh virtual display, empty driver and device tables, a recording error hook
// and a directory of its own for the window pictures. Drawing goes through the library, input is
// posted to the virtual windows, and results are read from PNG files, window surfaces, spied calls
// of the lower layer or codes(). A test opens its device itself; TearDown closes what is left
// open, so a test may stop at a failed ASSERT without releasing anything.
class ScreenDriverTest : public testing_support::RunLogFixture {
protected:
    // The window system and display are reset before the driver entries and the device table, and
    // TAVO runs when all of them are fresh. The output directory is handed over last, when it
    // exists and is empty.
    void SetUp() override {
        RunLogFixture::SetUp();
        reset_window_system();
        reset_virtual_display();
        g_reports.clear();
        set_graphics_error_hook(&hook);
        reset_driver_entries();
        reset_device_table();
        TAVO();
        // The test's name is part of the path, so tests of this fixture that run side by side in
        // several processes do not write to the same window-01.png.
        dir = std::filesystem::temp_directory_path() /
              ("vantel_screen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left its files here. An old window-01.png would upset
        // the checks that no file has been written yet.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        set_screen_output_directory(dir.string());
    }
    void TearDown() override {
        // The release of a device can still write its last pictures, so it must come before the
        // output directory is unset and removed further down.
        CLSALL();
        spy_screen_lower_layer(false);
        set_screen_output_directory(std::nullopt);
        set_graphics_error_hook(nullptr);
        TAVO();
        reset_virtual_display();
        reset_window_system();
        std::filesystem::remove_all(dir);
        RunLogFixture::TearDown();
    }

    // Error codes (10 * error + severity) reported so far.
    std::vector<int> codes() const {
        std::vector<int> out;
        // Word 0 is the error number and word 3 the severity: error 101 with severity 1 becomes
        // 1011, error 6 with severity 3 becomes 63.
        for (const auto& r : g_reports) out.push_back(10 * r[0] + r[3]);
        return out;
    }

    // Where the driver writes window-01.png; tests put their own input files here too, and
    // TearDown removes it with all it holds.
    std::filesystem::path dir;
};

// Window 1 is written when the screen is shown (a wait for input, the end of
// the run) and then only when something changed; the device's release shows
// the last pictures by itself.
TEST_F(ScreenDriverTest, PngIsWrittenWhenShownNotAtEveryEndOfPicture) {
    const std::filesystem::path png = dir / "window-01.png";
    NITDEV(72);
    // Three ends of picture, so that a file written at any one of them would be found by the check
    // after the loop.
    for (int picture = 1; picture <= 3; ++picture) {
        BGNPIC(picture);
        LINE(0.25f, 0.5f, 0);
        LINE(0.75f, 0.5f, 1);
        ENDPIC();
    }
    EXPECT_FALSE(std::filesystem::exists(png)) << "written at an end of picture";
    show_screen();
    EXPECT_TRUE(std::filesystem::exists(png));

    // With the file gone, a second write would show as a new file, without comparing times or
    // contents. Nothing is drawn between the two calls of show_screen, so the second has no change
    // to write.
    std::filesystem::remove(png);
    show_screen();
    EXPECT_FALSE(std::filesystem::exists(png)) << "written again without a change";

    // A new picture makes the window changed again, and this time show_screen is not called: the
    // file found after CLSALL can come from the release alone.
    BGNPIC(4);
    LINE(0.5f, 0.25f, 0);
    LINE(0.5f, 0.75f, 1);
    ENDPIC();
    CLSALL();
    ASSERT_TRUE(std::filesystem::exists(png)) << "the release did not write the last picture";
    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(read_png(png.string(), w, h, rgb));
    const std::size_t middle = 3 * (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(w / 2));
    EXPECT_EQ(rgb.substr(middle, 3), "\xff\xff\xff") << "the last picture's line is missing";

    // After the release nothing is left to show.
    std::filesystem::remove(png);
    show_screen();
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(ScreenDriverTest, LineInFirstPictureIsWrittenAsPng) {
    NITDEV(72);
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.75f, 0.5f, 1);
    ENDPIC();
    int w = 0, h = 0;
    std::string rgb;
    show_screen();  // the pictures as a wait for input shows them
    ASSERT_TRUE(read_png((dir / "window-01.png").string(), w, h, rgb));
    EXPECT_EQ(w, 818);
    EXPECT_EQ(h, 613);
    const auto white = [&](int x, int y) {
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        // The bytes are compared with the character '\xff' and not with 255: where char is signed,
        // the byte reads as -1 and would not equal 255.
        return rgb[at] == '\xff' && rgb[at + 1] == '\xff' && rgb[at + 2] == '\xff';
    };
    // Picture rows count from the top and y from the bottom, so y 0.5, which is 306 pixels up,
    // lies in row 612 - 306 = 306.
    const int row = 612 - 306;
    int lit = 0, first = -1, last = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!white(x, y)) continue;
            ++lit;
            EXPECT_EQ(y, row) << "x " << x;
            if (first < 0) first = x;
            last = x;
        }
    }
    EXPECT_NEAR(first, 153, 1);
    EXPECT_NEAR(last, 459, 1);
    // All lit pixels lie in one row, so FIRST and LAST are its ends, and a count equal to the
    // distance between them plus one means a line without gaps: 459 - 153 + 1 = 307.
    EXPECT_EQ(lit, last - first + 1);
    EXPECT_TRUE(codes().empty());
}

// One move and 250 draws make 251 points, more than one polyline of 200 holds. The first polyline
// takes 200 points, or 400 integers; the second begins with the last of them again and adds the
// other 51, so 52 points or 104 integers.
TEST_F(ScreenDriverTest, DrawsAreBatchedInPolylinesOf200Points) {
    NITDEV(72);
    BGNPIC(1);
    spy_screen_lower_layer(true);
    LINE(0.1f, 0.1f, 0);
    // The height changes between 0.3 and 0.1 from point to point, so neighbouring points are
    // clearly apart and the points do not lie on one straight line.
    for (int i = 1; i <= 250; ++i) LINE(0.1f + 0.003f * static_cast<float>(i), i % 2 == 0 ? 0.1f : 0.3f, 1);
    ENDPIC();
    std::vector<std::vector<int>> lines;
    for (const SpiedCall& c : spied_screen_calls()) {
        if (c.routine == "gw_polyline") lines.push_back(c.ints);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 400u);
    EXPECT_EQ(lines[1].size(), 104u);
    // Integers 398 and 399 are x and y of the 200th point. Without this shared point there would
    // be a gap in the line where the two polylines meet.
    EXPECT_EQ(lines[1][0], lines[0][398]);
    EXPECT_EQ(lines[1][1], lines[0][399]);
}

// After the rectangle is checked, the same window numbers serve for the refusals: a window opened
// twice, a number out of range and a clear of a window that was not opened. The codes pile up in
// g_reports, so the first refusal is compared as the whole list and the later ones by their last
// entry.
TEST_F(ScreenDriverTest, ChildWindowWithoutGeometryGetsTheDefaultRectangle) {
    NITDEV(72);
    RSZDWI(1, 1000, 800, 1);
    NITDWI(2, 2, 1);
    const WindowRect r = window_rect(screen_window_handle(2));
    EXPECT_EQ(r, (WindowRect{159, 200, 159 + 480, 200 + 400}));
    EXPECT_TRUE(codes().empty());
    // Window 2 is already open, so this gives error 101 with severity 1, which codes() shows as
    // 1011.
    NITDWI(2, 2, 1);
    EXPECT_EQ(codes(), std::vector<int>{1011});
    NITDWI(31, 1, 0);
    EXPECT_EQ(codes().back(), 1051);
    CLRDWI(7);
    EXPECT_EQ(codes().back(), 1001);
    EXPECT_EQ(g_reports.back()[2], 1);  // the window's argument
    // Word 5 of the report carries the refused window number itself, here the 7 given to CLRDWI.
    EXPECT_EQ(g_reports.back()[5], 7);
}

TEST_F(ScreenDriverTest, CloseBoxTwicePostsOneNotification) {
    NITDEV(72);
    const WindowHandle h = screen_window_handle(1);
    post_close(h);
    post_close(h);
    QueuedMessage m;
    // Stops after two messages on purpose. Dispatching until the queue is empty would also take
    // out the notifications that the two closes post, and the count below would find none.
    for (int i = 0; i < 2 && peek_message(m, true); ++i) dispatch_message(m);
    int notices = 0;
    while (peek_message(m, true)) notices += m.message == WindowMessage::User98 ? 1 : 0;
    EXPECT_EQ(notices, 1);
}

// Waits for locator 211 and gives value, class, modifiers, press flag; the wait's result in RESULT.
std::array<int, 4> wait_211(int& result) {
    // Both arrays start at zero, so a wait that ends without input gives class 0 and value 0 here
    // and not the remains of an earlier event.
    std::array<int, 5> ints{};
    std::array<float, 4> reals{};
    // The list of locators ends with -1, and the time of 0.0 lets the wait return at once when
    // nothing is queued. A test must therefore post its events before it calls this.
    result = INWAIT(0.0f, std::array<int, 2>{211, -1}, ints, 4, reals, 4);
    return {ints[0], ints[1], ints[2], ints[3]};
}

// Each wait takes one event from the queue. The class tells the kinds apart: 3 for a function key,
// whose number is the value, 4 for Page Up, whose key code 33 comes in the third word, and 2 for a
// character.
TEST_F(ScreenDriverTest, ScriptedKeysCharactersAndPastedText) {
    NITDEV(72);
    const WindowHandle h = screen_window_handle(1);
    int result = 0;
    post_key(h, 116);  // F5
    // This wait uses up the one key posted, which is why the next wait meets an empty queue.
    EXPECT_EQ(wait_211(result)[1], 3);
    EXPECT_EQ(wait_211(result)[0], 0) << "an empty queue ends the wait without input";
    EXPECT_EQ(result, 0);
    post_key(h, 116);
    std::array<int, 4> r = wait_211(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r[0], 5);
    post_key(h, 33);  // Page Up
    r = wait_211(result);
    EXPECT_EQ(r[1], 4);
    EXPECT_EQ(r[2], 33);
    set_clipboard_text("AB");
    // One Ctrl+V stands for the whole clipboard text: its characters come one to a wait, as if
    // typed, so two waits follow this single post.
    post_char(h, 22);  // Ctrl+V
    r = wait_211(result);
    EXPECT_EQ(r[0], 'A');
    EXPECT_EQ(r[1], 2);
    r = wait_211(result);
    EXPECT_EQ(r[0], 'B');
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, ScriptedInputFileFeedsTheWaitsAnEventAtATime) {
    NITDEV(72);
    const std::filesystem::path events = dir / "events.txt";
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before the driver is told to read it.
    std::ofstream(events) << "type AB\nkey F5\nclick 1 0 0 2 SHIFT\nclick 9 0.5 0.5\nkey RETURN\n";
    set_scripted_input_file(events.string());
    int result = 0;
    std::array<int, 5> ints{};
    std::array<float, 4> reals{};
    const auto wait = [&] {
        // The same arrays serve every wait of this test, so the integers are cleared first;
        // otherwise an event left from the wait before could pass for a new one.
        ints.fill(0);
        result = INWAIT(0.0f, std::array<int, 2>{211, -1}, ints, 4, reals, 4);
        return std::array<int, 3>{ints[0], ints[1], ints[2]};
    };
    // Keys arrive in the keyboard window (window 1 here: no drawing window).
    EXPECT_EQ(wait(), (std::array<int, 3>{'A', 2, 0}));
    EXPECT_EQ(wait(), (std::array<int, 3>{'B', 2, 0}));
    EXPECT_EQ(wait(), (std::array<int, 3>{5, 3, 0}));
    // Button 2 pressed and released at the lower left corner with Shift.
    EXPECT_EQ(wait(), (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(reals[0], 0.0f);
    EXPECT_LT(reals[1], 0.01f);
    // Window 9 does not exist: that line is reported and skipped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(wait(), (std::array<int, 3>{13, 2, 0}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("line 4"), std::string::npos);
    // Used up: the wait ends without input, now and later.
    wait();
    EXPECT_EQ(result, 0);
    wait();
    EXPECT_EQ(result, 0);
    // The test takes its script off itself; neither SetUp nor TearDown of this fixture sets the
    // input file.
    set_scripted_input_file(std::nullopt);
}

TEST_F(ScreenDriverTest, WaitWithoutToolsReportsNoToolActive) {
    NITDEV(72);
    std::array<int, 1> ints{};
    std::array<float, 1> reals{};
    // The list holds nothing but its end mark -1. The wait gives -1, unlike the 0 of a wait that
    // had a locator but met no input, and reports error 40 with severity 3.
    EXPECT_EQ(INWAIT(0.0f, std::array<int, 1>{-1}, ints, 0, reals, 0), -1);
    EXPECT_EQ(codes(), std::vector<int>{403});
}

// The interrupt check asks nothing while no key was pressed. After the hot key 27 it shows one
// message box and its result is no longer zero. Earlier boxes are cleared first so that the count
// of one belongs to this check.
TEST_F(ScreenDriverTest, InterruptCheckAfterShiftEscapeAbandonsTheCommand) {
    NITDEV(72);
    clear_captured_message_boxes();
    EXPECT_EQ(CMDABT(), 0);
    post_hot_key(27);
    EXPECT_NE(CMDABT(), 0);
    ASSERT_EQ(captured_message_boxes().size(), 1u);
    EXPECT_EQ(captured_message_boxes()[0].caption, "Abort command");
}

// The same question one layer down, through gw_abort_check, with the answer given back in its
// argument. Three calls show its course: 0 and no box before the key, 27 after the key with the
// box shown, and 0 again because the key was used up.
TEST_F(ScreenDriverTest, ShiftEscapeAsksWhetherToAbort) {
    NITDEV(72);
    clear_captured_message_boxes();
    int answer = 0;
    gw_abort_check(answer);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(captured_message_boxes().empty());
    post_hot_key(27);
    gw_abort_check(answer);
    ASSERT_EQ(captured_message_boxes().size(), 1u);
    EXPECT_EQ(captured_message_boxes()[0].caption, "Abort command");
    EXPECT_EQ(captured_message_boxes()[0].text, "Enter YES to abort command, NO to continue");
    EXPECT_EQ(answer, 27);
    gw_abort_check(answer);
    EXPECT_EQ(answer, 0) << "the pressed key is cleared";
}

// Sends one order to the screen driver: class, subclass, argument and parameter words.
void order(int cls, int sub, int argument, std::vector<std::int32_t> params = {}) {
    GraphicsOrderBlock& o = GORDER();
    // The class takes the lowest four bits of the word, the subclass the next four and the
    // argument the rest, so class and subclass must stay below 16. Class 7, subclass 1 with
    // argument 2 gives 7 + 16 + 512 = 535. The sum is made unsigned, where a large argument cannot
    // overflow.
    o.word = static_cast<std::int32_t>(static_cast<std::uint32_t>(cls + 16 * sub) + 256u * static_cast<std::uint32_t>(argument));
    // The length counts the order word itself besides its parameters, so an order without
    // parameters has length 1.
    o.length = static_cast<int>(params.size()) + 1;
    for (std::size_t i = 0; i < params.size(); ++i) o.params[i] = params[i];
    // Function 2 hands over the order that stands in the shared block; the block must therefore be
    // filled before the call. This goes straight to the driver, past the kernel's own drawing
    // calls.
    int function = 2;
    DRVWSC(function);
}

// Order parameters are integer words, so a real travels as its bit pattern. An ordinary conversion
// would turn 0.5 into 0.
std::int32_t real(float v) { return std::bit_cast<std::int32_t>(v); }

// A text of CHARS at (x, y) with baseline end (ax, ay) and up-vector end (bx, by), in window coordinates.
void text(float x, float y, float ax, float ay, float bx, float by, const std::string& chars) {
    // The three orders of class 5 give the start, the baseline end and the up-vector end, each
    // with a third coordinate of 0. They come before the characters, which are drawn with the
    // positions last given.
    order(5, 1, 0, {real(x), real(y), real(0.0f)});
    order(5, 5, 0, {real(ax), real(ay), real(0.0f)});
    order(5, 9, 0, {real(bx), real(by), real(0.0f)});
    std::vector<std::int32_t> words;
    // Two characters go into a word, the first in the higher byte: "[x" is 256 * 91 + 120 = 23416.
    // An odd last character is paired with a blank (32), and the order's argument still carries
    // the true number of characters.
    for (std::size_t i = 0; i < chars.size(); i += 2) {
        const int second = i + 1 < chars.size() ? static_cast<unsigned char>(chars[i + 1]) : 32;
        words.push_back(256 * static_cast<unsigned char>(chars[i]) + second);
    }
    order(7, 1, static_cast<int>(chars.size()), words);
}

// Gives copies of the spied calls of one routine in the order they were made, so a test can
// compare them by index while other routines were called in between.
std::vector<SpiedCall> calls_of(const std::string& routine) {
    std::vector<SpiedCall> out;
    for (const SpiedCall& c : spied_screen_calls()) {
        if (c.routine == routine) out.push_back(c);
    }
    return out;
}

// The line goes on from (0.5, 0.1) in another colour, so the second polyline must begin at the
// point where the first ended. In pixels that is (306, 61), from 0.5 * 612 = 306 and 0.1 * 612 =
// 61.2; y still counts upwards in these calls.
TEST_F(ScreenDriverTest, ColourChangeSplitsThePolylineAtItsPoint) {
    NITDEV(72);
    BGNPIC(1);
    spy_screen_lower_layer(true);
    LINE(0.1f, 0.1f, 0);
    LINE(0.5f, 0.1f, 1);
    COTIND(2);
    LINE(0.5f, 0.5f, 1);
    ENDPIC();
    const std::vector<SpiedCall> lines = calls_of("gw_polyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].ints, (std::vector<int>{61, 61, 306, 61}));
    EXPECT_EQ(lines[1].ints, (std::vector<int>{306, 61, 306, 306}));
}

TEST_F(ScreenDriverTest, LineStyleTwoDrawsOnlyTheEndDot) {
    NITDEV(72);
    BGNPIC(1);
    // The line style is set by an order sent straight to the driver, while the line itself is
    // drawn through the kernel.
    order(8, 1, 2);
    LINE(0.1f, 0.1f, 0);
    LINE(0.5f, 0.1f, 1);
    ENDPIC();
    // Reads the window's surface directly, which needs no PNG file and no show_screen. Rows count
    // from the top here, hence 612 - 61 for the line at y 0.1.
    const SurfaceHandle s = window_surface(screen_window_handle(1));
    int lit = 0;
    for (int y = 0; y < 613; ++y) {
        for (int x = 0; x < 818; ++x) lit += surface_pixel(s, x, y) == Rgb{255, 255, 255} ? 1 : 0;
    }
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(surface_pixel(s, 306, 612 - 61), (Rgb{255, 255, 255}));
}

// A line drawn on from where a solid line ended goes on in its polyline and
// lights the pixels that two polylines would; a patterned line starts a
// polyline of its own (its pattern starts at its first point).
TEST_F(ScreenDriverTest, LineFromTheEndOfASolidLineGoesOnInItsPolyline) {
    struct Drawing {
        std::size_t polylines = 0;
        std::vector<int> lit;
    };
    // Points of LINE as x, y and pen, drawn in a picture of their own.
    const auto draw = [](const std::vector<std::array<float, 3>>& points) {
        // The device is opened and closed within each call, so the lit pixels and the polylines
        // belong to this one drawing.
        NITDEV(72);
        BGNPIC(1);
        spy_screen_lower_layer(true);
        for (const std::array<float, 3>& p : points) LINE(p[0], p[1], static_cast<int>(p[2]));
        ENDPIC();
        Drawing d;
        d.polylines = calls_of("gw_polyline").size();
        const SurfaceHandle s = window_surface(screen_window_handle(1));
        for (int y = 0; y < 613; ++y) {
            for (int x = 0; x < 818; ++x) {
                // Any pixel that is not black counts, stored as one number, row * 818 + column.
                // The scan runs in a fixed order, so two drawings that light the same pixels give
                // equal lists whichever line was drawn first.
                if (!(surface_pixel(s, x, y) == Rgb{})) d.lit.push_back(y * 818 + x);
            }
        }
        // Surface and spied calls have been read by now. They must be, since CLSALL takes the
        // window away.
        spy_screen_lower_layer(false);
        CLSALL();
        return d;
    };
    struct Case {
        const char* name;
        float pen;
        // Polylines expected when the second line starts at the end of the first: 1 for the solid
        // pen, 2 for the dashed one.
        std::size_t polylines;
    };
    for (const Case& c : {Case{"solid", 1.0f, 1}, Case{"dashed", 4.0f, 2}}) {
        // Both drawings hold the same two lines. ON draws the second from the end of the first,
        // with a move to the same point between; APART draws them the other way round, so the pen
        // must jump and two polylines are certain. Equal pixels then show that joining the lines
        // changes nothing in the picture.
        const Drawing on = draw({{0.1f, 0.1f, 0.0f}, {0.5f, 0.23f, c.pen}, {0.5f, 0.23f, 0.0f}, {0.62f, 0.6f, c.pen}});
        const Drawing apart =
            draw({{0.5f, 0.23f, 0.0f}, {0.62f, 0.6f, c.pen}, {0.1f, 0.1f, 0.0f}, {0.5f, 0.23f, c.pen}});
        EXPECT_EQ(on.polylines, c.polylines) << c.name;
        EXPECT_EQ(apart.polylines, 2u) << c.name;
        EXPECT_FALSE(on.lit.empty()) << c.name;
        EXPECT_EQ(on.lit, apart.lit) << c.name;
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, TextsOfTheDriver) {
    NITDEV(72);
    BGNPIC(1);
    spy_screen_lower_layer(true);
    // Start (0.1, 0.1), baseline end (0.3, 0.1) and up-vector end (0.5, 0.1) lie on one line, so
    // the text has no height direction and nothing is passed on to gw_text.
    text(0.1f, 0.1f, 0.3f, 0.1f, 0.5f, 0.1f, "AB");  // up vector along the baseline
    EXPECT_TRUE(calls_of("gw_text").empty());

    text(0.1f, 0.1f, 0.2f, 0.1f, 0.1f, 0.15f, "[x");
    // The second text gets a new baseline end and up vector but no start order (class 5, subclass
    // 1), so it has to begin where the first text ended.
    order(5, 5, 0, {real(0.3f), real(0.1f), real(0.0f)});
    order(5, 9, 0, {real(0.2f), real(0.15f), real(0.0f)});
    order(7, 1, 2, {256 * '[' + 'y'});
    order(8, 12, 1);
    text(0.1f, 0.5f, 0.2f, 0.5f, 0.1f, 0.55f, "[z");
    const std::vector<SpiedCall> texts = calls_of("gw_text");
    ASSERT_EQ(texts.size(), 3u);
    // Integers 0 and 1 of a text call are its position and integer 2 its first character. The
    // bracket has code 91, so 198 shows that it was exchanged for a national letter; after the
    // order of class 8, subclass 12 it goes through as it is.
    EXPECT_EQ(texts[0].ints[2], 198) << "the national set of the open";
    EXPECT_EQ(texts[1].ints[1], texts[0].ints[1]) << "the second text continues on the line";
    EXPECT_GT(texts[1].ints[0], texts[0].ints[0]);
    EXPECT_EQ(texts[2].ints[2], '[') << "after the language order with 1";
}

TEST_F(ScreenDriverTest, PixelArrayGoesInRowsOf200) {
    NITDEV(72);
    BGNPIC(1);
    spy_screen_lower_layer(true);
    // 450 pixels from column 10 are split into 200, 200 and 50, starting at 10, 210 and 410. The
    // last pixel is in column 10 + 449 = 459, which is the one read back from the surface, 20 rows
    // above the bottom.
    screen_pixel_array(10, 20, std::vector<int>(450, 2));
    const std::vector<SpiedCall> rows = calls_of("gw_pixel_row");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ints, (std::vector<int>{10, 20, 200}));
    EXPECT_EQ(rows[1].ints, (std::vector<int>{210, 20, 200}));
    EXPECT_EQ(rows[2].ints, (std::vector<int>{410, 20, 50}));
    EXPECT_EQ(surface_pixel(window_surface(screen_window_handle(1)), 459, 612 - 20), (Rgb{255, 0, 0}));
}

TEST_F(ScreenDriverTest, RubberBandRectangleStaysInTheClientArea) {
    NITDEV(72);
    WRITOL(211, std::array<int, 1>{8}, 1, {}, 0);
    const WindowHandle h = screen_window_handle(1);
    post_mouse(h, WindowMessage::LeftDown, 100, 500, kMouseLeft);
    // The mouse leaves the window at the right and above the top. Mouse positions count y
    // downwards from the top of the client area, so -300 lies above it.
    post_mouse(h, WindowMessage::MouseMove, 5000, -300, kMouseLeft);
    post_mouse(h, WindowMessage::LeftUp, 5000, -300, 0);
    std::array<int, 5> ints{};
    std::array<float, 4> reals{};
    EXPECT_EQ(INWAIT(0.0f, std::array<int, 2>{211, -1}, ints, 4, reals, 4), 1);
    EXPECT_EQ(ints[1], 1);
    // The first pair is the corner where the button was released, drawn back to the last column,
    // 817, and the top row, 612 pixels up. The second pair is the corner of the press: x 100 and y
    // 612 - 500 = 112. Dividing by 612 turns pixels into units.
    EXPECT_FLOAT_EQ(reals[0], 817.0f / 612.0f);
    EXPECT_FLOAT_EQ(reals[1], 612.0f / 612.0f);
    EXPECT_FLOAT_EQ(reals[2], 100.0f / 612.0f);
    EXPECT_FLOAT_EQ(reals[3], 112.0f / 612.0f);
    // Pressing the button takes the mouse for the window; it must be given back at the release,
    // even outside the window, or later mouse input would still go there.
    EXPECT_EQ(mouse_capture(), kNoWindow);
}

TEST_F(ScreenDriverTest, WindowEventsWithCloseEvents) {
    NITDEV(72);
    WRITOL(911, std::array<int, 1>{1}, 1, {}, 0);
    const WindowHandle h = screen_window_handle(1);
    // A resize arrives as class 11 with the window's number as its value, and one wait uses it up.
    post_resize(h, 500, 400);
    int result = 0;
    std::array<int, 4> r = wait_211(result);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[1], 11);
    EXPECT_EQ(wait_211(result)[1], 0) << "a resize is reported once";
    // A single close is posted, yet three waits in a row give class 13: unlike the resize, a close
    // is reported again at each of these waits.
    post_close(h);
    EXPECT_EQ(wait_211(result)[1], 13);
    EXPECT_EQ(wait_211(result)[1], 13);
    EXPECT_EQ(wait_211(result)[1], 13);
}

TEST_F(ScreenDriverTest, DeviceDataGivesTheWindowInUnits) {
    NITDEV(72);
    std::array<int, 27> ints{};
    std::array<float, 7> reals{};
    DATDEV(ints, 27, reals, 7);
    EXPECT_EQ(ints[17], 255);
    EXPECT_EQ(ints[25], 30);
    // The window is 818 x 613 pixels, so its last column and row are 817 and 612. With 612 pixels
    // to the unit the height is exactly 1 and the width about 1.335.
    EXPECT_FLOAT_EQ(reals[0], 817.0f / 612.0f);
    EXPECT_FLOAT_EQ(reals[1], 1.0f);
    EXPECT_FLOAT_EQ(reals[6], reals[4]) << "real 7, which the driver does not give, is real 5";
}

// Dispatches every queued message.
void pump_all() {
    // Goes on until the queue is empty, so messages that are posted while others are dispatched
    // are handled too.
    QueuedMessage m;
    while (peek_message(m, true)) dispatch_message(m);
}

TEST_F(ScreenDriverTest, MoveFromTheLowerRightCornerInPerCent) {
    NITDEV(72);
    MOVDWI(1, 10, 10, 0, 2);  // 10 % of the screen's shorter side (1023) from its lower right corner
    const WindowRect r = window_rect(screen_window_handle(1));
    // 10 per cent of 1023 is 102 whole pixels. The window's last column comes to 1279 - 102 =
    // 1177, and its first lies 817 further left, at 360; in the same way its top is 921 - 612 =
    // 309.
    EXPECT_EQ(r.left, 1279 - 102 - 817);
    EXPECT_EQ(r.top, 1023 - 102 - 612);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, WindowWithoutBackingStoreReportsItsExposure) {
    NITDEV(72);
    // Must come before NITDWI, since window 2 is to be created without a backing surface; the
    // check that screen_backing_surface(2) is 0 shows that it was.
    DEVOPT(std::array<int, 1>{-1}, -8, {}, 0, {}, 0);  // backing mode -1
    NITDWI(2, 2, 1);
    const WindowHandle h = screen_window_handle(2);
    ASSERT_NE(h, kNoWindow);
    EXPECT_EQ(screen_backing_surface(2), 0);
    // Clears the queue of what the creation of the window left there, so the state checked below
    // follows from the paint message that is posted next.
    pump_all();
    post_message(h, WindowMessage::Paint, 0, 0);
    pump_all();
    EXPECT_EQ(screen_window_state(2), 2);
    CLRDWI(2);  // stale since its creation: nothing to clear
    EXPECT_EQ(screen_window_state(2), 2);
    // Sets the state back by hand, so that the close and the paint after it start from 0. Together
    // they give 12, where the paint alone gave 2.
    screen_lower().state[2] = 0;
    post_close(h);
    post_message(h, WindowMessage::Paint, 0, 0);
    pump_all();
    EXPECT_EQ(screen_window_state(2), 12);
}

TEST_F(ScreenDriverTest, LocatorTwoHundredOneGivesTheCharacterAsText) {
    NITDEV(72);
    post_char(screen_window_handle(1), 'x');
    std::array<int, 5> ints{};
    std::array<float, 4> reals{};
    EXPECT_EQ(INWAIT(0.0f, std::array<int, 2>{201, -1}, ints, 4, reals, 4), 1);
    // Locator 201 packs the character into a word of four, filled up with blanks, the first in the
    // lowest byte: 'x' becomes 120 + 8192 + 2097152 + 536870912 = 538976376. Locator 211 gives the
    // plain code instead.
    EXPECT_EQ(ints[0], 'x' + 256 * (' ' + 256 * (' ' + 256 * ' ')));
    EXPECT_EQ(ints[1], 2);
}

// Writes one portion of the hit polygon as the hit testing does: the words
// from 3 on stand in the order block, one integer word (-3) is announced.
void hit_portion(std::vector<std::int32_t> words) {
    // WORDS holds the number of the first vertex, the number of vertices in this portion, negative
    // while more follow, and then x and y of each vertex. They must stand in the block before
    // WRITOL is called, because the call itself carries just the -3.
    for (std::size_t i = 0; i < words.size(); ++i) GORDER().param(static_cast<int>(i) + 3) = words[i];
    WRITOL(3, std::array<int, 1>{-3}, 1, {}, 0);
}

TEST_F(ScreenDriverTest, HitPolygonInTwoPortions) {
    NITDEV(72);
    hit_portion({1, -3, 10, 11, 20, 21, 30, 31});  // vertices 1-3, more to follow
    // A reference to the driver's own state, so the checks after the second portion see what that
    // portion changed.
    const ScreenUpper& u = screen_upper();
    EXPECT_EQ(u.hit_defined, 0);
    hit_portion({4, 2, 40, 41, 50, 51});  // vertices 4-5
    EXPECT_EQ(u.hit_defined, 1);
    // Five vertices are stored as six points: the last portion closes the polygon by repeating
    // vertex 1, (10, 11), at the end.
    EXPECT_EQ(u.hit_count, 6);
    EXPECT_EQ(std::vector<int>(u.hit_x.begin(), u.hit_x.begin() + 6), (std::vector<int>{10, 20, 30, 40, 50, 10}));
    EXPECT_EQ(std::vector<int>(u.hit_y.begin(), u.hit_y.begin() + 6), (std::vector<int>{11, 21, 31, 41, 51, 11}));
    EXPECT_TRUE(codes().empty());
}

// The colour of pixel (x, row) of window 1 as its PNG file in DIR shows it.
Rgb png_pixel(const std::filesystem::path& dir, int x, int row) {
    int w = 0, h = 0;
    std::string rgb;
    show_screen();  // the pictures as a wait for input shows them
    // A file that cannot be read gives (1, 2, 3), a colour that none of these tests expects, so
    // the comparison fails at the caller and no byte is read from an empty string.
    if (!read_png((dir / "window-01.png").string(), w, h, rgb)) return {1, 2, 3};
    const std::size_t at = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
    return {static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]), static_cast<std::uint8_t>(rgb[at + 2])};
}

// The colours that the tests tell apart: white for lines in the colour a picture starts with, red
// for colour 2, and black for the empty window.
constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};
// Window 1 is 818 x 613 pixels, 612 to the unit: (0.5, 0.5) is (306, 306).
constexpr int kCross = 306;
// The lines run from 0.25 to 0.75, that is from pixel 153 to 459. 200 is inside that range and
// well away from the crossing at 306, so a pixel there belongs to one line alone.
constexpr int kOnHorizontal = 200;  // x of a pixel on the horizontal line only
constexpr int kOnVertical = 200;    // row of a pixel on the vertical line only

TEST_F(ScreenDriverTest, RetainedPicturesAreHiddenShownOrderedAndDeleted) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    // Retained pictures need room in the picture store; it is reserved before the first picture,
    // so that hiding, showing and redrawing have stored orders to draw from.
    ALOBUF(5000, 0, 0, address);
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.75f, 0.5f, 1);
    ENDPIC();
    EXPECT_EQ(png_pixel(dir, kOnHorizontal, kCross), kWhite);
    BGNPIC(2);
    COTIND(2);
    LINE(0.5f, 0.25f, 0);
    LINE(0.5f, 0.75f, 1);
    ENDPIC();
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kRed);
    EXPECT_EQ(png_pixel(dir, kCross, kCross), kRed);

    // The crossing is the telling pixel: it must turn white and not black, which means that
    // picture 1 was drawn again and that picture 2 was not just blotted out with a hole left in
    // the other line.
    VISPIC(2, 0);
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kBlack);
    EXPECT_EQ(png_pixel(dir, kOnHorizontal, kCross), kWhite);
    EXPECT_EQ(png_pixel(dir, kCross, kCross), kWhite);

    VISPIC(2, 1);
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kRed);
    EXPECT_EQ(png_pixel(dir, kCross, kCross), kRed);

    // With the higher priority picture 1 is drawn after picture 2 and so covers it at the
    // crossing, which turns from red to white after the redraw.
    PRIPIC(1, 5);
    REDRAW();
    EXPECT_EQ(png_pixel(dir, kCross, kCross), kWhite);
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kRed);

    // Deleting picture 1 must take its line away and also give the crossing back to picture 2,
    // which lay below it there.
    DELPIC(1);
    EXPECT_EQ(png_pixel(dir, kOnHorizontal, kCross), kBlack);
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kRed);
    EXPECT_EQ(png_pixel(dir, kCross, kCross), kRed);

    // A redraw of the window draws what is left; a hidden picture stays away.
    VISPIC(2, 0);
    RDRDWI(1);
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kBlack);
    EXPECT_TRUE(codes().empty());
}


// --- Filled areas ------------------------------------------------------------------------------------

// The picture in window 1 as the PNG holds it.
struct Image {
    int w = 0, h = 0;
    std::string rgb;
    // Writes and reads the file once, after which any number of pixels can be looked up. Tests
    // that scan the whole picture use this, as png_pixel would read the file again for each pixel.
    explicit Image(const std::filesystem::path& dir) {
            show_screen();  // as a wait for input shows them
            read_png((dir / "window-01.png").string(), w, h, rgb);
        }
    Rgb at(int x, int row) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return {static_cast<std::uint8_t>(rgb[i]), static_cast<std::uint8_t>(rgb[i + 1]), static_cast<std::uint8_t>(rgb[i + 2])};
    }
};

// The square X0..X1 by Y0..Y1 as a polygon with CODE.
void square(int code, float x0, float x1, float y0, float y1) {
    // The four corners in order around the square; the first is not repeated at the end. Code 1
    // gives a solid square, 2 a hollow one and 6 one filled with the pattern chosen by PITYP.
    const std::array<float, 4> x{x0, x1, x1, x0};
    const std::array<float, 4> y{y0, y0, y1, y1};
    POLY(x, y, 4, code);
}

// Pixel column and row of window point (X, Y): 612 pixels to the unit.
int column_of(float x) { return static_cast<int>(x * 612.0f + 0.5f); }
// Rounds to the nearest pixel first and then turns the count over, as rows run downwards: 0.6 *
// 612 = 367.2 gives 367 and so row 245.
int row_of(float y) { return 612 - static_cast<int>(y * 612.0f + 0.5f); }
// Pixel (X, ROW) lies on the square X0..X1 by Y0..Y1, a pixel's rounding either way.
bool on_square(int x, int row, float x0, float x1, float y0, float y1) {
    // The upper edge Y1 has the smaller row number, hence the exchanged bounds. For 0.1 to 0.3 the
    // columns are 61 to 184, and 60 to 185 are accepted.
    return x >= column_of(x0) - 1 && x <= column_of(x1) + 1 && row >= row_of(y1) - 1 && row <= row_of(y0) + 1;
}

TEST_F(ScreenDriverTest, SolidSquaresTakeTheSelectedOrDefinedColourWithoutAnOutline) {
    NITDEV(72);
    BGNPIC(1);
    COTIND(2);
    square(1, 0.1f, 0.3f, 0.1f, 0.3f);
    const std::array<float, 1> r{1.0f}, g{0.5f}, b{0.0f};
    // Colour 9 is defined here and then selected. Its green part of 0.5 becomes 127 in the
    // picture, as 0.5 * 255 = 127.5 loses its fraction.
    COTRGB(9, r, g, b, 1);
    COTIND(9);
    square(1, 0.5f, 0.7f, 0.5f, 0.7f);
    ENDPIC();
    const Image image(dir);
    // Stops the test when the picture was not read, before pixels are looked up in it.
    ASSERT_EQ(image.w, 818);
    const Rgb orange{255, 127, 0};
    int red = 0, other = 0;
    for (int row = 0; row < image.h; ++row) {
        for (int x = 0; x < image.w; ++x) {
            const Rgb p = image.at(x, row);
            if (p == kBlack) continue;
            const bool first = on_square(x, row, 0.1f, 0.3f, 0.1f, 0.3f);
            if (first && p == kRed) {
                ++red;
            } else if (first || p != orange) {
                // Collects what should not be there: a pixel in the first square that is not red,
                // or a lit pixel outside it that is not orange. An outline in another colour would
                // be counted here.
                ++other;
            }
        }
    }
    // Columns 61 to 184 are 124 pixels, so the square has 15376; the tolerance of 248 allows about
    // one row and one column of rounding.
    EXPECT_NEAR(red, 124 * 124, 2 * 124);  // the whole square, its edge too, is red
    EXPECT_EQ(other, 0);
    EXPECT_EQ(image.at(column_of(0.6f), row_of(0.6f)), orange);
    EXPECT_EQ(image.at(column_of(0.5f) + 1, row_of(0.6f)), orange);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, HatchedSquareIsFilledWithHorizontalLinesByTheKernel) {
    NITDEV(72);
    BGNPIC(1);
    PITYP(1);
    square(6, 0.2f, 0.6f, 0.2f, 0.6f);
    ENDPIC();
    const Image image(dir);
    std::vector<int> rows;
    for (int row = 0; row < image.h; ++row) {
        int lit = 0;
        for (int x = 0; x < image.w; ++x) {
            if (image.at(x, row) == kBlack) continue;
            ++lit;
            EXPECT_TRUE(on_square(x, row, 0.2f, 0.6f, 0.2f, 0.6f)) << x << " " << row;
        }
        if (lit == 0) continue;
        // Each hatch line must reach from edge to edge: columns 122 to 367 are 246 pixels.
        EXPECT_NEAR(lit, column_of(0.6f) - column_of(0.2f) + 1, 1) << row;
        rows.push_back(row);
    }
    // The square is 0.4 high and the lines lie 0.01 apart, or 6.12 pixels, which gives 40 spaces
    // and so 40 or 41 lines, depending on whether both edges get one.
    ASSERT_GE(rows.size(), 40u);
    EXPECT_LE(rows.size(), 41u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i] - rows[i - 1], 6.12, 1.0) << i;
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, PatternedSquareLightsAQuarterOfItsPixels) {
    NITDEV(72);
    BGNPIC(1);
    PITYP(2);
    square(6, 0.2f, 0.6f, 0.2f, 0.6f);
    ENDPIC();
    const Image image(dir);
    int inside = 0, outside = 0;
    for (int row = 0; row < image.h; ++row) {
        for (int x = 0; x < image.w; ++x) {
            if (image.at(x, row) != kWhite) continue;
            // The condition picks which of the two counters is raised, so each white pixel is
            // counted once, as inside or outside.
            ++(on_square(x, row, 0.2f, 0.6f, 0.2f, 0.6f) ? inside : outside);
        }
    }
    // 245 * 245 = 60025 pixels, a quarter of which is about 15006. The tolerance of 1200 takes up
    // the pattern's uneven edges.
    const int area = (column_of(0.6f) - column_of(0.2f)) * (row_of(0.2f) - row_of(0.6f));
    EXPECT_NEAR(inside, area / 4, area / 50);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, ThickLineOfFourStrokesShowsFourParallelLines) {
    NITDEV(72);
    BGNPIC(1);
    // Line type 7 gets a width of 0.03 and strokes 0.01 apart: three spaces, so four strokes. They
    // lie evenly about y 0.5, from 0.485 to 0.515.
    LPHOTD(7, 0.03f, 0.01f);
    LINE(0.2f, 0.5f, 0);
    LINE(0.8f, 0.5f, 7);
    ENDPIC();
    const Image image(dir);
    // Down the middle column: four lit runs, 0.01 apart.
    std::vector<int> lit;
    for (int row = 0; row < image.h; ++row) {
        if (image.at(column_of(0.5f), row) != kBlack) lit.push_back(row);
    }
    ASSERT_EQ(lit.size(), 4u);
    for (std::size_t i = 1; i < lit.size(); ++i) EXPECT_NEAR(lit[i] - lit[i - 1], 6.12, 1.0) << i;
    // Rows were gathered from the top down, so the first is the highest stroke, at 0.5 + 0.03 / 2
    // = 0.515.
    EXPECT_NEAR(lit.front(), row_of(0.515f), 1);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, PicturesOfTheBufferDeviceAreInsertedWithTheirReferences) {
    NITDEV(0);
    int address = 0;
    ALOBUF(5000, 0, 0, address);
    BGNPIC(7);
    LINE(0.25f, 0.5f, 0);
    LINE(0.75f, 0.5f, 1);
    ENDPIC();
    BGNPIC(8);
    COTIND(2);
    LINE(0.5f, 0.25f, 0);
    LINE(0.5f, 0.75f, 1);
    // Picture 7 is drawn as part of picture 8 after colour 2 was selected there. The check further
    // down shows that the colour does not pass into the reference: picture 7 keeps its own white.
    REFER(7);
    ENDPIC();
    BGNPIC(9);
    LINE(0.1f, 0.1f, 0);
    LINE(0.1f, 0.9f, 1);
    REFER(9);
    ENDPIC();
    // The screen is opened while the pictures of the buffer device are still in the store, and
    // INSERT takes them from there.
    NITDEV(72);
    BGNPIC(1);
    INSERT(8);
    LINE(0.25f, 0.2f, 0);
    LINE(0.75f, 0.2f, 1);
    ENDPIC();
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(png_pixel(dir, kCross, kOnVertical), kRed);
    EXPECT_EQ(png_pixel(dir, kOnHorizontal, kCross), kWhite);  // the referenced picture in colour 1
    // This line was drawn after INSERT and is white, so the red selected inside picture 8 did not
    // stay on in picture 1.
    EXPECT_EQ(png_pixel(dir, kOnHorizontal, row_of(0.2f)), kWhite);

    // A picture that refers to itself is drawn once, with one error 022.
    BGNPIC(2);
    INSERT(9);
    // Error 22 with severity 2, and once: the insertion does not follow the reference of picture 9
    // to itself round and round.
    EXPECT_EQ(codes(), std::vector<int>{222});
    // A reference is refused on the screen and sends nothing.
    REFER(7);
    EXPECT_EQ(codes(), (std::vector<int>{222, 63}));
    ENDPIC();
    EXPECT_EQ(png_pixel(dir, column_of(0.1f), row_of(0.5f)), kWhite);
}

// --- Hit tests --------------------------------------------------------------------------------------

// The hit tool of window WINDOW at (X, Y) with a square aperture of SIDE (or a polygon code).
void aim(float x, float y, float side, int window = 1) {
    // The first call places the tool at (X, Y) in the window, the second gives its aperture. The
    // setting stays, so several picks can follow one aim.
    WRITOL(3, std::array<int, 3>{31, 1, window}, 3, std::array<float, 2>{x, y}, 2);
    WRITOL(3, std::array<int, 1>{5}, 1, std::array<float, 2>{side, side}, 2);
}
// The result of SMPHIT, or of NXTHIT when NEXT.
std::vector<int> pick(bool next = false, int n = 10) {
    std::array<int, 10> results{};
    // Starts at -2, a value that no test expects, so a call that left the count alone would be
    // noticed. A negative count is returned as the single element, which keeps -1 (no search to
    // continue) apart from an empty list (no hit).
    int count = -2;
    if (next) {
        NXTHIT(n, results, count);
    } else {
        SMPHIT(3, n, results, count);
    }
    if (count < 0) return {count};
    // A hit is the picture's number followed by the names around the line, outermost first. N
    // limits both together and must not exceed the 10 places of RESULTS.
    return std::vector<int>(results.begin(), results.begin() + count);
}
// A retained, detectable picture of named lines (name, x0, y0, x1, y1).
struct NamedLine {
    // 0 for a line without a name.
    int name;
    float x0, y0, x1, y1;
};
// Detectability is set after ENDPIC, when the picture is complete. An empty list of lines still
// makes a picture, which is enough to end a search under way.
void named_lines(int ident, std::vector<NamedLine> lines, bool detectable = true) {
    BGNPIC(ident);
    for (const NamedLine& l : lines) {
        if (l.name > 0) BGNNAM(l.name);
        LINE(l.x0, l.y0, 0);
        LINE(l.x1, l.y1, 1);
        if (l.name > 0) ENDNAM();
    }
    ENDPIC();
    if (detectable) LPSPIC(ident, 1);
}

TEST_F(ScreenDriverTest, HitsComeByPriorityAndNameAndSkipWhatIsNotDetectable) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    ALOBUF(20000, 0, 0, address);
    // The middle line has no name and also passes through (0.5, 0.5), but no hit of its own is
    // expected for it: picture 1 gives 11 and 12 alone.
    named_lines(1, {{11, 0.25f, 0.5f, 0.75f, 0.5f}, {0, 0.4f, 0.45f, 0.6f, 0.55f}, {12, 0.3f, 0.5f, 0.7f, 0.5f}});
    // Not detectable while the switch is off.
    BGNPIC(2);
    BGNNAM(21);
    LINE(0.5f, 0.25f, 0);
    LINE(0.5f, 0.75f, 1);
    ENDNAM();
    BGNNAM(22);
    LPSCTL(0);
    LINE(0.45f, 0.25f, 0);
    LINE(0.55f, 0.75f, 1);
    LPSCTL(1);
    LINE(0.6f, 0.25f, 0);
    LINE(0.4f, 0.75f, 1);
    ENDNAM();
    ENDPIC();
    LPSPIC(2, 1);
    // Priority 5 puts picture 2 before picture 1 in the search, although it was drawn later.
    PRIPIC(2, 5);
    named_lines(3, {{31, 0.5f, 0.3f, 0.5f, 0.7f}}, false);  // visible, never detectable

    aim(0.5f, 0.5f, 0.02f);
    EXPECT_EQ(pick(), (std::vector<int>{2, 21}));
    EXPECT_EQ(pick(true), (std::vector<int>{2, 22}));
    EXPECT_EQ(pick(true), (std::vector<int>{1, 11}));
    EXPECT_EQ(pick(true), (std::vector<int>{1, 12}));
    // A search that has run out gives an empty list. After a first search that found nothing, as
    // below, NXTHIT gives -1 instead.
    EXPECT_EQ(pick(true), std::vector<int>{});
    // Away from every line: nothing, and no search to continue.
    aim(0.9f, 0.9f, 0.02f);
    EXPECT_EQ(pick(), std::vector<int>{});
    EXPECT_EQ(pick(true), std::vector<int>{-1});
    // A new picture ends the search.
    aim(0.5f, 0.5f, 0.02f);
    // With room for one number the hit is cut down to the picture, 2, and its name is left out.
    EXPECT_EQ(pick(false, 1), std::vector<int>{2});
    named_lines(4, {});
    EXPECT_EQ(pick(true), std::vector<int>{-1});
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, HiddenPicturesAreHitWhileTheyAreDetectable) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    ALOBUF(20000, 0, 0, address);
    // An item kept hidden under a drawing made of other lines is still
    // picked; a hidden picture that is not detectable is not.
    named_lines(1, {{11, 0.25f, 0.5f, 0.75f, 0.5f}});
    VISPIC(1, 0);
    named_lines(2, {{21, 0.5f, 0.25f, 0.5f, 0.75f}}, false);
    VISPIC(2, 0);
    aim(0.5f, 0.5f, 0.02f);
    EXPECT_EQ(pick(), (std::vector<int>{1, 11}));
    EXPECT_EQ(pick(true), std::vector<int>{});
    LPSPIC(1, 0);
    // The tool was not aimed again, so the empty result comes from the changed detectability of
    // picture 1 alone.
    EXPECT_EQ(pick(), std::vector<int>{});
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, HitsComeOnlyFromThePicturesOfTheToolsWindow) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    ALOBUF(20000, 0, 0, address);
    // The same line in two device windows, and a second window-1 picture of
    // higher priority that lies in window 2's place only by its numbers.
    named_lines(1, {{11, 0.25f, 0.5f, 0.75f, 0.5f}});
    NITDWI(2, 2, 1);
    // Pictures begun from here on belong to window 2, until window 1 is selected again below.
    SELDWI(2);
    named_lines(2, {{21, 0.25f, 0.5f, 0.75f, 0.5f}});
    // With priority 7 picture 2 would come first in each search if the windows were not kept
    // apart.
    PRIPIC(2, 7);
    SELDWI(1);
    named_lines(3, {{31, 0.5f, 0.25f, 0.5f, 0.75f}});
    struct Case {
        int window;
        std::vector<std::vector<int>> hits;
    };
    const std::vector<Case> cases{
        {1, {{1, 11}, {3, 31}}},
        {2, {{2, 21}}},
    };
    for (const Case& c : cases) {
        aim(0.5f, 0.5f, 0.02f, c.window);
        std::vector<std::vector<int>> hits{pick()};
        while (!hits.back().empty() && hits.size() < 5) hits.push_back(pick(true));
        // The loop ends with the empty list of a finished search, which is dropped here. The limit
        // of five keeps a search that does not end from running on for good.
        hits.pop_back();
        EXPECT_EQ(hits, c.hits) << "window " << c.window;
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, PickInsideAFilledAreaHitsAndInsideAHollowOneDoesNot) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    ALOBUF(20000, 0, 0, address);
    BGNPIC(1);
    BGNNAM(5);
    square(1, 0.1f, 0.4f, 0.1f, 0.4f);
    ENDNAM();
    BGNNAM(6);
    square(2, 0.6f, 0.9f, 0.1f, 0.4f);
    ENDNAM();
    ENDPIC();
    LPSPIC(1, 1);
    aim(0.25f, 0.25f, 0.01f);
    EXPECT_EQ(pick(), (std::vector<int>{1, 5}));
    // The centre of the hollow square is 0.15 from its edges, far beyond the aperture of 0.01, so
    // no edge can be hit by chance.
    aim(0.75f, 0.25f, 0.01f);
    EXPECT_EQ(pick(), std::vector<int>{});
    aim(0.6f, 0.25f, 0.01f);  // on its edge
    EXPECT_EQ(pick(), (std::vector<int>{1, 6}));
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, NamesDeeperThanNineAreReportedInTheNinthPlace) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    ALOBUF(20000, 0, 0, address);
    BGNPIC(1);
    // All ten names are open at once around one line. A hit has room for the picture and nine
    // names, so names 1 to 8 keep their places and the innermost, 10, takes the ninth in place of
    // 9.
    for (int name = 1; name <= 10; ++name) BGNNAM(name);
    LINE(0.25f, 0.5f, 0);
    LINE(0.75f, 0.5f, 1);
    for (int name = 1; name <= 10; ++name) ENDNAM();
    BGNNAM(100);
    BGNNAM(200);
    BGNNAM(300);
    BGNNAM(400);
    LINE(0.5f, 0.25f, 0);
    LINE(0.5f, 0.75f, 1);
    ENDPIC();  // closes the four names (error 016)
    LPSPIC(1, 1);
    aim(0.3f, 0.5f, 0.02f);
    EXPECT_EQ(pick(), (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    aim(0.5f, 0.3f, 0.02f);
    // A room of 3 leaves the picture and the two outermost of the four names.
    EXPECT_EQ(pick(false, 3), (std::vector<int>{1, 100, 200}));
    EXPECT_EQ(codes(), std::vector<int>{161});
}

TEST_F(ScreenDriverTest, PolygonAperturesInTheirThreeVariants) {
    NITDEV(72);
    RETAIN(1);
    int address = 0;
    ALOBUF(20000, 0, 0, address);
    // Name 1: a short line inside the polygon; name 2: a line that crosses
    // it; name 3: one line inside, one far outside.
    named_lines(1, {{1, 0.45f, 0.5f, 0.55f, 0.5f}, {2, 0.3f, 0.6f, 0.7f, 0.6f}});
    BGNPIC(2);
    BGNNAM(3);
    LINE(0.48f, 0.45f, 0);
    LINE(0.52f, 0.45f, 1);
    LINE(0.9f, 0.9f, 0);
    LINE(0.95f, 0.9f, 1);
    ENDNAM();
    BGNNAM(4);
    LINE(0.48f, 0.52f, 0);
    LINE(0.52f, 0.52f, 1);
    ENDNAM();
    ENDPIC();
    LPSPIC(2, 1);
    // Places the tool at (0.5, 0.5) and then chooses the variant of the polygon aperture by CODE.
    // The polygon itself comes from HITPOL before.
    const auto with = [&](int code) {
        WRITOL(3, std::array<int, 3>{31, 1, 1}, 3, std::array<float, 2>{0.5f, 0.5f}, 2);
        WRITOL(3, std::array<int, 2>{code, 1}, 2, {}, 0);
    };
    const std::vector<std::vector<int>> expected{
        {1, 1}, {1, 2}, {2, 3}, {2, 4}, {},  // first variant: crossing or inside
        {1, 1}, {2, 3}, {2, 4}, {},          // second: inside without crossing
        {1, 1}, {2, 4}, {},                  // third: names wholly inside
    };
    // A square around the tool's position, and a polygon of 400 vertices
    // around it, handed over in seven portions of which only the last closes
    // it; each search moves the polygon to the tool's position.
    std::vector<float> x{-0.1f, 0.1f, 0.1f, -0.1f};
    std::vector<float> y{-0.1f, -0.1f, 0.1f, 0.1f};
    for (int polygon = 0; polygon < 2; ++polygon) {
        if (polygon == 1) {
            x.clear();
            y.clear();
            for (int i = 0; i < 400; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 400.0f;
                // A radius of 0.12 is close enough to the square that the same names are inside,
                // crossing or outside, so one list of expected hits serves both polygons.
                x.push_back(0.12f * std::cos(a));
                y.push_back(0.12f * std::sin(a));
            }
        }
        HITPOL(x, y, static_cast<int>(x.size()));
        std::vector<std::vector<int>> found;
        for (const int code : {8, 9, 10}) {
            with(code);
            std::vector<std::vector<int>> hits{pick()};
            // The first variant finds the most, four hits, and needs four further calls to reach
            // the empty list that ends it.
            for (int i = 0; i < 4 && !hits.back().empty(); ++i) hits.push_back(pick(true));
            hits.pop_back();
            found.insert(found.end(), hits.begin(), hits.end());
            // Marks the end of a variant, matching the empty entries in EXPECTED; without it a hit
            // that moved from one variant to the next could go unnoticed.
            found.push_back({});
        }
        EXPECT_EQ(found, expected) << polygon;
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScreenDriverTest, DeviceWindowOfTheLastInputIsReadBack) {
    NITDEV(72);
    NITDWI(3, 2, 1);
    const WindowHandle h = screen_window_handle(3);
    // The input goes to window 3 while window 1 is open as well, so the number read back must come
    // from the event and not from the device's first window.
    post_mouse(h, WindowMessage::LeftDown, 20, 20, kMouseLeft);
    post_mouse(h, WindowMessage::LeftUp, 20, 20, 0);
    std::array<int, 4> ints{};
    std::array<float, 4> reals{};
    EXPECT_EQ(INWAIT(0.0f, std::array<int, 2>{3, -1}, ints, 4, reals, 4), 1);
    int window = 0;
    READWI(window);
    EXPECT_EQ(window, 3);
}

}  // namespace
}  // namespace vantel::screen_driver_test
