// Reading the loads of many nodes and elements in a row (the load listings
// and the load walkers): heads, index trees and load data records brought in
// through readers that look their types up once, a target's head found on
// the target's own chain of heads, and the records of one index key gathered
// in one walk of their chain instead of one walk for each position.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "modeldb/avl_reads.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"

namespace vantel {

namespace pg {
struct LoadLayout;
}

class LoadRecordReader {
public:
    LoadRecordReader();
    // As GIPLHH(LOADCASE, LODKD, TARGET, HEAD); nodes (kind 2) and elements
    // (kind 4) are read here, any other kind through GIPLHH.
    int head(int LOADCASE, int LODKD, int TARGET);
    // The head of LOADCASE on the chain of a node's or element's heads that
    // starts at FIRST (the item's word of its first head, as the caller read
    // it with the item); NONE when the chain has none.
    int head_on_chain(int LOADCASE, int FIRST);
    // RECORDS = the load data records of HEAD, a head of two index words,
    // whose first index word is KEY, in sequence order: what GIPLDI gives
    // for (KEY, 1), (KEY, 2), ... until it gives NONE.
    void records(int HEAD, int KEY, std::vector<int>& RECORDS);
    // As GLODAR(RECORD, NI, INTEGERS, NR, REALS).
    void read(int RECORD, int& NI, std::span<int> INTEGERS, int& NR, std::span<float> REALS);
    // As read(RECORDS[K]) for the RECORDS the last records() gave, from the
    // words it kept of them as it walked their chain (no second fetch).
    void read_gathered(std::size_t K, int& NI, std::span<int> INTEGERS, int& NR, std::span<float> REALS) const;
    // The words kept of RECORDS[K], where they are kept (good until the next
    // records()): the stored counts NI and NR (as read gives them), the
    // integers from INTS and the bits of the reals from REALS, max(NI, 0)
    // and max(NR, 0) of them.
    struct Kept {
        int ni, nr;
        const std::int32_t* ints;
        const std::int32_t* reals;
    };
    Kept gathered(std::size_t K) const;

    // The chain of heads of a load case as GLHDIP and GIPLDF walk it, from
    // one look at HEAD: returns its first load data record (as GIPLDF),
    // TARGET its target (item 20) and NEXT_HEAD the head after it (item 16).
    int first_load(int HEAD, int& TARGET, int& NEXT_HEAD);
    // As read_load_words(RECORD, WORDS, INTEGERS, REALS).
    void read_words(int RECORD, LoadWords& WORDS, std::span<int> INTEGERS, std::span<float> REALS);
    // As GLDLNK(RECORD, NEXT); the record read_words read last is not fetched again.
    int next_load(int RECORD);

private:
    // Keeps the words of RECORD for read_gathered; returns its successor in its chain.
    int gather(int RECORD);

    InstanceReader nodes_;
    InstanceReader elements_;
    InstanceReader heads_;
    InstanceReader trees_;
    InstanceReader data_;
    // The load records' layout, looked up once: it stays in its place for the run.
    const pg::LoadLayout* layout_;
    // The words of the records the last records() gave: per record its
    // counts and where its integers and the bits of its reals start in
    // gathered_words_.
    struct Gathered {
        int ni, nr;
        std::size_t ints, reals;
    };
    std::vector<Gathered> gathered_;
    std::vector<std::int32_t> gathered_words_;
    int most_records_ = -1;  // the number of load data records, counted on the first walk of a chain
    // The head head() found last, with its number of index words and its
    // first word: the look-up of its records follows at once. Loads are not
    // changed while a reader is in use.
    int found_ = -1;
    int found_nidx_ = 0;
    int found_first_ = -1;
    // The record read_words read last, with its successor in its chain and
    // its index-tree entry.
    int read_ = -1;
    int read_next_ = -1;
    int read_entry_ = -1;
    // The index-tree node first_load or next_load found last.
    AvlNodeSeen seen_;
};

}  // namespace vantel
