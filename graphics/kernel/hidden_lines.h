// The hidden-line module as the kernel's picture and window code reach it.
//
// Until the module is built its capture is never on, so nothing calls it.
#pragma once

namespace vantel {

// The window-to-device mapping changed: the module recomputes its forward conversion.
void HIDFWD();

}  // namespace vantel
