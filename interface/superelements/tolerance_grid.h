// Positions filed in cells about as wide as a coordinate tolerance, so that
// the filed positions NDWTOL may accept for a query are found by looking at a
// few cells, whatever the size of the coordinates and of the tolerance.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace vantel {

class ToleranceGrid {
public:
    // An empty grid for tolerance TOL.
    explicit ToleranceGrid(float tol = 0.0f) { reset(tol); }
    // Empties the grid and takes tolerance TOL.
    void reset(float tol);
    // Files ID at XYZ. A position that no query can accept is not filed.
    void add(std::span<const float> xyz, std::size_t id);
    // Calls VISIT(id) for every filed id NDWTOL(XYZ, its position, tol) may
    // accept (and some that it rejects), each once, until VISIT returns false.
    template <typename Visit>
    void visit_near(std::span<const float> xyz, Visit&& visit) const {
        Key lo{}, hi{};
        if (!neighbourhood(xyz, lo, hi)) return;
        for (std::int64_t i = lo[0]; i <= hi[0]; ++i) {
            for (std::int64_t j = lo[1]; j <= hi[1]; ++j) {
                for (std::int64_t k = lo[2]; k <= hi[2]; ++k) {
                    const auto found = cells_.find(Key{i, j, k});
                    if (found == cells_.end()) continue;
                    for (const std::size_t id : found->second) {
                        if (!visit(id)) return;
                    }
                }
            }
        }
    }

private:
    using Key = std::array<std::int64_t, 3>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    enum class Mode { kNothingNear, kOneCell, kCells };
    // The cell of XYZ; false when it is not filed.
    bool cell(std::span<const float> xyz, Key& key) const;
    // The cells LO to HI (each axis) that hold every filed position near XYZ;
    // false when none can be near.
    bool neighbourhood(std::span<const float> xyz, Key& lo, Key& hi) const;
    std::int64_t axis_cell(float v) const;

    Mode mode_ = Mode::kCells;
    double reach_ = 0.0;       // the largest exact difference NDWTOL accepts on an axis
    double edge_ = 1.0;        // the cell width
    double exact_from_ = 0.0;  // beyond this size, positions near each other are equal
    std::unordered_map<Key, std::vector<std::size_t>, KeyHash> cells_;
};

}  // namespace vantel
