// Byte streams on file descriptors, for the graphics library's plot files and
// its console input: create, write, read and close by descriptor, and a sleep.
//
// A test can watch every write (to see how output was cut into pieces) and
// put its own sleep in place of the real one.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantel {

// --- Descriptors -----------------------------------------------------------------------
// Creates PATH (mapped with posix_path) or truncates it, for reading and
// writing with read and write permission; its descriptor, or -1.
int byte_create(std::string_view path);
// Opens the existing file PATH (mapped with posix_path) for reading; its descriptor, or -1.
int byte_open_read(std::string_view path);
// Writes all N bytes; 0 or the errno of the failure.
int byte_write(int fd, const char* bytes, std::size_t n);
// Reads up to N bytes; the count read (0 at the end of input), or -1.
long byte_read(int fd, char* bytes, std::size_t n);
// Closes the descriptor; 0 or the errno of the failure.
int byte_close(int fd);
// True when the descriptor is a terminal or serial line (not a file or pipe).
bool byte_is_terminal(int fd);
// True when input can be read from the descriptor within MILLISECONDS.
bool byte_wait_readable(int fd, int milliseconds);

// --- Sleep -----------------------------------------------------------------------------------
void sleep_milliseconds(int milliseconds);

// --- Test hooks --------------------------------------------------------------------------------
// Called with the descriptor and size of every write; nullptr to stop.
using ByteWriteObserver = void (*)(int fd, std::size_t n);
void observe_byte_writes(ByteWriteObserver observer);
// Called instead of sleeping; nullptr to sleep again.
using SleepHook = void (*)(int milliseconds);
void override_sleep(SleepHook hook);

}  // namespace vantel
