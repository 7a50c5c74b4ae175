// The scripted events of the virtual display: reading VANTEL_SCREEN_INPUT a
// line at a time and taking each line apart.
#include "platform/scripted_input.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/windows.h"

namespace vantel {

namespace {

// The upper limit is repeated as plain text in the reason pointer_words gives, so both must change
// together.
constexpr int kWindows = 30;

// Reading state, kept across calls: first chosen is set, then file is open while lines remain,
// then used_up is set for good. The path outlives the file, so scripted_input_given still answers
// true after the last line.
struct Script {
    bool chosen = false;   // the file has been chosen (setting or variable)
    std::string path;      // empty: none
    std::unique_ptr<std::ifstream> file;
    int line_number = 0;
    bool used_up = false;
};

// Built on first use and shared by all the functions here, so there is one read position and one
// line count in the program.
Script& script() {
    static Script s;
    return s;
}

std::string upper(std::string_view text) {
    std::string u(text);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// The words are views into the caller's line, not copies: they are valid only as long as that
// text, and the TYPE branch uses their address to find its place in the line.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be used up, so "12x" fails, and so does "+3", as from_chars takes no plus
// sign. Value may have been overwritten even when the result is false.
bool integer(std::string_view word, int& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// The range test is written so that a NaN, which from_chars can read, fails it too.
bool fraction(std::string_view word, float& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value >= 0.0f && value <= 1.0f;
}

// Keys by name: the virtual key and the character it types.
struct NamedKey {
    const char* name;
    int key;
    int character;
};
constexpr NamedKey kNamedKeys[] = {
    {"RETURN", 13, 13}, {"BACKSPACE", 8, 8}, {"DELETE", 46, 0}, {"TAB", 9, 9}, {"ESCAPE", 27, 27},
};
constexpr int kFirstFunctionKey = 112;  // F1

// The window, the points and the optional button and SHIFT of a pointer event.
bool pointer_words(const std::vector<std::string_view>& w, int points, bool optional, ScriptedEvent& e,
                   std::string& reason) {
    // The verb, the window and two numbers for each point: a DRAG has 2 + 4 = 6 words, and up to 8
    // with button and SHIFT.
    const std::size_t fixed = 2 + 2 * static_cast<std::size_t>(points);
    if (w.size() < fixed || w.size() > fixed + (optional ? 2 : 0)) {
        reason = "wrong number of words";
        return false;
    }
    if (!integer(w[1], e.window) || e.window < 1 || e.window > kWindows) {
        reason = "window not a number from 1 to 30";
        return false;
    }
    float* coordinates[] = {&e.x0, &e.y0, &e.x1, &e.y1};
    for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(points); ++k) {
        if (!fraction(w[2 + k], *coordinates[k])) {
            reason = "position not a fraction from 0 to 1";
            return false;
        }
    }
    // An event with one point ends where it starts, so both pairs of coordinates are always
    // filled.
    if (points == 1) e.x1 = e.x0, e.y1 = e.y0;
    for (std::size_t k = fixed; k < w.size(); ++k) {
        if (upper(w[k]) == "SHIFT") {
            e.shift = true;
        } else if (k == fixed && !e.shift && integer(w[k], e.button) && e.button >= 1 && e.button <= 3) {
            continue;
        } else {
            reason = "button not 1, 2 or 3, or a word other than SHIFT";
            return false;
        }
    }
    return true;
}

void open_script() {
    Script& s = script();
    if (!s.chosen) {
        const char* value = std::getenv("VANTEL_SCREEN_INPUT");
        s.path = value != nullptr ? value : "";
        s.chosen = true;
    }
    // An open file is kept at its position, and one that is finished or could not be opened is not
    // tried again.
    if (s.path.empty() || s.file || s.used_up) return;
    s.file = std::make_unique<std::ifstream>(s.path);
    if (!*s.file) {
        console_release();
        std::fprintf(stderr, "VANTEL_SCREEN_INPUT: cannot read %s\n", s.path.c_str());
        s.file.reset();
        s.used_up = true;
    }
}

}  // namespace

// The event is built in a local and copied out only on success, so on failure the caller's event
// is unchanged and reason says why.
bool parse_scripted_event(std::string_view line, ScriptedEvent& event, std::string& reason) {
    ScriptedEvent e;
    const std::vector<std::string_view> w = words_of(line);
    if (w.empty()) {
        reason = "no event";
        return false;
    }
    const std::string verb = upper(w[0]);
    bool ok = true;
    if (verb == "TYPE") {
        e.kind = ScriptedEvent::Kind::Type;
        // The text is the rest of the line after one blank, blanks included.
        const std::size_t verb_end = static_cast<std::size_t>(w[0].data() - line.data()) + w[0].size();
        // In "  TYPE  ab" the verb ends at offset 6, the rest is "  ab", and with one blank taken
        // off the text is " ab".
        std::string_view rest = line.substr(verb_end);
        if (!rest.empty()) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        e.text = std::string(rest);
        if (e.text.empty()) reason = "no text to type", ok = false;
    } else if (verb == "KEY") {
        e.kind = ScriptedEvent::Kind::Key;
        if (w.size() != 2) {
            reason = "wrong number of words";
            ok = false;
        } else if (w[1].size() == 1) {
            // A single character keeps its case, and the cast keeps bytes above 127 from turning
            // negative.
            e.character = static_cast<unsigned char>(w[1][0]);
        } else {
            const std::string name = upper(w[1]);
            ok = false;
            for (const NamedKey& k : kNamedKeys) {
                if (name == k.name) e.key = k.key, e.character = k.character, ok = true;
            }
            int f = 0;
            // A lone "F" never gets here, as one-character words are taken above as typed
            // characters. F12 gives 112 + 12 - 1 = 123.
            if (!ok && name[0] == 'F' && integer(std::string_view(name).substr(1), f) && f >= 1 && f <= 12) {
                e.key = kFirstFunctionKey + f - 1;
                ok = true;
            }
            if (!ok) reason = "unknown key";
        }
    } else if (verb == "CHAR") {
        e.kind = ScriptedEvent::Kind::Char;
        // The code goes into key, not into character as with a one-character KEY.
        if (w.size() != 2 || !integer(w[1], e.key) || e.key < 0 || e.key > 255) {
            reason = "character code not a number from 0 to 255";
            ok = false;
        }
    } else if (verb == "CLICK") {
        e.kind = ScriptedEvent::Kind::Click;
        ok = pointer_words(w, 1, true, e, reason);
    } else if (verb == "DRAG") {
        e.kind = ScriptedEvent::Kind::Drag;
        ok = pointer_words(w, 2, true, e, reason);
    } else if (verb == "MOVE") {
        e.kind = ScriptedEvent::Kind::Move;
        ok = pointer_words(w, 1, false, e, reason);
    } else if (verb == "CLOSE") {
        e.kind = ScriptedEvent::Kind::Close;
        if (w.size() != 1) reason = "wrong number of words", ok = false;
    } else {
        reason = "unknown event";
        ok = false;
    }
    if (ok) event = e;
    return ok;
}

// Tells whether a path was given, not whether it can be read: a file that fails to open still
// counts.
bool scripted_input_given() {
    Script& s = script();
    if (!s.chosen) open_script();
    return !s.path.empty();
}

// Bad lines are reported and passed over, so false means only that there is no script or that it
// has ended.
bool next_scripted_event(ScriptedEvent& event) {
    open_script();
    Script& s = script();
    if (!s.file) return false;
    std::string line;
    while (std::getline(*s.file, line)) {
        // Blank lines count too, so reported numbers match the file as an editor shows it.
        ++s.line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (words_of(line).empty()) continue;
        std::string reason;
        if (parse_scripted_event(line, event, reason)) return true;
        console_release();
        std::fprintf(stderr, "VANTEL_SCREEN_INPUT line %d skipped (%s): %s\n", s.line_number, reason.c_str(),
                     line.c_str());
    }
    s.file.reset();
    // Without this the next call would open the file again and replay it from the first line.
    s.used_up = true;
    return false;
}

// Names the line read last, so it has to be called before the next event is fetched. The precision
// in the format is needed because a string_view need not end in a null.
void report_scripted_event(std::string_view reason) {
    console_release();
    std::fprintf(stderr, "VANTEL_SCREEN_INPUT line %d skipped (%.*s)\n", script().line_number,
                 static_cast<int>(reason.size()), reason.data());
}

void set_scripted_input_file(std::optional<std::string> path) {
    Script& s = script();
    // Closes any open file and sets the line count back to 0. Without a path, chosen stays false
    // and the next use reads the environment variable again.
    s = Script{};
    if (path) {
        s.path = *path;
        s.chosen = true;
    }
}

}  // namespace vantel
