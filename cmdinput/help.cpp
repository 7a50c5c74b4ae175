// Help: the topics of the HELP command and the four built into the command
// input.
//
// A topic is a name and a routine that writes its text through the message
// library; the routine is registered with the call-by-name registry under
// "HELP MENU " and the topic name, so an application can add topics of its
// own. HELP offers the topics as alternatives with the last one chosen as
// default and calls the routine of the one chosen.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/readers_state.h"
#include "support/dates_timers.h"
#include "support/installation.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/support_request.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr std::size_t kTopicLength = cmdin::kTopicLength;
constexpr std::size_t kRoutineNameLength = 80;
constexpr std::size_t kHelpPromptLength = 40;

// The program's own identification routine; STATUS-LIST and the program
// lines of SUPPORT need it.
constexpr std::string_view kProgramIdentification = "VERSION_0";

// Identification texts of a program or library, in the lengths the
// identification routines fill.
struct IdentificationTexts {
    std::string name = std::string(10, ' ');
    std::string title = std::string(100, ' ');
    std::string version = std::string(10, ' ');
    std::string update = std::string(10, ' ');
    std::string text5 = std::string(50, ' ');
    std::string date = std::string(11, ' ');
};

// Calls the identification routine registered as NAME; false when there is none.
bool identification(std::string_view name, IdentificationTexts& id) {
    CALTXT(name, id.name, id.title, id.version, id.update, id.text5, id.date);
    int status = 0;
    CALOPT(1, status);
    return status == 0;
}

// The name a topic's routine is registered under: "HELP MENU ", the topic
// name in 60 characters and 10 blanks.
std::string routine_name(std::string_view topic) {
    return padded("HELP MENU " + padded(topic, kTopicLength), kRoutineNameLength);
}

bool graphics_active() {
    int flag = 0;
    GRFACT(flag);
    return flag == 1;
}

// Brackets a topic's text with the text-screen hook while the graphics window is active.
class TextScreen {
public:
    TextScreen() : active_(graphics_active()) {
        if (active_) TXTSCR(1);
    }
    ~TextScreen() {
        if (active_) TXTSCR(0);
    }
    TextScreen(const TextScreen&) = delete;
    TextScreen& operator=(const TextScreen&) = delete;

private:
    bool active_;
};

void blank_line() { MSGPUT(" "); }

// A line of pieces joined by one blank each, wrapped by the message library.
void line_of(std::initializer_list<std::string_view> pieces) {
    bool first = true;
    for (const std::string_view piece : pieces) {
        if (first) {
            MSGPUT(piece);
        } else {
            MSGAPP(1, piece);
        }
        first = false;
    }
}

// A label of the support request followed by its value after two blanks.
void labelled(std::string_view label, std::string_view value) {
    MSGPUT(label);
    MSGAPP(2, value);
}

}  // namespace

void HLPREG(std::string_view NAME, TextRoutine ROUTINE, int& ISTAT) {
    ReaderState& r = reader_state();
    ISTAT = 0;
    const std::string key = upper(padded(NAME, kTopicLength));
    // Compared in upper case: two spellings of one name are one topic.
    const auto known = std::find(r.topic_names.begin(), r.topic_names.begin() + r.topic_count, key);
    if (known != r.topic_names.begin() + r.topic_count) {
        MSGPUT(trimmed(NAME));
        MSGAPP(1, "command already exists in HELP menu");
        ISTAT = 1;
    } else if (r.topic_count >= cmdin::kMaxTopics) {
        MSGPUT("Too many commands in HELP menu. Max");
        MSGIAP(1, cmdin::kMaxTopics);
        MSGAPP(1, "allowed");
        ISTAT = 2;
    } else {
        int istat = 0;
        REGRTN(ROUTINE, routine_name(key), istat);
        if (istat != 0) {
            MSGPUT("Cannot install command callback routine");
            ISTAT = -1;
        } else {
            r.topic_names[static_cast<std::size_t>(r.topic_count++)] = key;
            return;
        }
    }
    MSGPUT("Cannot install");
    MSGAPP(1, trimmed(NAME));
    MSGAPP(1, "in HELP menu");
    MSGUSE(1);
}

void HLPCMD() {
    ReaderState& r = reader_state();
    IdentificationTexts program;
    const bool has_program = identification(kProgramIdentification, program);
    // The topics offered, as positions in the registered list.
    std::vector<int> offered;
    std::vector<std::string> names;
    for (int k = 1; k <= r.topic_count; ++k) {
        const std::string& name = r.topic_names[static_cast<std::size_t>(k - 1)];
        if (!has_program && same_text(name, "STATUS-LIST")) continue;
        offered.push_back(k);
        names.push_back(name);
    }
    if (offered.empty()) return;
    const auto last = std::find(offered.begin(), offered.end(), r.last_topic);
    const int idef = last == offered.end() ? 1 : static_cast<int>(last - offered.begin()) + 1;
    int choice = idef;
    NXTALT(choice, idef, padded("Help", kHelpPromptLength), names, static_cast<int>(names.size()));
    if (CMDABT() == 1) return;
    if (choice < 1 || choice > static_cast<int>(offered.size())) return;
    r.last_topic = offered[static_cast<std::size_t>(choice - 1)];
    std::string topic = names[static_cast<std::size_t>(choice - 1)];
    // Whether the topic's routine can be called is decided before the call:
    // a topic's own calls by name (the identification look-ups of SUPPORT)
    // leave their status in the registry's one status word.
    const std::string name = routine_name(topic);
    const Routine* routine = regfind(trimmed(name));
    const bool callable = routine != nullptr && std::holds_alternative<TextRoutine>(*routine);
    if (callable) CALTX1(name, topic);
    if (!callable) {
        MSGPUT("Cannot execute callback routine for HELP command:");
        MSGAPP(1, trimmed(names[static_cast<std::size_t>(choice - 1)]));
        MSGUSE(1);
    }
}

// --- The built-in topics ---------------------------------------------------------------

void HLPKEY(std::string& NAME) {
    if (!same_text(NAME, "SPECIAL-KEYS")) return;
    const TextScreen screen;
    struct Key {
        std::string_view key;
        std::string_view function;
    };
    static constexpr Key kKeys[] = {
        {"?", "Give short help text"},
        {"!", "Prefix operating system command"},
        {";", "Accept as many defaults as possible"},
        {",", "Accept one default"},
        {"..", "Abort the command"},
        {"$", "Abort input on command line"},
    };
    blank_line();
    MSGPUT("KEY(S)   Function");
    MSGPUT("------   ------------------------------------------");
    for (const Key& k : kKeys) {
        MSGPUT("  $$     $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
        MSGTXT(k.key);
        MSGTXT(k.function);
    }
    blank_line();
    MSGUSE(0);
}

void HLPSYN(std::string& NAME) {
    if (!same_text(NAME, "GENERAL-SYNTAX")) return;
    const TextScreen screen;
    blank_line();
    line_of({"--------------------", "Selection between alternatives", "--------------------"});
    line_of({"Matching is case insensitive and the alternative", "can be abbreviated up to each hyphen (-) as long",
             "as the abbreviation is unique."});
    line_of({"COMMAND-INPUT-FILE may eg. be abbreviated", "as C-I-F or COMM or co-i"});
    MSGUSE(0);
    line_of({"------------------------------", "Text input", "------------------------------"});
    line_of({"Text must be given in single quotes ('') if it", "contains blanks or special keys (", "$", "..", ";",
             ")."});
    MSGPUT("To insert a quote in a text, type it twice.");
    if (command_input().case_option == cmdin::kCaseUpper) {
        line_of({"In most or all cases, text input will be", "converted to upper case."});
    }
    line_of({"----------------------", "See also HELP SPECIAL-KEYS", "----------------------"});
    blank_line();
    MSGUSE(0);
}

void HLPSUP(std::string& NAME) {
    if (!same_text(NAME, "SUPPORT")) return;
    const TextScreen screen;
    blank_line();
    line_of({"For ORBIK support, contact your local ORBIK", "representative or"});
    MSGPUT("note the following:");
    blank_line();
    MSGPUT("Telephone  :  the support line of your ORBIK licence");
    MSGPUT("Telefax    :  the support fax of your ORBIK licence");
    MSGPUT("E-mail     :  the support address of your ORBIK licence");
    blank_line();
    MSGUSE(0);

    IdentificationTexts program;
    if (identification(kProgramIdentification, program)) {
        std::string installation(25, ' ');
        std::string opsys(25, ' ');
        std::string computer(25, ' ');
        std::string cpuid(25, ' ');
        int nproc = 0;
        SYSINF(installation, opsys, computer, cpuid, nproc);
        std::string date(11, ' ');
        std::string time(8, ' ');
        DATTXT(date);
        TIMTXT(time);
        line_of({"Please enclose the following information at a", "support request:"});
        blank_line();
        labelled("Program          :", std::string(trimmed(program.name)) + " " + std::string(trimmed(program.version)));
        labelled("Impl. update     :", trimmed(program.update).empty() ? "None" : trimmed(program.update));
        labelled("Program date     :", stripped(program.date));
        labelled("Access time      :", std::string(trimmed(date)) + " " + std::string(trimmed(time)));
        labelled("Installation     :", trimmed(installation));
        labelled("Operating system :", trimmed(opsys));
        labelled("Computer         :", trimmed(computer));
        labelled("CPU id           :", trimmed(cpuid));
        blank_line();
        MSGUSE(0);
    }

    // The libraries, as long as their identification routines follow each other.
    int libraries = 0;
    for (int n = 1;; ++n) {
        IdentificationTexts library;
        if (!identification("VERSION_" + std::to_string(n), library)) break;
        if (libraries == 0) {
            std::string header(80, ' ');
            put_text(header, 1, "Library");
            put_text(header, 14, "Version");
            put_text(header, 27, "Date");
            put_text(header, 46, "Implementation update");
            MSGPUT(trimmed(header));
        }
        ++libraries;
        const std::string_view update = trimmed(library.update);
        const bool no_update = update.empty() || update == "None" || update == "none" || update == "NONE";
        MSGPUT("$$$$$$$$$$   $$$$$$$$$    $$$$$$$$$$$$$$$$$  $$$$$$$$$$$$$$$$$$$$$$$");
        MSGTXT(library.name);
        MSGTXT(library.version);
        MSGTXT(library.date);
        MSGTXT(no_update ? std::string_view(" ") : update);
        MSGUSE(0);
    }
    if (libraries > 0) {
        blank_line();
        MSGUSE(0);
    }
}

void HLPSTA(std::string&) {
    int istat = 0;
    STALST(istat);
}

}  // namespace vantel
