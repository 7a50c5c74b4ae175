// Reading many elements in a row: every word of an element from one fetch of
// its record, for the writers that walk every element of a large model.
#include <algorithm>

#include "modeldb/elements.h"
#include "modeldb/field_reads.h"
#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"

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

RecordFields ElementTableReader::read_shape(int ELEMENT) {
    const pg::ElementLayout& L = layout();
    int a = 0, len = 0;
    fetch_in_line(elements_, ELEMENT, a, len);
    // The fields read where they lie; the node pointers kept in words_.
    const RecordFields element(a, len);
    row_ = ElementRow{};
    row_.kind = element.word(L.kind);
    row_.nnod = element.word(L.nnod);
    first_attribute_ = NONE();
    chain_read_ = false;
    chain_items_.clear();
    chain_nodes_.clear();
    if (row_.kind != kKind2) return element;
    row_.number = element.word(L.ielnx);
    row_.type = element.word(L.itype);
    row_.loads = element.word(L.load4);
    const int n = std::max(row_.nnod, 0);
    if (n == 0) return element;
    words_.resize(static_cast<std::size_t>(n));
    element.words(L.nodes, words_, n);
    row_.nodes = words_;
    return element;
}

const ElementRow& ElementTableReader::read(int ELEMENT) {
    const pg::ElementLayout& L = layout();
    const RecordFields element = read_shape(ELEMENT);
    if (row_.kind != kKind2) return row_;
    row_.type_word = element.word(L.word211);
    row_.material = element.word(L.item7);
    row_.composite = element.word(L.item138);
    row_.transformation = element.word(L.item3);
    // None while the word holds the foretold pointer of a record not made yet.
    first_attribute_ = thickness_forecast().holds(ELEMENT) ? NONE() : element.word(L.attributes);
    return row_;
}

const ElementRow& ElementTableReader::read_nodes(int ELEMENT) {
    read_shape(ELEMENT);
    chain_read_ = true;  // as an element without attribute records
    return row_;
}

bool ElementTableReader::attributes(int ITEM, std::span<int> VALUES) {
    const pg::ElementLayout& L = layout();
    std::fill(VALUES.begin(), VALUES.end(), NONE());
    const int nnod = std::max(row_.nnod, 0);
    if (!chain_read_) {
        // Every record of the chain at once: a writer asks for several items
        // of each element, most of which it has none of.
        chain_read_ = true;
        for (int record = first_attribute_; record != NONE();) {
            int a = 0, len = 0;
            attributes_.fetch(record, a, len);
            chain_items_.push_back(get(a, L.attr_item, len));
            const std::size_t at = chain_nodes_.size();
            chain_nodes_.resize(at + static_cast<std::size_t>(nnod), NONE());
            if (nnod > 0) GEINAR(a, L.attr_nodes, len, std::span<int>(chain_nodes_).subspan(at), nnod);
            record = get(a, L.attr_next, len);
        }
    }
    for (std::size_t r = 0; r < chain_items_.size(); ++r) {
        if (chain_items_[r] != ITEM) continue;
        const std::size_t n = std::min(static_cast<std::size_t>(nnod), VALUES.size());
        std::copy_n(chain_nodes_.begin() + static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(nnod)),
                    n, VALUES.begin());
        return true;
    }
    return false;
}

}  // namespace vantel
