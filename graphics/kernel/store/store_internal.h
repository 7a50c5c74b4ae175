// Internal to the picture store: the buffers and their words, the picture
// directory inside each buffer, the store's state and the operations the
// recorder of retained pictures and the application calls share.
//
// A buffer is a block of S words in the memory library's arena, known by its
// arena position (its "address"); word k of the buffer is arena word address
// + k. Words 1 to 8 are the buffer header, the picture records follow from
// word 9, then the free-count word, then free words, and the picture
// directory fills the top of the buffer down from its anchor at word S - 4.
// Word S - 1 locates the anchor and word S is the check word 12345.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vantel {

// --- Buffers ------------------------------------------------------------------------------
inline constexpr int kCheckWord = 12345;
inline constexpr int kFirstRecord = 9;  // the first record (the free-count word of an empty buffer)
inline constexpr int kSmallestBuffer = 500;

// Buffer header words.
enum BufferWord : int {
    kChainWord = 1,       // head: next group head; extension: its group head
    kEndWord = 2,         // position of the free-count word
    kSizeWord = 3,        // S
    kLowWaterWord = 4,    // least free count since the last DATBUF that asked for it
    kGarbageWord = 5,     // words held by deleted pictures
    kExtensionsWord = 6,  // head: minus the maximum number of extensions; extension: its number
    kNextExtensionWord = 7,
    kExtensionSizeWord = 8,
};

// A buffer's words, numbered from 1 as the header tables number them. The
// words stay where they are for the buffer's life.
class StoreBuffer {
public:
    StoreBuffer() = default;
    // The buffer at ADDRESS, of the size its word 3 holds.
    explicit StoreBuffer(int address);
    // The buffer at ADDRESS of SIZE words (before its header is written).
    StoreBuffer(int address, int size);

    int address() const { return address_; }
    int size() const { return static_cast<int>(words_.size()); }
    std::int32_t& operator[](int k) const { return words_[static_cast<std::size_t>(k - 1)]; }
    // The directory anchor, word S - 4.
    std::int32_t* anchor() const { return &(*this)[size() - 4]; }
    // The free count: the word at the end of the used area.
    std::int32_t& free_count() const { return (*this)[(*this)[kEndWord]]; }
    bool is_head() const { return (*this)[kExtensionsWord] <= 0; }

private:
    int address_ = 0;
    std::span<std::int32_t> words_;
};

// --- Picture records ----------------------------------------------------------------------------
inline constexpr std::uint32_t kDetectableBit = 1u << 31;
inline constexpr std::uint32_t kVisibleBit = 1u << 30;
inline constexpr std::int32_t kKeyBits = 0x3FFFFFFF;  // device bits and number: the key
inline constexpr int kNumberBits = 0x0FFFFFFF;

// The key of picture NUMBER made on open-device position POSITION (1..4).
inline int picture_key(int position, int number) { return ((position - 1) << 28) + number; }
// A new record's header word: visible, not detectable.
inline std::int32_t new_header(int position, int number) {
    return static_cast<std::int32_t>(kVisibleBit) | picture_key(position, number);
}
inline int header_position(std::int32_t header) { return ((header >> 28) & 3) + 1; }
inline int header_number(std::int32_t header) { return header & kNumberBits; }

// --- The picture directory (picture_directory.cpp) ---------------------------------------------
// A B+-tree of keys with one data word each, 24 entries a node, addressed by
// offsets from its anchor word A. Every routine takes A as the pointer to
// the anchor word; the tree lies below it inside the same buffer.
inline constexpr int kDirectoryNodeWords = 53;

// An empty directory: header node and an empty root leaf, 63 words below A.
void dir_initialise(std::int32_t* A);
// Looks K up: DIRECTION 0 reads its data word into D, other writes D into it.
// False when K is not in the directory.
bool dir_lookup(std::int32_t* A, int K, int& D, int DIRECTION);
// Inserts K (not yet in the directory) with data word D; nodes a split needs
// come from the free list first, then from below the allocation top.
void dir_insert(std::int32_t* A, int K, int D);
// Removes K; false when it is not there.
bool dir_delete(std::int32_t* A, int K);
// The entry with the smallest key above K into K and D; false at the end.
// FIRST searches from K; otherwise the walk goes on from the last entry
// returned (nothing may have changed the directory since).
bool dir_next(std::int32_t* A, int& K, int& D, bool FIRST);
// The words an insertion may need in the worst case.
int dir_reserve(const std::int32_t* A);
// The allocation top: the offset below which the directory has not yet grown.
inline int dir_top(const std::int32_t* A) { return A[2]; }

// --- Store state ------------------------------------------------------------------------------------
struct PictureStoreState {
    int current = 0;        // address of the buffer for the next picture, 0 none
    int open_buffer = 0;    // address of the buffer of the open record
    std::vector<int> buffers;  // every buffer taken from the arena, for the close of all devices
    int saved_record = 0;   // recording switches saved by the last address of a picture
    int saved_draw = 1;
    int remembered_device = 0;  // device made current again after addressing (flags bit 1)
};
PictureStoreState& store_state();

// Where a stored picture lives.
struct StoredPicture {
    int buffer = 0;    // address
    int position = 0;  // P, the record's first word
};

// Calls F(StoreBuffer&) for every buffer in chain order: each group head, then its extensions.
template <typename F>
void for_each_buffer(F&& f);
// The chain's buffers in that order.
std::vector<int> chain_buffers();

// False (after error 019) when the buffer's check word is not 12345.
bool check_buffer(const StoreBuffer& b);
// Picture NUMBER of open-device position DEVICE in the store.
bool find_picture(int device, int number, StoredPicture& found);
// Tells the recorder where a stored picture lives (control code 68) with
// MODE (0 before an order, 1 about to move, 2 moved); a negative MODE
// restores the recording switches saved by the previous call. FLAGS bit 0
// first makes the picture's own device current, bit 1 makes the remembered
// device current again afterwards.
void address_picture(int buffer, int position, int mode, int flags);
// Reclaims the garbage of one buffer.
void compact_buffer(const StoreBuffer& b);
// Deletes the record at POSITION of B: garbage, header word 0, directory entry.
void forget_record(const StoreBuffer& b, int position);

// The current device keeps its pictures through the recorder of retained pictures.
bool retained_device();

template <typename F>
void for_each_buffer(F&& f) {
    for (int address : chain_buffers()) {
        StoreBuffer b(address);
        f(b);
    }
}

// --- Recorder of retained pictures (retained_pictures.cpp) -------------------------------------------
// Forgets the recorder's state (first-use set-up of the kernel).
void reset_recorder();

// One order of a retained picture as read back from its 16-bit values.
struct RetainedOrder {
    std::int32_t word = 0;
    int X = 0, Y = 0;              // class 5: the point in device units, as recorded
    std::array<float, 2> reals{};  // class 4, subclasses 4, 6 (one real) and 7
    int count = 0;                 // classes 7, 11 and 12: the parameter words
    std::array<std::int32_t, 119> params{};
};

// Reads the values of a retained picture's record order by order.
class RetainedReader {
public:
    RetainedReader() = default;
    // The record at P of B, up to its last word (the last word written for
    // the picture being recorded).
    RetainedReader(const StoreBuffer& b, int P);
    // The next order into ORDER: 1, 0 at the end of the record, -1 when the
    // values end inside an order or the order is of a class never recorded
    // (its word is then in ORDER).
    int next(RetainedOrder& ORDER);

private:
    bool value(int& v);
    bool word(std::int32_t& w);
    bool real(float& r);
    bool coordinate(bool long_form, int& c);

    StoreBuffer b_;
    int at_ = 0;   // value index: 2 * word position + half
    int end_ = 0;
};

// A retained picture met by a visit of the store.
struct RetainedVisit {
    int priority;
    int buffer;
    int position;
    int window;
};
// The records of open-device position DEVICE whose header has all BITS set,
// of WINDOW (0 every window), by priority (ascending, or descending) and
// then in the order met.
std::vector<RetainedVisit> retained_visit(int DEVICE, std::uint32_t BITS, int WINDOW, bool DESCENDING);
// Sends order CLASS/SUBCLASS with ARGUMENT straight to the driver.
void send_direct(int CLASS, int SUBCLASS, int ARGUMENT);

// --- Hit tests of retained pictures (hit_tests.cpp) --------------------------------------------------
// The recorder's codes 5 (start a search at the hit tool's position), 7 (the
// next hit) and 9 (a portion of the hit polygon), on the order block.
void hit_search();
void hit_next();
void hit_polygon();
// The store changed: an active search can no longer be continued.
void end_hit_search();
// Forgets the hit polygon and the search (first-use set-up of the kernel).
void reset_hit_tests();

// --- The buffer device (buffer_device.cpp) ------------------------------------------------------------
// Forgets the buffer device's state.
void reset_buffer_device();

}  // namespace vantel
