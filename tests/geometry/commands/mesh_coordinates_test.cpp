#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "display/drawing/display_state.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/nodes.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/shapes.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

class MeshCoordinates : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_mesh_coordinates();
    }
    // A transformation of KIND whose local system is the global one moved by (1, 2, 3).
    static int moved_system(int number, int kind) {
        const std::array<float, 12> m{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
        int trn = NONE(), status = 0;
        NEWTRN(number, m, trn, status);
        EXPECT_EQ(status, 0);
        PTRNW1(trn, kind);
        return trn;
    }
    static int shape(int kind, const std::array<int, 10>& items, const std::array<float, 10>& pars,
                     const std::array<int, 3>& counts = {0, 0, 0}) {
        int s = NONE(), status = 0;
        NEWSHP(NONE(), counts, items, pars, kind, s, status);
        EXPECT_EQ(status, 0);
        return s;
    }
    // An interpolation shape over one flat cell: A from (0,0,0) to (10,0,0),
    // B from (0,4,0) to (10,4,0), then a second cell to station 20.
    static int interpolation() {
        const std::vector<float> table{20, 4, 14, 0, 0, 0, 0, 4, 0, 0,
                                       10, 0, 0, 10, 4, 0, 1, 10, 0, 0, 0, 0, 0, 0,
                                       20, 0, 0, 20, 4, 0, 1, 20, 0, 0, 0, 0, 0, 0};
        int array = NONE(), slot = 0, status = 0;
        NWRARR(230, array, static_cast<int>(table.size()), 0.0F, status);
        FIXARR(230, array, slot, status);
        for (std::size_t k = 0; k < table.size(); ++k) PURARR(slot, static_cast<int>(k) + 1, table[k], status);
        RELARR(array, slot, status);
        std::array<int, 10> it = items({NONE(), NONE(), array});
        return shape(5, it, {}, {0, 0, static_cast<int>(table.size())});
    }
    static Vec to_mesh(const Vec& x) {
        Vec m{};
        XYZMCS(x, m);
        return m;
    }
    static Vec to_global(const Vec& m) {
        Vec x{};
        MCSXYZ(m, x);
        return x;
    }
    static void expect_near(const Vec& a, const Vec& b, float eps = 1e-4F) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], eps) << i;
    }
};

TEST_F(MeshCoordinates, LocalSystemsKeepConsecutiveAnglesTogether) {
    INIMCS(moved_system(1, 2));
    // Points at 350 and then 10 degrees about the system's z axis.
    const Vec a = to_mesh({1.0F + 5.0F * 0.98480775F, 2.0F - 5.0F * 0.17364818F, 3.0F});
    const Vec b = to_mesh({1.0F + 5.0F * 0.98480775F, 2.0F + 5.0F * 0.17364818F, 3.0F});
    EXPECT_NEAR(a[1], 350.0F, 1e-2F);
    EXPECT_NEAR(b[1], 370.0F, 1e-2F);
    EXPECT_NEAR(b[0], 5.0F, 1e-4F);
    expect_near(to_global(b), {1.0F + 5.0F * 0.98480775F, 2.0F + 5.0F * 0.17364818F, 3.0F});

    // A cartesian system maps every point to itself; so does no system.
    INIMCS(moved_system(2, 1));
    expect_near(to_mesh({7, 8, 9}), {7, 8, 9});
    expect_near(to_global({7, 8, 9}), {7, 8, 9});
    INIMCS(NONE());
    expect_near(to_mesh({7, 8, 9}), {7, 8, 9});
}

TEST_F(MeshCoordinates, AnalyticShapesProjectPoints) {
    int ndim = 0;
    // A sphere of radius 2 about (1, 1, 1).
    INISHP(shape(2, items({point(1, 1, 1)}), {2, 0, 1, 1, 1, 2}), 0, ndim);
    EXPECT_EQ(ndim, 3);
    Vec q{};
    PONSHP(Vec{1, 1, 9}, q);
    expect_near(q, {1, 1, 3});
    PONSHP(Vec{1, 1, 1}, q);   // the centre has no projection
    expect_near(q, {1, 1, 1});
    // A cylinder of radius 1 about the z axis.
    INISHP(shape(3, items({point(0, 0, 0), point(0, 0, 5)}), {1, 0, 0, 0, 0, 0, 0, 1, 1, 0}), 0, ndim);
    PONSHP(Vec{3, 0, 2}, q);
    expect_near(q, {1, 0, 2});
    // A cone from radius 1 at z = 0 to radius 3 at z = 10.
    INISHP(shape(4, items({point(0, 0, 0), point(0, 0, 10)}), {1, 3, 0, 0, 0, 0, 0, 10, 1, 2}), 0, ndim);
    PONSHP(Vec{0, 5, 5}, q);
    expect_near(q, {0, 2, 5});
    // A plane through three points.
    INISHP(shape(1, items({point(0, 0, 2), point(1, 0, 2), point(0, 1, 2)}), {0, 0, 0, 0, 1, 2}), 0, ndim);
    PONSHP(Vec{4, 5, 7}, q);
    expect_near(q, {4, 5, 2});
    // MCSXYZ adds the origin offset and projects.
    const std::array<float, 3> offset{0, 0, 1};
    set_mesh_origin(offset);
    expect_near(to_global({4, 5, 0}), {4, 5, 2});
}

TEST_F(MeshCoordinates, InterpolationShapeMapsStationsAndWidths) {
    int ndim = 0;
    INISHP(interpolation(), 0, ndim);
    EXPECT_EQ(ndim, 2);
    // A station beyond the total length maps to the far edge of the last cell.
    expect_near(to_global({25, 2, 0}), {20, 2, 0});
    // q = 0 lies on the A side, q = W on the B side.
    expect_near(to_global({15, 0, 0}), {15, 0, 0});
    expect_near(to_global({15, 4, 0}), {15, 4, 0});
    // Back: a point of the second cell gives its station and width.
    const Vec m = to_mesh({12, 1, 0});
    EXPECT_NEAR(m[0], 12.0F, 1e-3F);
    EXPECT_NEAR(m[1], 1.0F, 1e-3F);
    // A point off the surface is projected onto it.
    Vec q{};
    PONSHP(Vec{5, 3, 7}, q);
    expect_near(q, {5, 3, 0}, 1e-3F);
}

// CHANGE MESH on a synthetic mesh of a square surface whose shape is the plane z = 0.
class ChangeMesh : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        put_display_state(start_display_state());
        const std::array<int, 4> p{make(120), make(120), make(120), make(120)};
        corner = p[0];
        std::vector<int> lines;
        for (std::size_t i = 0; i < 4; ++i) lines.push_back(make_line(p[i], p[(i + 1) % 4]));
        surface = make_surface(lines);
        name_item(140, surface, "S1");
        // The plane z = 0, made without defining points.
        std::array<int, 10> it{};
        it.fill(NONE());
        const std::array<float, 10> pars{0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
        const std::array<int, 3> counts{0, 0, 0};
        int shape = NONE(), status = 0;
        NEWSHP(NONE(), counts, it, pars, 1, shape, status);
        set_word(140, surface, 16, shape);
        inner = node_in_selection(1, 0.5F, 0.5F, 0.0F, 140, surface);
        at_corner = node_in_selection(2, 0.0F, 0.0F, 0.0F, 120, corner);
        int ierr = 0;
        PNPSUR(surface, 1, array_of({inner, at_corner}), 2, ierr);
    }
    void TearDown() override {
        put_display_state(start_display_state());
        SETDEF();
        NamesFixture::TearDown();
    }
    static Vec where(int node) {
        Vec x{};
        in_selection([&] { GNODXZ(node, x); });
        return x;
    }
    static void expect_near(const Vec& a, const Vec& b) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4F) << i;
    }
    int corner = NONE(), surface = NONE(), inner = NONE(), at_corner = NONE();
};

TEST_F(ChangeMesh, NodesMoveOntoTheirGeometryOrStay) {
    input({"S1",
           // The node on the line x = y = 0.5 moves by (0.1, 0, 1) and comes back onto the plane.
           "0.5", "0.5", "-1", "0.5", "0.5", "1", "0.1", "0", "1",
           // The node of a point stays.
           "0", "0", "-1", "0", "0", "1", "0.1", "0.1", "0",
           // No node lies within 0.8 |D| of a line far away.
           "5", "5", "-1", "5", "5", "1", "0.1", "0", "0", "END"});
    CHAMSH();
    expect_near(where(inner), {0.6F, 0.5F, 0.0F});
    expect_near(where(at_corner), {0.0F, 0.0F, 0.0F});
}

}  // namespace
}  // namespace vantel
