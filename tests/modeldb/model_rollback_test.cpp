// Tests of the rollback of unsaved pages: a run that stops between two saves
// (here: its pages and units dropped without a save, as a killed process
// leaves them) or whose writes fail leaves a model file that the next open
// brings back to the last completed save, byte for byte; side files that are
// not the model's own refuse the open and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/memory.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using testing_support::NodesFixture;

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Equal files, or where the first difference lies.
::testing::AssertionResult same_bytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at byte "
                                         << i << " (record " << i / 65536 + 1 << ")";
}

// Equal files, compared a block at a time: the killed runs compare a model of
// several megabytes fifty times, which as whole strings cost most of their time.
::testing::AssertionResult same_files(const std::string& a, const std::string& b) {
    std::ifstream in_a(a, std::ios::binary);
    std::ifstream in_b(b, std::ios::binary);
    if (!in_a || !in_b) return ::testing::AssertionFailure() << "cannot read " << (in_a ? b : a);
    std::vector<char> block_a(1 << 16);
    std::vector<char> block_b(1 << 16);
    std::size_t offset = 0;
    for (;;) {
        in_a.read(block_a.data(), static_cast<std::streamsize>(block_a.size()));
        in_b.read(block_b.data(), static_cast<std::streamsize>(block_b.size()));
        const auto got_a = static_cast<std::size_t>(in_a.gcount());
        const auto got_b = static_cast<std::size_t>(in_b.gcount());
        const std::size_t common = std::min(got_a, got_b);
        if (std::memcmp(block_a.data(), block_b.data(), common) != 0) {
            std::size_t i = 0;
            while (block_a[i] == block_b[i]) ++i;
            return ::testing::AssertionFailure() << "first difference at byte " << offset + i << " (record "
                                                 << (offset + i) / 65536 + 1 << ")";
        }
        if (got_a != got_b) {
            return ::testing::AssertionFailure() << "sizes differ: one file ends at byte " << offset + common;
        }
        if (got_a == 0) return ::testing::AssertionSuccess();
        offset += got_a;
    }
}

class ModelRollback : public NodesFixture {
protected:
    std::string side_path() const { return model_path() + "-rollback"; }

    // Nodes numbered FIRST.. on a line, COUNT of them.
    static void make_nodes(int first, int count) {
        for (int k = first; k < first + count; ++k) make_node(k, static_cast<float>(k), 0.0f, 0.0f);
    }

    static void delete_nodes(int first, int count) {
        for (int k = first; k < first + count; ++k) {
            int node = NONE();
            GIPNOD(k, node);
            int status = -99;
            DELNOD(node, status);
        }
    }

    // A model of `count` nodes, saved; the file's bytes at that save.
    std::string saved_model(int count) {
        new_nodes_model(50);
        make_nodes(1, count);
        SAVFIL();
        return bytes_of(model_path());
    }

    // The run ends without a save, as a killed one: its pages and units are dropped.
    void die() {
        int istat = 0;
        CLSUNT(kUnit, istat);
        reset_record_files();
        memory_reset();
    }

    // Opens the model again and checks the database's own view of its nodes.
    void reopen_and_expect_nodes(int count) {
        ASSERT_EQ(reopen(), 0);
        reset_nodes();
        int status = -99;
        CURAUX(1, status);
        ASSERT_EQ(status, 0);
        int n = -1;
        int m = -1;
        NUMNOD(n, m);
        EXPECT_EQ(n, count);
        for (int k : {1, count / 2, count}) {
            int node = NONE();
            GIPNOD(k, node);
            EXPECT_NE(node, NONE()) << k;
        }
    }
};

TEST_F(ModelRollback, ARunThatDiesBetweenSavesLeavesTheLastSaveAtTheNextOpen) {
    const std::string saved = saved_model(3000);
    // Enough changes for a pool of 50 pages to write pages between saves.
    make_nodes(3001, 30000);
    delete_nodes(1000, 1500);
    ASSERT_TRUE(std::filesystem::exists(side_path()));
    ASSERT_FALSE(same_bytes(bytes_of(model_path()), saved));
    die();

    reopen_and_expect_nodes(3000);
    EXPECT_FALSE(std::filesystem::exists(side_path()));
    close_file();
    EXPECT_TRUE(same_bytes(bytes_of(model_path()), saved));
}

TEST_F(ModelRollback, AFailedWriteAnywhereLeavesTheLastCompletedSave) {
    // The n-th write of the changes and the save after them fails, whether it
    // is a model page, the side file's header or a saved image: the run stops
    // (or the failure is returned and the run goes on to its save), and the
    // next open finds the last completed save.
    for (int n = 1; n <= 40; n += 3) {
        SCOPED_TRACE(n);
        const std::string first = saved_model(500);
        int nodes = 500;
        bool stopped = false;
        try {
            simulate_write_failure(n);
            for (int k = 501; k <= 4500; ++k) {
                const std::array<int, 3> ident{0, 0, k};
                const std::array<float, 3> xyz{static_cast<float>(k), 0.0f, 0.0f};
                int node = NONE();
                int status = -99;
                NEWNOD(ident, xyz, node, status);
                if (status != 0) break;  // a full model file, reported
                ++nodes;
            }
            SAVFIL();
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.status, 1);
            stopped = true;
        }
        simulate_write_failure(0);
        die();
        if (stopped) {
            reopen_and_expect_nodes(500);
            die();
            EXPECT_TRUE(same_bytes(bytes_of(model_path()), first));
        } else {
            reopen_and_expect_nodes(nodes);
            die();
        }
        EXPECT_FALSE(std::filesystem::exists(side_path()));
        std::filesystem::remove(model_path());
        reset_model_database();
        reset_nodes();
    }
}

TEST_F(ModelRollback, AnEntryPastTheCountIsIgnoredAndACutOrDamagedSideFileRefusesTheOpen) {
    const std::string saved = saved_model(2000);
    make_nodes(2001, 30000);
    die();
    const std::string side = bytes_of(side_path());
    const std::uintmax_t entry = 4 * (16384 + 4);
    ASSERT_GE(side.size(), 3 * entry);

    struct Case {
        const char* what;
        std::string bytes;  // the side file put beside the model
        bool opens;
    };
    // Every entry is counted in the header only once it is on the disk, and
    // its page is overwritten only after that: an entry past the count (the
    // one being written when the run died) was never needed, while a counted
    // entry that is missing or damaged means the file was cut or changed.
    const std::string past_count = side + side.substr(side.size() - entry);
    const std::string cut = side.substr(0, side.size() - 100);
    std::string bad_last = side;
    bad_last[side.size() - 5] ^= 0x55;
    std::string bad_middle = side;
    bad_middle[entry + 40] ^= 0x55;
    std::string other_model = side;
    other_model[16] = 'X';  // a byte of the model's id in the header
    const std::vector<Case> cases = {{"an entry past the count", past_count, true},
                                     {"the last counted entry cut short", cut, false},
                                     {"the last counted entry with a wrong checksum", bad_last, false},
                                     {"an entry before the last damaged", bad_middle, false},
                                     {"the side file of another model", other_model, false}};
    const std::string as_left = bytes_of(model_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out(side_path(), std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        {
            std::ofstream out(model_path(), std::ios::binary | std::ios::trunc);
            out << as_left;
        }
        reset_model_database();
        reset_nodes();
        if (c.opens) {
            reopen_and_expect_nodes(2000);
            die();
            EXPECT_TRUE(same_bytes(bytes_of(model_path()), saved));
            EXPECT_FALSE(std::filesystem::exists(side_path()));
        } else {
            EXPECT_EQ(reopen(), -2000);
            EXPECT_TRUE(log_contains("ROLLBACK FILE " + side_path()));
            die();
            EXPECT_TRUE(same_bytes(bytes_of(model_path()), as_left));
            EXPECT_TRUE(same_bytes(bytes_of(side_path()), c.bytes));
        }
    }
}

// The killed runs: the parent names the model and the write at which the
// child dies in this file of the working directory.
std::filesystem::path kill_point_file() { return std::filesystem::current_path() / "vantel-rollback-kill-point.txt"; }

// The child: opens the saved model with a pool of 64 pages, and makes and
// deletes nodes (pages are written between saves) until it dies at its write.
TEST_F(ModelRollback, DISABLED_KilledRunChild) {
    std::ifstream in(kill_point_file());
    std::string directory;
    int kill_at = 0;
    in >> directory >> kill_at;
    ASSERT_FALSE(directory.empty());
    start_library("VANTEL", 64);
    int istat = -99;
    OPNMOD(kUnit, directory + "/", "MODEL", ".MOD", "OLD", filsys::kPageWords, istat);
    ASSERT_EQ(istat, 0);
    std::string stored(20, ' ');
    int version = 0;
    NPGFIL(kUnit, NONE(), 0, stored, version, istat);
    ASSERT_EQ(istat, 0);
    CURAUX(1, istat);
    NODDST(1);
    simulate_kill_at_write(kill_at);
    make_nodes(100001, 20000);
    delete_nodes(1, 5000);
}

TEST_F(ModelRollback, RunsKilledAtFiftyPointsLeaveTheLastSave) {
    const std::string saved = saved_model(100000);
    close_file();
    die();
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<std::string> argv = {program, "--gtest_also_run_disabled_tests",
                                           "--gtest_filter=ModelRollback.DISABLED_KilledRunChild"};
    // The children die before their fixture's tear-down could remove the
    // scratch directory each makes: they make it in this test's directory,
    // which this test's tear-down removes.
    struct ChildScratch {
        std::string old;
        bool had = false;
        explicit ChildScratch(const std::string& dir) {
            if (const char* value = std::getenv("TMPDIR")) old = value, had = true;
            ::setenv("TMPDIR", dir.c_str(), 1);
        }
        ~ChildScratch() {
            if (had) ::setenv("TMPDIR", old.c_str(), 1);
            else ::unsetenv("TMPDIR");
        }
    } const child_scratch(std::filesystem::path(model_path()).parent_path().string());
    int killed = 0;
    for (int i = 0; i < 50; ++i) {
        const int kill_at = 1 + i * 4;  // the child makes some 250 writes: each dies
        SCOPED_TRACE(kill_at);
        {
            std::ofstream model(model_path(), std::ios::binary | std::ios::trunc);
            model << saved;
            std::ofstream point(kill_point_file(), std::ios::trunc);
            point << std::filesystem::path(model_path()).parent_path().string() << ' ' << kill_at << '\n';
        }
        std::filesystem::remove(side_path());
        int result = -1;
        ASSERT_TRUE(start_process(argv, true, result));
        EXPECT_TRUE(result == 137 || result == 0) << result;
        if (result == 137) ++killed;
        reset_model_database();
        reset_nodes();
        reopen_and_expect_nodes(100000);
        die();
        EXPECT_TRUE(same_bytes(bytes_of(model_path()), saved));
        EXPECT_FALSE(std::filesystem::exists(side_path()));
    }
    std::filesystem::remove(kill_point_file());
    EXPECT_EQ(killed, 50);
}

// Real kills: a forked child opens the saved model with a pool of 64 pages,
// makes and deletes nodes, saves, and goes on making and deleting nodes (its
// pool writes pages between saves) until the parent kills it with SIGKILL at
// a random moment. The child tells the parent through a pipe when its save is
// done (and waits while the parent copies the file) and after each batch of
// changes; the parent kills it after a random number of batches and a random
// extra delay. The 100,000-node model is built once by a child and copied for
// each kill, which keeps the fifty runs short under the sanitizer.
class ModelRollbackKilled : public ModelRollback {
protected:
    static constexpr int kBase = 100000;
    static constexpr int kMadeBeforeSave = 500;
    static constexpr int kFirstDeleted = 1001;
    static constexpr int kDeletedBeforeSave = 200;
    static constexpr int kBatches = 20;

    // Opens the model file as a new run of the program with a pool of 64 pages.
    void open_with_small_pool() {
        reset_record_files();
        memory_reset();
        reset_model_database();
        start_library("VANTEL", 64);
        open_model("OLD");
        std::string stored(20, ' ');
        int version = 0;
        int status = -99;
        NPGFIL(kUnit, NONE(), 0, stored, version, status);
        if (status != 0) _exit(3);
        CURAUX(1, status);
        if (status != 0) _exit(3);
        NODDST(1);
    }

    static void send(int fd, char c) {
        if (write(fd, &c, 1) != 1) _exit(4);
    }

    // The child of one kill run; never returns.
    [[noreturn]] void child(int to_parent, int from_parent) {
        try {
            open_with_small_pool();
            make_nodes(kBase + 1, kMadeBeforeSave);
            delete_nodes(kFirstDeleted, kDeletedBeforeSave);
            SAVFIL();
            send(to_parent, 'S');
            char go = 0;
            if (read(from_parent, &go, 1) != 1) _exit(5);
            int next = kBase + kMadeBeforeSave + 1;
            int deleted = kFirstDeleted + kDeletedBeforeSave - 1;
            for (int b = 0; b < kBatches; ++b) {
                make_nodes(next, 300);
                next += 300;
                delete_nodes(deleted + 1, 100);
                deleted += 100;
                send(to_parent, 'P');
            }
            send(to_parent, 'E');
            for (;;) pause();
        } catch (...) {
            _exit(6);
        }
    }

    // The saved model of kBase nodes, made by a child with a pool of 64 pages,
    // kept in a copy beside the model file; its path.
    std::string base_model() {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                new_nodes_model(64);
                make_nodes(1, kBase);
                close_file();
            } catch (...) {
                _exit(6);
            }
            _exit(::testing::Test::HasFailure() ? 7 : 0);
        }
        int wstatus = 0;
        EXPECT_EQ(waitpid(pid, &wstatus, 0), pid);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << wstatus;
        const std::string base = model_path() + "-base";
        std::error_code error;
        std::filesystem::copy_file(model_path(), base, std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << error.message();
        return error ? std::string() : base;
    }
};

TEST_F(ModelRollbackKilled, ChildrenKilledAtFiftyRandomMomentsLeaveTheirLastSave) {
    const std::string base = base_model();
    ASSERT_FALSE(base.empty());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> batches(0, kBatches);
    std::uniform_int_distribution<int> extra_us(0, 20000);
    int grown = 0;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE("kill run " + std::to_string(i));
        std::filesystem::copy_file(base, model_path(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(side_path());
        int up[2];
        int down[2];
        ASSERT_EQ(pipe(up), 0);
        ASSERT_EQ(pipe(down), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(up[0]);
            close(down[1]);
            child(up[1], down[0]);
        }
        close(up[1]);
        close(down[0]);
        char c = 0;
        const std::string saved = model_path() + "-saved";
        bool have_saved = false;
        if (read(up[0], &c, 1) == 1 && c == 'S') {
            std::error_code error;
            have_saved = std::filesystem::copy_file(model_path(), saved,
                                                    std::filesystem::copy_options::overwrite_existing, error);
        }
        EXPECT_EQ(c, 'S') << "the child stopped before its save";
        EXPECT_FALSE(std::filesystem::exists(side_path()));
        const char go = 'G';
        EXPECT_EQ(write(down[1], &go, 1), 1);
        const int wait_for = batches(random);
        for (int b = 0; b < wait_for && c != 'E'; ++b) {
            if (read(up[0], &c, 1) != 1) break;
        }
        usleep(static_cast<useconds_t>(extra_us(random)));
        if (std::filesystem::exists(side_path())) ++grown;
        kill(pid, SIGKILL);
        int wstatus = 0;
        EXPECT_EQ(waitpid(pid, &wstatus, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL) << "status " << wstatus;
        close(up[0]);
        close(down[1]);
        ASSERT_TRUE(have_saved);

        reset_model_database();
        reset_nodes();
        reopen_and_expect_nodes(kBase + kMadeBeforeSave - kDeletedBeforeSave);
        // Every node is reached along the model's own list, and the search
        // tree finds nodes where they were made.
        int walked = 0;
        int node = NONE();
        GFSNOD(node);
        while (node != NONE() && walked <= kBase + kMadeBeforeSave) {
            ++walked;
            GNXNOD(node, node);
        }
        EXPECT_EQ(walked, kBase + kMadeBeforeSave - kDeletedBeforeSave);
        for (int k : {1, kFirstDeleted + kDeletedBeforeSave, kBase / 2, kBase + kMadeBeforeSave}) {
            EXPECT_EQ(find_node(static_cast<float>(k), 0.0f, 0.0f), [&] {
                int node = NONE();
                GIPNOD(k, node);
                return node;
            }()) << k;
        }
        die();
        EXPECT_TRUE(same_files(model_path(), saved));
        EXPECT_FALSE(std::filesystem::exists(side_path()));
        if (HasFailure()) break;
    }
    // Most kills must have found pages changed since the save (a side file).
    EXPECT_GE(grown, 25);
}

TEST_F(ModelRollback, AModelOnlyReadWritesNoSideFile) {
    saved_model(2000);
    close_file();
    reopen_and_expect_nodes(2000);
    for (int k = 1; k <= 2000; k += 7) {
        int node = NONE();
        GIPNOD(k, node);
        std::array<float, 3> xyz{};
        GNODXZ(node, xyz);
    }
    EXPECT_FALSE(std::filesystem::exists(side_path()));
    die();
    EXPECT_FALSE(std::filesystem::exists(side_path()));
}

}  // namespace
}  // namespace vantel
