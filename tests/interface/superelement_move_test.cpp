// Moving elements between superelements (SELEDT and its steps) and the
// CREATE and CHANGE SUPERELEMENT commands that call it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "interface/interface_file_fixture.h"
#include "interface/superelements/superelement_commands.h"
#include "interface/superelements/superelement_copy.h"
#include "interface/superelements/superelement_move.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/superelement_tree.h"
#include "support/messages.h"

namespace vantel {
namespace {

using Codes = std::array<int, 6>;

constexpr int kShell = 24;     // 4-node shell
constexpr float kTolerance = 0.1f;

class SuperelementMove : public testing_support::InterfaceFileFixture {
protected:
    void SetUp() override {
        InterfaceFileFixture::SetUp();
        int index = 0, status = -99;
        NEWASU(0, 1, index, status);
        ASSERT_EQ(status, 0);
    }

    std::size_t mark_ = 0;

    static void make_superelement(int number) {
        int status = -99, index = 0;
        NEWSEL(number, 0, status);
        ASSERT_EQ(status, 0);
        NEWASU(0, number, index, status);
        ASSERT_EQ(status, 0);
        CURAUX(1, status);
    }

    static int node_in(int sel, int number, float x, float y, const Codes* codes = nullptr) {
        int p = NONE();
        in_superelement(sel, [&] {
            p = make_node(number, x, y, 0.0f);
            if (codes != nullptr) {
                int record = NONE(), status = -99;
                NEWBND(0, *codes, NONE(), record, status);
                ASSERT_EQ(status, 0);
                PNODIP(p, 0, 2, record);
            }
        });
        return p;
    }
    static int element_in(int sel, int number, const std::vector<int>& nodes) {
        int p = NONE();
        in_superelement(sel, [&] {
            int status = -99;
            NEWELB(kShell, number, 1, nodes, static_cast<int>(nodes.size()), p, status);
            ASSERT_EQ(status, 0);
        });
        return p;
    }
    // A strip of COUNT unit squares along x in SEL from x = X0, node numbers
    // from FIRST (bottom row, then top row), element numbers from ELEM.
    struct Strip {
        std::vector<int> bottom, top, elements;
    };
    static Strip strip(int sel, int count, float x0 = 0.0f, int first = 1, int elem = 1) {
        Strip s;
        for (int i = 0; i <= count; ++i) s.bottom.push_back(node_in(sel, first + i, x0 + static_cast<float>(i), 0.0f));
        for (int i = 0; i <= count; ++i)
            s.top.push_back(node_in(sel, first + count + 1 + i, x0 + static_cast<float>(i), 1.0f));
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            s.elements.push_back(element_in(sel, elem + static_cast<int>(i),
                                            {s.bottom[i], s.bottom[i + 1], s.top[i + 1], s.top[i]}));
        return s;
    }

    // Marks ELEMENTS of SEL as selected for a move, as the command's tags do.
    static void select(int sel, const std::vector<int>& elements) {
        in_superelement(sel, [&] {
            for (const int e : elements) PELTG(e, 2, 1);
        });
        int ptr = NONE(), status = -99;
        GIPASU(sel, 1, ptr, status);
        PASUTG(ptr, 2, 2, status);
        ASSERT_EQ(status, 0);
    }

    // Clears SEL's superelement tag of the move.
    static void unselect(int sel) {
        int ptr = NONE(), status = -99;
        GIPASU(sel, 1, ptr, status);
        PASUTG(ptr, 2, 0, status);
    }

    struct Result {
        int error = -99, status = -99;
    };
    static Result move(int destination, int eliminate = 0) {
        Result r;
        SELEDT(destination, 2, 2, 4, kTolerance, 123, 6, eliminate, 1, r.error, r.status);
        int status = 0;
        CURAUX(1, status);
        return r;
    }

    // Later reads of the log start after the lines written so far.
    void mark() { mark_ = log().size(); }
    std::vector<std::string> since_mark() const {
        std::vector<std::string> lines = log();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, lines.size())));
        return lines;
    }
    int said(const std::string& text) const {
        int count = 0;
        for (const std::string& line : since_mark()) {
            if (line.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    // The values of every line since the mark that holds LABEL, in order.
    std::vector<int> reported(const std::string& label) const {
        std::vector<int> out;
        for (const std::string& line : since_mark()) {
            const std::size_t at = line.find(label);
            if (at == std::string::npos) continue;
            out.push_back(std::stoi(line.substr(at + label.size())));
        }
        return out;
    }

    static int nodes_of(int sel) {
        int n = 0, m = 0;
        in_superelement(sel, [&] { NUMNOD(n, m); });
        return n;
    }
    static int elements_of(int sel) {
        int n = 0;
        in_superelement(sel, [&] { NUMELM(n); });
        return n;
    }
    // The codes of the node with external number NUMBER in SEL (all 0 without a record).
    static Codes codes_of(int sel, int number) {
        Codes codes{};
        in_superelement(sel, [&] {
            int node = NONE();
            GIPNOD(number, node);
            ASSERT_NE(node, NONE()) << number;
            int super = 0, n = 0, record = NONE(), link = NONE();
            GNODSP(node, super, codes, n, record, link);
        });
        return codes;
    }
    // The codes of the node of SEL at (X, Y, 0).
    static Codes codes_at(int sel, float x, float y) {
        Codes codes{-9, -9, -9, -9, -9, -9};
        in_superelement(sel, [&] {
            int node = NONE();
            for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
                std::array<float, 3> xyz{};
                GNODXZ(node, xyz);
                if (xyz[0] != x || xyz[1] != y) continue;
                int super = 0, n = 0, record = NONE(), link = NONE();
                GNODSP(node, super, codes, n, record, link);
                return;
            }
        });
        return codes;
    }
};

constexpr Codes kSuper{4, 4, 4, 4, 4, 4};
constexpr Codes kFree{0, 0, 0, 0, 0, 0};

// Each case moves some elements of a strip in superelement 1 into the empty
// superelement 2 and reads the counts the move reports.
TEST_F(SuperelementMove, CountsOfOneSource) {
    struct Case {
        const char* what;
        int count;                 // squares in the strip
        std::vector<int> moved;    // positions of the moved squares
        bool fixed_shared_node;    // the bottom node at x = 1 fixed in x
        int new_nodes, new_super, elements, deleted, made_super, overridden;
    };
    const std::vector<Case> cases = {
        {"one end element out of a strip of two", 2, {1}, false, 4, 2, 1, 2, 2, 0},
        {"the middle of three", 3, {1}, false, 4, 4, 1, 0, 4, 0},
        {"the whole strip", 2, {0, 1}, false, 6, 0, 2, 6, 0, 0},
        {"a fixed node on the cut", 2, {1}, true, 4, 2, 1, 2, 2, 1},
    };
    int src = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        src += 2;
        const int dst = src + 1;
        int status = -99;
        make_superelement(src);
        make_superelement(dst);
        const Strip s = strip(src, c.count);
        if (c.fixed_shared_node) {
            const Codes fixed{1, 0, 0, 0, 0, 0};
            in_superelement(src, [&] {
                int record = NONE();
                NEWBND(0, fixed, NONE(), record, status);
                PNODIP(s.bottom[1], 0, 2, record);
            });
        }
        std::vector<int> moved;
        for (const int k : c.moved) moved.push_back(s.elements[static_cast<std::size_t>(k)]);
        select(src, moved);
        mark();
        const Result r = move(dst);
        unselect(src);
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(reported("NO. OF NEW NODES IN DESTINATION:"), std::vector<int>{c.new_nodes});
        EXPECT_EQ(reported("NO. OF NEW SUPER NODES IN DESTINATION:"), std::vector<int>{c.new_super});
        EXPECT_EQ(reported("NO. OF ELEMENTS MOVED TO DESTINATION:"), std::vector<int>{c.elements});
        EXPECT_EQ(reported("NO. OF NODES DELETED FROM SOURCE:"), std::vector<int>{c.deleted});
        EXPECT_EQ(reported("NO. OF NODES MADE SUPER IN SOURCE:"), std::vector<int>{c.made_super});
        EXPECT_EQ(reported("FIXED D.O.F.S ARE OVERRIDED WITH SUPER:"),
                  c.overridden == 0 ? std::vector<int>{} : std::vector<int>{c.overridden});
        EXPECT_EQ(said("NO ATTEMPT TO ELIM. SUPER NODES IN DESTINATION"), 1);
        EXPECT_EQ(nodes_of(dst), c.new_nodes);
        EXPECT_EQ(elements_of(dst), c.elements);
        EXPECT_EQ(nodes_of(src), 2 * (c.count + 1) - c.deleted);
        EXPECT_EQ(elements_of(src), c.count - c.elements);
        if (c.made_super > 0) {
            // The node on the cut is super on both sides, the fixed code overridden.
            EXPECT_EQ(codes_at(src, 1.0f, 0.0f), kSuper);
            EXPECT_EQ(codes_at(dst, 1.0f, 0.0f), kSuper);
        }
    }
}

TEST_F(SuperelementMove, SelectingOnlyDestinationElementsVisitsNoSource) {
    make_superelement(2);
    const Strip s = strip(2, 1);
    select(2, s.elements);
    mark();
    const Result r = move(2);
    EXPECT_EQ(r.error, 0);
    EXPECT_TRUE(reported("SOURCE SUPER ELEMENT:").empty());
    EXPECT_EQ(said("NO ATTEMPT TO ELIM. SUPER NODES IN DESTINATION"), 1);
    EXPECT_EQ(elements_of(2), 1);
}

// Two sources in one move: the super node the first one made in the
// destination is the counterpart of the second one's super node there.
TEST_F(SuperelementMove, SecondSourceReusesTheFirstOnesSuperNode) {
    make_superelement(2);
    make_superelement(3);
    const Strip one = strip(1, 2);
    // Superelement 3: one square from x = 1 whose left nodes are super already.
    const int a = node_in(3, 1, 1.0f, 0.0f, &kSuper);
    const int b = node_in(3, 2, 2.0f, 0.0f);
    const int c = node_in(3, 3, 2.0f, 1.0f);
    const int d = node_in(3, 4, 1.0f, 1.0f, &kSuper);
    const int three = element_in(3, 1, {a, b, c, d});
    select(1, {one.elements[1]});
    select(3, {three});
    mark();
    const Result r = move(2);
    ASSERT_EQ(r.error, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(reported("SOURCE SUPER ELEMENT:"), (std::vector<int>{1, 3}));
    EXPECT_EQ(reported("NO. OF NEW NODES IN DESTINATION:"), (std::vector<int>{4, 2}));
    EXPECT_EQ(reported("NO. OF NEW SUPER NODES IN DESTINATION:"), (std::vector<int>{2, 0}));
    EXPECT_EQ(reported("NO. OF NODES DELETED FROM SOURCE:"), (std::vector<int>{2, 4}));
    EXPECT_EQ(nodes_of(2), 6);
    EXPECT_EQ(elements_of(2), 2);
    EXPECT_EQ(nodes_of(3), 0);
    // Both copies use the one node at (1, 0).
    int shared = 0;
    in_superelement(2, [&] {
        for (int e = NONE(), k = 0; k < 2; ++k) {
            if (k == 0) GFSELM(e);
            else GNXELM(e, e);
            std::array<int, 4> nodes{};
            int n = 0;
            GELBIP(e, 4, nodes, n);
            for (const int node : nodes) {
                std::array<float, 3> xyz{};
                GNODXZ(node, xyz);
                if (xyz[0] == 1.0f && xyz[1] == 0.0f) ++shared;
            }
        }
    });
    EXPECT_EQ(shared, 2);
}

// With ELIMINATE-SUPER-DOFS a super node whose elements all move loses its
// super codes in the destination unless another superelement still has a
// super node there.
TEST_F(SuperelementMove, EliminationKeepsOnlySuperNodesThatStillJoinTwoSuperelements) {
    struct Case {
        const char* what;
        float x0, y0;  // the destination's super node; far from those of the other cases
        bool third;    // a third superelement has a super node at (x0, third_y)
        float third_y;
    } cases[] = {
        {"nothing joins there", 0.0f, 0.0f, false, 0.0f},
        {"a third superelement joins there", 100.0f, 0.0f, true, 0.09f},
        // The difference rounds to the tolerance exactly, two tolerances' cells apart.
        {"a third superelement joins at the tolerance", 200.0f, kTolerance, true, -1.0e-9f},
    };
    int src = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        src += 3;
        const int dst = src + 1, third = src + 2;
        make_superelement(src);
        make_superelement(dst);
        make_superelement(third);
        // The destination has a super node at (x0, y0); the source's square
        // there is its only element.
        node_in(dst, 1, k.x0, k.y0, &kSuper);
        const int a = node_in(src, 1, k.x0 + 0.05f, k.y0, &kSuper);
        const int b = node_in(src, 2, k.x0 + 1.0f, k.y0);
        const int c = node_in(src, 3, k.x0 + 1.0f, k.y0 + 1.0f);
        const int d = node_in(src, 4, k.x0, k.y0 + 1.0f);
        const int e = element_in(src, 1, {a, b, c, d});
        if (k.third) node_in(third, 1, k.x0, k.third_y, &kSuper);
        select(src, {e});
        mark();
        const Result r = move(dst, 1);
        unselect(src);
        ASSERT_EQ(r.error, 0);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(reported("NO. OF NEW NODES IN DESTINATION:"), std::vector<int>{3});
        EXPECT_EQ(nodes_of(dst), 4);
        EXPECT_EQ(reported("NO. OF SUPER NODES ELIM. IN DESTINATION:"), std::vector<int>{k.third ? 0 : 1});
        EXPECT_EQ(codes_of(dst, 1), k.third ? kSuper : kFree);
    }
}

TEST_F(SuperelementMove, LoadsOfASharedNodeRemainOnlyOnTheDestinationCopy) {
    make_superelement(2);
    const Strip s = strip(1, 2);
    in_superelement(1, [&] {
        const std::array<int, 1> key{1};
        int record = NONE(), status = -99;
        NEWLOD(7, 2, s.bottom[1], 2, key, 0, 6, record, status);
        ASSERT_EQ(status, 0);
    });
    select(1, {s.elements[1]});
    ASSERT_EQ(move(2).error, 0);
    const auto load_head = [&](int sel) {
        int head = NONE();
        in_superelement(sel, [&] {
            int node = NONE();
            GIPNOD(2, node);
            if (sel == 2) {
                // The copy: the destination node at (1, 0).
                for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
                    std::array<float, 3> xyz{};
                    GNODXZ(node, xyz);
                    if (xyz[0] == 1.0f && xyz[1] == 0.0f) break;
                }
            }
            ASSERT_NE(node, NONE());
            GNODIP(node, 0, 52, head);
        });
        return head;
    };
    EXPECT_EQ(load_head(1), NONE());
    EXPECT_NE(load_head(2), NONE());
}

// DLNSEL takes the loads off the tagged nodes only, or off every node with the whole flag.
TEST_F(SuperelementMove, NodeLoadRemovalTakesTaggedOrAllNodes) {
    for (const int whole : {0, 1}) {
        SCOPED_TRACE(whole);
        const int sel = 20 + whole;
        make_superelement(sel);
        const int tagged = node_in(sel, 1, 0.0f, 0.0f);
        const int untagged = node_in(sel, 2, 1.0f, 0.0f);
        in_superelement(sel, [&] {
            const std::array<int, 1> key{1};
            for (const int node : {tagged, untagged}) {
                int record = NONE(), status = -99;
                NEWLOD(3, 2, node, 2, key, 0, 6, record, status);
                ASSERT_EQ(status, 0);
            }
            PNODTG(tagged, 4, 2);
        });
        int error = -99, status = -99;
        DLNSEL(sel, 4, whole, error, status);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(status, 0);
        int head_tagged = NONE(), head_untagged = NONE();
        in_superelement(sel, [&] {
            GNODIP(tagged, 0, 52, head_tagged);
            GNODIP(untagged, 0, 52, head_untagged);
        });
        EXPECT_EQ(head_tagged, NONE());
        EXPECT_EQ(head_untagged == NONE(), whole == 1);
    }
}

// A copy that fails leaves no copy of its source; a source moved before it
// stays moved.
TEST_F(SuperelementMove, FailedSourceLeavesNoCopyAndEarlierSourcesStayMoved) {
    make_superelement(2);
    make_superelement(3);
    const Strip one = strip(1, 2);
    const Strip three = strip(3, 2, 10.0f);
    in_superelement(3, [&] {
        const std::vector<float> reals(61, 1.0f);
        int section = NONE(), status = -99;
        NEWSCT(5, 1, 0, reals, 61, section, status);
        ASSERT_EQ(status, 0);
        PELIP(three.elements[1], 1, 8, section);
    });
    select(1, {one.elements[1]});
    select(3, three.elements);
    mark();
    const Result r = move(2);
    EXPECT_EQ(r.error, -6);
    EXPECT_EQ(said("ARRAY OF SECTION DATA TOO LARGE"), 1);
    // Superelement 1 moved: its element and nodes are in the destination.
    EXPECT_EQ(elements_of(1), 1);
    EXPECT_EQ(elements_of(2), 1);
    EXPECT_EQ(nodes_of(2), 4);
    // Superelement 3 untouched and not copied.
    EXPECT_EQ(elements_of(3), 2);
    EXPECT_EQ(nodes_of(3), 6);
    int sections = 0;
    in_superelement(2, [&] { NUMSCT(sections); });
    EXPECT_EQ(sections, 0);
    EXPECT_TRUE(reported("NO. OF ELEMENTS MOVED TO DESTINATION:") == std::vector<int>{1});
}

// A destination whose model file has no room for a record the move needs
// (its directory page full): the move ends with the full-file status, its
// copies are removed again and the source keeps everything, so that no
// element exists twice.
TEST_F(SuperelementMove, FullDestinationLeavesNoCopyAndTheSourceWhole) {
    make_superelement(2);
    const Strip s = strip(1, 2);
    // The second element's load is the first record of its kind the
    // destination needs: the first element is copied before the copy fails.
    in_superelement(1, [&] {
        const int key[1] = {1};
        int load = NONE(), status = -99;
        NEWLOD(1, 4, s.elements[1], 2, key, 0, 1, load, status);
        ASSERT_EQ(status, 0);
    });
    // The destination holds an element and its nodes, one of them with
    // boundary codes: the copies of nodes and of the first element find room
    // in their records. Then its directory page is filled: descriptors first,
    // then page slots.
    const Strip kept = strip(2, 1, 10.0f);
    in_superelement(2, [&] {
        int status = -99, record = NONE();
        NEWBND(0, kFree, NONE(), record, status);
        ASSERT_EQ(status, 0);
        PNODIP(kept.bottom[0], 0, 2, record);
        int type = 5000;
        status = 0;
        for (; status == 0; ++type) NEWTYP(type, 1, 1, 0, 0, 0, 0, 0, status);
        status = 0;
        for (int t = 5000; t < type - 1 && status == 0; ++t) static_cast<void>(NEWDAT(t, 1, status));
        ASSERT_EQ(status, -12);
    });
    select(1, s.elements);
    mark();
    const Result r = move(2);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.status, -12);
    EXPECT_EQ(said("DIRECTORY OVERFLOW."), 1);
    EXPECT_EQ(elements_of(1), 2);
    EXPECT_EQ(nodes_of(1), 6);
    EXPECT_EQ(elements_of(2), 1);
    EXPECT_EQ(nodes_of(2), 4);
    EXPECT_EQ(reported("NO. OF NEW NODES IN DESTINATION:"), std::vector<int>{6});
    EXPECT_TRUE(reported("NO. OF ELEMENTS MOVED TO DESTINATION:").empty());
}

// Loads of kinds no step of the move removes (node kinds 5 and 6, element
// kinds 7 and 8) go with the node or element deleted from the source; the
// move does not stop on them.
TEST_F(SuperelementMove, LoadsOfEveryKindGoWithWhatLeavesTheSource) {
    make_superelement(2);
    const Strip s = strip(1, 2);
    in_superelement(1, [&] {
        const struct {
            int kind, target;
        } loads[] = {{5, s.bottom[0]}, {6, s.top[2]}, {5, s.top[1]}, {7, s.elements[0]}, {8, s.elements[1]}};
        for (const auto& l : loads) {
            int record = NONE(), status = -99;
            NEWLOD(1, l.kind, l.target, 1, std::span<const int>(), 0, 1, record, status);
            ASSERT_EQ(status, 0) << l.kind;
        }
    });
    select(1, s.elements);
    mark();
    const Result r = move(2);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(reported("NO. OF ELEMENTS MOVED TO DESTINATION:"), std::vector<int>{2});
    EXPECT_EQ(reported("NO. OF NODES DELETED FROM SOURCE:"), std::vector<int>{6});
    EXPECT_EQ(elements_of(1), 0);
    EXPECT_EQ(nodes_of(1), 0);
    EXPECT_EQ(elements_of(2), 2);
    EXPECT_EQ(nodes_of(2), 6);
    // No load of the source is left pointing at a deleted record.
    in_superelement(1, [&] {
        int loadcase = NONE();
        GKYLOD(1, loadcase);
        if (loadcase == NONE()) return;
        for (const int kind : {5, 6, 7, 8}) {
            int head = NONE();
            GLCAIP(loadcase, 50 + kind, head);
            EXPECT_EQ(head, NONE()) << kind;
        }
    });
}

TEST_F(SuperelementMove, InvalidMessageNumberIsAMisuse) {
    MSGMIS("NO ABORT", "", 0);
    SELMSG(-1008);
    EXPECT_TRUE(log_contains("INVALID MESSAGE NUMBER"));
}

// --- The commands --------------------------------------------------------------------------

class SuperelementCommands : public SuperelementMove {
protected:
    void SetUp() override {
        SuperelementMove::SetUp();
        // The load cases waiting for their transfer to the mesh: none.
        int head = NONE(), status = -99;
        NEQSEQ(head, status);
        ASSERT_EQ(status, 0);
        PUTI(165, head);
    }

    int run(int mode, const std::vector<std::string>& lines) {
        input(lines);
        int status = -99;
        CHSUEL(mode, status);
        return status;
    }
};

TEST_F(SuperelementCommands, CreateRefusesNumbersInUseAndOutOfRange) {
    EXPECT_EQ(run(1, {"2 GLOBAL"}), 0);
    EXPECT_EQ(run(1, {"1", "2", "0", "-4", "2000001", "7 GLOBAL"}), 0);
    EXPECT_EQ(said("SUPER ELEMENT        1 EXISTS ALREADY."), 1);
    EXPECT_EQ(said("SUPER ELEMENT        2 EXISTS ALREADY."), 1);
    EXPECT_EQ(said("MUST BE BETWEEN 1 AND"), 3);
    for (const int number : {2, 7}) {
        int exists = 0, status = -99, ptr = NONE(), tag = -1;
        EXSSEL(number, 0, exists, status);
        EXPECT_EQ(exists, 1) << number;
        GIPASU(number, 1, ptr, status);
        ASSERT_NE(ptr, NONE()) << number;
        GASUTG(ptr, 1, tag, status);
        EXPECT_EQ(tag, 1) << number;
    }
    int exists = 1, status = -99;
    EXSSEL(0, 0, exists, status);
    EXPECT_EQ(exists, 0);
}

TEST_F(SuperelementCommands, ChangeAsksAgainForADestinationThatDoesNotExistAndEndsOnNothingSelected) {
    make_superelement(2);
    EXPECT_EQ(run(0, {"9", "0", "-1", "2 END"}), 0);
    EXPECT_EQ(said("SUPER ELEMENT       9 DOES NOT EXIST."), 1);
    EXPECT_EQ(said("SUPER ELEMENT       0 DOES NOT EXIST."), 1);
    EXPECT_EQ(said("SUPER ELEMENT      -1 DOES NOT EXIST."), 1);
    EXPECT_EQ(said("NO ELEMENTS SELECTED."), 1);
}

// A move that failed leaves its tags set; the next move takes only what it selects.
TEST_F(SuperelementCommands, SecondMoveAfterAFailedOneMovesOnlyWhatItSelected) {
    make_superelement(2);
    const Strip s = strip(1, 3, 0.0f, 1, 11);
    in_superelement(1, [&] {
        const std::vector<float> reals(61, 1.0f);
        int section = NONE(), status = -99;
        NEWSCT(5, 1, 0, reals, 61, section, status);
        ASSERT_EQ(status, 0);
        PELIP(s.elements[0], 1, 8, section);
    });
    EXPECT_EQ(run(0, {"2 ELEMENT-NUMBER 11 END KEEP-SUPER-DOFS"}), 0);
    EXPECT_EQ(said("ARRAY OF SECTION DATA TOO LARGE"), 1);
    EXPECT_EQ(elements_of(2), 0);
    EXPECT_EQ(nodes_of(2), 0);

    mark();
    EXPECT_EQ(run(0, {"2 ELEMENT-NUMBER 13 END KEEP-SUPER-DOFS"}), 0);
    EXPECT_EQ(said("ARRAY OF SECTION DATA TOO LARGE"), 0);
    EXPECT_EQ(reported("NO. OF ELEMENTS MOVED TO DESTINATION:"), std::vector<int>{1});
    EXPECT_EQ(elements_of(1), 2);
    EXPECT_EQ(elements_of(2), 1);
    int moved = NONE();
    in_superelement(2, [&] { GFSELM(moved); });
    in_superelement(2, [&] {
        std::array<int, 4> nodes{};
        int n = 0;
        GELBIP(moved, 4, nodes, n);
        std::array<float, 3> xyz{};
        GNODXZ(nodes[0], xyz);
        EXPECT_EQ(xyz[0], 2.0f);
    });
}

}  // namespace
}  // namespace vantel
