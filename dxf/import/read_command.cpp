/*
 * Leads the user through the READ command, collects the choices together with the command's own
 * text, then asks for a file, runs the DXF import and reports its outcome. COMREA clears the
 * shared options behind DXFOPT and loops over its menu, while the submenus work on a local Choices
 * and answer Stop when the whole command must end. Choosing DXF copies the flags into the shared
 * options and calls COMDXF, which reads them from there. COMDXF therefore needs the options and
 * the command text filled before it is called.
 */
#include "dxf/import/read_command.h"

#include <sstream>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "dxf/import/dxf_import.h"
#include "frame/command_files.h"
#include "frame/display_driver.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "interface/reader/interface_reader.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr std::size_t kFieldLength = 40;  // prefix and name
constexpr std::size_t kFileNameLength = 90;

// Appends WORD to the READ command text: one blank after the previous word,
// the length counting one trailing blank. False when the text would grow
// past its room; the command then ends.
bool append(DxfOptions& options, std::string_view word) {
    // The replaced stretch is as long as the word, so the text keeps its full size. From READ with
    // length 4, DXF fills positions 5 to 7 and the length becomes 9; a further word would start at
    // 10. The room is tested first, so a refused word leaves text and length as they were.
    const auto n = static_cast<int>(word.size());
    if (options.command_length + n + 2 > dxf_command_room) return false;
    options.command_text.replace(static_cast<std::size_t>(options.command_length) + 1, word.size(), word);
    options.command_length += n + 2;
    return true;
}

// The local choices of one READ command.
struct Choices {
    bool straight_lines = false, journalling = false, closed_to_surface = false, include_thickness = false,
         spline = false;
    // In these defaults 1 stands for YES or ON and 2 for NO or OFF, the same codes the answers are
    // tested against.
    int journalling_default = 1, thickness_default = 1, closed_default = 1;
    float angle = 150.0f;
};

// One menu choice; 0 when the command is interrupted.
int choose(int menu, int prompt, int deflt) {
    int code = 0;
    // A default of 0 means that the menu has none, which NODFLT must announce before MENSEL runs.
    if (deflt == 0) NODFLT();
    MENSEL(code, menu, prompt, deflt);
    return CMDABT() != 0 ? 0 : code;
}

// Stop ends the whole READ command, after an interrupt or when the command text is full; Next goes
// back to the READ menu.
enum class Step { Next, Stop };

// Menu -725 (POLYLINE-MODE) until END.
Step polyline_mode(DxfOptions& o, Choices& c) {
    int deflt = 2;
    for (;;) {
        const int code = choose(-725, -1854, deflt);
        if (code == 0) return Step::Stop;
        // The last choice becomes the next default, so the menu offers 2 at first and, for
        // example, 4 after TO-SPLINE.
        deflt = code;
        switch (code) {
            case 1:
                if (!append(o, "TO-LINES")) return Step::Stop;
                c.straight_lines = true;
                break;
            case 2:
                if (!append(o, "TO-NODELINE")) return Step::Stop;
                c.straight_lines = false;
                break;
            case 3: {
                if (!append(o, "CLOSED-TO-SURFACE")) return Step::Stop;
                const int answer = choose(-212, -1854, c.closed_default);
                if (answer == 0) return Step::Stop;
                const bool yes = answer == 1;
                if (!append(o, yes ? "YES" : "NO")) return Step::Stop;
                // The default starts at YES and stays there while the answers are NO. The first
                // YES differs from the stored false and turns it to NO, where it remains for the
                // rest of the command whatever is answered.
                if (yes != c.closed_to_surface || c.closed_default == 2) c.closed_default = 2;
                c.closed_to_surface = yes;
                break;
            }
            case 4:
                if (!append(o, "TO-SPLINE")) return Step::Stop;
                c.spline = true;
                break;
            default: return append(o, "END") ? Step::Next : Step::Stop;
        }
    }
}

// Menu -724 (DXF-SETTINGS) until END; POLYLINE-MODE's END also leaves it.
Step dxf_settings(DxfOptions& o, Choices& c) {
    for (;;) {
        const int code = choose(-724, -1852, 0);
        if (code == 0) return Step::Stop;
        switch (code) {
            case 1:
                if (!append(o, "POLYLINE-MODE")) return Step::Stop;
                return polyline_mode(o, c);
            case 2: {
                if (!append(o, "INCLUDE-THICKNESS")) return Step::Stop;
                const int answer = choose(-212, -1855, c.thickness_default);
                if (answer == 0) return Step::Stop;
                c.include_thickness = answer == 1;
                // The next default is the opposite of this answer: after YES the menu offers NO,
                // after NO it offers YES.
                c.thickness_default = c.include_thickness ? 2 : 1;
                if (!append(o, c.include_thickness ? "YES" : "NO")) return Step::Stop;
                break;
            }
            case 3: {
                if (!append(o, "MAX-MESH-CORNER-ANGLE")) return Step::Stop;
                float angle = c.angle;
                // The question works on a copy, so c.angle, which is also the default offered,
                // changes only once the answer is known not to be an interrupt.
                ASKREA(angle, c.angle, -1856);
                if (CMDABT() != 0) return Step::Stop;
                c.angle = angle;
                std::string text(24, ' ');
                int length = 0;
                REAFMT(angle, "Left", "Pretty", 2, text, 24, length);
                // Only the part REAFMT reports as used is appended; the rest of the 24 characters
                // is padding.
                if (!append(o, std::string_view(text).substr(0, static_cast<std::size_t>(length))))
                    return Step::Stop;
                break;
            }
            default: return append(o, "END") ? Step::Next : Step::Stop;
        }
    }
}

// NAME with the extension EXTENSION unless it ends in ".DXF" (any case): then
// the extension takes the place of that one.
std::string file_name(std::string_view prefix, std::string_view name, std::string_view extension) {
    // With the name part.dxf and the extension .LOG, the upper-cased tail matches .DXF, the base
    // shrinks to part, and the join gives the prefix followed by part.LOG. Only the copied tail is
    // upper-cased, so the name keeps its own case.
    std::string base(trimmed(name));
    if (base.size() >= 4) {
        std::string tail = base.substr(base.size() - 4);
        for (char& ch : tail) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        if (tail == ".DXF") base.resize(base.size() - 4);
    }
    std::string out(kFileNameLength, ' ');
    JOIN3T(prefix, base, extension, out);
    return out;
}

// The text is put before MSGUSE gives it its severity. The callers pass -100 for progress lines, 1
// for a warning and 2 for errors.
void say(std::string_view text, int severity) {
    MSGPUT(text);
    MSGUSE(severity);
}

}  // namespace

// The one instance is made at the first call and handed out by reference, so what COMREA writes is
// what COMDXF and the converters read.
DxfOptions& DXFOPT() {
    static DxfOptions options;
    return options;
}

int dxf_polyline_mode() {
    const DxfOptions& o = DXFOPT();
    // Straight lines win when TO-LINES and TO-SPLINE were both chosen, since each of those choices
    // leaves the other's flag alone.
    if (o.straight_lines) return 1;
    return o.spline ? 2 : 0;
}

void COMREA() {
    LOGCOF();
    DxfOptions& o = DXFOPT();
    // Assigning into the shared object drops everything left by an earlier READ, even if this one
    // is interrupted at its first menu.
    o = DxfOptions{};
    o.command_text.replace(0, 4, "READ");
    o.command_length = 4;
    Choices c;
    for (;;) {
        const int code = choose(-722, -1851, 3);
        if (code == 0) return;
        switch (code) {
            case 1: {
                if (!append(o, "JOURNALLING-MODE")) return;
                const int answer = choose(-213, -1853, c.journalling_default);
                if (answer == 0) return;
                c.journalling = answer == 1;
                c.journalling_default = c.journalling ? 2 : 1;
                if (!append(o, c.journalling ? "ON" : "OFF")) return;
                break;
            }
            case 2:
                if (!append(o, "DXF-SETTINGS")) return;
                if (dxf_settings(o, c) == Step::Stop) return;
                break;
            case 3:
                if (!append(o, "DXF")) return;
                // Until this point the choices exist only in c, so a dialogue that stops earlier
                // leaves the shared flags false.
                o.straight_lines = c.straight_lines;
                o.journalling = c.journalling;
                o.closed_to_surface = c.closed_to_surface;
                o.include_thickness = c.include_thickness;
                o.spline = c.spline;
                COMDXF();
                return;
            case 4: {
                // COMDXF calls LOGCON itself, but this branch does not pass through it, so the
                // call is made here before REAFEM takes over.
                LOGCON();
                int status = 0;
                REAFEM(status);
                return;
            }
            default: return;
        }
    }
}

void COMDXF() {
    const DxfOptions& o = DXFOPT();
    // Without journalling the READ command is entered word by word before the file questions are
    // asked. With it, the words are not entered, and WRILOG and LOGCON wait until the questions
    // are answered.
    if (!o.journalling) {
        WRILOG();
        LOGCON();
        std::istringstream words(o.command_text.substr(0, static_cast<std::size_t>(o.command_length)));
        // Extraction by >> skips runs of blanks, so the gaps append leaves between words produce
        // no empty words.
        for (std::string word; words >> word;) INSINP(word);
    }
    std::string prefix, name;
    for (;;) {
        DEFLON();
        std::string run_prefix(kFieldLength, ' ');
        GETC(4, run_prefix);
        const FileTextRead p = read_file_text(prefix, trimmed(run_prefix), "DXF-file Prefix");
        if (p == FileTextRead::Interrupted) return;
        // An overlong prefix or an overlong name starts the round again at the prefix question;
        // only a name that was taken leaves the loop.
        if (p == FileTextRead::TooLong) continue;
        NODFLT();
        const FileTextRead n = read_file_text(name, "", "DXF-file Name");
        if (n == FileTextRead::Interrupted) return;
        if (n == FileTextRead::Taken) break;
    }
    // The setting is touched only after the last question, so an interrupt above returns with it
    // unchanged.
    const bool automatic = automatic_drawing() != 0;
    if (automatic) set_automatic_drawing(0);
    if (o.journalling) {
        WRILOG();
        LOGCON();
    }
    const std::string dxf_name = file_name(prefix, name, ".DXF");
    const std::string log_name = file_name(prefix, name, ".LOG");
    WRILOG();
    say("DXF READ STARTED .............", -100);
    MSGLIN(0, -1, " ");
    int result = 0;
    dxf_import(1, 1, result, dxf_name, log_name);
    say("............. DXF READ ENDED", -100);
    MSGLIN(0, -1, " ");
    // Automatic drawing is switched on again whatever the outcome, so that a
    // failed import does not leave it off for the rest of the run.
    if (automatic) set_automatic_drawing(1);
    switch (result) {
        case dxf_import_result::no_file:
            // A drawing that is not there is a refused command: a command
            // file does not go on as if it had been read.
            say("Error when opening DXF file or file not found", 2);
            leave_failed_command_file();
            break;
        case dxf_import_result::no_callbacks: say("Error when initializing call-back interface", 2); break;
        case dxf_import_result::no_entities: say("Error when reading the ENTITIES section", 2); break;
        case dxf_import_result::geometry_error:
            // An entity was refused (its message names its line): a command
            // file does not go on as if the whole drawing had been made.
            say("Error when building the geometry model", 2);
            leave_failed_command_file();
            break;
        case dxf_import_result::journal_error:
            say("Error when building the journal file", 2);
            leave_failed_command_file();
            break;
        case dxf_import_result::damaged:
            // Nothing of the drawing was made; a command file does not go on
            // as if it had been.
            say("DXF FILE INCOMPLETE OR DAMAGED", 2);
            leave_failed_command_file();
            break;
        case dxf_import_result::no_log:
            // The message holds one '$' for each character of the trimmed log name, the same text
            // MSGTXT is given: PART.LOG yields eight.
            MSGPUT("Error when creating the DXF import log " + std::string(trimmed(log_name).size(), '$'));
            MSGTXT(trimmed(log_name));
            MSGUSE(2);
            leave_failed_command_file();
            break;
        default:
            // A result of 0 gives no message here; a positive one is a warning and does not stop a
            // command file.
            if (result > 0) say("Warning when building the geometry model", 1);
            break;
    }
    // This comes after automatic drawing has been restored, and is skipped when it was off at the
    // start.
    if (automatic && (result >= 0 || result == dxf_import_result::damaged)) DSPDRV(0, 7);
}

}  // namespace vantel
