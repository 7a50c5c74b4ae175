// Batch-run mark: whether the run is a batch run (/RUN-MODE=BATCH on the
// command line), decided on first use and kept for the run. A batch run shows
// fewer message boxes and names itself so in the user information.
#pragma once

namespace vantel {

// 1 when the run is a batch run, 0 otherwise.
int BATRUN();

// Forgets the mark; the next BATRUN decides it again.
void reset_batch_run();

}  // namespace vantel
