// The containment tests of the geometry modelling subsystem, as far as the
// geometry kernel's node-membership check needs them before the modelling
// subsystem is built.
//
// Each test answers whether a container holds an item of a given record type:
// a line itself and its two end points; a surface itself, its boundary lines
// and their end points; a body itself, its surfaces, their lines and points;
// a spring/damper/mass itself and its two end points.
#pragma once

namespace vantel {

// --- Containment (KIND the item's record type; IFOUND 1 when contained, else 0) -----------
void LINHAS(int KIND, int IP, int IPLIN, int& IFOUND);
void SURHAS(int KIND, int IP, int IPSUR, int& IFOUND);
void BODHAS(int KIND, int IP, int IPBOD, int& IFOUND);
void SDMHAS(int KIND, int IP, int IPSDM, int& IFOUND);

}  // namespace vantel
