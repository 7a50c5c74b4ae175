// A rectangular surface topology object of ROWS x COLS cells as the surface
// builders lay it out: one box from (1, 1) to (ROWS + 1, COLS + 1), cells of
// topology element type T (1 corners only, 2 with edge nodes, 3 with edge and
// centre nodes), one line box a box edge.
//
// Node positions are named in half steps: (I, J) = (2 (i - 1), 2 (j - 1)) at
// the corners, odd values between them. The boundary nodes are numbered round
// the ring from the corner (1, 1) along j = 1 first; the interior nodes after
// them, row by row in I and along J within a row (T = 2: rows between corner
// rows hold only the nodes at the corner columns); the interior corners are
// the unknowns 1 upwards in the same order. Shared by the mesh tests and the
// mesh equation benchmark; it reports failures by status, not test macros.
#pragma once

#include <array>
#include <functional>

#include "mesh/mesh_record_layouts.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel::testing_support {

using GridPoint = std::array<float, 3>;

struct Grid {
    int rows = 1;
    int cols = 1;
    int type = 1;
    int layers = 1;  // node layers (2 for elements of two coincident node rows)
    int half() const { return type == 1 ? 1 : 2; }  // node positions a cell side
    int ring() const { return 2 * half() * (rows + cols); }
    bool on_ring(int I, int J) const { return I == 0 || J == 0 || I == 2 * rows || J == 2 * cols; }
    // The boundary node at (I, J).
    int ring_node(int I, int J) const {
        const int R = 2 * rows, C = 2 * cols, s = 2 / half();
        int q = 0;  // position round the ring in half steps
        if (J == 0) q = I;
        else if (I == R) q = R + J;
        else if (J == C) q = R + C + (R - I);
        else q = (2 * R + C + (C - J)) % (2 * R + 2 * C);
        return q / s + 1;
    }
    int inner_nodes() const {
        switch (type) {
        case 1: return (rows - 1) * (cols - 1);
        case 2: return rows * (cols - 1) + (rows - 1) * (2 * cols - 1);
        default: return (2 * rows - 1) * (2 * cols - 1);
        }
    }
    // The interior node at (I, J).
    int inner_node(int I, int J) const {
        const int n0 = ring() + 1, C = cols;
        switch (type) {
        case 1: return n0 + (I / 2 - 1) * (C - 1) + (J / 2 - 1);
        case 2:
            if (I % 2 == 1) return n0 + ((I - 1) / 2) * (3 * C - 2) + (J / 2 - 1);
            return n0 + (I / 2) * (C - 1) + (I / 2 - 1) * (2 * C - 1) + (J - 1);
        default: return n0 + (I - 1) * (2 * C - 1) + (J - 1);
        }
    }
    int node(int I, int J) const { return on_ring(I, J) ? ring_node(I, J) : inner_node(I, J); }
    // The unknown of the corner at (I, J) (even values), 0 on the ring.
    int vertex(int I, int J) const {
        return on_ring(I, J) ? 0 : (I / 2 - 1) * (cols - 1) + (J / 2);
    }
};

// Writes a line box (18 words) at the next free position of the open object
// IBUF and returns that position.
inline int put_line_box(int IBUF, int box, std::array<int, 2> from, std::array<int, 2> to, int start_node,
                        int end_node, int first_inner, int step_i, int step_j, int next, int& status) {
    const int length = topology_object_length();
    int slot = 0, free = 0;
    GEI4VA(IBUF, 16, length, slot);  // box array slot
    GEI4VA(IBUF, 20, length, free);  // next free position
    const std::array<int, 18> words{box,   from[0],  from[1], 0,           to[0],  to[1],  0, 0,    start_node,
                                    0,     end_node, 0,       first_inner, step_i, step_j, 1, next, NONE()};
    for (int k = 0; k < 18 && status == 0; ++k) PUIARR(slot, free + k, words[static_cast<std::size_t>(k)], status);
    PUI4VA(IBUF, 20, length, free + 18);
    return free;
}

// Makes the object (left open: IBUF its handle) with the boundary node
// positions POSITION(I, J); the centre is the mean of the four corners.
inline int make_grid_box(const Grid& g, const std::function<GridPoint(int, int)>& position, int& IBUF,
                         int& status) {
    const int boundary = g.ring();
    const int inner_vertices = (g.rows - 1) * (g.cols - 1);
    const int R = g.rows, C = g.cols, R2 = 2 * R, C2 = 2 * C;
    int tpo = NONE();
    NEWTPO(g.type, 2, boundary, NONE(), 0, tpo, status);
    if (status != 0) return tpo;
    OPNTPO(tpo, IBUF, status);
    if (status != 0) return tpo;
    set_topology_counters(g.layers * (boundary + g.inner_nodes()), inner_vertices, g.type);
    int box = 0;
    NWSTPO(IBUF, box, 1, 1, 0, R + 1, C + 1, 0, inner_vertices > 0 ? 1 : 0, boundary + 1, 1, 1, 1, status);
    if (status != 0) return tpo;
    PUI4VA(IBUF, 6, topology_object_length(), g.layers);  // node-count multiplier
    int payload = 0, next = 0, number = 0, kind = 0, slot = 0;
    GBHTPO(IBUF, 1, next, number, payload, kind);
    GEI4VA(IBUF, 16, topology_object_length(), slot);
    const int h = 2 / g.half();  // half steps from one node to the next
    // Edges 3, 4, 1 and 2 in the order of payload words 13-16.
    const int e3 = put_line_box(IBUF, box, {1, 1}, {R + 1, 1}, g.node(0, 0), g.node(R2, 0), g.node(h, 0), 1, 1, 0,
                                status);
    const int e4 = put_line_box(IBUF, box, {1, C + 1}, {R + 1, C + 1}, g.node(0, C2), g.node(R2, C2), g.node(h, C2),
                                -1, 1, 0, status);
    const int e1 = put_line_box(IBUF, box, {1, 1}, {1, C + 1}, g.node(0, 0), g.node(0, C2), g.node(0, h), 1, -1, 0,
                                status);
    const int e2 = put_line_box(IBUF, box, {R + 1, 1}, {R + 1, C + 1}, g.node(R2, 0), g.node(R2, C2), g.node(R2, h),
                                1, 1, 0, status);
    const std::array<int, 4> edges{e3, e4, e1, e2};
    for (int k = 0; k < 4 && status == 0; ++k)
        PUIARR(slot, payload + 13 + k, edges[static_cast<std::size_t>(k)], status);
    if (status != 0) return tpo;
    IBCTPO(IBUF, 3, boundary, status);
    for (int I = 0; I <= R2 && status == 0; I += h) {
        for (int J = 0; J <= C2 && status == 0; J += h) {
            if (!g.on_ring(I, J)) continue;
            const GridPoint p = position(I, J);
            PBCTPO(IBUF, g.ring_node(I, J), p, status);
        }
    }
    GridPoint centre{};
    for (const auto& [I, J] : std::array<std::array<int, 2>, 4>{{{0, 0}, {0, C2}, {R2, 0}, {R2, C2}}}) {
        const GridPoint p = position(I, J);
        for (std::size_t d = 0; d < 3; ++d) centre[d] += p[d] / 4.0f;
    }
    PCNTPO(IBUF, centre);
    return tpo;
}

}  // namespace vantel::testing_support
