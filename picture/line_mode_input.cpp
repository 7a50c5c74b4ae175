// Command input without the graphics window's event loop: the picture module
// supplies no line, so every request is answered with "not acting" and the
// command input reads its unit itself.
#include "picture/line_mode_input.h"

namespace vantel {

void PICLIN(int, std::string&, int, int& ISTAT) { ISTAT = 0; }

}  // namespace vantel
