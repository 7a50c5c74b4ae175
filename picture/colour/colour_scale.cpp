// The colour scale and the legend.
#include "picture/colour/colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Maps values and keys to drawing colours in two independent ways, each with its own state kept
// between calls. For the scale, NCOLSC picks the colours and their count, CSCLIM spreads limits
// over that count, and CSCCOL sets the colour for a value. For the legend, CLRLEG chooses the kind
// and hands out colours, PUTLGK or PUTLEG loads the entries, and LEGKEY or LEGVAL answers colours
// and marks the entries used. DRWLEG then draws only the marked entries, so it has to come after
// those lookups.
constexpr int kScaleColours = 19;
constexpr int kWhite = 19;

// The selection table: rank and colour number by row, from red through
// orange, yellow, green and blue to violet and white.
struct SelectionRow {
    int rank;
    int colour;
};
// Every rank from 1 to 19 occurs exactly once, so the rows with rank up to N are exactly N, and
// NCOLSC relies on this to fill N positions. For N = 3 the rows give colours 15, 12 and 9, or 9,
// 12 and 15 when IDIR is 0.
constexpr std::array<SelectionRow, kScaleColours> kSelection{{
    {18, 16}, {12, 17}, {5, 18}, {16, 13}, {10, 14}, {3, 15}, {14, 10}, {8, 11}, {1, 12}, {15, 7},
    {9, 8},   {2, 9},   {17, 4}, {11, 5},  {4, 6},   {19, 1}, {13, 2},  {7, 3},  {6, 19},
}};

// Only the first count colours and count - 1 limits take part in a lookup. Before any colours are
// chosen they are all 0, which CSCCOL takes as nothing to set.
struct ColourScale {
    int count = 1;
    int order = 1;
    std::array<int, kScaleColours> colours{};
    std::array<float, kScaleColours - 1> limits{};
};

ColourScale scale;

constexpr int kLegendEntries = 32;
constexpr int kLegendValues = 38;
// The entry that stands for values above every other entry (and its row).
constexpr int kAbove = 32;
constexpr std::size_t kNameLength = 8;
// Medium, dark and light shades of blue, green, yellow, orange and violet.
constexpr std::array<int, 15> kLegendColours{5, 8, 11, 14, 2, 4, 7, 10, 13, 1, 6, 9, 12, 15, 3};

// Colour 0 means the entry has none: it then answers no lookup and is not marked used by one.
struct LegendEntry {
    int key = 0;
    std::string name = std::string(kNameLength, ' ');
    int colour = 0;
    bool used = false;
};

// Kind 0 answers nothing, kind 1 looks up keys and adds new ones, kind 2 matches values within the
// tolerance, and kind 3 takes values as upper bounds. For kind 2 the count includes entry 1, which
// stands for everything below the values.
struct Legend {
    int kind = 0;
    float tolerance = 0.0f;
    int count = 0;
    std::array<LegendEntry, kLegendEntries> entries{};
    std::array<float, kLegendValues> values{};
};

Legend legend;

LegendEntry& entry(int k) { return legend.entries[static_cast<std::size_t>(k - 1)]; }
float& value(int k) { return legend.values[static_cast<std::size_t>(k - 1)]; }

// Entry K answers with its colour; an entry without a colour answers nothing.
void answer(int k, int flag, int& c1, int& c2, bool mark_used = true) {
    LegendEntry& e = entry(k);
    if (e.colour == 0) return;
    // With a nonzero flag C1 keeps what the caller had and only C2 takes the colour.
    if (flag == 0) c1 = e.colour;
    c2 = e.colour;
    if (mark_used) e.used = true;
}

// A legend text: the text, the module's escape character and a full stop,
// without trailing blanks.
std::string legend_text(std::string_view text) {
    return std::string(trimmed(text)) + static_cast<char>(kTextEscape) + ".";
}

std::string value_label(float v) {
    std::string text(20, ' ');
    int length = 0;
    REAFMT(v, "L", "Pretty", 6, text, 20, length);
    return text;
}

float width_of(const std::string& text) {
    float width = 0.0f;
    int lines = 0;
    DATCXC(text, static_cast<int>(text.size()), width, lines);
    return width;
}

}  // namespace

// --- Colour scale -------------------------------------------------------------------------------

void NCOLSC(int& N, int IDIR) {
    N = std::clamp(N, 1, kScaleColours);
    // The clamped N is also handed back to the caller, and positions past it keep their earlier
    // colours.
    scale.count = N;
    scale.order = IDIR;
    std::size_t next = 0;
    for (int r = 0; r < kScaleColours; ++r) {
        const SelectionRow& row = kSelection[static_cast<std::size_t>(IDIR != 0 ? r : kScaleColours - 1 - r)];
        if (row.rank <= N) scale.colours[next++] = row.colour;
    }
}

// Divides B to A into as many equal steps as the scale has colours, so the count must be set
// first. With A = 10, B = 0 and five colours the limits are 8, 6, 4 and 2, from the A end down.
void CSCLIM(float A, float B) {
    const int n = scale.count;
    const float step = (A - B) / static_cast<float>(n);
    for (int k = 1; k < n; ++k) scale.limits[static_cast<std::size_t>(k - 1)] = B + static_cast<float>(n - k) * step;
}

void CSCCOL(float X) {
    // Takes the first limit that X exceeds, else the last colour. With limits 8, 6, 4 and 2, X = 9
    // takes position 1, X = 8 takes position 2 and X = 1 takes position 5; a NaN exceeds nothing
    // and takes the last.
    int k = 1;
    while (k < scale.count && !(X > scale.limits[static_cast<std::size_t>(k - 1)])) ++k;
    const int colour = scale.colours[static_cast<std::size_t>(k - 1)];
    if (colour != 0) SETCOL(colour);
}

void colour_scale(int& N, int& IDIR) {
    N = scale.count;
    IDIR = scale.order;
}

// Replaces colours only: the count and limits stay, as do positions beyond the ones given.
void put_colour_scale_colours(std::span<const int> COLOURS, int N) {
    const int n = std::min({N, kScaleColours, static_cast<int>(COLOURS.size())});
    for (int k = 0; k < n; ++k) scale.colours[static_cast<std::size_t>(k)] = COLOURS[static_cast<std::size_t>(k)];
}

int colour_scale_colour(int K) {
    if (K < 1 || K > kScaleColours) {
        MSGPUT("COLOUR SCALE POSITION OUT OF TABLE: $$$$$$$$$$$");
        MSGINT(K);
        SYSERR("PUTCSC");
    }
    return scale.colours[static_cast<std::size_t>(K - 1)];
}

float colour_scale_limit(int K) {
    if (K < 1 || K >= kScaleColours) {
        MSGPUT("COLOUR SCALE LIMIT OUT OF TABLE: $$$$$$$$$$$");
        MSGINT(K);
        SYSERR("CSCLIM");
    }
    return scale.limits[static_cast<std::size_t>(K - 1)];
}

void reset_colour_scale() { scale = ColourScale{}; }

// --- Legend ---------------------------------------------------------------------------------------

void CLRLEG(int KIND, float TOL) {
    legend.kind = KIND;
    legend.tolerance = TOL;
    legend.count = 0;
    for (LegendEntry& e : legend.entries) e = LegendEntry{};
    // Kind 2 keeps entry 1 for values below, so its fifteen shades fill entries 2 to 16 instead of
    // 1 to 15. Entries after the shades stay colourless up to entry 32.
    const int first = KIND == 2 ? 2 : 1;
    if (KIND == 2) entry(1).colour = kWhite;
    for (std::size_t i = 0; i < kLegendColours.size(); ++i)
        entry(first + static_cast<int>(i)).colour = kLegendColours[i];
    entry(kAbove).colour = kWhite;
}

void PUTLGK(std::span<const std::string> NAMES, std::span<const int> KEYS, int N) {
    const int n =
        std::clamp(std::min({N, static_cast<int>(NAMES.size()), static_cast<int>(KEYS.size())}), 0, kLegendEntries);
    for (int k = 1; k <= n; ++k) {
        entry(k).name = padded(NAMES[static_cast<std::size_t>(k - 1)], kNameLength);
        entry(k).key = KEYS[static_cast<std::size_t>(k - 1)];
    }
    legend.count = n;
}

void PUTLEG(std::span<const float> VALUES, int N) {
    const int first = legend.kind == 2 ? 2 : 1;
    // The count stays within the entries, whose colours the values select.
    const int n = std::clamp(std::min(N, static_cast<int>(VALUES.size())), 0, kLegendEntries - first + 1);
    for (int k = 0; k < n; ++k) value(first + k) = VALUES[static_cast<std::size_t>(k)];
    // Three values under kind 2 go to entries 2 to 4 and give a count of 4.
    legend.count = n + first - 1;
}

void LEGKEY(int KEY, int FLAG, int& C1, int& C2) {
    if (legend.kind == 0) return;
    for (int k = 1; k <= legend.count; ++k) {
        if (entry(k).key == KEY) {
            answer(k, FLAG, C1, C2);
            return;
        }
    }
    // Only kind 1 learns an unknown key, giving it the next entry; its name stays as it was. When
    // that entry has no colour, C1 and C2 are left unchanged.
    if (legend.count < kLegendEntries && legend.kind == 1) {
        ++legend.count;
        entry(legend.count).key = KEY;
        answer(legend.count, FLAG, C1, C2);
    }
}

void LEGVAL(float X, int FLAG, int& C1, int& C2) {
    if (legend.kind == 2) {
        if (legend.count < 2) return;
        for (int k = 2; k <= legend.count; ++k) {
            if (std::fabs(value(k) - X) <= legend.tolerance) {
                answer(k, FLAG, C1, C2);
                return;
            }
        }
        // Relies on ascending values. With values 1, 2, 3 and tolerance 0.1, X = 2.05 matches
        // entry 3, 0.5 goes to entry 1 and 3.5 to entry 32, while 2.5 lies between and leaves C1
        // and C2 unchanged.
        if (X < value(2)) {
            answer(1, FLAG, C1, C2);
        } else if (X > value(legend.count)) {
            answer(kAbove, FLAG, C1, C2);
        }
        return;
    }
    if (legend.kind == 3) {
        for (int k = 1; k <= legend.count; ++k) {
            // The bound itself belongs to the next entry: with bounds 1, 2, 3, X = 1 takes entry
            // 2. X = 3 takes entry 32 without marking it, so this answer alone does not put that
            // row in the drawn legend.
            if (X < value(k)) {
                answer(k, FLAG, C1, C2);
                return;
            }
        }
        answer(kAbove, FLAG, C1, C2, false);
    }
}

void DRWLEG(std::string_view TITLE, int LENGTH, int FORMAT) {
    const PictureState& p = picture_state();
    BGNTRN();
    IDEN();
    CSIZES(p.text.width, p.text.height);
    const std::array<float, 4>& area = p.text.area[0];
    const float a = area[1];
    const float y1 = area[3];
    const float y2 = area[2];
    const float h = (y1 - y2) / 35.0f;
    float x0 = a;
    float y0 = y2 + h;
    if (p.plotting != 0) {
        x0 = a - 0.05f;
        y0 = y2 + h + 0.38f;
    }
    const std::size_t length = static_cast<std::size_t>(std::clamp(LENGTH, 0, static_cast<int>(TITLE.size())));
    const std::string title = legend_text(TITLE.substr(0, length));
    const bool by_name = FORMAT == 1;
    const auto label = [&](int k) -> std::string {
        if (by_name) return legend_text(entry(k).name);
        if (legend.kind == 2 && k == 1) return legend_text("Below");
        if (legend.kind == 2 && k == kAbove) return legend_text("Above");
        return legend_text(value_label(value(k)));
    };
    // Without names the label of the last value stands in for the width of all labels; with names
    // the first one does.
    const std::string reference =
        by_name ? legend_text(entry(1).name) : legend_text(value_label(value(std::max(1, legend.count))));
    const float w = std::max(width_of(title), width_of(reference));
    float xn = 0.0f, yn = 0.0f;
    std::array<float, 4> cx{}, cy{};
    DATCBX(x0, y0, w, 1, xn, yn, cx, cy);
    const float d = cx[0] - cx[1] - 0.01f;
    for (float& x : cx) x += d;
    cx[0] += 1.1f * h;
    cx[3] += 1.1f * h;
    LINE(x0 + d - 0.008f, y0, 0);
    SETCOL(kWhite);
    CHARC(title);
    // Makes each colour box h wide, the same as its height.
    cx[1] = cx[0] - h;
    cx[2] = cx[1];
    // Entries in order, entry 32 last; an entry is drawn once even in a full key legend.
    int drawn = 0;
    const int last = std::min(legend.count, kLegendEntries - 1);
    for (int k = 1; k <= last + 1; ++k) {
        const int i = k <= last ? k : kAbove;
        const LegendEntry& e = entry(i);
        if (!e.used) continue;
        ++drawn;
        // Counts drawn rows rather than entry numbers, so unused entries leave no gap. The first
        // box spans 0.5 h to 1.5 h above y0 and the next starts where it ends.
        const float bottom = y0 + static_cast<float>(drawn) * h - 0.5f * h;
        const float top = bottom + h;
        if (e.colour != 0) SETCOL(e.colour);
        const std::array<float, 4> xs{cx[0], cx[1], cx[2], cx[3]};
        const std::array<float, 4> ys{bottom, bottom, top, top};
        POLY(xs, ys, 4, 1);
        LINE(cx[1] + 0.008f, bottom + 0.5f * h, 0);
        SETCOL(kWhite);
        CHARC(label(i));
    }
    ENDTRN();
}

// A number out of range answers for the nearest entry, 1 or 32.
int legend_colour(int K) { return entry(std::clamp(K, 1, kLegendEntries)).colour; }
bool legend_used(int K) { return entry(std::clamp(K, 1, kLegendEntries)).used; }
int legend_count() { return legend.count; }

// --- Depth ------------------------------------------------------------------------------------------

float PNTDEP(std::span<const float> P) {
    const PictureState& p = picture_state();
    const Viewport& vp = viewport(p.current_viewport, "PNTDEP");
    std::array<float, 3> q{};
    TRNPNT(vp.view, P, q);
    return q[2];
}

}  // namespace vantel
