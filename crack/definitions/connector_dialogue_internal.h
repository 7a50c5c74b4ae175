// Internal to the two CREATE CONNECTOR commands (the 3D model and the
// axisymmetric model): the state of one run of the command, the readers of
// the dialogues with their refusals, the counts along the thread profile,
// the thread layout along the part and the connector work grid. Only
// crack/definitions/*.cpp include this header.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace vantel::connector_dialogue {

using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

inline constexpr int kPin = 1, kBox = 2, kThread = 3, kEnd = 4;  // part codes (menu -113)
inline constexpr int kModel3D = 1, kModelAxisymmetric = 2;
inline constexpr int kSidePin = 1, kSideBox = 2;  // extension side (menu -119)
inline constexpr int kAbrupt = 1;                 // thread end shape (menu -114)
inline constexpr int kCut = 2;                    // cut choice (menu -138)
inline constexpr int kPlacedCurves = 30;
inline constexpr int kSlotsPerThread = 61;

inline constexpr Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// One run of the command: the part being made and what it is made with.
struct Run {
    int part = kPin;
    int side = kSidePin;
    int end_shape = kAbrupt;
    int cut = 1;
    Matrix system = kIdentity;
    std::array<float, 12> frame{};
    Vec s1{}, s2{}, top{}, s3{}, s4{};
    float h = 0.0f;
    int thread = -1, pin = -1, box = -1;
    int csys = -1;
    std::array<int, 2> axis{-1, -1};
    std::array<int, 2> shapes{-1, -1};
    int part_set = -1, contact_set = -1;
    std::array<int, kPlacedCurves> placed{};
    float pin_remainder = 0.0f;  // the pin's end remainder, for a box
    bool counts_offered = false;
};

// --- Messages and readers ---------------------------------------------------------------------
// A line whose real field ends the sentence (the full stop follows the field).
void put_real_line(const char* text, float value);
// Issues LINES with SEVERITY.
void say(std::initializer_list<const char*> lines, int severity);
// A refused answer: its message, and the rest of the typed line dropped.
void refuse(std::initializer_list<const char*> lines, int severity);
// Reads a real (default DEF, offered only when OFFERED) until ACCEPT takes it;
// ACCEPT reports a refusal itself. False after an interrupt.
bool read_real(float& value, float def, std::string_view prompt, bool offered,
               const std::function<bool(float)>& accept);
bool read_int(int& value, int def, std::string_view prompt, bool offered, const std::function<bool(int)>& accept);
// Accepts a positive real, else refuses it with TEXT.
std::function<bool(float)> positive(const char* text);
// A count of elements of at least 1 (prompt padded to 80 characters).
bool read_count(int& value, std::string_view prompt, bool offered);
// MENSEL; false after an interrupt.
bool menu(int& answer, int number, int prompt, int def);

// --- The part ---------------------------------------------------------------------------------
// The part's cones and z range into the thread data block.
void publish_part(float ras, float rae, float rbs, float rbe, float zs, float ze);
// The counts along the profile: the pin reads E1 to E6, the top count (CUT)
// and the split count; the box only the top and split counts. Offered with
// their values as defaults when R.counts_offered. False after an interrupt.
bool read_profile_counts(const Run& r);
// Widens the model extents by the two points at RADIUS, 180 degrees at ZEND
// and 0 degrees at ZSTART (connector cylindrical coordinates through SYSTEM).
void widen(const Matrix& system, float radius, float zstart, float zend);
// The scale of the profile, the marked points on the part, the start
// extension and end remainder; returns the number of whole turns (the work
// grid's first two counts set, the third left to the caller).
int lay_out(Run& r, float& scale);

// --- Work grid and sets --------------------------------------------------------------------
// The name layout and the connector work grid of the block's counts. False
// when the grid cannot be made.
bool make_work_grid();
void release_work_grid();
// A new set with groups of TYPES, named NAME.
int new_set(std::string_view name, std::initializer_list<int> types);

// The box's data taken over from the pin R.pin: its system, shapes, profile
// length, threads, end shape, grid counts, the counts turned round (the
// box's profile starts at the pin's third split point), the extension side
// and the pin's extensions. Returns the pin's wall.
struct PinWall {
    float zs = 0, ze = 0, ras = 0, rbs = 0, rae = 0, rbe = 0;
};
PinWall take_over_pin(Run& r);

// --- Records -----------------------------------------------------------------------------------
// The part record of R (model kind MODEL) with its connector-surface shape:
// a pin keeps its cone as the inner surface, a box has it as its outer one.
// A record or shape that cannot be made stops the run naming ROUTINE.
int store_part(Run& r, int model, const char* routine);
// Tube SEQUENCE of part RECORD loaded into the generation block (its letter,
// z range and radii, grid counts) and its face divisions.
struct Tube {
    int m1 = 1, m2 = 1, axial = 1, csys = -1;
    std::array<float, 4> r1{}, r2{};
    std::array<int, 3> n1{}, n2{};
    std::array<int, 2> shapes{-1, -1};
};
Tube load_tube(int record, int sequence);

}  // namespace vantel::connector_dialogue
