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
};

TEST_F(DeleteGeometry, AChosenSurfaceGoneWithItsBodyIsPassedAndEverythingGoneLeavesTheNamedSets) {
    const std::vector<int> p{point("P1", 0, 0), point("P2", 10, 0), point("P3", 10, 10), point("P4", 0, 10)};
    std::vector<int> lines;
    for (std::size_t k = 0; k < 4; ++k) lines.push_back(line("XL" + std::to_string(k + 1), p[k], p[(k + 1) % 4], 2, 0));
    const int xbot = surface("XBOT", lines, p);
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

}  // namespace
}  // namespace vantel
