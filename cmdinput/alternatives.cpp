// Alternatives and defaults: the choice between named alternatives, with or
// without a typed integer, real or text accepted in their place, and the
// conditions set before a read (no default, an information line) and read
// after it (default used, the value typed).
//
// Both alternative readers share one judge: an empty answer takes the
// default, a "?" lists the alternatives the typed start would hit, any other
// answer is matched with abbreviation and, failing that, converted to the
// accepted kind of value. NXTALF first builds the list it offers from the
// entries' flag words; what it accepts is exactly what it lists.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/kept_choices.h"
#include "cmdinput/readers_state.h"
#include "picture/interaction/command_hooks.h"
#include "platform/fortran_format.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

ReaderState reader_block;

constexpr int kNameSlot = 80;    // listed names of a flagged list
constexpr int kWarningName = 24; // characters of a name in the old-alternative warning

// Flag word bits of a flagged-list entry.
constexpr int kLevelMask = 3;
constexpr int kHiddenLevel = 2;
constexpr int kSecondRank = 4;
constexpr int kOldEntry = 8;
constexpr int kAlias = 16;
constexpr int kWarnOld = 32;
constexpr int kGroupTitle = 512;

const std::string kSevenBlanks(7, ' ');

// The text value becomes TEXT; its length counts up to the first blank.
void take_text_value(ReaderState& r, std::string_view TEXT) {
    set_text(r.text_value, TEXT);
    const std::size_t blank = r.text_value.find(' ');
    r.text_length = blank == std::string::npos ? cmdin::kTextValueLength : static_cast<int>(blank);
}

// Makes the text value offered by offer_text_when_used, where it is not made yet.
void make_offered_text(ReaderState& r) {
    if (r.text_maker == nullptr) return;
    const auto make = std::exchange(r.text_maker, nullptr);
    std::string text;
    make(r.text_maker_arg, text);
    const int typed_length = r.text_length;
    take_text_value(r, text);
    if (!r.text_length_from_maker) r.text_length = typed_length;
    r.text_length_from_maker = false;
}

bool typed_value_accepted() {
    const ReaderState& r = reader_state();
    return r.integer_accepted || r.real_accepted || r.text_accepted;
}

// The kind of typed value shown after "GIVE", in order of preference.
std::string_view accepted_kind() {
    const ReaderState& r = reader_state();
    if (r.integer_accepted) return "<INTEGER>";
    if (r.real_accepted) return "<REAL>";
    if (r.text_accepted) return "<TEXT>";
    return {};
}

// The value default in text form: the integer right-justified in 24
// characters, the real's short form, or the text value.
std::string value_default_text() {
    ReaderState& r = reader_state();
    if (r.integer_accepted) return format_I(r.integer_value, cmdin::kNumberTextLength);
    if (r.real_accepted) {
        std::string text(cmdin::kNumberTextLength, ' ');
        REATXT(text, r.real_value);
        return text;
    }
    make_offered_text(r);
    return r.text_value;
}

// The default of an alternative read: the text shown and journalled, the
// value default text and the default index for the picture module. The value
// default is formatted when first asked for, once for all of its uses: an
// answer read from a line at hand neither shows nor takes it. The values it
// is made from change only when a read ends with a typed value.
class ChoiceDefault {
public:
    ChoiceDefault(int d, std::span<const std::string> table) : accepts_typed_(typed_value_accepted()) {
        if (!command_input().defaults_allowed) {
            question_ = true;
            return;
        }
        picture_index = d;
        if (d > 0) {
            // Trimmed when used: most reads take a typed answer and never use it.
            entry_ = table[static_cast<std::size_t>(d - 1)];
            return;
        }
        if (!accepts_typed_) {
            MSGPUT("NUMERIC DEFAULT ILLEGAL");
            SYSERR("NXTALT");
        }
        has_value_default = 1;
    }

    // The text shown in the prompt and journalled when the default is taken.
    std::string_view text() const {
        if (question_) return "?";
        if (picture_index > 0) return trimmed(entry_);
        return typed_text();
    }
    bool accepts_typed() const { return accepts_typed_; }
    // The value default for the picture module: blank where no typed value is accepted.
    std::string_view value_text() const {
        if (!accepts_typed_) return {};
        return std::string_view(typed_text()).substr(0, std::min<std::size_t>(typed_text().size(), cmdin::kTextValueLength));
    }

    int picture_index = -1;
    int has_value_default = 0;

private:
    const std::string& typed_text() const {
        if (!formatted_) {
            typed_text_ = value_default_text();
            formatted_ = true;
        }
        return typed_text_;
    }

    bool accepts_typed_;
    bool question_ = false;
    std::string_view entry_;
    mutable bool formatted_ = false;
    mutable std::string typed_text_;
};

// What an alternative read offers: names matched with abbreviation, names
// matched only in full, and for each the table index it stands for.
// The names are views of the caller's table, which outlives the read.
struct ChoiceList {
    std::vector<std::string_view> names;
    std::vector<int> index;
    std::vector<bool> in_help;  // listed by "?"
    std::vector<std::string_view> full_names;
    std::vector<int> full_index;

    void clear() {
        names.clear();
        index.clear();
        in_help.clear();
        full_names.clear();
        full_index.clear();
        for (Matched& m : matched) m.valid = false;
    }

    // KEYMAT of WORD against the names. A kept list is read pass after pass
    // with the same few words (the kind of the next item, then END): the
    // last two words matched and their results are kept with the list,
    // whose names do not change.
    int match(std::string_view word) const {
        for (std::size_t k = 0; k < matched.size(); ++k) {
            if (matched[k].valid && matched[k].word == word) {
                latest = k;
                return matched[k].result;
            }
        }
        latest = 1 - latest;
        Matched& m = matched[latest];
        m.result = KEYMAT(word, names, static_cast<int>(names.size()));
        m.word.assign(word);
        m.valid = true;
        return m.result;
    }

private:
    struct Matched {
        bool valid = false;
        std::string word;
        int result = 0;
    };
    mutable std::array<Matched, 2> matched{};
    mutable std::size_t latest = 0;  // the slot used last; a new word takes the other
};

}  // namespace

// What a read of NXTALF offers, worked out from the flag words of its table:
// the list an answer is matched against, each listed entry as the picture
// module is told of it, and the group titles. It follows from the table, the
// mode and whether the primary input is read.
struct OfferedChoices {
    struct Listed {
        int entry = 0;
        int level = 0;
        bool given = false;
    };
    ChoiceList list;
    std::vector<Listed> listed;  // in the order the picture module gets them
    std::vector<int> titles;     // the group titles, in table order
    // Each entry of the table in its journal form (journal_form), worked
    // out when the entry is first chosen; empty until then. A kept list is
    // chosen from again and again.
    mutable std::vector<std::string> journalled;
    bool flagged = false;
    bool primary = false;

    void clear() {
        list.clear();
        listed.clear();
        titles.clear();
        journalled.clear();
    }
};

namespace {

// The lists of the alternative reads under way, each kept with its room from
// one read to the next. A read begun while another waits for its answer
// takes the next list.
std::vector<std::unique_ptr<OfferedChoices>> choice_lists;
std::size_t choice_lists_in_use = 0;

class HeldChoiceList {
public:
    HeldChoiceList() {
        if (choice_lists_in_use == choice_lists.size()) choice_lists.push_back(std::make_unique<OfferedChoices>());
        offered_ = choice_lists[choice_lists_in_use++].get();
        offered_->clear();
    }
    ~HeldChoiceList() { --choice_lists_in_use; }
    HeldChoiceList(const HeldChoiceList&) = delete;
    HeldChoiceList& operator=(const HeldChoiceList&) = delete;
    OfferedChoices& offered() const { return *offered_; }
    ChoiceList& list() const { return offered_->list; }

private:
    OfferedChoices* offered_;
};

// The value default for the picture module's list, formatted only where the
// graphics window takes the answer: elsewhere the list is not recorded. A
// read that accepts no typed value has none.
std::string_view value_text_for_picture(const ChoiceDefault& def) {
    if (!def.accepts_typed()) return {};
    return picture_takes_answers() ? def.value_text() : std::string_view();
}

// The second error line of a refused field when a number is accepted too.
std::string conversion_line(std::string_view field, int ierr, bool integer) {
    std::string line = kSevenBlanks + std::string(field.size(), ' ');
    if (!integer) return line + "OR ILLEGAL <REAL>";
    if (ierr == -1) return line + "OR TOO LARGE <INTEGER>";
    if (ierr == -2) return line + "OR <REAL>, NOT <INTEGER>";
    return line + "OR ILLEGAL <INTEGER>";
}

// Runs the read cycle of an alternative read over LIST with default index D.
// Returns the table index chosen (0 for a typed value or a value default)
// when the read succeeded; TOOK_DEFAULT tells whether the default was taken.
std::optional<int> read_choice(std::string_view prompt, const ChoiceList& list, int d, const ChoiceDefault& def,
                               bool& took_default) {
    CommandInputState& s = command_input();
    ReaderState& r = reader_state();
    const bool typed = typed_value_accepted();
    int candidate = 0;
    took_default = false;
    const auto judge = [&](int iquest, bool attempts_left) {
        const std::string_view field = current_field();
        if (iquest == 1 || field_is_empty()) {
            candidate = d;
            const bool ok = default_branch(iquest, d > 0 || typed, attempts_left, accepted_kind());
            took_default = ok;
            if (iquest == 1 || (!ok && attempts_left)) {
                if (iquest == 1) {
                    const std::string_view word = field.substr(0, field.size() - 1);
                    bool any = false;
                    for (std::size_t k = 0; k < list.names.size(); ++k) {
                        if (!list.in_help[k]) continue;
                        if (!trimmed(word).empty() && KEYPRE(word, list.names[k]) == 0) continue;
                        SHWTXT(kSevenBlanks + std::string(trimmed(list.names[k])));
                        any = true;
                    }
                    if (!any) SHWTXT(kSevenBlanks + "<ALTERNATIVE>");
                } else {
                    SHWTXT(kSevenBlanks + "<ALTERNATIVE>");
                }
            }
            if (ok) log_field(def.text());
            return;
        }
        r.default_used = false;
        const int i = list.match(field);
        int chosen = i > 0 ? list.index[static_cast<std::size_t>(i - 1)] : 0;
        if (chosen == 0) {
            for (std::size_t k = 0; k < list.full_names.size(); ++k) {
                if (trimmed(field) == trimmed(list.full_names[k])) {
                    chosen = list.full_index[k];
                    break;
                }
            }
        }
        // A text typed between apostrophes is a text, never an alternative:
        // a point named A stays a name where A would select ALL-POINTS-INCLUDED.
        if (r.text_accepted && s.field_quoted) chosen = 0;
        bool ok = chosen > 0;
        int ierr = 0;
        if (ok) {
            candidate = chosen;
        } else if (typed) {
            if (r.integer_accepted) {
                const int value = TXTINT(field, ierr);
                if (ierr == 0) {
                    r.integer_value = value;
                    ok = true;
                }
            } else if (r.real_accepted) {
                const float value = TXTREA(field, ierr);
                if (ierr == 0) {
                    r.real_value = value;
                    ok = true;
                    if (field.find('.') == std::string_view::npos) {
                        std::string text(cmdin::kNumberTextLength, ' ');
                        REATXT(text, value);
                        log_field(text);
                    }
                }
            }
            if (ok) {
                r.text_length = -1;
                r.text_length_from_maker = false;
            } else if (r.text_accepted) {
                r.text_maker = nullptr;
                r.text_length_from_maker = false;
                set_text(r.text_value, field);
                r.text_length = std::min(static_cast<int>(field.size()), cmdin::kTextValueLength);
                ok = true;
            }
            if (ok) candidate = 0;
        }
        s.status_ok = ok;
        if (ok || !attempts_left) return;
        show_refused(field, i < 0 ? "NOT UNIQUE ALTERNATIVE" : "ILLEGAL ALTERNATIVE");
        if (r.integer_accepted || r.real_accepted) SHWTXT(conversion_line(field, ierr, r.integer_accepted));
    };
    FieldPrompt line_prompt(
        prompt, [](const void* owner) { return static_cast<const ChoiceDefault*>(owner)->text(); }, &def);
    const bool ok = read_cycle_with("NXTALT", line_prompt, JudgeRef(judge));
    r.integer_accepted = false;
    r.real_accepted = false;
    r.text_accepted = false;
    if (!ok) return std::nullopt;
    return candidate;
}

}  // namespace

ReaderState& reader_state() { return reader_block; }

// --- Shared by the readers -------------------------------------------------------------

void show_refused(std::string_view FIELD, std::string_view MESSAGE) {
    std::string line = "   ?";
    line += FIELD;
    line += "?  ";
    line += MESSAGE;
    SHWTXT(line);
}

void show_give(std::string_view WHAT) {
    SHWTXT("   GIVE");
    if (!WHAT.empty()) SHWTXT(kSevenBlanks + std::string(WHAT));
}

void show_how_to_leave() { SHWTXT("   (.. ABANDONS THE COMMAND)"); }

void show_how_to_leave_after_refusal() {
    CommandInputState& s = command_input();
    if (!s.answer_refused) return;
    s.answer_refused = false;
    if (INPPRI() == 1) show_how_to_leave();
}

bool default_branch(int IQUEST, bool MISSING, bool ATTEMPTS_LEFT, std::string_view GIVE) {
    CommandInputState& s = command_input();
    const bool ok = s.defaults_allowed && MISSING && IQUEST == 0;
    reader_block.default_used = ok;
    s.status_ok = ok;
    if (IQUEST == 1 || (!ok && ATTEMPTS_LEFT)) show_give(GIVE);
    return ok;
}

bool field_is_empty() { return trimmed(current_field()).empty(); }

bool answer_missing() {
    const CommandInputState& s = command_input();
    const int first = std::max(s.field_start, 1);
    if (s.logged_length < first) return true;
    const std::string_view part = trimmed(std::string_view(s.journal).substr(
        static_cast<std::size_t>(first - 1), static_cast<std::size_t>(s.logged_length - first + 1)));
    return part.empty() || part == ",";
}

std::string_view journal_so_far() {
    const CommandInputState& s = command_input();
    return std::string_view(s.journal).substr(0, static_cast<std::size_t>(std::clamp(s.fill_length, 0, cmdin::kLineLength)));
}

// --- Start-up --------------------------------------------------------------------------

void start_readers() {
    reader_block = ReaderState{};
    int istat = 0;
    HLPREG("SUPPORT", HLPSUP, istat);
    HLPREG("GENERAL-SYNTAX", HLPSYN, istat);
    HLPREG("SPECIAL-KEYS", HLPKEY, istat);
    HLPREG("STATUS-LIST", HLPSTA, istat);
}

// --- Alternatives ------------------------------------------------------------------------

void NXTALT(int& IALT, int IDEF, std::string_view PROMPT, std::span<const std::string> TABLE, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(TABLE.size()));
    const int d = std::clamp(IDEF, 0, n);
    const ChoiceDefault def(d, TABLE);
    const int width = TABLE.empty() ? 0 : static_cast<int>(TABLE.front().size());
    CMDPRM(PROMPT, "?", journal_so_far());
    CMDALT(command_input().current_unit, TABLE, width, n, value_text_for_picture(def), def.picture_index,
           def.has_value_default, typed_value_accepted() ? 1 : 0);

    const HeldChoiceList held;
    ChoiceList& list = held.list();
    for (int i = 1; i <= n; ++i) {
        list.names.push_back(TABLE[static_cast<std::size_t>(i - 1)]);
        list.index.push_back(i);
        list.in_help.push_back(true);
    }
    bool took_default = false;
    const std::optional<int> chosen = read_choice(PROMPT, list, d, def, took_default);
    if (chosen) {
        if (*chosen > 0 && !took_default) log_field(TABLE[static_cast<std::size_t>(*chosen - 1)]);
        IALT = *chosen;
    }
    CMDNOP();
}

namespace {

// Works out OUT for the first N entries of TABLE with flag words FLAGS.
void work_out(OfferedChoices& out, std::span<const std::string> TABLE, std::span<const int> FLAGS, int n, bool flagged,
              bool primary) {
    out.flagged = flagged;
    out.primary = primary;
    ChoiceList& list = out.list;
    list.names.reserve(static_cast<std::size_t>(n));
    list.index.reserve(static_cast<std::size_t>(n));
    list.in_help.reserve(static_cast<std::size_t>(n));
    const auto list_entry = [&](int i, bool full_only, bool given, int level) {
        const std::string& name = TABLE[static_cast<std::size_t>(i - 1)];
        if (full_only) {
            list.full_names.push_back(name);
            list.full_index.push_back(i);
        } else {
            // Without its padding: every match trims the name, and a kept list is matched again and again.
            list.names.push_back(trimmed(std::string_view(name).substr(0, static_cast<std::size_t>(kNameSlot))));
            list.index.push_back(i);
            list.in_help.push_back((FLAGS[static_cast<std::size_t>(i - 1)] & kLevelMask) == 0);
        }
        out.listed.push_back({i, level, given});
    };
    out.journalled.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const int flag = FLAGS[static_cast<std::size_t>(i - 1)];
        if (!flagged || flag == 0) {
            list_entry(i, false, true, 0);
            continue;
        }
        if ((flag & kGroupTitle) != 0) continue;
        if ((flag & kOldEntry) != 0 && primary) continue;
        if ((flag & kSecondRank) != 0) continue;
        const int level = flag & kLevelMask;
        list_entry(i, false, level != kHiddenLevel, level);
    }
    if (flagged) {
        for (int i = 1; i <= n; ++i) {
            const int flag = FLAGS[static_cast<std::size_t>(i - 1)];
            if ((flag & kGroupTitle) != 0) {
                out.titles.push_back(i);
                continue;
            }
            if ((flag & kSecondRank) == 0 || ((flag & kOldEntry) != 0 && primary)) continue;
            const int level = flag & kLevelMask;
            list_entry(i, true, level != kHiddenLevel, level);
        }
    }
}

// The read of NXTALF over what OFFERED says the first N entries of TABLE offer.
void read_offered(int& IALT, int IDEF, int MODE, std::string_view PROMPT, std::span<const std::string> TABLE,
                  std::span<const int> CODES, std::span<const int> FLAGS, int n, const OfferedChoices& offered) {
    const int d = std::clamp(IDEF, 0, n);
    const bool by_code = MODE == 2 || MODE == 3;
    const auto name_of = [&](int i) -> const std::string& { return TABLE[static_cast<std::size_t>(i - 1)]; };
    const auto flag_of = [&](int i) { return FLAGS[static_cast<std::size_t>(i - 1)]; };
    const auto code_of = [&](int i) { return CODES[static_cast<std::size_t>(i - 1)]; };

    const ChoiceDefault def(d, TABLE);
    CMDPRM(PROMPT, "?", journal_so_far());
    CMDALB(command_input().current_unit, value_text_for_picture(def), def.picture_index, def.has_value_default,
           typed_value_accepted() ? 1 : 0);
    CMDGRC();
    // The picture module is told of the listed entries in list order (the
    // default by its position in it) where it records them, and of the group
    // titles.
    if (alternatives_recorded()) {
        int position = 0;
        for (const OfferedChoices::Listed& e : offered.listed) {
            ++position;
            if (e.given) CMDALA(name_of(e.entry), e.level);
            if (e.entry == d) CMDALD(position);
        }
    }
    for (const int i : offered.titles) CMDGRA(name_of(i));

    bool took_default = false;
    const std::optional<int> chosen = read_choice(PROMPT, offered.list, d, def, took_default);
    if (chosen) {
        int entry = *chosen;
        if (entry > 0 && !took_default) {
            if ((flag_of(entry) & kWarnOld) != 0) {
                const std::string_view name = trimmed(std::string_view(name_of(entry)).substr(
                    0, std::min<std::size_t>(name_of(entry).size(), kWarningName)));
                MSGPUT(std::string(name) + " was used");
                MSGPUT("This is an old alternative, may be removed");
                MSGPUT("in future versions");
                MSGUSE(0);
            }
            if ((flag_of(entry) & kAlias) != 0) {
                for (int j = 1; j <= n; ++j) {
                    if (j != entry && code_of(j) == code_of(entry)) {
                        entry = j;
                        break;
                    }
                }
            }
            std::string& form = offered.journalled[static_cast<std::size_t>(entry - 1)];
            if (form.empty()) form = journal_form(name_of(entry));
            log_journal_form(form);
        }
        IALT = (by_code && entry > 0) ? code_of(entry) : entry;
    }
    CMDGRC();
    CMDNOP();
}

int listed_count(int N, std::span<const std::string> TABLE, std::span<const int> CODES, std::span<const int> FLAGS) {
    return std::clamp(N, 0, static_cast<int>(std::min({TABLE.size(), CODES.size(), FLAGS.size()})));
}

}  // namespace

void NXTALF(int& IALT, int IDEF, int MODE, std::string_view PROMPT, std::span<const std::string> TABLE,
            std::span<const int> CODES, std::span<const int> FLAGS, int N) {
    const int n = listed_count(N, TABLE, CODES, FLAGS);
    const HeldChoiceList held;
    work_out(held.offered(), TABLE, FLAGS, n, MODE == 1 || MODE == 3, INPPRI() == 1);
    read_offered(IALT, IDEF, MODE, PROMPT, TABLE, CODES, FLAGS, n, held.offered());
}

void NXTALF(int& IALT, int IDEF, int MODE, std::string_view PROMPT, std::span<const std::string> TABLE,
            std::span<const int> CODES, std::span<const int> FLAGS, int N, KeptChoices& KEPT) {
    const int n = listed_count(N, TABLE, CODES, FLAGS);
    const bool flagged = MODE == 1 || MODE == 3;
    const bool primary = INPPRI() == 1;
    if (KEPT == nullptr || KEPT->flagged != flagged || KEPT->primary != primary) {
        auto made = std::make_shared<OfferedChoices>();
        work_out(*made, TABLE, FLAGS, n, flagged, primary);
        KEPT = std::move(made);
    }
    // Held while the read runs: a read begun meanwhile may make KEPT anew.
    const KeptChoices held = KEPT;
    read_offered(IALT, IDEF, MODE, PROMPT, TABLE, CODES, FLAGS, n, *held);
}

// --- Typed values accepted in place of an alternative ---------------------------------------

void ALTINT() {
    reader_block.integer_accepted = true;
    reader_block.real_accepted = false;
}

void ALTREA() {
    reader_block.real_accepted = true;
    reader_block.integer_accepted = false;
}

void ALTTXT() {
    reader_block.text_accepted = true;
    reader_block.integer_accepted = false;
    reader_block.real_accepted = false;
}

void NOAINT() { reader_block.integer_accepted = false; }

void NOAREA() { reader_block.real_accepted = false; }

void NOATXT() { reader_block.text_accepted = false; }

void PALINT(int IVAL) { reader_block.integer_value = IVAL; }

void PALREA(float RVAL) { reader_block.real_value = RVAL; }

void PALTXT(std::string_view TEXT) {
    reader_block.text_maker = nullptr;
    reader_block.text_length_from_maker = false;
    take_text_value(reader_block, TEXT);
}

void offer_text_when_used(void (*MAKE)(int ARG, std::string& TEXT), int ARG) {
    reader_block.text_maker = MAKE;
    reader_block.text_maker_arg = ARG;
    reader_block.text_length_from_maker = true;
}

int GALINT() { return reader_block.integer_value; }

float GALREA() { return reader_block.real_value; }

void GALTXT(std::string& TEXT, int& LEN) {
    make_offered_text(reader_block);
    set_text(TEXT, reader_block.text_value);
    LEN = reader_block.text_length;
}

// --- Defaults and the information line -----------------------------------------------------

void NODFLT() { command_input().defaults_allowed = false; }

void DEFLON() { command_input().defaults_allowed = true; }

int DEFUSD() { return reader_block.default_used ? 1 : 0; }

void PRMLIN(std::string_view TEXT) {
    CommandInputState& s = command_input();
    set_text(s.information, TEXT);
    s.information_pending = true;
}

}  // namespace vantel
