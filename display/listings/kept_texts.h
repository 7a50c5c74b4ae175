// The texts of numbers the listings write into many lines, kept so that a
// number or value met again (a node shared by neighbouring elements, the
// same load on element after element, numbers counting up by one) is copied
// from the text made before instead of being edited anew.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modeldb/nodes.h"
#include "support/text_fields.h"

namespace vantel::listing {

// Whether columns FIRST..LAST of LINE (from 1) lie within it and are at most
// WIDEST: a field whose text the tables keep and copy.
inline bool kept_field(const std::string& line, int first, int last, int widest) {
    return first >= 1 && last >= first && last - first < widest && static_cast<std::size_t>(last) <= line.size();
}

// Copies the N (1 to 16) characters of a kept text into LINE from column
// FIRST: two fixed-size copies that overlap in the middle instead of a
// library call for every field.
inline void put_kept(char* line, int first, const char* text, int n) {
    char* to = line + (first - 1);
    const auto two = [&](auto word) {
        constexpr int w = static_cast<int>(sizeof word);
        std::memcpy(&word, text, w);
        std::memcpy(to, &word, w);
        std::memcpy(&word, text + n - w, w);
        std::memcpy(to + n - w, &word, w);
    };
    if (n >= 8) two(std::uint64_t{});
    else if (n >= 4) two(std::uint32_t{});
    else std::copy_n(text, n, to);
}
inline void put_kept(std::string& line, int first, const char* text, int n) {
    put_kept(line.data(), first, text, n);
}

// The texts of real values, kept by their bits: the coordinates of a planar
// or structured mesh take a few values each, again and again, and a mesh
// load is mostly the same few values on element after element. A text
// depends on the value's bits, the field's width, the form and the
// decimals, and on the writer that makes it: RTXFLD (asterisks where a
// fixed-point value does not fit) or put_real_field (the exponent form in
// their place).
class RealTexts {
public:
    static constexpr int kWidest = 16;
    // Writes RVAL into columns FIRST..LAST of LINE in form FORM with NDEC decimals.
    using Writer = void (*)(std::string& LINE, int FIRST, int LAST, char FORM, int NDEC, float RVAL);
    explicit RealTexts(Writer write = RTXFLD) : write_(write) {}
    void put(std::string& line, int first, int last, char form, int ndec, float value) {
        if (!kept_field(line, first, last, kWidest)) {
            write_(line, first, last, form, ndec, value);
            return;
        }
        const int width = last - first + 1;
        put_kept(line, first, text(width, form, ndec, value), width);
    }
    // The WIDTH (1 to kWidest) characters the writer writes for VALUE.
    const char* text(int width, char form, int ndec, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Slot& slot = slots_[(bits * 2654435761U + static_cast<std::uint32_t>(width)) >> (32 - kBits)];
        if (slot.width != width || slot.bits != bits || slot.form != form || slot.ndec != ndec) {
            field_.assign(static_cast<std::size_t>(width), ' ');
            write_(field_, 1, width, form, ndec, value);
            field_.copy(slot.text.data(), field_.size());
            slot = Slot{bits, width, form, ndec, slot.text};
        }
        return slot.text.data();
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        std::uint32_t bits = 0;
        int width = 0;  // 0: empty
        char form = ' ';
        int ndec = 0;
        std::array<char, kWidest> text{};
    };
    Writer write_;
    std::string field_;  // a value's field while it is written
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kBits);
};

// ITXFLD for numbers that mostly come in increasing order, each often one
// more than the one before (the elements of a walk over a mesh, the nodes
// met for the first time in it): the text of the number written last, in
// the width asked last, counted up by one instead of edited anew. A field
// too narrow for a number (asterisks) is too narrow for any larger one.
class RisingNumbers {
public:
    static constexpr int kWidest = 16;
    void put(std::string& line, int first, int last, int value) {
        if (!kept_field(line, first, last, kWidest)) {
            ITXFLD(line, first, last, value);
            return;
        }
        const int width = last - first + 1;
        put_kept(line, first, text(width, value), width);
    }
    // The WIDTH (1 to kWidest) characters ITXFLD writes for VALUE.
    const char* text(int width, int value) {
        if (width != width_ || last_ < 0 || value < last_ || !(value == last_ || counted_up(value))) {
            std::string field(static_cast<std::size_t>(width), ' ');
            ITXFLD(field, 1, width, value);
            field.copy(text_.data(), field.size());
            width_ = width;
        }
        last_ = value;
        return text_.data();
    }

private:
    // Whether TEXT_, the text of LAST_ (0 or more), now holds VALUE's.
    bool counted_up(int value) {
        if (text_[0] == '*') return true;  // asterisks stay asterisks
        if (value != last_ + 1) return false;
        for (int k = width_ - 1; k >= 0; --k) {
            char& c = text_[static_cast<std::size_t>(k)];
            if (c == '9') {
                c = '0';
            } else if (c >= '0' && c <= '8') {
                ++c;
                return true;
            } else if (c == ' ') {
                c = '1';
                return true;
            } else {
                return false;
            }
        }
        return false;  // one digit more than the field holds: ITXFLD writes the asterisks
    }

    int last_ = -1;  // negative: none
    int width_ = 0;
    std::array<char, kWidest> text_{};
};

// The printed numbers of the nodes of one database, read through one reader
// and kept in a small table by node pointer, since neighbouring elements
// share their nodes, with the text of the number in the field width asked
// last. Forget them before another database is current.
class NodeNumbers {
public:
    int operator()(int node) { return slot(node).number; }
    // ITXFLD(LINE, FIRST, LAST, number of NODE).
    void put(std::string& line, int first, int last, int node) {
        if (!kept_field(line, first, last, kWidest)) {
            ITXFLD(line, first, last, slot(node).number);
            return;
        }
        const int width = last - first + 1;
        put_kept(line, first, text(width, node), width);
    }
    // The WIDTH (1 to kWidest) characters ITXFLD writes for the number of NODE.
    const char* text(int width, int node) {
        Slot& s = slot(node);
        if (s.width != width) {
            // A node met for the first time: in a mesh mostly the next number of the last one met.
            std::memcpy(s.text.data(), rising_.text(width, s.number), static_cast<std::size_t>(width));
            s.width = width;
        }
        return s.text.data();
    }
    void forget() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        reader_ = NodeTableReader();
    }
    static constexpr int kWidest = 8;

private:
    static constexpr int kBits = 12;
    struct Slot {
        int node = 0, number = 0;  // node 0: none kept
        int width = 0;             // of TEXT; 0 none
        std::array<char, kWidest> text{};
    };
    Slot& slot(int node) {
        // Nodes made one after another lie one after another: neighbouring
        // slots for them keep the table's part in use small.
        const auto at = (static_cast<std::uint32_t>(node) >> 3) & ((1U << kBits) - 1);
        Slot& s = slots_[at];
        if (s.node != node || s.node == 0) s = Slot{node, reader_.number(node)};
        return s;
    }
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kBits);
    NodeTableReader reader_;
    RisingNumbers rising_;
};

}  // namespace vantel::listing
