// Tests of the node-pointer and mesh chains: entries found, stored, replaced
// and deleted by key with the chain kept in order, point nodes by index, and
// mesh-chain records walked and deleted with their arrays.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/kernel/geometry_mesh_fixture.h"
#include "geometry/kernel/mesh_chains.h"

namespace vantel {
namespace {

// Checks the chains of type-230 records that hang from a body, surface, line, point or item of
// type 210, reading raw words as well as calling the getters. A head word in the item leads to the
// first record; a record holds its key in word 1 and the next record in word 2, and NONE() ends
// the chain. Three tests store, read and delete node entries, and the last does the same for
// mesh-chain records, which start from a different head word. Arrays are type 230 too, so a
// changed count shows what was made or released.
class MeshChains : public testing_support::GeometryMeshFixture {};

TEST_F(MeshChains, EntriesByKeyAreFoundStoredAndReplaced) {
    const int body = make(150);
    // Both outputs start at 5, so a lookup that finds nothing has to reset them itself.
    int array = 5, n = 5;
    GNPBOD(body, 1, array, n);
    EXPECT_EQ(array, NONE());
    EXPECT_EQ(n, 0);

    int ierr = 99;
    PNPBOD(body, 1, 100, 3, ierr);
    EXPECT_EQ(ierr, 0);
    const int entries = count(230);
    PNPBOD(body, 1, 200, 4, ierr);  // the same key: one entry, the second values
    EXPECT_EQ(count(230), entries);
    GNPBOD(body, 1, array, n);
    EXPECT_EQ(array, 200);
    EXPECT_EQ(n, 4);
    // Word 14 of the body is the chain's head. NONE() in word 2 of that entry proves that the
    // second store did not link another one behind it.
    const int entry = word(150, body, 14);
    EXPECT_EQ(word(230, entry, 1), 1);
    EXPECT_EQ(word(230, entry, 2), NONE());

    // Each kind keeps its chain in its own head word.
    struct Case {
        int type;
        int head;
        void (*put)(int, int, int, int, int&);
        void (*get)(int, int, int&, int&);
    };
    const Case kinds[] = {{140, 23, PNPSUR, GNPSUR}, {130, 30, PNPLIN, GNPLIN}, {210, 4, PNPSDM, GNPSDM}};
    for (const Case& c : kinds) {
        const int item = make(c.type);
        c.put(item, 2, 300, 7, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NE(word(c.type, item, c.head), NONE()) << c.type;
        c.get(item, 2, array, n);
        EXPECT_EQ(array, 300) << c.type;
        EXPECT_EQ(n, 7) << c.type;
    }
}

TEST_F(MeshChains, DeletingAnEntryKeepsTheOthersLinkedInOrder) {
    // The three rounds take out the head, the middle and the tail of a chain of three, each on a
    // fresh line.
    for (int which = 1; which <= 3; ++which) {
        const int line = make(130);
        int ierr = 0;
        std::vector<int> arrays;
        for (int key = 1; key <= 3; ++key) {
            // Real arrays are needed here, because deleting an entry also deletes the array it
            // points to.
            arrays.push_back(array_of({10 * key}));
            PNPLIN(line, key, arrays.back(), 1, ierr);
        }
        const int first = word(130, line, 30);
        const int before = count(230);
        DNPLIN(line, which);
        EXPECT_EQ(count(230), before - 2) << "the entry and its array go, deleting key " << which;
        std::vector<int> keys;
        for (int r = word(130, line, 30); r != NONE(); r = word(230, r, 2)) keys.push_back(word(230, r, 1));
        std::vector<int> expected{1, 2, 3};
        // Keys start at 1 and positions at 0: for which = 2 the element at position 1 goes and {1,
        // 3} is left.
        expected.erase(expected.begin() + (which - 1));
        EXPECT_EQ(keys, expected) << "deleting key " << which;
        if (which != 1) {
            EXPECT_EQ(word(130, line, 30), first) << "the head stays, deleting key " << which;
        }
        DNPLIN(line, 9);  // no entry: nothing
        EXPECT_EQ(count(230), before - 2);
    }
}

TEST_F(MeshChains, PointNodesByIndex) {
    const int point = make(120);
    PNAPNT(point, 1, 1, 3, std::vector<int>{11, 12, 13});
    // The vector is indexed by node index, not from the start of the range: index 4 takes the
    // fourth value, 14, and the zeros before it leave nodes 1 to 3 alone.
    PNAPNT(point, 1, 4, 4, std::vector<int>{0, 0, 0, 14});
    int n = 0;
    GNPPNT(point, 1, n);
    EXPECT_EQ(n, 4);
    const int entry = word(120, point, 16);
    EXPECT_EQ(word(230, entry, 4), 1);
    std::vector<int> nodes(6, 99);
    GNAPNT(point, 1, 2, 6, nodes);
    // Only indices 2 to 6 are written, so the first 99 survives; 5 and 6 lie past the count of 4
    // and come back as NONE().
    EXPECT_EQ(nodes, (std::vector<int>{99, 12, 13, 14, NONE(), NONE()}));
    PNAPNT(point, 1, 2, 2, std::vector<int>{0, 22});  // overwriting keeps the count
    GNPPNT(point, 1, n);
    EXPECT_EQ(n, 4);
    GNAPNT(point, 7, 1, 1, nodes);  // another key: none
    EXPECT_EQ(nodes[0], NONE());

    // Both ranges would leave a gap: with four nodes stored, index 6 skips 5, and key 2 has no
    // nodes yet, so index 2 skips 1.
    expect_stop([&] { PNAPNT(point, 1, 6, 6, std::vector<int>(6, 1)); }, "PNAPNT", "");
    expect_stop([&] { PNAPNT(point, 2, 2, 2, std::vector<int>(2, 1)); }, "PNAPNT", "");

    DNPPNT(point, 1);
    GNPPNT(point, 1, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(word(120, point, 16), NONE());
}

TEST_F(MeshChains, MeshChainRecordsAreWalkedReadAndDeletedWithTheirArrays) {
    struct Case {
        int type;
        int head;
        void (*next)(int, int, int&);
        void (*remove)(int, int);
    };
    const Case kinds[] = {
        {150, 15, GMCBOD, DMCBOD}, {140, 24, GMCSUR, DMCSUR}, {130, 31, GMCLIN, DMCLIN}, {210, 5, GMCSDM, DMCSDM}};
    for (const Case& c : kinds) {
        const int item = make(c.type);
        std::vector<int> records;
        for (int k = 1; k <= 3; ++k) records.push_back(add_mesh_record(c.type, item, c.head, k, c.type, item, {k, k + 1}));
        std::vector<int> walked;
        int r = NONE();
        // NONE() as the current record asks for the first one. Passing r twice works because the
        // current record is taken by value before r is overwritten.
        for (c.next(item, NONE(), r); r != NONE(); c.next(item, r, r)) walked.push_back(r);
        EXPECT_EQ(walked, records) << c.type;

        int array = 0, key = 0, kown = 0, ipown = 0, n2 = 0, n = 0;
        GMCREC(records[1], array, key, kown, ipown, n2, n);
        EXPECT_EQ((std::array<int, 4>{key, kown, ipown, n}), (std::array<int, 4>{2, c.type, item, 2})) << c.type;
        EXPECT_EQ(values_of(array, n), (std::vector<int>{2, 3})) << c.type;

        // Word 7 refers to a second array of the record. It is attached before the count is taken,
        // so the deletion has to lower the count by three.
        set_word(230, records[1], 7, array_of({5}));
        const int before = count(230);
        c.remove(item, records[1]);
        EXPECT_EQ(count(230), before - 3) << "record and both arrays, type " << c.type;
        EXPECT_EQ(mesh_records(c.type, item, c.head), (std::vector<int>{records[0], records[2]})) << c.type;
        c.remove(item, records[0]);
        c.remove(item, records[2]);
        EXPECT_EQ(word(c.type, item, c.head), NONE()) << c.type;
    }
}

}  // namespace
}  // namespace vantel
