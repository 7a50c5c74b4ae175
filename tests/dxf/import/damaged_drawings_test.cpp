// Drawings that do not arrive whole: a file cut short or damaged is reported
// line by line and the import fails, making nothing of the drawing;
// an entity with a value the model cannot store is refused by name and line
// and nothing of it is made.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_fixture.h"
#include "dxf/import/drawing_fixture.h"
#include "dxf/import/dxf_import.h"
#include "dxf/import/dxf_journal.h"
#include "dxf/import/read_command.h"

namespace vantel {
namespace {

using testing_support::dxf_text;
using Pairs = std::vector<std::pair<int, std::string>>;

// Builds small drawings from pairs of group code and value, imports them and compares the log and
// screen messages word for word. Two kinds of failure are kept apart. A file that cannot be read
// properly gives the result damaged and makes nothing at all; a file that reads well but holds a
// value too large for the model gives geometry_error and loses only the entity concerned. Each
// pair takes two lines of the file, the code and then the value, and the expected line numbers are
// counted from that.
class DamagedDrawings : public testing_support::DxfDrawingImport {
protected:
    void TearDown() override {
        // The import options outlive a single test, so they go back to their defaults here;
        // otherwise thickness and surface making would stay switched on for later tests.
        DXFOPT() = DxfOptions{};
        DxfDrawingImport::TearDown();
    }
};

// A POINT at (1, 2, 3) on lines 5 to 12, then PAIRS, in an ENTITIES section.
std::string after_a_point(const Pairs& pairs) {
    Pairs all{{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {10, "1"}, {20, "2"}, {30, "3"}};
    all.insert(all.end(), pairs.begin(), pairs.end());
    return dxf_text(all);
}
const Pairs kEnd = {{0, "ENDSEC"}, {0, "EOF"}};
Pairs with_end(Pairs pairs) {
    pairs.insert(pairs.end(), kEnd.begin(), kEnd.end());
    return pairs;
}

TEST_F(DamagedDrawings, EachFaultIsReportedWithItsLineAndTheImportFails) {
    const Pairs line = {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}};
    const std::string whole = after_a_point(with_end(line));
    struct Case {
        const char* name;
        std::string text;
        std::string fault;  // the log's and the screen's line
    };
    const std::vector<Case> cases = {
        // Lines 13-22 the LINE, 23-26 ENDSEC and EOF.
        {"cut inside the LINE", whole.substr(0, whole.find(" 11\n5")), "DXF FILE LINE 18: FILE ENDS, ENDSEC EXPECTED"},
        {"cut after ENDSEC", after_a_point(Pairs{{0, "ENDSEC"}}), "DXF FILE LINE 14: FILE ENDS, EOF EXPECTED"},
        {"ENDSEC missing", after_a_point(Pairs{{0, "EOF"}}), "DXF FILE LINE 14: ENDSEC EXPECTED"},
        {"a code that is no number", after_a_point(line) + "1O\n5\n" + dxf_text(kEnd),
         "DXF FILE LINE 23: GROUP CODE EXPECTED"},
        {"a line too long", after_a_point(with_end({{0, "LINE"}, {8, std::string(256, 'L')}})),
         "DXF FILE LINE 16: LINE LONGER THAN 255 CHARACTERS"},
        {"a coordinate nan", after_a_point(with_end({{0, "LINE"}, {10, "nan"}})),
         "DXF FILE LINE 16: NUMBER EXPECTED FOR GROUP 10"},
        {"an empty coordinate", after_a_point(with_end({{0, "LINE"}, {10, ""}})),
         "DXF FILE LINE 16: NUMBER EXPECTED FOR GROUP 10"},
        {"a coordinate 1e999", after_a_point(with_end({{0, "LINE"}, {11, "1e999"}})),
         "DXF FILE LINE 16: NUMBER OF GROUP 11 TOO LARGE"},
        {"100000 columns", after_a_point(with_end({{0, "INSERT"}, {2, "B"}, {70, "100000"}})),
         "DXF FILE LINE 18: GROUP 70 OUT OF RANGE -32768 TO 32767"},
        {"a mesh density written as a real", after_a_point(with_end({{0, "POLYLINE"}, {70, "16"}, {73, "1e5"}})),
         "DXF FILE LINE 18: WHOLE NUMBER EXPECTED FOR GROUP 73"},
        {"vertices without SEQEND",
         after_a_point(with_end({{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "9"}, {0, "LINE"}})),
         "DXF FILE LINE 22: SEQEND EXPECTED"},
        {"vertices cut short", after_a_point({{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "9"}}),
         "DXF FILE LINE 20: FILE ENDS, SEQEND EXPECTED"},
        {"attributes without SEQEND",
         after_a_point(with_end({{0, "INSERT"}, {2, "B"}, {66, "1"}, {0, "ATTRIB"}, {1, "x"}, {0, "POINT"}})),
         "DXF FILE LINE 24: SEQEND EXPECTED"},
        {"a BLOCK without ENDBLK",
         dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {0, "ENDSEC"}}) +
             after_a_point(with_end({})),
         "DXF FILE LINE 12: ENDBLK EXPECTED"},
        {"a BLOCKS section cut short", dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}}),
         "DXF FILE LINE 8: FILE ENDS, ENDBLK EXPECTED"},
        {"lines ended by CR only", [] {
             std::string text = dxf_text(with_end({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}}));
             for (char& c : text)
                 if (c == '\n') c = '\r';
             return text;
         }(),
         "DXF FILE LINE 1: GROUP CODE EXPECTED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new model within the one test. Without it, a point left by one case
        // could be found in the next.
        TearDown();
        SetUp();
        // Taken before the import, so that said_since looks only at the messages of this case.
        const std::size_t from = mark();
        import_text(c.text);
        EXPECT_EQ(result, dxf_import_result::damaged);
        // The whole parsing section is compared: one fault and the closing line, with no further
        // faults after the first.
        EXPECT_EQ(parsing(), (std::vector<std::string>{c.fault, "Nothing of the DXF file is made."}));
        EXPECT_TRUE(said_since(from, c.fault));
        // Not even the POINT before the fault is made.
        EXPECT_EQ(found(1, 2, 3), NONE());
    }
}

TEST_F(DamagedDrawings, AWholeDrawingHasNoFault) {
    // Forms of numbers that must pass: blanks around them, a leading plus, an exponent, a bare
    // decimal point. The 1e-400 is too small for a double and is accepted, unlike 1e999, which is
    // too large and counts as damage. The z values are left out and come out as 0.
    import_text(after_a_point(with_end({{0, "LINE"}, {10, " 0.0 "}, {20, "+0"}, {11, "5E0"}, {21, "0."},
                                        {62, " 7 "}, {39, "1e-400"}})));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(parsing().empty());
    EXPECT_TRUE(joined({0, 0, 0}, {5, 0, 0}));
}

TEST_F(DamagedDrawings, EntitiesBeyondTheModelsRangeAreRefusedWhole) {
    DXFOPT().include_thickness = true;
    DXFOPT().closed_to_surface = true;
    struct Case {
        const char* name;
        Pairs pairs;  // the entity from line 13 on, its name on line 14
        const char* refusal;
    };
    // There are two limits. Single precision ends near 3.4e38, so 1e39 does not fit; 2e8 fits but
    // lies past the 1e8 allowed for points. The ARCs have a centre within the limit and fail only
    // at a computed point: 9.99e7 + 1e6 = 1.009e8, and 3e38 + 1e38 = 4e38. Even 1e300 is a valid
    // double, which is why none of these is a reading fault.
    const std::vector<Case> cases = {
        {"POINT at 1e39", {{0, "POINT"}, {10, "1e39"}}, "POINT AT LINE 14 NOT MADE"},
        // Past the coordinate limit of the model's points (1e8), in single precision.
        {"POINT at 2e8", {{0, "POINT"}, {10, "2e8"}}, "POINT AT LINE 14 NOT MADE"},
        {"LINE to -1.5e8", {{0, "LINE"}, {10, "7"}, {11, "7"}, {31, "-1.5e8"}}, "LINE AT LINE 14 NOT MADE"},
        {"ARC reaching past the limit",
         {{0, "ARC"}, {10, "9.99e7"}, {20, "7"}, {40, "1e6"}, {50, "0"}, {51, "90"}},
         "ARC AT LINE 14 NOT MADE"},
        {"LINE to -1e39", {{0, "LINE"}, {10, "7"}, {11, "7"}, {21, "-1e39"}}, "LINE AT LINE 14 NOT MADE"},
        {"ARC reaching past the range",
         {{0, "ARC"}, {10, "3e38"}, {20, "7"}, {40, "1e38"}, {50, "0"}, {51, "90"}},
         "ARC AT LINE 14 NOT MADE"},
        {"3DFACE with a far corner",
         {{0, "3DFACE"}, {10, "7"}, {11, "8"}, {12, "8"}, {22, "1"}, {13, "7"}, {23, "1e300"}},
         "3DFACE AT LINE 14 NOT MADE"},
        {"POLYLINE with a far last vertex",
         {{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "7"}, {0, "VERTEX"}, {10, "8"}, {0, "VERTEX"},
          {10, "9"}, {20, "4e38"}, {0, "SEQEND"}},
         "POLYLINE AT LINE 14 NOT MADE"},
        {"3DFACE of a thickness past the range",
         {{0, "3DFACE"}, {39, "1e39"}, {10, "7"}, {11, "8"}, {12, "8"}, {22, "1"}, {13, "7"}, {23, "1"}},
         "3DFACE AT LINE 14 NOT MADE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The TearDown above has put the options back to their defaults, so they are set again for
        // each case. The last 3DFACE depends on it: its thickness of 1e39 is the only value out of
        // range.
        DXFOPT().include_thickness = true;
        DXFOPT().closed_to_surface = true;
        const std::size_t from = mark();
        import_text(after_a_point(with_end(c.pairs)));
        // Not damaged: the file was read without a fault, as the empty parsing section below
        // confirms.
        EXPECT_EQ(result, dxf_import_result::geometry_error);
        const std::string refusal = std::string(c.refusal) + ": A VALUE BEYOND THE RANGE OF THE MODEL";
        EXPECT_TRUE(logged(refusal));
        EXPECT_TRUE(said_since(from, refusal));
        EXPECT_TRUE(parsing().empty());
        // Nothing of the entity: only the POINT before it is in the model.
        EXPECT_EQ(name_counter(1), 1);
        // The LINEs, 3DFACEs and the POLYLINE begin at (7, 0, 0), a point that is itself within
        // range. It would be left behind if an entity were built point by point until the bad
        // value turned up.
        EXPECT_EQ(found(7, 0, 0), NONE());
    }
}

TEST_F(DamagedDrawings, ABlockEntityPlacedBeyondTheRangeIsRefusedByItsOwnLine) {
    // The block's POINT, on line 10, at x 10 scaled by 1e38.
    import_text(dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "POINT"}, {10, "10"},
                          {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                dxf_text(with_end({{0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "B"}, {41, "1e38"}})));
    EXPECT_EQ(result, dxf_import_result::geometry_error);
    EXPECT_TRUE(logged("POINT AT LINE 10 NOT MADE: A VALUE BEYOND THE RANGE OF THE MODEL"));
    EXPECT_EQ(name_counter(1), 0);
}

TEST_F(DamagedDrawings, JournalLinesHoldOnlyNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity and NaN have no form as digits, so the journal routines answer -1 for them, whether
    // they come as a coordinate or as a thickness, and whatever the sign.
    EXPECT_EQ(dxf_journal_point(inf, 0.0f, 0.0f, NONE()), -1);
    EXPECT_EQ(dxf_journal_point(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, NONE()), -1);
    EXPECT_EQ(dxf_journal_thickness(NONE(), -inf), -1);
}

}  // namespace
}  // namespace vantel
