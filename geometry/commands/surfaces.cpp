// Surfaces: the record, its creation, element types, boundary changes and
// the DEFINE SURFACE and CHANGE SURFACE command.
#include "geometry/commands/surfaces.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/model_drawing.h"
#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/item_removal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace geometry_words;

// The same word number is read on lines, shapes and surfaces: it holds the head of the sequence of
// items that use the record.
constexpr int kUsers = 114;
constexpr int kSurfaceNames = 3;
constexpr int kEndOnly = -204;
constexpr int kCornersOffMenu = -215;   // MESH-CORNERS 3, END 1
constexpr int kCornersOnMenu = -216;    // NOT-MESH-CORNERS 2, END 1
constexpr int kSurfaceTypeThickness = 25;

}  // namespace

// --- The record -------------------------------------------------------------------------------------

void NEWSUR(int IW1, int INAME, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN, int NLIN, int& ISUR,
            int& ISTAT) {
    // The caller tests ISTAT or ISUR: when NEWDAT fails, ISUR comes back as NONE and no word has
    // been written.
    ISTAT = 0;
    ISUR = NEWDAT(kSurfaceType, kSurfaceBound, ISTAT);
    CHKPGE(ISTAT, "NEWSUR");
    if (ISTAT != 0) {
        ISUR = NONE();
        return;
    }
    const Record r = bring(kSurfaceType, ISUR, kSurfaceBound);
    // Pointer words start as NONE, the counters and integers as 0.
    for (int k = 0; k < r.len; ++k) PUINVA(r.a, k, r.len, NONE());
    // The order matters: the loop above fills the whole record with NONE, this one puts the
    // counters back to 0, and the named words follow. Words 4 to 8 must start at 0 because PNNSUR
    // adds to what it finds there; starting from NONE would spoil the counts.
    for (const int k : {3, 4, 5, 6, 7, 8, 10, 26, 31}) PUINVA(r.a, k, r.len, 0);
    PUINVA(r.a, kSurfaceName, r.len, INAME);
    PUINVA(r.a, kSurfaceWord1, r.len, IW1);
    PUINVA(r.a, kSurfaceLineCount, r.len, NLIN);
    PUINVA(r.a, kSurfaceSide, r.len, 1);
    PUINVA(r.a, kSurfaceProjection, r.len, ISHAPE);
    PUREVA(r.a, kSurfaceTypeThickness, r.len, 0.0f);
    PUINVA(r.a, kSurfaceDescription1, r.len, IMARKS);
    PUINVA(r.a, kSurfaceDescription2, r.len, IPNTS);
    PUINVA(r.a, kSurfaceLines, r.len, IPLINS);
    PUINVA(r.a, kSurfaceDescriptionCount, r.len, NCORN);
    PUINVA(r.a, kSurfaceMeshCount, r.len, 1);
}

// Works in two halves. First come the steps that can fail: the name is looked up, refused if an
// item already has it, entered, and the record made. Only then are the name, the lines and the
// shape told about the surface, so a failure has no references to undo. The three boundary arrays
// belong to this call from the start: on failure they are deleted here, and the caller must not
// use or delete them again.
void CRESUR(std::string& NAME, int NCAP, int& NCHAR, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN,
            int NLIN, int& ISUR, int IW1, int& ISTAT) {
    ISUR = NONE();
    ISTAT = 0;
    // NCHAR of 0 or less asks for a generated name; NAME is then overwritten with NCAP blanks (at
    // least one) before CRENAM fills it.
    const bool automatic = NCHAR <= 0;
    if (automatic) {
        NAME.assign(static_cast<std::size_t>(std::max(NCAP, 1)), ' ');
        CRENAM(kSurfaceNames, NAME, NCHAR);
    }
    int iname = NONE(), flag = 0, existing = NONE();
    GPENAM(NAME, NCHAR, existing, flag);
    if (name_names_an_item(existing, NAME, NCHAR)) ISTAT = -1;
    else NEWNAM(NAME, NCHAR, iname, flag, ISTAT);
    if (ISTAT == 0 && iname != NONE()) NEWSUR(IW1, iname, IPLINS, IPNTS, IMARKS, ISHAPE, NCORN, NLIN, ISUR, ISTAT);
    if (ISTAT != 0 || ISUR == NONE()) {
        if (ISUR != NONE()) RMVSUR(ISUR);
        // The name is deleted only when this call entered it. A name that was known before but had
        // no item behind it stays, since existing is then not NONE.
        if (iname != NONE() && existing == NONE()) DELNAM(iname);
        DELARR(kArrayType, IPLINS);
        DELARR(kArrayType, IPNTS);
        DELARR(kArrayType, IMARKS);
        ISUR = NONE();
        // Reached with ISTAT still 0 when NEWNAM gave no name without reporting an error; the
        // caller must still see a failure.
        if (ISTAT == 0) ISTAT = -1;
        return;
    }
    if (automatic) CREXNM(iname);
    PNAMP(iname, kSurfaceType, ISUR);
    // Each boundary line records the surface as a user. CHASUR takes these entries out again with
    // REMSEQ, so the two must stay in step.
    for (const int line : array_items(IPLINS, NLIN)) ADRLIN(line, ISUR, kSurfaceType);
    // The shape knows the surface that lies on it, so it is not deleted while in use.
    if (ISHAPE != NONE()) ADRSHP(ISHAPE, ISUR, kSurfaceType);
    SHWSUR(ISUR);
}

// Gives a new surface its defaults from the settings: material, element type, thickness. It needs
// the finished record with its lines, because PSUREL walks the boundary to update the counts
// there. A material of NONE leaves that word as it was.
void DFLSUR(int ISUR) {
    if (const int material = GETI(186); material != NONE()) PSURIP(ISUR, 7, material);
    PSUREL(ISUR, GETI(184));
    PSURTK(ISUR, GETR(245), NONE());
}

// Writes the line count and the element type together, so a caller that changes only the type must
// pass the present count back, as PSUREL does. The counts of surfaces and lines by node number are
// not touched here; changing the type of a surface directly would leave them wrong.
void PSURET(int ISUR, int IW2, int ITYPE) {
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceLineCount, IW2);
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceWord3, ITYPE);
}

void PSURTK(int ISUR, float THICK, int ITHK) {
    const Record r = bring(kSurfaceType, ISUR, kSurfaceBound);
    PUREVA(r.a, kSurfaceThickness, r.len, THICK);
    PUINVA(r.a, kSurfaceThicknessRecord, r.len, ITHK);
}

// Overwrites the pointers without deleting the arrays they named. A caller that replaces a
// boundary has to read the old pointers first, as CHASUR does, or the old arrays can no longer be
// reached.
void PSURNO(int ISUR, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN, int NLIN) {
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceLines, IPLINS);
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceDescription2, IPNTS);
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceDescription1, IMARKS);
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceProjection, ISHAPE);
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceDescriptionCount, NCORN);
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceLineCount, NLIN);
}

void PBODET(int IBOD, int IW2, int IW3) {
    put_word(kBodyType, IBOD, kBodyWord2, IW2);
    put_word(kBodyType, IBOD, kBodyWord3, IW3);
}

// --- Element types --------------------------------------------------------------------------

void surface_type_nodes(int ITYPE, int& NPE, int& NPS) {
    // NPE selects the counter in PNNSUR and NPS the one in PNNLIN. Type 9, for example, gives 4
    // and 2, type 8 gives 8 and 3. A type not listed gives 0 and 0, which the callers take to mean
    // that nothing is to be counted. A new type with another NPE also needs a case in PNNSUR.
    switch (ITYPE) {
    case 3: case 25: case 41: case 59: NPE = 3; NPS = 2; return;
    case 9: case 24: case 42: case 56: case 60: NPE = 4; NPS = 2; return;
    case 6: case 26: case 27: case 34: case 43: NPE = 6; NPS = 3; return;
    case 8: case 28: case 29: case 35: case 44: case 57: NPE = 8; NPS = 3; return;
    case 58: case 61: NPE = 9; NPS = 3; return;
    default: NPE = 0; NPS = 0; return;
    }
}

// Adds ICHG to the counter word that belongs to NPE: PNNSUR(ISUR, 8, -1) lowers word 7 by one.
// Other values of NPE give a message and change nothing, so callers leave out the call when NPE is
// 0.
void PNNSUR(int ISUR, int NPE, int ICHG) {
    int word = 0;
    switch (NPE) {
    case 3: word = 4; break;
    case 4: word = 5; break;
    case 6: word = 6; break;
    case 8: word = 7; break;
    case 9: word = 8; break;
    default:
        MSGPUT("ILLEGAL PARAMETER TO PNNSUR");
        MSGUSE(-1);
        return;
    }
    put_word(kSurfaceType, ISUR, kSurfaceBound, word, get_word(kSurfaceType, ISUR, kSurfaceBound, word) + ICHG);
}

// Changes the type and moves the surface from the old counters to the new ones. Going from type 9
// (4, 2) to type 8 (8, 3) takes one from word 5, adds one to word 7, and on each boundary line
// moves one count from 2 to 3.
void PSUREL(int ISUR, int ITYPE) {
    int nlin = 0, old = 0;
    GSURMS(ISUR, nlin, old);
    // A surface with a mesh chain keeps its type without any message; a caller that must know has
    // to read the type back.
    if (old == ITYPE || get_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceMeshChain) != NONE()) return;
    PSURET(ISUR, nlin, ITYPE);
    int old_npe = 0, old_nps = 0, new_npe = 0, new_nps = 0;
    surface_type_nodes(old, old_npe, old_nps);
    surface_type_nodes(ITYPE, new_npe, new_nps);
    if (old_npe != 0) PNNSUR(ISUR, old_npe, -1);
    if (new_npe != 0) PNNSUR(ISUR, new_npe, 1);
    // Types with the same number of nodes along a side make no difference to the lines: from type
    // 9 to type 3 only the surface's own counters change.
    if (old_nps == new_nps) return;
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
    GSURLN(ISUR, lines, points, marks, shape, ncorn, n);
    for (const int line : array_items(lines, n)) {
        if (old_nps != 0) PNNLIN(line, old_nps, -1);
        if (new_nps != 0) PNNLIN(line, new_nps, 1);
    }
}

// --- Changing and drawing ---------------------------------------------------------------------

void CHASUR(int ISUR, int IPLINS, int IPNTS, int IMARKS, int ISHAPE, int NCORN, int NLIN, int& ISTAT) {
    // Replaces the boundary in a fixed order: the old arrays are read, the surface is taken off
    // the old lines and put on the new ones, the shape is exchanged, the record is rewritten, and
    // the old arrays are deleted last. The surface takes over the new arrays. They must not be the
    // ones it already holds, since those are deleted at the end.
    ISTAT = 0;
    DELEXT(kSurfaceType, ISUR);
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
    GSURLN(ISUR, lines, points, marks, shape, ncorn, nlin);
    int count = 0, type = 0, npe = 0, nps = 0;
    GSURMS(ISUR, count, type);
    surface_type_nodes(type, npe, nps);
    for (const int line : array_items(lines, nlin)) {
        int head = NONE();
        // The head goes out of the line's record, through REMSEQ and back in, because taking out
        // the first entry can change which entry leads the sequence.
        GIPLIN(line, kUsers, head);
        REMSEQ(head, ISUR, kSurfaceType);
        PIPLIN(line, kUsers, head);
        if (nps != 0) PNNLIN(line, nps, -1);
    }
    // A line that is in both the old and the new boundary has just been taken off and is now put
    // back, so its count ends where it began. The element type does not change here, hence the
    // same nps in both loops.
    for (const int line : array_items(IPLINS, NLIN)) {
        ADRLIN(line, ISUR, kSurfaceType);
        if (nps != 0) PNNLIN(line, nps, 1);
    }
    // With the same shape the existing entry among its users stays; adding it again would list the
    // surface twice.
    if (shape != ISHAPE) {
        if (shape != NONE()) {
            int head = NONE();
            GSHPIP(shape, kUsers, head);
            REMSEQ(head, ISUR, kSurfaceType);
            PSHPIP(shape, kUsers, head);
        }
        if (ISHAPE != NONE()) ADRSHP(ISHAPE, ISUR, kSurfaceType);
    }
    PSURNO(ISUR, IPLINS, IPNTS, IMARKS, ISHAPE, NCORN, NLIN);
    // These arrays were needed for the loop over the old lines, and until PSURNO the record still
    // pointed to them, so they can go only now.
    DELARR(kArrayType, lines);
    DELARR(kArrayType, points);
    DELARR(kArrayType, marks);
    SHWSUR(ISUR);
}

void SHWSUR(int ISUR) {
    // With automatic drawing off the surface is not added to the display set either; both steps
    // depend on this one switch.
    if (automatic_drawing() == 0) return;
    const int set = get_display_state().display_set;
    if (set != NONE()) {
        int status = 0;
        OPNSET(set, status);
        ADMSET(set, 0, 0, kSurfaceType, ISUR, status);
        CLOSET(set);
    }
    RSCVEW();
    DRWSUR(ISUR);
    ENDDRW();
}

// --- Names and boundary arrays -------------------------------------------------------------------

bool name_names_an_item(int INAME, const std::string& NAME, int NCHAR) {
    if (INAME == NONE()) return false;
    int type = 0, object = NONE();
    GNAMP(INAME, type, object);
    // A name may be known without an item behind it. Such a name counts as free, and CRESUR can
    // give it to the new surface.
    if (object == NONE()) return false;
    MESMSG(-10);
    // NCHAR is held between 0 and the length of NAME, so an NCHAR of 12 with 8 characters prints 8
    // and a negative one prints nothing.
    MSGTXT(NAME.substr(0, static_cast<std::size_t>(std::clamp(NCHAR, 0, static_cast<int>(NAME.size())))));
    MSGTXT("ALREADY");
    MSGUSE(-1);
    return true;
}

namespace {

// A new virtual array of ITEMS: pointers, or integers when INTEGERS.
int new_array(std::span<const int> items, bool integers, int& status) {
    // Works on the array while it is held in a slot, then RELARR gives up the slot and yields the
    // pointer that the rest of the program keeps. Elements are numbered from 1, so items[0] goes
    // to element 1.
    int slot = 0, ptr = NONE();
    status = 0;
    FIXARR(kArrayType, NONE(), slot, status);
    if (status != 0) return NONE();
    const int n = static_cast<int>(items.size());
    if (integers) {
        for (int k = 0; k < n && status == 0; ++k) PUIARR(slot, k + 1, items[static_cast<std::size_t>(k)], status);
    } else {
        PARARR(slot, 1, items, n, status);
    }
    // The slot is released even when filling failed, because the pointer needed for DELARR comes
    // from the release. The separate status keeps an earlier error from being overwritten by a
    // good release.
    int released = 0;
    RELARR(ptr, slot, released);
    if (status == 0) status = released;
    if (status != 0) {
        DELARR(kArrayType, ptr);
        return NONE();
    }
    return ptr;
}

}  // namespace

// All three arrays or none: after the first failure the later ones are not started and the earlier
// ones are deleted. On success the caller owns them until it hands them to CRESUR or CHASUR.
bool make_boundary_arrays(std::span<const int> lines, std::span<const int> vertices, std::span<const int> flags,
                          int& iplins, int& ipnts, int& imarks) {
    int status = 0;
    iplins = new_array(lines, false, status);
    ipnts = status == 0 ? new_array(vertices, false, status) : NONE();
    imarks = status == 0 ? new_array(flags, true, status) : NONE();
    if (status == 0) return true;
    DELARR(kArrayType, iplins);
    DELARR(kArrayType, ipnts);
    DELARR(kArrayType, imarks);
    iplins = ipnts = imarks = NONE();
    return false;
}

// --- The command -------------------------------------------------------------------------------

namespace {

// Switches of the mesh-corner mode are dealt with inside ask_boundary and do not appear here.
enum class Answer { kItem, kEnd, kAbort };

// The boundary of one surface while it is given: its lines, the vertex at
// which each starts, the flag of each vertex and the chain's end point.
struct Chain {
    // lines[k] runs from vertices[k] to vertices[k + 1], the last one to end. The three lists have
    // the same length, except while a boundary is given by points: there the vertices run one
    // ahead until the closing line is added.
    std::vector<int> lines;
    std::vector<int> vertices;
    // 1 marks a mesh corner and -1 a vertex that is none; corners() counts the 1s for the surface
    // record.
    std::vector<int> flags;
    int end = NONE();
    int shape = NONE();
    // This also holds for a chain of one point and no lines, where end is that point. So
    // define_boundary compares the points itself when the boundary is given by points.
    bool closed() const { return !vertices.empty() && end == vertices.front(); }
    int corners() const { return static_cast<int>(std::count(flags.begin(), flags.end(), 1)); }
    // Runs the chain the other way: the old end starts the first line (its
    // flag FLAG) and the old start becomes the end.
    void reverse(int flag) {
        // With lines {L1, L2}, vertices {A, B} and end C the result is lines {L2, L1}, vertices
        // {C, B} and end A. The loop stops before index 0, since A becomes the end and is no
        // longer a starting vertex; its flag is dropped, and append_line gives A a new one.
        std::reverse(lines.begin(), lines.end());
        std::vector<int> nv{end}, nf{flag};
        for (std::size_t k = vertices.size(); k-- > 1;) {
            nv.push_back(vertices[k]);
            nf.push_back(flags[k]);
        }
        end = vertices.front();
        vertices = nv;
        flags = nf;
    }
};

// One answer of the boundary dialogue: a name of TYPES, or a switch of the
// mesh-corner mode (asked again), END or an interrupt. DEFAULT_NAME offered
// when not empty.
Answer ask_boundary(int prompt, std::span<const int> types, bool& corners, const std::string& default_name,
                    int& item, int& type) {
    for (;;) {
        // Made afresh on each turn, because PFMNAM is handed the buffer and may have changed it
        // before a mode switch brings the question back.
        std::string name = padded(default_name, 8);
        int nchar = static_cast<int>(default_name.size()), icode = 0;
        item = NONE();
        PFMNAM(name, nchar, item, type, icode, corners ? kCornersOnMenu : kCornersOffMenu,
               default_name.empty() ? -1 : 0, prompt, 3, types, static_cast<int>(types.size()));
        // An interrupt is tested before icode, so an answer that came with it is not used.
        if (CMDABT() != 0) return Answer::kAbort;
        if (icode == 1) return Answer::kEnd;
        if (icode == 2 || icode == 3) {
            // corners belongs to the caller, so the mode chosen here stays in force for the
            // following questions until it is switched again.
            corners = icode == 3;
            continue;
        }
        return Answer::kItem;
    }
}

std::string name_of(int type, int item) {
    // An empty result makes ask_boundary offer no default.
    if (item == NONE()) return "";
    std::string name(8, ' ');
    int nchar = 0;
    if (type == kShapeType) GSHPNM(item, name, nchar);
    else if (type == kLineType) GLINNM(item, name, nchar);
    else GSURNM(item, name, nchar);
    return name.substr(0, static_cast<std::size_t>(std::max(nchar, 0)));
}

// The existing straight line from A to B (either way round), or a new one
// with an automatic name and the default number of elements; NONE when it
// cannot be made.
int straight_line(int a, int b) {
    const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
    const std::array<float, 3> offset{};
    int line = NONE();
    // The search comes first so that neighbouring surfaces given by the same points share one line
    // instead of lying on two equal ones.
    MTCLIN(a, b, none, 1, 0, line, offset, NONE());
    if (line != NONE()) return line;
    std::string name(8, ' ');
    int nchar = 0, ips = a, ipe = b, iw1 = 0, status = 0;
    const std::array<float, 12> system{};
    CRELIN(name, 8, nchar, ips, ipe, none, 4, 0, 1, GETI(147), line, iw1, status, offset, offset, system, NONE());
    return line;
}

// Appends LINE to the chain when it continues it (the chain is reversed when
// the line touches only its start); false when it touches neither end.
bool append_line(Chain& c, int line, int flag) {
    int ips = NONE(), ipe = NONE();
    GEPLIN(line, ips, ipe);
    // Needs a chain begun by start_with, since it looks at the first vertex. The end has
    // precedence over the start. If the chain runs A, B, C and the line joins A and D, the chain
    // is turned to C, B, A, and the line then continues from A to D.
    if (ips != c.end && ipe != c.end) {
        if (ips != c.vertices.front() && ipe != c.vertices.front()) return false;
        c.reverse(flag);
    }
    c.vertices.push_back(c.end);
    c.flags.push_back(flag);
    c.lines.push_back(line);
    // The line may be stored in either direction; the chain goes on from whichever end point it
    // did not arrive at.
    c.end = ips == c.end ? ipe : ips;
    return true;
}

// Starts the chain with LINE: its end points are the first two vertices.
void start_with(Chain& c, int line, int flag) {
    int ips = NONE(), ipe = NONE();
    GEPLIN(line, ips, ipe);
    // The shape is left alone because it can have been answered before the first line. The
    // direction is the stored one for now; append_line turns the chain if the second line meets
    // its start.
    c.lines = {line};
    c.vertices = {ips};
    c.flags = {flag};
    c.end = ipe;
}

// The two lines L1 and L2 that do not touch as opposite sides: the boundary
// runs L1, a connection from its end to the far end of L2, L2, a connection
// from L2's near end back to L1's start. False when a connection cannot be made.
bool opposite_sides(Chain& c, int second, int flag) {
    // Let the first line run from (0,0) to (1,0) and the second from (0,1) to (1,1). The squared
    // distances from (0,0) are 1 and 2, so the near end is (0,1) and the boundary runs (0,0),
    // (1,0), (1,1), (0,1). With the second line stored the other way the far and near ends come
    // out the same, so the connections do not cross.
    const int first = c.lines.front();
    int s1 = NONE(), e1 = NONE(), s2 = NONE(), e2 = NONE();
    GEPLIN(first, s1, e1);
    GEPLIN(second, s2, e2);
    std::array<float, 3> p{}, a{}, b{};
    GPNTCO(s1, p);
    GPNTCO(s2, a);
    GPNTCO(e2, b);
    float da = 0.0f, db = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        da += (a[k] - p[k]) * (a[k] - p[k]);
        db += (b[k] - p[k]) * (b[k] - p[k]);
    }
    // Squared distances are enough for a comparison; when they are equal the start of the second
    // line is taken.
    const int near_end = da <= db ? s2 : e2;
    const int far_end = near_end == s2 ? e2 : s2;
    const int back = straight_line(s1, near_end);
    if (back == NONE()) return false;
    const int across = straight_line(e1, far_end);
    if (across == NONE()) return false;
    // The chain is rewritten only when both connections exist, so after a failure it still holds
    // just the first line.
    c.lines = {first, across, second, back};
    c.vertices = {s1, e1, far_end, near_end};
    c.flags = {c.flags.front(), flag, flag, flag};
    c.end = s1;
    return true;
}

// Only kClosed leads COMSUR to make or change a surface. kEnd and kFailed drop this boundary and
// go on with the next surface, while kAbort leaves the command.
enum class Boundary { kClosed, kEnd, kAbort, kFailed };

// DEFINE: the boundary by points or by lines, after the first answer.
Boundary define_boundary(Chain& c, bool& corners, int first, int first_type) {
    const std::array<int, 1> points{kPointType};
    const std::array<int, 1> lines{kLineType};
    if (first_type == kPointType) {
        // By points, each answer adds the straight line from the last point to the new one. Giving
        // the first point again closes the boundary.
        c.vertices = {first};
        c.flags = {corners ? 1 : -1};
        c.end = first;
        for (;;) {
            int item = NONE(), type = 0;
            const Answer a = ask_boundary(-244, points, corners, "", item, type);
            if (a == Answer::kAbort) return Boundary::kAbort;
            // END stands for the first point, so A, B, C, END adds the line from C to A and
            // closes. END straight after the first point counts as a repetition, because that
            // point is also the end of the chain.
            const int point = a == Answer::kEnd ? c.vertices.front() : item;
            if (point == c.end) {
                MSGPUT("Illegal repetition of point");
                MSGUSE(1);
                NEWTRY(1);
                continue;
            }
            // A surface needs three vertices: closing sooner abandons it.
            if (point == c.vertices.front() && c.vertices.size() < 3) {
                MSGPUT("SURFACE NOT MADE: ITS BOUNDARY NEEDS AT LEAST THREE POINTS");
                MSGUSE(1);
                return Boundary::kEnd;
            }
            const int line = straight_line(c.end, point);
            if (line == NONE()) return Boundary::kFailed;
            c.lines.push_back(line);
            c.end = point;
            if (point == c.vertices.front()) return Boundary::kClosed;
            c.vertices.push_back(point);
            c.flags.push_back(corners ? 1 : -1);
        }
    }
    start_with(c, first, corners ? 1 : -1);
    // A single line that returns to its own start is a whole boundary here; change_boundary does
    // not accept one.
    if (c.closed()) return Boundary::kClosed;
    for (;;) {
        int item = NONE(), type = 0;
        const Answer a = ask_boundary(-243, lines, corners, "", item, type);
        if (a == Answer::kAbort) return Boundary::kAbort;
        // Unlike with points, END does not close the boundary: no connecting line is added, and
        // the surface is given up.
        if (a == Answer::kEnd) {
            MSGPUT("SURFACE NOT MADE: ITS BOUNDARY LINES DO NOT CLOSE");
            MSGUSE(1);
            return Boundary::kEnd;
        }
        const bool repeated = std::find(c.lines.begin(), c.lines.end(), item) != c.lines.end();
        if (!repeated && append_line(c, item, corners ? 1 : -1)) {
            if (c.closed()) return Boundary::kClosed;
            continue;
        }
        // Only the second line may lie apart from the chain. From the third on, a line that
        // touches neither end is refused and asked for again.
        if (!repeated && c.lines.size() == 1) {
            return opposite_sides(c, item, corners ? 1 : -1) ? Boundary::kClosed : Boundary::kFailed;
        }
        MESMSG(-23);
        MSGUSE(0);
        NEWTRY(1);
    }
}

// CHANGE: the boundary by lines, offering the old shape and the old lines
// while the answers follow them.
Boundary change_boundary(Chain& c, bool& corners, int surface) {
    int old_lines = NONE(), points = NONE(), marks = NONE(), old_shape = NONE(), ncorn = 0, nlin = 0;
    GSURLN(surface, old_lines, points, marks, old_shape, ncorn, nlin);
    const std::vector<int> old = array_items(old_lines, nlin);
    const std::array<int, 2> first_types{kLineType, kShapeType};
    const std::array<int, 1> lines{kLineType};
    // The old lines are offered one by one as long as each answer equals the line offered. The
    // first different answer ends this for good, since the remaining old lines need no longer fit
    // the new chain.
    bool following = true;
    std::size_t offered = 0;
    const auto default_line = [&]() { return following && offered < old.size() ? name_of(kLineType, old[offered]) : ""; };
    int item = NONE(), type = 0;
    // An old shape is offered before the first line. If a line is answered instead, c.shape stays
    // NONE, and CHASUR then takes the surface off its old shape.
    Answer a = ask_boundary(-243, first_types, corners, old_shape != NONE() ? name_of(kShapeType, old_shape) : default_line(),
                            item, type);
    if (a != Answer::kItem) return a == Answer::kAbort ? Boundary::kAbort : Boundary::kEnd;
    if (type == kShapeType) {
        c.shape = item;
        a = ask_boundary(-243, lines, corners, default_line(), item, type);
        if (a != Answer::kItem) return a == Answer::kAbort ? Boundary::kAbort : Boundary::kEnd;
    }
    // The comparison must come before offered moves on, or the answer would be checked against the
    // next old line.
    following = following && offered < old.size() && item == old[offered];
    ++offered;
    start_with(c, item, corners ? 1 : -1);
    // A closed line as the first line does not make a changed boundary.
    if (c.closed()) return Boundary::kEnd;
    for (;;) {
        a = ask_boundary(-243, lines, corners, default_line(), item, type);
        if (a == Answer::kAbort) return Boundary::kAbort;
        if (a == Answer::kEnd) {
            MSGPUT("SURFACE NOT MADE: ITS BOUNDARY LINES DO NOT CLOSE");
            MSGUSE(1);
            return Boundary::kEnd;
        }
        const bool repeated = std::find(c.lines.begin(), c.lines.end(), item) != c.lines.end();
        if (!repeated && append_line(c, item, corners ? 1 : -1)) {
            following = following && offered < old.size() && item == old[offered];
            ++offered;
            if (c.closed()) return Boundary::kClosed;
            continue;
        }
        MESMSG(-23);
        MSGUSE(0);
        NEWTRY(1);
    }
}

}  // namespace

// Handles one surface per turn of the loop until END at a first question, an interrupt or a
// failure to store the result. MODE 1 defines, any other value changes an existing surface.
void COMSUR(int MODE) {
    const bool define = MODE == 1;
    const bool automatic = define && GETI(193) != 0;
    const std::array<int, 1> surfaces{kSurfaceType};
    const std::array<int, 3> first_types{kPointType, kLineType, kShapeType};
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0, surface = NONE();
        // With automatic names there is no question for a name, so the way out of the loop is END
        // at the first boundary question.
        if (automatic) {
            CNXNAM(kSurfaceNames, name, nchar);
        } else {
            int itype = 0, icode = 0;
            PFMNAM(name, nchar, surface, itype, icode, kEndOnly, -1, -241, define ? 1 : 2, surfaces, 1);
            if (CMDABT() != 0 || icode == 1) return;
        }
        if (!define) {
            int head = NONE(), first = NONE();
            GSURIP(surface, kUsers, head);
            if (head != NONE()) GSQNXT(head, first);
            // A surface that something else uses may not change its boundary; finding one first
            // user is enough to refuse it and ask for another.
            if (first != NONE()) {
                MESMSG(-218);
                MSGUSE(-1);
                NEWTRY(1);
                continue;
            }
        }
        Chain chain;
        // Every surface starts with the mesh-corner mode on, whatever was chosen for the one
        // before.
        bool corners = true;
        Boundary b = Boundary::kEnd;
        if (define) {
            int item = NONE(), type = 0;
            Answer a = ask_boundary(automatic ? -2141 : -242, first_types, corners, "", item, type);
            if (a != Answer::kItem) return;
            if (type == kShapeType) {
                chain.shape = item;
                const std::array<int, 2> point_or_line{kPointType, kLineType};
                a = ask_boundary(automatic ? -2141 : -242, point_or_line, corners, "", item, type);
                if (a != Answer::kItem) return;
            }
            b = define_boundary(chain, corners, item, type);
        } else {
            b = change_boundary(chain, corners, surface);
        }
        if (b == Boundary::kAbort) return;
        if (b == Boundary::kClosed) {
            int lines = NONE(), points = NONE(), marks = NONE(), status = 0;
            if (!make_boundary_arrays(chain.lines, chain.vertices, chain.flags, lines, points, marks)) return;
            const int nlin = static_cast<int>(chain.lines.size());
            if (define) {
                int made = NONE();
                CRESUR(name, 8, nchar, lines, points, marks, chain.shape, chain.corners(), nlin, made, 0, status);
                // No arrays to tidy up here: CRESUR has deleted them when it made nothing.
                if (made == NONE()) return;
                DFLSUR(made);
            } else {
                CHASUR(surface, lines, points, marks, chain.shape, chain.corners(), nlin, status);
            }
        }
        // Also reached when the boundary was given up or a connecting line could not be made, but
        // not on the returns above.
        WRILOG();
    }
}

}  // namespace vantel
