// DEFINE, CHANGE and DELETE of springs, dampers and mass elements.
#include "properties/springs_dampers_masses.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "geometry/commands/item_removal.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/property_bookkeeping.h"
#include "properties/sections.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Runs the dialogues that define, change and delete springs, dampers and mass elements, and keeps
// the records around them consistent. DEFSDM gathers the answers into an Element, then
// make_element creates a record, or CHASDM and change_offset rewrite an old one; DLHSDM checks the
// type and hands the element to DLMSDM. Points refer back to an element, and materials and
// transformations list their users, so these links are kept on both sides. An interrupt leaves the
// command, while END at a name, point or material prompt steps back one level.
constexpr int kElementType = 210;
constexpr int kPointType = 120;
constexpr int kMaterialType = 40;

constexpr int kElementAtPoint = 134;   // a point's element reference
constexpr int kMaterialItem = 7;
constexpr int kTransformationItem = 3;
constexpr int kPropertyChain = 137;
constexpr int kMaterialName = 115;

constexpr int kEndOnlyMenu = -204;
constexpr int kTwoConnectionMenu = -408;   // AXIAL 2, TO-GROUND 1, END -1
constexpr int kMassConnectionMenu = -424;  // ONE-NODED 1, END -1
constexpr int kEccentricityMenu = -152;    // ECCENTRIC 1, AT-POINT 2
constexpr int kEccentric = 1;

constexpr int kPromptKind = -681;
constexpr int kPromptSelectPoints = -1129;
constexpr int kPromptStart = -1125;
constexpr int kPromptEnd = -1126;
constexpr int kPromptMaterial = -1123;
constexpr int kPromptEccentricity = -1128;
constexpr std::array<int, 3> kPromptOffset{-1151, -1152, -1153};

// Selection kinds: points, lines, surfaces and bodies; only the points are kept.
constexpr int kSelectionMask = 2063;
// The further name kind whose automatic names elements take when a typed name
// cannot be used.
constexpr int kElementNames = 12;

constexpr int kOneConnection = 1;   // TO-GROUND or ONE-NODED
constexpr int kTwoConnection = 2;   // AXIAL

// The stored element type is base plus connection: springs are 1 and 2, dampers 4 and 5, and mass
// elements 7, as these have no axial form. DEFSDM writes the sum and DLHSDM compares against it,
// so a changed base would no longer match elements already stored.
struct Kind {
    int base;
    int names_prompt;   // DEFINE and CHANGE
    int name_prompt;    // DELETE
    const char* word;
};
constexpr std::array<Kind, 3> kKinds{{{0, -1117, -1121, "SPRING"},
                                      {3, -1118, -1122, "DAMPER"},
                                      {6, -1119, -1127, "MASS-ELEMENT"}}};

// KIND counts from 1, so 3 picks index 2; a number outside 1 to 3 is clamped to the nearest kind
// instead of reading past the table.
const Kind& kind_of(int KIND) { return kKinds[static_cast<std::size_t>(std::clamp(KIND, 1, 3) - 1)]; }

const char* connection_word(int KIND, int connection) {
    if (connection == kTwoConnection) return "AXIAL";
    return KIND == 3 ? "ONE-NODED" : "TO-GROUND";
}

bool abandoned() { return CMDABT() != 0; }

// The connection chosen at the kind menu; 0 for END, an interrupt or an
// answer the kind does not have.
int ask_connection(int KIND) {
    int code = 0;
    MENSEL(code, KIND == 3 ? kMassConnectionMenu : kTwoConnectionMenu, kPromptKind, -1);
    if (abandoned()) return 0;
    if (code == kOneConnection || (KIND != 3 && code == kTwoConnection)) return code;
    return 0;
}

// How a name prompt ended. The text of ask_name is set for kGiven alone, so callers test the
// result before using it.
enum class Read { kGiven, kEnd, kAbort };

// The clamp makes a count of -1 give an empty text; cast unclamped, it would become a huge length
// and substr would return the whole string, padding included.
std::string text_of(const std::string& name, int nchar) {
    return name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, static_cast<int>(name.size()))));
}

// One name of TYPE in MODE; DEFAULT (may be empty) offered when given.
Read ask_name(int type, int prompt, int mode, const std::string& fallback, std::string& text, int& ref) {
    const std::array<int, 1> types{type};
    // The buffer is padded with blanks to eight characters: a fallback of P12 goes in as three
    // letters and five blanks with a count of 3. An empty fallback gives a count of 0 and switches
    // the default off.
    std::string name(8, ' ');
    name.replace(0, std::min<std::size_t>(fallback.size(), 8), fallback.substr(0, 8));
    int nchar = static_cast<int>(std::min<std::size_t>(fallback.size(), 8));
    int itype = 0, icode = 0;
    ref = NONE();
    PFMNAM(name, nchar, ref, itype, icode, kEndOnlyMenu, fallback.empty() ? -1 : 0, prompt, mode, types, 1);
    if (abandoned()) return Read::kAbort;
    if (icode == 1) return Read::kEnd;
    text = text_of(name, nchar);
    return Read::kGiven;
}

// NONE gives an empty text, which makes ask_name offer no default. DEFINE depends on this, because
// its old element has no points.
std::string point_name(int point) {
    std::string name(8, ' ');
    int nchar = 0;
    if (point != NONE()) GPNTNM(point, name, nchar);
    return text_of(name, nchar);
}

std::string material_name(int material) {
    if (material == NONE()) return {};
    int iname = NONE();
    GMATIP(material, kMaterialName, iname);
    if (iname == NONE()) return {};
    std::string name(8, ' ');
    int nchar = 0;
    GDANAM(iname, name, nchar);
    return text_of(name, nchar);
}

// Empty and overlong texts count as not free, so a caller can use this as its single test before
// falling back to an automatic name.
bool name_free(const std::string& text) {
    if (text.empty() || text.size() > 8) return false;
    int iname = NONE(), flag = 0;
    GPENAM(text, static_cast<int>(text.size()), iname, flag);
    return iname == NONE();
}

std::string automatic_name() {
    std::string name(8, ' ');
    int nchar = 0;
    CNXNAM(kElementNames, name, nchar);
    return text_of(name, nchar);
}

// The name of an element on POINT made from the masked PATTERN; the next
// automatic name when the result is too long or already names an item.
std::string name_from_pattern(const std::string& pattern, int point) {
    const std::string old = point_name(point);
    std::string made(8, ' ');
    int n = 0;
    PATNAM(old, static_cast<int>(old.size()), pattern, static_cast<int>(pattern.size()), made, n);
    // A result over eight characters becomes an empty text instead of being cut, so name_free
    // refuses it and an automatic name is taken.
    const std::string text = n > 8 ? std::string() : text_of(made, n);
    return name_free(text) ? text : automatic_name();
}

// The point members of a selection, in set order; the set is deleted.
std::vector<int> selected_points(int& set) {
    // The members are copied out before the set is deleted, so callers hold a plain list and have
    // no set left to release.
    std::vector<int> points = set_members(set, kPointType);
    DMDEL(set);
    return points;
}

// The answers for one element. The NONE defaults carry meaning: a one-point element keeps end at
// NONE, an axial one keeps transformation at NONE, and under DEFINE an untouched Element stands in
// for the old one, so the point and material prompts have no defaults.
struct Element {
    int type = 0;
    int start = NONE();
    int end = NONE();
    int material = NONE();
    int transformation = NONE();
    bool eccentric = false;
    std::array<float, 3> offset{};
};

// The eccentricity stored on element SDM: 1 with its three offsets, else 0.
bool stored_offset(int sdm, std::array<float, 3>& offset) {
    int head = NONE();
    GIPSDM(sdm, kPropertyChain, head);
    if (head == NONE()) return false;
    std::array<float, 3> reals{};
    std::array<int, 1> ints{};
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyEccentricity, 3, 1, reals, nr, ints, ni);
    // Fewer than three reals count as no eccentricity, and the caller's offset is left as it was.
    if (nr < 3) return false;
    offset = reals;
    return true;
}

// Makes one element named TEXT; false when the model file refused it (its
// message is out).
bool make_element(const std::string& text, const Element& e) {
    int iname = NONE(), flag = 0, status = 0;
    // The name record comes first because NEWSDM takes its number; PNAMP then points the name at
    // the element. If NEWSDM fails, the name is deleted so that it does not stay behind without an
    // item.
    NEWNAM(text, static_cast<int>(text.size()), iname, flag, status);
    if (status != 0 || iname == NONE()) {
        CHKPGE(status, "DEFSDM");
        return false;
    }
    int sdm = NONE();
    NEWSDM(flag, iname, e.type, e.start, e.end, sdm, status);
    if (status != 0 || sdm == NONE()) {
        DELNAM(iname);
        return false;
    }
    PNAMP(iname, kElementType, sdm);
    PIPSDM(sdm, kMaterialItem, e.material);
    CNTMAT(e.material, sdm, kElementType);
    if (e.transformation != NONE()) {
        PIPSDM(sdm, kTransformationItem, e.transformation);
        CNTTRN(e.transformation, sdm, kElementType);
    }
    // A point keeps one element reference, so the newest element on it replaces an earlier one.
    // That is why CHASDM and DLMSDM compare the reference with their own element before clearing
    // it.
    PPNTIW(e.start, kElementAtPoint, sdm);
    if (e.end != NONE()) PPNTIW(e.end, kElementAtPoint, sdm);
    if (e.eccentric) {
        const std::array<int, 1> ints{1};
        int gpr = NONE();
        NEWGPR(kPropertyEccentricity, e.offset, 3, ints, 1, NONE(), gpr, status);
        if (status != 0 || gpr == NONE()) {
            CHKPGE(status, "DEFSDM");
            return false;
        }
        PIPSDM(sdm, kPropertyChain, gpr);
    }
    return true;
}

// The changed element's eccentricity: rewritten or made for ECCENTRIC,
// removed for AT-POINT.
void change_offset(int sdm, const Element& e) {
    int head = NONE();
    GIPSDM(sdm, kPropertyChain, head);
    if (!e.eccentric) {
        // The removed record may have been the first of the chain, so the head is stored again
        // afterwards.
        DELGPR(head, kPropertyEccentricity);
        PIPSDM(sdm, kPropertyChain, head);
        return;
    }
    const std::array<int, 1> ints{1};
    std::array<float, 3> old{};
    // An existing record is overwritten in place and the chain head stays. Otherwise the old head
    // is passed to NEWGPR and the new record becomes the head.
    if (stored_offset(sdm, old)) {
        int status = 0;
        PUTGPR(head, kPropertyEccentricity, e.offset, 3, ints, 1, status);
        return;
    }
    int gpr = NONE(), status = 0;
    NEWGPR(kPropertyEccentricity, e.offset, 3, ints, 1, head, gpr, status);
    if (status != 0 || gpr == NONE()) {
        CHKPGE(status, "DEFSDM");
        return;
    }
    PIPSDM(sdm, kPropertyChain, gpr);
}

}  // namespace

// --- Records --------------------------------------------------------------------------------------

void CHASDM(int SDM, int TYPE, int START, int END, int MAT, int TRN, int& STATUS) {
    STATUS = 0;
    // The old values are read before anything is written, because the steps below act on
    // differences. Moving an element from points 5 and 6 to 6 and 7 releases 5, leaves 6 alone and
    // attaches 7; reversing 5 and 6 touches neither point.
    int iw1 = 0, iname = NONE(), old_type = 0, old_start = NONE(), old_end = NONE();
    GSDMDT(SDM, iw1, iname, old_type, old_start, old_end);
    int old_material = NONE(), old_transformation = NONE();
    GIPSDM(SDM, kMaterialItem, old_material);
    GIPSDM(SDM, kTransformationItem, old_transformation);

    // A point left behind forgets the element, unless another element has
    // been attached to it since.
    for (const int old : {old_start, old_end}) {
        if (old == NONE() || old == START || old == END) continue;
        int at = NONE();
        GPNTIP(old, kElementAtPoint, at);
        if (at == SDM) PPNTIW(old, kElementAtPoint, NONE());
    }
    for (const int fresh : {START, END}) {
        if (fresh == NONE() || fresh == old_start || fresh == old_end) continue;
        PPNTIW(fresh, kElementAtPoint, SDM);
    }
    if (MAT != old_material) {
        // The element leaves the old material's user sequence before it joins the new one. FREPRP
        // does not delete type 40 records, so a material without users stays in the model.
        if (old_material != NONE()) FREPRP(old_material, kMaterialType, SDM, kElementType);
        PIPSDM(SDM, kMaterialItem, MAT);
        CNTMAT(MAT, SDM, kElementType);
    }
    if (TRN != old_transformation) {
        drop_transformation_user(old_transformation, SDM, kElementType);
        PIPSDM(SDM, kTransformationItem, TRN);
        CNTTRN(TRN, SDM, kElementType);
    }
    PSDMFD(SDM, iw1, iname, TYPE, START, END);
}

// References to the element are undone before RMVSDM removes the record, because its points and
// name are read from it, and a point, set or name left behind would refer to an element that is
// gone.
void DLMSDM(int SDM, int& STATUS) {
    STATUS = 0;
    int status = 0;
    FRPSDM(SDM, status);
    if (status != 0) SYSERR("DLMSDM");
    int iw1 = 0, iname = NONE(), type = 0, start = NONE(), end = NONE();
    GSDMDT(SDM, iw1, iname, type, start, end);
    for (const int point : {start, end}) {
        if (point == NONE()) continue;
        int at = NONE();
        GPNTIP(point, kElementAtPoint, at);
        if (at == SDM) PPNTIW(point, kElementAtPoint, NONE());
    }
    RMVSET(kElementType, SDM);
    RMVDSP(kElementType, SDM);
    if (iname != NONE()) DELNAM(iname);
    RMVSDM(SDM);
}

// --- Commands -------------------------------------------------------------------------------------

void DEFSDM(int MODE, int KIND) {
    // The outer loop asks for the connection, the inner one handles one name per pass. At the
    // inner loop's own level, continue returns to the name prompt, break returns to the connection
    // menu and return leaves the command; elements stored in earlier passes stay.
    const bool define = MODE == 1;
    const Kind& kind = kind_of(KIND);
    // The offsets typed last are the next DEFINE's defaults.
    static std::array<float, 3> last_offset{};

    for (;;) {
        const int connection = ask_connection(KIND);
        if (connection == 0) return;

        for (;;) {
            // The name.
            std::string name;
            int sdm = NONE();
            const Read r = ask_name(kElementType, kind.names_prompt, define ? 4 : 2, "", name, sdm);
            if (r == Read::kAbort) return;
            if (r == Read::kEnd) {
                WRILOG();
                break;
            }
            Element old;
            // The old values become the defaults of the point, material and offset prompts. The
            // old coordinate system is read too, but is not passed on to ASKCHN.
            if (!define) {
                if (sdm == NONE()) continue;
                int iw1 = 0, iname = NONE();
                GSDMDT(sdm, iw1, iname, old.type, old.start, old.end);
                GIPSDM(sdm, kMaterialItem, old.material);
                GIPSDM(sdm, kTransformationItem, old.transformation);
                old.eccentric = stored_offset(sdm, old.offset);
            }
            int masked = 0;
            if (define) MSKCHR(name, static_cast<int>(name.size()), masked);

            // The points.
            Element e;
            std::vector<int> points;
            if (connection == kOneConnection) {
                bool back = false;
                for (;;) {
                    int set = NONE();
                    PF3GEO(kSelectionMask, kPromptSelectPoints, 1, set, 0);
                    if (abandoned()) {
                        // An interrupted selection can already hold a set; it is deleted here
                        // because selected_points is not reached.
                        if (set != NONE()) DMDEL(set);
                        return;
                    }
                    if (set == NONE()) {
                        back = true;
                        break;
                    }
                    points = selected_points(set);
                    // A selection without any point gives an empty list; asking again keeps
                    // points.front() below valid.
                    if (points.empty()) continue;
                    if (!define && points.size() > 1) {
                        // A change rewrites one element, which has one point.
                        SCTMSG(-124);
                        MSGUSE(-1);
                        NEWTRY(1);
                        continue;
                    }
                    break;
                }
                if (back) continue;
                e.start = points.front();
            } else {
                std::string text;
                Read p = ask_name(kPointType, kPromptStart, 2, point_name(old.start), text, e.start);
                if (p == Read::kAbort) return;
                if (p == Read::kEnd) continue;
                for (;;) {
                    p = ask_name(kPointType, kPromptEnd, 2, point_name(old.end), text, e.end);
                    // Equal points repeat the end prompt alone, and the start stands. END and
                    // interrupts leave the loop before the comparison counts.
                    if (p != Read::kGiven || e.end != e.start) break;
                    // An axial element needs a direction.
                    MESMSG(-111);
                    MSGUSE(-1);
                    NEWTRY(1);
                }
                if (p == Read::kAbort) return;
                if (p == Read::kEnd) continue;
                // The list gets the start point alone, so the creation loop runs once and uses the
                // typed name; the end point travels in the Element.
                points.push_back(e.start);
            }

            // The material.
            {
                std::string text;
                const Read m = ask_name(kMaterialType, kPromptMaterial, 2, material_name(old.material), text,
                                        e.material);
                if (m == Read::kAbort) return;
                if (m == Read::kEnd) continue;
            }

            // The coordinate system of one-point elements.
            if (connection == kOneConnection) {
                ASKCHN(e.transformation);
                if (abandoned()) {
                    WRILOG();
                    return;
                }
            }

            // The eccentricity of mass elements.
            if (KIND == 3) {
                int code = 0;
                MENSEL(code, kEccentricityMenu, kPromptEccentricity, -1);
                if (abandoned()) return;
                e.eccentric = code == kEccentric;
                if (e.eccentric) {
                    const std::array<float, 3> defaults = define ? last_offset : old.offset;
                    for (std::size_t k = 0; k < 3; ++k) {
                        e.offset[k] = defaults[k];
                        ASKREA(e.offset[k], defaults[k], kPromptOffset[k]);
                        if (abandoned()) return;
                    }
                    // Kept once all three offsets are in, even if storing the element fails later;
                    // an interrupt halfway leaves the former defaults.
                    if (define) last_offset = e.offset;
                }
            }
            // A change can alter the connection too: an axial damper is 3 + 2 = 5, and to ground
            // it becomes 3 + 1 = 4 with end NONE, so CHASDM releases the old end point.
            e.type = kind.base + connection;

            // Store.
            if (!define) {
                int status = 0;
                CHASDM(sdm, e.type, e.start, e.end, e.material, e.transformation, status);
                // Springs and dampers are not asked for an eccentricity, so their false flag must
                // not be read here as AT-POINT.
                if (KIND == 3) change_offset(sdm, e);
                WRILOG();
                continue;
            }
            // Several points under a plain name: the typed name is the last
            // element's. Its record is made first, so that no automatic name
            // of the elements before takes its text.
            int reserved = NONE();
            // With the plain name M1 on three points, the first two elements get automatic names
            // and the third gets M1. A single point takes M1 directly and needs no reservation.
            if (masked == 0 && points.size() > 1) {
                int flag = 0, status = 0;
                NEWNAM(name, static_cast<int>(name.size()), reserved, flag, status);
                if (status != 0 || reserved == NONE()) {
                    CHKPGE(status, "DEFSDM");
                    return;
                }
            }
            bool made = true;
            std::size_t k = 0;
            // The counter advances after a failed pass as well. Failing on the first of three
            // points leaves k at 1, below 3, so a reserved name is deleted; failing on the last
            // leaves k at 3 and the name is not touched below. Elements made in earlier passes
            // remain.
            for (; k < points.size() && made; ++k) {
                Element one = e;
                one.start = points[k];
                std::string text;
                if (masked != 0) text = name_from_pattern(name, points[k]);
                else if (k + 1 == points.size()) text = name;
                else text = automatic_name();
                made = make_element(text, one);
            }
            if (!made) {
                // The typed name goes again when the element it was kept for
                // was not reached (the last element's own failure has dealt
                // with it).
                if (reserved != NONE() && k < points.size()) DELNAM(reserved);
                return;
            }
            WRILOG();
        }
    }
}

// The connection chosen first acts as a check on each name typed after it. END at the name prompt
// returns to the connection menu, and END there leaves the command.
void DLHSDM(int KIND) {
    const Kind& kind = kind_of(KIND);
    for (;;) {
        const int connection = ask_connection(KIND);
        if (connection == 0) return;
        for (;;) {
            std::string name;
            int sdm = NONE();
            const Read r = ask_name(kElementType, kind.name_prompt, 2, "", name, sdm);
            if (r == Read::kAbort) return;
            if (r == Read::kEnd) {
                WRILOG();
                break;
            }
            if (sdm == NONE()) continue;
            int iw1 = 0, iname = NONE(), type = 0, start = NONE(), end = NONE();
            GSDMDT(sdm, iw1, iname, type, start, end);
            // The name prompt asks for type 210 in general, so the stored type decides: for an
            // axial damper only 3 + 2 = 5 is deleted. Any other element is kept, the message gives
            // the kind, name and connection, and the name is asked again.
            if (type == kind.base + connection) {
                int status = 0;
                DLMSDM(sdm, status);
                if (status != 0) SYSERR("DLHSDM");
                WRILOG();
                continue;
            }
            MESMSG(-247);
            MSGTXT(kind.word);
            MSGTXT(name);
            MSGTXT(connection_word(KIND, connection));
            MSGUSE(-1);
            NEWTRY(1);
        }
    }
}

}  // namespace vantel
