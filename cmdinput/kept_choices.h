// NXTALF for a caller whose table of alternatives does not change from one
// read to the next, such as a menu's kept list.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// What NXTALF works out from a table's flag words: the list an answer is
// matched against and what the picture module is told of it.
struct OfferedChoices;
using KeptChoices = std::shared_ptr<const OfferedChoices>;

// NXTALF (cmdinput/command_readers.h) that works out what the table offers
// at its first read, and again when the mode or the input being read changes
// it, and keeps it in KEPT for the next reads of the same table.
void NXTALF(int& IALT, int IDEF, int MODE, std::string_view PROMPT, std::span<const std::string> TABLE,
            std::span<const int> CODES, std::span<const int> FLAGS, int N, KeptChoices& KEPT);

}  // namespace vantel
