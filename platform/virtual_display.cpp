// The virtual display: rasters for windows and bitmaps, recorded metafiles,
// PNG files, and the message queue with the input state tests script.
#include "platform/virtual_display.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/real_display.h"

namespace vantel {

namespace {

constexpr int kGlyphWidth = 12;
constexpr int kGlyphHeight = 20;
constexpr int kGlyphAscent = 16;  // rows above the baseline, as in the misc-fixed 10x20 font
// Two runs of glyphs lie end to end: characters 32 to 126 at indices 0 to 94, then 160 to 255 at
// indices 95 to 190. Each row is one 16-bit word whose bit 11 is the leftmost of the 12 columns,
// and draw_text relies on both layouts.
constexpr std::uint16_t kGlyphs[95 + 96][kGlyphHeight] = {
#include "platform/bitmap_font.inc"
};

using Call = std::function<void(SurfaceHandle)>;

// One type serves windows, bitmaps and metafile recordings. With both flags false it is a plain
// bitmap. A recording has a size but an empty pixel vector, so its w and h must not be used to
// index pixels.
struct Surface {
    bool window = false;
    bool recording = false;
    // Set only for a window surface, whose raster size is taken from this window's client area.
    WindowHandle owner = kNoWindow;
    int w = 0;
    int h = 0;
    std::vector<Rgb> pixels;
    std::vector<Call> calls;  // a metafile recording
    // Last point of the latest polyline drawn here, which pen_position reports. A polyline with
    // the Null style still moves it.
    int pen_x = 0;
    int pen_row = 0;
};

// All the state that reset_virtual_display clears. Surfaces sit in a std::map, so a Surface
// pointer stays valid while other surfaces are added or erased; code here creates scratch bitmaps
// while holding such pointers.
struct Display {
    std::map<SurfaceHandle, Surface> surfaces;
    std::map<WindowHandle, SurfaceHandle> window_surfaces;
    std::map<MetafileHandle, std::vector<Call>> metafiles;
    // Surfaces and metafiles draw from this one counter, so their numbers never coincide. It
    // starts at 1 because 0 is returned to mean no surface or no metafile.
    int next_handle = 1;
    std::deque<QueuedMessage> queue;
    std::map<int, WindowHandle> hot_keys;
    std::optional<std::string> clipboard;
    int modifiers = 0;
    std::map<WindowHandle, int> class_cursors;
    int cursor = 0;
    WindowHandle capture = kNoWindow;
    WindowHandle top = kNoWindow;
    // Makes screen_capabilities report failure; drawing and the queue do not look at it.
    bool fail = false;
};

// Built on first use, so other static initialisers may call in here whatever the order of
// initialisation.
Display& display() {
    static Display instance;
    return instance;
}

Surface* find(SurfaceHandle s) {
    auto it = display().surfaces.find(s);
    return it == display().surfaces.end() ? nullptr : &it->second;
}

// Rasters are at most 4096 pixels each way: a larger window keeps its first
// 4096 columns and rows, so no size asked for can exhaust the memory.
constexpr int kLargestRaster = 4096;

// Keeps the overlapping top left part of the old picture and gives new pixels their default value.
// Going from 10x10 to 6x20 keeps 6 columns of 10 rows. Negative sizes become 0, and an unchanged
// size returns early, so calling this before each drawing costs little.
void resize_raster(Surface& s, int w, int h) {
    w = std::clamp(w, 0, kLargestRaster);
    h = std::clamp(h, 0, kLargestRaster);
    if (w == s.w && h == s.h) return;
    std::vector<Rgb> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const int cw = std::min(w, s.w), ch = std::min(h, s.h);
    for (int r = 0; r < ch; ++r) {
        // Old and new rows have different strides, so the rows are copied one at a time with s.w
        // on the reading side and w on the writing side.
        std::copy_n(s.pixels.begin() + static_cast<std::ptrdiff_t>(r) * s.w, cw,
                    pixels.begin() + static_cast<std::ptrdiff_t>(r) * w);
    }
    s.pixels = std::move(pixels);
    s.w = w;
    s.h = h;
}

// The raster of surface S (a window's following its client size), or
// nullptr for a recording or no surface.
Surface* raster_of(Surface* s) {
    // A recording is turned away here because its pixel vector is empty although its size is not.
    if (s == nullptr || s->recording) return nullptr;
    if (s->window) {
        // The size is looked up again on each access, so nothing has to tell the surface when its
        // window is resized.
        const WindowRect c = client_rect(s->owner);
        resize_raster(*s, c.width(), c.height());
    }
    return s;
}

Surface* raster(SurfaceHandle handle) { return raster_of(find(handle)); }

// The surface to draw into, or nullptr; a recording keeps the call that
// RECORD makes (copying what it needs) instead.
template <typename Record>
Surface* target(SurfaceHandle handle, Record record) {
    // The stored call takes a surface handle and runs the public drawing function again. Playing
    // into a second recording therefore records the call there, and playing into a window picks up
    // its size at that moment. RECORD runs only for a recording, so ordinary drawing pays for no
    // copies.
    Surface* s = find(handle);
    if (s != nullptr && s->recording) {
        s->calls.push_back(record());
        return nullptr;
    }
    return raster_of(s);
}

// Clipping happens here pixel by pixel, so callers may pass coordinates outside the raster.
inline void put(Surface& s, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.w) + static_cast<std::size_t>(x)] = c;
}

// Inverting twice restores the pixel, since 255 - (255 - v) is v. Callers that want to undo a mark
// must touch each pixel once per call.
inline void invert(Surface& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    Rgb& p = s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.w) + static_cast<std::size_t>(x)];
    p = {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
         static_cast<std::uint8_t>(255 - p.b)};
}

// Whether the pixel at STEP along a line is on for the style.
bool style_on(PenStyle style, int step) {
    switch (style) {
        case PenStyle::Dot: return step % 6 < 3;
        case PenStyle::Dash: return step % 24 < 18;
        case PenStyle::DashDot: {
            const int k = step % 30;
            return k < 18 || (k >= 24 && k < 27);
        }
        default: return true;
    }
}

// A recorded call outlives the caller's arrays, so it must own its points rather than keep the
// span.
std::vector<int> copy_of(std::span<const int> v, std::size_t n) {
    return std::vector<int>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
}

// Keeps a coordinate far enough inside the integer range for the line arithmetic.
int bounded(int v) { return std::clamp(v, -1000000, 1000000); }

// A line from (x0, y0) to (x1, y1), the end point excluded as a pen draws it;
// PLOT(x, y, step) for each pixel.
template <typename Plot>
void walk_line(int x0, int y0, int x1, int y1, int& step, Plot plot) {
    // With coordinates held to a million either way, dx is at most 2000000, and the doubled error
    // below stays well inside an int.
    x0 = bounded(x0), y0 = bounded(y0), x1 = bounded(x1), y1 = bounded(y1);
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plot(x0, y0, step++);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void plot_wide(Surface& s, int x, int y, int width, Rgb c) {
    if (width <= 1) {
        put(s, x, y, c);
        return;
    }
    // Integer division puts the odd pixel to the right and below for even widths: width 3 covers
    // -1 to 1, width 4 covers -1 to 2.
    const int lo = -(width - 1) / 2;
    for (int j = lo; j < lo + width; ++j) {
        for (int i = lo; i < lo + width; ++i) put(s, x + i, y + j, c);
    }
}

}  // namespace

// --- Screen -------------------------------------------------------------------------------

bool screen_capabilities(ScreenCapabilities& caps) {
    caps = ScreenCapabilities{};
    // At a real display its pixels and millimetres are the screen's.
    real_screen_size(caps.width, caps.height, caps.width_mm, caps.height_mm);
    // The sizes are filled in even when the display is set to fail; only the result tells the
    // caller.
    return !display().fail;
}

// The outer rectangle around an empty client area at the origin consists of the frame alone, so
// its right edge is the frame's width. If that rectangle were (-4, -23, 4, 4), the frame would be
// 4 and the caption 23 - 4 = 19.
int frame_width() { return outer_rect_for_client({0, 0, 0, 0}).right; }
int caption_height() { return -outer_rect_for_client({0, 0, 0, 0}).top - frame_width(); }
int border_width() { return 0; }  // the virtual display draws no borders

// --- Surfaces -----------------------------------------------------------------------------

SurfaceHandle window_surface(WindowHandle window) {
    if (!window_exists(window)) return 0;
    Display& d = display();
    auto it = d.window_surfaces.find(window);
    if (it != d.window_surfaces.end() && find(it->second) != nullptr) return it->second;
    const SurfaceHandle h = d.next_handle++;
    Surface s;
    s.window = true;
    s.owner = window;
    const WindowRect c = client_rect(window);
    resize_raster(s, c.width(), c.height());
    d.surfaces.emplace(h, std::move(s));
    d.window_surfaces[window] = h;
    return h;
}

// Both maps must lose their entry together. This is the way to remove a window's surface, since
// delete_surface refuses windows.
void forget_window_surface(WindowHandle window) {
    Display& d = display();
    auto it = d.window_surfaces.find(window);
    if (it == d.window_surfaces.end()) return;
    d.surfaces.erase(it->second);
    d.window_surfaces.erase(it);
}

SurfaceHandle create_bitmap(int w, int h) {
    const SurfaceHandle handle = display().next_handle++;
    Surface s;
    resize_raster(s, w, h);
    display().surfaces.emplace(handle, std::move(s));
    return handle;
}

void delete_surface(SurfaceHandle surface) {
    Surface* s = find(surface);
    // Bitmaps and unfinished recordings can be deleted here. A window's surface stays, because
    // window_surfaces still refers to it.
    if (s == nullptr || s->window) return;
    display().surfaces.erase(surface);
}

// The span points straight into the raster: it is good only until the surface is erased or its
// raster takes another size, which for a window can happen at the next access after a resize.
std::span<const Rgb> surface_pixels(SurfaceHandle surface, int& w, int& h) {
    w = h = 0;
    const Surface* s = raster(surface);
    if (s == nullptr) return {};
    w = s->w;
    h = s->h;
    return s->pixels;
}

// Unlike surface_pixels this also answers for a recording, with the size given to begin_metafile;
// play_metafile asks it about whatever target it is given.
void surface_size(SurfaceHandle surface, int& w, int& h) {
    w = h = 0;
    const Surface* s = find(surface);
    if (s == nullptr) return;
    raster(surface);  // a window's raster follows its client size first
    w = s->w;
    h = s->h;
}

// Reads the raster as it stands, without first fitting a window's to its client size. Points
// outside it, recordings and unknown handles give a default Rgb.
Rgb surface_pixel(SurfaceHandle surface, int x, int row) {
    const Surface* s = find(surface);
    if (s == nullptr || s->recording || x < 0 || row < 0 || x >= s->w || row >= s->h) return {};
    return s->pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(s->w) + static_cast<std::size_t>(x)];
}

// --- Drawing ------------------------------------------------------------------------------

void draw_polyline(SurfaceHandle handle, std::span<const int> x, std::span<const int> row,
                   Rgb colour, int width, PenStyle style) {
    const std::size_t n = std::min(x.size(), row.size());
    if (n == 0) return;
    Surface* s = target(handle, [&]() -> Call {
        return [xs = copy_of(x, n), ys = copy_of(row, n), colour, width, style](SurfaceHandle t) {
            draw_polyline(t, xs, ys, colour, width, style);
        };
    });
    if (s == nullptr) return;
    // The pen moves before the style is tested, so a Null polyline is a pure move.
    s->pen_x = x[n - 1];
    s->pen_row = row[n - 1];
    if (style == PenStyle::Null) return;
    int step = 0;
    const int margin = width;
    for (std::size_t i = 1; i < n; ++i) {
        const int xa = bounded(x[i - 1]), ya = bounded(row[i - 1]), xb = bounded(x[i]), yb = bounded(row[i]);
        // A segment is skipped only when both ends lie beyond the same side. The margin of one pen
        // width keeps lines just off the raster whose thickness still reaches onto it.
        if ((xa < -margin && xb < -margin) || (ya < -margin && yb < -margin) ||
            (xa >= s->w + margin && xb >= s->w + margin) || (ya >= s->h + margin && yb >= s->h + margin)) {
            // The walk would have plotted one pixel per step along the longer axis, so adding that
            // length keeps the dashes where they would have been. A skipped segment of 100 by 40
            // adds 100.
            step += std::max(std::abs(xb - xa), std::abs(yb - ya));  // wholly outside: only the style moves on
            continue;
        }
        walk_line(x[i - 1], row[i - 1], x[i], row[i], step, [&](int px, int py, int k) {
            if (style_on(style, k)) plot_wide(*s, px, py, width, colour);
        });
    }
    // A pen leaves its last point unset; a polyline of one repeated point is a dot.
    if (n >= 2 && x[n - 1] == x[n - 2] && row[n - 1] == row[n - 2]) plot_wide(*s, x[n - 1], row[n - 1], width, colour);
}

void pen_position(SurfaceHandle handle, int& x, int& row) {
    const Surface* s = find(handle);
    x = s ? s->pen_x : 0;
    row = s ? s->pen_row : 0;
}

// Fills by the even-odd rule, one raster row at a time, then draws the outline over the fill.
// Where the polygon crosses itself, doubly enclosed parts stay unfilled.
void draw_polygon(SurfaceHandle handle, std::span<const int> x, std::span<const int> row, Rgb fill,
                  Rgb outline) {
    const std::size_t n = std::min(x.size(), row.size());
    if (n == 0) return;
    Surface* s = target(handle, [&]() -> Call {
        return [xs = copy_of(x, n), ys = copy_of(row, n), fill, outline](SurfaceHandle t) {
            draw_polygon(t, xs, ys, fill, outline);
        };
    });
    if (s == nullptr) return;
    // Starting from an empty range and then clipping to the raster limits the row loop to visible
    // rows, however tall the polygon.
    int top = s->h, bottom = -1;
    for (std::size_t i = 0; i < n; ++i) {
        top = std::min(top, bounded(row[i]));
        bottom = std::max(bottom, bounded(row[i]));
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, s->h - 1);
    std::vector<double> cuts;
    for (int y = top; y <= bottom; ++y) {
        // Rows are sampled at their middle. Corners have whole coordinates, so the sample line
        // never passes exactly through one and each crossing is counted once.
        const double yc = y + 0.5;
        cuts.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const double y0 = bounded(row[i]), y1 = bounded(row[j]);
            // Edges with both ends on one side are passed over. That includes horizontal ones, so
            // the division below never has a zero divisor.
            if ((y0 <= yc) == (y1 <= yc)) continue;
            const double x0 = bounded(x[i]), x1 = bounded(x[j]);
            cuts.push_back(x0 + (yc - y0) / (y1 - y0) * (x1 - x0));
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
            // A pixel is filled when its centre lies from the left cut up to, but not including,
            // the right one. Cuts at 2.0 and 5.0 give a = 2 and b = 4, so shapes sharing an edge
            // do not both fill the same pixel.
            const int a = std::max(0, static_cast<int>(std::ceil(cuts[k] - 0.5)));
            const int b = std::min(s->w - 1, static_cast<int>(std::ceil(cuts[k + 1] - 0.5)) - 1);
            for (int px = a; px <= b; ++px) put(*s, px, y, fill);
        }
    }
    int step = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The last point joins back to the first, so the caller need not repeat it. Each side
        // leaves out its end point, which the next side draws as its start.
        const std::size_t j = (i + 1) % n;
        walk_line(x[i], row[i], x[j], row[j], step, [&](int px, int py, int) { put(*s, px, py, outline); });
    }
}

void fill_rect(SurfaceHandle handle, WindowRect rect, Rgb colour) {
    Surface* s = target(handle, [&]() -> Call { return [rect, colour](SurfaceHandle t) { fill_rect(t, rect, colour); }; });
    if (s == nullptr) return;
    // Right and bottom are exclusive, and an empty or reversed rectangle draws nothing.
    const int x0 = std::max(0, rect.left), x1 = std::min(s->w, rect.right);
    const int y0 = std::max(0, rect.top), y1 = std::min(s->h, rect.bottom);
    if (x1 <= x0 || y1 <= y0) return;
    // The first row is filled, the others copied from it.
    const auto first = s->pixels.begin() + static_cast<std::ptrdiff_t>(y0) * s->w;
    std::fill(first + x0, first + x1, colour);
    for (int y = y0 + 1; y < y1; ++y) {
        std::copy(first + x0, first + x1, s->pixels.begin() + static_cast<std::ptrdiff_t>(y) * s->w + x0);
    }
}

// Drawing the same line a second time restores the picture, since the walk visits each pixel once.
// The end point is left out, as for a pen.
void invert_line(SurfaceHandle handle, int x0, int row0, int x1, int row1) {
    Surface* s = target(handle, [&]() -> Call { return [=](SurfaceHandle t) { invert_line(t, x0, row0, x1, row1); }; });
    if (s == nullptr) return;
    int step = 0;
    walk_line(x0, row0, x1, row1, step, [&](int px, int py, int) { invert(*s, px, py); });
}

// Inverts every other pixel of the outline, so a second call with the same rectangle removes it.
// Corners may be given in either order; the right and bottom edges are exclusive.
void invert_focus_rect(SurfaceHandle handle, WindowRect r) {
    Surface* s = target(handle, [&]() -> Call { return [r](SurfaceHandle t) { invert_focus_rect(t, r); }; });
    if (s == nullptr) return;
    const int l = std::min(r.left, r.right), rt = std::max(r.left, r.right) - 1;
    const int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom) - 1;
    if (rt < l || b < t) return;
    // Only the part of the outline on the raster is walked (keeping the dots' phase).
    const auto first_on = [](long long v) { return static_cast<int>(v < 0 ? v + ((-v + 1) / 2) * 2 : v); };
    for (int x = first_on(l); x <= std::min(rt, s->w); x += 2) {
        invert(*s, x, t);
        if (b != t) invert(*s, x, b);
    }
    // The sides start two rows below the top and stop before the bottom row. A corner touched by
    // both loops would be inverted twice and vanish.
    for (int y = first_on(static_cast<long long>(t) + 2); y < std::min(b, s->h + 1); y += 2) {
        invert(*s, l, y);
        if (rt != l) invert(*s, rt, y);
    }
}

void draw_pixels(SurfaceHandle handle, int x, int row, std::span<const Rgb> colours) {
    Surface* s = target(handle, [&]() -> Call {
        return [x, row, copy = std::vector<Rgb>(colours.begin(), colours.end())](SurfaceHandle t) {
            draw_pixels(t, x, row, copy);
        };
    });
    if (s == nullptr || row < 0 || row >= s->h) return;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The sum is taken in 64 bits because x may be near the limit of int.
        const long long at = static_cast<long long>(x) + static_cast<long long>(i);
        if (at >= s->w) break;
        if (at >= 0) put(*s, static_cast<int>(at), row, colours[i]);
    }
}

void copy_pixels(SurfaceHandle target_handle, int dx, int dy, SurfaceHandle source, int sx, int sy,
                 int w, int h) {
    dx = bounded(dx), dy = bounded(dy), sx = bounded(sx), sy = bounded(sy);
    w = std::clamp(w, 0, kLargestRaster), h = std::clamp(h, 0, kLargestRaster);
    Surface* src = raster(source);
    if (src == nullptr) return;
    Surface* dst = find(target_handle);
    if (dst != nullptr && dst->recording) {
        // The recording keeps the pixels as they are now.
        const SurfaceHandle copy = create_bitmap(w, h);
        // Calls itself once with a plain bitmap as target, which takes the direct path below. This
        // clips the source and leaves exactly w * h pixels for the replay to cut into rows.
        copy_pixels(copy, 0, 0, source, sx, sy, w, h);
        std::vector<Rgb> kept = find(copy)->pixels;
        delete_surface(copy);
        dst->calls.push_back([dx, dy, w, h, kept](SurfaceHandle t) {
            for (int r = 0; r < h; ++r) {
                draw_pixels(t, dx, dy + r,
                            std::span<const Rgb>(kept).subspan(static_cast<std::size_t>(r) * static_cast<std::size_t>(w),
                                                               static_cast<std::size_t>(w)));
            }
        });
        return;
    }
    // Fetching the target may resize a window's raster, so it comes before the source pixels are
    // copied; source and target can be the same window.
    dst = raster(target_handle);
    if (dst == nullptr) return;
    const std::vector<Rgb> from = src->pixels;  // source and target may be one surface
    for (int r = 0; r < h; ++r) {
        const int y = sy + r;
        if (y < 0 || y >= src->h) continue;
        for (int c = 0; c < w; ++c) {
            const int x = sx + c;
            if (x < 0 || x >= src->w) continue;
            put(*dst, dx + c, dy + r, from[static_cast<std::size_t>(y) * static_cast<std::size_t>(src->w) + static_cast<std::size_t>(x)]);
        }
    }
}

int font_ascent(FontHandle font) {
    const FontMetrics m = font_metrics(font);
    // Scales the 16 of 20 rows above the baseline to the font's height, rounding down: height 20
    // gives 16, height 13 gives 10.
    return m.height * kGlyphAscent / kGlyphHeight;
}

// The point (x, row) is the top left corner of the first cell, not the baseline. Escapement is in
// tenths of a degree, counter-clockwise, so 900 runs up the screen. The width is returned even
// when nothing is drawn or the call is only recorded.
int draw_text(SurfaceHandle handle, int x, int row, std::string_view text, FontHandle font,
              int escapement, Rgb colour) {
    int width = 0, height = 0;
    text_extent(font, text, width, height);
    Surface* s = target(handle, [&]() -> Call {
        return [=, kept = std::string(text)](SurfaceHandle t) { draw_text(t, x, row, kept, font, escapement, colour); };
    });
    if (s == nullptr) return width;
    const FontMetrics m = font_metrics(font);
    const int cell_w = std::max(1, m.average_width), cell_h = std::max(1, m.height);
    const double angle = escapement / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(angle), sn = std::sin(angle);
    // Each raster pixel near a glyph cell is taken back into the cell (along
    // the baseline, downwards) and coloured when its glyph bit is set: the
    // work is bounded by the raster, however large the font.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // Maps the character to its place in the glyph table: 'A' (65) to 33, 160 to 95. Control
        // characters and 127 to 159 have no glyph and show as a question mark.
        const int glyph = ch >= 32 && ch <= 126 ? ch - 32 : ch >= 160 ? ch - 65 : '?' - 32;
        const double a0 = static_cast<double>(i) * cell_w, a1 = a0 + cell_w;
        double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
        // The four turned corners of the cell give the box of pixels worth testing, which is then
        // cut to the raster.
        for (const double along : {a0, a1}) {
            for (const double down : {0.0, static_cast<double>(cell_h)}) {
                const double px = x + along * c + down * sn, py = row - along * sn + down * c;
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
            }
        }
        const int x0 = static_cast<int>(std::max(0.0, std::floor(left))), x1 = static_cast<int>(std::min<double>(s->w - 1, std::ceil(right)));
        const int y0 = static_cast<int>(std::max(0.0, std::floor(top))), y1 = static_cast<int>(std::min<double>(s->h - 1, std::ceil(bottom)));
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                const double dx = px - x, dy = py - row;
                // This is the inverse of the rotation used for the corners. The tiny addition
                // keeps a value such as 2.9999999999, left by the rounding of sine and cosine,
                // from dropping into the cell before.
                const double u = std::floor(dx * c - dy * sn + 1e-9) - a0, v = std::floor(dx * sn + dy * c + 1e-9);
                if (u < 0 || u >= cell_w || v < 0 || v >= cell_h) continue;
                const std::uint16_t bits = kGlyphs[glyph][static_cast<int>(v) * kGlyphHeight / cell_h];
                // Scales the cell position to the 12 by 20 glyph. In a 6 by 10 cell, u = 3 and v =
                // 4 read row 8 and column 6, which is bit 5.
                if ((bits >> (kGlyphWidth - 1 - static_cast<int>(u) * kGlyphWidth / cell_w)) & 1) put(*s, px, py, colour);
            }
        }
    }
    return width;
}

// --- Metafiles ----------------------------------------------------------------------------

SurfaceHandle begin_metafile(int w, int h) {
    const SurfaceHandle handle = display().next_handle++;
    Surface s;
    s.recording = true;
    // The size is stored without allocating a raster; it only answers surface_size.
    s.w = std::clamp(w, 0, kLargestRaster);
    s.h = std::clamp(h, 0, kLargestRaster);
    display().surfaces.emplace(handle, std::move(s));
    return handle;
}

// Ends the recording for good: its calls move into the metafile and its surface handle stops being
// valid. Anything but a recording gives 0 and is left alone.
MetafileHandle end_metafile(SurfaceHandle recording) {
    Surface* s = find(recording);
    if (s == nullptr || !s->recording) return 0;
    const MetafileHandle m = display().next_handle++;
    display().metafiles.emplace(m, std::move(s->calls));
    display().surfaces.erase(recording);
    return m;
}

void play_metafile(SurfaceHandle t, MetafileHandle metafile, int x, int y) {
    auto it = display().metafiles.find(metafile);
    if (it == display().metafiles.end()) return;
    if (x == 0 && y == 0) {
        // The calls run from a copy, so the loop does not depend on the table entry staying as it
        // is.
        const std::vector<Call> calls = it->second;
        for (const Call& call : calls) call(t);
        return;
    }
    // Played elsewhere: through a bitmap of the target's size, then copied.
    int w = 0, h = 0;
    surface_size(t, w, h);
    const SurfaceHandle scratch = create_bitmap(w, h);
    // The recorded calls have fixed coordinates, so the target's picture is first shifted to put
    // (x, y) at the origin. The calls then draw over the existing background, and copying back
    // shifts everything into place.
    copy_pixels(scratch, 0, 0, t, x, y, w, h);
    const std::vector<Call> calls = it->second;
    for (const Call& call : calls) call(scratch);
    copy_pixels(t, x, y, scratch, 0, 0, w, h);
    delete_surface(scratch);
}

void delete_metafile(MetafileHandle metafile) { display().metafiles.erase(metafile); }

int metafile_calls(MetafileHandle metafile) {
    auto it = display().metafiles.find(metafile);
    return it == display().metafiles.end() ? 0 : static_cast<int>(it->second.size());
}

// --- PNG files ----------------------------------------------------------------------------

bool write_png(SurfaceHandle handle, const std::string& path) {
    Surface* s = raster(handle);
    if (s == nullptr || s->w <= 0 || s->h <= 0) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any later call jumps back to this test with a non-zero value, so this
    // branch also cleans up after failures during writing. The tests for null come first because
    // the jump buffer lives inside png.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go to libpng directly from the raster, which works only while a pixel is exactly three
    // packed bytes.
    static_assert(sizeof(Rgb) == 3);
    for (int y = 0; y < s->h; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(s->pixels.data() + static_cast<std::ptrdiff_t>(y) * s->w));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only at closing, so a failure there counts as a failed
    // write.
    return std::fclose(f) == 0;
}

std::optional<std::string>& screen_dir_override() {
    static std::optional<std::string> dir;
    return dir;
}

void set_screen_output_directory(std::optional<std::string> dir) { screen_dir_override() = std::move(dir); }

std::string screen_output_directory() {
    // A directory set by the program wins over the environment variable; passing nullopt to the
    // setter brings the variable back into use.
    if (screen_dir_override()) return *screen_dir_override();
    const char* dir = std::getenv("VANTEL_SCREEN_DIR");
    return dir == nullptr ? std::string() : std::string(dir);
}

namespace {

void (*screen_show_routine)() = nullptr;

}  // namespace

void set_screen_show(void (*show)()) { screen_show_routine = show; }

void show_screen() {
    if (screen_show_routine != nullptr) screen_show_routine();
}

// Gives packed rows of three bytes per pixel, whatever the file's own format. On failure w and h
// are untouched, but rgb may already have been resized.
bool read_png(const std::string& path, int& w, int& h, std::string& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), '\0');
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

// --- Message queue --------------------------------------------------------------------------

void post_message(WindowHandle window, WindowMessage message, std::intptr_t wparam, std::intptr_t lparam) {
    display().queue.push_back({window, message, wparam, lparam});
}

// Returns the oldest message, leaving it queued unless REMOVE is set. An empty queue gives false
// and leaves MESSAGE as it was. The real display is pumped first, so input arriving there can be
// seen by this same call.
bool peek_message(QueuedMessage& message, bool remove) {
    pump_real_display_now_and_then();
    Display& d = display();
    if (d.queue.empty()) return false;
    message = d.queue.front();
    if (remove) d.queue.pop_front();
    return true;
}

// A Resize is carried out by moving the window instead of being sent on. With an outer size of 108
// by 127 around a client of 100 by 100, asking for 200 by 150 makes the outer size 208 by 177, the
// top left corner staying put.
void dispatch_message(const QueuedMessage& m) {
    if (m.message == WindowMessage::Resize) {
        // The outer size changes by as much as the client size asked for.
        const WindowRect outer = window_rect(m.window), client = client_rect(m.window);
        const int w = static_cast<int>(m.lparam & 0xFFFF), h = static_cast<int>((m.lparam >> 16) & 0xFFFF);
        move_window(m.window, {outer.left, outer.top, outer.left + outer.width() - client.width() + w,
                               outer.top + outer.height() - client.height() + h});
        return;
    }
    send_message(m.window, m.message, m.wparam, m.lparam);
}

std::size_t queued_messages() { return display().queue.size(); }

void post_key(WindowHandle window, int virtual_key) { post_message(window, WindowMessage::KeyDown, virtual_key, 0); }

void post_char(WindowHandle window, int character) { post_message(window, WindowMessage::Char, character, 0); }

void post_mouse(WindowHandle window, WindowMessage message, int x, int y, int buttons) {
    // Packs x into the low 16 bits and y into the next 16: (10, 20) becomes 20 * 65536 + 10 =
    // 1310730. Negative values wrap, so -1 is held as 65535.
    post_message(window, message, buttons, static_cast<std::intptr_t>((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
}

void post_resize(WindowHandle window, int client_width, int client_height) {
    // Same packing as for the mouse; dispatch_message unpacks both halves as values from 0 to
    // 65535.
    post_message(window, WindowMessage::Resize, 0,
                 static_cast<std::intptr_t>((client_width & 0xFFFF) | ((client_height & 0xFFFF) << 16)));
}

void post_close(WindowHandle window) { post_message(window, WindowMessage::Close, 0, 0); }

void post_hot_key(int identifier) {
    auto it = display().hot_keys.find(identifier);
    // The message goes to the window that registered the identifier; an unregistered one posts
    // nothing.
    if (it != display().hot_keys.end()) post_message(it->second, WindowMessage::HotKey, identifier, 0);
}

// --- Hot keys, clipboard, keyboard state, cursor, capture ------------------------------------

bool register_hot_key(WindowHandle window, int identifier, int, int) {
    // An identifier is one window's: a window that is gone gives it up.
    auto it = display().hot_keys.find(identifier);
    // The same window may register again, and an identifier held by another existing window is
    // refused.
    if (it != display().hot_keys.end() && it->second != window && window_exists(it->second)) return false;
    display().hot_keys[identifier] = window;
    return true;
}

void set_clipboard_text(std::optional<std::string> text) { display().clipboard = std::move(text); }
std::optional<std::string> clipboard_text() { return display().clipboard; }
// Scripted separately from the key messages: post_key does not change it, so a test sets the
// modifiers itself.
void set_key_modifiers(int modifiers) { display().modifiers = modifiers; }
int key_modifiers() { return display().modifiers; }
void set_class_cursor(WindowHandle window, int shape) { display().class_cursors[window] = shape; }

int class_cursor(WindowHandle window) {
    auto it = display().class_cursors.find(window);
    return it == display().class_cursors.end() ? 0 : it->second;
}

void set_current_cursor(int shape) { display().cursor = shape; }
int current_cursor() { return display().cursor; }
// Only remembered here; post_mouse still delivers to the window it is given.
void set_mouse_capture(WindowHandle window) { display().capture = window; }
WindowHandle mouse_capture() { return display().capture; }
void bring_to_top(WindowHandle window) { display().top = window; }
WindowHandle top_window() { return display().top; }

// --- Start state ------------------------------------------------------------------------------

void reset_virtual_display() {
    const bool fail = display().fail;
    display() = Display{};
    display().fail = fail;
}

void fail_display(bool fail) { display().fail = fail; }

}  // namespace vantel
