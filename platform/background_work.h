// Work the platform layer does on threads of its own while the program goes
// on. Requests to the system whose effect no answer, file or status can show
// (the system does what it would do later anyway) go to two threads: the
// disk's writing and syncs to one, memory asked ahead to the other, so that
// memory about to be touched never waits behind a sync of the disk; reads of
// a file the program takes in order go to a third, so that a read never
// waits behind such a request. A forked child makes no requests (the threads
// are its parent's); without a thread the requests are not made, and a read
// is left to the caller. The program's own tasks beside it (TaskThread) are
// made here too: the one place threads are made.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace vantel {

// Asks the disk to start writing out the data written to the file open as FD
// (what reaches the disk before a flush may reach it at any time anyway, so
// the order the flushes give stays as it was). A descriptor closed or reused
// meanwhile at worst starts another file's writing early.
void start_disk_writing(int fd);

// Makes the data written so far to the file open as FD, whose device and
// inode are DEVICE and INODE, durable (fdatasync), through a descriptor of
// its own: a later sync of the file then waits only for what was written
// after it. A sync reports a write error once to each open file description,
// so the program's own sync still sees every error. A descriptor closed or
// reused for another file meanwhile is left alone.
void start_durable_data(int fd, dev_t device, ino_t inode);

// Asks the system for the memory of BYTES at BLOCK, a part of a block that
// map_zeroed gave, ahead of its first use: the memory reads as zeros either
// way, its first touch then finds it ready.
void start_zeroed_memory(void* block, std::size_t bytes);

// A read of data.size() bytes at `offset` of the file open as `fd`, made on
// the reading thread while the program goes on: the part of a file a reader
// will take next. The caller keeps the descriptor open and leaves the read
// alone between start_background_read and finish_background_read.
struct BackgroundRead {
    int fd = -1;
    off_t offset = 0;
    std::vector<char> data;
    std::size_t got = 0;  // bytes read: fewer than data.size() only at the end of the file
    int error = 0;        // the errno of a failed read, else 0
    bool started = false;
    bool done = false;    // set by the reading thread
};
// Starts READ: false, nothing started, when there is no thread to make it.
bool start_background_read(BackgroundRead& read);
// Returns when READ, if started, is done; it is then no longer started.
void finish_background_read(BackgroundRead& read);

// A task of the program's own that runs on a thread beside it, such as a
// reader that takes a file ahead of the program: the caller shares nothing
// with it but what it hands over under a lock of its own, and joins it
// before it uses what the task leaves.
class TaskThread {
public:
    TaskThread();
    ~TaskThread();  // joins the task
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;
    // Runs TASK(CONTEXT) on a thread of its own: false, nothing started,
    // when no thread can be made.
    bool start(void (*task)(void*), void* context);
    // Returns when the task started last has ended.
    void join();

private:
    struct Thread;
    std::unique_ptr<Thread> thread_;
};

// Ends the threads of the requests once what was asked is done, and joins
// them; later requests are not made. Runs at the exit of the process, once
// a thread was made.
void stop_background_work();

// Returns when every request made so far is done (for tests).
void wait_for_background_work();

}  // namespace vantel
