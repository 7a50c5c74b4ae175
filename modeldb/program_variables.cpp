// Program variables: integer and real slots kept in the model file's program
// variables record (type 1020, root directory), where the program frame keeps
// its run counters and saved settings between runs.
#include <cstdint>
#include <random>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The program variables record brought in with the root directory current.
struct Variables {
    int A = 0;
    int LEN = 0;
};

// False (STATUS -35) when no model file is open: the emergency save may ask
// before the model is opened and must then be told, not stopped.
bool bring_in(Variables& r, std::string_view routine, int& STATUS) {
    STATUS = 0;
    if (!pg::position().file_open) {
        STATUS = -35;
        return false;
    }
    pg::make_root_current(routine);
    const int P = GPTNXT(pg::type::kProgramVariables, 1);
    if (P == NONE()) {
        SPGMSG(-14);
        SYSERR(routine);
    }
    BUFDAT(pg::type::kProgramVariables, P, r.A, r.LEN);
    return true;
}

// Offset of integer slot ISLOT; a slot beyond the stored count stops the run.
int integer_offset(const Variables& r, int ISLOT, std::string_view routine) {
    const pg::ProgramVariablesLayout& v = pg::layouts().variables;
    int ni = 0;
    GEINVA(r.A, v.nint, r.LEN, ni);
    if (ISLOT > ni) pg::illegal_value("IXIARR", ISLOT, routine);
    return v.int_slot0 + ISLOT;
}

// Offset of real slot RSLOT, behind the stored number of integer slots.
int real_offset(const Variables& r, int RSLOT, std::string_view routine) {
    const pg::ProgramVariablesLayout& v = pg::layouts().variables;
    int ni = 0;
    int nr = 0;
    GEINVA(r.A, v.nint, r.LEN, ni);
    GEINVA(r.A, v.nreal, r.LEN, nr);
    if (RSLOT > nr) pg::illegal_value("IXRARR", RSLOT, routine);
    return v.int_slot0 + ni + 2 + (RSLOT - 1) * pg::layouts().wpr;
}

// The model's identity: its id in the word after the program name, the
// generation of its last save in the word after the integer slots. Files
// written before the identity was kept have 0 in both. Part of the model-file
// format: the words cannot move without a compatibility break.
struct IdentityWords {
    int id = 0;
    int generation = 0;
};

IdentityWords identity_words(const Variables& r) {
    const pg::ProgramVariablesLayout& v = pg::layouts().variables;
    int ni = 0;
    GEINVA(r.A, v.nint, r.LEN, ni);
    return {v.name + v.name_words, v.int_slot0 + ni + 1};
}

std::int32_t new_model_id() {
    std::random_device source;
    std::uniform_int_distribution<std::int32_t> draw(1, INT32_MAX);
    return draw(source);
}

// The record and the word (from 1) of its page that hold word K of the record at A.
void page_place(int A, int K, int& record, int& word) {
    const int b = filsys::buffer_of_address(A + K);
    record = filsys::entry(b).record;
    word = A + K - filsys::page_base(b);
}

}  // namespace

void stamp_model_save(int& STATUS) {
    Variables r;
    if (!bring_in(r, "SAVFIL", STATUS)) return;
    const IdentityWords w = identity_words(r);
    int id = 0;
    int generation = 0;
    GEINVA(r.A, w.id, r.LEN, id);
    GEINVA(r.A, w.generation, r.LEN, generation);
    if (id == 0) PUINVA(r.A, w.id, r.LEN, new_model_id());
    PUINVA(r.A, w.generation, r.LEN, generation == INT32_MAX ? 1 : generation + 1);
    pg::restore_current_directory("SAVFIL");
}

void pg::register_model_identity() {
    Variables r;
    int status = 0;
    if (!bring_in(r, "NPGFIL", status)) return;
    const IdentityWords w = identity_words(r);
    // Words outside the record (a count of integer slots a damaged file gives
    // wrong) have no place in its page: the identity is then not known.
    if (w.id >= 1 && w.generation > w.id && w.generation < r.LEN) {
        int record = 0;
        int id_word = 0;
        int generation_word = 0;
        page_place(r.A, w.id, record, id_word);
        page_place(r.A, w.generation, record, generation_word);
        filsys::rollback_identity_at(pg::position().unit, record, id_word, generation_word);
    }
    pg::restore_current_directory("NPGFIL");
}

void GDBVDT(int& IVAL, int ISLOT, float& RVAL, int RSLOT, int& STATUS) {
    Variables r;
    if (!bring_in(r, "GDBVDT", STATUS)) return;
    if (ISLOT >= 1) GEINVA(r.A, integer_offset(r, ISLOT, "GDBVDT"), r.LEN, IVAL);
    if (RSLOT >= 1) GEREVA(r.A, real_offset(r, RSLOT, "GDBVDT"), r.LEN, RVAL);
    pg::restore_current_directory("GDBVDT");
}

void PDBVDT(int IVAL, int ISLOT, float RVAL, int RSLOT, int& STATUS) {
    Variables r;
    if (!bring_in(r, "PDBVDT", STATUS)) return;
    if (ISLOT >= 1) PUINVA(r.A, integer_offset(r, ISLOT, "PDBVDT"), r.LEN, IVAL);
    if (RSLOT >= 1) PUREVA(r.A, real_offset(r, RSLOT, "PDBVDT"), r.LEN, RVAL);
    pg::restore_current_directory("PDBVDT");
}

}  // namespace vantel
