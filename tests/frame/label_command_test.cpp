// LABEL: the switches each answer leaves, and what is drawn at once, on a
// square of points and lines shown on a recording screen.
#include "frame/label_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "display/geometry_drawing_fixture.h"
#include "frame/display_driver.h"
#include "frame/settings.h"
#include "modeldb/sets.h"
#include "picture/colour/colour_scale.h"
#include "support/text.h"

namespace vantel {
namespace {

// The tests here share one path: label() supplies the answers and runs COMLBL, then the checks
// read the switches from the display state and the output from the recording behind drawn(). That
// recording grows until it is cleared, so a test that looks at one command's output must clear it
// first, as square() does at its end. square() is called only by the tests that look at what was
// drawn.
class LabelCommandTest : public testing_support::GeometryDrawingFixture {
protected:
    // The square P1 (0, 0) to P4 (0, 10) with its four lines, shown in a fitted picture.
    void square() {
        std::array<int, 4> p{};
        for (int k = 0; k < 4; ++k) {
            // The corners run round the square: k = 0 to 3 gives (0, 0), (10, 0), (10, 10) and (0,
            // 10). The lines made below rely on this order to be sides and not diagonals.
            const float x = k == 1 || k == 2 ? 10.0f : 0.0f, y = k >= 2 ? 10.0f : 0.0f;
            std::string text = padded("P" + std::to_string(k + 1), 8);
            int nchar = 2, aux = 0, existed = 0, status = 0;
            CREPNT(text, 8, nchar, Vec{x, y, 0.0f}, 0, p[static_cast<std::size_t>(k)], aux, existed, status);
            ASSERT_EQ(status, 0);
        }
        // The remainder closes the loop: for k = 3 the second end is point 0, so the fourth line
        // joins P4 to P1.
        for (int k = 0; k < 4; ++k) line(p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>((k + 1) % 4)]);
        NEWDSS();
        int status = 0;
        // The points (120) and the lines (130) exist by now, and both go into the new display set,
        // so a redraw has lines as well as points to draw. The tests that tell a partial redraw
        // from a whole one depend on that.
        for (const int type : {120, 130}) ADWSET(get_display_state().display_set, 0, 0, type, status);
        set_display([](DisplayState& s) {
            s.graphics_on = 1;
            s.display_mode = 2;
        });
        PUTASC(1);
        FITVEW();
        // What the preparation drew is dropped, so that a test counts only what its own command
        // sends.
        drawn().clear();
    }
    // LABEL with the answers of LINE; a "/" ends the line there, so that an
    // empty line after it takes the default.
    void label(const std::string& line) {
        // "NODE-SYMBOL/" becomes the line "NODE-SYMBOL" and an empty line, which answers the
        // ON/OFF question with its default. Without a slash there is a single line, and a question
        // left over finds the input at its end. Only the first slash splits.
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) input({line});
        else input({line.substr(0, slash), line.substr(slash + 1)});
        COMLBL();
    }
    // Counts the records of kind "D" since the last clear; texts and other records do not add to
    // it.
    static int draws() {
        return static_cast<int>(std::count_if(drawn().begin(), drawn().end(),
                                              [](const testing_support::Received& r) { return r.kind == "D"; }));
    }
    // Picks the texts whose first character after trimming is P, in the order drawn and with
    // repeats kept. The test for an empty text comes first because front() may not be called on an
    // empty string.
    static std::vector<std::string> point_names() {
        std::vector<std::string> names;
        for (const std::string& t : texts())
            if (!trimmed(t).empty() && trimmed(t).front() == 'P') names.emplace_back(trimmed(t));
        return names;
    }
};

// The node-symbol switches as one text: all nodes, the four kinds, super nodes.
std::string node_symbols(const DisplayState& s) {
    std::string text = std::to_string(s.node_symbol) + " ";
    // The four kinds are run together without separators, so the text can be read by position only
    // while each is a single digit: "0 0010 0" has the third kind, fixed nodes, alone on.
    for (const int k : s.node_symbol_kinds) text += std::to_string(k);
    return text + " " + std::to_string(s.super_node_symbol);
}

// The commands of a row run one after another and only the state after the last is checked. In the
// second row ON gives "1 0000 0", then FIXED-NODES ON clears the first digit and leaves "0 0010
// 0".
TEST_F(LabelCommandTest, NodeSymbolsShowOneChoiceAtATime) {
    struct Case {
        std::vector<std::string> commands;
        const char* switches;  // all nodes, prescribed/linear-dependent/fixed/free, super nodes
    };
    const std::vector<Case> cases{
        {{"NODE-SYMBOL ON"}, "1 0000 0"},
        {{"NODE-SYMBOL ON", "NODE-SYMBOL FIXED-NODES ON"}, "0 0010 0"},
        {{"NODE-SYMBOL LINEAR-DEPENDENT-NODES ON", "NODE-SYMBOL FREE-NODES ON"}, "0 0001 0"},
        {{"NODE-SYMBOL PRESCRIBED-NODES ON", "NODE-SYMBOL ON"}, "1 0000 0"},
        {{"NODE-SYMBOL ON", "SUPER-NODE-SYMBOL ON"}, "0 0000 1"},
        {{"NODE-SYMBOL FIXED-NODES ON", "NODE-SYMBOL SUPER-NODES ON"}, "0 0000 1"},
        {{"SUPER-NODE-SYMBOL ON", "SUPER-NODE-SYMBOL OFF"}, "0 0000 0"},
        {{"NODE-SYMBOL ON", "NODE-SYMBOL OFF"}, "0 0000 0"},
        // The default answer toggles: ON while all node symbols are off, then OFF.
        {{"NODE-SYMBOL/", "NODE-SYMBOL/"}, "0 0000 0"},
        {{"NODE-SYMBOL/"}, "1 0000 0"},
    };
    for (const Case& c : cases) {
        // Each row needs the start state, because the default answer depends on what is already
        // on: the last row gets ON only while all node symbols are off.
        put_display_state(start_display_state());
        std::string trail;
        for (const std::string& command : c.commands) {
            label(command);
            trail += command + "; ";
        }
        EXPECT_EQ(node_symbols(get_display_state()), c.switches) << trail;
    }
}

TEST_F(LabelCommandTest, AllLabelsSetsEverySwitchOfTheMenuWithThePresentations) {
    // The two settings differ from 1 and from each other, so the checks below show that the
    // thickness and beam switches take the setting's value and not a plain 1.
    PUTI(177, 2);
    PUTI(178, 3);
    const auto on = [](const DisplayState& s) {
        return std::vector<int>{s.super_node_symbol, s.boundary_condition_symbol, s.node_number, s.element_number,
                                s.point_name,        s.line_name,               s.surface_name, s.body_name,
                                s.mesh_corners,      s.element_normal,          s.surface_normal, s.line_divisions,
                                s.section_names,     s.material_names,          s.damper_names, s.spring_names,
                                s.mass_element_names, s.geometry_names,         s.all_labels};
    };
    label("ALL-LABELS ON");
    const DisplayState& s = get_display_state();
    EXPECT_EQ(on(s), std::vector<int>(19, 1));
    // Here the all-nodes switch, the four kinds and the super nodes are on together, which the
    // NODE-SYMBOL answers do not allow.
    EXPECT_EQ(node_symbols(s), "1 1111 1");
    EXPECT_EQ(s.element_thickness, 2);
    EXPECT_EQ(s.beam_element, 3);
    // The colour identification and the point symbols are not labels of the menu.
    EXPECT_EQ(s.colour_identification_given, 0);
    EXPECT_EQ(s.point_symbols, 1);

    // Any switch on makes OFF the default; OFF clears them all.
    label("ALL-LABELS/");
    // The state is fetched again after the second command, so these checks do not rest on the
    // reference taken before it.
    EXPECT_EQ(on(get_display_state()), std::vector<int>(19, 0));
    EXPECT_EQ(node_symbols(get_display_state()), "0 0000 0");
    EXPECT_EQ(get_display_state().element_thickness, 0);
    EXPECT_EQ(get_display_state().point_symbols, 1);
}

// The state is not reset between the rows, so their order matters: BEAM-ELEMENT OFF clears the 9
// left by the row before it, and the last row's default is OFF only because GEOMETRY-NAMES ON has
// just been given.
TEST_F(LabelCommandTest, SwitchesTakeTheirAnswersAndPresentations) {
    PUTI(177, 2);
    PUTI(178, 9);
    struct Case {
        const char* command;
        std::function<int(const DisplayState&)> field;
        int value;
    };
    const std::vector<Case> cases{
        {"ELEMENT-THICKNESS ON", [](const DisplayState& s) { return s.element_thickness; }, 2},
        {"BEAM-ELEMENT ON", [](const DisplayState& s) { return s.beam_element; }, 9},
        {"BEAM-ELEMENT OFF", [](const DisplayState& s) { return s.beam_element; }, 0},
        {"LINE-DIVISIONS ON", [](const DisplayState& s) { return s.line_divisions; }, 1},
        {"MASS-ELEMENT-NAMES ON", [](const DisplayState& s) { return s.mass_element_names; }, 1},
        {"GEOMETRY-NAMES ON",
         [](const DisplayState& s) { return s.point_name + s.line_name + s.surface_name + s.body_name + s.geometry_names; },
         5},
        // Any of the four names on makes OFF the default.
        {"GEOMETRY-NAMES/",
         [](const DisplayState& s) { return s.point_name + s.line_name + s.surface_name + s.body_name + s.geometry_names; },
         0},
    };
    for (const Case& c : cases) {
        label(c.command);
        EXPECT_EQ(c.field(get_display_state()), c.value) << c.command;
    }
}

// The square is shown with graphics on, so an empty recording means that the command drew nothing,
// not that there was no picture to draw on.
TEST_F(LabelCommandTest, InterruptedAnswerLeavesTheSwitchAndDrawsNothing) {
    square();
    label("POINT-NAME");  // the ON/OFF question finds no answer
    EXPECT_EQ(get_display_state().point_name, 0);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(LabelCommandTest, PointNameOnDrawsTheNamesAloneAndOffKeepsThemUntilTheNextRedraw) {
    square();
    label("POINT-NAME ON");
    const std::vector<std::string> all{"P1", "P2", "P3", "P4"};
    std::vector<std::string> names = point_names();
    // Sorting leaves the drawing order open, while comparing whole lists still demands that each
    // name was drawn exactly once.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, all);
    // Only the points were drawn again: their crosses, not the lines' curves.
    const int crosses = draws();
    EXPECT_LE(crosses, 4 * 4);

    drawn().clear();
    label("POINT-NAME OFF");
    EXPECT_TRUE(drawn().empty());  // nothing erased, nothing drawn
    EXPECT_EQ(get_display_state().point_name, 0);

    // The recording was cleared before OFF, so it now holds this redraw alone: no names, and more
    // draws than the crosses because the lines are drawn too.
    DRWMDL(1);
    EXPECT_TRUE(point_names().empty());
    EXPECT_GT(draws(), crosses);
}

TEST_F(LabelCommandTest, NothingIsDrawnWithoutAPicture) {
    square();
    // Graphics go off only after square() has set up the picture. The switch must still be stored,
    // so that the names can appear at a later redraw.
    set_display([](DisplayState& s) { s.graphics_on = 0; });
    label("GEOMETRY-NAMES ON");
    EXPECT_EQ(get_display_state().point_name, 1);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(LabelCommandTest, AllLabelsOnRedrawsTheWholeModel) {
    square();
    label("ALL-LABELS ON");
    std::vector<std::string> names = point_names();
    EXPECT_EQ(names.size(), 4u);
    // The lines too: far more than the point crosses.
    EXPECT_GT(draws(), 4 * 4);
}

TEST_F(LabelCommandTest, ColourIdentificationWritesItsWords) {
    struct Case {
        const char* command;
        int given;
        ColourIdentification words;
        int legend_entries;  // -1: the legend is not touched
    };
    // The words stand as two limit flags, mode, lower limit, upper limit and tolerance. ABOVE 2.5
    // 0.1 gives 1, 0, 5, 2.5, 0, 0.1, while END in place of ABOVE moves the flag and the value to
    // the upper limit. SPECIFIED-RANGES leaves the limits at zero and puts its values in the
    // legend: 1, 2 and 3.5 make three entries.
    const std::vector<Case> cases{
        {"COLOUR-IDENTIFICATION MATERIAL", 1, {0, 0, 2, 0.0f, 0.0f, 0.0f}, -1},
        {"COLOUR-IDENTIFICATION THICKNESS DISCRETE-VALUES ABOVE 2.5 0.1", 1, {1, 0, 5, 2.5f, 0.0f, 0.1f}, -1},
        {"COLOUR-IDENTIFICATION THICKNESS DISCRETE-VALUES END 4 0.2", 1, {0, 1, 5, 0.0f, 4.0f, 0.2f}, -1},
        {"COLOUR-IDENTIFICATION THICKNESS SPECIFIED-RANGES 1 2 3.5 END", 1, {0, 0, 4, 0.0f, 0.0f, 0.0f}, 3},
        {"COLOUR-IDENTIFICATION OFF", 0, {0, 0, 1, 0.0f, 0.0f, 0.0f}, -1},
    };
    for (const Case& c : cases) {
        put_display_state(start_display_state());
        CLRLEG(1, 0.0f);
        label(c.command);
        const DisplayState& s = get_display_state();
        const ColourIdentification& w = s.colour_identification;
        EXPECT_EQ(s.colour_identification_given, c.given) << c.command;
        EXPECT_EQ(w.lower_limit_on, c.words.lower_limit_on) << c.command;
        EXPECT_EQ(w.upper_limit_on, c.words.upper_limit_on) << c.command;
        EXPECT_EQ(w.mode, c.words.mode) << c.command;
        // The limits are read from decimal text, and a value such as 0.1 has no exact float, so
        // they are compared with a small tolerance.
        EXPECT_FLOAT_EQ(w.lower_limit, c.words.lower_limit) << c.command;
        EXPECT_FLOAT_EQ(w.upper_limit, c.words.upper_limit) << c.command;
        EXPECT_FLOAT_EQ(w.tolerance, c.words.tolerance) << c.command;
        if (c.legend_entries >= 0) {
            EXPECT_EQ(legend_count(), c.legend_entries) << c.command;
        }
    }
}

TEST_F(LabelCommandTest, ColourIdentificationKeepsAtMostFifteenRangeValues) {
    std::string command = "COLOUR-IDENTIFICATION THICKNESS SPECIFIED-RANGES";
    // Twenty values are typed, five more than are kept. The command is not refused for that: the
    // mode is still set to 4, and the legend holds 15 entries.
    for (int k = 1; k <= 20; ++k) command += " " + std::to_string(k);
    label(command + " END");
    EXPECT_EQ(get_display_state().colour_identification.mode, 4);
    EXPECT_EQ(legend_count(), 15);
}

}  // namespace
}  // namespace vantel
