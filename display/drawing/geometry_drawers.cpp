// The drawers of one point, line, surface or body with its labels, and the
// labelled item pictures they draw into.
#include "display/drawing/geometry_drawers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/drawing/node_symbols.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "picture/colour/colours.h"
#include "picture/colour/symbols.h"
#include "picture/core/draw3d.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "support/mathlib.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kMaterialItem = 7;
constexpr int kSectionItem = 8;
constexpr int kNameItem = 115;
// Names are fetched as 20-character texts.
constexpr int kNameLength = 20;
// The highlight colour number of every item picture drawn here but point names.
constexpr int kHighlight = 3;
constexpr int kGeometrySubkind = 1;
constexpr int kLabelSubkind = 2;

// Colour assignments (integer picture settings) and sizes (real picture settings).
constexpr int kGeometryLinesColour = 1;
constexpr int kPointsColour = 2;
constexpr int kMeshColour = 4;
constexpr int kPointNamesColour = 13;
constexpr int kLineNamesColour = 14;
constexpr int kSurfaceNamesColour = 15;
constexpr int kBodyNamesColour = 16;
constexpr int kMeshCornersColour = 17;
constexpr int kPointNameSize = 9;
constexpr int kLineNameSize = 10;
constexpr int kSurfaceNameSize = 11;
constexpr int kBodyNameSize = 12;
constexpr int kDivisionSize = 15;
constexpr int kPointSymbolSize = 17;
constexpr int kNormalSize = 22;

// A corner flatter than 170 degrees: the cosine of 170 degrees.
constexpr float kFlatCorner = -0.9848f;

// The text of name record INAME, blank-padded to 20, and its length.
std::string name_text(int INAME, int& nchar) {
    std::string text(kNameLength, ' ');
    nchar = kNameLength;
    GDANAM(INAME, text, nchar);
    return text;
}

// The name record of a material or section (NONE when it has none or is unnamed).
int material_name(int material) {
    int name = NONE();
    if (material != NONE()) GMATIP(material, kNameItem, name);
    return name;
}
int section_name(int section) {
    int name = NONE();
    if (section != NONE()) GSCTIP(section, kNameItem, name);
    return name;
}

// The point of CURVE the fraction F of the way from T0 to T1 (round the end
// of a closed curve).
Vec curve_point(int curve, float t0, float t1, float f) {
    Vec m{};
    BSPVAL(curve, t0 + f * BSPDPR(curve, t0, t1), 0, m);
    return m;
}
Vec curve_middle(int curve, float t0, float t1) { return curve_point(curve, t0, t1, 0.5f); }

// One curve piece inside the pick name of item (KIND, NUMBER).
void named_piece(CurvePieces& curve, float from, float to, int kind, int number, int name) {
    if (PICKON() != 0) {
        int nchar = 0;
        const std::string text = name_text(name, nchar);
        PBNAMT(kind, number, text, nchar);
    }
    curve.draw(from, to, 1);
    ENDPNM();
}

// Writes the name of INAME at the model point P in text height H, offset by
// OFFSET millimetres.
void write_name_at(int INAME, float H, std::span<const float> P, const std::array<float, 2>& OFFSET) {
    TXTSIZ(H);
    DRWL3D(P, 0);
    int nchar = 0;
    const std::string text = name_text(INAME, nchar);
    DRWT3D(OFFSET[0], OFFSET[1], 0.0f, text, nchar);
}

// Writes the name of INAME as the next label of an item: at P, offset by
// OFFSET millimetres, when nothing has been written for it yet, else after
// the text written last.
void write_label(int INAME, float h, std::span<const float> p, bool& written, const std::array<float, 2>& offset) {
    if (written) {
        APPNAM(INAME, h);
    } else {
        write_name_at(INAME, h, p, offset);
    }
    written = true;
}
void write_label(int INAME, float h, std::span<const float> p, bool& written) {
    write_label(INAME, h, p, written, {0.25f * h, 0.25f * h});
}

// The outline of a surface: its lines, points and mesh-corner flags.
struct Outline {
    int n = 0;
    std::vector<int> lines, points, marks;
};

Outline outline_of(int ISUR) {
    Outline o;
    int corners = 0, marks = NONE(), points = NONE(), lines = NONE(), w31 = 0, name = NONE();
    GSURNO(ISUR, corners, o.n, marks, points, lines, w31, name);
    o.lines = geometry_words::array_items(lines, o.n);
    o.points = geometry_words::array_items(points, o.n);
    o.marks = geometry_words::array_items(marks, o.n);
    return o;
}

// The mean of POINTS (the first point plus the mean offset of the others from it).
Vec mean_point(const std::vector<int>& points) {
    Vec c{};
    if (points.empty()) return c;
    Vec p1{};
    GPNTCO(points.front(), p1);
    Vec sum{};
    for (std::size_t k = 1; k < points.size(); ++k) {
        Vec pk{};
        GPNTCO(points[k], pk);
        for (std::size_t i = 0; i < 3; ++i) sum[i] += pk[i] - p1[i];
    }
    const float b = static_cast<float>(points.size());
    for (std::size_t i = 0; i < 3; ++i) c[i] = p1[i] + sum[i] / b;
    return c;
}

// The point of line LINE a tenth of its parameter range in from its end P.
Vec tenth_from(int line, int p) {
    int name = NONE(), ps = NONE(), pe = NONE(), word = 0, curve = NONE();
    float t0 = 0.0f, t1 = 0.0f;
    GLINDV(line, name, ps, pe, word, curve, t0, t1);
    Vec q{};
    if (curve == NONE()) {
        GPNTCO(p, q);
        return q;
    }
    const float d = BSPDPR(curve, t0, t1);
    BSPVAL(curve, ps == p ? t0 + d / 10.0f : t0 + 9.0f * d / 10.0f, 0, q);
    return q;
}

// The unit tangent of LINE at its end P.
Vec unit_tangent(int line, int p) {
    Vec t{};
    LINTAN(line, p, t);
    VUNITN(t, 3, t);
    return t;
}

// The surface normal as an arrow from the centre C, at the first outline
// point whose corner opens between 20 and 160 degrees (else the first point).
void draw_normal(int ISUR, int INAME, const Outline& o, const Vec& c) {
    if (o.points.empty()) return;
    int at = o.points.front();
    for (const int p : o.points) {
        float angle = 0.0f;
        int flag = 0;
        CRNNRM(ISUR, p, angle, flag);
        if (flag < 0) break;
        if (angle > 20.0f && angle < 160.0f) {
            at = p;
            break;
        }
    }
    Vec n{};
    NRMSUR(ISUR, at, n);
    BGNLBL(INAME, kLabelSubkind, GETPRI(kMeshColour), kHighlight);
    DRWARW(c, n, 1, GETPRR(kNormalSize), -1, 2);
    ENDLBL();
}

// The mesh corners of the outline: a small hook from a tenth along one line
// to a tenth along the other, or a triangle pointing into the surface where
// the outline is nearly straight.
void draw_mesh_corners(int INAME, const Outline& o, const Vec& c) {
    const std::size_t n = static_cast<std::size_t>(o.n);
    if (o.lines.size() != n || o.points.size() != n || o.marks.size() != n) return;
    bool begun = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (o.marks[k] <= 0) continue;
        const int p = o.points[k];
        const int l1 = o.lines[k];
        const int l0 = o.lines[k == 0 ? n - 1 : k - 1];
        float cosine = 0.0f;
        VDOTN(unit_tangent(l1, p), unit_tangent(l0, p), 3, cosine);
        cosine = std::clamp(cosine, -1.0f, 1.0f);
        const Vec q1 = tenth_from(l1, p);
        const Vec q0 = tenth_from(l0, p);
        Vec pk{};
        GPNTCO(p, pk);
        Vec r{};
        for (std::size_t i = 0; i < 3; ++i) r[i] = q1[i] + q0[i] - pk[i];
        if (cosine < kFlatCorner) {
            int flag = 0;
            PTOWRD(pk, c, 3, 0.25f * VDISTN(3, q0, q1), r, flag);
        }
        if (!begun) {
            BGNLBL(INAME, kLabelSubkind, GETPRI(kMeshCornersColour), kHighlight);
            begun = true;
        }
        DRWL3D(q1, 0);
        DRWL3D(r, 1);
        DRWL3D(q0, 1);
    }
    if (begun) ENDLBL();
}

}  // namespace

// --- Labelled item pictures --------------------------------------------------------------------

void BGNLBL(int INAME, int SUBKIND, int COLOUR, int HIGHLIGHT) {
    int nchar = 0;
    const std::string text = name_text(INAME, nchar);
    int kind = 0, number = NONE();
    GNAMP(INAME, kind, number);
    BGNIPC(kind, number, SUBKIND, COLOUR, HIGHLIGHT);
    PBNAMT(kind, number, text, nchar);
}

void ENDLBL() {
    ENDPNM();
    ENDIPC();
}

bool begin_numbered_item(int KIND, int NUMBER, int EXTERNAL, int COLOUR) {
    if (PICKON() == 0) return false;
    const std::string text = std::to_string(EXTERNAL);
    BGNIPC(KIND, NUMBER, kGeometrySubkind, COLOUR, kHighlight);
    PBNAMT(KIND, NUMBER, text, static_cast<int>(text.size()));
    return true;
}

void end_numbered_item(bool BEGUN) {
    if (BEGUN) ENDLBL();
}

void WRTNAM(int INAME, float H, std::span<const float> P) { write_name_at(INAME, H, P, {0.25f * H, 0.25f * H}); }

void APPNAM(int INAME, float H) {
    TXTSIZ(H);
    int nchar = 0;
    std::string text = name_text(INAME, nchar);
    text.insert(text.begin(), ' ');
    DRWT3D(0.25f * H, 0.25f * H, 0.0f, text, nchar + 1);
}

// --- Item geometry ---------------------------------------------------------------------------------

void SURCEN(int ISUR, std::span<float> C) {
    const Vec c = mean_point(outline_of(ISUR).points);
    std::copy(c.begin(), c.end(), C.begin());
}

void GLINDV(int ILIN, int& INAME, int& IPS, int& IPE, int& IWORD, int& ICURV, float& T1, float& T2) {
    namespace w = geometry_words;
    const w::Record r = w::bring(w::kLineType, ILIN, 0);
    // Every line is drawn through here: its leading words in one read, the
    // reals taken as their words' bits, as the field reads take them. A
    // record too short for them stops in the field reads as before.
    static_assert(w::kLineName < w::kLineLastParameter && w::kLineStart < w::kLineLastParameter &&
                  w::kLineEnd < w::kLineLastParameter && w::kLineCurveWord < w::kLineLastParameter &&
                  w::kLineCurve < w::kLineLastParameter && w::kLineFirstParameter < w::kLineLastParameter);
    std::array<int, w::kLineLastParameter + 1> words{};
    if (r.len >= static_cast<int>(words.size())) {
        GEI4AR(r.a, 0, r.len, words, static_cast<int>(words.size()));
        INAME = words[w::kLineName];
        IPS = words[w::kLineStart];
        IPE = words[w::kLineEnd];
        IWORD = words[w::kLineCurveWord];
        ICURV = words[w::kLineCurve];
        T1 = std::bit_cast<float>(words[w::kLineFirstParameter]);
        T2 = std::bit_cast<float>(words[w::kLineLastParameter]);
        return;
    }
    GEI4VA(r.a, w::kLineName, r.len, INAME);
    GEI4VA(r.a, w::kLineStart, r.len, IPS);
    GEI4VA(r.a, w::kLineEnd, r.len, IPE);
    GEINVA(r.a, w::kLineCurveWord, r.len, IWORD);
    GEI4VA(r.a, w::kLineCurve, r.len, ICURV);
    GEREVA(r.a, w::kLineFirstParameter, r.len, T1);
    GEREVA(r.a, w::kLineLastParameter, r.len, T2);
}

// --- Items ------------------------------------------------------------------------------------------

void DRWLCV(int ILIN) {
    int name = NONE(), p1 = NONE(), p2 = NONE(), word = 0, curve = NONE();
    float t0 = 0.0f, t1 = 0.0f;
    GLINDV(ILIN, name, p1, p2, word, curve, t0, t1);
    if (curve == NONE()) return;
    BGNIPC(kLineType, ILIN, kGeometrySubkind, GETPRI(kGeometryLinesColour), kHighlight);
    CurvePieces pieces(curve);
    const float d = pieces.difference(t0, t1);
    // Pick names are read only where a pick can find them.
    int name1 = NONE(), name2 = NONE();
    if (PICKON() != 0) {
        GPNTIP(p1, kNameItem, name1);
        GPNTIP(p2, kNameItem, name2);
    }
    named_piece(pieces, t0, t0 + d / 10.0f, kPointType, p1, name1);
    named_piece(pieces, t0 + d / 10.0f, t1 - d / 10.0f, kLineType, ILIN, name);
    named_piece(pieces, t1 - d / 10.0f, t1, kPointType, p2, name2);
    pieces.end();
    ENDIPC();
}

void DRWPNT(int IPNT) {
    int name = NONE();
    Vec p{};
    point_name_and_coordinates(IPNT, name, p);
    const DisplayState& d = get_display_state();
    if (d.point_symbols != 0) {
        EXTPNT(p[0], p[1], p[2]);
        BGNLBL(name, kGeometrySubkind, GETPRI(kPointsColour), kHighlight);
        SYMNIT();
        SYMSTR(p);
        SYMSIZ(GETPRR(kPointSymbolSize));
        SYMDRW(0.5f, 0.5f, 0);
        SYMDRW(-0.5f, -0.5f, 1);
        SYMDRW(-0.5f, 0.5f, 0);
        SYMDRW(0.5f, -0.5f, 1);
        ENDLBL();
    }
    if (d.point_name != 0) {
        const int colour = GETPRI(kPointNamesColour);
        BGNLBL(name, kLabelSubkind, colour, colour);
        WRTNAM(name, GETPRR(kPointNameSize), p);
        ENDLBL();
    }
}

void DRWLIN(int ILIN) {
    if (VISEXT(kLineType, ILIN) == 0) return;
    const DisplayState& d = get_display_state();
    int name = NONE(), ps = NONE(), pe = NONE(), word = 0, curve = NONE();
    float t0 = 0.0f, t1 = 0.0f;
    BGNEXT(kLineType, ILIN);
    GLINDV(ILIN, name, ps, pe, word, curve, t0, t1);
    if (curve != NONE()) {
        if (d.automatic_drawing != 0) DRWLCV(ILIN);
        const float h = GETPRR(kLineNameSize);
        Vec m{};
        bool middle = false;
        const auto at_middle = [&]() -> const Vec& {
            if (!middle) m = curve_middle(curve, t0, t1);
            middle = true;
            return m;
        };
        // The first label stands beside the curve's middle, clear of the
        // curve: where the curve rises to the right on the screen it goes
        // below the curve, elsewhere a quarter of h right and up.
        const auto beside = [&] {
            DRWL3D(at_middle(), 0);
            return label_offset_beside(curve_point(curve, t0, t1, 0.6f), h);
        };
        bool written = false;
        const bool names = d.line_name != 0, divisions = d.line_divisions != 0;
        if (names || divisions) BGNLBL(name, kLabelSubkind, GETPRI(kGeometryLinesColour), kHighlight);
        if (names) {
            SETCOL(GETPRI(kLineNamesColour));
            write_name_at(name, h, at_middle(), beside());
            written = true;
        }
        if (divisions) {
            // Alone, the divisions stand a whole h right of the middle unless
            // that would put them over the curve.
            std::array<float, 2> start{h, 0.25f * h};
            if (!names) {
                SETCOL(GETPRI(kLineNamesColour));
                if (const std::array<float, 2> off = beside(); off[1] < 0.0f) start = off;
            }
            int elements = 0, distribution = 0, record = NONE();
            float factor = 0.0f;
            GDVLIN(ILIN, elements, distribution, factor, record);
            // The hundreds of the division item belong to the line commands; the label shows the rest.
            std::string field(10, ' ');
            ITXFLD(field, 1, 10, std::abs(elements) % 100);
            const std::size_t first = field.find_first_not_of(' ');
            const std::string digits = field.substr(first == std::string::npos ? field.size() : first);
            TXTSIZ(GETPRR(kDivisionSize));
            if (written) DRWT3D(0.25f * h, 0.25f * h, 0.0f, digits, static_cast<int>(digits.size()));
            else DRWT3D(start[0], start[1], 0.0f, digits, static_cast<int>(digits.size()));
            written = true;
        }
        if (names || divisions) ENDLBL();
        const auto write_property = [&](int label) {
            if (label == NONE()) return;
            BGNLBL(label, kLabelSubkind, GETPRI(kLineNamesColour), kHighlight);
            write_label(label, h, at_middle(), written, written ? std::array<float, 2>{} : beside());
            ENDLBL();
        };
        if (d.section_names != 0) {
            int section = NONE();
            GIPLIN(ILIN, kSectionItem, section);
            write_property(section_name(section));
        }
        if (d.material_names != 0) {
            int material = NONE();
            GIPLIN(ILIN, kMaterialItem, material);
            write_property(material_name(material));
        }
    }
    ENDEXT();
}

namespace {

// Points along each side of a surface for its hiding faces.
constexpr int kSidePoints = 8;

// The KSIDE + 1 points of line LINE from its end nearest to FROM to the other.
std::vector<Vec> side_points(int LINE, const Vec* FROM) {
    int name = NONE(), ps = NONE(), pe = NONE(), word = 0, curve = NONE();
    float t0 = 0.0f, t1 = 0.0f;
    GLINDV(LINE, name, ps, pe, word, curve, t0, t1);
    Vec a{}, b{};
    GPNTCO(ps, a);
    GPNTCO(pe, b);
    std::vector<Vec> p(kSidePoints + 1);
    for (int k = 0; k <= kSidePoints; ++k) {
        const float f = static_cast<float>(k) / kSidePoints;
        Vec& q = p[static_cast<std::size_t>(k)];
        if (curve == NONE()) {
            for (std::size_t i = 0; i < 3; ++i) q[i] = a[i] + f * (b[i] - a[i]);
        } else {
            BSPVAL(curve, t0 + f * (t1 - t0), 0, q);
        }
    }
    const auto distance = [](const Vec& u, const Vec& v) {
        return (u[0] - v[0]) * (u[0] - v[0]) + (u[1] - v[1]) * (u[1] - v[1]) + (u[2] - v[2]) * (u[2] - v[2]);
    };
    if (FROM != nullptr && distance(p.back(), *FROM) < distance(p.front(), *FROM)) std::reverse(p.begin(), p.end());
    return p;
}

void hide_face(std::initializer_list<Vec> CORNERS) {
    std::array<float, 12> pts{};
    std::size_t k = 0;
    for (const Vec& c : CORNERS)
        for (const float v : c) pts[k++] = v;
    hide_behind_face(std::span<const float>(pts).first(k), static_cast<int>(k / 3));
}

}  // namespace

void hide_behind_surface(int ISUR) {
    if (VISEXT(kSurfaceType, ISUR) == 0) return;
    const Outline o = outline_of(ISUR);
    if (o.lines.size() < 2) return;
    // The sides in turn around the surface, each from the end where the one before ended.
    std::vector<std::vector<Vec>> sides;
    for (const int line : o.lines) sides.push_back(side_points(line, sides.empty() ? nullptr : &sides.back().back()));
    if (sides.size() == 2) std::reverse(sides[0].begin(), sides[0].end());
    BGNMPC();
    if (sides.size() == 4) {
        // S(u, v) from the bottom (side 1), right (2), top (3 reversed) and left (4 reversed) sides.
        const auto& bottom = sides[0];
        const auto& right = sides[1];
        const std::vector<Vec> top(sides[2].rbegin(), sides[2].rend());
        const std::vector<Vec> left(sides[3].rbegin(), sides[3].rend());
        const auto at = [&](int i, int j) {
            const float u = static_cast<float>(i) / kSidePoints, v = static_cast<float>(j) / kSidePoints;
            const std::size_t I = static_cast<std::size_t>(i), J = static_cast<std::size_t>(j), n = kSidePoints;
            Vec q{};
            for (std::size_t c = 0; c < 3; ++c) {
                q[c] = (1 - v) * bottom[I][c] + v * top[I][c] + (1 - u) * left[J][c] + u * right[J][c] -
                       ((1 - u) * (1 - v) * bottom[0][c] + u * (1 - v) * bottom[n][c] + (1 - u) * v * top[0][c] +
                        u * v * top[n][c]);
            }
            return q;
        };
        for (int i = 0; i < kSidePoints; ++i)
            for (int j = 0; j < kSidePoints; ++j) hide_face({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    } else {
        Vec middle{};
        float count = 0.0f;
        for (const auto& side : sides)
            for (const Vec& p : side) {
                for (std::size_t c = 0; c < 3; ++c) middle[c] += p[c];
                count += 1.0f;
            }
        for (float& c : middle) c /= count;
        for (const auto& side : sides)
            for (std::size_t k = 0; k + 1 < side.size(); ++k) hide_face({middle, side[k], side[k + 1]});
    }
    ENDMPC();
}

void DRWSUR(int ISUR) {
    if (VISEXT(kSurfaceType, ISUR) == 0) return;
    const DisplayState& d = get_display_state();
    const bool normal = d.surface_normal == 1;
    const bool pick = PICKON() != 0;
    if (!(d.surface_name != 0 || d.material_names != 0 || d.mesh_corners != 0 || pick || normal)) return;
    int name = NONE();
    GSURIP(ISUR, kNameItem, name);
    const Outline o = outline_of(ISUR);
    const Vec c = mean_point(o.points);
    if (normal) draw_normal(ISUR, name, o, c);
    if (pick) {
        BGNLBL(name, kGeometrySubkind, GETPRI(kGeometryLinesColour), kHighlight);
        BGNEXT(kSurfaceType, ISUR);
        for (const int line : o.lines) {
            REFIPC(kLineType, line);
            EXTMRG(kLineType, line);
        }
        ENDEXT();
        ENDLBL();
    }
    const float h = GETPRR(kSurfaceNameSize);
    bool written = false;
    if (d.surface_name != 0) {
        BGNLBL(name, kLabelSubkind, GETPRI(kSurfaceNamesColour), kHighlight);
        write_label(name, h, c, written);
        ENDLBL();
    }
    if (d.material_names != 0) {
        int material = NONE();
        GSURIP(ISUR, kMaterialItem, material);
        const int label = material_name(material);
        if (label != NONE()) {
            BGNLBL(name, kLabelSubkind, GETPRI(kSurfaceNamesColour), kHighlight);
            write_label(label, h, c, written);
            ENDLBL();
        }
    }
    if (d.mesh_corners != 0) draw_mesh_corners(name, o, c);
}

void DRWBOD(int IBOD, int /*IDRAW*/) {
    const DisplayState& d = get_display_state();
    if (!(d.material_names != 0 || d.body_name != 0 || PICKON() != 0)) return;
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, array = NONE(), n = 0;
    GBODSF(IBOD, name, w6, w2, w3, array, n);
    const std::vector<int> surfaces = geometry_words::array_items(array, n);
    Vec c{};
    BGNLBL(name, kGeometrySubkind, GETPRI(kGeometryLinesColour), kHighlight);
    for (const int s : surfaces) {
        Vec sc{};
        SURCEN(s, sc);
        for (std::size_t i = 0; i < 3; ++i) c[i] += sc[i] / static_cast<float>(surfaces.size());
        REFIPC(kSurfaceType, s);
    }
    ENDLBL();
    const float h = GETPRR(kBodyNameSize);
    bool written = false;
    if (d.body_name != 0) {
        BGNLBL(name, kLabelSubkind, GETPRI(kBodyNamesColour), kHighlight);
        write_label(name, h, c, written);
        ENDLBL();
    }
    if (d.material_names != 0) {
        int material = NONE();
        GBODIP(IBOD, kMaterialItem, material);
        const int label = material_name(material);
        if (label != NONE()) {
            BGNLBL(name, kLabelSubkind, GETPRI(kBodyNamesColour), kHighlight);
            write_label(label, h, c, written);
            ENDLBL();
        }
    }
}

}  // namespace vantel
