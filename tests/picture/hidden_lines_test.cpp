// Tests of the drawing mode and of hidden-line drawing: the mode and fill
// codes by the switches and the device, and the devices a hidden-line
// drawing is collected on and drawn to.
#include <gtest/gtest.h>

#include <array>

#include "picture/core/hidden_lines.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "tests/picture/picture_fixture.h"

namespace vantel {
namespace {

using testing_support::device_answers;

class HiddenLines : public testing_support::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        SETPDV(72);
        INIDEV();
    }
    void TearDown() override {
        CLSALL();
        PictureFixture::TearDown();
    }
};

TEST_F(HiddenLines, DrawingModeAndFillCodeBySwitchesAndDevice) {
    struct Case {
        int hid, fill, lineopt, device_kind;
        int mode, fillcode, p2;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 5, 3, 99},  // hidden lines, simplified mid-node elements
        {1, 0, 0, 0, 4, 3, 99},
        {0, 1, 0, 2, 2, 1, 0},   // shaded on a device that fills
        {0, 1, 0, 1, 2, 3, 99},  // shaded on a device that cannot fill
        {0, 1, 1, 3, 3, 1, 0},
        {1, 1, 0, 3, 4, 1, 0},
        {0, 0, 1, 3, 1, 3, 99},
        {0, 0, 0, 0, 0, 3, 99},
    };
    for (const Case& c : cases) {
        device_answers().kind = c.device_kind;
        int mode = -1, fillcode = -1;
        DRWMOD(c.hid, c.fill, c.lineopt, mode, fillcode);
        EXPECT_EQ(mode, c.mode) << c.hid << c.fill << c.lineopt << c.device_kind;
        EXPECT_EQ(fillcode, c.fillcode) << c.hid << c.fill << c.lineopt << c.device_kind;
        EXPECT_EQ(picture_state().hidden_parameters, (std::array<int, 3>{2, c.p2, 0}));
    }
}

TEST_F(HiddenLines, OutsideTheInteractiveModeTheDrawingIsCollectedOnTheBufferDevice) {
    int mode = 0, fillcode = 0;
    DRWMOD(1, 0, 0, mode, fillcode);
    HIDSET(1);
    EXPECT_EQ(IGDEV(), 101);
    BGNPIC(1);
    LINE(0.1f, 0.1f, 0);
    LINE(0.9f, 0.9f, 1);
    ENDPIC();
    HIDDRW(72, 0);  // off: nothing happens
    EXPECT_EQ(IGDEV(), 101);
    pick_state().running_picture = 150;
    HIDDRW(72, 1);
    EXPECT_EQ(IGDEV(), 72);
    // The pictures of the drawing stay: those drawn next are numbered on.
    EXPECT_EQ(pick_state().running_picture, 150);
    HIDSET(0);
    EXPECT_EQ(IGDEV(), 72);
}

TEST_F(HiddenLines, InTheInteractiveModeADeviceThatKeepsPicturesCollectsItself) {
    picture_state().interactive = 1;
    device_answers().kind = 0;  // keeps pictures
    HIDSET(1);
    EXPECT_EQ(IGDEV(), 72);
    HIDDRW(72, 1);
    EXPECT_EQ(IGDEV(), 72);
    picture_state().interactive = 0;
}

}  // namespace
}  // namespace vantel
