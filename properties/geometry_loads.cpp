// Loads on geometry: storing, finding, changing and deleting.
#include "properties/geometry_loads.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "display/drawing/load_walkers.h"
#include "frame/item_names.h"
#include "frame/model_open_close.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/load_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kImmediate = 151;  // integer setting: immediate-transfer state
constexpr int kLoadUser = 113;   // record type under which a load uses a transformation
constexpr int kCaseLoads = 51;   // load-case item of the load case's own loads
constexpr int kGravity = 1;      // kind code of the gravity among them
constexpr int kGlobal = 1;       // load system codes
constexpr int kLocal = 4;

// The item kinds that carry geometry loads, in the order they are taken.
constexpr std::array<int, 4> kItemTypes{120, 130, 140, 150};

int load_kind(int type) {
    switch (type) {
    case 120: return 10;
    case 130: return 12;
    case 140: return 13;
    default: return 14;
    }
}

// The members of SET of the four item kinds, points first; only the first
// member of the first kind present when FIRST_ONLY.
std::vector<std::pair<int, int>> items_of(int set, bool first_only) {
    std::vector<std::pair<int, int>> items;
    for (const int type : kItemTypes) {
        for (const int member : set_members(set, type)) {
            items.emplace_back(member, type);
            if (first_only) return items;
        }
    }
    return items;
}

// The stored reals: RARR, 0 beyond NREAL, 1.0 where an expression is given.
std::vector<float> stored_reals(int NPTR, int NREAL, std::span<const int> PARR, std::span<const float> RARR) {
    const int n = std::max(NPTR, NREAL);
    std::vector<float> reals(static_cast<std::size_t>(std::max(n, 0)), 0.0F);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i < NREAL) reals[k] = RARR[k];
        if (i < NPTR && PARR[k] != NONE()) reals[k] = 1.0F;
    }
    return reals;
}

// The load's system code and references, registered with B and then A.
void put_references(int load, int A, int B) {
    PLODIT(load, A == NONE() && B == NONE() ? kGlobal : kLocal, A, B);
    CNTTRN(B, load, kLoadUser);
    CNTTRN(A, load, kLoadUser);
}

void item_name(int item, int type, std::string& name) {
    int nchar = 0;
    switch (type) {
    case 120: GPNTNM(item, name, nchar); break;
    case 130: GLINNM(item, name, nchar); break;
    case 140: GSURNM(item, name, nchar); break;
    default: GBODNM(item, name, nchar); break;
    }
}

}  // namespace

void PLDSEL(int LC, int CODE, int SET, int A, int B, int NINT, int NPTR, int NREAL, std::span<const int> IARR,
            std::span<const int> PARR, std::span<const float> RARR) {
    if (SET == NONE()) return;
    const std::vector<float> reals = stored_reals(NPTR, NREAL, PARR, RARR);
    const int nr = static_cast<int>(reals.size());
    const std::array<int, 1> key{CODE};
    for (const auto& [item, type] : items_of(SET, false)) {
        int load = NONE(), status = 0;
        NW2LOD(LC, load_kind(type), item, 2, key, NINT, NPTR, nr, load, status);
        // A full model file: the loads stored so far stay, no more are made.
        if (status != 0 || load == NONE()) break;
        put_references(load, A, B);
        PARLOD(load, NINT, IARR, NPTR, PARR, nr, reals);
        XLDITM(load, item, type, LC, CODE);
    }
    CURLCS(LC, 0);
}

void FNDLOD(int LC, int CODE, int SET, int& LOAD, int& HEAD, std::span<int> INDEX, int& NIDX) {
    LOAD = NONE();
    HEAD = NONE();
    NIDX = 2;
    INDEX[0] = CODE;
    INDEX[1] = 1;
    const std::vector<std::pair<int, int>> first = items_of(SET, true);
    if (first.empty()) return;
    const auto [item, type] = first.front();
    std::string name(16, ' ');
    item_name(item, type, name);
    GITLOD(LC, type, item, HEAD);
    if (HEAD != NONE()) GIPLDI(HEAD, NIDX, INDEX, LOAD);
    if (LOAD == NONE()) {
        MSGPUT("NO LOAD APPLIED TO $$$$$$$$$$$$$$$$");
        MSGTXT(name);
        MSGUSE(0);
    }
}

void CHGLOD(int LOAD, int /*LC*/, int /*CODE*/, int A, int B, int NINT, int NPTR, int NREAL,
            std::span<const int> IARR, std::span<const int> PARR, std::span<const float> RARR) {
    PUTI(kImmediate, 2);
    const std::vector<float> reals = stored_reals(NPTR, NREAL, PARR, RARR);
    int word = 0, old_a = NONE(), old_b = NONE();
    GLODIT(LOAD, word, old_a, old_b);
    if (A != old_a || B != old_b) {
        if (old_a != NONE() || old_b != NONE()) RMILOD(LOAD);
        put_references(LOAD, A, B);
    }
    PARLOD(LOAD, NINT, IARR, NPTR, PARR, static_cast<int>(reals.size()), reals);
}

int case_load(int LC, int KIND) {
    int loadcase = NONE();
    GKYLOD(LC, loadcase);
    if (loadcase == NONE()) return NONE();
    int head = NONE();
    GLCAIP(loadcase, kCaseLoads, head);
    if (head == NONE()) return NONE();
    int load = NONE();
    for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
        std::array<int, 2> index{};
        GLODIX(load, 2, index);
        if (index[0] == KIND) return load;
    }
    return NONE();
}

void DELGRV(int LC) {
    // On geometry the gravity may be given in a transformation, which then
    // lists it among its users: it leaves them before it is deleted.
    const int gravity = case_load(LC, kGravity);
    if (gravity == NONE()) return;
    RMILOD(gravity);
    DELLOD(gravity);
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) return;
    const int copy = case_load(LC, kGravity);
    if (copy != NONE()) DELLOD(copy);
    CURAUX(1, status);
}

void DELLDS(int LC, int CODE, int SET) {
    if (SET == NONE()) return;
    int loadcase = NONE();
    GKYLOD(LC, loadcase);
    if (loadcase == NONE()) return;
    PUTI(kImmediate, 2);
    for (const auto& [item, type] : items_of(SET, false)) {
        int head = NONE();
        GITLOD(LC, type, item, head);
        if (head == NONE()) continue;
        int load = NONE();
        GIPLDF(head, load);
        while (load != NONE()) {
            int next = NONE();
            GLDLNK(load, next);
            std::array<int, 2> index{};
            GLODIX(load, 2, index);
            if (CODE == 0 || index[0] == CODE) {
                RMILOD(load);
                DELLOD(load);
            }
            load = next;
        }
    }
}

void LODFND(int LC, int CODE, int SET, int& LOAD, int& HEAD, std::span<int> INDEX, int& NIDX) {
    FNDLOD(LC, CODE, SET, LOAD, HEAD, INDEX, NIDX);
}
void LODCHG(int LOAD, int LC, int CODE, int A, int B, int NINT, int NPTR, int NREAL, std::span<const int> IARR,
            std::span<const int> PARR, std::span<const float> RARR) {
    CHGLOD(LOAD, LC, CODE, A, B, NINT, NPTR, NREAL, IARR, PARR, RARR);
}
void DLLODS(int LC, int CODE, int SET) { DELLDS(LC, CODE, SET); }
void DLGRAV(int LC) { DELGRV(LC); }

}  // namespace vantel
