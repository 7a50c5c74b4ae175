// Ranges of any virtual array as words (a real by its bits), for callers
// that hold an array in memory while they work on it and write it back in
// one pass. The slot, FIRST and COUNT are checked as GAPARR and PARARR check
// them (modeldb/model_database.h).
#pragma once

#include <span>

namespace vantel {

// COUNT words from index FIRST; MISSING where no leaf holds them. True when
// every leaf of the range exists.
bool get_array_words(int SLOT, int FIRST, std::span<int> VALUES, int COUNT, int MISSING, int& STATUS);
// Stores COUNT words from index FIRST; a leaf made for them is filled with FILL first.
void put_array_words(int SLOT, int FIRST, std::span<const int> VALUES, int COUNT, int FILL, int& STATUS);

}  // namespace vantel
