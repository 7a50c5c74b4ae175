// The model status listing: 39 report lines, built in full, then written.
#include "display/status_listing.h"

#include <array>
#include <string>

#include "display/listing_frame.h"
#include "display/listings/listing_services.h"
#include "frame/settings.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/point_count.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Report lines count from 1: line L has its label and text at index L - 1, but its count at index
// L of Counts, which is one longer for that reason.
constexpr int kReportLines = 39;
constexpr std::size_t kReportWidth = 78;
constexpr int kMaterialType = 40;

// Report line numbers (from 1) of the counts.
enum Line {
    kElements = 5,
    kTrussBeam = 6, kMembrane = 7, kAxisymmetric = 8, kShell = 9, kMultilayer = 10, kComposite = 11,
    kContact = 12, kSolid = 13, kSpringElements = 14,
    kNodes = 16, kFixed = 17, kSupernode = 18, kPrescribed = 19, kDependent = 20,
    kGeometries = 22, kPoints = 23, kLines = 24, kSurfaces = 25, kShapes = 26, kBodies = 27, kSprings = 28,
    kSections = 30,
    kMaterials = 32, kElastic = 33, kAnisotropic = 34, kSpringDamper = 35, kOther = 36,
    kLoadCases = 38,
};

// Order matters: the entry at index i is report line i + 1, so ELEMENTS TOTAL at index 4 is
// kElements = 5. A label added or moved needs the same change in Line and kReportLines.
constexpr std::array<std::string_view, kReportLines> kLabels{
    "", "MODEL FILE", "LOG FILE", "",
    "ELEMENTS   TOTAL", "           TRUSS/BEAM", "           MEMBRANE", "           AXISYMETRIC SOLID",
    "           SHELL", "           MULTILAYER SHELL", "           COMPOSITE SHELL", "           CONTACT",
    "           SOLID", "           SPRING/DAMPER/MASS", "",
    "NODES      TOTAL", "           FIXED", "           SUPERNODE", "           PRESCRIBED DISPL.",
    "           LINEAR-DEPENDENT", "",
    "GEOMETRIES TOTAL", "           POINT", "           LINE", "           SURFACE", "           SHAPE",
    "           BODY", "           SPRING/DAMPER/MASS", "",
    "SECTIONS", "",
    "MATERIALS  TOTAL", "           ELASTIC", "           ANISOTROPIC", "           SPRING/DAMPER", "           OTHER",
    "",
    "LOADCASES  TOTAL", ""};

// The report line of each element family (0: not counted).
constexpr std::array<int, 12> kFamilyLine{0, kMembrane, kShell, kMultilayer, kSolid, kSolid, kContact,
                                          kAxisymmetric, kTrussBeam, kTrussBeam, kSpringElements, kSpringElements};

// A file name of text settings 4 (prefix), 7 (name) and EXTENSION joined, its first 44 characters.
std::string file_name(int extension) {
    // The joined name is 44 characters because PRSTAT puts it at column 35: counted from 1, it
    // ends at column 78, the full report width.
    std::string prefix(40, ' '), name(40, ' '), ext(10, ' ');
    GETC(4, prefix);
    GETC(7, name);
    GETC(extension, ext);
    std::string joined(44, ' ');
    JOIN3T(prefix, name, ext, joined);
    return joined;
}

struct Counts {
    std::array<int, kReportLines + 1> n{};  // by report line number
};

// Elements by family and nodes by boundary kind of the first superelement's
// mesh; false when the mesh or the model cannot be made current.
bool count_mesh(Counts& c) {
    int exists = 0, status = 0;
    EXSSEL(1, 0, exists, status);
    // Without a first superelement the mesh counts stay 0 and the result is still true, so that
    // the model's own counts are reported. CURSEL has not run yet, so there is no current item to
    // restore.
    if (status != 0 || exists == 0) return true;
    CURSEL(1, 0, status);
    if (status != 0) return false;
    NUMELM(c.n[kElements]);
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        int type = 0, family = 0;
        GELIDT(element, 207, type);
        DTDNSF(type, family, status);
        // Several families may share a line: 4 and 5 both add to SOLID. An element whose family is
        // out of range or maps to 0 appears only in the total, which NUMELM gives separately.
        if (family > 0 && family < static_cast<int>(kFamilyLine.size()) && kFamilyLine[static_cast<std::size_t>(family)] != 0)
            ++c.n[static_cast<std::size_t>(kFamilyLine[static_cast<std::size_t>(family)])];
    }
    int highest = 0;
    NUMNOD(c.n[kNodes], highest);
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        int record = NONE();
        GNODIP(node, 0, 2, record);
        // A node without a boundary record counts only in the total.
        if (record == NONE()) continue;
        int number = 0, reference = NONE();
        std::array<int, 6> codes{};
        GBNDDT(record, number, codes, reference);
        bool fixed = false, prescribed = false, dependent = false, supernode = false;
        // The flags gather all six codes first, so a node adds at most one to a line. Codes 1, 1,
        // 1, 2, 0, 0 add one to FIXED and one to PRESCRIBED, so these lines can sum to more than
        // the node total.
        for (const int code : codes) {
            fixed = fixed || code == 1;
            prescribed = prescribed || code == 2;
            dependent = dependent || code == 3;
            supernode = supernode || code >= 4;
        }
        c.n[kFixed] += fixed ? 1 : 0;
        c.n[kPrescribed] += prescribed ? 1 : 0;
        c.n[kDependent] += dependent ? 1 : 0;
        c.n[kSupernode] += supernode ? 1 : 0;
    }
    // CURSEL made the superelement current; count_model needs the model current again.
    CURAUX(1, status);
    return status == 0;
}

void count_model(Counts& c) {
    CNTPNT(c.n[kPoints]);
    ANTDAT(130, c.n[kLines]);
    ANTDAT(140, c.n[kSurfaces]);
    ANTDAT(150, c.n[kBodies]);
    ANTDAT(210, c.n[kSprings]);
    CNTSHP(c.n[kShapes]);
    // This sum relies on kPoints to kSprings being consecutive line numbers, and on all six counts
    // being filled in above.
    for (int line = kPoints; line <= kSprings; ++line) c.n[kGeometries] += c.n[static_cast<std::size_t>(line)];
    NUMSCT(c.n[kSections]);
    for (int m = GPTNXT(kMaterialType, 1); m != NONE(); m = GPTNXT(kMaterialType, m)) {
        int number = 0, kind = 0, nr = 0;
        std::array<float, 1> reals{};
        GMATP(m, number, kind, reals, nr);
        if (kind < 0) {
            PRIMSG(-507);
            MSGINT(kind);
            SYSERR("PRSTAT");
        }
        // Kind 28 is left out of the total as well as of OTHER. For the rest, kind 25 goes to
        // ANISOTROPIC, 14 to SPRING/DAMPER and 5 to OTHER, so the total equals the sum of the four
        // lines.
        if (kind == 28) continue;
        int line = kOther;
        if (kind == 1) line = kElastic;
        else if (kind >= 24 && kind <= 27) line = kAnisotropic;
        else if (kind >= 13 && kind <= 16) line = kSpringDamper;
        ++c.n[static_cast<std::size_t>(line)];
        ++c.n[kMaterials];
    }
    CNTLOD(213, c.n[kLoadCases]);
}

}  // namespace

void PRSTAT(int ILEVEL, int ISCR, int /*NLPAGE*/, std::string_view /*FORM*/, int /*NDEC*/) {
    Counts counts;
    std::array<std::string, kReportLines> lines;
    for (int i = 0; i < kReportLines; ++i) {
        lines[static_cast<std::size_t>(i)] = padded(kLabels[static_cast<std::size_t>(i)], kReportWidth);
    }
    put_text(lines[1], 35, file_name(15));
    put_text(lines[2], 35, file_name(17));
    if (ILEVEL >= 2) {
        // Counting comes before the table is started, so a failure here leaves no partial report.
        if (!count_mesh(counts)) return;
        count_model(counts);
    }
    ListingTable table(ISCR, "STATUS", 6, 6, {});
    table.start();
    for (int i = 1; i <= kReportLines; ++i) {
        const bool always = i <= 4 || i == kReportLines;
        const int count = counts.n[static_cast<std::size_t>(i)];
        if (!always && count == 0) continue;
        std::string& line = lines[static_cast<std::size_t>(i - 1)];
        if (!always) ITXFLD(line, 35, 48, count);
        // A false result from row ends the listing, and the remaining lines are not written.
        if (!table.row(line)) return;
    }
}

}  // namespace vantel
