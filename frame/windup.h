// The program frame's emergency save, as far as the run-time support needs it
// now.
//
// WINDUP is what every fatal stop runs before the process ends: it saves what
// can be saved and says so in the run log; a second wind-up in the same run
// (a save under way failed) stops the run instead.
#pragma once

namespace vantel {

// --- Emergency save -----------------------------------------------------------
// Saves and closes the model after a fatal error and reports it in the run log;
// stops the run with status 1 when a save is already under way.
void WINDUP();

}  // namespace vantel
