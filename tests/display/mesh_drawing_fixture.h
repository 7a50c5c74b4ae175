// Test fixture of the mesh drawing: a new model with selection (1, 0) for the
// mesh, in which tests make nodes, elements, sections and materials, and the
// screen device open in picture 1 with viewport 1 alone, its full
// transformation the identity (picture points are model points) and one
// picture unit a metre, every move, draw and polygon the screen's driver
// receives kept with the colour number selected for it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "display/drawing/display_state.h"
#include "frame/plot_options.h"
#include "frame/startup.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "picture/colour/colours.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "tests/picture/picture_fixture.h"

namespace vantel::testing_support {

// What the screen received: a move ("M"), a draw ("D"), a polygon ("P") or,
// with device characters (SOFCHA 0), a text ("T"), with its points and the
// device colour index in force.
struct Drawn {
    std::string kind;
    std::vector<std::array<float, 3>> points;
    int colour = 0;
    float width = 0.0f;  // the line width in force
    std::string text;
};

class MeshDrawingFixture : public GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        reset_driver_entries();
        reset_graphics_errors();
        set_graphics_error_hook(&hook);
        TAVO();
        device_answers() = DeviceAnswers{};
        for (int slot = 1; slot <= 64; ++slot) set_driver_entry(slot, &answering_driver);
        SETDEF();
        reset_device_table();
        PLTOPT();
        put_display_state(start_display_state());
        set_driver_entry(kScreenSlot, &driver);
        SETPDV(72);
        INIDEV();
        BGNPIC(1);
        std::array<float, 16> identity{};
        for (std::size_t i = 0; i < 4; ++i) identity[5 * i] = 1.0f;
        PUTTRN(1, identity);
        PUTUCF(1, 1);
        PUTCVP(1);
        EXTCLR();
        int status = 0;
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
        drawn().clear();
        polygons() = 0;
        warn_at_polygon() = 0;
    }
    void TearDown() override {
        CLSALL();
        reset_device_table();
        set_graphics_error_hook(nullptr);
        reset_driver_entries();
        TAVO();
        GeometryMeshFixture::TearDown();
    }

    // The count of polygons received, and the one after which the program's
    // graphics-error hook is handed warning 93 (0: never).
    static int& polygons() {
        static int count = 0;
        return count;
    }
    static int& warn_at_polygon() {
        static int at = 0;
        return at;
    }
    static std::vector<Drawn>& drawn() {
        static std::vector<Drawn> list;
        return list;
    }
    // The kinds received, as one string ("MDDP4": a move, two draws and a polygon of four vertices).
    static std::string kinds() {
        std::string s;
        for (const Drawn& d : drawn()) {
            s += d.kind;
            if (d.kind == "P") s += std::to_string(d.points.size() - (d.points.front() == d.points.back() ? 1 : 0));
        }
        return s;
    }
    // The segments drawn, each from the pen position the moves and draws
    // before it left, relative to ANCHOR and divided by UNIT (x and y).
    struct Segment {
        float x0, y0, x1, y1;
    };
    static std::vector<Segment> segments(const std::array<float, 3>& anchor = {}, float unit = 1.0f) {
        std::vector<Segment> list;
        std::array<float, 3> at{};
        for (const Drawn& d : drawn()) {
            if (d.kind != "M" && d.kind != "D") continue;
            const std::array<float, 3>& to = d.points.front();
            if (d.kind == "D")
                list.push_back({(at[0] - anchor[0]) / unit, (at[1] - anchor[1]) / unit, (to[0] - anchor[0]) / unit,
                                (to[1] - anchor[1]) / unit});
            at = to;
        }
        return list;
    }
    // The segments of strokes (x, y, pen) that start with the pen at the origin.
    static std::vector<Segment> stroke_segments(const std::vector<std::array<float, 3>>& strokes) {
        std::vector<Segment> list;
        float x = 0.0f, y = 0.0f;
        for (const auto& s : strokes) {
            if (s[2] != 0.0f) list.push_back({x, y, s[0], s[1]});
            x = s[0];
            y = s[1];
        }
        return list;
    }
    static bool same(const std::vector<Segment>& a, const std::vector<Segment>& b, float tol = 1e-3f) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::fabs(a[i].x0 - b[i].x0) > tol || std::fabs(a[i].y0 - b[i].y0) > tol ||
                std::fabs(a[i].x1 - b[i].x1) > tol || std::fabs(a[i].y1 - b[i].y1) > tol)
                return false;
        }
        return true;
    }
    static std::string text(const std::vector<Segment>& list) {
        std::string s;
        for (const Segment& g : list)
            s += "(" + std::to_string(g.x0) + "," + std::to_string(g.y0) + ")-(" + std::to_string(g.x1) + "," +
                 std::to_string(g.y1) + ") ";
        return s;
    }
    // What the screen received, one line per move (M), draw (D) or polygon
    // (P) with its colour index, line width and points to four decimals, or
    // with EXACT to as many digits as give each point's bits back.
    static std::string recording(bool exact = false) {
        std::string s;
        char buf[96];
        for (const Drawn& d : drawn()) {
            std::snprintf(buf, sizeof buf, "%s %d %.1f", d.kind.c_str(), d.colour, static_cast<double>(d.width));
            s += buf;
            for (const auto& p : d.points) {
                std::snprintf(buf, sizeof buf, exact ? " %.9g,%.9g,%.9g" : " %.4f,%.4f,%.4f",
                              static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2]));
                s += buf;
            }
            s += "\n";
        }
        return s;
    }
    // FNV-1a of TEXT.
    static std::uint64_t digest(const std::string& text) {
        std::uint64_t h = 14695981039346656037ull;
        for (const char ch : text) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        return h;
    }
    bool log_mentions(const std::string& text) const {
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The device colour index that colour number N stands for in this picture.
    static int index_of(int n) { return colour_allocation(n); }

    // --- The model, made in selection (1, 0) ----------------------------------------------------------
    static void in_mesh() {
        int status = 0;
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
    }
    static int node(int number, float x, float y, float z = 0.0f) {
        in_mesh();
        const std::array<int, 3> ident{0, 0, number};
        const std::array<float, 3> xyz{x, y, z};
        int n = NONE(), status = 0;
        NEWNOD(ident, xyz, n, status);
        EXPECT_EQ(status, 0) << number;
        return n;
    }
    static int element(int type, int number, const std::vector<int>& nodes) {
        in_mesh();
        int e = NONE(), status = 0;
        NEWELB(type, number, 1, nodes, static_cast<int>(nodes.size()), e, status);
        EXPECT_EQ(status, 0) << number;
        return e;
    }
    // A four-node shell NUMBER, 0.2 a side from (X, Y, Z), its nodes numbered
    // from 4 * NUMBER, made in the selection that is current (another
    // superelement's, say).
    static int square_here(int number, float x, float y, float z) {
        std::vector<int> corners;
        for (int k = 0; k < 4; ++k) {
            const std::array<int, 3> ident{0, 0, 4 * number + k};
            const std::array<float, 3> xyz{x + (k == 1 || k == 2 ? 0.2f : 0.0f), y + (k >= 2 ? 0.2f : 0.0f), z};
            int n = NONE(), status = 0;
            NEWNOD(ident, xyz, n, status);
            EXPECT_EQ(status, 0);
            corners.push_back(n);
        }
        int e = NONE(), status = 0;
        NEWELB(24, number, 1, corners, 4, e, status);
        EXPECT_EQ(status, 0);
        return e;
    }
    static int section(int number, int kind, const std::vector<float>& reals) {
        in_mesh();
        int s = NONE(), status = 0;
        NEWSCT(number, kind, 0, reals, static_cast<int>(reals.size()), s, status);
        EXPECT_EQ(status, 0) << number;
        return s;
    }
    static int thickness(int number, float t) { return section(number, 8, {t}); }
    // A beam section of KIND with its dimensions d1, d2, ... after 24 derived values (DERIVED first).
    static int beam_section(int number, int kind, const std::vector<float>& dims,
                            const std::vector<float>& derived = {}) {
        std::vector<float> reals(24, 0.0f);
        std::copy(derived.begin(), derived.end(), reals.begin());
        reals.insert(reals.end(), dims.begin(), dims.end());
        return section(number, kind, reals);
    }
    static void on_nodes(int elem, int item, const std::vector<int>& values) {
        for (std::size_t k = 0; k < values.size(); ++k) SELIP(elem, static_cast<int>(k) + 1, item, values[k]);
    }
    static int eccentricity(int number, float dx, float dy, float dz) {
        const std::array<float, 6> reals{dx, dy, dz, 0, 0, 0};
        int e = NONE(), status = 0;
        NEWECC(number, 1, NONE(), NONE(), reals, e, status);
        EXPECT_EQ(status, 0) << number;
        return e;
    }
    static int boundary(int number, const std::array<int, 6>& codes) {
        int b = NONE(), status = 0;
        NEWBND(number, codes, NONE(), b, status);
        EXPECT_EQ(status, 0) << number;
        return b;
    }
    // The display selection := the elements ELEMS and nodes NODES of selection (1, 0).
    static void display(const std::vector<int>& elems, const std::vector<int>& nodes = {}) {
        int set = NONE(), status = 0;
        CURAUX(1, status);
        NEWSET(set);
        ADTSET(set, 1, 0, 20, status);
        for (const int e : elems) ADMSET(set, 1, 0, 20, e, status);
        ADTSET(set, 1, 0, 10, status);
        for (const int n : nodes) ADMSET(set, 1, 0, 10, n, status);
        DisplayState s = get_display_state();
        s.display_set = set;
        put_display_state(s);
        CURSEL(1, 0, status);
    }
    // Selection (2, 0), a second superelement, made and current.
    static void in_second_superelement() {
        int status = 0;
        CURAUX(1, status);
        NEWSEL(2, 0, status);
        ASSERT_EQ(status, 0);
        CURSEL(2, 0, status);
        ASSERT_EQ(status, 0);
    }
    // The display selection := the elements ELEMS of both selections (1, 0) and (2, 0).
    static void display_in_both(const std::vector<int>& elems) {
        int set = NONE(), status = 0;
        CURAUX(1, status);
        NEWSET(set);
        for (const int aux : {1, 2}) {
            ADTSET(set, aux, 0, 20, status);
            ASSERT_EQ(status, 0);
            for (const int e : elems) ADMSET(set, aux, 0, 20, e, status);
        }
        change_display([&](DisplayState& s) { s.display_set = set; });
    }
    static void change_display(const std::function<void(DisplayState&)>& change) {
        DisplayState s = get_display_state();
        change(s);
        put_display_state(s);
    }

private:
    static constexpr int kScreenSlot = 57;  // device type 72

    static void hook(std::span<int, 7> block) {
        if (block[0] == 23) GRAERR(block);
        else if (block[3] == 3) block[3] = 1;
    }
    static std::pair<int, float> attributes() {
        std::array<int, 5> ints{};
        std::array<float, 2> reals{};
        DATATR(ints, 5, reals, 2);
        return {ints[4], reals[1]};
    }
    static void driver(int& function) {
        answering_driver(function);
        if (function != 2) return;
        GraphicsOrderBlock& o = GORDER();
        const int cls = o.word & 15;
        const int sub = (o.word >> 4) & 15;
        const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
        static bool in_polygon = false;
        std::vector<Drawn>& list = drawn();
        if (cls == 8 && sub == 11) {
            in_polygon = argument != 0;
            if (in_polygon) {
                const auto [colour, width] = attributes();
                list.push_back({"P", {}, colour, width, {}});
                if (++polygons() == warn_at_polygon()) {
                    std::array<int, 7> block{93, 0, 0, 1, 0, 0, 0};
                    GRAERR(block);
                }
            }
            return;
        }
        if (cls == 7) {
            std::string text;
            for (int k = 0; k < argument; ++k) {
                const int w = o.param(k / 2 + 1);
                text += static_cast<char>(k % 2 == 0 ? (w >> 8) & 255 : w & 255);
            }
            const auto [colour, width] = attributes();
            list.push_back({"T", {}, colour, width, text});
            return;
        }
        if (cls != 5) return;
        const std::array<float, 3> point{std::bit_cast<float>(o.param(1)), std::bit_cast<float>(o.param(2)),
                                         std::bit_cast<float>(o.param(3))};
        if (in_polygon) {
            list.back().points.push_back(point);
        } else if (sub == 1 || sub == 3) {
            const auto [colour, width] = attributes();
            list.push_back({sub == 1 ? "M" : "D", {point}, colour, width, {}});
        }
    }
};

}  // namespace vantel::testing_support
