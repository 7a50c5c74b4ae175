// Tests of the kept texts of real values: every text a cache hands out is
// the one its writer writes for the value alone, whatever the cache kept
// before (the same bits in another width, form or number of decimals).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "display/listings/kept_texts.h"
#include "display/listings/model_table.h"
#include "support/text_fields.h"

namespace vantel {
namespace {

struct RealCase {
    float value;
    int width;
    char form;
    int ndec;
};

std::string alone(listing::RealTexts::Writer write, const RealCase& c) {
    std::string field(static_cast<std::size_t>(c.width), ' ');
    write(field, 1, c.width, c.form, c.ndec, c.value);
    return field;
}

TEST(RealTexts, EachTextIsTheOneItsWriterWritesAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One value in several widths, forms and decimals in turn; negative
    // zero; fixed-point values too wide for their field; exponents of the
    // largest and smallest magnitudes; a field too narrow for any form.
    const std::vector<RealCase> cases{
        {1.5f, 14, 'F', 6},       {1.5f, 11, 'F', 6},  {1.5f, 11, 'E', 4},   {1.5f, 11, 'E', 3},
        {1.5f, 14, 'F', 6},       {1.5f, 16, 'F', 6},  {1.5f, 1, 'F', 0},    {-0.0f, 14, 'F', 6},
        {0.0f, 14, 'F', 6},       {-0.0f, 11, 'E', 4}, {12345678.0f, 14, 'F', 6}, {-1234567.0f, 14, 'F', 6},
        {1234.5f, 11, 'F', 6},    {3.4e38f, 11, 'E', 4}, {1e-30f, 14, 'F', 6}, {-1.5e-30f, 11, 'E', 4},
        {1e30f, 6, 'E', 4},       {nan, 14, 'F', 6},   {nan, 11, 'E', 4},    {12345678.0f, 14, 'f', 6},
    };
    for (const listing::RealTexts::Writer write :
         {listing::RealTexts::Writer{RTXFLD}, listing::RealTexts::Writer{put_real_field}}) {
        listing::RealTexts texts(write);
        // The second round takes the texts kept in the first.
        for (int round = 0; round < 2; ++round) {
            for (const RealCase& c : cases) {
                const std::string want = alone(write, c);
                const std::string why = std::to_string(c.value) + " width " + std::to_string(c.width) + " " +
                                        c.form + std::to_string(c.ndec) + " round " + std::to_string(round);
                EXPECT_EQ(std::string(texts.text(c.width, c.form, c.ndec, c.value), want.size()), want) << why;
                std::string line(30, '.');
                texts.put(line, 3, 2 + c.width, c.form, c.ndec, c.value);
                EXPECT_EQ(line, ".." + want + std::string(28 - want.size(), '.')) << why;
            }
        }
    }
    // The two writers part where a fixed-point value does not fit.
    EXPECT_EQ(alone(RTXFLD, {12345678.0f, 14, 'F', 6}), std::string(14, '*'));
    EXPECT_EQ(alone(put_real_field, {12345678.0f, 14, 'F', 6}), "  1.234568E+07");
}

TEST(RealTexts, AFieldOutsideTheLineIsWrittenThere) {
    for (const listing::RealTexts::Writer write :
         {listing::RealTexts::Writer{RTXFLD}, listing::RealTexts::Writer{put_real_field}}) {
        listing::RealTexts texts(write);
        std::string line(30, '.');
        std::string want = line;
        texts.put(line, 25, 38, 'F', 6, 2.5f);
        write(want, 25, 38, 'F', 6, 2.5f);
        EXPECT_EQ(line, want);
    }
}

}  // namespace
}  // namespace vantel
