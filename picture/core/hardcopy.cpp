// The hardcopy settings: colour plotting, the paper and its orientation, the
// lists of paper sizes and orientations that the hardcopy default device
// offers, and the default colour table.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "graphics/drivers/device_table.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Answers which papers and orientations the hardcopy default device offers, and keeps the chosen
// paper, orientation, plot colour switch and colour table in the shared picture state. PUTPSZ
// writes paper and orientation; the list and size queries first ask the device table for the type
// of the default device, then combine the answer with that state. A type not singled out here is
// offered A4, US-LETTER and portrait. COLINI builds the default colours through COLDEF, whose
// by-reference number carries the next place from call to call.
struct Paper {
    std::string_view name;
    int shorter;
    int longer;
};

constexpr std::array<Paper, 7> kPapers{{
    {"A0", 840, 1188},
    {"A1", 594, 840},
    {"A2", 420, 594},
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"US-LETTER", 199, 279},
}};

constexpr int kNeutralPlotFile = 13;
constexpr int kPostScript = 90;
constexpr int kHpgl2 = 93;

// The device type of the hardcopy default device.
int hardcopy_default_type() {
    std::array<std::string, 1> name{std::string(30, ' ')};
    std::array<int, 1> number{0};
    int count = 0;
    int idef = 0;
    DEVLST("HARDCOPY-DEFAULT", name, number, 1, count, idef);
    // Just the last two digits decide, so types 90 and 190 both count as kPostScript.
    return number[0] % 100;
}

// Places count from 1; a place outside NAMES is dropped silently, so a short list is not written
// past its end.
void name_at(std::span<std::string> NAMES, int k, std::string_view name) {
    if (k >= 1 && k <= static_cast<int>(NAMES.size())) set_text(NAMES[static_cast<std::size_t>(k - 1)], name);
}

// Both the room the caller states and the real length of NAMES must reach five.
void at_least_five(int MAXCNT, std::span<std::string> NAMES, const char* routine) {
    if (MAXCNT < 5 || NAMES.size() < 5) {
        MSGPUT("ROOM FOR $$$$$ NAMES; 5 NEEDED");
        MSGINT(MAXCNT);
        SYSERR(routine);
    }
}

}  // namespace

void PUTPCL(int ICOL) { picture_state().plot_colour = ICOL; }

int plot_colour_switch() { return picture_state().plot_colour; }

void PUTPSZ(std::string_view ORIENT, std::string_view SIZE) {
    PictureState& p = picture_state();
    const std::string_view size = stripped(SIZE);
    for (const Paper& paper : kPapers) {
        // An unknown size name matches no row and leaves the paper as it was.
        if (paper.name == size) p.paper = {paper.shorter, paper.longer};
    }
    const std::string_view orient = stripped(ORIENT);
    const char first = orient.empty() ? ' ' : orient.front();
    // Only the first letter counts: 1 is portrait, 0 landscape. With another letter or a blank
    // text the routine ends below, keeping the old orientation but also a size set above.
    const int wanted = first == 'P' ? 1 : first == 'L' ? 0 : -1;
    if (wanted < 0) return;
    if (p.orientation != wanted) std::swap(p.paper[0], p.paper[1]);
    p.orientation = wanted;
}

void hardcopy_paper(int& ORIENT, int& FIRST, int& SECOND) {
    const PictureState& p = picture_state();
    ORIENT = p.orientation;
    FIRST = p.paper[0];
    SECOND = p.paper[1];
}

void GPISIZ(std::span<std::string> NAMES, int& COUNT, int& IDEF, int MAXCNT) {
    const int type = hardcopy_default_type();
    if (type == kPostScript) {
        at_least_five(MAXCNT, NAMES, "GPISIZ");
        // Row 0, A0, is skipped, so places 1 to 5 hold A1 to A5.
        for (int k = 1; k <= 5; ++k) name_at(NAMES, k, kPapers[static_cast<std::size_t>(k)].name);
        COUNT = 5;
        const PictureState& p = picture_state();
        const int larger = std::max(p.paper[0], p.paper[1]);
        // Each limit is the longer side of the next smaller paper: A3's 420 is not above 420 but
        // is above 297, giving place 3. Taking the larger side makes the stored order of the two
        // sides irrelevant.
        IDEF = larger > 594 ? 1 : larger > 420 ? 2 : larger > 297 ? 3 : larger > 210 ? 4 : 5;
    } else {
        name_at(NAMES, 1, "A4");
        COUNT = 1;
        IDEF = 1;
    }
    // US-LETTER follows the sizes already listed, at place 6 or 2, and is left out when MAXCNT or
    // NAMES has no room for it.
    if (type != kNeutralPlotFile && COUNT < MAXCNT && COUNT < static_cast<int>(NAMES.size())) {
        ++COUNT;
        name_at(NAMES, COUNT, "US-LETTER");
    }
}

void GPIORI(std::span<std::string> NAMES, int& COUNT, int& IDEF, int MAXCNT) {
    const int type = hardcopy_default_type();
    if (type == kPostScript || type == kHpgl2) {
        at_least_five(MAXCNT, NAMES, "GPIORI");
        name_at(NAMES, 1, "LANDSCAPE");
        name_at(NAMES, 2, "PORTRAIT");
        COUNT = 2;
        // The stored code plus one is the place in the list, 0 for LANDSCAPE and 1 for PORTRAIT,
        // so the two names above must keep this order.
        IDEF = picture_state().orientation + 1;
    } else {
        name_at(NAMES, 1, "PORTRAIT");
        COUNT = 1;
        IDEF = 1;
    }
}

void PAPSIZ(int K, float& SIDE) {
    if (hardcopy_default_type() == kNeutralPlotFile) {
        constexpr std::array<float, 5> kSides{0.56f, 0.40f, 0.28f, 0.20f, 0.14f};
        if (K < 1 || K > 5) {
            MSGPUT("PAPER SIZE NUMBER OUT OF TABLE: $$$$$$$$$$$");
            MSGINT(K);
            SYSERR("PAPSIZ");
        }
        SIDE = kSides[static_cast<std::size_t>(K - 1)];
        return;
    }
    const PictureState& p = picture_state();
    // The sides are in millimetres and SIDE in metres: A4 gives 0.92 * 210 / 1000 = 0.1932. K
    // plays no part here.
    SIDE = 0.92f * static_cast<float>(std::min(p.paper[0], p.paper[1])) / 1000.0f;
}

void COLINI() {
    struct Shaded {
        std::string_view name;
        float hue;
    };
    constexpr std::array<Shaded, 6> kShaded{{
        {"VIOLET", 310.0f}, {"BLUE", 200.0f}, {"GREEN", 120.0f}, {"YELLOW", 60.0f}, {"ORANGE", 30.0f}, {"RED", 0.0f},
    }};
    constexpr std::array<float, 3> kLightness{0.3f, 0.5f, 0.7f};
    // Zero makes the first COLDEF empty the table. If the table has room, the shaded colours take
    // 1 to 18 (GREEN shade 2 is 8), the three single colours 19 to 21 and the grays 22 to 24, so
    // reordering the calls renumbers the colours.
    int number = 0;
    for (const Shaded& c : kShaded) {
        for (int shade = 1; shade <= 3; ++shade)
            COLDEF(number, 1, c.hue, kLightness[static_cast<std::size_t>(shade - 1)], 1.0f, c.name, shade);
    }
    COLDEF(number, 1, 0.0f, 1.0f, 0.0f, "WHITE", 0);
    COLDEF(number, 1, 0.0f, 0.4f, 0.5f, "middlegray", -1);
    COLDEF(number, 1, 0.0f, 0.0f, 0.0f, "BLACK", 0);
    constexpr std::array<float, 3> kGrays{0.5f, 0.75f, 0.94f};
    for (int shade = 1; shade <= 3; ++shade)
        COLDEF(number, 1, 0.0f, kGrays[static_cast<std::size_t>(shade - 1)], 0.0f, "GRAY", shade);
}

// NUMBER 0 empties the table and writes place 1; -1 writes the place after the highest used;
// another number in range writes that place. NUMBER comes back as the next place, not the one
// written: with 24 colours, -1 writes 25 and returns 26.
void COLDEF(int& NUMBER, int KIND, float HUE, float LIGHTNESS, float SATURATION, std::string_view NAME, int SHADE) {
    PictureState& p = picture_state();
    if (NUMBER == 0) {
        p.colour_count = 0;
        NUMBER = 1;
    } else if (NUMBER == -1) {
        NUMBER = p.colour_count + 1;
    }
    if (NUMBER < 1 || NUMBER > kColourEntries) return;
    // The maximum keeps a rewrite of a low place from shortening the table.
    p.colour_count = std::max(p.colour_count, NUMBER);
    ColourEntry& c = colour_entry(NUMBER);
    c.kind = KIND;
    c.hue = HUE;
    c.lightness = LIGHTNESS;
    c.saturation = SATURATION;
    c.name = padded(NAME, kColourNameLength);
    c.shade = SHADE;
    ++NUMBER;
}

}  // namespace vantel
