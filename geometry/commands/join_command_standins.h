// Stand-in: JOIN answers that its command is not built yet.
#pragma once

namespace vantel {

// JOIN.
void JOICOM();

}  // namespace vantel
