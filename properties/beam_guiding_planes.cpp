/*
 * Writes a line's guiding plane code and direction into its record unchecked, and separately asks
 * for a non-null direction, which goes to the caller's vector and not to the record.
 */
#include "properties/beam_guiding_planes.h"

#include "cmdinput/command_input.h"
#include "frame/prompts.h"
#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/instances.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Words of the line record; positions in the model file.
constexpr int kGuidingCode = 37;
constexpr int kGuidingVector = 38;   // 38-40, reals

constexpr int kPromptRelativeX = -1043;  // "X-Coordinate of Relative Vector", then Y and Z

}  // namespace

void PLCBLN(int ILIN, int ICODE, std::span<const float> DIR) {
    using namespace geometry_words;
    const Record r = bring(kLineType, ILIN, kLineBound);
    PUINVA(r.a, kGuidingCode, r.len, ICODE);
    PUREAR(r.a, kGuidingVector, r.len, DIR, 3);
}

bool ask_guiding_direction(std::span<float> VECTOR) {
    for (;;) {
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            float deflt = 0.0f;
            // Accepting the default three times thus gives (0, 0, 1), which passes the null test
            // below.
            if (k == 2 && VECTOR[0] == 0.0f && VECTOR[1] == 0.0f) deflt = 1.0f;
            ASKREA(VECTOR[i], deflt, kPromptRelativeX - k);
            if (CMDABT() != 0) return false;
        }
        // Squared length, so no root is needed; components near 1e-23 can underflow to 0 and count
        // as null.
        if (VECTOR[0] * VECTOR[0] + VECTOR[1] * VECTOR[1] + VECTOR[2] * VECTOR[2] > 0.0f) return true;
        MSGPUT("INCORRECT GUIDING POINT DIRECTION");
        MSGUSE(1);
        NEWTRY(3);
    }
}

}  // namespace vantel
