// The interface-file reader: READ INPUT-INTERFACE-FILE loads the model of one
// superelement from an analysis interface file into superelement 1.
//
// REAFEM asks for the file prefix and the superelement number, opens the
// file (formatted, or unformatted when it begins with a framed record of 24
// bytes) and runs REAIFL, which reads the file in up to four passes: pass 1
// makes nodes, transformations, eccentricities, sections and materials, pass
// 2 (only for a file holding MORSSOL) the stiffness materials, pass 3
// coordinates, boundary codes, masses, elements, node loads, sandwich data and
// sets, pass 4 what refers to elements and several nodes (element references
// and loads, dependencies, set members, names). Each record goes to its
// handler (reader_internal.h); a rejected record is counted and the read goes
// on, and a read with a rejected record, or one that ended abnormally, is
// removed again by REAFEM: what the read made goes, everything made before it
// stays. Messages are the reader's numbered messages of REAMSG.
#pragma once

namespace vantel {

// READ INPUT-INTERFACE-FILE; IERR the database status of the last database call.
void REAFEM(int& IERR);
// Reads the open file on IUNIT (IFORM 1 formatted, 0 unformatted), whose
// IDENT must name superelement ISUP, into the current superelement; TOL the
// orthonormality tolerance of transformations. IOK 1 when no record was
// rejected, IABORT 1 when the read ended abnormally.
void REAIFL(int ISUP, float TOL, int IUNIT, int IFORM, int& IOK, int& IABORT);
// Puts message -I (I negative) of the reader's table into the message buffer.
void REAMSG(int I);

}  // namespace vantel
