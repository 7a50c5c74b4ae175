/*
 * Checks the offsets of the fields in curve, parameter list and fit input records for two sets of
 * word sizes, the tolerances derived from the coordinate tolerance, and the declaration of the
 * record types. BSPLAY and BSPLAW set a global layout that bspline_layout() reads back; BSPTOL and
 * BSPSEG change global tolerances in the same way. TearDown therefore puts back one word per real
 * and reference and the default tolerances, whatever a test has set. The declaration test is the
 * one that creates a model.
 */
#include <gtest/gtest.h>

#include "geometry/kernel/bspline_types.h"
#include "modeldb/record_files_fixture.h"

namespace vantel {
namespace {

class BsplineTypesTest : public testing_support::RecordFilesFixture {
protected:
    void TearDown() override {
        BSPLAY("VANTEL", 1, 1);
        BSPLAW("VANTEL", 1, 1);
        BSPDEF();
        RecordFilesFixture::TearDown();
    }
};

TEST_F(BsplineTypesTest, LayoutWithOneWordPerRealAndReference) {
    BSPLAY("VANTEL", 1, 1);
    BSPLAW("VANTEL", 1, 1);
    const BsplineLayout& l = bspline_layout();
    // Listed in storage order: with one word per field, each offset equals its index in the array.
    const int curve[] = {l.owner_value,     l.owner_first,    l.owner_second,   l.open,
                         l.dimension,       l.order,          l.coefficients,   l.cache_interval,
                         l.first_parameter, l.last_parameter, l.parameter_list, l.critical_count,
                         l.critical_first,  l.critical_second, l.knots};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(curve[i], i);
    EXPECT_EQ(l.list_count, 0);
    EXPECT_EQ(l.list_values, 1);
    const int header[] = {l.fit_first,  l.fit_last,      l.fit_points,         l.fit_derivatives,
                          l.fit_open,   l.fit_dimension, l.fit_critical_count, l.fit_critical_first};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(header[i], i);
    // A critical point takes three reals, so the second starts at 7 + 3 = 10 and the header ends
    // at 13.
    EXPECT_EQ(l.fit_critical_second, 10);
    EXPECT_EQ(l.fit_header_length, 13);
    EXPECT_EQ(l.point_next, 0);
    EXPECT_EQ(l.point_previous, 1);
    EXPECT_EQ(l.point_conditions, 2);
    EXPECT_EQ(l.point_values, 3);
}

// Offsets follow the word sizes: 2 words a real, 3 a reference.
TEST_F(BsplineTypesTest, LayoutFollowsTheWordSizes) {
    BSPLAY("VANTEL", 2, 3);
    BSPLAW("VANTEL", 2, 3);
    const BsplineLayout& l = bspline_layout();
    // One word for the owner value and three for the first reference put the second at 1 + 3 = 4,
    // and open follows at 4 + 3 = 7.
    EXPECT_EQ(l.owner_second, 4);
    EXPECT_EQ(l.open, 7);
    EXPECT_EQ(l.cache_interval, 11);
    EXPECT_EQ(l.first_parameter, 12);
    EXPECT_EQ(l.last_parameter, 14);
    EXPECT_EQ(l.parameter_list, 16);
    EXPECT_EQ(l.critical_count, 19);
    EXPECT_EQ(l.critical_first, 20);
    EXPECT_EQ(l.critical_second, 22);
    EXPECT_EQ(l.knots, 24);
    EXPECT_EQ(l.fit_last, 3);
    EXPECT_EQ(l.fit_points, 6);
    EXPECT_EQ(l.fit_critical_first, 11);
    // Three coordinates of two words each: 11 + 6 = 17, and the header length is 17 + 6 = 23.
    EXPECT_EQ(l.fit_critical_second, 17);
    EXPECT_EQ(l.fit_header_length, 23);
    EXPECT_EQ(l.point_values, 7);
    EXPECT_EQ(l.words_per_real, 2);
}

TEST_F(BsplineTypesTest, TolerancesFollowTheCoordinateTolerance) {
    BSPDEF();
    EXPECT_EQ(bspline_tolerances().a, 0.001f);
    EXPECT_EQ(bspline_tolerances().b, 1.0e-5f);
    EXPECT_EQ(bspline_tolerances().flatness, 0.01f);
    EXPECT_EQ(bspline_tolerances().segments, 5);
    BSPTOL(0.5f);
    BSPSEG(8);
    // a is a tenth of the coordinate tolerance and b a thousandth; the flatness does not change
    // with it.
    EXPECT_EQ(bspline_tolerances().a, 0.05f);
    EXPECT_EQ(bspline_tolerances().b, 0.001f * 0.5f);
    EXPECT_EQ(bspline_tolerances().flatness, 0.01f);
    EXPECT_EQ(bspline_tolerances().segments, 8);
}

TEST_F(BsplineTypesTest, DeclarationsAcceptExistingTypes) {
    new_model();
    // The second pass meets the types declared by the first and must also return status 0.
    for (int pass = 0; pass < 2; ++pass) {
        int status = -99;
        BSPDCL("VANTEL", status);
        EXPECT_EQ(status, 0);
        BSPDCW("VANTEL", status);
        EXPECT_EQ(status, 0);
    }
    for (int type : {2, 3, 4}) {
        // The outputs checked below start with values opposite to the expected ones, so a call
        // that leaves them untouched fails.
        int notfound = 1;
        bool var = false, self = false, links = true, tree = true;
        int nkeys = -1;
        int split = -1;
        GETTYP(type, notfound, var, self, links, tree, nkeys, split);
        EXPECT_EQ(notfound, 0) << type;
        EXPECT_TRUE(var && self) << type;
        EXPECT_FALSE(links || tree) << type;
        EXPECT_EQ(nkeys, 0) << type;
    }
}

}  // namespace
}  // namespace vantel
