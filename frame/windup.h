// The program frame's emergency save and its reader of integer settings, as
// far as the run-time support needs them now.
//
// WINDUP is what every fatal stop runs before the process ends: it saves what
// can be saved and says so in the run log; a second wind-up in the same run
// (a save under way failed) stops the run instead. GETI reads an integer
// setting by number; the numbers outside the accepted set are a system error.
#pragma once

namespace vantel {

// --- Emergency save -----------------------------------------------------------
// Saves and closes the model after a fatal error and reports it in the run log;
// stops the run with status 1 when a save is already under way.
void WINDUP();

// --- Integer settings ---------------------------------------------------------
// IVAL receives integer setting KEY (101-119, 125-133, 137-198).
void GETI(int KEY, int& IVAL);
// The same as a function, for callers that pass a setting straight on.
int GETI(int KEY);

}  // namespace vantel
