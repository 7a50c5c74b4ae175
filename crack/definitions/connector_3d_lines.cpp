// The points and lines of a 3D pin or box: the points of the central part,
// the placed profile curves, and the side, radial, split, top, profile and
// helical lines with the circular lines of the thread start and end.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/definitions/line_divisions.h"
#include "geometry/commands/connector_profile_points.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

using namespace connector_slot;
using connector_grid::Vec;

constexpr int kCut = 2;
constexpr int kBox = 2;
constexpr int kRadialDistribution = 3;

ConnectorGeneration& block() { return connector_generation(); }

// The first and last thread whose pitch position q = m + t - T - 2 at
// station m lies in FIRST_Q .. LAST_Q.
std::pair<int, int> threads_at(int m, int first_q, int last_q) {
    // Solving q for t gives these bounds, cut to 1 .. T. With T = 2 and positions 0 to 3, station
    // 2 gives thread 2 only and station 4 gives threads 1 and 2. When no thread fits, first is
    // greater than last and the loops of the callers do nothing.
    const int threads = block().threads;
    return {std::max(1, threads - m + 2 + first_q), std::min(threads, threads - m + 2 + last_q)};
}

// Counters of one line generator run.
struct Tally {
    int made = 0, used = 0;
    void count(int line, bool existed) {
        // A line that could not be made counts neither as made nor as used, so the reports cover
        // only lines that exist.
        if (line == NONE()) return;
        ++(existed ? used : made);
    }
};

// A straight line of LETTER at (t, slot, m) from IPS to IPE, recorded there.
void straight(Tally& tally, char letter, int t, int slot, int m, int ips, int ipe, int elements) {
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    std::string name = connector_grid::item_name(letter, t, slot, m, nchar);
    // Without both end points no line is tried, but the place is still written, with NONE, so that
    // a later reader does not pick up an older item there.
    if (ips != NONE() && ipe != NONE()) CRESTL(name, 8, nchar, ips, ipe, 1, elements, line, f1, f2);
    connector_grid::put(t, slot, m, line, f1);
    tally.count(line, f1 == 1);
}

// The radial line of (t, slot 11, m): a straight line whose elements grade
// by the ratio RATIO.
void radial(Tally& tally, int t, int m, int ips, int ipe, float ratio) {
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    const int elements = block().radial;
    std::string name = connector_grid::item_name('J', t, 11, m, nchar);
    if (ips != NONE() && ipe != NONE()) CRESTL(name, 8, nchar, ips, ipe, 1, elements, line, f1, f2);
    // Only a new line gets the graded distribution; a line that already existed keeps the mesh
    // data it has.
    if (line != NONE() && f1 == 0) PLINMP(line, elements, kRadialDistribution, ratio, NONE(), 1);
    connector_grid::put(t, 11, m, line, f1);
    tally.count(line, f1 == 1);
}

// A circular or helical line of LETTER "K" at (t, slot, m) in the connector's
// cylindrical system from IP1 at local L1 to IP2 at L2.
void circular(Tally& tally, int t, int slot, int m, int ip1, int ip2, const Vec& l1, const Vec& l2,
              std::span<const float> matrix, int csys) {
    int nchar = 0, result = 0;
    std::string name = connector_grid::item_name('K', t, slot, m, nchar);
    // The local coordinates are passed beside the points because angles a full turn apart give the
    // same point. L1 and L2 tell how far round the line runs.
    const int line =
        connector_grid::circular_line(name, nchar, ip1, ip2, true, block().circumferential, l1, l2, matrix, csys, result);
    connector_grid::put(t, slot, m, line, result == 1 ? 1 : 0);
    tally.count(line, result == 1);
}

// A profile-segment line of "J" at (t, slot, m) from IPS to IPE on the
// station copy of placed entry E.
void profile(Tally& tally, connector_grid::StationCopies& copies, int t, int slot, int m, int ips, int ipe, int e, int elements) {
    int nchar = 0, line = NONE(), reused = 0, flag = 0, status = 0;
    std::string name = connector_grid::item_name('J', t, slot, m, nchar);
    const int curve = copies.copy(e);
    if (ips != NONE() && ipe != NONE() && curve != NONE()) {
        CRLINE(name, 8, nchar, ips, ipe, 1, 8, curve, line, reused, flag, status);
        // The curve copy is taken only when a new line was built on it. A reused line does not
        // need the copy, and its element count is left alone.
        if (line != NONE() && reused == 0) {
            copies.take(e);
            PLINMP(line, elements, 0, 0.0f, NONE(), 0);
        }
    }
    connector_grid::put(t, slot, m, line, reused);
    tally.count(line, reused == 1);
}

}  // namespace

// --- Points ------------------------------------------------------------------------------------------------

void CG3PTG(int T, int J, int M, std::string& NAME, int LENGTH, int NAMELEN, int& POINT, int& FOUND,
            std::span<const float> K1, std::span<const float> K2, std::span<const float> K3,
            std::span<const float> K4, std::span<const float> K5, std::span<const float> MATRIX) {
    const int threads = block().threads;
    Vec local{};
    // Points 1 and 2 are computed from the thread data by THRPNT. Points 3 to 7 are the marked
    // profile points, moved to their thread and station below.
    if (J <= 2) {
        Vec cyl{};
        THRPNT(T, J, M, cyl);
        CYLCAR(cyl, local);
    } else {
        const std::array<std::span<const float>, 5> marked{K1, K2, K3, K4, K5};
        // J = 3 picks K1 and J = 7 picks K5; a larger J is held at K5, so the index cannot run
        // past the array.
        const std::span<const float> k = marked[static_cast<std::size_t>(std::min(J, 7) - 3)];
        Vec cyl{k[0], k[1], k[2]};
        // The marked points are given for thread 1, so only the threads after it need moving.
        if (T > 1) {
            Vec moved{};
            THRTRN(cyl, T, moved);
            cyl = moved;
        }
        // Station threads + 1 has zero advance, so the point is used as it stands. Other stations
        // turn it by (M - threads - 1) x 360 / threads degrees: with 2 threads, station 4 gives
        // 180 and station 2 gives -180. The result of THRADV is cylindrical and has to pass
        // through CYLCAR.
        if (M == threads + 1) {
            local = cyl;
        } else {
            Vec advanced{};
            THRADV(cyl, static_cast<float>(M - threads - 1) * 360.0f / static_cast<float>(threads), advanced);
            CYLCAR(advanced, local);
        }
    }
    Vec global{};
    TRFPNT(local, MATRIX, 0, 0, global);
    int nchar = NAMELEN, aux = 0, status = 0;
    FOUND = 0;
    CREPNT(NAME, LENGTH, nchar, global, 0, POINT, aux, FOUND, status);
    // A failed creation yields NONE, which the line generators test for before they use a point.
    if (status != 0) POINT = NONE();
}

void CG3PNT(std::span<const float> K1, std::span<const float> K2, std::span<const float> K3,
            std::span<const float> K4, std::span<const float> K5, int CUT, std::span<const float> MATRIX) {
    const ConnectorGeneration& g = block();
    const int turns = g.nk - g.threads - 1;
    int made = 0, used = 0;
    bool stop = false;
    for (int m = 2; m <= g.nk && !stop; ++m) {
        for (int j = 1; j <= 7 && !stop; ++j) {
            // Points reach pitch position turns, one further than the lines, because a helical
            // line that starts at station m needs its end point at station m + 1.
            const auto [first, last] = threads_at(m, 0, turns);
            for (int t = first; t <= last && !stop; ++t) {
                // The cut top runs straight from point 4 to point 6, so it has no point 5.
                if (j == 5 && CUT == kCut) continue;
                // This is pitch position turns, where only points 1 and 2 are made to close the
                // last turn. With T = 2, turns = 3 and nk = 6 it is thread 2 at station 5 and
                // thread 1 at station 6.
                if (j >= 3 && t == g.nk - m + 1) continue;
                int nchar = 0, point = NONE(), found = 0;
                std::string name = connector_grid::item_name('P', t, j, m, nchar);
                CG3PTG(t, j, m, name, 8, nchar, point, found, K1, K2, K3, K4, K5, MATRIX);
                if (g.level > 1) connector_grid::put(t, j, m, point, found);
                if (point != NONE()) ++(found == 1 ? used : made);
                stop = CMDABT() != 0;
            }
        }
    }
    connector_grid::report({{"GENERATED $$$$$ POINTS IN CENTRAL PART OF PIN/BOX", made, false},
                            {"$$$$$$ EXISTING POINTS USED", used, false}});
}

// --- Placed profile curves ---------------------------------------------------------------------------------

void CG3PRF(std::span<const int> CURVES, int N, int PART, std::span<const float> FRAME, float SCALE,
            std::span<const float> MATRIX, std::span<int> PLACED, int& STATUS) {
    const ConnectorGeneration& g = block();
    const auto& w = thread_data().w;
    STATUS = 0;
    const int copies = PART == kBox ? g.threads + 1 : g.threads;
    // A box without an extension starts one profile length back. With 2 threads its three copies
    // are shifted by -1, 0 and 1 profile lengths; with an extension the shifts are 0, 1 and 2. A
    // pin with 2 threads has the shifts 0 and 1.
    const int back = PART == kBox && !(w[kExtension] > 0.0f) ? 1 : 0;
    for (int c = 1; c <= copies; ++c) {
        const float shift = static_cast<float>(c - 1 - back) * g.profile_length;
        for (int h = 1; h <= N; ++h) {
            const auto entry = static_cast<std::size_t>((c - 1) * N + h - 1);
            // PLACED needs N entries for each copy. When it is shorter, the curves beyond its end
            // are not made and STATUS stays 0.
            if (entry >= PLACED.size()) return;
            const int curve = CURVES[static_cast<std::size_t>(h - 1)];
            int list = NONE(), count = 0;
            BSPLNK(curve, list);
            BSPNPL(list, count);
            std::vector<float> points;
            points.reserve(static_cast<std::size_t>(3 * count));
            for (int i = 1; i <= count; ++i) {
                float t = 0.0f;
                BSPPLV(list, i, t);
                const Vec p = crack_lines::curve_point(curve, t);
                // The shift is added after scaling, so profile_length is a length at model scale.
                // The fourth component 1 brings in the translation, which is the last of the four
                // columns of FRAME, stored three values to a column.
                const std::array<float, 4> local{p[0] * SCALE, p[1] * SCALE, p[2] * SCALE + shift, 1.0f};
                Vec flank{};
                for (std::size_t r = 0; r < 3; ++r)
                    for (std::size_t k = 0; k < 4; ++k) flank[r] += FRAME[k * 3 + r] * local[k];
                Vec model{};
                TRFPNT(flank, MATRIX, 0, 0, model);
                points.insert(points.end(), model.begin(), model.end());
            }
            // The new curve passes through the moved points of the source curve. On a failure the
            // work ends with STATUS set, and the remaining entries of PLACED are left as they
            // were.
            const int made = crack_lines::curve_through(points, 3, count == 2 ? 2 : 4, STATUS);
            if (STATUS != 0) return;
            PLACED[entry] = made;
        }
    }
}

// --- Lines -----------------------------------------------------------------------------------------------------

void CG3LIN(std::span<const int> CURVES, int N, std::span<const int> KEYS, std::span<const float> FRAME,
            float SCALE, int PART, int CUT, std::span<const float> MATRIX, int CSYS, float RATIO,
            std::span<int> PLACED) {
    const ConnectorGeneration& g = block();
    const auto& w = thread_data().w;
    const int T = g.threads, nk = g.nk, turns = nk - T - 1;
    const float pitch = w[kPitch];
    // Radius change per unit of axial length. Multiplied by the axial advance of a station it
    // gives the radial shift that keeps the profile on the cone.
    const float taper = (w[kRadiusBEnd] - w[kRadiusBStart]) / w[kLength];
    // This call has to come before the StationCopies below, which are built from PLACED.
    const std::array<int, 6> segment = connector_grid::placed_profiles(CURVES, N, KEYS, FRAME, SCALE, PART, MATRIX, PLACED);
    const auto& e = g.counts;
    const std::array<int, 6> elements{e[0], e[1], e[2], e[3], e[4], e[5]};

    Tally tally;
    bool stop = false;
    {
        connector_grid::StationCopies copies(std::span<const int>(PLACED.data(), PLACED.size()), MATRIX);
        for (int m = 2; m <= nk - 1 && !stop; ++m) {
            // Stations count from T + 1, where nothing is moved. Each step turns by 360 / T
            // degrees and advances one pitch, so a full turn advances T pitches: with T = 2,
            // station 5 is turned 360 degrees and lies two pitches along.
            const float steps = static_cast<float>(m - T - 1);
            copies.move_to(steps * 360.0f / static_cast<float>(T), steps * pitch, taper * steps * pitch);
            // The last position here is turns - 1. Its profile still ends on points of position
            // turns, which is why CG3PNT makes points 1 and 2 there.
            const auto [first, last] = threads_at(m, 0, turns - 1);
            for (int t = first; t <= last && !stop; ++t) {
                std::array<int, 8> P{}, Q{};
                for (int j = 1; j <= 7; ++j) {
                    P[static_cast<std::size_t>(j)] = connector_grid::item(t, j, m);
                    Q[static_cast<std::size_t>(j)] = connector_grid::item(t, j, m + 1);
                }
                const auto [rt, rm] = connector_grid::next_position(t, m);
                const int r1 = connector_grid::item(rt, 1, rm), r2 = connector_grid::item(rt, 2, rm);
                // Each thread has N placed curves, so thread t starts after (t - 1) x N entries:
                // with N = 4, thread 2 and segment 3 the entry is 7. Slots 12 to 17 map to indices
                // 0 to 5, here and in elements.
                const auto on = [&](int slot) { return (t - 1) * N + segment[static_cast<std::size_t>(slot - 12)]; };
                const auto seg = [&](int slot, int from, int to) {
                    profile(tally, copies, t, slot, m, from, to, on(slot), elements[static_cast<std::size_t>(slot - 12)]);
                };
                straight(tally, 'I', t, 10, m, P[1], r1, g.side_count);
                radial(tally, t, m, P[1], P[2], RATIO);
                seg(12, P[2], P[3]);
                seg(13, P[3], P[4]);
                // The single line in slot 19 replaces the two profile segments in slots 14 and 15.
                // It is straight and takes its own element count, top_count.
                if (CUT == kCut) {
                    straight(tally, 'I', t, 19, m, P[4], P[6], g.top_count);
                } else {
                    seg(14, P[4], P[5]);
                    seg(15, P[5], P[6]);
                }
                seg(16, P[6], P[7]);
                seg(17, P[7], r2);
                straight(tally, 'I', t, 18, m, P[3], P[7], g.split_count);
                // The angles come from the station and not from the points, because the position
                // of a point does not tell which turn it is on. With T = 2, the lines of station 5
                // run from 360 to 540 degrees.
                const float a0 = steps * 360.0f / static_cast<float>(T);
                const float a1 = (steps + 1.0f) * 360.0f / static_cast<float>(T);
                // At pitch position turns - 1 the next station has only points 1 and 2. The
                // helical lines in slots 22 to 26 are therefore left out there, and only slots 20
                // and 21 are made.
                const bool end_next = t == nk - m;
                for (int j = 1; j <= 7; ++j) {
                    if (j == 5 && CUT == kCut) continue;
                    if (j >= 3 && end_next) continue;
                    const int p = P[static_cast<std::size_t>(j)], q = Q[static_cast<std::size_t>(j)];
                    if (p == NONE() || q == NONE()) {
                        connector_grid::put(t, 19 + j, m, NONE(), 0);
                        continue;
                    }
                    Vec l1 = connector_grid::cylindrical_of(p, MATRIX);
                    Vec l2 = connector_grid::cylindrical_of(q, MATRIX);
                    l1[1] = a0;
                    l2[1] = a1;
                    circular(tally, t, 19 + j, m, p, q, l1, l2, MATRIX, CSYS);
                }
                stop = CMDABT() != 0;
            }
        }
    }
    connector_grid::report({{"GENERATED $$$$$ LINES IN CENTRAL PART OF PIN/BOX", tally.made, true},
                            {"$$$$$$ EXISTING LINES USED", tally.used, false}});
    // After an interrupt the lines of the thread start and end are not tried; what the central
    // part made has been reported above.
    if (stop) return;

    // The circular lines from the next thread's point to this thread's at the
    // thread start (station i to i + 1) and the thread end (s to s + 1): the
    // angles those of the end points, the end angle a full turn on when it
    // is not more than 10 degrees past the start.
    const auto closing = [&](Tally& t_ally, int t, int from_m, int to_m, int record_m) {
        const auto [nt, nm] = connector_grid::next_position(t, from_m);
        for (int j = 1; j <= 2; ++j) {
            const int p = connector_grid::item(nt, j, nm), q = connector_grid::item(t, j, to_m);
            if (p == NONE() || q == NONE()) {
                connector_grid::put(t, 19 + j, record_m, NONE(), 0);
                continue;
            }
            const Vec l1 = connector_grid::cylindrical_of(p, MATRIX);
            Vec l2 = connector_grid::cylindrical_of(q, MATRIX);
            // From 90 to 90 degrees becomes 90 to 450, a full turn, and 270 to 90 becomes 270 to
            // 450, half a turn. From 0 to 180 stays as it is. The margin of 10 degrees keeps small
            // differences between equal angles from giving a line of almost no length.
            if (l2[1] - l1[1] <= 10.0f) l2[1] += 360.0f;
            circular(t_ally, t, 19 + j, record_m, p, q, l1, l2, MATRIX, CSYS);
        }
    };
    Tally start;
    for (int i = 1; i <= T && !stop; ++i) {
        // Thread T - i + 1 is at pitch position -1 at station i, a place the central loop does not
        // fill, so slots 20 and 21 are free there. CG3SU2 reads the closing lines from that
        // station.
        closing(start, T - i + 1, i, i + 1, i);
        stop = CMDABT() != 0;
    }
    connector_grid::report({{"GENERATED $$$$$ LINES IN START PART OF THREAD", start.made, true},
                            {"$$$$$$ EXISTING LINES USED", start.used, false}});
    if (stop) return;
    Tally end;
    for (int s = turns + 1; s <= turns + T && !stop; ++s) {
        const int c = nk - s;
        // The record goes to station s + 1 because slots 20 and 21 at station s already hold
        // helical lines of the central part. CG3SU3 looks for the closing lines at s + 1.
        closing(end, c, s, s + 1, s + 1);
        // The central loop makes radial lines only up to position turns - 1, so the one at
        // position turns is added here. It bounds the end face and the last radial step in CG3SU3.
        radial(end, c, s + 1, connector_grid::item(c, 1, s + 1), connector_grid::item(c, 2, s + 1), RATIO);
        stop = CMDABT() != 0;
    }
    connector_grid::report({{"GENERATED $$$$$ LINES IN END PART OF THREAD", end.made, true},
                            {"$$$$$$ EXISTING LINES USED", end.used, false}});
}

}  // namespace vantel
