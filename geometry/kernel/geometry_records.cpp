/*
 * Turns reads and writes of geometric records into bounded word accesses in the buffer pool, so
 * that callers name item codes and not positions. A call by item code looks the code up in the
 * table of its record type, which gives a word; get_word or put_word then fetches the record
 * through bring and makes the access within the length found there. Readers that return several
 * fields take them from one record address and do not fetch again for each word. Name look-ups
 * first check that the model declares name records, and virtual arrays are read between a fix and
 * a release.
 */
#include "geometry/kernel/geometry_records.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace geometry_words {

// A negative length counts as unknown here and is replaced by the bound. With bound 25, a length
// of 40 gives 25, 18 stays 18 and -1 gives 25. With bound 0 the length passes on exactly as BUFDAT
// gave it.
Record bring(int type, int ip, int bound) {
    Record r;
    BUFDAT(type, ip, r.a, r.len);
    if (bound > 0 && (r.len < 0 || r.len > bound)) r.len = bound;
    return r;
}

// Fetches the record anew for each call and keeps no address afterwards. A caller that needs
// several words of one record does better with a single bring and its own reads.
int get_word(int type, int ip, int bound, int word) {
    const Record r = bring(type, ip, bound);
    int v = 0;
    GEI4VA(r.a, word, r.len, v);
    return v;
}

void put_word(int type, int ip, int bound, int word, int value) {
    const Record r = bring(type, ip, bound);
    PUI4VA(r.a, word, r.len, value);
}

// Bound 0 switches off the limit in bring, so the instance's own length alone governs the access.
int get_word(int type, int ip, int word) { return get_word(type, ip, 0, word); }
void put_word(int type, int ip, int word, int value) { put_word(type, ip, 0, word, value); }

std::vector<int> array_items(int array, int number) {
    std::vector<int> items;
    if (array == NONE() || number < 1) return items;
    // FIXARR fills in the slot, which is the handle for the read and the release. When it fails
    // nothing is fixed, so the early return below owes no RELARR; past that point the release must
    // be reached.
    int slot = 0;
    int status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return items;
    // The list gets its full size before GAPARR writes into it, and starts as NONE so that an
    // entry left unwritten reads as no reference and not as record 0.
    items.assign(static_cast<std::size_t>(number), NONE());
    GAPARR(slot, 1, items, number, status);
    RELARR(array, slot, status);
    return items;
}

void illegal_value(std::string_view name, int value, std::string_view routine) {
    SPGMSG(-12);
    MSGTXT(name);
    MSGINT(value);
    SYSERR(routine);
}

}  // namespace geometry_words

namespace {

using namespace geometry_words;

// Record type of the name records, which names_declared asks GETTYP about.
constexpr int kNameType = 190;

// One accepted item code and the word that holds its reference.
struct CodeWord {
    int code;
    // Counted from 0, so the name reference under code 115 sits in word 0 of the record.
    int word;
};

// Points have one table for both directions, so PPNTIP accepts each code that GPNTIP does, the
// name (115) included. Lines, surfaces and bodies have a shorter table for puts.
constexpr std::array<CodeWord, 12> kPointCodes{{{115, 0}, {5, 1}, {137, 5}, {3, 7}, {134, 8}, {113, 9},
                                                 {100, 10}, {114, 11}, {135, 12}, {136, 13}, {60, 14}, {61, 15}}};
constexpr std::array<CodeWord, 13> kLineGetCodes{{{115, 0}, {2, 17}, {3, 19}, {7, 20}, {8, 21}, {10, 22},
                                                   {137, 23}, {113, 24}, {100, 25}, {114, 26}, {135, 27},
                                                   {136, 28}, {62, 29}}};
// Codes 115 and 137 can be read from a line but not put through this table. A word number that
// appears in both line tables has to stay the same in both, or a put would land where the get does
// not look.
constexpr std::array<CodeWord, 11> kLinePutCodes{{{2, 17}, {3, 19}, {7, 20}, {8, 21}, {10, 22}, {113, 24},
                                                   {100, 25}, {114, 26}, {135, 27}, {136, 28}, {62, 29}}};
constexpr std::array<CodeWord, 13> kSurfaceGetCodes{{{115, 0}, {137, 9}, {3, 12}, {7, 13}, {138, 14}, {8, 15},
                                                      {102, 16}, {113, 17}, {100, 18}, {114, 19}, {135, 20},
                                                      {136, 21}, {63, 22}}};
// Leaves out 115 and 138, which the get table of surfaces has.
constexpr std::array<CodeWord, 11> kSurfacePutCodes{{{137, 9}, {3, 12}, {7, 13}, {8, 15}, {102, 16}, {113, 17},
                                                      {100, 18}, {114, 19}, {135, 20}, {136, 21}, {63, 22}}};
constexpr std::array<CodeWord, 10> kBodyGetCodes{{{115, 0}, {137, 5}, {3, 7}, {7, 8}, {113, 9}, {100, 10},
                                                   {114, 11}, {135, 12}, {136, 13}, {64, 16}}};
// Leaves out 115 and 114, so a body's name and referrer sequence cannot be put by item code.
constexpr std::array<CodeWord, 8> kBodyPutCodes{{{137, 5}, {3, 7}, {7, 8}, {113, 9}, {100, 10}, {135, 12},
                                                  {136, 13}, {64, 16}}};

// The word of CODE, or the illegal-code stop naming ROUTINE.
int word_of(std::span<const CodeWord> codes, int code, std::string_view routine) {
    for (const CodeWord& c : codes) {
        if (c.code == code) return c.word;
    }
    // Does not return, which is why the function needs no value after the loop.
    illegal_value("LIP", code, routine);
}

void get_by_code(int type, int bound, std::span<const CodeWord> codes, int ip, int code, int& value,
                 std::string_view routine) {
    const int word = word_of(codes, code, routine);
    value = get_word(type, ip, bound, word);
}

void put_by_code(int type, int bound, std::span<const CodeWord> codes, int ip, int code, int value,
                 std::string_view routine) {
    // The code is resolved before the record is fetched, so an illegal code stops the run with
    // nothing written.
    const int word = word_of(codes, code, routine);
    put_word(type, ip, bound, word, value);
}

}  // namespace

// Unlike word_of, an unknown code is an answer here and not an error. Type 130 with code 62 gives
// 29, while type 130 with code 9 gives -1. The get tables are used, so a word found here is not
// necessarily open to a put.
int geometry_words::item_code_word(int type, int code) {
    std::span<const CodeWord> codes;
    switch (type) {
    case kPointType: codes = kPointCodes; break;
    case kLineType: codes = kLineGetCodes; break;
    case kSurfaceType: codes = kSurfaceGetCodes; break;
    case kBodyType: codes = kBodyGetCodes; break;
    default: return -1;
    }
    for (const CodeWord& c : codes) {
        if (c.code == code) return c.word;
    }
    return -1;
}

// --- Get and put by item code -----------------------------------------------------------

void GPNTIP(int IP, int ICODE, int& IVAL) { get_by_code(kPointType, kPointBound, kPointCodes, IP, ICODE, IVAL, "GPNTIP"); }
void PPNTIP(int IP, int ICODE, int IVAL) { put_by_code(kPointType, kPointBound, kPointCodes, IP, ICODE, IVAL, "PPNTIP"); }
void GIPLIN(int IP, int ICODE, int& IVAL) { get_by_code(kLineType, 0, kLineGetCodes, IP, ICODE, IVAL, "GIPLIN"); }
void SLINIP(int IP, int ICODE, int IVAL) { put_by_code(kLineType, 0, kLinePutCodes, IP, ICODE, IVAL, "SLINIP"); }
void GSURIP(int IP, int ICODE, int& IVAL) {
    get_by_code(kSurfaceType, kSurfaceBound, kSurfaceGetCodes, IP, ICODE, IVAL, "GSURIP");
}
void PSURIL(int IP, int ICODE, int IVAL) {
    put_by_code(kSurfaceType, kSurfaceBound, kSurfacePutCodes, IP, ICODE, IVAL, "PSURIP");
}
void GBODIP(int IP, int ICODE, int& IVAL) { get_by_code(kBodyType, 0, kBodyGetCodes, IP, ICODE, IVAL, "GBODIP"); }
void PBODIL(int IP, int ICODE, int IVAL) { put_by_code(kBodyType, 0, kBodyPutCodes, IP, ICODE, IVAL, "PBODIP"); }

// --- Fixed-field readers ------------------------------------------------------------------

void GPNTCO(int IP, std::span<float> XYZ) {
    const Record r = bring(kPointType, IP, kPointBound);
    GEREAR(r.a, kPointCoordinates, r.len, XYZ, 3);
}

void point_name_and_coordinates(int IP, int& NAME, std::span<float> XYZ) {
    const Record r = bring(kPointType, IP, kPointBound);
    point_name_and_coordinates_at(r.a, r.len, NAME, XYZ);
}

void point_name_and_coordinates_at(int A, int LEN, int& NAME, std::span<float> XYZ) {
    // Applies the same limit as bring, because here the caller fetched the record and passes the
    // raw length: 30 or -1 becomes 25, and 20 stays.
    const int len = LEN < 0 || LEN > kPointBound ? kPointBound : LEN;
    GEI4VA(A, word_of(kPointCodes, 115, "GPNTIP"), len, NAME);
    GEREAR(A, kPointCoordinates, len, XYZ, 3);
}

void GEPLIN(int IP, int& IPS, int& IPE) {
    const Record r = bring(kLineType, IP, kLineBound);
    GEI4VA(r.a, kLineStart, r.len, IPS);
    GEI4VA(r.a, kLineEnd, r.len, IPE);
}

void GLINCV(int IP, int& ICURV, int& IWORD, float& T1, float& T2) {
    const Record r = bring(kLineType, IP, 0);
    GEI4VA(r.a, kLineCurve, r.len, ICURV);
    GEINVA(r.a, kLineCurveWord, r.len, IWORD);
    GEREVA(r.a, kLineFirstParameter, r.len, T1);
    GEREVA(r.a, kLineLastParameter, r.len, T2);
}

// ISEG must have room for two entries and TSEG for four. The curve word that GLINCV also returns
// is dropped.
void GLINSG(int IP, std::span<int> ISEG, std::span<float> TSEG) {
    int curve = NONE();
    int word = 0;
    float t1 = 0.0f;
    float t2 = 0.0f;
    GLINCV(IP, curve, word, t1, t2);
    ISEG[0] = curve;
    ISEG[1] = NONE();
    TSEG[0] = t1;
    TSEG[1] = 0.0f;
    TSEG[2] = t2;
    TSEG[3] = 0.0f;
}

// Writes word 29 directly, without a table search. The constant must agree with the entry for code
// 62 in the line tables, since GIPLIN reads the same chain head through them.
void PLDLIN(int IP, int IVAL) { put_word(kLineType, IP, 0, kLineLoadChain, IVAL); }

void GDVLIN(int IP, int& NEL, int& IDIST, float& FACT, int& IPDIST) {
    const Record r = bring(kLineType, IP, 0);
    int kind = 0;
    GEINVA(r.a, kLineKind, r.len, kind);
    // A node-line has its element count derived from its nodes: 9 nodes give 8 elements, or 4 when
    // the half-count word is not 0. Other kinds store the count in a word of their own.
    if (kind == kNodeLineKind) {
        int nodes = 0;
        int half = 0;
        GEINVA(r.a, kLineNodeCount, r.len, nodes);
        GEINVA(r.a, kLineHalfCount, r.len, half);
        NEL = half != 0 ? (nodes - 1) / 2 : nodes - 1;
    } else {
        GEINVA(r.a, kLineElements, r.len, NEL);
    }
    GEINVA(r.a, kLineDistribution, r.len, IDIST);
    GEREVA(r.a, kLineDistributionFactor, r.len, FACT);
    GEI4VA(r.a, kLineDistributionRecord, r.len, IPDIST);
}

void GSURLN(int IP, int& IPLINS, int& IB2, int& IB1, int& IPROJ, int& NB, int& NLIN) {
    const Record r = bring(kSurfaceType, IP, kSurfaceBound);
    GEI4VA(r.a, kSurfaceLines, r.len, IPLINS);
    GEI4VA(r.a, kSurfaceDescription2, r.len, IB2);
    GEI4VA(r.a, kSurfaceDescription1, r.len, IB1);
    GEI4VA(r.a, kSurfaceProjection, r.len, IPROJ);
    GEINVA(r.a, kSurfaceDescriptionCount, r.len, NB);
    GEINVA(r.a, kSurfaceLineCount, r.len, NLIN);
}

void GBODSF(int IP, int& INAME, int& IW6, int& IW2, int& IW3, int& IPSURF, int& NSURF) {
    const Record r = bring(kBodyType, IP, 0);
    GEI4VA(r.a, kBodyName, r.len, INAME);
    GEINVA(r.a, kBodyWord6, r.len, IW6);
    GEINVA(r.a, kBodyWord2, r.len, IW2);
    GEINVA(r.a, kBodyWord3, r.len, IW3);
    GEI4VA(r.a, kBodySurfaces, r.len, IPSURF);
    GEINVA(r.a, kBodySurfaceCount, r.len, NSURF);
}

// Calls BUFDAT itself because bring would turn a negative length into the bound, whereas here a
// negative length has to stop the run. IPNT needs room for 3 values, IVAL and RVAL for 10 each;
// the last real sits in word 25, just inside the bound of 26.
void GSHPP(int IP, int& INAME, int& KIND, std::span<int> IPNT, std::span<int> IVAL, std::span<float> RVAL) {
    int a = 0;
    int len = 0;
    BUFDAT(kShapeType, IP, a, len);
    if (len < 0) {
        SPGMSG(-10);
        SYSERR("GSHPP");
    }
    len = std::min(len, kShapeBound);
    GEI4VA(a, 0, len, INAME);
    GEINVA(a, kShapeKind, len, KIND);
    GEI4AR(a, kShapePoints, len, IPNT, 3);
    GEINAR(a, kShapeIntegers, len, IVAL, 10);
    GEREAR(a, kShapeReals, len, RVAL, 10);
}

// --- Names and crack arrays ------------------------------------------------------------------

void FNDNAM(std::string_view NAME, int NCH, int& IP, int& ITYPE) {
    int name = NONE();
    find_named(NAME, NCH, IP, ITYPE, name);
}

namespace {

// Whether name records can be: not where no model is open, nor where the
// model declares no name records.
bool names_declared() {
    // Starts as not found, so the answer is no unless GETTYP reports the type.
    int notfound = 1;
    bool var = false, self = false, links = false, tree = false;
    int nkeys = 0, split = 0;
    GETTYP(kNameType, notfound, var, self, links, tree, nkeys, split);
    return notfound == 0;
}

}  // namespace

// The results are set to not defined before anything can return, so callers may test IP or
// NAME_RECORD on every path. GNAMP is asked only for a name record that was really found.
void find_named(std::string_view NAME, int NCH, int& IP, int& ITYPE, int& NAME_RECORD) {
    IP = NONE();
    ITYPE = -1;
    NAME_RECORD = NONE();
    if (!names_declared()) return;
    int flag = 0;
    GPENAM(NAME, NCH, NAME_RECORD, flag);
    if (NAME_RECORD != NONE()) GNAMP(NAME_RECORD, ITYPE, IP);
}

void find_named(std::string_view NAME, int NCH, int& IP, int& ITYPE, int& NAME_RECORD, std::string& TEXT,
                int& NCHAR) {
    IP = NONE();
    ITYPE = -1;
    NAME_RECORD = NONE();
    // One call to find_name delivers record, item and text together. When it is skipped, TEXT and
    // NCHAR keep what the caller put in them.
    if (names_declared()) find_name(NAME, NCH, NAME_RECORD, ITYPE, IP, TEXT, NCHAR);
}

// If the array cannot be fixed, VAL is left as it was and IERR holds the status of FIXARR.
// Otherwise IERR ends up as the status of the release, so VAL is to be used only after checking
// IERR.
void GNPCRC(int IPARR, int I, float& VAL, int& IERR) {
    if (IPARR == NONE()) SYSERR("GNPCRC");
    int array = IPARR;
    int slot = 0;
    FIXARR(kArrayType, array, slot, IERR);
    if (IERR != 0) return;
    GERARR(slot, I, VAL);
    RELARR(array, slot, IERR);
}

}  // namespace vantel
