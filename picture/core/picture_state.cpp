// The picture module's state: its set-up at start-up, the title, the numbered
// settings, the switches and the text metrics of the interactive picture.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "frame/settings.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/extent_cache.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/interaction/command_hooks.h"
#include "picture/interaction/drawing_picks.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/panel_table.h"
#include "picture/interaction/pick_support.h"
#include "picture/interaction/event_loop.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace picture_detail {

// The one data block behind the accessors below. PICDEF fills it through PICINI, DEVDEF and
// VEWDEF; afterwards the numbered settings, switches and metrics are read and changed in place.
PictureState state;

}  // namespace picture_detail

namespace {

// A reference, not a copy: the functions here and users of picture_detail::state see the same
// data.
PictureState& state = picture_detail::state;

constexpr std::string_view kStartTitle = "ORBIK Graphics";

// Passes n through so that it can stand inside an index expression. Out of range it reports under
// the caller's name, and the return is then not meant to be reached.
int checked(int n, int low, int high, const char* routine) {
    if (n < low || n > high) picture_table_overrun(routine, n);
    return n;
}

// The number is the index itself, because element 0 exists. Readers pass low 0 and writers low 1,
// so setting 0 can be read but not changed through PUTPRI or PUTPRR.
std::size_t setting(int n, int low, const char* routine) {
    return static_cast<std::size_t>(checked(n, low, kPictureSettings, routine));
}

std::size_t line_style(int n, const char* routine) {
    return static_cast<std::size_t>(checked(n, 1, kLineStyles, routine) - 1);
}

// Does no range check: the callers pass a constant from 1 to 3, or check first as pick_hint does.
int& pick_hint_word(int k) { return state.pick_hints[static_cast<std::size_t>(k - 1)]; }

}  // namespace

// --- The data block and its lookups ---------------------------------------------------------

void picture_table_overrun(const char* routine, int number) {
    MSGPUT("NUMBER OUT OF TABLE: $$$$$$$$$$$");
    MSGINT(number);
    SYSERR(routine);
}

// Searches by slot state, not by current_slot, and the lowest matching slot wins. Right after
// PICINI it gives 1, although current_slot is still 0.
int active_slot() {
    for (int k = 1; k <= kDeviceSlots; ++k) {
        const int s = device_slot(k).state;
        if (s == slot_to_open || s == slot_current) return k;
    }
    return 0;
}

// K is not checked and must be 1 to kDeviceSlots; the 0 that active_slot returns for no slot must
// not be passed on.
DeviceSlot& device_slot(int K) { return state.slots[static_cast<std::size_t>(K - 1)]; }

Viewport& viewport(int V, const char* routine) {
    return state.viewports[static_cast<std::size_t>(checked(V, 1, kViewports, routine) - 1)];
}

Frame& frame(int K, const char* routine) {
    return state.frames[static_cast<std::size_t>(checked(K, 1, kFrames, routine) - 1)];
}

// An out-of-range number is reported as COLDEF, whichever routine asked.
ColourEntry& colour_entry(int N) {
    return state.colours[static_cast<std::size_t>(checked(N, 1, kColourEntries, "COLDEF") - 1)];
}

// --- Set-up ------------------------------------------------------------------------------------

void PICDEF(int DEVNUM, std::span<const float> EYES, std::span<const int> COLOURS,
            std::span<const int> LINESTYLES, std::span<const int> UPCODES, std::span<const float> SIZES, int NVIEW) {
    // PICINI has to come first: it clears the view matrices that VEWDEF then builds, and it sets
    // the state of slot 1, to which DEVDEF adds the device number.
    PICINI(LINESTYLES, NVIEW);
    DEVDEF(DEVNUM, 1, 0, COLOURS, SIZES);
    VEWDEF(EYES, UPCODES, NVIEW);
}

void PICINI(std::span<const int> LINESTYLES, int NVIEW) {
    // Checked before anything is changed, so a bad count leaves the state untouched.
    PictureState& p = state;
    const int views = checked(NVIEW, 1, kViewports, "PICINI");
    // 1. The event loop's input state.
    p.interactive = 0;
    reset_event_loop();
    // 2. and 3. Viewports and their flags.
    p.viewport_count = views;
    for (Viewport& v : p.viewports) {
        v.scale = 1.0f;
        v.centre.fill(0.0f);
        v.size = 0.0f;
        v.view.fill(0.0f);
    }
    for (auto& flags : p.viewport_flags) flags.fill(0);
    p.viewport_flags[0] = {1, 1};
    // 4. Tolerances, current viewport, hardcopy.
    p.relative_tolerance = 0.001f;
    p.relative_small = 1.0e-8f;
    // The working tolerances start equal to the relative ones; SCLPIC scales them later to the
    // size of frame 1.
    p.tolerance = p.relative_tolerance;
    p.small = p.relative_small;
    p.current_viewport = 1;
    p.plot_colour = 0;
    p.orientation = 1;
    PUTPSZ("P", "A4");
    // 5. Automatic scale, colour allocation.
    p.automatic_scale = 1;
    p.allocated = 1;
    // Set directly because PUTPRI refuses number 0.
    p.integers[0] = 0;
    p.allocation.fill(-1);
    allocation_entry(19) = 1;
    allocation_entry(21) = 0;
    // 6. Line styles and slots.
    for (int k = 1; k <= kLineStyles; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // Styles beyond the end of a short list become 0.
        p.line_styles[i] = i < LINESTYLES.size() ? LINESTYLES[i] : 0;
    }
    for (int k = 2; k <= kDeviceSlots; ++k) device_slot(k).state = slot_free;
    // Only marks the slot; no device is opened during set-up.
    device_slot(1).state = slot_to_open;
    // 7. Units, ratios, zoom and drawing switches.
    p.unit_length = 1.0f;
    p.reals[0] = 1.0f;
    p.ratios = {0.5f, 0.7f};
    p.zoom_path = 0;
    p.hidden = 0;
    p.hidden_parameters.fill(0);
    CLRGWR();
    p.fill = 0;
    p.item_pictures_visible = 1;
    // 8. The title.
    p.title = padded(kStartTitle, kTitleLength);
    // The length counts the title without its padding, here 14 of the 28 stored characters.
    p.title_length = static_cast<int>(kStartTitle.size());
    // 9. Escape character "@" and character language.
    CESCAP(kTextEscape);
    CLANG(1);
    // 10. The screen window and the current slot.
    p.window_left = 30;
    p.window_right = 120;
    p.window_bottom = 5;
    p.window_top = 95;
    // The geometry above is the starting one, so no change is left pending as it would be after
    // put_screen_window.
    p.window_change = 0;
    p.current_slot = 0;
    // 11. Colours; no pick classes.
    COLINI();
    p.loop_colours = {23, 24, 22, 21, 22};
    reset_pick_state();
    reset_graphics_window();
    // 12. Font, device windows, pick hints.
    CFONT(1);
    p.window_definitions.fill(DeviceWindowDefinition{});
    p.window_definition_count = 0;
    reset_panel_table();
    reset_pick_support();
    reset_drawing_picks();
    p.pick_hints[0] = 0;
    reset_command_hooks();
    clear_picture_extent();
    EXTCLR();
    p.plotting = 0;
}

void DEVDEF(int DEVNUM, int ROTMODE, int DUMMY, std::span<const int> COLOURS, std::span<const float> SIZES) {
    PictureState& p = state;
    device_slot(1).number = DEVNUM;
    for (int k = 2; k <= kDeviceSlots; ++k) device_slot(k).number = -1;
    p.rotation_mode = ROTMODE;
    p.device_dummy = DUMMY;
    for (int n = 1; n <= kPictureSettings; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // List element 0 goes to setting 1, so COLOURS[18] becomes setting 19. Setting 0 is left
        // as PICINI made it, and settings past the end of a short list become 0.
        p.integers[static_cast<std::size_t>(n)] = i < COLOURS.size() ? COLOURS[i] : 0;
        p.reals[static_cast<std::size_t>(n)] = i < SIZES.size() ? SIZES[i] : 0.0f;
    }
}

void VEWDEF(std::span<const float> EYES, std::span<const int> UPCODES, int N) {
    PictureState& p = state;
    const int views = checked(N, 1, kViewports, "VEWDEF");
    for (int v = 1; v <= views; ++v) {
        Viewport& vp = viewport(v, "VEWDEF");
        for (std::size_t c = 0; c < 3; ++c) {
            // EYES holds three reals per viewport in sequence: viewport 2 takes elements 3, 4 and
            // 5. Missing elements count as 0.
            const std::size_t i = static_cast<std::size_t>(3 * (v - 1)) + c;
            vp.eye[c] = i < EYES.size() ? EYES[i] : 0.0f;
        }
        vp.unclipped = 1;
    }
    p.viewport_count = views;
    p.automatic_scale = 1;
    p.integers[0] = 0;
    p.reset_unclipped = 0;
    // Comes last because VEWALL reads the eyes stored in the loop above.
    VEWALL(UPCODES, views);
}

void VEWALL(std::span<const int> UPCODES, int N) {
    for (int v = 1; v <= N; ++v) {
        const std::size_t i = static_cast<std::size_t>(v - 1);
        // A copy, because PUTVEY also sets the eye of this same viewport and should not read its
        // input from the place it writes.
        const std::array<float, 3> eye = viewport(v, "VEWALL").eye;
        // A viewport without a code of its own gets up axis 3.
        PUTVEY(v, eye, i < UPCODES.size() ? UPCODES[i] : 3);
    }
}

void NITP3(std::string_view TITLE) {
    PictureState& p = state;
    // 1.
    if (TITLE.size() > kTitleLength) {
        MSGPUT("TITLE LONGER THAN 28 CHARACTERS: $$$$$$$$$$");
        MSGINT(static_cast<int>(TITLE.size()));
        SYSERR("NITP3");
    }
    // 2. Leading blanks dropped, every run of blanks one blank.
    std::string title;
    // Starting as if after a blank drops the leading ones: "  A  B " becomes "A B ", with at most
    // one blank left at the end.
    bool after_blank = true;
    for (char c : TITLE) {
        if (c != ' ') {
            title += c;
            after_blank = false;
        } else if (!after_blank) {
            title += c;
            after_blank = true;
        }
    }
    p.title = padded(title, kTitleLength);
    // 3. and 4. Measure on the buffer device.
    const int display = IGDEV();
    SETPDV(1);
    INIDEV(0);
    // 5.
    const int interactive = p.interactive;
    // TXTMET returns at once while the interactive mode is off, so the mode is forced on for the
    // call and then put back.
    p.interactive = 1;
    TXTMET();
    p.interactive = interactive;
    // 6.
    SETPDV(display);
    // 7. The surface width that TXTMET measured.
    p.text.height = p.text.area[0][1] / 30.0f;
    p.text.width = p.text.height * 0.5f;
    // 8. and 9.
    PUTI(149, 1);
    CLANG(0);
    // 10.
    int length = static_cast<int>(title.size());
    // One step back is enough, since runs of blanks were reduced to one.
    if (length > 0 && title.back() == ' ') --length;
    // An empty or all-blank title still counts as one character, a blank from the padding.
    p.title_length = std::max(1, length);
}

void PICIDN(std::string& SHORT, std::string& TITLE, std::string& VERSION, std::string& TEXT1, std::string& TEXT2,
            std::string& DATE) {
    set_identification(SHORT, TITLE, VERSION, TEXT1, TEXT2, DATE,
                       {"PIC", "Picture module", "3.4-02", " ", " ", "14-MAR-2005"});
}

void picture_title(std::string& TITLE, int& LENGTH) {
    set_text(TITLE, state.title);
    LENGTH = state.title_length;
}

void ENDDRW() {}

// --- Numbered settings ---------------------------------------------------------------------------

int GETPRI(int N) { return state.integers[setting(N, 0, "GETPRI")]; }
void PUTPRI(int N, int IVAL) { state.integers[setting(N, 1, "PUTPRI")] = IVAL; }
float GETPRR(int N) { return state.reals[setting(N, 0, "GETPRR")]; }
void PUTPRR(int N, float RVAL) { state.reals[setting(N, 1, "PUTPRR")] = RVAL; }
int GETLST(int N) { return state.line_styles[line_style(N, "GETLST")]; }
void PUTLST(int N, int IVAL) { state.line_styles[line_style(N, "PUTLST")] = IVAL; }
int GETSVM() { return state.integers[0]; }

// --- Switches ------------------------------------------------------------------------------------

void GETHID(int& IVAL) { IVAL = state.hidden; }
void PUTHID(int IVAL) { state.hidden = IVAL; }
void GETFIL(int& IVAL) { IVAL = state.fill; }
void PUTFIL(int IVAL) { state.fill = IVAL; }
void GETCVP(int& IVAL) { IVAL = state.current_viewport; }
// The limit is the table size, not viewport_count, so a viewport outside the current layout is
// accepted.
void PUTCVP(int IVAL) { state.current_viewport = checked(IVAL, 1, kViewports, "PUTCVP"); }
void GETROM(int& IVAL) { IVAL = state.rotation_mode; }
void PUTROM(int IVAL) { state.rotation_mode = IVAL; }
void GETUCF(int V, int& IVAL) { IVAL = viewport(V, "GETUCF").unclipped; }
void PUTUCF(int V, int IVAL) { viewport(V, "PUTUCF").unclipped = IVAL; }
void GETRSF(int& IVAL) { IVAL = state.reset_unclipped; }
void PUTRSF(int IVAL) { state.reset_unclipped = IVAL; }
void GETPVF(int& IVAL) { IVAL = state.item_pictures_visible; }
void PUTPVF(int IVAL) { state.item_pictures_visible = IVAL; }
void GETASC(int& IVAL) { IVAL = state.automatic_scale; }
void PUTASC(int IVAL) { state.automatic_scale = IVAL; }
void put_plot_state(int IVAL) { state.plotting = IVAL; }
int plot_state() { return state.plotting; }
// Any nonzero mode is reported as 1.
int PICKON() { return state.interactive != 0 ? 1 : 0; }
float GETUNL() { return state.unit_length; }
void PUTIUN(int IUNIT) { state.input_unit = IUNIT; }
void PCKHN1(int IVAL) { pick_hint_word(1) = IVAL; }
void PCKHN2(int IVAL) { pick_hint_word(2) = IVAL; }
void PCKHN3(int IVAL) { pick_hint_word(3) = IVAL; }
void PICCLN(int IVAL) { PCKHN1(IVAL); }
void PICCLD(int IVAL) { PCKHN3(IVAL); }
// A bad K is reported under the name PCKHNT, not the name of this function.
int pick_hint(int K) { return pick_hint_word(checked(K, 1, 3, "PCKHNT")); }

void PUTEYE(std::span<const float> EYE) {
    for (std::size_t i = 0; i < 3; ++i) state.eye[i] = i < EYE.size() ? EYE[i] : 0.0f;
}

// Copies no more than EYE can hold; elements past the third keep their values.
void GETEYE(std::span<float> EYE) { std::copy_n(state.eye.begin(), std::min<std::size_t>(3, EYE.size()), EYE.begin()); }

// --- Device data and texts ---------------------------------------------------------------------------

void DEVRDT(std::span<float> R) {
    // Stands in for the integer items, of which none are requested.
    std::array<int, 1> none{};
    std::array<float, 4> items{};
    DATDEV(none, 0, items, 4);
    std::copy_n(items.begin(), std::min<std::size_t>(4, R.size()), R.begin());
}

void DWIDAT(float& R1, float& R2, float& R4, float& R5, float& R7) {
    std::array<int, 1> none{};
    std::array<float, 7> items{};
    // Item 7 is the last one wanted, so all seven are fetched and items 3 and 6 are dropped.
    DATDEV(none, 0, items, 7);
    R1 = items[0];
    R2 = items[1];
    R4 = items[3];
    R5 = items[4];
    R7 = items[6];
}

void TXTMET() {
    PictureState& p = state;
    // With the mode off the earlier metrics stay as they are.
    if (p.interactive == 0) return;
    std::array<float, 4> r{};
    DEVRDT(r);
    const float w = r[0];
    const float h = r[1];
    // Three millimetres in picture units.
    const float t = 0.003f / r[3];
    float height = 0.0f;
    // A square surface takes the second branch. With t = 0.01, a surface 1.25 by 1 gives a height
    // of 0.01 x 0.8 / 0.7, about 0.0114, and a square one 0.01 / 0.7, about 0.0143.
    if (w > h) {
        CSIZEL(0.7f, 0.7f);
        height = t * h / w / 0.7f;
    } else {
        height = t / GRATIO(2);
    }
    TextMetrics& m = p.text;
    m.height = height;
    m.width = height * 0.7f;
    m.spacing = height * 1.5f;
    // Every area covers the whole surface; NITP3 reads the width back from the second value of the
    // first one.
    for (auto& area : m.area) area = {0.0f, w, 0.0f, h};
    // Each pair holds one offset twice, first from the far edge and then from 0. With h = 1 and
    // spacing 0.015 the rows are 0.985 and -0.015.
    m.rows = {h - m.spacing, -m.spacing};
    m.columns = {w + m.width * 0.4f, m.width * 0.4f};
}

float GRATIO(int K) { return state.ratios[static_cast<std::size_t>(checked(K, 1, 2, "GRATIO") - 1)]; }

void SCRSIZ(int K, float VALUE) {
    state.character_size[static_cast<std::size_t>(checked(K, 1, 2, "SCRSIZ") - 1)] = VALUE;
}

float GCRSIZ(int K) { return state.character_size[static_cast<std::size_t>(checked(K, 1, 2, "GCRSIZ") - 1)]; }

}  // namespace vantel
