// Tests of the connector records: the search for a part, the radii along a
// part, the generated names, and the flank system and turn placement of the
// thread data.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "geometry/commands/generate.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"

namespace vantel {
namespace {

using testing_support::P3;

// Builds connector records word by word and checks what the search and radius routines read from
// them, then checks names built from a set layout and the flank geometry worked out from the
// thread data. The record tests go through connector(), whose returned reference is what FNDCNC
// has to find and what GCORAD is given. The thread test uses no record: it fills the shared
// thread_data() before it calls THRSYS and THRTRN.
class ConnectorRecords : public testing_support::BsplineFixture {
protected:
    void TearDown() override {
        reset_generation_grid();
        // thread_data() hands out one shared object, so the taper set by one test would still be
        // there for the next without this.
        thread_data() = ThreadData{};
        BsplineFixture::TearDown();
    }
    // A connector record of KIND and part flag PART with axial start and end
    // Z5, Z6 and radii R7..R10.
    int status_ = 0;
    static int connector(int kind, int part, float z5 = 0, float z6 = 0, std::array<float, 4> radii = {}) {
        int status = -99;
        const int p = NEWDAT(260, 64, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(260, p, a, len);
        PUINVA(a, 0, len, kind);
        PUINVA(a, 4, len, part);
        PUREVA(a, 5, len, z5);
        PUREVA(a, 6, len, z6);
        // The first two radii belong to the start and the last two to the end: {1, 10, 3, 12} runs
        // from 1 to 3 on one side and from 10 to 12 on the other.
        for (int k = 0; k < 4; ++k) PUREVA(a, 7 + k, len, radii[static_cast<std::size_t>(k)]);
        PUINVA(a, 29, len, NONE());
        return p;
    }
};

TEST_F(ConnectorRecords, FindsTheFirstPartOfAKind) {
    const int a = connector(1, 2);
    const int b = connector(1, 1);
    const int c = connector(3, 5);
    const int d = connector(1, 1);
    struct Case {
        int kind, part, found;
    };
    // Kind 3 is found by kind alone: the search asks for part 9 and gets c, whose part is 5. For
    // kind 1 the part must match, so part 3 gives NONE.
    for (const Case& x : {Case{1, 1, b}, Case{1, 2, a}, Case{3, 9, c}, Case{2, 1, NONE()}, Case{1, 3, NONE()}}) {
        int ip = 12345;
        FNDCNC(x.kind, x.part, ip);
        EXPECT_EQ(ip, x.found) << x.kind << " " << x.part;
    }
    // Both records are kind 1, part 1, so the search result b above proves the earlier one wins
    // only if the two references differ.
    EXPECT_NE(d, b);
}

TEST_F(ConnectorRecords, RadiiAlongAPart) {
    const int kind2 = connector(2, 1, 5, 25, {1, 10, 3, 12});
    const int kind1 = connector(1, 1, 5, 25, {1, 10, 3, 12});
    struct Case {
        int ip;
        float z, ra, rb;
    };
    // z counts from the start of the part, not from the axial origin: z 10 is halfway along the 20
    // from 5 to 25, giving 11 and 2. Kind 2 returns the 10 to 12 side first, kind 1 the 1 to 3
    // side.
    for (const Case& c : {Case{kind2, 0, 10, 1}, Case{kind2, 20, 12, 3}, Case{kind2, 10, 11, 2},
                          Case{kind1, 0, 1, 10}, Case{kind1, 20, 3, 12}}) {
        float ra = 0, rb = 0;
        int ierr = -1;
        GCORAD(c.ip, c.z, ra, rb, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(ra, c.ra, 1e-5f) << c.z;
        EXPECT_NEAR(rb, c.rb, 1e-5f) << c.z;
    }
    // A part of no length keeps its start radii and says so.
    const int flat = connector(2, 1, 5, 5, {1, 10, 3, 12});
    float ra = 0, rb = 0;
    int ierr = 0;
    GCORAD(flat, 3, ra, rb, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(ra, 10.0f);
    EXPECT_EQ(rb, 1.0f);
}

TEST_F(ConnectorRecords, GeneratedNames) {
    struct Case {
        std::string pattern;
        int fields;
        std::array<int, 3> first, last;
        std::string letter;
        int n1, n2, n3;
        std::string name;
        int nchar;
    };
    // Each number is zero-filled to its columns first to last, counted from 1: 7 in columns 3 to 4
    // gives 07, and 7 in columns 6 to 8 gives 007. The letter takes column 2 after a one-letter
    // pattern, but column 4 in BLK&IJJ, where the & stands.
    const Case cases[] = {
        {"T", 2, {3, 5, 0}, {4, 6, 0}, "K", 7, 12, 0, "TK0712  ", 6},
        {"P", 3, {3, 4, 6}, {3, 5, 8}, "K", 1, 21, 7, "PK121007", 8},
        {"BLK&IJJ", 2, {5, 6, 0}, {5, 7, 0}, "J", 2, 5, 0, "BLKJ205 ", 7},
    };
    for (const Case& c : cases) {
        set_generated_name_layout(c.pattern, c.fields, c.first, c.last);
        std::string name;
        int nchar = -1;
        GCNNAM(name, 8, nchar, c.letter, 1, c.n1, c.n2, c.n3);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(nchar, c.nchar) << c.name;
    }
    // A name in use answers 0 columns.
    const int line = NEWDAT(130, 46, status_);
    int name = NONE(), flag = 0;
    NEWNAM("TK0712", 6, name, flag, status_);
    ASSERT_EQ(status_, 0);
    PNAMP(name, 130, line);
    // The loop above leaves the BLK&IJJ layout in force, so the T layout has to be set again.
    set_generated_name_layout("T", 2, std::array<int, 3>{3, 5, 0}, std::array<int, 3>{4, 6, 0});
    std::string built;
    int nchar = -1;
    GCNNAM(built, 8, nchar, "K", 1, 7, 12, 0);
    EXPECT_EQ(built, "TK0712  ");
    EXPECT_EQ(nchar, 0);
    // One number further on the name is free, so the column count is back at 6.
    GCNNAM(built, 8, nchar, "K", 1, 7, 13, 0);
    EXPECT_EQ(nchar, 6);
}

TEST_F(ConnectorRecords, FlankSystemAndTurns) {
    ThreadData& t = thread_data();
    // Taper radii 10 and 12 over the axial range 0 to 20, run-in 2, one start, pitch 2 along the taper.
    t.w = {9, 10, 0, 11, 12, 20, 20, 2, 1, 1, 0};
    // Turns the pitch along the taper into its axial part: 2 times 20 / sqrt(404), about 1.990.
    t.w[10] = 20.0f * 2.0f / std::sqrt(4.0f + 400.0f);
    std::array<float, 12> trn{};
    THRSYS(trn);
    // The radius grows 0.1 per unit of length, so the run-in of 2 puts the origin at radius 10.2
    // and leaves 1.8 radially and 18 axially to the end.
    const float lz = std::sqrt(1.8f * 1.8f + 18.0f * 18.0f);
    expect_near({trn[9], trn[10], trn[11]}, {10.2f, 0, 2}, 1e-5f, "origin");
    expect_near({trn[6], trn[7], trn[8]}, {1.8f / lz, 0, 18 / lz}, 1e-5f, "local z");
    expect_near({trn[0], trn[1], trn[2]}, {18 / lz, 0, -1.8f / lz}, 1e-5f, "local x");

    const P3 p{10.5f, 30.0f, 4.0f};
    P3 q{};
    THRTRN(p, 1, q);
    expect_near(q, p, 0.0f, "same turn");
    THRTRN(p, 3, q);
    // Turn 3 lies two pitches past turn 1: about 3.980 axially and a tenth of that, 0.398, in
    // radius, while the second coordinate stays 30.
    expect_near(q, {p[0] + 2 * t.w[10] * 0.1f, 30.0f, p[2] + 2 * t.w[10]}, 1e-5f, "two turns on");
}

}  // namespace
}  // namespace vantel
