/*
 * Feeds scripted command fields to COMPRP and checks the entries it offers, the materials and
 * transformations it leaves behind, and the lines it journals. Each run starts with command(),
 * which loads the fields that COMPRP then consumes. Results come back through the log, the model
 * database and the journal, which the fixture opens anew for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/menus.h"
#include "properties/property_command.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

class PropertyCommand : public PropertiesFixture {};

// The order counts, because the offered entries are compared with this list as a sequence.
const std::vector<std::string> kEveryEntry = {
    "THICKNESS", "SECTION", "TRANSFORMATION", "MATERIAL", "BOUNDARY-CONDITION", "LINEAR-DEPENDENCY", "LOAD",
    "POINT-MASS", "INITIAL-DISPLACEMENT", "INITIAL-VELOCITY", "LOCAL-COORDINATE-BEAM", "ECCENTRICITY-BEAM",
    "HINGE", "LOCAL-COORDINATE-SURFACE", "CHANGE", "END"};

TEST_F(PropertyCommand, ModelKindMasksChooseTheOfferedEntries) {
    struct Case {
        int mode, task, kind;
        std::vector<std::string> offered;
    };
    std::vector<std::string> all_but_load = kEveryEntry;
    std::erase(all_but_load, "LOAD");
    // 120 is 8 + 16 + 32 + 64, so it holds both single bits tried below it: 16 alone leaves LOAD
    // and END, 32 alone drops just LOAD.
    const std::vector<Case> cases = {
        {384, 120, 7, kEveryEntry},
        {384, 16, 7, {"LOAD", "END"}},
        {384, 32, 7, all_but_load},
    };
    for (const Case& c : cases) {
        set_menu_masks(c.mode, c.task, c.kind);
        command({"? END"});
        // The log keeps growing over the cases, so the listing is read from where this call began.
        const std::size_t from = log().size();
        COMPRP(1);
        std::vector<std::string> listed;
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k) {
            const std::string& line = lines[k];
            if (line.rfind("        ", 0) == 0) listed.push_back(line.substr(8));
        }
        EXPECT_EQ(listed, c.offered) << "task mask " << c.task;
    }
}

TEST_F(PropertyCommand, LevelsEndRulesAndOneJournalLinePerSubCommand) {
    // PROPERTY: a material, then CHANGE of it, END back to the first menu, END.
    command({"MATERIAL A1 ELASTIC 1 0 3 4 5", "END", "CHANGE MATERIAL A1 6 0 8 9 10", "END", "END", "END"});
    COMPRP(1);
    EXPECT_EQ(material(1).values, (std::vector<float>{6, 0, 8, 9, 10}));
    // The closing END END is the PROPERTY command's own line, written by the main loop.
    EXPECT_EQ(journal(), (std::vector<std::string>{"MATERIAL A1 ELASTIC 1. 0. 3. 4. 5.", "END",
                                                   "CHANGE MATERIAL A1 6. 0. 8. 9. 10.", "END"}));

    // CHANGE PROPERTY ends on its first END.
    command({"END", "MATERIAL"});
    COMPRP(2);
    EXPECT_EQ(journal_line(), "END");

    // An abandoned sub-command writes no journal line and ends the command.
    command({"MATERIAL A2 ELASTIC 1 ..", "END"});
    COMPRP(1);
    // The one material is A1, which CHANGE altered in place.
    EXPECT_EQ(count_materials(), 1);
    for (const std::string& line : journal()) EXPECT_EQ(line.find("A2 ELASTIC"), std::string::npos) << line;
}

TEST_F(PropertyCommand, TransformationIsOneSubCommand) {
    // The first END closes the transformation and is journalled with it; the second leaves COMPRP
    // and is not.
    command({"TRANSFORMATION T1 ROTATION GLOBAL Z 90 END", "END"});
    COMPRP(1);
    int t = NONE();
    GKYTRN(1, t);
    ASSERT_NE(t, NONE());
    EXPECT_EQ(journal(), (std::vector<std::string>{"TRANSFORMATION T1 ROTATION GLOBAL Z 90 END"}));
}

}  // namespace
}  // namespace vantel
