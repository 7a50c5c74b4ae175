// Material copies in the finite-element model, thickness sections and the
// clearing of one element attribute over an item's mesh.
#include "properties/material_copies.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kMaterialType = 40;
constexpr int kSectionType = 30;
// Size of every buffer handed to GMATP here. The count argument goes in as this room and comes
// back as the number of reals stored.
constexpr int kMostReals = 100;
constexpr int kTransformationReals = 12;
constexpr int kNameLength = 8;

// Material item codes.
constexpr int kTransformationItem = 3;
constexpr int kUsersItem = 114;
constexpr int kNameItem = 115;
constexpr int kNextItem = 116;
// Owners of a material: element, point, line, surface, body.
constexpr std::array<int, 5> kOwnerItems{117, 130, 131, 132, 133};

constexpr int kThicknessKind = 8;
// Equal to kThicknessKind by coincidence only: this is an item code of an element, the other a
// kind of section.
constexpr int kSectionItem = 8;

// What a copy takes over from a geometry material.
struct MaterialData {
    int number = 0;
    int type = 0;
    int count = 0;
    std::array<float, kMostReals> reals{};
    // Stays false when the material has no transformation. put_references then writes NONE, which
    // also removes a reference the copy held before.
    bool transformed = false;
    std::array<float, kTransformationReals> transformation{};
    std::string name = std::string(kNameLength, ' ');
    int nchar = 0;
};

// Reads MATERIAL of the current database.
MaterialData read_material(int material) {
    MaterialData d;
    d.count = kMostReals;
    GMATP(material, d.number, d.type, d.reals, d.count);
    int trn = NONE();
    GMATIP(material, kTransformationItem, trn);
    if (trn != NONE()) {
        int number = 0;
        // The matrix itself is taken, not the record number, because the copy is made in another
        // database, where this record number has no meaning.
        GTRNMX(trn, number, d.transformation);
        d.transformed = true;
    }
    int name = NONE();
    GMATIP(material, kNameItem, name);
    if (name != NONE()) {
        d.nchar = kNameLength;
        GDANAM(name, d.name, d.nchar);
    }
    return d;
}

// The geometry material and the materials chained to it, in chain order.
std::vector<MaterialData> read_chain(int material) {
    std::vector<MaterialData> chain;
    int left = 0;
    NUMMAT(left);
    // The number of materials bounds the walk, so a chain that loops back on itself still ends.
    // With 3 materials and links 1 to 2 to 1, three entries are read and the loop stops.
    for (int m = material; m != NONE() && left-- > 0; GMATIP(m, kNextItem, m)) chain.push_back(read_material(m));
    return chain;
}

// Gives COPY (current database) a new transformation and name record as D has them.
void put_references(int copy, const MaterialData& d, int& status) {
    int trn = NONE();
    if (d.transformed) {
        int count = 0;
        NUMTRN(count);
        NEWTRN(count + 1, d.transformation, trn, status);
        if (status != 0) return;
    }
    PMATIP(copy, kTransformationItem, trn);
    int name = NONE();
    if (d.nchar > 0) {
        int flag = 0;
        NEWNAM(d.name, d.nchar, name, flag, status);
        if (status != 0) return;
    }
    PMATIP(copy, kNameItem, name);
}

// A new copy of D in the current database.
int make_copy(const MaterialData& d, int& status) {
    int copy = NONE();
    NEWMAT(d.number, d.type, d.reals, d.count, copy, status);
    if (status != 0) return NONE();
    put_references(copy, d, status);
    return copy;
}

// Overwrites COPY with D; COPY may be replaced when its count differs.
void overwrite_copy(int& copy, const MaterialData& d, int& status) {
    // Has to come before put_references: it may replace the record and change copy, and the
    // references must land on the record that remains.
    rewrite_material(copy, d.number, d.type, d.reals, d.count, status);
    if (status != 0) return;
    put_references(copy, d, status);
}

void current_auxiliary() {
    // A local status, so that switching back does not overwrite a failure the caller still holds.
    int status = 0;
    CURAUX(1, status);
}

// The record of the item's mesh chain (read by NEXT) owned by the item itself.
template <typename Next>
int own_record(int item, int kind, Next next) {
    int record = NONE();
    next(item, NONE(), record);
    while (record != NONE()) {
        int array = NONE(), key = 0, kown = 0, ipown = NONE(), n2 = 0, n = 0;
        GMCREC(record, array, key, kown, ipown, n2, n);
        // The chain can also hold records with another owner, so both the kind and the item number
        // must match.
        if (kown == kind && ipown == item) return record;
        next(item, record, record);
    }
    return NONE();
}

// Clears ICODE on the elements of the item's own mesh record.
void clear_attribute(int item, int kind, int code) {
    const int record = own_mesh_record(item, kind);
    if (record == NONE()) return;
    int array = NONE(), key = 0, kown = 0, ipown = NONE(), n2 = 0, n = 0;
    GMCREC(record, array, key, kown, ipown, n2, n);
    // Tested before FIXARR, so that this return leaves no fixed array behind. Once the array is
    // fixed, every way out of the loop reaches RELARR.
    if (n < 1) return;
    int slot = 0, status = 0;
    FIXARR(230, array, slot, status);
    if (status != 0) return;
    for (int e = 1; e <= n && status == 0; ++e) {
        int element = NONE();
        GEPARR(slot, e, element);
        // The element list is read with auxiliary 1 current, but the elements belong to selection
        // 1. The database is therefore switched for each element and switched back before the next
        // GEPARR.
        CURSEL(1, 0, status);
        if (status != 0) break;
        if (element != NONE()) {
            // Items outside 8 to 12 hold one value for the whole element, in slot 0. Item 7, the
            // material, takes this branch for every kind of item.
            if (code < 8 || code > 12) {
                PELIP(element, 0, code, NONE());
            } else if (code == kSectionItem && kind == 130) {
                PELIP(element, 1, code, NONE());
            } else {
                // Per-node attributes have no slot 0: every node slot is cleared.
                int nodes = 0;
                GELIDT(element, 209, nodes);
                for (int u = 1; u <= nodes; ++u) {
                    int value = NONE();
                    GELIP(element, u, code, value);
                    if (value != NONE()) PELIP(element, u, code, NONE());
                }
            }
        }
        CURAUX(1, status);
    }
    int released = 0;
    RELARR(array, slot, released);
}

}  // namespace

// --- Material copies -------------------------------------------------------------------------------

bool material_resizable(int MATERIAL) {
    // Looks at the material in the current database. Replacing a record changes its record number,
    // so a user or owner still holding the old one would be left pointing at a deleted record.
    int users = NONE();
    GMATIP(MATERIAL, kUsersItem, users);
    if (users != NONE()) return false;
    for (const int item : kOwnerItems) {
        int owner = NONE();
        GMATIP(MATERIAL, item, owner);
        if (owner != NONE()) return false;
    }
    return true;
}

void rewrite_material(int& MATERIAL, int NUMBER, int TYPE, std::span<const float> VALUES, int COUNT,
                      int& STATUS) {
    STATUS = 0;
    int number = 0, type = 0, stored = kMostReals;
    std::array<float, kMostReals> old{};
    GMATP(MATERIAL, number, type, old, stored);
    // Same size and same type: the values are written in place and the record number stays. A
    // change of type alone also takes the replacement route. A matrix of 6 degrees of freedom
    // stores 2 + 21 = 23 reals and one of 3 stores 2 + 6 = 8, so going from one to the other needs
    // a new record.
    if (stored == COUNT && type == TYPE) {
        PMATP(MATERIAL, NUMBER, TYPE, VALUES, COUNT, STATUS);
        return;
    }
    // Refused before anything is written, so the stored material is unchanged when STATUS is -1.
    if (!material_resizable(MATERIAL)) {
        STATUS = -1;
        return;
    }
    // A record of the new size takes the old one's place: number 0 until the
    // old record, which holds the number, is gone.
    int fresh = NONE();
    NEWMAT(0, TYPE, VALUES, COUNT, fresh, STATUS);
    if (STATUS != 0) return;
    for (const int item : {kTransformationItem, kNameItem, kNextItem}) {
        int value = NONE();
        GMATIP(MATERIAL, item, value);
        PMATIP(fresh, item, value);
    }
    int name = NONE();
    GMATIP(MATERIAL, kNameItem, name);
    if (name != NONE()) {
        int name_type = 0, object = NONE();
        GNAMP(name, name_type, object);
        // The name record points back at its material and must follow the replacement. One that
        // points at another object is left alone.
        if (name_type == kMaterialType && object == MATERIAL) PNAMP(name, kMaterialType, fresh);
    }
    // DELMCH deletes a material together with its chain. Without this cut it would take the
    // followers that fresh now links to.
    PMATIP(MATERIAL, kNextItem, NONE());
    int old_record = MATERIAL;
    DELMCH(old_record);
    MATERIAL = fresh;
    // The old record is gone and its number free, so the new record can now take NUMBER in place
    // of 0.
    PMATP(MATERIAL, NUMBER, TYPE, VALUES, COUNT, STATUS);
}

void XFRMAT(int IGMAT, int& IFEMAT, int IUPD, int ISEL) {
    // Read in full before CURSEL, while the geometry database is still current.
    const std::vector<MaterialData> chain = read_chain(IGMAT);
    int status = 0;
    CURSEL(ISEL, 0, status);
    if (status != 0 || chain.empty()) {
        current_auxiliary();
        return;
    }
    int existing = NONE();
    // Only the head of the chain is looked up by number. The copies behind it are reached through
    // item 116.
    GKYMAT(chain.front().number, existing);
    if (existing != NONE() && IUPD == 0) {
        IFEMAT = existing;
        current_auxiliary();
        return;
    }
    int previous = NONE();
    int copy = existing;
    for (std::size_t k = 0; k < chain.size() && status == 0; ++k) {
        if (copy == NONE()) {
            copy = make_copy(chain[k], status);
            if (status != 0) break;
            if (previous != NONE()) PMATIP(previous, kNextItem, copy);
        } else {
            overwrite_copy(copy, chain[k], status);
            if (status != 0) break;
            // overwrite_copy may have put a new record in place of this copy, so the link from the
            // one before is written again.
            if (previous != NONE()) PMATIP(previous, kNextItem, copy);
        }
        if (k == 0) IFEMAT = copy;
        previous = copy;
        int next = NONE();
        GMATIP(copy, kNextItem, next);
        // Steps along the existing copies. With a geometry chain of three and copies a and b, the
        // rounds overwrite a, overwrite b, then find NONE, make a third copy and link it behind b.
        copy = existing != NONE() ? next : NONE();
    }
    current_auxiliary();
}

void refresh_copy(int MATERIAL) {
    int copy = NONE();
    XFRMAT(MATERIAL, copy, 1, 1);
}

// --- Thickness sections ------------------------------------------------------------------------------

void THKSCT(float T, int& ISECT) {
    // A fresh object for each call, so the sections are read again and changes made since the last
    // call are seen.
    ThicknessSections sections;
    sections.find(T, ISECT);
}

void ThicknessSections::find(float T, int& ISECT) {
    ISECT = NONE();
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) {
        current_auxiliary();
        return;
    }
    if (!loaded_) {
        // From the last section in sequence down to the first of another kind;
        // of equal thicknesses the one found first (the later) answers.
        int n = 0;
        NUMSCT(n);
        for (int k = n; k >= 1; --k) {
            int key = 0;
            const int section = GPTSEQ(kSectionType, 1, k, key);
            if (section == NONE()) break;
            // Taken before the kind is tested, because a new section must be numbered after the
            // last one even when that is of another kind.
            if (k == n) last_number_ = key;
            int number = 0, kind = 0, integer = 0, nr = 1;
            std::array<float, 1> value{};
            GSCTP(section, number, kind, integer, value, nr);
            if (kind != kThicknessKind) break;
            // emplace keeps the entry already there. With kind-8 sections 2, 3 and 4 of thickness
            // 5, 10 and 5, the scan meets 4 first, so thickness 5 answers with section 4, and a
            // new thickness gets number 5.
            if (nr >= 1) by_value_.emplace(value[0], section);
        }
        loaded_ = true;
    }
    // The match is exact, without tolerance: 10.0 and 10.001 get separate sections.
    if (const auto found = by_value_.find(T); found != by_value_.end()) {
        ISECT = found->second;
        current_auxiliary();
        return;
    }
    const std::array<float, 1> value{T};
    const int number = last_number_ + 1;
    NEWSCT(number, kThicknessKind, 0, value, 1, ISECT, status);
    if (status != 0) {
        ISECT = NONE();
    } else {
        // Number and map move on only after NEWSCT succeeded, so a failed attempt uses up no
        // number and a later call tries again.
        last_number_ = number;
        by_value_[T] = ISECT;
    }
    current_auxiliary();
}

// --- Mesh records of an item ----------------------------------------------------------------------

int own_mesh_record(int IP, int KIND) {
    // KIND picks the chain reader and is also the owner kind that own_record compares. Other
    // kinds, such as 120 for points, give NONE.
    switch (KIND) {
    case 130: return own_record(IP, KIND, GMCLIN);
    case 140: return own_record(IP, KIND, GMCSUR);
    case 150: return own_record(IP, KIND, GMCBOD);
    case 210: return own_record(IP, KIND, GMCSDM);
    default: return NONE();
    }
}

// --- Cleared element attributes ----------------------------------------------------------------------

void CLPPNT(int /*IPNT*/, int /*ICODE*/) {}
void CLPLIN(int ILIN, int ICODE) { clear_attribute(ILIN, 130, ICODE); }
void CLPSUR(int ISUR, int ICODE) { clear_attribute(ISUR, 140, ICODE); }
void CLPBOD(int IBOD, int ICODE) { clear_attribute(IBOD, 150, ICODE); }
void CLPSDM(int ISDM, int ICODE) { clear_attribute(ISDM, 210, ICODE); }
void CLRELN(int ILIN, int ICODE) { CLPLIN(ILIN, ICODE); }
void CLRESU(int ISUR, int ICODE) { CLPSUR(ISUR, ICODE); }
void CLREBO(int IBOD, int ICODE) { CLPBOD(IBOD, ICODE); }
void CLRESD(int ISDM, int ICODE) { CLPSDM(ISDM, ICODE); }

}  // namespace vantel
