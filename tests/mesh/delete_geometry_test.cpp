// Tests of DELETE GEOMETRY on records the test makes: a body chosen with the
// generated surface it takes with it, and the named sets afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/commands/bodies.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/commands/delete_geometry.h"
#include "modeldb/model_database.h"
#include "modeldb/sets.h"
#include "properties/meshed_model_fixture.h"
#include "support/text.h"

namespace vantel {
namespace {

class DeleteGeometry : public testing_support::MeshedModelFixture {
protected:
    static int surface(const std::string& name, const std::vector<int>& lines, const std::vector<int>& p) {
        const std::vector<int> flags(p.size(), 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, p, flags, il, ip, im));
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(text, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0) << name;
        return s;
    }
    static bool exists(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip != NONE();
    }
    // The square P1-P4 with its generated lines XL1-XL4 and the surface XBOT on them.
    struct Square {
        std::vector<int> points, lines;
        int surface = NONE();
    };
    Square square() {
        Square q;
        q.points = {point("P1", 0, 0), point("P2", 10, 0), point("P3", 10, 10), point("P4", 0, 10)};
        for (std::size_t k = 0; k < 4; ++k)
            q.lines.push_back(line("XL" + std::to_string(k + 1), q.points[k], q.points[(k + 1) % 4], 2, 0));
        q.surface = surface("XBOT", q.lines, q.points);
        return q;
    }
};

TEST_F(DeleteGeometry, AChosenSurfaceGoneWithItsBodyIsPassedAndEverythingGoneLeavesTheNamedSets) {
    const Square q = square();
    const std::vector<int>& p = q.points;
    const std::vector<int>& lines = q.lines;
    const int xbot = q.surface;
    std::string text = padded("B1", 8);
    int nchar = 2, b = NONE(), status = 0;
    CREBOD(text, 8, nchar, array_of({xbot}), 1, 0, 1, b, status);
    ASSERT_EQ(status, 0);
    int named_set = NONE();
    NEWSET(named_set);
    DMPNAM(named_set, "KEEP", 4, status);
    for (const int type : {120, 130, 140, 150}) ADTSET(named_set, 0, 0, type, status);
    for (const auto& [item, type] : std::vector<std::pair<int, int>>{{b, 150}, {xbot, 140}, {lines[0], 130}, {p[0], 120}})
        ADMSET(named_set, 0, 0, type, item, status);

    // The body goes first and takes XBOT and its X lines with it; XBOT,
    // chosen too, is passed when its turn comes.
    input({"( B1 XBOT )"});
    DELGEO();
    EXPECT_FALSE(exists("B1"));
    EXPECT_FALSE(exists("XBOT"));
    EXPECT_FALSE(exists("XL1"));
    EXPECT_TRUE(exists("P1"));
    EXPECT_TRUE(set_members(named_set, 150).empty());
    EXPECT_TRUE(set_members(named_set, 140).empty());
    EXPECT_TRUE(set_members(named_set, 130).empty()) << "the X line taken with the surface stays in the set";
    EXPECT_EQ(set_members(named_set, 120), std::vector<int>{p[0]});
    DMDEL(named_set);
}

// Without a body: the surface takes its X lines with it. A chosen line that
// went so is passed, and the lines that went unchosen still leave the named
// set; a chosen line that another surface keeps is refused and stays.
TEST_F(DeleteGeometry, LinesGoneWithAChosenSurfaceArePassedAndLeaveTheNamedSets) {
    const Square q = square();
    const int p5 = point("P5", 20, 0), p6 = point("P6", 20, 10);
    const std::vector<int> right{line("R1", q.points[1], p5, 2, 0), line("R2", p5, p6, 2, 0),
                                 line("R3", p6, q.points[2], 2, 0), q.lines[1]};
    surface("S2", right, {q.points[1], p5, p6, q.points[2]});
    int named_set = NONE(), status = 0;
    NEWSET(named_set);
    DMPNAM(named_set, "KEEP", 4, status);
    for (const int type : {130, 140}) ADTSET(named_set, 0, 0, type, status);
    ADMSET(named_set, 0, 0, 140, q.surface, status);
    for (const int l : q.lines) ADMSET(named_set, 0, 0, 130, l, status);

    input({"( XBOT XL1 XL2 )"});
    DELGEO();
    EXPECT_FALSE(exists("XBOT"));
    for (const char* gone : {"XL1", "XL3", "XL4"}) EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_TRUE(exists("XL2")) << "S2 still uses it";
    EXPECT_TRUE(exists("S2"));
    EXPECT_TRUE(set_members(named_set, 140).empty());
    EXPECT_EQ(set_members(named_set, 130), std::vector<int>{q.lines[1]}) << "a line that went stays in the set";
    DMDEL(named_set);
}

}  // namespace
}  // namespace vantel
