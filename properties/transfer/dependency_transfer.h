// Linear dependencies onto the nodes of the mesh.
//
// A linear dependency lives on a point, line, surface or body as a property
// record of type code 3 whose first integer is its kind: 2 a point between
// two independent points, 3 a line on independent lines (the set of integer
// 2), 4 a rigid link to the first point of the set of integer 2; integers 5
// to 4 + n are the degree-of-freedom flags of kinds 3 and 4 (1 dependent, -1
// dependent whatever its code). On the mesh the dependent node's degrees of
// freedom get code 3 and coefficients in the dependency records (type 60)
// chained from its boundary record, one record per independent node. With the
// linear-dependency mode (integer setting 192) 1 every use raises the code of
// the independent degree of freedom to a super code (101, 102, ...); any other
// mode leaves the independent node's codes as they were. Kinds 3 and 4 leave
// degrees of freedom with code -1, 1, 2 or 3 alone; kind 2 makes every
// existing degree of freedom of the point dependent.
//
// Every routine but RIGDEP is entered and left with auxiliary 1 current; a
// failing database call ends it without a message.
#pragma once

#include <span>

namespace vantel {

// --- Items ------------------------------------------------------------------------------------------
// The item's dependency onto the nodes of its mesh: points kinds 2 and 4,
// lines 3 and 4 (KEY 1, the mesh selection), surfaces and bodies 4.
void XLDPNT(int IPNT);
void XLDLIN(int ILIN, int KEY);
void XLDSUR(int ISUR);
void XLDBOD(int IBOD);

// --- Nodes -------------------------------------------------------------------------------------------
// Rigid link of node IDEP on node IIND for the degrees of freedom of FLAGS
// (six): the dependent translation is the independent translation plus the
// independent rotation crossed with the offset from IIND to IDEP. MODE 1
// gives both nodes new boundary records first. Works in the current
// directory (the mesh selection); STATUS 0 or the failing database status.
void RIGDEP(int IDEP, int IIND, std::span<const int> FLAGS, int MODE, int& STATUS);

}  // namespace vantel
