// The transfers of supports and linear dependencies from geometry onto the
// nodes of the mesh, and the two node services they rest on.
//
// Stand-ins with final names and arguments: each does the least its callers
// need (nothing; a coordinate-system copy of NONE) until the transfers onto
// the mesh are built. Each call is recorded, so that tests can follow which
// transfers a property command asked for.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vantel {

// --- Boundary conditions ---------------------------------------------------------------------
// Put the item's boundary-condition property record (type code 2) onto the
// nodes of its own mesh; nothing for an item without mesh or record.
void XBNPNT(int IPNT);
void XBNLIN(int ILIN);
void XBNSUR(int ISUR);
void XBNBOD(int IBOD);
// Sets node NODE's coordinate system (item 3) and merges the six CODES into
// its boundary record, in the current database.
void BNDNOD(int NODE, int ICSYS, std::span<const int> CODES);
// ICOPY: the copy in selection 1 of transformation ITRN of the geometry
// model; NONE for NONE (the stand-in gives NONE always).
void CPYPRP(int ITRN, int& ICOPY);

// --- Linear dependencies ------------------------------------------------------------------------
// Put the item's linear-dependency property records (type code 3) onto the
// nodes of its own mesh; nothing for an item without mesh or record.
void XLDPNT(int IPNT);
void XLDLIN(int ILIN);
void XLDSUR(int ISUR);
void XLDBOD(int IBOD);

// --- For tests ------------------------------------------------------------------------------------
// One recorded call: the routine's name and its first argument.
struct TransferCall {
    std::string routine;
    int item = 0;
    bool operator==(const TransferCall&) const = default;
};
// The calls since the last call of this routine, which forgets them.
std::vector<TransferCall> support_transfer_calls();

}  // namespace vantel
