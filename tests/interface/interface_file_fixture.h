// Test fixture for the record groups of the interface writer: a new model in
// which tests make records in selection (1, 0), a file written by WRIFEM in
// either form, its records read back by name, and the record counts of the
// analysis programs' reader (interface_counts, built with gfortran).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "display/listing_fixture.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/elements.h"
#include "modeldb/record_files.h"
#include "platform/interrupts.h"
#include "platform/units.h"
#include "support/text.h"

namespace vantel::testing_support {

class InterfaceFileFixture : public ListingFixture {
protected:
    static constexpr int kFemUnit = 31;
    static constexpr float kTol = 0.001f;

    // One record: its name, its values (padding included) and its text lines.
    struct Record {
        std::string name;
        std::vector<float> values;
        std::vector<std::string> text;
    };

    void SetUp() override {
        ListingFixture::SetUp();
        reset_interface_writer();
        reset_interrupts();
    }
    void TearDown() override {
        reset_interrupts();
        ListingFixture::TearDown();
    }

    // Nodes and elements in selection (1, 0).
    static int node(int number, float x = 0, float y = 0, float z = 0) {
        int p = NONE();
        in_selection([&] { p = make_node(number, x, y, z); });
        return p;
    }
    static int element(int type, int number, const std::vector<int>& nodes) {
        int p = NONE();
        in_selection([&] {
            int status = -99;
            NEWELB(type, number, 1, nodes, static_cast<int>(nodes.size()), p, status);
            ASSERT_EQ(status, 0);
        });
        return p;
    }

    std::filesystem::path file(bool formatted) const { return dir_ / (formatted ? "T1.FEM" : "T1.UNF"); }

    // WRIFEM of selection (1, 0) in write mode MODE; its status.
    int write(bool formatted, int mode = 3) {
        UnitSpec spec;
        spec.file = file(formatted).string();
        spec.status = UnitStatus::Replace;
        spec.form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
        EXPECT_EQ(open_unit(kFemUnit, spec), 0);
        int status = -99;
        in_selection([&] { WRIFEM(kFemUnit, formatted ? 1 : 0, 1, 1, mode, kTol, "VANTEL", "7.1", "18-JAN-2011", status); });
        close_unit(kFemUnit);
        return status;
    }

    // The records of the formatted file, with the text lines of DATE and "TD" records.
    std::vector<Record> records() const {
        std::vector<std::string> all;
        std::ifstream in(file(true));
        for (std::string line; std::getline(in, line);) all.push_back(line);
        std::vector<Record> out;
        const auto values = [](const std::string& line) {
            std::vector<float> v;
            for (int k = 0; k < 4; ++k) v.push_back(std::stof(line.substr(8 + 16 * static_cast<std::size_t>(k), 16)));
            return v;
        };
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string name(trimmed(all[i].substr(0, 8)));
            const std::vector<float> v = values(all[i]);
            if (name.empty() && !out.empty()) {
                out.back().values.insert(out.back().values.end(), v.begin(), v.end());
                continue;
            }
            out.push_back({name, v, {}});
            std::size_t lines = 0;
            if (name == "DATE") lines = 4;
            if (name.rfind("TD", 0) == 0) lines = static_cast<std::size_t>(v[2]) / 100 + static_cast<std::size_t>(v[3]) / 100;
            for (std::size_t k = 0; k < lines && i + 1 < all.size(); ++k) out.back().text.push_back(all[++i]);
        }
        return out;
    }
    std::vector<Record> named(const std::string& name) const {
        std::vector<Record> out;
        for (const Record& r : records()) {
            if (r.name == name) out.push_back(r);
        }
        return out;
    }
    // The names of the records in file order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Record& r : records()) out.push_back(r.name);
        return out;
    }
    // VALUES padded with zeros to whole lines of four.
    static std::vector<float> padded_values(std::vector<float> values) {
        values.resize((values.size() + 3) / 4 * 4, 0.0f);
        return values;
    }

    // What interface_counts prints for a file: record counts by name and the load cases.
    std::map<std::string, int> counted(bool formatted) const {
        const std::filesystem::path reader = std::filesystem::current_path() / "interface_counts";
        EXPECT_TRUE(std::filesystem::exists(reader)) << "interface_counts is built with gfortran beside the tests";
        const std::filesystem::path out = dir_ / "counts.txt";
        const std::string command = reader.string() + " " + file(formatted).string() + (formatted ? " FORMATTED" : "") +
                                    " > " + out.string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::map<std::string, int> counts;
        std::ifstream in(out);
        std::string name;
        int count = 0;
        while (in >> name >> count) counts[name] = count;
        return counts;
    }
    // Both forms written; each read by interface_counts, whose counts are the same.
    std::map<std::string, int> write_both(int mode = 3) {
        EXPECT_EQ(write(false, mode), 0);
        const std::map<std::string, int> unformatted = counted(false);
        EXPECT_EQ(write(true, mode), 0);
        const std::map<std::string, int> formatted = counted(true);
        EXPECT_EQ(formatted, unformatted);
        return formatted;
    }

    int messages(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) ++count;
        }
        return count;
    }
};

}  // namespace vantel::testing_support
