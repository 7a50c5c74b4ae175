// The picture module's options that the program sets at start-up and through
// SET GRAPHICS and SET PLOT: eye directions of the views, the display device,
// the colour scale and automatic scaling, colour plotting and the paper of
// the hardcopy device, and the event loop's state words.
//
// Without a graphics window nothing is drawn: each routine keeps what it is
// given, so that later reads (and tests) see the option as set.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Eye directions -------------------------------------------------------------
// The default eye direction (3 reals).
void GETEYE(std::span<float> EYE);
void PUTEYE(std::span<const float> EYE);
// The eye vector of view IVIEW (1 to 7); PUTVEY takes the first N (at most 3)
// components and clears the rest.
void GETVEY(int IVIEW, std::span<float> EYE);
void PUTVEY(int IVIEW, std::span<const float> EYE, int N);

// --- Display device -------------------------------------------------------------
// Starts display device IDEV for the picture module with its colour and line
// tables; IOPTION is the picture module's start option.
void start_picture_device(int IDEV, int IOPTION);
// The device number of the current display device.
int IGDEV();
// Opens device IDEV for the picture module (it becomes the current device).
void INIDEV(int IDEV);
// Makes device IDEV current in the picture module's device table.
void SETPDV(int IDEV);
// The start option given with the display device (0 before any start).
int picture_device_option();

// --- Colour scale and scaling ------------------------------------------------------
// N colours (1 to 19; cut into that range) ascending (IDIR 1) or descending.
void NCOLSC(int N, int IDIR);
void colour_scale(int& N, int& IDIR);
// The automatic-scale flag (1 on).
void PUTASC(int IFLAG);
int automatic_scale();

// --- Hardcopy -----------------------------------------------------------------------
// Colour plotting on (1) or off (0).
void PUTPCL(int ION);
int colour_plotting();
// The paper orientations / sizes of the default hardcopy device: up to NMAX
// names (30 characters), N their number, IDEF the position of the current one.
void GPIORI(std::span<std::string> NAMES, int& N, int& IDEF, int NMAX);
void GPISIZ(std::span<std::string> NAMES, int& N, int& IDEF, int NMAX);
// Paper orientation and size; a blank argument leaves that part unchanged.
void PUTPSZ(std::string_view ORIENT, std::string_view SIZE);
// The paper as set: orientation and size names, blank-padded to their sizes.
void hardcopy_paper(std::string& ORIENT, std::string& SIZE);

// --- Event loop ---------------------------------------------------------------------
// Resets the two state words of the interactive event loop.
void reset_event_loop_words();
void event_loop_words(int& WORD1, int& WORD2);

// --- Start state ----------------------------------------------------------------------
// Every option above back to the picture module's own start (for test scenarios).
void reset_picture_options();

}  // namespace vantel
