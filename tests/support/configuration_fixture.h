// Test fixture for the configuration and the services built on it: a fresh
// directory stands for the Windows directory, for the drive root of "C:\..."
// names and for the current directory, so that initialisation files,
// configuration files and the dump file all land in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/configuration.h"
#include "support/file_units.h"
#include "support/run_log.h"
#include "support/text_buffers.h"
#include "tests/support/scratch_directory.h"

namespace vantel::testing_support {

class ConfigurationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.dir().empty());
        old_directory_ = current_directory().value_or("/");
        ASSERT_TRUE(change_directory(scratch_.dir().string()));
        set_windows_directory(scratch_.dir().string());
        set_drive_root(scratch_.dir().string());
        reset_all();
    }
    void TearDown() override {
        reset_all();
        set_windows_directory("");
        set_drive_root("");
        change_directory(old_directory_);
    }
    static void reset_all() {
        reset_units();
        reset_file_units();
        reset_configuration();
        reset_text_buffers();
        reset_run_log();
    }

    // Writes a file under the scratch directory (directories made as needed).
    std::string write(const std::string& name, const std::string& contents) const {
        const std::filesystem::path path = scratch_.dir() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
    std::string path(const std::string& name) const { return scratch_.path(name); }

    // The lines of a file under the scratch directory.
    std::vector<std::string> lines_of(const std::string& name) const {
        std::ifstream in(scratch_.dir() / name, std::ios::binary);
        std::istringstream text(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    // An initialisation file naming HOME as the family's home directory.
    void name_home(const std::string& home) const {
        write("tervalis.ini", "[General]\nTERVALIS_HOME=" + home + "\n");
    }

    // Reads the configuration as the run does.
    int read_configuration(const std::string& program = "VANTEL") const {
        int status = 99;
        REDCFG(99, program, status);
        return status;
    }

    // The values of KEY by VERB in MAXVAL slots of WIDTH characters, trimmed.
    static std::vector<std::string> values(const std::string& verb, const std::string& key, int maxval,
                                           int& nval, std::size_t width = 20) {
        std::vector<std::string> slots(static_cast<std::size_t>(maxval), std::string(width, ' '));
        CFGVAL(verb, key, slots, maxval, nval);
        for (std::string& slot : slots) slot.erase(slot.find_last_not_of(' ') + 1);
        return slots;
    }

    // The lines noted in the text buffer NAME, trimmed.
    static std::vector<std::string> buffer_lines(const std::string& name) {
        std::vector<std::string> lines(120, std::string(132, ' '));
        int nout = 0;
        int status = 0;
        TXTBUF("GET", name, lines, 120, nout, status);
        lines.resize(static_cast<std::size_t>(nout));
        for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
        return lines;
    }

    ScratchDirectory scratch_;
    std::string old_directory_;
};

}  // namespace vantel::testing_support
