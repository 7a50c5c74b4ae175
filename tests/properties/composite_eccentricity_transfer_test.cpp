// Tests of the composite copy into the finite-element model and of the node
// offsets of a beam element's eccentricity.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "modeldb/composites.h"
#include "modeldb/materials.h"
#include "properties/meshed_model_fixture.h"
#include "properties/transfer/composite_eccentricity_transfer.h"

namespace vantel {
namespace {

class CompositeEccentricityTransfer : public testing_support::MeshedModelFixture {};

// The same numbers, 3 and 7, are looked up twice: outside in_selection they lead to the records
// made here, inside it to the copies. Comparing handles across the two sides would say little, so
// the links are followed through numbers.
TEST_F(CompositeEccentricityTransfer, ACompositeIsCopiedOnceWithItsPlatesMaterialAndNoEccentricity) {
    const std::array<float, 5> v{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F};
    int material = NONE(), status = -99;
    NEWMAT(4, 1, v, 5, material, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 1> no_ecc{NONE()};
    const std::array<float, 1> thickness{0.01f};
    NPLGSW(kCompositePlate, 7, material, 1.0f, no_ecc, 1, 1, 1, thickness, 1, NONE(), 1, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 1> layers{7};
    NGSGSW(kCompositeLayerSet, 3, NONE(), layers, 1, 100, status);
    ASSERT_EQ(status, 0);
    const int composite = composite_record(kCompositeLayerSet, 3);

    int copy = NONE(), again = NONE();
    XFRGSW(composite, copy, 0, 1);
    XFRGSW(composite, again, 0, 1);
    ASSERT_NE(copy, NONE());
    EXPECT_EQ(again, copy) << "the second call finds the first copy";
    // These checks depend on the transfers above, since the layer set and its plate are looked up
    // by number among the copied records. The material is then reached only through the plate,
    // which shows that the plate was copied along with the set.
    in_selection([&] {
        EXPECT_EQ(composite_record(kCompositeLayerSet, 3), copy);
        const int plate = composite_record(kCompositePlate, 7);
        ASSERT_NE(plate, NONE());
        int fe_material = NONE(), int2 = 0, ne = 0, nt = 0, last = 0;
        float shear = 0.0f;
        std::array<int, 1> ecc{};
        std::array<float, 1> held{};
        GPLGSW(plate, fe_material, shear, ecc, ne, int2, 1, held, nt, last, 1);
        EXPECT_EQ(ecc[0], NONE()) << "no eccentricity in the copy either";
        int number = 0, kind = 0, nr = 5;
        std::array<float, 5> back{};
        // The material handle read from the plate belongs to the copy, so it is identified by the
        // number 4 given to NEWMAT and not by comparing it with the handle in material.
        GMATP(fe_material, number, kind, back, nr);
        EXPECT_EQ(number, 4) << "the plate refers to the material's copy";
    });
    int ignored = NONE();
    const int plate = composite_record(kCompositePlate, 7);
    XFRGSW(plate, ignored, 0, 1);
    EXPECT_EQ(ignored, NONE()) << "a plate alone is not transferred";
}

TEST_F(CompositeEccentricityTransfer, LocalOffsetsTurnIntoGlobalAxesAtTheirNodes) {
    const int p1 = point("P1", 0, 0), p2 = point("P2", 10, 0);
    // P3 needs a line of its own to be part of the mesh. L2 lies at y = 7, away from L1, so P3 is
    // a meshed point that is not on the element under test.
    const int far = point("P3", 0, 7);
    const int l1 = line("L1", p1, p2, 2);
    line("L2", far, point("P4", 5, 7), 1);
    mesh({"ALL"});
    int record = NONE();
    GMCLIN(l1, NONE(), record);
    ASSERT_NE(record, NONE());
    // The first element of L1 must be the one that starts at P1, because the last checks expect
    // the offset in the first node's slots.
    const int element = mesh_elements(record).front();
    const std::array<float, 3> local{1, 2, 3};
    const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
    // Six floats belong to each node, so the offset of the first node starts at r[0] and that of
    // the second at r[6].
    std::array<float, 12> r{};
    in_selection([&] { ECCNOD(1, 1, element, 1, local, none, r, 2); });
    // One system for a straight two-node beam: both nodes the same offset, of the local length.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(r[k], r[6 + k]) << k;
    // A turn of axes keeps the length, here sqrt(1 + 4 + 9) = 3.742. With x fixed at 1 by the next
    // check, y and z are tested only through their joint length, so the beam's cross axes may
    // point either way.
    EXPECT_NEAR(std::hypot(r[0], r[1], r[2]), std::hypot(1.0f, 2.0f, 3.0f), 1e-5);
    EXPECT_NEAR(r[0], 1.0f, 1e-5) << "the beam's x axis is global x";

    // Mode 3 adds only at the node of the end point, and nothing for a point
    // not on the element.
    std::array<float, 12> end{};
    const std::array<int, 4> at_p1{NONE(), NONE(), NONE(), p1};
    const std::array<int, 4> at_far{NONE(), NONE(), NONE(), far};
    in_selection([&] {
        // The call for the far point comes first because both calls add into the same array: it
        // has to leave twelve zeros, or the sums checked below would be off.
        ECCNOD(1, 1, element, 3, local, at_far, end, 2);
        EXPECT_EQ(end, (std::array<float, 12>{}));
        ECCNOD(1, 0, element, 3, local, at_p1, end, 2);
    });
    // The mode 1 result serves as the reference: P1 gets the same turned offset, while the slots
    // of the other node stay at zero.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(end[k], r[k]) << k;
        EXPECT_FLOAT_EQ(end[6 + k], 0.0f) << k;
    }
}

}  // namespace
}  // namespace vantel
