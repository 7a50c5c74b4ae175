// Tests of CREATE CONNECTOR on the stored records: the pin as the dialogue
// leaves it (dimensions, counts, thread layout, shapes and sets), and the
// box that takes the pin over.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/crack_helpers.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class ConnectorCommand : public testing_support::CrackFixture {
protected:
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    static std::vector<std::string> thread_answers() {
        return {"3D-MODEL", "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT", "BREAKPOINT",
                "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0", "SPLITPOINT",
                "BREAKPOINT", "5", "0", "ENDPOINT"};
    }
    static std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    struct Part {
        std::string letter;
        int model = 0, csys = -1;
        std::array<float, 6> geometry{};  // z start, z end, radius A start, B start, A end, B end
        std::array<int, 2> shapes{};
        float extension = 0, remainder = 0, plen = 0;
        int thread = -1, threads = 0, end_shape = 0;
        std::array<int, 3> grid{};
        std::array<int, 9> counts{};
    };
    static Part part(int kind) {
        Part p;
        int ip = NONE();
        FNDCNC(kind, 1, ip);
        EXPECT_NE(ip, NONE()) << kind;
        if (ip == NONE()) return p;
        auto& g = p.geometry;
        GCNDAT(ip, p.letter, p.model, g[0], g[1], g[2], g[3], g[4], g[5], p.csys, p.shapes);
        std::array<int, 30> placed{};
        GCNPAR(ip, p.extension, p.remainder, p.thread, p.plen, p.threads, p.end_shape, placed);
        GCNGRD(ip, p.grid[0], p.grid[1], p.grid[2]);
        GCNNUM(ip, p.counts);
        return p;
    }
};

// Ten turns of pitch 10 over z 0 to 100, one thread, no extensions: the grid
// has 10 + 1 + 1 stations; the counts and shapes are stored as given.
TEST_F(ConnectorCommand, PinIsStoredAsTheDialogueLeftIt) {
    input(with(thread_answers(), {"PIN", "50", "50", "60", "60", "0", "100", "1", "10", "PIN", "ABRUPT", "NO-CUT", "2",
                                  "4", "2", "1", "1", "1", "1", "1", "2"}));
    COMCNC();
    const Part p = part(1);
    EXPECT_EQ(p.letter, "P");
    EXPECT_EQ(p.model, 1);
    EXPECT_EQ(p.geometry, (std::array<float, 6>{0, 100, 50, 60, 50, 60}));
    EXPECT_NE(p.csys, NONE());
    EXPECT_FLOAT_EQ(p.extension, 0.0f);
    EXPECT_NEAR(p.remainder, 0.0f, 1.0e-4f);
    EXPECT_FLOAT_EQ(p.plen, 10.0f);
    EXPECT_EQ(p.threads, 1);
    EXPECT_EQ(p.end_shape, 1);
    EXPECT_EQ(p.grid, (std::array<int, 3>{2 + 2 + 1, 4, 2}));  // E1 + split + E6, circumferential, radial
    EXPECT_EQ(p.counts, (std::array<int, 9>{1, 2, 1, 1, 1, 1, 1, 2, 1}));
    EXPECT_EQ(connector_generation().nk, 12);
    // Slot 1 the inner cone, slot 2 the connector surface of the pin.
    int kind = 0;
    GSHPFL(p.shapes[0], kind);
    EXPECT_EQ(kind, 4);
    GSHPFL(p.shapes[1], kind);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(find("PIN", 170) != NONE(), true);
    EXPECT_EQ(find("CONTACT", 170) != NONE(), true);
}

// The box takes the pin's z range, inner radii raised by the thread height,
// its counts turned round, and the connector surface in slot 1.
TEST_F(ConnectorCommand, BoxTakesThePinOver) {
    input(with(thread_answers(), {"PIN", "50", "50", "60", "60", "0", "100", "1", "10", "BOX", "ABRUPT", "NO-CUT", "2",
                                  "4", "2", "1", "1", "1", "1", "1", "2"}));
    COMCNC();
    const Part pin = part(1);
    EXPECT_GT(pin.extension, 0.0f);  // the longer extension on the box side
    input({"3D-MODEL", "BOX", "70", "70", "NO-CUT", "3", "1"});
    COMCNC();
    const Part box = part(2);
    EXPECT_EQ(box.letter, "B");
    EXPECT_FLOAT_EQ(box.geometry[0], 0.0f);
    EXPECT_FLOAT_EQ(box.geometry[1], 100.0f);
    EXPECT_FLOAT_EQ(box.geometry[2], 70.0f);
    EXPECT_FLOAT_EQ(box.geometry[3], 63.0f);  // 60 + the top height 1.5 scaled by 10 / 5
    EXPECT_EQ(box.csys, pin.csys);
    EXPECT_EQ(box.counts, (std::array<int, 9>{1, 1, 1, 1, 2, 1, 1, 1, 1}));
    int kind = 0;
    GSHPFL(box.shapes[0], kind);
    EXPECT_EQ(kind, 7);
    // The connector surfaces carry their record and part code; a 2 sends the
    // projections to the 3D pin, whose thread the box's surface shares.
    for (const auto& [shape, code] : {std::pair{pin.shapes[1], 1}, std::pair{box.shapes[0], 2}}) {
        int name = NONE(), shape_kind = 0;
        std::array<int, 3> data{};
        std::array<int, 10> items{};
        std::array<float, 10> reals{};
        GSHPP(shape, name, shape_kind, data, items, reals);
        int record = NONE();
        FNDCNC(code, 1, record);
        EXPECT_EQ(data[0], record) << code;
        EXPECT_EQ(data[1], code);
        EXPECT_EQ(items[0], code);
    }
    GSHPFL(box.shapes[1], kind);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(box.grid[2], 3);
}

}  // namespace
}  // namespace vantel
