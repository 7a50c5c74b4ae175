#include <gtest/gtest.h>

#include "support/text.h"

using namespace vantel;

TEST(BlankPaddedText, PadsCutsAndComparesIgnoringPadding) {
    EXPECT_EQ(padded("AB", 4), "AB  ");
    EXPECT_EQ(padded("ABCDEF", 3), "ABC");

    std::string field = "xxxxxx";
    set_text(field, "NODE");
    EXPECT_EQ(field, "NODE  ");
    set_text(field, "ELEMENTS");
    EXPECT_EQ(field, "ELEMEN");
    // A value taken from the field itself: copied as it stood, the rest blanked.
    set_text(field, std::string_view(field).substr(2, 3));
    EXPECT_EQ(field, "EME   ");
    set_text(field, std::string_view(field).substr(1));
    EXPECT_EQ(field, "ME    ");
    set_text(field, "");
    EXPECT_EQ(field, "      ");

    std::string line(8, '.');
    put_text(line, 7, "XYZ");
    EXPECT_EQ(line, "......XY");
    put_text(line, 0, "AB");
    put_text(line, 9, "AB");
    EXPECT_EQ(line, "......XY");
    // A value taken from the field itself, overlapping where it goes.
    std::string own = "ABCDEFGH";
    put_text(own, 3, std::string_view(own).substr(0, 5));
    EXPECT_EQ(own, "ABABCDEH");
    put_text(own, 1, std::string_view(own).substr(2, 4));
    EXPECT_EQ(own, "ABCDCDEH");

    EXPECT_EQ(trimmed(std::string("AB\0  ", 5)), "AB");
    EXPECT_EQ(stripped("  A B  "), "A B");
    EXPECT_TRUE(same_text("AB", "AB    "));
    EXPECT_FALSE(same_text("AB", " AB"));
    EXPECT_EQ(upper("load-Case 1"), "LOAD-CASE 1");
}
