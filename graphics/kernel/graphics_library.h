// The graphics library: the entry points through which the picture module,
// the model display and the program frame make every picture.
//
// Every entry point first runs the entry check with its routine number: the
// first call of a run sets the library up, the call is counted, and a call
// that needs a current device, an open picture or no open picture finds out
// here (drawing outside a picture is reported once and does nothing; a call
// that must not run inside a picture ends it with a warning). Integer
// arguments pass the range check, which reports error 011 with the argument's
// position. Up to four devices are open at a time, one of them current; all
// drawing happens between BGNPIC and ENDPIC. Failures go through the kernel's
// error routine to the program's GRAERR (graphics/kernel/driver_interface.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- The library -----------------------------------------------------------------------
// Routine 17: sets the library up afresh from its defaults (forgets open devices).
void TAVO();
// Prints the report block of a graphics error (ERRRPT under the name the frame uses).
void GERPRT(std::span<const int, 7> IERR);

// --- Entry check and range check ----------------------------------------------------------
// STATE -1 nothing needed, 0 an open picture, 1 a current device, 2 a current
// device and no picture, 3 no picture (no device needed). 1: proceed, 0: return.
int ENTCHK(int ROUTINE, int STATE);
// VALUE within LOW..HIGH, or made so by the error hook; false when the hook
// let the run go on with the value that failed (the call must then return).
bool RNGCHK(int& VALUE, int LOW, int HIGH);
// First-use set-up of the kernel (called by ENTCHK).
void NITKRN();

// --- Devices and options ---------------------------------------------------------------------
// Device number = device type + 100 * variant (0 to 9999).
void NITDEV(int NUMBER);
void RLSDEV(int NUMBER);
void SELDEV(int NUMBER);
// Clears the device with MODE (0 to 255); the current device stays current.
void CLRDEV(int NUMBER, int MODE);
// ANSWER 1 the driver of device type TYPE is present, -1 not loaded, -2 no slot.
void INQDRV(int TYPE, int& ANSWER);
// Makes the open device of NUMBER current; -1 makes no device current.
void SELCOR(int NUMBER);
// Closes every open device and leaves the library to be set up again.
void CLSALL();
// Integer device options 1 to 10: the first N of VALUES, the rest 0.
void NITOPT(std::span<const int> VALUES, int N);
// Device options: a count n sets options 1..n, a count -k option k alone from
// the first value. Texts keep at most 40 characters.
void DEVOPT(std::span<const int> INTS, int NI, std::span<const float> REALS, int NR,
            std::span<const std::string> TEXTS, int NT);

// --- Pictures ------------------------------------------------------------------------------------
void BGNPIC(int IDENT);
void ENDPIC();
// The end-of-picture work (also for a call that must not run inside a picture).
void ENDCOR();
// No background device exists: reports error 014 and draws nothing.
void BACDRW();
// Pick names: the primitives drawn between BGNNAM and ENDNAM carry NAME (1 to
// 4095) for hit tests; at most 10 are open at a time, and ENDPIC closes any
// left open.
void BGNNAM(int NAME);
void ENDNAM();
// Detectability of the following primitives for hit tests: 1 (the default
// at every BGNPIC) detectable, 0 not.
void LPSCTL(int VALUE);

// --- Window, viewport and transformation ---------------------------------------------------------
// The 2-D window (x min, x max, y min, y max); inside a picture also sent to the device.
void WINDW(float XMIN, float XMAX, float YMIN, float YMAX);
// The 2-D viewport in normalised device coordinates, sent with the next BGNPIC.
void VPORT(float XMIN, float XMAX, float YMIN, float YMAX);
// Identity matrix, transformation inactive.
void IDEN();
// Push and pop the transformation (at most 10 levels).
void BGNTRN();
void ENDTRN();
// The current matrix as stored (row by row), also when it is not active.
void SAVTRN(std::span<float, 16> M);
// User to window coordinates.
void USRWIN(float X, float Y, float Z, float& XW, float& YW, float& ZW);
// Window to user coordinates; FLAG 1 inverts the current matrix afresh, 0
// uses the inverse kept from the last call with 1 (the identity before any).
void WINUSR(int FLAG, float XW, float YW, float ZW, float& X, float& Y, float& Z);
// Window to normalised device coordinates, and back.
void WINNDC(float XW, float YW, float ZW, float& XN, float& YN, float& ZN);
void NDCWIN(float XN, float YN, float ZN, float& XW, float& YW, float& ZW);
// Window limits: x min, x max, y min, y max, z min, z max.
void DATWIN(std::span<float, 6> LIMITS);
// DATWIN's x and y limits read in place into W, with no entry noted: for a
// caller that stands for many reads of an unchanged window and notes them at
// once. False (W unset) before the library's first use is set up, which the
// first DATWIN would do, setting the window back to its start.
bool window_in_place(std::array<float, 4>& W);
// What COUNT calls of DATWIN leave in the report words, noted at once.
void note_window_reads(long COUNT);

// --- Lines and line attributes ------------------------------------------------------------------------
// Moves (PEN 0) or draws (1 plain, 2 and above that line kind) from the current
// point to (X, Y) at the current z, or to (X, Y, Z).
void LINE(float X, float Y, int PEN);
void LINE3(float X, float Y, float Z, int PEN);
// LINE3 to each point of a run in turn (x, y, z of point k at 3k), with the
// pen of the same place in PENS: the same orders and state as the calls one
// by one, for less work a point.
void line3_run(std::span<const float> XYZ, std::span<const int> PENS);
// Clipping at the window on (1) or off (0).
void CLICTL(int SWITCH);
// Line width; sent in tenths (0 to 255).
void LINWID(float WIDTH);
// Colour index (0 to 32767): a colour-table index, or a grey level on a device without table.
void COTIND(int INDEX);
// Up to 5 attribute integers (replay words, detectability, colour index) and
// 2 reals (replay real, line width).
void DATATR(std::span<int> INTS, int NI, std::span<float> REALS, int NR);

// --- A face's picture ---------------------------------------------------------------------------------
// The calls of a picture holding one face outline, served through two
// entries: begin_face_picture is BGNPIC(IDENT); face_picture then makes
// COTIND(COLOUR), BFACEV(1); when OUTLINED, CLICTL(1), when FILLED (only
// with OUTLINED) COTIND(FILL_COLOUR) unless it is below 0 and POLY3 of the
// FILL_COUNT points FILL_X, FILL_Y, FILL_Z with FILL_CODE, then
// COTIND(OUTLINE_COLOUR) and line3_run over the outline's run (outline_run);
// CLICTL(0) when CLIPPING_OFF; BFACEV(0), COTIND(COLOUR), LPSCTL(0), ENDPIC
// and RETAIN(0). The orders, report words, errors and state are those of
// the calls one after another; each order is handed to the current
// device's driver without SNDCUR's work in between, and on a device that
// takes no orders (the dummy device) the picture's calls leave their state
// at once.
struct FacePicture {
    int colour = 0;
    bool outlined = false;
    int outline_colour = 0;
    bool clipping_off = true;
    // The outline's run: the COUNT points of XYZ with PENS; or, where
    // FACE_POINTS is not empty, the run round the face of those points
    // (x, y, z each, 1 to 8 points) that face_outline_run makes with STEP,
    // LIFT and LINE_KIND (count, xyz and pens then unused).
    int count = 0;
    std::array<float, 27> xyz;
    std::array<int, 9> pens;
    std::span<const float> face_points;
    int step = 1;
    float lift = 0.0f;
    int line_kind = 1;
    bool filled = false;
    int fill_colour = -1;
    int fill_code = 1;
    int fill_count = 0;
    std::array<float, 8> fill_x, fill_y, fill_z;
};
void begin_face_picture(int IDENT);
void face_picture(const FacePicture& FACE);
// The run round a face of N points (1 to 8), point I (from 0) as
// POINTS.at(I) gives it (x, y, z): a move to the first point, lines of
// KIND to every STEP-th point after it and back to the first, each point's
// z raised by LIFT, into XYZ and PENS; returns its count of points.
template <typename Points>
std::size_t face_outline_run(const Points& points, int n, int step, float lift, int kind, std::span<float, 27> xyz,
                             std::span<int, 9> pens) {
    std::size_t m = 0;
    const auto to = [&](int i, int pen) {
        const std::array<float, 3> p = points.at(static_cast<std::size_t>(i));
        xyz[3 * m] = p[0];
        xyz[3 * m + 1] = p[1];
        xyz[3 * m + 2] = p[2] + lift;
        pens[m++] = pen;
    };
    to(0, 0);
    for (int k = 1; k <= (n - 1) / step; ++k) to(k * step, kind);
    to(0, kind);
    return m;
}
// Points of x, y, z after each other, as face_outline_run takes them.
struct PointRun {
    std::span<const float> xyz;
    std::array<float, 3> at(std::size_t i) const { return {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]}; }
};
// FACE's outline as the run face_picture draws: its own COUNT points, or
// the run round its FACE_POINTS, into XYZ and PENS; returns the count.
std::size_t outline_run(const FacePicture& FACE, std::span<float, 27> XYZ, std::span<int, 9> PENS);
// LPSCTL(0), ENDPIC and RETAIN(0) served through one entry as face_picture
// serves them: the orders handed to the driver in line, and on the dummy
// device their state, block words and report words left at once.
void end_face_picture();

// --- Polygons and their interiors ---------------------------------------------------------------------
// A closed polygon of N vertices (3 to 10000; the 2-D form at the current z)
// with fill code CODE: 1 solid, 2 hollow, 3 to 127 hatched or patterned in
// that style, 128 and up style 128 + CODE mod 128 with variant (CODE - 128) /
// 128 (codes above 127 only while the device fills every interior itself).
// The current position ends at the first vertex.
void POLY(std::span<const float> X, std::span<const float> Y, int N, int CODE);
void POLY3(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N, int CODE);
// Hatch style STYLE (3 to 127) at ANGLE radians: styles 3 to 10 are the
// kernel's own (sent again to each device at their next use), others go to the device.
void HTCDEF(int STYLE, float ANGLE);
// Interior of hatch and pattern codes: 0 the device's preference, 1 hatch, 2 pattern.
void PITYP(int TYPE);
// Pattern tile width and height and hatch spacing; each kept only when above the coordinate tolerance.
void PISIZ(float WIDTH, float HEIGHT, float SPACING);
// Reference point of hatch lines and patterns.
void PIREF(float X, float Y);

// --- Thick line patterns ---------------------------------------------------------------------------------
// Pen code K (6 to 15) draws a thick line of total width W in strokes at most
// S apart, with round caps and corners; W or S not above 0 draws plain lines again.
void LPHOTD(int K, float W, float S);
// Line-pattern option by the first letter of OPTION: "A" the step angle of
// caps and corners (radians), "E" the mitre factor.
void LPSET(std::string_view OPTION, float VALUE);

// --- Colour table ----------------------------------------------------------------------------------------
// COUNT entries of the current device's colour table from index START, by red,
// green and blue (0 to 1) or by hue (degrees), lightness and saturation (0 to
// 1). A device without a colour table keeps the nearest basic colour of
// entries 0 to 7 for COTIND.
void COTRGB(int START, std::span<const float> REDS, std::span<const float> GREENS, std::span<const float> BLUES,
            int COUNT);
void COTHLS(int START, std::span<const float> HUES, std::span<const float> LIGHTNESSES,
            std::span<const float> SATURATIONS, int COUNT);

// --- Hidden lines ------------------------------------------------------------------------------------
// While hidden-line capture is on, every line and polygon drawn is also kept
// by the hidden-line module; INSHID draws what of them the viewer can see.
// Empties the module's store, removes back faces and switches capture on.
void NITHID();
// Capture on (FLAG 1) or off (any other value); the store is kept.
void HIDCTL(int FLAG);
// Inside a picture: draws the store. First option 0 polygons and lines (2 the
// whole picture from far to near; 10 to 12 the same without lines; 99 the
// lines only, 98 also emptying the line store), second option 2 every edge of
// a visible piece, 1 the lines where polygons pass through each other, third
// option 1 to 3 outlines only (3 all in colour 1). COUNT options are read.
void INSHID(std::span<const int> OPTIONS, int COUNT);
// Back faces kept (FLAG 1, turned to face the viewer) or removed (any other value).
void BFACEV(int FLAG);
// How many line pieces the capture can still take before the store is
// full, and the window the line pipeline clips at: x min, x max, y min,
// y max. No limit while capture is off, or where a segment with both ends
// inside the window in x and y may still be rejected (a transformation
// matrix, or a window in depth). No call of the library's own.
long hidden_piece_room(std::array<float, 4>& WINDOW);
// How many line pieces the capture makes of a segment from FROM to TO
// (window coordinates) that passes the clipper whole: one for each cell of
// the hidden-line grid it crosses. No call of the library's own.
long hidden_line_pieces(std::span<const float, 3> FROM, std::span<const float, 3> TO);
// The line pieces the capture makes of the closed outline through the N
// points of XYZ (x, y, z each; window coordinates), every side of which
// passes the clipper whole.
long hidden_outline_pieces(std::span<const float> XYZ, int N);
// Inside a picture: the line store reported full as a capture that fills it
// reports it (a graphics warning, once a picture), nothing captured.
void report_hidden_lines_full();

// --- Circles and arcs ---------------------------------------------------------------------------------
// An arc from the current position around (XC, YC, ZC), in the plane through
// (XP, YP, ZP), over ANGLE degrees, with pen code PEN (0 moves only); the
// current position ends at the arc's end.
void CIRD3(float XC, float YC, float ZC, float XP, float YP, float ZP, float ANGLE, int PEN);

// --- Text ------------------------------------------------------------------------------------------------
// Texts are drawn from the current position, which ends after the text. In a
// character text the escape character (default "*") starts a sequence: "."
// end, "C" carriage return, "N" new line, "P" nothing, "U" and "L" letters as
// they are or small, "S" the next code from the upper half, the escape
// character again itself.
// Software characters: 1 the kernel's stroke fonts, 0 the device's own.
void SOFCHA(int SWITCH);
// The escape character: the low byte of CODE, 32 to 127.
void CESCAP(int CODE);
// COUNT characters, one code a word.
void CHARA(std::span<const int> CODES, int COUNT);
// A character text.
void CHARC(std::string_view TEXT);
// Numbers right-justified in WIDTH characters (1 to 30), stars when they do not fit.
void CHARI(int N, int WIDTH);
void CHARF(float X, int WIDTH, int DECIMALS);
void CHARE(float X, int WIDTH, int DECIMALS);
// Character advance WIDTH and line height HEIGHT in user units.
void CSIZES(float WIDTH, float HEIGHT);
// The part of the character cell a glyph fills (default 0.7 and 0.5).
void CSIZEL(float WIDTH, float HEIGHT);
// Slant: the up direction leans by SHEAR * height along the baseline.
void CSHEA(float SHEAR);
// Direction of the baseline in degrees.
void CROTAD(float DEGREES);
// Reference point as fractions of the text width (JX) and of the line height (JY).
void CJUST(float JX, float JY);
// Font 0 to 127: the device font; 0 to 7 also the stroke font, others stroke font 0.
void CFONT(int FONT);
// Character set 0 to 127 (0 means 2); sets 1 to 11 also choose the national
// variant of the stroke fonts, others variant 2.
void CLANG(int SET);
// The width of the widest line of TEXT and its number of lines.
void DATCXC(std::string_view TEXT, int LENGTH, float& WIDTH, int& LINES);

// --- Text inquiries ---------------------------------------------------------------------------------
// The box of a text block of N lines and width W placed at (X, Y) with the
// current character attributes (corners CX, CY), and where text following on
// the same line would start (XN, YN).
void DATCBX(float X, float Y, float W, int N, float& XN, float& YN, std::span<float, 4> CX,
            std::span<float, 4> CY);

}  // namespace vantel
