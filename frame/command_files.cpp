// SET COMMAND-INPUT-FILE and "#".
#include "frame/command_files.h"

#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/settings.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kOpenFile = 2;
constexpr int kTakeCommands = 3;

constexpr std::size_t kFileTextLength = 40;
// Room for an answer longer than 40 characters, so that it can be refused.
constexpr std::size_t kAnswerRoom = 512;

constexpr int kCountMenu = -327;
constexpr int kCountPrompt = -297;
constexpr int kAll = 1;
constexpr int kEnd = 3;
constexpr int kWholeFile = 100000000;

// 1 after "#" handed the unit to the command input, 0 after COMFIL closed it.
int attached = 0;

void close_unit(int unit) {
    int status = 0;
    CLSUNI(unit, status);
}

// An interrupt while prefix or name is read drops an attached file. The
// command input goes back to the primary input: the unit it would read is
// closed now.
void drop_attached_file(int unit) {
    if (attached != 1) return;
    close_unit(unit);
    INPBAK();
    attached = 0;
}

void report_open_failure(const std::string& prefix, const std::string& name) {
    MSGPUT("COULD NOT OPEN INPUT FILE");
    MSGPUT("PREFIX: " + std::string(kFileTextLength, '$'));
    MSGPUT("NAME:   " + std::string(kFileTextLength, '$'));
    MSGTXT(prefix);
    MSGTXT(name);
    MSGUSE(-1);
}

void open_command_file(int unit) {
    std::string prefix;
    std::string name;
    for (;;) {
        std::string run_prefix(kFileTextLength, ' ');
        GETC(4, run_prefix);
        FileTextRead read = read_file_text(prefix, trimmed(run_prefix), "Commandfile Prefix  ");
        if (read == FileTextRead::Interrupted) {
            drop_attached_file(unit);
            return;
        }
        if (read == FileTextRead::TooLong) continue;
        // The name must be typed: an empty answer is never taken.
        NODFLT();
        read = read_file_text(name, " ", "Commandfile Name    ");
        if (read == FileTextRead::Interrupted) {
            drop_attached_file(unit);
            return;
        }
        if (read == FileTextRead::Taken) break;
    }
    std::string extension(10, ' ');
    GETC(17, extension);
    const std::string file = command_file_to_read(std::string(trimmed(prefix)) + std::string(trimmed(name)) +
                                                  std::string(trimmed(extension)));
    // The file being read, opened again, would start again from its first
    // line, and a file that names itself so would never end.
    if (command_file_being_read(file)) {
        MSGPUT("COMMAND INPUT FILE " + file + " IS BEING READ ALREADY");
        MSGUSE(-1);
        ABTCMD();
        return;
    }
    // Whatever is open on the unit, attached or only opened, makes way for
    // the new file.
    if (unit_is_open(unit)) close_unit(unit);
    attached = 0;
    FILIDT("PUT-IDENT", "VANTEL-COM-INPUT", prefix, name);
    int status = 0;
    OPNSTM(unit, "", file, "", "OLD", status);
    if (status == 0) return;
    report_open_failure(prefix, name);
    report_command_file_candidates(file);
    // A command file that was being read is closed now: the keyboard takes over.
    if (INPPRI() == 0) INPBAK();
}

void take_commands(int unit) {
    if (INPPRI() == 0) {
        INPBAK();
        return;
    }
    if (!unit_is_open(unit)) {
        MSGPUT("NO COMMAND INPUT FILE IS OPEN: GIVE SET COMMAND-INPUT-FILE FIRST");
        MSGUSE(-1);
        ABTCMD();
        return;
    }
    ALTINT();
    int code = kEnd;
    MENSEL(code, kCountMenu, kCountPrompt, kAll);
    if (CMDABT() != 0) return;
    int count = 0;
    if (code == kAll) {
        count = kWholeFile;
    } else if (code == 0) {
        count = GALINT();  // a number typed in place of ALL
    } else {
        return;  // END
    }
    INPFIL(unit, count);
    attached = 1;
}

}  // namespace

FileTextRead read_file_text(std::string& TEXT, std::string_view deftext, std::string_view prompt) {
    std::string answer(kAnswerRoom, ' ');
    int length = 0;
    NXTTXT(answer, length, deftext, prompt);
    if (CMDABT() != 0) return FileTextRead::Interrupted;
    if (length > static_cast<int>(kFileTextLength)) {
        MESMSG(-15);
        MSGUSE(-1);
        NEWTRY(1);
        return FileTextRead::TooLong;
    }
    TEXT = answer.substr(0, kFileTextLength);
    return FileTextRead::Taken;
}

void COMFIL(int MODE) {
    const int unit = GETI(104);
    if (MODE == kOpenFile) {
        open_command_file(unit);
    } else if (MODE == kTakeCommands) {
        take_commands(unit);
    }
}

void reset_command_files() { attached = 0; }

}  // namespace vantel
