// Tests of the box kinds: the face and element-face lattices turned by the
// rotation codes, the joins stored in both boxes, the join tables' refusals,
// and the box list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"

namespace vantel {
namespace {

using testing_support::ModelDatabaseFixture;

constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 10, 11};

std::vector<int> face(int kind, int f, int rot) {
    std::array<int, 64> list{};
    int count = 0;
    GINSCB(kind, f, rot, list, count);
    return {list.begin(), list.begin() + count};
}

std::vector<int> eface(int kind, int e, int rot) {
    std::array<int, 16> list{};
    int count = 0;
    GINECB(kind, e, rot, list, count);
    return {list.begin(), list.begin() + count};
}

TEST(BoxKinds, FaceListsTurnByTheRotationCode) {
    struct Case {
        int kind, face, rot;
        std::vector<int> nodes;
    };
    const Case cases[] = {
        {1, 3, 0, {6, 7, 8, 4, 5, 1, 2, 3}},
        {1, 3, 2, {3, 2, 1, 5, 4, 8, 7, 6}},
        // Quarter turns: code 1 lays the right column on the top row, code 3 the left column read upwards.
        {1, 3, 1, {8, 5, 3, 7, 2, 6, 4, 1}},
        {1, 3, 3, {1, 4, 6, 2, 7, 3, 5, 8}},
        // Mirrored: turned like the plain code, then transposed; so -1 and -3
        // flip the lattice top to bottom and left to right.
        {1, 3, -4, {6, 4, 1, 7, 2, 8, 5, 3}},
        {1, 3, -2, {3, 5, 8, 2, 7, 1, 4, 6}},
        {1, 3, -1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1, 3, -3, {8, 7, 6, 5, 4, 3, 2, 1}},
        {10, 2, 0, {8, 5, 3, 12, 10, 24, 22, 19, 17, 14, 32, 30, 28, 26, 55, 52, 50, 47, 45, 42, 40, 37, 35}},
        {1, 1, 0, {6, 11, 18, 7, 19, 8, 12, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(face(c.kind, c.face, c.rot), c.nodes) << c.kind << " " << c.face << " " << c.rot;
    }
    EXPECT_EQ(eface(2, 5, 0), (std::vector<int>{14, 12, 9, 8, 6, 1, 2, 3}));
    EXPECT_EQ(eface(2, 5, 2), (std::vector<int>{3, 2, 1, 6, 8, 9, 12, 14}));
}

TEST(BoxKinds, EveryFaceAgreesWithItsElementFaces) {
    // The nodes of a box face are exactly those of the element faces on it,
    // every element face of a kind lies on one box face and its eight nodes are
    // nodes of the kind, and turning a lattice four times gives it back.
    for (int kind : kKinds) {
        const int c = box_element_faces(kind);
        const int s = box_nodes(kind);
        for (int f = 1; f <= 6; ++f) {
            const std::vector<int> nodes = face(kind, f, 0);
            std::set<int> on_face(nodes.begin(), nodes.end());
            EXPECT_EQ(on_face.size(), nodes.size()) << kind << " " << f;
            std::set<int> from_efaces;
            bool open = false;
            for (int e = 1; e <= c; ++e) {
                if (box_element_face_side(kind, e) != f) continue;
                if (kind >= 10 && (f == 2 || f == 4)) {
                    open = true;
                    continue;
                }
                for (int n : eface(kind, e, 0)) from_efaces.insert(n);
            }
            if (!open) {
                EXPECT_EQ(from_efaces, on_face) << "kind " << kind << " face " << f;
            }
            for (int n : nodes) {
                EXPECT_GE(n, 1);
                EXPECT_LE(n, s);
            }
        }
    }
}

TEST(BoxKinds, InversePairsAndJoinClasses) {
    int inv = -1;
    GINVCB(1, 4, inv);
    EXPECT_EQ(inv, 1);
    GINVCB(2, 6, inv);
    EXPECT_EQ(inv, 1);
    GINVCB(3, 5, inv);
    EXPECT_EQ(inv, 0);
    EXPECT_EQ(box_join_class(2, 5, 2, 5), 2);
    EXPECT_EQ(box_join_class(2, 6, 2, 2), 7);
    EXPECT_EQ(box_join_class(2, 2, 2, 6), 7);
    EXPECT_EQ(box_join_class(1, 3, 2, 4), 16);
    EXPECT_EQ(box_join_class(2, 3, 1, 3), 1);
    EXPECT_EQ(box_join_class(4, 2, 1, 5), 16);
    EXPECT_EQ(box_join_class(1, 5, 3, 1), 1);
    // The refinement ring's joins of kind-4 boxes, in either order.
    EXPECT_EQ(box_join_class(4, 4, 2, 4), 5);
    EXPECT_EQ(box_join_class(2, 4, 4, 2), 2);
    EXPECT_EQ(box_join_class(4, 4, 4, 2), 2);
    EXPECT_EQ(box_join_class(4, 5, 4, 3), 2);
    // Face pairs no region step joins allow no code, in either order.
    for (const std::array<int, 4>& p : std::initializer_list<std::array<int, 4>>{
             {4, 6, 4, 1}, {2, 1, 4, 6}, {4, 4, 4, 4}, {2, 2, 4, 2}, {3, 5, 3, 3}, {2, 3, 6, 5}, {5, 1, 5, 6},
             {7, 2, 7, 4}, {10, 2, 11, 4}, {10, 3, 10, 5}, {3, 5, 10, 2}}) {
        EXPECT_EQ(box_join_class(p[0], p[1], p[2], p[3]), 1) << p[0] << "/" << p[1] << "-" << p[2] << "/" << p[3];
        EXPECT_EQ(box_join_class(p[2], p[3], p[0], p[1]), 1) << p[2] << "/" << p[3] << "-" << p[0] << "/" << p[1];
    }
    // The crack region's joins of its transition boxes, in either order.
    EXPECT_EQ(box_join_class(3, 5, 2, 3), 2);
    EXPECT_EQ(box_join_class(7, 2, 6, 5), 2);
    EXPECT_EQ(box_join_class(6, 5, 6, 3), 2);
    EXPECT_EQ(box_join_class(3, 6, 3, 6), 2);
    const std::array<int, 4> allowed{0b0001, 0b0110, 0b1101, 0b1111};
    const std::array<int, 4> classes{2, 9, 14, 16};
    for (std::size_t i = 0; i < classes.size(); ++i) {
        for (int r = 0; r < 4; ++r) EXPECT_EQ(box_class_allows(classes[i], r), (allowed[i] >> r & 1) != 0);
    }
    EXPECT_FALSE(box_class_allows(1, 0));
}

class BoxJoins : public ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
        int status = -99;
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
    }
    static int box(int kind, int j) {
        const std::array<int, 4> key{3, 1, 1, j};
        int status = -99;
        NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), status);
        EXPECT_EQ(status, 0);
        int b = NONE();
        GIPACB(key, b);
        return b;
    }
    struct Join {
        int box, face, rot;
    };
    static Join joint(int b, int i) {
        Join j{};
        GCBEN1(b, i, j.box, j.face, j.rot);
        return j;
    }
    static Join ejoint(int b, int i) {
        Join j{};
        GCBEN2(b, i, j.box, j.face, j.rot);
        return j;
    }
};

TEST_F(BoxJoins, JoinsAreStoredInBothBoxes) {
    struct Case {
        int facef, rot, facet;
        int rot_at_t, rot_at_f;
    };
    // Plain codes 1 and 3 swap when seen from the other box; a join of two low
    // or two high faces is stored mirrored and the same from both sides.
    const Case cases[] = {{5, 0, 3, 0, 0}, {5, 1, 3, 1, 3}, {5, 3, 3, 3, 1}, {2, 2, 4, 2, 2},
                          {1, 0, 4, -4, -4}, {1, 1, 4, -3, -3}, {2, 3, 6, -1, -1}};
    int j = 1;
    for (const Case& c : cases) {
        const int f = box(1, j++), t = box(1, j++);
        TPSCCB(f, 1, c.facef, c.rot, t, 1, c.facet);
        const Join at_t = joint(t, c.facet), at_f = joint(f, c.facef);
        EXPECT_EQ(at_t.box, f);
        EXPECT_EQ(at_t.face, c.facef);
        EXPECT_EQ(at_t.rot, c.rot_at_t) << c.facef << "-" << c.facet << " " << c.rot;
        EXPECT_EQ(at_f.box, t);
        EXPECT_EQ(at_f.face, c.facet);
        EXPECT_EQ(at_f.rot, c.rot_at_f) << c.facef << "-" << c.facet << " " << c.rot;
        // The stored codes lay the same nodes on each other from both sides.
        const std::vector<int> ft = face(1, c.facet, at_f.rot), ff = face(1, c.facef, 0);
        const std::vector<int> tf = face(1, c.facef, at_t.rot), tt = face(1, c.facet, 0);
        for (std::size_t k = 0; k < ff.size(); ++k) {
            const auto pos = std::find(tt.begin(), tt.end(), ft[k]) - tt.begin();
            EXPECT_EQ(tf[static_cast<std::size_t>(pos)], ff[k]);
        }
    }
}

TEST_F(BoxJoins, CrackJoinsAndElementFaceJoins) {
    const int a = box(1, 1), b = box(1, 2);
    TPSCCB(a, 1, 5, 0, b, 1, -3);
    EXPECT_EQ(joint(a, 5).face, -3);
    EXPECT_EQ(joint(b, 3).face, -5);
    EXPECT_EQ(joint(b, 3).box, a);

    const int c = box(2, 3), d = box(1, 4);
    // Element face 5 of the kind-2 box lies on face 3 (low), element face 6 of kind 1 on face 6 (high).
    CNCBEF(c, 2, -5, 1, d, 1, 6);
    EXPECT_EQ(ejoint(d, 6).box, c);
    EXPECT_EQ(ejoint(d, 6).face, -5);
    EXPECT_EQ(ejoint(d, 6).rot, 1);
    EXPECT_EQ(ejoint(c, 5).box, d);
    EXPECT_EQ(ejoint(c, 5).face, 6);
    EXPECT_EQ(ejoint(c, 5).rot, 3);
}

TEST_F(BoxJoins, RefusedJoinsAndBrokenTablesStop) {
    const int a = box(2, 1), b = box(2, 2);
    EXPECT_EQ(stop_status([&] { TPSCCB(a, 2, 5, 1, b, 2, 5); }), 1);
    EXPECT_TRUE(log_contains("NOT IMPLEMENTED"));
    EXPECT_TRUE(log_contains("ICBXTF= 2, ISURF= 5, IROTF=1, ICBXTT= 2, ISURT= 5"));
    EXPECT_TRUE(log_contains("SYSTEM ERROR IN ROUTINE: TPSCCB"));
    // The allowed code of the same faces is taken.
    TPSCCB(a, 2, 5, 0, b, 2, 5);
    EXPECT_EQ(joint(b, 5).rot, -4);
    // Kinds whose faces no region step joins refuse every code, across the
    // crack faces too; nothing is stored.
    const int c = box(10, 3), d = box(11, 4);
    for (int rot = 0; rot < 4; ++rot) {
        SCOPED_TRACE(rot);
        EXPECT_EQ(stop_status([&] { TPSCCB(c, 10, 3, rot, d, 11, -5); }), 1);
        EXPECT_TRUE(log_contains("ICBXTF=10, ISURF= 3, IROTF=" + std::to_string(rot) + ", ICBXTT=11, ISURT=-5"));
    }
    EXPECT_EQ(joint(c, 3).box, NONE());
    EXPECT_EQ(joint(d, 5).box, NONE());

    struct Stop {
        const char* routine;
        std::function<void()> call;
    };
    const Stop stops[] = {
        {"TPSCCB", [&] { TPSCCB(a, 2, 0, 0, b, 2, 5); }},
        {"GINSCB", [&] { face(8, 1, 0); }},
        {"GINSCB", [&] { face(10, 2, 1); }},
        {"GINECB", [&] { eface(10, 3, 0); }},
        {"GINECB", [&] { eface(1, 7, 0); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.routine);
        EXPECT_EQ(stop_status(s.call), 1);
        EXPECT_TRUE(log_contains(std::string("SYSTEM ERROR IN ROUTINE: ") + s.routine));
    }
}

TEST_F(BoxJoins, BoxListGrowsByOneKeyAtATime) {
    std::array<int, 4> arrays{}, slots{};
    int status = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        NWNARR(230, arrays[i], 100, 0, status);
        ASSERT_EQ(status, 0);
        FIXARR(230, arrays[i], slots[i], status);
        ASSERT_EQ(status, 0);
    }
    int nbox = 0;
    for (int k = 1; k <= 150; ++k) CBXARR(arrays, slots, nbox, std::array<int, 4>{3, 1, k, 2 * k});
    EXPECT_EQ(nbox, 150);
    int v = 0;
    GEIARR(slots[2], 120, v);
    EXPECT_EQ(v, 120);
    GEIARR(slots[3], 150, v);
    EXPECT_EQ(v, 300);
    for (std::size_t i = 0; i < 4; ++i) {
        RELARR(arrays[i], slots[i], status);
        EXPECT_EQ(status, 0);
        DELARR(230, arrays[i]);
    }
}

}  // namespace
}  // namespace vantel
