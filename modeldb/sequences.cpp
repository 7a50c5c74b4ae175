// Sequences: circular two-way lists of sequence records (type 200) in an
// auxiliary, one head and any number of members, each member standing for one
// item of the model. And the small routines that reach the records of a type
// by their position in the order of search key 1.
#include <span>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Sequence record words; part of the model file format.
constexpr int kItem = 0;      // the item a member stands for; NONE in a head
constexpr int kKind = 1;      // 0 in a head, the caller's code in a member
constexpr int kPrevious = 2;  // list links, NONE while a member is in no list
constexpr int kNext = 3;
constexpr int kOwned1 = 4;    // further sequence records owned by a member, or NONE
constexpr int kOwned2 = 5;
constexpr int kWords = 6;

constexpr int kType = pg::type::kSequence;

struct Record {
    int words[kWords];
};

Record read(int PTR) {
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, PTR, A, LEN);
    Record r{};
    GEINAR(A, 0, LEN, r.words, kWords);
    return r;
}

// A new record with the six words given, a head's list links pointing at
// the record itself (HEAD); NONE with STATUS set on failure.
int make(Record r, bool head, std::string_view routine, int& STATUS) {
    NewPlace place;
    const int P = new_instance_placed(kType, kWords, STATUS, place);
    CHKPGE(STATUS, routine);
    if (STATUS != 0) return NONE();
    if (head) {
        r.words[kPrevious] = P;
        r.words[kNext] = P;
    }
    // Where the record was made behind the last one, its words are where
    // NEWDAT left them.
    int A = place.A;
    int LEN = kWords;
    if (A == NONE()) BUFDAT(kType, P, A, LEN);
    PUINAR(A, 0, LEN, r.words, kWords);
    return P;
}

int kind_of(int PTR) { return read(PTR).words[kKind]; }

}  // namespace

void NEQSEQ(int& PTR, int& STATUS) {
    PTR = make(Record{{NONE(), 0, NONE(), NONE(), NONE(), NONE()}}, true, "NEQSEQ", STATUS);
}

void NEWSEQ(int ITEM, int KIND, int& PTR, int& STATUS) {
    if (KIND == 0) pg::illegal_value("KIND", KIND, "NEWSEQ");
    PTR = make(Record{{ITEM, KIND, NONE(), NONE(), NONE(), NONE()}}, false, "NEWSEQ", STATUS);
}

void INSSEQ(int AFTER, int ITEM, int KIND, int& STATUS) {
    int member = NONE();
    NEWSEQ(ITEM, KIND, member, STATUS);
    if (member == NONE()) return;
    INSTWL(kType, kNext, kPrevious, AFTER, member);
}

void RMSEQL(int PTR) { REMTWL(kType, kNext, kPrevious, PTR); }

void DELSEQ(int& PTR) {
    const Record r = read(PTR);
    if (r.words[kKind] != 0) {
        if (r.words[kPrevious] != NONE()) {
            MSGPUT("TRYING TO DELETE MEMBER OF SEQUENCE");
            MSGUSE(5);
            return;
        }
        if (r.words[kOwned1] != NONE()) DELDAT(kType, r.words[kOwned1]);
        if (r.words[kOwned2] != NONE()) DELDAT(kType, r.words[kOwned2]);
    } else if (r.words[kPrevious] != PTR) {
        MSGPUT("TRYING TO DELETE HEAD OF");
        MSGPUT("NONEMPTY SEQUENCE");
        SYSERR("DELSEQ");
    }
    DELDAT(kType, PTR);
    PTR = NONE();
}

void GSQNXT(int PTR, int& NEXT) {
    const int next = read(PTR).words[kNext];
    NEXT = next == NONE() || kind_of(next) == 0 ? NONE() : next;
}

void GNXSEQ(int PTR, int& NEXT) {
    if (read(PTR).words[kNext] == NONE()) {
        MSGPUT("ELEMENT NOT IN ANY SEQUENCE. NO NEXT EXIST");
        MSGUSE(0);
        NEXT = NONE();
        return;
    }
    GSQNXT(PTR, NEXT);
}

void GSQDAT(int PTR, int& ITEM, int& KIND) {
    const Record r = read(PTR);
    ITEM = r.words[kItem];
    KIND = r.words[kKind];
}

// --- Key-order access ---------------------------------------------------------------------

namespace {

int in_key_order(int TYPE, int N) {
    int value = 0;
    return GPTSEQ(TYPE, 1, N, value);
}

}  // namespace

void GSQNOD(int N, int& PTR) { PTR = in_key_order(pg::type::kNode, N); }
int nodes_in_key_order(int FIRST, std::span<int> NODES) { return GPTRUN(pg::type::kNode, 1, FIRST, NODES); }
void GSQELM(int N, int& PTR) { PTR = in_key_order(pg::type::kElement, N); }
void GSQSCT(int N, int& PTR) { PTR = in_key_order(pg::type::kSection, N); }
void GSQMAT(int N, int& PTR) { PTR = in_key_order(pg::type::kMaterial, N); }
void GSQTRN(int N, int& PTR) { PTR = in_key_order(pg::type::kTransformation, N); }
void GSQECC(int N, int& PTR) { PTR = in_key_order(pg::type::kEccentricity, N); }
void GSQLOD(int N, int& PTR) { PTR = in_key_order(pg::type::kLoadCase, N); }

void GNXSQR(int& PTR) { PTR = GPTNXT(pg::type::kSet, PTR == NONE() ? 1 : PTR); }

}  // namespace vantel
