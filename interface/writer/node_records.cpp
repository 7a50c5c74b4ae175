// The node records of the interface file: numbering and degrees of freedom,
// coordinates, masses, initial conditions, boundary codes, transformations,
// linear dependencies and node equations, in file order. Nodes are walked by
// their internal number 1..n, which is their number in the file.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "interface/writer/interface_writer.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/node_words.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "support/messages.h"

namespace vantel {

namespace {

using writer::put_record;
using writer::value_of;

// Turns the node data of the model into numbered records, one writing function for each record
// type. WGNODE walks the nodes once and hands on the constrained nodes it met; the functions after
// it take pointers, coordinates and node lists from the shared NodeDigest. The six codes of a node
// come from dof_of, either through NODDOF or cached in LastDofs, and decide which values a record
// carries. The boundary and dependency records share the walk in for_boundaries, which is shorter
// when WGNODE's list is at hand. A failed put ends the function that met it.
constexpr int kDofs = 6;
// Differs from 0, a free degree of freedom: a 0 is counted in NDOF and gets a place in the
// records, while an absent one is neither counted nor written, so the values after it move up.
constexpr int kAbsent = -1;    // a degree of freedom that is not in the file
constexpr int kDependent = 3;  // boundary code of a linearly dependent degree of freedom
constexpr int kSuper = 4;      // boundary code of a super degree of freedom

// Node items.
constexpr int kBoundaryItem = 2;
constexpr int kTransformationItem = 3;
// Each item can hold a condition of its own, so a node gives up to two BNINCO records.
constexpr int kInitialConditionItems[] = {135, 136};
constexpr int kInternalNumber = 201;

using Codes = std::array<int, kDofs>;

// The degrees of freedom of a node whose boundary-condition record is IBND.
void dof_of(int IBND, int IWMODE, Codes& codes, int& IDEP, int& NDOF) {
    // Stays NONE for a node without a boundary-condition record, since only GBNDDT sets it.
    IDEP = NONE();
    if (IBND != NONE()) {
        int number = 0;
        GBNDDT(IBND, number, codes, IDEP);
        for (int& c : codes) {
            // Stored codes above 99 are all written as the one code 4, so the tests for kSuper
            // work only on codes that have passed through here.
            if (c > 99) c = kSuper;
        }
    } else {
        // No record means that all six degrees of freedom are free, not absent.
        codes.fill(0);
    }
    // This must follow the reading of the codes, as it overrides whatever the record says. Codes 1
    // 0 1 0 0 0 become 1 -1 1 -1 0 -1, which leaves degrees of freedom 1, 3 and 5 and NDOF 3.
    if (IWMODE == writer::kAxisymmetric) {
        for (const std::size_t d : {1u, 3u, 5u}) codes[d] = kAbsent;
    }
    NDOF = 0;
    for (const int c : codes) {
        if (c != kAbsent) ++NDOF;
    }
}

// The degrees of freedom of the boundary-condition record last asked for,
// worked out again only for another record: meshed nodes share a few such
// records, met one after another.
class LastDofs {
public:
    explicit LastDofs(int IWMODE) : mode_(IWMODE) {}
    // The result is this object itself, so the next call with another record overwrites what an
    // earlier reference shows. Callers use it up before they ask for the next node.
    const LastDofs& of(int IBND) {
        // known_ is needed beside boundary_ because NONE is itself a valid question: without it
        // the first node lacking a record would get the initial members, with ndof 0 instead of
        // the worked-out count.
        if (!known_ || IBND != boundary_) {
            known_ = true;
            boundary_ = IBND;
            dof_of(IBND, mode_, codes, dependency, ndof);
            // Judged after the axisymmetric codes are masked: a record that fixes only degree of
            // freedom 2 does not count as constrained in that mode unless it also names a
            // dependency.
            constrained = dependency != NONE() ||
                          std::any_of(codes.begin(), codes.end(), [](int c) { return c != 0 && c != kAbsent; });
        }
        return *this;
    }
    Codes codes{};
    int dependency = NONE();
    int ndof = 0;
    bool constrained = false;  // some degree of freedom fixed, or a dependency

private:
    int mode_;
    bool known_ = false;
    int boundary_ = NONE();
};

// Calls VISIT(number, node, dofs) for the nodes with a boundary-condition
// record that fixes something or names a dependency (with a record that
// does neither VISIT does nothing), ascending, DOFS those of the record, while
// it returns true; false when a visit ended the walk. PROGRESS steps for
// every node with a record.
template <class Visit>
bool for_boundaries(const writer::NodeDigest& nodes, int IWMODE, writer::Progress& progress, Visit&& visit) {
    LastDofs dofs(IWMODE);
    // The node of with_boundary at I, whose record is BOUNDARY.
    const auto visited = [&](std::size_t i, int boundary) {
        // Steps before the test, so nodes that are passed over as unconstrained are counted too.
        progress.step();
        const int number = nodes.with_boundary[i];
        const LastDofs& d = dofs.of(boundary);
        return !d.constrained || visit(number, nodes.pointers[static_cast<std::size_t>(number - 1)], d);
    };
    // Without the list from WGNODE the boundary record of each listed node is looked up here, and
    // LastDofs sorts out the unconstrained ones.
    if (!nodes.constrained_known) {
        for (std::size_t i = 0; i < nodes.with_boundary.size(); ++i) {
            const int node = nodes.pointers[static_cast<std::size_t>(nodes.with_boundary[i] - 1)];
            int boundary = NONE();
            GNODIP(node, 0, kBoundaryItem, boundary);
            if (!visited(i, boundary)) return false;
        }
        return true;
    }
    // The walk of GNODE found the others: their records are not read again.
    std::size_t stepped = 0;
    // The index of an entry is its position in with_boundary. With five nodes there and entries at
    // 1 and 3, the progress steps for 0, then for 1 in visited, for 2, for 3 in visited, and for 4
    // after the loop: five steps, as in the full walk.
    for (const writer::ConstrainedNode& c : nodes.constrained) {
        for (; stepped < c.index; ++stepped) progress.step();
        // Counts the step that visited makes for this node, so that it is not made a second time
        // by the inner loop.
        ++stepped;
        if (!visited(c.index, c.boundary)) return false;
    }
    for (; stepped < nodes.with_boundary.size(); ++stepped) progress.step();
    return true;
}

// Calls VISIT(number, node) for the nodes of LISTED (internal numbers,
// ascending) while it returns true; false when a visit ended the walk.
template <class Visit>
bool for_listed(const writer::NodeDigest& nodes, const std::vector<int>& listed, Visit&& visit) {
    for (const int number : listed) {
        if (!visit(number, nodes.pointers[static_cast<std::size_t>(number - 1)])) return false;
    }
    return true;
}

// Asks the model for the number. The walks get it from the position of a node instead; this is for
// the other nodes of a dependency or equation, of which only the pointer is known.
int internal_number(int node) {
    int number = 0;
    GNODID(node, kInternalNumber, number);
    return number;
}


}  // namespace

// Reads the node's boundary record anew on each call, without the cache of LastDofs. ICODE must
// have room for six codes.
void NODDOF(int NODE, int IWMODE, int& IBND, std::span<int> ICODE, int& IDEP, int& NDOF) {
    GNODIP(NODE, 0, kBoundaryItem, IBND);
    Codes codes{};
    dof_of(IBND, IWMODE, codes, IDEP, NDOF);
    std::copy(codes.begin(), codes.end(), ICODE.begin());
}

void WGNODE(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    int total = 0, identifications = 0;
    NUMNOD(total, identifications);
    writer::Progress progress("GNODE", total);
    // Nodes without a boundary-condition record share the codes of none.
    LastDofs dofs(IWMODE);
    int n = 0;
    // Position among the nodes that have a boundary record. It has to advance for each such node,
    // constrained or not, because for_boundaries uses it as an index into with_boundary.
    std::size_t with_boundary = 0;
    std::vector<writer::ConstrainedNode> constrained;
    writer::Records records(IUNIT, IFORM, "GNODE", NREC, ISTAT);
    // The nodes' words as the walk reads them: each node is read once for the
    // record and the digest of the groups after this one.
    const bool whole = writer::walk_nodes_of_write([&](int number, const NodeWords& words) {
        if (writer::interrupted(ISTAT)) return false;
        const LastDofs& d = dofs.of(words.boundary);
        if (words.boundary != NONE()) {
            // Stored before the counter moves on, so the first node with a record has index 0.
            if (d.constrained) constrained.push_back({with_boundary, words.boundary});
            ++with_boundary;
        }
        // The degrees of freedom present, strung together as decimal digits in ascending order:
        // 123456 for a full node, 135 for an axisymmetric one.
        int code = 0;
        for (int dof = 1; dof <= kDofs; ++dof) {
            if (d.codes[static_cast<std::size_t>(dof - 1)] != kAbsent) code = 10 * code + dof;
        }
        // The record holds floats, and single precision represents each whole number exactly only
        // up to 16777216. A refused number ends the walk before this node is put.
        if (!writer::check_exact("EXTNODE", words.number, records)) return false;
        VALUES[0] = value_of(words.number);
        VALUES[1] = value_of(number);
        VALUES[2] = value_of(d.ndof);
        VALUES[3] = value_of(code);
        if (!records.put(VALUES, 4)) return false;
        progress.step();
        n = number;
        return true;
    });
    // A walk that was cut short has seen only part of the nodes, so its list is not handed on:
    // later records would miss the constrained nodes after the break.
    if (!whole) return;
    writer::keep_constrained_nodes(std::move(constrained));
    if (!records.flush()) return;
    WRIMSG(-5);
    MSGCNT(n);
    MSGUSE(0);
}

void WGCORD(std::span<float> VALUES, int /*MAXVAL*/, int /*IWMODE*/, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    const int n = nodes.count();
    writer::Progress progress("GCOORD", n);
    writer::Records records(IUNIT, IFORM, "GCOORD", NREC, ISTAT);
    for (int number = 1; number <= n; ++number) {
        if (writer::interrupted(ISTAT)) return;
        // Coordinates come from the digest at number - 1, so the model is not read again here.
        const std::array<float, 3>& xyz = nodes.xyz[static_cast<std::size_t>(number - 1)];
        VALUES[0] = value_of(number);
        VALUES[1] = xyz[0];
        VALUES[2] = xyz[1];
        VALUES[3] = xyz[2];
        if (!records.put(VALUES, 4)) return;
        progress.step();
    }
    // Records are put through a Records object, so the end of the group is flushed once the last
    // node is in.
    records.flush();
}

void WBNMAS(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    // Masses are written by this program (program switch 2 of the model database).
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    for_listed(nodes, nodes.with_masses, [&](int number, int node) {
        int boundary = NONE(), dependency = NONE(), ndof = 0;
        Codes codes{};
        NODDOF(node, IWMODE, boundary, codes, dependency, ndof);
        // Begins at zero for each node, and the values are packed from position 2 so that absent
        // degrees of freedom leave no gap. In axisymmetric mode masses 5 5 5 0 0 0 give number, 3,
        // 5, 5, 0.
        std::array<float, kDofs> masses{};
        GNODXY(node, masses);
        int nonzero = 0, n = 2;
        for (std::size_t d = 0; d < kDofs; ++d) {
            if (codes[d] == kAbsent) continue;
            VALUES[static_cast<std::size_t>(n++)] = masses[d];
            if (masses[d] != 0.0f) ++nonzero;
        }
        // Only masses on degrees of freedom that are present count: a node whose masses all sit on
        // absent ones gets no record. Returning true goes on to the next node.
        if (nonzero == 0) return true;
        VALUES[0] = value_of(number);
        VALUES[1] = value_of(ndof);
        return put_record(IUNIT, IFORM, "BNMASS", VALUES, n, NREC, ISTAT);
    });
}

void WBNINC(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    for_listed(nodes, nodes.with_initial, [&](int number, int node) {
        for (const int item : kInitialConditionItems) {
            int condition = NONE();
            GNODIP(node, 0, item, condition);
            // A node is listed even if just one of the two items is set, so each has to be tested.
            if (condition == NONE()) continue;
            int boundary = NONE(), dependency = NONE(), ndof = 0;
            Codes codes{};
            NODDOF(node, IWMODE, boundary, codes, dependency, ndof);
            // With no degree of freedom present there would be a header without values, so the
            // record is left out.
            if (ndof == 0) continue;
            int word1 = 0, word2 = 0;
            std::array<float, kDofs> reals{};
            GICODT(condition, word1, word2, reals);
            VALUES[0] = value_of(word1);
            VALUES[1] = value_of(word2);
            VALUES[2] = 0.0f;
            VALUES[3] = 0.0f;
            VALUES[4] = value_of(number);
            VALUES[5] = value_of(ndof);
            // Six header values come first, then one value for each degree of freedom present, so
            // a record has at most 12 values and n always equals 6 + ndof.
            int n = 6;
            for (std::size_t d = 0; d < kDofs; ++d) {
                if (codes[d] != kAbsent) VALUES[static_cast<std::size_t>(n++)] = reals[d];
            }
            if (!put_record(IUNIT, IFORM, "BNINCO", VALUES, n, NREC, ISTAT)) return false;
        }
        return true;
    });
}

void WBNBCD(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    writer::Progress progress("BNBCD", static_cast<int>(nodes.with_boundary.size()));
    // Collected over all nodes, so that the message comes once after the records and not once for
    // each node.
    bool partly_super = false;
    const bool whole = for_boundaries(nodes, IWMODE, progress, [&](int number, int, const LastDofs& dofs) {
        const Codes& codes = dofs.codes;
        int free = 0, super_translations = 0, super_rotations = 0, n = 2;
        for (std::size_t d = 0; d < kDofs; ++d) {
            // Absent counts as free here, so that free can reach six in axisymmetric mode as well.
            if (codes[d] == 0 || codes[d] == kAbsent) ++free;
            if (codes[d] == kSuper) ++(d < 3 ? super_translations : super_rotations);
            if (codes[d] != kAbsent) VALUES[static_cast<std::size_t>(n++)] = value_of(codes[d]);
        }
        // Reached by a node that is visited only for its dependency and has no code set: it needs
        // no boundary record.
        if (free == kDofs) return true;
        // Translations and rotations are judged apart, and each group of three should be super as
        // a whole or not at all. Codes 4 4 4 0 0 0 pass; 4 4 0 0 0 0 set the flag with two super
        // translations. The record is written either way.
        if (super_translations == 1 || super_translations == 2 || super_rotations == 1 || super_rotations == 2)
            partly_super = true;
        VALUES[0] = value_of(number);
        VALUES[1] = value_of(dofs.ndof);
        return put_record(IUNIT, IFORM, "BNBCD", VALUES, n, NREC, ISTAT);
    });
    // A walk ended by a failed put gives no message, since not all nodes were looked at.
    if (whole && partly_super) {
        WRIMSG(-33);
        MSGUSE(1);
    }
}

void WBNTRC(std::span<float> VALUES, int /*MAXVAL*/, int /*IWMODE*/, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    int m = 0;
    NUMTRN(m);
    writer::Progress progress("BNTRCOS", m);
    for (int k = 1; k <= m; ++k) {
        progress.step();
        int transformation = NONE(), number = 0;
        // Transformations are taken by their sequence 1..m, which need not be the number written:
        // that comes from GTRNMX.
        GSQTRN(k, transformation);
        // Twelve words are read but only the first nine, the matrix, go into the record.
        std::array<float, 12> reals{};
        GTRNMX(transformation, number, reals);
        VALUES[0] = value_of(number);
        // The matrix is stored column by column and written row by row.
        static constexpr std::array<std::size_t, 9> kRowByRow{0, 3, 6, 1, 4, 7, 2, 5, 8};
        // The second value written, row 1 and column 2, is therefore reals[3]. Together with the
        // number this makes the ten values of the record.
        for (std::size_t i = 0; i < kRowByRow.size(); ++i) VALUES[i + 1] = reals[kRowByRow[i]];
        if (!put_record(IUNIT, IFORM, "BNTRCOS", VALUES, 10, NREC, ISTAT)) return;
    }
}

void WBNDOF(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    writer::Progress progress("BNDOF", static_cast<int>(nodes.with_transformation.size()));
    for_listed(nodes, nodes.with_transformation, [&](int number, int node) {
        progress.step();
        int transformation = NONE();
        GNODIP(node, 0, kTransformationItem, transformation);
        if (transformation == NONE()) return true;
        int boundary = NONE(), dependency = NONE(), ndof = 0;
        Codes codes{};
        NODDOF(node, IWMODE, boundary, codes, dependency, ndof);
        int tnumber = 0;
        std::array<float, 12> reals{};
        // Only the number is used here. It is the same number that WBNTRC writes at the head of
        // the matrix record, which is what ties the two records together.
        GTRNMX(transformation, tnumber, reals);
        // The number is given for a group only if the node has at least one degree of freedom in
        // it; otherwise that position is 0.
        const bool translations = codes[0] != kAbsent || codes[1] != kAbsent || codes[2] != kAbsent;
        const bool rotations = codes[3] != kAbsent || codes[4] != kAbsent || codes[5] != kAbsent;
        VALUES[0] = value_of(number);
        VALUES[1] = value_of(translations ? tnumber : 0);
        VALUES[2] = value_of(rotations ? tnumber : 0);
        return put_record(IUNIT, IFORM, "BNDOF", VALUES, 3, NREC, ISTAT);
    });
}

void WBLDEP(std::span<float> VALUES, int /*MAXVAL*/, int IWMODE, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    writer::Progress progress("BLDEP", static_cast<int>(nodes.with_boundary.size()));
    for_boundaries(nodes, IWMODE, progress, [&](int number, int node, const LastDofs& dofs) {
        const int dependency = dofs.dependency;
        // The walk also visits nodes that are merely fixed, and those have no dependency to write.
        if (dependency == NONE()) return true;
        const Codes& codes = dofs.codes;
        // Counted once for the node and repeated in each of its records, whichever independent
        // node a record is for.
        int dependent_dofs = 0;
        for (const int c : codes) {
            if (c == kDependent) ++dependent_dofs;
        }
        // One BLDEP record for each independent node: GDEPP5 replaces the record with the next one
        // of the chain until NONE.
        for (int record = dependency; record != NONE(); GDEPP5(record, record)) {
            int ref = NONE(), int4 = 0, int1 = 0, int0 = 0, terms = 1;
            std::array<int, 1> independent{NONE()}, ints{};
            std::array<float, kDofs * kDofs> beta{};  // (D, E) at (D - 1) + 6 (E - 1)
            GDEPDT(record, ref, int4, independent, ints, int1, beta, terms, int0);
            // An entry that names the dependent node itself as independent ends the chain here,
            // and nothing is written for it.
            if (independent[0] == node) break;
            int other_boundary = NONE(), other_dependency = NONE(), other_ndof = 0;
            Codes other{};
            // The codes of the independent node are needed as well, because a coefficient on a
            // degree of freedom it does not have must not be written.
            NODDOF(independent[0], IWMODE, other_boundary, other, other_dependency, other_ndof);
            int nt = 0;
            for (int d = 1; d <= kDofs; ++d) {
                if (codes[static_cast<std::size_t>(d - 1)] != kDependent) continue;
                for (int e = 1; e <= kDofs; ++e) {
                    // For dependent degree of freedom 2 and independent 4 this is beta[1 + 6 * 3],
                    // that is beta[19].
                    const float b = beta[static_cast<std::size_t>((d - 1) + kDofs * (e - 1))];
                    if (other[static_cast<std::size_t>(e - 1)] == kAbsent || b == 0.0f) continue;
                    // Each term takes four values after the four of the header, so VALUES must
                    // hold up to 4 + 4 * 36 = 148 values.
                    const std::size_t at = static_cast<std::size_t>(4 + 4 * nt);
                    VALUES[at] = value_of(d);
                    VALUES[at + 1] = value_of(e);
                    VALUES[at + 2] = b;
                    VALUES[at + 3] = 0.0f;
                    ++nt;
                }
            }
            // A dependency without a single usable coefficient stops the run: SYSERR does not
            // return.
            if (nt == 0) {
                WRIMSG(-4);
                SYSERR("WBLDEP");
            }
            VALUES[0] = value_of(number);
            VALUES[1] = value_of(internal_number(independent[0]));
            VALUES[2] = value_of(dependent_dofs);
            VALUES[3] = value_of(nt);
            if (!put_record(IUNIT, IFORM, "BLDEP", VALUES, 4 + 4 * nt, NREC, ISTAT)) return false;
        }
        return true;
    });
}

void WBNIEQ(std::span<float> VALUES, int /*MAXVAL*/, int /*IWMODE*/, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    int count = 0;
    NUMIEQ(count);
    writer::Progress progress("BNIEQ", count);
    constexpr int kColumns = 7;
    int record = NONE();
    // The step to the next equation is in the loop head, so the continue statements below still
    // move on.
    for (GFSIEQ(record); record != NONE(); GNXIEQ(record, record)) {
        progress.step();
        int node1 = NONE(), node2 = NONE(), unreadable = 0;
        std::array<float, kDofs * kColumns> reals{};
        std::array<int, kDofs * kColumns> integers{};
        GIEQDT(record, node1, node2, reals, integers, unreadable);
        if (unreadable != 0) {
            // Skipped; the next record written sets the status back to 0.
            ISTAT = 1;
            continue;
        }
        int nt = 0;
        for (int d = 1; d <= kDofs; ++d) {
            for (int i = 1; i <= kColumns; ++i) {
                const std::size_t entry = static_cast<std::size_t>((d - 1) + kDofs * (i - 1));
                // The integer decides whether a term exists, not the real: a coefficient of 0 with
                // a nonzero integer is still written.
                if (integers[entry] == 0) continue;
                const std::size_t at = static_cast<std::size_t>(4 + 4 * nt);
                VALUES[at] = value_of(d);
                // The seventh column is written as 0, the others by their own number. For d = 2
                // the entry is 1 + 36 = 37 and the term reads 2, 0, real, integer.
                VALUES[at + 1] = value_of(i == kColumns ? 0 : i);
                VALUES[at + 2] = reals[entry];
                VALUES[at + 3] = value_of(integers[entry]);
                ++nt;
            }
        }
        if (nt == 0) continue;
        // An equation may lack either node; 0 then stands in its place, which no node has as its
        // number since they start at 1.
        VALUES[0] = value_of(node1 == NONE() ? 0 : internal_number(node1));
        VALUES[1] = value_of(node2 == NONE() ? 0 : internal_number(node2));
        VALUES[2] = 0.0f;
        VALUES[3] = value_of(nt);
        if (!put_record(IUNIT, IFORM, "BNIEQ", VALUES, 4 + 4 * nt, NREC, ISTAT)) return;
    }
}

}  // namespace vantel
