// Tests of the services the mesher calls on geometry records: the boundary
// list readers, the boundary lines of a surface at a point, the release of an
// element's eccentricities and the replacement of pointer-array entries.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "mesh/mesh_record_layouts.h"
#include "modeldb/elements.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

// The tests build boundary lists by hand, word by word, so that the readers are checked against
// known rings without running the mesher.
class MeshingServices : public testing_support::GeometryMeshFixture {
protected:
    struct Entry {
        int elements = 1;
        // 1 marks a corner. The tests use both -1 and -2 for entries that are not corners.
        int corner = -1;
    };
    // A boundary-list head whose list 1 (and, when given, list 2) is a ring
    // of entries with the element counts and corner flags given; the entries
    // of list 1 in RING1, of list 2 in RING2.
    int head_with(const std::vector<Entry>& list1, const std::vector<Entry>& list2 = {}) {
        // Word 2 of the head points to the first entry of list 1 and word 6 to that of list 2.
        // Each call fills ring1 and ring2 anew, so the entries of an earlier head must be used
        // before the next call.
        const int head = record();
        set_word(tbl(), head, 2, ring(list1, ring1));
        set_word(tbl(), head, 6, ring(list2, ring2));
        return head;
    }
    static int tbl() { return boundary_list_type(); }
    static int record() {
        int status = -99;
        const int p = NEWDAT(tbl(), 28, status);
        EXPECT_EQ(status, 0);
        return p;
    }
    static int ring(const std::vector<Entry>& list, std::vector<int>& made) {
        made.clear();
        for (const Entry& e : list) {
            const int p = record();
            // Item, type and direction get neutral values here. A test that reads them back
            // overwrites them first, so that a reader returning the defaults cannot pass.
            set_word(tbl(), p, 13, NONE());
            set_word(tbl(), p, 14, 130);
            set_word(tbl(), p, 15, 1);
            set_word(tbl(), p, 22, e.elements);
            set_word(tbl(), p, 23, e.corner);
            made.push_back(p);
        }
        // The links are set in a second pass, since an entry's successor must exist before word 25
        // can point to it. The modulo joins the last entry to the first, and a single entry would
        // point to itself.
        for (std::size_t k = 0; k < made.size(); ++k) set_word(tbl(), made[k], 25, made[(k + 1) % made.size()]);
        // An empty list is stored as NONE in the head, not as an entry without elements.
        return made.empty() ? NONE() : made.front();
    }
    std::vector<int> ring1, ring2;
};

TEST_F(MeshingServices, CornersAndElementCountsAlongTheRing) {
    // List 1: the only corner is the first entry; list 2: corners at 2 and 4.
    const int head = head_with({{2, 1}, {3, -1}, {4, -1}, {5, -2}}, {{2, -1}, {3, 1}, {4, -1}, {5, 1}});
    int corner = -99, nel = -99;
    GTBLCR(head, 0, corner);
    EXPECT_EQ(corner, ring1[0]);
    // The count takes in the starting entry and stops before the corner that is found. Here the
    // walk comes back to its start: 2 + 3 + 4 + 5 = 14. The last entry's flag of -2 does not stop
    // it.
    GTBLLN(ring1[0], nel, corner);
    EXPECT_EQ(nel, 14) << "from the only corner the whole ring is counted";
    EXPECT_EQ(corner, ring1[0]);

    GTBLCR(head, 7, corner);
    EXPECT_EQ(corner, ring2[1]) << "any selector but 0 reads list 2";
    // Entries 2 and 3 give 3 + 4 = 7, and the corner at entry 4 ends the walk without being
    // counted.
    GTBLLN(ring2[1], nel, corner);
    EXPECT_EQ(nel, 7);
    EXPECT_EQ(corner, ring2[3]);
    // Entry 4 and, past the end of the ring, entry 1 give 5 + 2 = 7.
    GTBLLN(ring2[3], nel, corner);
    EXPECT_EQ(nel, 7) << "the walk wraps from the last entry to the first";
    EXPECT_EQ(corner, ring2[1]);
    GTBLLN(ring2[0], nel, corner);
    EXPECT_EQ(nel, 2) << "the starting entry's own flag is not looked at";
    EXPECT_EQ(corner, ring2[1]);
}

TEST_F(MeshingServices, ARingWithoutACornerEndsTheWalks) {
    const int head = head_with({{2, -1}, {3, -1}, {4, -1}});
    int corner = -99, nel = -99;
    GTBLCR(head, 0, corner);
    EXPECT_EQ(corner, NONE());
    // Without a corner the walk must stop after one round: 3 + 4 + 2 = 9, starting at the second
    // entry.
    GTBLLN(ring1[1], nel, corner);
    EXPECT_EQ(nel, 9);
    EXPECT_EQ(corner, NONE());
    GTBLCR(head_with({}), 1, corner);
    EXPECT_EQ(corner, NONE()) << "an empty list";
}

TEST_F(MeshingServices, EntryFieldsAndNext) {
    // The head is not needed, because both readers take an entry, found through ring1.
    head_with({{6, 1}, {3, -1}});
    set_word(tbl(), ring1[0], 13, 4711);
    set_word(tbl(), ring1[0], 14, 120);
    set_word(tbl(), ring1[0], 15, -1);
    set_real(tbl(), ring1[0], 21, 0.5f);
    int item = 0, type = 0, nel = 0, corner = 0, dir = 0, next = 0;
    float value = 0.0f;
    GTBLEN(ring1[0], item, type, value, nel, corner, dir);
    EXPECT_EQ(item, 4711);
    EXPECT_EQ(type, 120);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(nel, 6);
    EXPECT_EQ(corner, 1);
    EXPECT_EQ(dir, -1);
    GTBLNX(ring1[1], next);
    EXPECT_EQ(next, ring1[0]);
}

TEST_F(MeshingServices, BoundaryLinesAtAPoint) {
    std::vector<int> p;
    for (int k = 0; k < 5; ++k) p.push_back(make(120));
    // Lines 0..3 of a four-sided surface; line 2 runs against the boundary.
    const std::vector<int> l{make_line(p[0], p[1]), make_line(p[1], p[2]), make_line(p[3], p[2]),
                             make_line(p[3], p[0])};
    const int surface = make_surface(l);
    struct Case {
        int point;
        int before;
        int after;
        const char* why;
    };
    const std::vector<Case> cases{
        {p[0], l[3], l[0], "shared by the last and the first line"},
        {p[1], l[0], l[1], "shared by lines 1 and 2"},
        {p[2], l[1], l[2], "shared by lines 2 and 3"},
        {p[3], l[2], l[3], "shared by lines 3 and 4"},
        {p[4], NONE(), NONE(), "on no boundary line"},
    };
    for (const Case& c : cases) {
        int before = -99, after = -99;
        SURLNP(surface, c.point, before, after);
        EXPECT_EQ(before, c.before) << c.why;
        EXPECT_EQ(after, c.after) << c.why;
    }
}

TEST_F(MeshingServices, ReleasingAnElementsEccentricities) {
    int istat = 0;
    // Without an element the status is -1, and this call is made outside a selection.
    RELELR(NONE(), istat);
    EXPECT_EQ(istat, -1);

    const int a = node_in_selection(1, 0, 0, 0, 130, NONE());
    const int b = node_in_selection(2, 1, 0, 0, 130, NONE());
    const int element = make_element({a, b}, 130, NONE());
    in_selection([&] {
        const std::array<float, 6> six{};
        int ecc = NONE(), status = -99;
        NEWECC(1, 0, NONE(), NONE(), six, ecc, status);
        // A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_EQ(status, 0);
        // Only the second node gets an eccentricity, so the release has to cope with a node that
        // has none.
        PELIP(element, 2, 9, ecc);
        RELELR(element, istat);
        EXPECT_EQ(istat, 0);
        int count = -1, left = -99;
        NUMECC(count);
        // The record itself must be gone, and not merely the element's pointer to it.
        EXPECT_EQ(count, 0);
        GELIP(element, 2, 9, left);
        EXPECT_EQ(left, NONE());
        GELIP(element, 1, 9, left);
        EXPECT_EQ(left, NONE());
    });
}

TEST_F(MeshingServices, ReplacingARunOfArrayEntries) {
    struct Case {
        int position;
        int expected;  // index into the old entries (1-based), 0 for NONE
        int replaced;
        std::vector<int> fresh;
        std::vector<int> result;  // old entries as 1..5, new ones as 101, 102
        const char* why;
    };
    // In the second row one entry is to be replaced, yet all five stay: with NONE as the expected
    // item nothing is removed. Position 6 in the third row is one past the last entry and appends.
    const std::vector<Case> cases{
        {3, 3, 1, {101, 102}, {1, 2, 101, 102, 4, 5}, "entry 3 of 5 replaced by two"},
        {1, 0, 1, {101, 102}, {101, 102, 1, 2, 3, 4, 5}, "no expected item: inserted first"},
        {6, 0, 0, {101}, {1, 2, 3, 4, 5, 101}, "inserted after the last"},
        {4, 4, 2, {}, {1, 2, 3}, "the last two entries dropped"},
    };
    for (const Case& c : cases) {
        std::vector<int> old;
        for (int k = 0; k < 5; ++k) old.push_back(make(120));
        // Numbers above 100 stand for themselves and smaller ones for the record made at that
        // place, since the pointers are known only at run time.
        const auto value = [&old](int v) { return v > 100 ? v : old[static_cast<std::size_t>(v - 1)]; };
        std::vector<int> fresh, want;
        for (const int v : c.fresh) fresh.push_back(v);
        for (const int v : c.result) want.push_back(value(v));
        int array = array_of(old), status = -99;
        // CHAIAR gives back the changed array through its first argument, so the old pointer is
        // kept here for comparison. A caller must go on with the new one.
        const int before = array;
        CHAIAR(array, 5, c.position, c.expected == 0 ? NONE() : old[static_cast<std::size_t>(c.expected - 1)],
               c.replaced, fresh, static_cast<int>(fresh.size()), status);
        EXPECT_EQ(status, 0) << c.why;
        EXPECT_NE(array, before) << c.why;
        EXPECT_EQ(values_of(array, static_cast<int>(want.size())), want) << c.why;
    }
}

TEST_F(MeshingServices, AWrongExpectedItemLeavesTheArray) {
    const std::vector<int> old{make(120), make(120), make(120)};
    int array = array_of(old), status = -99;
    const int before = array;
    const std::array<int, 1> fresh{make(120)};
    // Only messages written from here on count.
    const std::size_t mark = log().size();
    // Entry 2 holds old[1], so old[0] is the wrong item for that position. The call must then give
    // status 1 and leave both the pointer and the entries as they were.
    CHAIAR(array, 3, 2, old[0], 1, fresh, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(array, before);
    EXPECT_EQ(values_of(array, 3), old);
    const std::vector<std::string> lines = log();
    bool said = false;
    for (std::size_t k = mark; k < lines.size(); ++k)
        said = said || lines[k].find("ARRAY TO BE EXTENDED DOES NOT CONTAIN") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace vantel
