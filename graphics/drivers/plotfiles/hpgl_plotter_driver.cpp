// The HP-GL pen-plotter driver (device types 83, 80, 9, 18 and 4; the model
// comes from the device type of the open): HP-GL with the plotter's ESC "."
// device-control sequences, to a plot file or a live plotter. With a live
// plotter it asks for status, hard-clip limits and options, waits for paper
// and pen changes and reads digitised points.
//
// A plotter is live only when the output descriptor is a terminal or serial
// line and the open does not ask for file output: a plot file never waits
// for answers. No wait is endless: an answer that does not come within 30
// seconds is taken as 0, and the run log says so.
#include <algorithm>
#include <bit>
#include <cmath>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "graphics/kernel/driver_interface.h"
#include "platform/byte_streams.h"

namespace vantel {

namespace {

// Turns the kernel's orders and control codes into HP-GL instructions, with one shared
// PlotterState kept between calls. The open must come first: it resets that state, chooses the
// model and starts the output. Later orders for pen, line type, page and moves only record what is
// wanted; draw_or_move and label carry it out, switching the plotter on, flushing page and pen
// changes and then writing coordinates through write_point. Answers come back through read_answer,
// which files them in the state by how many numbers they hold.
constexpr int kBuffer = 228;
constexpr int kAnswer = 80;
constexpr char kEsc = 27;
constexpr int kPollMs = 500;
constexpr int kLongestWaitMs = 30000;

// National replacements of the characters ' @ [ \ ] ^ ` { | } ~ (one or two each), rows 1-8.
constexpr std::string_view kNationalCharacters = "'@[\\]^`{|}~";
// The columns follow the order of kNationalCharacters and the row is kNationalRow[language] - 1.
// With language 3 the row is 2, so '{' (column 7) is sent as "a}". Adding a character there needs
// a new column in each row here.
constexpr std::array<std::array<std::string_view, 11>, 8> kNational{{
    {"'", "@", "\\", "[", "A|", " ", "`", "^", "]", "a~", " "},
    {"'", "@", "A{", "O{", "A|", " ", "`", "a}", "o}", "a~", " "},
    {"~", "@", "A{", "O{", "U{", " ^", " `", "a}", "o}", "u}", " "},
    {"~", "a`", " |", "\\", " ", " ^", " `", "e'", "u`", "e`", " }"},
    {"~", "@", " |", "\\", "e'", " ^", "u`", "a`", "o`", "e`", "i`"},
    {" '", "@", "\\", "N|", "#", " ^", "`", " ", "n~", "c", " ~"},
    {" '", "@", "A|", "C", "O|", " ^", "`", "a~", "c", "o~", " "},
    {"~", "E", "A{", "O{", "A|", "U{", "e'", "a}", "o}", "a|", "u}"},
}};
// National row of language indices 0-11 (0: none).
constexpr std::array<int, 12> kNationalRow{0, 0, 1, 2, 3, 4, 0, 5, 6, 7, 2, 8};

// Wanted values stand beside the values last written (pen and pen_written, line_type and
// line_type_written). An instruction goes out only when the two differ, and the -1 starts match no
// real value, so the first use is written.
struct PlotterState {
    PlotOutput out;
    bool on = false;
    bool file = true;
    std::array<std::int32_t, kAnswer> answer{};
    int answer_length = 0;

    int model = 0;
    int pens = 0;
    bool option = false;  // 7440: arc instructions installed
    bool sheet = false;
    int paper = 0;
    bool computed_dash = false;

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int origin_x = 0, origin_y = 0;
    // Models up to 7470 never reach set_limits, so for them this width and the reals below stay in
    // force for the whole plot. The two belong together: 1 / 7649 is the 0.0001307 in the list.
    float w0 = 7649.0f;
    std::array<float, 6> reals{1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f};

    PlotTransform transform;

    float cx = 0.0f, cy = 0.0f;
    // 0 means the plotter stands at cx, cy; 1 follows a text and 2 a move. A draw writes the
    // position first for 1 and 2, a text only for 2.
    int pending = 0;
    float p5x = 0.0f, p5y = 0.0f, p9x = 0.0f, p9y = 0.0f;
    int last_x = 0, last_y = 0;
    int list = 1;  // 1 absolute needed, 2 "PR" opens the next list, 0 inside a list
    int pen_state = 0;
    int pen = 1, pen_written = -1;
    // Guards page_change and pen_change: flush_attributes looks at neither unless this is set, so
    // whoever sets one of them must set this too.
    bool flush_pending = false;
    bool pen_change = false;
    bool page_change = false;
    bool pen_wait = false;

    int line_type = 1, line_type_written = -1;
    float pattern_scale = 1.0f, pattern_scale_written = -1.0f;
    float dash_base = 2.0f;

    int language = 0;
    int set_written = -1;
    float width_factor = 0.67f, height_factor = 0.0f;
    HpglLabelSettings label_settings;
    float es_width = 0.0f, es_height = 0.0f;
    bool alternate = false;
    bool picture = false;
    // Digitised point and pen status of the last answer of three numbers.
    int digit_x = 0, digit_y = 0, digit_pen = 0;
};

PlotterState state;

bool live(const PlotterState& s) { return !s.file; }
void wait_ms(const PlotterState& s, int ms) {
    if (live(s)) sys_sleep_ms(ms);
}

void put_integer(PlotterState& s, long long v) { put_hpgl_integer(s.out, v); }

// --- The plotter's answers -------------------------------------------------------------------------

// Reads one answer line and gives its value (see the parser below).
int read_answer(PlotterState& s) {
    // Cleared before the wait, so that after a timeout a caller testing the length, as the open
    // does for the 7440 options, does not take an older answer for a new one.
    s.answer_length = 0;
    if (live(s) && !byte_wait_readable(s.out.descriptor() == 1 ? 0 : s.out.descriptor(), kLongestWaitMs)) {
        RPTLIN("PLOTTER DID NOT ANSWER IN 30 S, ANSWER TAKEN AS", 0, 10);
        return 0;
    }
    s.answer_length = sys_read_line(s.out.descriptor(), s.answer, kAnswer);
    if (s.answer_length <= 0 || s.answer[0] == 6) return 0;
    std::array<long long, 8> numbers{};
    int count = 0;
    long long value = 0;
    bool negative = false, digits = false;
    // Called at each character that is not a digit and once at the end. Without digits it stores
    // nothing, so neighbouring separators make no empty numbers. Numbers after the eighth are
    // counted but not stored.
    const auto close_number = [&]() {
        if (digits && count < static_cast<int>(numbers.size())) numbers[static_cast<std::size_t>(count)] = negative ? -value : value;
        if (digits) ++count;
        value = 0;
        negative = false;
        digits = false;
    };
    for (int i = 0; i < s.answer_length; ++i) {
        const int c = s.answer[static_cast<std::size_t>(i)];
        if (c >= '0' && c <= '9') {
            // Further digits are dropped once the value reaches 100000000, so it never exceeds
            // 999999999 and still fits the int it is cast to.
            if (value < 100000000) value = value * 10 + (c - '0');
            digits = true;
        } else if (c == '-') {
            // The close comes first because it clears the sign; "5-3" thus gives 5 and -3.
            close_number();
            negative = true;
        } else {
            close_number();
        }
    }
    close_number();
    const auto n = [&](int k) { return static_cast<int>(numbers[static_cast<std::size_t>(k)]); };
    // The count alone decides what an answer means: one number is a status returned to the caller,
    // three are a digitised point with its pen, four are the corner limits. The last two go into
    // the state and return 0, so their callers must read the state and not the result.
    if (count == 1) return n(0);
    if (count == 3) {
        s.digit_x = n(0), s.digit_y = n(1), s.digit_pen = n(2);
        // The operator may have left the pen up or down, so the driver takes over the reported
        // position; otherwise write_point would leave out a needed "PU" or "PD".
        s.pen_state = s.digit_pen;
        return 0;
    }
    if (count == 4) {
        s.x1 = n(0), s.y1 = n(1), s.x2 = n(2), s.y2 = n(3);
        return 0;
    }
    if (count == 2 || count == 0) return 0;
    return n(0);
}

// Asks with REQUEST every 500 ms until DONE holds for the status; at most 30 seconds.
template <typename Done>
int poll_status(PlotterState& s, std::string_view request, Done done) {
    int status = 0;
    // The counter adds up the pauses: tests fall at 0, 500 and so on to 30000, which makes at most
    // 61 requests.
    for (int waited = 0;; waited += kPollMs) {
        s.out.put(request);
        // The request must leave the buffer before the read, or the plotter would have nothing to
        // answer.
        s.out.write_out();
        status = read_answer(s);
        if (done(status)) return status;
        if (waited >= kLongestWaitMs) {
            RPTLIN("PLOTTER STATUS NOT REACHED IN 30 S, STATUS TAKEN AS", 0, 10);
            return 0;
        }
        wait_ms(s, kPollMs);
    }
}

// --- Output ---------------------------------------------------------------------------------------

void switch_on(PlotterState& s) {
    // May be called before any output, since it does nothing when already on. On descriptor 1 this
    // matters, because the plotter is switched off again after the open, after each picture and
    // after control codes 7 and 9.
    if (s.on) return;
    if (s.model != 7440) {
        wait_ms(s, kPollMs);
        s.out.put(kEsc);
        s.out.put(".(");
    }
    s.out.write_out();
    s.on = true;
}

// Besides ending the plotter's turn, this writes the buffer out. The early return skips that too,
// so text put while the state is off stays buffered until the next switch_on.
void switch_off(PlotterState& s) {
    if (!s.on) return;
    if (s.model != 7440) {
        s.out.put(kEsc);
        s.out.put(".)");
    }
    s.on = false;
    s.out.write_out();
}

// Writes one pen position, absolute when list is 1 and otherwise as a displacement from last_x,
// last_y. From a raised pen and list 1, the points (100,200) up, (150,200) down and (150,260) down
// give "PA100,200", "PDPR50,0" and ",0,60". Both last values must be kept in step with what was
// sent, or the rest of the list shifts.
void write_point(PlotterState& s, int x, int y, int pen) {
    // While list is 1, last_x and last_y need not be where the plotter stands, so equal
    // coordinates prove nothing and the point is written in full.
    if (pen == 1 && s.list != 1 && x == s.last_x && y == s.last_y) {
        // A draw of no length is a dot, drawn as a stroke of one plotter unit
        // there and back: readers drop a displacement 0,0. After a draw that
        // ended here (the pen still down) the dot is there already.
        if (s.pen_state == 0) {
            write_point(s, x + 1, y, 1);
            write_point(s, x, y, 1);
        }
        return;
    }
    if (pen > s.pen_state) s.out.put("PD");
    if (pen < s.pen_state) s.out.put("PU");
    s.pen_state = pen;
    if (s.list == 1) {
        s.out.put("PA");
        put_integer(s, x);
        s.out.put(',');
        put_integer(s, y);
        s.list = 2;
    } else {
        if (s.list == 2) {
            s.out.put("PR");
            s.list = 0;
        } else {
            s.out.put(',');
        }
        put_integer(s, x - s.last_x);
        s.out.put(',');
        put_integer(s, y - s.last_y);
    }
    s.last_x = x;
    s.last_y = y;
}

// After an instruction between coordinates the next displacement opens a
// new "PR" (an absolute position still needed stays needed).
void reopen_list(PlotterState& s) {
    if (s.list == 0) s.list = 2;
}

// Raises the pen where it stands, with no coordinates. The "PU" interrupts a running list, hence
// the reopening.
void pen_up(PlotterState& s) {
    if (s.pen_state == 1) {
        s.out.put("PU");
        s.pen_state = 0;
        reopen_list(s);
    }
}

// Waits for the operator to press the plotter's enter key and reads the digitised point.
void wait_for_operator(PlotterState& s) {
    if (!live(s)) return;
    pen_up(s);
    s.out.put("DP;");
    s.out.write_out();
    // Bit 4 of the status tells that a point was entered. The result is not needed: the "OD;"
    // answer that follows has three numbers, and read_answer stores them as digit_x, digit_y and
    // digit_pen.
    poll_status(s, "OS;", [](int status) { return (status & 4) != 0; });
    s.out.put("OD;");
    s.out.write_out();
    read_answer(s);
}

// Settles the corner limits and everything derived from them: w0, the origin, the device reals,
// the dash length and, above model 7549, the transform. A live plotter is asked; for a file the
// corners come from the model and paper code. It must run again whenever the sheet may have
// changed.
void set_limits(PlotterState& s) {
    if (live(s)) {
        if (s.model > 7549) {
            s.out.put(kEsc);
            s.out.put(".L");
            s.out.write_out();
            read_answer(s);
        }
        poll_status(s, std::string_view("\x1b.O", 3), [](int status) { return (status & 48) == 0 && (status & 8) != 0; });
        s.out.put("OH;");
        s.out.write_out();
        read_answer(s);
    } else {
        s.x1 = s.y1 = 0;
        if (s.model == 7475) {
            s.x2 = s.paper == 3 ? 16158 : 11040;
            s.y2 = s.paper == 3 ? 11040 : 7721;
        } else if (s.model == 7550) {
            s.x2 = s.paper == 3 ? 15970 : 10870;
            s.y2 = s.paper == 3 ? 10870 : 7600;
        } else if (s.model < 7580) {
            s.x2 = s.y2 = 10;
        } else {
            switch (s.paper) {
            case 0: s.x2 = 22790, s.y2 = 16340; break;
            case 1: s.x2 = 15720, s.y2 = 11360; break;
            case 2:
                s.x2 = s.model == 7580 ? 10880 : 7475;
                s.y2 = s.model == 7580 ? 7860 : 11385;
                break;
            case 3: s.x2 = 7380, s.y2 = 5430; break;
            case 4: s.x2 = 3300, s.y2 = 5430; break;
            // Other paper codes hold two sizes, hundreds for x and the rest for y, each times 200.
            // Code 9060 gives x2 = 18000 and y2 = 12000, and the mirrored corners below make the
            // sheet 36000 by 24000 units around 0,0.
            default: s.x2 = (s.paper / 100) * 200, s.y2 = (s.paper % 100) * 200; break;
            }
            s.x1 = -s.x2;
            s.y1 = -s.y2;
        }
    }
    const int width = std::abs(s.x1 - s.x2), height = std::abs(s.y1 - s.y2);
    // The shorter side is the unit of length, and at least 1 because it is divided by. For a 7475
    // file on paper 3 the sides are 16158 and 11040, so w0 is 11040 and the first two reals are
    // about 1.464 and 1.
    s.w0 = static_cast<float>(std::max(1, std::min(width, height)));
    if (s.model >= 7580) s.origin_x = std::min(s.x1, s.x2), s.origin_y = std::min(s.y1, s.y2);
    s.reals = {static_cast<float>(width) / s.w0, static_cast<float>(height) / s.w0, 10000.0f,
               s.w0 * (s.model == 7475 ? 2.4875622e-05f : 2.5e-05f), 1.0f / s.w0, 0.6f};
    s.list = 1;
    s.dash_base = 2.0f;
    if (s.computed_dash) {
        // The dash length below depends on the sheet, so the line type has to be written again
        // even if its number stays the same.
        s.line_type_written = -1;
        if (s.model < 7551) {
            s.dash_base = s.y2 <= 10000 ? 1.623f : 1.099f;
        } else {
            const float wr = static_cast<float>(width) * 0.0025f, hr = static_cast<float>(height) * 0.0025f;
            // The base shrinks as the sheet's diagonal grows. A 7580 file on paper 1 is 31440 by
            // 22720 units, so wr is 78.6 and hr 56.8, and the base comes to 50 / 92.8, about 0.54.
            s.dash_base = 50.0f / std::sqrt((wr - 3.0f) * (wr - 3.0f) + (hr - 3.0f) * (hr - 3.0f));
        }
    }
    if (s.model > 7549) s.transform.compute(s.w0, s.w0, static_cast<float>(s.origin_x), static_cast<float>(s.origin_y));
}

// Models above 7475 are sent an instruction for the new sheet and their limits are set afresh. The
// others have the pen carried to 0,0 and wait for the operator, and their limits stay.
void page_change(PlotterState& s) {
    s.page_change = false;
    if (s.model > 7475) {
        if (s.model == 7550) {
            s.out.put("PG1;");
        } else if (!s.sheet) {
            s.out.put("NR;");
        } else {
            s.out.put(s.model == 9001 ? "AH;" : "PG;");
            if (live(s)) {
                s.out.write_out();
                poll_status(s, std::string_view("\x1b.O", 3), [](int status) { return (status & 4) != 0; });
            }
        }
        s.out.write_out();
        s.list = 1;
        set_limits(s);
    } else {
        // Forgets the selected pen, so that a waiting pen change writes "SP" even for the same
        // number.
        s.pen_written = -1;
        write_point(s, 0, 0, 0);
        wait_for_operator(s);
    }
}

// Runs before each draw and text, so page and pen orders with nothing drawn after them cost no
// output here. The page goes first because on models up to 7475 it clears pen_written, which the
// pen test after it reads.
void flush_attributes(PlotterState& s) {
    if (!s.flush_pending) return;
    s.flush_pending = false;
    if (s.model > 7549) pen_up(s);
    if (s.page_change) {
        // A file has no operator to wait for, so on these models the page change is dropped
        // without a trace, including the one the open asks for.
        if (s.file && s.model <= 7475) s.page_change = false;
        else page_change(s);
    }
    if (s.pen_change && s.pen != s.pen_written) {
        if (s.pen_wait && s.pen <= 2) s.pen_wait = false;
        if (s.model == 7475 || s.model == 7440) write_point(s, 0, 0, 0);
        if (s.model == 7470) write_point(s, 0, 3820, 0);
        s.out.put("SP");
        reopen_list(s);
        if (s.model == 7470 && live(s) && s.pen > 2) {
            s.pen_wait = true;
            wait_for_operator(s);
            s.flush_pending = true;  // the selection completes at the next pen change
        } else {
            // put takes a character code here, so this writes a single digit. That is enough
            // because the pen order lets no number above 8 reach this branch.
            s.out.put('0' + s.pen);
            s.pen_written = s.pen;
            s.pen_change = false;
        }
        // The pen may have been carried away for the change, so the next draw must first go back
        // to cx, cy.
        if (s.model <= 7475) s.pending = 2;
    }
}

// The last digit of the type chooses the pattern and the rest gives its length, 0 meaning a
// computed one. Type 43 gives pattern 1 with length 4; type 134 on a model above 7549 gives "-2"
// with length 3. Last digits outside 3 to 8 write a bare "LT", the solid line.
void write_line_type(PlotterState& s) {
    const int type = s.line_type == 2 ? 1 : s.line_type;
    if (type == s.line_type_written) return;
    const int t = type % 10;
    int L = type / 10;
    s.out.put("LT");
    if (t >= 3 && t <= 8) {
        static constexpr std::array<char, 9> kPattern{' ', ' ', ' ', '1', '2', '5', '3', '4', '6'};
        if (s.model > 7549 && L >= 10) {
            L -= 10;
            s.out.put('-');
        }
        const char c = kPattern[static_cast<std::size_t>(t)];
        s.out.put(c);
        s.out.put(',');
        // With the starting base 2 and scale 1, type 3 gets 2 / 2 = 1. With a computed base of
        // 1.623, type 5 (pattern 5) gets 3.246.
        float length = L != 0 ? static_cast<float>(L) : s.dash_base * s.pattern_scale;
        if (L == 0 && t == 3) length /= 2.0f;
        if (L == 0 && s.computed_dash && c > '3') length *= 2.0f;
        put_hpgl_real(s.out, length);
    }
    reopen_list(s);
    s.line_type_written = type;
    s.pattern_scale_written = s.pattern_scale;
}

// A move is only remembered, so a run of moves leaves just the last and a trailing one writes
// nothing. For a draw the flush must come before the test of pending, because a pen change can set
// it.
void draw_or_move(PlotterState& s, float x, float y, bool draw) {
    if (!draw) {
        s.cx = x, s.cy = y;
        s.pending = 2;
        return;
    }
    switch_on(s);
    flush_attributes(s);
    if (s.line_type != 2 && s.pending != 0) write_point(s, static_cast<int>(s.cx), static_cast<int>(s.cy), 0);
    s.pending = 0;
    write_line_type(s);
    // Type 2 marks only the end point: a move there with the pen up, then a draw of no length,
    // which write_point turns into a dot.
    if (s.line_type == 2) write_point(s, static_cast<int>(x), static_cast<int>(y), 0);
    write_point(s, static_cast<int>(x), static_cast<int>(y), 1);
    s.cx = x, s.cy = y;
}

// Language 3 gives set 30 on a full model and set 3 on a plain one. The full sets never fall in 2
// to 4, so label replaces national characters for the plain sets only. Languages outside 1 to 11
// use set 0.
int character_set(const PlotterState& s) {
    static constexpr std::array<int, 11> kFull{0, 32, 30, 33, 34, 35, 36, 37, 38, 39, 31};
    static constexpr std::array<int, 11> kPlain{0, 3, 3, 2, 2, 0, 2, 4, 4, 3, 2};
    if (s.language < 1 || s.language > 11) return 0;
    const bool full = s.model >= 7475 || (s.model == 7440 && s.option);
    return (full ? kFull : kPlain)[static_cast<std::size_t>(s.language - 1)];
}

// Draws n characters from cx, cy along the baseline ending at p5, with p9 giving the other side of
// the text's box. Position orders must have set both points beforehand. Size, direction, slant and
// spacing are written ahead of "LB", since everything after it is text up to the terminator.
void label(PlotterState& s, const GraphicsOrderBlock& o, int n) {
    switch_on(s);
    flush_attributes(s);
    const int set = character_set(s);
    if (set != s.set_written) {
        s.out.put("CS");
        put_integer(s, set);
        s.set_written = set;
    }
    if (s.pending == 2) {
        write_point(s, static_cast<int>(s.cx), static_cast<int>(s.cy), 0);
        s.pending = 0;
    }
    pen_up(s);
    const HpglLabelFrame frame{s.p5x - s.cx, s.p5y - s.cy, s.p9x - s.cx, s.p9y - s.cy, n};
    if (!frame.drawable()) return;
    if (s.model > 7549 && s.alternate) s.out.put("SS");
    put_hpgl_size_and_direction(s.out, frame, s.width_factor, s.height_factor, 0.01f, s.label_settings);
    // Both factors are divisors, and height_factor is 0 until a size order sets it. Factors of 0.5
    // and 0.25 give spacings of about 0.333 and 1, written only when either has changed.
    if (s.model > 7549 && s.width_factor != 0.0f && s.height_factor != 0.0f) {
        const float ew = 2.0f / (3.0f * s.width_factor) - 1.0f;
        const float eh = 1.0f / (2.0f * s.height_factor) - 1.0f;
        if (ew != s.es_width || eh != s.es_height) {
            s.out.put("ES");
            put_hpgl_real(s.out, ew);
            s.out.put(',');
            put_hpgl_real(s.out, eh);
            s.es_width = ew, s.es_height = eh;
        }
    }
    put_hpgl_slant(s.out, frame, s.label_settings);
    if (s.out.count() + n + 6 > s.out.limit()) s.out.write_out();
    s.out.put("LB");
    const bool translate = set >= 2 && set <= 4;
    const int row = s.language >= 0 && s.language <= 11 ? kNationalRow[static_cast<std::size_t>(s.language)] : 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t w = o.params[static_cast<std::size_t>(i / 2)];
        // Two characters share a word, the high byte first: 0x4142 gives 'A' and then 'B'. The
        // mask keeps seven bits.
        const char c = static_cast<char>((i % 2 == 0 ? w >> 8 : w) & 0x7F);
        if (!translate) {
            s.out.put(static_cast<unsigned char>(c));
            continue;
        }
        // The row for language 8 sends '#' in place of ']', so a real '#' is left blank instead of
        // printing that letter.
        if (c == '#' && (s.language == 8 || s.language == 9)) {
            s.out.put(' ');
        } else if (c == '_') {
            s.out.put(" _");
        } else if (const std::size_t at = kNationalCharacters.find(c); at != std::string_view::npos && row > 0) {
            s.out.put(kNational[static_cast<std::size_t>(row - 1)][at]);
        } else {
            s.out.put(static_cast<unsigned char>(c));
        }
    }
    // This is the terminator that the open declared with "DT"; the two must stay equal or the
    // plotter would take later instructions as text.
    s.out.put(7);
    s.cx = s.p5x, s.cy = s.p5y;
    s.pending = 1;
    // The plotter moved the pen by its own character spacing, so last_x and last_y no longer hold
    // and the next position must be absolute.
    s.list = 1;
}

// --- Control codes ------------------------------------------------------------------------------------

void open_device(PlotterState& s, GraphicsOrderBlock& o) {
    // Starts from a fresh state, so nothing of an earlier plot survives, neither pens nor limits
    // nor half-finished changes.
    s = PlotterState{};
    const int descriptor = std::max({1, o.control_param(7), o.control_param(1) & 0xFF});
    s.out.start(descriptor, kBuffer);
    s.language = o.control_param(3) & 0xFF;
    // One word holds both values: 21251 is 83 * 256 + 3, device type 83 with language 3.
    const int type = (o.control_param(3) >> 8) & 0xFF;
    const int option3 = o.control_param(9), option4 = o.control_param(10), option5 = o.control_param(11);
    s.computed_dash = o.control_param(12) == 0;
    s.file = option3 != 0 || !byte_is_terminal(descriptor == 1 ? 1 : descriptor);
    o.control_param(4) = 0;
    o.control_param(5) = 1;
    o.control_param(6) = 1;

    switch (type) {
    case 4: s.model = 7475, s.pens = 6; break;
    case 9: s.model = 7470, s.pens = 2; break;
    case 18: s.model = 7580, s.pens = 8; break;
    case 80: s.model = 7550, s.pens = 8; break;
    case 83: s.model = 7440, s.pens = 8; break;
    default: s.model = 0, s.pens = 0; break;
    }
    if (s.file) {
        if (type == 83) s.option = option4 == 1;
        if (type == 4 || type == 80) s.paper = std::clamp(option4, 3, 4);
        if (type == 18) {
            // The negative code selects the same model as 7586 but without sheet, so a page change
            // sends "NR;" where the positive one sends "PG;".
            if (option5 == -7586) {
                s.model = 7586;
                s.sheet = false;
            } else if (option5 == 9001 || option5 == 7586) {
                s.model = option5;
                s.sheet = true;
            } else if (option5 == 7585) {
                s.model = 7585;
            }
            s.paper = option4 < 0 ? 1 : option4;
            if (s.paper == 0 && s.model == 7580) s.paper = 1;
        }
    }
    // These models never call set_limits, which chooses the dash length for the others, so it is
    // chosen here.
    if (s.model <= 7470) s.dash_base = s.computed_dash ? 1.623f : 2.0f;
    if (s.model <= 7475) s.flush_pending = s.page_change = true;

    switch_on(s);
    s.out.put(kEsc);
    s.out.put(".I30;;17:");
    s.out.write_out();
    wait_ms(s, kPollMs);
    s.out.put(kEsc);
    s.out.put(".N;19:");
    s.out.put(kEsc);
    s.out.put(".M;0;10:");
    s.out.write_out();
    wait_ms(s, kPollMs);
    if (s.model == 7550 && live(s)) {
        s.out.put(kEsc);
        s.out.put(".T;;;;1000:");
        s.out.put(kEsc);
        s.out.put(".L");
        s.out.write_out();
        read_answer(s);
    }
    s.out.put("DF");
    if (s.model > 7549) s.out.put("AP7CA5");
    s.out.put("DT");
    s.out.put(7);
    s.out.put("VS;");
    if (s.model == 7440) {
        if (live(s)) {
            s.out.put("OO;");
            s.out.write_out();
            read_answer(s);
            // The option is the ninth character of the answer. The length test covers a short
            // answer and a timeout, which leaves the length at 0.
            s.option = s.answer_length >= 9 && s.answer[8] == '1';
        }
    } else if (s.model == 7475) {
        set_limits(s);
    } else if (s.model == 7550) {
        s.out.put("CV0;");
        set_limits(s);
    } else if (s.model >= 7580) {
        if (live(s)) {
            s.out.put(kEsc);
            s.out.put(".O");
            s.out.write_out();
            // With the low bit clear, as after a timeout, the limits are not asked for yet. The
            // page change marked here does it later, before the first drawing or at an inquiry.
            if ((read_answer(s) & 1) == 0) {
                s.page_change = s.flush_pending = true;
                s.sheet = false;
            } else {
                s.sheet = true;
                set_limits(s);
            }
        } else {
            set_limits(s);
        }
    }
    if (descriptor == 1) switch_off(s);
    else s.out.write_out();
}

void inquire(PlotterState& s, GraphicsOrderBlock& o) {
    // A live plotter is asked for the limits of its new sheet; a file's
    // limits stay, and its page change waits for the next drawing, so that a
    // plot does not end with an empty sheet.
    if (s.model > 7549 && s.page_change && live(s)) {
        switch_on(s);
        page_change(s);
    }
    const int w15 = s.model == 7470 || (s.model == 7440 && !s.option) ? 0 : 1;
    const std::array<int, 24> words{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 33, 1, w15, 1, 0, s.pens, 0, 0, 0, 0, 0, 0};
    static constexpr std::array<float, 6> kOld{1.424f, 1.0f, 10000.0f, 0.19125f, 0.0001307f, 0.6f};
    answer_device_data(o, words, s.model <= 7470 ? kOld : s.reals);
}

// Digitising takes two calls: code 6 has the operator enter a point, which stays in the state, and
// code 8 hands it out. Code 9 sends speed settings or raw characters to the plotter.
void control(PlotterState& s, GraphicsOrderBlock& o) {
    switch (o.control & 0x3F) {
    case 0: open_device(s, o); break;
    case 1: inquire(s, o); break;
    case 6: {
        o.control_param(3) = 0;
        if (!live(s)) break;
        const int n = std::clamp(o.control_param(2), 0, 24);
        for (int k = 1; k <= n; ++k) {
            if (o.param(k) == 513) {
                switch_on(s);
                wait_for_operator(s);
                // Gives the caller the 1-based place of the tool in its own list; the 0 set above
                // means that no point was taken.
                o.control_param(3) = k;
                break;
            }
        }
        break;
    }
    case 7:
        if (s.out.descriptor() == 1) switch_off(s);
        else s.out.write_out();
        break;
    case 8:
        if (o.control_param(1) == 513) {
            o.param(1) = s.digit_pen;
            // Undoes the plotter scaling, giving a fraction of the shorter side: 5520 units with
            // origin 0 and w0 of 11040 become 0.5.
            set_tool_real(o, 1, static_cast<float>(s.digit_x - s.origin_x) / s.w0);
            set_tool_real(o, 2, static_cast<float>(s.digit_y - s.origin_y) / s.w0);
        } else if (o.control_param(1) == 2325 && o.control_param(2) > 0) {
            // The characters are passed on one to a parameter, but the line is parsed as well, so
            // an answer of three or four numbers also replaces the digitised point or the corners.
            read_answer(s);
            const int n = std::min({o.control_param(2), s.answer_length, static_cast<int>(o.params.size())});
            for (int k = 1; k <= n; ++k) o.param(k) = s.answer[static_cast<std::size_t>(k - 1)];
        }
        break;
    case 9:
        if (o.control_param(1) == 2316) {
            switch_on(s);
            s.out.put("VS");
            if (o.control_param(4) >= 1) put_integer(s, std::lround(tool_real(o, 1)));
            if (s.model > 7549 && o.control_param(4) >= 2) {
                s.out.put("AS");
                put_integer(s, std::lround(tool_real(o, 2)));
            }
            s.out.put(';');
        } else if (o.control_param(1) == 2324 && o.control_param(2) > 0) {
            switch_on(s);
            const int n = std::min(o.control_param(2), static_cast<int>(o.params.size()));
            for (int k = 1; k <= n; ++k) s.out.put(o.param(k) & 0xFF);
            s.out.write_out();
            wait_ms(s, 1000);
        }
        if (s.out.descriptor() == 1) switch_off(s);
        // Raw characters can move the pen unseen, so the next draw starts with an absolute move to
        // cx, cy.
        s.list = 1;
        s.pending = 2;
        break;
    default: break;
    }
}

// --- Orders ---------------------------------------------------------------------------------------------

void order(PlotterState& s, GraphicsOrderBlock& o) {
    // The low four bits are the class, the next four the subcode and the upper 24 the argument:
    // 0x518 is class 8, subcode 1, argument 5, which selects line type 5. The unsigned cast keeps
    // the argument from turning negative.
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    switch (cls) {
    case 4:
        if (sub == 7) {
            s.height_factor = o.real_param(2);
            if (s.model > 7549) s.width_factor = o.real_param(1);
        } else if (s.transform.take(o, sub) == FrameOrder::window) {
            // A new viewport waits for the next window or picture.
            s.transform.compute(s.w0, s.w0, static_cast<float>(s.origin_x), static_cast<float>(s.origin_y));
        }
        break;
    case 5: {
        if (sub > 11) break;
        const float x = s.transform.sx * o.real_param(1) + s.transform.ox;
        const float y = s.transform.sy * o.real_param(2) + s.transform.oy;
        // Subcodes 0 to 3 move or draw, bit 2 meaning draw; 4 to 7 set the end of a text's
        // baseline and 8 to 11 the point of its box. A text order uses these points, so they have
        // to come before it.
        if (sub <= 3) draw_or_move(s, x, y, (sub & 2) != 0);
        else if (sub <= 7) s.p5x = x, s.p5y = y;
        else s.p9x = x, s.p9y = y;
        break;
    }
    case 7:
        // The argument is cut to what the parameter words can hold at two characters each, which
        // keeps label inside the array.
        if (sub == 1) label(s, o, std::min(argument, 2 * static_cast<int>(o.params.size())));
        break;
    case 8:
        if (sub == 1) {
            s.line_type = argument;
        } else if (sub == 4 && argument < 255) {
            s.page_change = s.flush_pending = true;
        } else if (sub == 12) {
            s.language = argument;
        }
        break;
    case 10:
        if (order_identifier(o.word) >= 1) {
            if (!s.transform.current) {
                s.transform.compute(s.w0, s.w0, static_cast<float>(s.origin_x), static_cast<float>(s.origin_y));
            }
            s.list = 1;
            s.pattern_scale = 1.0f;
            s.line_type = 1;
            s.pen = 1;
            // Only marks pen 1 as wanted; an "SP" follows at the first drawing, and only if
            // another pen was written last.
            s.flush_pending = s.pen_change = true;
            s.picture = true;
        } else {
            switch_on(s);
            s.out.put("PU;");
            s.pen_state = 0;
            s.list = 2;
            s.picture = false;
            if (s.out.descriptor() == 1) switch_off(s);
            else s.out.write_out();
        }
        break;
    case 11:
        if (sub == 0) {
            const int p = o.param(1);
            // A number out of range falls back to pen 1. A live 7470 takes any number from 0 up,
            // because the operator can change the pens in its two places.
            s.pen = p >= 0 && (p <= s.pens || (s.model == 7470 && live(s))) ? p : 1;
            s.flush_pending = s.pen_change = true;
        }
        break;
    case 12:
        if (sub == 3) {
            // The argument counts tenths: 25 gives 2.5, and 0 stands for 1.
            s.pattern_scale = argument == 0 ? 1.0f : argument / 10.0f;
            const int t = s.line_type % 10;
            // write_line_type compares the type only, so a new scale has to clear the written type
            // to have any effect. Solid lines have no pattern length and are left alone.
            if (t >= 3 && t <= 8 && s.pattern_scale != s.pattern_scale_written) s.line_type_written = -1;
        }
        break;
    default: break;
    }
}

void finish(PlotterState& s) {
    if (s.model == 7470 && s.pen_wait) return;
    switch_on(s);
    s.out.put("SP");
    // Models below 7500 get the pen carried to 0,0, while the larger ones get the instruction that
    // ends their sheet, chosen as in page_change but sent without setting limits again.
    if (s.model < 7500) {
        write_point(s, 0, 0, 0);
    } else if (!s.sheet && s.model != 7550) {
        s.out.put("NR");
    } else {
        s.out.put(s.model == 9001 ? "AH" : "PG");
    }
    s.out.put(';');
    switch_off(s);
}

// 2 is an order, 3 the end of the plot and 4 a control code; other values do nothing, as the state
// is prepared by the open and not by a separate start call.
void plotter(int& FUNCTION) {
    GraphicsOrderBlock& o = GORDER();
    if (FUNCTION == 2) order(state, o);
    else if (FUNCTION == 3) finish(state);
    else if (FUNCTION == 4) control(state, o);
}

}  // namespace

// The five entries are one driver: the model comes from the open.
void DRVH83(int& FUNCTION) { plotter(FUNCTION); }
void DRVH80(int& FUNCTION) { plotter(FUNCTION); }
void DRVH09(int& FUNCTION) { plotter(FUNCTION); }
void DRVH18(int& FUNCTION) { plotter(FUNCTION); }
void DRVH04(int& FUNCTION) { plotter(FUNCTION); }

}  // namespace vantel
