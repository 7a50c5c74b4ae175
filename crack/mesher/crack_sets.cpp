#include "crack/mesher/crack_sets.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_set>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kSetType = 170;
constexpr int kChainItem = 120;
constexpr int kElementsItem = 22;
constexpr int kElementCount = 202;

constexpr std::array<std::string_view, 2> kNames{"SLAVE01 ", "CRACKBOT"};

// The two sets and what is in them. The marks are kept here, not in the
// nodes' and elements' tag words, which belong to the user (and to the
// crack mesh's own coordinate states).
struct CrackSets {
    int sel = 0;
    std::array<int, 2> set{};
    std::unordered_set<int> marked_nodes;                // nodes in either set
    std::array<std::unordered_set<int>, 2> in_set;       // elements in set k

    void add(int k, int type, int member, int& status) const {
        ADMSET(set[static_cast<std::size_t>(k)], sel, 0, type, member, status);
    }

    // NODE into set K unless a set has it, with its elements not yet in set K.
    int node(int k, int node, bool with_elements) {
        int status = 0;
        if (!marked_nodes.insert(node).second) return 0;
        add(k, kNodeType, node, status);
        if (status != 0 || !with_elements) return status;
        int count = 0;
        GNODID(node, kElementCount, count);
        for (int i = 1; i <= count; ++i) {
            int element = NONE();
            GNODIP(node, i, kElementsItem, element);
            if (!in_set[static_cast<std::size_t>(k)].insert(element).second) continue;
            add(k, kElementType, element, status);
            if (status != 0) return status;
        }
        return 0;
    }
};

int fill(CrackSets& sets, std::span<const int> surfaces, std::span<const int> slots, int nbox) {
    for (int b = 1; b <= nbox; ++b) {
        std::array<int, 4> key{};
        for (std::size_t i = 0; i < 4; ++i) GEIARR(slots[i], b, key[i]);
        int box = NONE();
        GIPACB(key, box);
        if (box == NONE()) continue;
        int kind = 0;
        GTIDCB(box, key, kind);
        std::array<int, 70> nodes{};
        int nn = 0;
        GCBARR(box, std::span<int>(nodes).subspan(1), nn);
        const std::span<const BoxFrontPosition> front = box_front_positions(kind);
        for (int f = 1; f <= 6; ++f) {
            int surface = NONE();
            GCBPTR(box, f, surface);
            if (surface == NONE()) continue;
            int k = -1;
            if (surface == surfaces[0] || surface == surfaces[2]) k = 0;
            else if (surface == surfaces[1] || surface == surfaces[3]) k = 1;
            if (k < 0) continue;
            std::array<int, 32> list{};
            int count = 0;
            GINSCB(kind, f, 0, list, count);
            for (int i = 0; i < count; ++i) {
                const int local = list[static_cast<std::size_t>(i)];
                const int node = nodes[static_cast<std::size_t>(local)];
                if (node == NONE()) continue;
                int status = sets.node(k, node, true);
                if (status != 0) return status;
                // The coincident nodes behind a corner front node lie on the face as well.
                if (front.empty() || (local != front.front().local && local != front.back().local)) continue;
                for (int next = NONE(), at = node; (GNODIP(at, 0, kChainItem, next), next) != NONE(); at = next) {
                    status = sets.node(k, next, false);
                    if (status != 0) return status;
                }
            }
        }
    }
    return 0;
}

}  // namespace

void free_crack_set_name(std::string_view NAME) {
    int set = NONE(), type = 0;
    FNDNAM(NAME, static_cast<int>(NAME.size()), set, type);
    if (set == NONE() || type != kSetType) return;
    if (!set_members(set, kNodeType).empty() || !set_members(set, kElementType).empty()) return;
    DMDEL(set);
}

void CRCSET(int SEL, int CRK, std::span<const int> BOXLIST, int NBOX, int& STATUS) {
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    int kind = 0;
    float depth = 0.0f;
    std::array<int, 2> open{}, front{};
    std::array<int, 4> surfaces{};
    G500DT(CRK, kind, depth, open, front, surfaces);
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;

    std::array<int, 4> arrays{}, slots{};
    std::size_t fixed = 0;
    for (; fixed < 4; ++fixed) {
        arrays[fixed] = BOXLIST[fixed];
        FIXARR(geometry_words::kArrayType, arrays[fixed], slots[fixed], STATUS);
        if (STATUS != 0) break;
    }
    CrackSets sets;
    sets.sel = SEL;
    sets.set.fill(NONE());
    if (STATUS == 0) {
        for (std::size_t k = 0; k < 2 && STATUS == 0; ++k) {
            free_crack_set_name(kNames[k]);
            NEWSET(sets.set[k]);
            DMPNAM(sets.set[k], kNames[k], 8, STATUS);
            for (const int type : {kNodeType, kElementType}) {
                if (STATUS == 0) ADTSET(sets.set[k], SEL, 0, type, STATUS);
            }
        }
    }
    for (std::size_t k = 0; k < 2 && STATUS == 0; ++k) OPNSET(sets.set[k], STATUS);
    if (STATUS == 0) STATUS = fill(sets, surfaces, slots, NBOX);
    for (std::size_t k = 0; k < 2; ++k) {
        int slot = 0;
        SLTSET(sets.set[k], slot);
        if (slot != 0) CLOSET(sets.set[k]);
        if (STATUS == 0) PSETW3(sets.set[k], 1);
    }
    for (std::size_t i = 0; i < fixed; ++i) {
        int status = 0;
        RELARR(arrays[i], slots[i], status);
    }
}

}  // namespace vantel
