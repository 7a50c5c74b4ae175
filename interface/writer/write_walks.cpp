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

NodeDigest walk_nodes() {
    NodeDigest d;
    int n = 0, identifications = 0;
    NUMNOD(n, identifications);
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    d.pointers.reserve(size);
    d.numbers.reserve(size);
    d.boundaries.reserve(size);
    d.xyz.reserve(size);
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
            d.numbers.push_back(words.number);
            d.boundaries.push_back(words.boundary);
            d.xyz.push_back(words.xyz);
            if (words.boundary != NONE()) d.with_boundary.push_back(number);
            if (std::any_of(words.masses.begin(), words.masses.end(), [](float m) { return m != 0.0f; }))
                d.with_masses.push_back(number);
            if (words.initial[0] != NONE() || words.initial[1] != NONE()) d.with_initial.push_back(number);
            if (words.transformation != NONE()) d.with_transformation.push_back(number);
        }
        first += got;
    }
    return d;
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
};
Digests digests;
int scopes = 0;

}  // namespace

NodeNumbers::NodeNumbers(const std::vector<int>& pointers) : pointers_(pointers) {
    // Nodes made one after another lie in ascending pointer order, so the list
    // is usually sorted already, and a node's number is its position + 1.
    if (!std::is_sorted(pointers_.begin(), pointers_.end())) {
        std::vector<int> order(pointers_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return pointers[static_cast<std::size_t>(a)] < pointers[static_cast<std::size_t>(b)];
        });
        numbers_.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            pointers_[i] = pointers[static_cast<std::size_t>(order[i])];
            numbers_[i] = order[i] + 1;
        }
    }
    if (pointers_.empty()) return;
    lowest_ = pointers_.front();
    const long long span = static_cast<long long>(pointers_.back()) - lowest_ + 1;
    // About one entry per bucket.
    while ((span >> shift_) > static_cast<long long>(pointers_.size())) ++shift_;
    const auto buckets = static_cast<std::size_t>((span - 1) >> shift_) + 1;
    first_.assign(buckets + 1, static_cast<int>(pointers_.size()));
    for (std::size_t i = pointers_.size(); i-- > 0;)
        first_[static_cast<std::size_t>((pointers_[i] - lowest_) >> shift_)] = static_cast<int>(i);
    // Empty buckets start where the next one does.
    for (std::size_t b = buckets; b-- > 0;) first_[b] = std::min(first_[b], first_[b + 1]);
}

int NodeNumbers::of(int node) const {
    const long long offset = static_cast<long long>(node) - lowest_;
    if (pointers_.empty() || node == NONE() || offset < 0) return 0;
    const auto bucket = static_cast<std::size_t>(offset >> shift_);
    if (bucket + 1 >= first_.size()) return 0;
    for (int i = first_[bucket]; i < first_[bucket + 1]; ++i) {
        if (pointers_[static_cast<std::size_t>(i)] == node)
            return numbers_.empty() ? i + 1 : numbers_[static_cast<std::size_t>(i)];
    }
    return 0;
}

WriteScope::WriteScope() {
    if (scopes++ == 0) digests = Digests{};
}

WriteScope::~WriteScope() {
    if (--scopes == 0) digests = Digests{};
}

const NodeDigest& nodes_of_write() {
    if (scopes == 0 || !digests.nodes) {
        digests.nodes = std::make_unique<NodeDigest>(walk_nodes());
        digests.numbers.reset();
    }
    return *digests.nodes;
}

ElementDigest& elements_of_write() {
    if (scopes == 0 || !digests.elements) digests.elements = std::make_unique<ElementDigest>(list_elements());
    return *digests.elements;
}

const NodeNumbers& node_numbers_of_write() {
    const NodeDigest& nodes = nodes_of_write();
    if (scopes == 0 || !digests.numbers) digests.numbers = std::make_unique<NodeNumbers>(nodes.pointers);
    return *digests.numbers;
}

}  // namespace vantel::writer
