// Face expansion for the 21- to 27-node solid: the topology object of a face
// meshed with 8-node elements (topology element type 2) turned into an
// equivalent object of topology element type 3, with one more node per
// element (its centre), so that the body takes the full 9-node grid of its
// top and bottom. The node records of the face are carried over to their
// numbers in the new object; the centres have none (the body's node
// production makes them).
#pragma once

namespace vantel {

// When the object ITPO open as IBUF has topology element type 2: makes the
// expanded object INEW, closes ITPO, opens INEW and puts its handle in IBUF;
// MADE 1. Any other type: nothing changes, MADE 0 and INEW NONE. The caller
// deletes INEW when it no longer needs it. ISTAT a database status.
void CXPTPO(int ITPO, int& IBUF, int& INEW, int& MADE, int& ISTAT);

}  // namespace vantel
