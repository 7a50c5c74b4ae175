// The cross-section and material records of the interface file: the profile
// records with their general beam properties (GBEAMG) and plate thicknesses
// (GELTH), every material kind by its type code, and the name records
// (TDSECT, TDMATER, TDSETNAM) that carry an item's name and description.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "interface/writer/interface_writer.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_groups_internal.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/interface_records.h"
#include "support/mathlib.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using writer::put_record;
using writer::value_of;

// Writes sections and materials in the model's sequence, checking the stored word counts before a
// record goes out. WSECT picks the layout from a table by section kind, while WMAT gets the record
// name, the expected count and any special handling from material_kind. Both call WTDNAM for the
// item's name, which may change the current directory for a while but selects the caller's again
// before it writes. Data errors that can be reported leave out the one record; the others stop the
// run through SYSERR. Records too long for one piece go through put_long_record.
constexpr int kSectionType = 30;
constexpr int kMaterialType = 40;
constexpr int kSetType = 170;

// Items of sections and materials.
constexpr int kNameItem = 115;
constexpr int kTransformationItem = 3;
constexpr int kContinuationItem = 116;

// Name records: at most four description lines of 64 characters.
constexpr int kMostDescriptions = 4;
constexpr int kDescriptionChars = 64;
// Length of the name buffer for sections and materials; a set brings its own longer one.
constexpr int kShortName = 8;

// A real data word of the model as a count.
int rounded(float value) {
    // Not-a-number, infinity and huge values become -1, which callers treat as a count that cannot
    // be computed. The test must come first, as lround has no defined result for values out of
    // range. Rounding makes 2.9999 a 3 where a plain cast would give 2.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6f) return -1;
    return static_cast<int>(std::lround(value));
}

// --- Sections ----------------------------------------------------------------------------------

constexpr int kGeneralWords = 24;  // general property words before the dimensions
constexpr int kBeamGeneral = 1;
constexpr int kThickness = 8;

// N counts the section number as well, so only the first N - 1 entries of dim are used and the
// rest stay 0.
struct Profile {
    const char* name;
    int n;                    // N of the profile record
    std::array<int, 10> dim;  // dimension (from 1) written at positions 2, 3, ...
};

// Kinds 2 to 11 (kind 8, GELTH, is written apart).
const Profile* profile_of(int kind) {
    // The position in the table is the kind less 2, so the rows must keep their order; GELTH holds
    // the place of kind 8 although its dimensions are never looked up. GBARM swaps dimensions 2
    // and 3, and GDOBO swaps 3 and 5, between the model and the file.
    static const std::array<Profile, 10> kProfiles{{
        {"GPIPE", 6, {1, 2, 3, 4, 5}},
        {"GIORH", 9, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"GUSYI", 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"GCHAN", 9, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"GBOX", 8, {1, 2, 3, 4, 5, 6, 7}},
        {"GBARM", 6, {1, 3, 2, 4, 5}},
        {"GELTH", 2, {}},
        {"GTONP", 8, {1, 2, 3, 4, 5, 6, 7}},
        {"GLSEC", 8, {1, 2, 3, 4, 5, 6, 7}},
        {"GDOBO", 8, {1, 2, 5, 4, 3, 6, 7}},
    }};
    // A null result covers kind 1 too, so the caller has to deal with that kind first.
    if (kind < 2 || kind > 11) return nullptr;
    return &kProfiles[static_cast<std::size_t>(kind - 2)];
}

// The sections that some element refers to on one of its nodes, as the walk
// of GELMNT1 found them, else found in one walk of the elements on the first
// question.
class UsedSections {
public:
    bool used(int section) {
        // The elements are looked at only when somebody asks, and once at most: collect sets the
        // pointer before anything else.
        if (in_use_ == nullptr) collect();
        return in_use_->holds(section);
    }

private:
    void collect() {
        const writer::ElementDigest& elements = writer::elements_of_write();
        in_use_ = &own_;
        // The digest's sections are used only when they are known to have been gathered; an unset
        // digest must not be read as a model without used sections.
        if (elements.sections_known) {
            own_ = elements.sections;
            return;
        }
        ElementTableReader reader;
        for (const int element : elements.pointers) {
            reader.read(element);
            own_.note(reader.attribute_chain());
        }
    }
    const writer::SectionsInUse* in_use_ = nullptr;
    writer::SectionsInUse own_;
};

// GBEAMG of a section: its number, 0 and general words 1-14.
bool put_beam_general(int number, std::span<const float> reals, int count, std::span<float> VALUES, int IUNIT,
                      int IFORM, int& NREC, int& ISTAT) {
    VALUES[0] = value_of(number);
    VALUES[1] = 0.0f;
    // Words the section does not have are written as 0, so the record always has 16 values.
    for (int k = 0; k < 14; ++k) VALUES[static_cast<std::size_t>(2 + k)] = k < count ? reals[static_cast<std::size_t>(k)] : 0.0f;
    return put_record(IUNIT, IFORM, "GBEAMG", VALUES, 16, NREC, ISTAT);
}

// --- Materials -----------------------------------------------------------------------------------

// What a material's type code makes of its record.
enum class Special { None, Plastic, MorsselChain, MorssolTransformation, Tension, Matrix, TwoNode };

// A null name marks an unknown type code. EXPECTED counts the data words alone, without the
// material number that goes in front of them in the record.
struct MaterialKind {
    const char* name = nullptr;
    int expected = 0;  // data words; -1 when it cannot be computed
    Special special = Special::None;
};

// The kind of type code TYPE for the data words D (D[0] is D(1)) of COUNT words.
MaterialKind material_kind(int type, std::span<const float> D, int count) {
    // A word beyond the stored count reads as 0 instead of running past the data; the count check
    // after this then decides whether the record fits.
    const auto d = [&](int k) { return k <= count ? D[static_cast<std::size_t>(k - 1)] : 0.0f; };
    // For type 2 with a count of 3 in word 8 this gives 2 * 3 + 8 = 14 words. A count that could
    // not be rounded stays -1 through the formula.
    const auto with_n = [](int n, int times, int plus) { return n < 0 ? -1 : times * n + plus; };
    switch (type) {
    case 1: return {"MISOSEL", 5};
    case 2: case 3: case 4: case 5: return {"MISOPL", with_n(rounded(d(8)), 2, 8), Special::Plastic};
    case 29: return {"MISOPL", 14};
    case 30: return {"MISOPL", 16};
    case 7: return {"MISOHL", 5};
    case 8: return {"MISOHNL", 6};
    case 9: return {"MISOEML", 1};
    case 10: return {"MISOAL", 7};
    case 24: return {"MORSMEL", 16};
    case 26: return {"MORSSEL", 5, Special::MorsselChain};
    case 27: return {"MORSSOL", 28, Special::MorssolTransformation};
    case 17: return {"MISTEL", 9};
    case 18: case 19: case 20: case 21: case 22: return {"MTENONL", with_n(rounded(d(12)), 2, 13), Special::Tension};
    case 23: return {"MTEMP", with_n(rounded(d(1)), 2, 1)};
    case 13: return {"MAXSPR", 1};
    case 14: return {"MAXDMP", 1};
    case 15: case 16: case 34: {
        const int n = rounded(d(2));
        const char* name = type == 15 ? "MGSPRNG" : type == 16 ? "MGDAMP" : "MGMASS";
        // Two leading words and the packed triangle: n = 3 gives 6 + 2 = 8, n = 6 gives 21 + 2 =
        // 23. The limit of 100 keeps the product small for nonsense input.
        return {name, n < 0 || n > 100 ? -1 : n * (n + 1) / 2 + 2, Special::Matrix};
    }
    case 31: case 32: case 35: case 36: {
        // The size is the sum of the degrees of freedom of the two ends. Two ends of 6 give k = 12
        // and 78 + 3 = 81 words.
        const int k = rounded(d(2) + d(3));
        const char* name = type == 35 ? "MGLMASS" : type == 36 ? "MGLDAMP" : "MSHGLSP";
        return {name, k < 0 || k > 100 ? -1 : k * (k + 1) / 2 + 3, Special::TwoNode};
    }
    case 33: return {"MCNT", 4};
    default: return {};
    }
}

// Whether COUNT stored data words fit the kind of type code TYPE.
bool count_fits(int type, const MaterialKind& kind, int count) {
    // Must precede the other tests: a plastic material with expected -1 would otherwise pass count
    // >= expected.
    if (kind.expected < 0) return false;
    if (count == kind.expected) return true;
    switch (type) {
    // Extra words are accepted for these types but not written, since WMAT copies only the
    // expected number.
    case 2: case 3: case 4: case 5: return count >= kind.expected;
    // Room for the largest matrix, n = 6, is accepted for a smaller one too: with n = 3 only the
    // first 8 of the 23 words are used.
    case 15: case 16: case 34: return count == 23;
    // The same for two ends with 12 degrees of freedom in all.
    case 31: case 32: case 35: case 36: return count == 81;
    default: return false;
    }
}

// The attribute holds only because SYSERR does not return; callers go on as if the count were
// right after this call.
[[noreturn]] void wrong_count() {
    WRIMSG(-10);
    SYSERR("WMAT");
}

// The packed lower triangle (column by column) of a symmetric N x N matrix
// replaced by that of its inverse; false when the matrix is singular.
bool invert_packed(std::span<float> packed, int n) {
    // MATINV works on a full matrix, so the triangle is unpacked into a full one, inverted and
    // packed again. PACKED must hold n (n + 1) / 2 values.
    std::vector<float> full(static_cast<std::size_t>(n * n)), inverse(full.size()), work(static_cast<std::size_t>(n * (n + 2)));
    const auto at = [n](int i, int j) { return static_cast<std::size_t>(i + n * j); };
    std::size_t p = 0;
    for (int j = 0; j < n; ++j) {
        // Each stored value fills both mirror places. For n = 3 the order is 11, 21, 31, 22, 32,
        // 33, and the loop that packs the inverse must run in the same order.
        for (int i = j; i < n; ++i, ++p) full[at(i, j)] = full[at(j, i)] = packed[p];
    }
    std::vector<int> pivots(static_cast<std::size_t>(n));
    int error = 0;
    MATINV(full, n, inverse, work, pivots, error);
    // Leaves before PACKED is touched, so it still holds the original matrix on failure.
    if (error != 0) return false;
    p = 0;
    for (int j = 0; j < n; ++j) {
        for (int i = j; i < n; ++i, ++p) packed[p] = inverse[at(i, j)];
    }
    return true;
}

// MORSSEL with its continuation records: the number, the 5 words and the
// 21 words of each continuation record in chain order, as one logical record.
bool put_morssel(int material, int number, std::span<const float> D, std::span<float> VALUES, int MAXVAL, int IUNIT,
                 int IFORM, int& NREC, int& ISTAT) {
    std::vector<float> all{value_of(number)};
    // Takes five words without a test: WMAT has already matched the count with the 5 expected.
    all.insert(all.end(), D.begin(), D.begin() + 5);
    // A chain cannot have more links than there are materials, so the total serves as the limit on
    // steps.
    int left = 0;
    NUMMAT(left);
    std::array<float, 22> words{};
    int next = NONE();
    for (GMATIP(material, kContinuationItem, next); next != NONE(); GMATIP(next, kContinuationItem, next)) {
        if (left-- <= 0) SYSERR("WMAT");  // a chain that returns on itself
        // Goes in as the room in words and comes back as the number of words, so it has to be set
        // again for each link.
        int cnumber = 0, ctype = 0, ccount = static_cast<int>(words.size());
        GMATP(next, cnumber, ctype, words, ccount);
        // Each link must be a continuation record of type 28 with exactly 21 words. Two links make
        // 1 + 5 + 42 = 48 values.
        if (ctype != 28 || ccount != 21) wrong_count();
        all.insert(all.end(), words.begin(), words.begin() + 21);
    }
    return writer::put_long_record(IUNIT, IFORM, "MORSSEL", all, VALUES, writer::piece_of(MAXVAL), NREC, ISTAT);
}

}  // namespace

// --- Shared by the groups -----------------------------------------------------------------------

namespace writer {

// PIECE must be positive, or the loop would make no progress, and BUFFER must hold that many
// values. Only the first piece carries the name; an empty name marks those that continue it. 48
// values in pieces of 20 go out as 20, 20 and 8.
bool put_long_record(int IUNIT, int IFORM, std::string_view NAME, std::span<const float> ALL, std::span<float> BUFFER,
                     int PIECE, int& NREC, int& ISTAT) {
    const int total = static_cast<int>(ALL.size());
    int first = 0;
    // The test is at the end so that an empty list still writes its named record, with the count
    // raised to 1.
    do {
        const int n = std::min(PIECE, total - first);
        std::copy_n(ALL.begin() + first, n, BUFFER.begin());
        if (!put_record(IUNIT, IFORM, first == 0 ? NAME : std::string_view(), BUFFER, std::max(n, 1), NREC, ISTAT))
            return false;
        first += n;
    } while (first < total);
    return true;
}

}  // namespace writer

// --- Name records -------------------------------------------------------------------------------

void WTDNAM(int ISUTP, int ISUIN, std::string_view /*PROGNM*/, std::string& NAMBUF, int NAMLEN, int& NCHAR, int NUMBER,
            int ITYPE, std::span<float> VALUES, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    const char* record_name = nullptr;
    switch (ITYPE) {
    case kSectionType: record_name = "TDSECT"; break;
    case kMaterialType: record_name = "TDMATER"; break;
    case kSetType: record_name = "TDSETNAM"; break;
    default:
        MSGPUT("UNKNOWN NAME TYPE : $$$$$$$$$");
        MSGINT(ITYPE);
        MSGUSE(3);
        // A wrong type is reported to the caller through the status, before any directory is
        // changed.
        ISTAT = -1;
        return;
    }
    // A set is found by its name, given in NAMBUF.
    const std::string set_name = ITYPE == kSetType ? NAMBUF.substr(0, static_cast<std::size_t>(std::max(NCHAR, 0))) : "";

    // Names live in the model's main directory; an item made only in the
    // superelement's selection has its name there.
    const auto find_name = [&] {
        int item = NONE(), name = NONE(), flag = 0;
        switch (ITYPE) {
        case kSectionType:
            // Sections and materials are looked up by number and lead to their name through the
            // name item. Each lookup may end in NONE, which only means that this directory does
            // not have it.
            GKYSCT(NUMBER, item);
            if (item != NONE()) GSCTIP(item, kNameItem, name);
            break;
        case kMaterialType:
            GKYMAT(NUMBER, item);
            if (item != NONE()) GMATIP(item, kNameItem, name);
            break;
        default:
            // Other types have already returned above, so this branch is for sets alone. An empty
            // name is not looked up.
            if (!set_name.empty()) GPENAM(set_name, static_cast<int>(set_name.size()), name, flag);
            break;
        }
        return name;
    };
    // The name text and its description lines, read in the directory where
    // the name was found.
    std::vector<std::string> lines;
    const auto read_name = [&](int name) {
        // This overwrites the name the caller passed in, which is why the set name was copied
        // before: the search may still need it.
        NAMBUF.assign(static_cast<std::size_t>(NAMLEN), ' ');
        NCHAR = NAMLEN;
        GDANAM(name, NAMBUF, NCHAR);
        // The first line is the name, padded to the full width of 64; NCHAR keeps the real length
        // for the record and the caller.
        lines.push_back(padded(NAMBUF.substr(0, static_cast<std::size_t>(std::max(NCHAR, 0))), kDescriptionChars));
        int description = NONE();
        GNMDES(name, description);
        // Descriptions are chained, and the limit of four also ends a chain that would go on
        // longer.
        for (int k = 0; k < kMostDescriptions && description != NONE(); ++k) {
            std::string text(kDescriptionChars, ' ');
            int nchar = kDescriptionChars, next = NONE();
            GDADES(description, text, nchar, next);
            lines.push_back(padded(text, kDescriptionChars));
            description = next;
        }
    };
    int status = 0;
    CURAUX(1, status);
    // If the main directory cannot be reached the search there is skipped, and the one in the
    // selection below still gets its chance.
    int name = status == 0 ? find_name() : NONE();
    if (name != NONE()) read_name(name);
    // Done whether or not a name was found, because the caller goes on reading its sections,
    // materials or sets in the selection.
    CURSEL(ISUTP, ISUIN, status);
    if (name == NONE()) {
        name = find_name();
        if (name != NONE()) read_name(name);
    }
    // An item without a name is no error: no record is written and the status is left alone. NCHAR
    // 0 tells the caller so, and WMAT then reports the material by number.
    if (name == NONE()) {
        NCHAR = 0;
        return;
    }
    // The name line itself is not a description.
    const int described = static_cast<int>(lines.size()) - 1;

    VALUES[0] = 4.0f;
    VALUES[1] = value_of(NUMBER);
    // The line count and length in one number: a name of 5 characters gives 105, and two
    // description lines give 264 in the next value, or 0 when there are none.
    VALUES[2] = value_of(100 + std::clamp(NCHAR, 0, kDescriptionChars));
    VALUES[3] = value_of(described > 0 ? 100 * described + kDescriptionChars : 0);
    // Text lines go with the values, so WRIREC is called directly and a failure has to be reported
    // here.
    WRIREC(IUNIT, IFORM, record_name, VALUES, 4, lines, NREC, ISTAT);
    if (ISTAT != 0) writer::report_failed_write(ISTAT);
}

// --- Sections ------------------------------------------------------------------------------------

void WSECT(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC,
           int& ISTAT) {
    int count = 0;
    NUMSCT(count);
    if (count <= 0) return;
    int isutp = 0, isuin = 0, status = 0;
    WHCSEL(isutp, isuin, status);
    std::vector<float> reals(static_cast<std::size_t>(std::max(MAXVAL - 1, 1)));
    UsedSections used;
    bool thickness_reported = false;
    for (int k = 1; k <= count; ++k) {
        int section = NONE();
        GSQSCT(k, section);
        // NR goes in as the room in words and comes back as the number stored, so it is set anew
        // for each section.
        int number = 0, kind = 0, integer = 0, nr = MAXVAL - 1;
        GSCTP(section, number, kind, integer, reals, nr);
        // Kind 1 has general properties but no profile, so GBEAMG is its only record; it gets no
        // name record.
        if (kind == kBeamGeneral) {
            if (!put_beam_general(number, reals, nr, VALUES, IUNIT, IFORM, NREC, ISTAT)) return;
            continue;
        }
        const Profile* profile = profile_of(kind);
        if (profile == nullptr) SYSERR("WSECT");
        if (kind == kThickness) {
            // A plate thickness is a single word without general properties, so it must be handled
            // before the count check for profiles.
            if (nr != 1) SYSERR("WSECT");
            VALUES[0] = value_of(number);
            VALUES[1] = reals[0];
            if (!put_record(IUNIT, IFORM, profile->name, VALUES, 2, NREC, ISTAT)) return;
            // The record is written in any case. The message comes once per call and only for a
            // section some element uses; that question stands last because it may cost a walk over
            // all elements.
            if (reals[0] <= 0.0f && !thickness_reported && used.used(section)) {
                WRIMSG(-40);
                MSGUSE(1);
                thickness_reported = true;
            }
            continue;
        }
        // General words plus N - 1 dimensions: GPIPE with N = 6 needs 24 + 5 = 29 words.
        if (nr != kGeneralWords - 1 + profile->n) SYSERR("WSECT");
        VALUES[0] = value_of(number);
        // Position 2 of GBARM takes dimension 3, which is reals[24 + 3 - 1], the 27th word.
        for (int i = 1; i < profile->n; ++i)
            VALUES[static_cast<std::size_t>(i)] =
                reals[static_cast<std::size_t>(kGeneralWords + profile->dim[static_cast<std::size_t>(i - 1)] - 1)];
        if (!put_record(IUNIT, IFORM, profile->name, VALUES, profile->n, NREC, ISTAT)) return;
        // Uses the same VALUES buffer, so the profile record must have been put first. The reals
        // are still intact.
        if (!put_beam_general(number, reals, nr, VALUES, IUNIT, IFORM, NREC, ISTAT)) return;
        // WTDNAM overwrites the buffer with the name it finds, so each section starts with a fresh
        // one.
        std::string name(kShortName, ' ');
        int nchar = 0;
        WTDNAM(isutp, isuin, PROGNM, name, kShortName, nchar, number, kSectionType, VALUES, IUNIT, IFORM, NREC, ISTAT);
        if (ISTAT != 0) return;
    }
}

// --- Materials -----------------------------------------------------------------------------------

void WMAT(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC, int& ISTAT) {
    int count = 0;
    NUMMAT(count);
    if (count <= 0) return;
    int isutp = 0, isuin = 0, status = 0;
    WHCSEL(isutp, isuin, status);
    std::vector<float> data(static_cast<std::size_t>(std::max(MAXVAL - 1, 1)));
    bool singular_reported = false;
    for (int k = 1; k <= count; ++k) {
        int material = NONE();
        GSQMAT(k, material);
        int number = 0, type = 0, nd = MAXVAL - 1;
        GMATP(material, number, type, data, nd);
        // Continuation records are written inside the record they continue.
        if (type == 28) continue;

        std::string name(kShortName, ' ');
        int nchar = 0;
        // The name goes out before the data is checked, so a material whose record is left out
        // below still has its name record. The name is also needed for the messages.
        WTDNAM(isutp, isuin, PROGNM, name, kShortName, nchar, number, kMaterialType, VALUES, IUNIT, IFORM, NREC,
               ISTAT);
        if (ISTAT != 0) return;

        const MaterialKind kind = material_kind(type, data, nd);
        if (kind.name == nullptr) SYSERR("WMAT");
        // Counts from 1 like the word numbers in material_kind, so D(1) is data[0].
        const auto D = [&](int i) -> float& { return data[static_cast<std::size_t>(i - 1)]; };

        // Sizes a user can give wrongly: reported, the record left out.
        if (type == 15) {
            // Must come before count_fits, which would stop the run for a size that cannot be
            // computed; here only the one material is dropped.
            const int n = rounded(nd >= 2 ? D(2) : 0.0f);
            if (n < 1 || n > 6) {
                WRIMSG(-26);
                MSGINT(n);
                MSGUSE(2);
                continue;
            }
        }
        if (kind.special == Special::TwoNode) {
            // The sum is rounded as a whole, as material_kind does, so both arrive at the same
            // size.
            const int dofs = rounded((nd >= 2 ? D(2) : 0.0f) + (nd >= 3 ? D(3) : 0.0f));
            if (dofs < 2 || dofs > 12) {
                WRIMSG(-36);
                MSGTXT(type == 35 ? "MASS" : type == 36 ? "DAMPER" : "SPRING");
                MSGINT(dofs);
                MSGUSE(2);
                continue;
            }
        }
        // The count is tested first, so word 9 is judged only when it was stored. A value outside
        // 0 to 1 stops the run.
        if (type == 21 && (nd < 9 || D(9) < 0.0f || D(9) > 1.0f)) {
            WRIMSG(-22);
            SYSERR("WMAT");
        }
        if (!count_fits(type, kind, nd)) wrong_count();
        // One place for the number in front and one for the transformation number that MORSSOL
        // adds at the end: 28 words need 30 places.
        if (kind.expected + 2 > MAXVAL) wrong_count();

        int n = 1 + kind.expected;
        VALUES[0] = value_of(number);
        // Only the expected words are copied, so surplus stored words never reach the record.
        std::copy_n(data.begin(), kind.expected, VALUES.begin() + 1);
        switch (kind.special) {
        // The first data word gives way to a code made from the type: 2 to 5 become 1 to 4. Types
        // 29 and 30 share the record name but keep their own first word.
        case Special::Plastic: VALUES[1] = value_of(type - 1); break;
        // Types 18 to 22 become 1 to 5 in the same way.
        case Special::Tension: VALUES[1] = value_of(type - 17); break;
        case Special::MorssolTransformation: {
            int transformation = NONE();
            GMATIP(material, kTransformationItem, transformation);
            // Stays 0 when the material has no transformation, so the record is 30 values long in
            // either case.
            int tnumber = 0;
            if (transformation != NONE()) {
                std::array<float, 12> reals{};
                GTRNMX(transformation, tnumber, reals);
            }
            VALUES[static_cast<std::size_t>(n)] = value_of(tnumber);
            ++n;
            break;
        }
        case Special::Matrix: {
            // Number, n, the packed matrix: D(1) is not written.
            const int dofs = rounded(D(2));
            const int packed = dofs * (dofs + 1) / 2;
            VALUES[1] = value_of(dofs);
            // Shifts the matrix one place forward over the earlier copy, which still had both
            // leading words. For n = 3 the record is number, 3 and six values: 8 in all.
            std::copy_n(data.begin() + 2, packed, VALUES.begin() + 2);
            n = packed + 2;
            // A flexibility given for a spring is written as its stiffness.
            if (type == 15 && D(1) > 0.0f && !invert_packed(VALUES.subspan(2, static_cast<std::size_t>(packed)), dofs)) {
                MSGPUT("FLEXIBILITY MATRIX OF MATERIAL $$$$$$$$ CANNOT BE INVERTED");
                if (nchar > 0) {
                    MSGTXT(name.substr(0, static_cast<std::size_t>(nchar)));
                } else {
                    MSGINT(number);
                }
                MSGUSE(2);
                // The message above names each singular material; this general one comes once per
                // call.
                if (!singular_reported) {
                    WRIMSG(-20);
                    MSGUSE(2);
                    singular_reported = true;
                }
                // Goes on with the next material, so no record with an uninverted matrix is
                // written.
                continue;
            }
            break;
        }
        case Special::MorsselChain:
            // Takes the words from data, not from VALUES, which it uses as the buffer for the
            // pieces. It writes the whole record itself, so the put below is skipped.
            if (!put_morssel(material, number, data, VALUES, MAXVAL, IUNIT, IFORM, NREC, ISTAT)) return;
            continue;
        // The two-node kinds also come here: their three leading words and the matrix are written
        // as stored.
        default: break;
        }
        if (!put_record(IUNIT, IFORM, kind.name, VALUES, n, NREC, ISTAT)) return;
    }
}

}  // namespace vantel
