// The two crack sets of a cracked superelement: "SLAVE01 " with the nodes on
// the box faces that lie on the crack's top surfaces (1 and 3) and "CRACKBOT"
// with those on its bottom surfaces (2 and 4), each with every element
// connected to those nodes.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// Makes both sets of nodes and elements of superelement SEL, named sets of
// the model whose groups of auxiliary SEL hold them, from the NBOX boxes of
// the box list BOXLIST (its four virtual integer arrays) for crack record
// CRK. A node goes into the first set that reaches it; an element into every
// set one of whose nodes it uses. STATUS 0, -1 when a name is taken (see
// crack_set), or the database status. Selection SEL is current on return.
void CRCSET(int SEL, int CRK, std::span<const int> BOXLIST, int NBOX, int& STATUS);
// The set NAME of the current directory for a set the crack mesh of
// superelement SEL makes: the set of that name when it holds no node and no
// element of SEL (any more: the mesh it was made for is deleted), its node
// and element groups of SEL gone and those of other superelements kept, or
// else a new set of that name. When the name is taken by a set that still
// holds some of SEL, or by another item, message "THE NAME ... IS ALREADY
// DEFINED" (severity 1), STATUS -1 and NONE.
int crack_set(std::string_view NAME, int SEL, int& STATUS);

}  // namespace vantel
