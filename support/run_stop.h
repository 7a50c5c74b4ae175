// The one way a run ends early.
//
// A run of the program ends in one place: the stop routine throws RunStop
// with the exit status, and main() catches it, flushes the units and returns
// the status as the process exit code. Tests catch RunStop to check a fatal
// path without ending the test process.
#pragma once

namespace vantel {

struct RunStop {
    int status;
};

}  // namespace vantel
