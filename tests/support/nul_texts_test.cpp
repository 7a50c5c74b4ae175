/*
 * Exercises helpers for texts that may be missing: keyword abbreviations, wildcards, comparison,
 * reading and writing of numbers and dates, text arrays and linked lists. A missing text is
 * std::nullopt, and results come back as int codes, indexes or out parameters. The order of calls
 * matters where state is carried along: a format set through txdblfmt stays in force for later
 * txdtoa calls, and the list cases keep changing one list that the following checks rely on.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/nul_texts.h"

using namespace vantel;

// txkeymatch gives -1 for the full keyword in either case, 0 for no match, and a positive number
// for an abbreviation; 14 is the length of DISPLAY-COLOUR. Each hyphen part can be shortened on
// its own, so D-C matches and D-X does not.
TEST(KeywordMatch, AbbreviationByHyphenPartsAndExitNeverShortened) {
    struct Case {
        const char* keyword;
        const char* word;
        int expected;
    };
    const Case cases[] = {
        {"DISPLAY-COLOUR", "D-C", 14},
        {"DISPLAY-COLOUR", "disp", 14},
        {"DISPLAY-COLOUR", "display-colour", -1},
        {"DISPLAY-COLOUR", "D-X", 0},
        {"DISPLAY-COLOUR", "DISPLAYX", 0},
        {"EXIT", "EX", 0},
        {"EXIT", "exit", -1},
        {"EXIT", "EXITS", 0},
        {"NAME", "", 0},
        {"NAME", "-N", 0},        // a hyphen first is no part separator
        {"A-B", "A-B-C", 0},      // the keyword ends during the skip
        {"TWO WORDS", "T-W", 0},  // a keyword with a blank has no parts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(txkeymatch(c.keyword, c.word), c.expected) << c.keyword << " / " << c.word;
    }
    EXPECT_EQ(txkeymatch(std::nullopt, "A"), 0);
    EXPECT_EQ(txkeymatch("A", std::nullopt), 0);
}

// txkeylist returns the index of the match, -1 when more than one entry fits and -2 when none
// does, which includes a missing word and an empty list.
TEST(KeywordMatch, ListPrefersExactAndReportsAmbiguity) {
    const std::array<std::string, 2> list = {"DEFINE", "DELETE"};
    EXPECT_EQ(txkeylist(list, "DE"), -1);
    EXPECT_EQ(txkeylist(list, "DEF"), 0);
    EXPECT_EQ(txkeylist(list, "DELETE"), 1);
    EXPECT_EQ(txkeylist(list, "X"), -2);
    EXPECT_EQ(txkeylist(list, std::nullopt), -2);
    EXPECT_EQ(txkeylist(std::span<const std::string>(), "DE"), -2);

    // An exact entry wins over longer ones it abbreviates; two exact ones are ambiguous.
    const TextArray names = {"NAME", "NAMES", std::nullopt};
    EXPECT_EQ(txkeylist(std::span<const OwnedText>(names), "name"), 0);
    const TextArray twice = {"A", "A"};
    EXPECT_EQ(txkeylist(std::span<const OwnedText>(twice), "A"), -1);

    // txmatch accepts a word either as an abbreviation or as a wildcard pattern.
    EXPECT_EQ(txmatch("DISPLAY-COLOUR", "D-C"), 1);
    EXPECT_EQ(txmatch("DISPLAY-COLOUR", "D*R"), 1);
    EXPECT_EQ(txmatch("DISPLAY-COLOUR", "X*"), 0);
}

// The star matches a run of characters, even an empty one, and the ampersand exactly one: in AXXBC
// the star takes XX and the ampersand C, while AXXB has nothing left for the ampersand. The last
// argument is 0 to ignore case and 1 to respect it.
TEST(Wildcards, StarAndAmpersand) {
    EXPECT_EQ(txwildmatch("A*B&", "AXXBC", 0), 1);
    EXPECT_EQ(txwildmatch("A*B&", "AXXB", 0), 0);
    EXPECT_EQ(txwildmatch("a*b&", "AXXBC", 0), 1);
    EXPECT_EQ(txwildmatch("a*b&", "AXXBC", 1), 0);
    EXPECT_EQ(txwildmatch("*", "", 0), 1);
    EXPECT_EQ(txwildmatch("&", "", 0), 0);
    // There is no B to find, so a matcher that tried every way to share out 200 letters among the
    // stars would run for a very long time before giving up.
    EXPECT_EQ(txwildmatch("*A*A*A*A*B", std::string(200, 'A'), 0), 0);
    EXPECT_EQ(txhaswild("A&B"), 1);
    EXPECT_EQ(txhaswild("AB"), 0);
}

TEST(TextComparison, CaseAndTrailingNumbers) {
    EXPECT_EQ(txequal("Ab", "Ab"), 1);
    EXPECT_EQ(txequal("Ab", "AB"), 0);
    EXPECT_EQ(txequalnc("Ab", "aB"), 1);
    EXPECT_EQ(txnequal("ABCX", "ABCY", 3), 1);
    // The limit of 5 lies beyond both texts, so they must also end at the same place: ab equals AB
    // but not ABC.
    EXPECT_EQ(txnequalnc("ab", "AB", 5), 1);
    EXPECT_EQ(txnequalnc("ab", "ABC", 5), 0);
    EXPECT_EQ(txfind("CD", "ABCD"), 2);
    EXPECT_EQ(txfind("cd", "ABCD"), -1);
    EXPECT_EQ(txfindnc("cd", "ABCD"), 2);
    // Two missing texts do not count as equal.
    EXPECT_EQ(txequal(std::nullopt, std::nullopt), 0);

    // Trailing digits are compared as a number, so 2 comes before 10, and the text before them is
    // compared without regard to case.
    EXPECT_EQ(txcompare("A2", "A10"), -1);
    EXPECT_EQ(txcompare("A10", "a2"), 1);
    EXPECT_EQ(txcompare("a", "A"), 0);
    EXPECT_EQ(txcompare("B2", "A10"), 1);
    EXPECT_EQ(txcompare("A2", "A02"), -1);  // different texts never compare equal

    // Sorting follows the same order as txcompare, with the missing entry placed first.
    TextArray names = {"N10", "n2", std::nullopt, "N1", "M5"};
    txarrsort(names);
    EXPECT_EQ(names, (TextArray{std::nullopt, "M5", "N1", "n2", "N10"}));
}

// The whole text must be a number for a result of 1. Trailing blanks are accepted but leading ones
// are not, and D may introduce the exponent as E does. Values that overflow, such as 1e999, are
// refused.
TEST(NumberTexts, ReadingNumbers) {
    double x = 0;
    EXPECT_EQ(txdouble("1.5D3", x), 1);
    EXPECT_EQ(x, 1500.0);
    EXPECT_EQ(txdouble("-2.5e-1  ", x), 1);
    EXPECT_EQ(x, -0.25);
    EXPECT_EQ(txdouble("+.5", x), 1);
    EXPECT_EQ(x, 0.5);
    for (const char* bad :
         {" 1", "", "  ", "1.5x", "+-1", "0x10", "-inf", "nan", "1e999", "e5", "."}) {
        EXPECT_EQ(txdouble(bad, x), 0) << bad;
    }

    int i = 0;
    EXPECT_EQ(txint("12", i), 1);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(txint("12.0", i), 1);
    // A fraction is refused unless it is zero, so 12.0 passes and 12.5 does not. The range stops
    // short of 2147483647 on both sides: -2147483647 fails and -2147483646 is accepted.
    for (const char* bad : {"12.5", " 12", "1e10", "2147483647", "-2147483647"}) {
        EXPECT_EQ(txint(bad, i), 0) << bad;
    }
    EXPECT_EQ(txint("-2147483646", i), 1);

    float f = 0;
    EXPECT_EQ(txfloat("1e38", f), 1);
    // The largest float is about 3.4e38, so 1e39 is refused although it fits a double.
    EXPECT_EQ(txfloat("1e39", f), 0);
}

TEST(NumberTexts, FixedFieldIntegers) {
    int istat = 99;
    // A blank field reads as zero with status 0, and blanks between digits are dropped, so "1 2.5"
    // gives 12.5. Unreadable text also gives zero, which is why the status has to be looked at.
    EXPECT_EQ(RDDBL("   ", istat), 0.0);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(RDDBL("ABC", istat), 0.0);
    EXPECT_EQ(istat, -3);
    EXPECT_EQ(RDDBL("1 2.5", istat), 12.5);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(RDDBL("1.5D3   ", istat), 1500.0);
    EXPECT_EQ(RDDBL("12X", istat), 0.0);
    EXPECT_EQ(istat, 64);

    EXPECT_EQ(txtoint("  42  ", istat), 42);
    EXPECT_EQ(istat, 0);
    // txtoint cuts towards zero and sets -2 when a fraction is lost. A value out of range is held
    // at the limit with -1, and text that is no number gives 0 with -3.
    EXPECT_EQ(txtoint("-7.9", istat), -7);
    EXPECT_EQ(istat, -2);
    EXPECT_EQ(txtoint("-3E10", istat), -2147483647);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(txtoint("MSIZE", istat), 0);
    EXPECT_EQ(istat, -3);
}

TEST(NumberTexts, WritingNumbers) {
    // Trailing zeros and a zero exponent are dropped, but one decimal stays so that the text still
    // reads as a real; text that is no number comes back unchanged.
    EXPECT_EQ(txtidynum("1.500000e+00"), "1.5");
    EXPECT_EQ(txtidynum("2"), "2.0");
    EXPECT_EQ(txtidynum("1e+20"), "1.0e+20");
    EXPECT_EQ(txtidynum("-3.000"), "-3.0");
    EXPECT_EQ(txtidynum("abc"), "abc");

    EXPECT_EQ(txdtoa(0.1), "0.1");
    EXPECT_EQ(txdtoa(100.0), "100.0");
    EXPECT_EQ(txftoa(0.1f), "0.1");
    EXPECT_EQ(txitoa(-42), "-42");

    EXPECT_EQ(txdblfmt("%.3e"), 1);
    // 1234.5 lies exactly halfway between 1.234e+03 and 1.235e+03, and the expected text is the
    // one with the even last digit.
    EXPECT_EQ(txdtoa(1234.5), "1.234e+03");
    // Only one floating conversion is accepted as a format.
    EXPECT_EQ(txdblfmt("%s"), 0);
    EXPECT_EQ(txdblfmt("%.3e %d"), 0);
    // A refused format leaves the previous one in force; only the missing text below brings back
    // the default form.
    EXPECT_EQ(txdtoa(1234.5), "1.234e+03");
    EXPECT_EQ(txdblfmt(std::nullopt), 1);
    EXPECT_EQ(txdtoa(1234.5), "1234.5");

    const TextArray list = {"1.0", "1", "x", "1.00000001", std::nullopt};
    std::array<int, 5> flags{};
    // The return value counts the entries equal to the text as numbers, and flags marks them one
    // by one. Text that is no number and missing entries get 0.
    EXPECT_EQ(txdbleq("1", list, flags), 2);
    EXPECT_EQ(flags, (std::array<int, 5>{1, 1, 0, 0, 0}));
    EXPECT_EQ(txrealeq("1", list, flags), 3);  // equal in single precision
}

TEST(DateTexts, ParseAndFormat) {
    int d = 0, m = 0, y = 0;
    EXPECT_EQ(txdateparse("3-MARTS-2005", d, m, y), 1);
    // Packs the three parts into one number to compare: 3 * 10000 + 3 * 100 + 5 = 30305.
    EXPECT_EQ(d * 10000 + m * 100 + y % 100, 30305);
    EXPECT_EQ(txdateparse(" 03-mar-2005 12:00", d, m, y), 1);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(y, 2005);
    // J alone would fit three months and is taken as January.
    EXPECT_EQ(txdateparse("1/J/99", d, m, y), 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(txdateparse("1.OKT.2001", d, m, y), 1);
    EXPECT_EQ(m, 10);
    EXPECT_EQ(txdateparse("1-11-2001", d, m, y), 1);
    EXPECT_EQ(m, 11);
    // Refused are a month above 12, an empty part, letters beyond a month name, a month in front,
    // letters mixed with digits and a missing year.
    for (const char* bad :
         {"3-13-2005", "3--MAR-2005", "3-MARX-2005", "MAR-3-2005", "3-M1-2005", "3-MAR-"}) {
        EXPECT_EQ(txdateparse(bad, d, m, y), 0) << bad;
    }

    EXPECT_EQ(txdatefmt(3, 11, 2010), "03-NOV-2010");
    EXPECT_EQ(txdatefmt(32, 1, 2010), std::nullopt);
    EXPECT_EQ(txdatefmt(1, 13, 2010), std::nullopt);
    EXPECT_EQ(txdatefmt(1, 1, 0), std::nullopt);
}

TEST(TextArrays, ColumnsSearchAndFlags) {
    const std::array<int, 2> widths = {3, 4};
    // The last argument is the gap between columns: three characters, two skipped, then four.
    const TextArray split = txsplit("ABCxxDEFG", widths, 2);
    EXPECT_EQ(split, (TextArray{"ABC", "DEFG"}));
    // Each text is padded to its width and followed by the gap, also after the last column. A text
    // wider than its column gives a missing result instead of being cut.
    EXPECT_EQ(txjoin(TextArray{"AB", "CD"}, widths, 1), "AB  CD   ");
    EXPECT_EQ(txjoin(TextArray{"ABCD", "CD"}, widths, 1), std::nullopt);

    TextArray array = txarrnew(3);
    EXPECT_EQ(array.size(), 3u);
    array[1] = "Node";
    array[2] = "ELEMENT";
    EXPECT_EQ(txarrmaxlen(array), 7);
    EXPECT_EQ(txarrfind("Node", array), 1);
    EXPECT_EQ(txarrfind("NODE", array), -1);
    EXPECT_EQ(txarrfindnc("NODE", array), 1);
    EXPECT_EQ(txarrdup(array), array);

    const TextArray patterns = {"N*", "*T", "X&"};
    std::array<int, 3> flags{};
    EXPECT_EQ(txarrwild("NET", patterns, flags, 0), 2);
    EXPECT_EQ(flags, (std::array<int, 3>{1, 1, 0}));
    txarrfree(array);
    EXPECT_TRUE(array.empty());
}

TEST(TextLists, BuildSearchAndUnlink) {
    TextList list;
    int added = 0;
    // The flag 1 compares with case and 0 without, so "b" below counts as already present and is
    // not added.
    txladd(list, "B", 1, added);
    EXPECT_EQ(added, 1);
    txladd(list, "C", 1, added);
    txladd(list, "b", 0, added);
    EXPECT_EQ(added, 0);
    // Inserting before the first node changes the head, so the owning list is passed here, whereas
    // txlinsafter manages with a node.
    txlinsbefore(list, list.get(), "A");
    EXPECT_EQ(txlcount(list.get()), 3);
    // Positions count from 0 and may be negative to walk backwards: two steps back from C is A.
    EXPECT_EQ(txlnth(list.get(), 2), "C");
    EXPECT_EQ(txlnth(txllast(list.get()), -2), "A");
    EXPECT_EQ(txlnth(list.get(), 5), std::nullopt);
    EXPECT_EQ(txlfirst(txllast(list.get())), list.get());

    int pos = 0;
    txlinsafter(list.get(), "XYZ");
    EXPECT_EQ(txlsearch(list.get(), "yz", 0, pos)->text, "XYZ");
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(txlsearch(list.get(), "yz", 1, pos), nullptr);
    EXPECT_EQ(txlkeylist(list.get(), "X"), 1);

    // The copy owns its own nodes: it still has all four, A, XYZ, B and C, after two are removed
    // from the original.
    TextList copy = txlcopy(list.get());
    int deleted = 0;
    // Deleting the first node must make XYZ the new head and clear its back link.
    txldel(list, "a", 0, deleted);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list->text, "XYZ");
    EXPECT_EQ(list->prev, nullptr);
    txlfree(list, txlfind(list.get(), "C", 1));
    int n = 0;
    EXPECT_EQ(txltoarr(list.get(), n), (TextArray{"XYZ", "B"}));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(txlcount(copy.get()), 4);

    std::array<int, 4> flags{};
    EXPECT_EQ(txlwild("AB", copy.get(), flags, 0), 0);
    txlfreeall(list);
    EXPECT_EQ(list, nullptr);
}

// Nodes that own their successor would by default be destroyed by nested calls, one level per
// node, and 200000 levels can exhaust the stack.
TEST(TextLists, LongListIsFreedWithoutDeepRecursion) {
    TextList list = txlnew("0");
    TextNode* last = list.get();
    // Keeping the last node makes each insertion a single step instead of a walk along the whole
    // list.
    for (int i = 1; i < 200000; ++i) last = txlinsafter(last, "x");
    EXPECT_EQ(txlcount(list.get()), 200000);
    list.reset();
}
