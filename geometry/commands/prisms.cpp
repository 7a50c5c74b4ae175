// Surfaces from line loops and the DEFINE PRISM and CHANGE PRISM command.
#include "geometry/commands/prisms.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;

constexpr int kBodyNames = 4;
constexpr int kEndOnly = -204;
constexpr int kTransformation = 3;

}  // namespace

// ILINS and IPNTS must each hold four entries, as all four slots are read without a look at their
// size. The path is: drop the empty slots, look for an existing surface when asked, put the
// boundary into arrays, create the record, then give it its transformation and defaults.
void MAKSUR(std::string& NAME, int NCAP, int& NCHAR, std::span<const int> ILINS, std::span<const int> IPNTS,
            int ISHAPE, int IREUSE, int& ISUR, int& IREUSD, int& IRES, int ITRN) {
    ISUR = NONE();
    IREUSD = 0;
    std::vector<int> lines, points;
    for (std::size_t k = 0; k < 4; ++k) {
        // A NONE slot takes its vertex with it, so line k and its start vertex stay paired. Lines
        // A, B, NONE, D leave A, B, D with the vertices of slots 0, 1 and 3.
        if (ILINS[k] == NONE()) continue;
        lines.push_back(ILINS[k]);
        points.push_back(IPNTS[k]);
    }
    const int n = static_cast<int>(lines.size());
    if (n < 3) {
        // Two lines give 3, one gives 4 and none gives 5, which keeps clear of the results 0, 1
        // and 2 that come with a surface.
        IRES = 5 - n;
        return;
    }
    if (IREUSE != 0) {
        // Set ahead of the search, this reaches the caller together with IRES 1 when a surface is
        // found, and is cleared again below once a new one has been made.
        IREUSD = 1;
        FNDSFL(lines, static_cast<int>(lines.size()), ISUR);
        if (ISUR != NONE()) {
            IRES = 1;
            return;
        }
    }
    const std::vector<int> flags(lines.size(), 1);
    int iplins = NONE(), ipnts = NONE(), imarks = NONE();
    if (!make_boundary_arrays(lines, points, flags, iplins, ipnts, imarks)) {
        IRES = -1;
        return;
    }
    int status = 0;
    CRESUR(NAME, NCAP, NCHAR, iplins, ipnts, imarks, ISHAPE, n, n, ISUR, 0, status);
    if (ISUR == NONE()) {
        // A creation that yields no surface but reports no negative status still becomes -1, so
        // the caller cannot take it for one of the results that carry a surface.
        IRES = status < 0 ? status : -1;
        return;
    }
    if (n == 4) {
        PSURIP(ISUR, kTransformation, ITRN);
        // Counted as a user, so that the system is not deleted while the surface refers to it.
        CNTTRN(ITRN, ISUR, kSurfaceType);
    }
    IREUSD = 0;
    IRES = n == 3 ? 2 : 0;
    // A surface taken over by the search has returned long before this line and keeps the settings
    // it has.
    DFLSUR(ISUR);
}

// --- The command -------------------------------------------------------------------------------

namespace {

// An interrupt and END both come back as kEnd; a caller that must tell them apart looks at
// CMDABT() afterwards, as start_and_direction does.
enum class Answer { kItem, kEnd };

// One name question on items of TYPES; kEnd on END or an interrupt.
Answer ask(int prompt, std::span<const int> types, int& item, int& type) {
    std::string name(8, ' ');
    int nchar = 0, icode = 0;
    item = NONE();
    PFMNAM(name, nchar, item, type, icode, kEndOnly, -1, prompt, 3, types, static_cast<int>(types.size()));
    if (CMDABT() != 0 || icode == 1) return Answer::kEnd;
    return Answer::kItem;
}

// The boundary of a top or bottom surface, with where and which way a prism walks it.
struct Loop {
    int surface = NONE();
    std::vector<int> lines;
    // Runs parallel to lines: line i goes from vertex i to vertex i + 1, the last one back to
    // vertex 0.
    std::vector<int> vertices;
    int index = 0;       // 0-based start vertex
    int direction = 1;   // 1 forward along the boundary, -1 backward
    int n() const { return static_cast<int>(lines.size()); }
    int position_of(int point) const {
        const auto it = std::find(vertices.begin(), vertices.end(), point);
        return it == vertices.end() ? -1 : static_cast<int>(it - vertices.begin());
    }
    // The remainder of a negative number is negative in C++, hence the second n(). With 4 lines,
    // one step back from 0 gives -1, then 3. The loop must not be empty, as n() is the divisor.
    int step(int p, int by) const { return ((p + by) % n() + n()) % n(); }
    // The next line and vertex in the loop's direction.
    void advance(int& line, int& vertex) {
        if (direction == 1) {
            line = lines[static_cast<std::size_t>(index)];
            index = step(index, 1);
        } else {
            index = step(index, -1);
            line = lines[static_cast<std::size_t>(index)];
        }
        vertex = vertices[static_cast<std::size_t>(index)];
    }
};

Loop loop_of(int surface) {
    Loop l;
    l.surface = surface;
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
    GSURLN(surface, lines, points, marks, shape, ncorn, n);
    l.lines = array_items(lines, n);
    l.vertices = array_items(points, n);
    return l;
}

void say(const char* text) {
    MSGPUT(text);
    MSGUSE(-1);
    NEWTRY(1);
}

// The start vertex and direction on LOOP from a first point (PROMPT1) and a
// second one (PROMPT2); with SURFACES a surface may answer instead (BOTTOM),
// and END takes the first vertex forward when END_DEFAULTS. False on END or
// an interrupt where END does not stand for the defaults.
bool start_and_direction(Loop& loop, int prompt1, int prompt2, bool surfaces, bool end_defaults, int& bottom) {
    const std::array<int, 2> with_surfaces{kSurfaceType, kPointType};
    const std::array<int, 1> points{kPointType};
    const std::span<const int> types = surfaces ? std::span<const int>(with_surfaces) : std::span<const int>(points);
    int item = NONE(), type = 0;
    for (;;) {
        if (ask(prompt1, types, item, type) == Answer::kEnd) return end_defaults && CMDABT() == 0;
        if (type == kSurfaceType) {
            bottom = item;
            return true;
        }
        loop.index = loop.position_of(item);
        if (loop.index >= 0) break;
        say("GIVEN POINT IS NOT ON THE SURFACE. TRY AGAIN");
    }
    for (;;) {
        // With END_DEFAULTS, END here keeps the start vertex already chosen and leaves the
        // direction forward.
        if (ask(prompt2, types, item, type) == Answer::kEnd) return end_defaults && CMDABT() == 0;
        if (type == kSurfaceType) {
            bottom = item;
            return true;
        }
        const int p = loop.position_of(item);
        // Only a direct neighbour of the start vertex settles the direction. With 4 vertices and
        // start 0, vertex 1 means forward and vertex 3 backward, while vertex 2 and the start
        // itself are asked for again.
        if (p >= 0 && p == loop.step(loop.index, 1)) {
            loop.direction = 1;
            return true;
        }
        if (p >= 0 && p == loop.step(loop.index, -1)) {
            loop.direction = -1;
            return true;
        }
        say("INCORRECT POINT GIVEN. TRY AGAIN");
    }
}

// A straight line between two vertices with an automatic name, an existing
// one reused; REUSED whether it existed.
int vertical(int top, int bottom, int nel, bool& reused) {
    std::string name(8, ' ');
    int nchar = 0, line = NONE(), flag1 = 0, flag2 = 0;
    CRESTL(name, 8, nchar, top, bottom, 1, nel, line, flag1, flag2);
    reused = flag1 == 1;
    return line;
}

}  // namespace

// MODE 1 defines prisms and any other value changes existing ones. Each pass handles one prism,
// and the command goes on until END, an interrupt or a step that fails.
void COMPRS(int MODE) {
    const bool define = MODE == 1;
    const bool automatic = define && GETI(193) != 0;
    const std::array<int, 1> bodies{kBodyType};
    const std::array<int, 1> surfaces{kSurfaceType};
    for (;;) {
        std::string name(10, ' ');
        int nchar = 0, body = NONE();
        if (automatic) {
            CNXNAM(kBodyNames, name, nchar);
        } else {
            int itype = 0, icode = 0;
            PFMNAM(name, nchar, body, itype, icode, kEndOnly, -1, -251, define ? 1 : 2, bodies, 1);
            if (CMDABT() != 0 || icode == 1) return;
        }
        int item = NONE(), type = 0;
        if (ask(automatic ? -2145 : -252, surfaces, item, type) == Answer::kEnd) return;
        Loop top = loop_of(item);
        int bottom_surface = NONE();
        if (!start_and_direction(top, -256, -257, true, false, bottom_surface)) return;
        // The bottom: as many lines as the top, and not the top itself.
        for (bool given = bottom_surface != NONE();; given = false) {
            if (!given && ask(-253, surfaces, bottom_surface, type) == Answer::kEnd) return;
            if (bottom_surface != top.surface && loop_of(bottom_surface).n() == top.n()) break;
            MSGPUT("NUMBER OF LINES ON TOP SURFACE MUST EQUAL NUMBER OF LINES");
            MSGPUT("ON THE BOTTOM SURFACE. PLEACE GIVE ANOTHER BOTTOM");
            MSGUSE(-1);
            NEWTRY(1);
        }
        Loop bottom = loop_of(bottom_surface);
        int unused = NONE();
        if (!start_and_direction(bottom, -258, -259, false, true, unused)) return;
        int nel = 0;
        ASKINT(nel, GETI(147), -249);
        if (CMDABT() != 0) return;

        // The vertical lines and the side surfaces.
        std::vector<int> list{top.surface, bottom.surface};
        int top_vertex = top.vertices[static_cast<std::size_t>(top.index)];
        int bottom_vertex = bottom.vertices[static_cast<std::size_t>(bottom.index)];
        bool reused = false;
        int current = vertical(top_vertex, bottom_vertex, nel, reused);
        if (current == NONE()) return;
        // Both loops advance one line per pass, which works because their line counts were found
        // equal. The last pass arrives back at the start vertices, where vertical finds the line
        // made before the loop, and so the ring closes.
        for (int side = 0; side < top.n(); ++side) {
            int top_line = NONE(), bottom_line = NONE(), next_top = NONE(), next_bottom = NONE();
            top.advance(top_line, next_top);
            bottom.advance(bottom_line, next_bottom);
            bool next_reused = false;
            const int next = vertical(next_top, next_bottom, nel, next_reused);
            if (next == NONE()) return;
            std::string side_name(8, ' ');
            int side_chars = 0, made = NONE(), was_reused = 0, result = 0;
            // The lines run round the side: along the top, down the next vertical, back along the
            // bottom and up the current one. The points below are the start vertices in that same
            // order.
            const std::array<int, 4> lines{top_line, next, bottom_line, current};
            const std::array<int, 4> points{top_vertex, next_top, next_bottom, bottom_vertex};
            // A search for an existing side pays only if both verticals were there before, since
            // no earlier surface can hold a line that was just made.
            MAKSUR(side_name, 8, side_chars, lines, points, NONE(), reused && next_reused ? 1 : 0, made, was_reused,
                   result, NONE());
            if (made == NONE()) return;
            list.push_back(made);
            top_vertex = next_top;
            bottom_vertex = next_bottom;
            // The far vertical of this side is the near one of the next, so neighbouring sides
            // share the line and its reused flag goes along with it.
            current = next;
            reused = next_reused;
        }
        int array = NONE(), status = 0;
        NWPARR(kArrayType, array, static_cast<int>(list.size()), list, status);
        if (status != 0) return;
        if (define) {
            int made = NONE();
            CREBOD(name, 8, nchar, array, 2, 0, static_cast<int>(list.size()), made, status);
            if (made == NONE()) {
                // No body was made to hold the array of surfaces, so it is deleted here.
                DELARR(kArrayType, array);
                return;
            }
        } else {
            CHABOD(body, static_cast<int>(list.size()), 2, 0, array, status);
        }
        WRILOG();
    }
}

}  // namespace vantel
