// Drawings that a CAD library writes (tests/dxf/fixtures), imported: the
// count lines of the log for every outcome, and ARCs in object coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf/import/drawing_fixture.h"
#include "dxf/import/dxf_import.h"

namespace vantel {
namespace {

using DxfDrawings = testing_support::DxfDrawingImport;

TEST_F(DxfDrawings, CountLinesOfEveryOutcome) {
    import("counts");
    // The first warning: the second POINT on the first.
    EXPECT_EQ(result, 99);
    EXPECT_TRUE(logged("Warning when building the geometry model from the ENTITY-list."));
    const std::vector<std::string> expected{
        count("Total number of POINTs read:", 2, 41),
        count("Total number of LINEs read:", 3, 41),
        count("Total number of CIRCLEs read:", 1, 41),
        count("Total number of TEXTs read:", 1, 41),
        // The closed 2D POLYLINE; the closed 3D one (flags 9) is UNKNOWN.
        count("Total number of POLYLINEs read:", 1, 41),
        count("      CLOSED-POLYGON-M-DIRECTIONs:", 1, 41),
        count("Total number of UNKNOWNs read:", 1, 41),
        "",
        count("Number of CIRCLEs skipped/not supported:", 1, 44),
        count("Number of TEXTs skipped/not supported:", 1, 44),
        count("Number of POLYLINEs skipped/not supported:", 1, 0),
        count("     CLOSED-POLYGON-M-DIRECTIONs:", 1, 35),
        "",
        // The POINT on a point, the LINE drawn again the other way round; the
        // LINE from a point to itself counts as done.
        count("Number of POINTs with warning:", 1, 35),
        count("Number of LINEs with warning:", 1, 35),
        "",
    };
    EXPECT_EQ(counting(), expected);
    EXPECT_NE(found(1, 2, 3), NONE());
    EXPECT_TRUE(joined({0, 0, 0}, {5, 0, 0}));
    EXPECT_NE(found(7, 7, 0), NONE());
    EXPECT_EQ(lines_of(found(7, 7, 0)).size(), 0u);
}

TEST_F(DxfDrawings, ArcsInObjectCoordinates) {
    import("arcs");
    EXPECT_EQ(result, 0);
    struct Case {
        const char* name;
        std::array<float, 3> centre, start, end;
        bool arc;
    };
    const float c10 = std::cos(10.0f * 3.14159265f / 180.0f), s10 = std::sin(10.0f * 3.14159265f / 180.0f);
    const Case cases[] = {
        {"extrusion (0, 0, -1)", {-10, 0, 0}, {-15, 0, 0}, {-10, 5, 0}, true},
        {"start angle 370", {200, 0, 0}, {200 + 5 * c10, 5 * s10, 0}, {200, 5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(found(c.centre[0], c.centre[1], c.centre[2]), NONE());
        EXPECT_NE(found(c.start[0], c.start[1], c.start[2]), NONE());
        EXPECT_EQ(joined(c.start, c.end), c.arc);
    }
    // Mirrored in x, not left where the object coordinates put it.
    EXPECT_EQ(found(10, 0, 0), NONE());
    // The full turn: three arcs of 120 degrees, the last back to the start.
    const float c120 = -2.5f, s120 = 5 * std::sin(120.0f * 3.14159265f / 180.0f);
    const std::array<float, 3> p0{105, 0, 0}, p1{100 + c120, s120, 0}, p2{100 + c120, -s120, 0};
    EXPECT_EQ(lines_of(found(105, 0, 0)).size(), 2u);
    EXPECT_EQ(kind_of(joining(p0, p1)), 2);
    EXPECT_EQ(kind_of(joining(p1, p2)), 2);
    EXPECT_EQ(kind_of(joining(p2, p0)), 2);
    EXPECT_TRUE(logged(count("Total number of ARCs read:", 3, 41)));
    EXPECT_TRUE(logged(count("Number of ARCs made as two or three arcs:", 1, 53)));
}

// An ARC of 180 degrees or more becomes arcs of equal sweep between split
// points on the drawn side; under 180 degrees one arc, as always.
TEST_F(DxfDrawings, ArcsOfHalfATurnOrMoreAreMadeInParts) {
    import("arc_sweeps");
    EXPECT_EQ(result, 0);
    constexpr float kDegree = 3.14159265f / 180.0f;
    struct Case {
        const char* name;
        float centre_x;
        std::vector<float> angles;  // start, split points, end
        bool mirrored = false;      // extrusion (0, 0, -1): x changes sign
    };
    const Case cases[] = {
        {"0 to 270", 0, {0, 135, 270}},
        {"semicircle", 100, {0, 90, 180}},
        {"300 to 210 across 0", 200, {300, 75, 210}},
        {"30 to 120", 300, {30, 120}},
        {"a half too close to 180", 400, {90, 210, 330, 90}},
        {"mirrored semicircle", 500, {270, 0, 90}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float sign = c.mirrored ? -1.0f : 1.0f;
        const auto on_arc = [&](float angle) {
            return std::array<float, 3>{sign * (c.centre_x + 10 * std::cos(angle * kDegree)),
                                        10 * std::sin(angle * kDegree), 0};
        };
        for (std::size_t k = 0; k + 1 < c.angles.size(); ++k) {
            SCOPED_TRACE(k);
            const int line = joining(on_arc(c.angles[k]), on_arc(c.angles[k + 1]));
            ASSERT_NE(line, NONE());
            EXPECT_EQ(kind_of(line), 2);
        }
        // In two: no arc from the start straight to the end.
        if (c.angles.size() == 3) {
            EXPECT_FALSE(joined(on_arc(c.angles.front()), on_arc(c.angles.back())));
        }
    }
    EXPECT_TRUE(logged(count("Number of ARCs made as two or three arcs:", 5, 53)));
}

// What the conversion of a POLYLINE leaves out is counted in the log and told
// on the screen; the polylines are made as the vertices give them.
TEST_F(DxfDrawings, WhatPolylinesLeaveOutIsCountedAndTold) {
    const std::size_t from = mark();
    import("left_out");
    EXPECT_EQ(result, 0);
    const std::vector<std::string> notes{
        count("Number of POLYLINEs with bulges, made straight:", 1, 53),
        count("Number of POLYLINEs with widths not used:", 1, 53),
        count("Number of 2D POLYLINEs with an elevation not used:", 1, 53),
        count("Number of POLYLINEs with curve-fit data not used:", 1, 53),
    };
    const std::vector<std::string> counted = counting();
    ASSERT_GE(counted.size(), notes.size());
    EXPECT_EQ(std::vector<std::string>(counted.end() - static_cast<std::ptrdiff_t>(notes.size()), counted.end()),
              notes);
    for (const char* told : {"DXF POLYLINES WITH BULGES, MADE STRAIGHT: 1", "DXF POLYLINES WITH WIDTHS NOT USED: 1",
                             "DXF 2D POLYLINES WITH AN ELEVATION NOT USED: 1",
                             "DXF POLYLINES WITH CURVE-FIT DATA NOT USED: 1"})
        EXPECT_TRUE(said_since(from, told)) << told;
    // The slot's corners, joined by its node-line; the polyline at elevation 5 at z 0.
    EXPECT_NE(found(20, 10, 0), NONE());
    EXPECT_NE(found(20, 210, 0), NONE());
    EXPECT_EQ(found(20, 210, 5), NONE());
}

}  // namespace
}  // namespace vantel
