// Test fixture of the model display's drawers: a new model in which tests make
// points, lines, surfaces, bodies and shapes, and the picture module started
// as the program starts it, with the screen device (type 72) open on a 1 x 1
// surface, viewport 1 alone with the identity as its full transformation
// (picture points are model points) and device characters, so that the
// screen's driver receives every text as one order. The driver keeps what it
// receives as a list of moves ("M"), draws ("D") and texts ("T"). Texts are
// written only inside the frame: labelled items belong in the unit square.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/plot_options.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_types.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "tests/picture/picture_fixture.h"

namespace vantel::testing_support {

struct Received {
    std::string kind;  // "M", "D" or "T"
    std::array<float, 3> point{};
    std::string text;
};

class GeometryDrawingFixture : public NamesFixture {
protected:
    using Vec = std::array<float, 3>;

    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        CNMPUT(3, "SU", 2, 0);
        CNMPUT(4, "BO", 2, 0);
        CNMPUT(5, "SH", 2, 0);
        new_model();
        start_picture();
    }
    void TearDown() override {
        CLSALL();
        reset_device_table();
        reset_driver_entries();
        TAVO();
        EXTCLR();
        put_display_state(start_display_state());
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    // The picture module in its start state on the recording screen device.
    static void start_picture() {
        reset_driver_entries();
        TAVO();
        reset_graphics_errors();
        reset_device_table();
        device_answers() = DeviceAnswers{};
        for (int slot = 1; slot <= 64; ++slot) set_driver_entry(slot, &answering_driver);
        PLTOPT();
        EXTCLR();
        set_driver_entry(kScreenSlot, &driver);
        SETPDV(72);
        INIDEV();
        std::array<float, 16> identity{};
        for (std::size_t i = 0; i < 4; ++i) identity[5 * i] = 1.0f;
        PUTTRN(1, identity);
        PUTUCF(1, 1);
        PUTCVP(1);
        SOFCHA(0);
        drawn().clear();
    }

    static std::vector<Received>& drawn() {
        static std::vector<Received> list;
        return list;
    }
    // The texts received, in order.
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const Received& d : drawn()) {
            if (d.kind == "T") out.push_back(d.text);
        }
        return out;
    }
    // The segments drawn, each as its start and end point.
    static std::vector<std::array<Vec, 2>> segments() {
        std::vector<std::array<Vec, 2>> out;
        Vec pen{};
        for (const Received& d : drawn()) {
            if (d.kind == "D") out.push_back({pen, d.point});
            if (d.kind != "T") pen = d.point;
        }
        return out;
    }
    static void set_display(const std::function<void(DisplayState&)>& change) {
        DisplayState s = get_display_state();
        change(s);
        put_display_state(s);
    }

    // --- Model items ----------------------------------------------------------------------------
    static int point(float x, float y, float z) {
        std::string name(8, ' ');
        int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, Vec{x, y, z}, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    // A straight line from A to B with NEL elements.
    static int line(int a, int b, int nel = 4) {
        std::string name(8, ' ');
        int nchar = 0, ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(name, 8, nchar, ips, ipe, none, 4, 0, 1, nel, made, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0);
        return made;
    }
    static int surface(const std::vector<int>& p, const std::vector<int>& flags = {}) {
        std::vector<int> lines;
        for (std::size_t k = 0; k < p.size(); ++k) lines.push_back(line(p[k], p[(k + 1) % p.size()]));
        const std::vector<int> marks = flags.empty() ? std::vector<int>(p.size(), 1) : flags;
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, p, marks, il, ip, im));
        std::string name(8, ' ');
        int nchar = 0, s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(name, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0);
        return s;
    }
    static int body(const std::vector<int>& surfaces) {
        int ptr = NONE(), status = 0;
        NWPARR(230, ptr, static_cast<int>(surfaces.size()), surfaces, status);
        std::string name(8, ' ');
        int nchar = 0, b = NONE();
        CREBOD(name, 8, nchar, ptr, 1, 0, static_cast<int>(surfaces.size()), b, status);
        EXPECT_EQ(status, 0);
        return b;
    }
    // A shape of KIND on the points ITEMS with the parameters P1 and P2.
    static int shape(int kind, std::vector<int> items, float p1, float p2 = 0.0f) {
        std::string name(8, ' ');
        int nchar = 0, equal = 0, made = NONE(), status = 0;
        const std::array<int, 3> iw3{0, 0, 0};
        std::array<int, 10> it{};
        it.fill(NONE());
        for (std::size_t k = 0; k < items.size(); ++k) it[k] = items[k];
        std::array<float, 10> pars{};
        pars[0] = p1;
        pars[1] = p2;
        CRESHP(name, 8, nchar, kind, iw3, it, pars, equal, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }

    // Keeps the order in the block, when it is a move, draw or text, in LIST.
    static void record_order(std::vector<Received>& list) {
        GraphicsOrderBlock& o = GORDER();
        const int cls = o.word & 15;
        const int sub = (o.word >> 4) & 15;
        const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
        if (cls == 7) {
            std::string text;
            for (int k = 0; k < argument; ++k) {
                const int w = o.param(k / 2 + 1);
                text += static_cast<char>(k % 2 == 0 ? (w >> 8) & 255 : w & 255);
            }
            list.push_back({"T", {}, text});
            return;
        }
        // Absolute moves and draws only: the relative steps of a text are not points of the model.
        if (cls != 5 || (sub != 1 && sub != 3)) return;
        const Vec p{std::bit_cast<float>(o.param(1)), std::bit_cast<float>(o.param(2)),
                    std::bit_cast<float>(o.param(3))};
        list.push_back({sub == 1 ? "M" : "D", p, {}});
    }

private:
    static constexpr int kScreenSlot = 57;  // device type 72

    static void driver(int& function) {
        answering_driver(function);
        if (function == 2) record_order(drawn());
    }
};

}  // namespace vantel::testing_support
