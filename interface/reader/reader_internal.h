// What the record handlers of the interface-file reader share: the buffer of
// the record under work, the state of one read, and the handlers themselves.
//
// Every handler takes the record buffer, the record flag and the status. It
// sets the record flag to 1 on entry and clears it when it rejects the record
// (the reader then counts the error and goes on); a non-zero status, a failed
// database call or a stop its rules name, ends the read. Values are named by
// position from 1 (the first value after the record name): value(REC, k).
#pragma once

#include <array>
#include <cmath>
#include <string>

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

// Reads the rest of an incomplete record (the continuation under a blank
// name) into REC; false on an I/O error (REC.status set) or the end of file.
bool read_continuation(Record& REC);

// The set reference table of the read under way: file set reference ->
// number of the model set made for it (an in-memory B-tree handle).
int set_reference_table();

}  // namespace vantel::reader
