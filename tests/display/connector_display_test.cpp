// Tests of the connector display: the thread profile laid into the x-z
// plane, and DISPLAY CONNECTOR's checks of what exists, its display
// selection, display mode and views.
#include "display/drawing/connector_display.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/definitions/connector_store.h"
#include "display/drawing/display_commands.h"
#include "display/drawing/display_state.h"
#include "display/geometry_drawing_fixture.h"
#include "geometry/kernel/bspline_curves.h"
#include "modeldb/instances.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// Builds pin, box and thread records directly, then runs the real command on queued input and
// reads the outcome from the display state, the log, the views and the recorded drawing calls.
class ConnectorDisplayTest : public testing_support::GeometryDrawingFixture {
protected:
    // A thread record whose one profile curve runs straight from A to B.
    static int thread(const Vec& a, const Vec& b) {
        int status = 0;
        int hdr = BSPNHD(true, 3, status);
        // Each BSPNDT call gets the entry returned by the one before, beginning with the header,
        // which chains A and B in that order.
        int prev = hdr;
        for (const Vec& p : {a, b}) prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, status);
        BSPNAU(hdr, 2, 0);
        const int curve = NEWBSP(hdr, 1, 2, 0, status);
        EXPECT_EQ(status, 0);
        BSPDLC(hdr);
        int ip = NONE();
        // Kind 3 is the thread record; part() uses 1 for a pin and 2 for a box.
        NEWCON(3, ip, status);
        EXPECT_EQ(status, 0);
        const std::array<int, 6> curves{curve, NONE(), NONE(), NONE(), NONE(), NONE()};
        const std::array<int, 5> numbers{};
        const std::array<float, 5> values{};
        PCNTHR(ip, 1, curves, numbers, values);
        return ip;
    }
    // A pin (1) or box (2) record of MODEL and its set named "PIN" or "BOX"
    // holding one point.
    int part(int kind, int model) {
        int ip = NONE(), status = 0;
        NEWCON(kind, ip, status);
        const std::array<int, 2> shapes{NONE(), NONE()};
        PCNDAT(ip, kind == 1 ? "P" : "B", 1, model, 0, 1, 1, 2, 1, 2, NONE(), shapes);
        const std::string name = kind == 1 ? "PIN" : "BOX";
        int set = NONE();
        // A set of this name may already exist, in which case the point is added to it instead of
        // making a second set.
        GPENAM(name, 3, set, status);
        if (set == NONE()) {
            set = named(170, name);
            ADTSET(set, 0, 0, 120, status);
        } else {
            int type = 0;
            // The lookup by name gives the name's record, and GNAMP replaces it with the set it
            // stands for, so both branches leave a set number in set.
            GNAMP(set, type, set);
        }
        // The pin's point lies at x = 1 and the box's at x = 2; its number is kept under the set's
        // name for the tests to compare with what is shown.
        const int p = point(static_cast<float>(kind), 0, 0);
        ADMSET(set, 0, 0, 120, p, status);
        members_[name] = p;
        return ip;
    }
    static int curve_count() {
        int n = 0;
        ANTDAT(3, n);
        return n;
    }
    // DISPLAY CONNECTOR with the answers LINE.
    // DISPLAY CONNECTOR with the answers LINE, and further lines MORE.
    void display(const std::string& line, const std::vector<std::string>& more = {}) {
        std::vector<std::string> lines{"CONNECTOR " + line};
        lines.insert(lines.end(), more.begin(), more.end());
        // The whole input is queued before COMDSP runs, so a question asked a second time takes
        // its answer from MORE.
        input(lines);
        COMDSP(0);
    }
    static std::vector<int> shown_points() {
        const int set = get_display_state().display_set;
        // No display set and a set without points both read as an empty list here; a test that
        // must tell them apart checks display_set itself.
        return set == NONE() ? std::vector<int>{} : members(set, 120);
    }
    static Vec eye(int viewport) {
        Vec e{};
        GETVEY(viewport, e);
        return e;
    }

    std::map<std::string, int> members_;
};

// The profile is turned so that the new x is -z, the new z is x, and y is dropped: A (1,2,3) lands
// on (-3,0,1) and B (4,2,3) on (-3,0,4).
TEST_F(ConnectorDisplayTest, ThreadProfileIsLaidIntoTheXzPlane) {
    thread({1, 2, 3}, {4, 2, 3});
    // Counted after the thread's own curve exists, so a difference at the end can come only from
    // what the drawing added.
    const int curves = curve_count();
    drawn().clear();
    BGNMPC();
    SHWTHR();
    ENDMPC();
    const std::vector<std::array<Vec, 2>> s = segments();
    ASSERT_FALSE(s.empty());
    const Vec first = s.front()[0], last = s.back()[1];
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(first[k], (Vec{-3, 0, 1})[k], 1e-5f) << k;
        EXPECT_NEAR(last[k], (Vec{-3, 0, 4})[k], 1e-5f) << k;
    }
    EXPECT_EQ(curve_count(), curves) << "the transformed copy stays in the model";
}

TEST_F(ConnectorDisplayTest, WithoutThreadNothingIsDrawn) {
    drawn().clear();
    SHWTHR();
    EXPECT_TRUE(segments().empty());
    EXPECT_TRUE(log_holds("THREAD IS NOT DEFINED"));
}

TEST_F(ConnectorDisplayTest, AllShowsWhatExists) {
    struct Case {
        const char* what;
        bool thread, pin, box;
        int mode;                       // the display mode afterwards
        std::vector<std::string> sets;  // the named sets shown
        const char* message;
    };
    // Mode 4 is expected only for thread and box without a pin: the same mode as THREAD alone,
    // with no set shown. Without a thread the message is logged, yet the pin and box are still
    // shown.
    const std::vector<Case> cases{
        {"thread, pin and box", true, true, true, 3, {"PIN", "BOX"}, nullptr},
        {"thread and pin", true, true, false, 3, {"PIN"}, nullptr},
        {"thread and box", true, false, true, 4, {}, nullptr},
        {"pin and box without thread", false, true, true, 3, {}, "CONNECTOR IS NOT CREATED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs an empty model, so the fixture is restarted inside the loop. The
        // restart does not touch members_, which belongs to this class and is cleared separately.
        TearDown();
        SetUp();
        members_.clear();
        if (c.thread) thread({1, 0, 0}, {2, 0, 1});
        if (c.pin) part(1, 1);
        if (c.box) part(2, 1);
        display("3D-MODEL ALL");
        EXPECT_EQ(get_display_state().display_mode, c.mode);
        std::vector<int> expected;
        for (const std::string& name : c.sets) expected.push_back(members_[name]);
        // Vectors compare place by place, so the order in which a case lists its sets must not
        // matter.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown_points(), expected);
        if (c.message) {
            EXPECT_TRUE(log_holds(c.message));
        }
    }
}

TEST_F(ConnectorDisplayTest, PinOfTheAxisymmetricModelLooksAlongZ) {
    thread({1, 0, 0}, {2, 0, 1});
    // Model 2 answers to AXISYMMETRIC-MODEL and model 1 to 3D-MODEL; the pin must belong to the
    // model named in the command.
    part(1, 2);
    const Vec before = eye(2);
    display("AXISYMMETRIC-MODEL PIN");
    for (const int v : {1, 2, 3, 7}) EXPECT_EQ(eye(v), (Vec{0, 0, 1})) << v;
    EXPECT_EQ(shown_points(), std::vector<int>{members_["PIN"]});
    // The 3D model's pin keeps the views as they are.
    TearDown();
    SetUp();
    thread({1, 0, 0}, {2, 0, 1});
    part(1, 1);
    // Read after the restart, so that the comparison is with the fresh view and not with the
    // (0,0,1) set by the first half.
    const Vec start = eye(2);
    display("3D-MODEL PIN");
    EXPECT_EQ(eye(2), start);
    (void)before;
}

TEST_F(ConnectorDisplayTest, ThreadIsSeenAlongYAndRefusedWhenZoomed) {
    thread({1, 0, 0}, {2, 0, 1});
    display("3D-MODEL THREAD");
    EXPECT_EQ(get_display_state().display_mode, 4);
    // Looking along y faces the x-z plane, the one the thread profile is laid into.
    for (const int v : {1, 2, 3, 7}) EXPECT_EQ(eye(v), (Vec{0, 1, 0})) << v;
    // The command just succeeded with the same thread, so repeating it after this call ties the
    // refusal to the zoom.
    PUTRSF(1);
    display("3D-MODEL THREAD");
    EXPECT_TRUE(log_holds("NOT LEGAL WHEN ZOOMED"));
}

TEST_F(ConnectorDisplayTest, MissingPartsAreRefused) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Only a box of the 3D model exists. The third case is therefore refused although there is a
    // box: the check looks at the model as well as the kind.
    part(2, 1);
    for (const Case& c : {Case{"3D-MODEL THREAD", "THREAD IS NOT DEFINED"},
                          Case{"3D-MODEL PIN END", "PIN IS NOT CREATED"},
                          Case{"AXISYMMETRIC-MODEL BOX END", "BOX IS NOT CREATED"}}) {
        SCOPED_TRACE(c.line);
        display(c.line);
        EXPECT_TRUE(log_holds(c.message));
        // A refusal must not leave a display selection behind.
        EXPECT_EQ(get_display_state().display_set, NONE());
    }
    // A missing pin asks again; the next answer, the box, is then shown.
    display("3D-MODEL PIN", {"BOX"});
    EXPECT_EQ(shown_points(), std::vector<int>{members_["BOX"]});
}

TEST_F(ConnectorDisplayTest, EndChangesOnlyTheDisplayMode) {
    DisplayState s = get_display_state();
    // Mode 4 differs from the start value 3, so the 3 expected after END shows that the command
    // really set it.
    s.display_mode = 4;
    put_display_state(s);
    display("3D-MODEL END");
    EXPECT_EQ(get_display_state().display_mode, 3);
    EXPECT_EQ(get_display_state().display_set, NONE());
}

}  // namespace
}  // namespace vantel
