// Stand-in: the picture module holds no open devices yet.
#include "picture/plot_device_standins.h"

namespace vantel {

namespace {
int last_released = -1;
}  // namespace

void RLSPDV(int IDEV) { last_released = IDEV; }

int last_released_picture_device() { return last_released; }

void reset_plot_device_standins() { last_released = -1; }

}  // namespace vantel
