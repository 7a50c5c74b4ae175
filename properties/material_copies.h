// Property data on the elements of the finite-element model.
//
// The engineer defines materials on the geometry side (auxiliary 1), while
// elements refer to materials, sections and transformations of the model's
// own mesh (selection 1). This layer makes and refreshes the mesh's copy of a
// material with the chain of materials linked to it, finds or makes the
// section that carries one shell thickness, and clears one element attribute
// on every element an item meshed. The callers store the results on the
// elements themselves (element item 7 the material, 8 the sections).
#pragma once

#include <span>
#include <unordered_map>

#include "modeldb/model_database.h"

namespace vantel {

// --- The mesh's database --------------------------------------------------------------------
// Runs ACTION with selection 1, the model's mesh, current (not when it cannot
// be made current), then makes auxiliary 1 current again.
template <typename Action>
void in_mesh_selection(Action action) {
    int status = 0;
    CURSEL(1, 0, status);
    if (status == 0) action();
    CURAUX(1, status);
}

// --- Material copies -------------------------------------------------------------------------
// IFEMAT = the copy in selection ISEL of geometry material IGMAT, found by its
// number or made with its transformation, name and item-116 chain. IUPD not 0
// overwrites an existing copy and the copies chained to it (appending copies
// where the copy's chain is the shorter). Entered and left with auxiliary 1
// current; a failing database status ends it (IFEMAT as far as it got).
void XFRMAT(int IGMAT, int& IFEMAT, int IUPD, int ISEL);
// The copy in selection 1 of geometry material MATERIAL brought up to date.
void refresh_copy(int MATERIAL);
// Rewrites MATERIAL with NUMBER, TYPE and the first COUNT of VALUES. A count
// other than the stored one replaces the record by one of the new size, with
// its references, name and chain carried over (MATERIAL changes); that is
// refused with STATUS -1 while the material is in use. STATUS as PMATP else.
void rewrite_material(int& MATERIAL, int NUMBER, int TYPE, std::span<const float> VALUES, int COUNT,
                      int& STATUS);
// True when MATERIAL has no users and no owner, so its record may be replaced.
bool material_resizable(int MATERIAL);

// --- Thickness sections ------------------------------------------------------------------------
// ISECT = the kind-8 section of selection 1 carrying thickness T: one made
// after the last section of another kind, or a new one. Leaves auxiliary 1 current.
void THKSCT(float T, int& ISECT);
// The kind-8 sections after the last section of another kind, read once for
// a transfer that looks up many thicknesses while nothing else makes or
// deletes sections; each look-up then answers as THKSCT would.
class ThicknessSections {
public:
    // As THKSCT; the first call reads the sections.
    void find(float T, int& ISECT);

private:
    bool loaded_ = false;
    int last_number_ = 0;  // number of the section last in sequence, 0 for none
    std::unordered_map<float, int> by_value_;
};

// --- Mesh records of an item ------------------------------------------------------------------------
// The mesh-chain record of item IP (KIND 130 line, 140 surface, 150 body, 210
// spring/damper/mass) that the item's own mesh made; NONE when it has none.
int own_mesh_record(int IP, int KIND);

// --- Cleared element attributes ------------------------------------------------------------------
// Sets element item ICODE to NONE on every element the item meshed (the
// section, item 8, of a line's beam elements by its first slot; the per-node
// attributes 8 to 12 of other elements in all their node slots). Points have
// no elements of their own.
void CLPPNT(int IPNT, int ICODE);
void CLPLIN(int ILIN, int ICODE);
void CLPSUR(int ISUR, int ICODE);
void CLPBOD(int IBOD, int ICODE);
void CLPSDM(int ISDM, int ICODE);
// The same under the names DELETE PROPERTY uses.
void CLRELN(int ILIN, int ICODE);
void CLRESU(int ISUR, int ICODE);
void CLREBO(int IBOD, int ICODE);
void CLRESD(int ISDM, int ICODE);

}  // namespace vantel
