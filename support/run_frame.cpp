#include "support/run_frame.h"

#include <array>
#include <span>

#include "frame/startup.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "support/banner_page.h"
#include "support/configuration.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/run_log.h"
#include "support/text.h"
#include "support/text_fields.h"
#include "support/windows_startup.h"

namespace vantel {

namespace {

constexpr std::string_view kProgramName = "VANTEL";
constexpr std::string_view kArgumentDefaults = "/INTERFACE=PICK /STATUS=OLD /NAME=";
constexpr int kConfigurationUnit = 99;

// The installation text is one line of the identification store.
constexpr std::size_t kInstallationLength = 80;
constexpr int kInstallationValues = 40;
constexpr std::size_t kInstallationValueLength = 132;

// The installation text from the configuration's INSTALLATION values: the
// first value, then each further one after one blank while it starts within
// the line (cut at its end); a value that finds no room is skipped.
std::string installation_text() {
    std::array<std::string, kInstallationValues> values;
    values.fill(std::string(kInstallationValueLength, ' '));
    int count = 0;
    CFGVAL("GET", "INSTALLATION", values, kInstallationValues, count);
    std::string text = padded(values[0], kInstallationLength);
    for (int i = 1; i < count; ++i) {
        const std::size_t end = static_cast<std::size_t>(LENTRM(text));
        if (end + 2 > kInstallationLength) continue;
        put_text(text, end + 2, trimmed(values[static_cast<std::size_t>(i)]));
    }
    return text;
}

}  // namespace

// --- Process entry -----------------------------------------------------------------

std::string entry_argument_string(std::string_view PROGRAM, std::string_view COMMAND_LINE) {
    std::string text(kArgumentDefaults);
    text += PROGRAM;
    // The command line follows the program name directly, so that "/STATUS=NEW"
    // continues the argument list. Anything else (the line option -L, a plain
    // word) would be glued onto the program name and lost: it is set apart by
    // one blank.
    if (!COMMAND_LINE.empty() && COMMAND_LINE.front() != '/' && COMMAND_LINE.front() != ' ')
        text += ' ';
    text += COMMAND_LINE;
    return text;
}

void vantel_entry(std::string_view COMMAND_LINE) {
    const std::string program(kProgramName);
    REGLIB();
    const std::string arguments = entry_argument_string(program, COMMAND_LINE);
    int status = 0;
    if (wistart(program_instance(), program, arguments, 0) != 0) {
        status = 1;
    } else {
        STARTP();
        MAINPG();
    }
    STPRUN(status);
}

// --- Run start-up and close-down ---------------------------------------------------

void RUNBEG(std::string_view PRGNAM, std::string_view TITLE, std::string_view VERSIO,
            std::string_view TEXT4, std::string_view TEXT5, std::string_view PRGDAT,
            std::string_view HEADER, int& IOK) {
    int input_unit = 0;
    int log_unit = 0;
    AUXUNT(2, input_unit, log_unit);

    std::string name(PRGNAM);
    NAMPRG("PUT", name);

    // A missing configuration does not stop the run: every look-up then finds nothing.
    int status = 0;
    REDCFG(kConfigurationUnit, PRGNAM, status);

    OPNLOG(PRGNAM, log_unit);
    OPNINP(PRGNAM, input_unit);
    BANNER(log_unit, PRGNAM, TITLE, VERSIO, TEXT4, TEXT5, PRGDAT, HEADER);

    // A single comma is the mark of a configuration without INSTALLATION.
    std::string installation = installation_text();
    if (trimmed(installation) != ",") IDSTOR("PUT", "INSTALLATION", installation);
    IOK = 1;
}

void RUNEND(std::string_view) {
    int input_unit = 0;
    int log_unit = 0;
    AUXUNT(2, input_unit, log_unit);
    int status = 0;
    CLSFIL(log_unit, status);
    std::string input_file(90, ' ');
    IDSTOR("GET", "INPFILE", input_file);
    if (!trimmed(input_file).empty()) CLSFIL(input_unit, status);
}

// --- Identification of the utility module ------------------------------------------

void AUXIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"AUXLIB", "Utility module", "8.2-02", "", "", " 3-NOV-2010"});
}

// --- Closing units -----------------------------------------------------------------

void CLSFIL(int IUNIT, int& ISTAT) { CLSUNT(IUNIT, ISTAT); }

void CLSOPT(int IUNIT, int& ISTAT) {
    if (IUNIT >= 0) CLSFIL(IUNIT, ISTAT);
}

// --- Copying a text file -----------------------------------------------------------

void CPYTXT(int IUNOUT, int IUNIN, std::string_view PREFIX, std::string_view NAME,
            std::string_view EXT) {
    int status = 0;
    OPNFIL(IUNIN, PREFIX, NAME, EXT, "READ", "FORMATTED", status);
    if (status != 0) return;
    const bool upper_case = LETCAS() == 1;
    std::string record;
    while (read_line(IUNIN, record) == io_status::ok) {
        std::string line(1, ' ');
        line += padded(record, 80);
        if (upper_case) UPCASE(line);
        write_line(IUNOUT, line);
    }
    CLSFIL(IUNIN, status);
}

}  // namespace vantel
