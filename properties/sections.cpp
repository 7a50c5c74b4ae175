// PROPERTY SECTION: the name and kind questions, the checked dimension
// dialogues of every kind, the computed section values, and the section
// records with their copies in the finite-element model.
#include "properties/sections.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/prompts.h"
#include "geometry/commands/point_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "properties/section_calculators.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kSectionType = 30;  // record type of sections and the data type of their names
constexpr int kSectionNames = 9;  // name kind of automatic section names
constexpr int kNameItem = 115;
constexpr int kThicknessKind = 8;
constexpr int kMostValues = 40;
constexpr int kZeroedUpTo = 36;   // values after the dimensions are zero up to this one
constexpr int kFirstDimension = 25;
constexpr int kPromptLength = 50;

constexpr int kEndOnlyMenu = -204;
constexpr int kKindMenu = -712;
constexpr int kWebMenu = -713;
constexpr int kPromptName = -1346;
constexpr int kPromptKind = -1345;
constexpr int kPromptWeb = -1339;
constexpr int kPromptShearY = -1326;
constexpr int kPromptShearZ = -1327;

constexpr int kIllegalValue = -124;
constexpr int kKindEnd = 10;

using Values = std::array<float, kMostValues>;

float& at(Values& v, int k) { return v[static_cast<std::size_t>(k - 1)]; }
float at(const Values& v, int k) { return v[static_cast<std::size_t>(k - 1)]; }

bool abandoned() { return CMDABT() != 0; }

// --- Dimension tables ----------------------------------------------------------------------------

using Bound = float (*)(const Values&);
float zero(const Values&) { return 0.0F; }
float none(const Values&) { return 0.0F; }

// One question of a kind's dialogue: the value it fills (from 1), its prompt,
// its default when defining (COPY an earlier value, else INITIAL; none when
// HAS_DEFAULT is false), its check code and bounds.
struct Question {
    int value;
    int prompt;
    bool has_default;
    float initial;
    int copy;
    int check;
    Bound lower;
    Bound upper;
};

constexpr Question shear_y(int value, int check = 1) {
    return {value, kPromptShearY, true, 1.0F, 0, check, zero, [](const Values&) { return 1.0F; }};
}
constexpr Question shear_z(int value, int check = 1) {
    return {value, kPromptShearZ, true, 1.0F, 0, check, zero, [](const Values&) { return 1.0F; }};
}
constexpr Question positive(int value, int prompt) { return {value, prompt, false, 0.0F, 0, 1, zero, none}; }

constexpr std::array<Question, 4> kPipe{{
    positive(26, -1324),
    {27, -1325, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 26) / 2.0F; }},
    shear_y(28), shear_z(29)}};

constexpr std::array<Question, 8> kI{{
    positive(25, -1328), positive(27, -1329),
    {28, -1331, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 25); }},
    {26, -1332, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 27); }},
    {29, -1333, true, 0.0F, 27, 1, [](const Values& v) { return at(v, 26); }, none},
    {30, -1334, true, 0.0F, 28, 5, zero, [](const Values& v) { return at(v, 25) - at(v, 28); }},
    shear_y(31, 13), shear_z(32, 13)}};

float top_width(const Values& v) { return at(v, 27); }

// The web may not reach past either side of the top flange.
float web_bound(const Values& v) { return 2.0F * std::min(at(v, 28), at(v, 27) - at(v, 28)); }

// UNSYMETRICAL-I up to the bottom flange part along +Y; the symmetry check
// comes before the rest.
constexpr std::array<Question, 7> kUnsymmetricFirst{{
    positive(25, -1328),
    {27, -1329, false, 0.0F, 0, 3, zero, none},
    {28, -1335, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 27); }},
    {29, -1331, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 25); }},
    {26, -1332, false, 0.0F, 0, 5, zero, web_bound},  // checked by unsymmetric_web
    {30, -1333, true, 0.0F, 27, 3, [](const Values& v) { return at(v, 26); }, none},
    {31, -1336, true, 0.0F, 28, 15, [](const Values& v) { return at(v, 26) / 2.0F; },
     [](const Values& v) { return at(v, 30) - at(v, 26) / 2.0F; }}}};
constexpr std::array<Question, 3> kUnsymmetricRest{{
    {32, -1334, true, 0.0F, 29, 4, none, [](const Values& v) { return at(v, 25) - at(v, 29); }},
    shear_y(33), shear_z(34)}};

constexpr std::array<Question, 6> kChannel{{
    positive(25, -1328), positive(27, -1337),
    {28, -1338, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 25) / 2.0F; }},
    {26, -1332, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 27); }},
    shear_y(29), shear_z(30)}};

constexpr std::array<Question, 7> kBox{{
    positive(25, -1328), positive(29, -1341),
    {28, -1342, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 25); }},
    {26, -1343, false, 0.0F, 0, 5, zero, [](const Values& v) { return at(v, 29) / 2.0F; }},
    {27, -1344, true, 0.0F, 28, 5, zero, [](const Values& v) { return at(v, 25) - at(v, 28); }},
    shear_y(30), shear_z(31)}};

constexpr std::array<Question, 5> kBar{{
    positive(25, -1328), positive(26, -1347), positive(27, -1348), shear_y(28), shear_z(29)}};

constexpr std::array<Question, 6> kAngle{{
    positive(25, -1328), positive(26, -1332),
    {27, -1337, false, 0.0F, 0, 1, [](const Values& v) { return at(v, 26); }, none},
    {28, -1338, true, 0.0F, 26, 5, zero, [](const Values& v) { return at(v, 25); }},
    shear_y(29), shear_z(30)}};

constexpr std::array<Question, 7> kDoubleBottom{{
    positive(25, -1328), positive(26, -1332), positive(27, -1349),
    {28, -1351, true, 0.0F, 27, 5, zero, [](const Values& v) { return at(v, 25) - at(v, 27); }},
    {29, -1352, false, 0.0F, 0, 1, [](const Values& v) { return at(v, 26); }, none},
    shear_y(30), shear_z(31)}};

// GENERAL: the section values typed in; 1 to 4 positive, 5, 11 and 12 free, the rest not negative.
constexpr std::array<int, 14> kGeneralPrompts{-1311, -1312, -1313, -1314, -1315, -1316, -1317,
                                              -1318, -1319, -1321, -1322, -1323, -1353, -1354};
int general_check(int value) {
    if (value <= 4) return 1;
    if (value == 5 || value == 11 || value == 12) return 0;
    return 3;
}

// A kind of menu -712: its stored kind, value count and message of its kind word.
struct Kind {
    int stored;
    int count;
    int word;
};
constexpr std::array<Kind, 9> kKinds{{{1, 14, -112}, {2, 29, -113}, {3, 32, -114}, {4, 34, -115}, {5, 32, -116},
                                      {6, 31, -117}, {7, 29, -118}, {10, 31, -119}, {11, 31, -121}}};

// The menu code of stored kind KIND, 0 when the command does not handle it.
int code_of_kind(int kind) {
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (kKinds[k].stored == kind) return static_cast<int>(k) + 1;
    return 0;
}

// --- Asking ---------------------------------------------------------------------------------------

// Asks QUESTIONS into V: when defining with their defaults, when changing
// with the stored values. False on an interrupt.
bool ask(std::span<const Question> questions, int mode, Values& v) {
    for (const Question& q : questions) {
        float& value = at(v, q.value);
        float initial = value;
        int allowed = 1;
        if (mode == 1) {
            initial = q.copy > 0 ? at(v, q.copy) : q.initial;
            allowed = q.has_default ? 1 : 0;
        }
        SCTREA(value, initial, q.prompt, q.lower(v), q.upper(v), q.check, allowed, kIllegalValue);
        if (abandoned()) return false;
    }
    return true;
}

// The web thickness of an unsymmetrical I: below twice the narrower flange
// part, or, when that bound passes the top flange width, up to that width.
bool unsymmetric_web(int mode, Values& v) {
    const Question& q = kUnsymmetricFirst[4];
    const float bound = web_bound(v);
    const bool wide = bound > at(v, 27);
    const Question web{q.value, q.prompt, q.has_default, q.initial, q.copy, wide ? 13 : 5, zero,
                       wide ? top_width : web_bound};
    return ask(std::span<const Question>(&web, 1), mode, v);
}

// A web-location menu (-713) into value K: POSITIVE 1.0, NEGATIVE 0.0.
bool web_location(int mode, Values& v, int k) {
    int code = 0;
    MENSEL(code, kWebMenu, kPromptWeb, mode == 1 || at(v, k) >= 0.5F ? 1 : 2);
    if (abandoned()) return false;
    at(v, k) = code == 2 ? 0.0F : 1.0F;
    return true;
}

// The unsymmetrical I, asked again from the height while its shape is symmetric.
bool unsymmetric(int mode, Values& v) {
    for (;;) {
        if (!ask(std::span<const Question>(kUnsymmetricFirst).first(4), mode, v)) return false;
        if (!unsymmetric_web(mode, v)) return false;
        if (!ask(std::span<const Question>(kUnsymmetricFirst).subspan(5), mode, v)) return false;
        const float tw = at(v, 26), bt = at(v, 27), b1 = at(v, 28), bb = at(v, 30), b2 = at(v, 31);
        const bool symmetric = (b1 == tw / 2.0F && bt == bb && b2 == tw / 2.0F) ||
                               (b1 == bt / 2.0F && b2 == bb / 2.0F) ||
                               (bt - b1 == tw / 2.0F && bt == bb && bb - b2 == tw / 2.0F);
        if (!symmetric) break;
        SCTMSG(-123);
        MSGUSE(-1);
        NEWTRY(7);
    }
    return ask(kUnsymmetricRest, mode, v);
}

// Runs the dialogue of menu code CODE into V. False on an interrupt.
bool dialogue(int code, int mode, Values& v) {
    switch (code) {
    case 1:
        for (int k = 1; k <= 14; ++k) {
            const int check = general_check(k);
            SCTREA(at(v, k), at(v, k), kGeneralPrompts[static_cast<std::size_t>(k - 1)], 0.0F, 0.0F, check,
                   mode == 1 ? 0 : 1, kIllegalValue);
            if (abandoned()) return false;
        }
        return true;
    case 2:
        if (!ask(kPipe, mode, v)) return false;
        at(v, 25) = at(v, 26) - 2.0F * at(v, 27);
        return true;
    case 3: return ask(kI, mode, v);
    case 4: return unsymmetric(mode, v);
    case 5:
        if (!ask(kChannel, mode, v)) return false;
        at(v, 31) = 0.0F;
        return web_location(mode, v, 32);
    case 6: return ask(kBox, mode, v);
    case 7: return ask(kBar, mode, v);
    case 8:
        if (!ask(kAngle, mode, v)) return false;
        return web_location(mode, v, 31);
    case 9: return ask(kDoubleBottom, mode, v);
    default: return false;
    }
}

// The section values of a calculated kind from its dimensions; values the
// calculator does not write are zero.
void compute(int kind, int count, Values& v) {
    for (int k = count + 1; k <= kZeroedUpTo; ++k) at(v, k) = 0.0F;
    if (kind == 1) return;
    for (int k = 15; k < kFirstDimension; ++k) at(v, k) = 0.0F;
    const std::span<const float> dims = std::span<const float>(v).subspan(kFirstDimension - 1);
    const std::span<float> out = std::span<float>(v).first(16);
    switch (kind) {
    case 2: SCTPIP(dims, out); break;
    case 3: SCTIBM(dims, out); break;
    case 4: SCTUSI(dims, out); break;
    case 5: SCTCHN(dims, out); break;
    case 6: SCTBOX(dims, out); break;
    case 7: SCTBAR(dims, out); break;
    case 10: SCTLSC(dims, out); break;
    case 11: SCTDBT(dims, out); break;
    default: break;
    }
}

std::string prompt_text(int prompt) {
    std::string text(kPromptLength, ' ');
    PRMTXT(prompt, text);
    return text;
}

// One above the highest section number of the current database (1 when there is none).
int next_section_number() {
    int count = 0;
    NUMSCT(count);
    int highest = 0;
    if (count > 0 && GPTSEQ(kSectionType, 1, count, highest) == NONE()) highest = 0;
    return std::max(highest, 0) + 1;
}

void current_auxiliary() {
    int status = 0;
    CURAUX(1, status);
}

// Overwrites SECTION's values with V; a record of fewer values keeps only as many.
void rewrite(int section, int number, int kind, int option, std::span<const float> values, int& status) {
    int stored_number = 0, stored_kind = 0, stored_option = 0, stored_count = kMostValues;
    Values old{};
    GSCTP(section, stored_number, stored_kind, stored_option, old, stored_count);
    PSCTP(section, number, kind, option, values, stored_count, status);
}

}  // namespace

// --- Messages -------------------------------------------------------------------------------------

void SCTMSG(int MSGNO) {
    if (MSGNO > 0 || MSGNO < -9999) {
        MSGPUT("PARAMETER MUST BE NEGATIVE");
        MSGUSE(0);
        return;
    }
    const int hundreds = -MSGNO / 100;
    const int last = -MSGNO % 100;
    const auto undefined = [&] {
        MSGPUT("MESSAGE $$$$$ IS UNDEFINED");
        MSGINT(MSGNO);
        MSGUSE(-1);
    };
    if (hundreds >= 2 && hundreds <= 20) {
        undefined();
        return;
    }
    switch (last) {
    // The field holds the longest kind word, "DOUBLE BOTTOM"; one narrower
    // would show a double bottom as a row of stars.
    case 11: MSGPUT("CHANGE OF SECTION TYPE $$$$$$$$$$$$$"); break;
    case 12: MSGTXT("GENERAL"); break;
    case 13: MSGTXT("PIPE"); break;
    case 14: MSGTXT("I"); break;
    case 15: MSGTXT("UNSYM.-I"); break;
    case 16: MSGTXT("CHANNEL"); break;
    case 17: MSGTXT("BOX"); break;
    case 18: MSGTXT("BAR"); break;
    case 19: MSGTXT("L SECTION"); break;
    case 21: MSGTXT("DOUBLE BOTTOM"); break;
    case 22: MSGTXT("ILLEGAL"); break;
    case 23: MSGPUT("SECTION IS NOT UNSYMMETRICAL I"); break;
    case 24: MSGPUT("ILLEGAL INPUT VALUE"); break;
    case 25:
        MSGPUT("NUMBER OF (DX,DY,DZ) VALUES GIVEN, EXCEEDS NUMBER");
        MSGPUT("OF VALUES NEEDED. SUPERFLOUS VALUES IGNORED");
        break;
    case 26: MSGPUT("$$$$$$E$$$$$$ $$ LEGAL-VALUES"); break;
    case 27: MSGPUT("LEGAL-VALUES $$ $$$$$$E$$$$$$"); break;
    case 28:
        MSGPUT("TEMPERATURE VALUE CALCULATED FOR NODE IS");
        MSGPUT("DIFFERENT FROM NONZERO TEMPERATURE VALUE");
        MSGPUT("PREVIOUSLY GIVEN TO THE NODE");
        break;
    default: undefined(); break;
    }
}

// --- The value reader -------------------------------------------------------------------------------

void SCTREA(float& VALUE, float DEFLT, int IPROMPT, float LOWER, float UPPER, int ICHECK, int IDFALW, int MSGNO) {
    const std::string prompt = prompt_text(IPROMPT);
    const int lower_rule = ICHECK > 0 ? ICHECK % 4 : 0;
    const int upper_rule = ICHECK > 0 ? ICHECK / 4 : 0;
    for (;;) {
        if (IDFALW == 0) NODFLT();
        float answer = DEFLT;
        NXTREA(answer, DEFLT, prompt);
        if (abandoned()) return;
        const bool lower_ok = lower_rule == 0 || (lower_rule == 1 && LOWER < answer) ||
                              (lower_rule == 2 && LOWER == answer) || (lower_rule == 3 && LOWER <= answer);
        const bool upper_ok = upper_rule == 0 || (upper_rule == 2 && answer == UPPER) ||
                              (upper_rule == 3 && answer <= UPPER) ||
                              (upper_rule != 2 && upper_rule != 3 && answer < UPPER);
        if (lower_ok && upper_ok) {
            VALUE = answer;
            return;
        }
        SCTMSG(MSGNO);
        if (!lower_ok) {
            SCTMSG(-126);
            MSGREA(LOWER);
            MSGTXT(lower_rule == 1 ? "< " : lower_rule == 2 ? "=" : "<=");
        }
        MSGUSE(-1);
        NEWTRY(1);
    }
}

// --- Section records -------------------------------------------------------------------------------

void SCTFEM(int NUMBER, int KIND, int IOPT, std::span<const float> VALUES, int NVAL, int& ISECT) {
    ISECT = NONE();
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) {
        current_auxiliary();
        return;
    }
    int found = NONE();
    GKYSCT(NUMBER, found);
    int kind = 0;
    if (found != NONE()) {
        int number = 0, option = 0, count = kMostValues;
        Values v{};
        GSCTP(found, number, kind, option, v, count);
        if (kind == kThicknessKind) {
            // A thickness section made for the mesh gives way: it moves to the
            // first free number above the count of sections.
            int n = 0;
            NUMSCT(n);
            int free = n + 1;
            for (int other = NONE();; ++free) {
                GKYSCT(free, other);
                if (other == NONE()) break;
            }
            PSCTP(found, free, kind, option, v, count, status);
            CHKPGE(status, "SCTFEM");
            found = NONE();
        }
    }
    if (found == NONE()) {
        NEWSCT(NUMBER, KIND, IOPT, VALUES, NVAL, ISECT, status);
        if (status != 0) ISECT = NONE();
    } else if (kind == KIND) {
        rewrite(found, NUMBER, KIND, IOPT, VALUES, status);
        ISECT = found;
    } else {
        ISECT = found;
    }
    current_auxiliary();
}

void CRESCT(std::string& NAME, int& NCHAR, int& INAME, int KIND, int IOPT, std::span<const float> VALUES,
            int NVAL, int& ISECT, int& ISTAT) {
    ISECT = NONE();
    INAME = NONE();
    ISTAT = 0;
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(std::max<std::size_t>(NAME.size(), 8), ' ');
        CRENAM(kSectionNames, NAME, NCHAR);
    }
    int flag = 0;
    NEWNAM(NAME, NCHAR, INAME, flag, ISTAT);
    if (ISTAT != 0 || INAME == NONE()) {
        if (ISTAT == 0) ISTAT = -1;
        INAME = NONE();
        return;
    }
    if (automatic) CREXNM(INAME);
    const int number = next_section_number();
    NEWSCT(number, KIND, IOPT, VALUES, NVAL, ISECT, ISTAT);
    if (ISTAT != 0) {
        // Nothing of the section is kept, its name record included.
        DELNAM(INAME);
        INAME = NONE();
        ISECT = NONE();
        return;
    }
    PNAMP(INAME, kSectionType, ISECT);
    PSCTIP(ISECT, kNameItem, INAME);
    int copy = NONE();
    SCTFEM(number, KIND, IOPT, VALUES, NVAL, copy);
}

// --- The command -----------------------------------------------------------------------------------

void COMCSC(int& MODE) {
    static constexpr std::array<int, 1> kSections{kSectionType};
    for (;;) {
        std::string name(20, ' ');
        int nchar = 0, section = NONE(), itype = 0, icode = 0;
        PFMNAM(name, nchar, section, itype, icode, kEndOnlyMenu, MODE == 1 ? 0 : -1, kPromptName,
               MODE == 1 ? 1 : 2, kSections, 1);
        if (abandoned() || icode != 0) return;
        Values v{};
        int code = 0, number = 0, stored_count = 0;
        if (MODE == 1) {
            MENSEL(code, kKindMenu, kPromptKind, kKindEnd);
            if (abandoned() || code < 1 || code >= kKindEnd) return;
        } else {
            if (section == NONE()) return;
            int kind = 0, option = 0;
            stored_count = kMostValues;
            GSCTP(section, number, kind, option, v, stored_count);
            code = code_of_kind(kind);
            SCTMSG(-111);
            if (code == 0) {
                SCTMSG(-122);
                MSGUSE(-1);
                NEWTRY(1);
                continue;
            }
            SCTMSG(kKinds[static_cast<std::size_t>(code - 1)].word);
            MSGUSE(0);
        }
        if (!dialogue(code, MODE, v)) return;
        const Kind& kind = kKinds[static_cast<std::size_t>(code - 1)];
        compute(kind.stored, kind.count, v);
        WRILOG();
        int status = 0;
        if (MODE == 2) {
            if (kind.count != stored_count) {
                MSGPUT("EXPANSION OF OLD SECTION MEANS NOT ALL");
                MSGPUT("DATA WILL BE SAVED.");
                MSGUSE(-1);
            }
            rewrite(section, number, kind.stored, 0, v, status);
            CHKPGE(status, "COMCSC");
            int copy = NONE();
            SCTFEM(number, kind.stored, 0, v, std::min(kind.count, stored_count), copy);
        } else {
            int iname = NONE();
            CRESCT(name, nchar, iname, kind.stored, 0, v, kind.count, section, status);
            CHKPGE(status, "COMCSC");
            if (status != 0) return;  // a full model file: its message is out, nothing was made
        }
    }
}

void CPYSCT(int NUMBER, int KIND, int IOPT, std::span<const float> VALUES, int NVAL, int& ISECT) {
    SCTFEM(NUMBER, KIND, IOPT, VALUES, NVAL, ISECT);
}

}  // namespace vantel
