/*
 * Checks the listings of geometry items by building a small model in each test, printing it and
 * comparing fixed columns of the output. Where the creating helpers leave a value open, a test
 * writes words and reals straight into the item's record, then passes a set of items to one of the
 * PRI routines. The text comes back through rows(), printed() or, for the screen, window_lines()
 * and prompts(). INIPRI has to run before a listing: SetUp calls it for the print file, and the
 * screen test calls it again with 1. Column numbers count from 1 and include both ends.
 */
#include "display/geometry_listings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "frame/property_records.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class GeometryListingsTest : public testing_support::ListingFixture {
protected:
    void SetUp() override {
        ListingFixture::SetUp();
        INIPRI(0);
    }
    // Adds a property record of CODE to the property chain (word WORD) of item IP of TYPE.
    void add_property(int type, int ip, int word, int code, const std::vector<float>& reals,
                      const std::vector<int>& ints) {
        // The status starts at -99, so a call that leaves it untouched fails the check below
        // instead of passing by chance.
        int record = NONE(), status = -99;
        // The word's present value goes in as the chain so far, because the word is overwritten
        // with the new record afterwards. Without it, properties added earlier could no longer be
        // reached from the item.
        NEWGPR(code, reals, static_cast<int>(reals.size()), ints, static_cast<int>(ints.size()),
               this->word(type, ip, word), record, status);
        // A failed ASSERT in a void helper leaves just the helper. The word then keeps its old
        // chain and the calling test runs on.
        ASSERT_EQ(status, 0);
        set_word(type, ip, word, record);
    }
    // Named surfaces S1..SN, each of one line between two new points.
    std::vector<int> surfaces(int n) {
        std::vector<int> made;
        for (int i = 1; i <= n; ++i) {
            const int a = point("A" + std::to_string(i)), b = point("B" + std::to_string(i));
            // Each surface gets its own line and its own two points, so the surfaces of a body
            // share nothing.
            made.push_back(make_surface({make_line(a, b)}));
            name_item(140, made.back(), "S" + std::to_string(i));
        }
        return made;
    }
};

TEST_F(GeometryListingsTest, BodyOfSevenSurfacesContinuesInColumnFive) {
    // Seven is one more than the six surface names that fit on a row, which forces a continuation
    // line.
    const int body = make_body(surfaces(7));
    name_item(150, body, "B1");
    // Word 2 of the body selects the kind text; the value 2 is listed as PRISM.
    set_word(150, body, 2, 2);
    PRIBOD(0, 60, "E", 5, 1, set_of(150, {body}));
    const Lines out = rows();
    ASSERT_EQ(out.size(), 2u);
    // First columns of the six name fields, each eight wide. S7 continues at 42, which is the
    // fifth column of the table when the name and kind columns are counted too.
    const std::array<int, 6> at{22, 32, 42, 52, 62, 72};
    EXPECT_EQ(cols(out[0], 1, 8), "B1      ");
    EXPECT_EQ(cols(out[0], 11, 18), "PRISM   ");
    const std::array<std::string, 6> names{"S1", "S2", "S3", "S4", "S5", "S6"};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(cols(out[0], at[k], at[k] + 7), names[k] + "      ");
    EXPECT_EQ(cols(out[1], 42, 49), "S7      ");
    // The search counts from 0, so 41 means column 42. The body's name and kind are therefore not
    // repeated on the continuation line.
    EXPECT_EQ(out[1].find_first_not_of(' '), 41u);
}

TEST_F(GeometryListingsTest, SplineListsItsIntermediatePointsOverTwoLines) {
    std::vector<int> points;
    for (int i = 1; i <= 10; ++i) points.push_back(point("P" + std::to_string(i)));
    const int line = make_line(points.front(), points.back());
    name_item(130, line, "L1");
    set_word(130, line, 2, 4);
    set_word(130, line, 9, 1);
    // Word 10 holds the number of points in the array that word 42 refers to, with both end points
    // included.
    set_word(130, line, 10, 10);
    set_word(130, line, 42, array_of(points));
    PRILIN(0, 60, "F", 3, 1, set_of(130, {line}));
    const Lines out = rows();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 10, 16), "SPLINE ");
    EXPECT_EQ(cols(out[0], 27, 34), "P1      ");
    EXPECT_EQ(cols(out[0], 36, 43), "P10     ");
    const std::array<int, 4> at{45, 54, 63, 72};
    // The eight inner points fill four fields a row. For k = 5 the row is 5 / 4 = 1 and the field
    // 5 % 4 = 1, so P7 is expected at column 54 of the second row.
    for (int k = 0; k < 8; ++k) {
        const std::string& row = out[static_cast<std::size_t>(k / 4)];
        EXPECT_EQ(cols(row, at[static_cast<std::size_t>(k % 4)], at[static_cast<std::size_t>(k % 4)] + 7),
                  padded("P" + std::to_string(k + 2), 8));
    }
}

TEST_F(GeometryListingsTest, EccentricityShowsItsStoredMethodAndOffsets) {
    // Method codes as PROPERTY ECCENTRICITY-BEAM stores them.
    struct Case {
        int method;
        std::vector<float> offsets;
        std::string shown;
        std::vector<std::string> more;  // the further lines, columns 63-79
    };
    // A component with a zero offset gets no line: (1, 0, -3) lists X and Z and leaves out Y. The
    // two CALC methods have no further lines at all.
    const std::vector<Case> cases{
        {1, {0.0f, 2.5f, 0.0f}, "LOCAL:  ", {"Y=          2.500"}},
        {1, {1.0f, 0.0f, -3.0f}, "LOCAL:  ", {"X=          1.000", "Z=         -3.000"}},
        {2, {0.0f, 0.0f, 0.0f}, "CALC -Z ", {}},
        {3, {0.0f, 0.0f, 4.0f}, "ONE-END:", {"Z=          4.000"}},
        {4, {0.0f, 0.0f, 0.0f}, "CALC +Z ", {}},
    };
    std::vector<int> lines;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "L" + std::to_string(i + 1);
        lines.push_back(make_line(point(name + "A"), point(name + "B")));
        name_item(130, lines.back(), name);
        add_property(130, lines.back(), 23, kPropertyEccentricity, cases[i].offsets,
                     {cases[i].method, NONE(), NONE(), NONE(), NONE()});
    }
    PRILIN(0, 60, "F", 3, 0, set_of(130, lines));
    const Lines out = rows();
    // Index of the row where the current case starts. The first case takes one row plus one offset
    // line, so the second starts at 2 and, with its two offset lines, the third at 5.
    std::size_t at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.method));
        // Guards the reads below, whose highest index is at + c.more.size().
        ASSERT_LT(at + c.more.size(), out.size());
        EXPECT_EQ(cols(out[at], 63, 70), c.shown);
        for (std::size_t k = 0; k < c.more.size(); ++k) EXPECT_EQ(cols(out[at + k + 1], 63, 79), c.more[k]);
        at += 1 + c.more.size();
    }
    // Catches surplus rows, which the comparisons inside the loop would not notice.
    EXPECT_EQ(at, out.size());
}

TEST_F(GeometryListingsTest, ElementTypeNamesOfTheTables) {
    const int line = make_line(point("P1"), point("P2"));
    name_item(130, line, "L1");
    set_word(130, line, 3, 15);
    const int surface = make_surface({line});
    name_item(140, surface, "S1");
    set_word(140, surface, 3, 15);
    set_real(140, surface, 25, 0.5f);
    const int body = make_body({surface});
    name_item(150, body, "B1");
    set_word(150, body, 3, 15);
    PRILIN(0, 60, "F", 3, 0, set_of(130, {line}));
    PRISUR(0, 60, "E", 5, 0, set_of(140, {surface}));
    PRIBOD(0, 60, "E", 5, 0, set_of(150, {body}));
    Lines out;
    // Three listings stand in the print file, so the item rows are picked by their form: text
    // directly after the leading character, no dashes and no page date. Dropping the leading
    // character makes the columns count from 1.
    for (const std::string& l : printed()) {
        if (l.size() > 2 && l[1] != ' ' && l[1] != '-' && l.find("DATE:") == std::string::npos) out.push_back(l.substr(1));
    }
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(cols(out[0], 10, 17), " BEAM-2 ");
    EXPECT_EQ(cols(out[1], 20, 27), "  BEAM-2");
    EXPECT_EQ(cols(out[2], 11, 18), "  BEAM-2");
    struct Case {
        int type;
        bool line;
        std::string name;
    };
    // Types 0 and 7 give blanks, while 12 and 45 appear as right-aligned numbers. The flag moves
    // the name inside its eight columns: lines have a blank at the end.
    for (const Case& c : std::vector<Case>{{0, false, "        "}, {3, false, "MEMBRA-3"}, {7, false, "        "},
                                          {10, true, "  TRUSS "}, {12, false, "      12"}, {23, true, " BEAM-3 "},
                                          {44, false, " AXSYM-8"}, {45, false, "      45"}}) {
        EXPECT_EQ(element_type_name(c.type, c.line), c.name) << c.type;
    }
}

TEST_F(GeometryListingsTest, PointPropertiesOnlyForPointsThatHaveSome) {
    const int bare = point("BARE");
    const int zero = point("ZEROMASS");
    // Word 18 says that masses are present, yet all six are zero, so this point must be left out
    // just like the bare one.
    set_word(120, zero, 18, 1);
    for (int k = 0; k < 6; ++k) set_real(120, zero, 19 + k, 0.0f);
    const int heavy = point("HEAVY");
    set_word(120, heavy, 18, 1);
    for (int k = 0; k < 6; ++k) set_real(120, heavy, 19 + k, static_cast<float>(k + 1));
    const int fixed = point("FIXED");
    // The last six integers are the ones seen in the row, with 1 as F, 2 as P and 0 as a blank: 1,
    // 1, 1, 2, 0, 0 gives "FFFP  ".
    add_property(120, fixed, 5, kPropertyBoundary, {}, {0, 0, 0, 1, 1, 1, 2, 0, 0});
    PRIPMS(0, 60, "F", 3, set_of(120, {bare, zero, heavy, fixed}));
    const Lines out = rows();
    ASSERT_EQ(out.size(), 4u);
    Lines names{cols(out[0], 1, 8), cols(out[2], 1, 8)};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"FIXED   ", "HEAVY   "}));
    // The order of the two points is left open. Each takes two rows, so if HEAVY starts at 2,
    // FIXED starts at 2 - h = 0, and the other way round.
    const std::size_t h = cols(out[0], 1, 8) == "HEAVY   " ? 0 : 2;
    EXPECT_EQ(cols(out[h], 11, 24), "         1.000");
    EXPECT_EQ(cols(out[h + 1], 41, 54), "         6.000");
    EXPECT_EQ(cols(out[2 - h], 56, 61), "FFFP  ");
}

TEST_F(GeometryListingsTest, MassTooLargeForItsFixedPointFieldIsShownWithAnExponent) {
    const int heavy = point("HEAVY");
    set_word(120, heavy, 18, 1);
    // With six decimals 1.2e8 would need 16 characters, but the field has 14, hence the exponent.
    // The value -0.5 needs nine and stays in fixed form on the second row.
    for (int k = 0; k < 6; ++k) set_real(120, heavy, 19 + k, k < 3 ? 1.2e8f : -0.5f);
    PRIPMS(0, 60, "F", 6, set_of(120, {heavy}));
    const Lines out = rows();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 11, 24), "  1.200000E+08");
    EXPECT_EQ(cols(out[1], 11, 24), "     -0.500000");
}

TEST_F(GeometryListingsTest, PointPropertiesOnTheScreenAskBeforeARowPastThePage) {
    std::vector<int> points;
    for (int k = 1; k <= 5; ++k) {
        points.push_back(point("F" + std::to_string(k)));
        add_property(120, points.back(), 5, kPropertyBoundary, {}, {0, 0, 0, 1, 1, 1, 1, 1, 1});
    }
    // The answer must be waiting before the listing starts, since the prompt reads it while PRIPMS
    // is running.
    input({"END"});
    INIPRI(1);
    PRIPMS(1, 12, "F", 3, set_of(120, points));
    // Six heading lines and two rows of two lines; the third row would start past line 9.
    EXPECT_EQ(window_lines().size(), 10u);
    // END stops the listing at the first prompt, so the three points still to come cause no
    // further question.
    int asked = 0;
    for (const std::string& line : prompts()) asked += line.find("CONTINUE OR END") != std::string::npos ? 1 : 0;
    EXPECT_EQ(asked, 1);
}

TEST_F(GeometryListingsTest, CylindricalAngleAndRadius) {
    PUTR(201, 0.001f);
    struct Case {
        int axis;
        float x, y, z;
        std::string radius, angle;
    };
    // The angle runs from the first to the second of the two other axes in cyclic order. About Y
    // that is from Z towards X: x = -1 and z = 1 give -45 degrees, listed as 315, with radius
    // sqrt(2) = 1.414.
    const std::vector<Case> cases{
        {3, 0.0f, 0.0f, 5.0f, "   0.000", "    0.000"},     // on the axis
        {3, 0.0f, -2.0f, 0.0f, "   2.000", "  270.000"},    // below the X axis: 360 - 90
        {1, 1.0f, 0.0f, 3.0f, "   3.000", "   90.000"},     // about X, from the Y axis
        {2, -1.0f, 0.0f, 1.0f, "   1.414", "  315.000"},    // about Y, from the Z axis
        {3, 0.1f, 0.0f, 0.0f, "   0.100", "    0.000"},     // cosine rounded above 1 is clamped
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const int p = point("P" + std::to_string(++n), c.x, c.y, c.z);
        PRIPNT(0, 60, "F", 3, 1, c.axis, set_of(120, {p}));
        // Every pass adds a listing to the same print file, so the row of this pass is the last
        // record.
        const std::string row = printed().back().substr(1);
        EXPECT_EQ(cols(row, 1, 8), padded("P" + std::to_string(n), 8));
        // The radius field is 12 wide: the three blanks in front of the expected text are cut off
        // and seven are put in their place.
        EXPECT_EQ(cols(row, 50, 61), "       " + c.radius.substr(3));
        EXPECT_EQ(cols(row, 63, 71), c.angle);
    }
}

TEST_F(GeometryListingsTest, EveryPointOfTheModelListsAsTheListedPoints) {
    std::vector<int> points;
    for (int i = 1; i <= 5; ++i) points.push_back(point("P" + std::to_string(i), 0.5f * i, -1.0f * i, 100.0f / i));
    // An unnamed point and a deleted one among them.
    points.push_back(point("Q"));
    set_word(120, points.back(), 0, NONE());
    // The deleted point is not in the list of points, so the listing of the whole model must skip
    // it to give the same rows.
    DELDAT(120, point("GONE"));
    // The six rows that end the listing of SET (page numbers aside, both
    // listings have the same headings).
    const auto last_rows = [this](int set) {
        PRIPNT(0, 60, "E", 5, 1, 0, set);
        const Lines all = printed();
        return Lines(all.end() - 6, all.end());
    };
    const Lines listed = last_rows(set_of(120, points));
    int whole = NONE();
    NEWSET(whole);
    int status = 0;
    ADTSET(whole, 0, 0, 120, status);
    // The set now stands for all points without naming them, which sends PRIPNT through the model
    // instead of a list of members.
    ADWSET(whole, 0, 0, 120, status);
    EXPECT_EQ(last_rows(whole), listed);
    EXPECT_EQ(listed.front().substr(0, 3), " P1");
    // The unnamed point comes last, with blanks in its name columns.
    EXPECT_EQ(listed.back().substr(0, 9), "         ");
}

TEST_F(GeometryListingsTest, ShapeKindsAndAnIllegalKind) {
    const int p1 = point("C1"), p2 = point("C2");
    // Fills a shape record word by word, so that a kind the listing rejects can be stored too.
    // Items start at word 6 and the radii at 16, which leaves room for ten items.
    auto shape = [&](const std::string& name, int kind, std::vector<int> items, std::array<float, 2> radii) {
        int status = -99;
        const int s = NEWDAT(160, 26, status);
        EXPECT_EQ(status, 0);
        int record = NONE(), flag = 0;
        NEWNAM(name, static_cast<int>(name.size()), record, flag, status);
        // The link is set both ways: the name record refers to the shape here, and word 0 of the
        // shape refers to the name record below.
        PNAMP(record, 160, s);
        set_word(160, s, 0, record);
        set_word(160, s, 2, NONE());
        set_word(160, s, 1, kind);
        for (std::size_t k = 0; k < items.size(); ++k) set_word(160, s, 6 + static_cast<int>(k), items[k]);
        set_real(160, s, 16, radii[0]);
        set_real(160, s, 17, radii[1]);
        return s;
    };
    const int cone = shape("CONE1", 4, {p1, p2}, {1.5f, 0.5f});
    const int bad = shape("BAD", 6, {}, {0, 0});
    // For kind 7 the first item word is a code and not a point; the value 1 is listed as PIN.
    const int thread = shape("THR", 7, {1}, {0, 0});
    PRISHP(0, 60, "E", 3, 1, set_of(160, {cone, bad, thread}));
    const Lines out = rows();
    // Three shapes give two rows: the illegal kind is reported in the log and the listing goes on
    // with the thread after it.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 11, 18), "CONE    ");
    EXPECT_EQ(cols(out[0], 22, 29), "C1      ");
    EXPECT_EQ(cols(out[0], 32, 39), "C2      ");
    EXPECT_EQ(cols(out[0], 52, 62), "  1.500E+00");
    EXPECT_EQ(cols(out[0], 65, 75), "  5.000E-01");
    EXPECT_EQ(cols(out[1], 11, 18), "THREAD  ");
    EXPECT_EQ(cols(out[1], 22, 24), "PIN");
    EXPECT_TRUE(log_holds("ILLEGAL VALUE OF ITPSH     =        6"));
}

}  // namespace
}  // namespace vantel
