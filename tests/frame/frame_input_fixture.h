// Test fixture for the program frame's reads: the readers' fixture of the
// command input, with the menu switches and masks and the device table at
// their start state.
#pragma once

#include "cmdinput/readers_fixture.h"
#include "frame/menus.h"
#include "graphics/drivers/device_table.h"

namespace vantel::testing_support {

class FrameInputFixture : public ReadersFixture {
protected:
    void SetUp() override {
        ReadersFixture::SetUp();
        reset_menu_state();
        reset_device_table();
    }
    void TearDown() override {
        reset_menu_state();
        reset_device_table();
        ReadersFixture::TearDown();
    }

    // Offers menu IMENU as a command routine does, with the interrupt check
    // after it: the code chosen, or NOTHING when the read was abandoned.
    static int menu(int IMENU, int IPROMPT, int IDEF, int nothing = -999) {
        int code = nothing;
        MENSEL(code, IMENU, IPROMPT, IDEF);
        return CMDABT() == 0 ? code : nothing;
    }
};

}  // namespace vantel::testing_support
