// The material listing: one block a material, naming it, stating its type in
// words and showing its reals under their labels.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "display/listing_frame.h"
#include "display/listings/listing_blocks.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// The largest matrix shown sets this size: a two-node matrix of order 12 has 12 * 13 / 2 = 78
// reals in its lower triangle and starts at real 4, so it ends at real 81.
constexpr int kReals = 81;  // reals read of a material
// Type number of a layer of a layered shell; PRIMAT passes over such records in its main loop and
// prints them under their shell.
constexpr int kLayerRecord = 28;
constexpr int kNameItem = 115;
// Read from the shell record it gives the first layer, read from a layer the next one.
constexpr int kNextLayerItem = 116;

// Indexed by type number less 1, so the order is fixed and a new text can only go at the end. Some
// texts occur twice because different type numbers share them.
constexpr std::array<std::string_view, 36> kTypeTexts{
    "Linear isotropic elastic, structural analysis",
    "Nonlinear isotropic elasto plastic",
    "Nonlinear isotropic hyper elastic",
    "Nonlinear isotropic overlay",
    "Nonlinear isotropic isotropic/kinematic hardening",
    "Nonlinear isotropic elasto plastic concrete",
    "Linear isotropic, heat conduction analysis",
    "Nonlinear isotropic, heat conduction analysis",
    "Linear isotropic, electro-magnetic field",
    "Linear isotropic, acoustic field",
    "Linear orthotropic elastic, 2D membrane",
    "Linear orthotropic elastic, 2D shell",
    "Axial spring",
    "Axial damper",
    "Spring to ground matrix",
    "Damper to ground matrix",
    "Linear isotropic elastic, temperature dependent",
    "Nonlinear elasto plastic, temperature dependent",
    "Nonlinear hyper elastic, temperature dependent",
    "Nonlinear overlay, temperature dependent",
    "Nonlinear kinematic hardening, temperature dependent",
    "Nonlinear concrete, temperature dependent",
    "Scaling curve for temperature variation",
    "Linear orthotropic elastic, 2D membrane",
    "Linear orthotropic elastic, 2D shell",
    "Linear orthotropic elastic, 3D shell",
    "Linear orthotropic elastic, 3D solid",
    "Material data continuation of other",
    "Debonding material",
    "Nonlinear isotropic elasto-plastic concrete",
    "Two-noded shim-element",
    "General spring",
    "Contact material",
    "Mass One Node",
    "Two-noded mass element",
    "Two-noded damper element",
};

// Columns of the six fields of a matrix line.
constexpr std::array<int, 6> kFieldFirst{1, 14, 27, 40, 53, 66};
// Fields start 13 columns apart, which leaves two blanks between them; the sixth covers columns
// 66-76 and so stays within the 79 of a listing line.
constexpr int kFieldWidth = 11;

using Reals = std::array<float, kReals>;

// The nearest whole number, halves away from zero.
int rounded(float value) { return static_cast<int>(std::lround(value)); }

// One material's block under construction, with the caller's real format.
class MaterialBlock {
public:
    // The block and the reals are held by reference and the format as a view, so all three must
    // outlive this object.
    MaterialBlock(ListingBlock& block, const Reals& r, std::string_view form, int ndec)
        : block_(block), r_(r), form_(form), ndec_(ndec) {}

    // Real K (from 1); 0 beyond the reals read.
    float r(int k) const { return k >= 1 && k <= kReals ? r_[static_cast<std::size_t>(k - 1)] : 0.0f; }

    // LABEL with real K in columns 52-70; OPTIONAL drops the line when the
    // value is not above the tiny number.
    void value(std::string_view label, int k, bool optional = false) {
        // The reference is good only until the next line is added, as the vector of lines may then
        // move its storage.
        std::string& line = block_.add(label);
        put_real_field(line, 52, 70, form_, ndec_, r(k));
        // The line is built first and then flagged, so it stays in the block but neither takes
        // room nor is written. The negated test also drops negative values and NaN.
        if (optional && !(r(k) > TOLZER())) block_.lines.back().write = false;
    }
    void integer(std::string_view label, int n) { ITXFLD(block_.add(label), 52, 70, n); }
    void word(std::string_view label, std::string_view text) {
        std::string& line = block_.add(label);
        // Right-adjusts the text to end in column 70 like the numbers: "MASS" takes columns 67-70,
        // "FLEXIBILITY" 60-70.
        put_field(line, 70 - static_cast<int>(text.size()) + 1, 70, text);
    }
    void label(std::string_view text) { block_.add(text); }
    std::string& value_line() { return block_.add(); }
    std::string_view form() const { return form_; }
    int ndec() const { return ndec_; }
    void blank() { block_.add(); }

    // A matrix line with the reals at INDICES in fields 1, 2, ...; the
    // caller's format unless EXPONENT.
    void matrix_line(std::span<const int> indices, bool exponent) {
        std::string& line = block_.add();
        // Indices past the sixth are ignored, as the line has no field for them.
        for (std::size_t f = 0; f < indices.size() && f < kFieldFirst.size(); ++f) {
            const int first = kFieldFirst[f];
            if (exponent) put_real_field(line, first, first + kFieldWidth - 1, "E", 4, r(indices[f]));
            else put_real_field(line, first, first + kFieldWidth - 1, form_, ndec_, r(indices[f]));
        }
    }
    // N lines of a lower triangle stored row by row from real FIRST: line k
    // holds k reals.
    void row_triangle(int first, int n) {
        // With FIRST 5 and N 3 the lines show reals 5, then 6 and 7, then 8 to 10. N must not
        // exceed 6, the size of idx, which is not checked here; the callers pass 3, 5 and 6.
        int k = first;
        for (int row = 1; row <= n; ++row) {
            std::array<int, 6> idx{};
            for (int c = 0; c < row; ++c) idx[static_cast<std::size_t>(c)] = k++;
            matrix_line(std::span<const int>(idx.data(), static_cast<std::size_t>(row)), false);
        }
    }
    // The index of element (I, J), I >= J, of the lower triangle of an N by N
    // matrix stored column by column from real FIRST.
    static int column_stored(int first, int n, int i, int j) {
        // Column c holds n - c + 1 reals, from the diagonal down. For first 3, n 6, element (3,
        // 2): column 1 takes reals 3-8, so column 2 starts at 9 and the element is real 10.
        int index = first;
        for (int c = 1; c < j; ++c) index += n - c + 1;
        return index + (i - j);
    }
    // The ground matrix of order N (at most 6) from real 3: row I on line I.
    void ground_matrix(int n) {
        // The storage runs down the columns while the print runs along the rows, so each index is
        // worked out by itself. Order 6 uses reals 3 to 23. The exponent form is used whatever
        // format the caller gave.
        for (int i = 1; i <= n; ++i) {
            std::array<int, 6> idx{};
            for (int j = 1; j <= i; ++j) idx[static_cast<std::size_t>(j - 1)] = column_stored(3, n, i, j);
            matrix_line(std::span<const int>(idx.data(), static_cast<std::size_t>(i)), true);
        }
    }
    // The two-node matrix of order N (at most 12) from real 4: columns 1-6
    // of every row, then after a blank line columns 7-N of rows 7-N.
    void two_node_matrix(int n) {
        // The split is needed because a line has only six fields. Row 9 of a matrix of order 12
        // shows columns 1-6 in the first part and columns 7-9 in the second.
        for (int part = 0; part < 2; ++part) {
            const int c0 = 1 + 6 * part;
            // Ends the loop for order 0 before anything is printed, and for orders up to 6 before
            // the blank line of the second part.
            if (c0 > n) break;
            if (part == 1) blank();
            for (int i = c0; i <= n; ++i) {
                std::array<int, 6> idx{};
                // Stops at the diagonal or at the sixth column of this part, whichever comes
                // first, so j never passes i as column_stored() requires.
                const int last = std::min(i, c0 + 5);
                for (int j = c0; j <= last; ++j) idx[static_cast<std::size_t>(j - c0)] = column_stored(4, n, i, j);
                matrix_line(std::span<const int>(idx.data(), static_cast<std::size_t>(last - c0 + 1)), true);
            }
        }
    }

private:
    ListingBlock& block_;
    const Reals& r_;
    std::string_view form_;
    int ndec_;
};

// Reals 2 to 5, laid out alike in types 1, 2, 5, 29 and 30. Real 1 is left to the caller, and only
// type 1 prints it.
void elastic_lines(MaterialBlock& m) {
    m.value("Poisson's ratio", 2);
    m.value("Density", 3, true);
    m.value("Specific damping", 4, true);
    m.value("Thermal expansion coefficient", 5, true);
}

// Reals 1 to 4, which types 24 and 26 have in common; the empty labels put the second and third
// component under the first.
void q_vector(MaterialBlock& m) {
    m.value("Global components of Q vector", 1);
    m.value("", 2);
    m.value("", 3);
    m.value("Density", 4);
}

// The property lines of material type TYPE.
void property_lines(MaterialBlock& m, int type) {
    switch (type) {
    case 1:
        m.value("Young's modulus", 1);
        elastic_lines(m);
        break;
    case 2:
    case 5: {
        elastic_lines(m);
        m.value("Isotropic/kinematic hardening", 6, true);
        // The pairs run from r9, r10 on; a count beyond the reals read lists what there is.
        const int n = std::clamp(rounded(m.r(8)), 0, (kReals - 8) / 2);
        // Prints the count as stored, not the clamped one. A stored 40 is shown as 40 while (81 -
        // 8) / 2 = 36 pairs follow; a negative count lists none.
        m.integer("Number of stress-strain points", rounded(m.r(8)));
        for (int k = 1; k <= n; ++k) {
            std::string& line = m.value_line();
            put_text(line, 1, "Stress");
            // Pair k has its stress in real 7 + 2k and its strain in the next: reals 9 and 10 for
            // the first pair, 79 and 80 for the 36th.
            put_real_field(line, 8, 26, m.form(), m.ndec(), m.r(7 + 2 * k));
            put_text(line, 32, "Strain");
            put_real_field(line, 39, 58, m.form(), m.ndec(), m.r(8 + 2 * k));
        }
        break;
    }
    case 7:
        m.value("Density", 1);
        m.value("Specific heat", 2);
        m.value("Coefficient of heat conductivity", 3);
        break;
    case 9: m.value("Permittivity", 1); break;
    case 10: {
        static constexpr std::array<std::string_view, 7> kLabels{
            "Speed of sound in gas:",  "Specific heat of gas at constant pressure:",
            "Specific heat of gas at constant volume:", "Specific density of gas:", "Gas pressure:",
            "Gas temperature:", "Universial gas constant:"};
        for (int k = 1; k <= 7; ++k) m.value(kLabels[static_cast<std::size_t>(k - 1)], k);
        break;
    }
    case 12: {
        static constexpr std::array<std::string_view, 15> kLabels{
            "Angle x-axis and priciple axis of orthotropy",
            "Young's modulus direction 1",
            "Young's modulus direction 2",
            "Poisson's ratio",
            "Shear modulus",
            "Density",
            "Specific damping along 1st principal direction",
            "Specific damping along 2nd principal direction",
            "Thermal expansion coeff. along 1st direction",
            "Thermal expansion coeff. along 2nd direction",
            "D11", "D12", "D21", "D22", "D33"};
        // Density, the dampings and the thermal coefficients (reals 6-10) are dropped when not
        // above the tiny number; the angle, the moduli and the D terms are shown even when zero.
        for (int k = 1; k <= 15; ++k) m.value(kLabels[static_cast<std::size_t>(k - 1)], k, k >= 6 && k <= 10);
        break;
    }
    case 13: m.value("Axial spring constant", 1); break;
    case 14: m.value("Axial damper constant", 1); break;
    case 15:
    case 16:
    case 34: {
        // The sign of real 1 matters for type 15 only; types 16 and 34 have one fixed word each.
        m.word("Matrix type", type == 15 ? (m.r(1) > 0.0f ? "FLEXIBILITY" : "STIFFNESS")
                              : type == 16 ? "DAMPING"
                                           : "MASS");
        const int n = rounded(m.r(2));
        m.integer("No. of degrees of freedom", n);
        // The stored order is printed above unchanged, but the matrix is held to 6, the number of
        // fields on a line and the size of the index array.
        m.ground_matrix(std::clamp(n, 0, 6));
        break;
    }
    case 24: {
        q_vector(m);
        m.value("psx", 11);
        m.value("Psy", 12);
        m.value("Damp 1", 13);
        m.value("Damp 2", 14);
        m.value("Thermal expansion coeffisient 1. ax", 15);
        m.value("Thermal expansion coeffisient 2. ax", 16);
        m.label("Elasticity Matrix");
        // Uses reals 5 to 10, the gap between the density in real 4 and "psx" in real 11.
        m.row_triangle(5, 3);
        break;
    }
    case 26:
        q_vector(m);
        // Shown for information only: PRIMAT finds the layers by following their chain and does
        // not use this number.
        m.value("Number of Layers", 5);
        break;
    case 27:
        m.value("Density", 1);
        m.value("Damp 1", 23);
        m.value("Damp 2", 24);
        m.value("Damp 3", 25);
        m.value("Thermal expansion coeffisient 1. ax", 26);
        m.value("Thermal expansion coeffisient 2. ax", 27);
        m.value("Thermal expansion coeffisient 3. ax", 28);
        m.label("Elasticity Matrix");
        // Six rows take 21 reals, 2 to 22, which is why the dampings start at real 23.
        m.row_triangle(2, 6);
        break;
    case 29: {
        elastic_lines(m);
        static constexpr std::array<std::string_view, 6> kLabels{
            "First stress point on curve",        "First strain point on curve",
            "Tensile separation stress capacity", "Shear separation stress capacity",
            "Strain when total debonding",        "Friction stiffness for closed gaps"};
        // The curve values start at real 9; reals 6 to 8 are not shown for this type.
        for (int k = 0; k < 6; ++k) m.value(kLabels[static_cast<std::size_t>(k)], 9 + k);
        break;
    }
    case 30: {
        elastic_lines(m);
        m.value("Isotropic/kinematic hardening", 6);
        static constexpr std::array<std::string_view, 5> kLabels{
            "Stress elastisity limit at compression", "Strain elastisity limit at compression",
            "Stress plastisity limit at compression", "Compression strain at crushing",
            "Tensile strain at cracking"};
        // Reals 12 to 14 lie between the compression limits and the crushing strain and are not
        // shown, so the indices are listed one by one.
        static constexpr std::array<int, 5> kReal{9, 10, 11, 15, 16};
        for (std::size_t k = 0; k < kLabels.size(); ++k) m.value(kLabels[k], kReal[k]);
        break;
    }
    case 31:
    case 32:
    case 35:
    case 36: {
        m.word("Matrix type", type == 35 ? "Mass" : type == 36 ? "Damping" : "Stiffness");
        const int p = rounded(m.r(1));
        const int q = rounded(m.r(2));
        m.integer("No. of degrees of freedom in node 1", p);
        m.integer("No. of degrees of freedom in node 2", q);
        m.blank();
        // Each count is raised to 0 before adding, so a negative one cannot take away from the
        // other node. Two nodes of 6 give order 12, the most that the reals read can hold.
        m.two_node_matrix(std::clamp(std::max(p, 0) + std::max(q, 0), 0, 12));
        break;
    }
    case 33: {
        const int kind = rounded(m.r(1));
        // A kind other than 1 to 3 gives an empty label, which still takes up a blank line.
        m.label(kind == 1 ? "Perfect Sliding" : kind == 2 ? "Perfect Sticking" : kind == 3 ? "Linear Friction" : "");
        m.value("Young's modulus", 2);
        m.value("Stress magnification factor", 3);
        if (kind == 3) m.value("Friction coefficient", 4);
        break;
    }
    // These types have a text in kTypeTexts, so their name, number and type lines are printed as
    // usual and only the properties are replaced by this notice.
    case 3: case 4: case 6: case 8: case 11: case 17: case 18: case 19: case 20: case 21: case 22: case 23:
    case 25:
        m.blank();
        m.label(" Text for this material not implemented");
        break;
    default:
        m.blank();
        m.label(" Unknown material type");
        break;
    }
}

// The block of one layer record of a layered shell.
void layer_lines(MaterialBlock& m) {
    m.value("Layer is % of Thickness of Shell", 1);
    m.value("Angel of Orthotropy", 2);
    m.value("Damp 1", 18);
    m.value("Damp 2", 19);
    m.value("Thermal expansion coeffisient 1. ax", 20);
    m.value("Thermal expansion coeffisient 2. ax", 21);
    m.label("Elasticity Matrix for this Layer");
    // Five rows take 15 reals, 3 to 17, just below the first damping in real 18.
    m.row_triangle(3, 5);
    m.blank();
}

}  // namespace

void PRIMAT(int ISCR, std::string_view FORM, int NDEC, int MATERIAL, int /*NAMES*/, int /*SUMMARY*/) {
    ModelTable table(ISCR, "MATERIALS", 9, 25);
    table.no_headings();
    // A single given material runs the same loop once; with NONE the count becomes that of all
    // materials and GSQMAT supplies each in turn.
    int count = 1;
    if (MATERIAL == NONE()) NUMMAT(count);
    for (int n = 1; n <= count; ++n) {
        int material = MATERIAL;
        if (MATERIAL == NONE()) GSQMAT(n, material);
        if (material == NONE()) continue;
        table.start();
        int number = 0, type = 0, nr = kReals;
        // Starts at zero, so a real that GMATP does not fill is read as 0. nr goes in as the room
        // in the array.
        Reals r{};
        GMATP(material, number, type, r, nr);
        // The type less 1 indexes kTypeTexts below, which holds only for 1 to 36; another number
        // is reported together with its value.
        if (type < 1 || type > static_cast<int>(kTypeTexts.size())) {
            PRIMSG(-507);
            MSGINT(type);
            SYSERR("PRIMAT");
        }
        // Without this, layers would come out a second time as materials of their own. A layer
        // record asked for by itself therefore gets no block.
        if (type == kLayerRecord) continue;
        ListingBlock block;
        int name = NONE();
        GMATIP(material, kNameItem, name);
        static constexpr std::string_view kLabels[3]{"MATERIAL NAME   :", "MATERIAL NUMBER :", "MATERIAL TYPE   :"};
        add_name_lines(block, kLabels, name, number, kTypeTexts[static_cast<std::size_t>(type - 1)], 79);
        // Works on the block that already holds the name lines, so the properties follow them and
        // the room is asked for both together.
        MaterialBlock m(block, r, FORM, NDEC);
        property_lines(m, type);
        block.add();
        // A stopped listing returns at once, past the closing finish() call.
        if (!block.write(table)) return;
        if (type != 26) continue;
        // The layers of a layered shell, each a block of its own; the chain
        // ends at NONE, and a chain that came back to a layer seen would be
        // listed once only.
        int layer = NONE();
        GMATIP(material, kNextLayerItem, layer);
        int layers = 0;
        int total = 0;
        // The number of materials caps the walk, so that it ends even if the chain never reaches
        // NONE.
        NUMMAT(total);
        while (layer != NONE() && layers++ < total) {
            int lnumber = 0, ltype = 0, lnr = kReals;
            Reals lr{};
            // The number and type of the layer are read but not printed; layer_lines() takes the
            // layer layout for granted.
            GMATP(layer, lnumber, ltype, lr, lnr);
            // A fresh block for each layer means that room is asked layer by layer, so a page can
            // change between two layers of one shell.
            ListingBlock lblock;
            MaterialBlock lm(lblock, lr, FORM, NDEC);
            layer_lines(lm);
            if (!lblock.write(table)) return;
            GMATIP(layer, kNextLayerItem, layer);
        }
    }
    table.finish(506);
}

}  // namespace vantel
