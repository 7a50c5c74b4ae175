// The set of the model items whose names match a mask.
#include "display/item_listings.h"

#include <algorithm>
#include <span>
#include <vector>

#include "modeldb/name_walk.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/set_names.h"
#include "modeldb/sets.h"
#include "support/text.h"

namespace vantel {

// --- Finding items by name ------------------------------------------------------------------

namespace {

// The characters one "&" stands for in the letter-or-digit search, in the order tried.
constexpr std::string_view kMaskAlphabet = "ABCDEFGHIJKLMNOPRSTYZQUVWX0123456789";
constexpr int kLongestName = 8;
constexpr int kNameRecordType = 190;
constexpr int kSetRecordType = 170;

// The objects found, in the order found, added to the set a run of one type at a time.
struct Found {
    std::vector<int> types;
    std::vector<int> objects;
};

// Notes OBJECT of TYPE (the object of a name) when its type is wanted.
void note_object(int type, int object, std::span<const int> wanted, Found& found) {
    if (object == NONE() || std::find(wanted.begin(), wanted.end(), type) == wanted.end()) return;
    found.types.push_back(type);
    found.objects.push_back(object);
}

// Notes the object named by record NAME when its type is wanted.
void note_named(int name, std::span<const int> wanted, Found& found) {
    int type = 0, object = NONE();
    GNAMP(name, type, object);
    note_object(type, object, wanted, found);
}

// Adds the objects found to the open set ISET in the order found (as one
// ADMSET each would) and counts them.
void add_found(int ISET, const Found& found, int& NFOUND) {
    const std::size_t n = found.types.size();
    for (std::size_t first = 0; first < n;) {
        const int type = found.types[first];
        std::size_t end = first + 1;
        while (end < n && found.types[end] == type) ++end;
        int status = 0;
        add_members(ISET, (type == 10 || type == 20) ? 1 : 0, 0, type,
                    std::span<const int>(found.objects).subspan(first, end - first), status);
        if (status == 0) NFOUND += static_cast<int>(end - first);
        first = end;
    }
}

// True when TEXT (N characters) matches the first LEN characters of MASK.
bool matches(std::string_view mask, int LEN, std::string_view text, int n) {
    for (int j = 1; j <= LEN; ++j) {
        if (j > n) return false;
        const char m = mask[static_cast<std::size_t>(j - 1)];
        if (m == '*') return true;
        if (m != '&' && m != text[static_cast<std::size_t>(j - 1)]) return false;
    }
    return n == LEN;
}

}  // namespace

void MSKSET(std::string_view MASK, int LEN, std::span<const int> ITYPES, int NTYPES, int& ISET, int& NFOUND) {
    NFOUND = 0;
    ISET = NONE();
    const int ntypes = std::min(NTYPES, static_cast<int>(ITYPES.size()));
    if (ntypes < 1) return;
    // Where no name records can be (no model open) nothing matches.
    int notfound = 1;
    bool var = false, self = false, links = false, tree = false;
    int nkeys = 0, split = 0;
    GETTYP(kNameRecordType, notfound, var, self, links, tree, nkeys, split);
    if (notfound != 0) return;
    const std::span<const int> wanted = ITYPES.first(static_cast<std::size_t>(ntypes));
    LEN = std::clamp(LEN, 0, static_cast<int>(MASK.size()));
    const std::string_view mask = MASK.substr(0, static_cast<std::size_t>(LEN));

    NEWSET(ISET);
    for (const int type : wanted) {
        int status = 0;
        ADTSET(ISET, (type == 10 || type == 20) ? 1 : 0, 0, type, status);
    }
    int ampersands = 0;
    std::size_t at = 0;
    const bool star = mask.find('*') != std::string_view::npos;
    for (std::size_t j = 0; j < mask.size() && mask[j] != '*'; ++j) {
        if (mask[j] == '&') {
            ++ampersands;
            at = j;
        }
    }
    int status = 0;
    OPNSET(ISET, status);
    if (status != 0) {
        DMDEL(ISET);
        ISET = NONE();
        return;
    }
    // Kept from call to call: a mask over a large model finds many items, and
    // vectors grown anew each call would take fresh memory every time.
    static Found found;
    found.types.clear();
    found.objects.clear();
    if (ampersands == 1 && !star) {
        // One "&": try each character in its place.
        std::string name = padded(mask, kLongestName);
        for (const char c : kMaskAlphabet) {
            name[at] = c;
            int record = NONE(), flag = 0;
            GPENAM(name, LEN, record, flag);
            if (record != NONE()) note_named(record, wanted, found);
        }
    } else if (mask.starts_with('*') &&
               std::all_of(wanted.begin(), wanted.end(), [](int type) { return type == kSetRecordType; })) {
        // Every name matches: the names of sets are known without a walk over all names.
        std::vector<int> names;
        set_names(names);
        for (const int name : names) note_named(name, wanted, found);
    } else {
        // One read of each name record gives its text and its object.
        std::string text(kLongestName, ' ');
        NameWalk names;
        int n = kLongestName, type = 0, object = NONE();
        for (int name = names.next(NONE(), text, n, type, object); name != NONE();
             name = names.next(name, text, n, type, object)) {
            if (matches(mask, LEN, text, n)) note_object(type, object, wanted, found);
            n = kLongestName;
        }
    }
    add_found(ISET, found, NFOUND);
    CLOSET(ISET);
    if (NFOUND == 0) {
        DMDEL(ISET);
        ISET = NONE();
    }
}

}  // namespace vantel
