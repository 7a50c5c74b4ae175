// The one-at-a-time record layer, for tests that compare it with the short
// cuts.
#pragma once

namespace vantel {

// While it is on, every record is reached and made by the general routines
// alone, without the short cuts that skip a look-up or a mapping already
// made. The short cuts write the same bytes and give the same answers; tests
// compare the two. On when VANTEL_ONE_AT_A_TIME is set (not empty) in the
// environment, unless set_one_at_a_time decided: ON 1 on, 0 off, -1 back to
// the environment.
bool one_at_a_time();
void set_one_at_a_time(int ON);

}  // namespace vantel
