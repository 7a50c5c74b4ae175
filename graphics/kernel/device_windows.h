// The graphics library's requests to a device as a whole: its device windows,
// its device data, clearing and refreshing it, and its input tools.
//
// The kernel keeps little here: it packs each request into the order block or
// the control words, sends it to the current device, fetches the driver's
// answer code with control code 67 and reports a nonzero one through KRNERR.
// An input tool is class * 100 + number (bits 0-9), with an optional device
// selector in bits 10-15 (the open device of that device type serves the
// call); the driver sees it as number + 256 * class.
#pragma once

#include <span>

namespace vantel {

// --- Device windows -----------------------------------------------------------------------
// Creates window WINDOW of KIND (1 to 4) with PARENT; on success it becomes
// the device's current window and the device options are cleared.
void NITDWI(int WINDOW, int KIND, int PARENT);
void CLRDWI(int WINDOW);
void SELDWI(int WINDOW);
void VISDWI(int WINDOW, int VISIBLE);
void RDRDWI(int WINDOW);
void MOVDWI(int WINDOW, int X, int Y, int UNITS, int CORNER);
void RSZDWI(int WINDOW, int WIDTH, int HEIGHT, int UNITS);
// The common core: sends order 2/OPERATION for WINDOW (parameters already in
// the order block) and reports the driver's answer; STATUS 0 done, 1 refused.
void DWICOR(int ROUTINE, int WINDOW, int OPERATION, int& STATUS);
// Deletes the retained pictures of WINDOWS on the current device.
void DWINAM(std::span<const int> WINDOWS);

// --- Device data, clearing and refreshing ---------------------------------------------------
void DATDEV(std::span<int> INTS, int NINTS, std::span<float> REALS, int NREALS);
void DEVINQ(std::span<int> INTS, int NINTS, std::span<float> REALS, int NREALS);
// Clears the current device with MODE (255 releases it) and forgets its stored pictures.
void DEVCLR(int MODE);
// The refresh order with argument D (0 ends with an update).
void UPDORD(int D);
// Redraws the whole current device.
void REDRAW();

// --- Input tools --------------------------------------------------------------------------------
// Waits for one of TOOLS (ended by -1); the position of the tool that fired,
// 0 when the wait ended without input, -1 on error.
int INWAIT(float MODE, std::span<const int> TOOLS, std::span<int> INTS, int NINTS, std::span<float> REALS,
           int NREALS);
void REQLOC(int TOOL, float& X, float& Y);
void SMPLOC(int TOOL, float& X, float& Y);
void SMPBUT(int TOOL, int& FIRED, int& STATE);
void ECHTOL(int TOOL, std::span<const int> INTS, int NINTS, std::span<const float> REALS, int NREALS);
void REATOL(int TOOL, std::span<int> INTS, int NINTS, std::span<float> REALS, int NREALS);
void WRITOL(int TOOL, std::span<const int> INTS, int NINTS, std::span<const float> REALS, int NREALS);
// Input from window A (-1 all windows, 0 none) on (B 1) or off.
void INPDWI(int A, int B);
// The integer that followed the integers of the last tool data read.
int last_tool_status();
// Routine 245: VALUE := the last tool status (after input from the screen,
// the device window it came from).
void READWI(int& VALUE);

// --- Hit tests -----------------------------------------------------------------------------------
// On the screen and printer the kernel searches the retained pictures of the
// device window the tool's answer names that are visible and detectable
// (LPSPIC), highest priority first, for a
// primitive drawn inside a pick name that the hit tool's aperture touches.
// A result is the picture number followed by the pick names open at the hit,
// outermost first (a name nested deeper than 9 replaces the ninth).
// Routine 226: samples hit tool TOOL (3) and starts a search: RESULTS gets
// the leading non-zero words of the result, at most N (1 to 10); COUNT how
// many (0 when nothing is hit).
void SMPHIT(int TOOL, int N, std::span<int> RESULTS, int& COUNT);
// Routine 219: the next hit of the search, as SMPHIT gives it; COUNT 0 when
// no further primitive is hit, -1 when no search is active.
void NXTHIT(int N, std::span<int> RESULTS, int& COUNT);
// Routine 218: the N (3 to 10000) vertices X, Y (normalised device
// coordinates) of a hit polygon that takes the place of the rectangular
// aperture in the polygon modes of the hit tool; each search moves it to
// the tool's position.
void HITPOL(std::span<const float> X, std::span<const float> Y, int N);

// Cores: DIRECTION 72 ("H") reads, 73 ("I") writes tool data; the tool address
// and device selection; the entry and range check of a tool of CLASS_KIND
// (2 hit, 4 locator, 6 button, 0 any); the wait.
void TOLDAT(int DIRECTION, int ALLOWED, int TOOL, std::span<int> INTS, int NINTS, std::span<float> REALS,
            int NREALS);
void TOLADR(int TOOL, int POSITION, int& ADDRESS);
bool TOLCHK(int ROUTINE, int& TOOL, int CLASS_KIND);
int TOLWAI(float MODE, std::span<const int> TOOLS, std::span<int> INTS, int NINTS, std::span<float> REALS,
           int NREALS);

}  // namespace vantel
