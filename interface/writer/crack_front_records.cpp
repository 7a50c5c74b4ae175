// The crack-front records of the interface file: one ACFD record per node of
// each crack front of a cracked superelement, with the neighbour nodes that
// the analysis needs there.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "interface/writer/interface_writer.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_groups_standins.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using writer::value_of;

constexpr int kNextFrontNode = 122;  // node item: the next node along the front
constexpr int kMostAround = 64;      // neighbour and point nodes of one front node

int external_number(int node) {
    std::array<int, 3> ident{};
    GNODEX(node, ident);
    return ident[2];
}

// The nodes of the front that begins at FIRST, in order along it.
std::vector<int> front_nodes(int first) {
    std::vector<int> nodes;
    // A chain longer than the selection has nodes returns on itself.
    const int most = writer::nodes_of_write().count();
    for (int node = first; node != NONE(); GNODIP(node, 0, kNextFrontNode, node)) {
        if (static_cast<int>(nodes.size()) >= most) SYSERR("WACFD1");
        nodes.push_back(node);
    }
    return nodes;
}

}  // namespace

void WACFD2(int IPOS, int NODE, bool LAST, int I1, int I2, int I3, int K, int E, std::span<float> VALUES, int IUNIT,
            int IFORM, int& NREC, int& ISTAT) {
    if ((I1 != -1 && I1 != 0) || (I2 != -1 && I2 != 1 && I2 != -3)) SYSERR("WACFD2");
    std::array<int, kMostAround> neighbours{}, points{};
    std::array<float, 3> direction{};
    int nn = 0, np = 0;
    if (I2 == -3 || I1 == 0 || I2 == 1) {
        FPTNDS(NODE, K, E, neighbours, nn, points, np, direction, ISTAT);
        if (ISTAT != 0) return;
    }
    std::vector<float> values{value_of(IPOS), value_of(external_number(NODE)), value_of(I1 == -1 ? -1 : nn),
                              value_of(I3)};
    values.push_back(I2 == -1 ? -1.0f : I2 == 1 ? value_of(np > 0 ? external_number(points[0]) : 0) : 0.0f);
    for (std::size_t j = 0; j < 3; ++j) values.push_back(I2 == -3 ? direction[j] : 0.0f);
    if (I1 == 0) {
        for (int k = 0; k < nn; ++k) values.push_back(value_of(external_number(neighbours[static_cast<std::size_t>(k)])));
    }
    if (np > 0) {
        values.push_back(value_of(LAST ? 0 : np));
        if (!LAST) {
            for (int k = 0; k < np; ++k) values.push_back(value_of(external_number(points[static_cast<std::size_t>(k)])));
        }
    }
    std::copy(values.begin(), values.end(), VALUES.begin());
    writer::put_record(IUNIT, IFORM, "ACFD", VALUES, static_cast<int>(values.size()), NREC, ISTAT);
}

void WACFD1(int ISUPNO, std::span<float> VALUES, int /*MAXVAL*/, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    int isutp = 0, isuin = 0, status = 0;
    WHCSEL(isutp, isuin, status);
    CURAUX(1, status);
    int crack = NONE();
    if (status == 0) FND500(ISUPNO, crack);
    int i1 = 0, i2 = 0, i3 = 0, kind = 0, elements = 0, fronts = 0;
    std::array<int, 2> first{NONE(), NONE()};
    if (crack != NONE()) {
        G500I3(crack, i1, i2, i3);
        float r1 = 0.0f, r2 = 0.0f, r3 = 0.0f;
        G500IR(crack, kind, elements, r1, r2, r3);
        float real = 0.0f;
        std::array<int, 2> refs16{}, refs18{};
        std::array<int, 4> refs48{};
        G500DT(crack, fronts, real, refs16, refs18, refs48);
        G500PP(crack, first[0], first[1]);
    }
    CURSEL(isutp, isuin, status);
    if (crack == NONE() || kind <= 0) return;
    const bool even_count = elements >= 6 && elements <= 32 && elements % 2 == 0;
    if ((kind == 2 && elements != 4) || (kind != 2 && !even_count)) SYSERR("WACFD1");

    int position = 0;
    for (int f = 0; f < fronts && f < 2; ++f) {
        const std::vector<int> nodes = front_nodes(first[static_cast<std::size_t>(f)]);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            ++position;
            WACFD2(position, nodes[k], k + 1 == nodes.size(), i1, i2, i3, kind, elements, VALUES, IUNIT, IFORM, NREC,
                   ISTAT);
            if (ISTAT == kFrontNodesUnknown && position == 1) {
                // Nothing of the crack is written: the file goes on without it.
                ISTAT = 0;
                MSGPUT("CRACK FRONT RECORDS ACFD NOT WRITTEN FOR SUPER ELEMENT $$$$$$$$");
                MSGINT(ISUPNO);
                MSGUSE(2);
                WRIMSG(-20);
                MSGUSE(2);
                return;
            }
            if (ISTAT != 0) return;
        }
    }
}

}  // namespace vantel
