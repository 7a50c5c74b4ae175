// Test fixture for the property commands: the name and selection fixture's
// new model with the command input on a primary input file, a journal, and
// helpers that read back materials and sections.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "frame/names_fixture.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"

namespace vantel::testing_support {

class PropertiesFixture : public NamesFixture {
protected:
    static constexpr int kJournal = 17;

    void SetUp() override {
        NamesFixture::SetUp();
        open_file(kJournal, "journal.jnl", UnitStatus::Replace);
        LOGOPN(kJournal);
        LOGCON();
    }
    void TearDown() override {
        LOGCLS();
        NamesFixture::TearDown();
    }

    // The primary input holds LINES, read as the fields of one command.
    void command(const std::vector<std::string>& lines) {
        input(lines);
        WRILOG();
        command_input().status_ok = true;
    }

    // The journal's lines so far (without comments).
    std::vector<std::string> journal() const {
        // The command loop releases a command's lines when it ends; here the
        // routines run without it, so what they wrote is released by hand.
        journal_release();
        flush_unit(kJournal);
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "journal.jnl");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("%", 0) != 0 && line.rfind(" %", 0) != 0) lines.push_back(line);
        }
        return lines;
    }

    // The journal line of the current command as logged so far.
    static std::string journal_line() {
        const CommandInputState& s = command_input();
        return s.journal.substr(0, static_cast<std::size_t>(std::max(0, s.logged_length)));
    }

    struct Material {
        int number = 0;
        int type = 0;
        std::vector<float> values;
    };
    // The material of the current database with NUMBER (type 0 when there is none).
    static Material material(int number) {
        int m = NONE();
        GKYMAT(number, m);
        return m == NONE() ? Material{} : read(m);
    }
    static Material read(int m) {
        Material out;
        std::array<float, 100> v{};
        int nr = 100;
        GMATP(m, out.number, out.type, v, nr);
        out.values.assign(v.begin(), v.begin() + nr);
        return out;
    }
    static int count_materials() {
        int n = 0;
        NUMMAT(n);
        return n;
    }
};

}  // namespace vantel::testing_support
