// Tests of JOIN and of the surface merge: boxes of a grid of cells of 10
// joined side by side and stacked, the refusals that leave both bodies as
// they were, the dialogue's messages, and the merged outlines of squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/join.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "properties/property_bookkeeping.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// Fixture that builds solids bottom-up: corner() makes points, line() finds or makes edges between
// them, face() closes a ring of lines, box() gathers six faces and body() records them. Each step
// reuses what is already there, so neighbouring boxes hold the same surface, line and point
// numbers. The joins under test depend on that sharing: equal coordinates under separate numbers
// would not count as a common face.
class Join : public testing_support::TransformationsFixture {
protected:

    // The grid point (I, J, K) at (10 I, 10 J, 10 K), made once.
    int corner(int i, int j, int k) {
        // Packs the three indices as decimal digits, so (1, 2, 3) becomes 123. Keys are distinct
        // only while J and K stay within 0 to 9. A J of -1 works if the clashing point is not
        // used: (1, -1, 0) gives 90, the key of (0, 9, 0).
        const int key = (i * 10 + j) * 10 + k;
        if (const auto f = corners_.find(key); f != corners_.end()) return f->second;
        std::string name(8, ' ');
        int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, Vec{10.0f * i, 10.0f * j, 10.0f * k}, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return corners_[key] = ipnt;
    }
    // The straight line from A to B, found or made (named NAME when given).
    static int line(int a, int b, const std::string& given = "") {
        const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
        int l = NONE();
        // A line between the two points is looked up first and taken as it is, so GIVEN only
        // counts when the line does not exist yet. The faces of one box run their common edges in
        // opposite directions, so the fixture needs the match to work from either end.
        MTCLIN(a, b, none, 1, 0, l, Vec{}, NONE());
        if (l != NONE()) return l;
        // Names are padded with blanks to 8 characters. GIVEN may not be longer: the unsigned
        // difference would wrap to a huge length and the string constructor would throw.
        std::string name = given + std::string(8 - given.size(), ' ');
        int nchar = static_cast<int>(given.size()), ips = a, ipe = b, iw1 = 0, status = 0;
        const std::array<float, 12> system{};
        CRELIN(name, 8, nchar, ips, ipe, none, 4, 0, 1, 4, l, iw1, status, Vec{}, Vec{}, system, NONE());
        EXPECT_EQ(status, 0);
        return l;
    }
    // The surface through the points P in order, made once per set of points
    // (named NAME when given; its vertex flags FLAGS, all 1 when empty).
    int face(const std::vector<int>& p, const std::string& given = "", std::vector<int> flags = {}) {
        // The key is sorted, so the same points in another order or from another start find the
        // face made first, with its original outline, name and flags. A test that needs a certain
        // outline must make that face before box() does, and one that needs a second face on the
        // same points must clear faces_.
        std::vector<int> key = p;
        std::sort(key.begin(), key.end());
        if (const auto f = faces_.find(key); f != faces_.end()) return f->second;
        std::vector<int> lines;
        // Line k runs from point k to point k + 1, and the modulo closes the ring from the last
        // point back to the first. Lines, points and flags therefore stay parallel arrays of equal
        // length.
        for (std::size_t k = 0; k < p.size(); ++k) lines.push_back(line(p[k], p[(k + 1) % p.size()]));
        if (flags.empty()) flags.assign(p.size(), 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, p, flags, il, ip, im));
        std::string name = given + std::string(8 - given.size(), ' ');
        int nchar = static_cast<int>(given.size()), s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        // The corner count passed is the number of flags equal to 1, so flags 1, -4, 1, 1 give 3
        // corners on 4 lines.
        CRESUR(name, 8, nchar, il, ip, im, NONE(), static_cast<int>(std::count(flags.begin(), flags.end(), 1)), n, s,
               0, status);
        EXPECT_EQ(status, 0);
        return faces_[key] = s;
    }
    // The faces of cell (I, K) (J 0) in body order: top, bottom, then the
    // sides y = 0, x = I + 1, y = 1, x = I.
    struct Box {
        int top, bottom, y0, x1, y1, x0;
        // The sides go round the box, so each shares a vertical edge with the next and x0 shares
        // one with y0. The expected orders after a join are read off this sequence.
        std::vector<int> list() const { return {top, bottom, y0, x1, y1, x0}; }
    };
    // All faces go through face(), so box(0, 0).x1 and box(1, 0).x0 are one surface, as are box(0,
    // 0).top and box(0, 1).bottom. The outline order of such a face is that of the box built
    // first.
    Box box(int i, int k) {
        const auto c = [&](int di, int dj, int dk) { return corner(i + di, dj, k + dk); };
        return {face({c(0, 0, 1), c(1, 0, 1), c(1, 1, 1), c(0, 1, 1)}), face({c(0, 0, 0), c(1, 0, 0), c(1, 1, 0), c(0, 1, 0)}),
                face({c(0, 0, 0), c(1, 0, 0), c(1, 0, 1), c(0, 0, 1)}), face({c(1, 0, 0), c(1, 1, 0), c(1, 1, 1), c(1, 0, 1)}),
                face({c(1, 1, 0), c(0, 1, 0), c(0, 1, 1), c(1, 1, 1)}), face({c(0, 1, 0), c(0, 0, 0), c(0, 0, 1), c(0, 1, 1)})};
    }
    // SURFACES must list top and bottom first and then the sides. Nothing here checks that they
    // enclose a volume, which lets the refusal cases build deliberately incomplete bodies.
    static int body(const std::vector<int>& surfaces, const std::string& given) {
        std::string name = given + std::string(8 - given.size(), ' ');
        int nchar = static_cast<int>(given.size()), b = NONE(), status = 0;
        CREBOD(name, 8, nchar, array_of(surfaces), 1, 0, static_cast<int>(surfaces.size()), b, status);
        EXPECT_EQ(status, 0);
        return b;
    }

    // Snapshot of a body for before and after comparisons. The defaulted equality compares the
    // surfaces in order, so a mere reordering of the list counts as a change.
    struct BodyState {
        int kind = 0;
        int count = 0;
        std::vector<int> surfaces;
        bool operator==(const BodyState&) const = default;
    };
    static BodyState state(int b) {
        int name = NONE(), iw6 = 0, list = NONE();
        BodyState s;
        int type = 0;
        GBODSF(b, name, iw6, s.kind, type, list, s.count);
        // Reads only as many entries as the body has surfaces. The partner block of a stacked body
        // lies behind them and has to be read separately.
        s.surfaces = values_of(list, s.count);
        return s;
    }
    static std::vector<int> boundary(int s) {
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(s, lines, points, marks, shape, ncorn, n);
        return geometry_words::array_items(lines, n);
    }
    static std::vector<int> vertices(int s) {
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(s, lines, points, marks, shape, ncorn, n);
        return geometry_words::array_items(points, n);
    }
    // The types used in these tests are 130 for lines, 140 for surfaces and 150 for bodies.
    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    // Yields NONE() when no item bears the name, which is how the tests recognise a deleted item.
    static int named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip;
    }
    // Needs a living item, so tests fetch the names of faces and edges before the join that
    // deletes them and use the strings afterwards.
    static std::string name_of(int type, int item) {
        std::string n(8, ' ');
        int k = 0;
        if (type == 140) GSURNM(item, n, k);
        else if (type == 130) GLINNM(item, n, k);
        else GBODNM(item, n, k);
        return n.substr(0, static_cast<std::size_t>(k));
    }
    // Whether the surfaces S meet one after the other around a ring.
    static bool ring(const std::vector<int>& s) {
        // Only neighbouring pairs are checked, each for at least one common line, with the last
        // surface paired with the first. An empty list or a single surface with a boundary passes,
        // so the tests check the surface count as well.
        for (std::size_t k = 0; k < s.size(); ++k) {
            const std::vector<int> a = boundary(s[k]), b = boundary(s[(k + 1) % s.size()]);
            if (std::none_of(a.begin(), a.end(), [&](int l) { return std::find(b.begin(), b.end(), l) != b.end(); }))
                return false;
        }
        return true;
    }
    // The run-log lines that hold TEXT.
    int said(const std::string& text) const {
        // Counts lines rather than just finding one, so a deletion reported twice fails the test.
        // Matches from earlier joins are included if they are still in the log, so a test running
        // several joins compares with the count taken before.
        const std::vector<std::string> lines = log();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                               [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    // Point number by packed grid indices. Without it a second request for a grid position would
    // call CREPNT again instead of returning the known number.
    std::map<int, int> corners_;
    // Surface number by sorted point numbers. Clearing it leaves the surfaces in the database and
    // merely makes face() create new ones, while points and lines are still reused.
    std::map<std::vector<int>, int> faces_;
};

// --- Side by side ---------------------------------------------------------------------------------

TEST_F(Join, BoxesSideBySideBecomeOneBodyWithTheSharedFaceGone) {
    // B's far side x = 2 begins with the edge through which the ring reaches
    // it: the walk passes that edge over instead of going back.
    face({corner(2, 0, 1), corner(2, 0, 0), corner(2, 1, 0), corner(2, 1, 1)});
    // The boxes come after the single face above, so box(1, 0).x1 finds that face and keeps its
    // outline, which starts with the edge shared with y0.
    const Box a = box(0, 0), b = box(1, 0);
    const int ba = body(a.list(), "A"), bb = body(b.list(), "B");
    // These are the two edges of the shared face that lie between the tops and between the
    // bottoms. They vanish when those faces are merged, while the vertical edges of the shared
    // face remain as joints between the sides.
    const int top_line = line(corner(1, 0, 1), corner(1, 1, 1)), bottom_line = line(corner(1, 0, 0), corner(1, 1, 0));
    const std::string shared = name_of(140, a.x1), tl = name_of(130, top_line), bl = name_of(130, bottom_line);
    const std::string tp = name_of(140, b.top), bp = name_of(140, b.bottom);
    const int lines = count(130), surfaces = count(140);
    PBODEL(ba, 20);
    PBODEL(bb, 21);
    input({"A B", "END"});
    JOICOM();

    EXPECT_EQ(count(150), 1);
    EXPECT_EQ(named("B"), NONE());
    const BodyState s = state(ba);
    EXPECT_EQ(s.kind, 1);
    // Six and six faces, less the shared one counted in both bodies, less B's top and bottom,
    // which are absorbed into A's: 12 - 2 - 2 = 8.
    EXPECT_EQ(s.count, 8);
    // Top and bottom kept, the own sides from the one after the shared face,
    // then the second body's sides from the last one by adjacency.
    EXPECT_EQ(s.surfaces, (std::vector<int>{a.top, a.bottom, a.y1, a.x0, a.y0, b.y0, b.x1, b.y1}));
    // The ring starts at the third entry because top and bottom do not belong to it. Here it
    // closes from b.y1 back to a.y1.
    EXPECT_TRUE(ring({s.surfaces.begin() + 2, s.surfaces.end()}));
    // Four and four lines, less the common edge counted in both outlines, leave 6.
    EXPECT_EQ(boundary(a.top).size(), 6u);
    EXPECT_EQ(boundary(a.bottom).size(), 6u);
    // The three surfaces gone are the shared face and B's top and bottom.
    EXPECT_EQ(count(140), surfaces - 3);
    EXPECT_EQ(count(130), lines - 2);
    for (const std::string& gone : {shared, tl, bl, tp, bp}) EXPECT_EQ(named(gone), NONE()) << gone;
    EXPECT_EQ(said("BODY    B        IS DELETED"), 1);
    for (const std::string& f : {tp, bp, shared}) EXPECT_EQ(said("SURFACE " + f), 1) << f;
    for (const std::string& l : {tl, bl}) EXPECT_EQ(said("LINE    " + l), 1) << l;
    // The body named first gives its element type: the demands of type 20
    // (8 nodes on every face) lie once on each face, none of type 21 are left.
    int iw2 = 0, type = 0;
    GBODNS(ba, iw2, type);
    EXPECT_EQ(type, 20);
    // Covers all eight faces, since the three sides taken over from B carried the demands of its
    // own type before the join.
    for (const int f : s.surfaces) {
        EXPECT_EQ(word(140, f, 7), 1) << name_of(140, f);
        EXPECT_EQ(word(140, f, 5), 0) << name_of(140, f);
    }
}

TEST_F(Join, TheBodyNamedFirstSurvivesInEitherOrder) {
    const Box a = box(0, 0), b = box(1, 0);
    body(a.list(), "A");
    const int bb = body(b.list(), "B");
    input({"B A", "END"});
    JOICOM();
    EXPECT_EQ(named("A"), NONE());
    const BodyState s = state(bb);
    EXPECT_EQ(s.count, 8);
    // The shared face is b.x0, the last side of B, so B's own sides start again from the front of
    // its list. A's sides follow from a.y1, which meets b.y1 at a vertical edge.
    EXPECT_EQ(s.surfaces, (std::vector<int>{b.top, b.bottom, b.y0, b.x1, b.y1, a.y1, a.x0, a.y0}));
    EXPECT_TRUE(ring({s.surfaces.begin() + 2, s.surfaces.end()}));
}

TEST_F(Join, ATopThatIsTheOthersSideExchangesTheRoles) {
    // P's top and bottom are its faces x = 1 and x = 2; its top is Q's side x = 1.
    const Box q = box(0, 0), c = box(1, 0);
    // The same cube as box(1, 0) with its roles turned: the faces at constant x are top and
    // bottom, and the other four form the side ring y0, top, y1, bottom.
    const int bp = body({c.x0, c.x1, c.y0, c.top, c.y1, c.bottom}, "P");
    const int bq = body(q.list(), "Q");
    PBODEL(bp, 20);
    int one = bp, two = bq, status = -99;
    // Both body numbers are passed by reference and come back exchanged, so ONE names the
    // surviving body afterwards. The starting status of -99 makes a status that was never set fail
    // the check.
    JOIBOD(one, two, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(one, bq);
    EXPECT_EQ(two, bp);
    EXPECT_EQ(named("P"), NONE());
    const BodyState s = state(bq);
    EXPECT_EQ(s.count, 8);
    EXPECT_EQ(s.surfaces[0], q.top);
    EXPECT_EQ(s.surfaces[1], q.bottom);
    EXPECT_TRUE(ring({s.surfaces.begin() + 2, s.surfaces.end()}));
    EXPECT_EQ(boundary(q.top).size(), 6u);
    int iw2 = 0, type = 0;
    GBODNS(bq, iw2, type);
    // The element type still follows the body named first, P, although Q is the one that survives.
    EXPECT_EQ(type, 20);
}

TEST_F(Join, GeneratedFacesAndLinesAreReportedAndDeletedOnce) {
    // The second body's top and the shared top edge are named X...: the body's
    // deletion takes the top, the shared face's deletion takes the edge.
    const int edge = line(corner(1, 0, 1), corner(1, 1, 1), "XL");
    // Edge and face are made before the boxes, because a name is only applied on creation. The
    // ASSERT below makes sure that box() picked up this very face.
    const int top = face({corner(1, 0, 1), corner(2, 0, 1), corner(2, 1, 1), corner(1, 1, 1)}, "XTOP");
    const Box a = box(0, 0), b = box(1, 0);
    ASSERT_EQ(b.top, top);
    body(a.list(), "A");
    body(b.list(), "B");
    const int lines = count(130);
    input({"A B", "END"});
    JOICOM();
    EXPECT_EQ(said("SURFACE XTOP     IS DELETED"), 1);
    EXPECT_EQ(said("LINE    XL       IS DELETED"), 1);
    EXPECT_EQ(named("XL"), NONE());
    // The two lines gone are XL and the matching edge between the bottoms.
    EXPECT_EQ(count(130), lines - 2);
    const std::vector<int> outline = boundary(a.top);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), edge), 0);
}

TEST_F(Join, ALineThatAnotherSurfaceHoldsStays) {
    const Box a = box(0, 0), b = box(1, 0);
    body(a.list(), "A");
    body(b.list(), "B");
    // A fin standing on the shared top edge.
    const int edge = line(corner(1, 0, 1), corner(1, 1, 1));
    // The fin's first line is the shared top edge, so after the join a surface outside both bodies
    // still needs it. It must exist before JOICOM() runs.
    const int fin = face({corner(1, 0, 1), corner(1, 1, 1), corner(1, 1, 2), corner(1, 0, 2)});
    const std::string name = name_of(130, edge);
    input({"A B", "END"});
    JOICOM();
    EXPECT_EQ(said("LINE    " + name), 0);
    EXPECT_EQ(named(name), edge);
    EXPECT_EQ(boundary(fin)[0], edge);
}

// --- Stacked ---------------------------------------------------------------------------------------

TEST_F(Join, StackedBoxesGiveAStackedBodyWithItsPartnerBlock) {
    const Box a = box(0, 0), b = box(0, 1);
    const int ba = body(a.list(), "A");
    body(b.list(), "B");
    const std::string shared = name_of(140, a.top);
    input({"A B", "END"});
    JOICOM();
    EXPECT_EQ(named("B"), NONE());
    EXPECT_EQ(named(shared), NONE());
    const BodyState s = state(ba);
    EXPECT_EQ(s.kind, 3);
    // Twelve faces less the shared one counted in both bodies. Nothing is merged here, so every
    // other face stays.
    EXPECT_EQ(s.count, 10);
    // The shared face's edges in its order: y = 0, x = 1, y = 1, x = 0; at
    // each the second body's side, then the first's.
    const std::vector<int> expected{a.bottom, b.top, b.y0, a.y0, b.x1, a.x1, b.y1, a.y1, b.x0, a.x0};
    EXPECT_EQ(s.surfaces, expected);
    int list = NONE(), name = NONE(), iw6 = 0, kind = 0, type = 0, n = 0;
    GBODSF(ba, name, iw6, kind, type, list, n);
    // The block is twice as long as the surface list: entry 10 + k holds the partner of entry k.
    // Entry 3 is a.y0 and entry 13 its partner b.y0. Only the first body's sides have partners;
    // the other places hold NONE().
    const std::vector<int> block = values_of(list, 20);
    EXPECT_EQ(std::vector<int>(block.begin() + 10, block.end()),
              (std::vector<int>{NONE(), NONE(), NONE(), b.y0, NONE(), b.x1, NONE(), b.y1, NONE(), b.x0}));
    EXPECT_EQ(said("TOP SURFACE OF BODY    A        IS " + name_of(140, a.bottom)), 1);
    EXPECT_EQ(said("BOTTOM SURFACE OF BODY A        IS " + name_of(140, b.top)), 1);
    EXPECT_EQ(said("SURFACE " + shared), 1);

    // A stacked body takes part in no further join.
    const Box c = box(1, 0);
    // C touches A's side x = 1, so the pair is connected and the refusal comes from A being
    // stacked, not from a missing common face.
    const int bc = body(c.list(), "C");
    const BodyState before = state(ba), other = state(bc);
    input({"A C", "END"});
    JOICOM();
    EXPECT_TRUE(log_holds("BODIES WITH MORE THAN ONE SURFACE BETWEEN TOP"));
    EXPECT_EQ(state(ba), before);
    EXPECT_EQ(state(bc), other);
}

// --- Refusals ---------------------------------------------------------------------------------------

TEST_F(Join, RefusedJoinsLeaveBothBodiesAsTheyWere) {
    struct Case {
        const char* what;
        // Status expected from JOIBOD. A 0 does not by itself mean that the bodies were joined: in
        // one case the refusal shows only in the message and in the unchanged records.
        int status;
        const char* message;   // issued by the join itself, or nullptr
        std::function<std::array<int, 2>(int)> make;   // the pair, built from cell I
    };
    const std::vector<Case> cases = {
        {"not connected", 1, nullptr,
         [&](int i) { return std::array<int, 2>{body(box(i, 0).list(), ""), body(box(i + 2, 0).list(), "")}; }},
        {"a top and a side shared", 2, nullptr,
         [&](int i) {
             const Box a = box(i, 0), o = box(i + 1, 0);
             // The second body borrows A's top as its own top and A's x1 as a side, so two faces
             // are common instead of one.
             return std::array<int, 2>{body(a.list(), ""), body({a.top, o.bottom, a.x1, o.x1, o.y0}, "")};
         }},
        {"stacked, the first body has no side at an edge", 4, nullptr,
         [&](int i) {
             const Box a = box(i, 0), b = box(i, 1);
             // A has sides only at y = 0 and x = 1, so the edges y = 1 and x = 0 of the shared top
             // find none in the first body.
             return std::array<int, 2>{body({a.top, a.bottom, a.y0, a.x1}, ""), body(b.list(), "")};
         }},
        {"stacked, the second body has no side at an edge", 0, "BODIES CAN NOT BE MERGED",
         [&](int i) {
             const Box a = box(i, 0), b = box(i, 1);
             return std::array<int, 2>{body(a.list(), ""), body({b.top, b.bottom, b.y0, b.x1}, "")};
         }},
        {"no top partner", 4, nullptr,
         [&](int i) {
             const Box a = box(i, 0), b = box(i + 1, 0), far = box(i + 1, 3);
             // The replacement top lies at level 4 while A's top is at level 1, so the two tops
             // have no line in common to merge along.
             return std::array<int, 2>{body(a.list(), ""), body({far.top, b.bottom, b.y0, b.x1, b.y1, b.x0}, "")};
         }},
        {"a side ring that does not close", 4, nullptr,
         [&](int i) {
             const Box a = box(i, 0), b = box(i + 1, 0);
             // Without b.x1 the walk along B's sides cannot get from b.y0 to b.y1, because these
             // two have no common line.
             return std::array<int, 2>{body(a.list(), ""), body({b.top, b.bottom, b.y0, b.y1, b.x0}, "")};
         }},
    };
    int cell = 0;
    for (const Case& c : cases) {
        const std::array<int, 2> pair = c.make(cell);
        // A case reaches at most three cells along x, so steps of 4 keep it clear of the next: the
        // first ends at x index 3 and the second starts at 4.
        cell += 4;
        const BodyState first = state(pair[0]), second = state(pair[1]);
        std::vector<std::vector<int>> outlines;
        for (const int s : first.surfaces) outlines.push_back(boundary(s));
        // Counted after the pair has been built, so that only what JOIBOD itself creates or
        // deletes would show up as a difference.
        const int surfaces = count(140), lines = count(130), before = said("BODIES CAN NOT BE MERGED");
        int one = pair[0], two = pair[1], status = -99;
        JOIBOD(one, two, status);
        EXPECT_EQ(status, c.status) << c.what;
        if (c.message != nullptr) {
            EXPECT_EQ(said(c.message), before + 1) << c.what;
        }
        EXPECT_EQ(one, pair[0]) << c.what;
        EXPECT_EQ(state(pair[0]), first) << c.what;
        EXPECT_EQ(state(pair[1]), second) << c.what;
        for (std::size_t k = 0; k < outlines.size(); ++k) EXPECT_EQ(boundary(first.surfaces[k]), outlines[k]) << c.what;
        EXPECT_EQ(count(140), surfaces) << c.what;
        EXPECT_EQ(count(130), lines) << c.what;
    }
}

TEST_F(Join, TheDialogueRefusesTwiceGivenMeshedAndThirdBodyFaces) {
    const Box a = box(0, 0), b = box(1, 0), d = box(0, 1);
    const int ba = body(a.list(), "A"), bb = body(b.list(), "B");
    body(d.list(), "D");   // stands on A's top
    const BodyState first = state(ba), second = state(bb);
    // Any entry other than NONE() is meant to mark the body as meshed here; A's number merely
    // serves as one.
    set_word(150, bb, 15, ba);   // B has a mesh
    // Both refusals are expected from a single run, so the dialogue has to go on after rejecting
    // the repeated name and read B from the next line.
    input({"A A", "B", "END"});
    JOICOM();
    EXPECT_TRUE(log_holds("BODY A        IS GIVEN TWICE"));
    EXPECT_TRUE(log_holds("BODY B        HAS MESH."));
    // The mark is taken away so that the second dialogue gets past the mesh check and reaches the
    // one for faces held by a third body.
    set_word(150, bb, 15, NONE());
    input({"A B", "END"});
    JOICOM();
    // Joining A and B would extend A's top over B's, but that top is also the bottom of D, whose
    // outline would change with it.
    EXPECT_TRUE(log_holds("THE SURFACES TO BE MERGED TO THE NEW TOP"));
    EXPECT_EQ(state(ba), first);
    EXPECT_EQ(state(bb), second);
    EXPECT_EQ(count(150), 3);
}

// --- The surface merge ------------------------------------------------------------------------------

class SurfaceMerge : public Join {
protected:
    // Square S1 (0,0)-(10,10) in the plane z = 0: corners a b c d.
    void SetUp() override {
        // The base fixture has to be set up first, since corner() already writes point records.
        Join::SetUp();
        // With e and f the points span two squares side by side: a (0, 0), b (10, 0), c (10, 10),
        // d (0, 10), e (20, 0), f (20, 10). The common edge is b-c.
        a = corner(0, 0, 0), b = corner(1, 0, 0), c = corner(1, 1, 0), d = corner(0, 1, 0);
        e = corner(2, 0, 0), f = corner(2, 1, 0);
    }
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

TEST_F(SurfaceMerge, SquaresSharingAnEdgeGiveSixLinesAndTheEdgeBack) {
    // The first square's vertex b is flagged -4: the junction there becomes a
    // mesh corner, the one at c does not.
    const int s1 = face({a, b, c, d}, "", {1, -4, 1, 1});
    struct Case {
        const char* what;
        std::vector<int> second;        // its points in boundary order
        std::vector<int> vertices;      // the merged outline's
    };
    const std::vector<Case> cases = {
        {"the second runs the other way along the edge", {b, e, f, c}, {a, b, e, f, c, d}},
        {"the second runs the same way (its part taken backward)", {b, c, f, e}, {a, b, e, f, c, d}},
    };
    for (const Case& k : cases) {
        // JOISUR has changed the first square in the previous round, and both cases use the same
        // four points for the second. Without the clearing, face() would hand back these old
        // surfaces instead of new ones in the wanted order.
        faces_.clear();
        const int first = k.second[1] == e ? s1 : face({a, b, c, d}, "", {1, -4, 1, 1});
        const int second = face(k.second);
        int shared = NONE(), status = -99;
        JOISUR(first, second, shared, status);
        ASSERT_EQ(status, 0) << k.what;
        // The list of shared lines ends with NONE(), so one shared line takes two entries.
        EXPECT_EQ(values_of(shared, 2), (std::vector<int>{line(b, c), NONE()})) << k.what;
        EXPECT_EQ(vertices(first), k.vertices) << k.what;
        EXPECT_EQ(boundary(first), (std::vector<int>{line(a, b), line(b, e), line(e, f), line(f, c), line(c, d),
                                                     line(d, a)}))
            << k.what;
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(first, lines, points, marks, shape, ncorn, n);
        EXPECT_EQ(n, 6) << k.what;
        // The marks follow the vertices a, b, e, f, c, d. The junction b, flagged -4 before,
        // becomes 1, and the junction c, flagged 1 in both squares, becomes -1. That leaves five
        // entries of 1, the corner count checked next.
        EXPECT_EQ(values_of(marks, 6), (std::vector<int>{1, 1, 1, 1, -1, 1})) << k.what;
        EXPECT_EQ(ncorn, 5) << k.what;
        EXPECT_EQ(word(140, first, 2), 6);
        // The second surface is not changed.
        EXPECT_EQ(boundary(second).size(), 4u) << k.what;
    }
}

TEST_F(SurfaceMerge, ARunOfTwoSharedLinesGivesNOneAndNTwoLessFour) {
    const int g = corner(2, 2, 0), h = corner(0, 2, 0);
    const int s1 = face({a, b, c, d});
    // An L-shaped outline around the square's upper right corner, sharing b-c and c-d. Point c
    // lies inside the run and drops out of the merged outline, which has 4 + 6 - 2 * 2 = 6 lines.
    const int s2 = face({b, e, g, h, d, c});
    int shared = NONE(), status = -99;
    JOISUR(s1, s2, shared, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(values_of(shared, 3), (std::vector<int>{line(b, c), line(c, d), NONE()}));
    EXPECT_EQ(vertices(s1), (std::vector<int>{a, b, e, g, h, d}));
    EXPECT_EQ(boundary(s1).size(), 6u);
}

TEST_F(SurfaceMerge, SurfacesThatCannotBeMergedAreLeftAsTheyWere) {
    const int s1 = face({a, b, c, d});
    const std::vector<int> outline = boundary(s1);
    const int x = corner(1, -1, 0), y = corner(0, 2, 0);
    struct Case {
        const char* what;
        // A function rather than a number, so that each face is built only when its case runs.
        std::function<int()> second;
        int status;
    };
    // Status -1 stands for no common line at all, -2 for common lines that leave no single run to
    // cut out. In the last case a-b and c-d are shared, but b-c and d-a lie between them.
    const std::vector<Case> cases = {
        {"no shared line", [&] { return face({e, f, corner(3, 1, 0)}); }, -1},
        {"every line of the first shared",
         [&] {
             // The four points are those of S1, so without clearing the map face() would return S1
             // itself and the surface would be merged with itself.
             faces_.clear();
             return face({b, c, d, a});
         },
         -2},
        {"two separate runs", [&] { return face({a, b, x, c, d, y}); }, -2},
    };
    for (const Case& k : cases) {
        const int second = k.second();
        // The odd starting value shows that JOISUR itself sets the list to NONE() when it refuses.
        int shared = 12345, status = -99;
        JOISUR(s1, second, shared, status);
        EXPECT_EQ(status, k.status) << k.what;
        EXPECT_EQ(shared, NONE()) << k.what;
        EXPECT_EQ(boundary(s1), outline) << k.what;
    }
}

}  // namespace
}  // namespace vantel
