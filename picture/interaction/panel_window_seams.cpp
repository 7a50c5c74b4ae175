// The panels' buffer and the prompt state as the toolbar and panel drawing see them.
#include "picture/interaction/panel_window_seams.h"

#include <string>

#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pictures.h"
#include "picture/interaction/command_hooks.h"
#include "picture/interaction/graphics_window.h"

namespace vantel {

void select_panels_buffer(bool ON) {
    if (ON && panels_buffer() != 0) {
        SELBUF(panels_buffer());
        return;
    }
    int status = 0;
    BUFSEL(status);
}

bool at_top_level_prompt() {
    std::string prompt1, prompt2;
    prompt_texts(prompt1, prompt2);
    return !prompt1.empty() && prompt1[0] == '#';
}

}  // namespace vantel
