/*
 * Keeps one process-wide table of named routines and calls them by name with their text arguments
 * converted to the entry's convention. The Fortran-style entry points trim the blank-padded name
 * and share their lookups with the plain functions. A call by name goes through callable, which
 * checks both name and argument shape, records the outcome in the shared call status word, and
 * only then enters the routine. The identification queries are built on such a call, while the
 * command runner at the end does not use the table.
 */
#include "support/registry.h"

#include <algorithm>
#include <vector>

#include "platform/system.h"
#include "support/text.h"

namespace vantel {

namespace {

// Call status word values.
constexpr int call_made = 0;
constexpr int call_not_made = 1;

// Names of convention 1 entries also match in upper case over this many characters.
constexpr std::size_t folded_name_length = 95;

// Command-line buffer of the command runner, terminating NUL included.
constexpr std::size_t command_buffer = 520;
constexpr std::string_view command_interpreter = "/bin/sh";

struct Registry {
    std::vector<RegistryEntry> entries;  // in order of first registration
    int call_status = call_made;
    // Number for the next REGVRS name: after two registrations it is 2, so the next routine
    // becomes VERSION_2.
    int identifications = 0;
};
Registry registry;

// The convention of the stored entry decides, not that of the caller: "callit" finds a convention
// 1 entry "CALLIT" but not a convention 2 one. Convention 1 names that differ only after character
// 95 count as the same name.
bool name_matches(const RegistryEntry& entry, std::string_view name) {
    if (entry.name == name) return true;
    if (entry.convention != fixed_text_convention) return false;
    return upper(std::string_view(entry.name).substr(0, folded_name_length)) ==
           upper(name.substr(0, folded_name_length));
}

// The earliest registered match wins, even when a later entry matches exactly. The pointer refers
// into the vector, so it holds only until a registration appends an entry or regreset empties the
// table.
RegistryEntry* find_entry(std::string_view name) {
    for (RegistryEntry& e : registry.entries) {
        if (name_matches(e, name)) return &e;
    }
    return nullptr;
}

// Variants are equal only when they hold the same routine type and the same address. A routine
// registered under two names is found under the one registered first.
const RegistryEntry* find_routine(const Routine& routine) {
    for (const RegistryEntry& e : registry.entries) {
        if (e.routine == routine) return &e;
    }
    return nullptr;
}

// The routine registered under NAME when it has the shape R, else null.
template <class R>
const RegistryEntry* callable(std::string_view name) {
    // A shape mismatch is treated like an unknown name: a TextValueRoutine called through CALTX1
    // is not entered, and the status word becomes 1.
    const RegistryEntry* entry = find_entry(trimmed(name));
    if (entry == nullptr || !std::holds_alternative<R>(entry->routine)) return nullptr;
    return entry;
}

// Calls `call` with TEXT as the entry's convention wants it: a fixed-length
// text as it stands for convention 1; for convention 2 a copy without
// trailing blanks, written back blank-padded after the call.
template <class Call>
void with_fixed_text(const RegistryEntry& entry, std::string& text, Call call) {
    // The convention is read before the call and the entry is not touched afterwards. Keep it so,
    // because the called routine may itself register names and move the entries.
    if (entry.convention == fixed_text_convention) {
        call(text);
        return;
    }
    std::string whole(trimmed(text));
    call(whole);
    set_text(text, whole);
}

// The reverse: a whole text handed to a convention 1 routine as a fixed-length
// text of its own length, and taken back without trailing blanks.
template <class Call>
void with_whole_text(const RegistryEntry& entry, std::string& text, Call call) {
    if (entry.convention != fixed_text_convention) {
        call(text);
        return;
    }
    call(text);
    // The routine sees a text of the length the caller passed in, so its answer can be no longer
    // than that unless it resizes the string itself.
    text = f2cstr(text);
}

}  // namespace

// --- Start ---------------------------------------------------------------------------

void regreset() { registry = Registry{}; }

void set_identification(std::string& NAME, std::string& TITLE, std::string& VERSIO,
                        std::string& TEXT4, std::string& TEXT5, std::string& DATE,
                        const IdentificationValues& VALUES) {
    set_text(NAME, VALUES.name);
    set_text(TITLE, VALUES.title);
    set_text(VERSIO, VALUES.version);
    set_text(TEXT4, VALUES.text4);
    set_text(TEXT5, VALUES.text5);
    set_text(DATE, VALUES.date);
}

void CALIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"CALLIT", "", "1.3-03", "", "", "10-FEB-2004"});
}

// --- Registration --------------------------------------------------------------------

int regset(Routine ROUTINE, TextRef NAME, int CONVENTION) {
    if (!NAME || NAME->empty()) return 1;
    // Because the lookup folds case for convention 1 entries, registering "abc" after a convention
    // 1 "ABC" replaces that entry. The stored name keeps its first spelling and its place in the
    // order; only routine and convention change.
    if (RegistryEntry* entry = find_entry(*NAME)) {
        entry->routine = ROUTINE;
        entry->convention = CONVENTION;
        return 0;
    }
    registry.entries.push_back({std::string(*NAME), CONVENTION, ROUTINE});
    return 0;
}

void REGRTN(Routine ROUTINE, std::string_view NAME, int& ISTAT) {
    // A name of blanks only is trimmed to nothing and so gives ISTAT 1.
    ISTAT = regset(ROUTINE, trimmed(NAME), fixed_text_convention);
}

void REGVRS(IdentRoutine ROUTINE) {
    const std::string name = "VERSION_" + std::to_string(registry.identifications);
    // The count advances only on success, which keeps the numbers free of gaps.
    if (regset(ROUTINE, name, fixed_text_convention) == 0) ++registry.identifications;
}

// --- Lookups -------------------------------------------------------------------------

const RegistryEntry* regentry(TextRef NAME) { return NAME ? find_entry(*NAME) : nullptr; }

// The name is compared as it stands, without trimming, unlike in CALCNV. The result points into
// the table and shares the lifetime of its entry.
const Routine* regfind(TextRef NAME) {
    const RegistryEntry* entry = regentry(NAME);
    return entry ? &entry->routine : nullptr;
}

OwnedText regname(const Routine& ROUTINE) {
    const RegistryEntry* entry = find_routine(ROUTINE);
    if (!entry) return std::nullopt;
    return entry->name;
}

int regconv(TextRef NAME) {
    const RegistryEntry* entry = regentry(NAME);
    return entry ? entry->convention : 0;
}

int regconvr(const Routine& ROUTINE) {
    const RegistryEntry* entry = find_routine(ROUTINE);
    return entry ? entry->convention : 0;
}

void CALNAM(const Routine& ROUTINE, std::string& NAME, int& ISTAT) {
    const OwnedText name = regname(ROUTINE);
    if (!name) {
        set_text(NAME, "");
        ISTAT = 1;
        return;
    }
    // A non-zero result of c2fstr means that the name did not fit NAME.
    ISTAT = c2fstr(name, NAME) ? -4 : 0;
}

void CALCNV(std::string_view NAME, int& ICONV) { ICONV = regconv(trimmed(NAME)); }

void CALCNR(const Routine& ROUTINE, int& ICONV) { ICONV = regconvr(ROUTINE); }

// --- Calls by name -------------------------------------------------------------------

void CALTXT(std::string_view NAME, std::string& T1, std::string& T2, std::string& T3,
            std::string& T4, std::string& T5, std::string& T6) {
    const RegistryEntry* entry = callable<IdentRoutine>(NAME);
    if (!entry) {
        // Blanking keeps old contents of the caller's texts from being taken for an answer.
        for (std::string* t : {&T1, &T2, &T3, &T4, &T5, &T6}) set_text(*t, "");
        registry.call_status = call_not_made;
        return;
    }
    // Set before the routine runs, so if that routine makes a call by name itself, the status of
    // the inner call is what remains.
    registry.call_status = call_made;
    std::get<IdentRoutine>(entry->routine)(T1, T2, T3, T4, T5, T6);
}

void CALNOA(std::string_view NAME) {
    const RegistryEntry* entry = callable<PlainRoutine>(NAME);
    registry.call_status = entry ? call_made : call_not_made;
    if (entry) std::get<PlainRoutine>(entry->routine)();
}

void CALTX1(std::string_view NAME, std::string& TEXT) {
    const RegistryEntry* entry = callable<TextRoutine>(NAME);
    registry.call_status = entry ? call_made : call_not_made;
    if (!entry) return;
    with_fixed_text(*entry, TEXT,
                    [&](std::string& t) { std::get<TextRoutine>(entry->routine)(t); });
}

void CALTXV(std::string_view NAME, std::string& TEXT, int& X) {
    const RegistryEntry* entry = callable<TextValueRoutine>(NAME);
    registry.call_status = entry ? call_made : call_not_made;
    if (!entry) return;
    with_fixed_text(*entry, TEXT,
                    [&](std::string& t) { std::get<TextValueRoutine>(entry->routine)(t, X); });
}

void CALTII(std::string_view NAME, std::string& TEXT, int& I1, int& I2) {
    const RegistryEntry* entry = callable<TextIntIntRoutine>(NAME);
    registry.call_status = entry ? call_made : call_not_made;
    if (!entry) return;
    with_fixed_text(*entry, TEXT, [&](std::string& t) {
        std::get<TextIntIntRoutine>(entry->routine)(t, I1, I2);
    });
}

int regcall1(TextRef NAME, std::string& TEXT) {
    const RegistryEntry* entry = NAME ? callable<TextRoutine>(*NAME) : nullptr;
    registry.call_status = entry ? call_made : call_not_made;
    if (!entry) return call_not_made;
    with_whole_text(*entry, TEXT,
                    [&](std::string& t) { std::get<TextRoutine>(entry->routine)(t); });
    return call_made;
}

int regcall2(TextRef NAME, std::string& TEXT1, std::string& TEXT2) {
    const RegistryEntry* entry = NAME ? callable<TwoTextRoutine>(*NAME) : nullptr;
    registry.call_status = entry ? call_made : call_not_made;
    if (!entry) return call_not_made;
    // The two conversions are nested around a single call; on return TEXT2 is converted back
    // first, then TEXT1.
    with_whole_text(*entry, TEXT1, [&](std::string& t1) {
        with_whole_text(*entry, TEXT2,
                        [&](std::string& t2) { std::get<TwoTextRoutine>(entry->routine)(t1, t2); });
    });
    return call_made;
}

void CALOPT(int MODE, int& IVAL) {
    if (MODE == 1) {
        IVAL = registry.call_status;
    } else if (MODE == 2) {
        // Any other MODE leaves both the status word and IVAL unchanged.
        registry.call_status = IVAL;
    }
}

// --- Identification items ------------------------------------------------------------

namespace {

// The item of an identification routine named by the first letter of ITEM;
// nullopt for an unknown letter.
std::optional<std::string> identification_item(std::string_view name, std::string_view item,
                                               bool& known) {
    // The receiving sizes are wider than any identification text.
    std::string texts[6] = {std::string(20, ' '), std::string(255, ' '), std::string(20, ' '),
                            std::string(20, ' '), std::string(100, ' '), std::string(20, ' ')};
    // The routine is called even when the letter turns out to be unknown, so the call status is
    // set in either case.
    CALTXT(name, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    known = registry.call_status == call_made;
    static constexpr std::string_view letters = "PSVIRD";
    const std::size_t at =
        item.empty() ? std::string_view::npos : letters.find(upper_letter(item[0]));
    if (at == std::string_view::npos) return std::nullopt;
    // The position of a letter in the list is the index of its text: "version" gives V, position
    // 2, and so texts[2].
    return std::string(trimmed(texts[at]));
}

constexpr std::string_view unknown_item = "Error in GETVRS";

}  // namespace

void GETVRS(std::string_view NAME, std::string_view ITEM, std::string& RESULT) {
    bool known = false;
    const std::optional<std::string> item = identification_item(NAME, ITEM, known);
    // The letter is judged apart from the name: an unknown letter gives the error text even for an
    // unregistered NAME, whereas a valid letter then gives blanks.
    set_text(RESULT, item ? *item : unknown_item);
}

OwnedText VERGET(TextRef NAME, TextRef ITEM) {
    if (!NAME || !ITEM) return std::nullopt;
    bool known = false;
    const std::optional<std::string> item = identification_item(*NAME, *ITEM, known);
    // Checked before the item, so an unregistered name yields a missing text whatever the letter.
    if (!known) return std::nullopt;
    return item ? *item : std::string(unknown_item);
}

// --- Command lines -------------------------------------------------------------------

void CALCMD(std::string_view COMMAND) { runcmd(trimmed(COMMAND), 0); }

int runcmd(TextRef COMMAND, int NOWAIT) {
    if (!COMMAND) return -1;
    // The whole command line "<interpreter> -c <command>" and its NUL must fit the buffer.
    const std::size_t line_length = command_interpreter.size() + 4 + COMMAND->size();
    // With the 7 characters of the interpreter, 4 for " -c " and the NUL, the longest accepted
    // command has 508 characters.
    if (line_length + 1 > command_buffer) return -1;
    // The command stays one argument, so its blanks and quotes reach the shell unsplit.
    const std::string argv[] = {std::string(command_interpreter), "-c", std::string(*COMMAND)};
    int result = 0;
    // The value in result is not passed on: 0 says that the command was started, not that it
    // succeeded.
    return start_process(argv, NOWAIT == 0, result) ? 0 : -1;
}

}  // namespace vantel
