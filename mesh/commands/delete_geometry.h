// DELETE GEOMETRY: chosen bodies, surfaces, lines and points deleted, each
// only when nothing of a higher level uses it and it carries no mesh, and
// taken out of every named set.
//
// Bodies go first, then surfaces, lines and points, so that choosing a body
// with its surfaces deletes them all. An item in use stays (" THE GEOMETRY
// <kind> : <name>", "CANNOT BE DELETED. IT IS USED", "OF HIGHER LEVEL
// GEOMETRY"), and so does one whose mesh still exists ("HAS MESH. DELETE
// MESH FIRST"), whose nodes and elements would otherwise keep an owner that
// no longer exists; the first five refusals of a kind are named, the rest
// counted. The generated items that the deleters take with a body or a
// surface (named X...) leave the named sets too.
#pragma once

namespace vantel {

// --- The command ---------------------------------------------------------------------------------
// DELETE GEOMETRY.
void DELGEO();

}  // namespace vantel
