/*
 * Checks how loads are defined, changed and marked for mass conversion on points, surfaces and
 * whole load cases. Some tests call PRLCON directly with a set of items, others run the full
 * PRPLOD dialogue; in both cases the answers are queued first. Loads on items are read back with
 * loads_on and stored, while loads belonging to the load case itself, such as gravity, are found
 * by walking its chain in case_loads. Mode 1 defines loads and mode 2 works on existing ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/settings.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "properties/load_definition.h"
#include "properties/loads_fixture.h"

namespace vantel {
namespace {

using testing_support::LoadsFixture;

// Adds a small solid model and a reader for load-case loads to the shared load fixture.
class LoadDefinition : public LoadsFixture {
protected:
    // A triangle A B C of three lines, the surface S of them and the body BX of S.
    struct Model {
        std::vector<int> points, lines;
        int surface = NONE(), body = NONE();
    };
    Model triangle_body() {
        Model m;
        m.points = {point("A", 0, 0, 0), point("B", 10, 0, 0), point("C", 0, 10, 0)};
        for (int k = 0; k < 3; ++k) {
            // The modulo closes the triangle: the third line runs from C back to A.
            m.lines.push_back(line("L" + std::to_string(k + 1), m.points[k], m.points[(k + 1) % 3]));
        }
        m.surface = make_surface(m.lines);
        name_item(140, m.surface, "S");
        m.body = make_body({m.surface});
        name_item(150, m.body, "BX");
        return m;
    }
    void dialogue(int mode, const std::vector<std::string>& lines) {
        command(lines);
        PRPLOD(mode);
    }
    // The load-case load of kind code KIND in load case LC.
    static std::vector<int> case_loads(int lc, int kind) {
        std::vector<int> found;
        int loadcase = NONE(), head = NONE();
        GKYLOD(lc, loadcase);
        // A load case that does not exist, or has no loads of its own, gives an empty list rather
        // than a failure.
        if (loadcase == NONE()) return found;
        GLCAIP(loadcase, 51, head);
        if (head == NONE()) return found;
        int load = NONE();
        // GLDLNK overwrites load with its successor, so the loop ends when the chain gives NONE().
        for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
            std::array<int, 2> index{};
            GLODIX(load, 2, index);
            // The first index word is the kind code; the tests use 1 for gravity and 2 for
            // rigid-body acceleration.
            if (index[0] == kind) found.push_back(load);
        }
        return found;
    }
};

TEST_F(LoadDefinition, ConcentratedOnABodyGoesOnEachOfItsPointsAndNotOnTheBody) {
    const Model m = triangle_body();
    command({"GLOBAL 1 2 3 4 5 6 END"});
    PRLCON(1, 1, 1, set_of({{m.body, 150}}), 170, 0, 0);
    for (const int p : m.points) {
        const std::vector<int> loads = loads_on(1, 10, p, 1);
        ASSERT_EQ(loads.size(), 1u);
        const Stored s = stored(loads[0]);
        EXPECT_EQ(s.ints, (std::vector<int>{0, 0, 0, 0, 0}));
        // Real 6 is the first imaginary component, still 0 because END came after the six real
        // ones.
        EXPECT_EQ(std::vector<float>(s.reals.begin(), s.reals.begin() + 7),
                  (std::vector<float>{1, 2, 3, 4, 5, 6, 0}));
        EXPECT_EQ(s.word, 1);
    }
    EXPECT_TRUE(loads_on(1, 14, m.body, 1).empty());
    EXPECT_TRUE(loads_on(1, 13, m.surface, 1).empty());
    for (const int l : m.lines) EXPECT_TRUE(loads_on(1, 12, l, 1).empty());
    // Three loads were stored, yet their load case is listed once.
    EXPECT_EQ(waiting(), std::vector<int>{1});
}

TEST_F(LoadDefinition, AComplexLoadIsNeverConvertedAndNewLoadsStartWithoutMassWords) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    // All twelve components are given, so no END is needed, and the 0.5 makes the load complex.
    command({"GLOBAL 1 0 0 0 0 0 0.5 0 0 0 0 0"});
    PRLCON(1, 1, 1, set_of({{a, 120}}), 170, 0, 0);
    command({"GLOBAL 1 0 0 0 0 0 END"});
    PRLCON(1, 1, 1, set_of({{b, 120}}), 170, 0, 0);
    ASSERT_EQ(stored(loads_on(1, 10, a, 1).at(0)).ints[0], 1);
    // TO-MASS with gravity load case 0 ends before it asks for items.
    dialogue(2, {"1 TO-MASS CONCENTRATED 0 END"});
    EXPECT_EQ(stored(loads_on(1, 10, b, 1).at(0)).ints, (std::vector<int>{0, 0, 0, 0, 0}));

    // Mode 2 takes a single item and its type instead of a set; 3 is the gravity load case.
    PRLCON(2, 1, 1, a, 120, 3, 1);
    PRLCON(2, 1, 1, b, 120, 3, 1);
    EXPECT_TRUE(log_holds("COMPLEX LOAD CAN NOT BE CONVERTED TO MASS"));
    EXPECT_TRUE(log_holds("REMOVE IMAGINARY PART AND RE-CONVERT LOAD"));
    EXPECT_EQ(stored(loads_on(1, 10, a, 1).at(0)).ints, (std::vector<int>{1, 0, 0, 0, 0}));
    // The last three integers are the mass mark, gravity load case 3 and the load's own load case
    // 1.
    EXPECT_EQ(stored(loads_on(1, 10, b, 1).at(0)).ints, (std::vector<int>{0, 0, 1, 3, 1}));

    command({"GLOBAL 7 0 0 0 0 0 END"});
    PRLCON(1, 1, 1, set_of({{b, 120}}), 170, 0, 0);
    // The earlier load on B is marked, but the mark does not carry over to the new one.
    EXPECT_EQ(stored(loads_on(1, 10, b, 1).at(1)).ints, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(LoadDefinition, ChangeTakesTheFirstItemAndOffersTheStoredValues) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    command({"GLOBAL 1 2 3 0 0 0 END"});
    PRLCON(1, 4, 14, set_of({{a, 120}, {b, 120}}), 170, 0, 0);
    // Empty answers keep the offered values, so X becomes 9 while Z stays 3. The set names B
    // first, yet A is the one changed.
    command({"GLOBAL 9,,,,,,"});
    PRLCON(2, 4, 14, set_of({{b, 120}, {a, 120}}), 170, 0, 0);
    EXPECT_EQ(stored(loads_on(4, 10, a, 14).at(0)).reals[0], 9.0F);
    EXPECT_EQ(stored(loads_on(4, 10, a, 14).at(0)).reals[2], 3.0F);
    EXPECT_EQ(stored(loads_on(4, 10, b, 14).at(0)).reals[0], 1.0F);
    EXPECT_EQ(GETI(151), 2);
}

TEST_F(LoadDefinition, TheDialogueRefusesLoadCaseZeroAndASecondGravity) {
    // Load case 0 is refused and 3 is taken from the next line. The second GRAVITY is refused as
    // well, leaving a single load in the case.
    dialogue(1, {"0", "3 GRAVITY GLOBAL STIFF-END-CONTRIBUTION 0 -1 -9.81", "GRAVITY", "END"});
    EXPECT_TRUE(log_holds("ILLEGAL INPUT VALUE"));
    EXPECT_TRUE(log_holds("GRAVITY ALREADY EXIST"));
    const std::vector<int> gravity = case_loads(3, 1);
    ASSERT_EQ(gravity.size(), 1u);
    std::array<int, 2> ints{};
    std::array<float, 3> reals{};
    int ni = 2, nr = 3;
    GLODAR(gravity[0], ni, ints, nr, reals);
    EXPECT_EQ(ints, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(reals, (std::array<float, 3>{0, -1, -9.81F}));
    EXPECT_EQ(waiting(), std::vector<int>{3});

    // Changing needs an existing load, and load case 5 has neither kind.
    dialogue(2, {"5 GRAVITY RIGID-BODY-VELOCITY END"});
    EXPECT_TRUE(log_holds("NO GRAVITY TO CHANGE"));
    EXPECT_TRUE(log_holds("NO RIGID-BODY-VELOCITY TO CHANGE"));
}

TEST_F(LoadDefinition, RigidBodyMotionsAreStoredPlainOrComplex) {
    dialogue(1, {"2 RIGID-BODY-ACCELERATION GLOBAL 1 2 3 4 5 6 END RIGID-BODY-ACCELERATION", "END"});
    EXPECT_TRUE(log_holds("RIGID-BODY-ACCELERATION ALREADY EXIST"));
    ASSERT_EQ(case_loads(2, 2).size(), 1u);
    std::array<int, 2> ints{};
    std::array<float, 20> reals{};
    int ni = 2, nr = 20;
    GLODAR(case_loads(2, 2)[0], ni, ints, nr, reals);
    EXPECT_EQ(nr, 9);
    EXPECT_EQ(ints[0], 0);

    dialogue(2, {"2 RIGID-BODY-ACCELERATION GLOBAL 1 0 0 0 0 0 0.5 END END"});
    ASSERT_EQ(case_loads(2, 2).size(), 1u);
    // GLODAR has lowered nr to 9, so the buffer size must be restored before the next read.
    nr = 20;
    GLODAR(case_loads(2, 2)[0], ni, ints, nr, reals);
    // A complex motion holds six more reals than a plain one, 9 + 6 = 15, with the imaginary part
    // starting at real 6. The change replaced the load, so the case still has one.
    EXPECT_EQ(nr, 15);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(reals[6], 0.5F);
}

TEST_F(LoadDefinition, PressuresAndTemperatureKeepSideLayerAndSpecification) {
    const Model m = triangle_body();
    // Layer 0 is refused, and the 2 that opens the next line answers the repeated question; it
    // ends up as the last integer of the pressure record.
    dialogue(1, {"1 NORMAL-PRESSURE S 2.5 END OUTSIDE-LAYER 0", "2 HYDRO-PRESSURE S OUTSIDE INSIDE-SURFACE",
                 "TEMPERATURE S TWO-VALUES-ON-SHELL 5 6 END"});
    EXPECT_TRUE(log_holds("ILLEGAL INPUT VALUE"));
    const Stored normal = stored(loads_on(1, 13, m.surface, 4).at(0));
    EXPECT_EQ(normal.ints, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(normal.reals, (std::vector<float>{2.5F, 0.0F}));
    const Stored hydro = stored(loads_on(1, 13, m.surface, 8).at(0));
    EXPECT_EQ(hydro.ints, (std::vector<int>{0, -1, 0}));
    // No magnitude is typed for hydrostatic pressure; the record holds the single real 1.0.
    EXPECT_EQ(hydro.reals, std::vector<float>{1.0F});
    const Stored temperature = stored(loads_on(1, 13, m.surface, 9).at(0));
    EXPECT_EQ(temperature.ints, (std::vector<int>{0, 2, 1, 0}));
    // TWO-VALUES-ON-SHELL stores both temperatures, in the order they were typed.
    EXPECT_EQ(temperature.reals, (std::vector<float>{5.0F, 6.0F}));
}

}  // namespace
}  // namespace vantel
