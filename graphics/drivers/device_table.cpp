// The device table, the device lists built from the drivers present, and the
// naming, opening and closing of plot files.
#include "graphics/drivers/device_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/drivers/plotfiles/record_plot_files.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "support/file_units.h"
#include "support/run_log.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Answers which displays and plotters can be used, and opens and closes the plot file of a chosen
// plotter. DEVLST builds both lists on its first call and then serves lists, defaults and names
// from the shared table. HCPOPN turns a device number into a file rule, opens the file and leaves
// a ten-character HCPY-DEVICE entry through IDSTOR; HCPCLS reads that entry back to find the
// descriptor to close, so the entry must survive between the two calls. A hardcopy number holds
// the type in its last two digits and a variant in the hundreds: 335 is type 35, variant 3.
struct Device {
    int number;
    std::string_view name;  // blank: never offered
};

constexpr std::array<Device, 2> kDisplays{{{72, "WINDOWS"}, {1, "DUMMY"}}};
// The order counts: the first entry whose driver is present becomes the starting default, and
// callers see the list in this order.
constexpr std::array<Device, 9> kHardcopies{{{13, "ORBIK-NEUTRAL"},
                                              {90, "POSTSCRIPT"},
                                              {80, "HPGL-7550"},
                                              {6, "WINDOWS-PRINTER"},
                                              {93, "HPGL-2"},
                                              {87, "LN03-PLUS"},
                                              {235, ""},
                                              {335, "CGM-BINARY"},
                                              {435, ""}}};

struct DeviceTable {
    bool built = false;
    std::vector<Device> displays;
    std::vector<Device> hardcopies;
    int display_default = 0;
    int hardcopy_default = 0;
};

DeviceTable table;

bool driver_present(int type) {
    int answer = 0;
    INQDRV(type, answer);
    return answer == 1;
}

void build_lists() {
    table.displays.clear();
    table.hardcopies.clear();
    for (const Device& d : kDisplays) {
        if (!d.name.empty() && driver_present(d.number)) table.displays.push_back(d);
    }
    for (const Device& d : kHardcopies) {
        // The driver is asked for by type alone, so 335 is tested as 35; the list keeps the full
        // number because HCPOPN needs the variant.
        if (!d.name.empty() && driver_present(d.number % 100)) table.hardcopies.push_back(d);
    }
    // With no driver present the default is 0, a number that no entry carries.
    table.display_default = table.displays.empty() ? 0 : table.displays.front().number;
    table.hardcopy_default = table.hardcopies.empty() ? 0 : table.hardcopies.front().number;
    table.built = true;
}

// Copies as many entries as the list, nmax and the shorter of the two spans allow; a negative nmax
// gives n = 0. idef is the position of the current default counted from 1, and stays 1 when the
// default is not among the copied entries.
void give_list(const std::vector<Device>& list, int current, std::span<std::string> names,
               std::span<int> numbers, int nmax, int& n, int& idef) {
    const int room = static_cast<int>(std::min(names.size(), numbers.size()));
    n = std::max(0, std::min({static_cast<int>(list.size()), nmax, room}));
    idef = 1;
    for (int i = 0; i < n; ++i) {
        set_text(names[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i)].name);
        numbers[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i)].number;
        if (list[static_cast<std::size_t>(i)].number == current) idef = i + 1;
    }
    // Tells the caller that nmax was too small, replacing the position found above: with five
    // devices and nmax 3, three are copied and idef is -1.
    if (nmax < static_cast<int>(list.size())) idef = -1;
}

// The pointer refers into the vector itself, so it holds only until the lists are rebuilt or
// reset.
const Device* find(const std::vector<Device>& list, int number) {
    const auto at = std::find_if(list.begin(), list.end(), [number](const Device& d) { return d.number == number; });
    return at == list.end() ? nullptr : &*at;
}

// Both sets and queries the default: a positive numbers[0] replaces it, while zero or less asks
// for the present one, which is then written back to numbers[0].
void make_default(const std::vector<Device>& list, int& current, std::span<std::string> names,
                  std::span<int> numbers, int& idef) {
    if (names.empty() || numbers.empty()) {
        idef = -2;
        return;
    }
    int v = numbers[0];
    if (v <= 0) v = current;
    current = v;
    if (const Device* d = find(list, v)) {
        set_text(names[0], d->name);
        numbers[0] = v;
        idef = 0;
        return;
    }
    set_text(names[0], "UNKNOWN");
    idef = -2;
}

void device_name(std::span<std::string> names, std::span<int> numbers, int& idef) {
    if (names.empty() || numbers.empty()) {
        idef = -3;
        return;
    }
    // Displays are searched first, so a number in both lists would be reported as a display (idef
    // 1) and not as a hardcopy device (idef 2).
    if (const Device* d = find(table.displays, numbers[0])) {
        set_text(names[0], d->name);
        idef = 1;
    } else if (const Device* h = find(table.hardcopies, numbers[0])) {
        set_text(names[0], h->name);
        idef = 2;
    } else {
        set_text(names[0], "UNKNOWN");
        idef = -3;
    }
}

// --- Plot files ----------------------------------------------------------------------------

struct PlotFileRule {
    // May carry trailing blanks; they are trimmed where the length of the file name is worked out.
    std::string_view extension;
    bool record_file = false;
    std::string_view form;
};

// The plot file of device TYPE and VARIANT; false when it has none.
bool plot_file_rule(int type, int variant, PlotFileRule& rule) {
    switch (type) {
    case 13: rule = {".PLO", true, "UNFORMATTED"}; return true;
    case 90: rule = {".PS", false, ""}; return true;
    case 80: rule = {".HP70", false, ""}; return true;
    case 9: rule = {".HP74", false, ""}; return true;
    case 87: rule = {".LN03", false, ""}; return true;
    case 93: rule = {".HPG2", false, ""}; return true;
    case 35:
        // The encoding decides how the file is opened: variants 2 and 3 go through a descriptor,
        // variant 4 through a formatted record file.
        if (variant == 2) rule = {".CGMC", false, ""};
        else if (variant == 3) rule = {".CGM ", false, ""};
        else if (variant == 4) rule = {".CGMT", true, "FORMATTED  "};
        else return false;  // the device table offers no other encoding
        return true;
    default: return false;
    }
}

// Writes the entry that HCPCLS decodes: the letter N for no file, F for a record file unit or C
// for a descriptor, then up to nine digits, blank-padded to ten characters. Descriptor 5 gives C5
// and eight blanks.
void store_plot_device(char how, int number) {
    std::string value(10, ' ');
    value[0] = how;
    if (how != 'N') {
        const std::string digits = std::to_string(number);
        value.replace(1, std::min<std::size_t>(digits.size(), 9), digits.substr(0, 9));
    }
    IDSTOR("PUT", "HCPY-DEVICE", value);
}

}  // namespace

// N is set only by the two list keywords; the others leave it as it was and answer through IDEF,
// with -99 for an unknown keyword.
void DEVLST(std::string_view KEYWORD, std::span<std::string> NAMES, std::span<int> NUMBERS,
            int NMAX, int& N, int& IDEF) {
    if (!table.built) build_lists();
    if (same_text(KEYWORD, "DISPLAY-LIST")) {
        give_list(table.displays, table.display_default, NAMES, NUMBERS, NMAX, N, IDEF);
    } else if (same_text(KEYWORD, "HARDCOPY-LIST")) {
        give_list(table.hardcopies, table.hardcopy_default, NAMES, NUMBERS, NMAX, N, IDEF);
    } else if (same_text(KEYWORD, "DISPLAY-DEFAULT")) {
        make_default(table.displays, table.display_default, NAMES, NUMBERS, IDEF);
    } else if (same_text(KEYWORD, "HARDCOPY-DEFAULT")) {
        make_default(table.hardcopies, table.hardcopy_default, NAMES, NUMBERS, IDEF);
    } else if (same_text(KEYWORD, "DEVICE-NAME")) {
        device_name(NAMES, NUMBERS, IDEF);
    } else {
        IDEF = -99;
    }
}

void HCPOPN(std::string_view /*TEXT*/, int NUMBER, int& UNIT, std::string_view PREFIX, std::string_view NAME,
            std::string& EXTENSION, int& STATUS) {
    const int type = NUMBER % 100;
    // Numbers below 300 all give variant 2, so a plain 35 is handled like 235; only type 35 looks
    // at the variant.
    const int variant = std::max(NUMBER / 100, 2);
    STATUS = 0;
    std::array<int, 3> options{};
    int used = 1;
    // This type has no plot file of its own, so the entry is set to N and UNIT and EXTENSION stay
    // untouched.
    if (type == 6) {
        store_plot_device('N', 0);
        return;
    }
    PlotFileRule rule;
    if (!plot_file_rule(type, variant, rule)) {
        STATUS = -3;
        return;
    }
    set_text(EXTENSION, rule.extension);
    options[0] = UNIT;
    // Type 35 hands three options to NITOPT, the variant among them; other types pass only the
    // unit or descriptor.
    if (type == 35) {
        options[1] = 1;
        options[2] = variant;
        used = 3;
    }
    // Replaces the entry of an earlier plot before the new file is opened.
    store_plot_device('N', 0);
    if (rule.record_file) {
        store_plot_device('F', UNIT);
        OPNFIL(UNIT, PREFIX, NAME, rule.extension, "NEW  ", rule.form, STATUS);
    } else {
        // The whole name: a folder with a blank in its name is not another file.
        std::string file(trimmed(PREFIX).size() + trimmed(NAME).size() + trimmed(rule.extension).size(), ' ');
        JOIN3T(PREFIX, NAME, rule.extension, file);
        const int descriptor = DEVFIL(type, file);
        // From here on UNIT holds a descriptor instead of the caller's unit number, and the option
        // passed on must change with it.
        UNIT = descriptor;
        options[0] = descriptor;
        if (descriptor < 0) STATUS = -1;
        store_plot_device('C', descriptor);
    }
    NITOPT(options, used);
}

int DEVFIL(int TYPE, std::string_view FILE) {
    (void)TYPE;
    if (ENTCHK(0, -1) == 0) return -1;
    const std::string_view name = trimmed(FILE);
    std::vector<std::int32_t> chars(name.begin(), name.end());
    // Where char is signed, bytes above 127 arrive negative; the mask brings them back to 0 to
    // 255, so -28 becomes 228.
    for (std::int32_t& c : chars) c &= 0xFF;
    return sys_create_file(chars, static_cast<int>(chars.size()));
}

void HCPCLS(int NUMBER, int UNIT, int& STATUS) {
    STATUS = 0;
    // Matches the devices that plot_file_rule marks as record files: these are closed by unit, the
    // rest by the stored descriptor.
    if (NUMBER % 100 == 13 || NUMBER == 435) {
        CLSUNI(UNIT, STATUS);
        if (NUMBER % 100 == 13) forget_plot_unit(UNIT);
    } else {
        std::string value(10, ' ');
        IDSTOR("GET", "HCPY-DEVICE", value);
        if (!value.empty() && value[0] == 'C') {
            const std::string_view digits = trimmed(std::string_view(value).substr(1));
            int descriptor = 0;
            bool number = !digits.empty();
            for (const char c : digits) {
                // A failed open stored C-1; the minus sign fails this test, so nothing is closed
                // for it.
                if (c < '0' || c > '9') number = false;
                else if (descriptor < 100000000) descriptor = descriptor * 10 + (c - '0');
            }
            if (number && descriptor > 0) sys_close(descriptor);
        }
    }
    // Blanking the entry whatever the outcome keeps a second call from closing the same descriptor
    // again.
    std::string blank(10, ' ');
    IDSTOR("PUT", "HCPY-DEVICE", blank);
}

// Clears the built flag too, so the next DEVLST call asks the drivers again and any default chosen
// earlier is lost.
void reset_device_table() { table = DeviceTable{}; }

}  // namespace vantel
