// Fortran-style edit descriptors: numbers to text and text to numbers.
//
// The system's print lines, interface files and number texts are written the
// way a Fortran compiler's formatted-output run-time writes them, and the
// texts here match gfortran's byte for byte: the digits are the correctly
// rounded decimal digits of the binary value (an exact tie rounds to even),
// so a float passed in (promoted exactly to double) prints as gfortran prints
// a REAL, and a double as a DOUBLE PRECISION. A value that does not fit its
// field fills it with '*'. Reading follows Fortran's rules for formatted
// numeric input with blanks ignored (BN), and for list-directed input.
//
// Arguments: w is the field width, d the digits after the decimal point (for
// G the significant digits), e the exponent digits (0: the plain Ew.d / Gw.d
// form: two digits, a third replacing the letter E above 99), scale the scale
// factor kP. Invalid widths, digit counts or scale factors give a field of
// '*' (or "" when there is no width), never a crash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/units.h"

namespace vantel {

// Input/output statuses of the readers ("INPUT CONVERSION ERROR",
// "LIST-DIRECTED I/O SYNTAX ERROR"), kept with the unit layer's statuses.
using io_status::format_input_error;
using io_status::list_syntax_error;

// --- Output edit descriptors ---
// Iw.m: right-adjusted integer, at least m digits (m < 0: no minimum; m = 0
// and a zero value give blanks); w = 0 gives the shortest text (I0).
std::string format_I(long long v, int w, int m = -1);
// Fw.d with scale factor kP (value times 10^k); leading zero dropped when only
// that makes it fit; w = 0 gives the shortest text (F0.d).
std::string format_F(double v, int w, int d, int scale = 0);
// Ew.d / Ew.dEe with scale factor kP: k <= 0 gives "0." then |k| zeros and
// d-|k| digits; 0 < k < d+2 gives k digits before the point and d-k+1 after
// (1PE15.8: " 1.23456789E+03"). Other k give '*'.
std::string format_E(double v, int w, int d, int e = 0, int scale = 0);
// Gw.d / Gw.dEe: F form F(w-n).(d-s) and n blanks (n = 4, or e+2) when the
// value rounded to d significant digits lies in [0.1, 10^d) or is zero (s is
// its count of digits before the point); otherwise Ew.d(Ee) with the scale
// factor. The scale factor does not apply to the F form.
std::string format_G(double v, int w, int d, int e = 0, int scale = 0);
// Aw: the text right-adjusted in w columns, or its first w characters.
std::string format_A(std::string_view text, int w);
// Lw: w-1 blanks and T or F (w = 0: one character).
std::string format_L(bool v, int w);

// The same w characters as format_E(v, w, d, 0, 1) and format_F(v, w, d),
// written to out[0] .. out[w-1] (w >= 1). Finite values whose rounded digits
// fit in 19 digits, the numbers of print lines, are edited on the stack from
// exact integer arithmetic, without allocating; others go through the forms
// above.
void edit_E1P(char* out, double v, int w, int d);
void edit_F(char* out, double v, int w, int d);
// edit_E1P of a float (the same characters), up to 9 significant digits
// from exact 64-bit integer arithmetic on its significand where the value
// allows it (all but the far ends of the float range).
void edit_E1P_float(char* out, float v, int w, int d);

// --- List-directed output (PRINT *) ---
// One item as gfortran writes it, with the blank that separates it from what
// stands before: integers in 12 columns; REAL in 17 (9 significant digits);
// DOUBLE PRECISION in 26 (17 significant digits, three exponent digits);
// logicals as " T" / " F".
std::string format_list(int v);
std::string format_list(float v);
std::string format_list(double v);
std::string format_list(bool v);

// One list-directed output record built item by item. A text item gets a
// separating blank unless the item before it was a text too.
class ListRecord {
public:
    ListRecord& add(int v);
    ListRecord& add(float v);
    ListRecord& add(double v);
    ListRecord& add(bool v);
    ListRecord& add(std::string_view text);
    ListRecord& add(const char* text) { return add(std::string_view(text)); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool after_text_ = false;
};

// --- Formatted input (Iw, Fw.d, Ew.d, Dw.d, Gw.d) ---
// Blanks anywhere in the field are ignored and an all-blank field is zero.
// Status 0, or format_input_error for a field that is not a number or a value
// out of range; `value` is only changed on success.
// Iw: optional sign and digits.
int read_I(std::string_view field, int& value);
// Real: optional sign, digits with an optional decimal point (none typed: the
// last d digits are the decimals), an optional exponent written as E, D or Q
// with an optional sign, or as a sign alone ("5-3" is 5E-3); INF, INFINITY and
// NAN are accepted. The scale factor divides a value typed without exponent
// by 10^k. The float form rounds the decimal value once, straight to float.
int read_F(std::string_view field, int d, double& value, int scale = 0);
int read_F(std::string_view field, int d, float& value, int scale = 0);

// --- List-directed input (READ *) ---
// One value of a list-directed record: `null` for an empty value (",," or
// "r*"), otherwise its text (quotes removed and doubled quotes made single for
// a quoted text).
struct ListValue {
    bool null = false;
    bool quoted = false;
    std::string text;
};
// Splits a record into its values: separated by a comma (blanks around it
// allowed) or by blanks; "r*c" stands for r copies of c and "r*" for r null
// values; a slash ends the list (`ended` then true). Values are appended to
// `values`. Status 0 or list_syntax_error (a bad repeat count or an unclosed
// quote).
int split_list_record(std::string_view record, std::vector<ListValue>& values, bool& ended);
// One list value as a number: as Iw / Fw.0 input without blanks.
int read_list(std::string_view item, int& value);
int read_list(std::string_view item, double& value);
int read_list(std::string_view item, float& value);

}  // namespace vantel
