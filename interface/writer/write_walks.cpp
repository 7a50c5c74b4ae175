// One walk of the nodes and one list of the elements for all the groups of an
// interface file.
#include "interface/writer/write_walks.h"

#include <algorithm>
#include <memory>
#include <span>

#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/node_words.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel::writer {

namespace {

constexpr std::size_t kBatch = 512;
// Buckets of NodeNumbers for each pointer, at least about: evenly spread
// pointers then mostly lie alone in theirs, found in one step (for 8 to 16
// bytes a pointer).
constexpr long long kBucketsPerPointer = 2;
// The farthest a pointer may lie from its proportional place for NodeNumbers
// to work out places without buckets. Records of one size placed one after
// another lie within one place of it (a page's end leaves less than a record
// unused).
constexpr int kMostSlack = 4;

// The selection's nodes by a walk of the model, each with its words handed to
// VISIT while it returns true; false when a visit ended the walk.
bool collect_nodes(NodeDigest& d, const std::function<bool(int, const NodeWords&)>* visit) {
    int n = 0, identifications = 0;
    NUMNOD(n, identifications);
    d.pointers.reserve(static_cast<std::size_t>(std::max(n, 0)));
    d.xyz.reserve(static_cast<std::size_t>(std::max(n, 0)));
    NodeWordsReader reader;
    NodeWords words;
    std::array<int, kBatch> batch{};
    for (int first = 1; first <= n;) {
        const int got = nodes_in_key_order(first, batch);
        if (got <= 0) break;
        for (int k = 0; k < got; ++k) {
            const int node = batch[static_cast<std::size_t>(k)];
            const int number = first + k;
            reader.read(node, words);
            d.pointers.push_back(node);
            d.xyz.push_back(words.xyz);
            if (words.boundary != NONE()) d.with_boundary.add(number);
            if (std::any_of(words.masses.begin(), words.masses.end(), [](float m) { return m != 0.0f; }))
                d.with_masses.push_back(number);
            if (words.initial[0] != NONE() || words.initial[1] != NONE()) d.with_initial.push_back(number);
            if (words.transformation != NONE()) d.with_transformation.push_back(number);
            if (visit != nullptr && !(*visit)(number, words)) return false;
        }
        first += got;
    }
    return true;
}

ElementDigest list_elements() {
    ElementDigest d;
    int m = 0;
    NUMELM(m);
    d.pointers.reserve(static_cast<std::size_t>(std::max(m, 0)));
    std::array<int, kBatch> batch{};
    for (int first = 1; first <= m;) {
        const int got = GPTRUN(pg::type::kElement, 1, first, batch);
        if (got <= 0) break;
        d.pointers.insert(d.pointers.end(), batch.begin(), batch.begin() + got);
        first += got;
    }
    return d;
}

// The digests of the scope that lives, or of the last call outside one.
struct Digests {
    std::unique_ptr<NodeDigest> nodes;
    std::unique_ptr<ElementDigest> elements;
    std::unique_ptr<NodeNumbers> numbers;
    std::unique_ptr<NodeNumbers> element_numbers;
};
Digests digests;
int scopes = 0;

}  // namespace

void SectionsInUse::note(const AttributeChain& chain) {
    // The element attribute that holds the section of each node.
    constexpr int kSectionItem = 8;
    std::span<const int> per_node;
    if (!chain.find(kSectionItem, per_node)) return;
    for (const int s : per_node) {
        if (s == NONE() || s == last_) continue;
        sections_.insert(s);
        last_ = s;
    }
}

NodeNumbers::NodeNumbers(std::span<const int> pointers) : pointers_(pointers) {
    if (pointers_.empty()) return;
    // Nodes made one after another lie in ascending pointer order, evenly
    // spread, and a node's number is its position + 1.
    if (spread_evenly()) return;
    if (!std::is_sorted(pointers.begin(), pointers.end())) {
        std::vector<int> order(pointers.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return pointers[static_cast<std::size_t>(a)] < pointers[static_cast<std::size_t>(b)];
        });
        sorted_.resize(order.size());
        numbers_.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted_[i] = pointers[static_cast<std::size_t>(order[i])];
            numbers_[i] = order[i] + 1;
        }
        pointers_ = sorted_;
        if (spread_evenly()) return;
    }
    lowest_ = pointers_.front();
    const long long span = static_cast<long long>(pointers_.back()) - lowest_ + 1;
    range_ = static_cast<unsigned long long>(span);
    // About kBucketsPerPointer buckets for each pointer: a table of a few
    // entries a pointer, and a look-up within a cache line.
    while ((span >> shift_) > kBucketsPerPointer * static_cast<long long>(pointers_.size())) ++shift_;
    const auto buckets = static_cast<std::size_t>((span - 1) >> shift_) + 1;
    first_.assign(buckets + 1, static_cast<int>(pointers_.size()));
    for (std::size_t i = pointers_.size(); i-- > 0;)
        first_[static_cast<std::size_t>((pointers_[i] - lowest_) >> shift_)] = static_cast<int>(i);
    // Empty buckets start where the next one does.
    for (std::size_t b = buckets; b-- > 0;) first_[b] = std::min(first_[b], first_[b + 1]);
}

// Sets lowest_, range_, step_ and slack_ when the pointers (not empty) rise,
// no two equal, each within kMostSlack places of its proportional place.
bool NodeNumbers::spread_evenly() {
    const std::span<const int> p = pointers_;
    const long long lowest = p.front();
    const long long span = static_cast<long long>(p.back()) - lowest;
    // Offsets below 2^31 and a step of at most one place a pointer keep the
    // product below 2^63.
    const auto n = static_cast<unsigned long long>(p.size());
    if (span < static_cast<long long>(n) - 1 || span >= (1LL << 31)) return false;
    step_ = span == 0 ? 0 : ((n - 1) << 32) / static_cast<unsigned long long>(span);
    // Places before and after where they should be, at the most.
    long long before = 0, after = 0;
    long long last = lowest - 1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const long long pointer = p[i];
        if (pointer <= last) return false;
        last = pointer;
        const auto off = static_cast<long long>(place_of(static_cast<unsigned long long>(pointer - lowest))) -
                         static_cast<long long>(i);
        before = std::min(before, off);
        after = std::max(after, off);
    }
    if (after > kMostSlack || -before > kMostSlack) return false;
    lowest_ = lowest;
    range_ = static_cast<unsigned long long>(span) + 1;
    slack_ = static_cast<int>(std::max(after, -before));
    return true;
}

int NodeNumbers::near(int node, std::size_t guess) const {
    const std::size_t slack = static_cast<std::size_t>(slack_);
    const std::size_t end = std::min(pointers_.size(), guess + slack + 1);
    for (std::size_t i = guess > slack ? guess - slack : 0; i < end; ++i)
        if (pointers_[i] == node) return number_at(i);
    return 0;
}

int NodeNumbers::in_crowded(int node, std::size_t begin, std::size_t end) const {
    const auto found = std::lower_bound(pointers_.begin() + static_cast<std::ptrdiff_t>(begin),
                                        pointers_.begin() + static_cast<std::ptrdiff_t>(end), node);
    const auto i = static_cast<std::size_t>(found - pointers_.begin());
    if (i == end || pointers_[i] != node) return 0;
    return number_at(i);
}

WriteScope::WriteScope() {
    if (scopes++ == 0) digests = Digests{};
}

WriteScope::~WriteScope() {
    if (--scopes == 0) digests = Digests{};
}

const NodeDigest& nodes_of_write() {
    if (scopes == 0 || !digests.nodes) {
        auto nodes = std::make_unique<NodeDigest>();
        collect_nodes(*nodes, nullptr);
        digests.numbers.reset();
        digests.nodes = std::move(nodes);
    }
    return *digests.nodes;
}

void keep_constrained_nodes(std::vector<ConstrainedNode> nodes) {
    if (scopes == 0 || !digests.nodes) return;
    digests.nodes->constrained = std::move(nodes);
    digests.nodes->constrained_known = true;
}

bool walk_nodes_of_write(const std::function<bool(int, const NodeWords&)>& visit) {
    if (scopes > 0 && digests.nodes) {
        NodeWordsReader reader;
        NodeWords words;
        const auto& pointers = digests.nodes->pointers;
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            reader.read(pointers[i], words);
            if (!visit(static_cast<int>(i) + 1, words)) return false;
        }
        return true;
    }
    // A walk a visit ended leaves no digest: the next group walks again.
    auto nodes = std::make_unique<NodeDigest>();
    if (!collect_nodes(*nodes, &visit)) return false;
    if (scopes > 0) {
        digests.numbers.reset();
        digests.nodes = std::move(nodes);
    }
    return true;
}

ElementDigest& elements_of_write() {
    if (scopes == 0 || !digests.elements) {
        digests.element_numbers.reset();
        digests.elements = std::make_unique<ElementDigest>(list_elements());
    }
    return *digests.elements;
}

const NodeNumbers& element_numbers_of_write() {
    const ElementDigest& elements = elements_of_write();
    if (scopes == 0 || !digests.element_numbers)
        digests.element_numbers = std::make_unique<NodeNumbers>(elements.pointers);
    return *digests.element_numbers;
}

const NodeNumbers& node_numbers_of_write() {
    const NodeDigest& nodes = nodes_of_write();
    if (scopes == 0 || !digests.numbers) digests.numbers = std::make_unique<NodeNumbers>(nodes.pointers);
    return *digests.numbers;
}

}  // namespace vantel::writer
