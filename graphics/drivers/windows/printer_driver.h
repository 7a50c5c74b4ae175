// The printer driver: device type 6, the default printer of the window
// system (platform/windows.h).
//
// It draws like the screen driver (drawing_core.h) but into one printer
// page instead of windows: the upper layer (six-letter routines) interprets
// orders and control codes, the lower layer (wp_ routines) alone calls the
// platform's printer. Each page is a print job of its own named "TAVO
// Printer": a clear starts the next one, and the end of the driver ends the
// last. The logical page may be the paper turned by 90 degrees (a landscape
// picture on portrait paper), with a margin of one millimetre all round.
//
// Failures are not reported by the driver: without a printer the open leaves
// the pending graphics error code 233 (error 023, severity 3), which the
// kernel fetches with control code 67 and the device is not opened.
#pragma once

#include <span>

namespace vantel {

// --- Upper layer --------------------------------------------------------------------------------
// DRVWPR (graphics/drivers/drivers.h) runs WPRORD for code 2, WPRCTL for code 4
// and ends the print job for code 3.
void WPRORD();
void WPRCTL();
// A clear below 255: the next page as a new print job, unless the page is empty.
void WPRPAG();

// --- Lower layer --------------------------------------------------------------------------------
void wp_set_handles(int MAIN, int INSTANCE);
// Opens the default printer with a colour request and an orientation request
// (1 portrait, 2 landscape, other values the printer's own); answer: printable
// width and height in pixels, printable width in millimetres, number of
// colours - 1 twice. STATUS 0, or -1 when no printer is defined.
void wp_open_printer(int COLOURS, int ORIENTATION, std::span<int, 5> ANSWER, int& STATUS);
void wp_close_printer();
void wp_new_page();
void wp_polyline(std::span<const int> X, std::span<const int> Y, int N, std::span<const int, 3> ATTRIBUTES);
void wp_fill_polygon(std::span<const int> X, std::span<const int> Y, int N, int COLOUR, int FILL);
// One polygon on the printer context with a solid brush and a pen of width 1.
void wp_polygon(int CONTEXT, std::span<const int> X, std::span<const int> Y, int N, int BRUSH, int PEN);
int wp_text(std::span<const int> CHARS, int N, std::span<const int, 7> RECORD, int ESCAPEMENT, int DRAW,
            int& WIDTH);
void wp_set_colours(int FIRST, std::span<const int> RGB, int N);
void wp_pixel_row(int X, int Y, std::span<const int> COLOURS, int N);
void wp_blit_bitmap(int CONTEXT, int BITMAP, int X, int Y);
void wp_init_font();

// --- Test hooks ----------------------------------------------------------------------------------
// The printer's rotation (0, 1 or -1) and pen width unit since the last open.
int printer_rotation();
int printer_pen_width_unit();

}  // namespace vantel
