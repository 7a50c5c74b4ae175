// Memory library: arena blocks and memory B-trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/memory.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

constexpr int kUndef = -2147483647;

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { memory_reset(); }
    void TearDown() override { memory_reset(); }
};

// ---------------------------------------------------------------------------
// Blocks

TEST_F(MemoryTest, BlocksAreDisjointNonZeroAndKeepTheirWords) {
    std::vector<std::pair<int, int>> blocks;
    for (int n : {1, 6, 100, 5000, 70000, 3}) {
        int ipos = 0;
        MEMALI(n, ipos);
        ASSERT_NE(ipos, 0);
        for (int k = 1; k <= n; ++k) memory_word(ipos + k) = ipos ^ k;
        blocks.emplace_back(ipos, n);
    }
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        EXPECT_LE(blocks[b - 1].first + blocks[b - 1].second, blocks[b].first);
    }
    for (auto [ipos, n] : blocks) {
        std::span<std::int32_t> words = memory_block(ipos, n);
        for (int k = 1; k <= n; ++k) ASSERT_EQ(words[k - 1], ipos ^ k);
        EXPECT_EQ(&words[0], &memory_word(ipos + 1));
        EXPECT_EQ(&words[n - 1], &memory_word(ipos + n));
    }
    EXPECT_EQ(memory_block_count(), 6);
}

TEST_F(MemoryTest, FreedBlocksAreReusedAndNeighboursMerge) {
    int a = 0, b = 0, c = 0;
    MEMALI(100, a);
    MEMALI(100, b);
    MEMALI(100, c);
    const int first = a;
    MEMFRI(a);
    EXPECT_EQ(a, 0);
    MEMFRI(b);
    int d = 0;
    MEMALI(200, d);  // the two freed neighbours form one range again
    EXPECT_EQ(d, first);
    MEMFRR(d);
    MEMFRI(c);
    EXPECT_EQ(memory_block_count(), 0);
    int e = 0;
    MEMALR(10, e);
    EXPECT_EQ(e, first);
    int none = 0;
    MEMFRI(none);  // position 0: nothing to free
    EXPECT_EQ(memory_block_count(), 1);
}

TEST_F(MemoryTest, BufferPoolSizedBlockIsOneContiguousSpan) {
    // 8,192 pages of 16,384 words: the largest pool the record file system takes.
    constexpr int kWords = 8192 * 16384;
    int small = 0;
    MEMALI(50, small);
    int pool = 0;
    MEMALW(kWords, pool);
    ASSERT_NE(pool, 0);
    std::span<std::int32_t> words = memory_block(pool, kWords);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(kWords));
    for (int page = 0; page < 8192; page += 1023) {
        words[static_cast<std::size_t>(page) * 16384] = page;
        EXPECT_EQ(memory_word(pool + page * 16384 + 1), page);
    }
    EXPECT_EQ(&memory_word(pool + kWords), &words[kWords - 1]);
    EXPECT_EQ(memory_word(small + 50), 0);  // untouched by the pool's words
    MEMFRI(pool);
    int again = 0;
    MEMALW(kWords, again);  // freed pool space comes back
    EXPECT_NE(again, 0);
    MEMFRI(again);
    MEMFRI(small);
}

TEST_F(MemoryTest, RequestsThatCannotBeMetReturnZero) {
    // Word numbers stop below 2^31 and the first 64 Ki are never used, so the
    // largest block possible has 2^31 - 2^16 words.
    for (int n : {0, -5, INT_MAX, INT_MAX - 65534}) {
        int ipos = 77;
        MEMALI(n, ipos);
        EXPECT_EQ(ipos, 0) << n;
    }
    EXPECT_EQ(memory_block_count(), 0);

    memory_fail_after(2);
    int a = 0, b = 0, c = 0;
    MEMALI(4, a);
    MEMALI(4, b);
    MEMALI(4, c);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_EQ(c, 0);
    memory_fail_after(-1);
    MEMALI(4, c);
    EXPECT_NE(c, 0);
}

TEST_F(MemoryTest, PositionsOutsideTheArenaStopTheRun) {
    int ipos = 0;
    MEMALI(10, ipos);
    int stale = ipos;
    MEMFRI(ipos);
    EXPECT_THROW(MEMFRI(stale), RunStop);  // freed twice
    int inside = 0;
    MEMALI(10, inside);
    int middle = inside + 3;
    EXPECT_THROW(MEMFRI(middle), RunStop);  // not the start of a block
    EXPECT_THROW(memory_word(0), RunStop);
    EXPECT_THROW(memory_word(-4), RunStop);
    EXPECT_THROW(memory_word(INT_MAX), RunStop);
    EXPECT_THROW(memory_block(inside, 11), RunStop);
    EXPECT_NO_THROW(memory_block(inside + 2, 8));
}

TEST_F(MemoryTest, IdentificationTexts) {
    std::string name(10, '?'), title(100, '?'), version(10, '?'), text4(10, '?'), text5(50, '?'),
        date(11, '?');
    MEMIDT(name, title, version, text4, text5, date);
    EXPECT_EQ(name, "MEMLIB    ");
    EXPECT_EQ(title, std::string(100, ' '));
    EXPECT_EQ(version, "2.1-03    ");
    EXPECT_EQ(text4, std::string(10, ' '));
    EXPECT_EQ(text5, std::string(50, ' '));
    EXPECT_EQ(date, "10-FEB-2004");
}

}  // namespace
}  // namespace vantel
