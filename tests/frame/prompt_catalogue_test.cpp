#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// A prompt as the readers show it: its first LENGTH characters without their
// trailing blanks, whether the cut falls past the text, on its trailing blanks,
// after a blank inside it or inside a word.
TEST(PromptCatalogue, TextsShownCutAndTrimmed) {
    struct Case {
        int number;
        std::size_t length;
        std::string_view shown;
    };
    const Case cases[] = {
        {-111, 60, "Define"},
        {-111, 6, "Define"},
        {-111, 3, "Def"},
        {-111, 0, ""},
        {-320, 60, " Radius at First Point"},
        {-320, 23, " Radius at First Point"},
        {-320, 22, " Radius at First Point"},
        {-320, 8, " Radius"},
        {-320, 1, ""},
        {-328, 49, "Surface-Element Shape Parameter (0.0 <= VALUE <="},
        {-328, 50, "Surface-Element Shape Parameter (0.0 <= VALUE <= 1"},
        {-328, 53, "Surface-Element Shape Parameter (0.0 <= VALUE <= 1.0)"},
        {-963, 50, "Imag part prescr acceler Z-direction"},
    };
    for (const Case& c : cases) {
        std::string_view shown = "untouched";
        ASSERT_TRUE(prompt_text_shown(c.number, c.length, shown)) << c.number << ' ' << c.length;
        EXPECT_EQ(shown, c.shown) << c.number << ' ' << c.length;
    }
    for (int number : {0, -110, -2146, -9999}) {
        std::string_view shown = "untouched";
        EXPECT_FALSE(prompt_text_shown(number, 60, shown)) << number;
        EXPECT_EQ(shown, "untouched");
    }
}

// Every text of the catalogue, cut at the lengths the readers use and around
// them, shows as its cut text without trailing blanks, in the catalogue.
TEST(PromptCatalogue, EveryTextShownAsItsTrimmedCut) {
    for (int number = -111; number >= -2199; --number) {
        std::string_view text;
        if (!prompt_text(number, text)) continue;
        for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{20}, std::size_t{49}, std::size_t{50},
                                   std::size_t{55}, std::size_t{56}, std::size_t{60}}) {
            std::string_view cut = text.substr(0, std::min(length, text.size()));
            while (!cut.empty() && cut.back() == ' ') cut.remove_suffix(1);
            std::string_view shown;
            ASSERT_TRUE(prompt_text_shown(number, length, shown)) << number;
            EXPECT_EQ(shown, cut) << number << ' ' << length;
            EXPECT_EQ(shown.data(), text.data()) << number << ' ' << length;
        }
    }
}

}  // namespace
}  // namespace vantel
