// The machine the program runs on: computer name, user name, processor and
// operating system, and the host number made from a network adapter.
//
// This is the one place where these texts are asked of the operating system.
// A test (or an end-to-end run that compares outputs byte for byte) can put a
// fixed identity in their place; every caller then sees the stand-in values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace vantel
