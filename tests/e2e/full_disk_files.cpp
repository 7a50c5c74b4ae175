// A disk that is full for some files only, for the end-to-end cases: loaded
// into the program with LD_PRELOAD, it makes every write to a file whose name
// ends in $VANTEL_FULL_SUFFIX fail with ENOSPC, as the system does when the
// disk fills, while every other file is written as usual. A case can so fill
// the disk under one output file (an interface file written whole only when
// it is closed) without touching the model file beside it, which a file-size
// limit cannot do when the model file is the larger.
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool on_full_disk(int fd) {
    const char* suffix = getenv("VANTEL_FULL_SUFFIX");
    if (suffix == nullptr || *suffix == '\0') return false;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const size_t s = strlen(suffix);
    return static_cast<size_t>(n) >= s && strcmp(path + n - s, suffix) == 0;
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* p, size_t n) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, p, n);
}

ssize_t pwrite(int fd, const void* p, size_t n, off_t offset) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, p, n, offset);
}

ssize_t pwrite64(int fd, const void* p, size_t n, off_t offset) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, p, n, offset);
}

ssize_t writev(int fd, const struct iovec* v, int count) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, v, count);
}

}  // extern "C"
