// The finite-element model database (the put/get library): a model stored as
// typed records in the record file system (modeldb/record_files.h,
// modeldb/instances.h).
//
// One model file holds a root directory with four header types (selection
// records, the actual-superelement tree, the program variables and auxiliary
// records) and any number of databases, each a directory of its own: numbered
// auxiliaries (the pre-processor's geometry with the finite-element types) and
// selections, one per superelement (ISUTP, ISUIN). Every record routine works
// in the current database, chosen with CURAUX and CURSEL. The record layouts
// are computed once at start-up (NCMHED and the NCM... routines) and read from
// one table. Failures of the file system other than a full directory page
// (-12) are system errors; an expected refusal is returned as a status (-2000:
// a model file of another format).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Record type declarations (in the current directory) --------------------------
// NAME is the program name (text setting 1), passed along and not used. STATUS
// is the file system's code; a negative code other than -12 stops the run.
void NTPNOD(std::string_view NAME, int& STATUS);  // nodes 10 and 11 to 14 by switch
void NTPSET(std::string_view NAME, int& STATUS);  // sets 170 and their B-trees 171
void NTPNAM(std::string_view NAME, int& STATUS);  // names 190 and the name tree 191
void NTPDES(std::string_view NAME, int& STATUS);  // descriptions 192
void NTPSEQ(std::string_view NAME, int& STATUS);  // sequences 200
void NTPBND(std::string_view NAME, int& STATUS);  // boundary conditions 50
void NTPICO(std::string_view NAME, int& STATUS);  // initial conditions 250
void NTPDEP(std::string_view NAME, int& STATUS);  // linear dependencies 60
void NTPECC(std::string_view NAME, int& STATUS);  // eccentricities 80
void NTPHNG(std::string_view NAME, int& STATUS);  // hinges 90
void NTPLOD(std::string_view NAME, int& STATUS);  // loads 110 to 113
void NTPMAT(std::string_view NAME, int& STATUS);  // materials 40
void NTPSCT(std::string_view NAME, int& STATUS);  // cross-sections 30
void NTPTRN(std::string_view NAME, int& STATUS);  // transformations 70
void NTPEL(std::string_view NAME, int& STATUS);   // elements 20 and their trees 21
void NTPCBX(std::string_view NAME, int& STATUS);  // crack mesh block tree 520 with its head
void NTPSCO(std::string_view NAME, int& STATUS);  // concept records 700
void NTPSCA(std::string_view NAME, int& STATUS);  // concept attribute records 701
void NTPIEQ(std::string_view NAME, int& STATUS);  // IEQ records 61
// Crack records 500 and crack surfaces 510: STATUS is returned unchecked.
void NTP500(std::string_view NAME, int& STATUS);
void NTP510(std::string_view NAME, int& STATUS);
// Declares TYPE (230 from every caller) as a virtual-array type.
void NTPARR(std::string_view NAME, int TYPE, int& STATUS);
// Composite data 390 and the composite tree 391 with its head.
void NTPGSW(int& STATUS);
// Declares a B-tree node type; its status stays local.
void NTPBTR(int TYPE);

// --- Start-up and record layouts ------------------------------------------------------
// The library's start-up: program switches from NAME, the program name, the
// version and counts of program variables, the current position and the header
// layouts. Settings 141, 142, 143, 131, 132 and 125.
void NCMHED(std::string_view NAME, int VERSION, int NINT, int NREAL, int WPR, int WPP, int CPW);
// Sets the program switches from the program name; an unknown name stops the run.
void SPGSWT(std::string_view NAME);
// Layout routines, run once in this order by the program frame's start-up
// (WPR words per real, WPP words per pointer). Those marked "1 only" stop the
// run for any widths but 1 and 1.
void NCMSET(std::string_view NAME, int WPR, int WPP);  // sets (1 only)
void NCMSEQ(std::string_view NAME, int WPR, int WPP);  // sequences (1 only)
void NCMBND(std::string_view NAME, int WPR, int WPP);  // boundary conditions
void NCMICO(std::string_view NAME, int WPR, int WPP);  // initial conditions (1 only)
void NCMDEP(std::string_view NAME, int WPR, int WPP);  // linear dependencies (1 only)
void NCMECC(std::string_view NAME, int WPR, int WPP);  // eccentricities
// Elements; EMAX is the element-number offset (integer setting 118).
void NCMEL(std::string_view NAME, int WPR, int WPP, int EMAX);
void NCMHNG(std::string_view NAME, int WPR, int WPP);  // hinges
void NCMLOD(std::string_view NAME, int WPR, int WPP);  // load cases, heads, data records
void NCMMAT(std::string_view NAME, int WPR, int WPP);  // materials
void NCMNOD(std::string_view NAME, int WPR, int WPP);  // nodes and their records
void NCMSCT(std::string_view NAME, int WPR, int WPP);  // cross-sections
void NCMTRN(std::string_view NAME, int WPR, int WPP);  // transformations
void NCMARR(std::string_view NAME, int WPR, int WPP);  // clears the virtual-array table (1 only)
void NCM510(std::string_view NAME, int WPR, int WPP);  // crack surfaces
void NCM500(std::string_view NAME, int WPR, int WPP);  // crack records
void NCMCBX(std::string_view NAME, int WPR, int WPP);  // crack mesh blocks
void NCMSCO(std::string_view NAME, int WPR, int WPP);  // concept records (1 only)
void NCMSCA(std::string_view NAME, int WPR, int WPP);  // concept attributes (1 only)

// --- Model file open and program variables -----------------------------------------------
// NEW 1 makes the model structure on a new file (UNIT open, BACKUP NONE); NEW 0
// opens an existing one. NAME (its size set by the caller) and VERSION return
// the program name and version stored in the file. STATUS 0; -2000 when the
// file is not a model file of this format ("VERSION OF MODEL FILE TOO OLD"
// issued); or the input/output status of a file that cannot be made.
void NPGFIL(int UNIT, int BACKUP, int NEW, std::string& NAME, int& VERSION, int& STATUS);
// Reads integer program variable ISLOT into IVAL (when ISLOT >= 1) and real
// variable RSLOT into RVAL (when RSLOT >= 1). A slot beyond the stored count
// stops the run. STATUS -35 when no model file is open.
void GDBVDT(int& IVAL, int ISLOT, float& RVAL, int RSLOT, int& STATUS);
// Writes them; a slot of 0 skips that half.
void PDBVDT(int IVAL, int ISLOT, float RVAL, int RSLOT, int& STATUS);
// Called before the model is saved: counts the save in the model's header
// (and gives a model without an id its id), so that a rollback file can tell
// the save it protects. STATUS -35 when no model file is open.
void stamp_model_save(int& STATUS);

// --- Library services ----------------------------------------------------------------------
// Returns when STATUS is 0 or -12 (a full model file); otherwise, a positive
// input/output status of a failed write included, the system-error stop naming NAME.
void CHKPGE(int STATUS, std::string_view NAME);
// The check after each command (TEXT the command keyword): reports, once, a
// count of fixed buffers that differs from the one expected.
void CHKFIX(std::string_view TEXT);
// Puts the lines of the library's message N (negative) into the message buffer.
void SPGMSG(int N);
// A number that names the current database: it changes when another database
// becomes current and when a model file is opened or made, so that a cache
// kept beside one database's records knows when it no longer applies.
std::int64_t database_identity();
// The identity the database of the directory current in the file system has
// while it is the current database: while a database is made, its directory
// is current before it becomes the current database.
std::int64_t identity_of_directory_current();
// Identification texts of the library, each blank-padded to its caller's size.
void PGIDNT(std::string& SNAME, std::string& TITLE, std::string& VERSION, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);
// Accessors of record families this program does not hold: each stops the run
// with "This routine was missing when linking".
void GTUBIP(int PTR, int ITEM, int& VALUE);
void STUBIP(int PTR, int ITEM, int VALUE);
void GPCHIP(int PTR, int ITEM, int& VALUE);
void SPCHIP(int PTR, int ITEM, int VALUE);
void GPBSIP(int PTR, int ITEM, int& VALUE);
void SPBSIP(int PTR, int ITEM, int VALUE);
void NUMTUB(int& N);
void NUMPCH(int& N);
void NUMPBS(int& N);

// --- Auxiliaries ---------------------------------------------------------------------------
// Missing or duplicate auxiliaries are system errors.
// Makes auxiliary IAUX with its record types; the current database stays current.
void NEWAUX(int IAUX, int& STATUS);
// Makes auxiliary IAUX current; -1 makes the root directory current.
void CURAUX(int IAUX, int& STATUS);
// EXISTS 1 when auxiliary IAUX exists, else 0.
void EXSAUX(int IAUX, int& EXISTS, int& STATUS);
// The auxiliary record of IAUX, NONE when there is none (the root must be current).
void FNDAUX(int IAUX, int& PTR, int& STATUS);

// --- Selections (one per superelement) -------------------------------------------------------
// Makes selection (ISUTP, ISUIN) with its record types; it does not become current.
void NEWSEL(int ISUTP, int ISUIN, int& STATUS);
// Makes the selection current; ISUTP -1 makes the root directory current.
void CURSEL(int ISUTP, int ISUIN, int& STATUS);
// The current selection's pair, or -1 and -1 when none is current.
void WHCSEL(int& ISUTP, int& ISUIN, int& STATUS);
// EXISTS 1 when the selection exists, else 0.
void EXSSEL(int ISUTP, int ISUIN, int& EXISTS, int& STATUS);
// The selection record, NONE when there is none (the root must be current).
void FNDSEL(int ISUTP, int ISUIN, int& PTR, int& STATUS);
// Deletes the selection's database and its record.
void DELSEL(int ISUTP, int ISUIN, int& STATUS);
// The numbers of selection records and of actual-superelement records.
void CNTSEL(int& NSEL, int& NASU, int& STATUS);
// The pair of the ISELSQ-th selection in key order; beyond the count the run stops.
void GSELNO(int ISELSQ, int& ISUTP, int& ISUIN, int& STATUS);

// --- Virtual arrays (25 fixed slots, 1-based indices) ------------------------------------------
// Arrays of any length kept in the model file as trees of records of type 230
// (TYPE -1) or the caller's type, in the current database. An element never
// written reads 0 (pointer arrays NONE); an index below 1 stops the run.
// Fixes array PTR (NONE: an empty array) in the lowest free slot.
void FIXARR(int TYPE, int PTR, int& SLOT, int& STATUS);
// Frees SLOT and returns the array's pointer, which changes as the array grows.
void RELARR(int& PTR, int SLOT, int& STATUS);
// Databases made current before (HOME) and after (RET) each tree walk of
// SLOT: positive a selection (HOME, 0), negative auxiliary -HOME, 0 none.
void SETARS(int SLOT, int HOME, int RET);
void GERARR(int SLOT, int INDEX, float& VALUE);
void PURARR(int SLOT, int INDEX, float VALUE, int& STATUS);
void GEIARR(int SLOT, int INDEX, int& VALUE);
void PUIARR(int SLOT, int INDEX, int VALUE, int& STATUS);
void GEPARR(int SLOT, int INDEX, int& VALUE);
void PUPARR(int SLOT, int INDEX, int VALUE, int& STATUS);
// COUNT pointer elements from index FIRST (NONE where nothing is stored).
void GAPARR(int SLOT, int FIRST, std::span<int> VALUES, int COUNT, int& STATUS);
void PARARR(int SLOT, int FIRST, std::span<const int> VALUES, int COUNT, int& STATUS);
// New real, integer and pointer arrays of N elements, each VALUE (NONE for N <= 0).
void NWRARR(int TYPE, int& PTR, int N, float VALUE, int& STATUS);
void NWNARR(int TYPE, int& PTR, int N, int VALUE, int& STATUS);
void NWIARR(int TYPE, int& PTR, int N, int VALUE, int& STATUS);
// A pointer array of N (0 to 500) elements from VALUES in one node (NONE for 0).
void NWPARR(int TYPE, int& PTR, int N, std::span<const int> VALUES, int& STATUS);
// Deletes array PTR (nothing for NONE).
void DELARR(int TYPE, int PTR);
// Deletes the array fixed in SLOT and frees the slot.
void DELVAR(int SLOT, int& STATUS);

// --- Sequences (type 200, in an auxiliary) ---------------------------------------------------------
// A new empty sequence head.
void NEQSEQ(int& PTR, int& STATUS);
// A new member for ITEM with kind KIND (not 0), in no list.
void NEWSEQ(int ITEM, int KIND, int& PTR, int& STATUS);
// A new member inserted after AFTER (a head or a member).
void INSSEQ(int AFTER, int ITEM, int KIND, int& STATUS);
// Takes the record out of its list.
void RMSEQL(int PTR);
// Deletes an unlinked member (with its two owned records) or an empty head; PTR becomes NONE.
void DELSEQ(int& PTR);
// The member after PTR; NONE when the next record is the head.
void GSQNXT(int PTR, int& NEXT);
// As GSQNXT; for a record in no list a message and NONE.
void GNXSEQ(int PTR, int& NEXT);
// The item and kind of a sequence record.
void GSQDAT(int PTR, int& ITEM, int& KIND);

// --- Key-order access: the record N-th in the order of search key 1, NONE outside 1..count ---
void GSQNOD(int N, int& PTR);
// GSQNOD for the positions FIRST, FIRST + 1, ...: as many nodes as NODES holds
// (a listing's walk); the number delivered, 0 past the last.
int nodes_in_key_order(int FIRST, std::span<int> NODES);
void GSQELM(int N, int& PTR);
void GSQSCT(int N, int& PTR);
void GSQMAT(int N, int& PTR);
void GSQTRN(int N, int& PTR);
void GSQECC(int N, int& PTR);
void GSQLOD(int N, int& PTR);
// The set record after PTR in storage order (PTR NONE: the first); NONE after the last.
void GNXSQR(int& PTR);

// --- Start state ---------------------------------------------------------------------------------
// Brings the library back to its state before NCMHED (for test scenarios).
void reset_model_database();

}  // namespace vantel
