// The cross-section, material and name records of the interface writer on
// records made in the model database.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interface/interface_file_fixture.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "support/run_stops.h"

namespace vantel {
namespace {

using testing_support::stop_status;

// Makes cross-section and material records in the model database, writes the interface file and
// compares the records read back from it. The helpers add a record inside a selection and hang its
// name on it; the tests then look records up by name or check their order. write_both writes two
// files, so a message given once per file is counted twice. Where the data are inconsistent, a
// single write must stop the run, and the test then closes the unit and deletes the record before
// the next case uses the same number.
class SectionMaterialRecords : public testing_support::InterfaceFileFixture {
protected:
    // Section NUMBER of KIND: general words 1..24 and then DIMENSIONS, or
    // REALS as given when GENERAL is false.
    static int section(int number, int kind, const std::vector<float>& dimensions, bool general = true,
                       const std::string& name = "", const std::vector<std::string>& description = {}) {
        std::vector<float> reals;
        if (general) {
            for (int k = 1; k <= 24; ++k) reals.push_back(static_cast<float>(k));
        }
        reals.insert(reals.end(), dimensions.begin(), dimensions.end());
        int record = NONE();
        in_selection([&] {
            // Starts at a value that is not success, so a call that left the status alone would
            // fail the check. The ASSERT returns from the lambda only: after a failure the helper
            // still returns the record variable as it stands.
            int status = -99;
            NEWSCT(number, kind, 0, reals, static_cast<int>(reals.size()), record, status);
            ASSERT_EQ(status, 0);
            // The name hangs on pointer 115 of the section, and it needs the record to exist
            // first. An empty name leaves the pointer unset.
            if (!name.empty()) PSCTIP(record, 115, name_record(name, description));
        });
        return record;
    }
    // Works as section does, with the data passed on unchanged and their count taken from the
    // vector. The continuation materials below use it with number 0 and no name.
    static int material(int number, int type, const std::vector<float>& data, const std::string& name = "") {
        int record = NONE();
        in_selection([&] {
            int status = -99;
            NEWMAT(number, type, data, static_cast<int>(data.size()), record, status);
            ASSERT_EQ(status, 0);
            if (!name.empty()) PMATIP(record, 115, name_record(name));
        });
        return record;
    }
    // Gives n values rising by one, so that a dropped or swapped word shows in the comparison:
    // counting(100, 21) is 100 to 120.
    static std::vector<float> counting(float from, int n) {
        std::vector<float> v;
        for (int k = 0; k < n; ++k) v.push_back(from + static_cast<float>(k));
        return v;
    }
    // The names of the records between DATE and IEND.
    std::vector<std::string> written() const {
        std::vector<std::string> all = names();
        // Needs at least three names in the file: two are dropped at the front and one at the end,
        // and with fewer the range would be invalid.
        return {all.begin() + 2, all.end() - 1};
    }
};

TEST_F(SectionMaterialRecords, EachSectionKindWritesItsProfileBeamPropertiesAndName) {
    section(1, 1, counting(1, 12), false);  // general: GBEAMG only, words 13 and 14 zero
    section(2, 8, {0.25f}, false);          // plate thickness
    section(3, 2, {101, 102, 103, 104, 105}, true, "PIPESECTIONLONG");
    section(7, 7, {10, 20, 30, 40, 50}, true, "BAR", {"L1", "L2", "L3", "L4", "L5", "L6"});
    section(9, 11, {1, 2, 3, 4, 5, 6, 7});

    const std::map<std::string, int> counts = write_both();
    // Sections 1, 3, 7 and 9 have beam properties; the plate, section 2, has none. Only sections 3
    // and 7 were given names.
    EXPECT_EQ(counts.at("GBEAMG"), 4);
    EXPECT_EQ(counts.at("TDSECT"), 2);
    EXPECT_EQ(written(), (std::vector<std::string>{"GBEAMG", "GELTH", "GPIPE", "GBEAMG", "TDSECT", "GBARM", "GBEAMG",
                                                   "TDSECT", "GDOBO", "GBEAMG"}));
    const std::vector<Record> beams = named("GBEAMG");
    std::vector<float> general{1, 0};
    for (float w : counting(1, 12)) general.push_back(w);
    // Number, a zero, the twelve words given and two zeros make 16 values, four whole lines
    // without padding.
    general.insert(general.end(), {0, 0});
    EXPECT_EQ(beams[0].values, general);
    // Of the 24 general words, only the first 14 reach the record.
    EXPECT_EQ(beams[1].values, (std::vector<float>{3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(named("GELTH").at(0).values, padded_values({2, 0.25f}));
    EXPECT_EQ(named("GPIPE").at(0).values, padded_values({3, 101, 102, 103, 104, 105}));
    // The order of dimensions differs from the stored one: the second and third change places, so
    // 10, 20, 30 becomes 10, 30, 20.
    EXPECT_EQ(named("GBARM").at(0).values, padded_values({7, 10, 30, 20, 40, 50}));
    // Here the third and fifth dimensions change places: 3, 4, 5 is written as 5, 4, 3.
    EXPECT_EQ(named("GDOBO").at(0).values, (std::vector<float>{9, 1, 2, 5, 4, 3, 6, 7}));

    // A 15-character name carries its first 8; six description lines give four.
    const std::vector<Record> names = named("TDSECT");
    // The third value is 100 for the one name line plus its length, 108 for eight characters. The
    // fourth counts the description in the same way and is 0 without one.
    EXPECT_EQ(names[0].values, (std::vector<float>{4, 3, 108, 0}));
    EXPECT_EQ(names[0].text, (std::vector<std::string>{"        PIPESECT" + std::string(56, ' ')}));
    // 103 is one line of three characters, and 464 is four description lines of 64 characters.
    EXPECT_EQ(names[1].values, (std::vector<float>{4, 7, 103, 464}));
    // One name line and four description lines; L5 and L6 are left out.
    ASSERT_EQ(names[1].text.size(), 5u);
    EXPECT_EQ(names[1].text[4], "        L4" + std::string(62, ' '));
}

TEST_F(SectionMaterialRecords, NonPositiveThicknessOfAnElementIsReportedOncePerFile) {
    std::vector<int> nodes;
    for (int k = 1; k <= 4; ++k) in_selection([&] { nodes.push_back(make_node(k, static_cast<float>(k % 2), static_cast<float>(k / 2), 0)); });
    std::vector<int> shells;
    for (int number : {1, 2}) {
        in_selection([&] {
            int element = NONE(), status = -99;
            // Both shells stand on the same four nodes and are kept for all cases; only their
            // sections change.
            NEWELB(24, number, 1, nodes, 4, element, status);
            ASSERT_EQ(status, 0);
            shells.push_back(element);
        });
    }
    struct Case {
        const char* what;
        std::vector<float> thicknesses;  // sections 1, 2, ...
        std::vector<int> used;           // the section of shell 1, 2 (0 none)
        int reports;
    };
    // The report follows the elements, not the sections: an unused zero thickness gives none, and
    // two bad ones in use still give one.
    const std::vector<Case> cases = {
        {"two zero thicknesses used", {0, 0}, {1, 2}, 1},
        {"a negative one used", {0.1f, -0.5f}, {1, 2}, 1},
        {"a zero one that no element uses", {0, 0.1f}, {2, 2}, 0},
        {"all positive", {0.1f, 0.2f}, {1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> sections;
        for (std::size_t k = 0; k < c.thicknesses.size(); ++k)
            sections.push_back(section(static_cast<int>(k) + 1, 8, {c.thicknesses[k]}, false));
        in_selection([&] {
            // The entries of used count sections from 1, so {2, 2} puts sections[1] on both
            // shells.
            for (std::size_t e = 0; e < shells.size(); ++e) SELIP(shells[e], 1, 8, sections[static_cast<std::size_t>(c.used[e] - 1)]);
        });
        const int before = messages("NON-POSITIVE THICKNESS DEFINED");
        write_both();  // once per file: each of the two
        EXPECT_EQ(messages("NON-POSITIVE THICKNESS DEFINED") - before, 2 * c.reports);
        // Each section is written, also one that no element uses or whose thickness is reported.
        EXPECT_EQ(named("GELTH").size(), c.thicknesses.size());
        // The shells let go of the sections before these are deleted, since the shells live on
        // into the next case, which makes sections 1 and 2 again.
        in_selection([&] {
            for (const int shell : shells) SELIP(shell, 1, 8, NONE());
            for (const int s : sections) DELSCT(s);
        });
    }
}

TEST_F(SectionMaterialRecords, InconsistentSectionsStopTheRun) {
    const std::vector<std::function<void()>> makes = {
        [] { section(1, 2, {1, 2, 3, 4}); },      // a pipe of four dimensions
        [] { section(1, 8, {0.1f, 0.2f}, false); },  // a thickness of two words
        [] { section(1, 12, {1, 2, 3}); },        // no such kind
    };
    for (std::size_t k = 0; k < makes.size(); ++k) {
        SCOPED_TRACE(k);
        makes[k]();
        EXPECT_EQ(stop_status([&] { write(true); }), 1);
        // The log keeps the messages of earlier cases, so the third case expects a count of three:
        // exactly one new message per case.
        EXPECT_EQ(messages("SYSTEM ERROR IN ROUTINE: WSECT"), static_cast<int>(k) + 1);
        // The stopped write leaves its unit to the test, which closes it before the next case
        // writes.
        close_unit(kFemUnit);
        in_selection([] {
            int record = NONE();
            // The makers drop the record they created, so it is found again by its number 1 and
            // deleted to free that number.
            GKYSCT(1, record);
            DELSCT(record);
        });
    }
}

TEST_F(SectionMaterialRecords, MaterialsByTypeCode) {
    struct Case {
        const char* what;
        int type;
        std::vector<float> data;
        const char* record;     // nullptr: none written
        std::vector<float> values;  // after the number
    };
    // The data counts follow from triangles of symmetric matrices. Two degrees of freedom take 3
    // words, six take 21 and seven take 28, so the damper has 2 + 21 = 23 words and the large
    // spring 2 + 28 = 30. The two-node mass has 6 + 7 = 13 degrees of freedom, thus 3 + 91 = 94
    // words. The spring's leading 0 is not written, and the plastic and tension records get a 2
    // and a 3 in place of their first word.
    const std::vector<Case> cases = {
        {"linear isotropic", 1, {2.1e11f, 0.3f, 7850, 1.2e-5f, 0}, "MISOSEL", {2.1e11f, 0.3f, 7850, 1.2e-5f, 0}},
        {"plastic, more words than its table needs", 3, {9, 2, 3, 4, 5, 6, 7, 1, 9, 10, 11, 12}, "MISOPL",
         {2, 2, 3, 4, 5, 6, 7, 1, 9, 10}},
        {"tension of type 20", 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 13, 14, 15}, "MTENONL",
         {3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 13, 14, 15}},
        {"spring stiffness", 15, {0, 2, 4, 1, 3}, "MGSPRNG", {2, 4, 1, 3}},
        {"damper stored with room for six", 16, [] { std::vector<float> d(23, 0); d[1] = 2; d[2] = 5; d[3] = 6; d[4] = 7; return d; }(),
         "MGDAMP", {2, 5, 6, 7}},
        {"two-node spring", 31, [] { std::vector<float> d{1, 1, 1, 5, 6, 7}; return d; }(), "MSHGLSP", {1, 1, 1, 5, 6, 7}},
        {"spring of seven degrees of freedom", 15, std::vector<float>(30, 7), nullptr, {}},
        {"two-node mass of 13 degrees of freedom", 35, [] { std::vector<float> d(94, 0); d[1] = 6; d[2] = 7; return d; }(),
         nullptr, {}},
    };
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        // The names are eight characters long for the one-digit numbers used here, which gives the
        // 108 checked below.
        material(number, c.type, c.data, "MATERIA" + std::to_string(number));
    }
    const std::map<std::string, int> counts = write_both();
    // The two materials without a data record of their own still have their name written.
    EXPECT_EQ(counts.at("TDMATER"), static_cast<int>(cases.size()));

    // Every material's TDMATER, then its record.
    const std::vector<Record> all = records();
    number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        const auto name = std::find_if(all.begin(), all.end(), [&](const Record& r) {
            return r.name == "TDMATER" && r.values[1] == static_cast<float>(number);
        });
        ASSERT_NE(name, all.end());
        EXPECT_EQ(name->values, (std::vector<float>{4, static_cast<float>(number), 108, 0}));
        // There is a record to look at here even for the last material, because IEND closes the
        // file.
        const auto next = name + 1;
        if (c.record == nullptr) {
            // Nothing may stand between this name and the next name or the end of the file when
            // the material is left out.
            EXPECT_TRUE(next->name == "TDMATER" || next->name == "IEND") << next->name;
            continue;
        }
        ASSERT_EQ(next->name, c.record);
        std::vector<float> expected{static_cast<float>(number)};
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        // The file holds whole lines of four values, so the expected values are filled up with
        // zeros in the same way.
        EXPECT_EQ(next->values, padded_values(expected));
    }
    // Once for each of the two files.
    EXPECT_EQ(messages("MATERIAL TYPE MATGNS WITH        7"), 2);
    EXPECT_EQ(messages("MATERIAL TYPE TWO NODE MASS"), 2);
    EXPECT_EQ(messages("WITH TOTALLY       13 DEGREES OF FREEDOM"), 2);
}

TEST_F(SectionMaterialRecords, SpringFlexibilityIsWrittenAsItsStiffness) {
    // The leading 1 marks the words as a flexibility, where 0 marked a stiffness above. The matrix
    // is [4 1; 1 3] with determinant 11, so its inverse is [3 -1; -1 4] / 11.
    material(1, 15, {1, 2, 4, 1, 3}, "FLEX");
    // Singular: reported by name, left out, the file not proper for analysis.
    material(2, 15, {1, 2, 1, 1, 1}, "SING");
    // One degree of freedom with flexibility 0 has no inverse either; the matrix of SING, with all
    // entries 1, has determinant 1 - 1 = 0.
    material(3, 15, {1, 1, 0}, "ZERO");
    write_both();
    const std::vector<Record> springs = named("MGSPRNG");
    ASSERT_EQ(springs.size(), 1u);
    EXPECT_EQ(springs[0].values[1], 2.0f);
    EXPECT_NEAR(springs[0].values[2], 3.0f / 11.0f, 1e-6f);
    EXPECT_NEAR(springs[0].values[3], -1.0f / 11.0f, 1e-6f);
    EXPECT_NEAR(springs[0].values[4], 4.0f / 11.0f, 1e-6f);
    // The names of the two materials left out are still written.
    EXPECT_EQ(named("TDMATER").size(), 3u);
    // Each of the two files: both reported, then the file's one message -20.
    EXPECT_EQ(messages("FLEXIBILITY MATRIX OF MATERIAL SING"), 2);
    EXPECT_EQ(messages("FLEXIBILITY MATRIX OF MATERIAL ZERO"), 2);
    EXPECT_EQ(messages("INTERFACE FILE IS NOT PROPER FOR ANALYSIS"), 2);
}

TEST_F(SectionMaterialRecords, MorsselCarriesItsContinuationsAndMorssolItsTransformation) {
    const int head = material(4, 26, counting(1, 5), "LAYERS");
    const int first = material(0, 28, counting(100, 21));
    const int second = material(0, 28, counting(200, 21));
    const int solid = material(6, 27, counting(1, 28));
    in_selection([&] {
        // The head points to the first continuation and that one to the second, both through
        // pointer 116; the writer must follow the chain to its end.
        PMATIP(head, 116, first);
        PMATIP(first, 116, second);
        int transformation = NONE(), status = -99;
        const std::array<float, 12> reals{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        // The 12 in this call is the transformation's number, which ends the MORSSOL record below;
        // that there are also twelve reals is chance.
        NEWTRN(12, reals, transformation, status);
        ASSERT_EQ(status, 0);
        PMATIP(solid, 3, transformation);
    });
    const std::map<std::string, int> counts = write_both();
    EXPECT_EQ(counts.at("TDMATER"), 1);  // the continuations and the solid have no name
    const std::vector<Record> morssel = named("MORSSEL");
    // The continuations go into the record of their head and make none of their own.
    ASSERT_EQ(morssel.size(), 1u);
    std::vector<float> expected{4};
    for (const std::vector<float>& part : {counting(1, 5), counting(100, 21), counting(200, 21)})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(morssel[0].values, expected);  // 48 values: 12 lines
    std::vector<float> solid_values{6};
    for (float w : counting(1, 28)) solid_values.push_back(w);
    // Number, 28 words and the transformation's number make 30 values, padded to 32.
    solid_values.push_back(12);
    EXPECT_EQ(named("MORSSOL").at(0).values, padded_values(solid_values));
}

TEST_F(SectionMaterialRecords, InconsistentMaterialsStopTheRun) {
    struct Case {
        const char* what;
        int type;
        std::vector<float> data;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"unknown type code", 6, {1, 2, 3}, "SYSTEM ERROR IN ROUTINE: WMAT"},
        {"wrong count", 1, {1, 2, 3, 4}, "Illegal number of material data in K80PG"},
        {"hardening parameter above 1", 21, {1, 2, 3, 4, 5, 6, 7, 8, 2, 10, 11, 0, 13}, "ISOTROPIC AND KINEMATIC HARDENING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int record = material(1, c.type, c.data);
        EXPECT_EQ(stop_status([&] { write(true); }), 1);
        // At least one rather than exactly one, because the log runs on over the cases. Each case
        // must also name WMAT, whatever was reported before it.
        EXPECT_GE(messages(c.text), 1);
        EXPECT_GE(messages("SYSTEM ERROR IN ROUTINE: WMAT"), 1);
        close_unit(kFemUnit);
        in_selection([&] {
            // The captured record is const, so the call is given a variable of its own that it may
            // change.
            int gone = record;
            DELMCH(gone);
        });
    }
}

}  // namespace
}  // namespace vantel
