// The message buffer, its settings and the issue of messages to the journal,
// the message window and the message unit.
#include "support/messages.h"

namespace vantel {

void MESSAG(int, int, int) {}
void MSGDSU(int) {}
void MSGSEV(int, int) {}
void MSGLVL(std::string_view, int) {}
void MSGLOG(int, int) {}
void MSGICK(int) {}
void MSGIDT(std::string&, std::string&, std::string&, std::string&, std::string&, std::string&) {}
void MSGPUT(std::string_view) {}
void MSGAPP(int, std::string_view) {}
void MSGOPR(int) {}
void MSGPOP(std::string& TEXT, int& LEN) {
    TEXT.assign(TEXT.size(), ' ');
    LEN = -1;
}
void MSGCLR() {}
void MSGUSE(int) {}
void MSGLIN(int, int, std::string_view) {}
void MSGWRU(std::string_view) {}

}  // namespace vantel
