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
inline bool one_at_a_time();
void set_one_at_a_time(int ON);

namespace one_at_a_time_detail {
// The switch as last decided: 1 on, 0 off, -1 to be decided again (from the
// last set_one_at_a_time and the environment). Every field put and record
// fetch asks, so the answer is kept.
extern int decided;
bool decide();
}  // namespace one_at_a_time_detail

inline bool one_at_a_time() {
    const int decided = one_at_a_time_detail::decided;
    return decided >= 0 ? decided != 0 : one_at_a_time_detail::decide();
}

}  // namespace vantel
