// Tests of the referrer sequences: registration of users of materials and
// transformations, and removal of a referrer with the head's deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "frame/referrer_sequences.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class ReferrerSequences : public testing_support::GeometryMeshFixture {
protected:
    // Lists the item and record type of each member. GSQNXT called with the head gives the first
    // member, called with a member gives the one after it, and NONE ends the walk, so a head
    // without members gives an empty list.
    static std::vector<std::pair<int, int>> members(int head) {
        std::vector<std::pair<int, int>> out;
        int m = NONE();
        for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) {
            int item = 0, kind = 0;
            GSQDAT(m, item, kind);
            out.emplace_back(item, kind);
        }
        return out;
    }
};

TEST_F(ReferrerSequences, MaterialAndTransformationUsersMakeTheSequenceOnFirstUse) {
    CNTMAT(NONE(), 5, 130);  // nothing to do, no stop
    int material = NONE(), transformation = NONE(), status = -99;
    const std::array<float, 2> reals{1.0f, 2.0f};
    NEWMAT(1, 1, reals, 2, material, status);
    ASSERT_EQ(status, 0);
    const std::array<float, 12> axes{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    NEWTRN(1, axes, transformation, status);
    ASSERT_EQ(status, 0);
    int head = 0;
    GMATIP(material, 114, head);
    // A new material has no sequence yet; the pointer stays NONE until the first CNTMAT.
    ASSERT_EQ(head, NONE());

    CNTMAT(material, 501, 130);
    CNTMAT(material, 502, 140);
    GMATIP(material, 114, head);
    ASSERT_NE(head, NONE());
    // Two members under one head show that the second call joined the existing sequence instead of
    // replacing it.
    EXPECT_EQ(members(head).size(), 2u);

    CNTTRN(transformation, 503, 150);
    GTRNI2(transformation, 114, head);
    ASSERT_NE(head, NONE());
    EXPECT_EQ(members(head), (std::vector<std::pair<int, int>>{{503, 150}}));
}

TEST_F(ReferrerSequences, RemovalDropsEveryMatchingMemberAndAnEmptiedHead) {
    int head = NONE(), status = -99;
    NEQSEQ(head, status);
    ASSERT_EQ(status, 0);
    // The pair 7, 140 is inserted twice: INSSEQ accepts the duplicate, and the single REMSEQ below
    // must drop both. That leaves two of the four members.
    for (const auto& [item, kind] : std::vector<std::pair<int, int>>{{7, 140}, {7, 130}, {8, 140}, {7, 140}}) {
        INSSEQ(head, item, kind, status);
        ASSERT_EQ(status, 0);
    }
    REMSEQ(head, 7, 140);
    ASSERT_NE(head, NONE());
    auto left = members(head);
    // Sorted so that the check does not depend on the order in which members are chained.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{7, 130}, {8, 140}})) << "same item of another record type stays";

    // The head survives the first of these calls, as 8, 140 is still there. The second takes the
    // last member, and REMSEQ then sets the caller's own variable to NONE.
    REMSEQ(head, 7, 130);
    REMSEQ(head, 8, 140);
    EXPECT_EQ(head, NONE());
    REMSEQ(head, 8, 140);  // a NONE head is left alone
    EXPECT_EQ(head, NONE());

    NEQSEQ(head, status);
    REMSEQ(head, 1, 1);  // a head without members goes too
    EXPECT_EQ(head, NONE());
}

}  // namespace
}  // namespace vantel
