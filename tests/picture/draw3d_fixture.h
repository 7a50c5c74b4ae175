// Test fixture of the picture module's 3-D drawing: the screen device (type
// 72) open on a 1 x 1 surface in picture 1, viewport 1 alone and active with
// the identity as its full transformation (picture points are model
// points), and every order the screen's driver receives kept as a list of
// moves, draws and polygons.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"
#include "tests/picture/picture_fixture.h"

namespace vantel::testing_support {

// What the device received: a move ("M"), a draw ("D") or a polygon ("P",
// with its vertices), each with its points.
struct Primitive {
    std::string kind;
    std::vector<std::array<float, 3>> points;
};

class Draw3dFixture : public PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        primitives().clear();
        set_driver_entry(kScreenSlot, &driver);
        SETPDV(72);
        INIDEV();
        BGNPIC(1);
        use_identity(1);
        PUTCVP(1);
        primitives().clear();
    }
    void TearDown() override {
        CLSALL();
        PictureFixture::TearDown();
    }

    static std::vector<Primitive>& primitives() {
        static std::vector<Primitive> list;
        return list;
    }
    // The kinds of the primitives received, as one string ("MDDP3": a move, two
    // draws and a polygon of three vertices).
    static std::string kinds() {
        std::string s;
        for (const Primitive& p : primitives()) {
            s += p.kind;
            // A polygon is closed on the device: its first vertex comes again last.
            if (p.kind == "P") s += std::to_string(p.points.size() - (p.points.front() == p.points.back() ? 1 : 0));
        }
        return s;
    }
    // Viewport V's full transformation := the identity, lines unclipped.
    static void use_identity(int v) {
        std::array<float, 16> identity{};
        for (std::size_t i = 0; i < 4; ++i) identity[5 * i] = 1.0f;
        PUTTRN(v, identity);
        PUTUCF(v, 1);
    }
    static std::array<float, 3> pen(int v) {
        std::array<float, 3> p{};
        viewport_pen(v, p);
        return p;
    }

private:
    static constexpr int kScreenSlot = 57;  // device type 72

    static void driver(int& function) {
        answering_driver(function);
        if (function != 2) return;
        GraphicsOrderBlock& o = GORDER();
        const int cls = o.word & 15;
        const int sub = (o.word >> 4) & 15;
        const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
        static bool in_polygon = false;
        std::vector<Primitive>& list = primitives();
        if (cls == 8 && sub == 11) {
            in_polygon = argument != 0;
            if (in_polygon) list.push_back({"P", {}});
            return;
        }
        if (cls != 5) return;
        const std::array<float, 3> point{std::bit_cast<float>(o.param(1)), std::bit_cast<float>(o.param(2)),
                                         std::bit_cast<float>(o.param(3))};
        if (in_polygon) {
            list.back().points.push_back(point);
        } else if (sub == 1 || sub == 3) {
            list.push_back({sub == 1 ? "M" : "D", {point}});
        }
    }
};

}  // namespace vantel::testing_support
