// The work area of a processing run: pieces of polygons and fragments of
// lines are written after the piece stack, then placed into one of the work
// slots N + 1 to N + 3 or pushed onto the stack above them. The work slots
// start 101 positions apart (a captured polygon and its closing vertex); a
// piece that needs more widens all three and moves the stack up, so that no
// piece is cut short and nothing is written outside the arrays.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/kernel/hidden/hidden_store.h"

namespace vantel {

namespace {

constexpr float kMerge = 0.03f;  // vertices closer than this in x and y are one

// A piece on its way between two places of the work area.
struct Carried {
    std::vector<float> x, y, z, slope, intercept;
    std::vector<int> code;
};
Carried carried;

int stored_count() { return HIDSTO().polygon_count; }
HiddenSlot& slot(int k) { return HIDSTO().slots[static_cast<std::size_t>(k)]; }
int spacing() { return slot(stored_count() + 2).first - slot(stored_count() + 1).first; }

void carry(int first, int count) {
    const HiddenLineStore& s = HIDSTO();
    const auto from = [&](const auto& v, auto& to) {
        to.assign(v.begin() + first, v.begin() + first + count);
    };
    from(s.x, carried.x);
    from(s.y, carried.y);
    from(s.z, carried.z);
    from(s.slope, carried.slope);
    from(s.intercept, carried.intercept);
    from(s.code, carried.code);
}

void unload(int at) {
    HiddenLineStore& s = HIDSTO();
    std::copy(carried.x.begin(), carried.x.end(), s.x.begin() + at);
    std::copy(carried.y.begin(), carried.y.end(), s.y.begin() + at);
    std::copy(carried.z.begin(), carried.z.end(), s.z.begin() + at);
    std::copy(carried.slope.begin(), carried.slope.end(), s.slope.begin() + at);
    std::copy(carried.intercept.begin(), carried.intercept.end(), s.intercept.begin() + at);
    std::copy(carried.code.begin(), carried.code.end(), s.code.begin() + at);
}

// Moves vertex positions [FROM, TO) up by SHIFT.
void move_up(int from, int to, int shift) {
    if (to <= from || shift == 0) return;
    HiddenLineStore& s = HIDSTO();
    for (std::vector<float>* v : {&s.x, &s.y, &s.z, &s.slope, &s.intercept}) {
        std::copy_backward(v->begin() + from, v->begin() + to, v->begin() + to + shift);
    }
    std::copy_backward(s.code.begin() + from, s.code.begin() + to, s.code.begin() + to + shift);
}

// Widens the work slots so that each holds NEED positions.
void ensure_work_room(int need) {
    const int n = stored_count();
    const int old = spacing();
    if (need <= old) return;
    const int wide = std::max(need, 2 * old);
    const int delta = wide - old;
    const int end = free_position();
    reserve_vertices(end + 3 * delta + 1);
    const int v = slot(n + 1).first;
    move_up(v + 3 * old, end, 3 * delta);
    move_up(v + 2 * old, v + 3 * old, 2 * delta);
    move_up(v + old, v + 2 * old, delta);
    slot(n + 2).first += delta;
    slot(n + 3).first += 2 * delta;
    for (int k = n + 4; k <= HIDSTO().stack_top; ++k) slot(k).first += 3 * delta;
}

}  // namespace

int edge_after(int K, int E) {
    const HiddenSlot& k = slot(K);
    return E >= k.first + k.count - 2 ? k.first : E + 1;
}

int edge_before(int K, int E) {
    const HiddenSlot& k = slot(K);
    return E <= k.first ? k.first + k.count - 2 : E - 1;
}

void refresh_edge(int V) {
    HiddenLineStore& s = HIDSTO();
    const std::size_t i = static_cast<std::size_t>(V);
    const bool invisible = s.code[i] < 0;
    HIDEDG(-V);
    if (invisible) s.code[i] = -s.code[i];
}

int free_position() {
    const HiddenLineStore& s = HIDSTO();
    const int n = s.polygon_count;
    if (s.stack_top <= n + 3) return slot(n + 3).first + spacing();
    const HiddenSlot& top = slot(s.stack_top);
    return top.first + top.count;
}

void empty_piece_stack() { HIDSTO().stack_top = stored_count() + 3; }

PieceWriter::PieceWriter() : first_(free_position()), next_(first_) {}

PieceWriter::PieceWriter(int first) : first_(first), next_(first) {}

void PieceWriter::put(float x, float y, float z, float slope, float intercept, int code) {
    HiddenLineStore& s = HIDSTO();
    reserve_vertices(next_ + 2);
    const std::size_t j = static_cast<std::size_t>(next_);
    s.x[j] = x;
    s.y[j] = y;
    s.z[j] = z;
    s.slope[j] = slope;
    s.intercept[j] = intercept;
    s.code[j] = code;
    int merged = 0;
    if (next_ > first_) HIDPSH(next_, 1, merged);
    if (merged == 0) ++next_;
}

void PieceWriter::copy(int from) {
    const HiddenLineStore& s = HIDSTO();
    const std::size_t i = static_cast<std::size_t>(from);
    put(s.x[i], s.y[i], s.z[i], s.slope[i], s.intercept[i], s.code[i]);
}

int PieceWriter::close() {
    HiddenLineStore& s = HIDSTO();
    const std::size_t f = static_cast<std::size_t>(first_);
    // A last vertex on top of the first is the first.
    while (next_ - first_ > 1) {
        const std::size_t l = static_cast<std::size_t>(next_ - 1);
        if (std::fabs(s.x[l] - s.x[f]) > kMerge || std::fabs(s.y[l] - s.y[f]) > kMerge) break;
        --next_;
    }
    reserve_vertices(next_ + 1);
    const std::size_t c = static_cast<std::size_t>(next_);
    s.x[c] = s.x[f];
    s.y[c] = s.y[f];
    s.z[c] = s.z[f];
    s.slope[c] = 0.0f;
    s.intercept[c] = 0.0f;
    s.code[c] = 0;
    // Sloped edges that came out exactly horizontal or vertical get the data of an axis-parallel edge.
    for (int v = first_; v < next_; ++v) {
        const std::size_t i = static_cast<std::size_t>(v);
        if (std::abs(s.code[i]) % 2 == 0 && (s.x[i + 1] == s.x[i] || s.y[i + 1] == s.y[i])) refresh_edge(v);
    }
    const int count = next_ - first_ + 1;
    next_ = first_;
    return count;
}

void HIDPSH(int J, int REFRESH, int& MERGED) {
    HiddenLineStore& s = HIDSTO();
    const std::size_t j = static_cast<std::size_t>(J), b = j - 1;
    MERGED = 0;
    if (std::fabs(s.x[j] - s.x[b]) <= kMerge && std::fabs(s.y[j] - s.y[b]) <= kMerge) {
        // The edge leaving the merged point is the one that was to leave J.
        s.slope[b] = s.slope[j];
        s.intercept[b] = s.intercept[j];
        s.code[b] = s.code[j];
        MERGED = 1;
        return;
    }
    if (REFRESH != 0 && std::abs(s.code[b]) % 2 == 0 && (s.x[j] == s.x[b] || s.y[j] == s.y[b])) {
        refresh_edge(J - 1);
    }
}

void place_piece(int SLOT, int FIRST, int COUNT, const std::array<float, 4>& PLANE) {
    carry(FIRST, COUNT);
    ensure_work_room(COUNT);
    HiddenSlot& k = slot(SLOT);
    unload(k.first);
    k.count = COUNT;
    k.plane = PLANE;
    HIDEXT(SLOT);
}

void push_piece(int FIRST, int COUNT, const std::array<float, 4>& PLANE, int RESUME) {
    HiddenLineStore& s = HIDSTO();
    // PLANE may be a slot's (the working line's): taken before the slots grow.
    const std::array<float, 4> plane = PLANE;
    const int top = ++s.stack_top;
    reserve_slots(top);
    HiddenSlot& k = slot(top);
    k.first = FIRST;
    k.count = COUNT;
    k.plane = plane;
    k.resume = RESUME;
    HIDEXT(top);
}

int pop_piece() {
    HiddenLineStore& s = HIDSTO();
    const int n = stored_count();
    if (s.stack_top <= n + 3) return -1;
    const HiddenSlot top = slot(s.stack_top);
    --s.stack_top;
    carry(top.first, top.count);
    ensure_work_room(top.count);
    HiddenSlot& k = slot(n + 1);
    unload(k.first);
    k.count = top.count;
    k.plane = top.plane;
    k.box = top.box;
    return top.resume;
}

}  // namespace vantel
