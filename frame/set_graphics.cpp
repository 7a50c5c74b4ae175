// SET GRAPHICS with its PRESENTATION, SIZE-SYMBOLS and NUMERICAL-VALUES menus
// and the colour dialog.
#include "frame/set_graphics.h"

#include <algorithm>
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "display/drawing/element_outlines.h"
#include "display/graphics_settings.h"
#include "display/plot_file_setting.h"
#include "display/setting_questions.h"
#include "frame/main_loop.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Runs a tree of menus in which COMSGR reads an entry, run_entry hands it to a handler, and the
// handler asks its questions and stores the answers in numbered settings, the picture module or
// the display state. Handlers return false when CMDABT reports an interrupt, and that result
// travels up through the submenus and ends the command. True covers a stored value as well as an
// answer that changes nothing. A setting is written only after its question has been answered, so
// an interrupted question leaves the old value in place.
constexpr int kEnd = -1;
// Passed as the last argument of MENSEL when no current value is offered. It equals kEnd in number
// but plays another part: kEnd is a code that comes back.
constexpr int kOwnDefault = -1;
constexpr int kOnOff = 2;
constexpr int kOn = 1;

// --- Values with a range ----------------------------------------------------------------

// Reads a real with PROMPT, default DEFAULT, until it lies in [LOW, HIGH]; a
// value outside is reported with numbered message MESSAGE (severity 1) and
// its field given again. False on an interrupt.
bool ranged_real(float& value, float fallback, int prompt, float low, float high, int message) {
    for (;;) {
        float given = fallback;
        ASKREA(given, fallback, prompt);
        if (CMDABT() != 0) return false;
        // Written as a test for acceptance, so a NaN fails both comparisons and is refused. The
        // caller's value is set only here and keeps its old content on an interrupt.
        if (given >= low && given <= high) {
            value = given;
            return true;
        }
        MESMSG(message);
        MSGUSE(1);
        NEWTRY(1);
    }
}

// --- EYE-DIRECTION ------------------------------------------------------------------------

// The views that take the eye direction: the single viewport, both of two and
// the lower right one of four.
constexpr std::array<int, 4> kEyeViews{1, 2, 3, 7};
constexpr int kZUp = 3;

bool eye_direction() {
    constexpr int kDefault = 1;
    std::array<float, 3> current{};
    GETVEY(1, current);
    std::array<float, 3> eye{};
    for (;;) {
        // The alternative real and its default are set up again on every round, because a refused
        // direction returns to the menu question and not just to the last component.
        ALTREA();
        PALREA(current[0]);
        int code = -1;
        MENSEL(code, -171, -1532, 0);
        if (CMDABT() != 0) return false;
        // Code 1 takes the direction from GETEYE and skips the length test below. Code 0 means a
        // number was typed in place of an entry: it is the first component, and the other two are
        // asked for. Other codes leave the views as they are.
        if (code == kDefault) {
            GETEYE(eye);
            break;
        }
        if (code != 0) return true;
        eye[0] = GALREA();
        ASKREA(eye[1], current[1], -1533);
        if (CMDABT() != 0) return false;
        ASKREA(eye[2], current[2], -1534);
        if (CMDABT() != 0) return false;
        // Compares the squared length, without a root, with real setting 226. A direction of 0, 0,
        // 0 gives 0 and is refused whenever that setting is positive. NEWTRY(3) then covers all
        // three components.
        if (eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2] >= GETR(226)) break;
        MESMSG(-115);
        MSGUSE(-1);
        NEWTRY(3);
    }
    for (const int v : kEyeViews) PUTVEY(v, eye, kZUp);
    return true;
}

// --- Entries that store one setting -------------------------------------------------------

bool shrink_factor() {
    float factor = 0.0f;
    if (!ranged_real(factor, GETR(209), -1535, 0.1f, 1.0f, -116)) return false;
    PUTR(209, factor);
    return true;
}

bool curve_draw() {
    // FINE, NORMAL and COARSE: B-spline segments per knot span.
    constexpr std::array<int, 3> kSegments{8, 5, 1};
    int code = 0;
    MENSEL(code, -621, -1548, kOwnDefault);
    if (CMDABT() != 0) return false;
    // Entry 1 gives 8 segments, entry 2 gives 5 and entry 3 gives 1. Any other code leaves the
    // resolution alone and also keeps the index inside the table.
    if (code >= 1 && code <= 3) BSPSEG(kSegments[static_cast<std::size_t>(code - 1)]);
    return true;
}

// ON/OFF for a switch of the picture module, read by GET and stored by PUT.
bool picture_switch(void (*get)(int&), void (*put)(int), int prompt) {
    int on = 0;
    get(on);
    ASKONF(on, kOnOff, prompt);
    if (CMDABT() != 0) return false;
    put(on);
    return true;
}

bool display_device() {
    ALTINT();
    int code = -1;
    MENSEL(code, -608, -1538, kOwnDefault);
    if (CMDABT() != 0) return false;
    // Code 0 means a device number was typed and is fetched with GALINT; a positive code is itself
    // the device number. A negative result, from either source, keeps the present device.
    const int device = code == 0 ? GALINT() : code;
    if (device < 0) return true;
    SETPDV(device);
    // With automatic drawing on, the newly set device is initialised at once.
    if (automatic_drawing() != 0) INIDEV(IGDEV());
    return true;
}

bool rotation_mode() {
    int status = 0;
    SGRRMO(status);
    return CMDABT() == 0;
}

bool character_type() {
    constexpr int kSoftware = 2;
    constexpr int kHardware = 1;
    int code = 0;
    // Menu codes and stored values run opposite ways: entry 2 (software) stores 1 in setting 149
    // and entry 1 (hardware) stores 0. Any stored value other than 1 is offered as hardware.
    MENSEL(code, -609, -1539, GETI(149) == 1 ? kSoftware : kHardware);
    if (CMDABT() != 0) return false;
    if (code == kSoftware) PUTI(149, 1);
    if (code == kHardware) PUTI(149, 0);
    return true;
}

bool viewports() {
    // The current layout is not stored as a number here; it is counted from the viewports whose
    // flag 2 is set.
    const int current = [] {
        int m = 0;
        for (int v = 1; v <= NUMVPT(); ++v) {
            if (VPTFLG(v, 2) != 0) ++m;
        }
        return m;
    }();
    // Only layouts of 1, 2 or 4 viewports exist for this dialog, so any other count is an internal
    // error and not a user mistake. A typed 3, in contrast, is reported below and asked again.
    if (current != 1 && current != 2 && current != 4) {
        PICMSG(-2003);
        SYSERR("VIEWPR");
    }
    for (;;) {
        int n = current;
        ASKINT(n, current, -1541);
        if (CMDABT() != 0) return false;
        if (n == 1 || n == 2 || n == 4) {
            SGRVPT(n);
            return true;
        }
        PICMSG(-2003);
        MSGUSE(1);
        NEWTRY(1);
    }
}

// --- COLOUR -------------------------------------------------------------------------------

// The colour items of the dialog with their colour assignments; -1 asks for
// the number of load colour levels. THICKNESS-VALUE (20) is not offered.
constexpr int kColourItems = 17;
constexpr std::array<const char*, kColourItems> kColourNames{
    "LOAD-VALUE-LEVELS", "GEOMETRY-LINES", "POINTS",      "LOCATE-LINES",  "MESH",          "NODE-SYMBOLS",
    "NODE-NUMBERS",      "SUPER-NODE-SYMBOLS", "ELEMENT-NUMBERS", "BOUNDARY-CONDITIONS", "POINT-NAMES",
    "LINE-NAMES",        "SURFACE-NAMES", "BODY-NAMES", "MESH-CORNERS",  "LOAD-VALUES",   "MATERIAL-NAME"};
// Runs parallel to kColourNames: the item at an index there has its assignment at the same index
// here, so both tables and kColourItems must change together. NODE-SYMBOLS, the sixth name, has
// assignment 8.
constexpr std::array<int, kColourItems> kColourValues{-1, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// The length of the longest name, BOUNDARY-CONDITIONS; a longer name needs a larger width.
constexpr int kColourNameWidth = 19;
constexpr int kLoadValueLevels = -1;

bool colours() {
    std::array<std::string, kColourItems> names;
    std::transform(kColourNames.begin(), kColourNames.end(), names.begin(), [](const char* n) { return std::string(n); });
    const int chosen = CHGCOL(names, kColourNameWidth, kColourValues, kColourItems);
    if (CMDABT() != 0) return false;
    // For the other items nothing is left to do here after CHGCOL; only the levels entry needs a
    // further question.
    if (chosen != kLoadValueLevels) return true;
    int levels = 1;
    ASKINT(levels, 1, -1574);
    if (CMDABT() != 0) return false;
    NCOLSC(levels, 1);
    return true;
}

// --- NUMERICAL-VALUES ---------------------------------------------------------------------

bool numerical_values() {
    constexpr int kDecimals = 1;
    constexpr int kFormat = 2;
    for (;;) {
        int code = kEnd;
        MENSEL(code, -619, -1562, kOwnDefault);
        if (CMDABT() != 0) return false;
        if (code == kFormat) {
            int format = 0;
            // Setting 155 holds the menu code itself, 1 or 2, with no shift. Any stored value
            // other than 1 is offered as entry 2.
            MENSEL(format, -620, -1565, GETI(155) == 1 ? 1 : 2);
            if (CMDABT() != 0) return false;
            if (format == 1 || format == 2) PUTI(155, format);
        } else if (code == kDecimals) {
            int decimals = GETI(153);
            ASKINT(decimals, GETI(153), -1564);
            if (CMDABT() != 0) return false;
            PUTI(153, decimals);
        } else {
            return true;
        }
    }
}

// --- INPUT --------------------------------------------------------------------------------

bool graphical_input() {
    int code = 0;
    MENSEL(code, -213, -1584, kOn);
    if (CMDABT() != 0) return false;
    // Every answer other than ON, not just an explicit OFF, ends in GRFONF(0).
    if (code == kOn) {
        PICSTR();
    } else {
        GRFONF(0);
    }
    return true;
}

// --- PRESENTATION -------------------------------------------------------------------------

// Menu code - 1 of a menu whose codes run from 1 to LAST into integer setting KEY.
bool coded_setting(int key, int menu, int prompt, int last) {
    int code = 0;
    // Settings count from 0 and menu codes from 1. With LAST 5, a stored 2 offers entry 3, and
    // choosing entry 5 stores 4. A stored value outside the menu's range is not offered as a
    // default.
    const int current = GETI(key) + 1;
    MENSEL(code, menu, prompt, current >= 1 && current <= last ? current : kOwnDefault);
    if (CMDABT() != 0) return false;
    if (code >= 1 && code <= last) PUTI(key, code - 1);
    return true;
}

bool load_presentation() {
    int code = 0;
    const int current = GETI(176);
    // Setting 176 holds the menu code unshifted, so coded_setting does not fit. Only 1, 2 and 4
    // are valid, and the gap at 3 rules out a simple range test.
    MENSEL(code, -627, -1566, current == 1 || current == 2 || current == 4 ? current : kOwnDefault);
    if (CMDABT() != 0) return false;
    if (code == 1 || code == 2 || code == 4) PUTI(176, code);
    return true;
}

bool thickness_presentation() {
    if (!coded_setting(177, -624, -1569, 5)) return false;
    DisplayState s = get_display_state();
    // The display state keeps its own copy of the setting, so it must be refreshed here. A field
    // at 0 stays 0: choosing a presentation does not switch the labels on.
    if (s.element_thickness != 0) {
        s.element_thickness = GETI(177);
        put_display_state(s);
    }
    return true;
}

// Integer setting 178: 8 while beam eccentricities are shown, plus the beam
// label type code - 1.
constexpr int kEccentricityShown = 8;

bool beam_presentation() {
    constexpr int kShowEccentricity = 6;
    constexpr int kLineWidth = 7;
    const int presentation = GETI(178);
    const int eccentricity = presentation & kEccentricityShown;
    int code = 0;
    // Splits the packed setting: a stored 10 is 8 + 2, so eccentricities are shown and entry 3 is
    // offered. Choosing entry 5 then stores 8 + 4 = 12, which keeps the eccentricity part.
    MENSEL(code, -625, -1575, presentation % kEccentricityShown + 1);
    if (CMDABT() != 0) return false;
    if (code >= 1 && code <= 5) {
        PUTI(178, eccentricity + code - 1);
    } else if (code == kShowEccentricity) {
        int shown = eccentricity != 0 ? 1 : 0;
        ASKONF(shown, kOnOff, -1599);
        if (CMDABT() != 0) return false;
        // Clears the eccentricity bit before setting it anew, so the label type survives: 10
        // switched off becomes 2, and switched on again becomes 10.
        PUTI(178, (presentation & ~kEccentricityShown) | (shown != 0 ? kEccentricityShown : 0));
    } else if (code == kLineWidth) {
        float width = 0.0f;
        if (!ranged_real(width, GETR(249), -1823, 1.0f, 25.0f, -117)) return false;
        PUTR(249, width);
        PBMLWD(width);
        // The width lives in setting 249 and is passed on by PBMLWD. Setting 178 has not changed,
        // so the display state needs no update.
        return true;
    }
    DisplayState s = get_display_state();
    // Compares with the value read on entry, so the display state is written only after a real
    // change and only while beam labels are on.
    if (s.beam_element != 0 && GETI(178) != presentation) {
        s.beam_element = GETI(178);
        put_display_state(s);
    }
    return true;
}

bool presentation() {
    for (;;) {
        int code = kEnd;
        MENSEL(code, -628, -1563, kOwnDefault);
        if (CMDABT() != 0) return false;
        bool going = true;
        switch (code) {
            case 1: going = load_presentation(); break;
            case 2: going = thickness_presentation(); break;
            case 3: going = beam_presentation(); break;
            case 4: going = picture_switch(GETFIL, PUTFIL, -1576); break;
            case 5: going = coded_setting(179, -629, -1577, 2); break;
            case 6: going = coded_setting(190, -633, -1617, 7); break;
            default: return true;
        }
        if (!going) return false;
    }
}

// --- SIZE-SYMBOLS -------------------------------------------------------------------------

// The real picture setting that holds the size of each symbol of menu -607
// (codes 1 to 21).
constexpr std::array<int, 21> kSymbolSettings{9, 10, 11, 12, 13, 15, 7, 8, 1, 2, 3, 4, 18, 14, 17, 16, 21, 20, 19, 6, 22};
// Negative like kEnd, so these group entries cannot collide with symbol codes 1 to 21.
constexpr int kGeometryNames = -2;
constexpr int kFactor = -3;
constexpr int kSectionFactor = 19;
// GEOMETRY-NAMES sizes the names of symbols 1 to 7; FACTOR scales 1 to 17.
constexpr int kGeometryNameSymbols = 7;
constexpr int kScaledSymbols = 17;
constexpr float kSmallestSize = 1.0f;
constexpr float kLargestSize = 100.0f;

int symbol_setting(int code) {
    // Checked before the table is indexed; a code such as 0 or 22 means that menu and table
    // disagree.
    if (code < 1 || code > static_cast<int>(kSymbolSettings.size())) {
        MSGPUT("SYMBOL $$$$$ HAS NO SIZE");
        MSGINT(code);
        SYSERR("COMSGR");
    }
    return kSymbolSettings[static_cast<std::size_t>(code - 1)];
}

// Reads the size of symbol CODE, default its current size; false on an interrupt.
bool symbol_size(int code, float& size) {
    const int prompt = code == kSectionFactor ? -1579 : -1537;
    return ranged_real(size, GETPRR(symbol_setting(code)), prompt, kSmallestSize, kLargestSize, -117);
}

bool symbol_sizes() {
    for (;;) {
        int code = kEnd;
        MENSEL(code, -607, -1536, kOwnDefault);
        if (CMDABT() != 0) return false;
        if (code == kEnd) return true;
        if (code == kFactor) {
            float factor = 1.0f;
            ASKREA(factor, 1.0f, -1581);
            if (CMDABT() != 0) return false;
            for (int k = 1; k <= kScaledSymbols; ++k) {
                const int n = symbol_setting(k);
                // Scaling is held to the range allowed for typed sizes, so it cannot always be
                // undone: 60 times 2 is held at 100, and a later factor of 0.5 gives 50. Symbols
                // 18 to 21 keep their sizes.
                PUTPRR(n, std::clamp(GETPRR(n) * factor, kSmallestSize, kLargestSize));
            }
        } else if (code == kGeometryNames) {
            float size = 0.0f;
            // Symbol 1 supplies the default for the whole group; the accepted size then overwrites
            // all seven, even where they differed.
            if (!symbol_size(1, size)) return false;
            for (int k = 1; k <= kGeometryNameSymbols; ++k) PUTPRR(symbol_setting(k), size);
        } else {
            float size = 0.0f;
            if (!symbol_size(code, size)) return false;
            PUTPRR(symbol_setting(code), size);
        }
        // Each change is journalled as it is made, so sizes already set stay recorded if a later
        // question in this menu is interrupted.
        WRILOG();
    }
}

// --- The menu -----------------------------------------------------------------------------

// Runs the entry of menu -606 with CODE; false when the command was abandoned.
bool run_entry(int code) {
    switch (code) {
        case 1: return eye_direction();
        case 2: return shrink_factor();
        case 3: return curve_draw();
        case 4: return picture_switch(GETHID, PUTHID, -1578);
        case 5: return presentation();
        case 6: return symbol_sizes();
        case 7:
            // CSTPLF, SGRSCL, SGRAUT and SGRPSA give no result that is used here, so the interrupt
            // flag is read straight after each call to form one.
            CSTPLF();
            return CMDABT() == 0;
        case 8: return display_device();
        case 9: return rotation_mode();
        case 10: return character_type();
        case 11:
            SGRSCL();
            return CMDABT() == 0;
        case 12:
            SGRAUT();
            return CMDABT() == 0;
        case 13:
            SGRPSA();
            return CMDABT() == 0;
        case 14: return viewports();
        case 15: return colours();
        case 16: return numerical_values();
        case 17: return graphical_input();
        default: return true;
    }
}

}  // namespace

void COMSGR() {
    for (;;) {
        int code = kEnd;
        MENSEL(code, -606, -1531, kOwnDefault);
        if (CMDABT() != 0 || code == kEnd) return;
        // An abandoned entry returns before WRILOG, so this loop journals only entries that ran to
        // their end.
        if (!run_entry(code)) return;
        WRILOG();
        if (CMDABT() != 0) return;
    }
}

}  // namespace vantel
