// Pieces shared by the fuzz targets of the command input: a private working
// directory, unit opens that must succeed, the start of a run from the fuzz
// input, the start of a command, the position invariants of the command-input
// state, and a small deterministic choice generator seeded from the input.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "platform/units.h"
#include "support/messages.h"
#include "support/registry.h"

namespace vantel::fuzzing {

// The private directory's name, once made; never destroyed, since the
// clean-up at exit still needs it.
inline std::string*& workspace_path() {
    static std::string* path = nullptr;
    return path;
}

// A private directory named after PREFIX, made on first use and removed at exit.
inline const std::string& workspace(const char* prefix) {
    std::string*& path = workspace_path();
    if (path == nullptr) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) abort();
        path = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*workspace_path(), ec);
        });
    }
    return *path;
}

// Opens FILE on UNIT with STATUS; a failure is a fault of the harness.
inline void open_or_abort(int unit, const std::string& file, UnitStatus status) {
    UnitSpec spec;
    spec.file = file;
    spec.status = status;
    if (open_unit(unit, spec) != 0) abort();
}

// The positions of the input line, the field and the journal line stay
// inside their 512 characters, and the journal line's lengths in order.
inline void check_positions() {
    const CommandInputState& s = command_input();
    constexpr int kLine = cmdin::kLineLength;
    if (s.line.size() != kLine || s.field.size() != kLine || s.journal.size() != kLine) abort();
    if (s.position < 0 || s.position > kLine + 1) abort();
    if (s.fill_length < 0 || s.fill_length > kLine) abort();
    if (s.logged_length < -1 || s.logged_length > s.fill_length) abort();
    if (s.field_start < 0 || s.field_start > s.fill_length) abort();
    if (s.pending_count < 0 || s.pending_count > s.pending_capacity) abort();
}

// Starts a command as the top-level read does: a new line, journalling on,
// the previous journal line written, the read status reset.
inline void begin_command() {
    CommandInputState& s = command_input();
    s.read_mode = cmdin::kNewLine;
    LOGCON();
    WRILOG();
    s.status_ok = true;
    s.check_done = true;
}

// Choices drawn from a seed taken from the input (xorshift; never seeded 0).
struct Choices {
    std::uint32_t state;
    int next(int n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<std::uint32_t>(n));
    }
};

// The units a run of the command input uses.
struct CommandInputUnits {
    int primary;
    int commands;
    int terminal;
    int journal;
};

// How a fuzz input set the run up.
struct CommandInputRun {
    std::uint8_t setup = 0;
    Choices choices{1};
    bool from_file = false;  // the lines are a command file, the primary input is empty
};

// Starts the command input on a fuzz input: byte 0 chooses the set-up (bit 0:
// the lines are read as a command file opened on the commands unit, which the
// caller hands over with INPFIL; bit 1: letter case kept as typed), bytes 1-4
// seed the choices, the rest are the lines, every "!" read as "?" so that no
// shell command ever runs. The messages go nowhere; the journal unit is open
// and not attached. False for an input shorter than five bytes.
inline bool start_command_input(const std::uint8_t* data, std::size_t size, const std::string& dir,
                                const CommandInputUnits& units, CommandInputRun& run) {
    if (size < 5) return false;
    run.setup = data[0];
    run.choices = Choices{(static_cast<std::uint32_t>(data[1]) << 24 | static_cast<std::uint32_t>(data[2]) << 16 |
                           static_cast<std::uint32_t>(data[3]) << 8 | data[4]) |
                          1U};
    std::string lines(reinterpret_cast<const char*>(data + 5), size - 5);
    for (char& c : lines) {
        if (c == '!') c = '?';
    }
    std::ofstream(dir + "/lines.txt", std::ios::binary | std::ios::trunc) << lines;
    std::ofstream(dir + "/empty.txt", std::ios::binary | std::ios::trunc);

    reset_units();
    regreset();
    MESSAG(0, 5, 2);
    run.from_file = (run.setup & 1) != 0;
    open_or_abort(units.primary, dir + (run.from_file ? "/empty.txt" : "/lines.txt"), UnitStatus::Old);
    open_or_abort(units.terminal, dir + "/terminal.txt", UnitStatus::Replace);
    open_or_abort(units.journal, dir + "/journal.jnl", UnitStatus::Replace);
    CMDINI(3, 2000000, units.primary, units.terminal);
    if (run.from_file) open_or_abort(units.commands, dir + "/lines.txt", UnitStatus::Old);
    if ((run.setup & 2) != 0) TXTCAS("INPUT");
    return true;
}

}  // namespace vantel::fuzzing
