// Opening, selecting, clearing and releasing devices, the device options
// handed to a driver at the open, and the close of all devices.
#include <algorithm>
#include <string>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "support/text.h"

namespace vantel {

namespace {

// Intensities in percent of colour indices 0 to 7 on a device without colour table.
constexpr std::array<int, 8> kGreyLevels{100, 0, 60, 30, 20, 50, 10, 40};

// Set for the length of CLSALL, so that a nested call returns at once instead of walking the
// device table a second time.
bool closing_all = false;

// Slot serving device TYPE, 0 when none.
int slot_of_type(int type) {
    const GraphicsSlots& s = GDEVSL();
    const auto found = std::find(s.slot_types.begin(), s.slot_types.end(), type);
    // The result counts from 1, which leaves 0 free to mean no slot, as it does in the slot field
    // of an open device.
    return found == s.slot_types.end() ? 0 : static_cast<int>(found - s.slot_types.begin()) + 1;
}

// Number of pattern or hatch styles from a 4-bit field of the second capability word.
int style_count(int field) { return field >= 1 && field <= 14 ? field + 2 : 127; }

// Reports error 013 with VALUE and puts the value the hook handed back into
// RETRY; false when it is the value that failed, so the caller gives up.
bool retry_with(int code, int value, int& retry) {
    int handed = value;
    KRNERR(code, handed);
    // KRNERR writes a replacement into its reference argument, so an unchanged copy means the hook
    // offered nothing new and a retry would fail the same way.
    if (handed == value) return false;
    retry = handed;
    return true;
}

// Deletes the stored pictures of the current device when it keeps them.
void delete_stored_pictures() {
    const GraphicsKernelState& k = GKSTAT();
    const int kind = current_device().record[0];
    // Kind 1 qualifies whatever the store choice is, kinds above 2 need a nonzero store choice,
    // and for kind 2 or below 1 nothing is deleted.
    if (kind == 1 || (kind > 2 && k.store_choice != 0)) {
        int position = k.device_index;
        MEMSTO(4, position);
    }
}

}  // namespace

// NITDEV calls this after a successful open, so options set beforehand serve that one open and do
// not leak into the next. Texts become full-width blanks with length 0.
void clear_option_store() {
    GraphicsKernelState& k = GKSTAT();
    k.integer_options.fill(0);
    k.real_options.fill(0.0f);
    k.text_lengths.fill(0);
    for (std::string& text : k.text_options) text.assign(kOptionTextLength, ' ');
}

namespace {

void set_text_option(int k, const std::string& text) {
    GraphicsKernelState& s = GKSTAT();
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::string_view kept = std::string_view(text).substr(0, kOptionTextLength);
    s.text_options[i] = padded(kept, kOptionTextLength);
    // The length is taken from the cut text before padding, so the fill blanks are not counted.
    s.text_lengths[i] = static_cast<int>(trimmed(kept).size());
}

// The options of one kind: a count n sets 1..n, a count -k option k alone.
template <typename T, std::size_t S>
void set_options(std::array<T, S>& store, std::span<const T> values, int count) {
    // A count of -3 puts values[0] into store[2]. The index is not checked here, so callers must
    // first limit the count to the size of the store.
    if (count < 0) {
        if (!values.empty()) store[static_cast<std::size_t>(-count - 1)] = values[0];
        return;
    }
    const std::size_t n = std::min(static_cast<std::size_t>(count), values.size());
    std::copy_n(values.begin(), n, store.begin());
}

}  // namespace

// NUMBER is 100 * variant + type: 312 opens type 12 with variant 3. Each pass of the loop tries
// one number; a replacement from the error hook starts again from the range check and is split
// anew, so it carries its own variant.
void NITDEV(int NUMBER) {
    if (entry_check(1, 3) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    const int remembered = s.current_type;
    int number = NUMBER;
    for (;;) {
        if (!checked(number, 1, 0, 9999)) return;
        const int variant = number / 100;
        const int type = number % 100;
        const int slot = slot_of_type(type);
        if (slot == 0) {
            if (!retry_with(133, type, number)) return;
            continue;
        }
        int position = 0;
        bool taken = false;
        // Walking downwards leaves the lowest free position in position, while the same pass finds
        // out whether the slot is already in use. A device type can be open once at a time.
        for (int p = kOpenDevices; p >= 1; --p) {
            if (open_device(p).slot == slot) taken = true;
            if (open_device(p).slot == 0) position = p;
        }
        if (taken) {
            if (!retry_with(133, type, number)) return;
            continue;
        }
        // With the table full no other number could succeed, so the error is reported without a
        // retry.
        if (position == 0) {
            report_error(133, type);
            return;
        }

        OpenDevice& device = open_device(position);
        // The slot must be entered before SELCOR, which finds a device by searching the open
        // positions for its type.
        device.slot = slot;
        SELCOR(type);
        DRVDSP(1);

        GraphicsOrderBlock& o = GORDER();
        // The variant is at most 99, so it never runs into the position part: position 2 with
        // variant 3 gives 4099.
        o.control_param(1) = 4096 * (position - 1) + variant;
        o.control_param(2) = k.chain_head;
        o.control_param(3) = 256 * type + 2;
        o.control_param(4) = 0;
        o.control_param(5) = 0;
        o.control_param(6) = 0;
        for (int i = 1; i <= 10; ++i) o.control_param(6 + i) = k.integer_options[static_cast<std::size_t>(i - 1)];
        SNDCTL(16, 64);
        // The answers are copied out before control code 67 goes through the same block.
        const std::array<int, 3> answer{o.control_param(4), o.control_param(5), o.control_param(6)};

        // Cleared first, so that a driver that leaves the word alone counts as having no error.
        o.control_param(1) = 0;
        SNDCTL(1, 67);
        const int h = o.control_param(1);
        if (h != 0) {
            // The last digit of the code is its severity. Warnings (1 and 2) are reported and the
            // device stays open; anything else frees the position, restores the earlier selection
            // and goes round again if the hook supplies another number.
            if (h % 10 == 1 || h % 10 == 2) {
                report_error(h, type);
            } else {
                device.slot = 0;
                SELCOR(remembered);
                if (!retry_with(h, type, number)) return;
                continue;
            }
        }

        device.record[0] = answer[0];
        device.record[1] = answer[1];
        device.record[2] = type == 1 ? 1 : answer[2];
        // Bits 7 to 10 and 11 to 14 hold the two style fields. A field of 5 gives 7 styles; 0 and
        // 15 give 127.
        device.record[3] = style_count((device.record[2] >> 7) & 15);
        device.record[4] = style_count((device.record[2] >> 11) & 15);
        device.device_window = 1;
        device.hatch_sent.fill(0);
        device.pattern_sent.fill(0);
        device.grey = kGreyLevels;
        clear_option_store();
        return;
    }
}

// Makes an open device current, or none for -1. When no open device matches and the hook gives no
// replacement, the old selection stays, so callers that go on to act on the device must compare
// the current type afterwards.
void SELCOR(int NUMBER) {
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    if (NUMBER == -1) {
        s.current_type = -1;
        s.current_slot = 0;
        k.device_index = 0;
        return;
    }
    if (NUMBER == s.current_type) return;
    int number = NUMBER;
    for (;;) {
        if (!RNGCHK(number, 0, 9999)) return;
        const int type = number % 100;
        for (int p = 1; p <= kOpenDevices; ++p) {
            const int slot = open_device(p).slot;
            if (slot == 0 || slot_type(slot) != type) continue;
            // Sent before the index changes, so that inside an open picture the code still reaches
            // the device being left.
            if (k.picture > 0 && p != k.device_index) SNDCTL(0, 71);
            k.device_index = p;
            s.current_slot = slot;
            s.current_type = type;
            return;
        }
        if (!retry_with(133, number, number)) return;
        if (number == s.current_type) return;
    }
}

void SELDEV(int NUMBER) {
    if (entry_check(3, 3) == 0) return;
    set_argument(1);
    SELCOR(NUMBER);
}

void RLSDEV(int NUMBER) {
    if (entry_check(2, 3) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    const int remembered = s.current_type;
    int number = NUMBER;
    if (!checked(number, 1, 0, 9999)) return;
    SELCOR(number);
    // A device that is not open is never released in place of another one.
    if (k.device_index <= 0 || s.current_type != number % 100) return;

    DEVCLR(255);
    DRVDSP(3);
    // The slot is given up last, because the clear and the finish call both go through the current
    // device.
    current_device().slot = 0;
    // Releasing the device that was current leaves none selected; otherwise the earlier selection
    // returns.
    SELCOR(remembered == number % 100 ? -1 : remembered);
}

void CLRDEV(int NUMBER, int MODE) {
    if (entry_check(4, 3) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    int number = NUMBER;
    if (!checked(number, 1, 0, 9999)) return;
    const int remembered = s.current_type;
    SELCOR(number);
    // Skips the clear when SELCOR failed or settled on a different type, since some other device
    // would be wiped.
    if (k.device_index > 0 && s.current_type == number % 100) {
        int mode = MODE;
        if (checked(mode, 2, 0, 255)) {
            DEVCLR(mode);
        }
    }
    SELCOR(remembered);
}

void DEVCLR(int MODE) {
    SNDOAR(8, 4, MODE);
    delete_stored_pictures();
}

// Rewrites the first ten integer options as a whole: N = 3 sets options 1 to 3 and zeroes 4 to 10.
// DEVOPT, by contrast, leaves the options it is not given as they were.
void NITOPT(std::span<const int> VALUES, int N) {
    if (entry_check(14, -1) == 0) return;
    int n = N;
    if (!checked(n, 2, 0, 10)) return;
    n = std::min(n, static_cast<int>(VALUES.size()));
    std::array<int, kIntegerOptions>& options = GKSTAT().integer_options;
    for (int i = 0; i < 10; ++i) {
        options[static_cast<std::size_t>(i)] = i < n ? VALUES[static_cast<std::size_t>(i)] : 0;
    }
}

// The three kinds are handled in turn, so a rejected count ends the call but keeps the kinds
// already stored.
void DEVOPT(std::span<const int> INTS, int NI, std::span<const float> REALS, int NR,
            std::span<const std::string> TEXTS, int NT) {
    if (entry_check(19, -1) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int ni = NI;
    if (!checked(ni, 2, -kIntegerOptions, kIntegerOptions)) return;
    set_options(k.integer_options, INTS, ni);
    int nr = NR;
    if (!checked(nr, 4, -kRealOptions, kRealOptions)) return;
    set_options(k.real_options, REALS, nr);
    int nt = NT;
    if (!checked(nt, 6, -kTextOptions, kTextOptions)) return;
    if (nt < 0) {
        if (!TEXTS.empty()) set_text_option(-nt, TEXTS[0]);
        return;
    }
    const int n = std::min(nt, static_cast<int>(TEXTS.size()));
    for (int i = 1; i <= n; ++i) set_text_option(i, TEXTS[static_cast<std::size_t>(i - 1)]);
}

void CLSALL() {
    GraphicsKernelState& k = GKSTAT();
    if (k.first_use[0] == 0 || closing_all) return;
    // A driver failing during the close reports through the error routine,
    // whose fatal path would close all devices again.
    closing_all = true;
    // The destructor lowers the flag on every way out of the function, an exception included.
    struct Done {
        ~Done() { closing_all = false; }
    } done;
    GraphicsSlots& s = GDEVSL();
    if (k.picture > 0) {
        SNDORD(10, 0);
        k.picture = 0;
    }
    for (int p = 1; p <= kOpenDevices; ++p) {
        OpenDevice& device = open_device(p);
        if (device.slot == 0) continue;
        // The selection is set directly rather than through SELCOR, which could report errors or
        // return early.
        k.device_index = p;
        s.current_slot = device.slot;
        s.current_type = slot_type(device.slot);
        SNDOAR(8, 4, 255);
        DRVDSP(3);
        device.slot = 0;
    }
    s.current_type = -1;
    s.current_slot = 0;
    k.device_index = 0;
    // The store's buffers (allocated by ALOBUF) go with the library.
    free_picture_store();
    // Makes a repeated CLSALL return at its first test until the word is set again.
    k.first_use[0] = 0;
    k.chain_head = 0;
}

}  // namespace vantel
