// The progress bar in device window 2 (the command line): a box of 200
// device steps with the text to its right, redrawn as the count grows.
#include "picture/colour/progress_bar.h"

#include <array>
#include <string>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/fixed_texts.h"

namespace vantel {

namespace {

constexpr int kCommandLineWindow = 2;
constexpr int kDrawingWindow = 3;
constexpr int kBackground = 23;
constexpr int kForeground = 21;
constexpr int kFilled = 4;
constexpr int kTextLength = 100;
constexpr float kTextHeightMm = 2.5f;

// The count at the last drawing of the bar, and whether a run is showing.
struct ProgressState {
    int last_drawn = 0;
    int active = 0;
};

ProgressState progress;

void fill(float x0, float x1, float y0, float y1, int colour, int style) {
    SETCOL(colour);
    const std::array<float, 4> x{x0, x1, x1, x0};
    const std::array<float, 4> y{y0, y0, y1, y1};
    POLY(x, y, 4, style);
}

// Draws into the command-line window: CLEAR empties the display's area,
// TEXT writes the text and the empty box; the filled part follows while a
// run is showing.
void draw(std::string_view text, int count, int total, bool clear, bool with_text) {
    SELDWI(kCommandLineWindow);
    RETAIN(0);
    float w = 0.0f, h = 0.0f, unit = 0.0f, dx = 0.0f, dy = 0.0f;
    DWIDAT(w, h, unit, dx, dy);
    WINDW(0.0f, w, 0.0f, h);
    VPORT(0.0f, w, 0.0f, h);
    BGNPIC(1);
    BGNTRN();
    IDEN();
    const float x0 = 10.0f * dx;
    const float x1 = x0 + 200.0f * dx;
    const float y0 = h - 13.0f * dy;
    const float y1 = h - 3.0f * dy;
    if (clear) fill(x0, w, y0, h, kBackground, 1);
    if (with_text) {
        CSIZMM(kTextHeightMm);
        SOFCHA(1);
        SETCOL(kForeground);
        LINE(x0 + 210.0f * dx, y0, 0);
        std::string line(text.substr(0, static_cast<std::size_t>(ITXLEN(text))));
        line += static_cast<char>(kTextEscape);
        line += '.';
        line.resize(kTextLength, ' ');
        CHARC(line);
        fill(x0, x1, y0, y1, kBackground, 1);
        fill(x0, x1, y0, y1, kForeground, 2);
    }
    if (progress.active != 0 && total > 0)
        fill(x0, x0 + 200.0f * dx * static_cast<float>(count) / static_cast<float>(total), y0, y1, kFilled, 1);
    ENDTRN();
    ENDPIC();
    SELDWI(kDrawingWindow);
}

}  // namespace

void CSIZMM(float MM) {
    std::array<float, 4> r{};
    DEVRDT(r);
    const float t = MM * 0.001f / r[3] * text_scale_ratio();
    CSIZEL(0.7f, 0.7f);
    CSIZES(t, t / 0.7f);
}

void PRGBAR(std::string_view TEXT, int& COUNT, int TOTAL, int MINIMUM, int& MODE) {
    // The cheapest of the three checks first: a writer calls this for every
    // node and element of a large model.
    if (PICKON() == 0) return;
    int hidden = 0;
    GETHID(hidden);
    if (hidden != 0) return;
    const int slot = active_slot();
    if (slot == 0 || device_slot(slot).keeps_pictures == 0) return;
    if (TOTAL <= MINIMUM) {
        SELDWI(kDrawingWindow);
        return;
    }
    switch (MODE) {
    case 1:
        progress.last_drawn = 1;
        COUNT = 1;
        progress.active = 1;
        MODE = 2;
        draw(TEXT, COUNT, TOTAL, true, true);
        break;
    case 2:
        ++COUNT;
        if (COUNT < progress.last_drawn + TOTAL / 100) return;
        progress.active = 1;
        progress.last_drawn = COUNT;
        draw(TEXT, COUNT, TOTAL, false, false);
        break;
    case 3:
        progress.active = 0;
        progress.last_drawn = COUNT;
        draw(TEXT, COUNT, TOTAL, true, false);
        break;
    case 4:
        ++COUNT;
        MODE = 2;
        draw(TEXT, COUNT, TOTAL, true, true);
        break;
    default: break;
    }
}

}  // namespace vantel
