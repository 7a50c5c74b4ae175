// Alternatives and defaults: choices with their default, typed values in
// place of an alternative, the conditions of one read, and the flagged lists
// of menus with old, second-rank, hidden, alias and warning entries.
#include <string>
#include <vector>

#include "cmdinput/kept_choices.h"
#include "cmdinput/readers_fixture.h"

namespace vantel {
namespace {

using testing_support::ReadersFixture;

class Alternatives : public ReadersFixture {
protected:
    const std::vector<std::string> old_new = table_of({"OLD", "NEW"});

    // Reads one alternative as a command routine does; 0 when the command ends.
    int choose(int def, const std::vector<std::string>& table, std::string_view prompt = "Status") {
        int ialt = -99;
        NXTALT(ialt, def, prompt, table, static_cast<int>(table.size()));
        return CMDABT() == 0 ? ialt : -99;
    }

    // A menu: entries with codes and flag words.
    struct Menu {
        std::vector<std::string> names;
        std::vector<int> codes;
        std::vector<int> flags;
    };
    static int choose_flagged(int def, int mode, const Menu& menu) {
        int ialt = -99;
        NXTALF(ialt, def, mode, "Choice", menu.names, menu.codes, menu.flags, static_cast<int>(menu.names.size()));
        return CMDABT() == 0 ? ialt : -99;
    }
};

TEST_F(Alternatives, ChoiceTakesTheDefaultAnAbbreviationOrAsksAgain) {
    attach_journal();
    input({"", "NE", "X", "OLD"});
    begin_command();
    EXPECT_EQ(choose(1, old_new), 1);
    EXPECT_EQ(DEFUSD(), 1);
    EXPECT_EQ(journal_line(), "OLD");
    EXPECT_EQ(prompts().back(), " Status? /OLD/ ");

    begin_command();
    EXPECT_EQ(choose(1, old_new), 2);
    EXPECT_EQ(DEFUSD(), 0);
    EXPECT_EQ(journal_line(), "NEW");

    begin_command();
    const std::size_t from = log().size();
    EXPECT_EQ(choose(2, old_new), 1);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?X?  ILLEGAL ALTERNATIVE"}));
}

TEST_F(Alternatives, QuestionMarkListsTheAlternativesHit) {
    const std::vector<std::string> table = table_of({"ALL", "SELECTED", "SET", "NONE"});
    input({"S?", "?", "Q?", "SE", "SET"});
    begin_command();
    const std::size_t from = log().size();
    EXPECT_EQ(choose(1, table), 3);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   GIVE", "       SELECTED", "       SET", "   GIVE",
                                                     "       ALL", "       SELECTED", "       SET", "       NONE",
                                                     "   GIVE", "       <ALTERNATIVE>",
                                                     "   ?SE?  NOT UNIQUE ALTERNATIVE"}));
}

TEST_F(Alternatives, TypedIntegerInPlaceOfAnAlternative) {
    input({"", "12", "1.5", "NEW"});
    begin_command();
    ALTINT();
    PALINT(5);
    EXPECT_EQ(choose(0, old_new), 0);
    EXPECT_EQ(GALINT(), 5);
    EXPECT_EQ(DEFUSD(), 1);
    EXPECT_EQ(prompts().back(), " Status? /5/ ");

    begin_command();
    ALTINT();
    EXPECT_EQ(choose(0, old_new), 0);
    EXPECT_EQ(GALINT(), 12);
    std::string text(80, ' ');
    int length = 0;
    GALTXT(text, length);
    EXPECT_EQ(length, -1);

    begin_command();
    ALTINT();
    const std::size_t from = log().size();
    EXPECT_EQ(choose(1, old_new), 2);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?1.5?  ILLEGAL ALTERNATIVE",
                                                     "          OR <REAL>, NOT <INTEGER>"}));
    // Accepting a typed value held for that read only: a number is refused now.
    begin_command();
    input({"12", "OLD"});
    EXPECT_EQ(choose(1, old_new), 1);
    EXPECT_TRUE(was_shown("   ?12?  ILLEGAL ALTERNATIVE"));
}

TEST_F(Alternatives, DefaultZeroWithoutTypedValueStopsTheRun) {
    input({""});
    begin_command();
    const int status = stop_status([&] { choose(0, old_new); });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(log_holds("NUMERIC DEFAULT ILLEGAL"));
}

TEST_F(Alternatives, TypedRealIsJournalledInShortFormWhenTypedWithoutPoint) {
    attach_journal();
    input({"2", "2.5", "1E", "OLD"});
    begin_command();
    ALTREA();
    EXPECT_EQ(choose(1, old_new), 0);
    EXPECT_EQ(GALREA(), 2.0F);
    EXPECT_EQ(journal_line(), "2.");

    begin_command();
    ALTREA();
    EXPECT_EQ(choose(1, old_new), 0);
    EXPECT_EQ(GALREA(), 2.5F);
    EXPECT_EQ(journal_line(), "2.5");

    begin_command();
    ALTREA();
    PALREA(0.25F);
    const std::size_t from = log().size();
    EXPECT_EQ(choose(1, old_new), 1);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?1E?  ILLEGAL ALTERNATIVE", "         OR ILLEGAL <REAL>"}));
}

TEST_F(Alternatives, TypedTextInPlaceOfAnAlternative) {
    input({"XYZ", "", "N"});
    begin_command();
    ALTTXT();
    EXPECT_EQ(choose(1, old_new), 0);
    std::string text(80, ' ');
    int length = 0;
    GALTXT(text, length);
    EXPECT_EQ(text, padded("XYZ", 80));
    EXPECT_EQ(length, 3);

    // The text value as default; its length counts up to its first blank.
    begin_command();
    ALTTXT();
    PALTXT("AB CD");
    EXPECT_EQ(choose(0, old_new), 0);
    GALTXT(text, length);
    EXPECT_EQ(text, padded("AB CD", 80));
    EXPECT_EQ(length, 2);

    // An abbreviation of an alternative is still the alternative.
    begin_command();
    ALTTXT();
    EXPECT_EQ(choose(1, old_new), 2);
}

// A text offered to be made when used is made where the read shows or takes
// it (a prompt, an empty answer), never where a keyword or a text is typed.
TEST_F(Alternatives, OfferedTextIsMadeOnlyWhereTheReadUsesIt) {
    static int made = 0;
    made = 0;
    const auto make = [](int arg, std::string& text) {
        ++made;
        text = "P" + std::to_string(arg) + " X";
    };
    const auto offered_read = [&] {
        ALTTXT();
        offer_text_when_used(make, 7);
        return choose(0, old_new);
    };
    std::string text(80, ' ');
    int length = 0;
    // Answers on the line at hand: no prompt is shown, nothing is made.
    input({"NEW OLD TYPED", ""});
    begin_command();
    EXPECT_EQ(choose(1, old_new), 2);
    EXPECT_EQ(offered_read(), 1);
    EXPECT_EQ(offered_read(), 0);
    GALTXT(text, length);
    EXPECT_EQ(text, padded("TYPED", 80));
    EXPECT_EQ(length, 5);
    EXPECT_EQ(made, 0);
    // A new line is asked for: the prompt shows the text, the empty answer
    // takes it, with its length up to its first blank.
    EXPECT_EQ(offered_read(), 0);
    EXPECT_EQ(prompts().back(), " Status? /P7 X/ ");
    GALTXT(text, length);
    EXPECT_EQ(text, padded("P7 X", 80));
    EXPECT_EQ(length, 2);
    EXPECT_EQ(made, 1);
}

TEST_F(Alternatives, QuotedTextIsAlwaysTextNeverAnAlternative) {
    struct Case {
        std::string typed;
        int chosen;          // 0: taken as text
        std::string text;    // the text value when taken as text
    };
    const std::vector<Case> cases = {
        {"'N'", 0, "N"},        // unquoted, N selects NEW
        {"'NEW'", 0, "NEW"},
        {"'X'", 0, "X"},        // would be text anyway
        {"N", 2, ""},           // the keyword-first rule stays unquoted
    };
    for (const Case& c : cases) {
        input({c.typed});
        begin_command();
        ALTTXT();
        EXPECT_EQ(choose(1, old_new), c.chosen) << c.typed;
        if (c.chosen != 0) continue;
        std::string text(80, ' ');
        int length = 0;
        GALTXT(text, length);
        EXPECT_EQ(text, padded(c.text, 80)) << c.typed;
    }
    // Without a text accepted, a quoted keyword is still the keyword.
    input({"'OLD'"});
    begin_command();
    EXPECT_EQ(choose(2, old_new), 1);
}

TEST_F(Alternatives, WithoutDefaultAnEmptyAnswerShowsHelpAndAsksAgain) {
    input({"", "OLD"});
    begin_command();
    NODFLT();
    const std::size_t from = log().size();
    EXPECT_EQ(choose(2, old_new), 1);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   GIVE", "       <ALTERNATIVE>"}));
    EXPECT_EQ(prompts().front(), " Status? ");
}

TEST_F(Alternatives, InformationLineIsShownBeforeTheNextNewLine) {
    input({"OLD"});
    begin_command();
    PRMLIN("Give the status of the model");
    const std::size_t from = log().size();
    EXPECT_EQ(choose(1, old_new), 1);
    EXPECT_EQ(shown(from).front(), "Give the status of the model");
    EXPECT_FALSE(command_input().information_pending);
}

TEST_F(Alternatives, FlaggedListHonoursOldSecondRankHiddenAndTitleEntries) {
    const Menu menu{table_of({"POINTS", "LINES", "GEOMETRY", "SURFACES", "LEGACY", "LATER", "SECRET"}),
                    {7, 8, 0, 9, 10, 11, 12},
                    {0, 0, 512, 0, 8, 4, 2}};
    input({"?", "LEG", "LAT", "LATER", "SEC", "G", "SU"});
    begin_command();
    std::size_t from = log().size();
    // "?" lists the level-0 entries of the first pass only.
    EXPECT_EQ(choose_flagged(1, 3, menu), 11);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   GIVE", "       POINTS", "       LINES", "       SURFACES",
                                                     "   ?LEG?  ILLEGAL ALTERNATIVE", "   ?LAT?  ILLEGAL ALTERNATIVE"}));
    // A hidden entry is accepted; a group title never is.
    begin_command();
    EXPECT_EQ(choose_flagged(1, 3, menu), 12);
    begin_command();
    from = log().size();
    EXPECT_EQ(choose_flagged(1, 3, menu), 9);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?G?  ILLEGAL ALTERNATIVE"}));
}

TEST_F(Alternatives, OldEntryFromACommandFileIsAcceptedWithAWarning) {
    attach_journal();
    const Menu menu{table_of({"POINTS", "LEGACY", "LINES"}), {7, 10, 8}, {0, 8 + 32, 0}};
    command_file({"LEGACY"});
    begin_command();
    EXPECT_EQ(choose_flagged(1, 3, menu), 10);
    EXPECT_TRUE(log_holds("LEGACY was used"));
    EXPECT_TRUE(log_holds("This is an old alternative, may be removed"));
    EXPECT_TRUE(log_holds("in future versions"));
    // Modes 0 and 1 give the index, not the code; mode 0 lists old entries too.
    input({"LEGACY"});
    begin_command();
    EXPECT_EQ(choose_flagged(1, 0, menu), 2);
}

TEST_F(Alternatives, AliasIsJournalledAsTheEntryItStandsFor) {
    attach_journal();
    const Menu menu{table_of({"DELETE", "REMOVE", "KEEP"}), {3, 3, 4}, {0, 16, 0}};
    input({"REM", ""});
    begin_command();
    EXPECT_EQ(choose_flagged(3, 1, menu), 1);
    EXPECT_EQ(journal_line(), "DELETE");
    // A default taken in mode 2 gives the default entry's code.
    begin_command();
    EXPECT_EQ(choose_flagged(3, 2, menu), 4);
    EXPECT_EQ(journal_line(), "KEEP");
}

TEST_F(Alternatives, KeptListJournalsEveryChoiceInItsFullForm) {
    // The list is worked out once and kept; each entry's journal form is
    // worked out when first chosen and must be the same at every choice.
    attach_journal();
    const Menu menu{table_of({"POINTS", "COST$", "REMOVE"}), {7, 8, 7}, {0, 0, 16}};
    KeptChoices kept;
    struct Case {
        const char* typed;
        int code;
        const char* journal;
    };
    const Case cases[] = {{"CO", 8, "'COST$'"}, {"POI", 7, "POINTS"}, {"CO", 8, "'COST$'"}, {"REM", 7, "POINTS"}};
    input({"CO", "POI", "CO", "REM"});
    for (const Case& c : cases) {
        begin_command();
        int ialt = -99;
        NXTALF(ialt, 1, 3, "Choice", menu.names, menu.codes, menu.flags, static_cast<int>(menu.names.size()), kept);
        ASSERT_EQ(CMDABT(), 0) << c.typed;
        EXPECT_EQ(ialt, c.code) << c.typed;
        EXPECT_EQ(journal_line(), c.journal) << c.typed;
    }
}

}  // namespace
}  // namespace vantel
