// Tests of the crack helpers: the crack and connector messages, the deletion
// of crack lines with their free end points, and the orientation of the
// crack surfaces against the crack opening.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/commands/prisms.h"
#include "geometry/kernel/surface_projection.h"
#include "modeldb/crack_records.h"

namespace vantel {
namespace {

using testing_support::expect_point;
using testing_support::Vec3;

class CrackHelpers : public testing_support::CrackFixture {
protected:
    // +1 when the normal of the plane under crack surface ISRF points up (+z), else -1.
    static int up(int isrf) {
        Vec3 n{};
        int ierr = 0;
        SRFNRM(isrf, Vec3{0, 0, 0}, n, ierr);
        return n[2] > 0.0f ? 1 : -1;
    }
};

TEST_F(CrackHelpers, ConnectorMessagesAndTheirMisuses) {
    struct Case {
        int number;
        const char* line;
    };
    const Case cases[] = {
        {-112, "NUMBER OF ELEMENTS ALONG THREAD LINES."},
        {-127, "MULTIPLYED WITH THREE"},
        {-213, "EXISTING CRACK PROPAGATION START POINT :"},
        {-120, "MESSAGE  -120 IS UNDEFINED"},
        {-215, "MESSAGE  -215 IS UNDEFINED"},
        {-110, "MESSAGE  -110 IS UNDEFINED"},
        {5, "PARAMETER MUST BE NEGATIVE"},
        {0, "PARAMETER MUST BE NEGATIVE"},
        {-10000, "PARAMETER MUST BE NEGATIVE"},
    };
    for (const Case& c : cases) {
        const std::size_t before = log().size();
        CCNMSG(c.number);
        bool found = false;
        const std::vector<std::string> lines = log();
        for (std::size_t k = before; k < lines.size(); ++k) found = found || lines[k].find(c.line) != std::string::npos;
        EXPECT_TRUE(found) << c.number << ": " << c.line;
    }
}

// A crack line goes with the end points nothing else holds; a line that a
// surface uses stays whole.
TEST_F(CrackHelpers, CrackLinesGoWithTheirFreeEndPoints) {
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0), p3 = point("P3", 0, 10, 0);
    const int shared = line("LA", p1, p2);
    const int crack = line("LB", p1, p3);
    DELPBS(crack);
    EXPECT_EQ(find("LB"), NONE());
    EXPECT_EQ(find("P3"), NONE());
    EXPECT_EQ(find("P1"), p1);
    EXPECT_EQ(find("LA"), shared);
    DELPBS(NONE());

    const std::array<int, 4> p{point("S1", 20, 0, 0), point("S2", 30, 0, 0), point("S3", 30, 10, 0),
                               point("S4", 20, 10, 0)};
    std::array<int, 4> l{};
    for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
    std::string text(8, ' ');
    int nchar = 0, surface = NONE(), reused = 0, res = 0;
    MAKSUR(text, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
    ASSERT_NE(surface, NONE());
    const int lines_before = count(130), points_before = count(120);
    DELPBS(l[0]);
    EXPECT_EQ(count(130), lines_before);
    EXPECT_EQ(count(120), points_before);
}

// The signs follow the geometry whatever they were; end points on both sides
// of a surface change nothing.
TEST_F(CrackHelpers, CrackSurfacesAreOrientedByTheOpening) {
    plate();
    int status = -99;
    const int s1 = NEW510(1, top, NONE(), NONE(), NONE(), 1, status);
    const int s2 = NEW510(1, bot, NONE(), NONE(), NONE(), 1, status);
    const std::array<int, 4> surfaces{s1, s2, NONE(), NONE()};

    const Vec3 below{0, 10, -5}, inside{0, 50, 5};
    CRSORI(surfaces, inside, below, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(sign_of(s1), 1);
    EXPECT_EQ(sign_of(s2), 1);
    EXPECT_TRUE(log_holds("THE CRACK OPENING CROSSES AND INTERSECTION OF THE SHAPES."));

    // The opening on TOP: the material lies below TOP (-z) and above BOT (+z),
    // whichever way the planes' normals point.
    const int top_sign = -up(s1), bot_sign = up(s2);
    for (int pass = 0; pass < 2; ++pass) {
        CRSORI(surfaces, Vec3{0, 10, 10}, Vec3{0, 50, 10}, status);
        EXPECT_EQ(status, 0) << pass;
        EXPECT_EQ(sign_of(s1), top_sign) << pass;
        EXPECT_EQ(sign_of(s2), bot_sign) << pass;
    }

    // A second top surface on the other side of the feet on BOT fails the whole orientation.
    const int other = plane("UNDER", {point("", -5, 0, -3), point("", 5, 0, -3), point("", 5, 60, -3)});
    const int s3 = NEW510(1, other, NONE(), NONE(), NONE(), 1, status);
    PT510D(s1, 1, top, NONE(), NONE(), NONE(), 1);
    const std::array<int, 4> three{s1, s2, s3, NONE()};
    CRSORI(three, Vec3{0, 10, 10}, Vec3{0, 50, 10}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sign_of(s3), up(s3));
    CRSORI(three, Vec3{0, 10, 10}, Vec3{0, 50, -10}, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(sign_of(s1), top_sign);
}

}  // namespace
}  // namespace vantel
