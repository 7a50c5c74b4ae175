// Tests of the spring/damper/mass and connector listings: the columns of a
// spring row with and without end point and mesh, and the pin, box and tube
// rows of the connector for the model kind asked.
#include "display/listings/spring_connector_listings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_store.h"
#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class SpringConnectorListingsTest : public testing_support::ListingFixture {
protected:
    // The print file is chosen here because table_rows reads only printed(). A test of the screen
    // calls INIPRI(1) afterwards to override it.
    void SetUp() override {
        ListingFixture::SetUp();
        INIPRI(0);
    }
    // The print-file records after the column headings, without the
    // carriage-control column.
    Lines table_rows() {
        // Rows begin after the first line that starts with one of the two dashed rules, the spring
        // or the connector heading. The flag is not cleared again, so headings repeated on a
        // second page would count as rows; the callers ask for 60 lines to stay on one page.
        Lines out;
        bool in = false;
        for (const std::string& line : printed()) {
            const std::string text = line.empty() ? line : line.substr(1);
            if (in) out.push_back(text);
            else in = text.rfind("--------", 0) == 0 || text.rfind("-------  -----", 0) == 0;
        }
        return out;
    }
    static int spring(const std::string& name, int kind, int start, int end) {
        // Status starts at -99, so a call that leaves it untouched fails the check just as an
        // error does.
        int ref = NONE(), status = -99;
        NEWSDM(0, name_record(name), kind, start, end, ref, status);
        EXPECT_EQ(status, 0);
        return ref;
    }
};

// Three items cover the columns: G1 has neither end point nor properties, A1 fills every column,
// and X1 has a kind without a text. A column with nothing to show must come out blank, not with a
// leftover from the row before, which is why X1 follows the full A1.
TEST_F(SpringConnectorListingsTest, SpringRowsShowWhatTheItemHas) {
    const int p1 = point("P1"), p2 = point("P2");
    int material = NONE(), transformation = NONE(), status = -99;
    const std::vector<float> r(6, 1.0f);
    NEWMAT(1, 13, r, static_cast<int>(r.size()), material, status);
    PMATIP(material, 115, name_record("M1"));
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    NEWTRN(1, identity, transformation, status);
    PTRNI2(transformation, 115, name_record("TR1"));

    const int ground = spring("G1", 1, p1, NONE());
    const int axial = spring("A1", 5, p1, p2);
    PIPSDM(axial, 7, material);
    PIPSDM(axial, 3, transformation);
    // A's element 41 of selection 1; a mesh record owned by another item is passed over.
    const int n1 = node_in_selection(1, 0, 0, 0, 0, 0), n2 = node_in_selection(2, 1, 0, 0, 0, 0);
    // Fixes the number of the next element made, so that the last column can be compared with the
    // literal 41.
    next_element_ = 41;
    const int element = make_element({n1, n2}, 210, axial);
    add_mesh_record(210, axial, geometry_words::kSpringMeshChain, 1, 130, p1, {element});
    add_mesh_record(210, axial, geometry_words::kSpringMeshChain, 1, 210, axial, {element});
    const int odd = spring("X1", 9, p2, NONE());

    // The leading 0 goes with INIPRI(0), the print file, as 1 goes with INIPRI(1) in the screen
    // test. Rows are expected in the order the items have in the set.
    PRISDM(0, 60, "E", 5, set_of(210, {ground, axial, odd}));
    const Lines rows = table_rows();
    struct Row {
        std::string name, kind, start, end, material, transformation, element;
    };
    const std::vector<Row> expected{
        {"G1", "SPRING TO GROUND", "P1", "", "", "", ""},
        {"A1", "DAMPER AXIAL", "P1", "P2", "M1", "TR1", "41"},
        {"X1", "", "P2", "", "", "", ""},
    };
    // Must stop the test on a mismatch, because the loop runs over rows and indexes expected with
    // the same number.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        const Row& e = expected[i];
        SCOPED_TRACE(e.name);
        // Takes the columns from first to last, both included and counted from 1, and drops the
        // blanks around the text. The ranges below join without gaps, so a value shifted over a
        // boundary shows up in two fields.
        const auto field = [&](int first, int last) { return std::string(stripped(cols(row, first, last))); };
        EXPECT_EQ(field(1, 10), e.name);
        EXPECT_EQ(field(11, 30), e.kind);
        EXPECT_EQ(field(31, 40), e.start);
        EXPECT_EQ(field(41, 50), e.end);
        EXPECT_EQ(field(51, 60), e.material);
        EXPECT_EQ(field(61, 70), e.transformation);
        EXPECT_EQ(field(71, 78), e.element);
    }
}

TEST_F(SpringConnectorListingsTest, EmptySelectionOnTheScreenIsReported) {
    // With no items there are no rows to compare, so the test looks for the table's name in the
    // log message instead.
    INIPRI(1);
    PRISDM(1, 24, "E", 5, set_of(210, {}));
    EXPECT_TRUE(log_holds("SPRING/DAMPER/MASS"));
}

// --- Connectors -----------------------------------------------------------------------------------

class ConnectorListingTest : public SpringConnectorListingsTest {
protected:
    // A pin (KIND 1) or box (2) of MODEL from z 0 to ZEND, radii 1 and 2 at
    // the start and 3 and 5 at the end, run-in 1 and run-out 2, with TUBES.
    static int part(int kind, int model, float zend, int tubes) {
        int ip = NONE(), status = -99;
        NEWCON(kind, ip, status);
        EXPECT_EQ(status, 0);
        const std::array<int, 2> shapes{NONE(), NONE()};
        // The radii go in as inner and outer at the start, then inner and outer at the end. The
        // ident, P or B, is what the listing shows beside the type.
        PCNDAT(ip, kind == 1 ? "P" : "B", 1, model, 0.0f, zend, 1.0f, 2.0f, 3.0f, 5.0f, NONE(), shapes);
        std::array<int, 30> curves{};
        curves.fill(NONE());
        PCNPAR(ip, 1.0f, 2.0f, NONE(), 0.0f, 1, 0, curves);
        // Each tube gets its own position and first radius, so that a swapped or repeated row is
        // noticed: tube 1 runs from 10 to 15 with 7, 7, 8, 9 and tube 2 from 20 to 25 with 8, 7,
        // 8, 9. The ident S marks a tube of the pin and F one of the box.
        for (int s = 1; s <= tubes; ++s) {
            int tube = NONE();
            NEWCON(4, tube, status);
            PCNDAT(tube, kind == 1 ? "S" : "F", 1, model, 10.0f * s, 10.0f * s + 5, 6.0f + s, 7, 8, 9, NONE(),
                   shapes);
            const std::array<float, 4> radii{};
            const std::array<int, 3> counts{};
            PCNTUB(tube, 1, s, 1, 1, radii, radii, counts, counts);
            ADDTUB(ip, tube);
        }
        return ip;
    }
    Lines listed(const std::string& model) {
        // The answer has to be queued before PRICON runs, since the listing reads the model kind
        // from the input.
        input({model});
        PRICON(0, 60, "F", 3, 1);
        return table_rows();
    }
    // The type, ident and six values of a row.
    static std::vector<std::string> fields(const std::string& row) {
        std::vector<std::string> out{std::string(stripped(cols(row, 3, 6))), cols(row, 12, 12)};
        // The first pair is written with its type because the element type of the list is deduced
        // from it; the bare braces after it are converted to that type.
        for (const auto& [first, last] : {std::pair{17, 27}, {29, 39}, {41, 49}, {51, 59}, {61, 69}, {71, 79}})
            out.emplace_back(stripped(cols(row, first, last)));
        return out;
    }
};

// The pin comes first with its tubes, then the box with its own. Run-in 1 and run-out 2 shorten z
// 0 to 10 into 1 to 8, and the radii follow the slopes si = (3 - 1) / 10 and so = (5 - 2) / 10. At
// the start this gives 1 + 0.2 = 1.2 and 2 + 0.3 = 2.3, at the end 3 - 2 x 0.2 = 2.6 and 5 - 2 x
// 0.3 = 4.4.
TEST_F(ConnectorListingTest, PinAndBoxWithTheirTubes) {
    part(1, 1, 10.0f, 2);
    part(2, 1, 10.0f, 1);
    const Lines rows = listed("3D-MODEL");
    using F = std::vector<std::string>;
    // so = 0.3, si = 0.2: the pin keeps inner and outer in place, the box
    // shows its outer radii in the inner columns.
    const std::vector<F> expected{
        {"PIN", "P", "1.000", "8.000", "1.200", "2.300", "2.600", "4.400"},
        {"TUBE", "S", "10.000", "15.000", "7.000", "7.000", "8.000", "9.000"},
        {"TUBE", "S", "20.000", "25.000", "8.000", "7.000", "8.000", "9.000"},
        {"BOX", "B", "1.000", "8.000", "2.300", "1.200", "4.400", "2.600"},
        {"TUBE", "F", "10.000", "15.000", "7.000", "7.000", "8.000", "9.000"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(fields(rows[i]), expected[i]) << i;
}

// The pin decides: without a pin of the model asked, nothing is listed, not even a box of that
// model. Model 1 answers to 3D-MODEL and 2 to AXISYMMETRIC-MODEL, so the last two cases use the
// same parts and differ only in the question.
TEST_F(ConnectorListingTest, WhatIsNotListed) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> parts;  // kind, model
        const char* model;
        std::size_t rows;
    };
    const std::vector<Case> cases{
        {"a box without a pin", {{2, 1}}, "3D-MODEL", 0},
        {"the axisymmetric model of a 3D connector", {{1, 1}, {2, 1}}, "AXISYMMETRIC-MODEL", 0},
        {"a 3D box beside an axisymmetric pin", {{1, 2}, {2, 1}}, "3D-MODEL", 0},
        {"the axisymmetric pin alone", {{1, 2}, {2, 1}}, "AXISYMMETRIC-MODEL", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a fresh model, as parts of an earlier case would otherwise be
        // listed too. Tearing down first keeps the pairs balanced with the SetUp and TearDown that
        // the test framework itself calls.
        TearDown();
        SetUp();
        for (const auto& [kind, model] : c.parts) part(kind, model, 10.0f, 0);
        EXPECT_EQ(listed(c.model).size(), c.rows);
    }
}

// With both ends at z 0 a slope would be a division by zero, so the radii stay 1, 2, 3 and 5.
// Run-in and run-out still apply, which puts the end at 0 - 2 = -2, before the start at 1.
TEST_F(ConnectorListingTest, PartOfNoLengthKeepsItsRadii) {
    part(1, 1, 0.0f, 0);
    const Lines rows = listed("3D-MODEL");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(fields(rows[0]), (std::vector<std::string>{"PIN", "P", "1.000", "-2.000", "1.000", "2.000", "3.000",
                                                         "5.000"}));
}

TEST_F(ConnectorListingTest, NothingOnTheScreenIsReported) {
    INIPRI(1);
    // The model kind is supplied although the model holds no connector; the message in the log is
    // the only result checked.
    input({"3D-MODEL"});
    PRICON(1, 24, "F", 3, 1);
    EXPECT_TRUE(log_holds("GEOMETRY ON CONNECTOR"));
}

}  // namespace
}  // namespace vantel
