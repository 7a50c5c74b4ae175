// Stand-in: the moves and draws are kept while no viewport exists.
#include "picture/model_lines_standins.h"

namespace vantel {

namespace {

std::vector<ModelLineStep> steps;

}  // namespace

void DRWL3D(std::span<const float> P, int IPEN) { steps.push_back({P[0], P[1], P[2], IPEN}); }

const std::vector<ModelLineStep>& model_line_steps() { return steps; }

int model_line_moves() {
    int n = 0;
    for (const ModelLineStep& s : steps) n += s.pen == 0 ? 1 : 0;
    return n;
}

int model_line_draws() { return static_cast<int>(steps.size()) - model_line_moves(); }

void reset_model_lines() { steps.clear(); }

}  // namespace vantel
