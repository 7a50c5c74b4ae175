// The side list of a surface's body-mesh record.
#include "properties/pressure_sides.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kBodyOwner = 150;
constexpr int kFaceCodes = 7;      // word of the face-code array in a mesh-chain record
constexpr int kElementType = 207;  // element data: type
constexpr int kMostNodes = 27;

// A tested corner: its position in the element's node list and the face
// bits of the faces through it.
struct Corner {
    int node;
    int faces;
};

// A solid element type of the table: start face set, tested corners, and the
// number of cuts (corners that narrowed the set) that put it on the surface.
// A row without face bits counts its listed corners instead.
struct SolidRow {
    int start;
    std::vector<Corner> corners;
    int needed;
    bool counted;
};

constexpr int bits(std::initializer_list<int> faces) {
    int code = 0;
    for (const int f : faces) code |= 1 << f;
    return code;
}

const SolidRow* row_of(int type) {
    static const SolidRow hexa20{
        63, {{1, bits({0, 2, 4})}, {5, bits({1, 3, 4})}, {15, bits({1, 2, 5})}, {19, bits({0, 3, 5})}}, 2, false};
    static const SolidRow hexa8{
        63, {{1, bits({1, 4, 5})}, {3, bits({2, 3, 5})}, {6, bits({0, 1, 2})}, {8, bits({0, 3, 4})}}, 2, false};
    static const SolidRow penta15{31,
                                  {{1, bits({1, 2, 3})},
                                   {3, bits({0, 2, 3})},
                                   {5, bits({0, 1, 3})},
                                   {10, bits({1, 2, 4})},
                                   {12, bits({0, 2, 4})},
                                   {14, bits({0, 1, 4})}},
                                  3,
                                  false};
    static const SolidRow penta6{31,
                                 {{1, bits({1, 2, 3})},
                                  {2, bits({0, 2, 3})},
                                  {3, bits({0, 1, 3})},
                                  {4, bits({1, 2, 4})},
                                  {5, bits({0, 2, 4})},
                                  {6, bits({0, 1, 4})}},
                                 3,
                                 false};
    static const SolidRow tetra10{63, {{1, 0}, {3, 0}, {5, 0}, {7, 0}}, 3, true};
    static const SolidRow tetra4{63, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 3, true};
    if (type >= 100 && type <= 163) return &hexa20;
    switch (type) {
    case 20: return &hexa20;
    case 21: return &hexa8;
    case 30: return &penta15;
    case 32: return &penta6;
    case 31: return &tetra10;
    case 33: return &tetra4;
    default: return nullptr;
    }
}

// The face code of an element of ROW with node list NODES on the surface
// whose nodes are AT (node -> first position in the surface's node list);
// -1 when the element has no face on the surface. Only the surface's nodes
// that are tested corners matter, taken in the surface's order.
int face_code(const SolidRow& row, std::span<const int> nodes,
              const std::unordered_map<int, int>& at) {
    std::array<std::pair<int, int>, 6> hits{};  // (position on the surface, corner faces)
    std::size_t n = 0;
    for (const Corner& c : row.corners) {
        if (c.node > static_cast<int>(nodes.size())) continue;
        const auto found = at.find(nodes[static_cast<std::size_t>(c.node - 1)]);
        if (found != at.end()) hits[n++] = {found->second, c.faces};
    }
    if (row.counted) return static_cast<int>(n) >= row.needed ? row.start : -1;
    // At most six hits: put them in the surface's order by insertion.
    for (std::size_t k = 1; k < n; ++k) {
        for (std::size_t j = k; j > 0 && hits[j].first < hits[j - 1].first; --j) std::swap(hits[j], hits[j - 1]);
    }
    int set = row.start, cuts = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const int narrowed = set & hits[k].second;
        if (narrowed != set) ++cuts;
        set = narrowed;
        if (cuts == row.needed) return set;
    }
    return -1;
}

// Releases a fixed array, giving back its (possibly new) pointer.
int release(int array, int slot) {
    int status = 0;
    RELARR(array, slot, status);
    return array;
}

}  // namespace

void GMCRI7(int MCREC, int& VALUE) {
    VALUE = MCREC == NONE() ? NONE() : geometry_words::get_word(geometry_words::kArrayType, MCREC, kFaceCodes);
}

void MCRPI7(int MCREC, int VALUE) {
    if (MCREC == NONE()) return;
    geometry_words::put_word(geometry_words::kArrayType, MCREC, kFaceCodes, VALUE);
}

void SURBSD(int SURF, int MCREC) {
    int elements = NONE(), key = 0, kown = 0, body = NONE(), count2 = 0, count = 0;
    GMCREC(MCREC, elements, key, kown, body, count2, count);
    int faces = NONE();
    GMCRI7(MCREC, faces);
    if (kown != kBodyOwner || count >= 1) return;

    // The body's own record of the same mesh.
    int own = NONE();
    for (GMCBOD(body, NONE(), own); own != NONE(); GMCBOD(body, own, own)) {
        int a = NONE(), k = 0, o = 0, ip = NONE(), c2 = 0, c = 0;
        GMCREC(own, a, k, o, ip, c2, c);
        if (o == kBodyOwner && ip == body) break;
    }
    if (own == NONE()) return;
    int body_elements = NONE(), k = 0, o = 0, ip = NONE(), c2 = 0, body_count = 0;
    GMCREC(own, body_elements, k, o, ip, c2, body_count);

    int surface_nodes = NONE(), node_count = 0;
    GNPSUR(SURF, key, surface_nodes, node_count);
    std::unordered_map<int, int> at;
    const std::vector<int> nodes = geometry_words::array_items(surface_nodes, node_count);
    if (static_cast<int>(nodes.size()) != node_count) return;
    at.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) at.emplace(nodes[i], static_cast<int>(i));
    const std::vector<int> candidates = geometry_words::array_items(body_elements, body_count);
    if (static_cast<int>(candidates.size()) != body_count) return;

    int element_slot = 0, face_slot = 0, status = 0;
    FIXARR(geometry_words::kArrayType, elements, element_slot, status);
    if (status != 0) return;
    FIXARR(geometry_words::kArrayType, faces, face_slot, status);
    if (status != 0) {
        release(elements, element_slot);
        return;
    }

    bool ok = true;
    int found = 0;
    std::array<int, kMostNodes> element_nodes{};
    for (const int element : candidates) {
        if (element == NONE()) continue;
        int type = 0, n = 0;
        CURSEL(key, 0, status);
        if (status == 0) {
            GELIDT(element, kElementType, type);
            GELBIP(element, kMostNodes, element_nodes, n);
            CURAUX(1, status);
        }
        if (status != 0) {
            ok = false;
            break;
        }
        const SolidRow* row = row_of(type);
        if (row == nullptr) continue;
        const int code = face_code(*row, std::span<const int>(element_nodes).first(std::clamp(n, 0, kMostNodes)), at);
        if (code < 0) continue;
        ++found;
        PUPARR(element_slot, found, element, status);
        if (status == 0) PUIARR(face_slot, found, code, status);
        if (status != 0) {
            ok = false;
            break;
        }
    }
    CURAUX(1, status);
    elements = release(elements, element_slot);
    faces = release(faces, face_slot);
    if (!ok) return;
    MCRPI7(MCREC, faces);
    PMCREC(MCREC, elements, key, kown, body, count2, found);
}

}  // namespace vantel
