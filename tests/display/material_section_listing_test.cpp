/*
 * Checks the text that PRIMAT and PRISCT write for the material and section tables of a small
 * model. Tests store records through NEWMAT and NEWSCT, attach names, descriptions or layers with
 * PMATIP and PSCTIP, run a listing and compare its lines by position. For print-file output,
 * blocks() cuts away the page heading, so index 0 is the listing's opening blank line; the screen
 * tests read the window, prompts or log instead. Several tests set real k to the value k, so a
 * printed number tells which real it came from. The model and print file are shared state that
 * next_case() must renew between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "display/listings/model_tables.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "support/messages.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

// The builders return the index that PRIMAT, PRISCT, PMATIP and PSCTIP take, which is separate
// from the number shown in the listing: two layer records may both have number 0 and still be told
// apart by index.
class MaterialSectionListingTest : public testing_support::ListingFixture {
protected:
    void SetUp() override {
        ListingFixture::SetUp();
        INIPRI(0);
    }
    // A fresh model and print file for the next case of a table.
    void next_case() {
        // Calling the pair by hand keeps set-up and tear-down balanced: after the last case of a
        // loop a fresh fixture is left for the framework's own TearDown. Indices obtained before
        // this call belong to the old model and must not be used afterwards.
        TearDown();
        SetUp();
    }
    // Reals r1..rN.
    static std::vector<float> reals(std::initializer_list<std::pair<int, float>> set, int n) {
        // Reals not named in the set stay 0. The keys count from 1, so {8, x} lands in r[7]; a key
        // must lie in 1..n because the indexing is unchecked.
        std::vector<float> r(static_cast<std::size_t>(n), 0.0f);
        for (const auto& [k, v] : set) r[static_cast<std::size_t>(k - 1)] = v;
        return r;
    }
    static int material(int number, int type, const std::vector<float>& r) {
        // Status starts at -99 so that a call which never sets it fails the check below instead of
        // passing as 0.
        int m = NONE(), status = -99;
        NEWMAT(number, type, r, static_cast<int>(r.size()), m, status);
        EXPECT_EQ(status, 0);
        return m;
    }
    static int section(int number, int type, const std::vector<float>& r) {
        int s = NONE(), status = -99;
        NEWSCT(number, type, 0, r, static_cast<int>(r.size()), s, status);
        EXPECT_EQ(status, 0);
        return s;
    }
    // The print-file lines after the title block of the first page, without
    // their carriage-control column and trailing blanks.
    Lines blocks() {
        // The first line holding the row of equal signs switches copying on and is itself left
        // out; later lines are all copied, even if they hold such a row. Without a title block the
        // result is empty.
        const Lines all = printed();
        Lines out;
        bool in = false;
        for (const std::string& line : all) {
            if (in) {
                // An empty line is passed through as it is, because substr(1) on an empty string
                // throws.
                std::string text = line.empty() ? line : line.substr(1);
                // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so
                // the whole text is erased and the line compares equal to "".
                text.erase(text.find_last_not_of(' ') + 1);
                out.push_back(text);
            } else if (line.find("=========") != std::string::npos) {
                in = true;
            }
        }
        // The line under the title block is the sub heading's last; the
        // listing starts with its own blank line.
        return out;
    }
    // Labels (columns 1-51) and values (52-70) of a material block.
    static std::string label(const std::string& line) { return std::string(trimmed(cols(line, 1, 51))); }
    // Columns are counted from 1 and both ends belong to the field. The defaults fit the usual
    // material line; stress-strain lines carry two values and pass their own columns.
    static std::string value(const std::string& line, int first = 52, int last = 70) {
        return std::string(stripped(cols(line, first, last)));
    }
};

// --- Materials ---------------------------------------------------------------------------------

TEST_F(MaterialSectionListingTest, ElasticMaterialOmitsPropertiesThatAreNotPositive) {
    struct Case {
        const char* what;
        std::vector<float> r;
        std::vector<std::string> labels;
    };
    // The first two cases separate zero from negative: both must drop the line, so a test for "not
    // zero" in the listing would fail on the density of -1.
    const std::vector<Case> cases{
        {"density 0, no damping or expansion", reals({{1, 2.1e11f}, {2, 0.3f}}, 5), {"Young's modulus", "Poisson's ratio"}},
        {"negative density", reals({{1, 2.1e11f}, {2, 0.3f}, {3, -1.0f}}, 5), {"Young's modulus", "Poisson's ratio"}},
        {"all positive", reals({{1, 2.1e11f}, {2, 0.3f}, {3, 7850}, {4, 0.01f}, {5, 1.2e-5f}}, 5),
         {"Young's modulus", "Poisson's ratio", "Density", "Specific damping", "Thermal expansion coefficient"}},
    };
    for (const Case& c : cases) {
        const int m = material(7, 1, c.r);
        PRIMAT(0, "E", 4, m, 1, 0);
        const Lines out = blocks();
        // Four header lines (blank, name, number, type), one line per property, and a closing
        // blank: 7 lines for two properties, 10 for all five. ASSERT rather than EXPECT, since the
        // indexing below would run past the end of a shorter listing.
        ASSERT_EQ(out.size(), 4 + c.labels.size() + 1) << c.what;
        EXPECT_EQ(out[0], "") << c.what;
        EXPECT_EQ(out[1], "MATERIAL NAME   :") << c.what;
        EXPECT_EQ(out[2], "MATERIAL NUMBER :            7") << c.what;
        EXPECT_EQ(out[3], "MATERIAL TYPE   :  Linear isotropic elastic, structural analysis") << c.what;
        for (std::size_t k = 0; k < c.labels.size(); ++k) EXPECT_EQ(label(out[4 + k]), c.labels[k]) << c.what;
        EXPECT_EQ(value(out[4]), "2.1000E+11") << c.what;
        EXPECT_EQ(out.back(), "") << c.what;
        next_case();
    }
}

TEST_F(MaterialSectionListingTest, NameAndDescriptionLinesComeBeforeTheProperties) {
    const int m = material(3, 13, {5.0f});
    PMATIP(m, 115, name_record("STEEL", {"FIRST LINE", "SECOND LINE", "THIRD LINE"}));
    // NONE() in place of an index lists the whole table, here a single material. Its 10 lines are
    // the header 4, the description heading, three description lines, one property and the closing
    // blank.
    PRIMAT(0, "E", 4, NONE(), 1, 0);
    const Lines out = blocks();
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[1], "MATERIAL NAME   :  STEEL");
    EXPECT_EQ(out[3], "MATERIAL TYPE   :  Axial spring");
    EXPECT_EQ(out[4], "DESCRIPTION :");
    EXPECT_EQ(out[5], "FIRST LINE");
    EXPECT_EQ(out[7], "THIRD LINE");
    EXPECT_EQ(label(out[8]), "Axial spring constant");
    EXPECT_EQ(value(out[8]), "5.0000E+00");
}

TEST_F(MaterialSectionListingTest, StressStrainPointsFollowTheRoundedCount) {
    struct Case {
        float count;
        std::size_t lines;
        const char* last_strain;
    };
    // 2.6 rounds to 3; a count past the 81 reals read lists the 36 pairs there are.
    for (const Case c : {Case{2.6f, 3, "1.4000E+01"}, Case{0.4f, 0, ""}, Case{100.0f, 36, "8.0000E+01"}}) {
        // Real 8 holds the point count and the points start at real 9, so the filling loop begins
        // there and leaves the count alone. Point i takes reals 7 + 2i and 8 + 2i: with 3 points
        // the last strain is r14 = 14, with 36 it is r80 = 80, and r81 has no partner.
        std::vector<float> r = reals({{2, 0.3f}, {8, c.count}}, 81);
        for (int k = 9; k <= 81; ++k) r[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
        PRIMAT(0, "E", 4, material(1, 2, r), 1, 0);
        const Lines out = blocks();
        // Header 4, Poisson, hardening omitted (0), count, the points, closing blank.
        ASSERT_EQ(out.size(), 4 + 2 + c.lines + 1) << c.count;
        EXPECT_EQ(label(out[5]), "Number of stress-strain points");
        // With a count of 0, out[6] is already the closing blank, so there is no point line to
        // look at.
        if (c.lines > 0) {
            EXPECT_EQ(cols(out[6], 1, 7), "Stress ");
            EXPECT_EQ(value(out[6], 8, 26), "9.0000E+00");
            EXPECT_EQ(cols(out[6], 32, 38), "Strain ");
            EXPECT_EQ(value(out[6], 39, 58), "1.0000E+01");
            EXPECT_EQ(value(out[5 + c.lines], 39, 58), c.last_strain);
        }
        next_case();
    }
}

TEST_F(MaterialSectionListingTest, MatricesOfGroundAndTwoNodeMaterials) {
    struct Case {
        const char* what;
        int type;
        std::vector<float> r;
        std::vector<std::string> lines;  // the lines from the matrix type on
    };
    // Reals 3 to 8 fill the lower triangle of the order 3 matrix column by column: 3, 4, 5 in the
    // first column, 6, 7 in the second, 8 in the third. Printed by rows that gives 3, then 4 6,
    // then 5 7 8. Real 2 holds the order.
    std::vector<float> ground = reals({{1, 0.0f}, {2, 3.0f}}, 8);
    for (int k = 3; k <= 8; ++k) ground[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
    const std::vector<Case> cases{
        {"type 15 stiffness", 15, reals({{2, 1.0f}, {3, 3.0f}}, 3), {"Matrix type STIFFNESS", "No. of degrees of freedom 1", "3.0000E+00"}},
        {"type 15 flexibility", 15, reals({{1, 1.0f}, {2, 1.0f}, {3, 3.0f}}, 3),
         {"Matrix type FLEXIBILITY", "No. of degrees of freedom 1", "3.0000E+00"}},
        {"type 34 of order 3", 34, ground,
         {"Matrix type MASS", "No. of degrees of freedom 3", "3.0000E+00", "4.0000E+00   6.0000E+00",
          "5.0000E+00   7.0000E+00   8.0000E+00"}},
    };
    for (const Case& c : cases) {
        PRIMAT(0, "F", 2, material(1, c.type, c.r), 1, 0);
        const Lines out = blocks();
        ASSERT_EQ(out.size(), 4 + c.lines.size() + 1) << c.what;
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const std::string& line = out[4 + k];
            // The first two lines are a label and a value in fixed columns, joined here with one
            // blank; the matrix rows span those columns and are compared whole.
            const std::string shown = k < 2 ? label(line) + " " + value(line) : std::string(stripped(line));
            EXPECT_EQ(shown, c.lines[k]) << c.what << " line " << k;
        }
        next_case();
    }
}

TEST_F(MaterialSectionListingTest, TwoNodeMatrixOfOrderAboveSixContinuesAfterABlankLine) {
    // p + q = 8: 36 reals from r4; columns 7 and 8 of rows 7 and 8 follow a blank line.
    std::vector<float> r = reals({{1, 4.0f}, {2, 4.0f}}, 39);
    // A symmetric matrix of order 8 stores 8 * 9 / 2 = 36 values, so r4 to r39 are filled. Each
    // column is one shorter than the one before, which gives the column starts used below.
    for (int k = 4; k <= 39; ++k) r[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
    PRIMAT(0, "E", 4, material(1, 31, r), 1, 0);
    const Lines out = blocks();
    // Header 4, type, p, q, blank, 8 rows, blank, 2 rows, closing blank.
    ASSERT_EQ(out.size(), 4u + 4 + 8 + 1 + 2 + 1);
    EXPECT_EQ(label(out[4]) + value(out[4]), "Matrix typeStiffness");
    EXPECT_EQ(out[7], "");
    // Row 8: columns 1-6 are r11, r18, r24, r29, r33, r36 (column starts 4, 12, 19, 25, 30, 34).
    EXPECT_EQ(std::string(stripped(out[15])), "1.1000E+01   1.8000E+01   2.4000E+01   2.9000E+01   3.3000E+01   3.6000E+01");
    EXPECT_EQ(out[16], "");
    EXPECT_EQ(std::string(stripped(out[17])), "3.7000E+01");                 // (7, 7)
    EXPECT_EQ(std::string(stripped(out[18])), "3.8000E+01   3.9000E+01");     // (8, 7), (8, 8)
}

TEST_F(MaterialSectionListingTest, DebondingAndConcreteLinesShowTheirFixedReals) {
    std::vector<float> r(81);
    for (int k = 1; k <= 81; ++k) r[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
    PRIMAT(0, "E", 4, material(1, 29, r), 1, 0);
    Lines out = blocks();
    // After the header come four property lines, then six curve lines showing r9 to r14 at out[8]
    // to out[13].
    ASSERT_EQ(out.size(), 4u + 4 + 6 + 1);
    EXPECT_EQ(label(out[8]), "First stress point on curve");
    EXPECT_EQ(value(out[8]), "9.0000E+00");
    EXPECT_EQ(value(out[13]), "1.4000E+01");
    next_case();
    const int m = material(2, 30, r);
    PMATIP(m, 115, name_record("CONC", {"A DESCRIPTION LINE"}));
    PRIMAT(0, "E", 4, m, 1, 0);
    out = blocks();
    // The description adds two lines, its heading and one text line, so five property lines fill
    // out[6] to out[10] and the fixed reals start at out[11]. They are r9, r10, r11, r15 and r16;
    // r12 to r14 are not among them.
    ASSERT_EQ(out.size(), 4u + 2 + 5 + 5 + 1);
    EXPECT_EQ(label(out[10]), "Isotropic/kinematic hardening");
    const std::vector<std::string> expected{"9.0000E+00", "1.0000E+01", "1.1000E+01", "1.5000E+01", "1.6000E+01"};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(value(out[11 + k]), expected[k]) << k;
}

TEST_F(MaterialSectionListingTest, LayeredShellListsItsLayersAndLayerRecordsAreNotListedAlone) {
    const int shell = material(1, 26, reals({{1, 1.0f}, {4, 2.0f}, {5, 2.0f}}, 5));
    std::vector<float> layer(21);
    for (int k = 1; k <= 21; ++k) layer[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
    const int first = material(0, 28, layer), second = material(0, 28, layer);
    // The layers form a chain: the shell points to the first layer and each layer to the next. The
    // listing follows it from the shell, so the order of these links is the order of the layer
    // blocks.
    PMATIP(shell, 116, first);
    PMATIP(first, 116, second);
    PRIMAT(0, "F", 1, NONE(), 1, 0);
    const Lines out = blocks();
    // Shell block: header 4, Q vector 3, density, layers, closing blank; each layer 13 lines.
    ASSERT_EQ(out.size(), 10u + 2 * 13);
    EXPECT_EQ(label(out[10]), "Layer is % of Thickness of Shell");
    EXPECT_EQ(label(out[11]), "Angel of Orthotropy");
    EXPECT_EQ(label(out[14]), "Thermal expansion coeffisient 1. ax");
    EXPECT_EQ(std::string(stripped(out[17])), "3.0");
    EXPECT_EQ(std::string(stripped(out[21])), "13.0         14.0         15.0         16.0         17.0");
    EXPECT_EQ(out[22], "");
    EXPECT_EQ(label(out[23]), "Layer is % of Thickness of Shell");
}

TEST_F(MaterialSectionListingTest, OnlyLayerRecordsStartThePageAndListNothing) {
    material(0, 28, std::vector<float>(21));
    PRIMAT(0, "E", 4, NONE(), 1, 0);
    // An empty blocks() would also result if no page had been started at all, so the title is
    // looked for separately.
    bool titled = false;
    for (const std::string& line : printed()) titled = titled || line.find("MATERIALS") != std::string::npos;
    EXPECT_TRUE(titled);
    EXPECT_TRUE(blocks().empty());
}

TEST_F(MaterialSectionListingTest, EmptyListingsShowTheirMessageOnTheScreenOnly) {
    PRIMAT(0, "E", 4, NONE(), 1, 0);
    PRISCT(2, 0, "F", 6, NONE(), 1, 0);
    EXPECT_TRUE(printed().empty());
    // The same two calls are repeated with screen output switched on; the messages are then
    // expected in the log, while the calls above must leave the print file without a single line.
    INIPRI(1);
    PRIMAT(1, "E", 4, NONE(), 1, 0);
    PRISCT(2, 1, "F", 6, NONE(), 1, 0);
    EXPECT_TRUE(log_holds("MATERIAL TABLE IS EMPTY"));
    EXPECT_TRUE(log_holds("SECTION TABLE IS EMPTY"));
}

TEST_F(MaterialSectionListingTest, UnknownTypeStopsTheRun) {
    const int m = material(1, 37, {1.0f});
    EXPECT_THROW(PRIMAT(0, "E", 4, m, 1, 0), RunStop);
    EXPECT_TRUE(log_holds("ILLEGAL VALUE OF MATTYP"));
    // The stopped listing is abandoned with its model, so the section check starts from a clean
    // state and finds its own message in the log.
    next_case();
    const int s = section(1, 12, std::vector<float>(36));
    EXPECT_THROW(PRISCT(2, 0, "F", 6, s, 1, 0), RunStop);
    EXPECT_TRUE(log_holds("SCTTYP"));
}

// --- Sections ----------------------------------------------------------------------------------

TEST_F(MaterialSectionListingTest, SectionBlocksByType) {
    std::vector<float> r(36);
    for (int k = 1; k <= 36; ++k) r[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
    struct Case {
        int type;
        std::size_t lines;
        std::string first_dimension;  // label and value of the first line after the header's blank
        std::string last;             // the last value line
    };
    // Since real k is k, the values name the reals: the first dimension of type 2 is r26 and that
    // of type 4 is r25. Type 8 has one dimension, so its 7 lines are the header 4, a blank, that
    // line and the closing blank, and first and last are the same line.
    const std::vector<Case> cases{
        {8, 7, "TH      THICKNESS 1.000000", "TH      THICKNESS 1.000000"},
        {1, 20, "AREA    CROSS SECTION AREA 1.000000", "SZ      STATIC AREA MOMENT ABOUT Y AXIS 14.000000"},
        {2, 25, "DY      OUTER DIAMETER 26.000000", "SZ      STATIC AREA MOMENT ABOUT Z AXIS 14.000000"},
        {4, 33, "HZI     HEIGHT AT END 25.000000", "CZ      CENTROID LOC. FROM BOTTOM RIGHT CORNER Z COMPONENT 16.000000"},
    };
    for (const Case& c : cases) {
        PRISCT(2, 0, "F", 6, section(5, c.type, r), 1, 0);
        const Lines out = blocks();
        ASSERT_EQ(out.size(), c.lines) << c.type;
        EXPECT_EQ(out[2], "SECTION NUMBER :             5") << c.type;
        EXPECT_EQ(out[4], "") << c.type;
        // Section lines have a wider label field than material lines, hence their own columns
        // instead of label() and value().
        const auto shown = [](const std::string& line) {
            return std::string(trimmed(cols(line, 1, 58))) + " " + std::string(stripped(cols(line, 60, 78)));
        };
        EXPECT_EQ(shown(out[5]), c.first_dimension) << c.type;
        if (c.type != 1) {
            EXPECT_EQ(shown(out[out.size() - 2]), c.last) << c.type;
        }
        EXPECT_EQ(out.back(), "") << c.type;
        next_case();
    }
}

TEST_F(MaterialSectionListingTest, WebSideWordOfChannelAndLSection) {
    struct Case {
        int type;
        int real;
        float value;
        const char* word;
    };
    // The real is rounded before the word is chosen: 0.4 gives 0 and NEGATIVE, 0.6 gives 1 and
    // POSITIVE, while 2 and -0.6, which rounds to -1, fit neither and print question marks. The
    // type 10 pair shows that this type reads r31: setting r32 leaves r31 at 0 and gives NEGATIVE.
    const std::vector<Case> cases{{5, 32, 0.4f, "NEGATIVE"}, {5, 32, 0.6f, "POSITIVE"}, {5, 32, 2.0f, "????????"},
                                  {5, 32, -0.6f, "????????"}, {10, 31, 1.0f, "POSITIVE"}, {10, 32, 1.0f, "NEGATIVE"}};
    for (const Case& c : cases) {
        std::vector<float> r(36);
        r[static_cast<std::size_t>(c.real - 1)] = c.value;
        PRISCT(2, 0, "F", 6, section(1, c.type, r), 1, 0);
        const Lines out = blocks();
        const std::string& k_line = out[11];
        EXPECT_EQ(std::string(trimmed(cols(k_line, 1, 58))), "K       WEB LOCATION IN LOCAL Y-DIRECTION") << c.type;
        EXPECT_EQ(cols(k_line, 60, 67), c.word) << c.type << " r" << c.real << " = " << c.value;
        // Each word is eight characters in columns 60 to 67, so a length of 67 shows that nothing
        // follows it.
        EXPECT_EQ(std::string(trimmed(k_line)).size(), 67u);
        next_case();
    }
}

TEST_F(MaterialSectionListingTest, DescriptionMovesTheSectionLinesDownAndOneSectionIsListedAlone) {
    std::vector<float> r(36);
    r[0] = 2827.43f;
    r[25] = 100.0f;
    const int named = section(1, 2, r);
    // This second section is there to be left out: the 28 lines below are the 25 of a PIPE block
    // plus three description lines.
    section(2, 8, r);
    PSCTIP(named, 115, name_record("PIPE1", {"ONE", "TWO"}));
    PRISCT(2, 0, "F", 6, named, 1, 0);
    const Lines out = blocks();
    ASSERT_EQ(out.size(), 28u);
    EXPECT_EQ(out[1], "SECTION NAME   :   PIPE1");
    EXPECT_EQ(out[3], "SECTION TYPE   :   PIPE");
    EXPECT_EQ(out[4], "DESCRIPTION :");
    EXPECT_EQ(out[6], "TWO");
    EXPECT_EQ(out[7], "");
    EXPECT_EQ(cols(out[8], 1, 22), "DY      OUTER DIAMETER");
    EXPECT_EQ(std::string(stripped(cols(out[8], 60, 78))), "100.000000");
    EXPECT_EQ(out[12], "");
    // The six decimals expose single precision: 2827.43 has no exact float, and the nearest one
    // prints as 2827.429932.
    EXPECT_EQ(std::string(stripped(cols(out[13], 60, 78))), "2827.429932");
    // A zero real still gets its line in a section block, whereas the elastic material drops such
    // properties.
    EXPECT_EQ(std::string(stripped(cols(out[14], 60, 78))), "0.000000");
}

TEST_F(MaterialSectionListingTest, BlockLongerThanAScreenPageIsShownUntilThePageIsFull) {
    // A PIPE section takes 25 lines; the screen page of 24 holds 22 before
    // the question, which comes in the block, not before it.
    std::vector<float> r(36);
    section(1, 2, r);
    INIPRI(1);
    // The answer must be queued before the listing runs, because the question is asked in the
    // middle of PRISCT. END stops the block there, so 22 of its 25 lines are shown and no second
    // question follows.
    input({"END"});
    PRISCT(2, 1, "F", 6, NONE(), 1, 0);
    const Lines shown = window_lines();
    ASSERT_EQ(shown.size(), 22u);
    EXPECT_EQ(shown[1], "SECTION NAME   :");
    int questions = 0;
    for (const std::string& line : prompts()) questions += line.find("CONTINUE or END") != std::string::npos ? 1 : 0;
    EXPECT_EQ(questions, 1);
}

}  // namespace
}  // namespace vantel
