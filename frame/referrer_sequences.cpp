/*
 * Keeps usage lists by walking and editing linked sequences. add_referrer and drop_referrer reach
 * the owner's head through the accessors passed in, so the same code serves different owner types.
 * Uses are counted by repetition: an add inserts without looking for an equal member, a drop takes
 * out at most one, and REMSEQ clears all matches.
 */
#include "frame/referrer_sequences.h"

#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kUsers = 114;

}  // namespace

// A head that cannot be made (a full directory) leaves the owner without one.
void add_referrer(int OWNER, int IITEM, int ITYPE, void (*GET)(int, int, int&), void (*PUT)(int, int, int)) {
    if (OWNER == NONE()) return;
    int head = NONE();
    GET(OWNER, kUsers, head);
    int status = 0;
    if (head == NONE()) {
        NEQSEQ(head, status);
        if (head == NONE()) return;
        // Stored before the insert, so that later calls find this head instead of making another.
        PUT(OWNER, kUsers, head);
    }
    INSSEQ(head, IITEM, ITYPE, status);
}

void drop_referrer(int OWNER, int IITEM, int ITYPE, void (*GET)(int, int, int&), void (*PUT)(int, int, int)) {
    if (OWNER == NONE()) return;
    int head = NONE();
    GET(OWNER, kUsers, head);
    if (head == NONE()) return;
    int member = NONE();
    GSQNXT(head, member);
    for (; member != NONE(); GSQNXT(member, member)) {
        int item = NONE();
        int kind = 0;
        GSQDAT(member, item, kind);
        if (item == IITEM && kind == ITYPE) break;
    }
    // The walk ran off the end without a match, so the sequence stays as it is.
    if (member == NONE()) return;
    RMSEQL(member);
    DELSEQ(member);
    int first = NONE();
    GSQNXT(head, first);
    if (first != NONE()) return;
    DELSEQ(head);
    // Clears the reference to the deleted head; the next add_referrer then starts a new sequence.
    PUT(OWNER, kUsers, NONE());
}

void CNTMAT(int IMAT, int IITEM, int ITYPE) { add_referrer(IMAT, IITEM, ITYPE, GMATIP, PMATIP); }

void CNTTRN(int ITRN, int IITEM, int ITYPE) { add_referrer(ITRN, IITEM, ITYPE, GTRNI2, PTRNIP); }

void drop_transformation_user(int ITRN, int IITEM, int ITYPE) { drop_referrer(ITRN, IITEM, ITYPE, GTRNI2, PTRNIP); }

void REMSEQ(int& HEAD, int IPTR, int ITYPE) {
    if (HEAD == NONE()) return;
    int member = NONE();
    GSQNXT(HEAD, member);
    while (member != NONE()) {
        // The successor is read first, because member may be deleted below.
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
    // Unlike drop_referrer, this writes no owner record; that is left to the caller.
    if (first == NONE()) DELSEQ(HEAD);
}

}  // namespace vantel
