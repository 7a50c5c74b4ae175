// Tests of the element-type definitions: answers per type, the variable
// family's own numbering, side codes, and the tables' inner consistency.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <vector>

#include "modeldb/element_types.h"
#include "support/mathlib.h"
#include "support/run_log_fixture.h"
#include "support/text.h"

namespace vantel {
namespace {

using testing_support::RunLogFixture;

// Adds substring searches over the lines log() returns, so a test can check that a message was
// written and on how many lines.
class ElementTypes : public RunLogFixture {
protected:
    bool log_contains(const std::string& text) const {
        for (const std::string& line : log())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int count_in_log(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

// Returns the node list DTDSND gives for one side. The count may be larger than the array, which
// then holds only what fitted, so the copy stops at 32. The status comes back by reference, so
// callers check it in a statement after the call.
std::vector<int> side(int type, int iside, int& status) {
    std::array<int, 32> nodes{};
    int nn = 0;
    DTDSND(type, iside, nn, nodes, status);
    return {nodes.begin(), nodes.begin() + std::min<int>(nn, 32)};
}

// The counterpart of side() for lines, through DTDSDN, with the same cut at 32 nodes.
std::vector<int> line(int type, int iline, int& status) {
    std::array<int, 32> nodes{};
    int nn = 0;
    DTDSDN(type, iline, nn, nodes, status);
    return {nodes.begin(), nodes.begin() + std::min<int>(nn, 32)};
}

TEST_F(ElementTypes, AnswersPerType) {
    struct Case {
        int type;
        const char* name;
        int dim, nnod, nside, nline, family, status;
    };
    // The GHEX rows fit a numbering in which type minus 100 holds one bit per side with a face
    // node: 105 gives 5 = 1 + 4, sides 1 and 3, so 20 + 2 + 1 centre = 23 nodes. Type 100 has the
    // centre alone (21), 163 all six face nodes (27).
    const Case cases[] = {
        {2, "BEPS", 1, 2, 0, 0, 0, 0},      {9, "LQUA", 2, 4, 1, 4, 1, 0},
        {20, "IHEX", 3, 20, 6, 24, 5, 0},   {22, "  22", 3, 0, 0, 0, 0, 0},
        {28, "SCQS", 2, 8, 3, 6, 2, 0},     {38, "TRS3", 3, 12, 6, 24, 4, 0},
        {70, "MATR", -1, -1, 0, 0, 14, 0},  {100, "GHEX", 3, 21, 6, 24, 5, 0},
        {163, "GHEX", 3, 27, 6, 24, 5, 0},  {105, "GHEX", 3, 23, 6, 24, 5, 0},
        {4, "NONE", 0, 0, 0, 0, 0, -1},     {64, "NONE", 0, 0, 0, 0, 0, -1},
        {0, "NONE", 0, 0, 0, 0, 0, -1},     {99, "NONE", 0, 0, 0, 0, 0, -1},
        {164, "NONE", 0, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // No row expects 9, so an output that a routine leaves unset shows up as a mismatch.
        int dim = 9, nnod = 9, nside = 9, nline = 9, family = 9, status = 9;
        // The string's length is the field width: a four-letter name must come back with two
        // blanks after it and no asterisk left.
        std::string name(6, '*');
        DTDNAM(c.type, name, status);
        EXPECT_EQ(name, padded(c.name, 6));
        EXPECT_EQ(status, c.status);
        DTDDIM(c.type, dim, status);
        EXPECT_EQ(dim, c.dim);
        EXPECT_EQ(status, c.status);
        DTDNNO(c.type, nnod, status);
        EXPECT_EQ(nnod, c.nnod);
        DTDNSD(c.type, nside, status);
        EXPECT_EQ(nside, c.nside);
        // DTDNSD tells a known type without sides (-2) from an undefined type (-1). BEPS therefore
        // gives -2 here, although its own status in the table is 0.
        EXPECT_EQ(status, c.status != 0 ? -1 : (c.nside == 0 ? -2 : 0));
        DTDNCR(c.type, nline, status);
        EXPECT_EQ(nline, c.nline);
        DTDNSF(c.type, family, status);
        EXPECT_EQ(family, c.family);
        DTDCHK(c.type, status);
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(ElementTypes, RowTypesAndIdentification) {
    int row = 0;
    DTDTYP(20, row);
    EXPECT_EQ(row, 20);
    // Type 137 lies in the range 100 to 163 and is answered with row 100, whereas type 20 is its
    // own row.
    DTDTYP(137, row);
    EXPECT_EQ(row, 100);
    // A preset value shows that a type number out of range leaves the caller's row untouched.
    row = -5;
    DTDTYP(200, row);
    EXPECT_EQ(row, -5);
    EXPECT_EQ(DTDONE(), 1.0f);
    // The strings are sized beforehand because the results are compared at these lengths, trailing
    // blanks included. The x's in t4 show that it is really blanked.
    std::string name(10, ' '), title(30, ' '), version(10, ' '), t4(4, 'x'), t5(4, 'x'), date(11, ' ');
    DTDIDT(name, title, version, t4, t5, date);
    EXPECT_EQ(name, "DATDEF    ");
    EXPECT_EQ(trimmed(title), "ORBIK data definitions");
    EXPECT_EQ(trimmed(version), "5.5-03");
    EXPECT_EQ(t4, "    ");
    EXPECT_EQ(date, "10-FEB-2004");
}

TEST_F(ElementTypes, VariableFamilyOwnNumbering) {
    // Type 105: face nodes on sides 1 and 3 (own numbers 21, 22), centre 23.
    int status = 9;
    EXPECT_EQ(side(105, 2, status), (std::vector<int>{5, 11, 17, 16, 15, 10, 3, 4}));
    EXPECT_EQ(status, 0);
    // The face node comes last, after the eight nodes around the side. Side 2 above has no face
    // node and so lists only eight.
    EXPECT_EQ(side(105, 1, status), (std::vector<int>{7, 8, 1, 9, 13, 20, 19, 12, 21}));
    EXPECT_EQ(side(105, 3, status), (std::vector<int>{1, 2, 3, 10, 15, 14, 13, 9, 22}));
    int nn = 0;
    // The count follows the type's own face nodes: 8 + 1 on side 3, but 8 on side 4, which has
    // none.
    DTDEDG(105, 3, nn, status);
    EXPECT_EQ(nn, 9);
    DTDEDG(105, 4, nn, status);
    EXPECT_EQ(nn, 8);
    // Lines through absent face nodes keep their two end nodes.
    EXPECT_EQ(line(105, 13, status), (std::vector<int>{8, 4}));  // 8-25-4, side 5 absent
    EXPECT_EQ(line(105, 15, status), (std::vector<int>{9, 22, 10}));  // 9-23-10, side 3 present
    EXPECT_EQ(line(105, 21, status), (std::vector<int>{12, 21, 9}));
    DTDLSD(105, 13, nn, status);
    EXPECT_EQ(nn, 2);
    // Kinds and stencils in the own numbering.
    int kind = 9;
    DTDNKD(105, 23, kind);
    EXPECT_EQ(kind, 1);
    DTDNKD(105, 1, kind);
    EXPECT_EQ(kind, 0);
    std::array<int, 4> q{};
    // The stencil holds the four nodes lying between the corners of side 3, opposite ones paired:
    // in the side's list 2 is across from 14, and 10 from 9.
    DTDNDL(105, 3, 22, q, kind, status);  // own 22 = face node of side 3
    EXPECT_EQ(status, 0);
    EXPECT_EQ(q, (std::array<int, 4>{2, 14, 10, 9}));
    EXPECT_EQ(kind, 4);
    DTDNDL(105, 3, 23, q, kind, status);  // the centre node has no stencil
    EXPECT_EQ(status, 1);
    // Conversion of a full-numbered list.
    std::array<int, 5> full{21, 22, 23, 27, 4};
    nn = 5;
    // The count is both input and output: 5 entries go in and 4 remain, moved up to close the gap.
    DTDVNM(105, nn, full);
    EXPECT_EQ(nn, 4);
    EXPECT_EQ((std::array<int, 4>{full[0], full[1], full[2], full[3]}), (std::array<int, 4>{21, 22, 23, 4}));
}

TEST_F(ElementTypes, SidesLinesAndStatuses) {
    int status = 9;
    EXPECT_EQ(side(20, 6, status), (std::vector<int>{19, 20, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(status, 0);
    // Three refusals are told apart: -3 for a side number past the type's last, -2 for a type that
    // has no sides, -1 for an undefined type.
    side(20, 7, status);
    EXPECT_EQ(status, -3);
    side(2, 1, status);
    EXPECT_EQ(status, -2);
    side(4, 1, status);
    EXPECT_EQ(status, -1);
    // A shell's sides are its whole node list, whatever ISIDE says.
    EXPECT_EQ(side(28, 17, status), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line(30, 15, status), (std::vector<int>{6, 15}));
    line(30, 16, status);
    EXPECT_EQ(status, -3);
    line(11, 1, status);
    EXPECT_EQ(status, -2);
    // A caller's short array receives what fits; the count tells the whole.
    std::array<int, 3> few{};
    int nn = 0;
    DTDSND(20, 1, nn, few, status);
    EXPECT_EQ(nn, 8);
    EXPECT_EQ(few, (std::array<int, 3>{7, 8, 1}));
}

TEST_F(ElementTypes, RealFaces) {
    struct Case {
        int type, nface;
    };
    // Real faces are not the same as sides: type 38 declares 6 sides but has 4 faces. DTDNFC
    // returns no status, so the undefined type 4 answers 0 just as the line element 2 does.
    for (const Case c : {Case{20, 6}, Case{36, 6}, Case{37, 5}, Case{38, 4}, Case{31, 4}, Case{9, 1},
                         Case{57, 2}, Case{2, 0}, Case{4, 0}, Case{130, 6}}) {
        int nface = -9;
        DTDNFC(c.type, nface);
        EXPECT_EQ(nface, c.nface) << c.type;
    }
    std::array<int, 27> nodes{};
    int nn = 0;
    int status = 9;
    ELBNSD(37, 2, nn, nodes, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::vector<int>(nodes.begin(), nodes.begin() + nn), (std::vector<int>{11, 12, 7, 8, 9, 13, 14, 15}));
    ELBNSD(130, 1, nn, nodes, status);  // face nodes are not part of a real face
    EXPECT_EQ(nn, 8);
    ELBNSD(8, 5, nn, nodes, status);  // a surface element is its own face
    EXPECT_EQ(status, 0);
    EXPECT_EQ(nn, 8);
    ELBNSD(70, 1, nn, nodes, status);
    EXPECT_EQ(nn, 0);
    // Type 38 has four real faces, so face 5 is refused, although its side count would allow it.
    ELBNSD(38, 5, nn, nodes, status);
    EXPECT_EQ(status, -3);
}

TEST_F(ElementTypes, SideCodes) {
    std::array<int, 6> sides{};
    int n = 0;
    int status = 9;
    // A code has one decimal digit per side, side 1 leftmost. For six sides 1000 reads as 001000,
    // which marks side 3, and 1001 below marks sides 3 and 6.
    ELBNEX(20, 1000, n, sides, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(sides[0], 3);
    EXPECT_FALSE(log_contains("ELBNEX MORE THAN ONE SIDE SPECIFIED"));

    ELBNEX(20, 1001, n, sides, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(sides[0], 3);
    EXPECT_EQ(sides[1], 6);
    // Counted before the next call, which names several sides as well.
    EXPECT_EQ(count_in_log("ELBNEX MORE THAN ONE SIDE SPECIFIED"), 1);

    ELBNEX(20, 111111, n, sides, status);
    EXPECT_EQ(n, 6);
    ELBNEX(30, 10000, n, sides, status);  // five sides: the leftmost of five digits
    EXPECT_EQ(sides[0], 1);
    // Refused in turn: a negative code, one that marks no side, two with a digit other than 0 or
    // 1, and one with seven digits.
    for (int bad : {-1, 0, 111112, 2, 1000000}) {
        ELBNEX(20, bad, n, sides, status);
        EXPECT_EQ(status, -2) << bad;
    }
    ELBNEX(30, 100000, n, sides, status);  // six digits for a five-sided solid
    EXPECT_EQ(status, -2);
    ELBNEX(9, 4, n, sides, status);  // a surface element: the code is the side
    EXPECT_EQ(n, 1);
    EXPECT_EQ(sides[0], 4);
    ELBNEX(4, 1, n, sides, status);
    EXPECT_EQ(status, -1);
}

TEST_F(ElementTypes, NodeKinds) {
    int kind = 9;
    // Node 2 lies between corners 1 and 3 and has kind 1; the corner 3 has kind 0.
    DTDNKD(20, 2, kind);
    EXPECT_EQ(kind, 1);
    DTDNKD(20, 3, kind);
    EXPECT_EQ(kind, 0);
    // This must be checked before the call with node 21, which writes the message.
    EXPECT_FALSE(log_contains("ILLEGAL NODE NUMBER"));
    DTDNKD(20, 21, kind);
    EXPECT_EQ(kind, -2);
    EXPECT_TRUE(log_contains("ILLEGAL NODE NUMBER     21"));
    DTDNKD(4, 1, kind);
    EXPECT_EQ(kind, -1);
}

TEST_F(ElementTypes, StencilLookup) {
    std::array<int, 4> q{};
    int kind = 0;
    int status = 9;
    // The wanted entry is the third for this node, so a search that stopped at the node and
    // ignored the side would return the stencil of side 1.
    DTDNDL(20, 5, 1, q, kind, status);  // node 1: entries for sides 1, 3, 5 in that order
    EXPECT_EQ(status, 0);
    EXPECT_EQ(q, (std::array<int, 4>{8, 7, 2, 3}));
    EXPECT_EQ(kind, 3);
    DTDNDL(20, 4, 2, q, kind, status);  // side 0 entries serve any side
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kind, 2);
    // Status 1 means that no stencil exists for a valid type, and -1 below that the type itself is
    // undefined.
    DTDNDL(20, 2, 1, q, kind, status);  // node 1 is not on side 2
    EXPECT_EQ(status, 1);
    DTDNDL(22, 1, 1, q, kind, status);
    EXPECT_EQ(status, 1);
    DTDNDL(10, 0, 1, q, kind, status);
    EXPECT_EQ(status, 1);
    DTDNDL(4, 0, 1, q, kind, status);
    EXPECT_EQ(status, -1);
}

// Every list names nodes of its element, each type's tables have the counts
// its row declares, and every node of a surface or solid type with stencils
// has one on each of its sides.
TEST_F(ElementTypes, TablesAgreeWithTheirRows) {
    for (int type = 1; type <= 163; ++type) {
        int status = 0;
        DTDCHK(type, status);
        // Numbers without a definition are gaps in the range and are passed over.
        if (status != 0) continue;
        SCOPED_TRACE(type);
        int nnod = 0, nside = 0, nline = 0, dim = 0;
        DTDNNO(type, nnod, status);
        DTDNSD(type, nside, status);
        DTDNCR(type, nline, status);
        DTDDIM(type, dim, status);
        for (int s = 1; s <= nside; ++s) {
            const std::vector<int> nodes = side(type, s, status);
            EXPECT_EQ(status, 0);
            EXPECT_FALSE(nodes.empty());
            for (int n : nodes) EXPECT_TRUE(n >= 1 && n <= nnod) << "side " << s << " node " << n;
        }
        side(type, nside + 1, status);
        // The excepted types are not held to the refusal past the last side. For a shell such as
        // 28, any side number gives the whole node list with status 0.
        if (nside > 0 && !(type >= 24 && type <= 29) && type != 34 && type != 35 && !(type >= 59 && type <= 61)) {
            EXPECT_EQ(status, -3);
        }
        for (int l = 1; l <= nline; ++l) {
            const std::vector<int> nodes = line(type, l, status);
            EXPECT_EQ(status, 0);
            EXPECT_GE(nodes.size(), 2u);
            for (int n : nodes) EXPECT_TRUE(n >= 1 && n <= nnod) << "line " << l << " node " << n;
        }
        line(type, nline + 1, status);
        if (nline > 0) {
            EXPECT_EQ(status, -3);
        }
        if (dim < 2 || type == 5 || type == 22 || (type >= 59 && type <= 61)) continue;
        // A type without sides still gets one pass, with its whole node list in place of a side's.
        for (int s = 1; s <= std::max(nside, 1); ++s) {
            std::vector<int> nodes;
            if (nside == 0 || (type >= 24 && type <= 29) || type == 34 || type == 35) {
                for (int k = 1; k <= nnod; ++k) nodes.push_back(k);
            } else {
                nodes = side(type, s, status);
            }
            for (int n : nodes) {
                // Zeroed for each node, so a place the lookup should have filled but did not fails
                // the lower bound below.
                std::array<int, 4> q{};
                int kind = 0;
                DTDNDL(type, s, n, q, kind, status);
                if (type >= 100 && n == nnod) {
                    EXPECT_EQ(status, 1);  // the centre node
                    continue;
                }
                EXPECT_EQ(status, 0) << "side " << s << " node " << n;
                EXPECT_TRUE(kind >= 1 && kind <= 6);
                // Kinds 1 and 2 use two entries, the others four. The bound is 20 even for types
                // with more nodes, since stencils refer to corner and edge nodes and not to face
                // or centre nodes.
                for (int i = 0; i < (kind == 1 || kind == 2 ? 2 : 4); ++i)
                    EXPECT_TRUE(q[static_cast<std::size_t>(i)] >= 1 && q[static_cast<std::size_t>(i)] <= 20);
            }
        }
    }
}

// The element geometry routines with the model's own element types.
TEST_F(ElementTypes, NormalsAndAnglesWithTheseDefinitions) {
    // A unit square of type 9 (LQUA) in the xy plane, counter-clockwise from +z.
    const std::array<float, 12> x{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    // One length per node: a unit normal scaled by 2 must come back with length 2.
    const std::array<float, 4> scale{2, 2, 2, 2};
    std::array<float, 12> xn{};
    ELSNRM(9, 1, x, scale, xn);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(xn[static_cast<std::size_t>(3 * k)], 0.0f);
        EXPECT_FLOAT_EQ(xn[static_cast<std::size_t>(3 * k + 1)], 0.0f);
        // The absolute value accepts a normal along either +z or -z.
        EXPECT_FLOAT_EQ(std::abs(xn[static_cast<std::size_t>(3 * k + 2)]), 2.0f);
    }
    std::array<float, 8> angles{};
    int nang = 0;
    ELANGL(9, x, angles, nang);
    // An assertion, so that the angles are not read when the count is wrong.
    ASSERT_EQ(nang, 4);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(angles[static_cast<std::size_t>(k)], 90.0f, 1e-3f);
    // The table hands out the routines themselves.
    EXPECT_EQ(element_type_answers().DTDNNO, &DTDNNO);
}

}  // namespace
}  // namespace vantel
