// Stand-in for the picture module's release of an open device, until the
// picture module keeps device slots of its own.
#pragma once

namespace vantel {

// --- Devices ------------------------------------------------------------------------
// Releases the picture module's open devices whose number equals IDEV modulo
// 100 (all open devices when IDEV modulo 100 is 0). No device is held open
// yet, so nothing is released; the number asked for is kept for tests.
void RLSPDV(int IDEV);
// The device number of the last RLSPDV call, -1 when none since the reset.
int last_released_picture_device();
void reset_plot_device_standins();

}  // namespace vantel
