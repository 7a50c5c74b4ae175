// Pictures of lines in one colour, and runs of points the library is handed
// as model points with the matrix that sees them: the calls a drawer makes
// for them, served through fewer entries. The orders, report words, errors
// and state are those of the calls one after another. Each order is handed
// to the current device's driver in line; on a device that takes no orders
// (the dummy device) what the calls leave is left at once where none of them
// can fail, and a run's points are seen only where the state keeps them.
#pragma once

#include <span>

namespace vantel {

// BGNPIC(IDENT), then COTIND(INDEX); end_face_picture ends the picture.
void begin_line_picture(int IDENT, int INDEX);

// line3_run of the points P (3 reals each, one a pen of PENS) seen through
// the 4 x 4 matrix M by columns (c1 x + c2 y + c3 z + c4, each coordinate's
// terms summed in column order), on the dummy device with clipping off
// where line3_run leaves its state at once: only the points the state keeps
// are seen (the last, the last drawn and the start of its segment), and
// LAST receives the last point seen. False, having done nothing, anywhere
// else: the caller sees every point and draws the run.
bool quiet_seen_run(std::span<const float, 16> M, std::span<const float> P, std::span<const int> PENS,
                    std::span<float, 3> LAST);

}  // namespace vantel
