// SET PRINT, SET PLOT and SET WRITE-MODE.
#include "frame/output_settings.h"

#include <array>
#include <span>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/plot_file_setting.h"
#include "display/setting_questions.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kEnd = -1;
constexpr int kOwnDefault = -1;

// Menu -514: ON (1) and OFF (2).
constexpr int kOn = 1;
constexpr int kOff = 2;

// File-name settings hold 40 characters; a typed value may hold 80.
constexpr std::size_t kFileTextLength = 40;
constexpr std::size_t kTypedTextLength = 80;

// Asks ON/OFF through menu -514 for integer setting KEY, default the opposite
// of its value; the value stored (1 or 0), or -1 on an interrupt.
int switch_setting(int key, int prompt) {
    int code = 0;
    MENSEL(code, -514, prompt, GETI(key) == 1 ? kOff : kOn);
    if (CMDABT() != 0) return -1;
    const int value = code == kOn ? 1 : 0;
    PUTI(key, value);
    return value;
}

// --- SET PRINT ----------------------------------------------------------------------

enum class Answer { Given, End, Interrupted };

// A print-file prefix or name: a text in place of END, default the current
// text setting KEY; over 40 characters it is refused and asked again.
Answer print_file_text(int key, int prompt, std::string& text) {
    std::string current(kFileTextLength, ' ');
    GETC(key, current);
    for (;;) {
        ALTTXT();
        PALTXT(current);
        int code = 0;
        MENSEL(code, -513, prompt, 0);
        if (CMDABT() != 0) return Answer::Interrupted;
        if (code != 0) return Answer::End;
        std::string value(kTypedTextLength, ' ');
        int length = 0;
        GALTXT(value, length);
        if (length > static_cast<int>(kFileTextLength)) {
            MESMSG(-15);
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        text = value.substr(0, kFileTextLength);
        return Answer::Given;
    }
}

// FILE: false on an interrupt.
bool print_file() {
    std::string prefix;
    std::string name;
    Answer answer = print_file_text(31, -534, prefix);
    if (answer != Answer::Given) return answer == Answer::End;
    answer = print_file_text(5, -533, name);
    if (answer != Answer::Given) return answer == Answer::End;
    std::string old_prefix(kFileTextLength, ' ');
    std::string old_name(kFileTextLength, ' ');
    GETC(31, old_prefix);
    GETC(5, old_name);
    if (EQUTXT(old_prefix, prefix) == 1 && EQUTXT(old_name, name) == 1) return true;
    PUTC(5, name);
    PUTC(31, prefix);
    // An open print file is replaced at the next PRINT to file.
    if (GETI(161) == 1) PUTI(161, 2);
    return true;
}

// COORDINATE-SYSTEM: Cartesian (0) or cylindrical about an axis (1 to 3).
bool print_coordinates() {
    constexpr int kCartesian = 1;
    constexpr int kCylindrical = 2;
    int code = 0;
    MENSEL(code, -515, -536, GETI(163) == 0 ? kCylindrical : kCartesian);
    if (CMDABT() != 0) return false;
    if (code == kCartesian) {
        PUTI(163, 0);
    } else if (code == kCylindrical) {
        int axis = 0;
        MENSEL(axis, -512, -537, kOwnDefault);
        if (CMDABT() != 0) return false;
        if (axis >= 1 && axis <= 3) PUTI(163, axis);
    }
    return true;
}

// TEMPERATURE: three switches, until END.
bool print_temperatures() {
    constexpr int kMenuEnd = 1;
    for (;;) {
        int code = kMenuEnd;
        MENSEL(code, -518, -569, kOwnDefault);
        if (CMDABT() != 0) return false;
        if (code < 2 || code > 4) return true;
        // NODAL-FROM-SOLID 172, MIDSIDE-NODE 173, DIFFERENCE-CHECK 174.
        if (switch_setting(170 + code, -562 - code) < 0) return false;
    }
}

// LOAD: extent, accumulation, temperatures and digits of node numbers, until END.
bool print_loads() {
    constexpr int kMenuEnd = 1;
    for (;;) {
        int code = kMenuEnd;
        MENSEL(code, -516, -561, kOwnDefault);
        if (CMDABT() != 0) return false;
        switch (code) {
            case 2: {
                int extent = 0;
                MENSEL(extent, -517, -562, kOwnDefault);
                if (CMDABT() != 0) return false;
                if (extent >= 1 && extent <= 3) PUTI(170, extent);
                break;
            }
            case 3:
                if (switch_setting(171, -563) < 0) return false;
                break;
            case 4:
                if (!print_temperatures()) return false;
                break;
            case 5: {
                int digits = 0;
                MENSEL(digits, -519, -567, kOwnDefault);
                if (CMDABT() != 0) return false;
                if (digits == 1 || digits == 2) PUTI(175, digits - 1);
                break;
            }
            default: return true;
        }
    }
}

// One entry of the SET PRINT menu; false ends SET PRINT.
bool set_print(int code) {
    switch (code) {
        case 1: {
            constexpr int kFile = 1;
            constexpr int kScreen = 2;
            int destination = 0;
            MENSEL(destination, -511, -532, GETI(144) == 1 ? kFile : kScreen);
            if (CMDABT() != 0) return false;
            if (destination == kFile || destination == kScreen) PUTI(144, destination - 1);
            return true;
        }
        case 2: return print_file();
        case 3: return switch_setting(162, -535) >= 0;
        case 4: return print_coordinates();
        case 5: return print_loads();
        default: return false;
    }
}

// --- SET PLOT -----------------------------------------------------------------------

constexpr int kMostNames = 8;
constexpr std::size_t kNameLength = 30;
constexpr std::size_t kPromptLength = 60;

using NameList = std::array<std::string, kMostNames>;

NameList blank_names() {
    NameList names;
    names.fill(std::string(kNameLength, ' '));
    return names;
}

std::string prompt_text(int prompt) {
    std::string text(kPromptLength, ' ');
    PRMTXT(prompt, text);
    return text;
}

// Makes DEVICE the default hardcopy device; false (and the default left as
// PREVIOUS) when the device table does not know it.
bool make_default_hardcopy(int device, int previous) {
    if (device <= 0) return false;
    std::array<std::string, 1> name{std::string(kNameLength, ' ')};
    std::array<int, 1> number{device};
    int n = 0;
    int found = 0;
    DEVLST("HARDCOPY-DEFAULT", name, number, 1, n, found);
    if (found != -2) return true;
    number[0] = previous;
    DEVLST("HARDCOPY-DEFAULT", name, number, 1, n, found);
    return false;
}

// FORMAT: the hardcopy device by name or number; false on an interrupt.
bool plot_format() {
    NameList names = blank_names();
    std::array<int, kMostNames> numbers{};
    int n = 0;
    int idef = 0;
    DEVLST("HARDCOPY-LIST", names, numbers, kMostNames, n, idef);
    if (idef < 0) {
        MSGPUT("THE LIST OF HARDCOPY DEVICES HAS NO DEFAULT");
        SYSERR("CSTPLO");
    }
    const int previous = idef >= 1 && idef <= n ? numbers[static_cast<std::size_t>(idef - 1)] : 0;
    const std::string prompt = prompt_text(-1587);
    int device = 0;
    for (;;) {
        ALTINT();
        int chosen = 0;
        NXTALT(chosen, idef, prompt, std::span<const std::string>(names.data(), static_cast<std::size_t>(n)), n);
        if (CMDABT() != 0) return false;
        if (chosen == 0) {
            device = GALINT();
        } else if (chosen > 0 && chosen <= n) {
            device = numbers[static_cast<std::size_t>(chosen - 1)];
        } else {
            MSGPUT("HARDCOPY DEVICE $$$$$ BEYOND THE LIST");
            MSGINT(chosen);
            SYSERR("CSTPLO");
        }
        if (make_default_hardcopy(device, previous)) break;
        // A number the device table does not know never reaches setting 111.
        MSGPUT("UNKNOWN HARDCOPY DEVICE $$$$$$$$$$$");
        MSGINT(device);
        MSGUSE(-1);
        NEWTRY(1);
    }
    if (GETI(164) == 1) release_hardcopy_device();
    PUTI(111, device);
    PUTPSZ("P", "A4");
    return true;
}

// ORIENTATION and PAGE-SIZE: a name of the default hardcopy device's list.
bool plot_paper(bool orientation) {
    NameList names = blank_names();
    int n = 0;
    int idef = 0;
    if (orientation) {
        GPIORI(names, n, idef, kMostNames);
    } else {
        GPISIZ(names, n, idef, kMostNames);
    }
    if (n <= 0) return true;
    if (idef < 1 || idef > n) NODFLT();
    int chosen = 0;
    NXTALT(chosen, idef, prompt_text(orientation ? -1591 : -1589),
           std::span<const std::string>(names.data(), static_cast<std::size_t>(n)), n);
    if (CMDABT() != 0) return false;
    if (chosen < 1 || chosen > n) return true;
    const std::string_view name = trimmed(names[static_cast<std::size_t>(chosen - 1)]);
    if (orientation) {
        PUTPSZ(name, " ");
    } else {
        PUTPSZ(" ", name);
    }
    return true;
}

// One entry of the SET PLOT menu; false ends SET PLOT.
bool set_plot(int code) {
    switch (code) {
        case 1:
            CSTPLF();
            return CMDABT() == 0;
        case 2: return plot_format();
        case 3: {
            const int colour = switch_setting(182, -1588);
            if (colour < 0) return false;
            PUTPCL(colour);
            return true;
        }
        case 4: return plot_paper(true);
        case 5: return plot_paper(false);
        default: return false;
    }
}

// --- SET WRITE-MODE -----------------------------------------------------------------

constexpr int kSetType = 170;
constexpr int kWriteNothing = 3;

// True when the set holds an element, node, point, line, surface or body.
bool set_holds_members(int set) {
    constexpr std::array<int, 6> kMemberTypes{20, 10, 120, 130, 140, 150};
    int status = 0;
    OPNSET(set, status);
    if (status != 0) return false;
    bool found = false;
    for (int type : kMemberTypes) {
        RWDSET(set, type);
        for (;;) {
            int aux = -1;
            int sel = -1;
            int member_type = -1;
            int member = NONE();
            NXMSET(set, aux, sel, member_type, member);
            if (member != NONE()) {
                found = true;
                break;
            }
            // An empty group: the type's next group may hold members.
            NXTSET(set, aux, sel);
            if (aux == -1) break;
        }
        if (found) break;
    }
    CLOSET(set);
    return found;
}

// INCLUDE-SET: the write mode of named sets, one after another up to END.
void include_sets() {
    for (;;) {
        std::string name(20, ' ');
        int nchar = 0;
        int set = NONE();
        int itype = 0;
        int icode = 0;
        const std::array<int, 1> types{kSetType};
        PFMNAM(name, nchar, set, itype, icode, -204, kOwnDefault, -121, 3, types, 1);
        if (CMDABT() != 0 || icode != 0 || set == NONE()) return;
        if (!set_holds_members(set)) {
            MSGPUT(" ");
            MSGPUT("GIVEN SET DOES NOT CONTAIN GEOMETRY,NODES OR ELEMENTS");
            MSGPUT("AND CAN NOT BE WRITTEN.");
            MSGUSE(0);
            PSETW3(set, kWriteNothing);
            return;
        }
        // ALL 1, NODES 2, ELEMENTS 3, NONE 4 store write modes 0 to 3.
        int mode = 0;
        MENSEL(mode, -323, -1255, kOwnDefault);
        if (CMDABT() != 0) return;
        if (mode >= 1 && mode <= 4) PSETW3(set, mode - 1);
    }
}

}  // namespace

void CSTPRI() {
    constexpr int kMenuEnd = 6;
    for (;;) {
        int code = kMenuEnd;
        MENSEL(code, -510, -531, kOwnDefault);
        if (CMDABT() != 0 || code == kMenuEnd) return;
        if (!set_print(code)) return;
    }
}

void CSTPLO() {
    for (;;) {
        int code = kEnd;
        MENSEL(code, -521, -444, kOwnDefault);
        if (CMDABT() != 0 || code == kEnd) return;
        if (!set_plot(code)) return;
    }
}

void CSTWRM() {
    int code = 0;
    MENSEL(code, -711, -298, kOwnDefault);
    if (CMDABT() != 0) return;
    switch (code) {
        case 1: PUTI(152, 2); break;
        case 2: PUTI(152, 3); break;
        case 3: include_sets(); break;
        default: break;
    }
}

}  // namespace vantel
