// The stored-expression buffer as the expression input and the evaluations
// see it: its state tests, the rewind of the evaluations and the caution flag.
#pragma once

#include <string_view>

namespace vantel::expression_store {

bool is_open();
bool is_writing();
// The open expression (for reading) goes back to its first code; one held in
// several records is re-opened from its first record.
void rewind();
// Closes the expression being written and deletes the records its rollovers
// already wrote, so that an abandoned formula leaves nothing in the model.
void discard();
// Unless an expression is open for reading: message -3 (none open) or -4 (one
// being written) and the system-error stop naming ROUTINE.
void require_reading(std::string_view routine);
// A damaged stored list (a count or a cursor that passes what the record
// holds, a stack it would overrun): a message and the stop naming ROUTINE.
[[noreturn]] void damaged(std::string_view routine);
void set_caution(int flag);
// The text writer left the current item's word for its next call.
bool text_held();
void set_text_held(bool held);

}  // namespace vantel::expression_store
