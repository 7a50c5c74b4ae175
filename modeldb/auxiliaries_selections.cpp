// Auxiliaries and selections: the databases of a model file besides its root
// directory. Each is a directory of its own, found through its record in the
// root directory (type 1030 keyed by the auxiliary number, type 1000 keyed by
// the superelement type ISUTP). The current position records which one is
// current; routines that look something up in the root make it current for
// the time of the call and then make the current database current again.
#include <string_view>

#include "frame/record_layouts.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

[[noreturn]] void missing_selection(int ISUTP, int ISUIN, std::string_view routine) {
    SPGMSG(-101);
    MSGINT(ISUTP);
    MSGINT(ISUIN);
    SYSERR(routine);
}

// Reads integer word K of record P of TYPE (the root directory current).
int record_word(int TYPE, int P, int K) {
    int A = 0;
    int LEN = 0;
    BUFDAT(TYPE, P, A, LEN);
    int value = 0;
    GEINVA(A, K, LEN, value);
    return value;
}

// Makes a new database: a directory of KIND with the types DECLARE puts into
// it, and its record in the root directory (WRITE fills it). On a failure
// from the declarations on, the directory is removed again and the status
// goes through CHKPGE. Returns the status.
template <typename Declare, typename Write>
int make_database(int KIND, std::string_view routine, int message, Declare declare, Write write) {
    const pg::Position& pos = pg::position();
    int status = 0;
    const int directory = NEWDIR(pos.unit, pos.backup, KIND, status);
    if (status != 0) {
        CHKPGE(status, routine);
        return status;
    }
    if (directory == pg::kRootDirectory) {
        SPGMSG(message);
        MSGINT(directory);
        SYSERR(routine);
    }
    pg::make_directory_current(directory, routine);
    declare(status);
    if (status == 0) {
        pg::make_root_current(routine);
        write(directory, status);
    }
    if (status != 0) {
        pg::make_root_current(routine);
        int deleted = 0;
        DELDIR(pos.unit, pos.backup, directory, deleted);
        if (deleted != 0) status = deleted;
    }
    pg::restore_current_directory(routine);
    CHKPGE(status, routine);
    return status;
}

}  // namespace

// --- Auxiliaries ---------------------------------------------------------------------------

void FNDAUX(int IAUX, int& PTR, int& STATUS) {
    STATUS = 0;
    int pos = 0;
    PTR = GPTKEY(pg::type::kAuxiliary, 1, IAUX, pos);
}

void EXSAUX(int IAUX, int& EXISTS, int& STATUS) {
    pg::make_root_current("EXSAUX");
    int ptr = NONE();
    FNDAUX(IAUX, ptr, STATUS);
    EXISTS = ptr != NONE() ? 1 : 0;
    pg::restore_current_directory("EXSAUX");
}

void NEWAUX(int IAUX, int& STATUS) {
    int exists = 0;
    EXSAUX(IAUX, exists, STATUS);
    if (exists != 0) {
        SPGMSG(-113);
        MSGINT(IAUX);
        SYSERR("NEWAUX");
    }
    const pg::AuxiliaryLayout& L = pg::layouts().auxiliary;
    STATUS = make_database(
        pg::kAuxiliaryKind, "NEWAUX", -115, [](int& status) { NTPAUX(status); },
        [&](int directory, int& status) {
            const int P = NEWDAT(pg::type::kAuxiliary, L.length, status);
            if (status != 0) return;
            int A = 0;
            int LEN = 0;
            BUFDAT(pg::type::kAuxiliary, P, A, LEN);
            PUINVA(A, L.iaux, LEN, IAUX);
            PUI4VA(A, L.directory, LEN, directory);
            CNGKEY(pg::type::kAuxiliary, P, 1, IAUX);
        });
}

void CURAUX(int IAUX, int& STATUS) {
    pg::Position& pos = pg::position();
    STATUS = 0;
    if (IAUX == -1) {
        pos.directory = NONE();
        pos.selection = NONE();
        pos.auxiliary = NONE();
        pg::make_root_current("CURAUX");
        return;
    }
    int exists = 0;
    EXSAUX(IAUX, exists, STATUS);
    if (exists == 0) {
        SPGMSG(-112);
        MSGINT(IAUX);
        SYSERR("CURAUX");
    }
    pg::make_root_current("CURAUX");
    int P = NONE();
    FNDAUX(IAUX, P, STATUS);
    const int directory = record_word(pg::type::kAuxiliary, P, pg::layouts().auxiliary.directory);
    pg::make_directory_current(directory, "CURAUX");
    pos.directory = directory;
    pos.auxiliary = P;
    pos.selection = NONE();
}

// --- Selections ----------------------------------------------------------------------------

void FNDSEL(int ISUTP, int ISUIN, int& PTR, int& STATUS) {
    STATUS = 0;
    const int isuin = pg::layouts().selection.isuin;
    int position = 0;
    PTR = GPTKEY(pg::type::kSelection, 1, ISUTP, position);
    // Several selections may share ISUTP: step back through the entries of that key.
    while (PTR != NONE()) {
        if (record_word(pg::type::kSelection, PTR, isuin) == ISUIN) return;
        --position;
        int key = 0;
        const int previous = position < 1 ? NONE() : GPTSEQ(pg::type::kSelection, 1, position, key);
        PTR = previous != NONE() && key == ISUTP ? previous : NONE();
    }
}

void EXSSEL(int ISUTP, int ISUIN, int& EXISTS, int& STATUS) {
    pg::make_root_current("EXSSEL");
    int ptr = NONE();
    FNDSEL(ISUTP, ISUIN, ptr, STATUS);
    EXISTS = ptr != NONE() ? 1 : 0;
    pg::restore_current_directory("EXSSEL");
}

void NEWSEL(int ISUTP, int ISUIN, int& STATUS) {
    int exists = 0;
    EXSSEL(ISUTP, ISUIN, exists, STATUS);
    if (exists != 0) {
        SPGMSG(-102);
        MSGINT(ISUTP);
        MSGINT(ISUIN);
        SYSERR("NEWSEL");
    }
    const pg::SelectionLayout& L = pg::layouts().selection;
    STATUS = make_database(
        pg::kSelectionKind, "NEWSEL", -105, [](int& status) { NTPSEL(status); },
        [&](int directory, int& status) {
            const int P = NEWDAT(pg::type::kSelection, L.length, status);
            if (status != 0) return;
            int A = 0;
            int LEN = 0;
            BUFDAT(pg::type::kSelection, P, A, LEN);
            PUINVA(A, L.isutp, LEN, ISUTP);
            PUINVA(A, L.isuin, LEN, ISUIN);
            PUI4VA(A, L.directory, LEN, directory);
            PUINVA(A, L.word9, LEN, 0);
            CNGKEY(pg::type::kSelection, P, 1, ISUTP);
        });
}

void CURSEL(int ISUTP, int ISUIN, int& STATUS) {
    pg::Position& pos = pg::position();
    STATUS = 0;
    if (ISUTP == -1) {
        pos.directory = NONE();
        pos.selection = NONE();
        pos.auxiliary = NONE();
        pg::make_root_current("CURSEL");
        return;
    }
    // One look-up in the root directory finds the selection and tells
    // whether it exists (the moves between superelements switch thousands
    // of times a second).
    pg::make_root_current("CURSEL");
    int P = NONE();
    FNDSEL(ISUTP, ISUIN, P, STATUS);
    if (P == NONE()) {
        pg::restore_current_directory("CURSEL");
        missing_selection(ISUTP, ISUIN, "CURSEL");
    }
    const int directory = record_word(pg::type::kSelection, P, pg::layouts().selection.directory);
    pg::make_directory_current(directory, "CURSEL");
    pos.directory = directory;
    pos.selection = P;
    pos.auxiliary = NONE();
}

void WHCSEL(int& ISUTP, int& ISUIN, int& STATUS) {
    STATUS = 0;
    const int P = pg::position().selection;
    if (P == NONE()) {
        ISUTP = -1;
        ISUIN = -1;
        return;
    }
    const pg::SelectionLayout& L = pg::layouts().selection;
    pg::make_root_current("WHCSEL");
    ISUTP = record_word(pg::type::kSelection, P, L.isutp);
    ISUIN = record_word(pg::type::kSelection, P, L.isuin);
    pg::restore_current_directory("WHCSEL");
}

void DELSEL(int ISUTP, int ISUIN, int& STATUS) {
    pg::Position& pos = pg::position();
    int exists = 0;
    EXSSEL(ISUTP, ISUIN, exists, STATUS);
    if (exists == 0) missing_selection(ISUTP, ISUIN, "DELSEL");
    pg::make_root_current("DELSEL");
    int P = NONE();
    FNDSEL(ISUTP, ISUIN, P, STATUS);
    const int directory = record_word(pg::type::kSelection, P, pg::layouts().selection.directory);
    DELDIR(pos.unit, pos.backup, directory, STATUS);
    CHKPGE(STATUS, "DELSEL");
    if (STATUS != 0) {
        pg::restore_current_directory("DELSEL");
        return;
    }
    if (directory == pos.directory) {
        pos.directory = NONE();
        pos.selection = NONE();
    }
    DELDAT(pg::type::kSelection, P);
    pg::restore_current_directory("DELSEL");
}

void CNTSEL(int& NSEL, int& NASU, int& STATUS) {
    STATUS = 0;
    pg::make_root_current("CNTSEL");
    ANTDAT(pg::type::kSelection, NSEL);
    ANTDAT(pg::type::kSuperelement, NASU);
    pg::restore_current_directory("CNTSEL");
}

void GSELNO(int ISELSQ, int& ISUTP, int& ISUIN, int& STATUS) {
    STATUS = 0;
    pg::make_root_current("GSELNO");
    int key = 0;
    const int P = GPTSEQ(pg::type::kSelection, 1, ISELSQ, key);
    if (P == NONE()) pg::illegal_value("ISELSQ", ISELSQ, "GSELNO");
    ISUTP = key;
    ISUIN = record_word(pg::type::kSelection, P, pg::layouts().selection.isuin);
    pg::restore_current_directory("GSELNO");
}

}  // namespace vantel
