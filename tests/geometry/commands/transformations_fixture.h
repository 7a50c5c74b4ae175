// Test fixture for transformations and local coordinate systems: a new model
// with the settings at their defaults, the B-spline library's tolerances for a
// coordinate tolerance of 0.1, automatic names PO (points), LI (lines) and TR
// (transformations), and helpers that make points and transformations and
// read back what a transformation record holds.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/names.h"
#include "support/text.h"

namespace vantel::testing_support {

using Matrix = std::array<float, 12>;
using Vec3 = std::array<float, 3>;

inline const Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

inline void expect_matrix(const Matrix& got, const Matrix& want, const std::string& what, float eps = 1.0e-5f) {
    for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(got[k], want[k], eps) << what << " [" << k << "]";
}

inline Vec3 map_point(const Matrix& t, const Vec3& p) {
    Vec3 q{};
    for (std::size_t i = 0; i < 3; ++i) q[i] = t[i] * p[0] + t[3 + i] * p[1] + t[6 + i] * p[2] + t[9 + i];
    return q;
}

inline void expect_point(const Vec3& got, const Vec3& want, const std::string& what, float eps = 1.0e-4f) {
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], eps) << what << " [" << k << "]";
}

class TransformationsFixture : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        CNMPUT(3, "SU", 2, 0);
        CNMPUT(4, "BO", 2, 0);
        CNMPUT(5, "SH", 2, 0);
        CNMPUT(6, "TR", 2, 0);
    }
    void TearDown() override {
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    // A point at XYZ named NAME (empty: an automatic name); an existing one there is returned.
    static int point(Vec3 xyz, const std::string& name = "") {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = -99;
        CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0) << name;
        return ipnt;
    }
    static int find(const std::string& name, int type) {
        int ip = NONE(), t = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, t);
        return t == type ? ip : NONE();
    }
    // The item named NAME, of whatever type; NONE when there is none.
    static int find(const std::string& name) {
        int ip = NONE(), t = -1;
        FNDNAM(name, static_cast<int>(name.size()), ip, t);
        return ip;
    }
    // The number of records of record type TYPE.
    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    // A point NAME (empty: an automatic name) at (X, Y, Z); an existing one there is returned.
    static int point(const std::string& name, float x, float y, float z) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(text, 8, nchar, Vec3{x, y, z}, 0, ipnt, aux, existed, status);
        return ipnt;
    }
    // A straight line NAME (empty: an automatic name) of 4 elements from A to B.
    static int line(const std::string& name, int a, int b) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), made = NONE(), f1 = 0, f2 = 0;
        CRESTL(text, 8, nchar, a, b, 0, 4, made, f1, f2);
        return made;
    }
    static int transformation(int number, const Matrix& m, int kind) {
        int trn = NONE(), status = -99;
        NEWTRN(number, m, trn, status);
        EXPECT_EQ(status, 0);
        PTRNW1(trn, kind);
        return trn;
    }
    struct Stored {
        int number = 0;
        Matrix m{};
        int kind = 0;
        int mirror = 0;
    };
    static Stored stored(int trn) {
        Stored s;
        GTRNMX(trn, s.number, s.m);
        GTRNW1(trn, s.kind);
        GPTRNW(0, trn, s.mirror);
        return s;
    }
    static std::string name_of(int trn) {
        int iname = NONE();
        GTRNIP(trn, 115, iname);
        if (iname == NONE()) return "";
        std::string text(8, ' ');
        int nchar = 8;
        GDANAM(iname, text, nchar);
        return text.substr(0, static_cast<std::size_t>(nchar));
    }
    // The points C0 (origin), X2 (2,0,0), Y2 (0,2,0), N2 (-2,0,0), Z1 (0,0,1)
    // and M1 (1,2,3), and the line LZ from C0 to Z1.
    void standard_points() {
        point({0, 0, 0}, "C0");
        point({2, 0, 0}, "X2");
        point({0, 2, 0}, "Y2");
        point({-2, 0, 0}, "N2");
        point({0, 0, 1}, "Z1");
        point({1, 2, 3}, "M1");
        const int line = named(130, "LZ");
        set_word(130, line, geometry_words::kLineStart, find("C0", 120));
        set_word(130, line, geometry_words::kLineEnd, find("Z1", 120));
    }
    static void reset_extents() {
        for (int k = 203; k <= 205; ++k) PUTR(k, 1.0e10f);
        for (int k = 206; k <= 208; ++k) PUTR(k, -1.0e10f);
    }
};

}  // namespace vantel::testing_support
