// The numbered settings: one block for the run, numbered from 101, 201 and 1
// as the users and the model file number them; the shift to array positions
// is hidden in the three slot accessors.
#include "frame/settings.h"

#include "frame/model_open_close.h"
#include "frame/menus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/numbered_messages.h"
#include "graphics/drivers/device_table.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kFirstInteger = 101;
constexpr int kLastInteger = 198;
constexpr int kFirstReal = 201;
constexpr int kLastReal = 249;
constexpr int kLastText = 35;

// Lengths of the text settings 1 to 35; 0 marks a number that is not a setting.
constexpr std::array<int, kLastText> kTextLength{
    7,  20, 0,  40, 40, 40, 40, 40, 0, 0,  0, 0,  10, 10, 10, 10, 10, 10,
    0,  0,  1,  0,  3,  0,  7,  11, 11, 1, 8, 10, 40, 40, 40, 10, 8};

struct Settings {
    std::array<std::int32_t, kLastInteger - kFirstInteger + 1> integers{};
    std::array<float, kLastReal - kFirstReal + 1> reals{};
    std::array<std::string, kLastText> texts;
};

Settings settings;
// The block holds its defaults from its first use on, also when a reader
// comes before the start-up has run SETDEF.
bool defaulted = false;

void ensure_defaults() {
    if (!defaulted) SETDEF();
}

std::int32_t& integer_slot(int key) { return settings.integers[static_cast<std::size_t>(key - kFirstInteger)]; }
float& real_slot(int key) { return settings.reals[static_cast<std::size_t>(key - kFirstReal)]; }
std::string& text_slot(int key) { return settings.texts[static_cast<std::size_t>(key - 1)]; }

bool in(int key, int first, int last) { return key >= first && key <= last; }

bool integer_readable(int key) { return in(key, 101, 119) || in(key, 125, 133) || in(key, 137, 198); }
bool integer_writable(int key) {
    return key == 108 || key == 110 || key == 111 || in(key, 137, 140) || in(key, 144, 167) ||
           in(key, 169, 198);
}
bool real_readable(int key) { return in(key, 201, 249); }
bool real_writable(int key) { return in(key, 201, 225) || in(key, 232, 238) || in(key, 240, 249); }
bool text_writable(int key) {
    return key == 1 || key == 2 || in(key, 4, 8) || in(key, 13, 17) || key == 21 || key == 23 ||
           in(key, 25, 27) || in(key, 31, 33) || key == 35;
}
bool text_readable(int key) { return text_writable(key) || key == 18 || in(key, 28, 30) || key == 34; }

// A number outside the accepted set: message -413 with the kind and the
// number, then the system-error stop under the routine's name.
[[noreturn]] void refuse(std::string_view kind, int key, std::string_view routine) {
    MESMSG(-413);
    MSGTXT(kind);
    MSGINT(key);
    SYSERR(routine);
}

void set_integers(int first, std::span<const std::int32_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) integer_slot(first + static_cast<int>(i)) = values[i];
}

void set_reals(int first, int last, float value) {
    for (int key = first; key <= last; ++key) real_slot(key) = value;
}

void default_texts() {
    for (int key = 1; key <= kLastText; ++key) {
        text_slot(key).assign(static_cast<std::size_t>(kTextLength[static_cast<std::size_t>(key - 1)]), ' ');
    }
    set_text(text_slot(1), "VANTEL ");
    set_text(text_slot(2), "VAX/VMS");
    set_text(text_slot(5), "PRINTALL");
    set_text(text_slot(6), "T");
    set_text(text_slot(7), "VANTEL");
    set_text(text_slot(8), "PRINT");
    set_text(text_slot(13), ".LIS");
    set_text(text_slot(14), ".FEM");
    set_text(text_slot(15), ".MOD");
    set_text(text_slot(16), ".BAC");
    set_text(text_slot(17), ".JNL");
    set_text(text_slot(18), ".MES");
    set_text(text_slot(21), ".");
    set_text(text_slot(23), "OLD");
    set_text(text_slot(28), "F");
    set_text(text_slot(29), "ORBIK:  ");
    set_text(text_slot(30), ".MSG");
    set_text(text_slot(31), text_slot(4));
    set_text(text_slot(34), ".PLO");
    // The program's own version and release date, as its identification
    // routine (registered first, as "VERSION_0") gives them.
    GETVRS("VERSION_0", "VERSION", text_slot(25));
    GETVRS("VERSION_0", "DATE", text_slot(26));
}

void default_integers() {
    settings.integers.fill(0);
    set_integers(101, std::array<std::int32_t, 19>{5, 6, 4, 8, 9, 10, 11, 12, -1, 0, 13, 12, 5, 2, 2, 14,
                                                   3, 2000000, -1});
    set_integers(125, std::array<std::int32_t, 9>{4, 4, 4, 4, 4, 8, 1, 1, 16384});
    set_integers(137, std::array<std::int32_t, 12>{24, 79, 60, 131, 7001, 200, 200, 1, 0, 3, 4, 1});
    set_integers(152, std::array<std::int32_t, 9>{3, 2, 7, 2, 1, 1, 1, -1, 1});
    set_integers(166, std::array<std::int32_t, 14>{2, 1, 15, 1, 1, 0, 0, 0, 0, 1, 4, 1, 1, 0});
    integer_slot(186) = NONE();
    integer_slot(187) = NONE();
    integer_slot(194) = 2;
    integer_slot(198) = 1;

    // The display device: the default display of the device table.
    std::array<std::string, 1> name{std::string(30, ' ')};
    std::array<int, 1> number{0};
    int count = 0;
    int status = 0;
    DEVLST("DISPLAY-DEFAULT", name, number, 1, count, status);
    integer_slot(110) = number[0];
}

// The single-precision machine epsilon: the last power of two d for which
// 1 - d/2 still differs from 1 (2 to the power -24).
float machine_epsilon() {
    float d = 1.0f;
    for (;;) {
        const float e = d / 2.0f;
        volatile float below = 1.0f - e;
        if (below == 1.0f) return d;
        d = e;
    }
}

void default_reals() {
    settings.reals.fill(0.0f);
    real_slot(201) = 0.1f;
    real_slot(202) = 0.001f;
    set_reals(203, 205, 1.0e10f);
    set_reals(206, 208, -1.0e10f);
    real_slot(209) = 1.0f;
    set_reals(210, 224, 2.5f);
    real_slot(225) = 1.0f;
    real_slot(226) = 1.0e-36f;
    real_slot(227) = 0.1f;
    real_slot(228) = 0.02f;
    real_slot(229) = 3.14159265358979f;
    real_slot(230) = machine_epsilon();
    real_slot(231) = 0.001f;
    real_slot(232) = 2.5f;
    real_slot(233) = 1.0f;
    real_slot(234) = 0.025f;
    real_slot(235) = 0.001f;
    real_slot(236) = 0.7f;
    real_slot(237) = 1.0f;
    real_slot(238) = 2.0f;
    real_slot(239) = 1.0e8f;
    real_slot(240) = 1.0f;
}

}  // namespace

// --- Defaults -----------------------------------------------------------------

void SETDEF() {
    reset_menu_state();  // menu switches and menu-state masks first
    defaulted = true;
    default_texts();
    default_integers();
    default_reals();
    // The naming state of CUT: default naming, no mask.
    int mode = 0;
    std::string mask(8, ' ');
    int nchar = 0;
    PGNAMS(1, mode, mask, nchar);
}

// --- Integer settings -----------------------------------------------------------

void GETI(int KEY, int& IVAL) {
    ensure_defaults();
    if (!integer_readable(KEY)) refuse("LINT", KEY, "GETI");
    IVAL = integer_slot(KEY);
}

int GETI(int KEY) {
    int value = 0;
    GETI(KEY, value);
    return value;
}

void PUTI(int KEY, int IVAL) {
    ensure_defaults();
    if (!integer_writable(KEY)) refuse("LINT", KEY, "PUTI");
    integer_slot(KEY) = IVAL;
}

// --- Real settings --------------------------------------------------------------

void GETR(int KEY, float& RVAL) {
    ensure_defaults();
    if (!real_readable(KEY)) refuse("LREA", KEY, "GETR");
    RVAL = real_slot(KEY);
}

float GETR(int KEY) {
    float value = 0.0f;
    GETR(KEY, value);
    return value;
}

void PUTR(int KEY, float RVAL) {
    ensure_defaults();
    if (!real_writable(KEY)) refuse("LREA", KEY, "PUTR");
    if (KEY == 217) {
        set_reals(217, 222, RVAL);
    } else {
        real_slot(KEY) = RVAL;
    }
}

// --- Text settings --------------------------------------------------------------

void GETC(int KEY, std::string& TEXT) {
    ensure_defaults();
    if (!text_readable(KEY)) refuse("LSTR", KEY, "GETC");
    set_text(TEXT, text_slot(KEY));
}

void PUTC(int KEY, std::string_view TEXT) {
    ensure_defaults();
    if (!text_writable(KEY)) refuse("LSTR", KEY, "PUTC");
    set_text(text_slot(KEY), TEXT);
}

}  // namespace vantel
