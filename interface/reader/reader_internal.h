// What the record handlers of the interface-file reader share: the buffer of
// the record under work, the state of one read, and the handlers themselves.
//
// Every handler takes the record buffer, the record flag and the status. It
// sets the record flag to 1 on entry and clears it when it rejects the record
// (the reader then counts the error and goes on); a non-zero status, a failed
// database call or a stop its rules name, ends the read. Values are named by
// position from 1 (the first value after the record name): value(REC, k).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/background_work.h"
#include "platform/machine.h"

namespace vantel::reader {

inline constexpr int kMaxValues = 1024;  // values delivered of one record
inline constexpr int kMaxTextLines = 5;  // text lines kept of one record

// The record under work (one for the whole read).
struct Record {
    std::string name;                              // 8 characters, blank padded
    std::array<float, kMaxValues> values{};        // the values delivered
    int count = 0;                                 // how many (padding zeros of the last line included)
    std::array<std::string, kMaxTextLines> text;   // text lines of TEXT, DATE and TD... records
    int end_of_file = 0;                           // the file ended while reading ahead
    int complete = 1;                              // 0: more values of this record follow
    int line = 0;                                  // number of the record's last line
    int status = 0;                                // run-time I/O status of the last read
    int unit = 0;                                  // the open file and its form (1 formatted)
    int form = 1;
};

// Value K (from 1) of the record; 0 past the values delivered.
inline float value(const Record& REC, int K) {
    return K >= 1 && K <= REC.count && K <= kMaxValues ? REC.values[static_cast<std::size_t>(K - 1)] : 0.0F;
}

// Reads the next piece of an incomplete record (the continuation under a
// blank name) into REC: its values replace the ones delivered, value 1 being
// the first value of the piece; the name stays. False when nothing was read:
// the record had ended (REC.complete 1) or an I/O error (REC.status set). A
// piece after which the file ends is delivered (REC.end_of_file set); the
// reader then stops at the end of the file once the handler has returned.
bool read_continuation(Record& REC);
// After read_continuation gave false: message 51 with the system's text and
// IERR the I/O status (the read ends), else message 2 (the file had ended) or
// 21 (the record had ended) and the record rejected (IFLAG 0).
void continuation_failed(const Record& REC, int& IFLAG, int& IERR);

// The set reference table of the read under way: file set reference ->
// number of the model set made for it (an in-memory B-tree handle).
int set_reference_table();

// The write mode the file's IDENT names: 2 axisymmetric, 3 three-dimensional.
int file_write_mode();

// --- Untrusted values ----------------------------------------------------------
// Values come from a file anyone may have written. Each check below reports
// through the reader's messages (default severity) and gives false when the
// record must be rejected.

// Integers are carried as single-precision reals: beyond this not every
// integer has its own value, so a larger one cannot have been written exactly.
inline constexpr float kLargestExact = 16777216.0F;
// Message 18 naming FIELD with VALUE as it stands in the file; false.
bool value_refused(std::string_view FIELD, float VALUE);
// INT = value K as an integer; message 18 naming FIELD when the value is not
// finite, not a whole number, or outside +-16,777,216 (beyond that single
// precision does not carry every integer). Records hold many integers: inline.
inline bool integer_value(const Record& REC, int K, std::string_view FIELD, int& VALUE) {
    const float v = value(REC, K);
    // Past 2^24 floats are even integers, so the nearest integer lies within
    // the range exactly when the value does.
    if (!(std::fabs(v) <= kLargestExact)) return value_refused(FIELD, v);  // NaN and infinities too
    // A fraction where a number stands (a node 3.4) is no integer at all:
    // taking its nearest would build another model than the file's.
    const int whole = static_cast<int>(v);
    if (static_cast<float>(whole) != v) return value_refused(FIELD, v);
    VALUE = whole;
    return true;
}
// integer_value, and message 18 naming FIELD also when the integer lies
// outside LOW..HIGH (a count, a kind or a code with a fixed range).
bool integer_in(const Record& REC, int K, std::string_view FIELD, int LOW, int HIGH, int& VALUE);
// VALUE = value K; message 18 naming FIELD when it is not finite.
bool real_value(const Record& REC, int K, std::string_view FIELD, float& VALUE);
// Message 18 naming FIELD at the first of values FIRST..LAST that is not
// finite. Records hold many reals: inline.
inline bool real_values(const Record& REC, int FIRST, int LAST, std::string_view FIELD) {
    for (int k = FIRST; k <= LAST; ++k) {
        const float v = value(REC, k);
        if (!std::isfinite(v)) return value_refused(FIELD, v);
    }
    return true;
}
// Message 14 with severity ISEV when value LAST lies past the values delivered.
bool values_delivered(const Record& REC, long long LAST, int ISEV = -1);
// A record whose own values say it ends at value LAST: message 14 when it
// is shorter (values_delivered), and message 55 when it holds a whole line
// past the one of value LAST, whose values would be taken from the wrong
// lines. A record delivered in pieces (longer than kMaxValues) is not
// measured here.
bool record_length(const Record& REC, long long LAST, int ISEV = -1);

// --- Memory of the read's large tables ----------------------------------------------
// A read fills tables of millions of items (the values it keeps, its node
// marks and held positions) in room reserved once. The memory of the next
// items is asked for ahead, on the platform's own thread, as the buffer pool
// asks for its buffers: their first touch then finds it ready instead of
// waiting for the system to find and clear it. The farther a table has
// grown, the farther ahead, up to a most of its own: a small file's read
// asks for little, and a large one's values stay ahead of the main thread
// while the platform's thread is busy with other requests.

// How far the memory of a table's room was asked for, in items.
struct MemoryAhead {
    std::size_t ready = 0;  // items whose memory was asked for
    std::size_t due = 0;    // items in use when more is asked for
};

// Asks for the memory of V's reserved room past AHEAD once USED items come
// near it: as many items as are in use, within 2 MiB to MOST bytes, and no
// further than item LAST, past which the table is not expected to grow (the
// rest of the file holds no more): memory asked for is cleared whether or
// not an item ever takes it. Called for every item a table takes: inline,
// and a comparison while nothing is due.
template <class T>
inline void prepare_ahead(LargeVector<T>& v, std::size_t used, MemoryAhead& ahead, std::size_t MOST,
                          std::size_t LAST = SIZE_MAX) {
    if (used < ahead.due) return;
    const std::size_t least = kLargeBlockBytes / sizeof(T);
    const std::size_t stretch = std::clamp(used, least, std::max(least, MOST / sizeof(T)));
    const std::size_t from = std::max(ahead.ready, used);
    const std::size_t end = std::min(v.capacity(), LAST);
    const std::size_t to = std::max(from, std::min(end, from + stretch));
    if (to > from) start_zeroed_memory(v.data() + from, (to - from) * sizeof(T));
    ahead.ready = to;
    // At the end expected, look again only when the table grows past it.
    ahead.due = to >= v.capacity() ? SIZE_MAX : to >= end ? std::max(to, used + 1) : to - stretch / 2;
}

// Widens the model's extents (UPDEXT) as every node of the current selection
// in internal-number order would, from the positions the last read gave,
// when the selection's NODES nodes are the ones that read made and placed;
// false, nothing done, otherwise.
bool extents_of_read(int NODES);

// What the current selection (superelement 1) held before a read: a failed
// read removes exactly what it made, and what was there before stays.
class ReadMark {
public:
    ReadMark();
    // Removes every node and element and every record made since the mark;
    // selection (1, 0) is current afterwards. STATUS a database status.
    void remove_what_was_read(int& STATUS);
    // Deletes the set records of the current selection made since the mark.
    void remove_new_sets();

private:
    std::vector<std::pair<int, std::vector<int>>> before_;  // record type, its records
};

// The order of node and element loads. The store puts each new load head
// first in its load case, so a read makes the heads of a load case in the
// reverse of the file's order; at the end of a read keep_load_order turns the
// heads the read made round, and writing gives the file's order back.
// begin_load_order forgets the heads of an earlier read.
void begin_load_order();
void keep_load_order();
// Before the read makes a load of store kind LODKD in load case LLC (number).
void note_load_case(int LLC, int LODKD);

// Message I of the reader (negative), with one integer field, issued with severity ISEV.
void report(int I, int ISEV);
void report(int I, int VALUE, int ISEV);
// Message 18 naming FIELD with an integer value.
void illegal(std::string_view FIELD, int VALUE, int ISEV = -1);

// Message 9 for the record named NAME, the first time the name is met in the
// read (severity 1): a record this program does not take.
void not_interpreted(std::string_view NAME);

}  // namespace vantel::reader

namespace vantel {

// --- Node records ------------------------------------------------------------------
// The node with internal number NUMBER, NONE when there is none: a node the
// read under way made is found without the model's look-up.
int node_of(int NUMBER);
// The node with internal number NUMBER that an element or a load is about
// to use (node_of): NONE, with message 15 (severity ISEV), when there is
// none, and NONE, with message 52 (severity ISEV), for a node the read made
// whose coordinates the file has not given before the record that refers to
// it: such a node would lie at the origin unseen. A node whose position
// RGCORD holds gets it here: the caller is about to make something of it.
int placed_node(int NUMBER, int ISEV);
// Keeps the nodes RGNODE makes, by internal number, until the read's end;
// outside a read every look-up goes to the model.
class NodesOfRead {
public:
    NodesOfRead();
    ~NodesOfRead();
    NodesOfRead(const NodesOfRead&) = delete;
    NodesOfRead& operator=(const NodesOfRead&) = delete;
};
// GNODE: a node with its degrees of freedom; NODCNT the node-number counter
// of the pass, which the node's internal number must follow.
void RGNODE(reader::Record& REC, int& NODCNT, int& IFLAG, int& IERR);
// BNTRCOS: a transformation; TOL the orthonormality tolerance of its columns.
void RBNTRC(reader::Record& REC, float TOL, int& IFLAG, int& IERR);
// GCOORD: a node's coordinates. During a read the position may be held, to
// go into the node when placed_node first asks for it.
void RGCORD(reader::Record& REC, int& IFLAG, int& IERR);
// Puts every position RGCORD holds into its node: before any record but
// GCOORD and GELMNT1 goes to its handler, and when the read ends.
void place_held_positions();
// BNBCD: a node's boundary codes.
void RBNBCD(reader::Record& REC, int& IFLAG, int& IERR);
// BNDOF: a node's transformation.
void RBNDOF(reader::Record& REC, int& IFLAG, int& IERR);
// BNINCO: an initial displacement or velocity of a node.
void RBNINC(reader::Record& REC, int& IFLAG, int& IERR);
// BNMASS: a node's six masses.
void RBNMAS(reader::Record& REC, int& IFLAG, int& IERR);
// BLDEP: the linear dependency of one node on another.
void RBLDEP(reader::Record& REC, int& IFLAG, int& IERR);

// --- Element records ------------------------------------------------------------------
// Keeps the elements RGELM1 makes, in order, until the read's end, when
// superelement 1 held no element at its start; outside a read, and when it
// held some, every look-up goes to the model.
class ElementsOfRead {
public:
    ElementsOfRead();
    ~ElementsOfRead();
    ElementsOfRead(const ElementsOfRead&) = delete;
    ElementsOfRead& operator=(const ElementsOfRead&) = delete;
};
// GECCEN and GECC: an eccentricity.
void RGECCN(reader::Record& REC, int& IFLAG, int& IERR);
void RGECC(reader::Record& REC, int& IFLAG, int& IERR);
// BELFIX: an element end fixation (hinge).
void RBLFIX(reader::Record& REC, int& IFLAG, int& IERR);
// GELMNT1: a basic element.
void RGELM1(reader::Record& REC, int& IFLAG, int& IERR);
// GUNIVEC: a temporary unit-vector record for the beams of pass 4.
void RGUNIV(reader::Record& REC, int& IFLAG, int& IERR);
// GELREF1: an element's material, section or layers, fixations,
// eccentricities and transformation or orientation vectors.
void RGLREF(reader::Record& REC, int& IFLAG, int& IERR);
// Deletes every temporary unit-vector record (type 701 with owner word 0).
void DELUNV();
// Before pass 3: the first COUNT elements the read makes (when superelement 1
// held none) are the ones the first COUNT GELREF1 records of pass 4 name, in
// that order, each giving a section alone. They are made holding the foretold
// pointers of their section records (modeldb/record_forecasts.h), so pass 4
// makes the records without reading or writing the elements again.
void foretell_first_sections(int COUNT);
// When the read ends: the elements still holding a foretold pointer get
// their word back as without the forecast, and the forecast is closed.
void end_foretold_sections();
// The element handlers' state back to the start of a read.
void reset_element_records();
// The layer data (composite-data record of kind 2) numbered NUMBER; NONE when none.
void GKYLAY(int NUMBER, int& REC);

}  // namespace vantel
