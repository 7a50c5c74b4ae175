// Internal to the platform layer: whole-buffer transfers on POSIX file
// descriptors. A write goes on until every byte is written or the system
// reports an error; an interrupted call is retried.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace vantel::platform_detail {

// Writes all of [p, p+n) at the descriptor's own position; 0 or the errno of the failure.
int write_all(int fd, const char* p, std::size_t n);

// Writes all of [p, p+n) at `offset`; 0 or the errno of the failure.
int pwrite_all(int fd, const char* p, std::size_t n, off_t offset);

}  // namespace vantel::platform_detail
