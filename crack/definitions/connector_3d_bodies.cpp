// The surfaces and bodies of a 3D pin or box: the central, threaded part,
// the thread start and the thread end.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "geometry/commands/bodies.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {

namespace {

using connector_grid::item;

// CUT 2 stands for a tooth whose top is the single line in slot 19, from point 4 to point 6. With
// other values the top runs through point 5 in two lines, slots 14 and 15.
constexpr int kCut = 2;
constexpr int kPointType = 120, kLineType = 130, kSurfaceType = 140;
constexpr int kArrayType = 230;
constexpr int kSystemItem = 3;       // a body's coordinate system
constexpr int kSweptMeshMethod = 3;  // flank surfaces swept between two stations
// The RESULT that CG3MKB gives for a body it did not make; the only other value it sets is 0.
constexpr int kRefused = 10;

ConnectorGeneration& block() { return connector_generation(); }

// A place of the work grid.
struct At {
    int t, slot, m;
};

// The items at the grid position after (T, M), by slot.
auto at_next(int t, int m) {
    const std::pair<int, int> next = connector_grid::next_position(t, m);
    // The position is captured by value, so the returned lambda stays valid after this function
    // has ended and can be kept for a whole loop pass.
    return [next](int slot) { return At{next.first, slot, next.second}; };
}

// Counters of one surface generator run.
struct Tally {
    int made = 0, used = 0;
};

// One surface of LETTER named and recorded at NAMED, its lines and points
// read from the work grid; its boundary points and lines enter the part
// set. Returns the surface (NONE when none could be made) and FOUND.
int surface(Tally& tally, char letter, At named, std::initializer_list<At> lines, std::initializer_list<At> points,
            std::initializer_list<int> flags, int shape, int part_set, int csys, bool& found) {
    std::vector<int> l, p;
    // Lines, points and flags are parallel lists: point i is the start of line i along the
    // boundary. A change to the order of one list must be made in the other two as well.
    for (const At& a : lines) l.push_back(item(a.t, a.slot, a.m));
    for (const At& a : points) p.push_back(item(a.t, a.slot, a.m));
    const std::vector<int> f(flags);
    int nchar = 0, result = 0;
    std::string name = connector_grid::item_name(letter, named.t, named.slot, named.m, nchar);
    const int made = connector_grid::boundary_surface(name, nchar, l, p, f, shape, csys, result);
    // The points and lines enter the set whether the surface is new, reused or could not be made.
    connector_grid::add_to_set(part_set, kPointType, p);
    connector_grid::add_to_set(part_set, kLineType, l);
    found = result == 1;
    if (made != NONE()) ++(found ? tally.used : tally.made);
    // The body generators read their faces from these grid places, so they depend on a level above
    // 3. A surface that failed is recorded as NONE, and CG3MKB refuses a face list that has NONE
    // in it.
    if (block().level > 3) connector_grid::put(named.t, named.slot, named.m, made, found ? 1 : 0);
    return made;
}

// The root and tooth surfaces ("G" and "P") in the half plane of station m
// of thread t; the next pitch position R. The interrupt is polled after the
// root surface; STOP true (and no tooth) on an interrupt.
void root_and_tooth(Tally& tally, int cut, int t, int m, At r1, At r2, int part_set, int csys, bool& found,
                    bool& stop) {
    const auto a = [&](int slot) { return At{t, slot, m}; };
    surface(tally, 'G', a(40), {a(11), a(12), a(18), a(17), At{r1.t, 11, r1.m}, a(10)},
            {a(1), a(2), a(3), a(7), r2, r1}, {1, 1, -1, -1, 1, 1}, NONE(), part_set, csys, found);
    if ((stop = CMDABT() != 0)) return;
    if (cut == kCut)
        surface(tally, 'P', a(41), {a(13), a(19), a(16), a(18)}, {a(3), a(4), a(6), a(7)}, {1, 1, 1, 1}, NONE(),
                part_set, csys, found);
    else
        surface(tally, 'P', a(41), {a(13), a(14), a(15), a(16), a(18)}, {a(3), a(4), a(5), a(6), a(7)},
                {1, 1, -1, 1, 1}, NONE(), part_set, csys, found);
}

void open_sets(int part_set, int contact_set) {
    int status = 0;
    OPNSET(part_set, status);
    if (contact_set != NONE()) OPNSET(contact_set, status);
}

void close_sets(int part_set, int contact_set) {
    CLOSET(part_set);
    if (contact_set != NONE()) CLOSET(contact_set);
}

void report_surfaces(const char* generated, const Tally& tally) {
    connector_grid::report({{generated, tally.made, true}, {"$$$$$$ EXISTING SURFACES USED", tally.used, false}});
}

void report_bodies(const char* generated, int made, int refused) {
    connector_grid::report({{generated, made, true}, {"$$$$$$ ILLEGAL DEGENERATED BODIES NOT CREATED", refused, false}});
}

}  // namespace

// --- Surfaces -------------------------------------------------------------------------------------------

void CG3SU1(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS) {
    const ConnectorGeneration& g = block();
    const int T = g.threads, turns = g.nk - T - 1;
    open_sets(PARTSET, CONTACTSET);
    Tally tally;
    bool stop = false;
    for (int m = 2; m <= g.nk - 2 && !stop; ++m) {
        // Pitch position q = m + t - T - 2 runs here from 0 to turns - 2; position turns - 1 is
        // left to CG3SU3. With T = 2, turns = 3 and nk = 6, station 2 takes thread 2, station 3
        // threads 1 and 2, and station 4 thread 1.
        const int first = std::max(1, T - m + 2), last = std::min(T, T - m + turns);
        for (int t = first; t <= last && !stop; ++t) {
            // Here a and b are the two stations of one helical step, and r and d the next pitch
            // position at the same stations. A flank is bounded by a line at m, a line at m + 1
            // and the two helical lines that join their ends.
            const auto a = [&](int slot) { return At{t, slot, m}; };
            const auto b = [&](int slot) { return At{t, slot, m + 1}; };
            const auto r = at_next(t, m);
            const auto d = at_next(t, m + 1);
            // Each surface: letter, slot, lines, points; all corner flags 1
            // but those of "G" and the five-sided "P".
            bool found = false;
            // An interrupt once seen is kept: with stop already true CMDABT is not called again,
            // so a later poll cannot clear it.
            const auto check = [&]() { stop = stop || CMDABT() != 0; };
            root_and_tooth(tally, CUT, t, m, r(1), r(2), PARTSET, CSYS, found, stop);
            if (stop) break;
            check();
            if (stop) break;
            const auto flank = [&](char letter, int slot, std::initializer_list<At> lines,
                                   std::initializer_list<At> points, int shape) {
                // After an interrupt the remaining flank calls of this pass return here at once,
                // so the list below needs no test between its calls.
                if (stop) return;
                const int made =
                    surface(tally, letter, a(slot), lines, points, {1, 1, 1, 1}, shape, PARTSET, CSYS, found);
                // The swept mesh method is for slots 44 to 51, not for the side surface 42 or the
                // radial surface 43. The contact set is narrower: it takes a surface only if it
                // already existed and lies in slots 44 to 49, so the split surface 50 and the cut
                // top 51 stay out.
                if (made != NONE() && slot >= 44) {
                    if (found && slot <= 49)
                        connector_grid::add_to_set(CONTACTSET, kSurfaceType, std::span<const int>(&made, 1));
                    PSURMM(made, kSweptMeshMethod);
                }
                check();
            };
            // The side surface through the points 1 is the one flank given a shape, SHAPES[0]; the
            // others pass NONE.
            flank('S', 42, {a(10), r(20), b(10), a(20)}, {a(1), r(1), d(1), b(1)}, SHAPES[0]);
            flank('V', 43, {a(11), a(21), b(11), a(20)}, {a(1), a(2), b(2), b(1)}, NONE());
            flank('T', 44, {a(12), a(22), b(12), a(21)}, {a(2), a(3), b(3), b(2)}, NONE());
            flank('T', 45, {a(13), a(23), b(13), a(22)}, {a(3), a(4), b(4), b(3)}, NONE());
            if (CUT == kCut) {
                // Slot 51 takes the place of slots 46 and 47 when there is no point 5. CG3BO1
                // picks its tooth faces by the same test, so both need the same CUT.
                flank('C', 51, {a(19), a(25), b(19), a(23)}, {a(4), a(6), b(6), b(4)}, NONE());
            } else {
                flank('T', 46, {a(14), a(24), b(14), a(23)}, {a(4), a(5), b(5), b(4)}, NONE());
                flank('T', 47, {a(15), a(25), b(15), a(24)}, {a(5), a(6), b(6), b(5)}, NONE());
            }
            flank('T', 48, {a(16), a(26), b(16), a(25)}, {a(6), a(7), b(7), b(6)}, NONE());
            flank('T', 49, {a(17), r(21), b(17), a(26)}, {a(7), r(2), d(2), b(7)}, NONE());
            flank('S', 50, {a(18), a(26), b(18), a(22)}, {a(3), a(7), b(7), b(3)}, NONE());
        }
    }
    // This is reached after an interrupt too, so the sets are closed and the surfaces made so far
    // are reported.
    close_sets(PARTSET, CONTACTSET);
    report_surfaces("GENERATED $$$$$ SURFACES IN CENTRAL PART OF PIN/BOX", tally);
}

void CG3SU2(int /*CUT*/, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS) {
    const int T = block().threads;
    open_sets(PARTSET, CONTACTSET);
    Tally tally;
    for (int i = 1; i <= T; ++i) {
        // Thread c has pitch position -1 at station i and 0 at station i + 1, so each piece leads
        // into the first position of the central part. The results go to station i, which CG3SU1
        // does not visit for thread c. With T = 2 the pairs (c, i) are (2, 1) and (1, 2).
        const int c = T - i + 1;
        const auto al = [&](int slot) { return At{c, slot, i + 1}; };
        const auto n = at_next(c, i);
        const auto mp = at_next(c, i + 1);
        const At c20{c, 20, i}, c21{c, 21, i};
        bool found = false;
        surface(tally, 'R', At{c, 40, i}, {al(12), al(18), al(17), n(21), c21}, {al(2), al(3), al(7), mp(2), n(2)},
                {1, -1, -1, 1, -4}, SHAPES[1], PARTSET, CSYS, found);
        surface(tally, 'R', At{c, 42, i}, {al(10), n(20), c20}, {al(1), mp(1), n(1)}, {1, 1, -4}, SHAPES[0], PARTSET,
                CSYS, found);
        surface(tally, 'V', At{c, 43, i}, {n(11), c21, al(11), c20}, {n(1), n(2), al(2), al(1)}, {1, 1, 1, 1}, NONE(),
                PARTSET, CSYS, found);
        if (CMDABT() != 0) break;
    }
    close_sets(PARTSET, CONTACTSET);
    report_surfaces("GENERATED $$$$$ SURFACES IN START PART OF THREAD", tally);
}

void CG3SU3(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS) {
    const ConnectorGeneration& g = block();
    const int T = g.threads, turns = g.nk - T - 1;
    open_sets(PARTSET, CONTACTSET);
    Tally tally;
    bool stop = false;
    for (int s = turns + 1; s <= turns + T && !stop; ++s) {
        // This choice of c puts each step at the last pitch position, turns - 1, which CG3SU1
        // leaves out. With T = 2, turns = 3 and nk = 6, s = 4 takes thread 2 and s = 5 takes
        // thread 1, which reads station 6 as its s + 1.
        const int c = g.nk - s;
        const auto a = [&](int slot) { return At{c, slot, s}; };
        const auto b = [&](int slot) { return At{c, slot, s + 1}; };
        const auto r = at_next(c, s);
        bool found = false;
        // Slot 50 is used because slot 40 of this place is needed for the root surface made below.
        // The closing line is b(21), at station s + 1, since a(21) is already the helical line of
        // the central part.
        surface(tally, 'R', a(50), {a(12), a(18), a(17), b(21), a(21)}, {a(2), a(3), a(7), r(2), b(2)},
                {1, -1, -1, 1, -4}, SHAPES[1], PARTSET, CSYS, found);
        surface(tally, 'R', a(42), {a(10), b(20), a(20)}, {a(1), r(1), b(1)}, {1, 1, -4}, SHAPES[0], PARTSET, CSYS,
                found);
        // The end face goes into slot 43 of station s + 1, which leaves a(43) free for the radial
        // surface at the end of this pass. Its line b(11) is made by CG3LIN together with the
        // closing lines.
        surface(tally, 'E', b(43), {b(21), b(11), b(20), r(11)}, {r(2), b(2), b(1), r(1)}, {1, 1, 1, 1}, NONE(),
                PARTSET, CSYS, found);
        if ((stop = CMDABT() != 0)) break;
        root_and_tooth(tally, CUT, c, s, r(1), r(2), PARTSET, CSYS, found, stop);
        if (stop) break;
        surface(tally, 'V', a(43), {a(11), a(21), b(11), a(20)}, {a(1), a(2), b(2), b(1)}, {1, 1, 1, 1}, NONE(),
                PARTSET, CSYS, found);
        stop = CMDABT() != 0;
    }
    close_sets(PARTSET, CONTACTSET);
    report_surfaces("GENERATED $$$$$ SURFACES IN END PART OF THREAD", tally);
}

// --- Bodies -----------------------------------------------------------------------------------------------

void CG3MKB(std::string& NAME, int LENGTH, int NAMELEN, std::span<const int> SURFACES, int N, int KIND, int& BODY,
            int& RESULT, int CSYS) {
    // Refusal is set first, so that each early return below leaves a defined answer.
    BODY = NONE();
    RESULT = kRefused;
    const auto n = static_cast<std::size_t>(N);
    // A face that could not be made leaves no closed body to make.
    if (N < 1 || std::find(SURFACES.begin(), SURFACES.begin() + static_cast<std::ptrdiff_t>(n), NONE()) !=
                     SURFACES.begin() + static_cast<std::ptrdiff_t>(n))
        return;
    // For KIND 3 SURFACES must hold 2N entries, the second N belonging one for one to the faces.
    // NONE is allowed in that half, and the test above does not look at it.
    const int entries = KIND == 3 ? 2 * N : N;
    int array = NONE(), status = 0;
    NWPARR(kArrayType, array, entries, SURFACES, status);
    if (status != 0 || array == NONE()) return;
    int nchar = NAMELEN;
    CREBOD(NAME, LENGTH, nchar, array, KIND, 0, N, BODY, status);
    if (status != 0 || BODY == NONE()) {
        // The array was made for this body alone, so it is deleted when no body takes it over.
        DELARR(kArrayType, array);
        BODY = NONE();
        return;
    }
    // The body takes the defaults of SET DEFAULT (material, element type),
    // as every body the modelling commands make.
    DFLBOD(BODY);
    // The system is written after the defaults, so CSYS holds whatever DFLBOD sets.
    PBODIP(BODY, kSystemItem, CSYS);
    RESULT = 0;
}

void CG3BO1(int CUT, int PARTSET, int CSYS) {
    const ConnectorGeneration& g = block();
    const int T = g.threads, turns = g.nk - T - 1;
    int status = 0, made = 0, refused = 0;
    OPNSET(PARTSET, status);
    bool stop = false;
    for (int m = 2; m <= g.nk - 2 && !stop; ++m) {
        // These are the threads of CG3SU1, but a body also needs faces at station m + 1. With T =
        // 2, turns = 3 and nk = 6, the body of thread 2 at station 3 uses the root surface at
        // station 4, which CG3SU3 makes, so that generator has to run before this one.
        const int first = std::max(1, T - m + 2), last = std::min(T, T - m + turns);
        for (int t = first; t <= last && !stop; ++t) {
            const auto [rt, rm] = connector_grid::next_position(t, m);
            const auto a = [&](int slot) { return item(t, slot, m); };
            const std::array<int, 16> body_a{a(43), item(rt, 43, rm), a(40), a(49), a(50), a(44), item(t, 40, m + 1),
                                             a(42), NONE(), NONE(), NONE(), NONE(), a(49), a(50), NONE(), NONE()};
            connector_grid::make_named_body('A', t, 60, m, body_a, 8, 3, CSYS, PARTSET, made, refused);
            if ((stop = CMDABT() != 0)) break;
            // The tooth body shares the split face 50 with the root body above. The cut top brings
            // it to six faces and the two-part top to seven, so the count is taken from the list.
            std::vector<int> body_b{a(41), item(t, 41, m + 1), a(45), a(50), a(48)};
            if (CUT == kCut) {
                body_b.push_back(a(51));
            } else {
                body_b.push_back(a(47));
                body_b.push_back(a(46));
            }
            connector_grid::make_named_body('B', t, 61, m, body_b, static_cast<int>(body_b.size()), 1, CSYS, PARTSET,
                                            made, refused);
            stop = CMDABT() != 0;
        }
    }
    report_bodies("GENERATED $$$$$ BODIES IN CENTRAL PART OF PIN/BOX", made, refused);
    CLOSET(PARTSET);
}

void CG3BO2(int PARTSET, int CSYS) {
    const int T = block().threads;
    int status = 0, made = 0, refused = 0;
    OPNSET(PARTSET, status);
    for (int i = 1; i <= T; ++i) {
        const int c = T - i + 1;
        const auto [nt, nm] = connector_grid::next_position(c, i);
        // The last face is the root surface at pitch position 0, which CG3SU1 makes when turns is
        // 2 or more. The start surfaces of CG3SU2 alone do not close this body.
        const std::array<int, 5> faces{item(c, 42, i), item(c, 40, i), item(c, 43, i), item(nt, 43, nm),
                                       item(c, 40, i + 1)};
        connector_grid::make_named_body('A', c, 60, i, faces, 5, 1, CSYS, PARTSET, made, refused);
        if (CMDABT() != 0) break;
    }
    report_bodies("GENERATED $$$$$ BODIES IN START PART OF THREAD", made, refused);
    CLOSET(PARTSET);
}

void CG3BO3(int PARTSET, int CSYS) {
    const ConnectorGeneration& g = block();
    const int T = g.threads, turns = g.nk - T - 1;
    int status = 0, made = 0, refused = 0;
    OPNSET(PARTSET, status);
    for (int s = turns + 1; s <= turns + T; ++s) {
        const int c = g.nk - s;
        // CG3SU3 makes all five faces. The two in slot 43 are the ends of the piece: the end face
        // at station s + 1 and the radial surface at station s.
        const std::array<int, 5> faces{item(c, 42, s), item(c, 50, s), item(c, 40, s), item(c, 43, s + 1),
                                       item(c, 43, s)};
        connector_grid::make_named_body('A', c, 60, s, faces, 5, 1, CSYS, PARTSET, made, refused);
        if (CMDABT() != 0) break;
    }
    report_bodies("GENERATED $$$$$ BODIES IN END PART OF THREAD", made, refused);
    CLOSET(PARTSET);
}

}  // namespace vantel
