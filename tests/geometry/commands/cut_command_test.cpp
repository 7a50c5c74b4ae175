// Tests of CUT: the points of a predefined plane, the cut of a set (order,
// the set's members, the overflow of the caller's list), the command's
// dialogue with what it leaves behind, and the graphical tool: the typed
// input of a drag, the pick of a line by the eye ray and the plane crossings
// of a line and of a surface boundary within the dragged segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/cut_command.h"
#include "geometry/commands/cut_graphics.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;
using Drag = std::array<float, 12>;

class Cut : public testing_support::TransformationsFixture {
protected:
    void SetUp() override {
        TransformationsFixture::SetUp();
        PUTR(201, 0.1f);
    }

    // The plane x = X as a shape through three new points, named GIVEN (or automatically).
    static int plane_x(float x, const std::string& given = "") {
        const std::array<int, 3> p{point("", x, 0, -3), point("", x, 3, -3), point("", x, 0, 3)};
        std::string name = given;
        name.resize(8, ' ');
        int nchar = static_cast<int>(given.size()), equal = 0, made = NONE(), status = 0;
        const std::array<int, 3> iw3{0, 0, 0};
        std::array<int, 10> items{};
        items.fill(NONE());
        std::copy(p.begin(), p.end(), items.begin());
        std::array<float, 10> pars{};
        CRESHP(name, 8, nchar, 1, iw3, items, pars, equal, made, status);
        return made;
    }
    // A new set of ITEMS of record type TYPE, entered in that order.
    static int set_of(int type, std::initializer_list<int> items) {
        int set = NONE(), status = 0;
        NEWSET(set);
        OPNSET(set, status);
        ADTSET(set, 0, 0, type, status);
        for (const int item : items) ADMSET(set, 0, 0, type, item, status);
        CLOSET(set);
        return set;
    }
    // The square from (0, 0) to (10, 10) at z = 0.
    static int square() {
        const std::array<int, 4> p{point("", 0, 0, 0), point("", 10, 0, 0), point("", 10, 10, 0),
                                   point("", 0, 10, 0)};
        std::array<int, 4> l{};
        for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
        std::string text(8, ' ');
        int nchar = 0, surface = NONE(), reused = 0, res = 0;
        MAKSUR(text, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
        return surface;
    }
    // A drag seen along z (P1, P2, D, P3): the eye ray through (X, Y), dragged by (DX, DY).
    static Drag drag(float x, float y, float dx, float dy) {
        return Drag{x, y, 10, x, y, -10, dx, dy, 0, x + dx, y + dy, 10};
    }
    static Vec at(int ipnt) {
        Vec x{};
        GPNTCO(ipnt, x);
        return x;
    }
    static Vec start_of(int ilin) {
        int a = NONE(), b = NONE();
        GEPLIN(ilin, a, b);
        return at(a);
    }
    bool said_since(std::size_t since, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = since; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
    int times_since(std::size_t since, const std::string& text) const {
        const std::vector<std::string> lines = log();
        int n = 0;
        for (std::size_t k = since; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) ++n;
        return n;
    }
    // No temporary point or plane of a cut is left.
    static void expect_no_temporaries() {
        for (const std::string name : {"9FCJ1", "9FCJ2", "9FCJ3", "LEFCJELW"}) EXPECT_EQ(find(name), NONE()) << name;
    }
};

TEST_F(Cut, PredefinedPlanePoints) {
    struct Case {
        float snap;
        int kind;
        float c;
        std::array<float, 9> expected;
    };
    const Case cases[] = {
        {0.0f, 2, 2.5f, {0, 0, 2.5f, 0.12f, 0, 2.5f, 0, 0.12f, 2.5f}},
        {1.0f, 2, 2.5f, {0, 0, 2.5f, 0.5f, 0, 2.5f, 0, 0.5f, 2.5f}},
        {1.0f, 3, -4.0f, {0, -4.0f, 0, 0.5f, -4.0f, 0, 0, -4.0f, 0.5f}},
        {0.0f, 4, 7.0f, {7.0f, 0, 0, 7.0f, 0.12f, 0, 7.0f, 0, 0.12f}},
    };
    for (const Case& c : cases) {
        PUTR(248, c.snap);
        std::array<float, 9> xyz{};
        predefined_plane_points(c.kind, c.c, predefined_plane_offset(), xyz);
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_FLOAT_EQ(xyz[k], c.expected[k]) << "snap " << c.snap << " kind " << c.kind << " value " << k;
    }
}

TEST_F(Cut, NothingToCut) {
    const int set = set_of(120, {point("P1", 0, 0, 0)});
    int status = -1;
    DMPNAM(set, "PTS", 3, status);
    ASSERT_EQ(status, 0);
    const std::size_t since = log().size();
    input({"PTS"});
    COMCUT();
    EXPECT_TRUE(said_since(since, "No geometry was selected!!!"));
    // The named set is the user's: it stays.
    EXPECT_NE(find("PTS"), NONE());
}

TEST_F(Cut, PointToolOnlyWithLinesSelected) {
    const std::array<int, 4> p{point("C1", 0, 0, 0), point("C2", 10, 0, 0), point("C3", 10, 10, 0),
                               point("C4", 0, 10, 0)};
    std::array<int, 4> l{};
    for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
    std::string text = "S1      ";
    int nchar = 2, surface = NONE(), reused = 0, res = 0;
    MAKSUR(text, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
    ASSERT_NE(surface, NONE());
    point("P5", 5, 0, 0);
    const std::size_t since = log().size();
    input({"S1 P5", "END"});
    COMCUT();
    EXPECT_TRUE(said_since(since, "P5"));
    EXPECT_EQ(times_since(since, "CUT"), 0);
    EXPECT_EQ(find("S1"), surface);
}

TEST_F(Cut, SetIsCutInPointerOrderAndHoldsThePieces) {
    const int first = line("A", point("", 0, 0, 0), point("", 10, 0, 0));
    const int second = line("B", point("", 0, 1, 0), point("", 10, 1, 0));
    ASSERT_LT(first, second);
    const int tool = plane_x(4.0f);
    // Entered in the reverse order: the cut goes by record pointer all the same.
    int set = set_of(130, {second, first});
    int status = 0;

    std::array<int, 100> pieces{};
    std::array<float, 100> work{};
    int n = 0;
    status = 0;
    CUTSET(set, 160, tool, pieces, work, 100, n, status);
    ASSERT_EQ(n, 4);
    EXPECT_TRUE(status == 0 || status == 1) << status;
    // The pieces of the first line (y = 0), then those of the second (y = 1), each from its start.
    const std::array<Vec, 4> starts{Vec{0, 0, 0}, Vec{4, 0, 0}, Vec{0, 1, 0}, Vec{4, 1, 0}};
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(start_of(pieces[k])[i], starts[k][i], 1e-4) << k;
    std::vector<int> expected(pieces.begin(), pieces.begin() + 4);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members(set, 130), expected);
    DMDEL(set);
}

TEST_F(Cut, SetPiecesBeyondTheListStayInTheSet) {
    const int first = line("A", point("", 0, 0, 0), point("", 10, 0, 0));
    const int second = line("B", point("", 0, 1, 0), point("", 10, 1, 0));
    const int tool = plane_x(6.0f);
    int set = set_of(130, {first, second});
    int status = 0;
    std::array<int, 100> pieces{};
    std::array<float, 100> work{};
    int n = 0;
    status = 0;
    CUTSET(set, 160, tool, pieces, work, 3, n, status);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(members(set, 130).size(), 4u);
    DMDEL(set);
}

TEST_F(Cut, RepeatCutsOncePerPlaneAndLeavesNothingOfTheTool) {
    line("L1", point("P1", 1, -5, -5), point("P2", 1, 5, 5));
    const int points = count(120);
    const std::size_t since = log().size();
    input({"L1 PREDEFINED-PLANE REPEAT XY-PLANE 1.0 XZ-PLANE 2.0 END"});
    COMCUT();
    EXPECT_EQ(times_since(since, "CUT line"), 2);
    EXPECT_EQ(count(130), 3);
    // The two cut points are all that is new.
    EXPECT_EQ(count(120), points + 2);
    EXPECT_EQ(count(160), 0);
    expect_no_temporaries();
}

TEST_F(Cut, WithoutRepeatOneCutThenTheCommandEnds) {
    line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
    PUTR(248, 1.0f);
    const std::size_t since = log().size();
    input({"L1 PREDEFINED-PLANE YZ-PLANE 5", "YZ-PLANE 7 END"});
    COMCUT();
    EXPECT_EQ(times_since(since, "CUT line"), 1);
    EXPECT_EQ(count(130), 2);
    expect_no_temporaries();
}

TEST_F(Cut, PlaneMovedOntoANearPointOnce) {
    // A point within the tolerance of the first plane point but not on it:
    // the plane is moved to x = 5.05 and cuts there.
    line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
    point("Q", 5.05f, 0, 0);
    const std::size_t since = log().size();
    input({"L1 PREDEFINED-PLANE YZ-PLANE 5"});
    COMCUT();
    ASSERT_EQ(times_since(since, "CUT line"), 1);
    EXPECT_EQ(count(130), 2);
    // The existing point is the cut point and stays.
    EXPECT_NE(find("Q"), NONE());
    expect_no_temporaries();
}

TEST_F(Cut, GeneralPlaneOfNamedAndDefinedPoints) {
    line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
    point("P5", 2, 0, 0);
    const int points = count(120);
    const std::size_t since = log().size();
    input({"L1 GENERAL-PLANE P5 DEFINE-POINT 2 1 0 DEFINE-POINT 2 0 1"});
    COMCUT();
    EXPECT_EQ(times_since(since, "CUT line L1"), 1);
    EXPECT_EQ(count(130), 2);
    // P5 is the cut point; the two defined points are gone again.
    EXPECT_EQ(count(120), points);
    EXPECT_NE(find("P5"), NONE());
    EXPECT_EQ(count(160), 0);
}

TEST_F(Cut, GeneralPlaneThatIsNoPlaneEndsTheCommand) {
    line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
    const int points = count(120);
    const std::size_t since = log().size();
    input({"L1 GENERAL-PLANE DEFINE-POINT 2 0 0 DEFINE-POINT 3 0 0 DEFINE-POINT 4 0 0"});
    COMCUT();
    EXPECT_EQ(times_since(since, "CUT line"), 0);
    EXPECT_EQ(count(130), 1);
    EXPECT_EQ(count(120), points);
    EXPECT_EQ(count(160), 0);
}

TEST_F(Cut, AnEqualShapeIsUsedAndKept) {
    line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
    const int shape = plane_x(5.0f);
    const std::size_t since = log().size();
    input({"L1 PREDEFINED-PLANE YZ-PLANE 5"});
    COMCUT();
    EXPECT_EQ(times_since(since, "CUT line L1"), 1);
    EXPECT_EQ(count(160), 1);
    std::string name(8, ' ');
    int nchar = 0;
    GSHPNM(shape, name, nchar);
    EXPECT_NE(name.substr(0, 8), "LEFCJELW");
}

TEST_F(Cut, EveryWayOutLeavesNoSelectionTemporaryOrChangedSetting) {
    // Each answer ends the command a different way; afterwards the model holds
    // no more sets, shapes or points than the cut made, automatic drawing and
    // the coordinate tolerance are as they were and the user's points stay.
    struct Case {
        const char* answers;
        int new_points;
    };
    const Case cases[] = {
        {"L1 END", 0},
        {"L1 ..", 0},
        {"L1 GENERAL-PLANE END", 0},
        {"L1 GENERAL-PLANE DEFINE-POINT 5 0 0 END", 0},
        {"L1 GENERAL-PLANE DEFINE-POINT 5 0 0 DEFINE-POINT 5 1 0 ..", 0},
        {"L1 GENERAL-PLANE P3 DEFINE-POINT 6 1 0 ..", 0},
        {"L1 PREDEFINED-PLANE REPEAT YZ-PLANE 1 XY-PLANE ..", 1},
        {"L1 PREDEFINED-PLANE REPEAT YZ-PLANE 50 END", 0},
        {"L1 GRAPHICS 5 1 10 5 1 -10 0 -2 0 0 END", 1},
        {"L1 GRAPHICS 5 1 10 5 1 -10 0 -2 ..", 0},
        {"SU0 GRAPHICS 5 -1 10 5 -1 -10 0 12 0 0 END", 2},
        {"L1 GENERAL-PLANE DEFINE-POINT 5 3 0 DEFINE-POINT 6 3 0 END", 0},
        {"ALL GRAPHICS 5 -1 10 5 -1 -10 0 12 0 0 END", 2},
        {"ALL PREDEFINED-PLANE YZ-PLANE 5", 2},
    };
    for (const bool snap : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.answers) + (snap ? " snap" : ""));
            TearDown();
            SetUp();
            line("L1", point("P1", 0, 0, 0), point("P2", 10, 0, 0));
            point("P3", 6, 0, 0);
            point("P5", 5, 3, 0);
            const int surface = square();
            ASSERT_NE(surface, NONE());
            const int all = set_of(130, {find("L1")});
            int status = 0;
            ADTSET(all, 0, 0, 140, status);
            ADMSET(all, 0, 0, 140, surface, status);
            DMPNAM(all, "ALL", 3, status);
            ASSERT_EQ(status, 0);
            const int sets = count(170), shapes = count(160), points = count(120);
            const std::array<int, 2> users{find("P3"), find("P5")};
            PUTR(248, snap ? 1.0f : 0.0f);
            set_automatic_drawing(0);
            input({c.answers});
            COMCUT();
            EXPECT_EQ(count(170), sets);
            EXPECT_EQ(count(160), shapes);
            EXPECT_EQ(count(120), points + c.new_points);
            EXPECT_EQ(automatic_drawing(), 0);
            EXPECT_FLOAT_EQ(GETR(201), 0.1f);
            EXPECT_EQ(find("P3"), users[0]);
            EXPECT_EQ(find("P5"), users[1]);
            expect_no_temporaries();
        }
    }
}

// A point or a shape that the user named like the temporary plane: a
// constructed plane is refused with a message, and the item keeps its name.
class CutNameTaken : public Cut, public testing::WithParamInterface<bool> {};

TEST_P(CutNameTaken, ItemNamedLikeTheTemporaryPlaneKeepsItsName) {
    line("LA", point("", 0, 0, 0), point("", 10, 0, 0));
    int user = NONE();
    if (GetParam()) {
        user = plane_x(20.0f, "LEFCJELW");
    } else {
        user = point("LEFCJELW", 3, 3, 3);
    }
    ASSERT_EQ(find("LEFCJELW"), user);
    const int lines = count(130), shapes = count(160), points = count(120);
    const std::size_t since = log().size();
    input({"LA PREDEFINED-PLANE YZ-PLANE 5"});
    COMCUT();
    EXPECT_EQ(times_since(since, "CUT line"), 0);
    EXPECT_TRUE(said_since(since, "LEFCJELW ALREADY USED AS NAME"));
    EXPECT_EQ(find("LEFCJELW"), user);
    EXPECT_EQ(count(130), lines);
    EXPECT_EQ(count(160), shapes);
    EXPECT_EQ(count(120), points);
}

INSTANTIATE_TEST_SUITE_P(PointOrShape, CutNameTaken, testing::Bool());

// The graphical tool's searches, on the fixture of CUT.
class CutGraphics : public Cut {};

TEST_F(CutGraphics, TypedInputIsReadAndPlacedOnTheRay) {
    PUTR(203, 0);
    PUTR(204, 0);
    PUTR(205, 0);
    PUTR(206, 10);
    PUTR(207, 10);
    PUTR(208, 4);
    struct Case {
        const char* typed;
        int code;
        int count;
        int status;
    };
    const Case cases[] = {
        {"5 5 10 5 5 -10 0 -10 0 0.5", 0, 3, 0},    // a drag
        {"5 5 10 5 5 -10 0.1 0 0 0.5", 0, 2, 0},    // a click: the drag is shorter than the resolution
        {"5 5 10 5 5 10.1 0.1 0 0 0.5", 0, 1, 1},   // neither: nothing to do
        {"END", 1, 0, 0},
    };
    for (const Case& c : cases) {
        input({c.typed});
        Drag pnts{};
        int n = -1, code = -1, status = -1;
        float resolution = -1;
        GRFLIN(pnts, n, resolution, code, status);
        EXPECT_EQ(code, c.code) << c.typed;
        EXPECT_EQ(status, c.status) << c.typed;
        if (c.code == 1) continue;
        EXPECT_EQ(n, c.count) << c.typed;
        if (n < 2) continue;
        EXPECT_FLOAT_EQ(resolution, 0.5f) << c.typed;
        // s = 24 / 300 is below 1: the ray points lie 1 before and 1 behind z = 2.
        EXPECT_NEAR(pnts[2], 3.0f, 1e-5) << c.typed;
        EXPECT_NEAR(pnts[5], 1.0f, 1e-5) << c.typed;
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(pnts[9 + k], pnts[k] + pnts[6 + k], 1e-5) << c.typed;
    }
}

TEST_F(CutGraphics, ClickPicksAStraightLineAwayFromItsEnds) {
    const int l = line("", point("", 0, 0, 0), point("", 10, 0, 0));
    struct Case {
        float x, y;
        bool found;
        Vec at;
    };
    const Case cases[] = {
        {3.0f, 0.05f, true, {3, 0, 0}},   // within the capture distance
        {3.0f, 0.5f, false, {}},          // too far from the line
        {0.1f, 0.0f, false, {}},          // at its start
        {9.95f, 0.0f, false, {}},         // at its end
    };
    for (const Case& c : cases) {
        const Drag pnts = drag(c.x, c.y, 0, 0);
        int ipnt = NONE(), found = -1, status = -1;
        GRFPKL(l, pnts, 0.1f, 0.01f, TOLZER(), 0.2f, ipnt, found, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(found != 0, c.found) << c.x << " " << c.y;
        if (!c.found) continue;
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(at(ipnt)[k], c.at[k], 1e-4) << c.x;
    }
}

TEST_F(CutGraphics, LineCrossingsWithinTheDraggedSegment) {
    const int l = line("", point("", 0, 0, 0), point("", 10, 0, 0));
    const std::array<float, 4> plane{1, 0, 0, 5};
    struct Case {
        Drag pnts;
        int found;
    };
    const Case cases[] = {
        {drag(5, 5, 0, -10), 1},    // across the line
        {drag(5, 20, 0, 5), 0},     // beside it, far from both rays
        {drag(5, 0.005f, 0, 5), 1}, // starting on it: within T/10 of the eye ray
    };
    for (const Case& c : cases) {
        const int points = count(120);
        std::array<int, 100> cut{};
        std::array<int, 100> existed{};
        int n = -1, found = -1, status = -1;
        GRFPLL(l, plane, c.pnts, 0.1f, 0.001f, TOLZER(), 0.0f, cut, existed, n, 100, found, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(found, c.found) << c.pnts[1];
        EXPECT_EQ(n, c.found) << c.pnts[1];
        if (n == 1) {
            EXPECT_NEAR(at(cut[0])[0], 5.0f, 1e-4);
        }
        EXPECT_EQ(count(120), points + (n == 1 && existed[0] == 0 ? 1 : 0));
    }
}

TEST_F(CutGraphics, MoreCrossingsThanTheListHolds) {
    const int l = line("", point("", 0, 0, 0), point("", 10, 0, 0));
    const std::array<float, 4> plane{1, 0, 0, 5};
    std::array<int, 100> cut{};
    std::array<int, 100> existed{};
    int n = -1, found = -1, status = -1;
    GRFPLL(l, plane, drag(5, 5, 0, -10), 0.1f, 0.001f, TOLZER(), 0.0f, cut, existed, n, 0, found, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(n, 0);
}

TEST_F(CutGraphics, SurfaceCrossedTwiceWithinTheDrag) {
    const int s = square();
    const std::array<float, 4> plane{1, 0, 0, 5};
    struct Case {
        Drag pnts;
        float capture;
        int found;
        int snaps;
    };
    const Case cases[] = {
        {drag(5, 15, 0, -20), 0.0f, 1, 0},   // across the whole square
        {drag(5, 15, 0, -10), 0.0f, 0, 0},   // over one side only
        {drag(5, 15, 0, -20), 6.0f, 1, 3},   // snap on: corners within 6 of a crossing, at most 3
    };
    for (const Case& c : cases) {
        std::array<float, 9> snaps{};
        int n = -1, found = -1, status = -1;
        GRFPLS(s, plane, c.pnts, 0.1f, 0.001f, TOLZER(), c.capture, snaps, n, found, status);
        EXPECT_EQ(found, c.found) << c.pnts[7] << " " << c.capture;
        EXPECT_EQ(n, c.snaps) << c.capture;
    }
}

TEST_F(CutGraphics, SnappedDragPassesThroughTheSelectedPointNearTheEyeRay) {
    PUTR(248, 1.0f);
    const int l1 = line("L1", point("", 0, 0, 0), point("", 10, 0, 0));
    const int l2 = line("L2", point("", 0, 5, 0), point("", 10, 5, 0));
    const int l3 = line("L3", point("", 5.3f, 8, 0), point("", 5.3f, 12, 0));
    int set = set_of(130, {l1, l2, l3});
    // The eye ray passes 0.2 from (5.3, 8, 0): the plane x = 5.25 of the drag moves to x = 5.3.
    input({"5.25 8.2 10 5.25 8.2 -10 0 -10 0 0.5"});
    int code = -1, status = -1;
    CUTGRF(170, set, code, status);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status, 0);
    for (const Vec& x : {Vec{5.3f, 0, 0}, Vec{5.3f, 5, 0}}) {
        int near = NONE(), aux = 0;
        FNDPNT(x, near, aux);
        ASSERT_NE(near, NONE()) << x[1];
        EXPECT_FLOAT_EQ(at(near)[0], 5.3f) << x[1];
    }
    // The two lines left the set for their pieces; the line in the plane stays uncut.
    EXPECT_EQ(members(set, 130).size(), 5u);
    EXPECT_EQ(count(130), 5);
    DMDEL(set);
}

TEST_F(CutGraphics, DragAcrossASurfaceLeavesNoTemporaryItems) {
    const int s = square();
    const std::size_t since = log().size();
    input({"5 15 10 5 15 -10 0 -20 0 0.5"});
    int code = -1, status = -1;
    CUTGRF(140, s, code, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said_since(since, "CUT surface"));
    EXPECT_EQ(count(140), 2);
    EXPECT_FLOAT_EQ(GETR(201), 0.1f);
    EXPECT_EQ(count(160), 0);
    expect_no_temporaries();
    // A click does not cut surfaces.
    int piece = NONE();
    FSTSUR(piece);
    input({"2 2 10 2 2 -10 0 0 0 0.5"});
    CUTGRF(140, piece, code, status);
    EXPECT_EQ(count(140), 2);
}

}  // namespace
}  // namespace vantel
