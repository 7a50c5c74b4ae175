// The small routines that the crack commands and the connector commands
// share: the numbered messages of cracks and connectors, the deletion of a
// crack with its lines, the orientation of the crack surfaces against the
// crack opening, the wall thickness of a connector part, the shape kind, and
// the two small dialogues of the crack command (element length ratio and
// perturbation of the crack-tip nodes).
//
// A crack surface's orientation sign (word 5 of its crack surface record)
// turns the normal of its shape into the direction that points into the
// material from the crack; every offset along a crack surface is multiplied
// by it. The dialogues return status -1 when the command input was
// interrupted, else 0; nothing they read is kept on an interrupt.
#pragma once

#include <span>

namespace vantel {

// --- Messages ---------------------------------------------------------------------------
// Issues message NUMBER of the crack and connector table (-111 to -127, -211 to
// -214) with severity 0. Not negative or below -9999: "PARAMETER MUST BE
// NEGATIVE"; a negative number without a message: "MESSAGE $$$$$ IS UNDEFINED".
void CCNMSG(int NUMBER);

// --- Deleting a crack ---------------------------------------------------------------------
// Deletes the crack of superelement ISUP: its opening and front lines with
// their curves and free end points, its propagation surface and line, and the
// crack record. No crack, or one of no depth: message -1015 and the input
// stepped back three fields, ISTAT 0. ISTAT the superelement look-up's status
// on a database failure (nothing deleted).
void DLCREC(int ISUP, int& ISTAT);
// Deletes crack line ILIN (not its curve) with those of its end points that no
// other line or shape uses; nothing when a surface uses the line or for NONE.
void DELPBS(int ILIN);

// --- Shapes, connector walls, line divisions --------------------------------------------
// KIND = the kind of shape ISHP (1 plane, 2 sphere, 3 cylinder, 4 cone, 7
// connector surface).
void GSHPFL(int ISHP, int& KIND);
// The wall thickness of connector part ICON: IOPT not 0 the thinner of its two
// end walls; IOPT 0 the wall at axial distance H from its start.
void GCOTHI(int ICON, int IOPT, float H, float& THICK);
// The number of elements of crack line ILIN becomes N.
void PCRLMP(int ILIN, int N);

// --- Orientation of the crack surfaces ----------------------------------------------------
// Sets the orientation signs of the crack surface records ISRF (first top,
// first bottom, second top, second bottom; NONE where there is none) from
// the two end points E1 and E2 of the first opening line: each sign is
// found from the geometry alone. When the two end points disagree for any
// surface nothing changes, the crossing is reported and ISTAT is -1.
void CRSORI(std::span<const int> ISRF, std::span<const float> E1, std::span<const float> E2, int& ISTAT);

// --- Dialogues ----------------------------------------------------------------------------
// The element distribution METHOD (1 equally spaced, 2 geometric, 3
// arithmetic, 4 logarithmic) and, for graded ones, the RATIO of the middle
// to the end element length (1.0 for equally spaced).
void CRRATI(float& RATIO, int& METHOD, int& ISTAT);
// The crack-tip nodes to perturb (NODES -1 the crack-tip nodes, 0 the
// closest corner nodes) and the perturbation direction (IDIR 1 normal to the
// element, -3 in its surface), repeated until END.
void CRPERT(int& NODES, int& IDIR, int& ISTAT);

}  // namespace vantel
