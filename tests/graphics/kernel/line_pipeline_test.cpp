// Lines through the pipeline to a recording driver: moves, draws and line
// kinds, clipping at the window, and the line attributes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_pictures.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::line_pipeline_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using Trace = std::vector<std::string>;

constexpr int kScreenSlot = 57;  // device type 72

// A picture made by its calls one after another, or through entries that
// serve several calls at once, after SET_UP.
struct EntryCase {
    std::string name;
    std::function<void()> set_up, one_by_one, at_once;
};

class LinePipeline : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, 1};  // a colour table
        NITDEV(72);
        BGNPIC(1);
        calls().clear();
    }
    // The point of a move or draw call.
    static std::array<float, 3> point_of(const DriverCall& c) {
        return {std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1]),
                std::bit_cast<float>(c.params[2])};
    }
    static std::array<float, 3> xyz(float x, float y, float z = 0.0f) { return {x, y, z}; }

    // Each case from the same start on the screen device, with nothing odd,
    // each order refused and the device unplugged at each order in turn:
    // its entries must give the device what its calls give, with the same
    // report words at every order and control, and leave the same errors
    // and state.
    // A second device (type 90) is open for an error hook to select.
    void expect_entries_send_as_calls(const std::vector<EntryCase>& cases);
    // An error hook that selects the device of TYPE at any error, and puts a
    // value out of range right (to 7) for the call to go on.
    void select_device_at_error(int type) {
        on_error = [type](std::span<int, 7> block) {
            if (block[3] == 3) block[3] = 1;
            if (block[0] == 11) block[5] = 7;
            SELCOR(type);
        };
    }
    // An error hook that selects the second device at a range error.
    void select_other_device_at_range_error() {
        on_error = [](std::span<int, 7> block) {
            if (block[3] == 3) block[3] = 1;
            if (block[0] == 11) SELCOR(90);
        };
    }
    // Each case from the same start on the current device (the dummy
    // device): its entries must leave the state, the report words and
    // every word of the order block as its calls leave them.
    void expect_entries_leave_as_calls(const std::vector<EntryCase>& cases);
};

TEST_F(LinePipeline, PenUpSendsNothingAndTheNextDrawStartsWithAMove) {
    LINE(0.2f, 0.3f, 0);
    EXPECT_TRUE(calls().empty());
    LINE(0.5f, 0.5f, 1);
    LINE(0.6f, 0.5f, 1);
    ASSERT_EQ(trace(), (Trace{"o5/1", "o5/3", "o5/3"}));
    EXPECT_EQ(point_of(calls()[0]), xyz(0.2f, 0.3f));
    EXPECT_EQ(point_of(calls()[2]), xyz(0.6f, 0.5f));
    EXPECT_EQ(calls()[1].length, 4);

    LINE(0.7f, 0.5f, 3);
    LINE(0.8f, 0.5f, 1);
    EXPECT_EQ(trace(), (Trace{"o5/1", "o5/3", "o5/3", "o8/1", "o5/3", "o8/1", "o5/3"}));
    EXPECT_EQ(calls()[3].argument(), 3);
    EXPECT_EQ(calls()[5].argument(), 1);
}

TEST_F(LinePipeline, UpVectorLeavesTheCurrentPosition) {
    LINE(0.5f, 0.5f, 1);
    calls().clear();
    GraphicsKernelState& k = GKSTAT();
    k.point = {0.0f, 0.1f, 0.0f, 0.0f};
    k.pen = 1;
    k.relative = 3;
    PNTOUT();
    ASSERT_EQ(trace(), Trace{"o5/9"});
    EXPECT_EQ(point_of(calls()[0]), xyz(0.5f, 0.6f));
    LINE(0.9f, 0.5f, 1);
    EXPECT_EQ(trace(), (Trace{"o5/9", "o5/3"}));

    // An advance moves the position: the next draw starts from there.
    k.point = {0.1f, 0.0f, 0.0f, 0.0f};
    k.relative = 2;
    PNTOUT();
    EXPECT_EQ(trace().back(), "o5/5");
    EXPECT_FLOAT_EQ(k.transformed[0], 1.0f);
}

TEST_F(LinePipeline, ClippedSegmentsReenterWithAMove) {
    WINDW(0.0f, 1.0f, 0.0f, 1.0f);
    CLICTL(1);
    calls().clear();
    LINE(0.5f, 0.5f, 0);
    LINE(1.5f, 0.5f, 1);  // leaves at x = 1
    LINE(0.5f, 0.6f, 1);  // comes back in
    ASSERT_EQ(trace(), (Trace{"o5/1", "o5/3", "o5/1", "o5/3"}));
    EXPECT_EQ(point_of(calls()[1]), xyz(1.0f, 0.5f));
    EXPECT_EQ(point_of(calls()[2])[0], 1.0f);
    EXPECT_EQ(point_of(calls()[3]), xyz(0.5f, 0.6f));

    calls().clear();
    LINE(2.0f, 2.0f, 1);  // leaves through the corner
    LINE(3.0f, 2.0f, 1);  // wholly outside: nothing
    const std::size_t before = calls().size();
    LINE(3.0f, 3.0f, 1);
    EXPECT_EQ(calls().size(), before);
    LINE(0.5f, 0.5f, 1);  // back inside: starts with a move
    EXPECT_EQ(trace()[before], "o5/1");
    EXPECT_EQ(trace().back(), "o5/3");

    // Off again: coordinates outside the window reach the device as they are.
    CLICTL(0);
    LINE(5.0f, 5.0f, 1);
    EXPECT_EQ(point_of(calls().back()), xyz(5.0f, 5.0f));
    CLICTL(2);
    EXPECT_EQ(errors(), std::vector<int>{11});
}

TEST_F(LinePipeline, BehindTheEyeIsCutAtZMaxBeforeAnyWindow) {
    CLICTL(1);
    LINE3(0.5f, 0.5f, 0.5f, 0);
    GraphicsKernelState& k = GKSTAT();
    k.point = {0.5f, 0.5f, 1.5f, 0.0f};  // its end lies behind the eye
    k.pen = 1;
    k.relative = 0;
    PNTOUT();
    ASSERT_EQ(trace(), (Trace{"o5/1", "o5/3"}));
    EXPECT_EQ(point_of(calls()[1])[2], 1.0f);
    EXPECT_EQ(k.clip_status, 2);

    // Before a window z is clipped like x and y.
    calls().clear();
    LINE3(0.5f, 0.5f, 0.5f, 0);
    LINE3(0.5f, 0.5f, 2.0f, 1);
    EXPECT_EQ(point_of(calls().back()), xyz(0.5f, 0.5f, 1.0f));
}

TEST_F(LinePipeline, TransformationAppliesToEveryPoint) {
    GraphicsKernelState& k = GKSTAT();
    MATIDN(k.matrix);
    k.matrix[12] = 10.0f;  // translation row
    k.matrix_active = 1;
    LINE(1.0f, 2.0f, 0);
    LINE(2.0f, 2.0f, 1);
    EXPECT_EQ(point_of(calls()[0]), xyz(11.0f, 2.0f));
    EXPECT_EQ(point_of(calls()[1]), xyz(12.0f, 2.0f));
}

TEST_F(LinePipeline, PenOutsideItsRangeIsArgumentThreeOrFour) {
    LINE(0.1f, 0.1f, 256);
    LINE3(0.1f, 0.1f, 0.0f, -1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][2], 3);
    EXPECT_EQ(reports[0][1], 106);
    EXPECT_EQ(reports[1][2], 4);
    EXPECT_EQ(reports[1][1], 104);
    EXPECT_EQ(order_count(), 0);
}

TEST_F(LinePipeline, LinesOutsideAPictureMoveThePositionOnly) {
    ENDPIC();
    calls().clear();
    LINE(0.4f, 0.4f, 1);
    LINE(0.5f, 0.4f, 1);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(errors(), std::vector<int>{8});
    EXPECT_EQ(GKSTAT().position[0], 0.5f);
}

// An order as a driver saw it, with the report block as it stood at the send.
struct LoggedOrder {
    int function = 2;  // 2 an order, 4 a control code (in WORD)
    std::int32_t word = 0, length = 0;
    std::array<std::int32_t, 3> params{};
    std::array<int, 7> report{};
    bool operator==(const LoggedOrder&) const = default;
};

// What a series of lines leaves behind: the driver calls (as the recording
// driver or the logging driver below saw them), the error reports and the
// kernel's position, pen and line state.
struct LineOutcome {
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> orders;
    std::vector<LoggedOrder> logged;
    std::vector<std::array<int, 7>> reports;
    std::array<float, 3> position{}, previous{}, next{};
    std::array<float, 4> point{}, transformed{};
    std::array<int, 7> report{};
    int pen = 0, relative = 0, position_unsent = 0, last_line_kind = 0, clip_status = 0, pattern_points = 0,
        clipping = 0;

    bool operator==(const LineOutcome&) const = default;
};

// The kernel's side of the outcome, with the error REPORTS.
LineOutcome kernel_outcome(const std::vector<std::array<int, 7>>& reports) {
    const GraphicsKernelState& k = GKSTAT();
    LineOutcome o;
    o.reports = reports;
    o.position = k.position;
    o.previous = k.previous;
    o.next = k.next;
    o.point = k.point;
    o.transformed = k.transformed;
    o.report = k.report;
    o.pen = k.pen;
    o.relative = k.relative;
    o.position_unsent = k.position_unsent;
    o.last_line_kind = k.last_line_kind;
    o.clip_status = k.clip_status;
    o.pattern_points = k.pattern_points;
    o.clipping = k.clipping;
    return o;
}

TEST_F(LinePipeline, ARunOfPointsDrawsAsTheCallsOneByOne) {
    struct Case {
        const char* name;
        std::function<void()> set_up;
        std::vector<int> pens;
    };
    GraphicsKernelState& k = GKSTAT();
    const std::vector<Case> cases{
        {"plain, line kinds changing", [] {}, {0, 1, 1, 3, 3, 0, 1, 0, 0, 1}},
        {"clipped at the window",
         [] {
             WINDW(0.0f, 1.0f, 0.0f, 1.0f);
             CLICTL(1);
         },
         {0, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
        {"through the transformation",
         [&k] {
             MATIDN(k.matrix);
             k.matrix[12] = 10.0f;
             k.matrix_active = 1;
         },
         {0, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"software line kinds", [] {}, {0, 7, 7, 1, 9, 9, 0, 9, 1, 1}},
        {"pens out of range", [] {}, {0, 1, 256, 1, -1, 1, 0, 1, 1, 1}},
        {"outside a picture", [] { ENDPIC(); }, {0, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
    };
    // Points inside the unit window, beyond it and back, one a point at z 2.
    const std::vector<float> points{0.2f, 0.3f, 0.0f, 0.5f, 0.5f, 0.1f, 1.5f, 0.5f, 0.0f, 0.5f, 0.6f, 0.0f,
                                    2.0f, 2.0f, 0.0f, 3.0f, 3.0f, 0.0f, 0.5f, 0.5f, 2.0f, 0.4f, 0.4f, 0.0f,
                                    0.6f, 0.2f, 0.0f, 0.1f, 0.9f, 0.3f};
    const auto outcome = [&] {
        LineOutcome o = kernel_outcome(reports);
        for (const DriverCall& c : calls()) o.orders.emplace_back(c.word, c.params);
        return o;
    };
    for (const Case& c : cases) {
        c.set_up();
        const GraphicsKernelState start = k;
        calls().clear();
        reports.clear();
        for (std::size_t i = 0; i < c.pens.size(); ++i) LINE3(points[3 * i], points[3 * i + 1], points[3 * i + 2], c.pens[i]);
        const LineOutcome one_by_one = outcome();
        EXPECT_FALSE(one_by_one.orders.empty() && one_by_one.reports.empty()) << c.name;

        k = start;
        calls().clear();
        reports.clear();
        line3_run(points, c.pens);
        EXPECT_TRUE(outcome() == one_by_one) << c.name;

        // The next case starts in a picture without clipping or transformation.
        k.matrix_active = 0;
        CLICTL(0);
        if (k.picture == 0) BGNPIC(1);
    }
}

// A driver that logs every order with the report block as it stands at
// the send, and at the order numbered odd_order (from 1) refuses it or, with
// unplugging set, takes it and leaves no device current.
std::vector<LoggedOrder> logged;
std::size_t odd_order = 0;
bool unplugging = false;

void logging_driver(int& FUNCTION) {
    GraphicsOrderBlock& o = GORDER();
    if (FUNCTION == 4) logged.push_back({4, o.control, 0, {}, graphics_report()});
    if (FUNCTION != 2) return;
    logged.push_back({2, o.word, o.length, {o.params[0], o.params[1], o.params[2]}, graphics_report()});
    if (logged.size() != odd_order) return;
    if (unplugging) GKSTAT().device_index = 0;
    else o.status = 2;
}

// Runs EACH (with the case's name ending) with nothing odd, then with each
// of the first MOST orders refused in turn, then with the device unplugged
// at each of them in turn; each time from DEVICE current, with no clipping
// and the default window.
void at_each_order(std::size_t most, int device, const std::function<void(const std::string&)>& each) {
    GraphicsKernelState& k = GKSTAT();
    for (std::size_t at = 0; at <= 2 * most; ++at) {
        unplugging = at > most;
        odd_order = unplugging ? at - most : at;
        k.device_index = device;
        k.clipping = 0;
        k.window_dimension = 0;
        k.window_limits = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
        each(", order " + std::to_string(odd_order) + (unplugging ? " unplugging" : " refused"));
    }
    odd_order = 0;
    k.device_index = device;
}

// Runs drawn whole take the short way when every segment stays inside (or
// nothing is clipped); whatever way a run takes, the device must get the
// orders that LINE3 point by point sends, with the same report words at
// every send, and the kernel must be left in the same state, also when the
// device refuses an order in the middle of the run.
TEST_F(LinePipeline, ARunSendsWhatTheCallsSendWithTheSameReportsAtEverySend) {
    GraphicsKernelState& k = GKSTAT();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto clipped = [] {
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        CLICTL(1);
    };
    struct Case {
        const char* name;
        std::function<void()> set_up;
        std::vector<float> points;
        std::vector<int> pens;
    };
    // An outline of five points as a face is drawn, its lines and moves mixed.
    const std::vector<float> inside{0.2f, 0.2f, 0.1f, 0.8f, 0.2f, 0.1f, 0.8f, 0.8f, 0.1f, 0.2f, 0.8f, 0.1f, 0.2f, 0.2f, 0.1f};
    const std::vector<int> outline{0, 1, 1, 1, 1};
    const std::vector<int> mixed{1, 0, 2, 2, 0};
    std::vector<float> across = inside, beyond = inside, with_nan = inside;
    across[6] = 1.5f;
    for (std::size_t i = 0; i < beyond.size(); i += 3) beyond[i] += 2.0f;
    with_nan[4] = nan;
    const std::vector<Case> cases{
        {"inside, no clipping", [] {}, inside, outline},
        {"inside, clipped at the window", clipped, inside, outline},
        {"inside, clipped, starting with a line from the position", clipped, inside, mixed},
        {"inside, clipped in 3-D, starting with a line", [] { CLICTL(1); }, inside, mixed},
        {"a line from a position behind the eye",
         [&k] {
             CLICTL(1);
             k.transformed = {0.5f, 0.5f, 0.5f, 0.0f};
         },
         inside, mixed},
        {"a line from a position outside", [&k] {
             CLICTL(1);
             k.transformed = {3.0f, 0.5f, 0.5f, 1.0f};
         }, inside, mixed},
        {"partly clipped", clipped, across, outline},
        {"wholly outside", clipped, beyond, outline},
        {"a point not a number, clipped", clipped, with_nan, outline},
        {"a point not a number, not clipped", [] {}, with_nan, outline},
        {"line kinds changing", [] {}, inside, {0, 3, 3, 1, 5}},
        {"no picture open", [] { ENDPIC(); }, inside, outline},
    };
    const auto outcome = [&] {
        LineOutcome o = kernel_outcome(reports);
        o.logged = logged;
        return o;
    };
    set_driver_entry(kScreenSlot, logging_driver);
    const int device = k.device_index;
    for (const Case& c : cases) {
        at_each_order(8, device, [&](const std::string& odd) {
            const std::string name = c.name + odd;
            if (k.picture == 0) BGNPIC(1);
            LINE3(0.5f, 0.5f, 0.5f, 0);
            c.set_up();
            const GraphicsKernelState start = k;
            logged.clear();
            reports.clear();
            for (std::size_t i = 0; i < c.pens.size(); ++i)
                LINE3(c.points[3 * i], c.points[3 * i + 1], c.points[3 * i + 2], c.pens[i]);
            const LineOutcome one_by_one = outcome();
            if (odd_order > one_by_one.logged.size()) return;
            if (odd_order > 0 && !unplugging) {
                EXPECT_FALSE(one_by_one.reports.empty()) << name;
            }

            k = start;
            logged.clear();
            reports.clear();
            line3_run(c.points, c.pens);
            EXPECT_TRUE(outcome() == one_by_one) << name;
        });
    }
}

// A face's picture as its calls one after another make it.
void face_one_by_one(int ident, const FacePicture& f) {
    BGNPIC(ident);
    COTIND(f.colour);
    BFACEV(1);
    if (f.outlined) {
        CLICTL(1);
        if (f.filled) {
            if (f.fill_colour >= 0) COTIND(f.fill_colour);
            POLY3(f.fill_x, f.fill_y, f.fill_z, f.fill_count, f.fill_code);
        }
        COTIND(f.outline_colour);
        for (int i = 0; i < f.count && f.face_points.empty(); ++i) {
            const auto p = static_cast<std::size_t>(3 * i);
            LINE3(f.xyz[p], f.xyz[p + 1], f.xyz[p + 2], f.pens[static_cast<std::size_t>(i)]);
        }
        if (!f.face_points.empty()) {
            // Round the face: a move to its first point, lines to every
            // step-th point after it and back, each raised by the lift.
            const std::span<const float> p = f.face_points;
            const auto to = [&](std::size_t i, int pen) { LINE3(p[3 * i], p[3 * i + 1], p[3 * i + 2] + f.lift, pen); };
            to(0, 0);
            for (auto i = static_cast<std::size_t>(f.step); i < p.size() / 3; i += static_cast<std::size_t>(f.step))
                to(i, f.line_kind);
            to(0, f.line_kind);
        }
    }
    if (f.clipping_off) CLICTL(0);
    BFACEV(0);
    COTIND(f.colour);
    LPSCTL(0);
    ENDPIC();
    RETAIN(0);
}

// A square outlined in colour 5 on colour 3.
FacePicture square_face() {
    FacePicture face;
    face.colour = 3;
    face.outlined = true;
    face.outline_colour = 5;
    face.count = 5;
    const std::array<float, 15> square{0.2f, 0.2f, 0.1f, 0.8f, 0.2f, 0.1f, 0.8f, 0.8f, 0.1f, 0.2f, 0.8f, 0.1f, 0.2f, 0.2f, 0.1f};
    std::copy(square.begin(), square.end(), face.xyz.begin());
    const std::array<int, 5> outline{0, 1, 1, 1, 1};
    std::copy(outline.begin(), outline.end(), face.pens.begin());
    return face;
}

// The square filled solid in colour 4 under its outline.
void fill_square(FacePicture& f) {
    f.filled = true;
    f.fill_colour = 4;
    f.fill_code = 1;
    f.fill_count = 4;
    f.fill_x = {0.2f, 0.8f, 0.8f, 0.2f};
    f.fill_y = {0.2f, 0.2f, 0.8f, 0.8f};
    f.fill_z = {0.1f, 0.1f, 0.1f, 0.1f};
}

// The square's outline given by the square's corners (or by the first N of
// an octagon's corners and mid-side points, going through every STEP-th),
// raised by a lift that is not exact in binary; then CHANGE of the face and
// of its points.
using FaceChange = std::function<void(FacePicture&, std::span<float>)>;
std::function<void(FacePicture&)> round_the_face(const FaceChange& change, std::size_t n = 0, int step = 1) {
    return [change, n, step](FacePicture& f) {
        static std::array<float, 24> points;
        if (n == 0) {
            points = {0.2f, 0.2f, 0.1f, 0.8f, 0.2f, 0.1f, 0.8f, 0.8f, 0.1f, 0.2f, 0.8f, 0.1f};
        } else {
            points = {0.2f, 0.2f, 0.1f, 0.5f, 0.1f, 0.2f, 0.8f, 0.2f, 0.3f, 0.9f, 0.5f, 0.2f,
                      0.8f, 0.8f, 0.1f, 0.5f, 0.9f, 0.2f, 0.2f, 0.8f, 0.3f, 0.1f, 0.5f, 0.2f};
        }
        const std::span<float> used = std::span<float>(points).first(n == 0 ? 12 : 3 * n);
        f.face_points = used;
        f.count = 0;  // unused
        f.step = step;
        f.lift = 0.0012345f;
        f.line_kind = 1;
        change(f, used);
    };
}
// CHANGE of the face alone.
FaceChange face_only(const std::function<void(FacePicture&)>& change) {
    return [change](FacePicture& f, std::span<float>) { change(f); };
}
// Point coordinate AT set to VALUE.
FaceChange point_word(std::size_t at, float value, const std::function<void(FacePicture&)>& change = {}) {
    return [at, value, change](FacePicture& f, std::span<float> points) {
        points[at] = value;
        if (change) change(f);
    };
}

// The filled square, then CHANGE.
std::function<void(FacePicture&)> filled(const std::function<void(FacePicture&)>& change) {
    return [change](FacePicture& f) {
        fill_square(f);
        change(f);
    };
}

struct FaceCase {
    const char* name;
    std::function<void(FacePicture&)> set_up;
    int ident = 7;
    bool ended_alone = false;  // a picture of the face's colour alone, ended through end_face_picture
};

// The case's picture through its calls one after another.
void face_calls(const FaceCase& c, const FacePicture& f) {
    if (!c.ended_alone) {
        face_one_by_one(c.ident, f);
        return;
    }
    BGNPIC(c.ident);
    COTIND(f.colour);
    LPSCTL(0);
    ENDPIC();
    RETAIN(0);
}

// The case's picture through the entries that serve its calls.
void face_entries(const FaceCase& c, const FacePicture& f) {
    begin_face_picture(c.ident);
    if (!c.ended_alone) {
        face_picture(f);
        return;
    }
    COTIND(f.colour);
    end_face_picture();
}

// The face pictures both devices draw: the kernel's usual state and the
// ways a call of the picture can fail or change its course.
std::vector<FaceCase> face_cases() {
    return {
        {"outlined, clipping left off", [](FacePicture&) {}},
        {"outlined inside the window", [](FacePicture&) { WINDW(0.0f, 1.0f, 0.0f, 1.0f); }},
        {"partly outside the window", [](FacePicture& f) { f.xyz[3] = 1.5f; }},
        {"clipping left on", [](FacePicture& f) { f.clipping_off = false; }},
        {"not outlined", [](FacePicture& f) { f.outlined = false; }},
        {"a picture already open", [](FacePicture&) { BGNPIC(2); }},
        {"a colour out of range", [](FacePicture& f) { f.outline_colour = 40000; }},
        {"a picture number out of range", [](FacePicture&) {}, 0},
        {"no device current", [](FacePicture&) { GKSTAT().device_index = 0; }},
        {"a line kind changing", [](FacePicture& f) { f.pens[2] = 3; }},
        {"a software line kind", [](FacePicture& f) { f.pens[2] = 7; }},
        {"moves only", [](FacePicture& f) { f.pens.fill(0); }},
        {"retained, with no picture store", [](FacePicture&) { RETAIN(1); }},
        {"back faces kept before", [](FacePicture&) { BFACEV(1); }},
        {"a viewport to send at the start", [](FacePicture&) { VPORT(0.1f, 0.9f, 0.2f, 0.8f); }},
        {"hidden lines captured, a viewport to forward at the start", [](FacePicture&) {
             NITHID();
             VPORT(0.1f, 0.9f, 0.2f, 0.8f);
         }},
        {"filled", fill_square},
        {"filled inside the window", filled([](FacePicture&) { WINDW(0.0f, 1.0f, 0.0f, 1.0f); })},
        {"filled without a fill colour", filled([](FacePicture& f) { f.fill_colour = -1; })},
        {"filled hollow", filled([](FacePicture& f) { f.fill_code = 2; })},
        {"filled with a hatch", filled([](FacePicture& f) { f.fill_code = 5; })},
        {"filled, with polygon outlines on", filled([](FacePicture&) { GKSTAT().outline_colour = 6; })},
        {"filled, a triangle with its last vertex beyond the window in x", filled([](FacePicture& f) {
             f.fill_count = 3;
             f.fill_x[2] = 1.5f;
         })},
        {"filled, a vertex beyond the window in z", filled([](FacePicture& f) { f.fill_z[1] = 2.0f; })},
        {"filled, a vertex not a number",
         filled([](FacePicture& f) { f.fill_y[3] = std::numeric_limits<float>::quiet_NaN(); })},
        {"filled, too many vertices", filled([](FacePicture& f) { f.fill_count = 9; })},
        {"filled, a fill colour out of range", filled([](FacePicture& f) { f.fill_colour = 40000; })},
        // The outline's run cannot be left at once after the fill's was.
        {"filled, the outline partly outside the window", filled([](FacePicture& f) { f.xyz[3] = 1.5f; })},
        {"filled, a software line kind", filled([](FacePicture& f) { f.pens[2] = 7; })},
        {"filled, the outline starting with a line", filled([](FacePicture& f) { f.pens[0] = 2; })},
        {"filled, moves only", filled([](FacePicture& f) { f.pens.fill(0); })},
        // The outline given by its face.
        {"round its face", round_the_face(face_only([](FacePicture&) {}))},
        {"round its face, inside the window",
         round_the_face(face_only([](FacePicture&) { WINDW(0.0f, 1.0f, 0.0f, 1.0f); }))},
        {"round its face, clipping left on", round_the_face(face_only([](FacePicture& f) { f.clipping_off = false; }))},
        {"round its face of one point", round_the_face(face_only([](FacePicture&) {}), 1)},
        {"round its face of two points", round_the_face(face_only([](FacePicture&) {}), 2)},
        {"round its face, corners and mid-sides", round_the_face(face_only([](FacePicture&) {}), 8, 2)},
        {"round its face, corners and mid-sides of a triangle", round_the_face(face_only([](FacePicture&) {}), 6, 2)},
        {"round its face, every point of eight", round_the_face(face_only([](FacePicture&) {}), 8)},
        {"round its face, a mid-side point it passes by beyond the window", round_the_face(point_word(3, 1.5f), 8, 2)},
        {"round its face, a corner beyond the window", round_the_face(point_word(7, 1.5f), 8, 2)},
        {"round its face, its last point beyond the window", round_the_face(point_word(9, -0.5f))},
        {"round its face, lifted beyond the window", round_the_face(point_word(11, 0.9995f))},
        {"round its face, lifted beyond a flat window's depth",
         round_the_face(point_word(11, 0.9995f, [](FacePicture&) { WINDW(0.0f, 1.0f, 0.0f, 1.0f); }))},
        {"round its face, a point not a number",
         round_the_face(point_word(4, std::numeric_limits<float>::quiet_NaN()))},
        {"round its face, through a transformation", round_the_face(face_only([](FacePicture&) {
             GraphicsKernelState& k = GKSTAT();
             MATIDN(k.matrix);
             k.matrix[12] = 0.05f;
             k.matrix_active = 1;
         }))},
        {"round its face, hidden lines captured", round_the_face(face_only([](FacePicture&) { NITHID(); }))},
        {"round its face, lines of kind 5", round_the_face(face_only([](FacePicture& f) { f.line_kind = 5; }))},
        {"round its face, a software line kind", round_the_face(face_only([](FacePicture& f) { f.line_kind = 7; }))},
        {"round its face, moves only", round_the_face(face_only([](FacePicture& f) { f.line_kind = 0; }))},
        {"round its face, a pen below 0", round_the_face(face_only([](FacePicture& f) { f.line_kind = -1; }))},
        {"round its face, a colour out of range",
         round_the_face(face_only([](FacePicture& f) { f.outline_colour = 40000; }))},
        {"round its face, no device current",
         round_the_face(face_only([](FacePicture&) { GKSTAT().device_index = 0; }))},
        {"round its face, filled", round_the_face(face_only(fill_square))},
        {"round its face, filled, moves only",
         round_the_face(face_only(filled([](FacePicture& f) { f.line_kind = 0; })))},
        {"round its face, filled, a corner beyond the window", round_the_face(point_word(3, 1.5f, fill_square))},
        {"ended alone", [](FacePicture&) {}, 7, true},
        {"ended alone, a picture already open", [](FacePicture&) { BGNPIC(2); }, 7, true},
        {"ended alone, retained with no picture store", [](FacePicture&) { RETAIN(1); }, 7, true},
        {"ended alone, no device current", [](FacePicture&) { GKSTAT().device_index = 0; }, 7, true},
        {"ended alone, a picture number out of range", [](FacePicture&) {}, 0, true},
    };
}

// No window, viewport, transformation or hidden-line capture left from a
// case before: as at INITIAL.
void reset_view(const GraphicsKernelState& initial) {
    GraphicsKernelState& k = GKSTAT();
    k.matrix = initial.matrix;
    k.matrix_active = initial.matrix_active;
    k.window_dimension = initial.window_dimension;
    k.window_limits = initial.window_limits;
    k.window_sizes = initial.window_sizes;
    k.viewport_dimension = initial.viewport_dimension;
    k.viewport_sizes = initial.viewport_sizes;
    k.hidden_capture = 0;
}

// Every word of the order block.
std::vector<std::int32_t> block_words() {
    const GraphicsOrderBlock& o = GORDER();
    std::vector<std::int32_t> words{o.status, o.length, o.word, o.control};
    words.insert(words.end(), o.params.begin(), o.params.end());
    words.insert(words.end(), o.control_params.begin(), o.control_params.end());
    return words;
}

void LinePipeline::expect_entries_send_as_calls(const std::vector<EntryCase>& cases) {
    constexpr int kOtherSlot = 58;  // device type 90
    testing_support::record_slot(kOtherSlot);
    NITDEV(90);
    SELDEV(72);
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    const auto outcome = [&] {
        LineOutcome o = kernel_outcome(reports);
        o.logged = logged;
        std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> other;
        for (const DriverCall& c : calls()) other.emplace_back(c.function == 4 ? c.control : c.word, c.params);
        return std::make_tuple(o, k.picture, k.picture_message, k.colour_index, k.lpsctl, k.retain, k.pick_depth,
                               k.device_index, s.current_slot, other, HIDSTO().back_face_removal,
                               HIDSTO().forward_factor, HIDSTO().forward_offset);
    };
    set_driver_entry(kScreenSlot, logging_driver);
    ENDPIC();
    const int device = k.device_index;
    const auto default_hook = on_error;
    const GraphicsKernelState initial = k;
    for (const EntryCase& c : cases) {
        at_each_order(20, device, [&](const std::string& odd) {
            const std::string name = c.name + odd;
            if (k.picture != 0) ENDPIC();
            RETAIN(0);
            s.current_slot = kScreenSlot;
            s.current_type = 72;
            on_error = default_hook;
            reset_view(initial);
            c.set_up();
            const GraphicsKernelState start = k;
            const GraphicsSlots slots = s;
            const int back_faces = HIDSTO().back_face_removal;
            const auto forward = std::make_pair(HIDSTO().forward_factor, HIDSTO().forward_offset);
            // Words an order of fewer parameters leaves in the block are logged too.
            const GraphicsOrderBlock block = GORDER();
            logged.clear();
            reports.clear();
            calls().clear();
            c.one_by_one();
            const auto expected = outcome();
            if (odd_order > std::get<0>(expected).logged.size()) return;

            k = start;
            s = slots;
            HIDSTO().back_face_removal = back_faces;
            std::tie(HIDSTO().forward_factor, HIDSTO().forward_offset) = forward;
            GORDER() = block;
            logged.clear();
            reports.clear();
            calls().clear();
            c.at_once();
            EXPECT_TRUE(outcome() == expected) << name;
        });
    }
}

// The polygon clipper's plane, as CLPSID sees a point beyond each side.
int clipper_plane() {
    const std::array<std::array<float, 3>, 6> beyond{{{-1.0f, 0.5f, 0.5f},
                                                      {2.0f, 0.5f, 0.5f},
                                                      {0.5f, -1.0f, 0.5f},
                                                      {0.5f, 2.0f, 0.5f},
                                                      {0.5f, 0.5f, -1.0f},
                                                      {0.5f, 0.5f, 2.0f}}};
    int sides = 0;
    for (std::size_t i = 0; i < beyond.size(); ++i)
        sides |= CLPSID(beyond[i][0], beyond[i][1], beyond[i][2], 1.0f) << i;
    return sides;
}

// A polygon beyond the window's right side leaves the clipper at a plane
// other than the first, where a polygon inside leaves it.
void clipper_elsewhere() {
    GraphicsKernelState& k = GKSTAT();
    const int capture = k.hidden_capture;
    k.hidden_capture = 0;  // the polygon to the clipper, not to the hidden-line store
    if (k.picture == 0) BGNPIC(1);
    CLICTL(1);
    const std::array<float, 4> x{1.5f, 2.5f, 2.5f, 1.5f}, y{0.5f, 0.5f, 0.7f, 0.7f}, z{0.1f, 0.1f, 0.1f, 0.1f};
    POLY3(x, y, z, 4, 1);
    EXPECT_NE(clipper_plane(), 1);
    CLICTL(0);
    ENDPIC();
    k.hidden_capture = capture;
}

void LinePipeline::expect_entries_leave_as_calls(const std::vector<EntryCase>& cases) {
    GraphicsKernelState& k = GKSTAT();
    GraphicsSlots& s = GDEVSL();
    const int device = k.device_index;
    const GraphicsSlots device_slots = s;
    // The orders another device current for a while (an error hook selects it) is handed.
    const auto other_device = [&] {
        std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> other;
        for (const DriverCall& c : calls()) other.emplace_back(c.function == 4 ? c.control : c.word, c.params);
        return other;
    };
    const auto outcome = [&] {
        return std::make_tuple(kernel_outcome(reports), block_words(), k.picture, k.picture_message, k.colour_index,
                               k.lpsctl, k.retain, k.pick_depth, HIDSTO().back_face_removal, clipper_plane(),
                               HIDSTO().forward_factor, HIDSTO().forward_offset, HIDSTO().line_count,
                               HIDSTO().previous, other_device(), k.device_index, s.current_slot);
    };
    const GraphicsKernelState initial = k;
    const auto default_hook = on_error;
    for (const EntryCase& c : cases) {
        k.outline_colour = -1;
        reset_view(initial);
        on_error = default_hook;
        clipper_elsewhere();
        RETAIN(0);
        c.set_up();
        const GraphicsKernelState start = k;
        const GraphicsSlots slots = s;
        const GraphicsOrderBlock block = GORDER();
        // What the face's calls change of the hidden-line store.
        const auto hidden_words = [] {
            HiddenLineStore& h = HIDSTO();
            return std::tie(h.back_face_removal, h.forward_factor, h.forward_offset, h.line_count, h.previous);
        };
        const auto hidden = std::make_tuple(HIDSTO().back_face_removal, HIDSTO().forward_factor,
                                            HIDSTO().forward_offset, HIDSTO().line_count, HIDSTO().previous);
        reports.clear();
        calls().clear();
        c.one_by_one();
        const auto one_by_one = outcome();

        const auto hook = on_error;
        on_error = default_hook;
        clipper_elsewhere();
        on_error = hook;
        k = start;
        s = slots;
        GORDER() = block;
        hidden_words() = hidden;
        reports.clear();
        calls().clear();
        c.at_once();
        EXPECT_TRUE(outcome() == one_by_one) << c.name;
        if (k.picture > 0) ENDPIC();
        k.device_index = device;
        s.current_slot = device_slots.current_slot;
        s.current_type = device_slots.current_type;
    }
    on_error = default_hook;
}

// The face cases as entry cases, drawing F.
std::vector<EntryCase> face_entry_cases(const std::vector<FaceCase>& cases, FacePicture& f) {
    std::vector<EntryCase> entries;
    for (const FaceCase& c : cases) {
        entries.push_back({c.name,
                           [&f, c] {
                               f = square_face();
                               c.set_up(f);
                           },
                           [&f, c] { face_calls(c, f); }, [&f, c] { face_entries(c, f); }});
    }
    return entries;
}

// A face's picture served through its two entries must give the device what its
// calls one after another give, also when an entry check fails.
TEST_F(LinePipeline, AFacePictureSendsWhatItsCallsSend) {
    std::vector<FaceCase> cases = face_cases();
    cases.push_back({"an error hook selecting another device", [this](FacePicture& f) {
                         f.outline_colour = 40000;  // a range error
                         select_other_device_at_range_error();
                     }});
    FacePicture f;
    expect_entries_send_as_calls(face_entry_cases(cases, f));
}

// Where the dummy device's runs start: inside a picture, after a line of
// kind 4 whose order stands in the block with the status a refusal by
// another device leaves.
void start_a_run() {
    if (GKSTAT().picture == 0) BGNPIC(1);
    LINE3(0.5f, 0.5f, 0.5f, 0);
    LINE3(0.6f, 0.5f, 0.5f, 4);
    GORDER().status = 2;
}

// On the dummy device no driver sees an order: a run and a face's picture
// leave at once what their calls one after another leave, the state, the
// report words and every word of the order block.
TEST_F(LinePipeline, OnTheDummyDeviceRunsAndFacesLeaveWhatTheirCallsLeave) {
    GraphicsKernelState& k = GKSTAT();
    ENDPIC();
    NITDEV(1);  // the dummy device
    ASSERT_EQ(GDEVSL().current_slot, 2);
    const auto outcome = [&] {
        return std::make_tuple(kernel_outcome(reports), block_words(), k.picture, k.picture_message, k.colour_index,
                               k.lpsctl, k.retain, HIDSTO().back_face_removal);
    };
    // Runs of a face's outline, its lines and moves mixed.
    struct RunCase {
        const char* name;
        std::function<void()> set_up;
        std::vector<int> pens;
    };
    const std::vector<float> inside{0.2f, 0.2f, 0.1f, 0.8f, 0.2f, 0.1f, 0.8f, 0.8f, 0.1f, 0.2f, 0.8f, 0.1f, 0.2f, 0.2f, 0.1f};
    const auto clipped = [] {
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        CLICTL(1);
    };
    const std::vector<RunCase> runs{
        {"an outline", [] {}, {0, 1, 1, 1, 1}},
        {"an outline, clipped", clipped, {0, 1, 1, 1, 1}},
        {"starting with a line, clipped", clipped, {1, 0, 2, 2, 0}},
        {"starting with a line from a position outside, clipped",
         [&] {
             clipped();
             k.transformed = {3.0f, 0.5f, 0.5f, 1.0f};
         },
         {1, 0, 0, 0, 0}},
        {"the last point outside, clipped",
         [&] {
             WINDW(0.0f, 1.0f, 0.3f, 1.0f);
             CLICTL(1);
         },
         {0, 1, 1, 1, 1}},
        {"a software line kind", [] {}, {0, 1, 7, 1, 1}},
        {"starting with a line from the position left unsent", [&k] { k.position_unsent = 1; }, {1, 1, 0, 3, 1}},
        {"line kinds changing", [] {}, {0, 3, 3, 1, 5}},
        {"ending with moves", [] {}, {0, 1, 1, 0, 0}},
        {"moves only", [] {}, {0, 0, 0, 0, 0}},
        {"lines only, from the position sent", [] {}, {2, 2, 2, 2, 2}},
        {"a line from the position, then moves, clipped", clipped, {1, 0, 0, 0, 0}},
        {"moves and lines taking turns", [] {}, {0, 1, 0, 2, 0}},
    };
    const GraphicsKernelState before_runs = k;
    for (const RunCase& c : runs) {
        start_a_run();
        c.set_up();
        const GraphicsKernelState start = k;
        const GraphicsOrderBlock block = GORDER();
        reports.clear();
        for (std::size_t i = 0; i < c.pens.size(); ++i) LINE3(inside[3 * i], inside[3 * i + 1], inside[3 * i + 2], c.pens[i]);
        const auto one_by_one = outcome();

        k = start;
        GORDER() = block;
        line3_run(inside, c.pens);
        EXPECT_TRUE(outcome() == one_by_one) << c.name;
        CLICTL(0);
    }
    k.window_dimension = before_runs.window_dimension;
    k.window_limits = before_runs.window_limits;
    k.window_sizes = before_runs.window_sizes;
    // An error hook that lets a call go on on another device: the calls
    // after it send their orders there.
    std::vector<FaceCase> cases = face_cases();
    const auto hook = [this](FacePicture&) { select_device_at_error(72); };
    cases.push_back({"a picture number out of range, put right by a hook that selects the screen", hook, 0});
    cases.push_back({"a picture already open, a hook that selects the screen", [this](FacePicture&) {
                         BGNPIC(2);
                         select_device_at_error(72);
                     }});
    cases.push_back({"a colour out of range, put right by a hook that selects the screen", [this](FacePicture& f) {
                         f.outline_colour = 40000;
                         select_device_at_error(72);
                     }});
    cases.push_back({"round its face, a picture number out of range, put right by a hook that selects the screen",
                     round_the_face(face_only(hook)), 0});
    FacePicture f;
    expect_entries_leave_as_calls(face_entry_cases(cases, f));
}

// A picture of lines in one colour: its calls one after another, or its
// two entries, with DRAW between.
struct LinePictureCase {
    const char* name;
    std::function<void()> set_up;
    std::function<void()> draw;
    int ident = 7;
    int index = 5;
};

// The line pictures both devices draw: the kernel's usual state and the
// ways a call of the picture can fail or change its course.
std::vector<LinePictureCase> line_picture_cases() {
    const auto lines = [] {
        LINE3(0.2f, 0.2f, 0.1f, 0);
        LINE3(0.8f, 0.2f, 0.1f, 1);
        LINE3(0.8f, 0.8f, 0.1f, 3);
    };
    return {
        {"lines", [] {}, lines},
        {"nothing drawn", [] {}, [] {}},
        {"a picture already open", [] { BGNPIC(2); }, lines},
        {"a colour out of range", [] {}, lines, 7, 40000},
        {"a picture number out of range", [] {}, lines, 0},
        {"no device current", [] { GKSTAT().device_index = 0; }, lines},
        {"retained, with no picture store", [] { RETAIN(1); }, lines},
        {"a pick name left open", [] {}, [lines] {
             lines();
             BGNNAM(5);
         }},
        {"a thick line pending", [] {}, [] {
             LPHOTD(6, 0.01f, 0.004f);
             LINE3(0.2f, 0.2f, 0.1f, 0);
             LINE3(0.8f, 0.2f, 0.1f, 6);
             LINE3(0.8f, 0.8f, 0.1f, 6);
         }},
    };
}

// The line picture cases as entry cases; each starts with plain lines for pen 6.
std::vector<EntryCase> line_picture_entry_cases(const std::vector<LinePictureCase>& cases) {
    std::vector<EntryCase> entries;
    for (const LinePictureCase& c : cases) {
        entries.push_back({c.name,
                           [c] {
                               LPHOTD(6, 0.0f, 0.0f);
                               c.set_up();
                           },
                           [c] {
                               BGNPIC(c.ident);
                               COTIND(c.index);
                               c.draw();
                               LPSCTL(0);
                               ENDPIC();
                               RETAIN(0);
                           },
                           [c] {
                               begin_line_picture(c.ident, c.index);
                               c.draw();
                               end_face_picture();
                           }});
    }
    return entries;
}

// A line picture served through its two entries must give the device what
// its calls one after another give, also when an entry check fails.
TEST_F(LinePipeline, ALinePictureSendsWhatItsCallsSend) {
    std::vector<LinePictureCase> cases = line_picture_cases();
    cases.push_back({"an error hook selecting another device", [this] { select_other_device_at_range_error(); },
                     [] { LINE3(0.8f, 0.2f, 0.1f, 1); }, 7, 40000});
    expect_entries_send_as_calls(line_picture_entry_cases(cases));
}

// A point seen through the matrix M (by columns) as a drawer sees a model
// point: each coordinate's four terms summed in column order.
std::array<float, 3> seen_through(const std::array<float, 16>& M, const float* p) {
    std::array<float, 3> q{};
    for (std::size_t r = 0; r < 3; ++r) q[r] = M[r] * p[0] + M[4 + r] * p[1] + M[8 + r] * p[2] + M[12 + r];
    return q;
}

// On the dummy device a line picture's entries, and a run of model points
// seen through a matrix, leave at once what their calls leave: the state,
// the report words and every word of the order block. A run the library
// cannot leave so does nothing and says so.
TEST_F(LinePipeline, OnTheDummyDeviceLinePicturesAndSeenRunsLeaveWhatTheirCallsLeave) {
    GraphicsKernelState& k = GKSTAT();
    ENDPIC();
    NITDEV(1);  // the dummy device
    ASSERT_EQ(GDEVSL().current_slot, 2);
    std::vector<LinePictureCase> cases = line_picture_cases();
    const auto line = [] { LINE3(0.8f, 0.2f, 0.1f, 1); };
    cases.push_back({"a colour out of range, put right by a hook that selects the screen",
                     [this] { select_device_at_error(72); }, line, 7, 40000});
    cases.push_back({"a picture number out of range, put right by a hook that selects the screen",
                     [this] { select_device_at_error(72); }, line, 0});
    expect_entries_leave_as_calls(line_picture_entry_cases(cases));
    LPHOTD(6, 0.0f, 0.0f);
    const auto outcome = [&] {
        return std::make_tuple(kernel_outcome(reports), block_words(), k.picture, k.picture_message, k.colour_index,
                               k.lpsctl, k.retain, k.pick_depth);
    };

    // Every term of each sum inexact: only the column order gives the bits.
    const std::array<float, 16> m{0.7f, -0.31f, 0.123f, 0.0f, 0.29f, 0.61f, -0.47f, 0.0f,
                                  -0.13f, 0.83f, 0.57f, 0.0f, 0.3f, 0.17f, -0.9f, 1.0f};
    const std::vector<float> points{0.2f, 0.3f, 0.1f, 0.8f, 0.25f, 0.15f, 0.7f, 0.9f, -0.2f,
                                    0.1f, 0.6f, 0.3f, 0.45f, 0.55f, 0.05f, 0.3f, 0.35f, 0.4f};
    struct RunCase {
        const char* name;
        std::function<void()> set_up;
        std::vector<int> pens;
        bool at_once = true;  // false: the library cannot leave the run at once
    };
    const std::vector<RunCase> runs{
        {"an outline", [] {}, {0, 1, 1, 1, 1, 1}},
        {"lines from the position left unsent", [&k] { k.position_unsent = 1; }, {1, 1, 0, 3, 1, 1}},
        {"lines from the position sent", [] {}, {1, 2, 0, 2, 2, 0}},
        {"lines only, from the position sent", [] {}, {1, 1, 1, 1, 1, 1}},
        {"lines only, from the position left unsent", [&k] { k.position_unsent = 1; }, {1, 1, 1, 1, 1, 1}},
        {"lines only, from a position with w 2",
         [&k] {
             k.position_unsent = 1;
             k.transformed = {0.4f, 0.7f, 0.1f, 2.0f};
         },
         {1, 1, 1, 1, 1, 1}},
        {"a move between lines", [] {}, {0, 1, 0, 1, 1, 0}},
        {"ending with moves", [] {}, {0, 1, 1, 0, 0, 0}},
        {"moves only", [] {}, {0, 0, 0, 0, 0, 0}},
        {"line kinds changing", [] {}, {0, 3, 3, 1, 5, 4}},
        {"one line", [] {}, {3}},
        {"clipping on", [] { CLICTL(1); }, {0, 1, 1, 1, 1, 1}, false},
        {"a software line kind", [] {}, {0, 1, 7, 1, 1, 1}, false},
        {"a pen below 0", [] {}, {0, 1, -1, 1, 1, 1}, false},
        {"a matrix active",
         [&k] {
             MATIDN(k.matrix);
             k.matrix_active = 1;
         },
         {0, 1, 1, 1, 1, 1}, false},
        {"outside a picture", [] { ENDPIC(); }, {0, 1, 1, 1, 1, 1}, false},
        {"no points", [] {}, {}, false},
    };
    for (const RunCase& c : runs) {
        start_a_run();
        c.set_up();
        const GraphicsKernelState start = k;
        const GraphicsOrderBlock block = GORDER();
        reports.clear();
        std::array<float, 3> last{};
        for (std::size_t i = 0; i < c.pens.size(); ++i) {
            last = seen_through(m, &points[3 * i]);
            LINE3(last[0], last[1], last[2], c.pens[i]);
        }
        const auto one_by_one = outcome();

        k = start;
        GORDER() = block;
        const auto untouched = outcome();
        std::array<float, 3> seen_last{-9.0f, -9.0f, -9.0f};
        const bool at_once = quiet_seen_run(m, std::span<const float>(points).first(3 * c.pens.size()), c.pens, seen_last);
        EXPECT_EQ(at_once, c.at_once) << c.name;
        if (c.at_once) {
            EXPECT_TRUE(outcome() == one_by_one) << c.name;
            using Bits = std::array<std::uint32_t, 3>;
            EXPECT_EQ(std::bit_cast<Bits>(seen_last), std::bit_cast<Bits>(last)) << c.name;
        } else {
            EXPECT_TRUE(outcome() == untouched) << c.name;
        }
        k.matrix_active = 0;
        CLICTL(0);
    }

    // Elsewhere than on the dummy device a run is left to the caller.
    SELDEV(72);
    if (k.picture == 0) BGNPIC(1);
    std::array<float, 3> seen_last{};
    EXPECT_FALSE(quiet_seen_run(m, std::span<const float>(points).first(6), std::vector<int>{0, 1}, seen_last));
}

TEST_F(LinePipeline, LineWidthInTenths) {
    struct Case {
        float width;
        int sent;  // -1: error 011
    };
    for (const Case c : {Case{0.04f, 0}, Case{25.54f, 255}, Case{25.56f, -1}, Case{-0.2f, -1}, Case{1.0f, 10},
                         Case{1.0e30f, -1}}) {
        calls().clear();
        reports.clear();
        LINWID(c.width);
        if (c.sent < 0) {
            EXPECT_EQ(errors(), std::vector<int>{11}) << c.width;
            EXPECT_EQ(reports[0][2], 1) << c.width;
            EXPECT_EQ(trace(), Trace{"c71"}) << c.width;  // the update before the report
        } else {
            ASSERT_EQ(trace(), Trace{"o12/2"}) << c.width;
            EXPECT_EQ(calls()[0].argument(), c.sent) << c.width;
        }
    }
    std::array<int, 7> ints{};
    ints.fill(-9);
    std::array<float, 2> reals{};
    DATATR(ints, 7, reals, 2);
    EXPECT_EQ(ints, (std::array<int, 7>{0, 0, 0, 1, 1, -9, -9}));
    EXPECT_EQ(reals[0], 0.5f);
    EXPECT_EQ(reals[1], 1.0f);
    // A new picture starts with width 1.0 again.
    LINWID(2.0f);
    ENDPIC();
    BGNPIC(2);
    DATATR(ints, 5, reals, 2);
    EXPECT_EQ(reals[1], 1.0f);
}

TEST_F(LinePipeline, ColourIndexOrGreyLevel) {
    COTIND(5);
    ASSERT_EQ(trace(), Trace{"o11/0"});
    EXPECT_EQ(calls()[0].argument(), 1);
    EXPECT_EQ(calls()[0].params[0], 5);

    // A device without colour table gets grey levels; indices above 7 count as 1.
    ENDPIC();
    RLSDEV(72);
    driver_record().open_answer = {0, 0, 0};
    NITDEV(72);
    BGNPIC(1);
    calls().clear();
    COTIND(9);
    COTIND(2);
    ASSERT_EQ(trace(), (Trace{"o8/3", "o8/3"}));
    EXPECT_EQ(calls()[0].argument(), 0);
    EXPECT_EQ(calls()[1].argument(), 60);
    std::array<int, 5> ints{};
    std::array<float, 1> reals{};
    DATATR(ints, 5, reals, 0);
    EXPECT_EQ(ints[4], 2);
    COTIND(32768);
    EXPECT_EQ(errors(), std::vector<int>{11});
}

}  // namespace
}  // namespace vantel::line_pipeline_test
