// The node positions one drawing of elements reads, kept for the elements
// after it that share the nodes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {

// Node positions read during one drawing of elements or of their loads.
// Neighbouring elements share their nodes: a node read from the model once is
// taken from here for the next elements while the same selection stays
// current. Direct mapped on
// the node pointer, so that a mesh walked row by row finds the row of nodes
// it shares with the row before.
class NodePositions {
public:
    // The positions of NODES into X, 3 reals a node.
    void read(std::span<const int> nodes, std::span<float> X) {
        if (entries_.empty()) entries_.resize(kEntries);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const int node = nodes[k];
            const std::span<float> x = X.subspan(3 * k, 3);
            Entry& e = entries_[static_cast<std::uint32_t>(node) & (kEntries - 1)];
            if (e.node != node || e.generation != generation_ || node == NONE()) {
                GNODXZ(node, x);
                e = {node, generation_, {x[0], x[1], x[2]}};
                continue;
            }
            // Three stores: a copy of this length compiles to a library call.
            x[0] = e.xyz[0];
            x[1] = e.xyz[1];
            x[2] = e.xyz[2];
        }
    }
    // Forgets every position: node pointers of another selection mean other nodes.
    void forget() { ++generation_; }

private:
    static constexpr std::size_t kEntries = std::size_t{1} << 14;
    struct Entry {
        int node = NONE();
        std::uint32_t generation = 0;
        std::array<float, 3> xyz{};
    };
    std::vector<Entry> entries_;
    std::uint32_t generation_ = 1;
};

}  // namespace vantel
