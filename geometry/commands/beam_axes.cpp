/*
 * Computes an orientation vector for each node of a line's beam elements from the line's guiding
 * plane and direction. UPDBLA finds the mesh record that the line itself owns, copies its element
 * list under auxiliary 1, computes and stores the vectors under the mesh's selection, and returns
 * to auxiliary 1 to release the list. The early exits, for no line or no own mesh, also make
 * auxiliary 1 current.
 */
#include "geometry/commands/beam_axes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/transfer/beam_element_axes.h"

namespace vantel {

namespace {

using namespace geometry_words;

constexpr int kMaxRetries = 10;

bool is_beam(int element_type) { return element_type == 15 || element_type == 23; }

void geometry_current() {
    int status = 0;
    CURAUX(1, status);
}

// The mesh-chain record of LINE that the line itself owns, NONE when there is none.
int own_mesh_record(int line) {
    int record = NONE();
    for (GMCLIN(line, NONE(), record); record != NONE(); GMCLIN(line, record, record)) {
        int iparr = NONE(), key = 0, kown = 0, ipown = NONE(), icnt2 = 0, n = 0;
        GMCREC(record, iparr, key, kown, ipown, icnt2, n);
        if (kown == kLineType && ipown == line) return record;
    }
    return NONE();
}

}  // namespace

void GLINGE(int ILINE, int& ICODE, std::span<float> GUIDE) {
    const Record r = bring(kLineType, ILINE, 0);
    GEINVA(r.a, kLineGuidePlane, r.len, ICODE);
    GEREAR(r.a, kLineGuideVector, r.len, GUIDE, 3);
}

void UPDBLA(int ILINE) {
    if (ILINE == NONE()) return geometry_current();
    int kind = 0, element_type = 0;
    GLINET(ILINE, kind, element_type);
    const int record = own_mesh_record(ILINE);
    if (record == NONE()) return geometry_current();
    int iparr = NONE(), key = 0, kown = 0, ipown = NONE(), icnt2 = 0, n = 0;
    GMCREC(record, iparr, key, kown, ipown, icnt2, n);
    if (n >= 1) {
        int slot = 0, status = 0;
        FIXARR(kArrayType, iparr, slot, status);
        float h = GETR(201) / 10.0f;
        int code = 0;
        std::array<float, 3> guide{};
        GLINGE(ILINE, code, guide);
        // The element list is read under auxiliary 1, then the selection of the
        // mesh is made current once for all its elements: switching back and
        // forth per element costs more than the axes themselves.
        std::vector<int> elements;
        elements.reserve(static_cast<std::size_t>(n));
        CURAUX(1, status);
        if (status == 0) {
            for (int i = 1; i <= n; ++i) {
                int element = NONE();
                GEPARR(slot, i, element);
                elements.push_back(element);
            }
            CURSEL(key, 0, status);
        }
        // The retry count and h both live outside the loop, so a reduced step stays reduced for
        // later elements. With setting 201 at 1.0, h starts at 0.1; after two retries the next
        // element begins at 0.001 with eight retries left.
        int retries = 0;
        // Emptying the list instead of returning keeps the path to the release below.
        if (status != 0 || !is_beam(element_type)) elements.clear();
        for (const int element : elements) {
            std::array<float, 27> axes{};
            int nsys = 0, novec = 0, result = 0;
            std::array<float, 3> g = guide;
            GLCELM(element, h, g, code, axes, nsys, novec, result);
            while (result == -1 && retries < kMaxRetries) {
                h /= 10.0f;
                ++retries;
                // The failed call was handed g itself, so the retry starts again from the line's
                // own vector.
                g = guide;
                GLCELM(element, h, g, code, axes, nsys, novec, result);
            }
            // Nothing of a failed computation is stored: the element keeps its vectors.
            if (result != 0) continue;
            int nnod = 0;
            GELIDT(element, 209, nnod);
            for (int node = 1; node <= nnod; ++node) {
                // The array has room for three frames of nine values, and values 6 to 8 of a frame
                // are the vector stored. With nsys 3, node 2 reads from 15, and node 4 is held at
                // the last frame and reads from 24. With nsys 0 or 1 all nodes share the first
                // frame.
                const std::size_t frame = static_cast<std::size_t>(std::min(std::max(nsys, 1), node) - 1);
                PELZVC(element, node, std::span<const float>(axes).subspan(9 * frame + 6, 3));
            }
        }
        geometry_current();
        RELARR(iparr, slot, status);
    }
    geometry_current();
}

}  // namespace vantel
