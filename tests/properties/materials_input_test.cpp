/*
 * Plays typed answers to PRPMAT, mode 1 to define a material and mode 2 to change one, then
 * compares the stored record, the prompts and the log. The answers have to be queued with
 * command() before PRPMAT runs, and they are used up in order, so the number of blank lines in a
 * test must match the questions asked. A blank answer takes the default, which in a change is the
 * stored value. Materials are found again by name or number, and shell layers by following word
 * 116 from the shell.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "modeldb/materials.h"
#include "properties/materials_input.h"
#include "properties/property_command.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

class MaterialsInput : public PropertiesFixture {
protected:
    void define(const std::vector<std::string>& lines) {
        command(lines);
        int mode = 1;
        PRPMAT(mode);
    }
    void change(const std::vector<std::string>& lines) {
        command(lines);
        int mode = 2;
        PRPMAT(mode);
    }
    static int named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        // Names are shared by all kinds of items; record type 40 is a material, and a hit of
        // another type counts as not found.
        return type == 40 ? ip : NONE();
    }
    bool prompted(const std::string& text) const {
        for (const std::string& line : prompts())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(MaterialsInput, ElasticDefaultsNumbersAndNames) {
    // The fields after ELASTIC are empty, so the five values compared below are the defaults
    // themselves.
    define({"M1 ELASTIC,,,,,", "END"});
    const Material m1 = material(1);
    EXPECT_EQ(m1.type, 1);
    EXPECT_EQ(m1.values, (std::vector<float>{2.1E11F, 0.3F, 7850.0F, 0.0F, 1.2E-5F}));
    EXPECT_EQ(read(named("M1")).number, 1);

    // A new number is one above the highest in use, past any gap.
    int m = NONE(), status = -99;
    const std::array<float, 1> one{1.0F};
    NEWMAT(5, 13, one, 1, m, status);
    ASSERT_EQ(status, 0);
    // The first blank line answers the question for the name, which leaves the material without
    // one.
    define({"", "ELASTIC 1 0 3 4 5", "END"});  // no name
    EXPECT_EQ(material(6).values, (std::vector<float>{1, 0, 3, 4, 5}));

    // A change names the stored type and asks with the stored values.
    change({"M1", "", "0.25", "", "", "", "END"});
    EXPECT_TRUE(log_holds("GOING TO CHANGE VALUES OF MATERIAL TYPE:"));
    // The log shows the first 40 characters of the type text, which end at "anal"; the next check
    // proves that no 41st follows.
    EXPECT_TRUE(log_holds("Isotropy, linear elastic structural anal"));
    EXPECT_FALSE(log_holds("Isotropy, linear elastic structural analy"));
    EXPECT_EQ(material(1).values, (std::vector<float>{2.1E11F, 0.25F, 7850.0F, 0.0F, 1.2E-5F}));
}

TEST_F(MaterialsInput, KindsOfMaterialAndTheirValues) {
    struct Case {
        std::vector<std::string> lines;
        int type;
        std::vector<float> values;  // the first values stored
        int count;
    };
    // Matrix kinds store a leading word, the size and then the lower triangle: A3 has size 2, so 3
    // terms and 5 values in all. In A2 the size 7 is refused and the next line gives 1. The
    // elasto-plastic record has 66 values however many points are given; its eighth value is the
    // number of points, 2 for A7 and 0 for A8.
    const std::vector<Case> cases = {
        {{"A1 SPRING AXIAL 100", "END"}, 13, {100}, 1},
        {{"A2 DAMPER TO-GROUND 7", "1", "4", "END"}, 16, {-1, 1, 4}, 3},
        {{"A3 SPRING TO-GROUND 2 FLEXIBILITY", "1", "2", "3", "END"}, 15, {1, 2, 1, 2, 3}, 5},
        {{"A4 MASS ONE-NODED 1 5", "END"}, 34, {-1, 1, 5}, 3},
        {{"A5 CONTACT PERFECT-SLIDING,,", "END"}, 33, {1, 2.1E11F, 1.0E5F, 0}, 4},
        {{"A6 CONTACT LINEAR-FRICTION 1 2 0.3", "END"}, 33, {3, 1, 2, 0.3F}, 4},
        {{"A7 NON-LINEAR-ELASTO-PLASTIC 0.3 7850 0 1 0.5 100 0.001 200 0.01 END", "END"}, 5,
         {0, 0.3F, 7850, 0, 1, 0.5F, 0, 2, 100, 0.001F, 200, 0.01F, 0}, 66},
        {{"A8 NON-LINEAR-ELASTO-PLASTIC 0.3 7850 0 1 0.5 END", "END"}, 5, {0, 0.3F, 7850, 0, 1, 0.5F, 0, 0}, 66},
    };
    for (const Case& c : cases) {
        define(c.lines);
        const int m = named(c.lines.front().substr(0, 2));
        ASSERT_NE(m, NONE()) << c.lines.front();
        Material got = read(m);
        EXPECT_EQ(got.type, c.type) << c.lines.front();
        EXPECT_EQ(static_cast<int>(got.values.size()), c.count) << c.lines.front();
        // A record shorter than expected is filled up with zeros, so the range below cannot run
        // past its end; the count check above has already reported it.
        got.values.resize(std::max(got.values.size(), c.values.size()));
        EXPECT_EQ(std::vector<float>(got.values.begin(), got.values.begin() + static_cast<long>(c.values.size())),
                  c.values)
            << c.lines.front();
    }
    EXPECT_TRUE(log_holds("NUMBER OF DEGREES OF FREEDOM NOT"));
    // A7 gives two points and answers the question for the third with END.
    EXPECT_TRUE(log_holds("STRESS-STRAIN POINT NUMBER  3"));
    EXPECT_TRUE(prompted("K(1,1)"));
    EXPECT_TRUE(prompted("K(2,1)"));
    EXPECT_TRUE(prompted("K(2,2)"));
    // The matrix is symmetric, so K(2,1) stands for K(1,2) as well.
    EXPECT_FALSE(prompted("K(1,2)"));
}

TEST_F(MaterialsInput, ChangeKeepsTheKindAndResizesAnUnusedMatrix) {
    define({"S1 SPRING AXIAL 100", "END"});
    // An axial spring and a spring to ground are different types, so the change is refused and 100
    // stays.
    change({"S1 TO-GROUND", "END"});
    EXPECT_TRUE(log_holds("INNCORRECT KIND OF MATERIAL"));
    EXPECT_EQ(material(1).values, std::vector<float>{100});

    define({"S2 SPRING TO-GROUND 2 STIFFNESS 1 2 3", "END"});
    change({"S2 TO-GROUND 1 FLEXIBILITY 9", "END"});
    // The size goes from 2 to 1 and the record from five values to three, while the number 2 is
    // kept.
    EXPECT_EQ(read(named("S2")).values, (std::vector<float>{1, 1, 9}));
    EXPECT_EQ(read(named("S2")).number, 2);

    // A matrix in use keeps its size: its record cannot be replaced.
    PMATIP(named("S2"), 114, named("S1"));
    change({"S2 TO-GROUND 2 STIFFNESS 1 2 3", "END"});
    EXPECT_TRUE(log_holds("THE NUMBER OF DEGREES OF FREEDOM OF A MATERIAL IN USE CANNOT CHANGE"));
    EXPECT_EQ(read(named("S2")).values, (std::vector<float>{1, 1, 9}));

    // A stored type no kind covers is named and nothing is asked.
    int m = NONE(), status = -99;
    const std::array<float, 1> one{1.0F};
    NEWMAT(7, 8, one, 1, m, status);
    ASSERT_EQ(status, 0);
    int name = NONE(), flag = 0;
    NEWNAM("T8", 2, name, flag, status);
    // The name and the material must point at each other: the command finds the material through
    // its name, and this one was made without PRPMAT.
    PNAMP(name, 40, m);
    PMATIP(m, 115, name);
    change({"T8", "END"});
    EXPECT_TRUE(log_holds("Isotropy, non-linear heat conduction ana"));
    EXPECT_EQ(material(7).values, std::vector<float>{1});
}

TEST_F(MaterialsInput, ThreeLayerShellGivesTheLastLayerTheRest) {
    // Three layers follow. The first answers 50 and then 20 blanks; the second has 21 blanks, its
    // thickness included; the last has only 20, because its thickness is not asked but is what
    // remains of 100.
    std::vector<std::string> lines = {"L1 ANISOTROPIC 3D-SHELL-ELEMENT 1 0 0 7850 3", "50"};
    for (int k = 0; k < 20; ++k) lines.emplace_back("");
    for (int k = 0; k < 21; ++k) lines.emplace_back("");
    for (int k = 0; k < 20; ++k) lines.emplace_back("");
    lines.emplace_back("END");
    define(lines);
    const int shell = named("L1");
    ASSERT_NE(shell, NONE());
    EXPECT_EQ(read(shell).type, 26);
    EXPECT_EQ(read(shell).values, (std::vector<float>{1, 0, 0, 7850, 3}));
    std::vector<float> thickness;
    int layer = NONE();
    for (GMATIP(shell, 116, layer); layer != NONE(); GMATIP(layer, 116, layer)) {
        const Material l = read(layer);
        EXPECT_EQ(l.type, 28);
        EXPECT_EQ(l.values.size(), 21U);
        thickness.push_back(l.values[0]);
        EXPECT_EQ(l.values[4], l.values[2]);  // D22 defaults to D11
    }
    EXPECT_EQ(thickness, (std::vector<float>{50, 25, 25}));
    // The default shares the rest evenly: (100 - 50) / 2 layers = 25.
    EXPECT_TRUE(prompted("Thickness? /25./"));
    EXPECT_FALSE(log_holds("TOTAL THICKNESS"));

    // An interrupt while changing the layers keeps the stored ones; the first
    // layer, answered in full, has its new thickness.
    std::vector<std::string> changing = {"L1", "", "", "", "", "40"};
    for (int k = 0; k < 20; ++k) changing.emplace_back("");
    changing.emplace_back("..");
    change(changing);
    thickness.clear();
    for (GMATIP(shell, 116, layer); layer != NONE(); GMATIP(layer, 116, layer)) thickness.push_back(read(layer).values[0]);
    EXPECT_EQ(thickness, (std::vector<float>{40, 25, 25}));
}

TEST_F(MaterialsInput, LayerThicknessOutsideTheRestIsAskedAgain) {
    // -5 is negative and 120 exceeds 100, so both are asked again and 60 is taken. The second
    // layer gets 100 - 60 = 40 without a question, hence 20 blanks for each layer.
    std::vector<std::string> lines = {"L2 ANISOTROPIC 3D-SHELL-ELEMENT 1 0 0 7850 2", "-5", "120", "60"};
    for (int k = 0; k < 40; ++k) lines.emplace_back("");
    lines.emplace_back("END");
    define(lines);
    EXPECT_TRUE(log_holds("NEGATIVE THICKNESS NOT ALLOWDED"));
    EXPECT_TRUE(log_holds("TOTAL THICKNESS > 100% ,GIVE A NEW VALUE"));
    int layer = NONE();
    GMATIP(named("L2"), 116, layer);
    ASSERT_NE(layer, NONE());
    EXPECT_EQ(read(layer).values[0], 60.0F);
    GMATIP(layer, 116, layer);
    ASSERT_NE(layer, NONE());
    EXPECT_EQ(read(layer).values[0], 40.0F);
}

TEST_F(MaterialsInput, HeatIsNotOffered) {
    define({"H1 HEAT", "END"});
    EXPECT_EQ(count_materials(), 0);
    // The type still has its text although it cannot be defined here, and the text comes uncut,
    // unlike in the log.
    EXPECT_EQ(material_type_text(7), "Isotropy, linear heat conduction analysis");
}

}  // namespace
}  // namespace vantel
