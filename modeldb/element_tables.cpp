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
    // Every word of the record in one copy, then the fields from it.
    words_.resize(static_cast<std::size_t>(std::max(len, 0)));
    if (len > 0) GEINAR(a, 0, len, words_, len);
    const auto word = [&](int offset) {
        int value = 0;
        if (offset < 0 || offset >= len) {
            GEINVA(a, offset, len, value);  // a look outside the record stops the run
            return value;
        }
        return words_[static_cast<std::size_t>(offset)];
    };
    row_ = ElementRow{};
    row_.kind = word(L.kind);
    row_.nnod = word(L.nnod);
    first_attribute_ = NONE();
    chain_read_ = false;
    chain_items_.clear();
    chain_nodes_.clear();
    if (row_.kind != kKind2) return row_;
    row_.number = word(L.ielnx);
    row_.type = word(L.itype);
    row_.type_word = word(L.word211);
    row_.material = word(L.item7);
    row_.composite = word(L.item138);
    row_.transformation = word(L.item3);
    row_.loads = word(L.load4);
    first_attribute_ = word(L.attributes);
    const int n = std::max(row_.nnod, 0);
    if (n == 0) return row_;
    if ((L.nodes < 0 || L.nodes + n > len)) {
        GEINAR(a, L.nodes, len, words_, n);  // stops the run
        return row_;
    }
    row_.nodes = std::span<const int>(words_).subspan(static_cast<std::size_t>(L.nodes), static_cast<std::size_t>(n));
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
