// READ INPUT-INTERFACE-FILE: the file's prefix and superelement number, the
// refusal of a meshed superelement 1, the open in either form, the read, and
// the removal of what a failed read made.
#include <cmath>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/model_extents.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "interface/reader/interface_reader.h"
#include "interface/reader/reader_internal.h"
#include "mesh/commands/read_sets.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/nodes.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Numbered settings of the command.
constexpr int kTolerance = 202;
constexpr int kLargestSuperelement = 118;
constexpr int kInterfaceUnit = 106;
constexpr int kFileName = 6;
constexpr int kExtension = 14;
constexpr int kPrompt = -331;

// The prefix given at the previous use of the command in this run.
std::string last_prefix;

// An unformatted interface file begins with the length of its first framed
// record, 24 bytes (a name and four values), little-endian, as Fortran
// programs frame it; a formatted file begins with the record name.
bool unformatted_start(std::string_view line) {
    return line.size() >= 4 && line[0] == '\x18' && line[1] == '\0' && line[2] == '\0' && line[3] == '\0';
}

// Asks for the superelement number until one in 1..setting 118 is given;
// false at an interrupt or an answer that is not a number.
bool ask_superelement(int& number) {
    std::string prompt(80, ' ');
    PRMTXT(kPrompt, prompt);
    for (;;) {
        ALTINT();
        PALINT(1);
        int chosen = -1;
        NXTALT(chosen, 0, trimmed(prompt), {}, 0);
        if (CMDABT() != 0 || chosen != 0) return false;
        number = GALINT();
        const int largest = GETI(kLargestSuperelement);
        if (number >= 1 && number <= largest) return true;
        MSGPUT("THE NUMBER OF THE SUPER ELEMENT TO READ INTO");
        MESMSG(-301);
        MSGINT(largest);
        MSGUSE(-1);
        NEWTRY(1);
    }
}

// Superelement 1 holds a node or an element.
bool holds_mesh() {
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) return false;
    int nodes = 0, idents = 0, elements = 0;
    NUMNOD(nodes, idents);
    NUMELM(elements);
    CURAUX(1, status);
    return nodes > 0 || elements > 0;
}

// Opens PREFIX + NAME + EXT on IUNIT in the form its first bytes show;
// IFORM 1 formatted, 0 unformatted. The open's status.
int open_interface_file(int IUNIT, const std::string& PREFIX, const std::string& NAME, const std::string& EXT,
                        int& IFORM) {
    int status = 0;
    OPNOLD(IUNIT, PREFIX, NAME, EXT, "OLD", "FORMATTED", status);
    if (status != 0) return status;
    IFORM = 1;
    std::string first;
    if (read_line(IUNIT, first) == 0 && unformatted_start(first)) {
        CLSUNI(IUNIT, status);
        OPNOLD(IUNIT, PREFIX, NAME, EXT, "OLD", "UNFORMATTED", status);
        IFORM = 0;
        return status;
    }
    rewind_unit(IUNIT);
    return 0;
}

}  // namespace

void REAFEM(int& IERR) {
    IERR = 0;
    const float TOL = GETR(kTolerance);
    WRILOG();

    std::string prefix(40, ' ');
    int length = 0;
    NXTTXT(prefix, length, last_prefix, "Input Interface File Prefix");
    if (CMDABT() != 0) return;
    last_prefix = std::string(trimmed(prefix));
    WRILOG();

    std::string extension(10, ' '), name_setting(40, ' ');
    GETC(kExtension, extension);
    GETC(kFileName, name_setting);
    const int unit = GETI(kInterfaceUnit);
    int ISUP = 0, IFORM = 1;
    for (;;) {
        if (!ask_superelement(ISUP)) return;
        if (holds_mesh()) {
            MSGPUT("SUPER ELEMENT 1 ALREADY HOLDS A MESH. NOTHING READ.");
            MSGUSE(2);
            return;
        }
        const std::string name = std::string(trimmed(name_setting)) + std::to_string(ISUP);
        const int status = open_interface_file(unit, prefix, name, extension, IFORM);
        if (status == 0) break;
        std::string file(60, ' ');
        JOIN3T(prefix, name, extension, file);
        MSGPUT("ERROR WHEN OPENING $$$$$$$$$$ FILE");
        MSGTXT("INTERFACE");
        MSGPUT(file);
        if (status == io_status::file_not_found)
            MSGPUT("THERE IS NO SUCH FILE: THE PREFIX AND THE SUPER ELEMENT NUMBER GIVEN NAME IT");
        MSGOPR(status);
        MSGUSE(-1);
        NEWTRY(1);
    }

    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) {
        IERR = status;
        CLSUNI(unit, status);
        return;
    }
    NODDST(0);
    reader::ReadMark mark;
    int IOK = 1, IABORT = 0;
    REAIFL(ISUP, TOL, unit, IFORM, IOK, IABORT);
    CLSUNI(unit, status);

    if (IABORT != 0 || IOK == 0) {
        MSGPUT(IABORT != 0 ? "ABORTED READING OF SUPER ELEMENT" : "ERRORS DURING READ OF SUPER ELEMENT");
        MSGPUT("SUPER ELEMENT IS DELETED");
        MSGUSE(-1);
        mark.remove_what_was_read(IERR);
        if (IERR != 0) return;
    }

    // The sets read become model sets; the set records of the selection that
    // the read made go, or a later WRITE would write each set twice.
    RDSETS(1, IERR);
    if (IERR != 0) return;
    CURSEL(1, 0, IERR);
    if (IERR != 0) return;
    mark.remove_new_sets();

    // The extents over every node: from what the read noted when its nodes
    // are all there are, else node by node.
    int nodes = 0, idents = 0;
    NUMNOD(nodes, idents);
    if (!reader::extents_of_read(nodes)) {
        for (int k = 1; k <= nodes; ++k) {
            int node = NONE();
            GSQNOD(k, node);
            float xyz[3] = {0, 0, 0};
            GNODXZ(node, xyz);
            UPDEXT(xyz);
        }
    }
    CURAUX(1, IERR);
}

}  // namespace vantel
