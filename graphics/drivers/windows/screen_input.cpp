// The screen driver's input: waiting for input, reading and writing the data
// of the input tools, and the message loops of the lower layer (tracking with
// rubber bands, peeking at the pointer, the abort check of Shift+Esc).
//
// The loops never block: a wait whose queue runs dry ends without input.
#include <algorithm>
#include <bit>
#include <cmath>

#include "graphics/drivers/screen_abort_check.h"
#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/driver_interface.h"
#include "platform/real_display.h"
#include "platform/scripted_input.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace vantel {

namespace {

// A point of a scripted event: the fractions X, Y of window H's client area
// from the lower left as client pixels.
void scripted_point(WindowHandle h, float x, float y, int& px, int& py) {
    // Fractions run over the first to the last pixel, hence width - 1 and height - 1. In a client
    // area of 800 by 600 the point (0.5, 0.25) becomes x = 400 and, counted from the top, y = 599
    // - 150 = 449. An empty area gives pixel 0 instead of a negative one.
    const WindowRect c = client_rect(h);
    px = static_cast<int>(std::lround(x * static_cast<float>(std::max(0, c.width() - 1))));
    py = std::max(0, c.height() - 1) - static_cast<int>(std::lround(y * static_cast<float>(std::max(0, c.height() - 1))));
}

// Queues the messages of scripted event E; false when its window does not exist.
bool post_scripted(const ScriptedEvent& e) {
    using Kind = ScriptedEvent::Kind;
    const WindowHandle top = screen_window_handle(1);
    // Keyboard events do not look at the event's own window number: they go to the window that has
    // the keyboard, found from device window 1, and fail when that one does not exist.
    const WindowHandle keys = top != kNoWindow ? keyboard_window(top) : kNoWindow;
    switch (e.kind) {
        case Kind::Type:
        case Kind::Key:
        case Kind::Char:
            if (keys == kNoWindow) return false;
            if (e.kind == Kind::Type) {
                // The cast to unsigned keeps characters above 127 from becoming negative codes.
                for (char c : e.text) post_char(keys, static_cast<unsigned char>(c));
            } else if (e.kind == Kind::Char) {
                post_char(keys, e.key);
            } else {
                // One event may carry a key, a character or both; the key is queued first.
                if (e.key != 0) post_key(keys, e.key);
                if (e.character != 0) post_char(keys, e.character);
            }
            return true;
        case Kind::Close:
            if (top == kNoWindow) return false;
            post_close(top);
            return true;
        default: break;
    }
    const WindowHandle h = screen_window_handle(e.window);
    if (h == kNoWindow) return false;
    const int shift = e.shift ? kMouseShift : 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    scripted_point(h, e.x0, e.y0, x0, y0);
    scripted_point(h, e.x1, e.y1, x1, y1);
    if (e.kind == Kind::Move) {
        post_mouse(h, WindowMessage::MouseMove, x0, y0, shift);
        return true;
    }
    const WindowMessage down = e.button == 2 ? WindowMessage::RightDown
                               : e.button == 3 ? WindowMessage::MiddleDown
                                               : WindowMessage::LeftDown;
    const WindowMessage up = e.button == 2 ? WindowMessage::RightUp
                             : e.button == 3 ? WindowMessage::MiddleUp
                                             : WindowMessage::LeftUp;
    // The held button is part of the flags for the press and the dragging move but not for the
    // release, by which time the button is up.
    const int held = e.button == 2 ? kMouseRight : e.button == 3 ? kMouseMiddle : kMouseLeft;
    post_mouse(h, down, x0, y0, held | shift);
    if (e.kind == Kind::Drag) post_mouse(h, WindowMessage::MouseMove, x1, y1, held | shift);
    // The release uses the second point for a click as well as for a drag, so both points of the
    // event have to be filled in.
    post_mouse(h, up, x1, y1, shift);
    return true;
}

// For a wait that found the queue empty: queues the next scripted event, or
// waits for the real display's next one; false when no input will come.
bool next_input() {
    // The program waits for input: what it drew is shown first.
    gw_show_pictures();
    ScriptedEvent e;
    // An event whose window is missing is reported and passed over, and the next one is tried, so
    // one bad entry does not end the wait. Only when the script has run out is the real display
    // asked.
    while (next_scripted_event(e)) {
        if (post_scripted(e)) return true;
        report_scripted_event("its window does not exist");
    }
    return wait_real_display_event();
}

// Takes every queued message, dispatching each, until STOP says so after one;
// false when the queue ran dry first. A WAITING caller is given the next
// scripted or real event each time the queue runs dry.
template <typename Stop>
bool pump(Stop stop, bool waiting = false) {
    QueuedMessage m;
    for (;;) {
        // Dispatching runs the window procedure, whose outcome the stop test reads from the lower
        // layer's event record. The test runs after each message because the next one may
        // overwrite that record; messages behind the one that stopped the loop stay queued for the
        // next call.
        while (peek_message(m, true)) {
            dispatch_message(m);
            if (stop()) return true;
        }
        if (!waiting || !next_input()) return false;
    }
}

// Reals travel in the integer words of the order block as their bit patterns; a conversion by
// value would destroy them.
float real_at(int k) { return std::bit_cast<float>(GORDER().param(k)); }
void set_real(int k, float v) { GORDER().param(k) = std::bit_cast<std::int32_t>(v); }
// Real K of the tool data written to the device: the reals stand from word 81 on.
float data_real(int k) { return real_at(80 + k); }

// Tool number from an order-block address word.
int tool_of(int word) { return static_cast<std::int8_t>(word & 255) + 100 * (word >> 8); }

// Units of window N for pixel (x, y) of its client area.
void to_units(int n, int x, int y, float& ux, float& uy) {
    const ScreenUpper& u = screen_upper();
    // The clamp keeps the index valid when no window was found: number 0 is then computed with the
    // entries of window 1.
    const std::size_t i = static_cast<std::size_t>(std::clamp(n, 1, kScreenWindows));
    const float unit = u.unit[i] > 0.0f ? u.unit[i] : 1.0f;
    ux = static_cast<float>(x) / unit;
    // Pixel rows count downwards, units upwards. With a window of 800 by 600 and a unit of 600,
    // pixel (300, 150) becomes (0.5, 0.75).
    uy = static_cast<float>(u.height[i] - y) / unit;
}

// The windows input comes from.
std::vector<int> input_list() {
    const ScreenUpper& u = screen_upper();
    // While all_windows is set, the input list is the current window alone, looked up anew at each
    // call; the stored list is not read until WSCWTL clears the flag.
    if (u.all_windows != 0) return {u.current};
    return std::vector<int>(u.list.begin(), u.list.begin() + u.list_count);
}

bool listed(int n) {
    const std::vector<int> list = input_list();
    return std::find(list.begin(), list.end(), n) != list.end();
}

void refresh_stale(const std::vector<int>& list) {
    ScreenUpper& u = screen_upper();
    for (int n : list) {
        if (n < 1 || n > kScreenWindows || u.kind[static_cast<std::size_t>(n)] == 0) continue;
        const std::size_t i = static_cast<std::size_t>(n);
        // Size and unit are brought up to date so that input positions convert properly, but stale
        // stays set: the next drawing still has to select the window, and a clear still treats it
        // as empty.
        if (u.stale[i] != 0) {
            int x = 0, y = 0;
            gw_client_size(0, n, 1, u.width[i], u.height[i], x, y);
            u.unit[i] = static_cast<float>(std::max(1, std::min(u.width[i], u.height[i])));
        }
    }
}

// Handles of the listed windows.
std::vector<int> handles_of(const std::vector<int>& list) {
    std::vector<int> handles;
    for (int n : list) handles.push_back(screen_window_handle(n));
    return handles;
}

}  // namespace

void gw_set_close_events(int FLAG) { screen_lower().close_events = FLAG; }

// --- Wait, read, write ---------------------------------------------------------------------------

void WSCLOC() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    // Lines collected in an open picture are drawn now, so that the user can see what is being
    // pointed at.
    if (u.picture != 0) WSCFLS();
    const std::vector<int> list = input_list();
    refresh_stale(list);
    const int count = std::clamp(o.control_param(2), 0, 20);
    // Only the first tool of the list is looked at. With an empty list the number 0 matches
    // neither branch below, and the answer in parameter 3 is 0.
    const int tool = count > 0 ? tool_of(o.param(1)) : 0;
    const std::vector<int> handles = handles_of(list);
    std::vector<int> windows = list;
    int x = 0, y = 0, x0 = 0, y0 = 0, window = 0;
    std::array<int, 4> result{};
    if (tool == 3) {
        o.control_param(3) = 1;
        // The polygon is handed to the lower layer once after each definition, and only while the
        // echo that uses it is selected; until then it remains pending.
        if (u.hit_pending != 0 && u.hit_echo == -3) {
            gw_set_band_points(std::span<const int>(u.hit_x).first(static_cast<std::size_t>(u.hit_count)),
                               std::span<const int>(u.hit_y).first(static_cast<std::size_t>(u.hit_count)), u.hit_count);
            u.hit_pending = 0;
        }
        const std::array<int, 3> flags{u.aperture_set, 0, 0};
        // WSCWTL sets hit echoes from -1 to -3. With these no rubber band is started, and the
        // release of the button, not its press, ends the wait.
        gw_track_input(u.hit_echo, flags, u.fixed_position, windows, static_cast<int>(windows.size()), x, y, x0, y0,
                       result, window);
        u.hit_result = result;
        // For classes 11 to 13 the answer is already a window number; for the others it is a place
        // in the list, counted from 1, and has to be looked up: with the list 4, 7 the answer 2
        // means window 7.
        u.input_window = result[1] >= 11 && result[1] <= 13 ? window
                         : window >= 1 && window <= static_cast<int>(windows.size())
                             ? windows[static_cast<std::size_t>(window - 1)]
                             : 0;
        if (result[1] == 0) {
            o.control_param(3) = -1;  // nothing came: the wait ends without input
            return;
        }
        to_units(u.input_window, x, y, u.hit_position[0], u.hit_position[1]);
        u.hit_valid = 1;
        u.pen = 2;
        return;
    }
    if (tool == 201 || tool == 211) {
        o.control_param(3) = 1;
        const std::array<int, 3> flags{u.anchor_given, u.report_moves, u.report_presses};
        gw_track_input(u.loc_echo, flags, u.start, windows, static_cast<int>(windows.size()), x, y, x0, y0, result,
                       window);
        u.loc_result = result;
        // A wait that ends without input has replaced loc_result by zeros, but returns before the
        // input window and the positions are touched, so these keep their earlier values.
        if (result[1] == 0) {
            o.control_param(3) = -1;
            return;
        }
        u.input_window = result[1] >= 11 && result[1] <= 13 ? window
                         : window >= 1 && window <= static_cast<int>(windows.size())
                             ? windows[static_cast<std::size_t>(window - 1)]
                             : 0;
        to_units(u.input_window, x, y, u.positions[0], u.positions[1]);
        // Only a rubber band finished by a button has two different end points. In the other cases
        // the second point repeats the first, so a reader finds no leftover from an earlier band.
        if ((u.loc_echo == 7 || u.loc_echo == 8) && result[1] == 1) {
            to_units(u.input_window, x0, y0, u.positions[2], u.positions[3]);
        } else {
            u.positions[2] = u.positions[0];
            u.positions[3] = u.positions[1];
        }
        u.pen = 2;
        return;
    }
    o.control_param(3) = 0;
}

void WSCRTL() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    const int tool = tool_of(o.control_param(1));
    const int n = std::clamp(o.control_param(2), 0, 80);
    const bool button = tool >= 401 && tool <= 405;
    int peek_window = 0;
    float px = 0.0f, py = 0.0f;
    int button_state = 0;
    // The pointer is sampled for the position tools only after a cancel request, and for the
    // button tools at each read. A fixed hit position needs no sample.
    if (((u.cancel != 0) && (tool == 3 || tool == 201 || tool == 211)) || button) {
        if (!(tool == 3 && u.fixed != 0)) {
            int x = 0, y = 0, window = 0;
            gw_peek_input(x, y, window, button ? tool - 400 : 0, button_state);
            // A window outside the input list counts as no window, so the position below falls
            // back to the stored one.
            if (!listed(window)) window = 0;
            peek_window = window;
            if (window != 0) to_units(window, x, y, px, py);
        }
    }
    switch (tool) {
        case 2:
            set_real(81, u.text_position[0]);
            set_real(82, u.text_position[1]);
            break;
        case 3: {
            // A fixed position decides first, then the window under the pointer, and last the
            // window of the previous input.
            const int window = u.fixed != 0 ? u.input_window : peek_window != 0 ? peek_window : u.input_window;
            // The result of the last wait is handed out only if there was one and no cancel was
            // requested. Otherwise the words are filled with -1 when a window is known and with 0
            // when none is.
            if (u.hit_valid != 0 && u.cancel == 0) {
                for (int k = 1; k <= std::min(n, 4); ++k) o.param(k) = u.hit_result[static_cast<std::size_t>(k - 1)];
            } else {
                for (int k = 1; k <= n; ++k) o.param(k) = window != 0 ? -1 : 0;
            }
            const std::array<float, 2> position = u.fixed != 0 ? u.fixed_position
                                                  : u.cancel != 0 && peek_window != 0 ? std::array<float, 2>{px, py}
                                                                                      : u.hit_position;
            set_real(81, position[0]);
            set_real(82, position[1]);
            if (window >= 1 && window <= kScreenWindows) {
                const std::size_t i = static_cast<std::size_t>(window);
                if (u.aperture_kind == 0) {
                    float a0 = u.aperture[0], a1 = u.aperture[1];
                    if (u.aperture_set == 0) {
                        const float unit = u.unit[i] > 0.0f ? u.unit[i] : 1.0f;
                        // Without an aperture of its own the tool answers 3 mm in units of this
                        // window: with a screen 500 mm and 2000 pixels wide and a unit of 600
                        // pixels, one unit is 150 mm and the aperture 0.02.
                        a0 = a1 = 3.0f / (static_cast<float>(u.screen_mm) * unit / static_cast<float>(std::max(1, u.screen_width)));
                    }
                    set_real(83, a0);
                    set_real(84, a1);
                } else {
                    set_real(83, u.aperture_kind == 1 ? -10.5f : u.aperture_kind == 2 ? -20.5f : -30.5f);
                }
            }
            // The window follows the integers the caller asked for, so its place depends on n: a
            // request for 4 finds it in word 5.
            o.param(n + 1) = window;
            break;
        }
        case 201:
        case 211: {
            // The constant is added to a copy; added to the stored result it would pile up with
            // each read.
            std::array<int, 4> words = u.loc_result;
            if (tool == 201) words[0] += 538976256;
            for (int k = 1; k <= std::min(n, 4); ++k) o.param(k) = words[static_cast<std::size_t>(k - 1)];
            for (int k = 0; k < 4; ++k) set_real(81 + k, u.positions[static_cast<std::size_t>(k)]);
            o.param(n + 1) = u.input_window;
            break;
        }
        case 401: case 402: case 403: case 404: case 405:
            // The button counts as pressed only when a cancel request came before this read;
            // without one the answer is 0 whatever the button's state.
            o.param(1) = u.cancel != 0 && button_state != 0 ? 1 : 0;
            o.param(2) = peek_window;
            break;
        case 811:
        case 812: {
            const int w = u.inquiry_window;
            if (!screen_window_ok(w)) break;
            const std::size_t i = static_cast<std::size_t>(w);
            if (tool == 811) {
                int cw = 0, ch = 0, x = 0, y = 0;
                // STORE is 0 here, since the live size is wanted only for comparison with the
                // stored one. The answer in word 2 is 1 when the window was resized after it was
                // last measured; a stale window gives 0.
                gw_client_size(0, w, 0, cw, ch, x, y);
                o.param(2) = u.stale[i] == 0 && (cw != u.width[i] || ch != u.height[i]) ? 1 : 0;
                o.param(1) = screen_window_handle(w);
            } else {
                int pw = 0, ph = 0, x = 0, y = 0;
                // A window of kind 1 is placed against the screen, the others against their
                // parent.
                WSCEXT(u.kind[i] == 1 ? 0 : u.parent[i], 0, pw, ph, x, y);
                o.param(1) = 0;
                o.param(2) = u.width[i];
                // Heights are counted upwards from the parent's lower edge: a window of 800 by 600
                // in a parent 1080 high gives the words 0, 800, 480, 1080.
                o.param(3) = ph - u.height[i];
                o.param(4) = ph;
                const float unit = u.unit[i] > 0.0f ? u.unit[i] : 1.0f;
                set_real(81, static_cast<float>(u.width[i]) / unit);
                set_real(82, static_cast<float>(u.height[i]) / unit);
                set_real(83, 10000.0f);
                set_real(84, static_cast<float>(u.screen_mm) * unit / static_cast<float>(std::max(1, u.screen_width)) / 1000.0f);
            }
            break;
        }
        default: screen_error(411); break;
    }
    // A cancel request holds for one read, whichever tool that read is for.
    u.cancel = 0;
}

void WSCWTL() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    const int tool = tool_of(o.control_param(1));
    const int m = std::clamp(o.control_param(2), 0, 80);
    const int r = std::clamp(o.control_param(4), 0, 40);
    // Words the caller did not send must not be read from the block, where older values may stand;
    // they count as 0.
    const int w1 = m >= 1 ? o.param(1) : 0;
    const int w2 = m >= 2 ? o.param(2) : 0;
    switch (tool) {
        case 2:
            if (r >= 1) u.text_position[0] = data_real(1);
            if (r >= 2) u.text_position[1] = data_real(2);
            break;
        case 3:
            // The request only sets a flag; the pointer is sampled later, when WSCRTL reads the
            // tool.
            if (w1 == -2 && m == 1) {
                u.cancel = 1;
            } else if (w1 == -3 && m == 1) {
                const int first = o.param(3), count = o.param(4);
                // A polygon may come in several blocks of at most 57 vertices; a negative count
                // says that more follow, a positive one closes it. Sixty vertices arrive as first
                // 1, count -57 and then first 58, count 3, after which point 61 repeats point 1.
                const int vertices = std::min(std::abs(count), 57);
                for (int k = 0; k < vertices; ++k) {
                    const int at = first + k;
                    // Vertices stop at 99, one short of the array, to leave room for the closing
                    // point.
                    if (at < 1 || at > kHitPolygonPoints - 1) break;
                    u.hit_x[static_cast<std::size_t>(at - 1)] = o.param(5 + 2 * k);
                    u.hit_y[static_cast<std::size_t>(at - 1)] = o.param(6 + 2 * k);
                }
                if (count > 0) {
                    u.hit_count = std::clamp(first + count, 1, kHitPolygonPoints);
                    u.hit_x[static_cast<std::size_t>(u.hit_count - 1)] = u.hit_x[0];
                    u.hit_y[static_cast<std::size_t>(u.hit_count - 1)] = u.hit_y[0];
                    u.hit_defined = 1;
                    u.hit_pending = 1;
                }
            } else if (w1 == 5 && m >= 1) {
                u.aperture[0] = r >= 1 ? data_real(1) : u.aperture[0];
                // A single value gives a square aperture: the second side falls back to the first,
                // which the line above has already updated.
                u.aperture[1] = r >= 2 ? data_real(2) : u.aperture[0];
                if (r >= 1) u.aperture_set = 1;
                u.hit_echo = w2 == 1 && m >= 2 ? -2 : -1;
            } else if (w1 == 31 && m >= 1) {
                u.fixed = w2 == 1 && m >= 2 ? 1 : 0;
                if (u.fixed != 0) {
                    // A missing coordinate becomes 0 and does not keep its old value. Switching
                    // the fixed position off leaves the stored point alone, but it is no longer
                    // used.
                    u.fixed_position = {r >= 1 ? data_real(1) : 0.0f, r >= 2 ? data_real(2) : 0.0f};
                    if (m >= 3 && screen_window_ok(o.param(3))) u.input_window = o.param(3);
                }
            } else if (w1 == 32 && m >= 1) {
            } else {
                if (r >= 1) u.hit_position[0] = data_real(1);
                if (r >= 2) u.hit_position[1] = data_real(2);
                if (m >= 1) {
                    u.aperture_kind = 0;
                    const bool on = w2 == 1 && m >= 2;
                    if (w1 == 4) u.hit_echo = -1;
                    if (w1 == 8 || w1 == 9 || w1 == 10) {
                        if (!on) {
                            u.hit_echo = -1;
                        } else if (u.hit_defined != 0) {
                            u.hit_echo = -3;
                            u.aperture_kind = w1 - 7;
                        } else {
                            u.hit_echo = -2;
                        }
                    }
                }
            }
            break;
        case 201:
        case 211:
            if (w1 == -2 && m == 1) {
                u.cancel = 1;
                break;
            }
            // For codes 6 and 31 the reals sent along are not taken as a start position, so the
            // earlier one remains.
            if (!(m > 0 && (w1 == 6 || w1 == 31))) {
                if (r >= 1) u.start[0] = data_real(1);
                if (r >= 2) u.start[1] = data_real(2);
            }
            if (m >= 1) {
                if (w1 == 7 || w1 == 8) {
                    u.loc_echo = w1;
                    u.anchor_given = 0;
                } else if (w1 == 17 || w1 == 18) {
                    // Codes 17 and 18 are the echoes 7 and 8 with the band anchored at the start
                    // position instead of at the place of the press.
                    u.loc_echo = w1 - 10;
                    u.anchor_given = 1;
                } else if (w1 == 31) {
                    u.report_moves = w2 == 1 && m >= 2 ? 1 : 0;
                } else if (w1 == 11) {
                    u.report_presses = w2 == 1 && m >= 2 ? 1 : 0;
                } else if (w1 != 32) {
                    // Other codes turn the rubber band off; 32 alone leaves the echo as it is.
                    u.loc_echo = 0;
                }
            }
            break;
        case 401: case 402: case 403: case 404: case 405:
            if (w1 == -2 && m == 1) u.cancel = 1;
            break;
        case 802:
            if (w1 == -1) {
                u.all_windows = 1;
                u.list[0] = u.current;
                u.list_count = 1;
            } else if (w1 == 0) {
                u.all_windows = 0;
                u.list_count = 0;
                // The list has just been emptied; a second word other than 0 fills it with all
                // windows that exist at this moment. Windows created later are not added.
                if (w2 != 0) {
                    for (int n = 1; n <= kScreenWindows; ++n) {
                        if (u.kind[static_cast<std::size_t>(n)] != 0) u.list[static_cast<std::size_t>(u.list_count++)] = n;
                    }
                }
            } else if (screen_window_ok(w1)) {
                // The first change of a single window ends the mode that follows the current
                // window. The list then starts from the current window, so that adding or removing
                // works on what was in force before.
                if (u.all_windows != 0) {
                    u.all_windows = 0;
                    u.list[0] = u.current;
                    u.list_count = 1;
                }
                const auto end = u.list.begin() + u.list_count;
                const auto at = std::find(u.list.begin(), end, w1);
                if (w2 == 1) {
                    // A window already listed is not entered twice, so the list cannot outgrow its
                    // array.
                    if (at == end && u.list_count < kScreenWindows) u.list[static_cast<std::size_t>(u.list_count++)] = w1;
                } else if (at != end) {
                    // The later entries move down by one, which keeps their order; gw_track_input
                    // answers with places in this list.
                    std::copy(at + 1, end, at);
                    --u.list_count;
                }
            }
            break;
        case 901:
            if (m == 2 && screen_window_ok(w1)) gw_set_cursor(w1, w2);
            break;
        case 902:
            // Marked stale, the window is measured again before it is next drawn in, and a clear
            // passes over it. The words 1 and 2 together take the mark away.
            if (screen_window_ok(w1)) u.stale[static_cast<std::size_t>(w1)] = w2 == 1 && m == 2 ? 0 : 1;
            break;
        case 911:
        case 912: {
            int status = 0;
            // At least two words are passed on, because gw_scroll_control refuses tool 912 with
            // fewer.
            gw_scroll_control(tool, std::span<const int>(o.params).first(static_cast<std::size_t>(std::max(m, 2))), status);
            if (status != 0) screen_error(status);
            break;
        }
        case 4: gw_beep(); break;
        case 801:
            if (screen_window_ok(w1)) u.inquiry_window = w1;
            break;
        default: screen_error(411); break;
    }
    if (u.picture != 0) WSCFLS();
}

// --- Lower layer ----------------------------------------------------------------------------------

void gw_track_input(int ECHO, std::span<const int, 3> FLAGS, std::span<const float, 2> START,
                    std::span<const int> WINDOWS, int COUNT, int& X, int& Y, int& X0, int& Y0,
                    std::span<int, 4> RESULT, int& WINDOW) {
    // The wait is run by pump(): after each message the function given to it examines the event
    // left by the window procedure and sets done once an input is complete. Without input, RESULT
    // stays zero, and WSCLOC recognises this by class 0.
    ScreenLower& l = screen_lower();
    const ScreenUpper& u = screen_upper();
    const int count = std::clamp(COUNT, 0, static_cast<int>(WINDOWS.size()));
    std::vector<int> handles;
    for (int k = 0; k < count; ++k) handles.push_back(screen_window_handle(WINDOWS[static_cast<std::size_t>(k)]));
    const int cursor = ECHO >= 1 ? 1 : ECHO == 0 ? 3 : 14;
    for (int k = 0; k < count; ++k) {
        const int n = WINDOWS[static_cast<std::size_t>(k)];
        // Only windows whose recorded cursor is -1 take the cursor of the echo; a shape set
        // through gw_set_cursor stays.
        if (n >= 1 && n <= kScreenWindows && l.cursor[static_cast<std::size_t>(n)] == -1) {
            set_class_cursor(handles[static_cast<std::size_t>(k)], cursor);
            set_current_cursor(cursor);
        }
    }
    RESULT[0] = RESULT[1] = RESULT[2] = RESULT[3] = 0;
    WINDOW = 0;
    X = Y = X0 = Y0 = 0;
    bool band = false;
    int band_window = 0, position = 0;
    WindowRect client{};
    int ax = 0, ay = 0, bx = 0, by = 0;
    // The band is drawn by inverting pixels, so a second call with the same corners removes it.
    // Each call that erases must therefore come before ax, ay, bx or by change. The rectangle's
    // right and bottom edges are exclusive, hence the + 1.
    const auto draw_band = [&] {
        const SurfaceHandle s = window_surface(band_window);
        if (ECHO == 7) {
            invert_line(s, ax, ay, bx, by);
        } else {
            invert_focus_rect(s, {std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1});
        }
    };
    bool done = false;
    // An event left over from earlier dispatching, such as a peek at the pointer, must not end
    // this wait.
    l.event.kind = 0;
    const bool found = pump([&] {
        ScreenEvent& e = l.event;
        const int kind = e.kind;
        // Taking the kind out marks the event as used; a later message that produces none is then
        // seen as kind 0 and the loop goes on.
        e.kind = 0;
        if (kind == 0) return false;
        if (kind == 98 || kind == 99) {
            if (l.close_events != 0) {
                RESULT[0] = e.value;
                RESULT[1] = 13;
                WINDOW = e.value;
                done = true;
            }
            return done;
        }
        // While a band is up the mouse is captured, so the window is not looked up again and
        // position stays that of the press.
        if (!band) {
            const auto at = std::find(handles.begin(), handles.end(), e.window);
            if (at == handles.end()) return false;
            position = static_cast<int>(at - handles.begin()) + 1;
        }
        switch (kind) {
            case 3:
                if (ECHO == 0 && FLAGS[2] != 0) {
                    RESULT[0] = e.value, RESULT[1] = 1, RESULT[2] = 0, RESULT[3] = 1;
                    X = e.x, Y = e.y;
                    done = true;
                } else if ((ECHO == 7 || ECHO == 8) && !band) {
                    band_window = e.window;
                    client = client_rect(band_window);
                    ax = e.x, ay = e.y;
                    if (FLAGS[0] != 0) {
                        const int n = WINDOWS[static_cast<std::size_t>(position - 1)];
                        const std::size_t i = static_cast<std::size_t>(std::clamp(n, 1, kScreenWindows));
                        // The anchor is given in units and scaled by the shorter side less one. In
                        // a window of 800 by 600 the start (0.5, 0.25) becomes ax = 299 and ay =
                        // 599 - 149 = 450. The limits keep the conversion to int within range.
                        const int s = std::min(u.width[i] - 1, u.height[i] - 1);
                        ax = static_cast<int>(std::clamp(START[0] * static_cast<float>(s), -1.0e6f, 1.0e6f));
                        ay = u.height[i] - 1 - static_cast<int>(std::clamp(START[1] * static_cast<float>(s), -1.0e6f, 1.0e6f));
                    }
                    // The band runs from its anchor to the pointer: a press
                    // that is released without moving ends where it was made.
                    bx = std::clamp(e.x, client.left, std::max(client.left, client.right - 1));
                    by = std::clamp(e.y, client.top, std::max(client.top, client.bottom - 1));
                    set_mouse_capture(band_window);
                    band = true;
                    draw_band();
                }
                break;
            case 4:
                // Without a band the release completes the input, and the press before it only if
                // presses are reported.
                if (ECHO < 1) {
                    RESULT[0] = e.value, RESULT[1] = 1, RESULT[2] = 0, RESULT[3] = 0;
                    X = e.x, Y = e.y;
                    done = true;
                } else if ((ECHO == 7 || ECHO == 8) && band) {
                    // This second drawing takes the band off the window before the capture is
                    // given up and the corners are handed out.
                    draw_band();
                    set_mouse_capture(kNoWindow);
                    X0 = ax, Y0 = ay, X = bx, Y = by;
                    RESULT[0] = e.value, RESULT[1] = 1, RESULT[2] = 0, RESULT[3] = 0;
                    done = true;
                }
                break;
            case 5:
                if (!band && FLAGS[1] != 0) {
                    RESULT[0] = 0, RESULT[1] = 5, RESULT[2] = 0, RESULT[3] = 0;
                    X = e.x, Y = e.y;
                    done = true;
                } else if (band) {
                    // The old band has to go before its end point moves, otherwise its pixels
                    // would stay inverted.
                    draw_band();
                    bx = std::clamp(e.x, client.left, std::max(client.left, client.right - 1));
                    by = std::clamp(e.y, client.top, std::max(client.top, client.bottom - 1));
                    draw_band();
                }
                break;
            case 7:
                if (!band) RESULT[0] = e.value, RESULT[1] = 2, done = true;
                break;
            case 9: RESULT[0] = e.value, RESULT[1] = 3, done = true; break;
            case 10:
                // The buttons are packed into one value, 1 for left and 2 for right, 3 for both.
                // RESULT[2] carries the event's own value for this class, which is why the
                // modifiers at the end leave it alone.
                RESULT[0] = (e.left ? 1 : 0) + (e.right ? 2 : 0), RESULT[1] = 4, RESULT[2] = e.value;
                done = true;
                break;
            default: break;
        }
        return done;
    }, true);
    if (band && !done) {
        draw_band();  // nothing more comes: the band goes
        set_mouse_capture(kNoWindow);
    }
    // When nothing more will come and close events are wanted, the lowest-numbered window with a
    // pending state is reported instead. A state below 10 becomes class state + 10 and is used up,
    // so 1 gives class 11 once; a higher state gives class 13 and remains.
    if (!found && l.close_events != 0) {
        for (int n = 1; n <= kScreenWindows; ++n) {
            int& state = l.state[static_cast<std::size_t>(n)];
            if (state <= 0 || l.handle[static_cast<std::size_t>(n)] == 0) continue;
            if (state < 10) {
                RESULT[0] = n, RESULT[1] = state + 10;
                state = 0;
            } else {
                RESULT[0] = n, RESULT[1] = 13;
            }
            WINDOW = n;
            done = true;
            break;
        }
    }
    for (int k = 0; k < count; ++k) {
        const int n = WINDOWS[static_cast<std::size_t>(k)];
        // The same windows as at the start get cursor 0 back; this runs whether or not an input
        // came.
        if (n >= 1 && n <= kScreenWindows && l.cursor[static_cast<std::size_t>(n)] == -1) {
            set_class_cursor(handles[static_cast<std::size_t>(k)], 0);
        }
    }
    set_current_cursor(0);
    if (!done) return;
    const int mods = key_modifiers() | (l.event.shift != 0 ? 1 : 0);
    RESULT[2] = RESULT[1] == 4 ? RESULT[2] : mods;
    // Classes from 11 on have already put a window number into WINDOW; the others answer the place
    // in the caller's list, which WSCLOC translates.
    if (RESULT[1] < 11) WINDOW = position;
}

void gw_peek_input(int& X, int& Y, int& WINDOW, int BUTTON_KIND, int& BUTTON_STATE) {
    ScreenLower& l = screen_lower();
    // The test never stops the loop, so the whole queue is dispatched and the event record ends up
    // with the latest pointer position and buttons. It does not wait, and clicks that were queued
    // are used up by it.
    pump([] { return false; });
    X = l.event.x;
    Y = l.event.y;
    WINDOW = screen_window_number(l.event.window);
    BUTTON_STATE = BUTTON_KIND == 1 ? l.event.left : BUTTON_KIND == 2 ? l.event.right : 0;
}

void gw_set_cursor(int N, int SHAPE) {
    ScreenLower& l = screen_lower();
    if (N < 1 || N > kScreenWindows) return;
    // The value -1 leaves the window's cursor to gw_track_input, which changes it during a wait;
    // other values are the shape last set here.
    int& recorded = l.cursor[static_cast<std::size_t>(N)];
    const int h = l.handle[static_cast<std::size_t>(N)];
    if (SHAPE == -1) {
        if (recorded == 0) {
            recorded = -1;
            return;
        }
        SHAPE = 0;
    }
    if (SHAPE < 0 || SHAPE > 16 || SHAPE == recorded) return;
    set_class_cursor(h, SHAPE);
    // The class cursor alone does not alter the pointer now on the screen, so for the top window
    // it is changed at once.
    if (top_window() == h) set_current_cursor(SHAPE);
    recorded = SHAPE;
}

void gw_set_band_points(std::span<const int> X, std::span<const int> Y, int N) {
    ScreenLower& l = screen_lower();
    // The count is limited by both spans and by the size of the stored arrays. The points are
    // copied, so the caller's arrays need not outlive the call.
    l.band_count = std::clamp(N, 0, std::min(kHitPolygonPoints, static_cast<int>(std::min(X.size(), Y.size()))));
    std::copy_n(X.begin(), l.band_count, l.band_x.begin());
    std::copy_n(Y.begin(), l.band_count, l.band_y.begin());
}

void gw_scroll_control(int TOOL, std::span<const int> PARAMS, int& STATUS) {
    ScreenLower& l = screen_lower();
    STATUS = 0;
    if (TOOL == 911) {
        l.close_events = PARAMS.empty() ? 0 : PARAMS[0];
        return;
    }
    if (TOOL != 912 || PARAMS.size() < 2) {
        STATUS = 411;
        return;
    }
    const int n = PARAMS[0];
    if (!screen_window_ok(n)) return;
    const std::size_t i = static_cast<std::size_t>(n);
    const int h = l.handle[i];
    const SurfaceHandle s = window_surface(h);
    int w = 0, ht = 0;
    surface_size(s, w, ht);
    // A shift by more than the height would move everything out of the window anyway, so it is
    // limited to that.
    const int dy = std::clamp(PARAMS[1], -ht, ht);
    // Source and destination overlap, so the pixels go through a bitmap of their own. With a shift
    // of 20, row 0 lands on row 20, and the top 20 rows keep what they showed.
    const SurfaceHandle copy = create_bitmap(w, ht);
    copy_pixels(copy, 0, 0, s, 0, 0, w, ht);
    copy_pixels(s, 0, dy, copy, 0, 0, w, ht);
    delete_surface(copy);
    update_window(h);
    l.state[i] = 0;
    // The backing bitmap receives the scrolled picture too, so that a later repaint from it does
    // not bring the old one back. The two sizes may differ, so only the common part is copied.
    if (l.backing[i] != 0) copy_pixels(l.backing[i], 0, 0, s, 0, 0, std::min(w, l.backing_w[i]), std::min(ht, l.backing_h[i]));
}

void gw_beep() { beep(0, 0); }

const int& abort_hot_key_word() { return screen_lower().hot_key; }

int gw_abort_check(int& ANSWER) {
    ScreenLower& l = screen_lower();
    ANSWER = 0;
    if (l.hot_key == 0) return 0;
    QueuedMessage m;
    // The message is first looked at without being removed: only a hot key at the head of the
    // queue is taken, and other input stays there for the next wait.
    if (peek_message(m, false) && m.message == WindowMessage::HotKey) {
        peek_message(m, true);
        dispatch_message(m);
    }
    int result = 0;
    if (l.hot_pending != 0) {
        result = message_box(kNoWindow, "Enter YES to abort command, NO to continue", "Abort command", BoxIcon::None,
                             BoxButtons::YesNo);
        if (result == kBoxYes) ANSWER = l.hot_pending;
    }
    // The request is used up whatever the user answers, so one key press asks once. ANSWER carries
    // the pending value only for yes, while the return value is the button chosen, or 0 if no box
    // appeared.
    l.hot_pending = 0;
    return result;
}

}  // namespace vantel
