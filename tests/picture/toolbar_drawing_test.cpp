// Tests of the toolbar and button panel drawn on the virtual display: each
// button found by the hit search under its pick names, row by row.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pictures.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/panel_table.h"
#include "picture/picture_callbacks.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

using Names = std::vector<int>;

void redraw() {}
void pick_info(std::string_view, int, int) {}
void draw(std::string_view, int) {}

class ToolbarDrawing : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        reset_panel_table();
        start_interactive();
        REGRDW(redraw);
        REGPRT(pick_info);
        REGDRU(draw);
        PNLDRW("DRAW GEO", 1);
        PNLGRP("Display:", panel_group_heading);
        const std::vector<std::string> lines{"DISPLAY GEO", "HIDDEN ON;;", "HIDDEN OFF;;"};
        PNLBTN("GEOMETRY", std::span(lines).first(1), 1);
        PNLTGL("HIDDEN", std::span(lines).subspan(1, 1), 1, "VISIBLE", std::span(lines).subspan(2, 1), 1, 0);
    }
    void TearDown() override {
        reset_panel_table();
        reset_picture_callbacks();
        ScreenPictureFixture::TearDown();
    }
    // The pick names at the left edge of the box of row ROW in window W,
    // SEPARATORS separators above it.
    static Names at_row(int w, int row, int separators = 0) {
        SELDWI(w);
        float width = 0.0f, height = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
        DWIDAT(width, height, metres, step_x, step_y);
        const float row_height = height / 35.0f;
        const float top = static_cast<float>(separators) * 5.0f * panel_text_mm * 0.001f / metres;
        const float y = height - top - (static_cast<float>(row) - 0.5f) * row_height;
        WRITOL(3, std::array<int, 3>{31, 1, w}, 3, std::array<float, 2>{5.0f * step_x, y}, 2);
        WRITOL(3, std::array<int, 1>{5}, 1, std::array<float, 2>{0.4f * row_height, 0.4f * row_height}, 2);
        std::array<int, 10> results{};
        int count = 0;
        SMPHIT(3, 10, results, count);
        return Names(results.begin(), results.begin() + std::max(count, 0));
    }
};

TEST_F(ToolbarDrawing, EveryButtonCarriesItsCodeAndEntry) {
    ALTADD(130, "LINES", 0, 2);
    ALTADD(120, "POINTS", 0, 2);
    ALTFLG(130, 1);
    DRWTBR();
    int toolbar = 0, panel = 0;
    PICNUM(8, toolbar);
    PICNUM(9, panel);
    struct Row {
        int window, row, separators;
        Names names;
    };
    const std::vector<Row> rows{
        {6, 1, 0, {}},  // "View:"
        {6, 2, 0, {toolbar, 4074, 1}},
        {6, 3, 0, {toolbar, 4087, 2}},
        {6, 10, 0, {toolbar, 4092, 9}},
        {6, 11, 1, {}},  // "Misc:"
        {6, 12, 1, {toolbar, 4086, 10}},
        {6, 13, 1, {toolbar, 4084, 14}},
        {6, 14, 1, {toolbar, 4093, 11}},
        {6, 16, 1, {toolbar, 4093, 13}},
        {6, 17, 2, {}},  // "Select:"
        {6, 18, 2, {toolbar, 4075, 1}},
        {6, 19, 2, {toolbar, 4081, 1}},
        {6, 20, 2, {toolbar, 4081, 2}},
        {7, 1, 0, {}},  // "Display:"
        {7, 2, 0, {panel, 4093, 17}},
        {7, 3, 0, {panel, 4085, 18}},
        {7, 4, 0, {}},  // the toggle's hidden half
    };
    for (const Row& r : rows) {
        // The hit search looks through the retained pictures of every device
        // window: the toolbar stands aside while the panel is searched.
        LPSPIC(toolbar, r.window == 6 ? 1 : 0);
        EXPECT_EQ(at_row(r.window, r.row, r.separators), r.names)
            << "window " << r.window << " row " << r.row;
    }
    // A click on the toggle shows its other half in its place.
    press_panel_entry(18);
    DRWTBR();
    LPSPIC(toolbar, 0);
    EXPECT_EQ(at_row(7, 3), (Names{panel, 4085, 19}));
}

TEST_F(ToolbarDrawing, WithoutPickAlternativesNoSelectGroup) {
    DRWTBR();
    int toolbar = 0;
    PICNUM(8, toolbar);
    EXPECT_EQ(at_row(6, 16, 1), (Names{toolbar, 4093, 13}));
    EXPECT_EQ(at_row(6, 18, 2), Names{});
}

}  // namespace
}  // namespace vantel
