// Tests of the name input and the selection input on a small named model:
// the character rules by mode, masks asked again, bracketed lists with
// EXCLUDE and their prompts, expansion of a body, node groups and WITH.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/names_fixture.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"

namespace vantel {
namespace {

class SelectionInput : public testing_support::NamesFixture {
protected:
    // One question of the name input on the line TEXT: the code, type and item.
    struct Answer {
        int icode = -9, itype = -9, iref = -9;
        std::string name;
    };
    Answer ask(const std::string& text, int mode, std::vector<int> types = {120, 130}) {
        input({text, "END"});
        Answer a;
        std::string name(8, ' ');
        int nchar = 0;
        PFMNAM(name, nchar, a.iref, a.itype, a.icode, -204, -1, -121, mode, types, static_cast<int>(types.size()));
        a.name = name.substr(0, static_cast<std::size_t>(std::max(nchar, 0)));
        return a;
    }
    int select(int mask, int opt, std::initializer_list<std::string> lines, int ilist = 1) {
        input(lines);
        int iset = -9;
        PF3GEO(mask, 0, ilist, iset, opt);
        return iset;
    }
};

TEST_F(SelectionInput, CharacterRulesDependOnTheMode) {
    const int xa = named(120, "XA");
    named(120, "AX");
    // A new name in mode 1, refused when in use or when it starts with X.
    Answer a = ask("P1", 1);
    EXPECT_EQ(a.icode, 0);
    EXPECT_EQ(a.iref, NONE());
    EXPECT_EQ(a.name, "P1");
    for (const int mode : {1, 4, 7}) {
        a = ask("XA", mode);
        EXPECT_EQ(a.icode, 1) << mode;   // refused, then END
        EXPECT_TRUE(log_holds("ILLEGAL CHARACTER USED IN XA")) << mode;
    }
    a = ask("XA", 3);
    EXPECT_EQ(a.icode, 0);
    EXPECT_EQ(a.iref, xa);
    EXPECT_EQ(a.itype, 120);
    a = ask("AX", 4);
    EXPECT_EQ(a.icode, 1);   // passes the characters, but AX is in use
    EXPECT_TRUE(log_holds("THE NAME AX        IS ALREADY"));
    a = ask("AX", 6);
    EXPECT_EQ(a.icode, 0);
    // A line is not of the wanted types.
    named(130, "L1");
    a = ask("L1", 3, {120});
    EXPECT_EQ(a.icode, 1);
    EXPECT_TRUE(log_holds("THE NAME L1        IS NOT"));
    // "#" and "." are never allowed; "+" only where masks are.
    for (const std::string text : {"A#", "A.B", "A+"}) {
        a = ask(text, 3);
        EXPECT_EQ(a.icode, 1) << text;
    }
    a = ask("A+", 4);
    EXPECT_EQ(a.icode, 0);
    EXPECT_EQ(a.name, "A+");
}

TEST_F(SelectionInput, MaskThatMatchesNothingIsAskedAgain) {
    const int l2 = named(130, "L2");
    Answer a = ask("P*", 6);
    EXPECT_EQ(a.icode, 1);
    EXPECT_TRUE(log_holds("MASKED NAME GIVEN DID NOT MATCH ANY NAMES."));
    a = ask("L*", 6);
    EXPECT_EQ(a.itype, 170);
    EXPECT_EQ(members(a.iref, 130), std::vector<int>{l2});
    DMDEL(a.iref);
}

TEST_F(SelectionInput, BracketedListWithExcludeAndItsPrompt) {
    named(120, "P1");
    const int l2 = named(130, "L2");
    input({"(", "P1", "L2", "EXCLUDE", "P1", ")"});
    int iset = -9;
    SELGEO(1, 1, 0, 0, 0, 0, 1, iset);
    ASSERT_NE(iset, NONE());
    EXPECT_TRUE(members(iset, 120).empty());
    EXPECT_EQ(members(iset, 130), std::vector<int>{l2});
    const std::vector<std::string> shown = prompts();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find("Include Points or Lines"), std::string::npos);
    EXPECT_NE(shown.back().find("Exclude Points or Lines"), std::string::npos);
    std::string open(8, ' '), close(8, ' ');
    EXPECT_EQ(selection_texts(open, close), 0);   // framing off on return
}

TEST_F(SelectionInput, EndAtOnceGivesNoSetAndAllKindsAlwaysAdd) {
    EXPECT_EQ(select(3, 0, {"END"}), NONE());
    EXPECT_EQ(select(3, 0, {"END"}, 0), NONE());
    const int p1 = named(120, "P1");
    const int p2 = named(120, "P2");
    const int iset = select(3, 0, {"( EXCLUDE ALL-POINTS-INCLUDED )"});
    EXPECT_EQ(members(iset, 120), (std::vector<int>{p1, p2}));
    EXPECT_EQ(all_of_kind_flag(1), 0);   // not the first answer
    select(3, 0, {"ALL-POINTS-INCLUDED"});
    EXPECT_EQ(all_of_kind_flag(1), 1);
}

TEST_F(SelectionInput, BodyExpandsToSurfacesLinesPointsAndTheirNodes) {
    std::array<int, 3> points{};
    for (int& p : points) p = make(120);
    std::array<int, 3> lines{};
    for (std::size_t i = 0; i < 3; ++i) {
        lines[i] = make_line(points[i], points[(i + 1) % 3]);
        set_word(130, lines[i], 9, 0);
    }
    const int surface = make_surface({lines.begin(), lines.end()});
    const int body = make_body({surface});
    name_item(150, body, "B1");
    const int node = node_in_selection(7, 0, 0, 0, 0, NONE());
    const std::array<int, 1> point_node{node};
    PNAPNT(points[0], 1, 1, 1, point_node);

    const int iset = select(8, 1 + 2 + 4 + 512, {"B1"}, 0);
    ASSERT_NE(iset, NONE());
    EXPECT_EQ(members(iset, 150), std::vector<int>{body});
    EXPECT_EQ(members(iset, 140), std::vector<int>{surface});
    EXPECT_EQ(members(iset, 130), (std::vector<int>{lines.begin(), lines.end()}));
    EXPECT_EQ(members(iset, 120), (std::vector<int>{points.begin(), points.end()}));
    EXPECT_EQ(members(iset, 10), std::vector<int>{node});

    // All bodies as a whole kind are expanded too.
    const int all = select(8, 1, {"ALL-BODIES-INCLUDED"});
    EXPECT_EQ(members(all, 150), std::vector<int>{body});
    EXPECT_EQ(members(all, 140), std::vector<int>{surface});
    EXPECT_EQ(all_of_kind_flag(4), 1);
}

TEST_F(SelectionInput, NodeGroupsTakeTheExistingNodesOfTheRange) {
    std::vector<int> nodes;
    for (const int n : {5, 10, 15, 17, 20, 25}) nodes.push_back(node_in_selection(n, 0, 0, 0, 0, NONE()));
    struct Case {
        std::string group;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"10 20 5", {nodes[1], nodes[2], nodes[4]}},
        {"1 2000000000 1", nodes},                                  // walks the nodes, not the range
        {"2147483640 2147483647 3", {}},                            // stops before passing the largest integer
        {"20 10 1", {}},
        {"10 20 0", {}},
    };
    for (const Case& c : cases) {
        const int iset = select(16, 0, {"( NODE-GROUP " + c.group + " )"});
        std::vector<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(members(iset, 10), expected) << c.group;
    }
    const int iset = select(16, 0, {"( NODE-NUMBER 17 99 25 END )"});
    std::vector<int> expected{nodes[3], nodes[5]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members(iset, 10), expected);
}

TEST_F(SelectionInput, WithThicknessKeepsTheSurfacesInTheRange) {
    const int thick10 = named(140, "S10");
    const int thick105 = named(140, "S105");
    const int by_expression = named(140, "SEXP");
    set_real(140, thick10, 25, 10.0f);
    set_real(140, thick105, 25, 10.5f);
    set_real(140, by_expression, 25, 7.0f);
    set_word(140, by_expression, 15, thick10);   // a thickness record: not a plain value
    const int iset = select(4, 0, {"( S* WITH THICKNESS 5 10 )"});
    EXPECT_EQ(members(iset, 140), std::vector<int>{thick10});
    // END of the WITH menu leaves the selection as it was.
    const int all = select(4, 0, {"( S* WITH END )"});
    EXPECT_EQ(members(all, 140).size(), 3u);
}

TEST_F(SelectionInput, WithThicknessAndSectionReadTheSectionAttributeOfEachElementNode) {
    const int p1 = make(120), p2 = make(120);
    const int line = make_line(p1, p2);
    std::vector<int> nodes;
    for (int n = 1; n <= 4; ++n) nodes.push_back(node_in_selection(n, static_cast<float>(n), 0, 0, 0, NONE()));
    const int thick10 = make_element({nodes[0], nodes[1]}, 130, line);
    const int thick105 = make_element({nodes[1], nodes[2]}, 130, line);
    const int beam = make_element({nodes[2], nodes[3]}, 130, line);     // a beam section, no thickness
    make_element({nodes[3], nodes[0]}, 130, line);                      // no section at all
    int sbeam = NONE();
    in_selection([&] {
        int status = -99;
        int s10 = NONE(), s105 = NONE();
        const std::array<float, 1> t10{10.0f}, t105{10.5f};
        const std::array<float, 2> pipe{7.0f, 1.0f};
        NEWSCT(1, 8, 0, t10, 1, s10, status);
        NEWSCT(2, 8, 0, t105, 1, s105, status);
        NEWSCT(3, 1, 0, pipe, 2, sbeam, status);
        ASSERT_EQ(status, 0);
        // The section attribute is kept per node of the element.
        for (int k = 1; k <= 2; ++k) {
            PELIP(thick10, k, 8, s10);
            PELIP(thick105, k, 8, s105);
            PELIP(beam, k, 8, sbeam);
        }
    });
    const int iset = select(32, 0, {"( ALL-ELEMENTS-INCLUDED WITH THICKNESS 5 10 )"});
    EXPECT_EQ(members(iset, 20), std::vector<int>{thick10});

    // WITH SECTION reads the same per-node attribute.
    int name = NONE(), flag = 0, status = -99;
    NEWNAM("PIPE", 4, name, flag, status);
    PNAMP(name, 30, sbeam);
    const int piped = select(32, 0, {"( ALL-ELEMENTS-INCLUDED WITH SECTION PIPE )"});
    EXPECT_EQ(members(piped, 20), std::vector<int>{beam});
}

TEST_F(SelectionInput, SuperElementTakesAllItsElementsAndNodesAfterAnUnknownNumberIsAskedAgain) {
    int status = -99;
    NEWSEL(2, 0, status);
    ASSERT_EQ(status, 0);
    // An unknown number is refused and the rest of its line dropped.
    const int iset = select(4096 + 32 + 16, 0, {"( SUPER-ELEMENT 7 2", "2 )"});
    ASSERT_NE(iset, NONE());
    OPNSET(iset, status);
    for (const int type : {20, 10}) {
        int whole = -9;
        ALLSET(iset, 2, 0, type, whole);
        EXPECT_EQ(whole, 1) << type;
    }
    CLOSET(iset);
    EXPECT_TRUE(log_holds("THE SELECTED SUPER ELEMENT DOES NOT EXIST"));
}

TEST_F(SelectionInput, CoordinateSystemIsGlobalOrANamedTransformation) {
    int transformation = NONE(), status = 0;
    transformation = NEWDAT(70, 10, status);
    ASSERT_EQ(status, 0);
    int name = NONE(), flag = 0;
    NEWNAM("TR1", 3, name, flag, status);
    PNAMP(name, 70, transformation);
    named(120, "P1");
    struct Case {
        std::string typed;
        int expected;
    };
    const std::vector<Case> cases{{"GLOBAL TR1", NONE()},
                                  {"END TR1", NONE()},
                                  {"TRANSFORMED TR1", transformation},
                                  {"TRANSFORMED P1 END", NONE()},   // a point is refused, then END
                                  {"TRANSFORMED END", NONE()}};
    for (const Case& c : cases) {
        input({c.typed});
        int iref = -9;
        ASKCHN(iref);
        EXPECT_EQ(iref, c.expected) << c.typed;
    }
}

TEST_F(SelectionInput, AnAbandonInsideTheListEndsTheSelection) {
    make(120);
    // ".." answers a question that an entry of the list asks itself.
    for (const std::string line : {"( GEOMETRY-OF-ELEMENT ..", "( WITH .."}) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(select(1, 0, {line, "END )"}));
        EXPECT_NE(CMDABT(), 0);
    }
}

TEST_F(SelectionInput, AfterASemicolonALoopOfNamesEndsAsOnEnd) {
    const std::array<int, 1> types{170};
    input({"A;B C", "D"});
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = -9;
    PFMNAM(name, nchar, iref, itype, icode, -204, 0, -121, 1, types, 1);
    EXPECT_EQ(icode, 0);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(nchar)), "A");
    // The rest of the line gives only empty fields: each ends the loop.
    for (int round = 0; round < 2; ++round) {
        icode = -9;
        PFMNAM(name, nchar, iref, itype, icode, -204, 0, -121, 1, types, 1);
        EXPECT_EQ(icode, 1) << round;
        EXPECT_EQ(iref, NONE()) << round;
    }
}

TEST_F(SelectionInput, GeometryOfElementTakesItsOwnerAndJournalsTheName) {
    // The owner's name replaces the element numbers; a name that the list
    // would read as a keyword (A: ALL-LINES-INCLUDED, E: EXCLUDE or END) is
    // quoted, and the journal line read back selects the same line.
    int node = 0;
    for (const std::string owner : {"L7", "A", "E"}) {
        SCOPED_TRACE(owner);
        const int p1 = make(120), p2 = make(120);
        const int line = make_line(p1, p2);
        name_item(130, line, owner);
        const int n1 = node_in_selection(++node, 0, 0, 0, 0, NONE());
        const int n2 = node_in_selection(++node, 1, 0, 0, 0, NONE());
        const int element = make_element({n1, n2}, 130, line);
        int number = 0;
        in_selection([&] { GELIDT(element, 206, number); });

        const CommandInputState& c = command_input();
        const auto from = static_cast<std::size_t>(std::max(0, c.logged_length));
        const int iset = select(2, 0, {"( GEOMETRY-OF-ELEMENT " + std::to_string(number) + " END )"});
        EXPECT_EQ(members(iset, 130), std::vector<int>{line});
        const std::string journal =
            c.journal.substr(from, static_cast<std::size_t>(std::max(0, c.logged_length)) - from);
        const std::string written = owner == "L7" ? owner : "'" + owner + "'";
        EXPECT_NE(journal.find("( " + written + " )"), std::string::npos) << journal;

        EXPECT_EQ(members(select(2, 0, {journal}), 130), std::vector<int>{line}) << journal;
    }
}

}  // namespace
}  // namespace vantel
