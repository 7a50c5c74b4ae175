// Test fixture for the message library: the run log (unit 6) goes to a file
// of a fresh directory, the window system starts empty, and the library is
// started as the program starts it (unit 6, five star columns, highest level
// 2, default level 2).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/units.h"
#include "platform/windows.h"
#include "support/arguments.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/run_stop.h"
#include "support/text_windows.h"
#include "support/windup_flag.h"
#include "tests/support/file_contents.h"
#include "tests/support/run_stops.h"

namespace vantel::testing_support {

class RunLogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_units();
        reset_file_units();
        reset_window_system();
        reset_text_windows();
        ResetArgs();
        CLRWDF();
        capture_console(true);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantel-messages-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        UnitSpec spec;
        spec.file = (dir_ / "VANTEL.MLG").string();
        spec.status = UnitStatus::Replace;
        ASSERT_EQ(open_unit(6, spec), 0);
        MESSAG(6, 5, 2);
        MSGDSU(2);
    }
    void TearDown() override {
        reset_units();
        reset_file_units();
        reset_window_system();
        reset_text_windows();
        ResetArgs();
        CLRWDF();
        capture_console(false);
        set_desktop_rect(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The records of the run log so far.
    std::vector<std::string> log() const {
        flush_unit(6);
        return file_lines((dir_ / "VANTEL.MLG").string());
    }

    bool log_has(const std::string& record) const {
        for (const std::string& line : log()) {
            if (line == record) return true;
        }
        return false;
    }

    // Runs `action`, which must stop the run, and gives its exit status.
    template <typename Action>
    static int stop_status(Action action) {
        return testing_support::stop_status(action);
    }

    // The buffered lines, taken out of the buffer.
    std::vector<std::string> pop_all() {
        std::vector<std::string> lines;
        std::string line(80, ' ');
        int length = 0;
        for (;;) {
            MSGPOP(line, length);
            if (length < 0) break;
            lines.push_back(line.substr(0, static_cast<std::size_t>(length)));
        }
        return lines;
    }

    std::filesystem::path dir_;
};

}  // namespace vantel::testing_support
