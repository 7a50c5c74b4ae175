// System services of the platform: the environment, files, directories and
// processes.
//
// Paths come in as the program gives them (Windows form with backslashes and
// drive letters, or POSIX form) and are mapped with posix_path here, at the
// one place where the system is asked. Every routine reports failure through
// its result and never throws; nothing here ever goes through a shell except
// a process whose argument vector names one. File writes that replace a file
// go through a temporary file beside it and a rename, so a failure leaves the
// old file as it was.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// --- Environment -------------------------------------------------------------------
// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> environment_variable(std::string_view name);

// --- Files -------------------------------------------------------------------------
// True when PATH exists and, as asked, can be read and/or written.
bool path_accessible(std::string_view path, bool read, bool write);
// True when PATH is a directory (a symbolic link to one counts).
bool is_directory(std::string_view path);
// The whole contents of a regular file; false when it cannot be read.
bool read_text_file(std::string_view path, std::string& contents);
// Writes the regular files SOURCES one after the other into TARGET: through a
// uniquely named temporary file beside TARGET, checked, then renamed over it.
// A TARGET that existed keeps its permissions. On failure TARGET is unchanged.
bool concatenate_files(std::span<const std::string> sources, std::string_view target);
// Moves FROM to TO, also across file systems. Refused when TO exists.
bool move_file(std::string_view from, std::string_view to);
// Removes a file (not a directory); a symbolic link is removed, not its target.
bool remove_file(std::string_view path);

// One entry of a directory; `directory` is true only for a real directory
// (a symbolic link to a directory is not one).
struct DirectoryEntry {
    std::string name;
    bool directory = false;
};
// The entries of DIRECTORY ("" the current one) without "." and "..", sorted by name.
bool list_directory(std::string_view directory, std::vector<DirectoryEntry>& entries);

// --- Directories -------------------------------------------------------------------
bool make_directory(std::string_view path);
bool change_directory(std::string_view path);
// The current directory; nullopt when the system cannot tell.
std::optional<std::string> current_directory();
// Removes DIRECTORY with everything in it. Fails at once when DIRECTORY cannot
// be opened as a directory (a symbolic link is refused); symbolic links inside
// are removed as links and never followed. The current directory is unchanged.
bool remove_tree(std::string_view directory);

// --- Processes ---------------------------------------------------------------------
// Starts the program ARGV[0] (a path; no search, no shell) with the argument
// vector ARGV. With WAIT, returns once it has ended and RESULT is its exit
// status (128 + the signal number when a signal ended it); without, RESULT is
// its process number for process_finished. False when it could not be started.
bool start_process(std::span<const std::string> argv, bool wait, int& result);
// True, with its exit status, once the process started without waiting has ended.
bool process_finished(int process, int& exit_status);
// Processor seconds (user and system) of all ended child processes that were
// waited for so far; the difference around a waited-for run is that run's time.
double children_processor_seconds();
// The largest peak resident size (KiB) of the ended child processes waited
// for so far: a process that starts one run and waits for it reads that run's.
long children_peak_kib();

}  // namespace vantel
