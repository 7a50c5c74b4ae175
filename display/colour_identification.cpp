// LABEL COLOUR-IDENTIFICATION: the questions and the colour-identification
// words of the display state.
#include "display/colour_identification.h"

#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "picture/colour/colour_scale.h"

namespace vantel {

namespace {

// Menu -630 and its codes.
constexpr int kIdentificationMenu = -630;
constexpr int kOff = -1;
constexpr int kThickness = 1;
constexpr int kMaterial = 2;
// Menu -631: how thicknesses are told apart.
constexpr int kThicknessMenu = -631;
constexpr int kDiscreteValues = 1;
constexpr int kSpecifiedRanges = 2;
// Menu -632: a limit above (its only entry) or, for any other answer, below.
constexpr int kLimitMenu = -632;
constexpr int kAbove = 1;
// Menu -204: END alone, a real accepted in its place.
constexpr int kEndOnlyMenu = -204;
constexpr int kEnd = 1;

// Identification modes of word 3.
constexpr int kModeOff = 1;
constexpr int kModeMaterial = 2;
constexpr int kModeRanges = 4;
constexpr int kModeDiscrete = 5;

// The legend colours at most fifteen bands; further range values would have no colour.
constexpr int kMostRangeValues = 15;
// The legend kind of value bands.
constexpr int kBandLegend = 3;

ColourIdentification words() { return get_display_state().colour_identification; }

void put_words(const ColourIdentification& c) {
    DisplayState s = get_display_state();
    s.colour_identification = c;
    put_display_state(s);
}

// Reads a real with prompt IPROMPT and DEFAULT into VALUE; false on an interrupt.
bool ask_real(float& VALUE, float DEFAULT, int IPROMPT) {
    float answer = DEFAULT;
    ASKREA(answer, DEFAULT, IPROMPT);
    if (CMDABT() != 0) return false;
    VALUE = answer;
    return true;
}

// DISCRETE-VALUES: the limit above or below and the tolerance.
void discrete_values() {
    int limit = kEnd;
    MENSEL(limit, kLimitMenu, -1594, -1);
    if (CMDABT() != 0) return;
    ColourIdentification c = words();
    if (limit == kAbove) {
        c.lower_limit_on = 1;
        c.upper_limit_on = 0;
        put_words(c);
        if (!ask_real(c.lower_limit, c.lower_limit, -1595)) return;
    } else {
        c.lower_limit_on = 0;
        c.upper_limit_on = 1;
        put_words(c);
        if (!ask_real(c.upper_limit, c.upper_limit, -1596)) return;
    }
    put_words(c);
    if (!ask_real(c.tolerance, c.tolerance, -1597)) return;
    c.mode = kModeDiscrete;
    put_words(c);
}

// SPECIFIED-RANGES: range values until END, then the band legend.
void specified_ranges() {
    std::vector<float> values;
    while (static_cast<int>(values.size()) < kMostRangeValues) {
        ALTREA();
        int code = kEnd;
        if (values.empty()) {
            MENSEL(code, kEndOnlyMenu, -1598, -1);
        } else {
            PALREA(values.back());
            MENSEL(code, kEndOnlyMenu, -1598, 0);
        }
        if (CMDABT() != 0) return;
        if (code == kEnd) break;
        values.push_back(GALREA());
    }
    ColourIdentification c = words();
    c.mode = kModeRanges;
    c.tolerance = 0.0f;
    put_words(c);
    CLRLEG(kBandLegend, 0.0f);
    PUTLEG(values, static_cast<int>(values.size()));
}

}  // namespace

void LBLOPT(int& FLAG) {
    int code = kMaterial;
    MENSEL(code, kIdentificationMenu, -1592, kMaterial);
    if (CMDABT() != 0) return;
    ColourIdentification c = words();
    if (code == kOff) {
        c.mode = kModeOff;
        put_words(c);
        FLAG = 0;
        return;
    }
    FLAG = 1;
    if (code == kMaterial) {
        c.mode = kModeMaterial;
        c.tolerance = 0.0f;
        put_words(c);
        return;
    }
    if (code != kThickness) return;
    int kind = kSpecifiedRanges;
    MENSEL(kind, kThicknessMenu, -1593, kSpecifiedRanges);
    if (CMDABT() != 0) return;
    if (kind == kDiscreteValues) discrete_values();
    else specified_ranges();
}

}  // namespace vantel
