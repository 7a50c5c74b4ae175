#include "platform/units.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/background_work.h"
#include "platform/machine.h"
#include "platform/paths.h"
#include "platform/windows.h"

namespace vantel {
namespace {

namespace fs = std::filesystem;

class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_units();
        std::string pattern = (fs::temp_directory_path() / "vantel-units-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        reset_units();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write_file(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }
    std::string file_bytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static UnitSpec text_spec(std::string file, UnitStatus status) {
        UnitSpec spec;
        spec.file = std::move(file);
        spec.status = status;
        return spec;
    }
    UnitSpec unformatted(const std::string& name, UnitStatus status) const {
        UnitSpec spec = text_spec(path(name), status);
        spec.form = UnitForm::Unformatted;
        return spec;
    }
    UnitSpec direct(const std::string& name, UnitStatus status, int record_length) const {
        UnitSpec spec = unformatted(name, status);
        spec.access = UnitAccess::Direct;
        spec.record_length = record_length;
        return spec;
    }

    std::vector<std::string> read_all_lines(int unit) {
        std::vector<std::string> lines;
        std::string line;
        int status = 0;
        while ((status = read_line(unit, line)) == io_status::ok) lines.push_back(line);
        EXPECT_EQ(status, io_status::end_of_file);
        return lines;
    }

    fs::path dir_;
};

std::span<const std::byte> bytes_of(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

// --- Open statuses ---

TEST_F(UnitsTest, OpenStatusAgainstExistingAndMissingFiles) {
    struct Case {
        UnitStatus status;
        bool exists;
        int expected;
        const char* content_after;  // nullptr: the file must not exist afterwards
    };
    const Case cases[] = {
        {UnitStatus::Old, false, io_status::file_not_found, nullptr},
        {UnitStatus::Old, true, io_status::ok, "old\n"},
        {UnitStatus::New, true, io_status::file_already_exists, "old\n"},
        {UnitStatus::New, false, io_status::ok, ""},
        {UnitStatus::Unknown, false, io_status::ok, ""},
        {UnitStatus::Unknown, true, io_status::ok, "old\n"},
        {UnitStatus::Replace, true, io_status::ok, ""},
        {UnitStatus::Replace, false, io_status::ok, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        const std::string name = "f" + std::to_string(i++);
        if (c.exists) write_file(name, "old\n");
        EXPECT_EQ(open_unit(20, text_spec(path(name), c.status)), c.expected);
        EXPECT_EQ(unit_is_open(20), c.expected == io_status::ok);
        EXPECT_EQ(close_unit(20), io_status::ok);
        if (c.content_after == nullptr) {
            EXPECT_FALSE(file_exists(path(name)));
        } else {
            EXPECT_EQ(file_bytes(name), c.content_after);
        }
    }
}

TEST_F(UnitsTest, TheDirectoryOfAFileIsSyncedOrItsAbsenceReported) {
    write_file("made", "x");
    EXPECT_EQ(sync_directory_of(path("made")), io_status::ok);
    // A file not made yet: its directory is there to hold its entry.
    EXPECT_EQ(sync_directory_of(path("not-yet")), io_status::ok);
    EXPECT_EQ(sync_directory_of(path("missing/made")), io_status::file_not_found);
}

TEST_F(UnitsTest, InstalledFileTakesThePlaceOfTheTargetKeepingItAsBackup) {
    // No target yet: the file written becomes it, and no backup is made.
    write_file("T.new", "first");
    EXPECT_EQ(install_file(path("T.new"), path("T"), path("T.bak")), io_status::ok);
    EXPECT_EQ(file_bytes("T"), "first");
    EXPECT_FALSE(fs::exists(path("T.new")));
    EXPECT_FALSE(fs::exists(path("T.bak")));

    // Over a target and a backup: the target becomes the backup.
    write_file("T.bak", "old backup");
    write_file("T.new", "second");
    EXPECT_EQ(install_file(path("T.new"), path("T"), path("T.bak")), io_status::ok);
    EXPECT_EQ(file_bytes("T"), "second");
    EXPECT_EQ(file_bytes("T.bak"), "first");
    EXPECT_FALSE(fs::exists(path("T.bak.new")));

    // A backup that is already a name of the target (a run cut off before
    // its rename): the second name does not stay.
    fs::create_hard_link(path("T"), path("T.bak.new"));
    fs::remove(path("T.bak"));
    fs::create_hard_link(path("T"), path("T.bak"));
    write_file("T.new", "third");
    EXPECT_EQ(install_file(path("T.new"), path("T"), path("T.bak")), io_status::ok);
    EXPECT_EQ(file_bytes("T"), "third");
    EXPECT_EQ(file_bytes("T.bak"), "second");
    EXPECT_FALSE(fs::exists(path("T.bak.new")));

    // Nothing written: the target and its backup stay as they were.
    EXPECT_EQ(install_file(path("missing"), path("T"), path("T.bak")), io_status::file_not_found);
    EXPECT_EQ(file_bytes("T"), "third");
    EXPECT_EQ(file_bytes("T.bak"), "second");
    // An empty backup name keeps none.
    write_file("T.new", "fourth");
    EXPECT_EQ(install_file(path("T.new"), path("T"), ""), io_status::ok);
    EXPECT_EQ(file_bytes("T"), "fourth");
}

TEST_F(UnitsTest, MisuseGivesTheTableStatus) {
    write_file("text", "line\n");
    ASSERT_EQ(open_unit(21, [&] {
                  UnitSpec s = text_spec(path("text"), UnitStatus::Old);
                  s.action = UnitAction::Read;
                  return s;
              }()),
              io_status::ok);
    ASSERT_EQ(open_unit(22, unformatted("unf", UnitStatus::New)), io_status::ok);
    ASSERT_EQ(open_unit(23, [&] {
                  UnitSpec s = text_spec(path("wo"), UnitStatus::New);
                  s.action = UnitAction::Write;
                  return s;
              }()),
              io_status::ok);

    std::string line;
    std::byte buffer[8];
    int length = 0;
    EXPECT_EQ(read_line(30, line), io_status::open_required);
    EXPECT_EQ(write_line(-3, "x"), io_status::invalid_unit);
    EXPECT_EQ(open_unit(-1, text_spec(path("neg"), UnitStatus::New)), io_status::invalid_unit);
    EXPECT_EQ(write_line(21, "x"), io_status::write_to_readonly);
    EXPECT_EQ(endfile_unit(21), io_status::write_to_readonly);
    EXPECT_EQ(read_line(23, line), io_status::not_open_for_reading);
    EXPECT_EQ(read_line(22, line), io_status::inconsistent_record_type);
    EXPECT_EQ(read_record(21, buffer, length), io_status::inconsistent_record_type);
    EXPECT_EQ(read_direct(22, 1, buffer), io_status::mixed_access);
    EXPECT_EQ(open_unit(24, direct("d", UnitStatus::New, 0)), io_status::open_keyword_error);
    EXPECT_EQ(open_unit(24, text_spec("   ", UnitStatus::Old)), io_status::file_name_error);
    EXPECT_EQ(open_unit(24, text_spec(dir_.string(), UnitStatus::Old)), io_status::file_name_error);
    EXPECT_EQ(read_line(21, line), io_status::ok);  // the unit still works after the refusals
    EXPECT_EQ(line, "line");
}

// --- Formatted sequential ---

TEST_F(UnitsTest, FormattedLinesReadBackThenEndOfFile) {
    ASSERT_EQ(open_unit(10, text_spec(path("t.txt"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(write_line(10, "first"), io_status::ok);
    EXPECT_EQ(write_line(10, ""), io_status::ok);
    EXPECT_EQ(write_line(10, "  third  "), io_status::ok);
    EXPECT_EQ(rewind_unit(10), io_status::ok);
    EXPECT_EQ(read_all_lines(10), (std::vector<std::string>{"first", "", "  third  "}));
    std::string line = "kept?";
    EXPECT_EQ(read_line(10, line), io_status::end_of_file);  // again at the end
    EXPECT_EQ(close_unit(10), io_status::ok);
    EXPECT_EQ(file_bytes("t.txt"), "first\n\n  third  \n");
}

TEST_F(UnitsTest, WindowsLineEndsAndAnUnendedLastLine) {
    write_file("w.txt", "one\r\ntwo\r\nlast");
    ASSERT_EQ(open_unit(10, text_spec(path("w.txt"), UnitStatus::Old)), io_status::ok);
    EXPECT_EQ(read_all_lines(10), (std::vector<std::string>{"one", "two", "last"}));
}

TEST_F(UnitsTest, LinesAcrossBufferBoundariesAndLongerThanTheBuffer) {
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) lines.push_back(std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26));
    lines.push_back(std::string(200000, 'L'));
    lines.push_back("after");
    ASSERT_EQ(open_unit(10, text_spec(path("big.txt"), UnitStatus::New)), io_status::ok);
    for (const auto& l : lines) ASSERT_EQ(write_line(10, l), io_status::ok);
    ASSERT_EQ(close_unit(10), io_status::ok);
    ASSERT_EQ(open_unit(10, text_spec(path("big.txt"), UnitStatus::Old)), io_status::ok);
    EXPECT_EQ(read_all_lines(10), lines);
}

TEST_F(UnitsTest, AppendPositionsAtTheEnd) {
    write_file("log", "a\n");
    UnitSpec spec = text_spec(path("log"), UnitStatus::Old);
    spec.position = UnitPosition::Append;
    ASSERT_EQ(open_unit(10, spec), io_status::ok);
    std::string line;
    EXPECT_EQ(read_line(10, line), io_status::end_of_file);
    EXPECT_EQ(write_line(10, "b"), io_status::ok);
    EXPECT_EQ(close_unit(10), io_status::ok);
    EXPECT_EQ(file_bytes("log"), "a\nb\n");
}

TEST_F(UnitsTest, WriteInTheMiddleMakesTheLastRecord) {
    write_file("m", "1\n2\n3\n");
    ASSERT_EQ(open_unit(10, text_spec(path("m"), UnitStatus::Old)), io_status::ok);
    std::string line;
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(write_line(10, "X"), io_status::ok);
    EXPECT_EQ(close_unit(10), io_status::ok);
    EXPECT_EQ(file_bytes("m"), "1\nX\n");
}

TEST_F(UnitsTest, BackspaceStepsBackOneLine) {
    write_file("b", "one\ntwo\nthree");
    ASSERT_EQ(open_unit(10, text_spec(path("b"), UnitStatus::Old)), io_status::ok);
    std::string line;
    EXPECT_EQ(backspace_unit(10), io_status::ok);  // at the first record: no effect
    ASSERT_EQ(read_line(10, line), io_status::ok);
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(line, "two");
    ASSERT_EQ(read_line(10, line), io_status::ok);  // the unended last line
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(line, "three");
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(line, "one");
}

TEST_F(UnitsTest, ReadToEndBackspaceWriteAppends) {
    write_file("j", "cmd 1\ncmd 2\n");
    ASSERT_EQ(open_unit(10, text_spec(path("j"), UnitStatus::Old)), io_status::ok);
    read_all_lines(10);
    EXPECT_EQ(backspace_unit(10), io_status::ok);
    EXPECT_EQ(write_line(10, "cmd 3"), io_status::ok);
    EXPECT_EQ(close_unit(10), io_status::ok);
    EXPECT_EQ(file_bytes("j"), "cmd 1\ncmd 2\ncmd 3\n");
}

TEST_F(UnitsTest, EndfileCutsAtThePosition) {
    write_file("e", "keep\ndrop 1\ndrop 2\n");
    ASSERT_EQ(open_unit(10, text_spec(path("e"), UnitStatus::Old)), io_status::ok);
    std::string line;
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(endfile_unit(10), io_status::ok);
    EXPECT_EQ(read_line(10, line), io_status::end_of_file);
    EXPECT_EQ(rewind_unit(10), io_status::ok);
    EXPECT_EQ(read_all_lines(10), std::vector<std::string>{"keep"});
    EXPECT_EQ(close_unit(10), io_status::ok);
    EXPECT_EQ(file_bytes("e"), "keep\n");
}

// --- Unformatted sequential ---

TEST_F(UnitsTest, UnformattedRecordsCarryTheirLengthBeforeAndAfter) {
    const std::string small = "abc";
    const std::string large(70000, 'z');  // larger than the unit's buffer
    ASSERT_EQ(open_unit(11, unformatted("u.bin", UnitStatus::New)), io_status::ok);
    EXPECT_EQ(write_record(11, bytes_of(small)), io_status::ok);
    EXPECT_EQ(write_record(11, {}), io_status::ok);
    EXPECT_EQ(write_record(11, bytes_of(large)), io_status::ok);
    EXPECT_EQ(write_record(11, bytes_of("tail")), io_status::ok);
    EXPECT_EQ(close_unit(11), io_status::ok);

    const std::string raw = file_bytes("u.bin");
    ASSERT_EQ(raw.size(), (3 + 8) + 8 + (70000 + 8) + (4 + 8));
    EXPECT_EQ(raw.substr(0, 19), std::string("\x03\0\0\0abc\x03\0\0\0\0\0\0\0\0\0\0\0", 19));
    EXPECT_EQ(raw.substr(19, 4), std::string("\x70\x11\x01\0", 4));  // 70000 little-endian

    ASSERT_EQ(open_unit(11, unformatted("u.bin", UnitStatus::Old)), io_status::ok);
    std::vector<std::byte> buffer(100000);
    int length = -5;
    ASSERT_EQ(read_record(11, buffer, length), io_status::ok);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::memcmp(buffer.data(), "abc", 3), 0);
    ASSERT_EQ(read_record(11, buffer, length), io_status::ok);
    EXPECT_EQ(length, 0);
    std::byte first_two[2];
    ASSERT_EQ(read_record(11, first_two, length), io_status::ok);  // the rest is skipped
    EXPECT_EQ(length, 70000);
    ASSERT_EQ(read_record(11, buffer, length), io_status::ok);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::memcmp(buffer.data(), "tail", 4), 0);
    EXPECT_EQ(read_record(11, buffer, length), io_status::end_of_file);

    EXPECT_EQ(backspace_unit(11), io_status::ok);  // over the end of file only
    EXPECT_EQ(backspace_unit(11), io_status::ok);  // over "tail"
    EXPECT_EQ(backspace_unit(11), io_status::ok);  // over the large record
    ASSERT_EQ(read_record(11, buffer, length), io_status::ok);
    EXPECT_EQ(length, 70000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 70000), large);
}

TEST_F(UnitsTest, BrokenFramingIsReported) {
    struct Case {
        std::string bytes;
    };
    const Case cases[] = {
        {std::string("\x03\0", 2)},                             // cut inside the length
        {std::string("\x05\0\0\0abc", 7)},                      // cut inside the data
        {std::string("\x03\0\0\0abc\x04\0\0\0", 11)},           // trailer disagrees
        {std::string("\xff\xff\xff\xff", 4)},                   // a negative length
    };
    // Each broken record first alone, then after a sound one (read while the
    // broken one already lies in the unit's buffer).
    const std::string sound("\x01\0\0\0a\x01\0\0\0", 9);
    for (const Case& c : cases) {
        for (const bool after_sound : {false, true}) {
            write_file("broken", after_sound ? sound + c.bytes : c.bytes);
            ASSERT_EQ(open_unit(11, unformatted("broken", UnitStatus::Old)), io_status::ok);
            std::byte buffer[16];
            int length = 0;
            if (after_sound) {
                ASSERT_EQ(read_record(11, buffer, length), io_status::ok);
                EXPECT_EQ(length, 1);
            }
            EXPECT_EQ(read_record(11, buffer, length), io_status::bad_unformatted_structure) << after_sound;
            EXPECT_EQ(close_unit(11), io_status::ok);
        }
    }
}

// --- Direct access ---

TEST_F(UnitsTest, DirectRecordsWriteReadAndExtend) {
    constexpr int kRecord = 65536;
    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::New, kRecord)), io_status::ok);
    std::vector<std::int32_t> page(kRecord / 4), back(kRecord / 4);
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::int32_t>(i * 7 + 1);

    std::byte scratch[4];
    EXPECT_EQ(read_direct(12, 1, scratch), io_status::nonexistent_record);
    EXPECT_EQ(write_direct(12, 1, std::as_bytes(std::span(page))), io_status::ok);
    EXPECT_EQ(write_direct(12, 3, std::as_bytes(std::span(page))), io_status::ok);  // skips record 2
    EXPECT_EQ(fs::file_size(path("model")), 3u * kRecord);
    EXPECT_EQ(write_direct(12, 4, bytes_of("short")), io_status::ok);  // padded with zeros
    EXPECT_EQ(fs::file_size(path("model")), 4u * kRecord);
    EXPECT_EQ(sync_unit(12), io_status::ok);

    EXPECT_EQ(read_direct(12, 3, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, page);
    EXPECT_EQ(read_direct(12, 2, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, std::vector<std::int32_t>(kRecord / 4, 0));
    EXPECT_EQ(read_direct(12, 4, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(std::memcmp(back.data(), "short", 5), 0);
    EXPECT_EQ(back.back(), 0);
    EXPECT_EQ(read_direct(12, 5, scratch), io_status::nonexistent_record);
    EXPECT_EQ(read_direct(12, 0, scratch), io_status::record_out_of_range);
    std::vector<std::byte> too_long(kRecord + 1);
    EXPECT_EQ(write_direct(12, 1, too_long), io_status::output_overflows_record);
    EXPECT_EQ(read_direct(12, 1, too_long), io_status::input_requires_too_much);
    EXPECT_EQ(rewind_unit(12), io_status::mixed_access);
    EXPECT_EQ(close_unit(12), io_status::ok);

    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::Old, kRecord)), io_status::ok);
    EXPECT_EQ(read_direct(12, 1, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, page);
}

// Records written together land where each written alone would; a simulated
// failure at the third of five leaves the two before it written and the rest
// as they were; a record of the wrong length is refused before anything is
// written.
TEST_F(UnitsTest, DirectRecordsWrittenTogetherAsOneByOne) {
    constexpr int kRecord = 65536;
    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::New, kRecord)), io_status::ok);
    std::vector<std::vector<std::int32_t>> pages(5, std::vector<std::int32_t>(kRecord / 4));
    std::vector<std::span<const std::byte>> records;
    for (std::size_t r = 0; r < pages.size(); ++r) {
        for (std::size_t i = 0; i < pages[r].size(); ++i) pages[r][i] = static_cast<std::int32_t>(r * 100003 + i);
        records.push_back(std::as_bytes(std::span(pages[r])));
    }
    std::vector<std::int32_t> back(kRecord / 4);
    EXPECT_EQ(write_direct_records(12, 2, records), io_status::ok);
    EXPECT_EQ(direct_record_count(12), 6);
    for (int r = 0; r < 5; ++r) {
        ASSERT_EQ(read_direct(12, r + 2, std::as_writable_bytes(std::span(back))), io_status::ok);
        EXPECT_EQ(back, pages[static_cast<std::size_t>(r)]) << "record " << r + 2;
    }

    const std::vector<std::int32_t> zeros(kRecord / 4, 0);
    for (int r = 1; r <= 6; ++r) ASSERT_EQ(write_direct(12, r, std::as_bytes(std::span(zeros))), io_status::ok);
    simulate_write_failure(3, io_status::no_space);
    EXPECT_EQ(write_direct_records(12, 1, records), io_status::no_space);
    simulate_write_failure(0);
    for (int r = 1; r <= 5; ++r) {
        ASSERT_EQ(read_direct(12, r, std::as_writable_bytes(std::span(back))), io_status::ok);
        EXPECT_EQ(back, r <= 2 ? pages[static_cast<std::size_t>(r - 1)] : zeros) << "record " << r;
    }

    std::vector<std::byte> short_record(kRecord - 4);
    const std::vector<std::span<const std::byte>> mixed{records[0], short_record};
    EXPECT_EQ(write_direct_records(12, 1, mixed), io_status::output_overflows_record);
    ASSERT_EQ(read_direct(12, 1, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, pages[0]);
    EXPECT_EQ(close_unit(12), io_status::ok);
}

// Past a few megabytes a direct file's data is handed to the disk (or, for
// one synced in steps as the model file is, made durable) while the writing
// goes on: two files written in turns, one of each kind, records rewritten
// after that, and the file closed and reopened keep every record as last
// written.
TEST_F(UnitsTest, DirectFilesWrittenPastTheWritebackSizeKeepEveryRecord) {
    constexpr int kRecord = 65536, kRecords = 300;  // more than twice the writeback size, past a durable step
    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::New, kRecord)), io_status::ok);
    ASSERT_EQ(sync_unit_in_steps(12), io_status::ok);
    ASSERT_EQ(open_unit(13, direct("other", UnitStatus::New, kRecord)), io_status::ok);
    std::vector<std::int32_t> page(kRecord / 4), back(kRecord / 4);
    const auto fill = [&](int unit, int record, int round) {
        for (std::size_t k = 0; k < page.size(); ++k)
            page[k] = static_cast<std::int32_t>(unit * 1000003 + record * 7919 + round * 104729 + static_cast<int>(k));
    };
    for (int round = 0; round < 2; ++round) {
        for (int record = 1; record <= kRecords; ++record) {
            if (round == 1 && record % 3 != 0) continue;  // the second round rewrites every third record
            for (const int unit : {12, 13}) {
                fill(unit, record, round);
                ASSERT_EQ(write_direct(unit, record, std::as_bytes(std::span(page))), io_status::ok);
            }
        }
    }
    wait_for_background_work();  // the disk has been asked to write both files out
    EXPECT_EQ(sync_unit(12), io_status::ok);
    EXPECT_EQ(close_unit(12), io_status::ok);
    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::Old, kRecord)), io_status::ok);
    for (const int unit : {12, 13}) {
        EXPECT_EQ(direct_record_count(unit), kRecords);
        for (int record = 1; record <= kRecords; ++record) {
            fill(unit, record, record % 3 == 0 ? 1 : 0);
            ASSERT_EQ(read_direct(unit, record, std::as_writable_bytes(std::span(back))), io_status::ok);
            ASSERT_EQ(back, page) << "unit " << unit << " record " << record;
        }
        EXPECT_EQ(close_unit(unit), io_status::ok);
    }
}

// A sequential file synced in steps has its data made durable on the
// platform's thread while it is written: its records all stay as written,
// also when the unit is closed while a step still waits and another file then
// takes its descriptor number (the step leaves that file alone). A unit
// closed, or a number that names none, refuses the request.
TEST_F(UnitsTest, SequentialFileSyncedInStepsKeepsEveryRecord) {
    constexpr std::size_t kWidth = 72, kLines = 500000;  // 35 MiB: past two steps
    std::string text(kWidth * kLines, ' ');
    for (std::size_t i = 0; i < kLines; ++i) {
        const std::string number = std::to_string(i);
        text.replace(i * kWidth, number.size(), number);
    }
    ASSERT_EQ(open_unit(12, text_spec(path("interface"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(sync_unit_in_steps(12), io_status::ok);
    int done = 0;
    ASSERT_EQ(write_lines(12, text, kWidth, done), io_status::ok);
    EXPECT_EQ(done, static_cast<int>(kLines));
    EXPECT_EQ(sync_unit(12), io_status::ok);
    ASSERT_EQ(write_lines(12, std::string_view(text).substr(0, kWidth * kLines / 2), kWidth, done), io_status::ok);
    EXPECT_EQ(close_unit(12), io_status::ok);
    ASSERT_EQ(open_unit(13, text_spec(path("other"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(write_line(13, "the other file"), io_status::ok);
    wait_for_background_work();
    EXPECT_EQ(close_unit(13), io_status::ok);

    std::string expected;
    for (std::size_t i = 0; i < kLines + kLines / 2; ++i)
        expected.append(text, (i % kLines) * kWidth, kWidth).push_back('\n');
    EXPECT_TRUE(file_bytes("interface") == expected);
    EXPECT_EQ(file_bytes("other"), "the other file\n");

    ASSERT_EQ(open_unit(14, direct("model", UnitStatus::New, 64)), io_status::ok);
    EXPECT_EQ(sync_unit_in_steps(14), io_status::ok);
    EXPECT_EQ(close_unit(14), io_status::ok);
    EXPECT_EQ(sync_unit_in_steps(14), io_status::open_required);
    EXPECT_EQ(sync_unit_in_steps(-1), io_status::invalid_unit);
}

// A long run of records written together goes around the system's cache
// where its memory is page aligned, through it where not: either way every
// record reads back as the run wrote it, over records written and read one by
// one before (a stale copy in the cache would show), and after a reopen.
TEST_F(UnitsTest, ALongRunOfDirectRecordsReadsBackAsWritten) {
    constexpr int kRecord = 65536, kRecords = 200;  // 12.5 MiB: past the size that goes around the cache
    constexpr std::size_t kWords = kRecord / 4;
    const std::size_t bytes = (kRecords * kWords + 1) * sizeof(std::int32_t);
    auto* block = static_cast<std::int32_t*>(map_zeroed(bytes));
    ASSERT_NE(block, nullptr);
    std::vector<std::int32_t> back(kWords), page(kWords);
    const auto word = [](int record, int round, std::size_t k) {
        return static_cast<std::int32_t>(record * 7919 + round * 104729 + static_cast<int>(k));
    };
    struct Case {
        const char* name;
        std::size_t shift;  // words from the block's page-aligned start
    };
    for (const Case c : {Case{"aligned", 0}, Case{"unaligned", 1}}) {
        ASSERT_EQ(open_unit(12, direct(c.name, UnitStatus::New, kRecord)), io_status::ok);
        for (int record = 2; record <= kRecords + 1; ++record) {
            for (std::size_t k = 0; k < kWords; ++k) page[k] = word(record, 0, k);
            ASSERT_EQ(write_direct(12, record, std::as_bytes(std::span(page))), io_status::ok);
            ASSERT_EQ(read_direct(12, record, std::as_writable_bytes(std::span(back))), io_status::ok);
        }
        std::vector<std::span<const std::byte>> records;
        for (int r = 0; r < kRecords; ++r) {
            std::int32_t* at = block + c.shift + static_cast<std::size_t>(r) * kWords;
            for (std::size_t k = 0; k < kWords; ++k) at[k] = word(r + 2, 1, k);
            records.push_back(std::as_bytes(std::span<const std::int32_t>(at, kWords)));
        }
        ASSERT_EQ(write_direct_records(12, 2, records), io_status::ok) << c.name;
        for (const bool reopened : {false, true}) {
            if (reopened) {
                ASSERT_EQ(close_unit(12), io_status::ok);
                ASSERT_EQ(open_unit(12, direct(c.name, UnitStatus::Old, kRecord)), io_status::ok);
            }
            EXPECT_EQ(direct_record_count(12), kRecords + 1) << c.name;
            for (int record = 2; record <= kRecords + 1; ++record) {
                for (std::size_t k = 0; k < kWords; ++k) page[k] = word(record, 1, k);
                ASSERT_EQ(read_direct(12, record, std::as_writable_bytes(std::span(back))), io_status::ok);
                ASSERT_EQ(back, page) << c.name << " record " << record << (reopened ? " reopened" : "");
            }
        }
        EXPECT_EQ(close_unit(12), io_status::ok);
    }
    unmap_zeroed(block, bytes);
}

// A regular file read in order has its next block read on another thread:
// the records come out whole and in order across every block border, in both
// forms, however each is taken; and a close in the middle of the file, while
// a block is being read ahead, leaves nothing behind.
TEST_F(UnitsTest, AFileReadAheadGivesEveryRecordInOrder) {
    constexpr int kRecords = 30000;  // about 3 MB: the blocks read ahead and their borders
    const auto record = [](int k) {
        std::string r(static_cast<std::size_t>(40 + k % 131), ' ');
        for (std::size_t i = 0; i < r.size(); i += 7) r[i] = static_cast<char>('a' + (k + static_cast<int>(i)) % 26);
        return r;
    };
    ASSERT_EQ(open_unit(10, text_spec(path("f"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(open_unit(11, unformatted("u", UnitStatus::New)), io_status::ok);
    for (int k = 1; k <= kRecords; ++k) {
        ASSERT_EQ(write_line(10, record(k)), io_status::ok);
        ASSERT_EQ(write_record(11, bytes_of(record(k))), io_status::ok);
    }
    struct Case {
        int unit;
        bool buffered;  // taken through BufferedRecords where it can, else one by one
    };
    for (const Case c : {Case{10, false}, Case{10, true}, Case{11, false}, Case{11, true}}) {
        ASSERT_EQ(rewind_unit(c.unit), io_status::ok);
        const UnitForm form = c.unit == 10 ? UnitForm::Formatted : UnitForm::Unformatted;
        std::string line;
        std::vector<std::byte> buffer(200);
        int k = 0;
        for (;;) {
            if (c.buffered) {
                BufferedRecords records(c.unit, form);
                std::string_view r;
                while (records.next(r)) {
                    ++k;
                    ASSERT_EQ(r, record(k)) << "unit " << c.unit << " buffered record " << k;
                }
            }
            int length = 0;
            const int status = form == UnitForm::Formatted ? read_line(c.unit, line) : read_record(c.unit, buffer, length);
            if (status == io_status::end_of_file) break;
            ASSERT_EQ(status, io_status::ok) << "unit " << c.unit << " record " << k + 1;
            if (form == UnitForm::Unformatted)
                line.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
            ++k;
            ASSERT_EQ(line, record(k)) << "unit " << c.unit << " record " << k;
        }
        EXPECT_EQ(k, kRecords) << "unit " << c.unit << (c.buffered ? " buffered" : "");
    }
    for (const int unit : {10, 11}) {
        ASSERT_EQ(rewind_unit(unit), io_status::ok);
        std::string line;
        std::vector<std::byte> buffer(200);
        int length = 0;
        ASSERT_EQ(unit == 10 ? read_line(unit, line) : read_record(unit, buffer, length), io_status::ok);
        EXPECT_EQ(close_unit(unit), io_status::ok);
    }
}

// A block read ahead stands for the file only until the file changes: a
// write through the unit, or another program while this one waits
// (release_waiting_output); the next read finds the file as it is then.
TEST_F(UnitsTest, ABlockReadAheadIsNotTakenAfterTheFileChanged) {
    constexpr int kLine = 64;  // with its line end: the first block ends after 1024 lines
    constexpr int kLines = 40000;
    std::string text;
    for (int k = 0; k < kLines; ++k) text += std::string(kLine - 1, static_cast<char>('a' + k % 26)) + '\n';
    const std::string changed(kLine - 1, 'Z');

    // The unit writes the last line before the block read ahead, which ends
    // the file there.
    write_file("f", text);
    ASSERT_EQ(open_unit(10, text_spec(path("f"), UnitStatus::Old)), io_status::ok);
    std::string line;
    for (int k = 0; k < 1023; ++k) ASSERT_EQ(read_line(10, line), io_status::ok);
    wait_for_background_work();  // the block after the first is read
    ASSERT_EQ(write_line(10, changed), io_status::ok);
    EXPECT_EQ(read_line(10, line), io_status::end_of_file);
    ASSERT_EQ(rewind_unit(10), io_status::ok);
    const std::vector<std::string> lines = read_all_lines(10);
    ASSERT_EQ(lines.size(), 1024u);
    EXPECT_EQ(lines.back(), changed);
    ASSERT_EQ(close_unit(10), io_status::ok);

    // Another writer changes the first line of the block read ahead.
    write_file("f", text);
    ASSERT_EQ(open_unit(10, text_spec(path("f"), UnitStatus::Old)), io_status::ok);
    for (int k = 0; k < 1024; ++k) ASSERT_EQ(read_line(10, line), io_status::ok);
    wait_for_background_work();
    const int fd = ::open(path("f").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string bytes = changed + '\n';
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 1024 * kLine), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    release_waiting_output();
    ASSERT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(line, changed);
    ASSERT_EQ(close_unit(10), io_status::ok);
}

// A sequential file's data too is handed to the disk every few megabytes
// while the writing goes on: records of both forms (some larger than the
// buffer) past twice the writeback size, then a write in the middle that cuts
// the file, read back after a close as last written.
TEST_F(UnitsTest, SequentialFilesWrittenPastTheWritebackSizeKeepEveryRecord) {
    constexpr int kRecords = 2600, kCut = 2000;  // about 20 MB in each form
    const auto record = [](int k, int round) {
        std::string r(k % 100 == 7 ? 70000 : 7000 + k % 13, ' ');
        for (std::size_t i = 0; i < r.size(); i += 97) r[i] = static_cast<char>('a' + (k * 7 + round + static_cast<int>(i)) % 26);
        return r;
    };
    ASSERT_EQ(open_unit(10, text_spec(path("f"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(open_unit(11, unformatted("u", UnitStatus::New)), io_status::ok);
    for (int k = 1; k <= kRecords; ++k) {
        ASSERT_EQ(write_line(10, record(k, 0)), io_status::ok);
        ASSERT_EQ(write_record(11, bytes_of(record(k, 0))), io_status::ok);
    }
    wait_for_background_work();
    for (const int unit : {10, 11}) {
        ASSERT_EQ(rewind_unit(unit), io_status::ok);
        std::string line;
        std::vector<std::byte> buffer(80000);
        int length = 0;
        for (int k = 1; k < kCut; ++k)
            ASSERT_EQ(unit == 10 ? read_line(unit, line) : read_record(unit, buffer, length), io_status::ok);
        for (int k = kCut; k <= kCut + 300; ++k) {
            const std::string r = record(k, 1);
            ASSERT_EQ(unit == 10 ? write_line(unit, r) : write_record(unit, bytes_of(r)), io_status::ok);
        }
        wait_for_background_work();
        EXPECT_EQ(close_unit(unit), io_status::ok);
    }
    ASSERT_EQ(open_unit(10, text_spec(path("f"), UnitStatus::Old)), io_status::ok);
    ASSERT_EQ(open_unit(11, unformatted("u", UnitStatus::Old)), io_status::ok);
    const std::vector<std::string> lines = read_all_lines(10);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCut + 300));
    std::vector<std::byte> buffer(80000);
    for (int k = 1; k <= kCut + 300; ++k) {
        const std::string want = record(k, k < kCut ? 0 : 1);
        ASSERT_EQ(lines[static_cast<std::size_t>(k - 1)], want) << "line " << k;
        int length = 0;
        ASSERT_EQ(read_record(11, buffer, length), io_status::ok) << "record " << k;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length)), want)
            << "record " << k;
    }
    int length = 0;
    EXPECT_EQ(read_record(11, buffer, length), io_status::end_of_file);
}

TEST_F(UnitsTest, ExtendingADirectFileGivesZeroRecordsAndFailsPastTheFileSizeLimit) {
    constexpr int kRecord = 65536;
    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::New, kRecord)), io_status::ok);
    std::vector<std::int32_t> page(kRecord / 4, 7), back(kRecord / 4);
    const std::vector<std::int32_t> zeros(kRecord / 4, 0);
    EXPECT_EQ(write_direct(12, 1, std::as_bytes(std::span(page))), io_status::ok);
    EXPECT_EQ(extend_direct(12, 3), io_status::ok);
    EXPECT_EQ(direct_record_count(12), 3);
    EXPECT_EQ(read_direct(12, 3, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, zeros);
    EXPECT_EQ(flush_unit(12), io_status::ok);  // the file takes the length
    EXPECT_EQ(fs::file_size(path("model")), 3u * kRecord);
    EXPECT_EQ(extend_direct(12, 2), io_status::ok);  // never shortens
    EXPECT_EQ(read_direct(12, 1, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, page);
    EXPECT_EQ(extend_direct(12, 0), io_status::record_out_of_range);

    // Records added before the file takes its length: one written past them
    // leaves them zeros, a cut takes them off, and a sync or a close gives
    // the file the unit's length.
    EXPECT_EQ(extend_direct(12, 6), io_status::ok);
    EXPECT_EQ(write_direct(12, 5, std::as_bytes(std::span(page))), io_status::ok);
    for (const int record : {4, 6}) {
        std::fill(back.begin(), back.end(), 1);
        EXPECT_EQ(read_direct(12, record, std::as_writable_bytes(std::span(back))), io_status::ok);
        EXPECT_EQ(back, zeros) << "record " << record;
    }
    EXPECT_EQ(read_direct(12, 5, std::as_writable_bytes(std::span(back))), io_status::ok);
    EXPECT_EQ(back, page);
    EXPECT_EQ(read_direct(12, 7, std::as_writable_bytes(std::span(back))), io_status::nonexistent_record);
    EXPECT_EQ(truncate_direct(12, 3), io_status::ok);
    EXPECT_EQ(direct_record_count(12), 3);
    EXPECT_EQ(fs::file_size(path("model")), 3u * kRecord);
    EXPECT_EQ(extend_direct(12, 4), io_status::ok);
    EXPECT_EQ(sync_unit(12), io_status::ok);
    EXPECT_EQ(fs::file_size(path("model")), 4u * kRecord);
    EXPECT_EQ(extend_direct(12, 5), io_status::ok);
    EXPECT_EQ(close_unit(12), io_status::ok);
    EXPECT_EQ(fs::file_size(path("model")), 5u * kRecord);
    ASSERT_EQ(open_unit(12, direct("model", UnitStatus::Old, kRecord)), io_status::ok);
    EXPECT_EQ(direct_record_count(12), 5);
    EXPECT_EQ(truncate_direct(12, 3), io_status::ok);

    // Past the process's file-size limit the extension fails as a write there
    // would, and the file keeps its length.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4u * kRecord;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int past_limit = extend_direct(12, 5);
    const int within_limit = extend_direct(12, 4);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_EQ(past_limit, io_status::no_space);
    EXPECT_EQ(within_limit, io_status::ok);
    EXPECT_EQ(direct_record_count(12), 4);
    EXPECT_EQ(close_unit(12), io_status::ok);
    EXPECT_EQ(fs::file_size(path("model")), 4u * kRecord);
}

// --- Scratch files, close disposition, units and files ---

TEST_F(UnitsTest, ScratchFileLeavesNothingBehind) {
    const fs::path scratch_dir = dir_ / "tmp";
    fs::create_directory(scratch_dir);
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", scratch_dir.c_str(), 1);

    UnitSpec spec;
    spec.status = UnitStatus::Scratch;
    const int opened = open_unit(13, spec);
    if (old) ::setenv("TMPDIR", saved.c_str(), 1); else ::unsetenv("TMPDIR");
    ASSERT_EQ(opened, io_status::ok);
    EXPECT_EQ(unit_file_name(13), "");
    EXPECT_FALSE(unit_has_file_name(13));
    EXPECT_EQ(write_line(13, "temporary"), io_status::ok);
    EXPECT_EQ(rewind_unit(13), io_status::ok);
    EXPECT_EQ(read_all_lines(13), std::vector<std::string>{"temporary"});
    EXPECT_EQ(close_unit(13, UnitDisposition::Keep), io_status::ok);
    EXPECT_TRUE(fs::is_empty(scratch_dir));
}

TEST_F(UnitsTest, CloseKeepsOrDeletes) {
    ASSERT_EQ(open_unit(14, text_spec(path("keep"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(open_unit(15, text_spec(path("gone"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(close_unit(14), io_status::ok);
    EXPECT_EQ(close_unit(15, UnitDisposition::Delete), io_status::ok);
    EXPECT_TRUE(file_exists(path("keep")));
    EXPECT_FALSE(file_exists(path("gone")));
    EXPECT_FALSE(unit_is_open(14));
    EXPECT_EQ(close_unit(14), io_status::ok);  // not connected: nothing to do
}

TEST_F(UnitsTest, OneFileIsNeverOpenOnTwoUnits) {
    ASSERT_EQ(open_unit(16, text_spec(path("shared"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(unit_of_file(path("shared")), 16);
    EXPECT_EQ(unit_of_file(dir_.string() + "/./shared"), 16);  // same file under another name
    EXPECT_EQ(unit_file_name(16), path("shared"));
    EXPECT_TRUE(unit_has_file_name(16));
    EXPECT_FALSE(unit_has_file_name(17));  // not connected
    EXPECT_EQ(open_unit(17, text_spec(path("shared"), UnitStatus::Old)), io_status::unit_already_open);
    EXPECT_FALSE(unit_is_open(17));
    EXPECT_EQ(unit_of_file(path("other")), -1);

    // Reopening a connected unit on another file closes the first one, data kept.
    EXPECT_EQ(write_line(16, "written before the reopen"), io_status::ok);
    ASSERT_EQ(open_unit(16, text_spec(path("other"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(unit_of_file(path("shared")), -1);
    EXPECT_EQ(unit_of_file(path("other")), 16);
    EXPECT_EQ(file_bytes("shared"), "written before the reopen\n");
}

TEST_F(UnitsTest, StandardUnitsAreConnectedAndComeBackAfterClose) {
    EXPECT_TRUE(unit_is_open(5));
    EXPECT_TRUE(unit_is_open(6));
    EXPECT_FALSE(unit_is_open(7));
    EXPECT_EQ(close_unit(6), io_status::ok);  // a standard stream stays connected
    EXPECT_TRUE(unit_is_open(6));

    ASSERT_EQ(open_unit(6, text_spec(path("run.log"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(open_unit(5, text_spec(path("run.log"), UnitStatus::Old)), io_status::unit_already_open);
    write_file("input", "from a file\n");
    ASSERT_EQ(open_unit(5, text_spec(path("input"), UnitStatus::Old)), io_status::ok);
    std::string line;
    EXPECT_EQ(read_line(5, line), io_status::ok);
    EXPECT_EQ(line, "from a file");
    EXPECT_EQ(write_line(6, "to the log"), io_status::ok);
    EXPECT_EQ(close_unit(6), io_status::ok);
    EXPECT_EQ(file_bytes("run.log"), "to the log\n");
    EXPECT_TRUE(unit_is_open(6));
    EXPECT_EQ(unit_file_name(6), "");
    EXPECT_FALSE(unit_has_file_name(6));

    ASSERT_EQ(open_unit(30, text_spec(path("left open"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(write_line(30, "flushed by reset"), io_status::ok);
    reset_units();
    EXPECT_FALSE(unit_is_open(30));
    EXPECT_EQ(unit_file_name(5), "");
    EXPECT_EQ(file_bytes("left open"), "flushed by reset\n");
}

// --- Write-through units and locks ---

TEST_F(UnitsTest, WriteThroughRecordsAreInTheFileAtOnce) {
    UnitSpec spec = text_spec(path("journal"), UnitStatus::New);
    spec.write_through = true;
    ASSERT_EQ(open_unit(20, spec), io_status::ok);
    ASSERT_EQ(open_unit(21, text_spec(path("buffered"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(write_line(20, "SET END"), io_status::ok);
    EXPECT_EQ(write_line(21, "SET END"), io_status::ok);
    // Nothing flushed: a process killed now keeps the write-through record only.
    EXPECT_EQ(file_bytes("journal"), "SET END\n");
    EXPECT_EQ(file_bytes("buffered"), "");

    // A held record goes out with the next one.
    EXPECT_EQ(write_line_held(20, " #"), io_status::ok);
    EXPECT_EQ(file_bytes("journal"), "SET END\n");
    EXPECT_EQ(write_line(20, "EXIT"), io_status::ok);
    EXPECT_EQ(file_bytes("journal"), "SET END\n #\nEXIT\n");

    // Measuring the cost: units opened while write-through is not honoured buffer.
    honour_write_through(false);
    UnitSpec measured = text_spec(path("measured"), UnitStatus::New);
    measured.write_through = true;
    ASSERT_EQ(open_unit(22, measured), io_status::ok);
    honour_write_through(true);
    EXPECT_EQ(write_line(22, "x"), io_status::ok);
    EXPECT_EQ(file_bytes("measured"), "");
}

TEST_F(UnitsTest, KeptRecordsWaitForTheProgramsNextWait) {
    UnitSpec log = text_spec(path("run log"), UnitStatus::New);
    log.kept_until_wait = true;
    UnitSpec journal = text_spec(path("journal"), UnitStatus::New);
    journal.write_through = true;
    ASSERT_EQ(open_unit(20, log), io_status::ok);
    ASSERT_EQ(open_unit(21, journal), io_status::ok);
    EXPECT_EQ(write_line(20, " #"), io_status::ok);
    EXPECT_EQ(write_line_held(21, "SET END"), io_status::ok);
    EXPECT_EQ(write_line(20, " SET END"), io_status::ok);
    EXPECT_EQ(file_bytes("run log"), "");
    // The end of a command: the journal's held record goes, the log's wait.
    flush_units_not_waiting();
    EXPECT_EQ(file_bytes("journal"), "SET END\n");
    EXPECT_EQ(file_bytes("run log"), "");
    release_waiting_output();
    EXPECT_EQ(file_bytes("run log"), " #\n SET END\n");
    EXPECT_EQ(write_line(20, " EXIT"), io_status::ok);
    flush_all_units();  // the end of the run
    EXPECT_EQ(file_bytes("run log"), " #\n SET END\n EXIT\n");

    // Kept units beyond the room for them write through; a closed one makes room.
    std::vector<bool> waited;
    for (int k = 0; k < 10; ++k) {
        const std::string name = "log" + std::to_string(k);
        UnitSpec more = text_spec(path(name), UnitStatus::New);
        more.kept_until_wait = true;
        ASSERT_EQ(open_unit(30 + k, more), io_status::ok);
        EXPECT_EQ(write_line(30 + k, "x"), io_status::ok);
        waited.push_back(file_bytes(name).empty());
    }
    EXPECT_TRUE(waited.front());
    EXPECT_FALSE(waited.back());
    ASSERT_EQ(close_unit(20), io_status::ok);
    UnitSpec again = text_spec(path("again"), UnitStatus::New);
    again.kept_until_wait = true;
    ASSERT_EQ(open_unit(20, again), io_status::ok);
    EXPECT_EQ(write_line(20, "x"), io_status::ok);
    EXPECT_EQ(file_bytes("again"), "");
    release_waiting_output();
    EXPECT_EQ(file_bytes("again"), "x\n");
}

// At a command's end the kept records go once about a second has passed
// since they last went there, and not before.
TEST_F(UnitsTest, KeptRecordsGoAtACommandsEndASecondAfterTheyLastWent) {
    using std::chrono::milliseconds;
    UnitSpec log = text_spec(path("run log"), UnitStatus::New);
    log.kept_until_wait = true;
    ASSERT_EQ(open_unit(20, log), io_status::ok);
    // Later than any reading an earlier test may have given.
    const auto start = std::chrono::steady_clock::now() + std::chrono::hours(1);
    const struct {
        milliseconds at;
        const char* record;
        const char* in_file;
    } steps[] = {
        {milliseconds(0), "A", "A\n"},
        {milliseconds(400), "B", "A\n"},
        {milliseconds(990), "C", "A\n"},
        {milliseconds(1000), "D", "A\nB\nC\nD\n"},
        {milliseconds(1500), "E", "A\nB\nC\nD\n"},
        {milliseconds(2100), "F", "A\nB\nC\nD\nE\nF\n"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(write_line(20, step.record), io_status::ok);
        release_waiting_output_now_and_then(start + step.at);
        EXPECT_EQ(file_bytes("run log"), step.in_file) << "after " << step.record;
    }
}

// A child process writes kept records and console text, then meets SIGNAL
// (raised by RAISE); the records and the text must be in their files when it
// has ended by that signal.
TEST_F(UnitsTest, ASignalThatEndsTheRunFirstWritesWhatWaits) {
    struct Case {
        int signal;
        void (*raise)(int);
        bool kept;  // SIGKILL cannot be caught: what waited is lost
    };
    const Case cases[] = {
        {SIGTERM, [](int s) { ::raise(s); }, true},
        {SIGHUP, [](int s) { ::raise(s); }, true},
        {SIGPIPE, [](int s) { ::raise(s); }, true},
        {SIGABRT, [](int) { std::abort(); }, true},
        {SIGKILL, [](int s) { ::raise(s); }, false},
    };
    for (const Case& c : cases) {
        const std::string log = "log" + std::to_string(c.signal);
        const std::string out = "out" + std::to_string(c.signal);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = ::open(path(out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) ::_exit(2);
            UnitSpec spec = text_spec(path(log), UnitStatus::New);
            spec.kept_until_wait = true;
            if (open_unit(20, spec) != io_status::ok || write_line(20, "before the signal") != io_status::ok) ::_exit(3);
            console_write("shown before the signal\n");
            c.raise(c.signal);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.signal << " status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(file_bytes(log), c.kept ? "before the signal\n" : "") << c.signal;
        if (c.kept) {
            EXPECT_EQ(file_bytes(out), "shown before the signal\n") << c.signal;
        }
    }
}

TEST_F(UnitsTest, AFailedWriteThroughRecordLeavesTheFileWhole) {
    UnitSpec spec = text_spec(path("journal"), UnitStatus::New);
    spec.write_through = true;
    ASSERT_EQ(open_unit(20, spec), io_status::ok);
    EXPECT_EQ(write_line(20, "one"), io_status::ok);
    if (fs::exists("/dev/full")) {
        UnitSpec full = text_spec("/dev/full", UnitStatus::Old);
        full.write_through = true;
        full.position = UnitPosition::Append;
        ASSERT_EQ(open_unit(23, full), io_status::ok);
        EXPECT_EQ(write_line(23, "lost"), io_status::no_space);  // seen by the write that met it
        EXPECT_EQ(write_line(23, "lost again"), io_status::no_space);
    }
    simulate_write_failure(1);
    EXPECT_EQ(write_line(20, "lost"), io_status::write_error);
    EXPECT_EQ(write_line(20, "two"), io_status::ok);
    EXPECT_EQ(file_bytes("journal"), "one\ntwo\n");
}

TEST_F(UnitsTest, ALockIsRefusedToAnotherRunAndGoesWithTheUnit) {
    ASSERT_EQ(open_unit(24, direct("model", UnitStatus::New, 16)), io_status::ok);
    EXPECT_EQ(lock_unit(24), io_status::ok);
    EXPECT_EQ(lock_unit(24), io_status::ok);  // taking it again is harmless
    EXPECT_EQ(lock_unit(25), io_status::open_required);
    EXPECT_EQ(lock_unit(5), io_status::ok);   // standard streams have nothing to lock

    // Another run opens the file for itself: its lock is refused, not waited for.
    const int other = ::open(path("model").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(close_unit(24), io_status::ok);
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    // And while that run holds it, this one is told so.
    ASSERT_EQ(open_unit(24, direct("model", UnitStatus::Old, 16)), io_status::ok);
    EXPECT_EQ(lock_unit(24), io_status::file_readonly_or_locked);
    ::close(other);
    EXPECT_EQ(lock_unit(24), io_status::ok);
}

TEST_F(UnitsTest, AnExistingFileIsFoundWhateverItsLetterCase) {
    write_file("two.jnl", "SET END\n");
    // Old finds it; the unit knows the file's true name.
    ASSERT_EQ(open_unit(26, text_spec(path("TWO.JNL"), UnitStatus::Old)), io_status::ok);
    EXPECT_EQ(unit_file_name(26), path("two.jnl"));
    EXPECT_EQ(unit_of_file(path("Two.Jnl")), 26);
    EXPECT_EQ(close_unit(26), io_status::ok);
    // A new file is made under the name as given.
    ASSERT_EQ(open_unit(27, text_spec(path("TWO.JNL"), UnitStatus::New)), io_status::ok);
    EXPECT_EQ(close_unit(27), io_status::ok);
    EXPECT_TRUE(fs::exists(path("TWO.JNL")));
    // Now two files differ only in case: the exact name is needed.
    EXPECT_EQ(open_unit(28, text_spec(path("Two.jnl"), UnitStatus::Old)), io_status::file_not_found);
    EXPECT_EQ(files_differing_in_case(path("Two.jnl")).size(), 2u);
    EXPECT_EQ(open_unit(28, text_spec(path("TWO.JNL"), UnitStatus::Old)), io_status::ok);
    EXPECT_TRUE(files_differing_in_case(path("none")).empty());
}

// --- Simulated failures and the status mapping ---

TEST_F(UnitsTest, TheNthWriteFails) {
    ASSERT_EQ(open_unit(18, text_spec(path("f"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(open_unit(19, direct("d", UnitStatus::New, 16)), io_status::ok);
    simulate_write_failure(2);
    EXPECT_EQ(write_line(18, "1"), io_status::ok);
    EXPECT_EQ(write_line(18, "2"), io_status::write_error);
    EXPECT_EQ(write_line(18, "3"), io_status::ok);
    simulate_write_failure(1, io_status::no_space);
    EXPECT_EQ(write_direct(19, 1, bytes_of("x")), io_status::no_space);
    EXPECT_EQ(write_direct(19, 1, bytes_of("x")), io_status::ok);
    simulate_write_failure(1);
    simulate_write_failure(0);  // cancelled
    EXPECT_EQ(write_line(18, "4"), io_status::ok);
    EXPECT_EQ(close_unit(18), io_status::ok);
    EXPECT_EQ(file_bytes("f"), "1\n3\n4\n");
    EXPECT_EQ(close_unit(19), io_status::ok);
    EXPECT_EQ(fs::file_size(path("d")), 16u);
}

TEST_F(UnitsTest, BatchesOfRecordsAreTheRecordsOneByOne) {
    // Enough records to cross the buffer several times; the same file as the
    // records written one at a time, in both forms, and framed by the caller.
    // Widths of whole 8-byte words are copied word by word.
    int done = -1;
    for (const std::size_t width : {std::size_t{12}, std::size_t{24}}) {
        SCOPED_TRACE(width);
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += std::string(width - 1, static_cast<char>('a' + i % 26)) + std::to_string(i % 10);
        std::string framed;
        std::array<char, 4> frame{};
        record_frame(width, frame);
        for (std::size_t at = 0; at < text.size(); at += width)
            framed += std::string(frame.data(), 4) + text.substr(at, width) + std::string(frame.data(), 4);
        ASSERT_EQ(open_unit(30, text_spec(path("batch"), UnitStatus::Replace)), io_status::ok);
        ASSERT_EQ(open_unit(31, text_spec(path("single"), UnitStatus::Replace)), io_status::ok);
        ASSERT_EQ(open_unit(32, unformatted("batch.bin", UnitStatus::Replace)), io_status::ok);
        ASSERT_EQ(open_unit(33, unformatted("single.bin", UnitStatus::Replace)), io_status::ok);
        ASSERT_EQ(open_unit(36, unformatted("framed.bin", UnitStatus::Replace)), io_status::ok);
        EXPECT_EQ(write_lines(30, text, width, done), io_status::ok);
        EXPECT_EQ(done, 5000);
        EXPECT_EQ(write_records(32, bytes_of(text), width, done), io_status::ok);
        EXPECT_EQ(done, 5000);
        EXPECT_EQ(write_framed_records(36, bytes_of(framed), width, done), io_status::ok);
        EXPECT_EQ(done, 5000);
        for (std::size_t at = 0; at < text.size(); at += width) {
            ASSERT_EQ(write_line(31, text.substr(at, width)), io_status::ok);
            ASSERT_EQ(write_record(33, bytes_of(text.substr(at, width))), io_status::ok);
        }
        for (const int unit : {30, 31, 32, 33, 36}) ASSERT_EQ(close_unit(unit), io_status::ok);
        EXPECT_EQ(file_bytes("batch"), file_bytes("single"));
        EXPECT_EQ(file_bytes("batch.bin"), file_bytes("single.bin"));
        EXPECT_EQ(file_bytes("framed.bin"), file_bytes("single.bin"));
    }

    // A failure is counted per record: the records before it are written,
    // DONE counts them and the one that failed is missing.
    // Framed by the caller, each record goes to the unit without its frames.
    enum class Writer { Lines, Records, Framed };
    struct Case {
        Writer writer;
        const char* name;
        std::string expected;
    };
    const std::string framed_ab("\x02\0\0\0ab\x02\0\0\0", 10);
    const std::vector<Case> cases = {
        {Writer::Lines, "failed", "ab\n"},
        {Writer::Records, "failed.bin", framed_ab},
        {Writer::Framed, "failed_framed.bin", framed_ab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool formatted = c.writer == Writer::Lines;
        ASSERT_EQ(open_unit(34, formatted ? text_spec(path(c.name), UnitStatus::New) : unformatted(c.name, UnitStatus::New)),
                  io_status::ok);
        simulate_write_failure(2);
        const int status =
            c.writer == Writer::Lines     ? write_lines(34, "abcdef", 2, done)
            : c.writer == Writer::Records ? write_records(34, bytes_of("abcdef"), 2, done)
                                          : write_framed_records(34, bytes_of(framed_ab + framed_ab + framed_ab), 2, done);
        EXPECT_EQ(status, io_status::write_error);
        EXPECT_EQ(done, 1);
        simulate_write_failure(0);
        ASSERT_EQ(close_unit(34), io_status::ok);
        EXPECT_EQ(file_bytes(c.name), c.expected);
    }
    // A unit not connected writes nothing.
    EXPECT_EQ(write_lines(35, "ab", 2, done), io_status::open_required);
    EXPECT_EQ(done, 0);
}

// Records made in the room a unit lends are written where write_record would
// write them, whichever operation of the unit takes the room back: the next
// lending, another record, a flush or the close; room that does not fit a
// record more is lent after the full buffer is written; a unit that takes no
// records in place lends none.
TEST_F(UnitsTest, RecordsMadeInLentRoomAreTheRecordsWrittenOneByOne) {
    constexpr std::size_t kWidth = 24;
    std::array<char, 4> frame{};
    record_frame(kWidth, frame);
    int record = 0;
    std::string expected;
    // Makes COUNT records at ROOM (as many as it holds), each also written to unit 41.
    const auto make = [&](FramedRoom& room, std::size_t count) {
        for (std::size_t k = 0; k < count && room.left > 0; ++k, ++record) {
            std::string data(kWidth, static_cast<char>('a' + record % 26));
            data.replace(0, std::to_string(record).size(), std::to_string(record));
            std::memcpy(room.at, frame.data(), 4);
            std::memcpy(room.at + 4, data.data(), kWidth);
            std::memcpy(room.at + 4 + kWidth, frame.data(), 4);
            room.at += kWidth + 8;
            --room.left;
            ++room.made;
            ASSERT_EQ(write_record(41, bytes_of(data)), io_status::ok);
        }
    };
    ASSERT_EQ(open_unit(40, unformatted("lent.bin", UnitStatus::Replace)), io_status::ok);
    ASSERT_EQ(open_unit(41, unformatted("single.bin", UnitStatus::Replace)), io_status::ok);
    FramedRoom room;
    // A record that leaves the buffer short of a whole record's room.
    ASSERT_EQ(write_record(40, bytes_of(std::string(10, 'h'))), io_status::ok);
    ASSERT_EQ(write_record(41, bytes_of(std::string(10, 'h'))), io_status::ok);
    ASSERT_EQ(lend_framed_room(40, kWidth, room), io_status::ok);
    ASSERT_TRUE(room.lent);
    EXPECT_EQ(room.left, (65536u - 18u) / (kWidth + 8));
    make(room, 5);
    // Another record takes the room back first.
    ASSERT_EQ(write_record(40, bytes_of(std::string(3, 'x'))), io_status::ok);
    ASSERT_EQ(write_record(41, bytes_of(std::string(3, 'x'))), io_status::ok);
    EXPECT_FALSE(room.lent);
    // Room lent again and again, over several buffers.
    for (int round = 0; round < 9; ++round) {
        ASSERT_EQ(lend_framed_room(40, kWidth, room), io_status::ok);
        ASSERT_TRUE(room.lent);
        ASSERT_GT(room.left, 0u);
        make(room, 1500);
    }
    // A flush takes it back too, and so does the close.
    EXPECT_EQ(flush_unit(40), io_status::ok);
    EXPECT_FALSE(room.lent);
    ASSERT_EQ(lend_framed_room(40, kWidth, room), io_status::ok);
    make(room, 7);
    return_framed_room(40, room);
    EXPECT_FALSE(room.lent);
    ASSERT_EQ(lend_framed_room(40, kWidth, room), io_status::ok);
    make(room, 3);
    ASSERT_EQ(close_unit(40), io_status::ok);
    EXPECT_FALSE(room.lent);
    ASSERT_EQ(close_unit(41), io_status::ok);
    EXPECT_EQ(file_bytes("lent.bin"), file_bytes("single.bin"));

    // No room from a formatted unit, a write-through one, one not connected,
    // nor while a simulated failure may come.
    ASSERT_EQ(open_unit(42, text_spec(path("text"), UnitStatus::Replace)), io_status::ok);
    UnitSpec through = unformatted("through.bin", UnitStatus::Replace);
    through.write_through = true;
    ASSERT_EQ(open_unit(43, through), io_status::ok);
    ASSERT_EQ(open_unit(44, unformatted("pending.bin", UnitStatus::Replace)), io_status::ok);
    for (const int unit : {42, 43, 45}) {
        EXPECT_EQ(lend_framed_room(unit, kWidth, room), io_status::ok);
        EXPECT_FALSE(room.lent) << unit;
    }
    simulate_write_failure(3);
    EXPECT_EQ(lend_framed_room(44, kWidth, room), io_status::ok);
    EXPECT_FALSE(room.lent);
    simulate_write_failure(0);
    for (const int unit : {42, 43, 44}) ASSERT_EQ(close_unit(unit), io_status::ok);
}

// Records taken from the buffer in runs, and one by one where a run stops,
// against the same file read record by record: same records, same ends.
TEST_F(UnitsTest, BufferedRecordsAreTheRecordsReadOneByOne) {
    // Lines and records of many lengths (empty, past the buffer, a record
    // holding a line end), so that runs stop at every kind of buffer edge.
    std::vector<std::string> records;
    for (int i = 0; i < 4000; ++i) records.push_back(std::string(static_cast<std::size_t>(i % 83), static_cast<char>('a' + i % 26)));
    records.insert(records.begin() + 1500, std::string(70000, 'L'));
    records.insert(records.begin() + 10, "with\r");
    std::string text;
    for (std::size_t i = 0; i < records.size(); ++i) text += records[i] + (i % 3 == 0 && i != 10 ? "\r\n" : "\n");
    text += "unended";  // the last line has no line end
    write_file("t.txt", text);
    ASSERT_EQ(open_unit(11, unformatted("u.bin", UnitStatus::New)), io_status::ok);
    for (const std::string& r : records) ASSERT_EQ(write_record(11, bytes_of(r)), io_status::ok);
    ASSERT_EQ(close_unit(11), io_status::ok);

    struct Taken {
        std::vector<std::string> records;
        std::size_t stop_every = 0;  // visit returns false for every n-th record
        bool stopped = false;        // visit returned false in this run
        bool visited_after_stop = false;
    };
    const RecordVisitor collect = [](void* context, std::string_view record) {
        auto& taken = *static_cast<Taken*>(context);
        if (taken.stopped) taken.visited_after_stop = true;
        taken.records.emplace_back(record);
        taken.stopped = taken.stop_every != 0 && taken.records.size() % taken.stop_every == 0;
        return !taken.stopped;
    };
    struct Case {
        UnitForm form;
        std::size_t most;
        std::size_t stop_every;
    };
    const Case cases[] = {{UnitForm::Formatted, SIZE_MAX, 0}, {UnitForm::Formatted, 7, 0}, {UnitForm::Formatted, SIZE_MAX, 3},
                          {UnitForm::Unformatted, SIZE_MAX, 0}, {UnitForm::Unformatted, 5, 2}};
    for (const Case& c : cases) {
        const bool formatted = c.form == UnitForm::Formatted;
        SCOPED_TRACE(std::to_string(formatted) + " " + std::to_string(c.most) + " " + std::to_string(c.stop_every));
        ASSERT_EQ(open_unit(12, formatted ? text_spec(path("t.txt"), UnitStatus::Old) : unformatted("u.bin", UnitStatus::Old)),
                  io_status::ok);
        Taken taken{{}, c.stop_every};
        int single = 0, status = io_status::ok;
        for (;;) {
            const std::size_t before = taken.records.size();
            std::size_t count = 99;
            taken.stopped = false;
            ASSERT_EQ(read_buffered_records(12, c.form, c.most, collect, &taken, count), io_status::ok);
            ASSERT_EQ(count, taken.records.size() - before);
            ASSERT_LE(count, c.most);
            ASSERT_FALSE(taken.visited_after_stop);
            if (count > 0) continue;
            ++single;
            if (formatted) {
                std::string line;
                status = read_line(12, line);
                if (status == io_status::ok) taken.records.push_back(line);
            } else {
                std::vector<std::byte> buffer(100000);
                int length = 0;
                status = read_record(12, buffer, length);
                if (status == io_status::ok) taken.records.emplace_back(reinterpret_cast<const char*>(buffer.data()), length);
            }
            if (status != io_status::ok) break;
        }
        EXPECT_EQ(status, io_status::end_of_file);
        std::vector<std::string> expected = records;
        if (formatted) {
            expected[10] = "with";  // a line's CR before its end is no part of it
            expected.push_back("unended");
        }
        EXPECT_EQ(taken.records, expected);
        EXPECT_GT(single, 2);  // runs did stop at the buffer's edges
        EXPECT_LT(single, 200);
        ASSERT_EQ(close_unit(12), io_status::ok);
    }
}

TEST_F(UnitsTest, BufferedRecordsStopWhereReadingOneByOneWouldNotGiveThem) {
    const RecordVisitor count_only = [](void* context, std::string_view) { return ++*static_cast<int*>(context) > 0; };
    int visited = 0;
    std::size_t taken = 9;
    // A broken record is left for read_record, which reports it.
    write_file("broken.bin", std::string("\x01\0\0\0a\x01\0\0\0\x03\0\0\0abc\x04\0\0\0", 19));
    ASSERT_EQ(open_unit(11, unformatted("broken.bin", UnitStatus::Old)), io_status::ok);
    std::byte buffer[8];
    int length = 0;
    ASSERT_EQ(read_record(11, buffer, length), io_status::ok);  // fills the buffer
    ASSERT_EQ(read_buffered_records(11, UnitForm::Unformatted, SIZE_MAX, count_only, &visited, taken), io_status::ok);
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(read_record(11, buffer, length), io_status::bad_unformatted_structure);
    // The wrong form, or a unit not connected, is refused as a read would be.
    EXPECT_EQ(read_buffered_records(11, UnitForm::Formatted, SIZE_MAX, count_only, &visited, taken),
              io_status::inconsistent_record_type);
    EXPECT_EQ(read_buffered_records(13, UnitForm::Formatted, SIZE_MAX, count_only, &visited, taken), io_status::open_required);
    ASSERT_EQ(close_unit(11), io_status::ok);
    // A write under way is not read from the buffer.
    ASSERT_EQ(open_unit(12, text_spec(path("w.txt"), UnitStatus::New)), io_status::ok);
    ASSERT_EQ(write_line(12, "one"), io_status::ok);
    ASSERT_EQ(read_buffered_records(12, UnitForm::Formatted, SIZE_MAX, count_only, &visited, taken), io_status::ok);
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(visited, 0);
    ASSERT_EQ(close_unit(12), io_status::ok);
}

TEST_F(UnitsTest, APositionTakenIsComeBackTo) {
    write_file("p.txt", "one\ntwo\nthree\n");
    ASSERT_EQ(open_unit(10, text_spec(path("p.txt"), UnitStatus::Old)), io_status::ok);
    std::string line;
    ASSERT_EQ(read_line(10, line), io_status::ok);
    std::int64_t after_one = -1;
    ASSERT_EQ(unit_offset(10, after_one), io_status::ok);
    EXPECT_EQ(after_one, 4);
    std::int64_t left = -1;
    ASSERT_EQ(unit_bytes_left(10, left), io_status::ok);
    EXPECT_EQ(left, 10);
    while (read_line(10, line) == io_status::ok) {
    }
    ASSERT_EQ(unit_bytes_left(10, left), io_status::ok);
    EXPECT_EQ(left, 0);
    ASSERT_EQ(position_unit(10, after_one), io_status::ok);  // from the end of the file too
    ASSERT_EQ(unit_bytes_left(10, left), io_status::ok);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(read_line(10, line), io_status::ok);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(position_unit(10, 15), io_status::backspace_error);  // past the end
    EXPECT_EQ(position_unit(10, -1), io_status::backspace_error);
    EXPECT_EQ(read_line(10, line), io_status::ok);  // the unit stayed where it was
    EXPECT_EQ(line, "three");
    EXPECT_EQ(position_unit(11, 0), io_status::open_required);
    EXPECT_EQ(unit_bytes_left(11, left), io_status::open_required);
    ASSERT_EQ(close_unit(10), io_status::ok);
}

TEST(UnitStatusMapping, SystemErrorsMapOntoTheTable) {
    struct Case {
        int error;
        UnitOperation operation;
        int expected;
    };
    const Case cases[] = {
        {ENOENT, UnitOperation::Open, io_status::file_not_found},
        {EEXIST, UnitOperation::Open, io_status::file_already_exists},
        {EACCES, UnitOperation::Open, io_status::access_not_allowed},
        {EROFS, UnitOperation::Write, io_status::file_readonly_or_locked},
        {ENOSPC, UnitOperation::Write, io_status::no_space},
        {EMFILE, UnitOperation::Open, io_status::too_many_open_files},
        {EISDIR, UnitOperation::Open, io_status::file_name_error},
        {EIO, UnitOperation::Open, io_status::open_failure},
        {EIO, UnitOperation::Read, io_status::read_error},
        {EIO, UnitOperation::Write, io_status::write_error},
        {EIO, UnitOperation::Close, io_status::close_error},
        {EIO, UnitOperation::Backspace, io_status::backspace_error},
        {EIO, UnitOperation::Endfile, io_status::endfile_error},
    };
    for (const Case& c : cases) EXPECT_EQ(iostat_from_errno(c.error, c.operation), c.expected) << c.error;
}

// --- Paths ---

TEST(PosixPath, WindowsNamesBecomePosixPaths) {
    set_drive_root("");
    EXPECT_EQ(posix_path("C:\\orbik\\etc\\k80cnfg  "), "/orbik/etc/k80cnfg");
    EXPECT_EQ(posix_path("c:model.mod"), "model.mod");
    EXPECT_EQ(posix_path("sub\\file.txt"), "sub/file.txt");
    EXPECT_EQ(posix_path("/already/posix"), "/already/posix");
    EXPECT_EQ(posix_path(std::string("name\0\0", 6)), "name");
    set_drive_root("/mnt/c/");
    EXPECT_EQ(posix_path("C:\\orbik\\etc"), "/mnt/c/orbik/etc");
    EXPECT_EQ(posix_path("D:name"), "/mnt/c/name");
    set_drive_root("");
}

TEST_F(UnitsTest, FilesOpenUnderTheirWindowsName) {
    write_file("win.txt", "found\n");
    const std::string windows_form = std::string(dir_) + "\\win.txt";
    EXPECT_TRUE(file_exists(windows_form));
    ASSERT_EQ(open_unit(10, text_spec(windows_form, UnitStatus::Old)), io_status::ok);
    EXPECT_EQ(read_all_lines(10), std::vector<std::string>{"found"});
}

TEST(WindowsDirectory, SetOrFromTheEnvironmentOrCurrent) {
    set_windows_directory("");
    const char* old = std::getenv("VANTEL_WINDIR");
    const std::string saved = old ? old : "";
    ::setenv("VANTEL_WINDIR", "/opt/windir", 1);
    EXPECT_EQ(windows_directory(), "/opt/windir");
    ::unsetenv("VANTEL_WINDIR");
    EXPECT_EQ(windows_directory(), fs::current_path().string());
    set_windows_directory("C:\\WINDOWS");
    EXPECT_EQ(windows_directory(), "/WINDOWS");
    set_windows_directory("");
    if (old) ::setenv("VANTEL_WINDIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace vantel
