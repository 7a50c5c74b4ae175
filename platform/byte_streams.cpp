#include "platform/byte_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/descriptor_io.h"
#include "platform/paths.h"

namespace vantel {

namespace {

ByteWriteObserver write_observer = nullptr;
SleepHook sleep_hook = nullptr;

}  // namespace

int byte_create(std::string_view path) {
    const std::string name = posix_path(path);
    if (name.empty()) return -1;
    int fd = -1;
    do {
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
                    S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : fd;
}

int byte_open_read(std::string_view path) {
    const std::string name = posix_path(path);
    if (name.empty()) return -1;
    int fd = -1;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : fd;
}

int byte_write(int fd, const char* bytes, std::size_t n) {
    if (write_observer != nullptr) write_observer(fd, n);
    return platform_detail::write_all(fd, bytes, n);
}

long byte_read(int fd, char* bytes, std::size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd, bytes, n);
        if (r >= 0) return static_cast<long>(r);
        if (errno != EINTR) return -1;
    }
}

int byte_close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

bool byte_is_terminal(int fd) { return fd >= 0 && ::isatty(fd) == 1; }

bool byte_wait_readable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, milliseconds);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & (POLLIN | POLLHUP)) != 0;
}

void sleep_milliseconds(int milliseconds) {
    if (sleep_hook != nullptr) {
        sleep_hook(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void observe_byte_writes(ByteWriteObserver observer) { write_observer = observer; }

void override_sleep(SleepHook hook) { sleep_hook = hook; }

}  // namespace vantel
