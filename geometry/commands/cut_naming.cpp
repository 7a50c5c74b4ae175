// The naming table of the cut operations and the reading and writing of grid
// names through the naming mask.
#include "geometry/commands/cut_naming.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "geometry/kernel/geometry_record_words.h"

namespace vantel {

namespace {

using geometry_words::kLineType;
using geometry_words::kPointType;
using geometry_words::kSurfaceType;

constexpr std::string_view kKindLetters = "PIJKUTSB";
constexpr std::string_view kGridDigits = "0A1B2C3D4E5F6G7H8I9J";
constexpr int kBase = 20;
constexpr int kMaskCap = 8;
// Registered names past the mask: the item being cut and the items around it.
constexpr int kEntries = 19;

struct Entry {
    int kind = 0;
    int i = 0;
    int j = 0;
    int k = 0;
};

// The one naming table, overwritten by each cut operation.
struct NamingTable {
    std::string mask = std::string(kMaskCap, ' ');
    int nmask = 0;
    int count = 0;
    std::array<Entry, kEntries> entries{};
};

NamingTable& table() {
    static NamingTable t;
    return t;
}

char at(std::string_view text, int place) {
    return place >= 1 && place <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(place - 1)] : ' ';
}

int place_of(std::string_view alphabet, char c) {
    const std::size_t p = alphabet.find(c);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// The layout of a mask: the places (1-based) of its '&' run and of its I, J
// and K runs (first and last; an empty run has last = first - 1). False when
// a character other than I, J or K follows the '&' run out of order.
struct Layout {
    int amp_first = 0;
    int amp_last = -1;
    std::array<int, 3> first{};
    std::array<int, 3> last{};
};

bool layout_of(std::string_view mask, int nmask, Layout& l) {
    int p = 1;
    while (p <= nmask && at(mask, p) != '&') ++p;
    if (p > nmask) {
        // No '&' run: the whole mask is literal and holds no index.
        for (int r = 0; r < 3; ++r) {
            l.first[static_cast<std::size_t>(r)] = nmask + 1;
            l.last[static_cast<std::size_t>(r)] = nmask;
        }
        return true;
    }
    l.amp_first = p;
    while (p <= nmask && at(mask, p) == '&') ++p;
    l.amp_last = p - 1;
    constexpr std::string_view runs = "IJK";
    for (int r = 0; r < 3; ++r) {
        const auto ir = static_cast<std::size_t>(r);
        l.first[ir] = p;
        while (p <= nmask && at(mask, p) == runs[ir]) ++p;
        l.last[ir] = p - 1;
    }
    return p > nmask;
}

// Reads NAME through MASK (operation 1 of MSKCOD).
bool read_name(std::string_view mask, int nmask, std::string_view name, int& i, int& j, int& k, int& kind) {
    i = j = k = kind = 0;
    enum class State { Literal, Amp, Digits };
    State state = State::Literal;
    int run = 0;  // 0 I, 1 J, 2 K
    std::array<std::int64_t, 3> index{};
    char kind_char = ' ';
    bool ok = true;
    for (int p = 1; p <= nmask; ++p) {
        const char m = at(mask, p);
        const char c = at(name, p);
        if (state == State::Literal) {
            if (m != '&') continue;
            state = State::Amp;
        }
        if (state == State::Amp) {
            if (m == '&') {
                kind_char = c;
                continue;
            }
            const int code = place_of(kKindLetters, kind_char);
            if (code < 0) return false;
            kind = code + 1;
            state = State::Digits;
        }
        const int v = place_of(kGridDigits, c);
        if (v < 0) return false;
        constexpr std::string_view runs = "IJK";
        while (run < 3 && m != runs[static_cast<std::size_t>(run)]) ++run;
        if (run == 3) {
            // Not an index place: the name does not fit, though the rest of
            // the mask is still read.
            ok = false;
            continue;
        }
        auto& x = index[static_cast<std::size_t>(run)];
        x = x * kBase + v;
    }
    // At most seven digit places follow the kind letter of an eight-place mask,
    // so every index fits an int.
    i = static_cast<int>(index[0]);
    j = static_cast<int>(index[1]);
    k = static_cast<int>(index[2]);
    return ok;
}

// Writes the indices and kind letter into NAME through MASK (operation 2).
bool build_name(std::string_view mask, int nmask, std::string& name, int i, int j, int k, int kind) {
    Layout l;
    if (!layout_of(mask, nmask, l)) return false;
    if (static_cast<int>(name.size()) < nmask) name.resize(static_cast<std::size_t>(nmask), ' ');
    std::string made = name;
    for (int p = 1; p < std::min(l.amp_first == 0 ? nmask + 1 : l.amp_first, nmask + 1); ++p)
        made[static_cast<std::size_t>(p - 1)] = at(mask, p);
    if (l.amp_last >= l.amp_first && l.amp_first > 0) {
        if (kind < 1 || kind > static_cast<int>(kKindLetters.size())) return false;
        made[static_cast<std::size_t>(l.amp_last - 1)] = kKindLetters[static_cast<std::size_t>(kind - 1)];
    }
    const std::array<int, 3> index{i, j, k};
    for (std::size_t r = 0; r < 3; ++r) {
        std::int64_t x = index[r];
        if (x < 0) return false;
        for (int p = l.last[r]; p >= l.first[r]; --p) {
            made[static_cast<std::size_t>(p - 1)] = kGridDigits[static_cast<std::size_t>(x % kBase)];
            x /= kBase;
        }
        if (x != 0) return false;
    }
    name = made;
    return true;
}

}  // namespace

void MSKCOD(int IOPER, std::string_view MASK, int LMASK, std::string& NAME, int LNAME, int NMASK, int NNAME,
            int& IOK, int& I, int& J, int& K, int& KIND) {
    IOK = 0;
    if (IOPER == 1) I = J = K = KIND = 0;
    if (NMASK != NNAME || NMASK < 0 || NMASK > LMASK || NNAME > LNAME) return;
    bool ok = false;
    if (IOPER == 1) ok = read_name(MASK, NMASK, NAME, I, J, K, KIND);
    else if (IOPER == 2) ok = build_name(MASK, NMASK, NAME, I, J, K, KIND);
    IOK = ok ? 1 : 0;
}

void MSKREG(int& MODE, int& ICOUNT, std::string_view TEXT, int LEN, int NCHAR) {
    const int number = ICOUNT;
    ++ICOUNT;
    if (MODE == 0) return;
    NamingTable& t = table();
    if (number == 0) {
        t.mask.assign(TEXT.substr(0, std::min<std::size_t>(TEXT.size(), kMaskCap)));
        t.mask.resize(kMaskCap, ' ');
        t.nmask = std::clamp(NCHAR, 0, kMaskCap);
        t.count = 0;
        return;
    }
    if (number < 0 || number > kEntries) {
        // The table holds 19 names: an operation that needs more names its
        // items automatically.
        MODE = 0;
        return;
    }
    std::string name(TEXT.substr(0, std::min<std::size_t>(TEXT.size(), static_cast<std::size_t>(std::max(LEN, 0)))));
    Entry& e = t.entries[static_cast<std::size_t>(number - 1)];
    int ok = 0;
    MSKCOD(1, t.mask, kMaskCap, name, std::max(LEN, 0), t.nmask, NCHAR, ok, e.i, e.j, e.k, e.kind);
    t.count = number;
    if (ok == 0) MODE = 0;
}

void MSKNEW(int& MODE, int ITYPE, int ICHOIC, std::string& NAME, int LEN, int& NCHAR) {
    const auto fail = [&] {
        MODE = 0;
        NAME.assign(static_cast<std::size_t>(std::max(LEN, 0)), ' ');
        NCHAR = 0;
    };
    const NamingTable& t = table();
    // Entry 1, the item being cut, only showed that its name fits.
    if (MODE == 0 || t.count < 2) {
        fail();
        return;
    }
    std::array<int, 3> lo{}, hi{}, mid{};
    for (int n = 2; n <= t.count; ++n) {
        const Entry& e = t.entries[static_cast<std::size_t>(n - 1)];
        const std::array<int, 3> x{e.i, e.j, e.k};
        for (std::size_t r = 0; r < 3; ++r) {
            lo[r] = n == 2 ? x[r] : std::min(lo[r], x[r]);
            hi[r] = n == 2 ? x[r] : std::max(hi[r], x[r]);
        }
    }
    for (std::size_t r = 0; r < 3; ++r) mid[r] = lo[r] + (hi[r] - lo[r]) / 2;
    const std::array<bool, 3> varies{hi[0] != lo[0], hi[1] != lo[1], hi[2] != lo[2]};
    std::array<int, 3> use{};
    int kind = 0;
    switch (ICHOIC) {
    case 1: use = lo; break;
    case 2:
        use = mid;
        if (ITYPE != kSurfaceType && mid == lo) {
            fail();
            return;
        }
        break;
    case 3:
        if (ITYPE != kPointType) {
            fail();
            return;
        }
        use = hi;
        break;
    default: fail(); return;
    }
    if (ITYPE == kPointType) {
        kind = 1;
    } else if (ITYPE == kLineType) {
        kind = varies[0] ? 2 : varies[1] ? 3 : varies[2] ? 4 : 0;
    } else if (ITYPE == kSurfaceType) {
        if (!varies[0] && varies[1] && varies[2]) kind = 7;
        else if (!varies[1] && varies[0] && varies[2]) kind = 6;
        else if (!varies[2] && varies[0] && varies[1]) kind = 5;
    }
    if (kind == 0) {
        fail();
        return;
    }
    std::string name = NAME;
    if (static_cast<int>(name.size()) < LEN) name.resize(static_cast<std::size_t>(LEN), ' ');
    int ok = 0;
    MSKCOD(2, t.mask, kMaskCap, name, std::max(LEN, 0), t.nmask, t.nmask, ok, use[0], use[1], use[2], kind);
    if (ok == 0) {
        fail();
        return;
    }
    NAME = name;
    NCHAR = t.nmask;
}

}  // namespace vantel
