// The pre-processor's numbered messages: texts that several places of the
// program say alike, chosen by a negative number.
//
// MESMSG only puts the lines of message -n into the message buffer; the
// caller fills the "$" fields in reading order and issues the buffer with a
// severity of its own choice (or, for -413, ends in the system-error stop).
// A number that is not negative, or that has no message, is a misuse of the
// catalogue and ends the run through the message library's misuse report.
#pragma once

namespace vantel {

// --- Numbered messages ----------------------------------------------------------
// Appends the lines of message -I (I negative) to the message buffer, each
// with its exact length.
void MESMSG(int I);

}  // namespace vantel
