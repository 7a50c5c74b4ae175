// Tests of SET PRINT, SET PLOT and SET WRITE-MODE, each handler run on its
// answers as the SET command runs it.
#include "frame/output_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "picture/picture_options.h"

namespace vantel {
namespace {

class OutputSettings : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        reset_picture_options();
        PICINI(std::array<int, 10>{}, 7);
        reset_device_table();
    }
    void TearDown() override {
        reset_picture_options();
        reset_device_table();
        NamesFixture::TearDown();
    }

    static std::string text_setting(int key) {
        std::string text(40, ' ');
        GETC(key, text);
        return std::string(trimmed(text));
    }
    // Orientation (P portrait, L landscape) and the paper in millimetres.
    static std::string paper() {
        int orient = 0, first = 0, second = 0;
        hardcopy_paper(orient, first, second);
        return std::string(orient == 1 ? "P " : "L ") + std::to_string(first) + "x" + std::to_string(second);
    }
    static int default_hardcopy() {
        std::array<std::string, 8> names;
        names.fill(std::string(30, ' '));
        std::array<int, 8> numbers{};
        int n = 0;
        int idef = 0;
        DEVLST("HARDCOPY-LIST", names, numbers, 8, n, idef);
        return numbers[static_cast<std::size_t>(idef - 1)];
    }
    int count_in_log(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log()) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(OutputSettings, PrintFileNamesMarkAnOpenPrintFileToBeReplaced) {
    struct Case {
        std::string answers;
        int state_before;
        int state_after;
        std::string prefix;
        std::string name;
    };
    // Start: prefix "out/", name "PRINTALL".
    const Case cases[] = {
        // The same names in other case and with blanks change nothing.
        {"FILE ' OUT/' printall END", 1, 1, "out/", "PRINTALL"},
        {"FILE OUT/ OTHER END", 1, 2, "OUT/", "OTHER"},
        {"FILE OUT/ OTHER END", 0, 0, "OUT/", "OTHER"},
        {"FILE OUT/ OTHER END", 2, 2, "OUT/", "OTHER"},
        // END at the name leaves both unchanged.
        {"FILE NEW/ END END", 1, 1, "out/", "PRINTALL"},
        // Empty answers take the current names.
        {"FILE , , END", 1, 1, "out/", "PRINTALL"},
    };
    for (const Case& c : cases) {
        PUTC(31, "out/");
        PUTC(5, "PRINTALL");
        PUTI(161, c.state_before);
        input({c.answers});
        CSTPRI();
        EXPECT_EQ(GETI(161), c.state_after) << c.answers;
        EXPECT_EQ(text_setting(31), c.prefix) << c.answers;
        EXPECT_EQ(text_setting(5), c.name) << c.answers;
    }
}

TEST_F(OutputSettings, PrintFileNameOverFortyCharactersIsAskedAgain) {
    input({"FILE P/ " + std::string(41, 'N'), std::string(40, 'N') + " END"});
    CSTPRI();
    EXPECT_EQ(count_in_log("TOO MANY CHARACTERS"), 1);
    EXPECT_EQ(text_setting(5), std::string(40, 'N'));
    EXPECT_EQ(text_setting(31), "P/");
}

TEST_F(OutputSettings, PrintTableSettings) {
    struct Case {
        std::string answers;
        int key;
        int value;
    };
    const Case cases[] = {
        {"DESTINATION FILE END", 144, 0},
        {"DESTINATION SCREEN END", 144, 1},
        {"COORDINATE-SYSTEM CYLINDRICAL X-AXIS END", 163, 1},
        {"COORDINATE-SYSTEM CARTESIAN END", 163, 0},
        {"LOAD EXTENT MESH END END", 170, 2},
        {"LOAD ACCUMULATION ON END END", 171, 1},
        {"LOAD TEMPERATURE NODAL-FROM-SOLID ON END END END", 172, 1},
        {"LOAD TEMPERATURE MIDSIDE-NODE ON END END END", 173, 1},
        {"LOAD TEMPERATURE DIFFERENCE-CHECK ON END END END", 174, 1},
        {"LOAD NODE-NUMBER 5-DIGITS END END", 175, 0},
        {"LOAD NODE-NUMBER 4-DIGITS END END", 175, 1},
    };
    for (const Case& c : cases) {
        input({c.answers});
        CSTPRI();
        EXPECT_EQ(GETI(c.key), c.value) << c.answers;
    }
    // ALPHABETIC given twice with its default switches back.
    const int alphabetic = GETI(162);
    input({"ALPHABETIC", "", "ALPHABETIC", "", "END"});
    CSTPRI();
    EXPECT_EQ(GETI(162), alphabetic);
    input({"ALPHABETIC", "", "COORDINATE-SYSTEM CYLINDRICAL", "", "END"});
    CSTPRI();
    EXPECT_EQ(GETI(162), 1 - alphabetic);
    EXPECT_EQ(GETI(163), 3);  // Z-AXIS by default
}

TEST_F(OutputSettings, PlotFormatResetsThePaperAndReleasesAnOpenDevice) {
    PUTPSZ("LANDSCAPE", "A3");
    input({"FORMAT POSTSCRIPT END"});
    CSTPLO();
    EXPECT_EQ(GETI(111), 90);
    EXPECT_EQ(default_hardcopy(), 90);
    // A4 is set first, then the orientation turns back to portrait, which
    // exchanges the two sides as every change of orientation does.
    EXPECT_EQ(paper(), "P 297x210");

    // The same device again still resets the paper; an open device is released.
    PUTPSZ("LANDSCAPE", "A3");
    PUTI(164, 1);
    input({"FORMAT 90 END"});
    CSTPLO();
    EXPECT_EQ(paper(), "P 297x210");
    EXPECT_EQ(GETI(164), 0);
}

TEST_F(OutputSettings, PlotFormatRefusesADeviceNumberTheTableDoesNotKnow) {
    input({"FORMAT POSTSCRIPT END"});
    CSTPLO();
    for (const char* unknown : {"55", "0", "-90"}) {
        input({std::string("FORMAT ") + unknown, "13 END"});
        CSTPLO();
        EXPECT_EQ(GETI(111), 13) << unknown;
        EXPECT_EQ(default_hardcopy(), 13) << unknown;
        PUTI(111, 90);
    }
    EXPECT_EQ(count_in_log("UNKNOWN HARDCOPY DEVICE"), 3);
    // Refused and left at the keyboard's END: the default stays as it was.
    input({"FORMAT 55", ".."});
    CSTPLO();
    EXPECT_EQ(GETI(111), 90);
    EXPECT_EQ(default_hardcopy(), 13);
}

TEST_F(OutputSettings, PlotColourOrientationAndPageSize) {
    input({"FORMAT POSTSCRIPT COLOUR ON ORIENTATION LANDSCAPE PAGE-SIZE A3 END"});
    CSTPLO();
    EXPECT_EQ(GETI(182), 1);
    EXPECT_EQ(plot_colour_switch(), 1);
    // A size set after the orientation is stored shorter side first.
    EXPECT_EQ(paper(), "L 297x420");
    // The colour question's default is the opposite; the paper's the current one.
    input({"COLOUR", "", "ORIENTATION", "", "PAGE-SIZE", "", "END"});
    CSTPLO();
    EXPECT_EQ(GETI(182), 0);
    EXPECT_EQ(plot_colour_switch(), 0);
    EXPECT_EQ(paper(), "L 297x420");
}

TEST_F(OutputSettings, PaperListsFollowTheHardcopyDefault) {
    // The neutral plot file offers A4 portrait alone.
    input({"PAGE-SIZE A4 ORIENTATION PORTRAIT END"});
    CSTPLO();
    EXPECT_EQ(paper(), "P 210x297");
    // HP-GL/2 offers both orientations and A4 or US-LETTER.
    input({"FORMAT HPGL-2 ORIENTATION LANDSCAPE PAGE-SIZE US-LETTER END"});
    CSTPLO();
    EXPECT_EQ(paper(), "L 199x279");
}

TEST_F(OutputSettings, WriteModeOfSets) {
    const int empty = named(170, "S1");
    const int points = named(170, "S2");
    int status = -1;
    ADTSET(points, 0, 0, 120, status);
    ADMSET(points, 0, 0, 120, named(120, "P1"), status);
    ASSERT_EQ(status, 0);

    input({"2DIMENSIONAL"});
    CSTWRM();
    EXPECT_EQ(GETI(152), 2);
    input({"3DIMENSIONAL"});
    CSTWRM();
    EXPECT_EQ(GETI(152), 3);

    input({"INCLUDE-SET S2 NODES S2 ELEMENTS END"});
    CSTWRM();
    int mode = -1;
    GSETW3(points, mode);
    EXPECT_EQ(mode, 2);

    // A set without members is marked and ends the handler; the name after
    // it is left unread.
    input({"INCLUDE-SET S1 S2 ALL END"});
    CSTWRM();
    GSETW3(empty, mode);
    EXPECT_EQ(mode, 3);
    GSETW3(points, mode);
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(log_holds("GIVEN SET DOES NOT CONTAIN GEOMETRY,NODES OR ELEMENTS"));
    EXPECT_TRUE(log_holds("AND CAN NOT BE WRITTEN."));
}

}  // namespace
}  // namespace vantel
