// The node positions one drawing of elements reads, kept for the elements
// after it that share the nodes, with where the current view shows them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "picture/colour/colour_scale.h"
#include "picture/core/draw3d.h"
#include "platform/machine.h"
#include "support/float_lanes.h"

namespace vantel {

// A node's position and its point as a view sees it, kept for the whole of a
// drawing (NodePositions::keep_points).
struct KeptPoint {
    std::array<float, 3> xyz;
    std::array<float, 3> seen;
};

// The points of the faces a drawing keeps: each node once, where the face's
// places (one a node) name it, all seen through the one matrix VIEW.
struct KeptPoints {
    LargeVector<KeptPoint> points;
    LargeVector<int> places;
    std::array<float, 16> view{};
    // Which table this is, and the view the points were seen through, as
    // NodePositions counts them.
    std::uint32_t serial = 0;
    std::uint32_t views = 0;
};

// Point K (from 0) of a face whose position is XYZ and seen point SEEN: SEEN
// into SEENS (3 reals a point), and XYZ into the box HI, LO (lanes 0 to 2),
// which the first point starts: the largest and smallest coordinates, lane by
// lane as std::max and std::min take them.
inline void add_face_point(std::size_t k, const std::array<float, 3>& xyz, const std::array<float, 3>& seen,
                           std::span<float> SEENS, Lanes& hi, Lanes& lo) {
    const Lanes q = point_lanes(xyz.data());
    if (k == 0) {
        hi = q;
        lo = q;
    } else {
        hi = max_lanes(hi, q);
        lo = min_lanes(lo, q);
    }
    SEENS[3 * k] = seen[0];
    SEENS[3 * k + 1] = seen[1];
    SEENS[3 * k + 2] = seen[2];
}

// Node positions read during one drawing of elements or of their loads.
// Neighbouring elements share their nodes: a node read from the model once is
// taken from here for the next elements while the same selection stays
// current. Direct mapped on a hash of the node pointer, so that a mesh walked
// row by row finds the row of nodes it shares with the row before: the nodes
// of each page of the model lie a record apart from the same first offset,
// so that the pointers' low bits alone would give the nodes of the rows on
// other pages the same few entries.
//
// While a view is set (view()), each node is also kept as that view's matrix
// sees it (see_face_point), and with its depth (PNTDEP) while depths are
// kept: a face drawn through its nodes takes its seen points and depths from
// here, the same bits as finding them again for each point.
class NodePositions {
public:
    NodePositions() : entries_(kEntries) {}
    // The positions of NODES into X, 3 reals a node.
    void read(std::span<const int> nodes, std::span<float> X) {
        read_each(nodes, X, [](std::size_t, const Entry&) {});
    }
    // read(), and the points as the view sees them into SEEN (3 reals a
    // node). Only while a view is set.
    void read_seen(std::span<const int> nodes, std::span<float> X, std::span<float> SEEN) {
        read_each(nodes, X, [&](std::size_t k, const Entry& e) {
            SEEN[3 * k] = e.seen[0];
            SEEN[3 * k + 1] = e.seen[1];
            SEEN[3 * k + 2] = e.seen[2];
        });
    }
    // The points of NODES as the view sees them into SEEN (3 reals a node),
    // and the box of their positions into HI and LO (lanes 0 to 2) as
    // box_lanes finds it from the positions read(). Only while a view is set.
    void seen_box(std::span<const int> nodes, std::span<float> SEEN, Lanes& hi, Lanes& lo) {
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            // A node read may take the entry of one before it: each is used at once.
            const Entry& e = entry(nodes[k]);
            add_face_point(k, e.xyz, e.seen, SEEN, hi, lo);
        }
    }
    // The places in KEPT of NODES appended to KEPT.places, while a view is
    // set: a node not placed there since its position was read is added with
    // its position and seen point. False, with nothing appended, when KEPT's
    // points were seen through another view. An empty KEPT starts a table of
    // its own, which no place kept for another table names.
    bool keep_points(std::span<const int> nodes, KeptPoints& kept) {
        if (kept.points.empty()) {
            kept.view = matrix_;
            kept.views = views_;
            kept.serial = ++tables_;
        } else if (kept.views != views_) {
            return false;
        }
        for (const int node : nodes) {
            Entry& e = place(node);
            if (!holds(e, node)) fill(e, node);
            if (e.kept_in != kept.serial) {
                e.kept_in = kept.serial;
                e.kept = static_cast<int>(kept.points.size());
                kept.points.push_back({e.xyz, e.seen});
            }
            kept.places.push_back(e.kept);
        }
        return true;
    }
    // read(), and the depth of each node (PNTDEP) into DEPTHS. Only while
    // depths are kept.
    void read_depths(std::span<const int> nodes, std::span<float> X, std::span<float> DEPTHS) {
        read_each(nodes, X, [&](std::size_t k, const Entry& e) { DEPTHS[k] = e.depth; });
    }
    // Forgets every position: node pointers of another selection mean other nodes.
    void forget() { ++generation_; }
    // Sees the nodes through M from now on (nullptr: not at all), and keeps
    // their depths while DEPTH, the matrix PNTDEP finds depths through, is
    // given; everything is forgotten when either is not as in the last call,
    // bit for bit.
    void view(const std::array<float, 16>* M, const std::array<float, 16>* DEPTH = nullptr) {
        if (kept(M, viewed_, matrix_) && kept(DEPTH, depths_, depth_matrix_)) return;
        keep(M, viewed_, matrix_);
        keep(DEPTH, depths_, depth_matrix_);
        ++views_;
        forget();
    }
    bool viewed() const { return viewed_; }
    // The entry NODE takes: two nodes of one entry put each other out.
    static std::size_t entry_of(int node) {
        return (static_cast<std::uint32_t>(node) * 0x9E3779B1u) >> (32 - kEntryBits);
    }
    bool depths() const { return depths_; }

private:
    static constexpr int kEntryBits = 14;
    static constexpr std::size_t kEntries = std::size_t{1} << kEntryBits;
    struct Entry {
        int node = NONE();
        std::uint32_t generation = 0;
        std::array<float, 3> xyz{};
        std::array<float, 3> seen{};
        float depth = 0.0f;
        // The node's place among the KeptPoints numbered KEPT_IN (keep_points()), 0 none.
        std::uint32_t kept_in = 0;
        int kept = 0;
    };

    // Whether M (nullptr: none) is the matrix kept as KEPT (ON: one is kept).
    static bool kept(const std::array<float, 16>* M, bool on, const std::array<float, 16>& KEPT) {
        return M == nullptr ? !on : on && same_bits(*M, KEPT);
    }
    static void keep(const std::array<float, 16>* M, bool& on, std::array<float, 16>& KEPT) {
        on = M != nullptr;
        if (on) KEPT = *M;
    }

    // Asked for every element drawn.
    static bool same_bits(const std::array<float, 16>& a, const std::array<float, 16>& b) {
        return std::memcmp(a.data(), b.data(), sizeof a) == 0;
    }

    // The positions of NODES into X, and ALSO(k, entry) for the k-th (from 0).
    template <typename Also>
    void read_each(std::span<const int> nodes, std::span<float> X, Also also) {
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const Entry& e = entry(nodes[k]);
            X[3 * k] = e.xyz[0];
            X[3 * k + 1] = e.xyz[1];
            X[3 * k + 2] = e.xyz[2];
            also(k, e);
        }
    }

    // NODE's entry, read from the model (and seen) when it is not there.
    const Entry& entry(int node) {
        Entry& e = place(node);
        if (!holds(e, node)) fill(e, node);
        return e;
    }
    // The place of NODE's entry, and whether it holds it.
    Entry& place(int node) { return entries_[entry_of(node)]; }
    bool holds(const Entry& e, int node) const { return e.node == node && e.generation == generation_ && node != NONE(); }
    // NODE read from the model (and seen) into entry E.
    void fill(Entry& e, int node) {
        // Read apart: a read that stops the run leaves the entry as it was.
        std::array<float, 3> xyz;
        nodes_.position(node, xyz);
        e.xyz = xyz;
        e.node = node;
        e.generation = generation_;
        e.kept_in = 0;
        if (viewed_) see_face_point(matrix_, e.xyz, e.seen);
        if (depths_) e.depth = PNTDEP(e.xyz);
    }

    std::vector<Entry> entries_;
    NodeTableReader nodes_;
    std::uint32_t generation_ = 1;
    std::uint32_t views_ = 0;   // counts the changes of view
    std::uint32_t tables_ = 0;  // counts the KeptPoints started
    bool viewed_ = false;
    std::array<float, 16> matrix_{};
    bool depths_ = false;
    std::array<float, 16> depth_matrix_{};
};

}  // namespace vantel
