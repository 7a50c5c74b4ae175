// The expression input: INPEXP's reading of a formula through the expression
// menus into a stored expression, the prompt line of its operands, and the
// text of a stored expression.
#include "frame/expression_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/expression_store.h"
#include "frame/expression_store_internal.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

// The evaluation stack the formula must fit, and the open parentheses and
// functions one formula may hold.
constexpr int kStackSize = 100;
constexpr std::size_t kDeepest = 100;

// Menus and prompts of the input.
constexpr int kOperandMenu = -209;
constexpr int kNoNumberMenu = -208;
constexpr int kOperatorMenu = -210;
constexpr int kEndOnlyMenu = -204;
constexpr int kContinuePrompt = -361;
constexpr int kPointPrompt = -362;
constexpr int kValuePrompt = -363;
constexpr int kPointType = 120;

// Menu codes of the operand menus other than the functions'.
constexpr int kMenuEnd = -1;
constexpr int kMenuNumber = 0;
constexpr int kMenuPi = 1;
constexpr int kMenuBack = 2;
constexpr int kMenuOpen = 3;
constexpr int kMenuClose = 6;

// Source item kinds and evaluation codes.
constexpr int kNumberKind = 1;
constexpr int kPointKind = 2;
constexpr int kPiKind = 3;
constexpr int kCloseKind = 6;
constexpr int kOpenKind = 7;
constexpr int kNumberCode = 1;
constexpr int kPointCode = 2;
constexpr int kOnlyBetween = 23;
// The operator stack's parenthesis marker; operators are kept by their codes 8 to 12.
constexpr int kMarker = 7;

// Operand kinds of a function, in the order they are asked: a value (any
// other letter, 'v' in the tables), a point, the centre, an axis point, the
// value at a point.
constexpr char kPoint = 'p';
constexpr char kCentre = 'c';
constexpr char kAxis = 'a';
constexpr char kPointValue = 'q';

struct Function {
    int menu;                   // code of the menu entry
    int code;                   // evaluation code and source item kind
    std::string_view name;      // short name of the text form
    std::string_view operands;  // kinds, in order
};

constexpr std::array<Function, 17> kFunctions{{
    {4, 13, "LIN-2P-V", "pqpq"},
    {5, 14, "LIN-3P-V", "pqpqpq"},
    {7, 16, "LIN-RAD-V", "cpqpq"},
    {8, 17, "MIN", "vv"},
    {9, 18, "MAX", "vv"},
    {10, 19, "SIN", "v"},
    {11, 20, "COS", "v"},
    {12, 21, "CYL-RAD-VAR", "aapqpq"},
    {13, 22, "CYL-ANG-VAR", "aapqpq"},
    {14, 23, "ONLY-BETWEEN", "ppv"},
    {15, 24, "VALUE-BETWEEN", "ppv"},
    {16, 25, "ABS", "v"},
    {17, 26, "SIGN", "v"},
    {18, 27, "EXP", "v"},
    {19, 28, "LN", "v"},
    {20, 29, "DIM", "vv"},
    {21, 30, "SQRT", "v"},
}};

const Function* function_of_menu(int menu) {
    for (const Function& f : kFunctions) {
        if (f.menu == menu) return &f;
    }
    return nullptr;
}

const Function* function_of_code(int code) {
    for (const Function& f : kFunctions) {
        if (f.code == code) return &f;
    }
    return nullptr;
}

bool is_point(char kind) { return kind == kPoint || kind == kCentre || kind == kAxis; }

std::string_view placeholder(char kind) {
    switch (kind) {
    case kPoint: return "<POINT>";
    case kCentre: return "<CENTRE>";
    case kAxis: return "<AXIS>";
    case kPointValue: return "<PNTS VALUE>";
    default: return "<VALUE>";
    }
}

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float length(const Vec& a) { return std::sqrt(dot(a, a)); }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The component of P - K across the axis through K along D (D not zero).
Vec radial(const Vec& p, const Vec& k, const Vec& d) {
    const Vec r = sub(p, k);
    const float t = dot(r, d) / dot(d, d);
    return {r[0] - t * d[0], r[1] - t * d[1], r[2] - t * d[2]};
}

// --- Writing both lists ------------------------------------------------------------------

void item(int kind) {
    int k = 0;
    NIOEXP(k);
    PIOEXP(kind);
}

void code(int c) {
    int k = 0;
    NXOEXP(k);
    PEOEXP(c);
}

void number_code(float v) {
    code(kNumberCode);
    PEREXP(v);
}

void point_code(const Vec& p) {
    code(kPointCode);
    PEPEXP(p);
}

int rank(int op) { return op <= 9 ? 2 : op <= 11 ? 3 : 4; }

// A parenthesised formula, or a function whose operands are being read.
struct Frame {
    const Function* f = nullptr;  // nullptr: parentheses
    std::size_t operand = 0;      // operands read
    int points = 0;               // point operands read
    int depth_at_start = 0;       // stack entries before the function's operands
    std::size_t ops_base = 0;     // parentheses: the operator stack above its marker
    Vec a{};                      // first point or centre or axis point
    Vec u{};                      // first vector or axis direction or first radial vector
    float r1 = 0.0F;              // first distance
    Vec radial{};                 // first radial vector
};

enum class Step { Next, Done, Abandoned };

class Reader {
public:
    Reader(float default_value, int menu, int prompt, bool numbers)
        : default_(default_value), first_menu_(menu), first_prompt_(prompt), first_numbers_(numbers) {}

    // Reads the formula: Done with the record and value given, or Abandoned;
    // END and "<" of the first question give Done with END_CODE set.
    Step read(int& record, float& value, int& end_code);

private:
    Step value_operand(int& end_code);
    Step point_operand();
    Step operand_done();
    void write_pending(std::size_t down_to);
    bool room(int n);
    bool nesting_room();
    void refuse(std::string_view line1, std::string_view line2);

    float default_;
    int first_menu_;
    int first_prompt_;
    bool first_numbers_;
    bool first_ = true;
    int depth_ = 0;
    std::vector<Frame> frames_;
    std::vector<int> ops_;
};

// The message of a refused answer; the input steps back one field.
void Reader::refuse(std::string_view line1, std::string_view line2) {
    MSGPUT(line1);
    if (!line2.empty()) MSGPUT(line2);
    MSGUSE(-1);
    NEWTRY(1);
}

// N more stack entries fit the evaluation stack; else the operand is refused.
bool Reader::room(int n) {
    if (depth_ + n <= kStackSize) return true;
    refuse("EXPRESSION TOO LONG: MORE THAN 100 VALUES WOULD BE PENDING.",
           "PLEASE GIVE ANOTHER VALUE OR END THE INPUT");
    return false;
}

bool Reader::nesting_room() {
    if (frames_.size() < kDeepest) return true;
    refuse("EXPRESSION TOO LONG: MORE THAN 100 OPEN PARENTHESES AND FUNCTIONS.",
           "PLEASE GIVE ANOTHER VALUE OR END THE INPUT");
    return false;
}

Step Reader::read(int& record, float& value, int& end_code) {
    for (;;) {
        Step step = Step::Next;
        const bool point = !frames_.empty() && frames_.back().f != nullptr &&
                           is_point(frames_.back().f->operands[frames_.back().operand]);
        step = point ? point_operand() : value_operand(end_code);
        if (step == Step::Abandoned) return step;
        if (end_code != 0) return Step::Done;
        if (step == Step::Done) {
            ENDEXP(record, value);
            return step;
        }
    }
}

// One value operand: a number, PI, "(" or a function.
Step Reader::value_operand(int& end_code) {
    int menu = kOperandMenu;
    int prompt = first_prompt_;
    bool numbers = true;
    if (first_) {
        menu = first_menu_;
        numbers = first_numbers_;
    } else {
        const Frame* f = frames_.empty() ? nullptr : &frames_.back();
        EXPPRM(f != nullptr && f->f != nullptr ? f->f->menu : 0,
               f != nullptr && f->f != nullptr ? static_cast<int>(f->operand) + 1 : 0, prompt);
    }
    if (numbers) {
        ALTREA();
        PALREA(default_);
    }
    int choice = kMenuEnd - 1;
    MENSEL(choice, menu, prompt, -1);
    if (CMDABT() != 0) return Step::Abandoned;
    if (first_ && (choice == kMenuEnd || (choice == kMenuBack && menu == kNoNumberMenu))) {
        end_code = choice == kMenuEnd ? 1 : 2;
        return Step::Done;
    }
    if (choice == kMenuNumber || choice == kMenuPi) {
        if (!room(1)) return Step::Next;
        first_ = false;
        if (choice == kMenuNumber) {
            const float v = GALREA();
            item(kNumberKind);
            PIREXP(v);
            number_code(v);
        } else {
            item(kPiKind);
            number_code(GETR(229));
        }
        depth_ += 1;
        return operand_done();
    }
    if (choice == kMenuOpen) {
        if (!nesting_room()) return Step::Next;
        first_ = false;
        item(kOpenKind);
        ops_.push_back(kMarker);
        Frame f;
        f.ops_base = ops_.size();
        frames_.push_back(f);
        return Step::Next;
    }
    const Function* function = function_of_menu(choice);
    if (function == nullptr) {
        MSGPUT("MENU CODE $$$$$ IS NO OPERAND");
        MSGINT(choice);
        SYSERR("INPEXP");
    }
    if (!nesting_room()) return Step::Next;
    first_ = false;
    item(function->code);
    if (function->code == kOnlyBetween) expression_store::set_caution(1);
    Frame f;
    f.f = function;
    f.depth_at_start = depth_;
    frames_.push_back(f);
    return Step::Next;
}

// One point operand of the innermost function: its name, its geometry checked,
// then what the evaluation needs of it.
Step Reader::point_operand() {
    Frame& frame = frames_.back();
    int prompt = kPointPrompt;
    EXPPRM(frame.f->menu, static_cast<int>(frame.operand) + 1, prompt);
    std::string name(8, ' ');
    int nchar = 0;
    int iref = NONE();
    int itype = 0;
    int icode = 0;
    constexpr std::array<int, 1> kTypes{kPointType};
    PFMNAM(name, nchar, iref, itype, icode, kEndOnlyMenu, -1, prompt, 3, kTypes, 1);
    if (CMDABT() != 0) return Step::Abandoned;
    if (icode != 0) {
        // END in place of a point gives up the whole command.
        ABTCMD();
        return Step::Abandoned;
    }
    Vec p{};
    GPNTCO(iref, p);
    const float tol = GCOTOL();
    bool as_point = true;
    Vec stored = p;
    float distance = 0.0F;
    bool legal = true;
    const int n = frame.points;
    switch (frame.f->code) {
    case 13:
    case 14:
    case 23:
    case 24:
        if (n == 0) {
            frame.a = p;
        } else {
            stored = sub(p, frame.a);
            legal = length(stored) > tol;
            if (legal && n == 1) frame.u = stored;
            if (legal && n == 2) legal = length(cross(frame.u, stored)) > tol * length(frame.u);
        }
        break;
    case 16:
        if (n == 0) {
            frame.a = p;
        } else {
            as_point = false;
            distance = length(sub(p, frame.a));
            if (n == 1) frame.r1 = distance;
            else legal = std::fabs(distance - frame.r1) > tol;
        }
        break;
    default:  // the cylindrical variations: the axis point, its direction, the pair points
        if (n == 0) {
            frame.a = p;
        } else if (n == 1) {
            stored = sub(p, frame.a);
            legal = length(stored) > tol;
            frame.u = stored;
        } else {
            const Vec r = radial(p, frame.a, frame.u);
            const float rho = length(r);
            if (frame.f->code == 21) {
                as_point = false;
                distance = rho;
                if (n == 2) frame.r1 = rho;
                else legal = std::fabs(rho - frame.r1) > tol;
            } else if (n == 2) {
                stored = r;
                legal = rho > tol;
                frame.r1 = rho;
                frame.radial = r;
            } else {
                as_point = false;
                legal = rho > tol;
                if (legal) {
                    const float c = std::clamp(dot(r, frame.radial) / (rho * frame.r1), -1.0F, 1.0F);
                    distance = std::acos(c);
                    // The evaluation divides by this angle: it must open an arc
                    // longer than the tolerance.
                    legal = distance * rho > tol;
                }
            }
        }
        break;
    }
    if (!legal) {
        refuse("ILLEGAL LOCATION. CAN NOT USE IN", "COMPUTATION. PLEASE GIVE ANOTHER");
        return Step::Next;
    }
    if (!room(as_point ? 3 : 1)) return Step::Next;
    item(kPointKind);
    PIPEXP(iref);
    if (as_point) {
        point_code(stored);
        depth_ += 3;
    } else {
        number_code(distance);
        depth_ += 1;
    }
    ++frame.points;
    return operand_done();
}

// An operand is complete: the next operand of the innermost function, its
// code after the last, or inside parentheses an operator or ")".
Step Reader::operand_done() {
    for (;;) {
        if (frames_.empty()) return Step::Done;
        Frame& frame = frames_.back();
        if (frame.f != nullptr) {
            if (++frame.operand < frame.f->operands.size()) return Step::Next;
            code(frame.f->code);
            depth_ = frame.depth_at_start + 1;
            frames_.pop_back();
            continue;
        }
        int choice = 0;
        MENSEL(choice, kOperatorMenu, kContinuePrompt, -1);
        if (CMDABT() != 0) return Step::Abandoned;
        if (choice >= 1 && choice <= 5) {
            const int op = choice + 7;
            while (ops_.size() > frame.ops_base && rank(ops_.back()) >= rank(op)) write_pending(ops_.size() - 1);
            ops_.push_back(op);
            item(op);
            return Step::Next;
        }
        if (choice != kMenuClose) {
            MSGPUT("MENU CODE $$$$$ IS NO OPERATOR");
            MSGINT(choice);
            SYSERR("INPEXP");
        }
        write_pending(frame.ops_base);
        if (ops_.empty() || ops_.back() != kMarker) {
            MSGPUT("OPERATOR STACK OUT OF STEP");
            SYSERR("INPEXP");
        }
        ops_.pop_back();
        item(kCloseKind);
        frames_.pop_back();
    }
}

// Writes the pending operators above position DOWN_TO, the last stacked first.
void Reader::write_pending(std::size_t down_to) {
    while (ops_.size() > down_to) {
        const int op = ops_.back();
        if (op < 8 || op > 12) {
            MSGPUT("OPERATOR STACK OUT OF STEP");
            SYSERR("INPEXP");
        }
        ops_.pop_back();
        code(op);
        depth_ -= 1;
    }
}

}  // namespace

void INPEXP(int& IEND, float& VALUE, int& IREF, int MENU, int IPROMPT, int NUMACC, std::string_view /*TEXT*/,
            int /*NTEXT*/) {
    INIEXP(NONE());
    IREF = NONE();
    IEND = 0;
    expression_store::set_caution(0);
    int menu = MENU;
    if (menu == 0) menu = NUMACC == 1 ? kOperandMenu : kNoNumberMenu;
    Reader reader(VALUE, menu, IPROMPT, NUMACC == 1);
    int record = NONE();
    float value = VALUE;
    int end_code = 0;
    if (reader.read(record, value, end_code) == Step::Abandoned) {
        expression_store::discard();
        VALUE = 0.0F;
        return;
    }
    if (end_code != 0) {
        CLREXP();
        IEND = end_code;
        return;
    }
    IREF = record;
    VALUE = value;
}

void EXPPRM(int IFUNC, int IOPER, int& IPROMPT) {
    const Function* f = function_of_menu(IFUNC);
    IPROMPT = kValuePrompt;
    if (f == nullptr) return;
    std::string line(f->name);
    for (std::size_t k = 0; k < f->operands.size(); ++k) {
        line += static_cast<int>(k) + 1 == IOPER ? " =>" : " ";
        line += placeholder(f->operands[k]);
    }
    if (IOPER >= 1 && static_cast<std::size_t>(IOPER) <= f->operands.size() &&
        is_point(f->operands[static_cast<std::size_t>(IOPER - 1)])) {
        IPROMPT = kPointPrompt;
    }
    PRMLIN(line);
}

void TXTEXP(std::string& TEXT, int& LEN) {
    expression_store::require_reading("TXTEXP");
    const std::size_t room = LEN > 0 ? std::min(static_cast<std::size_t>(LEN), TEXT.size()) : 0;
    TEXT.replace(0, room, room, ' ');
    std::size_t used = 0;
    while (used < room) {
        int kind = -1;
        if (expression_store::text_held()) {
            GIOEXP(kind);
            expression_store::set_text_held(false);
        } else {
            NIOEXP(kind);
        }
        if (kind == -1) break;
        std::string word;
        switch (kind) {
        case kNumberKind: {
            float v = 0.0F;
            GIREXP(v);
            std::string text(24, ' ');
            REATXT(text, v);
            word = trimmed(text);
            break;
        }
        case kPointKind: {
            int point = NONE();
            GIPEXP(point);
            std::string name(20, ' ');
            int nchar = 0;
            GPNTNM(point, name, nchar);
            word = name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 20)));
            break;
        }
        case kPiKind: word = "PI"; break;
        case kCloseKind: word = ")"; break;
        case kOpenKind: word = "("; break;
        case 8: word = "+"; break;
        case 9: word = "-"; break;
        case 10: word = "*"; break;
        case 11: word = "/"; break;
        case 12: word = "**"; break;
        default: {
            const Function* f = function_of_code(kind);
            word = f != nullptr ? std::string(f->name) : "?";
            break;
        }
        }
        const std::size_t need = word.size() + 1;
        if (used + need > room) {
            if (used > 0) {
                expression_store::set_text_held(true);
                break;
            }
            word.resize(room);
        }
        TEXT.replace(used, word.size(), word);
        used = std::min(room, used + need);
    }
    LEN = static_cast<int>(used);
}

}  // namespace vantel
