/*
 * Checks what the mesh selection receives from the geometry side: copies of materials with all
 * that hangs on them, shared thickness sections, and the clearing of attributes on elements.
 * Source materials are made in the geometry's directory, while the copies and sections are read
 * back inside in_selection, because a record number has to be read in the directory it belongs to.
 * Repeated calls on the same source show when a record is found again, overwritten or newly made.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "properties/material_copies.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

class MaterialCopies : public PropertiesFixture {
protected:
    static int new_material(int number, int type, std::vector<float> values) {
        int m = NONE(), status = -99;
        NEWMAT(number, type, values, static_cast<int>(values.size()), m, status);
        EXPECT_EQ(status, 0);
        return m;
    }
    // The materials of selection 1 by number, auxiliary 1 current again.
    static std::vector<Material> fe_chain(int first) {
        std::vector<Material> out;
        in_selection([&] {
            // Word 116 of a material holds the next one in its chain, and NONE ends the walk.
            for (int m = first; m != NONE(); GMATIP(m, 116, m)) out.push_back(read(m));
        });
        return out;
    }
    static int fe_count() {
        int n = 0;
        // Layers are materials too, so a shell with two layers counts as three.
        in_selection([&] { n = count_materials(); });
        return n;
    }
};

TEST_F(MaterialCopies, CopyIsMadeOnceWithItsTransformationNameAndChain) {
    const int g = new_material(3, 27, {7850, 1, 2});
    const int l1 = new_material(0, 28, {50});
    const int l2 = new_material(0, 28, {25});
    // The chain runs g, l1, l2. The layers carry number 0 and are reached only through it here.
    PMATIP(g, 116, l1);
    PMATIP(l1, 116, l2);
    int trn = NONE(), status = -99;
    // Nine axis components and then the origin 5, 6, 7, so a copy that mixes up the parts cannot
    // compare equal.
    const std::array<float, 12> matrix{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};
    NEWTRN(1, matrix, trn, status);
    ASSERT_EQ(status, 0);
    PMATIP(g, 3, trn);
    int name = NONE(), flag = 0;
    NEWNAM("STEEL", 5, name, flag, status);
    PMATIP(g, 115, name);

    int copy = NONE();
    XFRMAT(g, copy, 0, 1);
    ASSERT_NE(copy, NONE());
    const std::vector<Material> chain = fe_chain(copy);
    ASSERT_EQ(chain.size(), 3U);
    EXPECT_EQ(chain[0].number, 3);
    EXPECT_EQ(chain[0].values, (std::vector<float>{7850, 1, 2}));
    EXPECT_EQ(chain[1].values, std::vector<float>{50});
    EXPECT_EQ(chain[2].values, std::vector<float>{25});
    in_selection([&] {
        int t = NONE(), number = 0;
        // The transformation and the name are compared by content, since the copy refers to
        // records of the selection and not to those given to g.
        GMATIP(copy, 3, t);
        ASSERT_NE(t, NONE());
        std::array<float, 12> got{};
        GTRNMX(t, number, got);
        EXPECT_EQ(got, matrix);
        int n = NONE();
        GMATIP(copy, 115, n);
        ASSERT_NE(n, NONE());
        std::string text(8, ' ');
        int nchar = 8;
        GDANAM(n, text, nchar);
        EXPECT_EQ(text.substr(0, 5), "STEEL");
    });

    // Without update the copy is found again and nothing is made.
    int again = NONE();
    XFRMAT(g, again, 0, 1);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(fe_count(), 3);

    // With update the copies are overwritten in step with the chain.
    int number = 0, type = 0, nr = 3;
    std::array<float, 3> values{};
    // Number and type are read along with the values and written back unchanged, so only the first
    // value differs: 7850 becomes 8000.
    GMATP(g, number, type, values, nr);
    values[0] = 8000;
    PMATP(g, number, type, values, 3, status);
    const std::vector<float> thicker{60};
    PMATP(l1, 0, 28, thicker, 1, status);
    // The third argument asks for the update. The copy keeps its record and the count stays at 3,
    // so whatever refers to the copy remains valid.
    XFRMAT(g, again, 1, 1);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(fe_count(), 3);
    const std::vector<Material> updated = fe_chain(copy);
    ASSERT_EQ(updated.size(), 3U);
    EXPECT_EQ(updated[0].values[0], 8000.0F);
    EXPECT_EQ(updated[1].values, std::vector<float>{60});

    // A layer added to the geometry chain is appended to the copies.
    PMATIP(l2, 116, new_material(0, 28, {15}));
    XFRMAT(g, again, 1, 1);
    const std::vector<Material> longer = fe_chain(copy);
    ASSERT_EQ(longer.size(), 4U);
    EXPECT_EQ(longer[3].values, std::vector<float>{15});
}

TEST_F(MaterialCopies, ThicknessSectionsAreSharedUntilASectionOfAnotherKind) {
    int s1 = NONE(), s2 = NONE(), s3 = NONE(), s4 = NONE();
    THKSCT(5.0F, s1);
    THKSCT(5.0F, s2);
    // Zero is a thickness like another and gets a section of its own.
    THKSCT(0.0F, s3);
    EXPECT_NE(s1, NONE());
    EXPECT_EQ(s2, s1);
    EXPECT_NE(s3, s1);
    in_selection([&] {
        int other = NONE(), status = -99;
        const std::array<float, 2> dims{1, 2};
        NEWSCT(10, 1, 0, dims, 2, other, status);
        ASSERT_EQ(status, 0);
    });
    // A section of 5.0 still exists as s1, but the section of kind 1 made since then keeps it from
    // being found, so a second one is made.
    THKSCT(5.0F, s4);
    EXPECT_NE(s4, s1);
    in_selection([&] {
        int number = 0, kind = 0, integer = -1, nr = 1;
        std::array<float, 1> value{};
        GSCTP(s4, number, kind, integer, value, nr);
        // One above the highest number in use, 10, although s1 with the same thickness is number
        // 1.
        EXPECT_EQ(number, 11);
        EXPECT_EQ(kind, 8);
        EXPECT_EQ(integer, 0);
        EXPECT_EQ(value[0], 5.0F);
        GSCTP(s1, number, kind, integer, value, nr);
        EXPECT_EQ(number, 1);
    });
}

TEST_F(MaterialCopies, ClearedAttributesOnLineAndSurfaceElements) {
    const int p1 = make(120), p2 = make(120);
    const int line = make_line(p1, p2);
    const int surface = make_surface({line});
    std::vector<int> nodes;
    for (int k = 0; k < 4; ++k) nodes.push_back(node_in_selection(k + 1, k, 0, 0, 140, surface));
    const int shell = make_element(nodes, 140, surface);
    const int beam = make_element({nodes[0], nodes[1]}, 130, line);
    // The mesh records tie the elements to the surface and the line, which is all that the
    // clearing calls are given.
    add_mesh_record(140, surface, 24, 1, 140, surface, {shell});
    add_mesh_record(130, line, 31, 1, 130, line, {beam});
    int section = NONE();
    THKSCT(2.0F, section);
    in_selection([&] {
        // Word 8 is kept for each of the four slots of the shell, word 7 once in slot 0, so both
        // places are filled before clearing.
        for (int u = 1; u <= 4; ++u) PELIP(shell, u, 8, section);
        PELIP(shell, 0, 7, 77);
        PELIP(beam, 1, 8, section);
    });

    CLPSUR(surface, 8);
    CLPSUR(surface, 7);
    CLPLIN(line, 8);
    // No mesh was recorded for this point, so the call has nothing to clear and must simply
    // return.
    CLPPNT(p1, 8);
    in_selection([&] {
        for (int u = 1; u <= 4; ++u) {
            int v = 0;
            GELIP(shell, u, 8, v);
            EXPECT_EQ(v, NONE()) << "slot " << u;
        }
        int v = 0;
        GELIP(shell, 0, 7, v);
        EXPECT_EQ(v, NONE());
        GELIP(beam, 1, 8, v);
        EXPECT_EQ(v, NONE());
    });
}

}  // namespace
}  // namespace vantel
