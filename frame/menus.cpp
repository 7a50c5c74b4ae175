// Menus: the offered list of a numbered menu built from its entries'
// conditions, the device menu, the selection menus of word groups, and the
// menu switches and masks that decide what is offered.
#include "frame/menus.h"

#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cmdinput/command_readers.h"
#include "cmdinput/kept_choices.h"
#include "frame/menu_catalogue.h"
#include "frame/numbered_messages.h"
#include "frame/prompt_catalogue.h"
#include "frame/prompts.h"
#include "graphics/drivers/device_table.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

namespace mc = menu_catalogue;

// Prompt field of a menu.
constexpr std::size_t kMenuPrompt = 60;
// The selection menus, the device menu and the size of its list.
constexpr int kSelectionSection = 8;
constexpr int kSelectionBase = 800;
constexpr int kDeviceMenu = -608;
constexpr int kMostDevices = 26;
constexpr int kDeviceName = 30;
// Mode of the flagged-alternative read: flags honoured, the code returned.
constexpr int kFlaggedCodes = 3;
// A read that chose nothing leaves this value in its result.
constexpr int kNothingChosen = INT_MIN;

struct MenuState {
    std::array<int, mc::kLastSwitch> switches{};
    int mode = 384;
    int task = 120;
    int kind = 7;
};

MenuState start_state() {
    MenuState m;
    m.switches.fill(-1);
    for (const int k : {1, 2, 3, 4, 5, 6, 7, 11, 25}) m.switches[static_cast<std::size_t>(k - 1)] = 0;
    return m;
}

MenuState state = start_state();

// Counts the changes of the switches and masks: a kept list checked against
// them at the current count offers what they say without checking again.
std::uint64_t state_changes = 1;

// What a menu hands to the reader.
struct Offered {
    std::vector<std::string> names;
    std::vector<int> codes;
    std::vector<int> flags;
    int default_place = 0;  // of a numbered menu: the place (from 1) of its default entry; 0: not offered
    // What the reader worked out from the flag words at the first read of the list.
    mutable KeptChoices choices;

    void add(const std::string& name, int code, int flag) {
        names.push_back(padded(name, mc::kKeywordLength));
        codes.push_back(code);
        flags.push_back(flag);
    }
    int count() const { return static_cast<int>(names.size()); }
};

// The lists of the menus read so far, by menu number. A menu is read at
// every step of a command, and its list changes only with the switches and
// masks: each read compares what is offered now (entry by entry, the flag
// word or not offered) with what its kept list was made from, and makes the
// list again only when they differ. A read holds its list while it runs, so
// a list made anew meanwhile leaves it whole.
struct KeptList {
    std::vector<int> made_from;
    std::shared_ptr<const Offered> list;
    std::uint64_t checked_at = 0;  // the state_changes its made_from was last found right at
    // The catalogue prompt the menu was last read with (none yet: a number no
    // prompt has; 0 is one MENSEL may be given), and its text as shown.
    int prompt = std::numeric_limits<int>::min();
    std::string_view prompt_text;
    // The catalogue's entry of a numbered menu, which stays where it is for the run.
    const mc::Menu* menu = nullptr;
};

// The kept list of menu IMENU. A numbered menu (number below the selection
// menus') is read at every step of a command: its list is found by its
// number in a table; the selection menus, many numbers and few read, by a map.
bool numbered_menu(int IMENU) { return IMENU < 0 && -IMENU < kSelectionBase; }

KeptList& kept_list(int IMENU) {
    static std::array<KeptList, kSelectionBase> numbered;
    static std::unordered_map<int, KeptList> selections;
    if (numbered_menu(IMENU)) return numbered[static_cast<std::size_t>(-IMENU)];
    return selections[IMENU];
}

// Prompt IPROMPT of the numbered menu whose kept list is KEPT, as
// prompt_shown gives it. A numbered menu is read with the same prompt step
// after step, and a catalogue text stays as it is for the run: the menu
// keeps the text it was last shown with.
std::string_view menu_prompt(KeptList& kept, int IPROMPT, std::string& made) {
    if (kept.prompt != IPROMPT) {
        std::string_view text;
        if (!prompt_text_shown(IPROMPT, kMenuPrompt, text)) return prompt_shown(IPROMPT, kMenuPrompt, made);
        kept.prompt = IPROMPT;
        kept.prompt_text = text;
    }
    return kept.prompt_text;
}
// Whether entry E is offered now, and with which flag word.
bool offered(const mc::MenuEntry& e, int& flag) {
    flag = 0;
    if (e.condition == mc::kAlways) return true;
    if (e.condition >= mc::kFirstSwitch && e.condition <= mc::kLastSwitch) {
        flag = menu_switch(e.condition);
        return flag != -1;
    }
    if (e.condition == mc::kFlagWord) {
        flag = e.mask;
        return true;
    }
    if (e.condition == mc::kMasked) {
        return (e.mask & state.mode) != 0 && (e.mask & state.task) != 0 && (e.mask & state.kind) != 0;
    }
    return false;
}

// The read of a list with default position D (-1: none). A list with nothing
// in it is read without a default: every answer is refused and the command
// ends, where a default would have stopped the run.
void read_flagged(int& ICODE, int d, std::string_view prompt, const Offered& list) {
    if (d == -1 || list.count() == 0) NODFLT();
    NXTALF(ICODE, d, kFlaggedCodes, prompt, list.names, list.codes, list.flags, list.count(), list.choices);
}

void device_menu(int& ICODE, std::string_view prompt) {
    std::vector<std::string> names(kMostDevices, std::string(kDeviceName, ' '));
    std::vector<int> numbers(kMostDevices, 0);
    int n = 0;
    int d = 0;
    DEVLST("DISPLAY-LIST", names, numbers, kMostDevices, n, d);
    Offered list;
    for (int k = 0; k < std::min(n, kMostDevices); ++k) {
        list.add(names[static_cast<std::size_t>(k)], numbers[static_cast<std::size_t>(k)], 0);
    }
    int code = kNothingChosen;
    read_flagged(code, d < 0 ? -1 : d, prompt, list);
    if (code == kNothingChosen) return;
    ICODE = code;
    if (code == 0) return;
    std::vector<std::string> name(1, std::string(kDeviceName, ' '));
    std::vector<int> number(1, code);
    int one = 0;
    int idef = 0;
    DEVLST("DISPLAY-DEFAULT", name, number, 1, one, idef);
}

void selection_menu(int& ICODE, int IMENU, int mask, std::string_view prompt, int IDEF) {
    // What a selection menu offers follows from its mask alone.
    KeptList& kept = kept_list(IMENU);
    if (kept.list == nullptr) {
        auto made = std::make_shared<Offered>();
        for (const mc::WordGroup& g : mc::word_groups()) {
            if (g.bit != 0 && (g.bit & mask) == 0) continue;
            for (const mc::WordEntry& e : g.entries) made->add(e.keyword, e.code, 0);
        }
        kept.list = std::move(made);
    }
    const std::shared_ptr<const Offered> held = kept.list;
    const Offered& list = *held;
    int d = 0;
    if (IDEF != 0) d = list.count();
    if (IDEF > 0) {
        for (int p = 1; p <= list.count(); ++p) {
            if (list.codes[static_cast<std::size_t>(p - 1)] == IDEF) {
                d = p;
                break;
            }
        }
    }
    if (list.count() == 0) NODFLT();
    int position = kNothingChosen;
    NXTALT(position, d, prompt, list.names, list.count());
    if (position == kNothingChosen || position < 1 || position > list.count()) return;
    ICODE = list.codes[static_cast<std::size_t>(position - 1)];
}

}  // namespace

void MENSEL(int& ICODE, int IMENU, int IPROMPT, int IDEF) {
    if (IMENU >= 0 || IPROMPT >= 0) {
        MESMSG(-19);
        MSGUSE(0);
        return;
    }
    // The readers take the prompt without its trailing blanks.
    std::string made;
    if (!numbered_menu(IMENU)) {
        const std::string_view shown = prompt_shown(IPROMPT, kMenuPrompt, made);
        if (IMENU < -(kSelectionBase + mc::kLargestSelectionMask)) return;
        const int mask = -IMENU - kSelectionBase;
        if (mask >= 1) selection_menu(ICODE, IMENU, mask, shown, IDEF);
        return;
    }
    KeptList& kept = kept_list(IMENU);
    const std::string_view shown = menu_prompt(kept, IPROMPT, made);
    const int s = -IMENU / 100;
    if (kept.menu == nullptr) kept.menu = mc::find_menu(s, -IMENU % 100);
    const mc::Menu* menu = kept.menu;
    if (menu == nullptr) return;
    if (IMENU == kDeviceMenu) {
        device_menu(ICODE, shown);
        return;
    }
    if (kept.list == nullptr || kept.checked_at != state_changes) {
        // What is offered now: each entry's flag word, or kNothingChosen for
        // an entry not offered.
        static std::vector<int> now;
        now.clear();
        for (int q = 1; q <= menu->count; ++q) {
            int flag = 0;
            now.push_back(offered(mc::entry(s, *menu, q), flag) ? flag : kNothingChosen);
        }
        if (kept.list == nullptr || kept.made_from != now) {
            auto made = std::make_shared<Offered>();
            for (int q = 1; q <= menu->count; ++q) {
                const int flag = now[static_cast<std::size_t>(q - 1)];
                if (flag == kNothingChosen) continue;
                const mc::MenuEntry& e = mc::entry(s, *menu, q);
                made->add(e.keyword, e.code, flag);
                if (q == menu->default_value) made->default_place = made->count();
            }
            kept.made_from = now;
            kept.list = std::move(made);
        }
        kept.checked_at = state_changes;
    }
    const std::shared_ptr<const Offered> held = kept.list;
    const Offered& list = *held;
    // The default: the last entry of code IDEF, or the menu's default entry
    // (IDEF negative), or none (IDEF zero); the menu's default value when the
    // list is empty or offers no such entry.
    int d = menu->default_value;
    if (list.count() > 0) {
        if (IDEF > 0) {
            for (int p = 1; p <= list.count(); ++p) {
                if (list.codes[static_cast<std::size_t>(p - 1)] == IDEF) d = p;
            }
        } else if (IDEF < 0) {
            if (list.default_place != 0) d = list.default_place;
        } else {
            d = 0;
        }
    }
    read_flagged(ICODE, d, shown, list);
}

int menu_end_code(int IMENU) {
    if (IMENU >= 0) return 0;
    const int s = -IMENU / 100;
    if (s >= kSelectionSection) return 0;
    const mc::Menu* menu = mc::find_menu(s, -IMENU % 100);
    if (menu == nullptr || IMENU == kDeviceMenu) return 0;
    for (int q = 1; q <= menu->count; ++q) {
        const mc::MenuEntry& e = mc::entry(s, *menu, q);
        int flag = 0;
        if (offered(e, flag) && same_text(e.keyword, "END")) return e.code;
    }
    return 0;
}

bool menu_keyword_hit(int IMENU, std::string_view WORD) {
    if (IMENU >= 0 || IMENU == kDeviceMenu || IMENU < -(kSelectionBase + mc::kLargestSelectionMask)) return false;
    if (trimmed(WORD).empty()) return false;
    const auto hit = [&](const std::string& keyword) { return KEYPRE(trimmed(WORD), keyword) != 0; };
    int s = -IMENU / 100;
    if (s >= kSelectionSection) {
        const int mask = -IMENU - kSelectionBase;
        for (const mc::WordGroup& g : mc::word_groups()) {
            if (g.bit != 0 && (g.bit & mask) == 0) continue;
            for (const mc::WordEntry& e : g.entries) {
                if (hit(e.keyword)) return true;
            }
        }
        return false;
    }
    const mc::Menu* menu = mc::find_menu(s, -IMENU % 100);
    if (menu == nullptr) return false;
    // Every entry counts, offered now or not: the line may be read back
    // when the menu switches and masks offer more than they do now.
    for (int q = 1; q <= menu->count; ++q) {
        if (hit(mc::entry(s, *menu, q).keyword)) return true;
    }
    return false;
}

// --- Switches and masks ---------------------------------------------------------------

int menu_switch(int K) {
    if (K < mc::kFirstSwitch || K > mc::kLastSwitch) return -1;
    return state.switches[static_cast<std::size_t>(K - 1)];
}

void set_menu_switch(int K, int VALUE) {
    if (K < mc::kFirstSwitch || K > mc::kLastSwitch) {
        MSGPUT("MENU SWITCH $$$$$ DOES NOT EXIST");
        MSGINT(K);
        SYSERR("MENSEL");
    }
    int& value = state.switches[static_cast<std::size_t>(K - 1)];
    if (value != VALUE) ++state_changes;
    value = VALUE;
}

void get_menu_masks(int& MODE, int& TASK, int& KIND) {
    MODE = state.mode;
    TASK = state.task;
    KIND = state.kind;
}

void set_menu_masks(int MODE, int TASK, int KIND) {
    if (state.mode != MODE || state.task != TASK || state.kind != KIND) ++state_changes;
    state.mode = MODE;
    state.task = TASK;
    state.kind = KIND;
}

void reset_menu_state() {
    state = start_state();
    ++state_changes;
}

}  // namespace vantel
