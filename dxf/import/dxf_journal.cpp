#include "dxf/import/dxf_journal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/selection_input.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

// Menus of the questions that read the journalled names back: the name
// questions of DEFINE (END only), the boundary of DEFINE SURFACE with mesh
// corners on and off, and the surfaces of PROPERTY THICKNESS.
constexpr int kNameMenu = -204;
constexpr int kCornersOnMenu = -216;
constexpr int kCornersOffMenu = -215;
constexpr int kSurfacesOnly = 4;  // selection kinds mask

void word(const std::string& text) { INSINP(text); }

void real(float value) {
    std::string text(24, ' ');
    REATXT(text, value);
    INSINP(text);
}

// The name of record INAME, quoted where the question of MENU would read it
// as a keyword.
void name(int iname, int menu = kNameMenu) {
    std::string text(8, ' ');
    int nchar = 8;
    GDANAM(iname, text, nchar);
    INSINP(journal_name(text, menu));
}

void point_name(int point, int menu = kNameMenu) {
    int status = 0, iname = 0, iw6 = 0;
    GPNTHD(point, status, iname, iw6);
    name(iname, menu);
}

// The name record and the element count of LINE.
void line_data(int line, int& iname, int& elements) {
    int iw1 = 0, iw18 = 0, kind = 0, iw3 = 0, ips = 0, ipe = 0, nrefs = 0, iw10 = 0;
    std::array<int, 1> refs{};
    GLINDT(line, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, elements);
}

void surface_name(int surface, int menu = kNameMenu) {
    int iw1 = 0, iname = 0, iw10 = 0, nlin = 0, iw3 = 0, iplins = 0, iproj = 0;
    GSURDT(surface, iw1, iname, iw10, nlin, iw3, iplins, iproj);
    name(iname, menu);
}

// DEFINE KEYWORD name and the names of the COUNT first points of POINTS.
void curve_through(const char* keyword, std::span<const int> points, int count, int line, int& elements) {
    int iname = 0;
    line_data(line, iname, elements);
    word("DEFINE");
    word(keyword);
    name(iname);
    const auto n = std::min(points.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (const int point : points.first(n)) point_name(point);
    word("END");
}

}  // namespace

int dxf_journal_point(float x, float y, float z, int point) {
    // A journal line must make the point again: a value that is not a
    // number cannot be read back, so nothing is written for it.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return -1;
    word("DEFINE");
    word("POINT");
    point_name(point);
    real(x);
    real(y);
    real(z);
    word("END");
    word("END");
    WRILOG();
    return 0;
}

int dxf_journal_line(int start, int end, int line) {
    int iname = 0, elements = 0;
    line_data(line, iname, elements);
    word("DEFINE");
    word("LINE");
    name(iname);
    point_name(start);
    point_name(end);
    word(std::to_string(elements));
    word("END");
    word("END");
    WRILOG();
    return 0;
}

int dxf_journal_arc(int centre, int start, int end, int line) {
    int iname = 0, elements = 0;
    line_data(line, iname, elements);
    word("DEFINE");
    word("ARC");
    name(iname);
    point_name(start);
    point_name(end);
    point_name(centre);
    word(std::to_string(elements));
    word("END");
    word("END");
    WRILOG();
    return 0;
}

int dxf_journal_spline(std::span<const int> points, int count, int line) {
    int elements = 0;
    curve_through("SPLINE", points, count, line, elements);
    word(std::to_string(elements));
    word("END");
    word("END");
    WRILOG();
    return 0;
}

int dxf_journal_nodeline(std::span<const int> points, int count, int line) {
    int elements = 0;
    curve_through("NODE-LINE", points, count, line, elements);
    word("END");
    word("END");
    WRILOG();
    return 0;
}

int dxf_journal_surface4(std::span<const int> lines, std::span<const int> /*points*/, int surface) {
    word("DEFINE");
    word("SURFACE");
    surface_name(surface);
    for (const int line : lines.first(std::min<std::size_t>(lines.size(), 4))) {
        int iname = 0, elements = 0;
        line_data(line, iname, elements);
        name(iname, kCornersOnMenu);
    }
    word("END");
    word("END");
    WRILOG();
    return 0;
}

int dxf_journal_surface(std::span<const int> points, int count, int surface) {
    int iplins = NONE(), ipnts = NONE(), imarks = NONE(), iproj = NONE(), ncorn = 0, nlin = 0;
    GSURLN(surface, iplins, ipnts, imarks, iproj, ncorn, nlin);
    // The boundary is read before anything is written, so that a surface
    // without it leaves no unfinished command in the journal.
    if (iplins == NONE() || ipnts == NONE() || imarks == NONE()) return -1;
    int slot = 0, status = 0;
    FIXARR(geometry_words::kArrayType, imarks, slot, status);
    if (status != 0) return status;
    word("DEFINE");
    word("SURFACE");
    surface_name(surface);
    const auto n = std::min(points.size(), static_cast<std::size_t>(std::max(count, 0)));
    bool corner = true;  // DEFINE SURFACE starts with mesh corners on
    for (std::size_t k = 0; k < n; ++k) {
        // An entry beyond the surface's corners (the closing point) has no mark.
        int mark = NONE();
        if (static_cast<int>(k) < nlin) GEIARR(slot, static_cast<int>(k) + 1, mark);
        const bool is_corner = mark == 1;
        if (is_corner != corner && (k == 0 || k + 1 < n)) word(is_corner ? "MESH-CORNERS" : "NOT-MESH-CORNERS");
        corner = is_corner;
        point_name(points[k], corner ? kCornersOnMenu : kCornersOffMenu);
    }
    word("END");
    word("END");
    WRILOG();
    RELARR(imarks, slot, status);
    return 0;
}

int dxf_journal_thickness(int surface, float thickness) {
    if (!std::isfinite(thickness)) return -1;
    word("PROPERTY");
    word("THICKNESS");
    surface_name(surface, selection_first_menu(kSurfacesOnly, 1));
    real(thickness);
    word("END");
    word("END");
    WRILOG();
    return 0;
}

}  // namespace vantel
