// The WRITE command: which superelement, its loads on the mesh, its named
// sets, the file and the writer; and the write at EXIT.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/listings/listing_services.h"
#include "frame/model_open_close.h"
#include "frame/numbered_messages.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "interface/writer/interface_writer.h"
#include "interface/writer/write_refusals.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "platform/system.h"
#include "platform/units.h"
#include "properties/load_transfer.h"
#include "support/arguments.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Numbered settings of the command.
constexpr int kRecomputeLoads = 196;
constexpr int kInterfaceUnit = 107;
constexpr int kWriteMode = 152;
constexpr int kTolerance = 231;
constexpr int kPrefix = 4;
constexpr int kFileName = 6;
constexpr int kExtension = 14;
// Appended to the interface file's name for the file being written.
constexpr char kWrittenSuffix[] = ".new";

// Record types of the set members.
constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kDontWrite = 3;  // set word 3: not written to the interface file

bool exit_failed = false;

// The largest superelement number of the model (0 when it has none).
int largest_superelement() {
    int nsel = 0, nasu = 0, status = 0;
    CNTSEL(nsel, nasu, status);
    int largest = 0;
    for (int k = 1; k <= nsel; ++k) {
        int isutp = 0, isuin = 0;
        GSELNO(k, isutp, isuin, status);
        if (status == 0 && isuin == 0) largest = std::max(largest, isutp);
    }
    return largest;
}

bool superelement_exists(int number) {
    int exists = 0, status = 0;
    EXSSEL(number, 0, exists, status);
    return status == 0 && exists == 1;
}

void report_missing(int number) {
    MSGPUT("SUPER ELEMENT $$$$$$$ DOES NOT EXIST.");
    MSGINT(number);
    MSGUSE(1);
}

// Asks for the superelement number until one in 1..LARGEST that exists is
// given (OFFERED the default when it is not 0); false at an interrupt.
bool ask_superelement(int largest, int offered, int& number) {
    for (;;) {
        if (offered == 0) NODFLT();
        NXTINT(number, offered, "SUPER ELEMENT TYPE  ");
        if (CMDABT() != 0) return false;
        if (number < 1 || number > largest) {
            MSGPUT("THERE IS NO SUPER ELEMENT " + std::to_string(number) + ": THE SUPER ELEMENT NUMBERS OF THIS MODEL");
            MESMSG(-301);
            MSGINT(largest);
            MSGUSE(-1);
        } else if (!superelement_exists(number)) {
            report_missing(number);
        } else {
            return true;
        }
        NEWTRY(1);
    }
}

// The file name: text setting 6 with the superelement number right after
// its last non-blank character.
std::string file_name(int number) {
    std::string name(40, ' ');
    GETC(kFileName, name);
    return std::string(trimmed(name)) + std::to_string(number);
}

// Writes superelement NUMBER; the status of the write (0 when the file was
// written whole).
int write_superelement(int number) {
    // Refused before anything is changed or any file opened.
    if (write_refused(number, GETI(kWriteMode))) return -1;
    if (GETI(kRecomputeLoads) == 1) {
        CURLCS(0, 1);
        RCLLTM(0, 1);
        PUTI(kRecomputeLoads, 0);
        CURLCS(0, 1);
    }
    XFRLOD(0, 1);

    int status = 0;
    CURSEL(number, 0, status);
    if (status != 0) {
        MESMSG(-303);
        MSGUSE(-1);
        CURAUX(1, status);
        return -1;
    }
    int set_status = 0;
    PRPSET(number, set_status);

    std::string prefix(40, ' '), extension(10, ' ');
    GETC(kPrefix, prefix);
    GETC(kExtension, extension);
    const std::string name = file_name(number);
    FILIDT("PUT-IDENT", "FEM-FILES", prefix, name);
    // The file is written under a name of its own beside the interface file
    // and put in its place only when it is whole and on the disk: a write that
    // fails or is cut off leaves the interface file and its backup as they were.
    std::string joined(255, ' ');
    JOIN3T(prefix, name, extension, joined);
    const std::string target(trimmed(joined));
    const std::string written_extension = std::string(trimmed(extension)) + kWrittenSuffix;
    const std::string written = target + kWrittenSuffix;
    // A directory of the interface file's name would refuse the file only
    // once it is written whole: it is refused before.
    const bool directory = is_directory(target);
    if (!directory) (void)remove_file(written);  // left by a write that was killed
    const int unit = GETI(kInterfaceUnit);
    if (!directory) OPNOLD(unit, prefix, name, written_extension, "NEW", "FORMATTED", status);
    if (directory || status != 0) {
        if (directory) {
            MSGPUT("THERE IS A DIRECTORY " + target + " WHERE THE INTERFACE FILE GOES:");
            MSGPUT("MOVE OR RENAME IT, THEN WRITE AGAIN");
            MESMSG(-303);
            status = io_status::file_name_error;
        } else {
            MESMSG(-302);
            MSGTXT("INTERFACE");
            MSGTXT(written.substr(0, 90));
            MSGOPR(status);
        }
        MSGUSE(-1);
        // The sets made for this write go with it, so that none is left
        // behind to be written twice by the next one.
        int cursel_status = 0;
        CURSEL(number, 0, cursel_status);
        if (cursel_status == 0) CLRSET();
        CURAUX(1, cursel_status);
        return status;
    }

    // Synced when whole (below): synced in steps while it is written.
    (void)sync_unit_in_steps(unit);

    std::string program(10, ' '), title(100, ' '), version(10, ' '), text4(10, ' '), text5(50, ' '), date(11, ' ');
    PRGIDT(program, title, version, text4, text5, date);
    int write_status = 0;
    writer::set_file_written(target);
    WRIFEM(unit, 1, 1, number, GETI(kWriteMode), GETR(kTolerance), program, version, date, write_status);

    // A write that the system refuses only when the file goes to the disk or
    // is closed (a full disk) fails the command as much as one refused at once.
    int file_status = write_status == 0 ? sync_unit(unit) : 0;
    int close_status = 0;
    CLSUNI(unit, close_status);
    if (file_status == 0) file_status = close_status;
    if (write_status == 0 && file_status == 0) file_status = install_file(written, target, target + ".bak");
    const int final_status = write_status != 0 ? write_status : file_status;
    if (final_status != 0) (void)remove_file(written);

    int cursel_status = 0;
    CURSEL(number, 0, cursel_status);
    if (cursel_status == 0) CLRSET();
    if (final_status != 0) {
        if (write_status == 0) writer::report_failed_write(file_status);
        MESMSG(-303);
        MSGUSE(-1);
    }
    writer::set_file_written("");
    CURAUX(1, status);
    return final_status;
}

}  // namespace

void COMWRT(int MODE) {
    if (MODE == 1) exit_failed = true;
    const int largest = largest_superelement();
    int given = 0, argument_status = 0;
    ARGINT("WRITE-SUPERELEMENT", given, argument_status);
    bool valid = argument_status == 0;
    if (!valid) given = 0;
    if (valid && (given < 1 || given > largest)) {
        MSGPUT("Super element number given on the command line : $$$$$$$$$$$");
        MSGINT(given);
        MSGPUT("must be between 1 and $$$$$$$$$$$");
        MSGINT(largest);
        MSGUSE(2);
        if (MODE == 1) return;
        valid = false;
    }

    int number = given;
    if (MODE == 0) {
        if (!ask_superelement(largest, valid ? given : 0, number)) return;
    } else if (!valid) {
        return;
    } else if (!superelement_exists(number)) {
        report_missing(number);
        return;
    }
    const int status = write_superelement(number);
    if (MODE == 1) exit_failed = status != 0;
    // A write that failed stops a command file, as any refused command does.
    else if (status != 0) leave_failed_command_file();
}

bool exit_write_failed() { return exit_failed; }

namespace {
// The sets PRPSET made, in the order of the model's named sets. The record
// order of the selection's sets depends on which deleted records the last
// write left to be taken again, so the set records are written in this order.
std::vector<int> prepared;
}  // namespace

void reset_interface_writer() {
    exit_failed = false;
    prepared.clear();
    reset_writer_messages();
}

// --- Sets -------------------------------------------------------------------------------------

std::span<const int> writer::prepared_sets() { return prepared; }

void PRPSET(int IAUX, int& ISTAT) {
    ISTAT = 0;
    prepared.clear();
    CURAUX(1, ISTAT);
    if (ISTAT != 0) return;
    for (int named = NONE(); ISTAT == 0;) {
        GNXSQR(named);
        if (named == NONE()) break;
        std::string name(72, ' ');
        int nchar = 0, word3 = 0;
        DMGNAM(named, name, nchar);
        GSETW3(named, word3);
        if (nchar == 0 || word3 == kDontWrite) continue;

        // What lies on the named set's geometry, found in the model's directory.
        int scratch = NONE();
        NEWSET(scratch);
        for (const int type : {120, 130, 140, 150}) ADTSET(scratch, 0, 0, type, ISTAT);
        for (const int type : {kElementType, kNodeType}) ADTSET(scratch, 1, 0, type, ISTAT);
        ADDSET(scratch, named, ISTAT);
        if (ISTAT == 0) EXPSET(scratch, 1016, 1, 1, 2, 1, 0);
        // Only the superelement's own nodes and elements: records of one
        // superelement mean nothing in another. The geometry's mesh is that of
        // superelement 1 (the nodes and elements moved to another left every
        // named set); a set the crack mesh made holds those of each cracked
        // superelement in groups of its own.
        const std::vector<int> nodes = set_members(scratch, kNodeType, IAUX);
        const std::vector<int> elements = set_members(scratch, kElementType, IAUX);

        CURSEL(IAUX, 0, ISTAT);
        if (ISTAT != 0) break;
        // A set of the same record number as the scratch set would share its
        // open-set slot; another is taken.
        int set = NONE();
        NEWSET(set);
        if (set == scratch) {
            int first = set;
            NEWSET(set);
            DMDEL(first);
        }
        prepared.push_back(set);
        int name_status = 0;
        DMPNAM(set, name, nchar, name_status);
        PSETW3(set, word3);
        ADTSET(set, IAUX, 0, kNodeType, ISTAT);
        ADTSET(set, IAUX, 0, kElementType, ISTAT);
        if (ISTAT == 0) add_members(set, IAUX, 0, kNodeType, nodes, ISTAT);
        if (ISTAT == 0) add_members(set, IAUX, 0, kElementType, elements, ISTAT);

        int aux_status = 0;
        CURAUX(1, aux_status);
        DMDEL(scratch);
        if (aux_status != 0 && ISTAT == 0) ISTAT = aux_status;
    }
    int status = 0;
    CURSEL(IAUX, 0, status);
    if (ISTAT == 0) ISTAT = status;
}

void CLRSET() {
    prepared.clear();
    for (;;) {
        int set = NONE();
        GNXSQR(set);
        if (set == NONE()) return;
        DMDEL(set);
    }
}

}  // namespace vantel
