// Removing geometry items: before a point, line, surface, body or
// spring/damper/mass element is deleted, everything that hangs on it is
// released (its property records, its references to transformations,
// materials and sections, its loads, the element-type demands it puts on its
// boundary), then it leaves the named sets and the display set, and its
// record is deleted. The delete commands call these in this order: the
// release of the kind, RMVSET when asked, their own unhooking, the name
// record, RMVDSP, the removal of the kind.
#pragma once

namespace vantel {

// --- Releasing what hangs on an item (ISTAT 0) --------------------------------------------------
// The item also leaves the users of the coordinate systems and
// transformations its boundary conditions and hinges name (and, for a
// surface, its shells' coordinate system), and of its initial displacement
// and velocity, a record left without users being deleted.
// Point: property records, transformation, the loads of both load chains,
// and the spring, damper or mass element at the point (released, its name
// record and its record deleted; the other end point forgets it too).
void FRPPNT(int IPNT, int& ISTAT);
// Line: property records, transformation, material, loads, section; element type 0.
void FRPLIN(int ILIN, int& ISTAT);
// Surface: property records, transformation, material, loads; element type 0.
void FRPSUR(int ISUR, int& ISTAT);
// Body: property records, transformation, material, loads; element type 0.
void FRPBOD(int IBOD, int& ISTAT);
// Spring, damper or mass element: transformation and material.
void FRPSDM(int ISDM, int& ISTAT);

// --- Deleting the record -----------------------------------------------------------------------
void RMVPNT(int IPNT);
void RMVLIN(int ILIN);
void RMVSUR(int ISUR);
void RMVBOD(int IBOD);
void RMVSHP(int ISHP);
void RMVSDM(int ISDM);

// --- Sets --------------------------------------------------------------------------------------
// Item IITEM of record type ITYPE leaves every named set.
void RMVSET(int ITYPE, int IITEM);
// Item IITEM of record type ITYPE leaves the display set (when there is one).
void RMVDSP(int ITYPE, int IITEM);

}  // namespace vantel
