// Fuzz target of the expression input: arbitrary bytes as lines of typed input
// or of a command file, read one command after the other by INPEXP in a new
// model holding the named points A (0,0,0), B (2,0,0), C (0,3,0) and D (0,0,5);
// every expression stored is evaluated at a point and on a segment and
// written back as text in lines of varying room.
//
// Byte 0 chooses the set-up as for the other command-input targets (bit 0:
// lines from a command file; bit 1: letter case kept); bytes 1-4 seed the
// choices of the first menu and the text room. "!" lines would run shell
// commands, so every "!" is read as "?". No answer may end in a system
// error; the expression must be closed after every read; the text written
// must fit the room given; the positions of the command input must stay
// inside their lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "command_input_harness.h"
#include "frame/expression_evaluation.h"
#include "frame/expression_input.h"
#include "frame/expression_store.h"
#include "frame/expression_store_internal.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "support/messages.h"
#include "support/run_stop.h"

namespace {

using namespace vantel;

constexpr fuzzing::CommandInputUnits kUnits{78, 79, 80, 81};

void point(const std::string& name, float x, float y, float z) {
    int status = 0;
    const int p = NEWDAT(120, 25, status);
    if (status != 0) abort();
    int a = 0;
    int len = 0;
    BUFDAT(120, p, a, len);
    for (int k = 0; k < len; ++k) PUINVA(a, k, len, NONE());
    PUREVA(a, 2, len, x);
    PUREVA(a, 3, len, y);
    PUREVA(a, 4, len, z);
    int record = NONE();
    int flag = 0;
    NEWNAM(name, static_cast<int>(name.size()), record, flag, status);
    if (status != 0) abort();
    PNAMP(record, 120, p);
    PPNTIW(p, 115, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = fuzzing::workspace("vantel-expression-input-fuzz");
    fuzzing::CommandInputRun run;
    if (!fuzzing::start_command_input(data, size, dir, kUnits, run)) return 0;
    std::filesystem::remove(dir + "/F.MOD");
    SETDEF();
    reset_menu_state();
    bench::new_model(dir, "F", 50, reset_expression_store);
    MESSAG(0, 5, 2);
    point("A", 0, 0, 0);
    point("B", 2, 0, 0);
    point("C", 0, 3, 0);
    point("D", 0, 0, 5);
    if (run.from_file) INPFIL(kUnits.commands, 100000000);
    LOGOPN(kUnits.journal);
    CommandInputState& s = command_input();
    const int menus[] = {0, 0, 0, -217};
    const std::array<float, 3> x{1.0F, 0.5F, -0.25F};
    const std::array<float, 3> p2{3.0F, 1.0F, 0.0F};
    try {
        // Every read takes at least one field and the input is finite.
        for (int command = 0; command < 200 && !s.line_abandoned; ++command) {
            fuzzing::begin_command();
            int end = -1;
            float value = 1.5F;
            int record = -2;
            const int menu = menus[run.choices.next(4)];
            const int numbers = run.choices.next(4) == 0 ? 0 : 1;
            INPEXP(end, value, record, menu, -363, numbers, "", 0);
            fuzzing::check_positions();
            if (expression_store::is_open()) abort();
            if (CMDABT() == 1 || record == NONE()) continue;
            BEGEXP(record);
            float result = 0.0F;
            int ok = 0;
            int cut = 0;
            int band = 0;
            std::array<float, 3> cut_point{};
            CPTEXP(x, 1, result, ok);
            CWHEXP(x, p2, cut_point, cut, ok);
            CPIEXP(x, p2, x, result, ok, band);
            for (int line = 0; line < 400; ++line) {
                std::string text(40, '#');
                int len = run.choices.next(41);
                const int room = len;
                TXTEXP(text, len);
                if (len < 0 || len > room) abort();
                if (len == 0 && room > 0) break;
            }
            CLREXP();
        }
        WRILOG();
    } catch (const RunStop&) {
        abort();
    }
    LOGCLS();
    reset_units();
    return 0;
}
