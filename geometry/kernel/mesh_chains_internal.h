// The chain walks shared by the per-kind members of the node-pointer and
// mesh chains and by mesh removal (geometry kernel only).
#pragma once

#include <string_view>

namespace vantel::mesh_chains {

// Words of a node-pointer entry (type 230, 5 words); file-format positions.
inline constexpr int kEntryWords = 5;
inline constexpr int kEntryCount = 0;
inline constexpr int kEntryKey = 1;
inline constexpr int kEntryNext = 2;
inline constexpr int kEntryArray = 3;
inline constexpr int kEntryPointFlag = 4;

// Words of a mesh-chain record (type 230, 11 words); file-format positions.
inline constexpr int kMeshCount = 0;
inline constexpr int kMeshKey = 3;
inline constexpr int kMeshNext = 4;
inline constexpr int kMeshCount2 = 6;
inline constexpr int kMeshArray2 = 7;
inline constexpr int kMeshOwnerKind = 8;
inline constexpr int kMeshOwner = 9;
inline constexpr int kMeshArray = 10;

// An item kind that keeps chains: its record type, the bound of its word
// accesses (0: the instance's length), its head words (-1: no mesh chain) and
// the name its store reports under.
struct ItemChains {
    int type;
    int bound;
    int node_head;
    int mesh_head;
    std::string_view store_name;
};

const ItemChains& body_chains();
const ItemChains& surface_chains();
const ItemChains& line_chains();
const ItemChains& point_chains();
const ItemChains& spring_chains();

// The node-pointer entry of KEY (NONE when none); PREV its predecessor (NONE when first).
int find_entry(const ItemChains& item, int ip, int key, int& prev);
// Appends ENTRY (its next word NONE) at the end of the item's node-pointer chain.
void append_entry(const ItemChains& item, int ip, int entry);
// Count and array of an entry.
int entry_count(int entry);
int entry_array(int entry);
// Entry of KEY with count N and array IPARR, made when missing (IERR as PNPBOD).
void store_entry(const ItemChains& item, int ip, int key, int iparr, int n, int& ierr);
// Deletes the entry of KEY with its array.
void delete_entry(const ItemChains& item, int ip, int key);
// The mesh-chain record after ICUR (ICUR NONE: the first).
int next_mesh_record(const ItemChains& item, int ip, int icur);
// Deletes mesh-chain record IPREC with its arrays and relinks the chain.
void delete_mesh_record(const ItemChains& item, int ip, int iprec);
// The same for RECORD known to follow PREV in the chain (PREV NONE: the first).
void delete_mesh_record_after(const ItemChains& item, int ip, int prev, int record);

}  // namespace vantel::mesh_chains
