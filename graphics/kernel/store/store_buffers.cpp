// The picture store's buffers: groups and extensions, picture records, the
// store's dispatcher MEMSTO (open, close, delete, delete a device's
// pictures, make room after end of medium), finding and addressing a stored
// picture, reclaiming garbage, and the application calls ALOBUF, SELBUF and
// DATBUF.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/store_internal.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "support/memory.h"

namespace vantel {

namespace {

PictureStoreState store;

// The words the empty directory and the words around it take: a new buffer
// of S words has S + top - 13 = S - 76 free words.
constexpr int kFreeOffset = -13;
// An open needs at least this many usable words in its buffer.
constexpr int kLeastUsable = 10;

// Control parameter words 1 to 6 for control code 66.
void set_buffer_words(const StoreBuffer& b, int position, int free, int offset) {
    GraphicsOrderBlock& o = GORDER();
    o.control_param(1) = b.address() + position;
    o.control_param(2) = free;
    o.control_param(3) = offset;
    o.control_param(4) = 2;
    o.control_param(5) = b.address();
    o.control_param(6) = position;
}

// A buffer of SIZE words from the arena with its header and empty directory;
// 0 after error 019 when the arena refuses it.
int new_buffer(int size, int chain, int extensions, int extension_size) {
    const int address = WRDALO(size);
    if (address == 0) {
        report_error(194, size);
        return 0;
    }
    store.buffers.push_back(address);
    const StoreBuffer b(address, size);
    b[size] = kCheckWord;
    dir_initialise(b.anchor());
    b[size - 1] = size - 4;  // the anchor's locator
    const int free = size + dir_top(b.anchor()) + kFreeOffset;
    b[kChainWord] = chain;
    b[kEndWord] = kFirstRecord;
    b[kSizeWord] = size;
    b[kLowWaterWord] = free;
    b[kFirstRecord] = free;
    b[kGarbageWord] = 0;
    b[kExtensionsWord] = extensions;
    b[kNextExtensionWord] = 0;
    b[kExtensionSizeWord] = extension_size;
    return address;
}

// The group head of the buffer at ADDRESS.
StoreBuffer group_head(int address) {
    const StoreBuffer b(address);
    return b.is_head() ? b : StoreBuffer(b[kChainWord]);
}

// The last buffer of the group of HEAD and its extension number (0 the head).
StoreBuffer last_of_group(const StoreBuffer& head, int& number) {
    StoreBuffer last = head;
    number = 0;
    while (last[kNextExtensionWord] != 0) {
        last = StoreBuffer(last[kNextExtensionWord]);
        number = last[kExtensionsWord];
    }
    return last;
}

// A new extension buffer behind LAST in the group of HEAD; 0 when none may
// be made or the arena refuses it.
int add_extension(const StoreBuffer& head, const StoreBuffer& last, int number) {
    if (number >= -head[kExtensionsWord]) return 0;
    const int size = head[kExtensionSizeWord];
    const int address = new_buffer(size, head.address(), number + 1, size);
    if (address != 0) last[kNextExtensionWord] = address;
    return address;
}

// Chooses the buffer of the current group with the most usable room (its
// free count after reclaiming garbage where that is worth it, less the
// directory's reserve) and makes it current. MAY_GROW: the group may still
// take an extension.
StoreBuffer choose_buffer(int& usable, bool& may_grow) {
    const StoreBuffer head = group_head(store.current);
    StoreBuffer best;
    usable = INT_MIN;
    int number = 0;
    for (StoreBuffer b = head;;) {
        if (check_buffer(b)) {
            if (b.free_count() < b[kGarbageWord]) compact_buffer(b);
            const int room = b.free_count() - dir_reserve(b.anchor());
            if (room > usable) {
                usable = room;
                best = b;
            }
        }
        if (b[kNextExtensionWord] == 0) break;
        b = StoreBuffer(b[kNextExtensionWord]);
        number = b[kExtensionsWord];
    }
    may_grow = number < -head[kExtensionsWord];
    if (best.address() != 0) store.current = best.address();
    return best;
}

// Inserts KEY with record position P into B's directory; the free count at
// P and the low-water mark shrink by the words the directory grew.
void insert_key(const StoreBuffer& b, int key, int position) {
    const int top = dir_top(b.anchor());
    dir_insert(b.anchor(), key, position);
    const int grown = top - dir_top(b.anchor());
    b[position] -= grown;
    b[kLowWaterWord] -= grown;
}

void set_recording_switches(int record, int draw) {
    GraphicsKernelState& k = GKSTAT();
    k.record = record;
    k.draw_through = draw;
}

// Makes the open device at POSITION current; 0 leaves no device current.
void make_current(int position) {
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    if (position <= 0) {
        k.device_index = 0;
        s.current_slot = 0;
        s.current_type = -1;
        return;
    }
    const int slot = open_device(position).slot;
    if (slot == 0) return;
    k.device_index = position;
    s.current_slot = slot;
    s.current_type = slot_type(slot);
}

// --- The dispatcher's operations -----------------------------------------------------------------

void delete_picture(int number);

void open_picture(int number) {
    GraphicsKernelState& k = GKSTAT();
    const int device = k.device_index;
    StoredPicture old;
    if (find_picture(device, number, old)) {
        report_error(102, number);
        delete_picture(number);
    }
    if (store.current == 0) return;
    int usable = 0;
    bool may_grow = false;
    StoreBuffer b = choose_buffer(usable, may_grow);
    if (b.address() == 0 || usable < kLeastUsable) {
        int number_of_last = 0;
        const StoreBuffer head = group_head(store.current);
        const StoreBuffer last = last_of_group(head, number_of_last);
        const int added = may_grow ? add_extension(head, last, number_of_last) : 0;
        if (added == 0) {
            if (!may_grow) report_error(13, number);
            k.store_start = 0;
            for (int i = 1; i <= 6; ++i) GORDER().control_param(i) = 0;
            return;
        }
        store.current = added;
        b = StoreBuffer(added);
    }
    const int position = b[kEndWord];
    b[position + 1] = new_header(device, number);
    k.store_start = position;
    store.open_buffer = b.address();
    insert_key(b, picture_key(device, number), position);
    // The recorder may use only the words the directory left free.
    set_buffer_words(b, position, b[position], 2);
    if (retained_device()) set_recording_switches(1, 0);
}

void close_picture() {
    GraphicsKernelState& k = GKSTAT();
    const int position = k.store_start;
    if (position == 0 || store.open_buffer == 0) return;
    const StoreBuffer b(store.open_buffer);
    const int free = b[position];
    int used = GORDER().control_param(1);
    if (used == 0) used = 2;
    used = std::clamp(used, 2, std::max(2, free));
    b[position] = used;
    const int end = position + used;
    b[kEndWord] = end;
    b[end] = free - used;
    b[kLowWaterWord] = std::min(b[kLowWaterWord], free - used);
    // A picture deleted while it was open holds garbage from its close on.
    if (b[position + 1] == 0) b[kGarbageWord] += used;
    k.store_start = 0;
    store.open_buffer = 0;
    set_recording_switches(0, 1);
}

void delete_picture(int number) {
    GraphicsKernelState& k = GKSTAT();
    StoredPicture found;
    if (!find_picture(k.device_index, number, found)) {
        report_error(92, number);
        return;
    }
    address_picture(found.buffer, found.position, 0, 0);
    GraphicsOrderBlock& o = GORDER();
    o.length = 1;
    o.word = static_cast<std::int32_t>(9u + 16u * static_cast<std::uint32_t>(number));
    SNDCUR();
    const StoreBuffer b(found.buffer);
    address_picture(0, 0, -1, 0);
    if (check_buffer(b)) forget_record(b, found.position);
}

void delete_device_pictures(int device) {
    const int first = picture_key(device, 0);
    const int last = first + kNumberBits;
    for_each_buffer([&](const StoreBuffer& b) {
        if (!check_buffer(b)) return;
        int key = first, position = 0;
        while (dir_next(b.anchor(), key, position, true) && key <= last) forget_record(b, position);
    });
}

int make_room() {
    GraphicsKernelState& k = GKSTAT();
    const int position = k.store_start;
    if (position == 0 || store.open_buffer == 0) return -1;
    const StoreBuffer head = group_head(store.open_buffer);
    int number = 0;
    const StoreBuffer last = last_of_group(head, number);
    const int added = add_extension(head, last, number);
    if (added == 0) return -1;
    const StoreBuffer old(store.open_buffer);
    const StoreBuffer b(added);
    // The record's first word still holds the free count of its open, which
    // is also what the recorder used: it stops only when that is exhausted.
    const int words = old[position];
    const std::int32_t header = old[position + 1];
    old[position + 1] = 0;
    dir_delete(old.anchor(), header & kKeyBits);
    if (words >= b[kFirstRecord]) {
        k.store_start = 0;
        store.open_buffer = 0;
        return -1;
    }
    // The header word moves with the record, so a picture hidden while it
    // was recorded stays hidden.
    b[kFirstRecord + 1] = header;
    insert_key(b, header & kKeyBits, kFirstRecord);
    for (int i = 2; i < words; ++i) b[kFirstRecord + i] = old[position + i];
    store.current = added;
    store.open_buffer = added;
    k.store_start = kFirstRecord;
    set_buffer_words(b, kFirstRecord, b[kFirstRecord], words);
    SNDCTL(6, 66);
    return 0;
}

}  // namespace

// --- Buffers ----------------------------------------------------------------------------------------

StoreBuffer::StoreBuffer(int address) : StoreBuffer(address, memory_word(address + kSizeWord)) {}

StoreBuffer::StoreBuffer(int address, int size) : address_(address), words_(memory_block(address, size)) {}

PictureStoreState& store_state() { return store; }

std::vector<int> chain_buffers() {
    std::vector<int> out;
    const std::size_t limit = store.buffers.size();
    for (int head = GKSTAT().chain_head; head != 0 && out.size() < limit;) {
        const StoreBuffer h(head);
        out.push_back(head);
        for (int e = h[kNextExtensionWord]; e != 0 && out.size() < limit; e = StoreBuffer(e)[kNextExtensionWord]) {
            out.push_back(e);
        }
        head = h[kChainWord];
    }
    return out;
}

bool check_buffer(const StoreBuffer& b) {
    if (b[b.size()] == kCheckWord && b[b.size() - 1] == b.size() - 4) return true;
    report_error(194, b.address());
    return false;
}

bool retained_device() {
    const GraphicsKernelState& k = GKSTAT();
    return k.device_index > 0 && current_device().record[0] > 2;
}

bool find_picture(int device, int number, StoredPicture& found) {
    const int key = picture_key(device, number);
    std::vector<int> order = chain_buffers();
    // The current buffer is searched last.
    const auto current = std::find(order.begin(), order.end(), store.current);
    if (current != order.end()) std::rotate(current, current + 1, order.end());
    for (int address : order) {
        const StoreBuffer b(address);
        if (!check_buffer(b)) continue;
        int position = 0;
        if (dir_lookup(b.anchor(), key, position, 0)) {
            found = {address, position};
            return true;
        }
    }
    return false;
}

void address_picture(int buffer, int position, int mode, int flags) {
    GraphicsKernelState& k = GKSTAT();
    if ((flags & 1) != 0) {
        store.remembered_device = k.device_index;
        const StoreBuffer b(buffer);
        make_current(header_position(b[position + 1]));
    }
    if (mode < 0) {
        set_recording_switches(store.saved_record, store.saved_draw);
    } else if (k.device_index > 0) {
        store.saved_record = k.record;
        store.saved_draw = k.draw_through;
        if (retained_device()) set_recording_switches(1, 0);
        GraphicsOrderBlock& o = GORDER();
        o.control_param(1) = buffer + position;
        o.control_param(2) = mode;
        o.control_param(3) = buffer;
        o.control_param(4) = position;
        SNDCTL(4, 68);
    }
    if ((flags & 2) != 0) make_current(store.remembered_device);
}

void compact_buffer(const StoreBuffer& b) {
    if (b[kGarbageWord] == 0 || !check_buffer(b)) return;
    GraphicsKernelState& k = GKSTAT();
    const int record = k.record, draw = k.draw_through;
    const int end = b[kEndWord];
    const int free = b[end];
    int target = kFirstRecord, reclaimed = 0;
    for (int position = kFirstRecord; position < end;) {
        const int words = b[position];
        if (words < 2 || words > end - position) break;  // a damaged record ends the walk
        const std::int32_t header = b[position + 1];
        if (header == 0) {
            reclaimed += words;
        } else {
            if (target != position) {
                address_picture(b.address(), position, 1, 1);
                std::memmove(&b[target], &b[position], static_cast<std::size_t>(words) * sizeof(std::int32_t));
                int moved = target;
                dir_lookup(b.anchor(), header & kKeyBits, moved, 1);
                address_picture(b.address(), target, 2, 2);
            }
            target += words;
        }
        position += words;
    }
    b[kEndWord] = target;
    b[kGarbageWord] = 0;
    b[target] = free + reclaimed;
    set_recording_switches(record, draw);
}

void forget_record(const StoreBuffer& b, int position) {
    const std::int32_t header = b[position + 1];
    const bool open = GKSTAT().store_start == position && store.open_buffer == b.address();
    // The open record's first word is still its free count; it becomes
    // garbage when it is closed.
    if (!open) b[kGarbageWord] += b[position];
    b[position + 1] = 0;
    dir_delete(b.anchor(), header & kKeyBits);
}

// --- The dispatcher -------------------------------------------------------------------------------

void MEMSTO(int CODE, int& ARG) {
    switch (CODE) {
        case 2: close_picture(); return;
        case 3: delete_picture(ARG); return;
        case 4: delete_device_pictures(ARG); return;
        case 6: ARG = make_room(); return;
        default: open_picture(ARG); return;
    }
}

// --- Application calls ------------------------------------------------------------------------------

void ALOBUF(int NWORDS, int NEXTRA, int MAXEXT, int& ADDRESS) {
    if (entry_check(9, 3) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    k.buffers_by_alobuf = 1;
    int words = NWORDS, extensions = MAXEXT, extension_size = NEXTRA;
    if (!checked(words, 1, kSmallestBuffer, INT_MAX)) return;
    if (!checked(extensions, 3, 0, INT_MAX)) return;
    if (extensions > 0 && !checked(extension_size, 2, kSmallestBuffer, INT_MAX)) return;
    const int address = new_buffer(words, k.chain_head, -extensions, extension_size);
    if (address == 0) return;
    k.chain_head = address;
    store.current = address;
    k.store_choice = 1;
    ADDRESS = address;
}

void SELBUF(int BUF) {
    if (entry_check(8, 3) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int previous = 0, head = k.chain_head;
    for (std::size_t walked = 0; head != 0 && head != BUF && walked < store.buffers.size(); ++walked) {
        previous = head;
        head = StoreBuffer(head)[kChainWord];
    }
    if (head == 0 || head != BUF) {
        report_error(22, 0);
        return;
    }
    if (previous != 0) {
        const StoreBuffer b(BUF);
        const StoreBuffer before(previous);
        before[kChainWord] = b[kChainWord];
        b[kChainWord] = k.chain_head;
        k.chain_head = BUF;
    }
    store.current = BUF;
    k.store_choice = 1;
}

void DATBUF(std::span<int> INFO, int N) {
    if (entry_check(303, 3) == 0) return;
    if (N < 1) {
        set_argument(2);
        report_error(112, N);
        return;
    }
    if (store.current == 0) {
        report_error(32, 0);
        return;
    }
    const StoreBuffer head = group_head(store.current);
    compact_buffer(head);
    int extensions = 0;
    for (int e = head[kNextExtensionWord]; e != 0;) {
        const StoreBuffer b(e);
        compact_buffer(b);
        ++extensions;
        e = b[kNextExtensionWord];
    }
    const int free = head.free_count();
    const std::array<int, 4> items{free, head[kLowWaterWord], head[kSizeWord], extensions};
    if (N >= 2) head[kLowWaterWord] = free;
    const std::size_t n = std::min({static_cast<std::size_t>(N), INFO.size(), items.size()});
    std::copy_n(items.begin(), n, INFO.begin());
}

// --- Life of the store ----------------------------------------------------------------------------

void free_picture_store() {
    GraphicsKernelState& k = GKSTAT();
    if (k.buffers_by_alobuf != 0) {
        for (int address : store.buffers) sys_free(address);
    }
    store.buffers.clear();
    store.current = 0;
    store.open_buffer = 0;
    k.chain_head = 0;
}

void reset_picture_store() {
    store = PictureStoreState{};
    reset_recorder();
    reset_hit_tests();
    reset_buffer_device();
}

}  // namespace vantel
