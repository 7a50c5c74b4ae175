// Stored expressions: a formula that a property or a load is given by, kept in
// the model as records of type 240 and evaluated later at each mesh point.
//
// An expression is held in two parallel forms: the evaluation list, a postfix
// program of codes (code 1 takes one evaluation real, code 2 three, the
// operator and function codes none) for the stack machine of
// frame/expression_evaluation.h, and the source list, the items as they were
// given (kind 1 takes one source real, kind 2 one source integer, the record
// of a point), from which frame/expression_input.h writes the formula back as
// text. -1 ends either list.
//
// One expression is open at a time, in a run-wide buffer holding one record's
// worth of each list (100 places an array). Writing (INIEXP with NONE) appends
// through the cursor operations; when an array is full the buffer is written
// as a record linked behind the previous one and starts empty, so long
// formulas become chains of records and a point (three reals) never straddles
// two of them. Reading (INIEXP with a record) loads the next record when a
// cursor passes the end of the buffer. Every misuse of the cursors is a
// programming error: a message of MSGEXP and the system-error stop naming the
// routine. A record whose counts do not fit the buffer or its own length is a
// damaged model file and stops the run naming "GETEXP".
#pragma once

#include <span>

namespace vantel {

// --- Opening and closing --------------------------------------------------------------
// Opens the expression starting at record IREC for reading, or a new one for
// writing when IREC is NONE; "CURRENT EXPRESSION ALREADY EXIST" and the stop
// when one is open.
void INIEXP(int IREC);
// CLREXP, then INIEXP.
void BEGEXP(int IREC);
// Closes the open expression (if any) without writing anything.
void CLREXP();
// Ends writing: a plain number (at most one code and no record written yet)
// gives IREC NONE and VALUE the number; otherwise the buffer is written as the
// last record and IREC is the first record. The expression is closed.
void ENDEXP(int& IREC, float& VALUE);

// --- Source list ---------------------------------------------------------------------------
// Next item. Writing: appends an item of unset kind (-1). Reading: KIND the
// next item's kind, -1 past the end.
void NIOEXP(int& KIND);
// Sets the kind of the unset current item: 1 reserves a source real, 2 a source integer.
void PIOEXP(int KIND);
// The number of the current kind-1 item / the record of the current kind-2 item.
void PIREXP(float VALUE);
void PIPEXP(int IREC);
// Kind, number and record of the current item.
void GIOEXP(int& KIND);
void GIREXP(float& VALUE);
void GIPEXP(int& IREC);

// --- Evaluation list --------------------------------------------------------------------------
// Next code. Writing: appends a code of unset value (-1). Reading: ICODE the
// next code, -1 past the end.
void NXOEXP(int& ICODE);
// Sets the unset current code: 1 reserves one evaluation real, 2 three.
void PEOEXP(int ICODE);
// The number of the current code 1 / the point of the current code 2.
void PEREXP(float VALUE);
void PEPEXP(std::span<const float> POINT);
void GEREXP(float& VALUE);
void GEPEXP(std::span<float> POINT);

// --- Record transfer (only from inside the cursor operations) --------------------------------
// Writes the buffer as a new record linked behind the last one written (IREC
// NONE when the buffer is empty).
void PUTEXP(int& IREC);
// Loads record IREC into the buffer; NONE gives the evaluation list of the
// single code -1.
void GETEXP(int IREC);

// --- Messages ----------------------------------------------------------------------------------
// Puts misuse message N (-1 to -8) into the message buffer; any other N is a
// misuse of MSGEXP itself and stops the run naming "MSGEXP".
void MSGEXP(int N);

// --- Caution flag ------------------------------------------------------------------------------
// 1 when the formula last read by INPEXP uses ONLY-BETWEEN, else 0 (read by
// the thickness commands).
int expression_caution();

// --- Start state -------------------------------------------------------------------------------
// Closes the buffer and clears its flags (the record-layout start-up calls it).
void reset_expression_store();

}  // namespace vantel
