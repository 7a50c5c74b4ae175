#include <gtest/gtest.h>

#include <vector>

#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "properties/loads_fixture.h"
#include "properties/pressure_sides.h"

namespace vantel {
namespace {

using testing_support::LoadsFixture;

class PressureSides : public LoadsFixture {
protected:
    static constexpr int kBodyChain = 15;
    static constexpr int kSurfaceChain = 24;

    // A body meshed with one solid element of TYPE over NODES nodes (numbered
    // from 1), a surface of the body whose mesh holds the element's nodes at
    // positions SURFACE_NODES, and the surface's empty record for the body mesh.
    struct Meshed {
        int body = NONE(), surface = NONE(), record = NONE(), element = NONE();
    };
    Meshed meshed(int type, int nodes, const std::vector<int>& surface_nodes) {
        Meshed m;
        m.surface = make_surface({});
        m.body = make_body({m.surface});
        std::vector<int> node_list;
        for (int i = 1; i <= nodes; ++i) {
            node_list.push_back(node_in_selection(next_node_++, static_cast<float>(i), 0, 0, 150, m.body));
        }
        in_selection([&] {
            int status = -99;
            NEWELB(type, next_element_++, 1, node_list, nodes, m.element, status);
            ASSERT_EQ(status, 0);
        });
        add_mesh_record(150, m.body, kBodyChain, 1, 150, m.body, {m.element});
        std::vector<int> on_surface;
        for (const int k : surface_nodes) on_surface.push_back(node_list[static_cast<std::size_t>(k - 1)]);
        int ierr = -99;
        PNPSUR(m.surface, 1, array_of(on_surface), static_cast<int>(on_surface.size()), ierr);
        EXPECT_EQ(ierr, 0);
        m.record = add_mesh_record(140, m.surface, kSurfaceChain, 1, 150, m.body, {});
        return m;
    }
    // The side list of the record: (element, face code) pairs.
    static std::vector<std::pair<int, int>> sides(int record) {
        std::vector<std::pair<int, int>> out;
        const std::vector<int> elements = mesh_elements(record);
        int faces = NONE();
        GMCRI7(record, faces);
        for (std::size_t k = 0; k < elements.size(); ++k) {
            int slot = 0, status = -99, code = 0;
            FIXARR(230, faces, slot, status);
            EXPECT_EQ(status, 0);
            GEIARR(slot, static_cast<int>(k) + 1, code);
            RELARR(faces, slot, status);
            out.emplace_back(elements[k], code);
        }
        return out;
    }
    static inline int next_node_ = 1;
};

TEST_F(PressureSides, ASolidElementWithAFaceOnTheSurfaceEntersOnceWithItsFace) {
    struct Case {
        int type, nodes;
        std::vector<int> surface_nodes;
        int code;  // -1: not on the surface
    };
    const std::vector<Case> cases{
        {20, 20, {1, 2, 3, 4, 5, 6, 7, 8}, 16},  // the face through nodes 1 and 5
        {20, 20, {5, 1}, 16},                    // the order of the surface's nodes does not matter here
        {20, 20, {1, 2, 3}, -1},                 // one corner narrows once only
        {120, 27, {1, 5}, 16},                   // the 21-to-27-node family
        {21, 8, {1, 3}, 32},
        {30, 15, {1, 3, 5}, 8},
        {32, 6, {4, 5, 6}, 16},
        {33, 4, {1, 2, 3}, 63},                  // counted corners keep the start value
        {31, 10, {1, 3}, -1},
        {24, 4, {1, 2, 3, 4}, -1},               // not a solid type
    };
    for (const Case& c : cases) {
        const Meshed m = meshed(c.type, c.nodes, c.surface_nodes);
        SURBSD(m.surface, m.record);
        const auto list = sides(m.record);
        if (c.code < 0) {
            EXPECT_TRUE(list.empty()) << "type " << c.type;
        } else {
            ASSERT_EQ(list.size(), 1u) << "type " << c.type;
            EXPECT_EQ(list[0].first, m.element);
            EXPECT_EQ(list[0].second, c.code) << "type " << c.type;
        }
    }
}

TEST_F(PressureSides, ABuiltListOrARecordOfAnotherOwnerIsLeftAlone) {
    const Meshed m = meshed(20, 20, {1, 5});
    SURBSD(m.surface, m.record);
    ASSERT_EQ(sides(m.record).size(), 1u);
    int faces = NONE();
    GMCRI7(m.record, faces);
    MCRPI7(m.record, NONE());
    SURBSD(m.surface, m.record);
    GMCRI7(m.record, faces);
    EXPECT_EQ(faces, NONE());

    const int own = add_mesh_record(140, m.surface, kSurfaceChain, 1, 140, m.surface, {});
    SURBSD(m.surface, own);
    EXPECT_TRUE(mesh_elements(own).empty());
    GMCRI7(NONE(), faces);
    EXPECT_EQ(faces, NONE());
    MCRPI7(NONE(), 5);
}

}  // namespace
}  // namespace vantel
