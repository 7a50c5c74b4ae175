// Until the view tools are built they change no view and give no lines.
#include "picture/interaction/view_tools.h"

namespace vantel {

void ROTINT() {}
void PANINT() {}
void DRGLIN(std::span<const float, 4>, std::span<std::string>, int) {}
void POLLIN(std::span<const float>, std::span<const float>, int, std::span<std::string>, int, int& IERR) { IERR = 1; }
float VIWLEN() { return 0.0f; }
void GETEXB(float& A1, float& A2, float& A3, float& A4, float& A5, float& A6) { A1 = A2 = A3 = A4 = A5 = A6 = 0.0f; }
void DRWEXB(float, float, float, float, float, float, int) {}

}  // namespace vantel
