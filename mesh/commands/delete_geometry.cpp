// DELETE GEOMETRY.
#include "mesh/commands/delete_geometry.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/item_listings.h"
#include "frame/item_names.h"
#include "frame/numbered_messages.h"
#include "frame/selection_input.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

namespace w = geometry_words;

constexpr int kSetType = 170;
constexpr int kShapeType = 160;
constexpr int kMeshKey = 1;
constexpr int kNamedRefusals = 5;

// The refusals of one kind: the first five are named, the rest counted.
struct Refusals {
    const char* kind;     // "SURFACE"
    const char* summary;  // "$$$$$ SURFACES COULD NOT BE DELETED"
    int count = 0;

    void in_use(const std::string& name) {
        if (++count > kNamedRefusals) return;
        MESMSG(-216);
        MSGTXT(kind);
        MSGTXT(name);
        MSGUSE(-1);
    }
    void meshed(const std::string& name) {
        if (++count > kNamedRefusals) return;
        MSGPUT(" THE GEOMETRY $$$$$$$$$ : $$$$$$$$$");
        MSGTXT(kind);
        MSGTXT(name);
        MSGPUT(" HAS MESH. DELETE MESH FIRST");
        MSGUSE(-1);
    }
    void close() const {
        if (count <= kNamedRefusals) return;
        MSGPUT(summary);
        MSGINT(count);
        MSGUSE(2);
    }
};

template <typename Name>
std::string name_of(Name get, int item) {
    std::string name(8, ' ');
    int nchar = 0;
    get(item, name, nchar);
    return name;
}

// Whether ITEM's referrer sequence (item 114, read by GET) holds an item of TYPE.
template <typename Get>
bool referred_by(Get get, int item, int type) {
    int head = NONE();
    get(item, 114, head);
    int member = NONE(), found = 0;
    FNDSQM(head, type, NONE(), member, found);
    return found != 0;
}

// Whether the chain of mesh-chain records that NEXT walks holds one of the mesh.
template <typename Next>
bool has_mesh_record(Next next, int item) {
    for (int r = NONE(); (next(item, r, r), r) != NONE();) {
        int array = NONE(), key = 0, kind = 0, owner = NONE(), count2 = 0, count = 0;
        GMCREC(r, array, key, kind, owner, count2, count);
        if (key == kMeshKey) return true;
    }
    return false;
}

bool body_meshed(int b) {
    int array = NONE(), n = 0;
    GNPBOD(b, kMeshKey, array, n);
    return array != NONE() || n > 0 || has_mesh_record(GMCBOD, b);
}
bool surface_meshed(int s) {
    int array = NONE(), n = 0;
    GNPSUR(s, kMeshKey, array, n);
    return array != NONE() || n > 0 || has_mesh_record(GMCSUR, s);
}
bool line_meshed(int l) {
    int array = NONE(), n = 0;
    GNPLIN(l, kMeshKey, array, n);
    return array != NONE() || n > 0 || has_mesh_record(GMCLIN, l);
}
bool point_meshed(int p) {
    int n = 0;
    GNPPNT(p, kMeshKey, n);
    return n > 0;
}

// The items FIRST and NEXT walk, in their storage order.
template <typename First, typename Next>
std::vector<int> all_of(First first, Next next) {
    std::vector<int> items;
    int item = NONE();
    for (first(item); item != NONE(); next(item, item)) items.push_back(item);
    return items;
}

// Items to ask about: kept sorted, so that a question costs a search of a
// packed array rather than a look-up in a table of one allocation an item.
class Items {
public:
    explicit Items(std::vector<int> items) : sorted_(std::move(items)) { std::sort(sorted_.begin(), sorted_.end()); }
    bool holds(int item) const { return std::binary_search(sorted_.begin(), sorted_.end(), item); }

private:
    std::vector<int> sorted_;
};

// The items of BEFORE (in walk order) that no longer exist, less those in
// LISTED: in the order a hash set of BEFORE, filled in walk order, lists
// them, which is the order the set of deleted items has always been given
// them in. That hash set is made only when some item went.
template <typename First, typename Next>
std::vector<int> gone(const std::vector<int>& before, std::vector<int> listed, First first, Next next) {
    const Items now(all_of(first, next));
    const Items kept(std::move(listed));
    const auto went = [&](int item) { return !now.holds(item) && !kept.holds(item); };
    std::vector<int> deleted;
    if (std::none_of(before.begin(), before.end(), went)) return deleted;
    std::unordered_set<int> hashed;
    for (const int item : before) hashed.insert(item);
    for (const int item : hashed)
        if (went(item)) deleted.push_back(item);
    return deleted;
}

// Deletes ITEM and adds it to DELETED_SET; LISTED keeps it once the set holds it.
void delete_item(void (*deleter)(int, int, int&), int item, int& deleted_set, int type,
                 std::vector<int>* listed = nullptr) {
    int status = 0;
    deleter(item, 0, status);
    if (status != 0) SYSERR("DELGEO");
    ADMSET(deleted_set, 0, 0, type, item, status);
    if (status == 0 && listed != nullptr) listed->push_back(item);
}

}  // namespace

void DELGEO() {
    int selection = NONE();
    SELGEO(1, 1, 1, 1, 0, 0, 1, selection);
    CHKFIX("DEL GEO ");
    if (selection == NONE() || CMDABT() != 0) {
        DMDEL(selection);
        CHKFIX(" ");
        return;
    }
    int deleted = NONE(), status = 0;
    NEWSET(deleted);
    for (const int type : {w::kPointType, w::kLineType, w::kSurfaceType, w::kBodyType})
        ADTSET(deleted, 0, 0, type, status);

    // The deleters take generated surfaces and lines (named X...) with a body
    // or a surface: a chosen item may be gone before its turn, and every item
    // that went leaves the named sets.
    const std::vector<int> surfaces_before = all_of(FSTSUR, NXTSUR);
    const std::vector<int> lines_before = all_of(FSTLIN, NXTLIN);
    const long lines_deleted_before = lines_deleted();
    // The surfaces and lines the set holds already: adding one again would
    // change nothing.
    std::vector<int> surfaces_listed, lines_listed;

    Refusals bodies{"BODY", "$$$$$ BODIES COULD NOT BE DELETED"};
    bool body_deleted = false;
    for (const int b : set_members(selection, w::kBodyType)) {
        if (body_meshed(b)) {
            bodies.meshed(name_of(GBODNM, b));
            continue;
        }
        delete_item(DLMBOD, b, deleted, w::kBodyType);
        body_deleted = true;
    }
    bodies.close();

    Refusals surfaces{"SURFACE", "$$$$$ SURFACES COULD NOT BE DELETED"};
    // Only a body's deletion takes surfaces with it.
    const Items surfaces_now(body_deleted ? all_of(FSTSUR, NXTSUR) : surfaces_before);
    for (const int s : set_members(selection, w::kSurfaceType)) {
        if (!surfaces_now.holds(s)) continue;
        if (referred_by(GSURIP, s, w::kBodyType)) surfaces.in_use(name_of(GSURNM, s));
        else if (surface_meshed(s)) surfaces.meshed(name_of(GSURNM, s));
        else delete_item(DLMSUR, s, deleted, w::kSurfaceType, &surfaces_listed);
    }
    surfaces.close();

    Refusals lines{"LINE", "$$$$$ LINES COULD NOT BE DELETED"};
    // Lines go with a body or a surface only through the line deleter.
    const Items lines_now(lines_deleted() != lines_deleted_before ? all_of(FSTLIN, NXTLIN) : lines_before);
    for (const int l : set_members(selection, w::kLineType)) {
        if (!lines_now.holds(l)) continue;
        if (referred_by(GIPLIN, l, w::kSurfaceType)) lines.in_use(name_of(GLINNM, l));
        else if (line_meshed(l)) lines.meshed(name_of(GLINNM, l));
        else delete_item(DLMLIN, l, deleted, w::kLineType, &lines_listed);
    }
    lines.close();

    Refusals points{"POINT", "$$$$$ POINTS COULD NOT BE DELETED"};
    for (const int p : set_members(selection, w::kPointType)) {
        int item134 = NONE();
        GPNTIP(p, 134, item134);
        if (referred_by(GPNTIP, p, w::kLineType) || referred_by(GPNTIP, p, kShapeType) || item134 != NONE())
            points.in_use(name_of(GPNTNM, p));
        else if (point_meshed(p)) points.meshed(name_of(GPNTNM, p));
        else delete_item(DLMPNT, p, deleted, w::kPointType);
    }
    points.close();

    for (const int s : gone(surfaces_before, std::move(surfaces_listed), FSTSUR, NXTSUR))
        ADMSET(deleted, 0, 0, w::kSurfaceType, s, status);
    for (const int l : gone(lines_before, std::move(lines_listed), FSTLIN, NXTLIN))
        ADMSET(deleted, 0, 0, w::kLineType, l, status);

    DMDEL(selection);
    const std::array<int, 1> types{kSetType};
    int named = NONE(), found = 0;
    MSKSET("*", 1, types, 1, named, found);
    if (named != NONE()) {
        for (const int set : set_members(named, kSetType)) SUBSET(set, deleted, status);
        DMDEL(named);
    }
    DMDEL(deleted);
    CHKFIX(" ");
}

}  // namespace vantel
