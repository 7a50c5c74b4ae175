// The device table with the devices whose drivers this program carries; the
// drivers are not asked whether they are present, so the lists are fixed.
#include "graphics/drivers/device_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "support/text.h"

namespace vantel {

namespace {

struct Device {
    int number;
    std::string_view name;
};

constexpr std::array<Device, 2> kDisplays{{{72, "WINDOWS"}, {1, "DUMMY"}}};
constexpr std::array<Device, 6> kHardcopies{{{13, "ORBIK-NEUTRAL"},
                                             {90, "POSTSCRIPT"},
                                             {80, "HPGL-7550"},
                                             {6, "WINDOWS-PRINTER"},
                                             {93, "HPGL-2"},
                                             {335, "CGM-BINARY"}}};

struct DeviceTable {
    int display_default = kDisplays[0].number;
    int hardcopy_default = kHardcopies[0].number;
};

DeviceTable table;

void give_list(std::span<const Device> list, int current, std::span<std::string> names,
               std::span<int> numbers, int nmax, int& n, int& idef) {
    const int room = static_cast<int>(std::min(names.size(), numbers.size()));
    n = std::max(0, std::min({static_cast<int>(list.size()), nmax, room}));
    idef = 1;
    for (int i = 0; i < n; ++i) {
        set_text(names[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i)].name);
        numbers[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i)].number;
        if (list[static_cast<std::size_t>(i)].number == current) idef = i + 1;
    }
    if (nmax < static_cast<int>(list.size())) idef = -1;
}

void make_default(std::span<const Device> list, int& current, std::span<std::string> names,
                  std::span<int> numbers, int& idef) {
    if (names.empty() || numbers.empty()) {
        idef = -2;
        return;
    }
    int v = numbers[0];
    if (v <= 0) v = current;
    current = v;
    for (const Device& device : list) {
        if (device.number == v) {
            set_text(names[0], device.name);
            numbers[0] = v;
            idef = 0;
            return;
        }
    }
    set_text(names[0], "UNKNOWN");
    idef = -2;
}

}  // namespace

void DEVLST(std::string_view KEYWORD, std::span<std::string> NAMES, std::span<int> NUMBERS,
            int NMAX, int& N, int& IDEF) {
    if (same_text(KEYWORD, "DISPLAY-LIST")) {
        give_list(kDisplays, table.display_default, NAMES, NUMBERS, NMAX, N, IDEF);
    } else if (same_text(KEYWORD, "HARDCOPY-LIST")) {
        give_list(kHardcopies, table.hardcopy_default, NAMES, NUMBERS, NMAX, N, IDEF);
    } else if (same_text(KEYWORD, "DISPLAY-DEFAULT")) {
        make_default(kDisplays, table.display_default, NAMES, NUMBERS, IDEF);
    } else if (same_text(KEYWORD, "HARDCOPY-DEFAULT")) {
        make_default(kHardcopies, table.hardcopy_default, NAMES, NUMBERS, IDEF);
    } else {
        IDEF = -99;
    }
}

void reset_device_table() { table = DeviceTable{}; }

}  // namespace vantel
