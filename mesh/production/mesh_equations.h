// The mesh equations: the positions of the interior vertices of a mapped
// mesh, one linear equation per vertex and coordinate, each vertex a
// weighted combination of its grid neighbours with the boundary vertices
// fixed, solved by conjugate gradients.
//
// Unknowns are the topology object's vertex numbers 1 to n; each has m (2 or
// 3) components, independent systems with one matrix. There is one store per
// process: EQUGEN fills it from an open topology object's cells, EQUSOL
// solves it, GSOEQU reads the solution until node production has taken it.
// The coefficients, right-hand sides and positions are kept in memory,
// except the positions of unknowns above 17,000, which live in a database
// array (a virtual array of type 230 in the current database) from which
// node production reads them.
//
// Inconsistencies issue two lines (EQUERR) and stop the run naming the
// caller.
#pragma once

#include <span>

namespace vantel {

// --- Building and solving ------------------------------------------------------------------------
// Builds the equations of the open object IBUF with M components: KIND 1 for
// a surface object (P the element parameter c, setting 236), KIND 7 for a
// solid object (P and Q, settings 237 and 238). The starting guess of each
// unknown is the mean of its known neighbours (the object's centre without
// any); the rows are packed.
void EQUGEN(int IBUF, int M, int KIND, float P, float Q);
// Solves the equations: METHOD 1 conjugate gradients to the relative
// residual TOL (above 0); a system not converged after n iterations keeps
// its last iterate.
void EQUSOL(int METHOD, float TOL);
// The M solved components of UNKNOWN, the rest of the three 0.
void GSOEQU(int UNKNOWN, std::span<float> XYZ);
// Frees the coefficients, columns, counts and right-hand sides (the
// positions stay for node production).
void DELEQU(int& ISTAT);

// --- Positions placed directly (a Coons patch) ---------------------------------------------------
// Sets the store up for the positions of N unknowns of M components, with no equations.
void ISOEQU(int N, int M, int& ISTAT);
// Stores the M components of unknown K's position.
void PSOEQU(int K, std::span<const float> VALUES);

// --- The store's parts ------------------------------------------------------------------------------
// An empty store of N unknowns, W entries a row at most (cut to N), M components.
void INIEQU(int N, int W, int M, int& ISTAT);
// Adds VALUE to the coefficient (ROW, COLUMN); 0 is ignored.
void ACOEQU(int ROW, int COLUMN, float VALUE);
// Adds VALUE to component ICOMP of ROW's right-hand side; 0 is ignored.
void ARSEQU(int ICOMP, int ROW, float VALUE);
// Adds a known neighbour's position (M values) into ROW's starting guess.
void ASOEQU(int ROW, std::span<const float> VALUES);
// Turns the sums into starting guesses (DEFAULT, 3 reals, where none was added).
void IAPEQU(std::span<const float> DEFAULT, int& ISTAT);
// Packs the rows one after the other.
void PCKEQU(int& ISTAT);

// --- Checks and messages -----------------------------------------------------------------------------
// Issues the store's message CODE and stops the run naming ROUTINE.
[[noreturn]] void EQUERR(int CODE, const char* ROUTINE);
// ROW and COLUMN must lie in 1 to n, else EQUERR code 1.
void CHKEQU(int ROW, int COLUMN, const char* ROUTINE);
// The minimum element length of the open object IBUF, doubled when its
// topology element type is not 1.
void GMLTPO(int IBUF, float& ELMIN);

// --- For node production -------------------------------------------------------------------------------
// The number of unknowns of the store (0 when empty).
int equation_unknowns();
// The slot of the database position array (0 when there is none).
int equation_position_slot();
// Deletes the database position array when there is one.
void delete_equation_positions(int& ISTAT);
// Holds the database positions in memory, where the reads and writes of the
// store go until the release writes the changed ones back into the array and
// frees the memory: a loop over every unknown then costs no virtual-array
// call per access. Nothing happens without a database array, or when one of
// its leaves is missing. The array's database must be current at both.
void hold_equation_positions(int& ISTAT);
void release_equation_positions(int& ISTAT);
// The number of stored coefficient slots after packing.
int equation_entries();
// The number of iterations of the last EQUSOL.
int equation_iterations();

// --- Start state -------------------------------------------------------------------------------------------
void reset_mesh_equations();

}  // namespace vantel
