// A table of boxes of space, each holding a list of entries, for the side
// indexes that find items near a position (node and point coincidence
// searches).
//
// The table is one flat array of slots, looked up by open addressing with a
// linear probe: a slot holds its box, the number of its entries and the first
// entry itself, so a box of one entry (the usual case, with boxes of twice the
// tolerance) is found and read in one look at memory. Further entries of a box
// live in a list of their own. A box emptied keeps its slot and its list for
// the next entry put there; slots go only when the table is cleared.
//
// A box's entries keep the order a list would give them: an entry put is the
// last, and an entry taken out is replaced by the last (as list[i] = back(),
// pop_back()). Adding a box may move every slot: an entry's address holds
// only until the next add.
//
// The slots are memory mapped zeroed from the system (a zeroed slot is an
// unused one): a large table gets huge pages there, so that a look-up at a
// random slot rarely misses the address translation as well as the cache.
// A table told to grow ahead asks for the block of its next growth once it
// is three quarters of the way to growing (see ZeroedBlockAhead).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace vantel {

template <typename Box, typename Entry, typename Hash>
class BoxTable {
    static constexpr std::uint32_t kUnused = 0;  // a slot never used (as mapped: zero)
    static constexpr std::uint32_t kNoList = 1;  // a box without a list of further entries
    static constexpr std::uint32_t kFirstList = 2;  // list k of lists_ is marked k + kFirstList

    struct Slot {
        Box box;
        std::uint32_t size;
        std::uint32_t more;  // kUnused, kNoList or the mark of the list of the box's entries 2..
        Entry first;
    };
    static_assert(std::is_trivially_copyable_v<Slot>, "slots are mapped zeroed and copied as words");

public:
    BoxTable() = default;
    BoxTable(const BoxTable&) = delete;
    BoxTable& operator=(const BoxTable&) = delete;
    BoxTable(BoxTable&& other) noexcept { take(other); }
    BoxTable& operator=(BoxTable&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~BoxTable() { release(); }

    // The entries of one box.
    class Entries {
    public:
        std::size_t size() const { return slot_->size; }
        bool empty() const { return slot_->size == 0; }
        Entry& operator[](std::size_t i) { return i == 0 ? slot_->first : (*more_)[i - 1]; }
        const Entry& operator[](std::size_t i) const { return i == 0 ? slot_->first : (*more_)[i - 1]; }
        template <typename Visit>
        void each(Visit visit) const {
            if (slot_->size == 0) return;
            visit(static_cast<const Entry&>(slot_->first));
            for (std::uint32_t i = 1; i < slot_->size; ++i) visit(static_cast<const Entry&>((*more_)[i - 1]));
        }
        // Entry I takes the last entry's place and the last goes.
        void remove_at(std::size_t i) {
            const std::size_t last = slot_->size - 1;
            if (i != last) (*this)[i] = (*this)[last];
            if (last > 0) more_->pop_back();
            --slot_->size;
        }

    private:
        friend class BoxTable;
        Slot* slot_ = nullptr;
        std::vector<Entry>* more_ = nullptr;
    };

    // The entries of BOX; false when the table has never held the box.
    bool find(const Box& box, Entries& out) {
        if (capacity_ == 0) return false;
        for (std::size_t at = home(box);; at = (at + 1) & mask_) {
            Slot& s = slots_[at];
            if (s.more == kUnused) return false;
            if (s.box == box) {
                out = view(s);
                return true;
            }
        }
    }

    // Whether BOX holds an entry.
    bool holds_any(const Box& box) const {
        if (capacity_ == 0) return false;
        for (std::size_t at = home(box);; at = (at + 1) & mask_) {
            const Slot& s = slots_[at];
            if (s.more == kUnused) return false;
            if (s.box == box) return s.size != 0;
        }
    }

    // Calls VISIT for each entry of BOX.
    template <typename Visit>
    void visit(const Box& box, Visit fn) const {
        if (capacity_ == 0) return;
        for (std::size_t at = home(box);; at = (at + 1) & mask_) {
            const Slot& s = slots_[at];
            if (s.more == kUnused) return;
            if (s.box == box) {
                if (s.size == 0) return;
                fn(s.first);
                if (s.more == kNoList) return;
                const std::vector<Entry>& list = lists_[s.more - kFirstList];
                for (std::uint32_t i = 1; i < s.size; ++i) fn(list[i - 1]);
                return;
            }
        }
    }

    // Puts ENTRY last in BOX.
    void add(const Box& box, const Entry& entry) {
        if (2 * (boxes_ + 1) > capacity_) grow(2 * (boxes_ + 1));
        if (ahead_ && !next_.asked() && 8 * (boxes_ + 1) > 3 * capacity_) next_.ask(2 * capacity_ * sizeof(Slot));
        std::size_t at = home(box);
        for (; slots_[at].more != kUnused && !(slots_[at].box == box); at = (at + 1) & mask_) {
        }
        Slot& s = slots_[at];
        if (s.more == kUnused) {
            s.box = box;
            s.more = kNoList;
            s.size = 0;
            ++boxes_;
        }
        if (s.size == 0) {
            s.first = entry;
        } else {
            if (s.more == kNoList) {
                s.more = static_cast<std::uint32_t>(lists_.size()) + kFirstList;
                lists_.emplace_back();
            }
            lists_[s.more - kFirstList].push_back(entry);
        }
        ++s.size;
    }

    // Room for N boxes without moving the slots.
    void reserve(std::size_t n) {
        if (2 * n > capacity_) grow(2 * n);
    }

    // Has the table ask for the block of its next growth ahead (see above):
    // for a table that grows box by box to a size nobody knows beforehand.
    void grow_ahead() { ahead_ = true; }

    void clear() {
        release();
        lists_.clear();
    }

    // Whether the table holds no box (emptied boxes count as held).
    bool no_boxes() const { return boxes_ == 0; }

private:
    Entries view(Slot& s) {
        Entries e;
        e.slot_ = &s;
        e.more_ = s.more == kNoList ? nullptr : &lists_[s.more - kFirstList];
        return e;
    }

    // The slot the probe for BOX starts at: the hash spread over every bit,
    // its top bits taken (the hashes of neighbouring boxes differ mostly in
    // their low bits).
    std::size_t home(const Box& box) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(Hash{}(box)) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }

    void grow(std::size_t wanted) {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(wanted, 16));
        Slot* const fresh = static_cast<Slot*>(next_.take(size * sizeof(Slot)));
        if (fresh == nullptr) throw std::bad_alloc();
        Slot* const old = slots_;
        const std::size_t old_capacity = capacity_;
        slots_ = fresh;
        capacity_ = size;
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        for (std::size_t k = 0; k < old_capacity; ++k) {
            const Slot& s = old[k];
            if (s.more == kUnused) continue;
            std::size_t at = home(s.box);
            while (slots_[at].more != kUnused) at = (at + 1) & mask_;
            slots_[at] = s;
        }
        unmap_zeroed(old, old_capacity * sizeof(Slot));
    }

    void release() {
        next_.drop();
        unmap_zeroed(slots_, capacity_ * sizeof(Slot));
        slots_ = nullptr;
        capacity_ = 0;
        boxes_ = 0;
        mask_ = 0;
        shift_ = 64;
    }

    void take(BoxTable& other) {
        slots_ = std::exchange(other.slots_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        lists_ = std::move(other.lists_);
        other.lists_.clear();
        boxes_ = std::exchange(other.boxes_, 0);
        mask_ = std::exchange(other.mask_, 0);
        shift_ = std::exchange(other.shift_, 64);
        ahead_ = std::exchange(other.ahead_, false);
        next_ = std::move(other.next_);
    }

    Slot* slots_ = nullptr;
    std::size_t capacity_ = 0;
    std::vector<std::vector<Entry>> lists_;
    std::size_t boxes_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
    bool ahead_ = false;
    ZeroedBlockAhead next_;  // the block of the next growth, where ahead_
};

}  // namespace vantel
