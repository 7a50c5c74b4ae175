// Colour-table definitions: COTRGB and COTHLS, the conversion from hue,
// lightness and saturation, and the basic colours that stand for the first
// eight entries on a device without a colour table.
#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/kernel/colour_tables.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

// The basic colours (red, green, blue in 0 to 255) and their codes, which a
// device without a colour table takes as the intensity of the entry.
struct BasicColour {
    int red, green, blue, code;
};
constexpr std::array<BasicColour, 9> kBasicColours{{
    {0, 0, 0, 100},
    {255, 255, 255, 0},
    {255, 0, 255, 10},
    {0, 0, 255, 20},
    {0, 255, 0, 30},
    {255, 255, 0, 40},
    {255, 127, 0, 50},
    {255, 0, 0, 60},
    {0, 255, 255, 70},
}};

// Entries per colour-table order: 39 of three components after the first index.
constexpr int kEntriesPerOrder = 39;

// Checks the entry routine's start and count; false when the call must return.
bool entries_checked(int& start, int& count, std::size_t given) {
    if (!checked(start, 1, 0, 32767)) return false;
    const int most = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(32767 - start), given));
    return checked(count, 5, 1, most);
}

}  // namespace

void COTRGB(int START, std::span<const float> REDS, std::span<const float> GREENS, std::span<const float> BLUES,
            int COUNT) {
    if (entry_check(201, 1) == 0) return;
    int start = START, count = COUNT;
    if (!entries_checked(start, count, std::min({REDS.size(), GREENS.size(), BLUES.size()}))) return;
    COTDEF(start, REDS, GREENS, BLUES, count, 1);
}

void COTHLS(int START, std::span<const float> HUES, std::span<const float> LIGHTNESSES,
            std::span<const float> SATURATIONS, int COUNT) {
    if (entry_check(202, 1) == 0) return;
    int start = START, count = COUNT;
    if (!entries_checked(start, count, std::min({HUES.size(), LIGHTNESSES.size(), SATURATIONS.size()}))) return;
    COTDEF(start, HUES, LIGHTNESSES, SATURATIONS, count, 2);
}

void COTDEF(int START, std::span<const float> FIRST, std::span<const float> SECOND, std::span<const float> THIRD,
            int COUNT, int KIND) {
    GraphicsKernelState& k = GKSTAT();
    if (k.device_index <= 0) return;
    OpenDevice& device = current_device();
    const bool table = (device.record[2] & 1) != 0;
    std::array<std::int32_t, 1 + 3 * kEntriesPerOrder> words{};
    int entries = 0;
    for (int j = 0; j < COUNT; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        float a = 0.0f, b = 0.0f, c = 0.0f;
        set_argument(2);
        a = KIND == 2 ? CLMPRL(FIRST[i], 0.0f, 360.0f) : CLMPRL(FIRST[i], 0.0f, 1.0f);
        set_argument(3);
        b = CLMPRL(SECOND[i], 0.0f, 1.0f);
        set_argument(4);
        c = CLMPRL(THIRD[i], 0.0f, 1.0f);
        set_argument(0);
        if (KIND == 2) HLSRGB(a, b, c);

        const int index = START + j;
        const std::array<int, 3> rgb{truncated(a * 255.0f), truncated(b * 255.0f), truncated(c * 255.0f)};
        if (!table) {
            if (index <= 7) device.grey[static_cast<std::size_t>(index)] = BASCOL(rgb[0], rgb[1], rgb[2]);
            continue;
        }
        if (entries == 0) words[0] = index;
        for (std::size_t m = 0; m < 3; ++m) words[1 + 3 * static_cast<std::size_t>(entries) + m] = rgb[m];
        ++entries;
        if (entries == kEntriesPerOrder || j == COUNT - 1) {
            // The device's table changes also while a retained picture is recorded without drawing.
            const int through = k.draw_through;
            k.draw_through = 1;
            SNDOPR(11, 1, std::span<const std::int32_t>(words), 1 + 3 * entries);
            k.draw_through = through;
            entries = 0;
        }
    }
}

float CLMPRL(float X, float LOW, float HIGH) {
    if (X >= LOW && X <= HIGH) return X;
    report_error(113, -9999);
    return X > HIGH ? HIGH : LOW;
}

void HLSRGB(float& H, float& L, float& S) {
    const float h = H, l = L, s = S;
    const float q = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    if (s < 1.0e-8f) {
        H = L = S = l;
        return;
    }
    H = HLSVAL(p, q, h + 120.0f);
    L = HLSVAL(p, q, h);
    S = HLSVAL(p, q, h - 120.0f);
}

float HLSVAL(float P, float Q, float HUE) {
    float hue = HUE;
    if (hue > 360.0f) {
        hue -= 360.0f;
    } else if (hue < 0.0f) {
        hue += 360.0f;
    }
    if (hue < 60.0f) return P + (Q - P) * hue / 60.0f;
    if (hue < 180.0f) return Q;
    if (hue < 240.0f) return P + (Q - P) * (240.0f - hue) / 60.0f;
    return P;
}

int BASCOL(int R, int G, int B) {
    const int red = R < 128 ? 0 : 255;
    const int blue = B < 128 ? 0 : 255;
    const int green = G < 64 ? 0 : (G < 192 ? 127 : 255);
    for (const BasicColour& c : kBasicColours) {
        if (c.red == red && c.green == green && c.blue == blue) return c.code;
    }
    return 0;
}

}  // namespace vantel
