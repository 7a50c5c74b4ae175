// Cutting lines: the search for the crossings of a tool with a line, the
// split of a line into two new lines, and the replacement of a line in the
// boundaries of its surfaces.
#include "geometry/commands/cut_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "display/item_listings.h"
#include "frame/item_names.h"
#include "frame/model_open_close.h"
#include "frame/name_counters.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/cut_naming.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/mathlib.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Vec = std::array<float, 3>;

constexpr int kSetType = 170;
constexpr int kUsers = 114;
constexpr int kNameItem = 115;
constexpr int kLineNames = 2;
constexpr int kNameCap = 8;
constexpr int kLineListRoom = 4;
constexpr int kTwoNodeUsers = 36;
constexpr int kThreeNodeUsers = 35;
constexpr int kPointTool = 120;
constexpr int kLineTool = 130;
constexpr int kShapeTool = 160;
constexpr int kPlaneShape = 1;
// Every property kind but the mesh division, which the split sets itself.
constexpr int kCutProperties = 1015;
constexpr int kSnapTolerance = 248;

std::string line_name(int line) {
    std::string name(kNameCap, ' ');
    int n = 0;
    GLINNM(line, name, n);
    return name.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

std::string point_name(int point) {
    std::string name(kNameCap, ' ');
    int n = 0;
    GPNTNM(point, name, n);
    return name.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

// The first item of the line's referrer sequence that is not a surface;
// NONE when only surfaces refer to it.
int non_surface_referrer(int line, int& type) {
    int head = NONE();
    GIPLIN(line, kUsers, head);
    if (head == NONE()) return NONE();
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE();
        GSQDAT(member, item, type);
        if (type != kSurfaceType) return item;
    }
    return NONE();
}

// A line that something other than a surface builds on (a shape, a set of the
// connector generator) cannot be replaced by its pieces: refused with a
// message before anything changes.
bool refused_for_referrers(int line) {
    int type = 0;
    if (non_surface_referrer(line, type) == NONE()) return false;
    MSGPUT("Command ignored - line $$$$$$$$ is used by other items than surfaces.");
    MSGTXT(line_name(line));
    MSGUSE(1);
    return true;
}

bool meshed(int line) { return get_word(kLineType, line, kLineBound, kLineMeshChain) != NONE(); }

Vec coordinates_of(int point) {
    Vec p{};
    GPNTCO(point, p);
    return p;
}

// The name record for a new line: the derived name NAME (NCHAR characters)
// when it is free, else the next automatic line name.
int line_name_record(std::string& name, int nchar) {
    if (nchar > 0) {
        int existing = NONE(), flag = 0;
        GPENAM(name, nchar, existing, flag);
        if (existing != NONE()) nchar = 0;
    }
    const bool automatic = nchar <= 0;
    if (automatic) {
        name.assign(kNameCap, ' ');
        CRENAM(kLineNames, name, nchar);
    }
    int record = NONE(), flag = 0, status = 0;
    NEWNAM(name, nchar, record, flag, status);
    if (status != 0) return NONE();
    if (automatic && record != NONE()) CREXNM(record);
    return record;
}

// The parameter search of CUTLNT over the table WORK (1-based slots 1 to M):
// the accepted crossings end up in slots 2 to I-1 in order from t1. SEARCH
// finds a crossing in a window. Returns I; STATUS 0 or 1 as found, 2 when the
// table is full.
template <typename Search>
int search_crossings(std::span<float> work, int m, float tol, Search search, int& status) {
    const auto slot = [&work](int k) -> float& { return work[static_cast<std::size_t>(k - 1)]; };
    const float t1 = slot(1);
    const float h = t1 < slot(m) ? 2.0f * tol : -2.0f * tol;
    int i = 1, j = m;
    status = 0;
    const auto open = [&] { return std::fabs(slot(j) - slot(i)) > 4.0f * tol; };
    if (!open()) {
        status = 1;
        return i;
    }
    // An interval without a crossing (or too short to hold one that may be
    // used) is passed: its upper end becomes the lower end of the next.
    const auto move_up = [&]() -> bool {
        do {
            const float upper = slot(j);
            ++i;
            if (j <= i) {
                status = 2;
                return false;
            }
            ++j;
            slot(i) = upper;
            if (j > m) return false;
            status = 0;
        } while (!open());
        return true;
    };
    for (;;) {
        const float lower = slot(i), upper = slot(j);
        float s1 = lower + h, s2 = upper - h;
        bool accepted = false;
        for (;;) {
            // An emptied window holds no crossing.
            if ((s2 - s1) * h <= 0.0f) break;
            float p = 0.0f;
            if (!search(s1, s2, p)) break;
            const float was1 = s1, was2 = s2;
            if (std::fabs(upper - p) <= 2.0f * tol) {
                if (std::fabs(p - s1) <= tol) s1 += h;
                else s2 -= h;
            } else if (std::fabs(lower - p) <= 2.0f * tol) {
                if (std::fabs(p - s2) <= tol) s2 -= h;
                else s1 += h;
            } else {
                --j;
                if (j <= i) {
                    status = 2;
                    return i;
                }
                slot(j) = p;
                status = 0;
                accepted = true;
                break;
            }
            // Far along a long line a step of the tolerance is lost in the
            // rounding of the parameter: the window cannot shrink past the
            // crossing at its end and holds no other one that can be used.
            if (s1 == was1 && s2 == was2) break;
        }
        if (accepted && open()) continue;
        if (!move_up()) break;
    }
    if (i <= 2 && status != 2) status = 1;
    return i;
}

// The surface boundary read for SURRPL: lines, start points and corner flags.
struct Boundary {
    int lines = NONE();
    int points = NONE();
    int marks = NONE();
    int shape = NONE();
    int corners = 0;
    int n = 0;
    std::vector<int> line_items;
    std::vector<int> point_items;
    std::vector<int> flag_items;
};

// Reads N entries of ARRAY (pointers, or integers when INTEGERS); STATUS the
// array routines' status.
std::vector<int> read_array(int array, int n, bool integers, int& status) {
    std::vector<int> items(static_cast<std::size_t>(std::max(n, 0)), NONE());
    status = 0;
    if (n < 1) return items;
    int slot = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return {};
    if (integers) {
        for (int k = 1; k <= n; ++k) GEIARR(slot, k, items[static_cast<std::size_t>(k - 1)]);
    } else {
        GAPARR(slot, 1, items, n, status);
    }
    int released = 0;
    RELARR(array, slot, released);
    if (status == 0) status = released;
    return items;
}

bool read_boundary(int surface, Boundary& b, int& status) {
    GSURLN(surface, b.lines, b.points, b.marks, b.shape, b.corners, b.n);
    b.line_items = read_array(b.lines, b.n, false, status);
    if (status == 0) b.point_items = read_array(b.points, b.n, false, status);
    if (status == 0) b.flag_items = read_array(b.marks, b.n, true, status);
    return status == 0;
}

// The 3 by 4 matrix (by columns) that takes global coordinates into the
// local ones of the coordinate system S (rows of the axes, then the origin).
std::array<float, 12> global_to_local(const std::array<float, 12>& s) {
    std::array<float, 12> a{};
    for (std::size_t i = 0; i < 3; ++i) {
        float shift = 0.0f;
        for (std::size_t j = 0; j < 3; ++j) {
            a[j * 3 + i] = s[i * 3 + j];
            shift += s[i * 3 + j] * s[9 + j];
        }
        a[9 + i] = -shift;
    }
    return a;
}

// The local span of the first piece of a line of kind 6 or 7 in transformation
// ITRN: the local coordinates of X less those of the curve's point at T1, each
// angle taken, of its values a whole turn apart, as the one nearest to SHARE
// (the first piece's share of the parameter range) of the line's own span
// LINE. So a piece turns the way the line does, and an angle the line does
// not turn through (a radial line, or one along the axis) stays near 0
// whatever its rounding, instead of becoming a whole turn.
Vec local_span(int kind, int itrn, int curve, float t1, std::span<const float> x, const Vec& line, float share) {
    int number = 0;
    std::array<float, 12> system{};
    GTRNMX(itrn, number, system);
    const std::array<float, 12> inverse = global_to_local(system);
    std::array<float, 4> start{}, end{};
    BSPVAL(curve, t1, 0, std::span<float>(start).first(3));
    std::copy_n(x.begin(), 3, end.begin());
    Vec ls{}, le{};
    if (kind == 6) {
        LCLCYL(ls, inverse, start);
        LCLCYL(le, inverse, end);
    } else {
        LCLSPH(ls, inverse, start);
        LCLSPH(le, inverse, end);
    }
    Vec d{le[0] - ls[0], le[1] - ls[1], le[2] - ls[2]};
    const std::size_t angles = kind == 7 ? 3 : 2;
    for (std::size_t c = 1; c < angles; ++c) {
        const float expected = share * line[c];
        d[c] += 360.0f * std::round((expected - d[c]) / 360.0f);
    }
    return d;
}

}  // namespace

// --- Cutting ---------------------------------------------------------------------------------------

void CUTLNT(int ILIN, int ITYPE, int ITOOL, std::span<int> IPIECE, std::span<float> WORK, int MAX, int& NCOUNT,
            int& ISTAT) {
    NCOUNT = 0;
    ISTAT = 1;
    if (meshed(ILIN)) {
        MSGPUT("Command ignored - mesh exists on line $$$$$$$$.");
        MSGTXT(line_name(ILIN));
        MSGUSE(1);
        return;
    }
    if (refused_for_referrers(ILIN)) return;
    std::vector<int> sets;
    int nsets = 0;
    ITMSTS(kLineType, ILIN, sets, nsets);
    int curve = NONE(), orient = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ILIN, curve, orient, t1, t2);
    if (curve == NONE()) return;
    const float tol = GCOTOL();
    const float h = t1 < t2 ? 2.0f * tol : -2.0f * tol;
    if (std::fabs((t2 - h) - (t1 + h)) <= 2.0f * tol) {
        MSGPUT("Cut might fail for line $$$$$$$$.");
        MSGTXT(line_name(ILIN));
        MSGUSE(1);
        MSGPUT("Decrease of coordinate tolerance might help.");
        MSGUSE(1);
    }

    if (ITYPE == kPointTool) {
        const Vec p = coordinates_of(ITOOL);
        float u = 0.0f;
        PNTONL(curve, t1, t2, p, u, ISTAT);
        if (ISTAT != 0) return;
        // A cut at an end would leave a piece of no length.
        int ips = NONE(), ipe = NONE();
        GEPLIN(ILIN, ips, ipe);
        if (ITOOL == ips || ITOOL == ipe || VDISTN(3, p, coordinates_of(ips)) <= tol ||
            VDISTN(3, p, coordinates_of(ipe)) <= tol) {
            ISTAT = 1;
            return;
        }
        if (IPIECE.size() < 2) return;
        int first = NONE(), second = NONE();
        CUTLIN(ILIN, ITOOL, p, u, first, second);
        if (first == NONE() || second == NONE()) {
            ISTAT = 1;
            return;
        }
        STSADD(kLineType, first, sets, nsets);
        STSADD(kLineType, second, sets, nsets);
        IPIECE[0] = first;
        IPIECE[1] = second;
        NCOUNT = 2;
        return;
    }

    const int m = std::min(MAX, static_cast<int>(WORK.size()));
    if ((ITYPE != kLineTool && ITYPE != kShapeTool) || m < 3 || (ITYPE == kLineTool && ITOOL == ILIN)) return;
    WORK[0] = t1;
    WORK[static_cast<std::size_t>(m - 1)] = t2;
    const auto search = [&](float s1, float s2, float& p) {
        int status = 1;
        if (ITYPE == kLineTool) CRSLIN(curve, s1, s2, ITOOL, p, status);
        else CRSPLN(curve, s1, s2, ITOOL, p, status);
        return status == 0;
    };
    const int top = search_crossings(WORK, m, tol, search, ISTAT);
    // The cut parameters are slots 2 to top-1; the pieces list holds one more.
    const int ncut = std::min(top - 2, static_cast<int>(IPIECE.size()) - 1);
    if (ncut < 1) return;
    const std::vector<float> params(WORK.begin() + 1, WORK.begin() + 1 + ncut);
    int current = ILIN;
    for (const float u : params) {
        Vec x{};
        BSPVAL(curve, u, 0, x);
        int first = NONE(), second = NONE();
        CUTLIN(current, NONE(), x, u, first, second);
        if (first == NONE() || second == NONE()) break;
        STSADD(kLineType, first, sets, nsets);
        STSADD(kLineType, second, sets, nsets);
        IPIECE[static_cast<std::size_t>(NCOUNT)] = first;
        IPIECE[static_cast<std::size_t>(NCOUNT + 1)] = second;
        ++NCOUNT;
        current = second;
        // The second piece carries a curve of its own with snap off: the
        // next crossing is found again on it.
        int c2 = NONE(), o2 = 0;
        float a2 = 0.0f, b2 = 0.0f;
        GLINCV(second, c2, o2, a2, b2);
        curve = c2;
    }
    if (NCOUNT > 0) ++NCOUNT;
}

void CUTLIN(int ILIN, int IPNT, std::span<const float> X, float U, int& ILIN1, int& ILIN2) {
    ILIN1 = ILIN2 = NONE();
    if (refused_for_referrers(ILIN)) return;

    // 1. Snap tolerance, naming state, the line's definition and names.
    const bool snap = GETR(kSnapTolerance) > 0.0f;
    int mode = 0, nmask = 0;
    std::string mask(kNameCap, ' ');
    PGNAMS(0, mode, mask, nmask);
    int iw1 = 0, iname = NONE(), iw18 = 0, kind = 0, itype = 0, ips = NONE(), ipe = NONE(), npnt = 0, nel = 0;
    std::array<int, kLineListRoom> list{NONE(), NONE(), NONE(), NONE()};
    int nlist = kLineListRoom;
    GLINDT(ILIN, iw1, iname, iw18, kind, itype, ips, ipe, list, nlist, npnt, nel);
    const std::string old_name = line_name(ILIN);
    if (mode != 0) {
        int counter = 0;
        MSKREG(mode, counter, mask, kNameCap, nmask);
        for (const std::string& n : {old_name, point_name(ips), point_name(ipe)})
            MSKREG(mode, counter, n, kNameCap, static_cast<int>(n.size()));
    }

    // 2-3. The curve and the curves of the pieces.
    int curve = NONE(), orient = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ILIN, curve, orient, t1, t2);
    if (curve == NONE()) return;
    Vec span{};
    int itrn = NONE();
    int c1 = NONE(), c2 = NONE();
    if (snap) {
        GLINDR(ILIN, span, itrn, 0);
        c1 = curve;
        c2 = BSPCOP(curve);
    } else {
        std::array<float, 12> identity{};
        identity[0] = identity[4] = identity[8] = 1.0f;
        int s1 = 0, s2 = 0;
        BSPCPT(curve, identity, c1, s1);
        BSPCPT(curve, identity, c2, s2);
        if (s1 != 0 || s2 != 0 || c1 == NONE() || c2 == NONE()) {
            BSPDEL(c1);
            BSPDEL(c2);
            return;
        }
    }
    const auto drop_curves = [&] {
        if (c1 != curve) BSPDEL(c1);
        BSPDEL(c2);
    };

    // 4. Element counts in proportion to the parameter lengths.
    const float d1 = BSPWR2(c1, t1, U), d2 = BSPWR2(c2, U, t2);
    const float share = d1 + d2 > 0.0f ? static_cast<float>(nel) * d1 / (d1 + d2) : 0.5f * static_cast<float>(nel);
    const int k1 = std::max(1, static_cast<int>(std::lround(share)));
    const int k2 = std::max(1, nel - k1);

    // 5. The point of the cut.
    int point = IPNT;
    bool made_point = false;
    if (point == NONE()) {
        std::string name = old_name;
        int nchar = 0;
        if (mode != 0) {
            MSKNEW(mode, kPointType, 2, name, kNameCap, nchar);
            if (nchar > 0) {
                int existing = NONE(), type = -1;
                FNDNAM(name, nchar, existing, type);
                if (existing != NONE()) nchar = 0;
            }
        }
        if (nchar <= 0) name.assign(kNameCap, ' ');
        int aux = 0, exist = 0, status = 0;
        CREPNT(name, kNameCap, nchar, X, 0, point, aux, exist, status);
        if (point == NONE() || status != 0) {
            drop_curves();
            return;
        }
        made_point = exist == 0;
    }
    // What a failure further on takes back: the point made here, the name
    // records made for the pieces, the pieces' own curves.
    const auto take_back = [&](int name1, int name2) {
        for (const int n : {name1, name2})
            if (n != NONE() && n != iname) DELNAM(n);
        if (made_point) {
            int status = 0;
            DLMPNT(point, 1, status);
        }
        drop_curves();
    };

    // 6. Names of the pieces.
    int name1 = NONE(), name2 = NONE();
    bool takes_over = false;
    if (mode != 0) {
        std::string second = old_name, first = old_name;
        int n2 = 0, n1 = 0;
        MSKNEW(mode, kLineType, 2, second, kNameCap, n2);
        MSKNEW(mode, kLineType, 1, first, kNameCap, n1);
        const auto is_old = [&](const std::string& name, int n) {
            return n > 0 && iname != NONE() && same_text(name.substr(0, static_cast<std::size_t>(n)), old_name);
        };
        if (is_old(second, n2)) {
            name2 = iname;
            takes_over = true;
        } else {
            name2 = line_name_record(second, n2);
        }
        if (!takes_over && is_old(first, n1)) {
            name1 = iname;
            takes_over = true;
        } else {
            name1 = line_name_record(first, n1);
        }
    } else {
        std::string second(kNameCap, ' ');
        if (iname != NONE()) {
            name1 = iname;
            takes_over = true;
        } else {
            std::string first(kNameCap, ' ');
            name1 = line_name_record(first, 0);
        }
        name2 = line_name_record(second, 0);
    }
    if (name1 == NONE() || name2 == NONE()) {
        take_back(name1, name2);
        return;
    }

    // 7. Kind, definition and curve pieces of the new lines.
    int new_kind = 8, new_npnt = 2, new_nlist = 0;
    if (snap && kind != 3 && kind != 4 && kind != 5) {
        new_kind = kind;
        new_npnt = npnt;
        new_nlist = std::clamp(nlist, 0, kLineListRoom);
    }
    int status = 0;
    NEWLIN(0, name1, ips, point, list, new_nlist, 1, new_npnt, new_kind, k1, ILIN1, status);
    if (ILIN1 != NONE()) NEWLIN(0, name2, point, ipe, list, new_nlist, 1, new_npnt, new_kind, k2, ILIN2, status);
    if (ILIN1 == NONE() || ILIN2 == NONE()) {
        if (ILIN1 != NONE()) {
            // The name records are not the piece's to take along.
            PIPLIN(ILIN1, kNameItem, NONE());
            DLMLIN(ILIN1, 1, status);
        }
        ILIN1 = ILIN2 = NONE();
        take_back(name1, name2);
        return;
    }
    PLINGM(ILIN1, c1, 1, t1, U);
    PLINGM(ILIN2, c2, 1, U, t2);
    if (name1 == iname || name2 == iname) PIPLIN(ILIN, kNameItem, NONE());
    PNAMP(name1, kLineType, ILIN1);
    PNAMP(name2, kLineType, ILIN2);

    // 8. Lines of a local system keep their span, shared between the pieces.
    if (snap && itrn != NONE() && (new_kind == 6 || new_kind == 7)) {
        const float share = d1 + d2 > 0.0f ? d1 / (d1 + d2) : 0.5f;
        const Vec d = local_span(new_kind, itrn, curve, t1, X, span, share);
        const Vec zero{};
        const Vec rest{span[0] - d[0], span[1] - d[1], span[2] - d[2]};
        PLINDR(ILIN1, zero, d, itrn, status);
        PLINDR(ILIN2, zero, rest, itrn, status);
        // Each piece is a user of the system, as the line was.
        CNTTRN(itrn, ILIN1, kLineType);
        CNTTRN(itrn, ILIN2, kLineType);
    }

    // 9. References.
    ADRPNT(ips, ILIN1, kLineType);
    ADRPNT(point, ILIN1, kLineType);
    ADRPNT(point, ILIN2, kLineType);
    ADRPNT(ipe, ILIN2, kLineType);
    if (new_kind == 2) {
        ADRPNT(list[0], ILIN1, kLineType);
        ADRPNT(list[0], ILIN2, kLineType);
    }

    // 10-11. Properties and node-per-side counters. The property copy sets
    // each piece's element type, which counts the piece's own demand; the
    // counters then become the line's, which hold that demand and the
    // demand of the line's surfaces.
    int n36 = 0, n35 = 0;
    GLIN35(ILIN, n36, n35);
    for (const int piece : {ILIN1, ILIN2}) {
        CPYPRO(kLineType, ILIN, piece, kCutProperties);
        int p36 = 0, p35 = 0;
        GLIN35(piece, p36, p35);
        if (n36 != p36) PNNLIN(piece, 2, n36 - p36);
        if (n35 != p35) PNNLIN(piece, 3, n35 - p35);
    }

    // 12. Surfaces: the pieces replace the line in each boundary.
    const std::array<int, 2> pieces{ILIN1, ILIN2};
    bool replaced = true;
    for (;;) {
        int head = NONE();
        GIPLIN(ILIN, kUsers, head);
        if (head == NONE()) break;
        int member = NONE(), surface = NONE(), type = 0;
        GSQNXT(head, member);
        if (member == NONE()) break;
        GSQDAT(member, surface, type);
        if (type != kSurfaceType) SYSERR("CUTLIN");
        REMSEQ(head, surface, kSurfaceType);
        PIPLIN(ILIN, kUsers, head);
        SURRPL(surface, ILIN, pieces, 2, status);
        if (status != 0) {
            // The surface keeps the line: so does the model.
            ADRLIN(ILIN, surface, kSurfaceType);
            replaced = false;
            break;
        }
        ADRLIN(ILIN1, surface, kSurfaceType);
        ADRLIN(ILIN2, surface, kSurfaceType);
    }

    // 13. The report.
    MSGPUT("CUT line $$$$$$$$ into $$$$$$$$ and $$$$$$$$");
    MSGTXT(old_name);
    MSGTXT(line_name(ILIN1));
    MSGTXT(line_name(ILIN2));
    MSGUSE(0);

    // 14-15. The kind-6 flag, the old line's deletion and the drawing.
    CPLFLG(ILIN, ILIN1);
    CPLFLG(ILIN, ILIN2);
    if (replaced) DLMLIN(ILIN, 1, status);
    SHWLIN(ILIN1);
    SHWLIN(ILIN2);
}

void SURRPL(int ISUR, int IOLD, std::span<const int> NEWL, int N, int& ISTAT) {
    ISTAT = 0;
    Boundary b;
    if (!read_boundary(ISUR, b, ISTAT) || N < 1) return;
    int os = NONE(), oe = NONE();
    GEPLIN(IOLD, os, oe);
    const auto ends = [](int line) {
        int s = NONE(), e = NONE();
        GEPLIN(line, s, e);
        return std::array<int, 2>{s, e};
    };
    // The pieces are given from the old line's start: a closed line's first
    // piece has that start at both of its ends' lines, so it runs with it too.
    const std::array<int, 2> first = ends(NEWL[0]);
    const bool list_with = os == oe || first[0] == os || first[1] == os;

    std::vector<int> lines, points, flags;
    const std::size_t n = b.line_items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const int line = b.line_items[k];
        const int start = b.point_items[k];
        if (line != IOLD) {
            lines.push_back(line);
            points.push_back(start);
            flags.push_back(b.flag_items[k]);
            continue;
        }
        bool along = true;
        if (os == start) along = true;
        else if (oe == start) along = false;
        else SYSERR("SURRPL");
        const bool forward = along == list_with;
        int current = start;
        for (int e = 0; e < N; ++e) {
            const int piece = NEWL[static_cast<std::size_t>(forward ? e : N - 1 - e)];
            const std::array<int, 2> pe = ends(piece);
            lines.push_back(piece);
            points.push_back(current);
            flags.push_back(e == 0 ? b.flag_items[k] : -1);
            if (pe[0] == current) current = pe[1];
            else if (pe[1] == current) current = pe[0];
            else SYSERR("SURRPL");
        }
        if (current != b.point_items[(k + 1) % n]) SYSERR("SURRPL");
    }
    int iplins = NONE(), ipnts = NONE(), imarks = NONE();
    if (!make_boundary_arrays(lines, points, flags, iplins, ipnts, imarks)) {
        ISTAT = -1;
        return;
    }
    PSURNO(ISUR, iplins, ipnts, imarks, b.shape, b.corners, static_cast<int>(lines.size()));
    for (const int old : {b.lines, b.points, b.marks})
        if (old != NONE()) DELARR(kArrayType, old);
}

// --- Crossings -------------------------------------------------------------------------------------

void CRSLIN(int ICURV, float S1, float S2, int ITOOL, float& T, int& ISTAT) {
    ISTAT = 1;
    int tool = NONE(), orient = 0;
    float u1 = 0.0f, u2 = 0.0f;
    GLINCV(ITOOL, tool, orient, u1, u2);
    if (tool == NONE()) return;
    const float tol = GCOTOL();
    float t = S1, u = u1;
    DRAWB3(ICURV, S1, S2, tool, u1, u2, 0.5f * tol, TOLZER(), t, u);
    Vec a{}, b{};
    BSPVAL(ICURV, t, 0, a);
    BSPVAL(tool, u, 0, b);
    if (VDISTN(3, a, b) <= tol) {
        T = t;
        ISTAT = 0;
    }
}

void CRSPLN(int ICURV, float S1, float S2, int ISHAPE, float& T, int& ISTAT) {
    ISTAT = 1;
    int name = NONE(), kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> pars{};
    GSHPP(ISHAPE, name, kind, points, ints, pars);
    if (kind != kPlaneShape) return;
    const std::array<float, 4> plane{pars[2], pars[3], pars[4], pars[5]};
    Vec p{};
    int ires = 0;
    float t = 0.0f;
    PLNBSL(ICURV, plane, 3, S1, S2, GCOTOL(), TOLREL(), TOLZER(), p, ires, t);
    if (ires == 1) {
        T = t;
        ISTAT = 0;
    }
}

void PNTONL(int ICURV, float T1, float T2, std::span<const float> P, float& T, int& ISTAT) {
    const float tol = GCOTOL();
    float dist = 0.0f;
    int status = 0;
    BSPLC2(ICURV, P, T1, T2, 0.1f * tol, TOLZER(), T, dist, status);
    ISTAT = status == 0 && dist <= tol ? 0 : 1;
}

// --- Sets ------------------------------------------------------------------------------------------

void ITMSTS(int ITYPE, int ITEM, std::vector<int>& ISETS, int& NSETS) {
    ISETS.clear();
    NSETS = 0;
    const std::array<int, 1> types{kSetType};
    int all = NONE(), found = 0;
    MSKSET("*", 1, types, 1, all, found);
    if (all == NONE()) return;
    const std::vector<int> named = set_members(all, kSetType);
    DMDEL(all);
    for (const int set : named) {
        int status = 0;
        OPNSET(set, status);
        if (status != 0) continue;
        int exists = 0, whole = 0, count = 0, listed = 0;
        EXGSET(set, 0, 0, ITYPE, exists);
        if (exists != 0) {
            GRPSET(set, 0, 0, ITYPE, whole, count);
            FNDSET(set, 0, 0, ITYPE, ITEM, listed, status);
        }
        CLOSET(set);
        // A whole-type group holds every item but the ones in its tree.
        if (exists != 0 && status == 0 && (whole != 0) != (listed != 0)) ISETS.push_back(set);
    }
    NSETS = static_cast<int>(ISETS.size());
}

void STSADD(int ITYPE, int ITEM, std::span<const int> ISETS, int NSETS) {
    const int n = std::min(NSETS, static_cast<int>(ISETS.size()));
    for (int k = 0; k < n; ++k) {
        int status = 0;
        ADMSET(ISETS[static_cast<std::size_t>(k)], 0, 0, ITYPE, ITEM, status);
    }
}

// --- Local systems and counters --------------------------------------------------------------------

namespace {

Vec apply(std::span<const float> a, std::span<float> p) {
    p[3] = 1.0f;
    Vec q{};
    for (std::size_t i = 0; i < 3; ++i) {
        float v = 0.0f;
        for (std::size_t j = 0; j < 4; ++j) v += a[j * 3 + i] * p[j];
        q[i] = v;
    }
    return q;
}

}  // namespace

void LCLCYL(std::span<float> R, std::span<const float> A, std::span<float> P) { CARCYL(apply(A, P), R); }

void LCLSPH(std::span<float> R, std::span<const float> A, std::span<float> P) { XYZSPH(apply(A, P), R); }

void GLIN35(int ILIN, int& N36, int& N35) {
    N36 = get_word(kLineType, ILIN, kLineBound, kTwoNodeUsers);
    N35 = get_word(kLineType, ILIN, kLineBound, kThreeNodeUsers);
}

}  // namespace vantel
