// The cross-section, material, name and load records of an interface file
// read back by their handlers: records given value by value, and the records
// the writer wrote, which read into a new model and are written again.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "interface/interface_file_fixture.h"
#include "interface/reader/property_load_set_handlers.h"
#include "interface/reader/reader_internal.h"
#include "modeldb/composites.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Each test packs values into a record buffer, hands it to a read handler inside a selection, and
// then looks the item up by its number through the get routines of the model. The handler's flag
// tells whether the record was taken, and the log is searched for the message of a refusal. The
// small structs carry copies of what was found, so tests can compare them outside the selection.
class PropertyLoadReaders : public testing_support::InterfaceFileFixture {
protected:
    // A record buffer holding NAME and VALUES (value 1 first) and TEXT lines;
    // the buffer behind the values holds leftovers of an earlier record.
    static reader::Record rec(const std::string& name, const std::vector<float>& values,
                              const std::vector<std::string>& text = {}) {
        reader::Record r;
        r.name = padded(name, 8);
        // Any handler that reads past the count picks up 77 and not a harmless zero, so values it
        // should have filled itself show up in the comparison.
        r.values.fill(77.0f);
        for (std::size_t k = 0; k < values.size(); ++k) r.values[k] = values[k];
        // The count is what tells the handler where the given values end, since the buffer behind
        // them is never empty.
        r.count = static_cast<int>(values.size());
        // Text lines beyond those the buffer holds are dropped without notice.
        for (std::size_t k = 0; k < text.size() && k < r.text.size(); ++k) r.text[k] = padded(text[k], 72);
        return r;
    }
    // Runs HANDLER on R in selection (1, 0); the record flag (1 taken, 0 rejected).
    template <class Handler>
    static int run(reader::Record r, Handler&& handler, int expected_status = 0) {
        // Neither start value is a valid answer, so a handler that forgets to set its flag or
        // status fails the test. R is taken by value, which lets a handler change its buffer
        // without touching the caller's record.
        int flag = -1, status = -99;
        in_selection([&] { handler(r, flag, status); });
        EXPECT_EQ(status, expected_status) << r.name;
        return flag;
    }
    // The place in the list plus one is the kind RGSECT receives, so the order must stay: GPIPE is
    // 2, GBARM 7 and GELTH 8. The tests find the same numbers as the kind of the stored section.
    // Zero means the name is no cross-section record.
    static int section_kind(const std::string& name) {
        static const std::vector<std::string> kNames{"GBEAMG", "GPIPE", "GIORH", "GUSYI", "GCHAN", "GBOX",
                                                     "GBARM",  "GELTH", "GTONP", "GLSEC", "GDOBO"};
        for (std::size_t k = 0; k < kNames.size(); ++k) {
            if (kNames[k] == name) return static_cast<int>(k) + 1;
        }
        return 0;
    }
    // Picks the handler by name: cross-sections first, then the two name records. Whatever is left
    // goes to RMAT, so a misspelt name is treated as a material.
    static int read(const std::string& name, const std::vector<float>& values,
                    const std::vector<std::string>& text = {}) {
        const reader::Record r = rec(name, values, text);
        if (const int kind = section_kind(name); kind != 0)
            return run(r, [&](reader::Record& b, int& f, int& s) { RGSECT(b, kind, f, s); });
        if (name == "TDSECT") return run(r, [](reader::Record& b, int& f, int& s) { RTDSCT(b, f, s); });
        if (name == "TDMATER") return run(r, [](reader::Record& b, int& f, int& s) { RTDMAT(b, f, s); });
        return run(r, [&](reader::Record& b, int& f, int& s) { RMAT(b, name, f, s); });
    }

    // Kind 0 with no reals stands for a section that does not exist.
    struct Section {
        int kind = 0;
        std::vector<float> reals;
    };
    static Section section(int number) {
        Section s;
        in_selection([&] {
            int record = NONE();
            GKYSCT(number, record);
            // Leaves only the lambda, so the caller gets the default Section with kind 0.
            if (record == NONE()) return;
            std::vector<float> reals(60);
            // The count goes in as the room in the buffer, 60, and comes back as the number of
            // reals stored, which then cuts the copy to length.
            int n = 0, integer = 0, nr = 60;
            GSCTP(record, n, s.kind, integer, reals, nr);
            s.reals.assign(reals.begin(), reals.begin() + nr);
        });
        return s;
    }
    // A record of NONE() marks a material that was not found.
    struct Material {
        int record = NONE();
        int kind = 0;
        std::vector<float> data;
    };
    // Has no selection of its own, so it must be called inside one. That lets a test walk from
    // record to record within a single selection, as the layered material test does.
    static Material material_at(int record) {
        Material m;
        m.record = record;
        std::vector<float> data(300);
        // As with sections, the room of 300 words goes in and the stored number comes back.
        int number = 0, nd = 300;
        GMATP(record, number, m.kind, data, nd);
        m.data.assign(data.begin(), data.begin() + nd);
        return m;
    }
    static Material material(int number) {
        Material m;
        in_selection([&] {
            int record = NONE();
            GKYMAT(number, record);
            if (record != NONE()) m = material_at(record);
        });
        return m;
    }
    // Gives N values rising by one, so counting(100, 3) is 100, 101, 102; a value that lands in
    // the wrong word is then easy to spot.
    static std::vector<float> counting(float from, int n) {
        std::vector<float> v;
        for (int k = 0; k < n; ++k) v.push_back(from + static_cast<float>(k));
        return v;
    }
};

// --- Cross-sections -------------------------------------------------------------------------------

TEST_F(PropertyLoadReaders, ProfileAndGeneralBeamRecordsMakeOneSectionInEitherOrder) {
    // Both records carry section number 5 first. The beam values 11 to 24 start at the third
    // value, while the five pipe dimensions start at the second.
    const std::vector<float> beam{5, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const std::vector<float> pipe{5, 0.3f, 0.02f, 1, 2, 3};
    for (const bool pipe_first : {true, false}) {
        SCOPED_TRACE(pipe_first ? "GPIPE first" : "GBEAMG first");
        // The second order needs an empty model, or section 5 of the first pass would already hold
        // both records.
        TearDown();
        SetUp();
        EXPECT_EQ(read(pipe_first ? "GPIPE" : "GBEAMG", pipe_first ? pipe : beam), 1);
        EXPECT_EQ(read(pipe_first ? "GBEAMG" : "GPIPE", pipe_first ? beam : pipe), 1);
        const Section s = section(5);
        // The profile decides the kind, 2 for GPIPE, whichever record came first.
        EXPECT_EQ(s.kind, 2);
        ASSERT_EQ(s.reals.size(), 29u);
        // Reals 1 to 14 come from the general beam record: real 1 is its third value, 11.
        for (int k = 1; k <= 14; ++k) EXPECT_EQ(s.reals[static_cast<std::size_t>(k - 1)], beam[static_cast<std::size_t>(k + 1)]) << k;
        // Reals 25 to 29 come from the profile record: real 25 is its second value, 0.3. The reals
        // between the two groups are not checked.
        for (int k = 25; k <= 29; ++k) EXPECT_EQ(s.reals[static_cast<std::size_t>(k - 1)], pipe[static_cast<std::size_t>(k - 24)]) << k;
    }
}

TEST_F(PropertyLoadReaders, SecondRecordOfOneSectionIsRejectedWithMessage37) {
    struct Case {
        const char* first;
        const char* second;
    };
    const std::vector<float> beam(16, 1.0f);
    // A general beam and a profile complete each other, but two of the same sort do not, and a
    // GELTH section goes with neither. The message speaks of two GBEAMG for every one of these
    // pairs.
    for (const Case c : {Case{"GBEAMG", "GBEAMG"}, Case{"GELTH", "GPIPE"}, Case{"GPIPE", "GELTH"}, Case{"GPIPE", "GBOX"},
                         Case{"GELTH", "GBEAMG"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        TearDown();
        SetUp();
        // Each record as long as its kind's values.
        const auto values = [&](std::string_view name) {
            // Each record gets just the length its kind needs, so a refusal cannot come from
            // missing data.
            const std::size_t count = name == "GELTH" ? 2 : name == "GPIPE" ? 6 : name == "GBOX" ? 8 : beam.size();
            std::vector<float> v(beam.begin(), beam.begin() + static_cast<std::ptrdiff_t>(count));
            v[0] = 5;
            return v;
        };
        const std::vector<float> first = values(c.first), second = values(c.second);
        EXPECT_EQ(read(c.first, first), 1);
        // Kept to show that the refused record changed neither the kind nor the reals of the
        // section already there.
        const Section before = section(5);
        EXPECT_EQ(read(c.second, second), 0);
        EXPECT_EQ(messages("SECTON NUMBER      5 IS REFERED TO BY TWO GBEAMG"), 1);
        const Section after = section(5);
        EXPECT_EQ(after.kind, before.kind);
        EXPECT_EQ(after.reals, before.reals);
    }
}

TEST_F(PropertyLoadReaders, ProfilesPlaceTheirDimensionsAsTheWriterTakesThem) {
    // GBARM writes its second and third dimensions the other way round, GDOBO its third and fifth.
    const auto dimensions = [](int number) {
        // The profile dimensions start at real 25, behind the 24 reals kept for the general beam.
        // A section with fewer reals, such as GELTH with its one thickness, is returned whole.
        const std::vector<float> reals = section(number).reals;
        return reals.size() < 24 ? reals : std::vector<float>(reals.begin() + 24, reals.end());
    };
    EXPECT_EQ(read("GBARM", {7, 1, 2, 3, 4, 5}), 1);
    EXPECT_EQ(section(7).kind, 7);
    // The record's dimensions 1, 2, 3, 4, 5 are stored as 1, 3, 2, 4, 5, which undoes the exchange
    // made on writing.
    EXPECT_EQ(dimensions(7), (std::vector<float>{1, 3, 2, 4, 5}));
    EXPECT_EQ(read("GDOBO", {8, 1, 2, 3, 4, 5, 6, 7}), 1);
    EXPECT_EQ(dimensions(8), (std::vector<float>{1, 2, 5, 4, 3, 6, 7}));
    EXPECT_EQ(read("GELTH", {9, 0.25f}), 1);
    EXPECT_EQ(section(9).kind, 8);
    EXPECT_EQ(section(9).reals, std::vector<float>{0.25f});
}

TEST_F(PropertyLoadReaders, SectionRecordsWithoutTheirValuesOrWithNonFiniteOnesAreRejected) {
    // Three values where a GPIPE record needs six: the number and five dimensions.
    EXPECT_EQ(read("GPIPE", {5, 0.3f, 0.02f}), 0);
    EXPECT_EQ(messages("NOT ENOUGH DATA ON CARD"), 1);
    EXPECT_EQ(read("GPIPE", {5, std::numeric_limits<float>::quiet_NaN(), 1, 1, 1, 1}), 0);
    // This section number is finite but far beyond what an int can hold, so it is refused like the
    // NaN before it, and the message is counted twice.
    EXPECT_EQ(read("GPIPE", {3.0E+38f, 1, 1, 1, 1, 1}), 0);
    EXPECT_EQ(messages("ILLEGAL VALUE OF:"), 2);
    EXPECT_EQ(section(5).kind, 0);
}

// --- Materials ------------------------------------------------------------------------------------

TEST_F(PropertyLoadReaders, MaterialRecordsTakeTheirKindAndDataCount) {
    struct Case {
        const char* name;
        // Element k of this vector is value k + 2 of the record, because the material number is
        // put in front later.
        std::vector<float> values;  // from value 2
        int kind;
        int n;
    };
    // The data count follows from the points: 8 words and two for each of the 2 points make 12.
    std::vector<float> plastic{2, 1, 2, 3, 4, 5, 6, 2, 0, 0, 0, 0};  // value 9 = 2 points
    // 13 words and two for each of the 3 points make the 19 that the case expects.
    std::vector<float> tension(13 + 2 * 3, 0.0f);
    tension[0] = 3;
    tension[11] = 3;  // value 13: 3 points
    const Case cases[] = {
        {"MISOSEL", counting(1, 5), 1, 5},
        {"MISOPL", plastic, 3, 12},
        {"MISOPL", [] { std::vector<float> v(16, 1.0f); v[0] = 5; return v; }(), 30, 16},
        {"MISOPL", [] { std::vector<float> v(14, 1.0f); v[0] = 6; return v; }(), 29, 14},
        {"MORSMEL", counting(1, 16), 24, 16},
        {"MAXSPR", {4}, 13, 1},
        {"MSHGLSP", {2, 1, 1, 5}, 32, 81},
        {"MTENONL", tension, 20, 19},
        {"MTEMP", {2, 10, 1, 20, 2}, 23, 5},
        {"MCNT", counting(1, 4), 33, 4},
    };
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is raised first, so the cases use materials 11, 12 and so on and never meet a
        // number already taken.
        std::vector<float> values{static_cast<float>(++number)};
        values.insert(values.end(), c.values.begin(), c.values.end());
        ASSERT_EQ(read(c.name, values), 1);
        const Material m = material(number);
        EXPECT_EQ(m.kind, c.kind);
        ASSERT_EQ(static_cast<int>(m.data.size()), c.n);
        for (int k = 1; k <= c.n; ++k) {
            // Data word k is value k + 1 of the record, since the number is not stored among the
            // data. Words past the given values must be zero: MSHGLSP gives four and is stored
            // with 81.
            const float expected = k + 1 <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(k)] : 0.0f;
            EXPECT_EQ(m.data[static_cast<std::size_t>(k - 1)], expected) << "data word " << k;
        }
    }
}

TEST_F(PropertyLoadReaders, ShortSpringMatrixIsFilledWithZerosNotLeftovers) {
    // Two degrees of freedom: the number, 2, and the three words of the packed matrix.
    ASSERT_EQ(read("MGSPRNG", {7, 2, 100, 200, 300}), 1);
    const Material m = material(7);
    EXPECT_EQ(m.kind, 15);
    // Two leading words and 21 for the packed matrix, as many as six degrees of freedom need (6 x
    // 7 / 2). Here only 3 of the 21 are given, and the other 18 must be zero.
    ASSERT_EQ(m.data.size(), 23u);
    std::vector<float> expected(23, 0.0f);
    expected[1] = 2;
    expected[2] = 100;
    expected[3] = 200;
    expected[4] = 300;
    EXPECT_EQ(m.data, expected);
    ASSERT_EQ(read("MGLMASS", {8, 1, 1}), 1);
    EXPECT_EQ(material(8).data.size(), 81u);
    // A 77 in this word would be a leftover of the buffer.
    EXPECT_EQ(material(8).data[2], 0.0f);
}

// Each case breaks one rule and expects its own message. All of them use material 30, which works
// only because a refused record leaves that number free for the next case.
TEST_F(PropertyLoadReaders, BadMaterialRecordsAreRejectedAndNothingIsMade) {
    struct Case {
        const char* name;
        std::vector<float> values;
        const char* message;
    };
    std::vector<float> hardening(20, 0.0f);
    hardening[0] = 4;
    hardening[8] = 1.5f;  // value 10: outside 0..1
    std::vector<float> many(12, 0.0f);
    // With 200 points the material would need 8 + 2 x 200 = 408 data words, and the point count is
    // refused. The record itself is much shorter, but the message expected is the one on the
    // count.
    many[0] = 1;
    many[7] = 200;  // value 9: 200 points, 408 data words
    const Case cases[] = {
        {"MISOPL", {7, 1, 1, 1, 1, 1, 1, 0}, "ILLEGAL VALUE OF: TYPE"},
        {"MSHGLSP", {3, 1, 1}, "ILLEGAL VALUE OF: TYPE"},
        {"MTENONL", hardening, "ISOTROPIC AND KINEMATIC HARDENING"},
        {"MISOPL", many, "ILLEGAL VALUE OF: NPOINTS"},
        {"MISOSEL", {1, 2, 3}, "NOT ENOUGH DATA ON CARD"},
        {"MISOSEL", {1, 2, std::numeric_limits<float>::infinity(), 4, 5}, "ILLEGAL VALUE OF: DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<float> values{30};
        values.insert(values.end(), c.values.begin(), c.values.end());
        // Two cases share the message on TYPE and the log is not started afresh between them, so
        // the rise is compared and not the total.
        const int before = messages(c.message);
        EXPECT_EQ(read(c.name, values), 0);
        EXPECT_EQ(messages(c.message), before + 1);
        EXPECT_EQ(material(30).record, NONE());
    }
}

TEST_F(PropertyLoadReaders, SecondMaterialOfOneNumberIsRejectedWithMessage50) {
    EXPECT_EQ(read("MISOSEL", {3, 1, 2, 3, 4, 5}), 1);
    EXPECT_EQ(read("MISOSEL", {3, 9, 9, 9, 9, 9}), 0);
    EXPECT_EQ(messages("MATERIAL NUMBER       3 ALREADY EXSIST"), 1);
    // The data of the first record stay; the nines of the second are not stored.
    EXPECT_EQ(material(3).data, counting(1, 5));
}

TEST_F(PropertyLoadReaders, LayeredMaterialChainsItsLayersBehindIt) {
    // The material number 4, four values of its own and the layer count 2, followed by 21 words
    // for each layer.
    std::vector<float> values{4, 1, 2, 3, 4, 2};
    for (int layer = 1; layer <= 2; ++layer) {
        // Layer 1 holds 100 to 120 and layer 2 holds 200 to 220, so the order of the chain can be
        // read from the data.
        const std::vector<float> words = counting(100.0f * static_cast<float>(layer), 21);
        values.insert(values.end(), words.begin(), words.end());
    }
    ASSERT_EQ(read("MORSSEL", values), 1);
    in_selection([&] {
        int count = 0;
        NUMMAT(count);
        // One record for the material itself and one for each of its two layers.
        EXPECT_EQ(count, 3);
        int record = NONE();
        GKYMAT(4, record);
        ASSERT_NE(record, NONE());
        EXPECT_EQ(material_at(record).kind, 26);
        for (int layer = 1; layer <= 2; ++layer) {
            // Item 116 leads to the next record of the chain. The same variable serves as input
            // and output, so each call moves one layer on.
            GMATIP(record, 116, record);
            ASSERT_NE(record, NONE());
            const Material m = material_at(record);
            EXPECT_EQ(m.kind, 28);
            EXPECT_EQ(m.data, counting(100.0f * static_cast<float>(layer), 21));
        }
        // The chain ends behind the second layer.
        GMATIP(record, 116, record);
        EXPECT_EQ(record, NONE());
    });
}

TEST_F(PropertyLoadReaders, StiffnessMaterialNeedsItsTransformation) {
    std::vector<float> values = counting(1, 29);
    // The first value becomes the material number; the other 28 keep their counting values.
    values[0] = 6;
    values.push_back(12);  // value 30: transformation 12
    EXPECT_EQ(read("MORSSOL", values), 0);
    EXPECT_EQ(messages("NUMBER      12 DOES NOT EXSIST"), 1);
    EXPECT_EQ(material(6).record, NONE());
    // Makes the missing transformation, after which the very same record is taken. This also shows
    // that the refusal left no material 6 behind to clash with.
    in_selection([] {
        std::array<float, 12> reals{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        int t = NONE(), status = 0;
        NEWTRN(12, reals, t, status);
        ASSERT_EQ(status, 0);
    });
    EXPECT_EQ(read("MORSSOL", values), 1);
    in_selection([] {
        int record = NONE(), transformation = NONE(), trans12 = NONE();
        GKYMAT(6, record);
        // Item 3 of the material holds the pointer to its transformation, which is compared with
        // the one found by number.
        GMATIP(record, 3, transformation);
        GKYTRN(12, trans12);
        EXPECT_EQ(transformation, trans12);
    });
}

// --- Names ----------------------------------------------------------------------------------------

TEST_F(PropertyLoadReaders, NameRecordsNameTheirItemAndChainTheirDescriptions) {
    // The items must be there before their names are read, as a name record refers to them by
    // number.
    ASSERT_EQ(read("GPIPE", {5, 0.3f, 0.02f, 1, 2, 3}), 1);
    ASSERT_EQ(read("MISOSEL", {3, 1, 2, 3, 4, 5}), 1);
    // The lengths are coded: 104 is a name of 104 - 100 = 4 characters, and 264 stands for two
    // description lines of 64 characters. The first text line is the name, the others the
    // description.
    ASSERT_EQ(read("TDSECT", {4, 5, 104, 264}, {"PIPE", "first line", "second line"}), 1);
    ASSERT_EQ(read("TDMATER", {4, 3, 105, 0}, {"STEEL"}), 1);
    in_selection([] {
        int section = NONE(), material = NONE(), name = NONE(), flag = 0;
        GKYSCT(5, section);
        GKYMAT(3, material);
        GPENAM("PIPE", 4, name, flag);
        ASSERT_NE(name, NONE());
        int item = NONE(), type = 0, object = NONE();
        // The link is checked from both ends: item 115 of the section gives the name, and the name
        // gives back the section with type 30.
        GSCTIP(section, 115, item);
        EXPECT_EQ(item, name);
        GNAMP(name, type, object);
        EXPECT_EQ(type, 30);
        EXPECT_EQ(object, section);
        std::vector<std::string> lines;
        int desc = NONE();
        // GNMDES gives the first description line, and GDADES gives each line's text together with
        // the pointer to the next, NONE() at the end.
        for (GNMDES(name, desc); desc != NONE();) {
            // The string has its full 64 characters before the call because GDADES fills it in
            // place; nchar then tells how many of them count.
            std::string text(64, ' ');
            int nchar = 64, next = NONE();
            GDADES(desc, text, nchar, next);
            lines.emplace_back(trimmed(text.substr(0, static_cast<std::size_t>(nchar))));
            desc = next;
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"first line", "second line"}));
        GPENAM("STEEL", 5, name, flag);
        GMATIP(material, 115, item);
        EXPECT_EQ(item, name);
        GNMDES(name, desc);
        // A description length of 0 in the record leaves the name without a description.
        EXPECT_EQ(desc, NONE());
    });
}

TEST_F(PropertyLoadReaders, NameRecordsOfMissingItemsOrBadLengthsAreRejected) {
    ASSERT_EQ(read("MISOSEL", {3, 1, 2, 3, 4, 5}), 1);
    // Only material 3 has been made, so a name for section 5 has nothing to refer to.
    EXPECT_EQ(read("TDSECT", {4, 5, 104, 0}, {"PIPE"}), 0);
    EXPECT_EQ(messages("NUMBER       5 DOES NOT EXSIST"), 1);
    EXPECT_EQ(read("TDMATER", {4, 3, 100, 0}, {"STEEL"}), 0);  // a name of no characters
    EXPECT_EQ(read("TDMATER", {4, 3, 173, 0}, {"STEEL"}), 0);  // more than a text line
    EXPECT_EQ(read("TDMATER", {4, 3, 105, 564}, {"STEEL"}), 0);  // five description lines
    EXPECT_EQ(messages("ILLEGAL VALUE OF: NAMELEN"), 2);
    EXPECT_EQ(messages("ILLEGAL VALUE OF: DESCLEN"), 1);
    // None of the refused records may leave its name behind, or the same name could not be given
    // later.
    in_selection([] {
        int name = NONE(), flag = 0;
        GPENAM("STEEL", 5, name, flag);
        EXPECT_EQ(name, NONE());
        GPENAM("PIPE", 4, name, flag);
        EXPECT_EQ(name, NONE());
    });
    // A name that names another item already.
    ASSERT_EQ(read("MISOSEL", {4, 1, 2, 3, 4, 5}), 1);
    ASSERT_EQ(read("TDMATER", {4, 3, 105, 0}, {"STEEL"}), 1);
    // STEEL already names material 3, so it cannot name material 4 as well, although that material
    // exists and has no name yet.
    EXPECT_EQ(read("TDMATER", {4, 4, 105, 0}, {"STEEL"}), 0);
}

// --- Sandwich data --------------------------------------------------------------------------------

TEST_F(PropertyLoadReaders, SandwichRecordsFindTheirReferencesByNumber) {
    ASSERT_EQ(read("MISOSEL", {3, 1, 2, 3, 4, 5}), 1);
    ASSERT_EQ(read("GELTH", {5, 0.01f}), 1);
    ASSERT_EQ(read("GELTH", {6, 0.02f}), 1);
    // The name put into the record is only a label here; the kind argument tells RGSLAY what to
    // make.
    const auto sandwich = [](int kind, const std::vector<float>& values) {
        return run(rec("GSL", values), [&](reader::Record& b, int& f, int& s) { RGSLAY(b, kind, f, s); });
    };
    // Eccentricity 4 and section 7 do not exist: NONE in their places.
    EXPECT_EQ(sandwich(kCompositePlate, {11, 3, 1.5f, 1, 4, 3, 5, 7, 6}), 1);
    // Material 9 does not exist either. The count of 0 means no eccentricity follows, so the next
    // value is already the section count.
    EXPECT_EQ(sandwich(kCompositeStiffener, {12, 9, 0.5f, 0, 1, 6, 42, 2.5f}), 1);
    EXPECT_EQ(sandwich(kCompositeLayerSet, {13, 3, 21, 22, 23}), 1);
    EXPECT_EQ(sandwich(kCompositeSeparation, {14, 8, 2, 1, 2, 3}), 1);
    in_selection([] {
        int material = NONE(), s5 = NONE(), s6 = NONE();
        GKYMAT(3, material);
        GKYSCT(5, s5);
        GKYSCT(6, s6);
        std::array<int, 10> ints{};
        std::array<float, 10> reals{};
        int m = 0, ne = 0, i2 = 0, nt = 0, last = 0;
        float real = 0;
        GPLGSW(composite_record(kCompositePlate, 11), m, real, ints, ne, i2, 10, reals, nt, last, 10);
        EXPECT_EQ(m, material);
        EXPECT_EQ(real, 1.5f);
        ASSERT_EQ(ne, 1);
        EXPECT_EQ(ints[0], NONE());
        ASSERT_EQ(nt, 3);
        // The section pointers lie in an array of floats bit for bit. They must be read with
        // bit_cast, as converting the float value would give another number.
        EXPECT_EQ(std::bit_cast<int>(reals[0]), s5);
        EXPECT_EQ(std::bit_cast<int>(reals[1]), NONE());
        EXPECT_EQ(std::bit_cast<int>(reals[2]), s6);
        std::array<int, 10> sections{};
        int ns = 0;
        float second = 0;
        GSTGSW(composite_record(kCompositeStiffener, 12), m, real, ints, ne, i2, 10, sections, ns, 10, last, second);
        EXPECT_EQ(m, NONE());
        EXPECT_EQ(ne, 0);
        EXPECT_EQ(ns, 1);
        EXPECT_EQ(sections[0], s6);
        EXPECT_EQ(last, 42);
        EXPECT_EQ(second, 2.5f);
        int length = 0, integer = 0, n = 0;
        GGSGSW(composite_record(kCompositeLayerSet, 13), length, integer, ints, n, 10);
        EXPECT_EQ(std::vector<int>(ints.begin(), ints.begin() + n), (std::vector<int>{21, 22, 23}));
        GSPGSW(composite_record(kCompositeSeparation, 14), 10, integer, n, reals);
        EXPECT_EQ(integer, 8);
        // A count of 2 goes with three values, one more than the count, so n + 1 are compared.
        EXPECT_EQ(std::vector<float>(reals.begin(), reals.begin() + n + 1), (std::vector<float>{1, 2, 3}));
    });
    // Counts beyond the values or the table, and a second record of one key, are rejected.
    std::vector<float> layers(104, 1.0f);
    layers[0] = 15;
    layers[1] = 101;
    EXPECT_EQ(sandwich(kCompositeLayerSet, layers), 0);
    EXPECT_EQ(messages("ILLEGAL VALUE OF: NLAYERS"), 1);
    // Two eccentricities are announced but only one value follows.
    EXPECT_EQ(sandwich(kCompositePlate, {16, 3, 1.5f, 2, 4}), 0);
    EXPECT_EQ(messages("NOT ENOUGH DATA ON CARD"), 1);
    // Key 13 is taken by the layer set made above.
    EXPECT_EQ(sandwich(kCompositeLayerSet, {13, 1, 99}), 0);
    in_selection([] {
        EXPECT_EQ(composite_record(kCompositeLayerSet, 15), NONE());
        EXPECT_EQ(composite_record(kCompositePlate, 16), NONE());
    });
}

// --- Loads ----------------------------------------------------------------------------------------

class LoadReaders : public PropertyLoadReaders {
protected:
    // One load as stored: the first level of its index as the key, and its integers and reals.
    struct Load {
        int key = 0;
        std::vector<int> ints;
        std::vector<float> reals;
    };
    // The loads of load case LC chained from its item ITEM (51 whole case, 52 node, 54 element loads).
    static std::vector<Load> loads(int lc, int item) {
        std::vector<Load> out;
        in_selection([&] {
            int loadcase = NONE();
            GKYLOD(lc, loadcase);
            // A load case that does not exist gives an empty list, the same as one without loads,
            // so tests that need the difference look the case up themselves.
            if (loadcase == NONE()) return;
            int head = NONE();
            // Two chains are walked: item 16 leads from one head to the next, and each head has
            // its own chain of loads starting with GIPLDF and followed by GLDLNK.
            for (GLCAIP(loadcase, item, head); head != NONE(); GLHDIP(head, 16, head)) {
                int load = NONE();
                for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
                    Load l;
                    std::array<int, 2> index{};
                    GLODIX(load, 2, index);
                    l.key = index[0];
                    std::vector<int> ints(20);
                    std::vector<float> reals(100);
                    // The room for 20 integers and 100 reals goes in, and the stored counts come
                    // back.
                    int ni = 20, nr = 100;
                    GLODAR(load, ni, ints, nr, reals);
                    l.ints.assign(ints.begin(), ints.begin() + ni);
                    l.reals.assign(reals.begin(), reals.begin() + nr);
                    out.push_back(l);
                }
            }
        });
        return out;
    }
    // Finds the handler by name and, for node and element loads, takes the kind from the place in
    // a list, so the order of these lists must not change. BNDISPL is 1, BNLOAD 3 and BNTEMP 5;
    // BEUSLO is 1 and BEISTE 5.
    static int read_load(const std::string& name, const std::vector<float>& values) {
        const reader::Record r = rec(name, values);
        const auto code = [&](const std::vector<std::string>& names) {
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (names[k] == name) return static_cast<int>(k) + 1;
            }
            // An unknown name gives 0, and since the element loads come last it would reach RELOAD
            // with that kind.
            return 0;
        };
        if (name == "BGRAV") return run(r, [](reader::Record& b, int& f, int& s) { RBGRAV(b, f, s); });
        if (name == "BRIGAC" || name == "BRIGVE") {
            // These keys are the ones the loads are stored under: 2 for the acceleration record
            // and 3 for the velocity record.
            const int key = name == "BRIGAC" ? 2 : 3;
            return run(r, [&](reader::Record& b, int& f, int& s) { RBRIGA(b, key, f, s); });
        }
        if (const int kind = code({"BNDISPL", "", "BNLOAD", "BNACCLO", "BNTEMP"}); kind != 0)
            return run(r, [&](reader::Record& b, int& f, int& s) { RNLOAD(b, kind, f, s); });
        const int kind = code({"BEUSLO", "BELLO2", "BEUVLO", "BELOAD1", "BEISTE"});
        return run(r, [&](reader::Record& b, int& f, int& s) { RELOAD(b, kind, f, s); });
    }
    // Nodes 1 and 2 (node 1 with the degrees of freedom 1, 2 and 3 only) and a beam between them.
    void SetUp() override {
        // The base class has to set up the model before anything can be made in it.
        PropertyLoadReaders::SetUp();
        in_selection([] {
            const int first = make_node(1, 0, 0, 0);
            const int second = make_node(2, 2, 0, 0);
            // The last three codes, -1, take degrees of freedom 4 to 6 away, so records for node 1
            // must carry three values and not six.
            const std::array<int, 6> codes{0, 0, 0, -1, -1, -1};
            int boundary = NONE(), status = 0, element = NONE();
            NEWBND(1, codes, NONE(), boundary, status);
            ASSERT_EQ(status, 0);
            // Only node 1 gets the boundary record; node 2 keeps all six degrees of freedom.
            PNODIP(first, 0, 2, boundary);
            const std::array<int, 2> ends{first, second};
            NEWELB(15, 1, 1, ends, 2, element, status);
            ASSERT_EQ(status, 0);
        });
    }
};

TEST_F(LoadReaders, SecondFieldOfOneKindInALoadCaseIsDroppedWithoutAnError) {
    EXPECT_EQ(read_load("BRIGAC", {3, 0, 0, 0, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6}), 1);
    EXPECT_EQ(read_load("BGRAV", {3, 0, 0, 5, 0, 0, -9.81f}), 1);
    // The flag is 1 although this load is dropped: the record counts as taken and only a message
    // tells of it.
    EXPECT_EQ(read_load("BGRAV", {3, 0, 0, 5, 0, -9.81f, 0}), 1);
    EXPECT_EQ(messages("MORE THAN ONE GRAVITY LOAD ON LOAD CASE       3"), 1);
    const std::vector<Load> kept = loads(3, 51);
    ASSERT_EQ(kept.size(), 2u);
    // The loads are told apart by key, so the test does not depend on their order in the chain.
    for (const Load& l : kept) {
        if (l.key == 1) {
            EXPECT_EQ(l.ints, (std::vector<int>{0, 5}));
            EXPECT_EQ(l.reals, (std::vector<float>{0, 0, -9.81f}));
        } else {
            EXPECT_EQ(l.key, 2);
            EXPECT_EQ(l.ints, (std::vector<int>{0, 0}));
            // The vector 7, 8, 9 stands before the field values in the record but behind them in
            // the store.
            EXPECT_EQ(l.reals, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
    }
    // A complex field carries twelve values and the vector.
    std::vector<float> complex{4, 0, 1, 0, 7, 8, 9, 0};
    for (int k = 1; k <= 12; ++k) complex.push_back(static_cast<float>(k));
    EXPECT_EQ(read_load("BRIGVE", complex), 1);
    ASSERT_EQ(loads(4, 51).size(), 1u);
    EXPECT_EQ(loads(4, 51)[0].reals, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 8, 9}));
}

TEST_F(LoadReaders, NodeLoadFillsTheNodesDegreesOfFreedom) {
    EXPECT_EQ(read_load("BNLOAD", {1, 0, 0, 0, 1, 3, 10, 20, 30}), 1);
    ASSERT_EQ(loads(1, 52).size(), 1u);
    EXPECT_EQ(loads(1, 52)[0].key, 3);
    EXPECT_EQ(loads(1, 52)[0].ints, std::vector<int>{0});
    // A node load has room for twelve reals, six real and six imaginary parts. The three given
    // values fill the first places and the rest become zeros, not leftovers.
    EXPECT_EQ(loads(1, 52)[0].reals, (std::vector<float>{10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Complex: the imaginary parts follow the real ones.
    EXPECT_EQ(read_load("BNDISPL", {2, 4, 1, 0, 1, 3, 10, 20, 30, 1, 2, 3}), 1);
    ASSERT_EQ(loads(2, 52).size(), 1u);
    EXPECT_EQ(loads(2, 52)[0].ints, (std::vector<int>{1, 4}));
    // The imaginary parts start at real 7 even though only three real parts were given.
    EXPECT_EQ(loads(2, 52)[0].reals, (std::vector<float>{10, 20, 30, 0, 0, 0, 1, 2, 3, 0, 0, 0}));
    // Node 2 has no boundary record: all six degrees of freedom.
    EXPECT_EQ(read_load("BNTEMP", {5, 0, 0, 0, 2, 6, 1, 2, 3, 4, 5, 6}), 1);
    EXPECT_EQ(loads(5, 52)[0].reals, (std::vector<float>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LoadReaders, BadNodeAndElementLoadsAreRejected) {
    struct Case {
        const char* name;
        std::vector<float> values;
        const char* message;
    };
    // Node 1 has three degrees of freedom, so six values are refused although they are all there.
    // BEUSLO announces four values and gives three, or announces 2000. In BELOAD1 the position
    // kind 3 is neither 1, distributed, nor 2, a point load, and a point load may not have a
    // negative distance.
    const Case cases[] = {
        {"BNLOAD", {1, 0, 0, 0, 1, 6, 1, 2, 3, 4, 5, 6}, "ILLEGAL NUMBER,       6,OF DEGREES OF FREEDOM"},
        {"BNLOAD", {1, 0, 0, 0, 3, 6, 1, 2, 3, 4, 5, 6}, "NODE WITH NODENO=       3 DOES NOT EXIST"},
        {"BNLOAD", {1, 0, 0, 0, 1, 3, 1, 2}, "NOT ENOUGH DATA ON CARD"},
        {"BNLOAD", {1, 0, 2, 0, 1, 3, 1, 2, 3}, "ILLEGAL VALUE OF: COMPLX"},
        {"BEUVLO", {1, 0, 0, 0, 2, 1, 0, 5}, "ELEMENT WITH ELNO=       2 DOES NOT EXIST"},
        {"BEUSLO", {1, 0, 0, 0, 1, 4, 0, 0, 1, 2, 3}, "NOT ENOUGH DATA ON CARD"},
        {"BEUSLO", {1, 0, 0, 0, 1, 2000, 0, 0, 1, 2, 3}, "ILLEGAL VALUE OF: M"},
        {"BELOAD1", {1, 3, 0, 0, 1, 0.5f, 0.5f, 3, 0, 1, 2, 3}, "POINT/DISTRIBUTED LOAD NOT IDENTIFIED ON LOCAL"},
        {"BELOAD1", {1, 2, 0, 0, 1, -0.5f, 0.5f, 3, 0, 1, 2, 3}, "ILLEGAL POINT DISTRIBUTED LOAD DATA IN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const int before = messages(c.message);
        EXPECT_EQ(read_load(c.name, c.values), 0);
        EXPECT_EQ(messages(c.message), before + 1);
        // Both chains are checked after every case, so a load left behind by a refused record
        // would show at once.
        EXPECT_TRUE(loads(1, 52).empty());
        EXPECT_TRUE(loads(1, 54).empty());
    }
    // A load case only rejected records named does not exist.
    in_selection([] {
        int loadcase = NONE();
        GKYLOD(1, loadcase);
        EXPECT_EQ(loadcase, NONE());
    });
}

TEST_F(LoadReaders, ElementLoadsKeepTheirWordsAndAnImaginaryPartOfZeros) {
    EXPECT_EQ(read_load("BEUSLO", {1, 7, 0, 6, 1, 4, 2, 3, 1, 2, 3, 4}), 1);
    ASSERT_EQ(loads(1, 54).size(), 1u);
    EXPECT_EQ(loads(1, 54)[0].key, 1);
    // The record's order differs from the store's: the complex form comes first, then values 2, 6,
    // 7, 4 and 8 as 7, 4, 2, 6 and 3.
    EXPECT_EQ(loads(1, 54)[0].ints, (std::vector<int>{0, 7, 4, 2, 6, 3}));
    EXPECT_EQ(loads(1, 54)[0].reals, (std::vector<float>{1, 2, 3, 4, 0, 0, 0, 0}));
    // Element temperatures: one value, or value 6 times value 2.
    EXPECT_EQ(read_load("BEISTE", {2, 2, 0, 2, 1, 3, 5, 1, 2, 3, 4, 5, 6}), 1);
    // Here value 2 is 2 and value 6 is 3, so 2 x 3 = 6 temperatures are read.
    EXPECT_EQ(loads(2, 54)[0].ints, (std::vector<int>{0, 2, 3, 5, 2}));
    // Three zeros follow the six temperatures, as many as value 6 says.
    EXPECT_EQ(loads(2, 54)[0].reals, (std::vector<float>{1, 2, 3, 4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(read_load("BEISTE", {3, 0, 0, 1, 1, 1, 0, 42}), 1);
    // With value 2 at 0 a single temperature is read, and one zero follows it.
    EXPECT_EQ(loads(3, 54)[0].reals, (std::vector<float>{42, 0}));
}

TEST_F(LoadReaders, BeamPointLoadIsTurnedBackFromItsShortDistributedLoad) {
    // Written over 1 % of a beam of length 2 ending at 1.98 + 0.02: the point lies at 1.99.
    std::vector<float> values{1, 2, 1, 9, 1, 1.98f, 0, 6, 0, 100, 200, 300, 4, 5, 6, 1, 2, 3, 7, 8, 9};
    EXPECT_EQ(read_load("BELOAD1", values), 1);
    ASSERT_EQ(loads(1, 54).size(), 1u);
    const Load l = loads(1, 54)[0];
    EXPECT_EQ(l.key, 4);
    EXPECT_EQ(l.ints, (std::vector<int>{1, 2, 6, 0, 0, 0, 9}));
    // Two distances, six real and six imaginary parts.
    ASSERT_EQ(l.reals.size(), 14u);
    // The distances add up to 99 % of the beam, so dividing by 0.99 gives the length 2, and 1 % of
    // it, 0.02, is the stretch the load was spread over. Multiplied by it, 100 per length becomes
    // a force of 2.
    const float c = 0.01f * ((1.98f + 0.0f) / 0.99f);
    // The point lies in the middle of that stretch: 1.98 + 0.01.
    EXPECT_NEAR(l.reals[0], 1.99f, 1e-6f);
    // The first three of each part are forces again, the rest as written.
    const std::vector<float> expected{100 * c, 200 * c, 300 * c, 4, 5, 6, 1 * c, 2 * c, 3 * c, 7, 8, 9};
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_FLOAT_EQ(l.reals[2 + k], expected[k]) << k;
    // A distributed load keeps its two distances.
    EXPECT_EQ(read_load("BELOAD1", {2, 1, 0, 0, 1, 0.5f, 0.25f, 3, 0, 1, 2, 3}), 1);
    // Only point loads are scaled and moved; the values of a distributed load stay as given, with
    // three zeros as the imaginary part.
    EXPECT_EQ(loads(2, 54)[0].reals, (std::vector<float>{0.5f, 0.25f, 1, 2, 3, 0, 0, 0}));
}

TEST_F(LoadReaders, TemperatureFieldOfAnotherFormIsPassedOver) {
    // Apart from the load case, this record differs from the single temperature accepted above
    // only in value 4, which is 4 and not 1. It counts as taken, but no load is made.
    EXPECT_EQ(read_load("BEISTE", {1, 0, 0, 4, 1, 1, 0, 42}), 1);
    EXPECT_TRUE(loads(1, 54).empty());
}

}  // namespace
}  // namespace vantel
