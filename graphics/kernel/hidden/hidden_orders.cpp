// Preparation of a processing run: the work slots, the conversion back to
// window coordinates, the orders of the polygons by depth and by x and y
// extent, the candidate search built on them, the exclusion lists, and the
// index sorts the module uses.
#include <algorithm>
#include <array>
#include <vector>

#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/kernel_state.h"

namespace vantel {

namespace {

constexpr int kSortStack = 20;  // ranges waiting: the larger part always waits, so 20 hold any count below 2^21

// Scratch of the preparation and of the candidate search.
struct OrderWork {
    std::vector<float> keys;
    std::vector<int> index;
    std::vector<float> areas;
    std::vector<int> taken;
    std::vector<char> struck;
};
OrderWork work;

// The index quicksort shared by the three sorts, without recursion: the
// larger part of each range waits on the stack while the smaller is sorted.
// BEFORE(a, b): key a belongs before key b. The partition stops on keys equal
// to the pivot from both sides, so that many equal keys (every polygon of a
// flat picture at one depth) split evenly instead of one at a time. The
// entries are sorted together with their keys, so that a comparison reads
// the key beside its entry.
template <typename Key>
struct KeyedEntry {
    Key key;
    int entry;
};
template <typename Key>
std::vector<KeyedEntry<Key>>& keyed_entries() {
    static std::vector<KeyedEntry<Key>> entries;
    return entries;
}

template <typename Key, typename Before>
void index_sort(std::span<const Key> keys, std::span<int> index, int count, Before before) {
    if (count < 2) return;
    std::vector<KeyedEntry<Key>>& keyed = keyed_entries<Key>();
    keyed.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        keyed[i] = {keys[static_cast<std::size_t>(index[i] - 1)], index[i]};
    const auto entry = [&](int position) -> KeyedEntry<Key>& { return keyed[static_cast<std::size_t>(position - 1)]; };
    const auto key = [&](int position) { return entry(position).key; };
    std::array<std::array<int, 2>, kSortStack> stack{};
    int waiting = 0;
    unsigned draw = 1;
    int lo = 1, hi = count;
    for (;;) {
        while (hi - lo + 1 > 2) {
            // The pivot: the median of three entries spread over the range by a
            // fixed pseudo-random sequence, so that no natural order of keys
            // (sorted, reversed, organ pipe) splits its ranges one entry at a time.
            const int span = hi - lo + 1;
            std::array<int, 3> at{};
            for (int& a : at) {
                draw = draw * 1103515245u + 12345u;
                a = lo + static_cast<int>((draw >> 8) % static_cast<unsigned>(span));
            }
            int mid = at[1];
            if (before(key(at[1]), key(at[0])) != before(key(at[2]), key(at[0]))) {
                mid = at[0];
            } else if (before(key(at[2]), key(at[1])) != before(key(at[2]), key(at[0]))) {
                mid = at[2];
            }
            const KeyedEntry<Key> pivot = entry(mid);
            const Key pivot_key = pivot.key;
            entry(mid) = entry(lo);
            entry(lo) = pivot;
            int i = lo + 1, j = hi;
            for (;;) {
                while (i <= hi && before(key(i), pivot_key)) ++i;
                while (before(pivot_key, key(j))) --j;  // stops at lo, the pivot, at the latest
                if (i >= j) break;
                std::swap(entry(i), entry(j));
                ++i;
                --j;
            }
            const int p = j;
            entry(lo) = entry(p);
            entry(p) = pivot;
            const bool left_larger = 2 * p - lo > hi;
            const std::array<int, 2> larger = left_larger ? std::array<int, 2>{lo, p - 1} : std::array<int, 2>{p + 1, hi};
            if (left_larger) {
                lo = p + 1;
            } else {
                hi = p - 1;
            }
            if (waiting < kSortStack) {
                stack[static_cast<std::size_t>(waiting++)] = larger;
            } else {
                // Never reached for the counts of this module; keeps the sort whole.
                std::sort(keyed.begin() + larger[0] - 1, keyed.begin() + larger[1],
                          [&](const KeyedEntry<Key>& a, const KeyedEntry<Key>& b) { return before(a.key, b.key); });
            }
        }
        if (hi - lo + 1 == 2 && before(key(hi), key(lo))) std::swap(entry(lo), entry(hi));
        if (waiting == 0) break;
        const std::array<int, 2> next = stack[static_cast<std::size_t>(--waiting)];
        lo = next[0];
        hi = next[1];
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) index[i] = keyed[i].entry;
}

HiddenOrders& orders_of(int k) { return HIDSTO().orders[static_cast<std::size_t>(k)]; }
const std::array<float, 6>& box_of(int k) { return HIDSTO().slots[static_cast<std::size_t>(k)].box; }

// The key list of two entries per polygon k, 2k - 1 its box word ODD and 2k
// its box word EVEN, with the index list sorted by increasing (or
// DECREASING) key; returns the number of entries.
std::size_t sort_box_entries(int odd, int even, bool decreasing) {
    const int n = HIDSTO().polygon_count;
    const std::size_t m = static_cast<std::size_t>(2 * n);
    work.keys.resize(m);
    work.index.resize(m);
    for (int k = 1; k <= n; ++k) {
        const std::array<float, 6>& box = box_of(k);
        work.keys[static_cast<std::size_t>(2 * k - 2)] = box[static_cast<std::size_t>(odd)];
        work.keys[static_cast<std::size_t>(2 * k - 1)] = box[static_cast<std::size_t>(even)];
    }
    for (std::size_t i = 0; i < m; ++i) work.index[i] = static_cast<int>(i) + 1;
    if (decreasing) {
        HIDSRD(work.keys, work.index, 2 * n);
    } else {
        HIDSRT(work.keys, work.index, 2 * n);
    }
    return m;
}

// Ranks and counts along one axis (AXIS 0 x, 1 y) by the sorted minima and maxima.
void axis_orders(int axis) {
    HiddenLineStore& s = HIDSTO();
    const std::size_t m = sort_box_entries(2 * axis, 2 * axis + 1, false);
    std::vector<int>& max_order = axis == 0 ? s.xmax_order : s.ymax_order;
    int starts = 0, ends = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const int e = work.index[i];
        const int k = (e + 1) / 2;
        HiddenOrders& o = orders_of(k);
        if (e % 2 == 1) {
            ++starts;
            (axis == 0 ? o.xmin_rank : o.ymin_rank) = starts;
            (axis == 0 ? o.x_left : o.y_lower) = ends;
        } else {
            ++ends;
            (axis == 0 ? o.xmax_rank : o.ymax_rank) = ends;
            max_order[static_cast<std::size_t>(ends)] = k;
            (axis == 0 ? o.x_right : o.y_upper) = starts;
        }
    }
}

void depth_orders() {
    HiddenLineStore& s = HIDSTO();
    const std::size_t m = sort_box_entries(5, 4, true);
    int counter = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const int e = work.index[i];
        const int k = (e + 1) / 2;
        if (e % 2 == 1) {
            ++counter;
            orders_of(k).depth_rank = counter;
            s.depth_order[static_cast<std::size_t>(counter)] = k;
        } else {
            orders_of(k).depth_reach = counter;
        }
    }
}

}  // namespace

void lay_out_work_slots(int spacing) {
    HiddenLineStore& s = HIDSTO();
    const int n = s.polygon_count;
    reserve_slots(n + 4);
    reserve_vertices(s.next_vertex + 4 * spacing);
    for (int w = 1; w <= 4; ++w) {
        HiddenSlot& slot = s.slots[static_cast<std::size_t>(n + w)];
        slot = HiddenSlot{};
        slot.first = s.next_vertex + (w - 1) * spacing;
    }
}

void prepare_drawing() {
    HiddenLineStore& s = HIDSTO();
    const GraphicsKernelState& k = GKSTAT();
    lay_out_work_slots(kHiddenWorkSpacing);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float factor = k.window_sizes[2 * axis] / k.viewport_sizes[2 * axis] / 1000.0f;
        s.backward_factor[axis] = factor;
        s.backward_offset[axis] = k.window_sizes[2 * axis + 1] - k.viewport_sizes[2 * axis + 1] * 1000.0f * factor;
    }
}

void HIDPRE(bool DEPTH) {
    HiddenLineStore& s = HIDSTO();
    prepare_drawing();
    if (s.orders_stale != 0) {
        for (int node = 1; node <= kExclusionNodes; ++node) {
            s.pool_next[static_cast<std::size_t>(node)] = node < kExclusionNodes ? node + 1 : 0;
        }
        s.pool_free = 1;
        for (int p = 1; p <= s.polygon_count; ++p) orders_of(p).exclusion = 0;
        axis_orders(0);
        axis_orders(1);
        s.depth_stale = 1;
    }
    if (DEPTH && s.depth_stale != 0) {
        depth_orders();
        s.depth_stale = 0;
    }
}

bool overlaps_in_x(int Q, int P) {
    const HiddenOrders& q = orders_of(Q);
    const HiddenOrders& p = orders_of(P);
    return q.xmax_rank > p.x_left && q.xmin_rank <= p.x_right;
}

bool overlaps_in_y(int Q, int P) {
    const HiddenOrders& q = orders_of(Q);
    const HiddenOrders& p = orders_of(P);
    return q.ymax_rank > p.y_lower && q.ymin_rank <= p.y_upper;
}

bool reaches_in_depth(int Q, int P) { return orders_of(Q).depth_rank <= orders_of(P).depth_reach; }

void HIDCND(int P, std::span<int> LIST, int& COUNT) {
    HiddenLineStore& s = HIDSTO();
    HiddenOrders& p = orders_of(P);
    const int by_depth = p.depth_reach;
    const int by_x = p.x_right - p.x_left;
    const int by_y = p.y_upper - p.y_lower;

    const int head = p.exclusion;
    p.exclusion = -1;
    std::vector<int>& taken = work.taken;
    taken.clear();
    const auto free_of_marks = [&](int q) { return orders_of(q).exclusion >= 0; };
    if (by_depth <= by_x && by_depth <= by_y) {
        for (int r = 1; r <= by_depth; ++r) {
            const int q = s.depth_order[static_cast<std::size_t>(r)];
            if (free_of_marks(q) && overlaps_in_x(q, P) && overlaps_in_y(q, P)) taken.push_back(q);
        }
    } else {
        const bool along_x = by_x <= by_y;
        const std::vector<int>& max_order = along_x ? s.xmax_order : s.ymax_order;
        const int start = along_x ? p.x_left : p.y_lower;
        const int right = along_x ? p.x_right : p.y_upper;
        const int length = along_x ? by_x : by_y;
        int found = 0;
        for (int r = start + 1; r <= s.polygon_count && found < length; ++r) {
            const int q = max_order[static_cast<std::size_t>(r)];
            const HiddenOrders& o = orders_of(q);
            if ((along_x ? o.xmin_rank : o.ymin_rank) > right) continue;
            ++found;
            if (free_of_marks(q) && (along_x ? overlaps_in_y(q, P) : overlaps_in_x(q, P)) && reaches_in_depth(q, P)) {
                taken.push_back(q);
            }
        }
    }
    p.exclusion = head;

    // Polygons that P's resolution need not meet again.
    if (p.exclusion > 0) {
        work.struck.assign(static_cast<std::size_t>(s.polygon_count) + 1, 0);
        int node = p.exclusion;
        while (node > 0) {
            const std::size_t i = static_cast<std::size_t>(node);
            work.struck[static_cast<std::size_t>(s.pool_polygon[i])] = 1;
            const int next = s.pool_next[i];
            s.pool_next[i] = s.pool_free;
            s.pool_free = node;
            node = next;
        }
        p.exclusion = 0;
        std::erase_if(taken, [](int q) { return work.struck[static_cast<std::size_t>(q)] != 0; });
    }

    const std::array<float, 6>& pb = box_of(P);
    std::vector<float>& areas = work.areas;
    areas.clear();
    int m = 0;
    for (const int q : taken) {
        const std::array<float, 6>& qb = box_of(q);
        const float area =
            (std::min(pb[1], qb[1]) - std::max(pb[0], qb[0])) * (std::min(pb[3], qb[3]) - std::max(pb[2], qb[2]));
        if (area > 0.0f) {
            taken[static_cast<std::size_t>(m++)] = q;
            areas.push_back(area);
        }
    }
    COUNT = m;
    if (m == 2 && areas[1] > areas[0]) {
        std::swap(taken[0], taken[1]);
    } else if (m >= 3) {
        work.index.resize(static_cast<std::size_t>(m));
        for (int i = 0; i < m; ++i) work.index[static_cast<std::size_t>(i)] = i + 1;
        HIDSRD(areas, work.index, m);
        for (int i = 0; i < m; ++i) {
            LIST[static_cast<std::size_t>(i)] = taken[static_cast<std::size_t>(work.index[static_cast<std::size_t>(i)] - 1)];
        }
        return;
    }
    for (int i = 0; i < m; ++i) LIST[static_cast<std::size_t>(i)] = taken[static_cast<std::size_t>(i)];
}

void HIDEXC(int Q, int P) {
    HiddenLineStore& s = HIDSTO();
    HiddenOrders& q = orders_of(Q);
    if (s.pool_free == 0 || q.exclusion < 0) return;
    const int node = s.pool_free;
    const std::size_t i = static_cast<std::size_t>(node);
    s.pool_free = s.pool_next[i];
    s.pool_polygon[i] = P;
    s.pool_next[i] = q.exclusion;
    q.exclusion = node;
}

void HIDSRT(std::span<const float> KEYS, std::span<int> INDEX, int COUNT) {
    index_sort<float>(KEYS, INDEX, COUNT, [](float a, float b) { return a < b; });
}

void HIDSRD(std::span<const float> KEYS, std::span<int> INDEX, int COUNT) {
    index_sort<float>(KEYS, INDEX, COUNT, [](float a, float b) { return a > b; });
}

void HIDSRI(std::span<const int> KEYS, std::span<int> INDEX, int COUNT) {
    index_sort<int>(KEYS, INDEX, COUNT, [](int a, int b) { return a < b; });
}

}  // namespace vantel
