// Test fixture for the name and selection input: a new model in which tests
// make named geometry items, with the command input and its readers started
// on a primary input file as the readers' fixture starts them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <initializer_list>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/names.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"
#include "platform/units.h"
#include "support/registry.h"

namespace vantel::testing_support {

class NamesFixture : public GeometryMeshFixture {
protected:
    static constexpr int kInput = 15;
    static constexpr int kTerminal = 16;

    void SetUp() override {
        GeometryMeshFixture::SetUp();
        reset_sets();
        reset_item_stacks();
        reset_name_counters();
        reset_pick_state();
        CMDINI(3, 2147483647, kInput, kTerminal);   // every integer accepted
        open_file(kTerminal, "terminal.txt", UnitStatus::Replace);
        regreset();
        start_readers();
        reset_menu_state();
    }
    void TearDown() override {
        ESTFRE();
        regreset();
        reset_menu_state();
        reset_pick_state();
        reset_name_counters();
        reset_sets();
        GeometryMeshFixture::TearDown();
    }

    void open_file(int unit, const std::string& name, UnitStatus status) {
        UnitSpec spec;
        spec.file = (dir_ / name).string();
        spec.status = status;
        ASSERT_EQ(open_unit(unit, spec), 0) << name;
    }

    // The primary input holds LINES; the next read starts a new command line.
    void input(const std::vector<std::string>& lines) {
        {
            std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines) out << line << '\n';
        }
        open_file(kInput, "input.txt", UnitStatus::Old);
        command_input().read_mode = cmdin::kNewLine;
        command_input().status_ok = true;
    }

    // A record of TYPE (points 120 to bodies 150, sets 170) named TEXT.
    int named(int type, const std::string& text) {
        int item = NONE();
        if (type == 170) {
            NEWSET(item);
            int status = -99;
            DMPNAM(item, text, static_cast<int>(text.size()), status);
            EXPECT_EQ(status, 0);
            return item;
        }
        item = make(type);
        name_item(type, item, text);
        return item;
    }
    static void name_item(int type, int item, const std::string& text) {
        int name = NONE(), flag = 0, status = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        ASSERT_EQ(status, 0);
        PNAMP(name, type, item);
        switch (type) {
        case 120: PPNTIW(item, 115, name); break;
        case 130: PIPLIN(item, 115, name); break;
        case 140: PSURIP(item, 115, name); break;
        default: PBODIP(item, 115, name); break;
        }
    }

    // The prompts echoed to the terminal, one record each.
    std::vector<std::string> prompts() const {
        flush_unit(kTerminal);
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "terminal.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The members of type TYPE (auxiliary 0, or 1 for nodes and elements) of the closed set ISET.
    static std::vector<int> members(int iset, int type) {
        std::vector<int> found;
        int status = -99;
        OPNSET(iset, status);
        EXPECT_EQ(status, 0);
        RWDSET(iset, type);
        for (;;) {
            int a = 0, sel = 0, t = 0, member = NONE();
            NXMSET(iset, a, sel, t, member);
            if (member == NONE()) break;
            if (t == type) found.push_back(member);
        }
        CLOSET(iset);
        std::sort(found.begin(), found.end());
        return found;
    }

    // True when a record of the run log holds TEXT.
    bool log_holds(const std::string& text) const {
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace vantel::testing_support
