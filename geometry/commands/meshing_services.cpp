// Boundary-list readers, boundary lines at a point, the release of an
// element's eccentricities and the replacement of array entries.
#include "geometry/commands/meshing_services.h"

#include <cstddef>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/mesh_record_layouts.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

// Words of the boundary list (type 608) that the readers hand on; file-format
// positions of the mesh generator's record.
constexpr int kHeadFirst1 = 2;  // first entry of list 1
constexpr int kHeadFirst2 = 6;  // first entry of list 2
constexpr int kEntryItem = 13;
constexpr int kEntryItemType = 14;
constexpr int kEntryDirection = 15;
constexpr int kEntryValue = 21;  // real
constexpr int kEntryElements = 22;
constexpr int kEntryCorner = 23;
constexpr int kEntryNext = 25;

constexpr int kCornerFlag = 1;
constexpr int kEccentricityItem = 9;  // element attribute at a node position

// Reads a single word of one list entry. The walkers below use it because they need only two or
// three words per entry, while GTBLEN brings the record once for its six fields.
int entry_word(int entry, int word) { return get_word(boundary_list_type(), entry, word); }

}  // namespace

// --- Boundary lists ----------------------------------------------------------------------

void GTBLCR(int IPHEAD, int ILIST, int& ICORN) {
    // Preset so that an empty list, a chain that ends in NONE and a ring without a corner all
    // answer NONE with no further code.
    ICORN = NONE();
    const int first = get_word(boundary_list_type(), IPHEAD, ILIST == 0 ? kHeadFirst1 : kHeadFirst2);
    int entry = first;
    while (entry != NONE()) {
        if (entry_word(entry, kEntryCorner) == kCornerFlag) {
            ICORN = entry;
            return;
        }
        entry = entry_word(entry, kEntryNext);
        // Tested after the step forward, so the first entry has already been examined once.
        // Without this exit a ring that has no corner would be walked forever.
        if (entry == first) return;
    }
}

void GTBLLN(int IENTRY, int& NEL, int& ICORN) {
    // The count starts with IENTRY's own elements, and the closing corner's elements are left out
    // because they belong to the next side. Entries with 4, 3 and 5 elements, the third a corner,
    // give NEL 7 and the third as ICORN.
    NEL = entry_word(IENTRY, kEntryElements);
    ICORN = NONE();
    for (int entry = entry_word(IENTRY, kEntryNext); entry != NONE(); entry = entry_word(entry, kEntryNext)) {
        // The corner test comes before the ring test, so a ring whose only corner is IENTRY
        // returns IENTRY and not NONE.
        if (entry_word(entry, kEntryCorner) == kCornerFlag) {
            ICORN = entry;
            return;
        }
        // Back at the start without a corner: the whole ring is counted.
        if (entry == IENTRY) return;
        NEL += entry_word(entry, kEntryElements);
    }
}

void GTBLEN(int IENTRY, int& ITEM, int& ITYPE, float& VALUE, int& NEL, int& ICORN, int& IDIR) {
    const Record r = bring(boundary_list_type(), IENTRY, 0);
    GEI4VA(r.a, kEntryItem, r.len, ITEM);
    GEI4VA(r.a, kEntryItemType, r.len, ITYPE);
    GEREVA(r.a, kEntryValue, r.len, VALUE);
    GEI4VA(r.a, kEntryElements, r.len, NEL);
    GEI4VA(r.a, kEntryCorner, r.len, ICORN);
    GEI4VA(r.a, kEntryDirection, r.len, IDIR);
}

void GTBLNX(int IENTRY, int& INEXT) { INEXT = entry_word(IENTRY, kEntryNext); }

// --- Surfaces ----------------------------------------------------------------------------

void SURLNP(int ISUR, int IPNT, int& ILIN1, int& ILIN2) {
    ILIN1 = NONE();
    ILIN2 = NONE();
    int iw1 = 0, iname = NONE(), iw10 = 0, nlin = 0, iw3 = 0, lines = NONE(), proj = NONE();
    GSURDT(ISUR, iw1, iname, iw10, nlin, iw3, lines, proj);
    const std::vector<int> items = array_items(lines, nlin);
    const auto ends_at = [IPNT](int line) {
        // An empty slot in the line array matches no point and is kept away from GEPLIN.
        if (line == NONE()) return false;
        int ips = NONE(), ipe = NONE();
        GEPLIN(line, ips, ipe);
        return ips == IPNT || ipe == IPNT;
    };
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!ends_at(items[i])) continue;
        if (i == 0 && !(n > 1 && ends_at(items[1]))) {
            // The point closes the loop: the last line comes before the first.
            ILIN1 = items[n - 1];
            ILIN2 = items[0];
        } else {
            ILIN1 = items[i];
            ILIN2 = items[(i + 1) % n];
        }
        return;
    }
}

// --- Elements ----------------------------------------------------------------------------

void RELELR(int IPEL, int& ISTAT) {
    if (IPEL == NONE()) {
        ISTAT = -1;
        return;
    }
    ISTAT = 0;
    // Only elements with node lists carry attribute records.
    int kind = 0;
    GELIDT(IPEL, 203, kind);
    if (kind != 2) return;
    int nnod = 0;
    // The empty span with length 0 takes no nodes; the call serves only to get the node count for
    // the loop.
    GELBIP(IPEL, 0, std::span<int>{}, nnod);
    for (int i = 1; i <= nnod; ++i) {
        int ecc = NONE();
        GELIP(IPEL, i, kEccentricityItem, ecc);
        if (ecc == NONE()) continue;
        DELECC(ecc);
        // The reference is cleared along with the record, since the element would otherwise keep
        // pointing at a deleted eccentricity.
        PELIP(IPEL, i, kEccentricityItem, NONE());
    }
}

// --- Virtual pointer arrays --------------------------------------------------------------

void CHAIAR(int& IPARR, int N, int K, int IEXP, int M, std::span<const int> INEW, int NNEW, int& ISTAT) {
    ISTAT = 0;
    // From here on m, not M, is the number of entries dropped; a pure insertion has m = 0 and
    // skips the check of entry K.
    const int m = IEXP == NONE() ? 0 : M;
    // K may be at most N + 1 - m, so with m = 0 and K = N + 1 the items are appended.
    if (N < K + m - 1) illegal_value("N", N, "CHAIAR");
    if (K < 1 || m < 0) illegal_value("K", K, "CHAIAR");
    if (NNEW < 0 || INEW.size() < static_cast<std::size_t>(NNEW)) illegal_value("NNEW", NNEW, "CHAIAR");
    const auto check = [](int status) {
        if (status != 0) SYSERR("CHAIAR");
    };
    int status = 0, old_slot = 0;
    FIXARR(kArrayType, IPARR, old_slot, status);
    check(status);
    if (m >= 1) {
        int at = NONE();
        GEPARR(old_slot, K, at);
        if (at != IEXP) {
            // The array was fixed above and has to be released on this path too, before the early
            // return.
            RELARR(IPARR, old_slot, status);
            check(status);
            MSGPUT("ARRAY TO BE EXTENDED DOES NOT CONTAIN");
            MSGPUT("CORRECT INFORMATION");
            MSGUSE(0);
            ISTAT = 1;
            return;
        }
    }
    // The new contents are put together in memory as head, new items and tail. N = 5, K = 2, m = 1
    // and NNEW = 3 give 7 entries: old 1, the three items, then old 3 to 5 starting at entry K +
    // NNEW = 5.
    std::vector<int> entries(static_cast<std::size_t>(N - m + NNEW), NONE());
    const auto at = [&entries](int k) { return std::span<int>(entries).subspan(static_cast<std::size_t>(k - 1)); };
    if (K > 1) GAPARR(old_slot, 1, at(1), K - 1, status);
    check(status);
    for (int j = 0; j < NNEW; ++j) entries[static_cast<std::size_t>(K - 1 + j)] = INEW[static_cast<std::size_t>(j)];
    // Number of old entries behind the replaced run; 0 when the run reaches the end, and then
    // there is nothing to copy.
    const int tail = N - (K + m) + 1;
    if (tail > 0) GAPARR(old_slot, K + m, at(K + NNEW), tail, status);
    check(status);

    int new_array = NONE(), new_slot = 0;
    FIXARR(kArrayType, NONE(), new_slot, status);
    check(status);
    if (!entries.empty()) PARARR(new_slot, 1, entries, static_cast<int>(entries.size()), status);
    check(status);
    // The release hands back the pointer of the array just written, which becomes IPARR below.
    RELARR(new_array, new_slot, status);
    check(status);
    int old_array = IPARR;
    RELARR(old_array, old_slot, status);
    check(status);
    // The old array goes only after its replacement is written and both slots are released; IPARR
    // changes last.
    DELARR(kArrayType, old_array);
    IPARR = new_array;
}

}  // namespace vantel
