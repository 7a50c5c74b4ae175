// What superelement 1 held before a read, so that a failed read removes
// exactly what it made and nothing else.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "interface/reader/reader_internal.h"
#include "modeldb/composites.h"
#include "modeldb/concepts.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/load_store.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"

namespace vantel::reader {

namespace {

// The record types a read makes in its selection besides nodes and elements,
// in the order they are removed: what refers to others goes first.
constexpr int kLoadData = 113;
constexpr int kTypes[] = {kLoadData, 250, 60, 50, 80, 90, 30, 40, 70, 170, 190, 192, 390, 701};

std::vector<int> live(int type) {
    std::vector<int> out;
    for (int p = GPTNXT(type, 1); p != NONE(); p = GPTNXT(type, p)) out.push_back(p);
    return out;
}

void remove_record(int type, int p) {
    switch (type) {
        case kLoadData: DELLOD(p); break;
        case 250: DELICO(p); break;
        case 60: DELDEP(p); break;
        case 80: DELECC(p); break;
        case 30: DELSCT(p); break;
        case 40: DELMCH(p); break;
        case 70: DELTRN(p); break;
        case 170: DMDEL(p); break;
        case 190: DELNAM(p); break;
        case 701: DELSCA(p); break;
        case 390: {
            int key1 = 0, key2 = 0;
            GGSWW2(p, key1, key2);
            remove_composite_entry(key1, key2);
            DELDAT(type, p);
            break;
        }
        default: DELDAT(type, p); break;
    }
}

// The records of TYPE in a mark.
std::unordered_set<int> records_of(const std::vector<std::pair<int, std::vector<int>>>& before, int type) {
    const auto kept = std::find_if(before.begin(), before.end(), [type](const auto& b) { return b.first == type; });
    if (kept == before.end()) return {};
    return std::unordered_set<int>(kept->second.begin(), kept->second.end());
}

}  // namespace

ReadMark::ReadMark() {
    for (const int type : kTypes) {
        std::vector<int> records = live(type);
        if (!records.empty()) before_.push_back({type, std::move(records)});
    }
}

void ReadMark::remove_new_sets() {
    constexpr int kSets = 170;
    const std::unordered_set<int> old = records_of(before_, kSets);
    for (int p : live(kSets)) {
        if (old.count(p) == 0) DMDEL(p);
    }
}

void ReadMark::remove_what_was_read(int& STATUS) {
    STATUS = 0;
    if (before_.empty()) {
        // The selection held nothing of its own: it is made again empty.
        DELSEL(1, 0, STATUS);
        if (STATUS == 0) NEWSEL(1, 0, STATUS);
        if (STATUS == 0) CURSEL(1, 0, STATUS);
        return;
    }
    CURSEL(1, 0, STATUS);
    if (STATUS != 0) return;
    // Superelement 1 held no node and no element before the read.
    int count = 0;
    NUMELM(count);
    for (int k = count; k >= 1; --k) {
        int element = NONE();
        GSQELM(k, element);
        if (element != NONE()) DELEL(element, STATUS);
    }
    int idents = 0;
    NUMNOD(count, idents);
    for (int k = count; k >= 1; --k) {
        int node = NONE();
        GSQNOD(k, node);
        if (node != NONE()) DELNOD(node, STATUS);
    }
    STATUS = 0;
    for (const int type : kTypes) {
        const std::unordered_set<int> old = records_of(before_, type);
        if (type == 40) {
            // A material goes with its whole chain: the walk starts again after each.
            for (bool removed = true; removed;) {
                removed = false;
                for (int p = GPTNXT(type, 1); p != NONE(); p = GPTNXT(type, p)) {
                    if (old.count(p) != 0) continue;
                    remove_record(type, p);
                    removed = true;
                    break;
                }
            }
            continue;
        }
        for (const int p : live(type)) {
            if (old.count(p) == 0) remove_record(type, p);
        }
    }
}

}  // namespace vantel::reader
