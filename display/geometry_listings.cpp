// Geometry listings: one table routine per geometry kind, each following the
// shape of a table of the listing frame.
#include "display/geometry_listings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/listing_frame.h"
#include "display/listings/model_table.h"
#include "frame/expression_footnotes.h"
#include "frame/item_names.h"
#include "frame/property_records.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Prints tables of the members of a set, one record type per routine. A routine builds its heading
// lines, opens a ListingTable with them, walks the set and hands the text of each member to the
// table, then calls finish. Control runs through booleans: the lambda given to the walk returns
// false when the table or the user ends the listing, the walk then stops and closes the set, and
// finish still runs. Where a routine takes IGEO, nonzero selects the geometry form and zero the
// property form; for points and shapes this changes only the title and the number passed with it.
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kShapeType = 160;
constexpr int kArrayType = 230;
// Item code under which materials, transformations and sections each give their name record.
constexpr int kNameCode = 115;
constexpr int kTitleWidth = 25;

// Character positions in a listing line, counted from 1 with both ends included: {1, 8} is eight
// characters wide, and {72, 79} ends at the last position of a 79-character line.
struct Column {
    int first, last;
};

// The three blank lines and three lines of a column heading block, each 79 characters.
std::array<std::string, 6> headings(std::string_view line4, std::string_view line5, std::string_view line6,
                                    std::string_view line3 = {}) {
    return {std::string(kListingWidth, ' '), std::string(kListingWidth, ' '), padded(line3, kListingWidth),
            padded(line4, kListingWidth), padded(line5, kListingWidth), padded(line6, kListingWidth)};
}

// A 40-character and a 39-character piece joined.
std::string pieces(std::string_view left, std::string_view right) { return padded(left, 40) + std::string(right); }

// Text longer than the column is cut at its right end, so it cannot run into the next column.
// Column {10, 16} has a width of 16 - 10 + 1 = 7, so an eight-character text loses its last
// character there.
void put_column(std::string& line, Column c, std::string_view text) {
    const std::size_t width = static_cast<std::size_t>(c.last - c.first + 1);
    put_text(line, static_cast<std::size_t>(c.first), text.substr(0, std::min(width, text.size())));
}

void put_real(std::string& line, Column c, std::string_view FORM, int NDEC, float value) {
    put_real_field(line, c.first, c.last, FORM, NDEC, value);
}

// The 8-character name of the item IP of a geometry record type; blank for NONE.
std::string geometry_name(int type, int ip) {
    std::string name(8, ' ');
    if (ip == NONE()) return name;
    int n = 0;
    switch (type) {
    case kPointType: GPNTNM(ip, name, n); break;
    case kLineType: GLINNM(ip, name, n); break;
    case kSurfaceType: GSURNM(ip, name, n); break;
    case kBodyType: GBODNM(ip, name, n); break;
    case kShapeType: GSHPNM(ip, name, n); break;
    default: break;
    }
    // Padding brings the result to eight characters whatever length the accessor left in the
    // string. An unlisted type reaches this line with the blanks it started with.
    return padded(name, 8);
}

// The text of the name record NAME (8 characters; blank for NONE).
std::string record_name(int name) {
    std::string text(8, ' ');
    if (name == NONE()) return text;
    int n = 8;
    GDANAM(name, text, n);
    return padded(text, 8);
}

// Takes two steps: the material gives its name record, and that record gives the text. Because
// name starts as NONE, a material for which the accessor sets no name record comes out as eight
// blanks through record_name. transformation_name and section_name work the same way.
std::string material_name(int material) {
    if (material == NONE()) return std::string(8, ' ');
    int name = NONE();
    GMATIP(material, kNameCode, name);
    return record_name(name);
}

std::string transformation_name(int transformation) {
    if (transformation == NONE()) return std::string(8, ' ');
    int name = NONE();
    GTRNIP(transformation, kNameCode, name);
    return record_name(name);
}

std::string section_name(int section) {
    if (section == NONE()) return std::string(8, ' ');
    int name = NONE();
    GSCTIP(section, kNameCode, name);
    return record_name(name);
}

// The N elements of the virtual pointer array ARRAY, fixed only while read;
// false when it cannot be fixed.
bool pointer_array(int array, int n, std::vector<int>& values) {
    // Filling with NONE first gives the caller n elements even when there is no array or it cannot
    // be fixed, and geometry_name prints such elements as blanks. The max keeps a negative count
    // from turning into a huge unsigned size.
    values.assign(static_cast<std::size_t>(std::max(n, 0)), NONE());
    if (n < 1 || array == NONE()) return true;
    int slot = 0, status = 0;
    FIXARR(kArrayType, array, slot, status);
    // Nothing is pinned at this point, so there is nothing to release.
    if (status != 0) return false;
    GAPARR(slot, 1, values, n, status);
    // The values have been copied out by now, and the slot number must not be used after the
    // release.
    RELARR(array, slot, status);
    return true;
}

// Integer elements 1..N of the virtual array ARRAY (0 where nothing is stored).
bool integer_array(int array, int n, std::vector<int>& values) {
    // Zero is the neutral value here: PRISUR reacts only to -1, so an element without a stored
    // value counts as unmarked.
    values.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    if (n < 1 || array == NONE()) return true;
    int slot = 0, status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return false;
    // Array elements count from 1 and the vector from 0, hence the shift by one.
    for (int i = 1; i <= n; ++i) GEIARR(slot, i, values[static_cast<std::size_t>(i - 1)]);
    RELARR(array, slot, status);
    return true;
}

// Walks the members of record type TYPE of ISET in the set's order; EACH
// returns false to stop. The set is closed afterwards in every case.
template <typename Each>
void walk_members(int ISET, int TYPE, Each&& each) {
    if (ISET == NONE()) return;
    int status = 0;
    OPNSET(ISET, status);
    // A set that did not open is not closed either, so this path leaves without CLOSET. The caller
    // gets no status and simply sees no members.
    if (status != 0) return;
    RWDSET(ISET, TYPE);
    for (;;) {
        int aux = 0, sel = 0, type = 0, member = NONE();
        NXMSET(ISET, aux, sel, type, member);
        if (member == NONE()) break;
        // A member of another type is passed over rather than taken as the end of the walk; only
        // NONE ends it.
        if (type != TYPE) continue;
        // Leaves the loop instead of the function, so that CLOSET below still runs.
        if (!each(member)) break;
    }
    CLOSET(ISET);
}

// As walk_members, EACH(member, A, LEN) given the member's record in the
// buffer pool as BUFDAT gives it (good until the next record is reached). A
// group of every instance of the type in the current database is walked over
// the records themselves, each found and brought in with one check.
template <typename Each>
void walk_member_records(int ISET, int TYPE, Each&& each) {
    if (ISET == NONE()) return;
    int status = 0;
    OPNSET(ISET, status);
    if (status != 0) return;
    RWDSET(ISET, TYPE);
    int aux = -1, sel = -1, whole = 0;
    // Reads the set's current aux and sel values. Only when aux is 0 is ALLSET asked whether the
    // group covers the whole type; otherwise whole stays 0 and the walk goes member by member.
    CURSTP(ISET, aux, sel);
    if (aux == 0) ALLSET(ISET, aux, sel, TYPE, whole);
    int a = 0, len = 0;
    InstanceReader records(TYPE);
    if (whole == 1) {
        // Starting from NONE gives the first record, and each later call passes the member just
        // handled to get its successor. The set's own member list is not read on this path.
        for (int member = records.next(NONE(), a, len); member != NONE(); member = records.next(member, a, len)) {
            if (!each(member, a, len)) break;
        }
    } else {
        for (;;) {
            int type = 0, member = NONE();
            NXMSET(ISET, aux, sel, type, member);
            if (member == NONE()) break;
            // The type is tested before the fetch, so only records of the wanted type are brought
            // into the buffer pool.
            if (type != TYPE) continue;
            records.fetch(member, a, len);
            if (!each(member, a, len)) break;
        }
    }
    CLOSET(ISET);
}

// The boundary letters of the property chain HEAD (six blanks without a boundary condition).
std::string boundary_letters(int head) {
    std::array<float, 1> reals{};
    std::array<int, 12> ints{};
    int nr = 0, ni = 0;
    // Asks for no reals and at most 12 integers; the one-element reals array is there only because
    // the call takes one. The count that comes back is limited to the array size again before
    // BNDLET uses it, so a larger count cannot make it read past the end.
    GETGPR(head, kPropertyBoundary, 0, static_cast<int>(ints.size()), reals, nr, ints, ni);
    std::string letters(6, ' ');
    if (ni > 0) BNDLET(ints, std::min(ni, static_cast<int>(ints.size())), letters);
    return letters;
}

// Only the presence of a load chain matters to the tables, which mark it with an x; the loads
// themselves are not read.
bool has_load(int chain) { return chain != NONE(); }

// Prints the pending expression footnotes of a table; false when the user
// ended the listing at a page break or an interrupt came.
bool print_footnotes(int ISCR) {
    std::string line = std::string(kListingWidth, ' ');
    int abort = 0;
    PRTEXL(ISCR, line, 1, kListingWidth, abort);
    return abort == 0;
}

// --- Element type names -------------------------------------------------------------------

constexpr std::array<std::string_view, 45> kElementTypeNames{
    "",         "       1", "       2", "MEMBRA-3", "       4", "       5", "MEMBRA-6", "",
    "MEMBRA-8", "MEMBRA-4", "   TRUSS", "",         "",         "",         "",         "  BEAM-2",
    "SPRING-2", "DAMPER-2", "SPRING-1", "DAMPER-1", "SOLID-20", " SOLID-8", "",         "  BEAM-3",
    " SHELL-4", " SHELL-3", " SHELL-6", "",         " SHELL-8", "",         "SOLID-15", "",
    " SOLID-6", "",         "",         "",         "",         "",         "",         "",
    "",         " AXSYM-3", " AXSYM-4", " AXSYM-6", " AXSYM-8"};

}  // namespace

// Gives callers outside this file the same walk without the template: same order, same type
// filter, and the set closed when EACH returns false.
void walk_set_members(int ISET, int TYPE, const std::function<bool(int)>& EACH) {
    walk_members(ISET, TYPE, EACH);
}

// Returns eight characters for a named type. Type 0 gives blanks, and LINE_TABLE selects spellings
// that fit the narrower type column of the line table.
std::string element_type_name(int ITYPE, bool LINE_TABLE) {
    std::string name(8, ' ');
    if (ITYPE == 0) return name;
    // The line table keeps only the first seven characters of the name. The common spelling "
    // TRUSS" would lose its last letter there, while "  TRUSS " loses only a blank; the two beam
    // names are shifted left for the same reason.
    if (LINE_TABLE) {
        if (ITYPE == 10) return "  TRUSS ";
        if (ITYPE == 15) return " BEAM-2 ";
        if (ITYPE == 23) return " BEAM-3 ";
    }
    // Type 7 is kept blank; every other type without a name shows its number.
    if (ITYPE == 7) return name;
    // The range test comes first because the name table ends at index 44. Type 11 lies inside the
    // table but has an empty entry, and type 50 lies beyond it; both go on to the number field
    // below.
    if (ITYPE > 0 && ITYPE < static_cast<int>(kElementTypeNames.size()) &&
        !kElementTypeNames[static_cast<std::size_t>(ITYPE)].empty()) {
        return std::string(kElementTypeNames[static_cast<std::size_t>(ITYPE)]);
    }
    ITXFLD(name, 1, 8, ITYPE);
    return name;
}

// --- Bodies ---------------------------------------------------------------------------------

void PRIBOD(int ISCR, int /*NLPAGE*/, std::string_view FORM, int /*NDEC*/, int IGEO, int ISET) {
    (void)FORM;
    // The last six columns serve the geometry form: index 2 is the top surface, 3 the bottom and 4
    // to 7 the sides. The property form uses only the first four.
    constexpr std::array<Column, 8> c{{{1, 8}, {11, 18}, {22, 29}, {32, 39}, {42, 49}, {52, 59}, {62, 69}, {72, 79}}};
    const bool geometry = IGEO != 0;
    const auto heads =
        geometry ? headings(pieces("  BODY     BODY ", "   SURFACE NAMES"),
                            pieces("  NAME     TYPE        TOP      BOTTOM  ", "   SIDE1     SIDE2     SIDE3     SIDE4 "),
                            pieces("--------  --------   --------  -------- ", " --------  --------  --------  --------"))
                 : headings("  BODY     ELEMENT   MATERIAL           ", "  NAME     TYPE      NAME       LOAD    ",
                            "--------  --------  --------- --------  ");
    ListingTable table(ISCR, geometry ? "GEOMETRY ON BODIES" : "PROPERTIES ON BODIES", geometry ? 18 : 20,
                       kTitleWidth, heads);
    walk_members(ISET, kBodyType, [&](int body) {
        std::string line = ListingTable::blank_line();
        put_column(line, c[0], geometry_name(kBodyType, body));
        int name = NONE(), w6 = 0, kind = 0, etype = 0, surfaces = NONE(), nsurf = 0;
        GBODSF(body, name, w6, kind, etype, surfaces, nsurf);
        if (!geometry) {
            put_column(line, c[1], element_type_name(etype, false));
            int material = NONE();
            GBODIP(body, 7, material);
            if (material != NONE()) put_column(line, c[2], material_name(material));
            int loads = NONE();
            GBODIP(body, 64, loads);
            if (has_load(loads)) put_column(line, c[3], "  x");
            // The table's answer is passed straight back to the walk, so a listing ended at a page
            // break takes no further body.
            return table.row(line);
        }
        if (kind == 1) put_column(line, c[1], "BODY    ");
        if (kind == 2) put_column(line, c[1], "PRISM   ");
        std::vector<int> list;
        // The result is not tested: if the array cannot be fixed, the list still holds nsurf
        // elements of NONE, so the body keeps its row with blank surface names and the listing
        // goes on.
        pointer_array(surfaces, nsurf, list);
        std::size_t col = 2;
        for (const int surface : list) {
            // A line holds six surfaces. Further ones start a new line under the first side
            // column, since top and bottom are already given: with eight surfaces, the seventh and
            // eighth stand at positions 42 and 52 of the second line. The new line does not repeat
            // the body name.
            if (col > 7) {
                if (!table.row(line)) return false;
                line = ListingTable::blank_line();
                col = 4;
            }
            put_column(line, c[col], geometry_name(kSurfaceType, surface));
            ++col;
        }
        return table.row(line);
    });
    table.finish();
}

// --- Lines ------------------------------------------------------------------------------------

void list_lines(int ISCR, std::string_view FORM, int NDEC, int IGEO, int ISET, const RowWritten& AFTER) {
    constexpr std::array<Column, 9> c{
        {{1, 8}, {10, 16}, {18, 25}, {27, 34}, {36, 43}, {45, 52}, {54, 61}, {63, 70}, {72, 79}}};
    const bool geometry = IGEO != 0;
    const std::string line6 = pieces("-------- ------- -------- -------- -----", "--- -------- -------- -------- --------");
    const auto heads =
        geometry ? headings(pieces("  LINE                     START     END", "     CENTER  NEAR.PO.  SHAPE1   SHAPE2 "),
                            pieces("  NAME    TYPE    PARTS    POINT     POI", "NT   /POINT  /POINT    /POINT   /POINT "),
                            line6)
                 : headings(pieces("  LINE   ELEMENT MATERIAL  BOUND.   TRAN", "SF.   CROSS           ECCEN-           "),
                            pieces("  NAME    TYPE     NAME     COND.    NAM", "E    SECTION   LOAD   TRISITY          "),
                            line6);
    ListingTable table(ISCR, geometry ? "GEOMETRY ON LINES" : "PROPERTIES ON LINES", geometry ? 18 : 20,
                       kTitleWidth, heads);
    walk_members(ISET, kLineType, [&](int ip) {
        // The first element is the line's main text and later elements are continuation lines.
        // They go to the table together, and AFTER is told how many lines the last call of
        // table.row received.
        std::vector<std::string> lines(1, ListingTable::blank_line());
        put_column(lines[0], c[0], geometry_name(kLineType, ip));
        if (!geometry) {
            int kind = 0, etype = 0;
            GLINET(ip, kind, etype);
            put_column(lines[0], c[1], element_type_name(etype, true).substr(0, 7));
            int ref = NONE();
            GIPLIN(ip, 7, ref);
            put_column(lines[0], c[2], material_name(ref));
            // The property chain has its own variable because ref is overwritten by the calls that
            // follow, while the chain is needed again for the eccentricity.
            int chain = NONE();
            GIPLIN(ip, 137, chain);
            put_column(lines[0], c[3], boundary_letters(chain));
            GIPLIN(ip, 3, ref);
            put_column(lines[0], c[4], transformation_name(ref));
            GIPLIN(ip, 8, ref);
            put_column(lines[0], c[5], section_name(ref));
            GIPLIN(ip, 62, ref);
            if (has_load(ref)) put_column(lines[0], c[6], "  x");
            std::array<float, 3> reals{};
            std::array<int, 4> ints{};
            int nr = 0, ni = 0;
            // Takes up to three offsets and four integers from the chain. With neither present,
            // the beam has no eccentricity and the column stays blank; with offsets but no
            // integers, method 1 is assumed.
            GETGPR(chain, kPropertyEccentricity, 3, 4, reals, nr, ints, ni);
            if (nr > 0 || ni > 0) {
                // The method code as PROPERTY ECCENTRICITY-BEAM stores it: 1 a
                // local offset, 3 an offset at one end, 2 and 4 calculated
                // below or above the beam (no offsets of their own).
                const int method = ni > 0 ? ints[0] : 1;
                if (method == 2 || method == 4) {
                    put_column(lines[0], c[7], method == 2 ? "CALC -Z" : "CALC +Z");
                } else {
                    put_column(lines[0], c[7], method == 3 ? "ONE-END:" : "LOCAL:");
                    constexpr std::array<std::string_view, 3> axes{"X=", "Y=", "Z="};
                    for (int k = 0; k < std::min(nr, 3); ++k) {
                        // Only nonzero components get a line. With method 1 and offsets 0, 0 and
                        // 25, the main line shows LOCAL: and one continuation line shows Z= with
                        // 25. If all three are zero, only the label remains.
                        if (reals[static_cast<std::size_t>(k)] == 0.0f) continue;
                        std::string more = ListingTable::blank_line();
                        // The axis letter takes the first two positions of the label column, which
                        // leaves the whole last column to the value.
                        put_column(more, Column{63, 64}, axes[static_cast<std::size_t>(k)]);
                        put_real(more, c[8], FORM, NDEC, reals[static_cast<std::size_t>(k)]);
                        lines.push_back(std::move(more));
                    }
                }
            }
            // The order of the tests matters: AFTER runs only once the row has been written and
            // the listing goes on. PRILIN passes no AFTER, so an empty one must count as success.
            return table.row(lines) && (!AFTER || AFTER(ip, static_cast<int>(lines.size())));
        }
        int w1 = 0, name = NONE(), w18 = 0, kind = 0, w3 = 0, ips = NONE(), ipe = NONE(), w10 = 0, nel = 0;
        // What the references mean depends on kind. For an arc the first is its centre point; for
        // kind 3 they are a near point and two shapes; for kinds 4 and 5 the first is a pointer
        // array of points, with its length in w10. Reading one under the wrong kind would look up
        // a name in the wrong record type.
        std::array<int, 4> refs{NONE(), NONE(), NONE(), NONE()};
        // Goes in as the capacity of refs, which keeps the call within the four elements.
        int nrefs = static_cast<int>(refs.size());
        GLINDT(ip, w1, name, w18, kind, w3, ips, ipe, refs, nrefs, w10, nel);
        static constexpr std::array<std::string_view, 8> kTypes{"LINE", "ARC", "INTRSCT", "SPLINE",
                                                                "NODELIN", "CURVE", "CURVE", "UNKNOWN"};
        // The range test guards the table index as well as the text: a kind outside 1 to 8 prints
        // as UNKNOWN.
        put_column(lines[0], c[1], kind >= 1 && kind <= 8 ? kTypes[static_cast<std::size_t>(kind - 1)] : "UNKNOWN");
        std::string parts(8, ' ');
        ITXFLD(parts, 1, 8, nel);
        put_column(lines[0], c[2], parts);
        put_column(lines[0], c[3], geometry_name(kPointType, ips));
        put_column(lines[0], c[4], geometry_name(kPointType, ipe));
        if (kind == 2) {
            put_column(lines[0], c[5], geometry_name(kPointType, refs[0]));
        } else if (kind == 3) {
            put_column(lines[0], c[6], geometry_name(kPointType, refs[0]));
            put_column(lines[0], c[7], geometry_name(kShapeType, refs[1]));
            put_column(lines[0], c[8], geometry_name(kShapeType, refs[2]));
        } else if (kind == 4 || kind == 5) {
            std::vector<int> points;
            pointer_array(refs[0], w10, points);
            // The intermediate points, four to a line from column 6; the row
            // is written in blocks of four lines.
            std::size_t col = 5;
            // Both ends of the list are left out because the start and end points already have
            // their own columns. Writing the test as k + 1 < size keeps it right for an empty
            // list, where size - 1 would wrap round. With seven points, five names are printed:
            // four on the first line and one on the second.
            for (std::size_t k = 1; k + 1 < points.size(); ++k) {
                if (col > 8) {
                    // Four lines of four names hold 16 intermediate points. The 17th finds the
                    // block full, so the block is printed and cleared before its line is added. A
                    // line is pushed straight after the clear, so lines.back() below has an
                    // element to refer to.
                    if (lines.size() == 4) {
                        if (!table.row(lines)) return false;
                        lines.clear();
                    }
                    lines.push_back(ListingTable::blank_line());
                    col = 5;
                }
                put_column(lines.back(), c[col], geometry_name(kPointType, points[k]));
                ++col;
            }
        }
        return table.row(lines) && (!AFTER || AFTER(ip, static_cast<int>(lines.size())));
    });
    table.finish();
}

// The plain listing: the shared routine without a callback after each row.
void PRILIN(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO, int ISET) {
    list_lines(ISCR, FORM, NDEC, IGEO, ISET, nullptr);
}

// --- Points -----------------------------------------------------------------------------------

void list_points(int ISCR, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET, const RowWritten& AFTER) {
    constexpr std::array<Column, 6> c{{{1, 8}, {11, 22}, {24, 35}, {37, 48}, {50, 61}, {63, 71}}};
    // ICSYS 1, 2 or 3 adds the radius and the angle about the X, Y or Z axis. With other values
    // the table shows the coordinates alone, and the last two columns stay unused.
    const bool cylindrical = ICSYS >= 1 && ICSYS <= 3;
    constexpr std::string_view left5 = "  NAME         X            Y           ";
    constexpr std::string_view left6 = "--------  ------------ ------------ ----";
    std::array<std::string, 6> heads;
    if (!cylindrical) {
        heads = headings("  POINT   ", pieces(left5, " Z"), pieces(left6, "--------"));
    } else {
        static constexpr std::array<std::string_view, 3> axis{"X", "Y", "Z"};
        static constexpr std::array<std::string_view, 3> from{"FROM Y-AXIS", "FROM Z-AXIS", "FROM X-AXIS"};
        // Picks the axis and the reference direction for the heading. It must agree with the
        // switch in the row code: ICSYS 1 prints FROM Y-AXIS because u is then the y coordinate.
        const std::size_t a = static_cast<std::size_t>(ICSYS - 1);
        heads = headings("  POINT   " + std::string(30, ' ') + "                         ANGLE         ",
                         pieces(left5, " Z         RADIUS     " + std::string(from[a]) + "      "),
                         pieces(left6, "-------- ------------ -----------      "),
                         std::string(40, ' ') + "                 AXIS:" + std::string(axis[a]) + "                ");
    }
    ListingTable table(ISCR, IGEO != 0 ? "GEOMETRY ON POINTS" : "PROPERTIES ON POINTS", IGEO != 0 ? 18 : 20,
                       kTitleWidth, heads);
    const float pi = GETR(229);
    const float tolerance = GETR(201);
    std::string line;  // one text for every row: no allocation per point
    std::string text(8, ' ');
    NameReader names;
    walk_member_records(ISET, kPointType, [&](int ip, int a, int len) {
        // Resets the shared line to blanks, since the previous point's text would otherwise show
        // through wherever this point writes nothing.
        line.assign(kListingWidth, ' ');
        // The name and the coordinates from the record the walk brought in.
        std::array<float, 3> x{};
        int name = NONE();
        // Copies the name and coordinates out first, because the record position given by a and
        // len holds only until another record is reached.
        point_name_and_coordinates_at(a, len, name, x);
        if (name != NONE()) {
            int nchar = static_cast<int>(text.size());
            names.text(name, text, nchar);
            put_column(line, c[0], text);
        }
        for (std::size_t k = 0; k < 3; ++k) put_real(line, c[k + 1], FORM, NDEC, x[k]);
        if (cylindrical) {
            // Coordinates across the axis: (u, v), the angle measured from u.
            float u = 0.0f, v = 0.0f;
            switch (ICSYS) {
            case 1: u = x[1]; v = x[2]; break;
            case 2: u = x[2]; v = x[0]; break;
            default: u = x[0]; v = x[1]; break;
            }
            const float r = std::sqrt(u * u + v * v);
            float angle = 0.0f;
            // A point on the axis has no direction, so its angle stays 0. The test also keeps the
            // division by r away from zero.
            if (r > tolerance) {
                // Rounding may put the cosine just outside [-1, 1].
                angle = std::acos(std::clamp(u / r, -1.0f, 1.0f)) * 180.0f / pi;
                // The arc cosine covers only 0 to 180 degrees, so the sign of v selects the other
                // half turn. For ICSYS 3 and the point (0, -2, 5), u is 0, v is -2 and r is 2; the
                // arc cosine gives 90 and the result is 360 - 90 = 270.
                if (v < 0.0f) angle = 360.0f - angle;
            }
            put_real(line, c[4], FORM, NDEC, r);
            // The angle has a fixed format with three decimals, whatever number format the user
            // chose for the lengths.
            put_real(line, c[5], "F", 3, angle);
        }
        return table.row(line) && (!AFTER || AFTER(ip, 1));
    });
    table.finish();
}

void PRIPNT(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET) {
    list_points(ISCR, FORM, NDEC, IGEO, ICSYS, ISET, nullptr);
}

// --- Point properties ---------------------------------------------------------------------------

void PRIPMS(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ISET) {
    constexpr std::array<Column, 7> c{{{1, 8}, {11, 24}, {26, 39}, {41, 54}, {56, 61}, {63, 66}, {67, 74}}};
    const auto heads = headings(pieces("  POINT                       MASS      ", "                      LIN-DEPENDENCY   "),
                                pieces("  NAME           X              Y       ", "     Z         BOUND       BY POINT    "),
                                pieces("--------  -------------- -------------- ", "-------------- ------ ---- --------    "));
    ListingTable table(ISCR, "PROPERTY ON POINTS", 18, kTitleWidth, heads);
    walk_members(ISET, kPointType, [&](int ip) {
        std::array<float, 6> mass{};
        int flag = 0;
        GPNTMS(ip, mass, flag);
        // Six stored zeros count as no mass, so such a point is listed only if it has a boundary
        // condition or a dependency.
        bool has_mass = flag == 1 && std::any_of(mass.begin(), mass.end(), [](float m) { return m != 0.0f; });
        int chain = NONE();
        GPNTIP(ip, 137, chain);
        std::array<float, 1> reals{};
        std::array<int, 12> ints{};
        int nr = 0, nb = 0;
        GETGPR(chain, kPropertyBoundary, 0, static_cast<int>(ints.size()), reals, nr, ints, nb);
        std::string letters(6, ' ');
        if (nb > 0) BNDLET(ints, std::min(nb, static_cast<int>(ints.size())), letters);
        std::array<int, 8> dependency{};
        int nd = 0;
        GETGPR(chain, kPropertyDependency, 0, static_cast<int>(dependency.size()), reals, nr, dependency, nd);
        // Returning true skips the point and keeps the walk going. This stands before table.start,
        // so points without properties do not start the table.
        if (nb == 0 && nd == 0 && !has_mass) return true;

        // Each listed point takes two lines: the first three mass values and the first dependency
        // name above, the last three and the second name below. The second line is written even
        // when it is blank.
        std::array<std::string, 2> lines{ListingTable::blank_line(), ListingTable::blank_line()};
        put_column(lines[0], c[0], geometry_name(kPointType, ip));
        if (has_mass) {
            for (std::size_t k = 0; k < 3; ++k) {
                put_real(lines[0], c[k + 1], FORM, NDEC, mass[k]);
                put_real(lines[1], c[k + 1], FORM, NDEC, mass[k + 3]);
            }
        }
        put_column(lines[0], c[4], letters);
        std::string kind(4, ' '), first(8, ' '), second(8, ' ');
        G2PNAM(dependency, std::min(nd, static_cast<int>(dependency.size())), kind, first, second);
        put_column(lines[0], c[5], kind);
        put_column(lines[0], c[6], first);
        put_column(lines[1], c[6], second);

        // Starts the table before the line position is read, so that the page test below takes
        // account of what the start has printed.
        table.start();
        // Holds the two lines of a point together on a screen page. With NLPAGE 24 the question
        // comes once the current line is past 21. For ISCR 0 there is no question.
        if (ISCR != 0 && CURLIN() > NLPAGE - 3) {
            SKPINP();
            std::string prompt(24, ' ');
            std::array<std::string, 2> alternatives{std::string(40, ' '), std::string(40, ' ')};
            int idefault = 1, nalt = 0;
            PRSNXA(-119, static_cast<int>(alternatives.size()), idefault, prompt, alternatives, nalt);
            int answer = idefault;
            NXTALT(answer, idefault, trimmed(prompt), alternatives, nalt);
            // An interrupt or the second alternative ends the listing before this point is
            // written. Any other answer goes on to the screen change and then prints the point.
            if (CMDABT() != 0 || answer == 2) return false;
            CHGSCR(0);
        }
        // The lines go out through write rather than row, as the page handling for this table has
        // already been done above.
        for (std::string& line : lines) table.write(line);
        return true;
    });
    if (ISET != NONE()) {
        int status = 0;
        CURAUX(1, status);
    }
    table.finish();
}

// --- Surfaces -------------------------------------------------------------------------------------

void PRISUR(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO, int ISET) {
    constexpr std::array<Column, 8> c{{{1, 8}, {10, 17}, {20, 27}, {29, 36}, {38, 45}, {47, 54}, {56, 63}, {65, 75}}};
    const bool geometry = IGEO != 0;
    const std::string line6 = pieces("-------- --------  -------- -------- ---",
                                     geometry ? "----- -------- -------- --------       "
                                              : "----- -------- -------- -----------    ");
    const auto heads =
        geometry ? headings(" SURFACE  SHAPE                    LINES", "  NAME     NAME", line6)
                 : headings(pieces(" SURFACE            ELEMENT MATERIAL   B", "OUND.  TRANSF."),
                            pieces("  NAME                TYPE     NAME     ", "COND.   NAME     LOAD    THICKNESS     "),
                            line6);
    ListingTable table(ISCR, geometry ? "GEOMETRY ON SURFACES" : "PROPERTIES ON SURFACES", geometry ? 20 : 22,
                       kTitleWidth, heads, geometry ? "GEOMETRY ON SURFACE" : "PROPERTIES ON SURFACE");
    if (!geometry) SETPRF();
    // Shared by all rows and captured by reference, because PRTROW works with the room on the
    // current page. It has to be set again after each page change.
    int room = PAGLEN() - 1;
    walk_members(ISET, kSurfaceType, [&](int ip) {
        std::string line = ListingTable::blank_line();
        put_column(line, c[0], geometry_name(kSurfaceType, ip));
        if (geometry) {
            int lines = NONE(), ib2 = NONE(), ib1 = NONE(), shape = NONE(), nb = 0, nlin = 0;
            GSURLN(ip, lines, ib2, ib1, shape, nb, nlin);
            if (shape != NONE()) put_column(line, c[1], geometry_name(kShapeType, shape));
            std::vector<int> list, marks;
            // Names and marks are matched by index, so both arrays are needed. If either cannot be
            // fixed, the listing ends here, unlike the body table, which goes on with blanks. On
            // success both lists have nlin elements, which makes marks[k] valid for every k of the
            // loop.
            if (!pointer_array(lines, nlin, list) || !integer_array(ib1, nlin, marks)) return false;
            std::size_t col = 2;
            for (std::size_t k = 0; k < list.size(); ++k) {
                // Six lines of the surface fit on one row. The seventh prints the row and starts a
                // new one at the first line column, with the surface and shape names left blank.
                if (col > 7) {
                    if (!table.row(line)) return false;
                    line = ListingTable::blank_line();
                    col = 2;
                }
                // The sign goes into the gap just before the column: for the column starting at 20
                // it stands at 19, so the name keeps its full eight characters.
                if (marks[k] == -1) put_text(line, static_cast<std::size_t>(c[col].first - 1), "+");
                put_column(line, c[col], geometry_name(kLineType, list[k]));
                ++col;
            }
            return table.row(line);
        }
        int nlin = 0, etype = 0;
        GSURMS(ip, nlin, etype);
        put_column(line, c[2], element_type_name(etype, false));
        int ref = NONE();
        GSURIP(ip, 7, ref);
        put_column(line, c[3], material_name(ref));
        int chain = NONE();
        GSURIP(ip, 137, chain);
        put_column(line, c[4], boundary_letters(chain));
        GSURIP(ip, 3, ref);
        put_column(line, c[5], transformation_name(ref));
        GSURIP(ip, 63, ref);
        if (has_load(ref)) put_column(line, c[6], "  x");
        float thickness = 0.0f;
        int expression = NONE();
        GSURTK(ip, thickness, expression);
        // Started by hand because PRTROW and a possible page change come before the call of
        // table.row that writes this line.
        table.start();
        for (int attempt = 1;; ++attempt) {
            int full = 0;
            // Writes the thickness into the last column, together with its expression if it has
            // one, and reports through full whether the page still had room. The row itself is not
            // printed until table.row below, so it can be tried again on a new page.
            PRTROW(line, c[7].first, c[7].last, FORM, NDEC, thickness, expression, kListingWidth, room, full);
            // A footnote too long for a whole page leaves the column blank.
            if (full == 0 || attempt == 2) break;
            // The page is full: its footnotes first, then a new page and the row again.
            if (!print_footnotes(ISCR)) return false;
            // With ISCR 0 the page is changed at once. Otherwise PRPAGE handles the page break,
            // and the listing ends if it sets iend or an interrupt came.
            if (ISCR == 0) {
                CHGPAG(0);
            } else {
                int iend = 0;
                PRPAGE(ISCR, 0, iend);
                if (iend != 0 || CMDABT() != 0) return false;
            }
            room = PAGLEN() - 1;
        }
        return table.row(line);
    });
    // The footnotes of the last page are still pending, as the loop prints them only when a page
    // fills up. They must come before finish closes the table, and a table that never started has
    // none.
    if (!geometry && table.started()) print_footnotes(ISCR);
    table.finish();
}

// --- Shapes ------------------------------------------------------------------------------------------

void PRISHP(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO, int ISET) {
    constexpr std::array<Column, 7> c{{{1, 8}, {11, 18}, {22, 29}, {32, 39}, {42, 49}, {52, 62}, {65, 75}}};
    const auto heads = headings(" SHAPE ", pieces("  NAME      TYPE      POINT1    POINT2  ", "  POINT3     RADIUS1      RADIUS2      "),
                                pieces("--------  --------   --------  -------- ", " --------  -----------  -----------    "));
    ListingTable table(ISCR, IGEO != 0 ? "GEOMETRY ON SHAPES" : "PROPERTIES ON SHAPES", IGEO != 0 ? 18 : 20,
                       kTitleWidth, heads);
    walk_members(ISET, kShapeType, [&](int ip) {
        int name = NONE(), kind = 0;
        std::array<int, 3> integers{};
        std::array<int, 10> items{};
        std::array<float, 10> reals{};
        GSHPP(ip, name, kind, integers, items, reals);
        // Lets through kinds 0 to 4 and 7. Another kind gets a message with its number and no row,
        // and the true result lets the walk go on to the next shape. The test also protects the
        // kind table below, which ends at index 4.
        if ((kind < 0 || kind > 4) && kind != 7) {
            PRIMSG(-509);
            MSGTXT("ITPSH");
            MSGINT(kind);
            MSGUSE(0);
            return true;
        }
        std::string line = ListingTable::blank_line();
        put_column(line, c[0], geometry_name(kShapeType, ip));
        static constexpr std::array<std::string_view, 5> kKinds{"Unknown ", "PLANE   ", "SPHERE  ", "CYLINDER",
                                                                "CONE    "};
        // Kind 7 is handled before the lookup because it lies outside the five-entry table.
        put_column(line, c[1], kind == 7 ? "THREAD" : kKinds[static_cast<std::size_t>(kind)]);
        // The defining points are the shape's first items.
        switch (kind) {
        case 1:
            for (std::size_t k = 0; k < 3; ++k) put_column(line, c[k + 2], geometry_name(kPointType, items[k]));
            break;
        case 2:
            put_column(line, c[2], geometry_name(kPointType, items[0]));
            put_real(line, c[5], FORM, NDEC, reals[0]);
            break;
        case 3:
        case 4:
            put_column(line, c[2], geometry_name(kPointType, items[0]));
            put_column(line, c[3], geometry_name(kPointType, items[1]));
            put_real(line, c[5], FORM, NDEC, reals[0]);
            // A cylinder has one radius, so the second radius column is filled only for a cone.
            if (kind == 4) put_real(line, c[6], FORM, NDEC, reals[1]);
            break;
        // For this kind the first item is a code and not a point, so it must not go through
        // geometry_name: 1 prints PIN and any other value BOX.
        case 7: put_column(line, c[2], items[0] == 1 ? "PIN" : "BOX"); break;
        default: break;
        }
        return table.row(line);
    });
    table.finish();
}

}  // namespace vantel
