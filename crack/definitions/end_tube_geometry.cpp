// The geometry of an end tube: its points in both models, its lines and
// surface in the axisymmetric model, and its lines, surfaces and bodies (one
// per sector between two stations) in the 3D model.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {

namespace {

using connector_grid::tube_item;
using connector_grid::Vec;

// Item kinds of the tube grid.
constexpr int kPointKind = 1, kAxialKind = 2, kRadialKind = 3, kCircularKind = 4, kSectionKind = 5, kWallKind = 6,
              kSectorKind = 7;
// Record types for the part set; add_to_set takes one type for a whole list, so points, lines and
// surfaces go in by separate calls.
constexpr int kPointType = 120, kLineType = 130, kSurfaceType = 140;

// The state shared by the steps below. Its level decides what tube_put records: points above 1,
// lines above 2, surfaces above 3. Later steps find their parts through tube_item by grid
// position, so points must come before lines, lines before surfaces and surfaces before bodies.
ConnectorGeneration& block() { return connector_generation(); }

// Stations of a tube: one per thread in the 3D model, one in the plane.
int stations(int ndim) { return ndim == 2 ? 1 : block().threads; }

// The station after K round the ring.
int next_station(int k, int n) { return k == n ? 1 : k + 1; }

// Running counts of one step. An item raises exactly one of them: used when an existing one was
// taken over, made when it is new, degenerate when none resulted.
struct Tally {
    int made = 0, used = 0, degenerate = 0;
};

void report_lines(const Tally& t) {
    connector_grid::report({{" GENERATED $$$$$$$$ TUBE LINES", t.made, true},
                            {" $$$$$$$$ EXISTING LINES USED", t.used, false},
                            {" $$$$$$$$ DEGENERATED LINES NOT CREATED", t.degenerate, false}});
}

void report_surfaces(const Tally& t) {
    connector_grid::report({{" GENERATED $$$$$$$$ TUBE SURFACES ", t.made, false},
                            {" $$$$$$$$ EXISTING SURFACES USED", t.used, false},
                            {" $$$$$$$$ DEGENERATED SURFACES NOT CREATED", t.degenerate, false}});
}

// A straight tube line of LETTER at (i, j, k) of KIND between the tube
// points A and B; an existing line is looked for only when both points
// were taken over.
void tube_straight(Tally& tally, char letter, int i, int j, int k, int kind, std::array<int, 3> a,
                   std::array<int, 3> b, int elements) {
    const int pa = tube_item(a[0], a[1], a[2], kPointKind), pb = tube_item(b[0], b[1], b[2], kPointKind);
    // A line can already join the two points only if both were there before this tube, so a single
    // new end point rules out the search.
    const bool reuse = connector_grid::tube_flag(a[0], a[1], a[2], kPointKind) == 1 &&
                       connector_grid::tube_flag(b[0], b[1], b[2], kPointKind) == 1;
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    std::string name = connector_grid::item_name(letter, i, j, k, nchar);
    // With a missing end point the call is skipped; the line stays NONE and counts as degenerated
    // instead of stopping the run.
    if (pa != NONE() && pb != NONE()) CRESTL(name, 8, nchar, pa, pb, reuse ? 1 : 0, elements, line, f1, f2);
    if (line == NONE())
        ++tally.degenerate;
    else
        ++(f1 == 1 ? tally.used : tally.made);
    // NONE is recorded as well, so a later lookup at this position gives the result of this run.
    // The flag 1 marks a line that was taken over.
    if (block().level > 2) connector_grid::tube_put(i, j, k, kind, line, f1 == 1 ? 1 : 0);
}

// The surface of LETTER named (n1, n2, n3) and recorded at (i, j, k) of KIND.
void tube_surface(Tally& tally, char letter, std::array<int, 3> named, std::array<int, 4> at,
                  const std::vector<int>& lines, const std::vector<int>& points, const std::vector<int>& flags,
                  int shape, int part_set, int csys, bool record_surface) {
    // The name and the grid position are given separately because they can differ: a wall is named
    // (3, place, k) but recorded at (1, place, k).
    int nchar = 0, result = 0;
    std::string name = connector_grid::item_name(letter, named[0], named[1], named[2], nchar);
    const int surface = connector_grid::boundary_surface(name, nchar, lines, points, flags, shape, csys, result);
    // Points and lines join the set whether or not a surface results. The surface itself joins
    // only when the caller asks, as the axisymmetric model does; in the 3D model the bodies are
    // made with the set instead.
    connector_grid::add_to_set(part_set, kPointType, points);
    connector_grid::add_to_set(part_set, kLineType, lines);
    if (record_surface) connector_grid::add_to_set(part_set, kSurfaceType, std::span<const int>(&surface, 1));
    if (surface == NONE())
        ++tally.degenerate;
    else
        ++(result == 1 ? tally.used : tally.made);
    if (block().level > 3) connector_grid::tube_put(at[0], at[1], at[2], at[3], surface, result == 1 ? 1 : 0);
}

// The section of the tube at station K: the radial lines of face 1 from the
// inside out, the outer axial line, the radial lines of face 2 from the
// outside in, the inner axial line; corner flags 1 at the ends of each face.
void section(Tally& tally, int m1, int m2, int k, int part_set, int csys, bool record_surface) {
    // Lines and points are gathered in one direction round the boundary, so that line n starts at
    // point n. With m1 = 2 and m2 = 1 there are five of each: the points are (1,1), (1,2), (1,3),
    // (2,2), (2,1) with flags 1, -1, 1, 1, 1.
    std::vector<int> lines, points, flags;
    for (int j = 1; j <= m1; ++j) lines.push_back(tube_item(1, j, k, kRadialKind));
    // The outer axial line is recorded under face 1 at m1 + 1, even when face 2 has another number
    // of intervals.
    lines.push_back(tube_item(1, m1 + 1, k, kAxialKind));
    for (int j = m2; j >= 1; --j) lines.push_back(tube_item(2, j, k, kRadialKind));
    lines.push_back(tube_item(1, 1, k, kAxialKind));
    for (int j = 1; j <= m1 + 1; ++j) {
        points.push_back(tube_item(1, j, k, kPointKind));
        flags.push_back(j == 1 || j == m1 + 1 ? 1 : -1);
    }
    for (int j = m2 + 1; j >= 1; --j) {
        points.push_back(tube_item(2, j, k, kPointKind));
        flags.push_back(j == 1 || j == m2 + 1 ? 1 : -1);
    }
    tube_surface(tally, 'U', {1, 1, k}, {1, 1, k, kSectionKind}, lines, points, flags, NONE(), part_set, csys,
                 record_surface);
}

}  // namespace

// --- Points ---------------------------------------------------------------------------------------------

void CTBPTG(int IFACE, int J, int K, std::string& NAME, int LENGTH, int& NAMELEN, int& POINT, int& FOUND,
            std::span<const float> R1, std::span<const float> R2, float ZSTART, float ZEND,
            std::span<const float> MATRIX, int NDIM) {
    // Builds the point in cylindrical coordinates of the tube, turns it into Cartesian ones and
    // then into global ones with MATRIX. J and K count from 1.
    const std::span<const float> radii = IFACE == 1 ? R1 : R2;
    // Stations divide the full turn evenly, starting at angle 0: with 4 threads, K = 3 lies at 180
    // degrees. The lower limit of 1 prevents a division by zero.
    const Vec cyl{radii[static_cast<std::size_t>(J - 1)],
                  static_cast<float>(K - 1) * 360.0f / static_cast<float>(std::max(block().threads, 1)),
                  IFACE == 1 ? ZSTART : ZEND};
    Vec local{};
    CYLCAR(cyl, local);
    // The plane model has the radius as x and the axial coordinate as y, so z moves into the
    // second place and the third becomes 0.
    if (NDIM == 2) local = {local[0], local[2], 0.0f};
    Vec global{};
    TRFPNT(local, MATRIX, 0, 0, global);
    int aux = 0, status = 0;
    FOUND = 0;
    CREPNT(NAME, LENGTH, NAMELEN, global, 0, POINT, aux, FOUND, status);
    // A failed creation gives NONE, which the line steps test before they use the point.
    if (status != 0) POINT = NONE();
}

// A face with m intervals has m + 1 radii, hence the loop to m + 1. The found flag is recorded
// with the point because the line steps use it to decide whether an existing line may be looked
// for.
void CTBPNT(std::span<const float> R1, std::span<const float> R2, float ZSTART, float ZEND, int M1, int M2,
            std::span<const float> MATRIX, int NDIM) {
    int made = 0, used = 0;
    const int n = stations(NDIM);
    for (int i = 1; i <= 2; ++i) {
        const int m = i == 1 ? M1 : M2;
        for (int j = 1; j <= m + 1; ++j) {
            for (int k = 1; k <= n; ++k) {
                int nchar = 0, point = NONE(), found = 0;
                std::string name = connector_grid::item_name('P', i, j, k, nchar);
                CTBPTG(i, j, k, name, 8, nchar, point, found, R1, R2, ZSTART, ZEND, MATRIX, NDIM);
                if (block().level > 1) connector_grid::tube_put(i, j, k, kPointKind, point, found);
                if (point != NONE()) ++(found == 1 ? used : made);
            }
        }
    }
    connector_grid::report(
        {{" GENERATED $$$$$$$$ TUBE POINTS", made, true}, {" $$$$$$$$ EXISTING POINTS USED", used, false}});
}

// --- Axisymmetric model --------------------------------------------------------------------------------------

void CT2LIN(int M1, int M2, std::span<const int> COUNTS1, std::span<const int> COUNTS2, int /*NCIRC*/, int NAXIAL) {
    // Makes M1 + M2 radial lines and two axial ones, all at station 1. The axial lines belong to
    // the pass over face 1, so they are not made twice.
    Tally tally;
    const int k = 1;
    for (int i = 1; i <= 2; ++i) {
        const int m = i == 1 ? M1 : M2;
        const std::span<const int> counts = i == 1 ? COUNTS1 : COUNTS2;
        for (int j = 1; j <= m + 1; ++j) {
            if (i == 1 && j == 1)
                tube_straight(tally, 'I', 1, 1, k, kAxialKind, {1, 1, k}, {2, 1, k}, NAXIAL);
            else if (i == 1 && j == M1 + 1)
                tube_straight(tally, 'I', 1, M1 + 1, k, kAxialKind, {1, M1 + 1, k}, {2, M2 + 1, k}, NAXIAL);
            // The outermost point has no interval beyond it, so no radial line starts there;
            // COUNTS has one entry per interval.
            if (j <= m)
                tube_straight(tally, 'J', i, j, k, kRadialKind, {i, j, k}, {i, j + 1, k},
                              counts[static_cast<std::size_t>(j - 1)]);
        }
    }
    report_lines(tally);
}

// Runs after CT2LIN, whose lines the section looks up. The section is the final surface in this
// model, so it goes into the part set itself.
void CT2SUR(int M1, int M2, int PARTSET, int NDIM) {
    int status = 0;
    OPNSET(PARTSET, status);
    Tally tally;
    for (int k = 1; k <= stations(NDIM); ++k) section(tally, M1, M2, k, PARTSET, NONE(), true);
    CLOSET(PARTSET);
    report_surfaces(tally);
}

// --- 3D model -----------------------------------------------------------------------------------------------------

void CT3LIN(int M1, int M2, std::span<const int> COUNTS1, std::span<const int> COUNTS2, int NCIRC, int NAXIAL,
            std::span<const float> MATRIX, int CSYS) {
    // At a station the axial and radial lines are made first, then the circumferential one. An
    // interrupt sets stop, which ends all three loops, and what was made until then is still
    // reported.
    Tally tally;
    const int n = stations(3);
    bool stop = false;
    for (int i = 1; i <= 2 && !stop; ++i) {
        const int m = i == 1 ? M1 : M2;
        const std::span<const int> counts = i == 1 ? COUNTS1 : COUNTS2;
        for (int j = 1; j <= m + 1 && !stop; ++j) {
            for (int k = 1; k <= n && !stop; ++k) {
                if (i == 1 && j == 1) {
                    tube_straight(tally, 'I', 1, 1, k, kAxialKind, {1, 1, k}, {2, 1, k}, NAXIAL);
                    if ((stop = CMDABT() != 0)) break;
                }
                if (i == 1 && j == M1 + 1) {
                    // The outermost positions of the two faces are joined whatever their numbers:
                    // with M1 = 3 and M2 = 1 the line runs from (1, 4) to (2, 2).
                    tube_straight(tally, 'I', 1, M1 + 1, k, kAxialKind, {1, M1 + 1, k}, {2, M2 + 1, k}, NAXIAL);
                    if ((stop = CMDABT() != 0)) break;
                }
                if (j <= m) {
                    tube_straight(tally, 'J', i, j, k, kRadialKind, {i, j, k}, {i, j + 1, k},
                                  counts[static_cast<std::size_t>(j - 1)]);
                    if ((stop = CMDABT() != 0)) break;
                }
                // The circumferential line to the next station, the angle
                // running forward (a full turn with one station).
                const int k2 = next_station(k, n);
                const int pa = tube_item(i, j, k, kPointKind), pb = tube_item(i, j, k2, kPointKind);
                const bool reuse = connector_grid::tube_flag(i, j, k, kPointKind) == 1 &&
                                   connector_grid::tube_flag(i, j, k2, kPointKind) == 1;
                // The result starts at 2, so a line that is never tried is not taken for an
                // existing one, which is 1.
                int nchar = 0, result = 2, line = NONE();
                std::string name = connector_grid::item_name('K', i, j, k, nchar);
                if (pa != NONE() && pb != NONE()) {
                    const Vec l1 = connector_grid::cylindrical_of(pa, MATRIX);
                    Vec l2 = connector_grid::cylindrical_of(pb, MATRIX);
                    // The end angle must exceed the start angle. With 4 stations the last line
                    // runs from 270 to 0, which becomes 360 and a sweep of 90; with one station
                    // both angles are equal and the sweep becomes 360.
                    if (l2[1] - l1[1] <= 0.0f) l2[1] += 360.0f;
                    line = connector_grid::circular_line(name, nchar, pa, pb, reuse, NCIRC, l1, l2, MATRIX, CSYS,
                                                         result);
                }
                if (line == NONE())
                    ++tally.degenerate;
                else
                    ++(result == 1 ? tally.used : tally.made);
                if (block().level > 2) connector_grid::tube_put(i, j, k, kCircularKind, line, result == 1 ? 1 : 0);
                stop = CMDABT() != 0;
            }
        }
    }
    report_lines(tally);
}

// For each station this makes the sectors of both end faces up to the next station, then the two
// walls, then the section at the station. All lines from CT3LIN must be recorded before, since a
// surface also uses lines of the next station.
void CT3SUR(int M1, int M2, int SHAPE1, int SHAPE2, int PARTSET, int CSYS) {
    int status = 0;
    OPNSET(PARTSET, status);
    Tally tally;
    const int n = stations(3);
    bool stop = false;
    const auto item = [](int i, int j, int k, int kind) { return tube_item(i, j, k, kind); };
    for (int k = 1; k <= n && !stop; ++k) {
        const int k2 = next_station(k, n);
        for (int i = 1; i <= 2 && !stop; ++i) {
            for (int j = 1; j <= (i == 1 ? M1 : M2) && !stop; ++j) {
                // Lines and points follow the same way round: along the inner arc to k2, outwards
                // there, back along the outer arc, inwards at k. With one station k2 equals k, so
                // the same radial line appears twice.
                tube_surface(tally, 'S', {i, j, k}, {i, j, k, kSectorKind},
                             {item(i, j, k, kCircularKind), item(i, j, k2, kRadialKind), item(i, j + 1, k, kCircularKind),
                              item(i, j, k, kRadialKind)},
                             {item(i, j, k, kPointKind), item(i, j, k2, kPointKind), item(i, j + 1, k2, kPointKind),
                              item(i, j + 1, k, kPointKind)},
                             {1, 1, 1, 1}, NONE(), PARTSET, CSYS, false);
                stop = CMDABT() != 0;
            }
        }
        if (stop) break;
        // The inner and outer walls.
        for (const auto& [pos1, pos2, place, shape] :
             {std::array<int, 4>{1, 1, 1, SHAPE1}, std::array<int, 4>{M1 + 1, M2 + 1, 2, SHAPE2}}) {
            // Position 1 is the inner wall and M1 + 1 with M2 + 1 the outer one, recorded as
            // places 1 and 2. Unlike the sectors and sections, walls get a shape from the caller.
            tube_surface(tally, 'T', {3, place, k}, {1, place, k, kWallKind},
                         {item(1, pos1, k, kCircularKind), item(1, pos1, k2, kAxialKind), item(2, pos2, k, kCircularKind),
                          item(1, pos1, k, kAxialKind)},
                         {item(1, pos1, k, kPointKind), item(1, pos1, k2, kPointKind), item(2, pos2, k2, kPointKind),
                          item(2, pos2, k, kPointKind)},
                         {1, 1, 1, 1}, shape, PARTSET, CSYS, false);
            if ((stop = CMDABT() != 0)) break;
        }
        if (stop) break;
        section(tally, M1, M2, k, PARTSET, CSYS, false);
        stop = CMDABT() != 0;
    }
    // The set is closed after an interrupt too; only the report is left out then.
    CLOSET(PARTSET);
    if (!stop) report_surfaces(tally);
}

// Makes one body between station k and the next from the recorded walls, sectors and sections. The
// last body closes on the section of station 1, so CT3SUR must have finished all stations first.
void CT3BOD(int M1, int M2, int PARTSET, int CSYS) {
    int status = 0, made = 0, refused = 0;
    OPNSET(PARTSET, status);
    const int n = stations(3);
    // With one interval on each face a body has six faces and is passed as a simple list;
    // otherwise a second list of the same length follows the faces.
    const bool plain = M1 == 1 && M2 == 1;
    for (int k = 1; k <= n; ++k) {
        const int k2 = next_station(k, n);
        std::vector<int> faces{tube_item(1, 2, k, kWallKind), tube_item(1, 1, k, kWallKind)};
        std::vector<int> before(2, NONE());
        for (int j = 1; j <= M1; ++j) {
            faces.push_back(tube_item(1, j, k, kSectorKind));
            // The entry names the sector just inside this one on the same end face, or NONE for
            // the innermost. It is read after the push, so size - 2 is the previous face. Both
            // lists must grow together, or the entries would shift.
            before.push_back(j > 1 ? faces[faces.size() - 2] : NONE());
        }
        faces.push_back(tube_item(1, 1, k, kSectionKind));
        before.push_back(NONE());
        for (int j = 1; j <= M2; ++j) {
            faces.push_back(tube_item(2, j, k, kSectorKind));
            before.push_back(j > 1 ? faces[faces.size() - 2] : NONE());
        }
        faces.push_back(tube_item(1, 1, k2, kSectionKind));
        before.push_back(NONE());
        // Counted before the second list is appended. With M1 = 2 and M2 = 1 there are 7 faces,
        // and the list passed on has 14 entries, where only the second sector of face 1 has a
        // neighbour.
        const int count = static_cast<int>(faces.size());
        if (!plain) faces.insert(faces.end(), before.begin(), before.end());
        connector_grid::make_named_body('B', 0, 0, k, faces, count, plain ? 1 : 3, CSYS, PARTSET, made, refused);
        // The body in hand is finished before an interrupt takes effect, and the loop is left by
        // break so that the report and the closing of the set still follow.
        if (CMDABT() != 0) break;
    }
    connector_grid::report({{" GENERATED $$$$$$$$ TUBE BODIES", made, true},
                            {" $$$$$$$$ ILLEGAL DEGENERATED BODIES NOT CREATED", refused, false}});
    CLOSET(PARTSET);
}

}  // namespace vantel
