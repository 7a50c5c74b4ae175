// The connector generation block: what CREATE CONNECTOR knows of the part it
// is generating, shared with the connector generators.
//
// The part's cone geometry (radius A and B at start and end, z start and z
// end, threaded length, start extension, end remainder, number of threads,
// axial pitch) lives in the thread data block of the geometry kernel
// (thread_data().w, geometry/kernel/connector_records.h), which the thread
// helpers THRSYS, THRTRN, THRPNT and the connector projections read; the
// constants below name its slots. The rest of the block is here: the part
// letter text that begins every generated name, the element counts, the
// thread profile, and the connector work grid (two virtual arrays of Ni x Nj
// x Nk entries: item references and reuse flags, fixed while a generation
// runs).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace vantel {

// Slots of the thread data block (thread_data().w).
namespace connector_slot {
inline constexpr std::size_t kRadiusAStart = 0, kRadiusBStart = 1, kZStart = 2, kRadiusAEnd = 3, kRadiusBEnd = 4,
                             kZEnd = 5, kLength = 6, kExtension = 7, kRemainder = 8, kThreads = 9, kPitch = 10;
}

struct ConnectorGeneration {
    std::string part_letter = std::string(80, ' ');  // "P", "B" or a tube's letter, then blanks
    float profile_length = 0.0f;                      // P, one wavelength along the outer cone
    int threads = 1;                                  // T
    std::array<int, 6> counts{};                      // E1 to E6
    int split_count = 1, top_count = 1;
    int side_count = 1, circumferential = 4, radial = 1;
    // The thread record as GCNTHR reads it.
    int curve_count = 0;
    std::array<int, 6> curves{-1, -1, -1, -1, -1, -1};
    std::array<int, 5> marked_curve{};
    std::array<float, 5> marked_value{};
    // The connector work grid: counts, level (4 3D, 3 axisymmetric), the two
    // arrays and the slots they are fixed in (0: not fixed).
    int ni = 1, nj = 61, nk = 1;
    int level = 4;
    int items = -1, flags = -1;
    int item_slot = 0, flag_slot = 0;
};

ConnectorGeneration& connector_generation();
// Brings the block (and the thread data block) back to its start state.
void reset_connector_generation();

// The connector's coordinate system: a transformation record named NAME (its
// first NAMELEN characters; an automatic transformation name when NAMELEN is
// 0 or less) with the twelve reals of MATRIX (the identity with origin 0 when
// KEEP is 0), its kind word KIND (2 cylindrical). RECORD and NUMBER the new
// record and its sequence number; STATUS that of the creation.
void CG3SYS(std::string& NAME, int LENGTH, int NAMELEN, std::span<float> MATRIX, int& RECORD, int& NUMBER, int KEEP,
            int KIND, int& STATUS);

}  // namespace vantel
