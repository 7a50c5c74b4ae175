// Test fixture for the box regions of the crack mesh: a model with a
// superelement selection and a fresh box list per case, the ring of the
// refinement region, the kept side nodes of an uncracked block filed under
// their index triples, and the check that meshed boxes fit together.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "crack/mesher/crack_region.h"
#include "crack/mesher/refinement_region.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel::testing_support {

class BoxRegionFixture : public ModelDatabaseFixture {
protected:
    static constexpr int kSel = 1;
    static constexpr int kSideA1 = 101, kSideB1 = 102, kSideA2 = 103, kSideB2 = 104;

    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
        select(kSel);
    }
    void TearDown() override {
        release();
        ModelDatabaseFixture::TearDown();
    }
    // Makes selection SEL when missing and current, with a new box list.
    void select(int sel) {
        release();
        sel_ = sel;
        int status = -99, exists = 0;
        EXSSEL(sel, 0, exists, status);
        if (exists == 0) NEWSEL(sel, 0, status);
        CURSEL(sel, 0, status);
        ASSERT_EQ(status, 0);
        for (std::size_t k = 0; k < 4; ++k) {
            NWNARR(230, boxes_[k], 100, 0, status);
            ASSERT_EQ(status, 0);
            FIXARR(230, boxes_[k], slots_[k], status);
            ASSERT_EQ(status, 0);
        }
        fixed_ = true;
        nbox_ = 0;
    }
    void release() {
        if (!fixed_) return;
        int status = 0;
        CURSEL(sel_, 0, status);
        for (std::size_t k = 0; k < 4; ++k) RELARR(boxes_[k], slots_[k], status);
        fixed_ = false;
    }

    struct Layout {
        int nover, nunder, nrefl;
        std::array<int, 3> hcount;
        std::array<int, kPatternLength> pattern;
        std::array<int, 3> sums;
    };
    // CTOPRF for N2, NCR and NOVER/NUNDER (a surface crack) or the front count
    // H of a through-thickness crack.
    Layout layout(int n2, int ncr, int nover, int nunder, int h = 0) {
        Layout l{nover, nunder, 0, {h, 0, 0}, {}, {}};
        std::vector<int> hcount(100, 0), arr988(988, 0);
        hcount[0] = h;
        int status = -99;
        CTOPRF(boxes_, slots_, nbox_, n2, ncr, h > 0 ? 1 : 0, sel_, hcount, l.nover, l.nunder, l.pattern, arr988,
               l.nrefl, kSideA2, kSideB2, kSideA1, kSideB1, status);
        EXPECT_EQ(status, 0);
        std::copy_n(hcount.begin(), 3, l.hcount.begin());
        std::copy_n(arr988.begin(), 3, l.sums.begin());
        return l;
    }

    // The refinement ring and the crack region of a block one brick thick
    // with N2 bricks along the crack, laid out and meshed as the driver does.
    void crack_region(int n2, int ncr, int nover, int nunder, int ntip) {
        const Layout l = layout(n2, ncr, nover, nunder);
        int status = -99;
        CMSHRF(n2, l.nrefl, l.hcount, sel_, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        CRGBOX(boxes_, slots_, nbox_, ncr, ntip, nunder, nover, kSideA2, kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
        CNRFCR(n2, l.nrefl, l.pattern, ncr, nunder, nover, ntip);
        CMSHCR(ncr, nunder + nover + 2, nover, ntip == 6 ? 2 : 3, sel_, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
    }

    static int box(std::array<int, 4> key) {
        int b = NONE();
        GIPACB(key, b);
        return b;
    }
    static int kind(std::array<int, 4> key) {
        const int b = box(key);
        if (b == NONE()) return 0;
        std::array<int, 4> k{};
        int kind = 0;
        GTIDCB(b, k, kind);
        return kind;
    }
    static int surface(std::array<int, 4> key, int face) {
        int s = NONE();
        GCBPTR(box(key), face, s);
        return s;
    }
    // The kept nodes of a block of 2 x N2 x N3 bricks, on its four side faces
    // (x = 1 or 5, y = 1 or 2 N2 + 1), filed under their index triples and
    // placed at (x, y, z).
    static void kept_nodes(int n2, int n3 = 1) {
        const int top = 2 * n2 + 1;
        for (int z = 1; z <= 2 * n3 + 1; ++z)
            for (int y = 1; y <= top; ++y)
                for (int x = 1; x <= 5; ++x) {
                    if (x != 1 && x != 5 && y != 1 && y != top) continue;
                    if ((x % 2 == 0) + (y % 2 == 0) + (z % 2 == 0) > 1) continue;
                    const std::array<int, 3> ident{x, y, z};
                    const std::array<float, 3> xyz{static_cast<float>(x), static_cast<float>(y),
                                                   static_cast<float>(z)};
                    int node = NONE(), status = -99;
                    NEWNOD(ident, xyz, node, status);
                    ASSERT_EQ(status, 0);
                }
    }
    static int element_count() {
        int n = 0;
        NUMELM(n);
        return n;
    }
    // The boxes fit together: every twenty-node brick has twenty distinct nodes, no brick
    // face is the face of more than two bricks, and each edge of a brick has
    // the same mid-side node in every brick that holds the edge.
    static void expect_conforming() {
        std::map<std::set<int>, int> faces;
        std::map<std::pair<int, int>, int> middles;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            // Prisms and crack-face elements are not bricks.
            int type = 0;
            GELIDT(e, 207, type);
            if (type != 20) continue;
            std::array<int, 20> n{};
            int nn = 0;
            GELBIP(e, 20, n, nn);
            ASSERT_EQ(nn, 20);
            EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 20U) << "element " << e;
            const auto at = [&](int i) { return n[static_cast<std::size_t>(i)]; };
            faces[{n.begin(), n.begin() + 8}]++;
            faces[{n.begin() + 12, n.end()}]++;
            for (int k = 0; k < 4; ++k) {
                const int next = (2 * k + 2) % 8;
                faces[{at(2 * k), at(2 * k + 1), at(next), at(12 + 2 * k), at(12 + 2 * k + 1), at(12 + next),
                       at(8 + k), at(8 + (k + 1) % 4)}]++;
            }
            // The twelve edges: round both end faces, then between them.
            const auto edge = [&](int a, int mid, int b) {
                const std::pair<int, int> key{std::min(at(a), at(b)), std::max(at(a), at(b))};
                const auto [it, made] = middles.emplace(key, at(mid));
                EXPECT_EQ(it->second, at(mid)) << "element " << e << ": edge " << key.first << "-" << key.second;
            };
            for (int k = 0; k < 4; ++k) {
                edge(2 * k, 2 * k + 1, (2 * k + 2) % 8);
                edge(12 + 2 * k, 12 + 2 * k + 1, 12 + (2 * k + 2) % 8);
                edge(2 * k, 8 + k, 12 + 2 * k);
            }
        }
        for (const auto& [face, users] : faces) EXPECT_LE(users, 2);
        // A mid-side node belongs to one edge only.
        std::map<int, std::pair<int, int>> edges;
        for (const auto& [ends, middle] : middles) {
            const auto [it, made] = edges.emplace(middle, ends);
            EXPECT_TRUE(made || it->second == ends) << "mid-side node " << middle << " on two edges";
        }
    }

    std::array<int, 4> boxes_{}, slots_{};
    int nbox_ = 0;
    int sel_ = kSel;
    bool fixed_ = false;
};

}  // namespace vantel::testing_support
