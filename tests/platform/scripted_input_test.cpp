// Tests of the scripted input of the virtual display: each kind of line taken
// apart, the malformed ones refused with a reason, and the file read an event
// at a time, reporting and skipping what it cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/scripted_input.h"
#include "tests/support/scratch_directory.h"

namespace vantel {
namespace {

using Kind = ScriptedEvent::Kind;

TEST(ScriptedInput, LinesOfEveryKind) {
    struct Case {
        const char* line;
        Kind kind;
        std::string text;
        int key, character, window;
        float x0, y0, x1, y1;
        int button;
        bool shift;
    };
    const Case cases[] = {
        {"type DEFINE POINT P1", Kind::Type, "DEFINE POINT P1", 0, 0, 0, 0, 0, 0, 0, 1, false},
        {"TYPE  two blanks", Kind::Type, " two blanks", 0, 0, 0, 0, 0, 0, 0, 1, false},
        {"key RETURN", Kind::Key, "", 13, 13, 0, 0, 0, 0, 0, 1, false},
        {"key backspace", Kind::Key, "", 8, 8, 0, 0, 0, 0, 0, 1, false},
        {"key DELETE", Kind::Key, "", 46, 0, 0, 0, 0, 0, 0, 1, false},
        {"key TAB", Kind::Key, "", 9, 9, 0, 0, 0, 0, 0, 1, false},
        {"key ESCAPE", Kind::Key, "", 27, 27, 0, 0, 0, 0, 0, 1, false},
        {"key F1", Kind::Key, "", 112, 0, 0, 0, 0, 0, 0, 1, false},
        {"key F12", Kind::Key, "", 123, 0, 0, 0, 0, 0, 0, 1, false},
        {"key x", Kind::Key, "", 0, 'x', 0, 0, 0, 0, 0, 1, false},
        {"char 65", Kind::Char, "", 65, 0, 0, 0, 0, 0, 0, 1, false},
        {"click 3 0.5 0.25", Kind::Click, "", 0, 0, 3, 0.5f, 0.25f, 0.5f, 0.25f, 1, false},
        {"click 7 0 1 2", Kind::Click, "", 0, 0, 7, 0, 1, 0, 1, 2, false},
        {"click 3 1 0 3 SHIFT", Kind::Click, "", 0, 0, 3, 1, 0, 1, 0, 3, true},
        {"click 3 1 0 shift", Kind::Click, "", 0, 0, 3, 1, 0, 1, 0, 1, true},
        {"drag 3 0.1 0.2 0.8 0.9", Kind::Drag, "", 0, 0, 3, 0.1f, 0.2f, 0.8f, 0.9f, 1, false},
        {"drag 30 0 0 1 1 2 SHIFT", Kind::Drag, "", 0, 0, 30, 0, 0, 1, 1, 2, true},
        {"move 5 0.5 0.5", Kind::Move, "", 0, 0, 5, 0.5f, 0.5f, 0.5f, 0.5f, 1, false},
        {"close", Kind::Close, "", 0, 0, 0, 0, 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        ScriptedEvent e;
        std::string reason;
        ASSERT_TRUE(parse_scripted_event(c.line, e, reason)) << c.line << ": " << reason;
        EXPECT_EQ(e.kind, c.kind) << c.line;
        EXPECT_EQ(e.text, c.text) << c.line;
        EXPECT_EQ(e.key, c.key) << c.line;
        EXPECT_EQ(e.character, c.character) << c.line;
        EXPECT_EQ(e.window, c.window) << c.line;
        EXPECT_EQ(e.x0, c.x0) << c.line;
        EXPECT_EQ(e.y0, c.y0) << c.line;
        EXPECT_EQ(e.x1, c.x1) << c.line;
        EXPECT_EQ(e.y1, c.y1) << c.line;
        EXPECT_EQ(e.button, c.button) << c.line;
        EXPECT_EQ(e.shift, c.shift) << c.line;
    }
}

TEST(ScriptedInput, MalformedLinesAreRefused) {
    for (const char* line : {
             "type",                     // nothing to type
             "key",                      // no key
             "key ENTER",                // unknown name
             "key F13",                  // beyond F12
             "key a b",                  // two keys
             "char 256",                 // beyond 255
             "char -1",
             "char A",
             "click 0 0.5 0.5",          // window out of range
             "click 31 0.5 0.5",
             "click 3 1.5 0.5",          // fraction out of range
             "click 3 0.5 -0.1",
             "click 3 0.5",              // a coordinate missing
             "click 3 0.5 0.5 4",        // no button 4
             "click 3 0.5 0.5 SHIFT 2",  // SHIFT comes last
             "click 3 0.5 0.5 1 CTRL",
             "drag 3 0 0 1",             // a coordinate missing
             "move 3 0.5 0.5 1",         // move takes no button
             "close 1",
             "press 3 0.5 0.5",          // unknown event
         }) {
        ScriptedEvent e;
        e.window = 99;
        std::string reason;
        EXPECT_FALSE(parse_scripted_event(line, e, reason)) << line;
        EXPECT_FALSE(reason.empty()) << line;
        EXPECT_EQ(e.window, 99) << line << ": the event is left as it was";
    }
}

TEST(ScriptedInput, FileIsReadAnEventAtATimeAndMalformedLinesAreReportedAndSkipped) {
    testing_support::ScratchDirectory scratch;
    const std::string path = scratch.path("events.txt");
    std::ofstream(path) << "type EXIT\n\nclick 40 0.5 0.5\r\nkey RETURN\n";
    set_scripted_input_file(path);
    EXPECT_TRUE(scripted_input_given());
    ScriptedEvent e;
    ASSERT_TRUE(next_scripted_event(e));
    EXPECT_EQ(e.text, "EXIT");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(next_scripted_event(e));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(e.key, 13);
    EXPECT_NE(report.find("line 3"), std::string::npos) << report;
    // Used up: the queue stays empty, however often it is asked.
    EXPECT_FALSE(next_scripted_event(e));
    EXPECT_FALSE(next_scripted_event(e));

    // An empty file gives nothing; no file named, no scripted input.
    std::ofstream(scratch.path("empty.txt")).flush();
    set_scripted_input_file(scratch.path("empty.txt"));
    EXPECT_TRUE(scripted_input_given());
    EXPECT_FALSE(next_scripted_event(e));
    set_scripted_input_file(std::string());
    EXPECT_FALSE(scripted_input_given());
    EXPECT_FALSE(next_scripted_event(e));
    set_scripted_input_file(std::nullopt);
}

}  // namespace
}  // namespace vantel
