// Description lines chained behind a name record in one call (the records
// themselves: modeldb/names.h).
#pragma once

#include <span>
#include <string>

namespace vantel {

// Chains a new description record for each of LINES (each as long as it is)
// behind NAME: the first in NAME, each further one in the one before. STATUS
// NEWDES's status at the first that cannot be made (those before stay).
void describe_name(int NAME, std::span<const std::string> LINES, int& STATUS);

}  // namespace vantel
