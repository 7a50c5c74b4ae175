// Test fixture for the crack definitions: the plate of the crack examples, a
// slab 10 thick between the planes BOT (z = 0) and TOP (z = 10), with the
// straight line OPEN from Q1 (0, 10, 10) to Q2 (0, 50, 10) on TOP, and
// helpers that read the crack record of a superelement and the lines the
// crack commands make.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/commands/shapes.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/crack_records.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel::testing_support {

class CrackFixture : public TransformationsFixture {
protected:
    void SetUp() override {
        TransformationsFixture::SetUp();
        PUTR(201, 0.1f);
    }

    // The plane NAME through three new points.
    static int plane(const std::string& name, const std::array<int, 3>& p) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), equal = 0, made = NONE(), status = -99;
        const std::array<int, 3> iw3{0, 0, 0};
        std::array<int, 10> items{};
        items.fill(NONE());
        std::copy(p.begin(), p.end(), items.begin());
        std::array<float, 10> pars{};
        CRESHP(text, 8, nchar, 1, iw3, items, pars, equal, made, status);
        EXPECT_EQ(status, 0) << name;
        return made;
    }
    // The plate: shapes TOP and BOT, points Q1 and Q2 and the line OPEN.
    void plate() {
        bot = plane("BOT", {point("A1", -5, 0, 0), point("A2", 5, 0, 0), point("A3", 5, 60, 0)});
        top = plane("TOP", {point("B1", -5, 0, 10), point("B2", 5, 0, 10), point("B3", 5, 60, 10)});
        q1 = point("Q1", 0, 10, 10);
        q2 = point("Q2", 0, 50, 10);
        open = line("OPEN", q1, q2);
    }

    struct Record {
        int kind = 0;
        float depth = 0.0f;
        std::array<int, 2> opening{}, front{};
        std::array<int, 4> surfaces{};
        int ref20 = 0;
        int tip_type = 0, tip_count = 0;
        float tip_size = 0.0f, side = 0.0f, transition_size = 0.0f;
        std::array<int, 5> counts{};
    };
    // The crack record of superelement ISUP (the test fails when there is none).
    static Record crack_of(int isup) {
        Record r;
        int record = NONE();
        FND500(isup, record);
        EXPECT_NE(record, NONE()) << isup;
        if (record == NONE()) return r;
        G500DT(record, r.kind, r.depth, r.opening, r.front, r.surfaces);
        G500P1(record, r.ref20);
        G500IR(record, r.tip_type, r.tip_count, r.tip_size, r.side, r.transition_size);
        G500CH(record, r.counts);
        return r;
    }
    static bool has_crack(int isup) {
        int record = NONE();
        FND500(isup, record);
        return record != NONE();
    }
    // The orientation sign of crack surface record ISRF.
    static int sign_of(int isrf) {
        int kind = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0, sign = 0;
        GT510D(isrf, kind, r1, r2, r3, r4, sign);
        return sign;
    }
    // The point of line ILIN's curve at the start (false) or the end (true) of its piece.
    static Vec3 line_at(int ilin, bool end) {
        int curve = NONE(), word = 0;
        float t1 = 0, t2 = 0;
        GLINCV(ilin, curve, word, t1, t2);
        Vec3 p{};
        BSPVAL(curve, end ? t2 : t1, 0, p);
        return p;
    }

    int top = NONE(), bot = NONE(), q1 = NONE(), q2 = NONE(), open = NONE();
};

}  // namespace vantel::testing_support
