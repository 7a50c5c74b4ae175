// Picks in the drawing window: the hit list of the items under the pointer or
// inside an area, the area selection returned one item per call, the hover
// status line, candidate picks with buttons 1 and 2 and their highlighting,
// and the polygon a user draws with the mouse.
//
// The hit list and the picked set are memory B-trees keyed by the item's own
// picture number (HITKEY); an entry of the hit list holds the 8-word hit
// record. The list is ordered by that key, so "in hit-list order" means by
// item picture.
#include "picture/interaction/drawing_picks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/colour/colours.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/pick_support.h"
#include "picture/picture_callbacks.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kDrawingWindow = 3;
constexpr int kHitTool = 3;
constexpr int kLocator = 211;
// Items of the hit tool: the aperture (two reals), the position held fixed
// (on or off, the window) and the echo types used here: 10 with 1 the
// polygon aperture that takes the pick names lying wholly inside, 4 the
// plain echo again.
constexpr int kApertureItem = 5;
constexpr int kFixedItem = 31;
constexpr int kNamesInsidePolygon = 10;
constexpr int kPlainHitEcho = 4;
// The locator's rubber line from a given anchor.
constexpr int kAnchoredRubberLine = 17;
// A report that holds a picture and two pick names (the pick alternative and
// the sub-item counter) names one item.
constexpr int kItemReportWords = 3;
// Picture kinds (PICNUM) of the candidate's text and of the polygon's edges.
constexpr int kCandidateTextKind = 6;
constexpr int kPolygonKind = 5;
constexpr float kCandidateTextMm = 3.0f;
constexpr std::size_t kCandidateTextLength = 20;
constexpr std::size_t kCommandTextLength = 80;
constexpr std::size_t kStatusTextLength = 80;
constexpr std::size_t kSelectionTextLength = 8;
constexpr float kApertureMetres = 0.003f;
constexpr int kWarning = 3;
// Running picture numbers start above this one: at most this, nothing has
// been drawn since the drawing was begun.
constexpr int kLastFixedPicture = 100;

using Hit = std::array<int, kHitWords>;

struct DrawingPicks {
    int hit_list = 0;  // key: the item's own picture; data: the hit record
    bool pending = false;
    std::string closing = std::string(kSelectionTextLength, ' ');
    int picked = 0;  // key: an item picture returned by the area selection; no data
    bool started = false;
    int highlighted = 0;
    bool highlight_on = false;
    int candidate = 0;
    bool candidate_on = false;
    int candidate_count = 0;
    std::array<float, 2> hover{};
    std::string status = " ";
};

DrawingPicks picks;

// The hit list emptied (made when it does not exist yet).
void empty_hit_list() {
    BTMFRE(picks.hit_list);
    BTMNEW(picks.hit_list, 1, kHitWords, 1, 0);
}

// The pick alternative that word 2 of HIT names, nullptr for a kind with no
// entry (3999) or anything else.
const PickAlternative* alternative_of(const Hit& hit) {
    const PickState& s = pick_state();
    const int k = hit[1];
    if (k < 1 || k > std::min(s.alternative_count, kPickAlternatives)) return nullptr;
    return &s.alternatives[static_cast<std::size_t>(k - 1)];
}

int own_picture(const Hit& hit) {
    int pic = 0;
    HITKEY(hit, hit[2], pic);
    return pic;
}

void enter_hit(int pic, const Hit& hit) {
    if (picks.hit_list == 0) return;
    const std::array<int, 1> key{pic};
    int inserted = 0;
    BTMINS(picks.hit_list, key, hit, inserted);
}

// Calls F(hit, count) for every report of the search started at the hit
// tool's present settings.
template <typename F>
void each_report(F&& f) {
    Hit hit{};
    int count = 0;
    SMPHIT(kHitTool, kHitWords, hit, count);
    while (count > 0) {
        f(hit, count);
        hit.fill(0);
        NXTHIT(kHitWords, hit, count);
    }
}

void hit_tool(std::initializer_list<int> ints, std::initializer_list<float> reals = {}) {
    ECHTOL(kHitTool, std::span<const int>(ints.begin(), ints.size()), static_cast<int>(ints.size()),
           std::span<const float>(reals.begin(), reals.size()), static_cast<int>(reals.size()));
}

// The command text of HIT (80 characters).
std::string command_text(const Hit& hit) {
    std::string text(kCommandTextLength, ' ');
    HITTXT(hit, text);
    return text;
}

// Enters PIC in the picked set and highlights it, unless it is there already.
void pick_once(int pic) {
    const std::array<int, 1> key{pic};
    int inserted = 1;
    if (picks.picked != 0) BTMINS(picks.picked, key, std::span<const int>(), inserted);
    if (inserted == 1) HILITM(pic);
}

// Takes the first entry out of the hit list; false when it is empty.
bool take_first(int& pic, Hit& hit) {
    if (picks.hit_list == 0) return false;
    std::array<int, 1> key{};
    int selector = 0, found = 0;
    BTMFST(picks.hit_list, key, selector, hit, found);
    if (found != 1) return false;
    BTMDEL(picks.hit_list, key, selector);
    pic = key[0];
    return true;
}

void highlight_off() {
    if (!picks.highlight_on) return;
    HILITM(picks.highlighted);
    picks.highlight_on = false;
}

// TEXT written at (X, Y) of the drawing window in a picture of kind 6, which
// takes the place of the text written there before.
void write_candidate_text(std::string_view text, int colour, float x, float y) {
    int number = 0;
    PICNUM(kCandidateTextKind, number);
    if (number == 1) return;
    fit_device_window(kDrawingWindow, false);
    int status = 0;
    BUFSEL(status);
    begin_picture_anew(number);
    SETCOL(colour);
    CSIZMM(kCandidateTextMm);
    SOFCHA(1);
    LINE(x, y, 0);
    CHARC(escaped_text(trimmed(text.substr(0, std::min(text.size(), kCandidateTextLength)))));
    ENDPIC();
    RETAIN(0);
}

// The edges of the polygon so far, in one picture that each new corner draws anew.
void draw_polygon_edges(const std::vector<std::array<float, 2>>& corners) {
    int number = 0;
    PICNUM(kPolygonKind, number);
    if (number == 1 || corners.size() < 2) return;
    fit_device_window(kDrawingWindow, false);
    int status = 0;
    BUFSEL(status);
    begin_picture_anew(number);
    SETCOL(panel_text_colour);
    LINE(corners[0][0], corners[0][1], 0);
    for (std::size_t i = 1; i < corners.size(); ++i) LINE(corners[i][0], corners[i][1], 1);
    ENDPIC();
    RETAIN(0);
}

}  // namespace

// --- Pending hits ---------------------------------------------------------------------------

bool hit_list_pending() { return picks.pending; }

PickStep next_pending_hit(std::string& LINE) {
    int pic = 0;
    Hit hit{};
    if (take_first(pic, hit)) {
        pick_once(pic);
        set_text(LINE, command_text(hit));
        return PickStep::Line;
    }
    picks.pending = false;
    hit_tool({kPlainHitEcho});
    if (trimmed(picks.closing).empty()) return PickStep::Redraw;
    set_text(LINE, picks.closing);
    picks.closing.assign(kSelectionTextLength, ' ');
    return PickStep::Line;
}

// --- Highlight, priority, candidates ----------------------------------------------------------

void reset_highlight() {
    if (pick_state().running_picture <= kLastFixedPicture) picks.highlight_on = false;
    highlight_off();
    picks.started = false;
}

void priority_step() {
    if (picks.candidate_on) HILLST(picks.candidate, 2);
}

void clear_candidate() { picks.candidate_on = false; }

std::array<float, 2> hover_position() { return picks.hover; }

void begin_hover(float X, float Y) {
    picks.hover = {X, Y};
    picks.candidate_count = 0;
}

// --- Procedures for events in the drawing window ----------------------------------------------

PickStep area_selection(const InputEvent& EVENT, std::string& LINE) {
    std::vector<std::array<float, 2>> corners;
    collect_polygon(EVENT, corners);
    if (corners.size() < 3) return PickStep::NotArea;

    // The pick names lying wholly inside the polygon, searched with the
    // polygon held where it was drawn.
    std::vector<float> x, y;
    x.reserve(corners.size());
    y.reserve(corners.size());
    for (const auto& c : corners) {
        x.push_back(c[0]);
        y.push_back(c[1]);
    }
    HITPOL(x, y, static_cast<int>(corners.size()));
    hit_tool({kNamesInsidePolygon, 1});
    hit_tool({kFixedItem, 1, kDrawingWindow}, {0.0f, 0.0f});
    empty_hit_list();
    picks.pending = true;
    each_report([](const Hit& hit, int count) {
        if (count != kItemReportWords) return;
        const PickAlternative* a = alternative_of(hit);
        if (a == nullptr || a->flag == 0 || a->state == 0) return;
        const int pic = own_picture(hit);
        if (pic != 0) enter_hit(pic, hit);
    });
    hit_tool({kFixedItem, 0, kDrawingWindow});

    int pic = 0;
    Hit hit{};
    if (!take_first(pic, hit)) {
        picks.pending = false;
        return PickStep::Redraw;
    }
    if (!picks.started) {
        BTMFRE(picks.picked);
        BTMNEW(picks.picked, 1, 0, 1, 0);
        picks.started = true;
    }
    pick_once(pic);
    std::string opening, closing;
    selection_texts(opening, closing);
    set_text(LINE, padded(opening, kSelectionTextLength) + " " + command_text(hit));
    picks.closing = padded(closing, kSelectionTextLength);
    return PickStep::Line;
}

PickStep show_hover_status(const InputEvent& EVENT) {
    // The items under the pointer, three millimetres round it.
    SELDWI(kDrawingWindow);
    float width = 0.0f, height = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
    DWIDAT(width, height, metres, step_x, step_y);
    const float aperture = metres > 0.0f ? kApertureMetres / metres : 0.0f;
    hit_tool({kApertureItem, 1}, {aperture, aperture});
    hit_tool({kFixedItem, 1, kDrawingWindow}, {EVENT.x(), EVENT.y()});
    empty_hit_list();
    each_report([](const Hit& hit, int count) {
        if (count < kItemReportWords) return;
        const PickAlternative* a = alternative_of(hit);
        if (a == nullptr || a->state == 0) return;
        enter_hit(own_picture(hit), hit);
    });
    hit_tool({kFixedItem, 0, kDrawingWindow});

    // Their texts one after the other; a text that does not fit starts the line again.
    std::string status;
    std::array<int, 1> key{};
    Hit hit{};
    int selector = 0, found = 0;
    if (picks.hit_list != 0) BTMFST(picks.hit_list, key, selector, hit, found);
    for (; found == 1; BTMNXT(picks.hit_list, key, selector, hit, found)) {
        const std::string text(trimmed(command_text(hit)));
        if (!status.empty() && status.size() + 1 + text.size() <= kStatusTextLength) {
            status += ' ';
            status += text;
        } else {
            status = text;
        }
    }
    if (status.empty()) status.push_back(' ');
    SHWSTA(status, static_cast<int>(status.size()));
    picks.status = std::move(status);
    return PickStep::Wait;
}

const std::string& hover_status_text() { return picks.status; }

PickStep candidate_pick(int K, const InputEvent& EVENT, bool INFO_MODE, std::string& LINE) {
    // The candidates: the hit-list entries of the kinds visited, kind by kind.
    if (picks.hit_list == 0) return PickStep::Redraw;
    const PickState& s = pick_state();
    int taken_kind = 0;
    Hit taken{};
    int count = 0;
    for (int k = 1; k <= std::min(s.alternative_count, kPickAlternatives) && taken_kind == 0; ++k) {
        if (s.alternatives[static_cast<std::size_t>(k - 1)].flag == 0 && !INFO_MODE) continue;
        std::array<int, 1> key{};
        Hit hit{};
        int selector = 0, found = 0;
        for (BTMFST(picks.hit_list, key, selector, hit, found); found == 1;
             BTMNXT(picks.hit_list, key, selector, hit, found)) {
            if (hit[1] != k) continue;
            ++count;
            if (K == 2 ? count > picks.candidate_count : count >= picks.candidate_count) {
                taken_kind = k;
                taken = hit;
                break;
            }
        }
    }
    if (taken_kind == 0) return PickStep::Redraw;

    const PickAlternative& a = s.alternatives[static_cast<std::size_t>(taken_kind - 1)];
    const std::string text = command_text(taken);
    if (INFO_MODE && K == 1) {
        if (PickInfoRoutine info = registered_pick_info()) info(text, a.kind, EVENT.extend() ? 2 : 1);
        return PickStep::Redraw;
    }
    int number = 0;
    if (K == 2) {
        highlight_off();
        picks.candidate = taken[0];
        picks.highlighted = own_picture(taken);
        if (picks.highlighted != 0) {
            HILITM(picks.highlighted);
            ++picks.candidate_count;
            picks.highlight_on = true;
            picks.candidate_on = true;
        }
        write_candidate_text(text, a.value1, EVENT.x(), EVENT.y());
        return PickStep::Redraw;
    }
    set_text(LINE, text);
    PICNUM(kCandidateTextKind, number);
    highlight_off();
    picks.highlighted = own_picture(taken);
    if (picks.highlighted != 0) {
        HILITM(picks.highlighted);
        picks.candidate = picks.highlighted;
        picks.highlight_on = true;
        picks.candidate_on = true;
    }
    return PickStep::Line;
}

// --- Polygons -----------------------------------------------------------------------------------

void collect_polygon(const InputEvent& EVENT, std::vector<std::array<float, 2>>& CORNERS) {
    CORNERS.clear();
    if (!EVENT.extend()) {
        // A drag spans a rectangle; a press and release close together are a click.
        SELDWI(kDrawingWindow);
        float width = 0.0f, height = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
        DWIDAT(width, height, metres, step_x, step_y);
        const float x0 = EVENT.x0(), y0 = EVENT.y0(), x1 = EVENT.x(), y1 = EVENT.y();
        if (std::abs(x1 - x0) > 2.0f * step_x || std::abs(y1 - y0) > 2.0f * step_y) {
            CORNERS = {{{x0, y0}}, {{x1, y0}}, {{x1, y1}}, {{x0, y1}}};
        }
        return;
    }
    // Corners clicked with button 1 while the extend modifier stays held,
    // each with the rubber line from the last one. One place is kept for the
    // closing corner; clicks beyond are refused.
    CORNERS.push_back({EVENT.x(), EVENT.y()});
    bool refused = false;
    const std::array<int, 2> tools{kLocator, -1};
    for (;;) {
        const std::array<int, 1> anchor{kAnchoredRubberLine};
        const std::array<float, 2> last = CORNERS.back();
        ECHTOL(kLocator, anchor, 1, last, 2);
        InputEvent e;
        if (INWAIT(-1.0f, tools, e.ints, kEventInts, e.reals, kEventReals) <= 0) break;
        READWI(e.window);
        if (e.kind() == kEventClosed) {
            note_window_closed();
            break;
        }
        if (e.kind() != kEventButton || e.state() == 1) continue;
        if (e.window != kDrawingWindow) continue;
        if (!e.extend()) break;
        if ((e.code() & 127) != 1) continue;
        if (static_cast<int>(CORNERS.size()) >= kPolygonCorners - 1) {
            if (!refused) {
                MSGPUT("CORNER NOT ADDED: A POLYGON HOLDS AT MOST " + std::to_string(kPolygonCorners) + " CORNERS");
                MSGUSE(kWarning);
                refused = true;
            }
            continue;
        }
        CORNERS.push_back({e.x(), e.y()});
        draw_polygon_edges(CORNERS);
    }
    if (CORNERS.size() > 1 && CORNERS.back() != CORNERS.front()) CORNERS.push_back(CORNERS.front());
}

// --- Start state ----------------------------------------------------------------------------------

// The trees belong to the memory library, which its own start-up empties.
void reset_drawing_picks() { picks = DrawingPicks{}; }

}  // namespace vantel
