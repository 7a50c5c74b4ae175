// Tests of the grid names of cut pieces: reading and writing names through a
// naming mask, and the names derived from the registered items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/commands/cut_naming.h"

namespace vantel {
namespace {

// The outputs of one reading call. When ok is 0 the indices mean nothing, but kind may still hold
// what was read before the failure.
struct Read {
    int ok, i, j, k, kind;
};

Read read(const std::string& mask, const std::string& name) {
    Read r{};
    // The name argument is also an output when names are built, so the const text is copied first.
    std::string n = name;
    MSKCOD(1, mask, 8, n, 8, static_cast<int>(mask.size()), static_cast<int>(name.size()), r.ok, r.i, r.j, r.k,
           r.kind);
    return r;
}

TEST(CutNaming, ReadsNamesThroughTheMask) {
    struct Case {
        const char* mask;
        const char* name;
        Read want;
    };
    // An index is twice the grid number: the digits 1, 2 and 3 give 2, 4 and 6, while letters give
    // the odd values between, such as A = 1, D = 7 and J = 19. Places count in base 20, so JJ is
    // 19 * 20 + 19 = 399, the most a run of two can hold.
    const std::vector<Case> cases = {
        {"&&IIJJKK", "LP020000", {1, 4, 0, 0, 1}},
        {"&&IIJJKK", "LI0D0203", {1, 7, 4, 6, 2}},
        {"&&IIJJKK", "XBJJ0A00", {1, 399, 1, 0, 8}},
        {"A&IIJJKK", "ZU010101", {1, 2, 2, 2, 5}},  // literal places are not compared
        {"&&IIKK", "LP0102", {1, 2, 0, 4, 1}},      // empty J run
        {"&&IIJJKK", "LX020000", {0, 0, 0, 0, 0}},  // X is no kind letter
        {"&&IIJJKK", "LPZ20000", {0, 0, 0, 0, 1}},  // Z is no grid digit
        {"&&IIJJKK", "LP02000", {0, 0, 0, 0, 0}},   // seven characters for a mask of eight
        {"&&IIJIKK", "LP020000", {0, 4, 0, 0, 1}},  // I after the J run
        {"&&II&JKK", "LP020000", {0, 4, 0, 0, 1}},  // '&' after the digits
    };
    for (const Case& c : cases) {
        const Read r = read(c.mask, c.name);
        EXPECT_EQ(r.ok, c.want.ok) << c.mask << " " << c.name;
        // Indices are compared only after a successful read; the 4 given in the two rows with a
        // misordered mask is never checked.
        if (c.want.ok == 1) {
            EXPECT_EQ(r.i, c.want.i) << c.name;
            EXPECT_EQ(r.j, c.want.j) << c.name;
            EXPECT_EQ(r.k, c.want.k) << c.name;
        }
        // A kind is checked even when the read fails, because the kind letter is accepted before a
        // bad digit or a misordered mask is met. A wanted kind of 0 skips the check.
        if (c.want.kind != 0) {
            EXPECT_EQ(r.kind, c.want.kind) << c.name;
        }
    }
}

TEST(CutNaming, BuildsNamesAndRefusesIndicesTooLargeForTheirRun) {
    struct Case {
        const char* mask;
        const char* in;
        int i, j, k, kind;
        int ok;
        const char* out;
    };
    // In the second row 7, 19 and 20 become 0D, 0J and A0, since 20 is one twenty and no units.
    // The wanted text of a refused row equals its input: a refusal must leave the name untouched.
    const std::vector<Case> cases = {
        {"&&IIJJKK", "LI020000", 6, 0, 0, 1, 1, "LP030000"},
        {"&&IIJJKK", "QQ000000", 7, 19, 20, 2, 1, "QI0D0JA0"},
        {"A&IIJJKK", "LI020000", 6, 0, 0, 3, 1, "AJ030000"},
        {"&&IIJJKK", "LI020000", 400, 0, 0, 2, 0, "LI020000"},  // 400 needs three places
        {"&&IIKK", "LI0200  ", 0, 1, 0, 2, 0, "LI0200  "},      // no J run: only J = 0 fits
        {"&&IIJJKK", "LI020000", 0, 0, 0, 9, 0, "LI020000"},    // no kind letter 9
    };
    for (const Case& c : cases) {
        std::string name = c.in;
        // Starting ok at -1 shows that the call sets it, to 1 or to 0.
        int ok = -1, i = c.i, j = c.j, k = c.k, kind = c.kind;
        const int n = static_cast<int>(std::string(c.mask).size());
        MSKCOD(2, c.mask, 8, name, 8, n, n, ok, i, j, k, kind);
        EXPECT_EQ(ok, c.ok) << c.mask << " " << c.i;
        EXPECT_EQ(name, c.out) << c.mask << " " << c.i;
    }
}

// Registers the mask and NAMES (the item being cut first) and derives a name
// for ITYPE and CHOICE from IN; MODE comes back as the derivation left it.
std::string derive(const std::string& mask, const std::vector<std::string>& names, int itype, int choice,
                   const std::string& in, int& mode, int& nchar) {
    mode = 1;
    int counter = 0;
    MSKREG(mode, counter, mask, 8, static_cast<int>(mask.size()));
    for (const std::string& n : names) MSKREG(mode, counter, n, 8, static_cast<int>(n.size()));
    // The mask takes a count of its own, hence one more than the names.
    EXPECT_EQ(counter, static_cast<int>(names.size()) + 1);
    std::string name = in;
    MSKNEW(mode, itype, choice, name, 8, nchar);
    return name;
}

TEST(CutNaming, DerivesTheNamesOfACutLine) {
    struct Case {
        const char* mask;
        std::vector<std::string> names;
        int itype, choice;
        const char* want;  // blank: the derivation fails
    };
    const std::vector<Case> cases = {
        {"&&IIJJKK", {"LI020000", "LP020000", "LP040000"}, 120, 2, "LP030000"},
        {"&&IIJJKK", {"LI020000", "LP020000", "LP040000"}, 130, 2, "LI030000"},
        {"&&IIJJKK", {"LI020000", "LP020000", "LP040000"}, 130, 1, "LI020000"},
        {"&&IIJJKK", {"LI030000", "LP030000", "LP040000"}, 120, 2, "LP0D0000"},
        {"&&IIJJKK", {"LI030000", "LP030000", "LP040000"}, 130, 2, "LI0D0000"},
        {"&&IIJJKK", {"LI030000", "LP030000", "LP0D0000"}, 120, 2, ""},  // middle equals minimum
        {"&&IIJJKK", {"LI030000", "LP030000", "LP0D0000"}, 130, 2, ""},
        {"&&IIJJKK", {"LI030000", "LP030000", "LP0D0000"}, 120, 3, "LP0D0000"},
        {"&&IIJJKK", {"LJ000200", "LP000200", "LP000400"}, 130, 1, "LJ000200"},
        {"&&IIJJKK", {"LI030000", "LP030000", "LP030000"}, 130, 1, ""},  // no index varies
        {"A&IIJJKK", {"LI020000", "LP020000", "LP040000"}, 130, 2, "AI030000"},
        {"&&IIJJKK", {"LI02000", "LP020000", "LP040000"}, 130, 2, ""},  // seven characters
        {"&&IIJJKK", {"SU000000", "PP000000", "PP020200", "PP020000"}, 140, 1, "SU000000"},
        {"&&IIJJKK", {"SU000000", "PP000000", "PP020200", "PP020000"}, 140, 2, "SU010100"},
        {"&&IIJJKK", {"SU000000", "PP000000", "PP000202", "PP000002"}, 140, 1, "SS000000"},
        {"&&IIJJKK", {"SU000000", "PP000000", "PP020002", "PP000002"}, 140, 1, "ST000000"},
        {"&&IIJJKK", {"SU000000", "PP000000", "PP020202"}, 140, 1, ""},  // all three vary
    };
    for (const Case& c : cases) {
        // The -1 in nchar shows that the derivation writes the length itself, on failure too.
        int mode = -1, nchar = -1;
        const std::string got = derive(c.mask, c.names, c.itype, c.choice, c.names[0], mode, nchar);
        const std::string want = c.want;
        // A failure must show in all three outputs: eight blanks, mode 0 and length 0.
        if (want.empty()) {
            EXPECT_EQ(got, "        ") << c.names[1] << " " << c.itype << " " << c.choice;
            EXPECT_EQ(mode, 0);
            EXPECT_EQ(nchar, 0);
        } else {
            EXPECT_EQ(got, want) << c.names[1] << " " << c.itype << " " << c.choice;
            EXPECT_EQ(mode, 1);
            EXPECT_EQ(nchar, 8);
        }
    }
}

TEST(CutNaming, ModeZeroOnlyCountsAndGivesBlankNames) {
    // The length starts at 5 so that the 0 expected below can only come from the call.
    int mode = 0, counter = 0, nchar = 5;
    MSKREG(mode, counter, "&&IIJJKK", 8, 8);
    MSKREG(mode, counter, "LI020000", 8, 8);
    EXPECT_EQ(counter, 2);
    std::string name = "LI020000";
    MSKNEW(mode, 130, 1, name, 8, nchar);
    EXPECT_EQ(name, "        ");
    EXPECT_EQ(nchar, 0);
    EXPECT_EQ(mode, 0);
}

TEST(CutNaming, ATwentiethNameTurnsNamingOffWithoutWritingPastTheTable) {
    int mode = 1, counter = 0;
    MSKREG(mode, counter, "&&IIJJKK", 8, 8);
    // With the mask these nineteen names make 20 entries, the most that keep naming on.
    for (int n = 1; n <= 19; ++n) MSKREG(mode, counter, "LP020000", 8, 8);
    EXPECT_EQ(mode, 1);
    MSKREG(mode, counter, "LP020000", 8, 8);
    EXPECT_EQ(mode, 0);
    // The refused name is still counted: 1 mask + 20 names = 21.
    EXPECT_EQ(counter, 21);
}

}  // namespace
}  // namespace vantel
