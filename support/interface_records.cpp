#include "support/interface_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/fortran_format.h"
#include "platform/units.h"
#include "support/system_info.h"
#include "support/text.h"

namespace vantel {

namespace {

// Layout of the interface file's lines. Part of the file format shared with
// the analysis programs: cannot be changed without a compatibility break.
constexpr std::size_t kNameLength = 8;      // record name, columns 1-8
constexpr int kFieldWidth = 16;             // formatted value field: 1PE16.8
constexpr int kFieldDecimals = 8;
constexpr std::size_t kLineWidth = 72;      // formatted line; text lines of TEXT and DATE
constexpr std::size_t kDescriptionChars = 64;  // most characters of a description line
constexpr std::size_t kUnformattedLine = kNameLength + kValuesPerLine * 4;  // 24 bytes
static_assert(kLineWidth == kNameLength + kValuesPerLine * kFieldWidth);
// An unformatted line with the 4-byte frames of its record.
constexpr std::size_t kFrame = 4;
constexpr std::size_t kFramedLine = kUnformattedLine + 2 * kFrame;
static_assert(kFramedLine == RecordBatch::kFramedLine);

// Status for a call whose arguments cannot be honoured (a value array without
// room for the values named, text lines missing): "INVALID ARGUMENT TO
// FORTRAN RUN-TIME LIBRARY" of the input/output error table.
constexpr int kInvalidArgument = 48;

// One header or continuation line. A formatted line read while values are
// not wanted everywhere keeps its text and is converted only when its values
// are wanted (pending; values 0 until then).
struct ValueLine {
    std::array<char, kNameLength> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<float, kValuesPerLine> values{1.0f, 1.0f, 1.0f, 1.0f};
    bool pending = false;
    std::size_t text_size = 0;
    std::array<char, kLineWidth> text{};
    std::string_view name_text() const { return {name.data(), name.size()}; }
};

// The reader's look-ahead: the line that ended the previous record, which is
// the header of the next one. One for the whole run, so one file at a time.
ValueLine look_ahead;

// Which records' values REAREC converts (nullptr: all), and whether the
// record under way is one of them (its continuations follow its header).
bool (*values_wanted)(std::string_view) = nullptr;
bool record_wanted = true;

// A name of blanks only: a continuation line.
bool blank_name(const std::array<char, kNameLength>& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\0'; });
}

void put_float(std::byte* out, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::byte>((bits >> (8 * i)) & 0xffu);
}

float get_float(const std::byte* in) {
    std::uint32_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, in, sizeof bits);
    } else {
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

// A value read from a header as a count, rounded to the nearest integer (half
// away from zero) and held within a range that no product below overflows.
long long count_of(float value) {
    if (std::isnan(value)) return 0;
    const double limit = 1.0e9;
    return std::llround(std::clamp(static_cast<double>(value), -limit, limit));
}

// What a record's name makes of it, from one look at the name.
struct RecordKind {
    bool text = false;         // TEXT and DATE: text lines follow the header
    bool description = false;  // TD...: name and text lines follow the header
    bool long_values = false;  // BEWALO1, BNWALO: unformatted, all values past the header in one record
};
RecordKind kind_of_named(std::string_view name);
inline RecordKind kind_of(std::string_view name) {
    // Every name of these kinds begins with one of three letters.
    if (name.empty() || (name[0] != 'T' && name[0] != 'D' && name[0] != 'B')) return {};
    return kind_of_named(name);
}
RecordKind kind_of_named(std::string_view name) {
    RecordKind kind;
    const std::string_view key = trimmed(name);
    kind.text = key == "TEXT" || key == "DATE";
    kind.description = !kind.text && name.substr(0, 2) == "TD";
    kind.long_values = key == "BEWALO1" || key == "BNWALO";
    return kind;
}

// Name and character count of a description record's lines: value 3 holds
// 100 x name lines + characters, value 4 100 x text lines + characters.
struct DescriptionLayout {
    long long name_lines, name_chars, text_lines, text_chars;
};
DescriptionLayout description_layout(float value3, float value4) {
    const long long v3 = std::max(0LL, count_of(value3));
    const long long v4 = std::max(0LL, count_of(value4));
    return {v3 / 100, v3 % 100, v4 / 100, v4 % 100};
}

// The 1PE16.8 text of the values edited last, by their bits. A file repeats
// few values very often (element types, degrees of freedom, material and
// section numbers, zeros), so most of a formatted file's fields are copied
// from here instead of edited again. A value's text depends on its bits only.
// 4096 places (96 KB): the node numbers of the elements of a row of a mesh
// come again one row later.
class EditedValues {
public:
    void put(char* out, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Entry& e = entries_[(bits * 0x9E3779B1u) >> (32 - kBits)];
        if (!e.filled || e.bits != bits) {
            edit_E1P_float(e.text.data(), value, kFieldWidth, kFieldDecimals);
            e.bits = bits;
            e.filled = true;
        }
        std::memcpy(out, e.text.data(), kFieldWidth);
    }

private:
    static constexpr int kBits = 12;
    struct Entry {
        std::uint32_t bits = 0;
        bool filled = false;
        std::array<char, kFieldWidth> text{};
    };
    std::array<Entry, std::size_t{1} << kBits> entries_{};
};
EditedValues edited_values;

// One header or continuation line, NAME8 its eight name columns, made at OUT
// (kLineWidth characters formatted, kUnformattedLine bytes unformatted).
void make_value_line(char* out, bool formatted, const char* name8, const float* values) {
    std::memcpy(out, name8, kNameLength);
    if (formatted) {
        for (int i = 0; i < kValuesPerLine; ++i) edited_values.put(out + kNameLength + i * kFieldWidth, values[i]);
        return;
    }
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out + kNameLength, values, kValuesPerLine * sizeof(float));
    } else {
        for (int i = 0; i < kValuesPerLine; ++i)
            put_float(reinterpret_cast<std::byte*>(out + kNameLength + 4 * i), values[i]);
    }
}

// The value lines of one record: line 0 the header named NAME8, the others
// continuation lines, line i holding VALUES[4 i .. 4 i + 3].
struct ValueLines {
    const char* name8;
    const float* values;
    bool formatted;
};
void make_line_of(const void* context, std::size_t i, char* out) {
    static constexpr char kBlank[kNameLength + 1] = "        ";
    const ValueLines& lines = *static_cast<const ValueLines*>(context);
    make_value_line(out, lines.formatted, i == 0 ? lines.name8 : kBlank, lines.values + i * kValuesPerLine);
}

// Writes the LINES value lines of a record in one call of the unit; NREC
// counts every line written and the one that failed.
int write_value_lines(int unit, bool formatted, const std::array<char, kNameLength>& name8, int lines,
                      const float* values, int& NREC) {
    const ValueLines made{name8.data(), values, formatted};
    int written = 0;
    const int status = write_made_records(unit, formatted ? UnitForm::Formatted : UnitForm::Unformatted,
                                          formatted ? kLineWidth : kUnformattedLine, static_cast<std::size_t>(lines),
                                          make_line_of, &made, written);
    NREC += written;
    if (status != 0) ++NREC;
    return status;
}

int write_text(int unit, bool formatted, std::string_view text) {
    if (formatted) return write_line(unit, text);
    return write_record(unit, std::as_bytes(std::span(text.data(), text.size())));
}

// Columns FIRST (from 0) to FIRST + WIDTH - 1 of a line, as far as the line
// has them: the columns past a short line's end are blank, and blanks are
// nothing in a numeric field.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    return first < line.size() ? line.substr(first, width) : std::string_view();
}

// An integer of less than 2^24 as 1PE16.8 writes it, " [ -]d.ddddddddE+0e"
// with zeros past its e-th decimal (e 0 to 8), into VALUE: exactly that
// integer, as every such integer is a float and reading gives it. False for
// any other field (zero among them). Most fields of an interface file that
// are not found among the ones read last are such numbers (node, element and
// property numbers), and this takes them without the general reading.
bool written_integer(const char* field, float& value) {
    if (field[0] != ' ' || (field[1] != ' ' && field[1] != '-') || field[3] != '.' || field[12] != 'E' ||
        field[13] != '+' || field[14] != '0')
        return false;
    const auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'}; };
    // The digit before the point, then e decimals, then zeros.
    const unsigned e = digit(field[15]);
    std::uint32_t integer = digit(field[2]);
    if (e > 8 || integer > 9) return false;
    const char* c = field + 4;
    for (const char* const end = c + e; c < end; ++c) {
        const unsigned d = digit(*c);
        if (d > 9) return false;
        integer = integer * 10 + d;
    }
    for (; c < field + 12; ++c) {
        if (*c != '0') return false;
    }
    if (integer == 0 || integer >= (std::uint32_t{1} << 24)) return false;
    const auto magnitude = static_cast<float>(integer);
    value = field[1] == '-' ? -magnitude : magnitude;
    return true;
}

// The values of the 1PE16.8 fields read last, by their text. A value read
// depends on the field's text only, and a file repeats few texts very often
// (element types, degrees of freedom, property numbers, zeros): most fields
// are taken from here instead of being read again. Only fields that read
// without error are kept. 16384 places (384 KB): between the elements of
// one row of a mesh and those of the next, which name the same nodes, and
// between one row's coordinates and the next, which repeat them, a plate of
// a thousand elements a row reads some four thousand fields met only once
// (element and node numbers), each taking a place.
class ReadValues {
public:
    int read(std::string_view field, float& value) {
        if (field.size() != static_cast<std::size_t>(kFieldWidth)) return read_F(field, kFieldDecimals, value);
        return read_field(field.data(), value);
    }
    // The field of kFieldWidth characters at FIELD.
    int read_field(const char* field, float& value) {
        std::uint64_t head = 0, tail = 0;
        std::memcpy(&head, field, sizeof head);
        std::memcpy(&tail, field + sizeof head, sizeof tail);
        // Zero, the field most often written (unused references, a plane's
        // third coordinate), is known by its text.
        if (head == kZeroHead && tail == kZeroTail) {
            value = 0.0f;
            return 0;
        }
        Entry& e = entries_[((head ^ (tail * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu) >> (64 - kBits)];
        if (e.filled && e.head == head && e.tail == tail) {
            value = e.value;
            return 0;
        }
        const int status =
            written_integer(field, value) ? 0 : read_F({field, static_cast<std::size_t>(kFieldWidth)}, kFieldDecimals, value);
        if (status == 0) e = {head, tail, value, true};
        return status;
    }

private:
    static constexpr int kBits = 14;
    // The two halves of "  0.00000000E+00" as read_field takes a field's.
    static constexpr std::uint64_t kZeroHead =
        std::bit_cast<std::uint64_t>(std::array<char, 8>{' ', ' ', '0', '.', '0', '0', '0', '0'});
    static constexpr std::uint64_t kZeroTail =
        std::bit_cast<std::uint64_t>(std::array<char, 8>{'0', '0', '0', '0', 'E', '+', '0', '0'});
    struct Entry {
        std::uint64_t head = 0, tail = 0;
        float value = 0.0f;
        bool filled = false;
    };
    std::array<Entry, std::size_t{1} << kBits> entries_{};
};
ReadValues read_values;

// The four values of a formatted line TEXT shorter than a whole line into
// VALUES: the columns past its end are blank.
int convert_short_line(std::string_view text, std::array<float, kValuesPerLine>& values) {
    for (int i = 0; i < kValuesPerLine; ++i) {
        const std::string_view field = columns(text, kNameLength + static_cast<std::size_t>(i) * kFieldWidth, kFieldWidth);
        if (const int status = read_values.read(field, values[i]); status != 0) return status;
    }
    return 0;
}

// The four values of a formatted line TEXT into VALUES. Inline: called for
// every line of a file, most of them whole.
inline int convert_values(std::string_view text, std::array<float, kValuesPerLine>& values) {
    if (text.size() < kLineWidth) return convert_short_line(text, values);
    // A whole line: every field is kFieldWidth characters.
    const char* field = text.data() + kNameLength;
    for (int i = 0; i < kValuesPerLine; ++i, field += kFieldWidth) {
        if (const int status = read_values.read_field(field, values[i]); status != 0) return status;
    }
    return 0;
}

// The values of a pending line converted from its kept text.
int convert_pending(ValueLine& line) {
    if (!line.pending) return 0;
    std::array<float, kValuesPerLine> values{};
    if (const int status = convert_values({line.text.data(), line.text_size}, values); status != 0) return status;
    line.values = values;
    line.pending = false;
    return 0;
}

// The header or continuation line RECORD, as the unit gave it, into `read`;
// formatted, its values are left pending while not every record's values
// are wanted.
int take_value_line(std::string_view record, bool formatted, ValueLine& read) {
    if (formatted) {
        const std::string_view name = columns(record, 0, kNameLength);
        std::copy(name.begin(), name.end(), read.name.begin());
        if (values_wanted != nullptr) {
            read.pending = true;
            read.values = {};
            read.text_size = std::min(record.size(), kLineWidth);
            std::copy_n(record.data(), read.text_size, read.text.begin());
        } else if (const int status = convert_values(record, read.values); status != 0) {
            return status;
        }
    } else {
        if (record.size() < kUnformattedLine) return io_status::input_requires_too_much;
        std::copy_n(record.data(), kNameLength, read.name.begin());
        for (int i = 0; i < kValuesPerLine; ++i)
            read.values[i] = get_float(reinterpret_cast<const std::byte*>(record.data() + kNameLength + 4 * i));
    }
    return 0;
}

// Reads the next line of the unit; RECORD views it until the next read.
int read_value_record(int unit, bool formatted, std::string_view& record) {
    if (formatted) {
        // The line's text is kept from call to call: its room is made once.
        static std::string text;
        const int status = read_line(unit, text);
        record = text;
        return status;
    }
    static std::array<std::byte, kUnformattedLine> bytes;
    int length = 0;
    const int status = read_record(unit, bytes, length);
    // A longer record is cut to the line, as read_record leaves it.
    record = {reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(std::max(length, 0), bytes.size())};
    if (status == 0 && length < static_cast<int>(kUnformattedLine)) record = {record.data(), 0};
    return status;
}

// A continuation line: blanks (or NULs) in the name columns; unformatted,
// one that holds a whole line.
bool continuation_line(std::string_view record, bool formatted) {
    if (!formatted && record.size() < kUnformattedLine) return false;
    if (record.size() >= kNameLength && std::memcmp(record.data(), "        ", kNameLength) == 0) return true;
    for (std::size_t i = 0; i < kNameLength; ++i) {
        const char c = i < record.size() ? record[i] : ' ';
        if (c != ' ' && c != '\0') return false;
    }
    return true;
}

// The continuation lines of one REAREC call, taken line by line as the unit
// gives them, and the line after them that becomes the look-ahead.
struct ContinuationLines {
    bool formatted;
    std::span<float> values;
    int most;  // MAXVAL
    int& count;  // NVAL
    int& lines;  // NREC
    int& more;   // IMORE
    int status = 0;     // of the line that ended the call in failure
    bool done = false;  // the look-ahead is read, or a line failed

    // Takes one line; false once the call is done.
    bool take(std::string_view record) {
        ++lines;
        const long long first = static_cast<long long>(count) + 1;
        const bool room = first <= most && first + kValuesPerLine - 1 <= static_cast<long long>(values.size());
        if (room && continuation_line(record, formatted)) {
            float* out = values.data() + count;
            if (formatted) {
                if (values_wanted == nullptr || record_wanted) {
                    std::array<float, kValuesPerLine> read{};
                    if (const int converted = convert_values(record, read); converted != 0) return fail(converted);
                    std::copy(read.begin(), read.end(), out);
                } else {
                    std::fill_n(out, kValuesPerLine, 0.0f);
                }
            } else {
                for (int i = 0; i < kValuesPerLine; ++i)
                    out[i] = get_float(reinterpret_cast<const std::byte*>(record.data() + kNameLength + 4 * i));
            }
            count += kValuesPerLine;
            return true;
        }
        // Read in place: a failure leaves the look-ahead a fresh line.
        ValueLine& line = look_ahead;
        line.name.fill(' ');
        line.pending = false;
        if (const int taken = take_value_line(record, formatted, line); taken != 0) return fail(taken);
        more = blank_name(line.name) ? 0 : 1;
        done = true;
        return false;
    }

    bool fail(int failed) {
        status = failed;
        done = true;
        return false;
    }
};

// Reads one text line: formatted, the whole line; unformatted, the first
// `limit` characters of the record (fewer when the record is shorter).
int read_text(int unit, bool formatted, std::size_t limit, std::string& text) {
    if (formatted) return read_line(unit, text);
    std::vector<std::byte> record(limit);
    int length = 0;
    if (const int status = read_record(unit, record, length); status != 0) return status;
    const std::size_t used = std::min(limit, static_cast<std::size_t>(std::max(length, 0)));
    text.assign(reinterpret_cast<const char*>(record.data()), used);
    return 0;
}

}  // namespace

void WRIREC(int IUNIT, int IFORM, std::string_view NAME, std::span<float> VALUES, int N,
            std::span<const std::string> TEXT, int& NREC, int& ISTAT) {
    const bool formatted = IFORM != 0;
    // The name in its eight columns, without a text of its own: a large
    // model's file has millions of records.
    std::array<char, kNameLength> name8;
    name8.fill(' ');
    std::copy_n(NAME.begin(), std::min(NAME.size(), kNameLength), name8.begin());
    const std::string_view name(name8.data(), name8.size());
    const int count = std::max(N, 0);
    const RecordKind kind = kind_of(name);
    const bool text_record = kind.text;
    const bool description = kind.description;

    // Refuse what cannot be written whole before anything is written: values
    // the array does not hold, or a text-carrying record with values past the
    // header (the reader takes the lines after the header as its text).
    if (static_cast<std::size_t>(count) > VALUES.size() || ((text_record || description) && count > kValuesPerLine)) {
        ISTAT = kInvalidArgument;
        return;
    }

    // Round up to whole lines; the padding zeros go into the caller's array
    // as far as it has room, and are written as zeros in any case.
    const int rounded = (count + kValuesPerLine - 1) / kValuesPerLine * kValuesPerLine;
    for (int i = count; i < rounded && static_cast<std::size_t>(i) < VALUES.size(); ++i) VALUES[i] = 0.0f;
    auto value = [&](int i) { return i < count ? VALUES[i] : 0.0f; };  // 0-based
    std::array<float, kValuesPerLine> header{value(0), value(1), value(2), value(3)};

    long long text_lines = 0, last_chars = 0;
    DescriptionLayout layout{};
    if (text_record) {
        text_lines = std::max(0LL, count_of(header[2]));
        last_chars = std::clamp(count_of(header[3]), 0LL, static_cast<long long>(kLineWidth));
        if (text_lines > static_cast<long long>(TEXT.size())) {
            ISTAT = kInvalidArgument;
            return;
        }
    } else if (description) {
        layout = description_layout(header[2], header[3]);
        if (layout.name_lines + layout.text_lines > static_cast<long long>(TEXT.size())) {
            ISTAT = kInvalidArgument;
            return;
        }
    }

    if (!formatted && kind.long_values) {
        // The header, then all values past the fourth, as given, in one
        // record (not counted).
        ISTAT = write_value_lines(IUNIT, formatted, name8, 1, header.data(), NREC);
        if (ISTAT != 0) return;
        if (count > kValuesPerLine) {
            std::vector<std::byte> record(static_cast<std::size_t>(count - kValuesPerLine) * 4);
            for (int i = kValuesPerLine; i < count; ++i) put_float(&record[static_cast<std::size_t>(i - kValuesPerLine) * 4], VALUES[i]);
            ISTAT = write_record(IUNIT, record);
        }
    } else {
        // The header and the continuation lines, straight from VALUES when
        // it holds them with their padding (a record of no values is a line
        // of zeros), else from a padded copy.
        const int lines = std::max(rounded / kValuesPerLine, 1);
        if (count > 0 && static_cast<std::size_t>(rounded) <= VALUES.size()) {
            ISTAT = write_value_lines(IUNIT, formatted, name8, lines, VALUES.data(), NREC);
        } else {
            std::vector<float> padded_values(static_cast<std::size_t>(lines) * kValuesPerLine, 0.0f);
            for (int i = 0; i < count; ++i) padded_values[static_cast<std::size_t>(i)] = VALUES[i];
            ISTAT = write_value_lines(IUNIT, formatted, name8, lines, padded_values.data(), NREC);
        }
    }
    if (ISTAT != 0) return;

    if (text_record) {
        for (long long i = 0; i < text_lines; ++i) {
            const std::string_view source = TEXT[i];
            const std::string line = i + 1 < text_lines ? padded(source, kLineWidth)
                                                        : padded(source.substr(0, std::min<std::size_t>(last_chars, source.size())), kLineWidth);
            ISTAT = write_text(IUNIT, formatted, line);
            ++NREC;
            if (ISTAT != 0) return;
        }
    } else if (description) {
        // Every name line, then the text lines; characters above 64 are taken as 64.
        const long long lines = layout.name_lines + layout.text_lines;
        for (long long i = 0; i < lines; ++i) {
            const long long chars = std::min<long long>(i < layout.name_lines ? layout.name_chars : layout.text_chars,
                                                        kDescriptionChars);
            const std::string line = formatted ? std::string(kNameLength, ' ') + padded(TEXT[i], kDescriptionChars)
                                               : padded(TEXT[i], static_cast<std::size_t>(chars));
            ISTAT = write_text(IUNIT, formatted, line);
            ++NREC;
            if (ISTAT != 0) return;
        }
    }
}

RecordBatch::RecordBatch(int IUNIT, int IFORM, std::string_view NAME)
    : unit_(IUNIT), formatted_(IFORM != 0), header_(kBatchLines + kShortRecordLines - 1) {
    if (formatted_) {
        values_.resize(kBatchLines * kValuesPerLine);
    } else {
        made_.resize(kBatchLines * kFramedLine);
        record_frame(kUnformattedLine, frame_);
        kept_from_ = SIZE_MAX;
    }
    set_name(NAME);
}

// The lines made in the room the unit lent reach it (the owner flushes first).
RecordBatch::~RecordBatch() { return_framed_room(unit_, room_); }

char* RecordBatch::line_apart(std::size_t line) {
    if (failed_ != 0) return dropped_.data();
    if (line >= kept_from_) return made_.data() + (line - kept_from_) * kFramedLine;
    // The room lent is used up (the unit then writes its full buffer first),
    // or the unit took it back: more room.
    if (const int status = lend_framed_room(unit_, kUnformattedLine, room_); status != 0) {
        failed_ = status;
        failed_line_ = line;
        return dropped_.data();
    }
    if (room_.left == 0) {
        // The unit takes no lines in place: this line and the rest of the
        // batch are made here and written when the batch is.
        kept_from_ = line;
        return made_.data();
    }
    return line_at(line);
}

void RecordBatch::set_name(std::string_view NAME) {
    name8_.fill(' ');
    std::copy_n(NAME.begin(), std::min(NAME.size(), kNameLength), name8_.begin());
    const RecordKind kind = kind_of({name8_.data(), name8_.size()});
    plain_ = !kind.text && !kind.description && !kind.long_values;
}

bool RecordBatch::is_named(std::string_view NAME) const {
    std::array<char, kNameLength> name8;
    name8.fill(' ');
    std::copy_n(NAME.begin(), std::min(NAME.size(), kNameLength), name8.begin());
    return name8 == name8_;
}

void RecordBatch::rename(std::string_view NAME, int& NREC, int& ISTAT) {
    flush(NREC, ISTAT);
    set_name(NAME);
}

void RecordBatch::make_line(const void* context, std::size_t i, char* out) {
    static constexpr char kBlank[kNameLength + 1] = "        ";
    const RecordBatch& b = *static_cast<const RecordBatch*>(context);
    make_value_line(out, true, b.header_[i] != 0 ? b.name8_.data() : kBlank, &b.values_[i * kValuesPerLine]);
}

// A record that does not fit with those gathered: they are written first; a
// record that is not for a batch then goes to WRIREC.
void RecordBatch::add_apart(std::span<float> VALUES, int N, int& NREC, int& ISTAT) {
    flush(NREC, ISTAT);
    if (ISTAT != 0) return;
    const std::size_t count = static_cast<std::size_t>(std::max(N, 0));
    const std::size_t lines = std::max<std::size_t>((count + kValuesPerLine - 1) / kValuesPerLine, 1);
    if (!plain_ || lines > kBatchLines || count > VALUES.size()) {
        WRIREC(unit_, formatted_ ? 1 : 0, name(), VALUES, N, {}, NREC, ISTAT);
        return;
    }
    gather(VALUES, count, lines);
}

void RecordBatch::gather(std::span<float> VALUES, std::size_t count, std::size_t lines) {
    // The padding zeros of the values (none for a record of none).
    const std::size_t rounded = lines * kValuesPerLine;
    const std::size_t padded = count == 0 ? 0 : rounded;
    for (std::size_t i = count; i < padded && i < VALUES.size(); ++i) VALUES[i] = 0.0f;
    const float* in = VALUES.data();
    if (formatted_) {
        // Most records are a line or two: plain loops, no library calls.
        float* out = &values_[lines_ * kValuesPerLine];
        for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
        for (std::size_t i = count; i < rounded; ++i) out[i] = 0.0f;
    } else {
        for (std::size_t first = 0, line = lines_; first < rounded; first += kValuesPerLine, ++line) {
            if (first + kValuesPerLine <= count) {
                make_framed_line(line_at(line), first == 0, in + first);
            } else {
                std::array<float, kValuesPerLine> last{};
                for (std::size_t i = first; i < count; ++i) last[i - first] = in[i];
                make_framed_line(line_at(line), first == 0, last.data());
            }
        }
    }
    std::uint8_t* header = &header_[lines_];
    header[0] = 1;
    for (std::size_t l = 1; l < lines; ++l) header[l] = 0;
    lines_ += lines;
    ++records_;
}

void RecordBatch::flush(int& NREC, int& ISTAT) {
    ISTAT = 0;
    if (records_ == 0) return;
    int written = 0;
    if (formatted_) {
        ISTAT = write_made_records(unit_, UnitForm::Formatted, kLineWidth, lines_, make_line, this, written);
    } else if (failed_ != 0) {
        ISTAT = failed_;
        written = static_cast<int>(failed_line_);
    } else {
        // The lines made in the unit's room first, then those made here.
        return_framed_room(unit_, room_);
        const std::size_t in_room = std::min(lines_, kept_from_);
        written = static_cast<int>(in_room);
        if (lines_ > in_room) {
            int done = 0;
            ISTAT = write_framed_records(unit_, std::as_bytes(std::span(made_.data(), (lines_ - in_room) * kFramedLine)),
                                         kUnformattedLine, done);
            written += done;
        }
    }
    NREC += written;
    lost_ = 0;
    if (ISTAT != 0) {
        ++NREC;
        // A record is whole when its last line was written: the records that
        // begin at or after the line that failed are lost, and so is the one
        // that line belongs to when it is a continuation.
        const auto failed = static_cast<std::size_t>(written);
        for (std::size_t i = failed; i < lines_; ++i) lost_ += header_[i];
        if (header_[failed] == 0) ++lost_;
    }
    lines_ = 0;
    records_ = 0;
    failed_ = 0;
    if (!formatted_) kept_from_ = SIZE_MAX;
}

void WRIDAT(int IUNIT, int IFORM, std::string_view TEXT1, std::string_view TEXT2,
            std::string_view TEXT3, int& NREC, int& ISTAT) {
    std::array<std::string, 4> lines;
    for (std::string& line : lines) line.assign(kLineWidth, ' ');
    IDLINE(TEXT1, TEXT2, TEXT3, 4, lines);
    std::array<float, 4> values{1.0f, 0.0f, 4.0f, 72.0f};
    WRIREC(IUNIT, IFORM, "DATE", values, 4, lines, NREC, ISTAT);
}

void WRDATE(int IUNIT, int IFORM, std::string_view TEXT1, std::string_view TEXT2,
            std::string_view TEXT3, int& NREC, int& ISTAT) {
    WRIDAT(IUNIT, IFORM, TEXT1, TEXT2, TEXT3, NREC, ISTAT);
}

void REAREC(int IUNIT, int IFORM, std::string& NAME, std::span<float> VALUES, int MAXVAL, int& NVAL,
            std::span<std::string> TEXT, int MAXLIN, int& IEND, int& IMORE, int& NREC, int& ISTAT) {
    const bool formatted = IFORM != 0;
    IEND = 0;
    IMORE = 1;
    if (VALUES.size() < static_cast<std::size_t>(kValuesPerLine)) {
        // Not even the header fits: nothing is read, the look-ahead stays.
        NVAL = 0;
        ISTAT = kInvalidArgument;
        return;
    }

    // The look-ahead is the header; it is replaced only once the record is read.
    ValueLine& header = look_ahead;
    if (NAME.size() == kNameLength) {
        std::copy(header.name.begin(), header.name.end(), NAME.begin());
    } else {
        set_text(NAME, header.name_text());
    }
    NVAL = kValuesPerLine;
    ISTAT = 0;
    const RecordKind kind = kind_of(header.name_text());
    // Unformatted values cost nothing to take: the choice is for formatted files.
    if (formatted && !blank_name(header.name)) record_wanted = values_wanted == nullptr || values_wanted(header.name_text());
    // Text records take their line counts from the header's values.
    if (header.pending && (record_wanted || kind.text || kind.description)) {
        if (const int status = convert_pending(header); status != 0) {
            ISTAT = status;
            set_text(NAME, "");
            look_ahead = ValueLine{};
            return;
        }
    }
    std::copy(header.values.begin(), header.values.end(), VALUES.begin());
    const std::size_t lines_kept = static_cast<std::size_t>(std::clamp<long long>(MAXLIN, 0, static_cast<long long>(TEXT.size())));

    // End of file: the record read so far is returned and the look-ahead no
    // longer means anything. Any other failure: the name is blanked.
    auto end_of_file = [&] {
        IEND = 1;
        ISTAT = 0;
        IMORE = 1;
        look_ahead = ValueLine{};
    };
    auto failure = [&](int status) {
        ISTAT = status;
        set_text(NAME, "");
        IMORE = 1;
        look_ahead = ValueLine{};
    };
    // Reads one text line; false when the call must return.
    std::string text;
    auto next_text = [&](std::size_t limit) {
        const int status = read_text(IUNIT, formatted, limit, text);
        if (status == io_status::end_of_file) {
            end_of_file();
            return false;
        }
        ++NREC;
        if (status != 0) {
            failure(status);
            return false;
        }
        return true;
    };

    if (kind.text) {
        const long long lines = std::max(0LL, count_of(header.values[2]));
        const std::size_t last_chars = static_cast<std::size_t>(std::clamp(count_of(header.values[3]), 0LL, static_cast<long long>(kLineWidth)));
        for (long long i = 0; i < lines; ++i) {
            if (!next_text(kLineWidth)) return;
            if (static_cast<std::size_t>(i) < lines_kept) {
                const std::string_view line = std::string_view(text).substr(0, kLineWidth);
                set_text(TEXT[i], i + 1 < lines ? line : line.substr(0, std::min(last_chars, line.size())));
            }
        }
    } else if (kind.description) {
        // Every line of the record is read, so that the next header is found
        // in its place; the first MAXLIN are kept.
        const DescriptionLayout layout = description_layout(header.values[2], header.values[3]);
        const long long lines = layout.name_lines + layout.text_lines;
        for (long long i = 0; i < lines; ++i) {
            const std::size_t chars = static_cast<std::size_t>(std::min<long long>(
                i < layout.name_lines ? layout.name_chars : layout.text_chars, kLineWidth));
            if (!next_text(chars)) return;
            if (static_cast<std::size_t>(i) < lines_kept)
                set_text(TEXT[i], formatted ? padded(text, kLineWidth).substr(kNameLength, kDescriptionChars) : text);
        }
    } else if (!formatted && kind.long_values) {
        const long long p = count_of(header.values[2]);
        const long long q = count_of(header.values[3]);
        const long long n = same_text(header.name_text(), "BEWALO1") ? (3 * p + 4) * q + 5 : (p + 1) * q + 4;
        if (n > kValuesPerLine) {
            // The long record is read whole even when the array cannot hold
            // it, so the file stays in step; the shortage is then reported.
            const bool fits = n <= static_cast<long long>(VALUES.size());
            const std::size_t wanted = static_cast<std::size_t>(fits ? n - kValuesPerLine : 0) * 4;
            std::vector<std::byte> record(wanted);
            int length = 0;
            const int status = read_record(IUNIT, record, length);
            if (status == io_status::end_of_file) return end_of_file();
            ++NREC;
            if (status != 0) return failure(status);
            if (!fits) return failure(io_status::input_record_too_long);
            if (static_cast<std::size_t>(length) < wanted) return failure(io_status::input_requires_too_much);
            for (long long i = kValuesPerLine; i < n; ++i) VALUES[i] = get_float(&record[static_cast<std::size_t>(i - kValuesPerLine) * 4]);
            NVAL = static_cast<int>(n);
        }
    }

    // Continuation lines, four values at a time, while a group starting at or
    // below MAXVAL has room in VALUES; NVAL counts every value read, so none
    // is dropped when MAXVAL is not a multiple of four. The lines that lie in
    // the unit's buffer are taken in one call, any other one by itself.
    ContinuationLines lines{formatted, VALUES, MAXVAL, NVAL, NREC, IMORE};
    const UnitForm form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
    for (;;) {
        std::size_t taken = 0;
        {
            BufferedRecords buffered(IUNIT, form);
            std::string_view record;
            while (buffered.next(record)) {
                ++taken;
                if (!lines.take(record)) break;
            }
        }
        if (taken == 0) {
            std::string_view record;
            const int status = read_value_record(IUNIT, formatted, record);
            if (status == io_status::end_of_file) return end_of_file();
            if (status != 0) {
                ++NREC;
                return failure(status);
            }
            lines.take(record);
        }
        if (lines.done) {
            if (lines.status != 0) failure(lines.status);
            return;
        }
    }
}

namespace {

// The records passed over by one pass_records call, line by line as the unit
// gives them: a record is whole once the header after it is taken. The
// lines of one call lie one after another in the unit's buffer.
struct PassedRecords {
    bool formatted = false;
    bool convert = true;  // formatted: the values are converted (checked) as REAREC would
    int most_lines = 0;   // continuation lines of a record that REAREC reads in one call
    std::array<char, kNameLength> name{};
    const char* first = nullptr;  // the first line taken
    std::string_view header;      // the header after the last whole record, when one of NAME
    ValueLine next;               // the header after the last whole record, of another name
    int records = 0;    // whole records passed
    int lines = 0;      // their lines (each with the header after it)
    int under_way = 0;  // continuation lines of the record under way
    bool done = false;  // a header of another name is taken (else the unit goes back)
    PassedValues* kept = nullptr;  // receives the values of each whole record
    std::size_t kept_from = 0;     // where the record under way's values begin in kept
    std::size_t most_kept = SIZE_MAX;  // the most values kept may hold

    bool take(std::string_view record) {
        if (first == nullptr) first = record.data();
        std::array<float, kValuesPerLine> values{};
        if (continuation_line(record, formatted)) {
            if (++under_way > most_lines || !line_values(record, values)) return false;
            return keep(values);
        }
        if (!formatted && record.size() < kUnformattedLine) return false;
        if (of_name(record)) {
            if (!line_values(record, values)) return false;
            header = record;
        } else {
            if (take_value_line(record, formatted, next) != 0) return false;
            done = true;
        }
        ++records;
        lines += under_way + 1;
        under_way = 0;
        if (kept != nullptr) {
            kept->counts.push_back(static_cast<int>(kept->values.size() - kept_from));
            kept_from = kept->values.size();
        }
        return !done && keep(values);
    }

    // Whether the header line RECORD is of the records' name (the columns
    // past a short line's end are blank).
    bool of_name(std::string_view record) const {
        if (record.size() >= kNameLength) return std::memcmp(record.data(), name.data(), kNameLength) == 0;
        return std::equal(record.begin(), record.end(), name.begin()) &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(record.size()), name.end(),
                           [](char c) { return c == ' '; });
    }

    // The line's values as REAREC delivers them (formatted and not
    // converted, zeros); false when they do not convert.
    bool line_values(std::string_view record, std::array<float, kValuesPerLine>& values) const {
        if (!formatted) {
            for (int i = 0; i < kValuesPerLine; ++i)
                values[i] = get_float(reinterpret_cast<const std::byte*>(record.data() + kNameLength + 4 * i));
            return true;
        }
        return !convert || convert_values(record, values) == 0;
    }

    // The values of a line of the record under way, when they are kept;
    // false when kept has no room for them.
    bool keep(const std::array<float, kValuesPerLine>& values) {
        if (kept == nullptr) return true;
        if (kept->values.size() + values.size() > most_kept) return false;
        kept->values.insert(kept->values.end(), values.begin(), values.end());
        return true;
    }
};

}  // namespace

std::size_t interface_lines_left(int IUNIT, int IFORM) {
    std::int64_t bytes = 0;
    if (unit_bytes_left(IUNIT, bytes) != 0) return SIZE_MAX;
    // A formatted line ends in its newline; a line of the last record may be cut short.
    const auto line = static_cast<std::int64_t>(IFORM == 1 ? kLineWidth + 1 : kFramedLine);
    return static_cast<std::size_t>(bytes / line + 1);
}

int pass_records(int IUNIT, int IFORM, std::string_view NAME, int MAXVAL, int& RECORDS, int& NREC,
                 PassedValues* VALUES, std::size_t ROOM) {
    RECORDS = 0;
    const bool formatted = IFORM != 0;
    std::array<char, kNameLength> name8;
    name8.fill(' ');
    std::copy_n(NAME.begin(), std::min(NAME.size(), kNameLength), name8.begin());
    const std::string_view name(name8.data(), name8.size());
    const RecordKind kind = kind_of(name);
    if (look_ahead.name != name8 || blank_name(name8) || kind.text || kind.description || kind.long_values) return 0;
    const bool convert = values_wanted == nullptr || values_wanted(name);
    if (formatted && convert && convert_pending(look_ahead) != 0) return 0;
    std::int64_t start = 0;
    if (unit_offset(IUNIT, start) != 0) return 0;
    PassedRecords passed;
    passed.formatted = formatted;
    passed.convert = convert;
    passed.most_lines = std::max(MAXVAL - kValuesPerLine, 0) / kValuesPerLine;
    passed.name = name8;
    BufferedRecords buffered(IUNIT, formatted ? UnitForm::Formatted : UnitForm::Unformatted);
    if (buffered.status() != 0) return 0;
    if (VALUES != nullptr) {
        // The first record passed is the look-ahead's.
        passed.kept = VALUES;
        passed.kept_from = VALUES->values.size();
        passed.most_kept = passed.kept_from + std::min(ROOM, SIZE_MAX - passed.kept_from);
        if (!passed.keep(look_ahead.values)) return 0;
    }
    for (std::string_view record; buffered.next(record);) {
        if (!passed.take(record)) break;
    }
    // The values of a record that was not passed whole are not kept.
    if (VALUES != nullptr) VALUES->values.resize(passed.kept_from);
    if (passed.done) {
        look_ahead = passed.next;
    } else if (passed.records == 0) {
        if (const int status = position_unit(IUNIT, start); status != 0) return status;
    } else {
        // The unit goes back to the header after the last whole record and
        // reads it again as the look-ahead; REAREC reads on from there.
        const std::int64_t at = start + (passed.header.data() - passed.first);
        if (const int status = position_unit(IUNIT, at); status != 0) return status;
        std::string_view record;
        if (const int status = read_value_record(IUNIT, formatted, record); status != 0) return status;
        ValueLine header;
        if (const int status = take_value_line(record, formatted, header); status != 0) return status;
        look_ahead = header;
    }
    if (passed.records > 0) {
        NREC += passed.lines;
        if (formatted) record_wanted = convert;
    }
    RECORDS = passed.records;
    return 0;
}

int mark_record_place(int IUNIT, RecordPlace& PLACE) {
    PLACE.name = look_ahead.name;
    PLACE.values = look_ahead.values;
    PLACE.pending = look_ahead.pending;
    PLACE.text_size = look_ahead.text_size;
    if (look_ahead.pending) PLACE.text = look_ahead.text;
    return unit_offset(IUNIT, PLACE.offset);
}

int go_to_record_place(int IUNIT, const RecordPlace& PLACE) {
    if (const int status = position_unit(IUNIT, PLACE.offset); status != 0) return status;
    look_ahead.name = PLACE.name;
    look_ahead.values = PLACE.values;
    look_ahead.pending = PLACE.pending;
    look_ahead.text_size = std::min(PLACE.text_size, kLineWidth);
    if (PLACE.pending) look_ahead.text = PLACE.text;
    return 0;
}

void reset_interface_records() {
    look_ahead = ValueLine{};
    record_wanted = true;
}

void set_values_wanted(bool (*WANTED)(std::string_view NAME)) { values_wanted = WANTED; }

bool values_only_record(std::string_view NAME) {
    const RecordKind kind = kind_of(NAME);
    return !kind.text && !kind.description;
}

}  // namespace vantel
