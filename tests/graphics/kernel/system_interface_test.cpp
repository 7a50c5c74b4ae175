// The services of drivers and the picture store: byte output and input by
// descriptor, plot-file creation, sleeping, word blocks, texts and bits.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/driver_interface.h"
#include "platform/byte_streams.h"
#include "platform/clock.h"
#include "support/memory.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace vantel {
namespace {

// Exercises the system services through real files in a scratch directory, the word arena and
// replaceable hooks for byte writes, sleeping and the clock. Texts cross the interface as one
// character per 32-bit word, so two helpers convert to and from strings. Hook callbacks append to
// file-level vectors, which a test must clear before it compares them. The fixture puts the hooks
// back after each test.
std::vector<std::int32_t> chars_of(const std::string& text) {
    return std::vector<std::int32_t>(text.begin(), text.end());
}

std::string text_of(std::span<const std::int32_t> chars, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>(chars[static_cast<std::size_t>(i)]));
    return text;
}

// Kept at file level because the observer is a plain function and cannot capture a local; SetUp
// empties it so sizes from one test don't leak into the next.
std::vector<std::size_t> pieces;
void watch(int, std::size_t n) { pieces.push_back(n); }

class SystemInterface : public ::testing::Test {
protected:
    void SetUp() override { pieces.clear(); }
    // Runs even when an ASSERT leaves the test body early, so a hook or a fixed clock cannot carry
    // over into later tests.
    void TearDown() override {
        observe_byte_writes(nullptr);
        override_sleep(nullptr);
        use_system_clock();
    }
    testing_support::ScratchDirectory dir_;
};

TEST_F(SystemInterface, CharactersGoOutInPiecesOfEightyBytes) {
    const std::string path = dir_.path("plot.out");
    const int fd = sys_create_file(chars_of(path), static_cast<int>(path.size()));
    ASSERT_GE(fd, 0);
    std::vector<std::int32_t> words(170);
    // Each word has bit 8 set above the letter, e.g. 0x141 for 'A', so the file matches only if
    // the upper bits are dropped.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = 0x100 + 'A' + static_cast<int>(i % 26);
    observe_byte_writes(&watch);
    EXPECT_EQ(sys_write_chars(fd, words, 170), 170);
    EXPECT_EQ(sys_write_chars(fd, words, 0), 0);
    observe_byte_writes(nullptr);
    sys_close(fd);
    // 170 bytes split as 80 + 80 + 10; the call with a count of 0 adds no piece.
    EXPECT_EQ(pieces, (std::vector<std::size_t>{80, 80, 10}));
    const std::string written = testing_support::file_bytes(path);
    ASSERT_EQ(written.size(), 170u);
    EXPECT_EQ(written.substr(0, 3), "ABC");  // only the low byte of each word
}

TEST_F(SystemInterface, ReadLineKeepsAtMostTheMaximumAndConsumesTheLine) {
    const std::string path = dir_.path("input.txt");
    int fd = sys_create_file(chars_of(path), static_cast<int>(path.size()));
    // Three lines of 7, 2 and 100 characters: longer than the maximum of 5, shorter than it, and
    // far longer than the 8 asked for later.
    const std::vector<std::int32_t> input = chars_of("ABCDEFG\nXY\n" + std::string(100, 'Z') + "\n");
    sys_write_chars(fd, input, static_cast<int>(input.size()));
    sys_close(fd);

    fd = byte_open_read(path);
    ASSERT_GE(fd, 0);
    std::array<std::int32_t, 8> line{};
    EXPECT_EQ(sys_read_line(fd, line, 5), 5);
    EXPECT_EQ(text_of(line, 5), "ABCDE");
    // The word after the fifth keeps its initial 0, so neither "F" nor a terminator is stored past
    // the maximum.
    EXPECT_EQ(line[5], 0);
    // The next line is not lost with the rest of the first read.
    EXPECT_EQ(sys_read_line(fd, line, 5), 2);
    EXPECT_EQ(text_of(line, 2), "XY");
    EXPECT_EQ(sys_read_line(fd, line, 8), 8);  // a line longer than one read
    EXPECT_EQ(sys_read_line(fd, line, 8), 0);  // end of input
    sys_close(fd);
}

TEST_F(SystemInterface, CreatedFileKeepsItsWholeName) {
    const std::string name(100, 'n');
    const std::string path = dir_.path(name);
    const int fd = sys_create_file(chars_of(path), static_cast<int>(path.size()));
    ASSERT_GE(fd, 0);
    sys_close(fd);
    EXPECT_TRUE(std::filesystem::exists(path));
    const std::string missing = dir_.path("no-such-dir/f");
    EXPECT_EQ(sys_create_file(chars_of(missing), static_cast<int>(missing.size())), -1);
}

std::vector<int> slept;
void record_sleep(int ms) { slept.push_back(ms); }

TEST_F(SystemInterface, SleepTimesAreBounded) {
    slept.clear();
    override_sleep(&record_sleep);
    // Zero becomes 1000 ms, while both a value above 10000 and a negative one become 10000.
    for (int ms : {0, 250, 10000, 10001, -5}) sys_sleep_ms(ms);
    EXPECT_EQ(slept, (std::vector<int>{1000, 250, 10000, 10000, 10000}));
}

TEST_F(SystemInterface, WordBlocksLiveInTheArena) {
    memory_reset();
    const int address = WRDALO(10);
    ASSERT_NE(address, 0);
    std::array<std::int32_t, 3> in{7, 8, 9};
    // A last argument of 1 stores and 0 loads. Offset 4 puts 7, 8, 9 at address + 4 to address +
    // 6, so WRDIDX(address) + 5 finding the 9 means the index is address + 1.
    MEMW(address, 4, in, 3, 1);
    EXPECT_EQ(memory_word(address + 4), 7);
    EXPECT_EQ(memory_word(WRDIDX(address) + 5), 9);
    std::array<std::int32_t, 2> out{};
    MEMW(address, 5, out, 2, 0);
    EXPECT_EQ(out, (std::array<std::int32_t, 2>{8, 9}));
    // Freed through a copy, since sys_free sets its argument to 0.
    int block = address;
    sys_free(block);
    EXPECT_EQ(block, 0);
    // Starts nonzero so that the 0 afterwards shows the empty request wrote its result.
    int none = -1;
    sys_alloc(0, none);
    EXPECT_EQ(none, 0);
    memory_reset();
}

TEST_F(SystemInterface, CreatorAndDateTexts) {
    set_fixed_clock(FixedClock{WallTime{2004, 2, 10, 9, 5, 7}, 0.0});
    struct Case {
        int kind;
        std::string text;
    };
    const std::vector<Case> cases{{1, "ORBIK(TAVO-F)"},
                                  {2, "?"},
                                  {3, "Tue Feb 10 2004"},
                                  {4, "09:05:07"},
                                  {5, "Tue Feb 10 09:05:07 2004"},
                                  {6, "?"}};
    for (const Case& c : cases) {
        // The '#' filling makes any position that is not overwritten visible; the text must be
        // blank-padded to all 30 characters.
        std::string text(30, '#');
        int length = 0;
        CRETXT(c.kind, text, length);
        EXPECT_EQ(length, static_cast<int>(c.text.size())) << "kind " << c.kind;
        EXPECT_EQ(text.substr(0, c.text.size()), c.text) << "kind " << c.kind;
        EXPECT_EQ(text.substr(c.text.size()), std::string(30 - c.text.size(), ' '));
    }
    set_fixed_clock(FixedClock{WallTime{2026, 12, 5, 23, 0, 0}, 0.0});
    std::array<std::int32_t, 24> chars{};
    int length = 0;
    sys_date_text(5, chars, length);
    // A one-digit day is padded with a blank, not a zero, which keeps the text at 24 characters
    // and exactly fills the array.
    EXPECT_EQ(text_of(chars, length), "Sat Dec  5 23:00:00 2026");
    // An unknown kind gives length 0 here, whereas CRETXT answers "?" for kinds 2 and 6.
    sys_date_text(7, chars, length);
    EXPECT_EQ(length, 0);
}

TEST_F(SystemInterface, SmallHelpers) {
    EXPECT_EQ(LENNBL("AB C   "), 4);
    EXPECT_EQ(LENNBL("    "), 0);
    EXPECT_EQ(LENNBL(""), 0);
    EXPECT_EQ(set_word_bit(0, 31), static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(set_word_bit(4, 0), 5);
    EXPECT_EQ(clear_word_bit(7, 1), 5);
    // Bit numbers above 31 leave the word unchanged.
    EXPECT_EQ(set_word_bit(4, 32), 4);
    EXPECT_EQ(clear_word_bit(-1, 40), -1);
    std::array<std::int32_t, 3> to{};
    // The count of 5 exceeds both the 4 source words and the 3 target words; the copy stops at the
    // shorter span.
    copy_words(std::array<std::int32_t, 4>{1, 2, 3, 4}, to, 5);
    EXPECT_EQ(to, (std::array<std::int32_t, 3>{1, 2, 3}));

    std::array<std::string, 6> id;
    for (std::string& text : id) text.assign(24, '#');
    DRVIDT(id[0], id[1], id[2], id[3], id[4], id[5]);
    // Seven characters plus 17 blanks fill the 24-character string, so no '#' remains.
    EXPECT_EQ(id[0], "TAVODRV" + std::string(17, ' '));
    EXPECT_EQ(id[1].substr(0, 19), "TAVO driver library");
    EXPECT_EQ(id[2].substr(0, 6), "1.3-01");
    EXPECT_EQ(id[3], std::string(24, ' '));
    EXPECT_EQ(id[5].substr(0, 11), "10-FEB-2004");
}

}  // namespace
}  // namespace vantel
