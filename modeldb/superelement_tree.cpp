/*
 * Keeps the tree of superelement instances as linked records in the root directory and maintains
 * its links, sibling positions and subtree heights. The public routines run their work through
 * in_root, which switches to the root directory and back, while the helpers expect that switch to
 * have been made. Nodes are found through search key 1, which holds the type, and then by their
 * instance number. Insertions and deletions change the links first and then call update_heights,
 * which corrects the heights upwards from the place of change.
 */
#include "modeldb/superelement_tree.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kType = pg::type::kSuperelement;
constexpr int kTags = 4;

// Data codes of the node's words (LIDATA) and of its links (items).
constexpr int kDataType = 204;
constexpr int kDataInstance = 205;
constexpr int kDataPosition = 311;
constexpr int kDataHeight = 312;
constexpr int kDataWord7 = 313;
constexpr int kDataTags = 314;
constexpr int kItemPredecessor = 301;
constexpr int kItemFirstChild = 302;
constexpr int kItemNextSibling = 303;

const pg::SuperelementLayout& su() { return pg::layouts().superelement; }

// Every routine below the public ones expects the root directory current.
int get(int p, int k) {
    // The record is located afresh on every access, so no address is kept across a NEWDAT or
    // DELDAT.
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, p, A, LEN);
    int v = 0;
    GEINVA(A, k, LEN, v);
    return v;
}
void put(int p, int k, int v) {
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, p, A, LEN);
    PUINVA(A, k, LEN, v);
}

int predecessor(int p) { return get(p, su().predecessor); }
int first_child(int p) { return get(p, su().first_child); }
int next_sibling(int p) { return get(p, su().next_sibling); }

[[noreturn]] void missing(int ISUTP, int ISUIN, std::string_view routine) {
    SPGMSG(-101);
    MSGINT(ISUTP);
    MSGINT(ISUIN);
    SYSERR(routine);
}

[[noreturn]] void inconsistent(int p, std::string_view routine) {
    SPGMSG(-108);
    MSGINT(p);
    SYSERR(routine);
}

// The node (ISUTP, ISUIN): the type's key entries from the last one backwards.
int find(int ISUTP, int ISUIN) {
    // Key 1 holds only the type, so several entries can share it. GPTKEY gives the last of them
    // and its position; the loop then steps down one position at a time until the instance
    // matches, the type changes or position 1 has been passed.
    int pos = 0;
    int p = GPTKEY(kType, 1, ISUTP, pos);
    while (p != NONE()) {
        if (get(p, su().isuin) == ISUIN) return p;
        if (--pos < 1) break;
        int value = 0;
        p = GPTSEQ(kType, 1, pos, value);
        if (value != ISUTP) break;
    }
    return NONE();
}

// The parent: back along word 0 until a node whose first child is the node just left.
int parent_of(int p) {
    // Word 0 leads to the parent only from a first child, otherwise to the previous sibling. For P
    // with children B and C, starting at C: B does not have C as its first child, so the walk goes
    // on to B, whose predecessor P does have B as first child and is returned. The root has no
    // predecessor and gives NONE.
    int q = p;
    for (int pred = predecessor(q); pred != NONE(); pred = predecessor(q)) {
        if (first_child(pred) == q) return pred;
        q = pred;
    }
    return NONE();
}

// The children of P in order.
std::vector<int> children(int p) {
    std::vector<int> list;
    for (int c = first_child(p); c != NONE(); c = next_sibling(c)) list.push_back(c);
    return list;
}

// 1 + the largest height among P's children (1 without children).
int height_from_children(int p) {
    // Uses the heights stored in the children, so these must be right before the parent's is
    // computed.
    int h = 0;
    for (int c : children(p)) h = std::max(h, get(c, su().height));
    return h + 1;
}

// Where a new last child of PARENT goes: its predecessor and its position.
struct Place {
    int predecessor;
    int position;
};
Place end_of_children(int parent) {
    const std::vector<int> list = children(parent);
    // Without children the parent itself is the predecessor, which is how append_child and
    // copy_subtree tell which link to set. With three children the result is the third child and
    // position 4.
    if (list.empty()) return {parent, 1};
    return {list.back(), static_cast<int>(list.size()) + 1};
}

// Links NODE (in no list) as the last child of PARENT.
void append_child(int parent, int node) {
    // The place must be worked out before NODE is linked, or NODE would be counted among the
    // children. NODE keeps its own children, so a whole subtree moves with it.
    const Place place = end_of_children(parent);
    put(node, su().predecessor, place.predecessor);
    put(node, su().next_sibling, NONE());
    put(node, su().position, place.position);
    if (place.predecessor == parent) {
        put(parent, su().first_child, node);
    } else {
        put(place.predecessor, su().next_sibling, node);
    }
}

// Takes NODE out of its parent's children; the siblings after it move up one
// position. Returns its former predecessor.
int unlink(int node, std::string_view routine) {
    const int pred = predecessor(node);
    const int next = next_sibling(node);
    // A node without a predecessor is the root or already out of the tree, and neither can be
    // unlinked.
    if (pred == NONE()) inconsistent(node, routine);
    // The predecessor must point back at NODE by one of its two links. Which one it is shows
    // whether NODE was a first child or a later sibling; if neither does, the links contradict
    // each other and the run stops before anything is written.
    if (first_child(pred) == node) {
        put(pred, su().first_child, next);
    } else if (next_sibling(pred) == node) {
        put(pred, su().next_sibling, next);
    } else {
        inconsistent(node, routine);
    }
    if (next != NONE()) put(next, su().predecessor, pred);
    // Positions stay without gaps: when the second of four children leaves, those at 3 and 4
    // become 2 and 3.
    for (int s = next; s != NONE(); s = next_sibling(s)) put(s, su().position, get(s, su().position) - 1);
    put(node, su().predecessor, NONE());
    put(node, su().next_sibling, NONE());
    return pred;
}

// True when NODE lies in the subtree of TOP (TOP included).
bool in_subtree(int node, int top) {
    // Climbs from NODE instead of searching below TOP, so only ancestors are visited.
    for (int p = node; p != NONE(); p = parent_of(p)) {
        if (p == top) return true;
    }
    return false;
}

// The walks of the tree: PAR word 0, A the first child, B the next sibling.
int after_subtree(int p) {
    int next = NONE();
    // The three offsets tell the general tree walk which words hold the links of this record type.
    TRNXPS(kType, su().predecessor, su().first_child, su().next_sibling, p, next);
    return next;
}
int preorder_next(int p) {
    int next = NONE();
    TRNXPR(kType, su().predecessor, su().first_child, su().next_sibling, p, next);
    return next;
}

// Deletes NODE and every node below it (NODE must be out of its parent's list).
void delete_subtree(int node) {
    std::vector<int> doomed;
    std::vector<int> stack{node};
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        // The whole list is collected before the first deletion, because the links needed to find
        // the lower nodes are in the records being deleted.
        doomed.push_back(p);
        for (int c : children(p)) stack.push_back(c);
    }
    for (int p : doomed) DELDAT(kType, p);
}

// A new node record: the type as key, no links, tags 0. NONE with STATUS set on failure.
int make_node(int ISUTP, int ISUIN, int pred, int position, int height, int word7, int& STATUS) {
    const int p = NEWDAT(kType, su().length, STATUS);
    // Callers must test for NONE and return, so that in_root can still restore the directory and
    // STATUS reaches the caller.
    if (p == NONE()) {
        CHKPGE(STATUS, "NEWASU");
        return NONE();
    }
    // Only the new record's side of the link is set here. The parent or sibling that should point
    // to it is updated by the caller.
    put(p, su().predecessor, pred);
    put(p, su().first_child, NONE());
    put(p, su().next_sibling, NONE());
    put(p, su().isutp, ISUTP);
    put(p, su().isuin, ISUIN);
    put(p, su().position, position);
    put(p, su().height, height);
    put(p, su().word7, word7);
    put(p, su().tags, 0);
    // Without the key the node could not be found by find() or counted by fresh_instance().
    CNGKEY(kType, p, 1, ISUTP);
    return p;
}

// One above the instance number of the type's last key entry.
int fresh_instance(int ISUTP) {
    // Relies on the last entry of a type having its highest instance number: if that is 4, the new
    // one gets 5. A type with no entry starts at 1.
    int pos = 0;
    const int last = GPTKEY(kType, 1, ISUTP, pos);
    return last == NONE() ? 1 : get(last, su().isuin) + 1;
}

// Copies the subtree of PROTO as a new last child of PARENT. Nothing is linked
// into PARENT until every node is made, so a failed copy leaves the parent's
// link as it was; the nodes made so far are deleted. Returns the top copy or NONE.
int copy_subtree(int proto, int parent, int& STATUS) {
    const Place place = end_of_children(parent);
    // The first node beyond the source subtree, or NONE if nothing follows; it marks where the
    // preorder walk has to stop.
    const int end = after_subtree(proto);
    std::vector<std::pair<int, int>> copies;  // (source, copy)
    auto copy_of = [&copies](int source) {
        for (const auto& [s, c] : copies) {
            if (s == source) return c;
        }
        return NONE();
    };
    auto make_copy = [&](int source, int pred, int position) {
        // Each copy gets its key as soon as it is made, so a type that occurs twice in the subtree
        // gets two different instance numbers. Height and word7 are taken from the source, since
        // the copy has the same shape; the tags start at 0.
        const int type = get(source, su().isutp);
        return make_node(type, fresh_instance(type), pred, position, get(source, su().height),
                         get(source, su().word7), STATUS);
    };

    const int top = make_copy(proto, place.predecessor, place.position);
    if (top == NONE()) return NONE();
    copies.emplace_back(proto, top);
    for (int source = preorder_next(proto); source != end && source != NONE(); source = preorder_next(source)) {
        const int source_pred = predecessor(source);
        // Preorder visits a parent before its children and a sibling before the next one, so the
        // source's predecessor has already been copied. If it has not, the source links are
        // damaged.
        const int pred = copy_of(source_pred);
        if (pred == NONE()) inconsistent(source, "NEWASU");
        const int copy = make_copy(source, pred, get(source, su().position));
        if (copy == NONE()) {
            // The copies are linked only among themselves at this point, so deleting the records
            // is enough and no link in the tree needs to be undone.
            for (const auto& entry : copies) DELDAT(kType, entry.second);
            return NONE();
        }
        // The copy is attached by the same kind of link as its source. For A with children B and
        // C, the copy of B becomes first child of the copy of A, and the copy of C becomes next
        // sibling of the copy of B.
        if (first_child(source_pred) == source) {
            put(pred, su().first_child, copy);
        } else {
            put(pred, su().next_sibling, copy);
        }
        copies.emplace_back(source, copy);
    }
    if (place.predecessor == parent) {
        put(parent, su().first_child, top);
    } else {
        put(place.predecessor, su().next_sibling, top);
    }
    return top;
}

// NODE's own height is set without a check. Each ancestor is then recomputed from its children,
// and FLAG gives the only direction in which it may change.
void update_heights(int FLAG, int node) {
    put(node, su().height, height_from_children(node));
    for (int p = parent_of(node); p != NONE(); p = parent_of(p)) {
        const int stored = get(p, su().height);
        const int height = height_from_children(p);
        // An ancestor whose height stays the same cannot affect those above it. A parent of height
        // 4 that gains a child of height 2 remains at 4, and the climb ends there.
        if (height == stored) return;
        if ((FLAG == 1 && height < stored) || (FLAG == 0 && height > stored)) inconsistent(p, "UPDASU");
        put(p, su().height, height);
    }
}

void new_node(int PISUTP, int ISUTP, int& ISUIN, int& STATUS) {
    int pos = 0;
    const int parent = GPTKEY(kType, 1, PISUTP, pos);
    if (parent == NONE()) missing(PISUTP, 0, "NEWASU");
    int before = 0;
    // The entry just before the last one having the same type means that the parent type occurs
    // more than once. The parent would then be ambiguous, so the insertion is refused.
    if (pos > 1 && GPTSEQ(kType, 1, pos - 1, before) != NONE() && before == PISUTP) {
        SPGMSG(-106);
        MSGINT(PISUTP);
        SYSERR("NEWASU");
    }
    const int proto = find(ISUTP, 1);

    int node = NONE();
    if (PISUTP == 0) {
        if (proto != NONE()) {
            SPGMSG(-102);
            MSGINT(ISUTP);
            MSGINT(1);
            SYSERR("NEWASU");
        }
        const Place place = end_of_children(parent);
        // The new node is not in any list yet, so append_child finds the same place again and adds
        // the missing link from the parent or last sibling.
        node = make_node(ISUTP, 1, place.predecessor, place.position, 1, 0, STATUS);
        if (node == NONE()) return;
        append_child(parent, node);
        ISUIN = 1;
    } else {
        if (proto == NONE()) missing(ISUTP, 1, "NEWASU");
        // Checked before either branch below, since both would hang the prototype's subtree
        // beneath one of its own nodes.
        if (in_subtree(parent, proto)) {
            SPGMSG(-111);
            MSGINT(PISUTP);
            MSGINT(get(parent, su().isuin));
            SYSERR("NEWASU");
        }
        const int proto_parent = parent_of(proto);
        // Only the root has no predecessor, so this holds when the prototype stands at the top
        // level. It is then moved and keeps instance 1; a prototype already in use elsewhere stays
        // there and is copied.
        if (proto_parent != NONE() && predecessor(proto_parent) == NONE()) {
            unlink(proto, "NEWASU");
            append_child(parent, proto);
            node = proto;
            ISUIN = 1;
        } else {
            node = copy_subtree(proto, parent, STATUS);
            if (node == NONE()) return;
            ISUIN = get(node, su().isuin);
        }
    }
    update_heights(1, node);
}

void delete_node(int ISUTP, int ISUIN, int& MOVED) {
    if (ISUTP == 0) {
        SPGMSG(-107);
        SYSERR("DELASU");
    }
    const int node = find(ISUTP, ISUIN);
    if (node == NONE()) missing(ISUTP, ISUIN, "DELASU");
    int root_pos = 0;
    const int root = GPTKEY(kType, 1, 0, root_pos);
    // Must be read before unlink, which clears the predecessor word that parent_of starts from.
    const int parent = parent_of(node);
    const int pred = unlink(node, "DELASU");

    MOVED = 0;
    // A prototype in use below another superelement goes back to the top level with its subtree,
    // so the type still has its instance 1 and can be included again.
    if (ISUIN == 1 && parent != root) {
        append_child(root, node);
        MOVED = 1;
    } else if (ISUIN == 1) {
        // The children are listed before anything changes, because append_child overwrites the
        // sibling links that the list is read from.
        const std::vector<int> former = children(node);
        put(node, su().first_child, NONE());
        DELDAT(kType, node);
        for (int c : former) {
            put(c, su().predecessor, NONE());
            put(c, su().next_sibling, NONE());
            // A child that is itself a prototype survives at the top level with everything below
            // it; a child with a higher instance number is only a copy and is deleted with its
            // subtree.
            if (get(c, su().isuin) == 1) {
                append_child(root, c);
            } else {
                delete_subtree(c);
            }
        }
    } else {
        delete_subtree(node);
    }
    // The former predecessor is either the parent or a sibling before the removed node. From a
    // sibling, whose own height has not changed, the climb still reaches the parent.
    update_heights(0, pred);
}

// Runs WORK with the root directory current, then makes the current database current again.
template <typename Work>
void in_root(std::string_view routine, Work work) {
    // WORK is passed as a callable so that an early return inside it, such as after a failed
    // NEWDAT, still comes back here and the caller's directory is restored.
    pg::make_root_current(routine);
    work();
    pg::restore_current_directory(routine);
}

}  // namespace

// --- Making, finding and deleting ---------------------------------------------------

void NEWASU(int PISUTP, int ISUTP, int& ISUIN, int& STATUS) {
    STATUS = 0;
    in_root("NEWASU", [&] { new_node(PISUTP, ISUTP, ISUIN, STATUS); });
}

void GIPASU(int ISUTP, int ISUIN, int& PTR, int& STATUS) {
    STATUS = 0;
    in_root("GIPASU", [&] { PTR = find(ISUTP, ISUIN); });
}

void DELASU(int ISUTP, int ISUIN, int& MOVED, int& STATUS) {
    STATUS = 0;
    in_root("DELASU", [&] { delete_node(ISUTP, ISUIN, MOVED); });
}

// --- Data of one node --------------------------------------------------------------------

void GASUDT(int PTR, int LIDATA, int& VALUE, int& STATUS) {
    STATUS = 0;
    in_root("GASUDT", [&] {
        switch (LIDATA) {
            case kDataType: VALUE = get(PTR, su().isutp); break;
            case kDataInstance: VALUE = get(PTR, su().isuin); break;
            case kDataPosition: VALUE = get(PTR, su().position); break;
            case kDataHeight: VALUE = get(PTR, su().height); break;
            case kDataWord7: VALUE = get(PTR, su().word7); break;
            case kDataTags: VALUE = get(PTR, su().tags); break;
            default: pg::illegal_value("LIDATA", LIDATA, "GASUDT");
        }
    });
}

void PASUDT(int PTR, int LIDATA, int VALUE, int& STATUS) {
    STATUS = 0;
    in_root("PASUDT", [&] {
        // Only these two words can be set from outside. Type, instance, position and height are
        // tied to the keys and links and change through the tree operations. Code 314 replaces the
        // whole tag word, so all four tags change at once.
        switch (LIDATA) {
            case kDataWord7: put(PTR, su().word7, VALUE); break;
            case kDataTags: put(PTR, su().tags, VALUE); break;
            default: pg::illegal_value("LIDATA", LIDATA, "PASUDT");
        }
    });
}

void GASUIP(int PTR, int ITEM, int& VALUE, int& STATUS) {
    STATUS = 0;
    in_root("GASUIP", [&] {
        switch (ITEM) {
            case kItemPredecessor: VALUE = predecessor(PTR); break;
            case kItemFirstChild: VALUE = first_child(PTR); break;
            case kItemNextSibling: VALUE = next_sibling(PTR); break;
            default: pg::illegal_value("LIP", ITEM, "GASUIP");
        }
    });
}

void GASUTG(int PTR, int ITAGNO, int& VALUE, int& STATUS) {
    STATUS = 0;
    // Checked before in_root, so a refused tag number is handled while the caller's directory is
    // still current.
    if (ITAGNO < 1 || ITAGNO > kTags) pg::refuse_tag("ITAGNO", ITAGNO, "GASUTG");
    in_root("GASUTG", [&] { VALUE = pg::tag_digit(get(PTR, su().tags), ITAGNO); });
}

void PASUTG(int PTR, int ITAGNO, int ITAGA, int& STATUS) {
    STATUS = 0;
    if (ITAGNO < 1 || ITAGNO > kTags) pg::refuse_tag("ITAGNO", ITAGNO, "PASUTG");
    if (ITAGA < 0 || ITAGA > 9) pg::refuse_tag("ITAGA", ITAGA, "PASUTG");
    // Reads the tag word, replaces one decimal digit and writes it back: setting tag 1 to 7 in
    // 5030 gives 5037.
    in_root("PASUTG", [&] { put(PTR, su().tags, pg::with_tag_digit(get(PTR, su().tags), ITAGNO, ITAGA)); });
}

// --- Walking -----------------------------------------------------------------------------

void PARASU(int PTR, int& PARENT, int& STATUS) {
    STATUS = 0;
    in_root("PARASU", [&] { PARENT = parent_of(PTR); });
}

void SPRASU(int PTR, int& NEXT, int& STATUS) {
    STATUS = 0;
    in_root("SPRASU", [&] { NEXT = after_subtree(PTR); });
}

void PREASU(int PTR, int& NEXT, int& STATUS) {
    STATUS = 0;
    in_root("PREASU", [&] { NEXT = preorder_next(PTR); });
}

// --- Heights -----------------------------------------------------------------------------

void UPDASU(int FLAG, int PTR) {
    // Any FLAG other than 0 or 1 recomputes the heights without checking the direction of change.
    in_root("UPDASU", [&] { update_heights(FLAG, PTR); });
}

}  // namespace vantel
