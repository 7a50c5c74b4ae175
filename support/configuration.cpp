#include "support/configuration.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/text.h"
#include "support/text_buffers.h"

namespace vantel {

namespace {

constexpr std::size_t kMaxLines = 2000;
constexpr std::size_t kLineLength = 70;     // record columns 3 to 72
constexpr int kMaxIncludeDepth = 10;        // an include inside this many includes is refused
constexpr std::size_t kIniValueLength = 255;

// The configuration of the run: its kept lines (each kLineLength characters)
// with the include depth each came from, the read mark and the options of
// the current reading.
struct Configuration {
    std::vector<std::string> lines;
    std::vector<int> depth;     // 0: a configuration file; n: n includes deep; -1: refused include
    bool read = false;
    bool print = false;
    bool read_all = false;
};
Configuration config;

// A file the reader tries: directory, name and extension, joined after
// trimming their trailing blanks.
struct Candidate {
    std::string directory;
    std::string name;
    std::string extension;
    std::string joined() const {
        return std::string(trimmed(directory)) + std::string(trimmed(name)) +
               std::string(trimmed(extension));
    }
};

bool begins_with(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

void note_file(std::string_view what, std::string_view file) {
    std::string line = std::string(what) + padded(file, std::max<std::size_t>(84, file.size()));
    int nout = 0;
    int status = 0;
    TXTBUF("APPEND", "CFGFIL", std::span<std::string>(&line, 1), 1, nout, status);
}

// Opens a configuration or include file for reading. Directories are
// refused: they would open on some systems and read as nothing.
int open_config_file(int unit, std::string_view file) {
    if (is_directory(posix_path(file))) return io_status::open_failure;
    int status = 0;
    OPNFIL(unit, "", file, "", "READ", "FORMATTED", status);
    return status;
}

// Applies the options of a CONFIG-OPTIONS line: a word counts with a blank on
// both sides within characters 16 to 70; the negative form wins.
void set_options(const std::string& line) {
    const std::string_view area = std::string_view(line).substr(15);
    const auto has = [&](std::string_view word) { return area.find(word) != std::string_view::npos; };
    if (has(" PRINT ")) config.print = true;
    if (has(" NOPRINT ")) config.print = false;
    if (has(" READALL ")) config.read_all = true;
    if (has(" NOREADALL ")) config.read_all = false;
}

// Whether a line is kept, unless read-all keeps every line.
bool kept(const std::string& line, std::string_view program, bool last_kept) {
    if (config.read_all) return true;
    if (begins_with(line, "MSIZE-" + std::string(program)) || begins_with(line, "MSIZE ") ||
        begins_with(line, "MSIZE-KELDOR") || begins_with(line, "MSIZE-MUNDAL") ||
        begins_with(line, "MSIZE-VIMTAS"))
        return true;
    if (begins_with(line, "MSIZE-")) return false;  // another program's size
    if (line[0] == ' ') return last_kept;           // continues the line before
    return true;
}

bool table_full() { return config.lines.size() >= kMaxLines; }

// Reads the records of the file open on `unit` into the table until its end
// or until the table is full, and closes the unit. A read error ends the
// file as its end would.
void read_records(int unit, std::string_view program, int depth) {
    bool last_kept = false;
    std::string record;
    while (!table_full() && read_line(unit, record) == io_status::ok) {
        if (!record.empty() && record[0] == '.') continue;
        std::string line = padded(record.size() > 2 ? std::string_view(record).substr(2) : "", kLineLength);
        if (begins_with(line, "CONFIG-OPTIONS")) set_options(line);
        last_kept = kept(line, program, last_kept);
        if (last_kept) {
            config.lines.push_back(std::move(line));
            config.depth.push_back(depth);
        }
    }
    int status = 0;
    CLSUNT(unit, status);
}

// Reads the include files named by the kept lines after `mark` (the last
// include line opened, -1 before the first), each one's own includes too.
void read_includes(int unit, std::string_view program, long& mark) {
    bool found = true;
    while (found && !table_full()) {
        found = false;
        for (std::size_t j = static_cast<std::size_t>(mark + 1); j < config.lines.size(); ++j) {
            if (config.lines[j][0] != '@' || config.depth[j] < 0) continue;
            const std::string file(trimmed(std::string_view(config.lines[j]).substr(1)));
            if (config.depth[j] >= kMaxIncludeDepth) {
                note_file(" Configuration include too deep: ", file);
                config.depth[j] = -1;
                continue;
            }
            // An include that does not open is skipped without a message.
            if (file.empty() || open_config_file(unit, file) != io_status::ok) continue;
            mark = static_cast<long>(j);
            read_records(unit, program, config.depth[j] + 1);
            found = true;
            break;
        }
    }
}

void write_dump(int unit, const Candidate& first, const Candidate& read) {
    int status = 0;
    OPNFIL(unit, "", "config", ".dbg", "NEW", "FORMATTED", status);
    if (status != io_status::ok) return;
    if (!trimmed(first.directory).empty())
        write_line(unit, " Private directory: " + std::string(trimmed(first.directory)));
    write_line(unit, " Config directory : " + std::string(trimmed(read.directory)));
    write_line(unit, " No of lines      : " + std::to_string(config.lines.size()));
    for (const std::string& line : config.lines) {
        const std::string_view text = trimmed(line);
        write_line(unit, text.empty() ? std::string_view(" ") : text);
    }
    CLSUNT(unit, status);
}

// The private-profile reading of an initialisation file: FILE without a
// directory stands in the Windows directory; the file name, the section and
// the key match without regard to letter case.
std::optional<std::string> profile_file(std::string_view file) {
    std::string name(trimmed(file));
    if (name.empty()) return std::nullopt;
    std::string directory = windows_directory();
    if (name.find_first_of("/\\") != std::string::npos) {
        name = posix_path(name);
        const std::size_t slash = name.rfind('/');
        directory = name.substr(0, slash == 0 ? 1 : slash);
        name = name.substr(slash + 1);
    }
    const std::string exact = directory + "/" + name;
    if (path_accessible(exact, true, false) && !is_directory(exact)) return exact;
    std::vector<DirectoryEntry> entries;
    if (!list_directory(directory, entries)) return std::nullopt;
    for (const DirectoryEntry& entry : entries)
        if (!entry.directory && upper(entry.name) == upper(name)) return directory + "/" + entry.name;
    return std::nullopt;
}

std::string_view strip_white(std::string_view text) {
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::string> profile_string(std::string_view section, std::string_view key,
                                          std::string_view file) {
    const std::optional<std::string> path = profile_file(file);
    std::string contents;
    if (!path || !read_text_file(*path, contents)) return std::nullopt;
    const std::string want_section = upper(strip_white(section));
    const std::string want_key = upper(strip_white(key));
    bool in_section = false;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) end = contents.size();
        const std::string_view line = strip_white(std::string_view(contents).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            in_section = upper(strip_white(line.substr(1, close == std::string_view::npos ? line.npos : close - 1))) ==
                         want_section;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!in_section || equals == std::string_view::npos) continue;
        if (upper(strip_white(line.substr(0, equals))) != want_key) continue;
        std::string_view value = strip_white(line.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, kIniValueLength));
    }
    return std::nullopt;
}

}  // namespace

// --- Reading the configuration ----------------------------------------------------------

void REDCFG(int IUNIT, std::string_view PRGNAM, int& ISTAT) {
    if (trimmed(PRGNAM) == "GET-STATUS") {
        ISTAT = config.read ? 1 : -1;
        return;
    }
    config = Configuration{};
    config.read = true;
    const std::string_view program = trimmed(PRGNAM);

    // The configuration file may be named outright by an initialisation file.
    std::string named(kIniValueLength, ' ');
    GETINI("GENERAL", "TERVALIS_PSW", "TERVALIS.INI", named);
    if (trimmed(named).empty()) GETINI("ORBIK", "ORBIK_PSW", "ORBIK.INI", named);

    std::vector<Candidate> candidates;
    int local = -1;  // the candidate that is the local configuration
    if (!trimmed(named).empty()) {
        candidates.push_back({named, "", ""});
    } else {
        std::string home(kIniValueLength, ' ');
        GETHOM(home);
        if (trimmed(home).empty()) home = "C:\\orbik\\";
        candidates.push_back({home, "\\etc\\lconfig", ".cfg"});
        candidates.push_back({home, "\\etc\\k80cnfg", ""});
        candidates.push_back({"C:\\orbik\\", "\\etc\\k80cnfg", ""});
        local = 0;
    }

    int last_status = 0;
    bool shared_read = false;
    int read_index = -1;
    long include_mark = -1;
    for (int i = 0; i < static_cast<int>(candidates.size()) && !shared_read && !table_full(); ++i) {
        const std::string file = candidates[i].joined();
        const int status = open_config_file(IUNIT, file);
        if (status != io_status::ok) {
            if (i != local) {
                note_file(" Configuration file failed: ", file);
                last_status = status;
            }
            continue;
        }
        note_file(" Configuration file opened: ", file);
        read_records(IUNIT, program, 0);
        read_includes(IUNIT, program, include_mark);
        read_index = i;
        // After the local configuration one shared file is read as well.
        shared_read = i != local;
    }
    ISTAT = shared_read || table_full() ? 0 : -std::abs(last_status);

    if (config.print && read_index >= 0) write_dump(IUNIT, candidates.front(), candidates[read_index]);
    for (std::string& line : config.lines)
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
}

// --- Looking values up ---------------------------------------------------------------------

namespace {

// The blank-separated words of `text`.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && text[p] == ' ') ++p;
        const std::size_t start = p;
        while (p < text.size() && text[p] != ' ') ++p;
        if (p > start) words.push_back(text.substr(start, p - start));
    }
    return words;
}

}  // namespace

void CFGVAL(std::string_view VERB, std::string_view KEY, std::span<std::string> VALUES, int MAXVAL,
            int& NVAL) {
    const std::size_t slots = std::min<std::size_t>(std::max(MAXVAL, 0), VALUES.size());
    for (std::size_t i = 0; i < slots; ++i) set_text(VALUES[i], "");
    NVAL = 0;
    const std::string_view key = trimmed(KEY);
    const std::string_view verb = trimmed(VERB);
    const std::vector<std::string>& lines = config.lines;

    if (verb == "GET") {
        std::size_t n = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (key.size() >= kLineLength || !begins_with(lines[i], key) || lines[i][key.size()] != ' ')
                continue;
            std::string_view rest = std::string_view(lines[i]).substr(key.size());
            for (std::size_t j = i;;) {
                for (std::string_view word : words_of(rest))
                    if (n < slots) set_text(VALUES[n++], word);
                if (++j >= lines.size() || lines[j][0] != ' ') break;
                rest = lines[j];
            }
            break;
        }
        NVAL = static_cast<int>(n);
    } else if (verb == "GET-TAIL") {
        for (const std::string& line : lines) {
            // The colon must stand at character 69 or earlier.
            if (key.size() > 68 || !begins_with(line, key) || line[key.size()] != ':') continue;
            const std::string_view after = std::string_view(line).substr(key.size() + 1);
            std::string_view value;
            if (after[0] == ' ') {
                value = after;
            } else {
                const std::size_t blank = after.find(' ');
                if (blank != std::string_view::npos) value = after.substr(0, blank);
            }
            if (slots > 0) set_text(VALUES[0], value);
            NVAL = 1;
            break;
        }
    } else if (verb == "IDENTS") {
        std::size_t n = 0;
        for (const std::string& line : lines) {
            if (n >= slots) break;
            if (!begins_with(line, key)) continue;
            set_text(VALUES[n++], std::string_view(line).substr(0, line.find(' ')));
        }
        NVAL = static_cast<int>(n);
    }

    for (std::size_t i = 0; i < slots; ++i)
        if (trimmed(VALUES[i]).empty()) set_text(VALUES[i], ",");
}

void CFGWRD(std::string_view MODE, std::string_view LINE, int N, std::string& WORD) {
    if (trimmed(MODE) != "GET") return;
    // Words begin at column 1 and after each run of blanks: a line that
    // begins with a blank has an empty first word.
    std::size_t p = 0;
    for (int k = 0; k < N; ++k) {
        while (p < LINE.size() && LINE[p] != ' ') ++p;
        if (p >= LINE.size()) return;  // this word reached the end of the line
        while (p < LINE.size() && LINE[p] == ' ') ++p;
        if (p >= LINE.size()) {
            set_text(WORD, "");
            return;
        }
    }
    std::size_t end = p;
    while (end < LINE.size() && LINE[end] != ' ') ++end;
    set_text(WORD, LINE.substr(p, end - p));
}

int LETCAS() {
    std::string value(15, ' ');
    int nval = 0;
    CFGVAL("GET", "LETTER-CASE", std::span<std::string>(&value, 1), 1, nval);
    return value == padded("UPPER", 15) ? 1 : 0;
}

// --- Initialisation files and the home directory --------------------------------------------

void GETINI(std::string_view SECTION, std::string_view KEY, std::string_view FILE,
            std::string& VALUE) {
    set_text(VALUE, GetIniString(SECTION, KEY, FILE).value_or(""));
}

OwnedText GetIniString(TextRef SECTION, TextRef KEY, TextRef FILE) {
    if (!SECTION || !KEY || !FILE) return std::nullopt;
    std::optional<std::string> value = profile_string(*SECTION, *KEY, *FILE);
    // The system's default for a missing key; a value that reads so is none.
    if (!value || *value == "notfound") return std::nullopt;
    return value;
}

void GETHOM(std::string& VALUE) { set_text(VALUE, GetHomeDir().value_or("")); }

OwnedText GetHomeDir() {
    OwnedText home = GetIniString("General", "TERVALIS_HOME", "tervalis.ini");
    if (!home || trimmed(*home).empty()) home = GetIniString("Orbik", "ORBIK_HOME", "orbik.ini");
    if (!home || trimmed(*home).empty()) return std::nullopt;
    return home;
}

// --- Start state -------------------------------------------------------------------------------

void reset_configuration() { config = Configuration{}; }

}  // namespace vantel
