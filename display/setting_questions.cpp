// The ON/OFF question and the comparison of file-name texts.
#include "display/setting_questions.h"

#include <algorithm>

#include "cmdinput/command_input.h"
#include "frame/menus.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kYesNoMenu = -212;
constexpr int kOnOffMenu = -213;
constexpr int kYesOrOn = 1;
constexpr int kNoOrOff = 2;

// Only the first 150 characters of a file-name text are compared.
constexpr std::size_t kComparedLength = 150;

// The first word of TEXT's first 150 characters.
std::string_view first_word(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kComparedLength));
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find(' ', begin);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

}  // namespace

void ASKONF(int& FLAG, int KIND, int IPROMPT) {
    int code = 0;
    MENSEL(code, KIND == 1 ? kYesNoMenu : kOnOffMenu, IPROMPT, FLAG != 0 ? kNoOrOff : kYesOrOn);
    if (CMDABT() != 0) return;
    FLAG = code == kYesOrOn ? 1 : 0;
}

int EQUTXT(std::string_view A, std::string_view B) {
    return upper(first_word(A)) == upper(first_word(B)) ? 1 : 0;
}

}  // namespace vantel
