// Spring, damper and mass elements, and the crack elements of a superelement.
//
// ELMSDM meshes one spring/damper/mass item (record type 210) into one
// element on the nodes of its one or two points: a point that has no node for
// the key gets one at its position, shared from then on by every mesh that
// reaches the point. The element type follows the item's kind code (1 to 8);
// the element is recorded in a mesh-chain record of the item (NEASDM), its
// nodes as the item's node-pointer entry, which also marks the item as meshed
// for the key. XFRSDM then gives the element the item's material,
// transformation and eccentricity.
//
// MESH CRACK (ELMCRK) meshes the crack of one superelement through the crack
// mesh generator, after making sure the superelement stands by itself, has a
// crack not meshed yet, and holds a material for the crack elements and, where
// the crack needs one, a contact material (copied from the model with CPYMAT
// when missing). Its nodes and elements are then collected in a set named
// "CRACK".
//
// Every routine is entered and left with auxiliary 1 current.
#pragma once

namespace vantel {

// --- Springs, dampers and masses ------------------------------------------------------------
// Meshes spring/damper/mass ISDM for KEY (the mesh selection) and closes with
// "Mesh on <name> created" or " failed"; nothing, and no message, when it is
// meshed for KEY already. STATUS non-zero when it was not meshed: a database
// failure, or a kind code outside 1 to 8 (" ILLEGAL ELEMENT TYPE ON
// SPRING/DAMPER", status 1, no node or element made).
void ELMSDM(int ISDM, int KEY, int& STATUS);
// The item's material, transformation and eccentricity onto the elements of
// its mesh chain; nothing when it has no material.
void XFRSDM(int ISDM);

// --- Crack elements ----------------------------------------------------------------------------
// MESH CRACK: asks the superelement number and meshes its crack. STATUS 0, or
// the crack mesh generator's status when it failed.
void ELMCRK(int& STATUS);
// ICOPY: the copy of material IMAT (with its chain of linked materials, item
// 116) in superelement ISUP's selection, found by the material's number or
// made; IUPD not 0 overwrites an existing copy with the data. NONE when none
// could be made.
void CPYMAT(int IMAT, int& ICOPY, int IUPD, int ISUP);

}  // namespace vantel
