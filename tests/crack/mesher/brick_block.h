// A block of twenty-node bricks made straight in the current selection, as
// MESH leaves an uncracked crack superelement: 2 bricks across x, N2 along y
// and N3 along z, each brick SX x SY x SZ from the corner X0. The block's
// half-step grid (X 0..4, Y 0..2 N2, Z 0..2 N3) holds a node wherever at
// most one grid index is odd. With TURNED the bricks take their nodes in
// element order from lattices turned in many ways, as a mesh generator that
// orients its bricks freely would leave them.
#pragma once

#include <array>
#include <vector>

#include "crack/mesher/block_check.h"
#include "modeldb/elements.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel::testing_support {

struct BrickBlock {
    int n2 = 0, n3 = 0;
    std::vector<int> grid;  // node at (X, Y, Z), NONE where there is none
    std::vector<int> elements;
    int at(int x, int y, int z) const { return grid[static_cast<std::size_t>(x + 5 * (y + (2 * n2 + 1) * z))]; }
};

// Makes the block; false when the database refused a node or an element.
inline bool make_brick_block(BrickBlock& b, int n2, int n3, std::array<float, 3> x0, std::array<float, 3> size,
                             bool turned = false, int first_number = 1) {
    static constexpr std::array<int, 20> kElementOrder{0, 1, 2, 5, 8, 7, 6, 3, 9, 11, 17, 15,
                                                       18, 19, 20, 23, 26, 25, 24, 21};
    b.n2 = n2;
    b.n3 = n3;
    b.grid.assign(static_cast<std::size_t>(5 * (2 * n2 + 1) * (2 * n3 + 1)), NONE());
    int number = first_number;
    for (int z = 0; z <= 2 * n3; ++z)
        for (int y = 0; y <= 2 * n2; ++y)
            for (int x = 0; x <= 4; ++x) {
                if ((x % 2) + (y % 2) + (z % 2) > 1) continue;
                const std::array<int, 3> ident{0, 0, number++};
                const std::array<float, 3> xyz{x0[0] + 0.5f * size[0] * static_cast<float>(x),
                                               x0[1] + 0.5f * size[1] * static_cast<float>(y),
                                               x0[2] + 0.5f * size[2] * static_cast<float>(z)};
                int node = NONE(), status = 0;
                NEWNOD(ident, xyz, node, status);
                if (status != 0) return false;
                b.grid[static_cast<std::size_t>(x + 5 * (y + (2 * n2 + 1) * z))] = node;
            }
    int element_number = first_number;
    for (int k = 0; k < n3; ++k)
        for (int j = 0; j < n2; ++j)
            for (int i = 0; i < 2; ++i) {
                BrickLattice lattice{};
                for (int pos = 0; pos < 27; ++pos)
                    lattice[static_cast<std::size_t>(pos)] =
                        b.at(2 * i + pos % 3, 2 * j + pos / 3 % 3, 2 * k + pos / 9);
                for (const int pos : {4, 10, 12, 13, 14, 16, 22}) lattice[static_cast<std::size_t>(pos)] = NONE();
                if (turned) RTNDCR(lattice, (7 * i + 5 * j + 3 * k + 1) % 24);
                std::array<int, 20> nodes{};
                for (std::size_t n = 0; n < nodes.size(); ++n)
                    nodes[n] = lattice[static_cast<std::size_t>(kElementOrder[n])];
                int element = NONE(), status = 0;
                NEWELB(20, element_number++, 1, nodes, 20, element, status);
                if (status != 0) return false;
                b.elements.push_back(element);
            }
    return true;
}

}  // namespace vantel::testing_support
