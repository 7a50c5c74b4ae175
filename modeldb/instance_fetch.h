// BUFDAT's usual case compiled into the record layer's callers that fetch
// many records in turn (making nodes, elements, their lists and trees): an
// instance in a page that its type's reader fetched from before, reached
// without a call, with every check of the instance made. Anything else goes
// to BUFDAT, which gives the same answer, messages and stops.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files_internal.h"

namespace vantel {

namespace instances {

// BUFDAT's readers, one for each type number and data page modulo their
// count: a fetch of an instance in a page fetched from before (records made
// and filled in order, the few pages a mesher's cell reaches, a walk of a
// tree of one type) skips the type's look-up and the page's mapping. A
// large model's records and trees lie in thousands of pages, fetched in
// turn from many of them: fewer readers would take each other's places.
inline constexpr std::size_t kFetchReaders = 2048;

struct FetchReader {
    int type = 0;
    InstanceReader reader{0};
};

// At namespace scope: every BUFDAT reaches them, without a guard's check.
extern std::array<FetchReader, kFetchReaders> fetch_readers;

inline InstanceReader& fetch_reader(int TYPE, int P) {
    const auto page = static_cast<std::size_t>((static_cast<unsigned>(P) - 1U) / filsys::kPageWords);
    const std::size_t at = (static_cast<std::size_t>(static_cast<unsigned>(TYPE)) * 31 + page) % kFetchReaders;
    FetchReader& slot = fetch_readers[at];
    if (slot.type != TYPE) [[unlikely]] slot = FetchReader{TYPE, InstanceReader(TYPE)};
    return slot.reader;
}

// The types looked up last, one for each type number modulo their count: a
// descriptor that still lies among the current directory's descriptors where
// it was found, naming the type with the same options, is the one FNDTYP
// would find (a directory holds each type once), and gives the same view.
struct KnownType {
    int type = 0;
    int buffer = -1;  // the current directory's buffer when found
    int d = 0;
    int options = 0;
    TypeView view;
};
inline constexpr std::size_t kKnownTypes = 64;
extern std::array<KnownType, kKnownTypes> known_types;

inline KnownType& known_type(int TYPE) { return known_types[static_cast<unsigned>(TYPE) % kKnownTypes]; }

inline bool still_known(const KnownType& known, int TYPE) {
    namespace desc = filsys::desc;
    namespace dir = filsys::dir;
    if (known.type != TYPE || known.buffer != filsys::state().current_buffer || known.buffer == -1) return false;
    const int q = (known.d - dir::kFirstRange) / dir::kDescriptorWords;
    return q < filsys::dir_word(dir::kTypeCount) && filsys::dir_word(known.d + desc::kType) == TYPE &&
           filsys::dir_word(known.d + desc::kOptions) == known.options;
}

// look_up's search of the current directory, which the type found joins.
bool look_up_in_directory(std::string_view routine, int TYPE, int SAVED, TypeView& type, int& STATUS);

inline bool look_up(std::string_view routine, int TYPE, int SAVED, TypeView& type, int& STATUS) {
    if (const KnownType& known = known_type(TYPE); !one_at_a_time() && still_known(known, TYPE)) {
        STATUS = 0;
        type = known.view;
        return true;
    }
    return look_up_in_directory(routine, TYPE, SAVED, type, STATUS);
}

// The data pages of a type whose high-water mark is HIGH_WATER.
inline int data_pages_of(int high_water) { return (high_water - 1) / filsys::kPageWords + 1; }  // truncating toward zero

}  // namespace instances

inline bool InstanceReader::in_page(int P, int& A) const {
    // While no page, slot or descriptor has changed its place since the page
    // was remembered and its directory is still the current one, the page is
    // in the same buffer, attached to the same slot of the type's unchanged
    // range: what GDAREC would find for a pointer of it. The mark may only
    // have grown since (follow_mark).
    if (filsys::remap_count != remaps_ || filsys::state().current_buffer != directory_ || P < low_) return false;
    if (P > high_ && !follow_mark(P)) return false;
    A = P + offset_;
    return true;
}

inline bool InstanceReader::sound_block(const std::int32_t* BLOCK, int P, const BlockChecks& C, int& LEN) {
    // The checks of check_instance_mapped, for a block that holds its header
    // words. P lies in the page remembered, so the block fits (block_fits)
    // when it ends at the page's end or the mark, whichever comes first.
    const int size = BLOCK[0];
    if (size < instances::kSmallestBlock || size > instances::kLargestBlock || P + size - 1 > C.high ||
        C.header > size)
        return false;
    if (C.self_at >= 0 && BLOCK[C.self_at] != P) return false;
    int length = -1;
    if (C.length_at >= 0) {
        length = BLOCK[C.length_at];
        if (length < 0 || length > size - C.header) return false;
    }
    LEN = length;
    return true;
}

inline bool InstanceReader::sound(int P, int& A, int& LEN) const {
    if (!sound_block(&filsys::pool_word(A), P, BlockChecks{high_, header_, self_at_, length_at_}, LEN)) return false;
    A += header_;
    return true;
}

inline bool InstanceReader::hit(int P, int& A, int& LEN) {
    int a = 0;
    if (!in_page(P, a) || !sound(P, a, LEN)) return false;
    A = a;
    return true;
}

// As READER.fetch(P, A, LEN), with the usual case (an instance of the page
// the reader remembers, sound) reached without a call: for readers that
// fetch a record or two for every item of a long walk.
inline void fetch_in_line(InstanceReader& READER, int P, int& A, int& LEN) {
    if (!READER.hit(P, A, LEN)) READER.fetch(P, A, LEN);
}

inline instances::TypeView InstanceReader::type_view() const {
    return instances::TypeView{d_, var_, self_, links_, tree_, nkeys_};
}

// As BUFDAT(TYPE, P, A, LEN); the reader that found the instance without a
// call, nullptr when BUFDAT was called.
inline const InstanceReader* fetch_record_through(int TYPE, int P, int& A, int& LEN) {
    if (!one_at_a_time()) {
        InstanceReader& reader = instances::fetch_reader(TYPE, P);
        if (reader.hit(P, A, LEN)) return &reader;
    }
    BUFDAT(TYPE, P, A, LEN);
    return nullptr;
}

// As BUFDAT(TYPE, P, A, LEN).
inline void fetch_record(int TYPE, int P, int& A, int& LEN) {
    fetch_record_through(TYPE, P, A, LEN);
}

// A record fetched without a call: while no page has moved and the same
// directory is current, a fetch of it would find it at the same A and LEN.
class KeptFetch {
public:
    KeptFetch(int TYPE, int P) : reader_(fetch_record_through(TYPE, P, a, len)), kept_(reader_ != nullptr) {}
    // The words of a record its maker has just put at A, LEN of them, as a
    // fetch would find them now (no reader).
    static KeptFetch made(int A, int LEN) { return KeptFetch(A, LEN, true); }
    const InstanceReader* reader() const { return reader_; }
    // A and LEN fetched again unless they still stand.
    void refresh(int TYPE, int P) {
        if (!kept_ || remaps_ != filsys::remap_count || directory_ != filsys::state().current_buffer)
            fetch_record(TYPE, P, a, len);
    }
    // Declared before reader_: the fetch that sets reader_ gives them.
    int a = 0;
    int len = 0;

private:
    KeptFetch(int A, int LEN, bool kept) : a(A), len(LEN), reader_(nullptr), kept_(kept) {}
    const InstanceReader* reader_;
    bool kept_;  // A and LEN stand while no page moves
    std::uint64_t remaps_ = filsys::remap_count;  // read after the fetch
    int directory_ = filsys::state().current_buffer;
};

}  // namespace vantel
