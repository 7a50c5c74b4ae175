// Mesh removal: when finite elements or nodes are deleted, the geometric
// items that carried them forget them, and a surface's whole mesh bookkeeping
// can be deleted at once.
//
// REMMSH takes one deleted element or node of one mesh selection (its KEY) off
// the lists of one geometric item. An element leaves the mesh-chain records of
// its owner: those of a body, of the body's surfaces and of their lines, or of
// a surface and its lines; a record left empty is deleted. A node leaves the
// item's node-pointer entry unless an element on it still belongs to the item
// (SELNPN), and the removal then travels upward through the referrer
// sequences: from a point to the lines that use it, from a line to its
// surfaces, from a surface to its bodies. A surface's boundary list (type
// 608), topology object (type 605), key-1 node entry and mesh-chain records
// go together (DELSMS).
#pragma once

namespace vantel {

// --- Removal of one element or node ----------------------------------------------------
// Removes element (ITYPE 20) or node (ITYPE 10) IPOBJ of selection KEY from item
// IP of record type KIND (150, 140, 130, 120, 210); IP or IPOBJ NONE: nothing.
// Another ITYPE or KIND stops the run.
void REMMSH(int KIND, int IP, int KEY, int ITYPE, int IPOBJ);
// Element IPEL leaves the mesh-chain records of item IP owned by (KOWN, IPOWN).
void RMEBOD(int IP, int KEY, int IPEL, int KOWN, int IPOWN);
void RMESUR(int IP, int KEY, int IPEL, int KOWN, int IPOWN);
void RMELIN(int IP, int KEY, int IPEL, int KOWN, int IPOWN);
void RMESDM(int IP, int KEY, int IPEL, int KOWN, int IPOWN);
void RMEPNT(int IP, int KEY, int IPEL, int KOWN, int IPOWN);  // points keep no element lists
// Node IPNODE leaves the node-pointer entry of KEY of item IP.
void RMNBOD(int IP, int KEY, int IPNODE);
void RMNSUR(int IP, int KEY, int IPNODE);
void RMNLIN(int IP, int KEY, int IPNODE);
void RMNPNT(int IP, int KEY, int IPNODE);
void RMNSDM(int IP, int KEY, int IPNODE);

// --- A surface's mesh bookkeeping -----------------------------------------------------------
// Deletes the boundary list and topology object of surface IP, its key-1
// node entry and all its mesh-chain records.
void DELSMS(int IP);
// Deletes the chain of boundary lists from IPHEAD (both rings of entries of
// every head); IERR 0. A NONE head stops the run.
void DELTBL(int IPHEAD, int& IERR);
// Deletes topology object IPTPO with its grid and boundary-coordinate arrays.
void DLTBLS(int IPTPO);
// Surface words 32, 33, 34: boundary-list head, topology object, count kept with them.
void GTBSUR(int IP, int& IPTBL, int& IPTPO, int& N);
void PTBSUR(int IP, int IPTBL, int IPTPO, int N);
// Deletes the surface's mesh-chain records: all when IALL is not 0, else those of KEY.
void DMCSRF(int IP, int KEY, int IALL);

}  // namespace vantel
