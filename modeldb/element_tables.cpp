// Reading many elements in a row: every word of an element from one fetch of
// its record, for the writers that walk every element of a large model.
#include <algorithm>

#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kKind2 = 2;

const pg::ElementLayout& layout() { return pg::layouts().element; }

int get(int a, int offset, int len) {
    int value = 0;
    GEINVA(a, offset, len, value);
    return value;
}

}  // namespace

ElementTableReader::ElementTableReader() : elements_(pg::type::kElement), attributes_(pg::type::kElementTree) {}

const ElementRow& ElementTableReader::read(int ELEMENT) {
    const pg::ElementLayout& L = layout();
    int a = 0, len = 0;
    elements_.fetch(ELEMENT, a, len);
    row_ = ElementRow{};
    row_.kind = get(a, L.kind, len);
    row_.nnod = get(a, L.nnod, len);
    first_attribute_ = NONE();
    nodes_.clear();
    if (row_.kind != kKind2) return row_;
    row_.number = get(a, L.ielnx, len);
    row_.type = get(a, L.itype, len);
    row_.type_word = get(a, L.word211, len);
    row_.material = get(a, L.item7, len);
    row_.composite = get(a, L.item138, len);
    row_.transformation = get(a, L.item3, len);
    first_attribute_ = get(a, L.attributes, len);
    const int n = std::max(row_.nnod, 0);
    nodes_.resize(static_cast<std::size_t>(n));
    if (n > 0) GEINAR(a, L.nodes, len, nodes_, n);
    row_.nodes = nodes_;
    return row_;
}

bool ElementTableReader::attributes(int ITEM, std::span<int> VALUES) {
    const pg::ElementLayout& L = layout();
    std::fill(VALUES.begin(), VALUES.end(), NONE());
    for (int record = first_attribute_; record != NONE();) {
        int a = 0, len = 0;
        attributes_.fetch(record, a, len);
        if (get(a, L.attr_item, len) == ITEM) {
            const int n = std::min(std::max(row_.nnod, 0), static_cast<int>(VALUES.size()));
            if (n > 0) GEINAR(a, L.attr_nodes, len, VALUES.first(static_cast<std::size_t>(n)), n);
            return true;
        }
        record = get(a, L.attr_next, len);
    }
    return false;
}

}  // namespace vantel
