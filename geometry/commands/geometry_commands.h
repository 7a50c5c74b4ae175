// The geometry modelling commands that the main command loop calls: each
// reads its dialogue through the command input, keeps what it makes as
// records of the model database and writes the journal line of each item it
// finishes. MODE 1 is DEFINE, 2 CHANGE.
#pragma once

namespace vantel {

// --- Top-level commands ----------------------------------------------------
// GENERATE: named families of points, lines, surfaces and bodies on an index
// grid (geometry/commands/generate.h).
void COMGEN();
// COPY: transformed copies of items with everything they are built from
// (geometry/commands/copy.h).
void COMCPY();

// --- DEFINE (MODE 1) and CHANGE (MODE 2) -----------------------------------
// LINE (KIND 1), ARC (2), INTERSECTION (3), SPLINE (4) and NODE-LINE (5).
void COMLIN(int MODE, int KIND);
// PRISM: a body between two surfaces of equal line counts (geometry/commands/prisms.h).
void COMPRS(int MODE);
// SHAPE: planes, spheres, cylinders, cones and interpolation surfaces.
void COMSHP(int MODE);
// BODY: a top, a bottom and a closed ring of sides (geometry/commands/bodies.h).
void COMBOD(int MODE);
// SURFACE: by points or by lines, with its mesh corners (geometry/commands/surfaces.h).
void COMSUR(int MODE);
// TRANSFORMATION: a named map built from identity, mirror, rotation,
// translation and scaling steps (geometry/commands/transformations.h).
void COMTRN(int MODE);

// --- DEFINE only -----------------------------------------------------------
// COORDINATE-SYSTEM: a named cylindrical or spherical system from three
// points (geometry/commands/coordinate_systems.h); MODE 1.
void COMCSY(int MODE);

}  // namespace vantel
