// Element and node tags of a set, and the element loads of moved and copied elements.
#include "properties/element_tags_loads.h"

#include <array>
#include <vector>

#include "geometry/kernel/mesh_removal.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kElementType = 20;
constexpr int kNodeType = 10;
constexpr int kElementLoads = 54;   // element item: first load head of kind 4
constexpr int kHeadNextOnTarget = 18;
constexpr int kLoadCase = 15;       // load item: its load case
constexpr int kLoadCaseNumber = 218;
constexpr int kElementLoadKind = 4;
constexpr int kIndexLength = 2;     // element loads: key value and position

// The load data records of ELEM, one list per load head, in head order and load order.
std::vector<std::vector<int>> element_loads(int elem) {
    std::vector<std::vector<int>> heads;
    int head = NONE();
    GELIP(elem, 0, kElementLoads, head);
    for (; head != NONE(); GLHDIP(head, kHeadNextOnTarget, head)) {
        std::vector<int>& loads = heads.emplace_back();
        int load = NONE();
        for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) loads.push_back(load);
    }
    return heads;
}

// Every member of every group of TYPE of the open SET, with the group's
// selection current. The members are read with the pre-processor's model
// current, where the set is kept.
template <typename Each>
void each_group(int SET, int TYPE, Each&& each) {
    RWDSET(SET, TYPE);
    int aux = -1, sel = -1;
    for (CURSTP(SET, aux, sel); aux != -1; NXTSET(SET, aux, sel)) {
        std::vector<int> members;
        for (;;) {
            int a = 0, s = 0, type = 0, member = NONE();
            NXMSET(SET, a, s, type, member);
            if (member == NONE()) break;
            members.push_back(member);
        }
        int status = 0;
        if (aux > 0) CURSEL(aux, sel, status);
        if (status != 0) SYSERR("TAGSET");
        for (const int member : members) each(aux, member);
        CURAUX(1, status);
        if (status != 0) SYSERR("TAGSET");
    }
}

}  // namespace

// --- Tags ----------------------------------------------------------------------------------

void TAGSET(int SET, int DONODES, int DOELEMS, int TAG, int VALUE) {
    int status = 0;
    OPNSET(SET, status);
    if (status != 0) SYSERR("TAGSET");
    if (DOELEMS != 0) {
        int marked = -1;
        each_group(SET, kElementType, [&](int aux, int element) {
            if (aux != marked) {
                // The selection's actual superelement holds moved elements.
                int ptr = NONE(), st = 0;
                GIPASU(aux, 1, ptr, st);
                if (st != 0 || ptr == NONE()) SYSERR("TAGSET");
                PASUTG(ptr, TAG, 2, st);
                if (st != 0) SYSERR("TAGSET");
                marked = aux;
            }
            PELTG(element, TAG, VALUE);
        });
    }
    if (DONODES != 0) each_group(SET, kNodeType, [&](int, int node) { PNODTG(node, TAG, VALUE); });
    CLOSET(SET);
}

// --- Element loads ---------------------------------------------------------------------

void DLLSEL(int SEL, int TAG, int ALL, int& OUT, int& STATUS) {
    OUT = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    struct Owned {
        int kind, item, element;
    };
    std::vector<Owned> owned;
    int elem = NONE();
    for (GFSELM(elem); elem != NONE(); GNXELM(elem, elem)) {
        if (ALL == 0) {
            int tag = 0;
            GELTG(elem, TAG, tag);
            if (tag == 0) continue;
        }
        for (const std::vector<int>& head : element_loads(elem)) {
            for (const int load : head) DELLOD(load);
        }
        Owned o{0, NONE(), elem};
        GELMW2(elem, o.kind, o.item);
        owned.push_back(o);
    }
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    for (const Owned& o : owned) REMMSH(o.kind, o.item, SEL, kElementType, o.element);
}

void CPLELM(int FROMSEL, int TOSEL, int ELEM, int NEWELEM, int& OUT, int& STATUS) {
    OUT = 0;
    struct Load {
        int number = 0;
        std::array<int, kIndexLength> index{};
        std::vector<int> integers;
        std::vector<float> reals;
    };
    const auto read = [](int record) {
        Load l;
        int lc = NONE();
        GLODIP(record, kLoadCase, lc);
        GLCADT(lc, kLoadCaseNumber, l.number);
        GLODIX(record, kIndexLength, l.index);
        // The stored counts first, then the values whole.
        int ni = 0, nr = 0;
        GLODAR(record, ni, l.integers, nr, l.reals);
        l.integers.assign(static_cast<std::size_t>(ni), 0);
        l.reals.assign(static_cast<std::size_t>(nr), 0.0f);
        GLODAR(record, ni, l.integers, nr, l.reals);
        return l;
    };
    int status = 0;
    CURSEL(FROMSEL, 0, STATUS);
    if (STATUS == 0) {
        int kind = 0, owner = NONE();
        GELMW2(ELEM, kind, owner);
        // A new load head goes in front of the element's chain: the heads are
        // copied from the last, each with its loads in their order.
        std::vector<Load> loads;
        const std::vector<std::vector<int>> heads = element_loads(ELEM);
        for (auto head = heads.rbegin(); head != heads.rend(); ++head) {
            for (const int record : *head) loads.push_back(read(record));
        }
        CURSEL(TOSEL, 0, STATUS);
        if (STATUS == 0) {
            PELMW2(NEWELEM, kind, owner);
            for (const Load& l : loads) {
                const int ni = static_cast<int>(l.integers.size()), nr = static_cast<int>(l.reals.size());
                int record = NONE();
                NEWLOD(l.number, kElementLoadKind, NEWELEM, kIndexLength, l.index, ni, nr, record, STATUS);
                if (STATUS != 0) break;
                PLODAR(record, ni, l.integers, nr, l.reals);
            }
        }
    }
    CURAUX(1, status);
    if (STATUS == 0) STATUS = status;
}

}  // namespace vantel
