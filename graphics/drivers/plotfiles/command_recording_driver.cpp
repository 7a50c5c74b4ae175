// The command-recording file driver (device type 8): every order that
// reaches the device is appended, word for word, to records of 280 words
// that each begin with the tag "OTAV", so that the picture can be fed to
// another driver later. Positions are recorded without their z unless the
// device was opened for three-dimensional recording.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "graphics/drivers/plotfiles/record_plot_files.h"
#include "graphics/kernel/driver_interface.h"
#include "platform/byte_streams.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kRecordWords = 280;
constexpr int kNameLength = 50;
constexpr int kPreferredUnit = 8;
constexpr int kShortened = 1024;  // order-word bit of a position recorded without z
constexpr int kOpenFailed = 133;  // error 013, severity 3

struct CommandRecording {
    std::array<std::int32_t, kRecordWords> buffer{};
    int next = 2;  // the next free word, 2 to 280
    int shorten = 1;
    int pending = 0;
    int unit = 0;  // 0: no file open
};

CommandRecording recording;

std::int32_t tag_word() {
    // The four characters in file order, whatever the byte order of a word.
    std::int32_t word = 0;
    std::memcpy(&word, "OTAV", 4);
    return word;
}

// Writes the buffer as one record; the words after the tag are cleared for
// the next one, so that a last record holds no stale orders.
int write_buffer() {
    const int status = write_record(recording.unit, std::as_bytes(std::span<const std::int32_t>(recording.buffer)));
    std::fill(recording.buffer.begin() + 1, recording.buffer.end(), 0);
    recording.next = 2;
    return status;
}

// Unit 8 when it is free (command input files may hold it), else the first free unit after it.
int free_unit() {
    if (!unit_is_open(kPreferredUnit)) return kPreferredUnit;
    for (int u = kPreferredUnit + 1; u < 100; ++u) {
        if (!unit_is_open(u)) return u;
    }
    return 0;
}

// The file name of text option 1; when none was given, asked on the terminal,
// but only when standard input is one: in a batch run or in line mode the
// next input line belongs to the commands.
std::string file_name() {
    std::array<int, 1> lengths{};
    std::array<std::string, 1> texts{std::string(kNameLength, ' ')};
    INQKST({}, 0, {}, 0, lengths, texts, 1);
    std::string name(trimmed(std::string_view(texts[0]).substr(0, static_cast<std::size_t>(std::clamp(lengths[0], 0, kNameLength)))));
    if (!name.empty() || !byte_is_terminal(0)) return name;
    console_write_line(" Name of file where TAVO-F commands are to be stored:");
    std::array<std::int32_t, kNameLength> chars{};
    const int n = sys_read_line(0, chars, kNameLength);
    for (int k = 0; k < n; ++k) name.push_back(static_cast<char>(chars[static_cast<std::size_t>(k)] & 0xFF));
    return std::string(trimmed(name));
}

void open_device() {
    GraphicsOrderBlock& o = GORDER();
    o.control_param(6) = 9;
    if (o.control_param(9) == 1) recording.shorten = 0;
    const std::string name = file_name();
    int status = -1;
    const int unit = free_unit();
    if (!name.empty() && unit != 0) {
        UnitSpec spec;
        spec.file = name;
        spec.status = UnitStatus::Unknown;
        spec.form = UnitForm::Unformatted;
        spec.access = UnitAccess::Sequential;
        status = open_unit(unit, spec);
    }
    if (status != 0) {
        console_write_line(" Error when opening file");
        recording.pending = kOpenFailed;
        recording.unit = 0;
        return;
    }
    recording.unit = unit;
    recording.pending = 0;
}

void finish() {
    if (recording.unit == 0) return;
    write_buffer();
    close_unit(recording.unit);
    recording.unit = 0;
}

}  // namespace

void CMFRST() {
    const int unit = recording.unit;
    recording = CommandRecording{};
    recording.unit = unit;
    recording.buffer[0] = tag_word();
}

void CMFORD() {
    GraphicsOrderBlock& o = GORDER();
    if (recording.unit == 0) return;
    int n = std::clamp(o.length, 0, 1 + static_cast<int>(o.params.size()));
    if (recording.shorten == 1 && (o.word & 15) == 5 && (o.word & kShortened) == 0 && n > 0) {
        --n;
        o.word += kShortened;
    }
    for (int k = 0; k < n; ++k) {
        recording.buffer[static_cast<std::size_t>(recording.next - 1)] =
            k == 0 ? o.word : o.params[static_cast<std::size_t>(k - 1)];
        if (++recording.next > kRecordWords && write_buffer() != 0) {
            o.status = -1;
            return;
        }
    }
}

void CMFCTL() {
    GraphicsOrderBlock& o = GORDER();
    switch (o.control & 63) {
    case 0: open_device(); break;
    case 1: {
        const std::array<float, 6> reals{1.0f, 1.0f, 1.0f, 1.0f, std::bit_cast<float>(0x3B0039B3), 0.001f};
        answer_device_data(o, {}, reals);
        break;
    }
    case 3:
        o.control_param(1) = recording.pending;
        recording.pending = 0;
        break;
    default: break;
    }
}

void DRVCMF(int& FUNCTION) {
    switch (FUNCTION) {
    case 1: CMFRST(); break;
    case 2: CMFORD(); break;
    case 3: finish(); break;
    case 4: CMFCTL(); break;
    default: break;
    }
}

void reset_command_recording() {
    if (recording.unit != 0) close_unit(recording.unit);
    recording = CommandRecording{};
}

}  // namespace vantel
