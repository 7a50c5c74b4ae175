/*
 * Splits argument text into items, keeps the resulting arguments by name in one shared state and
 * hands them back as text or numbers. ParseArgString cuts the text up and passes named items
 * through SetArg, which sends a name from the table to SetKnownArg for checking and an unknown one
 * to StoreArg; the GetArg routines and their fixed-length ARG counterparts read the stored entries
 * back with a status. A step that refuses an item leaves a message in the pending text, which has
 * to be shown before the next item can overwrite it. ParseCmdLine reads the command line before
 * the argument file, because the file may add arguments but not change them.
 */
#include "support/arguments.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/system.h"
#include "platform/windows.h"
#include "support/nul_texts.h"
#include "support/text.h"

namespace vantel {

namespace {

// --- The known arguments -----------------------------------------------------------

constexpr std::string_view header_keywords[] = {"NONE", "SHORT"};
constexpr std::string_view status_keywords[] = {"OLD", "NEW", "UNKNOWN"};
constexpr std::string_view interface_keywords[] = {"LINE", "WINDOWS", "PICK", "COMMAND"};
constexpr std::string_view display_device_keywords[] = {"3279",
                                                        "APOLLO",
                                                        "CDC-721",
                                                        "DUMMY",
                                                        "EGA",
                                                        "SVGA-600x800",
                                                        "SVGA-1024x768",
                                                        "TDV-2200",
                                                        "TPAZ-MONO",
                                                        "TPAZ-COLOUR",
                                                        "TX4014-15-16-54",
                                                        "TX4105",
                                                        "TX4107-09-13-15",
                                                        "VT125",
                                                        "VT240",
                                                        "VT340",
                                                        "VGA",
                                                        "WESTWARD-3219",
                                                        "WESTWARD-3220",
                                                        "X-WINDOW"};
constexpr std::string_view on_off_keywords[] = {"ON", "OFF"};
constexpr std::string_view plot_colour_keywords[] = {"ON", "OFF", "GREYSCALE"};
constexpr std::string_view plot_format_keywords[] = {
    "CGM-BINARY", "HPGL-2",     "HPGL-7470",     "HPGL-7550",
    "LN03-PLUS",  "POSTSCRIPT", "ORBIK-NEUTRAL", "WINDOWS-PRINTER"};
constexpr std::string_view page_size_keywords[] = {"A0", "A1", "A2", "A3", "A4", "A5"};
constexpr std::string_view orientation_keywords[] = {"PORTRAIT", "LANDSCAPE"};
constexpr std::string_view arginfo_keywords[] = {"NONE", "ERROR", "ALL"};
constexpr std::string_view formfeed_keywords[] = {"ASCII", "FORTRAN"};

// One row of the table. The keyword list is filled for keyword rows only, and a negatable keyword
// row needs a list whose first word means "none", since negation stores that word.
struct KnownArg {
    std::string_view name;
    bool negatable;
    int type;
    std::span<const std::string_view> keywords;
};

// The rows in their fixed order: a keyword's number is its position in its list.
constexpr KnownArg known_args[] = {
    {"EXECUTABLE", false, arg_file_name, {}},
    {"HEADER", true, arg_keyword, header_keywords},
    {"PREFIX", false, arg_file_name, {}},
    {"NAME", false, arg_file_name, {}},
    {"STATUS", false, arg_keyword, status_keywords},
    {"ARGFILE", true, arg_file_name, {}},
    {"INTERFACE", false, arg_keyword, interface_keywords},
    {"COMPANY-NAME", true, arg_text, {}},
    {"DISPLAY-DEVICE", false, arg_keyword, display_device_keywords},
    {"DISPLAY-COLOUR", false, arg_keyword, on_off_keywords},
    {"PLOT-COLOUR", false, arg_keyword, plot_colour_keywords},
    {"PLOT-FORMAT", false, arg_keyword, plot_format_keywords},
    {"PLOT-PAGE-SIZE", false, arg_keyword, page_size_keywords},
    {"PLOT-ORIENTATION", false, arg_keyword, orientation_keywords},
    {"READ-SUPERELEMENT", true, arg_integer, {}},
    {"WRITE-SUPERELEMENT", true, arg_integer, {}},
    {"COMMAND-FILE", true, arg_file_name, {}},
    {"FORCED-EXIT", true, arg_flag, {}},
    {"MENUFILE", true, arg_file_name, {}},
    {"HELPFILE", true, arg_file_name, {}},
    {"ARGINFO", true, arg_keyword, arginfo_keywords},
    {"STRUCTURE-TYPE", false, arg_text, {}},
    {"EYEDIR-X", false, arg_real, {}},
    {"EYEDIR-Y", false, arg_real, {}},
    {"EYEDIR-Z", false, arg_real, {}},
    {"PROGRAM", true, arg_text, {}},
    {"VERSION", true, arg_text, {}},
    {"MODE", true, arg_text, {}},
    {"PARENT-NETADDR", false, arg_integer, {}},
    {"PARENT-NODE", false, arg_text, {}},
    {"NETDEBUG", true, arg_flag, {}},
    {"WINDOW-SIZE", false, arg_integer, {}},
    {"PRINT-FORMFEED", false, arg_keyword, formfeed_keywords},
    {"INPUT-FILE", true, arg_file_name, {}},
};
constexpr int known_count = static_cast<int>(std::size(known_args));
// Position of ARGINFO in known_args, counted from 0. It has to move with the row when rows are
// inserted before it, or the verbosity would follow another argument.
constexpr int arginfo_row = 20;

// Limits the number of different names, not the number of settings: setting a name again reuses
// its entry.
constexpr std::size_t max_given = 100;
constexpr int max_plain_words = 3;

// --- Library state -----------------------------------------------------------------

struct GivenArg {
    // The table's full name for a known argument, the name as first given for an unknown one.
    std::string name;
    int type = arg_text;
    int ival = 0;
    double rval = 0.0;
    // Null when the argument was given without a value or negated; this differs from an empty
    // text.
    OwnedText text;
    bool number = false;  // ival / rval hold a value (a negated number has none)
};

struct ArgumentState {
    // Name list for matching: the row names, then "NO" and the name of each
    // row that allows negation; match_rows gives the row of each.
    std::vector<std::string> match_names;
    // Runs parallel to match_names, so both lists must grow together.
    std::vector<int> match_rows;
    std::array<int, known_count> given_index{};
    std::vector<GivenArg> given;  // in the order first set
    int verbosity = 1;            // ARGINFO: 0 NONE, 1 ERROR, 2 ALL
    bool replace = true;          // false while an argument file is read
    // Counts on past the third word and over several ParseArgString calls, so the numbering does
    // not start again with each text.
    int plain_words = 0;
    std::string pending;  // the message not yet shown
    OwnedText command_line;

    ArgumentState() { given_index.fill(-1); }
};
ArgumentState args;

void echo_stored(const GivenArg& entry) {
    if (args.verbosity < 2) return;
    console_write("     /" + entry.name + " = " +
                  (entry.text ? *entry.text + "\n" : "(Not specified)\n"));
}

// Shows the pending message, if there is one, and counts it as an error.
void count_pending(int& errors) {
    // An item counts as an error only if it left a message. ShowArgError empties the pending text
    // even when the verbosity keeps it from being printed, so the count does not depend on
    // ARGINFO.
    if (args.pending.empty()) return;
    ShowArgError();
    ++errors;
}

void skip_white(std::string_view s, std::size_t& i) {
    while (i < s.size() && is_white(s[i])) ++i;
}

// Moves i to the next white space or slash.
void skip_item(std::string_view s, std::size_t& i) {
    while (i < s.size() && !is_white(s[i]) && s[i] != '/') ++i;
}

}  // namespace

// --- Start -------------------------------------------------------------------------

void ResetArgs() { args = ArgumentState{}; }

void InitKnownArgs() {
    // The lists are built once; a second pass would append every name again and make the positions
    // useless.
    if (!args.match_names.empty()) return;
    // The plain names must come first: a position below known_count is then the row itself, and a
    // position from known_count on marks a negated name. With 34 rows, HEADER is at 1 and
    // NOHEADER, the first negated name, at 34 with match_rows[34] = 1.
    for (int row = 0; row < known_count; ++row) {
        args.match_names.emplace_back(known_args[row].name);
        args.match_rows.push_back(row);
    }
    for (int row = 0; row < known_count; ++row) {
        if (!known_args[row].negatable) continue;
        args.match_names.push_back("NO" + std::string(known_args[row].name));
        args.match_rows.push_back(row);
    }
}

// --- Looking up ----------------------------------------------------------------------

int FindKnownArg(std::string_view NAME, int& NEGATED) {
    InitKnownArgs();
    NEGATED = 0;
    const int at = txkeylist(std::span<const std::string>(args.match_names), NAME);
    // Negative results pass through unchanged: -1 is an ambiguous name, a lower value no match.
    if (at < 0) return at;
    NEGATED = at >= known_count ? 1 : 0;
    return args.match_rows[static_cast<std::size_t>(at)];
}

// Returns the position in the given list, -1 for an ambiguous name and a lower value for one that
// was not given. The names are only viewed, so the list must not change during the search.
int FindArg(std::string_view NAME) {
    std::vector<std::string_view> names;
    names.reserve(args.given.size());
    for (const GivenArg& g : args.given) names.emplace_back(g.name);
    return txkeylist(std::span<const std::string_view>(names), NAME);
}

// An ambiguous name counts as not given. A negated argument does count as given, even where it has
// no value to read.
int ArgGiven(std::string_view NAME) { return FindArg(NAME) >= 0 ? 1 : 0; }

namespace {

// The given argument NAME names, or null with ISTAT set.
const GivenArg* given_arg(std::string_view NAME, int& ISTAT) {
    const int at = FindArg(NAME);
    if (at == -1) {
        ISTAT = arg_ambiguous;
        return nullptr;
    }
    if (at < 0) {
        ISTAT = arg_no_value;
        return nullptr;
    }
    ISTAT = arg_found;
    // The pointer leads into the vector and holds only until the next argument is stored, which
    // may move the entries.
    return &args.given[static_cast<std::size_t>(at)];
}

}  // namespace

OwnedText GetArgText(std::string_view NAME, int& ISTAT) {
    const GivenArg* arg = given_arg(NAME, ISTAT);
    if (!arg) return std::nullopt;
    // The entry exists but has no text, as after /NOCOMMAND-FILE; the caller sees the same status
    // as for an argument that was not given.
    if (!arg->text) ISTAT = arg_no_value;
    return arg->text;
}

int GetArgInt(std::string_view NAME, int& ISTAT) {
    const GivenArg* arg = given_arg(NAME, ISTAT);
    if (!arg) return 0;
    // The stored number comes first because an entry made by SetIntArg has no text to convert.
    // Other types are converted from their text, so an unknown /FOO=3 can still be read as 3,
    // while the position kept in ival for a keyword is not returned here.
    if (arg->type == arg_integer && arg->number) return arg->ival;
    if (!arg->text) {
        ISTAT = arg_no_value;
        return 0;
    }
    int value = 0;
    if (!txint(arg->text, value)) ISTAT = arg_not_number;
    return value;
}

double GetArgReal(std::string_view NAME, int& ISTAT) {
    const GivenArg* arg = given_arg(NAME, ISTAT);
    if (!arg) return 0.0;
    if (arg->type == arg_real && arg->number) return arg->rval;
    // An integer argument is a valid real value, so it is widened instead of being refused.
    if (arg->type == arg_integer && arg->number) return arg->ival;
    if (!arg->text) {
        ISTAT = arg_no_value;
        return 0.0;
    }
    double value = 0.0;
    if (!txdouble(arg->text, value)) ISTAT = arg_not_number;
    return value;
}

float GetArgFloat(std::string_view NAME, int& ISTAT) {
    const double value = GetArgReal(NAME, ISTAT);
    if (ISTAT != arg_found) return 0.0f;
    // A value beyond single precision does not convert.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        // For example, 1e39 is a good double but above the single-precision limit of about 3.4e38,
        // so the status found by GetArgReal is changed here.
        ISTAT = arg_not_number;
        return 0.0f;
    }
    return static_cast<float>(value);
}

OwnedText GetCmdLine() { return args.command_line; }

// --- Reading arguments (fixed-length texts) ------------------------------------------

void ARGTXT(std::string_view NAME, std::string& VALUE, int& ISTAT) {
    const OwnedText text = GetArgText(trimmed(NAME), ISTAT);
    // VALUE is cleared first, so a missing argument does not leave the caller's old text in place.
    // A text too long for VALUE is still delivered, cut, with its own status.
    set_text(VALUE, "");
    if (ISTAT == arg_found && c2fstr(text, VALUE)) ISTAT = arg_cut;
}

void ARGINT(std::string_view NAME, int& IVAL, int& ISTAT) {
    const int value = GetArgInt(trimmed(NAME), ISTAT);
    // IVAL is written only on success, so a caller can preset a default and ignore the status.
    // ARGREA and ARGDBL keep the same rule, ARGTXT does not.
    if (ISTAT == arg_found) IVAL = value;
}

void ARGREA(std::string_view NAME, float& RVAL, int& ISTAT) {
    const float value = GetArgFloat(trimmed(NAME), ISTAT);
    if (ISTAT == arg_found) RVAL = value;
}

void ARGDBL(std::string_view NAME, double& DVAL, int& ISTAT) {
    const double value = GetArgReal(trimmed(NAME), ISTAT);
    if (ISTAT == arg_found) DVAL = value;
}

void ARGCLI(std::string& TEXT) { c2fstr(args.command_line, TEXT); }

void ARGLST() { ListArgs(); }

// --- Setting arguments ---------------------------------------------------------------

namespace {

// StoreArg, saying whether an integer or real argument carries its number.
int store_entry(GivenArg arg) {
    // An existing entry is overwritten where it stands, so indices handed out earlier stay valid
    // and the list keeps the order of first setting.
    for (std::size_t i = 0; i < args.given.size(); ++i) {
        GivenArg& entry = args.given[i];
        // A store needs one definite entry or a new one, so the names are compared one by one
        // instead of through the key-list lookup of FindArg, which can come back ambiguous.
        if (!txequalnc(entry.name, arg.name)) continue;
        if (args.replace) {
            // The name first stored is kept, and it must be copied before arg is moved into the
            // entry.
            arg.name = entry.name;
            entry = std::move(arg);
            echo_stored(entry);
        }
        // Also reached with replace off: the old value stays, nothing is echoed, and the caller
        // gets the index of the old entry as if the store had succeeded.
        return static_cast<int>(i);
    }
    // Only a new name can get here. With 100 entries the next new name is refused with -2, while a
    // name already in the list can still be changed.
    if (args.given.size() >= max_given) {
        args.pending =
            "Too many command line arguments. Max " + std::to_string(max_given) + " allowed.\n";
        return -2;
    }
    args.given.push_back(std::move(arg));
    echo_stored(args.given.back());
    return static_cast<int>(args.given.size() - 1);
}

}  // namespace

int StoreArg(int TYPE, int IVAL, double RVAL, std::string_view NAME, TextRef VALUE) {
    const bool number = TYPE == arg_integer || TYPE == arg_real;
    return store_entry({std::string(NAME), TYPE, IVAL, RVAL, auxdup(VALUE), number});
}

int SetIntArg(std::string_view NAME, int IVAL) {
    // Stored without a text, so GetArgInt and GetArgReal find the value but GetArgText reports no
    // value.
    const int index = StoreArg(arg_integer, IVAL, 0.0, NAME, std::nullopt);
    // No parser follows this call to show a message, so it is shown here.
    ShowArgError();
    return index;
}

int SetKnownArg(bool NEGATED, int ROW, TextRef VALUE) {
    // Returns the index of the stored entry, -1 for a refused argument and -2 for a full list.
    // Messages are left pending for the caller to show.
    if (ROW < 0 || ROW >= known_count) {
        args.pending = "SetKnownArg called with illegal index: " + std::to_string(ROW) + "\n";
        return -1;
    }
    const KnownArg& known = known_args[ROW];
    const std::string name(known.name);
    if (NEGATED && !known.negatable) {
        args.pending = "Negation (/NO" + name + ") of /" + name + " is not allowed.\n";
        return -1;
    }
    int ival = 0;
    double rval = 0.0;
    OwnedText text;
    switch (known.type) {
    case arg_flag:
        // The name alone decides and VALUE is not read: /NETDEBUG stores ON and 1, /NONETDEBUG
        // stores OFF and 0.
        text = NEGATED ? "OFF" : "ON";
        ival = NEGATED ? 0 : 1;
        break;
    case arg_keyword:
        if (NEGATED) {
            // ival stays 0 to match the first keyword. The two negatable lists, of HEADER and
            // ARGINFO, both begin with NONE, which is what /NOHEADER and /NOARGINFO rely on.
            text = std::string(known.keywords[0]);
        } else if (!VALUE) {
            args.pending = "/" + name + " must have a value.\n";
            return -1;
        } else {
            const int at = txkeylist(known.keywords, VALUE);
            if (at == -1) return -1;  // an ambiguous keyword is refused without a message
            if (at >= 0) {
                // The full keyword from the list is stored, not the text as typed, together with
                // its position: GREYSCALE for PLOT-COLOUR gives ival 2.
                text = std::string(known.keywords[static_cast<std::size_t>(at)]);
                ival = at;
            } else {
                // A word outside the list is accepted as written, and ival -1 tells it from a
                // listed one.
                text = std::string(*VALUE);
                ival = -1;
            }
        }
        break;
    case arg_file_name:
    case arg_text:
        // A missing value is no error for these types; the negated form is stored as an entry
        // without text.
        if (!NEGATED) text = auxdup(VALUE);
        break;
    case arg_integer:
    case arg_real: {
        // A negated number is still stored, but with neither text nor number, so
        // /NOREAD-SUPERELEMENT reads back as having no value and not as 0.
        if (NEGATED) break;
        const bool integer = known.type == arg_integer;
        // Only the variable of the row's own type is filled, the other keeps 0. A missing VALUE
        // fails here like an unreadable one.
        const bool reads = VALUE && (integer ? txint(VALUE, ival) : txdouble(VALUE, rval)) == 1;
        if (!reads) {
            const std::string given = VALUE ? "(=" + std::string(*VALUE) + ")" : "";
            args.pending = "/" + name + given + " must have " +
                           (integer ? "an integer value.\n" : "a numerical value.\n");
            return -1;
        }
        text = auxdup(VALUE);
        break;
    }
    default:
        args.pending = "Illegal argument type for: /" + name + "\n";
        return -1;
    }
    const bool number = (known.type == arg_integer || known.type == arg_real) && !NEGATED;
    const int index = store_entry({name, known.type, ival, rval, std::move(text), number});
    // While an argument file is read, the index can belong to an entry set earlier. The verbosity
    // is therefore taken from that entry and not from ival, so a file line cannot change an
    // ARGINFO given on the command line.
    if (index < 0) return index;
    args.given_index[static_cast<std::size_t>(ROW)] = index;
    // ARGINFO governs the messages of every argument after it.
    if (ROW == arginfo_row) args.verbosity = args.given[static_cast<std::size_t>(index)].ival;
    return index;
}

int SetArg(TextRef VALUE, std::string_view NAME) {
    int negated = 0;
    const int row = FindKnownArg(NAME, negated);
    if (row == -1) {
        args.pending = "Ambiguous match: /" + std::string(NAME) + " has been ignored.\n";
        return -1;
    }
    // An unknown name is no error: it is kept as text under its own name and can be asked for like
    // a known one.
    if (row < 0) return StoreArg(arg_text, 0, 0.0, NAME, VALUE);
    return SetKnownArg(negated != 0, row, VALUE);
}

// --- Taking arguments apart ----------------------------------------------------------

int ParseArgString(TextRef TEXT) {
    // Nothing to read gives -1 and not an error count, so callers test for a result above 0.
    if (!TEXT || TEXT->empty()) return -1;
    InitKnownArgs();
    const std::string_view s = *TEXT;
    int errors = 0;
    std::size_t i = 0;
    for (;;) {
        skip_white(s, i);
        if (i >= s.size()) break;

        // -L or -LINE alone stands for /INTERFACE=LINE.
        if (s[i] == '-' && i + 1 < s.size() && upper_letter(s[i + 1]) == 'L') {
            // Upper and lower case are alike. "-LINE" is tried first; "-LIN" then has length 2, is
            // followed by a letter and is refused. Other words with a hyphen, such as "-X", fall
            // through to the plain words.
            const std::size_t length = upper(s.substr(i, 5)) == "-LINE" ? 5 : 2;
            if (i + length == s.size() || is_white(s[i + length])) {
                SetArg("LINE", "INTERFACE");
                i += length;
            } else {
                args.pending = std::string(s.substr(i, length)) + " must stand by itself.\n";
                while (i < s.size() && !is_white(s[i])) ++i;
            }
            count_pending(errors);
            continue;
        }

        // A plain word: the first three become ARG1, ARG2 and ARG3.
        if (s[i] != '/') {
            const std::size_t start = i;
            // The word ends at a slash as well as at white space, so "abc/NAME=x" gives the plain
            // word abc and then the argument NAME.
            skip_item(s, i);
            if (++args.plain_words <= max_plain_words) {
                StoreArg(arg_text, 0, 0.0, "ARG" + std::to_string(args.plain_words),
                         s.substr(start, i - start));
            }
            count_pending(errors);
            continue;
        }

        // A slash, the name, and a value after an equals sign.
        const std::size_t name_start = ++i;
        while (i < s.size() && !is_white(s[i]) && s[i] != '=' && s[i] != '/') ++i;
        const std::string_view name = s.substr(name_start, i - name_start);
        if (name.empty()) {
            args.pending = "Missing command line argument after / \n";
            // The slash is already passed, so the loop moves on even if nothing is skipped here:
            // "//NAME" costs one error and NAME is then read normally.
            skip_item(s, i);
            count_pending(errors);
            continue;
        }
        // White space may stand on both sides of the equals sign. If no equals sign follows, i is
        // already at the next item and value stays null.
        skip_white(s, i);
        TextRef value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            skip_white(s, i);
            // A value cannot begin with a bare slash, because that would start the next argument;
            // such a path has to be quoted.
            if (i >= s.size() || s[i] == '/') {
                // The rest of the string is not read.
                args.pending = "Missing value after /" + std::string(name) + "= \n";
                count_pending(errors);
                return errors;
            }
            // Between quotes, white space, slashes and the other kind of quote belong to the
            // value. A quote that is not closed takes the rest of the text.
            if (s[i] == '\'' || s[i] == '"') {
                const char quote = s[i];
                const std::size_t start = ++i;
                while (i < s.size() && s[i] != quote) ++i;
                value = s.substr(start, i - start);
                if (i < s.size()) ++i;
            } else {
                const std::size_t start = i;
                // An unquoted value stops at a slash: "/PREFIX=a/b" sets PREFIX to a and then
                // reads an argument named b.
                skip_item(s, i);
                value = s.substr(start, i - start);
            }
        }
        // The returned index is not used; a refusal shows only through the message it leaves
        // pending.
        SetArg(value, name);
        count_pending(errors);
    }
    return errors;
}

int ParseArgv(std::span<const std::string> ARGV) {
    // The elements are joined so that an argument may be spread over several, as in "/NAME", "=",
    // "x". The leading blank keeps the text from being empty, so no arguments give 0 and not -1.
    std::string joined = " ";
    for (const std::string& element : ARGV) joined += element + " ";
    const int errors = ParseArgString(joined);
    if (errors > 0) {
        args.pending = errors == 1 ? std::string("1 error in parsing of command line arguments.\n")
                                   : std::to_string(errors) +
                                         " errors in parsing of command line arguments.\n";
        ShowArgError();
    }
    return errors;
}

int ParseCmdLine(TextRef PROGRAM, std::span<const std::string> ARGV) {
    std::string line = " ";
    for (const std::string& element : ARGV) line += " " + element;
    args.command_line = line;
    if (ARGV.empty()) return 0;
    // Row 0 is EXECUTABLE. It is set directly because the parser would split a program path at its
    // slashes.
    SetKnownArg(false, 0, ARGV[0]);
    ShowArgError();
    int errors = ParseArgv(ARGV.subspan(1));
    // The file comes last: its name may itself have been set by /ARGFILE, and what the command
    // line gave has to be in place before the file adds to it. A result of -1, no file read, is
    // not counted as an error.
    if (PROGRAM) {
        const int file_errors = ReadArgFile(PROGRAM);
        if (file_errors > 0) errors += file_errors;
    }
    return errors;
}

int ReadArgFile(TextRef PROGRAM) {
    int status = 0;
    const OwnedText file = GetArgText("ARGFILE", status);
    // No text means no ARGFILE was given or /NOARGFILE was used.
    if (!file) return -1;
    std::string contents;
    if (!read_text_file(*file, contents)) {
        if (args.verbosity == 2) console_write("Arg. file :  " + *file + " not found\n");
        return -1;
    }
    if (args.verbosity == 2) console_write("Reading arg. file:  " + *file + " \n");

    // Lines add arguments but never change one that is already given.
    args.replace = false;
    int errors = 0;
    // Lines before the first section heading are passed over.
    bool section_used = false;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        // The last line may lack its line feed; start then moves past the end and the loop stops.
        if (end == std::string::npos) end = contents.size();
        std::string_view line = std::string_view(contents).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::size_t first = 0;
        skip_white(line, first);
        if (first == line.size()) continue;
        if (line[first] == '[') {
            std::string_view section = line.substr(first + 1);
            // Without a closing bracket, the rest of the line is the section name.
            section = section.substr(0, section.find(']'));
            // Each heading decides afresh, so a matching section may occur more than once and a
            // foreign one switches reading off again.
            section_used = txequalnc(section, PROGRAM) || txequalnc(section, "ORBIK");
            continue;
        }
        if (!section_used) continue;
        const std::string_view rest = line.substr(first);
        // The first argument of a line may omit its slash: "NAME=x" is parsed as "/NAME=x".
        // Further arguments on the same line need theirs.
        std::string argument(rest.front() == '/' ? 0 : 1, '/');
        argument += rest;
        const int line_errors = ParseArgString(argument);
        if (line_errors > 0) {
            errors += line_errors;
            if (args.verbosity >= 1) console_write("Cannot interpret: " + std::string(line) + "\n");
        }
    }
    // The loop has no early return, so this is reached after every file that was opened. Left off,
    // later calls could no longer change an argument already given.
    args.replace = true;
    return errors;
}

// --- Diagnostics ---------------------------------------------------------------------

void ListArgs() {
    for (const GivenArg& g : args.given) {
        console_write("     /" + g.name + " = " +
                      (g.text ? *g.text + "\n" : "(no value specified)\n"));
    }
}

void ShowArgError() {
    if (!args.pending.empty() && args.verbosity >= 1) console_write("Cmd.Line: " + args.pending);
    // Cleared even when nothing was printed; a message left here would be counted again for the
    // next item.
    args.pending.clear();
}

}  // namespace vantel
