// The layout of the graphics window's device windows: each defined window is
// placed against its anchor (or its container's origin) and sized by its
// rules, in window coordinates (pixels) of its container, lower left origin.
// A window's anchor is laid out before it, so its place is known.
#include <array>
#include <cstddef>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Units of the sizes and offsets: window coordinates as they are, multiples
// of the factor of unit 2, per cent of the container's width.
constexpr int kUnitPlain = 1;
constexpr int kUnitScaled = 2;
constexpr int kUnitPercent = 3;

// Rules of the width and the height.
constexpr int kRulePercentOfFree = 1;
constexpr int kRuleOtherDimension = 2;
constexpr int kRuleFixed = 3;

// MOVDWI and RSZDWI take window coordinates (not per cent), and the lower
// left corner of the window is the point moved.
constexpr int kWindowUnits = 1;
constexpr int kLowerLeft = 1;

[[noreturn]] void bad_definition() {
    PICMSG(-1003);
    SYSERR("PWDSIZ");
}

const DeviceWindowDefinition& definition(int i) {
    return picture_state().window_definitions[static_cast<std::size_t>(i - 1)];
}

DeviceWindowPlace& place(int i) { return picture_state().window_places[static_cast<std::size_t>(i - 1)]; }

// The container's measures as the layout uses them.
struct Container {
    float width = 0.0f;   // F: the width in window coordinates
    int height = 0;       // RP: the height in window coordinates
    float scaled = 0.0f;  // O: the factor of unit 2
    float percent = 0.0f; // M: the factor of unit 3
};

// VALUE in UNIT as window coordinates; other units give 0 for an offset.
int in_unit(int value, int unit, const Container& c) {
    switch (unit) {
        case kUnitPlain: return value;
        case kUnitScaled: return static_cast<int>(static_cast<float>(value) * c.scaled);
        case kUnitPercent: return static_cast<int>(static_cast<float>(value) * c.percent);
        default: return 0;
    }
}

// A fixed size of rule 3: only the three units are known.
int fixed_size(int value, int unit, const Container& c) {
    if (unit < kUnitPlain || unit > kUnitPercent) bad_definition();
    return in_unit(value, unit, c);
}

// PERCENT per cent of FREE (multiplied first, so that 100 per cent of a whole
// number of window coordinates is exactly that number).
int share(float free, int percent) { return static_cast<int>(free * static_cast<float>(percent) / 100.0f); }

bool left_corner(int side) { return side == 1 || side == 4; }
bool lower_corner(int side) { return side == 1 || side == 2; }

void lay_out(int i) {
    const DeviceWindowDefinition& w = definition(i);
    SELDWI(w.container);
    float r1 = 0.0f, r2 = 0.0f, r4 = 0.0f, r5 = 0.0f, r7 = 0.0f;
    DWIDAT(r1, r2, r4, r5, r7);
    Container c;
    c.width = r1 / r5;
    c.height = static_cast<int>(r2 / r7);
    c.scaled = c.width / (r4 * 1000.0f / r2);
    c.percent = c.width / 100.0f;

    const int t = in_unit(w.x_offset, w.unit, c);
    const int u = in_unit(w.y_offset, w.unit, c);
    const bool anchored = w.anchor != 0;
    if (anchored && (w.anchor < 1 || w.anchor >= i)) bad_definition();
    int ex = 0, ey = 0, x = t, y = u;
    if (anchored) {
        const DeviceWindowPlace& a = place(w.anchor);
        ex = left_corner(w.side2) ? a.x0 : a.x1;
        ey = lower_corner(w.side2) ? a.y0 : a.y1;
        x = left_corner(w.side1) ? t + ex : static_cast<int>(static_cast<float>(t) + c.width - static_cast<float>(ex));
        y = lower_corner(w.side1) ? u + ey : u + c.height - ey;
    }

    // Each rule of 2 waits for the other dimension; two passes settle every
    // pair of rules but two rules of 2 (or unknown rules), which never settle.
    int width = 0, height = 0;
    bool width_known = false, height_known = false;
    for (int pass = 0; pass < 2 && !(width_known && height_known); ++pass) {
        if (!width_known) {
            if (w.width_rule == kRulePercentOfFree) {
                float free = c.width - static_cast<float>(t);
                if (anchored) {
                    free = left_corner(w.side1) ? c.width - static_cast<float>(ex) - static_cast<float>(t)
                                                : static_cast<float>(ex - t);
                }
                width = share(free, w.width);
                width_known = true;
            } else if (w.width_rule == kRuleOtherDimension && height_known) {
                width = height;
                width_known = true;
            } else if (w.width_rule == kRuleFixed) {
                width = fixed_size(w.width, w.unit, c);
                width_known = true;
            }
        }
        if (!height_known) {
            if (w.height_rule == kRulePercentOfFree) {
                int free = c.height;
                if (anchored) free = lower_corner(w.side1) ? c.height - ey - u : ey - u;
                height = share(static_cast<float>(free), w.height);
                height_known = true;
            } else if (w.height_rule == kRuleOtherDimension && width_known) {
                height = width;
                height_known = true;
            } else if (w.height_rule == kRuleFixed) {
                height = fixed_size(w.height, w.unit, c);
                height_known = true;
            }
        }
    }
    if (!width_known || !height_known) bad_definition();

    place(i) = DeviceWindowPlace{x, x + width, y, y + height};
    RSZDWI(i, width, height, kWindowUnits);
    MOVDWI(i, x, y, kWindowUnits, kLowerLeft);
    INPDWI(i, 1);
    VISDWI(i, 1);
    DWIDAT(r1, r2, r4, r5, r7);
    WINDW(0.0f, r1, 0.0f, r2);
    VPORT(0.0f, r1, 0.0f, r2);
    SELDWI(1);
}

}  // namespace

void PWDSIZ() {
    const int count = picture_state().window_definition_count;
    for (int i = 2; i <= count && i <= kDeviceWindowDefinitions; ++i) {
        if (definition(i).defined == 1) lay_out(i);
    }
    INPDWI(1, 1);
}

}  // namespace vantel
