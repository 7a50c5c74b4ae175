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

}  // namespace

ElementTableReader::ElementTableReader()
    : elements_(pg::type::kElement), attributes_(pg::type::kElementTree), layout_(&layout()),
      thickness_(&thickness_forecast()) {
    const pg::ElementLayout& L = *layout_;
    reach_ = 1 + std::max({L.kind, L.nnod, L.ielnx, L.itype, L.load4, L.word211, L.item7, L.item138, L.item3,
                           L.attributes});
}

namespace {

// Word K of an element's record; HELD: the record is known to hold it.
template <bool HELD>
inline int field(const RecordFields& element, int K) {
    return HELD ? element.held_word(K) : element.word(K);
}

}  // namespace

// Shared by both readers: a walk of every element calls read() once per
// element.
template <bool HELD>
inline void ElementTableReader::read_shape(const RecordFields& element, const pg::ElementLayout& L) {
    // The fields read where they lie; the node pointers kept in words_.
    row_ = ElementRow{};
    row_.kind = field<HELD>(element, L.kind);
    row_.nnod = field<HELD>(element, L.nnod);
    first_attribute_ = NONE();
    chain_read_ = false;
    if (row_.kind != kKind2) return;
    row_.number = field<HELD>(element, L.ielnx);
    row_.type = field<HELD>(element, L.itype);
    row_.loads = field<HELD>(element, L.load4);
    row_.tags = field<HELD>(element, L.tags);
    const int n = std::max(row_.nnod, 0);
    if (n == 0) return;
    if (words_.size() != static_cast<std::size_t>(n)) words_.resize(static_cast<std::size_t>(n));
    element.words(L.nodes, words_, n);
    row_.nodes = words_;
}

template <bool HELD>
inline const ElementRow& ElementTableReader::read_words(int ELEMENT, const RecordFields& element,
                                                        const pg::ElementLayout& L) {
    read_shape<HELD>(element, L);
    if (row_.kind != kKind2) return row_;
    row_.type_word = field<HELD>(element, L.word211);
    row_.material = field<HELD>(element, L.item7);
    row_.composite = field<HELD>(element, L.item138);
    row_.transformation = field<HELD>(element, L.item3);
    // None while the word holds the foretold pointer of a record not made yet.
    first_attribute_ = thickness_->holds(ELEMENT) ? NONE() : field<HELD>(element, L.attributes);
    return row_;
}

const ElementRow& ElementTableReader::read(int ELEMENT) {
    const pg::ElementLayout& L = *layout_;
    int a = 0, len = 0;
    fetch_in_line(elements_, ELEMENT, a, len);
    const RecordFields element(a, len);
    // A record that holds every fixed word (as every whole one does): no check a word.
    if (len >= reach_) return read_words<true>(ELEMENT, element, L);
    return read_words<false>(ELEMENT, element, L);
}

const ElementRow& ElementTableReader::read_nodes(int ELEMENT) {
    const pg::ElementLayout& L = *layout_;
    int a = 0, len = 0;
    fetch_in_line(elements_, ELEMENT, a, len);
    read_shape<false>(RecordFields(a, len), L);
    // As an element without attribute records.
    chain_read_ = true;
    chain_ = AttributeChain{};
    return row_;
}

const AttributeChain& ElementTableReader::attribute_chain() {
    if (chain_read_) return chain_;
    // Every record of the chain at once: a writer asks for several items of
    // each element, most of which it has none of. The vectors keep their
    // size from element to element; the first COUNT records are this one's.
    const pg::ElementLayout& L = *layout_;
    chain_read_ = true;
    const auto nnod = static_cast<std::size_t>(std::max(row_.nnod, 0));
    std::size_t count = 0;
    for (int record = first_attribute_; record != NONE(); ++count) {
        int a = 0, len = 0;
        fetch_in_line(attributes_, record, a, len);
        if (chain_items_.size() <= count || chain_nodes_.size() < (count + 1) * nnod) [[unlikely]] {
            chain_items_.resize(std::max(chain_items_.size(), count + 1));
            chain_nodes_.resize(std::max(chain_nodes_.size(), (count + 1) * nnod));
        }
        // In the order GEINVA and GEINAR read them one by one.
        const RecordFields words(a, len);
        chain_items_[count] = words.word(L.attr_item);
        if (nnod > 0) words.words(L.attr_nodes, std::span<int>(chain_nodes_.data() + count * nnod, nnod), static_cast<int>(nnod));
        record = words.word(L.attr_next);
    }
    chain_ = AttributeChain{std::span<const int>(chain_items_.data(), count),
                            std::span<const int>(chain_nodes_.data(), count * nnod), nnod};
    return chain_;
}

bool ElementTableReader::attributes(int ITEM, std::span<int> VALUES) {
    std::fill(VALUES.begin(), VALUES.end(), NONE());
    std::span<const int> nodes;
    if (!attribute_chain().find(ITEM, nodes)) return false;
    std::copy_n(nodes.begin(), std::min(nodes.size(), VALUES.size()), VALUES.begin());
    return true;
}

int ElementTableReader::tag(int ITAGNO) const {
    if (ITAGNO < 1 || ITAGNO > 4) pg::refuse_tag("ITAGNO", ITAGNO, "GELTG ");
    return pg::tag_digit(row_.tags, ITAGNO);
}

}  // namespace vantel
