// Test fixture for shapes and lines: a new model with the settings at their
// defaults, the B-spline library's tolerances for a coordinate tolerance of
// 0.1, automatic names PO (points), LI (lines) and SH (shapes), and helpers
// that make points and shapes and read what the run log says.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel::testing_support {

class ModellingFixture : public GeometryMeshFixture {
protected:
    using Vec = std::array<float, 3>;
    using Items = std::array<int, 10>;

    void SetUp() override {
        GeometryMeshFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        reset_name_counters();
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        CNMPUT(5, "SH", 2, 0);
    }
    void TearDown() override {
        reset_name_counters();
        BSPDEF();
        SETDEF();
        GeometryMeshFixture::TearDown();
    }

    // A point at (X, Y, Z) with an automatic name (an existing one there is returned).
    static int point(float x, float y, float z) {
        std::string name(8, ' ');
        int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
        const Vec xyz{x, y, z};
        CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    // Ten items, the given ones first and NONE after them.
    static Items items(std::initializer_list<int> given) {
        Items it{};
        it.fill(NONE());
        std::size_t k = 0;
        for (const int v : given) it[k++] = v;
        return it;
    }
    // A shape of KIND with an automatic name from ITEMS and the first parameter P1.
    static int shape(int kind, const Items& defining, float p1) {
        std::string name(8, ' ');
        int nchar = 0, equal = 0, made = NONE(), status = 0;
        const std::array<int, 3> iw3{0, 0, 0};
        std::array<float, 10> pars{};
        pars[0] = p1;
        CRESHP(name, 8, nchar, kind, iw3, defining, pars, equal, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    // The lines in the referrer sequence of point POINT, in pointer order.
    static std::vector<int> lines_of(int point) {
        int head = NONE();
        GPNTIP(point, 114, head);
        std::vector<int> out;
        int m = NONE();
        if (head != NONE()) GSQNXT(head, m);
        for (; m != NONE(); GSQNXT(m, m)) {
            int item = NONE(), kind = 0;
            GSQDAT(m, item, kind);
            if (kind == 130) out.push_back(item);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The number of run-log lines so far, and whether one from the MARK-th on holds TEXT.
    std::size_t mark() const { return log().size(); }
    bool said_since(std::size_t mark, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = mark; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace vantel::testing_support
