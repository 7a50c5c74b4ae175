// Drawings that a CAD library writes (tests/dxf/fixtures), imported: the
// count lines of the log for every outcome, and ARCs in object coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf/dxf_fixture.h"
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
        "",
        "Summary:",
        "     1 POINT MADE",
        "     2 LINE MADE",
        "     1 POINT ALREADY IN THE MODEL",
        "     1 LINE ALREADY IN THE MODEL",
        "     1 POLYLINE SKIPPED, NOTHING MADE: FLAGS 1 (CLOSED) NOT SUPPORTED",
        "     1 POLYLINE SKIPPED, NOTHING MADE: FLAGS 9 (CLOSED, 3D) NOT SUPPORTED",
        "     1 CIRCLE NOT SUPPORTED, NOTHING MADE",
        "     1 TEXT NOT SUPPORTED, NOTHING MADE",
    };
    EXPECT_EQ(counting(), expected);
    EXPECT_NE(found(1, 2, 3), NONE());
    EXPECT_TRUE(joined({0, 0, 0}, {5, 0, 0}));
    EXPECT_NE(found(7, 7, 0), NONE());
    EXPECT_EQ(lines_of(found(7, 7, 0)).size(), 0u);
}

// The summary gives every entity read one outcome, counted by its kind, or
// by the name it was read with when the kind is not read: entities of a
// block count once for every copy an INSERT places, those not read too.
TEST_F(DxfDrawings, SummaryCountsEveryEntityOnceForEachCopy) {
    using testing_support::dxf_text;
    import_text(dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"},
                          {0, "LINE"}, {11, "1"}, {0, "LWPOLYLINE"}, {90, "2"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                          {0, "SECTION"}, {2, "ENTITIES"},
                          {0, "INSERT"}, {2, "B"}, {70, "2"}, {71, "3"}, {44, "10"}, {45, "10"},
                          {0, "POINT"}, {10, "7"}, {0, "POINT"}, {10, "7"},
                          {0, "ARC"}, {40, "-1"}, {0, "3DFACE"}, {10, "1"}, {11, "1"}, {12, "1"}, {13, "1"},
                          {0, "MTEXT"}, {1, "a note"}, {0, "line"}, {0, "TEXT"},
                          {0, "POINT"}, {10, "1e39"}, {0, "ENDSEC"}, {0, "EOF"}}));
    EXPECT_EQ(result, dxf_import_result::geometry_error);  // the far POINT
    const std::vector<std::string> summary{
        "     6 LINE MADE",
        "     1 INSERT MADE",
        "     1 POINT MADE",
        "     1 POINT ALREADY IN THE MODEL",
        "     1 ARC SKIPPED, NOTHING MADE: RADIUS 0 OR LESS",
        "     1 3DFACE SKIPPED, NOTHING MADE: FEWER THAN 3 DISTINCT CORNERS, NO SURFACE",
        "     1 TEXT NOT SUPPORTED, NOTHING MADE",
        "     1 MTEXT NOT KNOWN, NOTHING MADE",
        "     1 line NOT KNOWN, NOTHING MADE",
        "     6 LWPOLYLINE NOT KNOWN, NOTHING MADE",
        "     1 POINT REFUSED, SEE ITS LINE ABOVE",
    };
    EXPECT_EQ(dxf_summary_lines(), summary);
    // The log ends with the same lines, after the unknown kinds by name.
    const std::vector<std::string> tail(log.end() - static_cast<std::ptrdiff_t>(summary.size()) - 1, log.end());
    EXPECT_EQ(tail.front(), "Summary:");
    EXPECT_TRUE(std::equal(summary.begin(), summary.end(), tail.begin() + 1));
    EXPECT_TRUE(logged(count("Total number of UNKNOWNs read:", 8, 41)));
    EXPECT_TRUE(logged(count("      MTEXT:", 1, 41)));
    EXPECT_TRUE(logged(count("      LWPOLYLINE:", 6, 41)));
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
    // The notes end the counts, before the summary's empty line, heading
    // and its one line: the four POLYLINEs made.
    const std::vector<std::string> counted = counting();
    ASSERT_GE(counted.size(), notes.size() + 3);
    const auto end = counted.end() - 3;
    EXPECT_EQ(std::vector<std::string>(end - static_cast<std::ptrdiff_t>(notes.size()), end), notes);
    EXPECT_EQ(counted.back(), "     4 POLYLINE MADE");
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
