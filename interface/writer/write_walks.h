// What the groups of one interface file read of every node and element, read
// once for the whole file: a million-node model is walked once for the node
// groups instead of once per group, and the groups that write a record for
// few nodes (masses, initial conditions, boundary codes, transformations,
// dependencies) visit only those.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

#include "modeldb/elements.h"
#include "modeldb/node_words.h"
#include "modeldb/record_files.h"
#include "platform/machine.h"

namespace vantel::writer {

// Internal numbers, ascending: those from 1 on that follow one another are
// only counted (every node of a mesh may hold some record), the others listed.
class NodeList {
public:
    void add(int number) {
        if (listed_.empty() && number == run_ + 1) ++run_;
        else listed_.push_back(number);
    }
    std::size_t size() const { return static_cast<std::size_t>(run_) + listed_.size(); }
    int operator[](std::size_t i) const {
        const auto run = static_cast<std::size_t>(run_);
        return i < run ? static_cast<int>(i) + 1 : listed_[i - run];
    }

private:
    int run_ = 0;  // numbers 1 .. run_
    std::vector<int> listed_;
};

// A node whose boundary-condition record fixes some degree of freedom or
// names a linear dependency: its index in the digest's with_boundary and
// its record.
struct ConstrainedNode {
    std::size_t index = 0;
    int boundary = -1;
};

// The selection's nodes in internal-number order (number k at index k - 1).
// Only what the groups after the first walk need: the pointers and the
// coordinates, which GCOORD writes for every node (12 bytes a node instead
// of a second read of each); the other words every node has are read again
// by pointer where a group writes them (a million-node model would otherwise
// fill tens of megabytes of fresh memory for one file).
struct NodeDigest {
    LargeVector<int> pointers;
    LargeVector<std::array<float, 3>> xyz;
    // The nodes with a boundary-condition record, with some mass, with an
    // initial condition, with a transformation.
    NodeList with_boundary;
    std::vector<int> with_masses, with_initial, with_transformation;
    // The nodes of with_boundary whose record fixes some degree of freedom
    // or names a linear dependency, ascending, once the walk of GNODE has
    // read every such record: only these have BNBCD and BLDEP records.
    bool constrained_known = false;
    std::vector<ConstrainedNode> constrained;
    int count() const { return static_cast<int>(pointers.size()); }
};

// Calls VISIT(number, words) for every node of the selection in
// internal-number order while it returns true; false when a visit ended the
// walk. Within a scope the first whole walk also makes the scope's node
// digest; after it the nodes are read by the digest's pointers.
bool walk_nodes_of_write(const std::function<bool(int, const NodeWords&)>& visit);

// A run of elements at consecutive positions whose GELREF1 records are the
// same but for the position, as the walk of GELMNT1 found them; or, with
// READ_AGAIN, elements whose records GELREF1 makes by reading them again
// (beams, whose axes depend on the position, and composites).
struct ReferenceRun {
    int first = 0, last = 0;  // positions
    bool read_again = false;
    // What the check of GELREF1 finds missing in each element of the run
    // (kNoMaterial, kNoSection, kNoThickness), which it reports by element.
    int missing = 0;
    std::vector<float> values;  // the record's values after the position
};
constexpr int kNoMaterial = 1, kNoSection = 2, kNoThickness = 4;

// The section records that elements refer to on any of their nodes,
// gathered element by element.
class SectionsInUse {
public:
    // The element whose attribute records are CHAIN.
    void note(const AttributeChain& chain);
    bool holds(int section) const { return sections_.count(section) != 0; }

private:
    std::unordered_set<int> sections_;
    int last_ = NONE();  // the section noted last: elements share few, one after another
};

// The selection's elements in internal-number order, and the positions of the
// basic beam elements and the sections in use once a walk of every element
// has seen them.
struct ElementDigest {
    LargeVector<int> pointers;
    bool beams_known = false;
    std::vector<int> beams;  // positions k (1..m), ascending
    bool sections_known = false;
    SectionsInUse sections;
    // The written elements' GELREF1 records by runs, ascending, once a walk of
    // every element made them (elements not written fall between runs).
    bool references_known = false;
    std::vector<ReferenceRun> references;
    int count() const { return static_cast<int>(pointers.size()); }
};

// The internal number of a node by its pointer: 0 for NONE or a node that is
// not in the selection. Pointers of records made one after another (a mesh's
// nodes or elements) rise by nearly the same step: a pointer's place is then
// worked out from its distance to the lowest, within a few places, with no
// table. Other pointers are filed in buckets of their value, one or two to a
// bucket, so a look-up searches a few neighbouring entries instead of every
// node. POINTERS (by internal number - 1) must outlive the object: when they
// are ascending, as for nodes made one after another, they are used where
// they are instead of copied.
class NodeNumbers {
public:
    explicit NodeNumbers(std::span<const int> pointers);
    // Every node of every element passes here: inline, one range check.
    int of(int node) const {
        // Below the lowest or above the highest pointer (NONE among them),
        // or no pointers at all: none.
        const auto offset = static_cast<unsigned long long>(static_cast<long long>(node) - lowest_);
        if (offset >= range_) return 0;
        if (slack_ >= 0) {
            // The place in proportion to the offset, at most slack_ off.
            const std::size_t i = place_of(offset);
            if (pointers_[i] == node) return number_at(i);
            return near(node, i);
        }
        const auto bucket = static_cast<std::size_t>(offset >> shift_);
        std::size_t i = static_cast<std::size_t>(first_[bucket]);
        const auto end = static_cast<std::size_t>(first_[bucket + 1]);
        // A bucket usually holds no pointer or one, else a few: a plain scan;
        // a crowded one (pointers far from evenly spread) a binary search.
        if (i < end && pointers_[i] == node) return number_at(i);
        if (end - i > 8) return in_crowded(node, i, end);
        while (i < end && pointers_[i] < node) ++i;
        if (i == end || pointers_[i] != node) return 0;
        return number_at(i);
    }
    int count() const { return static_cast<int>(pointers_.size()); }

private:
    int number_at(std::size_t i) const { return numbers_.empty() ? static_cast<int>(i) + 1 : numbers_[i]; }
    // The proportional place of the pointer at offset OFFSET from the lowest.
    std::size_t place_of(unsigned long long offset) const { return static_cast<std::size_t>((offset * step_) >> 32); }
    bool spread_evenly();
    int near(int node, std::size_t guess) const;
    int in_crowded(int node, std::size_t begin, std::size_t end) const;
    std::span<const int> pointers_;  // ascending
    std::vector<int> sorted_;        // the pointers sorted, when they were not
    std::vector<int> numbers_;       // the number of each, when not simply its position + 1
    std::vector<int> first_;         // first entry of each bucket; one more for the end
    long long lowest_ = 0;
    unsigned long long range_ = 0;   // highest - lowest + 1; 0 without pointers
    int shift_ = 0;
    // Evenly spread pointers: places per pointer step as a 32.32 fraction,
    // and the farthest a pointer lies from its proportional place (-1: the
    // buckets serve instead).
    unsigned long long step_ = 0;
    int slack_ = -1;
};

// While a scope lives (WRIFEM's one file), the digests are made on first use
// and kept; outside a scope every call makes them anew from the model.
class WriteScope {
public:
    WriteScope();
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
};

const NodeDigest& nodes_of_write();
// Keeps NODES as the node digest's constrained nodes (within a scope whose
// digest is made).
void keep_constrained_nodes(std::vector<ConstrainedNode> nodes);
ElementDigest& elements_of_write();
const NodeNumbers& node_numbers_of_write();
// The internal numbers of the selection's elements by pointer: their
// positions in the list of elements.
const NodeNumbers& element_numbers_of_write();

}  // namespace vantel::writer
