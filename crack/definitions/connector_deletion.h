// DELETE CONNECTOR: removes a threaded pipe connector model, or a part of it,
// in the order the parts depend on each other: the thread only when no pin
// exists, the pin only when no box exists, the box at any time.
//
// A pin or box goes with its end tubes, its connector records and the
// geometry the generator made for them: the points, lines, surfaces and (in
// the 3D model) bodies of the part's set ("PIN" or "BOX") whose names begin
// with the part's or one of its tubes' letters. A user's item is never
// collected, whatever its name; of the collected items a surface that a body
// still uses, a line a surface uses and a point a line or shape uses stay.
// Shapes, the coordinate system and the named sets stay.
#pragma once

namespace vantel {

// --- DELETE CONNECTOR ------------------------------------------------------------------------
void DLMGEO();

}  // namespace vantel
