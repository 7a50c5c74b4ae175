// The item-extent cache: boxes of drawn model items by (kind, number).
#include "picture/core/extent_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "graphics/kernel/graphics_library.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "platform/machine.h"
#include "support/float_lanes.h"

namespace vantel {

namespace {

// Largest x, y, z, then smallest x, y, z.
using Box = std::array<float, 6>;

// The boxes by (kind, number). Numbers of one kind come in runs (records of
// one type), and drawers walk them in order, so the boxes lie in one array in
// the order they were first stored, found through an open-addressed table of
// their places, hashed by key (linear probing, at most half full): one look
// at the table and one at the box, where a table of pages of numbers would hold a page of
// 2 KiB for the few records whose numbers (record pointers, far apart) fall
// in it. Each box is kept with its key, and a look-up tries the place after
// the box found last first: a walk in the order of the array reads the boxes
// alone. A box's address holds until the next insertion.
//
// Boxes added at the end of the array get their slots only when a look-up
// needs the table: a drawing's first walk meets its items in increasing
// numbers, each asked about (absent: larger than every key held) and then
// stored, and never touches the table, whose slots lie one far from the last
// for every item (a cache miss each, 8 MiB of memory made for the plate's
// million elements). The slots of many boxes placed in one loop cost a
// fraction of that.
class BoxTable {
public:
    Box* find(std::uint64_t key) {
        const std::uint64_t tag = tag_of(key);
        if (next_ < held_.size() && held_[next_].tag == tag && tag != kErased) return &held_[next_++].box;
        const std::size_t at = slot_of(key);
        if (at == kNone) return nullptr;
        const std::size_t place = static_cast<std::size_t>(slots_[at].place);
        next_ = place + 1;
        return &held_[place].box;
    }

    // find, trying PLACE first (a place where a box of KEY was found before).
    Box* find_at(std::uint64_t key, std::uint32_t place) {
        const std::uint64_t tag = tag_of(key);
        if (place < held_.size() && held_[place].tag == tag && tag != kErased) {
            next_ = std::size_t{place} + 1;
            return &held_[place].box;
        }
        return find(key);
    }

    // The place of the box find returned last.
    std::uint32_t last_place() const { return static_cast<std::uint32_t>(next_ - 1); }

    // The box of KEY; a new one holding BOX when there is none (INSERTED
    // true), which a find of KEY just after finds without the table.
    Box& insert(std::uint64_t key, const Box& box, bool& inserted) {
        const std::size_t found = slot_of(key);
        inserted = found == kNone;
        if (!inserted) return held_[static_cast<std::size_t>(slots_[found].place)].box;
        std::size_t at = held_.size();
        if (free_.empty()) {
            // Its slot is placed when the table is next needed.
            held_.push_back({box, tag_of(key)});
        } else {
            // A place among the placed ones: erase placed them all, and
            // boxes are added at the end only while no place is free.
            make_room(count_ + 1);
            at = static_cast<std::size_t>(free_.back());
            free_.pop_back();
            held_[at] = {box, tag_of(key)};
            place(at);
        }
        if (count_ == 0 || key > largest_) largest_ = key;
        ++count_;
        next_ = at;
        return held_[at].box;
    }

    void erase(std::uint64_t key) {
        std::size_t i = slot_of(key);
        if (i == kNone) return;
        const std::int32_t at = slots_[i].place;
        held_[static_cast<std::size_t>(at)].tag = kErased;
        free_.push_back(at);
        --count_;
        // The keys after it in its run move back where their probes would
        // no longer reach them past the empty slot.
        for (std::size_t j = (i + 1) & mask(); slots_[j].place >= 0; j = (j + 1) & mask()) {
            const std::size_t k = home(key_in(slots_[j]));
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = Slot{};
    }

    // Room for MORE boxes beyond those held, without a growth of the array
    // (the table is made for them when it is next needed).
    void reserve(std::size_t more) { held_.reserve(held_.size() + more); }

    std::size_t size() const { return count_; }

    void clear() {
        slots_.clear();
        count_ = 0;
        held_.clear();
        free_.clear();
        next_ = 0;
        placed_boxes_ = 0;
    }

private:
    // The place of a box, -1 for an empty slot; the key is the box's own
    // (its tag). Four bytes a slot instead of sixteen with the key: the table
    // of the 980 x 980 plate's million elements takes 8 MiB instead of 32,
    // memory the system gives the drawing afresh (several ms a MiB where it
    // is short), while a probe past another key reads that key beside its
    // box, which a walk in the order of the numbers reads next anyway.
    struct Slot {
        std::int32_t place = -1;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t mask() const { return slots_.size() - 1; }
    // Keys in runs of kRun share a run of slots, in their order, so that a
    // walk in the order of the numbers looks at the table in order too, not
    // at a place far from the last for every key; the runs are spread by
    // Fibonacci hashing (the top bits of the product).
    static constexpr int kRunBits = 6;
    static constexpr std::uint64_t kRun = std::uint64_t{1} << kRunBits;
    std::size_t home(std::uint64_t key) const {
        // The table holds at least one run of slots (64 at first).
        const int bits = shift_ + kRunBits;
        const std::uint64_t run = bits >= 64 ? 0 : ((key >> kRunBits) * 0x9E3779B97F4A7C15ULL) >> bits;
        return static_cast<std::size_t>((run << kRunBits) | (key & (kRun - 1)));
    }
    // The slot holding KEY, kNone when there is none. A key larger than
    // every key held needs no look.
    std::size_t slot_of(std::uint64_t key) {
        if (count_ == 0 || key > largest_) return kNone;
        place_all();
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            if (slots_[i].place < 0) return kNone;
            if (held_[static_cast<std::size_t>(slots_[i].place)].tag == tag_of(key)) return i;
        }
    }
    // Slots for BOXES, at most half full.
    void make_room(std::size_t boxes) {
        std::size_t size = slots_.empty() ? 64 : slots_.size();
        while (2 * boxes > size) size *= 2;
        if (size > slots_.size()) grow(size);
    }
    // The slot of the box at place AT.
    void place(std::size_t at) {
        std::size_t i = home(held_[at].tag - 1);
        while (slots_[i].place >= 0) i = (i + 1) & mask();
        slots_[i] = Slot{static_cast<std::int32_t>(at)};
    }
    // The slots of the boxes added at the end since the table was last needed.
    void place_all() {
        if (placed_boxes_ == held_.size()) return;
        make_room(count_);
        for (std::size_t at = placed_boxes_; at < held_.size(); ++at) place(at);
        placed_boxes_ = held_.size();
    }
    // SIZE slots (a power of two), the keys placed again.
    void grow(std::size_t size) {
        std::vector<Slot, LargeBlockAllocator<Slot>> old = std::move(slots_);
        slots_.assign(size, Slot{});
        shift_ = 64;
        for (std::size_t n = size; n > 1; n /= 2) --shift_;
        for (const Slot& s : old) {
            if (s.place < 0) continue;
            std::size_t i = home(key_in(s));
            while (slots_[i].place >= 0) i = (i + 1) & mask();
            slots_[i] = s;
        }
    }

    // A box with its key's tag: the key plus one, 0 (kErased) for a place
    // whose box was erased (and for the one key whose tag wraps to 0, which
    // is then always found through the table's slots).
    struct Held {
        Box box;
        std::uint64_t tag;
    };
    static constexpr std::uint64_t kErased = 0;
    static std::uint64_t tag_of(std::uint64_t key) { return key + 1; }
    // The key of the box a slot holds (a slot never holds an erased place).
    std::uint64_t key_in(const Slot& s) const { return held_[static_cast<std::size_t>(s.place)].tag - 1; }

    std::vector<Slot, LargeBlockAllocator<Slot>> slots_;
    std::size_t count_ = 0;
    int shift_ = 64;
    std::vector<Held, LargeBlockAllocator<Held>> held_;
    std::size_t next_ = 0;  // the place a look-up tries first: after the box found last, or the one added
    std::vector<std::int32_t> free_;  // places of erased boxes
    // The boxes at places from this one on have no slot yet (and none was erased).
    std::size_t placed_boxes_ = 0;
    std::uint64_t largest_ = 0;  // no key held is larger (while count_ is not 0)
};

struct ExtentCache {
    bool exists = false;
    BoxTable boxes;
    // The item being collected.
    bool collecting = false;
    bool first_point = true;
    std::uint64_t key = 0;
    Box box{};
    // The last ENDEXT stored the very box the item had before.
    bool unchanged = false;
    // The item whose stored box the last VISEXT widened the picture extent
    // by (until the next ENDEXT), and whether the last ENDEXT stored a box
    // equal to that one for that item.
    bool widened = false;
    std::uint64_t widened_key = 0;
    bool unchanged_in_extent = false;
    // The box the last look-up found and its key: a drawer asks VISEXT about
    // an item just before it collects the item's box, and ENDEXT then stores
    // the new box without looking for it again. Boxes move when one is
    // inserted, and erased places are reused, so every insertion and erasure
    // forgets it.
    std::uint64_t found_key = 0;
    Box* found = nullptr;
};

ExtentCache cache;

std::uint64_t key_of(int kind, int number) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind)) << 32) |
           static_cast<std::uint32_t>(number);
}

// The item being collected has no box until ENDEXT stores its new one.
inline const Box* stored(int kind, int number, std::uint32_t place = kNoBoxPlace) {
    if (!cache.exists) return nullptr;
    const std::uint64_t key = key_of(kind, number);
    if (cache.collecting && key == cache.key) return nullptr;
    Box* box = place == kNoBoxPlace ? cache.boxes.find(key) : cache.boxes.find_at(key, place);
    if (box == nullptr) return nullptr;
    cache.found_key = key;
    cache.found = box;
    return box;
}

void erase(std::uint64_t key) {
    cache.boxes.erase(key);
    cache.found = nullptr;
}

// x and y of P seen through the column-major 4 x 4 matrix M, as TRNPNT
// computes them (the same sums in the same order).
void seen_xy(const std::array<float, 16>& M, float x, float y, float z, float& px, float& py) {
    px = M[at(1, 1)] * x + M[at(1, 2)] * y + M[at(1, 3)] * z + M[at(1, 4)];
    py = M[at(2, 1)] * x + M[at(2, 2)] * y + M[at(2, 3)] * z + M[at(2, 4)];
}

}  // namespace

void EXTCLR() { cache = ExtentCache{}; }

void EXTNEW() {
    cache.boxes.clear();
    cache.found = nullptr;
    cache.exists = true;
}

// The box stored before stays in the table while the item is collected
// (stored() does not see it) and is overwritten in place: a redraw of many
// items neither erases nor inserts.
namespace {

inline void begin_collecting(int kind, int number) {
    if (!cache.exists) EXTNEW();
    cache.key = key_of(kind, number);
    cache.first_point = true;
    cache.collecting = true;
}

}  // namespace

void BGNEXT(int KIND, int NUMBER) { begin_collecting(KIND, NUMBER); }

void reserve_extents(int N) {
    if (!cache.exists) EXTNEW();
    const std::size_t items = static_cast<std::size_t>(std::max(N, 0));
    if (cache.boxes.size() >= items) return;
    cache.boxes.reserve(items);
    // The boxes may have moved.
    cache.found = nullptr;
}

namespace {

// A == B, real by real (-0 equal to 0, not-a-number equal to nothing).
bool same_box(const Box& a, const Box& b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3] && a[4] == b[4] && a[5] == b[5];
}

}  // namespace

namespace {

inline void add_point(float X, float Y, float Z) {
    if (!cache.collecting) return;
    Box& b = cache.box;
    if (cache.first_point) {
        b = {X, Y, Z, X, Y, Z};
        cache.first_point = false;
        return;
    }
    b[0] = std::max(b[0], X);
    b[1] = std::max(b[1], Y);
    b[2] = std::max(b[2], Z);
    b[3] = std::min(b[3], X);
    b[4] = std::min(b[4], Y);
    b[5] = std::min(b[5], Z);
}

// PLACE as for item_extent_lanes.
inline void end_collecting(std::uint32_t place = kNoBoxPlace) {
    cache.unchanged = false;
    cache.unchanged_in_extent = false;
    // Only the first ENDEXT after VISEXT stores over the box VISEXT widened the extent by.
    const bool widened = cache.widened && cache.widened_key == cache.key;
    cache.widened = false;
    if (!cache.collecting) return;
    cache.collecting = false;
    if (cache.first_point) {
        erase(cache.key);
        return;
    }
    Box* held = cache.found != nullptr && cache.found_key == cache.key ? cache.found : nullptr;
    if (held == nullptr && place != kNoBoxPlace) held = cache.boxes.find_at(cache.key, place);
    if (held == nullptr) {
        bool inserted = false;
        held = &cache.boxes.insert(cache.key, cache.box, inserted);
        if (inserted) {
            cache.found = nullptr;
            return;
        }
    }
    cache.unchanged = same_box(*held, cache.box);
    cache.unchanged_in_extent = cache.unchanged && widened;
    *held = cache.box;
}

}  // namespace

void ENDEXT() { end_collecting(); }

void end_extent_box(std::span<const float> BOX) {
    add_point(BOX[0], BOX[1], BOX[2]);
    add_point(BOX[3], BOX[4], BOX[5]);
    end_collecting();
}

void item_extent_box(int KIND, int NUMBER, std::span<const float> BOX) {
    begin_collecting(KIND, NUMBER);
    end_extent_box(BOX);
}

void item_extent_lanes(int KIND, int NUMBER, const Lanes& HI, const Lanes& LO, std::uint32_t PLACE) {
    begin_collecting(KIND, NUMBER);
    add_point(HI[0], HI[1], HI[2]);
    add_point(LO[0], LO[1], LO[2]);
    end_collecting(PLACE);
}

bool box_unchanged() { return cache.unchanged; }

bool box_unchanged_in_extent() { return cache.unchanged_in_extent; }

void EXTADD(float X, float Y, float Z) { add_point(X, Y, Z); }

void EXTADV(std::span<const float> P) { add_point(P[0], P[1], P[2]); }

void EXTBOX(std::span<const float> BOX) {
    // The picture extent and the box collected are apart: both corners may
    // widen the one before the other.
    widen_picture_extent(BOX);
    add_point(BOX[0], BOX[1], BOX[2]);
    add_point(BOX[3], BOX[4], BOX[5]);
}

void EXTMRG(int KIND, int NUMBER) {
    const Box* b = stored(KIND, NUMBER);
    if (b == nullptr) return;
    // Copied first: the collected item may be the merged one.
    const Box box = *b;
    EXTADD(box[0], box[1], box[2]);
    EXTADD(box[3], box[4], box[5]);
}

namespace {

int visible_extent(int KIND, int NUMBER, std::uint32_t& PLACE) {
    const Box* b = stored(KIND, NUMBER, PLACE);
    cache.widened = b != nullptr;
    if (b == nullptr) {
        PLACE = kNoBoxPlace;
        return 1;
    }
    PLACE = cache.boxes.last_place();
    const Box box = *b;
    const int visible = BOXVIS(std::span<const float>(box).first(3), std::span<const float>(box).last(3));
    // A skipped item still counts in the extent of the picture.
    EXTBOX(box);
    cache.widened_key = cache.found_key;
    return visible;
}

}  // namespace

int VISEXT(int KIND, int NUMBER) {
    std::uint32_t place = kNoBoxPlace;
    return visible_extent(KIND, NUMBER, place);
}

int visible_extent_at(int KIND, int NUMBER, std::uint32_t& PLACE) { return visible_extent(KIND, NUMBER, PLACE); }

void DELEXT(int KIND, int NUMBER) {
    if (cache.exists && stored(KIND, NUMBER) != nullptr) erase(key_of(KIND, NUMBER));
}

namespace {

// The smallest and largest x and y of the eight corners of the box through
// viewport matrix M. Every corner is seen as seen_xy sees it: each product
// rounds on its own and the sums round in order, and rounding never reverses
// an order, so the corner taking the smaller product in every term gives the
// smallest result, bit for bit, and likewise the largest. Where a product is
// not finite (an infinite or undefined coordinate) that argument fails and
// the corners are seen one by one.
void seen_span(const std::array<float, 16>& M, std::span<const float> BMAX, std::span<const float> BMIN, float& xmin,
               float& xmax, float& ymin, float& ymax) {
    // One lane a row of M: lanes 0 and 1 are x and y.
    const Lanes c1 = load_lanes(&M[0]), c2 = load_lanes(&M[4]), c3 = load_lanes(&M[8]), c4 = load_lanes(&M[12]);
    const Lanes a1 = c1 * BMIN[0], b1 = c1 * BMAX[0];
    const Lanes a2 = c2 * BMIN[1], b2 = c2 * BMAX[1];
    const Lanes a3 = c3 * BMIN[2], b3 = c3 * BMAX[2];
    // std::min(a, b) and std::max(a, b), lane by lane.
    const Lanes low = min_lanes(a1, b1) + min_lanes(a2, b2) + min_lanes(a3, b3) + c4;
    const Lanes high = max_lanes(a1, b1) + max_lanes(a2, b2) + max_lanes(a3, b3) + c4;
    // x - x is 0 for a finite x and not a number otherwise, and a sum with
    // one term not a number is not a number.
    const Lanes zero = (a1 - a1) + (b1 - b1) + (a2 - a2) + (b2 - b2) + (a3 - a3) + (b3 - b3);
    const bool finite = zero[0] == 0.0f && zero[1] == 0.0f;
    if (finite) {
        xmin = std::min(xmin, low[0]);
        xmax = std::max(xmax, high[0]);
        ymin = std::min(ymin, low[1]);
        ymax = std::max(ymax, high[1]);
        return;
    }
    for (int i = 1; i <= 8; ++i) {
        float x = 0.0f, y = 0.0f;
        seen_xy(M, i <= 4 ? BMIN[0] : BMAX[0], (i - 1) % 4 < 2 ? BMIN[1] : BMAX[1], i % 2 == 1 ? BMIN[2] : BMAX[2], x,
                y);
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
}

}  // namespace

namespace {

// The span of the box seen in the active viewports.
std::array<float, 4> box_span(std::span<const float> BMAX, std::span<const float> BMIN) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    float xmin = kHuge, xmax = -kHuge, ymin = kHuge, ymax = -kHuge;
    const PictureState& s = picture_state();
    for (int v = 1; v <= s.viewport_count; ++v) {
        const auto i = static_cast<std::size_t>(v - 1);
        // The active flag (VPTFLG(v, 1)), read in place: this runs for every item drawn.
        if (s.viewport_flags[i][0] == 0) continue;
        seen_span(s.viewports[i].full, BMAX, BMIN, xmin, xmax, ymin, ymax);
    }
    return {xmin, xmax, ymin, ymax};
}

}  // namespace

int span_visible(const std::array<float, 4>& SPAN) {
    std::array<float, 6> window{};
    DATWIN(window);
    return span_visible_in(SPAN, {window[0], window[1], window[2], window[3]});
}

int BOXVIS(std::span<const float> BMAX, std::span<const float> BMIN) { return span_visible(box_span(BMAX, BMIN)); }

bool seen_extent_span(int KIND, int NUMBER, std::uint32_t& PLACE, std::array<float, 4>& SPAN) {
    const Box* b = stored(KIND, NUMBER, PLACE);
    if (b == nullptr) {
        PLACE = kNoBoxPlace;
        return false;
    }
    PLACE = cache.boxes.last_place();
    const Box box = *b;
    SPAN = box_span(std::span<const float>(box).first(3), std::span<const float>(box).last(3));
    return true;
}

bool stored_extent(int KIND, int NUMBER, std::span<float> BMAX, std::span<float> BMIN) {
    const Box* b = stored(KIND, NUMBER);
    if (b == nullptr) return false;
    std::copy_n(b->begin(), 3, BMAX.begin());
    std::copy_n(b->begin() + 3, 3, BMIN.begin());
    return true;
}

}  // namespace vantel
