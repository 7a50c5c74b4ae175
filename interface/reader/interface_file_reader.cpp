// The reader main: the state of one read, the record loop over the passes,
// the dispatch to the record handlers and the stop rules.
#include <span>
#include <string>

#include "interface/reader/interface_reader.h"
#include "interface/reader/reader_internal.h"
#include "support/interface_records.h"
#include "support/memory.h"

namespace vantel {

namespace {

// The state of one read, reset at its start.
struct ReadState {
    int set_references = 0;  // the set reference table (memory B-tree), 0 when none
};

ReadState state;

}  // namespace

namespace reader {

bool read_continuation(Record& REC) {
    if (REC.complete != 0) return false;
    std::string name;
    REAREC(REC.unit, REC.form, name, std::span<float>(REC.values), kMaxValues, REC.count,
           std::span<std::string>(REC.text), kMaxTextLines, REC.end_of_file, REC.complete, REC.line, REC.status);
    if (REC.status != 0) {
        REC.count = 0;
        return false;
    }
    return true;
}

int set_reference_table() { return state.set_references; }

}  // namespace reader

}  // namespace vantel
