// Tests of the load listings on geometry: row groups and their columns, the
// walk over item kinds and load cases, footnotes of stored expressions, the
// coordinate columns and the screen's empty-table message.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/expression_input.h"
#include "properties/geometry_loads.h"
#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "display/listings/load_listings.h"
#include "frame/expression_fixture.h"
#include "frame/expression_footnotes.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "support/print_pages.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

// Builds loads on points, lines, surfaces and bodies and reads the load listings back. A load has
// to exist before its case or a set is printed, and most tests note the size of the print file
// first, because it keeps growing through a test and rows_after() needs to know where the latest
// listing starts.
class GeometryLoadListings : public testing_support::ExpressionFixture<testing_support::ListingFixture> {
protected:
    void SetUp() override {
        ExpressionFixture::SetUp();
        SETPRF();
        INIPRI(0);
    }
    void TearDown() override {
        SETPRF();
        ExpressionFixture::TearDown();
    }

    // Gives each transformation of a test a number of its own.
    int transformations_ = 0;
    // Turns a record type into the item kind under which loads are stored. Any type other than
    // 120, 130 and 140 is taken as a body.
    static int target_kind(int type) { return type == 120 ? 10 : type == 130 ? 12 : type == 140 ? 13 : 14; }

    // A load of CODE in load case LC on item IP of record type TYPE with the
    // integers IA, reals RA and expression references REFS; coordinate
    // reference OPTION with the system CS and transformation TR.
    int load(int lc, int type, int ip, int code, std::vector<int> ia, std::vector<float> ra,
             std::vector<int> refs = {}, int option = 1, int cs = NONE(), int tr = NONE()) {
        const std::array<int, 1> key{code};
        int record = NONE(), status = -99;
        // The record is created with the lengths of the three lists, and PARLOD then fills it with
        // the same lengths, so both calls must take them from the same vectors.
        NW2LOD(lc, target_kind(type), ip, 2, key, static_cast<int>(ia.size()), static_cast<int>(refs.size()),
               static_cast<int>(ra.size()), record, status);
        EXPECT_EQ(status, 0);
        PARLOD(record, static_cast<int>(ia.size()), ia, static_cast<int>(refs.size()), refs,
               static_cast<int>(ra.size()), ra);
        // The coordinate reference is stored separately, once the record exists.
        PLODIT(record, option, cs, tr);
        return record;
    }
    // A transformation named TEXT.
    int transformation(const std::string& text) {
        // Nine values of a unit matrix followed by three zeros.
        const std::array<float, 12> reals{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        int t = NONE(), status = -99;
        NEWTRN(++transformations_, reals, t, status);
        EXPECT_EQ(status, 0);
        PTRNI2(t, 115, name_record(text));
        return t;
    }
    int expression(const std::string& text) {
        // The text is queued first because INPEXP reads it from the command input. The record it
        // returns is what a load keeps as its expression reference.
        input({text});
        int end = 0, record = NONE();
        float value = 1.0F;
        INPEXP(end, value, record, 0, -363, 1, "", 0);
        EXPECT_NE(record, NONE()) << text;
        return record;
    }
    int line(const std::string& name) {
        // The end points take the line's name plus A and B; the reference point rows of L1 are
        // checked against L1A and L1B.
        const int l = make_line(point(name + "A"), point(name + "B"));
        name_item(130, l, name);
        return l;
    }
    int surface(const std::string& name) {
        // The boundary line of S1 is called S1L and its ends S1LA and S1LB, so these names do not
        // clash with lines made by a test itself.
        const int s = make_surface({line(name + "L")});
        name_item(140, s, name);
        return s;
    }
    // Finds the record of a load case from its number. The tests call it after making a load in
    // that case.
    static int case_record(int number) {
        int lc = NONE();
        GKYLOD(number, lc);
        return lc;
    }
    // A set of the points, lines, surfaces and bodies ITEMS (type, item).
    static int set_of_items(const std::vector<std::pair<int, int>>& items) {
        int set = NONE(), status = 0;
        NEWSET(set);
        // All four types are entered before the members, so a type without items is in the set as
        // well.
        for (const int type : {120, 130, 140, 150}) ADTSET(set, 0, 0, type, status);
        for (const auto& [type, item] : items) ADMSET(set, 0, 0, type, item, status);
        return set;
    }
    static std::string trimmed_right(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // The rows of the first page without trailing blanks.
    Lines table_rows() {
        Lines out;
        for (const std::string& row : rows()) out.push_back(trimmed_right(row));
        return out;
    }
    // The print-file rows written from record FROM on, after the table's dashes line.
    Lines rows_after(std::size_t from) {
        const Lines all = printed();
        // Without a dashes line the rows start at FROM. If there are several, the last one counts,
        // since each match moves the start on: dashes at record 7 make record 8 the first row.
        std::size_t start = from;
        for (std::size_t k = from; k < all.size(); ++k) {
            const std::size_t first = all[k].find_first_not_of(' ');
            if (first != std::string::npos && all[k].compare(first, 3, "---") == 0) start = k + 1;
        }
        Lines out;
        // An empty record is passed on as it is, because substr(1) on an empty string throws.
        for (std::size_t k = start; k < all.size(); ++k) out.push_back(all[k].empty() ? all[k] : all[k].substr(1));
        return out;
    }
    int count_of(const std::string& text) {
        int n = 0;
        // Counts records that hold the text, not how often it occurs within one record.
        for (const std::string& line : printed()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(GeometryLoadListings, ConcentratedLoadRowGroupsByKindComplexAndMassState) {
    const int p1 = point("P1"), l1 = line("L1"), s1 = surface("S1");
    const int tr = transformation("TR1"), cs = transformation("CS1");
    // The first integer marks a complex load and the third gives the mass state: 2 for converted,
    // 1 for to be converted. The first six reals are the real part and the last six the imaginary
    // part.
    load(1, 130, l1, 1, {0, 0, 2, 0, 1}, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}, {}, 4, cs, tr);
    load(1, 140, s1, 1, {1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 7, 8, 9, 10, 11, 12});
    load(1, 140, s1, 1, {0, 0, 1, 0, 1}, {2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0});
    // The point is in the set but carries no load: the line's and surface's loads follow.
    PILCON(0, 60, "E", 5, case_record(1), 120, set_of_items({{120, p1}, {130, l1}, {140, s1}}));
    const Lines out = table_rows();
    // Each of the three loads takes five lines, starting at 0, 5 and 10. The mass remark is the
    // fourth line of a group, so it is looked for at 3, 8 and 13.
    ASSERT_EQ(out.size(), 15u);
    EXPECT_EQ(cols(out[0], 1, 8), "L1      ");
    EXPECT_EQ(cols(out[0], 15, 22), "CS1     ");
    EXPECT_EQ(cols(out[0], 24, 31), "TR1");
    EXPECT_EQ(cols(out[1], 9, 19), "1.00000E+00");
    EXPECT_EQ(cols(out[1], 69, 79), "6.00000E+00");
    EXPECT_EQ(out[2], "");
    EXPECT_EQ(out[3], "LOAD IS CONVERTED TO MASS");
    EXPECT_EQ(out[5], "S1");
    EXPECT_EQ(cols(out[7], 9, 19), "7.00000E+00");
    EXPECT_EQ(cols(out[7], 69, 79), "1.20000E+01");
    EXPECT_EQ(out[8], "") << "a complex load has no mass remark";
    EXPECT_EQ(out[13], "LOAD TO BE CONVERTED TO MASS");
    EXPECT_EQ(out[14], "");
}

TEST_F(GeometryLoadListings, LoadCaseWithoutTheTablesLoadsPrintsNoHeading) {
    const int s1 = surface("S1");
    // Code 9 is a temperature and code 4 a pressure. Load case 1 thus has a load on the surface,
    // but none that belongs in the pressure table.
    load(1, 140, s1, 9, {0, 1, 0, 0}, {20, 0});
    load(2, 140, s1, 4, {0, 1}, {3.5F, 0});
    // NONE() in place of a load case makes the listing go through all cases, and the heading must
    // appear for case 2 alone.
    PILNPR(0, 60, "E", 4, NONE(), set_of_items({{140, s1}}));
    EXPECT_EQ(count_of("LOAD CASE NUMBER"), 1);
    EXPECT_EQ(count_of("LOAD CASE NUMBER  :        2"), 1);
    const Lines out = table_rows();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(cols(out[0], 1, 8), "S1      ");
    EXPECT_EQ(cols(out[0], 10, 22), "   3.5000E+00");
    // The sign of the second integer picks the side: 1 gives OUTSIDE, and -1 in the next test
    // gives INSIDE.
    EXPECT_EQ(cols(out[0], 38, 46), "OUTSIDE");
    // Nothing of the surface's table of load case 1: the temperature is not a pressure.
    const std::size_t before = printed().size();
    PILNPR(0, 60, "E", 4, case_record(1), set_of_items({{140, s1}}));
    // Not even a heading may be written, so the print file keeps its size.
    EXPECT_EQ(printed().size(), before);
}

TEST_F(GeometryLoadListings, PressureByExpressionShowsItsFootnoteAfterTheRows) {
    const int s1 = surface("S1");
    const int e = expression("( 1 + 2 )");
    // The first value comes from the expression and is shown as the mark /  1/ in place of its
    // number 1. The second has no reference and is printed as 0.25.
    load(1, 140, s1, 4, {1, -1}, {1, 0.25F}, {e, NONE()});
    PILNPR(0, 60, "E", 4, case_record(1), set_of_items({{140, s1}}));
    const Lines out = table_rows();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 10, 22), "    /  1/    ");
    EXPECT_EQ(cols(out[0], 24, 36), "   2.5000E-01");
    EXPECT_EQ(cols(out[0], 38, 46), "INSIDE");
    bool footnote = false;
    // The footnote shows the stored form of the expression, with 1 and 2 written as "1." and "2.".
    // The search leaves out row 0, which is the load's own row.
    for (std::size_t k = 1; k < out.size(); ++k) footnote |= out[k].find("/  1/    ( 1. + 2. )") != std::string::npos;
    EXPECT_TRUE(footnote);
}

TEST_F(GeometryLoadListings, ComponentPressureComplexGivesRealAndImaginaryLines) {
    const int s1 = surface("S1");
    load(1, 140, s1, 6, {1, 0}, {1, 2, 3, 4, 5, 6});
    load(1, 140, s1, 6, {0, 1}, {7, 8, 9, 0, 0, 0});
    PILCPR(0, 60, "E", 4, case_record(1), set_of_items({{140, s1}}));
    const Lines out = table_rows();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(cols(out[0], 28, 28), "R");
    EXPECT_EQ(cols(out[0], 30, 43), "    1.0000E+00");
    EXPECT_EQ(cols(out[0], 75, 79), "MID");
    EXPECT_EQ(cols(out[1], 28, 28), "I");
    EXPECT_EQ(cols(out[1], 60, 73), "    6.0000E+00");
    EXPECT_EQ(cols(out[2], 28, 28), " ");
    EXPECT_EQ(cols(out[2], 60, 73), "    9.0000E+00");
    EXPECT_EQ(cols(out[2], 75, 79), "OUT");
}

TEST_F(GeometryLoadListings, LineLoadGroupsFollowKindPartAndMassState) {
    struct Case {
        // The kind is what PILLEX is asked for and the code is what the load is stored under; they
        // pair as 1 with 10, 2 with 5, 3 with 16 and 4 with 17.
        int kind, code;
        std::vector<int> ia;
        Lines expected;  // columns 1-30 of each line, without trailing blanks
    };
    const std::string row1 = "L1                         REA";
    // The first integer decides on the second line: 0 gives none, 1 IMA, 2 DEG and 3 RAD. The
    // second integer is the position code.
    const std::vector<Case> cases{
        {1, 10, {0, 2, 1, 1, 0, 0, 0}, {row1, ""}},
        // 9: on the middle layer of layered elements, no position text.
        {1, 10, {0, 9, 1, 1, 0, 0, 0}, {row1, ""}},
        {1, 10, {2, 2, 1, 1, 0, 2, 0}, {row1, "                           DEG", "", "LOAD TO BE CONVERTED TO MASS", ""}},
        {3, 16, {1, 2, 1, 3, 0, 0, 0}, {row1, "                           IMA", "", ""}},
        {2, 5, {0, 4, 0, 2, 2, 1, 0},
         {row1, "", "REFERENCE POINT:  L1B", "LOAD TO BE CONVERTED TO MASS", ""}},
        {4, 17, {3, 5, 0, 1, 0, 0, 0},
         {row1, "                           RAD", "", "REFERENCE POINT:  L1A", "REFERENCE POINT:  L1B", ""}},
    };
    const int l1 = line("L1");
    const int set = set_of_items({{130, l1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The same 14 reals serve every case: the real part from index 0, the second part from
        // index 6, and two further values at 12 and 13.
        const int record = load(1, 130, l1, c.code, c.ia, {1, 2, 3, 0, 0, 0, 7, 8, 9, 0, 0, 0, 0.5F, 1.5F});
        // Taken before the listing, since the rows of the earlier cases are still in the print
        // file.
        const std::size_t from = printed().size();
        PILLEX(0, 60, "E", 5, case_record(1), set, c.kind);
        const Lines out = rows_after(from);
        Lines got;
        for (const std::string& row : out) got.push_back(trimmed_right(cols(row, 1, 30)));
        EXPECT_EQ(got, c.expected);
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(cols(out[0], 32, 45), "   1.00000E+00");
        EXPECT_EQ(cols(out[0], 62, 75), "   3.00000E+00");
        // Indexed by the position code, 0 to 9. Code 4 gives BEA, while 9 gives an empty text just
        // like 0.
        static const std::array<std::string, 10> kPositions{"", "INS", "MID", "OUT", "BEA", "MEM", "", "", "", ""};
        EXPECT_EQ(trimmed_right(cols(out[0], 77, 79)), kPositions[static_cast<std::size_t>(c.ia[1])]);
        if (c.ia[0] != 0) {
            EXPECT_EQ(cols(out[1], 32, 45), "   7.00000E+00");
        }
        // For kind 2 the third row names the reference point and carries the last real, 1.5.
        if (c.kind == 2) {
            EXPECT_EQ(cols(out[2], 47, 60), "   1.50000E+00");
        }
        // The next case lists the same line in the same load case, so this load would otherwise
        // show up among its rows.
        DELLOD(record);
    }
}

TEST_F(GeometryLoadListings, PartLineLoadHasATitleOfItsOwn) {
    const int l1 = line("L1");
    load(1, 130, l1, 17, {0, 2, 1, 1, 0, 0, 0}, std::vector<float>(14, 1.0F));
    PILLEX(0, 60, "E", 5, case_record(1), set_of_items({{130, l1}}), 4);
    const Lines all = printed();
    std::size_t at = 0;
    while (at < all.size() && all[at].find("PART-LINE LOAD") == std::string::npos) ++at;
    ASSERT_LT(at + 1, all.size());
    // The underline must start in the title's own column. The title has 14 characters, so 14 signs
    // and then a blank show that it also ends there.
    EXPECT_EQ(all[at + 1].substr(all[at].find("PART-LINE LOAD"), 15), "============== ");
}

TEST_F(GeometryLoadListings, GravityLineFromTheFirstLoadOfTheCasesOwnLoads) {
    struct Case {
        int kind;             // load kind of the load case's first own load
        std::vector<int> ia;  // its integers
        int option;           // coordinate reference
        std::string contribution, transformation;
        bool listed;
    };
    const int tr = transformation("TR1");
    // The second integer selects the contribution text, and option 3 brings in the transformation
    // name. A first load of kind 2 is not gravity, so nothing is printed.
    const std::vector<Case> cases{
        {1, {0, 0}, 1, "F.EX.PART.CO", "        ", true},
        {1, {0, 1}, 3, "STIFF.END.CO", "TR1     ", true},
        {2, {0, 0}, 1, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::array<int, 1> key{c.kind};
        int record = NONE(), status = -99;
        // NONE() stands where an item would be: the load belongs to the load case itself.
        NEWLOD(1, 1, NONE(), 2, key, 2, 3, record, status);
        ASSERT_EQ(status, 0);
        const std::array<float, 3> g{0.0F, 0.0F, -9.81F};
        PLODAR(record, 2, c.ia, 3, g);
        PLODIT(record, c.option, NONE(), c.option == 3 ? tr : NONE());
        const std::size_t from = printed().size();
        PILGRV(0, 60, "E", 5, case_record(1));
        const Lines out = rows_after(from);
        if (!c.listed) {
            // An unlisted case leaves no trace, neither row nor heading.
            EXPECT_EQ(printed().size(), from);
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(cols(out[0], 10, 17), c.transformation);
            EXPECT_EQ(cols(out[0], 19, 30), c.contribution);
            EXPECT_EQ(cols(out[0], 63, 75), " -9.81000E+00");
        }
        // The listing goes by the first of the case's own loads, so a load left behind would
        // decide the next case.
        DELLOD(record);
    }
}

TEST_F(GeometryLoadListings, CoordinateColumnsByReferenceKind) {
    const int p1 = point("P1");
    const int tr = transformation("TR1"), cs = transformation("CS1");
    struct Case {
        int option, cs, tr;
        std::string cs_text, tr_text;
    };
    // Option 1 fills neither column, 3 the transformation alone, and 4 the system together with a
    // transformation that may be absent.
    const std::vector<Case> cases{{1, NONE(), NONE(), "", ""},
                                  {3, NONE(), tr, "", "TR1"},
                                  {4, cs, tr, "CS1", "TR1"},
                                  {4, cs, NONE(), "CS1", ""}};
    for (const Case& c : cases) {
        const int record = load(1, 120, p1, 1, {0, 0, 0, 0, 1}, std::vector<float>(12, 0.0F), {}, c.option, c.cs, c.tr);
        // Filled with x so that a column PILTRA leaves alone is noticed; blanks are expected to be
        // written as well.
        std::string cs_text = "xxxxxxxx", tr_text = "xxxxxxxx";
        PILTRA(cs_text, tr_text, record);
        EXPECT_EQ(cs_text, testing_support::ListingFixture::cols(c.cs_text + "        ", 1, 8)) << c.option;
        EXPECT_EQ(tr_text, testing_support::ListingFixture::cols(c.tr_text + "        ", 1, 8)) << c.option;
        DELLOD(record);
    }
    // Option 5 is outside the accepted references, and PILTRA has to stop with its message instead
    // of returning blank texts.
    const int record = load(1, 120, p1, 1, {0, 0, 0, 0, 1}, std::vector<float>(12, 0.0F), {}, 5, NONE(), tr);
    expect_stop_with(
        [&] {
            std::string a(8, ' '), b(8, ' ');
            PILTRA(a, b, record);
        },
        "PILTRA", "ILLEGAL COORDINATE REFERENCE");
}

TEST_F(GeometryLoadListings, PrescribedDisplacementAndAccelerationLines) {
    const int p1 = point("P1");
    std::vector<float> ra(12);
    // The reals are 1 to 12, so a printed value tells its place in the record: 7 is the seventh.
    for (int k = 0; k < 12; ++k) ra[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
    load(1, 120, p1, 14, {0, 0}, ra);
    load(1, 120, p1, 15, {1, 0}, ra);
    // The argument after the load case chooses the table: 1 lists the displacement and 2 the
    // acceleration.
    PRISPC(0, 60, "E", 5, case_record(1), 1, set_of_items({{120, p1}}));
    Lines out = rows_after(0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 1, 29), "P1                         TR");
    EXPECT_EQ(cols(out[1], 28, 29), "RR");
    EXPECT_EQ(cols(out[1], 61, 74), "   6.00000E+00");
    const std::size_t from = printed().size();
    PRISPC(0, 60, "E", 5, case_record(1), 2, set_of_items({{120, p1}}));
    EXPECT_GT(count_of("PRESCRIBED-ACCL. LOAD"), 0);
    out = rows_after(from);
    ASSERT_EQ(out.size(), 4u);
    const std::array<std::string, 4> marks{"TR", "TI", "RR", "RI"};
    // The record keeps TR, RR, TI, RI in groups of three, but the rows come as TR, TI, RR, RI.
    // Their first values are therefore 1, 7, 4 and 10.
    const std::array<std::string, 4> first{"   1.00000E+00", "   7.00000E+00", "   4.00000E+00", "   1.00000E+01"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(cols(out[k], 28, 29), marks[k]);
        EXPECT_EQ(cols(out[k], 31, 44), first[k]);
    }
}

TEST_F(GeometryLoadListings, TemperatureAndHydroPressureRows) {
    const int l1 = line("L1"), s1 = surface("S1");
    load(1, 130, l1, 9, {0, 1, 0, 0}, {20, 0});
    // With 2 as the second integer both temperatures are listed. The line's load has 1 there, so
    // its second value is left blank.
    load(1, 140, s1, 9, {0, 2, 0, 0}, {20, 30});
    load(1, 140, s1, 8, {0, -1}, {1});
    PILTMP(0, 60, "E", 5, case_record(1), set_of_items({{130, l1}, {140, s1}}));
    Lines out = rows_after(0);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(cols(out[0], 1, 19), "LINE:      L1      ");
    EXPECT_EQ(cols(out[0], 21, 33), "  2.00000E+01");
    EXPECT_EQ(trimmed_right(cols(out[0], 34, 79)), "");
    EXPECT_EQ(cols(out[1], 1, 19), "SURFACE:   S1      ");
    EXPECT_EQ(cols(out[1], 37, 48), " 3.00000E+01");
    const std::size_t from = printed().size();
    PILHPR(0, 60, "E", 5, case_record(1), set_of_items({{140, s1}}));
    out = rows_after(from);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(trimmed_right(out[0]), "S1                              INSIDE");
}

TEST_F(GeometryLoadListings, OnTheScreen) {
    const int p1 = point("P1");
    INIPRI(1);
    // An empty table: the message, no lines.
    PILCON(1, 20, "E", 5, NONE(), 120, set_of_items({{120, p1}}));
    EXPECT_TRUE(log_holds("CONCENTRATED LOAD")) << "no empty-table message";
    EXPECT_TRUE(log_holds("TABLE IS EMPTY"));
    load(1, 120, p1, 1, {0, 0, 0, 0, 1}, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0});
    PILCON(1, 20, "E", 5, NONE(), 120, set_of_items({{120, p1}}));
    const Lines lines = window_lines();
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind("P1", 0) != 0) ++at;
    // Makes sure that the five lines of the group, from at to at + 4, are in the window before
    // they are read.
    ASSERT_LT(at + 4, lines.size());
    EXPECT_NE(lines[at + 1].find("1.00000E+00"), std::string::npos);
    EXPECT_EQ(trimmed_right(lines[at + 4]), "") << "the blank line after the group goes to the window";
}

}  // namespace
}  // namespace vantel
