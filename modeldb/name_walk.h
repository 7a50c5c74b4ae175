// A walk over the name records that reads each record once.
#pragma once

#include <string>

#include "modeldb/instances.h"

namespace vantel {

// The names in storage order, each with its text and its object from one
// read of its record (a mask matched against every name of the model).
class NameWalk {
public:
    NameWalk();
    // The name record after NAME (the first for NONE; NONE at the end, as
    // GNXNAM), with its text as GDANAM gives it (NCHAR in is the most wanted)
    // and its object as GNAMP gives it.
    int next(int NAME, std::string& TEXT, int& NCHAR, int& TYPE, int& OBJECT);

private:
    InstanceReader records_;
};

}  // namespace vantel
