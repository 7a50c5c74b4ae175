// Test fixture of the picture module on the virtual display: the program's
// start state of the module with the real drivers, the screen's PNG files in a
// scratch directory, and the device windows of the graphics window defined
// as the window's set-up defines them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "frame/plot_options.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/graphics/kernel/graphics_fixture.h"
#include "tests/support/scratch_directory.h"

namespace vantel::testing_support {

// One device-window definition: container, anchor, sides, unit, rules, sizes, offsets.
struct WindowRule {
    int container, anchor, side1, side2, unit, width_rule, height_rule, width, height, x_offset, y_offset;
};

class ScreenPictureFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        reset_window_system();
        reset_virtual_display();
        reset_device_table();
        set_screen_output_directory(scratch.dir().string());
        SETDEF();
        PLTOPT();
    }
    void TearDown() override {
        CLSALL();
        set_screen_output_directory(std::nullopt);
        reset_device_table();
        reset_virtual_display();
        reset_window_system();
        GraphicsFixture::TearDown();
    }

    // Defines device window N.
    static void define_window(int n, const WindowRule& r, int colour = 23) {
        PictureState& p = picture_state();
        DeviceWindowDefinition& w = p.window_definitions[static_cast<std::size_t>(n - 1)];
        w = DeviceWindowDefinition{1, r.container, colour, r.anchor, r.side1, r.side2, r.unit, r.width_rule,
                                   r.height_rule, r.width, r.height, r.x_offset, r.y_offset};
        if (n > p.window_definition_count) p.window_definition_count = n;
    }
    // The graphics window's own windows: the command line, the square drawing
    // window on it, the button column beside that with toolbar and panel, and the menu.
    static void define_graphics_window() {
        define_window(1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        define_window(2, {1, 0, 1, 1, 2, 1, 3, 100, 10, 0, 0});
        define_window(3, {1, 2, 1, 4, 2, 2, 1, 0, 100, 0, 0}, 21);
        define_window(4, {1, 3, 1, 2, 2, 3, 1, 30, 100, 0, 0});
        define_window(5, {1, 4, 1, 2, 2, 1, 1, 100, 100, 0, 0});
        define_window(6, {4, 0, 1, 1, 3, 1, 1, 50, 100, 0, 0});
        define_window(7, {4, 6, 1, 2, 3, 1, 1, 100, 100, 0, 0});
    }
    // The graphics window switched on as its set-up does: its windows defined
    // and placed on the screen, the interactive mode on, the screen and the
    // buffer device open, the model buffer taken, a new drawing begun, and the
    // drawing window current with a unit square of window and viewport.
    static void start_interactive() {
        define_graphics_window();
        picture_state().interactive = 1;
        put_screen_window(10, 125, 20, 100);
        SETPDV(72);
        INIDEV();
        int panels = 0;
        ALOBUF(40000, 40000, 10, panels);
        ALOBUF(30000, 30000, 20000, pick_state().interaction_buffer);
        const int display = IGDEV();
        SETPDV(0);
        INIDEV();
        SETPDV(display);
        INSCOL(1);
        INIDEV();
        NEWPIC();
        FRMLAY();
        SELDWI(3);
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        VPORT(0.0f, 1.0f, 0.0f, 1.0f);
    }

    static DeviceWindowPlace placed(int n) { return picture_state().window_places[static_cast<std::size_t>(n - 1)]; }

    // The colour of pixel (x, row) of device window N as its PNG file shows it.
    Rgb png_pixel(int n, int x, int row) const {
        std::string name = "window-00.png";
        name[7] = static_cast<char>('0' + n / 10);
        name[8] = static_cast<char>('0' + n % 10);
        int w = 0, h = 0;
        std::string rgb;
        show_screen();  // the pictures as a wait for input shows them
        if (!read_png(scratch.path(name), w, h, rgb) || x < 0 || row < 0 || x >= w || row >= h) return {1, 2, 3};
        const std::size_t at =
            3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return {static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                static_cast<std::uint8_t>(rgb[at + 2])};
    }

    ScratchDirectory scratch;
};

}  // namespace vantel::testing_support
