/*
 * Follows initial conditions from the PRPICO command down to the records they end in. In the
 * geometry one record is shared by a selected item and the items below it; each item refers to the
 * record, and the record lists its users. The first group of tests checks that both directions
 * agree after giving, replacing, deleting and removing items, and that a record and its entry with
 * a transformation go when the last user leaves. The second group calls NODBCV directly on mesh
 * nodes, where a record belongs to one node and item and carries a running number. Kind 1
 * (displacement) is kept under code 135 and kind 2 (velocity) under 136.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "geometry/commands/item_removal.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/single_use_accessors.h"
#include "properties/initial_conditions.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;
using Users = std::vector<std::pair<int, int>>;  // (item, record type), sorted

class InitialConditions : public PropertiesFixture {
protected:
    // PRPICO in MODE for KIND on the input LINES.
    void run(int mode, int kind, const std::vector<std::string>& lines) {
        command(lines);
        PRPICO(mode, kind);
    }

    // A triangle A B C bounded by three lines, the surface S of them and the body BX of S.
    struct Model {
        std::array<int, 3> points{};
        std::array<int, 3> lines{};
        int surface = NONE();
        int body = NONE();
    };
    // Line k runs from point k to point (k + 1) % 3, so the third one closes the triangle from C
    // to A and each point belongs to two lines. The surface and the body are named because the
    // input selects them as S and BX.
    Model triangle_body() {
        Model m;
        m.points = {named(120, "A"), named(120, "B"), named(120, "C")};
        for (int k = 0; k < 3; ++k) m.lines[k] = straight_line(m.points[k], m.points[(k + 1) % 3]);
        m.surface = make_surface({m.lines.begin(), m.lines.end()});
        name_item(140, m.surface, "S");
        m.body = make_body({m.surface});
        name_item(150, m.body, "BX");
        return m;
    }
    // A straight line (kind 1) with an empty item list, as line records are stored.
    int straight_line(int start, int end) {
        const int line = make_line(start, end);
        // These words tell a plain line from one with a list of points. The node-line test sets
        // the same words to 5, 1 and 3 and adds the list itself in word 42.
        set_word(130, line, 2, 1);
        set_word(130, line, 9, 0);
        set_word(130, line, 10, 0);
        return line;
    }
    // Eight entries: the body, the surface, three lines and three points, each paired with its
    // record type in the same form as Users.
    std::vector<std::pair<int, int>> items_of(const Model& m) const {
        std::vector<std::pair<int, int>> items{{m.body, 150}, {m.surface, 140}};
        for (const int l : m.lines) items.emplace_back(l, 130);
        for (const int p : m.points) items.emplace_back(p, 120);
        return items;
    }

    int transformation(const std::string& text) {
        // Names are stored padded to eight characters: "T1" becomes T1 and six blanks, with nchar
        // = 2. The text must not be longer than eight, because the unsigned subtraction would then
        // wrap to a huge length.
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), made = NONE(), number = 0, status = -99;
        // The matrix stays all zeros. That is enough here, as the tests look at references and
        // user lists and not at transformed values.
        std::array<float, 12> m{};
        CRETRN(name, 8, nchar, m, made, number, 0, status);
        EXPECT_EQ(status, 0);
        return made;
    }

    static int reference(int item, int type, int code) {
        int v = -99;
        get_code(type, item, code, v);
        return v;
    }
    // Walks the chain from its head until NONE and sorts the result, so that comparisons do not
    // depend on the order in which users were added. A head of NONE gives an empty list.
    static Users users(int head) {
        Users out;
        int m = NONE();
        if (head == NONE()) return out;
        for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) {
            int item = 0, kind = 0;
            GSQDAT(m, item, kind);
            out.emplace_back(item, kind);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Item 114 of a condition record is the head of its user list; transformations keep theirs
    // under the same number, read with GTRNIP.
    static Users record_users(int record) {
        int head = NONE();
        GICOIP(record, 114, head);
        return users(head);
    }
    // Counts the condition records of the model that is current. The tests use it to see that a
    // record really disappeared and did not merely lose its references.
    static int records() {
        int n = 0;
        NUMICO(n);
        return n;
    }
};

TEST_F(InitialConditions, VelocityOnABodyIsSharedByEverythingBelowIt) {
    const Model m = triangle_body();
    // Selecting the body alone is enough: the reference must arrive at the surface, the lines and
    // the points too.
    run(1, 2, {"BX 1 2 3 4 5 6", "GLOBAL"});

    const int record = reference(m.body, 150, 136);
    ASSERT_NE(record, NONE());
    EXPECT_EQ(records(), 1);
    int number = -1, kind = 0;
    std::array<float, 6> values{};
    GICODT(record, number, kind, values);
    // The number starts at -1, so the 0 was really read from the record. Node records, by
    // contrast, are numbered from 1.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(values, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    int trn = -99;
    GICOIP(record, 3, trn);
    EXPECT_EQ(trn, NONE());

    Users expected;
    for (const auto& [item, type] : items_of(m)) {
        EXPECT_EQ(reference(item, type, 136), record) << "item of type " << type;
        EXPECT_EQ(reference(item, type, 135), NONE()) << "item of type " << type;
        expected.emplace_back(item, type);
    }
    std::sort(expected.begin(), expected.end());
    // Every user once, though each point is reached through two lines.
    EXPECT_EQ(record_users(record), expected);
    // The values are journalled before the coordinate system is asked.
    const std::vector<std::string> lines = journal();
    // Must stop the test when it fails: with fewer than two lines the index size() - 2 would wrap
    // around.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[lines.size() - 2], "BX 1 2 3 4 5 6");
    EXPECT_EQ(lines.back(), "GLOBAL");
}

TEST_F(InitialConditions, TheSixValuesShareOnePromptAndDefaultToZero) {
    const int p = named(120, "P");
    // One value per line: 7 for the first, five empty answers that each take the default 0, then
    // the coordinate system.
    run(1, 1, {"P", "7", "", "", "", "", "", "GLOBAL"});
    const int record = reference(p, 120, 135);
    ASSERT_NE(record, NONE());
    int number = 0, kind = 0;
    std::array<float, 6> values{};
    GICODT(record, number, kind, values);
    EXPECT_EQ(values, (std::array<float, 6>{7, 0, 0, 0, 0, 0}));
    int asked = 0;
    for (const std::string& line : prompts()) {
        if (line.find("Initial displacement") != std::string::npos) ++asked;
    }
    // The same prompt text appears once per value, six times in all, however many of the answers
    // are empty.
    EXPECT_EQ(asked, 6);
}

TEST_F(InitialConditions, ANewConditionReplacesTheOldReferenceAndDeleteRemovesIt) {
    const int p = named(120, "P"), q = named(120, "Q");
    // P and Q are selected together and share one record, so replacing the condition of P must not
    // disturb Q.
    run(1, 1, {"( P Q ) 1 0 0 0 0 0", "GLOBAL"});
    const int first = reference(p, 120, 135);
    EXPECT_EQ(record_users(first), (Users{{p, 120}, {q, 120}}));

    // P gets a record of its own and leaves the list of the first one. That record stays because Q
    // still uses it, which makes two records in all.
    run(2, 1, {"P 2 0 0 0 0 0", "GLOBAL"});
    const int second = reference(p, 120, 135);
    EXPECT_NE(second, first);
    EXPECT_EQ(reference(q, 120, 135), first);
    EXPECT_EQ(record_users(first), (Users{{q, 120}}));
    EXPECT_EQ(record_users(second), (Users{{p, 120}}));

    // The velocity is another item: deleting it leaves the displacement.
    run(5, 2, {"Q"});
    EXPECT_EQ(reference(q, 120, 135), first);
    EXPECT_EQ(records(), 2);

    // A record left without users goes with its last one.
    run(5, 1, {"Q"});
    EXPECT_EQ(reference(q, 120, 135), NONE());
    EXPECT_EQ(records(), 1);
}

TEST_F(InitialConditions, DeleteOnASurfaceClearsItsLinesAndPointsAndTheirNodes) {
    const Model m = triangle_body();
    run(1, 1, {"BX 1 1 1 0 0 0", "GLOBAL"});
    const int record = reference(m.body, 150, 135);

    run(5, 1, {"S"});
    for (const auto& [item, type] : items_of(m)) {
        // Deletion works downwards from the surface. The body lies above it and keeps its
        // reference, so the record stays with the body as its sole user.
        EXPECT_EQ(reference(item, type, 135), type == 150 ? record : NONE()) << "item of type " << type;
    }
    EXPECT_EQ(record_users(record), (Users{{m.body, 150}}));
}

TEST_F(InitialConditions, ANodeLineGivesItToEveryPointOfItsList) {
    const int a = named(120, "A"), mid = named(120, "M"), b = named(120, "B");
    const int line = make_line(a, b);
    name_item(130, line, "NL");
    set_word(130, line, 2, 5);
    set_word(130, line, 9, 1);
    set_word(130, line, 10, 3);
    // The points A and B are also the ends of the line, but M appears in this list alone. Finding
    // the record on M shows that the list is followed and not merely the two ends.
    set_word(130, line, 42, array_of({a, mid, b}));
    run(1, 2, {"NL 0 0 1 0 0 0", "GLOBAL"});
    const int record = reference(line, 130, 136);
    ASSERT_NE(record, NONE());
    for (const int p : {a, mid, b}) EXPECT_EQ(reference(p, 120, 136), record);
}

TEST_F(InitialConditions, GivenInATransformationTheRecordIsAmongItsUsers) {
    const int p = named(120, "P");
    const int t1 = transformation("T1");
    run(1, 1, {"P 1 0 0 0 0 0", "TRANSFORMED T1"});
    const int record = reference(p, 120, 135);
    int trn = NONE();
    GICOIP(record, 3, trn);
    EXPECT_EQ(trn, t1);
    int head = NONE();
    GTRNIP(t1, 114, head);
    // The user of the transformation is the condition record, type 250, not the point that refers
    // to it.
    EXPECT_EQ(users(head), (Users{{record, 250}}));

    // Replaced, the record goes and so does its use of the transformation.
    run(1, 1, {"P 2 0 0 0 0 0", "GLOBAL"});
    EXPECT_EQ(records(), 1);
    GTRNIP(t1, 114, head);
    EXPECT_EQ(users(head), Users{});
}

TEST_F(InitialConditions, DeletedItemsLeaveTheirRecordWhichGoesWithTheLastOne) {
    const Model m = triangle_body();
    const int t1 = transformation("T1");
    run(1, 2, {"BX 1 2 3 4 5 6", "TRANSFORMED T1"});
    const int record = reference(m.body, 150, 136);
    int status = -1;
    // Items are removed from the top down: body, surface, then lines. Each takes its own entry off
    // the record, so after the lines exactly the three points are left as users and the record
    // still exists.
    FRPBOD(m.body, status);
    FRPSUR(m.surface, status);
    for (const int l : m.lines) FRPLIN(l, status);
    EXPECT_EQ(reference(m.body, 150, 136), NONE());
    EXPECT_EQ(reference(m.lines[0], 130, 136), NONE());
    Users points;
    for (const int p : m.points) points.emplace_back(p, 120);
    std::sort(points.begin(), points.end());
    EXPECT_EQ(record_users(record), points);

    // With the third point the last user leaves. The record is deleted, and its entry with T1 goes
    // in the same step.
    for (const int p : m.points) FRPPNT(p, status);
    EXPECT_EQ(records(), 0);
    int head = NONE();
    GTRNIP(t1, 114, head);
    EXPECT_EQ(users(head), Users{});
}

TEST_F(InitialConditions, AnInterruptStopsBeforeAnyItemIsChanged) {
    const int p = named(120, "P");
    // Among the values: nothing is made.
    run(1, 1, {"P 1 2 .."});
    EXPECT_EQ(records(), 0);
    // At the coordinate system: the record is made but used by no item.
    run(1, 1, {"P 1 2 3 4 5 6", ".."});
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(reference(p, 120, 135), NONE());
}

// --- Node values ---------------------------------------------------------------------------------

class NodeInitialConditions : public InitialConditions {
protected:
    // A node in selection 1 with a boundary record of CODES (none when empty).
    int node_with(const std::vector<int>& codes) {
        int node = NONE();
        in_selection([&] {
            node = make_node(next_node_++, 0, 0, 0);
            // The return leaves the lambda only; the node already made is still handed back,
            // without a boundary record.
            if (codes.empty()) return;
            int bnd = NONE(), status = -99;
            NEWBND(0, codes, NONE(), bnd, status);
            ASSERT_EQ(status, 0);
            // NODBCV judges the degrees of freedom by the boundary record reached through this
            // item. In the codes used here -1 marks a missing degree of freedom and 0 a present
            // one.
            PNODIP(node, 0, 2, bnd);
        });
        return node;
    }
    // The field records counts the conditions of the whole selection, while the other fields
    // describe the one record of the node. They keep their defaults when the node has none.
    struct Stored {
        int record = NONE();
        int number = 0;
        int kind = 0;
        std::array<float, 6> values{};
        int records = 0;
    };
    static Stored stored(int node, int item) {
        Stored s;
        in_selection([&] {
            GNODIP(node, 0, item, s.record);
            if (s.record != NONE()) GICODT(s.record, s.number, s.kind, s.values);
            NUMICO(s.records);
        });
        return s;
    }
    static void store(int node, int kind, std::array<float, 6> values, int item) {
        in_selection([&] { NODBCV(node, kind, values, item); });
    }
    int next_node_ = 1;
};

TEST_F(NodeInitialConditions, ValuesAreStoredOnlyWhereTheNodeHasTheDegreesOfFreedom) {
    const std::vector<int> shell{0, 0, 0, 0, 0, 0};
    // The -1 is at index 3, the fourth degree of freedom, which is why the expected message names
    // number 4: the message counts from 1.
    const std::vector<int> no_rx{0, 0, 0, -1, 0, 0};
    struct Case {
        const char* what;
        std::vector<int> codes;
        std::array<float, 6> values;
        bool stored;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no boundary record", {}, {1, 0, 0, 0, 0, 0}, false, nullptr},
        {"value on a missing degree of freedom", no_rx, {0, 0, 0, 5, 0, 0}, false, "BOUND.NO.:       4"},
        {"zero on a missing degree of freedom", no_rx, {1, 2, 3, 0, 5, 6}, true, nullptr},
        {"every degree of freedom", shell, {1, 2, 3, 4, 5, 6}, true, nullptr},
    };
    for (const Case& c : cases) {
        const int node = node_with(c.codes);
        // Remembers where the log stood, so that the checks below see just the messages of this
        // case and not those of earlier ones.
        const std::size_t from = log().size();
        // Nodes and records of earlier cases stay in the selection, so the count is compared with
        // its value before the call: one more when stored, unchanged when refused.
        const int before = stored(node, 135).records;
        // The kind 7 is read back below unchanged: NODBCV keeps the kind it is given.
        store(node, 7, c.values, 135);
        const Stored s = stored(node, 135);
        EXPECT_EQ(s.record != NONE(), c.stored) << c.what;
        EXPECT_EQ(s.records, before + (c.stored ? 1 : 0)) << c.what;
        if (c.stored) {
            EXPECT_EQ(s.kind, 7) << c.what;
            EXPECT_EQ(s.values, c.values) << c.what;
        }
        std::string said;
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k) said += lines[k] + "\n";
        if (c.message == nullptr) {
            // A node without a boundary record is passed over silently; the mismatch is reported
            // where a value other than zero meets a missing degree of freedom.
            EXPECT_EQ(said.find("MISMATCH"), std::string::npos) << c.what << ":\n" << said;
        } else {
            EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ":\n" << said;
            EXPECT_NE(said.find(" " + std::to_string(node) + " MISMATCH"), std::string::npos) << said;
        }
    }
}

TEST_F(NodeInitialConditions, OneRecordPerNodeAndItemNumberedInTurn) {
    const std::vector<int> free{0, 0, 0, 0, 0, 0};
    const int n1 = node_with(free), n2 = node_with(free);
    store(n1, 1, {1, 0, 0, 0, 0, 0}, 135);
    store(n2, 1, {2, 0, 0, 0, 0, 0}, 135);
    // The numbering runs on over nodes and items alike: the velocity of n1 becomes number 3, not
    // number 1 of a series of its own.
    store(n1, 2, {0, 3, 0, 0, 0, 0}, 136);
    EXPECT_EQ(stored(n1, 135).number, 1);
    EXPECT_EQ(stored(n2, 135).number, 2);
    EXPECT_EQ(stored(n1, 136).number, 3);

    // Again on the same node and item: the one record changes, its number kept.
    const int record = stored(n1, 135).record;
    // A second store must reuse the record, so its pointer and number 1 stay while kind and values
    // change, and the total remains 3.
    store(n1, 4, {9, 9, 9, 0, 0, 0}, 135);
    const Stored again = stored(n1, 135);
    EXPECT_EQ(again.record, record);
    EXPECT_EQ(again.number, 1);
    EXPECT_EQ(again.kind, 4);
    EXPECT_EQ(again.values, (std::array<float, 6>{9, 9, 9, 0, 0, 0}));
    EXPECT_EQ(again.records, 3);

    // Released: the item is NONE and its record gone; a node without one only gets NONE.
    in_selection([&] {
        RELNDP(n1, 135);
        RELNDP(n2, 136);
    });
    EXPECT_EQ(stored(n1, 135).record, NONE());
    EXPECT_NE(stored(n1, 136).record, NONE());
    EXPECT_EQ(stored(n2, 136).record, NONE());
    // Of the three records the one of n1 under 135 is gone, which leaves numbers 2 and 3.
    // Releasing n2 under 136 found none and changed no count.
    EXPECT_EQ(stored(n2, 135).records, 2);
    // The next number follows the last record's, not the count.
    const int n3 = node_with(free);
    // Two records are left but the last has number 3, so the new one becomes 4; counting them
    // would have given 3 a second time. Six zeros are still stored as a condition.
    store(n3, 1, {0, 0, 0, 0, 0, 0}, 135);
    EXPECT_EQ(stored(n3, 135).number, 4);
}

}  // namespace
}  // namespace vantel
