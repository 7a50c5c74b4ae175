// 3DFACEs, POLYLINEs and polygon meshes read from drawings that
// tests/dxf/fixtures/polyline_fixtures.py writes with ezdxf: which points,
// lines, splines and surfaces each makes, the journal lines of what it made,
// and how the import log counts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_import.h"
#include "dxf/import/dxf_journal.h"
#include "dxf/import/drawing_fixture.h"
#include "dxf/import/read_command.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "platform/units.h"

namespace vantel {
namespace {

struct Options {
    int mode = 0;  // 1 straight lines, 2 spline, 0 node-line
    bool closed = false;
    bool thickness = false;
    bool journalling = true;
};

// The drawings of tests/dxf/fixtures/polyline imported with the READ DXF
// options, with a journal attached.
class DxfPolylines : public testing_support::DxfDrawingImport {
protected:
    static constexpr int kInput = 15, kTerminal = 16, kJournal = 17;

    void SetUp() override {
        DxfDrawingImport::SetUp();
        std::filesystem::create_directories(scratch.path("polyline"));  // the logs' folder
        CNMPUT(3, "SU", 2, 0);
        CMDINI(3, 2000000, kInput, kTerminal);
        open(kTerminal, "terminal.txt");
        open(kJournal, "journal.jnl");
        LOGOPN(kJournal);
        LOGCON();
        DXFOPT() = DxfOptions{};
    }
    void TearDown() override {
        LOGCLS();
        DXFOPT() = DxfOptions{};
        DxfDrawingImport::TearDown();
    }
    void open(int unit, const std::string& name) {
        UnitSpec spec;
        spec.file = (dir_ / name).string();
        spec.status = UnitStatus::Replace;
        ASSERT_EQ(open_unit(unit, spec), 0) << name;
    }

    // Imports the drawing NAME with OPTIONS; the import's result.
    int import(const std::string& name, const Options& options = {}) {
        DxfOptions& o = DXFOPT();
        o.straight_lines = options.mode == 1;
        o.spline = options.mode == 2;
        o.closed_to_surface = options.closed;
        o.include_thickness = options.thickness;
        o.journalling = options.journalling;
        DxfDrawingImport::import("polyline/" + name);
        return result;
    }

    // The journal's lines so far, without comments.
    std::vector<std::string> journal() const {
        // The command loop releases a command's lines when it ends; here the
        // routines run without it, so what they wrote is released by hand.
        journal_release();
        flush_unit(kJournal);
        std::vector<std::string> out;
        std::ifstream in(dir_ / "journal.jnl");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("%", 0) != 0) out.push_back(line);
        return out;
    }
    // The journal lines that begin with PREFIX (after the leading blank).
    std::vector<std::string> journal_of(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : journal())
            if (line.rfind(" " + prefix, 0) == 0) out.push_back(line.substr(1));
        return out;
    }
    std::string log_text() const {
        std::string text;
        for (const std::string& l : log) text += l + "\n";
        return text;
    }

    // Items made with automatic names: points, lines, surfaces.
    static int points() { return name_counter(1); }
    static int lines() { return name_counter(2); }
    static int surfaces() { return name_counter(3); }

    static int item(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip;
    }
    // Whether a point lies within the coordinate tolerance of (X, Y, Z).
    static bool point_at(float x, float y, float z) { return found(x, y, z) != NONE(); }
    static float thickness_of(const std::string& surface) {
        float thickness = -1.0f;
        int expression = 0;
        GSURTK(item(surface), thickness, expression);
        return thickness;
    }
    // The mesh-corner marks of SURFACE.
    static std::vector<int> marks_of(const std::string& surface) {
        int lines = NONE(), vertices = NONE(), marks = NONE(), shape = NONE(), corners = 0, nlin = 0;
        GSURLN(item(surface), lines, vertices, marks, shape, corners, nlin);
        int slot = 0, status = 0;
        FIXARR(230, marks, slot, status);
        std::vector<int> out(static_cast<std::size_t>(nlin));
        for (int k = 1; k <= nlin; ++k) GEIARR(slot, k, out[static_cast<std::size_t>(k - 1)]);
        RELARR(marks, slot, status);
        return out;
    }
};

using Lines = std::vector<std::string>;

// --- POLYLINE ---------------------------------------------------------------------

// (0,0) (10,0) (10,10) back to (0,0): three points, a closed list of four entries.
struct TriangleCase {
    const char* name;
    Options options;
    int lines, surfaces;
    Lines journal;
};

class TrianglePolyline : public DxfPolylines, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TrianglePolyline, MakesAndJournalsByModeAndClosedToSurface) {
    const TriangleCase& c = GetParam();
    EXPECT_EQ(import("triangle", c.options), 0);
    EXPECT_EQ(points(), 3);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(surfaces(), c.surfaces);
    Lines journalled = journal();
    for (std::string& line : journalled) line.erase(0, 1);
    EXPECT_EQ(journalled, c.journal);
}

const char* const kP0 = "DEFINE POINT PO0 0. 0. 0. END END";
const char* const kP1 = "DEFINE POINT PO1 10. 0. 0. END END";
const char* const kP2 = "DEFINE POINT PO2 10. 10. 0. END END";

INSTANTIATE_TEST_SUITE_P(
    Modes, TrianglePolyline,
    ::testing::Values(
        TriangleCase{"lines_closed_to_surface", {1, true}, 3, 1,
                     {kP0, kP1, "DEFINE LINE LI0 PO0 PO1 4 END END", kP2, "DEFINE LINE LI1 PO1 PO2 4 END END",
                      "DEFINE LINE LI2 PO2 PO0 4 END END", "DEFINE SURFACE SU0 PO0 PO1 PO2 PO0 END END"}},
        TriangleCase{"lines", {1, false}, 3, 0,
                     {kP0, kP1, "DEFINE LINE LI0 PO0 PO1 4 END END", kP2, "DEFINE LINE LI1 PO1 PO2 4 END END",
                      "DEFINE LINE LI2 PO2 PO0 4 END END"}},
        // The surface makes its own edges, which get no journal lines of their own.
        TriangleCase{"nodeline_closed_to_surface", {0, true}, 3, 1,
                     {kP0, kP1, kP2, "DEFINE SURFACE SU0 PO0 PO1 PO2 PO0 END END"}},
        TriangleCase{"nodeline", {0, false}, 1, 0, {kP0, kP1, kP2, "DEFINE NODE-LINE LI0 PO0 PO1 PO2 PO0 END END END"}},
        TriangleCase{"spline", {2, false}, 1, 0, {kP0, kP1, kP2, "DEFINE SPLINE LI0 PO0 PO1 PO2 PO0 END 4 END END"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    const char* drawing;
    Options options;
    int result;
    int points, lines, surfaces;
    Lines log;  // lines the import log must hold
};

class PolylinePointList : public DxfPolylines, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PolylinePointList, MakesItsItemsAndCountsItsResult) {
    const ListCase& c = GetParam();
    EXPECT_EQ(import(c.drawing, c.options), c.result);
    EXPECT_EQ(points(), c.points);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(surfaces(), c.surfaces);
    for (const std::string& line : c.log) EXPECT_TRUE(logged(line)) << line << " in\n" << log_text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolylinePointList,
    ::testing::Values(
        // Two successive vertices at one place: one point, no zero-length line.
        ListCase{"repeated_vertex", "repeated_vertex", {1, true}, 0, 3, 2, 0,
                 {"Total number of POLYLINEs read:         1", "      2D-POLYLINEs:                     1"}},
        ListCase{"three_d", "three_d", {1, false}, 0, 3, 2, 0, {"      3D-POLYLINEs:                     1"}},
        // A list closing on two distinct points makes no surface and is
        // skipped; the line back is the line there already.
        ListCase{"two_points_lines", "two_points_closed", {1, true}, 3, 2, 1, 0,
                 {"Number of POLYLINEs skipped/not supported:1", "     2D-POLYLINEs:                1"}},
        ListCase{"two_points_nodeline_closed", "two_points_closed", {0, true}, 3, 2, 0, 0,
                 {"Number of POLYLINEs skipped/not supported:1"}},
        // Without closed-to-surface the same list is one node-line.
        ListCase{"two_points_nodeline", "two_points_closed", {0, false}, 0, 2, 1, 0, {}},
        // Every vertex at one place: one point. As a loop it is skipped; as a
        // curve nothing more is made and the last vertex found its point (99).
        ListCase{"one_point_closed", "one_point", {0, true}, 3, 1, 0, 0, {"Number of POLYLINEs skipped/not supported:1"}},
        ListCase{"one_point", "one_point", {0, false}, dxf_existing, 1, 0, 0, {"Number of POLYLINEs with warning: 1"}},
        // Flags 1: not supported; a mesh of smooth type 0: nothing, done;
        // flags 9: nothing, counted as unknown.
        ListCase{"flags", "flags", {1, true}, 3, 0, 0, 0,
                 {"Number of POLYLINEs skipped/not supported:1", "     CLOSED-POLYGON-M-DIRECTIONs: 1",
                  "      3D-POLYGON-MESHs:                 1", "Total number of UNKNOWNs read:          1"}},
        // A closed loop of 500 edges is the largest a surface takes; one of
        // 501 makes no surface and is refused with its reason (its points stay).
        ListCase{"loop_500", "loop_500", {0, true, false, false}, 0, 500, 500, 1, {}},
        ListCase{"loop_501", "loop_501", {0, true, false, false}, dxf_import_result::geometry_error, 501, 0, 0,
                 {"POLYLINE AT LINE 1012 NOT MADE: A CLOSED LOOP OF 501 EDGES, A SURFACE TAKES AT MOST 500; ITS "
                  "POINTS MADE STAY",
                  "Number of POLYLINEs with error:   1", "     2D-POLYLINEs:                1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A node-line or spline holds as many points as one record of the model
// file takes: a POLYLINE of more vertices is refused before any point is
// made, one of exactly that many is made whole (without a journal, to stay quick).
TEST_F(DxfPolylines, CurvesOfMoreVerticesThanTheModelTakesAreRefusedWhole) {
    struct Case {
        int mode;
        int most;
        const char* curve;
    };
    int level = 0;  // each curve in a plane of its own
    for (const Case& c : {Case{0, dxf_nodeline_max_points, "NODE-LINE"}, Case{2, dxf_spline_max_points, "SPLINE"}}) {
        for (const int count : {c.most, c.most + 1}) {
            SCOPED_TRACE(std::string(c.curve) + " of " + std::to_string(count));
            const int points_before = points(), lines_before = lines();
            std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n 66\n1\n 70\n8\n";
            const std::string z = std::to_string(100 * ++level);
            for (int i = 0; i < count; ++i)
                text += "  0\nVERTEX\n 10\n" + std::to_string(i) + "\n 20\n" + std::to_string(i % 2) + "\n 30\n" + z +
                        "\n";
            text += "  0\nSEQEND\n  0\nENDSEC\n  0\nEOF\n";
            DXFOPT() = DxfOptions{};
            DXFOPT().spline = c.mode == 2;
            import_text(text);
            if (count == c.most) {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(points() - points_before, count);
                EXPECT_EQ(lines() - lines_before, 1);
            } else {
                EXPECT_EQ(result, dxf_import_result::geometry_error);
                EXPECT_EQ(points() - points_before, 0);
                EXPECT_TRUE(logged("POLYLINE AT LINE 6 NOT MADE: TOO MANY VERTICES FOR ONE " + std::string(c.curve) +
                                   ", " + std::to_string(count) + ", AT MOST " + std::to_string(c.most)));
            }
        }
    }
}

TEST_F(DxfPolylines, ReversedExtrusionMirrorsTheVertices) {
    EXPECT_EQ(import("reversed_extrusion", {1, false}), 0);
    EXPECT_EQ(points(), 2);
    EXPECT_TRUE(point_at(-5.0f, 2.0f, 0.0f));
    EXPECT_TRUE(point_at(-8.0f, 2.0f, 0.0f));
    EXPECT_EQ(journal_of("DEFINE LINE"), Lines{"DEFINE LINE LI0 PO0 PO1 4 END END"});
}

TEST_F(DxfPolylines, CurveThroughTwoPointsIsAStraightLine) {
    // As a spline, then as a node-line: the second finds the line the first made.
    EXPECT_EQ(import("reversed_extrusion", {2, false}), 0);
    EXPECT_EQ(import("reversed_extrusion", {0, false}), dxf_existing);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(journal_of("DEFINE LINE"), Lines{"DEFINE LINE LI0 PO0 PO1 4 END END"});
    EXPECT_TRUE(journal_of("DEFINE SPLINE").empty());
    EXPECT_TRUE(journal_of("DEFINE NODE-LINE").empty());
}

TEST_F(DxfPolylines, LoopSurfacesJournalTheirMeshCornerMarks) {
    EXPECT_EQ(import("corner_marks", {0, true}), 0);
    EXPECT_EQ(surfaces(), 5);
    const Lines expected{
        // Square: four corners, no keyword; the closing point never switches.
        "DEFINE SURFACE SU0 PO0 PO1 PO2 PO3 PO0 END END",
        // Octagon: corners of 135 degrees, none a mesh corner.
        "DEFINE SURFACE SU1 NOT-MESH-CORNERS PO4 PO5 PO6 PO7 PO8 PO9 PO10 PO11 PO4 END END",
        // A point in the middle of the first side is no corner.
        "DEFINE SURFACE SU2 PO12 NOT-MESH-CORNERS PO13 MESH-CORNERS PO14 PO15 PO16 PO12 END END",
        // ... of the last side: the closing point keeps the mode before it.
        "DEFINE SURFACE SU3 PO17 PO18 PO19 PO20 NOT-MESH-CORNERS PO21 PO17 END END",
        // L shape: six candidates, none sharper than 80 degrees: no mesh corner.
        "DEFINE SURFACE SU4 NOT-MESH-CORNERS PO22 PO23 PO24 PO25 PO26 PO27 PO22 END END",
    };
    EXPECT_EQ(journal_of("DEFINE SURFACE"), expected);
    EXPECT_EQ(marks_of("SU1"), std::vector<int>(8, -1));
    EXPECT_EQ(marks_of("SU2"), (std::vector<int>{1, -1, 1, 1, 1}));
    EXPECT_EQ(marks_of("SU3"), (std::vector<int>{1, 1, 1, 1, -1}));
    EXPECT_EQ(marks_of("SU4"), std::vector<int>(6, -1));
}

TEST_F(DxfPolylines, ThicknessOfAClosedPolylineOnlyWhenAskedFor) {
    EXPECT_EQ(import("thick_square", {1, true, true}), 0);
    EXPECT_EQ(journal_of("PROPERTY"), Lines{"PROPERTY THICKNESS SU0 2.5 END END"});
    EXPECT_EQ(thickness_of("SU0"), 2.5f);
}

TEST_F(DxfPolylines, ThicknessLeftAloneWithoutIncludeThickness) {
    EXPECT_EQ(import("thick_square", {1, true, false}), 0);
    EXPECT_TRUE(journal_of("PROPERTY").empty());
    EXPECT_EQ(thickness_of("SU0"), GETR(245));
}

TEST_F(DxfPolylines, SurfaceWithoutItsBoundaryLeavesNoJournalLine) {
    EXPECT_EQ(import("corner_marks", {0, true, false, false}), 0);
    const int surface = item("SU0");
    int lines = NONE(), vertices = NONE(), marks = NONE(), shape = NONE(), corners = 0, nlin = 0;
    GSURLN(surface, lines, vertices, marks, shape, corners, nlin);
    const std::vector<int> loop{item("PO0"), item("PO1"), item("PO2"), item("PO3"), item("PO0")};
    PSURNO(surface, lines, vertices, NONE(), shape, corners, nlin);
    const std::size_t before = journal().size();
    EXPECT_EQ(dxf_journal_surface(loop, 5, surface), -1);
    WRILOG();
    EXPECT_EQ(journal().size(), before);
    // With its marks back the line is written.
    PSURNO(surface, lines, vertices, marks, shape, corners, nlin);
    EXPECT_EQ(dxf_journal_surface(loop, 5, surface), 0);
    EXPECT_EQ(journal_of("DEFINE SURFACE"), Lines{"DEFINE SURFACE SU0 PO0 PO1 PO2 PO3 PO0 END END"});
}

// --- 3DFACE ---------------------------------------------------------------------------

struct FaceCase {
    const char* name;
    const char* drawing;
    bool thickness;
    int result, points, lines, surfaces;
    Lines journal;  // after the DEFINE POINT lines
};

class ThreeDFace : public DxfPolylines, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ThreeDFace, MakesItsCornersAndSurface) {
    const FaceCase& c = GetParam();
    EXPECT_EQ(import(c.drawing, {0, false, c.thickness}), c.result);
    EXPECT_EQ(points(), c.points);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(surfaces(), c.surfaces);
    EXPECT_EQ(journal_of("DEFINE POINT").size(), static_cast<std::size_t>(c.points));
    Lines made = journal_of("DEFINE SURFACE");
    for (const std::string& line : journal_of("PROPERTY")) made.push_back(line);
    EXPECT_EQ(made, c.journal);
    if (c.surfaces > 0) {
        EXPECT_EQ(thickness_of("SU0"), c.thickness ? 1.5f : GETR(245));
    }
    EXPECT_EQ(logged("Number of 3DFACEs skipped/not supported:   1"), c.result == 3);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ThreeDFace,
    ::testing::Values(
        FaceCase{"quad", "face_quad", false, 0, 4, 4, 1, {"DEFINE SURFACE SU0 PO0 PO1 PO2 PO3 PO0 END END"}},
        FaceCase{"quad_with_thickness", "face_quad", true, 0, 4, 4, 1,
                 {"DEFINE SURFACE SU0 PO0 PO1 PO2 PO3 PO0 END END", "PROPERTY THICKNESS SU0 1.5 END END"}},
        // Third and fourth corners on one point: a loop of four entries on three points.
        FaceCase{"third_is_fourth", "face_third_is_fourth", false, 0, 3, 3, 1,
                 {"DEFINE SURFACE SU0 PO0 PO1 PO2 PO0 END END"}},
        // Fewer than three distinct corners: their points, no surface, skipped.
        FaceCase{"a_b_b_b", "face_a_b_b_b", true, 3, 2, 0, 0, {}},
        FaceCase{"a_b_a_b", "face_a_b_a_b", true, 3, 2, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Polygon meshes --------------------------------------------------------------------

TEST_F(DxfPolylines, MeshBoundaryOfTenPointsAndFourSplines) {
    EXPECT_EQ(import("mesh_3x4"), 0);
    EXPECT_EQ(points(), 10);
    EXPECT_EQ(lines(), 4);
    EXPECT_EQ(surfaces(), 1);
    // Vertex (i, j) of the grid lies at (10 i, 10 j). Each corner is made
    // once; the two inner vertices (lifted to z = 5) make nothing.
    EXPECT_EQ(journal_of("DEFINE POINT").size(), 10u);
    EXPECT_FALSE(point_at(10.0f, 10.0f, 5.0f));
    EXPECT_FALSE(point_at(10.0f, 20.0f, 5.0f));
    const Lines splines{
        "DEFINE SPLINE LI0 PO0 PO4 PO6 END 4 END END",      // (0,0) to (2,0)
        "DEFINE SPLINE LI1 PO6 PO7 PO8 PO9 END 4 END END",  // (2,0) to (2,3)
        "DEFINE SPLINE LI2 PO9 PO5 PO3 END 4 END END",      // (2,3) to (0,3)
        "DEFINE SPLINE LI3 PO3 PO2 PO1 PO0 END 4 END END",  // (0,3) to (0,0)
    };
    EXPECT_EQ(journal_of("DEFINE SPLINE"), splines);
    EXPECT_EQ(journal_of("DEFINE SURFACE"), Lines{"DEFINE SURFACE SU0 LI0 LI1 LI2 LI3 END END"});
    EXPECT_TRUE(logged("      3D-POLYGON-MESHs:                 1"));
    // The same mesh again finds every item: nothing new, no journal line,
    // and the existing surface counts as a warning.
    const std::size_t journalled = journal().size();
    EXPECT_EQ(import("mesh_3x4"), dxf_existing);
    EXPECT_EQ(points(), 10);
    EXPECT_EQ(lines(), 4);
    EXPECT_EQ(surfaces(), 1);
    EXPECT_EQ(journal().size(), journalled);
}

TEST_F(DxfPolylines, MeshOfDensityTwoHasStraightEdgesAndItsThickness) {
    EXPECT_EQ(import("mesh_thick", {0, false, true}), 0);
    // The 2 x 3 grid: its edges of two vertices are straight lines.
    EXPECT_EQ(journal_of("DEFINE LINE"), (Lines{"DEFINE LINE LI0 PO0 PO3 4 END END", "DEFINE LINE LI2 PO5 PO2 4 END END"}));
    EXPECT_EQ(journal_of("DEFINE SPLINE"),
              (Lines{"DEFINE SPLINE LI1 PO3 PO4 PO5 END 4 END END", "DEFINE SPLINE LI3 PO2 PO1 PO0 END 4 END END"}));
    EXPECT_EQ(journal_of("DEFINE SURFACE"), Lines{"DEFINE SURFACE SU0 LI0 LI1 LI2 LI3 END END"});
    EXPECT_EQ(journal_of("PROPERTY"), Lines{"PROPERTY THICKNESS SU0 4. END END"});
    EXPECT_EQ(thickness_of("SU0"), 4.0f);
}

struct BadMeshCase {
    const char* name;
    const char* drawing;
    const char* reason;
};

class BadMesh : public DxfPolylines, public ::testing::WithParamInterface<BadMeshCase> {};

TEST_P(BadMesh, IsAnErrorBeforeAnythingIsMadeAndTheLineAfterItIsMade) {
    const BadMeshCase& c = GetParam();
    EXPECT_EQ(import(c.drawing), dxf_import_result::geometry_error);
    // Nothing of the mesh: the LINE's two points and the line.
    EXPECT_EQ(points(), 2);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(journal().size(), 3u);
    EXPECT_TRUE(logged(c.reason));
    EXPECT_TRUE(logged("Error when building the geometry model from the ENTITY-list."));
    EXPECT_TRUE(logged("Number of POLYLINEs with error:   1"));
    EXPECT_TRUE(logged("     3D-POLYGON-MESHs:            1"));
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, BadMesh,
    ::testing::Values(BadMeshCase{"five_vertices", "mesh_short",
                                  "POLYLINE AT LINE 1012 NOT MADE: A MESH OF 3 X 4 VERTICES (GROUPS 73 AND 74) HOLDS 5"},
                      BadMeshCase{"density_1", "mesh_thin",
                                  "POLYLINE AT LINE 1012 NOT MADE: A MESH OF 1 X 4 VERTICES (GROUPS 73 AND 74), BOTH "
                                  "MUST BE 2 OR MORE"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantel
