// Fuzz target of the real-expression reader: arbitrary bytes as lines of typed
// input or of a command file, read as real expressions one command after the
// other (RUMREA, the interrupt check, RUMEVA when the command goes on), with
// the tokens written into an attached journal.
//
// Byte 0 chooses the set-up (bit 0: lines from a command file; bit 1: letter
// case kept as typed; bit 2: the application names P, T and PI are known, T
// giving two results); bytes 1-4 seed the sizes of the value and code arrays
// and the character limit, small ones included, so that the refusal of a
// program that does not fit is reached. "!" lines would run shell commands,
// so every "!" is read as "?". The reader must never write past its arrays,
// the counts it returns must lie inside them, the value must be finite, and
// the positions of the command input must stay inside their lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/real_expressions.h"
#include "command_input_harness.h"
#include "platform/units.h"
#include "support/run_stop.h"

namespace {

using namespace vantel;

constexpr fuzzing::CommandInputUnits kUnits{78, 79, 80, 81};

void names(std::string_view NAME, std::span<int> DESCR, int& NDESCR, std::span<int>, int& NARGS, int& NRES) {
    NDESCR = 0;
    NARGS = 0;
    NRES = 0;
    if (NAME != "P" && NAME != "T" && NAME != "PI") return;
    DESCR[0] = NAME == "T" ? 2 : 1;
    NDESCR = 1;
    NRES = DESCR[0];
}

void values(std::span<const int> DESCR, int, int, std::span<float> STACK, int& NRES) {
    NRES = 0;
    for (int k = 0; k < DESCR[0] && k < static_cast<int>(STACK.size()); ++k) {
        STACK[static_cast<std::size_t>(k)] = 2.5F + static_cast<float>(k);
        ++NRES;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = fuzzing::workspace("vantel-expression-fuzz");
    fuzzing::CommandInputRun run;
    if (!fuzzing::start_command_input(data, size, dir, kUnits, run)) return 0;
    if (run.from_file) INPFIL(kUnits.commands, 100000000);
    LOGOPN(kUnits.journal);
    const bool with_names = (run.setup & 4) != 0;
    const std::size_t sizes[] = {2, 3, 6, 12, 40, 200};
    const int limits[] = {1, 5, 30, 200, 2000};
    CommandInputState& s = command_input();
    try {
        // Every expression reads at least one field and the input is finite,
        // so its end is reached; the bound guards against a reader that would
        // not get there.
        for (int command = 0; command < 500 && !s.line_abandoned; ++command) {
            fuzzing::begin_command();
            std::vector<float> vals(sizes[run.choices.next(6)]);
            std::vector<int> code(sizes[run.choices.next(6)]);
            std::string work(static_cast<std::size_t>(run.choices.next(250)), ' ');
            const int maxchr = limits[run.choices.next(5)];
            int nval = -1;
            int ncode = -1;
            int nchar = -1;
            RUMREA(vals, code, work, nval, ncode, nchar, maxchr, 1.5F, "Value", with_names ? names : nullptr);
            fuzzing::check_positions();
            if (s.expression_mode) abort();
            if (CMDABT() == 1) continue;
            if (nval < 0 || nval > static_cast<int>(vals.size())) abort();
            if (ncode < 1 || ncode > static_cast<int>(code.size())) abort();
            float result = 0.0F;
            RUMEVA(result, vals, code, with_names ? values : nullptr);
            if (!std::isfinite(result)) abort();
        }
        WRILOG();
    } catch (const RunStop&) {
        // No system error is expected: the names above never want arguments.
        abort();
    }
    LOGCLS();
    reset_units();
    return 0;
}
