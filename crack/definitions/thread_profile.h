// The thread of a connector: one wavelength of its profile, given as points
// in profile coordinates (U along the thread's base cone, V the thread height)
// from (0, 0) to an end point of height 0, cut into at most six B-spline
// curves and carrying five marked points (first and second split point, top
// point, third and fourth split point). The thread record (kind 3,
// crack/definitions/connector_store.h) keeps the curves and, for each marked
// point, its curve and parameter. Pins and boxes of both connector models
// are built from it.
#pragma once

#include <span>

namespace vantel {

// THREAD: reads the profile point by point, with the marks, break points and
// the end point, and writes the thread record (made when there is none).
// STATUS 0, or the status of a curve that could not be made (then nothing is
// kept). On an interrupt the curves made so far are deleted and no record is
// written.
void DFTHPR(int& STATUS);

// The five marked points of thread record ITHR placed on a pin (IPART 1) or
// a box (IPART 2) in connector coordinates (x radial in the half plane of
// angle 0, z axial), the profile scaled by SCALE; IEXT the extension side (1
// PIN, 2 BOX). H the height of the top point, FRAME the thread-flank frame.
// Reads the thread data block (radius B start and end, z start, threaded
// length, start extension, axial pitch), which the caller fills.
void THRSPT(int ITHR, float SCALE, int IPART, int IEXT, float& H, std::span<float> S1, std::span<float> S2,
            std::span<float> TOP, std::span<float> S3, std::span<float> S4, std::span<float> FRAME);

}  // namespace vantel
