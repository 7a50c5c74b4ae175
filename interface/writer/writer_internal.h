// What the record groups of the interface writer share: writing one record
// with the report of a failed write, the progress display of a group, and the
// "first five by number, then the count" reports of missing data.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cmdinput/interrupt_poll.h"
#include "picture/core/picture_core.h"
#include "support/interface_records.h"

namespace vantel {
// The last message given and the counts of the last write back to none.
void reset_writer_messages();
}  // namespace vantel

namespace vantel::writer {

// Write modes (integer setting 152).
inline constexpr int kAxisymmetric = 2;

// The sets PRPSET made for the write under way, in the order of the model's
// named sets they were made from (empty outside a WRITE).
std::span<const int> prepared_sets();

// The interrupt check of a group's loop over every node or element (CMDABT,
// its quiet answer in line); ISTAT 1 at an interrupt.
inline bool interrupted(int& ISTAT) {
    static const InterruptPoll& poll = interrupt_poll();
    if (poll_interrupt(poll) == 0) return false;
    ISTAT = 1;
    return true;
}

// The records of the writer carry no text but those of WRIREC's
// text-carrying records; every other record passes this one blank element.
std::span<const std::string> no_text();

// The interface file the write under way makes (blank outside a WRITE):
// its failures name it.
void set_file_written(std::string_view FILE);
// Reports a write of the interface file that failed with the input/output
// status STATUS: message 99 naming the file, and the system's text
// (severity 3).
void report_failed_write(int STATUS);

// Writes one record through WRIREC; on a failure reports it
// (report_failed_write) and returns false, ISTAT holding the I/O status.
bool put_record(int IUNIT, int IFORM, std::string_view NAME, std::span<float> VALUES, int N, int& NREC, int& ISTAT);

// The records of one name of a group, written in batches (RecordBatch) with
// put_record's report of a failed write. The group writes what is gathered
// (flush) before any message it gives between records and before it ends;
// whatever is still gathered when the object goes is written then.
class Records {
public:
    Records(int IUNIT, int IFORM, std::string_view NAME, int& NREC, int& ISTAT);
    ~Records();
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;
    // As put_record: false when a write failed (reported, ISTAT its status).
    bool put(std::span<float> VALUES, int N) {
        int status = 0;
        batch_.add(VALUES, N, nrec_, status);
        return status == 0 || reported(status);
    }
    // A record of NAME: a record of another name than the last ends the batch.
    bool put(std::string_view NAME, std::span<float> VALUES, int N);
    bool flush();
    // Records that put took and a failed write then left out.
    int lost() const { return batch_.lost(); }

private:
    bool reported(int status);
    RecordBatch batch_;
    int& nrec_;
    int& istat_;
    int unwinding_;
};

// An integer as a value of the file (exact up to kLargestExact).
inline float value_of(int number) { return static_cast<float>(number); }
// Numbers above this are not all exactly representable in single precision.
inline constexpr int kLargestExact = 16777216;

// Names an external node or element number that a single-precision value
// cannot carry exactly: message -12 for the first five of the write, each
// with WHAT ("EXTNODE" or "EXTELEM"), severity 2; message -20 once after them.
void check_exact(std::string_view WHAT, int NUMBER);
// The same, the records gathered in RECORDS written before a message; false
// when that write failed (reported). Every node and element passes here: the
// range check is inline.
bool reported_inexact(std::string_view WHAT, int NUMBER, Records& RECORDS);
inline bool check_exact(std::string_view WHAT, int NUMBER, Records& RECORDS) {
    return (NUMBER >= -kLargestExact && NUMBER <= kLargestExact) || reported_inexact(WHAT, NUMBER, RECORDS);
}
// Starts the counting of check_exact for a new file.
void reset_exact_checks();

// The progress display of one group: "Writing " and the record name, with the
// item count and a redraw at each hundredth of it.
class Progress {
public:
    Progress(std::string_view record, int total);
    // Called for every node and element: the bar's first check (a run that
    // cannot show pictures shows none) is made here, without the call.
    void step() {
        if (PICKON() != 0) draw();
    }
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    void draw();
    std::string title_;
    int total_;
    int counter_ = 0;
    int mode_ = 1;
};

// Items reported by number after a walk: the first five each with message
// ONE (its "$" field the number), and when there are more than five, message
// MANY with the count; all with SEVERITY.
class Shortfall {
public:
    Shortfall(int one, int many, int severity) : one_(one), many_(many), severity_(severity) {}
    void add(int number) {
        if (count_ < 5) first_[static_cast<std::size_t>(count_)] = number;
        ++count_;
    }
    // Whether add keeps the number it is given (one of the first five):
    // after them a caller that would have to look the number up may give any.
    bool keeps_number() const { return count_ < 5; }
    void report() const;
    int count() const { return count_; }

private:
    int one_, many_, severity_;
    int count_ = 0;
    std::array<int, 5> first_{};
};

}  // namespace vantel::writer
