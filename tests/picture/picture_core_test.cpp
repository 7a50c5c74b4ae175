// Tests of the picture module's state, devices, messages, hardcopy settings
// and viewports.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "tests/picture/picture_fixture.h"

namespace vantel {
namespace {

using testing_support::device_answers;
using Vec = std::array<float, 3>;
using Lines = std::vector<std::string>;

// Drives the picture module through its public calls against a simulated device and compares the
// tables, slots, messages and matrices it leaves behind. A typical test first sets what
// device_answers() is to reply, picks a device with SETPDV, opens it with INIDEV and then reads
// the state back. The replies are set before the opening because the opening picks up values such
// as the colour count and surface size. Several tests run a table of cases on one module state, so
// settings and open devices pass from row to row and the row order matters. Tests that open
// devices in a loop release each one before the next row.
class PictureCore : public testing_support::PictureFixture {};

// --- State and set-up ---------------------------------------------------------------------------

TEST_F(PictureCore, StartTablesAndSwitches) {
    EXPECT_EQ(GETPRI(5), 19);
    EXPECT_EQ(GETPRI(25), 6);
    EXPECT_EQ(GETPRR(20), 15.0f);
    EXPECT_EQ(GETPRR(4), 7.5f);
    // Setting 0 can be read and gives 1.0, yet the next test shows that writing it with PUTPRR
    // stops the run. Reading and writing have different lower limits.
    EXPECT_EQ(GETPRR(0), 1.0f);
    EXPECT_EQ(GETLST(5), 1);
    EXPECT_EQ(GETLST(2), 5);
    EXPECT_EQ(GETSVM(), 0);
    EXPECT_EQ(PICKON(), 0);
    EXPECT_EQ(GRATIO(1), 0.5f);
    EXPECT_EQ(GRATIO(2), 0.7f);
    int value = -1;
    GETROM(value);
    EXPECT_EQ(value, 1);
    GETPVF(value);
    EXPECT_EQ(value, 1);
    GETUCF(7, value);
    EXPECT_EQ(value, 1);
    // No device is open here, so the unit length is 1. Once a device is open GETUNL gives that
    // device's own unit, as the transformation test shows with 0.0005.
    EXPECT_EQ(GETUNL(), 1.0f);
    // The second index picks one of two columns of viewport flags. SETVPF carries column 2, which
    // PUTVPF fills in the layout tests, over into column 1.
    EXPECT_EQ(VPTFLG(1, 1), 1);
    EXPECT_EQ(VPTFLG(1, 2), 1);
    EXPECT_EQ(VPTFLG(2, 2), 0);
}

TEST_F(PictureCore, NumbersOutsideTheirTablesStopTheRun) {
    // Many of these numbers lie just past a limit: GRATIO(2) and GETPRI(25) are answered in the
    // test above, while 3 and 26 stop. The text after each call names the routine expected to
    // stop.
    expect_stop([] { GRATIO(3); }, "GRATIO");
    expect_stop([] { SCRSIZ(0, 1.0f); }, "SCRSIZ");
    expect_stop([] { GCRSIZ(3); }, "GCRSIZ");
    expect_stop([] { GETPRI(26); }, "GETPRI");
    expect_stop([] { PUTPRR(0, 2.0f); }, "PUTPRR");
    expect_stop([] { GETLST(0); }, "GETLST");
    expect_stop([] { PUTLST(11, 1); }, "PUTLST");
    expect_stop([] {
        Vec eye{1, 0, 0};
        // The eye itself is valid, so only the viewport number 8 can cause the stop; the module
        // works with viewports 1 to 7.
        PUTVEY(8, eye, 3);
    }, "PUTVEY");
    expect_stop([] { VPTFLG(11, 1); }, "VPTFLG");
    // Viewport 1 exists, but the flags have only columns 1 and 2, so column 3 is refused.
    expect_stop([] { PUTVPF(1, 3, 1); }, "PUTVPF");
}

TEST_F(PictureCore, TitleRules) {
    struct Case {
        std::string given;
        std::string stored;
        int length;
    };
    // Leading and trailing blanks go and inner runs shrink to one blank: the second title keeps 5
    // + 1 + 6 + 1 + 1 = 14 characters. A blank or empty title still reports length 1, not 0.
    const Case cases[] = {
        {"ORBIK VANTEL    ", "ORBIK VANTEL", 12},
        {"   ORBIK    VANTEL  X  ", "ORBIK VANTEL X", 14},
        {"                ", "", 1},
        {"", "", 1},
        {std::string(28, 'T'), std::string(28, 'T'), 28},
    };
    for (const Case& c : cases) {
        NITP3(c.given);
        // Filled with question marks so that the comparison also proves the rest of the 28 places
        // is overwritten with blanks, not just the title's own length.
        std::string title(28, '?');
        int length = 0;
        picture_title(title, length);
        EXPECT_EQ(title, padded(c.stored, 28)) << "'" << c.given << "'";
        EXPECT_EQ(length, c.length) << "'" << c.given << "'";
    }
    // 28 characters are the longest title taken, as the last case shows. One more stops the run
    // instead of being cut.
    expect_stop([] { NITP3(std::string(29, 'T')); }, "NITP3");
}

TEST_F(PictureCore, TitleMeasuresOnTheBufferDeviceAndKeepsTheDisplayDevice) {
    // Display device 72 given at start-up.
    std::array<float, 21> eyes{};
    // Seven eye points of three coordinates each. They must not be zero, since a zero eye gives no
    // viewing direction (see ViewMatrices).
    eyes.fill(1.0f);
    const std::array<int, 25> colours{};
    const std::array<int, 10> styles{};
    // One up axis for each of the seven viewports: 3 is Z, and viewport 6 has 2, which is Y.
    const std::array<int, 7> up{3, 3, 3, 3, 3, 2, 3};
    const std::array<float, 25> sizes{};
    PICDEF(72, eyes, colours, styles, up, sizes, 7);
    NITP3("ORBIK VANTEL");
    // Setting the title opened the buffer device 1 in the first slot and left it open but not
    // current. Device 72 is current again but still unopened, which is state 2.
    EXPECT_EQ(slots(), "1/1 72/2 -1/0 -1/0");
    EXPECT_EQ(IGDEV(), 72);
    EXPECT_EQ(GETI(149), 1);
    EXPECT_EQ(PICKON(), 0);
}

// --- Devices -----------------------------------------------------------------------------------------

TEST_F(PictureCore, SlotsFollowTheDevicesMadeCurrent) {
    struct Step {
        const char* what;
        std::function<void()> action;
        std::string slots;
    };
    // Each slot reads device/state: 3 is open and current, 2 current but not yet opened, 1 open
    // but not current, and -1/0 a free slot. Numbers that differ by whole hundreds meet the same
    // slot: 235 takes over the one of 35, and 190 releases 90. 100 releases all of them.
    const Step steps[] = {
        {"screen", [] { SETPDV(72); }, "72/2 -1/0 -1/0 -1/0"},
        {"open", [] { INIDEV(); }, "72/3 -1/0 -1/0 -1/0"},
        {"again", [] { SETPDV(72); }, "72/3 -1/0 -1/0 -1/0"},
        {"postscript", [] { SETPDV(90); }, "72/1 90/2 -1/0 -1/0"},
        {"open", [] { INIDEV(); }, "72/1 90/3 -1/0 -1/0"},
        {"screen back", [] { SETPDV(72); }, "72/3 90/1 -1/0 -1/0"},
        {"select", [] { INIDEV(); }, "72/3 90/1 -1/0 -1/0"},
        {"metafile", [] { SETPDV(35); }, "72/1 90/1 35/2 -1/0"},
        {"open", [] { INIDEV(); }, "72/1 90/1 35/3 -1/0"},
        {"variant", [] { SETPDV(235); }, "72/1 90/1 235/3 -1/0"},
        {"select", [] { INIDEV(); }, "72/1 90/1 235/3 -1/0"},
        {"release postscript", [] { RLSPDV(190); }, "72/1 -1/0 235/3 -1/0"},
        {"release all", [] { RLSPDV(100); }, "-1/0 -1/0 -1/0 -1/0"},
    };
    int opened = 0;
    // Running total of device openings after each step, matched to the steps by index. It rises
    // only when INIDEV meets a slot in state 2; selecting 72 again or changing 35 to 235 opens
    // nothing.
    const int expected_openings[] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].action();
        EXPECT_EQ(slots(), steps[i].slots) << steps[i].what;
        opened = device_answers().opened;
        EXPECT_EQ(opened, expected_openings[i]) << steps[i].what;
    }
    EXPECT_EQ(ANYOPN(), 0);
}

TEST_F(PictureCore, AnOpenDeviceAfterAFreedSlotIsMadeCurrentWhereItIs) {
    SETPDV(72);
    INIDEV();
    SETPDV(90);
    INIDEV();
    SETPDV(72);
    INIDEV();
    // Releasing the current device frees slot 1 and does not promote the other open one: 90 stays
    // in state 1 in slot 2 until it is asked for.
    RLSPDV(72);
    EXPECT_EQ(slots(), "-1/0 90/1 -1/0 -1/0");
    const int opened = device_answers().opened;
    // Not placed a second time in the freed slot 1: the open device becomes current.
    SETPDV(90);
    EXPECT_EQ(slots(), "-1/0 90/3 -1/0 -1/0");
    INIDEV();
    // The slot was already in state 3, so INIDEV must not open the device a second time.
    EXPECT_EQ(device_answers().opened, opened);
    EXPECT_TRUE(errors().empty());
    // A device not open anywhere still takes the free slot.
    SETPDV(72);
    EXPECT_EQ(slots(), "72/2 90/1 -1/0 -1/0");
}

TEST_F(PictureCore, AFifthDeviceIsRefusedAndNoDeviceIsCurrent) {
    // Fills all four slots; after the loop 93 is the current device and the other three are open
    // in state 1.
    for (int d : {72, 90, 35, 93}) {
        SETPDV(d);
        INIDEV();
    }
    // The first call only takes the current device off; the second finds no slot.
    SETPDV(13);
    EXPECT_EQ(slots(), "72/1 90/1 35/1 93/1");
    // Checked between the two calls on purpose: the refusal must come from the second call, not
    // from the first.
    EXPECT_FALSE(log_mentions("MAXIMUM NUMBER OF ACTIVE DEVICES IS 4."));
    SETPDV(13);
    EXPECT_EQ(slots(), "72/1 90/1 35/1 93/1");
    EXPECT_TRUE(log_mentions("MAXIMUM NUMBER OF ACTIVE DEVICES IS 4."));
    EXPECT_TRUE(log_mentions("RESTART PROGRAM RUN IF NEW DEVICE IS NECESSARY"));
    // Four devices are still open, but none is current, and ANYOPN then answers 0. IGDEV and
    // INIDEV need a current device and stop.
    EXPECT_EQ(ANYOPN(), 0);
    expect_stop([] { IGDEV(); }, "IGDEV");
    expect_stop([] { INIDEV(); }, "INIDEV");
}

TEST_F(PictureCore, BufferDeviceOpenedFirstTakesTheAllocationCount) {
    SETPDV(1);
    INIDEV();
    int number = 0, state = 0, colours = 0;
    device_slot_state(1, number, state, colours);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(state, 3);
    // For the buffer device the slot holds the module's own allocation count. The screen device in
    // the next test keeps the count it reported, 256, beside 26 allocated colours.
    EXPECT_EQ(colours, allocated_colours());
    EXPECT_EQ(colours, 1);
    // The buffer device exchanges the indices of WHITE and BLACK.
    EXPECT_EQ(colour_allocation(19), 0);
    EXPECT_EQ(colour_allocation(21), 1);
}

TEST_F(PictureCore, ScreenDeviceGetsItsColoursAndTheScreenColourTable) {
    // As at start-up, the buffer device is opened first: it keeps the
    // pictures, and its frames are those of every device opened after it.
    SETPDV(1);
    INIDEV();
    device_answers().kind = 1;
    device_answers().colours = 256;
    SETPDV(72);
    INIDEV();
    int number = 0, state = 0, colours = 0;
    device_slot_state(2, number, state, colours);
    EXPECT_EQ(colours, 256);
    // This is a count, not the highest index: 26 colours are allocated although colour 24 sits at
    // index 41.
    EXPECT_EQ(allocated_colours(), 26);
    EXPECT_EQ(colour_allocation(1), 18);
    EXPECT_EQ(colour_allocation(24), 41);
    EXPECT_EQ(colour_allocation(19), 1);
    // The distance between colour number and index is not constant: colours 1 and 24 lie 17 below
    // their index, colour 20 only 16. Look indices up with colour_allocation rather than computing
    // them.
    EXPECT_EQ(colour_allocation(20), 36);
    EXPECT_EQ(colour_allocation(21), 0);
    // -1 marks a colour without a device index.
    EXPECT_EQ(colour_allocation(25), -1);
}

TEST_F(PictureCore, AScreenThatCannotOpenTurnsIntoTheBufferDevice) {
    device_answers().failing_type = 72;
    device_answers().failure = 233;  // warning 23, severity 3
    SETPDV(72);
    INIDEV();
    // The failed device gives up its slot to the buffer device, which ends up open and current
    // there, so the program can go on drawing.
    EXPECT_EQ(slots(), "1/3 -1/0 -1/0 -1/0");
    for (const char* line : {"Cannot open display", "Using dummy device for display"}) {
        bool found = false;
        for (const std::string& l : log()) found = found || l.find(line) != std::string::npos;
        EXPECT_TRUE(found) << line;
    }
    // The fallback also clears the error state, so later steps do not see the failed opening as an
    // error of their own.
    EXPECT_EQ(GERRST()[0], 0);
}

TEST_F(PictureCore, HardcopyColourModes) {
    struct Case {
        int device;
        int plot_colour;
        int allocated;   // 1: black and white (every colour at index 1), 26: in colour
        int colour_5;
    };
    // Only plot colour 1 gives colour; 0 and 2 both give black and white. Device 13 stays black
    // and white even with 1.
    const Case cases[] = {
        {90, 0, 1, 1}, {90, 1, 26, 22}, {90, 2, 1, 1}, {93, 1, 26, 22}, {13, 1, 1, 1}, {235, 1, 26, 22},
    };
    for (const Case& c : cases) {
        PUTPCL(c.plot_colour);
        SETPDV(c.device);
        INIDEV();
        EXPECT_EQ(allocated_colours(), c.allocated) << c.device << " " << c.plot_colour;
        EXPECT_EQ(colour_allocation(5), c.colour_5) << c.device << " " << c.plot_colour;
        // Without the release the next row for the same device would find it still open, and
        // INIDEV would not open it again with the new plot colour.
        RLSPDV(c.device);
    }
}

TEST_F(PictureCore, DeviceOptionsByDeviceType) {
    struct Case {
        int device;
        int plot_colour;
        const char* orient;
        const char* size;
        std::array<int, 10> options;
        int allocated;
    };
    // Orientation and size persist between rows, so a blank size keeps the last one: the second
    // row turns the 210 x 297 of the first into 297 x 210. Device 235 gets 21 and 29, the sides
    // divided by ten with the remainder dropped.
    const Case cases[] = {
        {90, 2, "P", "A4", {0, 0, 0, 1, 0, 210, 297, 0, 0, 0}, 1},
        {90, 1, "L", " ", {0, 0, 1, 0, 0, 297, 210, 0, 0, 0}, 26},
        // Landscape before: A3 is stored 297 x 420, then portrait exchanges the sides.
        {93, 1, "P", "A3", {0, 0, 0, 0, 1, 297, 420, 1, 0, 0}, 26},
        {235, 0, "P", "A4", {0, 1, 2, 0, 0, 21, 29, 1, 0, 0}, 1},
        // The printer passes option 8 as the last opening left it.
        {6, 0, "P", "A4", {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 1},
        {6, 1, "P", "A4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 26},
        {80, 0, "P", "A4", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {13, 1, "P", "A4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {72, 0, "P", "A4", {0, 0, 30, 120, 5, 95, 0, 0, 0, 15}, 26},
        {33, 0, "P", "A4", {0, 0, 55, 140, 15, 100, 1, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        PUTPCL(c.plot_colour);
        PUTPSZ(c.orient, c.size);
        SETPDV(c.device);
        INIDEV();
        EXPECT_EQ(device_answers().options, c.options) << c.device << " " << c.plot_colour;
        EXPECT_EQ(allocated_colours(), c.allocated) << c.device << " " << c.plot_colour;
        // The table names more devices than there are slots, so each one has to give its slot back
        // before the next is opened.
        RLSPDV(c.device);
    }
}

TEST_F(PictureCore, TitleDeviceGetsTheTitleInFourCharacterWords) {
    NITP3("ORBIK  VANTEL");
    SETPDV(34);
    INIDEV();
    const std::array<int, 10>& o = device_answers().options;
    // The length counts the title after its double blank was reduced to one: 5 + 1 + 6 = 12.
    EXPECT_EQ(o[2], 12);
    std::string words;
    for (std::size_t k = 3; k < 10; ++k) {
        // Each word carries four characters, the first in its lowest byte. Seven words, options 4
        // to 10, hold the full 28 places of the title.
        for (int b = 0; b < 4; ++b) words += static_cast<char>((static_cast<unsigned>(o[k]) >> (8 * b)) & 0xFF);
    }
    EXPECT_EQ(words, padded("ORBIK VANTEL", 28));
}

TEST_F(PictureCore, TextScaleRatioOfTheBufferDeviceAfterAnother) {
    device_answers().unit = 0.0002f;
    device_answers().buffer_unit = 0.0004f;
    SETPDV(72);
    INIDEV();
    EXPECT_EQ(text_scale_ratio(), 1.0f);
    SETPDV(1);
    INIDEV();
    // Unit of the buffer device over that of the device current before it: 0.0004 / 0.0002 = 2.
    // Any other device resets the ratio to 1.
    EXPECT_FLOAT_EQ(text_scale_ratio(), 2.0f);
    SETPDV(72);
    INIDEV();
    EXPECT_EQ(text_scale_ratio(), 1.0f);
    // After the current device was released the buffer device takes no ratio
    // (and asks no device that is gone).
    RLSPDV(72);
    SETPDV(1);
    INIDEV();
    EXPECT_EQ(text_scale_ratio(), 1.0f);
    EXPECT_TRUE(errors().empty());
}

// --- Messages ------------------------------------------------------------------------------------------

TEST_F(PictureCore, MessageTable) {
    struct Case {
        int number;
        Lines lines;
    };
    // -1008, -3007 and -3009 are legal numbers that write no line, unlike the illegal ones below,
    // which stop the run.
    const Case cases[] = {
        {-1013, {"NO CURRENT DEVICE"}},
        {-1001, {"DIVISION BY ZERO"}},
        {-1008, {}},
        {-3007, {}},
        {-3009, {}},
        {-2010, {"WRONG COLOUR INDICATOR:  $$$"}},
        {-2013, {"WRONG IAX ARRAY VALUE"}},
        {-3006, {"NOT CALLED SYMSTR OR SYMSIZ"}},
        {-2007,
         {"THE VIEWING TRANSFORMATIONS OR THE NUMBER OF", "VIEWPORTS HAS BEEN CHANGED SINCE LAST DISPLAY.",
          "ZOOM ARE ONLY ALLOWED WITH THE SAME ROTATIONS", "AND SCALE AS THE DISPLAYED MODEL."}},
    };
    for (const Case& c : cases) {
        // The buffer must be emptied for each case, or the lines of the messages before it would
        // be compared as well.
        MSGCLR();
        PICMSG(c.number);
        EXPECT_EQ(buffered(), c.lines) << c.number;
    }
    // Several of these sit right at the edges of the number ranges: -1000 and -1014 enclose -1001
    // to -1013, while -2014 and -3010 follow the last legal numbers -2013 and -3009.
    for (int illegal : {-1000, -1014, -2014, -3010, -999, -4001, -5001, 0, 7}) {
        expect_stop([illegal] { PICMSG(illegal); }, "PICMSG");
    }
    EXPECT_TRUE(log_mentions("ILLEGAL MESSAGE NUMBER"));
    EXPECT_TRUE(log_mentions("MSGNUM =  -1000"));
}

// --- Hardcopy settings --------------------------------------------------------------------------------

void make_hardcopy_default(int device) {
    // Hands DEVLST a table of one entry with a blank name, which makes the device the hardcopy
    // default. The paper calls then answer for this device instead of the neutral plot file they
    // start with.
    std::array<std::string, 1> name{std::string(30, ' ')};
    std::array<int, 1> number{device};
    int n = 0, idef = 0;
    DEVLST("HARDCOPY-DEFAULT", name, number, 1, n, idef);
}

std::string paper_now() {
    int orient = 0, first = 0, second = 0;
    hardcopy_paper(orient, first, second);
    // Written as orientation, 1 for portrait and 0 for landscape, then the two sides in
    // millimetres in their stored order.
    return std::to_string(orient) + " " + std::to_string(first) + "x" + std::to_string(second);
}

TEST_F(PictureCore, PaperSequences) {
    struct Case {
        const char* orient;
        const char* size;
        std::string paper;
    };
    // Each row builds on the paper left by the row before. A size is stored with its short side
    // first, and the sides are exchanged only when the orientation changes: A3 under landscape is
    // 297x420, and the change to portrait makes it 420x297. Unknown words such as X or B5 leave
    // their setting alone.
    const Case cases[] = {
        {"P", "A4", "1 210x297"},        {"L", " ", "0 297x210"},       {" ", "A3", "0 297x420"},
        {"PORTRAIT", " ", "1 420x297"},  {" ", "US-LETTER", "1 199x279"}, {"P", "B5", "1 199x279"},
        {"L", "LETTER", "0 279x199"},    {"X", "A0", "0 840x1188"},     {"LANDSCAPE", "A5", "0 148x210"},
    };
    for (const Case& c : cases) {
        PUTPSZ(c.orient, c.size);
        EXPECT_EQ(paper_now(), c.paper) << c.orient << " " << c.size;
    }
}

TEST_F(PictureCore, PaperListsOfTheHardcopyDefault) {
    std::array<std::string, 30> names;
    int count = 0, idef = 0;
    const auto listed = [&] {
        names.fill(std::string(30, ' '));
        GPISIZ(names, count, idef, 30);
        std::string out;
        for (int i = 0; i < count; ++i) out += std::string(trimmed(names[static_cast<std::size_t>(i)])) + " ";
        // The number at the end is the position of the current size in the list, counted from 1.
        return out + std::to_string(idef);
    };
    EXPECT_EQ(listed(), "A4 1");  // the neutral plot file
    make_hardcopy_default(90);
    PUTPSZ("P", "A2");
    EXPECT_EQ(listed(), "A1 A2 A3 A4 A5 US-LETTER 2");
    PUTPSZ(" ", "A5");
    EXPECT_EQ(listed(), "A1 A2 A3 A4 A5 US-LETTER 5");
    make_hardcopy_default(93);
    // The current size is still A5, which this device does not list, so the first entry becomes
    // the default.
    EXPECT_EQ(listed(), "A4 US-LETTER 1");

    names.fill(std::string(30, ' '));
    GPIORI(names, count, idef, 30);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(trimmed(names[0]), "LANDSCAPE");
    EXPECT_EQ(trimmed(names[1]), "PORTRAIT");
    EXPECT_EQ(idef, 2);
    PUTPSZ("L", " ");
    GPIORI(names, count, idef, 30);
    EXPECT_EQ(idef, 1);
    make_hardcopy_default(13);
    GPIORI(names, count, idef, 30);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(trimmed(names[0]), "PORTRAIT");

    make_hardcopy_default(90);
    std::array<std::string, 4> few;
    // Four places cannot take the six sizes of device 90, and the call stops rather than shorten
    // the list. GPIORI stops with this array too, although it listed only two orientations for the
    // device.
    expect_stop([&] { GPISIZ(few, count, idef, 4); }, "GPISIZ");
    expect_stop([&] { GPIORI(few, count, idef, 4); }, "GPIORI");
}

TEST_F(PictureCore, UsablePageSide) {
    float side = 0.0f;
    PAPSIZ(4, side);
    EXPECT_FLOAT_EQ(side, 0.20f);  // the neutral plot file
    PAPSIZ(1, side);
    EXPECT_FLOAT_EQ(side, 0.56f);
    make_hardcopy_default(6);
    PAPSIZ(4, side);
    // 92 % of the short side of the A4 sheet in metres: 0.92 x 210 / 1000 = 0.1932.
    EXPECT_FLOAT_EQ(side, 0.1932f);
    PUTPSZ("L", "A3");
    PAPSIZ(1, side);
    // The result follows the paper set by PUTPSZ, not the first argument: A3 has a short side of
    // 297 mm although 1 is passed.
    EXPECT_FLOAT_EQ(side, 0.92f * 297.0f / 1000.0f);
}

// --- Viewports and views --------------------------------------------------------------------------------

TEST_F(PictureCore, ViewMatrices) {
    struct Case {
        Vec eye;
        int up;
        Vec x, y, e;
    };
    // The rows are right-handed, x = y cross eye, and the eye is scaled to length 1. In the last
    // two cases the up axis Z is parallel to the eye, so Y takes its place and keeps the sign: up
    // -3 gives y = (0, -1, 0).
    const Case cases[] = {
        {{0, 0, 1}, 2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, 3, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 5}, 3, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, -2}, -3, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        std::array<float, 16> m{};
        AXONY(c.eye, 0.001f, c.up, m);
        for (int j = 0; j < 3; ++j) {
            // The matrix is stored by columns, so element (row, column) lies at 4 * column + row,
            // both counted from 0.
            const std::size_t col = static_cast<std::size_t>(4 * j);
            EXPECT_NEAR(m[col], c.x[static_cast<std::size_t>(j)], 1e-6f) << c.up << " row 1";
            EXPECT_NEAR(m[col + 1], c.y[static_cast<std::size_t>(j)], 1e-6f) << c.up << " row 2";
            EXPECT_NEAR(m[col + 2], c.e[static_cast<std::size_t>(j)], 1e-6f) << c.up << " row 3";
            EXPECT_EQ(m[col + 3], 0.0f);
        }
        EXPECT_EQ(m[15], 1.0f);
    }
    // A zero eye leaves the matrix and says so.
    std::array<float, 16> m{};
    // A value the routine would not produce for a view, so that any element it wrote would show.
    m.fill(7.0f);
    AXONY(Vec{0, 0, 0}, 0.001f, 3, m);
    for (float v : m) EXPECT_EQ(v, 7.0f);
    EXPECT_TRUE(log_mentions("LENGTH OF VECTOR FOR EYEPOINT"));
    EXPECT_TRUE(log_mentions("DIRECTION IS ZERO"));
    // The up axis must be 1, 2 or 3 apart from its sign; 0 and 4 stop the run.
    for (int up : {4, 0}) expect_stop([up, &m] { AXONY(Vec{1, 1, 1}, 0.001f, up, m); }, "AXONY");
}

TEST_F(PictureCore, FramesOfTheSurface) {
    device_answers().width = 1.2f;
    device_answers().height = 1.0f;
    SETPDV(72);
    INIDEV();
    struct Case {
        int frame;
        std::array<float, 4> r;  // x0, x1, y0, y1
    };
    // Frame 1 is a square of side 0.998, the height less a margin of 0.001 at each end, set
    // against the right edge of the 1.2 wide surface. Frames 4 to 7 are its quarters, meeting at
    // its centre (0.7, 0.5).
    const Case cases[] = {
        {1, {0.201f, 1.199f, 0.001f, 0.999f}}, {2, {0.001f, 0.6f, 0.001f, 0.6f}},
        {3, {0.6f, 1.199f, 0.001f, 0.6f}},     {4, {0.2f, 0.7f, 0.5f, 0.999f}},
        {5, {0.7f, 1.199f, 0.5f, 0.999f}},     {6, {0.2f, 0.7f, 0.001f, 0.5f}},
        {7, {0.7f, 1.199f, 0.001f, 0.5f}},     {8, {0.201f, 1.199f, 0.001f, 0.999f}},
    };
    for (const Case& c : cases) {
        std::array<float, 4> r{};
        FRMRCT(c.frame, r);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.r[i], 1e-6f) << "frame " << c.frame << " " << i;
    }
    // The outline of frame 5 and the tolerance scaled to frame 1.
    std::array<float, 24> outline{};
    frame_outline(5, outline);
    // The outline holds three values per point, so 3 and 4 are x and y of the second point, the
    // upper-left corner, and 9 is x of the fourth.
    EXPECT_NEAR(outline[3], 0.7f, 1e-6f);
    EXPECT_NEAR(outline[4], 0.999f, 1e-6f);
    EXPECT_NEAR(outline[9], 1.199f, 1e-6f);
    EXPECT_NEAR(picture_tolerance(), 0.001f * 0.998f, 1e-7f);
    // The pen start of viewport 1, 6 % inside its lower-left corner.
    VPTMRG();
    std::array<float, 3> pen{};
    viewport_pen(1, pen);
    EXPECT_NEAR(pen[0], 0.201f + 0.06f * 0.998f, 1e-6f);
    EXPECT_NEAR(pen[1], 0.001f + 0.06f * 0.998f, 1e-6f);
}

TEST_F(PictureCore, FullTransformationTakesTheWindowCentreToTheFrameCentre) {
    device_answers().width = 1.2f;
    device_answers().height = 1.0f;
    SETPDV(72);
    INIDEV();
    // Viewport 6 looks along Z with Y up: screen x = model x, screen y = model y.
    std::array<float, 16> m{};
    // VWTRAN has to run first, as it builds the matrix that viewport_transformation then reads.
    VWTRAN(6);
    viewport_transformation(6, m);
    const Vec origin{0, 0, 0};
    Vec q{};
    TRNPNT(m, origin, q);
    // The centre of frame 6: (0.2 + 0.7) / 2 = 0.45 across and (0.001 + 0.5) / 2 = 0.2505 up.
    EXPECT_NEAR(q[0], 0.45f, 1e-6f);
    EXPECT_NEAR(q[1], 0.2505f, 1e-6f);
    Vec dir{};
    GETVDR(6, dir);
    EXPECT_EQ(dir, (Vec{0, 0, 1}));
    // PLOT's own transformation and the unit length of the open device.
    device_answers().unit = 0.0005f;
    std::array<float, 16> plot{};
    // Sixteen different values, so that an element stored in the wrong place would be noticed.
    for (int i = 0; i < 16; ++i) plot[static_cast<std::size_t>(i)] = static_cast<float>(i);
    PUTTRN(6, plot);
    viewport_transformation(6, m);
    EXPECT_EQ(m, plot);
    // The unit was changed after the device had been opened, so GETUNL must ask the device rather
    // than return a value kept from the opening.
    EXPECT_EQ(GETUNL(), 0.0005f);
    PUTPOS(0.3f, 0.4f, 12.0f, 6);
    std::array<float, 3> pen{};
    viewport_pen(6, pen);
    EXPECT_EQ(pen[0], 0.3f);
    EXPECT_EQ(pen[1], 0.4f);
    // The third value given to PUTPOS ends up in real setting 6, apart from the pen position.
    EXPECT_EQ(GETPRR(6), 12.0f);
}

TEST_F(PictureCore, ScaleMatrixAndPointTransformation) {
    const std::array<float, 16> a{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::array<float, 16> b{};
    MATSCL(2.0f, a, 4, b);
    // The factor applies to the first three rows only. The fourth row, 4, 8, 12, 16 in the source,
    // is replaced by 0, 0, 0, 1.
    EXPECT_EQ(b, (std::array<float, 16>{2, 4, 6, 0, 10, 12, 14, 0, 18, 20, 22, 0, 26, 28, 30, 1}));
    Vec q{};
    TRNPNT(a, Vec{1, 0, 2}, q);
    // Column 1 times 1 plus column 3 times 2 plus the shift in column 4, giving 32, 36 and 40. The
    // fourth row of the matrix is not used, so there is no perspective division.
    EXPECT_EQ(q, (Vec{1 + 18 + 13, 2 + 20 + 14, 3 + 22 + 15}));
}

TEST_F(PictureCore, FramesAndAxisCrossesOfTheFourViewportLayout) {
    device_answers().width = 1.2f;
    device_answers().height = 1.0f;
    device_answers().unit = 0.0001f;
    SETPDV(72);
    INIDEV();
    // Turns on viewports 4 to 7 and turns off 1 to 3 in column 2 only. SETVPF must follow before
    // the layout is in use.
    for (int v = 1; v <= 7; ++v) PUTVPF(v, 2, v >= 4 ? 1 : 0);
    int status = 0;
    SETVPF(status);
    VPTMRG();
    DRWVPB();
    DRWAXS();
    EXPECT_TRUE(errors().empty());
    // The axis crosses take the character size from real setting 5 (2 mm).
    EXPECT_FLOAT_EQ(GCRSIZ(2), 0.002f / 0.0001f / 0.7f);
    EXPECT_FLOAT_EQ(GCRSIZ(1), GCRSIZ(2) / 1.5f);
}

TEST_F(PictureCore, AxisLabelOutsideXYZStops) {
    expect_stop([] { AXLAB(4); }, "AXLAB");
}

TEST_F(PictureCore, NewPictureTakesTheChosenLayout) {
    for (int v = 1; v <= 7; ++v) PUTVPF(v, 2, v >= 4 ? 1 : 0);
    int status = 0;
    SETVPF(status);
    // Reads column 1, although the loop above wrote column 2, and so proves that SETVPF copied the
    // flags for all seven viewports, the zeros as well as the ones.
    for (int v = 1; v <= 7; ++v) EXPECT_EQ(VPTFLG(v, 1), v >= 4 ? 1 : 0) << v;
}

}  // namespace
}  // namespace vantel
