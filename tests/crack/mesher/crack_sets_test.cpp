// Tests of the crack sets: the nodes of box faces on the crack's top and
// bottom surfaces with the elements connected to them, the coincident nodes
// behind a corner front node, and the sets' names and write option.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/crack_block_fixture.h"
#include "crack/mesher/crack_sets.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

class CrackSets : public testing_support::CrackBlockFixture {
protected:
    void SetUp() override {
        CrackBlockFixture::SetUp();
        int status = -99, exists = 0;
        EXSSEL(1, 0, exists, status);
        if (exists == 0) NEWSEL(1, 0, status);
        // The crack's surfaces 1 (top) and 2 (bottom), and one that is neither.
        CURAUX(1, status);
        top_ = NEW510(1, top, NONE(), NONE(), NONE(), 1, status);
        bot_ = NEW510(1, bot, NONE(), NONE(), NONE(), -1, status);
        other_ = NEW510(1, bot, NONE(), NONE(), NONE(), 1, status);
        crk_ = NEW500(1, status);
        const std::array<int, 2> r16{NONE(), NONE()}, r18{NONE(), NONE()};
        const std::array<int, 4> r48{top_, bot_, NONE(), NONE()};
        P500DT(crk_, 1, 4.0f, r16, r18, r48);
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
        for (std::size_t i = 0; i < 4; ++i) {
            NWNARR(230, arrays_[i], 100, 0, status);
            ASSERT_EQ(status, 0);
        }
    }
    int box(int kind, int part, int j) {
        const std::array<int, 4> key{3, part, 1, j};
        int status = -99;
        NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), status);
        EXPECT_EQ(status, 0);
        int b = NONE();
        GIPACB(key, b);
        std::array<int, 4> slots{};
        for (std::size_t i = 0; i < 4; ++i) FIXARR(230, arrays_[i], slots[i], status);
        CBXARR(arrays_, slots, nbox_, key);
        for (std::size_t i = 0; i < 4; ++i) RELARR(arrays_[i], slots[i], status);
        return b;
    }
    static void mesh(int b, int tiptype = -1, int first = 1) {
        int status = -99;
        CMSHCB(b, 1, tiptype, NONE(), first, NONE(), status);
        ASSERT_EQ(status, 0);
    }
    static std::vector<int> nodes_of(int b) {
        std::vector<int> list(69);
        int nn = 0;
        GCBARR(b, list, nn);
        list.resize(static_cast<std::size_t>(nn));
        return list;
    }
    static std::set<int> face_nodes(int b, int kind, int face) {
        const std::vector<int> all = nodes_of(b);
        std::array<int, 32> list{};
        int count = 0;
        GINSCB(kind, face, 0, list, count);
        std::set<int> out;
        for (int i = 0; i < count; ++i) out.insert(all[static_cast<std::size_t>(list[static_cast<std::size_t>(i)] - 1)]);
        return out;
    }
    void sets() {
        int status = -99;
        CRCSET(1, crk_, arrays_, nbox_, status);
        ASSERT_EQ(status, 0);
        CURSEL(1, 0, status);
    }
    // The members of TYPE of the model's set named NAME (the sets are the
    // model's, not the superelement's: a WRITE clears the superelement's sets).
    static std::set<int> members(const std::string& name, int type) {
        int status = -99;
        CURAUX(1, status);
        EXPECT_EQ(status, 0);
        std::set<int> found;
        bool named = false;
        for (int set = GPTNXT(170, 1); set != NONE() && !named; set = GPTNXT(170, set)) {
            std::string text(8, ' ');
            int nchar = 0;
            DMGNAM(set, text, nchar);
            if (text.substr(0, 8) != name) continue;
            named = true;
            int write = 0;
            GSETW3(set, write);
            EXPECT_EQ(write, 1) << name;
            const std::vector<int> m = set_members(set, type);
            found.insert(m.begin(), m.end());
        }
        EXPECT_TRUE(named) << "no set " << name;
        CURSEL(1, 0, status);
        return found;
    }
    static std::set<int> element_of(int b) {
        // The element of a kind-1 box: the one its node 1 belongs to.
        int e = NONE();
        GNODIP(nodes_of(b)[0], 1, 22, e);
        return {e};
    }

    int top_ = NONE(), bot_ = NONE(), other_ = NONE(), crk_ = NONE();
    std::array<int, 4> arrays_{};
    int nbox_ = 0;
};

TEST_F(CrackSets, TopAndBottomFacesGoIntoTheirSets) {
    // A on both surfaces (face 1 top, face 6 bottom); B on a surface that is
    // none of the crack's; C's face 6 on the top surface.
    const int a = box(1, 1, 1), b = box(1, 1, 2), c = box(1, 1, 3);
    for (const int x : {a, b, c}) mesh(x);
    PCBPTR(a, 1, top_);
    PCBPTR(a, 6, bot_);
    PCBPTR(b, 1, other_);
    PCBPTR(c, 6, top_);
    sets();
    const std::set<int> slave = members("SLAVE01 ", 10), bottom = members("CRACKBOT", 10);
    std::set<int> expected_top = face_nodes(a, 1, 1);
    const std::set<int> c6 = face_nodes(c, 1, 6);
    expected_top.insert(c6.begin(), c6.end());
    EXPECT_EQ(slave, expected_top);
    EXPECT_EQ(bottom, face_nodes(a, 1, 6));
    std::vector<int> both;
    std::set_intersection(slave.begin(), slave.end(), bottom.begin(), bottom.end(), std::back_inserter(both));
    EXPECT_TRUE(both.empty()) << "no node in both sets";

    // A's element touches both surfaces and is in both sets; B's in none.
    std::set<int> top_elements = element_of(a);
    const std::set<int> ce = element_of(c);
    top_elements.insert(ce.begin(), ce.end());
    EXPECT_EQ(members("SLAVE01 ", 20), top_elements);
    EXPECT_EQ(members("CRACKBOT", 20), element_of(a));
}

TEST_F(CrackSets, TheChainBehindACornerFrontNodeJoinsTheSet) {
    const int a = box(10, 1, 1), b = box(10, 2, 1);
    for (int e : {15, 16}) CNCBEF(a, 10, e, 1, b, 10, e);
    for (int e : {17, 18}) CNCBEF(a, 10, -e, 1, b, 10, -e);
    mesh(a, 1, 1);
    mesh(b, 1, 0);
    // Face 2 of the first box holds its front node 45 but not 44.
    PCBPTR(a, 2, top_);
    sets();
    const std::set<int> slave = members("SLAVE01 ", 10);
    std::set<int> expected = face_nodes(a, 10, 2);
    for (int n = nodes_of(a)[44]; n != NONE();) {
        expected.insert(n);
        GNODIP(n, 0, 120, n);
    }
    EXPECT_EQ(slave.size(), 23U + 12U);
    EXPECT_EQ(slave, expected);
    EXPECT_TRUE(members("CRACKBOT", 10).empty());
}

TEST_F(CrackSets, TheTagWordsAreLeftAsTheyAre) {
    // The sets keep their marks to themselves: the nodes' and elements' tag
    // digits are the user's (and the coordinate states') before and after.
    const int a = box(1, 1, 1), b = box(1, 1, 2);
    for (const int x : {a, b}) mesh(x);
    PCBPTR(a, 1, top_);
    PCBPTR(b, 6, bot_);
    int status = -99;
    CURSEL(1, 0, status);
    std::vector<int> nodes;
    for (int n = NONE(); (n == NONE() ? GFSNOD(n) : GNXNOD(n, n)), n != NONE();) nodes.push_back(n);
    for (std::size_t k = 0; k < nodes.size(); ++k) PNODTG(nodes[k], 3, static_cast<int>(k % 7) + 1);
    std::vector<int> elements;
    for (int e = NONE(); (e == NONE() ? GFSELM(e) : GNXELM(e, e)), e != NONE();) elements.push_back(e);
    for (const int e : elements) PELTG(e, 1, 5);
    sets();
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        int digit = -1;
        GNODTG(nodes[k], 3, digit);
        EXPECT_EQ(digit, static_cast<int>(k % 7) + 1) << "node " << k;
    }
    for (const int e : elements) {
        int digit = -1;
        GELTG(e, 1, digit);
        EXPECT_EQ(digit, 5);
    }
    EXPECT_FALSE(members("SLAVE01 ", 10).empty());
    EXPECT_FALSE(members("CRACKBOT", 10).empty());
}

TEST_F(CrackSets, AnEmptiedSetIsFilledWhereItIsAndATakenNameRefuses) {
    // CRACKBOT left empty by a deleted mesh is filled again in its place, so
    // the model's sets keep their order; SLAVE01 named by a set that still
    // holds a node refuses the sets and leaves that set as it was.
    int status = -99;
    CURAUX(1, status);
    int empty = NONE(), full = NONE();
    NEWSET(empty);
    DMPNAM(empty, "CRACKBOT", 8, status);
    ASSERT_EQ(status, 0);
    ADTSET(empty, 1, 0, 10, status);
    ADWSET(empty, 1, 0, 20, status);  // a whole group: nothing while there is no element
    NEWSET(full);
    DMPNAM(full, "SLAVE01 ", 8, status);
    ASSERT_EQ(status, 0);
    CURSEL(1, 0, status);
    const int b = box(1, 1, 1);
    mesh(b);
    PCBPTR(b, 6, bot_);
    const int node = nodes_of(b)[0];
    CURAUX(1, status);
    // The whole element group would now hold the box's element: make it listed and empty.
    RMWSET(empty, 1, 0, 20, status);
    ADTSET(full, 1, 0, 10, status);
    ASSERT_EQ(status, 0);
    OPNSET(full, status);
    ADMSET(full, 1, 0, 10, node, status);
    CLOSET(full);

    EXPECT_EQ(crack_set("CRACKBOT", 1, status), empty);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(crack_set("SLAVE01 ", 1, status), NONE());
    EXPECT_EQ(status, -1);
    // Holding nothing of superelement 2, the set serves the crack of that
    // superelement beside superelement 1's members (kept, see below).
    EXPECT_EQ(crack_set("SLAVE01 ", 2, status), full);
    EXPECT_EQ(status, 0);
    CRCSET(1, crk_, arrays_, nbox_, status);
    EXPECT_EQ(status, -1) << "the top set's name is taken";
    CURAUX(1, status);
    EXPECT_EQ(set_members(full, 10), std::vector<int>{node});
    EXPECT_TRUE(set_members(full, 20).empty());

    // Freed, the name serves again; the bottom set is the same record, filled.
    int slot = 0;
    DMDEL(full);
    CRCSET(1, crk_, arrays_, nbox_, status);
    ASSERT_EQ(status, 0);
    const std::set<int> bottom = face_nodes(b, 1, 6), element = element_of(b);
    int ip = NONE(), type = 0;
    CURAUX(1, status);
    FNDNAM("CRACKBOT", 8, ip, type);
    EXPECT_EQ(ip, empty);
    EXPECT_EQ(members("CRACKBOT", 10), bottom);
    EXPECT_EQ(members("CRACKBOT", 20), element);
    EXPECT_TRUE(members("SLAVE01 ", 10).empty());
    SLTSET(empty, slot);
    EXPECT_EQ(slot, 0) << "no set is left open";
}

}  // namespace
}  // namespace vantel
