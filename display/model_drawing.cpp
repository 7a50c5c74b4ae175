// Model drawing calls, recorded until the display subsystem draws.
#include "display/model_drawing.h"

namespace vantel {

namespace {

std::vector<std::string> calls;

}  // namespace

void DRWMDL(int IMODE) { calls.push_back("DRWMDL " + std::to_string(IMODE)); }

void DSPGEO(int A, int B) { calls.push_back("DSPGEO " + std::to_string(A) + " " + std::to_string(B)); }

const std::vector<std::string>& model_drawing_calls() { return calls; }

void reset_model_drawing() { calls.clear(); }

}  // namespace vantel
