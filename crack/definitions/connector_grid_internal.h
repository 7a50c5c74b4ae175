// Internal to the connector generators: the connector work grid (item and
// reuse flag of every generated item), the names of generated items, the
// closing counts of a generator and the pieces the 3D part and the end-tube
// generators share. Only crack/definitions/*.cpp include this header.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantel::connector_grid {

using Vec = std::array<float, 3>;

// --- The work grid of a part: thread t, slot, station m ------------------------------------------
int item(int t, int slot, int m);
int flag(int t, int slot, int m);
// Records ITEM with its reuse flag at (t, slot, m).
void put(int t, int slot, int m, int item, int reused);
// The next pitch position of thread t at station m: (t + 1, m), or (1, m + T)
// when t is the last thread.
std::pair<int, int> next_position(int t, int m);

// --- The work grid of an end tube: face i, radial position j, station k, item kind ------------------
int tube_item(int i, int j, int k, int kind);
int tube_flag(int i, int j, int k, int kind);
void tube_put(int i, int j, int k, int kind, int item, int reused);

// --- Names ----------------------------------------------------------------------------------------------
// The generated name of the item of LETTER with the numbers N1 .. N3: the
// part letter text's first character, LETTER, then the numbers in the name
// layout. NCHAR 0 when an item of that name exists (the item then takes an
// automatic name).
std::string item_name(char letter, int n1, int n2, int n3, int& nchar);

// --- Counts ----------------------------------------------------------------------------------------------
// Puts each line whose count is to be shown (ALWAYS, or a count not 0) with
// its count and issues them with severity 0; nothing when no line is shown.
struct CountLine {
    std::string_view text;
    int count;
    bool always;
};
void report(std::initializer_list<CountLine> lines);

// --- Geometry ---------------------------------------------------------------------------------------------
// The cylindrical coordinates (radius, angle, z) in the connector's axis
// system of point IPNT: its model coordinates taken back through MATRIX.
Vec cylindrical_of(int ipnt, std::span<const float> matrix);
// The circular (or helical) line in the connector's cylindrical system CSYS
// (MATRIX its local-to-global matrix) from IP1 to IP2 at the local
// coordinates L1 and L2; REUSE asks for an existing equal line. RESULT 0 a
// new line, 1 an existing one, other values no line (LINE NONE).
int circular_line(std::string& name, int nchar, int ip1, int ip2, bool reuse, int elements, const Vec& l1,
                  const Vec& l2, std::span<const float> matrix, int csys, int& result);
// The surface on LINES with boundary POINTS and corner FLAGS (CRESFL; the
// coordinate system as item 3). A NONE among the lines makes no surface
// (RESULT -1). RESULT otherwise CRESFL's: 1 an existing surface, 0 a new one.
int boundary_surface(std::string& name, int nchar, std::span<const int> lines, std::span<const int> points,
                     std::span<const int> flags, int shape, int csys, int& result);
// A cone (shape kind 4) about the axis points AXIS with the radii R1 and R2
// at its two ends; one that cannot be made stops the run naming ROUTINE.
int cone(std::span<const int> axis, float r1, float r2, const char* routine);
// Adds the items of LIST that are not NONE to set SET as members of TYPE.
void add_to_set(int set, int type, std::span<const int> list);

// --- Placed profile curves -------------------------------------------------------------------------
// Fills PLACED (NONE first) with the part's placed profile curves (CG3PRF)
// and returns the placed entry, counted from the start of a thread's copy,
// of each profile line of slots 12 to 17: a box's profile starts at the
// third split point and runs into the next copy. KEYS the curve numbers of
// the five marked points.
std::array<int, 6> placed_profiles(std::span<const int> curves, int n, std::span<const int> keys,
                                   std::span<const float> frame, float scale, int part, std::span<const float> matrix,
                                   std::span<int> placed);

// --- Copies of the placed profile curves --------------------------------------------------------------
// The copies of the placed profile curves at one station or turn, each made
// when a line first needs it: the curve moved in the connector's cylindrical
// system (radius, angle, axial) and, for the plane of the axisymmetric model,
// laid into the X-Y plane (the axial coordinate becoming Y). The copies no
// line took are deleted when the copies move on and at the end.
class StationCopies {
public:
    StationCopies(std::span<const int> placed, std::span<const float> matrix, bool plane = false)
        : placed_(placed), matrix_(matrix), plane_(plane) {}
    ~StationCopies() { clear(); }
    StationCopies(const StationCopies&) = delete;
    StationCopies& operator=(const StationCopies&) = delete;

    void move_to(float angle, float axial, float radial);
    // The copy of entry E (1-based); NONE when it cannot be made.
    int copy(int e);
    // A line keeps the copy of entry E.
    void take(int e) { taken_[static_cast<std::size_t>(e - 1)] = true; }

private:
    void clear();
    std::span<const int> placed_;
    std::span<const float> matrix_;
    bool plane_ = false;
    Vec offset_{};
    std::vector<int> copies_;
    std::vector<bool> taken_;
};

// --- Bodies ----------------------------------------------------------------------------------------------
// Makes the body of LETTER at (N1, N2, N3) from the N faces of FACES (2 N
// entries for KIND 3) in coordinate system CSYS, adds its faces and the
// body to the part set, and counts it as made or refused.
void make_named_body(char letter, int n1, int n2, int n3, std::span<const int> faces, int n, int kind, int csys,
                     int part_set, int& made, int& refused);

}  // namespace vantel::connector_grid
