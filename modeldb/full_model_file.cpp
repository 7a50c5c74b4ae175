// The stop of a command by a full model file (modeldb/full_model_file.h).
#include "modeldb/full_model_file.h"

namespace vantel {

namespace {

int& depth() {
    static int d = 0;
    return d;
}

}  // namespace

FullModelFileStop::FullModelFileStop() { ++depth(); }

FullModelFileStop::~FullModelFileStop() { --depth(); }

bool full_model_file_stops() { return depth() > 0; }

void model_file_full() {
    if (depth() > 0) throw ModelFileFull{};
}

}  // namespace vantel
