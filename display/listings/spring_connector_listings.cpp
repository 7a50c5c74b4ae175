// The spring/damper/mass and connector listings.
#include "display/listings/spring_connector_listings.h"

#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_store.h"
#include "display/geometry_listings.h"
#include "display/listing_frame.h"
#include "display/listings/listing_services.h"
#include "display/listings/load_table_frame.h"
#include "display/listings/model_table.h"
#include "frame/menus.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kPointType = 120;
constexpr int kSpringType = 210;
constexpr int kArrayType = 230;
constexpr int kNameItem = 115;
constexpr int kElementNumber = 206;

// A column heading block: three blank lines, then LINE4 to LINE6.
std::array<std::string, 6> column_headings(std::string_view line4, std::string_view line5, std::string_view line6) {
    return {std::string(kListingWidth, ' '), std::string(kListingWidth, ' '), std::string(kListingWidth, ' '),
            padded(line4, kListingWidth), padded(line5, kListingWidth), padded(line6, kListingWidth)};
}

// --- Springs, dampers and masses ----------------------------------------------------------------

constexpr std::array<std::string_view, 8> kSpringKinds{
    "SPRING TO GROUND", "SPRING AXIAL", "SPRING GENERAL", "DAMPER TO GROUND",
    "DAMPER AXIAL",     "DAMPER GENERAL", "MASS ONE NODE", "MASS GENERAL"};

// The external number of the first element meshed from spring/damper/mass IP
// into NUMBER: 0 when none was, -1 when the listing is to stop (the element
// array or its superelement could not be reached).
int first_element_number(int ip, int& number) {
    for (int record = NONE();;) {
        GMCSDM(ip, record, record);
        if (record == NONE()) return 0;
        int array = NONE(), key = 0, kown = 0, owner = NONE(), n2 = 0, n = 0;
        GMCREC(record, array, key, kown, owner, n2, n);
        if (kown != kSpringType || owner != ip || n < 1) continue;
        int slot = 0, status = 0;
        FIXARR(kArrayType, array, slot, status);
        if (status != 0) return -1;
        std::array<int, 1> first{NONE()};
        GAPARR(slot, 1, first, 1, status);
        int current = 0;
        CURSEL(key, 0, current);
        if (current == 0) GELIDT(first[0], kElementNumber, number);
        CURAUX(1, status);
        RELARR(array, slot, status);
        return current == 0 ? 1 : -1;
    }
}

// --- Connectors ----------------------------------------------------------------------------------

constexpr int kPin = 1;
constexpr int kBox = 2;

// The six values of a connector or tube row, in the order of their columns.
struct Cones {
    float zstart = 0, zend = 0, sir = 0, sor = 0, eir = 0, eor = 0;
};

// A connector row: TYPE in columns 3-6, IDENT in column 12, the six values.
std::string connector_row(std::string_view type, std::string_view ident, const Cones& c, std::string_view FORM,
                          int NDEC) {
    std::string line(kListingWidth, ' ');
    put_field(line, 3, 6, type);
    put_field(line, 12, 12, ident);
    put_real_field(line, 17, 27, FORM, NDEC, c.zstart);
    put_real_field(line, 29, 39, FORM, NDEC, c.zend);
    put_real_field(line, 41, 49, FORM, NDEC, c.sir);
    put_real_field(line, 51, 59, FORM, NDEC, c.sor);
    put_real_field(line, 61, 69, FORM, NDEC, c.eir);
    put_real_field(line, 71, 79, FORM, NDEC, c.eor);
    return line;
}

// The stored values of connector or tube record IP and its ident letter.
Cones stored_cones(int ip, std::string& ident) {
    Cones c;
    int model = 0, system = NONE();
    std::array<int, 2> shapes{};
    ident.assign(1, ' ');
    GCNDAT(ip, ident, model, c.zstart, c.zend, c.sir, c.sor, c.eir, c.eor, system, shapes);
    return c;
}

// The threaded part of pin or box IP (KIND): its run-in length L1 taken off
// the start and its run-out length L2 off the end, the radii moved along the
// inner and outer cones; a box shows its outer radii in the inner columns.
Cones threaded_part(int ip, int kind, const Cones& c) {
    float l1 = 0, l2 = 0, pitch = 0;
    int thread = NONE(), starts = 0, end_shape = 0;
    std::array<int, 30> curves{};
    GCNPAR(ip, l1, l2, thread, pitch, starts, end_shape, curves);
    // A part of no length has no slope: its radii stay as stored.
    const float length = c.zend - c.zstart;
    const float so = length != 0.0f ? (c.eor - c.sor) / length : 0.0f;
    const float si = length != 0.0f ? (c.eir - c.sir) / length : 0.0f;
    const float inner_start = c.sir + si * l1, outer_start = c.sor + so * l1;
    const float inner_end = c.eir - si * l2, outer_end = c.eor - so * l2;
    Cones t{c.zstart + l1, c.zend - l2, inner_start, outer_start, inner_end, outer_end};
    if (kind == kBox) t = Cones{t.zstart, t.zend, outer_start, inner_start, outer_end, inner_end};
    return t;
}

}  // namespace

void PRISDM(int ISCR, int /*NLPAGE*/, std::string_view FORM, int /*NDEC*/, int ISET) {
    (void)FORM;
    const auto heads = column_headings(
        heading_pieces("          SPRING/DAMPER/MASS   START    ", "  END     MATERIAL   TRANSF.  ELEMENT  "),
        heading_pieces("  NAME          TYPE           POINT    ", " POINT      NAME      NAME    NUMBER   "),
        heading_pieces("--------  ------------------  --------  ", "--------  --------  --------  -------- "));
    ListingTable table(ISCR, "SPRING/DAMPER/MASS", 18, 40, heads);
    std::string name(8, ' ');
    walk_set_members(ISET, kSpringType, [&](int ip) {
        std::string line(kListingWidth, ' ');
        GITMNM(ip, kSpringType, name);
        put_field(line, 1, 10, name);
        int w1 = 0, iname = NONE(), kind = 0, start = NONE(), end = NONE();
        GSDMDT(ip, w1, iname, kind, start, end);
        if (kind >= 1 && kind <= static_cast<int>(kSpringKinds.size()))
            put_field(line, 11, 30, kSpringKinds[static_cast<std::size_t>(kind - 1)]);
        if (start != NONE()) {
            GITMNM(start, kPointType, name);
            put_field(line, 31, 40, name);
        }
        if (end != NONE()) {
            GITMNM(end, kPointType, name);
            put_field(line, 41, 50, name);
        }
        int material = NONE(), transformation = NONE(), item = NONE();
        GIPSDM(ip, 7, material);
        if (material != NONE()) {
            GMATIP(material, kNameItem, item);
            put_field(line, 51, 60, load_name_text(item));
        }
        GIPSDM(ip, 3, transformation);
        if (transformation != NONE()) {
            GTRNIP(transformation, kNameItem, item);
            put_field(line, 61, 70, load_name_text(item));
        }
        int number = 0;
        const int found = first_element_number(ip, number);
        if (found < 0) return false;
        if (found > 0) ITXFLD(line, 71, 78, number);
        return table.row(line);
    });
    table.finish();
}

void PRICON(int ISCR, int /*NLPAGE*/, std::string_view FORM, int NDEC, int IGEO) {
    const bool geometry = IGEO != 0;
    const auto heads = column_headings(
        " CONNECTOR",
        heading_pieces("  TYPE   IDENT     ZSTART      ZEND     ", "   SIR       SOR       EIR      EOR    "),
        heading_pieces("-------  -----  ----------- ----------- ", "--------- --------- --------- -------- "));
    ListingTable table(ISCR, geometry ? "CONNECTOR GEOMETRY" : "NOT IMPLEMENTED", geometry ? 18 : 20, 25, heads,
                       geometry ? "GEOMETRY ON CONNECTOR" : "PROPERTIES ON CONNECTOR");
    int model = 1;
    MENSEL(model, -132, -382, -1);
    if (CMDABT() != 0) return;
    std::string ident;
    for (const int kind : {kPin, kBox}) {
        int part = NONE();
        FNDCNC(kind, model, part);
        if (part == NONE()) break;
        const Cones threaded = threaded_part(part, kind, stored_cones(part, ident));
        std::string line = connector_row(kind == kPin ? " PIN" : " BOX", ident, threaded, FORM, NDEC);
        if (!table.row(line)) return;
        int tubes = 0, newest = NONE();
        GCNCTB(part, tubes, newest);
        for (int seq = 1; seq <= tubes; ++seq) {
            int tube = NONE();
            GTUBSQ(part, seq, tube);
            if (tube == NONE()) SYSERR("PRICON");
            const Cones stored = stored_cones(tube, ident);
            line = connector_row("TUBE", ident, stored, FORM, NDEC);
            if (!table.row(line)) return;
        }
    }
    table.finish();
}

}  // namespace vantel
