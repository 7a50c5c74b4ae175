// Internal to the platform layer: whole-buffer transfers on POSIX file
// descriptors. A write goes on until every byte is written or the system
// reports an error, a read until every byte is read or the file ends; an
// interrupted call is retried.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace vantel::platform_detail {

// Writes all of [p, p+n) at the descriptor's own position; 0 or the errno of the failure.
int write_all(int fd, const char* p, std::size_t n);

// Writes all of [p, p+n) at `offset`; 0 or the errno of the failure.
int pwrite_all(int fd, const char* p, std::size_t n, off_t offset);

// Reads up to n bytes at `offset` into p; `got` receives the count (less than
// n only at the end of the file); 0 or the errno of the failure.
int pread_full(int fd, char* p, std::size_t n, off_t offset, std::size_t& got);

// A second descriptor of the file open as FD, opened anew with FLAGS (through
// /proc/self/fd), or -1 with errno set. It has an open file description of its
// own: closing it releases no flock of FD's, and a sync through it leaves a
// write error still to be reported to FD's own sync.
int reopen(int fd, int flags);

}  // namespace vantel::platform_detail
