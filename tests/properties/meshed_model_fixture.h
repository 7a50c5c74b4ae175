// Test fixture for the transfers onto a real mesh: the properties fixture
// with the settings, curve tolerances and name counters of a new model, named
// points and straight lines made as DEFINE makes them, MESH run on the input,
// and readers of what reached the nodes (boundary codes, dependency
// coefficients, initial conditions, masses).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/driver/mesh_command.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "properties/properties_fixture.h"

namespace vantel::testing_support {

class MeshedModelFixture : public PropertiesFixture {
protected:
    using Codes = std::array<int, 6>;
    using Six = std::array<float, 6>;

    void SetUp() override {
        PropertiesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        // The list of load cases MESH rebuilds, as a new model has it.
        int load_cases = NONE(), status = 0;
        NEQSEQ(load_cases, status);
        ASSERT_EQ(status, 0);
        PUTI(165, load_cases);
    }
    void TearDown() override {
        SETDEF();
        PropertiesFixture::TearDown();
    }

    static int point(const std::string& text, float x, float y, float z = 0.0f) {
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        const std::array<float, 3> xyz{x, y, z};
        CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0) << text;
        return ipnt;
    }
    // A straight line of N elements of TYPE (15 two-node beams by default).
    static int line(const std::string& text, int a, int b, int n, int type = 15) {
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, a, b, 0, n, made, f1, f2);
        PLINEL(made, type);
        return made;
    }
    // MESH with the answers (auxiliary 1 current before and after).
    void mesh(const std::vector<std::string>& answers) {
        input(answers);
        COMMSH();
    }

    // The nodes of a point's or line's mesh (key 1).
    static std::vector<int> point_nodes(int ipnt) {
        int count = 0;
        GNPPNT(ipnt, 1, count);
        std::vector<int> nodes(static_cast<std::size_t>(std::max(count, 0)), NONE());
        if (count > 0) GNAPNT(ipnt, 1, 1, count, nodes);
        return nodes;
    }
    static int node_of(int ipnt) {
        const std::vector<int> nodes = point_nodes(ipnt);
        return nodes.empty() ? NONE() : nodes.front();
    }
    static std::vector<int> line_nodes(int ilin) {
        int array = NONE(), count = 0;
        GNPLIN(ilin, 1, array, count);
        return values_of(array, count);
    }

    // The node's boundary codes (all 0 and false without a record) and dependency chain.
    static Codes codes_of(int node, bool* has = nullptr) {
        Codes codes{};
        in_selection([&] {
            int record = NONE(), number = 0, chain = NONE();
            GNODIP(node, 0, 2, record);
            if (has != nullptr) *has = record != NONE();
            if (record != NONE()) GBNDDT(record, number, codes, chain);
        });
        return codes;
    }
    // Replaces the node's boundary codes (a record is made when it has none).
    static void set_codes(int node, const Codes& codes) {
        in_selection([&] {
            int record = NONE(), number = 0, chain = NONE(), status = -99;
            GNODIP(node, 0, 2, record);
            if (record == NONE()) {
                NEWBND(0, codes, NONE(), record, status);
                ASSERT_EQ(status, 0);
                PNODIP(node, 0, 2, record);
                return;
            }
            Codes old{};
            GBNDDT(record, number, old, chain);
            PBNDDT(record, number, codes, chain, status);
            ASSERT_EQ(status, 0);
        });
    }
    // Coefficient (I, J) of DEPENDENT on INDEPENDENT; -99 when the pair has no record.
    static float factor(int dependent, int independent, int i, int j) {
        float f = -99.0f;
        in_selection([&] {
            int record = NONE(), number = 0, chain = NONE();
            Codes codes{};
            GNODIP(dependent, 0, 2, record);
            if (record == NONE()) return;
            GBNDDT(record, number, codes, chain);
            const std::array<int, 1> refs{independent}, ints{10};
            int pair = NONE();
            GDEPPR(chain, 1, dependent, 10, refs, ints, 1, pair);
            if (pair == NONE()) return;
            int ref = 0, int4 = 0, int1 = 0, int0 = 0, n = 1;
            std::array<int, 1> trefs{}, tints{};
            std::array<float, 36> m{};
            GDEPDT(pair, ref, int4, trefs, tints, int1, m, n, int0);
            f = m[static_cast<std::size_t>((i - 1) + 6 * (j - 1))];
        });
        return f;
    }
    // The node's initial condition of ITEM (135 or 136): found, kind and values.
    struct Initial {
        bool found = false;
        int kind = 0;
        Six values{};
    };
    static Initial initial_of(int node, int item) {
        Initial out;
        in_selection([&] {
            int record = NONE();
            GNODIP(node, 0, item, record);
            if (record == NONE()) return;
            int number = 0;
            out.found = true;
            GICODT(record, number, out.kind, out.values);
        });
        return out;
    }
    static Six mass_of(int node) {
        Six v{};
        in_selection([&] { GNODXY(node, v); });
        return v;
    }
};

}  // namespace vantel::testing_support
