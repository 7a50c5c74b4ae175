// The printer driver: its order and control interpreters over the drawing it
// shares with the screen driver, pages as print jobs, the device data answer,
// and the lower layer that opens the printer and draws on its page with the
// logical page turned and placed within the margins.
#include "graphics/drivers/windows/printer_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/windows/drawing_core.h"
#include "graphics/kernel/driver_interface.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace vantel {

namespace {

constexpr std::string_view kDocument = "TAVO Printer";
constexpr int kPendingNoPrinter = 233;  // error 023, severity 3: the run goes on without the printer

// Colours of the default table, indices 2 to 15.
constexpr std::array<std::array<int, 3>, 14> kDefaultColours{{
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {219, 147, 112},
    {35, 107, 142}, {255, 127, 0}, {219, 112, 219}, {204, 127, 50}, {204, 50, 50}, {142, 35, 107}, {165, 42, 42},
}};

// The part of the state that the order and control interpreters keep. open_device replaces it as a
// whole, carrying over only page_empty and the character set it has just read.
struct PrinterUpper : DrawingState {
    // Error number that control code 3 hands over and clears; 0 means nothing to report.
    int pending = 0;
    int page_empty = 0;  // 1 after a new page, 0 after any drawing order
    int printable_width = 0, printable_height = 0;  // pixels
    int printable_mm = 0;
};

// State of the lower layer. A context of 0 means no printer is open, and the drawing routines then
// put nothing on paper. wp_open_printer starts it afresh but keeps the two handles.
struct PrinterLower {
    PrinterHandle context = 0;
    int page_drawn = 0;  // something was drawn on the current page
    int rotation = 0;    // 0, or the logical page turned by 90 degrees one way (1) or the other (-1)
    // Both are taken after the turn: on a turned page page_h is the extent across the paper and
    // page_w the extent down it.
    int page_w = 0, page_h = 0;  // the logical page in pixels
    int mx = 0, my = 0;          // one millimetre in pixels on each axis
    int pen_unit = 1;            // pixels of one unit of line width
    int main_handle = 0, instance = 0;
    ColourTable colours{};
    DrawingFont font;
};

PrinterUpper upper;
PrinterLower lower;

const DrawingTargets& targets() {
    static const DrawingTargets t{wp_polyline, wp_fill_polygon, wp_text, wp_pixel_row, wp_set_colours};
    return t;
}

// The surface is asked for anew at each use, so no drawing routine holds on to one across a change
// of page.
SurfaceHandle page() { return lower.context != 0 ? printer_page_surface(lower.context) : 0; }

// Device pixels of the upper layer (y upward) as the paper's pixels.
void to_paper(int x, int y, int& px, int& row) {
    // The shift by mx and my keeps the drawing off the paper's edge. With page_w 4000, page_h 3000
    // and both margins 10, the origin lands at pixel 2990, row 3990 for rotation 1, and x runs up
    // the paper while y runs to the left. For rotation -1 it lands at pixel 10, row 10, with x
    // running down and y to the right. Unturned it is pixel 10, row 2990, and only y is reversed.
    if (lower.rotation == 1) {
        px = lower.page_h - y - lower.mx;
        row = lower.page_w - x - lower.my;
    } else if (lower.rotation == -1) {
        px = y + lower.mx;
        row = x + lower.my;
    } else {
        px = x + lower.mx;
        row = lower.page_h - y - lower.my;
    }
}

// The fields of the profile's "device" entry: the device name up to the
// first comma, then the driver and the port, each ended by a comma or a blank.
bool printer_entry(std::string& device, std::string& driver, std::string& port) {
    const std::string entry = default_printer_entry();
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) return false;
    device = entry.substr(0, comma);
    std::size_t at = comma + 1;
    const auto field = [&](std::string& out) {
        // npos is the largest value, so min picks whichever separator comes first, and npos
        // remains only when neither is left.
        const std::size_t end = std::min(entry.find(',', at), entry.find(' ', at));
        out = entry.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // After the last field the position is the end of the entry, where substr still yields an
        // empty string; a missing port therefore comes out empty and the entry is refused below.
        // "Laser,winspool,LPT1:" gives Laser, winspool and LPT1:.
        at = end == std::string::npos ? entry.size() : end + 1;
    };
    field(driver);
    field(port);
    return !device.empty() && !driver.empty() && !port.empty();
}

// Puts style, width and colour back to their start values for a new picture or drawing. The
// mapping is recomputed only when it is marked invalid; text attributes and the current position
// stay.
void begin_drawing() {
    if (upper.valid == 0) drawing_recompute(upper);
    upper.style = 1;
    upper.line_width = 0;
    upper.colour = 1;
}

// Control code 0: opens the printer, then rebuilds the upper state from the lower layer's answer.
// The steps depend on each other: handles before the opening, the state reset before the answer is
// stored, the unit before the mapping.
void open_device() {
    GraphicsOrderBlock& o = GORDER();
    const int char_set = o.control_param(3) & 255;
    o.control_param(4) = 4;
    o.control_param(5) = 289;
    o.control_param(6) = 35;
    std::array<int, 20> options{};
    std::array<float, 1> reals{};
    std::array<int, 1> lengths{};
    std::array<std::string, 1> texts{};
    INQKST(options, 16, reals, 0, lengths, texts, 0);
    wp_set_handles(options[13], options[14]);
    std::array<int, 5> answer{};
    int status = 0;
    wp_open_printer(o.control_param(16), o.control_param(15), answer, status);
    const int page_empty = upper.page_empty;
    upper = PrinterUpper{};
    // The reset also drops lines and polygon vertices still gathered. page_empty survives it, so
    // opening again does not change whether the next clear asks for a new page.
    upper.page_empty = page_empty;
    upper.char_set = char_set;
    if (status != 0) {
        // Set after the reset, which would otherwise wipe it. The rest keeps its defaults, such as
        // highest colour index 1 and a unit of one pixel.
        upper.pending = kPendingNoPrinter;
        return;
    }
    upper.highest = answer[3];
    upper.printable_width = answer[0];
    upper.printable_height = answer[1];
    upper.printable_mm = answer[2];
    // One unit is the shorter printable side, and at least 1 because it is a divisor below. A
    // printable area of 4000 by 3000 pixels gives a unit of 2999, a width of 3999 / 2999 = 1.333
    // units and a height of 1; if it is 200 mm wide, a unit measures about 0.15 m.
    const int unit = std::max(1, std::min(answer[0] - 1, answer[1] - 1));
    upper.act_unit = static_cast<float>(unit);
    upper.act_width = answer[0] - 1;
    upper.act_height = answer[1] - 1;
    upper.width_units = static_cast<float>(upper.act_width) / upper.act_unit;
    upper.height_units = static_cast<float>(upper.act_height) / upper.act_unit;
    upper.unit_metres = static_cast<float>(answer[2]) * upper.act_unit /
                        static_cast<float>(std::max(1, answer[0] - 1)) / 1000.0f;
    // The limit grows with the triangular number of k, and k stops at 26: highest index 3 gives 6
    // * 24 = 144, highest index 255 gives 351 * 24 = 8424.
    const int k = std::min(upper.highest, 26);
    upper.pattern_limit = k * (k + 1) / 2 * 24;
    drawing_recompute(upper);
    wp_init_font();
    // Indices 0 and 1 were set when the printer was opened, so a two-colour printer needs nothing
    // here. Highest index 7 sends six triples for indices 2 to 7; the cap of 15 matches the 14
    // entries of the default table.
    if (upper.highest > 1) {
        const int last = std::min(upper.highest, 15);
        std::vector<int> words;
        for (int c = 2; c <= last; ++c) {
            for (int v : kDefaultColours[static_cast<std::size_t>(c - 2)]) words.push_back(v);
        }
        wp_set_colours(2, words, last - 1);
    }
}

// Answers from the values open_device stored, so it has to come after it. The fifth real is the
// size of one pixel in device units.
void device_data() {
    static constexpr std::array<int, 16> kFirst{0, 0, 10, 0, 0, 0, 0, 4, 1, 1, 1, 0, 33, 16, 1, 3};
    static constexpr std::array<int, 1> kLast{1};
    drawing_answer_words(upper, kFirst, kLast);
    const std::array<float, 6> reals{upper.width_units, upper.height_units, 10000.0f, upper.unit_metres,
                                     1.0f / upper.act_unit, 0.1f};
    drawing_answer_reals(reals);
}

void release_font() { drawing_release_font(lower.font); }

}  // namespace

// --- Upper layer ------------------------------------------------------------------------------------

void DRVWPR(int& FUNCTION) {
    // Entry point of the driver: 2 carries an order, 3 closes the printer, 4 is a control call;
    // other function codes are ignored.
    if (FUNCTION == 2) {
        WPRORD();
    } else if (FUNCTION == 3) {
        // Lines still gathered belong to the last page.
        if (lower.context != 0) drawing_update(upper, targets());
        wp_close_printer();
    } else if (FUNCTION == 4) {
        WPRCTL();
    }
}

void WPRORD() {
    GraphicsOrderBlock& o = GORDER();
    // The low four bits are the class, the next four the subclass and the rest the argument: 0x348
    // is class 8, subclass 4, argument 3. The shift is done unsigned, so a word with its top bit
    // set still gives a positive argument.
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    // This has to precede the shared interpreter, since orders handled there return at once. The
    // page counts as used as soon as such an order arrives, whether or not it leaves a mark.
    if ((cls == 5 && sub == 3) || cls == 7 || (cls == 8 && sub == 11) || (cls == 11 && sub == 6)) {
        upper.page_empty = 0;
    }
    if (drawing_order(upper, targets())) return;
    switch (cls) {
        case 8:
            // A clear with an argument of 255 or more is ignored.
            if (sub == 4 && argument < 255) WPRPAG();
            return;
        case 10:
            upper.picture = order_identifier(o.word);
            // An identifier of 1 or more opens a picture with fresh attributes; any other ends it,
            // and the lines still gathered are drawn.
            if (upper.picture >= 1) {
                begin_drawing();
            } else {
                drawing_flush(upper, targets());
            }
            return;
        case 13:
            if (sub == 1) {
                drawing_flush(upper, targets());
                begin_drawing();
            }
            return;
        default: return;  // class 2 (device windows) and the rest: nothing on a printer
    }
}

// Carries out the clear order. Clears that follow one another with no drawing between them yield a
// single new page, because page_empty stays 1 until a drawing order arrives.
void WPRPAG() {
    // What was drawn before the clear belongs to the page before it.
    drawing_update(upper, targets());
    if (upper.page_empty == 0) {
        wp_new_page();
        upper.page_empty = 1;
    }
    upper.c_colour = -1;
    upper.c_style = -1;
}

void WPRCTL() {
    GraphicsOrderBlock& o = GORDER();
    // Only the low six bits choose the action, so control code 65 arrives at case 1 and 74 at case
    // 10.
    switch (o.control & 63) {
        case 0: open_device(); return;
        case 1: device_data(); return;
        case 3:
            // Reading the error clears it, so a failed opening is reported once.
            o.control_param(1) = upper.pending;
            upper.pending = 0;
            return;
        case 7: drawing_update(upper, targets()); return;
        case 9:
            // Drops an error that was never asked for; gathered lines are drawn only while a
            // picture is open.
            upper.pending = 0;
            if (upper.picture != 0) drawing_flush(upper, targets());
            return;
        case 10: drawing_text_width(upper, targets(), upper.act_unit); return;
        default: return;
    }
}

// --- Lower layer --------------------------------------------------------------------------------------

void wp_set_handles(int MAIN, int INSTANCE) {
    lower.main_handle = MAIN;
    lower.instance = INSTANCE;
}

// Opens the default printer, starts the first job and page, and settles the turn, margins and
// colours. STATUS stays -1 on each early return and ANSWER is then left untouched. On success
// ANSWER holds the printable width and height in pixels, the printable width in millimetres, and
// the highest colour index twice.
void wp_open_printer(int COLOURS, int ORIENTATION, std::span<int, 5> ANSWER, int& STATUS) {
    // The old printer is closed before the state is replaced, which would lose its context and
    // font handle.
    if (lower.context != 0) wp_close_printer();
    const int main = lower.main_handle, instance = lower.instance;
    lower = PrinterLower{};
    lower.main_handle = main;
    lower.instance = instance;
    STATUS = -1;
    std::string device, driver, port;
    if (!printer_entry(device, driver, port)) return;
    lower.context = printer_open(device, driver, port);
    PrinterCapabilities caps;
    if (lower.context == 0 || !printer_capabilities(lower.context, caps)) return;
    printer_start_document(lower.context, kDocument);
    printer_start_page(lower.context);
    lower.page_drawn = 0;
    // The millimetre sizes are divisors below, so a reported 0 becomes 1.
    int width = caps.width, height = caps.height, width_mm = std::max(1, caps.width_mm),
        height_mm = std::max(1, caps.height_mm);
    // One unit of line width is 0.15 mm, cut to whole pixels and at least 1. At 4800 pixels over
    // 200 mm there are 24 to the millimetre, and 24 / 10 * 1.5 = 3.6 gives 3 pixels.
    lower.pen_unit = std::max(1, static_cast<int>(static_cast<float>(caps.width) / static_cast<float>(width_mm) / 10.0f * 1.5f));
    // Orientation 1 wants an upright page and 2 a wide one. The page is turned only when the paper
    // has the other shape; square paper and other orientation values leave it unturned.
    if (ORIENTATION == 1 && width_mm > height_mm) lower.rotation = 1;
    if (ORIENTATION == 2 && width_mm < height_mm) lower.rotation = -1;
    if (lower.rotation != 0) {
        // From here on the sizes are those of the logical page, as to_paper expects.
        std::swap(width, height);
        std::swap(width_mm, height_mm);
    }
    lower.page_w = width;
    lower.page_h = height;
    lower.mx = width / width_mm;
    lower.my = height / height_mm;
    // The clamp limits the count to 256, so 24 bits per pixel give 256 colours and 1 bit gives 2.
    // A positive COLOURS overrides this and becomes the highest index itself: 15 gives 16 colours.
    // With COLOURS 0 a raster printer gets at least 256.
    int colours = 1 << std::clamp(caps.bits_per_pixel, 0, 8);
    if (COLOURS > 0) colours = COLOURS + 1;
    if (COLOURS == 0 && caps.raster) colours = std::max(colours, 256);
    const std::uint32_t white = 0xFFFFFF;
    // Entries sit at index + 3. An index nobody has defined prints white, that is, invisibly on
    // the paper.
    lower.colours.fill(white);
    lower.colours[3] = white;       // colour 0: the paper
    lower.colours[4] = 0;           // colour 1: black
    lower.colours[2] = 0;           // -1 black
    lower.colours[1] = white;       // -2 white
    lower.colours[0] = 0xC0C0C0;    // -3 light grey
    // A margin of one millimetre comes off both sides: 4800 pixels over 200 mm leave 4800 - 48 =
    // 4752 pixels and 198 mm.
    ANSWER[0] = width - 2 * lower.mx;
    ANSWER[1] = height - 2 * lower.my;
    ANSWER[2] = width_mm - 2;
    ANSWER[3] = colours - 1;
    ANSWER[4] = colours - 1;
    STATUS = 0;
}

// Releases the font even when no printer is open. The page is ended only if something was drawn on
// it, the document in either case, and the context is then set to 0 so that a repeated call stops
// early.
void wp_close_printer() {
    release_font();
    if (lower.context == 0) return;
    if (lower.page_drawn != 0) printer_end_page(lower.context);
    printer_end_document(lower.context);
    printer_close(lower.context);
    lower.context = 0;
    lower.page_drawn = 0;
}

// Each page is a print job of its own: the document is ended and a new one started on the same
// context, so font, colours and margins carry over.
void wp_new_page() {
    if (lower.context == 0) return;
    if (lower.page_drawn != 0) printer_end_page(lower.context);
    printer_end_document(lower.context);
    lower.page_drawn = 0;
    printer_start_document(lower.context, kDocument);
    printer_start_page(lower.context);
}

void wp_polyline(std::span<const int> X, std::span<const int> Y, int N, std::span<const int, 3> ATTRIBUTES) {
    const SurfaceHandle surface = page();
    const int n = std::clamp(N, 0, static_cast<int>(std::min(X.size(), Y.size())));
    if (surface == 0 || n == 0 || ATTRIBUTES[1] == 0) return;
    // Line style 0 has already returned without drawing. Style 2 marks only the end point: of 5
    // points just the one at index 4 is kept.
    const int first = ATTRIBUTES[1] == 2 ? n - 1 : 0;
    std::vector<int> xs, rows;
    for (int k = first; k < n; ++k) {
        int px = 0, row = 0;
        to_paper(X[static_cast<std::size_t>(k)], Y[static_cast<std::size_t>(k)], px, row);
        xs.push_back(px);
        rows.push_back(row);
    }
    // A lone point is doubled, giving the polyline a start and an end at the same place.
    if (xs.size() == 1) {
        xs.push_back(xs[0]);
        rows.push_back(rows[0]);
    }
    draw_polyline(surface, xs, rows, drawing_colour(lower.colours, ATTRIBUTES[0]),
                  std::max(ATTRIBUTES[2], 1) * lower.pen_unit, drawing_pen_style(ATTRIBUTES[1]));
    lower.page_drawn = 1;
}

void wp_fill_polygon(std::span<const int> X, std::span<const int> Y, int N, int COLOUR, int FILL) {
    // A solid fill gets an outline in its own colour; any other fill mode is outlined in colour 0,
    // the paper's. The interior takes COLOUR in both cases.
    wp_polygon(page(), X, Y, N, COLOUR, FILL == 1 ? COLOUR : 0);
}

void wp_polygon(int CONTEXT, std::span<const int> X, std::span<const int> Y, int N, int BRUSH, int PEN) {
    const int n = std::clamp(N, 0, static_cast<int>(std::min(X.size(), Y.size())));
    if (CONTEXT == 0 || n == 0) return;
    std::vector<int> xs(static_cast<std::size_t>(n)), rows(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        to_paper(X[i], Y[i], xs[i], rows[i]);
    }
    draw_polygon(CONTEXT, xs, rows, drawing_colour(lower.colours, BRUSH), drawing_colour(lower.colours, PEN));
    lower.page_drawn = 1;
}

int wp_text(std::span<const int> CHARS, int N, std::span<const int, 7> RECORD, int ESCAPEMENT, int DRAW, int& WIDTH) {
    const int n = std::clamp(N, 0, static_cast<int>(CHARS.size()));
    std::string text;
    for (int k = 0; k < n; ++k) text.push_back(static_cast<char>(CHARS[static_cast<std::size_t>(k)] & 255));
    // Escapement counts tenths of a degree, so a turned page adds or takes off 900 and the
    // baseline follows the logical x axis.
    const int escapement = ESCAPEMENT + 900 * lower.rotation;
    int x = 0, row = 0, w = 0;
    to_paper(RECORD[0], RECORD[1], x, row);
    // Runs even when nothing is to be drawn or no page exists, since the width comes from it. It
    // also changes the kept font, whose handle draw_text then uses.
    drawing_place_text(lower.font, text, RECORD, escapement, lower.rotation, x, row, w);
    const SurfaceHandle surface = page();
    if (DRAW != 0 && surface != 0 && n > 0) {
        draw_text(surface, x, row, text, lower.font.handle, escapement, drawing_colour(lower.colours, RECORD[2]));
        lower.page_drawn = 1;
    }
    WIDTH = w;
    return w;
}

void wp_set_colours(int FIRST, std::span<const int> RGB, int N) { drawing_set_colour_entries(lower.colours, FIRST, RGB, N); }

void wp_pixel_row(int X, int Y, std::span<const int> COLOURS, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(COLOURS.size()));
    if (page() == 0 || n == 0) return;
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) pixels.push_back(drawing_colour(lower.colours, COLOURS[static_cast<std::size_t>(k)]));
    int x = 0, row = 0;
    SurfaceHandle bitmap = 0;
    if (lower.rotation == 0) {
        // A row, from the first pixel to the right.
        bitmap = create_bitmap(n, 1);
        draw_pixels(bitmap, 0, 0, pixels);
        to_paper(X, Y, x, row);
    } else {
        // A column one pixel wide: down the paper for rotation -1, up it for 1.
        bitmap = create_bitmap(1, n);
        for (int k = 0; k < n; ++k) {
            // For rotation 1 the logical x axis runs up the paper, so the last pixel goes to the
            // top of the column.
            const std::size_t i = static_cast<std::size_t>(lower.rotation == -1 ? k : n - 1 - k);
            draw_pixels(bitmap, 0, k, std::span<const Rgb>(&pixels[i], 1));
        }
        // The bitmap is placed by its top left corner, which for rotation 1 belongs to the last
        // pixel: three pixels from X = 10 are placed by x = 12.
        to_paper(lower.rotation == -1 ? X : X + n - 1, Y, x, row);
    }
    wp_blit_bitmap(page(), bitmap, x, row);
    delete_surface(bitmap);
    lower.page_drawn = 1;
}

void wp_blit_bitmap(int CONTEXT, int BITMAP, int X, int Y) { drawing_blit(CONTEXT, BITMAP, X, Y); }

void wp_init_font() { drawing_init_font(lower.font); }

int printer_rotation() { return lower.rotation; }
int printer_pen_width_unit() { return lower.pen_unit; }

}  // namespace vantel
