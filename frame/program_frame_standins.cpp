#include "frame/program_frame_standins.h"

#include <string_view>

#include "cmdinput/command_input.h"
#include "frame/record_layouts.h"
#include "frame/settings.h"
#include "modeldb/element_types.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/arguments.h"
#include "support/fixed_texts.h"
#include "support/mathlib.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/print_pages.h"
#include "support/registry.h"
#include "support/run_frame.h"
#include "support/text.h"
#include "support/windup_flag.h"

namespace vantel {

namespace {

constexpr std::string_view kProgramName = "VANTEL";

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
    REGVRS(PGIDNT);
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
}

void MAINPG() {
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
    // The start-up notice file: prefix (text setting 29) + program name +
    // extension (text setting 30), read on the unit of integer setting 112.
    std::string prefix(8, ' ');
    GETC(29, prefix);
    std::string extension(4, ' ');
    GETC(30, extension);
    CPYTXT(GETI(102), GETI(112), prefix, id.name, extension);
    PRTINI();
    RUNEND(id.name);
}

}  // namespace vantel
