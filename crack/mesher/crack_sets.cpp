#include "crack/mesher/crack_sets.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "frame/numbered_messages.h"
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

// What goes into the two sets, gathered in the superelement before the sets
// are made in the model's directory. The marks are kept here, not in the
// nodes' and elements' tag words, which belong to the user (and to the crack
// mesh's own coordinate states).
struct CrackSets {
    std::unordered_set<int> marked_nodes;                // nodes in either set
    std::array<std::unordered_set<int>, 2> in_set;       // elements in set k
    std::array<std::vector<int>, 2> nodes, elements;     // members of set k

    // NODE into set K unless a set has it, with its elements not yet in set K.
    void node(int k, int node, bool with_elements) {
        if (!marked_nodes.insert(node).second) return;
        const auto kk = static_cast<std::size_t>(k);
        nodes[kk].push_back(node);
        if (!with_elements) return;
        int count = 0;
        GNODID(node, kElementCount, count);
        for (int i = 1; i <= count; ++i) {
            int element = NONE();
            GNODIP(node, i, kElementsItem, element);
            if (in_set[kk].insert(element).second) elements[kk].push_back(element);
        }
    }
};

void fill(CrackSets& sets, std::span<const int> surfaces, std::span<const int> slots, int nbox) {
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
                sets.node(k, node, true);
                // The coincident nodes behind a corner front node lie on the face as well.
                if (front.empty() || (local != front.front().local && local != front.back().local)) continue;
                for (int next = NONE(), at = node; (GNODIP(at, 0, kChainItem, next), next) != NONE(); at = next)
                    sets.node(k, next, false);
            }
        }
    }
}

}  // namespace

int crack_set(std::string_view NAME, int SEL, int& STATUS) {
    STATUS = 0;
    int set = NONE(), type = 0;
    FNDNAM(NAME, static_cast<int>(NAME.size()), set, type);
    if (set == NONE()) {
        NEWSET(set);
        DMPNAM(set, NAME, static_cast<int>(NAME.size()), STATUS);
        if (STATUS == 0) return set;
        DMDEL(set);
    } else if (type == kSetType && set_members(set, kNodeType, SEL).empty() &&
               set_members(set, kElementType, SEL).empty()) {
        // The set holds nothing of superelement SEL: the set of a mesh since
        // deleted is filled again where it is, so that the model's sets keep
        // their order (and the interface file its set numbers), and the set
        // of another cracked superelement takes this one's members beside
        // its own (each superelement's file gets only its own).
        OPNSET(set, STATUS);
        if (STATUS != 0) return NONE();
        for (const int member : {kNodeType, kElementType}) {
            int flag = 0;
            EXGSET(set, SEL, 0, member, flag);
            if (flag == 1 && STATUS == 0) UPDSET(set, SEL, 0, member, STATUS);
        }
        CLOSET(set);
        if (STATUS != 0) return NONE();
        return set;
    }
    MESMSG(-10);
    MSGTXT(NAME);
    MSGTXT("ALREADY");
    MSGUSE(1);
    STATUS = -1;
    return NONE();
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
    if (STATUS == 0) fill(sets, surfaces, slots, NBOX);
    for (std::size_t i = 0; i < fixed; ++i) {
        int status = 0;
        RELARR(arrays[i], slots[i], status);
    }
    if (STATUS != 0) return;

    // The sets are named sets of the model, as a user's are: they stay with
    // the model from run to run, and every WRITE of the superelement copies
    // their members of it into its file. (A set of the superelement's own
    // directory goes with the first WRITE, which clears that directory's
    // sets.) The cracks of several superelements share the two sets, each
    // superelement's members in groups of its own.
    CURAUX(1, STATUS);
    for (std::size_t k = 0; k < 2 && STATUS == 0; ++k) {
        const int set = crack_set(kNames[k], SEL, STATUS);
        if (STATUS != 0) break;
        for (const int type : {kNodeType, kElementType})
            if (STATUS == 0) ADTSET(set, SEL, 0, type, STATUS);
        if (STATUS == 0) add_members(set, SEL, 0, kNodeType, sets.nodes[k], STATUS);
        if (STATUS == 0) add_members(set, SEL, 0, kElementType, sets.elements[k], STATUS);
        PSETW3(set, 1);
    }
    int status = 0;
    CURSEL(SEL, 0, status);
    if (STATUS == 0) STATUS = status;
}

}  // namespace vantel
