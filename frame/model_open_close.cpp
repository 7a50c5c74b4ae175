#include "frame/model_open_close.h"

#include <array>
#include <cstdint>
#include <span>

#include "cmdinput/abandoned_journal_line.h"
#include "cmdinput/command_input.h"
#include "cmdinput/model_file_dialog.h"
#include "display/drawing/display_state.h"
#include "display/drawing/element_outlines.h"
#include "display/drawing/mesh_drawing.h"
#include "display/plot_file_setting.h"
#include "frame/main_loop.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "geometry/kernel/bspline_types.h"
#include "graphics/drivers/device_table.h"
#include "mesh/mesh_references.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/unfinished_change.h"
#include "modeldb/superelement_tree.h"
#include "picture/core/picture_core.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/file_utilities.h"
#include "support/fixed_texts.h"
#include "support/messages.h"
#include "support/run_frame.h"
#include "support/text.h"

namespace vantel {

namespace {

// Program-variable slots of the model file. Part of the model-file format:
// a slot cannot move without making older model files unreadable.
namespace slot {
constexpr int kElementsAlongLine = 2;  // setting 147
constexpr int kLoadCase = 3;           // setting 165 (and 148 on restore)
constexpr int kPropertyWord = 4;       // setting 150
constexpr int kNodeChange = 5;         // setting 151
constexpr int kOpenRuns = 6;           // runs that opened and did not close
constexpr int kEmergencySaves = 7;     // saves by WINDUP
constexpr int kDisplayFlags = 11;
constexpr int kDisplayDevice = 12;
constexpr int kPictureIntegers = 13;   // 13-37, integer picture settings 1 to 25
constexpr int kPictureStyles = 38;     // 38-47, line styles 1 to 10
constexpr int kPictureReals = 8;       // real slots 8-32, real picture settings 1 to 25
constexpr int kNameCounters = 48;      // 48 to 61, counters 1 to 14
constexpr int kMeshTree = 65;
constexpr int kCutNaming = 74;         // 74 mode, 75-76 mask, 77 count
constexpr int kSetting192 = 78;
constexpr int kSetting193 = 79;
constexpr int kMeshMethod = 81;        // setting 194
constexpr int kMeshRecord = 82;
constexpr int kNamePrefix = 83;        // 83-84
constexpr int kNamePrefixOn = 85;      // setting 197
constexpr int kJournalPlace = 86;      // 86 marked, 87-88 length, 89 checksum (JournalPlace)
constexpr int kDefaults = 125;         // 125-131, settings 183 to 189
constexpr int kAdjustMesh = 132;       // setting 191, real 249
}  // namespace slot

// Display values 1 to 9 and their slots; values 6 and 7 share slot 71 (the
// save stores value 7, the open sets both from it).
constexpr std::array<int, 9> kDisplayValueSlots{66, 67, 68, 69, 70, 71, 71, 72, 80};
// The real halves of the default-value slots 125 to 131: the real slot of each
// and the real setting it keeps (integer settings 183 to 189 go in the
// integer halves).
constexpr std::array<int, 7> kDefaultsRealSlots{125, 126, 127, 37, 38, 39, 40};
constexpr std::array<int, 7> kDefaultsRealSettings{246, 247, 248, 242, 243, 244, 245};
constexpr int kMaxPackedFlags = 4194303;
constexpr int kPictureSettingCount = 25;
constexpr int kLineStyleCount = 10;
constexpr int kSavedNameCounters = 11;
constexpr int kLoadCaseEntryKind = 1;
constexpr int kLoadCaseNumber = 218;

struct ModelFiles {
    bool open = false;
    // The open has not finished: a new model is being made, the kept state
    // is being brought back or the journal's commands run again.
    bool opening = false;
    // Where in the journal the commands that the model file lacks begin,
    // for replay_unsaved_commands (-1: none to run).
    std::int64_t replay_from = -1;
    // Naming state of CUT.
    int cut_mode = 0;
    std::string cut_mask = std::string(8, ' ');
    int cut_count = 0;
};

ModelFiles& files() {
    static ModelFiles state;
    return state;
}

// --- Program-variable access ---------------------------------------------------------

// A stored program variable; a failing read leaves FALLBACK.
int get_slot(int islot, int fallback = 0) {
    int value = fallback;
    float unused = 0.0f;
    int status = 0;
    GDBVDT(value, islot, unused, 0, status);
    return status == 0 ? value : fallback;
}

float get_real_slot(int rslot, float fallback = 0.0f) {
    int unused = 0;
    float value = fallback;
    int status = 0;
    GDBVDT(unused, 0, value, rslot, status);
    return status == 0 ? value : fallback;
}

// Stores run in a chain: each is skipped once one has failed, so the first
// failure is the status of the whole group.
struct Stores {
    int status = 0;
    void integer(int islot, int value) {
        if (status == 0) PDBVDT(value, islot, 0.0f, 0, status);
    }
    void real(int rslot, float value) {
        if (status == 0) PDBVDT(0, 0, value, rslot, status);
    }
    void both(int islot, int value, int rslot, float rvalue) {
        if (status == 0) PDBVDT(value, islot, rvalue, rslot, status);
    }
};

// Four characters as one word, most significant byte first, so that the
// model file reads the same on any machine.
std::int32_t text_word(std::string_view text, std::size_t first) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t i = first + k;
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        word = (word << 8) | c;
    }
    return static_cast<std::int32_t>(word);
}

std::string word_text(std::int32_t word) {
    std::array<unsigned char, 4> bytes{};
    PUTBE4(word, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// An 8-character text held in two slots from ISLOT.
void store_text8(Stores& s, int islot, std::string_view text) {
    s.integer(islot, text_word(text, 0));
    s.integer(islot + 1, text_word(text, 4));
}

std::string read_text8(int islot) {
    return word_text(get_slot(islot, text_word("    ", 0))) +
           word_text(get_slot(islot + 1, text_word("    ", 0)));
}

// --- Where the journal stands for the model -------------------------------------------
//
// Each save records the journal's length then, with a checksum over its
// last bytes before that length: the journal up to there is what the saved
// model holds. A run that ends without a save (killed) leaves the model at
// its last save and the journal longer; the next open runs the journal's
// commands after that length again (replay_unsaved_commands), so that the
// model holds every command the journal holds. The checksum tells that the
// journal beside the model is the one the save went with. A model saved
// before the length was kept has slot 86 0: nothing is run again.

struct JournalPlace {
    bool known = false;
    std::int64_t length = 0;
    std::int32_t check = 0;
};

constexpr std::int32_t kJournalPlaceKept = 0x4a4e4c31;  // "JNL1"
constexpr std::int64_t kCheckedBytes = 512;
constexpr std::int64_t kLowWordRange = std::int64_t{1} << 31;
// The journal is read, while it is open for writing, on this unit, a
// number no part of the program uses.
constexpr int kJournalReadUnit = 910105;

JournalPlace saved_journal_place() {
    JournalPlace p;
    if (get_slot(slot::kJournalPlace) != kJournalPlaceKept) return p;
    p.known = true;
    p.length = static_cast<std::int64_t>(get_slot(slot::kJournalPlace + 2)) * kLowWordRange +
               get_slot(slot::kJournalPlace + 1);
    p.check = get_slot(slot::kJournalPlace + 3);
    return p;
}

void store_journal_place(Stores& s, const JournalPlace& p) {
    s.integer(slot::kJournalPlace, p.known ? kJournalPlaceKept : 0);
    s.integer(slot::kJournalPlace + 1, static_cast<int>(p.length % kLowWordRange));
    s.integer(slot::kJournalPlace + 2, static_cast<int>(p.length / kLowWordRange));
    s.integer(slot::kJournalPlace + 3, p.check);
}

// Opens the journal FILE on kJournalReadUnit at byte FROM; the status.
int open_journal_to_read(const std::string& file, std::int64_t from) {
    UnitSpec spec;
    spec.file = file;
    spec.status = UnitStatus::Old;
    spec.action = UnitAction::Read;
    spec.second_reader = true;
    int status = open_unit(kJournalReadUnit, spec);
    if (status == io_status::ok) status = position_unit(kJournalReadUnit, from);
    if (status != io_status::ok) close_unit(kJournalReadUnit);
    return status;
}

// The checksum (FNV-1a) of the lines of FILE that end in its last
// kCheckedBytes bytes before LENGTH; false when FILE cannot be read, is
// shorter or has no line end at LENGTH.
bool journal_check(const std::string& file, std::int64_t length, std::int32_t& check) {
    std::uint32_t h = 2166136261u;
    check = static_cast<std::int32_t>(h);
    if (length == 0) return true;
    if (open_journal_to_read(file, std::max<std::int64_t>(0, length - kCheckedBytes)) != io_status::ok) return false;
    bool whole = false;
    std::string line;
    while (read_line(kJournalReadUnit, line) == io_status::ok) {
        for (const char c : line) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        h = (h ^ static_cast<unsigned char>('\n')) * 16777619u;
        std::int64_t at = 0;
        if (unit_offset(kJournalReadUnit, at) != io_status::ok || at >= length) {
            whole = at == length;
            break;
        }
    }
    close_unit(kJournalReadUnit);
    check = static_cast<std::int32_t>(h);
    return whole;
}

// The journal's length now, every line written so far handed to the
// system; not known when the journal cannot be told.
JournalPlace current_journal_place() {
    JournalPlace p;
    const int unit = GETI(105);
    if (journal_write_failed() || !unit_is_open(unit) || flush_unit(unit) != io_status::ok) return p;
    if (unit_offset(unit, p.length) != io_status::ok) return p;
    p.known = journal_check(unit_file_name(unit), p.length, p.check);
    return p;
}

// True when the journal FILE holds a command line (not a comment, not the
// abort line "..") after byte FROM.
bool journal_holds_commands(const std::string& file, std::int64_t from) {
    if (open_journal_to_read(file, from) != io_status::ok) return false;
    bool found = false;
    std::string line;
    while (!found && read_line(kJournalReadUnit, line) == io_status::ok) {
        const std::string_view text = stripped(line);
        found = !text.empty() && text.front() != '%' && text != "..";
    }
    close_unit(kJournalReadUnit);
    return found;
}

// At the open after a run that did not close the model: where the commands
// that the model file lacks begin in its journal, or -1 when none are to
// be run again (the model was saved before the length was kept, the
// journal holds nothing after it, or the journal is not the one the save
// went with, which is said).
std::int64_t unsaved_commands_start() {
    const JournalPlace saved = saved_journal_place();
    if (!saved.known) return -1;
    const JournalPlace now = current_journal_place();
    if (!now.known) return -1;
    const std::string journal = unit_file_name(GETI(105));
    std::int32_t check = 0;
    if (now.length < saved.length || !journal_check(journal, saved.length, check) || check != saved.check) {
        // Cut short, changed, or another model's.
        MSGPUT("JOURNAL " + journal);
        MSGPUT("DOES NOT HOLD WHAT IT HELD AT THE LAST SAVE OF THE MODEL:");
        MSGPUT("NO COMMAND OF IT IS RUN AGAIN; THE MODEL IS AS ITS LAST SAVE LEFT IT");
        MSGUSE(-1);
        return -1;
    }
    return journal_holds_commands(journal, saved.length) ? saved.length : -1;
}

// --- The kept state --------------------------------------------------------------------

void store_name_counters(Stores& s) {
    for (int k = 1; k <= kSavedNameCounters; ++k) s.integer(slot::kNameCounters + k - 1, name_counter(k));
}

// Everything that the close stores, in the close's order (steps 1 to 5).
void store_kept_state(Stores& s) {
    s.real(1, GETR(201));
    s.real(36, GETR(240));
    s.both(slot::kElementsAlongLine, GETI(147), 2, GETR(203));
    s.both(slot::kLoadCase, GETI(148), 3, GETR(204));
    s.both(slot::kPropertyWord, GETI(150), 4, GETR(205));
    s.both(slot::kNodeChange, GETI(151), 5, GETR(206));
    s.both(slot::kLoadCase, GETI(165), 5, GETR(206));
    s.real(6, GETR(207));
    s.real(7, GETR(208));
    if (s.status != 0) return;

    store_name_counters(s);
    int tree = NONE();
    int record = NONE();
    get_mesh_references(tree, record);
    s.integer(slot::kMeshTree, tree);
    s.integer(slot::kMeshRecord, record);
    s.integer(slot::kNamePrefixOn, GETI(197));
    std::string prefix(8, ' ');
    if (GETI(197) == 1) GETC(35, prefix);
    store_text8(s, slot::kNamePrefix, prefix);
    if (s.status != 0) return;

    SHWSAV(s.status);
    if (s.status != 0) return;

    s.integer(slot::kCutNaming, files().cut_mode);
    store_text8(s, slot::kCutNaming + 1, files().cut_mask);
    s.integer(slot::kCutNaming + 3, files().cut_count);

    for (std::size_t k = 0; k < kDefaultsRealSlots.size(); ++k)
        s.both(slot::kDefaults + static_cast<int>(k), GETI(183 + static_cast<int>(k)), kDefaultsRealSlots[k],
               GETR(kDefaultsRealSettings[k]));
    s.both(slot::kAdjustMesh, GETI(191), 132, GETR(249));
    s.integer(slot::kSetting192, GETI(192));
    s.integer(slot::kSetting193, GETI(193));
    s.integer(slot::kMeshMethod, GETI(194));
}

// Saves the model file, the journal brought to the disk first: the journal
// holds at least what the save records of it, even after a crash.
void save_model_file() {
    if (unit_is_open(GETI(105))) {
        const int status = sync_unit(GETI(105));
        if (status != 0 && !journal_write_failed()) report_journal_failure(status);
    }
    int stamped = 0;
    stamp_model_save(stamped);
    SAVFIL();
}

// What a user can do about a model file that cannot be opened, for the
// statuses a name typed or given on the command line leads to.
void advise_on_model_open(int iostat) {
    switch (iostat) {
    case io_status::file_already_exists:
        MSGPUT("A NEW MODEL NEVER REPLACES AN EXISTING ONE:");
        MSGPUT("OPEN IT WITH /STATUS=OLD, OR GIVE THE NEW MODEL ANOTHER NAME");
        break;
    case io_status::file_not_found:
        MSGPUT("THERE IS NO MODEL OF THAT NAME:");
        MSGPUT("CHECK THE NAME, OR MAKE A NEW MODEL WITH /STATUS=NEW");
        break;
    case io_status::file_name_error:
        MSGPUT("THE NAME IS A DIRECTORY OR NO FILE NAME: GIVE THE MODEL ANOTHER NAME");
        break;
    default: break;
    }
}

// Message -404 naming the file and, for the model file, what to do, then
// the input/output status.
void report_open_failure(std::string_view kind, std::string_view file, int iostat) {
    MESMSG(-404);
    MSGTXT(kind);
    MSGTXT(file);
    if (kind == "MODEL") advise_on_model_open(iostat);
    if (iostat != 0) MSGOPR(iostat);
    MSGUSE(-1);
    if (iostat == io_status::file_not_found) report_names_differing_in_case(file);
}

// The model's state back from its program variables (steps 8 to 12 of the open).
int restore(bool new_model) {
    // A run that did not close the model, or that ended in the emergency save.
    const int open_runs = get_slot(slot::kOpenRuns);
    const int saves = get_slot(slot::kEmergencySaves);
    if (open_runs != 0 || saves != 0) {
        MSGPUT("MODEL FILE CLOSED IRREGULARLY");
        MSGPUT("SAVED BY WINDUP $$$$$$$ TIMES");
        MSGINT(saves);
        if (open_runs != 0) {
            MSGPUT("NOT SAVED AT ALL $$$$$$ TIMES");
            MSGINT(open_runs);
        }
        MSGUSE(-1);
        // The run that ended so may have left a command half written in the
        // journal: the abort line ends it there, so that a replay takes the
        // commands of this run as commands, not as its answers.
        end_unfinished_command_in_journal();
        journal_release();
        files().replay_from = unsaved_commands_start();
    }
    Stores s;
    s.integer(slot::kOpenRuns, open_runs + 1);
    // With commands to run again, the save keeps the place they begin at
    // until they have run: a run killed while they run leaves them to the
    // next open again.
    if (files().replay_from < 0) store_journal_place(s, current_journal_place());
    if (s.status != 0) return s.status;
    save_model_file();

    PUTI(147, get_slot(slot::kElementsAlongLine, GETI(147)));
    PUTR(201, get_real_slot(1, GETR(201)));
    BSPTOL(GETR(201));

    const int device = new_model ? IGDEV() : get_slot(slot::kDisplayDevice, GETI(110));
    SETPDV(device);
    PUTI(110, device);
    std::array<std::string, 1> names{std::string(30, ' ')};
    std::array<int, 1> numbers{device};
    int count = 0;
    int idef = 0;
    DEVLST("DISPLAY-DEFAULT", names, numbers, 1, count, idef);
    MSGPUT(" CURRENT DEVICE : " + std::string(trimmed(names[0])));
    MSGUSE(0);

    PUTI(148, get_slot(slot::kLoadCase, GETI(148)));
    PUTR(240, get_real_slot(36, GETR(240)));
    PUTI(150, get_slot(slot::kPropertyWord, GETI(150)));
    PUTI(197, get_slot(slot::kNamePrefixOn, GETI(197)));
    PUTC(35, GETI(197) == 1 ? read_text8(slot::kNamePrefix) : std::string(8, ' '));

    // Load cases: a negative slot 5 means the list of slot 3 is up to date.
    const int node_change = get_slot(slot::kNodeChange, -1);
    if (node_change < 0) {
        PUTI(165, get_slot(slot::kLoadCase, GETI(165)));
        PUTI(151, node_change);
    } else {
        PUTI(151, -1);
        int status = 0;
        CURAUX(1, status);
        int head = NONE();
        NEQSEQ(head, status);
        PUTI(165, head);
        int loadcases = 0;
        CNTLOD(213, loadcases);
        if (node_change != 1 && loadcases > 0) CURLCS(0, 1);
    }

    int mode = get_slot(slot::kCutNaming);
    std::string mask = read_text8(slot::kCutNaming + 1);
    int nchar = get_slot(slot::kCutNaming + 3);
    PGNAMS(1, mode, mask, nchar);
    for (int k = 0; k < 6; ++k) PUTR(203 + k, get_real_slot(2 + k, GETR(203 + k)));
    NAMRST();
    for (std::size_t k = 0; k < kDefaultsRealSlots.size(); ++k) {
        const int i = static_cast<int>(k);
        PUTI(183 + i, get_slot(slot::kDefaults + i, GETI(183 + i)));
        PUTR(kDefaultsRealSettings[k], get_real_slot(kDefaultsRealSlots[k], GETR(kDefaultsRealSettings[k])));
    }
    PUTI(191, get_slot(slot::kAdjustMesh, GETI(191)));
    PUTR(249, get_real_slot(132, GETR(249)));
    PBMLWD(GETR(249));
    PUTI(192, get_slot(slot::kSetting192, GETI(192)));
    PUTI(193, get_slot(slot::kSetting193, GETI(193)));
    s.integer(slot::kMeshMethod, GETI(194));

    int status = 0;
    CURAUX(1, status);
    if (!new_model) {
        SHWRST();
        set_mesh_references(get_slot(slot::kMeshTree, NONE()), get_slot(slot::kMeshRecord, NONE()));
    }
    return 0;
}

// The program variables of a new model: the new-model values of the kept
// settings, then everything the close stores, with slots 6 and 7 zero.
int prepare_new_model() {
    int status = 0;
    NEWAUX(1, status);
    if (status != 0) return status;
    NEWSEL(1, 0, status);
    if (status != 0) return status;
    int instance = 0;
    NEWASU(0, 1, instance, status);
    if (status != 0) return status;
    CURAUX(1, status);
    if (status != 0) return status;

    int head = NONE();
    NEQSEQ(head, status);
    if (status != 0) return status;
    PUTI(165, head);
    PUTI(150, 1);
    PUTI(151, -1);
    PUTI(192, 1);
    PUTI(193, 0);
    PUTI(191, 0);
    PUTR(247, 150.0f);
    PUTR(248, 2.0f);
    PUTR(249, 3.0f);
    for (int k = 1; k <= kSavedNameCounters; ++k) set_name_counter(k, 0);
    int tree = NONE();
    int record = NONE();
    get_mesh_references(tree, record);
    set_mesh_references(tree, NONE());

    Stores s;
    s.integer(slot::kOpenRuns, 0);
    s.integer(slot::kEmergencySaves, 0);
    store_journal_place(s, JournalPlace{});
    if (s.status == 0) store_kept_state(s);
    return s.status;
}

}  // namespace

// --- Open and close ---------------------------------------------------------------

void MDLOPN(std::string_view NAME, int& ISTAT) {
    ISTAT = -1;
    for (;;) {
        std::string prefix(40, ' ');
        std::string name(40, ' ');
        std::string status(3, ' ');
        GETC(4, prefix);
        GETC(7, name);
        GETC(23, status);
        int from_arguments = 0;
        int code = 0;
        ASKMDF("", prefix, name, status, from_arguments, code);
        if (CMDABT() != 0) return;
        if (code != 0) {
            // A start-up argument that does not fit: nothing can be opened.
            MSGPUT("MODEL FILE PREFIX, NAME OR STATUS TOO LONG ON THE COMMAND LINE");
            MSGUSE(-1);
            ISTAT = code;
            return;
        }
        PUTC(4, prefix);
        PUTC(31, prefix);
        PUTC(32, prefix);
        PUTC(7, name);
        PUTC(5, name);
        PUTC(33, name);
        PUTC(23, status);
        const bool new_model = same_text(status, "NEW");

        std::string model_ext(4, ' ');
        std::string journal_ext(4, ' ');
        GETC(15, model_ext);
        GETC(17, journal_ext);
        const std::string base = std::string(trimmed(prefix)) + std::string(trimmed(name));

        // Each failure below is reported, closes what was opened and asks again;
        // with the answers from the command line it ends the open instead.
        const auto retry = [&]() {
            if (from_arguments == 1) return false;
            NEWTRY(2);
            return true;
        };

        // A new model never replaces an existing one: the answer must name a
        // new file, or one whose first save never completed, which is made
        // again in its place (looked at under the lock, so never while the
        // run that makes it is alive).
        const std::string model_file = base + std::string(trimmed(model_ext));
        const bool remake = new_model && FileAccess(model_file, "") == 1;
        int iostat = 0;
        OPNMOD(GETI(108), prefix, name, model_ext, remake ? "OLD" : status, GETI(133), iostat);
        if (iostat != 0) {
            report_open_failure("MODEL", model_file, iostat);
            if (retry()) continue;
            return;
        }
        // Each refusal below closes the model file and writes nothing, to the
        // model, its journal or its counters.
        const auto refuse_model = [&]() {
            int ignored = 0;
            CLSUNI(GETI(108), ignored);
            return retry();
        };
        // One run at a time holds a model.
        lock_model_file(GETI(108), iostat);
        if (iostat != 0) {
            MSGPUT("MODEL FILE IS IN USE BY ANOTHER RUN: " + model_file);
            MSGUSE(-1);
            if (refuse_model()) continue;
            return;
        }
        const bool unfinished = model_never_completed(GETI(108));
        if (remake && !unfinished) {
            report_open_failure("MODEL", model_file, io_status::file_already_exists);
            if (refuse_model()) continue;
            return;
        }
        if (!new_model && unfinished) {
            MSGPUT("MODEL FILE WAS NEVER COMPLETED: " + model_file);
            MSGUSE(-1);
            if (refuse_model()) continue;
            return;
        }
        // A model that cannot be written would fail at its first save.
        std::string unwritable;
        iostat = model_file_writable(GETI(108), unwritable);
        if (iostat != 0) {
            report_open_failure("MODEL", unwritable, iostat);
            if (refuse_model()) continue;
            return;
        }
        if (remake) {
            remove_rollback_file(GETI(108));
            iostat = truncate_direct(GETI(108), 0);
            if (iostat != 0) {
                report_open_failure("MODEL", model_file, iostat);
                if (refuse_model()) continue;
                return;
            }
        }

        std::string maker(20, ' ');
        int file_version = 0;
        int dbstatus = 0;
        NPGFIL(GETI(108), GETI(109), new_model ? 1 : 0, maker, file_version, dbstatus);
        bool refused = true;
        if (dbstatus != 0) {
            MESMSG(-405);
            MSGUSE(-1);
        } else if (!same_text(trimmed(maker), trimmed(NAME))) {
            MESMSG(-406);
            MSGTXT(trimmed(maker));
            MSGUSE(-1);
        } else if (file_version != GETI(141)) {
            MESMSG(-407);
            MSGINT(file_version);
            MSGUSE(-1);
        } else {
            refused = false;
        }
        if (refused) {
            if (refuse_model()) continue;
            return;
        }

        // The journal is opened only for a model that is accepted. A new
        // model's journal moves an existing one aside; the run may be about
        // to rebuild the model from it (see command_file_to_read).
        const std::string journal_file = base + std::string(trimmed(journal_ext));
        const bool journal_moves = new_model && file_exists(journal_file);
        OPNSTM(GETI(105), prefix, name, journal_ext, new_model ? "NEW" : "APPEND", iostat);
        if (iostat != 0) {
            report_open_failure("LOG", journal_file, iostat);
            if (refuse_model()) continue;
            return;
        }
        if (journal_moves) journal_moved_aside(journal_file, journal_file + ".bak");

        std::string pname(10, ' ');
        std::string title(100, ' ');
        std::string version(10, ' ');
        std::string text4(10, ' ');
        std::string text5(50, ' ');
        std::string date(11, ' ');
        PRGIDT(pname, title, version, text4, text5, date);
        LOGIDT(GETI(105), NAME, version, date, iostat);
        MSGLOG(1, 0);
        WRILOG();
        LOGOPN(GETI(105));
        LOGCOF();
        files().open = true;
        files().opening = true;
        // A journal that cannot take its first lines ends the run before
        // any command; the model stays as it was.
        if (iostat != 0) stop_for_journal_failure(iostat);

        if (new_model) {
            const int status_new = prepare_new_model();
            if (status_new != 0) {
                ISTAT = status_new;
                return;
            }
        }
        const int status_restore = restore(new_model);
        if (status_restore != 0) {
            ISTAT = status_restore;
            return;
        }
        files().opening = false;
        OPNCMF(GETI(104), journal_ext);
        ISTAT = 0;
        return;
    }
}

namespace {

// Closes journal and model file, as they are.
void close_files() {
    files().open = false;
    files().opening = false;
    WRILOG();
    LOGCLS();
    int status = -1;
    CLSSTM(GETI(105), status);
    // The model file last: closing it ends the run's hold on the model, and
    // the next run may then append to the journal.
    CLSUNI(GETI(108), status);
    MSGLOG(0, 0);
    RLSPDV(100);
    // A plot file still open is finished too: without its close the last
    // page and the trailer of a PostScript plot would be lost.
    if (GETI(164) == 1) release_hardcopy_device();
    if (GETI(161) != 0) CLSUNI(GETI(103), status);
    // The sorted drawing's arrays were the size of this model's.
    release_depth_order();
}

}  // namespace

void close_model(int& ISTAT) {
    Stores s;
    store_kept_state(s);
    if (s.status == 0) s.integer(slot::kOpenRuns, get_slot(slot::kOpenRuns) - 1);
    // Commands not run again yet stay to be run by the next open.
    if (files().replay_from < 0) store_journal_place(s, current_journal_place());
    ISTAT = s.status;
    if (ISTAT != 0) return;

    save_model_file();
    close_files();
}

void replay_unsaved_commands() {
    ModelFiles& f = files();
    if (!f.open || f.replay_from < 0) return;
    const std::int64_t from = f.replay_from;
    f.replay_from = -1;
    // The state the commands leave is saved only once they have all run: a
    // fault before leaves the model file at its last save.
    f.opening = true;
    int count = 0;
    bool whole = false;
    if (open_journal_to_read(unit_file_name(GETI(105)), from) == io_status::ok) {
        whole = replay_journal(kJournalReadUnit, count);
        close_unit(kJournalReadUnit);
    }
    f.opening = false;
    if (!whole) {
        MSGPUT("NOT ALL THE JOURNAL'S COMMANDS SINCE THE LAST SAVE COULD RUN AGAIN;");
        MSGPUT("THE JOURNAL IS KEPT (A COMMAND THAT CANNOT RUN MAY BE MADE A % COMMENT)");
        doubt_model_state();
        MSGPUT("THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT");
        stop_after_error();
    }
    MSGPUT("$ COMMANDS OF THE JOURNAL RUN AGAIN: THE RUN THAT GAVE THEM ENDED");
    MSGPUT("BEFORE IT SAVED THE MODEL, WHICH WENT BACK TO ITS LAST SAVE");
    MSGCNT(count);
    MSGUSE(0);
    Stores s;
    store_journal_place(s, current_journal_place());
    if (s.status == 0) save_model_file();
}

void MDLCLS() {
    int status = 0;
    close_model(status);
}

bool model_is_open() { return files().open; }

bool model_state_can_be_saved() {
    return files().open && !files().opening && !model_state_in_doubt() && !change_unfinished();
}

void abandon_model() {
    // Nothing of the command under way reaches the model file: its journal
    // line stands as a comment, so that a replay of the journal does not
    // make what the model does not hold.
    abandon_unreleased_journal_lines();
    close_files();
}

// --- Naming state of CUT -------------------------------------------------------------

void PGNAMS(int IPUT, int& MODE, std::string& MASK, int& NCHAR) {
    ModelFiles& f = files();
    if (IPUT != 0) {
        f.cut_mode = MODE;
        set_text(f.cut_mask, MASK);
        f.cut_count = NCHAR;
    } else {
        MODE = f.cut_mode;
        set_text(MASK, f.cut_mask);
        NCHAR = f.cut_count;
    }
}

// --- Kept state in the program variables ------------------------------------------------

void NAMSAV() {
    Stores s;
    store_name_counters(s);
}

void NAMRST() {
    static constexpr std::array<std::string_view, kNameClasses> kPrefixes = {
        "PO", "LI", "SU", "BO", "SH", "TR", "CO", "PA", "CS", "MA", "LO", "ME", "SE", "DE"};
    // Every kind gets its prefix; the counters are read until a read fails,
    // the kinds after it keep counter 0.
    int status = 0;
    for (int k = 1; k <= kNameClasses; ++k) {
        int value = 0;
        float unused = 0.0f;
        if (status == 0) GDBVDT(value, slot::kNameCounters + k - 1, unused, 0, status);
        if (status != 0) value = 0;
        CNMPUT(k, kPrefixes[static_cast<std::size_t>(k - 1)], 2, value);
    }
    const int on = get_slot(slot::kNamePrefixOn);
    set_prefix_name_switch(on == 1 ? 1 : 0);
    set_name_prefix(on == 1 ? read_text8(slot::kNamePrefix) : "");
    set_prefix_name_number(0);
}

void SHWSAV(int& ISTAT) {
    const DisplayState& d = get_display_state();
    int packed = 0;
    for (int k = 1; k <= kDisplayFlagCount; ++k)
        if (d.flag(k) != 0) packed |= 1 << (k + 1);
    Stores s;
    s.integer(slot::kDisplayFlags, packed);
    s.integer(slot::kDisplayDevice, GETI(110));
    for (int k = 1; k <= kPictureSettingCount; ++k)
        s.both(slot::kPictureIntegers + k - 1, GETPRI(k), slot::kPictureReals + k - 1, GETPRR(k));
    for (int k = 1; k <= kLineStyleCount; ++k) s.integer(slot::kPictureStyles + k - 1, GETLST(k));
    for (int k = 1; k <= kDisplayValueCount; ++k) s.integer(kDisplayValueSlots[static_cast<std::size_t>(k - 1)], d.value(k));
    ISTAT = s.status;
}

void SHWRST() {
    const int packed = get_slot(slot::kDisplayFlags);
    if (packed < 0 || packed > kMaxPackedFlags) {
        MSGPUT("DISPLAY FLAGS OUT OF RANGE: $$$$$$$$$$");
        MSGINT(packed);
        SYSERR("SHWRST");
    }
    DisplayState d = get_display_state();
    for (int k = 1; k <= kDisplayFlagCount; ++k) d.set_flag(k, (packed >> (k + 1)) & 1);
    for (int k = 1; k <= kPictureSettingCount; ++k) {
        PUTPRI(k, get_slot(slot::kPictureIntegers + k - 1, GETPRI(k)));
        PUTPRR(k, get_real_slot(slot::kPictureReals + k - 1, GETPRR(k)));
    }
    for (int k = 1; k <= kLineStyleCount; ++k) PUTLST(k, get_slot(slot::kPictureStyles + k - 1, GETLST(k)));
    for (int k = 1; k <= kDisplayValueCount; ++k)
        d.set_value(k, get_slot(kDisplayValueSlots[static_cast<std::size_t>(k - 1)], d.value(k)));
    put_display_state(d);
}

// --- Load cases -----------------------------------------------------------------------

void CURLCS(int LC, int IALL) {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) return;
    const int head = GETI(165);
    if (IALL != 0) {
        int member = NONE();
        GSQNXT(head, member);
        while (member != NONE()) {
            RMSEQL(member);
            DELSEQ(member);
            GSQNXT(head, member);
        }
        // Each load case goes behind the one listed before it: the list keeps
        // the order in which load cases were put on it.
        int last = head;
        int loadcase = NONE();
        for (GFSLOD(loadcase); loadcase != NONE(); GNXLOD(loadcase, loadcase)) {
            int number = 0;
            GLCADT(loadcase, kLoadCaseNumber, number);
            INSSEQ(last, number, kLoadCaseEntryKind, status);
            if (status != 0) return;
            GSQNXT(last, last);
        }
        return;
    }
    int last = head;
    for (;;) {
        int member = NONE();
        GSQNXT(last, member);
        if (member == NONE()) break;
        int item = 0;
        int kind = 0;
        GSQDAT(member, item, kind);
        if (item == LC) return;
        last = member;
    }
    INSSEQ(last, LC, kLoadCaseEntryKind, status);
}

void walk_recompute_queue(int LC, int ALL, const std::function<void(int)>& RECOMPUTE) {
    const int queue = GETI(165);
    if (queue == NONE()) return;
    int member = NONE();
    GSQNXT(queue, member);
    while (member != NONE()) {
        int lc = 0, kind = 0;
        GSQDAT(member, lc, kind);
        if (ALL == 0 && lc != LC) {
            GSQNXT(member, member);
            continue;
        }
        RECOMPUTE(lc);
        int next = NONE();
        GSQNXT(member, next);
        RMSEQL(member);
        DELSEQ(member);
        if (ALL == 0) return;
        member = next;
    }
}

// --- Start state ------------------------------------------------------------------------

void reset_model_open_close() {
    files() = ModelFiles{};
    reset_name_counters();
}

}  // namespace vantel
