#include "frame/startup.h"

#include <algorithm>
#include <string_view>

#include "cmdinput/command_input.h"
#include "dxf/import/dxf_import.h"
#include "frame/button_panel.h"
#include "frame/main_loop.h"
#include "frame/model_open_close.h"
#include "frame/plot_options.h"
#include "frame/record_layouts.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/tube_intersections.h"
#include "graphics/kernel/graphics_library.h"
#include "interface/writer/interface_writer.h"
#include "modeldb/element_types.h"
#include "modeldb/model_database.h"
#include "modeldb/pool_size.h"
#include "modeldb/record_files.h"
#include "picture/interaction/panel_table.h"
#include "picture/core/picture_core.h"
#include "picture/interaction/graphics_window.h"
#include "picture/picture_callbacks.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/arguments.h"
#include "support/file_units.h"
#include "support/fixed_texts.h"
#include "support/mathlib.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/print_pages.h"
#include "support/registry.h"
#include "support/run_frame.h"
#include "support/text.h"
#include "support/windows_startup.h"
#include "support/windup_flag.h"

namespace vantel {

namespace {

constexpr std::string_view kProgramName = "VANTEL";

// Lines of the emergency save in the run log.
constexpr std::string_view kNotCounted = " ***** EMERGENCY-SAVE COUNT NOT UPDATED IN THE MODEL FILE";
constexpr std::string_view kSaved = " ----- FILES SAVED BY \"VANTEL:WINDUP\"";
constexpr std::string_view kSaveFailed = " ***** ERROR WHEN SAVING MODEL FILE";
constexpr std::string_view kNotSaved = " ***** MODEL FILE NOT SAVED; IT KEEPS ITS LAST SAVE";
constexpr std::string_view kTerminated = "       PROGRAM TERMINATED BY \"VANTEL:WINDUP\"";

// Program variable that counts the emergency saves (model-file format).
constexpr int kEmergencySaveSlot = 7;

// Graphics errors handed back to the caller as warnings.
constexpr std::array<int, 5> kReturnedErrors{23, 91, 92, 93, 96};
constexpr int kCountedErrors = 200;

// The program's identification texts in the lengths every caller passes.
struct ProgramTexts {
    std::string name = std::string(10, ' ');
    std::string title = std::string(100, ' ');
    std::string version = std::string(10, ' ');
    std::string text4 = std::string(10, ' ');
    std::string text5 = std::string(50, ' ');
    std::string date = std::string(11, ' ');
    ProgramTexts() { PRGIDT(name, title, version, text4, text5, date); }
};

struct GraphicsErrors {
    std::array<int, 6> last{};
    std::array<int, 7> kept{};  // the whole block of the last error handed back
    std::array<int, kCountedErrors> counts{};  // error n at n - 1
};

GraphicsErrors& graphics_errors() {
    static GraphicsErrors state;
    return state;
}

// Removes the file of a new model that the run made but never used, and says so.
void remove_new_model(const std::string& file) {
    if (!remove_file(file)) return;
    MSGPUT("NO COMMAND WAS RUN: THE NEW MODEL FILE " + file + " IS REMOVED");
    MSGUSE(0);
}

}  // namespace

// --- Identification ------------------------------------------------------------

void PRGIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {kProgramName, "Interactive pre-processor for FEM analysis", "7.1-07", "", "", "18-JAN-2011"});
}

void REGLIB() {
    CLRWDF();
    // The program first, so that it is "VERSION_0"; then the libraries in
    // their fixed order, as far as they are part of the program.
    REGVRS(PRGIDT);
    REGVRS(SHPIDN);
    REGVRS(PGIDNT);
    REGVRS(BSPBNR);
    REGVRS(PICIDN);
    REGVRS(CMDLID);
    REGVRS(PRMIDT);
    REGVRS(FSYIDT);
    REGVRS(MSGIDT);
    REGVRS(MATIDN);
    REGVRS(MEMIDT);
    REGVRS(AUXIDT);
    REGVRS(TXTIDT);
    REGVRS(CALIDT);
    REGVRS(DTDIDT);
    REGVRS(DXFBAN);
}

// --- Start-up and main program -----------------------------------------------------

void STARTP() {
    SETDEF();
    MESSAG(GETI(102), GETI(113), GETI(114));
    MSGDSU(GETI(115));
    CMDINI(GETI(117), GETI(118), GETI(101), GETI(102));
    FILSYS(GETI(125), GETI(126), GETI(127), GETI(128), GETI(129), GETI(130));

    const ProgramTexts id;
    NCMHED(id.name, GETI(141), GETI(142), GETI(143), GETI(131), GETI(132), GETI(125));
    LAYOUT(id.name, GETI(131), GETI(132), GETI(118));
    TAVO();
    PLTOPT();
}

void MAINPG() {
    INTMOD(4);
    const ProgramTexts id;

    // The banner option: the argument HEADER in upper case, "SHORT" when blank.
    std::string header(5, ' ');
    int status = 0;
    ARGTXT("HEADER", header, status);
    header = upper(header);
    if (trimmed(header).empty()) set_text(header, "SHORT");

    int iok = 0;
    RUNBEG(id.name, id.title, id.version, id.text4, id.text5, id.date, header, iok);
    if (iok == 0) {
        RUNEND(id.name);
        STPRUN(1);
    }
    // The file system was started before the configuration was read.
    size_pool_as_configured();

    // Which interface the run uses, and why when it is not the one asked for.
    const std::string asked = asked_interface();
    std::string chosen(14, ' ');
    int chosen_status = 0;
    ARGTXT("INTERFACE", chosen, chosen_status);
    if (chosen_status == 0 && same_text(upper(chosen), "PICK")) {
        MSGPUT("INTERFACE: PICK");
    } else if (asked.empty() || asked == "LINE") {
        MSGPUT("INTERFACE: LINE");
    } else {
        MSGPUT("INTERFACE: LINE (" + asked + " ASKED FOR; NO GRAPHICS WINDOW CAN BE SHOWN)");
    }
    MSGUSE(0);

    // The picture module's title: the family word and the program name.
    NITP3("ORBIK " + padded(id.name, 10));

    // The toolbar's three callbacks, the draw entry and the button panel.
    REGRDW(REDMOD);
    REGPRT(PCKINF);
    REGDRU(DRWGEO);
    PNLDRW("DRAW GEO", 1);
    BTNPNL();

    // The start-up notice file: prefix (text setting 29) + program name +
    // extension (text setting 30), read on the unit of integer setting 112.
    std::string prefix(8, ' ');
    GETC(29, prefix);
    std::string extension(4, ' ');
    GETC(30, extension);
    CPYTXT(GETI(102), GETI(112), prefix, id.name, extension);

    int open_status = 0;
    MDLOPN(id.name, open_status);
    bool commands_run = false;
    std::string new_model_file;
    if (open_status == 0) {
        // The graphics window is titled with the model's prefix and name.
        std::string model_prefix(40, ' ');
        std::string model_name(40, ' ');
        GETC(4, model_prefix);
        GETC(7, model_name);
        GWTITL(model_prefix, model_name);
        std::string status(8, ' ');
        GETC(23, status);
        if (same_text(trimmed(status), "NEW")) new_model_file = unit_file_name(GETI(108));
        // An interrupt right after the open skips the commands, but the model
        // is still closed in order so that the next open finds it clean.
        if (CMDABT() == 0) {
            PRTINI();
            reset_interface_writer();
            replay_unsaved_commands();
            CMDLOP(iok);
            commands_run = commands_begun() > 0;
            CHKFIX(std::string(23, ' '));
        }
        LOGCLS();
        MDLCLS();
    }
    // A batch script must see that the model could not be opened, that the
    // journal lost commands, that a run told to end with its command file
    // did not run that file to its end, or that the superelement to be
    // written at EXIT was not written.
    const bool failed = open_status != 0 || journal_write_failed() || (FRCEXT(" ") == 1 && command_file_failed()) ||
                        exit_write_failed();
    // A new model that no command ever reached (its command file missing)
    // would only stand in the way of the corrected run, which must make it new.
    if (failed && !commands_run && !new_model_file.empty() && !model_is_open()) remove_new_model(new_model_file);
    RUNEND(id.name);
    if (failed) STPRUN(1);
}

// --- Fatal stops ------------------------------------------------------------------------

void WINDUP() {
    int input_unit = 0;
    int log = 0;
    AUXUNT(2, input_unit, log);
    int flag = 0;
    GETWDF(flag);
    SETWDF();
    if (flag == 1) {
        // A save under way failed: close the journal and stop without a second
        // save. The stop closes the log and input units as the run close-down
        // would, after the walk-back has reached the log.
        int status = -1;
        CLSSTM(GETI(105), status);
        write_line(log, kSaveFailed);
        write_line(log, kTerminated);
        WALK();
        STPRUN(1);
    }
    // Before the model is open (and after it is closed) the counter cannot be
    // kept and there is no model to save.
    if (!model_is_open()) {
        write_line(log, kNotCounted);
        write_line(log, kSaved);
        return;
    }
    // A state the run did not finish (the open, the making of a new model) or
    // that the file system no longer vouches for (a page that could not be
    // read or written) is never saved: the files are closed as they are and
    // the next open finds the last save.
    if (!model_state_can_be_saved()) {
        abandon_model();
        write_line(log, kNotSaved);
        return;
    }

    int saves = 0;
    float unused = 0.0f;
    int status = 0;
    GDBVDT(saves, kEmergencySaveSlot, unused, 0, status);
    if (status == 0) PDBVDT(saves + 1, kEmergencySaveSlot, 0.0f, 0, status);
    // A counter that cannot be updated must not cost the model: save all the same.
    if (status != 0) write_line(log, kNotCounted);

    close_model(status);
    write_line(log, status == 0 ? kSaved : kSaveFailed);
}

namespace {

// The report of a graphics warning the run goes on after: the library's
// report in the run log, and the user told of it too, who does not read the log.
void report_graphics_warning(std::span<const int, 7> IERR) {
    GERPRT(IERR);
    MSGPUT("Graphics library warning $$$ in routine $$$, argument $$, value $$$$$$$$$$");
    MSGPUT("The picture may be incomplete; the report is in the run log.");
    MSGINT(IERR[0]);
    MSGINT(IERR[1]);
    MSGINT(IERR[2]);
    MSGINT(IERR[5]);
    MSGUSE(2);
}

}  // namespace

void GRAERR(std::span<int, 7> IERR) {
    GraphicsErrors& g = graphics_errors();
    const int error = IERR[0];
    int& severity = IERR[3];
    if (std::find(kReturnedErrors.begin(), kReturnedErrors.end(), error) != kReturnedErrors.end()) {
        std::copy_n(IERR.begin(), g.last.size(), g.last.begin());
        std::copy_n(IERR.begin(), g.kept.size(), g.kept.begin());
        if (severity <= 3) severity = 1;
    } else {
        bool report = true;
        if (error >= 1 && error <= kCountedErrors) {
            int& count = g.counts[static_cast<std::size_t>(error - 1)];
            report = count == 0;
            ++count;
        }
        if (report) {
            if (severity < 3) {
                report_graphics_warning(IERR);
            } else {
                // The report goes to the run log alone.
                GERPRT(IERR);
            }
        }
    }
    if (severity >= 3) {
        wimsgbox(102, "TAVO error, see .MSG file");
        WINDUP();
        WALK();
        STPRUN(1);
    }
}

void report_kept_graphics_warning() {
    const GraphicsErrors& g = graphics_errors();
    if (g.last[0] != 0) report_graphics_warning(g.kept);
}

const std::array<int, 6>& GERRST() { return graphics_errors().last; }

void clear_kept_graphics_warning() { graphics_errors().last[0] = 0; }

void reset_graphics_errors() { graphics_errors() = GraphicsErrors{}; }

}  // namespace vantel
