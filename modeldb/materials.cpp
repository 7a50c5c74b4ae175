/*
 * Creates, reads, rewrites, links and deletes three families of numbered records, addressing each
 * field through word positions taken from the shared layout table. The create routines share one
 * path: check the caller's span, let make_numbered refuse a number or give a pointer, bring the
 * record, fill its words, then set search key 1 from the number. The rewrite routines make their
 * checks before the first write, so a refused number leaves the record as it was. The layouts must
 * be in place before a routine here runs, and the records touched are those of the current
 * database.
 */
#include "modeldb/materials.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "modeldb/property_records_internal.h"

namespace vantel {

namespace {

constexpr int kMaterialType = pg::type::kMaterial;
constexpr int kSectionType = pg::type::kSection;
constexpr int kTransformationType = pg::type::kTransformation;

// The statuses of a number already in use.
constexpr int kMaterialInUse = -1090;
constexpr int kSectionInUse = -1070;
constexpr int kTransformationInUse = -1060;

constexpr int kTransformationReals = 12;

// The layouts are looked up at each call and not held in constants, because the library computes
// them at start-up, after constants of this file would have been set.
const pg::MaterialLayout& material() { return pg::layouts().material; }
const pg::SectionLayout& section() { return pg::layouts().section; }
const pg::TransformationLayout& transformation() { return pg::layouts().transformation; }

// Real I (from 0) of an array of reals starting at word FIRST.
int real_word(int first, int i) { return first + i * pg::layouts().wpr; }

using pg::get_reals;
using pg::put_reals;

// The reals a caller may read: the smaller of its capacity and the stored count.
int readable(std::span<float> reals, int capacity, int stored, std::string_view routine) {
    // The smaller count wins and a negative one becomes 0: capacity 2 with 5 stored gives 2,
    // capacity 8 with 5 stored gives 5, capacity -1 gives 0.
    const int n = std::min(capacity, stored);
    // The span is checked against the count about to be copied, not the capacity the caller
    // stated, so a capacity above the span's size passes as long as the stored reals fit.
    pg::require_room(reals.size(), std::max(n, 0), "NR", routine);
    return std::max(n, 0);
}

// A rewrite keeps the record's kind and its number of reals; anything else
// would leave a record whose length no longer matches its contents.
void check_rewrite(const pg::RecordWords& w, int kind_word, int kind, int count_word, int count,
                   std::string_view array, std::string_view routine) {
    // The kind is compared first, so a wrong kind is reported as such even when the count differs
    // too.
    if (w.get(kind_word) != kind) {
        SPGMSG(-11);
        SYSERR(routine);
    }
    const int stored = w.get(count_word);
    if (stored != count) {
        // The message carries the array name, then the count given, then the count stored.
        SPGMSG(-9);
        MSGTXT(array);
        MSGINT(count);
        MSGINT(stored);
        SYSERR(routine);
    }
}

// --- Material references by item code ------------------------------------------------

struct OwnerItem {
    int item;
    // The record type that stands for this item in a material's owner-type word.
    int owner_type;
};
// Owners of a material: element, point, line, surface, body.
constexpr std::array<OwnerItem, 5> kOwnerItems{{{117, 20}, {130, 120}, {131, 130}, {132, 140}, {133, 150}}};

// A null result is an expected answer: it tells GMATIP and PMATIP that the item is not an owner
// item and has to be resolved by material_word.
const OwnerItem* owner_item(int item) {
    for (const OwnerItem& o : kOwnerItems)
        if (o.item == item) return &o;
    return nullptr;
}

// The word of a plain reference item of a material.
int material_word(int item, std::string_view routine) {
    const pg::MaterialLayout& m = material();
    switch (item) {
        case 3: return m.item3;
        case 114: return m.users;
        case 115: return m.item115;
        case 116: return m.next;
        // No return follows, so this relies on illegal_value ending the run; the same holds at the
        // end of users_or_reference.
        default: pg::illegal_value("LIP", item, routine);
    }
}

// Items 114 and 115 of a section or a transformation.
int users_or_reference(int item, int users, int item115, std::string_view routine) {
    if (item == 114) return users;
    if (item == 115) return item115;
    pg::illegal_value("LIP", item, routine);
}

}  // namespace

// --- Materials -------------------------------------------------------------------------------

void NEWMAT(int NUMBER, int KIND, std::span<const float> REALS, int NR, int& MATERIAL, int& STATUS) {
    const pg::MaterialLayout& m = material();
    // The pointer is NONE from the start and set only as the last step, so an early return hands
    // back no record.
    MATERIAL = NONE();
    STATUS = 0;
    pg::require_room(REALS.size(), NR, "NR", "NEWMAT");
    // The word position just past the last real is also the record length. With the reals starting
    // at word 9, one word per real and NR 3, the record is made 12 words long.
    const int p =
        pg::make_numbered(kMaterialType, m.number, NUMBER, real_word(m.reals, NR), kMaterialInUse, STATUS, "NEWMAT");
    if (p == NONE()) return;
    const pg::RecordWords w = pg::bring_record(kMaterialType, p, "NEWMAT");
    w.put(m.number, NUMBER);
    w.put(m.kind, KIND);
    for (int word : {m.users, m.item115, m.next, m.item3, m.owner}) w.put(word, NONE());
    // -1 matches no type in kOwnerItems, so each of the five owner items reads NONE until PMATIP
    // sets an owner.
    w.put(m.owner_type, -1);
    w.put(m.nreal, NR);
    put_reals(w, m.reals, REALS, NR);
    // The number is held twice, in its word and as search key 1. Whatever changes the word must
    // change the key as well, or access in key order would go by an outdated number.
    CNGKEY(kMaterialType, p, 1, NUMBER);
    MATERIAL = p;
}

void GMATP(int MATERIAL, int& NUMBER, int& KIND, std::span<float> REALS, int& NR) {
    const pg::MaterialLayout& m = material();
    const pg::RecordWords w = pg::bring_record(kMaterialType, MATERIAL, "GMATP");
    NUMBER = w.get(m.number);
    KIND = w.get(m.kind);
    // NR changes meaning here, from the room offered to the number of reals copied, and the copy
    // below depends on the new value.
    NR = readable(REALS, NR, w.get(m.nreal), "GMATP");
    get_reals(w, m.reals, REALS, NR);
}

// Goes through GMATP with a capacity of 0, so no real is copied; the one-element array only serves
// as a span to pass.
int material_number(int MATERIAL) {
    int number = 0, kind = 0, count = 0;
    std::array<float, 1> none{};
    GMATP(MATERIAL, number, kind, none, count);
    return number;
}

void PMATP(int MATERIAL, int NUMBER, int KIND, std::span<const float> REALS, int NR, int& STATUS) {
    const pg::MaterialLayout& m = material();
    STATUS = 0;
    const pg::RecordWords w = pg::bring_record(kMaterialType, MATERIAL, "PMATP");
    // The kind and count checks stop the run, while a number in use only sets STATUS; a caller has
    // to handle just the latter.
    check_rewrite(w, m.kind, KIND, m.nreal, NR, "ARRMAT", "PMATP");
    pg::require_room(REALS.size(), NR, "NR", "PMATP");
    // Passing MATERIAL leaves the record itself out of the search, so a rewrite that keeps its
    // present number is not refused.
    if (pg::number_in_use(kMaterialType, m.number, NUMBER, MATERIAL)) {
        STATUS = kMaterialInUse;
        return;
    }
    // The record is brought again after the number search, so the writes do not rest on words
    // fetched before it.
    const pg::RecordWords v = pg::bring_record(kMaterialType, MATERIAL, "PMATP");
    v.put(m.number, NUMBER);
    v.put(m.kind, KIND);
    v.put(m.nreal, NR);
    put_reals(v, m.reals, REALS, NR);
    CNGKEY(kMaterialType, MATERIAL, 1, NUMBER);
}

// The five owner items share one word, and the owner-type word says which of them it answers. With
// an owner of type 130 (a line), item 131 gives the pointer and item 117 gives NONE.
void GMATIP(int MATERIAL, int ITEM, int& VALUE) {
    const pg::MaterialLayout& m = material();
    const OwnerItem* owner = owner_item(ITEM);
    const int word = owner != nullptr ? m.owner : material_word(ITEM, "GMATIP");
    const pg::RecordWords w = pg::bring_record(kMaterialType, MATERIAL, "GMATIP");
    if (owner != nullptr && w.get(m.owner_type) != owner->owner_type) {
        VALUE = NONE();
        return;
    }
    VALUE = w.get(word);
}

// A material has one owner at a time: writing an owner item replaces the previous owner, whatever
// its kind. After item 132 is written the type is 140, so item 117 then reads NONE. The type is
// set even when VALUE is NONE.
void PMATIP(int MATERIAL, int ITEM, int VALUE) {
    const pg::MaterialLayout& m = material();
    const OwnerItem* owner = owner_item(ITEM);
    const int word = owner != nullptr ? m.owner : material_word(ITEM, "PMATIP");
    const pg::RecordWords w = pg::bring_record(kMaterialType, MATERIAL, "PMATIP");
    w.put(word, VALUE);
    if (owner != nullptr) w.put(m.owner_type, owner->owner_type);
}

void GKYMAT(int NUMBER, int& MATERIAL) { MATERIAL = pg::find_numbered(kMaterialType, material().number, NUMBER); }

void NUMMAT(int& COUNT) { COUNT = pg::record_count(kMaterialType); }

void DELMCH(int& MATERIAL) {
    // A chain cannot hold more records than there are materials; a longer walk
    // means the links loop, and deleting on would touch freed blocks.
    int left = pg::record_count(kMaterialType);
    while (MATERIAL != NONE()) {
        // The count is taken before the first deletion: with 3 materials, three turns pass and a
        // fourth stops the run.
        if (left-- <= 0) pg::illegal_value("MATERIAL", MATERIAL, "DELMCH");
        // The link must be read before DELDAT, since the record that holds it is gone afterwards.
        const int next = pg::bring_record(kMaterialType, MATERIAL, "DELMCH").get(material().next);
        DELDAT(kMaterialType, MATERIAL);
        MATERIAL = next;
    }
}

// --- Cross-sections ----------------------------------------------------------------------------

void NEWSCT(int NUMBER, int KIND, int INTEGER, std::span<const float> REALS, int NR, int& SECTION,
            int& STATUS) {
    const pg::SectionLayout& s = section();
    SECTION = NONE();
    STATUS = 0;
    pg::require_room(REALS.size(), NR, "NR", "NEWSCT");
    // Same length rule as in NEWMAT, but from the section's own first real word: with 6 words
    // ahead of the reals and NR 4, one word each, the record has 10 words.
    const int p =
        pg::make_numbered(kSectionType, s.number, NUMBER, real_word(s.reals, NR), kSectionInUse, STATUS, "NEWSCT");
    if (p == NONE()) return;
    const pg::RecordWords w = pg::bring_record(kSectionType, p, "NEWSCT");
    w.put(s.number, NUMBER);
    w.put(s.kind, KIND);
    w.put(s.extra, INTEGER);
    w.put(s.users, NONE());
    w.put(s.item115, NONE());
    w.put(s.nreal, NR);
    put_reals(w, s.reals, REALS, NR);
    CNGKEY(kSectionType, p, 1, NUMBER);
    SECTION = p;
}

void GSCTP(int SECTION, int& NUMBER, int& KIND, int& INTEGER, std::span<float> REALS, int& NR) {
    const pg::SectionLayout& s = section();
    const pg::RecordWords w = pg::bring_record(kSectionType, SECTION, "GSCTP");
    NUMBER = w.get(s.number);
    KIND = w.get(s.kind);
    INTEGER = w.get(s.extra);
    NR = readable(REALS, NR, w.get(s.nreal), "GSCTP");
    get_reals(w, s.reals, REALS, NR);
}

// Works as material_number does, with capacity 0 so that no reals are copied.
int section_number(int SECTION) {
    int number = 0, kind = 0, integer = 0, count = 0;
    std::array<float, 1> none{};
    GSCTP(SECTION, number, kind, integer, none, count);
    return number;
}

void PSCTP(int SECTION, int NUMBER, int KIND, int INTEGER, std::span<const float> REALS, int NR,
           int& STATUS) {
    const pg::SectionLayout& s = section();
    STATUS = 0;
    const pg::RecordWords w = pg::bring_record(kSectionType, SECTION, "PSCTP");
    // INTEGER is not among the checked values: unlike the kind and the count, it may change in a
    // rewrite.
    check_rewrite(w, s.kind, KIND, s.nreal, NR, "ARRSCT", "PSCTP");
    pg::require_room(REALS.size(), NR, "NR", "PSCTP");
    if (pg::number_in_use(kSectionType, s.number, NUMBER, SECTION)) {
        STATUS = kSectionInUse;
        return;
    }
    const pg::RecordWords v = pg::bring_record(kSectionType, SECTION, "PSCTP");
    v.put(s.number, NUMBER);
    v.put(s.kind, KIND);
    v.put(s.extra, INTEGER);
    v.put(s.nreal, NR);
    put_reals(v, s.reals, REALS, NR);
    CNGKEY(kSectionType, SECTION, 1, NUMBER);
}

void GSCTIP(int SECTION, int ITEM, int& VALUE) {
    // The item is resolved before the record is brought, so an unknown code stops the run without
    // touching the record.
    const int word = users_or_reference(ITEM, section().users, section().item115, "GSCTIP");
    VALUE = pg::bring_record(kSectionType, SECTION, "GSCTIP").get(word);
}

void PSCTIP(int SECTION, int ITEM, int VALUE) {
    const int word = users_or_reference(ITEM, section().users, section().item115, "PSCTIP");
    pg::bring_record(kSectionType, SECTION, "PSCTIP").put(word, VALUE);
}

void GKYSCT(int NUMBER, int& SECTION) { SECTION = pg::find_numbered(kSectionType, section().number, NUMBER); }

void NUMSCT(int& COUNT) { COUNT = pg::record_count(kSectionType); }

// Nothing here clears references to the section or looks at its users item; the caller has to deal
// with them.
void DELSCT(int SECTION) { DELDAT(kSectionType, SECTION); }

// --- Transformations ------------------------------------------------------------------------------

void NEWTRN(int NUMBER, std::span<const float> REALS, int& TRANSFORMATION, int& STATUS) {
    const pg::TransformationLayout& t = transformation();
    TRANSFORMATION = NONE();
    STATUS = 0;
    pg::require_room(REALS.size(), kTransformationReals, "REALS", "NEWTRN");
    // The length comes straight from the layout, because a transformation has a fixed number of
    // reals and stores no count.
    const int p =
        pg::make_numbered(kTransformationType, t.number, NUMBER, t.length, kTransformationInUse, STATUS, "NEWTRN");
    if (p == NONE()) return;
    const pg::RecordWords w = pg::bring_record(kTransformationType, p, "NEWTRN");
    w.put(t.number, NUMBER);
    w.put(t.users, NONE());
    w.put(t.item115, NONE());
    w.put(t.kind, 1);
    w.put(t.flag, 0);
    put_reals(w, t.reals, REALS, kTransformationReals);
    CNGKEY(kTransformationType, p, 1, NUMBER);
    TRANSFORMATION = p;
}

void GTRNMX(int TRANSFORMATION, int& NUMBER, std::span<float> REALS) {
    const pg::TransformationLayout& t = transformation();
    pg::require_room(REALS.size(), kTransformationReals, "REALS", "GTRNMX");
    const pg::RecordWords w = pg::bring_record(kTransformationType, TRANSFORMATION, "GTRNMX");
    NUMBER = w.get(t.number);
    get_reals(w, t.reals, REALS, kTransformationReals);
}

// Needs no check_rewrite, as the count is fixed and no kind is passed; the kind, flag and
// references keep their values.
void PTRNMX(int TRANSFORMATION, int NUMBER, std::span<const float> REALS, int& STATUS) {
    const pg::TransformationLayout& t = transformation();
    STATUS = 0;
    pg::require_room(REALS.size(), kTransformationReals, "REALS", "PTRNMX");
    if (pg::number_in_use(kTransformationType, t.number, NUMBER, TRANSFORMATION)) {
        STATUS = kTransformationInUse;
        return;
    }
    const pg::RecordWords w = pg::bring_record(kTransformationType, TRANSFORMATION, "PTRNMX");
    w.put(t.number, NUMBER);
    put_reals(w, t.reals, REALS, kTransformationReals);
    CNGKEY(kTransformationType, TRANSFORMATION, 1, NUMBER);
}

void GTRNW1(int TRANSFORMATION, int& KIND) {
    KIND = pg::bring_record(kTransformationType, TRANSFORMATION, "GTRNW1").get(transformation().kind);
}

void PTRNW1(int TRANSFORMATION, int KIND) {
    pg::bring_record(kTransformationType, TRANSFORMATION, "PTRNW1").put(transformation().kind, KIND);
}

// VALUE is input or output depending on FLAG, so a caller that reads must pass 0, or its
// variable's old content is stored.
void GPTRNW(int FLAG, int TRANSFORMATION, int& VALUE) {
    const pg::RecordWords w = pg::bring_record(kTransformationType, TRANSFORMATION, "GPTRNW");
    if (FLAG != 0) {
        w.put(transformation().flag, VALUE);
    } else {
        VALUE = w.get(transformation().flag);
    }
}

void GTRNIP(int TRANSFORMATION, int ITEM, int& VALUE) {
    const pg::TransformationLayout& t = transformation();
    const int word = users_or_reference(ITEM, t.users, t.item115, "GTRNIP");
    VALUE = pg::bring_record(kTransformationType, TRANSFORMATION, "GTRNIP").get(word);
}

void PTRNIP(int TRANSFORMATION, int ITEM, int VALUE) {
    const pg::TransformationLayout& t = transformation();
    const int word = users_or_reference(ITEM, t.users, t.item115, "PTRNIP");
    pg::bring_record(kTransformationType, TRANSFORMATION, "PTRNIP").put(word, VALUE);
}

void GTRNI2(int TRANSFORMATION, int ITEM, int& VALUE) { GTRNIP(TRANSFORMATION, ITEM, VALUE); }

void PTRNI2(int TRANSFORMATION, int ITEM, int VALUE) { PTRNIP(TRANSFORMATION, ITEM, VALUE); }

void GKYTRN(int NUMBER, int& TRANSFORMATION) {
    TRANSFORMATION = pg::find_numbered(kTransformationType, transformation().number, NUMBER);
}

void NUMTRN(int& COUNT) { COUNT = pg::record_count(kTransformationType); }

// As with DELSCT, references to the transformation are left for the caller to clear.
void DELTRN(int TRANSFORMATION) { DELDAT(kTransformationType, TRANSFORMATION); }

}  // namespace vantel
