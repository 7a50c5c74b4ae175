// Test fixture for the listings: a new model in which tests make named
// geometry items (the name and selection fixture), the print window made as
// a run makes it, and the print file open on the print unit of integer
// setting 103, with the print module started.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "modeldb/names.h"
#include "modeldb/sets.h"
#include "platform/units.h"
#include "support/print_pages.h"
#include "support/text_windows.h"
#include "support/windows_startup.h"

namespace vantel::testing_support {

class ListingFixture : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        PRTINI();
        ASSERT_EQ(wistart(program_instance(), "VANTEL", "/INTERFACE=PICK", 0), 0);
        open_file(GETI(103), "print.lis", UnitStatus::Replace);
    }
    void TearDown() override {
        reset_text_windows();
        NamesFixture::TearDown();
    }

    using Lines = std::vector<std::string>;

    // The records written to the print file so far.
    Lines printed() {
        flush_unit(GETI(103));
        Lines lines;
        std::ifstream in(dir_ / "print.lis");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The print-file records after the headings of the first page: the rows,
    // each without its carriage-control blank (HEADINGS the heading lines).
    Lines rows(int headings = 10) {
        const Lines all = printed();
        Lines out;
        for (std::size_t i = static_cast<std::size_t>(headings) + 1; i < all.size(); ++i)
            out.push_back(all[i].empty() ? all[i] : all[i].substr(1));
        return out;
    }
    // The lines of the print window.
    static Lines window_lines() {
        std::istringstream text(GetAllText(print_window()->edit));
        Lines lines;
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // A name record TEXT with DESCRIPTION lines.
    static int name_record(const std::string& text, const std::vector<std::string>& description = {}) {
        int name = NONE(), flag = 0, status = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        EXPECT_EQ(status, 0);
        int previous = NONE();
        for (const std::string& line : description) {
            int desc = NONE();
            NEWDES(line, static_cast<int>(line.size()), desc, status);
            EXPECT_EQ(status, 0);
            if (previous == NONE()) PNMDES(name, desc);
            else PNXDES(previous, desc);
            previous = desc;
        }
        return name;
    }
    // A new set holding ITEMS of record type TYPE (auxiliary 0).
    static int set_of(int type, const std::vector<int>& items) {
        int set = NONE();
        NEWSET(set);
        int status = 0;
        ADTSET(set, 0, 0, type, status);
        for (const int item : items) ADMSET(set, 0, 0, type, item, status);
        return set;
    }
    // A named point at (X, Y, Z).
    int point(const std::string& name, float x = 0, float y = 0, float z = 0) {
        const int p = named(120, name);
        set_real(120, p, 2, x);
        set_real(120, p, 3, y);
        set_real(120, p, 4, z);
        return p;
    }
    // Columns FIRST..LAST (from 1) of LINE.
    static std::string cols(const std::string& line, int first, int last) {
        if (static_cast<int>(line.size()) < first) return std::string();
        return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    }
};

}  // namespace vantel::testing_support
