#include "platform/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace vantel::platform_detail {

int write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing of a non-empty buffer would repeat forever.
        if (w == 0) return ENOSPC;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return 0;
}

int pwrite_all(int fd, const char* p, std::size_t n, off_t offset) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, n, offset);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC;
        p += w;
        n -= static_cast<std::size_t>(w);
        offset += w;
    }
    return 0;
}

}  // namespace vantel::platform_detail
