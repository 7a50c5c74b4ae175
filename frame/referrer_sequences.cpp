#include "frame/referrer_sequences.h"

#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kUsers = 114;

using Getter = void (*)(int, int, int&);
using Putter = void (*)(int, int, int);

// Adds (IITEM, ITYPE) to the referrer sequence of OWNER, making the head when
// the owner has none. A head that cannot be made (a full directory) leaves the
// owner without one.
void register_user(int owner, int IITEM, int ITYPE, Getter get, Putter put) {
    if (owner == NONE()) return;
    int head = NONE();
    get(owner, kUsers, head);
    int status = 0;
    if (head == NONE()) {
        NEQSEQ(head, status);
        if (head == NONE()) return;
        put(owner, kUsers, head);
    }
    INSSEQ(head, IITEM, ITYPE, status);
}

}  // namespace

void CNTMAT(int IMAT, int IITEM, int ITYPE) { register_user(IMAT, IITEM, ITYPE, GMATIP, PMATIP); }

void CNTTRN(int ITRN, int IITEM, int ITYPE) { register_user(ITRN, IITEM, ITYPE, GTRNI2, PTRNIP); }

void REMSEQ(int& HEAD, int IPTR, int ITYPE) {
    if (HEAD == NONE()) return;
    int member = NONE();
    GSQNXT(HEAD, member);
    while (member != NONE()) {
        int next = NONE();
        GSQNXT(member, next);
        int item = NONE();
        int kind = 0;
        GSQDAT(member, item, kind);
        if (item == IPTR && kind == ITYPE) {
            RMSEQL(member);
            DELSEQ(member);
        }
        member = next;
    }
    int first = NONE();
    GSQNXT(HEAD, first);
    if (first == NONE()) DELSEQ(HEAD);
}

}  // namespace vantel
