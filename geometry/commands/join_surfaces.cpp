// The surface merge: a first surface takes the outline of its union with a
// second one across the run of boundary lines they share.
#include <algorithm>
#include <array>
#include <vector>

#include "geometry/commands/join.h"
#include "geometry/commands/join_internal.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace join_detail {

namespace {

using geometry_words::kArrayType;
// A vertex flagged so on either surface becomes a mesh corner where the two meet.
constexpr int kJunctionCorner = -4;
constexpr int kCannotMerge = -2;

bool holds(const std::vector<int>& list, int item) { return std::find(list.begin(), list.end(), item) != list.end(); }

int read_boundary(int surface, Boundary& b) {
    int lines = NONE(), vertices = NONE(), flags = NONE(), ncorn = 0, n = 0;
    GSURLN(surface, lines, vertices, flags, b.shape, ncorn, n);
    int status = read_items(lines, n, b.lines);
    if (status == 0) status = read_items(vertices, n, b.vertices);
    if (status == 0) status = read_items(flags, n, b.flags);
    return status;
}

// Whether LINE runs between the points A and B (either way round).
bool joins(int line, int a, int b) {
    int s = NONE(), e = NONE();
    GEPLIN(line, s, e);
    return (s == a && e == b) || (s == b && e == a);
}

}  // namespace

int read_items(int array, int number, std::vector<int>& items) {
    items.clear();
    if (array == NONE() || number < 1) return 0;
    int slot = 0, status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return status;
    items.assign(static_cast<std::size_t>(number), NONE());
    GAPARR(slot, 1, items, number, status);
    int released = 0;
    RELARR(array, slot, released);
    if (status == 0) status = released;
    if (status != 0) items.clear();
    return status;
}

int new_items(const std::vector<int>& values, int& array) {
    array = NONE();
    int slot = 0, status = 0;
    FIXARR(kArrayType, NONE(), slot, status);
    if (status != 0) return status;
    PARARR(slot, 1, values, static_cast<int>(values.size()), status);
    int released = 0;
    RELARR(array, slot, released);
    if (status == 0) status = released;
    if (status != 0) {
        DELARR(kArrayType, array);
        array = NONE();
    }
    return status;
}

SurfaceMerge plan_surface_merge(int first, int second) {
    SurfaceMerge out;
    Boundary a, b;
    out.status = read_boundary(first, a);
    if (out.status == 0) out.status = read_boundary(second, b);
    if (out.status != 0) return out;
    const int n1 = static_cast<int>(a.lines.size()), n2 = static_cast<int>(b.lines.size());
    if (n1 == 0 || n2 == 0 || static_cast<int>(a.vertices.size()) != n1 || static_cast<int>(b.vertices.size()) != n2 ||
        static_cast<int>(a.flags.size()) != n1 || static_cast<int>(b.flags.size()) != n2) {
        out.status = kCannotMerge;
        return out;
    }
    // f: the first position whose line the second surface does not hold;
    // the walk of the first surface starts there.
    int f = 0;
    while (f < n1 && holds(b.lines, a.lines[static_cast<std::size_t>(f)])) ++f;
    if (f == n1) {
        // Every line of the first surface is shared: it has no outline of its own to keep.
        out.status = kCannotMerge;
        return out;
    }
    const auto at = [&](int k) { return static_cast<std::size_t>((f + k) % n1); };
    std::vector<int> walk_index;
    for (int k = 0; k < n1; ++k) {
        const int line = a.lines[at(k)];
        if (!holds(b.lines, line)) continue;
        out.shared.push_back(line);
        walk_index.push_back(k);
    }
    if (out.shared.empty()) {
        out.status = -1;
        return out;
    }
    const int m = static_cast<int>(out.shared.size());
    const int kf = walk_index.front();   // walk index of the first shared line (at least 1)
    const int shared_in_second = static_cast<int>(
        std::count_if(b.lines.begin(), b.lines.end(), [&](int l) { return holds(a.lines, l); }));
    if (walk_index.back() != kf + m - 1 || shared_in_second != m || n2 == m) {
        out.status = kCannotMerge;
        return out;
    }
    // g: the first unshared position of the second surface after its shared
    // run; its unshared part runs from g for N2 - m positions.
    const int rest = n2 - m;
    int g = -1;
    bool seen = false;
    for (int k = 0; k <= n2 && g < 0; ++k) {
        const int p = k % n2;
        if (holds(a.lines, b.lines[static_cast<std::size_t>(p)])) seen = true;
        else if (seen) g = p;
    }
    for (int t = 0; t < rest; ++t)
        if (holds(a.lines, b.lines[static_cast<std::size_t>((g + t) % n2)])) {
            out.status = kCannotMerge;   // two runs in the second surface
            return out;
        }
    // vs where the run begins in the first surface's walk, ve where it ends.
    const std::size_t e = at(kf - 1), run_start = at(kf), r = at(kf + m);
    int s = NONE(), t = NONE(), ps = NONE(), pe = NONE();
    GEPLIN(a.lines[run_start], s, t);
    GEPLIN(a.lines[e], ps, pe);
    const int vs = s == ps || s == pe ? s : t;
    const int ve = a.vertices[r];
    const std::size_t g0 = static_cast<std::size_t>(g), gend = static_cast<std::size_t>((g + rest) % n2);
    const bool forward = b.vertices[g0] == vs;

    // The merged entries, each marked with the surface it comes from.
    Boundary& mg = out.merged;
    mg.shape = a.shape;
    std::vector<bool> from_first;
    const auto push = [&](const Boundary& src, std::size_t line_at, std::size_t vertex_at, bool first_surface) {
        mg.lines.push_back(src.lines[line_at]);
        mg.vertices.push_back(src.vertices[vertex_at]);
        mg.flags.push_back(src.flags[vertex_at]);
        from_first.push_back(first_surface);
    };
    for (int k = 0; k < kf; ++k) push(a, at(k), at(k), true);
    for (int u = 0; u < rest; ++u) {
        if (forward) {
            const std::size_t p = static_cast<std::size_t>((g + u) % n2);
            push(b, p, p, false);
        } else {
            const std::size_t p = static_cast<std::size_t>((g + rest - 1 - u) % n2);
            push(b, p, (p + 1) % static_cast<std::size_t>(n2), false);
        }
    }
    for (int k = kf + m; k < n1; ++k) push(a, at(k), at(k), true);

    // The two junction vertices become mesh corners when either surface
    // flagged its own vertex there so; otherwise they are not corners.
    const std::size_t first_vs = run_start, first_ve = r;
    const std::size_t second_vs = forward ? g0 : gend, second_ve = forward ? gend : g0;
    for (std::size_t k = 0; k < mg.vertices.size(); ++k) {
        const int v = mg.vertices[k];
        if (v != vs && v != ve) continue;
        if (mg.flags[k] == kJunctionCorner) {
            mg.flags[k] = 1;
            continue;
        }
        const Boundary& other = from_first[k] ? b : a;
        const std::size_t p = from_first[k] ? (v == vs ? second_vs : second_ve) : (v == vs ? first_vs : first_ve);
        mg.flags[k] = other.vertices[p] == v && other.flags[p] == kJunctionCorner ? 1 : -1;
    }
    const int count = static_cast<int>(mg.lines.size());
    bool closed = count == n1 + n2 - 2 * m;
    for (int k = 0; k < count && closed; ++k)
        closed = joins(mg.lines[static_cast<std::size_t>(k)], mg.vertices[static_cast<std::size_t>(k)],
                       mg.vertices[static_cast<std::size_t>((k + 1) % count)]);
    if (!closed) {
        out.status = kCannotMerge;
        return out;
    }
    out.corners = static_cast<int>(std::count(mg.flags.begin(), mg.flags.end(), 1));
    return out;
}

bool store_outline(const SurfaceMerge& merge, std::array<int, 3>& arrays) {
    return make_boundary_arrays(merge.merged.lines, merge.merged.vertices, merge.merged.flags, arrays[0], arrays[1],
                                arrays[2]);
}

void apply_surface_merge(int first, const SurfaceMerge& merge, const std::array<int, 3>& arrays) {
    int status = 0;
    CHASUR(first, arrays[0], arrays[1], arrays[2], merge.merged.shape, merge.corners,
           static_cast<int>(merge.merged.lines.size()), status);
}

}  // namespace join_detail

void JOISUR(int ISUR1, int ISUR2, int& IPLINS, int& ISTAT) {
    using namespace join_detail;
    IPLINS = NONE();
    const SurfaceMerge merge = plan_surface_merge(ISUR1, ISUR2);
    ISTAT = merge.status;
    if (ISTAT != 0) return;
    std::vector<int> shared = merge.shared;
    shared.push_back(NONE());
    int list = NONE();
    ISTAT = new_items(shared, list);
    if (ISTAT != 0) return;
    std::array<int, 3> arrays{};
    if (!store_outline(merge, arrays)) {
        // The merged boundary does not fit in the model file.
        DELARR(geometry_words::kArrayType, list);
        ISTAT = -12;
        return;
    }
    apply_surface_merge(ISUR1, merge, arrays);
    IPLINS = list;
}

}  // namespace vantel
