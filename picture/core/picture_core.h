// The picture module's core: its run-wide state and set-up, the four device
// slots, the hardcopy settings, the viewports with their views, and the
// module's messages.
//
// Numbered settings are integer settings 0-25 (colour assignments), real
// settings 0-25 (sizes in millimetres) and line styles 1-10; a number outside
// its table given to an accessor stops the run with the accessor's name.
// Device numbers are device type + 100 x variant; slots are numbered 1-4,
// viewports 1-7, frames 1-10. Matrices are 4 x 4 reals stored by columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Set-up -------------------------------------------------------------------------------
// The start-up of the display options: PICINI, DEVDEF and VEWDEF with the
// program's tables (EYES 3 x NVIEW reals, COLOURS and SIZES 25, LINESTYLES
// 10, UPCODES NVIEW).
void PICDEF(int DEVNUM, std::span<const float> EYES, std::span<const int> COLOURS,
            std::span<const int> LINESTYLES, std::span<const int> UPCODES, std::span<const float> SIZES, int NVIEW);
// Every default of the run-wide state.
void PICINI(std::span<const int> LINESTYLES, int NVIEW);
// Slot 1 := DEVNUM, slots 2-4 none; rotation mode; colour and size settings.
void DEVDEF(int DEVNUM, int ROTMODE, int DUMMY, std::span<const int> COLOURS, std::span<const float> SIZES);
// Eye directions and views of viewports 1..N; automatic scale on.
void VEWDEF(std::span<const float> EYES, std::span<const int> UPCODES, int N);
// PUTVEY of every viewport 1..N with its eye and up-axis code.
void VEWALL(std::span<const int> UPCODES, int N);
// The picture title (at most 28 characters; longer stops the run) and the
// text metrics of the interactive picture, measured on the buffer device.
void NITP3(std::string_view TITLE);
// The picture module's identification texts.
void PICIDN(std::string& SHORT, std::string& TITLE, std::string& VERSION, std::string& TEXT1, std::string& TEXT2,
            std::string& DATE);
// The stored picture title (28 characters) and its length.
void picture_title(std::string& TITLE, int& LENGTH);
// Called by the display commands when a drawing is complete; does nothing.
void ENDDRW();

// --- Numbered settings ----------------------------------------------------------------------
int GETPRI(int N);
void PUTPRI(int N, int IVAL);
float GETPRR(int N);
void PUTPRR(int N, float RVAL);
int GETLST(int N);
void PUTLST(int N, int IVAL);
// Integer setting 0.
int GETSVM();

// --- Switches ---------------------------------------------------------------------------------
void GETHID(int& IVAL);
void PUTHID(int IVAL);
void GETFIL(int& IVAL);
void PUTFIL(int IVAL);
void GETCVP(int& IVAL);
void PUTCVP(int IVAL);
void GETROM(int& IVAL);
void PUTROM(int IVAL);
// The unclipped flag of viewport V.
void GETUCF(int V, int& IVAL);
void PUTUCF(int V, int IVAL);
// The reset-unclipped request.
void GETRSF(int& IVAL);
void PUTRSF(int IVAL);
// The item-picture visibility switch.
void GETPVF(int& IVAL);
void PUTPVF(int IVAL);
// The automatic-scale switch.
void GETASC(int& IVAL);
void PUTASC(int IVAL);
// The plot state: 1 while PLOT draws.
void put_plot_state(int IVAL);
int plot_state();
// 1 while the interactive (pick) mode is on.
int PICKON();
// The picture-unit length in metres.
float GETUNL();
// The interactive input unit.
void PUTIUN(int IUNIT);
// Pick hints 1 to 3, set while a command waits for picks.
void PCKHN1(int IVAL);
void PCKHN2(int IVAL);
void PCKHN3(int IVAL);
// The cut line and the mesh-coordinate input: pick hints 1 and 3.
void PICCLN(int IVAL);
void PICCLD(int IVAL);
// Pick hint K (1-3).
int pick_hint(int K);
// The default eye direction (3 reals).
void PUTEYE(std::span<const float> EYE);
void GETEYE(std::span<float> EYE);

// --- Device data and texts ----------------------------------------------------------------------
// Real device items 1-4 of the current device.
void DEVRDT(std::span<float> R);
// Real device items 1, 2, 4, 5 and 7 of the current device.
void DWIDAT(float& R1, float& R2, float& R4, float& R5, float& R7);
// Text metrics of the interactive picture (only while the interactive mode is on).
void TXTMET();
// Text ratio K: 0.5 (1) or 0.7 (2).
float GRATIO(int K);
// Character size K: 1 the height, 2 the advance.
void SCRSIZ(int K, float VALUE);
float GCRSIZ(int K);

// --- Devices -----------------------------------------------------------------------------------------
// Makes DEVNUM the current device (numbers match modulo 100).
void SETPDV(int DEVNUM);
// The device number of the current slot.
int IGDEV();
// Opens or selects the current device; the argument is not read.
void INIDEV(int UNUSED = 0);
// Releases the open devices matching DEVNUM modulo 100 (all when that is 0).
void RLSPDV(int DEVNUM);
// Sets the colour allocation for colour mode MODE and, with LOAD, the device colours.
void ICLTAB(int LOAD, int MODE);
// Creates the screen's device windows.
void DWINIT();
// Lays out the defined device windows 2.. by their rules and anchors, then
// enables input in window 1.
void PWDSIZ();
// Scales the tolerances to the size of frame 1.
void SCLPIC();
// 1 when a device is open and current.
int ANYOPN();
// The absolute tolerance (scaled to frame 1).
float picture_tolerance();
// Slot K (1-4): device number, state and colour count; the current slot (0 none).
void device_slot_state(int K, int& NUMBER, int& STATE, int& COLOURS);
int current_device_slot();
// The screen made current for the window's own drawing and input while
// another device (the dummy device, say) is the picture device: returns the
// slot that was current, 0 when nothing changed. `restore_picture_device`
// makes that slot current again.
int screen_for_input();
void restore_picture_device(int SLOT);
// The text-scale ratio between the current device and the one before it.
float text_scale_ratio();
// The screen window geometry (left, right, bottom, top) with a pending change.
void put_screen_window(int LEFT, int RIGHT, int BOTTOM, int TOP);

// --- Hardcopy settings --------------------------------------------------------------------------------
void PUTPCL(int ICOL);
// The plot-colour switch.
int plot_colour_switch();
// ORIENT's first letter "P"/"L"; SIZE a paper name (others leave that part).
void PUTPSZ(std::string_view ORIENT, std::string_view SIZE);
// The orientation (1 portrait, 0 landscape) and the paper in millimetres.
void hardcopy_paper(int& ORIENT, int& FIRST, int& SECOND);
// The paper sizes and orientations offered by the hardcopy default device.
void GPISIZ(std::span<std::string> NAMES, int& COUNT, int& IDEF, int MAXCNT);
void GPIORI(std::span<std::string> NAMES, int& COUNT, int& IDEF, int MAXCNT);
// The usable page side in metres for paper size K (1-5: A1-A5).
void PAPSIZ(int K, float& SIDE);
// The default colour table.
void COLINI();
// Defines colour NUMBER (0 restarts the table, -1 the next one); NUMBER advances.
void COLDEF(int& NUMBER, int KIND, float HUE, float LIGHTNESS, float SATURATION, std::string_view NAME, int SHADE);

// --- Viewports and views --------------------------------------------------------------------------------
int NUMVPT();
int VPTFLG(int V, int KIND);
void PUTVPF(int V, int KIND, int VALUE);
// For a new picture: each viewport's kind-2 flag becomes its kind-1 flag.
void SETVPF(int& ISTAT);
// Viewport V's eye direction, view matrix and transformation; UPCODE the up axis.
void PUTVEY(int V, std::span<const float> EYE, int UPCODE);
void GETVEY(int V, std::span<float> EYE);
// Row 3 of viewport V's full transformation: the depth direction.
void GETVDR(int V, std::span<float> DIR);
// A view matrix looking along EYE with axis UPCODE up.
void AXONY(std::span<const float> EYE, float TOL, int UPCODE, std::span<float> M);
// Rebuilds viewport V's full transformation.
void VWTRAN(int V);
// Q := M P (the first three rows, with the translation).
void TRNPNT(std::span<const float> M, std::span<const float> P, std::span<float> Q);
// B := S A on rows below N, row N := (0, .., 0, 1).
void MATSCL(float S, std::span<const float> A, int N, std::span<float> B);
// Viewport V's full transformation := M, then the picture-unit length again.
void PUTTRN(int V, std::span<const float> M);
// Viewport V's pen position and real setting 6.
void PUTPOS(float X, float Y, float SIZE, int V);
// Viewport V's full transformation, window centre, size and scale, pen position.
void viewport_transformation(int V, std::span<float> M);
void viewport_pen(int V, std::span<float> P);
// The 10 frames from the current device.
void FRMLAY();
// Frame K as (x0, x1, y0, y1).
void FRMRCT(int K, std::span<float> R);
// Frame K's outline: 8 points of 3 reals.
void FRMOUT(int K);
void frame_outline(int K, std::span<float> POINTS);
// Pen start positions of frames 1-10.
void VPTMRG();
// The frames and the axis crosses of the active viewports, as picture 1.
void DRWVPB();
void DRWAXS();
// Writes "X", "Y" or "Z".
void AXLAB(int K);
// The picture-unit length from the current device.
void SETUNL();

// --- Messages ------------------------------------------------------------------------------------------------
// Puts the lines of picture message MSGNUM into the message buffer.
void PICMSG(int MSGNUM);

}  // namespace vantel
