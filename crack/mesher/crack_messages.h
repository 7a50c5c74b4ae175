// The crack message table: the numbered texts that the crack definition
// commands, the crack mesh generator and the crack step of MESH report with.
//
// CRCMSG only puts the lines of a message into the message buffer; the caller
// fills the "$" fields of the last line and issues the buffer with a severity
// of its own choice. A number without a message is a misuse of the table and
// ends the run through the message library's misuse report.
#pragma once

namespace vantel {

// --- Crack messages -----------------------------------------------------------------
// Appends the lines of message NUMBER (-1001 to -1081, -2101 to -2107) to the
// message buffer, blanks included.
void CRCMSG(int NUMBER);

}  // namespace vantel
