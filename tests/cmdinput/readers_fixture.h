// Test fixture for the readers: the command input fixture with the readers
// started as the command input's start-up starts them (a fresh call-by-name
// registry holding only the four built-in help topics), the program's
// top-level keyword table, and the lines shown to the user read back from the
// run log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdinput/command_input_fixture.h"
#include "cmdinput/command_readers.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel::testing_support {

class ReadersFixture : public CommandInputFixture {
protected:
    void SetUp() override {
        CommandInputFixture::SetUp();
        regreset();
        start_readers();
    }

    void TearDown() override {
        regreset();
        CommandInputFixture::TearDown();
    }

    // The 28 top-level keywords of the main command loop, 23 characters each.
    static std::vector<std::string> top_level() {
        std::vector<std::string> table;
        for (const char* name : {"DEFINE", "CHANGE", "CHECK", "COPY", "CUT", "ADD-DISPLAY", "DISPLAY",
                                 "MESH", "RE-DISPLAY", "PLOT", "PRINT", "LABEL", "ZOOM", "SET",
                                 "RE-COMPUTE", "LOCATE", "PROPERTY", "ROTATE", "WRITE", "CONNECT",
                                 "CREATE", "GENERATE", "JOIN", "EXTRUDE", "DELETE", "READ", "#", "EXIT"}) {
            table.push_back(padded(name, 23));
        }
        return table;
    }

    static std::vector<std::string> table_of(std::initializer_list<const char*> names, std::size_t width = 24) {
        std::vector<std::string> table;
        for (const char* name : names) table.push_back(padded(name, width));
        return table;
    }

    // Reads a top-level command as the main loop does, with the interrupt
    // check after it: the command's index, -1 for the end of the run, 0 when
    // no command was chosen.
    static int read_command(const std::vector<std::string>& table = top_level()) {
        int icom = 0;
        NXTCOM(icom, "#", table, static_cast<int>(table.size()));
        return CMDABT() == 0 ? icom : 0;
    }

    // The records of the run log from position FROM on, each without the
    // blank that begins a record, but for the echoes of the lines read.
    std::vector<std::string> shown(std::size_t from = 0) const {
        std::vector<std::string> lines;
        const std::vector<std::string> records = log();
        for (std::size_t k = from; k < records.size(); ++k) {
            std::string line = records[k].empty() ? records[k] : records[k].substr(1);
            if (!echoed_input(line)) lines.push_back(std::move(line));
        }
        return lines;
    }

    bool was_shown(const std::string& line) const { return log_has(" " + line); }

    // The prompts echoed to the terminal, one record each.
    std::vector<std::string> prompts() const {
        flush_unit(kTerminal);
        return file_lines("terminal.txt");
    }
};

}  // namespace vantel::testing_support
