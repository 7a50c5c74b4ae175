// The reader main: the record-name table, the state of one read, the passes
// over the file with their dispatch to the record handlers (pass 1's reading
// ahead on a thread of its own), and the stop rules.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interface/reader/interface_reader.h"
#include "interface/reader/property_load_set_handlers.h"
#include "interface/reader/reader_internal.h"
#include "modeldb/load_store.h"
#include "modeldb/record_files.h"
#include "platform/machine.h"
#include "platform/units.h"
#include "support/interface_records.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// The record names of the interface file, by record index. Positions 1-66
// are in alphabetical order, the later additions follow in no order. The
// names and their positions are part of the file format of the family.
constexpr int kNames = 117;
constexpr std::array<std::string_view, kNames + 1> kRecordNames = {
    "",         "ADDATA",   "AMC",      "AML",      "AMM",      "AMS",      "BANGV",    "BEISTE",   "BELFIX",
    "BELLO2",   "BELOAD1",  "BEUSLO",   "BEUVLO",   "BGRAV",    "BLDEP",    "BNACCLO",  "BNBCD",    "BNDISPL",
    "BNDOF",    "BNINCO",   "BNLOAD",   "BNMASS",   "BNTEMP",   "BNTRCOS",  "BQDP",     "BSELL",    "GBARM",
    "GBEAMG",   "GBOX",     "GCHAN",    "GCOORD",   "GCROINT",  "GECCEN",   "GELINT",   "GELMNT1",  "GELMNT2",
    "GELREF1",  "GELSTRP",  "GELTH",    "GIORH",    "GLMASS",   "GNODE",    "GPIPE",    "GTONP",    "GUNIVEC",
    "GUSYI",    "IDENT",    "IEND",     "MAXDMP",   "MAXSPR",   "MGDAMP",   "MGSPRNG",  "MISOAL",   "MISOEML",
    "MISOHL",   "MISOHNL",  "MISOPL",   "MISOSEL",  "MISTEL",   "MORSMEL",  "MORSSEL",  "MORSSOL",  "MTEMP",
    "MTENONL",  "MTRMEL",   "MTRSEL",   "MTRSOL",   "GLSEC",    "GDOBO",    "GIORHR",   "GCHANR",   "GLSECR",
    "BNLOAX",   "BELLAX",   "TEXT",     "MSHGLSP",  "ACFD",     "DATE",     "MCNT",     "MGMASS",   "MGLDAMP",
    "MGLMASS",  "TDSETNAM", "GSETMEMB", "TSLAYER",  "GSLAYER",  "GSLPLATE", "GSLSTIFF", "GSEPSPEC", "GECC",
    "AMATRIX",  "AMDACCL",  "AMDDAMP",  "AMDDISP",  "AMDLOAD",  "AMDMASS",  "AMDSTIFF", "AMDVELO",  "BRIGAC",
    "BRIGVE",   "TDSECT",   "TDMATER",  "TDSCONC",  "SCONCEPT", "SCONMESH", "SCONPLIS", "SPROSELE", "SPROSECT",
    "SPROMATR", "SPROSEGM", "SPROHYDR", "SPROCODE", "SPROORIE", "SPROECCE", "SPROPILE", "SPROSOIL", "TDNODE",
    "TDLOAD",
};

// Record indexes the reader dispatches on.
enum Index : int {
    BEISTE = 7, BELFIX = 8, BELLO2 = 9, BELOAD1 = 10, BEUSLO = 11, BEUVLO = 12, BGRAV = 13, BLDEP = 14,
    BNACCLO = 15, BNBCD = 16, BNDISPL = 17, BNDOF = 18, BNINCO = 19, BNLOAD = 20, BNMASS = 21, BNTEMP = 22,
    BNTRCOS = 23, GBARM = 26, GBEAMG = 27, GBOX = 28, GCHAN = 29, GCOORD = 30, GECCEN = 32, GELMNT1 = 34,
    GELREF1 = 36, GELTH = 38, GIORH = 39, GNODE = 41, GPIPE = 42, GTONP = 43, GUNIVEC = 44, GUSYI = 45,
    IDENT = 46, IEND = 47, MAXDMP = 48, MAXSPR = 49, MGDAMP = 50, MGSPRNG = 51, MISOAL = 52, MISOEML = 53,
    MISOHL = 54, MISOHNL = 55, MISOPL = 56, MISOSEL = 57, MISTEL = 58, MORSMEL = 59, MORSSEL = 60,
    MORSSOL = 61, MTEMP = 62, MTENONL = 63, GLSEC = 67, GDOBO = 68, BNLOAX = 72, BELLAX = 73, TEXT = 74,
    MSHGLSP = 75, DATE = 77, MCNT = 78, MGMASS = 79, MGLDAMP = 80, MGLMASS = 81, TDSETNAM = 82,
    GSETMEMB = 83, GSLAYER = 85, GSLPLATE = 86, GSLSTIFF = 87, GSEPSPEC = 88, GECC = 89, AMDACCL = 91,
    AMDVELO = 97, BRIGAC = 98, BRIGVE = 99, TDSECT = 100, TDMATER = 101, TDNODE = 116, TDLOAD = 117,
};

// Records between two progress messages of a pass.
constexpr int kProgressEvery = 400;
// Rejected records after which the read is given up.
constexpr int kMostErrors = 100;

// A run of records of one name that pass 1 met, which a later pass passes
// over in one step: one that hands none of them to a handler, and one that
// hands them the values pass 1 kept of them.
struct RecordRun {
    int index = 0;  // the record index of each of its records
    int first = 0;  // the number of its first record in the pass
    int start_line = 0;  // the file's line count before its first record
    int last = 0;   // the number of its last record
    int line = 0;   // the file's line count after its last record
    RecordPlace end;  // where reading stands after its last record
    // Whether pass 1 kept the values of every record of the run, as REAREC
    // delivered them: the read's kept values from values_from and the
    // records' counts of them from counts_from to counts_to.
    bool kept = false;
    std::size_t values_from = 0;
    std::size_t counts_from = 0;
    std::size_t counts_to = 0;
};
// Runs shorter than this are read record by record.
constexpr int kShortestRun = 16;
// Values pass 1 keeps at most (256 MiB): the runs after them are read again
// from the file by the pass that hands them to a handler.
constexpr std::size_t kMostKeptValues = std::size_t{1} << 26;

// Values of records one after another and each record's count of them, in
// memory that takes few faults of fresh pages for the millions of records of
// a large file, asked for ahead (reader::prepare_ahead). Pass 1 has
// pass_records put the values of the records it passes here itself.
struct KeptValues : PassedValues {
    reader::MemoryAhead values_ahead;
    reader::MemoryAhead counts_ahead;
};

// The state of one read, reset at its start.
struct ReadState {
    int errors = 0;           // rejected records, over all passes
    int node_records = 0;     // GNODE records of pass 1
    int element_records = 0;  // GELMNT1 records of pass 3
    bool stiffness = false;   // pass 1 met MORSSOL
    std::array<bool, kNames + 1> message9{};
    int set_references = 0;   // the set reference table (memory B-tree), 0 when none
    std::vector<RecordRun> runs;  // pass 1's runs, in file order
    // The values pass 1 kept of its runs that a later pass hands to a
    // handler: the later pass need not read and convert them again.
    KeptValues kept;
    bool keeping = true;          // the kept values are below kMostKeptValues
    int write_mode = 3;       // IDENT's write mode: 2 axisymmetric, else three-dimensional
    int unit = 0;             // the file's unit and form (1 formatted, 0 unformatted)
    int form = 1;
};

ReadState state;

// Asks for the memory of the values and counts VALUES takes next, as far
// ahead as prepare_ahead goes (MOST bytes at most for the values, a
// quarter of that for the counts: a record has at least the values of its
// header line) but no further than the rest of the file can fill: memory
// asked for past that (near the end of a large file, and for the whole of
// a small one) would be cleared for nothing.
void prepare_values_ahead(PassedValues& VALUES, reader::MemoryAhead& values_ahead, reader::MemoryAhead& counts_ahead,
                          std::size_t MOST) {
    const std::size_t values = VALUES.values.size();
    const std::size_t counts = VALUES.counts.size();
    if (values < values_ahead.due && counts < counts_ahead.due) return;
    constexpr auto kPerLine = static_cast<std::size_t>(kValuesPerLine);
    const std::size_t lines = std::min(interface_lines_left(state.unit, state.form), SIZE_MAX / kPerLine / 2);
    reader::prepare_ahead(VALUES.values, values, values_ahead, MOST, values + lines * kPerLine);
    reader::prepare_ahead(VALUES.counts, counts, counts_ahead, MOST / kPerLine, counts + lines);
}

// The kept values' memory far ahead, as pass 1 fills them as fast as the
// system clears their memory.
void prepare_kept_ahead() {
    constexpr std::size_t kMost = std::size_t{32} << 20;
    prepare_values_ahead(state.kept, state.kept.values_ahead, state.kept.counts_ahead, kMost);
}

// A record name as one word: its eight columns, blank padded.
using NameWord = std::uint64_t;
constexpr std::size_t kNameColumns = 8;
NameWord name_word(std::string_view name) {
    std::array<char, kNameColumns> columns;
    columns.fill(' ');
    std::copy_n(name.data(), std::min(name.size(), kNameColumns), columns.data());
    NameWord word = 0;
    std::memcpy(&word, columns.data(), kNameColumns);
    return word;
}

// The table's names as words, by record index.
const std::array<NameWord, kNames + 1>& name_words() {
    static const std::array<NameWord, kNames + 1> words = [] {
        std::array<NameWord, kNames + 1> out{};
        for (int k = 1; k <= kNames; ++k) out[static_cast<std::size_t>(k)] = name_word(kRecordNames[static_cast<std::size_t>(k)]);
        return out;
    }();
    return words;
}

// The record index of NAME: the previous record's index first (files hold
// long runs of one name), then the table from the start; 0 when unknown.
// Every name of the table has at most eight characters and no blank.
int record_index(std::string_view NAME, int previous) {
    const auto& words = name_words();
    if (NAME.size() == kNameColumns && previous >= 1 && previous <= kNames) {
        // Most names are the previous one, in eight columns blank padded.
        NameWord word = 0;
        std::memcpy(&word, NAME.data(), kNameColumns);
        if (word == words[static_cast<std::size_t>(previous)]) return previous;
    }
    const std::string_view name = trimmed(NAME);
    if (name.size() > kNameColumns) return 0;
    const NameWord word = name_word(name);
    if (previous >= 1 && previous <= kNames && word == words[static_cast<std::size_t>(previous)]) return previous;
    for (int k = 1; k <= kNames; ++k) {
        if (word == words[static_cast<std::size_t>(k)]) return k;
    }
    return 0;
}

// The section kind of a section record (1-11).
int section_kind(int index) {
    switch (index) {
        case GBEAMG: return 1;
        case GPIPE: return 2;
        case GIORH: return 3;
        case GUSYI: return 4;
        case GCHAN: return 5;
        case GBOX: return 6;
        case GBARM: return 7;
        case GELTH: return 8;
        case GTONP: return 9;
        case GLSEC: return 10;
        case GDOBO: return 11;
        default: return 0;
    }
}

bool material_record(int index) {
    switch (index) {
        case MAXDMP: case MAXSPR: case MGDAMP: case MGSPRNG: case MISOAL: case MISOEML: case MISOHL:
        case MISOHNL: case MISOPL: case MISOSEL: case MISTEL: case MORSMEL: case MORSSEL: case MTEMP:
        case MTENONL: case MSHGLSP: case MCNT: case MGMASS: case MGLDAMP: case MGLMASS:
            return true;
        default:
            return false;
    }
}

// Message 9 for record INDEX once per read.
void not_interpreted_index(int index) {
    if (state.message9[static_cast<std::size_t>(index)]) return;
    state.message9[static_cast<std::size_t>(index)] = true;
    REAMSG(-9);
    MSGTXT(kRecordNames[static_cast<std::size_t>(index)]);
    MSGUSE(1);
}

// TEXT and DATE: their first lines (at most 5) shown, then a blank line.
void show_text(const reader::Record& REC) {
    const float lines = reader::value(REC, 3);
    const int shown = std::isfinite(lines) ? static_cast<int>(std::clamp(std::round(lines), 0.0F, 5.0F)) : 0;
    for (int k = 0; k < shown; ++k) {
        MSGPUT(padded(REC.text[static_cast<std::size_t>(k)], 72));
        MSGUSE(0);
    }
    MSGPUT(" ");
    MSGUSE(0);
}

// What a record's handler gets besides the record: the record's index, the
// node-number counter of the pass and the orthonormality tolerance of
// transformations.
struct HandlerCall {
    int index = 0;
    int node_counter = 0;
    float TOL = 0.0F;
};
// The handler of a record in one pass.
using Handler = void (*)(reader::Record& REC, HandlerCall& call, int& IFLAG, int& IERR);

// Handlers of one form, as the table below names them.
template <void (*HANDLER)(reader::Record&, int&, int&)>
void plain(reader::Record& REC, HandlerCall& /*call*/, int& IFLAG, int& IERR) {
    HANDLER(REC, IFLAG, IERR);
}
template <void (*HANDLER)(reader::Record&, int, int&, int&), int KIND>
void of_kind(reader::Record& REC, HandlerCall& /*call*/, int& IFLAG, int& IERR) {
    HANDLER(REC, KIND, IFLAG, IERR);
}
void nothing(reader::Record& /*REC*/, HandlerCall& /*call*/, int& /*IFLAG*/, int& /*IERR*/) {}
void not_interpreted_here(reader::Record& /*REC*/, HandlerCall& call, int& /*IFLAG*/, int& /*IERR*/) {
    not_interpreted_index(call.index);
}
void section(reader::Record& REC, HandlerCall& call, int& IFLAG, int& IERR) {
    RGSECT(REC, section_kind(call.index), IFLAG, IERR);
}
void material(reader::Record& REC, HandlerCall& call, int& IFLAG, int& IERR) {
    RMAT(REC, kRecordNames[static_cast<std::size_t>(call.index)], IFLAG, IERR);
}
void transformation(reader::Record& REC, HandlerCall& call, int& IFLAG, int& IERR) {
    RBNTRC(REC, call.TOL, IFLAG, IERR);
}
// GNODE records are counted, taken or not.
void node(reader::Record& REC, HandlerCall& call, int& IFLAG, int& IERR) {
    ++state.node_records;
    RGNODE(REC, call.node_counter, IFLAG, IERR);
}
// GELMNT1 records are counted, taken or not.
void element(reader::Record& REC, HandlerCall& /*call*/, int& IFLAG, int& IERR) {
    ++state.element_records;
    RGELM1(REC, IFLAG, IERR);
}
void stiffness(reader::Record& /*REC*/, HandlerCall& /*call*/, int& /*IFLAG*/, int& /*IERR*/) { state.stiffness = true; }
void text(reader::Record& REC, HandlerCall& /*call*/, int& /*IFLAG*/, int& /*IERR*/) { show_text(REC); }

// The handler of records of INDEX in PASS (1 to 4); nullptr when the pass
// hands them to none.
Handler handler_of(int pass, int index) {
    if (index == IDENT) return nothing;  // the start of every pass
    if (pass == 1) {
        if (section_kind(index) != 0) return section;
        if (material_record(index)) return material;
        if (index >= AMDACCL && index <= AMDVELO) return not_interpreted_here;
        switch (index) {
            case BGRAV: return plain<RBGRAV>;
            case BRIGAC: return of_kind<RBRIGA, 2>;
            case BRIGVE: return of_kind<RBRIGA, 3>;
            case BNTRCOS: return transformation;
            case GNODE: return node;
            case GECCEN: return plain<RGECCN>;
            case GECC: return plain<RGECC>;
            case MORSSOL: return stiffness;
            case TEXT: case DATE: return text;
            case TDNODE: case TDLOAD: return not_interpreted_here;
            default: return nullptr;
        }
    }
    if (pass == 2) return index == MORSSOL ? material : nullptr;
    if (pass == 3) {
        switch (index) {
            case GCOORD: return plain<RGCORD>;
            case BNBCD: return plain<RBNBCD>;
            case BNDOF: return plain<RBNDOF>;
            case BNINCO: return plain<RBNINC>;
            case BNMASS: return plain<RBNMAS>;
            case GELMNT1: return element;
            case GUNIVEC: return plain<RGUNIV>;
            case BELFIX: return plain<RBLFIX>;
            case BNDISPL: return of_kind<RNLOAD, 1>;
            case BNLOAD: return of_kind<RNLOAD, 3>;
            case BNACCLO: return of_kind<RNLOAD, 4>;
            case BNTEMP: return of_kind<RNLOAD, 5>;
            case BNLOAX: return not_interpreted_here;
            case GSLAYER: return of_kind<RGSLAY, 2>;
            case GSLPLATE: return of_kind<RGSLAY, 3>;
            case GSLSTIFF: return of_kind<RGSLAY, 4>;
            case GSEPSPEC: return of_kind<RGSLAY, 5>;
            case GSETMEMB: return plain<RSETRF>;
            default: return nullptr;
        }
    }
    switch (index) {
        case BLDEP: return plain<RBLDEP>;
        case GELREF1: return plain<RGLREF>;
        case TDSECT: return plain<RTDSCT>;
        case TDMATER: return plain<RTDMAT>;
        case BEUSLO: return of_kind<RELOAD, 1>;
        case BELLO2: return of_kind<RELOAD, 2>;
        case BEUVLO: return of_kind<RELOAD, 3>;
        case BELOAD1: return of_kind<RELOAD, 4>;
        case BEISTE: return of_kind<RELOAD, 5>;
        case BELLAX: return not_interpreted_here;
        case TDSETNAM: return plain<RTDSET>;
        case GSETMEMB: return plain<RSETMB>;
        default: return nullptr;
    }
}

// Whether a record of INDEX goes to a handler in PASS (1 to 4).
bool handled_in(int pass, int index) { return handler_of(pass, index) != nullptr; }

// Whether pass 1 keeps the values of a run of records of INDEX: records of
// values alone that pass 1 hands to no handler and pass 3 or 4 does.
bool kept_for_later(int index) {
    return state.keeping && !handled_in(1, index) && (handled_in(3, index) || handled_in(4, index)) &&
           values_only_record(kRecordNames[static_cast<std::size_t>(index)]);
}

// The values kept of RUN given up: it is read again by the pass that needs it.
void drop_kept(RecordRun& run) {
    if (!run.kept) return;
    state.kept.values.resize(run.values_from);
    state.kept.counts.resize(run.counts_from);
    run.kept = false;
}

// The record just read, of RUN, kept with the run when it was read whole:
// up to kMostKeptValues, past which the run and every later one are read
// again from the file.
void keep_record(RecordRun& run, const reader::Record& REC) {
    if (REC.complete == 0 || REC.count < 0 || REC.count > reader::kMaxValues) return drop_kept(run);
    const auto n = static_cast<std::size_t>(REC.count);
    if (n > kMostKeptValues - state.kept.values.size()) {
        drop_kept(run);
        state.keeping = false;
        return;
    }
    state.kept.values.insert(state.kept.values.end(), REC.values.begin(), REC.values.begin() + REC.count);
    state.kept.counts.push_back(REC.count);
    prepare_kept_ahead();
}

// A run of records of INDEX starts: RUN keeps their values when pass 1 keeps
// them and the room for them is there.
void start_kept(RecordRun& run, int index) {
    run.kept = kept_for_later(index);
    run.values_from = state.kept.values.size();
    run.counts_from = state.kept.counts.size();
    if (!run.kept || state.kept.values.capacity() != 0) return;
    // Room reserved once, never moved: what is not filled costs no memory.
    // Every record has at least the four values of its header line.
    try {
        state.kept.values.reserve(kMostKeptValues);
        state.kept.counts.reserve(kMostKeptValues / kValuesPerLine);
    } catch (const std::bad_alloc&) {
        state.kept = KeptValues{};
        state.keeping = false;
        run.kept = false;
        return;
    }
    // The first values kept find their memory ready too.
    prepare_kept_ahead();
}

// Whether the GELREF1 record of COUNT values at V names element ELNO and
// gives it a section alone: no material, a section for every node, no
// fixation, eccentricity or transformation.
bool section_alone(const float* v, int count, int ELNO) {
    constexpr int kValues = 12;  // ELNO .. TRANSNO
    return count >= kValues && v[0] == static_cast<float>(ELNO) && v[1] == 0.0F && v[8] >= 1.0F &&
           v[8] <= reader::kLargestExact && v[9] == 0.0F && v[10] == 0.0F && v[11] == 0.0F;
}

// How many GELREF1 records, from the first of the file on, pass 1 kept that
// name elements 1, 2, ... in turn and give each a section alone.
int sections_alone() {
    int n = 0;
    for (const RecordRun& run : state.runs) {
        if (run.index != GELREF1) continue;
        if (!run.kept) break;
        const float* v = state.kept.values.data() + run.values_from;
        for (std::size_t c = run.counts_from; c < run.counts_to; ++c) {
            const int count = state.kept.counts[c];
            if (!section_alone(v, count, n + 1)) return n;
            v += count;
            ++n;
        }
    }
    return n;
}

// Passes 2 to 4 read a file whose every value pass 1 has converted: the
// values of the records a pass hands to no handler are not converted again.
int wanted_pass = 1;
int wanted_index = 0;
bool values_wanted_in_pass(std::string_view NAME) {
    wanted_index = record_index(NAME, wanted_index);
    return handled_in(wanted_pass, wanted_index);
}

// Every value converted again once the read ends, however it ends.
struct AllValuesAfterRead {
    AllValuesAfterRead() = default;
    AllValuesAfterRead(const AllValuesAfterRead&) = delete;
    AllValuesAfterRead& operator=(const AllValuesAfterRead&) = delete;
    ~AllValuesAfterRead() { set_values_wanted(nullptr); }
};

// One record (or the next piece of one) from the file into REC.
void next_record(reader::Record& REC) {
    REAREC(REC.unit, REC.form, REC.name, std::span<float>(REC.values), reader::kMaxValues, REC.count,
           std::span<std::string>(REC.text), reader::kMaxTextLines, REC.end_of_file, REC.complete, REC.line,
           REC.status);
    if (REC.status != 0) REC.count = 0;
}

// How one pass ended.
enum class PassEnd { Done, EndOfFile, IoError, WrongStart, SecondIdent, HandlerStop, TooManyErrors };

// Message 7, N records read: a progress message (thousands in a large file).
void show_progress(int n) {
    REAMSG(-7);
    MSGINT(n);
    issue_progress(0);
}

// Message 7 for every multiple of kProgressEvery records above FROM up to TO.
void progress_between(int from, int to) {
    for (int n = (from / kProgressEvery + 1) * kProgressEvery; n <= to; n += kProgressEvery) show_progress(n);
}

// Stop rule 2: an I/O error of a read.
void report_io_error(int status) {
    REAMSG(-51);
    MSGOPR(status);
    MSGUSE(-1);
}

// The first record of a pass must be IDENT of a first-level superelement ISUP.
PassEnd check_start(const reader::Record& REC, int ISUP) {
    const auto is = [](float v, int n) { return std::isfinite(v) && std::round(v) == static_cast<float>(n); };
    if (!same_text(REC.name, "IDENT")) {
        REAMSG(-3);
    } else if (!is(reader::value(REC, 1), 1)) {
        REAMSG(-4);
    } else if (!is(reader::value(REC, 2), ISUP)) {
        REAMSG(-5);
    } else {
        return PassEnd::Done;
    }
    MSGUSE(-1);
    return PassEnd::WrongStart;
}

// Puts the positions held for elements before a record of INDEX goes to its
// handler: only GCOORD and GELMNT1 records may come while they are held.
void place_held_before(int index) {
    if (index != GCOORD && index != GELMNT1) place_held_positions();
}

// Hands REC to HANDLER (CALL its index) and counts a rejection; Done, or how
// the pass ends.
PassEnd hand_over(Handler handler, HandlerCall& call, reader::Record& REC, int& IOK, int& IERR) {
    int flag = 1;
    handler(REC, call, flag, IERR);
    if (IERR != 0) return PassEnd::HandlerStop;
    if (flag == 0) {
        ++state.errors;
        IOK = 0;
        REAMSG(-10);
        MSGINT(REC.line);
        MSGTXT(kRecordNames[static_cast<std::size_t>(call.index)]);
        MSGUSE(0);
        if (state.errors > kMostErrors) {
            REAMSG(-40);
            MSGUSE(3);
            return PassEnd::TooManyErrors;
        }
    }
    return PassEnd::Done;
}

// Hands the records of INDEX whose values VALUES holds one after another,
// COUNTS of each (as pass_records gives them, or as pass 1 kept them), to
// their handler in PASS, each as REAREC would have delivered it (a whole
// record with the next one's header read), with its progress message;
// RECORDS counts them. Done, or how the pass ends.
PassEnd hand_over_passed(int pass, int index, const float* values, std::span<const int> counts, reader::Record& REC,
                         int& records, HandlerCall& call, int& IOK, int& IERR) {
    // pass_records takes only records named as the table names them.
    REC.name = kRecordNames[static_cast<std::size_t>(index)];
    REC.name.resize(kNameColumns, ' ');
    const Handler handler = handler_of(pass, index);
    call.index = index;
    // Only GCOORD's handler holds positions: put before the first record of
    // another name, none is held before the others.
    if (!counts.empty()) place_held_before(index);
    for (const int count : counts) {
        std::copy_n(values, count, REC.values.begin());
        values += count;
        REC.count = count;
        REC.line += count / kValuesPerLine;
        if (++records % kProgressEvery == 0) show_progress(records);
        if (const PassEnd end = hand_over(handler, call, REC, IOK, IERR); end != PassEnd::Done) return end;
    }
    return PassEnd::Done;
}

// --- A pass in steps ---------------------------------------------------------------
// A pass takes the file in steps: its reading side reads the next record, or
// the records of one name that follow it, and the pass acts on each step in
// file order (messages, progress, handlers and stops). Pass 1 reads and
// converts every value of the file while most of what it does besides is
// making the nodes of the first records: its reading side runs ahead on a
// thread of its own (PassReadAhead), and the pass still meets each record, a
// read error and the end of the file where it would meet them reading itself.

// What the reading side gives the pass.
struct Step {
    enum class Kind {
        Record,     // the record just read; INDEX its record index, 0 for a name not in the table
        Values,     // records of INDEX one after another: VALUES of them, COUNTS of each
        Counted,    // records the pass hands to no handler, counted up to RECORDS
        IoError,    // a read failed with STATUS
        EndOfFile,
    };
    Kind kind = Kind::Record;
    int index = 0;
    int status = 0;
    int records = 0;  // Values and Counted: the records read once they are taken
    int line = 0;     // Values and Counted: the file's line count after them
    // Values: the pass sets the line count after them (a run pass 1 kept);
    // else its record buffer's count follows them line by line.
    bool line_after = false;
    const float* values = nullptr;
    std::span<const int> counts;
};

Step step_of(Step::Kind kind) {
    Step step;
    step.kind = kind;
    return step;
}

Step io_error(int status) {
    Step step = step_of(Step::Kind::IoError);
    step.status = status;
    return step;
}

// The reading side of a pass: where it stands in the file and in pass 1's runs.
struct PassReading {
    int pass = 1;
    reader::Record* REC = nullptr;  // the record buffer the file is read into
    int records = 1;                // records read, IDENT first
    int index = IDENT;              // the index of the last record of a known name
    bool after_record = false;      // the records of its name that follow it come next
    // Pass 1 notes its runs of records of one name (the one under way, and
    // where reading stood before the record just read); a later pass starts
    // at the first run.
    RecordRun run;
    RecordPlace before;
    int line_before = 0;
    bool places_known = false;
    std::size_t next_run = 0;
};

// Pass 1's run under way ends before a record of another name than its own
// (FOUND, 0 for none); a record of a known name other than IDENT and IEND
// starts one. The record just read is kept with its run.
void note_run(PassReading& r, int found) {
    RecordRun& run = r.run;
    if (run.index != 0 && found != run.index) {
        run.last = r.records;
        run.line = r.line_before;
        run.end = r.before;
        run.counts_to = state.kept.counts.size();
        const int length = run.last - run.first + 1;
        if (run.counts_to - run.counts_from != static_cast<std::size_t>(length)) drop_kept(run);
        if (length >= kShortestRun) {
            state.runs.push_back(run);
        } else {
            drop_kept(run);
        }
        run.index = 0;
    }
    if (run.index == 0 && found != 0 && found != IDENT && found != IEND) {
        run.index = found;
        run.first = r.records + 1;
        run.start_line = r.line_before;
        start_kept(run, found);
    }
    if (run.kept && found == run.index) keep_record(run, *r.REC);
}

// In a later pass: the run of pass 1 that starts at the next record, when the
// pass hands its records to no handler (they are counted) or pass 1 kept
// their values (they go to the handler), with reading gone on after it.
// Should the unit not go there, the run is read as any other.
std::optional<Step> passed_run(PassReading& r) {
    reader::Record& REC = *r.REC;
    while (r.next_run < state.runs.size() && state.runs[r.next_run].first <= r.records) ++r.next_run;
    const bool at_run = r.next_run < state.runs.size() && state.runs[r.next_run].first == r.records + 1 &&
                        state.runs[r.next_run].start_line == REC.line;
    if (!at_run) return std::nullopt;
    const bool handled_run = handled_in(r.pass, state.runs[r.next_run].index);
    if (handled_run && !state.runs[r.next_run].kept) return std::nullopt;
    const RecordRun& passed = state.runs[r.next_run++];
    if (go_to_record_place(REC.unit, passed.end) != 0) return std::nullopt;
    Step step = step_of(handled_run ? Step::Kind::Values : Step::Kind::Counted);
    step.index = passed.index;
    step.records = passed.last;
    step.line = passed.line;
    if (handled_run) {
        step.line_after = true;
        step.values = state.kept.values.data() + passed.values_from;
        step.counts = std::span<const int>(state.kept.counts.data() + passed.counts_from,
                                           passed.counts_to - passed.counts_from);
    }
    r.index = passed.index;
    r.records = passed.last;
    return step;
}

// The records of the last record's name that follow it, as far as they lie
// whole in the unit's buffer, taken in one pass over them: VALUES receives
// after what it holds their values (at most ROOM) when the pass hands them
// to a handler, the kept values when pass 1 keeps them (as far as their room
// goes); else they are counted.
Step records_that_follow(PassReading& r, PassedValues& VALUES, std::size_t ROOM) {
    reader::Record& REC = *r.REC;
    const bool handled = handled_in(r.pass, r.index);
    const bool keeping = r.run.kept && r.index == r.run.index;
    PassedValues* values = nullptr;
    std::size_t room = SIZE_MAX;
    const std::size_t values_from = VALUES.values.size();
    const std::size_t counts_from = VALUES.counts.size();
    if (handled) {
        values = &VALUES;
        room = ROOM;
    } else if (keeping) {
        values = &state.kept;
        room = kMostKeptValues - state.kept.values.size();
    }
    int passed = 0;
    int line = REC.line;
    const int status = pass_records(REC.unit, REC.form, kRecordNames[static_cast<std::size_t>(r.index)],
                                    reader::kMaxValues, passed, line, values, room);
    if (status != 0) return io_error(status);
    if (keeping) prepare_kept_ahead();
    r.records += passed;
    Step step = step_of(handled ? Step::Kind::Values : Step::Kind::Counted);
    step.index = r.index;
    step.records = r.records;
    step.line = line;
    if (handled) {
        step.values = VALUES.values.data() + values_from;
        step.counts = std::span<const int>(VALUES.counts.data() + counts_from, VALUES.counts.size() - counts_from);
    } else {
        REC.line = line;
    }
    return step;
}

// The next step of the reading side of a pass; VALUES receives after what
// it holds the values of a Values step read from the file, at most ROOM.
Step read_step(PassReading& r, PassedValues& VALUES, std::size_t ROOM) {
    reader::Record& REC = *r.REC;
    if (r.after_record) {
        r.after_record = false;
        if (REC.complete != 0 && REC.end_of_file == 0) return records_that_follow(r, VALUES, ROOM);
    }
    // The rest of an over-long record that its handler did not take.
    while (REC.complete == 0 && REC.end_of_file == 0) {
        next_record(REC);
        if (REC.status != 0) return io_error(REC.status);
    }
    if (REC.end_of_file != 0) return step_of(Step::Kind::EndOfFile);
    if (r.pass == 1) {
        // A unit that cannot tell its place (no file) has no runs.
        r.places_known = r.places_known && mark_record_place(REC.unit, r.before) == 0;
        r.line_before = REC.line;
    } else if (const std::optional<Step> step = passed_run(r)) {
        return *step;
    }
    next_record(REC);
    if (REC.status != 0) return io_error(REC.status);
    const int found = record_index(REC.name, r.index);
    if (r.places_known) note_run(r, found);
    Step step = step_of(Step::Kind::Record);
    step.index = found;
    if (found != 0) {
        r.index = found;
        ++r.records;
        r.after_record = true;
    }
    return step;
}

// Whether the reading side reads nothing after STEP, whose record (if any)
// is REC: the pass ends with it.
bool last_step(const Step& step, const reader::Record& REC) {
    switch (step.kind) {
        case Step::Kind::IoError:
        case Step::Kind::EndOfFile:
            return true;
        case Step::Kind::Record:
            return step.index == IEND || step.index == IDENT || (step.index == 0 && REC.end_of_file != 0);
        case Step::Kind::Values:
        case Step::Kind::Counted:
            return false;
    }
    return true;
}

// What the pass does with STEP (its record, if any, in REC): messages,
// progress and handlers. The end of the pass, or nothing to go on; RECORDS
// counts the records taken.
std::optional<PassEnd> take_step(const Step& step, int pass, reader::Record& REC, int& records, HandlerCall& call,
                                 int& IOK, int& IERR) {
    switch (step.kind) {
        case Step::Kind::IoError:
            report_io_error(step.status);
            return PassEnd::IoError;
        case Step::Kind::EndOfFile:
            return PassEnd::EndOfFile;
        case Step::Kind::Counted:
            progress_between(records, step.records);
            records = step.records;
            REC.line = step.line;
            return std::nullopt;
        case Step::Kind::Values: {
            const PassEnd end =
                hand_over_passed(pass, step.index, step.values, step.counts, REC, records, call, IOK, IERR);
            if (end != PassEnd::Done) return end;
            if (step.line_after) REC.line = step.line;
            return std::nullopt;
        }
        case Step::Kind::Record:
            break;
    }
    if (step.index == 0) {
        REAMSG(-6);
        MSGTXT(REC.name);
        MSGINT(REC.line);
        MSGUSE(1);
        if (REC.end_of_file != 0) return PassEnd::EndOfFile;
        return std::nullopt;
    }
    if (++records % kProgressEvery == 0) show_progress(records);
    if (step.index == IEND) return PassEnd::Done;
    if (step.index == IDENT) {
        REAMSG(-8);
        MSGUSE(-1);
        return PassEnd::SecondIdent;
    }
    if (const Handler handler = handler_of(pass, step.index); handler != nullptr) {
        call.index = step.index;
        place_held_before(step.index);
        if (const PassEnd end = hand_over(handler, call, REC, IOK, IERR); end != PassEnd::Done) return end;
    }
    return std::nullopt;
}

// What REAREC leaves in a record buffer besides the values: the record's
// name, count of values and text lines, and where reading stands.
struct RecordRead {
    std::string name;
    int count = 0;
    std::array<std::string, reader::kMaxTextLines> text;
    int end_of_file = 0;
    int complete = 1;
    int line = 0;
    int status = 0;
};

// The fields REAREC leaves in a record buffer besides the values, from FROM
// to TO: between a record buffer and a RecordRead, either way.
template <class From, class To>
void copy_record_fields(const From& from, To& to) {
    to.name = from.name;
    to.count = from.count;
    to.text = from.text;
    to.end_of_file = from.end_of_file;
    to.complete = from.complete;
    to.line = from.line;
    to.status = from.status;
}

// The record in REC, its values into VALUES.
void keep_read(const reader::Record& REC, RecordRead& read, LargeVector<float>& values) {
    copy_record_fields(REC, read);
    const auto count = static_cast<std::ptrdiff_t>(std::clamp(REC.count, 0, reader::kMaxValues));
    values.assign(REC.values.begin(), REC.values.begin() + count);
}

// The record READ, with its VALUES, into the record buffer REC as REAREC
// would have left it there.
void take_record(const RecordRead& read, std::span<const float> values, reader::Record& REC) {
    copy_record_fields(read, REC);
    std::copy(values.begin(), values.end(), REC.values.begin());
}

// Pass 1's reading side on a thread of its own, ahead of the pass, in a
// record buffer of its own; the steps reach the pass through a queue of
// kSlots slots (reused: no memory taken per record) holding at most
// kMostBytes of values. The reading side's unit, look-ahead and kept values
// are the thread's while it runs; the pass ends it (and waits for it)
// however the pass ends. A record whose handler may read the rest of it
// (an over-long record) ends the thread: the pass takes its reading side
// over and reads on itself.
class PassReadAhead {
public:
    PassReadAhead() = default;
    PassReadAhead(const PassReadAhead&) = delete;
    PassReadAhead& operator=(const PassReadAhead&) = delete;
    ~PassReadAhead() { stop(); }

    // Starts reading ahead for R, whose record buffer REC is copied to the
    // thread's own; false when no thread or room for its values can be made
    // (R is left as it is).
    bool start(PassReading& r) {
        r_ = &r;
        pass_record_ = r.REC;
        own_ = std::make_unique<Own>();
        own_->record = *r.REC;
        slots_.resize(kSlots);
        try {
            values_.values.reserve(kMostValues);
            values_.counts.reserve(kMostValues / kValuesPerLine);
        } catch (const std::bad_alloc&) {
            return false;
        }
        r.REC = &own_->record;
        running_ = thread_.start(&PassReadAhead::run, this);
        if (!running_) r.REC = pass_record_;
        return running_;
    }

    bool running() const { return running_; }

    // The next step, its record (if any) put into the pass's record buffer.
    Step next() {
        std::size_t at = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (holding_) {
                release_head();
                // Before the pass waits: the thread may wait for this very
                // slot (for every step taken, when its room for values ran low).
                room_.notify_one();
            }
            taken_.wait(lock, [this] { return count_ > 0; });
            at = head_;
            holding_ = true;
        }
        Slot& slot = slots_[at];
        if (slot.failure) {
            const std::exception_ptr failure = slot.failure;
            stop();
            std::rethrow_exception(failure);
        }
        if (slot.hand_over) {
            // The thread has ended: the pass reads on in its own record buffer.
            stop();
            keep_read(own_->record, slot.record, slot.values);
            take_record(slot.record, slot.values, *pass_record_);
            r_->REC = pass_record_;
            return own_->handed_over;
        }
        if (slot.step.kind == Step::Kind::Record) take_record(slot.record, slot.values, *pass_record_);
        return slot.step;
    }

    // Ends the thread and waits for it.
    void stop() {
        if (!running_) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        room_.notify_one();
        thread_.join();
        running_ = false;
    }

private:
    // Slots of the queue, and the most bytes of values they hold: enough
    // for the node records that stand first in a large file, so that the
    // thread goes on reading the records after them while the pass makes
    // the nodes.
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kMostBytes = std::size_t{32} << 20;
    // The values of Values steps go one after another into room reserved
    // once (values_, as many values as kMostBytes holds), which starts again
    // from its beginning whenever the pass has taken every step: in memory
    // asked for ahead, not in fresh memory for each step. Below kLeastRoom
    // left, the thread waits for the pass to take every step.
    static constexpr std::size_t kMostValues = kMostBytes / sizeof(float);
    static constexpr std::size_t kLeastRoom = std::size_t{1} << 18;

    struct Slot {
        Step step;
        RecordRead record;  // Record: the record as read, its values in values
        LargeVector<float> values;
        std::size_t in_values = 0;  // Values: the values and counts it holds in values_
        bool hand_over = false;
        std::exception_ptr failure;
        std::size_t bytes() const { return (values.size() + in_values) * sizeof(float); }
    };
    // The thread's own: its record buffer, and the step it leaves to the pass.
    struct Own {
        reader::Record record;
        Step handed_over;
    };

    static void run(void* self) { static_cast<PassReadAhead*>(self)->read_ahead(); }

    // The values values_ may still take.
    std::size_t values_room() const {
        return std::min(values_.values.capacity() - values_.values.size(),
                        (values_.counts.capacity() - values_.counts.size()) * kValuesPerLine);
    }

    void read_ahead() {
        for (;;) {
            Slot* slot = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                room_.wait(lock, [this] {
                    return stopping_ ||
                           (count_ < kSlots && bytes_ < kMostBytes && (count_ == 0 || values_room() >= kLeastRoom));
                });
                if (stopping_) return;
                if (count_ == 0) {
                    // No step holds values in values_.
                    values_.values.clear();
                    values_.counts.clear();
                }
                slot = &slots_[(head_ + count_) % kSlots];
            }
            slot->hand_over = false;
            slot->failure = nullptr;
            slot->values.clear();
            slot->in_values = 0;
            bool last = true;
            try {
                reader::Record& REC = own_->record;
                const std::size_t in_values = values_.values.size() + values_.counts.size();
                const Step step = read_step(*r_, values_, values_room());
                slot->in_values = values_.values.size() + values_.counts.size() - in_values;
                prepare_values_ahead(values_, values_ahead_, counts_ahead_, kMostBytes / 4);
                last = last_step(step, REC);
                if (!last && step.kind == Step::Kind::Record && step.index != 0 && REC.complete == 0 &&
                    handled_in(r_->pass, step.index)) {
                    own_->handed_over = step;
                    slot->hand_over = true;
                    last = true;
                } else {
                    slot->step = step;
                    if (step.kind == Step::Kind::Record) {
                        keep_read(REC, slot->record, slot->values);
                    } else if (step.kind == Step::Kind::Values || step.kind == Step::Kind::Counted) {
                        REC.line = step.line;
                    }
                }
            } catch (...) {
                slot->failure = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                ++count_;
                bytes_ += slot->bytes();
            }
            taken_.notify_one();
            if (last || slot->failure) return;
        }
    }

    // The slot the pass took last goes back to the thread (mutex_ held).
    void release_head() {
        bytes_ -= slots_[head_].bytes();
        head_ = (head_ + 1) % kSlots;
        --count_;
        holding_ = false;
    }

    PassReading* r_ = nullptr;
    reader::Record* pass_record_ = nullptr;
    std::unique_ptr<Own> own_;
    std::vector<Slot> slots_;
    // The thread's: the values of Values steps, and how far their memory
    // was asked for.
    PassedValues values_;
    reader::MemoryAhead values_ahead_;
    reader::MemoryAhead counts_ahead_;
    TaskThread thread_;
    bool running_ = false;
    // Under mutex_: the slots from head_ on that hold steps (the one at head_
    // still the pass's while holding_), their bytes, and the pass's ending.
    std::mutex mutex_;
    std::condition_variable room_;   // the thread waits for a free slot
    std::condition_variable taken_;  // the pass waits for a step
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    bool holding_ = false;
    bool stopping_ = false;
};

PassEnd read_pass(int pass, int ISUP, float TOL, reader::Record& REC, int& IOK, int& IERR) {
    wanted_pass = pass;
    wanted_index = 0;
    set_values_wanted(pass == 1 ? nullptr : values_wanted_in_pass);
    rewind_unit(REC.unit);
    REC.line = -1;
    REC.complete = 1;
    REC.end_of_file = 0;
    HandlerCall call;
    call.TOL = TOL;

    REAMSG(-1);
    MSGINT(state.stiffness ? pass : std::max(pass - 1, 1));
    MSGUSE(0);

    // The first read only fetches the first line.
    next_record(REC);
    if (REC.status != 0) return report_io_error(REC.status), PassEnd::IoError;
    if (REC.end_of_file != 0) return PassEnd::EndOfFile;
    next_record(REC);
    if (REC.status != 0) return report_io_error(REC.status), PassEnd::IoError;
    if (const PassEnd start = check_start(REC, ISUP); start != PassEnd::Done) return start;
    state.write_mode = reader::value(REC, 3) == 2.0F ? 2 : 3;
    if (REC.end_of_file != 0) return PassEnd::EndOfFile;

    PassReading reading;
    reading.pass = pass;
    reading.REC = &REC;
    reading.places_known = pass == 1;
    int records = 1;
    // The values of the records that follow one read, from one pass over them.
    PassedValues values;
    PassReadAhead ahead;
    // Ahead only in a regular file, which no one else reads meanwhile.
    if (pass == 1 && unit_is_regular_file(REC.unit)) ahead.start(reading);
    for (;;) {
        if (!ahead.running()) {
            values.values.clear();
            values.counts.clear();
        }
        const Step step = ahead.running() ? ahead.next() : read_step(reading, values, SIZE_MAX);
        if (const std::optional<PassEnd> end = take_step(step, pass, REC, records, call, IOK, IERR)) return *end;
    }
}

}  // namespace

namespace reader {

bool read_continuation(Record& REC) {
    if (REC.complete != 0) return false;
    std::string name(8, ' ');
    REAREC(REC.unit, REC.form, name, std::span<float>(REC.values), kMaxValues, REC.count,
           std::span<std::string>(REC.text), kMaxTextLines, REC.end_of_file, REC.complete, REC.line, REC.status);
    if (REC.status != 0) {
        REC.count = 0;
        return false;
    }
    return true;
}

int set_reference_table() { return state.set_references; }

int file_write_mode() { return state.write_mode; }

void not_interpreted(std::string_view NAME) {
    if (const int index = record_index(NAME, 0); index != 0) not_interpreted_index(index);
}

}  // namespace reader

void REAIFL(int ISUP, float TOL, int IUNIT, int IFORM, int& IOK, int& IABORT) {
    state = ReadState{};
    state.unit = IUNIT;
    state.form = IFORM;
    IOK = 1;
    IABORT = 0;
    BTMNEW(state.set_references, 1, 1, 1, 0);
    const NodesOfRead nodes_of_read;
    const ElementsOfRead elements_of_read;
    const AllValuesAfterRead all_values_after_read;
    // The read's new pages replace others past 16 MiB of buffers instead of
    // taking fresh memory: the read makes page after page and comes back to
    // few of them before they are written anyway (its later passes go through
    // the nodes and elements once each, in the order made, so a larger pool
    // holds none of them longer), and a buffer's first touch costs more than
    // the earlier write. The read of the 980 x 980 plate's interface file
    // writes the same model file with 4 % more writes of it and as many reads.
    const FreshBufferBound fresh_buffers_of_read(kOnePassFreshBuffers);
    reset_element_records();
    reader::begin_load_order();

    // The record buffer is large; one for the whole read.
    static reader::Record REC;
    REC = reader::Record{};
    REC.name.assign(8, ' ');
    for (std::string& line : REC.text) line.assign(72, ' ');
    REC.unit = IUNIT;
    REC.form = IFORM;
    reset_interface_records();

    int status = 0;
    PassEnd end = PassEnd::Done;
    for (int pass = 1; pass <= 4 && end == PassEnd::Done; ++pass) {
        if (pass == 2 && !state.stiffness) continue;
        if (pass == 3) foretell_first_sections(sections_alone());
        end = read_pass(pass, ISUP, TOL, REC, IOK, status);
    }
    place_held_positions();
    end_foretold_sections();

    switch (end) {
        case PassEnd::EndOfFile:
            REAMSG(-2);
            MSGUSE(-1);
            IOK = 0;
            IABORT = 1;
            break;
        case PassEnd::IoError:
        case PassEnd::WrongStart:
            IOK = 0;
            IABORT = 1;
            break;
        case PassEnd::HandlerStop:
            MSGPUT("Reading of superelement stopped.");
            MSGPUT("Superelement is not complete.");
            MSGUSE(-1);
            break;
        case PassEnd::TooManyErrors:
            IABORT = 1;
            break;
        case PassEnd::Done:
        case PassEnd::SecondIdent:
            break;
    }

    // End processing; the temporary records and the table go in every case.
    reader::keep_load_order();
    rewind_unit(IUNIT);
    DELUNV();
    if (end == PassEnd::Done || end == PassEnd::TooManyErrors) {
        int load_cases = 0;
        CNTLOD(213, load_cases);
        REAMSG(-11);
        MSGINT(state.node_records);
        REAMSG(-12);
        MSGINT(state.element_records);
        REAMSG(-13);
        MSGINT(load_cases);
        MSGUSE(0);
    }
    BTMFRE(state.set_references);
    reset_interface_records();
    state.kept = KeptValues{};
}

}  // namespace vantel
