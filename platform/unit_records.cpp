// Record transfer on connected units: formatted lines and framed unformatted
// records on sequential units (through one buffer per unit), fixed-length
// records on direct-access units (one pread/pwrite each, no buffer), and the
// positioning and flushing of sequential units.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/background_work.h"
#include "platform/descriptor_io.h"
#include "platform/interrupts.h"
#include "platform/real_display.h"
#include "platform/unit_table.h"
#include "platform/units.h"
#include "platform/windows.h"

namespace vantel {

using unit_detail::Connection;
using unit_detail::kBufferSize;
using unit_detail::Unit;
using platform_detail::pread_full;

namespace {

// An unformatted sequential record is framed by its length in bytes, as a
// 4-byte little-endian integer, before and after the data. Fortran programs
// read our files with this framing: it cannot change without breaking them.
constexpr std::size_t kFrameBytes = 4;
constexpr std::size_t kLargestRecord = 0x7fffffff;
// Records up to this many bytes are framed on the stack and buffered in one piece.
constexpr std::size_t kShortRecord = 64;
// A file's written data is handed to the disk every this many bytes.
constexpr off_t kWritebackBytes = off_t{8} << 20;
// The data of a file synced in steps is made durable every this many bytes.
// Handing it to the disk alone was not enough: the disk's own cache still
// took it all at the final sync, which for a 468 MiB interface file waited
// 0.1-0.3 s of its 1 s here; after syncs every 16 MiB, 0.01-0.1 s.
constexpr off_t kDurableStepBytes = off_t{16} << 20;

// Counts BYTES written to the file of U and, every few megabytes, asks the
// disk to start writing them out while the program goes on (or, for a file
// synced in steps, to make them durable): a later fsync (or the system's own
// writeback) then finds most of them written.
void written(Unit& u, std::size_t bytes) {
    u.unstarted += static_cast<off_t>(bytes);
    if (u.synced_in_steps) {
        if (u.unstarted < kDurableStepBytes) return;
        u.unstarted = 0;
        start_durable_data(u.fd, u.device, u.inode);
        return;
    }
    if (u.unstarted >= kWritebackBytes) {
        u.unstarted = 0;
        start_disk_writing(u.fd);
    }
}


void encode_length(std::uint32_t n, char out[kFrameBytes]) {
    for (std::size_t i = 0; i < kFrameBytes; ++i) out[i] = static_cast<char>((n >> (8 * i)) & 0xffu);
}

std::uint32_t decode_length(const char in[kFrameBytes]) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < kFrameBytes; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return n;
}

void ensure_buffer(Unit& u) {
    if (u.data.size() < kBufferSize) u.data.resize(kBufferSize);
}

// The size of a block read ahead: each block costs the two threads a
// hand-over (a wake-up on each side), which at the buffer's size came to
// thousands for a file of hundreds of megabytes.
constexpr std::size_t kReadAheadBlock = std::size_t{1} << 20;

// Fills the buffer of a sequential file unit with the file's bytes from its
// position on. A regular file read in order has the block after the one
// filled read on the reading thread while the program takes this one, and
// the next fill takes that block. A block that met a read error is not
// taken: the fill reads its own part again, so the error stops the reading
// at the part that holds the bad bytes, and every record before it is
// still given. A unit on a pipe or device never reads ahead: it would take
// what a later read, or another reader, was meant to have.
int fill_buffer(Unit& u) {
    u.start = u.pos;
    BackgroundRead* ahead = u.ahead.get();
    const bool read_ahead = ahead != nullptr && ahead->started;
    if (read_ahead) finish_background_read(*ahead);
    std::size_t asked = kBufferSize;
    int error = 0;
    if (read_ahead && ahead->offset == u.pos && ahead->error == 0) {
        u.data.swap(ahead->data);
        asked = u.data.size();
        u.len = ahead->got;
    } else {
        error = pread_full(u.fd, u.data.data(), asked, u.pos, u.len);
    }
    if (error != 0) {
        u.len = 0;
        return iostat_from_errno(error, UnitOperation::Read);
    }
    if (u.regular && u.len == asked) {
        if (ahead == nullptr) {
            u.ahead = std::make_unique<BackgroundRead>();
            ahead = u.ahead.get();
            ahead->fd = u.fd;
        }
        ahead->data.resize(kReadAheadBlock);
        ahead->offset = u.pos + static_cast<off_t>(u.len);
        start_background_read(*ahead);
    }
    return io_status::ok;
}

void drop_cache(Unit& u) {
    u.start = u.pos;
    u.len = 0;
}

// Finds the unit connected as `unit` for `u`: invalid_unit for a negative
// number, open_required when none is connected.
int connected_unit(int unit, Unit*& u) {
    if (unit < 0) return io_status::invalid_unit;
    u = unit_detail::find_unit(unit);
    return u == nullptr ? io_status::open_required : io_status::ok;
}

// Checks that `unit` is connected for a sequential transfer of the given form
// in the given direction; `u` receives the unit.
int sequential_unit(int unit, UnitForm form, bool writing, Unit*& u) {
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->form != form) return io_status::inconsistent_record_type;
    if (writing && !u->can_write) return io_status::write_to_readonly;
    if (!writing && !u->can_read) return io_status::not_open_for_reading;
    return io_status::ok;
}

int direct_unit(int unit, bool writing, Unit*& u) {
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Direct) return io_status::mixed_access;
    if (writing && !u->can_write) return io_status::write_to_readonly;
    if (!writing && !u->can_read) return io_status::not_open_for_reading;
    return io_status::ok;
}

// Starts writing at the current position: a sequential write makes the
// record written the last one, so whatever follows the position is cut off.
int begin_writing(Unit& u) {
    if (u.dirty) return io_status::ok;
    unit_detail::drop_read_ahead(u);
    if (u.pos < u.size) {
        if (::ftruncate(u.fd, u.pos) != 0) return iostat_from_errno(errno, UnitOperation::Write);
        u.size = u.pos;
    }
    u.at_endfile = false;
    ensure_buffer(u);
    u.start = u.pos;
    u.len = 0;
    u.dirty = true;
    return io_status::ok;
}

// Appends bytes to the record being written on a sequential file unit.
int append_bytes(Unit& u, const char* p, std::size_t n) {
    if (n == 0) return begin_writing(u);
    // The common case, a record into the buffer of a write under way, goes
    // straight to the copy below.
    if (!u.dirty || u.len + n > kBufferSize) {
        if (int status = begin_writing(u); status != io_status::ok) return status;
        if (u.len + n > kBufferSize) {
            if (int status = unit_detail::flush_buffer(u); status != io_status::ok) return status;
            u.start = u.pos;
            u.len = 0;
            u.dirty = true;
            if (n >= kBufferSize) {
                if (int error = platform_detail::pwrite_all(u.fd, p, n, u.pos); error != 0)
                    return iostat_from_errno(error, UnitOperation::Write);
                written(u, n);
                u.pos += static_cast<off_t>(n);
                u.size = std::max(u.size, u.pos);
                u.start = u.pos;
                return io_status::ok;
            }
        }
    }
    std::memcpy(u.data.data() + u.len, p, n);
    u.len += n;
    u.pos += static_cast<off_t>(n);
    u.size = std::max(u.size, u.pos);
    return io_status::ok;
}

// Reads up to n bytes from the position of a sequential file unit; `got` is
// less than n only at the end of the file.
int take_bytes(Unit& u, char* p, std::size_t n, std::size_t& got) {
    if (int status = unit_detail::flush_buffer(u); status != io_status::ok) return status;
    ensure_buffer(u);
    got = 0;
    if (n == 0) return io_status::ok;
    while (got < n) {
        if (u.pos >= u.start && u.pos < u.start + static_cast<off_t>(u.len)) {
            const std::size_t at = static_cast<std::size_t>(u.pos - u.start);
            const std::size_t k = std::min(n - got, u.len - at);
            std::memcpy(p + got, u.data.data() + at, k);
            got += k;
            u.pos += static_cast<off_t>(k);
            continue;
        }
        if (n - got >= kBufferSize) {  // large transfer: straight into the caller's memory
            std::size_t k = 0;
            if (int error = pread_full(u.fd, p + got, n - got, u.pos, k); error != 0)
                return iostat_from_errno(error, UnitOperation::Read);
            got += k;
            u.pos += static_cast<off_t>(k);
            break;
        }
        if (int status = fill_buffer(u); status != io_status::ok) return status;
        if (u.len == 0) break;
    }
    return io_status::ok;
}

void strip_line_end(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

int read_standard_line(Unit& u, std::string& line) {
    ensure_buffer(u);
    bool any = false;
    for (;;) {
        if (u.next < u.len) {
            const char* begin = u.data.data() + u.next;
            const std::size_t avail = u.len - u.next;
            const void* nl = std::memchr(begin, '\n', avail);
            const std::size_t k = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - begin) : avail;
            line.append(begin, k);
            any = true;
            u.next += k;
            if (nl) {
                ++u.next;
                strip_line_end(line);
                return io_status::ok;
            }
        }
        // What the program wrote goes out before it waits for its next
        // line, and the real windows stay drawn while it waits.
        release_waiting_output();
        wait_readable_with_display(u.fd);
        // Control-C throws away the line being typed (a terminal hands over
        // whole lines, so none of it was read); a closed terminal or SIGTERM
        // ends the input here. The rest of a line begun in the buffer is
        // read whatever came.
        if (!any && wait_for_input(u.fd) == 0)
            return input_ended_by_signal() ? io_status::end_of_file : io_status::interrupted;
        const ssize_t r = ::read(u.fd, u.data.data(), kBufferSize);
        if (r < 0) {
            if (errno == EINTR) continue;
            return iostat_from_errno(errno, UnitOperation::Read);
        }
        u.next = 0;
        u.len = static_cast<std::size_t>(r);
        if (r == 0) {
            if (!any) return io_status::end_of_file;
            strip_line_end(line);
            return io_status::ok;
        }
    }
}

// The byte just before `offset`.
int byte_before(Unit& u, off_t offset, char& c) {
    std::size_t got = 0;
    if (int error = pread_full(u.fd, &c, 1, offset - 1, got); error != 0 || got != 1)
        return io_status::backspace_error;
    return io_status::ok;
}

int backspace_formatted(Unit& u) {
    off_t end = u.pos;
    char c = 0;
    if (int status = byte_before(u, end, c); status != io_status::ok) return status;
    if (c == '\n') --end;  // the line end of the record being stepped over
    ensure_buffer(u);
    off_t found = 0;
    while (end > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<off_t>(end, static_cast<off_t>(kBufferSize)));
        const off_t from = end - static_cast<off_t>(chunk);
        std::size_t got = 0;
        if (int error = pread_full(u.fd, u.data.data(), chunk, from, got); error != 0 || got != chunk) {
            drop_cache(u);
            return error != 0 ? iostat_from_errno(error, UnitOperation::Backspace) : io_status::backspace_error;
        }
        const char* base = u.data.data();
        const void* nl = ::memrchr(base, '\n', chunk);
        if (nl != nullptr) {
            found = from + (static_cast<const char*>(nl) - base) + 1;
            break;
        }
        end = from;
    }
    u.pos = found;
    drop_cache(u);
    return io_status::ok;
}

int backspace_unformatted(Unit& u) {
    if (u.pos < static_cast<off_t>(2 * kFrameBytes)) return io_status::backspace_error;
    char frame[kFrameBytes];
    std::size_t got = 0;
    if (int error = pread_full(u.fd, frame, kFrameBytes, u.pos - static_cast<off_t>(kFrameBytes), got); error != 0)
        return iostat_from_errno(error, UnitOperation::Backspace);
    const off_t length = decode_length(frame);
    const off_t start = u.pos - length - static_cast<off_t>(2 * kFrameBytes);
    if (got != kFrameBytes || length > static_cast<off_t>(kLargestRecord) || start < 0)
        return io_status::backspace_error;
    u.pos = start;
    return io_status::ok;
}

}  // namespace

namespace unit_detail {

void take_back_room(Unit& u) {
    FramedRoom& room = *u.room;
    const std::size_t n = room.made * u.room_record;
    u.len += n;
    u.pos += static_cast<off_t>(n);
    u.size = std::max(u.size, u.pos);
    room = FramedRoom{};
    u.room = nullptr;
}

int hand_length_to_file(Unit& u) {
    u.size_limit = -1;
    if (u.on_disk >= u.size) return io_status::ok;
    if (::ftruncate(u.fd, u.size) != 0) return iostat_from_errno(errno, UnitOperation::Write);
    u.on_disk = u.size;
    return io_status::ok;
}

int flush_file(Unit& u) { return u.access == UnitAccess::Sequential ? flush_buffer(u) : hand_length_to_file(u); }

void drop_read_ahead(Unit& u) {
    if (u.ahead != nullptr) finish_background_read(*u.ahead);
}

int flush_buffer(Unit& u) {
    if (u.room != nullptr) take_back_room(u);
    if (!u.dirty) return io_status::ok;
    u.dirty = false;
    if (u.len > 0 && u.connection == Connection::File) unit_detail::simulated_step();
    const int error = platform_detail::pwrite_all(u.fd, u.data.data(), u.len, u.start);
    if (error != 0) {
        // The data is lost. The next write goes where the lost data began
        // and cuts off whatever part of it did reach the file, so the file
        // holds whole records only.
        u.len = 0;
        u.pos = u.start;
        struct stat st {};
        u.size = ::fstat(u.fd, &st) == 0 ? st.st_size : u.start;
        return iostat_from_errno(error, UnitOperation::Write);
    }
    written(u, u.len);
    return io_status::ok;
}

}  // namespace unit_detail

namespace {

// Appends `n` bytes made by `fill` at the buffer position: straight into the
// buffer of a write under way when they fit, else made aside (on the stack
// when they are few) and through append_bytes.
template <class Fill>
int append_made(Unit& u, std::size_t n, Fill&& fill) {
    if (u.dirty && u.len + n <= kBufferSize) {
        fill(u.data.data() + u.len);
        u.len += n;
        u.pos += static_cast<off_t>(n);
        u.size = std::max(u.size, u.pos);
        return io_status::ok;
    }
    char few[256];
    std::vector<char> many(n > sizeof few ? n : 0);
    char* const made = many.empty() ? few : many.data();
    fill(made);
    return append_bytes(u, made, n);
}

// A formatted record; HOLD keeps it in a write-through unit's buffer until
// the unit's next record.
int write_formatted(int unit, std::string_view line, bool hold) {
    Unit* u = nullptr;
    if (int status = sequential_unit(unit, UnitForm::Formatted, true, u); status != io_status::ok) return status;
    if (u->record_length > 0 && line.size() > static_cast<std::size_t>(u->record_length))
        return io_status::output_overflows_record;
    if (int status = unit_detail::simulated_write_failure(); status != io_status::ok) return status;
    if (u->connection == Connection::StandardOutput) {
        // Through the console's buffer, so it keeps its order with
        // everything else the process writes to standard output.
        if (int error = console_write_line(line); error != 0) return iostat_from_errno(error, UnitOperation::Write);
        return io_status::ok;
    }
    // The line and its end in one piece.
    const int status = append_made(*u, line.size() + 1, [&](char* out) {
        std::copy(line.begin(), line.end(), out);
        out[line.size()] = '\n';
    });
    if (status != io_status::ok) return status;
    return u->write_through && !hold ? unit_detail::flush_buffer(*u) : io_status::ok;
}

}  // namespace

int write_line(int unit, std::string_view line) { return write_formatted(unit, line, false); }

// The batch writers below take the common case, a buffered file unit with no
// simulated failure to count, in one look-up of the unit, and hand every other
// case record by record to the single-record writer.
namespace {

// The longest record a batch takes (line end or frames excluded).
constexpr std::size_t kBatchRecord = 128;

// The unit for a batch of records of `size` bytes each (line end or frames
// excluded), or nullptr when the records must go one by one.
Unit* batch_unit(int unit, UnitForm form, std::size_t size) {
    Unit* u = nullptr;
    if (sequential_unit(unit, form, true, u) != io_status::ok) return nullptr;
    if (u->connection != Connection::File || u->write_through || unit_detail::simulated_failure_pending())
        return nullptr;
    if (u->record_length > 0 && size > static_cast<std::size_t>(u->record_length)) return nullptr;
    return u;
}

// Appends `count` pieces of `n` bytes each, the `run` pieces from piece
// `first` on made at an address by fill_run(first, run, address): as many as
// the buffer of a write under way holds in one run straight into it, the
// piece that does not fit through append_made. `done` counts the pieces
// appended.
template <class FillRun>
int append_runs(Unit& u, std::size_t count, std::size_t n, FillRun&& fill_run, int& done) {
    for (std::size_t i = 0; i < count;) {
        const std::size_t room = u.dirty && u.len < kBufferSize ? (kBufferSize - u.len) / n : 0;
        if (room == 0) {
            if (int status = append_made(u, n, [&](char* out) { fill_run(i, 1, out); }); status != io_status::ok)
                return status;
            ++i;
            ++done;
            continue;
        }
        const std::size_t run = std::min(count - i, room);
        fill_run(i, run, u.data.data() + u.len);
        u.len += run * n;
        u.pos += static_cast<off_t>(run * n);
        u.size = std::max(u.size, u.pos);
        i += run;
        done += static_cast<int>(run);
    }
    return io_status::ok;
}

// The same, piece i made at an address by fill(i, address).
template <class Fill>
int append_pieces(Unit& u, std::size_t count, std::size_t n, Fill&& fill, int& done) {
    return append_runs(u, count, n, [&](std::size_t first, std::size_t run, char* out) {
        for (std::size_t k = 0; k < run; ++k, out += n) fill(first + k, out);
    }, done);
}

// Writes `count` records of `size` each, record i made at an address by
// make(i, out): the one way of the batch writers to a unit.
template <class Make>
int write_pieces(int unit, UnitForm form, std::size_t size, std::size_t count, Make&& make, int& done) {
    done = 0;
    const bool formatted = form == UnitForm::Formatted;
    if (Unit* u = size <= kBatchRecord ? batch_unit(unit, form, size) : nullptr; u != nullptr) {
        if (formatted) {
            return append_pieces(*u, count, size + 1, [&](std::size_t i, char* out) {
                make(i, out);
                out[size] = '\n';
            }, done);
        }
        char frame[kFrameBytes];
        encode_length(static_cast<std::uint32_t>(size), frame);
        return append_pieces(*u, count, size + 2 * kFrameBytes, [&](std::size_t i, char* out) {
            std::memcpy(out, frame, kFrameBytes);
            make(i, out + kFrameBytes);
            std::memcpy(out + kFrameBytes + size, frame, kFrameBytes);
        }, done);
    }
    // Record by record, each made in a room of its own.
    std::vector<char> room(size);
    for (std::size_t i = 0; i < count; ++i) {
        make(i, room.data());
        const int status = formatted ? write_line(unit, std::string_view(room.data(), size))
                                     : write_record(unit, std::as_bytes(std::span(room.data(), size)));
        if (status != io_status::ok) return status;
        ++done;
    }
    return io_status::ok;
}

// The COUNT records of WIDTH bytes each that stand one after another from
// TEXT, each copied where it goes.
int write_pieces_of(int unit, UnitForm form, const char* text, std::size_t width, std::size_t count, int& done) {
    if (width % 8 == 0) {
        // Short records of whole 8-byte words (millions of them in some
        // files): copied word by word, without a library call each.
        return write_pieces(unit, form, width, count, [&](std::size_t i, char* out) {
            const char* in = text + i * width;
            for (std::size_t k = 0; k < width; k += 8) std::memcpy(out + k, in + k, 8);
        }, done);
    }
    return write_pieces(unit, form, width, count, [&](std::size_t i, char* out) {
        std::memcpy(out, text + i * width, width);
    }, done);
}

}  // namespace

int write_made_records(int unit, UnitForm form, std::size_t size, std::size_t count, RecordMaker make,
                       const void* context, int& done) {
    return write_pieces(unit, form, size, count, [&](std::size_t i, char* out) { make(context, i, out); }, done);
}

int write_lines(int unit, std::string_view text, std::size_t width, int& done) {
    done = 0;
    if (width == 0) return text.empty() ? io_status::ok : write_line(unit, text);
    return write_pieces_of(unit, UnitForm::Formatted, text.data(), width, text.size() / width, done);
}

int write_line_held(int unit, std::string_view line) { return write_formatted(unit, line, true); }

int read_line(int unit, std::string& line) {
    Unit* u = nullptr;
    if (int status = sequential_unit(unit, UnitForm::Formatted, false, u); status != io_status::ok) return status;
    line.clear();
    if (u->connection == Connection::StandardInput) return read_standard_line(*u, line);
    if (int status = unit_detail::flush_buffer(*u); status != io_status::ok) return status;
    ensure_buffer(*u);
    bool any = false;
    for (;;) {
        if (u->pos >= u->start && u->pos < u->start + static_cast<off_t>(u->len)) {
            const std::size_t at = static_cast<std::size_t>(u->pos - u->start);
            const char* begin = u->data.data() + at;
            const std::size_t avail = u->len - at;
            const void* nl = std::memchr(begin, '\n', avail);
            const std::size_t k = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - begin) : avail;
            line.append(begin, k);
            any = true;
            u->pos += static_cast<off_t>(k);
            if (nl) {
                ++u->pos;
                strip_line_end(line);
                return io_status::ok;
            }
        }
        if (int status = fill_buffer(*u); status != io_status::ok) return status;
        if (u->len == 0) {
            if (any) {  // a last line without its line end
                strip_line_end(line);
                return io_status::ok;
            }
            u->at_endfile = true;
            return io_status::end_of_file;
        }
    }
}

int write_record(int unit, std::span<const std::byte> data) {
    Unit* u = nullptr;
    if (int status = sequential_unit(unit, UnitForm::Unformatted, true, u); status != io_status::ok) return status;
    if (data.size() > kLargestRecord ||
        (u->record_length > 0 && data.size() > static_cast<std::size_t>(u->record_length)))
        return io_status::output_overflows_record;
    if (int status = unit_detail::simulated_write_failure(); status != io_status::ok) return status;
    char frame[kFrameBytes];
    encode_length(static_cast<std::uint32_t>(data.size()), frame);
    if (data.size() <= kShortRecord) {
        // A short record goes to the buffer in one piece, framed.
        char whole[kShortRecord + 2 * kFrameBytes];
        std::memcpy(whole, frame, kFrameBytes);
        if (!data.empty()) std::memcpy(whole + kFrameBytes, data.data(), data.size());
        std::memcpy(whole + kFrameBytes + data.size(), frame, kFrameBytes);
        if (int status = append_bytes(*u, whole, data.size() + 2 * kFrameBytes); status != io_status::ok) return status;
    } else {
        if (int status = append_bytes(*u, frame, kFrameBytes); status != io_status::ok) return status;
        if (int status = append_bytes(*u, reinterpret_cast<const char*>(data.data()), data.size());
            status != io_status::ok)
            return status;
        if (int status = append_bytes(*u, frame, kFrameBytes); status != io_status::ok) return status;
    }
    return u->write_through ? unit_detail::flush_buffer(*u) : io_status::ok;
}

int write_records(int unit, std::span<const std::byte> data, std::size_t length, int& done) {
    done = 0;
    if (length == 0) return data.empty() ? io_status::ok : write_record(unit, data);
    return write_pieces_of(unit, UnitForm::Unformatted, reinterpret_cast<const char*>(data.data()), length,
                           data.size() / length, done);
}

void record_frame(std::size_t length, std::span<char, 4> frame) {
    static_assert(kFrameBytes == 4);
    encode_length(static_cast<std::uint32_t>(length), frame.data());
}

int write_framed_records(int unit, std::span<const std::byte> framed, std::size_t length, int& done) {
    done = 0;
    const std::size_t n = length + 2 * kFrameBytes;
    const std::size_t count = framed.size() / n;
    const char* text = reinterpret_cast<const char*>(framed.data());
    if (Unit* u = length <= kBatchRecord ? batch_unit(unit, UnitForm::Unformatted, length) : nullptr; u != nullptr) {
        // Framed as the unit frames them: whole runs copied as they stand.
        return append_runs(*u, count, n, [&](std::size_t first, std::size_t run, char* out) {
            std::memcpy(out, text + first * n, run * n);
        }, done);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int status = write_record(unit, std::as_bytes(std::span(text + i * n + kFrameBytes, length)));
        if (status != io_status::ok) return status;
        ++done;
    }
    return io_status::ok;
}

int lend_framed_room(int unit, std::size_t length, FramedRoom& room) {
    // The look-up of the unit takes back the room lent before, with its records.
    Unit* u = length <= kBatchRecord ? batch_unit(unit, UnitForm::Unformatted, length) : unit_detail::find_unit(unit);
    room = FramedRoom{};
    if (u == nullptr || length > kBatchRecord) return io_status::ok;
    const std::size_t n = length + 2 * kFrameBytes;
    if (!u->dirty || u->len + n > kBufferSize) {
        // As append_bytes with a record that does not fit.
        if (int status = begin_writing(*u); status != io_status::ok) return status;
        if (u->len + n > kBufferSize) {
            if (int status = unit_detail::flush_buffer(*u); status != io_status::ok) return status;
            u->start = u->pos;
            u->len = 0;
            u->dirty = true;
        }
    }
    room.at = u->data.data() + u->len;
    room.left = (kBufferSize - u->len) / n;
    room.lent = true;
    u->room = &room;
    u->room_record = n;
    return io_status::ok;
}

void return_framed_room(int unit, FramedRoom& room) {
    // The look-up takes the room back.
    if (room.lent) unit_detail::find_unit(unit);
}

int read_record(int unit, std::span<std::byte> buffer, int& length) {
    Unit* u = nullptr;
    if (int status = sequential_unit(unit, UnitForm::Unformatted, false, u); status != io_status::ok) return status;
    // A sound record that lies whole in the read buffer and fits BUFFER is
    // taken in one step: files of millions of short records.
    if (!u->dirty && u->pos >= u->start && u->pos < u->start + static_cast<off_t>(u->len)) {
        const std::size_t at = static_cast<std::size_t>(u->pos - u->start);
        const std::size_t avail = u->len - at;
        const char* record = u->data.data() + at;
        if (avail >= 2 * kFrameBytes) {
            const std::uint32_t n = decode_length(record);
            if (n <= buffer.size() && n <= avail - 2 * kFrameBytes && decode_length(record + kFrameBytes + n) == n &&
                u->pos + static_cast<off_t>(n + 2 * kFrameBytes) <= u->size) {
                if (n != 0) std::memcpy(buffer.data(), record + kFrameBytes, n);
                u->pos += static_cast<off_t>(n + 2 * kFrameBytes);
                length = static_cast<int>(n);
                return io_status::ok;
            }
        }
    }
    char frame[kFrameBytes];
    std::size_t got = 0;
    if (int status = take_bytes(*u, frame, kFrameBytes, got); status != io_status::ok) return status;
    if (got == 0) {
        u->at_endfile = true;
        return io_status::end_of_file;
    }
    const off_t record_start = u->pos - static_cast<off_t>(got);
    auto broken = [&] {
        u->pos = record_start;  // leave the unit before the broken record
        return io_status::bad_unformatted_structure;
    };
    if (got < kFrameBytes) return broken();
    const std::uint32_t n = decode_length(frame);
    if (n > kLargestRecord || record_start + static_cast<off_t>(n + 2 * kFrameBytes) > u->size) return broken();
    const std::size_t want = std::min<std::size_t>(n, buffer.size());
    if (int status = take_bytes(*u, reinterpret_cast<char*>(buffer.data()), want, got); status != io_status::ok)
        return status;
    if (got < want) return broken();
    u->pos += static_cast<off_t>(n - want);  // the rest of the record is skipped
    char trailer[kFrameBytes];
    if (int status = take_bytes(*u, trailer, kFrameBytes, got); status != io_status::ok) return status;
    if (got < kFrameBytes || decode_length(trailer) != n) return broken();
    length = static_cast<int>(n);
    return io_status::ok;
}

BufferedRecords::BufferedRecords(int unit, UnitForm form) : formatted_(form == UnitForm::Formatted) {
    Unit* u = nullptr;
    status_ = sequential_unit(unit, form, false, u);
    // Only a clean buffer of a file holds records read as read_line and
    // read_record take them; anything else goes the record-by-record way.
    if (status_ != io_status::ok || u->connection != Connection::File || u->dirty) return;
    pos_ = &u->pos;
    start_ = u->start;
    end_ = u->start + static_cast<off_t>(u->len);
    size_ = u->size;
    data_ = u->data.data();
}

int read_buffered_records(int unit, UnitForm form, std::size_t most, RecordVisitor visit, void* context,
                          std::size_t& taken) {
    taken = 0;
    BufferedRecords records(unit, form);
    std::string_view record;
    while (taken < most && records.next(record)) {
        ++taken;
        if (!visit(context, record)) break;
    }
    return records.status();
}

namespace {

// The most bytes the process may make a file: its file-size limit.
off_t file_size_limit() {
    constexpr off_t kNoLimit = std::numeric_limits<off_t>::max();
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= static_cast<rlim_t>(kNoLimit))
        return kNoLimit;
    return static_cast<off_t>(limit.rlim_cur);
}

// The status of a direct write that failed with ERROR. Part of it may have
// lengthened the file: the unit learns the file's length again.
int failed_direct_write(Unit& u, int error) {
    struct stat st {};
    if (::fstat(u.fd, &st) == 0) u.on_disk = st.st_size;
    return iostat_from_errno(error, UnitOperation::Write);
}

}  // namespace

int write_direct(int unit, int record, std::span<const std::byte> data) {
    Unit* u = nullptr;
    if (int status = direct_unit(unit, true, u); status != io_status::ok) return status;
    if (record < 1) return io_status::record_out_of_range;
    const std::size_t length = static_cast<std::size_t>(u->record_length);
    if (data.size() > length) return io_status::output_overflows_record;
    unit_detail::simulated_step();
    if (int status = unit_detail::simulated_write_failure(); status != io_status::ok) return status;
    const off_t offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length);
    if (int error = platform_detail::pwrite_all(u->fd, reinterpret_cast<const char*>(data.data()), data.size(), offset); error != 0)
        return failed_direct_write(*u, error);
    if (data.size() < length) {
        // The rest of the record: zeros when unformatted, blanks when formatted.
        static const std::vector<char> zeros(kBufferSize, '\0');
        static const std::vector<char> blanks(kBufferSize, ' ');
        const std::vector<char>& fill = u->form == UnitForm::Unformatted ? zeros : blanks;
        std::size_t done = data.size();
        while (done < length) {
            const std::size_t k = std::min(length - done, fill.size());
            if (int error = platform_detail::pwrite_all(u->fd, fill.data(), k, offset + static_cast<off_t>(done)); error != 0)
                return failed_direct_write(*u, error);
            done += k;
        }
    }
    u->on_disk = std::max(u->on_disk, offset + static_cast<off_t>(length));
    u->size = std::max(u->size, offset + static_cast<off_t>(length));
    written(*u, length);
    return io_status::ok;
}

// The most pieces one pwritev takes on Linux (UIO_MAXIOV).
constexpr std::size_t kMostParts = 1024;

// The records of LENGTH bytes each that one pwritev of a long run writes: no
// more than the disk is handed at once, so that it writes each part out
// while the next is copied, and a later fsync finds most of the run written.
std::size_t records_per_write(std::size_t length) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(kWritebackBytes) / length, 1, kMostParts);
}

// A run of records of at least this many bytes goes to the disk around the
// system's cache: copying it into fresh cache pages costs more than the
// disk's own write of it (several ms a MiB where the hypervisor serves the
// first touch of memory), and nothing reads such a run back soon (a save,
// or pages that leave the pool in record order).
constexpr std::size_t kAroundCacheBytes = std::size_t{8} << 20;
// What a write around the cache asks of its memory, offset and length.
constexpr std::uintptr_t kAroundCacheAlignment = 4096;

// A second descriptor of the file of U that writes around the cache
// (O_DIRECT), for the COUNT records from OFFSET; -1 where the run is short,
// not aligned as such a write needs, or the system does not offer it. The
// caller closes it: the file's lock belongs to U's own open file
// description, which the close leaves alone.
int around_cache(const Unit& u, std::span<const std::span<const std::byte>> records, std::size_t count,
                 off_t offset) {
    const std::size_t length = static_cast<std::size_t>(u.record_length);
    if (count * length < kAroundCacheBytes || length % kAroundCacheAlignment != 0 ||
        static_cast<std::uintptr_t>(offset) % kAroundCacheAlignment != 0)
        return -1;
    for (std::size_t k = 0; k < count; ++k)
        if (reinterpret_cast<std::uintptr_t>(records[k].data()) % kAroundCacheAlignment != 0) return -1;
    return platform_detail::reopen(u.fd, O_WRONLY | O_DIRECT);
}

int write_direct_records(int unit, int record, std::span<const std::span<const std::byte>> records) {
    Unit* u = nullptr;
    if (int status = direct_unit(unit, true, u); status != io_status::ok) return status;
    if (record < 1) return io_status::record_out_of_range;
    const std::size_t length = static_cast<std::size_t>(u->record_length);
    for (const auto& data : records) {
        if (data.size() != length) return io_status::output_overflows_record;
    }
    // The records up to a simulated failure are written, as one by one.
    std::size_t count = 0;
    int failure = io_status::ok;
    for (; count < records.size(); ++count) {
        unit_detail::simulated_step();
        if ((failure = unit_detail::simulated_write_failure()) != io_status::ok) break;
    }
    off_t offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length);
    int fd = around_cache(*u, records, count, offset);
    const auto close_around = [&fd, u] {
        if (fd != u->fd && fd >= 0) ::close(fd);
    };
    if (fd < 0) fd = u->fd;
    std::vector<iovec> parts;
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, records_per_write(length));
        parts.clear();
        for (std::size_t k = done; k < done + n; ++k)
            parts.push_back({const_cast<std::byte*>(records[k].data()), length});
        // A short write goes on from where it stopped.
        std::size_t first = 0;
        while (first < parts.size()) {
            const ssize_t w = ::pwritev(fd, parts.data() + first, static_cast<int>(parts.size() - first), offset);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && errno == EINVAL && fd != u->fd) {
                // The file system refuses this write around the cache: the cache takes the rest.
                close_around();
                fd = u->fd;
                continue;
            }
            if (w < 0 || w == 0) {
                const int error = w < 0 ? errno : ENOSPC;
                close_around();
                return failed_direct_write(*u, error);
            }
            offset += w;
            u->on_disk = std::max(u->on_disk, offset);
            for (auto left = static_cast<std::size_t>(w); left > 0;) {
                iovec& part = parts[first];
                const std::size_t k = std::min(left, part.iov_len);
                part.iov_base = static_cast<char*>(part.iov_base) + k;
                part.iov_len -= k;
                left -= k;
                if (part.iov_len == 0) ++first;
            }
        }
        u->size = std::max(u->size, offset);
        written(*u, n * length);
        done += n;
    }
    close_around();
    return failure;
}

int read_direct(int unit, int record, std::span<std::byte> data) {
    Unit* u = nullptr;
    if (int status = direct_unit(unit, false, u); status != io_status::ok) return status;
    if (record < 1) return io_status::record_out_of_range;
    const std::size_t length = static_cast<std::size_t>(u->record_length);
    if (data.size() > length) return io_status::input_requires_too_much;
    const off_t offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length);
    if (offset + static_cast<off_t>(length) > u->size) return io_status::nonexistent_record;
    // What lies past the file's own length reads as zeros (see Unit::on_disk).
    const std::size_t on_file =
        offset >= u->on_disk ? 0 : static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(data.size()), u->on_disk - offset));
    std::size_t got = 0;
    if (int error = pread_full(u->fd, reinterpret_cast<char*>(data.data()), on_file, offset, got); error != 0)
        return iostat_from_errno(error, UnitOperation::Read);
    if (got < on_file) return io_status::nonexistent_record;  // the file was cut by someone else
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(on_file), data.end(), std::byte{0});
    return io_status::ok;
}

int direct_record_count(int unit) {
    Unit* u = nullptr;
    if (direct_unit(unit, false, u) != io_status::ok) return -1;
    return static_cast<int>(u->size / static_cast<off_t>(u->record_length));
}

int truncate_direct(int unit, int records) {
    Unit* u = nullptr;
    if (int status = direct_unit(unit, true, u); status != io_status::ok) return status;
    if (records < 0) return io_status::record_out_of_range;
    const off_t size = static_cast<off_t>(records) * static_cast<off_t>(u->record_length);
    if (::ftruncate(u->fd, size) != 0) return iostat_from_errno(errno, UnitOperation::Write);
    u->size = u->on_disk = size;
    u->size_limit = -1;
    return io_status::ok;
}

int extend_direct(int unit, int records) {
    Unit* u = nullptr;
    if (int status = direct_unit(unit, true, u); status != io_status::ok) return status;
    if (records < 1) return io_status::record_out_of_range;
    unit_detail::simulated_step();
    if (int status = unit_detail::simulated_write_failure(); status != io_status::ok) return status;
    const off_t size = static_cast<off_t>(records) * static_cast<off_t>(u->record_length);
    if (size <= u->size) return io_status::ok;
    // Only the unit's length: the file takes it when the unit is next
    // flushed, synced or closed, in one call for all the records a growing
    // model file made since, where a call for each cost a change of the
    // file's metadata a record. Nor is the space reserved: a full disk fails
    // the write of the record. The file-size limit fails here, as the
    // file's lengthening would.
    if (u->size_limit < 0) u->size_limit = file_size_limit();
    if (size > u->size_limit) return iostat_from_errno(EFBIG, UnitOperation::Write);
    u->size = size;
    return io_status::ok;
}

int rewind_unit(int unit) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->connection != Connection::File) return io_status::ok;
    const int status = unit_detail::flush_buffer(*u);
    u->pos = 0;
    u->at_endfile = false;
    return status;
}

int unit_offset(int unit, std::int64_t& offset) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->connection != Connection::File) return io_status::backspace_error;
    offset = u->pos;
    return io_status::ok;
}

int unit_bytes_left(int unit, std::int64_t& bytes) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->connection != Connection::File) return io_status::backspace_error;
    bytes = std::max<std::int64_t>(u->size - u->pos, 0);
    return io_status::ok;
}

int position_unit(int unit, std::int64_t offset) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->connection != Connection::File) return io_status::backspace_error;
    if (int status = unit_detail::flush_buffer(*u); status != io_status::ok) return status;
    if (offset < 0 || offset > u->size) return io_status::backspace_error;
    u->pos = static_cast<off_t>(offset);
    u->at_endfile = false;
    return io_status::ok;
}

int backspace_unit(int unit) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->connection != Connection::File) return io_status::backspace_error;
    if (int status = unit_detail::flush_buffer(*u); status != io_status::ok) return status;
    if (u->at_endfile) {
        u->at_endfile = false;
        return io_status::ok;
    }
    if (u->pos == 0) return io_status::ok;
    return u->form == UnitForm::Formatted ? backspace_formatted(*u) : backspace_unformatted(*u);
}

int endfile_unit(int unit) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->access != UnitAccess::Sequential) return io_status::mixed_access;
    if (u->connection != Connection::File) return io_status::ok;
    if (!u->can_write) return io_status::write_to_readonly;
    if (int status = unit_detail::flush_buffer(*u); status != io_status::ok) return status;
    if (u->pos < u->size) {
        unit_detail::drop_read_ahead(*u);
        if (::ftruncate(u->fd, u->pos) != 0) return iostat_from_errno(errno, UnitOperation::Endfile);
        u->size = u->pos;
        drop_cache(*u);
    }
    u->at_endfile = true;
    return io_status::ok;
}

int flush_unit(int unit) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->connection != Connection::File) return io_status::ok;
    return unit_detail::flush_file(*u);
}

int sync_unit_in_steps(int unit) {
    Unit* u = nullptr;
    if (int status = connected_unit(unit, u); status != io_status::ok) return status;
    if (u->connection == Connection::File && u->regular) u->synced_in_steps = true;
    return io_status::ok;
}

int sync_unit(int unit) {
    if (int status = flush_unit(unit); status != io_status::ok) return status;
    Unit* u = unit_detail::find_unit(unit);
    if (u->connection != Connection::File) return io_status::ok;
    unit_detail::simulated_step();
    if (::fsync(u->fd) != 0) return iostat_from_errno(errno, UnitOperation::Write);
    u->unstarted = 0;
    return io_status::ok;
}

}  // namespace vantel
