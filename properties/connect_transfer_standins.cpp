#include "properties/connect_transfer_standins.h"

#include "modeldb/record_files.h"

namespace vantel {

void ECCBMN(int /*ISEL*/, int /*ILIN*/, int /*IELEM*/, int /*IEND*/, std::span<float> /*ECC*/,
            std::span<const float> /*RVALS*/, std::span<const int> /*IVALS*/, int /*NNOD*/) {}

void XFRGSW(int /*IGSW*/, int& /*IFGSW*/, int /*IUNUSED*/, int /*ISEL*/) {}

}  // namespace vantel
