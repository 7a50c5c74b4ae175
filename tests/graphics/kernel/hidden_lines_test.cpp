// The hidden-line module through a recording driver: what capture keeps of
// lines and polygons, the switches and errors of the entry points, the state
// a processing run leaves, the orders and the candidate search, the index
// sorts, and how stored pieces are drawn again (outline modes, hatches, the
// depth-sorted mode); and a cube drawn from far to near on the virtual display.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"
#include "tests/graphics/kernel/hidden_screen_fixture.h"

namespace vantel::hidden_lines_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;

constexpr int kScreenSlot = 57;  // device type 72
constexpr float kPi = 3.1415927f;

// A point in hidden-line units (the default window and viewport: window x 1000).
struct P {
    float x, y, z = 0.0f;
};

// Window coordinates of points given in hidden-line units.
struct Arrays {
    std::vector<float> x, y, z;
    int n = 0;
    explicit Arrays(const std::vector<P>& points) : n(static_cast<int>(points.size())) {
        for (const P& p : points) {
            // Dividing by 1000 undoes the scale of the default window: 250 becomes 0.25 and is
            // stored as 250 again, up to rounding. That is why most coordinates below are compared
            // with a tolerance.
            x.push_back(p.x / 1000.0f);
            y.push_back(p.y / 1000.0f);
            z.push_back(p.z / 1000.0f);
        }
    }
};

// POLY3 of points given in hidden-line units.
void polygon(const std::vector<P>& points, int code = 1) {
    const Arrays a(points);
    POLY3(a.x, a.y, a.z, a.n, code);
}

// The capture hook itself.
void capture(const std::vector<P>& points, int code = 1) {
    const Arrays a(points);
    HIDPOL(a.x, a.y, a.z, a.n, code);
}

void segment(P a, P b) {
    // The last argument 0 moves to the point and 1 draws to it, so segments do not join up with
    // one another.
    LINE3(a.x / 1000.0f, a.y / 1000.0f, a.z / 1000.0f, 0);
    LINE3(b.x / 1000.0f, b.y / 1000.0f, b.z / 1000.0f, 1);
}

// A square of side D with its lower left corner at (X, Y), at height Z.
std::vector<P> square(float x, float y, float d, float z = 0.0f) {
    // Counter-clockwise from the lower left, so the square faces the viewer and is not dropped as
    // a back face. Its edges are numbered bottom, right, top, left, starting at 1.
    return {{x, y, z}, {x + d, y, z}, {x + d, y + d, z}, {x, y + d, z}};
}

// The stored vertices of polygon K (x and y, the closing vertex included).
std::vector<std::array<float, 2>> stored(int k) {
    const HiddenLineStore& s = HIDSTO();
    // Polygons are numbered from 1. A slot holds no coordinates itself: it gives the first vertex
    // and the count of a run in the arrays x and y, which the polygons share.
    const HiddenSlot& slot = s.slots[static_cast<std::size_t>(k)];
    std::vector<std::array<float, 2>> out;
    for (int i = 0; i < slot.count; ++i) {
        const std::size_t at = static_cast<std::size_t>(slot.first + i);
        out.push_back({s.x[at], s.y[at]});
    }
    return out;
}

class HiddenLines : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        // Must follow the base SetUp, which resets the record, and come before NITDEV, so that the
        // answer is ready when the device is opened.
        driver_record().open_answer = {4, 0, 1};  // a colour table
        NITDEV(72);
        BGNPIC(1);
        calls().clear();
    }
    void TearDown() override {
        // The device is closed while the recording driver is still in its slot; the base TearDown
        // empties the slots.
        CLSALL();
        GraphicsFixture::TearDown();
    }

    // The orders CLS/SUB sent so far.
    std::vector<DriverCall> orders(int cls, int sub) const {
        std::vector<DriverCall> out;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(cls, sub)) out.push_back(c);
        }
        return out;
    }
    // The colour indices selected so far, in order.
    std::vector<int> colours() const {
        std::vector<int> out;
        // The first parameter of an 11/0 order is the colour index. A run puts the old colour back
        // at its end, so the expected lists below finish with the colour that was current before
        // the run.
        for (const DriverCall& c : orders(11, 0)) out.push_back(c.params[0]);
        return out;
    }
    // The option count follows from the list, so leaving out trailing options is a different call
    // from passing zeros. The tests for count 0 call INSHID themselves.
    static void draw(std::vector<int> options) { INSHID(options, static_cast<int>(options.size())); }
    int reported(int error) const {
        const std::vector<int> e = errors();
        return static_cast<int>(std::count(e.begin(), e.end(), error));
    }
};

// --- Capture ------------------------------------------------------------------------------------

TEST_F(HiddenLines, PolygonsAreCleanedClosedAndTurnedToTheViewer) {
    using V = std::vector<std::array<float, 2>>;
    // Five entries for four corners: the store repeats the first vertex at the end, whether or not
    // the caller did.
    const V square_kept{{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}};
    struct Case {
        const char* name;
        std::vector<P> points;
        int back_faces;  // BFACEV flag, 0 not called
        V expected;      // empty: dropped
    };
    const std::vector<Case> cases{
        {"counter-clockwise square", square(100, 100, 200), 0, square_kept},
        {"first vertex repeated at the end", {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}, 0,
         square_kept},
        {"doubled middle vertex", {{100, 100}, {300, 100}, {300, 100}, {300, 300}, {100, 300}}, 0, square_kept},
        {"triangle collapsed in x and y", {{200, 200, 0}, {200, 200, 100}, {200, 200, 300}}, 0, {}},
        {"edge-on", {{100, 100, 0}, {200, 200, 100}, {300, 300, 0}}, 0, {}},
        {"clockwise, back faces removed", {{100, 100}, {100, 300}, {300, 300}, {300, 100}}, 0, {}},
        {"clockwise, BFACEV 2", {{100, 100}, {100, 300}, {300, 300}, {300, 100}}, 2, {}},
        {"clockwise, BFACEV 1", {{100, 100}, {100, 300}, {300, 300}, {300, 100}}, 1, square_kept},
    };
    for (const Case& c : cases) {
        // Empties the store, so each case finds its polygon at number 1 and its vertices from 1
        // on. The cases without a BFACEV call stand before those with one, so they see the default
        // setting.
        NITHID();
        if (c.back_faces != 0) BFACEV(c.back_faces);
        capture(c.points);
        const HiddenLineStore& s = HIDSTO();
        if (c.expected.empty()) {
            EXPECT_EQ(s.polygon_count, 0) << c.name;
            // A dropped polygon must give its vertex room back as well; otherwise the store would
            // fill up with points no polygon uses.
            EXPECT_EQ(s.next_vertex, 1) << c.name;
            continue;
        }
        ASSERT_EQ(s.polygon_count, 1) << c.name;
        const V got = stored(1);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i][0], c.expected[i][0], 1e-3) << c.name << " vertex " << i;
            EXPECT_NEAR(got[i][1], c.expected[i][1], 1e-3) << c.name << " vertex " << i;
        }
        // The z part of the plane's normal points to the viewer. This also holds for the clockwise
        // square kept by BFACEV 1: its vertices are stored in reverse, still starting at (100,
        // 100).
        EXPECT_GT(s.slots[1].plane[2], 0.0f) << c.name;
        // Four corners and the closing vertex take places 1 to 5, so the next free one is 6.
        EXPECT_EQ(s.next_vertex, 6) << c.name;
        EXPECT_TRUE(errors().empty()) << c.name;
    }
}

TEST_F(HiddenLines, EdgeDataSnapDirectionsAndTheBoxCoversTheVertices) {
    NITHID();
    // A nearly level edge (1 in 200000) and a sloped one.
    capture({{100, 100, 10}, {500, 100.002f, 20}, {300, 400, 30}});
    const HiddenLineStore& s = HIDSTO();
    ASSERT_EQ(s.polygon_count, 1);
    // The edge rises 0.002 over 400. The test is for exact equality because a level edge is
    // recognised as such, with a direction code of its own, once both ends share one y.
    EXPECT_EQ(s.y[2], s.y[1]);  // moved onto the level of its start
    EXPECT_EQ(s.code[1], 1);
    EXPECT_EQ(s.code[2], 4);
    EXPECT_EQ(s.code[3], 6);
    // Edge data are kept under the number of the edge's first vertex. Edge 2 runs from (500, 100)
    // to (300, 400): slope 300 / -200 = -1.5, intercept 100 + 1.5 * 500 = 850, and at x 300 the
    // line gives 400 again.
    EXPECT_NEAR(s.slope[2], -1.5f, 1e-4f);
    EXPECT_NEAR(s.intercept[2], 100.0f + 1.5f * 500.0f, 0.05f);
    // The box holds minimum and maximum of x, then y, then z. The depth range 10 to 30 comes from
    // the three vertices.
    const std::array<float, 6> box{100, 500, 100, 400, 10, 30};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(s.slots[1].box[i], box[i], 1e-3) << i;
}

TEST_F(HiddenLines, SegmentsAreCutAlongTheGrid) {
    struct Case {
        const char* name;
        P from, to;
        std::vector<std::array<int, 2>> cells;  // column and row of each piece, in order
    };
    // The grid has 8 by 8 cells of 125 units. A point on a boundary belongs to the higher cell, so
    // x 250 is in column 250 / 125 + 1 = 3. At x 1000 that would give 9, which is held to 8, and
    // points left of or below the square go to cell 1. The falling line crosses (125, 875) and
    // (250, 750), both cell corners, so it passes straight to the diagonal neighbour without a
    // sliver in between.
    const std::vector<Case> cases{
        {"level at y 500", {100, 500}, {900, 500}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}},
        {"vertical on the column boundary x 250", {250, 100}, {250, 400}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"ending at x 1000", {900, 100}, {1000, 100}, {{8, 1}}},
        {"falling through cell corners, drawn right to left", {300, 700}, {100, 900}, {{1, 8}, {2, 7}, {3, 6}}},
        {"left of and below the square", {-400, -300}, {-200, -300}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        NITHID();
        COTIND(3);
        segment(c.from, c.to);
        const HiddenLineStore& s = HIDSTO();
        ASSERT_EQ(s.line_count, static_cast<int>(c.cells.size())) << c.name;
        // Pieces are numbered from 1, as 0 ends a cell's chain. The chains are turned round here,
        // from cell to pieces into piece to cell, so that the cells can be checked in the order of
        // the pieces.
        std::vector<std::array<int, 2>> cell_of(static_cast<std::size_t>(s.line_count) + 1);
        for (int col = 1; col <= 8; ++col) {
            for (int row = 1; row <= 8; ++row) {
                for (int l = s.cell_first[static_cast<std::size_t>(cell_number(col, row))]; l != 0;
                     l = s.lines[static_cast<std::size_t>(l)].next) {
                    cell_of[static_cast<std::size_t>(l)] = {col, row};
                }
            }
        }
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(cell_of[i + 1], c.cells[i]) << c.name << " piece " << i + 1;
            const HiddenLinePiece& piece = s.lines[i + 1];
            // Pieces run from smaller to larger x whichever way the line was drawn, which the
            // right-to-left case puts to the test.
            EXPECT_LE(piece.start[0], piece.end[0]) << c.name;
            EXPECT_EQ(piece.colour, 3) << c.name;
        }
        // The pieces join up from the end of smaller x to the other.
        const P& left = c.from.x <= c.to.x ? c.from : c.to;
        const P& right = c.from.x <= c.to.x ? c.to : c.from;
        EXPECT_NEAR(s.lines[1].start[0], left.x, 1e-3) << c.name;
        EXPECT_NEAR(s.lines[1].start[1], left.y, 1e-3) << c.name;
        EXPECT_NEAR(s.lines[c.cells.size()].end[0], right.x, 1e-3) << c.name;
        EXPECT_NEAR(s.lines[c.cells.size()].end[1], right.y, 1e-3) << c.name;
        for (std::size_t i = 1; i < c.cells.size(); ++i) {
            // Exact equality: neighbouring pieces share the very same cut point, so no gap can
            // open between them when they are drawn.
            EXPECT_EQ(s.lines[i].end, s.lines[i + 1].start) << c.name << " piece " << i;
        }
    }
}

TEST_F(HiddenLines, OverflowsAreReportedOncePerPictureAndDropTheItem) {
    NITHID();
    // Two polygons more than the store holds, so that the single report expected below proves the
    // second overflow silent. The x values wrap at 900, which keeps the triangles inside the
    // window.
    for (int i = 0; i < kHiddenPolygons + 2; ++i) {
        const float x = static_cast<float>(i % 900);
        polygon({{x, 100}, {x + 50, 100}, {x, 150}});
        // Keeps the list of recorded calls short over the many thousand rounds.
        if (i % 1000 == 0) calls().clear();
    }
    const HiddenLineStore& s = HIDSTO();
    // The count stays at the limit: a polygon that finds no room is left out and does not
    // overwrite a stored one.
    EXPECT_EQ(s.polygon_count, kHiddenPolygons);
    EXPECT_EQ(reported(91), 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()[kReportValue], kHiddenPolygons);
    EXPECT_EQ(reports.back()[kReportSeverity], 2);

    // A new picture reports again; a polygon of 101 vertices is dropped.
    ENDPIC();
    BGNPIC(2);
    NITHID();
    std::vector<P> many;
    for (int i = 0; i < 101; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 101.0f;
        // The points go round counter-clockwise, so the polygon cannot be dropped as a back face;
        // its vertex count of 101 is the one thing wrong with it.
        many.push_back({500 + 300 * std::cos(a), 500 + 300 * std::sin(a)});
    }
    polygon(many);
    EXPECT_EQ(s.polygon_count, 0);
    EXPECT_EQ(reported(93), 1);

    ENDPIC();
    BGNPIC(3);
    // There is no NITHID in this picture: capture goes on from the one before, whose store holds
    // no lines. The segment from (10, 10) to (20, 20) stays inside the first cell, so one call
    // makes one piece and the loop count is the piece count.
    for (int i = 0; i < kHiddenLinePieces + 1; ++i) {
        segment({10, 10}, {20, 20});
        if (i % 1000 == 0) calls().clear();
    }
    EXPECT_EQ(s.line_count, kHiddenLinePieces);
    EXPECT_EQ(reported(96), 1);
}

TEST_F(HiddenLines, TheRoomLeftCountsThePiecesAndAFullStoreIsReportedAsAnOverflow) {
    WINDW(0.0f, 1.0f, 0.0f, 1.0f);
    NITHID();
    std::array<float, 4> window{};
    EXPECT_EQ(hidden_piece_room(window), kHiddenLinePieces);
    EXPECT_EQ(window, (std::array<float, 4>{0.0f, 1.0f, 0.0f, 1.0f}));
    segment({100, 500}, {900, 500});  // eight pieces, one a cell
    EXPECT_EQ(hidden_piece_room(window), kHiddenLinePieces - 8);
    HIDCTL(0);
    // With capture off the lines go to no store, so its size does not limit them. The room must
    // then be far larger than the store, not merely a full one.
    EXPECT_GT(hidden_piece_room(window), 4L * kHiddenLinePieces);
    HIDCTL(1);

    // The store filled by segments, and reported full without them: the
    // same warning and report words, once a picture.
    const auto warning = [&](bool fill) {
        // A new picture makes the warning due again, and the cleared reports leave this round's
        // alone to be counted. Without that the second round would find the overflow already
        // reported.
        ENDPIC();
        BGNPIC(2);
        NITHID();
        reports.clear();
        for (int i = 0; i < kHiddenLinePieces + 1 && fill; ++i) {
            segment({10, 10}, {20, 20});
            if (i % 1000 == 0) calls().clear();
        }
        if (!fill) {
            // Called twice on purpose: the second call in the same picture must stay silent, as
            // the count of 1 below requires.
            report_hidden_lines_full();
            report_hidden_lines_full();
        }
        EXPECT_EQ(reported(96), 1) << fill;
        return reports.empty() ? std::array<int, 7>{} : reports.back();
    };
    const std::array<int, 7> filled = warning(true), reported_full = warning(false);
    // Error, severity and value are compared and the remaining words left out, since words such as
    // the call counter depend on how many entry points ran before.
    for (const ReportWord w : {kReportError, kReportSeverity, kReportValue})
        EXPECT_EQ(reported_full[static_cast<std::size_t>(w)], filled[static_cast<std::size_t>(w)]) << w;
}

TEST_F(HiddenLines, HatchesAndPatternsAreKeptAsFillKinds) {
    GraphicsKernelState& k = GKSTAT();
    struct Case {
        const char* name;
        int fill_mode, interior, code;
        int kind, value;
        float spacing;
    };
    const std::vector<Case> cases{
        {"solid", 1, 0, 1, 1, 4, 0.0f},
        {"hollow", 1, 0, 2, 0, 0, 0.0f},
        {"pattern", 1, 2, 7, 2, 4 * 7 + 1, 0.0f},
        {"45 degree hatch filled by the kernel", 1, 1, 5, 453, 4, 10.0f},
        {"45 degree hatch filled by the device", 0, 1, 5, -453, 4, 10.0f},
        {"other style filled by the device", 0, 1, 20, -80, 4, 0.0f},
    };
    for (const Case& c : cases) {
        NITHID();
        // The fill settings are written straight into the kernel state, so a case needs no entry
        // point calls of its own for them.
        k.fill_mode = c.fill_mode;
        k.interior_type = c.interior;
        COTIND(4);
        polygon(square(100, 100, 200), c.code);
        const HiddenLineStore& s = HIDSTO();
        ASSERT_EQ(s.polygon_count, 1) << c.name;
        // The sign tells who fills a hatch: style 5 gives 453 with fill mode 1, the kernel, and
        // -453 with fill mode 0, the device. Solid, hollow and pattern have the small kinds 1, 0
        // and 2.
        EXPECT_EQ(s.attributes[1].kind, c.kind) << c.name;
        EXPECT_EQ(s.attributes[1].value, c.value) << c.name;
        EXPECT_NEAR(s.attributes[1].spacing, c.spacing, 1e-3) << c.name;
    }
}

// --- Entry points and the processing run -------------------------------------------------------

TEST_F(HiddenLines, CallsBeforeNithidOrOutsideAPictureAreReported) {
    HIDCTL(1);
    EXPECT_EQ(reported(90), 1);
    draw({0});
    // Error 90 comes at each call made too early, unlike the overflow warnings, which come once a
    // picture.
    EXPECT_EQ(reported(90), 2);
    BFACEV(1);  // any time
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(reports.back()[kReportSeverity], 1);

    NITHID();
    ENDPIC();
    draw({0});
    // After ENDPIC the store is ready but no picture is open, so the run gives up with error 8
    // before it sends a move.
    EXPECT_EQ(reported(8), 1);
    EXPECT_EQ(orders(5, 1).size(), 0u);
}

TEST_F(HiddenLines, CaptureSwitchesOffAndOnWithoutEmptyingTheStore) {
    NITHID();
    polygon(square(100, 100, 100));
    HIDCTL(0);
    polygon(square(300, 100, 100));
    segment({100, 100}, {200, 200});
    HIDCTL(1);
    polygon(square(500, 100, 100));
    // The first square is still there and the third joins it; the square and the segment sent in
    // between were not captured. A count of 1 would mean that HIDCTL(1) had emptied the store.
    EXPECT_EQ(HIDSTO().polygon_count, 2);
    EXPECT_EQ(HIDSTO().line_count, 0);
    EXPECT_EQ(GKSTAT().hidden_capture, 1);
}

TEST_F(HiddenLines, ARunLeavesTheKernelStateAsItFoundIt) {
    GraphicsKernelState& k = GKSTAT();
    // The settings a run may touch, put into one list so that one exact comparison covers them.
    // Exact is right here: a restore copies the old values back and computes nothing.
    const auto state = [&k] {
        return std::vector<float>{static_cast<float>(k.colour_index), static_cast<float>(k.outline_colour),
                                  static_cast<float>(k.fill_mode),    static_cast<float>(k.interior_type),
                                  k.hatch_spacing,                   k.hatch_angles[0],
                                  static_cast<float>(k.clipping),     static_cast<float>(k.hidden_capture),
                                  static_cast<float>(k.stack_depth),  static_cast<float>(k.matrix_active),
                                  k.matrix[0],                       k.matrix[12]};
    };
    struct Case {
        const char* name;
        bool fill;
        std::vector<int> options;
    };
    const std::vector<Case> cases{
        {"empty store", false, {0, 0}},
        {"hatched polygon and a line, depth-sorted", true, {2, 0}},
        {"hatched polygon and a line, outline mode 3", true, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        NITHID();
        if (c.fill) {
            // An outline colour of -1 means no separate outline, and fill mode 0 leaves the hatch
            // to the device. Both differ from the state set before the run, so a run that kept the
            // captured values would be found out.
            k.outline_colour = -1;
            k.fill_mode = 0;
            PITYP(1);
            COTIND(6);
            polygon(square(100, 100, 300), 4);
            segment({0, 0}, {900, 800});
        }
        // A state unlike anything the run sets.
        COTIND(5);
        k.outline_colour = 7;
        k.fill_mode = 1;
        k.interior_type = 2;
        PISIZ(0.0f, 0.0f, 0.02f);
        HTCDEF(3, 0.3f);
        CLICTL(1);
        // The matrix moves x by 0.25. Element 12 is part of the compared list, so a run that
        // replaced the matrix and did not put it back would fail.
        const std::array<float, 16> shift{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 1};
        k.matrix = shift;
        k.matrix_active = 1;
        const std::vector<float> before = state();
        const int calls_before = k.report[kReportCall];
        calls().clear();
        draw(c.options);
        EXPECT_EQ(state(), before) << c.name;
        // The routine word must show the same number after each run, also in outline mode 3, where
        // a colour selection is called from inside.
        EXPECT_EQ(k.report[kReportRoutine], 262) << c.name;
        // INSHID itself, and the selection of colour 1 for outline mode 3.
        EXPECT_EQ(k.report[kReportCall], calls_before + (c.options.size() == 3 ? 2 : 1)) << c.name;
        // Shows that the filled cases really drew something; a run that did nothing would also
        // leave the state unchanged.
        EXPECT_EQ(orders(5, 3).empty(), !c.fill) << c.name;
        EXPECT_TRUE(errors().empty()) << c.name;
        // Switched off so that the shift and the clipping do not act on the polygon and line
        // captured for the next case.
        k.matrix_active = 0;
        CLICTL(0);
    }
}

TEST_F(HiddenLines, OptionsChooseWhatIsDrawn) {
    const auto run = [this](std::vector<int> options, int count) {
        calls().clear();
        // The count is passed apart from the list, so that a count of 0 can be tried with an
        // option present: the 7 below must then be ignored.
        INSHID(options, count);
        return testing_support::GraphicsFixture::trace();
    };
    NITHID();
    COTIND(2);
    polygon(square(100, 100, 300));
    COTIND(3);
    segment({0, 500}, {900, 500});
    // Makes 1 the current colour, so a 1 at the end of a colour list is the restore and stands for
    // nothing drawn.
    COTIND(1);
    const std::vector<std::string> zero = run({0}, 1);
    EXPECT_FALSE(orders(8, 11).empty());  // the polygon's fill
    EXPECT_FALSE(orders(5, 3).empty());   // the line
    EXPECT_EQ(run({7}, 0), zero);         // option count 0 acts as option 0

    run({12}, 1);  // polygons depth-sorted, no lines
    EXPECT_FALSE(orders(8, 11).empty());
    // Colour 2 is the polygon's and 1 the restore. The line's colour 3 is missing, which shows
    // that the lines were left out.
    EXPECT_EQ(colours(), (std::vector<int>{2, 1}));

    run({99}, 1);  // lines only
    EXPECT_TRUE(orders(8, 11).empty());
    EXPECT_EQ(colours(), (std::vector<int>{3, 1}));

    run({98}, 1);  // lines only, then the line store is emptied
    EXPECT_EQ(colours(), (std::vector<int>{3, 1}));
    // The run that empties the line store still draws the lines first; the next run with 98 finds
    // none and sends no draw.
    EXPECT_EQ(HIDSTO().line_count, 0);
    run({98}, 1);
    EXPECT_TRUE(orders(5, 3).empty());
}

TEST_F(HiddenLines, PolygonsAreTakenNearestFirstInModeZeroAndFarthestFirstBelow98) {
    NITHID();
    COTIND(2);
    polygon(square(100, 100, 300, 100));  // far
    COTIND(4);
    // A larger z is nearer to the viewer: the square at 600 lies in front of the one at 100.
    // Capture order is far, then near, so option 0 has to turn it round.
    polygon(square(200, 200, 300, 600));  // near
    COTIND(1);
    struct Case {
        int option;
        std::vector<int> colours;  // the last one puts colour 1 back
    };
    for (const Case& c : std::vector<Case>{{0, {4, 2, 1}}, {1, {2, 4, 1}}, {97, {2, 4, 1}}, {11, {2, 4, 1}}}) {
        calls().clear();
        draw({c.option});
        EXPECT_EQ(colours(), c.colours) << c.option;
    }
}

// --- Orders and candidates ---------------------------------------------------------------------

// Prepares the orders of the store as a run does.
void prepare() {
    HIDPRE();
    // Marks the orders as belonging to the polygons now stored. While the flag is 0 a run takes
    // them as they are.
    HIDSTO().orders_stale = 0;
}

std::vector<int> candidates(int p) {
    // Room for one entry per stored polygon, which is enough because none is listed twice. A call
    // is not without effect: it uses up the exclusions noted for this polygon.
    std::vector<int> list(static_cast<std::size_t>(HIDSTO().polygon_count));
    int count = 0;
    HIDCND(p, list, count);
    list.resize(static_cast<std::size_t>(count));
    return list;
}

TEST_F(HiddenLines, CandidatesOverlapOnTheScreenAndReachInDepth) {
    NITHID();
    polygon(square(100, 100, 400, 100));  // 1: the back
    polygon(square(200, 200, 100, 300));  // 2: small, in front of 1
    polygon(square(250, 150, 300, 400));  // 3: overlaps 1 much, 2 little, in front of both
    polygon(square(500, 100, 100, 500));  // 4: the front; touches 1 along x = 500
    polygon(square(700, 700, 100, 400));  // 5: apart
    prepare();
    // Polygon 3 shares 250 * 300 = 75000 square units with polygon 1 and polygon 2 shares 100 *
    // 100 = 10000, hence 3 before 2. Polygon 4 begins at x 500, where polygon 1 ends, so their
    // overlap has no width.
    EXPECT_EQ(candidates(1), (std::vector<int>{3, 2}));  // by decreasing overlap; 4 only touches
    EXPECT_EQ(candidates(2), (std::vector<int>{3}));
    // Polygons 1 and 2 overlap this one too but lie behind it. Polygon 4 is in front and shares a
    // corner of 50 by 50 units.
    EXPECT_EQ(candidates(3), (std::vector<int>{4}));
    EXPECT_EQ(candidates(4), (std::vector<int>{}));      // frontmost
    EXPECT_EQ(candidates(5), (std::vector<int>{}));
    for (int p = 1; p <= 5; ++p) {
        const std::vector<int> list = candidates(p);
        EXPECT_EQ(std::count(list.begin(), list.end(), p), 0) << p;
    }

    // An exclusion strikes the polygon once; its node returns to the pool.
    const int free_before = HIDSTO().pool_free;
    HIDEXC(1, 2);
    EXPECT_EQ(candidates(1), (std::vector<int>{3}));
    EXPECT_EQ(HIDSTO().pool_free, free_before);
    EXPECT_EQ(candidates(1), (std::vector<int>{3, 2}));
}

TEST_F(HiddenLines, CandidatesAgreeWithBoxTestsWhateverRangeIsScanned) {
    NITHID();
    // A fixed seed, so a failure comes back with the same polygons.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0.0f, 900.0f), side(5.0f, 150.0f);
    for (int i = 0; i < 400; ++i) {
        const float x = at(random), y = at(random), z = at(random), w = side(random), h = side(random);
        // The corners have different depths, so a box covers a range of z and many ranges overlap.
        // The flat squares of the other tests have no such range.
        polygon({{x, y, z}, {x + w, y, z + 0.5f * w}, {x + w, y + h, z}, {x, y + h, z - 0.3f * h}});
    }
    prepare();
    const HiddenLineStore& s = HIDSTO();
    const int n = s.polygon_count;
    for (int p = 1; p <= n; ++p) {
        const std::array<float, 6>& a = s.slots[static_cast<std::size_t>(p)].box;
        std::vector<int> expected;
        for (int q = 1; q <= n; ++q) {
            const std::array<float, 6>& b = s.slots[static_cast<std::size_t>(q)].box;
            // The plain test of all pairs is the measure for the faster search. Strict comparisons
            // leave out boxes that merely touch, and the depth test keeps q when its nearest point
            // reaches at least the farthest point of p.
            const bool overlap = std::min(a[1], b[1]) > std::max(a[0], b[0]) && std::min(a[3], b[3]) > std::max(a[2], b[2]);
            if (q != p && overlap && b[5] >= a[4]) expected.push_back(q);
        }
        std::vector<int> got = candidates(p);
        // The search returns its list by overlap, the plain test by number, so sorting leaves the
        // question of which polygons are found.
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "polygon " << p;
    }
}

TEST_F(HiddenLines, ARunWithoutNewPolygonsKeepsOrdersAndHiddenMarks) {
    NITHID();
    polygon(square(100, 100, 400, 100));
    polygon(square(200, 200, 100, 300));
    polygon(square(300, 150, 300, 200));
    draw({0});
    HiddenLineStore& s = HIDSTO();
    // Set by hand, as the run itself hides none of these squares for good. The mark lives in the
    // orders, so a rebuild would wipe it, and that is what the next run must not do.
    s.orders[2].exclusion = -1;  // polygon 2 was hidden
    const int rank = s.orders[3].depth_rank;
    draw({0});
    EXPECT_EQ(s.orders[2].exclusion, -1);
    EXPECT_EQ(s.orders[3].depth_rank, rank);
    EXPECT_EQ(candidates(1), (std::vector<int>{3}));

    // This square lies apart from the other three, so it changes no candidate list itself. Its one
    // effect is that the orders are out of date, and the rebuild clears the mark: polygon 2 is a
    // candidate again.
    polygon(square(600, 600, 100, 50));
    draw({0});
    EXPECT_EQ(s.orders[2].exclusion, 0);
    EXPECT_EQ(candidates(1), (std::vector<int>{3, 2}));
}

TEST_F(HiddenLines, ARunThatResolvesPolygonsAfterALinesOnlyRunHasTheirDepthOrders) {
    // Three overlapping squares, nearest first or farthest first: a lines-only
    // run needs no depth orders, and the run after it on the same store
    // resolves the polygons as a first run would.
    const auto scene = [](bool reversed) {
        NITHID();
        // The capture order stays the same and the depths alone are swapped, so the two scenes
        // need opposite depth orders for the same polygon numbers.
        const std::array<float, 3> z = reversed ? std::array<float, 3>{300, 200, 100} : std::array<float, 3>{100, 200, 300};
        polygon(square(100, 100, 400, z[0]));
        polygon(square(200, 200, 300, z[1]));
        polygon(square(300, 150, 300, z[2]));
        COTIND(3);
        segment({0, 350}, {900, 350});
    };
    // The points of the moves, draws and polygons sent, in order.
    const auto drawn = [this](std::vector<int> options) {
        calls().clear();
        draw(options);
        std::vector<std::vector<std::int32_t>> points;
        for (const DriverCall& c : calls()) {
            // Moves, draws and fill orders carry the drawn result; colour selections and the rest
            // are left out of the comparison.
            if (c.is_order(5, 1) || c.is_order(5, 3) || c.is_order(8, 11)) points.push_back(c.params);
        }
        return points;
    };
    scene(true);
    const auto first = drawn({0});
    // Leaves the orders of the opposite scene behind. If the lines-only run that follows marked
    // them as current without building them, the last run would resolve the polygons in the wrong
    // depth and differ from the first.
    scene(false);
    drawn({0});  // the other order
    scene(true);
    drawn({99});
    EXPECT_EQ(drawn({0}), first);
}

TEST(HiddenLineSorts, FiftyThousandKeysComeOutInOrder) {
    constexpr int n = 50000;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> few(0, 99);
    struct Case {
        const char* name;
        std::vector<int> keys;
    };
    std::vector<Case> cases{{"random with ties", {}}, {"increasing", {}}, {"decreasing", {}}, {"all equal", {}},
                            {"organ pipe", {}}};
    for (int i = 0; i < n; ++i) {
        // The patterns are the ones that can upset a partitioning sort. With 100 different keys a
        // value occurs about 500 times, and the organ pipe rises to 25000 and falls again.
        cases[0].keys.push_back(few(random));
        cases[1].keys.push_back(i);
        cases[2].keys.push_back(n - i);
        cases[3].keys.push_back(5);
        cases[4].keys.push_back(std::min(i, n - i));
    }
    for (const Case& c : cases) {
        // Whole numbers up to 50000 are exact as floats, so the real sorts and the integer sort
        // get the same keys and one check serves all three.
        const std::vector<float> reals(c.keys.begin(), c.keys.end());
        for (int sort = 0; sort < 3; ++sort) {
            std::vector<int> index(n);
            // The sorts leave the keys alone and arrange this list of numbers, which count from 1.
            // That is why 1 is taken off wherever a key is looked up.
            std::iota(index.begin(), index.end(), 1);
            if (sort == 0) HIDSRT(reals, index, n);
            if (sort == 1) HIDSRD(reals, index, n);
            if (sort == 2) HIDSRI(c.keys, index, n);
            std::vector<int> seen(index);
            std::sort(seen.begin(), seen.end());
            std::vector<int> all(n);
            std::iota(all.begin(), all.end(), 1);
            // The list must still hold each number once. Without this check a sort that lost one
            // entry and doubled another could pass the order check below.
            ASSERT_EQ(seen, all) << c.name << " sort " << sort;
            for (std::size_t i = 1; i < index.size(); ++i) {
                const int a = c.keys[static_cast<std::size_t>(index[i - 1] - 1)];
                const int b = c.keys[static_cast<std::size_t>(index[i] - 1)];
                // Sort 1 goes down, the other two go up. Neighbours may be equal, and the order
                // among equal keys is left open.
                ASSERT_TRUE(sort == 1 ? a >= b : a <= b) << c.name << " sort " << sort << " at " << i;
            }
        }
    }
    // Short lists: two entries change places only when out of order.
    const std::vector<float> two{2.0f, 1.0f};
    // With keys 2 and 1 the rising sort swaps the entries to 2, 1. The falling sort starts from
    // that result and has to swap them back to 1, 2.
    std::vector<int> index{1, 2};
    HIDSRT(two, index, 2);
    EXPECT_EQ(index, (std::vector<int>{2, 1}));
    HIDSRD(two, index, 2);
    EXPECT_EQ(index, (std::vector<int>{1, 2}));
}

TEST_F(HiddenLines, APieceStackedWithTheWorkingPlaneKeepsItWhenTheSlotsGrow) {
    // A line cut by a polygon stacks its other part with the plane of the
    // working slot; the slots may have to grow for the new top of the stack.
    NITHID();
    polygon(square(100, 100, 400, 100));
    polygon(square(200, 200, 100, 300));
    HIDPRE();
    HiddenLineStore& s = HIDSTO();
    empty_piece_stack();
    // The working slot is the first one behind the stored polygons.
    const int working = s.polygon_count + 1;
    s.slots[static_cast<std::size_t>(working)].plane = {0.25F, -0.5F, 1.0F, 7.0F};
    // Puts the top of the stack on the last slot there is, so the push needs a slot behind the end
    // and the array has to grow.
    s.stack_top = static_cast<int>(s.slots.size()) - 1;
    const int first = s.slots[static_cast<std::size_t>(working)].first;
    // The plane handed over lies in the array that grows. Growing may move the slots, so
    // push_piece must have the four values before the old ones are gone.
    push_piece(first, 2, s.slots[static_cast<std::size_t>(working)].plane, 3);
    const HiddenSlot& top = s.slots[static_cast<std::size_t>(s.stack_top)];
    // All four values are exact in binary, so a copy can be compared for equality.
    EXPECT_EQ(top.plane, (std::array<float, 4>{0.25F, -0.5F, 1.0F, 7.0F}));
    EXPECT_EQ(top.first, first);
    EXPECT_EQ(top.resume, 3);
}

// --- Drawing -------------------------------------------------------------------------------------

TEST_F(HiddenLines, OutlineModesDrawOutlinesInTheirColours) {
    GraphicsKernelState& k = GKSTAT();
    struct Case {
        int mode;
        std::vector<int> colours;  // selected while drawing, then the restore
        std::size_t draws;         // fills, edges and the line's 8 pieces
    };
    // Mode 0 sends 4 draws for each of two fills, 4 edges for the first square, which alone has an
    // edge colour, and 8 line pieces: 20. The other modes draw two outlines of 4 edges and the
    // line: 16.
    const std::vector<Case> cases{
        {0, {4, 5, 6, 3, 2}, 8 + 4 + 8},  // fill colour, edge colour; the other fill; the line
        {1, {4, 6, 3, 2}, 8 + 8},         // the outlines in the fill colours
        {2, {5, 6, 3, 2}, 8 + 8},         // in the edge colour where there is one
        {3, {1, 2}, 8 + 8},               // everything in colour 1, selected once
    };
    for (const Case& c : cases) {
        NITHID();
        COTIND(4);
        k.outline_colour = 5;
        polygon(square(100, 100, 300));
        k.outline_colour = -1;
        COTIND(6);
        // At z -100 this square is farther away than the first one, so option 0 draws it second.
        // The two do not overlap, and neither is cut.
        polygon(square(500, 100, 300, -100));
        COTIND(3);
        // The line runs at y 50, below both squares, so nothing hides it and its 8 pieces stay
        // whole.
        segment({0, 50}, {900, 50});
        COTIND(2);
        calls().clear();
        draw({0, 0, c.mode});
        EXPECT_EQ(colours(), c.colours) << c.mode;
        EXPECT_EQ(orders(8, 11).size(), c.mode == 0 ? 4u : 0u) << c.mode;  // two fills, each begun and ended
        EXPECT_EQ(orders(5, 3).size(), c.draws) << c.mode;
    }
}

TEST_F(HiddenLines, AHatchCapturedForTheDeviceComesBackAsStyleThree) {
    GraphicsKernelState& k = GKSTAT();
    NITHID();
    k.fill_mode = 0;
    PITYP(1);
    polygon(square(100, 100, 300), 5);  // style 5: 45 degrees
    // From here on the kernel would fill hatches itself. The captured choice has to win, so the
    // fill still goes to the device.
    k.fill_mode = 1;
    calls().clear();
    draw({2});
    // Style 3 is defined at 45 degrees (in hundredths of a radian), and the device fills with it.
    const std::vector<DriverCall> defined = orders(11, 3);
    ASSERT_EQ(defined.size(), 1u);
    // 45 degrees are 0.7854 radians, 78.54 hundredths, of which the whole part 78 is sent.
    EXPECT_EQ(defined[0].params, (std::vector<std::int32_t>{3, 78}));
    std::vector<int> fills;
    for (const DriverCall& c : orders(8, 11)) fills.push_back(c.argument());
    // One fill: begun with style 3 as its argument and ended with 0.
    EXPECT_EQ(fills, (std::vector<int>{3, 0}));
    EXPECT_FLOAT_EQ(k.hatch_angles[0], 2.3562f);  // put back
    EXPECT_EQ(k.fill_mode, 1);
}

TEST_F(HiddenLines, AHatchNeverReportedIsDrawnAsItsOutline) {
    NITHID();
    COTIND(4);
    polygon(square(100, 100, 300));
    HiddenAttributes& a = HIDSTO().attributes[1];
    // A negative kind stands for a hatch filled by the device, here written by hand with no
    // spacing. Such a fill cannot be drawn as a hatch, and the run must fall back to the four
    // edges without an error.
    a.kind = -1;
    a.spacing = 0.0f;
    calls().clear();
    draw({2});
    EXPECT_TRUE(orders(8, 11).empty());
    EXPECT_EQ(orders(5, 3).size(), 4u);
    EXPECT_TRUE(errors().empty());
}

TEST_F(HiddenLines, DepthSortedModeDrawsFromFarToNear) {
    NITHID();
    COTIND(2);
    polygon(square(100, 100, 300, 500), 1);  // z maximum 500
    COTIND(3);
    polygon(square(150, 150, 300, 200), 1);
    // The lines are captured from near to far, against the order in which they have to be drawn,
    // so the result cannot come from the capture order.
    for (const auto& [z, colour] : std::vector<std::pair<float, int>>{{600, 6}, {500, 5}, {400, 4}, {100, 7}}) {
        COTIND(colour);
        segment({0, 300, z}, {900, 300, z});
    }
    COTIND(1);
    calls().clear();
    draw({2, 0});
    // Lines by their nearer end; the line level with the polygon's z maximum follows it.
    EXPECT_EQ(colours(), (std::vector<int>{7, 3, 4, 2, 5, 6, 1}));
}

TEST_F(HiddenLines, AllEdgesOptionDrawsInvisibleEdgesToo) {
    NITHID();
    // Fill code 2 is hollow, so the draws counted below are edges and nothing else.
    polygon(square(100, 100, 300), 2);
    // A negative direction code marks an edge as invisible; its size still gives the direction.
    // Edge 2 is the right side of the square.
    HIDSTO().code[2] = -HIDSTO().code[2];  // an edge cut along a nearer polygon
    calls().clear();
    draw({2, 0});
    // Edge 1 is drawn, edge 2 is skipped, and edges 3 and 4 follow: three draws. A second move is
    // needed to get past the gap.
    EXPECT_EQ(orders(5, 3).size(), 3u);
    EXPECT_EQ(orders(5, 1).size(), 2u);
    calls().clear();
    draw({2, 2});
    // With 2 as the second option the mark is ignored, and the outline is one unbroken line: one
    // move and four draws.
    EXPECT_EQ(orders(5, 3).size(), 4u);
    EXPECT_EQ(orders(5, 1).size(), 1u);
}

// --- On the virtual display ---------------------------------------------------------------------

class HiddenLinesOnScreen : public testing_support::HiddenScreenFixture {};

TEST_F(HiddenLinesOnScreen, ACubeShowsTheColoursOfItsThreeNearFaces) {
    draw_cube(2);
    for (std::size_t i = 0; i < 3; ++i) {
        // The pixel is taken at the centre of a face, away from its edges. A far face drawn after
        // a near one would leave its own colour there.
        EXPECT_EQ(pixel(centre_of(i)), colour(faces[i].colour)) << "face of colour " << faces[i].colour;
    }
}

}  // namespace
}  // namespace vantel::hidden_lines_test
