// The DXF library's two small services: the doubly linked list that holds
// every collection of the library (entities, blocks, vertices, attributes,
// table records, names), and the reports of reading problems to the library's
// error files.
//
// A list does not own its items: each node holds a reference to an item and
// an item type chosen by the caller, and whoever empties a list releases the
// items by their type. A list that holds nodes always has a current node;
// every insertion and removal sets it. Walk a list with ll_move(list, 0), then
// ll_current_item / ll_current_type and ll_move(list, 2) while it answers 2.
//
// Reports go to the error log TGERR.DAT in the folder that the environment
// variable TGLINK names plus "\MSG\", with the text that the message file
// TGMSG.DAT there gives for the keyword (one message a line: the keyword, a
// blank or a tab, the text). Every report is written as whole lines, also
// when the keyword has no text; without TGLINK, or when the folder or the log
// cannot be opened, the report is dropped and reading goes on. Memory errors
// go to tgerr.dat directly in the TGLINK folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantel {

struct LlNode {
    void* data = nullptr;     // the item; not owned by the list
    std::int16_t type = 0;    // item type chosen by the caller
    LlNode* previous = nullptr;
    LlNode* next = nullptr;
};

struct LlList {
    LlNode* first = nullptr;
    LlNode* last = nullptr;
    LlNode* current = nullptr;
    std::int32_t count = 0;
};

// One reading problem, as the DXF data area keeps it for the import log:
// the keyword, where it was found (routine), its number and the file's line
// (0 when it belongs to no line). A fault of the file itself (a drawing cut
// short or damaged) also says in TEXT what was found or expected there, for
// the user; the library's other reports have no text.
struct DxfReport {
    std::string keyword;
    std::string location;
    int number = 0;
    long line = 0;
    std::string text;
};

// --- Lists ----------------------------------------------------------------------
// A new empty list, or none after the memory error "ll_create_list".
LlList* ll_create_list();
// Inserts a node for DATA and TYPE: POSITION 0 before the first node, 2 after
// the current one, 3 before the current one, any other value after the last;
// the new node becomes current. 1, or 0 (list unchanged) when no node could be made.
int ll_add_list_item(LlList& list, int position, void* data, std::int16_t type);
// Moves the current node: 0 first (result 0), 1 last (1), 2 next (2; from the
// last node it wraps to the first, 0), 3 previous (3; from the first it wraps
// to the last, 1); an empty list answers 1; another WHERE moves nothing and is returned.
int ll_move(LlList& list, int where);
// The current node's item (none when the list is empty) and item type (0).
void* ll_current_item(const LlList& list);
std::int16_t ll_current_type(const LlList& list);
// The number of nodes.
std::int32_t ll_item_count(const LlList& list);
// Unlinks a node and returns its item (none when there is no such node; the
// list is unchanged): WHICH 0 the first, 1 the last, 2 the one after the
// current, 3 the one before it, else the current node. THEN makes current 0
// the first, 1 the last, 2 the successor (of the removed node when it was the
// current one; the first when there is none), 3 the predecessor (the last).
void* ll_remove_item(LlList& list, int which, int then);
// Releases the list header when the list is empty (0); 8 and nothing done
// when it still holds nodes.
int ll_delete_list(LlList* list);

// --- Texts and reals ----------------------------------------------------------------
// An empty text with room for LENGTH characters (LENGTH taken as a 16-bit
// number), or none after the memory error "tg_create_char_array".
std::optional<std::string> tg_create_char_array(int length);
// One real set to 0, or none after the memory error "tg_create_rnumber".
double* tg_create_rnumber();

// --- Error files --------------------------------------------------------------------
// Writes KEYWORD with its message text, then "Location: <LOCATION> Error Nr:
// <NUMBER>", to the error log; 0, or the status of closing the message file.
int tg_report_error(std::string_view keyword, int number, std::string_view location);
// Appends "Memory Error: <ROUTINE>" to the memory-error log.
void tg_report_memory_error(std::string_view routine);

}  // namespace vantel
