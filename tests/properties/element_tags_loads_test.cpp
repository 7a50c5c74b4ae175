// Tests of the superelement services on elements: tags on the members of a
// set, the element loads and mesh references of elements leaving a
// superelement, and the owner words and loads of a copied element.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "properties/element_tags_loads.h"

namespace vantel {
namespace {

// A line with three elements in one mesh record. The tests change the elements through the
// superelement services and read the result in selection 1. Several of them end by checking that
// WHCSEL gives -1, because a service that left another model current would make later calls act on
// the wrong one.
class ElementTagsLoads : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        int instance = 0, status = -99;
        NEWASU(0, 1, instance, status);
        ASSERT_EQ(status, 0);
        a_ = node_in_selection(1, 0, 0, 0, 0, NONE());
        b_ = node_in_selection(2, 1, 0, 0, 0, NONE());
        c_ = node_in_selection(3, 2, 0, 0, 0, NONE());
        line_ = make_line(make(120), make(120));
        // Elements 0 and 1 both run from a_ to b_, element 2 from b_ to c_. Node b_ is thus shared
        // by all three, while the elements stay distinct records.
        for (int k = 0; k < 3; ++k) elements_.push_back(make_element({k == 2 ? b_ : a_, k == 2 ? c_ : b_}, 130, line_));
        add_mesh_record(130, line_, 31, 1, 130, line_, elements_);
    }
    // An element load of load case LC on ELEMENT with NI integers and NR reals
    // counting up from START.
    static void element_load(int element, int lc, int ni, int nr, int start) {
        // Loads live in the selection's database, so the record is made and filled inside
        // in_selection. A failed ASSERT_EQ leaves just this lambda, which keeps PLODAR from being
        // called with a record that was not made. With ni = 2, nr = 3 and start = 10 the values
        // are 10, 11 and 10, 11, 12.
        in_selection([&] {
            const std::array<int, 1> key{7};
            int record = NONE(), status = -99;
            NEWLOD(lc, 4, element, 2, key, ni, nr, record, status);
            ASSERT_EQ(status, 0);
            std::vector<int> ints(static_cast<std::size_t>(ni));
            std::iota(ints.begin(), ints.end(), start);
            std::vector<float> reals(static_cast<std::size_t>(nr));
            std::iota(reals.begin(), reals.end(), static_cast<float>(start));
            PLODAR(record, ni, ints, nr, reals);
        });
    }
    struct Load {
        int lc = 0;
        std::vector<int> ints;
        std::vector<float> reals;
        // Compares load case, integers and reals but no record pointer, so the loads of a copied
        // element can equal those of its source although they are separate records.
        bool operator==(const Load&) const = default;
    };
    // The element loads of ELEMENT in head and load order.
    static std::vector<Load> loads_of(int element) {
        std::vector<Load> found;
        in_selection([&] {
            int head = NONE();
            GELIP(element, 0, 54, head);
            // Two nested chains: GLHDIP replaces the head by the next one, and GLDLNK replaces the
            // record by its successor under the same head. NONE ends either chain, and an element
            // without a head gives an empty result.
            for (; head != NONE(); GLHDIP(head, 18, head)) {
                int record = NONE();
                for (GIPLDF(head, record); record != NONE(); GLDLNK(record, record)) {
                    Load l;
                    int lc = NONE(), ni = 0, nr = 0;
                    GLODIP(record, 15, lc);
                    GLCADT(lc, 218, l.lc);
                    // The first call is made with empty arrays to learn the counts; the second,
                    // after the resize, fetches the values. A load of 12 integers and 60 reals is
                    // therefore read whole, without a fixed limit here.
                    GLODAR(record, ni, l.ints, nr, l.reals);
                    l.ints.resize(static_cast<std::size_t>(ni));
                    l.reals.resize(static_cast<std::size_t>(nr));
                    GLODAR(record, ni, l.ints, nr, l.reals);
                    found.push_back(l);
                }
            }
        });
        return found;
    }
    // The start value -1 differs from the tags 0 and 1 the tests expect, so a tag that was not
    // read cannot pass for one of them.
    static int tag(int element, int position) {
        int value = -1;
        in_selection([&] { GELTG(element, position, value); });
        return value;
    }
    int a_ = NONE(), b_ = NONE(), c_ = NONE(), line_ = NONE();
    std::vector<int> elements_;
};

TEST_F(ElementTagsLoads, TagsOnTheMembersOfASet) {
    int set = NONE(), status = -99;
    NEWSET(set);
    for (const int type : {20, 10}) ADTSET(set, 1, 0, type, status);
    // Element 1 is left out although it uses node b_, which becomes a member below. Its tag must
    // stay 0: tags follow membership of the set, not shared nodes.
    for (const int e : {elements_[0], elements_[2]}) {
        ADMSET(set, 1, 0, 20, e, status);
        ASSERT_EQ(status, 0);
    }
    ADMSET(set, 1, 0, 10, b_, status);
    ASSERT_EQ(status, 0);
    // Position 2 gets the value 1 on the members, elements and nodes alike. The superelement's own
    // tag at that position becomes 2, so the two levels must be checked with different values.
    TAGSET(set, 1, 1, 2, 1);
    EXPECT_EQ(tag(elements_[0], 2), 1);
    EXPECT_EQ(tag(elements_[1], 2), 0) << "not a member";
    EXPECT_EQ(tag(elements_[2], 2), 1);
    int node_tag = -1;
    in_selection([&] {
        GNODTG(b_, 2, node_tag);
    });
    EXPECT_EQ(node_tag, 1);
    int asu = NONE(), super_tag = -1;
    GIPASU(1, 1, asu, status);
    GASUTG(asu, 2, super_tag, status);
    EXPECT_EQ(super_tag, 2) << "the superelement holding the members";
    int sel = 0, sub = 0;
    WHCSEL(sel, sub, status);
    EXPECT_EQ(sel, -1) << "the pre-processor's model is current again";
}

TEST_F(ElementTagsLoads, LeavingElementsLoseTheirLoadsAndMeshPlaces) {
    element_load(elements_[0], 1, 2, 3, 10);
    element_load(elements_[0], 2, 2, 3, 20);
    element_load(elements_[1], 1, 2, 3, 30);
    element_load(elements_[1], 1, 2, 3, 40);
    // Only element 1 carries tag 3, the position that DLLSEL is given below.
    in_selection([&] { PELTG(elements_[1], 3, 1); });

    int out = -1, status = -99;
    // With the third argument 0 the tag decides: element 1 loses both its loads and its place in
    // the mesh, while elements 0 and 2 stay in their old order.
    DLLSEL(1, 3, 0, out, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(loads_of(elements_[1]).empty()) << "the tagged element";
    EXPECT_EQ(loads_of(elements_[0]).size(), 2U) << "an element without the tag keeps its loads";
    const std::vector<int> records = mesh_records(130, line_, 31);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(mesh_elements(records[0]), (std::vector<int>{elements_[0], elements_[2]}));

    // With the third argument 1 the tag no longer matters. Element 0 never had tag 3, yet its
    // loads in cases 1 and 2 go, and the mesh record disappears with its last elements.
    DLLSEL(1, 3, 1, out, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(loads_of(elements_[0]).empty()) << "ALL empties every element";
    int left = -1;
    in_selection([&] { CNTLOD(216, left); });
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(mesh_records(130, line_, 31).empty()) << "no element is left in the line's mesh";
    int sel = 0, sub = 0;
    WHCSEL(sel, sub, status);
    EXPECT_EQ(sel, -1);
}

TEST_F(ElementTagsLoads, ACopyGetsOwnerWordsAndWholeLoads) {
    // Loads with more values than any fixed buffer of 10 integers and 48 reals.
    element_load(elements_[0], 3, 12, 60, 1);
    element_load(elements_[0], 5, 1, 2, 100);
    // Taken before the copy, so the comparison also holds the copy to the source's original load
    // order.
    const std::vector<Load> before = loads_of(elements_[0]);
    ASSERT_EQ(before.size(), 2U);

    // Both new elements start with owner type 0 and NONE. The 130 and line_ found at the end can
    // therefore only have come from CPLELM.
    const int copy = make_element({a_, c_}, 0, NONE());
    const int plain = make_element({b_, c_}, 0, NONE());
    int out = -1, status = -99;
    CPLELM(1, 1, elements_[0], copy, out, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(loads_of(copy), before);
    CPLELM(1, 1, elements_[2], plain, out, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(loads_of(plain).empty()) << "an element without loads copies only its owner words";
    for (const int e : {copy, plain}) {
        int kind = 0, owner = NONE();
        in_selection([&] { GELMW2(e, kind, owner); });
        EXPECT_EQ(kind, 130);
        EXPECT_EQ(owner, line_);
    }
    int sel = 0, sub = 0;
    WHCSEL(sel, sub, status);
    EXPECT_EQ(sel, -1);
}

}  // namespace
}  // namespace vantel
