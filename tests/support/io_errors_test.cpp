// Error texts for input/output statuses.
#include "support/io_errors.h"

#include <gtest/gtest.h>

#include "support/text.h"

namespace vantel {
namespace {

// Runs IOEMSG on a text of exactly the given length. The '#' filling makes a column left unwritten
// show up in the later comparison, and the size check catches an assignment that resizes the text.
std::string message(int ierr, std::size_t length) {
    std::string text(length, '#');  // IOEMSG must blank what it does not write
    IOEMSG(ierr, text);
    EXPECT_EQ(text.size(), length);
    return text;
}

TEST(IoErrorsTest, TableEntries) {
    const struct {
        int ierr;
        const char* text;
    } cases[] = {
        {21, "    21:DUPLICATE FILE SPECIFICATIONS"},
        {27, "    27:TOO MANY RECORDS IN I/O STATEMEMT"},
        {29, "    29:FILE NOT FOUND"},
        {48, "    48:INVALID ARGUMENT TO FORTRAN RUN-TIME LIBRARY"},
        {59, "    59:LIST-DIRECTED I/O SYNTAX ERROR"},
        {68, "    68:VARIABLE FORMAT EXPRESSION VALUE ERROR"},
        {602, "   602:FILE NOT FOUND"},
        {612, "   612:FILE NOT OPEN FOR READING OR FILE LOCKED"},
        {616, "   616:INVALID NUMBER IN INPUT"},
    };
    // Padding the expected text to 80 columns also demands blanks after the message.
    for (const auto& c : cases) EXPECT_EQ(message(c.ierr, 80), padded(c.text, 80)) << c.ierr;
}

TEST(IoErrorsTest, EveryNumberOfTheTableHasItsEntry) {
    int entries = 0;
    for (int ierr = -10; ierr <= 700; ++ierr) {
        const std::string text = message(ierr, 72);
        // rfind with start 0 tests for the prefix alone, which here marks a number without an
        // entry of its own.
        if (text.rfind("OPERATING", 0) == 0) continue;
        ++entries;
        EXPECT_EQ(std::stoi(text.substr(0, 6)), ierr);
        EXPECT_EQ(text[6], ':');
    }
    EXPECT_EQ(entries, 56);
}

// The prefix is 30 characters long, so the number fills a field of six. 1234567 and -100000 both
// need seven characters and turn into asterisks.
TEST(IoErrorsTest, FallbackCarriesTheNumberInColumns31To36) {
    const struct {
        int ierr;
        const char* number;
    } cases[] = {
        {58, "    58"}, {0, "     0"}, {-1, "    -1"}, {9999, "  9999"}, {604, "   604"},
        {1234567, "******"}, {-100000, "******"},
    };
    for (const auto& c : cases) {
        const std::string text = message(c.ierr, 40);
        EXPECT_EQ(text, padded(std::string("OPERATING SYSTEM MESSAGE NO.: ") + c.number, 40)) << c.ierr;
    }
}

TEST(IoErrorsTest, ShortTexts) {
    EXPECT_EQ(message(-1, 30), "OPERATING SYSTEM MESSAGE NO.: ");
    // Five columns remain for a six-column number, so it is dropped whole; a plain cut would leave
    // the minus sign of "    -1" in column 35.
    EXPECT_EQ(message(-1, 35), padded("OPERATING SYSTEM MESSAGE NO.:", 35));
    // A table entry, by contrast, is cut at the text's end.
    EXPECT_EQ(message(45, 20), "    45:KEYWORD VALUE");
    EXPECT_EQ(message(45, 0), "");
}

}  // namespace
}  // namespace vantel
