// The load records of the interface file, per load case: gravity, rigid-body
// velocity and acceleration and rotational acceleration fields (WGRAV), node
// loads (WNLOAD) and element loads (WELOAD). The loads were transferred onto
// the nodes and elements before; each load case's chains of load heads are
// walked, so the work follows the number of loads, not of nodes or elements
// (but for a rotational field, which loads every node).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "interface/writer/interface_writer.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/elements.h"
#include "modeldb/load_reader.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_words.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using writer::put_record;
using writer::value_of;

constexpr int kDofs = 6;

// Load-case items.
constexpr int kLoadCases = 213;
constexpr int kCaseNumber = 218;
constexpr int kGlobalLoads = 51;
constexpr int kNodeLoads = 52;
constexpr int kElementLoads = 54;
// Coordinate references of a load.
constexpr int kElementAxes = 2;
constexpr int kTransformed = 3;
// Element identification items.
constexpr int kExternalNumber = 206;

using Matrix = std::array<float, 9>;  // M(i, j) at i + 3 j

void check_index_level(int NIDX, const char* routine) {
    if (NIDX >= 2) return;
    WRIMSG(-12);
    MSGTXT("NIDX");
    MSGINT(NIDX);
    SYSERR(routine);
}

[[noreturn]] void wrong_load_count(const char* routine) {
    WRIMSG(-24);
    SYSERR(routine);
}

// One load as the store keeps it.
struct Load {
    int record = NONE();
    int kind = 0;
    int ni = 0, nr = 0;
    std::array<int, 8> ints{};
    std::vector<float> reals;
    int system = 0, element = NONE(), transformation = NONE();
    // Reads the load records and steps along their chains.
    LoadRecordReader reader;
    int integer(int k) const {
        return k >= 1 && k <= ni && k <= static_cast<int>(ints.size()) ? ints[static_cast<std::size_t>(k - 1)] : 0;
    }
    float real(int k) const {
        return k >= 1 && k <= nr && k <= static_cast<int>(reals.size()) ? reals[static_cast<std::size_t>(k - 1)] : 0.0f;
    }
    // Its position among the loads of its index (for the messages).
    int index(int NIDX) const {
        std::array<int, 10> keys{};
        GLODIX(record, NIDX, keys);
        return keys[static_cast<std::size_t>(NIDX - 1)];
    }
};

// Reads RECORD in one fetch. Counts above the room read are kept as stored:
// the checks refuse them.
void read_load(int record, int MAXVAL, Load& load) {
    // Made once for all loads: only the reals read are looked at.
    if (load.reals.size() != static_cast<std::size_t>(MAXVAL - 1))
        load.reals.assign(static_cast<std::size_t>(MAXVAL - 1), 0.0f);
    load.record = record;
    // integer(k) gives only the first ni integers, all of which the read sets.
    LoadWords words;
    load.reader.read_words(record, words, load.ints, load.reals);
    load.kind = words.key;
    load.ni = words.ni;
    load.nr = words.nr;
    load.system = words.itopt;
    load.element = words.ipel;
    load.transformation = words.iptrn;
}

// The values turned by M: for every triple v, component j = sum over i of v_i M(i, j).
void turn(const Matrix& M, std::span<float> v) {
    for (std::size_t t = 0; t + 3 <= v.size(); t += 3) {
        const std::array<float, 3> x{v[t], v[t + 1], v[t + 2]};
        for (std::size_t j = 0; j < 3; ++j) v[t + j] = x[0] * M[3 * j] + x[1] * M[3 * j + 1] + x[2] * M[3 * j + 2];
    }
}

Matrix transformation_matrix(int transformation) {
    int number = 0;
    std::array<float, 12> reals{};
    GTRNMX(transformation, number, reals);
    Matrix M{};
    std::copy_n(reals.begin(), 9, M.begin());
    return M;
}

// The matrix that turns a load given in element axes or a transformation into
// global axes; false for a load in global axes. An element or transformation
// that is missing, or axes that cannot be made, stop the run naming ROUTINE.
bool load_system(const Load& load, float TOL, const char* routine, Matrix& M) {
    if (load.system == kElementAxes) {
        if (load.element == NONE()) SYSERR(routine);
        int defaulted = 0, status = 0;
        ELMAXS(load.element, TOL, M, defaulted, status);
        if (status != 0) SYSERR(routine);
        return true;
    }
    if (load.system == kTransformed) {
        if (load.transformation == NONE()) SYSERR(routine);
        M = transformation_matrix(load.transformation);
        return true;
    }
    return false;
}

// Amplitude and phase (degrees, or radians when RADIANS) of SETS[0] and
// SETS[1] into real and imaginary parts.
void to_complex(std::span<float> amplitudes, std::span<float> phases, bool radians) {
    for (std::size_t k = 0; k < amplitudes.size() && k < phases.size(); ++k) {
        const double a = amplitudes[k];
        const double phi = radians ? phases[k] : phases[k] * std::numbers::pi / 180.0;
        amplitudes[k] = static_cast<float>(a * std::cos(phi));
        phases[k] = static_cast<float>(a * std::sin(phi));
    }
}

int case_number(int loadcase) {
    int number = 0;
    GLCADT(loadcase, kCaseNumber, number);
    return number;
}

// For each load case in turn (interrupt check each time): START(lc) once,
// then VISIT(lc, load record, target) for every load of the heads chained
// from item ITEM of the load case, while it returns true. False when a visit
// or an interrupt ended the walk. CASES = the number of load cases.
template <class Start, class Visit>
bool for_case_loads(int item, int& cases, int& ISTAT, LoadRecordReader& reader, Start&& start, Visit&& visit) {
    CNTLOD(kLoadCases, cases);
    for (int k = 1; k <= cases; ++k) {
        if (writer::interrupted(ISTAT)) return false;
        int loadcase = NONE();
        GSQLOD(k, loadcase);
        const int lc = case_number(loadcase);
        start(lc);
        int head = NONE();
        GLCAIP(loadcase, item, head);
        while (head != NONE()) {
            int target = NONE(), next_head = NONE();
            for (int load = reader.first_load(head, target, next_head); load != NONE(); load = reader.next_load(load)) {
                if (!visit(lc, load, target)) return false;
            }
            head = next_head;
        }
    }
    return true;
}

int internal_node(int node) { return writer::node_numbers_of_write().of(node); }

// --- Rotational fields -----------------------------------------------------------------------------

// BNACCLO of every node off the axis of a rotational field (points A and B on
// the axis, angular velocity OMEGA and acceleration ALPHA) in load case LC.
bool put_rotational_field(int lc, const Load& load, std::span<float> VALUES, int IWMODE, int IUNIT, int IFORM,
                          int& NREC, int& ISTAT) {
    const std::array<float, 3> A{load.real(1), load.real(2), load.real(3)};
    const std::array<float, 3> B{load.real(4), load.real(5), load.real(6)};
    const float omega = load.real(7);
    const float alpha = load.nr >= 8 ? load.real(8) : 0.0f;
    const std::array<float, 3> axis{B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const float zero = TOLZER();
    const auto small = [zero](const std::array<float, 3>& v) {
        return std::fabs(v[0]) <= zero && std::fabs(v[1]) <= zero && std::fabs(v[2]) <= zero;
    };
    const writer::NodeDigest& nodes = writer::nodes_of_write();
    for (int number = 1; number <= nodes.count(); ++number) {
        if (writer::interrupted(ISTAT)) return false;
        const std::size_t i = static_cast<std::size_t>(number - 1);
        const std::array<float, 3>& xyz = nodes.xyz[i];
        std::array<float, 3> foot{};
        float r = 0.0f, t = 0.0f;
        VPRJLN(xyz, A, B, 3, foot, r, t);
        const std::array<float, 3> d{foot[0] - xyz[0], foot[1] - xyz[1], foot[2] - xyz[2]};
        if (small(d)) continue;
        std::array<float, 3> n{};
        VCROSS(d, axis, n);
        if (small(n)) continue;
        std::array<float, 3> unit{};
        VUNITN(n, 3, unit);
        std::array<float, kDofs> acceleration{};
        for (std::size_t j = 0; j < 3; ++j) acceleration[j] = alpha * r * unit[j] + omega * omega * d[j];
        int boundary = NONE(), dependency = NONE(), ndof = 0;
        std::array<int, kDofs> codes{};
        NODDOF(nodes.pointers[i], IWMODE, boundary, codes, dependency, ndof);
        VALUES[0] = value_of(lc);
        VALUES[1] = VALUES[2] = VALUES[3] = 0.0f;
        VALUES[4] = value_of(number);
        VALUES[5] = value_of(ndof);
        int n_values = 6;
        for (std::size_t k = 0; k < kDofs; ++k) {
            if (codes[k] != -1) VALUES[static_cast<std::size_t>(n_values++)] = acceleration[k];
        }
        if (!put_record(IUNIT, IFORM, "BNACCLO", VALUES, n_values, NREC, ISTAT)) return false;
    }
    return true;
}

// --- Beam loads ----------------------------------------------------------------------------------

// The values of BELOAD1 load LOAD on beam ELEMENT of length L (l1, l2, then the
// sets from position 10); false after message -30 or -31 (the load is left out).
bool beam_values(int lc, int element, const Load& load, int NIDX, int u, int sets, std::vector<float>& out, float& l1,
                 float& l2) {
    int element_number = 0;
    float L = 0.0f;
    int status = 0;
    ELMLEN(element, 2, L, status);
    const int i2 = load.integer(2);
    const auto refuse = [&](int message) {
        WRIMSG(message);
        MSGINT(lc);
        GELIDT(element, kExternalNumber, element_number);
        MSGINT(element_number);
        MSGINT(load.index(NIDX));
        MSGUSE(2);
        return false;
    };
    out.assign(static_cast<std::size_t>(u * sets), 0.0f);
    if (i2 == 1 || i2 == 3) {
        l1 = load.real(1);
        l2 = load.real(2);
        if (l1 + l2 > L) return refuse(-30);
        for (int k = 0; k < u * sets; ++k) out[static_cast<std::size_t>(k)] = load.real(3 + k);
        return true;
    }
    if (i2 == 2 || i2 == 4) {
        // A point load: a short distributed load of the same total over 1 %
        // of the beam, centred on the point.
        const float x = load.real(1);
        const float c = 0.01f * L;
        l1 = x - c / 2.0f;
        l2 = L - x - c / 2.0f;
        if (l1 < 0.0f || l2 < 0.0f || c <= 0.0f) return refuse(-31);
        for (int s = 0; s < sets; ++s) {
            // The phases of a load given as amplitude and phase are not intensities.
            const bool phase = s == 1 && load.integer(1) >= 2;
            for (int k = 0; k < u; ++k) {
                const float force = load.real(3 + 6 * s + k % 3);
                out[static_cast<std::size_t>(s * u + k)] = phase ? force : force / c;
            }
        }
        return true;
    }
    SYSERR("WELOAD");
}

}  // namespace

// --- Global loads ----------------------------------------------------------------------------------

void WGRAV(std::span<float> VALUES, int MAXVAL, int IWMODE, float /*TOL*/, int IUNIT, int IFORM, int NIDX, int& NREC,
           int& ISTAT) {
    check_index_level(NIDX, "WGRAV");
    int cases = 0;
    Load load;
    std::array<bool, 5> seen{};
    const auto start = [&](int) { seen.fill(false); };
    for_case_loads(kGlobalLoads, cases, ISTAT, load.reader, start, [&](int lc, int record, int) {
        read_load(record, MAXVAL, load);
        if (load.kind < 1 || load.kind > 4 || seen[static_cast<std::size_t>(load.kind)]) SYSERR("WGRAV");
        seen[static_cast<std::size_t>(load.kind)] = true;
        switch (load.kind) {
        case 1:
            VALUES[0] = value_of(lc);
            VALUES[1] = VALUES[2] = 0.0f;
            VALUES[3] = value_of(load.integer(2));
            for (int j = 1; j <= 3; ++j) VALUES[static_cast<std::size_t>(3 + j)] = load.real(j);
            return put_record(IUNIT, IFORM, "BGRAV", VALUES, 7, NREC, ISTAT);
        case 2:
        case 3: {
            const bool complex = load.integer(1) == 1;
            if (complex && load.nr != 15) SYSERR("WGRAV");
            if (load.nr < 3) SYSERR("WGRAV");
            VALUES[0] = value_of(lc);
            VALUES[1] = 0.0f;
            VALUES[2] = value_of(load.integer(1));
            VALUES[3] = 0.0f;
            for (int j = 0; j < 3; ++j) VALUES[static_cast<std::size_t>(4 + j)] = load.real(load.nr - 2 + j);
            VALUES[7] = 0.0f;
            const int n = complex ? 20 : 14;
            for (int j = 1; j <= n - 8; ++j) VALUES[static_cast<std::size_t>(7 + j)] = load.real(j);
            return put_record(IUNIT, IFORM, load.kind == 2 ? "BRIGAC" : "BRIGVE", VALUES, n, NREC, ISTAT);
        }
        default:
            if (load.integer(1) != 0 || load.nr < 7) SYSERR("WGRAV");
            return put_rotational_field(lc, load, VALUES, IWMODE, IUNIT, IFORM, NREC, ISTAT);
        }
    });
}

// --- Node loads ------------------------------------------------------------------------------------

void WNLOAD(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
            int& ISTAT) {
    check_index_level(NIDX, "WNLOAD");
    int cases = 0;
    Load load;
    for_case_loads(kNodeLoads, cases, ISTAT, load.reader, [](int) {}, [&](int lc, int record, int node) {
        if (writer::interrupted(ISTAT)) return false;
        read_load(record, MAXVAL, load);
        const char* name = nullptr;
        int integers = 0;
        switch (load.kind) {
        case 1: name = "BNDISPL"; integers = 2; break;
        case 3: name = "BNLOAD"; integers = 1; break;
        case 4: name = "BNACCLO"; integers = 2; break;
        case 5: name = "BNTEMP"; integers = 2; break;
        default: return true;
        }
        int boundary = NONE(), dependency = NONE(), ndof = 0;
        std::array<int, kDofs> codes{};
        NODDOF(node, IWMODE, boundary, codes, dependency, ndof);
        int transformation = NONE();
        GNODIP(node, 0, 3, transformation);

        if (load.ni != integers || (load.nr != 6 && load.nr != 12)) wrong_load_count("WNLOAD");
        const int form = load.integer(1);
        const int sets = form == 0 ? 1 : 2;
        std::array<float, 2 * kDofs> v{};
        for (int j = 0; j < kDofs * sets; ++j) v[static_cast<std::size_t>(j)] = load.real(j + 1);
        const std::span<float> all(v.data(), static_cast<std::size_t>(kDofs * sets));

        if (load.system == kElementAxes || load.system == kTransformed) {
            // Element axes are for displacements and forces only. A moment
            // turns with its force: the rotational triples go the same way.
            if (load.system == kElementAxes && load.kind != 1 && load.kind != 3) SYSERR("WNLOAD");
            Matrix M{};
            load_system(load, TOL, "WNLOAD", M);
            if (form <= 1) {
                turn(M, all);
            } else {
                turn(M, all.subspan(0, kDofs));  // the amplitudes
            }
        }
        if (form >= 2) to_complex(all.subspan(0, kDofs), all.subspan(kDofs, kDofs), form == 3);
        if (load.kind == 1 && transformation != NONE()) turn(transformation_matrix(transformation), all);

        VALUES[0] = value_of(lc);
        VALUES[1] = value_of(load.kind == 3 ? 0 : load.integer(2));
        VALUES[2] = value_of(sets - 1);
        VALUES[3] = 0.0f;
        VALUES[4] = value_of(internal_node(node));
        VALUES[5] = value_of(ndof);
        int n = 6;
        for (int s = 0; s < sets; ++s) {
            for (std::size_t d = 0; d < kDofs; ++d) {
                if (codes[d] != -1) VALUES[static_cast<std::size_t>(n++)] = v[static_cast<std::size_t>(s * kDofs) + d];
            }
        }
        return put_record(IUNIT, IFORM, name, VALUES, n, NREC, ISTAT);
    });
}

// --- Element loads ---------------------------------------------------------------------------------

void WELOAD(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
            int& ISTAT) {
    check_index_level(NIDX, "WELOAD");
    int cases = 0;
    Load load;
    std::vector<float> beam;
    // Element internal numbers by pointer: the position in the list of elements.
    const writer::NodeNumbers& element_numbers = writer::element_numbers_of_write();
    writer::Records records(IUNIT, IFORM, "BEUVLO", NREC, ISTAT);
    const bool whole = for_case_loads(kElementLoads, cases, ISTAT, load.reader, [](int) {}, [&](int lc, int record, int element) {
        if (writer::interrupted(ISTAT)) return false;
        read_load(record, MAXVAL, load);
        const int form = load.integer(1);
        const int sets = form == 0 ? 1 : 2;
        const int u = load.integer(3);
        if (u < 0 || u * sets + 12 > MAXVAL) wrong_load_count("WELOAD");
        const int S = u * sets;
        // Reals before the values (BELOAD1: its two distances).
        int lead = 0;
        std::string_view name;
        int first = 0;  // position (from 1) of the first value
        switch (load.kind) {
        case 1:
            name = "BEUSLO";
            VALUES[3] = value_of(load.integer(5));
            VALUES[5] = value_of(u);
            VALUES[6] = value_of(load.integer(4));
            VALUES[7] = value_of(load.integer(6));
            first = 9;
            break;
        case 2:
            name = "BELLO2";
            VALUES[3] = value_of(load.ni >= 7 ? load.integer(7) : 0);
            VALUES[5] = value_of(u);
            VALUES[6] = value_of(load.integer(4));
            VALUES[7] = value_of(load.integer(5));
            VALUES[8] = value_of(load.integer(6));
            first = 10;
            break;
        case 3:
            name = "BEUVLO";
            VALUES[3] = 0.0f;
            VALUES[5] = value_of(u);
            VALUES[6] = value_of(load.integer(4));
            first = 8;
            break;
        case 4:
            name = "BELOAD1";
            lead = 2;
            VALUES[3] = value_of(load.integer(7));
            VALUES[7] = value_of(u);
            VALUES[8] = value_of(load.integer(4));
            first = 10;
            break;
        case 5:
            name = "BEISTE";
            VALUES[3] = value_of(load.integer(5));
            VALUES[5] = value_of(u);
            VALUES[6] = value_of(load.integer(4));
            first = 8;
            break;
        default: SYSERR("WELOAD");
        }
        if (load.system == kElementAxes || load.system == kTransformed) {
            if (load.kind != 3) SYSERR("WELOAD");
        }
        VALUES[0] = value_of(lc);
        VALUES[1] = value_of(load.integer(2));
        VALUES[2] = value_of(sets - 1);
        VALUES[4] = value_of(element_numbers.of(element));

        std::span<float> values = VALUES.subspan(static_cast<std::size_t>(first - 1));
        int count = S;
        if (load.kind == 5) {
            // Temperatures: one value, or u per integer 2.
            count = load.integer(5) == 1 ? 1 : u * load.integer(2);
            if (count < 0 || count + first > MAXVAL) wrong_load_count("WELOAD");
            for (int j = 0; j < count; ++j) values[static_cast<std::size_t>(j)] = load.real(j + 1);
        } else {
            if (load.nr != lead + u && load.nr != lead + 2 * u) wrong_load_count("WELOAD");
            if (load.kind == 4) {
                // Its checks give messages: the records before them are written first.
                if (!records.flush()) return false;
                float l1 = 0.0f, l2 = 0.0f;
                if (!beam_values(lc, element, load, NIDX, u, sets, beam, l1, l2)) return true;
                VALUES[5] = l1;
                VALUES[6] = l2;
                std::copy(beam.begin(), beam.end(), values.begin());
            } else if (S <= load.nr && static_cast<std::size_t>(S) <= load.reals.size()) {
                std::copy_n(load.reals.begin(), S, values.begin());  // every real(j) read as stored
            } else {
                for (int j = 0; j < S; ++j) values[static_cast<std::size_t>(j)] = load.real(j + 1);
            }
            if (load.kind == 3 && (load.system == kElementAxes || load.system == kTransformed)) {
                Matrix M{};
                load_system(load, TOL, "WELOAD", M);
                turn(M, values.subspan(0, std::min<std::size_t>(3, static_cast<std::size_t>(u))));
                if (form == 1 && u >= 3) turn(M, values.subspan(static_cast<std::size_t>(u), 3));
            }
            if (form >= 2)
                to_complex(values.subspan(0, static_cast<std::size_t>(u)),
                           values.subspan(static_cast<std::size_t>(u), static_cast<std::size_t>(u)), form == 3);
        }
        if (load.kind == 4 && IWMODE == writer::kAxisymmetric) {
            // Components 1 and 3 of each triple.
            if (u != 6 && u != 9) SYSERR("WELOAD");
            int kept = 0;
            for (int j = 0; j < S; ++j) {
                if (j % 3 != 1) values[static_cast<std::size_t>(kept++)] = values[static_cast<std::size_t>(j)];
            }
            VALUES[7] = value_of(u == 6 ? 4 : 6);
            count = kept;
        }
        return records.put(name, VALUES, first - 1 + count);
    });
    if (!whole || !records.flush()) return;
    if (cases > 0) {
        WRIMSG(-8);
        MSGCNT(cases);
        MSGUSE(0);
    } else {
        WRIMSG(-25);
        MSGUSE(1);
    }
}

}  // namespace vantel
