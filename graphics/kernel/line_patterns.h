// The line-pattern collector as the line pipeline and the send path reach it.
//
// Until thick line patterns are built the collector is always empty: it takes
// no point and has nothing to flush.
#pragma once

namespace vantel {

// Offers the point (X, Y) drawn with pen code PEN; 1 when the collector took
// it (the point is then not drawn by the caller). PEN 0 flushes an open batch.
int SOFLIN(float X, float Y, int PEN);

}  // namespace vantel
