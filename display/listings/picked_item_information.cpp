// Measuring picked items: the remembered line and point, the shared end point
// and tangents of two lines, the distance of two points.
#include "display/listings/picked_item_information.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "display/geometry_listings.h"
#include "display/listing_frame.h"
#include "display/listings/model_table.h"
#include "frame/item_names.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/print_pages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kPointType = 120;
constexpr int kLineType = 130;
// The single-precision pi of the angle conversion.
constexpr float kPi = 3.1415927f;

using Vec = std::array<float, 3>;

struct RememberedLine {
    int line = NONE();
    std::string name = std::string(8, ' ');
    int start = NONE(), end = NONE();
};

struct RememberedPoint {
    int point = NONE();
    std::string name = std::string(8, ' ');
};

struct PickMemory {
    RememberedLine line;
    RememberedPoint point;
};

PickMemory& memory() {
    static PickMemory m;
    return m;
}

// The 8-character name of item IP of record type TYPE (120 or 130).
std::string item_name(int type, int ip) {
    std::string name(8, ' ');
    int n = 0;
    if (type == kPointType) GPNTNM(ip, name, n);
    else GLINNM(ip, name, n);
    return padded(name, 8);
}

// True when IP is still the item of record type TYPE that bears NAME: a
// deleted item has lost its name, and the name lookup reads no item record.
bool still_named(int type, int ip, const std::string& name) {
    const std::string_view text = trimmed(name);
    if (ip == NONE() || text.empty()) return false;
    int found = NONE(), found_type = -1;
    FNDNAM(text, static_cast<int>(text.size()), found, found_type);
    return found == ip && found_type == type;
}

// The measuring line: TEXT from column 10, the earlier item's name at
// FIRST_NAME, the current one's eight columns after "to", VALUE after "= ".
void write_measure(int ISCR, std::string_view text, int first_name, const std::string& earlier,
                   const std::string& current, std::string_view FORM, int NDEC, float value) {
    std::string line(kListingWidth, ' ');
    put_text(line, 10, text);
    const int second_name = first_name + 12;
    put_field(line, first_name, first_name + 7, earlier);
    put_field(line, second_name, second_name + 7, current);
    const int first_value = second_name + 11;
    put_real_field(line, first_value, first_value + 13, FORM, NDEC, value);
    if (ISCR == 0) WRLINE(line);
    else WRSCR(line);
}

// The unit tangent of LINE at its start (AT_END false) or its end, pointing
// into the line; zero when the line has no curve or no direction there.
Vec tangent_into(int line, bool at_end) {
    int curve = NONE(), word = 0;
    float t0 = 0.0f, t1 = 0.0f;
    GLINCV(line, curve, word, t0, t1);
    Vec v{};
    if (curve == NONE()) return v;
    BSPVAL(curve, at_end ? t1 : t0, 1, v);
    const float sign = at_end ? -1.0f : 1.0f;
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f) return Vec{};
    for (float& x : v) x = sign * x / length;
    return v;
}

// The angle line of CURRENT against the remembered line, when they share an
// end point; the first of the four pairings that holds decides.
void measure_lines(int ISCR, std::string_view FORM, int NDEC, const RememberedLine& earlier, int current,
                   const std::string& name, int start, int end) {
    struct Pairing {
        bool holds, current_at_end, earlier_at_end;
    };
    const std::array<Pairing, 4> pairings{{{start == earlier.start, false, false},
                                           {start == earlier.end, false, true},
                                           {end == earlier.end, true, true},
                                           {end == earlier.start, true, false}}};
    const auto shared = std::find_if(pairings.begin(), pairings.end(),
                                     [](const Pairing& p) { return p.holds; });
    if (shared == pairings.end()) return;
    const Vec a = tangent_into(earlier.line, shared->earlier_at_end);
    const Vec b = tangent_into(current, shared->current_at_end);
    // Rounding can put the product of two unit vectors just outside -1..1.
    const float c = std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0f, 1.0f);
    const float angle = std::acos(c) * 180.0f / kPi;
    write_measure(ISCR, "Angle from line          to          = ", 26, earlier.name, name, FORM, NDEC, angle);
}

}  // namespace

void INFLIN(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO, int ISET) {
    list_lines(ISCR, FORM, NDEC, IGEO, ISET, [&](int line, int nlines) {
        if (nlines > 1) return false;
        RememberedLine& remembered = memory().line;
        const std::string name = item_name(kLineType, line);
        int start = NONE(), end = NONE();
        GEPLIN(line, start, end);
        if (remembered.line != line && still_named(kLineType, remembered.line, remembered.name)) {
            measure_lines(ISCR, FORM, NDEC, remembered, line, name, start, end);
        }
        remembered = RememberedLine{line, name, start, end};
        return true;
    });
}

void INFPNT(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET) {
    int count = 0, status = 0;
    if (ISET != NONE()) CNTMST(ISET, 0, 0, kPointType, count, status);
    list_points(ISCR, FORM, NDEC, IGEO, ICSYS, ISET, [&](int point, int /*nlines*/) {
        if (count > 1) return false;
        RememberedPoint& remembered = memory().point;
        const std::string name = item_name(kPointType, point);
        if (remembered.point != point && still_named(kPointType, remembered.point, remembered.name)) {
            Vec p{}, q{};
            GPNTCO(remembered.point, p);
            GPNTCO(point, q);
            const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
            write_measure(ISCR, "Distance from point          to          = ", 30, remembered.name, name, FORM,
                          NDEC, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
        remembered = RememberedPoint{point, name};
        return true;
    });
}

void reset_picked_item_memory() { memory() = PickMemory{}; }

}  // namespace vantel
