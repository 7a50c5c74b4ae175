#include "properties/coordinate_system_question.h"

#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kTransformationType = 70;
constexpr int kEndMenu = -204;
constexpr int kUntransformedMenu = -423;

constexpr int kPromptSystem = -276;          // "Coordinate system"
constexpr int kPromptSystemName = -273;      // "Name of Coordinate system"
constexpr int kPromptGlobalTransform = -274; // "Transformation in global Coordinate System"
constexpr int kPromptLocalTransform = -275;  // "Transformation in chosen Coordinate System"

// Entries of menus -422 and -426.
constexpr int kEnd = 1;
constexpr int kLocalSystem = 3;
constexpr int kTransformed = 4;
constexpr int kLocalBeam = 5;

// The transformation named through MENU with PROMPT; NONE when the menu's
// keyword was chosen or the read was interrupted.
int transformation_named(int menu, int prompt) {
    std::string name(20, ' ');
    int nchar = 0, itype = 0, icode = 0, item = NONE();
    const std::array<int, 1> types{kTransformationType};
    PFMNAM(name, nchar, item, itype, icode, menu, -1, prompt, 3, types, 1);
    if (CMDABT() != 0 || icode != 0) return NONE();
    return item;
}

void ask_system(int menu, int& ICSYS, int& ITRN, int& LOCBM) {
    for (;;) {
        ICSYS = NONE();
        ITRN = NONE();
        LOCBM = 0;
        int code = kEnd;
        MENSEL(code, menu, kPromptSystem, -1);
        if (CMDABT() != 0) return;
        int transformation = NONE();
        switch (code) {
        case kLocalBeam: LOCBM = 1; return;
        case kLocalSystem: {
            const int system = transformation_named(kEndMenu, kPromptSystemName);
            if (CMDABT() != 0) return;
            if (system == NONE()) {
                // END where the system is named: the choice of menu is given again.
                NEWTRY(2);
                continue;
            }
            ICSYS = system;
            transformation = transformation_named(kUntransformedMenu, kPromptLocalTransform);
            break;
        }
        case kTransformed: transformation = transformation_named(kEndMenu, kPromptGlobalTransform); break;
        default: return;  // GLOBAL, END
        }
        if (CMDABT() == 0) ITRN = transformation;
        return;
    }
}

}  // namespace

void ASKCSY(int& ICSYS, int& ITRN) {
    int local_beam = 0;
    ask_system(-422, ICSYS, ITRN, local_beam);
}

void ASKHCS(int& ICSYS, int& ITRN, int& LOCBM) { ask_system(-426, ICSYS, ITRN, LOCBM); }

}  // namespace vantel
