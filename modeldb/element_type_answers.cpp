// The element-type definitions as the mathematical library's element geometry
// takes them, and the element normal and angle routines with the model's own
// element types.
#include "modeldb/element_types.h"
#include "support/mathlib.h"

namespace vantel {

namespace {

constexpr ElementTypeAnswers kElementTypes{DTDDIM, DTDNNO, DTDNSD, DTDSND, DTDNKD, DTDNDL};

}  // namespace

const ElementTypeAnswers& element_type_answers() { return kElementTypes; }

void ELSNRM(int ITYPE, int ISIDE, std::span<const float> X, std::span<const float> SCALE,
            std::span<float> XN) {
    ELSNRM(kElementTypes, ITYPE, ISIDE, X, SCALE, XN);
}

void ELANGL(int ITYPE, std::span<const float> X, std::span<float> ANG, int& NANG) {
    ELANGL(kElementTypes, ITYPE, X, ANG, NANG);
}

}  // namespace vantel
