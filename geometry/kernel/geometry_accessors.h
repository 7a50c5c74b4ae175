// What the command routines use to walk and change the geometric records:
// iterators over every record of one kind, readers of fixed groups of words,
// the command routines' put routines by item code for lines, surfaces and
// bodies, the get and put routines of shapes and of springs, dampers and
// masses, and the making of a spring/damper/mass record.
//
// The iterators walk the current directory of the model database in storage
// order and give NONE after the last record. The readers and the routines by
// item code take their word numbers from the geometry kernel's one word table;
// a code a routine does not accept is "ILLEGAL VALUE OF LIP" with the code,
// then the system-error stop naming the routine. A count read back from a
// record that passes the record's length is a damaged model file and stops
// the run the same way. The routines keep no state.
#pragma once

#include <span>

namespace vantel {

// --- Iterators (IREF NONE when there is none; IPREV a record of the kind) -----------------
void FSTBOD(int& IREF);
void NXTBOD(int IPREV, int& IREF);
void FSTSUR(int& IREF);
void NXTSUR(int IPREV, int& IREF);
void FSTLIN(int& IREF);
void NXTLIN(int IPREV, int& IREF);
void FSTPNT(int& IREF);
void NXTPNT(int IPREV, int& IREF);
void FSTSDM(int& IREF);
void NXTSDM(int IPREV, int& IREF);

// --- Readers of fixed words -------------------------------------------------------------------
// Line IP: word 1, name, word 18, kind, word 3, start and end point, its
// reference array (NREFS in: the room in IREFS; out: the references copied,
// at most the count in word 9), word 10 and its number of elements (a
// node-line's from its node count).
void GLINDT(int IP, int& IW1, int& INAME, int& IW18, int& KIND, int& IW3, int& IPS, int& IPE,
            std::span<int> IREFS, int& NREFS, int& IW10, int& NEL);
// Surface IP: word 1, name, word 10, number of boundary lines, word 3, the
// boundary-line array and the projection shape.
void GSURDT(int IP, int& IW1, int& INAME, int& IW10, int& NLIN, int& IW3, int& IPLINS, int& IPROJ);
// Surface IP: thickness value and thickness record (NONE for a constant thickness).
void GSURTK(int IP, float& THICK, int& ITHK);
// Surface IP: number of boundary lines and word 3.
void GSURMS(int IP, int& NLIN, int& IW3);
// Line IP: word 2 (the line kind) and word 3 (the element type it is meshed
// with, 0 when it has none).
void GLINET(int IP, int& IW2, int& ITYPE);
// Point IP: IFLAG the mass flag; when it is 1 RMASS(1..6) the point mass, else RMASS untouched.
void GPNTMS(int IP, std::span<float> RMASS, int& IFLAG);
// Spring/damper/mass IP: word 1, name, element type code (1 spring to ground,
// 2 axial spring, 4 damper to ground, 5 axial damper, 7 one-noded mass
// element) and end points (the end NONE for one point).
void GSDMDT(int IP, int& IW1, int& INAME, int& KIND, int& IP1, int& IP2);
// Rewrites those five words of spring/damper/mass SDM.
void PSDMFD(int SDM, int IW1, int INAME, int KIND, int IP1, int IP2);

// --- Put and get of one reference by item code ----------------------------------------------
// Line: 2, 3, 7, 8, 10, 137, 113, 100, 114, 135, 136, 115.
void PIPLIN(int IP, int ICODE, int IVAL);
// Surface: 137, 3, 7, 138, 8, 102, 113, 100, 114, 135, 136, 115.
void PSURIP(int IP, int ICODE, int IVAL);
// Word 17 of surface ISUR, its mesh method, becomes METHOD (1 normal, 3001
// ALT1 by SET MESH; 3 on a surface EXTRUDE sweeps with a curved line).
void PSURMM(int ISUR, int METHOD);
// Body: 137, 3, 7, 113, 100, 114, 115.
void PBODIP(int IP, int ICODE, int IVAL);
// Point: the codes of PPNTIP, which it is.
void PPNTIW(int IP, int ICODE, int IVAL);
// Shape: 115 (name), 114 (referrer sequence).
void GSHPIP(int IP, int ICODE, int& IVAL);
void PSHPIP(int IP, int ICODE, int IVAL);
// Spring/damper/mass: 7 (material), 3 (transformation), 137 (property chain).
void GIPSDM(int IP, int ICODE, int& IVAL);
void PIPSDM(int IP, int ICODE, int IVAL);

// --- Springs, dampers and masses, and meshes of points ----------------------------------------
// A new spring/damper/mass record (10 words) with word 1, name, kind and end
// points; its material, chains, transformation and property chain NONE. IERR
// the database's status: a full directory (-12) comes back with IREF NONE,
// other failures stop the run naming "NEWSDM".
void NEWSDM(int IW1, int INAME, int KIND, int IP1, int IP2, int& IREF, int& IERR);
// Deletes the model's own entry (key 1) of point IP's node-pointer chain.
void PNPMSH(int IP);

}  // namespace vantel
