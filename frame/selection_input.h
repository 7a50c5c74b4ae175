// Selection input: the one way commands let the user choose a group of
// model items, and the downward expansion of a set's members.
//
// Kinds mask: 1 points (120), 2 lines (130), 4 surfaces (140), 8 bodies
// (150), 16 nodes (10), 32 elements (20), 64 shapes (160), 128 springs,
// dampers and masses (210), 4096 superelements (1000), 8192 parameters
// (180); materials, sections and transformations (256, 512, 1024) cannot be
// selected. Nodes and elements are members of auxiliary 1, the model's mesh.
// Expansion option: 1 bodies to surfaces, 2 surfaces to lines, 4 lines to
// points, 8/16/32 bodies/surfaces/lines to elements, 64/128/256/512/1024
// bodies/surfaces/lines/points/elements to nodes, 2048 surfaces to their
// neighbour elements instead of their own.
#pragma once

namespace vantel {

// --- Selection ---------------------------------------------------------------------------------
// ISET a new closed set of what the user chose (NONE for END at once or an
// interrupt before anything was chosen). IPROMPT 0 makes the prompt from the
// kinds; ILIST not 0 allows the whole language (names, masks, named sets,
// keywords, a bracketed list with INCLUDE and EXCLUDE), 0 one name or END.
void PF3GEO(int MASK, int IPROMPT, int ILIST, int& ISET, int OPT);
// The menu at which PF3GEO(MASK, ..., ILIST, ...) reads its first answer; a
// journal line answering it with a name quotes the name by this menu
// (journal_name, frame/item_names.h).
int selection_first_menu(int MASK, int ILIST);
// PF3GEO for points, lines, surfaces, bodies and nodes (each chosen when not
// 0) without expansion.
void SELGEO(int IPNT, int ILIN, int ISUR, int IBOD, int INOD, int IPROMPT, int ILIST, int& ISET);
// The all-of-kind flags of the last selection: K 1 points, 2 lines, 3
// surfaces, 4 bodies; 1 when its first answer was that kind's ALL-...-INCLUDED.
int all_of_kind_flag(int K);

// --- Expansion ------------------------------------------------------------------------------------
// Expands the members of ISET downwards by OPT (below 1 nothing), adding the
// member types the steps need. K1 to K5 are the expansion helpers' arguments
// of the callers (1, 1, 2, 1, 0 adding; 1, 1, 2, 0, 1 removing); the helpers
// of this system always add into the set and take none of them.
void EXPSET(int ISET, int OPT, int K1, int K2, int K3, int K4, int K5);

}  // namespace vantel
