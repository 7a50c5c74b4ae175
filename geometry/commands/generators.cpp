// The generators of GENERATE: points, lines, surfaces and bodies over the
// grid, the BY-NAME generators that join existing items found by their
// generated names, and bodies from the faces of a grid cell.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/generation_grid_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/prisms.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using gengrid::grid;
using Counters = std::array<int, 3>;

// Creates geometry over an index grid in two ways. The grid generators work in stages, points,
// then lines, surfaces and bodies: each stage leaves its items and their creation statuses in the
// shared item arrays, and the next stage reads them from there, so the stages must run in that
// order over an unchanged grid. The BY-NAME generators use no item arrays and look up what they
// join by generated name. Both kinds walk the positions through one visitor, stop when CMDABT
// reports an interrupt, and end with a report of counts. Both make their bodies through MAKBOD,
// which also handles a cell with one face missing.
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kArrayType = 230;
constexpr int kSystemItem = 3;  // a body's coordinate system
constexpr int kBodyKind = 1;    // given face by face
constexpr std::string_view kLineLetters = "IJK";
constexpr std::string_view kFaceLetters = "UTS";

// The two directions of faces U (I-J), T (I-K) and S (J-K).
constexpr std::array<std::array<int, 2>, 3> kFaceDirections{{{0, 1}, {0, 2}, {1, 2}}};

// Counts reported at the end of a generator: the first line always, the
// others when their count is not 0; severity 0.
void report(std::initializer_list<std::pair<std::string_view, int>> lines) {
    // The first pair is printed even at 0, so a run that made nothing still says so. One MSGUSE
    // after the loop covers all pairs put before it.
    bool first = true;
    for (const auto& [text, n] : lines) {
        if (!first && n == 0) continue;
        MSGPUT(text);
        MSGINT(n);
        first = false;
    }
    MSGUSE(0);
}

// Every position of the grid, I outermost and K innermost, while VISIT
// answers true (false: an interrupt ends the walk).
template <typename Visit>
void each_position(Visit visit) {
    // The visitor gets counters from 1 to count, not index numbers. With low 10, step 5 and count
    // 3 the counters 1, 2, 3 stand for the numbers 10, 15, 20; numbers_of converts them. A false
    // answer leaves all three loops at once, and the caller still reports what was made up to
    // then.
    const gengrid::Grid& g = grid();
    for (int ii = 1; ii <= g.count[0]; ++ii)
        for (int jj = 1; jj <= g.count[1]; ++jj)
            for (int kk = 1; kk <= g.count[2]; ++kk)
                if (!visit(Counters{ii, jj, kk})) return;
}

// Whether direction D (0-based) continues from position P: its number is not the high number.
bool continues(const Counters& p, int d) { return p[static_cast<std::size_t>(d)] < grid().count[static_cast<std::size_t>(d)]; }

// Adds 1 in direction D to a copy, whatever P holds. Given counters it yields the next grid
// position, one step further; given index numbers, as in the BY-NAME generators, it yields the
// next number. There is no range check, so callers test continues first.
Counters beside(Counters p, int d) {
    ++p[static_cast<std::size_t>(d)];
    return p;
}

// Each position has seven slots in the item arrays: 1 for the point, 2 to 4 for the lines starting
// there in I, J, K, and 5 to 7 for the faces U, T, S. Writers and readers must keep to this
// numbering, since a later stage finds its parts by slot alone.
int index_of(const Counters& p, int slot) {
    int index = 0;
    GENIDX(p[0], p[1], p[2], slot, index);
    return index;
}

// The index numbers of a position.
Counters numbers_of(const Counters& p) {
    const gengrid::Grid& g = grid();
    return {gengrid::number_of(g, 0, p[0]), gengrid::number_of(g, 1, p[1]), gengrid::number_of(g, 2, p[2])};
}

// The generated name of the item of LETTER at the index numbers N; NCHAR 0
// when that name is in use (the item then takes an automatic name).
void name_at(std::string& name, int& nchar, char letter, const Counters& n) {
    // GCNNAM serves new items and GENNAM, in found, existing ones. They can't be swapped: a lookup
    // through GCNNAM would get no name exactly when the item exists.
    GCNNAM(name, 8, nchar, std::string_view(&letter, 1), 1, n[0], n[1], n[2]);
}

// The item of record type TYPE named by the generated name of LETTER at N; NONE when there is none.
int found(char letter, const Counters& n, int type) {
    // The type is compared as well as the name, because a name may belong to an item of another
    // type. Such an item counts as not found and is never handed on as a point, line or surface.
    std::string name;
    int nchar = 0;
    GENNAM(name, 8, nchar, std::string_view(&letter, 1), 1, n[0], n[1], n[2]);
    if (nchar <= 0) return NONE();
    int item = NONE(), itype = -1;
    FNDNAM(name, nchar, item, itype);
    return itype == type ? item : NONE();
}

}  // namespace

// --- Generators over the grid -------------------------------------------------------------------

void GENPNT(std::span<const float> MATRIX, int KIND) {
    // Points are kept only when lines are to follow, that is from kind 2 on. The same pattern
    // holds in GENLIN (from 3) and GENSUR (from 4): the last stage has no reader and stores
    // nothing.
    const bool stored = grid().kind >= 2;
    int made = 0, used = 0;
    each_position([&](const Counters& p) {
        std::string name;
        int nchar = 0, point = NONE(), existed = 0;
        name_at(name, nchar, 'P', numbers_of(p));
        GRDPNT(p[0], p[1], p[2], name, 8, nchar, point, existed, MATRIX, KIND);
        if (point != NONE()) ++(existed == 1 ? used : made);
        // The entry is written even when no point came about, so that GENLIN reads NONE here and
        // not an older value. The flag EXISTED later decides whether GENLIN may reuse a line.
        if (stored) gengrid::put_item(index_of(p, 1), point, existed);
        return CMDABT() == 0;
    });
    report({{" GENERATED $$$$$$$$ NEW POINTS", made}, {" $$$$$$$$ EXISTING POINTS USED", used}});
}

void GENLIN(std::span<const float> MATRIX, int SYSTEM, int KIND) {
    const gengrid::Grid& g = grid();
    const bool stored = g.kind >= 3;
    int made = 0, used = 0, degenerate = 0;
    each_position([&](const Counters& p) {
        const int a = gengrid::item_at(index_of(p, 1));
        const int fa = gengrid::flag_at(index_of(p, 1));
        for (int d = 0; d < 3; ++d) {
            // The high position of a direction has no neighbour there, so no line starts from it.
            // J lines also need a pattern of at least two directions.
            if (!continues(p, d) || (d == 1 && g.directions < 2)) continue;
            const Counters q = beside(p, d);
            const int b = gengrid::item_at(index_of(q, 1));
            const int fb = gengrid::flag_at(index_of(q, 1));
            std::string name;
            int nchar = 0, line = NONE(), status = 2;
            name_at(name, nchar, kLineLetters[static_cast<std::size_t>(d)], numbers_of(p));
            const int nel = g.elements[static_cast<std::size_t>(d)];
            // An existing line is looked for only between two points that existed before.
            const int reuse = fa == 1 && fb == 1 ? 1 : 0;
            if (a == NONE() || b == NONE()) {
                status = 2;
            } else if (KIND <= 1) {
                // Two positions may share one point record, and a straight line between them would
                // have no length. Nothing is created then, and the status stays at its initial 2,
                // degenerate.
                if (a != b) {
                    int f1 = 0, f2 = 0;
                    CRESTL(name, 8, nchar, a, b, reuse, nel, line, f1, f2);
                    status = line == NONE() ? 2 : (f1 == 1 ? 1 : 0);
                }
            } else {
                // Other kinds of line need the grid locations of both ends besides the point
                // records. CRECLN gets them with the matrix and the system, and it judges equal
                // end points itself through the status.
                std::array<float, 3> la{}, lb{};
                GRDLOC(p[0], p[1], p[2], la);
                GRDLOC(q[0], q[1], q[2], lb);
                int existed = 0;
                CRECLN(name, 8, nchar, a, b, reuse, nel, line, existed, KIND, la, lb, MATRIX, SYSTEM, status);
                // A success status without a line is turned into 2, so the counts and the stored
                // flag agree with what exists.
                if (line == NONE() && (status == 0 || status == 1)) status = 2;
            }
            if (status == 0) ++made;
            else if (status == 1) ++used;
            else ++degenerate;
            // GENSUR takes a flag of 1 as "this line existed before", so the status is stored as
            // it is, while the item becomes NONE for any failure.
            if (stored) gengrid::put_item(index_of(p, 2 + d), status == 0 || status == 1 ? line : NONE(), status);
            if (CMDABT() != 0) return false;
        }
        return true;
    });
    report({{" GENERATED $$$$$$$$ NEW LINES", made},
            {" $$$$$$$$ EXISTING LINES USED", used},
            {" $$$$$$$$ DEGENERATED LINES NOT CREATED", degenerate}});
}

// Makes the faces U, T and S that start at each position from the stored lines and points. A face
// needs a neighbour in both of its directions. Missing lines are passed to MAKSUR as NONE and not
// sorted out here, so that MAKSUR can decide whether a collapsed surface is possible.
void GENSUR(std::span<const float> /*MATRIX*/, int SYSTEM, int /*KIND*/) {
    const bool stored = grid().kind >= 4;
    int made = 0, used = 0, degenerate = 0;
    each_position([&](const Counters& p) {
        for (int f = 0; f < 3; ++f) {
            const int da = kFaceDirections[static_cast<std::size_t>(f)][0];
            const int db = kFaceDirections[static_cast<std::size_t>(f)][1];
            if (!continues(p, da) || !continues(p, db)) continue;
            const Counters pa = beside(p, da), pb = beside(p, db), pab = beside(pa, db);
            const std::array<int, 4> slots{index_of(p, 2 + da), index_of(pa, 2 + db), index_of(pb, 2 + da),
                                           index_of(p, 2 + db)};
            std::array<int, 4> lines{}, corners{};
            bool all_existed = true;
            for (std::size_t k = 0; k < 4; ++k) {
                lines[k] = gengrid::item_at(slots[k]);
                // An existing surface is looked for only if all four lines were there before; one
                // new or missing line clears the flag.
                all_existed = all_existed && lines[k] != NONE() && gengrid::flag_at(slots[k]) == 1;
            }
            corners = {gengrid::item_at(index_of(p, 1)), gengrid::item_at(index_of(pa, 1)),
                       gengrid::item_at(index_of(pab, 1)), gengrid::item_at(index_of(pb, 1))};
            std::string name;
            int nchar = 0, surface = NONE(), reused = 0, result = 3;
            name_at(name, nchar, kFaceLetters[static_cast<std::size_t>(f)], numbers_of(p));
            MAKSUR(name, 8, nchar, lines, corners, NONE(), all_existed ? 1 : 0, surface, reused, result, SYSTEM);
            // Without a surface, a result that would count as made or used becomes 3, so it falls
            // among the degenerate ones.
            if (surface == NONE()) result = result == 0 || result == 1 || result == 2 ? 3 : result;
            if (result == 1) ++used;
            else if (result == 0 || result == 2) ++made;
            else ++degenerate;
            // A missing face is stored as NONE, which is how MAKBOD later recognises a collapsed
            // cell.
            if (stored) gengrid::put_item(index_of(p, 5 + f), surface, result);
            if (CMDABT() != 0) return false;
        }
        return true;
    });
    report({{" GENERATED $$$$$$$$ NEW SURFACES", made},
            {" $$$$$$$$ EXISTING SURFACES USED", used},
            {" $$$$$$$$ DEGENERATED SURFACES NOT CREATED", degenerate}});
}

void GENBOD(std::span<const float> /*MATRIX*/, int SYSTEM, int /*KIND*/) {
    int made = 0, illegal = 0;
    each_position([&](const Counters& p) {
        // A body needs a neighbour in all three directions, so counts of 3, 2, 2 give two bodies.
        // The answer is true because a position on the high side is only skipped and the walk must
        // go on.
        if (!continues(p, 0) || !continues(p, 1) || !continues(p, 2)) return true;
        // Top U(p+K), bottom U(p), then the ring S(p), T(p), S(p+I), T(p+J).
        const std::array<int, 6> faces{gengrid::item_at(index_of(beside(p, 2), 5)), gengrid::item_at(index_of(p, 5)),
                                       gengrid::item_at(index_of(p, 7)),            gengrid::item_at(index_of(p, 6)),
                                       gengrid::item_at(index_of(beside(p, 0), 7)), gengrid::item_at(index_of(beside(p, 1), 6))};
        std::string name;
        int nchar = 0, body = NONE(), status = 3;
        name_at(name, nchar, 'B', numbers_of(p));
        MAKBOD(name, 8, nchar, faces, 6, body, status, SYSTEM);
        if (status == 0 || status == 2) ++made;
        else ++illegal;
        return CMDABT() == 0;
    });
    report({{" GENERATED $$$$$$$$ NEW BODIES", made}, {" $$$$$$$$ ILLEGAL DEGENERATED BODIES NOT CREATED", illegal}});
}

// --- BY-NAME ------------------------------------------------------------------------------------------
// The neighbour of number n in a direction is number n + 1, whatever the
// step: the step thins only the positions from which items start.

void GBNLIN() {
    // The walk follows the step, but the end points are numbers n and n + 1. With low 1, step 2
    // and count 3 the positions 1 and 2 start lines, at the numbers 1 and 3, which join points 1-2
    // and 3-4.
    const gengrid::Grid& g = grid();
    int made = 0, existed = 0, missing = 0;
    each_position([&](const Counters& p) {
        const Counters n = numbers_of(p);
        for (int d = 0; d < 3; ++d) {
            if (!continues(p, d) || (d == 1 && g.directions < 2)) continue;
            const Counters m = beside(n, d);
            const int a = found('P', n, kPointType);
            const int b = found('P', m, kPointType);
            int status = -1, line = NONE();
            std::string name;
            int nchar = 0;
            const int nel = g.elements[static_cast<std::size_t>(d)];
            if (a != NONE() && b != NONE()) {
                name_at(name, nchar, kLineLetters[static_cast<std::size_t>(d)], n);
                int f1 = 0, f2 = 0;
                // The reuse argument is always 1 here, since both points were found by name and a
                // line between them may already exist.
                CRESTL(name, 8, nchar, a, b, 1, nel, line, f1, f2);
                status = line == NONE() ? -1 : (f1 == 1 ? 1 : 0);
            }
            if (status == 0) {
                ++made;
                std::string pa, pb;
                int na = 0, nb = 0;
                GENNAM(pa, 8, na, "P", 1, n[0], n[1], n[2]);
                GENNAM(pb, 8, nb, "P", 1, m[0], m[1], m[2]);
                // The name is read back from the line's record because the generated one may have
                // been in use, in which case the line got an automatic name. Padding to 8 keeps
                // the listing aligned, and a line without a name record shows blanks.
                std::string lname(8, ' ');
                int nl = 8;
                int iname = NONE();
                GIPLIN(line, 115, iname);
                if (iname != NONE()) GDANAM(iname, lname, nl);
                lname.resize(8, ' ');
                MSGPUT(" " + lname + " " + pa + " " + pb + " $$$$$$$");
                MSGINT(nel);
                MSGUSE(0);
            } else if (status == 1) {
                ++existed;
            } else {
                ++missing;
            }
            if (CMDABT() != 0) return false;
        }
        return true;
    });
    report({{" GENERATED $$$$$$$$ NEW LINES", made},
            {" $$$$$$$$ LINES EXISTED PREVIOUSLY ", existed},
            {" $$$$$$$$ LINES NOT CREATED. MISSING POINTS", missing}});
}

// Joins four named lines and four named corner points into each face, in the same order round the
// face as GENSUR. All eight must be found before MAKSUR is called, so a face with a missing side
// is never tried as a collapsed one. A failure of MAKSUR itself is counted with the missing parts.
void GBNSUR() {
    int made = 0, existed = 0, missing = 0;
    each_position([&](const Counters& p) {
        const Counters n = numbers_of(p);
        for (int f = 0; f < 3; ++f) {
            const int da = kFaceDirections[static_cast<std::size_t>(f)][0];
            const int db = kFaceDirections[static_cast<std::size_t>(f)][1];
            if (!continues(p, da) || !continues(p, db)) continue;
            const Counters na = beside(n, da), nb = beside(n, db), nab = beside(na, db);
            const char la = kLineLetters[static_cast<std::size_t>(da)];
            const char lb = kLineLetters[static_cast<std::size_t>(db)];
            const std::array<int, 4> lines{found(la, n, kLineType), found(lb, na, kLineType), found(la, nb, kLineType),
                                           found(lb, n, kLineType)};
            const std::array<int, 4> corners{found('P', n, kPointType), found('P', na, kPointType),
                                             found('P', nab, kPointType), found('P', nb, kPointType)};
            int result = -1;
            const auto missing_item = [](int item) { return item == NONE(); };
            if (std::none_of(lines.begin(), lines.end(), missing_item) &&
                std::none_of(corners.begin(), corners.end(), missing_item)) {
                std::string name;
                int nchar = 0, surface = NONE(), reused = 0;
                name_at(name, nchar, kFaceLetters[static_cast<std::size_t>(f)], n);
                MAKSUR(name, 8, nchar, lines, corners, NONE(), 1, surface, reused, result, NONE());
                if (surface == NONE()) result = -1;
            }
            if (result == 1) ++existed;
            else if (result == 0 || result == 2) ++made;
            else ++missing;
            if (CMDABT() != 0) return false;
        }
        return true;
    });
    report({{" GENERATED $$$$$$$$ NEW SURFACES", made},
            {" $$$$$$$$ SURFACES EXISTED PREVIOUSLY ", existed},
            {" $$$$$$$$ SURFACES NOT CREATED. MISSING POINTS OR LINES", missing}});
}

void GBNBOD() {
    int made = 0, missing = 0;
    each_position([&](const Counters& p) {
        if (!continues(p, 0) || !continues(p, 1) || !continues(p, 2)) return true;
        const Counters n = numbers_of(p);
        // The order is that of GENBOD: top, bottom, then the ring. A face not found is passed as
        // NONE, so a cell lacking just one face may still become a collapsed body, whose status 2
        // counts as made.
        const std::array<int, 6> faces{found('U', beside(n, 2), kSurfaceType), found('U', n, kSurfaceType),
                                       found('S', n, kSurfaceType),            found('T', n, kSurfaceType),
                                       found('S', beside(n, 0), kSurfaceType), found('T', beside(n, 1), kSurfaceType)};
        std::string name;
        int nchar = 0, body = NONE(), status = 3;
        name_at(name, nchar, 'B', n);
        MAKBOD(name, 8, nchar, faces, 6, body, status, NONE());
        if (status == 0 || status == 2) ++made;
        else ++missing;
        return CMDABT() == 0;
    });
    report({{" GENERATED $$$$$$$$ NEW BODIES", made}, {" $$$$$$$$ BODIES NOT CREATED. MISSING SURFACES", missing}});
}

// --- Bodies from faces -------------------------------------------------------------------------------

void MAKBOD(std::string& NAME, int LEN, int& NCHAR, std::span<const int> SURFACES, int N, int& BODY, int& STATUS,
            int SYSTEM) {
    // The outputs start as failure, so each early return below leaves BODY at NONE and STATUS at 3
    // without further care.
    BODY = NONE();
    STATUS = 3;
    if (N < 3) {
        MSGPUT("CANNOT CREATE BODY WITH LESS THAN 3 SURFACES");
        MSGUSE(-1);
        return;
    }
    std::vector<int> faces(SURFACES.begin(), SURFACES.begin() + N);
    const auto nulls = std::count(faces.begin(), faces.end(), NONE());
    // A face list longer than a cell's has no collapsed form: every face must be there.
    if (nulls >= 2 || (nulls == 1 && N > 6)) {
        MSGPUT("CANNOT CREATE COLLAPSED BODY");
        MSGUSE(-1);
        return;
    }
    const bool collapsed = nulls == 1;
    if (collapsed) {
        // Faces 1-2, 3-5 and 4-6 are opposite: the pair of three-sided faces
        // of the collapsed cell becomes the top and the bottom.
        static constexpr std::array<int, 6> kAcross3{3, 5, 1, 4, 2, 6};
        // Each table names the new top and bottom first, then the ring in turn. The missing face
        // must fall in the ring, where its removal leaves three sides. If face 4 is missing and
        // face 1 has four sides, kAcross3 gives 3, 5, 1, 4, 2, 6, and without face 4 the body is
        // 3, 5, 1, 2, 6.
        static constexpr std::array<int, 6> kAcross4{4, 6, 3, 1, 5, 2};
        // Counted from 1, as are the entries of the two tables and the argument of sides.
        const int missing = static_cast<int>(std::find(faces.begin(), faces.end(), NONE()) - faces.begin()) + 1;
        auto sides = [&faces](int k) {
            int lins = NONE(), ib2 = 0, ib1 = 0, proj = NONE(), nb = 0, nlin = 0;
            GSURLN(faces[static_cast<std::size_t>(k - 1)], lins, ib2, ib1, proj, nb, nlin);
            return nlin;
        };
        const std::array<int, 6>* order = nullptr;
        // Only a full cell is reordered. If face 1 or 2 is missing, face 3 tells which pair is
        // three-sided; otherwise face 1 is asked, so sides never reads the missing face. When face
        // 1 does not have four sides, the order stays null: top and bottom are already right and
        // only the gap in the ring is dropped.
        if (N == 6) {
            if (missing <= 2) {
                order = sides(3) == 3 ? &kAcross3 : &kAcross4;
            } else if (sides(1) == 4) {
                order = missing == 4 || missing == 6 ? &kAcross3 : &kAcross4;
            }
        }
        std::vector<int> kept;
        if (order != nullptr) {
            for (const int k : *order) kept.push_back(faces[static_cast<std::size_t>(k - 1)]);
        } else {
            kept = faces;
        }
        kept.erase(std::remove(kept.begin(), kept.end(), NONE()), kept.end());
        faces = kept;
    }
    // Taken after the missing face is gone, so a collapsed cell gives 5 and not N.
    const int n = static_cast<int>(faces.size());
    int array = NONE(), status = 0;
    NWPARR(kArrayType, array, n, faces, status);
    if (status != 0 || array == NONE()) return;
    int body = NONE();
    CREBOD(NAME, LEN, NCHAR, array, kBodyKind, 0, n, body, status);
    // The face array was made for this body alone, so it is deleted when the body fails; otherwise
    // it would stay in the database with no owner.
    if (body == NONE()) {
        DELARR(kArrayType, array);
        return;
    }
    BODY = body;
    STATUS = collapsed ? 2 : 0;
    // A collapsed body does not take the given coordinate system.
    if (!collapsed && SYSTEM != NONE()) PBODIP(body, kSystemItem, SYSTEM);
    DFLBOD(body);
}

}  // namespace vantel
