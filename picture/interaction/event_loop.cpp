// The event loop of the graphics window: the sources of a line (replay,
// queue, pending hits, a fresh wait), the wait with its echoes, the line
// editor, the selection modes of the drawing window, the button dispatch and
// the exit.
#include "picture/interaction/event_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "platform/interrupts.h"
#include "picture/core/picture_state.h"
#include "picture/core/zoom.h"
#include "picture/interaction/command_hooks.h"
#include "picture/interaction/command_windows.h"
#include "picture/interaction/drawing_picks.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/learned_buttons.h"
#include "picture/interaction/panel_table.h"
#include "picture/interaction/pick_support.h"
#include "picture/interaction/view_tools.h"
#include "picture/line_mode_input.h"
#include "picture/picture_callbacks.h"
#include "support/text.h"

namespace vantel {

namespace {

// Tools of the graphics library the loop sets echoes of.
constexpr int kHitTool = 3;
constexpr int kScreenLocator = 211;
constexpr int kCursorTool = 901;
constexpr int kWaitTool = 911;  // on while the loop waits: the window's close and resize come as events

// Echo types and items of the input tool.
constexpr int kMotionItem = 31;       // item: report pointer motions (1) or not (0)
constexpr int kPlainEcho = 5;
constexpr int kRubberLine = 7;
constexpr int kRubberRectangle = 8;
constexpr int kApertureItem = 5;      // of the hit tool
constexpr int kFixedPosition = 31;    // of the hit tool: searches at a given place of a window (1) or the pointer's (0)
constexpr int kHitEchoAtWait = 6;

constexpr int kCursorHidden = 5;
// The cursors of windows 1-7 while the loop waits: a cross in the drawing window.
constexpr std::array<int, 7> kWaitCursors{1, 8, 1, 3, 3, 3, 3};

constexpr int kScreenDevice = 72;

// Pick hints of the commands that wait for coordinates.
constexpr int kHintDragLine = 1;
constexpr int kHintPolygon = 2;
constexpr int kHintResolution = 3;

// Characters of the line editor.
constexpr int kAbandon = 3;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kDelete = 127;

constexpr int kMostPolygonCorners = 20;

struct EventLoop {
    // Replay of a button's lines: line numbers of the panel table's line store.
    bool replaying = false;
    int replay_next = 0;
    int replay_last = 0;
    // Coordinate lines of a drag or a polygon, returned one per call.
    std::array<std::string, kQueueLines> queue{};
    int queue_next = 4;
    int queue_last = 0;
    bool redraw_pending = false;
    bool info_mode = false;
    // A tool read the window's close while it waited.
    bool close_noted = false;
    // The window was closed: its input has ended, as a command file's does
    // at its end, and every later line asked for is refused at once.
    bool closed = false;
};

EventLoop loop;

int hint(int k) { return picture_state().pick_hints[static_cast<std::size_t>(k - 1)]; }

void echo(int tool, std::initializer_list<int> ints, std::initializer_list<float> reals = {}) {
    const std::vector<int> i(ints);
    const std::vector<float> r(reals);
    ECHTOL(tool, i, static_cast<int>(i.size()), r, static_cast<int>(r.size()));
}

void cursors(std::span<const int, 7> shapes) {
    for (int w = 1; w <= 7; ++w) echo(kCursorTool, {w, shapes[static_cast<std::size_t>(w - 1)]});
}

void hide_cursors() {
    const std::array<int, 7> hidden{kCursorHidden, kCursorHidden, kCursorHidden, kCursorHidden,
                                    kCursorHidden, kCursorHidden, kCursorHidden};
    cursors(hidden);
}

// Device data items 4, 5 and 7 of window W (the length of a picture unit in
// metres, and one device step across and up in picture units); window 3
// stays current.
struct Steps {
    float metres = 0.0f, x = 0.0f, y = 0.0f;
};
Steps steps_of(int W) {
    if (W != kDrawingWindow) SELDWI(W);
    float r1 = 0.0f, r2 = 0.0f;
    Steps s;
    DWIDAT(r1, r2, s.metres, s.x, s.y);
    if (W != kDrawingWindow) SELDWI(kDrawingWindow);
    return s;
}

bool acting(int UNIT) { return PICKON() == 1 && UNIT == picture_state().input_unit; }

// How the loop goes on: from its full redraw, its redraw, its wait, or out.
enum class Go { FullRedraw, Redraw, Wait, Exit };

Go after_pick(PickStep step, int& IFLAG) {
    switch (step) {
        case PickStep::Line: IFLAG = 1; return Go::Exit;
        case PickStep::Redraw: return Go::Redraw;
        case PickStep::Wait:
        case PickStep::NotArea: break;
    }
    return Go::Wait;
}

// GO, unless a tool the loop called read the window's close: then the call ends with -1.
Go unless_closed(Go go, int& IFLAG) {
    if (!window_close_noted()) return go;
    IFLAG = -1;
    return Go::Exit;
}

void set_line(std::string& LINE, std::string_view text) { LINE.replace(0, LINE.size(), padded(text, LINE.size())); }

// Starts the queue with the N lines written from queue line 1 and returns the first.
void start_queue(int n, std::string& LINE) {
    loop.queue_next = 2;
    loop.queue_last = n;
    set_line(LINE, loop.queue[0]);
}

void clear_queue_lines() {
    for (std::string& q : loop.queue) q.assign(kQueueLineLength, ' ');
}

// A drag with pick hint 1: the press point, the view direction and the drag
// vector (and the resolution with pick hint 3). A press outside every
// viewport gives no lines.
bool drag_line(const InputEvent& e, std::string& LINE) {
    clear_queue_lines();
    const std::array<float, 4> r{e.reals[0], e.reals[1], e.reals[2], e.reals[3]};
    DRGLIN(r, std::span<std::string>(loop.queue).first(4), kQueueLineLength);
    if (trimmed(loop.queue[0]).empty()) return false;
    start_queue(hint(kHintResolution) != 0 ? 4 : 3, LINE);
    return true;
}

// A polygon drawn with pick hint 2: its corner count, first corner, view
// direction and edges, for 3 to 20 corners inside one viewport.
bool polygon_input(const InputEvent& e, std::string& LINE) {
    std::vector<std::array<float, 2>> corners;
    collect_polygon(e, corners);
    const int n = static_cast<int>(corners.size());
    if (n < 3 || n > kMostPolygonCorners) return false;
    std::vector<float> x, y;
    for (const auto& c : corners) {
        x.push_back(c[0]);
        y.push_back(c[1]);
    }
    clear_queue_lines();
    int ierr = 0;
    POLLIN(x, y, n, std::span<std::string>(loop.queue).first(static_cast<std::size_t>(n + 2)), kQueueLineLength,
           ierr);
    if (ierr != 0) return false;
    start_queue(n + 2, LINE);
    return true;
}

// The line of a command button or toggle half K; its further lines are replayed.
void press_button(int K, std::string& LINE) {
    const PanelEntry& e = panel_entry(K);
    const int first = e.first_line;
    const int count = e.line_count;
    press_panel_entry(K);
    set_line(LINE, count > 0 ? panel_line(first) : std::string());
    if (count > 1) {
        loop.replaying = true;
        loop.replay_next = first + 1;
        loop.replay_last = first + count - 1;
    }
}

void view_along(float x, float y, float z) {
    const std::array<float, 3> eye{x, y, z};
    PUTVEY(1, eye, 3);
}

// The button dispatch of a hit in the toolbar, panel, menu or a name list.
Go dispatch(std::span<const int, kHitWords> hit, int K, const InputEvent& e, std::string& LINE, int& P, int& IFLAG) {
    const int code = hit[1];
    const int index = hit[2];
    switch (code) {
        case button_menu_item:
            set_line(LINE, menu_item_text(index));
            IFLAG = 1;
            return Go::Exit;
        case button_command:
        case button_toggle:
            press_button(index, LINE);
            IFLAG = 1;
            return Go::Exit;
        case button_refresh:
            loop.redraw_pending = true;
            return Go::FullRedraw;
        case button_name_list: {
            int chosen = 0;
            std::string name(kPickNameLength, ' ');
            LSTHIT(K, hit, kHitWords, e.x(), e.y(), chosen, name);
            const PickState& s = pick_state();
            const bool expected =
                std::any_of(s.alternatives.begin(), s.alternatives.begin() + std::clamp(s.alternative_count, 0, kPickAlternatives),
                            [](const PickAlternative& a) { return a.flag != 0; });
            if (chosen == 1 && expected) {
                set_line(LINE, name.substr(0, std::min(name.size(), kPickNameLength)));
                IFLAG = 1;
                return Go::Exit;
            }
            return Go::Redraw;
        }
        case button_zoom_frame:
            FITALL();
            loop.redraw_pending = true;
            return Go::FullRedraw;
        case button_zoom_in: {
            int istat = 0;
            ZOOM2P(3, istat);
            loop.redraw_pending = true;
            return Go::FullRedraw;
        }
        case button_rotate:
            ROTINT();
            loop.redraw_pending = true;
            return unless_closed(Go::FullRedraw, IFLAG);
        case button_learn:
            switch (learn_button_steps(LINE, P)) {
                case LearnOutcome::Redraw: return Go::FullRedraw;
                case LearnOutcome::NoInput: IFLAG = 0; return Go::Exit;
                case LearnOutcome::Closed: IFLAG = -1; return Go::Exit;
            }
            return Go::FullRedraw;
        case button_info:
            loop.info_mode = panel_entry(index).kind > 0;
            invert_panel_entry(index);
            return Go::FullRedraw;
        case button_pick_alternative: {
            PickState& s = pick_state();
            if (index >= 1 && index <= std::min(s.alternative_count, kPickAlternatives)) {
                int& state = s.alternatives[static_cast<std::size_t>(index - 1)].state;
                state = state == 0 ? 1 : 0;
            }
            return Go::FullRedraw;
        }
        case button_x_axis:
            view_along(1.0f, 0.0f, 0.0f);
            loop.redraw_pending = true;
            return Go::FullRedraw;
        case button_y_axis:
            view_along(0.0f, 1.0f, 0.0f);
            loop.redraw_pending = true;
            return Go::FullRedraw;
        case button_z_axis:
            view_along(0.0f, 0.0f, 1.0f);
            loop.redraw_pending = true;
            return Go::FullRedraw;
        case button_default: {
            std::array<float, 3> eye{};
            GETEYE(eye);
            PUTVEY(1, eye, 3);
            FITALL();
            loop.redraw_pending = true;
            return Go::FullRedraw;
        }
        case button_draw:
            hide_cursors();
            if (DrawRoutine draw = registered_draw()) draw(" ", index);
            loop.redraw_pending = false;
            return Go::FullRedraw;
        case button_pan:
            PANINT();
            loop.redraw_pending = true;
            return unless_closed(Go::FullRedraw, IFLAG);
        default: break;
    }
    return Go::Redraw;
}

// The line editor from the first typed character C: Exit with IFLAG 1 (a
// line), 0 (no input came) or -1 (the window closed); Redraw when the typed
// text is dropped.
Go edit_line(int c, int tool, std::string& LINE, int& P, int& IFLAG) {
    const int most = static_cast<int>(LINE.size());
    std::string prompt1, prompt2;
    InputEvent e;
    for (;;) {
        if (c == kAbandon) {
            P = 0;
            return Go::Redraw;
        }
        if (P < most) {
            LINE[static_cast<std::size_t>(P)] = static_cast<char>(c);
            std::fill(LINE.begin() + P + 1, LINE.end(), ' ');
        }
        if (c == kCarriageReturn) {
            if (P < most) LINE[static_cast<std::size_t>(P)] = ' ';
            IFLAG = 1;
            return Go::Exit;
        }
        if (c == kLineFeed) {
            // ignored
        } else if (c == kBackspace || c == kDelete) {
            std::fill(LINE.begin() + std::min(std::max(P, 1) - 1, most), LINE.end(), ' ');
            P = std::max(P - 1, 0);
        } else if (c == ' ' || c == kTab) {
            if (tool != kScreenLocator) {
                if (P < most) LINE[static_cast<std::size_t>(P)] = ' ';
                IFLAG = 1;
                return Go::Exit;
            }
            if (P < most) LINE[static_cast<std::size_t>(P++)] = ' ';
        } else if (P < most) {
            ++P;
        }
        if (P < 1) {
            LINE.assign(LINE.size(), ' ');
            P = 0;
            return Go::Redraw;
        }
        prompt_texts(prompt1, prompt2);
        DRWTYP(prompt2, prompt1, LINE, P, kCommandLinePicture);
        for (;;) {
            const int fired = wait_for_input(e);
            if (fired == 0) {
                IFLAG = 0;
                return Go::Exit;
            }
            const int kind = e.kind();
            if (kind == kEventClosed) {
                IFLAG = -1;
                return Go::Exit;
            }
            if ((kind == kEventButton && e.state() == 1) || kind >= kEventPress) continue;
            // A click of button 1 or 2 while typing is no character of the line.
            if (kind == kEventButton && (e.code() & 127) != kAbandon) continue;
            c = tool == kScreenLocator ? e.code() & 127 : e.code();
            break;
        }
    }
}

// The button code table: mouse buttons 1-3, codes 4-7 ignored, characters from 8.
int button_code(int code) {
    const int k = code & 127;
    return k >= 4 && k <= 7 ? 0 : k;
}

// The events of one fresh wait; Exit once IFLAG is set.
Go handle_event(const InputEvent& e, int tool, std::string& LINE, int& P, int& IFLAG) {
    const int W = e.window;
    bool hover = false;
    // Pointer motion: only in the drawing window, and only once it has moved
    // five device steps from where the status line was last filled.
    if (e.kind() == kEventMotion) {
        if (W != kDrawingWindow) return Go::Wait;
        const Steps s = steps_of(kDrawingWindow);
        const std::array<float, 2> at = hover_position();
        if (std::abs(e.x() - at[0]) < 5.0f * s.x && std::abs(e.y() - at[1]) < 5.0f * s.y) return Go::Wait;
        begin_hover(e.x(), e.y());
        hover = true;
    }
    switch (e.kind()) {
        case kEventClosed: IFLAG = -1; return Go::Exit;
        case kEventResized:
            CLRDEV(kScreenDevice, 0);
            forget_menu_picture();
            PWDSIZ();
            return Go::FullRedraw;
        case kEventRepaint:
            if (W != kDrawingWindow) RDRDWI(W);
            return Go::Wait;
        default: break;
    }
    reset_highlight();

    int K = 1;
    if (tool == kScreenLocator) {
        K = button_code(e.code());
        LINE[0] = K > 7 ? static_cast<char>(K) : ' ';
        if (hover) K = 0;
    }
    if (K == 0 && !hover) return Go::Wait;
    if (K == 3) {
        set_line(LINE, "..");
        IFLAG = 1;
        return Go::Exit;
    }
    if (K > 3) return edit_line(K, tool, LINE, P, IFLAG);
    if (K == 2) priority_step();

    if (W == kDrawingWindow) {
        if (pick_state().selection_switch != 0) {
            const PickStep step = area_selection(e, LINE);
            if (window_close_noted()) {
                IFLAG = -1;
                return Go::Exit;
            }
            if (step != PickStep::NotArea) return after_pick(step, IFLAG);
        } else if (hint(kHintDragLine) != 0) {
            if (drag_line(e, LINE)) {
                IFLAG = 1;
                return Go::Exit;
            }
            return Go::Redraw;
        } else if (hint(kHintPolygon) != 0) {
            if (polygon_input(e, LINE)) {
                IFLAG = 1;
                return Go::Exit;
            }
            return unless_closed(Go::Redraw, IFLAG);
        }
    }
    if (hover) return W == kDrawingWindow ? after_pick(show_hover_status(e), IFLAG) : Go::Wait;

    // The hit tool's aperture: three millimetres in the drawing window, a
    // device step elsewhere.
    const Steps s = steps_of(W);
    if (W == kDrawingWindow) {
        const float a = s.metres > 0.0f ? 0.003f / s.metres : 0.0f;
        echo(kHitTool, {kApertureItem, 1}, {a, a});
        return after_pick(candidate_pick(K, e, loop.info_mode, LINE), IFLAG);
    }
    // The search is held at the event's place in its window.
    echo(kHitTool, {kApertureItem, 1}, {s.x, s.y});
    echo(kHitTool, {kFixedPosition, 1, W}, {e.x(), e.y()});
    std::array<int, kHitWords> hit{};
    int count = 0;
    SMPHIT(kHitTool, kHitWords, hit, count);
    echo(kHitTool, {kFixedPosition, 0});
    if (count < 2 || hit[1] < button_pan) return Go::Redraw;
    return dispatch(hit, K, e, LINE, P, IFLAG);
}

// The wait cycle's echo of the input tool, by the selection mode in force.
void mode_echo() {
    if (pick_state().selection_switch != 0) {
        echo(kScreenLocator, {kMotionItem, 1});
        echo(kScreenLocator, {kRubberRectangle});
        echo(kCursorTool, {kDrawingWindow, 2});
    } else if (hint(kHintDragLine) != 0) {
        echo(kScreenLocator, {kMotionItem, 0});
        echo(kScreenLocator, {kRubberLine});
        echo(kCursorTool, {kDrawingWindow, 2});
    } else if (hint(kHintPolygon) != 0) {
        echo(kScreenLocator, {kMotionItem, 0});
        echo(kScreenLocator, {kRubberRectangle});
        echo(kCursorTool, {kDrawingWindow, 2});
    } else {
        echo(kScreenLocator, {kMotionItem, 1});
        echo(kScreenLocator, {kPlainEcho});
    }
}

// Draws and waits until the event gives a line or ends the call.
void wait_for_line(Go go, std::string& LINE, int& P, int& IFLAG) {
    InputEvent e;
    for (;;) {
        if (go == Go::FullRedraw) {
            DRWTBR();
            go = Go::Redraw;
        }
        if (go == Go::Redraw) {
            DRWCML(LINE, P, kCommandLinePicture);
            DRWMNU();
            DRWLST(0);
            if (loop.redraw_pending) {
                hide_cursors();
                if (RedrawRoutine redraw = registered_redraw()) redraw();
                loop.redraw_pending = false;
            }
        }
        cursors(kWaitCursors);
        mode_echo();
        echo(kWaitTool, {1});
        const int fired = wait_for_input(e);
        echo(kWaitTool, {0});
        if (fired == 0) {
            // A closed terminal or SIGTERM ended the wait: the window's input
            // has ended, as at its close box.
            IFLAG = input_ended_by_signal() ? -1 : 0;
            return;
        }
        if ((e.kind() == kEventButton && e.state() == 1) || e.kind() == kEventPress || e.kind() == kEventRelease) {
            go = Go::Wait;
            continue;
        }
        const int tool = graphics_input_tools()[static_cast<std::size_t>(std::clamp(fired, 1, 3) - 1)];
        go = handle_event(e, tool, LINE, P, IFLAG);
        if (go == Go::Exit) return;
    }
}

// Every return: the line is recorded while learning; the echoes are put back.
void exit_steps(int UNIT, const std::string& LINE, int P, int IFLAG) {
    if (IFLAG == 1) learn_recording_step(LINE, P);
    if (acting(UNIT)) {
        echo(kScreenLocator, {kMotionItem, 0});
        hide_cursors();
    }
}

// The lines that come without a wait: a replay, the queue, a pending area
// selection. True when LINE holds one; WAIT_ON says whether the pending
// selection lets the loop wait on without its fresh start.
bool line_without_wait(std::string& LINE, bool& wait_on) {
    wait_on = false;
    if (loop.replaying) {
        set_line(LINE, panel_line(loop.replay_next));
        ++loop.replay_next;
        loop.replaying = loop.replay_next <= loop.replay_last;
        return true;
    }
    if (loop.queue_next <= loop.queue_last) {
        set_line(LINE, loop.queue[static_cast<std::size_t>(loop.queue_next - 1)]);
        ++loop.queue_next;
        return true;
    }
    if (hit_list_pending()) {
        if (next_pending_hit(LINE) == PickStep::Line) return true;
        wait_on = true;
    }
    return false;
}

}  // namespace

int wait_for_input(InputEvent& EVENT) {
    const std::array<int, 3> tools = graphics_input_tools();
    EVENT = InputEvent{};
    const int fired = INWAIT(-1.0f, tools, EVENT.ints, kEventInts, EVENT.reals, kEventReals);
    if (fired <= 0) return 0;
    READWI(EVENT.window);
    return fired;
}

void PICLIN(int UNIT, std::string& LINE, int LENGTH, int& ISTAT) {
    int P = 0;
    if (!acting(UNIT)) {
        ISTAT = 0;
        exit_steps(UNIT, LINE, P, ISTAT);
        return;
    }
    if (LINE.size() != static_cast<std::size_t>(std::max(LENGTH, 1))) LINE.assign(static_cast<std::size_t>(std::max(LENGTH, 1)), ' ');
    if (loop.closed) {
        ISTAT = -1;
        exit_steps(UNIT, LINE, P, ISTAT);
        return;
    }
    // The window's own drawing and its wait use the screen, whichever device
    // the pictures go to now.
    struct ScreenForInput {
        int previous = screen_for_input();
        ~ScreenForInput() { restore_picture_device(previous); }
    } screen;
    learn_entry_step();
    bool wait_on = false;
    if (line_without_wait(LINE, wait_on)) {
        ISTAT = 1;
        exit_steps(UNIT, LINE, P, ISTAT);
        return;
    }
    ISTAT = 0;
    Go go = Go::Redraw;
    if (!wait_on) {
        LINE.assign(LINE.size(), ' ');
        echo(kHitTool, {kHitEchoAtWait});
        loop.redraw_pending = false;
        clear_candidate();
        HILLST(-1, 5);
        go = Go::FullRedraw;
    }
    wait_for_line(go, LINE, P, ISTAT);
    if (ISTAT == -1) loop.closed = true;
    exit_steps(UNIT, LINE, P, ISTAT);
}

bool info_mode() { return loop.info_mode; }

bool lines_pending() { return loop.replaying || loop.queue_next <= loop.queue_last; }

void note_window_closed() { loop.close_noted = true; }

bool window_close_noted() { return std::exchange(loop.close_noted, false); }

void reset_event_loop() {
    loop = EventLoop{};
    reset_learned_buttons();
}

}  // namespace vantel
