#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "crack/mesher/crack_tolerances.h"
#include "frame/record_layouts.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/tube_tolerances.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/mesh_references.h"
#include "modeldb/model_database_fixture.h"

namespace vantel {
namespace {

// A record type with the options it is declared with.
struct Options {
    int type;
    bool var, self, links, tree;
    int nkeys;
};

class RecordLayoutsTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        SETDEF();
    }

    static void expect_declared(const Options& o) {
        int notfound = 1;
        bool var = false, self = false, links = false, tree = false;
        int nkeys = -1;
        int split = -1;
        GETTYP(o.type, notfound, var, self, links, tree, nkeys, split);
        ASSERT_EQ(notfound, 0) << o.type;
        EXPECT_EQ(var, o.var) << o.type;
        EXPECT_EQ(self, o.self) << o.type;
        EXPECT_EQ(links, o.links) << o.type;
        EXPECT_EQ(tree, o.tree) << o.type;
        EXPECT_EQ(nkeys, o.nkeys) << o.type;
    }

    const std::string name_ = padded("VANTEL", 10);
};

// The pre-processor's own types in the auxiliary of a new model, with the
// options they are declared with (the program keeps a point search tree, so
// points carry one search key and connectors two).
const Options kProgramTypes[] = {
    {120, true, true, false, false, 1}, {130, true, true, false, false, 1},
    {140, true, true, false, false, 1}, {150, true, true, false, false, 1},
    {160, true, true, true, false, 0},  {180, true, true, false, false, 0},
    {210, true, true, false, false, 0}, {240, true, true, false, false, 0},
    {260, true, true, false, false, 2}, {270, true, true, true, false, 0},
    {605, true, true, false, false, 0}, {608, true, true, false, false, 0},
    {3, true, true, false, false, 0},   {4, true, true, false, false, 0},
    {220, true, true, false, false, 0},
};

TEST_F(RecordLayoutsTest, NewModelAuxiliaryHoldsEveryType) {
    new_model();
    for (const Options& o : kProgramTypes) expect_declared(o);
    // The database's own types of an auxiliary, and no element type.
    for (int type : {10, 11, 12, 13, 14, 30, 40, 50, 60, 70, 80, 90, 110, 113, 170, 190, 192, 200, 230,
                     250, 390, 391, 500, 510}) {
        EXPECT_TRUE(declared(type)) << type;
    }
    EXPECT_FALSE(declared(20));
    EXPECT_FALSE(declared(2));  // fit input is declared where a curve is made

    // The mesh generator's B-tree: its head is the first mesh reference.
    int tree = 0;
    int record = 0;
    get_mesh_references(tree, record);
    EXPECT_NE(tree, NONE());
    EXPECT_EQ(record, NONE());
    EXPECT_EQ(count(220), 1);
    int flags[3] = {-1, -1, -1};
    get_mesh_flags(flags[0], flags[1], flags[2]);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 0);
}

TEST_F(RecordLayoutsTest, SelectionHoldsTheFiniteElementTypesOnly) {
    new_model();
    int status = -99;
    CURSEL(1, 0, status);
    ASSERT_EQ(status, 0);
    for (int type : {10, 20, 21, 30, 40, 50, 60, 61, 70, 80, 90, 110, 170, 190, 192, 230, 250, 390, 520,
                     700, 701}) {
        EXPECT_TRUE(declared(type)) << type;
    }
    for (int type : {3, 120, 130, 200, 220, 270, 605}) EXPECT_FALSE(declared(type)) << type;
}

TEST_F(RecordLayoutsTest, DeclaringAgainChangesNothing) {
    new_model();
    int status = -99;
    NTPPNT(name_, status);
    EXPECT_EQ(status, 0);
    NTPGPR(name_, status);
    EXPECT_EQ(status, 0);
    NTPAUX(status);
    EXPECT_EQ(status, 0);
    for (const Options& o : kProgramTypes) expect_declared(o);
}

// The declaration order of an auxiliary, seen through a directory that fills
// up on the way: whatever room is left, the types declared form a leading
// part of the order, and the first failure (a full directory, -12) is
// returned without a stop.
TEST_F(RecordLayoutsTest, AuxiliaryTypesAreDeclaredInTheirOrder) {
    new_file(60);
    // One type of each declaring step, in the order of the steps.
    const std::vector<int> order{150, 130, 120, 10,  170, 160, 140, 190, 192, 200, 210,
                                 50,  250, 60,  80,  90,  110, 40,  30,  70,  240, 230,
                                 3,   605, 608, 180, 260, 510, 500, 270, 390};
    const auto fresh_directory = [&] {
        int status = -99;
        const int record = NEWDIR(kUnit, NONE(), 3, status);
        EXPECT_EQ(status, 0);
        make_current(record);
    };
    // How many unrelated types an empty directory takes.
    fresh_directory();
    int capacity = 0;
    for (int status = 0;; ++capacity) {
        NEWTYP(3000 + capacity, 2, 1, 1, 0, 0, 0, 0, status);
        if (status != 0) {
            EXPECT_EQ(status, -12);
            break;
        }
    }
    ASSERT_GT(capacity, static_cast<int>(order.size()));

    std::set<int> leading_counts;
    for (int room = 0; room <= capacity; ++room) {
        fresh_directory();
        for (int i = 0; i < capacity - room; ++i) {
            int status = -99;
            NEWTYP(3000 + i, 2, 1, 1, 0, 0, 0, 0, status);
            ASSERT_EQ(status, 0);
        }
        int istat = -99;
        bool stopped = false;
        try {
            NTPAUX(istat);
        } catch (const RunStop&) {
            // A database declaration may end in the system-error stop when the
            // directory fills up between its type and its tree head; what was
            // declared before still shows the order.
            stopped = true;
            CLRWDF();
        }
        std::size_t leading = 0;
        while (leading < order.size() && declared(order[leading])) ++leading;
        for (std::size_t i = leading; i < order.size(); ++i) EXPECT_FALSE(declared(order[i])) << order[i];
        leading_counts.insert(static_cast<int>(leading));
        if (stopped) continue;
        if (leading < order.size()) {
            EXPECT_EQ(istat, -12) << room;
        } else if (istat == 0) {
            EXPECT_TRUE(declared(220));
            break;
        }
    }
    EXPECT_TRUE(leading_counts.count(0) == 1);
    EXPECT_TRUE(leading_counts.count(static_cast<int>(order.size())) == 1);
    EXPECT_GE(leading_counts.size(), order.size() / 2);
}

TEST_F(RecordLayoutsTest, LayoutStepSetsLayoutsAndTolerances) {
    start_library();
    PUTR(201, 2.0f);
    LAYOUT(name_, 1, 1, 2000000);

    const BsplineTolerances& t = bspline_tolerances();
    EXPECT_EQ(t.a, 0.1f * 2.0f);
    EXPECT_EQ(t.b, 0.001f * 2.0f);
    EXPECT_EQ(t.flatness, 0.01f);
    EXPECT_EQ(t.segments, 5);
    EXPECT_EQ(bspline_layout().knots, 14);
    EXPECT_EQ(bspline_layout().fit_header_length, 13);

    EXPECT_EQ(tube_tolerance(14), 1.0e-36f);
    EXPECT_EQ(tube_tolerance(13), 1.0e-7f * 100.0f);
    EXPECT_EQ(tube_tolerance(11), 0.3490659f);
    EXPECT_EQ(crack_tolerance(1), 1.0e-5f);
    EXPECT_EQ(crack_tolerance(4), 1.0e-4f);

    const PropertyRecordLayout& p = property_record_layout();
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.link, 1);
    EXPECT_EQ(p.real_count, 2);
    EXPECT_EQ(p.integer_count, 3);
    EXPECT_EQ(p.values, 4);
    EXPECT_EQ(p.words_per_real, 1);
    EXPECT_EQ(expression_record_layout().type, 240);
    EXPECT_EQ(expression_record_layout().first_code, 6);
    EXPECT_EQ(topology_object_type(), 605);
    EXPECT_EQ(topology_object_length(), 31);
    EXPECT_EQ(boundary_list_type(), 608);
    EXPECT_EQ(boundary_list_length(), 28);
}

// One record word per integer and per real is all the layouts accept: the
// first layout routine stops the start-up with the database's message -301.
TEST_F(RecordLayoutsTest, WordSizesOtherThanOneStopTheStartUp) {
    start_library();
    expect_stop([&] { LAYOUT(name_, 2, 1, 2000000); }, "NCMBOD", "PARAMETER SETTING INCONSISTENCY. RECOMPILE");
    CLRWDF();
    expect_stop([&] { LAYOUT(name_, 1, 2, 2000000); }, "NCMBOD", "PARAMETER SETTING INCONSISTENCY. RECOMPILE");
    CLRWDF();

    using Layout = void (*)(std::string_view, int, int);
    const std::pair<Layout, const char*> routines[] = {
        {NCMBOD, "NCMBOD"}, {NCMLIN, "NCMLIN"}, {NCMPNT, "NCMPNT"}, {NCMSHP, "NCMSHP"},
        {NCMSUR, "NCMSUR"}, {NCMSDM, "NCMSDM"}, {NCMCNC, "NCMCNC"}, {NCMEXP, "NCMEXP"},
        {NCMGPR, "NCMGPR"}, {NCMTPO, "NCMTPO"}, {NCMTBL, "NCMTBL"}};
    for (const auto& [layout, routine] : routines) {
        expect_stop([&, layout = layout] { layout(name_, 1, 3); }, routine, "PARAMETER SETTING INCONSISTENCY. RECOMPILE");
        CLRWDF();
    }
}

}  // namespace
}  // namespace vantel
