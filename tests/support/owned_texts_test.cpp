/*
 * Tests helpers that copy, join, trim, quote and split texts that may be missing, and that convert
 * between them and blank-padded fields of fixed length. Scanning calls such as auxunquote and
 * auxtoken take a position by reference and move it on, so consecutive calls continue where the
 * last one stopped.
 */
#include <gtest/gtest.h>

#include <array>

#include "support/owned_texts.h"

using namespace vantel;

TEST(OwnedTexts, MissingTextGivesMissingResultNotFailure) {
    EXPECT_EQ(auxlen(std::nullopt), 0);
    EXPECT_EQ(auxdup(std::nullopt), std::nullopt);
    EXPECT_EQ(auxblank(std::nullopt), 0);
    EXPECT_EQ(auxempty(std::nullopt), 1);
    EXPECT_EQ(auxempty(""), 1);
    EXPECT_EQ(auxblank(" \t\r\n"), 1);
    EXPECT_EQ(auxblank(" x "), 0);

    EXPECT_EQ(auxcat(std::nullopt, "ab"), "ab");
    EXPECT_EQ(auxcat("ab", std::nullopt), "ab");
    EXPECT_EQ(auxcat(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(auxcat("ab", "cd"), "abcd");

    OwnedText held = "ab";
    auxappend(held, "cd");
    EXPECT_EQ(held, "abcd");
    auxappend(held, std::nullopt);
    EXPECT_EQ(held, "abcd");
    // Unlike auxcat, which returns whichever text is there, auxappend leaves a missing target
    // missing.
    OwnedText none;
    auxappend(none, "x");
    EXPECT_EQ(none, std::nullopt);
    auxreplace(held, "new");
    EXPECT_EQ(held, "new");
    auxfree(held);
    EXPECT_EQ(held, std::nullopt);

    EXPECT_EQ(auxndup("abcdef", 3), "abc");
    EXPECT_EQ(auxndup("ab", 5), "ab");
}

TEST(OwnedTexts, TrimAndCase) {
    EXPECT_EQ(auxtrim("  a b \t"), "a b");
    // Text of blanks only trims to a missing text, not to an empty one.
    EXPECT_EQ(auxtrim("    "), std::nullopt);

    OwnedText t = "Load-Case";
    // The selector letter works in either case and the return value is the number of characters
    // handled, here all nine. An unknown selector returns 0 and leaves the text alone.
    EXPECT_EQ(auxcase(t, 'u'), 9);
    EXPECT_EQ(t, "LOAD-CASE");
    EXPECT_EQ(auxcase(t, 'L'), 9);
    EXPECT_EQ(t, "load-case");
    EXPECT_EQ(auxcase(t, 'X'), 0);
    EXPECT_EQ(t, "load-case");
    EXPECT_EQ(auxupper("aZ1"), "AZ1");
    EXPECT_EQ(auxlower("aZ1"), "az1");
}

TEST(OwnedTexts, QuoteUnquoteRoundTrip) {
    EXPECT_EQ(auxquote("it's", '\''), "'it''s'");
    int pos = 0;
    EXPECT_EQ(auxunquote("'it''s' rest", '\'', pos), "it's");
    // The quoted part takes seven characters, counting both outer quotes and the doubled one, so
    // the position now stands on the blank behind it.
    EXPECT_EQ(pos, 7);

    // An empty text is quoted as one blank, and reading back an empty pair of quotes gives one
    // blank as well.
    EXPECT_EQ(auxquote("", '\''), "' '");
    EXPECT_EQ(auxquote("'done'", '\''), "'done'");
    // A lone quote is quoted, not taken as already quoted.
    EXPECT_EQ(auxquote("'", '\''), "''''");
    EXPECT_EQ(auxquoteif("plain", '"'), "plain");
    EXPECT_EQ(auxquoteif("two words", '"'), "\"two words\"");
    EXPECT_EQ(auxquoteif("", '"'), "\" \"");

    pos = 0;
    EXPECT_EQ(auxunquote("''", '\'', pos), " ");
    pos = 0;
    EXPECT_EQ(auxunquote("'open", '\'', pos), std::nullopt);
    // After a failure the position stays where it was, so the caller can try to read the same
    // place another way.
    EXPECT_EQ(pos, 0);
    pos = 1;
    EXPECT_EQ(auxunquote("x'a'", '"', pos), std::nullopt);
}

TEST(OwnedTexts, TokensWithQuotes) {
    const std::string line = "  \"a b\" c";
    int pos = 0;
    EXPECT_EQ(auxtoken(line, '"', pos), "a b");
    EXPECT_EQ(auxtoken(line, '"', pos), "c");
    EXPECT_EQ(auxtoken(line, '"', pos), std::nullopt);
    // Without a quote character a quote is an ordinary character.
    pos = 0;
    EXPECT_EQ(auxtoken(line, '\0', pos), "\"a");
}

TEST(OwnedTexts, FixedLengthConversions) {
    // Trailing blanks go, but a field of blanks only keeps one, which tells it from an empty
    // field. f2carr follows the same rule, while f2carrnul makes such a field missing.
    EXPECT_EQ(f2cstr("ABC   "), "ABC");
    EXPECT_EQ(f2cstr("    "), " ");
    EXPECT_EQ(f2cstr(""), "");

    std::string field(10, 'x');
    // The field keeps its length: 12 characters are cut to 10 and reported with 1, shorter text is
    // padded with blanks.
    EXPECT_EQ(c2fstr("ABCDEFGHIJKL", field), 1);
    EXPECT_EQ(field, "ABCDEFGHIJ");
    EXPECT_EQ(c2fstr("AB", field), 0);
    EXPECT_EQ(field, "AB        ");
    EXPECT_EQ(c2fstr(std::nullopt, field), 0);
    EXPECT_EQ(field, "          ");

    const std::array<std::string, 3> fixed = {"A  ", "   ", "BC "};
    EXPECT_EQ(f2carr(fixed), (TextArray{"A", " ", "BC"}));
    TextArray with_nulls;
    f2carrnul(fixed, with_nulls);
    EXPECT_EQ(with_nulls, (TextArray{"A", std::nullopt, "BC"}));

    const TextArray owned = {"ONE", std::nullopt, "THREEEE"};
    std::array<std::string, 3> out = {std::string(5, '.'), std::string(5, '.'),
                                      std::string(5, '.')};
    EXPECT_EQ(c2farr(owned, out), 1);
    EXPECT_EQ(out[1], "     ");
    EXPECT_EQ(out[2], "THREE");
    // Each entry takes exactly four characters in the block, and the missing one four blanks.
    EXPECT_EQ(c2fblk(owned, 4), "ONE     THRE");

    std::string buffer = "text \t\n";
    cstrtrim(buffer);
    EXPECT_EQ(buffer, "text");
}
