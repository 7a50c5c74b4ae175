// The PROPERTY handler for loads.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED", which abandons the PROPERTY command without
// a journal line, until its dialogue is built.
#pragma once

namespace vantel {

void PRPLOD(int& MODE);  // LOAD

}  // namespace vantel
