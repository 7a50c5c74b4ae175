// The library's doubly linked list, and its constructors of texts and reals.
#include <new>

#include "dxf/reader/dxf_lists.h"

namespace vantel {

LlList* ll_create_list() {
    LlList* list = new (std::nothrow) LlList;
    if (list == nullptr) tg_report_memory_error("ll_create_list");
    return list;
}

// Position 0 puts the node at the head, 2 after the current node and 3 before it; another value
// appends at the tail, and an empty list ignores the position. The new node becomes current, so
// repeated calls with 2 keep their order. A result of 0 means no memory: the list is unchanged and
// the data stays with the caller.
int ll_add_list_item(LlList& list, int position, void* data, std::int16_t type) {
    LlNode* node = new (std::nothrow) LlNode;
    if (node == nullptr) {
        tg_report_memory_error("ll_add_list_item");
        return 0;
    }
    node->data = data;
    node->type = type;
    if (list.first == nullptr) {
        list.first = list.last = node;
    } else {
        // The neighbours the new node goes between.
        LlNode* before = list.last;
        LlNode* after = nullptr;
        if (position == 0) {
            before = nullptr;
            after = list.first;
        } else if (position == 2) {
            before = list.current;
            after = before->next;
        } else if (position == 3) {
            after = list.current;
            before = after->previous;
        }
        node->previous = before;
        node->next = after;
        if (before != nullptr) before->next = node;
        else list.first = node;
        if (after != nullptr) after->previous = node;
        else list.last = node;
    }
    list.current = node;
    ++list.count;
    return 1;
}

// The result tells where the move ended. A step past the tail wraps to the head and gives 0, a
// step before the head wraps to the tail and gives 1, so a loop stepping with 2 has gone round
// once it gets 0. An empty list gives 1.
int ll_move(LlList& list, int where) {
    if (list.first == nullptr) return 1;
    switch (where) {
    case 0:
        list.current = list.first;
        return 0;
    case 1:
        list.current = list.last;
        return 1;
    case 2:
        if (list.current->next == nullptr) {
            list.current = list.first;
            return 0;
        }
        list.current = list.current->next;
        return 2;
    case 3:
        if (list.current->previous == nullptr) {
            list.current = list.last;
            return 1;
        }
        list.current = list.current->previous;
        return 3;
    default:
        return where;
    }
}

void* ll_current_item(const LlList& list) { return list.current != nullptr ? list.current->data : nullptr; }

std::int16_t ll_current_type(const LlList& list) { return list.current != nullptr ? list.current->type : 0; }

std::int32_t ll_item_count(const LlList& list) { return list.count; }

// Deletes the node but hands its data pointer back, still to be released by whoever owns it. THEN
// counts from the old current node, not from the removed one. An empty list or a missing neighbour
// gives null and changes nothing.
void* ll_remove_item(LlList& list, int which, int then) {
    if (list.first == nullptr) return nullptr;
    LlNode* node = nullptr;
    switch (which) {
    case 0: node = list.first; break;
    case 1: node = list.last; break;
    case 2: node = list.current->next; break;
    case 3: node = list.current->previous; break;
    default: node = list.current; break;
    }
    if (node == nullptr) return nullptr;

    // The neighbours of the node that the new current node is taken from.
    const LlNode* anchor = node == list.current ? node : list.current;
    LlNode* successor = anchor->next;
    LlNode* predecessor = anchor->previous;
    if (node->previous != nullptr) node->previous->next = node->next;
    else list.first = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    else list.last = node->previous;
    // The removed node may itself be a neighbour of the current one, so the node beyond it takes
    // its place. With A, B, C and A current, removing the next node (B) with THEN 2 makes C
    // current.
    if (successor == node) successor = node->next;
    if (predecessor == node) predecessor = node->previous;

    void* data = node->data;
    delete node;
    // The current pointer must go with the last node, since ll_current_item tests it for null.
    if (--list.count == 0) {
        list.first = list.last = list.current = nullptr;
        return data;
    }
    switch (then) {
    case 0: list.current = list.first; break;
    case 1: list.current = list.last; break;
    case 2: list.current = successor != nullptr ? successor : list.first; break;
    case 3: list.current = predecessor != nullptr ? predecessor : list.last; break;
    default: list.current = list.first; break;
    }
    return data;
}

int ll_delete_list(LlList* list) {
    if (list == nullptr) return 0;
    // The list cannot release data it knows only as untyped pointers, so a list with items is
    // refused with 8; empty it through ll_remove_item first.
    if (list->count != 0) return 8;
    delete list;
    return 0;
}

std::optional<std::string> tg_create_char_array(int length) {
    const auto room = static_cast<std::int16_t>(length);
    std::string text;
    try {
        text.reserve(room > 0 ? static_cast<std::size_t>(room) + 1 : 1);
    } catch (const std::bad_alloc&) {
        tg_report_memory_error("tg_create_char_array");
        return std::nullopt;
    }
    return text;
}

double* tg_create_rnumber() {
    double* number = new (std::nothrow) double(0.0);
    if (number == nullptr) tg_report_memory_error("tg_create_rnumber");
    return number;
}

}  // namespace vantel
