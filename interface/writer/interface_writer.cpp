// The writer main and what its groups share: the file order, the writer's
// numbered messages, one record written with its failure report, progress.
#include "interface/writer/interface_writer.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "cmdinput/command_input.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_internal.h"
#include "picture/colour/progress_bar.h"
#include "support/interface_records.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The shared value buffer of every group: the longest record that is written
// in one piece (GSETMEMB is written in pieces of it).
constexpr int kBufferValues = 599;

// A group or the writer stopped at an interrupt.
constexpr int kInterrupted = 1;

// One table entry: WRIMSG looks it up by number and puts its non-empty lines. The runs of $ are
// places for values, which callers supply after WRIMSG in the order they stand in the text: for
// -12 first a text through MSGTXT, then a number through MSGINT.
struct WriterMessage {
    int number;
    std::array<std::string_view, 3> lines;  // unused lines are empty
};

// The writer's messages by number. Texts stand exactly as the analysis users
// have always read them, spellings included.
constexpr WriterMessage kMessages[] = {
    {-1, {"NDOF and numbers of data in material card", "do not correspond"}},
    {-2, {"WRITING OF SUPER ELEMENTS ABORTED"}},
    {-3, {"NO LINEAR DEPENDENT DEGREES OF FREEDOM FOR", "NODE: INODE=$$$$$$$$$"}},
    {-4, {"NOT CORROSPONDING NUMBER OF DEGREES OF ", "FREEDOM WITH NUMBER OF \"BETA\" CONTRIBUTIONS"}},
    {-5, {"$$$$$$ NODES WRITTEN"}},
    {-6, {"$$$$$$ SUPER ELEMENTS WRITTEN"}},
    {-7, {"$$$$$$ BASIC ELEMENTS WRITTEN"}},
    {-8, {"$$$$$$ LOAD CASES WRITTEN"}},
    {-9, {"NONEXISTING NODE FOR ELEMENT"}},
    {-10, {"Illegal number of material data in K80PG"}},
    {-12, {"Illegal value of $$$$$$$ = $$$$$$$$$$"}},
    {-13, {"MASS ON NOT DEFINED DEGREE OF FREEDOM"}},
    {-14, {"NODE $$$$$$$$ IS NOT CONNECTED TO ANY ELEMENT"}},
    {-15, {"$$$$$$ NODES ARE NOT CONNECTED TO ANY ELEMENT"}},
    {-16, {"ELEMENT $$$$$$$$ HAS NO MATERIAL"}},
    {-17, {"$$$$$$ ELEMENTS HAVE NO MATERIAL"}},
    {-18, {"ELEMENT $$$$$$$$ HAS NO SECTION"}},
    {-19, {"$$$$$$ ELEMENTS HAVE NO SECTION"}},
    {-20, {"INTERFACE FILE IS NOT PROPER FOR ANALYSIS"}},
    {-21, {"ELEMENT TYPE $$$$$$ IS NOT IMPLEMENTED"}},
    {-22, {"ILLEGAL PARAMETER FOR COMBINATION OF", "ISOTROPIC AND KINEMATIC HARDENING"}},
    {-23, {"ELEMENT $$$$$$$$ - LOCAL COORDINATE SYSTEM ERROR"}},
    {-24, {"ILLEGAL NUMBER OF LOAD DATA IN K80PG"}},
    {-25, {"         THERE ARE NO LOAD CASES"}},
    {-26, {"MATERIAL TYPE MATGNS WITH $$$$$$$$", "NUMBER OF DEGREES OF FREEDOM"}},
    {-27, {"SUPER ELEMENT TYPE: $$$$$$$$, INDEX: $$$$$$$$"}},
    {-28, {"ECCENTRICITY NUMBER $$$$$$$$ REFERS", "NON-EXSISTING ELEMENT"}},
    {-29, {"ECCENTRICITY NUMBER $$$$$$$$ REFERS", "NON-EXSISTING TRANSFORMATION"}},
    {-30,
     {"ILLEGAL DISTRIBUTED LOAD DATA", "DISTANCE TOO LARGE COMPARED TO ELEMENT LENGTH",
      "LOADCASE: $$$$$$, ELEMENT: $$$$$$, INDEX: $$$$$$"}},
    {-31,
     {"ILLEGAL POINT LOAD DATA", "DISTANCE TOO LARGE COMPARED TO ELEMENT LENGTH",
      "LOADCASE: $$$$$$, ELEMENT: $$$$$$, INDEX: $$$$$$"}},
    {-32, {"$$$$$$ BEAM ELEMENTS GIVEN DEFAULT", "       LOCAL COORDINATE SYSTEM"}},
    {-33, {"SUPER ELEMENT CAN NOT BE ROTATED OR MIRRORED DUE", "TO SUPER NODES WITH RARE SUPER DEGREE OF FREEDOM"}},
    {-34, {"ELEMENT $$$$$$$$ HAS NO CORRESPONDING 2D TYPE"}},
    {-35, {"$$$$$$ ELEMENTS HAVE NO CORRESPONDING 2D TYPE"}},
    {-36, {"MATERIAL TYPE TWO NODE $$$$$$$$$$$$$$$$", "WITH TOTALLY $$$$$$$$ DEGREES OF FREEDOM"}},
    {-37, {"SET $$$$$$$$ IS WRITTEN $$$$$$$$$$$$$$$$$$$$$$"}},
    {-38, {"ELEMENT $$$$$$$$ HAS NO THICKNESS"}},
    {-39, {"$$$$$$ ELEMENTS HAVE NO THICKNESS"}},
    {-40, {"NON-POSITIVE THICKNESS DEFINED", "SOME ELEMENTS MAY BE WITHOUT THICKNESS"}},
    {-99, {"FAILED TO EXPAND INTERFACE FILE"}},
};

// Changes only when WRIMSG finds its number in the table, so a refused number leaves the previous
// one standing.
int last_message = 0;
// WGELM1 counts into this by reference. It outlives the run, so basic_elements_written can be
// asked afterwards, until the next WRIFEM sets it back to zero.
int elements_written = 0;
// Counts the numbers found outside the exact range, also those past the fifth, which are no longer
// reported.
int inexact_numbers = 0;

}  // namespace

// --- Shared by the groups ----------------------------------------------------------------

namespace writer {

// The array is static because the caller receives only a span: a local array would be gone before
// the span was read.
std::span<const std::string> no_text() {
    static const std::array<std::string, 1> kBlank{" "};
    return kBlank;
}

namespace {
// Empty until a name is set; a failure report then leaves out the line with the file name.
std::string file_written;
}  // namespace

void set_file_written(std::string_view FILE) { file_written = std::string(FILE); }

// Builds one message from several calls, so their order is the order of its lines: the text of
// -99, the file name if known, then what MSGOPR adds for the status. MSGUSE comes last, once the
// message is complete.
void report_failed_write(int STATUS) {
    WRIMSG(-99);
    if (!file_written.empty()) MSGAPP(1, file_written);
    MSGOPR(STATUS);
    MSGUSE(3);
}

// Returns true when the record was written. On failure the report is already made and ISTAT holds
// the status, so a caller should stop but not report again.
bool put_record(int IUNIT, int IFORM, std::string_view NAME, std::span<float> VALUES, int N, int& NREC, int& ISTAT) {
    WRIREC(IUNIT, IFORM, NAME, VALUES, N, no_text(), NREC, ISTAT);
    if (ISTAT == 0) return true;
    report_failed_write(ISTAT);
    return false;
}

// NREC and ISTAT are kept as references, so both must outlive this object. The number of
// exceptions in flight is noted here for the destructor to compare with.
Records::Records(int IUNIT, int IFORM, std::string_view NAME, int& NREC, int& ISTAT)
    : batch_(IUNIT, IFORM, NAME), nrec_(NREC), istat_(ISTAT), unwinding_(std::uncaught_exceptions()) {}

// Pending records are written here at the latest, so a failure may reach ISTAT only when the
// object goes out of scope. Comparing counts tells a new exception from an older one: built with
// one in flight and left normally, 1 > 1 is false and the ordinary reporting flush runs.
Records::~Records() {
    if (batch_.empty()) return;
    if (std::uncaught_exceptions() > unwinding_) {
        // A stop on the way: the records reach the unit, as one by one they
        // would have; the stop is what is reported.
        int status = 0;
        // The status is local and dropped, so neither ISTAT nor the messages are touched while the
        // exception is under way.
        batch_.flush(nrec_, status);
        return;
    }
    flush();
}

// Touches the caller's status only on failure; a success never clears a value that is already
// there.
bool Records::reported(int status) {
    if (status == 0) return true;
    istat_ = status;
    report_failed_write(status);
    return false;
}

// Changing the name can fail like a write. The new values are then not put, and the failure has
// been reported.
bool Records::put(std::string_view NAME, std::span<float> VALUES, int N) {
    if (!batch_.is_named(NAME)) {
        int status = 0;
        batch_.rename(NAME, nrec_, status);
        if (!reported(status)) return false;
    }
    return put(VALUES, N);
}

// A status the group set (an interrupt) stays unless the write fails.
bool Records::flush() {
    int status = 0;
    batch_.flush(nrec_, status);
    return reported(status);
}

// Pending records are flushed first, so that they are written before the warning appears. After
// five warnings check_exact is silent and the flush is skipped. False means the flush failed, not
// that the number was inexact.
bool reported_inexact(std::string_view WHAT, int NUMBER, Records& RECORDS) {
    if (inexact_numbers < 5 && !RECORDS.flush()) return false;
    check_exact(WHAT, NUMBER);
    return true;
}

// Record values are floats, which hold whole numbers exactly only up to a limit. A number beyond
// it is warned about but changes no status, so writing goes on. The fifth gives its own -12 and
// then -20; the sixth is only counted.
void check_exact(std::string_view WHAT, int NUMBER) {
    // Both bounds are tested instead of an absolute value, which would overflow for the smallest
    // int.
    if (NUMBER >= -writer::kLargestExact && NUMBER <= writer::kLargestExact) return;
    if (++inexact_numbers > 5) return;
    WRIMSG(-12);
    MSGTXT(WHAT);
    MSGINT(NUMBER);
    MSGUSE(2);
    if (inexact_numbers == 5) {
        WRIMSG(-20);
        MSGUSE(2);
    }
}

void reset_exact_checks() { inexact_numbers = 0; }

Progress::Progress(std::string_view record, int total) : title_("Writing " + std::string(record)), total_(total) {
    PRGBAR(title_, counter_, total_, 100, mode_);
}
void Progress::draw() { PRGBAR(title_, counter_, total_, 100, mode_); }
Progress::~Progress() {
    // The closing call differs from draw only in this mode, and it is made on every way out of the
    // scope, exceptions included.
    mode_ = 3;
    PRGBAR(title_, counter_, total_, 100, mode_);
}

// With a count of 7, the first five are named one by one and a closing message gives the total 7.
// With 5 or fewer there is no total, and with 0 nothing is printed.
void Shortfall::report() const {
    for (int k = 0; k < std::min(count_, 5); ++k) {
        WRIMSG(one_);
        MSGINT(first_[static_cast<std::size_t>(k)]);
        MSGUSE(severity_);
    }
    if (count_ > 5) {
        WRIMSG(many_);
        MSGINT(count_);
        MSGUSE(severity_);
    }
}

}  // namespace writer

// --- Messages ------------------------------------------------------------------------------

void WRIMSG(int I) {
    // Table numbers are all negative. Zero or above is reported as a misuse by the caller and puts
    // no message text.
    if (I >= 0) {
        MSGMIS("WRIMSG", "\"I\" MUST BE NEGATIVE, I=", I);
        return;
    }
    const auto* it = std::find_if(std::begin(kMessages), std::end(kMessages),
                                  [I](const WriterMessage& m) { return m.number == I; });
    if (it == std::end(kMessages)) {
        MSGMIS("WRIMSG", "NO ERRROR MESSAGE CORRESPONDING TO I=", I);
        return;
    }
    last_message = I;
    // Only the text is put here; the caller still has to add the values and finish with MSGUSE.
    for (std::string_view line : it->lines) {
        if (!line.empty()) MSGPUT(line);
    }
}

int last_writer_message() { return last_message; }

int basic_elements_written() { return elements_written; }

// WRIFEM restarts the two counters itself but not last_message, which carries over between runs
// unless this is called.
void reset_writer_messages() {
    last_message = 0;
    elements_written = 0;
    inexact_numbers = 0;
}

// --- The writer main ---------------------------------------------------------------------------

void WRIFEM(int IUNIT, int IFORM, int ILEVEL, int ISUPNO, int IWMODE, float TOL, std::string_view PROGNM,
            std::string_view VERSIO, std::string_view RELDAT, int& ISTAT) {
    using writer::value_of;
    // The groups share one walk of the nodes and one list of the elements.
    const writer::WriteScope scope;
    ISTAT = 0;
    elements_written = 0;
    writer::reset_exact_checks();
    std::array<float, kBufferValues> buffer{};
    const std::span<float> values(buffer);
    int nrec = 0;

    // Each group runs only while nothing failed and no interrupt came.
    const auto go_on = [&] {
        // The status is tested before the interrupt, so an earlier failure is never overwritten by
        // kInterrupted.
        if (ISTAT != 0) return false;
        if (CMDABT() != 0) {
            ISTAT = kInterrupted;
            return false;
        }
        return true;
    };

    if (go_on()) {
        values[0] = value_of(ILEVEL);
        values[1] = value_of(ISUPNO);
        values[2] = value_of(IWMODE);
        writer::put_record(IUNIT, IFORM, "IDENT", values, 3, nrec, ISTAT);
    }
    if (go_on()) {
        WRDATE(IUNIT, IFORM, PROGNM, VERSIO, RELDAT, nrec, ISTAT);
        if (ISTAT != 0) writer::report_failed_write(ISTAT);
    }

    using Group = void (*)(std::span<float>, int, int, int, int, int&, int&);
    // The order of this list is the order of the groups in the file. All of them share one buffer,
    // so a group must not expect zeros in it.
    for (const Group group : {WGNODE, WGCORD, WBNMAS, WBNINC, WBNBCD, WBNTRC, WBNDOF, WBLDEP, WBNIEQ}) {
        if (go_on()) group(values, kBufferValues, IWMODE, IUNIT, IFORM, nrec, ISTAT);
    }
    // Crack fronts: the model database's program switch 7 is on in this program.
    if (go_on()) WACFD1(ISUPNO, values, kBufferValues, IUNIT, IFORM, nrec, ISTAT);

    if (go_on()) {
        WGELM1(values, kBufferValues, IWMODE, TOL, IUNIT, IFORM, nrec, elements_written, ISTAT);
        // Printed even when WGELM1 ended with a failure, with whatever count it left.
        WRIMSG(-7);
        MSGCNT(elements_written);
        MSGUSE(0);
    }
    if (go_on()) WSECT(values, kBufferValues, IUNIT, IFORM, PROGNM, nrec, ISTAT);
    if (go_on()) WMAT(values, kBufferValues, IUNIT, IFORM, PROGNM, nrec, ISTAT);

    using ElementGroup = void (*)(std::span<float>, int, int, float, int, int, int&, int&);
    for (const ElementGroup group : {WGECCE, WBELFI, WGUNIV, WGELR1}) {
        if (go_on()) group(values, kBufferValues, IWMODE, TOL, IUNIT, IFORM, nrec, ISTAT);
    }

    // Loads are kept at index level 2.
    constexpr int kLoadIndex = 2;
    if (go_on()) WGRAV(values, kBufferValues, IWMODE, TOL, IUNIT, IFORM, kLoadIndex, nrec, ISTAT);
    if (go_on()) WSANDW(IUNIT, IFORM, nrec, ISTAT);
    if (go_on()) WNLOAD(values, kBufferValues, IWMODE, TOL, IUNIT, IFORM, kLoadIndex, nrec, ISTAT);
    if (go_on()) WELOAD(values, kBufferValues, IWMODE, TOL, IUNIT, IFORM, kLoadIndex, nrec, ISTAT);
    if (go_on()) WSET(values, kBufferValues, IUNIT, IFORM, PROGNM, nrec, ISTAT);

    // The end record closes only a file written whole: a file cut short by
    // a failure or an interrupt never reads as complete.
    if (ISTAT != 0) return;
    // ISTAT was tested directly, without go_on, so an interrupt arriving after the last group no
    // longer keeps the end record out.
    values[0] = 0.0f;
    writer::put_record(IUNIT, IFORM, "IEND", values, 1, nrec, ISTAT);
}

}  // namespace vantel
