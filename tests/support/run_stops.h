// Tests of fatal paths: runs an action that must end the run and gives the
// exit status it ended with.
#pragma once

#include <gtest/gtest.h>

#include "support/run_stop.h"

namespace vantel::testing_support {

// Runs `action`, which must stop the run, and gives its exit status (-1 and a
// test failure when it returns).
template <typename Action>
int stop_status(Action action) {
    try {
        action();
    } catch (const RunStop& stop) {
        return stop.status;
    }
    ADD_FAILURE() << "the run did not stop";
    return -1;
}

}  // namespace vantel::testing_support
