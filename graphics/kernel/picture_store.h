// The picture store as the kernel's send path and picture code reach it: the
// buffer pseudo-driver, the recorder of retained pictures and the store's
// dispatcher (graphics/kernel/store/ holds the store; its application calls
// are in graphics/kernel/store/stored_pictures.h).
#pragma once

namespace vantel {

// The buffer device's driver (slot 1 and every slot outside 1 to 64).
void DRVBUF(int& FUNCTION);
// The recorder of retained pictures, called with its own codes (2 an order,
// 4 a control code, ...).
void RETREC(int& CODE);
// The recorder's answer to control code 66 with no recording mode (its
// fourth control word's low three bits 0): it stops recording.
void stop_recorder();
// The store's dispatcher: 1 open picture ARG, 2 close the open picture, 3
// delete picture ARG, 4 delete the pictures of open-device position ARG, 6
// make room after end of medium (ARG 0 room made, -1 none).
void MEMSTO(int CODE, int& ARG);

}  // namespace vantel
