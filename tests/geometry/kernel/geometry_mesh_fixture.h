// Test fixture for the node-pointer and mesh chains and mesh removal: a new
// model (auxiliary 1 current, selection (1, 0) for the mesh) in which tests
// make geometric records of their stored lengths, with their arrays and
// referrer sequences, and mesh-chain records as the meshing code makes them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes_fixture.h"

namespace vantel::testing_support {

class GeometryMeshFixture : public NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model();
    }

    static int length_of(int type) {
        switch (type) {
        case 120: return 25;
        case 130: return 46;
        case 140: return 38;
        case 150: return 17;
        default: return 10;
        }
    }

    // A geometric record of TYPE with every reference word NONE.
    static int make(int type) {
        int status = -99;
        const int p = NEWDAT(type, length_of(type), status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        for (int k = 0; k < len; ++k) PUINVA(a, k, len, NONE());
        return p;
    }
    static int word(int type, int p, int k) {
        int a = 0, len = 0, v = 0;
        BUFDAT(type, p, a, len);
        GEINVA(a, k, len, v);
        return v;
    }
    static void set_word(int type, int p, int k, int v) {
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        PUINVA(a, k, len, v);
    }
    static void set_real(int type, int p, int k, float v) {
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        PUREVA(a, k, len, v);
    }
    // A pointer array of the values (NONE for none).
    static int array_of(const std::vector<int>& values) {
        int array = NONE(), status = -99;
        NWPARR(230, array, static_cast<int>(values.size()), values, status);
        EXPECT_EQ(status, 0);
        return array;
    }
    static std::vector<int> values_of(int array, int count) {
        std::vector<int> values(static_cast<std::size_t>(count), NONE());
        if (count < 1) return values;
        int slot = 0, status = -99;
        FIXARR(230, array, slot, status);
        EXPECT_EQ(status, 0);
        GAPARR(slot, 1, values, count, status);
        RELARR(array, slot, status);
        return values;
    }

    // Geometry: a line between two points, a surface of lines, a body of surfaces.
    int make_line(int start, int end) {
        const int line = make(130);
        set_word(130, line, 4, start);
        set_word(130, line, 5, end);
        refer(120, start, line, 130);
        refer(120, end, line, 130);
        return line;
    }
    int make_surface(const std::vector<int>& lines) {
        const int surface = make(140);
        set_word(140, surface, 2, static_cast<int>(lines.size()));
        set_word(140, surface, 29, array_of(lines));
        set_word(140, surface, 34, 0);
        for (const int line : lines) refer(130, line, surface, 140);
        return surface;
    }
    int make_body(const std::vector<int>& surfaces) {
        const int body = make(150);
        set_word(150, body, 1, static_cast<int>(surfaces.size()));
        set_word(150, body, 4, array_of(surfaces));
        for (const int surface : surfaces) refer(140, surface, body, 150);
        return body;
    }
    // Adds (ITEM, KIND) to the referrer sequence (item code 114) of IP of record type TYPE.
    static void refer(int type, int ip, int item, int kind) {
        int sequence = NONE();
        get_code(type, ip, 114, sequence);
        int status = -99;
        if (sequence == NONE()) {
            NEQSEQ(sequence, status);
            ASSERT_EQ(status, 0);
            put_code(type, ip, 114, sequence);
        }
        INSSEQ(sequence, item, kind, status);
        ASSERT_EQ(status, 0);
    }
    static void get_code(int type, int ip, int code, int& v) {
        switch (type) {
        case 120: GPNTIP(ip, code, v); break;
        case 130: GIPLIN(ip, code, v); break;
        case 140: GSURIP(ip, code, v); break;
        default: GBODIP(ip, code, v); break;
        }
    }
    static void put_code(int type, int ip, int code, int v) {
        switch (type) {
        case 120: PPNTIP(ip, code, v); break;
        case 130: SLINIP(ip, code, v); break;
        default: PSURIL(ip, code, v); break;
        }
    }

    // A mesh-chain record as the meshing code makes it, appended to the chain
    // whose head is word HEAD of item IP of record type TYPE.
    static int add_mesh_record(int type, int ip, int head, int key, int kown, int ipown,
                               const std::vector<int>& elements) {
        int status = -99;
        const int record = NEWDAT(230, 11, status);
        EXPECT_EQ(status, 0);
        for (const int k : {4, 5, 7, 10}) set_word(230, record, k, NONE());
        set_word(230, record, 1, 1);
        PMCREC(record, array_of(elements), key, kown, ipown, 0, static_cast<int>(elements.size()));
        int last = NONE();
        for (int r = word(type, ip, head); r != NONE(); r = word(230, r, 4)) last = r;
        if (last == NONE()) set_word(type, ip, head, record);
        else set_word(230, last, 4, record);
        return record;
    }
    // The records of a mesh chain from word HEAD of the item.
    static std::vector<int> mesh_records(int type, int ip, int head) {
        std::vector<int> records;
        for (int r = word(type, ip, head); r != NONE(); r = word(230, r, 4)) records.push_back(r);
        return records;
    }
    static std::vector<int> mesh_elements(int record) {
        int array = NONE(), key = 0, kown = 0, ipown = 0, n2 = 0, n = 0;
        GMCREC(record, array, key, kown, ipown, n2, n);
        return values_of(array, n);
    }

    // Runs ACTION with selection (SEL, 0) current, then auxiliary 1 again.
    static void in_superelement(int sel, const std::function<void()>& action) {
        int status = -99;
        CURSEL(sel, 0, status);
        ASSERT_EQ(status, 0);
        action();
        CURAUX(1, status);
        ASSERT_EQ(status, 0);
    }
    // Mesh in selection (1, 0): nodes and elements, auxiliary 1 current again.
    static void in_selection(const std::function<void()>& action) { in_superelement(1, action); }
    static int make_element(const std::vector<int>& nodes, int kown, int ipown) {
        int element = NONE();
        in_selection([&] {
            int status = -99;
            NEWELB(nodes.size() == 2 ? 15 : 24, next_element_++, 1, nodes, static_cast<int>(nodes.size()), element,
                   status);
            ASSERT_EQ(status, 0);
            PELMW2(element, kown, ipown);
        });
        return element;
    }
    static int node_in_selection(int number, float x, float y, float z, int kown, int ipown) {
        int node = NONE();
        in_selection([&] {
            node = make_node(number, x, y, z);
            PNODW2(node, kown, ipown);
        });
        return node;
    }

    static inline int next_element_ = 1;
};

}  // namespace vantel::testing_support
