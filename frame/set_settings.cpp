// SET TASK, SET JOURNALLING, SET NAMING, SET PREFIX-NAME and SET DEFAULT.
#include "frame/set_settings.h"

#include <array>
#include <span>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/setting_questions.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "picture/core/picture_core.h"
#include "properties/beam_guiding_planes.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kEnd = -1;
constexpr int kOwnDefault = -1;
// The most elements SET DEFAULT gives new lines: a surface of four such lines
// is still within what the surface mesher numbers (its nodes and template
// counts stay well inside an int), and more is no mesh a model file holds.
constexpr int kMostLineElements = 10000;
constexpr int kOnOff = 2;

// --- SET TASK ---------------------------------------------------------------------

// The three menu-state masks with every menu offered.
constexpr int kBothMenuModes = 384;
constexpr int kShortMenus = 256;
constexpr int kLongMenus = 128;
constexpr int kAllTasks = 120;
constexpr int kAllElementKinds = 7;

// The answers of menu -168 for one bit of a mask.
constexpr int kOn = 1;
constexpr int kOff = 2;
constexpr int kOnly = 3;

// One entry of the MODELLING or ELEMENT-TYPE menu: its bit and the prompt of
// its ON/OFF/ONLY question.
struct MaskEntry {
    int bit;
    int prompt;
};
constexpr std::array<MaskEntry, 4> kTaskEntries{{{64, -1756}, {32, -1757}, {16, -1758}, {8, -1759}}};
constexpr std::array<MaskEntry, 3> kKindEntries{{{4, -1762}, {2, -1763}, {1, -1764}}};

// Asks which entry of MENU (its default the next in turn after LAST, which
// then becomes that default) and ON, OFF or ONLY for its bit of MASK; false
// on an interrupt.
bool switch_mask_bit(int menu, int prompt, std::span<const MaskEntry> entries, int& last, int& mask) {
    const int n = static_cast<int>(entries.size());
    last = last % n + 1;
    int which = 0;
    MENSEL(which, menu, prompt, last);
    if (CMDABT() != 0) return false;
    if (which < 1 || which > n) return true;
    const MaskEntry& e = entries[static_cast<std::size_t>(which - 1)];
    int code = 0;
    MENSEL(code, -168, e.prompt, (mask & e.bit) != 0 ? kOff : kOn);
    if (CMDABT() != 0) return false;
    if (code == kOn) mask |= e.bit;
    if (code == kOff) mask &= ~e.bit;
    if (code == kOnly) mask = e.bit;
    return true;
}

// --- SET DEFAULT ------------------------------------------------------------------

constexpr int kMaterialType = 40;
constexpr int kSectionType = 30;
constexpr int kNameItem = 115;

// Asks ON/OFF for integer setting KEY with prompt IPROMPT, starting from the
// setting's value; false on an interrupt.
bool switch_setting(int key, int prompt, int flag) {
    ASKONF(flag, kOnOff, prompt);
    if (CMDABT() != 0) return false;
    PUTI(key, flag);
    return true;
}

// The name of the default material or section in integer setting KEY into
// NAME (8); false when there is none.
bool default_property_name(int key, int type, std::string& name) {
    const int record = GETI(key);
    if (record == NONE()) return false;
    int name_record = NONE();
    if (type == kMaterialType) {
        GMATIP(record, kNameItem, name_record);
    } else {
        GSCTIP(record, kNameItem, name_record);
    }
    if (name_record == NONE()) return false;
    int nchar = static_cast<int>(name.size());
    GDANAM(name_record, name, nchar);
    return nchar > 0;
}

// MATERIAL and SECTION: the name of an existing record of TYPE, default the
// current default's name; false when END was chosen or on an interrupt.
bool default_property(int key, int type, int prompt) {
    std::string name(8, ' ');
    const int idef = default_property_name(key, type, name) ? 0 : kOwnDefault;
    int nchar = 0;
    int item = NONE();
    int itype = 0;
    int icode = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, item, itype, icode, -204, idef, prompt, 3, types, 1);
    if (CMDABT() != 0 || icode != 0) return false;
    PUTI(key, item);
    return true;
}

// ELEMENT-TYPE: for lines, surfaces or bodies; false on an interrupt.
bool default_element_type() {
    int kind = 0;
    MENSEL(kind, -107, -475, kOwnDefault);
    if (CMDABT() != 0) return false;
    if (kind < 1 || kind > 3) return true;  // END: back to the SET DEFAULT menu
    const int key = 182 + kind;
    const int current = GETI(key);
    int type = -999;
    // No default while no type is set (0): a type must be given.
    MENSEL(type, -704 - kind, -235 - kind, current > 0 ? current : kOwnDefault);
    if (CMDABT() != 0) return false;
    if (type < 0) return true;
    PUTI(key, type);
    return true;
}

// EYE-DIRECTION: three reals, asked again while they give no direction.
bool default_eye_direction() {
    std::array<float, 3> eye{};
    GETEYE(eye);
    for (;;) {
        std::array<float, 3> given{};
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            ASKREA(given[i], eye[i], -1532 - k);
            if (CMDABT() != 0) return false;
        }
        const float squared = given[0] * given[0] + given[1] * given[1] + given[2] * given[2];
        if (squared < GETR(226)) {
            MESMSG(-115);
            MSGUSE(-1);
            NEWTRY(3);
            continue;
        }
        PUTEYE(given);
        return true;
    }
}

// LOCAL-COORDINATE-BEAM: the plane (setting 188) and the guiding vector (242 to 244).
bool default_beam_system() {
    constexpr int kNoPlane = 3;
    const int current = GETI(188);
    int plane = 0;
    MENSEL(plane, -326, -1041, current == 0 ? kNoPlane : current);
    if (CMDABT() != 0) return false;
    if (plane == kNoPlane) {
        PUTI(188, 0);
        return true;
    }
    if (plane != 1 && plane != 2) return true;
    int direction = 0;
    MENSEL(direction, -313, -1042, kOwnDefault);
    if (CMDABT() != 0) return false;
    // The six axis directions; TOWARDS- and FROM-FIXED-POINT carry no point
    // here and store +X as well.
    constexpr std::array<std::array<float, 3>, 6> kAxes{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    std::array<float, 3> vector = kAxes[0];
    if (direction >= 1 && direction <= 6) {
        vector = kAxes[static_cast<std::size_t>(direction - 1)];
    } else if (direction == 7) {
        vector = {0.0f, 0.0f, 0.0f};
        if (!ask_guiding_direction(vector)) return false;
    }
    PUTI(188, plane);
    PUTR(242, vector[0]);
    PUTR(243, vector[1]);
    PUTR(244, vector[2]);
    return true;
}

// A real setting with no range check; false on an interrupt.
bool default_real(int key, int prompt) {
    float value = 0.0f;
    ASKREA(value, GETR(key), prompt);
    if (CMDABT() != 0) return false;
    PUTR(key, value);
    return true;
}

// MAX-ELEMENT-LENGTH: 0 or more.
bool default_max_element_length() {
    for (;;) {
        float value = 0.0f;
        ASKREA(value, GETR(246), -485);
        if (CMDABT() != 0) return false;
        if (value < 0.0f) {
            MSGPUT("ILLEGAL VALUE. CANNOT BE NEGATIVE");
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        PUTR(246, value);
        return true;
    }
}

// LINEAR-DEPENDENCY-MODE: 1 forces to superelement; END changes nothing.
bool default_dependency_mode() {
    constexpr int kNoForce = 1;
    constexpr int kForce = 2;
    int code = kEnd;
    MENSEL(code, -723, -487, GETI(192) == 1 ? kNoForce : kForce);
    if (CMDABT() != 0) return false;
    if (code == kForce) PUTI(192, 1);
    if (code == kNoForce) PUTI(192, 0);
    return true;
}

// One entry of the SET DEFAULT menu; false ends SET DEFAULT.
bool set_default(int code) {
    switch (code) {
        case 1: {
            int count = 0;
            for (;;) {
                ASKINT(count, GETI(147), -472);
                if (CMDABT() != 0) return false;
                if (count >= 1 && count <= kMostLineElements) break;
                if (count < 1) {
                    MESMSG(-240);
                } else {
                    MSGPUT("Number of elements must not be greater than " + std::to_string(kMostLineElements) + ".");
                }
                MSGUSE(-1);
                NEWTRY(1);
            }
            PUTI(147, count);
            return true;
        }
        case 2: return default_property(186, kMaterialType, -412);
        case 3: return default_property(187, kSectionType, -414);
        case 4: return default_element_type();
        case 5: return default_eye_direction();
        case 6: return default_beam_system();
        case 7: return default_real(245, -479);
        case 8: return switch_setting(189, -484, GETI(189));
        case 9: return default_max_element_length();
        case 10: return switch_setting(191, -486, GETI(191));
        case 11: return default_dependency_mode();
        case 12: return switch_setting(193, -2142, GETI(193));
        default: return false;
    }
}

}  // namespace

// --- SET TASK ---------------------------------------------------------------------

void CSTTSK() {
    // Within one SET TASK the MODELLING and ELEMENT-TYPE questions offer
    // their entries in turn.
    int last_task = 0;
    int last_kind = 0;
    for (;;) {
        int code = kEnd;
        MENSEL(code, -164, -1751, kOwnDefault);
        if (CMDABT() != 0 || code == kEnd) return;
        int mode = 0;
        int task = 0;
        int kind = 0;
        get_menu_masks(mode, task, kind);
        bool done = true;
        switch (code) {
            case 1:
                mode = kBothMenuModes;
                task = kAllTasks;
                kind = kAllElementKinds;
                break;
            case 2: mode = kShortMenus; break;
            case 3: mode = kLongMenus; break;
            case 4: done = switch_mask_bit(-166, -1755, kTaskEntries, last_task, task); break;
            case 5: done = switch_mask_bit(-167, -1761, kKindEntries, last_kind, kind); break;
            default: return;
        }
        if (!done) return;
        set_menu_masks(mode, task, kind);
    }
}

// --- SET JOURNALLING ----------------------------------------------------------------

void CSTJRN() {
    for (;;) {
        int code = kEnd;
        MENSEL(code, -520, -441, kOwnDefault);
        if (CMDABT() != 0 || code == kEnd) return;
        // Journalling is on only while its setting is 1.
        if (code == 1) {
            if (!switch_setting(180, -442, GETI(180) == 1 ? 1 : 0)) return;
        } else if (code == 2) {
            if (!switch_setting(181, -443, GETI(181) == 1 ? 1 : 0)) return;
        } else {
            return;
        }
    }
}

// --- SET NAMING ---------------------------------------------------------------------

void CSTNAM() {
    constexpr int kCut = 1;
    constexpr int kMask = 2;
    int code = 0;
    MENSEL(code, -522, -445, kOwnDefault);
    if (CMDABT() != 0 || code != kCut) return;
    int method = 0;
    MENSEL(method, -523, -446, kOwnDefault);
    if (CMDABT() != 0) return;
    std::string mask(8, ' ');
    int nchar = 0;
    int mode = 0;
    if (method == kMask) {
        // The mask must be typed: the blank default is never taken.
        NODFLT();
        ASKTXT(mask, nchar, "        ", -447);
        if (CMDABT() != 0) return;
        mode = 1;
    }
    PGNAMS(1, mode, mask, nchar);
}

// --- SET PREFIX-NAME ----------------------------------------------------------------

void CSTPFX() {
    int on = prefix_name_switch();
    ASKONF(on, kOnOff, -2132);
    if (CMDABT() != 0) return;
    DEFLON();
    if (on == 0) {
        PUTC(35, "        ");
        set_name_prefix("");
        set_prefix_name_switch(0);
        PUTI(197, 0);
        return;
    }
    std::string current(8, ' ');
    GETC(35, current);
    std::string prefix(8, ' ');
    int nchar = 0;
    ASKTXT(prefix, nchar, current, -2131);
    if (CMDABT() != 0) return;
    if (trimmed(prefix).empty()) {
        set_name_prefix("");
        set_prefix_name_switch(0);
        MSGPUT("No prefix given");
        MSGUSE(1);
        return;
    }
    PUTC(35, prefix);
    set_name_prefix(prefix);
    set_prefix_name_switch(1);
    reset_prefix_name_counters();
    PUTI(197, 1);
}

// --- SET DEFAULT --------------------------------------------------------------------

void CSTDFL() {
    for (;;) {
        int code = kEnd;
        MENSEL(code, -524, -471, kOwnDefault);
        if (CMDABT() != 0 || code < 1 || code > 12) return;
        if (!set_default(code)) return;
    }
}

}  // namespace vantel
