// The node tables: coordinates, boundary conditions, linear dependencies,
// initial conditions and masses of the current superelement's nodes.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "crack/mesher/coordinate_tolerance.h"
#include "display/listing_frame.h"
#include "display/listings/kept_texts.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Lists nodes in five tables, each to the screen or the print file as ISCR says. Each table method
// sets up its headings, gives up if they are refused, and then hands walk_nodes a callback that
// looks up one node's data and sends out its lines. The callback returns true to go on, also for a
// node it leaves out, and false to end the walk, as when the table takes no more lines. TAGNO and
// TAGVAL pass unchanged to walk_nodes, so all tables select nodes by the same rule.
constexpr int kBoundaryItem = 2, kTransformationItem = 3;
constexpr int kDofs = 6;
constexpr int kTitleWidth = 25;
constexpr int kGlobal = 4;
// The value of pi of the cylindrical angles.
constexpr float kPi = 3.14159f;

// Visits the nodes in the order of their numbers: EACH(node, position) for
// every node whose tag digit TAGNO is TAGVAL (every node for TAGNO 0); EACH
// returns false to stop.
template <typename Each>
void walk_nodes(int TAGNO, int TAGVAL, Each&& each) {
    // The nodes are taken from the number key a run at a time.
    std::array<int, 256> run{};
    NodeTableReader tags;
    for (int first = 1;;) {
        // The next run starts right after the nodes already taken, and an empty run is what ends
        // the walk. A run may hold fewer nodes than the array, so only the first n entries count.
        const int n = nodes_in_key_order(first, run);
        if (n == 0) return;
        for (int k = 0; k < n; ++k) {
            const int node = run[static_cast<std::size_t>(k)];
            // For TAGNO 0 the test ends at its first half, so no tag is read at all.
            if (TAGNO != 0 && tags.tag(node, TAGNO) != TAGVAL) continue;
            // The position is the node's place in the whole number key, counted from 1. A node
            // left out by its tag still uses up its place: the third node of the run that starts
            // at 257 gets 259, whatever was skipped before it.
            if (!each(node, first + k)) return;
        }
        first += n;
    }
}

// A node's boundary condition: its codes and first dependency record; false without one.
bool boundary_of(int node, std::array<int, kDofs>& codes, int& dependency) {
    int record = NONE();
    GNODIP(node, 0, kBoundaryItem, record);
    // Without a record the codes and the dependency keep the caller's values, so callers must look
    // at the result before they use either.
    if (record == NONE()) return false;
    int number = 0;
    GBNDDT(record, number, codes, dependency);
    return true;
}

// The six-character text of a degree-of-freedom code; codes of 100 and
// above are super nodes of another level and show as 5.
std::string_view code_text(int code) {
    static constexpr std::array<std::string_view, 7> kTexts{"   X", "", "FIXED", "PRESC.", "LINEAR", "SUPER", "SUPERL"};
    // Folding comes before the range check, or the super nodes would come out blank. Code 100
    // becomes 5 and takes entry 6, "SUPERL"; code -1 takes entry 0, "   X"; code 7 is outside the
    // range and gives a blank text.
    if (code >= 100) code = 5;
    if (code < -1 || code > 5) return "";
    return kTexts[static_cast<std::size_t>(code + 1)];
}

}  // namespace

// --- Coordinates -------------------------------------------------------------------------------------

void PRINDC(int /*IVAR*/, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL, int MODE,
            std::span<const float> TRANS) {
    ModelTable table(ISCR, "NODE COORDINATES", 16, kTitleWidth);
    // MODE 1, 2 and 3 name X, Y and Z as the cylinder axis, and MODE - 1 indexes the heading
    // texts. MODE 4 asks for global coordinates; other values list the coordinates as they are
    // stored.
    const bool cylindrical = MODE >= 1 && MODE <= 3;
    static constexpr std::array<char, 3> kAxis{'X', 'Y', 'Z'};
    static constexpr std::array<std::string_view, 3> kFrom{"FROM Y-AXIS", "FROM Z-AXIS", "FROM X-AXIS"};
    std::string line3, line4, line5;
    if (cylindrical) {
        const std::size_t a = static_cast<std::size_t>(MODE - 1);
        line3 = heading_pieces(std::string("              CYLINDER COORDINATES BY ") + kAxis[a] + "-", "AXIS");
        line4 = heading_pieces("NODE                        ANGLE", "             BOU");
        line5 = heading_pieces("NO.         RADIUS       " + std::string(kFrom[a]), "    Z        CON ND");
    } else {
        line4 = heading_pieces(MODE == kGlobal ? "NODE  G L O B A L   C O O R D I N A T E"
                                               : "NODE                C O O R D I N A T E",
                               "S            BOU");
        line5 = heading_pieces("NO.            X              Y", "     Z       CON ND");
    }
    TableHeadings heads = table_headings(
        line3, line4, line5, heading_pieces("------- -------------- -------------- --", "------------ --- --"));
    if (!table.headings(heads)) return;
    const float tolerance = GCOTOL();
    std::string line(kListingWidth, ' ');
    NodeTableReader nodes;
    BoundaryReader boundaries;
    listing::RisingNumbers numbers;
    // The degrees of freedom: 6 on nearly every node.
    listing::RisingNumbers freedoms;
    // The texts of each column's values.
    listing::RealTexts first(put_real_field), second(put_real_field), third(put_real_field);
    // Only the first character of FORM counts in this table. An empty FORM has no first character
    // to read, so it becomes a blank.
    const char form = FORM.empty() ? ' ' : FORM[0];
    walk_nodes(TAGNO, TAGVAL, [&](int node, int) {
        std::array<float, 3> x{};
        int number = 0, boundary = NONE();
        nodes.read(node, x, number, boundary);
        numbers.put(line, 1, 7, number);
        // The transformation needs twelve reals, so a shorter TRANS is not handed on. The point is
        // copied first because x receives the result.
        if (MODE == kGlobal && TRANS.size() >= 12) {
            const std::array<float, 3> stored = x;
            TRFPNT(stored, TRANS, 0, 0, x);
        }
        if (cylindrical) {
            // Across the axis (u, v), the angle measured from u towards v.
            float u = 0.0f, v = 0.0f, axial = 0.0f;
            switch (MODE) {
            // The axes follow in cyclic order X, Y, Z, so the angle runs from Y towards Z about X,
            // from Z towards X about Y, and from X towards Y about Z. The kFrom headings must
            // agree with the axis chosen as u here.
            case 1: u = x[1]; v = x[2]; axial = x[0]; break;
            case 2: u = x[2]; v = x[0]; axial = x[1]; break;
            default: u = x[0]; v = x[1]; axial = x[2]; break;
            }
            const float r = std::sqrt(u * u + v * v);
            float angle = 0.0f;
            // On the axis, within the tolerance, the angle has no meaning and u / r could divide
            // by zero, so it stays 0.
            if (r > tolerance) {
                // Rounding may put the cosine just outside [-1, 1].
                angle = std::acos(std::clamp(u / r, -1.0f, 1.0f)) * 180.0f / kPi;
                // The arc cosine covers only 0 to 180 degrees, and the sign of v tells the other
                // half. For u = 0 and v = -2 the radius is 2, the cosine 0 and the angle 90, which
                // becomes 270.
                if (v < 0.0f) angle = 360.0f - angle;
            }
            first.put(line, 9, 22, form, NDEC, r);
            // The angle is put with form F and three decimals whatever FORM and NDEC ask for;
            // those govern the lengths only.
            second.put(line, 24, 37, 'F', 3, angle);
            third.put(line, 39, 49, form, NDEC, axial);
        } else {
            first.put(line, 9, 22, form, NDEC, x[0]);
            second.put(line, 24, 37, form, NDEC, x[1]);
            third.put(line, 39, 52, form, NDEC, x[2]);
        }
        int dofs = kDofs;
        if (boundary != NONE()) {
            std::array<int, kDofs> codes{};
            boundaries.codes(boundary, codes);
            bool held = false;
            for (const int code : codes) {
                // A code above 0 marks the node as held, and a code of -1 takes one degree of
                // freedom away. Codes 1, 1, 1, -1, -1, -1 give an X and 3 degrees of freedom; a
                // node without a boundary record shows 6 and no X.
                held = held || code > 0;
                if (code == -1) --dofs;
            }
            if (held) put_field(line, 55, 55, "X");
        }
        freedoms.put(line, 58, 59, dofs);
        return table.line(line);
    });
    table.finish(510);
}

// --- Boundary conditions ---------------------------------------------------------------------------

void PRINDB(int /*LAYOUT*/, int ISCR, int TAGNO, int TAGVAL) {
    ModelTable table(ISCR, "NODE BOUNDARY CONDITIONS", 24, kTitleWidth);
    TableHeadings heads = table_headings("", heading_pieces("NODE     TRANSF             BOUNDARY CON", "DITIONS"),
                                         heading_pieces("NO.      NO.       TX     TY     TZ", "RX     RY     RZ"),
                                         heading_pieces("-------  ------- ------ ------ ------ --", "---- ------ ------"));
    if (!table.headings(heads)) return;
    static constexpr std::array<int, kDofs> kFirst{18, 25, 32, 39, 46, 53};
    std::string line(kListingWidth, ' ');
    walk_nodes(TAGNO, TAGVAL, [&](int node, int) {
        std::array<int, kDofs> codes{};
        int dependency = NONE();
        // A node without a boundary record is passed over here, before its transformation is
        // looked up.
        if (!boundary_of(node, codes, dependency)) return true;
        int transformation = NONE();
        GNODIP(node, 0, kTransformationItem, transformation);
        bool held = false;
        for (const int code : codes) held = held || code > 0;
        // Codes of 0 and -1 alone do not bring a node into the table, but a transformation does,
        // even when no code is above 0.
        if (!held && transformation == NONE()) return true;
        ITXFLD(line, 1, 7, printed_node_number(node));
        if (transformation != NONE()) {
            int number = 0;
            std::array<float, 12> reals{};
            GTRNMX(transformation, number, reals);
            ITXFLD(line, 10, 16, number);
        }
        // The fields are six columns wide, which is the length of the longest texts of code_text,
        // "PRESC.", "LINEAR" and "SUPERL".
        for (std::size_t k = 0; k < kDofs; ++k) put_field(line, kFirst[k], kFirst[k] + 5, code_text(codes[k]));
        return table.line(line);
    });
    if (table.empty_on_screen()) {
        SPGMSG(-203);
        MSGUSE(0);
    }
}

// --- Linear dependencies ------------------------------------------------------------------------------

void PRINDL(int /*IVAR*/, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL) {
    ModelTable table(ISCR, "LINEAR DEPENDENT NODES", 22, kTitleWidth);
    TableHeadings heads =
        table_headings("", heading_pieces("LIN.DEP.  INDEP.", " DEPENDENT D.O.F."),
                       heading_pieces("NODE      NODE           TX       TY", "   TZ       RX       RY       RZ"),
                       heading_pieces("--------  --------     -------  -------", " -------  -------  -------  -------"));
    if (!table.headings(heads)) return;
    static constexpr std::string_view kLabels = "TXTYTZRXRYRZ";
    static constexpr std::array<int, kDofs> kFirst{24, 33, 42, 51, 60, 69};
    std::array<std::string, kDofs> lines;
    walk_nodes(TAGNO, TAGVAL, [&](int node, int) {
        std::array<int, kDofs> codes{};
        int record = NONE();
        // The order of the two tests matters: the record is the node's own only after boundary_of
        // has succeeded. A boundary condition with no dependency record is left out.
        if (!boundary_of(node, codes, record) || record == NONE()) return true;
        // Each record of the chain gives one block of six lines for one independent node. Only the
        // first block carries the number of the dependent node, so later blocks without it belong
        // to the same node.
        for (bool first = true; record != NONE(); first = false) {
            int ref = NONE(), int4 = 0, int1 = 0, int0 = 0, n = 1;
            std::array<int, 1> independent{NONE()}, ints{};
            std::array<float, kDofs * kDofs> factors{};
            GDEPDT(record, ref, int4, independent, ints, int1, factors, n, int0);
            // The lines are blanked for every record, since zero factors are not written and would
            // otherwise leave the values of the block before.
            for (std::string& l : lines) l.assign(kListingWidth, ' ');
            if (first) ITXFLD(lines[0], 1, 8, printed_node_number(node));
            if (independent[0] != NONE()) ITXFLD(lines[0], 11, 18, printed_node_number(independent[0]));
            for (std::size_t k = 0; k < kDofs; ++k) {
                put_field(lines[k], 20, 22, kLabels.substr(2 * k, 2));
                for (std::size_t c = 0; c < kDofs; ++c) {
                    // The factors lie row by row, a row for each labelled line and a column for
                    // each dependent degree of freedom. For k = 2 and c = 4, factors[16] goes to
                    // the TZ line at column 60, under RY.
                    const float value = factors[kDofs * k + c];
                    if (value != 0.0f) put_real_field(lines[k], kFirst[c], kFirst[c] + 6, FORM, NDEC, value);
                }
            }
            table.start();
            // Room is asked for before any of the six lines is written, so a refusal ends the walk
            // without leaving part of a block behind.
            if (!table.room(7)) return false;
            for (std::string& l : lines) table.write(l);
            // Steps to the next record of the chain; NONE() after the last one ends the loop.
            GDEPP5(record, record);
        }
        return true;
    });
    if (table.empty_on_screen()) {
        SPGMSG(-205);
        MSGUSE(0);
    }
}

// --- Initial conditions ---------------------------------------------------------------------------------

void PRINDI(int /*IVAR*/, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL) {
    struct Pass {
        std::string_view title;
        int item, kind;
    };
    // Each pass makes a table of its own. The item finds the record at the node, and the kind is
    // what that record must state about itself, so the two numbers of a pass belong together.
    static constexpr std::array<Pass, 2> kPasses{{{"INITIAL DISPLACEMENT", 135, 1}, {"INITIAL VELOCITY", 136, 2}}};
    static constexpr std::array<int, kDofs> kFirst{8, 20, 32, 44, 56, 68};
    bool listed = false;
    for (const Pass& pass : kPasses) {
        ModelTable table(ISCR, pass.title, static_cast<int>(pass.title.size()), kTitleWidth);
        std::string line4 = heading_pieces("INT.              I N I T I A L     D I", "S P L A C E M E N T S");
        // The heading is built for displacements, and the velocity pass writes over columns 37 to
        // 61, where that word stands.
        if (pass.kind == 2) put_field(line4, 37, 61, "V E L O C I T Y");
        TableHeadings heads = table_headings(
            "", line4, heading_pieces("NO.      RDISP1      RDISP2      RDISP3", "     RDISP4      RDISP5      RDISP6"),
            heading_pieces("------ ----------- ----------- ---------", "-- ----------- ----------- -----------"));
        if (!table.headings(heads)) return;
        // A false from the callback ends only the walk over the nodes. This flag carries the stop
        // out to the loop over the passes, so that velocities are not started after a stopped
        // displacement table.
        bool stopped = false;
        std::string line(kListingWidth, ' ');
        walk_nodes(TAGNO, TAGVAL, [&](int node, int position) {
            int record = NONE();
            GNODIP(node, 0, pass.item, record);
            if (record == NONE()) return true;
            int number = 0, kind = 0;
            std::array<float, kDofs> values{};
            GICODT(record, number, kind, values);
            // A record of the other kind ends the whole listing.
            if (kind != pass.kind) {
                stopped = true;
                return false;
            }
            // This column shows the place in the number key, not the node number that the other
            // tables print.
            ITXFLD(line, 1, 6, position);
            for (std::size_t k = 0; k < kDofs; ++k) put_real_field(line, kFirst[k], kFirst[k] + 10, FORM, NDEC, values[k]);
            if (!table.line(line)) {
                stopped = true;
                return false;
            }
            listed = true;
            return true;
        });
        if (stopped) return;
    }
    // The message comes only when both passes ran to their end without a line, and only for the
    // screen; ISCR 0 is the print file.
    if (!listed && ISCR != 0) {
        PRIMSG(-522);
        MSGUSE(0);
    }
}

// --- Masses -------------------------------------------------------------------------------------------------

void PRINDM(int /*IVAR*/, int ISCR, std::string_view FORM, int NDEC, int TAGNO, int TAGVAL) {
    ModelTable table(ISCR, "MASS ON NODES", 13, 13);
    TableHeadings heads = table_headings("", "NODE                     M  A  S  S",
                                         heading_pieces("NO.            X              Y", "     Z"),
                                         heading_pieces("------- -------------- -------------- --", "------------"));
    if (!table.headings(heads)) return;
    static constexpr std::array<int, 3> kFirst{9, 24, 39};
    std::string line(kListingWidth, ' ');
    walk_nodes(TAGNO, TAGVAL, [&](int node, int) {
        std::array<float, kDofs> mass{};
        GNODXY(node, mass);
        bool any = false;
        for (const float m : mass) any = any || m != 0.0f;
        // One nonzero value among the six is enough to list the node, and then both its lines are
        // written, even if one holds only zeros.
        if (!any) return true;
        ITXFLD(line, 1, 7, printed_node_number(node));
        for (std::size_t half = 0; half < 2; ++half) {
            // Values 1 to 3 go on the first line and 4 to 6 on the second, under the same three
            // columns: half = 1 and k = 0 puts mass[3] at column 9.
            for (std::size_t k = 0; k < 3; ++k) put_real_field(line, kFirst[k], kFirst[k] + 13, FORM, NDEC, mass[3 * half + k]);
            if (!table.line(line)) return false;
        }
        return true;
    });
    table.finish(515);
}

}  // namespace vantel
