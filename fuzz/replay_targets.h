// The fuzz targets of the replay program: each target's name (that of its
// corpus directory, fuzz/corpus/<name>/) and its entry point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantel::fuzzing {

struct ReplayTarget {
    const char* name;
    int (*entry)(const std::uint8_t* data, std::size_t size);
};

// Every target built into the program (made by fuzz/CMakeLists.txt).
std::span<const ReplayTarget> replay_targets();

}  // namespace vantel::fuzzing
