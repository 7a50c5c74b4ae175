// Sections, materials, loads, sandwich data and sets written by the interface
// writer read back by REAIFL and written again record for record, and the
// set records and long records of files made record by record.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "interface/interface_reader_fixture.h"
#include "modeldb/composites.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/name_descriptions.h"
#include "modeldb/node_properties.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

using Line = testing_support::InterfaceReaderFixture::Line;

// The helpers are static so that the captureless build lambdas handed to expect_round_trip can
// call them. Those that touch the model do so inside in_selection and pass results out through
// variables captured by reference, so the callback must have finished before a helper returns.
class PropertySetRead : public testing_support::InterfaceReaderFixture {
protected:
    static int new_node(int number, float x) {
        int p = NONE();
        in_selection([&] { p = make_node(number, x, 0, 0); });
        return p;
    }
    // The ASSERT sits in a lambda that returns void, so a failure leaves the lambda but not the
    // helper: the caller still gets whatever e holds. Starting status at -99 makes the check fail
    // too if NEWELB never sets it.
    static int new_element(int type, int number, const std::vector<int>& nodes) {
        int e = NONE();
        in_selection([&] {
            int status = -99;
            NEWELB(type, number, 1, nodes, static_cast<int>(nodes.size()), e, status);
            ASSERT_EQ(status, 0);
        });
        return e;
    }
    // Creates the name, ties it to its owner through type and item (30 for sections and 40 for
    // materials in these tests), then adds the description lines. The owner must exist first
    // because its number goes into the name. The caller stores the returned name in the owner, so
    // the two refer to each other.
    static int named_text(int type, int item, const std::string& text, const std::vector<std::string>& lines = {}) {
        int name = NONE(), flag = 0, status = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        PNAMP(name, type, item);
        std::vector<std::string> padded_lines;
        for (const std::string& l : lines) padded_lines.push_back(padded(l, 64));
        describe_name(name, padded_lines, status);
        return name;
    }
    // The counts come from the vectors, so a test controls the size of the record simply by the
    // values it lists. NEWLOD has to come first, since it yields the record that PLODAR fills, and
    // the ASSERT between them keeps PLODAR from running when creation failed.
    static void load(int lc, int kind, int target, int key, const std::vector<int>& ints, const std::vector<float>& reals) {
        in_selection([&] {
            const std::array<int, 1> index{key};
            int record = NONE(), status = -99;
            NEWLOD(lc, kind, target, 2, index, static_cast<int>(ints.size()), static_cast<int>(reals.size()), record,
                   status);
            ASSERT_EQ(status, 0);
            PLODAR(record, static_cast<int>(ints.size()), ints, static_cast<int>(reals.size()), reals);
        });
    }
    // Gives NONE() when no such name exists, which the tests use to prove that a set was not made.
    // The item behind the name is returned whatever its type, so ask only for names that belong to
    // sets.
    static int set_named(const std::string& name) {
        int set = NONE();
        in_selection([&] {
            int record = NONE(), flag = 0, type = 0;
            GPENAM(name, static_cast<int>(name.size()), record, flag);
            if (record != NONE()) GNAMP(record, type, set);
        });
        return set;
    }
    // In these tests type 10 selects the nodes of a set and type 20 its elements, the same codes
    // that are given to add_members.
    static std::vector<int> members_of(int set, int type) {
        std::vector<int> out;
        in_selection([&] { out = set_members(set, type); });
        return out;
    }
};

TEST_F(PropertySetRead, SectionsAndMaterialsComeBackRecordForRecord) {
    expect_round_trip(
        [] {
            in_selection([] {
                int s = NONE(), status = 0;
                std::vector<float> pipe = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
                // The 14 values are filled up with zeros to 24 and five dimensions follow, which
                // gives the 29 passed to NEWSCT. The counts here are written by hand, so a change
                // to a vector needs the same change in the call.
                pipe.resize(24, 0.0f);
                for (const float d : {0.3f, 0.02f, 1.0f, 2.0f, 3.0f}) pipe.push_back(d);
                NEWSCT(5, 2, 0, pipe, 29, s, status);
                PSCTIP(s, 115, named_text(30, s, "PIPE", {"a pipe", "of steel"}));
                std::vector<float> bar(24, 0.5f);
                for (const float d : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) bar.push_back(d);
                NEWSCT(6, 7, 0, bar, 29, s, status);
                std::vector<float> dobo(24, 0.25f);
                // Seven values after the 24 give 31, so this section has a longer tail than the
                // two before it.
                for (int k = 1; k <= 7; ++k) dobo.push_back(static_cast<float>(k));
                NEWSCT(7, 11, 0, dobo, 31, s, status);
                // A section with the 14 leading values alone, with neither padding nor dimensions,
                // followed by one with a single value: the short ends of the range.
                NEWSCT(8, 1, 0, std::vector<float>(14, 1.5f), 14, s, status);
                NEWSCT(9, 8, 0, std::vector<float>{0.01f}, 1, s, status);

                int m = NONE();
                NEWMAT(1, 1, std::vector<float>{2.1e11f, 0.3f, 7850, 1.2e-5f, 0}, 5, m, status);
                PMATIP(m, 115, named_text(40, m, "STEEL"));
                std::vector<float> plastic{1, 2.1e11f, 0.3f, 7850, 1.2e-5f, 0, 0, 2, 2.4e8f, 0, 3.6e8f, 0.1f};
                NEWMAT(2, 2, plastic, 12, m, status);
                std::vector<float> spring(23, 0.0f);
                spring[1] = 2;
                spring[2] = 100;
                spring[3] = 5;
                spring[4] = 200;
                NEWMAT(3, 15, spring, 23, m, status);
                std::vector<float> two(81, 0.0f);
                two[0] = 1;
                two[1] = 1;
                two[2] = 1;
                two[3] = 10;
                two[4] = -10;
                two[5] = 10;
                NEWMAT(4, 31, two, 81, m, status);
                std::vector<float> tension(17, 1.0f);
                tension[0] = 3;
                tension[11] = 2;
                NEWMAT(5, 20, tension, 17, m, status);
                NEWMAT(6, 23, std::vector<float>{2, 10, 1, 20, 2}, 5, m, status);
                int layered = NONE(), previous = NONE();
                // The last word, 2, is the number of layers and must agree with the loop below,
                // which adds that many layer records.
                NEWMAT(7, 26, std::vector<float>{1, 2, 3, 4, 2}, 5, layered, status);
                previous = layered;
                for (int layer = 1; layer <= 2; ++layer) {
                    std::vector<float> words(21);
                    // Every word is different, 100 to 120 in layer 1 and 200 to 220 in layer 2, so
                    // swapped layers or shifted words cannot compare equal.
                    for (int k = 0; k < 21; ++k) words[static_cast<std::size_t>(k)] = static_cast<float>(100 * layer + k);
                    int next = NONE();
                    NEWMAT(0, 28, words, 21, next, status);
                    // Pointer 116 makes a chain: material 7 leads to layer 1, and layer 1 to layer
                    // 2. previous has to move on after each link, or layer 2 would overwrite the
                    // link to layer 1.
                    PMATIP(previous, 116, next);
                    previous = next;
                }
                NEWMAT(8, 33, std::vector<float>{1, 2, 3, 4}, 4, m, status);
                ASSERT_EQ(status, 0);
            });
        },
        "sections of every shape and materials of several kinds");
}

TEST_F(PropertySetRead, LoadsComeBackRecordForRecord) {
    expect_round_trip(
        [] {
            const int a = new_node(1, 0), b = new_node(2, 10), c = new_node(3, 20);
            // The two beams share node b, so both the node loads and the element loads have
            // neighbours whose records could be mixed up.
            const int beam = new_element(15, 5, {a, b});
            const int other = new_element(15, 6, {b, c});
            load(1, 1, NONE(), 1, {0, 2}, {0, 0, -9.81f});
            load(1, 1, NONE(), 2, {1, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 1});
            load(2, 1, NONE(), 3, {0, 0}, {1, 2, 3, 4, 5, 6, 0, 1, 0});
            // Several nodes and elements per load case, loaded in an order
            // that is neither their numbers' nor its reverse: the heads of a
            // load case must come back in the order of the file.
            load(1, 2, b, 3, {0}, {0, -100, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0});
            load(1, 2, a, 3, {0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            load(1, 2, c, 3, {0}, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            // Node a gets a second load in case 1 under another key, after c has been loaded, so
            // the loads of one node do not arrive in one run.
            load(1, 2, a, 1, {0, 2}, {0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            // Case 2 meets its nodes in the order 3, 1, 2, which differs from the 2, 1, 3 of case
            // 1.
            load(2, 2, c, 1, {1, 4}, {0.01f, 0, 0, 0, 0, 0, 0.02f, 0, 0, 0, 0, 0});
            load(2, 2, c, 5, {0, 0}, {20, 20, 20, 20, 20, 20});
            load(2, 2, a, 5, {0, 0}, {30, 30, 30, 30, 30, 30});
            load(2, 2, b, 3, {0}, {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0});
            // In the element loads other than key 4 the third integer equals the number of reals:
            // 2 for {10, 20}, 3 for {0, 1, 0} and 1 for {30}. Change them together.
            load(2, 4, beam, 1, {0, 4, 2, 5, 6, 7}, {10, 20});
            load(2, 4, other, 3, {0, 0, 3, 8}, {0, 1, 0});
            load(2, 4, beam, 2, {0, 4, 1, 5, 6, 7, 9}, {30});
            load(2, 4, beam, 3, {0, 0, 3, 8}, {1, 0, 0});
            load(2, 4, beam, 5, {0, 1, 2, 0, 2}, {40, 50});
            load(2, 4, other, 1, {0, 4, 2, 1, 2, 3}, {60, 70});
            // With key 4 the reals are two leading values and then as many components as the third
            // integer says, twice that when the first integer is 1. Here that is 2 + 6 = 8; the
            // first load of case 4 has 2 + 2 * 6 = 14 and the last one 2 + 3 = 5.
            load(3, 4, beam, 4, {0, 1, 6, 0, 0, 0, 1}, {2, 3, 1, 2, 3, 4, 5, 6});
            load(3, 4, other, 5, {0, 1, 2, 0, 2}, {80, 90});
            // Point loads, written as a short distributed load: the read
            // finds the point and forces that give the same values again.
            load(3, 4, other, 4, {0, 2, 6, 0, 0, 0, 1}, {3.3f, 0, 1.1f, -2.7f, 1e5f, 0.3f, 0.7f, 0.9f});
            load(4, 4, other, 4, {1, 2, 6, 0, 0, 0, 2},
                 {7.77f, 0, 0.1f, 0.2f, 0.3f, 0, 0, 0, -3.3f, 123.456f, 1e-3f, 0, 0, 0});
            // Three components instead of six, with sizes from 17.1 down to 6e-7, so a loss of
            // digits in the small values would show.
            load(4, 4, beam, 4, {0, 2, 3, 0, 0, 0, 1}, {0.123f, 0, 17.1f, -0.01f, 6e-7f});
        },
        "gravity, rigid-body fields, node and element loads");
}

TEST_F(PropertySetRead, SandwichDataAndSetsComeBackRecordForRecord) {
    expect_round_trip(
        [] {
            std::vector<int> nodes;
            for (int k = 1; k <= 6; ++k) nodes.push_back(new_node(k, static_cast<float>(k)));
            // Element 11 joins nodes 1, 2, 5, 4 and element 12 nodes 2, 3, 6, 5. All nodes lie on
            // one line, since new_node sets only x; the test needs the connections, not a real
            // shape.
            const int e1 = new_element(24, 11, {nodes[0], nodes[1], nodes[4], nodes[3]});
            const int e2 = new_element(24, 12, {nodes[1], nodes[2], nodes[5], nodes[4]});
            in_selection([&] {
                int status = 0, material = NONE(), section = NONE(), eccentricity = NONE();
                NEWMAT(3, 1, std::vector<float>{1, 2, 3, 4, 5}, 5, material, status);
                NEWSCT(4, 8, 0, std::vector<float>{0.01f}, 1, section, status);
                const std::array<float, 6> offset{0, 0, 0.5f, 0, 0, 0};
                NEWECC(7, 1, NONE(), NONE(), offset, eccentricity, status);
                // The sandwich calls name elements by their numbers, 11 and 12, whereas
                // add_members below takes the values returned by new_element. Do not exchange the
                // two.
                NGSGSW(kCompositeLayerSet, 5, 0, std::array<int, 2>{11, 12}, 2, 10, status);
                // The plate takes its section in a float array, so the bits of the integer are
                // kept as they are. A static_cast would turn 4 into 4.0f, whose bits are
                // 0x40800000, and the reference would be lost. The stiffener takes the same
                // section in an integer array.
                const std::array<float, 1> held{std::bit_cast<float>(section)};
                NPLGSW(kCompositePlate, 11, material, 1.2f, std::array<int, 1>{eccentricity}, 1, 0, 1, held, 1, NONE(), 1,
                       status);
                NSTGSW(kCompositeStiffener, 12, material, 0.7f, std::array<int, 1>{NONE()}, 0, 0, 1,
                       std::array<int, 1>{section}, 1, 1, 3, 2.5f, status);
                NSPGSW(kCompositeSeparation, 3, 1, 9, 1, std::array<float, 2>{2.0f, 3.0f}, status);
                ASSERT_EQ(status, 0);
                int set = NONE();
                NEWSET(set);
                ADTSET(set, 1, 0, 10, status);
                ADTSET(set, 1, 0, 20, status);
                add_members(set, 1, 0, 10, std::vector<int>{nodes[0], nodes[3]}, status);
                add_members(set, 1, 0, 20, std::vector<int>{e1, e2}, status);
                DMPNAM(set, "EDGE", 4, status);
                int name = NONE(), flag = 0;
                // The description hangs on the name, not on the set, so the name record is looked
                // up once DMPNAM has given the set its name.
                GPENAM("EDGE", 4, name, flag);
                describe_name(name, std::vector<std::string>{padded("the left edge", 64)}, status);
                int only = NONE();
                // The second set has one node, no elements and no description, the counterpart to
                // the first, which has all of these.
                NEWSET(only);
                PSETW3(only, 1);
                ADTSET(only, 1, 0, 10, status);
                add_members(only, 1, 0, 10, std::vector<int>{nodes[5]}, status);
                DMPNAM(only, "CORNER", 6, status);
                ASSERT_EQ(status, 0);
            });
        },
        "layer sets, a plate, a stiffener, a separation and two named sets");
}

TEST_F(PropertySetRead, SetRecordsGatherTheirMembersAndName) {
    std::vector<Line> records;
    for (int k = 1; k <= 4; ++k) records.push_back({"GNODE", {static_cast<float>(k), static_cast<float>(k), 6, 0}});
    for (int k = 1; k <= 4; ++k) records.push_back({"GCOORD", {static_cast<float>(k), static_cast<float>(k), 0, 0}});
    // The elements close a ring: 1-2, 2-3, 3-4 and, because 4 % 4 + 1 is 1, 4-1.
    for (int k = 1; k <= 4; ++k)
        records.push_back({"GELMNT1", {static_cast<float>(k), static_cast<float>(k), 15, 0, static_cast<float>(k),
                                       static_cast<float>(k % 4 + 1)}});
    // The third value is 100 plus the length of the name, 104 for EDGE, and the fourth is 164 when
    // a text line follows or 0 when none does.
    records.push_back({"TDSETNAM", {4, 7, 104, 164}, {"EDGE", "its description"}});
    // The values are the length of the record, the set, a running part number, 1 for nodes or 2
    // for elements, 0, and then the members. Nodes 1 and 2 make 5 + 2 = 7 values; node 3 follows
    // as part 2, and the elements start again at part 1.
    records.push_back({"GSETMEMB", {7, 7, 1, 1, 0, 1, 2}});
    records.push_back({"GSETMEMB", {6, 7, 2, 1, 0, 3}});
    records.push_back({"GSETMEMB", {9, 7, 1, 2, 0, 1, 2, 3, 4}});
    // Set 8 has a name but no member record, so it must be reported once and leave no set behind.
    records.push_back({"TDSETNAM", {4, 8, 105, 0}, {"GHOST"}});
    make_model_file(records);
    const ReadResult r = read_made();
    EXPECT_EQ(r.ok, 1);
    const int edge = set_named("EDGE");
    ASSERT_NE(edge, NONE());
    EXPECT_EQ(members_of(edge, 10).size(), 3u);
    EXPECT_EQ(members_of(edge, 20).size(), 4u);
    EXPECT_EQ(messages("Empty set skipped:"), 1);
    EXPECT_EQ(messages("GHOST"), 1);
    EXPECT_EQ(set_named("GHOST"), NONE());
    int sets = 0;
    in_selection([&] {
        // GNXSQR starts from NONE() and gives NONE() again after the last set. Counting every set
        // also catches an unnamed leftover of GHOST, which a search by name would miss.
        for (int s = NONE();;) {
            GNXSQR(s);
            if (s == NONE()) break;
            ++sets;
        }
    });
    EXPECT_EQ(sets, 1);

    // A member that is no node of the superelement rejects its record.
    empty_superelement();
    // The earlier records are kept and only this one is added, as part 3 of set 7. Node 9 is
    // outside the nodes 1 to 4 of the file, so it alone turns the result from 1 to 0.
    records.push_back({"GSETMEMB", {6, 7, 3, 1, 0, 9}});
    make_model_file(records);
    EXPECT_EQ(read_made().ok, 0);
    // The number is right-justified in eight columns, so the blanks belong to the text being
    // matched.
    EXPECT_EQ(messages("NODE WITH NODENO=       9 DOES NOT EXIST"), 1);
}

// Long runs of set records (TDSETNAM with its text line, GSETMEMB, which
// passes 3 and 4 both take): every set gets its own name and member.
TEST_F(PropertySetRead, LongRunsOfSetRecordsNameEverySet) {
    constexpr int kSets = 20;
    std::vector<Line> records;
    for (int k = 1; k <= kSets; ++k) {
        const auto f = static_cast<float>(k);
        records.push_back({"GNODE", {f, f, 6, 0}});
        records.push_back({"GCOORD", {f, f, 0, 0}});
    }
    // Adding 100 keeps every name six characters long, SET101 to SET120, which is what the fixed
    // 106 in the name records relies on. It would stop holding from k = 900.
    const auto name_of = [](int k) { return "SET" + std::to_string(100 + k); };
    for (int k = 1; k <= kSets; ++k) records.push_back({"TDSETNAM", {4, static_cast<float>(k), 106, 0}, {name_of(k)}});
    for (int k = 1; k <= kSets; ++k)
        records.push_back({"GSETMEMB", {6, static_cast<float>(k), 1, 1, 0, static_cast<float>(k)}});
    for (const bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "formatted" : "unformatted");
        // Without a fresh start the sets of the formatted pass could satisfy the lookups of the
        // unformatted one.
        empty_superelement();
        make_model_file(records, formatted);
        EXPECT_EQ(read_made(formatted).ok, 1);
        for (int k = 1; k <= kSets; ++k) {
            const int set = set_named(name_of(k));
            ASSERT_NE(set, NONE()) << name_of(k);
            EXPECT_EQ(members_of(set, 10).size(), 1u) << name_of(k);
        }
    }
}

TEST_F(PropertySetRead, LongRecordsReadOnThroughTheirContinuation) {
    for (const bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "formatted" : "unformatted");
        empty_superelement();
        // A layered material of 60 layers: 1266 values, more than one piece.
        std::vector<float> layered{9, 1, 2, 3, 4, 60};
        for (int layer = 1; layer <= 60; ++layer) {
            // Each layer adds 21 values, so the record has 6 + 60 * 21 = 1266. Layer and position
            // can both be read from a value: 2.05 is word 5 of layer 2.
            for (int k = 0; k < 21; ++k) layered.push_back(static_cast<float>(layer) + 0.01f * static_cast<float>(k));
        }
        // A set of 1100 node members.
        std::vector<Line> records;
        for (int k = 1; k <= 1100; ++k) records.push_back({"GNODE", {static_cast<float>(k), static_cast<float>(k), 6, 0}});
        // The first value counts the whole record, 5 leading values plus 1100 members.
        std::vector<float> members{1105, 1, 1, 1, 0};
        for (int k = 1; k <= 1100; ++k) members.push_back(static_cast<float>(k));
        records.push_back({"MORSSEL", layered});
        records.push_back({"GSETMEMB", members});
        // Here the name comes after the members, the reverse of the other set tests, so the reader
        // must join the two by set number and not by order.
        records.push_back({"TDSETNAM", {4, 1, 104, 0}, {"MANY"}});
        make_model_file(records, formatted);
        const ReadResult r = read_made(formatted);
        EXPECT_EQ(r.ok, 1);
        in_selection([] {
            int count = 0;
            NUMMAT(count);
            // One layered material and its 60 layers, each stored as a material of its own.
            EXPECT_EQ(count, 61);
            int m = NONE();
            GKYMAT(9, m);
            // Sixty steps along pointer 116 lead from material 9 to its last layer. A chain that
            // is too short ends in NONE() and is caught by the ASSERT below.
            for (int layer = 1; layer <= 60 && m != NONE(); ++layer) GMATIP(m, 116, m);
            ASSERT_NE(m, NONE());
            std::array<float, 21> words{};
            int number = 0, kind = 0, nr = 21;
            GMATP(m, number, kind, words, nr);
            EXPECT_EQ(kind, 28);
            // Word 20 of layer 60 is 60 + 20 * 0.01. It is the very last value of the record, so a
            // value lost or repeated where the pieces join would change it.
            EXPECT_EQ(words[20], 60.2f);
        });
        EXPECT_EQ(members_of(set_named("MANY"), 10).size(), 1100u);
    }
    // A layered material whose record ends before its layers is rejected with message 21.
    empty_superelement();
    // The record announces 3 layers, which would take 6 + 3 * 21 = 69 values, but has only 9.
    make_model_file({{"MORSSEL", {9, 1, 2, 3, 4, 3, 1, 2, 3}}});
    EXPECT_EQ(read_made().ok, 0);
    EXPECT_EQ(messages("UNEXPECTED END OF RECORD"), 1);
}

TEST_F(PropertySetRead, TemperatureFieldOfAnotherFormGivesMessage9Once) {
    make_model_file({{"GNODE", {1, 1, 6, 0}},
                     {"GNODE", {2, 2, 6, 0}},
                     {"GCOORD", {1, 0, 0, 0}},
                     {"GCOORD", {2, 1, 0, 0}},
                     {"GELMNT1", {1, 1, 15, 0, 1, 2}},
                     {"BEISTE", {1, 0, 0, 4, 1, 1, 0, 42}},
                     {"BEISTE", {1, 0, 0, 3, 1, 1, 0, 42}},
                     {"BEISTE", {2, 0, 0, 1, 1, 1, 0, 42}}});
    const ReadResult r = read_made();
    EXPECT_EQ(r.ok, 1);
    // Three BEISTE records are in the file and their fourth values are 4, 3 and 1. The message may
    // come only once, and the read still succeeds, unlike the one with a missing set member.
    EXPECT_EQ(messages("CARD NOT INTERPRETED: BEISTE"), 1);
    in_selection([] {
        int count = 0;
        // One load is left from the three records, so those not interpreted must leave nothing in
        // the model.
        CNTLOD(213, count);
        EXPECT_EQ(count, 1);
    });
}

}  // namespace
}  // namespace vantel
