// Files of the DXF library: opening and closing streams on numbered units,
// the error files located through TGLINK, the group pair reader and the
// section finders.
#include <algorithm>
#include <limits>
#include <string>

#include "dxf/reader/dxf_reader.h"
#include "dxf/reader/dxf_reader_internal.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/text.h"

namespace vantel {
namespace {

// The units the library's streams take; a free one is chosen at each open.
constexpr int kFirstUnit = 160;
// The range 160 to 189 gives 30 units, which limits how many streams of the library can be open at
// once.
constexpr int kLastUnit = 189;

int free_unit() {
    for (int unit = kFirstUnit; unit <= kLastUnit; ++unit) {
        if (!unit_is_open(unit)) return unit;
    }
    // With every unit taken the answer is -1, and tg_file_open then returns no stream.
    return -1;
}

// The unit settings of a stream mode; false for a mode that is none of them.
bool spec_of_mode(std::string_view mode, UnitSpec& spec) {
    std::string m(mode);
    // The text marker makes no difference to the unit, so r+t is handled as r+. Other letters stay
    // in place and the mode is refused.
    if (!m.empty() && m.back() == 't') m.pop_back();
    if (m == "r") {
        spec.status = UnitStatus::Old;
        spec.action = UnitAction::Read;
    } else if (m == "w") {
        spec.status = UnitStatus::Replace;
        spec.action = UnitAction::Write;
    } else if (m == "a") {
        spec.action = UnitAction::Write;
        spec.position = UnitPosition::Append;
    } else if (m == "r+") {
        spec.status = UnitStatus::Old;
        spec.action = UnitAction::ReadWrite;
    } else if (m == "w+") {
        spec.status = UnitStatus::Replace;
        spec.action = UnitAction::ReadWrite;
    } else if (m == "a+") {
        spec.action = UnitAction::ReadWrite;
        spec.position = UnitPosition::Append;
    } else {
        return false;
    }
    return true;
}

// The TGLINK folder, or none when the variable is not set (reports dropped).
std::optional<std::string> tglink_folder() {
    std::optional<std::string> folder = environment_variable("TGLINK");
    // An empty value counts as not set; otherwise the paths built from it would start at \MSG.
    if (folder && folder->empty()) return std::nullopt;
    return folder;
}

// The line without the line ends and carriage returns at its end.
void strip_line_ends(std::string& line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
}

// The group code of a code line: a whole number within 16 bits, blanks
// around it allowed; false for anything else.
bool group_code(std::string_view line, std::int16_t& code) {
    // The blanks are cut first, then one sign is allowed directly before the digits: "  -5 " gives
    // -5, while a lone sign or an empty line is refused. CODE is written only on success.
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t end = line.size();
    while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    bool negative = false;
    if (i < end && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i == end) return false;
    long value = 0;
    for (; i < end; ++i) {
        if (!is_digit(line[i])) return false;
        value = value * 10 + (line[i] - '0');
        // Stopping at 32768 keeps the value far from overflow however many digits follow, yet lets
        // -32768 through. The positive 32768 is refused after the sign has been applied.
        if (value > 32768) return false;
    }
    if (negative) value = -value;
    if (value > 32767) return false;
    code = static_cast<std::int16_t>(value);
    return true;
}

// Searches for the section NAME: group 0 SECTION followed by group 2 NAME.
// Not found: the file's end must be its group 0 EOF.
int find_section(TgStream* file, int keep_position, std::string_view name) {
    // Answers 0 when found, with the next read giving the first pair of the section, 1 when there
    // is no file or it cannot be rewound, and 2 when the section is missing.
    if (file == nullptr) return 1;
    if (keep_position == 0 && tg_dxfi_rewind(*file) != 0) return 1;
    std::int16_t code = -1;
    std::string value;
    bool after_section = false;
    while (tg_dxfi_read_group(*file, code, value) == 0) {
        if (after_section && code == 2 && dxf_is_name(value, name)) return 0;
        if (code == 0 && dxf_is_name(value, "EOF")) return 2;
        // The flag holds only for the pair right after SECTION, so a group 2 with the same name
        // elsewhere in the file is not taken for a section start.
        after_section = code == 0 && dxf_is_name(value, "SECTION");
    }
    // Reached only when reading stopped before group 0 EOF. A fault already recorded is kept, and
    // otherwise the missing end is recorded as one.
    dxf_end_due(*file, "EOF");
    return 2;
}

}  // namespace

bool dxf_is_name(std::string_view value, std::string_view name) { return trimmed(value) == name; }

// Goes both to the error log and to the reports kept with the stream, with the line reached so
// far. Unlike dxf_fault it does not end the reading.
void dxf_report(TgStream& file, std::string_view keyword, int number, std::string_view location) {
    tg_report_error(keyword, number, location);
    file.reports.push_back(DxfReport{std::string(keyword), std::string(location), number, file.line, {}});
}

void dxf_fault(TgStream& file, std::string_view keyword, long line, std::string text) {
    // Only the first fault of a stream is recorded, since later ones may merely follow from it.
    // Setting ended makes each later tg_dxfi_read_group answer 1 until a rewind.
    if (file.faulted) return;
    file.ended = true;
    file.faulted = true;
    // tg_report_error takes an int, so a very large line number is capped for the log, while the
    // stored report keeps the full one.
    const int number = static_cast<int>(std::min<long>(line, std::numeric_limits<int>::max()));
    // A value is found bad by the entity reading, everything else while the
    // pairs are read.
    const std::string location = keyword == "BADVALUE" ? "tg_dxfi_read_entity" : "tg_dxfi_read_group";
    tg_report_error(keyword, number, location);
    file.reports.push_back(DxfReport{std::string(keyword), location, number, line, std::move(text)});
}

void dxf_end_due(TgStream& file, std::string_view name) {
    // Acts only when the stream has ended without a fault, so it can be called after any reading
    // loop; for EOF the text becomes FILE ENDS, EOF EXPECTED.
    if (file.ended && !file.faulted) dxf_fault(file, "NOEND", file.line, "FILE ENDS, " + std::string(name) + " EXPECTED");
}

void dxf_name_due(TgStream& file, std::string_view name) {
    // Unlike dxf_end_due, this records the fault even though the file still has pairs to read.
    dxf_fault(file, "NOEND", file.line, std::string(name) + " EXPECTED");
}

// --- Streams ------------------------------------------------------------------------

void tg_dxf_start() {}

// Failures are answered with null and not reported, because tg_report_error opens its own files
// through this routine and a report from here could call itself again.
TgStream* tg_file_open(std::string_view path, std::string_view mode) {
    UnitSpec spec;
    spec.file = std::string(path);
    if (!spec_of_mode(mode, spec)) return nullptr;
    const int unit = free_unit();
    if (unit < 0 || open_unit(unit, spec) != io_status::ok) return nullptr;
    TgStream* stream = new (std::nothrow) TgStream;
    if (stream == nullptr) {
        // Without a stream nobody could close the unit later, so it is given back at once.
        close_unit(unit);
        return nullptr;
    }
    stream->unit = unit;
    return stream;
}

TgStream* tg_dxf_open(std::string_view path, int type) {
    static constexpr std::string_view modes[] = {"rt", "wt", "at", "r+t", "w+t", "a+t"};
    if (type < 0 || type > 5) return nullptr;
    // TYPE is the index into the modes: 3, for example, opens an existing file for reading and
    // writing. A type outside 0 to 5 has already been refused without a report.
    TgStream* stream = tg_file_open(path, modes[type]);
    if (stream == nullptr) tg_report_error("NOFILE", 1, "tg_dxf_open");
    return stream;
}

int tg_file_close(TgStream* stream) {
    // tg_report_error relies on null being accepted here when there is no message file.
    if (stream == nullptr) return 0;
    const int status = close_unit(stream->unit);
    delete stream;
    return status;
}

int tg_file_seek(TgStream& stream, long offset, int origin) {
    flush_unit(stream.unit);
    // The only position supported is the start of the file, which also resets the stream's line
    // count and end flags. Any other request answers -1 after the flush.
    if (offset != 0 || origin != 0) return -1;
    return tg_dxfi_rewind(stream) == 0 ? 0 : -1;
}

// The caller owns the stream and must close it with tg_file_close.
TgStream* tg_open_msg_file(std::string_view name) {
    const std::optional<std::string> folder = tglink_folder();
    if (!folder) return nullptr;
    return tg_file_open(*folder + "\\MSG\\" + std::string(name), "rt");
}

// --- Error files ----------------------------------------------------------------------

int tg_report_error(std::string_view keyword, int number, std::string_view location) {
    const std::optional<std::string> folder = tglink_folder();
    if (!folder) return 0;
    // Without the message file the keyword is still logged, without its text.
    TgStream* messages = tg_open_msg_file("TGMSG.DAT");
    TgStream* log = tg_file_open(*folder + "\\MSG\\TGERR.DAT", "at");
    if (log == nullptr) {
        tg_file_close(messages);
        return 0;
    }
    std::string text;
    if (messages != nullptr) {
        std::string line;
        while (read_line(messages->unit, line) == io_status::ok) {
            if (line.size() > 127) line.resize(127);
            const std::size_t end_of_key = line.find_first_of(" \t");
            // The keyword must match the whole first word, so NOEND does not match a line starting
            // with NOENDING. A line without a blank or tab has no text and is passed over, and the
            // first match ends the search.
            if (end_of_key == std::string::npos || std::string_view(line).substr(0, end_of_key) != keyword) continue;
            const std::size_t start = line.find_first_not_of(" \t", end_of_key);
            if (start != std::string::npos) text = line.substr(start);
            break;
        }
    }
    std::string first(keyword);
    if (!text.empty()) first += " " + text;
    write_line(log->unit, first);
    write_line(log->unit, "Location: " + std::string(location) + " Error Nr: " + std::to_string(number));
    tg_file_close(log);
    return tg_file_close(messages);
}

void tg_report_memory_error(std::string_view routine) {
    const std::optional<std::string> folder = tglink_folder();
    if (!folder) return;
    TgStream* log = tg_file_open(*folder + "\\tgerr.dat", "at");
    if (log == nullptr) return;
    write_line(log->unit, "Memory Error: " + std::string(routine));
    tg_file_close(log);
}

// --- Group pairs ---------------------------------------------------------------------

int tg_dxfi_read_group(TgStream& file, std::int16_t& code, std::string& value) {
    // A stream that has ended stays ended, so callers may keep asking without touching the unit
    // again.
    if (file.ended) return 1;
    if (read_line(file.unit, file.code_line) != io_status::ok) {
        file.ended = true;
        return 1;
    }
    ++file.line;
    strip_line_ends(file.code_line);
    // The length is tested after the line ends are cut, so a trailing carriage return does not
    // count towards the limit.
    if (file.code_line.size() > dxf_value_length) {
        dxf_fault(file, "LONGLINE", file.line, "LINE LONGER THAN 255 CHARACTERS");
        return 1;
    }
    std::int16_t new_code = 0;
    if (!group_code(file.code_line, new_code)) {
        dxf_fault(file, "BADGROUP", file.line, "GROUP CODE EXPECTED");
        return 1;
    }
    if (read_line(file.unit, value) != io_status::ok) {
        // A file that stops between a code and its value ends without a fault here; dxf_end_due
        // turns that into one where more was expected.
        file.ended = true;
        return 1;
    }
    ++file.line;
    strip_line_ends(value);
    if (value.size() > dxf_value_length) {
        dxf_fault(file, "LONGLINE", file.line, "LINE LONGER THAN 255 CHARACTERS");
        return 1;
    }
    // CODE is set only once both lines are good, so a failed read leaves the caller's earlier code
    // in place, although VALUE may already be overwritten.
    code = new_code;
    return 0;
}

int tg_dxfi_rewind(TgStream& file) {
    const int status = rewind_unit(file.unit);
    if (status != io_status::ok) return status;
    // A failed rewind leaves the state untouched. The reports are not cleared, so those from an
    // earlier pass over the file remain.
    file.line = 0;
    file.ended = false;
    file.faulted = false;
    return 0;
}

// With keep_position 0 the search starts from the top, so the sections can be looked for in any
// order; any other value finds only a section that is still ahead.
int tg_dxfi_find_entities(TgStream* file, int keep_position) { return find_section(file, keep_position, "ENTITIES"); }
int tg_dxfi_find_blocks(TgStream* file, int keep_position) { return find_section(file, keep_position, "BLOCKS"); }
int tg_dxfi_find_tables(TgStream* file, int keep_position) { return find_section(file, keep_position, "TABLES"); }
int tg_dxfi_find_header(TgStream* file, int keep_position) { return find_section(file, keep_position, "HEADER"); }

}  // namespace vantel
