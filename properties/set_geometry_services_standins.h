// Services of the properties subsystem that the SET sub-commands on geometry
// and mesh call, as far as they exist before that subsystem is built: the
// plane state of a surface, the element-type words of a body and the release
// of a reference to a property record.
#pragma once

namespace vantel {

// --- Surfaces and bodies ----------------------------------------------------------------------
// Word 26 of surface ISUR becomes the plane state IVAL (0 plane strain, 1 plane
// stress); another value is an inconsistency: message -12 with "ISTRA" and the
// value, then the system-error stop naming "PSSSUR".
void PSSSUR(int ISUR, int IVAL);
// Words 2 and 3 of body IBOD; IVAL3 is its element type.
void GBODNS(int IBOD, int& IVAL2, int& IVAL3);

// --- References to property records -----------------------------------------------------------
// Takes item IITEM of record type IKIND out of the users (item 114) of IREF, a
// record of type ITYPE (30 section, 40 material, 50 boundary condition, 70
// transformation, 250 initial condition). An initial condition left without
// users leaves its transformation's users and is deleted (IREF NONE); records
// of the other types stay. Nothing for IREF NONE; another ITYPE stops the run
// naming "FREPRP".
void FREPRP(int& IREF, int ITYPE, int IITEM, int IKIND);

}  // namespace vantel
