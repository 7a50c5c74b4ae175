// Tests of SET TASK, SET JOURNALLING, SET NAMING, SET PREFIX-NAME and SET
// DEFAULT, each handler run on its answers as the SET command runs it.
#include "frame/set_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "modeldb/materials.h"
#include "picture/core/picture_core.h"
#include "picture/picture_options.h"

namespace vantel {
namespace {

class SetSettings : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        reset_picture_options();
        reset_model_open_close();
    }
    void TearDown() override {
        reset_picture_options();
        reset_model_open_close();
        NamesFixture::TearDown();
    }

    static std::array<int, 3> masks() {
        std::array<int, 3> m{};
        get_menu_masks(m[0], m[1], m[2]);
        return m;
    }
    static std::string text_setting(int key, std::size_t length) {
        std::string text(length, ' ');
        GETC(key, text);
        return std::string(trimmed(text));
    }
};

TEST_F(SetSettings, TaskChangesTheThreeMenuStateMasks) {
    struct Case {
        std::initializer_list<std::string> answers;
        std::array<int, 3> start;
        std::array<int, 3> result;
    };
    const Case cases[] = {
        {{"MODELLING MESH ONLY END"}, {384, 120, 7}, {384, 8, 7}},
        // Already off: the default offered is ON, and OFF changes nothing.
        {{"MODELLING GEOMETRY OFF END"}, {384, 56, 7}, {384, 56, 7}},
        {{"MODELLING GEOMETRY ON END"}, {384, 56, 7}, {384, 120, 7}},
        {{"SHORT-MENU-MODE LONG-MENU-MODE END"}, {384, 120, 7}, {128, 120, 7}},
        {{"FULL-MENUS END"}, {256, 8, 1}, {384, 120, 7}},
        {{"ELEMENT-TYPE SOLID ONLY ELEMENT-TYPE FRAME ON END"}, {384, 120, 7}, {384, 120, 5}},
        // Within one SET TASK the entry offered cycles: GEOMETRY, then PROPERTY;
        // the switch offered is the opposite of the bit.
        {{"MODELLING", "", "", "MODELLING", "", "", "END"}, {384, 120, 7}, {384, 24, 7}},
        {{"ELEMENT-TYPE", "", "", "ELEMENT-TYPE", "", "", "ELEMENT-TYPE", "", "", "END"}, {384, 120, 0}, {384, 120, 7}},
        // Abandoned at the ON/OFF/ONLY question: what came before stays.
        {{"SHORT-MENU-MODE MODELLING MESH .."}, {384, 120, 7}, {256, 120, 7}},
    };
    for (const Case& c : cases) {
        set_menu_masks(c.start[0], c.start[1], c.start[2]);
        input(c.answers);
        CSTTSK();
        EXPECT_EQ(masks(), c.result) << *c.answers.begin();
    }
}

TEST_F(SetSettings, JournallingSwitchesDefaultToTheOppositeValue) {
    PUTI(180, 0);
    PUTI(181, 1);
    input({"GRAPHICS", "", "PRINT", "", "END"});
    CSTJRN();
    EXPECT_EQ(GETI(180), 1);
    EXPECT_EQ(GETI(181), 0);
    input({"GRAPHICS OFF PRINT ON END"});
    CSTJRN();
    EXPECT_EQ(GETI(180), 0);
    EXPECT_EQ(GETI(181), 1);
    // Any value but 1 is off: the default offered is ON.
    PUTI(180, 2);
    input({"GRAPHICS", "", "END"});
    CSTJRN();
    EXPECT_EQ(GETI(180), 1);
}

TEST_F(SetSettings, NamingOfCutByMaskNeedsATypedMask) {
    input({"CUT MASK", "", "AB&&"});
    CSTNAM();
    int mode = -1;
    std::string mask(8, ' ');
    int nchar = -1;
    PGNAMS(0, mode, mask, nchar);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(mask, "AB&&    ");
    EXPECT_EQ(nchar, 4);
    input({"CUT DEFAULT"});
    CSTNAM();
    PGNAMS(0, mode, mask, nchar);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(mask, std::string(8, ' '));
    EXPECT_EQ(nchar, 0);
}

TEST_F(SetSettings, PrefixNameOnRestartsTheCountersOffClearsIt) {
    set_prefix_name_counter(1, 7);
    input({"ON AB"});
    CSTPFX();
    EXPECT_EQ(GETI(197), 1);
    EXPECT_EQ(text_setting(35, 8), "AB");
    EXPECT_EQ(prefix_name_switch(), 1);
    EXPECT_EQ(name_prefix(), "AB      ");
    std::string name(8, ' ');
    int nchar = 0;
    CNXNAM(1, name, nchar);
    // The counter was 7 before: the next name shows counter 0.
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(nchar)), "AB0");

    // The question's default is OFF while the prefix is on.
    input({""});
    CSTPFX();
    EXPECT_EQ(GETI(197), 0);
    EXPECT_EQ(text_setting(35, 8), "");
    EXPECT_EQ(prefix_name_switch(), 0);
}

TEST_F(SetSettings, PrefixNameOnWithoutAPrefixIsReported) {
    PUTC(35, "");
    input({"ON ;"});
    CSTPFX();
    EXPECT_TRUE(log_holds("No prefix given"));
    EXPECT_EQ(prefix_name_switch(), 0);
    EXPECT_EQ(GETI(197), 0);
}

TEST_F(SetSettings, DefaultStoresEachSetting) {
    struct IntegerCase {
        std::string answers;
        int key;
        int value;
    };
    const IntegerCase integers[] = {
        {"NUMBEROF-ELEMENTS 7 END", 147, 7},
        {"NUMBEROF-ELEMENTS -2 END", 147, 7},  // refused: the count stays
        {"ELEMENT-TYPE LINE BEAM-2NODES END", 183, 15},
        {"ELEMENT-TYPE BODY SOLID-20NODES ELEMENT-TYPE END END", 185, 20},
        {"COPY-ELEMENT-TYPE ON END", 189, 1},
        {"ADJUST-MESH ON END", 191, 1},
        {"LINEAR-DEPENDENCY-MODE FORCE-TO-SUPER END", 192, 1},
        {"LINEAR-DEPENDENCY-MODE END END", 192, 1},
        {"LINEAR-DEPENDENCY-MODE NO-FORCE-TO-SUPER END", 192, 0},
        {"AUTOMATIC-NAMING ON END", 193, 1},
        {"AUTOMATIC-NAMING OFF END", 193, 0},
    };
    for (const IntegerCase& c : integers) {
        input({c.answers});
        CSTDFL();
        EXPECT_EQ(GETI(c.key), c.value) << c.answers;
    }
    struct RealCase {
        std::string answers;
        int key;
        float value;
    };
    const RealCase reals[] = {
        {"THICKNESS 2.5 END", 245, 2.5f},
        {"MAX-ELEMENT-LENGTH 0 END", 246, 0.0f},
    };
    for (const RealCase& c : reals) {
        input({c.answers});
        CSTDFL();
        EXPECT_EQ(GETR(c.key), c.value) << c.answers;
    }
    // A refused answer is asked again on a new line.
    input({"MAX-ELEMENT-LENGTH -1", "3 END"});
    CSTDFL();
    EXPECT_EQ(GETR(246), 3.0f);
    EXPECT_TRUE(log_holds("ILLEGAL VALUE. CANNOT BE NEGATIVE"));
}

TEST_F(SetSettings, DefaultEyeDirectionAndBeamSystemAskAgainForZeroVectors) {
    input({"EYE-DIRECTION 0 0 0", "1 2 3 END"});
    CSTDFL();
    EXPECT_TRUE(log_holds("CANNOT DETERMIN EYE DIRECTION PLEASE GIVE"));
    std::array<float, 3> eye{};
    GETEYE(eye);
    EXPECT_EQ(eye, (std::array<float, 3>{1, 2, 3}));

    input({"LOCAL-COORDINATE-BEAM ZX-PLANE -Y-GLOBAL-INFINITY END"});
    CSTDFL();
    EXPECT_EQ(GETI(188), 2);
    EXPECT_EQ((std::array<float, 3>{GETR(242), GETR(243), GETR(244)}), (std::array<float, 3>{0, -1, 0}));

    // The guiding point's third component defaults to 1 after two zeros.
    input({"LOCAL-COORDINATE-BEAM YX-PLANE GUIDING-POINT-DIRECTION 0 0 0", "0 0", "", "END"});
    CSTDFL();
    EXPECT_TRUE(log_holds("INCORRECT GUIDING POINT DIRECTION"));
    EXPECT_EQ(GETI(188), 1);
    EXPECT_EQ((std::array<float, 3>{GETR(242), GETR(243), GETR(244)}), (std::array<float, 3>{0, 0, 1}));

    // NONE keeps the vector.
    input({"LOCAL-COORDINATE-BEAM NONE END"});
    CSTDFL();
    EXPECT_EQ(GETI(188), 0);
    EXPECT_EQ(GETR(244), 1.0f);
}

TEST_F(SetSettings, DefaultMaterialByNameAndEndEndsSetDefault) {
    int material = NONE();
    int status = -1;
    const std::array<float, 1> reals{1.0f};
    NEWMAT(1, 1, reals, 1, material, status);
    ASSERT_EQ(status, 0);
    int name = NONE();
    int flag = 0;
    NEWNAM("M1", 2, name, flag, status);
    PNAMP(name, 40, material);
    PMATIP(material, 115, name);

    input({"MATERIAL M1 END"});
    CSTDFL();
    EXPECT_EQ(GETI(186), material);
    // The default is the current material's name; END leaves SET DEFAULT, so
    // the number of elements after it is not read.
    input({"MATERIAL", "", "MATERIAL END NUMBEROF-ELEMENTS 9 END"});
    CSTDFL();
    EXPECT_EQ(GETI(186), material);
    EXPECT_NE(GETI(147), 9);
}

}  // namespace
}  // namespace vantel
