// The picture module's data block of pictures and picks, shared by the
// module's own files and by nothing else: the running picture number, the
// three pick tables with the current item picture, the pick-alternatives
// table, the selection texts and the pick classes. Other subsystems reach it
// through picture/core/pictures.h.
//
// The pick tables are memory B-trees (support/memory.h) known by their
// header words, 0 while a table does not exist:
// - item table: key (item kind, item number) -> the item's entry number;
// - name table: key (item picture number, sub-item counter) -> entry number;
// - entry table: key entry number -> the 11-word entry record (EntryWord).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "picture/core/pictures.h"

namespace vantel {

inline constexpr int kPickAlternatives = 10;
inline constexpr int kPickClasses = 2;
inline constexpr int kFirstRunningPicture = 100;
inline constexpr std::size_t kAlternativeTextLength = 20;
inline constexpr std::size_t kPickNameLength = 8;

// Words of an entry record, numbered from 1.
enum EntryWord : int {
    entry_colour_begun = 1,  // the colour the item picture began with
    entry_colour = 2,        // the colour it is drawn in now
    entry_standard_colour = 3,
    entry_picture = 4,
    entry_counter = 5,       // the sub-item counter when the item began
    entry_name_first = 6,    // the 8-character name: two byte-reversed words
    entry_name_second = 7,
    entry_kind = 9,
    entry_number = 10,
};
using EntryRecord = std::array<int, kPickEntryWords>;
inline int& entry_word(EntryRecord& r, EntryWord w) { return r[static_cast<std::size_t>(w - 1)]; }

// An item kind offered for picking.
struct PickAlternative {
    int flag = 0;
    int kind = 0;
    std::string text = std::string(kAlternativeTextLength, ' ');
    int value1 = 0;
    int value2 = 0;  // the kind's text style: 2 when its items are named by their names
    int state = 0;   // the kind's on and off switch (1 for a new entry)
};

// A pick class: a list of names offered for the input of one item kind.
struct PickClass {
    std::string name = std::string(kPickNameLength, ' ');
    int value1 = 0;
    int value2 = 0;      // the item kind whose input the names serve, -1 any
    int list_state = 0;  // 1 to be created, 2 created and hidden, 3 shown
    int count = 0;       // names in the tree
    int tree = 0;        // key: the name as two byte-reversed words; unique, no data
};

struct PickState {
    int running_picture = kFirstRunningPicture;

    // The pick tables, the last entry number given, and the item picture being drawn.
    int item_table = 0;
    int name_table = 0;
    int entry_table = 0;
    int last_entry = 0;
    int current_entry = 0;
    int item_picture = 1;
    int item_colour = 0;
    int sub_item = 0;  // names begun in the current run of item pictures
    int open_names = 0;  // extra pick names still open
    int last_named_kind = 0;

    // The buffer group of the interactive pictures and the identifier last read of it.
    int interaction_buffer = 0;
    int buffer_identifier = 0;

    // The event loop's count of its own pictures and its highlighted items,
    // both forgotten with every new drawing.
    int loop_picture_count = 0;
    int highlight_count = 0;
    int highlight_tree = 0;
    // The drawing priorities of the item kinds (key: kind; data: priority),
    // made by the graphics window's set-up.
    int priority_table = 0;

    int alternative_count = 0;
    std::array<PickAlternative, kPickAlternatives> alternatives{};

    std::string selection_text1 = std::string(kPickNameLength, ' ');
    std::string selection_text2 = std::string(kPickNameLength, ' ');
    int selection_switch = 0;

    int class_count = 0;
    std::array<PickClass, kPickClasses> classes{};
};

PickState& pick_state();
// The 8-character NAME (its first NAMELEN characters, a negative NAMELEN
// counting as 0, blank-padded) as two byte-reversed words.
std::array<int, 2> pick_name_key(std::string_view NAME, int NAMELEN);

}  // namespace vantel
