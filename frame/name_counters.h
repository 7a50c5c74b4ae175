// The counters of the automatic names of model items and the name prefix:
// run-wide naming state that the model keeps between runs.
//
// Each of the fourteen name classes (points, lines, surfaces, ...) numbers its
// automatic names with a counter of its own; the name prefix (up to 8
// characters) leads new names while integer setting 197 is 1.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

inline constexpr int kNameClasses = 14;
inline constexpr std::size_t kNamePrefixLength = 8;

// --- Counters (classes 1 to 14) ------------------------------------------------------
// The counter of class K; a class outside 1..14 ends in the system-error stop.
int name_counter(int K);
void set_name_counter(int K, int VALUE);

// --- Name prefix -------------------------------------------------------------------------
// The prefix (8, blank-padded) and its length without trailing blanks.
const std::string& name_prefix();
int name_prefix_length();
void set_name_prefix(std::string_view PREFIX);

// --- Start state -------------------------------------------------------------------------
// Counters 0, prefix blank.
void reset_name_counters();

}  // namespace vantel
