// Test fixture for the interface-file reader: files made record by record
// (WRIREC, in either form), read by REAIFL into an empty superelement 1, and
// the round trip of a model: written by WRIFEM, read into an empty model and
// written again, record for record.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "interface/interface_file_fixture.h"
#include "interface/reader/interface_reader.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "support/interface_records.h"

namespace vantel::testing_support {

class InterfaceReaderFixture : public InterfaceFileFixture {
public:
    // One record of a made file: its name and values (and text lines).
    struct Line {
        std::string name;
        std::vector<float> values;
        std::vector<std::string> text = {};
    };

protected:
    static constexpr int kReadUnit = 32;

    std::filesystem::path made_file(bool formatted) const { return dir_ / (formatted ? "MADE.FEM" : "MADE.UNF"); }

    // Writes RECORDS as an interface file (no IDENT or IEND added).
    void make_file(const std::vector<Line>& records, bool formatted = true) const {
        UnitSpec spec;
        spec.file = made_file(formatted).string();
        spec.status = UnitStatus::Replace;
        spec.form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
        ASSERT_EQ(open_unit(kReadUnit, spec), 0);
        int nrec = 0, status = 0;
        for (const Line& r : records) {
            std::vector<float> values = r.values;
            values.resize((values.size() + 3) / 4 * 4 + 4, 0.0F);
            WRIREC(kReadUnit, formatted ? 1 : 0, r.name, values, static_cast<int>(r.values.size()), r.text, nrec,
                   status);
            ASSERT_EQ(status, 0) << r.name;
        }
        close_unit(kReadUnit);
    }
    // RECORDS between IDENT of superelement 1 and IEND.
    void make_model_file(std::vector<Line> records, bool formatted = true) const {
        records.insert(records.begin(), Line{"IDENT", {1, 1, 3}});
        records.push_back(Line{"IEND", {0}});
        make_file(records, formatted);
    }

    // Superelement 1 emptied.
    static void empty_superelement() {
        int status = 0;
        DELSEL(1, 0, status);
        ASSERT_EQ(status, 0);
        NEWSEL(1, 0, status);
        ASSERT_EQ(status, 0);
        CURAUX(1, status);
    }

    struct ReadResult {
        int ok = -1;
        int abort = -1;
    };
    // REAIFL of FILE (superelement ISUP) into superelement 1 as it is.
    ReadResult read(const std::filesystem::path& FILE, bool formatted, int ISUP = 1, float TOL = 0.001F) const {
        UnitSpec spec;
        spec.file = FILE.string();
        spec.status = UnitStatus::Old;
        spec.form = formatted ? UnitForm::Formatted : UnitForm::Unformatted;
        ReadResult r;
        EXPECT_EQ(open_unit(kReadUnit, spec), 0);
        in_selection([&] { REAIFL(ISUP, TOL, kReadUnit, formatted ? 1 : 0, r.ok, r.abort); });
        close_unit(kReadUnit);
        return r;
    }
    ReadResult read_made(bool formatted = true, int ISUP = 1) const { return read(made_file(formatted), formatted, ISUP); }

    static int node_count() {
        int n = 0, m = 0;
        in_selection([&] { NUMNOD(n, m); });
        return n;
    }
    static int element_count() {
        int n = 0;
        in_selection([&] { NUMELM(n); });
        return n;
    }
    static int node_numbered(int number) {
        int node = NONE();
        in_selection([&] { GSQNOD(number, node); });
        return node;
    }

    // The records of the formatted file but DATE, whose lines carry the day.
    std::vector<Record> records_but_date() const {
        std::vector<Record> out;
        for (const Record& r : records()) {
            if (r.name != "DATE") out.push_back(r);
        }
        return out;
    }

    // The model that BUILD makes in superelement 1, written by WRIFEM in both
    // forms; each file read into an emptied superelement 1 and written again
    // formatted gives the same records, DATE lines excepted.
    void expect_round_trip(const std::function<void()>& BUILD, const std::string& what) {
        SCOPED_TRACE(what);
        empty_superelement();
        BUILD();
        ASSERT_EQ(write(true), 0);
        const std::vector<Record> first = records_but_date();
        for (const bool formatted : {true, false}) {
            ASSERT_EQ(write(formatted), 0);
            const std::filesystem::path copy = dir_ / (formatted ? "COPY.FEM" : "COPY.UNF");
            std::filesystem::copy_file(file(formatted), copy, std::filesystem::copy_options::overwrite_existing);
            empty_superelement();
            const ReadResult r = read(copy, formatted);
            EXPECT_EQ(r.ok, 1) << (formatted ? "formatted" : "unformatted");
            EXPECT_EQ(r.abort, 0) << (formatted ? "formatted" : "unformatted");
            ASSERT_EQ(write(true), 0);
            const std::vector<Record> again = records_but_date();
            ASSERT_EQ(again.size(), first.size()) << (formatted ? "formatted" : "unformatted");
            for (std::size_t k = 0; k < first.size(); ++k) {
                EXPECT_EQ(again[k].name, first[k].name) << "record " << k;
                EXPECT_EQ(again[k].values, first[k].values) << first[k].name << ", record " << k;
                EXPECT_EQ(again[k].text, first[k].text) << first[k].name << ", record " << k;
            }
        }
    }
};

}  // namespace vantel::testing_support
