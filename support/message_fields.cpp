// "$" fields of buffered message texts: finding them and filling them with
// texts, integers and reals.
#include "support/messages.h"

namespace vantel {

void FINDLC(int&, int&, int&, int&, char& FMT) { FMT = ' '; }
void MSGTXT(std::string_view) {}
void MSGINT(int) {}
void MSGIWD(int) {}
void MSGREA(float) {}
void MSGIAP(int, int) {}
void MSGRAP(int, float, std::string_view, int) {}

}  // namespace vantel
