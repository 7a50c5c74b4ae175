// Internal to the message library (message_buffer.cpp, message_fields.cpp,
// system_error.cpp): the run-wide message buffer and the library's settings.
// Other subsystems reach it only through the routines of support/messages.h.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vantel::message_internal {

inline constexpr int kMaxLines = 24;
inline constexpr int kLineLength = 80;
inline constexpr int kBufferSize = kMaxLines * kLineLength;  // 1920
inline constexpr int kMaxLevel = 10;
inline constexpr int kIssuedLength = 100;  // an issued line, stars and text

struct MessageBuffer {
    // The 24 lines read as one text of 1920 characters: line k, column c is
    // position 80*(k-1)+c. Only line() and position() convert.
    std::string text = std::string(kBufferSize, ' ');
    int unit = 0;             // message unit; 0 or less: none
    int journal_switch = 0;   // 1: issued lines also go to the journal
    int line_count = 0;       // 0..24
    int field_position = 1;   // 1..1921: where the next "$"-field search starts
    int nstars = 5;
    int mstaru = 2;
    int lstaru = 0;
    int journal_threshold = 0;                 // -1 copies every level
    std::array<int, kMaxLevel + 1> switches{}; // a level is off while its count is above 0
    int iwar = 2;
    int ierr = 4;

    bool started = false;
    // The first line shown in the message window since the last end mark
    // (a severe message's box repeats it), and whether one was shown.
    std::string window_first;
    bool window_first_kept = false;
    // Whether the message unit has been inquired, and whether it was open.
    bool unit_inquired = false;
    bool unit_open = false;
    // Lines issued now wait for the next that is not (issue_progress), and
    // when such lines last went out.
    bool lines_held = false;
    std::chrono::steady_clock::time_point lines_released{};

    // Line k (1..24) of the buffer, 80 characters.
    std::string_view line(int k) const {
        return std::string_view(text).substr(static_cast<std::size_t>(kLineLength * (k - 1)),
                                             kLineLength);
    }
    void set_line(int k, std::string_view value);
    // Character at buffer position p (1..1920).
    char& at(int p) { return text[static_cast<std::size_t>(p - 1)]; }
    // Empties the buffer. The text is blanked too, so that a field search
    // never finds a field of a message that has gone.
    void clear() {
        line_count = 0;
        field_position = 1;
        text.assign(kBufferSize, ' ');
    }
};

// The one instance, run-wide.
MessageBuffer& buffer();

// State of the misuse report: the abort flag and whether a fatal report has
// already restarted an emergency save that was under way.
void reset_misuse_state();

// The text of a buffered line as the issue and the stops print it: the line up
// to its last non-blank character, at least one character long.
std::string_view printed_line(std::string_view line);

// Arms the next misuse report to continue and makes it.
void report_continuing(std::string_view routine, std::string_view text, int value);

}  // namespace vantel::message_internal
