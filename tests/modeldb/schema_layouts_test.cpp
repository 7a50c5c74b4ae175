// The schema: program switches, the type-layout table, the width check of the
// fixed layouts, and which record types each kind of database receives.
#include <functional>
#include <string>
#include <vector>

#include "modeldb/model_database_fixture.h"
#include "modeldb/model_database_internal.h"

namespace vantel {
namespace {

using SchemaTest = testing_support::ModelDatabaseFixture;

// The table names the switches that must be on, and the inner loop asks for all eight, so one that
// is on without being listed fails too. FENDO, for example, must answer true for 1 to 6 and false
// for 7 and 8.
TEST_F(SchemaTest, ProgramSwitchesByName) {
    start_library();
    const std::vector<std::pair<std::string, std::vector<int>>> programs{
        {"VANTEL", {1, 2, 3, 6, 7}}, {"QJ3111", {1, 3, 6}},      {"QJ3113", {2, 3, 6, 8}},
        {"TOBRIGEN", {2, 3, 6, 8}},  {"FENDO", {1, 2, 3, 4, 5, 6}}, {"WESKOLAND", {3, 6}},
    };
    for (const auto& [name, on] : programs) {
        // The programs follow one another in one started library, so each call must also clear
        // what the last one set: QJ3111 comes after VANTEL and must find 2 and 7 off again.
        SPGSWT(padded(name, 10));
        for (int n = 1; n <= 8; ++n) {
            const bool expected = std::find(on.begin(), on.end(), n) != on.end();
            EXPECT_EQ(pg::program_switch(n), expected) << name << " switch " << n;
        }
    }
    expect_stop([] { SPGSWT("ORBIK"); }, "SPGSWT", "UNKNOWN PROGRAM = ORBIK");
}

// These positions hold for the widths and program that a plain start_library() sets. Switch 7 is
// on there, which gives the node and the element their two extra words.
TEST_F(SchemaTest, LayoutTableForTheStandardWidths) {
    start_library();
    const pg::Layouts& t = pg::layouts();
    struct Row {
        const char* what;
        int actual;
        int expected;
    };
    // Two positions share a row where they belong together: 14 * 100 + 15 reads 1415. A slot base
    // is stored one below its first slot, so int_slot0 is 9 and slot 1 lies at 10. Load case kinds
    // without a slot hold -1, and later kinds close up: kind 18 is at 19 and kind 20 at 20,
    // because kind 19 takes none.
    const std::vector<Row> rows{
        {"program variables length", t.variables.length, 412},
        {"integer slot 1", t.variables.int_slot0 + 1, 10},
        {"real slot 1", t.variables.real_slot1, 211},
        {"selection length", t.selection.length, 10},
        {"selection word 9", t.selection.word9, 9},
        {"auxiliary length", t.auxiliary.length, 2},
        {"superelement length", t.superelement.length, 21},
        {"superelement tags", t.superelement.tags, 8},
        {"node length", t.node.length, 24},
        {"node switch-7 words", t.node.w2_first * 100 + t.node.w2_second, 1415},
        {"node tags", t.node.tags, 19},
        {"node element list", t.node.element_list, 21},
        {"node element count", t.node.element_count, 22},
        {"node item 124", t.node.item124, 23},
        {"element first node", t.element.nodes, 19},
        {"element switch-7 words", t.element.w2_first * 100 + t.element.w2_second, 1718},
        {"element load 31", t.element.load31, 16},
        {"element kind-1 length", t.element.k1_length, 21},
        {"element offset", t.element.emax, 2000000},
        {"material reals", t.material.reals, 9},
        {"section reals", t.section.reals, 6},
        {"boundary length", t.boundary.length, 10},
        {"boundary reference", t.boundary.reference, 9},
        {"transformation length", t.transformation.length, 17},
        {"eccentricity length", t.eccentricity.length, 10},
        {"hinge length", t.hinge.length, 10},
        {"load case length", t.load.case_length, 28},
        {"load case kind 1", t.load.case_head[1], 2},
        {"load case kind 18", t.load.case_head[18], 19},
        {"load case kind 20", t.load.case_head[20], 20},
        {"load case kind 30", t.load.case_head[30], 25},
        {"load case kind 31", t.load.case_head[31], 26},
        {"load case kind 19 has no slot", t.load.case_head[19], -1},
        {"load case reserved", t.load.case_reserved, 27},
        {"load head length", t.load.head_length, 9},
        {"load data values", t.load.data_values, 11},
        {"crack length", t.crack.length, 57},
        {"crack element counts", t.crack.counts31, 31},
        {"crack load chain", t.crack.load_chain, 47},
        {"crack word 54", t.crack.integer54, 54},
        {"crack surface length", t.crack_surface.length, 6},
        {"crack block parts", t.crack_block.parts, 27},
        {"crack block slot references", t.crack_block.slot_refs2, 19},
        {"concept length", t.concept_record.length, 14},
        {"concept attribute reals", t.concept_attribute.reals, 5},
    };
    for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.what;
}

// QJ3111 has only switches 1, 3 and 6 on. Without the two words the node shrinks from 24 to 22,
// and the element's first node moves from 19 to 17.
TEST_F(SchemaTest, WithoutSwitchSevenTheNodeAndElementCarryNoExtraWords) {
    start_library("QJ3111");
    const pg::Layouts& t = pg::layouts();
    EXPECT_EQ(t.node.length, 22);
    EXPECT_EQ(t.node.w2_first, -1);
    EXPECT_EQ(t.element.nodes, 17);
}

TEST_F(SchemaTest, FixedLayoutsRefuseOtherWidths) {
    start_library();
    using Layout = std::function<void(std::string_view, int, int)>;
    const std::vector<std::pair<const char*, Layout>> fixed{
        {"NCMSET", NCMSET}, {"NCMSEQ", NCMSEQ}, {"NCMICO", NCMICO}, {"NCMDEP", NCMDEP},
        {"NCMARR", NCMARR}, {"NCMSCO", NCMSCO}, {"NCMSCA", NCMSCA},
    };
    // One width is changed at a time, so a layout that checked only one of them would fail here.
    for (const auto& [name, layout] : fixed) {
        expect_stop([&layout = layout] { layout("VANTEL", 2, 1); }, name, "PARAMETER SETTING INCONSISTENCY. RECOMPILE");
        expect_stop([&layout = layout] { layout("VANTEL", 1, 2); }, name, "");
    }
    // The computed layouts follow the widths: two words per real.
    NCMTRN("VANTEL", 2, 1);
    // Seventeen words at one word per real become 29: twelve reals take one more word each, and
    // the other five words stay as they are.
    EXPECT_EQ(pg::layouts().transformation.length, 29);
    NCMNOD("VANTEL", 1, 2);
    EXPECT_EQ(pg::layouts().node.number, 2);
}

TEST_F(SchemaTest, EachKindOfDatabaseReceivesItsTypes) {
    new_model();
    // Auxiliary 1 is current.
    for (int type : {10, 11, 12, 13, 14, 30, 40, 50, 60, 70, 80, 90, 110, 111, 112, 113, 170, 171, 190, 191, 192,
                     200, 220, 230, 250, 390, 391, 500, 510}) {
        EXPECT_TRUE(declared(type)) << "auxiliary, type " << type;
    }
    // Apart from 1000, these types are found in the selection below, so their absence here shows
    // that the kind of database decides.
    for (int type : {20, 21, 61, 520, 700, 701, 1000}) EXPECT_FALSE(declared(type)) << "auxiliary, type " << type;

    int status = -99;
    // The selection becomes current, and declared() and count() answer for it from here on.
    CURSEL(1, 0, status);
    for (int type : {10, 11, 14, 20, 21, 30, 40, 50, 60, 61, 110, 170, 190, 230, 250, 390, 520, 700, 701}) {
        EXPECT_TRUE(declared(type)) << "selection, type " << type;
    }
    for (int type : {200, 220, 500, 510, 1020}) EXPECT_FALSE(declared(type)) << "selection, type " << type;

    // Tree heads made with the types: external numbers, search tree, names,
    // composites, crack mesh blocks.
    for (int type : {11, 14, 191, 391, 520}) EXPECT_EQ(count(type), 1) << type;
    // The layout table keeps the search tree's head, which must be the one instance of type 14 in
    // the current database.
    EXPECT_EQ(pg::layouts().node.search_tree_head, GPTNXT(14, 1));
}

TEST_F(SchemaTest, DeclaringADatabaseTwiceKeepsOneOfEachTypeAndHead) {
    new_model();
    // Read before anything is declared again, to show afterwards that the head was kept and not
    // replaced.
    const int head = pg::layouts().node.search_tree_head;
    // Starts away from 0, so that the first declaration has to set it.
    int status = -99;
    for (auto declare : {NTPNOD, NTPNAM, NTPLOD, NTPSEQ}) {
        declare("VANTEL", status);
        EXPECT_EQ(status, 0);
    }
    NTPGSW(status);
    // Type 520 is not in this list, since auxiliary 1 is current and does not receive it.
    for (int type : {11, 14, 191, 391}) EXPECT_EQ(count(type), 1) << type;
    EXPECT_EQ(pg::layouts().node.search_tree_head, head);

    // The crack types pass their status back unchecked.
    NTP500("VANTEL", status);
    // Auxiliary 1 already has types 500 and 510 from new_model(), so this is a repeat as well and
    // must still report 0.
    EXPECT_EQ(status, 0);
    NTP510("VANTEL", status);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vantel
