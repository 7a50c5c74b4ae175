#include "geometry/commands/point_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "crack/definitions/model_extents.h"
#include "display/drawing/display_state.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/model_drawing.h"
#include "frame/name_counters.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_commands.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "support/box_table.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace geometry_words;

constexpr int kNameType = 190;
constexpr int kSearchKey = 1;
// Words of the point record that this file alone gives meaning to (the
// others are reached by item code or through the kernel's word table).
constexpr int kPointName = 0;
constexpr int kPointWord6 = 6;
constexpr int kPointReference = 17;
// Program variable of the model file that counts the automatic external names.
constexpr int kExternalNameCounterSlot = 1;
// The shell of every position too far from the reference point to be numbered
// in 32 bits; a search there looks at the shells within kFarWindow below it,
// which holds every numbered shell that rounding near 2^31 can bring within
// one tolerance of such a position.
constexpr int kFarShell = INT_MAX;
constexpr int kFarWindow = 1024;

float coordinate_tolerance() { return GETR(201); }

// The centre, lower and upper shell of XYZ for the coordinate tolerance C.
struct Shells {
    int lower = 0;
    int centre = 0;
    int upper = 0;
};
Shells shells_of(std::span<const float> xyz, float c) {
    Shells s;
    int status = 0;
    NODCEL(xyz, c, s.lower, s.centre, s.upper, status);
    if (status != 0) s = Shells{kFarShell - kFarWindow, kFarShell, kFarShell};
    return s;
}

int put_key(int ipnt, std::span<const float> xyz) {
    const int key = shells_of(xyz, coordinate_tolerance()).centre;
    CNGKEY(kPointType, ipnt, kSearchKey, key);
    return key;
}

float distance(std::span<const float> a, std::span<const float> b);

// --- The side index of point positions ------------------------------------------------------
// The coincidence search walks every point of three shells, a number that
// grows with the model; the side index finds the same answer from the points
// in the 27 boxes (of twice the tolerance's edge) around the position. It mirrors the
// points of one database for one tolerance: every point with its position,
// its key and the order in which it got its key, which is its order among
// the points of the same key in the key index. It is kept up by NEWPNT,
// PPNTCO and the deletion of a point, and made again from the records when
// the database, the tolerance or the number of points is not the one it was
// made for; every point it finds is read back from its record before it is
// trusted. A point is taken out of the box of the position its record holds
// before the change (every change of a position goes through PPNTCO, so that
// is the position it was put in with); a point not found there makes the
// index be made again.
struct Box {
    std::int64_t i, j, k;
    bool operator==(const Box&) const = default;
};

struct BoxHash {
    std::size_t operator()(const Box& b) const {
        std::uint64_t h = static_cast<std::uint64_t>(b.i);
        h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(b.j);
        h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(b.k);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// A point as its box holds it: what a search compares, without a look-up
// of the point.
struct Boxed {
    std::array<float, 3> xyz;
    int key;
    std::uint64_t order;
    int ipnt;
};

// A bit for each hash of a box, set once a point is put into a box of that
// hash: a search passes over a box whose bit is clear without looking it up.
// Most boxes around a new position are empty, and the table of boxes of a
// large model lies far outside the processor's cache; the bits stay in it.
class BoxBits {
public:
    void set(const Box& b) { words_[word(b)] |= bit(b); }
    bool may_hold(const Box& b) const { return (words_[word(b)] & bit(b)) != 0; }

private:
    static constexpr std::size_t kBits = std::size_t{1} << 22;
    static std::size_t at(const Box& b) { return BoxHash{}(b) & (kBits - 1); }
    static std::size_t word(const Box& b) { return at(b) / 64; }
    static std::uint64_t bit(const Box& b) { return std::uint64_t{1} << (at(b) % 64); }
    std::vector<std::uint64_t> words_ = std::vector<std::uint64_t>(kBits / 64);
};

struct SideIndex {
    bool valid = false;
    std::int64_t database = 0;
    float tolerance = 0.0f;
    int count = 0;
    std::uint64_t next_order = 0;
    BoxTable<Box, Boxed, BoxHash> boxes;
    BoxBits filled;  // never cleared but with the index: a box emptied keeps its bit
};

SideIndex& side() {
    static SideIndex index;
    return index;
}

int point_count() {
    int n = 0;
    ANTDAT(kPointType, n);
    return n;
}

// The box of XYZ for the edge C; positions beyond the boxes' range (or not
// numbers) share one box, where every search looks.
Box box_of(std::span<const float> xyz, float c) {
    constexpr double kLimit = 4.0e18;
    std::array<std::int64_t, 3> b{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double q = std::floor(static_cast<double>(xyz[k]) / static_cast<double>(c));
        if (!(std::fabs(q) < kLimit)) return Box{INT64_MAX, INT64_MAX, INT64_MAX};
        b[k] = static_cast<std::int64_t>(q);
    }
    return Box{b[0], b[1], b[2]};
}

void index_add(SideIndex& x, int ipnt, std::span<const float> xyz, int key) {
    const Box b = box_of(xyz, 2.0f * x.tolerance);
    const std::uint64_t order = x.next_order++;
    x.boxes.add(b, Boxed{{xyz[0], xyz[1], xyz[2]}, key, order, ipnt});
    x.filled.set(b);
}

// Takes point IPNT, put in with position XYZ, out of its box; false when the
// box does not hold it.
bool index_remove(SideIndex& x, int ipnt, std::span<const float> xyz) {
    // A box's points are in no order a search depends on: the last takes the
    // place of the one removed, and an emptied box stays for the next point.
    BoxTable<Box, Boxed, BoxHash>::Entries list;
    if (!x.boxes.find(box_of(xyz, 2.0f * x.tolerance), list)) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].ipnt != ipnt) continue;
        list.remove_at(i);
        return true;
    }
    return false;
}

bool index_current(const SideIndex& x) {
    return x.valid && x.database == database_identity() && x.tolerance == coordinate_tolerance() &&
           x.count == point_count();
}

// The side index for the current database, made again when it does not
// apply; false when the tolerance gives no boxes.
bool index_ready() {
    SideIndex& x = side();
    if (index_current(x)) return true;
    x = SideIndex{};
    // Points come one command at a time, as many as the model gets.
    x.boxes.grow_ahead();
    x.tolerance = coordinate_tolerance();
    if (!(x.tolerance > 0.0f)) return false;
    x.database = database_identity();
    x.count = point_count();
    // In key-index order, so that the order of points of one key is theirs.
    std::array<float, 3> p{};
    for (int pos = 1; pos <= x.count; ++pos) {
        int key = 0;
        const int ipnt = GPTSEQ(kPointType, kSearchKey, pos, key);
        if (ipnt == NONE()) return false;
        GPNTCO(ipnt, p);
        index_add(x, ipnt, p, key);
    }
    x.valid = true;
    return true;
}

// After point IPNT got KEY at XYZ: a new point (FROM empty) or one moved
// from position FROM.
void index_keyed(int ipnt, std::span<const float> from, std::span<const float> xyz, int key) {
    SideIndex& x = side();
    const bool added = from.empty();
    const int expected = x.count + (added ? 1 : 0);
    if (!x.valid || x.database != database_identity() || x.tolerance != coordinate_tolerance() ||
        expected != point_count() || (!added && !index_remove(x, ipnt, from))) {
        x.valid = false;
        return;
    }
    x.count = expected;
    index_add(x, ipnt, xyz, key);
}

}  // namespace

void forget_point_position(int IPNT) {
    SideIndex& x = side();
    if (!index_current(x)) {
        x.valid = false;
        return;
    }
    std::array<float, 3> p{};
    GPNTCO(IPNT, p);
    if (!index_remove(x, IPNT, p)) {
        x.valid = false;
        return;
    }
    x.count -= 1;
}

namespace {

enum class Found { Answer, Stale };

// FNDPNT through the side index: the point the walk of the shells LOWER..UPPER
// gives (the nearest within C, of equally near ones the one with the highest
// key and, within the key, the last keyed); Stale when a point it holds no
// longer agrees with its record.
Found index_search(std::span<const float> xyz, float c, const Shells& s, int& best) {
    SideIndex& x = side();
    best = NONE();
    float best_d = 0.0f;
    const Boxed* best_entry = nullptr;
    const Box centre = box_of(xyz, 2.0f * c);
    const bool far = centre.i == INT64_MAX;
    // Along each axis only the boxes that meet [x - c, x + c] can hold a point
    // within C (the window is widened a little against rounding): mostly two
    // of the three around the centre box, so 8 of the 27 boxes are looked up.
    std::array<std::int64_t, 3> from{0, 0, 0}, to{0, 0, 0};
    if (!far) {
        const double side = static_cast<double>(2.0f * c), reach = 1.001 * static_cast<double>(c);
        const std::array<std::int64_t, 3> at{centre.i, centre.j, centre.k};
        for (std::size_t a = 0; a < 3; ++a) {
            const double x = static_cast<double>(xyz[a]);
            from[a] = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor((x - reach) / side)) - at[a], -1);
            to[a] = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor((x + reach) / side)) - at[a], 1);
        }
    }
    std::array<float, 3> actual{};
    for (std::int64_t di = from[0]; di <= to[0]; ++di) {
        for (std::int64_t dj = from[1]; dj <= to[1]; ++dj) {
            for (std::int64_t dk = from[2]; dk <= to[2]; ++dk) {
                const Box b = far ? centre : Box{centre.i + di, centre.j + dj, centre.k + dk};
                if (!x.filled.may_hold(b)) continue;
                BoxTable<Box, Boxed, BoxHash>::Entries list;
                if (!x.boxes.find(b, list)) continue;
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const Boxed& e = list[i];
                    const int ipnt = e.ipnt;
                    if (e.key < s.lower || e.key > s.upper) continue;
                    const float d = distance(xyz, e.xyz);
                    if (!(d <= c)) continue;
                    GPNTCO(ipnt, actual);
                    int stored = 0;
                    GVAKEY(kPointType, ipnt, kSearchKey, stored);
                    if (actual != e.xyz || stored != e.key) return Found::Stale;
                    const bool better = best == NONE() || d < best_d ||
                                        (d == best_d && (e.key > best_entry->key ||
                                                         (e.key == best_entry->key && e.order > best_entry->order)));
                    if (better) {
                        best = ipnt;
                        best_d = d;
                        best_entry = &e;
                    }
                }
            }
        }
    }
    return Found::Answer;
}

float distance(std::span<const float> a, std::span<const float> b) {
    float d = 0.0f;
    int within = 0;
    PTDIST(a, b, 0.0f, d, within);
    return d;
}

// "THIS POINT ALREADY DEFINED AS" with the first ten characters of IPNT's name.
void report_existing(int ipnt) {
    int status = 0, iname = NONE(), iw6 = 0;
    GPNTHD(ipnt, status, iname, iw6);
    std::string name(10, ' ');
    int nchar = 10;
    GDANAM(iname, name, nchar);
    MSGPUT("THIS POINT ALREADY DEFINED AS $$$$$$$$$$");
    MSGTXT(name);
    MSGUSE(0);
}

}  // namespace

// --- Making points ----------------------------------------------------------------------------

bool within_coordinate_limit(std::span<const float> XYZ) {
    const float limit = COOLIM();
    // Written so that NaN fails the test too.
    return std::all_of(XYZ.begin(), XYZ.end(), [&](float v) { return std::fabs(v) <= limit; });
}

namespace {

int& refusals() {
    static int count = 0;
    return count;
}

// A computed position outside the limit ends the command that computed it:
// the points after it would lie outside too, each with its own message.
bool refused_position(std::span<const float> XYZ) {
    if (within_coordinate_limit(XYZ)) return false;
    ++refusals();
    MSGPUT("TOO LARGE COORDINATE VALUE.");
    MSGUSE(2);
    ABTCMD();
    return true;
}

}  // namespace

int refused_positions() { return refusals(); }

void CREPNT(std::string& NAME, int NCAP, int& NCHAR, std::span<const float> XYZ, int IREP, int& IPNT,
            int& IAUX, int& IEXIST, int& ISTAT) {
    ISTAT = 0;
    IEXIST = 0;
    IAUX = 0;
    if (refused_position(XYZ)) {
        IPNT = NONE();
        ISTAT = kOutsideCoordinateLimit;
        return;
    }
    FNDPNT(XYZ, IPNT, IAUX);
    if (IPNT != NONE()) {
        IEXIST = 1;
        if (IREP != 0) report_existing(IPNT);
        return;
    }
    int iname = NONE();
    MAKPNT(NAME, NCAP, NCHAR, XYZ, IPNT, iname, ISTAT);
}

void NEWPNT(int INAME, std::span<const float> XYZ, int& IPNT, int& ISTAT) {
    ISTAT = 0;
    IPNT = NEWDAT(kPointType, kPointBound, ISTAT);
    CHKPGE(ISTAT, "NEWPNT");
    if (ISTAT != 0) {
        IPNT = NONE();
        return;
    }
    const Record r = bring(kPointType, IPNT, kPointBound);
    // The words as a new point starts them, in one put: every word unset but
    // the name, word 6 and the mass (none); then the position.
    std::array<int, kPointBound> words{};
    words.fill(NONE());
    words[kPointName] = INAME;
    words[kPointWord6] = 0;
    words[kPointReference] = NONE();
    words[kPointMassFlag] = 0;
    for (int k = 0; k < 6; ++k) words[static_cast<std::size_t>(kPointMass + k)] = std::bit_cast<int>(0.0f);
    PUINAR(r.a, 0, r.len, words, r.len);
    PUREAR(r.a, kPointCoordinates, r.len, XYZ, 3);
    index_keyed(IPNT, {}, XYZ, put_key(IPNT, XYZ));
}

void CREXNM(int INAME) {
    int n = 0, status = 0;
    float unused = 0.0f;
    GDBVDT(n, kExternalNameCounterSlot, unused, 0, status);
    if (status != 0) SYSERR("CREXNM");
    // Three digits up to 999; beyond, as many digits as the counter has, so
    // that the names stay distinct.
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    const std::string text = "X" + digits;
    PDBVDT(n + 1, kExternalNameCounterSlot, 0.0f, 0, status);
    if (status != 0) SYSERR("CREXNM");
    int xname = NONE(), flag = 0;
    status = 0;
    NEWNAM(padded(text, 8), static_cast<int>(text.size()), xname, flag, status);
    // A full model file leaves the item without its external name.
    if (xname != NONE()) PNAMP(xname, kNameType, INAME);
}

void SHWPNT(int IPNT) {
    if (automatic_drawing() == 0) return;
    const int set = get_display_state().display_set;
    if (set != NONE()) {
        int status = 0;
        OPNSET(set, status);
        ADMSET(set, 0, 0, kPointType, IPNT, status);
        CLOSET(set);
    }
    RSCVEW();
    std::array<float, 2> position{};
    GETTLP(position);
    DRWPNT(IPNT);
    PUTTLP(position, 21);
    ENDDRW();
}

void PPNTCO(int IPNT, std::span<const float> XYZ) {
    const Record r = bring(kPointType, IPNT, kPointBound);
    std::array<float, 3> from{};
    GEREAR(r.a, kPointCoordinates, r.len, from, 3);
    PUREAR(r.a, kPointCoordinates, r.len, XYZ, 3);
    index_keyed(IPNT, from, XYZ, put_key(IPNT, XYZ));
}

void CHGPNT(int IPNT, std::span<const float> XYZ, int& ISTAT) {
    ISTAT = 0;
    if (refused_position(XYZ)) {
        ISTAT = kOutsideCoordinateLimit;
        return;
    }
    DELEXT(kPointType, IPNT);
    int existing = NONE(), aux = 0;
    FNDPNT(XYZ, existing, aux);
    if (existing != NONE()) {
        report_existing(existing);
        return;
    }
    std::array<float, 3> old{};
    GPNTCO(IPNT, old);
    PPNTCO(IPNT, XYZ);
    // The lines through the point are built for the new position first: when
    // one of them cannot be, the point goes back and nothing has moved.
    if (!rebuild_lines_through(IPNT, old)) {
        PPNTCO(IPNT, old);
        return;
    }
    UPDEXT(XYZ);
    SHWPNT(IPNT);
}

// --- Coincidence search -----------------------------------------------------------------------

void FNDPNT(std::span<const float> XYZ, int& IPNT, int& IAUX) {
    IPNT = NONE();
    const float c = coordinate_tolerance();
    if (index_ready()) {
        const Shells s = shells_of(XYZ, c);
        // Far positions are searched by the walk.
        if (s.upper != kFarShell) {
            Found found = index_search(XYZ, c, s, IPNT);
            if (found == Found::Stale) {
                side().valid = false;
                found = index_ready() ? index_search(XYZ, c, s, IPNT) : Found::Stale;
            }
            if (found == Found::Answer) {
                if (IPNT != NONE()) IAUX = 0;
                return;
            }
            IPNT = NONE();
        }
    }
    float best = 0.0f;
    int pos = 0, lower = 0, candidate = NONE();
    std::array<float, 3> p{};
    for (FSTCPT(XYZ, candidate, pos, lower); candidate != NONE(); NXTCPT(pos, lower, candidate)) {
        GPNTCO(candidate, p);
        const float d = distance(XYZ, p);
        if (d <= c && (IPNT == NONE() || d < best)) {
            IPNT = candidate;
            best = d;
        }
    }
    if (IPNT != NONE()) IAUX = 0;
}

void FSTCPT(std::span<const float> XYZ, int& IPNT, int& IPOS, int& LOWER) {
    const Shells s = shells_of(XYZ, coordinate_tolerance());
    LOWER = s.lower;
    IPNT = NONE();
    if (s.upper == kFarShell) {
        // A far position: from the last record in key order, when it lies in the window.
        int count = 0, value = 0;
        ANTDAT(kPointType, count);
        const int last = GPTSEQ(kPointType, kSearchKey, count, value);
        if (last != NONE() && value >= LOWER) {
            IPNT = last;
            IPOS = count;
        }
        return;
    }
    // The last record of the highest shell of the range that holds one.
    for (int shell = s.upper; shell >= s.lower && IPNT == NONE(); --shell) {
        IPNT = GPTKEY(kPointType, kSearchKey, shell, IPOS);
    }
}

void NXTCPT(int& IPOS, int LOWER, int& IPNT) {
    IPNT = NONE();
    if (IPOS <= 1) return;
    int value = 0;
    const int candidate = GPTSEQ(kPointType, kSearchKey, IPOS - 1, value);
    if (candidate == NONE() || value < LOWER) return;
    --IPOS;
    IPNT = candidate;
}

float TOLGEO() { return GETR(201) * GETR(227); }

void REKPNT() {
    std::array<float, 3> p{};
    int ipnt = NONE();
    for (FSTPNT(ipnt); ipnt != NONE(); NXTPNT(ipnt, ipnt)) {
        GPNTCO(ipnt, p);
        put_key(ipnt, p);
    }
    side().valid = false;
}

void GPNTHD(int IPNT, int& ISTAT, int& INAME, int& IW6) {
    const Record r = bring(kPointType, IPNT, kPointBound);
    GEINVA(r.a, kPointName, r.len, INAME);
    GEINVA(r.a, kPointWord6, r.len, IW6);
    ISTAT = 0;
}

// --- Referrer sequences -----------------------------------------------------------------------

void ADRPNT(int ITEM, int IUSER, int ITYPE) { add_referrer(ITEM, IUSER, ITYPE, GPNTIP, PPNTIP); }
void ADRLIN(int ITEM, int IUSER, int ITYPE) { add_referrer(ITEM, IUSER, ITYPE, GIPLIN, PIPLIN); }
void ADRSHP(int ITEM, int IUSER, int ITYPE) { add_referrer(ITEM, IUSER, ITYPE, GSHPIP, PSHPIP); }
void ADRSUR(int ITEM, int IUSER, int ITYPE) { add_referrer(ITEM, IUSER, ITYPE, GSURIP, PSURIP); }
void ADRBOD(int ITEM, int IUSER, int ITYPE) { add_referrer(ITEM, IUSER, ITYPE, GBODIP, PBODIP); }

void FNDSQM(int IHEAD, int ITYPE, int ITEM, int& IMEMB, int& IFOUND) {
    IFOUND = 0;
    IMEMB = NONE();
    if (IHEAD == NONE()) return;
    int member = NONE();
    for (GSQNXT(IHEAD, member); member != NONE(); GSQNXT(member, member)) {
        int user = NONE(), type = 0;
        GSQDAT(member, user, type);
        const bool match = ITYPE == -1 || (ITEM == NONE() ? type == ITYPE : user == ITEM && type == ITYPE);
        if (match) {
            IFOUND = 1;
            IMEMB = member;
            return;
        }
    }
}

}  // namespace vantel
