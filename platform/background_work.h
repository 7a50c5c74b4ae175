// Work the platform layer does on a thread of its own while the program goes
// on: requests whose effect no answer, file or status can show, only when
// the system does what it would do later anyway. A forked child makes no
// requests (the thread is its parent's); without a thread nothing is done.
#pragma once

#include <cstddef>

namespace vantel {

// Asks the disk to start writing out the data written to the file open as FD
// (what reaches the disk before a flush may reach it at any time anyway, so
// the order the flushes give stays as it was). A descriptor closed or reused
// meanwhile at worst starts another file's writing early.
void start_disk_writing(int fd);

// Asks the system for the memory of BYTES at BLOCK, a part of a block that
// map_zeroed gave, ahead of its first use: the memory reads as zeros either
// way, its first touch then finds it ready.
void start_zeroed_memory(void* block, std::size_t bytes);

// Returns when every request made so far is done (for tests).
void wait_for_background_work();

}  // namespace vantel
