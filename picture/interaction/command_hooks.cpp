// The command input's hooks: the prompt, the list of alternatives or the
// value prompt of the next read, recorded for the command line and the menu.
#include "picture/interaction/command_hooks.h"

#include <algorithm>
#include <string>

#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/prompt_menu_state.h"
#include "support/fixed_texts.h"

namespace vantel {

namespace {

PromptMenuState state;

// OUT, blank after its first USED characters, becomes TEXT cut or
// blank-padded to OUT's length, and USED the length of TEXT's part. The
// hooks run at every read of a field, so the texts are rewritten where they
// stand, and only what the last text put there is blanked again.
void fit_after(std::string& out, std::size_t& used, std::string_view text) {
    const std::size_t n = std::min(text.size(), out.size());
    std::char_traits<char>::move(out.data(), text.data(), n);
    if (used > n) std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.begin() + static_cast<std::ptrdiff_t>(used), ' ');
    used = n;
}

// OUT becomes TEXT cut or blank-padded to LENGTH.
void fit(std::string& out, std::string_view text, std::size_t length) {
    if (out.size() != length) out.assign(length, ' ');
    std::size_t used = length;
    fit_after(out, used, text);
}

// A hook records only while the graphics window takes input from this unit.
bool acts(int unit) {
    return PICKON() == 1 && graphics_window_state() >= 1 && unit == picture_state().input_unit;
}

// Starts a list of alternatives: the head text, whether it is shown, the
// default index, no names yet. The top-level prompt's list is shown sorted.
void begin_list(std::string_view head, int idef, int show) {
    state.alternatives_active = 1;
    state.value_prompt_active = 0;
    state.show_head = show;
    state.sorted = state.prompt1.front() == '#' ? 1 : 0;
    fit(state.head, head, kMenuTextLength);
    state.default_index = idef;
    state.count = 0;
}

void add_alternative(std::string_view name, int flag) {
    const auto i = static_cast<std::size_t>(state.count);
    fit(state.alternatives[i], name, kAlternativeLength);
    state.flags[i] = flag;
    ++state.count;
}

}  // namespace

PromptMenuState& prompt_menu_state() { return state; }

void reset_command_hooks() { state = PromptMenuState{}; }

void CMDPRM(std::string_view TEXT1, std::string_view TEXT2, std::string_view TEXT3) {
    // The first text without its trailing blanks, then the second; only
    // what the last prompt put beyond both is blanked again.
    const std::string_view first = TEXT1.substr(0, static_cast<std::size_t>(ITXLEN(TEXT1)));
    std::size_t used = std::min(first.size(), kPrompt1Length);
    std::char_traits<char>::move(state.prompt1.data(), first.data(), used);
    if (first.size() < kPrompt1Length) {
        const std::size_t second = std::min(kPrompt1Length - first.size(), TEXT2.size());
        std::char_traits<char>::move(state.prompt1.data() + first.size(), TEXT2.data(), second);
        used = first.size() + second;
    }
    if (state.prompt1_used > used) {
        std::fill(state.prompt1.begin() + static_cast<std::ptrdiff_t>(used),
                  state.prompt1.begin() + static_cast<std::ptrdiff_t>(state.prompt1_used), ' ');
    }
    state.prompt1_used = used;
    fit_after(state.prompt2, state.prompt2_used, TEXT3);
}

void prompt_texts(std::string& PROMPT1, std::string& PROMPT2) {
    PROMPT1 = state.prompt1;
    PROMPT2 = state.prompt2;
}

void CMDALT(int UNIT, std::span<const std::string> TABLE, int, int N, std::string_view VALDEF, int IDEF, int IVALDEF,
            int) {
    state.alternatives_active = 0;
    if (!acts(UNIT)) return;
    begin_list(VALDEF, IDEF, IVALDEF);
    const int n = std::clamp(N, 0, std::min(kMaxAlternatives, static_cast<int>(TABLE.size())));
    for (int i = 0; i < n; ++i) add_alternative(TABLE[static_cast<std::size_t>(i)], 0);
}

void CMDALB(int UNIT, std::string_view VALDEF, int IDEF, int IVALDEF, int) {
    state.alternatives_active = 0;
    if (!acts(UNIT)) return;
    begin_list(VALDEF, IDEF < 1 ? IDEF : 0, IVALDEF);
}

void CMDALF(int UNIT, std::string_view HEAD, int IDEF, int ISHOW, int ISORT) { CMDALB(UNIT, HEAD, IDEF, ISHOW, ISORT); }

void CMDALA(std::string_view NAME, int IFLAG) {
    if (state.alternatives_active != 0 && state.count < kMaxAlternatives) add_alternative(NAME, IFLAG);
}

void CMDALD(int K) {
    if (state.alternatives_active != 0) state.default_index = K;
}

void CMDDEF(int IDEF) { CMDALD(IDEF); }

bool alternatives_recorded() { return state.alternatives_active != 0; }

void CMDGRA(std::string_view NAME) {
    if (state.value_kind_count >= kMaxValueKinds) return;
    fit(state.value_kinds[static_cast<std::size_t>(state.value_kind_count)], NAME, kAlternativeLength);
    ++state.value_kind_count;
    state.value_kinds_present = 1;
}

void CMDGIV(std::string_view TEXT) { CMDGRA(TEXT); }

void CMDGRC() {
    state.value_kinds_present = 0;
    state.value_kind_count = 0;
}

void CMDGCL() { CMDGRC(); }

void CMDVAL(int UNIT, std::string_view DEFTXT, int IDEF, std::string_view KIND) {
    if (!acts(UNIT)) return;
    state.value_prompt_active = 1;
    state.alternatives_active = 0;
    fit(state.kind_word, KIND, kMenuTextLength);
    state.default_index = IDEF;
    fit(state.default_text, DEFTXT, kMenuTextLength);
}

void CMDNOP() {}

void CMDPCK(int& IFLAG) { IFLAG = PICKON(); }

void PICUNI(int UNIT) { PUTIUN(UNIT); }

}  // namespace vantel
