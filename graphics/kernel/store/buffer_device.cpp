// The buffer device's driver: it draws nothing and writes the orders of a
// picture made on the buffer device into the picture's store record, as
// packets that INSERT reads back (graphics/kernel/store/inserted_pictures.cpp).
//
// A packet is the order word and its parameter words as the order block held
// them, except for points: a move, draw or marked point (class 5, subclass
// 0 to 11, no argument) is its order word with 256, 512 and 1024 added for
// each of x, y and z equal (bit for bit) to the previous point's, followed
// by the coordinates that differ. The previous point is (0, 0, 0) at the
// start of a picture and after a picture reference. Orders on stored
// pictures, the picture's begin and end and redraws are not written.
//
// Words go to the buffer in blocks of up to 50 through a staging area. When
// the record reaches the end of its free room the order status becomes 1
// (end of medium); the store moves the record and the kernel delivers the
// same order again, which is then completed where it stopped.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/store_internal.h"

namespace vantel {

namespace {

constexpr int kStagedWords = 50;
constexpr int kSameX = 256;  // then 512 the same y, 1024 the same z

struct BufferDevice {
    int words_per_value = 1;
    int mode = 0;  // 0 inactive: orders are ignored
    StoreBuffer buffer;
    int start = 0;    // P, the record's first word
    int limit = 0;    // first position the record may not use
    int current = 0;  // position the next word takes
    // An order cut short by the end of the free room.
    bool pending = false;
    int item = 0;          // next item to write, from 1
    int last_item = 0;
    bool from_packet = false;  // the items are the packet below, else the order block
    bool reference = false;    // the order is a picture reference
    std::array<std::int32_t, kStagedWords> staged{};
    int staged_count = 0;
    std::array<std::uint32_t, 3> previous{};  // bits of the previous point's x, y, z
    std::array<std::int32_t, 4> packet{};
};
BufferDevice device;

std::int32_t item_word(int i) {
    if (device.from_packet) return device.packet[static_cast<std::size_t>(i - 1)];
    GraphicsOrderBlock& o = GORDER();
    return i == 1 ? o.word : o.param(i - 1);
}

void write_staged() {
    const int first = device.current - device.staged_count;
    for (int i = 0; i < device.staged_count; ++i) device.buffer[first + i] = device.staged[static_cast<std::size_t>(i)];
    device.staged_count = 0;
}

void flush() {
    if (device.staged_count > 0) write_staged();
    device.previous = {0u, 0u, 0u};
}

// Writes the remaining items of the pending order.
void write_items() {
    for (;;) {
        if (device.staged_count < kStagedWords && device.current < device.limit) {
            device.staged[static_cast<std::size_t>(device.staged_count++)] = item_word(device.item++);
            ++device.current;
            if (device.item > device.last_item) {
                device.pending = false;
                if (device.reference) flush();
                return;
            }
            continue;
        }
        write_staged();
        if (device.current >= device.limit) {
            GORDER().status = 1;
            return;
        }
    }
}

// The packet of a point order: the order word with the flags of the
// coordinates equal to the previous point's, then the others.
void point_packet(GraphicsOrderBlock& o) {
    std::int32_t word = o.word;
    int n = 1;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t bits = static_cast<std::uint32_t>(o.length > i + 1 ? o.param(i + 1) : 0);
        std::uint32_t& previous = device.previous[static_cast<std::size_t>(i)];
        if (bits == previous) {
            word += kSameX << i;
        } else {
            device.packet[static_cast<std::size_t>(n++)] = static_cast<std::int32_t>(bits);
            previous = bits;
        }
    }
    device.packet[0] = word;
    device.last_item = n;
    device.from_packet = true;
}

void record_order() {
    if (device.mode == 0) return;
    if (device.pending) {
        write_items();
        return;
    }
    GraphicsOrderBlock& o = GORDER();
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const std::uint32_t argument = static_cast<std::uint32_t>(o.word) >> 8;
    switch (cls) {
        case 10: flush(); return;
        case 0:
        case 6:
        case 9:
        case 13:
        case 14:
        case 15: return;
        case 8:
            if (sub == 10) return;
            break;
        case 11:
            if (sub != 0 && sub != 2 && sub != 3) return;
            break;
        default: break;
    }
    if (cls == 5 && argument == 0 && sub <= 11) {
        point_packet(o);
    } else {
        device.from_packet = false;
        device.last_item = std::clamp(o.length, 1, static_cast<int>(o.params.size()) + 1);
    }
    device.reference = cls == 1;
    device.pending = true;
    device.item = 1;
    write_items();
}

void control() {
    GraphicsOrderBlock& o = GORDER();
    switch (o.control & 127) {
        case 64:
            device.words_per_value = 1;
            device.mode = 0;
            device.staged_count = 0;
            device.start = 0;
            device.pending = false;
            o.control_param(4) = 1;
            o.control_param(5) = 0;
            o.control_param(6) = 1;
            return;
        case 65: {
            constexpr std::array<float, 6> kReals{1.0f, 1.0f, 10000.0f, 1.0f, 0.00001f, 1.0f};
            const int n = std::clamp(o.control_param(3), 0, static_cast<int>(kReals.size()));
            for (int i = 0; i < n; ++i) o.set_real_param(80 + i + 1, kReals[static_cast<std::size_t>(i)]);
            o.param(8) = 1;
            o.param(16) = 5;
            return;
        }
        case 66:
            device.mode = o.control_param(4) & 7;
            if (device.mode == 0) {
                // Recording stopped (the picture ended, or the store found
                // no room): an order cut short is not carried into the next
                // picture.
                if (device.staged_count > 0) write_staged();
                device.pending = false;
                return;
            }
            device.buffer = StoreBuffer(o.control_param(5));
            device.start = o.control_param(6);
            device.limit = device.start + o.control_param(2);
            device.current = device.start + o.control_param(3);
            return;
        case 69: o.control_param(1) = device.current - device.start; return;
        default: return;
    }
}

}  // namespace

void reset_buffer_device() { device = BufferDevice{}; }

void DRVBUF(int& FUNCTION) {
    switch (FUNCTION) {
        case 2: record_order(); return;
        case 4: control(); return;
        default: return;
    }
}

}  // namespace vantel
