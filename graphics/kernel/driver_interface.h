// The graphics kernel's side of every device: graphics orders, control codes,
// the driver slots, the error routine, and the services drivers call.
//
// Everything the kernel wants a device to do travels through one order block:
// the kernel writes an order (order word = class + 16 * subclass + 256 *
// argument, then up to 119 parameter words) or a control code (code + 256 *
// argument, with 16 control parameter words) into it and calls the dispatch
// with a driver function code (1 initialise, 2 execute the order, 3 finish,
// 4 execute the control code). The dispatch calls the driver of the current
// driver slot (1 to 64); slot 1 and slots outside 1 to 64 reach the buffer
// pseudo-driver, slot 2 is the dummy device, and a slot whose driver is not
// in the program has a not-loaded entry that refuses the device. Drivers read
// the block, act, and may answer in it.
//
// Failures are never statuses: they go through KRNERR with a graphics error
// code (10 * error number + severity: 1 and 2 warnings, 3 error, 4 fatal),
// which hands the seven-word report block to the application's hook (GRAERR
// of the program frame) and stops the run on what the hook leaves fatal.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- The order block ---------------------------------------------------------------
// Words are numbered from 1 as drivers and the kernel name them; reals stand
// in their 32 bits.
struct GraphicsOrderBlock {
    std::int32_t status = 0;   // cleared before every send; 1 end of medium
    std::int32_t length = 0;   // words of the order: the order word and its parameters
    std::int32_t word = 0;     // class + 16 * subclass + 256 * argument
    std::array<std::int32_t, 119> params{};
    std::int32_t control = 0;  // control code + 256 * argument
    std::array<std::int32_t, 16> control_params{};

    std::int32_t& param(int k) { return params[static_cast<std::size_t>(k - 1)]; }
    float real_param(int k) const;
    void set_real_param(int k, float value);
    std::int32_t& control_param(int k) { return control_params[static_cast<std::size_t>(k - 1)]; }
};
namespace kernel_blocks {
extern GraphicsOrderBlock orders;  // defined in graphics_orders.cpp
}  // namespace kernel_blocks
inline GraphicsOrderBlock& GORDER() { return kernel_blocks::orders; }

// The identifier of an order of class 1, 3, 9 or 10 (bits 4 to 31, unsigned).
int order_identifier(std::int32_t word);

// --- Building and sending orders ---------------------------------------------------------
// Sends the order standing in the block to the current device (through the
// recorder of retained pictures while it records), handling end of medium.
void SNDCUR();
// SNDCUR's answer to a send the device refused (status not 0): error 233, or
// at the end of the medium the store makes room or recording stops; true when
// the order must then be sent again.
bool send_refused();

// The builders below are inline: every point drawn sends one or two orders.
namespace order_building {

inline std::uint32_t order_word(int CLASS, int SUBCLASS, int ARGUMENT) {
    return static_cast<std::uint32_t>(CLASS) + 16u * static_cast<std::uint32_t>(SUBCLASS) +
           256u * static_cast<std::uint32_t>(ARGUMENT);
}

// The order of LENGTH words with order word WORD put into the block.
inline void put_order(int length, std::uint32_t word) {
    GraphicsOrderBlock& block = GORDER();
    block.length = length;
    block.word = static_cast<std::int32_t>(word);
}

inline void send_order(int length, std::uint32_t word) {
    put_order(length, word);
    SNDCUR();
}

// The first N words of PARAMS into the block (N clamped to both sizes) with
// the order word; argument N except for class 5, whose length alone tells
// the count.
template <typename Word, typename Convert>
inline void put_with_params(int CLASS, int SUBCLASS, std::span<const Word> PARAMS, int N, Convert convert) {
    GraphicsOrderBlock& block = GORDER();
    N = std::clamp(N, 0, static_cast<int>(std::min(PARAMS.size(), block.params.size())));
    for (int i = 0; i < N; ++i) block.params[static_cast<std::size_t>(i)] = convert(PARAMS[static_cast<std::size_t>(i)]);
    put_order(N + 1, order_word(CLASS, SUBCLASS, CLASS == 5 ? 0 : N));
}

// The same, and the order sent.
template <typename Word, typename Convert>
inline void send_with_params(int CLASS, int SUBCLASS, std::span<const Word> PARAMS, int N, Convert convert) {
    put_with_params(CLASS, SUBCLASS, PARAMS, N, convert);
    SNDCUR();
}

}  // namespace order_building

// Order CLASS/SUBCLASS alone (for the identifier classes SUBCLASS is the identifier).
inline void SNDORD(int CLASS, int SUBCLASS) {
    order_building::send_order(1, static_cast<std::uint32_t>(CLASS) + 16u * static_cast<std::uint32_t>(SUBCLASS));
}
// Order CLASS/SUBCLASS with ARGUMENT and no parameters.
inline void SNDOAR(int CLASS, int SUBCLASS, int ARGUMENT) {
    order_building::send_order(1, order_building::order_word(CLASS, SUBCLASS, ARGUMENT));
}
// Order CLASS/SUBCLASS with the first N words of PARAMS; argument N except for
// class 5, whose length alone tells the count. Reals go as their 32 bits.
inline void SNDOPR(int CLASS, int SUBCLASS, std::span<const std::int32_t> PARAMS, int N) {
    order_building::send_with_params(CLASS, SUBCLASS, PARAMS, N, [](std::int32_t w) { return w; });
}
inline void SNDOPR(int CLASS, int SUBCLASS, std::span<const float> PARAMS, int N) {
    order_building::send_with_params(CLASS, SUBCLASS, PARAMS, N,
                                     [](float r) { return std::bit_cast<std::int32_t>(r); });
}
// Sends control code CODE with ARGUMENT to the current device.
void SNDCTL(int ARGUMENT, int CODE);
// Calls the driver of the current slot with FUNCTION.
void DRVDSP(int FUNCTION);

// --- Drivers --------------------------------------------------------------------------------
// A driver entry: called with the driver function code (by reference, as a
// driver may answer in it).
using DriverEntry = void (*)(int& FUNCTION);
// How DRVDSP reaches the driver of the current slot, for a run of orders
// that calls it directly: through ENTRY, not at all (the dummy device), or
// only through DRVDSP itself (a slot whose driver is not loaded).
struct OrderDispatch {
    enum Kind { kEntry, kNothing, kDispatch } kind = kDispatch;
    DriverEntry entry = nullptr;
};
OrderDispatch order_dispatch();
// The not-loaded driver entry of a slot whose driver is not in the program.
void NOTDRV(int& FUNCTION, std::string_view NAME);
// Test hook: ENTRY serves SLOT (1..64) instead of its own driver until it is
// set back with nullptr or reset_driver_entries().
void set_driver_entry(int SLOT, DriverEntry ENTRY);
void reset_driver_entries();

// --- Errors ---------------------------------------------------------------------------------
// Reports graphics error CODE with VALUE: update the device inside a picture,
// call the hook, close all devices and stop on a fatal result. Returns the
// value of the report block; a lowered severity-3 error also writes it into VALUE.
int KRNERR(int CODE, int& VALUE);
// Prints the report block, seven lines through RPTLIN.
void ERRRPT(std::span<const int, 7> IERR);
// One report line on the log unit: a blank, TEXT, a blank and VALUE in 10 columns.
void RPTLIN(std::string_view TEXT, int VALUE, int WIDTH);
// The application's error hook; nullptr gives back the program's GRAERR.
using GraphicsErrorHook = void (*)(std::span<int, 7> IERR);
void set_graphics_error_hook(GraphicsErrorHook HOOK);
// The report block as it stands (after the last error).
std::array<int, 7> graphics_report();

// --- Services for drivers and the picture store -------------------------------------------------
// Copies the device option store: the first NI integers (at most 20), NR reals
// (at most 20) and NT texts with their lengths (at most 10; each text cut or
// blank-filled to the caller's field). No more than each span holds.
void INQKST(std::span<int> INTS, int NI, std::span<float> REALS, int NR, std::span<int> LENGTHS,
            std::span<std::string> TEXTS, int NT);
// Creator and date texts for plot-file headers: 1 "ORBIK(TAVO-F)", 3 to 5 the
// date texts of sys_date_text, any other "?". TEXT blank-padded to its size.
void CRETXT(int KIND, std::string& TEXT, int& LENGTH);
// Length of TEXT without trailing blanks.
int LENNBL(std::string_view TEXT);
// Identification texts of the driver library, each blank-padded to its caller's size.
void DRVIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);
// Bit B of WORD set or cleared; B of 32 or above leaves the word unchanged.
std::int32_t set_word_bit(std::int32_t WORD, int B);
std::int32_t clear_word_bit(std::int32_t WORD, int B);
// Copies the first N words of FROM into TO (no more than either holds).
void copy_words(std::span<const std::int32_t> FROM, std::span<std::int32_t> TO, int N);
void copy_words(std::span<const float> FROM, std::span<float> TO, int N);

// --- System interface (character arrays hold one character code per word) ------------------------
// Writes the low byte of COUNT words to DESCRIPTOR (0 means 1) in pieces of
// at most 80 bytes; returns COUNT (nothing for COUNT <= 0).
int sys_write_chars(int DESCRIPTOR, std::span<const std::int32_t> CHARS, int COUNT);
// Reads one line from DESCRIPTOR (1 means 0): stores up to MAXIMUM characters,
// drops the rest of the line and the newline; returns the number stored.
int sys_read_line(int DESCRIPTOR, std::span<std::int32_t> CHARS, int MAXIMUM);
// Creates or truncates the file named by COUNT characters; its descriptor or -1.
int sys_create_file(std::span<const std::int32_t> CHARS, int COUNT);
void sys_close(int DESCRIPTOR);
// Sleeps MILLISECONDS; 0 sleeps 1000, below 0 or above 10000 sleeps 10000.
void sys_sleep_ms(int MILLISECONDS);
// A memory block of BYTES in the word arena: ADDRESS its position, 0 when none.
void sys_alloc(int BYTES, int& ADDRESS);
void sys_free(int& ADDRESS);
// DIRECTION 0: words K..K+N-1 of the block at ADDRESS into ARRAY; other: ARRAY into them.
void MEMW(int ADDRESS, int K, std::span<std::int32_t> ARRAY, int N, int DIRECTION);
// A block of N words for the picture store; its position, 0 when none.
int WRDALO(int N);
// The arena word number of the first word of the block at ADDRESS.
int WRDIDX(int ADDRESS);
// KIND 3 the date (15 characters), 4 the time of day (8), 5 date and time (24),
// one character per word; other kinds LENGTH 0.
void sys_date_text(int KIND, std::span<std::int32_t> CHARS, int& LENGTH);

}  // namespace vantel
