// Real expressions: the reader that translates a typed formula into a postfix
// program, the stack machine that runs it, and the parameter names that
// expressions may use.
//
// The reader takes characters one at a time from SFICHA in expression mode.
// At the top level the field is one operand with optional signs; inside
// parentheses and argument lists operands are joined by + - * / and **. One
// stack holds the open parentheses and function calls and the operators
// still waiting: a binary + or - sends out every waiting operator (unary
// signs too), * and / send out waiting *, / and **, ** sends out only a
// waiting **. So ** binds tightest and is left-associative, and a unary sign
// covers the whole product or power after it.
//
// Each token goes into the journal line as it is accepted: the first token of
// a field replaces the field as typed, later ones are fields of their own, a
// unary sign stands in front of the token after it and a comma is joined to
// the argument before it (a comma at the start of a field would read back as
// an empty answer). A wrong number, an unknown name or a character out of
// place steps the field back (NEWTRY) with the tokens already accepted kept,
// and the operand or operator is asked again from a new field.
#include "cmdinput/real_expressions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/readers_state.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Codes of the postfix program. Codes above 10 are followed by a count word;
// an application name is 2, the number of descriptor words, the words and
// the number of arguments taken off the stack.
constexpr int kEnd = 1;
constexpr int kApplication = 2;
constexpr int kValue = 3;
constexpr int kUnaryPlus = 4;
constexpr int kNegate = 5;
constexpr int kAdd = 6;
constexpr int kSubtract = 7;
constexpr int kMultiply = 8;
constexpr int kDivide = 9;
constexpr int kPower = 10;
constexpr int kMin = 11;
constexpr int kMax = 12;
constexpr int kSin = 13;
constexpr int kCos = 14;
constexpr int kAbs = 15;
constexpr int kSqrt = 16;
constexpr int kDeg = 17;
constexpr int kRad = 18;
constexpr int kPi = 19;
constexpr int kFirstCounted = 11;
constexpr int kLastCode = 19;

constexpr float kPiValue = 3.1415927F;
constexpr float kTwoPi = 6.2831855F;

// The built-in functions; -1 arguments: one or more.
struct Builtin {
    std::string_view name;
    int arguments;
    int code;
};
constexpr std::array<Builtin, 9> kBuiltins{{{"ABS", 1, kAbs},
                                            {"SQRT", 1, kSqrt},
                                            {"MIN", -1, kMin},
                                            {"MAX", -1, kMax},
                                            {"SIN", 1, kSin},
                                            {"COS", 1, kCos},
                                            {"DEG", 1, kDeg},
                                            {"RAD", 1, kRad},
                                            {"PI", 0, kPi}}};

// Room the reader gives an application name for its descriptor and scratch words.
constexpr int kDescriptorRoom = 16;
// Width of the default in text form and of the continuation prompt.
constexpr int kDefaultText = 24;
constexpr int kContinuePrompt = 70;
// Overflows of the character limit after which the default is taken, and the
// character count reported then.
constexpr int kMostOverflows = 4;
constexpr int kDefaultCharacters = 48;
// Record type of a parameter.
constexpr int kParameterType = 180;

// In expression mode a field ends at the blank after it, so the line
// reader would take blanks up to the end of the line for one more, empty,
// field, which the expression text would get as the default. A line whose
// rest is blank is used up: the next field comes from a new line. A typed
// comma that ended the last field still promises one (empty) field.
void end_used_up_line() {
    CommandInputState& s = command_input();
    if (s.position < 0) return;
    if (s.separator == ',' && s.position <= cmdin::kLineLength) return;
    for (int k = s.position + 1; k <= cmdin::kLineLength; ++k) {
        if (at(s.line, k) != ' ') return;
    }
    s.read_mode = cmdin::kNewLine;
}

const Builtin* builtin(std::string_view name) {
    for (const Builtin& b : kBuiltins) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

void issue(std::string_view line, int severity) {
    MSGPUT(line);
    MSGUSE(severity);
}

void issue_character(std::string_view first, char c, int severity) {
    if (!first.empty()) MSGPUT(first);
    MSGPUT("Illegal character: $");
    MSGTXT(std::string(1, c));
    MSGUSE(severity);
}

// --- Journal of the tokens ------------------------------------------------------

// Keeps the journal line in step with the tokens of one expression. RAW counts
// the fields read whose typed text still stands in the journal line because no
// token has come from them yet (a field of signs only); TOKENS the fields that
// hold tokens. Together they are the journal fields of the expression.
struct TokenJournal {
    enum class Field { Raw, Tokens, Nothing };

    int raw = 0;
    int tokens = 0;
    Field field = Field::Nothing;  // what the current field has in the journal line
    std::string last;              // the last token journalled from the current field
    std::string sign;              // unary signs waiting for the token after them

    void new_field() {
        ++raw;
        field = Field::Raw;
        last.clear();
    }

    void put(std::string_view token) {
        // A token stands without blanks, signs before it: the text goes into
        // the journal line as it is, with no copy made where no sign waits.
        std::string_view text = token;
        if (!sign.empty()) {
            sign += token;
            text = sign;
        }
        if (field == Field::Tokens) {
            INSINP(text);
        } else {
            // The fields of signs before this one leave the journal line with
            // the field as typed; the token takes their place.
            if (field == Field::Raw && raw > 1) RUMRLG(" ", raw);
            log_field(text);
            raw = 0;
        }
        ++tokens;
        field = Field::Tokens;
        last.assign(trimmed(text));
        sign.clear();
    }

    void comma() {
        if (field != Field::Tokens) {
            put(",");
            return;
        }
        std::string text = last + ",";
        FULLOG(text);
        last = std::string(trimmed(text));
    }

    // The current field is to be given again; the tokens accepted from it stay.
    void step_back() {
        switch (field) {
        case Field::Tokens: {
            NEWTRY(1);
            std::string text = last;
            FULLOG(text);
            break;
        }
        case Field::Raw:
            NEWTRY(1);
            --raw;
            break;
        case Field::Nothing:
            // Nothing of the field stands in the journal line: step back over
            // a stand-in so that no field before the expression is taken.
            INSINP("?");
            NEWTRY(1);
            break;
        }
        field = Field::Nothing;
        last.clear();
    }

    // Every field of the expression is to be given again.
    void step_back_all() {
        int n = raw + tokens;
        if (n == 0) {
            INSINP("?");
            n = 1;
        }
        NEWTRY(n);
        clear();
    }

    // The expression's fields leave the journal line; REPLACEMENT (unless
    // blank) stands in their place.
    void replace_all(std::string_view replacement) {
        const int n = raw + tokens;
        if (n > 0) RUMRLG(" ", n);
        clear();
        if (trimmed(replacement).empty()) return;
        std::string text(stripped(replacement));
        FULLOG(text);
        tokens = 1;
        field = Field::Tokens;
        last = text;
    }

    void clear() {
        raw = 0;
        tokens = 0;
        field = Field::Nothing;
        last.clear();
        sign.clear();
    }
};

// --- The reader ---------------------------------------------------------------------

// How a step of the reader ended.
enum class Flow {
    Go,        // go on reading
    Done,      // the program is complete
    Abandon,   // the read was abandoned: return at once
    Restart,   // more characters than allowed: start afresh
    Refuse,    // the program does not fit its arrays
};

// A waiting entry of the parser stack.
struct Waiting {
    enum class Kind { Top, Paren, Function, Operator };
    Kind kind;
    int code = 0;   // operator or function code
    int count = 0;  // arguments of a function so far
    int arguments = 0;  // arguments the function takes (-1: one or more)
};

// The parser stack, kept from one read to the next: a real is read for
// every coordinate given, and a read never starts another (nothing RUMREA
// calls reads a real). Each read starts the stack afresh before using it.
struct ReaderRoom {
    std::vector<Waiting> stack;
};

ReaderRoom& reader_room() {
    static ReaderRoom room;
    return room;
}

struct ExpressionReader {
    // The caller's arrays and limits.
    std::span<float> values;
    std::span<int> code;
    std::string& work;
    int max_characters;
    ExpressionNames ident;

    // The default, in text form when first used.
    float default_value = 0.0F;
    DeferredText default_text{[](const void* owner, std::string& text) {
                                  text.assign(kDefaultText, ' ');
                                  REATXT(text, static_cast<const ExpressionReader*>(owner)->default_value);
                              },
                              this};
    std::string_view prompt;      // the caller's, which outlives the read
    std::string continue_prompt;  // made when a continuation line is first asked for

    // Characters.
    int ipos = 0;
    char ch = ' ';
    bool have = false;  // CH is a character not yet taken
    bool abandoned = false;
    bool overflowed = false;
    int characters = 0;

    // Program and parser.
    int nval = 0;
    int ncode = 0;
    int depth = 0;  // entries the evaluation stack holds at this point of the program
    std::vector<Waiting>& stack = reader_room().stack;
    int open = 0;        // open parentheses and function calls
    bool begun = false;  // part of the current expression has been accepted

    TokenJournal journal;

    ExpressionReader(std::span<float> v, std::span<int> c, std::string& w, int maxchr, ExpressionNames id)
        : values(v), code(c), work(w), max_characters(maxchr), ident(id) {}

    // --- Characters ---

    void fetch() {
        if (abandoned || overflowed) {
            ch = ' ';
            have = true;
            return;
        }
        if (ipos <= 0) {
            end_used_up_line();
            command_input().expression_depth = open;
        }
        int inew = 0;
        std::string_view shown = prompt;
        if (begun) {
            if (continue_prompt.empty()) continue_prompt = padded("Continue: " + std::string(prompt), kContinuePrompt);
            shown = continue_prompt;
        }
        expression_character(ch, shown, default_text, ipos, inew);
        have = true;
        if (inew == 1) {
            journal.new_field();
            if (!command_input().status_ok) {
                abandoned = true;
                ch = ' ';
                return;
            }
        }
        ++characters;
        if (characters > max_characters) {
            overflowed = true;
            ch = ' ';
            return;
        }
        if (characters <= static_cast<int>(work.size())) work[static_cast<std::size_t>(characters - 1)] = ch;
    }

    char peek() {
        if (!have) fetch();
        return ch;
    }

    void take() { have = false; }

    // Passes over blanks; a field used up brings the next one.
    char skip_blanks() {
        while (peek() == ' ' && !interrupted()) take();
        return ch;
    }

    bool interrupted() const { return abandoned || overflowed; }

    Flow interruption() const { return abandoned ? Flow::Abandon : Flow::Restart; }

    // The field is given again: the rest of its text is dropped and the next
    // character comes from a new field.
    void retry() {
        journal.step_back();
        ipos = -1;
        have = false;
        command_input().answer_refused = true;
    }

    // --- Program ---

    bool emit(int word) {
        if (ncode >= static_cast<int>(code.size())) return false;
        code[static_cast<std::size_t>(ncode++)] = word;
        return true;
    }

    // The evaluation stack grows by GROWTH entries (may be negative).
    bool grow(int growth) {
        depth += growth;
        return depth <= kExpressionStackSize;
    }

    bool emit_value(float value) {
        if (nval >= static_cast<int>(values.size())) return false;
        if (!emit(kValue) || !grow(1)) return false;
        values[static_cast<std::size_t>(nval++)] = value;
        return true;
    }

    bool emit_operator(int op) {
        if (!emit(op)) return false;
        if (op >= kAdd && op <= kPower) grow(-1);
        return true;
    }

    // Sends out the waiting operators down to the nearest mark: all of them,
    // or only those of KEEP_GOING's kind.
    template <typename Pred>
    bool reduce(Pred keep_going) {
        while (stack.back().kind == Waiting::Kind::Operator && keep_going(stack.back().code)) {
            if (!emit_operator(stack.back().code)) return false;
            stack.pop_back();
        }
        return true;
    }
    bool reduce_all() {
        return reduce([](int) { return true; });
    }
    bool reduce_products() {
        return reduce([](int op) { return op == kMultiply || op == kDivide || op == kPower; });
    }
    bool reduce_powers() {
        return reduce([](int op) { return op == kPower; });
    }

    // The nearest open parenthesis or function call (or the top).
    Waiting& nearest_mark() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->kind != Waiting::Kind::Operator) return *it;
        }
        return stack.front();
    }

    void start_afresh() {
        nval = 0;
        ncode = 0;
        depth = 0;
        stack.assign(1, Waiting{Waiting::Kind::Top});
        open = 0;
        begun = false;
        have = false;
        characters = 0;
        overflowed = false;
        work.assign(work.size(), ' ');
    }

    // --- Tokens ---

    // A number: digits, an optional point and fraction, an optional exponent.
    Flow number() {
        std::string text;
        while (is_digit(peek())) {
            text += ch;
            take();
        }
        if (peek() == '.') {
            text += ch;
            take();
            while (is_digit(peek())) {
                text += ch;
                take();
            }
        }
        if (peek() == 'E' || peek() == 'D') {
            text += ch;
            take();
            if (peek() == '+' || peek() == '-') {
                text += ch;
                take();
            }
            if (!is_digit(peek())) {
                if (interrupted()) return interruption();
                retry();
                issue("Missing exponent part", 1);
                return Flow::Go;
            }
            while (is_digit(peek())) {
                text += ch;
                take();
            }
        }
        if (interrupted()) return interruption();
        int ierr = 0;
        const float value = TXTREA(text, ierr);
        if (ierr != 0) {
            retry();
            issue("Illegal real", 1);
            return Flow::Go;
        }
        if (!emit_value(value)) return Flow::Refuse;
        journal.put(text);
        begun = true;
        return Flow::Done;
    }

    // A name: the application's first, then the built-in functions.
    Flow name() {
        std::string text;
        while (is_letter(peek()) || is_digit(peek())) {
            text += ch;
            take();
        }
        if (interrupted()) return interruption();

        std::array<int, kDescriptorRoom> descr{};
        std::array<int, kDescriptorRoom> scratch{};
        int ndescr = 0;
        int nargs = 0;
        int nres = 0;
        if (ident != nullptr) ident(text, descr, ndescr, scratch, nargs, nres);
        if (ndescr > 0) {
            if (ndescr > kDescriptorRoom || nres < 0) {
                MSGPUT("ERROR IN APPLICATION PROGRAM.");
                MSGPUT("DESCRIPTOR OR RESULT COUNT OUT OF RANGE FOR: $$$$$$$$$$$$$$$$$$$$$$");
                MSGTXT(text);
                SYSERR("RUMREA");
            }
            if (nargs != 0) {
                MSGPUT("ERROR IN APPLICATION PROGRAM.");
                MSGPUT("APPLICATION FUNCTION WANTS CALCULATION ARGUMENTS");
                MSGPUT("WHEN NO INPUT ARGUMENTS IS SPECIFIED.");
                MSGPUT("NAME OF THE FUNCTION: $$$$$$$$$$$$$$$$$$$$$$");
                MSGTXT(text);
                SYSERR("RUMREA");
            }
            if (!emit(kApplication) || !emit(ndescr)) return Flow::Refuse;
            for (int k = 0; k < ndescr; ++k) {
                if (!emit(descr[static_cast<std::size_t>(k)])) return Flow::Refuse;
            }
            if (!emit(0) || !grow(nres)) return Flow::Refuse;
            journal.put(text);
            begun = true;
            return Flow::Done;
        }

        const Builtin* b = builtin(text);
        if (b == nullptr) {
            retry();
            if (text == "END" || text == "EXIT") {
                // The words that leave a menu do not leave a number question.
                MSGPUT(text + " DOES NOT ANSWER A QUESTION FOR A NUMBER");
                MSGPUT("GIVE A NUMBER, OR .. TO ABANDON THE COMMAND");
                MSGUSE(1);
                command_input().answer_refused = false;
                return Flow::Go;
            }
            MSGPUT("UNKNOWN IDENTIFIER $$$$$$$$$$$$$$");
            MSGTXT(text);
            MSGUSE(1);
            return Flow::Go;
        }
        if (b->arguments == 0) {
            if (!emit(b->code) || !emit(0) || !grow(1)) return Flow::Refuse;
            journal.put(text);
            begun = true;
            return Flow::Done;
        }
        const char c = skip_blanks();
        if (interrupted()) return interruption();
        if (c != '(') {
            retry();
            issue_character({}, c, 1);
            return Flow::Go;
        }
        take();
        journal.put(text);
        journal.put("(");
        stack.push_back(Waiting{Waiting::Kind::Function, b->code, 0, b->arguments});
        ++open;
        begun = true;
        return Flow::Go;
    }

    // One step where an operand is expected: Done when an operand is complete,
    // Go when more of it is to come (a sign, an opening parenthesis, an error).
    Flow operand() {
        const char c = skip_blanks();
        if (interrupted()) return interruption();
        if (c == '+' || c == '-') {
            take();
            stack.push_back(Waiting{Waiting::Kind::Operator, c == '+' ? kUnaryPlus : kNegate});
            journal.sign += c;
            begun = true;
            return Flow::Go;
        }
        if (is_digit(c) || c == '.') return number();
        if (is_letter(c)) return name();
        if (c == '(') {
            take();
            journal.put("(");
            stack.push_back(Waiting{Waiting::Kind::Paren});
            ++open;
            begun = true;
            return Flow::Go;
        }
        retry();
        issue_character({}, c, 1);
        return Flow::Go;
    }

    // One step where an operator is expected inside parentheses or an
    // argument list: Done when an operand is to follow, Go when another
    // operator may follow (after a closing parenthesis or an error).
    Flow binary() {
        const char c = skip_blanks();
        if (interrupted()) return interruption();
        take();
        switch (c) {
        case '+':
        case '-':
            if (!reduce_all()) return Flow::Refuse;
            stack.push_back(Waiting{Waiting::Kind::Operator, c == '+' ? kAdd : kSubtract});
            journal.put(std::string(1, c));
            return Flow::Done;
        case '*':
            if (peek() == '*' && !interrupted()) {
                take();
                if (!reduce_powers()) return Flow::Refuse;
                stack.push_back(Waiting{Waiting::Kind::Operator, kPower});
                journal.put("**");
                return Flow::Done;
            }
            if (interrupted()) return interruption();
            if (!reduce_products()) return Flow::Refuse;
            stack.push_back(Waiting{Waiting::Kind::Operator, kMultiply});
            journal.put("*");
            return Flow::Done;
        case '/':
            if (!reduce_products()) return Flow::Refuse;
            stack.push_back(Waiting{Waiting::Kind::Operator, kDivide});
            journal.put("/");
            return Flow::Done;
        case ')': {
            if (!reduce_all()) return Flow::Refuse;
            const Waiting mark = stack.back();
            if (mark.kind == Waiting::Kind::Function) {
                const int count = mark.count + 1;
                if (!emit(mark.code) || !emit(count) || !grow(1 - count)) return Flow::Refuse;
            } else if (mark.kind != Waiting::Kind::Paren) {
                mismatch();
            }
            stack.pop_back();
            --open;
            journal.put(")");
            return Flow::Go;
        }
        case ',': {
            Waiting& mark = nearest_mark();
            if (mark.kind == Waiting::Kind::Function && mark.arguments < 0) {
                if (!reduce_all()) return Flow::Refuse;
                ++stack.back().count;
                journal.comma();
                return Flow::Done;
            }
            break;
        }
        default:
            break;
        }
        retry();
        issue_character({}, c, 1);
        return Flow::Go;
    }

    [[noreturn]] static void mismatch() {
        MSGPUT("PARSER STACK MARKS DO NOT MATCH");
        SYSERR("RUMREA");
    }

    // Reads one expression into a complete program.
    Flow compile() {
        bool want_operand = true;
        for (;;) {
            if (want_operand) {
                const Flow f = operand();
                if (f == Flow::Done) {
                    want_operand = false;
                } else if (f != Flow::Go) {
                    return f;
                }
                continue;
            }
            if (open > 0) {
                const Flow f = binary();
                if (f == Flow::Done) {
                    want_operand = true;
                } else if (f != Flow::Go) {
                    return f;
                }
                continue;
            }
            // The top-level operand is complete: the field must end here.
            const char c = peek();
            if (interrupted()) return interruption();
            if (c != ' ' && c != ',') issue_character("Real value expression improperly terminated.", c, -1);
            if (!reduce_all()) return Flow::Refuse;
            if (stack.size() != 1 || stack.back().kind != Waiting::Kind::Top) mismatch();
            if (!emit(kEnd)) return Flow::Refuse;
            return Flow::Done;
        }
    }
};

// --- Running a program -------------------------------------------------------------------

[[noreturn]] void bad_program(std::string_view what) {
    MSGPUT("INVALID REAL EXPRESSION PROGRAM: $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
    MSGTXT(what);
    SYSERR("RUMEVA");
}

// X to the whole power N by repeated squaring, in single precision.
float whole_power(float x, std::int64_t n) {
    float result = 1.0F;
    if (n == 0) return result;
    if (n < 0) {
        x = 1.0F / x;
        n = -n;
    }
    for (;;) {
        if ((n & 1) != 0) result *= x;
        n >>= 1;
        if (n == 0) break;
        x *= x;
    }
    return result;
}

// Second to the power TOP: a real power above 0, else the whole power of TOP
// rounded to the nearest whole number; zero to a negative power gives 0.
float power(float second, float top) {
    if (top > 0.0F || std::isnan(top)) return std::pow(second, top);
    constexpr float kLargest = 9.0e18F;
    const float rounded = std::round(std::max(top, -kLargest));
    const auto n = static_cast<std::int64_t>(rounded);
    if (second == 0.0F && n < 0) {
        issue("Zero to a negative power; 0 is used.", 1);
        return 0.0F;
    }
    return whole_power(second, n);
}

}  // namespace

void RUMREA(std::span<float> VALUES, std::span<int> CODE, std::string& WORK, int& NVAL, int& NCODE, int& NCHAR,
            int MAXCHR, float DEFAULT, std::string_view PROMPT, ExpressionNames IDENT) {
    CommandInputState& s = command_input();
    if (VALUES.empty() || CODE.size() < 2) {
        MSGPUT("NO ROOM FOR THE PROGRAM OF A REAL EXPRESSION");
        SYSERR("RUMREA");
    }
    ExpressionReader reader(VALUES, CODE, WORK, MAXCHR, IDENT);
    reader.default_value = DEFAULT;
    reader.prompt = PROMPT;
    reader.start_afresh();
    s.expression_mode = true;
    s.expression_depth = 0;

    int overflows = 0;
    for (;;) {
        const Flow f = reader.compile();
        if (f == Flow::Abandon) break;
        if (f == Flow::Done) {
            end_used_up_line();
            break;
        }
        if (f == Flow::Restart) {
            if (++overflows >= kMostOverflows) {
                reader.start_afresh();
                reader.journal.replace_all(reader.default_text.text());
                reader.values[0] = DEFAULT;
                reader.code[0] = kValue;
                reader.code[1] = kEnd;
                reader.nval = 1;
                reader.ncode = 2;
                reader.characters = kDefaultCharacters;
                end_used_up_line();
                break;
            }
            reader.journal.replace_all(" ");
            reader.start_afresh();
            continue;
        }
        // The program does not fit: the whole expression is asked again.
        reader.journal.step_back_all();
        reader.start_afresh();
        reader.ipos = -1;
        reader.have = false;
        issue("Real value expression too long; give it again.", 1);
    }
    s.expression_mode = false;
    s.expression_depth = 0;
    NVAL = reader.nval;
    NCODE = reader.ncode;
    NCHAR = reader.characters;
}

void RUMEVA(float& RESULT, std::span<const float> VALUES, std::span<const int> CODE, ExpressionValues VALUE) {
    std::array<float, kExpressionStackSize> stack;  // read only below sp, where push has written
    int sp = 0;  // entries on the stack
    std::size_t pc = 0;
    std::size_t next_value = 0;
    const auto word = [&](std::size_t at) {
        if (at >= CODE.size()) bad_program("CODE RUNS PAST ITS END");
        return CODE[at];
    };
    const auto need = [&](int n) {
        if (n < 0 || sp < n) bad_program("STACK UNDERFLOW");
    };
    const auto push = [&](float v) {
        if (sp >= kExpressionStackSize) bad_program("STACK OVERFLOW");
        stack[static_cast<std::size_t>(sp++)] = v;
    };
    for (;;) {
        const int op = word(pc);
        if (op >= kFirstCounted && op <= kLastCode) {
            const int count = word(pc + 1);
            pc += 2;
            if (op == kPi) {
                push(kPiValue);
                continue;
            }
            if ((op == kMin || op == kMax) && count < 1) bad_program("NO ARGUMENTS FOR MIN OR MAX");
            need(std::max(count, 1));
            float& top = stack[static_cast<std::size_t>(sp - 1)];
            switch (op) {
            case kMin:
            case kMax: {
                const std::size_t first = static_cast<std::size_t>(sp - count);
                float r = stack[first];
                for (std::size_t k = first + 1; k < static_cast<std::size_t>(sp); ++k) {
                    r = op == kMin ? std::min(r, stack[k]) : std::max(r, stack[k]);
                }
                sp -= count;
                push(r);
                break;
            }
            case kSin: top = std::sin(top); break;
            case kCos: top = std::cos(top); break;
            case kAbs: top = std::fabs(top); break;
            case kSqrt: top = top > 0.0F ? std::sqrt(top) : 0.0F; break;
            case kDeg: top = top / kTwoPi * 360.0F; break;
            case kRad: top = top / 360.0F * 2.0F * kPiValue; break;
            default: break;
            }
            continue;
        }
        switch (op) {
        case kEnd: {
            need(1);
            float result = stack[0];
            if (!std::isfinite(result)) {
                issue("Real value expression has no finite value; 0 is used.", 1);
                result = 0.0F;
            }
            RESULT = result;
            return;
        }
        case kApplication: {
            const int ndescr = word(pc + 1);
            if (ndescr < 0 || pc + 2 + static_cast<std::size_t>(ndescr) >= CODE.size()) {
                bad_program("DESCRIPTOR RUNS PAST THE CODE");
            }
            const std::span<const int> descr = CODE.subspan(pc + 2, static_cast<std::size_t>(ndescr));
            const int nargs = word(pc + 2 + static_cast<std::size_t>(ndescr));
            pc += 3 + static_cast<std::size_t>(ndescr);
            need(nargs);
            const int base = sp - nargs;
            int nres = 0;
            if (VALUE != nullptr) {
                VALUE(descr, ndescr, nargs, std::span<float>(stack).subspan(static_cast<std::size_t>(base)), nres);
            }
            if (nres < 0 || nres > kExpressionStackSize - base) bad_program("APPLICATION RESULT COUNT");
            sp = base + nres;
            break;
        }
        case kValue:
            if (next_value >= VALUES.size()) bad_program("VALUES RUN PAST THEIR END");
            push(VALUES[next_value++]);
            ++pc;
            break;
        case kUnaryPlus:
            need(1);
            ++pc;
            break;
        case kNegate:
            need(1);
            stack[static_cast<std::size_t>(sp - 1)] = -stack[static_cast<std::size_t>(sp - 1)];
            ++pc;
            break;
        case kAdd:
        case kSubtract:
        case kMultiply:
        case kDivide:
        case kPower: {
            need(2);
            const float top = stack[static_cast<std::size_t>(sp - 1)];
            float& second = stack[static_cast<std::size_t>(sp - 2)];
            if (op == kAdd) second = second + top;
            if (op == kSubtract) second = second - top;
            if (op == kMultiply) second = second * top;
            if (op == kDivide) second = second / (top == 0.0F ? 1.0F : top);
            if (op == kPower) second = power(second, top);
            --sp;
            ++pc;
            break;
        }
        default:
            bad_program("UNKNOWN CODE");
        }
    }
}

// --- Parameters ------------------------------------------------------------------------------

void PARNAM(std::string_view NAME, std::span<int> DESCR, int& NDESCR, std::span<int> WORK, int& NARGS, int& NRES) {
    (void)WORK;
    NDESCR = 0;
    NARGS = 0;
    NRES = 0;
    int ip = NONE();
    int itype = -1;
    FNDNAM(NAME, static_cast<int>(NAME.size()), ip, itype);
    if (itype != kParameterType || ip == NONE() || DESCR.size() < 2) return;
    DESCR[0] = kParameterType;
    DESCR[1] = ip;
    NDESCR = 2;
    NRES = 1;
}

void PARVAL(std::span<const int> DESCR, int NDESCR, int NARGS, std::span<float> STACK, int& NRES) {
    (void)NARGS;
    NRES = 0;
    if (STACK.empty()) return;
    float value = 0.0F;
    if (NDESCR >= 2 && DESCR.size() >= 2 && DESCR[0] == kParameterType && DESCR[1] != NONE()) {
        int ival = 0;
        GPARVL(DESCR[1], value, ival);
    }
    STACK[0] = value;
    NRES = 1;
}

void GPARVL(int IPAR, float& RVAL, int& IVAL) {
    int a = 0;
    int len = 0;
    BUFDAT(kParameterType, IPAR, a, len);
    GEI4VA(a, 0, len, IVAL);
    GEREVA(a, 2, len, RVAL);
}

}  // namespace vantel
