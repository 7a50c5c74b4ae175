// The services drivers and the picture store call outside the entry points:
// byte output and input on descriptors, plot files, sleeping, memory blocks
// in the word arena, the creator and date texts, the device options of a
// driver being opened, and the identification of the driver library.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/kernel_state.h"
#include "platform/byte_streams.h"
#include "platform/clock.h"
#include "support/memory.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr std::size_t kPiece = 80;  // bytes per read or write

// The unread rest of the last read of sys_read_line: a line's newline may
// arrive together with the start of the next line, which must not be lost.
struct ReadBuffer {
    // No descriptor yet: the first sys_read_line finds a different number here and starts with an
    // empty buffer.
    int fd = -1;
    std::array<char, kPiece> bytes{};
    // The unread bytes are those from next up to but not including end; when the two are equal the
    // buffer is used up and must be refilled.
    std::size_t next = 0;
    std::size_t end = 0;
};
// One buffer serves all descriptors, so reading from another descriptor discards what was left of
// the previous one.
ReadBuffer read_buffer;

}  // namespace

// --- Byte streams ----------------------------------------------------------------------------

int sys_write_chars(int DESCRIPTOR, std::span<const std::int32_t> CHARS, int COUNT) {
    if (COUNT <= 0) return COUNT;
    // Descriptor 0 is written as 1, and sys_read_line turns 1 into 0, so a caller can use either
    // number of the pair in both directions.
    const int fd = DESCRIPTOR == 0 ? 1 : DESCRIPTOR;
    const std::size_t count = std::min(static_cast<std::size_t>(COUNT), CHARS.size());
    std::array<char, kPiece> piece{};
    // Long output goes out in pieces of kPiece bytes: 200 characters become writes of 80, 80 and
    // 40. Each word gives only its low byte.
    for (std::size_t start = 0; start < count; start += kPiece) {
        const std::size_t n = std::min(kPiece, count - start);
        for (std::size_t i = 0; i < n; ++i) piece[i] = static_cast<char>(CHARS[start + i] & 0xFF);
        byte_write(fd, piece.data(), n);
    }
    return COUNT;
}

int sys_read_line(int DESCRIPTOR, std::span<std::int32_t> CHARS, int MAXIMUM) {
    const int fd = DESCRIPTOR == 1 ? 0 : DESCRIPTOR;
    ReadBuffer& b = read_buffer;
    if (b.fd != fd) b = ReadBuffer{fd};
    const std::size_t maximum = std::min(static_cast<std::size_t>(std::max(MAXIMUM, 0)), CHARS.size());
    std::size_t stored = 0;
    for (;;) {
        // Refill only when every buffered byte is used. A read that returns nothing or fails ends
        // the line with what is stored so far, so end of input returns 0 just as an empty line
        // does.
        if (b.next == b.end) {
            const long got = byte_read(fd, b.bytes.data(), kPiece);
            b.next = 0;
            b.end = got > 0 ? static_cast<std::size_t>(got) : 0;
            if (b.end == 0) break;
        }
        const char c = b.bytes[b.next++];
        if (c == '\n') break;
        // Characters beyond the maximum are still consumed up to the newline, so the next call
        // starts at the next line and not in the middle of this one.
        if (stored < maximum) CHARS[stored++] = static_cast<unsigned char>(c);
    }
    return static_cast<int>(stored);
}

int sys_create_file(std::span<const std::int32_t> CHARS, int COUNT) {
    // The whole name: cutting it would create a file of another name.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(COUNT, 0)), CHARS.size());
    std::string name;
    for (std::size_t i = 0; i < count; ++i) name.push_back(static_cast<char>(CHARS[i] & 0xFF));
    return byte_create(trimmed(name));
}

void sys_close(int DESCRIPTOR) { byte_close(DESCRIPTOR); }

void sys_sleep_ms(int MILLISECONDS) {
    int ms = MILLISECONDS;
    // Zero means one second, and a negative or too long time becomes ten: 0 sleeps 1000 ms, while
    // -5 and 60000 both sleep 10000 ms.
    if (ms == 0) ms = 1000;
    if (ms < 0 || ms > 10000) ms = 10000;
    sleep_milliseconds(ms);
}

// --- Memory blocks in the word arena -------------------------------------------------------------

void sys_alloc(int BYTES, int& ADDRESS) {
    // Cleared first, so a request for no bytes leaves address 0.
    ADDRESS = 0;
    if (BYTES <= 0) return;
    // Bytes are rounded up to whole four-byte words: 5 bytes need (5 + 3) / 4 = 2 words. The sum
    // is formed in long so that, where long is wider than int, adding 3 cannot overflow near the
    // largest int.
    MEMALI(static_cast<int>((static_cast<long>(BYTES) + 3) / 4), ADDRESS);
}

void sys_free(int& ADDRESS) { MEMFRI(ADDRESS); }

void MEMW(int ADDRESS, int K, std::span<std::int32_t> ARRAY, int N, int DIRECTION) {
    const int n = std::min(N, static_cast<int>(ARRAY.size()));
    if (n <= 0) return;
    // K counts from 1, so K = 1 addresses the block's first word. The span refers to the arena
    // itself, and copying into it changes the block.
    const std::span<std::int32_t> words = memory_block(ADDRESS + K - 1, n);
    // Direction 0 reads the arena into ARRAY; any other value writes ARRAY into the arena.
    if (DIRECTION == 0) {
        std::copy(words.begin(), words.end(), ARRAY.begin());
    } else {
        std::copy_n(ARRAY.begin(), n, words.begin());
    }
}

int WRDALO(int N) {
    int address = 0;
    // The upper limit keeps 4 * N within an int: 0x1FFFFFFF words are 2147483644 bytes, and one
    // word more would overflow. Counts outside the range return address 0.
    if (N > 0 && N <= 0x1FFFFFFF) sys_alloc(4 * N, address);
    return address;
}

int WRDIDX(int ADDRESS) { return ADDRESS + 1; }

// --- Texts ---------------------------------------------------------------------------------------

void sys_date_text(int KIND, std::span<std::int32_t> CHARS, int& LENGTH) {
    const std::string full = date_time_text();
    std::string text;
    switch (KIND) {
        // The pieces are taken by column: kind 3 joins 11 characters from the front with 4 from
        // column 20. The full text must reach these columns, because substr throws when its start
        // lies past the end.
        case 3: text = full.substr(0, 11) + full.substr(20, 4); break;
        case 4: text = full.substr(11, 8); break;
        case 5: text = full.substr(0, 24); break;
        default: break;
    }
    // The text is cut to the room in CHARS, and LENGTH reports what was stored; an unknown kind
    // gives 0.
    const std::size_t n = std::min(text.size(), CHARS.size());
    for (std::size_t i = 0; i < n; ++i) CHARS[i] = static_cast<unsigned char>(text[i]);
    LENGTH = static_cast<int>(n);
}

void CRETXT(int KIND, std::string& TEXT, int& LENGTH) {
    std::string text;
    if (KIND == 1) {
        text = "ORBIK(TAVO-F)";
    } else {
        // 24 places are enough for the longest text, the one of kind 5.
        std::array<std::int32_t, 24> chars{};
        int length = 0;
        sys_date_text(KIND, chars, length);
        for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(chars[static_cast<std::size_t>(i)]));
    }
    // A kind without a text shows as a question mark, so the text handed to set_text is not empty.
    if (text.empty()) text.push_back('?');
    set_text(TEXT, text);
    LENGTH = static_cast<int>(std::min(text.size(), TEXT.size()));
}

int LENNBL(std::string_view TEXT) { return static_cast<int>(trimmed(TEXT).size()); }

void DRVIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_text(NAME, "TAVODRV");
    set_text(TITLE, "TAVO driver library");
    set_text(VERSIO, "1.3-01");
    set_text(TEXT4, "");
    set_text(TEXT5, "");
    set_text(DATE, "10-FEB-2004");
}

void INQKST(std::span<int> INTS, int NI, std::span<float> REALS, int NR, std::span<int> LENGTHS,
            std::span<std::string> TEXTS, int NT) {
    const GraphicsKernelState& k = GKSTAT();
    const auto count = [](int asked, int store, std::size_t room) {
        // The count is the smallest of what is asked, what is kept and what fits. A negative
        // request is raised to 0 before the cast, which would otherwise turn it into a huge
        // unsigned number.
        return std::min({static_cast<std::size_t>(std::max(asked, 0)), static_cast<std::size_t>(store), room});
    };
    std::copy_n(k.integer_options.begin(), count(NI, kIntegerOptions, INTS.size()), INTS.begin());
    std::copy_n(k.real_options.begin(), count(NR, kRealOptions, REALS.size()), REALS.begin());
    // Each text fills one element of both LENGTHS and TEXTS, so the shorter of the two sets the
    // limit.
    const std::size_t nt = count(NT, kTextOptions, std::min(LENGTHS.size(), TEXTS.size()));
    for (std::size_t i = 0; i < nt; ++i) {
        LENGTHS[i] = k.text_lengths[i];
        set_text(TEXTS[i], k.text_options[i]);
    }
}

// --- Words and bits -------------------------------------------------------------------------------

std::int32_t set_word_bit(std::int32_t WORD, int B) {
    // Bits count from 0 at the low end. Other numbers leave the word as it is, since shifting a
    // 32-bit value by 32 or more is undefined. Setting bit 3 of 0 gives 8.
    if (B < 0 || B >= 32) return WORD;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(WORD) | (1u << B));
}

std::int32_t clear_word_bit(std::int32_t WORD, int B) {
    if (B < 0 || B >= 32) return WORD;
    // The work is done unsigned so that bit 31, the sign bit, is handled like the others.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(WORD) & ~(1u << B));
}

void copy_words(std::span<const std::int32_t> FROM, std::span<std::int32_t> TO, int N) {
    // The shortest of N and the two spans decides, and a negative N copies nothing. TO must not
    // begin inside the words being copied, as copy_n does not allow that overlap.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(N, 0)), FROM.size(), TO.size()});
    std::copy_n(FROM.begin(), n, TO.begin());
}

void copy_words(std::span<const float> FROM, std::span<float> TO, int N) {
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(N, 0)), FROM.size(), TO.size()});
    std::copy_n(FROM.begin(), n, TO.begin());
}

}  // namespace vantel
