// The record types of the mesh generator: the topology object (the logical
// grid of one surface or body mesh) and the surface boundary list.
//
// Their type numbers and record lengths are fixed at start-up by the record
// layouts; every field is one word, because the model database accepts only
// one word per integer and per real (any other size stops the run).
#pragma once

#include <string_view>

namespace vantel {

// --- Layouts (start-up; NAME the program name, not used) ------------------------------
// Topology object: type 605, 31 words.
void NCMTPO(std::string_view NAME, int NWI, int NWR);
// Boundary list: type 608, 28 words.
void NCMTBL(std::string_view NAME, int NWI, int NWR);

// --- Type numbers and lengths ----------------------------------------------------------
int topology_object_type();
int topology_object_length();
int boundary_list_type();
int boundary_list_length();

}  // namespace vantel
