// Test fixture for the record file system: the run log as in the message
// library's tests, a fresh file system with a pool of the size a test asks
// for, and a model file on unit 21 in the fixture's directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/memory.h"
#include "support/run_log_fixture.h"

namespace vantel::testing_support {

class RecordFilesFixture : public RunLogFixture {
public:
    // Position before the descriptor of TYPE, declared in the current directory.
    static int descriptor_of(int type) {
        int found = 0;
        int d = 0;
        int status = 0;
        FNDTYP(type, found, d, status);
        EXPECT_EQ(found, 1) << type;
        return d;
    }

protected:
    static constexpr int kUnit = 21;

    void SetUp() override {
        RunLogFixture::SetUp();
        reset_record_files();
        memory_reset();
    }
    void TearDown() override {
        simulate_write_failure(0);
        reset_record_files();
        memory_reset();
        RunLogFixture::TearDown();
    }

    // Starts the file system with a pool of `pages` buffers (at least 50);
    // 0: the pool nothing sizes, which may grow.
    void start(int pages = 50) {
        int n = pages;
        if (pages > 0) FSSIZE(1, n);
        FILSYS(4, 4, 4, 4, 4, 8);
    }

    // Opens the model file MODEL.MOD ("NEW" or "OLD") on kUnit.
    void open_model(const char* status = "NEW") {
        int istat = -99;
        OPNMOD(kUnit, dir_.string() + "/", "MODEL", ".MOD", status, filsys::kPageWords, istat);
        ASSERT_EQ(istat, 0);
    }

    // A new model file with its root directory made and current.
    void new_model(int pages = 50) {
        start(pages);
        open_model();
        int status = -99;
        NITFIL(kUnit, NONE(), status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(NEWDIR(kUnit, NONE(), 0, status), 1);
        ASSERT_EQ(status, 0);
        make_current(1);
    }

    void make_current(int record) {
        int kind = 0;
        int prev = 0;
        int next = 0;
        int status = -99;
        CURDIR(kUnit, NONE(), record, kind, prev, next, status);
        ASSERT_EQ(status, 0);
    }

    std::string model_path() const { return (dir_ / "MODEL.MOD").string(); }

    std::uintmax_t model_size() const {
        flush_unit(kUnit);
        return std::filesystem::file_size(model_path());
    }

    // The words of record `record` as they are on the file.
    std::vector<std::int32_t> file_page(int record) const {
        flush_unit(kUnit);
        std::ifstream in(model_path(), std::ios::binary);
        in.seekg(std::streamoff{record - 1} * filsys::kPageBytes);
        std::vector<std::int32_t> words(filsys::kPageWords, 0x7eadbeef);
        in.read(reinterpret_cast<char*>(words.data()), filsys::kPageBytes);
        EXPECT_TRUE(in.good()) << "record " << record << " is not on the file";
        return words;
    }

    // Word k of the page of buffer b, and the page as a vector.
    static std::int32_t word(int b, int k) { return filsys::page_word(b, k); }
    static std::vector<std::int32_t> pool_page(int b) {
        std::span<std::int32_t> words = filsys::page(b);
        return {words.begin(), words.end()};
    }

    bool log_contains(const std::string& text) const {
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Runs `action`, which must end in the system-error stop naming `routine`
    // with `text` among the lines printed.
    void expect_stop(const std::function<void()>& action, const std::string& routine,
                     const std::string& text) {
        EXPECT_EQ(stop_status(action), 1);
        EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: " + routine + " *****")) << routine;
        if (!text.empty()) {
            EXPECT_TRUE(log_has("       " + text)) << text;
        }
    }

    // Checks the bookkeeping of the pool: the order list and its inverse, the
    // regions, the index of held pages, and that every attached page's slot
    // names its buffer.
    static void expect_consistent_pool() {
        const filsys::FileSystem& s = filsys::state();
        int unheld = 0;
        std::size_t indexed = 0;
        for (int p = 1; p <= s.pages; ++p) {
            const int b = filsys::order_at(p);
            ASSERT_EQ(filsys::position_of(b), p);
            const filsys::BufferEntry& e = filsys::entry(b);
            if (p <= s.fixed) {
                EXPECT_GT(e.fixes, 0) << "buffer " << b;
            } else {
                EXPECT_EQ(e.fixes, 0) << "buffer " << b;
            }
            if (p > s.used) {
                EXPECT_EQ(e.record, -1) << "free buffer " << b;
            }
            if (e.record == -1) ++unheld;
            if (e.record > 0) {
                ++indexed;
                EXPECT_EQ(filsys::find_page(e.unit, e.record), b);
            }
            if (e.owner > 0 && e.slot != -1) {
                EXPECT_EQ(filsys::page_word(e.owner, e.slot), -b) << "buffer " << b;
            }
        }
        EXPECT_EQ(unheld, s.unheld);
        EXPECT_EQ(indexed, s.index.size());
    }
};

}  // namespace vantel::testing_support
