#include "platform/byte_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/paths.h"
#include "platform/units.h"

namespace vantel {

namespace {

ByteWriteObserver write_observer = nullptr;
SleepHook sleep_hook = nullptr;

// The bytes written to a file made by byte_create, collected in memory and
// written in blocks: a plot file is written in small pieces, and one system
// call for each would cost more than making the piece. ERROR keeps the first
// failure of a block, so that byte_close still reports it.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

struct WriteBlock {
    std::unique_ptr<char[]> bytes = std::make_unique<char[]>(kBlockBytes);
    std::size_t used = 0;
    int error = 0;
};

// The blocks by descriptor.
class WriteBlocks {
public:
    // Writes what is collected for every descriptor.
    void write_all_blocks() {
        for (std::size_t fd = 0; fd < blocks_.size(); ++fd) {
            if (blocks_[fd]) write_block(static_cast<int>(fd), *blocks_[fd]);
        }
    }

    WriteBlock* find(int fd) {
        return fd >= 0 && static_cast<std::size_t>(fd) < blocks_.size() ? blocks_[static_cast<std::size_t>(fd)].get()
                                                                      : nullptr;
    }
    void add(int fd) {
        const auto i = static_cast<std::size_t>(fd);
        if (i >= blocks_.size()) blocks_.resize(i + 1);
        blocks_[i] = std::make_unique<WriteBlock>();
    }
    void remove(int fd) {
        if (find(fd) != nullptr) blocks_[static_cast<std::size_t>(fd)].reset();
    }

    // Writes what is collected; 0 or the errno of this or an earlier failure.
    static int write_block(int fd, WriteBlock& b) {
        if (b.error == 0 && b.used > 0) b.error = platform_detail::write_all(fd, b.bytes.get(), b.used);
        b.used = 0;
        return b.error;
    }

private:
    std::vector<std::unique_ptr<WriteBlock>> blocks_;
};

// The one table, never destroyed, so that a file closed by another object's
// destructor at the end of the program still finds it; what is collected
// for files left open is written when the program ends.
WriteBlocks& write_blocks() {
    static WriteBlocks* const blocks = [] {
        auto* table = new WriteBlocks;
        std::atexit([] { write_blocks().write_all_blocks(); });
        return table;
    }();
    return *blocks;
}

// Writes what is collected for FD; 0 or the errno of a failure.
int write_collected(int fd) {
    WriteBlock* b = write_blocks().find(fd);
    return b == nullptr ? 0 : WriteBlocks::write_block(fd, *b);
}

}  // namespace

int byte_create(std::string_view path) {
    const std::string name = posix_path(path);
    if (name.empty()) return -1;
    int fd = -1;
    do {
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
                    S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // A terminal or serial line (a live plotter) must see each piece when it is written.
    if (::isatty(fd) != 1) write_blocks().add(fd);
    return fd;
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
    WriteBlock* b = write_blocks().find(fd);
    if (b == nullptr) return platform_detail::write_all(fd, bytes, n);
    if (b->error != 0) return b->error;
    if (n > kBlockBytes - b->used) {
        if (WriteBlocks::write_block(fd, *b) != 0) return b->error;
        if (n >= kBlockBytes) {
            b->error = platform_detail::write_all(fd, bytes, n);
            return b->error;
        }
    }
    if (n > 0) std::memcpy(b->bytes.get() + b->used, bytes, n);
    b->used += n;
    return 0;
}

int byte_flush(int fd) { return write_collected(fd); }

long byte_read(int fd, char* bytes, std::size_t n) {
    write_collected(fd);  // a failure stays for byte_close to report
    release_waiting_output();  // the read may wait for someone who reads them
    for (;;) {
        const ssize_t r = ::read(fd, bytes, n);
        if (r >= 0) return static_cast<long>(r);
        if (errno != EINTR) return -1;
    }
}

int byte_close(int fd) {
    const int written = write_collected(fd);
    write_blocks().remove(fd);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    return written != 0 ? written : closed;
}

bool byte_is_terminal(int fd) { return fd >= 0 && ::isatty(fd) == 1; }

bool byte_wait_readable(int fd, int milliseconds) {
    // The answer awaited may be to what is still collected or waits for standard output.
    write_collected(fd);
    release_waiting_output();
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
