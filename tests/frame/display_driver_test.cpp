// Tests of the display driver: a new display set replaces the old one, the
// loads kind draws only the locate lines while no load is selected, and the
// emblem's path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "frame/display_driver.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "tests/display/geometry_drawing_fixture.h"

namespace vantel {
namespace {

class DisplayDriver : public testing_support::GeometryDrawingFixture {
protected:
    static int set_records() {
        int n = 0;
        for (int p = GPTNXT(170, 1); p != NONE(); p = GPTNXT(170, p)) ++n;
        return n;
    }
    static std::string strokes() {
        std::string s;
        for (const auto& d : drawn()) s += d.kind;
        return s;
    }
};

TEST_F(DisplayDriver, NewDisplaySetTwiceLeavesOneOfEach) {
    ASSERT_EQ(set_records(), 0);
    NEWDSS();
    const int first = get_display_state().display_set;
    NEWDSS();
    const DisplayState& d = get_display_state();
    EXPECT_NE(d.display_set, NONE());
    EXPECT_NE(d.kept_set, NONE());
    EXPECT_NE(d.display_set, first);
    EXPECT_EQ(set_records(), 2);
    // The display set takes points and elements; the kept set points.
    int status = 0;
    ADMSET(d.display_set, 0, 0, 120, point(1, 2, 3), status);
    EXPECT_EQ(status, 0);
    int count = 0;
    CNTMST(d.display_set, 0, 0, 120, count, status);
    EXPECT_EQ(count, 1);
    CNTMST(d.kept_set, 0, 0, 120, count, status);
    EXPECT_EQ(count, 0);
}

TEST_F(DisplayDriver, LoadsWithoutLoadSelectionDrawOnlyTheLineCurves) {
    const int a = point(0.1f, 0.1f, 0), b = point(0.5f, 0.1f, 0), c = point(0.5f, 0.5f, 0);
    line(a, b, 1);
    line(b, c, 1);
    NEWDSS();
    set_display([](DisplayState& d) { d.locate_lines = 1; });
    DSPDRV(1, 9);
    // Two straight curves: a move and a draw each, the frame clipping them
    // (the picture window is frame 1).
    const auto segs = segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_FLOAT_EQ(segs[0][0][0], 0.1f);
    EXPECT_FLOAT_EQ(segs[0][1][0], 0.5f);
    EXPECT_FLOAT_EQ(segs[1][1][1], 0.5f);
    EXPECT_EQ(get_display_state().graphics_on, 1);

    // Without the locate lines nothing at all; KIND 0 does not even start drawing.
    set_display([](DisplayState& d) {
        d.locate_lines = 0;
        d.graphics_on = 0;
    });
    drawn().clear();
    DSPDRV(1, 0);
    EXPECT_EQ(get_display_state().graphics_on, 0);
    DSPDRV(1, 9);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(DisplayDriver, HiddenLineSwitchIsTheSameAfterTheDrawing) {
    // The geometry kinds switch hidden-line removal off while they draw,
    // elements and loads when the current picture is redrawn; the switch is
    // back as it was afterwards, for a new picture and for a redraw.
    const int kinds[] = {5, 8, 9, 1};
    for (const int redraw : {0, 1}) {
        for (const int kind : kinds) {
            for (const int on : {1, 0}) {
                PUTHID(on);
                DSPDRV(redraw, kind);
                int after = -1;
                GETHID(after);
                EXPECT_EQ(after, on) << redraw << " " << kind;
            }
        }
    }
}

TEST_F(DisplayDriver, EmblemFollowsItsPath) {
    DRWEMB(0.0f, 1.0f, 0.0f, 1.0f, 5, 0, 0);
    // 28 steps: seven moves (the frame's start and six inner strokes), 21 draws.
    const std::string s = strokes();
    EXPECT_EQ(std::count(s.begin(), s.end(), 'M'), 7);
    EXPECT_EQ(std::count(s.begin(), s.end(), 'D'), 21);
}

}  // namespace
}  // namespace vantel
