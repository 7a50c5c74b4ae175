// Numbered units: record input and output on files reached by unit number.
//
// A unit is connected to a file by open_unit and disconnected by close_unit;
// in between whole records move through it: text lines on formatted
// sequential units, length-framed byte records on unformatted sequential
// units (a 4-byte little-endian length before and after each record, the
// framing common Fortran compilers use, so Fortran analysis programs read our
// files), and fixed-length records by 1-based record number on direct-access
// units (the model file). Every operation returns an input/output status: 0
// success, -1 end of file, otherwise a number of the input/output error table
// (the io_status constants below); system errors are mapped onto that table in
// one place, iostat_from_errno. Units 5 and 6 start connected to standard
// input and standard output. File names may be given in Windows form; they are
// mapped to POSIX paths here (platform/paths.h), at the one place files open.
//
// Decisions on cases where Fortran run-time libraries differ:
// - Opening a unit that is already connected first closes it with the default
//   disposition (as Fortran does for an OPEN naming another file), then opens.
//   If the file itself is already connected to ANOTHER unit the open fails
//   with unit_already_open (34): one file is never open on two units at once.
// - NEW on an existing file gives file_already_exists (601); OLD on a missing
//   file gives file_not_found (29). OLD finds an existing file whose name
//   differs only in letter case when it is the only one in its directory
//   (file names here are case-sensitive, the command language's are not);
//   every other open uses the name exactly as given.
// - An operation on a unit that is not connected gives open_required (26); a
//   negative unit number gives invalid_unit (32).
// - Reading a direct-access record that lies (wholly or partly) beyond the end
//   of the file gives nonexistent_record (36), not end of file: a direct file
//   has no end-of-file position. Writing beyond the end extends the file.
// - A write on a sequential unit that is not at the end of its file makes the
//   written record the last one (the file is cut after it), as in Fortran.
// - Scratch files live in $TMPDIR (or /tmp) and are unlinked as soon as they
//   are made: they never outlive their unit, not even after a crash.
// - Closing unit 5 or 6 connects it to standard input or output again. The
//   standard streams cannot be positioned: rewind and endfile have no effect
//   on them and backspace gives backspace_error (23).
// - After a read that met the end of the file (or an endfile), a backspace
//   only steps back over that end: the next write goes after the last record,
//   as in Fortran's read-to-end, backspace, write idiom for appending.
// - Formatted lines are read without their line end; a carriage return before
//   the line feed (a file written on Windows) is dropped too.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// Input/output statuses: the numbers of the input/output error table. These
// numbers are shown to users through that table and must not be changed.
namespace io_status {
inline constexpr int ok = 0;
inline constexpr int end_of_file = -1;
inline constexpr int interrupted = -2;             // a wait for a line of the standard input ended by Control-C
inline constexpr int input_record_too_long = 22;
inline constexpr int backspace_error = 23;
inline constexpr int record_out_of_range = 25;        // record number below 1
inline constexpr int open_required = 26;              // unit not connected
inline constexpr int close_error = 28;
inline constexpr int file_not_found = 29;
inline constexpr int open_failure = 30;
inline constexpr int mixed_access = 31;               // direct op on sequential unit and back
inline constexpr int invalid_unit = 32;
inline constexpr int endfile_error = 33;
inline constexpr int unit_already_open = 34;          // file already connected to another unit
inline constexpr int nonexistent_record = 36;
inline constexpr int write_error = 38;
inline constexpr int read_error = 39;
inline constexpr int insufficient_memory = 41;
inline constexpr int no_such_device = 42;
inline constexpr int file_name_error = 43;
inline constexpr int inconsistent_record_type = 44;   // formatted op on unformatted unit and back
inline constexpr int open_keyword_error = 45;         // e.g. direct access without a record length
inline constexpr int write_to_readonly = 47;
inline constexpr int list_syntax_error = 59;          // bad repeat count or unclosed quote in list input
inline constexpr int format_input_error = 64;         // a field that is not a number of its kind
inline constexpr int output_overflows_record = 66;
inline constexpr int input_requires_too_much = 67;
inline constexpr int access_not_allowed = 600;
inline constexpr int file_already_exists = 601;
inline constexpr int too_many_open_files = 603;
inline constexpr int bad_unformatted_structure = 605; // broken record framing
inline constexpr int file_readonly_or_locked = 607;
inline constexpr int no_space = 608;
inline constexpr int not_open_for_reading = 612;
}  // namespace io_status

// The open settings, named as in a Fortran OPEN.
enum class UnitStatus { Old, New, Unknown, Scratch, Replace };
// Unspecified tries read-write, then read-only, then write-only (as Fortran
// does without ACTION=), so a read-only file still opens for reading.
enum class UnitAction { Unspecified, Read, Write, ReadWrite };
enum class UnitPosition { Rewind, Append };
enum class UnitAccess { Sequential, Direct };
enum class UnitForm { Formatted, Unformatted };
// Default keeps a named file and deletes a scratch file; Keep never applies to
// a scratch file (it has no name to keep).
enum class UnitDisposition { Default, Keep, Delete };

struct UnitSpec {
    std::string file;  // Windows or POSIX form; trailing blanks and NULs ignored; unused for Scratch
    UnitStatus status = UnitStatus::Unknown;
    UnitAction action = UnitAction::Unspecified;
    UnitPosition position = UnitPosition::Rewind;
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    // Bytes. Direct access: the fixed record length (required, > 0).
    // Sequential: the longest record a write may give (0: no limit).
    int record_length = 0;
    // Sequential: each record is handed to the system as it is written, not
    // held in the unit's buffer, so a killed process loses none of it (for
    // the journal, the run log and the print file). A write failure is then
    // seen by the write that met it.
    bool write_through = false;
    // Sequential: records wait in the unit's buffer until the program waits
    // for input or starts another process (release_waiting_output), the
    // buffer fills, the run ends or a signal other than SIGKILL ends it: for
    // the run log, a record of the dialogue read after the run or while the
    // program waits, which then costs no system call a line. Without the
    // room to keep such a unit for the signals, it writes through.
    bool kept_until_wait = false;
    // Read only: the file may be connected to another unit already (a file
    // that unit writes, read back). Such a unit is never the one
    // unit_of_file names, nor does it keep the file from another unit.
    bool second_reader = false;
};

// What an operation was doing when a system call failed: chooses the status
// for errors that have no more precise entry in the table (flushing and
// syncing count as writing).
enum class UnitOperation { Open, Close, Read, Write, Backspace, Endfile };

// --- Open and close ---
// Connects `unit` to the file described by `spec`; status 0 or an error.
int open_unit(int unit, const UnitSpec& spec);
// Disconnects `unit` (buffered data written first); closing a unit that is not
// connected does nothing and gives 0.
int close_unit(int unit, UnitDisposition disposition = UnitDisposition::Default);

// --- Formatted sequential records (text lines) ---
// Writes `line` as one record (the line end is added).
int write_line(int unit, std::string_view line);
// The same, but a write-through unit hands the record to the system with its
// next record rather than at once: for a record that costs nothing when a
// killed run loses it (a prompt in the run log), so that it does not cost a
// system call of its own.
int write_line_held(int unit, std::string_view line);
// Reads the next record into `line` (resized to the record, line end removed);
// -1 at end of file.
int read_line(int unit, std::string& line);
// Writes the records of `width` characters each that stand one after another
// in `text`, as write_line of each in turn with the unit looked up once: for
// writers of millions of fixed-width lines. `done` receives the number of
// records written; when the status is not 0, the record after them failed.
int write_lines(int unit, std::string_view text, std::size_t width, int& done);

// --- Unformatted sequential records ---
// Writes `data` as one framed record.
int write_record(int unit, std::span<const std::byte> data);
// Writes the records of `length` bytes each that stand one after another in
// `data`, as write_record of each in turn with the unit looked up once; `done`
// as for write_lines.
int write_records(int unit, std::span<const std::byte> data, std::size_t length, int& done);
// The 4 bytes that frame an unformatted record of `length` bytes, before and
// after it, as write_record frames it.
void record_frame(std::size_t length, std::span<char, 4> frame);
// Writes the records of `length` bytes each that stand one after another in
// `framed`, each with its frames (made by record_frame) before and after it,
// as write_record of each record without its frames: for writers that make
// millions of short records where they wait. `done` as for write_lines.
int write_framed_records(int unit, std::span<const std::byte> framed, std::size_t length, int& done);
// Room lent at the end of a buffered file unit's write buffer for
// unformatted records of one length, each made there with its frames (made by
// record_frame): for writers of millions of short records, which would
// otherwise make them elsewhere and have them copied. The caller makes a
// record at `at`, moves `at` on by the record and its frames, and counts it in
// `made` and out of `left`. The unit takes the room back, with the records
// made in it, at its next operation of any kind (or return_framed_room): they
// are then written as write_framed_records would have written them there.
struct FramedRoom {
    char* at = nullptr;
    std::size_t left = 0;  // records that still fit
    std::size_t made = 0;  // records made since the room was lent
    bool lent = false;     // false once the unit has taken the room back
};
// Lends `room` at the end of `unit`'s write buffer for records of `length`
// bytes, first writing the buffer when not one more fits (as a write of the
// next record would). 0 with room.lent set; or 0 with room.lent clear when
// the unit takes no records this way (write them with write_framed_records);
// or the status of the failed write of the buffer. Any room lent before on
// the unit is taken back first.
int lend_framed_room(int unit, std::size_t length, FramedRoom& room);
// Gives `room` back to `unit`, with the records made in it.
void return_framed_room(int unit, FramedRoom& room);
// Makes record i of `count` records of `size` characters (formatted) or
// bytes (unformatted) each at `out` (the record without its line end or
// frames); `context` is the one given to write_made_records.
using RecordMaker = void (*)(const void* context, std::size_t i, char* out);
// Writes `count` records of `size` each in the unit's form `form`, as
// write_line or write_record of each in turn with the unit looked up once,
// record i made by make(context, i, out): on a buffered file unit straight
// into its buffer, without a copy. `done` as for write_lines.
int write_made_records(int unit, UnitForm form, std::size_t size, std::size_t count, RecordMaker make,
                       const void* context, int& done);
// Reads the next record: its first bytes fill `buffer` (at most its size; the
// rest of the record is skipped) and `length` receives the record's true
// length in bytes; -1 at end of file.
int read_record(int unit, std::span<std::byte> buffer, int& length);
// The records that follow on a sequential file unit of one form, taken one
// at a time as long as each lies whole in the unit's clean read buffer, as
// read_line or read_record would give it: for readers of millions of short
// records that take each one in line. Nothing is taken from a unit that is
// not such a one (status() tells why, as read_buffered_records would), nor
// after any other call on the unit.
class BufferedRecords {
public:
    BufferedRecords(int unit, UnitForm form);
    int status() const { return status_; }
    // The next record (the unit is then past it): a formatted line without
    // its line end, or an unformatted record's data without its frames,
    // viewed until the next call on the unit. False, nothing taken, when the
    // next record does not lie whole in the buffer.
    bool next(std::string_view& record) {
        if (pos_ == nullptr || *pos_ < start_ || *pos_ >= end_) return false;
        const std::size_t at = static_cast<std::size_t>(*pos_ - start_);
        const std::size_t avail = static_cast<std::size_t>(end_ - *pos_);
        const char* begin = data_ + at;
        if (formatted_) {
            const void* nl = std::memchr(begin, '\n', avail);
            if (nl == nullptr) return false;  // the line goes on past the buffer
            std::size_t k = static_cast<std::size_t>(static_cast<const char*>(nl) - begin);
            *pos_ += static_cast<off_t>(k + 1);
            if (k > 0 && begin[k - 1] == '\r') --k;
            record = {begin, k};
            return true;
        }
        // Sound frames, whole in the buffer and within the file.
        constexpr std::size_t kFrame = 4;
        if (avail < 2 * kFrame) return false;
        const std::uint32_t n = frame_length(begin);
        if (n > avail - 2 * kFrame || frame_length(begin + kFrame + n) != n ||
            *pos_ + static_cast<off_t>(n + 2 * kFrame) > size_)
            return false;
        *pos_ += static_cast<off_t>(n + 2 * kFrame);
        record = {begin + kFrame, n};
        return true;
    }

private:
    static std::uint32_t frame_length(const char* in) {
        std::uint32_t n = 0;
        for (std::size_t i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
        return n;
    }
    int status_ = 0;
    bool formatted_ = false;
    off_t* pos_ = nullptr;  // the unit's position; nullptr: nothing to take
    off_t start_ = 0;       // the file offsets of the buffer's bytes
    off_t end_ = 0;
    off_t size_ = 0;
    const char* data_ = nullptr;
};
// Called by read_buffered_records with each record taken: a formatted line
// without its line end, or an unformatted record's data without its frames.
// Returns false to stop after this record.
using RecordVisitor = bool (*)(void* context, std::string_view record);
// Takes at most `most` of the records that follow on a sequential file unit
// of form `form`, as long as each lies whole in the unit's read buffer, and
// hands each to visit(context, record) as read_line or read_record would
// give it (the unit is past the record when visit sees it); stops after the
// record for which visit returns false. `taken` receives the count, 0 when
// the next record is not such a one: read_line or read_record then reads it
// (and reports what is wrong with it). Saves the look-up and checks of the
// unit per record in files of millions of short records.
int read_buffered_records(int unit, UnitForm form, std::size_t most, RecordVisitor visit, void* context,
                          std::size_t& taken);

// --- Direct-access records (1-based record numbers) ---
// Writes record `record`; data shorter than the record length is padded
// (zeros when unformatted, blanks when formatted); longer gives 66.
int write_direct(int unit, int record, std::span<const std::byte> data);
// Writes the records RECORDS.size() records from `record` on, each a whole
// record, in as few system calls as they allow; as write_direct of each in
// turn (a failure leaves the records before it written).
int write_direct_records(int unit, int record, std::span<const std::span<const std::byte>> records);
// Reads the first data.size() bytes of record `record` (at most the record
// length, else 67); a record beyond the end of the file gives 36.
int read_direct(int unit, int record, std::span<std::byte> data);

// The number of whole records in the file of direct-access `unit`; -1 when
// the unit is not connected for direct access.
int direct_record_count(int unit);
// Cuts the file of direct-access `unit` after its first `records` records.
int truncate_direct(int unit, int records);
// Lengthens direct-access `unit` to `records` records (nothing when it holds
// that many): the new records read as zeros, and the file-size limit fails
// here as a write of them would, without the cost of writing them. The file
// itself takes the new length when the unit is next flushed, synced or
// closed, once for all the records added since. Their disk space is taken
// when they are written: a full disk fails that write.
int extend_direct(int unit, int records);

// --- Positioning of sequential units ---
// Back to the first record.
int rewind_unit(int unit);
// Back over the record just read or written (no effect at the first record).
int backspace_unit(int unit);
// Ends the file at the current position (what follows is cut off).
int endfile_unit(int unit);
// The byte offset of the next record of a sequential file unit, for
// position_unit to come back to (a file read in several passes).
int unit_offset(int unit, std::int64_t& offset);
// Moves a sequential file unit to `offset`, which unit_offset gave on the
// same file; end of file and positioning errors give backspace_error.
int position_unit(int unit, std::int64_t offset);
// The bytes of a sequential file unit from its next record to the end of
// the file: how much a reader of the file has still to come.
int unit_bytes_left(int unit, std::int64_t& bytes);

// --- Flushing ---
// Hands buffered data of `unit` to the system; a direct-access file takes
// the length extend_direct gave the unit.
int flush_unit(int unit);
// Flushes `unit` and waits until its data is on the disk (fsync).
int sync_unit(int unit);
// For a file that is synced once much has been written to it (an interface
// file when whole, the model file at a save): its data is made durable in
// steps of some megabytes while it is written, on the platform's own thread,
// so that sync_unit waits for the last step only. Nothing changes for a unit
// that is not a regular file.
int sync_unit_in_steps(int unit);
// Flushes every connected unit; for the end of a run.
void flush_all_units();
// Flushes every connected unit but those kept until the program waits: what
// a command wrote reaches its files at the command's end.
void flush_units_not_waiting();
// Hands to the system what waits for standard output (console_release) and
// in the units kept until the program waits: before the program waits for
// input or starts another process.
void release_waiting_output();
// At the end of a command: release_waiting_output when about a second or
// more has passed since it was last done here (NOW is the caller's reading
// of the monotonic clock). A run ended by kill -9 then loses no more than
// what the commands of its last second or so wrote to standard output and
// the run log, for no more than one release a second.
void release_waiting_output_now_and_then(std::chrono::steady_clock::time_point now);
// From the first call on, a signal that would end the process (kill -9
// excepted, and those ignored or handled already) first writes what waits
// for standard output and in the units kept until the program waits.
void keep_waiting_output_on_signals();
// Waits until the directory entries of the directory holding `file` (Windows
// or POSIX form) are on the disk (fsync of the directory), so that a file
// made or removed there stays made or removed after a power cut. 0 or the
// I/O status of the failure.
int sync_directory_of(std::string_view file);
// Puts the complete file WRITTEN in the place of TARGET (both Windows or
// POSIX form, in one directory) by one rename over it, so that TARGET is at
// every moment either the file it was or the new one whole. A TARGET that
// was there is kept as BACKUP first (an existing BACKUP goes; an empty
// BACKUP keeps none). The directory is synced after the rename. 0, or the I/O
// status of the step that failed: TARGET is then unchanged and WRITTEN left
// to the caller.
int install_file(std::string_view written, std::string_view target, std::string_view backup);

// --- Locking ---
// Takes an exclusive advisory lock on the file connected to `unit` without
// waiting: 0, or file_readonly_or_locked (607) when another process holds a
// lock on it. The lock belongs to this connection: it is held until the unit
// is closed and the system drops it when the process dies, so a killed run
// never leaves a file locked. Locking a unit that already holds its lock
// gives 0, and so does a file system that offers no locks.
int lock_unit(int unit);

// --- Queries ---
// True when `unit` is connected (5 and 6 always are).
bool unit_is_open(int unit);
// True when `unit` reads or writes a terminal (one that shows what is typed).
bool unit_is_terminal(int unit);
// True when `unit` is connected to a regular file (known from its open, no
// system call): a read from it never waits for anyone.
bool unit_is_regular_file(int unit);
// The unit connected to `file` (compared by device and inode), or -1.
int unit_of_file(std::string_view file);
// The POSIX path `unit` was opened with; empty for scratch files, standard
// streams and units not connected.
std::string unit_file_name(int unit);
// True when unit_file_name(unit) is not empty, without making the path.
bool unit_has_file_name(int unit);
// True when `file` (Windows or POSIX form) names an existing file.
bool file_exists(std::string_view file);
// The files of `file`'s directory whose names differ from its name only in
// letter case (its own name too, when it exists), as paths. An open with
// status Old uses the one such file when there is exactly one; with two or
// more the exact name is needed, and callers name them in their message.
std::vector<std::string> files_differing_in_case(std::string_view file);

// --- Status mapping ---
// The table number for the system error `error` (an errno value) met during
// `operation`.
int iostat_from_errno(int error, UnitOperation operation);

// --- Start state and test hooks ---
// Closes every unit (default disposition), reconnects 5 and 6 to standard
// input and output and clears the simulated failure.
void reset_units();
// Makes the `nth` record write from now on (1: the next one; any unit, any
// kind of record) fail with `status` without writing anything; 0 cancels.
void simulate_write_failure(int nth, int status = io_status::write_error);
// Ends the process at once with status 137, as SIGKILL would (nothing flushed,
// nothing run at exit), when the `nth` record write from now on is about to be
// made; 0 cancels. For tests that kill a run in the middle of its writes.
void simulate_kill_at_write(int nth);
// False makes units opened from now on buffer their records even when their
// spec asks for write-through (to measure what write-through costs); true,
// the start state, honours it again.
void honour_write_through(bool honour);

}  // namespace vantel
