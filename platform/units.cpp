// Connection of numbered units to files: open, close, queries, the mapping of
// system errors onto the input/output error table and the test hooks.
#include "platform/units.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <iterator>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/paths.h"
#include "platform/unit_table.h"
#include "platform/windows.h"

namespace vantel {

using unit_detail::Connection;
using unit_detail::Unit;
using unit_detail::find_unit;

namespace {

struct UnitLayer {
    // Changed by the program's thread alone; a look-up on another thread (a
    // reader that owns its unit while it runs) goes through it under
    // list_mutex, which every change holds.
    std::vector<std::unique_ptr<Unit>> units;
    std::mutex list_mutex;
    // Counts the units that left the list: a unit found earlier still stands
    // while the count is the same (see LastFound).
    std::atomic<unsigned> departures{0};
    int write_countdown = 0;  // > 0: the write that brings it to 0 fails
    int write_failure_status = io_status::write_error;
    int kill_countdown = 0;  // > 0: the write that brings it to 0 ends the process
    // From the environment, for runs of the whole program that test the save
    // path: VANTEL_KILL_AT=n ends the process at the n-th record written to
    // a direct-access file (the model and its rollback file), write of a
    // text file's buffer (a journal line goes out so), flush to disk or
    // removal of a file; VANTEL_FULL_AT=n makes the n-th write to any file
    // and every later one fail as on a full disk.
    int step_countdown = 0;
    int full_countdown = 0;
    bool full = false;
    bool honour_write_through = true;
};

// The units each thread found last: a writer of many records looks up the
// same unit for each, and a command read goes round a few units in turn (the
// command file, the terminal's run log, the journal), so each unit number
// keeps a slot of its own by its remainder. Each thread keeps its own, as a
// reader thread may read one file while the program writes others; a unit
// found holds while no unit has left the list since it was found.
struct LastFound {
    Unit* unit = nullptr;
    unsigned departures = 0;
};
constexpr unsigned kFoundSlots = 8;
thread_local std::array<LastFound, kFoundSlots> last_found;

// A unit leaves the list: what every thread found last is forgotten.
void unit_departs(UnitLayer& l) { l.departures.fetch_add(1, std::memory_order_relaxed); }

int countdown_from_environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return 0;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    return end != value && *end == '\0' && n > 0 && n <= INT_MAX ? static_cast<int>(n) : 0;
}

std::unique_ptr<Unit> standard_unit(int number) {
    auto u = std::make_unique<Unit>();
    u->number = number;
    if (number == 5) {
        u->connection = Connection::StandardInput;
        u->fd = STDIN_FILENO;
        u->can_read = true;
        struct stat st {};
        u->regular = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode);
    } else {
        u->connection = Connection::StandardOutput;
        u->fd = STDOUT_FILENO;
        u->can_write = true;
    }
    return u;
}

void connect_standard_units(UnitLayer& layer) {
    layer.units.push_back(standard_unit(5));
    layer.units.push_back(standard_unit(6));
}

UnitLayer& layer() {
    static UnitLayer* l = [] {
        auto* created = new UnitLayer;  // lives for the process, so it can be flushed at exit
        connect_standard_units(*created);
        // A write past a file-size limit fails (EFBIG) as one on a full disk
        // does, instead of ending the process with every file as it stood.
        ::signal(SIGXFSZ, SIG_IGN);
        created->step_countdown = countdown_from_environment("VANTEL_KILL_AT");
        created->full_countdown = countdown_from_environment("VANTEL_FULL_AT");
        std::atexit(flush_all_units);   // buffered records reach their files however the run ends
        return created;
    }();
    return *l;
}

// Retries a system call interrupted by a signal.
template <typename Call>
auto retry(Call call) {
    for (;;) {
        auto r = call();
        if (r >= 0 || errno != EINTR) return r;
    }
}

std::string scratch_directory() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && *tmp != '\0') return tmp;
    return "/tmp";
}

// Opens the system file for `spec`; returns the descriptor or -1 with errno.
int open_descriptor(const std::string& path, const UnitSpec& spec, bool& can_read, bool& can_write) {
    int create = 0;
    switch (spec.status) {
        case UnitStatus::Old: create = 0; break;
        case UnitStatus::New: create = O_CREAT | O_EXCL; break;
        case UnitStatus::Unknown: create = O_CREAT; break;
        case UnitStatus::Replace: create = O_CREAT | O_TRUNC; break;
        case UnitStatus::Scratch: create = O_CREAT | O_EXCL; break;
    }
    const int common = create | O_CLOEXEC;
    auto attempt = [&](int mode, bool r, bool w) {
        int fd = retry([&] { return ::open(path.c_str(), mode | common, 0666); });
        if (fd >= 0) {
            can_read = r;
            can_write = w;
        }
        return fd;
    };
    switch (spec.action) {
        case UnitAction::Read: return attempt(O_RDONLY, true, false);
        case UnitAction::ReadWrite: return attempt(O_RDWR, true, true);
        case UnitAction::Write: {
            // Read access as well when the file allows it, so that backspace works.
            int fd = attempt(O_RDWR, true, true);
            if (fd < 0 && errno == EACCES) fd = attempt(O_WRONLY, false, true);
            if (fd >= 0) can_read = false;
            return fd;
        }
        case UnitAction::Unspecified: {
            int fd = attempt(O_RDWR, true, true);
            const bool may_fall_back = spec.status == UnitStatus::Old || spec.status == UnitStatus::Unknown;
            if (fd < 0 && may_fall_back && (errno == EACCES || errno == EROFS)) {
                fd = attempt(O_RDONLY, true, false);
                if (fd < 0 && errno == EACCES) fd = attempt(O_WRONLY, false, true);
            }
            return fd;
        }
    }
    errno = EINVAL;
    return -1;
}

// Makes an unnamed scratch file; returns the descriptor or -1 with errno.
int open_scratch() {
    std::string name = scratch_directory() + "/vantel-scratch-XXXXXX";
    int fd = retry([&] { return ::mkostemp(name.data(), O_CLOEXEC); });
    if (fd < 0) return -1;
    ::unlink(name.c_str());  // gone from the directory now; the data lives until close
    return fd;
}

// Units whose records wait for the program's next wait (kept_until_wait),
// in slots a signal handler can walk: a unit takes a free slot at its open
// and leaves it at its close. With every slot taken a unit writes through.
constexpr std::size_t kWaitingSlots = 8;
std::atomic<Unit*> waiting_units[kWaitingSlots];

bool take_waiting_slot(Unit* u) {
    for (auto& slot : waiting_units) {
        if (slot.load(std::memory_order_relaxed) == nullptr) {
            slot.store(u, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

void leave_waiting_slot(const Unit* u) {
    for (auto& slot : waiting_units)
        if (slot.load(std::memory_order_relaxed) == u) slot.store(nullptr, std::memory_order_relaxed);
}

// The signals that end the process and that a handler can see, with the
// actions they had before the handler took them.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction earlier_actions[std::size(kEndingSignals)];

// Writes what waits for standard output and in the waiting units with no
// more than write calls, then lets the signal do what it did before: a fault
// is met again when the instruction that caused it runs once more, any other
// signal is raised again.
extern "C" void write_waiting_output_and_end(int signal, siginfo_t* info, void*) {
    const int saved_errno = errno;
    console_flush_at_signal();
    for (auto& slot : waiting_units) {
        Unit* u = slot.load(std::memory_order_relaxed);
        if (u == nullptr || !u->dirty) continue;
        (void)platform_detail::pwrite_all(u->fd, u->data.data(), u->len, u->start);
        u->dirty = false;
    }
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal) ::sigaction(signal, &earlier_actions[i], nullptr);
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
    if (!fault || info == nullptr || info->si_code <= 0) ::raise(signal);
    errno = saved_errno;
}

int close_file(Unit& u, UnitDisposition disposition) {
    leave_waiting_slot(&u);
    unit_detail::drop_read_ahead(u);
    int status = unit_detail::flush_file(u);
    if (::close(u.fd) != 0 && status == io_status::ok && errno != EINTR)
        status = iostat_from_errno(errno, UnitOperation::Close);
    u.fd = -1;
    if (disposition == UnitDisposition::Delete && !u.scratch && !u.path.empty()) {
        unit_detail::simulated_step();
        if (::unlink(u.path.c_str()) != 0 && status == io_status::ok)
            status = iostat_from_errno(errno, UnitOperation::Close);
    }
    return status;
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

// The paths in PATH's directory whose names equal PATH's name but for the
// letter case, in directory order.
std::vector<std::string> paths_differing_in_case(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = slash == std::string::npos ? std::string() : directory;
    std::vector<std::string> found;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return found;
    while (const dirent* entry = ::readdir(dir)) {
        if (same_ignoring_case(entry->d_name, name)) found.push_back(prefix + entry->d_name);
    }
    ::closedir(dir);
    return found;
}

// PATH when it names an existing file; else the one file of its directory
// whose name differs from it only in letter case; else PATH.
std::string existing_path(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
    const std::vector<std::string> found = paths_differing_in_case(path);
    return found.size() == 1 ? found.front() : path;
}

}  // namespace

namespace unit_detail {

Unit* find_unit(int number) {
    UnitLayer& l = layer();
    Unit* found = nullptr;
    const unsigned departures = l.departures.load(std::memory_order_relaxed);
    LastFound& last = last_found[static_cast<unsigned>(number) % kFoundSlots];
    if (last.unit != nullptr && last.departures == departures && last.unit->number == number) {
        found = last.unit;
    } else {
        const std::lock_guard<std::mutex> lock(l.list_mutex);
        for (auto& u : l.units) {
            if (u->number == number) {
                found = u.get();
                last = {found, departures};
                break;
            }
        }
    }
    // Whatever the caller does with the unit, room lent on it is taken back first.
    if (found != nullptr && found->room != nullptr) take_back_room(*found);
    return found;
}

int simulated_write_failure() {
    UnitLayer& l = layer();
    if (l.kill_countdown > 0 && --l.kill_countdown == 0) ::_exit(137);  // as SIGKILL: nothing flushed
    if (l.full_countdown > 0 && --l.full_countdown == 0) l.full = true;
    if (l.full) return io_status::no_space;
    if (l.write_countdown > 0 && --l.write_countdown == 0) return l.write_failure_status;
    return io_status::ok;
}

bool simulated_failure_pending() {
    const UnitLayer& l = layer();
    return l.kill_countdown > 0 || l.full_countdown > 0 || l.full || l.write_countdown > 0;
}

void simulated_step() {
    UnitLayer& l = layer();
    if (l.step_countdown > 0 && --l.step_countdown == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace unit_detail

int iostat_from_errno(int error, UnitOperation operation) {
    switch (error) {
        case 0: return io_status::ok;
        case ENOENT: return io_status::file_not_found;
        case EEXIST: return io_status::file_already_exists;
        case EACCES:
        case EPERM: return io_status::access_not_allowed;
        case EROFS:
        case ETXTBSY: return io_status::file_readonly_or_locked;
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return io_status::no_space;
        case EMFILE:
        case ENFILE: return io_status::too_many_open_files;
        case ENOMEM: return io_status::insufficient_memory;
        case ENXIO:
        case ENODEV: return io_status::no_such_device;
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
        case ELOOP: return io_status::file_name_error;
        default: break;
    }
    switch (operation) {
        case UnitOperation::Open: return io_status::open_failure;
        case UnitOperation::Close: return io_status::close_error;
        case UnitOperation::Read: return io_status::read_error;
        case UnitOperation::Write: return io_status::write_error;
        case UnitOperation::Backspace: return io_status::backspace_error;
        case UnitOperation::Endfile: return io_status::endfile_error;
    }
    return io_status::open_failure;
}

int open_unit(int unit, const UnitSpec& spec) {
    if (unit < 0) return io_status::invalid_unit;
    if (spec.record_length < 0 || (spec.access == UnitAccess::Direct && spec.record_length == 0))
        return io_status::open_keyword_error;

    const bool scratch = spec.status == UnitStatus::Scratch;
    const bool second_reader = spec.second_reader && spec.action == UnitAction::Read;
    std::string path;
    if (!scratch) {
        path = posix_path(spec.file);
        if (path.empty()) return io_status::file_name_error;
        // File names on this platform are case-sensitive, the command
        // language's are not: an existing file is found whatever its case.
        if (spec.status == UnitStatus::Old) path = existing_path(path);
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !second_reader) {
            for (auto& other : layer().units) {
                if (other->number != unit && other->connection == Connection::File && !other->scratch &&
                    !other->second_reader &&
                    other->device == st.st_dev && other->inode == st.st_ino)
                    return io_status::unit_already_open;
            }
        }
    }

    if (find_unit(unit) != nullptr) {
        const int status = close_unit(unit);
        if (status != io_status::ok) return status;
    }

    auto u = std::make_unique<Unit>();
    u->number = unit;
    u->scratch = scratch;
    u->second_reader = second_reader;
    u->access = spec.access;
    u->form = spec.form;
    u->record_length = spec.record_length;
    u->write_through = (spec.write_through || spec.kept_until_wait) && spec.access == UnitAccess::Sequential &&
                       layer().honour_write_through;
    if (u->write_through && spec.kept_until_wait && take_waiting_slot(u.get())) {
        u->write_through = false;
        u->kept_until_wait = true;
        keep_waiting_output_on_signals();
    }
    if (scratch) {
        u->fd = open_scratch();
        u->can_read = u->can_write = true;
    } else {
        u->fd = open_descriptor(path, spec, u->can_read, u->can_write);
    }
    if (u->fd < 0) {
        const int error = errno;
        leave_waiting_slot(u.get());
        return iostat_from_errno(error, UnitOperation::Open);
    }

    struct stat st {};
    if (::fstat(u->fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(u->fd);
        leave_waiting_slot(u.get());
        return iostat_from_errno(error, UnitOperation::Open);
    }
    u->path = std::move(path);
    u->device = st.st_dev;
    u->inode = st.st_ino;
    u->regular = S_ISREG(st.st_mode);
    u->size = u->on_disk = st.st_size;
    u->pos = (spec.position == UnitPosition::Append && spec.access == UnitAccess::Sequential) ? u->size : 0;

    if (unit == 5 || unit == 6) {
        auto& units = layer().units;
        const std::lock_guard<std::mutex> lock(layer().list_mutex);
        unit_departs(layer());
        std::erase_if(units, [unit](const std::unique_ptr<Unit>& x) { return x->number == unit; });
    }
    const std::lock_guard<std::mutex> lock(layer().list_mutex);
    layer().units.push_back(std::move(u));
    return io_status::ok;
}

int close_unit(int unit, UnitDisposition disposition) {
    if (unit < 0) return io_status::invalid_unit;
    auto& units = layer().units;
    for (std::size_t i = 0; i < units.size(); ++i) {
        Unit& u = *units[i];
        if (u.number != unit) continue;
        if (u.connection != Connection::File) return io_status::ok;  // standard streams stay connected
        const int status = close_file(u, disposition);
        const std::lock_guard<std::mutex> lock(layer().list_mutex);
        unit_departs(layer());
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
        if (unit == 5 || unit == 6) units.push_back(standard_unit(unit));
        return status;
    }
    return io_status::ok;
}

int lock_unit(int unit) {
    if (unit < 0) return io_status::invalid_unit;
    const Unit* u = find_unit(unit);
    if (u == nullptr) return io_status::open_required;
    if (u->connection != Connection::File) return io_status::ok;
    // flock, not fcntl: its lock belongs to this open file description, so
    // no other descriptor the process opens and closes on the file drops it.
    if (retry([&] { return ::flock(u->fd, LOCK_EX | LOCK_NB); }) == 0) return io_status::ok;
    if (errno == EWOULDBLOCK) return io_status::file_readonly_or_locked;
    // A file system without locks leaves the file usable, unlocked.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return io_status::ok;
    return iostat_from_errno(errno, UnitOperation::Open);
}

bool unit_is_open(int unit) { return find_unit(unit) != nullptr; }

bool unit_is_terminal(int unit) {
    const Unit* u = find_unit(unit);
    return u != nullptr && u->fd >= 0 && ::isatty(u->fd) == 1;
}

bool unit_is_regular_file(int unit) {
    const Unit* u = find_unit(unit);
    return u != nullptr && u->regular;
}

int unit_of_file(std::string_view file) {
    const std::string path = existing_path(posix_path(file));
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
    for (auto& u : layer().units) {
        if (u->connection == Connection::File && !u->scratch && !u->second_reader && u->device == st.st_dev &&
            u->inode == st.st_ino)
            return u->number;
    }
    return -1;
}

std::string unit_file_name(int unit) {
    const Unit* u = find_unit(unit);
    return u != nullptr ? u->path : std::string();
}

bool unit_has_file_name(int unit) {
    const Unit* u = find_unit(unit);
    return u != nullptr && !u->path.empty();
}

bool file_exists(std::string_view file) {
    const std::string path = posix_path(file);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::vector<std::string> files_differing_in_case(std::string_view file) {
    const std::string path = posix_path(file);
    if (path.empty()) return {};
    return paths_differing_in_case(path);
}

int sync_directory_of(std::string_view file) {
    const std::string path = posix_path(file);
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".")
                                  : slash == 0                ? std::string("/")
                                                              : path.substr(0, slash);
    unit_detail::simulated_step();
    const int fd = retry([&] { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return iostat_from_errno(errno, UnitOperation::Open);
    // Some file systems cannot sync a directory (EINVAL): their entries are
    // then as durable as the system makes them.
    int status = io_status::ok;
    if (::fsync(fd) != 0 && errno != EINVAL) status = iostat_from_errno(errno, UnitOperation::Write);
    ::close(fd);
    return status;
}

int install_file(std::string_view written, std::string_view target, std::string_view backup) {
    const std::string from = posix_path(written);
    const std::string to = posix_path(target);
    const std::string kept = posix_path(backup);
    bool moved = false;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return iostat_from_errno(errno, UnitOperation::Open);
    if (!kept.empty() && ::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // The backup is a second name of the file in place, which so stays
        // where it is until the rename: no moment leaves TARGET missing. The
        // name is made beside the backup and renamed over it, so neither is
        // the backup ever missing.
        const std::string second_name = kept + ".new";
        unit_detail::simulated_step();
        if (::unlink(second_name.c_str()) != 0 && errno != ENOENT)
            return iostat_from_errno(errno, UnitOperation::Close);
        unit_detail::simulated_step();
        if (::link(to.c_str(), second_name.c_str()) == 0) {
            unit_detail::simulated_step();
            const bool renamed = ::rename(second_name.c_str(), kept.c_str()) == 0;
            const int status = renamed ? io_status::ok : iostat_from_errno(errno, UnitOperation::Close);
            // A backup that is already a name of the file leaves the rename
            // nothing to do, and the second name stays: it goes.
            (void)::unlink(second_name.c_str());
            if (!renamed) return status;
        } else {
            // A file system without second names: the file moves to the
            // backup name, and TARGET is missing until the rename below.
            if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
                return iostat_from_errno(errno, UnitOperation::Close);
            if (::rename(to.c_str(), kept.c_str()) != 0) return iostat_from_errno(errno, UnitOperation::Close);
            moved = true;
        }
    }
    unit_detail::simulated_step();
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int status = iostat_from_errno(errno, UnitOperation::Close);
        if (moved) (void)::rename(kept.c_str(), to.c_str());
        return status;
    }
    return sync_directory_of(target);
}

void flush_all_units() {
    for (auto& u : layer().units)
        if (u->connection == Connection::File) unit_detail::flush_file(*u);
}

void flush_units_not_waiting() {
    for (auto& u : layer().units)
        if (u->connection == Connection::File && !u->kept_until_wait) unit_detail::flush_file(*u);
}

void release_waiting_output() {
    console_release();
    // Another program may change a file while this one waits: a block read
    // ahead before would no longer stand for it.
    for (auto& u : layer().units) unit_detail::drop_read_ahead(*u);
    for (auto& slot : waiting_units)
        if (Unit* u = slot.load(std::memory_order_relaxed); u != nullptr) unit_detail::flush_buffer(*u);
}

void release_waiting_output_now_and_then(std::chrono::steady_clock::time_point now) {
    static std::chrono::steady_clock::time_point last_release{};
    if (now - last_release < std::chrono::seconds(1)) return;
    last_release = now;
    release_waiting_output();
}

void keep_waiting_output_on_signals() {
    static bool kept = false;
    if (kept) return;
    kept = true;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        struct sigaction& earlier = earlier_actions[i];
        if (::sigaction(kEndingSignals[i], nullptr, &earlier) != 0) continue;
        // Only a signal that would end the process as it stands: an ignored
        // one stays ignored (nohup), a handler of its own keeps it.
        if ((earlier.sa_flags & SA_SIGINFO) != 0 || earlier.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_sigaction = write_waiting_output_and_end;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        ::sigaction(kEndingSignals[i], &action, nullptr);
    }
}

void reset_units() {
    UnitLayer& l = layer();
    for (auto& u : l.units)
        if (u->connection == Connection::File) close_file(*u, UnitDisposition::Default);
    {
        const std::lock_guard<std::mutex> lock(l.list_mutex);
        unit_departs(l);
        l.units.clear();
        connect_standard_units(l);
    }
    l.write_countdown = 0;
    l.write_failure_status = io_status::write_error;
    l.kill_countdown = 0;
    l.honour_write_through = true;
}

void honour_write_through(bool honour) { layer().honour_write_through = honour; }

void simulate_kill_at_write(int nth) { layer().kill_countdown = nth > 0 ? nth : 0; }

void simulate_write_failure(int nth, int status) {
    UnitLayer& l = layer();
    l.write_countdown = nth > 0 ? nth : 0;
    l.write_failure_status = status;
}

}  // namespace vantel
