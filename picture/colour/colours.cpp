// Colour numbers on the device and the colour dialog.
#include "picture/colour/colours.h"

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colour_scale.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kBlack = 21;
constexpr int kWhite = 19;
constexpr int kScaleColours = 19;

// The highest colour-table index the current device offers.
int highest_index() {
    // With no slot selected the limit equals the indices already handed out, so SETCOL finds no
    // room and defines nothing new.
    const PictureState& p = picture_state();
    return p.current_slot != 0 ? device_slot(p.current_slot).colours : p.allocated;
}

// A name of the colour question with its colours by shade: 0 single, 1 dark,
// 2 medium, 3 light.
struct ColourName {
    std::string name;
    // Holds colour numbers, not device indices; 0 marks a shade the table does not have.
    std::array<int, 4> shades{};
};

}  // namespace

bool allocated_index(int N, int& INDEX) {
    if (N == kBlack) {
        INDEX = 0;
        return true;
    }
    // Numbers outside the table are answered here with the highest index, so SETCOL never looks up
    // or defines an entry for them.
    if (N < 1 || N > kColourEntries) {
        INDEX = highest_index();
        return true;
    }
    // An unused number leaves its negative entry in INDEX, so INDEX is a device index only when
    // the result is true.
    INDEX = allocation_entry(N);
    return INDEX >= 0;
}

void SETCOL(int N) {
    int index = 0;
    if (allocated_index(N, index)) {
        COTIND(index);
        return;
    }
    PictureState& p = picture_state();
    // A reference, so the assignment below records the new index in the allocation table and later
    // calls find it.
    int& entry = allocation_entry(N);
    if (p.allocated < highest_index()) {
        // Index 1 is taken at reset, so the first newly defined colour gets index 2.
        ++p.allocated;
        const ColourEntry& c = colour_entry(N);
        COTHLS(p.allocated, std::span(&c.hue, 1), std::span(&c.lightness, 1), std::span(&c.saturation, 1), 1);
        entry = p.allocated;
        COTIND(entry);
        return;
    }
    // The device's table is full: a used shade of the same colour, else the highest index.
    const int first = 3 * ((N - 1) / 3) + 1;
    // For N = 8, first is 3 * (7 / 3) + 1 = 7, so 7, 8 and 9 are tried in that order. The entry of
    // N stays negative, so a later SETCOL(N) searches again and may find another shade.
    for (int k = first; k < first + 3; ++k) {
        const int index = allocation_entry(k);
        if (index >= 0) {
            COTIND(index);
            return;
        }
    }
    COTIND(highest_index());
}

int CHGCOL(std::span<const std::string> TEXTS, int WIDTH, std::span<const int> VALUES, int COUNT) {
    std::vector<std::string> texts;
    for (int i = 0; i < COUNT && i < static_cast<int>(TEXTS.size()); ++i)
        texts.push_back(padded(TEXTS[static_cast<std::size_t>(i)], static_cast<std::size_t>(WIDTH)));
    int choice = 0;
    NXTALT(choice, 1, padded("Change colour for", 30), texts, static_cast<int>(texts.size()));
    if (CMDABT() != 0) return 0;
    // VALUES may be shorter than the list shown, so the choice is checked against both before it
    // is used as an index.
    if (choice < 1 || choice > static_cast<int>(texts.size()) || choice > static_cast<int>(VALUES.size())) return 0;
    const int v = VALUES[static_cast<std::size_t>(choice - 1)];
    if (v <= 0) return v;
    int colour = 0;
    ASKCOL(colour, GETPRI(v));
    // ASKCOL leaves colour at 0 when it gets no valid answer, and the assignment then keeps its
    // old value although v is still returned.
    if (CMDABT() == 0 && colour != 0) {
        PUTPRI(v, colour);
        const std::array<int, 1> first{colour};
        int one = 1;
        PUTCSC(first, one);
    }
    return v;
}

void ASKCOL(int& COLOUR, int CURRENT) {
    PictureState& p = picture_state();
    std::vector<ColourName> names;
    for (int n = 1; n <= p.colour_count; ++n) {
        const ColourEntry& c = colour_entry(n);
        if (c.shade < 0 || c.shade > 3) continue;
        // Only the last name is compared, so the shades of one colour must stand next to each
        // other in the table; a name that recurs later is listed again.
        if (names.empty() || names.back().name != c.name) names.push_back({c.name, {}});
        names.back().shades[static_cast<std::size_t>(c.shade)] = n;
        if (n == CURRENT) {
            // The proposals live in the picture state: if CURRENT matches no entry, those of an
            // earlier question remain.
            p.colour_question_name = static_cast<int>(names.size());
            p.colour_question_shade = c.shade == 0 ? 1 : c.shade;
        }
    }
    std::vector<std::string> texts;
    for (const ColourName& c : names) texts.push_back(c.name);
    const int count = static_cast<int>(texts.size());
    int choice = 0;
    NXTALT(choice, p.colour_question_name, padded("Give colour name", kColourNameLength), texts, count);
    if (CMDABT() != 0 || choice < 1 || choice > count) return;
    const ColourName& chosen = names[static_cast<std::size_t>(choice - 1)];
    if (chosen.shades[0] != 0) {
        COLOUR = chosen.shades[0];
        return;
    }
    // The order follows shade codes 1 to 3, so the answer indexes shades directly.
    const std::vector<std::string> shades{padded("dark", kColourNameLength), padded("medium", kColourNameLength),
                                          padded("light", kColourNameLength)};
    int shade = 0;
    NXTALT(shade, p.colour_question_shade, padded("Give colour type", kColourNameLength), shades, 3);
    if (CMDABT() != 0 || shade < 1 || shade > 3) return;
    COLOUR = chosen.shades[static_cast<std::size_t>(shade)];
}

void PUTCSC(std::span<const int> COLOURS, int& N) {
    if (N < 1) return;
    if (N > kScaleColours) N = kScaleColours;
    put_colour_scale_colours(COLOURS, N);
}

void reset_colour_allocation() {
    PictureState& p = picture_state();
    p.allocation.fill(-1);
    allocation_entry(kWhite) = 1;
    allocation_entry(kBlack) = 0;
    // Must agree with the entry of WHITE above, since SETCOL counts on from here.
    p.allocated = 1;
}

int colour_allocation(int N) { return allocation_entry(N); }

int allocated_colours() { return picture_state().allocated; }

}  // namespace vantel
