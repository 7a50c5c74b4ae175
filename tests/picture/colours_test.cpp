// Tests of the colour numbers on a device and of the colour dialog.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/readers_fixture.h"
#include "frame/plot_options.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "picture/picture_options.h"
#include "tests/picture/picture_fixture.h"

namespace vantel {
namespace {

using testing_support::device_answers;

class Colours : public testing_support::PictureFixture {
protected:
    // As the program starts: the title measured on the buffer device, which
    // also lays out the frames.
    void SetUp() override {
        PictureFixture::SetUp();
        NITP3("ORBIK VANTEL");
    }
    // A plotter of colour mode 1 offering HIGHEST colour-table indices, with a new picture begun.
    static void new_picture_on_plotter(int highest) {
        device_answers().kind = 1;
        device_answers().colours = highest;
        SETPDV(4);
        INIDEV();
        BGNPIC(1);
        reset_colour_allocation();
    }
    static int current_index() {
        std::array<int, 5> ints{};
        std::array<float, 1> none{};
        DATATR(ints, 5, none, 0);
        return ints[4];
    }
};

TEST_F(Colours, ColoursAreDefinedOnFirstUseInAPicture) {
    new_picture_on_plotter(30);
    struct Step {
        int colour;
        int index;      // selected
        int allocated;  // device indices handed out afterwards
    };
    const Step steps[] = {
        {5, 2, 2},    // defined at the next free index
        {5, 2, 2},    // known: nothing defined
        {19, 1, 2},   // WHITE stands at index 1 after a new picture
        {21, 0, 2},   // BLACK is always the background
        {24, 3, 3},
        {0, 30, 3},   // outside the table: the device's highest index, nothing kept
        {101, 30, 3},
    };
    for (const Step& s : steps) {
        SETCOL(s.colour);
        EXPECT_EQ(current_index(), s.index) << s.colour;
        EXPECT_EQ(allocated_colours(), s.allocated) << s.colour;
    }
    EXPECT_EQ(colour_allocation(5), 2);
    EXPECT_EQ(colour_allocation(24), 3);
    ENDPIC();
}

TEST_F(Colours, AFullDeviceTableFallsBackOnTheColoursGroup) {
    new_picture_on_plotter(3);
    SETCOL(4);  // index 2
    SETCOL(8);  // index 3: the table is full now
    struct Step {
        int colour;
        int index;
    };
    const Step steps[] = {
        {6, 2},   // 4 of its group is allocated
        {5, 2},
        {9, 3},   // 8 of its group
        {12, 3},  // nothing of 10-12: the highest index
        {21, 0},
    };
    for (const Step& s : steps) {
        SETCOL(s.colour);
        EXPECT_EQ(current_index(), s.index) << s.colour;
    }
    // The fall-backs recorded nothing: colour 6 is still unused.
    EXPECT_EQ(colour_allocation(6), -1);
    EXPECT_EQ(allocated_colours(), 3);
    ENDPIC();
}

TEST_F(Colours, DefaultColourTable) {
    // Colour 5 is BLUE medium on a screen in colour: index 22 defined with the table.
    device_answers().kind = 1;
    device_answers().colours = 256;
    SETPDV(72);
    INIDEV();
    BGNPIC(1);
    SETCOL(5);
    EXPECT_EQ(current_index(), 22);
    SETCOL(20);  // middlegray
    EXPECT_EQ(current_index(), 36);
    ENDPIC();
}

TEST_F(Colours, ColourScaleTakesAtMostNineteenColours) {
    std::array<int, 25> many{};
    for (int k = 0; k < 25; ++k) many[static_cast<std::size_t>(k)] = 100 + k;
    int n = 25;
    PUTCSC(many, n);
    EXPECT_EQ(n, 19);
    EXPECT_EQ(colour_scale_colour(1), 100);
    EXPECT_EQ(colour_scale_colour(19), 118);
    const std::array<int, 1> one{7};
    n = 0;
    PUTCSC(one, n);
    EXPECT_EQ(colour_scale_colour(1), 100);
    int count = 0, direction = 0;
    colour_scale(count, direction);
    EXPECT_EQ(count, 1);  // the number of colours of the scale stays
}

// --- The colour dialog -----------------------------------------------------------------------

class ColourDialog : public testing_support::ReadersFixture {
protected:
    void SetUp() override {
        ReadersFixture::SetUp();
        SETDEF();
        reset_device_table();
        reset_picture_options();
        PLTOPT();
    }
    void TearDown() override {
        reset_device_table();
        ReadersFixture::TearDown();
    }
    // The first entries of SET GRAPHICS COLOUR's list.
    int change(std::initializer_list<std::string> answers) {
        input(answers);
        const std::vector<std::string> texts = table_of({"LOAD-VALUE-LEVELS", "GEOMETRY-LINES", "POINTS", "MESH"}, 40);
        const std::array<int, 4> values{-1, 1, 2, 4};
        return CHGCOL(texts, 40, values, 4);
    }
};

TEST_F(ColourDialog, ChangesTheChosenAssignmentAndTheScalesFirstColour) {
    struct Case {
        std::initializer_list<std::string> answers;
        int result;
        int setting;
        int colour;
    };
    const Case cases[] = {
        {{"POINTS GRAY LIGHT"}, 2, 2, 24},
        {{"GEOMETRY-LINES WHITE"}, 1, 1, 19},
        {{"MESH BLACK"}, 4, 4, 21},
        {{"MESH VIOLET DARK"}, 4, 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(change(c.answers), c.result);
        EXPECT_EQ(GETPRI(c.setting), c.colour);
        EXPECT_EQ(colour_scale_colour(1), c.colour);
    }
}

TEST_F(ColourDialog, LoadValueLevelsAskNoColour) {
    const int before = GETPRI(18);
    EXPECT_EQ(change({"LOAD-VALUE-LEVELS GREEN"}), -1);
    EXPECT_EQ(GETPRI(18), before);
    // The scale's one colour of the start-up stays light yellow.
    EXPECT_EQ(colour_scale_colour(1), 12);
}

TEST_F(ColourDialog, AskedColourDefaultsToTheCurrentOne) {
    // Current 17 is RED medium: the defaults are RED and medium.
    input({",", ","});
    int colour = 0;
    ASKCOL(colour, 17);
    EXPECT_EQ(colour, 17);
    // A current colour outside the table keeps the previous defaults.
    input({",", ","});
    colour = 0;
    ASKCOL(colour, 99);
    EXPECT_EQ(colour, 17);
}

}  // namespace
}  // namespace vantel
