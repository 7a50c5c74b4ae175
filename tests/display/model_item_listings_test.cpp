// Tests of the transformation, composite and set listings: the decoded and
// undecoded transformation blocks, the composite with its plate and
// stiffener layers and their room checks, and the set table rows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "display/listings/model_tables.h"
#include "modeldb/composites.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/sets.h"
#include "support/print_pages.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;
using Matrix = std::array<float, 12>;

// The first nine reals are the 3x3 rotation part and the last three the translation, so the
// listings of this matrix have no offset to show.
constexpr Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// The helpers build model records through the same creation routines the program uses, and the
// tests then run one listing routine and compare its text. A test reads either the print file
// through blocks() or, after its own INIPRI(1), the screen window and the message log.
class ModelItemListingsTest : public testing_support::ListingFixture {
protected:
    void SetUp() override {
        ListingFixture::SetUp();
        // Output goes to the print file by default. This must follow the base SetUp, and the
        // screen tests call INIPRI(1) later to switch over.
        INIPRI(0);
    }
    // The print-file records after the title block, without their
    // carriage-control column and trailing blanks.
    Lines blocks() {
        // A single pass with one flag: lines are dropped until one whose first nonblank character
        // is '=' sets the flag, and from the next line on they are collected. The flag is not
        // reset, so a second title further down would be collected too, and without an underline
        // the result is empty.
        Lines out;
        bool in = false;
        for (const std::string& line : printed()) {
            // An empty record has no control column, and substr(1) on it would throw.
            std::string text = line.empty() ? line : line.substr(1);
            // For a blank line the search gives npos, and npos + 1 wraps to 0, so the whole text
            // is erased and the line becomes "".
            text.erase(text.find_last_not_of(' ') + 1);
            if (in) out.push_back(text);
            // The underline of the title (the sub-page number stands beside it).
            else in = text.find_first_not_of(' ') != std::string::npos && text[text.find_first_not_of(' ')] == '=';
        }
        return out;
    }
    static int named_record(const std::string& text) { return name_record(text); }
    // Transformation NUMBER with the 12 reals, coordinate-system word KIND and NAME (none when empty).
    static int transformation(int number, const Matrix& m, int kind, const std::string& name) {
        // The status starts at a value other than 0, so a creation routine that leaves it
        // untouched fails the check as well.
        int t = NONE(), status = -99;
        NEWTRN(number, m, t, status);
        EXPECT_EQ(status, 0);
        PTRNW1(t, kind);
        // The name record and the transformation are linked in both directions. Without a name
        // neither link is made, which is how the tests get a transformation that the listing
        // passes over.
        if (!name.empty()) {
            const int n = named_record(name);
            PNAMP(n, 70, t);
            PTRNI2(t, 115, n);
        }
        return t;
    }
    // The six reals are fillers, as the composite listing is compared by the material's name and
    // not by its values.
    static int material(int number, const std::string& name) {
        int m = NONE(), status = -99;
        const std::vector<float> r(6, 1.0f);
        NEWMAT(number, 1, r, static_cast<int>(r.size()), m, status);
        EXPECT_EQ(status, 0);
        PMATIP(m, 115, named_record(name));
        return m;
    }
    // As with the material, the 36 reals are fillers and the section is recognised in the listing
    // by its name.
    static int section(int number, const std::string& name) {
        int s = NONE(), status = -99;
        const std::vector<float> r(36, 1.0f);
        NEWSCT(number, 2, 0, r, static_cast<int>(r.size()), s, status);
        EXPECT_EQ(status, 0);
        PSCTIP(s, 115, named_record(name));
        return s;
    }
};

// --- Transformations ------------------------------------------------------------------------

TEST_F(ModelItemListingsTest, DecodedTransformationsShowSystemMirrorAnglesAndTranslation) {
    struct Case {
        const char* name;
        Matrix m;
        int kind;
        std::string system;  // line 3
        std::vector<std::string> decoded;  // lines 4 to 6
    };
    const std::string translation = " Translation X - Y - Z :           1.0000       2.0000       3.0000";
    const std::string unrotated = " Rotation X - Y - Z axis:          0.0000       0.0000       0.0000";
    const std::vector<Case> cases{
        {"T1", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, 1, "",
         {" Mirror about XY-plane:      NO", unrotated, translation}},
        {"T2", {1, 0, 0, 0, 1, 0, 0, 0, -1, 1, 2, 3}, 0, "",
         {" Mirror about XY-plane:      YES", unrotated, translation}},
        {"T3", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, 4, " cylindrical coordinate system.",
         {" Mirror about XY-plane:      NO", unrotated, translation}},
        {"T4", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, 3, " spherical coordinate system.",
         {" Mirror about XY-plane:      NO", unrotated, translation}},
        // A matrix that is no rotation cannot be decoded: the error line stands
        // in line 4 and the coordinate-system line is blanked.
        {"T5", {2, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, 2, "", {"ERROR WHEN DECODING TRANSFORMATION MATRIX", "", ""}},
    };
    // The counter advances twice per case, so the named transformations get the odd numbers 1, 3,
    // 5, 7 and 9 and the unnamed ones the even numbers between.
    int number = 1;
    for (const Case& c : cases) {
        transformation(number++, c.m, c.kind, c.name);
        // An unnamed transformation between them is not listed.
        transformation(number++, kIdentity, 1, "");
    }
    // The first argument selects the decoded form (1) or the matrix rows (2), the second the print
    // file (0) or the screen (1).
    PRITRN(1, 0, "F", 4, 0.0001f, 0.0001f, NONE(), 1);
    const Lines out = blocks();
    // Seven lines per named transformation, 35 for the five cases. This has to be an ASSERT, since
    // the loop below indexes up to the last of them.
    ASSERT_EQ(out.size(), 7 * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto at = [&](std::size_t k) { return out[7 * i + k]; };
        EXPECT_EQ(at(0), " Transformation name:        " + std::string(c.name));
        // For T3, i is 2 and the number 5. The 16 blanks suit one-digit numbers, and the largest
        // here is 9.
        EXPECT_EQ(at(1), " Transformation number:" + std::string(16, ' ') + std::to_string(2 * i + 1));
        EXPECT_EQ(at(2), c.system);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(at(3 + k), c.decoded[k]);
        EXPECT_EQ(at(6), "");
    }
}

TEST_F(ModelItemListingsTest, UndecodedIdentityShowsItsRowsAndTranslation) {
    // The distinct translation values 4, 5 and 6 show which row each one is printed in.
    transformation(7, {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6}, 1, "ID");
    PRITRN(2, 0, "F", 4, 0.0001f, 0.0001f, NONE(), 1);
    const Lines out = blocks();
    // Two heading lines, three matrix rows and a closing blank line.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(cols(out[2], 1, 6), "    T:");
    // First columns of the four number fields. They stand 13 apart and are 12 wide, so one blank
    // separates them: 20 to 31, 33 to 44 and so on.
    const std::array<int, 4> fields{20, 33, 46, 59};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The fourth column holds the translation, 4 + row, and the others the identity. Row 1
            // therefore expects 0, 1, 0 and 5, the last one printed as "5.0000" right-justified in
            // 12 columns.
            const float expected = column == 3 ? 4.0f + static_cast<float>(row) : row == column ? 1.0f : 0.0f;
            char text[16];
            std::snprintf(text, sizeof text, "%12.4f", static_cast<double>(expected));
            const int first = fields[static_cast<std::size_t>(column)];
            // cols() counts columns from 1 and includes both ends, so first + 11 closes a field of
            // 12.
            EXPECT_EQ(cols(out[static_cast<std::size_t>(2 + row)], first, first + 11), text)
                << "row " << row + 1 << " column " << column + 1;
        }
    }
    EXPECT_EQ(out[5], "");
}

TEST_F(ModelItemListingsTest, UnnamedTransformationsStartThePageAndListNothing) {
    transformation(1, kIdentity, 1, "");
    transformation(2, kIdentity, 1, "");
    PRITRN(1, 0, "F", 4, 0.0001f, 0.0001f, NONE(), 1);
    // The title must have been written even though no block follows it; blocks() alone could not
    // tell this from an empty print file.
    EXPECT_FALSE(printed().empty()) << "the first page was not started";
    EXPECT_TRUE(blocks().empty());
    // On the screen no message: transformations were visited.
    INIPRI(1);
    PRITRN(1, 1, "F", 4, 0.0001f, 0.0001f, NONE(), 1);
    EXPECT_FALSE(log_holds("TRANSFORMATION"));
}

TEST_F(ModelItemListingsTest, NoTransformationOnTheScreenIsReported) {
    INIPRI(1);
    // Here no transformation record exists at all, in contrast to the test before, where unnamed
    // ones are enough to suppress the message.
    PRITRN(2, 1, "F", 4, 0.0001f, 0.0001f, NONE(), 1);
    EXPECT_TRUE(log_holds("TRANSFORMATION"));
    EXPECT_TRUE(log_holds("TABLE IS EMPTY"));
}

// --- Composites --------------------------------------------------------------------------------

class CompositeListingTest : public ModelItemListingsTest {
protected:
    // Composite "LAM1" of a plate (thickness 0.5, eccentricity (0, 0, 0.25)
    // when ECCENTRIC) and a stiffener (section PIPE, angle 30) whose
    // separation of 0.75 exists when SEPARATED.
    int composite(bool eccentric, bool separated) {
        // The records are made before those that refer to them: material and eccentricity, then
        // the plate with ident 1, the separation with ident 3, the stiffener with ident 2, and
        // last the set that joins the layers.
        const int steel = material(1, "STEEL");
        int status = -99;
        // Left at none, the plate has no eccentricity record and the listing shows three zeros.
        int ecc = NONE();
        if (eccentric) {
            const std::array<float, 6> offsets{0, 0, 0.25f, 0, 0, 0};
            NEWECC(1, 1, NONE(), NONE(), offsets, ecc, status);
            EXPECT_EQ(status, 0);
        }
        const std::array<int, 1> plate_ecc{ecc};
        const std::array<float, 1> thickness{0.5f};
        NPLGSW(kCompositePlate, 1, steel, 0.8f, plate_ecc, 1, 1, 1, thickness, 1, NONE(), 1, status);
        EXPECT_EQ(status, 0);
        // Just the separation record is left out. The stiffener below still refers to ident 3, so
        // the listing meets a reference that leads nowhere.
        if (separated) {
            const std::array<float, 2> distances{0.0f, 0.75f};
            NSPGSW(kCompositeSeparation, 3, 1, 0, 1, distances, status);
            EXPECT_EQ(status, 0);
        }
        const std::array<int, 1> no_ecc{NONE()};
        const std::array<int, 1> sections{section(1, "PIPE")};
        NSTGSW(kCompositeStiffener, 2, steel, 0.9f, no_ecc, 1, 1, 1, sections, 1, 1, 3, 30.0f, status);
        EXPECT_EQ(status, 0);
        // The order of the idents here is the order of the layers in the listing.
        const std::array<int, 2> layers{1, 2};
        NGSGSW(kCompositeLayerSet, 1, named_record("LAM1"), layers, 2, 100, status);
        EXPECT_EQ(status, 0);
        return composite_record(kCompositeLayerSet, 1);
    }
    // Label (columns 10-39) and value (40-60) of a layer line.
    static std::pair<std::string, std::string> layer_line(const std::string& line) {
        return {std::string(stripped(cols(line, 10, 39))), std::string(stripped(cols(line, 40, 60)))};
    }
};

TEST_F(CompositeListingTest, WithoutCompositeDataNothingIsWritten) {
    int walk = NONE();
    PRIGSW(0, "F", 6, walk);
    // The walk argument is passed in and out. With no composite it stays none, and not even a page
    // title is written, unlike the transformation listing with its unnamed records.
    EXPECT_EQ(walk, NONE());
    EXPECT_TRUE(printed().empty());
}

TEST_F(CompositeListingTest, PlateAndStiffenerLayersInTheirOrder) {
    composite(false, true);
    int walk = NONE();
    PRIGSW(0, "F", 6, walk);
    EXPECT_EQ(walk, NONE());
    const Lines out = blocks();
    // The header has 3 lines. Each layer begins with a blank line and its heading, followed by 7
    // rows for the plate and 9 for the stiffener.
    ASSERT_EQ(out.size(), 3u + 9u + 11u);
    EXPECT_EQ(out[0], "");
    EXPECT_EQ(out[1], "COMPOSITE NAME   : LAM1");
    EXPECT_EQ(out[2], "NUMBER OF LAYERS :           2");
    EXPECT_EQ(out[3], "");
    EXPECT_EQ(cols(out[4], 1, 20), "    LAYER     1    :");
    EXPECT_EQ(cols(out[4], 40, 44), "PLATE");
    using Pair = std::pair<std::string, std::string>;
    const std::vector<Pair> plate{{"MATERIAL  :", "STEEL"},
                                  {"THICKNESS :", "0.500000"},
                                  {"ECC. IN LOCAL X-DIRECTION :", "0.000000"},
                                  {"ECC. IN LOCAL Y-DIRECTION :", "0.000000"},
                                  {"ECC. IN LOCAL Z-DIRECTION :", "0.000000"},
                                  {"SHEAR-FACTOR :", "0.800000"},
                                  {"LAYER IDENT  :", "1"}};
    // The plate's rows start at index 5, after the header (0 to 2), the blank line and the layer
    // heading.
    for (std::size_t k = 0; k < plate.size(); ++k) EXPECT_EQ(layer_line(out[5 + k]), plate[k]) << k;
    EXPECT_EQ(out[12], "");
    EXPECT_EQ(cols(out[13], 40, 48), "STIFFENER");
    const std::vector<Pair> stiffener{{"MATERIAL  :", "STEEL"},
                                      {"SECTION   :", "PIPE"},
                                      {"DISTANCE BETWEEN STIFFENERS :", "0.750000"},
                                      {"ANGLE     :", "30.000000"},
                                      {"ECC. IN LOCAL X-DIRECTION :", "0.000000"},
                                      {"ECC. IN LOCAL Y-DIRECTION :", "0.000000"},
                                      {"ECC. IN LOCAL Z-DIRECTION :", "0.000000"},
                                      {"SHEAR-FACTOR :", "0.900000"},
                                      {"LAYER IDENT  :", "2"}};
    for (std::size_t k = 0; k < stiffener.size(); ++k) EXPECT_EQ(layer_line(out[14 + k]), stiffener[k]) << k;
}

TEST_F(CompositeListingTest, EccentricPlateAndStiffenerWithoutSeparation) {
    const int lam = composite(true, false);
    int given = lam;
    PRIGSW(0, "F", 6, given);
    // A composite handed in is listed and comes back unchanged, whereas a walk begun at none ends
    // at none.
    EXPECT_EQ(given, lam);
    const Lines out = blocks();
    ASSERT_EQ(out.size(), 23u);
    // Index 9 is the fifth plate row, counted from 5.
    EXPECT_EQ(layer_line(out[9]).second, "0.250000") << "the plate's z offset";
    // Index 16 is the third stiffener row, counted from 14.
    EXPECT_EQ(layer_line(out[16]).second, "0.000000") << "a missing separation shows 0";
    EXPECT_TRUE(log_holds("No separation with ident :       3"));
}

TEST_F(CompositeListingTest, HeaderAndEachLayerAskRoomForTheirWholeBlock) {
    composite(false, true);
    // On the screen "CONTINUE or END" comes when the room asked for does not
    // fit the page (its length less 2); the answers are read from the input.
    struct Case {
        int page;
        std::vector<std::string> answers;
        int written;  // lines in the print window
    };
    // The usable lines are the page length less 2. With 17 there are 15: the header's request just
    // fits, header and plate fill 12, and 3 are left for the stiffener. With 13 there are 11: the
    // header prompts, CONTINUE opens a page, its 3 lines leave 8, and the plate prompts again.
    const std::vector<Case> cases{
        {16, {"END"}, 0},                // 15 for the header does not fit 14
        {17, {"END"}, 12},               // header and plate; the stiffener's 11 do not fit
        {13, {"CONTINUE", "END"}, 3},    // after a new page the plate's 9 do not fit behind the header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page length " + std::to_string(c.page));
        // Each case needs a fresh window, or the lines of the previous case would be counted as
        // well.
        reset_text_windows();
        ASSERT_EQ(wistart(program_instance(), "VANTEL", "/INTERFACE=PICK", 0), 0);
        // The answers must be waiting before the listing runs, because it reads them in the middle
        // of its work.
        input(c.answers);
        PUTI(137, c.page);
        INIPRI(1);
        int walk = NONE();
        PRIGSW(1, "F", 6, walk);
        // Trailing blank lines are cut before counting. Blank lines inside the listing still
        // count, such as the one that opens the plate's block.
        Lines shown = window_lines();
        while (!shown.empty() && shown.back().empty()) shown.pop_back();
        EXPECT_EQ(static_cast<int>(shown.size()), c.written);
    }
}

// --- Sets ----------------------------------------------------------------------------------------

TEST_F(ModelItemListingsTest, SetRowsShowWriteModeAndDescription) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::string> description;
        std::vector<std::string> rows;
    };
    const std::string seventy(70, 'D');
    // Modes 0, 1 and 2 give BOTH, NODE and ELEM, and 7 stands for a mode outside them. A row is
    // the name in 8 columns, a blank, the mode in 4 and another blank, so a continued description
    // starts after 14 blanks. The 70-character text is cut to 64, and a blank line closes each
    // set.
    const std::vector<Case> cases{
        {"BOTHSET", 0, {}, {"BOTHSET  BOTH", ""}},
        {"NODESET", 1, {"first line", "second line"},
         {"NODESET  NODE first line", std::string(14, ' ') + "second line", ""}},
        {"ELEMSET", 2, {seventy}, {"ELEMSET  ELEM " + seventy.substr(0, 64), ""}},
        {"ODDSET", 7, {}, {"ODDSET   NONE", ""}},
    };
    for (const Case& c : cases) {
        const int set = named(170, c.name);
        PSETW3(set, c.mode);
        int name = NONE(), flag = 0;
        // The description hangs on the name record, not on the set, so the name has to be looked
        // up first.
        GPENAM(c.name, static_cast<int>(std::string(c.name).size()), name, flag);
        ASSERT_NE(name, NONE());
        // The description lines form a chain: the first is attached to the name, each later one to
        // its predecessor. For NODESET the name leads to "first line" and that to "second line".
        int previous = NONE(), status = 0;
        for (const std::string& line : c.description) {
            int desc = NONE();
            NEWDES(line, static_cast<int>(line.size()), desc, status);
            if (previous == NONE()) PNMDES(name, desc);
            else PNXDES(previous, desc);
            previous = desc;
        }
    }
    // An unnamed set has no row.
    int unnamed = NONE();
    NEWSET(unnamed);
    PRISET(0, NONE(), 1);
    Lines expected;
    // The sets are expected in the order in which they were created.
    for (const Case& c : cases) expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    Lines out = blocks();
    // The table heading: a blank line, the column names and the dashes.
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[1], "  NAME   WRIT" + std::string(26, ' ') + "DESCRIPTION");
    EXPECT_EQ(out[2], "-------- ---- " + std::string(65, '-'));
    out.erase(out.begin(), out.begin() + 3);
    EXPECT_EQ(out, expected);
}

TEST_F(ModelItemListingsTest, NoSetOnTheScreenIsReportedAsSets) {
    INIPRI(1);
    PRISET(1, NONE(), 1);
    // The message names the table as SETS, and the log must also say that it is empty.
    EXPECT_TRUE(log_holds("SETS"));
    EXPECT_TRUE(log_holds("TABLE IS EMPTY"));
}

}  // namespace
}  // namespace vantel
