// The run's display state of the model picture, and the moves between its
// display selection and its kept selection.
#include "display/drawing/display_state.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPointType = 120;

// The one copy that everything here works on. Callers elsewhere copy it, edit the copy and put it
// back whole, so a copy taken before a call that changes the state would undo that change when it
// is put back.
DisplayState state = start_display_state();

// The fields behind the numbered flags and values: the model file's layout.
using Field = int DisplayState::*;
// Flag K is entry K - 1, so the order is part of the layout: flag 1 is automatic_drawing, flag 10
// point_symbols. Inserting or reordering entries renumbers the flags after them.
constexpr std::array<Field, kDisplayFlagCount> kFlagFields{
    &DisplayState::automatic_drawing,
    &DisplayState::property_selection_auto,
    &DisplayState::locate_lines,
    &DisplayState::nodes_requested,
    &DisplayState::mesh_corners,
    &DisplayState::node_symbol,
    &DisplayState::super_node_symbol,
    &DisplayState::spare_label,
    &DisplayState::boundary_condition_symbol,
    &DisplayState::point_symbols,
    &DisplayState::node_number,
    &DisplayState::element_number,
    &DisplayState::point_name,
    &DisplayState::line_name,
    &DisplayState::surface_name,
    &DisplayState::body_name,
    &DisplayState::element_thickness,
    &DisplayState::beam_element,
    &DisplayState::element_normal,
    &DisplayState::line_divisions,
};

// Turns a number counted from 1 into an index from 0. The range check has to precede the cast,
// since K 0 would become a huge unsigned index.
std::size_t slot(int K, int size, std::string_view routine) {
    if (K < 1 || K > size) {
        MSGPUT("DISPLAY STATE ENTRY OUT OF RANGE:");
        MSGIAP(1, K);
        SYSERR(routine);
    }
    return static_cast<std::size_t>(K - 1);
}

// Value K (1-9) of S: the load case shown, the load options, the listing
// words, SECTION-NAMES and MATERIAL-NAMES.
template <typename State>
auto& value_field(State& s, int K) {
    // K 2 to 5 fall on load_options[0] to [3]; K 3, for instance, gives k 2 and load_options[1].
    // Being a template over State, this one mapping serves both the const read and the write.
    const std::size_t k = slot(K, kDisplayValueCount, "DSPVAL");
    if (k == 0) return s.load_case_shown;
    if (k <= 4) return s.load_options[k - 1];
    if (k == 5) return s.part_line;
    if (k == 6) return s.line;
    return k == 7 ? s.section_names : s.material_names;
}

}  // namespace

int DisplayState::flag(int K) const { return this->*kFlagFields[slot(K, kDisplayFlagCount, "DSPFLG")]; }

void DisplayState::set_flag(int K, int VALUE) { this->*kFlagFields[slot(K, kDisplayFlagCount, "DSPFLG")] = VALUE; }

int DisplayState::value(int K) const { return value_field(*this, K); }

void DisplayState::set_value(int K, int VALUE) { value_field(*this, K) = VALUE; }

const DisplayState& get_display_state() { return state; }

void put_display_state(const DisplayState& STATE) { state = STATE; }

DisplayState start_display_state() { return DisplayState{}; }

int automatic_drawing() { return state.automatic_drawing; }

void set_automatic_drawing(int on) { state.automatic_drawing = on; }

// Moves the points of the display set to the kept set in three steps: collect, add, remove.
// Without both sets nothing happens.
void MOVDSP() {
    if (state.display_set == NONE() || state.kept_set == NONE()) return;
    // The point members with their groups, read first: the display set is
    // changed only after its stepping ends.
    struct Member {
        int aux, sel, member;
    };
    std::vector<Member> points;
    std::vector<std::pair<int, int>> groups;
    int status = 0;
    OPNSET(state.display_set, status);
    if (status != 0) return;
    RWDSET(state.display_set, kPointType);
    int aux = 0, sel = 0, type = 0, member = NONE();
    for (NXMSET(state.display_set, aux, sel, type, member); member != NONE();
         NXMSET(state.display_set, aux, sel, type, member)) {
        if (type != kPointType) continue;
        points.push_back({aux, sel, member});
        // Compares with the last group only, so members (0,0), (0,0), (1,0) in a row give two
        // groups.
        if (groups.empty() || groups.back() != std::pair{aux, sel}) groups.emplace_back(aux, sel);
    }
    CLOSET(state.display_set);
    OPNSET(state.kept_set, status);
    // Leaving here comes before any removal, so the points stay in the display set when the kept
    // set does not open.
    if (status != 0) return;
    for (const Member& p : points) ADMSET(state.kept_set, p.aux, p.sel, kPointType, p.member, status);
    CLOSET(state.kept_set);
    // Removes the point type of a whole group at once, not member by member.
    for (const auto& [a, s] : groups) RMWSET(state.display_set, a, s, kPointType, status);
}

void NEWKPT() {
    if (state.kept_set == NONE()) return;
    int fresh = NONE(), status = 0;
    NEWSET(fresh);
    ADTSET(fresh, 0, 0, kPointType, status);
    // The state names the new set before the old one is deleted, so it does not refer to a deleted
    // record.
    int old = state.kept_set;
    state.kept_set = fresh;
    DMDEL(old);
}

}  // namespace vantel
