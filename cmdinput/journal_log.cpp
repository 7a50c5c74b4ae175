// Message comment lines of the journal.
//
// The journal is attached only by the model open of the program frame, and
// until the command input's journal writer is in place nothing attaches it:
// the journal is never being written, so a message line changes nothing.
#include "cmdinput/journal_log.h"

namespace vantel {

void LOGMSG(int, std::string_view) {}

}  // namespace vantel
