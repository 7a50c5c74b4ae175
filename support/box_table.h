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
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantel {

template <typename Box, typename Entry, typename Hash>
class BoxTable {
    static constexpr std::uint32_t kUnused = 0xFFFFFFFFu;  // a slot never used
    static constexpr std::uint32_t kNoList = 0xFFFFFFFEu;  // a box without a list of further entries

    struct Slot {
        Box box{};
        std::uint32_t size = 0;
        std::uint32_t more = kUnused;  // the list of entries 2.. of the box, or a mark above
        Entry first{};
    };

public:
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
        if (slots_.empty()) return false;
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
        if (slots_.empty()) return false;
        for (std::size_t at = home(box);; at = (at + 1) & mask_) {
            const Slot& s = slots_[at];
            if (s.more == kUnused) return false;
            if (s.box == box) return s.size != 0;
        }
    }

    // Calls VISIT for each entry of BOX.
    template <typename Visit>
    void visit(const Box& box, Visit fn) const {
        if (slots_.empty()) return;
        for (std::size_t at = home(box);; at = (at + 1) & mask_) {
            const Slot& s = slots_[at];
            if (s.more == kUnused) return;
            if (s.box == box) {
                if (s.size == 0) return;
                fn(s.first);
                if (s.more == kNoList) return;
                const std::vector<Entry>& list = lists_[s.more];
                for (std::uint32_t i = 1; i < s.size; ++i) fn(list[i - 1]);
                return;
            }
        }
    }

    // Asks the processor to start reading the slot BOX's look-up begins at.
    void prefetch(const Box& box) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[home(box)]);
    }

    // Puts ENTRY last in BOX.
    void add(const Box& box, const Entry& entry) {
        if (2 * (boxes_ + 1) > slots_.size()) grow(2 * (boxes_ + 1));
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
                s.more = static_cast<std::uint32_t>(lists_.size());
                lists_.emplace_back();
            }
            lists_[s.more].push_back(entry);
        }
        ++s.size;
    }

    // Room for N boxes without moving the slots.
    void reserve(std::size_t n) {
        if (2 * n > slots_.size()) grow(2 * n);
    }

    void clear() {
        slots_.clear();
        lists_.clear();
        boxes_ = 0;
        mask_ = 0;
        shift_ = 64;
    }

    // Whether the table holds no box (emptied boxes count as held).
    bool no_boxes() const { return boxes_ == 0; }

private:
    Entries view(Slot& s) {
        Entries e;
        e.slot_ = &s;
        e.more_ = s.more == kNoList ? nullptr : &lists_[s.more];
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
        std::vector<Slot> old(size);
        old.swap(slots_);
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        for (const Slot& s : old) {
            if (s.more == kUnused) continue;
            std::size_t at = home(s.box);
            while (slots_[at].more != kUnused) at = (at + 1) & mask_;
            slots_[at] = s;
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::vector<Entry>> lists_;
    std::size_t boxes_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

}  // namespace vantel
