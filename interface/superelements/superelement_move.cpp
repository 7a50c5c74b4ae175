// Moving selected elements between superelements: the move over every
// source, the node classes, the removal from the source, the elimination of
// super nodes that no longer join two superelements, and the move's messages.
#include "interface/superelements/superelement_move.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/kernel/mesh_removal.h"
#include "interface/superelements/superelement_copy.h"
#include "interface/superelements/tolerance_grid.h"
#include "mesh/commands/delete_mesh.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "properties/element_tags_loads.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Codes = std::array<int, 6>;

// Node items and record types.
constexpr int kBoundaryItem = 2;
constexpr int kElementCount = 202;
constexpr int kNodeElements = 22;
constexpr int kNodeType = 10;
constexpr int kElementType = 20;

constexpr int kSelected = 1;     // element tag value of a selected element
constexpr int kSourceTag = 2;    // superelement tag value of a source
constexpr int kSuperCode = 4;    // boundary code of a super degree of freedom
constexpr int kAbsent = -1;      // the degree of freedom does not exist

// Deletion statuses that report loads deleted along with the record, which
// is deleted all the same: loads of kinds no step before removed.
constexpr int kNodeDeletedWithLoads = -1001;
constexpr int kElementDeletedWithLoads = -1003;

// Move classes.
constexpr int kShared = 1;
constexpr int kLeaves = 2;
constexpr int kSuperLeaves = 3;

struct MoveMessage {
    int number;
    std::array<std::string_view, 3> lines;  // unused lines are empty
};

// The texts stand as the users of the analysis programs have always read them,
// spellings included.
constexpr MoveMessage kMessages[] = {
    {-1001, {"DESTINATION SUPER ELEMENT:              $$$$$$$"}},
    {-1002, {"SOURCE SUPER ELEMENT:                   $$$$$$$"}},
    {-1003, {"NO. OF NEW NODES IN DESTINATION:         $$$$$$"}},
    {-1004, {"NO. OF NODES MADE SUPER IN SOURCE:       $$$$$$"}},
    {-1005, {"NO. OF NEW SUPER NODES IN DESTINATION:   $$$$$$"}},
    {-1006, {"NO. OF ELEMENTS MOVED TO DESTINATION:    $$$$$$"}},
    {-1007, {"NO. OF NODES DELETED FROM SOURCE:        $$$$$$"}},
    {-1009, {"NO. OF SUPER NODES ELIM. IN DESTINATION: $$$$$$"}},
    {-1010, {"NO ATTEMPT TO ELIM. SUPER NODES IN DESTINATION"}},
    {-1015, {"NO. OF NODES IN SOURCE WHERE", "FIXED D.O.F.S ARE OVERRIDED WITH SUPER:  $$$$$$"}},
    {-1016,
     {"E R R O R", "NO. OF NODES IN DESTINATION WHERE DIFFERENT", "ELEMENT TYPES REQUIRE DIFFERENT D.O.F.S: $$$$$$"}},
    {-1023, {"ERROR IN TRANSF. NUMBERING"}},
    {-1024, {"ERROR IN SECTION NUMBERING"}},
    {-1025, {"ERROR IN MATERIAL NUMBERING"}},
    {-1026, {"ARRAY OF SECTION DATA TOO LARGE"}},
    {-1027, {"ARRAY OF MATERIAL DATA TOO LARGE"}},
};

// Issues message I with its field filled with VALUE.
void say(int I, int value, int ISEV) {
    SELMSG(I);
    MSGINT(value);
    MSGUSE(ISEV);
}

void blank_line() {
    MSGPUT(" ");
    MSGUSE(0);
}

// Every node of the current superelement, in storage order.
std::vector<int> all_nodes() {
    std::vector<int> nodes;
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) nodes.push_back(node);
    return nodes;
}

// The nodes of the current superelement whose node tag POSITION is VALUE
// (any non-zero value for VALUE 0), in storage order.
std::vector<int> tagged_nodes(int position, int value) {
    std::vector<int> nodes;
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        int tag = 0;
        GNODTG(node, position, tag);
        if (value == 0 ? tag != 0 : tag == value) nodes.push_back(node);
    }
    return nodes;
}

// The superelements of the model (selections with sub-index 0) in list order.
std::vector<int> superelements(int& ISTAT) {
    int nsel = 0, nasu = 0;
    CNTSEL(nsel, nasu, ISTAT);
    std::vector<int> out;
    for (int k = 1; k <= nsel && ISTAT == 0; ++k) {
        int isutp = 0, isuin = 0;
        GSELNO(k, isutp, isuin, ISTAT);
        if (ISTAT == 0 && isuin == 0) out.push_back(isutp);
    }
    return out;
}

// True when superelement NUMBER's tag POSITION marks it as a source.
bool is_source(int number, int position, int& ISTAT) {
    int ptr = NONE();
    GIPASU(number, 1, ptr, ISTAT);
    if (ISTAT != 0 || ptr == NONE()) return false;
    int tag = 0;
    GASUTG(ptr, position, tag, ISTAT);
    return ISTAT == 0 && tag == kSourceTag;
}

// A new boundary-condition record with CODES as item 2 of NODE.
void store_codes(int node, const Codes& codes, int& ISTAT) {
    int record = NONE();
    NEWBND(0, codes, NONE(), record, ISTAT);
    if (ISTAT == 0) PNODIP(node, 0, kBoundaryItem, record);
}

// The destination nodes that may lose their super codes, filed by position and
// looked up from the nodes of the other superelements.
class Candidates {
public:
    explicit Candidates(float tol) : tol_(tol), grid_(tol) {}

    void add(int node, const std::array<float, 3>& xyz) {
        grid_.add(xyz, entries_.size());
        entries_.push_back({node, xyz, false});
    }
    // Marks every candidate within the tolerance of XYZ as kept when IS_SUPER()
    // says the node at XYZ is a super node (asked only when one is in reach).
    template <typename IsSuper>
    void keep_near(const std::array<float, 3>& xyz, IsSuper&& is_super) {
        int super = -1;
        grid_.visit_near(xyz, [&](std::size_t at) {
            Entry& e = entries_[at];
            if (e.kept) return true;
            int near = 0;
            NDWTOL(xyz, e.xyz, tol_, near);
            if (near == 0) return true;
            if (super < 0) super = is_super() ? 1 : 0;
            if (super == 0) return false;
            e.kept = true;
            --open_;
            return true;
        });
    }
    void count_open() { open_ = entries_.size(); }
    bool all_kept() const { return open_ == 0; }
    bool empty() const { return entries_.empty(); }
    template <typename Each>
    void each_eliminated(Each&& each) const {
        for (const Entry& e : entries_) {
            if (!e.kept) each(e.node);
        }
    }

private:
    struct Entry {
        int node;
        std::array<float, 3> xyz;
        bool kept;
    };
    float tol_;
    ToleranceGrid grid_;
    std::vector<Entry> entries_;
    std::size_t open_ = 0;
};

// Stores the move class of every node of the current superelement in node
// tag INTGPS; the nodes of a class other than 0, with their class, in node order.
std::vector<std::pair<int, int>> classify_nodes(int INTGPS, int IETGPS) {
    std::vector<std::pair<int, int>> tagged;
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        int nelem = 0;
        GNODID(node, kElementCount, nelem);
        int selected = 0;
        for (int k = 1; k <= nelem; ++k) {
            int element = NONE(), tag = 0;
            GNODIP(node, k, kNodeElements, element);
            GELTG(element, IETGPS, tag);
            if (tag == kSelected) ++selected;
        }
        int move_class = 0;
        if (selected == nelem && selected > 0) {
            int super = 0, number = 0, record = NONE(), link = NONE();
            Codes codes{};
            GNODSP(node, super, codes, number, record, link);
            move_class = super != 0 ? kSuperLeaves : kLeaves;
        } else if (selected > 0) {
            move_class = kShared;
        }
        int old = 0;
        GNODTG(node, INTGPS, old);
        if (old != move_class) PNODTG(node, INTGPS, move_class);
        if (move_class != 0) tagged.emplace_back(node, move_class);
    }
    return tagged;
}

// Removes the node loads of NODES of superelement ISEL and takes the nodes
// off the meshes of the geometry items that own them.
void remove_node_loads_and_mesh(int ISEL, const std::vector<int>& nodes, int& ISTAT) {
    struct Owner {
        int kind, item, node;
    };
    std::vector<Owner> owners;
    owners.reserve(nodes.size());
    for (const int node : nodes) {
        int ignored = 0;
        DLNLOD(node, ignored);
        Owner o{0, NONE(), node};
        GNODW2(node, o.kind, o.item);
        owners.push_back(o);
    }
    // The mesh references are kept by the geometry in the pre-processor's model.
    CURAUX(1, ISTAT);
    if (ISTAT != 0) return;
    for (const Owner& o : owners) REMMSH(o.kind, o.item, ISEL, kNodeType, o.node);
    CURSEL(ISEL, 0, ISTAT);
}

// Takes ELEMENTS and NODES of superelement ISEL, which are about to be
// deleted from it, out of every named set; ISEL is current afterwards.
void forget_in_named_sets(int ISEL, const std::vector<int>& elements, const std::vector<int>& nodes, int& ISTAT) {
    CURAUX(1, ISTAT);
    if (ISTAT != 0) return;
    int removed = NONE();
    NEWSET(removed);
    ADTSET(removed, ISEL, 0, kElementType, ISTAT);
    if (ISTAT == 0) add_members(removed, ISEL, 0, kElementType, elements, ISTAT);
    if (ISTAT == 0) ADTSET(removed, ISEL, 0, kNodeType, ISTAT);
    if (ISTAT == 0) add_members(removed, ISEL, 0, kNodeType, nodes, ISTAT);
    if (ISTAT == 0) remove_from_named_sets(removed);
    DMDEL(removed);
    if (ISTAT != 0) return;
    CURSEL(ISEL, 0, ISTAT);
}

// How the move of one source ended.
enum class SourceMove {
    moved,
    copy_failed,  // the source is whole; its copies in the destination are to go
    failed,       // the source lost part of what it held before the failure
};

// One source: classify, copy, then remove from the source what left it.
// Anything but moved ends the move (IERR or ISTAT set).
SourceMove move_source(int source, int IDST, int IETGPS, int INTGPS, float TOL, int NCPITM, int ECPITM, int IELIM,
                       int ISEV, int& IERR, int& ISTAT) {
    blank_line();
    say(-1001, IDST, ISEV);
    say(-1002, source, ISEV);
    CURSEL(source, 0, ISTAT);
    if (ISTAT != 0) return SourceMove::failed;
    const std::vector<std::pair<int, int>> classes = classify_nodes(INTGPS, IETGPS);

    int nnew = 0, nnewsu = 0, nmism = 0;
    COPNOD(source, IDST, INTGPS, TOL, NCPITM, IELIM, nnew, nnewsu, nmism, IERR, ISTAT);
    if (IERR != 0 || ISTAT != 0) return SourceMove::copy_failed;
    say(-1003, nnew, ISEV);
    say(-1005, nnewsu, ISEV);
    if (nmism != 0) say(-1016, nmism, ISEV);

    int ncopy = 0;
    COPELM(source, IDST, IETGPS, NCPITM, ECPITM, ncopy, IERR, ISTAT);
    if (IERR != 0 || ISTAT != 0) return SourceMove::copy_failed;

    CURSEL(source, 0, ISTAT);
    if (ISTAT != 0) return SourceMove::copy_failed;
    std::vector<int> leaving;
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        int tag = 0;
        GELTG(element, IETGPS, tag);
        if (tag == kSelected) leaving.push_back(element);
    }
    // No named set may keep what leaves the source. The sets change only
    // when the record naming what leaves could be made, so a failure here
    // still finds the source whole.
    std::vector<int> leaving_nodes;
    for (const auto& [node, move_class] : classes) {
        if (move_class == kLeaves || move_class == kSuperLeaves) leaving_nodes.push_back(node);
    }
    forget_in_named_sets(source, leaving, leaving_nodes, ISTAT);
    if (ISTAT != 0) return SourceMove::copy_failed;

    int ignored = 0;
    DLLSEL(source, IETGPS, 0, ignored, ISTAT);
    if (ISTAT != 0) return SourceMove::failed;

    CURSEL(source, 0, ISTAT);
    if (ISTAT != 0) return SourceMove::failed;
    int ndel = 0;
    for (const int e : leaving) {
        DELEL(e, ISTAT);
        if (ISTAT == kElementDeletedWithLoads) ISTAT = 0;
        if (ISTAT < 0 && ISTAT != -12) SYSERR("SELEDT");
        if (ISTAT != 0) return SourceMove::failed;
        ++ndel;
    }
    if (ndel != ncopy) {
        MSGPUT("ELEMENTS DELETED FROM THE SOURCE: $$$$$$$$, COPIED: $$$$$$$$");
        MSGINT(ndel);
        MSGINT(ncopy);
        SYSERR("SELEDT");
    }
    say(-1006, ndel, ISEV);

    CURSEL(source, 0, ISTAT);
    if (ISTAT != 0) return SourceMove::failed;
    std::vector<int> tagged;
    tagged.reserve(classes.size());
    for (const auto& [node, move_class] : classes) tagged.push_back(node);
    remove_node_loads_and_mesh(source, tagged, ISTAT);
    if (ISTAT != 0) return SourceMove::failed;

    int deleted = 0, made_super = 0, overridden = 0;
    for (const auto& [node, move_class] : classes) {
        if (move_class == kShared) {
            int super = 0, number = 0, record = NONE(), link = NONE();
            Codes codes{};
            GNODSP(node, super, codes, number, record, link);
            bool fixed = false;
            for (int& c : codes) {
                if (c >= 1 && c <= 3) fixed = true;
                if (c != kAbsent) c = kSuperCode;
            }
            if (super == 0) ++made_super;
            if (fixed) ++overridden;
            store_codes(node, codes, ISTAT);
            if (ISTAT != 0) return SourceMove::failed;
        } else {
            DELNOD(node, ISTAT);
            if (ISTAT == kNodeDeletedWithLoads) ISTAT = 0;
            if (ISTAT < 0 && ISTAT != -12) SYSERR("SELEDT");
            if (ISTAT != 0) return SourceMove::failed;
            ++deleted;
        }
    }
    say(-1007, deleted, ISEV);
    say(-1004, made_super, ISEV);
    if (overridden != 0) say(-1015, overridden, ISEV);
    return SourceMove::moved;
}

}  // namespace

// --- The move --------------------------------------------------------------------------

void SELEDT(int IDST, int ISTGPS, int IETGPS, int INTGPS, float TOL, int NCPITM, int ECPITM, int IELIM,
            int ISEV, int& IERR, int& ISTAT) {
    IERR = 0;
    ISTAT = 0;
    if (IELIM != 0) {
        // Only the destination nodes marked during this move are candidates
        // for elimination at its end.
        CURSEL(IDST, 0, ISTAT);
        if (ISTAT != 0) return;
        for (const int node : tagged_nodes(INTGPS, 0)) PNODTG(node, INTGPS, 0);
    }
    std::vector<int> sources;
    for (const int number : superelements(ISTAT)) {
        if (number != IDST && is_source(number, ISTGPS, ISTAT)) sources.push_back(number);
        if (ISTAT != 0) return;
    }
    if (ISTAT != 0) return;

    for (const int source : sources) {
        const SourceMove outcome =
            move_source(source, IDST, IETGPS, INTGPS, TOL, NCPITM, ECPITM, IELIM, ISEV, IERR, ISTAT);
        if (outcome == SourceMove::moved) continue;
        if (IERR != 0) {
            SELMSG(IERR - 1020);
            MSGUSE(ISEV);
        }
        if (outcome == SourceMove::copy_failed) {
            // The failing source keeps everything (a refused copy or a full
            // model file alike); its copies go, so that no element exists twice.
            int status = 0;
            remove_source_copies(status);
            if (ISTAT == 0) ISTAT = status;
        }
        return;
    }

    if (IELIM != 0) {
        int nelim = 0;
        ELMSUP(IDST, INTGPS, TOL, nelim, ISTAT);
        if (ISTAT != 0) return;
        blank_line();
        say(-1009, nelim, ISEV);
    } else {
        blank_line();
        SELMSG(-1010);
        MSGUSE(ISEV);
    }
}

// --- Steps of the move -------------------------------------------------------------------

void TAGNOD(int INTGPS, int IETGPS) { classify_nodes(INTGPS, IETGPS); }

void DLNSEL(int ISEL, int INTGPS, int IWHOLE, int& IERR, int& ISTAT) {
    IERR = 0;
    CURSEL(ISEL, 0, ISTAT);
    if (ISTAT != 0) return;
    remove_node_loads_and_mesh(ISEL, IWHOLE != 0 ? all_nodes() : tagged_nodes(INTGPS, 0), ISTAT);
}

void ELMSUP(int IDST, int INTGPS, float TOL, int& NELIM, int& ISTAT) {
    NELIM = 0;
    const std::vector<int> numbers = superelements(ISTAT);
    if (ISTAT != 0) return;
    CURSEL(IDST, 0, ISTAT);
    if (ISTAT != 0) return;
    Candidates candidates(TOL);
    for (const int node : tagged_nodes(INTGPS, kSuperLeaves)) {
        std::array<float, 3> xyz{};
        GNODXZ(node, xyz);
        candidates.add(node, xyz);
    }
    if (candidates.empty()) return;
    candidates.count_open();

    // A candidate stays super when any other superelement has a super node
    // within the tolerance: each other superelement's nodes are walked once
    // and only those in reach of a candidate are asked whether they are super.
    if (numbers.size() > 1) {
        for (const int other : numbers) {
            if (other == IDST || candidates.all_kept()) continue;
            CURSEL(other, 0, ISTAT);
            if (ISTAT != 0) return;
            int node = NONE();
            for (GFSNOD(node); node != NONE() && !candidates.all_kept(); GNXNOD(node, node)) {
                std::array<float, 3> xyz{};
                GNODXZ(node, xyz);
                candidates.keep_near(xyz, [node] {
                    int super = 0, number = 0, record = NONE(), link = NONE();
                    Codes codes{};
                    GNODSP(node, super, codes, number, record, link);
                    return super != 0;
                });
            }
        }
        CURSEL(IDST, 0, ISTAT);
        if (ISTAT != 0) return;
    }
    candidates.each_eliminated([&](int node) {
        if (ISTAT != 0) return;
        int super = 0, number = 0, record = NONE(), link = NONE();
        Codes codes{};
        GNODSP(node, super, codes, number, record, link);
        for (int& c : codes) {
            if (c > 3) c = 0;
        }
        store_codes(node, codes, ISTAT);
        if (ISTAT == 0) ++NELIM;
    });
}

// --- Messages ------------------------------------------------------------------------------

void SELMSG(int I) {
    const auto* it = std::find_if(std::begin(kMessages), std::end(kMessages),
                                  [I](const MoveMessage& m) { return m.number == I; });
    if (it == std::end(kMessages)) {
        MSGMIS("SELMSG", "INVALID MESSAGE NUMBER", I);
        return;
    }
    for (std::string_view line : it->lines) {
        if (!line.empty()) MSGPUT(line);
    }
}

}  // namespace vantel
