// Tests of picture numbers, item pictures and the pick tables, pick names
// and their classes, the pick alternatives, the selection texts and the input
// tool's position.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/drivers/windows/screen_driver.h"
#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "support/messages.h"
#include "tests/picture/picture_fixture.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

using testing_support::device_answers;

// --- Pick names on a device that keeps no pictures ----------------------------------------------------

// The pick-name orders the device received: the name begun, 0 for an end.
std::vector<int> g_names;

void naming_driver(int& function) {
    if (function == 2) {
        const GraphicsOrderBlock& o = GORDER();
        // Order class 3: the name in the subclass, 0 for an end.
        if ((o.word & 0xF) == 3) g_names.push_back(static_cast<int>(static_cast<std::uint32_t>(o.word) >> 4));
    }
    testing_support::answering_driver(function);
}

class PickNames : public testing_support::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        NITP3("ORBIK VANTEL");  // lays out the frames on the buffer device
        g_names.clear();
        for (int slot = 1; slot <= 64; ++slot) set_driver_entry(slot, &naming_driver);
    }
    // A plotter that keeps no pictures, in the interactive mode, with a new drawing begun.
    static void interactive_plotter() {
        picture_state().interactive = 1;
        device_answers().kind = 1;
        SETPDV(4);
        INIDEV();
        NEWPIC();
    }
    static const PickState& picks() { return pick_state(); }

    void expect_stop(const std::function<void()>& action, const std::string& routine) {
        EXPECT_EQ(stop_status(action), 1) << routine;
        EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: " + routine + " *****")) << routine;
        CLRWDF();
        MSGCLR();
    }
};

TEST_F(PickNames, OutsideTheInteractiveModeEveryPictureIsOneAndNothingIsRegistered) {
    device_answers().kind = 1;
    SETPDV(4);
    INIDEV();
    for (int kind : {0, 1, 2, 9, 10, 11}) {
        int number = -1;
        PICNUM(kind, number);
        EXPECT_EQ(number, 1) << kind;
    }
    NEWPIC();
    ALTADD(130, "LINES", 0, 2);
    BGNMPC();
    BGNIPC(130, 7, 1, 5, 5);
    PBNAMT(130, 7, "L7", 2);
    ENDPNM();
    ENDIPC();
    ENDMPC();
    int entry = -1;
    FINDIP(130, 7, 0, entry);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(picks().alternative_count, 0);
    EXPECT_TRUE(g_names.empty());
    RSTCOL(130, 7);  // no entry: nothing happens
}

TEST_F(PickNames, EachKindIsNamedByItsClassAndTheRunningCounter) {
    interactive_plotter();
    ALTADD(130, "LINES", 0, 2);
    ALTADD(120, "POINTS", 0, 2);
    BGNMPC();
    BGNIPC(130, 7, 1, 5, 5);
    struct Case {
        int kind;
        int number;
        std::string name;
        int length;
        int name_class;  // the outer pick name
        std::string stored;
    };
    const Case cases[] = {
        {130, 7, "L7", 2, 1, "L7"},
        {120, 3, "P3-LONGER", 2, 2, "P3"},
        {150, 4, "B4", 2, 3999, "B4"},        // a kind not offered
        {140, 5, "S5", -3, 3999, ""},         // a negative length gives a blank name
        {130, 8, "A-NAME-OF-TEN", 13, 1, "A-NAME-O"},
    };
    int counter = 0;
    for (const Case& c : cases) {
        g_names.clear();
        PBNAMT(c.kind, c.number, c.name, c.length);
        ENDPNM();
        ++counter;
        EXPECT_EQ(g_names, (std::vector<int>{c.name_class, counter, 0, 0})) << c.name;
        EXPECT_EQ(picks().last_named_kind, c.kind) << c.name;
        std::array<int, kPickEntryWords> record{};
        ASSERT_TRUE(read_pick_entry(picks().last_entry, record)) << c.name;
        const std::array<int, 2> key = pick_name_key(c.stored, 8);
        EXPECT_EQ(record[5], key[0]) << c.name;
        EXPECT_EQ(record[6], key[1]) << c.name;
        EXPECT_EQ(record[8], c.kind) << c.name;
        EXPECT_EQ(record[9], c.number) << c.name;
    }
    // An ENDPNM after the names are ended closes only one.
    BGNNAM(9);
    g_names.clear();
    ENDPNM();
    EXPECT_EQ(g_names, std::vector<int>{0});
    ENDIPC();
    ENDMPC();
}

TEST_F(PickNames, AKindOfferedWithAnotherTextStyleStops) {
    interactive_plotter();
    ALTADD(10, "NODES", 0, 1);
    BGNMPC();
    expect_stop([] { PBNAMT(10, 1, "1", 1); }, "PBNAMT");
}

TEST_F(PickNames, NameKeysCompareAsTheirTexts) {
    const auto key = [](std::string_view name) { return pick_name_key(name, static_cast<int>(name.size())); };
    EXPECT_LT(key("AB"), key("AC"));
    EXPECT_LT(key("A"), key("AA"));
    EXPECT_LT(key("ABCD"), key("ABCDE"));
    EXPECT_EQ(key("X"), pick_name_key("XYZ", 1));
}

TEST_F(PickNames, AlternativesAreAddedUpdatedAndFlaggedInTheInteractiveModeOnly) {
    ALTADD(130, "LINES", 1, 2);
    ALTFLG(130, 1);
    EXPECT_EQ(picks().alternative_count, 0);
    picture_state().interactive = 1;
    for (int kind = 1; kind <= 12; ++kind) ALTADD(kind, "KIND " + std::to_string(kind), kind, 2);
    ASSERT_EQ(picks().alternative_count, 10);  // the 11th and 12th are not kept
    const PickAlternative& third = picks().alternatives[2];
    EXPECT_EQ(third.kind, 3);
    EXPECT_EQ(third.state, 1);
    EXPECT_EQ(third.text, padded("KIND 3", 20));

    PCKDTY(3, 1);
    ALTFLG(11, 1);  // not in the table: nothing
    EXPECT_EQ(third.flag, 1);
    pick_state().alternatives[2].state = 0;  // switched off by the toolbar
    ALTADD(3, "THIRD", 7, 8);
    EXPECT_EQ(third.flag, 0);
    EXPECT_EQ(third.state, 0);
    EXPECT_EQ(third.text, padded("THIRD", 20));
    EXPECT_EQ(third.value1, 7);
    EXPECT_EQ(third.value2, 8);
    EXPECT_EQ(picks().alternative_count, 10);
}

TEST_F(PickNames, SelectionTexts) {
    struct Case {
        std::function<void()> set;
        int on;
        std::string text1, text2;
    };
    const Case cases[] = {
        {[] { PCKTXT(1, "(", ")"); }, 1, "(", ")"},
        {[] { PCKTXT(0, "(", ")"); }, 0, "", ""},
        {[] { PCKTXT(5, "A-LONG-TEXT", "B"); }, 1, "A-LONG-T", "B"},
        {[] { PCKBRK(1, "((", 1, " )", 2); }, 1, "(", " )"},
        {[] { PCKBRK(1, "(", -1, ")", 0); }, 1, "", ""},
        {[] { PCKBRK(0, "(", 1, ")", 1); }, 0, "", ""},
    };
    for (const Case& c : cases) {
        c.set();
        std::string text1, text2;
        EXPECT_EQ(selection_texts(text1, text2), c.on) << c.text1;
        EXPECT_EQ(text1, padded(c.text1, 8)) << c.text1;
        EXPECT_EQ(text2, padded(c.text2, 8)) << c.text1;
    }
}

TEST_F(PickNames, ClassesKeepTheirNamesInOrder) {
    PCKCLS("SET", 170, 13);
    NEWCLS("POINT", 14, 120);
    NEWCLS("LINE", 15, 130);  // a third class is not made
    ASSERT_EQ(picks().class_count, 2);
    const PickClass& sets = picks().classes[0];
    EXPECT_EQ(sets.name, "SET     ");
    EXPECT_EQ(sets.value1, 13);
    EXPECT_EQ(sets.value2, 170);
    EXPECT_EQ(sets.list_state, 1);

    PCKNAM("SET", "S2", 2);
    PCKNAM("SET", "S10XYZ", 3);
    PCKNAM("SET", "S1", 2);
    PCKNAM("SET     ", "S1  ", 4);  // the same name again
    PCKNAM("LINE", "L1", 2);        // no such class
    EXPECT_EQ(pick_class_names("SET"), (std::vector<std::string>{"S1", "S10", "S2"}));
    EXPECT_EQ(sets.count, 3);
    EXPECT_TRUE(pick_class_names("POINT").empty());

    PCKDLN("SET", "S10", 3);
    PCKDEL("SET", "S2", 2);
    PCKDLN("SET", "S7", 2);  // not there: nothing
    EXPECT_EQ(pick_class_names("SET"), std::vector<std::string>{"S1"});
    EXPECT_EQ(sets.count, 1);
}

// --- Pictures in the graphics window ------------------------------------------------------------------

class InteractivePictures : public testing_support::ScreenPictureFixture {
protected:
    // Two lines drawn as item pictures: line 1 at y 0.3 in RED, line 2 at y 0.7 in GREEN.
    static constexpr int kRed = 17, kGreen = 8, kGrey = 23;
    static void draw_two_lines() {
        ALTADD(130, "LINES", 0, 2);
        BGNMPC();
        const struct {
            int number;
            float y;
            int colour;
        } lines[] = {{1, 0.3f, kRed}, {2, 0.7f, kGreen}};
        int first = 1;
        for (const auto& l : lines) {
            BGNIPC(130, l.number, first, l.colour, l.colour);
            first = 0;
            PBNAMT(130, l.number, "L" + std::to_string(l.number), 2);
            LINE(0.2f, l.y, 0);
            LINE(0.8f, l.y, 1);
            ENDPNM();
            ENDIPC();
        }
        ENDMPC();
    }
    static Rgb colour_of(int n) { return screen_colour(colour_allocation(n)); }
    // The colour of the line at height Y in the middle of the drawing window
    // (black when no pixel of a colour lies within two rows of it).
    Rgb line_at(float y) const {
        const DeviceWindowPlace w = placed(3);
        const int size = w.x1 - w.x0;
        const int row = size - static_cast<int>(y * static_cast<float>(size) + 0.5f);
        for (int d = -2; d <= 2; ++d) {
            const Rgb c = png_pixel(3, size / 2, row + d);
            if (c != Rgb{0, 0, 0}) return c;
        }
        return Rgb{0, 0, 0};
    }
    static int entry_of(int number) {
        int entry = 0;
        FINDIP(130, number, 0, entry);
        return entry;
    }
    static std::array<int, kPickEntryWords> record_of(int number) {
        std::array<int, kPickEntryWords> record{};
        read_pick_entry(entry_of(number), record);
        return record;
    }
};

TEST_F(InteractivePictures, PictureNumbersRunFromOneHundredAfterEachNewDrawing) {
    start_interactive();
    struct Case {
        int kind;
        int number;
    };
    const Case cases[] = {{1, 3}, {2, 2}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 10}, {9, 11},
                          {10, 100}, {10, 101}, {0, 102}, {12, 103}, {1, 3}};
    for (const Case& c : cases) {
        int number = 0;
        PICNUM(c.kind, number);
        EXPECT_EQ(number, c.number) << c.kind;
    }
    EXTPNT(1.0f, 2.0f, 3.0f);
    NEWPIC();
    int number = 0;
    PICNUM(10, number);
    EXPECT_EQ(number, 100);
    PICNUM(10, number);
    EXPECT_EQ(number, 101);
    std::array<float, 3> largest{}, smallest{};
    EXPECT_FALSE(picture_extent(largest, smallest));  // a new drawing has no extent yet
}

TEST_F(InteractivePictures, AnItemRecolouredInGreyGetsItsStandardColourBack) {
    start_interactive();
    draw_two_lines();
    ASSERT_EQ(colour_of(kGrey), (Rgb{191, 191, 191}));
    EXPECT_EQ(line_at(0.3f), colour_of(kRed));
    EXPECT_EQ(line_at(0.7f), colour_of(kGreen));
    // The model picture is 100; the items 101 and 102, registered with their colours.
    const auto first = record_of(1);
    EXPECT_EQ(first[3], 101);
    EXPECT_EQ((std::array<int, 3>{first[0], first[1], first[2]}), (std::array<int, 3>{kRed, kRed, kRed}));
    EXPECT_EQ(first[8], 130);
    EXPECT_EQ(first[9], 1);
    EXPECT_EQ(record_of(2)[3], 102);

    RECOLR(entry_of(1), kGrey);
    EXPECT_EQ(line_at(0.3f), colour_of(kGrey));
    EXPECT_EQ(line_at(0.7f), colour_of(kGreen));
    EXPECT_EQ(record_of(1)[1], kGrey);
    EXPECT_EQ(record_of(1)[2], kRed);

    RSTCOL(130, 2);   // in its standard colour: nothing to do
    RSTCOL(130, 99);  // no entry: nothing to do
    EXPECT_EQ(line_at(0.7f), colour_of(kGreen));
    RSTCOL(130, 1);
    EXPECT_EQ(line_at(0.3f), colour_of(kRed));
    EXPECT_EQ(line_at(0.7f), colour_of(kGreen));
    EXPECT_EQ(record_of(1)[1], kRed);
}

TEST_F(InteractivePictures, AnItemDrawnByReferenceShowsWhenTheOriginalIsHidden) {
    start_interactive();
    draw_two_lines();
    BGNIPC(130, 3, 0, kGreen, kGreen);
    REFIPC(130, 1);
    ENDIPC();
    VISPIC(record_of(1)[3], 0);
    EXPECT_EQ(line_at(0.3f), colour_of(kGreen));
    VISPIC(record_of(3)[3], 0);
    EXPECT_EQ(line_at(0.3f), (Rgb{0, 0, 0}));
}

TEST_F(InteractivePictures, IdentificationPictureInTheTwoDeviceColours) {
    SETPDV(72);
    INIDEV();
    float x0 = 0.1f, x1 = 0.9f, y0 = 0.1f, y1 = 0.6f;
    IDNPIC("VANTEL", "PRE-PROCESSOR", "1.0", "2026-12-14", "", "", x0, x1, y0, y1, 0);
    // The frame fills the area in device colour 16; the texts are in colour 17.
    int w = 0, h = 0;
    std::string rgb;
    show_screen();  // the pictures as a wait for input shows them
    ASSERT_TRUE(read_png(scratch.path("window-01.png"), w, h, rgb));
    int frame = 0, text = 0;
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
        const Rgb c{static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                    static_cast<std::uint8_t>(rgb[at + 2])};
        frame += c == screen_colour(16) ? 1 : 0;
        text += c == screen_colour(17) ? 1 : 0;
    }
    EXPECT_GT(frame, 1000);
    EXPECT_GT(text, 10);
}

TEST_F(InteractivePictures, InputToolPosition) {
    SETPDV(72);
    INIDEV();
    std::array<float, 4> r{};
    DEVRDT(r);
    std::array<float, 6> f{};
    FRMRCT(1, f);
    const float step = (f[3] - f[2]) / 10.0f;
    struct Case {
        std::array<float, 2> p;
        int n;
        std::array<float, 2> written;
    };
    const Case cases[] = {
        {{-1.0f, 0.5f}, 0, {0.0f, r[1]}},       // the start position
        {{0.25f, 0.6f}, 0, {0.25f, 0.6f}},      // as given
        {{0.25f, 0.6f}, 10, {0.25f, 0.6f - step}},  // one tenth of frame 1 lower
    };
    for (const Case& c : cases) {
        std::array<float, 2> p = c.p;
        PUTTLP(p, c.n);
        EXPECT_FLOAT_EQ(p[0], c.written[0]) << c.n;
        EXPECT_FLOAT_EQ(p[1], c.written[1]) << c.n;
        std::array<float, 2> read{-5.0f, -5.0f};
        GETTLP(read);
        EXPECT_FLOAT_EQ(read[0], c.written[0]) << c.n;
        EXPECT_FLOAT_EQ(read[1], c.written[1]) << c.n;
    }
    // The buffer device has no input tools: nothing is read or written.
    SETPDV(1);
    INIDEV();
    std::array<float, 2> p{-1.0f, 0.5f};
    PUTTLP(p, 0);
    GETTLP(p);
    EXPECT_EQ(p, (std::array<float, 2>{-1.0f, 0.5f}));
}

}  // namespace
}  // namespace vantel
