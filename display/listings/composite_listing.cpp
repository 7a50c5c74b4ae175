// The composite listing: each layered composite with its layers in order, a
// plate layer in nine lines and a stiffener layer in eleven.
#include <array>
#include <string>
#include <string_view>

#include "display/listing_frame.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "modeldb/composites.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kNameItem = 115;
// Capacity of the array that receives a composite's layer identifiers, passed to GGSGSW as well so
// that the read and the array agree on it.
constexpr int kMostLayers = 100;
constexpr int kNameWidth = 16;
// Room asked for before a composite's heading. The three heading lines and a stiffener block of
// eleven make 14, and with a plate block of nine they make 12, so 15 covers the heading and its
// first layer of either kind.
constexpr int kHeaderRoom = 15;

// The 16-character text of the name record NAME, blank for NONE.
std::string long_name(int name) {
    // Starting from sixteen blanks gives the NONE case its result without a lookup. The final
    // padding brings the text back to full width whatever GDANAM leaves in it.
    std::string text(kNameWidth, ' ');
    if (name == NONE()) return text;
    int nchar = kNameWidth;
    GDANAM(name, text, nchar);
    return padded(text, kNameWidth);
}

std::string material_name(int material) {
    // The name stays NONE when there is no material, and long_name turns that into blanks, so
    // callers may pass NONE freely.
    int name = NONE();
    if (material != NONE()) GMATIP(material, kNameItem, name);
    return long_name(name);
}

std::string section_name(int section) {
    int name = NONE();
    if (section != NONE()) GSCTIP(section, kNameItem, name);
    return long_name(name);
}

// The offsets of eccentricity record ECC, zeros without one.
std::array<float, 3> offsets(int ecc) {
    if (ecc == NONE()) return {};
    int number = 0, integer = 0, ref1 = 0, ref2 = 0;
    std::array<float, 6> reals{};
    GECCDT(ecc, number, integer, ref1, ref2, reals);
    // The record is read into six reals, but only the first three, the X, Y and Z offsets, are
    // handed on.
    return {reals[0], reals[1], reals[2]};
}

// The lines of one layer block, built before any is written.
class LayerBlock {
public:
    LayerBlock(int index, std::string_view kind) {
        // This first line stays blank and separates the block from what precedes it. It counts
        // towards the nine or eleven lines that write asks room for.
        add();
        std::string& line = add();
        put_text(line, 5, "LAYER");
        ITXFLD(line, 10, 15, index);
        put_text(line, 20, ":");
        put_text(line, 40, kind);
    }
    // Labels start in column 10 and values in column 40, which leaves 30 columns for a label. The
    // longest, "DISTANCE BETWEEN STIFFENERS :", has 29 characters and ends in column 38.
    void text(std::string_view label, std::string_view value) { put_text(labelled(label), 40, value); }
    void real(std::string_view label, std::string_view FORM, int NDEC, float value) {
        put_real_field(labelled(label), 40, 60, FORM, NDEC, value);
    }
    // The last five lines of either kind: eccentricity offsets, shear factor, identifier.
    void common(const std::array<float, 3>& offset, float shear, int ident, std::string_view FORM, int NDEC) {
        real("ECC. IN LOCAL X-DIRECTION :", FORM, NDEC, offset[0]);
        real("ECC. IN LOCAL Y-DIRECTION :", FORM, NDEC, offset[1]);
        real("ECC. IN LOCAL Z-DIRECTION :", FORM, NDEC, offset[2]);
        real("SHEAR-FACTOR :", FORM, NDEC, shear);
        ITXFLD(labelled("LAYER IDENT  :"), 40, 60, ident);
    }
    // Room for the whole block, then its lines without a further check.
    bool write(ModelTable& table) {
        // Room is checked once for the full count, before the first line goes out, so a stopped
        // listing leaves no partly written layer.
        if (!table.room(count_)) return false;
        for (int k = 0; k < count_; ++k) table.write(lines_[static_cast<std::size_t>(k)]);
        return true;
    }

private:
    std::string& add() {
        // There is no bounds check here: a stiffener block uses all eleven entries, so another
        // line in it needs a larger lines_ array. The entries never move, so a returned reference
        // stays valid while later lines are added.
        std::string& line = lines_[static_cast<std::size_t>(count_++)];
        line.assign(kListingWidth, ' ');
        return line;
    }
    std::string& labelled(std::string_view label) {
        std::string& line = add();
        put_text(line, 10, label);
        return line;
    }
    std::array<std::string, 11> lines_;
    int count_ = 0;
};

// Lists layer INDEX (from 1), identifier IDENT; false when the listing was stopped.
bool list_layer(ModelTable& table, int index, int ident, std::string_view FORM, int NDEC) {
    // The identifier is tried as a plate first and as a stiffener only when that fails, so a plate
    // takes precedence if both kinds hold the same identifier.
    const int plate = composite_record(kCompositePlate, ident);
    const int stiffener = plate == NONE() ? composite_record(kCompositeStiffener, ident) : NONE();
    if (plate == NONE() && stiffener == NONE()) {
        MSGPUT("Layer is not stiffener or plate");
        SYSERR("PRIGSW");
    }
    int material = NONE(), integer = 0, ne = 0;
    float shear = 0.0f;
    std::array<int, 1> ecc{NONE()};
    if (plate != NONE()) {
        int nt = 0, last = 0;
        std::array<float, 1> thickness{};
        // Room for one eccentricity and one thickness is passed. The counts ne and nt tell whether
        // each was found, and are tested below before the values are used.
        GPLGSW(plate, material, shear, ecc, ne, integer, 1, thickness, nt, last, 1);
        LayerBlock block(index, "PLATE");
        block.text("MATERIAL  : ", material_name(material));
        block.real("THICKNESS :", FORM, NDEC, nt > 0 ? thickness[0] : 0.0f);
        block.common(offsets(ne > 0 ? ecc[0] : NONE()), shear, ident, FORM, NDEC);
        return block.write(table);
    }
    int ns = 0, separation = 0;
    float angle = 0.0f;
    std::array<int, 1> section{NONE()};
    GSTGSW(stiffener, material, shear, ecc, ne, integer, 1, section, ns, 1, separation, angle);
    // A stiffener without its separation shows 0 as its distance.
    float distance = 0.0f;
    // The stiffener holds the identifier of its separation, not a record, so the record has to be
    // looked up after GSTGSW has filled it in.
    const int spacing = composite_record(kCompositeSeparation, separation);
    if (spacing == NONE()) {
        MSGPUT("No separation with ident :$$$$$$$$ ");
        MSGINT(separation);
        MSGUSE(2);
    } else {
        int key = 0, nd = 0;
        std::array<float, 3> distances{};
        GSPGSW(spacing, 2, key, nd, distances);
        if (nd > 0) distance = distances[1];
    }
    LayerBlock block(index, "STIFFENER");
    block.text("MATERIAL  : ", material_name(material));
    block.text("SECTION   :", section_name(ns > 0 ? section[0] : NONE()));
    block.real("DISTANCE BETWEEN STIFFENERS :", FORM, NDEC, distance);
    block.real("ANGLE     :", FORM, NDEC, angle);
    block.common(offsets(ne > 0 ? ecc[0] : NONE()), shear, ident, FORM, NDEC);
    return block.write(table);
}

// Lists COMPOSITE (a composite-data record of any kind; others are passed
// over); false when the listing was stopped.
bool list_composite(ModelTable& table, int composite, std::string_view FORM, int NDEC) {
    int kind = 0, number = 0;
    GGSWW2(composite, kind, number);
    // True means "carry on", so passing over another kind of record does not end the walk in
    // PRIGSW.
    if (kind != kCompositeLayerSet) return true;
    int length = 0, name = NONE(), n = 0;
    std::array<int, kMostLayers> layers{};
    GGSGSW(composite, length, name, layers, n, kMostLayers);
    std::array<std::string, 3> header;
    // All three lines are blanked but only the last two are filled; the first is the gap above the
    // composite's name.
    for (std::string& line : header) line.assign(kListingWidth, ' ');
    put_text(header[1], 1, "COMPOSITE NAME   :");
    put_field(header[1], 20, 30, long_name(name));
    put_text(header[2], 1, "NUMBER OF LAYERS :");
    ITXFLD(header[2], 20, 30, n);
    // The page is started only once a layer set has been found, so records that are passed over do
    // not start one.
    table.start();
    if (!table.room(kHeaderRoom)) return false;
    for (std::string& line : header) table.write(line);
    for (int i = 1; i <= n; ++i) {
        // Layers are numbered from 1 in the print but stored from 0. A false result is passed
        // straight up, so that no further layer or composite is tried after a stop.
        if (!list_layer(table, i, layers[static_cast<std::size_t>(i - 1)], FORM, NDEC)) return false;
    }
    return true;
}

}  // namespace

void PRIGSW(int ISCR, std::string_view FORM, int NDEC, int& ICOMP) {
    // The request must be noted before the walk, because ICOMP is both the caller's argument and
    // the cursor. NONE on entry asks for every composite; otherwise only the given one is listed
    // and ICOMP is left unchanged.
    const bool all = ICOMP == NONE();
    if (all) {
        GFSGSW(ICOMP);
        // With no composites at all the routine leaves before the table is built, and ICOMP is
        // still NONE as the caller passed it.
        if (ICOMP == NONE()) return;
    }
    ModelTable table(ISCR, "COMPOSITES", 10, 25);
    table.no_headings();
    if (!all) {
        list_composite(table, ICOMP, FORM, NDEC);
        return;
    }
    for (; ICOMP != NONE(); GNXGSW(ICOMP, ICOMP)) {
        if (!list_composite(table, ICOMP, FORM, NDEC)) break;
    }
    // Needed after an early stop, when ICOMP still points at the composite being listed; the
    // caller gets back the NONE it passed in.
    ICOMP = NONE();
}

}  // namespace vantel
