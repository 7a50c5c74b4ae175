// The record file system: the whole model database in one direct-access
// model file of equal pages, cached page by page in a pool of buffers.
//
// The model file is made of 65,536-byte records (pages) of 16,384 32-bit
// little-endian words, numbered from 1; record 1 is the root directory page.
// A directory page declares record types and lists the records that hold each
// type's data; one directory is current at a time. Pages are read into the
// buffer pool on demand and written back only when a changed page is replaced
// or the model is saved. Every place in a page is handed out as a word address
// of the run-wide word arena (support/memory.h): callers read and write pool
// words through those addresses while the page is fixed or until their next
// file-system call. Failures after start-up end the run with the system-error
// stop, except the statuses listed with each routine, which are returned after
// a severity-2 message.
#pragma once

#include <string>

namespace vantel {

// The null reference of the whole model database.
constexpr int NONE() { return -1; }

// --- Start and save -------------------------------------------------------------
// Starts the file system; the storage sizes (bytes) must be 4, 4, 4, 4, 4 and 8.
// The pool is made on the first call of the run; every call empties it unwritten.
void FILSYS(int IBYTE, int I2BYTE, int I4BYTE, int RBYTE, int R4BYTE, int R8BYTE);
// MODE 1 sets the default pool size to max(N, 50) pages; MODE 2 returns the size to use.
void FSSIZE(int MODE, int& N);
// Identification texts of the file system, each blank-padded to its caller's size.
void FSYIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);
// Makes a new, empty model file on UNIT (BACKUP must be NONE): record 1 becomes
// an unmade root page. STATUS 0, or the input/output status of a failed write.
void NITFIL(int UNIT, int BACKUP, int& STATUS);
// Writes every changed page back (data pages, then directories, the root last)
// and flushes the file to disk; nothing leaves the pool.
void SAVFIL();
// While MOST is above 0, the pool takes a free buffer (memory the system has
// not given the run before) only while fewer than MOST buffers are in use;
// past that it replaces a page as a full pool does. 0 lifts the bound. For a
// job that makes page after page and comes back to few of them before they
// are written anyway: the first touch of fresh memory costs more than the
// earlier write.
void bound_fresh_buffers(int MOST);
// The bound of a job that goes through its pages once each (READ of an
// interface file, the tables of PRINT NODE and ELEMENT): 256 buffers, 16 MiB.
constexpr int kOnePassFreshBuffers = 256;
// Bounds the pool's fresh buffers to MOST for the scope, and lifts the bound
// when the scope ends, however it ends.
class FreshBufferBound {
public:
    explicit FreshBufferBound(int MOST) { bound_fresh_buffers(MOST); }
    FreshBufferBound(const FreshBufferBound&) = delete;
    FreshBufferBound& operator=(const FreshBufferBound&) = delete;
    ~FreshBufferBound() { bound_fresh_buffers(0); }
};
// True once, in this run, a model page could not be read or written, a page
// read was found inconsistent, or a file-system operation stopped the run: the
// pages in the pool are then no state to save, and the model file is left
// with its last save. FILSYS clears it.
bool model_state_in_doubt();
// Marks the pages in the pool as no state to save (see model_state_in_doubt).
void doubt_model_state();

// --- Model files that cannot be opened as they are ------------------------------
// True when the model file on UNIT is a new model whose first save never
// completed: an empty file, or one whose rollback file marks it unfinished.
bool model_never_completed(int UNIT);
// Removes the rollback file of the model file on UNIT, if there is one.
void remove_rollback_file(int UNIT);
// 0 when the model file on UNIT and its directory (where its rollback file is
// made) can be written; otherwise the input/output status, and FILE names the
// file that cannot be written.
int model_file_writable(int UNIT, std::string& FILE);

// --- Pages and buffers ----------------------------------------------------------
// Fixes (pins) the buffer that holds the N words from word address A; fixes nest.
void FIXBUF(int A, int N);
// Releases one fix of that buffer; nothing happens when it is not fixed.
void RELBUF(int A, int N);
// Marks that buffer as changed, so that it is written back.
void CNGBUF(int A, int N);

// --- Scratch areas --------------------------------------------------------------
// Lends a whole buffer page (N, 1..16384, is the size wanted) and returns the
// word address A of its first word; it stays fixed until RELSCR.
void SIZSCR(int N, int& A);
// Takes the scratch area at A back.
void RELSCR(int A);

// --- Directories ----------------------------------------------------------------
// Makes a new directory of kind KIND on UNIT; returns its record number (1 for
// the root of a new file), or -1 with STATUS set (the allocation's status).
int NEWDIR(int UNIT, int BACKUP, int KIND, int& STATUS);
// Makes the directory in RECORD current; returns its KIND and its neighbours in
// the directory ring (NONE for the root). STATUS -38 for an unmade root, or the
// status of a failed read; the previous directory then stays current.
void CURDIR(int UNIT, int BACKUP, int RECORD, int& KIND, int& PREV, int& NEXT, int& STATUS);
// Deletes the directory in RECORD with every record it lists. STATUS is the
// status of a failed read of its page.
void DELDIR(int UNIT, int BACKUP, int RECORD, int& STATUS);

// --- Record types (in the current directory) -------------------------------------
// Declares TYPE: MODE 0 must exist, 1 must not exist, 2 either; options VAR
// (variable length), SELF (self pointer), LINKS (two-way list), TREE; NKEYS
// 0..63 search keys; SPLIT must be 0. STATUS -12 directory page full, -35 no
// current directory.
void NEWTYP(int TYPE, int MODE, int VAR, int SELF, int LINKS, int TREE, int NKEYS, int SPLIT,
            int& STATUS);
// NOTFOUND 1 when TYPE is not declared; otherwise 0 and its options.
void GETTYP(int TYPE, int& NOTFOUND, bool& VAR, bool& SELF, bool& LINKS, bool& TREE, int& NKEYS,
            int& SPLIT);

// --- Instance lists and trees ---------------------------------------------------
// Links kept in data words of variable-length instances of TYPE (word offsets
// from 0): OFFN/OFFP next and previous; PAR, A, B parent and the two children.
// Damaged links end the run before anything is changed.
// Puts NEW (in no list) into the list right after AFTER.
void INSTWL(int TYPE, int OFFN, int OFFP, int AFTER, int NEW);
// Takes ELEM out of its list; its links become NONE.
void REMTWL(int TYPE, int OFFN, int OFFP, int ELEM);
// The instance after CUR in pre-order (node, A subtree, B subtree); NONE after the last.
void TRNXPR(int TYPE, int PAR, int A, int B, int CUR, int& NEXT);
// The same walk with CUR's A subtree skipped.
void TRNXPS(int TYPE, int PAR, int A, int B, int CUR, int& NEXT);
// Post-order walk: with FIRST not 0 (then set to 0), NEXT is the first instance
// under the root CUR; otherwise the instance after CUR, NONE after the root.
void TRNXPO(int TYPE, int PAR, int A, int B, int& FIRST, int CUR, int& NEXT);
// Deletes every instance of the tree under ROOT, ROOT last.
void TRDELT(int TYPE, int PAR, int A, int B, int ROOT);

// --- Start state ----------------------------------------------------------------
// Gives the pool back and forgets everything, as before the first FILSYS of a
// run (for test scenarios; call it before memory_reset()).
void reset_record_files();

}  // namespace vantel
