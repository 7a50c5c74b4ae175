// The prompt and menu state of the graphics window, shared by the command
// input's hooks (command_hooks.cpp), which record what the next read asks
// for, and by the command-line and menu drawing (command_windows.cpp), which
// show it. Nothing else reaches it but through those two files' routines.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vantel {

inline constexpr std::size_t kPrompt1Length = 50;
inline constexpr std::size_t kPrompt2Length = 72;
inline constexpr std::size_t kMenuTextLength = 100;  // head text, default text, kind word
inline constexpr std::size_t kAlternativeLength = 30;
inline constexpr int kMaxAlternatives = 100;
inline constexpr int kMaxValueKinds = 10;

struct PromptMenuState {
    std::string prompt1 = std::string(kPrompt1Length, ' ');  // "#" first at the top-level prompt
    std::string prompt2 = std::string(kPrompt2Length, ' ');
    // The characters of prompt1 and prompt2 the last prompt put; the rest are blanks.
    std::size_t prompt1_used = 0;
    std::size_t prompt2_used = 0;
    int alternatives_active = 0;
    int value_prompt_active = 0;
    int show_head = 0;
    int sorted = 0;
    std::string head = std::string(kMenuTextLength, ' ');
    std::string default_text = std::string(kMenuTextLength, ' ');
    std::string kind_word = std::string(kMenuTextLength, ' ');
    // Index of the default alternative, 1 to count; 0 for a value prompt with
    // a default text (or a head text standing for the default); -1 none.
    int default_index = 0;
    int count = 0;
    std::array<std::string, kMaxAlternatives> alternatives{};
    std::array<int, kMaxAlternatives> flags{};
    // The kinds of typed value a flagged-alternatives read also accepts.
    int value_kinds_present = 0;
    int value_kind_count = 0;
    std::array<std::string, kMaxValueKinds> value_kinds{};

    // The menu picture and the texts its items return (item n at n - 1).
    int menu_picture = 0;
    std::vector<std::string> items;
};

PromptMenuState& prompt_menu_state();

}  // namespace vantel
