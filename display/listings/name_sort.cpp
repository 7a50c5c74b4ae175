// The name order of the members of a set, for the listings of PRINT: a
// stable radix sort over the eight characters of each name, least
// significant character first; and the shape count of the status listing.
#include "display/listings/listing_services.h"

#include <array>
#include <vector>

#include "frame/item_names.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kNameLength = 8;
constexpr int kCodes = 38;        // character codes 1 to 38
constexpr int kArrayType = -1;    // the virtual arrays' own type
constexpr int kSprings = 210;

bool nameable(int type) {
    switch (type) {
    case 120: case 130: case 140: case 150: case 160: case kSprings: return true;
    default: return false;
    }
}

// The sort code of a name character: blank 1, a digit 3 to 12, a capital 13
// to 38, anything else (lower case, punctuation) 2.
int char_code(char c) {
    if (c == ' ') return 1;
    if (c >= '0' && c <= '9') return 3 + (c - '0');
    if (c >= 'A' && c <= 'Z') return 13 + (c - 'A');
    return 2;
}

// The two keys of a name: the codes of characters 1-4 and 5-8, two decimal
// digits a character, the first character the most significant.
struct Keys {
    int first = 0, second = 0;
};
Keys keys_of(const std::string& name) {
    Keys k;
    for (int i = 0; i < kNameLength; ++i) {
        int& key = i < 4 ? k.first : k.second;
        key = key * 100 + char_code(name[static_cast<std::size_t>(i)]);
    }
    return k;
}

// The code of character I (1 to 8) from the keys.
int code_at(const Keys& k, int i) {
    static constexpr std::array<int, 4> kScale{1000000, 10000, 100, 1};
    const int key = i <= 4 ? k.first : k.second;
    return key / kScale[static_cast<std::size_t>((i - 1) % 4)] % 100;
}

using Histogram = std::array<int, kCodes + 1>;

// Sorts MEMBERS by their KEYS, keeping the order of equal names: eight
// counting passes from the eighth character to the first, each counting the
// histogram of the next character as it places the members. COUNTS holds the
// histogram of the eighth character on entry.
std::vector<int> radix_sort(const std::vector<int>& members, const std::vector<Keys>& keys, Histogram counts) {
    const std::size_t n = members.size();
    std::vector<int> from(n), to(n);
    for (std::size_t j = 0; j < n; ++j) from[j] = static_cast<int>(j);
    for (int i = kNameLength; i >= 1; --i) {
        // Bucket c starts where the buckets before it end.
        std::array<int, kCodes + 1> start{};
        for (int c = 2, at = counts[1]; c <= kCodes; ++c) {
            start[static_cast<std::size_t>(c)] = at;
            at += counts[static_cast<std::size_t>(c)];
        }
        Histogram next{};
        for (const int j : from) {
            const Keys& k = keys[static_cast<std::size_t>(j)];
            to[static_cast<std::size_t>(start[static_cast<std::size_t>(code_at(k, i))]++)] = j;
            if (i > 1) ++next[static_cast<std::size_t>(code_at(k, i - 1))];
        }
        from.swap(to);
        counts = next;
    }
    std::vector<int> sorted(n);
    for (std::size_t j = 0; j < n; ++j) sorted[j] = members[static_cast<std::size_t>(from[j])];
    return sorted;
}

// One group of the set's members of the type, in the order the set holds them.
struct Group {
    int aux = -1, sel = -1;
    std::vector<int> members;
    std::vector<Keys> keys;
    Histogram last{};  // histogram of the eighth character
};

// The members of every group of TYPE of the open set SET, with their keys.
std::vector<Group> read_groups(int SET, int TYPE) {
    std::vector<Group> groups;
    RWDSET(SET, TYPE);
    std::string name(kNameLength, ' ');
    for (;;) {
        Group g;
        CURSTP(SET, g.aux, g.sel);
        if (g.aux == -1) break;
        for (;;) {
            int aux = 0, sel = 0, type = 0, member = NONE();
            NXMSET(SET, aux, sel, type, member);
            if (member == NONE()) break;
            set_text(name, "");
            GITMNM(member, TYPE, name);
            const Keys k = keys_of(name);
            ++g.last[static_cast<std::size_t>(code_at(k, kNameLength))];
            g.members.push_back(member);
            g.keys.push_back(k);
        }
        groups.push_back(std::move(g));
        int aux = -1, sel = -1;
        NXTSET(SET, aux, sel);
        if (aux == -1) break;
    }
    return groups;
}

}  // namespace

void GITMNM(int IP, int ITYPE, std::string& TEXT) {
    if (IP == NONE() || !nameable(ITYPE)) return;
    std::string name(kNameLength, ' ');
    int nchar = 0;
    switch (ITYPE) {
    case 120: GPNTNM(IP, name, nchar); break;
    case 130: GLINNM(IP, name, nchar); break;
    case 140: GSURNM(IP, name, nchar); break;
    case 150: GBODNM(IP, name, nchar); break;
    case 160: GSHPNM(IP, name, nchar); break;
    default: {
        int word1 = 0, record = NONE(), kind = 0, p1 = NONE(), p2 = NONE();
        GSDMDT(IP, word1, record, kind, p1, p2);
        nchar = kNameLength;
        if (record != NONE()) GDANAM(record, name, nchar);
        break;
    }
    }
    set_text(TEXT, name);
}

void SRTNAM(int ISET, int ITYPE) {
    if (ISET == NONE() || !nameable(ITYPE)) return;
    int status = 0;
    OPNSET(ISET, status);
    if (status != 0) return;
    const std::vector<Group> groups = read_groups(ISET, ITYPE);
    CLOSET(ISET);

    OPNSET(ISET, status);
    if (status != 0) return;
    for (const Group& g : groups) {
        if (g.members.empty()) continue;
        const std::vector<int> sorted = radix_sort(g.members, g.keys, g.last);
        const int n = static_cast<int>(sorted.size());
        // The order goes to the set as a virtual array, which the set keeps.
        int slot = 0, array = NONE();
        FIXARR(kArrayType, NONE(), slot, status);
        if (status != 0) break;
        PARARR(slot, 1, sorted, n, status);
        int released = 0;
        RELARR(array, slot, released);
        if (status != 0 || released != 0) break;
        DMPSRT(ISET, g.aux, g.sel, ITYPE, array, n, status);
    }
    CLOSET(ISET);
}

void CNTSHP(int& N) { ANTDAT(160, N); }

}  // namespace vantel
