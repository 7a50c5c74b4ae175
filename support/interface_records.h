// Interface-file records: the physical encoding of one named record of an
// analysis interface file, formatted or unformatted.
//
// A record is an 8-character name and a list of single-precision values,
// written four to a line: a header line with the name and values 1 to 4,
// then continuation lines with 8 blanks and the next four values (the count
// is rounded up to a multiple of four with zeros). "TEXT" and "DATE" records
// and description records ("TD...") carry text lines after the header; in the
// unformatted form "BEWALO1" and "BNWALO" hold all values past the fourth in
// one long record. Formatted lines are 72 columns (name and four 1PE16.8
// fields); unformatted lines are framed records of 24 bytes (name and four
// little-endian IEEE floats), which Fortran analysis programs read as they
// are. The value arrays are spans with their capacity; nothing is ever
// stored past it. Every routine counts the lines it moves in NREC and returns
// the input/output status of the last transfer in ISTAT.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/units.h"

namespace vantel {

// --- Writing ------------------------------------------------------------------
// Writes the record NAME with the N values of VALUES (the padding zeros up to
// the next multiple of four are stored into VALUES where it has room) and,
// for "TEXT", "DATE" and "TD..." records, its lines of TEXT. IFORM non-zero:
// formatted.
void WRIREC(int IUNIT, int IFORM, std::string_view NAME, std::span<float> VALUES, int N,
            std::span<const std::string> TEXT, int& NREC, int& ISTAT);
// Writes the identification record "DATE" for program TEXT1, version TEXT2
// and date TEXT3.
void WRIDAT(int IUNIT, int IFORM, std::string_view TEXT1, std::string_view TEXT2,
            std::string_view TEXT3, int& NREC, int& ISTAT);
// The same as WRIDAT.
void WRDATE(int IUNIT, int IFORM, std::string_view TEXT1, std::string_view TEXT2,
            std::string_view TEXT3, int& NREC, int& ISTAT);

// Records of one name written as WRIREC writes them one after another, but
// gathered and handed to the unit in one call for many (unformatted, made in
// the room the unit lends at the end of its buffer, where they are written):
// a large model's file has millions of records. The bytes, NREC and ISTAT are those of the calls
// of WRIREC, the status of a failed write coming back from the add or flush
// that wrote. For records without text lines: a name that carries them, a
// record of more values than a batch holds or than VALUES has go to WRIREC on
// their own (after what was gathered), with no text.
class RecordBatch {
public:
    // An unformatted line as the batch makes it: the frame of its record, the
    // name, four 4-byte values, the frame.
    static constexpr std::size_t kFramedLine = 4 + 8 + 16 + 4;
    RecordBatch(int IUNIT, int IFORM, std::string_view NAME);
    ~RecordBatch();
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;
    // The record of the N values of VALUES, whose padding zeros are stored
    // into VALUES where it has room, as WRIREC does. The gathered records are
    // written first when this one does not fit with them.
    void add(std::span<float> VALUES, int N, int& NREC, int& ISTAT) {
        // The common case, a record that fits with those gathered, here.
        const std::size_t count = N > 0 ? static_cast<std::size_t>(N) : 0;
        const std::size_t lines = count > 4 ? (count + 3) / 4 : 1;
        if (!plain_ || lines_ + lines > kBatchLines || count > VALUES.size()) {
            add_apart(VALUES, N, NREC, ISTAT);
            return;
        }
        ISTAT = 0;
        if (!formatted_ && count == lines * 4) {
            made_whole(VALUES.data(), lines);
            return;
        }
        gather(VALUES, count, lines);
    }
    // Writes the gathered records.
    void flush(int& NREC, int& ISTAT);
    bool empty() const { return records_ == 0; }
    // Records of NAME from now on (what was gathered is written first).
    void rename(std::string_view NAME, int& NREC, int& ISTAT);
    std::string_view name() const { return {name8_.data(), name8_.size()}; }
    // Whether the records are of NAME (in its eight columns).
    bool is_named(std::string_view NAME) const;
    // Of the records added before the last write that failed, how many did not
    // reach the unit whole.
    int lost() const { return lost_; }

private:
    static constexpr std::size_t kBatchLines = 1024;
    static constexpr std::size_t kShortRecordLines = 4;
    // Where the next LINES unformatted lines of the batch are made, one after
    // another, in the room the unit lends at the end of its buffer, so that
    // they are made where they are written; nullptr when the room holds
    // fewer. line_at gives the place of line LINE (from 0) of the batch: in
    // the room, or in more room, or in made_ when the unit lends none.
    char* lines_at(std::size_t lines) {
        if (lines > room_.left) return nullptr;
        char* out = room_.at;
        room_.at += lines * kFramedLine;
        room_.left -= lines;
        room_.made += lines;
        return out;
    }
    char* line_at(std::size_t line) {
        char* out = lines_at(1);
        return out != nullptr ? out : line_apart(line);
    }
    char* line_apart(std::size_t line);
    // An unformatted record of LINES whole lines of values (no padding),
    // made where it goes: most records of a large file are such.
    void made_whole(const float* values, std::size_t lines) {
        // The marks of a record of up to four lines in one store (header_
        // has room for it past the batch's last line; the marks past the
        // record's are set again by the records that follow).
        static constexpr std::uint8_t kMarks[kShortRecordLines] = {1, 0, 0, 0};
        if (lines <= kShortRecordLines) {
            std::memcpy(&header_[lines_], kMarks, kShortRecordLines);
        } else {
            header_[lines_] = 1;
            for (std::size_t l = 1; l < lines; ++l) header_[lines_ + l] = 0;
        }
        if (char* out = lines_at(lines); out != nullptr) {
            make_framed_line(out, true, values);
            for (std::size_t l = 1; l < lines; ++l) make_framed_line(out + l * kFramedLine, false, values + 4 * l);
        } else {
            for (std::size_t l = 0; l < lines; ++l, values += 4) make_framed_line(line_at(lines_ + l), l == 0, values);
        }
        lines_ += lines;
        ++records_;
    }
    // One unformatted line, the record's header line when HEADER.
    void make_framed_line(char* out, bool header, const float* values) const {
        static constexpr char kBlank[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        std::memcpy(out, frame_.data(), 4);
        std::memcpy(out + 4, header ? name8_.data() : kBlank, 8);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out + 12, values, 16);
        } else {
            for (int i = 0; i < 16; ++i) out[12 + i] = static_cast<char>(std::bit_cast<std::uint32_t>(values[i / 4]) >> (8 * (i % 4)));
        }
        std::memcpy(out + 28, frame_.data(), 4);
    }
    void add_apart(std::span<float> VALUES, int N, int& NREC, int& ISTAT);
    void gather(std::span<float> VALUES, std::size_t count, std::size_t lines);
    static void make_line(const void* context, std::size_t i, char* out);
    void set_name(std::string_view NAME);
    int unit_;
    bool formatted_;
    bool plain_ = false;
    std::array<char, 8> name8_;
    // The gathered lines, and by line 1 on a record's header line (with
    // kShortRecordLines - 1 marks of room past the last line); records_
    // of them in lines_ lines. Formatted, four values a line, edited when
    // written. Unformatted, each line made as the file holds it (name and
    // four values between the record's frames): the lines before kept_from_
    // in the room lent by the unit, the others in made_ from its start,
    // written as they stand.
    std::vector<float> values_;
    std::vector<char> made_;
    std::array<char, 4> frame_{};
    std::vector<std::uint8_t> header_;
    std::size_t lines_ = 0;
    int records_ = 0;
    int lost_ = 0;
    FramedRoom room_;
    std::size_t kept_from_ = 0;
    // The status of the write of the unit's buffer that failed as the room
    // for line failed_line_ was asked for; the lines after it are made in
    // dropped_ and go nowhere, as a batch's lines after a failed write do.
    int failed_ = 0;
    std::size_t failed_line_ = 0;
    std::array<char, kFramedLine> dropped_{};
};

// --- Reading ---------------------------------------------------------------------
// Returns the next record: its name, at most about MAXVAL values (groups of
// four starting at or below MAXVAL, as far as VALUES has room) with NVAL their
// count, and its text lines (at most MAXLIN). IEND 1 when the end of the file
// was met; IMORE 0 when the record goes on in the next call (under a blank
// name). The first call on a file only reads the first header and its result
// is discarded.
void REAREC(int IUNIT, int IFORM, std::string& NAME, std::span<float> VALUES, int MAXVAL, int& NVAL,
            std::span<std::string> TEXT, int MAXLIN, int& IEND, int& IMORE, int& NREC, int& ISTAT);

// Values not wanted: while WANTED is set, REAREC converts the values of a
// formatted record only when WANTED(its name) is true (a continuation goes
// with the record it continues; the line counts of text records are always
// converted). Any other record comes back with its name, lines and NVAL as
// always and zeros for values. For a later pass over a file every line of
// which has been read once with all values converted: a field that does not
// convert is otherwise not found. nullptr (the start state): every value.
void set_values_wanted(bool (*WANTED)(std::string_view NAME));

// Whether REAREC delivers a record named NAME by its values alone: false for
// the records that carry text lines after their header.
bool values_only_record(std::string_view NAME);

// --- Passes over one file ------------------------------------------------------
// Where reading stands between two REAREC calls: the unit's offset and the
// look-ahead (the next record's header, read already).
struct RecordPlace {
    std::int64_t offset = 0;
    std::array<char, 8> name{};
    std::array<float, 4> values{};
    bool pending = false;
    std::size_t text_size = 0;
    std::array<char, 72> text{};
};
// PLACE receives where reading on IUNIT stands; the unit's status.
int mark_record_place(int IUNIT, RecordPlace& PLACE);
// Reading on IUNIT goes on from PLACE, which mark_record_place gave on the
// same file (in an earlier pass over it), as if every record before it had
// been read; the unit's status.
int go_to_record_place(int IUNIT, const RecordPlace& PLACE);

// Values on a header or continuation line of the interface file: a record
// of N values stands on N / 4 lines. Part of the file format.
inline constexpr int kValuesPerLine = 4;

// The values of records pass_records passed, one record after another, and
// each record's count of them: tables of millions of values in a large file.
struct PassedValues {
    LargeVector<float> values;
    LargeVector<int> counts;
};

// Passes over the records that follow on IUNIT while they are named NAME,
// as REAREC would read them one call each (the formatted values converted,
// and so checked, where REAREC converts them), as long as each lies whole in
// the unit's read buffer with the header after it: the look-ahead is then
// the header after the last record passed. Only when the look-ahead is named
// NAME and the name carries no text lines; a record of more than MAXVAL
// values, a line that does not read or a record that goes on past the buffer
// is left to REAREC, which reads it (and reports what is wrong with it).
// RECORDS receives the count of records passed and NREC counts their lines;
// returns the unit's status (not 0 only when the unit could not go back to
// the end of the last record passed). VALUES, when given, receives after
// what it holds the values of each record passed, as REAREC would deliver
// them, and their count: at most ROOM values, the records past them left to
// REAREC (a table that must not grow past the room reserved for it).
int pass_records(int IUNIT, int IFORM, std::string_view NAME, int MAXVAL, int& RECORDS, int& NREC,
                 PassedValues* VALUES = nullptr, std::size_t ROOM = SIZE_MAX);

// The lines of the rest of the interface file on IUNIT (IFORM 1 formatted,
// 0 unformatted) as this program writes them, whole lines of the full width:
// what a read of it has still to come, each line at most a record's start
// and kValuesPerLine values. SIZE_MAX when the unit cannot tell.
std::size_t interface_lines_left(int IUNIT, int IFORM);

// --- Start state -----------------------------------------------------------------
// The reader's look-ahead back to its start: a blank name and four values 1.0.
void reset_interface_records();

}  // namespace vantel
