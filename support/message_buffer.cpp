// The message buffer, its settings and the issue of messages to the journal,
// the message window and the message unit.
#include <algorithm>
#include <chrono>
#include <string>

#include "cmdinput/journal_log.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/io_errors.h"
#include "support/message_state.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"
#include "support/text_windows.h"
#include "support/windows_startup.h"

namespace vantel {

namespace message_internal {

MessageBuffer& buffer() {
    static MessageBuffer instance;
    return instance;
}

void MessageBuffer::set_line(int k, std::string_view value) {
    text.replace(static_cast<std::size_t>(kLineLength * (k - 1)), kLineLength, padded(value, kLineLength));
}

std::string_view printed_line(std::string_view line) {
    std::string_view shown = trimmed(line);
    return shown.empty() ? line.substr(0, std::min<std::size_t>(1, line.size())) : shown;
}

void report_continuing(std::string_view routine, std::string_view text, int value) {
    MSGMIS("NO ABORT", " ", 0);
    MSGMIS(routine, text, value);
}

}  // namespace message_internal

using namespace message_internal;

namespace {

// Adds one line to the buffer; false (nothing added) when it is full.
bool add_line(std::string_view text) {
    MessageBuffer& b = buffer();
    if (b.line_count >= kMaxLines) return false;
    ++b.line_count;
    b.set_line(b.line_count, text);
    return true;
}

// Empties a full buffer after a continuing report from `routine`.
void make_room(std::string_view routine) {
    MessageBuffer& b = buffer();
    if (b.line_count < kMaxLines) return;
    report_continuing(routine, "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", b.line_count);
    MSGCLR();
}

// An issued line: `prefix` and the printed part of `line`, 100 characters.
std::string issued_line(std::string_view prefix, std::string_view line) {
    std::string out(prefix);
    out += printed_line(line);
    return padded(out, kIssuedLength);
}

}  // namespace

// --- Start and settings ---------------------------------------------------

void MESSAG(int IUNIT, int NSTARS, int MSTARU) {
    reset_misuse_state();
    if (MSTARU > kMaxLevel) {
        report_continuing("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", kMaxLevel);
        MSTARU = kMaxLevel;
    }
    // A negative highest level would leave no level to issue at.
    if (MSTARU < 0) MSTARU = 0;
    if (NSTARS < MSTARU) {
        report_continuing("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", MSTARU);
        NSTARS = MSTARU;
    }
    MessageBuffer& b = buffer();
    b.journal_switch = 0;
    b.journal_threshold = 0;
    b.clear();
    b.unit = IUNIT;
    b.nstars = NSTARS;
    b.mstaru = MSTARU;
    b.lstaru = 0;
    // The start state of the run: every switch on, nothing kept, the unit not
    // yet inquired.
    b.switches.fill(0);
    b.window_first_kept = false;
    b.unit_inquired = false;
    b.unit_open = false;
    MSGLVL("RESET", 0);
    MSGSEV(4, 2);
    MSGICK(0);
}

void MSGDSU(int LSTARU) {
    MessageBuffer& b = buffer();
    if (LSTARU < 0 || LSTARU > b.mstaru) {
        const int used = std::clamp(LSTARU, 0, b.mstaru);
        b.lstaru = used;
        report_continuing("MSGDSU", "ILLEGAL VALUE OF LSTARU. USING:", used);
        return;
    }
    b.lstaru = LSTARU;
}

void MSGSEV(int IERR, int IWAR) {
    MessageBuffer& b = buffer();
    if (IWAR < IERR) {
        b.ierr = IERR;
        b.iwar = IWAR;
        return;
    }
    report_continuing("MSGSEV", "CALL IGNORED: IWAR MUST BE < IERR. IERR:", IERR);
}

void MSGLVL(std::string_view OPTION, int LEVEL) {
    MessageBuffer& b = buffer();
    // Levels run from 0 to 10; a higher LEVEL stands for all of them.
    const int top = std::min(LEVEL, kMaxLevel);
    if (same_text(OPTION, "OFF")) {
        for (int level = 0; level <= top; ++level) ++b.switches[static_cast<std::size_t>(level)];
    } else if (same_text(OPTION, "ON")) {
        for (int level = 0; level <= top; ++level) {
            int& count = b.switches[static_cast<std::size_t>(level)];
            if (count == 0) {
                report_continuing("MSGLVL", "ILLEGAL \"ON: CALL. LEVEL=", LEVEL);
                return;
            }
            --count;
        }
    } else if (same_text(OPTION, "RESET")) {
        for (int level = 0; level < b.mstaru; ++level) b.switches[static_cast<std::size_t>(level)] = 0;
    } else {
        std::string text = "ILLEGAL VALUE OF OPTION = ";
        text += OPTION;
        MSGMIS("MSGLVL", padded(text, 79), 0);
    }
}

void MSGLOG(int ISWTCH, int LEVEL) {
    buffer().journal_switch = ISWTCH;
    buffer().journal_threshold = LEVEL;
}

void MSGICK(int MODE) {
    if (MODE == 0) {
        buffer().started = true;
        return;
    }
    if (!buffer().started) MSGMIS("MSGICK", "MESSAG HAS NOT BEEN INITIALISED", 0);
}

void MSGIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"MESSAG", "Message and simple error handling", "6.1-06", " ", " ", "18-MAR-2005"});
}

// --- Composing a message --------------------------------------------------

void MSGPUT(std::string_view TEXT) {
    MSGICK(1);
    make_room("MSGPUT");
    const std::string_view text = trimmed(TEXT);
    if (text.size() <= static_cast<std::size_t>(kLineLength)) {
        add_line(text);
        return;
    }
    // Pieces of 78, 76, ..., 76 and at most 78 characters, marked " &" at the
    // end and "& " at the start of a continued line; pieces that find no room
    // in the buffer are dropped.
    std::string line(text.substr(0, 78));
    line += " &";
    add_line(line);
    std::size_t position = 78;
    while (text.size() - position > 78) {
        line = "& ";
        line += text.substr(position, 76);
        line += " &";
        add_line(line);
        position += 76;
    }
    line = "& ";
    line += text.substr(position);
    add_line(line);
}

void MSGAPP(int NBLANK, std::string_view TEXT) {
    MSGICK(1);
    MessageBuffer& b = buffer();
    int last_length = 0;
    if (b.line_count == 0) {
        b.line_count = 1;
        b.set_line(1, "");
    } else {
        last_length = static_cast<int>(trimmed(b.line(b.line_count)).size());
    }
    const std::string_view text = trimmed(TEXT);
    const int n = static_cast<int>(text.size());
    if (n == 0) return;
    const int start = last_length + std::max(NBLANK, 0) + 1;
    const int end = start + n - 1;
    const int limit = std::min(78 - b.nstars, kLineLength);
    if (end <= limit) {
        std::string line(b.line(b.line_count));
        put_text(line, static_cast<std::size_t>(start), text);
        b.set_line(b.line_count, line);
        return;
    }
    if (start > limit) {
        MSGPUT(text);
        return;
    }
    // Split after the last blank that still fits, else move the whole text.
    const std::string_view fitting = text.substr(0, static_cast<std::size_t>(limit - start + 1));
    const std::size_t blank = fitting.rfind(' ');
    if (blank == std::string_view::npos) {
        MSGPUT(text);
        return;
    }
    std::string line(b.line(b.line_count));
    put_text(line, static_cast<std::size_t>(start), text.substr(0, blank + 1));
    b.set_line(b.line_count, line);
    MSGPUT(text.substr(blank + 1));
}

void MSGOPR(int IOSTAT) {
    make_room("MSGOPR");
    std::string text(kLineLength, ' ');
    IOEMSG(IOSTAT, text);
    add_line(text);
}

void MSGPOP(std::string& TEXT, int& LEN) {
    MessageBuffer& b = buffer();
    if (b.line_count == 0) {
        set_text(TEXT, "");
        LEN = -1;
        return;
    }
    set_text(TEXT, b.line(1));
    LEN = static_cast<int>(trimmed(b.line(1)).size());
    b.text.erase(0, kLineLength);
    b.text.append(kLineLength, ' ');
    --b.line_count;
    b.field_position = std::max(1, b.field_position - kLineLength);
}

void MSGCLR() { buffer().clear(); }

// --- Issuing ----------------------------------------------------------------

void MSGUSE(int ISEV) {
    MessageBuffer& b = buffer();
    int level = b.lstaru;
    bool plain = false;
    if (ISEV >= 0 && ISEV <= 98) {
        level = std::min(ISEV, b.mstaru);
    } else if (ISEV == -1 || ISEV == 99) {
        level = b.lstaru;
    } else if (ISEV >= 100) {
        level = std::min(ISEV - 100, b.mstaru);
    } else if (ISEV == -100) {
        level = 0;
        plain = true;
    } else {
        report_continuing("MSGUSE", "ILLEGAL VALUE OF ISEV=", ISEV);
        level = b.lstaru;
    }

    if (b.switches[static_cast<std::size_t>(level)] > 0) {
        b.clear();
        return;
    }
    const bool to_journal =
        b.journal_switch == 1 && !plain && (b.journal_threshold == -1 || level >= b.journal_threshold);
    const int kind = to_journal ? 2 : -1;
    if (b.line_count == 0) {
        b.field_position = 1;
        return;
    }

    std::string prefix(static_cast<std::size_t>(std::max(0, b.nstars - level)), ' ');
    prefix.append(static_cast<std::size_t>(level), '*');
    prefix += ' ';
    MSGLIN(-1, kind, issued_line(prefix, b.line(1)));
    const std::string indent(static_cast<std::size_t>(b.nstars + 1), ' ');
    for (int k = 2; k <= b.line_count; ++k) MSGLIN(-1, kind, issued_line(indent, b.line(k)));

    int mark = 0;
    if (plain) {
        mark = 110;
    } else {
        mark = level >= b.ierr ? 2 : (level >= b.iwar ? 1 : 0);
        if (ISEV >= 99) mark += 100;
    }
    MSGLIN(mark, kind, " ");
    b.clear();
}

namespace {

// Shows TEXT in the message window (up to its last non-blank, 1 to 127
// characters), there kept as the first line of a message when KEEP_FIRST
// and none is kept yet, and writes it to the message unit.
void show_line(std::string_view TEXT, bool keep_first) {
    MessageBuffer& b = buffer();
    int window = 0;
    EXMSGW(window);
    if (window == 1) {
        const std::size_t n = std::clamp<std::size_t>(trimmed(TEXT).size(), 1, 127);
        const std::string_view shown = TEXT.substr(0, std::min(n, TEXT.size()));
        wimsgline(shown);
        if (keep_first && !b.window_first_kept) {
            b.window_first.assign(shown.substr(0, kLineLength));
            b.window_first_kept = true;
        }
    }
    MSGWRU(TEXT);
}

}  // namespace

void MSGLIN(int KIND, int LOGKIND, std::string_view TEXT) {
    MessageBuffer& b = buffer();
    if (KIND < -1) return;
    if (KIND == -1) {
        if (LOGKIND >= 0) LOGMSG(LOGKIND, TEXT);
        show_line(TEXT, true);
        return;
    }
    if (KIND % 100 > 2) return;
    if (KIND >= 102) {
        const std::string first = b.window_first_kept ? b.window_first : std::string(" ");
        wimsgbox(102, printed_line(first));
    }
    b.window_first_kept = false;
}

void show_message_line(std::string_view TEXT) {
    // The end of the line forgets the first line at once: none is kept.
    show_line(TEXT, false);
    buffer().window_first_kept = false;
}

void MSGWRU(std::string_view TEXT) {
    MessageBuffer& b = buffer();
    if (b.unit <= 0) return;
    if (!b.unit_inquired) {
        b.unit_open = unit_is_open(b.unit);
        b.unit_inquired = true;
    }
    if (!b.unit_open) return;
    const auto write = [&](std::string_view record) {
        if (b.lines_held) {
            write_line_held(b.unit, record);
        } else {
            write_line(b.unit, record);
        }
    };
    // One record buffer for every line: the unit takes the record's
    // characters before the next record is made.
    static std::string record;
    const std::string_view text = trimmed(TEXT);
    if (text.empty()) {
        record.assign(1, ' ');
        record += TEXT.empty() ? ' ' : TEXT.front();
        write(record);
        return;
    }
    // One record a line-feed piece; a line feed at the very end adds none.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        record.assign(1, ' ');
        record += end > start ? text.substr(start, end - start) : std::string_view(" ");
        write(record);
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
}

void issue_progress(int ISEV) {
    constexpr auto kMostHeld = std::chrono::milliseconds(250);
    MessageBuffer& b = buffer();
    {
        struct Held {
            MessageBuffer& b;
            const ConsoleWritesHeld console;
            explicit Held(MessageBuffer& buffer) : b(buffer) { b.lines_held = true; }
            ~Held() { b.lines_held = false; }
        } held(b);
        MSGUSE(ISEV);
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - b.lines_released < kMostHeld) return;
    b.lines_released = now;
    console_release();
    if (b.unit > 0 && b.unit_inquired && b.unit_open) flush_unit(b.unit);
}

}  // namespace vantel
