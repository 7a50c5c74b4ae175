// Internal to the numbered-unit layer: the table of connected units and the
// buffered byte access the record routines are built on. Only
// platform/units.cpp and platform/unit_records.cpp include this header.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/background_work.h"
#include "platform/units.h"

namespace vantel::unit_detail {

// Size of a sequential unit's buffer; also the size above which a transfer
// bypasses the buffer.
inline constexpr std::size_t kBufferSize = 65536;

enum class Connection { File, StandardInput, StandardOutput };

struct Unit {
    int number = 0;
    Connection connection = Connection::File;
    int fd = -1;
    std::string path;  // empty for scratch files and standard streams
    bool scratch = false;
    bool second_reader = false;  // UnitSpec::second_reader
    dev_t device = 0;
    ino_t inode = 0;
    bool can_read = false;
    bool can_write = false;
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    int record_length = 0;
    bool write_through = false;  // sequential writes reach the system at once
    // Sequential writes wait for release_waiting_output (and hold a waiting slot).
    bool kept_until_wait = false;
    bool regular = false;        // a regular file: a read never waits for anyone

    // Sequential files: the position of the next transfer and the file's size
    // including data still in the buffer. Direct files: size only.
    off_t pos = 0;
    off_t size = 0;
    // Direct files: the length the file itself has. The unit's length,
    // `size`, may pass it after extend_direct: the records between read as
    // zeros, which the file gives them once it is lengthened to `size` by
    // hand_length_to_file, before the unit is flushed, synced or closed.
    off_t on_disk = 0;
    // Direct files: the process's file-size limit in bytes, read at the first
    // extension since the file last took its length (-1 until then). Nothing
    // in the program changes the limit: reading it once per stretch of
    // extensions, instead of at each of the thousands a growing model makes,
    // still sees a change by the time the file takes its length.
    off_t size_limit = -1;
    // Set by a read that met the end of the file and by endfile; a backspace
    // then only clears it.
    bool at_endfile = false;
    // Bytes written to the file since the disk was last asked to take its
    // written data (every few megabytes: see written() in unit_records.cpp).
    off_t unstarted = 0;
    // Files synced once much is written to them: the written data is made
    // durable in steps as it is written (sync_unit_in_steps).
    bool synced_in_steps = false;

    // One buffer over bytes [start, start + len) of the file. When dirty it
    // holds data not yet written and pos == start + len; otherwise it is a
    // copy of what the file holds there. Standard input uses it as a plain
    // stream buffer with `next` as the read cursor.
    std::vector<char> data;
    off_t start = 0;
    std::size_t len = 0;
    std::size_t next = 0;
    bool dirty = false;
    // A regular file read in order: the block after the buffer, read on the
    // reading thread while the buffer is taken (fill_buffer in
    // unit_records.cpp); it stands for the file while ahead->started.
    std::unique_ptr<BackgroundRead> ahead;
    // Room lent at the end of the buffer (lend_framed_room), with the size of
    // its records and frames; nullptr when none.
    FramedRoom* room = nullptr;
    std::size_t room_record = 0;
};

// Takes back the room lent on `u`: the records made in it join the buffer.
void take_back_room(Unit& u);

// The unit connected as `number`, or nullptr.
Unit* find_unit(int number);

// Status of the simulated write failure: 0, or the status the current record
// write must fail with (counts the write).
int simulated_write_failure();
// True while a simulated failure may still come (a countdown runs or the disk
// is full): every write must then be counted one by one.
bool simulated_failure_pending();
// A point where the process may be ended for a test (a flush to disk, a removal).
void simulated_step();

// Waits for the block read ahead on `u` and drops it: before the file
// changes under it (a write, a cut, another program run), and before the
// unit's descriptor closes.
void drop_read_ahead(Unit& u);

// Lengthens the file of a direct-access unit to the unit's length, when
// extend_direct took it further.
int hand_length_to_file(Unit& u);

// Writes pending buffered data of a sequential file unit.
int flush_buffer(Unit& u);

// flush_buffer of a sequential file unit, hand_length_to_file of a direct one.
int flush_file(Unit& u);

}  // namespace vantel::unit_detail
