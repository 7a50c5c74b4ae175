// The application calls on stored pictures: retention, visibility,
// detectability, priority, highlighting and deletion; the pick names and the
// detectability switch that hit tests read in them; and the deletion of the
// retained pictures of device windows.
#include <algorithm>

#include "graphics/kernel/call_sends.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/store_internal.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace vantel {

namespace {

// Capability bit of the first capability word: the device highlights a retained picture.
constexpr int kHighlights = 128;
constexpr int kMostNames = 4095;  // pick names are 1 to 4095
constexpr int kOpenNames = 10;

// Stored picture IDENT of the current device: the open record when it is the
// picture being stored now. False after error 009.
bool stored_picture(int ident, StoredPicture& found) {
    const GraphicsKernelState& k = GKSTAT();
    if (k.picture == ident && k.store_start != 0 && store_state().open_buffer != 0) {
        found = {store_state().open_buffer, k.store_start};
        return true;
    }
    if (k.store_choice != 0 && find_picture(k.device_index, ident, found)) return true;
    report_error(92, ident);
    return false;
}

// VISPIC (kind 1), LPSPIC (kind 2), PRIPIC (kind 8): changes the header word or tells the
// recorder, then sends the order that shows, hides or orders the picture.
void picture_attribute(int ident, int kind, int value) {
    GraphicsKernelState& k = GKSTAT();
    StoredPicture found;
    if (!stored_picture(ident, found)) return;
    const StoreBuffer b(found.buffer);
    if (kind <= 2) {
        const int bit = 29 + kind;
        const std::int32_t header = b[found.position + 1];
        b[found.position + 1] = value != 0 ? set_word_bit(header, bit) : clear_word_bit(header, bit);
        const bool being_recorded = k.picture == ident && k.store_start == found.position &&
                                    store_state().open_buffer == found.buffer;
        if (being_recorded && kind == 1 && retained_device()) k.draw_through = value;
    }
    address_picture(found.buffer, found.position, 0, 0);
    GraphicsOrderBlock& o = GORDER();
    const std::uint32_t id = static_cast<std::uint32_t>(ident);
    if (kind <= 2) {
        o.word = static_cast<std::int32_t>(14u + 16u * id);
        o.param(1) = value * kind * 256 + kind;
    } else {
        o.word = static_cast<std::int32_t>(15u + 16u * id);
        o.param(1) = value;
    }
    o.length = 2;
    SNDCUR();
    address_picture(0, 0, -1, 0);
}

}  // namespace

void RETAIN(int SWITCH) { retain_switch(SWITCH); }

void VISPIC(int IDENT, int VISIBLE) {
    if (entry_check(65, 1) == 0) return;
    int ident = IDENT, visible = VISIBLE;
    if (!checked(ident, 1, 1, kLargestPicture) || !checked(visible, 2, 0, 1)) return;
    picture_attribute(ident, 1, visible);
}

void LPSPIC(int IDENT, int FLAG) {
    if (entry_check(66, 1) == 0) return;
    int ident = IDENT, flag = FLAG;
    if (!checked(ident, 1, 1, kLargestPicture) || !checked(flag, 2, 0, 1)) return;
    picture_attribute(ident, 2, flag);
}

void PRIPIC(int IDENT, int PRIORITY) {
    if (entry_check(62, 1) == 0) return;
    int ident = IDENT, priority = PRIORITY;
    if (!checked(ident, 1, 1, kLargestPicture) || !checked(priority, 2, 0, 32767)) return;
    picture_attribute(ident, 8, priority);
}

void HGHPIC(int IDENT, int LEVEL) {
    if (entry_check(69, 1) == 0) return;
    int ident = IDENT, level = LEVEL;
    if (!checked(ident, 1, 1, kLargestPicture) || !checked(level, 2, 0, 32767)) return;
    const GraphicsKernelState& k = GKSTAT();
    const OpenDevice& device = current_device();
    if ((device.record[1] & kHighlights) == 0 || k.store_choice == 0 || !retained_device()) return;
    StoredPicture found;
    if (!stored_picture(ident, found)) return;
    GraphicsOrderBlock& o = GORDER();
    o.word = ident;
    o.param(1) = level;
    o.param(2) = found.buffer;
    o.param(3) = found.position;
    int code = 8;
    RETREC(code);
}

void DELPIC(int IDENT) {
    if (entry_check(64, 1) == 0) return;
    int ident = IDENT;
    if (!checked(ident, 1, 1, kLargestPicture)) return;
    if (GKSTAT().store_choice == 0) {
        report_error(92, ident);
        return;
    }
    MEMSTO(3, ident);
}

bool picture_stored(int IDENT) {
    const GraphicsKernelState& k = GKSTAT();
    StoredPicture found;
    return k.store_choice != 0 && k.device_index > 0 && find_picture(k.device_index, IDENT, found);
}

// --- Pick names and detectability ------------------------------------------------------------

void BGNNAM(int NAME) {
    if (entry_check(186, 0) == 0) return;
    int name = NAME;
    if (!checked(name, 1, 1, kMostNames)) return;
    GraphicsKernelState& k = GKSTAT();
    if (k.pick_depth >= kOpenNames) {
        report_error(212, k.pick_depth);
        return;
    }
    ++k.pick_depth;
    SNDORD(3, name);
}

void ENDNAM() {
    if (entry_check(187, 0) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    if (k.pick_depth == 0) {
        report_error(161, k.pick_depth);
        return;
    }
    --k.pick_depth;
    SNDORD(3, 0);
}

void delete_window_pictures(std::span<const int> WINDOWS) {
    const GraphicsKernelState& k = GKSTAT();
    if (k.store_choice == 0 || !retained_device()) return;
    const int first = picture_key(k.device_index, 0);
    const int last = first + kNumberBits;
    for_each_buffer([&](const StoreBuffer& b) {
        if (!check_buffer(b)) return;
        int key = first, position = 0;
        bool start = true;
        while (dir_next(b.anchor(), key, position, start) && key <= last) {
            start = false;
            if (std::find(WINDOWS.begin(), WINDOWS.end(), b[position + 2]) == WINDOWS.end()) continue;
            forget_record(b, position);
            start = true;  // the walk starts again behind the deleted key
        }
    });
}

}  // namespace vantel
