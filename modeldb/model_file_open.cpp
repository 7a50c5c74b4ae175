// The model database's start-up, the creation and opening of a model file
// with its header records, and the services the whole library shares: the
// status check after a file-system call, the check after each command, the
// identification routine and the accessors of record families this program
// does not hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace {

// The count of fixed buffers the library keeps and the count expected after a
// command. Nothing in the library changes them, so they stay equal.
struct FixCheck {
    int fixed = 0;
    int expected = 0;
};

FixCheck& fix_check() {
    static FixCheck f;
    return f;
}

// "VERSION OF MODEL FILE TOO OLD = <stamp>", issued at the default level.
void report_other_format(int stamp, int& STATUS) {
    SPGMSG(-114);
    MSGINT(stamp);
    MSGUSE(-1);
    STATUS = -2000;
}

// True when STATUS is a failure; a file-system code other than -12 stops the run first.
bool failed(int STATUS, std::string_view routine) {
    CHKPGE(STATUS, routine);
    return STATUS != 0;
}

// Declares a root-directory header type; it must not exist yet.
bool declare_header(int TYPE, int keys, int& STATUS) {
    NEWTYP(TYPE, 1, 1, 1, 0, 0, keys, 0, STATUS);
    return !failed(STATUS, "NPGFIL");
}

void create_model_file(int UNIT, int BACKUP, std::string& NAME, int& VERSION, int& STATUS) {
    const pg::Position& pos = pg::position();
    const pg::Layouts& L = pg::layouts();

    NITFIL(UNIT, BACKUP, STATUS);
    if (failed(STATUS, "NPGFIL")) return;
    const int root = NEWDIR(UNIT, BACKUP, pg::kRootKind, STATUS);
    if (failed(STATUS, "NPGFIL")) return;
    if (root != pg::kRootDirectory) {
        SPGMSG(-104);
        MSGINT(root);
        SYSERR("NPGFIL");
    }
    pg::make_root_current("NPGFIL");

    if (!declare_header(pg::type::kProgramVariables, 0, STATUS)) return;
    if (!declare_header(pg::type::kAuxiliary, 1, STATUS)) return;
    if (!declare_header(pg::type::kSelection, 1, STATUS)) return;
    if (!declare_header(pg::type::kSuperelement, 1, STATUS)) return;

    const pg::ProgramVariablesLayout& v = L.variables;
    const int variables = NEWDAT(pg::type::kProgramVariables, v.length, STATUS);
    if (failed(STATUS, "NPGFIL")) return;
    int A = 0;
    int LEN = 0;
    BUFDAT(pg::type::kProgramVariables, variables, A, LEN);
    PUINVA(A, v.stamp, LEN, pg::kFormatStamp);
    PUINVA(A, v.version, LEN, pos.version);
    PUCHVA(A, v.name, LEN, pos.name, pg::kProgramNameLength);
    PUINVA(A, v.nint, LEN, pos.nint);
    PUINVA(A, v.nreal, LEN, pos.nreal);

    // The root of the actual-superelement tree: the whole model, type 0.
    const pg::SuperelementLayout& s = L.superelement;
    const int model = NEWDAT(pg::type::kSuperelement, s.length, STATUS);
    if (failed(STATUS, "NPGFIL")) return;
    BUFDAT(pg::type::kSuperelement, model, A, LEN);
    PUI4VA(A, s.predecessor, LEN, NONE());
    PUI4VA(A, s.first_child, LEN, NONE());
    PUI4VA(A, s.next_sibling, LEN, NONE());
    PUINVA(A, s.isutp, LEN, 0);
    PUINVA(A, s.isuin, LEN, 1);
    PUINVA(A, s.position, LEN, 0);
    PUINVA(A, s.height, LEN, 1);
    PUINVA(A, s.word7, LEN, 0);
    CNGKEY(pg::type::kSuperelement, model, 1, 0);

    set_text(NAME, pos.name);
    VERSION = pos.version;
}

// STATUS -2000 for anything that is not a model file of this format: a file
// too short for a page, a first page that is no root directory, no program
// variables record, or another format stamp.
void open_model_file(int UNIT, int BACKUP, std::string& NAME, int& VERSION, int& STATUS) {
    const pg::ProgramVariablesLayout& v = pg::layouts().variables;
    // A run that died since the last save left a side file: the file goes
    // back to that save before anything of it is read.
    filsys::rollback_open(UNIT, STATUS);
    if (STATUS != 0) return;
    int kind = 0;
    int prev = 0;
    int next = 0;
    CURDIR(UNIT, BACKUP, pg::kRootDirectory, kind, prev, next, STATUS);
    if (STATUS != 0) return report_other_format(0, STATUS);

    int notfound = 1;
    bool var = false, self = false, links = false, tree = false;
    int nkeys = 0;
    int split = 0;
    GETTYP(pg::type::kProgramVariables, notfound, var, self, links, tree, nkeys, split);
    int count = 0;
    if (notfound == 0) ANTDAT(pg::type::kProgramVariables, count);
    if (notfound != 0 || count == 0 || !var) return report_other_format(0, STATUS);

    const int variables = GPTNXT(pg::type::kProgramVariables, 1);
    int A = 0;
    int LEN = 0;
    BUFDAT(pg::type::kProgramVariables, variables, A, LEN);
    if (LEN <= v.nreal) return report_other_format(0, STATUS);
    int stamp = 0;
    GEINVA(A, v.stamp, LEN, stamp);
    GEINVA(A, v.version, LEN, VERSION);
    std::string name(pg::kProgramNameLength, ' ');
    GECHVA(A, v.name, LEN, name, pg::kProgramNameLength);
    set_text(NAME, name);
    if (stamp != pg::kFormatStamp) return report_other_format(stamp, STATUS);
}

}  // namespace

namespace pg {

Position& position() {
    static Position p;
    return p;
}

void make_directory_current(int record, std::string_view routine) {
    int kind = 0;
    int prev = 0;
    int next = 0;
    int status = 0;
    CURDIR(position().unit, position().backup, record, kind, prev, next, status);
    if (status != 0) {
        CHKPGE(status, routine);
        SYSERR(routine);
    }
}

void make_root_current(std::string_view routine) { make_directory_current(kRootDirectory, routine); }

void restore_current_directory(std::string_view routine) {
    if (position().directory != NONE()) make_directory_current(position().directory, routine);
}

void illegal_value(std::string_view name, int value, std::string_view routine) {
    SPGMSG(-12);
    MSGTXT(name);
    MSGINT(value);
    SYSERR(routine);
}

namespace {
int digit_weight(int digit) {
    int weight = 1;
    for (int k = 1; k < digit; ++k) weight *= 10;
    return weight;
}
}  // namespace

int tag_digit(int tags, int digit) { return (tags / digit_weight(digit)) % 10; }

int with_tag_digit(int tags, int digit, int value) {
    return tags + (value - tag_digit(tags, digit)) * digit_weight(digit);
}

void refuse_tag(std::string_view name, int value, std::string_view routine) {
    SPGMSG(-21);
    MSGTXT(name);
    MSGINT(value);
    SYSERR(routine);
}

}  // namespace pg

// --- Start-up ------------------------------------------------------------------------------

void NCMHED(std::string_view NAME, int VERSION, int NINT, int NREAL, int WPR, int WPP, int CPW) {
    SPGSWT(NAME);
    pg::Position& pos = pg::position();
    pos = pg::Position{};
    pos.name = padded(NAME, pg::kProgramNameLength);
    pos.version = VERSION;
    pos.nint = NINT;
    pos.nreal = NREAL;
    pg::fill_header_layouts(NINT, NREAL, WPR, WPP, CPW);
}

// --- Model file -------------------------------------------------------------------------------

namespace {

// Counts the opens and makes of model files and the resets of the library,
// so that a database identity is never given to two databases.
std::int64_t& open_generation() {
    static std::int64_t generation = 0;
    return generation;
}

}  // namespace

namespace {

std::int64_t identity_of(int directory) {
    return (open_generation() << 40) ^ (static_cast<std::int64_t>(pg::position().unit) << 32) ^
           static_cast<std::uint32_t>(directory);
}

}  // namespace

std::int64_t database_identity() { return identity_of(pg::position().directory); }

void pg::forget_model_caches() {
    ++open_generation();
    forget_node_side_indexes();
}

std::int64_t identity_of_directory_current() {
    const filsys::FileSystem& s = filsys::state();
    return s.current_buffer < 1 ? database_identity() : identity_of(filsys::entry(s.current_buffer).record);
}

void NPGFIL(int UNIT, int BACKUP, int NEW, std::string& NAME, int& VERSION, int& STATUS) {
    ++open_generation();
    pg::Position& pos = pg::position();
    pos.unit = UNIT;
    pos.backup = BACKUP;
    pos.directory = NONE();
    pos.selection = NONE();
    pos.auxiliary = NONE();
    pos.file_open = false;
    STATUS = 0;
    if (NEW == 1) {
        create_model_file(UNIT, BACKUP, NAME, VERSION, STATUS);
    } else {
        open_model_file(UNIT, BACKUP, NAME, VERSION, STATUS);
    }
    pos.file_open = STATUS == 0;
    if (pos.file_open) pg::register_model_identity();
}

// --- Library services ----------------------------------------------------------------------------

// A positive status is the input/output status of a write or an extension of
// the file that failed (a full disk): a failure like any other, never success.
void CHKPGE(int STATUS, std::string_view NAME) {
    if (STATUS == 0 || STATUS == -12) return;
    doubt_model_state();
    SYSERR(NAME);
}

void CHKFIX(std::string_view TEXT) {
    FixCheck& f = fix_check();
    if (f.fixed == f.expected) return;
    MSGPUT("$$$$$$ BUFFERS IS FIXED. SHOULD BE NONE");
    MSGPUT("LAST COMMAND WAS $$$$$$$$$$$$$$$$$$$$");
    MSGPUT("PLEASE REPORT");
    MSGINT(f.fixed);
    MSGTXT(TEXT);
    MSGUSE(-1);
    f.expected = f.fixed;
}

void PGIDNT(std::string& SNAME, std::string& TITLE, std::string& VERSION, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(SNAME, TITLE, VERSION, TEXT4, TEXT5, DATE,
                       {"PG", "ORBIK PUT/GET library", "7.4-01", " ", " ", " 9-SEP-2005"});
}

// --- Families of other programs of the family --------------------------------------------------

namespace {

[[noreturn]] void missing_routine(std::string_view name) {
    SPGMSG(-116);
    SYSERR(name);
}

}  // namespace

void GTUBIP(int, int, int&) { missing_routine("GTUBIP"); }
void STUBIP(int, int, int) { missing_routine("STUBIP"); }
void GPCHIP(int, int, int&) { missing_routine("GPCHIP"); }
void SPCHIP(int, int, int) { missing_routine("SPCHIP"); }
void GPBSIP(int, int, int&) { missing_routine("GPBSIP"); }
void SPBSIP(int, int, int) { missing_routine("SPBSIP"); }
void NUMTUB(int&) { missing_routine("NUMTUB"); }
void NUMPCH(int&) { missing_routine("NUMPCH"); }
void NUMPBS(int&) { missing_routine("NUMPBS"); }

// --- Start state ---------------------------------------------------------------------------------

void reset_model_database() {
    ++open_generation();
    pg::position() = pg::Position{};
    fix_check() = FixCheck{};
    pg::reset_schema();
    pg::reset_virtual_arrays();
    reset_sets();
    reset_nodes();
}

}  // namespace vantel
