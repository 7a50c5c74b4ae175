// Auxiliaries and selections: making, finding, switching, counting and
// deleting the databases of a model file.
#include <string>
#include <vector>

#include "modeldb/model_database_fixture.h"

namespace vantel {
namespace {

using AuxiliariesSelectionsTest = testing_support::ModelDatabaseFixture;

// Reports the current selection as a type and number pair. The tests below get (-1, -1) both with
// the root current and with an auxiliary current, so a caller needing to tell those apart must
// also check declared().
std::pair<int, int> current_selection() {
    int isutp = 0;
    int isuin = 0;
    int status = -99;
    WHCSEL(isutp, isuin, status);
    EXPECT_EQ(status, 0);
    return {isutp, isuin};
}

// ASSERT_EQ needs a void function and returns only from this helper, so a test goes on after a
// failure here.
void make_selection(int isutp, int isuin) {
    int status = -99;
    NEWSEL(isutp, isuin, status);
    ASSERT_EQ(status, 0);
}

TEST_F(AuxiliariesSelectionsTest, SwitchingBetweenTheRootAnAuxiliaryAndASelection) {
    new_model();
    // Auxiliary 1 is current: geometry-side types, no element type.
    EXPECT_TRUE(declared(200));
    EXPECT_FALSE(declared(20));
    EXPECT_EQ(current_selection(), std::make_pair(-1, -1));

    int status = -99;
    // new_model() has already made selection (1, 0), so it can be switched to without NEWSEL.
    CURSEL(1, 0, status);
    EXPECT_TRUE(declared(20));
    EXPECT_EQ(current_selection(), std::make_pair(1, 0));

    // A first argument of -1 picks the root whatever the second is; no selection numbered 7
    // exists.
    CURSEL(-1, 7, status);
    EXPECT_TRUE(declared(1020));
    EXPECT_EQ(current_selection(), std::make_pair(-1, -1));

    // The root is already current, so auxiliary 1 comes first to make the step back to -1 a real
    // switch.
    CURAUX(1, status);
    CURAUX(-1, status);
    EXPECT_TRUE(declared(1020));

    // A new selection does not change the current database.
    CURAUX(1, status);
    make_selection(2, 0);
    EXPECT_TRUE(declared(200));
    EXPECT_FALSE(declared(20));

    int nsel = 0;
    int nasu = 0;
    CNTSEL(nsel, nasu, status);
    // Selection (1, 0) from new_model() plus (2, 0) made above.
    EXPECT_EQ(nsel, 2);
    EXPECT_EQ(nasu, 1);
    EXPECT_TRUE(declared(200));
}

TEST_F(AuxiliariesSelectionsTest, SelectionsSharingATypeAreFoundEachAndListedInKeyOrder) {
    new_model();
    // Made out of key order, so the listing 1, 3, 5, 5 below can't come from the order of
    // creation.
    make_selection(5, 2);
    make_selection(3, 0);
    make_selection(5, 1);
    int status = -99;
    CURSEL(-1, 0, status);
    for (auto [isutp, isuin] : std::vector<std::pair<int, int>>{{5, 2}, {5, 1}, {3, 0}, {1, 0}}) {
        int ptr = NONE();
        FNDSEL(isutp, isuin, ptr, status);
        EXPECT_NE(ptr, NONE()) << isutp << "," << isuin;
        int exists = 0;
        EXSSEL(isutp, isuin, exists, status);
        EXPECT_EQ(exists, 1);
    }
    int ptr = 0;
    // Neither a missing number under an existing type nor a missing type between 3 and 5 stops the
    // program: FNDSEL answers NONE(), whereas CURSEL stops.
    FNDSEL(5, 3, ptr, status);
    EXPECT_EQ(ptr, NONE());
    FNDSEL(4, 0, ptr, status);
    EXPECT_EQ(ptr, NONE());

    std::vector<int> types;
    for (int k = 1; k <= 4; ++k) {
        int isutp = 0;
        int isuin = 0;
        GSELNO(k, isutp, isuin, status);
        types.push_back(isutp);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 3, 5, 5}));
    // Positions count from 1 and four selections exist, so 5 is the first one out of range.
    expect_stop([&] { int a = 0, b = 0; GSELNO(5, a, b, status); }, "GSELNO", "ILLEGAL VALUE OF ISELSQ =          5");

    // Each selection has a database of its own.
    CURSEL(5, 1, status);
    const int made = NEWDAT(40, 10, status);
    EXPECT_EQ(count(40), 1);
    CURSEL(5, 2, status);
    EXPECT_EQ(count(40), 0);
    CURSEL(5, 1, status);
    EXPECT_EQ(GPTNXT(40, 1), made);
}

TEST_F(AuxiliariesSelectionsTest, DeletingTheCurrentSelectionLeavesTheRootCurrent) {
    new_model();
    make_selection(2, 0);
    int status = -99;
    CURSEL(2, 0, status);
    DELSEL(2, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(current_selection(), std::make_pair(-1, -1));
    // The pair (-1, -1) would also fit auxiliary 1; type 1020 shows that the root is current.
    EXPECT_TRUE(declared(1020));
    // Preset to 1 so that the expected 0 has to come from EXSSEL.
    int exists = 1;
    EXSSEL(2, 0, exists, status);
    EXPECT_EQ(exists, 0);

    // Deleting another selection keeps the current one.
    make_selection(3, 0);
    CURSEL(1, 0, status);
    DELSEL(3, 0, status);
    EXPECT_EQ(current_selection(), std::make_pair(1, 0));
    EXPECT_TRUE(declared(20));
    int nsel = 0;
    int nasu = 0;
    CNTSEL(nsel, nasu, status);
    EXPECT_EQ(nsel, 1);
}

TEST_F(AuxiliariesSelectionsTest, MissingAndDuplicateDatabasesAreSystemErrors) {
    new_model();
    int status = 0;
    expect_stop([&] { CURSEL(9, 0, status); }, "CURSEL", "SUPER ELEMENT DONOT EXIST");
    expect_stop([&] { DELSEL(9, 0, status); }, "DELSEL", "ISUTP =        9 , ISUIN =        0");
    expect_stop([&] { NEWSEL(1, 0, status); }, "NEWSEL", "SUPER ELEMENT ALREADY EXISTS");
    expect_stop([&] { CURAUX(2, status); }, "CURAUX", "AUXILIARY DO NOT EXIST");
    expect_stop([&] { NEWAUX(1, status); }, "NEWAUX", "AUXILIARY ALREADY EXISTS");
    int exists = 1;
    // Asked after the stopped CURAUX(2), this also shows that the failed switch did not create
    // auxiliary 2.
    EXSAUX(2, exists, status);
    EXPECT_EQ(exists, 0);
    NEWAUX(2, status);
    EXPECT_EQ(status, 0);
    EXSAUX(2, exists, status);
    EXPECT_EQ(exists, 1);
}

}  // namespace
}  // namespace vantel
