// Memory library: blocks of 32-bit words, and ordered tables kept in them.
//
// All dynamic memory of the array-based code comes from one run-wide arena of
// 32-bit words numbered from 1. A block of N words is handed out as a position
// IPOS: its words are arena words IPOS+1 to IPOS+N, and the position 0 means
// "no block". Positions are plain integers into the arena, never host
// addresses: a live block's words are contiguous and never move, and a
// position that does not lie in the arena is caught rather than followed.
// Freed blocks are reused (best fit), so a long run does not grow without end.
//
// On top of the blocks, the memory B-trees keep entries of NKEY key words, a
// sequence word and NDATA data words in key order: entries are inserted,
// looked up, deleted and visited in order. A tree is known by its header word,
// the position of its control block (0 when there is no tree). One search path
// is shared by every tree, so one operation finishes before the next begins.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vantel {

// Statuses of the memory routines that report one (0 is success).
constexpr int MEMORY_NOT_AVAILABLE = -1;  // an allocation failed; nothing was changed
constexpr int BTREE_NO_ENTRY = -2;        // BTMDEL: no entry with that key and selector
constexpr int BTREE_BAD_LAYOUT = -3;      // BTMNEW: NKEY < 1, NDATA < 0, or nodes too large

// --- Blocks -----------------------------------------------------------------
// Allocates N words; IPOS their position, 0 when N < 1 or the memory is not available.
void MEMALI(int N, int& IPOS);
// The same for callers that keep reals in the words (reals are stored as their 32 bits).
void MEMALR(int N, int& IPOS);
// The same for the record file system's buffer pool.
void MEMALW(int N, int& IPOS);
// Frees the block at IPOS and sets IPOS to 0; nothing happens when IPOS is 0.
void MEMFRI(int& IPOS);
// The same for a block allocated with MEMALR.
void MEMFRR(int& IPOS);
// Identification texts of the library, each blank-padded to its caller's size.
void MEMIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Words of the arena -----------------------------------------------------
// Arena word W (the block at IPOS holds words IPOS+1..IPOS+N). A word that is
// not in the arena is a system error.
std::int32_t& memory_word(int W);
// Words IPOS+1..IPOS+N, which must lie inside one live block, as one
// contiguous span that stays valid until that block is freed. Hot loops take
// the span once and index it instead of calling memory_word per word.
std::span<std::int32_t> memory_block(int IPOS, int N);

// --- Memory B-trees -----------------------------------------------------------
// Selector (DATA1) of a search: 0 any entry with the key (the last one when
// several), s > 0 the entry with sequence word s, -2 before every entry with
// the key, -1 after every one of them.

// Creates an empty tree: control block and empty root leaf. IUNIQ non-zero
// makes keys unique; NSLOT 0 gives nodes of 22 entries (other values are not
// used). On failure TREE keeps its value and the status is returned.
int BTMNEW(int& TREE, int NKEY, int NDATA, int IUNIQ, int NSLOT);
// Inserts KEY with DATA after every entry with the same key. IINS 1 when
// inserted, 0 when the tree is unique and holds the key, -1 when memory for a
// split is not available; in the last two cases the tree is unchanged.
void BTMINS(int TREE, std::span<const int> KEY, std::span<const int> DATA, int& IINS);
// Looks up KEY with selector DATA1 (a negative DATA1 is first set to 0). When
// found: IFOUND 1, DATA1 the sequence word, DATA the data words; else IFOUND 0.
void BTMGET(int TREE, std::span<const int> KEY, int& DATA1, std::span<int> DATA, int& IFOUND);
// The first entry of the tree into KEY, DATA1 and DATA; IFOUND 0 when the tree
// is empty (KEY then holds the undefined integer marker and DATA1 0).
void BTMFST(int TREE, std::span<int> KEY, int& DATA1, std::span<int> DATA, int& IFOUND);
// The first entry after KEY and selector DATA1 (negative taken as 0, which
// means after every entry with the key) into KEY, DATA1 and DATA; IFOUND 0 at
// the end of the tree, with the outputs unchanged.
void BTMNXT(int TREE, std::span<int> KEY, int& DATA1, std::span<int> DATA, int& IFOUND);
// Deletes the entry with KEY and selector DATA1 (negative taken as 0). Returns
// BTREE_NO_ENTRY, with the tree unchanged, when there is no such entry.
int BTMDEL(int TREE, std::span<const int> KEY, int DATA1);
// Frees every node and the control block and sets TREE to 0; nothing when it is 0.
void BTMFRE(int& TREE);

// --- Run state ----------------------------------------------------------------
// Gives every block back and forgets all positions (start of a run or test scenario).
void memory_reset();
// Number of live blocks.
int memory_block_count();
// Test hook: the next N allocations succeed and every later one fails, until
// memory_fail_after(-1) or memory_reset().
void memory_fail_after(int N);

}  // namespace vantel
