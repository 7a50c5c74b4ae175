// The cells of a tolerance grid.
//
// On an axis, NDWTOL accepts single-precision differences of at most the
// tolerance, so exact differences of at most the tolerance times (1 + 2^-24).
// Cells are a little wider (the reach), and a query looks at the cells of its
// position minus and plus the reach. Rounding the bounds and the divisions
// keeps their order, so no accepted position falls outside these cells.
//
// Where a coordinate exceeds 2^30 reaches, two different floats differ by
// more than the reach, so positions near each other are equal there: such a
// coordinate is its own cell, and no cell number grows beyond about 2^30.
#include "interface/superelements/tolerance_grid.h"

#include <bit>
#include <cmath>

namespace vantel {

namespace {

constexpr double kRoundingMargin = 1.0e-6;
constexpr double kExactBeyond = 1073741824.0;  // 2^30 reaches
// Cells of coordinates kept exactly: above every counted cell number.
constexpr std::int64_t kExactCells = std::int64_t{1} << 40;

}  // namespace

std::size_t ToleranceGrid::KeyHash::operator()(const Key& key) const {
    std::uint64_t h = static_cast<std::uint64_t>(key[0]) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(key[1]) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(key[2]) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void ToleranceGrid::reset(float tol) {
    cells_.clear();
    // A negative (or undefined) tolerance accepts nothing; an infinite one
    // may accept any pair, so every position shares one cell.
    if (!(tol >= 0.0f)) {
        mode_ = Mode::kNothingNear;
        return;
    }
    if (std::isinf(tol)) {
        mode_ = Mode::kOneCell;
        return;
    }
    mode_ = Mode::kCells;
    reach_ = static_cast<double>(tol) * (1.0 + kRoundingMargin);
    // A zero tolerance accepts only equal coordinates: every non-zero one is
    // kept exactly and 0 has the cell of width 1 around it.
    edge_ = reach_ > 0.0 ? reach_ : 1.0;
    exact_from_ = reach_ * kExactBeyond;
}

std::int64_t ToleranceGrid::axis_cell(float v) const {
    if (std::fabs(static_cast<double>(v)) > exact_from_) {
        return kExactCells + static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(v));
    }
    return static_cast<std::int64_t>(std::floor(static_cast<double>(v) / edge_));
}

bool ToleranceGrid::cell(std::span<const float> xyz, Key& key) const {
    switch (mode_) {
        case Mode::kNothingNear:
            return false;
        case Mode::kOneCell:
            key = Key{0, 0, 0};
            return true;
        case Mode::kCells:
            break;
    }
    for (std::size_t a = 0; a < 3; ++a) {
        // A finite tolerance never accepts a non-finite coordinate.
        if (!std::isfinite(xyz[a])) return false;
        key[a] = axis_cell(xyz[a]);
    }
    return true;
}

bool ToleranceGrid::neighbourhood(std::span<const float> xyz, Key& lo, Key& hi) const {
    if (!cell(xyz, lo)) return false;
    hi = lo;
    if (mode_ != Mode::kCells) return true;
    for (std::size_t a = 0; a < 3; ++a) {
        if (lo[a] >= kExactCells) continue;  // only equal coordinates are near
        const double v = xyz[a];
        lo[a] = static_cast<std::int64_t>(std::floor((v - reach_) / edge_));
        hi[a] = static_cast<std::int64_t>(std::floor((v + reach_) / edge_));
    }
    return true;
}

void ToleranceGrid::add(std::span<const float> xyz, std::size_t id) {
    Key key{};
    if (cell(xyz, key)) cells_[key].push_back(id);
}

}  // namespace vantel
