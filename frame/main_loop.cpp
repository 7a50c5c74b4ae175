// The main command loop, its menus of sub-commands and the command work areas.
#include "frame/main_loop.h"

#include <chrono>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_deletion.h"
#include "crack/definitions/crack_command.h"
#include "display/drawing/display_commands.h"
#include "display/drawing/view_commands.h"
#include "display/plot_command.h"
#include "display/print_command.h"
#include "dxf/import/read_command.h"
#include "frame/command_files.h"
#include "frame/label_command.h"
#include "frame/menus.h"
#include "frame/name_commands.h"
#include "frame/set_command.h"
#include "frame/settings.h"
#include "geometry/commands/geometry_commands_standins.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/commands/parameter_node_commands.h"
#include "geometry/commands/point_commands.h"
#include "geometry/commands/surface_orientation.h"
#include "interface/superelements/superelement_commands.h"
#include "interface/writer/interface_writer.h"
#include "mesh/driver/mesh_command.h"
#include "mesh/commands/check_element_shape.h"
#include "mesh/commands/check_nodes.h"
#include "mesh/commands/check_topology.h"
#include "mesh/commands/delete_geometry.h"
#include "mesh/commands/delete_mesh.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "properties/layered_composites.h"
#include "properties/connect_command.h"
#include "properties/element_attributes.h"
#include "properties/load_transfer.h"
#include "properties/property_command.h"
#include "properties/property_deletion.h"
#include "properties/springs_dampers_masses.h"
#include "support/arguments.h"
#include "support/memory.h"
#include "support/text.h"

namespace vantel {

namespace {

// The top keywords; a keyword's position is its command number.
constexpr int kTopCount = 28;
constexpr int kKeywordWidth = 23;
constexpr int kSet = 14;
constexpr int kExit = 28;
constexpr const char* kTopKeywords[kTopCount] = {
    "DEFINE",     "CHANGE",  "CHECK",    "COPY",   "CUT",     "ADD-DISPLAY", "DISPLAY",
    "MESH",       "RE-DISPLAY", "PLOT",  "PRINT",  "LABEL",   "ZOOM",        "SET",
    "RE-COMPUTE", "LOCATE",  "PROPERTY", "ROTATE", "WRITE",   "CONNECT",     "CREATE",
    "GENERATE",   "JOIN",    "EXTRUDE",  "DELETE", "READ",    "#",           "EXIT"};

const std::vector<std::string>& top_table() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        for (const char* name : kTopKeywords) t.push_back(padded(name, kKeywordWidth));
        return t;
    }();
    return table;
}

// The top keywords as the top-level read takes them, made once.
const CommandKeywords& top_keywords() {
    static const CommandKeywords keywords(top_table(), kTopCount);
    return keywords;
}

// How a command is marked for the journal before it runs.
enum class Journal { On, Graphics, Print, Off };

// Journal marking and whether the loop writes the journal line afterwards,
// by command number.
struct CommandKind {
    Journal journal;
    bool loop_writes_line;
};
constexpr CommandKind kKinds[kTopCount] = {
    {Journal::On, true},        {Journal::On, true},       {Journal::On, true},       {Journal::On, true},
    {Journal::On, true},        {Journal::Graphics, true}, {Journal::Graphics, true}, {Journal::On, true},
    {Journal::Graphics, true},  {Journal::Graphics, true}, {Journal::Print, true},    {Journal::Graphics, true},
    {Journal::Graphics, true},  {Journal::On, true},       {Journal::On, true},       {Journal::Graphics, true},
    {Journal::On, false},       {Journal::Graphics, true}, {Journal::On, false},      {Journal::On, false},
    {Journal::On, true},        {Journal::On, false},      {Journal::On, false},      {Journal::On, true},
    {Journal::On, true},        {Journal::On, true},       {Journal::Off, true},      {Journal::Off, true}};

const CommandKind& kind_of(int icom) { return kKinds[icom - 1]; }

struct LoopState {
    bool journal_graphics = false;
    bool journal_print = false;
    int status_word = 0;  // shared by the superelement and crack routines
};

CommandWorkAreas work_areas;
int begun_commands = 0;

void read_journal_flags(LoopState& loop) {
    loop.journal_graphics = GETI(180) == 1;
    loop.journal_print = GETI(181) == 1;
}

void mark_for_journal(Journal journal, const LoopState& loop) {
    const bool on = journal == Journal::On || (journal == Journal::Graphics && loop.journal_graphics) ||
                    (journal == Journal::Print && loop.journal_print);
    if (on) {
        LOGCON();
    } else {
        LOGCOF();
    }
}

// DEFINE (MODE 1) and CHANGE (MODE 2) share their routines; the menus give
// each sub-command its own code. Returns false for the DEFINE code that leaves
// the menu.
bool run_define(int code, LoopState&) {
    constexpr int mode = 1;
    switch (code) {
        case 2: COMBOD(mode); break;
        case 3: CMDPAR(mode); break;
        case 4: COMLIN(mode, 3); break;
        case 5: COMLIN(mode, 1); break;
        case 6: COMLIN(mode, 5); break;
        case 7: COMPNT(mode); break;
        case 8: CDFSET(mode); break;
        case 9: COMSHP(mode); break;
        case 10: COMSUR(mode); break;
        case 11: COMTRN(mode); break;
        case 12: COMCSY(mode); break;
        case 13: COMPRS(mode); break;
        case 14: return false;
        case 15: COMLIN(mode, 4); break;
        case 16: DEFSDM(mode, 1); break;
        case 17: DEFSDM(mode, 2); break;
        case 18: DEFSDM(mode, 3); break;
        case 19: COMGSW(2); break;
        case 20: COMRCR(); break;
        case 21: COMSCR(); break;
        default: COMLIN(mode, 2); break;  // ARC, code 1
    }
    return true;
}

bool run_change(int code, LoopState& loop) {
    constexpr int mode = 2;
    switch (code) {
        case 2: COMBOD(mode); break;
        case 3: DEFSDM(mode, 3); break;
        case 4: CHANAM(); break;
        case 5: CMDPAR(mode); break;
        case 6: COMLIN(mode, 3); break;
        case 7: COMLIN(mode, 1); break;
        case 8: COMLIN(mode, 5); break;
        case 9: CHANOD(mode); break;
        case 10: COMPNT(mode); break;
        case 11: CDFSET(mode); break;
        case 12: COMSHP(mode); break;
        case 13: COMSUR(mode); break;
        case 14: COMTRN(mode); break;
        case 15: COMLIN(mode, 4); break;
        case 16: COMPRP(2); break;
        case 17: DEFSDM(mode, 1); break;
        case 18: DEFSDM(mode, 2); break;
        case 19: COMPRS(mode); break;
        case 20: COMCRC(0); break;
        case 21: CHSUEL(0, loop.status_word); break;
        case 22: CHAROS(); break;
        case 23: CHAMSH(); break;
        case 24: CHELAT(); break;
        case 25: CHANRS(); break;
        default: COMLIN(mode, 2); break;  // ARC, code 1
    }
    return true;
}

bool run_create(int code, LoopState& loop) {
    switch (code) {
        case 2: COMCNC(); break;
        case 3: COMCRC(1); break;
        case 4: CHSUEL(1, loop.status_word); break;
        case 5: break;  // ROTATIONAL
        case 6: CREDES(); break;
        case 7: return false;  // END
        default: COMMSH(); break;
    }
    return true;
}

bool run_delete(int code, LoopState& loop) {
    switch (code) {
        case 2: DELMSH(); break;
        case 3: DLHSHP(); break;
        case 4: DLHTRN(); break;
        case 5: DLHPRP(); break;
        case 6: DLHSDM(1); break;
        case 7: DLHSDM(2); break;
        case 8: DLMGEO(); break;
        case 9: DELCRA(loop.status_word); break;
        case 10: DLHSDM(3); break;
        case 11: DELGSW(); break;
        case 12: DELSET(); break;
        case 13: return false;  // END
        default: DELGEO(); break;
    }
    return true;
}

// Offers a menu of sub-commands again after each one, until END (-1 or the
// menu's own END code) or an interrupt.
void repeating_menu(int menu, int prompt, bool (*run)(int, LoopState&), LoopState& loop) {
    for (;;) {
        LOGCON();
        int code = -1;
        MENSEL(code, menu, prompt, -1);
        if (CMDABT() != 0 || code == -1) return;
        if (!run(code, loop)) return;
        WRILOG();
        if (CMDABT() != 0) return;
    }
}

// CHECK offers its menu once, ELEMENT-SHAPE as default.
void check_menu() {
    LOGCON();
    int code = 0;
    MENSEL(code, -153, -399, 2);
    if (CMDABT() != 0) return;
    switch (code) {
        case 1: CHKTOP(); break;
        case 2: CHKESH(); break;
        case 3: CHKNRN(); break;
        case 4: CHKCPT(); break;
        case 5: CHKCND(); break;
        default: return;
    }
    WRILOG();
}

void run_command(int icom, LoopState& loop) {
    switch (icom) {
        case 1: repeating_menu(-101, -111, run_define, loop); break;
        case 2: repeating_menu(-102, -112, run_change, loop); break;
        case 3: check_menu(); break;
        case 4: COMCPY(); break;
        case 5: COMCUT(); break;
        case 6: COMDSP(1); break;
        case 7: COMDSP(0); break;
        case 8: COMMSH(); break;
        case 9: COMRDS(); break;
        case 10: PLOTTB(); break;
        case 11: COMPRI(); break;
        case 12: COMLBL(); break;
        case 13: COMZOM(); break;
        case kSet:
            COMSET();
            break;
        case 15: COMRCP(); break;
        case 16: COMLOC(); break;
        case 17: COMPRP(1); break;
        case 18: COMROT(); break;
        case 19: COMWRT(0); break;
        case 20: CONNECT(); break;
        case 21: repeating_menu(-140, -115, run_create, loop); break;
        case 22: COMGEN(); break;
        case 23: JOICOM(); break;
        case 24: COMEXT(); break;
        case 25: repeating_menu(-103, -113, run_delete, loop); break;
        case 26: COMREA(); break;
        case 27: COMFIL(3); break;
        default: break;
    }
}

// EXIT and the end of the input: the line that ends the run is not journalled.
void end_of_commands(bool exit_command) {
    LOGCOF();
    WRILOG();
    LOGCON();
    if (!exit_command) return;
    int ival = 0;
    int istat = 0;
    ARGINT("WRITE-SUPERELEMENT", ival, istat);
    if (istat == 0) COMWRT(1);
}

}  // namespace

// --- Command loop --------------------------------------------------------------------

namespace {

// Reads the next top command after the command LAST; 0 when none was read
// (ask again).
int next_top_command(int last) {
    if (last >= 1 && last <= kTopCount) CHKFIX(top_table()[static_cast<std::size_t>(last - 1)]);
    // The lines of an abandoned command too.
    journal_release();
    LOGCON();
    int icom = 0;
    NXTCOM(icom, "#", top_keywords());
    if (CMDABT() != 0) return 0;
    // No keyword read (0) names no command of the table.
    return icom;
}

// Runs top command ICOM (not EXIT) and ends it in the journal.
void run_top_command(int icom, LoopState& loop) {
    mark_for_journal(kind_of(icom).journal, loop);
    run_command(icom, loop);
    // A command that journals its own lines leaves its last one (the
    // END that left its menu) to the loop, journalled as the command.
    if (!kind_of(icom).loop_writes_line) LOGCON();
    // The command whole in the journal before the next one is read;
    // what else it wrote to files whose lines it held (a listing's
    // last page) reaches them too; the run log's lines wait for the
    // next wait, or for a command's end a second after they last went.
    end_command_in_journal();
    flush_units_not_waiting();
    release_waiting_output_now_and_then(std::chrono::steady_clock::now());
    if (icom == kSet) read_journal_flags(loop);
    CMDABT();
}

}  // namespace

void CMDLOP(int IRUN) {
    WRKINI();
    begun_commands = 0;
    if (IRUN != 0) {
        LoopState loop;
        read_journal_flags(loop);

        std::string interface(14, ' ');
        int istat = 0;
        ARGTXT("INTERFACE", interface, istat);
        if (istat == 0 && same_text(upper(interface), "PICK")) PICSTR();

        int last = 0;
        for (;;) {
            const int icom = next_top_command(last);
            if (icom == 0) continue;
            if (icom < 0 || icom > kTopCount) {
                end_of_commands(false);
                break;
            }
            last = icom;
            if (icom == kExit) {
                end_of_commands(true);
                break;
            }
            ++begun_commands;
            run_top_command(icom, loop);
        }
    }
    LOGCOF();
    WRKFRE();
}

bool replay_journal(int UNIT, int& COUNT) {
    COUNT = 0;
    WRKINI();
    LoopState loop;
    read_journal_flags(loop);
    begin_journal_replay(UNIT);
    bool at_exit = false;
    int last = 0;
    // Until the journal is left: at its end, or by a failure or interrupt.
    while (INPPRI() == 0) {
        const int icom = next_top_command(last);
        if (icom == 0) continue;
        if (icom < 0 || icom > kTopCount) break;
        // A journal replays up to an EXIT in it, as a command file does.
        at_exit = icom == kExit;
        if (at_exit) break;
        last = icom;
        ++COUNT;
        run_top_command(icom, loop);
    }
    LOGCOF();
    WRKFRE();
    const bool whole = end_journal_replay();
    return whole || at_exit;
}

void PICSTR() {
    GRFONF(1);
    int active = 0;
    GRFACT(active);
    if (active == 0) return;
    // Picture texts in software characters.
    PUTI(149, 1);
}

// --- Command work areas ------------------------------------------------------------------

int commands_begun() { return begun_commands; }

CommandWorkAreas& command_work_areas() { return work_areas; }

void WRKINI() {
    work_areas.arrays.fill(NONE());
    work_areas.blocks.fill(0);
    work_areas.block_counts.fill(0);
}

void WRKFRE() {
    for (int& array : work_areas.arrays) {
        if (array != NONE()) DELARR(230, array);
    }
    for (std::size_t k = 0; k < work_areas.blocks.size(); ++k) {
        if (work_areas.block_counts[k] > 0) MEMFRI(work_areas.blocks[k]);
    }
    WRKINI();
}

}  // namespace vantel
