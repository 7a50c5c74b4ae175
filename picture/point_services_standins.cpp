// Stand-in: no device has input tools before the picture's devices exist.
#include "picture/point_services_standins.h"

namespace vantel {

void GETTLP(std::span<float> /*P*/) {}

void PUTTLP(std::span<float> /*P*/, int /*N*/) {}

}  // namespace vantel
