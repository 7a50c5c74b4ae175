#include "platform/machine.h"

#include <pwd.h>
#include <sys/mman.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/background_work.h"

namespace vantel {

namespace {

std::optional<MachineIdentity>& identity_override() {
    static std::optional<MachineIdentity> value;
    return value;
}

std::string computer_name() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string user_name() {
    // The password entry of the effective user: a process started without a
    // terminal (a batch run) has no log-in session for getlogin() to report.
    if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    return {};
}

// "Linux 6.1 [12]" from the release "6.1.12-amd64": system name, major and
// minor version, and the third number of the release in the place of the build.
std::string system_text(const utsname& names) {
    unsigned part[3] = {0, 0, 0};
    const char* p = names.release;
    for (unsigned& n : part) {
        if (*p < '0' || *p > '9') break;
        while (*p >= '0' && *p <= '9') n = n * 10 + static_cast<unsigned>(*p++ - '0');
        if (*p == '.') ++p;
    }
    char text[128];
    std::snprintf(text, sizeof text, "%s %u.%u [%u]", names.sysname, part[0], part[1], part[2]);
    return text;
}

std::string read_first_line(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

bool parse_address(const std::string& text, unsigned char address[6]) {
    unsigned b[6];
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6)
        return false;
    for (int i = 0; i < 6; ++i) address[i] = static_cast<unsigned char>(b[i]);
    return true;
}

// The adapters are taken in the order of their interface index. Only
// Ethernet adapters with a permanent hardware address count: the loopback
// has none, and virtual adapters get a random address at every start, which
// would give the machine a new number each boot. Of the numbers found, the
// last adapter's is taken when it is non-zero, otherwise the first non-zero.
std::int32_t adapter_host_number() {
    namespace fs = std::filesystem;
    std::vector<std::pair<int, std::int32_t>> numbers;  // (interface index, number)
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/net", error)) {
        const fs::path dir = entry.path();
        if (read_first_line(dir / "type") != "1") continue;            // ARPHRD_ETHER
        if (read_first_line(dir / "addr_assign_type") != "0") continue;  // NET_ADDR_PERM
        unsigned char address[6] = {};
        if (!parse_address(read_first_line(dir / "address"), address)) continue;
        int index = 0;
        try {
            index = std::stoi(read_first_line(dir / "ifindex"));
        } catch (...) {
            continue;
        }
        numbers.emplace_back(index, host_number_from_address(address));
    }
    if (numbers.empty()) return 0;
    std::sort(numbers.begin(), numbers.end());
    if (numbers.back().second != 0) return numbers.back().second;
    for (const auto& [index, number] : numbers)
        if (number != 0) return number;
    return 0;
}

}  // namespace

std::string processor_type_text(const std::string& machine) {
    static const std::pair<const char*, const char*> types[] = {
        {"x86_64", "8664"}, {"amd64", "8664"}, {"i386", "386"}, {"i486", "486"},
        {"i586", "586"},    {"i686", "586"},   {"ia64", "2200"},
    };
    for (const auto& [name, number] : types)
        if (machine == name) return number;
    return machine;
}

std::int32_t host_number_from_address(const unsigned char address[6]) {
    const std::uint32_t high = static_cast<std::uint32_t>(address[2]) | (static_cast<std::uint32_t>(address[3]) << 8);
    const std::uint32_t low = static_cast<std::uint32_t>(address[4]) | (static_cast<std::uint32_t>(address[5]) << 8);
    return static_cast<std::int32_t>(((high << 16) | low) & 0x7fffffffu);
}

MachineIdentity machine_identity() {
    if (identity_override()) return *identity_override();
    MachineIdentity identity;
    identity.computer = computer_name();
    identity.user = user_name();
    utsname names{};
    if (uname(&names) == 0) {
        identity.processor = processor_type_text(names.machine);
        identity.system = system_text(names);
    }
    identity.host = adapter_host_number();
    return identity;
}

void override_machine_identity(std::optional<MachineIdentity> identity) {
    identity_override() = std::move(identity);
}

long long physical_memory_bytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

namespace {

// The mapping of a block of BYTES: a large block in whole huge pages. Linux
// (6.7 and later) places such a mapping on a huge-page boundary, so that
// every part of it can be a huge page (a block of 3.7 MiB mapped as it is
// holds at most one); elsewhere the rounding only reserves address space.
// Pages past BYTES are never touched, though the huge page that holds the
// block's end also backs those of them it covers.
std::size_t mapped_bytes(std::size_t bytes) {
    if (bytes < kLargeBlockBytes) return bytes;
    return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

}  // namespace

void* map_zeroed(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    bytes = mapped_bytes(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    // A large block (the buffer pool) is touched page by page as it fills:
    // huge pages take one fault where small ones take 512. Only a hint.
    if (bytes >= kLargeBlockBytes) static_cast<void>(madvise(block, bytes, MADV_HUGEPAGE));
    return block;
}

void unmap_zeroed(void* block, std::size_t bytes) {
    if (block != nullptr) munmap(block, mapped_bytes(bytes));
}

ZeroedBlockAhead::ZeroedBlockAhead(ZeroedBlockAhead&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

ZeroedBlockAhead& ZeroedBlockAhead::operator=(ZeroedBlockAhead&& other) noexcept {
    if (this != &other) {
        drop();
        block_ = std::exchange(other.block_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void ZeroedBlockAhead::ask(std::size_t bytes) {
    drop();
    bytes_ = bytes;
    if (bytes < kLargeBlockBytes) return;
    block_ = map_zeroed(bytes);
    start_zeroed_memory(block_, bytes);
}

void* ZeroedBlockAhead::take(std::size_t bytes) {
    if (block_ != nullptr && bytes_ == bytes) {
        bytes_ = 0;
        return std::exchange(block_, nullptr);
    }
    drop();
    return map_zeroed(bytes);
}

void ZeroedBlockAhead::drop() {
    unmap_zeroed(block_, bytes_);
    block_ = nullptr;
    bytes_ = 0;
}

}  // namespace vantel
