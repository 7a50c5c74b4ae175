// SET PLOT FILE and the release of the open hardcopy device.
#include "display/plot_file_setting.h"

#include <string>

#include "cmdinput/command_input.h"
#include "display/setting_questions.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kPrefixSetting = 32;
constexpr int kNameSetting = 33;
constexpr std::size_t kFileTextLength = 40;
// Room for an answer longer than the setting, so that it can be refused.
constexpr std::size_t kAnswerRoom = 512;

// Reads one file-name text with prompt IPROMPT and text setting KEY as its
// default into TEXT (40); false on an interrupt.
bool read_file_text(int IPROMPT, int KEY, std::string& TEXT) {
    std::string current(kFileTextLength, ' ');
    GETC(KEY, current);
    for (;;) {
        std::string answer(kAnswerRoom, ' ');
        int length = 0;
        ASKTXT(answer, length, trimmed(current), IPROMPT);
        if (CMDABT() != 0) return false;
        if (length > static_cast<int>(kFileTextLength)) {
            MESMSG(-15);
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        TEXT = answer.substr(0, kFileTextLength);
        return true;
    }
}

}  // namespace

void CSTPLF() {
    std::string prefix;
    std::string name;
    if (!read_file_text(-1586, kPrefixSetting, prefix)) return;
    if (!read_file_text(-1585, kNameSetting, name)) return;
    std::string old_prefix(kFileTextLength, ' ');
    std::string old_name(kFileTextLength, ' ');
    GETC(kPrefixSetting, old_prefix);
    GETC(kNameSetting, old_name);
    if (EQUTXT(prefix, old_prefix) == 1 && EQUTXT(name, old_name) == 1) return;
    PUTC(kPrefixSetting, prefix);
    PUTC(kNameSetting, name);
    if (GETI(164) == 1) release_hardcopy_device();
}

void release_hardcopy_device() {
    const int device = GETI(111);
    const int unit = GETI(168);
    RLSPDV(100 * unit + device);
    int status = 0;
    HCPCLS(device, unit, status);
    PUTI(164, 0);
}

}  // namespace vantel
