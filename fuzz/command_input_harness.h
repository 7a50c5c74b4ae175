// Pieces shared by the fuzz targets of the command input: a private working
// directory, unit opens that must succeed, the position invariants of the
// command-input state, and a small deterministic choice generator seeded from
// the input.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "cmdinput/command_input_state.h"
#include "platform/units.h"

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

}  // namespace vantel::fuzzing
