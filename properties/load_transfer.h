// The load transfer: the geometry loads of a load case (on points, lines,
// surfaces, bodies and on the load case itself) become the node, element and
// load-case loads of the finite-element model (database selection 1).
//
// A load case whose loads changed waits on a list kept in the model file
// (head in integer setting 165, in the order the load cases were listed).
// XFRLOD re-computes a listed load case from nothing: its old loads on the
// mesh are cleared, every geometry load goes through the transfer of its kind
// and the load case leaves the list. XLDITM carries one newly stored load
// onto the mesh at once, while the immediate-transfer state (integer setting
// 151) is 1. RE-COMPUTE is the command that asks which load case to re-compute.
#pragma once

#include <string_view>

namespace vantel {

// --- Transfer -----------------------------------------------------------------------------
// Re-computes load case number LCASE when it is on the waiting list (ALL 0;
// nothing when it is not), or every listed load case in list order (ALL 1).
void XFRLOD(int LCASE, int ALL);
// Transfers LOAD, just stored with stored code LCODE in load case LCASE on
// ITEM of record type KIND (120, 130, 140, 150), when setting 151 is 1.
void XLDITM(int LOAD, int ITEM, int KIND, int LCASE, int LCODE);

// --- The command ---------------------------------------------------------------------------
// RE-COMPUTE LOADS: one load case by number, or ALL-LOADCASES, until END.
void COMRCP();

// --- Services -------------------------------------------------------------------------------
// Takes LOAD out of the users (record type 113) of the transformations it refers to.
void RMILOD(int LOAD);
// NEAR 1 when |A - B| <= 0.1 in single precision, else 0.
void NEAR01(float A, float B, int& NEAR);
// The stored code of LOAD (its first index word).
int load_code(int LOAD);
// "UNKNOWN LOAD CODE" with CODE, then the system-error stop naming ROUTINE.
[[noreturn]] void unknown_load_code(int CODE, std::string_view ROUTINE);

}  // namespace vantel
