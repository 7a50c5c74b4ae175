// Test fixture for the loads carried onto the mesh: the loads fixture with
// helpers that make nodes of points and lines, geometry loads, and read the
// loads of the mesh selection back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "properties/geometry_loads.h"
#include "properties/loads_fixture.h"

namespace vantel::testing_support {

class LoadsOnMeshFixture : public LoadsFixture {
protected:
    // A node numbered NUMBER at (X, Y, Z) in the mesh selection.
    static int mesh_node(int number, float x, float y, float z) {
        int node = NONE();
        in_selection([&] { node = make_node(number, x, y, z); });
        return node;
    }
    // An element of TYPE over NODES owned by (KOWN, OWNER).
    static int element(int type, const std::vector<int>& nodes, int kown, int owner) {
        int made = NONE();
        in_selection([&] {
            int status = -99;
            NEWELB(type, next_element_++, 1, nodes, static_cast<int>(nodes.size()), made, status);
            ASSERT_EQ(status, 0);
            PELMW2(made, kown, owner);
        });
        return made;
    }
    // NODE becomes the point's own node; NODES the line's (surface's) nodes.
    static void point_node(int point, int node) {
        const std::array<int, 1> nodes{node};
        PNAPNT(point, 1, 1, 1, nodes);
    }
    static void line_nodes(int line, const std::vector<int>& nodes) {
        int status = -99;
        PNPLIN(line, 1, array_of(nodes), static_cast<int>(nodes.size()), status);
        ASSERT_EQ(status, 0);
    }
    static void surface_nodes(int surface, const std::vector<int>& nodes) {
        int status = -99;
        PNPSUR(surface, 1, array_of(nodes), static_cast<int>(nodes.size()), status);
        ASSERT_EQ(status, 0);
    }

    // Stores a geometry load of CODE on ITEM (record type TYPE) in load case
    // LC and returns it; REFS NONE where not given.
    static int store(int lc, int code, int item, int type, std::vector<int> ints, std::vector<float> reals,
                     std::vector<int> refs = {}, int a = NONE(), int b = NONE()) {
        refs.resize(reals.size(), NONE());
        const int n = static_cast<int>(reals.size());
        int set = set_of({{item, type}});
        PLDSEL(lc, code, set, a, b, static_cast<int>(ints.size()), n, n, ints, refs, reals);
        DMDEL(set);
        const int kind = type == 120 ? 10 : type == 130 ? 12 : type == 140 ? 13 : 14;
        const std::vector<int> found = loads_on(lc, kind, item, code);
        EXPECT_FALSE(found.empty());
        return found.empty() ? NONE() : found.back();
    }

    // A load on the mesh: its index key, integers and reals.
    struct MeshLoad {
        int key = 0;
        std::vector<int> ints;
        std::vector<float> reals;
    };
    // The loads of load case LC of load kind KIND on TARGET in the mesh selection.
    static std::vector<MeshLoad> mesh_loads(int lc, int kind, int target) {
        std::vector<MeshLoad> found;
        in_selection([&] {
            int loadcase = NONE();
            GKYLOD(lc, loadcase);
            if (loadcase == NONE()) return;
            int head = NONE();
            GIPLHH(loadcase, kind, target, head);
            if (head == NONE()) return;
            int load = NONE();
            for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
                MeshLoad m;
                std::array<int, 2> index{};
                GLODIX(load, 2, index);
                m.key = index[0];
                std::array<int, 40> ints{};
                std::array<float, 200> reals{};
                int ni = 40, nr = 200;
                GLODAR(load, ni, ints, nr, reals);
                m.ints.assign(ints.begin(), ints.begin() + ni);
                m.reals.assign(reals.begin(), reals.begin() + nr);
                found.push_back(m);
            }
        });
        return found;
    }
    static void expect_reals(const std::vector<float>& got, const std::vector<float>& want, const std::string& what,
                             float tol = 1e-5F) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " [" << k << "]";
    }
    int log_count(const std::string& text) const {
        int n = 0;
        for (const std::string& record : log()) n += record.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace vantel::testing_support
