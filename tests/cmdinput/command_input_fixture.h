// Test fixture for the command input: the message library as the program
// starts it (run log in a fresh directory), the command input started on a
// primary input file (unit 15) with prompts echoed to a terminal file (unit
// 16), and a journal file that can be attached (unit 17).
#pragma once

#include <gtest/gtest.h>

#include <cctype>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "platform/units.h"
#include "support/run_log_fixture.h"

namespace vantel::testing_support {

class CommandInputFixture : public RunLogFixture {
protected:
    static constexpr int kInput = 15;
    static constexpr int kTerminal = 16;
    static constexpr int kJournal = 17;
    static constexpr int kCommandFile = 18;

    void SetUp() override {
        RunLogFixture::SetUp();
        CMDINI(3, 2000000, kInput, kTerminal);
        open_file(kTerminal, "terminal.txt", UnitStatus::Replace);
    }

    // One field of a read: its text (an empty field is one blank), the
    // question flag and status ok after the read.
    struct Field {
        std::string text;
        int iquest = 0;
        bool ok = true;
    };

    void open_file(int unit, const std::string& name, UnitStatus status) {
        UnitSpec spec;
        spec.file = (dir_ / name).string();
        spec.status = status;
        ASSERT_EQ(open_unit(unit, spec), 0) << name;
    }

    void write_file(const std::string& name, std::initializer_list<std::string> lines) {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }

    // The primary input holds LINES.
    void input(std::initializer_list<std::string> lines) {
        write_file("input.txt", lines);
        open_file(kInput, "input.txt", UnitStatus::Old);
        for (const std::string& line : lines) fed_.push_back(line);
    }

    // True when RECORD of the run log (without its leading blank) is the
    // echo of a line given to input(): the line as read, upper-cased.
    bool echoed_input(const std::string& record) const {
        for (const std::string& line : fed_) {
            std::string echo;
            for (const char c : line) echo += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            while (!echo.empty() && echo.back() == ' ') echo.pop_back();
            if (echo.empty()) echo = " ";
            if (record == echo) return true;
        }
        return false;
    }

    // Commands come from a file holding LINES.
    void command_file(std::initializer_list<std::string> lines) {
        write_file("commands.jnl", lines);
        open_file(kCommandFile, "commands.jnl", UnitStatus::Old);
        INPFIL(kCommandFile, 100000000);
    }

    // Attaches a fresh journal and journals the current command.
    void attach_journal() {
        open_file(kJournal, "journal.jnl", UnitStatus::Replace);
        LOGOPN(kJournal);
        LOGCON();
    }

    std::vector<std::string> file_lines(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::istringstream text(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    // The journal file once the lines written so far are released, as the
    // command loop releases them after each command.
    std::vector<std::string> journal() const {
        journal_release();
        flush_unit(kJournal);
        return file_lines("journal.jnl");
    }

    // The journal line as logged so far.
    static std::string journal_line() {
        const CommandInputState& s = command_input();
        return s.journal.substr(0, static_cast<std::size_t>(std::max(0, s.logged_length)));
    }

    // True when a record of the run log holds TEXT.
    bool log_holds(const std::string& text) const {
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Starts a command as the top-level read does: a new line, the previous
    // journal line written, status ok on.
    static void begin_command() {
        command_input().read_mode = cmdin::kNewLine;
        WRILOG();
        command_input().status_ok = true;
    }

    // Reads one field as a reader does: GETPAR, then the rest of the command
    // continues in the same line, then the interrupt check.
    static Field next_field(std::string_view prompt = "#") {
        Field field;
        GETPAR(prompt, field.iquest);
        field.text = std::string(current_field());
        field.ok = command_input().status_ok;
        command_input().read_mode = cmdin::kContinueLine;
        CMDABT();
        return field;
    }

    // Every field of the command that begins on the next line, up to (not
    // including) the field "ZZ" of a later line.
    static std::vector<std::string> fields_before_sentinel() {
        begin_command();
        std::vector<std::string> fields;
        for (int k = 0; k < 50; ++k) {
            const Field field = next_field();
            if (!field.ok || field.text == "ZZ") break;
            fields.push_back(field.text);
        }
        return fields;
    }

private:
    std::vector<std::string> fed_;  // every line given to input()
};

}  // namespace vantel::testing_support
