// Text output and layout: the text attributes, CHARC and CHARA, the scanner
// that cuts a text into chunks, justification and line layout, and the two
// chunk drawers (stroke characters and device characters), with the text
// extent inquiry.
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/text_output.h"

namespace vantel {

namespace {

constexpr int kTextStopped = 172;  // error 017, severity 2

// The code at POSITION (from 1) of the text, or -1 past its end.
int code_at(std::span<const int> codes, int count, std::string_view text, int length, int form, int position) {
    // Only kFormCodes reads the code array; the other forms read the string. Either way the
    // position is held to both the stated count and the real size, and a code lies in 0 to 255, so
    // -1 can only mean the end.
    if (form == kFormCodes) {
        if (position > count || position > static_cast<int>(codes.size())) return -1;
        return codes[static_cast<std::size_t>(position - 1)] & 255;
    }
    if (position > length || position > static_cast<int>(text.size())) return -1;
    return static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
}

// Stroke fonts in use: software characters with a proportional font.
bool proportional_strokes(const GraphicsKernelState& k) { return k.software_chars != 0 && k.software_font > 0; }

// Width of the text buffer as one chunk, before any device measurement.
float chunk_width() {
    const GraphicsKernelState& k = GKSTAT();
    if (proportional_strokes(k)) {
        float width = 0.0f;
        PROPWD(width);
        return width;
    }
    return static_cast<float>(k.text_count) * k.char_width;
}

// The gap after the last glyph of a line.
float trailing_gap(const GraphicsKernelState& k) {
    // The proportional fonts divide the glyph width by 0.7 when PROPGL scales them, so the gap
    // does the same: a glyph width of 0.7 leaves no gap here, but 0.3 of the character width with
    // the simple font.
    if (proportional_strokes(k)) return (1.0f - k.glyph_width / 0.7f) * k.char_width;
    return (1.0f - k.glyph_width) * k.char_width;
}

// Sends the up vector or advance (U, V) with PEN and relative KIND.
void send_vector(float u, float v, int pen, int kind, bool move) {
    GraphicsKernelState& k = GKSTAT();
    k.point = {u, v, 0.0f, 0.0f};
    k.pen = pen;
    k.relative = kind;
    // MOVPEN also adds the vector to k.position, while MOVREL leaves the position alone. A caller
    // that sends steps with MOVREL has to bring the position up to date itself.
    if (move) {
        MOVPEN();
    } else {
        MOVREL();
    }
}

// The marks' orders: 8/12 and 8/13, 4/7, 4/4.
void send_font_and_set() {
    const GraphicsKernelState& k = GKSTAT();
    SNDOAR(8, 12, k.char_set);
    SNDOAR(8, 13, k.font);
}
void send_glyph_fractions() {
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 2> pair{k.glyph_width, k.glyph_height};
    SNDOPR(4, 7, std::span<const float>(pair), 2);
}
void send_justification() {
    const GraphicsKernelState& k = GKSTAT();
    const std::array<float, 2> pair{k.justify_x, k.justify_y};
    SNDOPR(4, 4, std::span<const float>(pair), 2);
}

// A mark after its order was sent: the device has the value, or only the
// recorded picture has it while the device is not drawn through.
int mark_after_send() { return GKSTAT().draw_through != 0 ? 0 : 2; }

// Sends the changes the device lacks before it measures a text: every mark
// above 0, drawn through, and a mark 2 past the recorder (which has it).
void send_missing_changes() {
    GraphicsKernelState& k = GKSTAT();
    const int record = k.record;
    const int through = k.draw_through;
    const auto send = [&](int& mark, void (*order)()) {
        // A mark is 0 when the device has the value, 1 when the change has not been sent, and 2
        // when only the recorded picture has it.
        if (mark <= 0) return;
        k.draw_through = 1;
        // With mark 2 the order is already in the recording, so recording is switched off for this
        // one order to keep it from appearing twice. Both switches are put back before the next
        // mark is looked at.
        k.record = mark == 2 ? 0 : record;
        order();
        mark = 0;
        k.record = record;
        k.draw_through = through;
    };
    send(k.set_font_changed, send_font_and_set);
    send(k.glyph_changed, send_glyph_fractions);
    send(k.justify_changed, send_justification);
}

// The user vector (X, Y, 0) from the origin, in normalised device coordinates.
std::array<float, 2> user_to_ndc(float x, float y) {
    const GraphicsKernelState& k = GKSTAT();
    const float z = k.position[2];
    std::array<float, 3> a{}, b{}, na{}, nb{};
    // Both ends of the vector are transformed and then subtracted, so that any shift in the
    // transformation cancels and only the vector remains.
    USRWIN(0.0f, 0.0f, z, a[0], a[1], a[2]);
    USRWIN(x, y, z, b[0], b[1], b[2]);
    WINNDC(a[0], a[1], a[2], na[0], na[1], na[2]);
    WINNDC(b[0], b[1], b[2], nb[0], nb[1], nb[2]);
    return {nb[0] - na[0], nb[1] - na[1]};
}

// The length in user units of the NDC vector (X, Y).
float ndc_length(float x, float y) {
    std::array<float, 3> a{}, b{}, ua{}, ub{};
    NDCWIN(0.0f, 0.0f, 0.0f, a[0], a[1], a[2]);
    NDCWIN(x, y, 0.0f, b[0], b[1], b[2]);
    WINUSR(1, a[0], a[1], a[2], ua[0], ua[1], ua[2]);
    WINUSR(0, b[0], b[1], b[2], ub[0], ub[1], ub[2]);
    const float dx = ub[0] - ua[0];
    const float dy = ub[1] - ua[1];
    const float dz = ub[2] - ua[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The chunk's width as the device measures it (control code 74).
float device_chunk_width() {
    const GraphicsKernelState& k = GKSTAT();
    GraphicsOrderBlock& o = GORDER();
    const int n = std::min(k.text_count, static_cast<int>(o.params.size()));
    // The codes go one to a parameter here, unlike the packed pairs of TXTORD, and their number is
    // passed negated in the first control parameter.
    for (int i = 0; i < n; ++i) o.param(i + 1) = k.text_codes[static_cast<std::size_t>(i)];
    o.control_param(1) = -n;
    const float length = static_cast<float>(n) * k.char_width;
    const std::array<float, 2> base = user_to_ndc(length * k.rotation_cos, length * k.rotation_sin);
    const float h = k.char_height;
    // The vector (0, h) is sheared to (h * shear, h) and then rotated, as glyph_offset does with
    // glyph points. Without shear, a rotation of 90 degrees gives (-h, 0).
    const std::array<float, 2> up = user_to_ndc(h * (k.rotation_cos * k.shear - k.rotation_sin),
                                                h * (k.rotation_cos + k.rotation_sin * k.shear));
    o.control_param(2) = real_word(base[0]);
    o.control_param(3) = real_word(base[1]);
    o.control_param(4) = real_word(up[0]);
    o.control_param(5) = real_word(up[1]);
    SNDCTL(5, 74);
    // Control parameters 2 and 3 carried the nominal baseline vector to the driver and are read
    // again after the call as its answer, then converted back to a length in user units.
    return ndc_length(word_real(o.control_param(2)), word_real(o.control_param(3)));
}

}  // namespace

// --- Attributes --------------------------------------------------------------------------------------

void SOFCHA(int SWITCH) {
    if (entry_check(90, -1) == 0) return;
    int value = SWITCH;
    if (!checked(value, 1, 0, 1)) return;
    GKSTAT().software_chars = value;
}

void CESCAP(int CODE) {
    if (entry_check(91, -1) == 0) return;
    // Only the low byte counts, and it is cut out before the range check: 300 is taken as 44, a
    // comma.
    int value = CODE & 255;
    if (!checked(value, 1, 32, 127)) return;
    GKSTAT().escape_char = value;
}

void CSIZES(float WIDTH, float HEIGHT) {
    if (entry_check(190, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    k.char_width = WIDTH;
    k.char_height = HEIGHT;
    k.char_size_set = true;
}

void CSIZEL(float WIDTH, float HEIGHT) {
    if (entry_check(191, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    // These are fractions of the character cell set by CSIZES: with a cell 10 wide, 0.7 makes
    // stroke glyphs of the simple font 7 wide for a full grid width of 4. The mark stays set until
    // order 4/7 goes out.
    k.glyph_width = WIDTH;
    k.glyph_height = HEIGHT;
    k.glyph_changed = 1;
}

void CSHEA(float SHEAR) {
    if (entry_check(192, -1) == 0) return;
    // Shear needs no change mark, because it reaches the device inside the up vector that HWTEXT
    // sends with each chunk.
    GKSTAT().shear = SHEAR;
}

void CROTAD(float DEGREES) {
    if (entry_check(194, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    // The factor is pi / 180. The sine and cosine are kept beside the angle because layout and
    // drawing use them directly, so the three must change together.
    k.rotation = DEGREES * 0.017453292f;
    k.rotation_sin = std::sin(k.rotation);
    k.rotation_cos = std::cos(k.rotation);
}

void CJUST(float JX, float JY) {
    if (entry_check(195, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    k.justify_x = JX;
    k.justify_y = JY;
    k.justify_changed = 1;
}

void CFONT(int FONT) {
    if (entry_check(196, -1) == 0) return;
    int value = FONT;
    if (!checked(value, 1, 0, 127)) return;
    GraphicsKernelState& k = GKSTAT();
    k.font = value;
    // Fonts 1 to 7 also select the proportional stroke font of that number; 0 and everything from
    // 8 up mean the simple font. Font 12 is thus sent to the device as 12 but drawn in strokes
    // with the simple font.
    k.software_font = value < 8 ? value : 0;
    k.set_font_changed = 1;
}

void CLANG(int SET) {
    if (entry_check(197, -1) == 0) return;
    int value = SET;
    if (!checked(value, 1, 0, 127)) return;
    GraphicsKernelState& k = GKSTAT();
    // Set 0 stands for set 2. Sets above 11 are kept for the device, while the stroke fonts fall
    // back to set 2 for them.
    k.char_set = value == 0 ? 2 : value;
    k.set_font_changed = 1;
}

// --- Entry points of text -------------------------------------------------------------------------------

void CHARA(std::span<const int> CODES, int COUNT) {
    if (entry_check(141, 0) == 0) return;
    // The string is only a placeholder: code_at does not look at it when the form is kFormCodes.
    TXTOUT(CODES, COUNT, " ", 1, kFormCodes);
}

void CHARC(std::string_view TEXT) {
    if (entry_check(145, 0) == 0) return;
    TXTOUT({}, 0, TEXT, static_cast<int>(TEXT.size()), kFormText);
}

void DATCXC(std::string_view TEXT, int LENGTH, float& WIDTH, int& LINES) {
    if (entry_check(316, -1) == 0) return;
    TXTEXT({}, 0, TEXT, LENGTH, kFormText, WIDTH, LINES);
}

// --- The text routine -----------------------------------------------------------------------------------

void TXTOUT(std::span<const int> CODES, int COUNT, std::string_view TEXT, int LENGTH, int FORM) {
    GraphicsKernelState& k = GKSTAT();
    // Any state other than kScanFull makes the first pass of the loop clear the line vector.
    int state = kScanEnd;
    // While this is set, MOVPEN keeps the text in the plane of the current z. It must be cleared
    // again on leaving.
    k.two_d = 1;
    // Letter case and position live here, outside TXTSCN, so that each call goes on where the
    // previous chunk ended.
    int letter_case = 1;
    int position = 0;

    // Without justification no measuring pass is needed, and the current position stays at the end
    // of the text instead of being restored.
    const bool justified = std::fabs(k.justify_x) + std::fabs(k.justify_y) >= 1.0e-6f;
    const std::array<float, 3> saved_position = k.position;
    const std::array<float, 4> saved_transformed = k.transformed;
    bool draw = true;
    if (justified) {
        float width = 0.0f;
        int lines = 0;
        // The measuring pass scans the whole text first. If it stops at an error, that error has
        // been reported, and drawing is skipped so that the same scan does not report it again.
        if (TXTEXT(CODES, COUNT, TEXT, LENGTH, FORM, width, lines) == kScanStopped) {
            draw = false;
        } else {
            const float h = k.char_height;
            const float c = k.rotation_cos;
            const float s = k.rotation_sin;
            // The start moves back by justify_x of the widest line along the baseline and down by
            // justify_y of the character height across it. Unrotated, with width 8, height 2 and
            // justification 0.5 and 1, the move is (-4, -2).
            send_vector(k.justify_y * h * s - k.justify_x * width * c, -k.justify_y * h * c - k.justify_x * width * s,
                        0, 1, true);
        }
    }

    while (draw) {
        // A full buffer means the same line goes on, so the way back to its start must keep adding
        // up. After any other state a new line begins at zero.
        if (state != kScanFull) {
            k.line_dx = 0.0f;
            k.line_dy = 0.0f;
        }
        state = TXTSCN(CODES, COUNT, TEXT, LENGTH, FORM, letter_case, position);
        if (k.text_count > 0) {
            if (k.software_chars != 0) {
                SWTEXT();
            } else {
                HWTEXT();
            }
        }
        if (state == kScanStopped) break;
        if (state == kScanNewLine) {
            // TXTBOX has made the line vector point back to the start of the line; a new line adds
            // one character height downwards. Unrotated, three characters of width 2 and height 4
            // give (-6, 0), which becomes (-6, -4).
            k.line_dx += k.char_height * k.rotation_sin;
            k.line_dy -= k.char_height * k.rotation_cos;
        }
        if (state == kScanReturn || state == kScanNewLine) send_vector(k.line_dx, k.line_dy, 0, 1, true);
        if (state == kScanEnd) break;
    }

    if (justified) {
        // The reference point is the current position again; the device's
        // pen is elsewhere, so the next draw begins with a move.
        k.position = saved_position;
        k.transformed = saved_transformed;
        k.position_unsent = 1;
    }
    k.two_d = 0;
}

int TXTSCN(std::span<const int> CODES, int COUNT, std::string_view TEXT, int LENGTH, int FORM, int& CASE,
           int& POSITION) {
    GraphicsKernelState& k = GKSTAT();
    k.text_count = 0;
    // Position 0 marks a new text and clears the scan state. On later calls the run of zero codes
    // carries over, so it is counted across chunk borders.
    if (POSITION <= 0) {
        POSITION = 0;
        k.upper_shift = 0;
        k.nul_run = 0;
    }
    const auto store = [&](int code) {
        k.text_codes[static_cast<std::size_t>(k.text_count++)] = code;
        // True when the buffer has just been filled. A text that fills it exactly returns
        // kScanFull, and the next call returns kScanEnd with no characters, which is why callers
        // test text_count first.
        return k.text_count == kTextChunk;
    };
    for (;;) {
        int code = code_at(CODES, COUNT, TEXT, LENGTH, FORM, ++POSITION);
        if (code < 0) return kScanEnd;
        // The shift applies before the escape test, so a shifted escape character is stored as a
        // character: with escape code 36 it becomes 164 and starts no control.
        if (k.upper_shift != 0) {
            code += 128;
            k.upper_shift = 0;
        }
        if (FORM != kFormNumber && code == k.escape_char) {
            const int next = code_at(CODES, COUNT, TEXT, LENGTH, FORM, ++POSITION);
            if (next == k.escape_char) {
                // The escape character itself, stored as it is.
                if (store(next)) return kScanFull;
                continue;
            }
            switch (next) {
                // An escape with nothing after it ends the text just as a period does.
                case -1:
                case '.':
                    return kScanEnd;
                case 'C':
                    return kScanReturn;
                case 'N':
                    return kScanNewLine;
                case 'P':
                    continue;
                case 'U':
                    CASE = 1;
                    continue;
                case 'L':
                    CASE = 0;
                    continue;
                case 'S':
                    k.upper_shift = 1;
                    continue;
                default:
                    report_error(kTextStopped, 0);
                    return kScanStopped;
            }
        }
        if (code == 0) {
            // One or two zero codes in a row pass and become spaces below; the third stops the
            // text. A shifted zero is 128 by now and breaks the run.
            if (++k.nul_run >= 3) {
                report_error(kTextStopped, 0);
                return kScanStopped;
            }
        } else {
            k.nul_run = 0;
        }
        // The range goes past Z to the closing bracket: 65 becomes 97, and 93 becomes 125, a
        // closing brace. Shifted codes lie above it and are not changed.
        if (CASE == 0 && code >= 65 && code <= 93) code += 32;
        if (code < 32) code = 32;
        // Codes without a glyph become spaces. In font 6 the glyphs of 175 and 224 are neighbours,
        // 175 - 31 = 144 and 224 - 79 = 145, so 176 to 223 are empty. In the other proportional
        // fonts 127 and 160 are neighbours, 96 and 97, so 128 to 159 are.
        if (k.software_chars != 0 && k.software_font == 6) {
            if (code >= 176 && code <= 223) code = 32;
        } else if (code >= 128 && code <= 159) {
            code = 32;
        }
        if (store(code)) return kScanFull;
    }
}

int TXTEXT(std::span<const int> CODES, int COUNT, std::string_view TEXT, int LENGTH, int FORM, float& WIDTH,
           int& LINES) {
    GraphicsKernelState& k = GKSTAT();
    // The device is asked only for device characters under routine number 316, the number DATCXC
    // passes to entry_check, with a picture and a device present and bit 256 set in its record.
    // Otherwise widths come from chunk_width.
    const bool on_device = k.report[kReportRoutine] == 316 && k.software_chars == 0 && k.picture > 0 &&
                           k.device_index > 0 && (current_device().record[1] & 256) != 0;
    // Pending font, glyph size and justification must reach the device first, or it would measure
    // with the old values.
    if (on_device) send_missing_changes();

    WIDTH = 0.0f;
    LINES = 1;
    int letter_case = 1;
    int position = 0;
    float line = 0.0f;
    int state = kScanEnd;
    do {
        state = TXTSCN(CODES, COUNT, TEXT, LENGTH, FORM, letter_case, position);
        if (k.text_count > 0) line += on_device ? device_chunk_width() : chunk_width();
        // A stop leaves WIDTH with the widest of the lines completed before it; the unfinished
        // line is not counted.
        if (state == kScanStopped) break;
        if (state != kScanFull) {
            // A line ends at its last glyph, not at its last cell: five simple characters of width
            // 2 with glyph width 0.7 measure 10 - 0.6 = 9.4. An empty line comes out negative at a
            // positive gap and does not lower the maximum.
            WIDTH = std::max(WIDTH, line - trailing_gap(k));
            line = 0.0f;
        }
        if (state == kScanNewLine) ++LINES;
    } while (state != kScanEnd);
    return state;
}

// Works out the chunk's advance and up vectors, which both drawers rely on afterwards, and takes
// the advance off the line vector. VISIBILITY is written only while clipping is on, so the caller
// must set it beforehand to the value it wants without clipping.
void TXTBOX(int& VISIBILITY) {
    GraphicsKernelState& k = GKSTAT();
    const float w = chunk_width();
    const float c = k.rotation_cos;
    const float s = k.rotation_sin;
    const float h = k.char_height;
    k.chunk_advance = {w * c, w * s};
    k.chunk_up = {h * (c * k.shear - s), h * (c + s * k.shear)};
    if (k.clipping != 0) {
        const std::array<float, 3>& p = k.position;
        const float ax = k.chunk_advance[0], ay = k.chunk_advance[1];
        const float ux = k.chunk_up[0], uy = k.chunk_up[1];
        // The corners are the origin, the end of the baseline, the top above the origin and the
        // top above the end, all at the current z.
        const std::array<float, 12> corners{p[0],      p[1],      p[2], p[0] + ax,      p[1] + ay,      p[2],
                                            p[0] + ux, p[1] + uy, p[2], p[0] + ax + ux, p[1] + ay + uy, p[2]};
        VISIBILITY = BOXTST(corners, 4);
    }
    k.line_dx -= k.chunk_advance[0];
    k.line_dy -= k.chunk_advance[1];
}

void SWTEXT() {
    GraphicsKernelState& k = GKSTAT();
    const int clipping = k.clipping;
    // With clipping off this value stays, and being neither 0 nor 4 it takes neither of the
    // shortcuts below.
    int visibility = 2;
    k.relative = 1;
    TXTBOX(visibility);

    if (k.software_font > 0) {
        // A chunk wholly inside needs no clipping of its strokes. The old setting is put back
        // before each return.
        if (visibility == 0) k.clipping = 0;
        // PROPDR adds the chunk advance to the position itself, so this path returns without doing
        // it again.
        PROPDR();
        k.clipping = clipping;
        return;
    }
    if (k.clipping != 0) {
        if (visibility == 4) {
            // A chunk wholly outside draws nothing, but the position must still pass over it for
            // the text that follows.
            send_vector(k.chunk_advance[0], k.chunk_advance[1], 0, 1, true);
            k.clipping = clipping;
            return;
        }
        if (visibility == 0) k.clipping = 0;
    }
    const float step_x = k.char_width * k.rotation_cos;
    const float step_y = k.char_width * k.rotation_sin;
    for (int i = 0; i < k.text_count; ++i) {
        STKCHR(k.text_codes[static_cast<std::size_t>(i)]);
        // STKCHR leaves the pen at the end of its last stroke, so the step to the next origin is
        // shortened by that much: with step 10 and an end at (7, 0) the move is (3, 0).
        send_vector(step_x - k.stroke_end_x, step_y - k.stroke_end_y, 0, 1, false);
    }
    // The strokes and steps went through MOVREL, which does not touch the position, so the whole
    // advance is added once here.
    k.position[0] += k.chunk_advance[0];
    k.position[1] += k.chunk_advance[1];
    k.clipping = clipping;
}

void HWTEXT() {
    GraphicsKernelState& k = GKSTAT();
    // Without clipping the chunk counts as wholly inside: all characters are drawn and no closing
    // move is needed.
    int visibility = 0;
    TXTBOX(visibility);
    const int clipping = k.clipping;
    // Switched off only after TXTBOX, which needs the setting for its test. From here on whole
    // characters are selected instead of vectors being clipped.
    k.clipping = 0;

    const int n = k.text_count;
    const float ax = k.char_width * k.rotation_cos;
    const float ay = k.char_width * k.rotation_sin;
    int first = 1;  // the run of characters drawn, from 1
    int length = n;
    std::array<float, 2> run_advance = k.chunk_advance;
    std::array<float, 2> rest{};
    // A chunk partly inside is reduced to its first unbroken run of characters that are inside. If
    // 3 to 7 of 10 are, the pen moves 2 steps, a run of 5 is drawn, and 3 steps remain for the
    // closing move.
    if (visibility == 1) {
        const float fx = k.glyph_width;
        const float fy = k.glyph_height;
        // The test box is the glyph and not the cell, so a character still counts as inside when
        // only the gap beside or above it sticks out.
        const float ux = k.chunk_up[0] * fy, uy = k.chunk_up[1] * fy;
        int start = 0;
        int end = n;
        for (int i = 1; i <= n; ++i) {
            const std::array<float, 3>& p = k.position;
            const float ox = p[0] + static_cast<float>(i - 1) * ax;
            const float oy = p[1] + static_cast<float>(i - 1) * ay;
            const std::array<float, 12> corners{ox,      oy,      p[2], ox + fx * ax,      oy + fx * ay,      p[2],
                                                ox + ux, oy + uy, p[2], ox + fx * ax + ux, oy + fx * ay + uy, p[2]};
            // A character that is only partly inside counts as outside, since the device gets
            // whole characters.
            const bool inside = BOXTST(corners, 4) == 0;
            if (start == 0 && inside) start = i;
            if (start > 0 && !inside) {
                end = i - 1;
                break;
            }
        }
        if (start == 0) {
            // No character fits, so the chunk is treated as invisible: no text order, only the
            // move over the full advance.
            visibility = 4;
        } else {
            if (start > 1) {
                const float t = static_cast<float>(start - 1);
                send_vector(t * ax, t * ay, 0, 1, true);
            }
            first = start;
            length = end - start + 1;
            run_advance = {static_cast<float>(length) * ax, static_cast<float>(length) * ay};
            if (end < n) {
                const float r = static_cast<float>(n - end);
                rest = {r * ax, r * ay};
            } else {
                // The run reaches the end of the chunk, so nothing remains to be moved over. The
                // value is not 4 and not above 0, so the run is drawn and the closing move is
                // skipped.
                visibility = -1;
            }
        }
    }

    if (visibility != 4) {
        // Only a mark of 1 is sent here. A mark of 2 is already in the recording and waits for
        // send_missing_changes.
        if (k.set_font_changed == 1) {
            send_font_and_set();
            k.set_font_changed = mark_after_send();
        }
        send_vector(k.chunk_up[0], k.chunk_up[1], 1, 3, false);
        // The up vector before it leaves the position alone, but this one goes through MOVPEN and
        // carries the position to the end of the run.
        send_vector(run_advance[0], run_advance[1], 1, 2, true);
        if (k.glyph_changed == 1) {
            send_glyph_fractions();
            k.glyph_changed = mark_after_send();
        }
        if (k.justify_changed == 1) {
            send_justification();
            k.justify_changed = mark_after_send();
        }
        TXTORD(7, 1, std::span<const int>(k.text_codes).subspan(static_cast<std::size_t>(first - 1)), length);
    }
    if (visibility > 0) {
        // Nothing was moved for an invisible chunk, so the rest is its whole advance.
        if (visibility == 4) rest = k.chunk_advance;
        send_vector(rest[0], rest[1], 0, 1, true);
    }
    k.clipping = clipping;
}

void MOVPEN() {
    GraphicsKernelState& k = GKSTAT();
    if (k.relative == 0) {
        // Flat output gives only x and y, so a point takes over the current z; a relative move
        // gets z 0 below for the same reason.
        if (k.two_d != 0) k.point[2] = k.position[2];
        k.position = {k.point[0], k.point[1], k.point[2]};
        // The fourth component is 1 for a point and 0 for a vector, as usual in homogeneous
        // coordinates, where a translation leaves a vector unchanged.
        k.point[3] = 1.0f;
    } else {
        if (k.two_d != 0) k.point[2] = 0.0f;
        for (std::size_t i = 0; i < 3; ++i) k.position[i] += k.point[i];
        k.point[3] = 0.0f;
    }
    PNTOUT();
}

void MOVREL() {
    GraphicsKernelState& k = GKSTAT();
    // Unlike MOVPEN this neither updates the position nor looks at k.relative, which the caller
    // must have set before.
    k.point[2] = 0.0f;
    k.point[3] = 0.0f;
    PNTOUT();
}

void TXTORD(int CLASS, int SUBCLASS, std::span<const int> CODES, int COUNT) {
    GraphicsOrderBlock& o = GORDER();
    // Two characters fit into one parameter, so the limit is twice the number of parameters. A
    // negative count becomes 0.
    const int n = std::clamp(COUNT, 0, std::min(static_cast<int>(CODES.size()), 2 * static_cast<int>(o.params.size())));
    const int words = (n + 1) / 2;
    for (int w = 0; w < words; ++w) {
        // The first character of a pair takes the high byte, and an odd last one is filled up with
        // 0: A, B, C become 16706 and 17152.
        const int high = CODES[static_cast<std::size_t>(2 * w)] & 255;
        const int low = 2 * w + 1 < n ? CODES[static_cast<std::size_t>(2 * w + 1)] & 255 : 0;
        o.param(w + 1) = high * 256 + low;
    }
    o.length = words + 1;
    // The class takes the lowest four bits, the subclass those above it, and the character count
    // starts at bit 8: order 7/1 with 3 characters is 7 + 16 + 768 = 791. The count shows whether
    // the last low byte is a character or filling.
    o.word = CLASS + 16 * SUBCLASS + 256 * n;
    SNDCUR();
}

}  // namespace vantel
