// The platform layer's own threads for work that need not hold the program
// up (see background_work.h).
#include "platform/background_work.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/descriptor_io.h"

namespace vantel {

namespace {

struct Request {
    int fd = -1;                     // a file to start writing out (or make durable), or
    void* block = nullptr;           // memory to ask for, or
    BackgroundRead* read = nullptr;  // a read to make
    std::size_t bytes = 0;
    bool durable = false;            // the file's data made durable, when it is still the file of
    dev_t device = 0;                // this device and inode
    ino_t inode = 0;
    bool operator==(const Request&) const = default;
};

// While one stands, threads made by this thread do not take the signals
// that end the process from outside (hang-up, interrupt, quit, terminate):
// the kernel gives those to the program's own thread, whose handlers then
// run between its steps. On a thread beside it, the handler that writes the
// output waiting in the units would write their buffers while the program
// goes on changing them: bytes half changed, or written where others
// belong, could reach the journal.
class OutsideSignalsLeftToTheProgram {
public:
    OutsideSignalsLeftToTheProgram() {
        sigset_t outside;
        sigemptyset(&outside);
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&outside, signal);
        ::pthread_sigmask(SIG_BLOCK, &outside, &before_);
    }
    ~OutsideSignalsLeftToTheProgram() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    OutsideSignalsLeftToTheProgram(const OutsideSignalsLeftToTheProgram&) = delete;
    OutsideSignalsLeftToTheProgram& operator=(const OutsideSignalsLeftToTheProgram&) = delete;

private:
    sigset_t before_{};
};

// The fdatasync of a durable request, through a descriptor of the file that
// is its own (see start_durable_data).
void make_durable(const Request& r) {
    const int fd = platform_detail::reopen(r.fd, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == r.device && st.st_ino == r.inode)
        static_cast<void>(::fdatasync(fd));
    ::close(fd);
}

class BackgroundWork {
public:
    // False when the request cannot be made: no thread, or a forked child.
    bool ask(const Request& request) {
        std::call_once(started_, [this] { start(); });
        if (owner_.load() != ::getpid()) return false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return false;
            if (std::find(waiting_.begin(), waiting_.end(), request) == waiting_.end()) waiting_.push_back(request);
        }
        ready_.notify_all();
        return true;
    }
    void wait_for(const BackgroundRead& read) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&read] { return read.done; });
    }
    void wait_until_idle() {
        if (owner_.load() != ::getpid()) return;
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return waiting_.empty() && !busy_; });
    }

private:
    void start() {
        try {
            const OutsideSignalsLeftToTheProgram outside;
            thread_ = std::thread(&BackgroundWork::run, this);
            owner_.store(::getpid());
        } catch (const std::system_error&) {
            // No thread: the system does the work when it is needed, as without one.
            return;
        }
        // The thread is stopped and joined before the process ends, however
        // main() is left: a thread still running while the process exits
        // races with what the exit tears down.
        static const bool stopped_at_exit = [] { return std::atexit(stop_background_work) == 0; }();
        static_cast<void>(stopped_at_exit);
    }
    void run() {
        Request r;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (r.read != nullptr) r.read->done = true;
                r = Request{};
                busy_ = false;
                ready_.notify_all();
                ready_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
                // What was asked before the stop is done first.
                if (waiting_.empty()) return;
                r = waiting_.front();
                waiting_.pop_front();
                busy_ = true;
            }
            if (BackgroundRead* read = r.read; read != nullptr) {
                read->error = platform_detail::pread_full(read->fd, read->data.data(), read->data.size(),
                                                          read->offset, read->got);
                continue;
            }
            // Only requests: a refusal changes nothing the program relies on.
            if (r.block != nullptr) static_cast<void>(::madvise(r.block, r.bytes, MADV_POPULATE_WRITE));
            else if (r.durable) make_durable(r);
            else static_cast<void>(::sync_file_range(r.fd, 0, 0, SYNC_FILE_RANGE_WRITE));
        }
    }

public:
    // Ends the thread once the requests made are done, and joins it; later
    // requests are not made.
    void stop() {
        std::call_once(started_, [] {});
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        ready_.notify_all();
        if (!thread_.joinable()) return;
        if (owner_.load() == ::getpid()) thread_.join();
        else thread_.detach();  // a forked child has no such thread
        owner_.store(0);
    }

private:
    std::once_flag started_;
    std::thread thread_;
    bool stopping_ = false;
    std::atomic<pid_t> owner_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Request> waiting_;
    bool busy_ = false;  // a request taken and not yet done
};

// Never destroyed: a destructor of another static may still ask for work
// after stop_background_work ended their threads (the request is then not
// made).
// The disk's writing and syncs; memory asked ahead; reads ahead.
BackgroundWork& background() {
    static BackgroundWork* work = new BackgroundWork;
    return *work;
}
BackgroundWork& memory() {
    static BackgroundWork* work = new BackgroundWork;
    return *work;
}
BackgroundWork& reading() {
    static BackgroundWork* work = new BackgroundWork;
    return *work;
}

}  // namespace

void start_disk_writing(int fd) { background().ask(Request{fd, nullptr, nullptr, 0}); }

void start_durable_data(int fd, dev_t device, ino_t inode) {
    background().ask(Request{fd, nullptr, nullptr, 0, true, device, inode});
}

void start_zeroed_memory(void* block, std::size_t bytes) {
    if (block == nullptr || bytes == 0) return;
    // Whole system pages: madvise takes a page-aligned start.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    auto first = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t end = first + bytes;
    first = (first + page - 1) / page * page;
    if (first >= end) return;
    memory().ask(Request{-1, reinterpret_cast<void*>(first), nullptr, end - first});
}

bool start_background_read(BackgroundRead& read) {
    read.done = false;
    read.started = reading().ask(Request{-1, nullptr, &read, 0});
    return read.started;
}

void finish_background_read(BackgroundRead& read) {
    if (!read.started) return;
    reading().wait_for(read);
    read.started = false;
}

struct TaskThread::Thread {
    std::thread thread;
};

TaskThread::TaskThread() : thread_(std::make_unique<Thread>()) {}

TaskThread::~TaskThread() { join(); }

bool TaskThread::start(void (*task)(void*), void* context) {
    join();
    try {
        const OutsideSignalsLeftToTheProgram outside;
        thread_->thread = std::thread(task, context);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void TaskThread::join() {
    if (thread_->thread.joinable()) thread_->thread.join();
}

void stop_background_work() {
    background().stop();
    memory().stop();
    reading().stop();
}

void wait_for_background_work() {
    background().wait_until_idle();
    memory().wait_until_idle();
    reading().wait_until_idle();
}

}  // namespace vantel
