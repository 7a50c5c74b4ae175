// Tests of the mesh connection checks: two plates that share an edge are
// joined through it unless it is an interface line, and an item with no
// interface at a node lies on the second row.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/commands/line_records.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/prisms.h"
#include "mesh/lines/mesh_connections.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class MeshConnections : public testing_support::ModellingFixture {
protected:
    static int straight(int a, int b) {
        std::string name(8, ' ');
        int nchar = 0, made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, a, b, 1, 2, made, f1, f2);
        return made;
    }
    // A four-sided surface through the corners P (their lines found or made).
    static int plate(const std::array<int, 4>& p) {
        std::array<int, 4> l{};
        for (std::size_t k = 0; k < 4; ++k) l[k] = straight(p[k], p[(k + 1) % 4]);
        std::string name(8, ' ');
        int nchar = 0, surface = NONE(), reused = 0, res = 0;
        MAKSUR(name, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
        EXPECT_NE(surface, NONE());
        return surface;
    }
};

TEST_F(MeshConnections, PlatesSharingAnEdgeAreJoinedUnlessItIsAnInterface) {
    // Two plates side by side: the edge from (10, 0) to (10, 10) is shared.
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(10, 10, 0), d = point(0, 10, 0);
    const int e = point(20, 0, 0), f = point(20, 10, 0);
    const int left = plate({a, b, c, d});
    const int right = plate({b, e, f, c});
    const int shared = straight(b, c);
    struct Case {
        const char* what;
        int type;  // element type of the shared edge
        int joined;
    };
    for (const Case& k : {Case{"an ordinary edge", 15, 1}, Case{"an interface edge", 55, 2}}) {
        PLINEL(shared, k.type);
        int answer = 0;
        CTCSUR(left, right, answer);
        EXPECT_EQ(answer, k.joined) << k.what;
    }
    // Nothing at the node and no body: the second row.
    int answer = -1;
    const int free_node = node_in_selection(1, 10, 0, 0, 0, NONE());
    CLYSUR(left, 1, free_node, answer);
    EXPECT_EQ(answer, 0);
    // A line that no surface refers to answers 0 too.
    const int loose = straight(point(0, 50, 0), point(5, 50, 0));
    answer = -1;
    CLYLIN(loose, 1, free_node, answer);
    EXPECT_EQ(answer, 0);
}

}  // namespace
}  // namespace vantel
