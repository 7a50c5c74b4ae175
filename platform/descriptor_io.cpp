#include "platform/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vantel::platform_detail {

namespace {

// Hands the N bytes at P to WRITE_SOME(p, n, done), which writes some of
// them after DONE bytes already written, until all are taken: a short write
// goes on with the rest, an interrupted one is tried again. 0 or the errno.
template <class WriteSome>
int write_whole(const char* p, std::size_t n, WriteSome write_some) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = write_some(p + done, n - done, done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing of a non-empty buffer would repeat forever.
        if (w == 0) return ENOSPC;
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

}  // namespace

int write_all(int fd, const char* p, std::size_t n) {
    return write_whole(p, n, [fd](const char* q, std::size_t k, std::size_t) { return ::write(fd, q, k); });
}

int pwrite_all(int fd, const char* p, std::size_t n, off_t offset) {
    return write_whole(p, n, [fd, offset](const char* q, std::size_t k, std::size_t done) {
        return ::pwrite(fd, q, k, offset + static_cast<off_t>(done));
    });
}

int pread_full(int fd, char* p, std::size_t n, off_t offset, std::size_t& got) {
    got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, p + got, n - got, offset + static_cast<off_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return 0;
}

int reopen(int fd, int flags) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return ::open(path.c_str(), flags | O_CLOEXEC);
}

}  // namespace vantel::platform_detail
