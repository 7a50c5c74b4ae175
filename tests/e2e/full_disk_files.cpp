// A disk that is full for some files only, for the end-to-end cases: loaded
// into the program with LD_PRELOAD, it makes every write to a file whose name
// ends in $VANTEL_FULL_SUFFIX fail with ENOSPC, as the system does when the
// disk fills, while every other file is written as usual. A case can so fill
// the disk under one output file (an interface file written whole only when
// it is closed) without touching the model file beside it, which a file-size
// limit cannot do when the model file is the larger.
//
// $VANTEL_FULL_SUFFIX may name several endings, separated by colons (the
// model file and its rollback file: ".MOD:.MOD-rollback"). Space reserved
// for such a file (posix_fallocate) is refused as its writes are.
//
// With $VANTEL_FULL_AFTER=n the first n writes (or reservations) to such
// files are made as usual and only the later ones fail: the disk fills in
// the middle of a command. With $VANTEL_KILL_WRITE=n the n-th write to such a
// file ends the process with SIGKILL before anything of it is written (a
// power cut in the middle of writing that file), instead of failing.
//
// With $VANTEL_FAIL_SYNC=n the writes to such files are made and it is their
// n-th and later fsyncs that fail, with EIO: the disk reports an
// input/output error for data it took. (The early fdatasync of the disk's
// writing thread, whose result nothing reads, is left alone: counted, its
// timing would move the failing fsync.)
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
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
    for (const char* from = suffix; *from != '\0';) {
        const char* colon = strchr(from, ':');
        const size_t s = colon != nullptr ? static_cast<size_t>(colon - from) : strlen(from);
        if (s > 0 && static_cast<size_t>(n) >= s && strncmp(path + n - s, from, s) == 0) return true;
        from += colon != nullptr ? s + 1 : s;
    }
    return false;
}

long from_environment(const char* name) {
    const char* value = getenv(name);
    return value == nullptr || *value == '\0' ? 0 : atol(value);
}

// True when the write to FD is to fail as on a full disk; ends the process
// at the write $VANTEL_KILL_WRITE names.
bool refused(int fd) {
    if (!on_full_disk(fd) || from_environment("VANTEL_FAIL_SYNC") > 0) return false;
    static long writes = 0;
    ++writes;
    if (const long kill_at = from_environment("VANTEL_KILL_WRITE"); kill_at > 0) {
        if (writes == kill_at) kill(getpid(), SIGKILL);
        return false;
    }
    return writes > from_environment("VANTEL_FULL_AFTER");
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* p, size_t n) {
    if (refused(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, p, n);
}

ssize_t pwrite(int fd, const void* p, size_t n, off_t offset) {
    if (refused(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, p, n, offset);
}

ssize_t pwrite64(int fd, const void* p, size_t n, off_t offset) {
    if (refused(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, p, n, offset);
}

ssize_t writev(int fd, const struct iovec* v, int count) {
    if (refused(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, v, count);
}

ssize_t pwritev(int fd, const struct iovec* v, int count, off_t offset) {
    if (refused(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev");
    return real(fd, v, count, offset);
}

ssize_t pwritev64(int fd, const struct iovec* v, int count, off_t offset) {
    if (refused(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev64");
    return real(fd, v, count, offset);
}

// True when the fsync of FD is to fail ($VANTEL_FAIL_SYNC).
bool sync_refused(int fd) {
    const long from = from_environment("VANTEL_FAIL_SYNC");
    if (from <= 0 || !on_full_disk(fd)) return false;
    static long syncs = 0;
    return ++syncs >= from;
}

int fsync(int fd) {
    if (sync_refused(fd)) {
        errno = EIO;
        return -1;
    }
    static auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

// posix_fallocate gives the error number back instead of setting errno.
int posix_fallocate(int fd, off_t offset, off_t length) {
    if (refused(fd)) return ENOSPC;
    static auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
    return real(fd, offset, length);
}

int posix_fallocate64(int fd, off_t offset, off_t length) {
    if (refused(fd)) return ENOSPC;
    static auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate64");
    return real(fd, offset, length);
}

}  // extern "C"
