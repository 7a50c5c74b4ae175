/*
 * Reads the dialogue that defines or changes lines and rebuilds a changed line in place. COMLIN
 * asks for the line name, points, shapes and element count, then gives a new line to CRELIN and a
 * changed one to CHKLEP and CHALIN; a masked name makes lines for member points through
 * pattern_line. CHALIN has LINGEO build the new curve first and touches the record and the
 * referrer sequences after that succeeded. A point array made for a spline or node-line belongs to
 * the dialogue until a line takes it.
 */
#include "geometry/commands/line_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/line_constructions.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace geometry_words;

constexpr int kUsers = 114;
constexpr int kSetType = 170;
constexpr int kEndOnly = -204;
constexpr int kLineNames = 2;

using Vec = std::array<float, 3>;

// --- Referrer sequences of a definition ------------------------------------------------------------

// The points of a definition of KIND: the ends, the centre or near point, or
// every point of the point array.
std::vector<int> definition_points(int kind, int ips, int ipe, std::span<const int> items, int npnt) {
    // The array already holds both ends as its first and last points, so they are not added again.
    if (kind == 4 || kind == 5) return array_items(items[0], npnt);
    std::vector<int> points{ips, ipe};
    if (kind == 2 || kind == 3) points.push_back(items[0]);
    return points;
}

std::vector<int> definition_shapes(int kind, std::span<const int> items) {
    // Two NONE entries stand for no shapes, so a change to or from an intersection still compares
    // lists of equal length.
    if (kind != 3) return {NONE(), NONE()};
    return {items[1], items[2]};
}

// Brings the referrer sequences of the old items in line with the new ones:
// the line leaves those the new definition does not use and joins those the
// old one did not.
void move_referrers(int line, std::vector<int> old_items, std::vector<int> new_items, bool shapes) {
    // CLR2IA compares equal lengths, so the shorter list is filled with NONE, which counts as
    // matched. A straight line on points 1 and 2 changed to an arc on 1, 3 and 4 gives old flags
    // 1, 0, 1 and new flags 1, 0, 0: the line leaves point 2 and joins 3 and 4.
    const std::size_t n = std::max(old_items.size(), new_items.size());
    old_items.resize(n, NONE());
    new_items.resize(n, NONE());
    std::vector<int> old_flags(n, 0), new_flags(n, 0);
    CLR2IA(1, static_cast<int>(n), old_items, new_items, old_flags, new_flags);
    for (std::size_t k = 0; k < n; ++k) {
        if (old_flags[k] != 0) continue;
        const int item = old_items[k];
        int head = NONE();
        if (shapes) GSHPIP(item, kUsers, head);
        else GPNTIP(item, kUsers, head);
        if (head == NONE()) continue;
        // The head goes back into the item's record after the removal, so the record follows if
        // the sequence got another head.
        REMSEQ(head, line, kLineType);
        if (shapes) PSHPIP(item, kUsers, head);
        else PPNTIP(item, kUsers, head);
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (new_flags[k] != 0) continue;
        if (shapes) ADRSHP(new_items[k], line, kLineType);
        else ADRPNT(new_items[k], line, kLineType);
    }
}

// An angle pair unwrapped so that the end lies within 180 degrees of the start.
void unwrap(float& start, float& end) {
    // One turn is added to the smaller angle, so the line takes the short way round: 350 to 10
    // becomes 350 to 370, and 10 to 350 becomes 370 to 350. A difference of exactly 180 is left
    // alone.
    if (end - start > 180.0f) start += 360.0f;
    else if (end - start < -180.0f) end += 360.0f;
}

}  // namespace

// --- Changing a line ---------------------------------------------------------------------------

void CHKLEP(int ILIN, int IPS, int IPE, int& IALLOW) {
    IALLOW = 1;
    int head = NONE();
    GIPLIN(ILIN, kUsers, head);
    // Neither a missing sequence nor an empty one means a user, so both leave IALLOW at 1.
    if (head == NONE()) return;
    int first = NONE();
    GSQNXT(head, first);
    if (first == NONE()) return;
    int ips = NONE(), ipe = NONE();
    GEPLIN(ILIN, ips, ipe);
    // Swapped ends pass, since users of the line still meet the same two points: a used line from
    // 1 to 2 may become 2 to 1 but not 1 to 3.
    IALLOW = (IPS == ips && IPE == ipe) || (IPS == ipe && IPE == ips) ? 1 : 0;
}

// Fetches the old definition, builds the new curve and writes once that curve is usable. The old
// values needed for the clean-up are read before the record is rewritten. ISLOTS must hold at
// least five entries.
void CHALIN(int ILIN, int KIND, std::span<const int> ISLOTS, int NPNT, int NEL, int& ISTAT) {
    ISTAT = 0;
    DELEXT(kLineType, ILIN);
    int iw1 = 0, iname = NONE(), iw18 = 0, old_kind = 0, itype = 0, ops = NONE(), ope = NONE(), onpnt = 0, onel = 0;
    std::array<int, 4> old_list{NONE(), NONE(), NONE(), NONE()};
    int nlist = 3;
    GLINDT(ILIN, iw1, iname, iw18, old_kind, itype, ops, ope, old_list, nlist, onpnt, onel);
    int ips = ISLOTS[0], ipe = ISLOTS[1];
    const std::array<int, 4> list{ISLOTS[2], ISLOTS[3], ISLOTS[4], 0};

    int old_curve = NONE(), orient = 0;
    float ot1 = 0.0f, ot2 = 0.0f;
    GLINCV(ILIN, old_curve, orient, ot1, ot2);

    // A line of a local system changed as a straight line stays in its system.
    int kind = KIND;
    Vec a{}, b{};
    std::array<float, 12> system{};
    int transformation = NONE();
    if ((old_kind == 6 || old_kind == 7) && KIND == 1) {
        kind = old_kind;
        Vec d{};
        GLINDR(ILIN, d, transformation, 0);
        int number = 0;
        GTRNMX(transformation, number, system);
        if (kind == 6) {
            PNTCYL(ips, system, a);
            PNTCYL(ipe, system, b);
            // LCLBSP steps evenly from one angle to the other, so they are unwrapped before the
            // curve is built; otherwise 350 to 10 would run 340 degrees backwards.
            unwrap(a[1], b[1]);
        } else {
            PNTSPH(ips, system, a);
            PNTSPH(ipe, system, b);
            unwrap(a[1], b[1]);
            unwrap(a[2], b[2]);
        }
    }
    int irep = 0, curve = NONE(), same = 1;
    float t1 = 0.0f, t2 = 0.0f;
    LINGEO(kind, ips, ipe, list, NPNT, irep, curve, t1, t2, same, ISTAT, a, b, system);
    if (ISTAT == -1) ISTAT = 0;
    // Value 5 is LINGEO's code for a usable curve. Up to here neither the definition words nor the
    // referrer sequences were written, so leaving needs no undo beyond deleting a curve that no
    // record holds.
    if (ISTAT != 0 || irep != 5) {
        if (curve != NONE()) BSPDEL(curve);
        return;
    }

    // This reads the old point array, so it has to come before that array is deleted below. It
    // uses the kept kind, not KIND, so a line of a local system gives just its two ends.
    move_referrers(ILIN, definition_points(old_kind, ops, ope, old_list, onpnt),
                   definition_points(kind, ips, ipe, list, NPNT), false);
    if (old_kind == 3 || kind == 3)
        move_referrers(ILIN, definition_shapes(old_kind, old_list), definition_shapes(kind, list), true);

    // With same 0 the curve's first parameter belongs to the second point asked for. The ends are
    // exchanged so that the stored start lies at t1, and PLINGM gets -1 to record the reversal:
    // asked as 1 to 2, stored as 2 to 1 with -1.
    if (same == 0) std::swap(ips, ipe);
    PLINDF(ILIN, iw1, iname, 0, kind, itype, ips, ipe, list, 3, NPNT, NEL);
    int status = 0;
    if (kind == 6 || kind == 7) PLINDR(ILIN, a, b, transformation, status);
    PLINGM(ILIN, curve, same == 0 ? -1 : 1, t1, t2);
    // The old curve goes after PLINGM has put the new one in the record, so the record does not
    // name a deleted curve in between.
    BSPDEL(old_curve);
    // The old point array belongs to the line alone.
    if ((old_kind == 4 || old_kind == 5) && old_list[0] != list[0]) DELARR(kArrayType, old_list[0]);
    SHWLIN(ILIN);
}

void PLINDF(int ILIN, int IW1, int INAME, int IW18, int KIND, int ITYPE, int IPS, int IPE, std::span<const int> ITEMS,
            int NITEM, int NPNT, int NEL) {
    // Tested before the record is brought in, so a list that is too long leaves no half-written
    // definition.
    if (NITEM > 4) return;
    const Record r = bring(kLineType, ILIN, kLineBound);
    PUI4VA(r.a, kLineWord1, r.len, IW1);
    PUI4VA(r.a, kLineName, r.len, INAME);
    PUINVA(r.a, kLineWord18, r.len, IW18);
    PUINVA(r.a, kLineKind, r.len, KIND);
    PUINVA(r.a, kLineWord3, r.len, ITYPE);
    PUI4VA(r.a, kLineStart, r.len, IPS);
    PUI4VA(r.a, kLineEnd, r.len, IPE);
    // With NITEM zero or negative ITEMS is not read, the old reference words stay, and the count
    // below becomes 0.
    if (NITEM > 0) PUI4AR(r.a, kLineReferences, r.len, ITEMS, NITEM);
    PUINVA(r.a, kLineReferenceCount, r.len, std::max(NITEM, 0));
    PUINVA(r.a, kLineNodeCount, r.len, NPNT);
    PUINVA(r.a, kLineElements, r.len, NEL);
}

// --- Coordinates in a local system --------------------------------------------------------------

void PNTCYL(int IPNT, std::span<const float> SYSTEM, std::span<float> RESULT) {
    Vec p{}, local{};
    GPNTCO(IPNT, p);
    // The closing 1 takes the point from global into local coordinates; the line constructions
    // pass 0 there for the opposite way.
    TRFPNT(p, SYSTEM, 0, 1, local);
    CARCYL(local, RESULT);
}

void PNTSPH(int IPNT, std::span<const float> SYSTEM, std::span<float> RESULT) {
    Vec p{}, local{};
    GPNTCO(IPNT, p);
    TRFPNT(p, SYSTEM, 0, 1, local);
    XYZSPH(local, RESULT);
}

// --- Comparing item lists ---------------------------------------------------------------------------

void CLR2IA(int IFIRST, int N, std::span<const int> IOLD, std::span<const int> INEW, std::span<int> IOLDF,
            std::span<int> INEWF) {
    // Positions count from 1 and become indexes from 0: IFIRST 3 with N 2 covers indexes 2 and 3.
    // A start below 1 is taken as 1, and a negative N as no entries.
    const auto first = static_cast<std::size_t>(std::max(IFIRST, 1) - 1);
    const auto last = first + static_cast<std::size_t>(std::max(N, 0));
    // The flags are cleared before the comparison because the inner loop sets INEWF ahead of the
    // current position; clearing them one by one there would wipe marks already made.
    for (std::size_t k = first; k < last; ++k) IOLDF[k] = INEWF[k] = 0;
    for (std::size_t k = first; k < last; ++k) {
        // The search goes on after a match so that repeated entries are all marked: old 7, 8
        // against new 7, 7 gives old flags 1, 0 and new flags 1, 1.
        for (std::size_t j = first; j < last; ++j) {
            if (IOLD[k] == INEW[j]) {
                IOLDF[k] = 1;
                INEWF[j] = 1;
            }
        }
        if (IOLD[k] == NONE()) IOLDF[k] = 1;
        if (INEW[k] == NONE()) INEWF[k] = 1;
    }
}

// --- The command ----------------------------------------------------------------------------------

namespace {

enum class Read { kGiven, kEnd, kAbort };

// One name question of the line dialogue.
struct NameSlot {
    std::string name = std::string(8, ' ');
    int nchar = 0;
    int item = NONE();
    int type = 0;
    bool has_default = false;
};

std::string text_of(const NameSlot& s) { return s.name.substr(0, static_cast<std::size_t>(std::max(s.nchar, 0))); }

std::string item_name(int type, int item) {
    std::string name(8, ' ');
    int nchar = 0;
    if (item == NONE()) return "";
    if (type == kPointType) GPNTNM(item, name, nchar);
    else if (type == kShapeType) GSHPNM(item, name, nchar);
    else GLINNM(item, name, nchar);
    return name.substr(0, static_cast<std::size_t>(std::max(nchar, 0)));
}

void set_default(NameSlot& s, int type, int item) {
    const std::string name = item_name(type, item);
    s.name = padded(name, 8);
    s.nchar = static_cast<int>(name.size());
    // The flag follows the item, not the name, so NONE leaves a blank slot that is asked without a
    // default.
    s.has_default = item != NONE();
}

Read ask(NameSlot& s, int prompt, int type, int mode) {
    const std::array<int, 1> types{type};
    int icode = 0;
    if (!s.has_default) s.name.assign(8, ' ');
    PFMNAM(s.name, s.nchar, s.item, s.type, icode, kEndOnly, s.has_default ? 0 : -1, prompt, mode, types, 1);
    // The abort is tested before the END code, so an aborted question is not mistaken for END.
    if (CMDABT() != 0) return Read::kAbort;
    if (icode == 1) return Read::kEnd;
    return Read::kGiven;
}

// The line made for one member point of a masked line name: the further
// names are patterns filled from the member's name; the member is skipped
// when a name does not lead to an item of the expected type or the line's
// name is taken.
void pattern_line(int kind, int member, const std::string& line_pattern, const std::vector<std::string>& patterns,
                  int nel) {
    const std::string member_name = item_name(kPointType, member);
    const auto from_pattern = [&](const std::string& pattern) {
        std::string out(8, ' ');
        int n = 0;
        PATNAM(member_name, static_cast<int>(member_name.size()), pattern, static_cast<int>(pattern.size()), out, n);
        // A filled name longer than eight characters does not fit an item name; it becomes empty,
        // which makes the member be skipped.
        return n > 8 ? std::string() : out.substr(0, static_cast<std::size_t>(std::max(n, 0)));
    };
    std::array<int, 6> items{NONE(), NONE(), NONE(), NONE(), NONE(), NONE()};
    items[0] = member;
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        const std::string name = from_pattern(patterns[k]);
        if (name.empty()) return;
        int ip = NONE(), type = -1;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        // Pattern 0 fills the end point, 1 the third point, and 2 and 3 the shapes, each one place
        // further on in items because the member holds place 0.
        const int wanted = k >= 2 && kind == 3 ? kShapeType : kPointType;
        if (ip == NONE() || type != wanted) return;
        items[k + 1] = ip;
    }
    const std::string line_name = from_pattern(line_pattern);
    if (line_name.empty()) return;
    int ip = NONE(), type = -1;
    FNDNAM(line_name, static_cast<int>(line_name.size()), ip, type);
    if (ip != NONE()) return;
    std::string name = padded(line_name, 8);
    int nchar = static_cast<int>(line_name.size());
    int ips = items[0], ipe = items[1], line = NONE(), iw1 = 0, status = 0;
    const std::array<int, 4> list{items[2], items[3], items[4], 0};
    const Vec none{};
    const std::array<float, 12> system{};
    CRELIN(name, 8, nchar, ips, ipe, list, 4, 0, kind, nel, line, iw1, status, none, none, system, NONE());
    if (line == NONE()) return;
    MSGPUT("CREATED LINE $$$$$$$$");
    MSGTXT(line_name);
    MSGUSE(0);
}

// The points of a spline or node-line until END: kGiven with the array and
// its count once three points or more were given.
Read read_point_list(int mode, int defaults_array, int default_count, int& array, int& count) {
    const std::vector<int> defaults = array_items(defaults_array, default_count);
    std::vector<int> points;
    for (;;) {
        NameSlot s;
        // The question at each position offers the stored point of that position: with four stored
        // points the first four questions have a default and the fifth has none.
        if (points.size() < defaults.size()) set_default(s, kPointType, defaults[points.size()]);
        const Read r = ask(s, points.empty() ? -222 : -218, kPointType, mode);
        if (r == Read::kAbort) return r;
        if (r == Read::kEnd) {
            if (points.size() < 3) return Read::kEnd;
            break;
        }
        // Just neighbours are compared, so a list may return to an earlier point, as in 1, 2, 1.
        // After a refusal the list is unchanged and the same position is asked again.
        if (!points.empty() && s.item == points.back()) {
            MSGPUT("POINT NAME REPEATED ILLEGALY");
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        points.push_back(s.item);
    }
    int slot = 0, status = 0;
    // The array is made after the last answer, so an abort or too short a list leaves nothing to
    // delete. From here the caller owns it.
    FIXARR(kArrayType, NONE(), slot, status);
    count = static_cast<int>(points.size());
    PARARR(slot, 1, points, count, status);
    RELARR(array, slot, status);
    return Read::kGiven;
}

}  // namespace

void COMLIN(int MODE, int KIND) {
    const bool define = MODE == 1;
    const bool automatic = define && GETI(193) != 0;
    const std::array<int, 1> lines{kLineType};
    // Each turn handles one line name, and the loop is left by a return. With automatic naming no
    // name is asked, so END at a point question is what finishes the command.
    for (;;) {
        // The line name.
        NameSlot line_name;
        int line = NONE();
        if (automatic) {
            CNXNAM(kLineNames, line_name.name, line_name.nchar);
        } else {
            const int mode = !define ? 2 : (KIND <= 3 ? 7 : 1);
            int itype = 0, icode = 0;
            PFMNAM(line_name.name, line_name.nchar, line, itype, icode, kEndOnly, -1, KIND == 2 ? -220 : -221, mode,
                   lines, 1);
            if (CMDABT() != 0 || icode == 1) return;
        }
        int masked = 0;
        MSKCHR(line_name.name, line_name.nchar, masked);

        // Defaults of a changed line.
        int nel_default = GETI(147);
        std::array<NameSlot, 5> slots{};   // start, end, third point, first shape, second shape
        int stored_kind = 0, stored_npnt = 0;
        std::array<int, 4> stored{NONE(), NONE(), NONE(), NONE()};
        if (!define) {
            int iw1 = 0, iname = NONE(), iw18 = 0, itype = 0, ips = NONE(), ipe = NONE(), nel = 0;
            int n = 4;
            GLINDT(line, iw1, iname, iw18, stored_kind, itype, ips, ipe, stored, n, stored_npnt, nel);
            int idist = 0, ipdist = NONE();
            float fact = 0.0f;
            GDVLIN(line, nel_default, idist, fact, ipdist);
            set_default(slots[0], kPointType, ips);
            set_default(slots[1], kPointType, ipe);
            // Stored references are offered when the kind stays the same, since their meaning
            // depends on it: the first one is a point in an arc but a point array in a spline.
            if (KIND == 2 && stored_kind == 2) set_default(slots[2], kPointType, stored[0]);
            if (KIND == 3 && stored_kind == 3) {
                set_default(slots[2], kPointType, stored[0]);
                set_default(slots[3], kShapeType, stored[1]);
                set_default(slots[4], kShapeType, stored[2]);
            }
        }

        // The definition.
        int npnt = 0, array = NONE(), fields = 0;
        bool ended = false;
        for (bool again = true; again;) {
            again = false;
            // Counts the answers of one definition for the NEWTRY after refused end points: an
            // intersection with an element count gives 2 + 1 + 2 + 1 = 6.
            fields = 0;
            if (KIND == 4 || KIND == 5) {
                const Read r = read_point_list(3, stored_kind == KIND ? stored[0] : NONE(), stored_npnt, array, npnt);
                if (r == Read::kAbort) return;
                if (r == Read::kEnd) {
                    // With automatic names END closes the command; with asked names it drops this
                    // line and goes back to the name question.
                    if (automatic) return;
                    MSGPUT("LINE NOT DEFINED");
                    MSGUSE(0);
                    WRILOG();
                    ended = true;
                    break;
                }
                const std::vector<int> points = array_items(array, npnt);
                slots[0].item = points.front();
                slots[1].item = points.back();
                slots[2].item = array;
                fields = npnt + 1;   // the points and the END after them
            } else {
                const int mode = masked != 0 ? 6 : 3;
                Read r = ask(slots[0], -222, kPointType, mode);
                if (r != Read::kGiven) return;
                ++fields;
                const int further = masked != 0 && slots[0].type == kSetType ? 4 : mode;
                for (;;) {
                    r = ask(slots[1], -223, kPointType, further);
                    if (r != Read::kGiven) return;
                    // In the masked case the answer is a pattern whose items are found later, so
                    // equal ends are refused here for plain names alone.
                    if (masked != 0 || slots[1].item != slots[0].item) break;
                    MESMSG(-111);
                    MSGUSE(-1);
                    NEWTRY(1);
                }
                ++fields;
                if (KIND == 2 || KIND == 3) {
                    if (ask(slots[2], KIND == 2 ? -224 : -225, kPointType, further) != Read::kGiven) return;
                    ++fields;
                }
                if (KIND == 3) {
                    if (ask(slots[3], -226, kShapeType, further) != Read::kGiven) return;
                    if (ask(slots[4], -227, kShapeType, further) != Read::kGiven) return;
                    fields += 2;
                }
            }
            // The number of elements.
            int nel = 2;
            // The question is left out for kind 5 and when the setting is positive; nel then stays
            // 2.
            if (KIND != 5 && !(GETR(246) > 0.0f)) {
                for (;;) {
                    ASKINT(nel, nel_default, -229);
                    if (CMDABT() != 0) {
                        if (array != NONE()) DELARR(kArrayType, array);
                        return;
                    }
                    if (nel > 0) break;
                    MESMSG(-240);
                    MSGUSE(-1);
                    NEWTRY(1);
                }
                ++fields;
            }

            std::array<int, 5> items{};
            for (std::size_t k = 0; k < 5; ++k) items[k] = slots[k].item;
            if (KIND <= 2) items[3] = items[4] = NONE();
            if (KIND == 1) items[2] = NONE();
            if (masked != 0) {
                // The members are collected and the set closed before the first line is made, so
                // no line is created while the set is being read. A set that does not open gives
                // no members and no lines.
                std::vector<int> members;
                if (slots[0].type == kSetType) {
                    int status = 0;
                    OPNSET(slots[0].item, status);
                    if (status == 0) {
                        RWDSET(slots[0].item, kPointType);
                        int aux = 0, sel = 0, type = 0, member = NONE();
                        for (NXMSET(slots[0].item, aux, sel, type, member); member != NONE();
                             NXMSET(slots[0].item, aux, sel, type, member))
                            if (type == kPointType) members.push_back(member);
                        CLOSET(slots[0].item);
                    }
                } else {
                    members.push_back(slots[0].item);
                }
                std::vector<std::string> patterns{text_of(slots[1])};
                if (KIND == 2 || KIND == 3) patterns.push_back(text_of(slots[2]));
                if (KIND == 3) {
                    patterns.push_back(text_of(slots[3]));
                    patterns.push_back(text_of(slots[4]));
                }
                bool interrupted = false;
                for (const int member : members) {
                    pattern_line(KIND, member, text_of(line_name), patterns, nel);
                    // Tested after each member, so an abort can stop a long set; the lines made so
                    // far remain.
                    if ((interrupted = CMDABT() != 0)) break;
                }
                if (slots[0].type == kSetType) DMDEL(slots[0].item);
                if (interrupted) return;
            } else if (define) {
                int ips = items[0], ipe = items[1], made = NONE(), iw1 = 0, status = 0;
                const std::array<int, 4> list{items[2], items[3], items[4], 0};
                const Vec none{};
                const std::array<float, 12> system{};
                CRELIN(line_name.name, 8, line_name.nchar, ips, ipe, list, 4, npnt, KIND, nel, made, iw1, status, none,
                       none, system, NONE());
                // A line that was made keeps the array; otherwise nothing refers to it and it is
                // deleted here.
                if (made != NONE()) DFLLIN(made);
                else if (array != NONE()) DELARR(kArrayType, array);
                if (status != 0 && status != -1) SYSERR("COMLIN");
            } else {
                int allowed = 1;
                CHKLEP(line, items[0], items[1], allowed);
                if (allowed == 0) {
                    MESMSG(-217);
                    MSGUSE(-1);
                    NEWTRY(std::max(fields, 1));
                    if (array != NONE()) DELARR(kArrayType, array);
                    // Back to NONE after the deletion, so that no later test deletes the same
                    // array again.
                    array = NONE();
                    again = true;
                    continue;
                }
                int status = 0;
                CHALIN(line, KIND, items, npnt, nel, status);
                if (status != 0) SYSERR("COMLIN");
                // A point array the line did not take is not kept.
                std::array<int, 4> now{NONE(), NONE(), NONE(), NONE()};
                int iw1 = 0, iname = NONE(), iw18 = 0, kind = 0, itype = 0, ips = NONE(), ipe = NONE(), n = 1, np = 0,
                    ne = 0;
                // CHALIN returns status 0 also when the curve was refused and the line left alone,
                // so the record is read back: its first reference tells whether the new array was
                // taken.
                GLINDT(line, iw1, iname, iw18, kind, itype, ips, ipe, now, n, np, ne);
                if (array != NONE() && now[0] != array) DELARR(kArrayType, array);
            }
        }
        if (!ended) WRILOG();
    }
}

}  // namespace vantel
