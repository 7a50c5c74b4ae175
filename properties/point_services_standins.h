// The local axes of beam elements, as far as the update of a line's beam axes
// needs them before the properties subsystem is built.
//
// The stand-in gives a two- or three-node beam one frame for all its nodes:
// x from the first to the last node, and y and z from the guiding direction G
// in the plane that MODE names (1 the local x-y plane, 2 the local z-x plane).
// It keeps the steps it was called with, so that tests can follow the
// retries of a caller.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// --- Beam element axes --------------------------------------------------------------------
// AXES(1..27): per frame the local x, y and z axes; NSYS the number of frames
// (node i uses frame min(NSYS, i)); NOVEC 0. G is normalised in place. ISTAT
// 0; -1 when G is parallel to the element or null, -2 when the element is not
// longer than TOL, -3 when it has not two or three nodes. IEL NONE stops the run.
void GLCELM(int IEL, float TOL, std::span<float> G, int MODE, std::span<float> AXES, int& NSYS, int& NOVEC,
            int& ISTAT);
// The steps TOL of the calls since the last call of this routine, which forgets them.
std::vector<float> beam_axes_steps();

}  // namespace vantel
