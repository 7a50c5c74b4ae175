#include "frame/item_names.h"

#include <algorithm>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/item_listings.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "picture/core/pictures.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kLongestName = 8;
constexpr int kLongestText = 80;   // the longest text the menu read delivers
constexpr int kNameCode = 115;     // item code of an item's name record
constexpr int kSetType = 170;
constexpr std::string_view kPatternAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZ";

// The class of a character of the name alphabet; 0 outside it.
int name_class(char c) {
    if (c == 'X') return 4;
    if (c >= 'A' && c <= 'Z') return 1;
    if (c >= '0' && c <= '9') return 2;
    switch (c) {
    case '*':
    case '&': return 3;
    case '#': return 5;
    case '.': return 6;
    case '+':
    case '-':
    case '_':
    case '$':
    case '@': return 7;
    default: return 0;
    }
}

// A refused answer: the message at the default level and the field given again.
void refuse() {
    MSGUSE(-1);
    NEWTRY(1);
}

// The position (from 0) of the first character that the rules of MODE do not
// allow, or -1 when every character passes; MASKED set when a "*" or "&" is met.
int first_illegal(std::string_view text, int MODE, bool& masked) {
    bool allowed[8] = {false, true, false, false, false, false, false, false};
    if (MODE == 2 || MODE == 3 || MODE == 5 || MODE == 6) allowed[4] = true;
    if (MODE == 4 || MODE == 6 || MODE == 7) allowed[3] = allowed[7] = true;
    masked = false;
    for (std::size_t j = 0; j < text.size(); ++j) {
        const int c = name_class(text[j]);
        if (c == 0 || !allowed[c]) return static_cast<int>(j);
        if (c == 3) masked = true;
        if (c == 1 || c == 3 || c == 4) allowed[2] = allowed[4] = true;
    }
    return -1;
}

bool wanted(int type, std::span<const int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

// The automatic-name kind of a point, line, surface or body type; 0 for others.
int automatic_kind(int type) {
    switch (type) {
    case 120: return 1;
    case 130: return 2;
    case 140: return 3;
    case 150: return 4;
    default: return 0;
    }
}

// The name CNXNAM proposes for a new item of automatic-name kind KIND.
void proposed_name_of(int kind, std::string& name) {
    name.assign(kLongestName, ' ');
    int n = 0;
    CNXNAM(kind, name, n);
}

void switch_picking(std::span<const int> types, int onoff) {
    for (const int type : types) PCKDTY(type, onoff);
}

// The name of item IP whose name record is read by GETTER.
template <typename Getter>
void item_name(Getter getter, int IP, std::string& NAME, int& NCHAR) {
    if (NAME.empty()) NAME.assign(kLongestName, ' ');
    int name = NONE();
    getter(IP, kNameCode, name);
    NCHAR = static_cast<int>(NAME.size());
    if (name == NONE()) {
        set_text(NAME, "");
        NCHAR = 0;
        return;
    }
    GDANAM(name, NAME, NCHAR);
}

}  // namespace

// --- Name input ---------------------------------------------------------------------------------

void PFMNAM(std::string& NAME, int& NCHAR, int& IREF, int& ITYPE, int& ICODE, int MENU, int IDEF, int IPROMPT,
            int MODE, std::span<const int> TYPES, int NTYPES) {
    if (MODE < 1 || MODE > 7) {
        MSGPUT("NAME INPUT MODE $$$$$$ DOES NOT EXIST");
        MSGINT(MODE);
        SYSERR("PFMNAM");
    }
    const std::span<const int> types =
        TYPES.first(static_cast<std::size_t>(std::clamp(NTYPES, 0, static_cast<int>(TYPES.size()))));
    if (NAME.empty()) NAME.assign(kLongestName, ' ');
    const auto first_named = std::find_if(types.begin(), types.end(), [](int t) { return t != 10 && t != 20; });
    const bool texts = first_named != types.end();
    const bool new_name = MODE == 1 || MODE == 4 || MODE == 7;
    const std::string caller_default = NAME;
    // A new item of a kind without automatic names, offered no default name,
    // may stay unnamed: an empty answer gives no name.
    const bool unnamed_allowed = MODE == 1 && IDEF == 0 && texts && automatic_kind(*first_named) == 0 &&
                                 caller_default.find_first_not_of(' ') == std::string::npos;
    for (;;) {
        const int kind = texts ? automatic_kind(*first_named) : 0;
        const bool proposed_name = (MODE == 1 || MODE == 7) && kind != 0;
        if (texts) {
            ALTTXT();
            // A proposed name is the text default in the place of the caller's.
            if (IDEF == 0 && !proposed_name) PALTXT(caller_default);
        }
        if (proposed_name) {
            offer_text_when_used(proposed_name_of, kind);
        } else if (IDEF != 0) {
            PALTXT(" ");
        }
        if (MODE != 1 && MODE != 7) switch_picking(types, 1);
        ICODE = 0;
        // After ";" every field is empty: a loop of names ends there as on
        // END, where it would take one empty (or proposed) name after another.
        const bool line_ended = fields_end_at_semicolon();
        MENSEL(ICODE, MENU, IPROMPT, IDEF);
        if (MODE != 1) switch_picking(types, 0);
        if (CMDABT() != 0) return;
        if (ICODE != 0) {
            IREF = NONE();
            return;
        }

        // One buffer for every answer: GALTXT fills it whole each time, and
        // the name is copied out of it before anything else reads a field.
        static std::string given(kLongestText, ' ');
        int length = 0;
        GALTXT(given, length);
        length = std::clamp(length, 0, static_cast<int>(given.size()));
        if (line_ended) {
            if (const int end = menu_end_code(MENU); end != 0) {
                std::string word = "END";
                FULLOG(word);
                ICODE = end;
                IREF = NONE();
                return;
            }
        }
        if (length == 0 && unnamed_allowed) {
            set_text(NAME, "");
            NCHAR = 0;
            IREF = NONE();
            ITYPE = -1;
            return;
        }
        const std::string text = given.substr(0, static_cast<std::size_t>(length));
        if (length > kLongestName) {
            MESMSG(-3);
            MSGINT(kLongestName);
            MSGTXT(text);
            refuse();
            continue;
        }
        bool masked = false;
        const int bad = length == 0 ? 0 : first_illegal(text, MODE, masked);
        if (bad >= 0) {
            MESMSG(-12);
            MSGTXT(text);
            std::string caret(static_cast<std::size_t>(bad) + 1, ' ');
            caret.back() = '^';
            MSGTXT(caret);
            if (bad == 0 && name_class(text[0]) == 4) MSGPUT("A NEW NAME MAY NOT BEGIN WITH X");
            refuse();
            continue;
        }
        set_text(NAME, text);
        NCHAR = length;

        if (masked && MODE == 6) {
            int nfound = 0;
            MSKSET(text, length, types, static_cast<int>(types.size()), IREF, nfound);
            if (nfound > 0) {
                ITYPE = kSetType;
                return;
            }
            MSGPUT("MASKED NAME GIVEN DID NOT MATCH ANY NAMES.");
            ITYPE = 0;
            refuse();
            continue;
        }

        // The journal keeps the item's own name, however it was typed: the
        // text of its name record, read with the item it names.
        int record = NONE();
        std::string full(kLongestName, ' ');
        int n = kLongestName;
        find_named(text, length, IREF, ITYPE, record, full, n);
        if (IREF != NONE() && record != NONE()) log_field(journal_name(full, MENU));
        if (new_name) {
            if (IREF == NONE()) return;
            MESMSG(-10);
            MSGTXT(text);
            MSGTXT("ALREADY");
        } else {
            if (IREF != NONE() && wanted(ITYPE, types)) return;
            MESMSG(-10);
            MSGTXT(text);
            MSGTXT("NOT");
        }
        ITYPE = 0;
        refuse();
    }
}

std::string journal_name(std::string_view NAME, int MENU) {
    const std::string_view name = trimmed(NAME);
    if (!menu_keyword_hit(MENU, name)) return std::string(name);
    std::string quoted(1, '\'');
    quoted += name;
    quoted += '\'';
    return quoted;
}

// --- Names from a pattern -------------------------------------------------------------------------

void PATNAM(std::string_view OLD, int NOLD, std::string_view PATTERN, int NPAT, std::string& NEW, int& NNEW) {
    const int nold = std::clamp(NOLD, 0, static_cast<int>(OLD.size()));
    const int npat = std::clamp(NPAT, 0, static_cast<int>(PATTERN.size()));
    set_text(NEW, "");
    int o = 1;
    int r = 1;
    const auto put = [&](char c) {
        if (r <= static_cast<int>(NEW.size())) NEW[static_cast<std::size_t>(r - 1)] = c;
        ++r;
    };
    const auto old_at = [&](int k) { return OLD[static_cast<std::size_t>(k - 1)]; };
    for (int p = 1; p <= npat; ++p) {
        const char c = PATTERN[static_cast<std::size_t>(p - 1)];
        if (c == '&' || c == '+' || c == '-' || c == '*') {
            if (o > nold) continue;
            if (c == '&') {
                put(old_at(o));
            } else if (c == '*') {
                for (; o <= nold; ++o) put(old_at(o));
                continue;
            } else {
                const std::size_t at = kPatternAlphabet.find(old_at(o));
                const std::size_t n = kPatternAlphabet.size();
                if (at == std::string_view::npos) put(' ');
                else put(kPatternAlphabet[c == '+' ? (at + 1) % n : (at + n - 1) % n]);
            }
            ++o;
        } else {
            put(c);
            ++o;
        }
    }
    NNEW = r - 1;
}

void CPYNAM(std::string_view OLD, int NOLD, std::string_view PATTERN, int NPAT, std::string& NEW, int& NNEW) {
    PATNAM(OLD, NOLD, PATTERN, NPAT, NEW, NNEW);
    bool taken = NNEW > kLongestName || NNEW > static_cast<int>(NEW.size());
    if (!taken && NNEW > 0) {
        int record = NONE(), flag = 0;
        GPENAM(NEW, NNEW, record, flag);
        taken = record != NONE();
    }
    if (taken) {
        set_text(NEW, "");
        NNEW = 0;
    }
}

void MSKCHR(std::string_view TEXT, int NCHAR, int& IMASK) {
    const std::string_view text = TEXT.substr(0, static_cast<std::size_t>(std::clamp(NCHAR, 0, static_cast<int>(TEXT.size()))));
    IMASK = text.find_first_of("&*-+") == std::string_view::npos ? 0 : 1;
}

// --- Names of items -----------------------------------------------------------------------------

void GBODNM(int IP, std::string& NAME, int& NCHAR) { item_name(GBODIP, IP, NAME, NCHAR); }
void GSURNM(int IP, std::string& NAME, int& NCHAR) { item_name(GSURIP, IP, NAME, NCHAR); }
void GLINNM(int IP, std::string& NAME, int& NCHAR) { item_name(GIPLIN, IP, NAME, NCHAR); }
void GPNTNM(int IP, std::string& NAME, int& NCHAR) { item_name(GPNTIP, IP, NAME, NCHAR); }
void GSHPNM(int IP, std::string& NAME, int& NCHAR) { item_name(GSHPIP, IP, NAME, NCHAR); }

void G2PNAM(std::span<const int> IDATA, int N, std::string& KTEXT, std::string& NAME1, std::string& NAME2) {
    set_text(KTEXT, "");
    set_text(NAME1, "");
    set_text(NAME2, "");
    if (N <= 0 || IDATA.empty()) return;
    if (IDATA[0] == 2 && IDATA.size() >= 3) {
        set_text(KTEXT, "T-P");
        int n = 0;
        std::string name(kLongestName, ' ');
        GPNTNM(IDATA[1], name, n);
        set_text(NAME1, name);
        GPNTNM(IDATA[2], name, n);
        set_text(NAME2, name);
    } else if (IDATA[0] == 1) {
        set_text(KTEXT, "----");
    }
}

}  // namespace vantel
