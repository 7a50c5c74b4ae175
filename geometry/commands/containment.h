// Containment tests: whether a geometry item is part of a line, surface, body
// or spring/damper/mass element, down to the end points. A line holds itself
// and its start and end point (not the defining points of its shape, such as
// an arc's centre); a surface holds itself, its boundary lines and their end
// points; a body holds itself, its surfaces and what they hold; a spring,
// damper or mass holds itself and its two end points. The node-membership
// check of the geometry kernel uses them.
#pragma once

namespace vantel {

// IFOUND 1 when the owner (IPLIN, IPSUR, IPBOD, IPSDM) holds item IP of record
// type KIND, else 0.
void LINHAS(int KIND, int IP, int IPLIN, int& IFOUND);
void SURHAS(int KIND, int IP, int IPSUR, int& IFOUND);
void BODHAS(int KIND, int IP, int IPBOD, int& IFOUND);
void SDMHAS(int KIND, int IP, int IPSDM, int& IFOUND);

}  // namespace vantel
