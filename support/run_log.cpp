#include "support/run_log.h"

#include <vector>

#include "platform/units.h"
#include "support/batch_run.h"
#include "support/file_units.h"
#include "support/io_errors.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/windows_startup.h"

namespace vantel {

namespace {

constexpr std::size_t kMaxEntries = 100;
constexpr std::size_t kIdentLength = 90;  // keys and values
constexpr std::size_t kProgramNameLength = 20;
constexpr int kErrorBox = 102;

struct IdentEntry {
    std::string key;    // kIdentLength characters, compared in full
    std::string value;  // kIdentLength characters
};

// The identification store, in the order keys were first put, and the name
// of the running program.
struct RunIdentification {
    std::vector<IdentEntry> entries;
    std::string program = std::string(kProgramNameLength, ' ');
};
RunIdentification ident;

IdentEntry* find_entry(std::string_view key) {
    const std::string full = padded(key, kIdentLength);
    for (IdentEntry& entry : ident.entries)
        if (entry.key == full) return &entry;
    return nullptr;
}

// The file could not be opened: an Error box that names it, a second with
// the system's reason unless the run is a batch run, then the stop.
[[noreturn]] void open_failed(std::string_view file, int status, std::size_t length) {
    std::string text(length, ' ');
    set_text(text, "Error opening " + std::string(file.substr(0, length - 14)));
    wimsgbox(kErrorBox, text);
    IOEMSG(status, text);
    if (BATRUN() == 0) wimsgbox(kErrorBox, text);
    STPRUN(1);
}

}  // namespace

// --- Identification store ------------------------------------------------------------------

void IDSTOR(std::string_view VERB, std::string_view KEY, std::string& VALUE) {
    const std::string_view verb = trimmed(VERB);
    if (verb == "PUT") {
        if (IdentEntry* entry = find_entry(KEY)) {
            entry->value = padded(VALUE, kIdentLength);
        } else if (ident.entries.size() < kMaxEntries) {
            ident.entries.push_back({padded(KEY, kIdentLength), padded(VALUE, kIdentLength)});
        }
    } else if (verb == "GET") {
        const IdentEntry* entry = find_entry(KEY);
        set_text(VALUE, entry != nullptr ? std::string_view(entry->value) : std::string_view());
    }
}

// --- Program name ----------------------------------------------------------------------------

void NAMPRG(std::string_view VERB, std::string& NAME) {
    if (!VERB.empty() && (VERB[0] == 'P' || VERB[0] == 'p')) {
        if (!trimmed(NAME).empty()) set_text(ident.program, NAME);
    } else {
        set_text(NAME, ident.program);
    }
}

// --- Run log and input file ----------------------------------------------------------------------

void OPNLOG(std::string_view PRGNAM, int IUNIT) {
    std::string outname(kIdentLength, ' ');
    IDSTOR("GET", "OUTNAME", outname);
    const std::string_view name = trimmed(outname);
    std::string file;
    int status = 0;
    if (name.empty()) {
        OPNRLG(IUNIT, PRGNAM, ".MLG", status);
        file = std::string(trimmed(PRGNAM)) + ".MLG";
    } else if (name == "NOOPEN") {
        return;  // log output goes wherever the log unit already leads
    } else {
        if (unit_of_file(name) >= 0) return;  // already open in this run
        OPNRLG(IUNIT, name, "", status);
        file = std::string(name);
    }
    if (status != io_status::ok) open_failed(file, status, kIdentLength);
}

void OPNINP(std::string_view /*PRGNAM*/, int IUNIT) {
    std::string inpname(256, ' ');
    IDSTOR("GET", "INPNAME", inpname);
    const std::string_view name = trimmed(inpname);
    if (name.empty()) return;
    int status = 0;
    OPNFIL(IUNIT, "", name, "", "READ", "FORMATTED", status);
    if (status != io_status::ok) open_failed(name, status, inpname.size());
}

// --- Start state ---------------------------------------------------------------------------------

void reset_run_log() { ident = RunIdentification{}; }

}  // namespace vantel
