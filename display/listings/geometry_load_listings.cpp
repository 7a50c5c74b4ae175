// Load listings on geometry: one table per load code of the loads stored on
// points, lines, surfaces and bodies, and the gravity of each load case.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/load_walkers.h"
#include "display/listing_frame.h"
#include "display/listings/load_listings.h"
#include "display/listings/load_table_frame.h"
#include "display/listings/model_table.h"
#include "frame/expression_footnotes.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// These codes do more than label a record: walk_loads rewinds the set for one of them, looks up a
// member's loads with it, and hands it to the row code, which needs it to print the member's name.
constexpr int kPointType = 120, kLineType = 130, kSurfaceType = 140, kBodyType = 150;
constexpr int kNameItem = 115;
constexpr int kCaseNumber = 218;  // load case data word: its number
constexpr int kCaseLoads = 51;    // load case item: the first head of its own (global) loads
// The temperature table is the exception to this shared width and passes 16.
constexpr int kTitleWidth = 25;

// Load codes of the geometry loads.
constexpr int kConcentrated = 1, kNormalPressure = 4, kLineConcentrated = 5, kComponentPressure = 6,
              kHydroPressure = 8, kTemperature = 9, kLineDistributed = 10, kDisplacement = 14,
              kAcceleration = 15, kLineMoment = 16, kPartLine = 17;

// The order here is the print order within a load case: points, lines, surfaces, then bodies. The
// concentrated load table and the displacement and acceleration tables walk this list.
constexpr std::array<int, 4> kAllKinds{kPointType, kLineType, kSurfaceType, kBodyType};

// The values of one load record, the expression references preset to NONE.
struct LoadValues {
    // The array sizes are the upper limits for the counts given to read_load. The line loads come
    // closest, with 7 integers, 14 references and 14 reals. A larger count would take a span
    // beyond the array, which is undefined, so enlarge the arrays before asking for more.
    std::array<int, 8> ia{};
    std::array<int, 14> ip{};
    std::array<float, 14> ra{};
    // The three accessors count from 1, so ra1(1) is ra[0]; the tables use this numbering
    // throughout. The index is not checked, and 0 would wrap to a huge subscript.
    int ia1(int k) const { return ia[static_cast<std::size_t>(k - 1)]; }
    int ip1(int k) const { return ip[static_cast<std::size_t>(k - 1)]; }
    float ra1(int k) const { return ra[static_cast<std::size_t>(k - 1)]; }
};

// Reads NI integers, NP references and NR reals of RECORD.
LoadValues read_load(int record, int ni, int np, int nr) {
    LoadValues v;
    // A new LoadValues holds zeros in its references, and zero is not the mark for "no
    // expression". The fill therefore has to come before the read, which sets just the first NP of
    // them.
    v.ip.fill(NONE());
    GARLOD(record, ni, std::span<int>(v.ia).first(static_cast<std::size_t>(ni)), np,
           std::span<int>(v.ip).first(static_cast<std::size_t>(np)), nr,
           std::span<float>(v.ra).first(static_cast<std::size_t>(nr)));
    return v;
}

// The column heading block: lines 1 and 2 blank, then LINE3 to LINE6.
std::vector<std::string> heading_block(std::string_view line3, std::string_view line4, std::string_view line5,
                                       std::string_view line6) {
    return {std::string(kListingWidth, ' '), std::string(kListingWidth, ' '), padded(line3, kListingWidth),
            padded(line4, kListingWidth), padded(line5, kListingWidth), padded(line6, kListingWidth)};
}

// The eight dollar signs stand in columns 21 to 28, which is why the tables with this line pass 21
// as FIRST to walk_cases. The tables that spell the line with a leading blank pass 22.
constexpr std::string_view kCaseLine = "LOAD CASE NUMBER  : $$$$$$$$";

// The load cases of a table: ILC alone or every load case in order, each
// after its number went into heading line 3 (columns FIRST to FIRST + 7)
// and the headings were set. EACH(load case, number) returns false to stop.
template <typename Each>
void walk_cases(LoadTableFrame& frame, int ILC, int first, Each&& each) {
    // With no load cases counted, the walk ends before a heading is set, even when ILC names a
    // case. The callers still go on to frame.finish().
    int count = 0;
    CNTLOD(213, count);
    if (count == 0) return;
    // Both branches below share this step. The number overwrites the same eight columns for each
    // case, and it has to be in the heading before start_case runs, or the case would start under
    // the number of the one before.
    const auto one = [&](int lc) {
        int number = 0;
        GLCADT(lc, kCaseNumber, number);
        frame.put_number(3, first, first + 7, number);
        frame.start_case();
        return each(lc, number);
    };
    // With a single case there is nothing left to stop, so the result of the step is dropped.
    if (ILC != NONE()) {
        one(ILC);
        return;
    }
    int lc = NONE();
    // GNXLOD gets lc both as the case to start from and as the place for the next one. A false
    // result leaves the loop at once, so the remaining cases are not visited; a case with nothing
    // to print must therefore return true.
    for (GFSLOD(lc); lc != NONE(); GNXLOD(lc, lc)) {
        if (!one(lc)) return;
    }
}

// The loads of code CODE in load case number NUMBER on the members of ISET
// of the record types KINDS, in that order: EACH(type, item, load record)
// returns false to stop; END(type), after the members of a type, too.
template <typename Each, typename End>
bool walk_loads(int ISET, std::span<const int> kinds, int number, int code, Each&& each, End&& end) {
    for (const int kind : kinds) {
        // The set is read from its start again for each kind. Without the rewind, the second kind
        // would begin where the first one ran out of members.
        RWDSET(ISET, kind);
        for (;;) {
            int aux = 0, sel = 0, type = 0, member = NONE();
            NXMSET(ISET, aux, sel, type, member);
            if (member == NONE()) break;
            // A member of another type is passed over rather than ending the loop; only a member
            // of NONE ends it.
            if (type != kind) continue;
            int head = NONE();
            GITLOD(number, kind, member, head);
            // A member without loads in this load case has no head and is skipped without a row.
            if (head == NONE()) continue;
            // Loads of one code are numbered from 1 under the member's head, and the first number
            // without a record ends the search. Two concentrated loads on a point are found at
            // (1,1) and (1,2), and (1,3) gives NONE. A load stored behind a gap in the numbers
            // would not be listed.
            for (int k = 1;; ++k) {
                const std::array<int, 2> index{code, k};
                int record = NONE();
                GIPLDI(head, 2, index, record);
                if (record == NONE()) break;
                // Stopping here also skips END for the current type and all later types, so
                // nothing more is printed after the listing has been ended.
                if (!each(kind, member, record)) return false;
            }
        }
        // END is called for a type even when the set had no members of it or none of them carried
        // a load.
        if (!end(kind)) return false;
    }
    return true;
}

// Shorthand for tables that have nothing to do between types: the END passed on always lets the
// walk continue.
template <typename Each>
bool walk_loads(int ISET, std::span<const int> kinds, int number, int code, Each&& each) {
    return walk_loads(ISET, kinds, number, code, each, [](int) { return true; });
}

// The frame of a table of a selection: the set open for the time of BODY.
template <typename Body>
void with_set(int ISET, Body&& body) {
    int status = 0;
    if (ISET != NONE()) OPNSET(ISET, status);
    // A missing set and a set that fails to open are treated alike: BODY is not run, so no frame
    // is built, and CLOSET is not called for a set that was never opened.
    if (ISET == NONE() || status != 0) return;
    body();
    // An ended listing only returns from the lambdas inside BODY, so control still comes back here
    // and the set is closed.
    CLOSET(ISET);
}

// Writes a value that has no expression reference, so no footnote budget is involved. Only the
// first character of FORM counts, and an empty FORM gives the E form.
void put_real(std::string& line, int first, int last, std::string_view FORM, int NDEC, float value) {
    RTXFLD(line, first, last, FORM.empty() ? 'E' : FORM[0], NDEC, value);
}

// One value through the footnote printer; true when it did not fit.
bool put_row_value(std::string& line, int first, int last, std::string_view FORM, int NDEC, float value,
                   int expression, int& room) {
    // ROOM is passed on by reference, so the budget is shared by the values of a row and, where
    // the caller keeps it, by the rows that follow.
    int full = 0;
    PRTROW(line, first, last, FORM, NDEC, value, expression, kListingWidth, room, full);
    return full != 0;
}

// A row of one line filled by FILL(line, room) through the footnote
// printer, after its group's page change (which resets the footnote budget
// ROOM to RESET); SCREEN_LINES as for fit_row. False when the listing ends.
template <typename Fill>
bool footnoted_line(LoadTableFrame& frame, int& room, int reset, int screen_lines, Fill&& fill) {
    if (!frame.group(1)) return false;
    // The page question makes sense only after group(), which is where the page change happens.
    // ROOM belongs to the caller and runs on from row to row, so it must be restored when a new
    // page begins.
    if (frame.paged()) room = reset;
    std::string line;
    const bool ok = fit_row(frame, room, reset, screen_lines, [&](int& r) {
        // The line is blanked inside the callback, not before it, so that a repeated fill starts
        // afresh and leaves nothing of an attempt that broke off at a value that did not fit.
        line.assign(kListingWidth, ' ');
        return fill(line, r);
    });
    if (!ok) return false;
    frame.write(line);
    return true;
}

// The side text of the pressure tables from code -1, 1 or 0; the run stops otherwise.
std::string_view side_text(int code, bool short_form, std::string_view routine) {
    // The short words suit the five-column side field of the component pressure table, the long
    // ones the nine-column field of the other two. The default branch returns nothing and so
    // depends on SYSERR not coming back.
    switch (code) {
    case -1: return short_form ? "IN" : "INSIDE";
    case 1: return short_form ? "OUT" : "OUTSIDE";
    case 0: return short_form ? "MID" : "MIDSIDE";
    default:
        MSGPUT("ILLEGAL SIDE CODE $$$$$$$$");
        MSGINT(code);
        SYSERR(routine);
    }
}

}  // namespace

// --- Coordinate system and transformation ---------------------------------------------

void PILTRA(std::string& CSTEXT, std::string& TRTEXT, int LOAD) {
    // Both texts are blanked first because the kinds below fill one, both or neither of them. Kind
    // 1 leaves both blank, and the row then shows empty reference columns.
    set_text(CSTEXT, "");
    set_text(TRTEXT, "");
    int kind = 0, system = NONE(), transformation = NONE();
    GLODIT(LOAD, kind, system, transformation);
    const auto name_of = [](int record) {
        int name = NONE();
        GTRNI2(record, kNameItem, name);
        return load_name_text(name);
    };
    switch (kind) {
    case 1: break;
    // Kind 3 takes its transformation without a test, so the load must have one. Kind 4 tests both
    // records because either may be NONE, in which case its column stays blank.
    case 3: set_text(TRTEXT, name_of(transformation)); break;
    case 4:
        if (transformation != NONE()) set_text(TRTEXT, name_of(transformation));
        if (system != NONE()) set_text(CSTEXT, name_of(system));
        break;
    default:
        MSGPUT("ILLEGAL COORDINATE REFERENCE $$$$$$$$");
        MSGINT(kind);
        SYSERR("PILTRA");
    }
}

namespace {

// The coordinate-system and transformation names of LOAD into columns
// CS_FIRST and TR_FIRST (8 characters each) of LINE.
void put_references(std::string& line, int cs_first, int tr_first, int load) {
    // PILTRA fills buffers of exactly the column width, eight characters, which are then copied
    // into the two fields.
    std::string cs(8, ' '), tr(8, ' ');
    PILTRA(cs, tr, load);
    put_field(line, cs_first, cs_first + 7, cs);
    put_field(line, tr_first, tr_first + 7, tr);
}

}  // namespace

// --- Concentrated loads ---------------------------------------------------------------------

void PILCON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int /*IGNORE*/, int ISET) {
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, "CONCENTRATED LOADS", 18, kTitleWidth, "CONCENTRATED LOAD");
        frame.headings = heading_block(
            kCaseLine, "GEOMERTY      COORD    TRANS",
            "           Fx/Fr      Fy/Fphi    Fz/Ftheta     Mx/Mr      My/Mphi    Mz/Mtheta",
            "        ----------- ----------- ----------- ----------- ----------- -----------");
        walk_cases(frame, ILC, 21, [&](int, int number) {
            // The result of walk_loads is passed straight on, so an ended listing stops the case
            // walk too. No footnotes are printed here because the loads are read with no
            // expression references.
            return walk_loads(ISET, kAllKinds, number, kConcentrated, [&](int type, int item, int load) {
                const LoadValues v = read_load(load, 5, 0, 12);
                std::array<std::string, 4> lines;
                lines.fill(std::string(kListingWidth, ' '));
                put_field(lines[0], 1, 8, load_item_name(type, item));
                put_references(lines[0], 15, 24, load);
                // The six values are 11 columns wide and 12 apart, to match the dashes of the
                // heading: the first takes columns 9 to 19, the sixth 69 to 79. When the first
                // integer is 1, reals 7 to 12 go below reals 1 to 6 in the same columns.
                for (int k = 0; k < 6; ++k) {
                    put_real(lines[1], 9 + 12 * k, 19 + 12 * k, FORM, NDEC, v.ra1(k + 1));
                    if (v.ia1(1) == 1) put_real(lines[2], 9 + 12 * k, 19 + 12 * k, FORM, NDEC, v.ra1(k + 7));
                }
                // The mass remark is tied to a first integer of 0, so it does not appear together
                // with the second line of values.
                if (v.ia1(1) == 0 && v.ia1(3) == 1) put_text(lines[3], 1, "LOAD TO BE CONVERTED TO MASS");
                if (v.ia1(1) == 0 && v.ia1(3) == 2) put_text(lines[3], 1, "LOAD IS CONVERTED TO MASS");
                if (!frame.group(3)) return false;
                frame.write(lines);
                // The blank line after the group: on the print file the print
                // module's line skip, on the screen a line of the print window.
                if (ISCR == 0) CHGLIN(1);
                else frame.blank_line();
                return true;
            });
        });
        frame.finish();
    });
}

// --- Pressures on surfaces ----------------------------------------------------------------------

void PILNPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, "NORMAL PRESSURE LOADS", 21, kTitleWidth, "NORMAL PRESSURE LOAD");
        frame.headings = heading_block(kCaseLine, "SURFACE", " NAME      PRESSURE     IMAG. PART.     SIDE",
                                       "-------- ------------- ------------- ---------");
        const std::array<int, 1> kinds{kSurfaceType};
        // The budget is declared outside the walks because it covers a page and not a row: it
        // carries over from load to load and across load cases until footnoted_line resets it at a
        // page change.
        int room = NLPAGE - 1;
        walk_cases(frame, ILC, 21, [&](int, int number) {
            const bool going = walk_loads(ISET, kinds, number, kNormalPressure, [&](int type, int item, int load) {
                const LoadValues v = read_load(load, 2, 2, 2);
                return footnoted_line(frame, room, NLPAGE - 1, NLPAGE, [&](std::string& line, int& r) {
                    put_field(line, 1, 8, load_item_name(type, item));
                    bool full = put_row_value(line, 10, 22, FORM, NDEC, v.ra1(1), v.ip1(1), r);
                    // The second value is tried only if the first one fitted; otherwise the fill
                    // breaks off and reports full, leaving fit_row to decide how to go on.
                    if (!full && v.ia1(1) == 1) full = put_row_value(line, 24, 36, FORM, NDEC, v.ra1(2), v.ip1(2), r);
                    put_field(line, 38, 46, side_text(v.ia1(2), false, "PILNPR"));
                    return full;
                });
            });
            // The footnotes of a case follow its last row. The && keeps them from being printed
            // after the listing was ended, and a false result from the footnotes ends the case
            // walk in turn.
            return going && print_load_footnotes(ISCR);
        });
        frame.finish();
        SETPRF();
    });
}

void PILCPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, "COMPONENT PRESSURE LOADS", 24, kTitleWidth, "COMPONENT PRESSURE LOAD");
        frame.headings = heading_block(
            kCaseLine, "SURFACE  COORD.   TRANSF.                    PRESSURE",
            " NAME    SYSTEM   NAME           Px/Pr          Py/Pphi      Pz/Ptheta    SIDE",
            "-------- -------- -------- - -------------- -------------- -------------- -----");
        const std::array<int, 1> kinds{kSurfaceType};
        walk_cases(frame, ILC, 21, [&](int, int number) {
            const bool going = walk_loads(ISET, kinds, number, kComponentPressure, [&](int type, int item, int load) {
                const LoadValues v = read_load(load, 2, 6, 6);
                const bool complex = v.ia1(1) == 1;
                const int nlines = complex ? 2 : 1;
                std::array<std::string, 2> lines;
                if (!frame.group(nlines)) return false;
                // Every row starts from a fresh footnote budget.
                int room = complex ? NLPAGE - 2 : NLPAGE - 1;
                // The budget is NLPAGE less the lines of the row itself: NLPAGE - 2 for a complex
                // load, NLPAGE - 1 for a real one. The copy is needed because fit_row changes room
                // while it has to restore the starting value.
                const int reset = room;
                const bool ok = fit_row(frame, room, reset, NLPAGE - 4, [&](int& r) {
                    lines.fill(std::string(kListingWidth, ' '));
                    put_field(lines[0], 1, 8, load_item_name(type, item));
                    put_references(lines[0], 10, 19, load);
                    bool full = false;
                    for (int line = 0; line < nlines; ++line) {
                        std::string& text = lines[static_cast<std::size_t>(line)];
                        if (complex) put_text(text, 28, line == 0 ? "R" : "I");
                        // A value that does not fit ends both loops: full stays true, so the inner
                        // loop does not run again for the second line.
                        for (int k = 0; k < 3 && !full; ++k) {
                            const int at = line * 3 + k + 1;
                            full = put_row_value(text, 30 + 15 * k, 43 + 15 * k, FORM, NDEC, v.ra1(at), v.ip1(at), r);
                        }
                    }
                    put_field(lines[0], 75, 79, side_text(v.ia1(2), true, "PILCPR"));
                    return full;
                });
                if (!ok) return false;
                // A real load fills only the first of the two strings, so only nlines of them are
                // written; otherwise each real row would be followed by a blank line.
                frame.write(std::span<std::string>(lines).first(static_cast<std::size_t>(nlines)));
                return true;
            });
            return going && print_load_footnotes(ISCR);
        });
        frame.finish();
        SETPRF();
    });
}

// FORM and NDEC are accepted but unused, since this table edits no real value. For the same reason
// its rows need neither fit_row nor footnotes, only the page change.
void PILHPR(int ISCR, int NLPAGE, std::string_view /*FORM*/, int /*NDEC*/, int ILC, int ISET) {
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, "HYDRO PRESSURE LOADS", 20, kTitleWidth, "HYDRO PRESSURE LOAD");
        frame.headings = heading_block(kCaseLine, "SURFACE", " NAME      TYPE                    SIDE",
                                       "-------- -------- ------------- ---------");
        const std::array<int, 1> kinds{kSurfaceType};
        walk_cases(frame, ILC, 21, [&](int, int number) {
            return walk_loads(ISET, kinds, number, kHydroPressure, [&](int type, int item, int load) {
                const LoadValues v = read_load(load, 2, 1, 1);
                std::string line(kListingWidth, ' ');
                put_field(line, 1, 8, load_item_name(type, item));
                put_field(line, 33, 41, side_text(v.ia1(2), false, "PILHPR"));
                if (!frame.group(1)) return false;
                frame.write(line);
                return true;
            });
        });
        frame.finish();
    });
}

// --- Gravity ----------------------------------------------------------------------------------------

void PILGRV(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC) {
    // Gravity hangs on the load case itself and not on geometry, so this table needs no set and
    // takes at most one row from a case.
    LoadTableFrame frame(ISCR, NLPAGE, "GRAVITY LOADS", 13, kTitleWidth, "GRAVITY LOAD");
    frame.headings = heading_block(
        kCaseLine, "         TRANSF",
        "         NAME     CONTRIBUTION       GX             GY             GZ",
        "         -------- ------------ -------------- -------------- --------------");
    walk_cases(frame, ILC, 21, [&](int lc, int) {
        // The first head of the load case's own loads that holds a load, and its first load.
        int head = NONE(), load = NONE();
        // The search ends at the first load found. The step to the next head still runs once after
        // that, which does no harm because load keeps its value.
        for (GLCAIP(lc, kCaseLoads, head); head != NONE() && load == NONE(); GLHDIP(head, 16, head))
            GIPLDF(head, load);
        // True means "nothing to list, go on with the next case"; returning false would end the
        // whole table at the first case without gravity.
        if (load == NONE()) return true;
        std::array<int, 2> index{};
        GLODIX(load, 2, index);
        // The first index word of a load is its code. A case whose first own load has another code
        // gets no row, and later loads of that case are not examined.
        if (index[0] != kConcentrated) return true;
        // The contribution is the second integer word (the first is 0).
        const LoadValues v = read_load(load, 2, 0, 3);
        std::string line(kListingWidth, ' ');
        put_references(line, 1, 10, load);
        if (v.ia1(2) == 0) put_field(line, 19, 30, "F.EX.PART.CONTR");
        if (v.ia1(2) == 1) put_field(line, 19, 30, "STIFF.END.CONTR");
        put_real(line, 32, 45, FORM, NDEC, v.ra1(1));
        put_real(line, 47, 60, FORM, NDEC, v.ra1(2));
        put_real(line, 63, 75, FORM, NDEC, v.ra1(3));
        if (!frame.group(1)) return false;
        frame.write(line);
        return true;
    });
    frame.finish();
}

// --- Line loads -------------------------------------------------------------------------------------

void PILLEX(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET, int IKIND) {
    // Each kind with the words of its empty table.
    struct Kind {
        int code;
        std::string_view title;
        int underline;
        std::string_view empty;
    };
    // The position in this table is the meaning of IKIND: 1 distributed, 2 concentrated, 3 moment,
    // 4 part-line. The tests on IKIND further down rely on the same order, so a new kind belongs
    // at the end, with the range check widened.
    static constexpr std::array<Kind, 4> kKinds{{{kLineDistributed, "DISTRIBUTED LINE LOAD", 9, "LINE LOAD"},
                                                 {kLineConcentrated, "CONCENTRATED LOAD ON LINE", 11, "CONCENTRATED-BEAM"},
                                                 {kLineMoment, "LINE MOMENT", 11, "LINE MOMENT"},
                                                 {kPartLine, "PART-LINE LOAD", 14, "PART-LINE LOAD"}}};
    // The check has to precede the subscript below, because IKIND comes from the caller and 0
    // would index in front of the table.
    if (IKIND < 1 || IKIND > 4) {
        MSGPUT("ILLEGAL LINE LOAD KIND $$$$$$$$");
        MSGINT(IKIND);
        SYSERR("PILLEX");
    }
    const Kind& kind = kKinds[static_cast<std::size_t>(IKIND - 1)];
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, kind.title, kind.underline, kTitleWidth, kind.empty);
        frame.headings = heading_block(
            " LOAD CASE NUMBER  : $$$$$$$$", " LINE    COORD    TRANSF",
            IKIND == 3 ? " NAME    SYSTEM   NAME          Mx/Mr           My/Mphi       Mz/Mtheta   POS"
                       : " NAME    SYSTEM   NAME            Fx/Fr           Fy/Fphi       Fz/Ftheta   POS",
            "-------- -------- -------- --- -------------- -------------- -------------- ---");
        const std::array<int, 1> kinds{kLineType};
        int room = NLPAGE - 2;
        walk_cases(frame, ILC, 22, [&](int, int number) {
            const bool going = walk_loads(ISET, kinds, number, kind.code, [&](int type, int item, int load) {
                const LoadValues v = read_load(load, 7, 14, 14);
                // Here the first integer is more than a flag: 1, 2 and 3 all mean that a second
                // part exists, and they choose its label, IMA, DEG or RAD.
                const bool complex = v.ia1(1) != 0;
                const bool remark = IKIND != 3 && (v.ia1(6) == 1 || v.ia1(6) == 2);
                std::vector<std::string> lines;
                if (!frame.group(2)) return false;
                if (frame.paged()) room = NLPAGE - 2;
                const bool ok = fit_row(frame, room, NLPAGE - 2, NLPAGE - 4, [&](int& r) {
                    // The assignment also drops the lines that an earlier attempt appended below.
                    // Without it, a repeated fill would print the reference and remark lines
                    // twice.
                    lines.assign(2, std::string(kListingWidth, ' '));
                    put_field(lines[0], 1, 8, load_item_name(type, item));
                    put_references(lines[0], 10, 19, load);
                    put_field(lines[0], 28, 30, "REA");
                    static constexpr std::array<std::string_view, 5> kPositions{"INS", "MID", "OUT", "BEA", "MEM"};
                    const int position = v.ia1(2);
                    // Codes 1 to 5 pick the text at code - 1, so 3 gives OUT. Code 9 leaves the
                    // column blank, and other codes stop the run.
                    if (position >= 1 && position <= 5) {
                        put_field(lines[0], 77, 79, kPositions[static_cast<std::size_t>(position - 1)]);
                    } else if (position != 9) {
                        // 9, a load on the middle layer of layered elements, has no position text.
                        MSGPUT("ILLEGAL POSITION CODE $$$$$$$$");
                        MSGINT(position);
                        SYSERR("PILLEX");
                    }
                    static constexpr std::array<std::string_view, 4> kParts{"", "IMA", "DEG", "RAD"};
                    // The range is tested before the code serves as a subscript of kParts, where 0
                    // leaves the label of the second line blank.
                    if (v.ia1(1) < 0 || v.ia1(1) > 3) {
                        MSGPUT("ILLEGAL PART CODE $$$$$$$$");
                        MSGINT(v.ia1(1));
                        SYSERR("PILLEX");
                    }
                    put_field(lines[1], 28, 30, kParts[static_cast<std::size_t>(v.ia1(1))]);
                    bool full = false;
                    // The two parts are edited column by column, so the expressions reach the
                    // footnote printer as 1, 7, 2, 8, 3, 9. Reals 7 to 9 are the second part.
                    for (int k = 0; k < 3 && !full; ++k) {
                        full = put_row_value(lines[0], 32 + 15 * k, 45 + 15 * k, FORM, NDEC, v.ra1(k + 1),
                                             v.ip1(k + 1), r);
                        if (!full && complex)
                            full = put_row_value(lines[1], 32 + 15 * k, 45 + 15 * k, FORM, NDEC, v.ra1(k + 7),
                                                 v.ip1(k + 7), r);
                    }
                    // For a real load the unused second line already separates the rows or the
                    // text that follows. A complex load fills that line and needs an extra blank
                    // one.
                    if (complex) lines.emplace_back(kListingWidth, ' ');
                    // End 1 pairs the line's first point with real 13, end 2 its last point with
                    // real 14. The string reference from emplace_back is valid only until the
                    // vector grows again, so each line is finished before the next is appended.
                    const auto reference = [&](int end) {
                        std::string& ref = lines.emplace_back(kListingWidth, ' ');
                        put_text(ref, 1, "REFERENCE POINT:");
                        int first = NONE(), last = NONE();
                        GEPLIN(item, first, last);
                        put_field(ref, 19, 26, load_item_name(kPointType, end == 1 ? first : last));
                        put_text(ref, 32, "DIST. TO LOAD:");
                        put_real(ref, 47, 60, FORM, NDEC, v.ra1(end == 1 ? 13 : 14));
                    };
                    // A concentrated load is measured from one end, the last point when the fifth
                    // integer is 2 and the first point otherwise. A part-line load needs both
                    // ends, so it gets two reference lines.
                    if (IKIND == 2) reference(v.ia1(5) == 2 ? 2 : 1);
                    if (IKIND == 4) {
                        reference(1);
                        reference(2);
                    }
                    if (remark) put_text(lines.emplace_back(kListingWidth, ' '), 1, "LOAD TO BE CONVERTED TO MASS");
                    // A plain distributed load needs no closing blank line, as its second line is
                    // empty. A complex part-line load without a remark comes to six lines: two of
                    // values, a blank, two reference lines and this blank.
                    if (IKIND != 1 || complex || remark) lines.emplace_back(kListingWidth, ' ');
                    return full;
                });
                if (!ok) return false;
                frame.write(lines);
                return true;
            });
            return going && print_load_footnotes(ISCR);
        });
        frame.finish();
    });
}

// --- Prescribed displacements and accelerations -----------------------------------------------

void PRISPC(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IKIND, int ISET) {
    // Only 1 selects displacements; other values give the acceleration table. Title, empty-table
    // words and load code all follow from this one flag, so they cannot disagree.
    const bool displacement = IKIND == 1;
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, displacement ? "PRESCRIBED-DISPL. LOAD" : "PRESCRIBED-ACCL. LOAD",
                             displacement ? 21 : 20, kTitleWidth,
                             displacement ? "PRESCRIBED-DISP. LOAD" : "PRESCRIBED-ACCL. LOAD");
        frame.headings = heading_block(
            " LOAD CASE NUMBER  : $$$$$$$$", " GEOM.   COORD.   TRANSF.",
            " NAME    SYSTEM   NAME             X/R             Y/PHI        Z/THETA",
            "-------- -------- -------- -- -------------- -------------- --------------");
        walk_cases(frame, ILC, 22, [&](int, int number) {
            return walk_loads(ISET, kAllKinds, number, displacement ? kDisplacement : kAcceleration,
                              [&](int type, int item, int load) {
                const LoadValues v = read_load(load, 2, 0, 12);
                if (v.ia1(1) != 0 && v.ia1(1) != 1) {
                    MSGPUT("ILLEGAL PART CODE $$$$$$$$");
                    MSGINT(v.ia1(1));
                    SYSERR("PRISPC");
                }
                struct Part {
                    std::string_view mark;
                    // The number of the first of three consecutive reals, counted from 1 as ra1
                    // expects.
                    int first;
                };
                static constexpr std::array<Part, 2> kReal{{{"TR", 1}, {"RR", 4}}};
                // The stored order is not the print order: both real groups are stored before the
                // imaginary ones, while each imaginary line is printed right under its real line.
                // RR starts at 4, so its third value is real 6, in columns 61 to 74.
                static constexpr std::array<Part, 4> kComplex{{{"TR", 1}, {"TI", 7}, {"RR", 4}, {"RI", 10}}};
                const std::span<const Part> parts = v.ia1(1) == 1 ? std::span<const Part>(kComplex)
                                                                  : std::span<const Part>(kReal);
                std::vector<std::string> lines(parts.size(), std::string(kListingWidth, ' '));
                put_field(lines[0], 1, 8, load_item_name(type, item));
                put_references(lines[0], 10, 19, load);
                for (std::size_t n = 0; n < parts.size(); ++n) {
                    put_field(lines[n], 28, 29, parts[n].mark);
                    for (int k = 0; k < 3; ++k)
                        put_real(lines[n], 31 + 15 * k, 44 + 15 * k, FORM, NDEC, v.ra1(parts[n].first + k));
                }
                // The group size is taken from the lines actually built, two for a real load and
                // four for a complex one, so the rows of one load are requested as a unit.
                if (!frame.group(static_cast<int>(lines.size()), true)) return false;
                frame.write(lines);
                return true;
            });
        });
        frame.finish();
    });
}

// --- Temperatures ----------------------------------------------------------------------------------

void PILTMP(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET) {
    with_set(ISET, [&] {
        LoadTableFrame frame(ISCR, NLPAGE, "TEMPERATURE LOAD", 16, 16, "TEMPERATURE LOAD");
        frame.headings = heading_block(" LOAD CASE NUMBER  : $$$$$$$$", "",
                                       " GEOMETRY   NAME     TEMPERATURE   OUTSIDE SHELL",
                                       "---------- -------- -------------  -------------");
        // Points are left out, so a temperature stored on a point does not appear in this table.
        static constexpr std::array<int, 3> kinds{kLineType, kSurfaceType, kBodyType};
        int room = NLPAGE - 1;
        walk_cases(frame, ILC, 22, [&](int, int number) {
            // Unlike the pressure tables, this one prints footnotes after each geometry type
            // rather than after each case. While the frame reports nothing printed, the second
            // callback skips them and lets the walk go on.
            return walk_loads(
                ISET, kinds, number, kTemperature,
                [&](int type, int item, int load) {
                    const LoadValues v = read_load(load, 4, 2, 2);
                    return footnoted_line(frame, room, NLPAGE - 1, NLPAGE - 4, [&](std::string& line, int& r) {
                        put_text(line, 1, type == kLineType ? "LINE:" : type == kSurfaceType ? "SURFACE:" : "BODY:");
                        put_field(line, 12, 19, load_item_name(type, item));
                        bool full = put_row_value(line, 21, 33, FORM, NDEC, v.ra1(1), v.ip1(1), r);
                        // The second value is shown only when the second integer is 2; otherwise
                        // its column stays blank, and its reference is not handed to the footnote
                        // printer.
                        if (!full && v.ia1(2) == 2)
                            full = put_row_value(line, 37, 48, FORM, NDEC, v.ra1(2), v.ip1(2), r);
                        return full;
                    });
                },
                // The footnotes of a kind follow its last row.
                [&](int) { return !frame.printed() || print_load_footnotes(ISCR); });
        });
        frame.finish();
    });
}

}  // namespace vantel
