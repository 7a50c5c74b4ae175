#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/prompt_catalogue.h"

namespace vantel {
namespace {

TEST(PromptCatalogue, TextsAsTheProgramShowsThem) {
    struct Case {
        int number;
        std::string_view text;
    };
    const Case cases[] = {
        {-111, "Define"},
        {-150, "Generate Kind of Geometry"},
        {-151, "Generate Kind of Geometry"},
        {-292, " Quotient"},
        {-320, " Radius at First Point "},
        {-328, "Surface-Element Shape Parameter (0.0 <= VALUE <= 1.0)"},
        {-1111, "Global or Transformed Coordinate system"},
        {-1133, "Dependent node`s degree of freedom"},
        {-1328, "Heigth"},
        {-1831, "Push & hold LMB, drag to define CUT-line"},
        {-2145, "New Prism - Top Surface"},
    };
    for (const Case& c : cases) {
        std::string_view text;
        ASSERT_TRUE(prompt_text(c.number, text)) << c.number;
        EXPECT_EQ(text, c.text) << c.number;
    }
}

TEST(PromptCatalogue, NumbersWithoutText) {
    for (int number : {0, -1, -110, -120, -197, -198, -200, -1113, -2114, -2146, -2199, -9999}) {
        std::string_view text = "untouched";
        EXPECT_FALSE(prompt_text(number, text)) << number;
        EXPECT_EQ(text, "untouched");
    }
}

// The whole catalogue: every prompt of the range found, none longer than the
// 56 characters a prompt may have.
TEST(PromptCatalogue, WholeCatalogue) {
    int count = 0;
    for (int number = -111; number >= -2199; --number) {
        std::string_view text;
        if (!prompt_text(number, text)) continue;
        ++count;
        EXPECT_FALSE(text.empty()) << number;
        EXPECT_LE(text.size(), 56u) << number;
    }
    EXPECT_EQ(count, 1028);
}

}  // namespace
}  // namespace vantel
