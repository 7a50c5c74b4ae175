// PLOT: the questions, the plot file, the page with its identification block
// and the model drawn onto it, and the screen picture afterwards.
#include "display/plot_command.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_commands.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_display.h"
#include "display/drawing/model_drawing.h"
#include "display/graphics_settings.h"
#include "frame/display_driver.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/colour/colours.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/plot_page.h"
#include "picture/core/zoom.h"
#include "support/dates_timers.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Menu -623 codes.
constexpr int kDisplayed = 1;
constexpr int kNode = 2;
constexpr int kElement = 3;
constexpr int kPoint = 4;
constexpr int kLine = 5;
constexpr int kSurface = 6;
constexpr int kBody = 7;
constexpr int kGeometry = 8;
constexpr int kMesh = 9;
constexpr int kLoad = 10;

// The question codes of DISPLAY for the kinds PLOT chooses.
constexpr int kDisplayNode = 1;
constexpr int kDisplayElement = 2;
constexpr int kDisplayPoint = 3;
constexpr int kDisplayLine = 4;
constexpr int kDisplaySurface = 5;
constexpr int kDisplayBody = 6;

constexpr int kLineCount = 4;
constexpr std::size_t kLineLength = 80;
constexpr std::size_t kProgramTextLength = 7;
constexpr std::size_t kFileTextLength = 40;
constexpr std::size_t kFileNameLength = 100;
// The display device opened when PLOT finds no picture: the dummy display.
constexpr int kDummyDisplay = 1;
constexpr int kViewCount = 7;
// The colour assignment of the identification block.
constexpr int kPlotFrameColour = 5;

// The identification lines, kept for the run as the next PLOT's defaults.
std::array<std::string, kLineCount> lines = [] {
    std::array<std::string, kLineCount> blank;
    blank.fill(std::string(kLineLength, ' '));
    return blank;
}();

template <typename Change>
void change_state(Change&& change) {
    DisplayState s = get_display_state();
    change(s);
    put_display_state(s);
}

void set_graphics_on(int on) {
    change_state([&](DisplayState& s) { s.graphics_on = on; });
}

// The selection of one kind for PLOT: MESH_KIND tells nodes and elements
// (which add the mesh to a geometry display) from the geometry kinds.
void plot_selection(int DISPLAY_CODE, bool MESH_KIND) {
    change_state([&](DisplayState& s) {
        if (MESH_KIND && s.display_mode == 2) s.display_mode = 3;
        if (!MESH_KIND && s.display_mode == 1) s.display_mode = 3;
    });
    const int chosen = ask_display_items(DISPLAY_CODE);
    if (chosen == NONE()) return;
    int previous = get_display_state().display_set;
    change_state([&](DisplayState& s) { s.display_set = chosen; });
    DSPDRV(0, 0);
    if (previous != NONE()) DMDEL(previous);
}

// Asks the four identification lines; false on an interrupt.
bool ask_lines() {
    SKPINP();
    for (std::string& line : lines) {
        std::string answer(kLineLength, ' ');
        int length = 0;
        ASKTXT(answer, length, trimmed(line), -1543);
        if (CMDABT() != 0) return false;
        line = answer;
    }
    SKPINP();
    return true;
}

// Opens the plot file of the hardcopy device; false (reported, the rest of
// the typed line discarded) when it cannot be opened.
bool open_plot_file() {
    std::string prefix(kFileTextLength, ' ');
    std::string name(kFileTextLength, ' ');
    GETC(32, prefix);
    GETC(33, name);
    FILIDT("PUT-IDENT", "VANTEL-PLOT", prefix, name);
    int unit = GETI(168);
    std::string extension(kFileTextLength, ' ');
    int status = 0;
    HCPOPN("", GETI(111), unit, prefix, name, extension, status);
    if (status != 0) {
        std::string file(kFileNameLength, ' ');
        JOIN3T(prefix, name, extension, file);
        MESMSG(-404);
        MSGTXT("PLOT");
        MSGTXT(file);
        if (status > 0) MSGOPR(status);
        MSGUSE(-1);
        SKPINP();
        return false;
    }
    PUTI(164, 1);
    return true;
}

// The views' viewports before the plot: full transformation and frame.
struct SavedView {
    std::array<float, 16> transformation{};
    std::array<float, 4> frame{};
};

// Gives view V the rectangle (x0, x1, y0, y1) of the page, keeping its viewport in SAVED.
void map_view(int V, std::array<float, 4> RECT, SavedView& SAVED) {
    FRMRCT(V, SAVED.frame);
    PLTFRM(RECT, 1.0f, V, SAVED.transformation);
}

void restore_view(int V, const SavedView& SAVED) {
    PUTTRN(V, SAVED.transformation);
    SETFRM(SAVED.frame, V);
}

// Writes TEXT at (X, Y) as character codes.
void write_text(float X, float Y, std::string_view TEXT) {
    if (TEXT.empty()) return;
    std::vector<int> codes(TEXT.begin(), TEXT.end());
    for (int& c : codes) c &= 0xFF;
    LINE(X, Y, 0);
    CHARA(codes, static_cast<int>(codes.size()));
}

// TEXT centred in a field of WIDTH characters: half of what is left as leading blanks.
std::string centred(std::string_view TEXT, std::size_t WIDTH) {
    const std::size_t lead = TEXT.size() < WIDTH ? (WIDTH - TEXT.size()) / 2 : 0;
    return std::string(lead, ' ') + std::string(TEXT);
}

// A 20-character text: LABEL, blanks, and VALUE at its end.
std::string labelled(std::string_view LABEL, std::string_view VALUE) {
    constexpr std::size_t kWidth = 20;
    std::string text(kWidth, ' ');
    text.replace(0, LABEL.size(), LABEL);
    text.replace(kWidth - VALUE.size(), VALUE.size(), VALUE);
    return text;
}

void character_size(float SIZE) { CSIZES(SIZE, SIZE); }

// The plot unit S in metres for page size code PAGE (1-5).
float plot_unit(int PAGE) {
    if (PAGE < 1 || PAGE > 5) {
        MSGPUT("PAGE SIZE CODE OUT OF RANGE: $$$$$$$$$$$");
        MSGINT(PAGE);
        SYSERR("PLOTTB");
    }
    float side = 0.0f;
    PAPSIZ(PAGE, side);
    return side;
}

// The length of one picture unit of the current device in metres.
float device_measure() {
    std::array<int, 1> ints{};
    std::array<float, 4> reals{};
    DATDEV(ints, 0, reals, 4);
    return reals[3];
}

}  // namespace

// --- Command -------------------------------------------------------------------------------

void PLOTTB() {
    const int graphics = get_display_state().graphics_on;
    if (graphics == 0) NODFLT();
    int code = kDisplayed;
    MENSEL(code, -623, -1514, -1);
    if (CMDABT() != 0) return;
    switch (code) {
    case kNode:
        change_state([](DisplayState& s) { s.nodes_requested = 1; });
        PLTNOD(0, 0);
        break;
    case kElement: PLTELM(0, 0); break;
    case kPoint: PLTPNT(0, 0); break;
    case kLine: PLTLIN(0, 0); break;
    case kSurface: PLTSUR(0, 0); break;
    case kBody: PLTBOD(0, 0); break;
    case kGeometry: DSPGEO(0, 0); break;
    case kMesh: DSPMSH(0, 0); break;
    case kLoad:
        // The loads are drawn on the mesh they stand on.
        change_state([](DisplayState& s) {
            if (s.display_mode == 2) s.display_mode = 3;
        });
        DSPLOD(0, 0);
        break;
    default:
        // DISPLAYED: the picture on the screen, which must exist.
        if (graphics == 0) return;
        break;
    }
    if (CMDABT() != 0) return;

    std::string program1(kProgramTextLength, ' ');
    std::string program2(kProgramTextLength, ' ');
    GETC(1, program1);
    GETC(25, program2);
    if (!ask_lines()) return;
    int page = 4;
    MENSEL(page, -616, -1544, -1);
    if (CMDABT() != 0) return;
    const float unit = plot_unit(page);

    // The plot file is opened before the screen picture is touched, so that
    // a file that cannot be opened leaves the picture and its state as they were.
    if (GETI(164) == 0 && !open_plot_file()) return;
    const int display_device = IGDEV();
    if (graphics == 0) {
        SETPDV(kDummyDisplay);
        INIDEV();
        FITVEW();
    }
    NEWPIC();
    set_graphics_on(1);

    SETPDV(GETI(111));
    INIDEV();
    if (IGDEV() % 100 != GETI(111) % 100) {
        // The plot device did not open (INIDEV said why): nothing is plotted
        // and the screen picture stays as it was.
        SETPDV(display_device);
        set_graphics_on(graphics);
        if (graphics != 0) {
            INIDEV();
            NEWPIC();
            DRWMDL(1);
        }
        return;
    }
    const float measure = device_measure();
    put_plot_state(1);

    int used = 0, last = 1;
    for (int v = 1; v <= NUMVPT(); ++v) {
        if (VPTFLG(v, 2) == 0) continue;
        ++used;
        last = v;
    }
    int hidden = 0;
    GETHID(hidden);
    PUTHID(0);
    PICWIN(1);
    CLRGWR();
    const float p = unit / measure;

    BGNPIC(1);
    SETCOL(GETPRI(kPlotFrameColour));
    std::array<float, 3> anchor{};
    std::array<float, 4> area{};
    const std::array<int, 4> no_counts{};
    PLTIDB(p, 0.0f, 0, no_counts, lines, kLineCount, "ORBIK", program1, program2, 1, anchor, area);
    ENDPIC();

    // View 1 takes the drawing area, the others its quarters.
    const float xm = (area[0] + area[1]) / 2.0f, ym = (area[2] + area[3]) / 2.0f;
    const std::array<std::array<float, 4>, kViewCount> rects{{
        {area[0], area[1], area[2], area[3]},
        {area[0], xm, area[2], ym},
        {xm, area[1], area[2], ym},
        {area[0], xm, ym, area[3]},
        {xm, area[1], ym, area[3]},
        {area[0], xm, area[2], ym},
        {xm, area[1], area[2], ym},
    }};
    std::array<SavedView, kViewCount> saved{};
    for (int v = 1; v <= kViewCount; ++v)
        map_view(v, rects[static_cast<std::size_t>(v - 1)], saved[static_cast<std::size_t>(v - 1)]);

    const float label_size = GETPRR(6);
    if (used == 1) {
        // The axis cross of the single view stands in the identification block.
        PUTPOS(anchor[0], anchor[1], 0.75f * measure * anchor[2] * 1000.0f, last);
    } else {
        DRWVPB();
        VPTMRG();
    }
    DRWAXS();
    PUTHID(hidden);
    int nomore = 0;
    ZOMQUA(1, 0, nomore);
    PICWIN(1);
    DRWMDL(0);

    NEWPIC();
    SETPDV(display_device);
    for (int v = 1; v <= kViewCount; ++v) restore_view(v, saved[static_cast<std::size_t>(v - 1)]);
    PUTPRR(6, label_size);
    set_graphics_on(graphics);
    // The screen picture is drawn again as it was, in the graphics window and
    // in line mode alike: the plot's new picture above left it empty.
    if (graphics != 0) {
        INIDEV();
        NEWPIC();
        DRWMDL(1);
    }
    SGRVPT(used);
    put_plot_state(0);
}

// --- What is plotted -----------------------------------------------------------------------

void PLTNOD(int /*ADD*/, int /*CODE*/) { plot_selection(kDisplayNode, true); }
void PLTELM(int /*ADD*/, int /*CODE*/) { plot_selection(kDisplayElement, true); }
void PLTPNT(int /*ADD*/, int /*CODE*/) { plot_selection(kDisplayPoint, false); }
void PLTLIN(int /*ADD*/, int /*CODE*/) { plot_selection(kDisplayLine, false); }
void PLTSUR(int /*ADD*/, int /*CODE*/) { plot_selection(kDisplaySurface, false); }
void PLTBOD(int /*ADD*/, int /*CODE*/) { plot_selection(kDisplayBody, false); }

// --- Identification block --------------------------------------------------------------------

void PLTIDB(float P, float /*SCALE*/, int /*SCALEFLAG*/, std::span<const int, 4> /*COUNTS*/,
            std::span<const std::string> LINES, int NLINES, std::string_view FAMILY, std::string_view PROGRAM1,
            std::string_view PROGRAM2, int /*LAYOUT*/, std::span<float, 3> ANCHOR, std::span<float, 4> AREA) {
    CROTAD(0.0f);
    // The page frame, the top of the block, and its two inner divisions.
    struct Stroke {
        float x, y;
        int pen;
    };
    static constexpr std::array<Stroke, 11> kFrame{{
        {0.0f, 0.0f, 0}, {0.0f, 1.4f, 1}, {1.0f, 1.4f, 1}, {1.0f, 0.0f, 1}, {0.0f, 0.0f, 1},
        {0.0f, 0.4f, 0}, {1.0f, 0.4f, 1},
        {1.0f, 0.15f, 0}, {0.3f, 0.15f, 1},
        {0.3f, 0.4f, 0}, {0.3f, 0.0f, 1},
    }};
    for (const Stroke& s : kFrame) LINE(s.x * P, s.y * P, s.pen);

    character_size(0.05f * P);
    write_text(0.35f * P, 0.075f * P, centred(trimmed(FAMILY), 12));

    character_size(0.025f * P);
    const std::string programs = std::string(trimmed(PROGRAM1)) + " " + std::string(trimmed(PROGRAM2));
    const std::string program_line = centred(programs, 23);
    write_text(0.35f * P, 0.025f * P, std::string_view(program_line).substr(0, std::min<std::size_t>(program_line.size(), 24)));
    const int count = std::min({NLINES, kLineCount, static_cast<int>(LINES.size())});
    for (int k = 1; k <= count; ++k) {
        const std::string_view line = LINES[static_cast<std::size_t>(k - 1)];
        const std::string_view shown = trimmed(line.substr(0, std::min<std::size_t>(line.size(), 24)));
        if (trimmed(line).empty()) continue;
        write_text(0.35f * P, (0.35f - 0.05f * static_cast<float>(k - 1)) * P, shown);
    }

    character_size(0.0125f * P);
    std::string date(11, ' ');
    DATTXT(date);
    std::string time(8, ' ');
    TIMTXT(time);
    write_text(0.025f * P, 0.175f * P, labelled("DATE", date));
    write_text(0.025f * P, 0.15f * P, labelled("TIME", time));

    ANCHOR[0] = 0.15f * P;
    ANCHOR[1] = 0.3f * P;
    ANCHOR[2] = 0.1f * P;
    AREA[0] = 0.0f;
    AREA[1] = 1.0f * P;
    AREA[2] = 0.4f * P;
    AREA[3] = 1.4f * P;
    CROTAD(0.0f);
}

void reset_plot_lines() {
    for (std::string& line : lines) line.assign(kLineLength, ' ');
}

}  // namespace vantel
