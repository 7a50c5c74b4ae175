// Tests of the crack mesh generator's driver: blocks and cracks it refuses
// before anything is changed, the element counts it fits to the block and
// writes back, and what a run that stops at a region step leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "crack/mesher/crack_block_fixture.h"
#include "crack/mesher/crack_line_nodes.h"
#include "crack/mesher/crack_mesher.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/single_use_accessors.h"

namespace vantel {
namespace {

class CrackMesher : public testing_support::CrackBlockFixture {
protected:
    // CRACKM on superelement ISUP; auxiliary 1 current again.
    static int mesh_crack(int isup) {
        int record = NONE();
        FND500(isup, record);
        int status = -99;
        CRACKM(isup, record, 0.0004f, status);
        int back = 0;
        CURAUX(1, back);
        return status;
    }
    static int elements_in(int sel) {
        int n = 0;
        in_superelement(sel, [&] { NUMELM(n); });
        return n;
    }
    static void set_counts(int isup, const std::array<int, 5>& counts) {
        int record = NONE();
        FND500(isup, record);
        P500CH(record, counts);
    }
    static int crack_of_record(int isup) {
        int record = NONE();
        FND500(isup, record);
        return record;
    }
    int count_of(const std::string& text) const {
        const std::vector<std::string>& lines = log();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // The two-line message -2101 as it is logged: over, then under.
    bool layers_logged(int over, int under) const {
        const std::vector<std::string>& lines = log();
        for (std::size_t k = 0; k + 3 < lines.size(); ++k) {
            if (lines[k].find("NUMBER OF ELEMENTS OVER THE CRACK FRONT") == std::string::npos) continue;
            const std::string o = "IS ADJUSTED TO " + std::string(4 - std::to_string(over).size(), ' ') +
                                  std::to_string(over) + ",";
            const std::string u =
                "IS ADJUSTED TO " + std::string(4 - std::to_string(under).size(), ' ') + std::to_string(under);
            if (lines[k + 1].find(o) != std::string::npos && lines[k + 3].find(u) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(CrackMesher, ExtraLayersAreFittedToTheBlockThickness) {
    struct Case {
        int n3, over, under, want_over, want_under, status;
    };
    // The excess goes from both counts, its odd rest from the larger one;
    // nothing is left below 0 (the rest then moves to the other count).
    // Most of these blocks' meshes have bricks turned inside out, which MESH
    // CRACK refuses (-2) after it has fitted the layers.
    const Case cases[] = {
        {4, 2, 3, 1, 1, -2}, {6, 1, 0, 3, 1, 0}, {5, 0, 0, 2, 1, -2}, {2, 3, 0, 0, 0, -2}, {3, 0, 3, 0, 1, -2}};
    int isup = 1;
    for (const Case& c : cases) {
        const std::string what = "N3 " + std::to_string(c.n3);
        define_crack(isup);
        set_counts(isup, {-1, -1, 1, c.over, c.under});
        const int n2 = std::max(5, c.n3);
        block(isup, n2, c.n3);
        EXPECT_EQ(mesh_crack(isup), c.status) << what;
        if (c.status != 0) {
            EXPECT_TRUE(log_holds("OF THE CRACK MESH IS TURNED INSIDE OUT")) << what;
        }
        EXPECT_TRUE(layers_logged(c.want_over, c.want_under)) << what;
        const Record r = crack_of(isup);
        EXPECT_EQ(r.counts[3], c.want_over) << what;
        EXPECT_EQ(r.counts[4], c.want_under) << what;
        EXPECT_EQ(r.counts[1], n2 + 2 * c.want_over) << what << ": the front follows the block";
        ++isup;
    }
}

TEST_F(CrackMesher, AFrontTooFineForAThinBlockIsRefusedAndAnOddColumnCountAdjusted) {
    define_crack(1, {"FRONT-LINE-NUMBER", "20"});
    block(1, 6, 1);
    EXPECT_EQ(mesh_crack(1), -1);
    EXPECT_TRUE(log_holds("THE REFINEMENT SPECIFIED IS TOO LARGE"));
    EXPECT_EQ(elements_in(1), 12) << "the bricks are kept";
    EXPECT_EQ(crack_of(1).counts[1], 20);

    // 9 along the front, 1 layer over: 7 columns, one more to pair them.
    define_crack(2, {"FRONT-LINE-NUMBER", "9", "EXTRA-LAYERS-OVER", "1"});
    block(2, 6, 1);
    EXPECT_EQ(mesh_crack(2), 0);
    EXPECT_FALSE(log_holds("OF THE CRACK MESH IS TURNED INSIDE OUT"));
    EXPECT_TRUE(log_holds("THE ELEMENT NUMBER ALONG CRACK FRONT IS ADJUSTED TO   10"));
    // Three rows through the wall: 16 kind-4 boxes of 4 bricks, and the 8
    // columns along each side in a layer of 3 boxes per ring position.
    EXPECT_TRUE(log_holds("NUMBER OF ELEMENTS IN REFINEMENT REGION:     136"));
    const Record r = crack_of(2);
    EXPECT_EQ(r.counts[1], 10);
    int n = 0, idist = 0, ipdist = NONE();
    float fact = 0;
    GDVLIN(r.front[0], n, idist, fact, ipdist);
    EXPECT_EQ(n, 10);
    GDVLIN(r.opening[0], n, idist, fact, ipdist);
    EXPECT_EQ(n, 12);
}

TEST_F(CrackMesher, BlocksAndCracksThatCannotBeMeshedAreRefusedUntouched) {
    define_crack(1);
    block(1, 4, 3);
    EXPECT_EQ(mesh_crack(1), -1);
    EXPECT_TRUE(log_holds("CRACK SUPERELEMENTS WITH A    2 X    4 X    3"));
    EXPECT_EQ(elements_in(1), 24);

    // A through-thickness crack in a thick block, and with 4 tip elements.
    for (const int isup : {2, 3}) {
        const int record = define_crack(isup);
        Record r = crack_of(isup);
        P500DT(record, 2, r.depth, r.opening, r.front, r.surfaces);
        if (isup == 3) P500IR(record, r.tip_type, 4, r.tip_size, r.side, r.transition_size);
        block(isup, isup == 2 ? 5 : 6, isup == 2 ? 3 : 1);
    }
    EXPECT_EQ(mesh_crack(2), -1);
    EXPECT_EQ(mesh_crack(3), -1);
    EXPECT_EQ(count_of("THIS CRACK POSITION IS NOT IMPLEMENTED"), 2);
    EXPECT_EQ(elements_in(2), 30);
    EXPECT_EQ(elements_in(3), 12);
}

TEST_F(CrackMesher, AWholeRunLeavesNoWorkingDataAndTheLoadsOfTheLines) {
    PLDLIN(open, 4711);  // the head of OPEN's load chain
    define_crack(1);
    block(1, 6, 1);
    EXPECT_EQ(mesh_crack(1), 0);
    // The refinement ring, 16 positions of one kind-2 box of 3 bricks, the
    // crack region, two rows of 6 columns a side, and the crack-tip region,
    // 6 positions of two kind-10 boxes of 6 elements and 4 pairs of
    // crack-face boxes.
    EXPECT_TRUE(log_holds("NUMBER OF ELEMENTS IN REFINEMENT REGION:      48"));
    EXPECT_TRUE(log_holds("NUMBER OF ELEMENTS IN CRACK REGION:           80"));
    EXPECT_TRUE(log_holds("NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208"));
    EXPECT_FALSE(log_holds("SYSTEM ERROR"));
    EXPECT_EQ(elements_in(1), 48 + 80 + 6 * 12 + 4 * 2);
    int chain = 0;
    GIPLIN(open, 62, chain);
    EXPECT_EQ(chain, 4711) << "the crack line keeps its loads";
    int array = 0;
    GLNPAR(open, array);
    EXPECT_EQ(array, NONE()) << "the corner parameters are freed";
    EXPECT_EQ(indexed(1, {1, 1, 1}), NONE()) << "the node index is removed";
}

}  // namespace
}  // namespace vantel
