// The picture module's cache of object extents, as far as the geometry
// kernel's mesh removal needs it before the picture store is built.
//
// The picture module keeps the bounding box of each drawn object so that a
// redraw can skip what lies outside the view; an object that is deleted must
// be forgotten there. Until the picture store exists no extent is cached, so
// there is nothing to forget.
#pragma once

namespace vantel {

// --- Extents --------------------------------------------------------------------------
// Forgets the cached extent of object IP of database type ITYPE.
void DELEXT(int ITYPE, int IP);

}  // namespace vantel
