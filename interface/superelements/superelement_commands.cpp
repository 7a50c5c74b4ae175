// CREATE SUPERELEMENT and CHANGE SUPERELEMENT: the dialogue, the tags of the
// selection and the call of the move.
#include "interface/superelements/superelement_commands.h"

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "interface/superelements/superelement_move.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "properties/element_tags_loads.h"
#include "properties/load_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Prompts and menus.
constexpr int kNumberPrompt = -331;
constexpr int kDestinationPrompt = -332;
constexpr int kSystemPrompt = -333;
constexpr int kEliminatePrompt = -336;
constexpr int kElementsPrompt = -1522;
constexpr int kSystemMenu = -218;
constexpr int kEliminateMenu = -219;
constexpr int kEliminate = 1;  // ELIMINATE-SUPER-DOFS

// The selection: basic elements, also through the lines, surfaces and bodies
// that carry them.
constexpr int kSelectionMask = 2094;
constexpr int kToElements = 56;

constexpr int kLargestSuperelement = 118;  // integer setting
constexpr int kTreeHeight = 312;           // actual-superelement data item

// Tags and items of the move.
constexpr int kMoveTag = 2;         // element and superelement tag position
constexpr int kClassTag = 4;        // node tag position of the move classes
constexpr int kNodeCopyItem = 123;
constexpr int kElementCopyItem = 6;
constexpr int kMessageSeverity = 1;
constexpr int kElementType = 20;

bool superelement_exists(int number, int& ISTAT) {
    if (number < 1) return false;  // 0 is the tree's root, negatives name none
    int exists = 0;
    EXSSEL(number, 0, exists, ISTAT);
    return ISTAT == 0 && exists == 1;
}

// Asks for the number of a new superelement until one in 1..setting 118 that
// no superelement has is given; false at an abandoned command or a status.
bool ask_new_number(int& number, int& ISTAT) {
    for (;;) {
        NODFLT();
        ASKINT(number, 0, kNumberPrompt);
        if (CMDABT() != 0) return false;
        const int largest = GETI(kLargestSuperelement);
        if (number < 1 || number > largest) {
            MSGPUT("THE NUMBER OF A NEW SUPER ELEMENT");
            MESMSG(-301);
            MSGINT(largest);
            MSGUSE(1);
        } else if (superelement_exists(number, ISTAT)) {
            MSGPUT("SUPER ELEMENT $$$$$$$$ EXISTS ALREADY.");
            MSGINT(number);
            MSGUSE(1);
        } else {
            return ISTAT == 0;
        }
        if (ISTAT != 0) return false;
        NEWTRY(1);
    }
}

// Asks for the destination until an existing superelement is named.
bool ask_destination(int& number, int& ISTAT) {
    for (;;) {
        NODFLT();
        ASKINT(number, 0, kDestinationPrompt);
        if (CMDABT() != 0) return false;
        if (superelement_exists(number, ISTAT)) return true;
        if (ISTAT != 0) return false;
        MSGPUT("SUPER ELEMENT $$$$$$$ DOES NOT EXIST.");
        MSGINT(number);
        MSGUSE(1);
        NEWTRY(1);
    }
}

void create_superelement(int& ISTAT) {
    int number = 0;
    if (!ask_new_number(number, ISTAT)) return;
    int code = 0;
    MENSEL(code, kSystemMenu, kSystemPrompt, -1);
    if (CMDABT() != 0) return;
    // Every superelement uses the global system: the answer is not stored.
    if (code != 1 && code != 2) SYSERR("CHSUEL");
    NEWSEL(number, 0, ISTAT);
    if (ISTAT != 0) return;
    int index = 0;
    NEWASU(0, number, index, ISTAT);
    if (ISTAT != 0) return;
    int record = NONE();
    GIPASU(number, index, record, ISTAT);
    if (ISTAT != 0) return;
    PASUTG(record, 1, 1, ISTAT);
}

// Clears the move's element tag in every superelement and its superelement
// tag in the whole tree: tags left by an earlier move that stopped half-way
// must not move elements nobody selected this time.
void clear_move_tags(int& ISTAT) {
    int nsel = 0, nasu = 0;
    CNTSEL(nsel, nasu, ISTAT);
    for (int k = 1; k <= nsel && ISTAT == 0; ++k) {
        int isutp = 0, isuin = 0;
        GSELNO(k, isutp, isuin, ISTAT);
        if (ISTAT != 0 || isuin != 0) continue;
        CURSEL(isutp, 0, ISTAT);
        if (ISTAT != 0) return;
        int element = NONE();
        for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
            int tag = 0;
            GELTG(element, kMoveTag, tag);
            if (tag != 0) PELTG(element, kMoveTag, 0);
        }
    }
    if (ISTAT != 0) return;
    int node = NONE();
    GIPASU(0, 1, node, ISTAT);
    while (ISTAT == 0 && node != NONE()) {
        int tag = 0;
        GASUTG(node, kMoveTag, tag, ISTAT);
        if (ISTAT == 0 && tag != 0) PASUTG(node, kMoveTag, 0, ISTAT);
        if (ISTAT == 0) PREASU(node, node, ISTAT);
    }
}

// The number of elements superelement NUMBER holds; auxiliary 1 current after.
int element_count(int number, int& ISTAT) {
    CURSEL(number, 0, ISTAT);
    int count = 0;
    if (ISTAT == 0) NUMELM(count);
    int status = 0;
    CURAUX(1, status);
    if (ISTAT == 0) ISTAT = status;
    return count;
}

void change_superelement(int& ISTAT) {
    // The move deals with loads on the mesh only.
    XFRLOD(0, 1);
    int root = NONE(), height = 0;
    GIPASU(0, 1, root, ISTAT);
    if (ISTAT != 0) return;
    GASUDT(root, kTreeHeight, height, ISTAT);
    if (ISTAT != 0) return;
    if (height >= 3) {
        MSGPUT("SUPERELEMENT TREE OF HEIGHT $$$$$$");
        MSGINT(height);
        SYSERR("CHSUEL");
    }

    int destination = 0;
    if (!ask_destination(destination, ISTAT)) return;

    PRMLIN("Select Basic Elements to be moved");
    int set = NONE();
    PF3GEO(kSelectionMask, kElementsPrompt, 1, set, kToElements);
    if (set == NONE()) {
        MSGPUT("NO ELEMENTS SELECTED.");
        MSGUSE(0);
        return;
    }
    int code = 0;
    if (CMDABT() == 0) MENSEL(code, kEliminateMenu, kEliminatePrompt, -1);
    if (CMDABT() != 0) {
        DMDEL(set);
        return;
    }
    const int eliminate = code == kEliminate ? 1 : 0;

    CURAUX(1, ISTAT);
    if (ISTAT != 0) return;
    clear_move_tags(ISTAT);
    if (ISTAT == 0) CURAUX(1, ISTAT);
    if (ISTAT != 0) {
        DMDEL(set);
        return;
    }
    // A selection whose numbers name no element holds none.
    const int selected = static_cast<int>(set_members(set, kElementType).size());
    if (selected == 0) {
        DMDEL(set);
        MSGPUT("NO ELEMENTS SELECTED.");
        MSGUSE(0);
        return;
    }
    TAGSET(set, 1, 1, kMoveTag, 1);
    // The set names elements that are about to move: it goes before they do.
    DMDEL(set);

    const int before = element_count(destination, ISTAT);
    if (ISTAT != 0) return;
    int error = 0, status = 0;
    SELEDT(destination, kMoveTag, kMoveTag, kClassTag, GCOTOL(), kNodeCopyItem, kElementCopyItem, eliminate,
           kMessageSeverity, error, status);
    const bool failed = error != 0 || status != 0;
    // How many moved, and why the others did not: every selected element
    // outside the destination moves, unless the move failed.
    const int moved = element_count(destination, ISTAT) - before;
    if (ISTAT != 0) return;
    MSGPUT("SELECTED ELEMENTS MOVED:                $$$$$$$");
    MSGINT(moved);
    MSGUSE(kMessageSeverity);
    if (!failed && moved < selected) {
        MSGPUT("NOT MOVED, IN THE DESTINATION ALREADY: $$$$$$$");
        MSGINT(selected - moved);
        MSGUSE(kMessageSeverity);
    } else if (moved < selected) {
        MSGPUT("NOT MOVED, THE MOVE FAILED:            $$$$$$$");
        MSGINT(selected - moved);
        MSGUSE(kMessageSeverity);
    }
    if (failed) {
        ISTAT = status;
        return;
    }
    int exists = 0;
    EXSSEL(1, 0, exists, ISTAT);
    if (ISTAT == 0 && exists == 0) NEWSEL(1, 0, ISTAT);
}

}  // namespace

void CHSUEL(int MODE, int& ISTAT) {
    ISTAT = 0;
    if (MODE == 1) {
        create_superelement(ISTAT);
    } else {
        change_superelement(ISTAT);
    }
    int status = 0;
    CURAUX(1, status);
}

}  // namespace vantel
