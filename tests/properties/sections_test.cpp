#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "properties/properties_fixture.h"
#include "properties/property_command.h"
#include "properties/sections.h"
#include "support/messages.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

struct Section {
    int number = 0;
    int kind = 0;
    std::vector<float> values;
    float value(int k) const { return values.at(static_cast<std::size_t>(k - 1)); }
};

class SectionsInput : public PropertiesFixture {
protected:
    void define(const std::vector<std::string>& lines) {
        command(lines);
        int mode = 1;
        COMCSC(mode);
    }
    void change(const std::vector<std::string>& lines) {
        command(lines);
        int mode = 2;
        COMCSC(mode);
    }
    static Section read(int s) {
        Section out;
        std::array<float, 40> v{};
        int nr = 40, option = -1;
        GSCTP(s, out.number, out.kind, option, v, nr);
        EXPECT_EQ(option, 0);
        out.values.assign(v.begin(), v.begin() + nr);
        return out;
    }
    // The section with NUMBER in the model (SELECTION false) or its copy in selection 1.
    static Section section(int number, bool selection = false) {
        int status = 0;
        if (selection) CURSEL(1, 0, status);
        int s = NONE();
        GKYSCT(number, s);
        const Section out = s == NONE() ? Section{} : read(s);
        if (selection) CURAUX(1, status);
        return out;
    }
    // True when a record of the run log from record FROM on holds TEXT.
    bool logged_since(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
    static int named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return type == 30 ? ip : NONE();
    }
};

TEST_F(SectionsInput, PipeRefusesAThickWallAndStoresItsComputedValues) {
    define({"S1", "PIPE", "0.2", "0.1", "0.01", "", "", "END"});
    EXPECT_TRUE(log_holds("ILLEGAL INPUT VALUE"));
    EXPECT_FALSE(log_holds("LEGAL-VALUES"));  // only the upper bound was broken
    const Section s = section(1);
    ASSERT_EQ(s.kind, 2);
    ASSERT_EQ(s.values.size(), 29u);
    EXPECT_NEAR(s.value(1), 5.969E-3F, 0.0005E-3F);
    EXPECT_NEAR(s.value(2), 5.402E-5F, 0.0005E-5F);
    for (int k = 15; k <= 24; ++k) EXPECT_EQ(s.value(k), 0.0F) << "value " << k;
    EXPECT_FLOAT_EQ(s.value(25), 0.18F);  // inner diameter
    EXPECT_EQ(s.value(26), 0.2F);
    EXPECT_EQ(s.value(27), 0.01F);
    EXPECT_EQ(s.value(28), 1.0F);
    EXPECT_EQ(s.value(29), 1.0F);
    int name = NONE();
    GSCTIP(named("S1"), 115, name);
    EXPECT_NE(name, NONE());
    // The elements' copy carries the same number and values.
    const Section copy = section(1, true);
    EXPECT_EQ(copy.kind, 2);
    EXPECT_EQ(copy.values, s.values);

    // A zero diameter breaks the lower bound: the bound and its operator are shown.
    define({"S2", "PIPE", "0", "0.3", "0.05", "", "", "END"});
    EXPECT_TRUE(log_holds("LEGAL-VALUES"));
    EXPECT_EQ(section(2).value(26), 0.3F);
}

TEST_F(SectionsInput, ChangeKeepsTheKindAndUpdatesTheCopy) {
    define({"S1", "PIPE", "0.2", "0.01", "", "", "END"});
    change({"S1", "", "0.02", "", "", "END"});
    EXPECT_TRUE(log_holds("CHANGE OF SECTION TYPE PIPE"));
    const Section s = section(1);
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(s.value(26), 0.2F);
    EXPECT_EQ(s.value(27), 0.02F);
    EXPECT_EQ(section(1, true).values, s.values);

    // A thickness section cannot be changed here: its name is asked again.
    std::string name = "T8";
    int nchar = 2, iname = NONE(), made = NONE(), status = -99;
    const std::array<float, 1> thickness{2.0F};
    CRESCT(name, nchar, iname, 8, 0, thickness, 1, made, status);
    ASSERT_EQ(status, 0);
    change({"T8", "END"});
    EXPECT_TRUE(log_holds("CHANGE OF SECTION TYPE ILLEGAL"));
    EXPECT_EQ(section(2).kind, 8);

    // The longest kind word is shown whole.
    define({"D1", "DOUBLE-BOTTOM", "1", "0.01", "0.01", "0.01", "0.5", "", "", "END"});
    change({"D1", "", "", "", "", "", "", "", "END"});
    EXPECT_TRUE(log_holds("CHANGE OF SECTION TYPE DOUBLE BOTTOM"));
}

TEST_F(SectionsInput, SymmetricUnsymmetricalIIsAskedAgainFromTheHeight) {
    // Both flange parts along +Y at half their widths: symmetric.
    define({"U1", "UNSYMETRICAL-I", "0.3", "0.2", "0.1", "0.01", "0.01", "0.2", "0.1",
            "0.3", "0.2", "0.15", "0.01", "0.01", "0.2", "0.1", "-0.01", "", "", "END"});
    EXPECT_TRUE(log_holds("SECTION IS NOT UNSYMMETRICAL I"));
    const Section s = section(1);
    ASSERT_EQ(s.kind, 4);
    ASSERT_EQ(s.values.size(), 34u);
    EXPECT_EQ(s.value(28), 0.15F);
    EXPECT_EQ(s.value(32), -0.01F);  // the bottom flange thickness has no lower bound
    EXPECT_NE(s.value(5), 0.0F);     // offset top flange: a product of inertia
}

TEST_F(SectionsInput, DimensionChecksDefaultsAndWebLocation) {
    // I: the bottom flange must be wider than the web; it defaults to the top flange.
    define({"I1", "I", "0.3", "0.15", "0.01", "0.008", "0.008", "", "", "", "", "END"});
    const Section i = section(1);
    ASSERT_EQ(i.kind, 3);
    EXPECT_EQ(i.value(29), 0.15F);
    EXPECT_EQ(i.value(30), 0.01F);
    EXPECT_FLOAT_EQ(i.value(16), i.value(25) / 2.0F);  // equal flanges: centroid at mid-height
    EXPECT_TRUE(log_holds("ILLEGAL INPUT VALUE"));
    // A channel with its web on the negative side stores 0.0 and is offered NEGATIVE again.
    define({"C1", "CHANNEL", "0.3", "0.1", "0.015", "0.01", "", "", "NEGATIVE", "END"});
    const Section c = section(2);
    ASSERT_EQ(c.kind, 5);
    EXPECT_EQ(c.value(31), 0.0F);
    EXPECT_EQ(c.value(32), 0.0F);
    EXPECT_LT(c.value(11), 0.0F);  // shear centre beyond the web, on the negative side
    change({"C1", "", "", "", "", "", "", "", "END"});
    EXPECT_EQ(section(2).value(32), 0.0F);
    // Kinds and their counts.
    define({"B1", "BOX", "0.4", "0.4", "0.02", "0.02", "", "", "", "END"});
    define({"R1", "BAR", "2", "1", "1", "", "", "END"});
    define({"L1", "L", "0.1", "0.01", "0.1", "", "", "", "", "END"});
    define({"D1", "DOUBLE-BOTTOM", "1.2", "0.012", "0.016", "", "0.8", "", "", "END"});
    define({"G1", "GENERAL", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "-11", "-12", "13", "14", "END"});
    struct Expect {
        int number, kind, count;
    };
    for (const Expect e : {Expect{3, 6, 31}, Expect{4, 7, 29}, Expect{5, 10, 31}, Expect{6, 11, 31}, Expect{7, 1, 14}}) {
        const Section s = section(e.number);
        EXPECT_EQ(s.kind, e.kind) << "section " << e.number;
        EXPECT_EQ(static_cast<int>(s.values.size()), e.count) << "section " << e.number;
    }
    EXPECT_FLOAT_EQ(section(4).value(1), 2.0F);
    EXPECT_EQ(section(5).value(28), 0.01F);  // the flange thickness defaults to the web's
    EXPECT_EQ(section(6).value(28), 0.016F);
    EXPECT_EQ(section(7).value(12), -12.0F);
}

TEST_F(SectionsInput, ThicknessSectionOfTheMeshGivesWayAndUnnamedSectionsGetNames) {
    int status = -99;
    CURSEL(1, 0, status);
    ASSERT_EQ(status, 0);
    int t = NONE();
    const std::array<float, 1> thickness{3.0F};
    NEWSCT(1, 8, 0, thickness, 1, t, status);
    ASSERT_EQ(status, 0);
    CURAUX(1, status);

    define({"A", "BAR", "1", "1", "1", "", "", "B", "BAR", "2", "2", "2", "", "", "", "BAR", "3", "3", "3", "", "",
            "END"});
    EXPECT_EQ(section(1, true).kind, 7);
    EXPECT_EQ(section(2, true).kind, 7);
    EXPECT_EQ(section(3, true).kind, 7);
    // The thickness section moved past every number the new sections took.
    int n = 0;
    CURSEL(1, 0, status);
    NUMSCT(n);
    CURAUX(1, status);
    EXPECT_EQ(n, 4);
    const Section moved = section(4, true);
    EXPECT_EQ(moved.kind, 8);
    EXPECT_EQ(moved.values, std::vector<float>{3.0F});
    // The third had no name: it has an automatic one.
    int name = NONE();
    int s3 = NONE();
    GKYSCT(3, s3);
    ASSERT_NE(s3, NONE());
    GSCTIP(s3, 115, name);
    EXPECT_NE(name, NONE());
}

TEST_F(SectionsInput, ValueReaderRules) {
    struct Case {
        int check;
        float lower, upper;
        std::vector<std::string> answers;
        float accepted;
        bool bound_shown;
    };
    const Case cases[] = {
        {1, 0.0F, 0.0F, {"0", "1"}, 1.0F, true},
        {3, 0.0F, 0.0F, {"-1", "0"}, 0.0F, true},
        {4, 0.0F, 5.0F, {"5", "-100"}, -100.0F, false},
        {5, 0.0F, 2.0F, {"2", "1.5"}, 1.5F, false},
        {13, 0.0F, 1.0F, {"1.5", "1"}, 1.0F, false},
        {15, 1.0F, 2.0F, {"0.5", "2"}, 2.0F, true},
        {0, 0.0F, 0.0F, {"-7"}, -7.0F, false},
    };
    for (const Case& c : cases) {
        const std::size_t from = log().size();
        command(c.answers);
        float value = -99.0F;
        SCTREA(value, 0.0F, -1324, c.lower, c.upper, c.check, 0, -124);
        EXPECT_EQ(value, c.accepted) << "check " << c.check;
        EXPECT_EQ(logged_since(from, "LEGAL-VALUES"), c.bound_shown) << "check " << c.check;
    }
}

TEST_F(SectionsInput, ModuleMessages) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {{-123, "SECTION IS NOT UNSYMMETRICAL I"},
                          {-124, "ILLEGAL INPUT VALUE"},
                          {-125, "OF VALUES NEEDED. SUPERFLOUS VALUES IGNORED"},
                          {-128, "PREVIOUSLY GIVEN TO THE NODE"},
                          {-2, "MESSAGE"},
                          {-211, "IS UNDEFINED"},
                          {-120, "IS UNDEFINED"},
                          {3, "PARAMETER MUST BE NEGATIVE"}};
    for (const Case& c : cases) {
        const std::size_t from = log().size();
        SCTMSG(c.number);
        MSGUSE(-1);
        EXPECT_TRUE(logged_since(from, c.text)) << c.number;
    }
    SCTMSG(-111);
    SCTMSG(-119);
    MSGUSE(0);
    EXPECT_TRUE(log_holds("CHANGE OF SECTION TYPE L SECTION"));
}

}  // namespace
}  // namespace vantel
