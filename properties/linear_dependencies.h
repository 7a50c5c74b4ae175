// Linear dependencies: PROPERTY LINEAR-DEPENDENCY and its five methods.
//
// Two methods work on the finite-element nodes of selection 1 directly. A
// node's boundary record (type 50) holds a code per degree of freedom (-1 none,
// 0 free, 1 fixed, 2 prescribed, 3 dependent, 4 supernode, 101 and above a
// super degree of freedom counted once per dependency that uses it) and the
// head of its dependency chain; a dependency record (type 60) per pair of
// dependent and independent node holds the 6 x 6 factors, (i, j) the factor of
// the independent node's degree of freedom j in the dependent node's i.
// Integer setting 192 = 1 switches the super rules on: independent degrees of
// freedom must then be super, or be forced to become so.
//
// Three methods work on geometry: a linear-dependency property record (type
// code 3) in the item's property chain, passed to the nodes by the dependency
// transfer. Kind 2 on the dependent point of a two-point dependency (one real,
// the factor; integers: the two independent points and the factor mode, 1 by
// relative distance, 2 given); kind 1 on each independent point (the number
// of dependent points, then 120 and the point, or 230 and an integer array of
// (120, point) pairs); kind 3 on each dependent line of a line-line
// dependency and kind 4 on each dependent item of a rigid-body dependency (ten
// reals 0; integers: the set of independent items, 1, 6, and the coupling
// flags of TX .. RZ).
//
// Every refusal issues its lines, steps the input back one field and asks
// the same question again; an interrupt ends the method. The journal line is
// written after each dependency stored.
#pragma once

namespace vantel {

// --- The command ---------------------------------------------------------------------------
// LINEAR-DEPENDENCY handler: MODE 1 asks the method (menu -406) until END;
// MODE 2 changes factors of general node dependencies.
void PRPDEP(int& MODE);

// --- Nodes (selection 1; auxiliary 1 current again on every return) ---------------------------------
// GENERAL-NODE-DEPENDENCY: one degree of freedom of a node on one of another
// node, with a factor; MODE 1 defines, 2 changes a factor.
void GENLDP(int MODE);
// TWO-NODE-DEPENDENT: every degree of freedom of a node interpolated between
// the same degrees of freedom of two nodes.
void TWNLDP(int MODE);

// --- Geometry -----------------------------------------------------------------------------------------
// TWO-POINT-DEPENDENT: a point between two independent points; the dependent
// point's six conditions become dependent (code 3).
void TWPLDP(int MODE);
// LINE-LINE-DEPENDENCY: lines on a set of independent lines.
void LINLDP();
// RIGID-BODY-DEPENDENCY: points, lines, surfaces and bodies on one point.
void RIGLDP();

}  // namespace vantel
