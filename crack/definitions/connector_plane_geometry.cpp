// The threaded part of an axisymmetric pin or box in the X-Y plane (X the
// radius, Y the connector's axis): the points of every turn, the side,
// radial, split, top and profile lines, and the root and tooth surfaces.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/line_divisions.h"
#include "geometry/commands/connector_profile_points.h"
#include "geometry/commands/line_records.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {

namespace {

using namespace connector_slot;

constexpr int kCut = 2;
constexpr int kBox = 2;
constexpr int kPlane = 2;  // model of CREPRP: the axial coordinate becomes Y
constexpr int kPointType = 120, kLineType = 130, kSurfaceType = 140;
constexpr int kRootSlot = 40, kToothSlot = 41;

ConnectorGeneration& block() { return connector_generation(); }

// The number of whole turns: the work grid's third count less one.
int turns() { return block().nk - 1; }

// Splits the items of one generator into new and existing ones. An item that could not be made
// (NONE) enters neither count, so the two totals can be smaller than the number of items tried.
struct Tally {
    int made = 0, used = 0;
    void count(int item, bool existed) {
        if (item == NONE()) return;
        ++(existed ? used : made);
    }
};

// A straight line of LETTER at (1, slot, k) from IPS to IPE, recorded there.
void straight(Tally& tally, char letter, int slot, int k, int ips, int ipe, int elements) {
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    std::string name = connector_grid::item_name(letter, 1, slot, k, nchar);
    if (ips != NONE() && ipe != NONE()) CRESTL(name, 8, nchar, ips, ipe, 1, elements, line, f1, f2);
    // Recorded even when it is NONE, so that a failed line is seen as missing when CG2SUR reads
    // the grid.
    connector_grid::put(1, slot, k, line, f1);
    tally.count(line, f1 == 1);
}

// A profile line "J" at (1, slot, k) from IPS to IPE on the turn's copy of
// placed curve E.
void profile(Tally& tally, connector_grid::StationCopies& copies, int slot, int k, int ips, int ipe, int e,
             int elements) {
    int nchar = 0, line = NONE(), reused = 0, flag = 0, status = 0;
    std::string name = connector_grid::item_name('J', 1, slot, k, nchar);
    const int curve = copies.copy(e);
    if (ips != NONE() && ipe != NONE() && curve != NONE()) {
        CRLINE(name, 8, nchar, ips, ipe, 1, 8, curve, line, reused, flag, status);
        // A reused line was not built on this copy, so the copy stays untaken and StationCopies
        // deletes it. The element division is likewise given to new lines only.
        if (line != NONE() && reused == 0) {
            copies.take(e);
            PLINMP(line, elements, 0, 0.0f, NONE(), 0);
        }
    }
    connector_grid::put(1, slot, k, line, reused);
    tally.count(line, reused == 1);
}

}  // namespace

// Makes points 1 to 7 of each turn through CREPRP. Slots 1 and 2 run to station nk because the
// last turn closes on them; slots 3 to 7 stop one station earlier. With nk = 5 there are 4 turns
// and 2 x 5 + 5 x 4 = 30 points, or 26 when the cut leaves out point 5.
void CG2PNT(std::span<const float> S1, std::span<const float> S2, std::span<const float> TOP,
            std::span<const float> S3, std::span<const float> S4, int CUT, int /*IPART*/,
            std::span<const float> MATRIX, int /*NDIM*/) {
    const ConnectorGeneration& g = block();
    int made = 0, used = 0;
    bool stop = false;
    for (int j = 1; j <= 7 && !stop; ++j) {
        for (int k = 1; k <= g.nk && !stop; ++k) {
            if (j >= 3 && k == g.nk) continue;
            if (j == 5 && CUT == kCut) continue;
            int nchar = 0, point = NONE(), found = 0;
            std::string name = connector_grid::item_name('P', 1, j, k, nchar);
            CREPRP(1, j, k, name, 8, nchar, point, found, S1, S2, TOP, S3, S4, MATRIX, kPlane);
            // CG2LIN takes its end points from the grid, which is filled only when the level is
            // above 1.
            if (g.level > 1) connector_grid::put(1, j, k, point, found);
            if (point != NONE()) ++(found == 1 ? used : made);
            // An interrupt ends both loops, but the report below still gives the counts reached.
            stop = CMDABT() != 0;
        }
    }
    connector_grid::report(
        {{"GENERATED $$$$$$$$ NEW POINTS", made, true}, {"$$$$$$ EXISTING POINTS USED", used, false}});
}

// Runs after CG2PNT, whose grid points are the ends of all lines here. Each turn gets its lines at
// station k, the profile ones on copies of the placed curves moved to that turn.
void CG2LIN(std::span<const int> CURVES, int N, std::span<const int> KEYS, std::span<const float> FRAME,
            float SCALE, int IPART, int CUT, std::span<const float> MATRIX, int /*CSYS*/, std::span<int> PLACED,
            int /*NDIM*/) {
    const ConnectorGeneration& g = block();
    const auto& w = thread_data().w;
    const float pitch = w[kPitch];
    // Change of radius B per unit of length. From 50 to 52 over a length of 40 it is 0.05; with a
    // pitch of 5 the third turn then lies 0.05 x 2 x 5 = 0.5 further out than the first.
    const float taper = (w[kRadiusBEnd] - w[kRadiusBStart]) / w[kLength];
    const std::array<int, 6> segment =
        connector_grid::placed_profiles(CURVES, N, KEYS, FRAME, SCALE, IPART, MATRIX, PLACED);
    const auto& e = g.counts;
    Tally tally;
    bool stop = false;
    {
        // Lives in its own block so that the copies no line took are deleted before the closing
        // line and the report, after an interrupt too.
        connector_grid::StationCopies copies(std::span<const int>(PLACED.data(), PLACED.size()), MATRIX, true);
        for (int k = 1; k <= turns() && !stop; ++k) {
            const float steps = static_cast<float>(k - 1);
            copies.move_to(steps * 360.0f, steps * pitch, taper * steps * pitch);
            std::array<int, 8> P{};
            for (int j = 1; j <= 7; ++j) P[static_cast<std::size_t>(j)] = connector_grid::item(1, j, k);
            // Points 1 and 2 of the next station close this turn, so neighbouring turns share
            // them.
            const int q1 = connector_grid::item(1, 1, k + 1), q2 = connector_grid::item(1, 2, k + 1);
            // Slots 12 to 17 map to entries 0 to 5 of both the placed curve numbers and the
            // element counts: slot 14 uses segment[2] and e[2].
            const auto seg = [&](int slot, int from, int to) {
                const auto s = static_cast<std::size_t>(slot - 12);
                profile(tally, copies, slot, k, from, to, segment[s], e[s]);
            };
            straight(tally, 'I', 10, k, P[1], q1, g.side_count);
            straight(tally, 'J', 11, k, P[1], P[2], g.radial);
            seg(12, P[2], P[3]);
            seg(13, P[3], P[4]);
            if (CUT == kCut) {
                straight(tally, 'I', 19, k, P[4], P[6], g.top_count);
            } else {
                seg(14, P[4], P[5]);
                seg(15, P[5], P[6]);
            }
            seg(16, P[6], P[7]);
            seg(17, P[7], q2);
            straight(tally, 'I', 18, k, P[3], P[7], g.split_count);
            stop = CMDABT() != 0;
        }
    }
    if (!stop) {
        const int k = g.nk;
        straight(tally, 'J', 11, k, connector_grid::item(1, 1, k), connector_grid::item(1, 2, k), g.radial);
    }
    connector_grid::report(
        {{"GENERATED $$$$$$ NEW LINES", tally.made, true}, {"$$$$$$ EXISTING LINES USED", tally.used, false}});
}

// Works from the grid alone, so CG2PNT and CG2LIN must have filled it. The part set stays open
// over all turns and is closed after an interrupt as well.
void CG2SUR(int /*N*/, int CUT, int PARTSET, int IPART, int /*NDIM*/) {
    int status = 0;
    OPNSET(PARTSET, status);
    Tally tally;
    for (int k = 1; k <= turns(); ++k) {
        const auto p = [k](int slot, int turn = 0) { return connector_grid::item(1, slot, turn == 0 ? k : turn); };
        struct Boundary {
            char letter;
            int slot;
            std::vector<int> lines, points, flags;
        };
        std::vector<Boundary> surfaces;
        surfaces.push_back({'G', kRootSlot, {p(11), p(12), p(18), p(17), p(11, k + 1), p(10)},
                            {p(1), p(2), p(3), p(7), p(2, k + 1), p(1, k + 1)}, {1, 1, -1, -1, 1, 1}});
        if (CUT == kCut)
            surfaces.push_back({'P', kToothSlot, {p(13), p(19), p(16), p(18)}, {p(3), p(4), p(6), p(7)}, {1, 1, 1, 1}});
        else
            surfaces.push_back({'P', kToothSlot, {p(13), p(14), p(15), p(16), p(18)}, {p(3), p(4), p(5), p(6), p(7)},
                                {1, 1, -1, 1, 1}});
        bool stop = false;
        for (Boundary& b : surfaces) {
            // A box takes the same boundary in the opposite sense. The three lists are handed over
            // together because their entries belong together by position.
            if (IPART == kBox) reverse_boundary(b.lines, b.points, b.flags);
            int nchar = 0, result = 0;
            std::string name = connector_grid::item_name(b.letter, 1, b.slot, k, nchar);
            const int surface =
                connector_grid::boundary_surface(name, nchar, b.lines, b.points, b.flags, NONE(), NONE(), result);
            tally.count(surface, result == 1);
            // A surface that is NONE is skipped by add_to_set, while its points and lines still
            // enter the set.
            connector_grid::add_to_set(PARTSET, kSurfaceType, std::span<const int>(&surface, 1));
            connector_grid::add_to_set(PARTSET, kPointType, b.points);
            connector_grid::add_to_set(PARTSET, kLineType, b.lines);
            // This break leaves only the loop over the two surfaces; stop carries the interrupt to
            // the loop over the turns.
            if ((stop = CMDABT() != 0)) break;
        }
        if (stop) break;
    }
    CLOSET(PARTSET);
    connector_grid::report({{"GENERATED $$$$$$ NEW SURFACES", tally.made, true},
                            {"$$$$$$ EXISTING SURFACES USED", tally.used, false}});
}

}  // namespace vantel
