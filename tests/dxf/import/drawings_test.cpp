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
    // The full circle's end point is its start point: a warning.
    EXPECT_EQ(result, 99);
    struct Case {
        const char* name;
        std::array<float, 3> centre, start, end;
        bool arc;
    };
    const float c10 = std::cos(10.0f * 3.14159265f / 180.0f), s10 = std::sin(10.0f * 3.14159265f / 180.0f);
    const Case cases[] = {
        {"extrusion (0, 0, -1)", {-10, 0, 0}, {-15, 0, 0}, {-10, 5, 0}, true},
        {"full turn", {100, 0, 0}, {105, 0, 0}, {105, 0, 0}, false},
        {"start angle 370", {200, 0, 0}, {200 + 5 * c10, 5 * s10, 0}, {200, 5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(found(c.centre[0], c.centre[1], c.centre[2]), NONE());
        EXPECT_NE(found(c.start[0], c.start[1], c.start[2]), NONE());
        EXPECT_EQ(joined(c.start, c.end), c.arc);
        if (!c.arc) {
            EXPECT_EQ(lines_of(found(c.start[0], c.start[1], c.start[2])).size(), 0u);
        }
    }
    // Mirrored in x, not left where the object coordinates put it.
    EXPECT_EQ(found(10, 0, 0), NONE());
    EXPECT_TRUE(logged(count("Total number of ARCs read:", 3, 41)));
    EXPECT_TRUE(logged(count("Number of ARCs with warning:", 1, 35)));
}

}  // namespace
}  // namespace vantel
