// Concept records and concept attribute records.
#include "modeldb/concepts.h"

#include <span>
#include <string>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kConcept = pg::type::kConcept;
constexpr int kAttribute = pg::type::kConceptAttribute;

using Record = pg::RecordWords;

// Word I (0..13) of a concept record, through the layout table.
int w(int i) { return pg::layouts().concept_record.word[static_cast<std::size_t>(i)]; }

int geti(const Record& r, int k) {
    int v = 0;
    GEINVA(r.a, k, r.len, v);
    return v;
}

void puti(const Record& r, int k, int v) { PUINVA(r.a, k, r.len, v); }

// A new record of TYPE; a full model file is returned as -12, other failures stop.
int make(int type, int nwords, int& STATUS, std::string_view routine) {
    STATUS = 0;
    const int p = NEWDAT(type, nwords, STATUS);
    CHKPGE(STATUS, routine);
    return STATUS == 0 ? p : NONE();
}

// Walks the attribute records in storage order until one other than REC refers to NAME. The cost
// grows with the number of attributes, so DELSCA asks only when the name has no recorded owner.
bool used_by_other_attribute(int NAME, int REC) {
    const auto& l = pg::layouts().concept_attribute;
    for (int p = GPTNXT(kAttribute, 1); p != NONE(); p = GPTNXT(kAttribute, p))
        if (p != REC && geti(pg::bring_record(kAttribute, p, "DELSCA"), l.name) == NAME) return true;
    return false;
}

}  // namespace

// --- Concept records ------------------------------------------------------------------

void NEWSCO(int VALUE, int W0, int W3, int W4, int W5, int W6, int W7, int W8, int W9, int W13, int W12,
            int& REC, int& STATUS) {
    REC = make(kConcept, pg::layouts().concept_record.length, STATUS, "NEWSCO");
    if (REC == NONE()) return;
    const Record r = pg::bring_record(kConcept, REC, "NEWSCO");
    // Listed in word order 0 to 13, unlike the parameters, where VALUE comes before W0 and W13
    // before W12. All are plain integers, so the compiler will not notice two that are swapped.
    const int values[14] = {W0, VALUE, NONE(), W3, W4, W5, W6, W7, W8, W9, NONE(), -1, W12, W13};
    for (int i = 0; i < 14; ++i) puti(r, w(i), values[i]);
}

void GETSCO(int REC, int& VALUE, int& W0, int& W2, int& W3, int& W4, int& W5, int& W6, int& W7, int& W8,
            int& W9, int& W10, int& W11, int& W13, int& W12) {
    const Record r = pg::bring_record(kConcept, REC, "GETSCO");
    W0 = geti(r, w(0));
    VALUE = geti(r, w(1));
    W2 = geti(r, w(2));
    W3 = geti(r, w(3));
    W4 = geti(r, w(4));
    W5 = geti(r, w(5));
    W6 = geti(r, w(6));
    W7 = geti(r, w(7));
    W8 = geti(r, w(8));
    W9 = geti(r, w(9));
    W10 = geti(r, w(10));
    W11 = geti(r, w(11));
    // Words 12 and 13 are the last two parameters in reverse order; a call must pass W13 first, as
    // for NEWSCO and PDSCO3.
    W12 = geti(r, w(12));
    W13 = geti(r, w(13));
}

void GESCOP(int REC, int& VALUE) { VALUE = geti(pg::bring_record(kConcept, REC, "GESCOP"), w(1)); }

void PDISCO(int REC, int VALUE) { puti(pg::bring_record(kConcept, REC, "PDISCO"), w(1), VALUE); }

void PDSCO1(int REC, int W6, int W7) {
    const Record r = pg::bring_record(kConcept, REC, "PDSCO1");
    puti(r, w(6), W6);
    puti(r, w(7), W7);
}

void PDSCO2(int REC, int W3, int W4, int W5, int W8, int W9) {
    const Record r = pg::bring_record(kConcept, REC, "PDSCO2");
    puti(r, w(3), W3);
    puti(r, w(4), W4);
    puti(r, w(5), W5);
    puti(r, w(8), W8);
    puti(r, w(9), W9);
}

void PDSCO3(int REC, int W13, int W12) {
    const Record r = pg::bring_record(kConcept, REC, "PDSCO3");
    puti(r, w(13), W13);
    puti(r, w(12), W12);
}

void PDSCO4(int REC, int W0) { puti(pg::bring_record(kConcept, REC, "PDSCO4"), w(0), W0); }

// Replaces the NONE and -1 that NEWSCO puts in words 10 and 11.
void PDSCO5(int REC, int W10, int W11) {
    const Record r = pg::bring_record(kConcept, REC, "PDSCO5");
    puti(r, w(10), W10);
    puti(r, w(11), W11);
}

void FNDSCO(int VALUE, int& REC) {
    // REC itself is the loop variable, so running off the end leaves NONE in it. When several
    // records share VALUE, the first in storage order wins.
    for (REC = GPTNXT(kConcept, 1); REC != NONE(); REC = GPTNXT(kConcept, REC))
        if (geti(pg::bring_record(kConcept, REC, "FNDSCO"), w(1)) == VALUE) return;
}

// --- Concept attributes --------------------------------------------------------------------

void NEWSCA(int VALUE, int NAME, int KIND, std::span<const float> REALS, int NR, int& REC, int& STATUS) {
    const auto& l = pg::layouts().concept_attribute;
    // Must come before make, because NR is added to the record's length: a negative NR would ask
    // for a record too short for its fixed words.
    if (NR < 0 || static_cast<std::size_t>(NR) > REALS.size()) pg::illegal_value("NR", NR, "NEWSCA");
    // The reals are the tail of the record, so its length is their starting word plus NR.
    REC = make(kAttribute, l.reals + NR, STATUS, "NEWSCA");
    if (REC == NONE()) return;
    const Record r = pg::bring_record(kAttribute, REC, "NEWSCA");
    puti(r, l.name, NAME);
    puti(r, l.value, VALUE);
    puti(r, l.description, NONE());
    puti(r, l.kind, KIND);
    puti(r, l.nreal, NR);
    PUREAR(r.a, l.reals, r.len, REALS, NR);
}

void GETSCA(int REC, int& VALUE, int& NAME, int& DESC, int& KIND, std::span<float> REALS, int& NR) {
    const auto& l = pg::layouts().concept_attribute;
    const Record r = pg::bring_record(kAttribute, REC, "GETSCA");
    NR = geti(r, l.nreal);
    // A negative stored count becomes a huge unsigned number in the cast and is refused by the
    // same test. REALS may be larger than NR; only the first NR values are filled.
    if (static_cast<std::size_t>(NR) > REALS.size()) pg::illegal_value("NR", NR, "GETSCA");
    NAME = geti(r, l.name);
    VALUE = geti(r, l.value);
    DESC = geti(r, l.description);
    KIND = geti(r, l.kind);
    GEREAR(r.a, l.reals, r.len, REALS, NR);
}

void PDISCA(int REC, int VALUE) { puti(pg::bring_record(kAttribute, REC, "PDISCA"), pg::layouts().concept_attribute.value, VALUE); }

// Both VALUE and KIND must match, as one value may occur with several kinds. REC ends as NONE when
// the walk finds no such pair.
void FNDSCA(int VALUE, int KIND, int& REC) {
    const auto& l = pg::layouts().concept_attribute;
    for (REC = GPTNXT(kAttribute, 1); REC != NONE(); REC = GPTNXT(kAttribute, REC)) {
        const Record r = pg::bring_record(kAttribute, REC, "FNDSCA");
        if (geti(r, l.value) == VALUE && geti(r, l.kind) == KIND) return;
    }
}

void DELSCA(int REC) {
    if (REC == NONE()) return;
    const auto& l = pg::layouts().concept_attribute;
    const Record r = pg::bring_record(kAttribute, REC, "DELSCA");
    // The name and description references are taken out first, since they are lost once the record
    // is deleted.
    const int name = geti(r, l.name);
    const int desc = geti(r, l.description);
    if (name != NONE()) {
        // A name is deleted only by its owner: this attribute, or nobody else.
        int type = 0, object = NONE();
        GNAMP(name, type, object);
        const bool own = type == kAttribute && object == REC;
        // A name recorded as belonging to some other object is left alone. One without an owner
        // goes only if no other attribute refers to it, otherwise that attribute would be left
        // with a dead reference.
        if (own || (object == NONE() && !used_by_other_attribute(name, REC))) DELNAM(name);
    }
    // Descriptions form a chain, each giving the next. The next reference is read before the
    // current description is deleted, because it is stored in the one being removed; an attribute
    // without a description skips the loop.
    for (int d = desc; d != NONE();) {
        std::string none;
        int nchar = 0, next = NONE();
        GDADES(d, none, nchar, next);
        DELDAT(pg::type::kDescription, d);
        d = next;
    }
    DELDAT(kAttribute, REC);
}

}  // namespace vantel
