/*
 * Checks the status report of PRSTAT: the names of the model and log files, followed by counts of
 * geometries, materials, elements and nodes. Two tests build a small model, show the second level
 * on the screen and compare the whole report, so a line too many fails as surely as a wrong count.
 * The third prints the first level to the print file and looks at the end of it. INIPRI has to
 * select the same output as the second argument of PRSTAT before the report is made.
 */
#include "display/status_listing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "support/text_fields.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class StatusListingTest : public testing_support::ListingFixture {
protected:
    // The report lines shown on the screen, trailing blanks removed.
    Lines screen_report() {
        // Asks for level 2 on a screen of 24 lines; the expected reports are short enough to fit
        // there whole.
        INIPRI(1);
        PRSTAT(2, 1, 24, "E", 3);
        Lines out;
        for (const std::string& l : window_lines()) out.emplace_back(trimmed(l));
        return out;
    }
    // The count is written into columns 35 to 48, starting where the file names start. It must end
    // in column 48: the report's lines are trimmed and this one is not, so a blank left at the end
    // would break the comparison.
    static std::string count_line(const std::string& label, int count) {
        std::string line = padded(label, 48);
        ITXFLD(line, 35, 48, count);
        return line;
    }
};

// The two points made for the line count as well, giving 4 points and 5 geometries. Three
// materials are made but the total is 2, because type 28 is left out of the total along with the
// classes. No element or node heading appears, as those counts are zero.
TEST_F(StatusListingTest, ModelWithoutMeshShowsItsNamesAndTheCountsThatAreNotZero) {
    PUTC(7, "T1");
    point("P1");
    point("P2");
    make_line(point("P3"), point("P4"));
    int material = NONE(), status = -99;
    const std::array<float, 1> reals{1.0F};
    NEWMAT(1, 1, reals, 1, material, status);
    NEWMAT(2, 28, reals, 1, material, status);  // counted in no class
    NEWMAT(3, 25, reals, 1, material, status);
    const Lines report = screen_report();
    const Lines expected{"",
                         "MODEL FILE                        T1.MOD",
                         "LOG FILE                          T1.JNL",
                         "",
                         count_line("GEOMETRIES TOTAL", 5),
                         count_line("           POINT", 4),
                         count_line("           LINE", 1),
                         count_line("MATERIALS  TOTAL", 2),
                         count_line("           ELASTIC", 1),
                         count_line("           ANISOTROPIC", 1),
                         ""};
    EXPECT_EQ(report, expected);
}

TEST_F(StatusListingTest, MeshCountsElementFamiliesAndNodeBoundaryKinds) {
    const int n1 = node_in_selection(1, 0, 0, 0, 0, NONE());
    const int n2 = node_in_selection(2, 1, 0, 0, 0, NONE());
    const int n3 = node_in_selection(3, 1, 1, 0, 0, NONE());
    const int n4 = node_in_selection(4, 0, 1, 0, 0, NONE());
    make_element({n1, n2}, 0, NONE());
    make_element({n1, n2, n3, n4}, 0, NONE());
    // An ASSERT that fails in here leaves only the lambda; the test goes on to the report.
    in_selection([&] {
        int record = NONE(), status = -99;
        // A node counts once for each kind of code it holds, not once per direction: n1 with 1, 1,
        // 1, 2 adds one to FIXED and one to PRESCRIBED DISPL., and the 3 on n2 adds one to
        // LINEAR-DEPENDENT.
        NEWBND(1, std::array<int, 6>{1, 1, 1, 2, 0, 0}, NONE(), record, status);
        ASSERT_EQ(status, 0);
        PNODIP(n1, 0, 2, record);
        NEWBND(2, std::array<int, 6>{0, 0, 0, 0, 0, 3}, NONE(), record, status);
        ASSERT_EQ(status, 0);
        PNODIP(n2, 0, 2, record);
    });
    const Lines report = screen_report();
    const Lines expected{"",
                         "MODEL FILE                        VANTEL.MOD",
                         "LOG FILE                          VANTEL.JNL",
                         "",
                         count_line("ELEMENTS   TOTAL", 2),
                         count_line("           TRUSS/BEAM", 1),
                         count_line("           SHELL", 1),
                         count_line("NODES      TOTAL", 4),
                         count_line("           FIXED", 1),
                         count_line("           PRESCRIBED DISPL.", 1),
                         count_line("           LINEAR-DEPENDENT", 1),
                         ""};
    EXPECT_EQ(report, expected);
}

TEST_F(StatusListingTest, FirstLevelShowsOnlyTheFileNames) {
    point("P1");
    INIPRI(0);
    PRSTAT(1, 0, 60, "E", 3);
    const Lines all = printed();
    // Guards the index below, since size() - 4 would wrap around on a shorter list. The name line
    // is fourth from the end only if no count for P1 follows it, and its leading blank is the
    // carriage-control column.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(std::string(trimmed(all[all.size() - 4])), " MODEL FILE                        VANTEL.MOD");
    EXPECT_EQ(std::string(trimmed(all.back())), "");
    EXPECT_TRUE(log().empty() || !log_holds("TABLE IS EMPTY"));
}

}  // namespace
}  // namespace vantel
