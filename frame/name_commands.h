// The program frame's commands on names, sets and descriptions: CHANGE
// NAME, DEFINE SET and CHANGE SET, DELETE SET and CREATE DESCRIPTION. They
// read through the name input and the selection input and keep the picture
// module's pickable set names ("SET") up to date.
#pragma once

namespace vantel {

// CHANGE NAME: renames the selected points, lines, surfaces and bodies to a
// new name, or each to its copy name when the name read is a mask.
void CHANAM();
// DEFINE SET (MODE 1) and CHANGE SET (MODE 2): names a new set or an
// existing one, then unions, subtracts or intersects it with selections.
void CDFSET(int MODE);
// DELETE SET: deletes named sets until END.
void DELSET();
// CREATE DESCRIPTION: up to 4 lines of text for a set, material or section.
void CREDES();

}  // namespace vantel
