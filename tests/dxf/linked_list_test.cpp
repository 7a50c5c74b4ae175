// The DXF library's linked list: insertion positions, moves with wrap-around,
// removal with the choice of the next current node, deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/reader/dxf_lists.h"

namespace vantel {
namespace {

// The list's items as the letters they point to, in order, with the current one in brackets.
std::string shape(const LlList& list) {
    // Links are checked while walking, so a damaged list comes back as a text that no expected
    // shape matches, and the caller's EXPECT_EQ shows what broke.
    std::string out;
    for (const LlNode* node = list.first; node != nullptr; node = node->next) {
        const char c = *static_cast<const char*>(node->data);
        out += node == list.current ? std::string("[") + c + "]" : std::string(1, c);
        if (node->next != nullptr && node->next->previous != node) return "broken links";
    }
    if (list.last != nullptr && list.last->next != nullptr) return "broken end";
    // The two brackets are not items: "a[b]c" has five characters and must match a count of 3. A
    // current pointer to a node outside the chain adds no brackets, so it also ends as a bad
    // count.
    if (static_cast<std::int32_t>(out.size()) - (list.current != nullptr ? 2 : 0) != list.count) return "bad count";
    return out;
}

// Each test gets a fresh list. ll_delete_list refuses a list that still holds items, so TearDown
// empties it first, whatever the test left behind.
class LinkedList : public ::testing::Test {
protected:
    void SetUp() override { list = ll_create_list(); }
    void TearDown() override {
        while (list->count > 0) ll_remove_item(*list, 0, 0);
        EXPECT_EQ(ll_delete_list(list), 0);
    }
    // A list of the letters of TEXT added at the end; the last is current.
    void fill(const char* text) {
        // The nodes point into TEXT itself, which must therefore outlive every look at them; the
        // callers pass static arrays. The type 7 is what MovesAndWrapsAround reads back.
        for (const char* c = text; *c != '\0'; ++c) ll_add_list_item(*list, 1, const_cast<char*>(c), 7);
    }
    LlList* list = nullptr;
};

TEST_F(LinkedList, AddsAtEachPosition) {
    static char x = 'x';
    struct Case {
        int move;      // ll_move before the add
        int position;  // of the add
        const char* expected;
    };
    // Position 0 adds at the start, 1 at the end, 2 after the current node and 3 before it; an
    // unknown position such as 9 adds at the end. The new node becomes current: from "[a]bc",
    // position 2 gives "a[x]bc".
    const std::vector<Case> cases = {
        {1, 0, "[x]abc"}, {1, 1, "abc[x]"}, {0, 2, "a[x]bc"}, {1, 2, "abc[x]"},
        {0, 3, "[x]abc"}, {1, 3, "ab[x]c"}, {0, 9, "abc[x]"},
    };
    for (const Case& c : cases) {
        while (list->count > 0) ll_remove_item(*list, 0, 0);
        static const char letters[] = "abc";
        fill(letters);
        ll_move(*list, c.move);
        // The 1 returned is not the item count, which is 4 by now.
        EXPECT_EQ(ll_add_list_item(*list, c.position, &x, 1), 1);
        EXPECT_EQ(shape(*list), c.expected) << "move " << c.move << ", position " << c.position;
    }
    while (list->count > 0) ll_remove_item(*list, 0, 0);
    EXPECT_EQ(ll_add_list_item(*list, 3, &x, 1), 1);  // any position in an empty list
    EXPECT_EQ(shape(*list), "[x]");
}

TEST_F(LinkedList, MovesAndWrapsAround) {
    EXPECT_EQ(ll_move(*list, 0), 1);  // empty
    EXPECT_EQ(ll_current_item(*list), nullptr);
    EXPECT_EQ(ll_current_type(*list), 0);
    static const char letters[] = "abc";
    fill(letters);
    // The result tells which move was really made: 2 is a plain step forward, but a step past the
    // last node lands on the first and returns 0, as move 0 does. Backwards it is 3, or 1 after
    // wrapping to the last.
    EXPECT_EQ(ll_move(*list, 2), 0);  // from the last to the first
    EXPECT_EQ(shape(*list), "[a]bc");
    EXPECT_EQ(ll_move(*list, 2), 2);
    EXPECT_EQ(shape(*list), "a[b]c");
    EXPECT_EQ(ll_move(*list, 3), 3);
    EXPECT_EQ(ll_move(*list, 3), 1);  // from the first to the last
    EXPECT_EQ(shape(*list), "ab[c]");
    EXPECT_EQ(ll_move(*list, 0), 0);
    // An unknown move is handed back and the current node stays where it was.
    EXPECT_EQ(ll_move(*list, 7), 7);
    EXPECT_EQ(shape(*list), "[a]bc");
    EXPECT_EQ(ll_current_type(*list), 7);
    EXPECT_EQ(ll_item_count(*list), 3);
}

TEST_F(LinkedList, RemovesAndChoosesTheNextCurrent) {
    struct Case {
        int move_to;  // 0 first, 1 last, 2 the middle
        int which, then;
        char removed;  // 0: none
        const char* expected;
    };
    // WHICH picks the node to remove: 0 first, 1 last, 2 after the current, 3 before it, 4 the
    // current itself. THEN picks the new current: 0 first, 1 last, 2 and 3 the neighbours of the
    // old current once the node is gone, wrapping at the ends. From "ab[c]de", which 3 and then 3
    // removes b and steps from c back to a. Removal does not wrap: with no neighbour on that side
    // nothing changes.
    const std::vector<Case> cases = {
        {2, 4, 2, 'c', "ab[d]e"}, {2, 4, 3, 'c', "a[b]de"}, {1, 4, 2, 'e', "[a]bcd"}, {0, 4, 3, 'a', "bcd[e]"},
        {2, 0, 0, 'a', "[b]cde"}, {2, 1, 1, 'e', "abc[d]"}, {2, 2, 2, 'd', "abc[e]"}, {2, 2, 3, 'd', "a[b]ce"},
        {2, 3, 2, 'b', "ac[d]e"}, {2, 3, 3, 'b', "[a]cde"}, {1, 2, 0, 0, "abcd[e]"}, {0, 3, 0, 0, "[a]bcde"},
        {0, 1, 2, 'e', "a[b]cd"},
    };
    for (const Case& c : cases) {
        while (list->count > 0) ll_remove_item(*list, 0, 0);
        static const char letters[] = "abcde";
        fill(letters);
        ll_move(*list, c.move_to == 2 ? 0 : c.move_to);
        if (c.move_to == 2) {
            // Two steps from a make c current, so there are neighbours on both sides.
            ll_move(*list, 2);
            ll_move(*list, 2);
        }
        void* removed = ll_remove_item(*list, c.which, c.then);
        const std::string name = "from " + std::to_string(c.move_to) + ", which " + std::to_string(c.which) +
                                 ", then " + std::to_string(c.then);
        EXPECT_EQ(removed == nullptr ? 0 : *static_cast<char*>(removed), c.removed) << name;
        EXPECT_EQ(shape(*list), c.expected) << name;
    }
}

TEST_F(LinkedList, RemovingTheOnlyNodeEmptiesTheListAndDeletionWaitsForIt) {
    static char a = 'a';
    ll_add_list_item(*list, 1, &a, 1);
    // The refused deletion returns 8 and must leave the list whole, since the test goes on using
    // it.
    EXPECT_EQ(ll_delete_list(list), 8);
    EXPECT_EQ(ll_item_count(*list), 1);
    // No node is left for THEN to choose, so first, last and current all become null.
    EXPECT_EQ(ll_remove_item(*list, 4, 2), &a);
    EXPECT_EQ(list->first, nullptr);
    EXPECT_EQ(list->last, nullptr);
    EXPECT_EQ(list->current, nullptr);
    EXPECT_EQ(ll_item_count(*list), 0);
    EXPECT_EQ(ll_remove_item(*list, 0, 0), nullptr);
}

TEST(DxfTextsAndReals, ConstructorsGiveEmptyTextsAndZeroReals) {
    const std::optional<std::string> text = tg_create_char_array(40);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->empty());
    // Room for the 40 characters asked for and one more.
    EXPECT_GE(text->capacity(), 41u);
    double* real = tg_create_rnumber();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(*real, 0.0);
    // The real is a single heap object that the caller owns.
    delete real;
}

}  // namespace
}  // namespace vantel
