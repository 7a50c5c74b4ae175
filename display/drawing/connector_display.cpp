// The connector display: the existence checks of DISPLAY CONNECTOR, the
// display selection of the pin and box sets, the views of the axisymmetric
// model and of the thread, and the drawing of the thread profile.
#include "display/drawing/connector_display.h"

#include <array>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/field_retry.h"
#include "display/drawing/display_state.h"
#include "frame/display_driver.h"
#include "frame/menus.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPin = 1;
constexpr int kBox = 2;
constexpr int kThread = 3;
constexpr int kSetType = 170;
constexpr int kThreadMode = 4;

// Answers of menu -139.
enum Part { kAll = 1, kThreadPart = 2, kPinPart = 3, kBoxPart = 4, kEnd = 5 };

// The profile transformation: x to (0, 0, 1), y dropped, z to (-1, 0, 0).
constexpr std::array<float, 12> kProfileSystem{0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0};
// Colour assignment of the geometry lines.
constexpr int kGeometryLines = 1;

// A severity-0 message of one line; the field that asked for it is given again.
void refuse(std::string_view text) {
    MSGPUT(text);
    MSGUSE(0);
    NEWTRY(1);
}

bool connector_exists(int kind, int model) {
    int record = NONE();
    FNDCNC(kind, model, record);
    return record != NONE();
}

// Adds the members of the set named NAME (made by the connector generator) to SET.
void add_named_set(int set, std::string_view name) {
    int record = NONE(), flag = 0;
    GPENAM(name, static_cast<int>(name.size()), record, flag);
    int type = -1, object = NONE();
    if (record != NONE()) GNAMP(record, type, object);
    if (record == NONE() || type != kSetType || object == NONE()) SYSERR("SHCCON");
    int status = 0;
    ADDSET(set, object, status);
}

// The display selection of the pin, the box or both (PART) of model kind
// MODEL; returns the display selection it replaced.
int select_parts(int part, int model) {
    int set = NONE(), status = 0;
    NEWSET(set);
    for (const int type : {120, 130, 140, 150}) {
        if (type == 150 && model != 1) continue;
        ADTSET(set, 0, 0, type, status);
    }
    OPNSET(set, status);
    if (part != kBoxPart) add_named_set(set, "PIN");
    if (part != kPinPart) add_named_set(set, "BOX");
    DisplayState state = get_display_state();
    const int previous = state.display_set;
    state.display_set = set;
    state.graphics_on = 1;
    put_display_state(state);
    CLOSET(set);
    return previous;
}

}  // namespace

void SHWTHR() {
    int thread = NONE();
    FNDCNC(kThread, 0, thread);
    if (thread == NONE()) {
        MSGPUT("THREAD IS NOT DEFINED");
        MSGPUT(" ");
        MSGUSE(0);
        // A redraw without a command has no field to give back.
        if (field_to_give_back()) NEWTRY(1);
        return;
    }
    int n = 0;
    std::array<int, 6> curves{};
    std::array<int, 5> numbers{};
    std::array<float, 5> values{};
    GCNTHR(thread, n, curves, numbers, values);
    for (int k = 0; k < n && k < static_cast<int>(curves.size()); ++k) {
        int copy = NONE(), status = 0;
        BSPCPT(curves[static_cast<std::size_t>(k)], kProfileSystem, copy, status);
        if (status != 0) SYSERR("SHWTHR");
        float first = 0.0f, last = 0.0f;
        BSPRNG(copy, first, last);
        SETCOL(GETPRI(kGeometryLines));
        DRAWBS(copy, first, last, 1);
        // The copy serves this drawing only: it does not stay in the model.
        BSPDEL(copy);
    }
}

void SHCCON(int ADD, int CODE) {
    {
        DisplayState state = get_display_state();
        if (state.display_mode == kThreadMode || state.display_mode == 1) state.display_mode = 3;
        put_display_state(state);
    }
    int model = 1;
    MENSEL(model, -132, -382, 1);
    if (CMDABT() != 0) return;
    int part = kEnd;
    MENSEL(part, -139, -384, kEnd);
    if (CMDABT() != 0 || part == kEnd) return;
    for (;;) {
        const bool pin = connector_exists(kPin, model);
        const bool box = connector_exists(kBox, model);
        const bool thread = connector_exists(kThread, model);
        if (part == kThreadPart && !thread) {
            refuse("THREAD IS NOT DEFINED");
            return;
        }
        if (part == kAll) {
            if (!thread) {
                refuse("CONNECTOR IS NOT CREATED");
                return;
            }
            if (!(pin && box)) part = pin ? kPinPart : kThreadPart;
        }
        if ((part == kPinPart && pin) || (part == kBoxPart && box) || part == kAll || part == kThreadPart) break;
        refuse(part == kPinPart ? "PIN IS NOT CREATED" : "BOX IS NOT CREATED");
        MENSEL(part, -139, -384, kEnd);
        if (CMDABT() != 0 || part == kEnd) return;
    }

    const bool profile = part == kThreadPart;
    int previous = NONE();
    if (profile) {
        DisplayState state = get_display_state();
        state.display_mode = kThreadMode;
        put_display_state(state);
        ++CODE;
    } else {
        previous = select_parts(part, model);
    }
    if (model == 2 || profile) {
        int zoomed = 0;
        GETRSF(zoomed);
        if (zoomed != 0) {
            refuse("NOT LEGAL WHEN ZOOMED");
            // The selection it replaced is not shown again.
            if (previous != NONE()) DMDEL(previous);
            return;
        }
        const std::array<float, 3> eye = profile ? std::array<float, 3>{0, 1, 0} : std::array<float, 3>{0, 0, 1};
        for (const int viewport : {1, 2, 3, 7}) PUTVEY(viewport, eye, 3);
    }
    DSPDRV(ADD, CODE);
    if (!profile && previous != NONE()) DMDEL(previous);
}

}  // namespace vantel
