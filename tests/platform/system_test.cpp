#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/background_work.h"
#include "platform/machine.h"
#include "platform/system.h"
#include "tests/support/scratch_directory.h"

using namespace vantel;
namespace fs = std::filesystem;

namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SystemProcesses, ArgumentsReachTheProgramAsTheyAre) {
    const testing_support::ScratchDirectory scratch;
    const std::string odd = scratch.path("x; touch y & $(touch z) 'q'");
    const std::vector<std::string> touch = {"/usr/bin/touch", odd};
    int status = -1;
    ASSERT_TRUE(start_process(touch, true, status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator{}), 1);

    const std::vector<std::string> exit3 = {"/bin/sh", "-c", "exit 3"};
    ASSERT_TRUE(start_process(exit3, true, status));
    EXPECT_EQ(status, 3);

    const std::vector<std::string> missing = {scratch.path("no-such-program")};
    EXPECT_FALSE(start_process(missing, true, status));
    EXPECT_FALSE(start_process({}, true, status));
}

TEST(SystemProcesses, StartWithoutWaitingThenPoll) {
    const std::vector<std::string> sleeper = {"/bin/sh", "-c", "sleep 0.1; exit 7"};
    int process = 0;
    ASSERT_TRUE(start_process(sleeper, false, process));
    int status = -1;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!process_finished(process, status) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 7);
}

TEST(SystemFiles, ConcatenationKeepsTargetPermissionsAndNeverHalfWrites) {
    const testing_support::ScratchDirectory scratch;
    std::ofstream(scratch.path("a")) << "AAA";
    std::ofstream(scratch.path("b")) << "BB";
    std::ofstream(scratch.path("target")) << "old";
    fs::permissions(scratch.path("target"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::vector<std::string> both = {scratch.path("a"), scratch.path("b")};
    ASSERT_TRUE(concatenate_files(both, scratch.path("target")));
    EXPECT_EQ(read(scratch.path("target")), "AAABB");
    EXPECT_EQ(fs::status(scratch.path("target")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A source that cannot be read fails the whole copy; the target stays.
    const std::vector<std::string> broken = {scratch.path("a"), scratch.path("missing")};
    EXPECT_FALSE(concatenate_files(broken, scratch.path("target")));
    EXPECT_EQ(read(scratch.path("target")), "AAABB");
    fs::create_directory(scratch.path("dir"));
    const std::vector<std::string> dir = {scratch.path("dir")};
    EXPECT_FALSE(concatenate_files(dir, scratch.path("c")));
    EXPECT_FALSE(fs::exists(scratch.path("c")));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator{}), 4);
}

TEST(SystemFiles, DirectoryListingAndRemoval) {
    const testing_support::ScratchDirectory scratch;
    fs::create_directory(scratch.path("sub"));
    std::ofstream(scratch.path("b.txt")) << "b";
    fs::create_directory_symlink(scratch.path("sub"), scratch.path("a-link"));
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(list_directory(scratch.dir().string(), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a-link");
    EXPECT_FALSE(entries[0].directory);
    EXPECT_EQ(entries[1].name, "b.txt");
    EXPECT_EQ(entries[2].name, "sub");
    EXPECT_TRUE(entries[2].directory);
    EXPECT_FALSE(list_directory(scratch.path("none"), entries));

    EXPECT_FALSE(remove_file(scratch.path("sub")));
    EXPECT_TRUE(remove_file(scratch.path("a-link")));
    EXPECT_TRUE(fs::is_directory(scratch.path("sub")));
    EXPECT_TRUE(is_directory(scratch.path("sub")));
    EXPECT_FALSE(is_directory(scratch.path("b.txt")));

    std::string contents;
    EXPECT_TRUE(read_text_file(scratch.path("b.txt"), contents));
    EXPECT_EQ(contents, "b");
    EXPECT_FALSE(read_text_file(scratch.path("sub"), contents));
}

TEST(SystemEnvironment, VariablesAreReadOrMissing) {
    EXPECT_EQ(environment_variable("VANTEL_SURELY_UNSET_VARIABLE"), std::nullopt);
    const std::optional<std::string> path = environment_variable("PATH");
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->empty());
}

// A vector on large blocks grows from heap blocks to mapped ones and back
// down (a copy the size of its items) keeping every item: each block goes
// back the way it came, which the sanitizers would report otherwise.
TEST(SystemMemory, LargeBlockVectorsKeepTheirItemsAcrossTheBlockSize) {
    std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> items;
    const std::size_t most = 3 * kLargeBlockBytes / sizeof(std::uint64_t);
    for (std::size_t k = 0; k < most; ++k) items.push_back(k * 2654435761u);
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < most; ++k) wrong += items[k] != k * 2654435761u;
    EXPECT_EQ(wrong, 0u);
    items.resize(100);
    items.shrink_to_fit();
    EXPECT_LT(items.capacity() * sizeof(std::uint64_t), kLargeBlockBytes);
    for (std::size_t k = 0; k < items.size(); ++k) wrong += items[k] != k * 2654435761u;
    EXPECT_EQ(wrong, 0u);
}

// Memory asked for ahead of its use keeps what was written in it and reads as
// zeros elsewhere, for parts that start and end inside a system page.
TEST(SystemMemory, MemoryAskedForAheadKeepsItsContents) {
    constexpr std::size_t kBytes = std::size_t{8} << 20;
    auto* block = static_cast<unsigned char*>(map_zeroed(kBytes));
    ASSERT_NE(block, nullptr);
    const std::size_t written = (std::size_t{3} << 20) + 777;
    for (std::size_t k = 0; k < written; ++k) block[k] = static_cast<unsigned char>(k % 251 + 1);
    start_zeroed_memory(block + (std::size_t{1} << 20) + 123, kBytes - (std::size_t{2} << 20));
    start_zeroed_memory(block + kBytes - 100, 100);
    start_zeroed_memory(block + 5, 10);  // inside the first page: nothing to ask for
    wait_for_background_work();
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < kBytes; ++k)
        if (block[k] != (k < written ? static_cast<unsigned char>(k % 251 + 1) : 0)) ++wrong;
    EXPECT_EQ(wrong, 0u);
    unmap_zeroed(block, kBytes);
}

// A block asked for ahead is taken zeroed when the size wanted is the one
// asked for, and a block of another size (or one too small to ask for) is
// mapped zeroed then; a move takes the block asked for along.
TEST(SystemMemory, ABlockAskedForAheadIsTakenZeroedWhateverTheSize) {
    const auto zeros = [](const void* block, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(block);
        return std::all_of(p, p + bytes, [](unsigned char c) { return c == 0; });
    };
    const std::size_t large = 2 * kLargeBlockBytes;
    struct Case {
        std::size_t asked;
        std::size_t taken;
    };
    for (const Case c : {Case{large, large}, Case{large, 2 * large}, Case{4096, 4096}}) {
        ZeroedBlockAhead ahead;
        EXPECT_FALSE(ahead.asked());
        ahead.ask(c.asked);
        EXPECT_TRUE(ahead.asked()) << c.asked;
        ZeroedBlockAhead moved(std::move(ahead));
        wait_for_background_work();
        void* block = moved.take(c.taken);
        ASSERT_NE(block, nullptr) << c.asked << " taken as " << c.taken;
        EXPECT_FALSE(moved.asked());
        EXPECT_TRUE(zeros(block, c.taken)) << c.asked << " taken as " << c.taken;
        unmap_zeroed(block, c.taken);
    }
}

// A signal sent to the process from outside reaches the program's own
// thread, never a task beside it, and making the task leaves the program's
// own signal mask as it was.
TEST(SystemThreads, ATaskLeavesTheSignalsFromOutsideToTheProgram) {
    struct Seen {
        bool blocked[4] = {};
    } seen;
    const int outside[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
    sigset_t before;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &before), 0);
    ASSERT_EQ(sigismember(&before, SIGTERM), 0);
    TaskThread task;
    ASSERT_TRUE(task.start(
        [](void* context) {
            sigset_t mask;
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            const int signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
            for (int i = 0; i < 4; ++i) static_cast<Seen*>(context)->blocked[i] = sigismember(&mask, signals[i]) == 1;
        },
        &seen));
    task.join();
    sigset_t after;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(seen.blocked[i]) << "signal " << outside[i];
        EXPECT_EQ(sigismember(&after, outside[i]), sigismember(&before, outside[i])) << "signal " << outside[i];
    }
}

// The threads of the requests end before the process does: stopped (as at
// the exit), each is joined once what it was asked is done, and a later
// request is not made. In a process of its own, whose threads are all its
// own.
TEST(SystemThreadsDeathTest, TheRequestsThreadsAreJoinedWhenStopped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto threads = [] {
        return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator{}));
    };
    EXPECT_EXIT(
        {
            const int alone = threads();
            constexpr std::size_t kBytes = std::size_t{4} << 20;
            auto* block = static_cast<unsigned char*>(map_zeroed(kBytes));
            start_zeroed_memory(block, kBytes);
            const int fd = ::open("/proc/self/exe", O_RDONLY);
            BackgroundRead read;
            read.fd = fd;
            read.data.resize(4096);
            const bool started = start_background_read(read);
            const int with_threads = threads();
            stop_background_work();
            finish_background_read(read);
            const bool read_done = !started || read.got == read.data.size();
            BackgroundRead later;
            later.fd = fd;
            later.data.resize(16);
            const bool later_started = start_background_read(later);
            std::exit(with_threads > alone && read_done && threads() == alone && !later_started ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
