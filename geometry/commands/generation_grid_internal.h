// The generation grid block, shared by the files of GENERATE only; every
// other subsystem reaches it through the routines of generate.h.
#pragma once

#include <array>
#include <string>

namespace vantel::gengrid {

inline constexpr int kPatternLength = 80;
inline constexpr int kNameLength = 8;

struct Grid {
    std::array<int, 3> low{1, 1, 1};
    std::array<int, 3> high{1, 1, 1};
    std::array<int, 3> step{1, 1, 1};
    std::array<int, 3> count{1, 1, 1};
    std::array<int, 3> elements{1, 1, 1};
    int directions = 0;  // D; 0 until a pattern has been set
    std::string pattern = std::string(kPatternLength, ' ');
    std::array<int, 3> first{};  // number columns of I, J, K (from 1)
    std::array<int, 3> last{};
    int kind = 1;  // 1 POINT, 2 LINE, 3 SURFACE, 4 BODY
    std::array<float, 3> origin{};
    // The step last given, in force between directions and commands.
    std::array<float, 3> last_step{};
    bool step_given = false;
    // Slots of the two item arrays while they are fixed (0: not fixed).
    int item_slot = 0;
    int flag_slot = 0;
};

Grid& grid();

// Counters of the positions: 1 .. count(d).
inline int number_of(const Grid& g, int d, int counter) {
    return g.low[static_cast<std::size_t>(d)] + (counter - 1) * g.step[static_cast<std::size_t>(d)];
}

// The step offset of direction D (0-based) at entry M (0: zero) into V.
void offset(int d, int m, std::array<float, 3>& v);
// Stores entry M (1 .. count - 1) of direction D, the block made large enough.
void store_offset(int d, int m, const std::array<float, 3>& v);
// Makes the offset block of direction D hold COUNT entries; false when no memory.
bool reserve_offsets(int d, int count);

// The item arrays: records and creation statuses by linear index.
int item_at(int index);
int flag_at(int index);
void put_item(int index, int item, int flag);

}  // namespace vantel::gengrid
