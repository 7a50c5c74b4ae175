// Test fixture for hidden-line pictures on the virtual display: polygons and
// lines are captured on the dummy device and drawn by INSHID on the screen
// device, whose window is then read back as pixels. With it the unit cube
// seen along (1, 1.3, 1.7), its faces in colours 2 to 7 and its twelve edges
// in colour 8 (a mid grey).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/support/run_log_fixture.h"
#include "tests/support/scratch_directory.h"

namespace vantel::testing_support {

using Vec = std::array<float, 3>;

// Corner P of the unit cube seen along (1, 1.3, 1.7), scaled by SCALE about CENTRE.
inline Vec cube_view(const Vec& p, float scale, float centre) {
    const auto unit = [](const Vec& a) {
        const float l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        return Vec{a[0] / l, a[1] / l, a[2] / l};
    };
    const auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const auto dot = [](const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const Vec w = unit({1.0f, 1.3f, 1.7f});
    const Vec u = unit(cross({0.0f, 0.0f, 1.0f}, w));
    const Vec v = cross(w, u);
    const Vec q{p[0] - 0.5f, p[1] - 0.5f, p[2] - 0.5f};
    return Vec{centre + scale * dot(q, u), centre + scale * dot(q, v), centre + scale * dot(q, w)};
}

class HiddenScreenFixture : public RunLogFixture {
protected:
    void SetUp() override {
        RunLogFixture::SetUp();
        reset_window_system();
        reset_virtual_display();
        reset_driver_entries();
        reset_device_table();
        set_screen_output_directory(scratch.dir().string());
        TAVO();
    }
    void TearDown() override {
        CLSALL();
        set_screen_output_directory(std::nullopt);
        TAVO();
        reset_virtual_display();
        reset_window_system();
        RunLogFixture::TearDown();
    }

    // Colours 2 to 8 on the screen: red, green, blue, yellow, magenta, cyan and a mid grey.
    static constexpr std::array<float, 7> kRed{1, 0, 0, 1, 1, 0, 0.5f};
    static constexpr std::array<float, 7> kGreen{0, 1, 0, 1, 0, 1, 0.5f};
    static constexpr std::array<float, 7> kBlue{0, 0, 1, 0, 1, 1, 0.5f};
    static Rgb colour(int index) {
        const std::size_t i = static_cast<std::size_t>(index - 2);
        return {static_cast<std::uint8_t>(255 * kRed[i]), static_cast<std::uint8_t>(255 * kGreen[i]),
                static_cast<std::uint8_t>(255 * kBlue[i])};
    }

    // Starts capturing on the dummy device, back faces kept.
    static void begin_capture() {
        NITDEV(1);
        BGNPIC(1);
        NITHID();
        BFACEV(1);
    }
    // Ends the capture and draws it with first option OPTION on the screen,
    // then reads the window's pixels.
    void draw_on_screen(int option) {
        ENDPIC();
        NITDEV(72);
        COTRGB(2, kRed, kGreen, kBlue, 7);
        draw_again(option);
    }
    // Draws the same capture once more, as a new picture on the screen.
    void draw_again(int option) {
        BGNPIC(++picture);
        const std::array<int, 2> options{option, 0};
        INSHID(options, 2);
        ENDPIC();
        show_screen();  // the pictures as a wait for input shows them
        ASSERT_TRUE(read_png((scratch.dir() / "window-01.png").string(), width, height, rgb));
    }

    static Vec view(const Vec& p) { return cube_view(p, 0.3f, 0.5f); }
    struct Face {
        std::array<Vec, 4> corners;
        int colour;
    };
    // Counter-clockwise seen from outside, colours 2 to 7; the first three face the viewer.
    const std::vector<Face> faces{
        {{{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}, 2},
        {{{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}}, 3},
        {{{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}, 4},
        {{{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}}, 5},
        {{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}, 6},
        {{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 7},
    };
    // The twelve edges: three at the nearest corner, three at the farthest, six around.
    static std::vector<std::array<Vec, 2>> edges() {
        std::vector<std::array<Vec, 2>> out;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    Vec p{}, q{};
                    p[(axis + 1) % 3] = q[(axis + 1) % 3] = static_cast<float>(a);
                    p[(axis + 2) % 3] = q[(axis + 2) % 3] = static_cast<float>(b);
                    q[axis] = 1.0f;
                    out.push_back({p, q});
                }
            }
        }
        return out;
    }

    // Captures the cube's faces and edges and draws them with first option OPTION.
    void draw_cube(int option) {
        begin_capture();
        for (const Face& f : faces) {
            std::array<float, 4> x{}, y{}, z{};
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec p = view(f.corners[i]);
                x[i] = p[0];
                y[i] = p[1];
                z[i] = p[2];
            }
            COTIND(f.colour);
            POLY3(x, y, z, 4, 1);
        }
        COTIND(8);
        for (const auto& e : edges()) {
            const Vec a = view(e[0]), b = view(e[1]);
            LINE3(a[0], a[1], a[2], 0);
            LINE3(b[0], b[1], b[2], 1);
        }
        draw_on_screen(option);
    }
    // The centre of face I in window coordinates.
    Vec centre_of(std::size_t i) const {
        Vec centre{};
        for (const Vec& c : faces[i].corners) {
            const Vec p = view(c);
            for (std::size_t j = 0; j < 3; ++j) centre[j] += p[j] / 4.0f;
        }
        return centre;
    }

    // The colour of the pixel at window point P (612 pixels to the unit, rows from the top).
    Rgb pixel(const Vec& p, int dx = 0, int dy = 0) const {
        const int column = static_cast<int>(p[0] * 612.0f + 0.5f) + dx;
        const int row = 612 - static_cast<int>(p[1] * 612.0f + 0.5f) + dy;
        return pixel_at(column, row);
    }
    Rgb pixel_at(int column, int row) const {
        const std::size_t at =
            3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column));
        return {static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                static_cast<std::uint8_t>(rgb[at + 2])};
    }
    // Whether a pixel of the edge colour lies within a pixel of window point P.
    bool edge_at(const Vec& p) const {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (pixel(p, dx, dy) == colour(8)) return true;
            }
        }
        return false;
    }
    static Vec middle(const std::array<Vec, 2>& e) {
        const Vec a = view(e[0]), b = view(e[1]);
        return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
    }
    int count_of(const Rgb& wanted) const {
        int n = 0;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) n += pixel_at(column, row) == wanted ? 1 : 0;
        }
        return n;
    }

    ScratchDirectory scratch;
    int picture = 1;
    int width = 0, height = 0;
    std::string rgb;
};

}  // namespace vantel::testing_support
