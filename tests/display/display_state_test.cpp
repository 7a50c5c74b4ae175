// Tests of the display state: its start values, the numbered flags and
// values the model file keeps, and the moves between the display selection
// and the kept selection.
#include <gtest/gtest.h>

#include <vector>

#include "display/drawing/display_state.h"
#include "geometry/commands/modelling_fixture.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

// Checks the start values, then that the numbers used for flags and values reach the right named
// fields, by writing through the number and reading through the name.
TEST(DisplayStateStart, StartValuesAndTheNumberedFields) {
    const DisplayState d = start_display_state();
    EXPECT_EQ(d.display_mode, 3);
    EXPECT_EQ(d.point_symbols, 1);
    EXPECT_EQ(d.view_size, -1.0f);
    EXPECT_EQ(d.display_set, NONE());
    EXPECT_EQ(d.kept_set, NONE());
    EXPECT_EQ(d.colour_identification.mode, 1);
    // Flags and values are numbered from 1. Flag 10 is point_symbols, the one flag that starts
    // switched on.
    for (int k = 1; k <= kDisplayFlagCount; ++k) EXPECT_EQ(d.flag(k), k == 10 ? 1 : 0) << k;
    for (int k = 1; k <= kDisplayValueCount; ++k) EXPECT_EQ(d.value(k), 0) << k;

    // Each number stands for its own field.
    DisplayState e{};
    // Flag 10 is written as 0, against its start value of 1, while the others get non-zero values.
    // Distinct values such as 4 for number 1 and 3 for number 5 would expose two numbers being
    // exchanged.
    e.set_flag(10, 0);
    e.set_flag(14, 1);
    e.set_flag(1, 1);
    e.set_value(1, 4);
    e.set_value(5, 3);
    e.set_value(7, 1);
    EXPECT_EQ(e.point_symbols, 0);
    EXPECT_EQ(e.line_name, 1);
    EXPECT_EQ(e.automatic_drawing, 1);
    EXPECT_EQ(e.load_case_shown, 4);
    EXPECT_EQ(e.load_options[3], 3);
    EXPECT_EQ(e.line, 1);
    // Never written, so a 0 here shows that value 7 went to line and not to this field.
    EXPECT_EQ(e.part_line, 0);
}

TEST(DisplayStateStart, AutomaticDrawingThroughItsAccessors) {
    put_display_state(start_display_state());
    EXPECT_EQ(automatic_drawing(), 0);
    set_automatic_drawing(1);
    EXPECT_EQ(get_display_state().automatic_drawing, 1);
    EXPECT_EQ(get_display_state().flag(1), 1);
    // The state is shared by the whole program; putting the start state back also shows that the
    // accessor reads that state and keeps no copy of its own.
    put_display_state(start_display_state());
    EXPECT_EQ(automatic_drawing(), 0);
}

class DisplaySelections : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_sets();
        put_display_state(start_display_state());
    }
    void TearDown() override {
        // The state holds set numbers, so it is reset before the sets are, and no number outlives
        // the set it names.
        put_display_state(start_display_state());
        reset_sets();
        ModellingFixture::TearDown();
    }
    static int set_of_points(const std::vector<int>& points) {
        int set = NONE(), status = 0;
        NEWSET(set);
        // Both member types are entered even when POINTS is empty, so that an empty set can still
        // receive members.
        ADTSET(set, 0, 0, 120, status);
        ADTSET(set, 0, 0, 130, status);
        for (const int p : points) ADMSET(set, 0, 0, 120, p, status);
        EXPECT_EQ(status, 0);
        return set;
    }
    static void use(int display, int kept) {
        // Changes a copy of the current state and puts it back, which leaves the other fields as
        // they were.
        DisplayState d = get_display_state();
        d.display_set = display;
        d.kept_set = kept;
        put_display_state(d);
    }
};

TEST_F(DisplaySelections, MovdspMovesThePointsIntoTheKeptSelection) {
    const int a = point(0, 0, 0), b = point(1, 0, 0);
    const int display = set_of_points({a, b});
    const int kept = set_of_points({});
    int status = 0;
    ADMSET(display, 0, 0, 130, a, status);  // a member of another type stays

    // Either selection NONE: nothing moves.
    use(display, NONE());
    MOVDSP();
    EXPECT_EQ(set_members(display, 120), (std::vector<int>{a, b}));
    use(NONE(), kept);
    MOVDSP();
    EXPECT_TRUE(set_members(kept, 120).empty());

    use(display, kept);
    MOVDSP();
    // Point a was entered under both 120 and 130: it leaves the display set as 120 but stays as
    // 130, so the move goes by member type, not by number.
    EXPECT_TRUE(set_members(display, 120).empty());
    EXPECT_EQ(set_members(display, 130), std::vector<int>{a});
    EXPECT_EQ(set_members(kept, 120), (std::vector<int>{a, b}));
    // The members change sets; the two set numbers in the state are neither exchanged nor
    // replaced.
    EXPECT_EQ(get_display_state().display_set, display);
    EXPECT_EQ(get_display_state().kept_set, kept);
}

TEST_F(DisplaySelections, NewkptReplacesTheKeptSelectionByAnEmptyOne) {
    NEWKPT();  // NONE stays NONE
    EXPECT_EQ(get_display_state().kept_set, NONE());

    const int a = point(0, 0, 0);
    const int old = set_of_points({a});
    use(NONE(), old);
    NEWKPT();
    const int fresh = get_display_state().kept_set;
    ASSERT_NE(fresh, NONE());
    // A different number means a new set was made, not the old one emptied in place.
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(set_members(fresh, 120).empty());
    // The new set takes points.
    int status = 0;
    // No ADTSET call comes before this, so NEWKPT must already have prepared the set for type 120.
    ADMSET(fresh, 0, 0, 120, a, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(set_members(fresh, 120), std::vector<int>{a});
}

}  // namespace
}  // namespace vantel
