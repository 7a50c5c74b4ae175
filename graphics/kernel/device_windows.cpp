// Device windows, device data, refreshing and input tools: requests packed
// into the order block and the control words, sent to the current device,
// and the driver's answer code reported through the error routine.
#include "graphics/kernel/device_windows.h"

#include <algorithm>
#include <array>
#include <vector>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace vantel {

namespace {

// Builds requests in the one order block shared by the kernel, sends them to the current device
// and reads the answers back from the same words. Window calls put their parameters in the block
// first and then go through DWICOR, which checks, sends and reports. Tool calls turn a tool number
// into a device address with TOLADR and exchange data through TOLDAT, while TOLWAI waits on a list
// of tools and then reads the one that answered. A tool number can select another device for the
// call, so both remember the current one and select it again at the end.
int tool_status = 0;

// Sends order CLASS/SUBCLASS with ARGUMENT and the N parameter words already in the block.
void send_with_argument(int cls, int subclass, int argument, int n) {
    GraphicsOrderBlock& o = GORDER();
    // The length counts the order word itself as well as the parameters.
    o.length = n + 1;
    // Class sits in the low four bits, subclass in the next four and the argument above them:
    // class 2, subclass 7, window 3 gives 2 + 112 + 768 = 882. Unsigned arithmetic keeps a
    // negative or large argument from overflowing a signed integer.
    o.word = static_cast<std::int32_t>(static_cast<std::uint32_t>(cls + 16 * subclass) +
                                       256u * static_cast<std::uint32_t>(argument));
    SNDCUR();
}

// The order standing in the block to the recorder of retained pictures on a
// device of kind 4, else to the device.
void send_redraw_order() {
    if (current_device().record[0] == 4) {
        GORDER().status = 0;
        int code = 2;
        RETREC(code);
    } else {
        SNDCUR();
    }
}

// The driver's answer code (control code 67 with ARGUMENT).
int answer_code(int argument) {
    GraphicsOrderBlock& o = GORDER();
    // Cleared first, so a driver that writes no answer reads as 0, which the callers take as
    // success. Whatever stood in this control word is lost.
    o.control_param(1) = 0;
    SNDCTL(argument, 67);
    return o.control_param(1);
}

// Real K (1..39) of the input data area, order-block word 80 + K.
float input_real(int k) { return word_real(GORDER().param(80 + k)); }
void set_input_real(int k, float v) { GORDER().param(80 + k) = real_word(v); }
// Reals that fit in the input data area.
constexpr int kInputReals = 119 - 80;

}  // namespace

// The same value as READWI gives, but without an entry check.
int last_tool_status() { return tool_status; }

void READWI(int& VALUE) {
    if (entry_check(245, 1) == 0) return;
    VALUE = tool_status;
}

// --- Device windows -----------------------------------------------------------------------

void DWICOR(int ROUTINE, int WINDOW, int OPERATION, int& STATUS) {
    // Set to failure before anything can return, so STATUS becomes 0 only when the driver has
    // answered 0. Callers change their own records only on 0.
    STATUS = 1;
    if (entry_check(ROUTINE, 2) == 0) return;
    GraphicsOrderBlock& o = GORDER();
    int n = 0;
    // The parameters are already in the block and are checked there. The second argument of
    // checked is the position in the caller's list, one higher than the parameter word because
    // WINDOW comes first.
    switch (OPERATION) {
        case 0:
            if (!checked(o.param(1), 2, 1, 4)) return;
            n = 2;
            break;
        case 4:
            if (!checked(o.param(1), 2, 0, 1)) return;
            n = 1;
            break;
        case 7:
            if (!checked(o.param(3), 4, 0, 1) || !checked(o.param(4), 5, 1, 4)) return;
            n = 4;
            break;
        case 8:
            if (!checked(o.param(3), 4, 0, 1)) return;
            n = 3;
            break;
        // Operations without a case, such as 2 and 3, carry no parameters and go out with n at 0.
        default: break;
    }
    // Copied before sending, because the block is shared and the error report below needs the
    // values as they were requested.
    const int p1 = o.param(1), p2 = o.param(2);
    send_with_argument(2, OPERATION, WINDOW, n);
    const int h = answer_code(1);
    if (h == 0) {
        STATUS = 0;
        return;
    }
    // The code without its last digit tells which argument to blame: 1030 to 1039 the first
    // parameter, 1070 to 1079 the second, and other codes the window number.
    if (h / 10 == 103) {
        set_argument(2);
        report_error(h, p1);
    } else if (h / 10 == 107) {
        set_argument(3);
        report_error(h, p2);
    } else {
        set_argument(1);
        report_error(h, WINDOW);
    }
}

void NITDWI(int WINDOW, int KIND, int PARENT) {
    GORDER().param(1) = KIND;
    GORDER().param(2) = PARENT;
    int status = 1;
    DWICOR(400, WINDOW, 0, status);
    if (status != 0) return;
    // Recorded only after the driver has accepted the window, so a refused request leaves the
    // previous window current.
    current_device().device_window = WINDOW;
    clear_option_store();
}

void CLRDWI(int WINDOW) {
    int status = 1;
    DWICOR(402, WINDOW, 2, status);
    // The window's retained pictures go only once the device has cleared it; after a refusal they
    // are kept.
    if (status == 0) DWINAM(std::array<int, 1>{WINDOW});
}

void SELDWI(int WINDOW) {
    int status = 1;
    DWICOR(403, WINDOW, 3, status);
    if (status == 0) current_device().device_window = WINDOW;
}

void VISDWI(int WINDOW, int VISIBLE) {
    GORDER().param(1) = VISIBLE;
    int status = 1;
    DWICOR(404, WINDOW, 4, status);
}

void MOVDWI(int WINDOW, int X, int Y, int UNITS, int CORNER) {
    GraphicsOrderBlock& o = GORDER();
    o.param(1) = X;
    o.param(2) = Y;
    o.param(3) = UNITS;
    o.param(4) = CORNER;
    int status = 1;
    DWICOR(407, WINDOW, 7, status);
}

void RSZDWI(int WINDOW, int WIDTH, int HEIGHT, int UNITS) {
    GraphicsOrderBlock& o = GORDER();
    o.param(1) = WIDTH;
    o.param(2) = HEIGHT;
    o.param(3) = UNITS;
    int status = 1;
    DWICOR(408, WINDOW, 8, status);
}

void RDRDWI(int WINDOW) {
    if (entry_check(405, 2) == 0) return;
    GraphicsOrderBlock& o = GORDER();
    o.length = 1;
    // The packing of send_with_argument written out: 82 is class 2 plus 16 times subclass 5. The
    // order is sent separately because on a device of kind 4 it must reach the recorder instead of
    // the driver.
    o.word = static_cast<std::int32_t>(82u + 256u * static_cast<std::uint32_t>(WINDOW));
    send_redraw_order();
    SNDCTL(0, 71);
}

void DWINAM(std::span<const int> WINDOWS) { delete_window_pictures(WINDOWS); }

// --- Device data and refreshing -------------------------------------------------------------

void DEVINQ(std::span<int> INTS, int NINTS, std::span<float> REALS, int NREALS) {
    int ni = NINTS, nr = NREALS;
    if (!checked(ni, 2, 0, 80) || !checked(nr, 4, 0, 40)) return;
    // Counts up to 40 pass the check, but real K lies in word 80 + K and the area ends at word
    // 119, so a fortieth real is dropped.
    nr = std::min(nr, kInputReals);
    GraphicsOrderBlock& o = GORDER();
    // Defaults go in before the request, so values the driver does not fill come back as 0 for
    // integers and 1.0 for reals.
    for (int i = 1; i <= ni; ++i) o.param(i) = 0;
    for (int i = 1; i <= nr; ++i) set_input_real(i, 1.0f);
    // Each data area is described by its count and its first word: integers from word 1, reals
    // from word 81.
    o.control_param(1) = ni;
    o.control_param(2) = 1;
    o.control_param(3) = nr;
    o.control_param(4) = 81;
    SNDCTL(4, 65);
    // Real 7 takes the value of real 5 when it comes back above 0.99, which includes the 1.0
    // preset above. The count test makes sure that both were requested.
    if (nr > 6 && input_real(7) > 0.99f) set_input_real(7, input_real(5));
    // The loop stops at the shorter of count and span, so a short span receives the leading values
    // only.
    for (int i = 1; i <= ni && i <= static_cast<int>(INTS.size()); ++i) INTS[static_cast<std::size_t>(i - 1)] = o.param(i);
    for (int i = 1; i <= nr && i <= static_cast<int>(REALS.size()); ++i) REALS[static_cast<std::size_t>(i - 1)] = input_real(i);
}

void DATDEV(std::span<int> INTS, int NINTS, std::span<float> REALS, int NREALS) {
    if (entry_check(300, 1) == 0) return;
    DEVINQ(INTS, NINTS, REALS, NREALS);
}

void UPDORD(int D) {
    GraphicsOrderBlock& o = GORDER();
    o.length = 1;
    // Class 8 and subclass 10 make 168, and D goes above the low byte: D = 2 gives 168 + 512 =
    // 680.
    o.word = static_cast<std::int32_t>(static_cast<std::uint32_t>(8 + 16 * 10) + 256u * static_cast<std::uint32_t>(D));
    send_redraw_order();
    if (D == 0) SNDCTL(0, 71);
}

void REDRAW() {
    if (entry_check(18, 1) == 0) return;
    UPDORD(2);
    UPDORD(0);
    SNDCTL(0, 71);
}

// --- Input tools --------------------------------------------------------------------------------

void TOLADR(int TOOL, int POSITION, int& ADDRESS) {
    const int selector = (TOOL >> 10) & 63;
    if (selector != 0) {
        if (POSITION == 1) {
            SELCOR(selector);
        } else {
            report_error(412, TOOL);
        }
    }
    const int t = TOOL & 1023;
    // The hundreds move into the second byte: TOOL 3277 is 3 * 1024 + 205, so device selector 3
    // and address 5 + 256 * 2 = 517.
    ADDRESS = t % 100 + 256 * (t / 100);
}

void TOLDAT(int DIRECTION, int ALLOWED, int TOOL, std::span<int> INTS, int NINTS, std::span<float> REALS,
            int NREALS) {
    int ni = NINTS, nr = NREALS;
    if (!checked(ni, 3, 0, 80) || !checked(nr, 5, 0, 40)) return;
    nr = std::min(nr, kInputReals);
    // Taken before TOLADR, which may select another device.
    const int remembered = GDEVSL().current_type;
    int address = 0;
    TOLADR(TOOL, ALLOWED != 0 ? 1 : 2, address);
    GraphicsOrderBlock& o = GORDER();
    o.control_param(1) = address;
    if (DIRECTION == 73) {
        for (int i = 1; i <= ni; ++i) {
            // Values missing from a short span are sent as 0, so nothing left over from an earlier
            // order reaches the device.
            o.param(i) = i <= static_cast<int>(INTS.size()) ? INTS[static_cast<std::size_t>(i - 1)] : 0;
        }
        for (int i = 1; i <= nr; ++i) {
            set_input_real(i, i <= static_cast<int>(REALS.size()) ? REALS[static_cast<std::size_t>(i - 1)] : 0.0f);
        }
    }
    // The word after the integers carries the tool's status; for 2 integers it is word 3. It is
    // preset to 1, and a read copies it to tool_status below.
    o.param(ni + 1) = 1;
    o.control_param(2) = ni;
    o.control_param(3) = 1;
    o.control_param(4) = nr;
    o.control_param(5) = 81;
    SNDCTL(5, DIRECTION == 72 ? 72 : 73);
    if (DIRECTION == 72) {
        for (int i = 1; i <= ni && i <= static_cast<int>(INTS.size()); ++i) INTS[static_cast<std::size_t>(i - 1)] = o.param(i);
        for (int i = 1; i <= nr && i <= static_cast<int>(REALS.size()); ++i) REALS[static_cast<std::size_t>(i - 1)] = input_real(i);
        tool_status = o.param(ni + 1);
    }
    // Asked for while the tool's device is still selected, so this must come before the old device
    // is restored. Data already copied out stays with the caller even when an error is reported.
    const int h = answer_code(0);
    if (h != 0) report_error(h, 0);
    if (GDEVSL().current_type != remembered) SELCOR(remembered);
}

// Checks only the low ten bits against the range for CLASS_KIND: 3 alone for 2, 201 to 299 for 4,
// 400 to 499 for 6, otherwise 2 to 999. With kind 4, TOOL 3277 passes as 205.
bool TOLCHK(int ROUTINE, int& TOOL, int CLASS_KIND) {
    if (entry_check(ROUTINE, 1) == 0) return false;
    int low = 2, high = 999;
    if (CLASS_KIND == 2) low = high = 3;
    if (CLASS_KIND == 4) low = 201, high = 299;
    if (CLASS_KIND == 6) low = 400, high = 499;
    int tool = TOOL & 1023;
    if (!checked(tool, 1, low, high)) return false;
    // The device selector above the low ten bits is kept, so TOLADR can still act on it.
    TOOL = (TOOL & ~1023) | tool;
    return true;
}

// Returns the position, from 1, of the tool that answered, after reading its data; 0 when the
// driver answers -1; and -1 after a reported error.
int TOLWAI(float MODE, std::span<const int> TOOLS, std::span<int> INTS, int NINTS, std::span<float> REALS,
           int NREALS) {
    const int remembered = GDEVSL().current_type;
    GraphicsOrderBlock& o = GORDER();
    int n = 0;
    std::array<int, 20> addresses{};
    for (int t : TOOLS) {
        // The list ends at -1 or at the end of the span, whichever comes first.
        if (t == -1) break;
        // A tool beyond the twentieth is reported, and the wait goes on with the first twenty.
        if (n == 20) {
            report_error(421, 20);
            break;
        }
        TOLADR(t, n + 1, addresses[static_cast<std::size_t>(n)]);
        ++n;
    }
    int result = -1;
    if (n == 0) {
        report_error(403, 0);
    } else {
        for (int i = 1; i <= n; ++i) o.param(i) = addresses[static_cast<std::size_t>(i - 1)];
        o.control_param(1) = 1;
        o.control_param(2) = n;
        o.control_param(3) = 0;
        // The driver's answer is read from this word. Cleared beforehand, it stays 0 when nothing
        // is written, which is reported as error 403.
        o.control_param(4) = 0;
        o.control_param(5) = real_word(MODE);
        SNDCTL(5, 70);
        const int k = o.control_param(3);
        if (k > 0 && k <= n) {
            // Taken from the block before TOLDAT fills it with its own request.
            const int address = o.param(k);
            // Undoes the packing of TOLADR: 517 gives 5 + 2 * 100 = 205. No selector is needed,
            // since the tool's device is still current, and TOLDAT returns to that same device.
            TOLDAT(72, 1, address % 256 + (address / 256) * 100, INTS, NINTS, REALS, NREALS);
            result = k;
        } else if (k == 0) {
            report_error(403, 0);
        } else if (k == -1) {
            result = 0;
        } else {
            report_error(193, k);
        }
    }
    if (GDEVSL().current_type != remembered) SELCOR(remembered);
    return result;
}

int INWAIT(float MODE, std::span<const int> TOOLS, std::span<int> INTS, int NINTS, std::span<float> REALS,
           int NREALS) {
    // A refused entry returns 0, the same value TOLWAI gives when the driver answers -1.
    if (entry_check(80, 1) == 0) return 0;
    return TOLWAI(MODE, TOOLS, INTS, NINTS, REALS, NREALS);
}

void REQLOC(int TOOL, float& X, float& Y) {
    int tool = TOOL;
    if (!TOLCHK(223, tool, 4)) return;
    std::array<float, 2> reals{X, Y};
    // X and Y change only when a tool has answered; on 0 or -1 the caller's values stand.
    if (TOLWAI(-1.0f, std::array<int, 2>{tool, -1}, {}, 0, reals, 2) <= 0) return;
    X = reals[0];
    Y = reals[1];
}

void SMPLOC(int TOOL, float& X, float& Y) {
    int tool = TOOL;
    if (!TOLCHK(228, tool, 4)) return;
    std::array<int, 1> sample{-2};
    // The word is written to the tool first and the read follows; the order matters because the
    // read collects what the tool holds afterwards.
    TOLDAT(73, 1, tool, sample, 1, {}, 0);
    std::array<float, 2> reals{X, Y};
    TOLDAT(72, 1, tool, sample, 1, reals, 2);
    X = reals[0];
    Y = reals[1];
}

void SMPBUT(int TOOL, int& FIRED, int& STATE) {
    int tool = TOOL;
    if (!TOLCHK(229, tool, 6)) return;
    std::array<int, 1> words{-2};
    TOLDAT(73, 1, tool, words, 1, {}, 0);
    TOLDAT(72, 1, tool, words, 1, {}, 0);
    STATE = words[0];
    // The caller's number is handed back as given, with any device selector still in it.
    FIRED = TOOL;
}

void ECHTOL(int TOOL, std::span<const int> INTS, int NINTS, std::span<const float> REALS, int NREALS) {
    int tool = TOOL;
    if (!TOLCHK(242, tool, 0)) return;
    // TOLDAT serves both directions and takes writable spans, so the constant input is copied
    // first. NINTS may exceed the copy's length; the missing words are sent as 0.
    std::vector<int> ints(INTS.begin(), INTS.end());
    std::vector<float> reals(REALS.begin(), REALS.end());
    TOLDAT(73, 1, tool, ints, NINTS, reals, NREALS);
}

void REATOL(int TOOL, std::span<int> INTS, int NINTS, std::span<float> REALS, int NREALS) {
    if (entry_check(81, 1) == 0) return;
    // Unlike the calls that use TOLCHK, the tool number goes on without a range check.
    TOLDAT(72, 1, TOOL, INTS, NINTS, REALS, NREALS);
}

void WRITOL(int TOOL, std::span<const int> INTS, int NINTS, std::span<const float> REALS, int NREALS) {
    if (entry_check(82, 1) == 0) return;
    std::vector<int> ints(INTS.begin(), INTS.end());
    std::vector<float> reals(REALS.begin(), REALS.end());
    TOLDAT(73, 1, TOOL, ints, NINTS, reals, NREALS);
}

void INPDWI(int A, int B) {
    if (entry_check(412, 1) == 0) return;
    std::array<int, 2> words{A, B};
    // Tool 802 has no selector bits, so the request goes to the current device, at address 2 + 256
    // * 8 = 2050.
    TOLDAT(73, 0, 802, words, 2, {}, 0);
}

}  // namespace vantel
