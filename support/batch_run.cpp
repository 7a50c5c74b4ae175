#include "support/batch_run.h"

#include <string>

#include "support/arguments.h"
#include "support/text.h"

namespace vantel {

namespace {
int batch_mark = -1;  // -1: not yet decided
}  // namespace

int BATRUN() {
    if (batch_mark < 0) {
        // RUN-MODE is not one of the known arguments; it is kept as a text.
        std::string mode(10, ' ');
        int status = 0;
        ARGTXT("RUN-MODE", mode, status);
        batch_mark = upper(mode) == padded("BATCH", 10) ? 1 : 0;
    }
    return batch_mark;
}

void reset_batch_run() { batch_mark = -1; }

}  // namespace vantel
