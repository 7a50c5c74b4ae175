// Beam cross-sections: PROPERTY SECTION defines named sections of nine kinds
// from their dimensions (or, for GENERAL, from the section values typed in)
// and CHANGE PROPERTY SECTION changes the dimensions of one. A section is a
// numbered record (type 30) of the model with a copy of the same number in
// selection 1, the database part the elements use.
//
// Section values: 1 to 14 the section properties (written by the kind's
// calculator, 15 and 16 the centroid for all calculated kinds but the pipe),
// 17 to 24 zero, 25 onward the kind's dimensions, zero after them up to 36.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- The command --------------------------------------------------------------------------------
// SECTION: defines (MODE 1) or changes (MODE 2) sections until END.
void COMCSC(int& MODE);

// --- Dialogue services --------------------------------------------------------------------------
// Reads one real into VALUE (DEFLT offered when IDFALW is not 0) with the
// prompt text of IPROMPT, checked by ICHECK against LOWER and UPPER: ICHECK
// mod 4 the lower rule (0 none, 1 LOWER < value, 2 =, 3 <=), ICHECK div 4 the
// upper rule (0 none, 1 value < UPPER, 2 =, 3 <=, higher as 1). A value the
// lower rule refuses issues message MSGNO and the line with LOWER and the
// operator; one only the upper rule refuses, MSGNO alone; then it is asked
// again. VALUE unchanged on an interrupt.
void SCTREA(float& VALUE, float DEFLT, int IPROMPT, float LOWER, float UPPER, int ICHECK, int IDFALW, int MSGNO);
// Puts message MSGNO of the section module into the message buffer: a line,
// or a text filling the pending field (the caller issues it). An undefined
// or positive number is reported and issued here.
void SCTMSG(int MSGNO);

// --- Section records ------------------------------------------------------------------------------
// A new section numbered one above the last one, named NAME (NCHAR
// characters; 0 or less: the next automatic section name, written back, with
// its external name), and its copy in selection 1. ISTAT the status of the
// name or record creation; nothing is left behind on a failure.
void CRESCT(std::string& NAME, int& NCHAR, int& INAME, int KIND, int IOPT, std::span<const float> VALUES,
            int NVAL, int& ISECT, int& ISTAT);
// Makes or updates the copy numbered NUMBER in selection 1: a new one when
// there is none, the values of one of the same kind overwritten, a thickness
// section (kind 8) of that number moved to the first free number above the
// count of sections first, one of another kind left alone. ISECT the copy
// with NUMBER (NONE when it could not be made). Auxiliary 1 is current after.
void SCTFEM(int NUMBER, int KIND, int IOPT, std::span<const float> VALUES, int NVAL, int& ISECT);
// The same under the name the composite and beam transfers use.
void CPYSCT(int NUMBER, int KIND, int IOPT, std::span<const float> VALUES, int NVAL, int& ISECT);

}  // namespace vantel
