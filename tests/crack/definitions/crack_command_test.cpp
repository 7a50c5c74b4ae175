// Tests of CREATE, CHANGE and DELETE CRACK as a user runs them: the refusals
// of the dialogue, the crack record END writes, the propagation that a
// changed crack keeps, and what DELETE CRACK removes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/crack_command.h"
#include "crack/definitions/crack_fixture.h"
#include "modeldb/crack_records.h"

namespace vantel {
namespace {

using testing_support::expect_point;
using testing_support::Vec3;

class CrackCommand : public testing_support::CrackFixture {
protected:
    void SetUp() override {
        CrackFixture::SetUp();
        plate();
    }
    // The answers that define crack ISUP on the plate with a front of depth 4.
    static std::vector<std::string> plate_crack(int isup) {
        return {std::to_string(isup), "SURFACE-CRACK", "SURFACE", "TOP", "TOP", "BOT", "CRACK-OPENING", "OPEN",
                "CRACK-FRONT", "HALF-ELLIPTICAL", "4"};
    }
    static std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(CrackCommand, TheDialogueRefusesWhatIsWrongAndEndStoresTheCrack) {
    input({"1", "SURFACE-CRACK", "END", "NUMBER-OF-CRACKTIPELEMENTS", "5", "8", "EXTRA-LAYERS-OVER", "-1", "2",
           "EXTRA-LAYERS-UNDER", "2", "1", "SIZE-OF-CRACKTIPELEMENTS", "SURFACE", "TOP", "TOP", "BOT",
           "CRACK-OPENING", "OPEN", "CRACK-FRONT", "HALF-ELLIPTICAL", "0", "4", "SIZE-OF-CRACKTIPELEMENTS", "4.5",
           "0.3", "END"});
    COMCRC(1);
    for (const char* text :
         {"CRACK DATA NOT COMPLETE.", "ILLEGAL NUMBER OF CRACKTIP ELEMENTS.",
          "THE NUMBER OF ELEMENTS MUST BE GREATER OR EQUAL TO 0", "EXTRA LAYERS MUST BE LESS THAN OR EQUAL TO 3",
          "THE CRACK DEPTH MUST BE DEFINED FIRST", "THE DEPTH MUST BE GREATER THAN 0 AND",
          "THE ELEMENT SIZE MUST NOT EXCEED THE CRACK DEPTH"})
        EXPECT_TRUE(log_holds(text)) << text;
    EXPECT_FALSE(log_holds("CRACKTIP ELEMENTTYPE CHANGED TO HEXAHEDRON"));

    const Record r = crack_of(1);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.depth, 4.0f);
    EXPECT_EQ(r.opening, (std::array<int, 2>{open, NONE()}));
    EXPECT_EQ(r.front[0], find("CFRO1"));
    EXPECT_EQ(r.front[1], NONE());
    EXPECT_EQ(r.surfaces[2], NONE());
    EXPECT_EQ(r.surfaces[3], NONE());
    EXPECT_EQ(sign_of(r.surfaces[0]), -sign_of(r.surfaces[1]));  // the material lies between the planes
    EXPECT_EQ(r.ref20, NONE());
    EXPECT_EQ(r.tip_count, 8);
    EXPECT_EQ(r.tip_type, 1);
    EXPECT_EQ(r.tip_size, 0.3f);
    EXPECT_FLOAT_EQ(r.transition_size, 0.8f);  // twice the default tip size of the front
    EXPECT_EQ(r.side, 0.5f);
    EXPECT_EQ(r.counts, (std::array<int, 5>{-1, -1, 1, 2, 1}));
    // The front runs from Q1 to Q2 through the depth under the opening.
    expect_point(line_at(r.front[0], false), {0, 10, 10}, "front start", 1e-3f);
    expect_point(line_at(r.front[0], true), {0, 50, 10}, "front end", 1e-3f);
}

TEST_F(CrackCommand, FourCracktipElementsMakeHexahedra) {
    input(with(plate_crack(2), {"NUMBER-OF-CRACKTIPELEMENTS", "4", "TYPE-OF-CRACKTIPELEMENTS", "TRIANGULAR-PRISMS",
                                "END"}));
    COMCRC(1);
    EXPECT_TRUE(log_holds("CRACKTIP ELEMENTTYPE CHANGED TO HEXAHEDRON"));
    EXPECT_EQ(crack_of(2).tip_type, 2);
}

TEST_F(CrackCommand, ADefinedCrackIsNotCreatedAgainAndDeleteRemovesIt) {
    input(with(plate_crack(1), {"END"}));
    COMCRC(1);
    ASSERT_TRUE(has_crack(1));
    const int cracks = count(500);

    input({"1"});
    COMCRC(1);
    EXPECT_TRUE(log_holds("THE CRACK IS ALREADY DEFINED."));
    EXPECT_EQ(count(500), cracks);

    input({"1", "3D-MODEL"});
    int status = 0;
    DELCRA(status);
    EXPECT_FALSE(has_crack(1));
    EXPECT_EQ(find("CFRO1"), NONE());
    EXPECT_EQ(count(510), 2);  // the crack surface records stay
    EXPECT_EQ(find("OPEN"), NONE());  // the crack owns its opening line
    EXPECT_NE(find("TOP"), NONE());

    for (const bool change : {true, false}) {
        const std::size_t before = log().size();
        input({"1", "3D-MODEL"});
        if (change) COMCRC(0);
        else DELCRA(status);
        bool said = false;
        const std::vector<std::string> lines = log();
        for (std::size_t k = before; k < lines.size(); ++k)
            said = said || lines[k].find("A CRACK IS NOT DEFINED FOR THIS SUPER ELEMENT.") != std::string::npos;
        EXPECT_TRUE(said) << change;
    }
}

// A crack record without depth counts as no crack: DELETE CRACK leaves it,
// CREATE CRACK defines the crack in it.
TEST_F(CrackCommand, ARecordWithoutDepthIsNoCrack) {
    int status = -99;
    const int record = NEW500(6, status);
    ASSERT_EQ(status, 0);
    input({"6", "3D-MODEL"});
    DELCRA(status);
    EXPECT_TRUE(log_holds("A CRACK IS NOT DEFINED FOR THIS SUPER ELEMENT."));
    EXPECT_TRUE(has_crack(6));

    const int cracks = count(500);
    input(with(plate_crack(6), {"END"}));
    COMCRC(1);
    EXPECT_EQ(count(500), cracks);
    int found = NONE();
    FND500(6, found);
    EXPECT_EQ(found, record);
    EXPECT_EQ(crack_of(6).depth, 4.0f);
}

TEST_F(CrackCommand, SuperelementNumbersBeyondTheNamesAreRefused) {
    input(with({"10000", "0"}, with(plate_crack(9999), {"END"})));
    COMCRC(1);
    EXPECT_TRUE(log_holds("THE SUPERELEMENT NUMBER MUST BE FROM 1 TO 9999"));
    EXPECT_TRUE(has_crack(9999));
    EXPECT_NE(find("CFRO9999"), NONE());
}

// A changed crack keeps its propagation when it is not defined again; a
// propagation defined after the front deletes the front.
TEST_F(CrackCommand, ChangedCracksKeepTheirPropagation) {
    input(with(plate_crack(3), {"CRACK-PROPAGATION", "STRAIGHT-LINE", "90", "CRACK-FRONT", "HALF-ELLIPTICAL", "4",
                                "END"}));
    COMCRC(1);
    EXPECT_TRUE(log_holds("THE CRACK-FRONT MUST BE RE-DEFINED"));
    const Record made = crack_of(3);
    ASSERT_NE(made.ref20, NONE());
    const int prop = find("PROP3");
    ASSERT_NE(prop, NONE());
    EXPECT_NE(find("PSTA3"), NONE());
    // Perpendicular to TOP from the middle of the opening, into the material.
    expect_point(line_at(prop, false), {0, 30, 10}, "propagation start", 1e-3f);
    EXPECT_LT(line_at(prop, true)[2], 10.0f);

    input({"3", "SURFACE-CRACK", "NUMBER-OF-CRACKTIPELEMENTS", "8", "CRACK-FRONT", "HALF-ELLIPTICAL", "3", "END"});
    COMCRC(0);
    const Record changed = crack_of(3);
    EXPECT_EQ(changed.ref20, made.ref20);
    EXPECT_EQ(find("PROP3"), prop);
    EXPECT_EQ(changed.tip_count, 8);
    EXPECT_EQ(changed.depth, 3.0f);
    // The front of the kept propagation runs straight down: its deepest point lies under the middle.
    float deepest = 10.0f;
    for (int k = 0; k <= 40; ++k) {
        int curve = NONE(), word = 0;
        float t1 = 0, t2 = 0;
        GLINCV(changed.front[0], curve, word, t1, t2);
        Vec3 p{};
        BSPVAL(curve, t1 + (t2 - t1) * static_cast<float>(k) / 40.0f, 0, p);
        EXPECT_NEAR(p[0], 0.0f, 1e-3f);
        deepest = std::min(deepest, p[2]);
    }
    EXPECT_NEAR(deepest, 7.0f, 0.05f);
}

TEST_F(CrackCommand, MeshedCracksAreNotChanged) {
    input(with(plate_crack(4), {"END"}));
    COMCRC(1);
    int record = NONE();
    FND500(4, record);
    P500MF(record, 1);
    input({"4", "5"});
    COMCRC(0);
    EXPECT_TRUE(log_holds("THIS CRACK HAS ALREADY BEEN MESHED."));
    EXPECT_TRUE(log_holds("A CRACK IS NOT DEFINED FOR THIS SUPER ELEMENT."));
}

}  // namespace
}  // namespace vantel
