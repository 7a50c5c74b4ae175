// The machine the program runs on: computer name, user name, processor and
// operating system, and the host number made from a network adapter.
//
// This is the one place where these texts are asked of the operating system.
// A test (or an end-to-end run that compares outputs byte for byte) can put a
// fixed identity in their place; every caller then sees the stand-in values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace vantel {

// What the operating system tells about the machine. A text the system
// cannot give is empty; a host number no adapter can give is 0.
struct MachineIdentity {
    std::string computer;    // network name of the computer
    std::string user;        // log-on name of the user running the process
    std::string processor;   // processor-type number in decimal ("8664" for x86-64)
    std::string system;      // operating system and version, as "Linux 6.1 [12]"
    std::int32_t host = 0;   // number made from a network adapter's hardware address
};

// Identity of this machine: the test override when one is set, else asked of
// the system on every call (callers keep what they need).
MachineIdentity machine_identity();

// Replaces what machine_identity() returns until it is cleared with nullopt.
void override_machine_identity(std::optional<MachineIdentity> identity);

// The processor-type number for a machine name as uname reports it: "8664"
// for x86-64, "586" for the 32-bit Pentium class, ...; other machines keep
// their own name. Exposed so that the mapping can be checked.
std::string processor_type_text(const std::string& machine);

// Host number from a six-byte hardware address: bytes 3 and 4 form the high
// half and bytes 5 and 6 the low half, each pair with its first byte as the
// low-order byte, and the top bit cleared.
std::int32_t host_number_from_address(const unsigned char address[6]);

// Bytes of physical memory of the machine; 0 when it cannot be told.
long long physical_memory_bytes();

// BYTES of zeroed memory mapped from the system, page aligned; nullptr when
// the system refuses. Pages are given zeroed on first touch, so a large
// block costs nothing until it is used. Released only with unmap_zeroed.
void* map_zeroed(std::size_t bytes);

// Gives back a block of BYTES that map_zeroed returned (nullptr: nothing).
void unmap_zeroed(void* block, std::size_t bytes);

// Blocks of this size (a huge page of the x86-64 and arm64 kernels) and
// more are mapped with the huge-page hint.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

// The block of zeroed memory that a growing table will take at its next
// growth, asked for while the table still has room: the platform's own
// thread has the system zero it (start_zeroed_memory), and the growth
// takes it ready instead of faulting in each of its pages on the caller's
// thread. Blocks below kLargeBlockBytes are not worth a request.
class ZeroedBlockAhead {
public:
    ZeroedBlockAhead() = default;
    ZeroedBlockAhead(const ZeroedBlockAhead&) = delete;
    ZeroedBlockAhead& operator=(const ZeroedBlockAhead&) = delete;
    ZeroedBlockAhead(ZeroedBlockAhead&& other) noexcept;
    ZeroedBlockAhead& operator=(ZeroedBlockAhead&& other) noexcept;
    ~ZeroedBlockAhead() { drop(); }

    // Whether a block has been asked for (and neither taken nor dropped since).
    bool asked() const { return bytes_ != 0; }
    // Asks for a block of BYTES, in place of one asked for before.
    void ask(std::size_t bytes);
    // A block of BYTES as map_zeroed gives it: the one asked for when it has
    // that size, else one mapped now. Nothing stays asked for.
    void* take(std::size_t bytes);
    // Gives back a block asked for and not taken.
    void drop();

private:
    void* block_ = nullptr;  // nullptr where the block was too small to ask for, or refused
    std::size_t bytes_ = 0;
};

// The storage of a container that may grow large (a table of a million
// items a drawing fills): blocks of kLargeBlockBytes and more come from
// map_zeroed, whose first touch takes one fault per huge page where the
// system has them, smaller ones from the heap as std::allocator gives them.
// Freshly touched memory costs this kind of machine several ms a MiB in
// small pages (faults the hypervisor serves), far less in huge ones.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n * sizeof(T) < kLargeBlockBytes) return std::allocator<T>().allocate(n);
        void* block = map_zeroed(n * sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kLargeBlockBytes) std::allocator<T>().deallocate(p, n);
        else unmap_zeroed(p, n * sizeof(T));
    }
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

// A vector whose storage comes from LargeBlockAllocator.
template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

}  // namespace vantel
