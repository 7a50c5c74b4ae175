// The two crack sets of a cracked superelement: "SLAVE01 " with the nodes on
// the box faces that lie on the crack's top surfaces (1 and 3) and "CRACKBOT"
// with those on its bottom surfaces (2 and 4), each with every element
// connected to those nodes.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// Makes both sets in selection SEL from the NBOX boxes of the box list
// BOXLIST (its four virtual integer arrays) for crack record CRK. A node goes
// into the first set that reaches it; an element into every set one of whose
// nodes it uses. STATUS 0 or the database status.
void CRCSET(int SEL, int CRK, std::span<const int> BOXLIST, int NBOX, int& STATUS);
// Frees NAME for a set the crack mesh makes: a set of that name that holds no
// node and no element any more (the mesh it was made for is deleted) goes; a
// set that still holds some keeps its name.
void free_crack_set_name(std::string_view NAME);

}  // namespace vantel
