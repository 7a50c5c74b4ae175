// Integers and reals: a field read as a number by the rules of formatted
// numeric input, the readers that ask for one, and the short text form of a
// real that defaults and journal lines use.
//
// A number that was typed without a decimal point ("2", "5-3", "1E3") is
// journalled in its short real form, so a replayed journal reads the value
// that was used. The short form carries as many digits as reading it back
// needs to give the same single-precision value.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/readers_state.h"
#include "picture/interaction/command_hooks.h"
#include "platform/fortran_format.h"
#include "support/nul_texts.h"
#include "support/text.h"

namespace vantel {

namespace {

// Significant digits of the short real form: the fewest that read back to
// the same single-precision value, from what a single-precision real shows
// to what it needs at most.
constexpr int kFewestDigits = 7;
constexpr int kMostDigits = 9;
// Whole numbers below this have at most kFewestDigits digits.
constexpr float kWholeLimit = 1.0e7F;

// A general-format number cleaned up: no blanks around it, no zeros at the
// end of the fraction, no exponent "E+00".
std::string short_form(std::string_view general) {
    const std::string_view text = stripped(general);
    const std::size_t e = text.find_first_of("ED");
    std::string mantissa(text.substr(0, e));
    std::string exponent(e == std::string_view::npos ? std::string_view() : text.substr(e));
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    }
    if (exponent == "E+00") exponent.clear();
    return mantissa + exponent;
}

// The default of a number read in text form: VALUE's text with defaults
// allowed, else "?".
// The default of a number read in text form, made only when it is used: the
// value, or "?" where the read allows no default.
template <class T>
struct NumberDefault {
    T value;
    bool allowed = command_input().defaults_allowed;

    static void make(const void* owner, std::string& out) {
        const auto& d = *static_cast<const NumberDefault*>(owner);
        if (!d.allowed) {
            out.assign(1, '?');
        } else if constexpr (std::is_same_v<T, int>) {
            out = format_I(d.value, cmdin::kNumberTextLength);
        } else {
            out.assign(cmdin::kNumberTextLength, ' ');
            REATXT(out, d.value);
        }
    }
};

}  // namespace

// --- Numbers from texts ------------------------------------------------------------------

double TXTDBL(std::string_view TEXT, int& IERR) {
    // Most numbers typed are a few digits and nothing else: their value is
    // the whole number they spell, which the formatted read gives exactly.
    constexpr std::size_t kExactDigits = 9;
    if (!TEXT.empty() && TEXT.size() <= kExactDigits) {
        int whole = 0;
        std::size_t k = 0;
        for (; k < TEXT.size() && TEXT[k] >= '0' && TEXT[k] <= '9'; ++k) whole = whole * 10 + (TEXT[k] - '0');
        if (k == TEXT.size()) {
            IERR = 0;
            return whole;
        }
    }
    return RDDBL(TEXT, IERR);
}

int TXTINT(std::string_view TEXT, int& IERR) {
    const double value = TXTDBL(TEXT, IERR);
    if (IERR != 0) return 0;
    // The bound is kept in single precision; as an int it may not pass INT_MAX.
    const double largest = std::min<double>(command_input().largest_integer, std::numeric_limits<int>::max());
    if (std::fabs(value) > command_input().largest_integer) {
        IERR = -1;
        return static_cast<int>(value < 0 ? -largest : largest);
    }
    const double whole = std::trunc(value);
    if (whole != value) IERR = -2;
    return static_cast<int>(std::clamp(whole, -largest, largest));
}

float TXTREA(std::string_view TEXT, int& IERR) {
    const double value = TXTDBL(TEXT, IERR);
    if (IERR != 0) return 0.0F;
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        IERR = format_input_error;
        return 0.0F;
    }
    return static_cast<float>(value);
}

void REATXT(std::string& TEXT, float RVAL) {
    // A whole number of at most seven digits: the general form with the
    // fewest digits shows it in fixed notation, its fraction all zeros, which
    // the short form strips down to the point; its digits read back exactly.
    if (std::fabs(RVAL) < kWholeLimit && std::trunc(RVAL) == RVAL && !(RVAL == 0.0F && std::signbit(RVAL))) {
        std::array<char, 16> digits{};
        char* end = std::to_chars(digits.data(), digits.data() + digits.size() - 1, static_cast<int>(RVAL)).ptr;
        *end++ = '.';
        set_text(TEXT, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
        return;
    }
    std::string text;
    for (int digits = kFewestDigits; digits <= kMostDigits; ++digits) {
        text = short_form(format_G(RVAL, cmdin::kNumberTextLength, digits));
        float back = 0.0F;
        if (read_F(text, 0, back) == 0 && back == RVAL) break;
    }
    set_text(TEXT, text);
}

// --- Readers ---------------------------------------------------------------------------------

namespace {

// The read cycle of a number reader. DEFTEXT is the default in text form,
// KIND the kind of value for the picture module, GIVE the help line. An empty
// answer takes DEF and journals DEFTEXT; any other is handed to CONVERT, which
// sets the value and says whether it is accepted, showing its error line when
// it is not and attempts are left. True when a value was read.
template <class T, class Convert>
bool read_number(std::string_view reader, std::string_view prompt, std::string_view kind, std::string_view give,
                 const DeferredText& deftext, T def, T& value, Convert convert) {
    CommandInputState& s = command_input();
    CMDPRM(prompt, "?", journal_so_far());
    if (picture_takes_answers()) CMDVAL(s.current_unit, deftext.text(), s.defaults_allowed ? 0 : -1, kind);
    show_how_to_leave_after_refusal();
    const auto judge = [&](int iquest, bool attempts_left) {
        if (iquest == 1 || field_is_empty()) {
            value = def;
            if (default_branch(iquest, iquest == 0, attempts_left, give)) {
                std::string text(deftext.text());
                FULLOG(text);
            } else if (iquest == 1 || attempts_left) {
                show_how_to_leave();
            }
            return;
        }
        reader_state().default_used = false;
        s.status_ok = convert(current_field(), value, attempts_left);
        if (!s.status_ok && attempts_left) show_how_to_leave();
    };
    FieldPrompt line_prompt(prompt, DeferredText::of, &deftext);
    return read_cycle_with(reader, line_prompt, JudgeRef(judge));
}

}  // namespace

void NXTINT(int& IVAL, int IDEF, std::string_view PROMPT) {
    const NumberDefault<int> made{IDEF};
    const DeferredText deftext(NumberDefault<int>::make, &made);
    int value = IDEF;
    const auto convert = [](std::string_view field, int& result, bool attempts_left) {
        int ierr = 0;
        result = TXTINT(field, ierr);
        if (ierr != 0 && attempts_left) {
            show_refused(field, ierr == -1   ? "TOO LARGE <INTEGER>"
                                : ierr == -2 ? "IS <REAL>, NOT <INTEGER>"
                                             : "ILLEGAL <INTEGER>");
        }
        return ierr == 0;
    };
    if (read_number("NXTINT", PROMPT, "Integer", "<INTEGER>", deftext, IDEF, value, convert)) IVAL = value;
}

void NXTREA(float& RVAL, float RDEF, std::string_view PROMPT) {
    const NumberDefault<float> made{RDEF};
    const DeferredText deftext(NumberDefault<float>::make, &made);
    float value = RDEF;
    const auto convert = [](std::string_view field, float& result, bool attempts_left) {
        int ierr = 0;
        result = TXTREA(field, ierr);
        if (ierr != 0) {
            if (attempts_left) show_refused(field, "ILLEGAL <REAL>");
            return false;
        }
        // Typed without a point ("2", "5-3"): the journal gets the value read.
        if (field.find('.') == std::string_view::npos) {
            std::string text(cmdin::kNumberTextLength, ' ');
            REATXT(text, result);
            FULLOG(text);
        }
        return true;
    };
    if (read_number("NXTREA", PROMPT, "Real", "<REAL>", deftext, RDEF, value, convert)) RVAL = value;
}

}  // namespace vantel
