/*
 * Stores geometry loads and load-case loads, runs the transfer through XFRLOD or COMRCP, and
 * judges it by the waiting list, the log and the users of the transformations. Storing a geometry
 * load puts its load case on the waiting list, and a recompute works through that list and takes
 * off what it has handled. The log keeps growing within a test, so each expected count includes
 * the messages of the earlier calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/model_open_close.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "properties/geometry_loads.h"
#include "properties/load_transfer.h"
#include "properties/loads_fixture.h"

namespace vantel {
namespace {

using testing_support::LoadsFixture;

class LoadTransfer : public LoadsFixture {
protected:
    // A geometry load of CODE on the item (record type TYPE) in load case LC.
    static void store(int lc, int code, int item, int type) {
        const std::array<int, 5> ints{};
        std::array<int, 12> refs{};
        refs.fill(NONE());
        const std::array<float, 12> reals{};
        PLDSEL(lc, code, set_of({{item, type}}), NONE(), NONE(), 5, 12, 12, ints, refs, reals);
    }
    // A load-case load of kind KIND in load case LC.
    static void case_load(int lc, int kind) {
        const std::array<int, 1> key{kind};
        int load = NONE(), status = -99;
        NEWLOD(lc, 1, NONE(), 2, key, 2, 3, load, status);
        ASSERT_EQ(status, 0);
    }
    int count_in_log(const std::string& text) const {
        int n = 0;
        // Counts log lines, not occurrences: a line that holds the text twice adds one.
        for (const std::string& line : log()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(LoadTransfer, NearMeansADifferenceOfAtMostOneTenthInSinglePrecision) {
    struct Case {
        float a, b;
        int near;
    };
    // The limit is the float 0.1F. 0.1F - 0.0F equals it and is near, while 1.1F - 1.0F comes out
    // as about 0.10000002, just above it, and is not.
    for (const Case c : {Case{0.0F, 0.1F, 1}, Case{0.1F, 0.0F, 1}, Case{1.0F, 1.1F, 0}, Case{5.0F, 5.0F, 1},
                         Case{-0.05F, 0.05F, 1}, Case{0.0F, 0.2F, 0}}) {
        int near = -1;
        NEAR01(c.a, c.b, near);
        EXPECT_EQ(near, c.near) << c.a << " " << c.b;
    }
}

TEST_F(LoadTransfer, OnlyListedLoadCasesAreRecomputedAndThenLeaveTheList) {
    const int p1 = named(120, "P1");
    store(3, 1, p1, 120);
    store(1, 14, p1, 120);
    store(2, 3, p1, 120);  // passed over without a message
    ASSERT_EQ(waiting(), (std::vector<int>{3, 1, 2}));

    // Load case 5 is not on the list, so the call must neither log nor disturb the order.
    XFRLOD(5, 0);
    EXPECT_EQ(count_in_log("RE-COMPUTING"), 0);
    EXPECT_EQ(waiting(), (std::vector<int>{3, 1, 2}));

    XFRLOD(1, 0);
    EXPECT_TRUE(log_holds("RE-COMPUTING LOADCASE    1"));
    EXPECT_EQ(waiting(), (std::vector<int>{3, 2}));
    // Load case 1 has left the list, so a second request does no work and the count stays at 1.
    XFRLOD(1, 0);
    EXPECT_EQ(count_in_log("RE-COMPUTING"), 1);

    // A listed number without a load case leaves the list silently.
    CURLCS(8, 0);
    // The list holds 3, 2 and 8 here. Two of them exist, which brings the count from 1 to 3.
    XFRLOD(0, 1);
    EXPECT_TRUE(waiting().empty());
    EXPECT_TRUE(log_holds("RE-COMPUTING LOADCASE    3"));
    EXPECT_TRUE(log_holds("RE-COMPUTING LOADCASE    2"));
    EXPECT_EQ(count_in_log("RE-COMPUTING"), 3);
    // Listing them all again keeps the load cases' storage order.
    CURLCS(0, 1);
    EXPECT_EQ(waiting(), (std::vector<int>{3, 1, 2}));
}

TEST_F(LoadTransfer, OnlyTheFirstLoadCaseLoadOfEachKindIsUsed) {
    case_load(1, 1);
    case_load(1, 1);
    case_load(1, 2);
    case_load(1, 3);
    case_load(1, 3);
    case_load(1, 4);
    case_load(1, 4);
    CURLCS(1, 0);
    // Kinds 1, 3 and 4 are stored twice and kind 2 once, so one of the duplicate messages must be
    // absent and no message may appear twice.
    XFRLOD(1, 0);
    EXPECT_EQ(count_in_log("MORE THAN ONE GRAVITYLOAD IN"), 1);
    EXPECT_EQ(count_in_log("MORE THAN ONE RIGID-BODY-ACCELERATION"), 0);
    EXPECT_EQ(count_in_log("MORE THAN ONE RIGID-BODY-VELOCITY"), 1);
    EXPECT_EQ(count_in_log("NODAL ACCELERATION NOT YET IMPLEMENTED"), 1);
}

TEST_F(LoadTransfer, AStoredCodeWithoutTransferStopsTheRecomputeButNotTheImmediateTransfer) {
    const int p1 = named(120, "P1");
    PUTI(151, 1);
    store(1, 9, p1, 120);  // no temperature on points: passed over here
    // The same load went through store() without a stop; only the recompute ends the run.
    EXPECT_THROW(XFRLOD(1, 0), RunStop);
    EXPECT_TRUE(log_holds("SYSTEM ERROR IN ROUTINE: XFRLOD"));
}

TEST_F(LoadTransfer, ALoadLeavesTheUsersOfItsTransformations) {
    const int p1 = named(120, "P1");
    const int a = transformation(1), b = transformation(2);
    const std::array<int, 5> ints{};
    std::array<int, 12> refs{};
    refs.fill(NONE());
    const std::array<float, 12> reals{};
    PLDSEL(1, 1, set_of({{p1, 120}}), a, b, 5, 12, 12, ints, refs, reals);
    const int load = loads_on(1, 10, p1, 1).at(0);
    ASSERT_EQ(users(a).size(), 1u);
    ASSERT_EQ(users(b).size(), 1u);
    RMILOD(load);
    EXPECT_TRUE(users(a).empty());
    EXPECT_TRUE(users(b).empty());
    // users() returns an empty list both for a missing head and for a head without members, so the
    // head is read here to show that the list itself is gone.
    int head = 0;
    GTRNIP(a, 114, head);
    EXPECT_EQ(head, NONE());

    // Item word 3 (gravity given in a transformation): the second reference only.
    PLODIT(load, 3, NONE(), b);
    CNTTRN(b, load, 113);
    // Both transformations now name the load as a user, but the load refers only to b. RMILOD
    // follows the load's own references, so the entry under a stays.
    CNTTRN(a, load, 113);
    RMILOD(load);
    EXPECT_TRUE(users(b).empty());
    EXPECT_EQ(users(a).size(), 1u);
}

TEST_F(LoadTransfer, RecomputeAsksForADefinedLoadCase) {
    command({"LOADS"});
    COMRCP();
    EXPECT_TRUE(log_holds("NO LOAD CASES DEFINED"));

    const int p1 = named(120, "P1");
    store(1, 1, p1, 120);
    store(2, 1, p1, 120);
    // 7 is refused and asked again, and the next line answers 1. Load case 2 is not named and
    // keeps waiting.
    command({"LOADS 7", "1 END"});
    COMRCP();
    EXPECT_TRUE(log_holds("LOAD CASE NOT DEFINED"));
    EXPECT_TRUE(log_holds("PLEASE TRY AGAIN"));
    EXPECT_TRUE(log_holds("RE-COMPUTING LOADCASE    1"));
    EXPECT_EQ(waiting(), std::vector<int>{2});

    PUTI(196, 1);
    command({"LOADS ALL-LOADCASES END"});
    COMRCP();
    EXPECT_EQ(GETI(196), 0);
    EXPECT_FALSE(log_holds("NOT YET IMPLEMENTED"));
    // Load case 1 had already left the list, yet it is recomputed again: one message from before
    // and one from this command.
    EXPECT_EQ(count_in_log("RE-COMPUTING LOADCASE    1"), 2);
    EXPECT_EQ(count_in_log("RE-COMPUTING LOADCASE    2"), 1);
    EXPECT_TRUE(waiting().empty());
}

}  // namespace
}  // namespace vantel
