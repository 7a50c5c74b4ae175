/*
 * Carries out environment, file, directory and process requests with direct system calls, mapping
 * the paths it is given with posix_path first. One reading loop hands pieces of a file to a
 * callback; read_text_file and concatenate_files both use it, and move_file falls back on
 * concatenate_files when a rename cannot cross file systems. Trees are removed through open
 * directory descriptors by two helpers that call each other. A process started without waiting is
 * collected later by process_finished, and the usage figures count a child only once it has been
 * collected. Output parameters are set only on success.
 */
#include "platform/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>  // renameat2
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/descriptor_io.h"
#include "platform/paths.h"
#include "platform/units.h"
#include "platform/windows.h"

extern char** environ;

namespace vantel {

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    // Takes ownership of fd. A negative value, as a failed open returns, is accepted and never
    // closed, so callers test get() afterwards.
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool close() {
        // The member is cleared before the close, so the destructor cannot close the same number
        // again after the system has given it to another file. A second call finds -1 and returns
        // true.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads the whole of the regular file at `path` (already mapped), handing
// each piece to `take`, which returns false to stop with a failure.
template <class Take>
bool read_regular_file(const std::string& path, Take take) {
    Descriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return false;
    struct stat st {};
    // The type is checked on the open descriptor, not on the path, so the file checked is the file
    // read.
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A signal that arrives before any byte was read is no failure; the read is simply
            // repeated.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!take(buffer, static_cast<std::size_t>(n))) return false;
    }
}

mode_t current_umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Turns a waitpid status into one number: a normal exit with code 3 gives 3, an end by signal 9
// gives 128 + 9 = 137.
int exit_status_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return status;
}

// Declared ahead because it and remove_entry call each other, one level of the tree at a time.
bool remove_directory_contents(int dir_fd);

// Removes one entry of the open directory `dir_fd`, a directory with all it holds.
bool remove_entry(int dir_fd, const char* name) {
    struct stat st {};
    // The entry itself is examined, not what a link points to, so a symbolic link to a directory
    // goes to the plain unlink below.
    if (::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlinkat(dir_fd, name, 0) == 0;
    // O_NOFOLLOW makes the open fail if the name has become a symbolic link since the check above,
    // so the removal stays inside the tree.
    Descriptor sub(::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.get() < 0) return false;
    const bool emptied = remove_directory_contents(sub.get());
    sub.close();
    return emptied && ::unlinkat(dir_fd, name, AT_REMOVEDIR) == 0;
}

bool remove_directory_contents(int dir_fd) {
    // fdopendir takes over the descriptor it gets and closedir closes it. The duplicate is spent
    // on the listing, leaving dir_fd open for the removals.
    const int listing_fd = ::dup(dir_fd);
    if (listing_fd < 0) return false;
    DIR* dir = ::fdopendir(listing_fd);
    if (dir == nullptr) {
        ::close(listing_fd);
        return false;
    }
    // Names first, removals after: the directory is not changed while it is read.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    bool ok = true;
    // remove_entry stands before && so that it runs for each name even after a failure; one entry
    // that cannot be removed does not keep the others.
    for (const std::string& name : names) ok = remove_entry(dir_fd, name.c_str()) && ok;
    return ok;
}

}  // namespace

// --- Environment ---------------------------------------------------------------------

std::optional<std::string> environment_variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// --- Files ---------------------------------------------------------------------------

bool path_accessible(std::string_view path, bool read, bool write) {
    const int mode = (read ? R_OK : 0) | (write ? W_OK : 0);
    return ::access(posix_path(path).c_str(), mode == 0 ? F_OK : mode) == 0;
}

bool is_directory(std::string_view path) {
    struct stat st {};
    return ::stat(posix_path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool read_text_file(std::string_view path, std::string& contents) {
    // Gathered in a local string, so a read that fails halfway leaves the caller's contents
    // untouched.
    std::string text;
    const bool read = read_regular_file(posix_path(path), [&](const char* data, std::size_t size) {
        text.append(data, size);
        return true;
    });
    if (read) contents = std::move(text);
    return read;
}

// The target is not touched until the final rename, so it may also be one of the sources. With no
// sources the result is an empty file.
bool concatenate_files(std::span<const std::string> sources, std::string_view target) {
    const std::string to = posix_path(target);
    if (to.empty()) return false;
    // The temporary file lies beside the target, so that the rename stays on one file system.
    std::string temporary = to + ".XXXXXX";
    Descriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0) return false;
    bool ok = true;
    long long copied = 0;
    const auto copy = [&](const char* data, std::size_t size) {
        copied += static_cast<long long>(size);
        return platform_detail::write_all(out.get(), data, size) == 0;
    };
    for (const std::string& source : sources) {
        if (!read_regular_file(posix_path(source), copy)) {
            ok = false;
            break;
        }
    }
    struct stat st {};
    // The size of the temporary file must equal the bytes handed over before it may replace the
    // target.
    ok = ok && ::fstat(out.get(), &st) == 0 && st.st_size == copied;
    struct stat old {};
    // mkostemp creates the file readable and writable by its owner only, so the mode is set
    // explicitly: the old target's, or for a new one what an ordinary create would give, such as
    // 0666 with umask 022 giving 0644.
    const mode_t mode =
        ::stat(to.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~current_umask());
    ok = ok && ::fchmod(out.get(), mode) == 0;
    // close() stands first so that it runs even after a failure, and its own error still prevents
    // the rename.
    ok = out.close() && ok;
    ok = ok && ::rename(temporary.c_str(), to.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool move_file(std::string_view from, std::string_view to) {
    const std::string source = posix_path(from);
    const std::string target = posix_path(to);
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0) return false;
    // The kernel checks for an existing target and renames in one step, so no file can appear at
    // the target in between.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the no-replace rename: check, then rename.
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0) return false;
        if (::rename(source.c_str(), target.c_str()) == 0) return true;
    }
    // errno still comes from whichever rename failed last. Only a regular file is copied across
    // file systems; a directory or symbolic link is refused.
    if (errno != EXDEV || !S_ISREG(st.st_mode)) return false;
    // Another file system: copy, then remove the source.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) return false;
    const std::string sources[] = {source};
    if (!concatenate_files(sources, target)) return false;
    return ::unlink(source.c_str()) == 0;
}

bool remove_file(std::string_view path) {
    const std::string p = posix_path(path);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(p.c_str()) == 0;
}

bool list_directory(std::string_view directory, std::vector<DirectoryEntry>& entries) {
    std::string dir = posix_path(directory);
    if (dir.empty()) dir.assign(1, '.');
    DIR* handle = ::opendir(dir.c_str());
    if (handle == nullptr) return false;
    const int dir_fd = ::dirfd(handle);
    std::vector<DirectoryEntry> found;
    while (const dirent* entry = ::readdir(handle)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // An entry whose status cannot be read is still listed, as not a directory.
        const bool directory_entry =
            ::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        found.push_back({std::string(name), directory_entry});
    }
    ::closedir(handle);
    // Names compare byte by byte, whatever the locale: "B" comes before "a".
    std::sort(found.begin(), found.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    entries = std::move(found);
    return true;
}

// --- Directories ---------------------------------------------------------------------

bool make_directory(std::string_view path) { return ::mkdir(posix_path(path).c_str(), 0777) == 0; }

bool change_directory(std::string_view path) { return ::chdir(posix_path(path).c_str()) == 0; }

std::optional<std::string> current_directory() {
    std::string buffer(256, '\0');
    for (;;) {
        // The buffer doubles while the path does not fit (256, 512, 1024 and so on); any other
        // error ends the search. On success it is cut at the terminating null.
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(std::strlen(buffer.c_str()));
            return buffer;
        }
        if (errno != ERANGE) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

bool remove_tree(std::string_view directory) {
    const std::string dir = posix_path(directory);
    if (dir.empty()) return false;
    Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return false;
    const bool emptied = remove_directory_contents(fd.get());
    fd.close();
    // rmdir succeeds only on an empty directory, so it is tried only when all the contents are
    // gone.
    return emptied && ::rmdir(dir.c_str()) == 0;
}

// --- Processes -----------------------------------------------------------------------

bool start_process(std::span<const std::string> argv, bool wait, int& result) {
    if (argv.empty() || argv[0].empty()) return false;
    // The mapped path is what gets executed, while the program sees argv[0] as the caller wrote
    // it.
    const std::string program = posix_path(argv[0]);
    std::vector<std::string> arguments(argv.begin(), argv.end());
    std::vector<char*> pointers;
    // posix_spawn wants writable, null-terminated strings. The pointers lead into the copies in
    // arguments, which must not be changed or resized before the call.
    for (std::string& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // The process may write to the same standard output, or read the run log.
    release_waiting_output();
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, pointers.data(), environ) != 0) {
        return false;
    }
    // The child stays uncollected here; process_finished must be called with this number until it
    // returns true.
    if (!wait) {
        result = pid;
        return true;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    result = exit_status_of(status);
    return true;
}

bool process_finished(int process, int& exit_status) {
    int status = 0;
    // WNOHANG makes this a poll: waitpid returns 0 while the child runs and -1 when there is no
    // such child to collect. Both give false, so the status of a process is delivered once only.
    const pid_t done = ::waitpid(process, &status, WNOHANG);
    if (done != process) return false;
    exit_status = exit_status_of(status);
    return true;
}

double children_processor_seconds() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0.0;
    // Whole seconds plus microseconds: 1 s and 500000 µs give 1.5.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long children_peak_kib() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0;
    // A maximum, not a sum, and it never falls: after a child that peaked at 500 KiB, one that
    // peaks at 200 still reads 500.
    return usage.ru_maxrss;
}

}  // namespace vantel
