// Fuzz target of the command readers: arbitrary bytes as lines of typed input
// or of a command file, read as top-level commands (NXTCOM, with HELP and its
// topics) each followed by a few answers read with the integer, real, text,
// alternative, flagged-alternative and expression readers, as command
// routines read them: the interrupt check after every read, the command
// given up when it answers 1.
//
// The first byte chooses the set-up (bit 0: lines from a command file, else
// the primary input; bit 1: letter case kept as typed); the next four seed the
// choice of readers and of their conditions (no default, typed values
// accepted). "!" lines would run shell commands, so every "!" is read as "?".
// After every read the positions of the line, the field and the journal line
// must stay inside their 512 characters, and a number read must be one the
// reader can return.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "fuzz/command_input_harness.h"
#include "platform/units.h"
#include "support/registry.h"
#include "support/run_stop.h"
#include "support/text.h"

namespace {

using vantel::fuzzing::check_positions;
using vantel::fuzzing::Choices;

constexpr vantel::fuzzing::CommandInputUnits kUnits{74, 75, 76, 77};

std::vector<std::string> table(std::initializer_list<const char*> names, std::size_t width) {
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(vantel::padded(name, width));
    return out;
}

// One answer of a command, read by a reader chosen by CHOICES. False when the
// command is to be given up.
bool read_answer(Choices& choices) {
    using namespace vantel;
    static const std::vector<std::string> kStatus = table({"OLD", "NEW", "OLD-NEW", "ALL"}, 24);
    static const std::vector<std::string> kMenu =
        table({"POINTS", "LINES", "GROUP", "LEGACY", "LATER", "HIDDEN", "ALIAS"}, 31);
    static const std::vector<int> kCodes{7, 8, 0, 9, 10, 11, 7};
    static const std::vector<int> kFlags{0, 1, 512, 8 + 32, 4, 2, 16};
    if (choices.next(4) == 0) NODFLT();
    switch (choices.next(7)) {
    case 0: {
        int value = 0;
        NXTINT(value, 5, "Number");
        if (CMDABT() == 0 && std::abs(static_cast<double>(value)) > 2000000.0) abort();
        break;
    }
    case 1: {
        float value = 0.0F;
        NXTREA(value, 0.25F, "Value");
        if (CMDABT() == 0 && !std::isfinite(value)) abort();
        break;
    }
    case 2: {
        std::string text(1 + choices.next(80), ' ');
        int length = -1;
        NXTTXT(text, length, choices.next(2) == 0 ? "IT'S A DEFAULT" : "NAME", "Title");
        if (CMDABT() == 0 && (length < 0 || length > static_cast<int>(text.size()))) abort();
        break;
    }
    case 3: {
        switch (choices.next(4)) {
        case 0:
            ALTINT();
            PALINT(3);
            break;
        case 1:
            ALTREA();
            PALREA(1.5F);
            break;
        case 2:
            ALTTXT();
            PALTXT("TEXT VALUE");
            break;
        default:
            break;
        }
        int ialt = 0;
        // A value default only where a typed value is accepted.
        NXTALT(ialt, 1 + choices.next(4), "Status", kStatus, static_cast<int>(kStatus.size()));
        if (CMDABT() == 0 && (ialt < 0 || ialt > 4)) abort();
        break;
    }
    case 4: {
        int ialt = 0;
        NXTALF(ialt, 1 + choices.next(7), choices.next(4), "Choice", kMenu, kCodes, kFlags,
               static_cast<int>(kMenu.size()));
        CMDABT();
        break;
    }
    case 5: {
        int ipos = 0;
        int inew = 0;
        char ch = ' ';
        command_input().expression_mode = true;
        for (int k = 0; k < 100; ++k) {
            SFICHA(ch, "Value", "0.25", ipos, inew);
            if (ipos == -1 || !command_input().status_ok) break;
        }
        command_input().expression_mode = false;
        CMDABT();
        break;
    }
    default:
        return true;
    }
    check_positions();
    return command_input().status_ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantel;
    const std::string& dir = fuzzing::workspace("vantel-readers-fuzz");
    fuzzing::CommandInputRun run;
    if (!fuzzing::start_command_input(data, size, dir, kUnits, run)) return 0;
    Choices& choices = run.choices;
    if (run.from_file) INPFIL(kUnits.commands, choices.next(3));
    LOGOPN(kUnits.journal);
    const std::vector<std::string> commands =
        table({"DEFINE", "COPY", "CONNECT", "SET", "SETTINGS", "MESH", "MESH-PARAMETERS", "EXIT"}, 23);
    try {
        // Every command starts on a new line and reads a bounded number of
        // answers, so the input's end is reached and ends the run.
        for (int command = 0; command < 2000; ++command) {
            LOGCON();
            int icom = 0;
            NXTCOM(icom, "#", commands, static_cast<int>(commands.size()));
            check_positions();
            if (CMDABT() != 0) continue;
            if (icom == -1) break;
            if (icom < 1 || icom > static_cast<int>(commands.size())) abort();
            for (int answer = 0; answer < 12 && read_answer(choices); ++answer) {
            }
        }
        WRILOG();
    } catch (const RunStop&) {
        // Only a misuse of the reader's protocol stops the run; the loop above keeps it.
        abort();
    }
    LOGCLS();
    reset_units();
    regreset();
    return 0;
}
