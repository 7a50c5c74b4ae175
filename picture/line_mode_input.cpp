// Command input without a graphics window: the picture module supplies no
// line and there is no window to switch on, so every request is answered
// with "not acting" and the command input works in line mode.
#include "picture/line_mode_input.h"

namespace vantel {

void PICLIN(int, std::string&, int, int& ISTAT) { ISTAT = 0; }

void PICUNI(int) {}

void CMDPRM(std::string_view, std::string_view, std::string_view) {}

void CMDPCK(int& IFLAG) { IFLAG = 0; }

}  // namespace vantel
