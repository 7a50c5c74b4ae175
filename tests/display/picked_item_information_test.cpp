// Tests of the information on items picked with the extend modifier: the
// line and point tables with the angle or distance to the item listed at the
// previous such pick, and what is remembered between picks.
#include "display/listings/picked_item_information.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "frame/button_panel.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class PickedItemInformationTest : public testing_support::ListingFixture {
protected:
    void SetUp() override {
        ListingFixture::SetUp();
        BSPDEF();
        BSPTOL(0.1f);
        reset_picked_item_memory();
        INIPRI(1);
    }
    void TearDown() override {
        reset_picked_item_memory();
        BSPDEF();
        ListingFixture::TearDown();
    }
    static int at(const std::string& name, float x, float y, float z) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(text, 8, nchar, std::array<float, 3>{x, y, z}, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0) << name;
        return ipnt;
    }
    // A straight line NAME from A to B.
    static int line(const std::string& name, int a, int b) {
        std::string text = name;
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
        const std::array<float, 3> zero{};
        const std::array<float, 12> system{};
        CRELIN(text, 8, nchar, ips, ipe, none, 4, 0, 1, 4, made, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0) << name;
        return made;
    }
    // The measuring lines the print window gained since the last call.
    Lines measures() {
        const Lines all = window_lines();
        Lines out;
        for (std::size_t i = seen_; i < all.size(); ++i) {
            const std::string& l = all[i];
            if (l.find("Angle from line") != std::string::npos || l.find("Distance from point") != std::string::npos)
                out.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
        }
        seen_ = all.size();
        return out;
    }
    // A mode-2 pick of line or point IP (type 130 or 120) as the INFO button makes it.
    void pick(int type, int ip) { list_picked_items(set_of(type, {ip}), type, 2); }
    static std::string angle(const std::string& a, const std::string& b, const std::string& value) {
        std::string line(9, ' ');
        line += "Angle from line " + padded(a, 8) + " to " + padded(b, 8) + " = ";
        return line + std::string(14 - value.size(), ' ') + value;
    }
    static std::string distance(const std::string& a, const std::string& b, const std::string& value) {
        std::string line(9, ' ');
        line += "Distance from point " + padded(a, 8) + " to " + padded(b, 8) + " = ";
        return line + std::string(14 - value.size(), ' ') + value;
    }

    std::size_t seen_ = 0;
};

TEST_F(PickedItemInformationTest, LinesAreMeasuredAgainstTheLineListedBefore) {
    const int p1 = at("P1", 0, 0, 0), p2 = at("P2", 1, 0, 0), p3 = at("P3", 2, 0, 0);
    const int p4 = at("P4", 5, 5, 0), p5 = at("P5", 6, 5, 0), p6 = at("P6", 6, 6, 0);
    const int a = line("A", p1, p2), b = line("B", p2, p3);
    const int c = line("C", p4, p5), d = line("D", p6, p5);
    struct Step {
        int line;
        std::vector<std::string> measured;
    };
    const std::vector<Step> steps{
        {a, {}},                                  // the first pick lists the table only
        {a, {}},                                  // the same line again: nothing to measure
        {b, {angle("A", "B", "180.000")}},        // B continues A straight on
        {c, {}},                                  // no common end point with B
        {d, {angle("C", "D", "90.000")}},         // D meets C at its end: C is remembered now
        {a, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        pick(130, steps[i].line);
        EXPECT_EQ(measures(), steps[i].measured) << "pick " << i + 1;
    }
}

TEST_F(PickedItemInformationTest, ClosedRememberedLineIsMetAtItsStart) {
    const int q = at("Q", 0, 0, 0), r = at("R", 1, 0, 0), s = at("S", 2, 0, 0);
    const int loop = line("LOOP", q, r);
    // The remembered line's end is its start: the first pairing (start with
    // start) decides, so its tangent is taken at its start, not reversed.
    set_word(130, loop, 5, q);
    const int next = line("NEXT", q, s);
    pick(130, loop);
    pick(130, next);
    EXPECT_EQ(measures(), Lines{angle("LOOP", "NEXT", "0.000")});
}

TEST_F(PickedItemInformationTest, PointsAreMeasuredByDistance) {
    const int o = at("O", 0, 0, 0), p = at("P", 3, 4, 0), q = at("Q", 3, 4, 12);
    pick(120, o);
    EXPECT_TRUE(measures().empty());
    pick(120, p);
    EXPECT_EQ(measures(), Lines{distance("O", "P", "5.00000E+00")});
    pick(120, p);
    EXPECT_TRUE(measures().empty()) << "the same point twice";
    // A set of two points lists only the first and measures nothing; the
    // remembered point stays P.
    list_picked_items(set_of(120, {o, q}), 120, 2);
    EXPECT_TRUE(measures().empty());
    pick(120, q);
    EXPECT_EQ(measures(), Lines{distance("P", "Q", "1.20000E+01")});
}

TEST_F(PickedItemInformationTest, OtherPicksLeaveTheRememberedItemsAlone) {
    const int p1 = at("P1", 0, 0, 0), p2 = at("P2", 1, 0, 0), p3 = at("P3", 1, 1, 0);
    const int a = line("A", p1, p2), b = line("B", p2, p3);
    pick(130, a);
    pick(120, p3);
    // Mode-1 picks of lines and points, and a surface pick, in between.
    list_picked_items(set_of(130, {b}), 130, 1);
    list_picked_items(set_of(120, {p1}), 120, 1);
    list_picked_items(set_of(140, {}), 140, 2);
    measures();
    pick(130, b);
    EXPECT_EQ(measures(), Lines{angle("A", "B", "90.000")});
    pick(120, p1);
    EXPECT_EQ(measures().size(), 1u);
}

TEST_F(PickedItemInformationTest, DeletedRememberedItemsCountAsNone) {
    const int p1 = at("P1", 0, 0, 0), p2 = at("P2", 1, 0, 0), p3 = at("P3", 2, 0, 0), p4 = at("P4", 9, 9, 9);
    const int a = line("A", p1, p2), b = line("B", p2, p3);
    const auto remove = [](int type, int ip, int name) {
        DELNAM(name);
        DELDAT(type, ip);
    };
    pick(130, a);
    pick(120, p4);
    int name = NONE();
    GIPLIN(a, 115, name);
    remove(130, a, name);
    GPNTIP(p4, 115, name);
    remove(120, p4, name);
    measures();
    pick(130, b);
    pick(120, p1);
    EXPECT_TRUE(measures().empty());
}

}  // namespace
}  // namespace vantel
