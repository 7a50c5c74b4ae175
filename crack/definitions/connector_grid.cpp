// The connector work grid, generated names, closing counts and the shared
// line, surface and body makers of the connector generators.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/property_bookkeeping.h"
#include "support/messages.h"

namespace vantel::connector_grid {

namespace {

// Gives the generators one way to look up, name, make and record their items. A place in the part
// or tube is turned into an index, and the same index addresses both the item array and the flag
// array, which must be fixed in their slots beforehand. The makers report failure through a result
// code or a NONE item, while a failed grid write or cone goes to SYSERR. StationCopies lends out
// profile curves moved to one station at a time and deletes those nobody took.
int grid_index(int t, int slot, int m) {
    int index = 0;
    CNGIDX(t, slot, m, slot, index);
    return index;
}

int tube_index(int i, int j, int k, int kind) {
    int index = 0;
    GENIDX(i, j, k, kind, index);
    return index;
}

int item_at(int index) {
    int value = NONE();
    GEPARR(connector_generation().item_slot, index, value);
    return value;
}

int flag_at(int index) {
    int value = 0;
    GEIARR(connector_generation().flag_slot, index, value);
    return value;
}

void put_at(int index, int item, int reused) {
    const ConnectorGeneration& g = connector_generation();
    int status = 0;
    PUPARR(g.item_slot, index, item, status);
    // The flag is written only after its item succeeded, so a new flag is not paired with an old
    // item.
    if (status == 0) PUIARR(g.flag_slot, index, reused, status);
    if (status != 0) SYSERR("CNGIDX");
}

}  // namespace

int item(int t, int slot, int m) { return item_at(grid_index(t, slot, m)); }
int flag(int t, int slot, int m) { return flag_at(grid_index(t, slot, m)); }
void put(int t, int slot, int m, int item, int reused) { put_at(grid_index(t, slot, m), item, reused); }

std::pair<int, int> next_position(int t, int m) {
    const int threads = connector_generation().threads;
    // Past the last thread the helix continues on thread 1, one full turn of stations later: with
    // 4 threads, (2, 3) leads to (3, 3) and (4, 3) to (1, 7).
    return t == threads ? std::pair{1, m + threads} : std::pair{t + 1, m};
}

int tube_item(int i, int j, int k, int kind) { return item_at(tube_index(i, j, k, kind)); }
int tube_flag(int i, int j, int k, int kind) { return flag_at(tube_index(i, j, k, kind)); }
void tube_put(int i, int j, int k, int kind, int item, int reused) { put_at(tube_index(i, j, k, kind), item, reused); }

std::string item_name(char letter, int n1, int n2, int n3, int& nchar) {
    // The braces build a two-character string; parentheses would be read as a repeat count and a
    // character.
    const std::string prefix{connector_generation().part_letter[0], letter};
    std::string name(8, ' ');
    GCNNAM(name, 8, nchar, prefix, 2, n1, n2, n3);
    return name;
}

void report(std::initializer_list<CountLine> lines) {
    bool any = false;
    for (const CountLine& line : lines) {
        if (!line.always && line.count == 0) continue;
        MSGPUT(line.text);
        MSGINT(line.count);
        any = true;
    }
    if (any) MSGUSE(0);
}

Vec cylindrical_of(int ipnt, std::span<const float> matrix) {
    Vec model{}, local{}, cyl{};
    GPNTCO(ipnt, model);
    // The final 1 maps model to local coordinates, the reverse of the 0 used in widen; the angle
    // and radius are meaningful only in the connector's own system.
    TRFPNT(model, matrix, 0, 1, local);
    CARCYL(local, cyl);
    return cyl;
}

int circular_line(std::string& name, int nchar, int ip1, int ip2, bool reuse, int elements, const Vec& l1,
                  const Vec& l2, std::span<const float> matrix, int csys, int& result) {
    int line = NONE(), existed = 0;
    result = 2;
    if (ip1 == NONE() || ip2 == NONE()) return NONE();
    CRECLN(name, 8, nchar, ip1, ip2, reuse ? 1 : 0, elements, line, existed, 2, l1, l2, matrix, csys, result);
    // Keeps the result in step with the line: a value below 2 guarantees that a line exists.
    if (line == NONE() && result < 2) result = 2;
    return line;
}

int boundary_surface(std::string& name, int nchar, std::span<const int> lines, std::span<const int> points,
                     std::span<const int> flags, int shape, int csys, int& result) {
    result = -1;
    // One missing line leaves the boundary open, so the surface is given up with result -1 before
    // CRESFL is called.
    if (std::find(lines.begin(), lines.end(), NONE()) != lines.end()) return NONE();
    int surface = NONE(), found = 0;
    CRESFL(name, 8, nchar, lines, static_cast<int>(lines.size()), points, flags, shape, surface, found, result, csys);
    if (surface == NONE() && result >= 0) result = -1;
    return surface;
}

int cone(std::span<const int> axis, float r1, float r2, const char* routine) {
    std::string name(8, ' ');
    int nchar = 0, equal = 0, shape = NONE(), status = 0;
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<int, 10> items{};
    items.fill(NONE());
    items[0] = axis[0];
    items[1] = axis[1];
    std::array<float, 10> pars{};
    pars[0] = r1;
    pars[1] = r2;
    CRESHP(name, 8, nchar, 4, iw3, items, pars, equal, shape, status);
    if (status != 0 || shape == NONE()) SYSERR(routine);
    return shape;
}

void add_to_set(int set, int type, std::span<const int> list) {
    std::vector<int> members;
    members.reserve(list.size());
    for (const int item : list)
        if (item != NONE()) members.push_back(item);
    SETADD(set, type, 0, members, static_cast<int>(members.size()));
}

std::array<int, 6> placed_profiles(std::span<const int> curves, int n, std::span<const int> keys,
                                   std::span<const float> frame, float scale, int part, std::span<const float> matrix,
                                   std::span<int> placed) {
    // Places that receive no curve stay NONE, which StationCopies::copy answers with NONE.
    std::fill(placed.begin(), placed.end(), NONE());
    int status = 0;
    CG3PRF(curves, n, part, frame, scale, matrix, placed, status);
    const auto key = [&](int k) { return keys[static_cast<std::size_t>(k - 1)]; };
    constexpr int kBox = 2;
    // Lists the curve number, counted from 1, that closes each of the six stretches. With n = 6
    // and keys 1 to 5 a pin gets 1, 2, 3, 4, 5, 6; a box gets 4, 5, 6, 7, 8, 9, its last three
    // lying on the next thread's copy. The order matches the turned counts of take_over_pin.
    return part == kBox ? std::array<int, 6>{key(4), key(5), n, key(1) + n, key(2) + n, key(3) + n}
                        : std::array<int, 6>{key(1), key(2), key(3), key(4), key(5), n};
}

void StationCopies::move_to(float angle, float axial, float radial) {
    clear();
    // The offset is ordered radius, angle, axial, unlike the parameters.
    offset_ = {radial, angle, axial};
    copies_.assign(placed_.size(), NONE());
    taken_.assign(placed_.size(), false);
}

int StationCopies::copy(int e) {
    // e counts from 1; an e of 0 wraps to a huge index and is rejected by the size test. move_to
    // must have run, because it sizes copies_. A copy is made on first request and then reused,
    // while a failed one is tried again.
    const auto k = static_cast<std::size_t>(e - 1);
    if (k >= placed_.size() || placed_[k] == NONE()) return NONE();
    if (copies_[k] == NONE()) {
        int made = NONE(), status = 0;
        BSPCPM(placed_[k], offset_, 2, matrix_, made, status);
        if (status == 0 && plane_) {
            // Rotation columns (1, 0, 0), (0, 0, 1), (0, 1, 0): y and z change places.
            static constexpr std::array<float, 12> kSwap{1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
            int laid = NONE();
            BSPCPT(made, kSwap, laid, status);
            // The intermediate curve is deleted whether or not the swap succeeded, so it cannot
            // leak.
            BSPDEL(made);
            made = laid;
        }
        copies_[k] = status == 0 ? made : NONE();
    }
    return copies_[k];
}

void StationCopies::clear() {
    // Curves marked as taken now belong to their taker and must survive.
    for (std::size_t k = 0; k < copies_.size(); ++k)
        if (copies_[k] != NONE() && !taken_[k]) BSPDEL(copies_[k]);
    copies_.clear();
    taken_.clear();
}

void make_named_body(char letter, int n1, int n2, int n3, std::span<const int> faces, int n, int kind, int csys,
                     int part_set, int& made, int& refused) {
    int nchar = 0;
    std::string name = item_name(letter, n1, n2, n3, nchar);
    int body = NONE(), result = 0;
    CG3MKB(name, 8, nchar, faces, n, kind, body, result, csys);
    // For kind 3 the list holds 2n entries, of which the first n are the faces. They join the set
    // even when the body is refused.
    add_to_set(part_set, 140, faces.first(static_cast<std::size_t>(n)));
    if (body != NONE()) add_to_set(part_set, 150, std::span<const int>(&body, 1));
    ++(result == 10 ? refused : made);
}

}  // namespace vantel::connector_grid
