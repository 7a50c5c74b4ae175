/*
 * Makes the single finite element of a spring, damper or mass item and meshes the crack block of a
 * superelement, together with the properties and materials these elements need. ELMSDM gets a node
 * for each point of the item, makes the element, stores the node array and a mesh record on the
 * item and then calls XFRSDM, which finds the element again through that record. ELMCRK asks for a
 * superelement, checks its crack record and materials and calls CRACKM, with a restore point
 * guarding the changes. All of them switch between the mesh of a superelement and the geometry
 * with to_mesh and to_geometry, and the item records are read and written on the geometry side.
 */
#include "mesh/springs/spring_meshing.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/abandoned_journal_line.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/crack_messages.h"
#include "crack/mesher/crack_mesher.h"
#include "crack/mesher/crack_sets.h"
#include "frame/property_records.h"
#include "frame/prompts.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/mesh_numbering.h"
#include "modeldb/crack_records.h"
#include "modeldb/element_sequence.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/restore_point.h"
#include "modeldb/sets.h"
#include "modeldb/single_use_accessors.h"
#include "modeldb/superelement_tree.h"
#include "properties/material_copies.h"
#include "properties/transfer/boundary_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;

namespace {

constexpr int kElementType = 20;
constexpr int kNodeType = 10;
constexpr int kMaterialItem = 7;
constexpr int kTransformationItem = 3;
constexpr int kEccentricityItem = 9;
constexpr int kPropertyChainItem = 137;
// The status by which NEWECC tells that a record number is taken; XFRSDM then tries the next
// number instead of giving up.
constexpr int kEccentricityInUse = -1080;

// Element type and node count by kind code 1 to 8.
struct SpringType {
    int type;
    int nodes;
};
// Indexed by kind - 1, so kind 3 takes the third entry, type 40 with 2 nodes. The kind must be
// checked against 1 to 8 before the lookup.
constexpr std::array<SpringType, 8> kSpringTypes{{
    {18, 1}, {16, 2}, {40, 2}, {19, 1}, {17, 2}, {13, 2}, {11, 1}, {12, 2},
}};

// CRACKM's status of a block or counts it refused, and of a mesh it made
// with an element turned inside out.
constexpr int kRefused = -1;
constexpr int kInsideOut = -2;

// Overwrites status, also with 0 on success. A caller that must keep an earlier error has to
// switch with another variable, as point_node does with back.
bool to_mesh(int key, int& status) {
    CURSEL(key, 0, status);
    return status == 0;
}
bool to_geometry(int& status) {
    CURAUX(1, status);
    return status == 0;
}

void closing(const std::string& name, std::string_view how) {
    MSGPUT("Mesh on " + name + std::string(how));
    MSGUSE(0);
}

// NODE: the node of point IPNT for KEY, made at the point and given to it
// when it has none.
bool point_node(int ipnt, int key, int& node, int& status) {
    int count = 0;
    GNPPNT(ipnt, key, count);
    if (count > 0) {
        std::array<int, 1> have{NONE()};
        GNAPNT(ipnt, key, 1, 1, have);
        node = have[0];
        // A point can have a count and still hold NONE in its first entry; it is then treated like
        // a point without a node and gets a new one.
        if (node != NONE()) return true;
    }
    std::array<float, 3> xyz{};
    // Read before the switch to the mesh, while the geometry is still current.
    GPNTCO(ipnt, xyz);
    if (!to_mesh(key, status)) return false;
    create_mesh_node(xyz, node, status);
    if (status == 0) PNODW2(node, w::kPointType, ipnt);
    // The way back is taken even when the node could not be made, because callers go on in the
    // geometry. The separate status keeps the first error from being overwritten by a successful
    // switch.
    int back = 0;
    to_geometry(back);
    if (status == 0) status = back;
    if (status != 0) return false;
    // The point gets its reference last, after both the node and the switch back have succeeded.
    PNAPNT(ipnt, key, 1, 1, std::array<int, 1>{node});
    return true;
}

bool write_array(const std::vector<int>& values, int& array, int& status) {
    array = NONE();
    NWPARR(w::kArrayType, array, static_cast<int>(values.size()), values, status);
    return status == 0;
}

}  // namespace

// --- Springs, dampers and masses ------------------------------------------------------------

void ELMSDM(int ISDM, int KEY, int& STATUS) {
    STATUS = 0;
    int word1 = 0, iname = NONE(), kind = 0, p1 = NONE(), p2 = NONE();
    GSDMDT(ISDM, word1, iname, kind, p1, p2);
    std::string name(8, ' ');
    // Goes in as the room in the buffer and comes back as the length of the name. The clamp keeps
    // the resize within the buffer: 5 leaves five characters, -1 none, and 12 leaves eight.
    int nchar = static_cast<int>(name.size());
    if (iname != NONE()) GDANAM(iname, name, nchar);
    else nchar = 0;
    name.resize(static_cast<std::size_t>(std::clamp(nchar, 0, static_cast<int>(name.size()))));

    int have = NONE(), count = 0;
    GNPSDM(ISDM, KEY, have, count);
    // An item that already has nodes for KEY is left alone with STATUS 0 and no message, so
    // meshing twice does not make a second element.
    if (count > 0) return;
    // An element of an unknown type is never made.
    if (kind < 1 || kind > static_cast<int>(kSpringTypes.size())) {
        MSGPUT(" ILLEGAL ELEMENT TYPE ON SPRING/DAMPER");
        MSGUSE(-1);
        STATUS = 1;
        closing(name, " failed");
        return;
    }
    const int type = kSpringTypes[static_cast<std::size_t>(kind - 1)].type;
    // Switches back with a status of its own, so STATUS still holds the cause of the failure when
    // ELMSDM returns.
    const auto failed = [&] {
        int back = 0;
        to_geometry(back);
        closing(name, " failed");
    };

    std::vector<int> nodes;
    // The order p1, p2 becomes the node order of the element. An item with one point gives one
    // node, and one with neither ends below with STATUS -1.
    for (const int point : {p1, p2}) {
        if (point == NONE()) continue;
        int node = NONE();
        if (!point_node(point, KEY, node, STATUS)) return failed();
        nodes.push_back(node);
    }
    if (nodes.empty()) {
        STATUS = -1;
        return failed();
    }

    if (!to_mesh(KEY, STATUS)) return failed();
    int elements = 0;
    NUMELM(elements);
    int external = 0, second = 0, internal = 0, last = NONE();
    GELSEQ(elements, external, second, internal, last);
    // The new number follows the internal number of the last element in the sequence: after 41
    // comes 42.
    int number = internal + 1;
    if (!to_geometry(STATUS)) return failed();

    int chain = NONE();
    // Done on the geometry side before the element is made, so a failure here stops the work while
    // there is no element yet.
    NEASDM(ISDM, chain, STATUS);
    if (STATUS != 0) return failed();
    int element = NONE();
    if (!to_mesh(KEY, STATUS)) return failed();
    create_mesh_element(type, number, nodes, static_cast<int>(nodes.size()), element, STATUS);
    if (STATUS == 0) PELMW2(element, w::kSpringType, ISDM);
    if (STATUS != 0 || !to_geometry(STATUS)) return failed();

    int element_array = NONE(), node_array = NONE();
    if (!write_array({element}, element_array, STATUS) || !write_array(nodes, node_array, STATUS)) return failed();
    // This is the entry GNPSDM looks for at the start. It is written after the element exists, so
    // an item whose element failed is not taken for a meshed one.
    PNPSDM(ISDM, KEY, node_array, static_cast<int>(nodes.size()), STATUS);
    if (STATUS != 0) return failed();
    // XFRSDM reads this record back with GMCREC and recognises it by the spring type and ISDM; the
    // closing 1 is the number of elements in the array. The record must therefore be in place
    // before XFRSDM is called.
    PMCREC(chain, element_array, KEY, w::kSpringType, ISDM, type, 1);

    XFRSDM(ISDM);
    closing(name, " created");
}

// Passes the material, transformation and eccentricity of an item on to its elements. An item
// without a material returns at once, and then the other two are not passed on either.
void XFRSDM(int ISDM) {
    int material = NONE(), trn = NONE(), chain = NONE();
    GIPSDM(ISDM, kMaterialItem, material);
    if (material == NONE()) return;
    GIPSDM(ISDM, kTransformationItem, trn);
    GIPSDM(ISDM, kPropertyChainItem, chain);
    // The eccentricity record holds six values; the item's property gives the first three.
    std::array<float, 6> offset{};
    int nr = 0;
    if (chain != NONE()) {
        std::array<int, 1> unused{};
        int ni = 0;
        GETGPR(chain, kPropertyEccentricity, 3, 1, offset, nr, unused, ni);
    }

    int elements = NONE(), count = 0;
    // The condition itself steps r to the next record, with NONE as the start, and then tests it,
    // which is why the loop has no increment. The first record owned by this item ends the search.
    for (int r = NONE(); (GMCSDM(ISDM, r, r), r) != NONE();) {
        int array = NONE(), key = 0, kown = 0, own = NONE(), second = 0, n = 0;
        GMCREC(r, array, key, kown, own, second, n);
        if (kown == w::kSpringType && own == ISDM) {
            elements = array;
            count = n;
            break;
        }
    }
    if (elements == NONE() || count < 1) return;
    const std::vector<int> made = w::array_items(elements, count);

    int fe_material = NONE();
    // Both copies are made once, ahead of the loop, so all elements of the item refer to the same
    // material and transformation records.
    XFRMAT(material, fe_material, 0, 1);
    int fe_trn = NONE();
    if (trn != NONE()) CPYPRP(trn, fe_trn);

    int status = 0;
    if (!to_mesh(1, status)) return;
    for (const int element : made) {
        if (element == NONE()) continue;
        PELIP(element, 0, kMaterialItem, fe_material);
        if (fe_trn != NONE()) PELIP(element, 0, kTransformationItem, fe_trn);
        if (nr < 1) continue;
        int eccentricities = 0;
        NUMECC(eccentricities);
        int record = NONE();
        // The count is only a first guess at a free number. With four records numbered 1, 2, 3 and
        // 5 the guess is 5, which is in use, so the record gets 6.
        for (int number = eccentricities + 1;; ++number) {
            NEWECC(number, 1, element, NONE(), offset, record, status);
            if (status != kEccentricityInUse) break;
        }
        // Another error ends the work on the remaining elements, but by a break, so that the
        // switch back to the geometry below still takes place.
        if (status != 0) break;
        int nnod = 0;
        std::array<int, 2> nodes{};
        GELBIP(element, 2, nodes, nnod);
        // Position 0 above addresses the element itself; the eccentricity goes to the node
        // positions 1 to nnod, all with the same record.
        for (int u = 1; u <= nnod; ++u) PELIP(element, u, kEccentricityItem, record);
    }
    to_geometry(status);
}

// --- Crack elements ----------------------------------------------------------------------------

namespace {

// The crack elements' materials (kinds 1 to 5 and 27) and the contact material (kind 33).
bool crack_element_kind(int kind) { return (kind >= 1 && kind <= 5) || kind == 27; }
constexpr int kContactKind = 33;

// The kinds of the materials of the current directory.
std::vector<std::pair<int, int>> materials_with_kinds() {
    // The list is complete before it is returned, so a caller may copy materials while going
    // through it. What it holds depends on the directory current at the call.
    std::vector<std::pair<int, int>> found;
    int count = 0;
    NUMMAT(count);
    for (int i = 1; i <= count; ++i) {
        int material = NONE();
        GSQMAT(i, material);
        if (material == NONE()) continue;
        int number = 0, kind = 0, nr = 0;
        std::array<float, 1> reals{};
        GMATP(material, number, kind, reals, nr);
        found.emplace_back(material, kind);
    }
    return found;
}

void refuse(std::string_view text, int tries) {
    MSGPUT(text);
    MSGUSE(1);
    NEWTRY(tries);
}

}  // namespace

// STATUS reports the outcome from CRACKM on. Refusals before that are told by a message and return
// with STATUS 0, so they do not reach the handling of the journal and the command file at the end.
void ELMCRK(int& STATUS) {
    STATUS = 0;
    int status = 0;
    CURAUX(1, status);
    int isup = 0;
    for (;;) {
        NODFLT();
        ASKINT(isup, 0, -1426);
        if (CMDABT() != 0) return;
        int exists = 0;
        EXSSEL(isup, 0, exists, status);
        if (exists == 1) break;
        CRCMSG(-1001);
        MSGINT(isup);
        MSGUSE(1);
        NEWTRY(1);
    }
    // A superelement that is part of an assembly hangs under another one than the model.
    int node = NONE(), root = NONE();
    GIPASU(isup, 1, node, status);
    GIPASU(0, 1, root, status);
    if (node != NONE()) {
        int parent = NONE();
        PARASU(node, parent, status);
        // A superelement outside the tree, without a parent or directly under the model's root
        // passes; one under another superelement is refused.
        if (parent != NONE() && parent != root) {
            CRCMSG(-1047);
            MSGUSE(1);
            return;
        }
    }
    int crack = NONE();
    FND500(isup, crack);
    if (crack == NONE()) {
        CRCMSG(-1015);
        MSGUSE(0);
        NEWTRY(2);
        return;
    }
    int meshed = 0;
    // Reads the flag that P500MF sets after a successful mesh, so a crack already meshed is
    // refused here.
    G500MF(crack, meshed);
    if (meshed > 0) {
        CRCMSG(-1028);
        MSGUSE(1);
        NEWTRY(2);
        return;
    }
    int crack_kind = 0;
    float length = 0.0f;
    std::array<int, 2> refs16{}, refs18{};
    std::array<int, 4> refs48{};
    G500DT(crack, crack_kind, length, refs16, refs18, refs48);
    // Scales with the crack: a length of 50 gives 0.005.
    const float tolerance = length * 0.0001f;

    // Only a crack with crack-face elements (contact word 2) needs a contact material.
    int contact_word = 0;
    G500I1(crack, contact_word);
    // True means that nothing has to be found. A crack without contact elements starts out true,
    // which skips both the search and the copying for that material.
    bool contact = contact_word != kContactElements;
    bool elements = false;
    if (!to_mesh(isup, status)) return;
    std::vector<int> before;
    for (const auto& [material, kind] : materials_with_kinds()) {
        before.push_back(material);
        contact = contact || kind == kContactKind;
        elements = elements || crack_element_kind(kind);
    }
    if (!to_geometry(status)) return;
    // A refused MESH CRACK leaves the model as it found it: from here on
    // every change (the materials copied for the crack elements, a mesh
    // refused as turned inside out) can be taken back.
    const bool restorable = take_restore_point();
    std::vector<int> copied;
    if (!contact || !elements) {
        for (const auto& [material, kind] : materials_with_kinds()) {
            // The flags change during the loop, so one copy per need is enough: with contact
            // missing and kinds 2, 33, 33 in the list, the first 33 is copied and the second
            // passed over. A copy that comes back as NONE leaves its flag false, and a later
            // material of that sort is tried.
            const bool wanted = (!contact && kind == kContactKind) || (!elements && crack_element_kind(kind));
            if (!wanted) continue;
            int copy = NONE();
            CPYMAT(material, copy, 0, isup);
            if (copy == NONE()) continue;
            // CPYMAT may hand back a material the block already had. Such a one must not be
            // listed, because forget_copies deletes what is in copied.
            if (std::find(before.begin(), before.end(), copy) == before.end()) copied.push_back(copy);
            if (kind == kContactKind) contact = true;
            else elements = true;
        }
    }
    // Where the model cannot be taken back, the materials copied go again.
    const auto forget_copies = [&] {
        if (restorable && return_to_restore_point()) return;
        if (!to_mesh(isup, status)) return;
        for (int material : copied) DELMCH(material);
        to_geometry(status);
    };
    const auto keep_changes = [&] {
        if (restorable) drop_restore_point();
    };
    if (!elements) {
        forget_copies();
        return refuse("PROPER MATERIAL FOR CRACK ELEMENTS IS NOT DEFINED", 2);
    }
    if (!contact) {
        forget_copies();
        return refuse("PROPER CONTACT MATERIAL IS NOT DEFINED", 2);
    }

    CRACKM(isup, crack, tolerance, STATUS);
    if (STATUS == kRefused) {
        forget_copies();
    } else if (STATUS == kInsideOut && restorable && return_to_restore_point()) {
        // The model is back at the restore point, so the caller gets the same status as for a
        // refused block. If it could not be taken back, the branch below keeps the mesh and STATUS
        // stays kInsideOut.
        STATUS = kRefused;
    } else {
        keep_changes();
    }
    // No crack was made: a command file does not go on to write or analyse
    // the block as if it were cracked. The command's journal lines, written
    // before the mesher ran, stand as comments, so a replay of the journal
    // does not stop at it.
    if (STATUS != 0) {
        abandon_unreleased_journal_lines();
        leave_failed_command_file();
    }
    if (STATUS == 0) {
        P500MF(crack, 1);
        to_geometry(status);
        // A name taken by another item is reported; the crack stays meshed.
        if (const int set = crack_set("CRACK", isup, status); set != NONE()) {
            // Elements and nodes are both put into the set, so it describes the whole mesh of the
            // block.
            for (const int type : {kElementType, kNodeType}) {
                ADTSET(set, isup, 0, type, status);
                ADWSET(set, isup, 0, type, status);
            }
        }
    }
    to_geometry(status);
}

void CPYMAT(int IMAT, int& ICOPY, int IUPD, int ISUP) {
    // Cleared first, so that a caller can test for NONE to see that no copy was made.
    ICOPY = NONE();
    XFRMAT(IMAT, ICOPY, IUPD, ISUP);
}

}  // namespace vantel
