// The geometry a crack superelement was meshed from, carried over to the
// cracked mesh.
//
// The bricks of the uncracked block were made by meshing bodies: each brick
// names its body, and the body, its faces and their nodes are listed on the
// body's and the surfaces' mesh chains and node lists. MESH CRACK deletes
// those bricks and the nodes inside the block; loads, supports and DELETE
// MESH reach the mesh through these lists, so the cracked mesh takes the
// bricks' place in them: every new element and node belongs to the body of
// the brick it lies in, the body's element and node lists hold the new mesh,
// a surface's node list holds the new nodes that lie on it, and its side list
// is found again from those. The new nodes of the block's top and bottom are
// placed on the crack's surfaces, so that is where they are looked for. The faces on each surface are measured before
// and after; a surface the new faces cover only in part is reported by name.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vantel {

// What the block's bricks belonged to, taken before they go.
struct BlockGeometry {
    struct Brick {
        int body;
        std::array<float, 3> centre;
    };
    struct Node {
        int node;
        std::array<float, 3> at;  // in the model
    };
    std::vector<Brick> bricks;             // bricks made by a body, with their centres
    std::vector<int> bodies;               // those bodies, each once
    std::vector<int> surfaces;             // their faces, each once
    std::vector<std::vector<Node>> nodes;  // the nodes on each surface
    std::vector<int> carrier;              // the crack surface each surface lies on, or NONE
    std::vector<float> areas;              // the area of the bricks' faces on each surface
    float extent = 0.0f;                   // the block's largest dimension
};

// The position of NODE of the current database in the model: its stored
// coordinates turned by the crack's coordinate system CSYS.
std::array<float, 3> node_in_model(int node, std::span<const float> csys);

// --- Before and after the crack mesh -------------------------------------------------------------
// G = the bodies of the bricks of superelement SEL, the nodes and the faces'
// areas on their surfaces, and which of the crack surfaces CRACKSURF (crack
// surface records, NONE where not given) each surface lies on; node
// positions are turned into the model by CSYS. Ends with auxiliary 1 current.
void block_geometry_before(int SEL, std::span<const float> CSYS, std::span<const int> CRACKSURF,
                           BlockGeometry& G);
// Hands the cracked mesh of SEL over to the geometry of G, as described
// above: a surface's nodes are the nodes on it that the mesh kept, and the
// new nodes on the crack surface it lies on that are nearer to a node it had
// than to a node of another surface. A surface whose faces lost area is
// reported. STATUS the first failed database operation. Ends with auxiliary
// 1 current.
void block_geometry_after(int SEL, std::span<const float> CSYS, const BlockGeometry& G, int& STATUS);

}  // namespace vantel
