// The transfers of linear dependencies from geometry onto the nodes of the
// mesh.
//
// Stand-ins with final names and arguments: each does nothing until the
// transfers onto the mesh are built. Each call is recorded, so that tests can
// follow which transfers a property command asked for.
#pragma once

#include <string>
#include <vector>

namespace vantel {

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
