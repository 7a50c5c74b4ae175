// The transformation listing: one block a named transformation, its matrix
// decoded into a mirror flag, three rotation angles and the translation, or
// shown as it is stored, row by row.
#include <array>
#include <string>

#include "display/listing_frame.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kNameItem = 115;
constexpr int kDecoded = 1;
// The three value fields of a decoded line and the four of a matrix row.
constexpr std::array<int, 3> kAngleFields{30, 43, 56};
constexpr std::array<int, 4> kMatrixFields{20, 33, 46, 59};

// The transformation's matrix entry (ROW, COLUMN), both from 1: the 12 reals
// are stored column by column.
float entry(const std::array<float, 12>& matrix, int row, int column) {
    return matrix[static_cast<std::size_t>(3 * (column - 1) + row - 1)];
}

}  // namespace

void PRITRN(int IFORM, int ISCR, std::string_view FORM, int NDEC, float TOL, float ANGTOL, int TRANSF,
            int /*NAMES*/) {
    ModelTable table(ISCR, "TRANSFORMATIONS", 15, 25);
    table.no_headings();
    int count = 1;
    if (TRANSF == NONE()) NUMTRN(count);
    for (int n = 1; n <= count; ++n) {
        int transformation = TRANSF;
        if (TRANSF == NONE()) GSQTRN(n, transformation);
        if (transformation == NONE()) continue;
        table.start();
        int number = 0;
        std::array<float, 12> matrix{};
        GTRNMX(transformation, number, matrix);
        int name = NONE();
        GTRNI2(transformation, kNameItem, name);
        if (name == NONE()) continue;
        std::string text(8, ' ');
        int nchar = 8;
        GDANAM(name, text, nchar);

        const bool decoded = IFORM == kDecoded;
        std::array<std::string, 7> lines;
        for (std::string& line : lines) line.assign(kListingWidth, ' ');
        put_text(lines[0], 1, " Transformation name: ");
        put_field(lines[0], 30, 37, text);
        put_text(lines[1], 1, " Transformation number: ");
        ITXFLD(lines[1], 30, 40, number);
        if (decoded) {
            int system = 0;
            GTRNW1(transformation, system);
            if (system == 3) put_text(lines[2], 1, " spherical coordinate system.");
            else if (system >= 2) put_text(lines[2], 1, " cylindrical coordinate system.");
            int mirror = 0, error = 0;
            std::array<float, 3> angles{};
            float determinant = 0.0f;
            DECTRM(matrix, 3, 4, 1, TOL, ANGTOL, mirror, angles[0], angles[1], angles[2], determinant, error);
            if (error == 0) {
                put_text(lines[3], 1, " Mirror about XY-plane:");
                put_text(lines[3], 30, mirror != 0 ? "YES" : "NO");
                put_text(lines[4], 1, " Rotation X - Y - Z axis:");
                put_text(lines[5], 1, " Translation X - Y - Z :");
                for (std::size_t k = 0; k < 3; ++k) {
                    const int first = kAngleFields[k];
                    // A zero angle is shown without a sign.
                    put_real_field(lines[4], first, first + 11, FORM, NDEC, angles[k] + 0.0f);
                    put_real_field(lines[5], first, first + 11, FORM, NDEC, matrix[9 + k]);
                }
            } else {
                lines[2].assign(kListingWidth, ' ');
                put_text(lines[3], 1, "ERROR WHEN DECODING TRANSFORMATION MATRIX");
            }
        } else {
            put_text(lines[2], 1, "    T:");
            for (int row = 1; row <= 3; ++row) {
                for (int column = 1; column <= 4; ++column) {
                    const int first = kMatrixFields[static_cast<std::size_t>(column - 1)];
                    put_real_field(lines[static_cast<std::size_t>(row + 1)], first, first + 11, FORM, NDEC,
                                   entry(matrix, row, column));
                }
            }
        }
        // The block is asked room for as a whole and then written without a further check.
        const int block = decoded ? 7 : 6;
        if (!table.room(block)) return;
        for (int k = 0; k < block; ++k) table.write(lines[static_cast<std::size_t>(k)]);
    }
    if (table.empty_on_screen()) report_empty_table("TRANSFORMATION");
}

}  // namespace vantel
