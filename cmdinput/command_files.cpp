// Command files: the switch between the primary input and one command file,
// and the files named on the command line that supply commands before
// anybody types.
//
// A command file is read on its own unit as if its lines were typed. Going
// back to the primary input (end of the file, a read error, a wrong answer,
// an interrupt, the user taking over) leaves the file's unit open, so "#" can
// take up the file again where it stopped.
#include <algorithm>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "platform/units.h"
#include "support/arguments.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Count of top commands that may be taken from a file named at start-up
// before the user is asked: in practice the whole file.
constexpr int kWholeFile = 100000000;

// Length of a file name read from the command line.
constexpr std::size_t kArgumentNameLength = 255;

// The file name given by the start-up argument NAME; blank when not given.
std::string argument_file(std::string_view name) {
    std::string value(kArgumentNameLength, ' ');
    int istat = 0;
    ARGTXT(name, value, istat);
    return std::string(trimmed(value));
}

// EXTENSION, or nothing when NAME already ends with it (in any letter case).
std::string extension_to_add(std::string_view name, std::string_view extension) {
    const std::string ext = upper(trimmed(extension));
    const std::string file = upper(trimmed(name));
    if (ext.empty()) return {};
    if (file.size() >= ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) return {};
    return std::string(trimmed(extension));
}

// True when PATH is the run's own journal and not the one moved aside for a
// rebuild: never a command file of the run.
bool own_journal(const std::string& path) {
    const CommandInputState& s = command_input();
    return s.journal_unit >= 0 && s.moved_journal.empty() && unit_of_file(path) == s.journal_unit;
}

void issue(std::string_view text, int severity) {
    MSGPUT(text);
    MSGUSE(severity);
}

}  // namespace

void INPFIL(int UNIT, int COUNT) {
    CommandInputState& s = command_input();
    s.current_unit = UNIT;
    s.remaining_count = std::max(COUNT, 0);
}

void leave_failed_command_file() {
    CommandInputState& s = command_input();
    if (s.remaining_count >= 0) s.command_file_failed = true;
    INPBAK();
}

bool command_file_failed() { return command_input().command_file_failed; }

bool command_file_being_read(std::string_view FILE) {
    const CommandInputState& s = command_input();
    if (INPPRI() == 1) return false;
    const int unit = unit_of_file(trimmed(FILE));
    return unit >= 0 && unit == s.current_unit;
}

void journal_moved_aside(std::string_view FILE, std::string_view MOVED) {
    CommandInputState& s = command_input();
    s.moved_journal = std::string(trimmed(FILE));
    s.moved_journal_copy = std::string(trimmed(MOVED));
}

std::vector<std::string> command_file_candidates(std::string_view FILE) {
    std::vector<std::string> found = files_differing_in_case(trimmed(FILE));
    std::erase_if(found, own_journal);
    return found;
}

void report_command_file_candidates(std::string_view FILE) {
    report_names_differing_in_case(command_file_candidates(FILE));
}

std::string command_file_to_read(std::string_view FILE) {
    const CommandInputState& s = command_input();
    std::string file(trimmed(FILE));
    // A file of exactly the name given is taken; else the one file whose
    // name differs from it only in letter case.
    if (!file_exists(file) || own_journal(file)) {
        const std::vector<std::string> found = command_file_candidates(file);
        if (found.size() == 1) file = found.front();
    }
    if (s.moved_journal.empty()) return file;
    // The same file as the run's journal: compared as files, not as names.
    const int unit = unit_of_file(file);
    if (unit >= 0 && unit == unit_of_file(s.moved_journal)) return s.moved_journal_copy;
    return file;
}

void begin_journal_replay(int UNIT) {
    CommandInputState& s = command_input();
    s.replaced_unit = s.current_unit;
    s.replaced_count = s.remaining_count;
    s.replay_unit = UNIT;
    s.replay_ended = false;
    INPFIL(UNIT, kWholeFile);
}

bool end_journal_replay() {
    CommandInputState& s = command_input();
    s.replay_unit = -1;
    s.current_unit = s.replaced_unit;
    s.remaining_count = s.replaced_count;
    return s.replay_ended;
}

void INPBAK() {
    CommandInputState& s = command_input();
    s.current_unit = s.primary_unit;
    s.remaining_count = -1;
}

int INPPRI() { return command_input().remaining_count < 0 ? 1 : 0; }

void SKPINP() { command_input().read_mode = cmdin::kSkipPastSemicolon; }

void OPNCMF(int UNIT, std::string_view EXTENSION) {
    const std::string input = argument_file("INPUT");
    int istat = 0;
    if (!input.empty()) {
        // The whole run reads its primary input from this file.
        OPNFIL(command_input().primary_unit, "", input, "", "READ", "FORMATTED", istat);
        if (istat == 0) {
            issue("INPUT FILE FOUND: " + input, 0);
            FRCEXT("OFF");
            GRFONF(0);
        } else {
            issue("INPUT FILE NOT FOUND: " + input, 2);
            report_names_differing_in_case(input);
            command_input().command_file_failed = true;
        }
        return;
    }
    const std::string name = argument_file("COMMAND-FILE");
    if (name.empty()) return;
    const std::string ext = extension_to_add(name, EXTENSION);
    const std::string file = command_file_to_read(name + ext);
    if (own_journal(file) && command_file_candidates(file).empty()) {
        // The run appends to this file: read as its commands it would never
        // end. A model is made again from its journal by a new run.
        const std::string model(trimmed(name));
        issue("COMMAND INPUT FILE " + file + " IS THE JOURNAL OF THIS MODEL,", 2);
        issue("WHICH THE RUN WRITES: IT IS NEVER READ AS THE RUN'S OWN COMMANDS", 0);
        issue("TO MAKE THE MODEL AGAIN FROM ITS JOURNAL, MOVE ITS MODEL FILE AWAY AND RUN", 0);
        issue("    vantel -L /STATUS=NEW /NAME=" + model + " /COMMAND-FILE=" + model + " /FORCED-EXIT", 0);
        command_input().command_file_failed = true;
        return;
    }
    OPNSTM(UNIT, "", file, "", "OLD", istat);
    if (istat == 0) {
        INPFIL(UNIT, kWholeFile);
        issue("READING COMMAND INPUT FILE: " + file, 0);
    } else {
        issue("COMMAND INPUT FILE NOT FOUND: " + name + ext, 2);
        report_command_file_candidates(file);
        command_input().command_file_failed = true;
    }
}

}  // namespace vantel
