// Byte streams on file descriptors, for the graphics library's plot files and
// its console input: create, write, read and close by descriptor, and a sleep.
//
// What is written to a file made by byte_create (not a terminal or serial
// line) is collected in memory and written in blocks of 64 KiB: when the
// block is full, at byte_flush, before the descriptor is read or waited on,
// at byte_close and when the program ends. A failure to write a block is reported by the
// write that sent it, by every later write and by byte_close.
//
// A test can watch every write (to see how output was cut into pieces) and
// put its own sleep in place of the real one.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantel {

// --- Descriptors -----------------------------------------------------------------------
// Creates PATH (mapped with posix_path) or truncates it, for reading and
// writing with read and write permission; its descriptor, or -1. Its writes
// are collected unless it is a terminal or serial line.
int byte_create(std::string_view path);
// Opens the existing file PATH (mapped with posix_path) for reading; its descriptor, or -1.
int byte_open_read(std::string_view path);
// Writes all N bytes (or collects them); 0 or the errno of the failure.
int byte_write(int fd, const char* bytes, std::size_t n);
// Writes what is collected for the descriptor; 0 or the errno of the failure.
int byte_flush(int fd);
// Reads up to N bytes (after writing what is collected); the count read (0
// at the end of input), or -1.
long byte_read(int fd, char* bytes, std::size_t n);
// Writes what is collected and closes the descriptor; 0 or the errno of the
// first failure to write or of the close.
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
