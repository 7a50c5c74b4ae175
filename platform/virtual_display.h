// The virtual display behind the headless window system: what the screen
// driver draws goes into RGB rasters, and its input comes from a message queue
// that tests fill, so nothing ever waits for a person.
//
// The screen is 1280 x 1024 pixels, 338 x 270 mm, 8 bits per pixel in one
// plane. Every window of the window system has its own client raster (the
// client area of platform/windows.h); memory bitmaps are rasters of their own;
// a metafile records drawing calls and plays them into any surface later. All
// drawing takes window rows (y downwards from the client area's top) and
// clips at the raster's edge. Text uses a built-in bitmap font scaled to the
// cell of a font of the window system and measured by its fixed-cell model.
// Any raster can be written as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/windows.h"

namespace vantel {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

using SurfaceHandle = int;   // 0: none
using MetafileHandle = int;  // 0: none

// --- Screen -------------------------------------------------------------------------------
struct ScreenCapabilities {
    int width = 1280;      // pixels
    int height = 1024;
    int width_mm = 338;
    int height_mm = 270;
    int bits_per_pixel = 8;
    int planes = 1;
};
// False when the display cannot be used (a test setting).
bool screen_capabilities(ScreenCapabilities& caps);
// Window frame metrics: the sizing frame, the caption and a thin border.
int frame_width();
int caption_height();
int border_width();

// --- Surfaces -----------------------------------------------------------------------------
// The client raster of a window, following its client size (content kept where
// the sizes overlap, new area black); 0 when the window does not exist.
SurfaceHandle window_surface(WindowHandle window);
// Drops the client raster of a window that is destroyed.
void forget_window_surface(WindowHandle window);
// A memory bitmap of W x H pixels, black (at most 4096 each way, as every raster).
SurfaceHandle create_bitmap(int w, int h);
// Deletes a bitmap or a metafile recording (window surfaces go with their window).
void delete_surface(SurfaceHandle surface);
void surface_size(SurfaceHandle surface, int& w, int& h);
// The colour at (x, row); black outside.
Rgb surface_pixel(SurfaceHandle surface, int x, int row);
// Every pixel of a raster, row by row from the top (W x H of them); empty
// for a recording or no surface. Valid until the surface is next drawn on.
std::span<const Rgb> surface_pixels(SurfaceHandle surface, int& w, int& h);

// --- Drawing ------------------------------------------------------------------------------
enum class PenStyle { Solid, Dot, Dash, DashDot, Null };
// Lines through the N points, WIDTH pixels wide; the pen ends at the last point.
void draw_polyline(SurfaceHandle s, std::span<const int> x, std::span<const int> row, Rgb colour,
                   int width, PenStyle style);
// The last point the pen reached on S.
void pen_position(SurfaceHandle s, int& x, int& row);
// A polygon filled by the alternate (even-odd) rule and outlined one pixel wide.
void draw_polygon(SurfaceHandle s, std::span<const int> x, std::span<const int> row, Rgb fill,
                  Rgb outline);
// Fills the rectangle (right and bottom excluded).
void fill_rect(SurfaceHandle s, WindowRect rect, Rgb colour);
// Inverts the pixels of a line, and of a dotted rectangle outline: drawn twice
// they leave the surface as it was.
void invert_line(SurfaceHandle s, int x0, int row0, int x1, int row1);
void invert_focus_rect(SurfaceHandle s, WindowRect rect);
// A row of pixels from (x, row) to the right.
void draw_pixels(SurfaceHandle s, int x, int row, std::span<const Rgb> colours);
// Copies W x H pixels of SOURCE at (sx, sy) to (dx, dy) of TARGET.
void copy_pixels(SurfaceHandle target, int dx, int dy, SurfaceHandle source, int sx, int sy,
                 int w, int h);
// Text with its cell's top left at (x, row), turned by ESCAPEMENT tenths of a
// degree about that point; the glyphs fill FONT's cells. Returns the width.
int draw_text(SurfaceHandle s, int x, int row, std::string_view text, FontHandle font,
              int escapement, Rgb colour);
// Height of a font's glyphs above the baseline.
int font_ascent(FontHandle font);

// --- Metafiles ----------------------------------------------------------------------------
// A recording surface: the drawing calls on it are kept, not drawn.
SurfaceHandle begin_metafile(int w, int h);
// Ends a recording; its metafile.
MetafileHandle end_metafile(SurfaceHandle recording);
// Plays the metafile's calls into TARGET, moved by (x, y).
void play_metafile(SurfaceHandle target, MetafileHandle metafile, int x, int y);
void delete_metafile(MetafileHandle metafile);
// Drawing calls a metafile holds.
int metafile_calls(MetafileHandle metafile);

// --- PNG files ----------------------------------------------------------------------------
// Writes the surface as an 8-bit RGB PNG file; false when it cannot.
bool write_png(SurfaceHandle s, const std::string& path);
// The directory of VANTEL_SCREEN_DIR, empty when it is not set.
std::string screen_output_directory();
// A directory in place of VANTEL_SCREEN_DIR (tests); nullopt reads the variable again.
void set_screen_output_directory(std::optional<std::string> dir);
// Reads an 8-bit RGB or RGBA PNG file (for tests); false when it cannot.
bool read_png(const std::string& path, int& w, int& h, std::string& rgb);

// --- Showing the screen -------------------------------------------------------------------
// Pictures are shown when someone can look at them, not at every end of
// picture: the screen driver's show routine brings the drawing it still
// collects into the rasters, writes the windows that changed as PNG files
// into VANTEL_SCREEN_DIR and presents the real windows. The program runs it
// whenever it waits for input (a line from standard input, a scripted or a
// real event) and when the run ends, normally or at a fatal stop.
void set_screen_show(void (*show)());
// Runs the show routine (nothing when none is set).
void show_screen();

// --- Message queue --------------------------------------------------------------------------
// Mouse messages carry x in the low and y in the high 16 bits of lparam and
// the buttons held in wparam (1 left, 2 right, 16 middle; 4 while Shift is
// down); Char the character, KeyDown the virtual key, HotKey its identifier.
inline constexpr int kMouseLeft = 1, kMouseRight = 2, kMouseShift = 4, kMouseMiddle = 16;
struct QueuedMessage {
    WindowHandle window = kNoWindow;
    WindowMessage message = WindowMessage::Other;
    std::intptr_t wparam = 0;
    std::intptr_t lparam = 0;
};
void post_message(WindowHandle window, WindowMessage message, std::intptr_t wparam,
                  std::intptr_t lparam);
// The first queued message; REMOVE takes it out. False when the queue is empty.
bool peek_message(QueuedMessage& message, bool remove);
// Gives the message to its window's procedure (a queued resize sizes the window).
void dispatch_message(const QueuedMessage& message);
std::size_t queued_messages();

// Scripted input: keys, characters, mouse, a new client size, the close box.
void post_key(WindowHandle window, int virtual_key);
void post_char(WindowHandle window, int character);
void post_mouse(WindowHandle window, WindowMessage message, int x, int y, int buttons);
void post_resize(WindowHandle window, int client_width, int client_height);
void post_close(WindowHandle window);
// The hot key registered with IDENTIFIER is pressed.
void post_hot_key(int identifier);

// --- Hot keys, clipboard, keyboard state, cursor, capture ------------------------------------
// False when another existing window holds the identifier.
bool register_hot_key(WindowHandle window, int identifier, int modifiers, int virtual_key);
void set_clipboard_text(std::optional<std::string> text);
std::optional<std::string> clipboard_text();
// Modifier state: 1 Shift down, 2 Caps Lock on, 4 Ctrl down, 8 Alt down.
void set_key_modifiers(int modifiers);
int key_modifiers();
// Cursor shapes by the driver's numbers: of a window's class, and the current one.
void set_class_cursor(WindowHandle window, int shape);
int class_cursor(WindowHandle window);
void set_current_cursor(int shape);
int current_cursor();
void set_mouse_capture(WindowHandle window);  // kNoWindow releases it
WindowHandle mouse_capture();
// Bring a window to the top of the Z order; the last one brought.
void bring_to_top(WindowHandle window);
WindowHandle top_window();

// --- Start state and test settings ---------------------------------------------------------
// Forgets rasters, metafiles, the queue, hot keys, the clipboard and the key state.
void reset_virtual_display();
// Makes the display unusable (true) or usable again.
void fail_display(bool fail);

}  // namespace vantel
