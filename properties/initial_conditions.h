// Initial conditions: the initial displacement or velocity of points, lines,
// surfaces and bodies, and the values they put on the finite-element nodes.
//
// PROPERTY INITIAL-DISPLACEMENT and INITIAL-VELOCITY make one
// initial-condition record (type 250: number 0, the kind, six values, item 3
// the transformation they are given in, item 114 the items that use it) and
// share it among every selected item. An item refers to it by item code 135
// (displacement) or 136 (velocity), and the reference spreads down: from a
// body to its surfaces, a surface to its boundary lines, a line to its points.
// An item's old record loses the item from its users, and a record left
// without users is deleted with it. DELETE PROPERTY runs the same operation
// in mode 5, which takes the references away.
//
// On the nodes (in the finite-element model, the database part current when
// called) each node holds its own numbered initial-condition record under
// node item 135 or 136.
#pragma once

#include <span>

namespace vantel {

// --- The command -------------------------------------------------------------------------------
// KIND 1 INITIAL-DISPLACEMENT, 2 INITIAL-VELOCITY. MODE 1 or 2 asks for a
// selection, six values and the coordinate system and gives the selected
// items the new record; MODE 5 asks for a selection and takes the kind's
// references off it. Another MODE stops the run naming "PRPICO"; another KIND
// does nothing after the selection.
void PRPICO(int& MODE, int KIND);

// --- References on geometry items ---------------------------------------------------------------
// Item ICODE (135 or 136) of the point, line, surface or body := IREC (an
// initial-condition record or NONE) with the users of the old and new record
// kept in step, the same for its sub-items, and the change carried to the
// nodes of its mesh.
void ICOPNT(int IPNT, int IREC, int ICODE);
void ICOLIN(int ILIN, int IREC, int ICODE);
void ICOSUR(int ISUR, int IREC, int ICODE);
void ICOBOD(int IBOD, int IREC, int ICODE);
// Enters item IITEM of record type ITYPE into the users (item 114) of
// initial-condition record IREC, making that sequence when it has none.
// Nothing for IREC NONE.
void ICOREF(int IREC, int IITEM, int ITYPE);

// --- Node values ------------------------------------------------------------------------------
// Stores VALUES(1..6) with KIND as NODE's initial condition under node item
// ITEM: its record is rewritten when it has one, else a record is made with
// the number after the last one's and the node refers to it. Nothing for a
// node without boundary record; a value other than 0 on a degree of freedom
// whose boundary code is -1 gives message -258 with that degree of freedom
// and the node (severity 1) and stores nothing.
void NODBCV(int NODE, int KIND, std::span<const float> VALUES, int ITEM);
// Node item ITEM of NODE := NONE, and the record it referred to is deleted.
void RELNDP(int NODE, int ITEM);

}  // namespace vantel
