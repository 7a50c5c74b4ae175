// Names and descriptions: lookup regardless of case, hash collisions,
// renaming, text out, description chains and set names.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "modeldb/model_database_fixture.h"
#include "modeldb/name_walk.h"
#include "modeldb/names.h"
#include "modeldb/set_names.h"
#include "modeldb/sets.h"
#include "support/fixed_texts.h"
#include "support/text.h"

namespace vantel {
namespace {

class NamesTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        reset_sets();
        new_model();
    }
    void TearDown() override {
        reset_sets();
        ModelDatabaseFixture::TearDown();
    }
    static int make_name(const std::string& text) {
        int name = NONE(), flag = -1, status = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        EXPECT_EQ(status, 0);
        return name;
    }
    static int find(const std::string& text) {
        int name = NONE(), flag = -1;
        GPENAM(text, static_cast<int>(text.size()), name, flag);
        EXPECT_EQ(flag, 0);
        return name;
    }
    // The name records of sets a walk over all names finds, and those held.
    static std::vector<int> walked() {
        std::vector<int> names;
        int name = NONE();
        for (GFSNAM(name); name != NONE(); GNXNAM(name, name)) {
            int type = 0, object = NONE();
            GNAMP(name, type, object);
            if (type == 170) names.push_back(name);
        }
        return names;
    }
    static std::vector<int> held() {
        std::vector<int> names;
        set_names(names);
        return names;
    }
    static std::string text_of(int name, int nchar = 20) {
        std::string text(20, '?');
        GDANAM(name, text, nchar);
        return text.substr(0, static_cast<std::size_t>(nchar));
    }
};

TEST_F(NamesTest, FoundRegardlessOfCaseAndOverItsOwnCharacters) {
    const int beam = make_name("BEAM");
    EXPECT_NE(beam, NONE());
    EXPECT_EQ(find("Beam"), beam);
    EXPECT_EQ(find("BEAM1"), NONE());
    EXPECT_EQ(find("BEA"), NONE());
    // A blank-padded field counts only its first NCHAR characters.
    int name = NONE(), flag = 0;
    GPENAM("beam      ", 4, name, flag);
    EXPECT_EQ(name, beam);
    // Making it again returns the same record and makes nothing.
    EXPECT_EQ(make_name("bEaM"), beam);
    EXPECT_EQ(count(190), 1);
    int type = 0, object = 0;
    GNAMP(beam, type, object);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(object, NONE());
}

TEST_F(NamesTest, TwoNamesWithTheSameHashAreBothFound) {
    // "D" ^ 2 = "F" in the first group, "H" ^ 1 = "I" in the second (rotated by one).
    std::int32_t h1 = 0, h2 = 0;
    HSHTXT("ABCDEFGH", 8, h1);
    HSHTXT("ABCFEFGI", 8, h2);
    ASSERT_EQ(h1, h2);
    const int a = make_name("ABCDEFGH");
    const int b = make_name("ABCFEFGI");
    ASSERT_NE(a, b);
    EXPECT_EQ(find("abcdefgh"), a);
    EXPECT_EQ(find("ABCFEFGI"), b);
    // Deleting the first leaves the second findable, and the other way round.
    DELNAM(a);
    EXPECT_EQ(find("ABCDEFGH"), NONE());
    EXPECT_EQ(find("ABCFEFGI"), b);
    const int c = make_name("ABCDEFGH");
    DELNAM(b);
    EXPECT_EQ(find("ABCDEFGH"), c);
    EXPECT_EQ(find("ABCFEFGI"), NONE());
}

TEST_F(NamesTest, ManyNamesWithTheSameHashAreEachFound) {
    // Bit k+1 of the fourth character and bit k of the eighth cancel in the
    // hash, and so do the third and the seventh: 64 names of one hash, more
    // than a node of the name tree holds.
    std::vector<std::string> texts;
    for (int m2 = 0; m2 < 8; ++m2)
        for (int m3 = 0; m3 < 8; ++m3)
            texts.push_back(std::string("PQ") + static_cast<char>('A' ^ (m2 << 1)) + static_cast<char>('A' ^ (m3 << 1)) +
                            "RS" + static_cast<char>('0' + m2) + static_cast<char>('0' + m3));
    std::int32_t first = 0;
    HSHTXT(texts[0], 8, first);
    for (const std::string& text : texts) {
        std::int32_t hash = 0;
        HSHTXT(text, 8, hash);
        ASSERT_EQ(hash, first) << text;
    }
    std::vector<int> names;
    for (const std::string& text : texts) names.push_back(make_name(text));
    // Gaps at the ends and in the middle, a run longer than a node, and one
    // name filed again under a new tie by a rename to a text of the same hash.
    std::vector<bool> gone(texts.size(), false);
    for (const std::size_t k : {std::size_t{0}, std::size_t{5}, std::size_t{63}})
        gone[k] = true;
    for (std::size_t k = 20; k < 45; ++k) gone[k] = true;
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (gone[k]) DELNAM(names[k]);
    int status = 0;
    PDANAM(names[10], texts[30], 8, status);
    ASSERT_EQ(status, 0);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const int expected = k == 30 ? names[10] : k == 10 || gone[k] ? NONE() : names[k];
        EXPECT_EQ(find(texts[k]), expected) << texts[k];
    }
    // A name taken off the tree and made again is found under its new record.
    const int again = make_name(texts[0]);
    EXPECT_EQ(find(texts[0]), again);
    DELNAM(names[50]);
    EXPECT_EQ(find(texts[50]), NONE());
    EXPECT_EQ(find(texts[30]), names[10]);
}

// A look-up of a text GPENAM just found free finds nothing without looking
// again: whatever may have made the text a name since must count.
TEST_F(NamesTest, MakingATextJustFoundFreeFindsWhatWasMadeMeanwhile) {
    EXPECT_EQ(find("FREE"), NONE());
    const int made = make_name("FREE");
    EXPECT_EQ(find("Free"), made);
    EXPECT_EQ(make_name("free"), made);
    EXPECT_EQ(find("OTHER"), NONE());
    const int renamed = make_name("RENAMED");
    int status = -1;
    PDANAM(renamed, "OTHER", 5, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(find("other"), renamed);
    EXPECT_EQ(make_name("OTHER"), renamed);
    EXPECT_EQ(count(190), 2);
    // Free in one database, a name in the next one opened.
    const int kept = make_name("KEPT");
    close_file();
    ASSERT_EQ(reopen(), 0);
    CURAUX(1, status);
    ASSERT_EQ(status, 0);
    DELNAM(kept);
    EXPECT_EQ(find("KEPT"), NONE());
    // Closed without a save: the file still holds the name.
    int istat = -99;
    CLSUNT(kUnit, istat);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(reopen(), 0);
    CURAUX(1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(find("KEPT"), kept);
    EXPECT_EQ(make_name("KEPT"), kept);
    EXPECT_EQ(count(190), 3);
}

// In a model made in the run a look-up is answered from the texts and name
// records known in memory. After names of many shapes are made, renamed and
// deleted, every look-up must find a name exactly when a walk over the name
// records finds one of its text (in any case), and the same record once the
// model is opened again, where the name tree answers.
TEST_F(NamesTest, ALookUpFindsANameExactlyWhenTheRecordsHoldItsText) {
    int status = 0;
    std::vector<std::string> probes;
    auto make = [&](const std::string& text) {
        probes.push_back(text);
        return make_name(text);
    };
    for (int k = 1; k <= 300; ++k) make("P" + std::to_string(k));
    const int beam = make("Beams-1");
    const int deck = make("deck-2");
    const int gone = make("GONE");
    make("X");
    make("TWELVE-CHARS");
    // Codes above 127 are stored modulo 128: never found again, made twice,
    // not even by the text the records hold ("DX", and "DY" held by one).
    make("\xC4X");
    make("\xC4X");
    make("\xC4Y");
    const std::vector<std::tuple<int, std::string, int>> renames{
        {beam, "Girder", 0}, {deck, "P7", -1}, {deck, "DECK-NUMBER-TWO", -2}, {make("P301"), "p302", 0}};
    for (const auto& [name, text, expected] : renames) {
        PDANAM(name, text, static_cast<int>(text.size()), status);
        EXPECT_EQ(status, expected) << text;
        probes.push_back(text);
    }
    DELNAM(gone);
    for (int k = 10; k <= 300; k += 10) DELNAM(find("P" + std::to_string(k)));
    make("p20");
    for (const char* text : {"beams-1", "GIRDER", "Girder ", "P", "P3000", "NEVER", "twelve-chars",
                             "TWELVE-CHAR", "X ", "DX", "DY"})
        probes.push_back(text);

    // The records found, probe by probe: the same whether the texts are held
    // in memory or the tree is read.
    std::vector<int> found_in_run;
    auto check = [&](const char* when) {
        std::vector<int> found_now;
        for (const std::string& probe : probes) {
            const int n = static_cast<int>(probe.size());
            const std::string wanted = upper(probe);
            int held = 0;
            int name = NONE();
            for (GFSNAM(name); name != NONE(); GNXNAM(name, name)) {
                std::string text(32, ' ');
                int nchar = 32;
                GDANAM(name, text, nchar);
                held += nchar == n && upper(text.substr(0, static_cast<std::size_t>(n))) == wanted;
            }
            const int found = find(probe);
            found_now.push_back(found);
            EXPECT_EQ(found != NONE(), held > 0 && probe != "DX" && probe != "DY") << when << ": " << probe;
            if (found != NONE()) {
                EXPECT_EQ(upper(text_of(found)), wanted) << when << ": " << probe;
            }
        }
        if (found_in_run.empty()) found_in_run = found_now;
        EXPECT_EQ(found_now, found_in_run) << when;
    };
    check("made in the run");
    close_file();
    ASSERT_EQ(reopen(), 0);
    CURAUX(1, status);
    ASSERT_EQ(status, 0);
    check("opened again");
}

TEST_F(NamesTest, RenameRefusalsAndTextOut) {
    const int plate = make_name("PLATE-A");
    make_name("BEAM");
    int status = 99;
    PDANAM(plate, "BEAM", 4, status);
    EXPECT_EQ(status, -1);
    PDANAM(plate, "PLATE-NUMBER-TWO", 16, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(text_of(plate), "PLATE-A");
    PDANAM(plate, "Deck", 4, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(find("DECK"), plate);
    EXPECT_EQ(find("PLATE-A"), NONE());
    EXPECT_EQ(text_of(plate), "Deck");

    const int ten = make_name("ABCDEFGHIJ");
    EXPECT_EQ(text_of(ten, 3), "ABC");
    // No more than the caller's field holds, and the rest of the field blank.
    std::string small(6, '?');
    int nchar = 20;
    GDANAM(ten, small, nchar);
    EXPECT_EQ(nchar, 6);
    EXPECT_EQ(small, "ABCDEF");
    std::string wide(12, '?');
    nchar = 20;
    GDANAM(ten, wide, nchar);
    EXPECT_EQ(nchar, 10);
    EXPECT_EQ(wide, "ABCDEFGHIJ  ");

    // The reader of many names gives the same texts and counts.
    NameReader names;
    for (const int n : {ten, plate, ten}) {
        for (const int room : {3, 8, 20}) {
            std::string read(static_cast<std::size_t>(room), '?'), plain(read);
            int nread = 9, nplain = 9;
            names.text(n, read, nread);
            GDANAM(n, plain, nplain);
            EXPECT_EQ(std::pair(read, nread), std::pair(plain, nplain)) << n << " " << room;
        }
    }
}

// find_name answers as GPENAM, GNAMP and GDANAM of the name found do, over
// names of one hash, a query in other capitals and a field shorter or
// longer than the name; a text without a name leaves the outputs alone.
TEST_F(NamesTest, FindNameGivesWhatTheLookUpAndTheReadsOfTheRecordGive) {
    const int a = make_name("ABCDEFGH");
    const int b = make_name("ABCFEFGI");  // the hash of "ABCDEFGH"
    const int pier = make_name("Pier");
    PNAMP(pier, 120, 77);
    for (const std::string query : {"abcdefgh", "ABCFEFGI", "PIER", "pier", "Pie", "NOSUCH"}) {
        for (const int room : {0, 2, 8, 20}) {
            const std::string field(8, '?');
            std::string text = field;
            int nchar = room, name = -9, type = -9, object = -9;
            find_name(query, static_cast<int>(query.size()), name, type, object, text, nchar);
            const int expected = find(query);
            ASSERT_EQ(name, expected) << query;
            if (expected == NONE()) {
                EXPECT_EQ(std::tuple(type, object, text, nchar), std::tuple(-9, -9, field, room)) << query;
                continue;
            }
            int etype = 0, eobject = 0, enchar = room;
            std::string etext = field;
            GNAMP(expected, etype, eobject);
            GDANAM(expected, etext, enchar);
            EXPECT_EQ(std::tuple(type, object, text, nchar), std::tuple(etype, eobject, etext, enchar))
                << query << " in " << room;
        }
    }
    EXPECT_NE(a, b);
}

TEST_F(NamesTest, DescriptionChainsAndWalk) {
    const int name = make_name("PILE");
    int d1 = NONE(), d2 = NONE(), status = 0;
    NEWDES("first line", 10, d1, status);
    NEWDES("second", 6, d2, status);
    PNMDES(name, d1);
    PNXDES(d1, d2);
    int desc = NONE();
    GNMDES(name, desc);
    std::string text(12, ' ');
    int nchar = 12, next = 0;
    GDADES(desc, text, nchar, next);
    EXPECT_EQ(text, "first line  ");
    EXPECT_EQ(next, d2);
    nchar = 12;
    GDADES(next, text, nchar, next);
    EXPECT_EQ(text.substr(0, 6), "second");
    EXPECT_EQ(next, NONE());
    GDADES(NONE(), text, nchar, next);
    EXPECT_EQ(nchar, 0);
    EXPECT_EQ(next, NONE());

    const int other = make_name("X");
    int walk = NONE(), seen = 0;
    for (GFSNAM(walk); walk != NONE(); GNXNAM(walk, walk)) seen += walk == name || walk == other;
    EXPECT_EQ(seen, 2);

    // The one-read walk finds the same names, texts and objects as the plain
    // one, also over the gap a deleted name leaves, for texts of one, two and
    // three words, and with a field shorter or longer than the text.
    PNAMP(other, 170, 77);
    const int gone = make_name("GONE");
    make_name("LAST");
    make_name("Beams");
    make_name("ABCDEFGHIJ");
    DELNAM(gone);
    for (const int room : {2, 8, 20}) {
        std::vector<std::tuple<int, std::string, int, int, int>> plain, walked;
        for (GFSNAM(walk); walk != NONE(); GNXNAM(walk, walk)) {
            std::string t(static_cast<std::size_t>(room), '?');
            int n = room, type = 0, object = NONE();
            GDANAM(walk, t, n);
            GNAMP(walk, type, object);
            plain.emplace_back(walk, t, n, type, object);
        }
        NameWalk names;
        std::string t(static_cast<std::size_t>(room), '?');
        int n = room, type = 0, object = NONE();
        for (int at = names.next(NONE(), t, n, type, object); at != NONE(); at = names.next(at, t, n, type, object)) {
            walked.emplace_back(at, t, n, type, object);
            n = room;
        }
        EXPECT_EQ(walked, plain) << room;
        EXPECT_EQ(walked.size(), 5u);
    }
}

TEST_F(NamesTest, SetNamesBelongToOneOwner) {
    int s1 = NONE(), s2 = NONE(), status = 0;
    NEWSET(s1);
    NEWSET(s2);
    DMPNAM(s1, "Deck", 4, status);
    EXPECT_EQ(status, 0);
    std::string text(8, '?');
    int nchar = 0;
    DMGNAM(s1, text, nchar);
    EXPECT_EQ(nchar, 4);
    EXPECT_EQ(text, "Deck    ");
    // The second set cannot take the first one's name; it stays unnamed.
    DMPNAM(s2, "DECK", 4, status);
    EXPECT_EQ(status, -1);
    DMGNAM(s2, text, nchar);
    EXPECT_EQ(nchar, 0);
    EXPECT_EQ(text, "        ");
    // Renaming frees the old name; unnaming deletes it.
    DMPNAM(s1, "HULL", 4, status);
    EXPECT_EQ(find("DECK"), NONE());
    const int hull = find("HULL");
    int type = 0, object = 0;
    GNAMP(hull, type, object);
    EXPECT_EQ(type, 170);
    EXPECT_EQ(object, s1);
    DMPNAM(s1, "", 0, status);
    EXPECT_EQ(find("HULL"), NONE());
    DMGNAM(s1, text, nchar);
    EXPECT_EQ(nchar, 0);
    // DMDEL deletes the set and its name; NONE does nothing.
    DMPNAM(s2, "DECK", 4, status);
    DMDEL(s2);
    EXPECT_EQ(s2, NONE());
    EXPECT_EQ(find("DECK"), NONE());
    DMDEL(s2);
    EXPECT_EQ(count(170), 1);
}

// The names of sets are kept in memory; after every kind of change, and
// after the model is saved and opened again, they must be those (and in the
// order) a walk over all names finds.
TEST_F(NamesTest, TheNamesOfSetsAreThoseTheWalkFinds) {
    int s1 = NONE(), s2 = NONE(), s3 = NONE(), status = 0;
    NEWSET(s1);
    NEWSET(s2);
    NEWSET(s3);
    const int point = make_name("P1");
    PNAMP(point, 120, 7);
    DMPNAM(s2, "SECOND", 6, status);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"first use", [] {}},
        {"a set named", [&] { DMPNAM(s1, "FIRST", 5, status); }},
        {"a set renamed", [&] { DMPNAM(s1, "OTHER", 5, status); }},
        {"a set unnamed", [&] { DMPNAM(s2, "", 0, status); }},
        {"a point's name given to a set", [&] { PNAMP(point, 170, s3); }},
        {"a set's name given to a point", [&] { PNAMP(point, 120, 7); }},
        {"a named set deleted", [&] { DMDEL(s1); }},
        {"a new name in a freed place", [&] { DMPNAM(s3, "THIRD", 5, status); }},
        {"saved and opened again", [&] {
             close_file();
             ASSERT_EQ(reopen(), 0);
             int auxiliary = -99;
             CURAUX(1, auxiliary);
             ASSERT_EQ(auxiliary, 0);
         }},
        {"a name deleted after the open", [&] { DELNAM(find("THIRD")); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(held(), walked()) << what;
    }
    EXPECT_TRUE(held().empty());
}

// Each database keeps the names of its own sets, also the databases made
// while another one is current (whose names are known from the start, having
// none) and those gone back to: after each step, in each database, the names
// held are those a walk over that database's names finds.
TEST_F(NamesTest, TheNamesOfSetsOfEachDatabaseAreThoseItsWalkFinds) {
    int status = 0;
    auto named_set = [&](const char* text) {
        int set = NONE();
        NEWSET(set);
        DMPNAM(set, text, static_cast<int>(std::string(text).size()), status);
        EXPECT_EQ(status, 0) << text;
        return set;
    };
    auto to_auxiliary = [&](int auxiliary) {
        CURAUX(auxiliary, status);
        ASSERT_EQ(status, 0);
    };
    int deck = NONE(), keel = NONE();
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"a set named in auxiliary 1", [&] { deck = named_set("DECK"); }},
        {"auxiliary 2 made while 1 is current", [&] {
             NEWAUX(2, status);
             ASSERT_EQ(status, 0);
         }},
        {"a second set named in auxiliary 1", [&] { named_set("HULL"); }},
        {"auxiliary 2 made current", [&] { to_auxiliary(2); }},
        {"a set named in auxiliary 2", [&] { keel = named_set("KEEL"); }},
        {"a selection made while 2 is current", [&] {
             NEWSEL(2, 0, status);
             ASSERT_EQ(status, 0);
         }},
        {"the selection made current", [&] {
             CURSEL(2, 0, status);
             ASSERT_EQ(status, 0);
         }},
        {"a set named in the selection", [&] { named_set("MAST"); }},
        {"back to auxiliary 1", [&] { to_auxiliary(1); }},
        {"a named set of auxiliary 1 deleted", [&] { DMDEL(deck); }},
        {"back to auxiliary 2", [&] { to_auxiliary(2); }},
        {"its set renamed", [&] { DMPNAM(keel, "STERN", 5, status); }},
        {"back to the selection", [&] {
             CURSEL(2, 0, status);
             ASSERT_EQ(status, 0);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_EQ(held(), walked()) << what;
    }
    // Every database ends with names of sets of its own.
    for (const int auxiliary : {1, 2}) {
        to_auxiliary(auxiliary);
        EXPECT_EQ(held(), walked()) << "auxiliary " << auxiliary;
        EXPECT_EQ(held().size(), 1u) << "auxiliary " << auxiliary;
    }
}

}  // namespace
}  // namespace vantel
