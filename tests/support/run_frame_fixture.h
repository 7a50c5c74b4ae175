// Test fixture for the run frame, the banner page and the print pages: a
// fresh directory is the current, Windows and drive-root directory and holds
// the log unit's file "run.log"; the clock
// and the machine's texts are fixed; the window system, the arguments, the
// registry and the message library start empty; console output is kept for
// the test to read.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/windows.h"
#include "support/arguments.h"
#include "support/batch_run.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/run_stop.h"
#include "support/system_identification.h"
#include "support/system_info.h"
#include "support/text_windows.h"
#include "support/windup_flag.h"
#include "tests/support/configuration_fixture.h"
#include "tests/support/run_stops.h"

namespace vantel::testing_support {

class RunFrameFixture : public ConfigurationFixture {
protected:
    void SetUp() override {
        ConfigurationFixture::SetUp();
        override_machine_identity(MachineIdentity{"HOST1", "engineer", "8664", "Linux 6.1 [12]", 123456});
        set_fixed_clock(FixedClock{WallTime{2011, 1, 18, 10, 20, 30}, 0.0});
        reset_frame();
        capture_console(true);
        // The log unit writes to a file of the directory, not to standard output.
        UnitSpec log;
        log.file = path("run.log");
        log.status = UnitStatus::Replace;
        ASSERT_EQ(open_unit(6, log), 0);
        MESSAG(6, 5, 2);
        MSGDSU(2);
    }
    void TearDown() override {
        reset_frame();
        capture_console(false);
        override_machine_identity(std::nullopt);
        use_system_clock();
        ConfigurationFixture::TearDown();
    }
    static void reset_frame() {
        reset_system_info();
        reset_system_identification();
        reset_batch_run();
        ResetArgs();
        regreset();
        reset_window_system();
        reset_text_windows();
        CLRWDF();
    }

    // A configuration file of the given records, read as the run reads it.
    void configure(const std::string& records) {
        write("TERVALIS.INI", "[GENERAL]\nTERVALIS_PSW=" + path("vantel.cfg") + "\n");
        write("vantel.cfg", records);
        ASSERT_EQ(read_configuration(), 0);
    }

    // Runs `action`, which must stop the run, and gives its exit status.
    template <typename Action>
    static int stop_status(Action action) {
        return testing_support::stop_status(action);
    }

    // True when a line written to the console is `text`.
    static bool console_has(const std::string& text) {
        for (const std::string& line : captured_console_lines()) {
            if (line == text) return true;
        }
        return false;
    }
};

// A line built from texts placed at 1-based columns, without trailing blanks.
inline std::string columns(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string line;
    for (const auto& [column, text] : pieces) {
        const std::size_t first = static_cast<std::size_t>(column - 1);
        if (line.size() < first + text.size()) line.resize(first + text.size(), ' ');
        line.replace(first, text.size(), text);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace vantel::testing_support
