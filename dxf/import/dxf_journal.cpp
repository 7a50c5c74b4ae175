#include "dxf/import/dxf_journal.h"

#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "modeldb/names.h"

namespace vantel {

namespace {

void word(const std::string& text) { INSINP(text); }

void real(float value) {
    std::string text(24, ' ');
    REATXT(text, value);
    INSINP(text);
}

void name(int iname) {
    std::string text(8, ' ');
    int nchar = 8;
    GDANAM(iname, text, nchar);
    INSINP(text);
}

void point_name(int point) {
    int status = 0, iname = 0, iw6 = 0;
    GPNTHD(point, status, iname, iw6);
    name(iname);
}

// The name record and the element count of LINE.
void line_data(int line, int& iname, int& elements) {
    int iw1 = 0, iw18 = 0, kind = 0, iw3 = 0, ips = 0, ipe = 0, nrefs = 0, iw10 = 0;
    std::array<int, 1> refs{};
    GLINDT(line, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, elements);
}

}  // namespace

int dxf_journal_point(float x, float y, float z, int point) {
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

}  // namespace vantel
