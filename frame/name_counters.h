// The naming state of model items: for each of the fourteen kinds of named
// items a prefix and two counters, and the common part of the prefix-name
// method, with the routines that make automatic names from them.
//
// Kinds: 1 point, 2 line, 3 surface, 4 body, 5 shape, 6 transformation,
// 7 connector, 8 parameter, 9 cross section, 10 to 14 further named kinds.
// The plain method names an item by its kind's prefix and plain counter
// (PO7); the prefix-name method, while its switch is on, by the common
// prefix, the kind's prefix without its last character, the digits of the
// number N when N > 0 and the kind's prefix-name counter (AP123). A name is
// free when no name record has its text.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

inline constexpr int kNameClasses = 14;
inline constexpr std::size_t kNamePrefixLength = 8;

// --- Automatic names ----------------------------------------------------------------------
// NAME (its size set by the caller; 8 when empty), NCHAR: the next free name
// of KIND; CNXNAM only proposes it (the counter stays at the name shown),
// CRENAM uses it up. A name longer than 8 characters cannot be made: NAME
// blank, NCHAR 0. KIND outside 1..14 ends in the system-error stop.
void CNXNAM(int KIND, std::string& NAME, int& NCHAR);
void CRENAM(int KIND, std::string& NAME, int& NCHAR);
// Sets KIND's prefix (PLEN characters of PREFIX) and plain counter; the
// prefix-name counter goes back to 0.
void CNMPUT(int KIND, std::string_view PREFIX, int PLEN, int ICOUNT);

// --- Counters (kinds 1 to 14) --------------------------------------------------------------
// The plain counter of kind K; a kind outside 1..14 ends in the system-error stop.
int name_counter(int K);
void set_name_counter(int K, int VALUE);
// Kind K's prefix without trailing blanks.
std::string_view kind_prefix(int K);

// --- Prefix-name method ----------------------------------------------------------------------
// The common prefix (8, blank-padded) and its length without trailing blanks.
const std::string& name_prefix();
int name_prefix_length();
void set_name_prefix(std::string_view PREFIX);
// The switch (1 on) of the prefix-name method.
int prefix_name_switch();
void set_prefix_name_switch(int ON);
// The number N put between the kind's prefix and the counter (0 none).
int prefix_name_number();
void set_prefix_name_number(int N);
// Kind K's prefix-name counter.
int prefix_name_counter(int K);
void set_prefix_name_counter(int K, int VALUE);
// Every kind's prefix-name counter back to 0.
void reset_prefix_name_counters();

// --- Start state ---------------------------------------------------------------------------
// Prefixes blank, counters 0, switch off, common prefix blank, N 0.
void reset_name_counters();

}  // namespace vantel
