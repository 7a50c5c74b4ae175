// GENERATE: the dialogue (kind, name pattern, index ranges, coordinate
// system, origin and steps) and the run of the generators.
#include <algorithm>
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/model_extents.h"
#include "frame/item_names.h"
#include "frame/main_loop.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "geometry/commands/coordinate_systems.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/generation_grid_internal.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/sections.h"
#include "support/messages.h"

namespace vantel {

namespace {

using gengrid::grid;
using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

constexpr int kKindMenu = -708;
constexpr int kByNameMenu = -714;
constexpr int kSystemMenu = -709;
constexpr int kStepMenu = -710;
constexpr int kEndOnlyMenu = -204;
constexpr int kPromptKind = -151;
constexpr int kPromptElements = -152;
constexpr int kPromptPattern = -153;
constexpr int kPromptLow = -154;
constexpr int kPromptHigh = -155;
constexpr int kPromptStep = -156;
constexpr int kPromptSystem = -157;
constexpr int kPromptRepeat = -167;
constexpr int kTransformationType = 70;
constexpr int kArrayType = 230;
constexpr int kIllegalValue = -124;   // "ILLEGAL INPUT VALUE"
constexpr int kSuperfluous = -125;    // "... SUPERFLOUS VALUES IGNORED"
constexpr int kElementsMessage = -240;

// Origin prompts by system kind (cartesian, cylindrical, spherical).
constexpr std::array<std::array<int, 3>, 3> kOriginPrompts{{{-161, -162, -163}, {-164, -165, -166}, {-164, -165, -168}}};
// Step prompts by system kind and direction.
constexpr std::array<std::array<std::array<int, 3>, 3>, 3> kStepPrompts{{
    {{{-171, -172, -173}, {-174, -175, -176}, {-177, -178, -179}}},
    {{{-181, -182, -183}, {-184, -185, -186}, {-187, -188, -189}}},
    {{{-181, -182, -193}, {-184, -185, -196}, {-187, -188, -199}}},
}};

// 0 cartesian, 1 cylindrical, 2 spherical: the row of the prompt tables.
std::size_t system_row(int kind) { return kind <= 1 ? 0 : static_cast<std::size_t>(kind - 1); }

void refuse(std::string_view text) {
    MSGPUT(text);
    MSGUSE(-1);
    NEWTRY(1);
}
// The number of decimal digits of N (1 for 0).
int digits(int n) {
    int w = 1;
    for (long long v = n; v >= 10; v /= 10) ++w;
    return w;
}

// The default step of direction D (0-based) in a system of KIND.
Vec default_step(int d, int kind) {
    if (d == 0) return {1.0f, 0.0f, 0.0f};
    if (d == 1) return kind <= 1 ? Vec{0.0f, 1.0f, 0.0f} : Vec{0.0f, 90.0f, 0.0f};
    return kind == 3 ? Vec{0.0f, 0.0f, 90.0f} : Vec{0.0f, 0.0f, 1.0f};
}

// An integer under PROMPT with DEFAULT, asked again while REFUSED puts a
// message in the buffer and answers true; false on an interrupt.
template <typename Refused>
bool ask_int(int& value, int deflt, int prompt, Refused refused) {
    for (;;) {
        ASKINT(value, deflt, prompt);
        if (CMDABT() != 0) return false;
        if (!refused(value)) return true;
        MSGUSE(-1);
        NEWTRY(1);
    }
}

// A refusal text put in the message buffer when WHEN holds.
bool refused_with(bool when, std::string_view text) {
    if (when) MSGPUT(text);
    return when;
}

bool ask_real(float& value, float deflt, int prompt) {
    float v = deflt;
    ASKREA(v, deflt, prompt);
    if (CMDABT() != 0) return false;
    value = v;
    return true;
}

enum class Ranges { kGiven, kEnded, kInterrupted };

// The index ranges into G (a copy of the grid): D, low, high, step, count,
// elements and the number columns from the first one already set.
Ranges ask_ranges(gengrid::Grid& g, const std::array<int, 3>& widths) {
    for (std::size_t d = 0; d < 3; ++d) {
        int low = 1;
        for (;;) {
            ALTINT();
            PALINT(1);
            int code = 0;
            MENSEL(code, kEndOnlyMenu, kPromptLow, 0);
            if (CMDABT() != 0) return Ranges::kInterrupted;
            if (code == 1) return d == 0 ? Ranges::kEnded : Ranges::kGiven;
            low = GALINT();
            if (low >= 0) break;
            refuse("LOW NUMBER CAN NOT BE LESS THAN ZERO.");
        }
        g.directions = static_cast<int>(d) + 1;
        int high = 0, step = 0, elements = 0;
        if (!ask_int(high, low + 1, kPromptHigh, [low](int v) {
                return refused_with(v < low, "HIGH NUMBER CAN NOT BE LESS THAN THE LOW NUMBER.");
            }))
            return Ranges::kInterrupted;
        if (!ask_int(step, 1, kPromptStep,
                     [](int v) { return refused_with(v <= 0, "STEP MUST BE GRETER THAN ZERO."); }))
            return Ranges::kInterrupted;
        high = low + step * ((high - low) / step);
        g.low[d] = low;
        g.high[d] = high;
        g.step[d] = step;
        g.count[d] = (high - low) / step + 1;
        const int w = std::max(digits(high), widths[d]);
        g.last[d] = g.first[d] + w - 1;
        if (d < 2) g.first[d + 1] = g.last[d] + 1;
        for (;;) {
            ASKINT(elements, 1, kPromptElements);
            if (CMDABT() != 0) return Ranges::kInterrupted;
            if (elements > 0) break;
            MESMSG(kElementsMessage);
            MSGUSE(-1);
            NEWTRY(1);
        }
        g.elements[d] = elements;
    }
    return Ranges::kGiven;
}

// One step of direction D: the offset and the point move by STEP, the offset
// is kept for position K + 1, and the point widens the model extents.
void advance(int d, const Vec& step, Vec& acc, Vec& point, int& k, int kind, const Matrix& matrix) {
    for (std::size_t c = 0; c < 3; ++c) {
        acc[c] += step[c];
        point[c] += step[c];
    }
    gengrid::store_offset(d, k, acc);
    Vec xyz{};
    generation_to_global(point, kind, matrix, xyz);
    UPDEXT(xyz);
    ++k;
}

// The steps of every direction; false on an interrupt.
bool ask_steps(int kind, const Matrix& matrix) {
    gengrid::Grid& g = grid();
    const std::size_t row = system_row(kind);
    for (int d = 0; d < g.directions; ++d) {
        const std::size_t ud = static_cast<std::size_t>(d);
        const std::array<int, 3>& prompts = kStepPrompts[row][ud];
        const Vec deflt = default_step(d, kind);
        Vec given = deflt;
        Vec acc{}, point = g.origin;
        int k = 1;
        const int count = g.count[ud];
        for (bool first = true;; first = false) {
            ALTREA();
            if (first) PALREA(deflt[0]);
            int code = 0;
            MENSEL(code, kStepMenu, prompts[0], first ? 0 : -1);
            if (CMDABT() != 0) return false;
            if (code == 2) {
                // END: the positions still open repeat the step last given.
                const Vec last = g.step_given ? g.last_step : deflt;
                while (k < count) advance(d, last, acc, point, k, kind, matrix);
                break;
            }
            int repeat = 1;
            Vec step{};
            if (code == 1) {
                // A repeat count is bounded by the positions of the direction.
                if (!ask_int(repeat, 1, kPromptRepeat, [count](int v) {
                        if (v <= count) return false;
                        SCTMSG(kIllegalValue);
                        return true;
                    }))
                    return false;
                if (!ask_real(step[0], deflt[0], prompts[0])) return false;
            } else {
                step[0] = GALREA();
            }
            if (!ask_real(step[1], given[1], prompts[1])) return false;
            if (!ask_real(step[2], given[2], prompts[2])) return false;
            given = step;
            g.last_step = step;
            g.step_given = true;
            for (int r = 0; r < repeat; ++r) {
                if (k < count) {
                    advance(d, step, acc, point, k, kind, matrix);
                } else {
                    SCTMSG(kSuperfluous);
                    MSGUSE(0);
                }
            }
        }
    }
    return true;
}

// Fixes the two item arrays of the work areas; false when they cannot be.
bool fix_item_arrays() {
    CommandWorkAreas& w = command_work_areas();
    gengrid::Grid& g = grid();
    int status = 0;
    FIXARR(kArrayType, w.arrays[0], g.item_slot, status);
    if (status != 0) {
        g.item_slot = 0;
        return false;
    }
    FIXARR(kArrayType, w.arrays[1], g.flag_slot, status);
    if (status != 0) {
        RELARR(w.arrays[0], g.item_slot, status);
        g.item_slot = 0;
        g.flag_slot = 0;
        return false;
    }
    return true;
}

void release_item_arrays() {
    CommandWorkAreas& w = command_work_areas();
    gengrid::Grid& g = grid();
    int status = 0;
    if (g.item_slot != 0) RELARR(w.arrays[0], g.item_slot, status);
    if (g.flag_slot != 0) RELARR(w.arrays[1], g.flag_slot, status);
    g.item_slot = 0;
    g.flag_slot = 0;
}

void generate(int kind, const Matrix& matrix, int system_kind, int system) {
    GENPNT(matrix, system_kind);
    if (kind >= 2 && CMDABT() == 0) GENLIN(matrix, system, system_kind);
    if (kind >= 3 && CMDABT() == 0) GENSUR(matrix, system, system_kind);
    if (kind >= 4 && CMDABT() == 0) GENBOD(matrix, system, system_kind);
}

}  // namespace

// --- The command ------------------------------------------------------------------------------

void COMGEN() {
    // 1. The kind of items.
    int kind = 0;
    MENSEL(kind, kKindMenu, kPromptKind, -1);
    if (CMDABT() != 0) return;
    const bool by_name = kind == 5;
    if (by_name) {
        kind = 0;
        MENSEL(kind, kByNameMenu, kPromptKind, -1);
        if (CMDABT() != 0) return;
    }
    if (kind < 1 || kind > 4) return;

    // 2. The name pattern.
    std::string pattern(gengrid::kPatternLength, ' ');
    int nchar = 0, status = 0;
    std::array<int, 3> widths{};
    for (;;) {
        ASKTXT(pattern, nchar, " ", kPromptPattern);
        if (CMDABT() != 0) return;
        GENPAT(pattern, gengrid::kPatternLength, nchar, widths, status);
        if (status == 0) break;
        NEWTRY(1);
    }

    // 3. The index ranges, into a copy: the grid keeps its names until the
    // ranges are complete.
    gengrid::Grid g = grid();
    g.low = g.high = g.step = g.count = {1, 1, 1};
    g.elements = {1, 1, 1};
    g.pattern = pattern;
    g.first = {nchar + 2, 0, 0};
    g.last = {0, 0, 0};
    g.kind = kind;
    switch (ask_ranges(g, widths)) {
    case Ranges::kGiven: break;
    case Ranges::kEnded:
    case Ranges::kInterrupted: return;
    }

    // 4. The length of the names.
    const int length = g.last[static_cast<std::size_t>(g.directions - 1)];
    if (length > gengrid::kNameLength) {
        MSGPUT("GIVEN COMBINATION TOO LARGE. DEMANDS");
        MSGPUT("$$$$$$$$ CHARACTERS.");
        MSGINT(length);
        MSGUSE(-1);
        return;
    }
    grid() = g;

    // 5. BY-NAME.
    if (by_name) {
        WRILOG();
        if (kind == 2) GBNLIN();
        else if (kind == 3) GBNSUR();
        else GBNBOD();
        return;
    }

    // 6. The coordinate system.
    WRILOG();
    Matrix matrix{};
    int system_kind = 1, system = NONE();
    GENCSY(system_kind, matrix, system, status);
    if (status != 0) return;
    if (system_kind >= 2 && INPPRI() == 1) {
        SKPINP();
    } else {
        WRILOG();
    }

    // 7. The origin.
    gengrid::Grid& grd = grid();
    const std::array<int, 3>& prompts = kOriginPrompts[system_row(system_kind)];
    for (std::size_t c = 0; c < 3; ++c)
        if (!ask_real(grd.origin[c], 0.0f, prompts[c])) return;
    WRILOG();
    Vec xyz{};
    generation_to_global(grd.origin, system_kind, matrix, xyz);
    UPDEXT(xyz);

    // 8. The steps.
    for (int d = 0; d < grd.directions; ++d) {
        if (!gengrid::reserve_offsets(d, grd.count[static_cast<std::size_t>(d)])) {
            MSGPUT("NOT ENOUGH MEMORY FOR THE GENERATION GRID");
            MSGUSE(2);
            return;
        }
    }
    if (!ask_steps(system_kind, matrix)) return;
    WRILOG();

    // 9. The generation.
    if (kind >= 2 && !fix_item_arrays()) {
        MSGPUT("THE GENERATED ITEMS CANNOT BE KEPT IN THE MODEL FILE");
        MSGUSE(2);
        return;
    }
    generate(kind, matrix, system_kind, system);
    if (kind >= 2) release_item_arrays();
}

// --- The coordinate system ---------------------------------------------------------------------

void GENCSY(int& KIND, std::span<float> MATRIX, int& SYSTEM, int& ISTAT) {
    static constexpr std::array<int, 1> kTransformations{kTransformationType};
    KIND = 1;
    SYSTEM = NONE();
    ISTAT = 1;
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, iref = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, iref, itype, icode, kSystemMenu, -1, kPromptSystem, 3, kTransformations, 1);
        if (CMDABT() != 0) return;
        if (icode == 0 && iref != NONE()) {
            int number = 0, word = 0;
            GTRNMX(iref, number, MATRIX);
            GTRNW1(iref, word);
            if (word < 0 || word > 3) {
                MSGPUT("COORDINATE SYSTEM KIND $$$$$$$$ IS NEITHER CARTESIAN, CYLINDRICAL NOR SPHERICAL");
                MSGINT(word);
                MSGUSE(-1);
                NEWTRY(1);
                continue;
            }
            // A named cartesian system is the map of its matrix.
            KIND = word <= 1 ? 0 : word;
            SYSTEM = iref;
            ISTAT = 0;
            return;
        }
        if (icode != 2 && icode != 3) {
            KIND = 1;
            ISTAT = 0;
            return;
        }
        std::string system_name;
        int system_chars = 0;
        GCNNAM(system_name, 8, system_chars, "X", 1, 0, 0, 0);
        int status = 0, system = NONE();
        DEFLCS(icode, system_name, 8, system_chars, system, MATRIX, status);
        if (CMDABT() != 0 || system == NONE() || (status != 0 && status != -1)) return;
        KIND = icode;
        SYSTEM = system;
        ISTAT = 0;
        return;
    }
}

}  // namespace vantel
