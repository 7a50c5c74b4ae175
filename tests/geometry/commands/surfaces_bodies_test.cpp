// Tests of surfaces, bodies and prisms and of the removal of geometry items:
// the element types of surfaces and bodies with their node demands on
// surfaces and lines, the matching of boundary line lists, surfaces from
// line loops, prisms from the command input, the release of what hangs on a
// point, a line or a set member, and the property record bookkeeping.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/item_removal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/node_properties.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/property_bookkeeping.h"
#include "support/run_stop.h"
#include "support/text.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// Items are made with automatic names through the same creation calls the commands use, and each
// helper checks the status, so a failed preparation shows where it happens. The records are told
// apart by type number: 120 point, 130 line, 140 surface, 150 body, 230 array, 270 property
// record.
class SurfacesBodies : public testing_support::NamesFixture {
protected:
    // The counters start at 0 for every test, so the first automatic names are predictable; SU0
    // and LI0 are relied on below.
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        CNMPUT(3, "SU", 2, 0);
        CNMPUT(4, "BO", 2, 0);
    }
    void TearDown() override {
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    // NCHAR 0 makes CREPNT choose the name. Points are otherwise told apart by the pointer
    // returned.
    static int point(float x, float y, float z) {
        std::string name(8, ' ');
        int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, Vec{x, y, z}, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    // Makes a straight line without looking for an existing one; find_or_make does the looking.
    static int line(int a, int b) {
        std::string name(8, ' ');
        int nchar = 0, ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(name, 8, nchar, ips, ipe, none, 4, 0, 1, 4, made, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0);
        return made;
    }
    // A surface through the points P (in order), its lines made or found.
    static int surface(const std::vector<int>& p) {
        // The modulus closes the loop: three points give the sides 0-1, 1-2 and 2-0. Line K thus
        // runs between vertices K and K + 1, the pairing surface_of hands on.
        std::vector<int> lines;
        for (std::size_t k = 0; k < p.size(); ++k) lines.push_back(find_or_make(p[k], p[(k + 1) % p.size()]));
        return surface_of(lines, p);
    }
    // Surfaces that share an edge get the same line record this way. The demand counters on lines
    // depend on it: without sharing, an edge of the box would be counted for one face instead of
    // two.
    static int find_or_make(int a, int b) {
        const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
        int l = NONE();
        MTCLIN(a, b, none, 1, 0, l, Vec{}, NONE());
        return l != NONE() ? l : line(a, b);
    }
    // The lists of lines, points and flags must have equal length, since one count N describes
    // them. Every flag is 1, which makes each vertex a mesh corner, so N is passed for both the
    // corners and the lines.
    static int surface_of(const std::vector<int>& lines, const std::vector<int>& p) {
        const std::vector<int> flags(p.size(), 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, p, flags, il, ip, im));
        std::string name(8, ' ');
        int nchar = 0, s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(name, 8, nchar, il, ip, im, NONE(), n, n, s, 0, status);
        EXPECT_EQ(status, 0);
        return s;
    }
    static int array_of(const std::vector<int>& v) {
        int ptr = NONE(), status = 0;
        NWPARR(230, ptr, static_cast<int>(v.size()), v, status);
        EXPECT_EQ(status, 0);
        return ptr;
    }
    // The body is made as kind 1 with element type 0, so it puts no demands on its surfaces until
    // PBODEL gives it a type.
    static int body(const std::vector<int>& surfaces) {
        std::string name(8, ' ');
        int nchar = 0, b = NONE(), status = 0;
        CREBOD(name, 8, nchar, array_of(surfaces), 1, 0, static_cast<int>(surfaces.size()), b, status);
        EXPECT_EQ(status, 0);
        return b;
    }
    // The count comes out of the same call as the array, so the list is right for triangles and
    // quadrilaterals alike.
    static std::vector<int> boundary(int s) {
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(s, lines, points, marks, shape, ncorn, n);
        return geometry_words::array_items(lines, n);
    }
    // Surface words 4-8 (users needing 3, 4, 6, 8, 9 nodes).
    static std::vector<int> surface_counts(int s) {
        std::vector<int> c;
        for (int k = 4; k <= 8; ++k) c.push_back(word(140, s, k));
        return c;
    }
    // A box of eight corners: bottom, top and four sides, in body order.
    struct Box {
        // Corners 0 to 3 are the bottom and 4 to 7 lie above them in the same order. Faces are 0
        // top, 1 bottom and 2 to 5 the sides, each sharing an upright edge with the next and the
        // last with the first.
        std::array<int, 8> p{};
        std::vector<int> faces;
    };
    static Box box() {
        Box b;
        const std::array<Vec, 8> at{Vec{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                                    {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
        for (std::size_t k = 0; k < 8; ++k) b.p[k] = point(at[k][0], at[k][1], at[k][2]);
        const auto& p = b.p;
        b.faces = {surface({p[4], p[5], p[6], p[7]}), surface({p[0], p[1], p[2], p[3]}),
                   surface({p[0], p[1], p[5], p[4]}), surface({p[1], p[2], p[6], p[5]}),
                   surface({p[2], p[3], p[7], p[6]}), surface({p[3], p[0], p[4], p[7]})};
        return b;
    }
    // The number of records of a type, used to show that an operation made or released exactly
    // what it should.
    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
};

TEST_F(SurfacesBodies, SurfaceRecordAndReferrers) {
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(1, 1, 0);
    const int s = surface({a, b, c});
    EXPECT_EQ(word(140, s, 2), 3);
    EXPECT_EQ(word(140, s, 3), 0);
    EXPECT_EQ(word(140, s, 11), 1);
    EXPECT_EQ(word(140, s, 30), 3);
    EXPECT_EQ(word(140, s, 34), 1);
    EXPECT_EQ(word(140, s, 24), NONE());
    // Each boundary line must have the surface as the first member of its referrer sequence. The
    // head is no member, so one step is needed before the data can be read.
    for (const int l : boundary(s)) {
        int head = NONE(), first = NONE(), item = NONE(), kind = 0;
        GIPLIN(l, 114, head);
        GSQNXT(head, first);
        GSQDAT(first, item, kind);
        EXPECT_EQ(item, s);
        EXPECT_EQ(kind, 140);
    }
    int ip = NONE(), type = 0;
    FNDNAM("SU0", 3, ip, type);
    EXPECT_EQ(ip, s);
}

TEST_F(SurfacesBodies, SurfaceElementTypesMoveTheirDemands) {
    const int s = surface({point(0, 0, 0), point(1, 0, 0), point(1, 1, 0), point(0, 1, 0)});
    // This puts a demand for two nodes on every line, so word 36 starts at 1. The surface types
    // below must add to it and later take away only their own share.
    for (const int l : boundary(s)) PLINEL(l, 10);   // a line type of 2 nodes per side
    struct Case {
        int type;
        std::vector<int> surface;   // words 4-8
        int three;                  // line word 35
        int two;                    // line word 36
    };
    // Types 28, 24 and 61 raise the counters for 8, 4 and 9 nodes. Type 24 adds to word 36 of the
    // lines, 1 + 1 = 2, the others to word 35. Giving 24 twice must not count twice, and type 0
    // must leave just the 1 of the line type.
    for (const Case& c : {Case{28, {0, 0, 0, 1, 0}, 1, 1}, Case{24, {0, 1, 0, 0, 0}, 0, 2},
                          Case{24, {0, 1, 0, 0, 0}, 0, 2}, Case{61, {0, 0, 0, 0, 1}, 1, 1},
                          Case{0, {0, 0, 0, 0, 0}, 0, 1}}) {
        PSUREL(s, c.type);
        EXPECT_EQ(word(140, s, 3), c.type);
        EXPECT_EQ(word(140, s, 2), 4) << "the line count stays";
        EXPECT_EQ(surface_counts(s), c.surface) << c.type;
        for (const int l : boundary(s)) {
            EXPECT_EQ(word(130, l, 35), c.three) << c.type;
            EXPECT_EQ(word(130, l, 36), c.two) << c.type;
        }
    }
    // A meshed surface keeps its type.
    set_word(140, s, 24, 12345);
    PSUREL(s, 28);
    EXPECT_EQ(word(140, s, 3), 0);
    set_word(140, s, 24, NONE());
    // PNNSUR refuses a node count outside the table.
    PNNSUR(s, 5, 1);
    EXPECT_TRUE(log_holds("ILLEGAL PARAMETER TO PNNSUR"));
    EXPECT_EQ(surface_counts(s), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(SurfacesBodies, BodyElementTypesMoveTheirDemands) {
    const Box b = box();
    const int bx = body(b.faces);
    // Word 1 is the number of surfaces and word 2 the kind given at creation; neither may change
    // when the element type does.
    EXPECT_EQ(word(150, bx, 1), 6);
    EXPECT_EQ(word(150, bx, 2), 1);
    // Type 21 wants four nodes on each face and two on each edge. Every edge of the box lies in
    // two faces, so its counter reaches 2 with a single body.
    PBODEL(bx, 21);
    for (const int f : b.faces) EXPECT_EQ(surface_counts(f), (std::vector<int>{0, 1, 0, 0, 0}));
    // A line of two faces is counted once for each.
    for (const int f : b.faces)
        for (const int l : boundary(f)) EXPECT_EQ(word(130, l, 36), 2);
    // Going from 21 to 20 must first take back the old demands: the 4-node counter falls to 0 and
    // the 8-node counter rises to 1. On the edges the 2 moves from word 36 to word 35.
    PBODEL(bx, 20);
    EXPECT_EQ(word(150, bx, 3), 20);
    EXPECT_EQ(word(150, bx, 2), 1) << "the kind stays";
    for (const int f : b.faces) EXPECT_EQ(surface_counts(f), (std::vector<int>{0, 0, 0, 1, 0}));
    for (const int f : b.faces)
        for (const int l : boundary(f)) {
            EXPECT_EQ(word(130, l, 35), 2);
            EXPECT_EQ(word(130, l, 36), 0);
        }
    // SOLID-6NODES: three nodes on the top and bottom, four on the sides.
    PBODEL(bx, 32);
    // All six faces have four sides, so the difference comes from the place in the body's list and
    // not from the surface itself: place 0 is asked for three nodes, place 2 for four.
    EXPECT_EQ(surface_counts(b.faces[0]), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(surface_counts(b.faces[2]), (std::vector<int>{0, 1, 0, 0, 0}));
    // A meshed body keeps its type and its demands.
    set_word(150, bx, 15, 777);
    PBODEL(bx, 0);
    EXPECT_EQ(word(150, bx, 3), 32);
    EXPECT_EQ(surface_counts(b.faces[0]), (std::vector<int>{1, 0, 0, 0, 0}));
    set_word(150, bx, 15, NONE());

    // CHABOD with another top moves the demands to the new list; PBODEL 0 clears all.
    const int other_top = surface({b.p[4], b.p[5], b.p[6], b.p[7]});
    std::vector<int> list = b.faces;
    list[0] = other_top;
    int status = -1;
    // The element type stays 32, yet the demand must follow the list: the old top falls to 0 and
    // the new one gets the 3-node demand.
    CHABOD(bx, 6, 1, 32, array_of(list), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(surface_counts(b.faces[0]), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(surface_counts(other_top), (std::vector<int>{1, 0, 0, 0, 0}));
    int head = NONE();
    // The body was the sole user of the old top, so removing it must clear the sequence and leave
    // NONE as its head.
    GSURIP(b.faces[0], 114, head);
    EXPECT_EQ(head, NONE()) << "the old top forgets the body";
    PBODEL(bx, 0);
    // Visits every surface in the model, the replaced top included: the first pass starts the
    // walk, the others advance it. After type 0 no demand may be left on a surface or a line,
    // which would reveal one that was added twice or removed from the wrong list.
    for (int s = NONE(), k = 0; k == 0 || s != NONE(); ++k) {
        if (k == 0) FSTSUR(s);
        else NXTSUR(s, s);
        if (s == NONE()) break;
        EXPECT_EQ(surface_counts(s), (std::vector<int>{0, 0, 0, 0, 0}));
        for (const int l : boundary(s)) {
            EXPECT_EQ(word(130, l, 35), 0);
            EXPECT_EQ(word(130, l, 36), 0);
        }
    }
}

TEST_F(SurfacesBodies, MatchingRunsOfBoundaryLines) {
    struct Case {
        std::vector<int> a, b;
        int run, fa, la, fb, lb;
        bool illegal;
    };
    // B is the longer list (or equal); its runs are not cyclic, A's are.
    for (const Case& c : {
             Case{{7, 30, 31, 6}, {5, 6, 7, 8, 9}, 2, 4, 1, 2, 3, false},   // across A's end
             Case{{6, 5, 30, 31}, {5, 6, 7, 8, 9}, 2, 1, 2, 1, 2, false},   // direction -1 in A
             Case{{30, 8, 31, 32}, {5, 6, 7, 8, 9}, 1, 2, 2, 4, 4, false},  // a single line
             Case{{30, 31, 32, 33}, {5, 6, 7, 8, 9}, 0, 0, 0, 0, 0, false}, // nothing shared
             Case{{5, 30, 8, 31}, {5, 6, 7, 8, 9}, 0, 0, 0, 0, 0, true},    // two stretches
             Case{{1, 2, 3, 4, 5, 6}, {3, 4}, 2, 3, 4, 1, 2, false},        // A the longer
         }) {
        // The log grows over all cases, so the search for the message starts at its size before
        // the call.
        const std::size_t from = log().size();
        int fa = 0, fb = 0, la = 0, lb = 0, run = -1;
        MC1BOD(array_of(c.a), array_of(c.b), static_cast<int>(c.a.size()), static_cast<int>(c.b.size()), fa, fb, la,
               lb, run);
        EXPECT_EQ(run, c.run);
        if (run > 0) {
            EXPECT_EQ(std::vector<int>({fa, la, fb, lb}), std::vector<int>({c.fa, c.la, c.fb, c.lb}));
        }
        bool said = false;
        for (std::size_t k = from; k < log().size(); ++k) said = said || log()[k].find("ILLEGAL MATCH") != std::string::npos;
        EXPECT_EQ(said, c.illegal);
    }
    // Here the stretches are given and MC2BOD counts how many lines agree along them. A at 2 to 3
    // is 2, 3 and B at 2 to 3 is 3, 2, which matches backward. From 4 to 1 in B the walk goes past
    // the end and reads 4, 1.
    struct Stretch {
        std::vector<int> a, b;
        int fa, la, fb, lb, run;
    };
    for (const Stretch& c : {Stretch{{1, 2, 3, 4}, {9, 3, 2, 8}, 2, 3, 2, 3, 2},   // backward
                             Stretch{{1, 2, 3, 4}, {9, 2, 3, 8}, 2, 3, 2, 3, 2},   // forward
                             Stretch{{1, 2, 3, 4}, {9, 3, 2, 8}, 2, 2, 3, 3, 1},   // a single line
                             Stretch{{4, 1, 2, 3}, {1, 9, 8, 4}, 1, 2, 4, 1, 2},   // across the end of B
                             Stretch{{1, 2, 3, 4}, {9, 2, 7, 8}, 2, 3, 2, 3, 1},   // the walk stops at a difference
                             Stretch{{1, 2, 3, 4}, {5, 6, 7, 8}, 1, 2, 1, 2, 0}}) {
        int run = -1;
        MC2BOD(array_of(c.a), array_of(c.b), 4, 4, c.fa, c.fb, c.la, c.lb, run);
        EXPECT_EQ(run, c.run) << c.fa << c.la << c.fb << c.lb;
    }
}

TEST_F(SurfacesBodies, SurfacesFromLineLoops) {
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(1, 1, 0), d = point(0, 1, 0);
    const int ab = line(a, b), bc = line(b, c), cd = line(c, d), da = line(d, a), ca = line(c, a);
    // N is the expected number of lines, 0 where no surface may come out. An unused side is NONE
    // in both arrays.
    struct Case {
        std::array<int, 4> lines, points;
        int reuse, result, n;
    };
    const int N = NONE();
    int quad = NONE();
    // Results 3, 4 and 5 are for two lines, one line and none, 2 for a triangle and 0 for a new
    // quadrilateral. The last case asks for reuse with the same four lines in another order and
    // gets 1. It has to stay last, since it needs the surface made just before it.
    for (const Case& k : {Case{{ab, N, bc, N}, {a, N, b, N}, 1, 3, 0}, Case{{N, N, N, ab}, {N, N, N, a}, 0, 4, 0},
                          Case{{N, N, N, N}, {N, N, N, N}, 0, 5, 0}, Case{{ab, bc, ca, N}, {a, b, c, N}, 0, 2, 3},
                          Case{{ab, bc, cd, da}, {a, b, c, d}, 0, 0, 4}, Case{{bc, ab, da, cd}, {b, a, d, c}, 1, 1, 4}}) {
        // The outputs start at -5, a value no case expects, so each of them must be written even
        // when nothing is made.
        std::string name(8, ' ');
        int nchar = 0, s = -5, reused = -5, result = -5;
        MAKSUR(name, 8, nchar, k.lines, k.points, NONE(), k.reuse, s, reused, result, NONE());
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(reused, k.result == 1 ? 1 : 0);
        if (k.n == 0) {
            EXPECT_EQ(s, NONE());
            continue;
        }
        ASSERT_NE(s, NONE());
        EXPECT_EQ(word(140, s, 2), k.n);
        EXPECT_EQ(word(140, s, 30), k.n) << "every vertex a mesh corner";
        if (k.result == 0) quad = s;
        if (k.result == 1) {
            EXPECT_EQ(s, quad);
        }
    }
    // The triangle and one quadrilateral: neither the reuse nor the refused cases may leave a
    // surface behind.
    EXPECT_EQ(count(140), 2);
}

TEST_F(SurfacesBodies, FourSidedSurfaceInASystemCountsAsItsUser) {
    const int a = point(0, 0, 5), b = point(1, 0, 5), c = point(1, 1, 5), d = point(0, 1, 5);
    const std::array<int, 4> lines{line(a, b), line(b, c), line(c, d), line(d, a)}, points{a, b, c, d};
    // Nine numbers of the unit rotation followed by a zero origin, so the system does not move the
    // points. The test is about the reference to it and not about coordinates.
    const std::array<float, 12> unit{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int trn = NONE(), status = 0;
    NEWTRN(1, unit, trn, status);
    ASSERT_NE(trn, NONE());
    std::string name(8, ' ');
    int nchar = 0, s = NONE(), reused = 0, result = 0;
    MAKSUR(name, 8, nchar, lines, points, NONE(), 0, s, reused, result, trn);
    ASSERT_NE(s, NONE());
    int system = NONE(), head = NONE(), member = NONE(), found = 0;
    GSURIP(s, 3, system);
    EXPECT_EQ(system, trn);
    // Counted, the system keeps its user until the surface goes.
    GTRNIP(trn, 114, head);
    // Storing the pointer in the surface is not enough: without an entry in the system's own user
    // sequence, the system could be released while the surface still points to it.
    FNDSQM(head, 140, s, member, found);
    EXPECT_NE(found, 0);
}

TEST_F(SurfacesBodies, PrismOfTrianglesReusesWhatExists) {
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(0, 1, 0);
    const int d = point(0, 0, 5), e = point(1, 0, 5), f = point(0, 1, 5);
    // Two separate triangles with six lines between them. The prism has to add the three upright
    // lines and three side surfaces, giving 9 lines and 5 surfaces.
    const int bottom = surface({a, b, c}), top = surface({d, e, f});
    // The command input refers to surfaces by name, and these were named automatically, so the
    // text is fetched from the record and cut at its length.
    auto name_of = [](int type, int item) {
        std::string n(8, ' ');
        int k = 0;
        if (type == 140) GSURNM(item, n, k);
        else GPNTNM(item, n, k);
        return n.substr(0, static_cast<std::size_t>(k));
    };
    const int lines_before = count(130);
    input({"PR1 " + name_of(140, top) + " " + name_of(140, bottom) + " END 3", "END"});
    COMPRS(1);
    EXPECT_EQ(count(130), lines_before + 3);
    EXPECT_EQ(count(140), 5);
    int pr = NONE(), type = 0;
    FNDNAM("PR1", 3, pr, type);
    ASSERT_EQ(type, 150);
    // Five surfaces, kind 2 and element type 0: two triangles and three sides, with no element
    // type until one is given.
    EXPECT_EQ(word(150, pr, 1), 5);
    EXPECT_EQ(word(150, pr, 2), 2);
    EXPECT_EQ(word(150, pr, 3), 0);

    // CHANGE PRISM writes element type 0: the demands of the old type leave
    // the surfaces and lines, no counter below 0.
    PBODEL(pr, 32);
    EXPECT_EQ(surface_counts(top), (std::vector<int>{1, 0, 0, 0, 0}));
    input({"PR1 " + name_of(140, top) + " " + name_of(140, bottom) + " END 3", "END"});
    // The argument 1 defines and 2 changes. The change finds the same sides again, so the surface
    // count stays at 5 while the demands are taken back.
    COMPRS(2);
    EXPECT_EQ(word(150, pr, 3), 0);
    EXPECT_EQ(count(140), 5);
    for (int s = NONE(), k = 0;; ++k) {
        if (k == 0) FSTSUR(s);
        else NXTSUR(s, s);
        if (s == NONE()) break;
        EXPECT_EQ(surface_counts(s), (std::vector<int>{0, 0, 0, 0, 0}));
        for (const int l : boundary(s)) EXPECT_EQ(word(130, l, 36), 0);
    }

    // The same prism again makes no line and no surface: all exist.
    input({"PR2 " + name_of(140, top) + " " + name_of(140, bottom) + " END 3", "END"});
    COMPRS(1);
    EXPECT_EQ(count(130), lines_before + 3);
    EXPECT_EQ(count(140), 5);
    FNDNAM("PR2", 3, pr, type);
    EXPECT_EQ(type, 150);

    // A bottom of another line count, or the top itself, is asked again.
    const int quad = surface({point(5, 5, 0), point(6, 5, 0), point(6, 6, 0), point(5, 6, 0)});
    // The quadrilateral has four lines against the three of the top and is refused; the top
    // offered as its own bottom is refused too. The two END lines then leave the question and the
    // command, and PR3 must not exist.
    input({"PR3 " + name_of(140, top) + " " + name_of(140, quad), name_of(140, top), "END", "END"});
    COMPRS(1);
    FNDNAM("PR3", 3, pr, type);
    EXPECT_EQ(pr, NONE());
    EXPECT_TRUE(log_holds("NUMBER OF LINES ON TOP SURFACE MUST EQUAL NUMBER OF LINES"));
}

TEST_F(SurfacesBodies, DefineSurfaceByPoints) {
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(1, 1, 0), d = point(0, 1, 0);
    const int ab = line(a, b), bc = line(b, c);
    const auto named_as = [](int item, int type) {
        std::string n(8, ' ');
        int k = 0;
        if (type == 120) GPNTNM(item, n, k);
        else GSURNM(item, n, k);
        return n.substr(0, static_cast<std::size_t>(k));
    };
    const std::string pa = named_as(a, 120), pb = named_as(b, 120), pc = named_as(c, 120), pd = named_as(d, 120);
    // Two sides exist: two lines are made; the last joins the fourth point to the first.
    input({"Q1 " + pa + " " + pb + " " + pc + " " + pd + " END", "END"});
    COMSUR(1);
    int q1 = NONE(), type = 0;
    FNDNAM("Q1", 2, q1, type);
    ASSERT_EQ(type, 140);
    // The first two sides must be the lines that were already there, in the order of the points.
    // The closing line is new and runs from D to A, following the loop.
    const std::vector<int> lines = boundary(q1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], ab);
    EXPECT_EQ(lines[1], bc);
    int ips = NONE(), ipe = NONE();
    GEPLIN(lines[3], ips, ipe);
    EXPECT_EQ(ips, d);
    EXPECT_EQ(ipe, a);
    // Two lines existed and two were made.
    EXPECT_EQ(count(130), 4);
    EXPECT_EQ(word(140, q1, 30), 4);

    // The same square again makes no line; NOT-MESH-CORNERS before the third
    // point leaves vertices 3 and 4 off the corners.
    input({"Q2 " + pa + " " + pb + " NOT-MESH-CORNERS " + pc + " " + pd + " END", "END"});
    COMSUR(1);
    int q2 = NONE();
    FNDNAM("Q2", 2, q2, type);
    ASSERT_EQ(type, 140);
    EXPECT_EQ(count(130), 4);
    // NOT-MESH-CORNERS acts from where it stands: A and B were already read as corners, C and D
    // come after it, so the count is 2 of 4.
    EXPECT_EQ(word(140, q2, 30), 2);

    // A repeated point is refused and asked again; END after two points
    // abandons the surface and the next name is asked.
    input({"Q3 " + pa, pa, pb, "END", "Q4 " + pc + " " + pd + " " + pa + " END", "END"});
    COMSUR(1);
    EXPECT_TRUE(log_holds("Illegal repetition of point"));
    int q3 = NONE();
    FNDNAM("Q3", 2, q3, type);
    EXPECT_EQ(q3, NONE());
    int q4 = NONE();
    FNDNAM("Q4", 2, q4, type);
    EXPECT_EQ(type, 140);
    EXPECT_EQ(word(140, q4, 2), 3);
    // Q4 runs C, D, A: the sides C-D and D-A exist from Q1, and the line from A to C is the single
    // addition to the four.
    EXPECT_EQ(count(130), 5) << "only the diagonal is new";
}

TEST_F(SurfacesBodies, DefineBodyChecksTheRingOfSides) {
    const Box b = box();
    std::vector<std::string> n;
    for (const int f : b.faces) {
        std::string text(8, ' ');
        int k = 0;
        GSURNM(f, text, k);
        n.push_back(text.substr(0, static_cast<std::size_t>(k)));
    }
    // Faces: 0 top, 1 bottom, 2 to 5 the sides in ring order. The bottom is
    // no side; the last side before the first fixes the direction backward,
    // so the side after the first is refused until the ring closes from the other end.
    input({"B1 " + n[0] + " " + n[1] + " " + n[1], n[2], n[5], n[3], n[4], n[3], "END"});
    // N1 as a side does not touch the top. N2 is then the first side, and N5, which shares the
    // edge 0-4 with it, sets the direction. N3 does not touch N5 and is refused, N4 does and is
    // taken, and N3 now follows N4 and closes the ring.
    COMBOD(1);
    EXPECT_TRUE(log_holds("NOT CONNECTED TO TOP SURFACE"));
    EXPECT_TRUE(log_holds("NOT CONNECTED TO THE PREVIOUS SIDE"));
    int bx = NONE(), type = 0;
    FNDNAM("B1", 2, bx, type);
    ASSERT_EQ(type, 150);
    int iname = NONE(), iw6 = 0, kind = 0, etype = 0, list = NONE(), ns = 0;
    GBODSF(bx, iname, iw6, kind, etype, list, ns);
    EXPECT_EQ(kind, 1);
    // The list keeps the order of acceptance, top and bottom first and then the sides 2, 5, 4, 3,
    // so the ring is stored in the direction it was entered.
    EXPECT_EQ(geometry_words::array_items(list, ns),
              (std::vector<int>{b.faces[0], b.faces[1], b.faces[2], b.faces[5], b.faces[4], b.faces[3]}));
    for (const int f : b.faces) {
        int head = NONE();
        GSURIP(f, 114, head);
        EXPECT_NE(head, NONE());
    }
    // The surfaces of a body cannot be changed.
    input({n[2], "END"});
    // The argument 2 changes a surface. N2 is a side of the new body, so it is refused by name
    // before any new points are asked.
    COMSUR(2);
    EXPECT_TRUE(log_holds(" SURFACE CANNOT BE CHANGED BECAUSE"));
}


TEST_F(SurfacesBodies, ANameTakenByAnItemMadeOnTheWayIsNotTakenOver) {
    // DEFINE SURFACE by points asks the name first, then makes the missing
    // lines with automatic names: a surface named as its first new line
    // would take that line's name record. The surface is refused instead.
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(1, 1, 0);
    const auto named = [](int item) {
        std::string t(8, ' ');
        int k = 0;
        GPNTNM(item, t, k);
        return t.substr(0, static_cast<std::size_t>(k));
    };
    // The line counter still stands at 0, so the first missing side, A to B, is named LI0 while
    // the surface is waiting to use that name.
    input({"LI0 " + named(a) + " " + named(b) + " " + named(c) + " END", "END"});
    COMSUR(1);
    EXPECT_TRUE(log_holds("THE NAME LI0"));
    EXPECT_EQ(count(140), 0);
    int ip = NONE(), type = 0;
    FNDNAM("LI0", 3, ip, type);
    // The name must lead to the line, and the line must lead back to the name. Checking both ways
    // catches a name record shared by two items.
    ASSERT_EQ(type, 130);
    std::string text(8, ' ');
    int k = 0;
    GLINNM(ip, text, k);
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(k)), "LI0");

    // A prism named as its first new side surface: no body, the side keeps its name.
    const int bottom = surface({a, b, c});
    const int top = surface({point(0, 0, 5), point(1, 0, 5), point(1, 1, 5)});
    std::string tn(8, ' '), bn(8, ' ');
    int tk = 0, bk = 0;
    GSURNM(top, tn, tk);
    GSURNM(bottom, bn, bk);
    std::string side(8, ' ');
    int sk = 0;
    // Asks the surface counter for its next name in advance; the prism's first new side is
    // expected to receive the same one.
    CNXNAM(3, side, sk);
    side = side.substr(0, static_cast<std::size_t>(sk));
    input({side + " " + tn.substr(0, static_cast<std::size_t>(tk)) + " " + bn.substr(0, static_cast<std::size_t>(bk)) +
               " END 3",
           "END"});
    COMPRS(1);
    EXPECT_EQ(count(150), 0);
    FNDNAM(side, static_cast<int>(side.size()), ip, type);
    EXPECT_EQ(type, 140);
    // Two triangles and three sides: the sides made on the way stay in the model although the body
    // is refused.
    EXPECT_EQ(count(140), 5);
}

TEST_F(SurfacesBodies, ReleasingAPoint) {
    const int p = point(0, 0, 0), q = point(1, 0, 0);
    int record = NONE(), status = -1;
    // Two loads of each kind, so that releasing the point has to clear a whole chain and not just
    // its first record.
    for (const int kind : {10, 11}) {
        for (int k = 0; k < 2; ++k) {
            NEWLOD(1, kind, p, 1, {}, 1, 1, record, status);
            ASSERT_EQ(status, 0);
        }
    }
    // Property records of two type codes.
    const std::array<float, 1> r{0.0f};
    const std::array<int, 1> i{0};
    int head = NONE(), ierr = 0;
    // HEAD goes in as the chain so far and comes out as the new front, so the second call links
    // its record before the first one. The point then holds the front alone.
    NEWGPR(1, r, 1, i, 1, head, head, ierr);
    NEWGPR(2, r, 1, i, 1, head, head, ierr);
    PPNTIP(p, 137, head);
    // A transformation the point uses.
    const std::array<float, 12> t{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int trn = NONE();
    NEWTRN(5, t, trn, status);
    PPNTIP(p, 3, trn);
    // Storing the transformation in the point and counting the point among its users are separate
    // steps; the release has to undo both.
    CNTTRN(trn, p, 120);
    // A mass element between P and Q, named.
    int element = NONE(), iname = NONE(), flag = 0;
    NEWNAM("M1", 2, iname, flag, status);
    NEWSDM(0, iname, 3, p, q, element, status);
    PNAMP(iname, 210, element);
    // Both ends refer to the element, so releasing P also has to clear the reference in Q, which
    // would otherwise point to a deleted record.
    PPNTIP(p, 134, element);
    PPNTIP(q, 134, element);

    const int properties_before = count(270);
    // Releases what hangs on the point but leaves the point record itself, which is why its words
    // can still be read afterwards. RMVPNT at the end removes the record.
    FRPPNT(p, status);
    EXPECT_EQ(status, 0);
    for (const int code : {60, 61, 137, 3, 134}) {
        int v = 0;
        GPNTIP(p, code, v);
        EXPECT_EQ(v, NONE()) << code;
    }
    int v = 0;
    GPNTIP(q, 134, v);
    EXPECT_EQ(v, NONE()) << "the other end forgets the element";
    // Both property records of the point's chain must go, not just the front one. The element and
    // its name record go as well.
    EXPECT_EQ(count(270), properties_before - 2);
    EXPECT_EQ(count(210), 0);
    int ip = NONE(), type = 0;
    FNDNAM("M1", 2, ip, type);
    EXPECT_EQ(ip, NONE());
    int users = 0;
    GTRNIP(trn, 114, users);
    EXPECT_EQ(users, NONE());
    RMVPNT(p);
    // Q is the one point left.
    EXPECT_EQ(count(120), 1);
}

TEST_F(SurfacesBodies, ReleasingALineLowersUseCounts) {
    const int l = line(point(0, 0, 0), point(1, 0, 0));
    const int other = line(point(0, 1, 0), point(1, 1, 0));
    const std::array<float, 12> t{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::array<float, 2> reals{1.0f, 2.0f};
    int trn = NONE(), mat = NONE(), sct = NONE(), status = 0;
    NEWTRN(3, t, trn, status);
    NEWMAT(1, 1, reals, 2, mat, status);
    NEWSCT(1, 1, 0, reals, 2, sct, status);
    // Both lines share the transformation, the material and the section. With a second user,
    // releasing one line must remove one entry from each sequence and leave the record in use.
    for (const int user : {l, other}) {
        PIPLIN(user, 3, trn);
        PIPLIN(user, 7, mat);
        PIPLIN(user, 8, sct);
        CNTTRN(trn, user, 130);
        CNTMAT(mat, user, 130);
        int head = NONE();
        GSCTIP(sct, 114, head);
        add_referrer(sct, user, 130, GSCTIP, PSCTIP);
    }
    // The element type puts a demand on the line's node counters; the release has to set the type
    // back to 0 and take the demand away with it.
    PLINEL(l, 23);
    FRPLIN(l, status);
    EXPECT_EQ(status, 0);
    for (const int code : {3, 7, 8}) {
        int v = 0;
        GIPLIN(l, code, v);
        EXPECT_EQ(v, NONE()) << code;
    }
    EXPECT_EQ(word(130, l, 3), 0);
    EXPECT_EQ(word(130, l, 35), 0);
    // Each shared record keeps exactly the other line among its users.
    const auto users = [](void (*get)(int, int, int&), int rec) {
        int head = NONE();
        get(rec, 114, head);
        std::vector<int> found;
        int m = NONE();
        if (head != NONE()) GSQNXT(head, m);
        for (; m != NONE(); GSQNXT(m, m)) {
            int item = NONE(), kind = 0;
            GSQDAT(m, item, kind);
            found.push_back(item);
        }
        return found;
    };
    // Comparing the whole list catches both faults at once: the released line still listed, or the
    // other line lost with it.
    EXPECT_EQ(users(GTRNIP, trn), std::vector<int>{other});
    EXPECT_EQ(users(GMATIP, mat), std::vector<int>{other});
    EXPECT_EQ(users(GSCTIP, sct), std::vector<int>{other});
}

TEST_F(SurfacesBodies, RemovalFromNamedSetsAndTheDisplaySet) {
    const int p = point(0, 0, 0), q = point(1, 0, 0);
    const int s1 = named(170, "SETA"), s2 = named(170, "SETB");
    for (const int set : {s1, s2}) {
        int status = 0;
        // The set has to be opened before members can be added, and the type 120 is added before
        // the points of that type. Closing comes last.
        OPNSET(set, status);
        ADTSET(set, 0, 0, 120, status);
        ADMSET(set, 0, 0, 120, p, status);
        ADMSET(set, 0, 0, 120, q, status);
        CLOSET(set);
    }
    // No set is named in the call, so it has to find the point in each set that holds it. Q must
    // stay in both.
    RMVSET(120, p);
    EXPECT_EQ(members(s1, 120), std::vector<int>{q});
    EXPECT_EQ(members(s2, 120), std::vector<int>{q});
    // Nothing was ever displayed: nothing to remove, nothing made.
    RMVDSP(120, q);
    EXPECT_EQ(members(s1, 120), std::vector<int>{q});
}

TEST_F(SurfacesBodies, PropertyChainsAndSharedRecords) {
    const std::array<float, 1> r{0.0f};
    const std::array<int, 1> i{0};
    // A chain of codes 3, 1, 2, 1 (head first).
    int head = NONE(), ierr = 0;
    // Each new record goes to the front of the chain, so the codes entered as 1, 2, 1, 3 read 3,
    // 1, 2, 1 from the head.
    for (const int code : {1, 2, 1, 3}) NEWGPR(code, r, 1, i, 1, head, head, ierr);
    // Asks for each code whether the chain gives any values. A code with two records appears once,
    // so the record count is needed beside it to tell one deletion from two.
    const auto codes = [](int h) {
        std::vector<int> out;
        for (const int code : {1, 2, 3}) {
            std::array<float, 1> rv{};
            std::array<int, 1> iv{};
            int nr = 0, ni = 0;
            GETGPR(h, code, 1, 1, rv, nr, iv, ni);
            if (nr + ni > 0) out.push_back(code);
        }
        return out;
    };
    const int total = count(270);
    // Of the two records with code 1 one must remain, so the list of codes is unchanged while the
    // count falls by 1.
    DELGPR(head, 1);   // the first record of code 1 only
    EXPECT_EQ(count(270), total - 1);
    EXPECT_EQ(codes(head), (std::vector<int>{1, 2, 3}));
    // HEAD is passed by reference and has to move on to the second record, or the chain would
    // start at a deleted one.
    DELGPR(head, 3);   // the head record: the second becomes the head
    EXPECT_EQ(count(270), total - 2);
    EXPECT_EQ(codes(head), (std::vector<int>{1, 2}));
    DELGPR(head, 7);   // no such code
    EXPECT_EQ(count(270), total - 2);
    // Code -1 deletes the whole chain: the remaining two records bring the total to 4 fewer, and
    // HEAD becomes NONE.
    DELGPR(head, -1);
    EXPECT_EQ(head, NONE());
    EXPECT_EQ(count(270), total - 4);

    // The last user of an initial condition deletes it; a material stays.
    const std::array<float, 6> v{};
    int ico = NONE(), status = 0;
    NEWICO(1, 1, v, ico, status);
    add_referrer(ico, 42, 120, GICOIP, PICOIP);
    add_referrer(ico, 43, 120, GICOIP, PICOIP);
    // With user 43 still registered the record stays. The next call removes the last user, deletes
    // the record and sets the caller's pointer to NONE.
    FREPRP(ico, 250, 42, 120);
    EXPECT_NE(ico, NONE());
    FREPRP(ico, 250, 43, 120);
    EXPECT_EQ(ico, NONE());
    const std::array<float, 2> reals{1.0f, 2.0f};
    int mat = NONE();
    NEWMAT(1, 1, reals, 2, mat, status);
    CNTMAT(mat, 42, 130);
    const int kept = mat;
    // A material has its last user removed too, but the record and the pointer stay, so it can be
    // assigned again.
    FREPRP(mat, 40, 42, 130);
    EXPECT_EQ(mat, kept);
    // Type 60 is not one that FREPRP handles here: the run stops instead of the call returning
    // quietly.
    EXPECT_THROW(FREPRP(mat, 60, 42, 130), RunStop);

    // The unit normal of two vectors.
    std::array<float, 3> n{9, 9, 9};
    int ok = -1;
    // The cross product is (0, 0, 6), which is scaled to length 1.
    UNTCRS(Vec{2, 0, 0}, Vec{0, 3, 0}, 1.0e-3f, n, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(n, (std::array<float, 3>{0, 0, 1}));
    // Opposite directions are parallel as well, so there is no normal and the flag is 0.
    UNTCRS(Vec{2, 0, 0}, Vec{-4, 0, 0}, 1.0e-3f, n, ok);
    EXPECT_EQ(ok, 0);
    n = {9, 9, 9};
    // A zero vector is refused in the same way, and the nines show that N keeps its old value, so
    // a caller has to look at the flag before using it.
    UNTCRS(Vec{0, 0, 0}, Vec{1, 0, 0}, 1.0e-3f, n, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(n, (std::array<float, 3>{9, 9, 9}));
}

}  // namespace
}  // namespace vantel
