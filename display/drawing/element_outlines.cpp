// Element outlines by element type, the two-point element symbols and the
// beam line width.
#include "display/drawing/element_outlines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/drawing/mesh_drawing_internal.h"
#include "display/drawing/node_symbols.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "picture/colour/colours.h"
#include "picture/colour/symbols.h"
#include "picture/core/draw3d.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"

namespace vantel {

namespace {

float beam_line_width = 3.0f;

constexpr std::array<EdgeEntry, 2> kTwoNodeLine{{{1, 0}, {2, 1}}};
constexpr std::array<EdgeEntry, 4> kEccentricConnection{{{1, 0}, {3, 1}, {2, 0}, {4, 1}}};
constexpr std::array<EdgeEntry, 3> kThreeNodeLine{{{1, 0}, {2, 1}, {3, 1}}};
// The simplified three-node line of the odd drawing modes: through the end nodes.
constexpr std::array<EdgeEntry, 2> kThreeNodeEnds{{{1, 0}, {3, 1}}};

struct Stroke {
    float x, y;
    int pen;
};
// Thirds and fifteenths of the distance between the two points.
constexpr std::array<Stroke, 8> kSpring{{{0.3333f, 0, 1}, {0.3667f, -0.0667f, 1}, {0.4333f, 0.0667f, 1},
                                         {0.5f, -0.0667f, 1}, {0.5667f, 0.0667f, 1}, {0.6333f, -0.0667f, 1},
                                         {0.6667f, 0, 1}, {1, 0, 1}}};
constexpr std::array<Stroke, 7> kDamper{{{0.5f, 0, 1}, {0.3333f, -0.0667f, 0}, {0.6667f, -0.0667f, 1},
                                         {0.6667f, 0.0667f, 1}, {0.3333f, 0.0667f, 1}, {0.6667f, 0, 0}, {1, 0, 1}}};

// Picture setting of the colour of spring, damper and to-ground symbols (BOUNDARY-CONDITIONS).
constexpr int kSpringColourSetting = 12;

std::span<const float> point(std::span<const float> X, int k) {
    return X.subspan(3 * static_cast<std::size_t>(k - 1), 3);
}

float current_line_width() {
    std::array<int, 5> ints{};
    std::array<float, 2> reals{};
    DATATR(ints, 5, reals, 2);
    return reals[1];
}

// The element's transformation (12 reals by columns), the unit matrix without one.
std::array<float, 12> element_transformation(int ELEM) {
    std::array<float, 12> m = kUnitTransformation;
    int transformation = NONE();
    GELIP(ELEM, 0, kTransformationItem, transformation);
    if (transformation != NONE()) {
        int number = 0;
        GTRNMX(transformation, number, m);
    }
    return m;
}

// Two-node line elements; an eccentric beam's node positions follow in X(3), X(4).
void two_node_line(int TYPE, int PEN, int LINECOL, int FILLCOL, std::span<const float> X, int COUNT) {
    const float saved = current_line_width();
    if (TYPE == 15) LINWID(beam_line_width);
    DRWEDG(X, kTwoNodeLine, PEN);
    if (COUNT != 2) {
        LINWID(saved);
        SETCOL(FILLCOL);
        LPSIZE(10, 1.5f);
        DRWEDG(X, kEccentricConnection, 10);
        SETCOL(LINECOL);
    }
    LINWID(saved);
}

// Three-node line elements: through all three nodes, or through the end
// nodes in the simplified drawing modes (odd MODE). Points beyond the third
// (an eccentric beam's node positions) are not used.
void three_node_line(int TYPE, int PEN, int MODE, std::span<const float> X) {
    const float saved = current_line_width();
    if (TYPE == 23) LINWID(beam_line_width);
    if (MODE % 2 == 0) DRWEDG(X, kThreeNodeLine, PEN);
    else DRWEDG(X, kThreeNodeEnds, PEN);
    LINWID(saved);
}

void to_ground(int ELEM, int symbol, float& SYMSIZE, int LINECOL, std::span<const float> X) {
    const std::array<float, 12> m = element_transformation(ELEM);
    SYMSIZE = 8.5f;
    SETCOL(GETPRI(kSpringColourSetting));
    DISYMB(symbol, SYMSIZE, 0.0f, point(X, 1), std::span<const float>(m).first(3));
    SETCOL(LINECOL);
}

void mass(int ELEM, float SYMSIZE, std::span<const float> X) {
    std::array<float, 3> offset{};
    int eccentricity = NONE();
    GELIP(ELEM, 1, kEccentricityItem, eccentricity);
    if (eccentricity != NONE()) {
        int number = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
        std::array<float, 6> reals{};
        GECCDT(eccentricity, number, integer, ref1, ref2, reals);
        offset = {reals[0], reals[1], reals[2]};
    }
    std::array<float, 3> at{};
    for (std::size_t r = 0; r < 3; ++r) at[r] = X[r] + offset[r];
    ELSYMB(203, X.first(3), at, SYMSIZE);
}

void symbol_between(int code, std::span<const float> X, float SYMSIZE, int LINECOL) {
    SETCOL(GETPRI(kSpringColourSetting));
    ELSYMB(code, point(X, 1), point(X, 2), SYMSIZE);
    SETCOL(LINECOL);
}

// The faces of an element type as DRWELM draws them: its dimension, and the
// node lists of its faces up to the first one that cannot be drawn. The type
// tables never change during a run, so each type's faces are read once.
struct TypeFaces {
    bool known = false;
    int dim = 0;
    int status = 0;
    int nface = 0;
    std::vector<std::array<int, 28>> faces;  // the count of nodes, then the nodes
    std::vector<bool> in_order;              // a face through nodes 1, 2, ... in turn
};

constexpr int kMostTypes = 163;

const TypeFaces& faces_of(int TYPE) {
    static std::array<TypeFaces, kMostTypes + 1> known;
    static TypeFaces other;
    TypeFaces& t = TYPE >= 1 && TYPE <= kMostTypes ? known[static_cast<std::size_t>(TYPE)] : other;
    if (t.known) return t;
    t.faces.clear();
    t.in_order.clear();
    DTDDIM(TYPE, t.dim, t.status);
    t.nface = 0;
    if (t.status == 0) {
        DTDNFC(TYPE, t.nface);
        for (int f = 1; f <= t.nface; ++f) {
            std::array<int, 28> face{};
            int nn = 0, status = 0;
            ELBNSD(TYPE, f, nn, std::span<int>(face).subspan(1), status);
            if (status != 0 || nn < 1 || nn > 27) break;
            face[0] = nn;
            t.faces.push_back(face);
            bool in_order = true;
            for (int k = 1; k <= nn; ++k) in_order = in_order && face[static_cast<std::size_t>(k)] == k;
            t.in_order.push_back(in_order);
        }
    }
    t.known = &t != &other;
    return t;
}

// The corners of face F of TYPE: in X itself where the face runs through
// nodes 1, 2, ... in turn, else copied into V.
std::span<const float> face_corners(const TypeFaces& type, std::size_t f, std::span<const float> X,
                                    std::array<float, 3 * 27>& v) {
    const std::array<int, 28>& face = type.faces[f];
    const int nn = face[0];
    if (type.in_order[f]) return X.first(3 * static_cast<std::size_t>(nn));
    for (int k = 0; k < nn; ++k) {
        const std::span<const float> p = point(X, face[static_cast<std::size_t>(k) + 1]);
        for (std::size_t r = 0; r < 3; ++r) v[3 * static_cast<std::size_t>(k) + r] = p[r];
    }
    return std::span<const float>(v).first(3 * static_cast<std::size_t>(nn));
}

// The faces of the solids of a hidden-line drawing, each counted once for
// every element it bounds: a face is known by the points it runs through,
// in any order, as two 64-bit sums of their hashes (a face of one element
// taken for another's would need both to agree).
class SharedFaces {
public:
    bool on = false;

    void clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
        counted_.clear();
    }
    void add(std::span<const float> points, int nn) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        const Key k = key(points, nn);
        Slot& s = find(k);
        if (s.count == 0) ++used_;
        s.count = std::min(s.count + 1, 2);
        counted_.push_back(k);
    }
    bool shared(std::span<const float> points, int nn) {
        if (used_ == 0) return false;
        return find(key(points, nn)).count >= 2;
    }
    std::size_t counted() const { return counted_.size(); }
    bool all_shared(std::size_t first, std::size_t last) {
        if (first >= last || last > counted_.size()) return false;
        for (std::size_t i = first; i < last; ++i) {
            if (find(counted_[i]).count < 2) return false;
        }
        return true;
    }

private:
    struct Key {
        std::uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        int count = 0;
    };
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::vector<Key> counted_;  // the faces counted, in turn

    // Each point's bits mixed two ways, the mixes summed: the same sums
    // for the same points in any order.
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    static Key key(std::span<const float> points, int nn) {
        Key h;
        for (std::size_t k = 0; k < static_cast<std::size_t>(nn); ++k) {
            // + 0 makes a negative zero the positive one: equal points, equal bits.
            const std::uint64_t x = std::bit_cast<std::uint32_t>(points[3 * k] + 0.0f);
            const std::uint64_t y = std::bit_cast<std::uint32_t>(points[3 * k + 1] + 0.0f);
            const std::uint64_t z = std::bit_cast<std::uint32_t>(points[3 * k + 2] + 0.0f);
            const std::uint64_t p = mix(x << 32 | y) ^ z;
            h.a += mix(p + 0x9e3779b97f4a7c15u);
            h.b += mix(p ^ 0x243f6a8885a308d3u) * 0x100000001b3u + (mix(z + x) >> 7);
        }
        return h;
    }
    Slot& find(const Key& k) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(k.b) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.count == 0 || s.key == k) {
                s.key = k;
                return s;
            }
        }
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(std::max<std::size_t>(1024, 2 * old.size()), Slot{});
        for (const Slot& s : old) {
            if (s.count != 0) find(s.key).count = s.count;
        }
    }
};

SharedFaces& shared_faces() {
    static SharedFaces faces;
    return faces;
}

}  // namespace

void begin_shared_faces(bool FRESH) {
    SharedFaces& f = shared_faces();
    if (FRESH) f.clear();
    f.on = true;
}

void end_shared_faces() { shared_faces().on = false; }

std::size_t counted_faces() { return shared_faces().counted(); }

bool all_faces_shared(std::size_t FIRST, std::size_t LAST) { return shared_faces().all_shared(FIRST, LAST); }

void count_solid_faces(int TYPE, std::span<const float> X) {
    SharedFaces& shared = shared_faces();
    if (!shared.on) return;
    const TypeFaces& type = faces_of(TYPE);
    if (type.status != 0 || type.dim != 3) return;
    std::array<float, 3 * 27> v;
    for (std::size_t f = 0; f < type.faces.size(); ++f) shared.add(face_corners(type, f, X, v), type.faces[f][0]);
}

void DRWELM(int ELEM, int TYPE, float SHRINK, float& SYMSIZE, int PEN, int FILL, int LINECOL, int FILLCOL, int MODE,
            std::span<float> X, int COUNT) {
    const bool shrunk = SHRINK > 0.0f && SHRINK < 1.0f;
    const TypeFaces& type = faces_of(TYPE);
    // The faces inside a solid, found before the element is shrunk away from them.
    std::uint64_t inside = 0;
    SharedFaces& shared = shared_faces();
    if (type.status == 0 && type.dim == 3 && shared.on && !shrunk) {
        std::array<float, 3 * 27> v;
        for (std::size_t f = 0; f < type.faces.size() && f < 64; ++f) {
            if (shared.shared(face_corners(type, f, X, v), type.faces[f][0])) inside |= std::uint64_t{1} << f;
        }
    }
    if (shrunk) SHRELM(X, COUNT, SHRINK);
    if (type.status != 0) return;
    if (type.nface >= 1) {
        if (type.dim != 3) BFACEV(1);
        std::array<float, 3 * 27> v;
        for (std::size_t f = 0; f < type.faces.size(); ++f) {
            if (f < 64 && (inside >> f & 1) != 0) continue;
            const int nn = type.faces[f][0];
            DRAWPL(face_corners(type, f, X, v), nn, MODE, FILLCOL, LINECOL, PEN, FILL);
            int warning = 0;
            GETGWR(warning);
            if (warning != 0) break;
        }
        BFACEV(0);
        return;
    }

    switch (TYPE) {
        case 2:
        case 10:
        case 15:
        case 46: two_node_line(TYPE, PEN, LINECOL, FILLCOL, X, COUNT); break;
        case 23:
        case 55: three_node_line(TYPE, PEN, MODE, X); break;
        case 11: mass(ELEM, SYMSIZE, X); break;
        case 16: symbol_between(201, X, SYMSIZE, LINECOL); break;
        case 17: symbol_between(202, X, SYMSIZE, LINECOL); break;
        case 18:
        case 47: to_ground(ELEM, 107, SYMSIZE, LINECOL, X); break;
        case 19: to_ground(ELEM, 108, SYMSIZE, LINECOL, X); break;
        case 40: {
            ELSYMB(201, point(X, 1), point(X, 2), SYMSIZE);
            const std::array<float, 12> m = element_transformation(ELEM);
            const std::array<float, 3> back{-m[0], -m[1], -m[2]};
            DISYMB(112, SYMSIZE, 0.0f, point(X, 1), std::span<const float>(m).first(3));
            DISYMB(112, SYMSIZE, 0.0f, point(X, 2), back);
            break;
        }
        case 45: {
            constexpr std::array<float, 3> kUp{0.0f, 1.0f, 0.0f};
            DISYMB(110, SYMSIZE, 0.0f, point(X, 1), kUp);
            break;
        }
        default:
            MSGPUT("UNKNOWN ELEMENT TYPE =");
            MSGIAP(1, TYPE);
            MSGUSE(0);
            break;
    }
}

int face_in_node_order(int TYPE) {
    const TypeFaces& type = faces_of(TYPE);
    if (type.status != 0 || type.dim != 2 || type.nface != 1 || type.faces.size() != 1 || !type.in_order[0]) return 0;
    const int nn = type.faces[0][0];
    return nn <= kFacePoints ? nn : 0;
}

bool gather_single_face(int TYPE, float SHRINK, int PEN, int LINECOL, int MODE, std::span<float> X, int COUNT,
                        FacePicture& FACE) {
    const TypeFaces& type = faces_of(TYPE);
    if (type.status != 0 || type.dim != 2 || type.nface != 1 || type.faces.size() != 1) return false;
    // A face of more points than DRAWPL takes stops the run inside the picture.
    const int nn = type.faces[0][0];
    if (nn > kFacePoints && nn != 9) return false;
    int index = 0;
    if (MODE / 2 != 0 || !allocated_index(LINECOL, index)) return false;
    if (SHRINK > 0.0f && SHRINK < 1.0f) SHRELM(X, COUNT, SHRINK);
    std::array<float, 3 * 27> v;
    if (!gather_face_outline(face_corners(type, 0, X, v), nn, MODE, LINECOL, PEN, FACE))
        SYSERR("DRWELM");
    return true;
}

void DRWEDG(std::span<const float> X, std::span<const EdgeEntry> LIST, int PEN) {
    for (const EdgeEntry& e : LIST) DRWL3D(point(X, e.node), e.pen == 1 ? PEN : 0);
}

void SHRELM(std::span<float> X, int COUNT, float F) {
    if (COUNT <= 0) return;
    const auto n = static_cast<std::size_t>(COUNT);
    std::array<float, 3> c{};
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t r = 0; r < 3; ++r) c[r] += X[3 * k + r];
    }
    for (float& v : c) v /= static_cast<float>(COUNT);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t r = 0; r < 3; ++r) X[3 * k + r] = (1.0f - F) * c[r] + F * X[3 * k + r];
    }
}

void ELSYMB(int CODE, std::span<const float> P1, std::span<const float> P2, float SIZE) {
    if (CODE == 201 || CODE == 202) {
        SYMNIT();
        SYMSTR(P1);
        SYMEND(P2);
        if (CODE == 201) {
            for (const Stroke& s : kSpring) SYMDRW(s.x, s.y, s.pen);
        } else {
            for (const Stroke& s : kDamper) SYMDRW(s.x, s.y, s.pen);
        }
        return;
    }
    if (CODE != 203) SYSERR("ELSYMB");
    DRWL3D(P1, 0);
    DRWL3D(P2, 1);
    SYMNIT();
    SYMSTR(P2);
    SYMSIZ(SIZE);
    SYMDRW(0.5f, 0.0f, 0);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    for (int i = 1; i <= 36; ++i) {
        const double a = 10.0 * i * kDegree;
        SYMDRW(static_cast<float>(0.5 * std::cos(a)), static_cast<float>(0.5 * std::sin(a)), 1);
    }
}

void PBMLWD(float W) { beam_line_width = W; }

void GBMLWD(float& W) { W = beam_line_width; }

}  // namespace vantel
