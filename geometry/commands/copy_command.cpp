// COPY: the dialogue (the items, the copy name pattern, the transformation or
// translation vector with its repeat count) and the run of the copy engine.
#include <algorithm>
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/geometry_commands_standins.h"
#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/element_attributes.h"
#include "properties/sections.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Matrix = std::array<float, 12>;

constexpr int kSetType = 170;
constexpr int kTransformationType = 70;
constexpr int kEndMenu = -204;
constexpr int kTransformationMenu = -716;
constexpr int kVectorMenu = -710;
constexpr int kPromptOld = -131;
constexpr int kPromptNew = -132;
constexpr int kPromptTransformation = -133;
constexpr int kPromptRepeat = -167;
constexpr int kPromptDX = -1721;
constexpr int kPromptDY = -1722;
constexpr int kPromptDZ = -1723;
constexpr int kIllegalValue = -124;  // "ILLEGAL INPUT VALUE"
constexpr int kMostRepeats = 10000;
constexpr int kPatternLength = 10;

constexpr Matrix kUnit{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};

// Automatic drawing as it was when the command started, put back on every way out.
class DrawingKept {
public:
    DrawingKept() : on_(automatic_drawing()) { set_automatic_drawing(0); }
    ~DrawingKept() { set_automatic_drawing(on_); }
    DrawingKept(const DrawingKept&) = delete;
    DrawingKept& operator=(const DrawingKept&) = delete;
    // Drawing back on (only when it was on) for the last repetition.
    void restore() const { set_automatic_drawing(on_); }

private:
    int on_;
};

// The one item the selection stands for (a body, else a surface, line or
// point) when it holds at most one of them: TYPE 0 when it holds none, 170
// (the set itself) when it holds more.
void single_item(int set, int& type, int& item) {
    int total = 0;
    type = 0;
    item = NONE();
    for (const int t : {kBodyType, kSurfaceType, kLineType, kPointType}) {
        const std::vector<int> members = set_members(set, t);
        total += static_cast<int>(members.size());
        if (!members.empty() && type == 0) {
            type = t;
            item = members.front();
        }
    }
    if (total > 1) {
        type = kSetType;
        item = set;
    }
}

// The translation dialogue: D and the number of repetitions; false on END or an interrupt.
bool ask_translation(Matrix& matrix, int& repeats) {
    repeats = 1;
    float dx = 0.0f;
    ALTREA();
    PALREA(0.0f);
    int code = 0;
    MENSEL(code, kVectorMenu, kPromptDX, 0);
    if (CMDABT() != 0 || code == 2) return false;
    if (code == 1) {
        for (;;) {
            ASKINT(repeats, 1, kPromptRepeat);
            if (CMDABT() != 0) return false;
            if (repeats >= 1 && repeats <= kMostRepeats) break;
            SCTMSG(kIllegalValue);
            MSGUSE(-1);
            NEWTRY(1);
        }
        ASKREA(dx, 0.0f, kPromptDX);
        if (CMDABT() != 0) return false;
    } else {
        dx = GALREA();
    }
    float dy = 0.0f, dz = 0.0f;
    ASKREA(dy, 0.0f, kPromptDY);
    if (CMDABT() != 0) return false;
    ASKREA(dz, 0.0f, kPromptDZ);
    if (CMDABT() != 0) return false;
    matrix = kUnit;
    matrix[9] = dx;
    matrix[10] = dy;
    matrix[11] = dz;
    return true;
}

}  // namespace

void COMCPY() {
    // 1. The items.
    int selection = NONE();
    PF3GEO(1 | 2 | 4 | 8, kPromptOld, 1, selection, 0);
    if (CMDABT() != 0 || selection == NONE()) return;
    int type = 0, item = NONE();
    single_item(selection, type, item);
    if (type == 0) {
        MSGPUT("No geometry was selected!!!");
        MSGUSE(0);
        DMDEL(selection);
        return;
    }
    const auto done = [&selection] {
        if (selection != NONE()) DMDEL(selection);
    };

    // 2. The copy name pattern.
    static constexpr std::array<int, 4> kNamed{kPointType, kLineType, kSurfaceType, kBodyType};
    std::string pattern(kPatternLength, ' ');
    int npat = 0, iref = NONE(), itype = 0, icode = 0;
    PFMNAM(pattern, npat, iref, itype, icode, kEndMenu, -1, kPromptNew, 4, kNamed, 4);
    if (CMDABT() != 0 || icode == 1) return done();

    // 3. The transformation or the translation vector.
    static constexpr std::array<int, 1> kTransformations{kTransformationType};
    std::string tname(8, ' ');
    int nt = 0, trn = NONE();
    icode = 0;
    PFMNAM(tname, nt, trn, itype, icode, kTransformationMenu, -1, kPromptTransformation, 3, kTransformations, 1);
    if (CMDABT() != 0 || icode == -1) return done();
    Matrix matrix = kUnit;
    int repeats = 1;
    if (icode == 0 && trn != NONE()) {
        int number = 0;
        GTRNMX(trn, number, matrix);
    } else if (icode == 1) {
        trn = NONE();
        if (!ask_translation(matrix, repeats)) return done();
    } else {
        return done();
    }
    WRILOG();
    if (repeats > 1) {
        pattern.assign(kPatternLength, ' ');
        pattern[0] = '*';
        npat = 1;
    }

    // 4. The copies; automatic drawing is off meanwhile and back for the last one.
    DrawingKept drawing;
    int list = 0;
    if (type == kSetType) SETLST(list, selection);
    for (int i = 1; i <= repeats && CMDABT() == 0; ++i) {
        if (i == repeats) drawing.restore();
        Matrix step = matrix;
        if (trn == NONE())
            for (std::size_t c = 9; c < 12; ++c) step[c] = matrix[c] * static_cast<float>(i);
        int copy = NONE(), reused = 0;
        if (type == kSetType) {
            int set = NONE();
            CPYSET(list, set);
            CPYITM(kSetType, set, trn, step, 1, NONE(), pattern, kPatternLength, npat, NONE(), copy, reused);
            DMDEL(set);
        } else {
            CPYITM(type, item, trn, step, 1, NONE(), pattern, kPatternLength, npat, NONE(), copy, reused);
        }
    }
    if (list != 0) BTMFRE(list);
    done();
}

}  // namespace vantel
