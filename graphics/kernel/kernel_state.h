// Internal to the graphics kernel: the run-wide state blocks of the library.
//
// GKSTAT holds everything the entry points keep between calls (the error
// report block, devices and pictures, text, fill, transformation and window
// state); GDEVSL the driver slots and the four open devices. Both are set up
// by the first-use set-up NITKRN at the first call of any entry point and
// again after every close of all devices. Only the kernel and its tests
// include this header; other subsystems reach the state through routines.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "graphics/kernel/graphics_library.h"

namespace vantel {

// Positions in the seven-word error report block, from 0.
enum ReportWord : int {
    kReportError = 0,     // error number (graphics error code / 10)
    kReportRoutine = 1,   // graphics routine number of the running entry point
    kReportArgument = 2,  // position of the argument being checked, 0 when none
    kReportSeverity = 3,  // 1 and 2 warnings, 3 error, 4 fatal
    kReportCall = 4,      // entry checks since the last first-use set-up
    kReportValue = 5,     // the value that caused the error
    kReportVersion = 6,   // library version
};
inline constexpr int kLibraryVersion = 9408;

// Sizes of the device option store.
inline constexpr int kIntegerOptions = 20;
inline constexpr int kRealOptions = 20;
inline constexpr int kTextOptions = 10;
inline constexpr int kOptionTextLength = 40;

inline constexpr int kOpenDevices = 4;
inline constexpr int kDriverSlots = 64;
inline constexpr int kStackDepth = 10;
inline constexpr int kFirstUseFlags = 10;
inline constexpr int kTextChunk = 80;  // characters drawn as one chunk
// Largest picture identifier (28 bits).
inline constexpr int kLargestPicture = 268435455;

// One pattern style: WIDTH x HEIGHT cells (at most 16 x 16) of 0 or 1, row
// by row from the top left.
struct FillPattern {
    int width = 0;
    int height = 0;
    std::array<std::uint8_t, 256> cells{};
};

inline constexpr int kPatternPens = 10;   // pen codes 6 to 15
inline constexpr int kBatchPoints = 20;   // points of one batch of the line-pattern collector

// The line patterns the kernel draws itself, and the collector that batches
// the points of a patterned polyline (all in window coordinates).
struct LinePatternState {
    int ready = 0;                              // set up by the first LPSET or LPHOTD
    std::array<int, kPatternPens> kind{};       // 1 no pattern, 5 thick line
    std::array<float, kPatternPens> width{};    // total width W of the thick line
    std::array<float, kPatternPens> spacing{};  // largest stroke spacing S
    float step = 0.5235988f;                    // step angle A of caps and rounded corners
    float step_sin = 0.5f;
    float step_cos = 0.8660254f;
    float step_tan_half = 0.2679492f;
    float mitre = 4.0f;

    int open = 0;   // a batch is open
    int pen = 0;    // its pen code
    int count = 0;  // points it holds
    int first = 1;  // it is the first batch of its polyline
    std::array<float, kBatchPoints> xs{};
    std::array<float, kBatchPoints> ys{};
    std::array<float, kBatchPoints> zs{};
    std::array<float, kBatchPoints> lengths{};  // length of the segment ending at each point

    std::array<float, 3> previous{};  // the stroke output's last point
    int move_pending = 0;
    int offset_stroke = 0;            // the stroke under output lies beside the polyline
};

struct GraphicsKernelState {
    // --- Errors, calls and first use ---
    std::array<int, 7> report{};
    std::array<int, kFirstUseFlags> first_use{};  // [0] the kernel's own

    // --- Devices and pictures ---
    int device_index = 0;     // 1..4 current position; 0 none; -1 none, error given
    int picture = 0;          // open picture identifier, 0 none
    int picture_message = -1; // -1 outside, 0 inside, 1 error 008/001 reported
    int pick_depth = 0;       // open pick names
    int lpsctl = 1;           // detectability switch of the following primitives
    std::array<int, 3> replay_words{};  // attribute words of the picture replay
    float replay_real = 0.5f;           // attribute real of the picture replay

    // --- Device option store ---
    std::array<int, kIntegerOptions> integer_options{};
    std::array<float, kRealOptions> real_options{};
    std::array<std::string, kTextOptions> text_options{};  // each 40 characters
    std::array<int, kTextOptions> text_lengths{};

    // --- Text attributes ---
    float char_width = 0.0125f;
    float char_height = 0.025f;
    bool char_size_set = false;  // the application set a size; the window no longer chooses it
    float glyph_width = 0.7f;    // fractions of the character cell a glyph fills
    float glyph_height = 0.5f;
    float rotation = 0.0f;  // radians
    float rotation_sin = 0.0f;
    float rotation_cos = 1.0f;
    float shear = 0.0f;
    float justify_x = 0.0f;
    float justify_y = 0.0f;
    int char_set = 2;
    int font = 0;
    int software_chars = 1;
    int escape_char = 42;
    int software_font = 0;      // stroke font 0 to 7 (the font when below 8, else 0)
    int proportional = 1;       // proportional stroke fonts use their own advances
    // Change marks: 0 the device has the value, 1 changed and not yet sent,
    // 2 sent to a retained picture being recorded but not yet to the device.
    int glyph_changed = 0;      // order 4/7 due with the next text
    int set_font_changed = 0;   // orders 8/12 and 8/13 due with the next text
    int justify_changed = 0;    // order 4/4 due with the next text

    // --- Text under output ---
    std::array<int, kTextChunk> text_codes{};  // the chunk being drawn
    int text_count = 0;
    int upper_shift = 0;                 // the next code gets 128 added
    int nul_run = 0;                     // NUL codes in a row
    float line_dx = 0.0f;                // from the current position back to the line's start
    float line_dy = 0.0f;
    std::array<float, 2> chunk_advance{};  // W cos, W sin of the last chunk
    std::array<float, 2> chunk_up{};       // its up vector
    float stroke_end_x = 0.0f;             // last stroke point of the last stroke character
    float stroke_end_y = 0.0f;
    int two_d = 0;                         // MOVPEN keeps z for a point, 0 for a displacement

    // --- Arcs ---
    int arc_mode = 1;                      // 1 chords by size; -k exactly k chords (inserted pictures)
    std::array<float, 16> circle_frame{};  // rows u, v, n and the centre

    // --- Line attributes and the point under work ---
    int last_line_kind = 1;
    int colour_index = 1;
    int line_width = 10;  // tenths
    int clipping = 0;
    float smallest_length = 1.0e-6f;  // coordinate tolerance
    std::array<float, 3> position{};       // current position, user coordinates
    std::array<float, 4> transformed{};    // transformed current position (x, y, z, w)
    int position_unsent = 1;               // the next draw starts with a move
    std::array<float, 4> point{};          // point under work (x, y, z, w)
    int pen = 0;
    int relative = 0;                      // 0 absolute, 1 displacement, 2 advance, 3 up vector
    std::array<float, 3> previous{};       // segment under clipping, after division by w
    std::array<float, 3> next{};
    int clip_status = 0;  // 0 unchanged, 1 start moved, 2 end moved, 3 both, 4 invisible

    // --- Transformation, window and viewport ---
    std::array<float, 16> matrix{};  // row by row; p' = p * M
    int matrix_active = 0;
    int composition = 0;
    std::array<std::array<float, 16>, kStackDepth> stack_matrix{};
    std::array<int, kStackDepth> stack_active{};
    int stack_depth = 0;
    int composition_bits = 0;
    std::array<float, 16> inverse{};
    bool inverse_kept = false;
    int window_dimension = 0;
    std::array<float, 6> window_limits{};  // x min, x max, y min, y max, z min, z max
    std::array<float, 6> window_sizes{};   // x width, x centre, y width, ... (order 4/11)
    int viewport_dimension = 0;
    std::array<float, 6> viewport_sizes{};  // the same for the viewport (order 4/9)

    // --- Fill ---
    int fill_mode = 1;        // 0 the device fills; the kernel hatches and patterns: 1 in window coordinates, 2 in the polygon's plane
    int interior_type = 0;    // 0 the device decides, 1 hatch, 2 pattern
    int current_style = 0;    // style of the last hatched or patterned polygon
    int outline_colour = -1;  // colour index of polygon outlines, -1 none
    float tile_width = 0.01f;
    float tile_height = 0.01f;
    float hatch_spacing = 0.01f;
    float reference_x = 0.0f;
    float reference_y = 0.0f;
    std::array<float, 8> hatch_angles{};  // the kernel's own styles 3 to 10
    std::array<FillPattern, 10> patterns{};  // pattern styles 1 to 10

    // --- Line patterns of pen codes 6 to 15 ---
    LinePatternState line_patterns{};

    // --- Picture store, line patterns, hidden lines ---
    int store_choice = 0;        // 0 no store in use, else the memory store
    int buffers_by_alobuf = 0;   // the store's buffers were allocated by ALOBUF
    int chain_head = 0;          // arena position of the first buffer group, 0 none
    int store_start = 0;         // position P of the record being stored, 0 none
    int retain = 0;              // pictures of kind-4 devices are retained
    int record = 0;              // the recorder of retained pictures takes the orders
    int draw_through = 1;        // ... and the device gets them too
    int pattern_points = 0;      // points the line-pattern collector holds
    int hidden_capture = 0;      // the hidden-line module captures lines and polygons
    int insert_colour = 0;       // INSCOL: inserted pictures start in the colour at their reference
};

// One open device: its slot and what its driver answered at the open.
struct OpenDevice {
    int slot = 0;                   // 0: the position is free
    std::array<int, 5> record{};    // kind, capability 1, capability 2, patterns, hatches
    int device_window = 0;
    std::array<int, 8> grey{};      // intensity in percent of colour indices 0 to 7
    std::array<int, 8> hatch_sent{};
    std::array<int, 8> pattern_sent{};
};

struct GraphicsSlots {
    int current_slot = 0;
    int current_type = -1;
    std::array<OpenDevice, kOpenDevices> devices{};  // positions 1 to 4
    int count = kDriverSlots;
    std::array<int, kDriverSlots> slot_types{};      // slots 1 to 64
};

// The blocks (defined in kernel_entry.cpp) behind the inline accessors below:
// every point drawn passes through these, so they cost no call.
namespace kernel_blocks {
extern GraphicsKernelState state;
extern GraphicsSlots slots;
// Counts the events after which a run that sends in line can no longer take
// the current device, its slot and its recording for what they were: every
// error reported and every driver called through DRVDSP (either may run code
// that changes them). Outside the state blocks, so no set-up resets it.
extern std::uint32_t generation;
}  // namespace kernel_blocks

inline GraphicsKernelState& GKSTAT() { return kernel_blocks::state; }
inline GraphicsSlots& GDEVSL() { return kernel_blocks::slots; }
inline std::uint32_t kernel_generation() { return kernel_blocks::generation; }
inline void kernel_changed() { ++kernel_blocks::generation; }

// The open device at position 1..4.
inline OpenDevice& open_device(int position) {
    return kernel_blocks::slots.devices[static_cast<std::size_t>(position - 1)];
}
// The current device's entry; only while a device is current.
inline OpenDevice& current_device() { return open_device(kernel_blocks::state.device_index); }
// Device type served by slot 1..64.
int slot_type(int slot);

// Reports graphics error CODE with VALUE through the error routine and
// forgets what the error routine hands back.
void report_error(int code, int value);
// Empties the device option store.
void clear_option_store();
// The entry check's bookkeeping of every call: the running routine noted,
// the call counted, no argument checked and no error yet.
inline void note_entry(GraphicsKernelState& k, int routine) {
    k.report[kReportRoutine] = routine;
    ++k.report[kReportCall];
    k.report[kReportArgument] = 0;
    k.report[kReportError] = 0;
}
// ENTCHK's usual answer in line: once the kernel is set up, a call that
// needs no picture (STATE below 0), one inside a picture (0), and one on a
// current device that is outside a picture or may be inside one (1 and
// above) are noted and let through; every other call goes to ENTCHK.
inline int entry_check(int ROUTINE, int STATE) {
    GraphicsKernelState& k = kernel_blocks::state;
    if (k.first_use[0] != 0 &&
        (STATE < 0 || (STATE == 0 ? k.picture > 0 : k.device_index > 0 && (k.picture <= 0 || STATE == 1)))) {
        note_entry(k, ROUTINE);
        return 1;
    }
    return ENTCHK(ROUTINE, STATE);
}
// Stores the position of the argument about to be checked.
inline void set_argument(int position) { kernel_blocks::state.report[kReportArgument] = position; }
// Argument POSITION through the range check; false when the call must return.
// A value in range costs no call: only one out of range goes to RNGCHK.
inline bool checked(int& value, int position, int low, int high) {
    set_argument(position);
    return (value >= low && value <= high) || RNGCHK(value, low, high);
}

// A real as the 32 bits of an order-block word, and back.
inline std::int32_t real_word(float value) { return std::bit_cast<std::int32_t>(value); }
inline float word_real(std::int32_t word) { return std::bit_cast<float>(word); }

// The picture on the current device is recorded in the picture store.
inline bool picture_recorded() {
    const GraphicsKernelState& k = kernel_blocks::state;
    if (k.device_index <= 0) return false;
    const int kind = current_device().record[0];
    return kind == 1 || (kind > 2 && k.retain != 0);
}

}  // namespace vantel
