// Picking on screen and printer devices: the kernel searches the retained
// pictures of the device for the first drawn primitive that the hit tool's
// aperture touches and answers with the picture number and the pick names
// that enclosed the primitive. SMPHIT starts a search at the tool's
// position, NXTHIT continues it to the next hit and HITPOL defines a polygon
// that takes the place of the rectangular aperture.
//
// Everything here is in device units (1/8192 of normalised device
// coordinates, as the recorder keeps points). The pictures searched are those
// of the device window the tool's answer names (all windows when it names
// none) that are detectable, shown or hidden (a hidden-line drawing keeps its
// items' pictures hidden, and they are picked as when they are shown),
// highest priority first; inside a picture only primitives
// that lie inside a pick name, are drawn while the detectability switch is
// 1 and, for a continued search, come after the first name that begins
// behind the previous hit are considered. A continued search goes on from
// where the previous hit was found, so listing every hit of a picture reads
// it once.
//
// The polygon aperture has three variants: the first hits a primitive that
// crosses the polygon or has a point inside it; the second one that lies
// inside without crossing; the third hits a pick name when every primitive
// drawn inside it lies inside the polygon.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/store_internal.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace vantel {

namespace {

constexpr float kUnits = 8192.0f;
constexpr int kResultWords = 10;
constexpr int kNameLevels = 9;
constexpr int kMostVertices = 10000;
constexpr int kPortion = 58;        // vertices handed over at a time
constexpr int kDriverPortion = 57;  // of them, what the tool data of the device holds
constexpr int kArcSteps = 72;       // chords of a full turn when an arc meets a polygon

enum class Aperture { Rectangle, Crossing, Inside, AllInside };

// Where a primitive lies against the aperture.
enum Place : int { kOutside = 0, kCrossing = 1, kInside = 2 };

struct Box {
    std::int64_t x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool holds(std::int64_t x, std::int64_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct Vertex {
    std::int64_t x = 0, y = 0;
};

struct NameLevel {
    int name = 0;
    bool candidate = true;
    bool content = false;
};

// The walk through one picture, kept between a hit and the next search.
struct Walk {
    RetainedReader reader;
    int number = 0;
    std::int64_t dx = 0, dy = 0;
    Vertex current{};
    Vertex kind2{}, kind3{};  // the last marked points of kinds 2 and 3
    int line_type = 1;
    int detectable = 1;
    bool fill = false, hollow = false;
    bool parity = false;
    bool have_first = false;
    Vertex first{};
    std::vector<NameLevel> names;
    bool skipping = false;  // passing over what follows the previous hit, up to the next name
    bool resolution = false;
    float pixel_x = 1.0f, pixel_y = 1.0f;
};

// The edges of the hit polygon by horizontal bands of its bounding box, so
// that a test looks only at the edges near the primitive: band k holds the
// edges (by their first vertex) that reach into it.
struct EdgeBands {
    std::int64_t y0 = 0;      // bottom of band 0
    std::int64_t height = 1;
    std::vector<int> first;   // band k: its edges are edges[first[k]] to edges[first[k + 1] - 1]
    std::vector<int> edges;
    int band(std::int64_t y) const {
        const std::int64_t k = (y - y0) / height;
        return static_cast<int>(std::clamp<std::int64_t>(k, 0, static_cast<std::int64_t>(first.size()) - 2));
    }
};

struct HitState {
    // The hit polygon: vertex 1 at [0]; the closing copy of vertex 1 behind the last.
    std::vector<Vertex> polygon = std::vector<Vertex>(kMostVertices + 1);
    int vertices = 0;  // with the closing vertex; 0 none defined
    Box bounds;
    Vertex reference{};
    EdgeBands bands;
    // The aperture of the search.
    Aperture mode = Aperture::Rectangle;
    Box aperture;
    Vertex centre{};
    int window = 0;
    // The search.
    bool active = false;
    std::vector<RetainedVisit> pictures;
    std::size_t next_picture = 0;
    bool walking = false;
    Walk walk;
    std::array<int, kResultWords> result{};
};
HitState hit;

// --- Geometry --------------------------------------------------------------------------------------

std::int64_t cross(const Vertex& o, const Vertex& a, const Vertex& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool on_segment(const Vertex& p, const Vertex& a, const Vertex& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int sign(std::int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Segments A-B and C-D have a point in common.
bool segments_meet(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const int d1 = sign(cross(c, d, a)), d2 = sign(cross(c, d, b));
    const int d3 = sign(cross(a, b, c)), d4 = sign(cross(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && on_segment(a, c, d)) || (d2 == 0 && on_segment(b, c, d)) || (d3 == 0 && on_segment(c, a, b)) ||
           (d4 == 0 && on_segment(d, a, b));
}

// The horizontal ray from P to the right crosses edge A-B (half-open in y).
bool ray_crosses(const Vertex& p, const Vertex& a, const Vertex& b) {
    if ((a.y > p.y) == (b.y > p.y)) return false;
    // x of the edge at p.y, compared without division.
    const std::int64_t num = (b.x - a.x) * (p.y - a.y);
    const std::int64_t den = b.y - a.y;
    const std::int64_t lhs = (p.x - a.x) * den;
    return den > 0 ? lhs < num : lhs > num;
}

Box box_of(const Vertex& a, const Vertex& b) {
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Segment A-B touches the rectangle R.
bool segment_meets_box(const Vertex& a, const Vertex& b, const Box& r) {
    if (!box_of(a, b).meets(r)) return false;
    if (r.holds(a.x, a.y) || r.holds(b.x, b.y)) return true;
    const Vertex c0{r.x0, r.y0}, c1{r.x1, r.y0}, c2{r.x1, r.y1}, c3{r.x0, r.y1};
    return segments_meet(a, b, c0, c1) || segments_meet(a, b, c1, c2) || segments_meet(a, b, c2, c3) ||
           segments_meet(a, b, c3, c0);
}

void build_bands() {
    EdgeBands& e = hit.bands;
    const int count = std::clamp((hit.vertices - 1) / 8, 1, 4096);
    e.y0 = hit.bounds.y0;
    e.height = std::max<std::int64_t>(1, (hit.bounds.y1 - hit.bounds.y0 + count) / count);
    e.first.assign(static_cast<std::size_t>(count) + 1, 0);
    const auto span = [&](int i, int& low, int& high) {
        const Vertex& a = hit.polygon[static_cast<std::size_t>(i)];
        const Vertex& b = hit.polygon[static_cast<std::size_t>(i + 1)];
        low = e.band(std::min(a.y, b.y));
        high = e.band(std::max(a.y, b.y));
    };
    int low = 0, high = 0;
    for (int i = 0; i + 1 < hit.vertices; ++i) {
        span(i, low, high);
        for (int k = low; k <= high; ++k) ++e.first[static_cast<std::size_t>(k) + 1];
    }
    for (std::size_t k = 1; k < e.first.size(); ++k) e.first[k] += e.first[k - 1];
    e.edges.assign(static_cast<std::size_t>(e.first.back()), 0);
    std::vector<int> fill(e.first.begin(), e.first.end() - 1);
    for (int i = 0; i + 1 < hit.vertices; ++i) {
        span(i, low, high);
        for (int k = low; k <= high; ++k) e.edges[static_cast<std::size_t>(fill[static_cast<std::size_t>(k)]++)] = i;
    }
}

// Calls F(edge start, edge end) for the edges of the bands from Y0 to Y1 until it returns true.
template <typename F>
bool any_edge(std::int64_t y0, std::int64_t y1, F&& f) {
    const EdgeBands& e = hit.bands;
    for (int k = e.band(y0); k <= e.band(y1); ++k) {
        for (int j = e.first[static_cast<std::size_t>(k)]; j < e.first[static_cast<std::size_t>(k) + 1]; ++j) {
            const std::size_t i = static_cast<std::size_t>(e.edges[static_cast<std::size_t>(j)]);
            if (f(hit.polygon[i], hit.polygon[i + 1])) return true;
        }
    }
    return false;
}

bool inside_polygon(const Vertex& p) {
    if (!hit.bounds.holds(p.x, p.y)) return false;
    bool odd = false;
    // Every edge that spans p.y lies in p.y's band.
    any_edge(p.y, p.y, [&](const Vertex& a, const Vertex& b) {
        if (ray_crosses(p, a, b)) odd = !odd;
        return false;
    });
    return odd;
}

bool crosses_polygon(const Vertex& a, const Vertex& b) {
    if (!box_of(a, b).meets(hit.bounds)) return false;
    return any_edge(std::min(a.y, b.y), std::max(a.y, b.y),
                    [&](const Vertex& c, const Vertex& d) { return segments_meet(a, b, c, d); });
}

// --- Places of primitives ------------------------------------------------------------------------

Place point_place(const Vertex& p) {
    if (hit.mode == Aperture::Rectangle) return hit.aperture.holds(p.x, p.y) ? kCrossing : kOutside;
    return inside_polygon(p) ? kInside : kOutside;
}

Place segment_place(const Vertex& a, const Vertex& b) {
    if (hit.mode == Aperture::Rectangle) return segment_meets_box(a, b, hit.aperture) ? kCrossing : kOutside;
    if (crosses_polygon(a, b)) return kCrossing;
    return inside_polygon(a) ? kInside : kOutside;
}

// A chain of segments through POINTS (closed when CLOSED): crossing when any
// piece crosses, inside when all lie inside.
Place chain_place(std::span<const Vertex> points, bool closed) {
    const std::size_t n = points.size();
    if (n == 0) return kOutside;
    if (n == 1) return point_place(points[0]);
    bool all_inside = true, any = false;
    const std::size_t pieces = closed ? n : n - 1;
    for (std::size_t i = 0; i < pieces; ++i) {
        const Place p = segment_place(points[i], points[(i + 1) % n]);
        if (p == kCrossing) return kCrossing;
        if (p == kInside) any = true; else all_inside = false;
    }
    return all_inside && any ? kInside : kOutside;
}

// The point whose inside-ness in an area makes the area a hit: the aperture
// centre, or in the polygon modes the polygon's first vertex.
const Vertex& probe() { return hit.mode == Aperture::Rectangle ? hit.centre : hit.polygon[0]; }

// A closed area (text box, box, pixel rectangle): its edges, and the aperture
// centre (in the polygon modes the polygon's first vertex) inside it.
Place area_place(std::span<const Vertex> corners) {
    const Place edges = chain_place(corners, true);
    if (edges != kOutside) return edges;
    bool odd = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (ray_crosses(probe(), corners[i], corners[(i + 1) % corners.size()])) odd = !odd;
    }
    return odd ? kCrossing : kOutside;
}

Place rectangle_place(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const Box r{std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)};
    if (hit.mode == Aperture::Rectangle) return r.meets(hit.aperture) ? kCrossing : kOutside;
    const std::array<Vertex, 4> corners{{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}};
    return area_place(corners);
}

double angle_of(const Vertex& centre, double x, double y) {
    return std::atan2(y - static_cast<double>(centre.y), x - static_cast<double>(centre.x));
}

// The angle T lies on the arc from START sweeping SWEEP (signed) radians.
bool on_arc(double t, double start, double sweep) {
    constexpr double kTurn = 6.283185307179586;
    double d = sweep >= 0.0 ? t - start : start - t;
    d = std::fmod(d, kTurn);
    if (d < 0.0) d += kTurn;
    return d <= std::fabs(sweep) + 1e-12;
}

// The arc around C from S to E, counter-clockwise unless CLOCKWISE.
Place arc_place(const Vertex& c, const Vertex& s, const Vertex& e, bool clockwise) {
    constexpr double kTurn = 6.283185307179586;
    const double r = std::hypot(static_cast<double>(s.x - c.x), static_cast<double>(s.y - c.y));
    const double start = angle_of(c, static_cast<double>(s.x), static_cast<double>(s.y));
    const double end = angle_of(c, static_cast<double>(e.x), static_cast<double>(e.y));
    double sweep = clockwise ? start - end : end - start;
    if (sweep <= 0.0) sweep += kTurn;
    if (clockwise) sweep = -sweep;
    if (hit.mode != Aperture::Rectangle) {
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / kTurn * kArcSteps)));
        std::vector<Vertex> points;
        for (int i = 0; i <= steps; ++i) {
            const double t = start + sweep * i / steps;
            points.push_back({c.x + std::llround(r * std::cos(t)), c.y + std::llround(r * std::sin(t))});
        }
        return chain_place(points, false);
    }
    const std::int64_t ri = static_cast<std::int64_t>(std::ceil(r));
    const Box square{c.x - ri, c.x + ri, c.y - ri, c.y + ri};
    if (!square.meets(hit.aperture)) return kOutside;
    if (hit.aperture.holds(s.x, s.y) || hit.aperture.holds(e.x, e.y)) return kCrossing;
    const Box& a = hit.aperture;
    // Where the circle meets the aperture's edges.
    for (const double x : {static_cast<double>(a.x0), static_cast<double>(a.x1)}) {
        const double h = r * r - (x - static_cast<double>(c.x)) * (x - static_cast<double>(c.x));
        if (h < 0.0) continue;
        for (const double y : {static_cast<double>(c.y) + std::sqrt(h), static_cast<double>(c.y) - std::sqrt(h)}) {
            if (y >= static_cast<double>(a.y0) && y <= static_cast<double>(a.y1) && on_arc(angle_of(c, x, y), start, sweep)) return kCrossing;
        }
    }
    for (const double y : {static_cast<double>(a.y0), static_cast<double>(a.y1)}) {
        const double h = r * r - (y - static_cast<double>(c.y)) * (y - static_cast<double>(c.y));
        if (h < 0.0) continue;
        for (const double x : {static_cast<double>(c.x) + std::sqrt(h), static_cast<double>(c.x) - std::sqrt(h)}) {
            if (x >= static_cast<double>(a.x0) && x <= static_cast<double>(a.x1) && on_arc(angle_of(c, x, y), start, sweep)) return kCrossing;
        }
    }
    return kOutside;
}

// --- Walking a picture ------------------------------------------------------------------------------

// The text box of a device text from the current point: the device measures
// the text (control code 74) along its baseline to the marked point of kind
// 2; the marked point of kind 3 gives its up vector.
Place text_place(Walk& w, const RetainedOrder& order) {
    GraphicsOrderBlock& o = GORDER();
    const int n = std::min(static_cast<int>(static_cast<std::uint32_t>(order.word) >> 8), 2 * order.count);
    for (int i = 0; i < n && i < static_cast<int>(o.params.size()); ++i) {
        const std::int32_t pair = order.params[static_cast<std::size_t>(i / 2)];
        o.param(i + 1) = (i % 2 == 0 ? pair >> 8 : pair) & 255;
    }
    const float bx = static_cast<float>(w.kind2.x - w.current.x) / kUnits;
    const float by = static_cast<float>(w.kind2.y - w.current.y) / kUnits;
    const float ux = static_cast<float>(w.kind3.x - w.current.x) / kUnits;
    const float uy = static_cast<float>(w.kind3.y - w.current.y) / kUnits;
    o.control_param(1) = -n;
    o.control_param(2) = real_word(bx);
    o.control_param(3) = real_word(by);
    o.control_param(4) = real_word(ux);
    o.control_param(5) = real_word(uy);
    SNDCTL(5, 74);
    const float mx = word_real(o.control_param(2)), my = word_real(o.control_param(3));
    const auto units = [](float v) { return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * kUnits)); };
    const Vertex p0 = w.current;
    const Vertex p1{p0.x + units(mx), p0.y + units(my)};
    const Vertex p3{p0.x + (w.kind3.x - w.current.x), p0.y + (w.kind3.y - w.current.y)};
    const Vertex p2{p1.x + (p3.x - p0.x), p1.y + (p3.y - p0.y)};
    const std::array<Vertex, 4> corners{p0, p1, p2, p3};
    return area_place(corners);
}

// The pixel size of the device in device units, asked once a picture.
void ask_resolution(Walk& w) {
    if (w.resolution) return;
    w.resolution = true;
    GraphicsOrderBlock& o = GORDER();
    for (int i = 1; i <= 7; ++i) o.set_real_param(80 + i, 1.0f);
    o.control_param(1) = 0;
    o.control_param(2) = 1;
    o.control_param(3) = 7;
    o.control_param(4) = 81;
    SNDCTL(4, 65);
    w.pixel_x = o.real_param(85) * kUnits;
    w.pixel_y = (o.real_param(87) > 0.99f ? o.real_param(85) : o.real_param(87)) * kUnits;
}

Place pixels_place(Walk& w, const RetainedOrder& order, int sub) {
    if (order.count < (sub == 6 ? 2 : 3)) return kOutside;
    ask_resolution(w);
    const std::int32_t x0 = order.params[0];
    const std::int32_t x1 = sub == 6 ? x0 + std::max(0, order.count - 2) - 1 : order.params[1];
    const std::int32_t y = sub == 6 ? order.params[1] : order.params[2];
    const auto ux = [&](std::int32_t v) { return static_cast<std::int64_t>(static_cast<float>(v) * w.pixel_x) + w.dx; };
    const auto uy = [&](std::int32_t v) { return static_cast<std::int64_t>(static_cast<float>(v) * w.pixel_y) + w.dy; };
    return rectangle_place(ux(x0), uy(y), ux(x1 + 1), uy(y + 1));
}

void set_result(const Walk& w, std::size_t depth) {
    hit.result.fill(0);
    hit.result[0] = w.number;
    for (std::size_t i = 0; i < depth && i < kNameLevels; ++i) hit.result[i + 1] = w.names[i].name;
    if (depth > kNameLevels) hit.result[kNameLevels] = w.names[depth - 1].name;
}

bool sensitive(const Walk& w) {
    return !w.names.empty() && w.names.back().candidate && w.detectable == 1 && !w.skipping;
}

// A primitive at PLACE: true when it is a hit.
bool primitive(Walk& w, Place place) {
    switch (hit.mode) {
        case Aperture::Rectangle:
        case Aperture::Crossing: return place != kOutside;
        case Aperture::Inside: return place == kInside;
        case Aperture::AllInside:
            for (NameLevel& l : w.names) {
                if (place == kInside) {
                    l.content = true;
                } else {
                    l.candidate = false;
                }
            }
            return false;
    }
    return false;
}

// Walks on from where W stands; true at a hit (the result is set).
bool walk_on(Walk& w) {
    RetainedOrder order;
    for (int got = w.reader.next(order); got > 0; got = w.reader.next(order)) {
        const std::int32_t word = order.word;
        const int cls = word & 15;
        const int sub = (word >> 4) & 15;
        const int argument = static_cast<int>(static_cast<std::uint32_t>(word) >> 8);
        switch (cls) {
            case 3: {
                const int name = static_cast<int>(static_cast<std::uint32_t>(word) >> 4);
                if (name != 0) {
                    w.names.push_back({name, true, false});
                    w.skipping = false;
                    break;
                }
                if (w.names.empty()) break;
                const NameLevel ended = w.names.back();
                if (hit.mode == Aperture::AllInside && ended.candidate && ended.content && !w.skipping) {
                    set_result(w, w.names.size());
                    w.names.pop_back();
                    return true;
                }
                w.names.pop_back();
                break;
            }
            case 5: {
                const Vertex p{order.X + w.dx, order.Y + w.dy};
                if (sub <= 3) {
                    const bool draw = (sub & 2) != 0;
                    if (w.fill && !w.have_first) {
                        // The outline of a filled area starts at its first point.
                        w.first = draw ? w.current : p;
                        w.have_first = true;
                    }
                    if (draw) {
                        if (sensitive(w)) {
                            const Place place = w.line_type == 2 ? point_place(p) : segment_place(w.current, p);
                            if (primitive(w, place)) {
                                set_result(w, w.names.size());
                                w.current = p;
                                return true;
                            }
                        }
                        if (w.fill && ray_crosses(probe(), w.current, p)) w.parity = !w.parity;
                    }
                    w.current = p;
                } else if (sub <= 7) {
                    w.kind2 = p;
                } else {
                    w.kind3 = p;
                }
                break;
            }
            case 7:
                if (sub == 1 && sensitive(w) && primitive(w, text_place(w, order))) {
                    set_result(w, w.names.size());
                    return true;
                }
                break;
            case 8: {
                Place place = kOutside;
                bool tested = false;
                switch (sub) {
                    case 0:
                        tested = true;
                        place = point_place(w.current);
                        break;
                    case 1: w.line_type = argument; break;
                    case 7: w.detectable = argument; break;
                    case 8:
                    case 9:
                        tested = true;
                        place = arc_place(w.kind3, w.current, w.kind2, argument != 0);
                        break;
                    case 11:
                        if (argument != 0) {
                            w.fill = true;
                            w.hollow = argument == 2;
                            w.parity = false;
                            w.have_first = false;
                            break;
                        }
                        if (w.fill && w.have_first && (w.current.x != w.first.x || w.current.y != w.first.y) &&
                            ray_crosses(probe(), w.current, w.first)) {
                            w.parity = !w.parity;
                        }
                        if (w.fill && !w.hollow && w.parity) {
                            tested = true;
                            place = kCrossing;
                        }
                        w.fill = false;
                        break;
                    case 14:
                        tested = true;
                        place = rectangle_place(w.kind3.x, w.kind3.y, w.kind2.x, w.kind2.y);
                        break;
                    default: break;
                }
                if (tested && sensitive(w) && primitive(w, place)) {
                    set_result(w, w.names.size());
                    return true;
                }
                break;
            }
            case 11:
                if (sub >= 6 && sub <= 8 && sensitive(w) && primitive(w, pixels_place(w, order, sub))) {
                    set_result(w, w.names.size());
                    return true;
                }
                break;
            default: break;
        }
    }
    return false;
}

// Visits the pictures from the next one on; true at a hit.
bool search_pictures() {
    while (hit.walking || hit.next_picture < hit.pictures.size()) {
        if (!hit.walking) {
            const RetainedVisit& v = hit.pictures[hit.next_picture++];
            const StoreBuffer b(v.buffer);
            hit.walk = Walk{};
            hit.walk.reader = RetainedReader(b, v.position);
            hit.walk.number = b[v.position + 1] & kNumberBits;
            hit.walk.dx = b[v.position + 4];
            hit.walk.dy = b[v.position + 5];
            hit.walking = true;
        }
        if (walk_on(hit.walk)) {
            hit.walk.skipping = true;
            return true;
        }
        hit.walking = false;
    }
    return false;
}

// Searches with the device window of the search selected on the device.
bool search_in_window() {
    const int current = current_device().device_window;
    if (hit.window != current) send_direct(2, 3, hit.window);
    const bool found = search_pictures();
    if (hit.window != current) send_direct(2, 3, current);
    return found;
}

void answer(bool found) {
    GraphicsOrderBlock& o = GORDER();
    for (int i = 0; i < kResultWords; ++i) o.param(i + 1) = found ? hit.result[static_cast<std::size_t>(i)] : 0;
}

std::int64_t units_of(float v) { return static_cast<std::int64_t>(v * kUnits); }

}  // namespace

// --- The recorder's codes ------------------------------------------------------------------------------

void hit_polygon() {
    GraphicsOrderBlock& o = GORDER();
    const int first = o.param(2);
    const int count = o.param(3);
    if (first == 1) hit.bounds = Box{10000, -10000, 10000, -10000};
    const int n = std::min(std::abs(count), kPortion);
    int last = first - 1;
    for (int k = 0; k < n; ++k) {
        const int at = first + k;
        if (at < 1 || at > kMostVertices) break;
        Vertex& v = hit.polygon[static_cast<std::size_t>(at - 1)];
        v = {units_of(o.real_param(4 + 2 * k)), units_of(o.real_param(5 + 2 * k))};
        hit.bounds = {std::min(hit.bounds.x0, v.x), std::max(hit.bounds.x1, v.x), std::min(hit.bounds.y0, v.y),
                      std::max(hit.bounds.y1, v.y)};
        last = at;
    }
    if (count > 0 && last >= 1) {
        hit.polygon[static_cast<std::size_t>(last)] = hit.polygon[0];
        hit.vertices = last + 1;
        hit.reference = {0, 0};
        build_bands();
    }
}

void hit_search() {
    GraphicsOrderBlock& o = GORDER();
    hit.active = false;
    hit.walking = false;
    hit.window = o.word;
    const std::int64_t x = units_of(o.real_param(81));
    const std::int64_t y = units_of(o.real_param(82));
    const float v = o.real_param(83);
    hit.mode = v >= -10.0f ? Aperture::Rectangle
               : v >= -20.0f ? Aperture::Crossing
               : v >= -30.0f ? Aperture::Inside
                             : Aperture::AllInside;
    if (hit.mode == Aperture::Rectangle) {
        const std::int64_t hx = static_cast<std::int64_t>(v * kUnits / 2.0f);
        const std::int64_t hy = static_cast<std::int64_t>(o.real_param(84) * kUnits / 2.0f);
        hit.centre = {x, y};
        hit.aperture = {x - hx, x + hx, y - hy, y + hy};
    } else {
        if (hit.vertices == 0) {
            answer(false);
            return;
        }
        const std::int64_t mx = x - hit.reference.x, my = y - hit.reference.y;
        for (int i = 0; i < hit.vertices; ++i) {
            Vertex& p = hit.polygon[static_cast<std::size_t>(i)];
            p.x += mx;
            p.y += my;
        }
        hit.bounds = {hit.bounds.x0 + mx, hit.bounds.x1 + mx, hit.bounds.y0 + my, hit.bounds.y1 + my};
        hit.bands.y0 += my;
        hit.reference = {x, y};
        hit.aperture = hit.bounds;
        hit.centre = {(hit.bounds.x0 + hit.bounds.x1) / 2, (hit.bounds.y0 + hit.bounds.y1) / 2};
    }
    // Only the pictures of the device window the hit tool answered from: a
    // pick in one window never names what another window shows. A picture
    // made undetectable, or erased, is passed over; a hidden one is not.
    hit.pictures = retained_visit(GKSTAT().device_index, kDetectableBit, std::max(hit.window, 0), true);
    hit.next_picture = 0;
    const bool found = search_in_window();
    hit.active = found;
    answer(found);
}

void hit_next() {
    GraphicsOrderBlock& o = GORDER();
    if (!hit.active) {
        o.word = -1;
        return;
    }
    o.word = 0;
    answer(search_in_window());
}

void end_hit_search() {
    hit.active = false;
    hit.walking = false;
    hit.pictures.clear();
}

void reset_hit_tests() { hit = HitState{}; }

// --- Application calls ----------------------------------------------------------------------------------

namespace {

// The leading non-zero words of the answer, at most N.
void copy_results(std::span<const int> words, int n, std::span<int> results, int& count) {
    count = 0;
    for (int i = 0; i < n && i < static_cast<int>(words.size()) && i < static_cast<int>(results.size()); ++i) {
        if (words[static_cast<std::size_t>(i)] == 0) break;
        results[static_cast<std::size_t>(i)] = words[static_cast<std::size_t>(i)];
        ++count;
    }
}

std::array<int, kResultWords> answer_words() {
    std::array<int, kResultWords> words{};
    for (int i = 0; i < kResultWords; ++i) words[static_cast<std::size_t>(i)] = GORDER().param(i + 1);
    return words;
}

}  // namespace

void SMPHIT(int TOOL, int N, std::span<int> RESULTS, int& COUNT) {
    int tool = TOOL;
    if (!TOLCHK(226, tool, 2)) return;
    int n = N;
    if (!checked(n, 2, 1, kResultWords)) return;
    std::array<int, 1> sample{-2};
    TOLDAT(73, 1, tool, sample, 1, {}, 0);
    std::array<int, kResultWords> words{};
    std::array<float, 4> reals{};
    TOLDAT(72, 1, tool, words, kResultWords, reals, 4);
    if (words[0] == -1) {
        // The device found the window of the hit and leaves the search to the kernel.
        GraphicsOrderBlock& o = GORDER();
        o.word = last_tool_status();
        for (int i = 0; i < 4; ++i) o.set_real_param(81 + i, reals[static_cast<std::size_t>(i)]);
        int code = 5;
        RETREC(code);
        words = answer_words();
    }
    copy_results(words, n, RESULTS, COUNT);
}

void NXTHIT(int N, std::span<int> RESULTS, int& COUNT) {
    if (entry_check(219, 1) == 0) return;
    int n = N;
    if (!checked(n, 1, 1, kResultWords)) return;
    GraphicsOrderBlock& o = GORDER();
    o.word = -1;
    int code = 7;
    RETREC(code);
    if (o.word == -1) {
        COUNT = -1;
        return;
    }
    copy_results(answer_words(), n, RESULTS, COUNT);
}

void HITPOL(std::span<const float> X, std::span<const float> Y, int N) {
    if (entry_check(218, 1) == 0) return;
    int n = N;
    if (!checked(n, 3, 3, kMostVertices)) return;
    n = std::min({n, static_cast<int>(X.size()), static_cast<int>(Y.size())});
    GraphicsOrderBlock& o = GORDER();
    for (int first = 1; first <= n; first += kPortion) {
        const int points = std::min(kPortion, n - first + 1);
        const int count = first + points <= n ? -points : points;
        const auto pairs = [&](int at, int most) {
            for (int k = 0; k < std::min(points, most); ++k) {
                o.set_real_param(at + 2 * k, X[static_cast<std::size_t>(first - 1 + k)]);
                o.set_real_param(at + 2 * k + 1, Y[static_cast<std::size_t>(first - 1 + k)]);
            }
        };
        // The device's echo reads the portion from word 3 on, behind the tool
        // data's own word and status word; it holds 57 pairs.
        o.param(3) = first;
        o.param(4) = count;
        pairs(5, kDriverPortion);
        std::array<int, 1> portion{-3};
        TOLDAT(73, 1, 3, portion, 1, {}, 0);
        // The kernel keeps the whole portion.
        o.param(2) = first;
        o.param(3) = count;
        pairs(4, kPortion);
        int code = 9;
        RETREC(code);
    }
}

}  // namespace vantel
