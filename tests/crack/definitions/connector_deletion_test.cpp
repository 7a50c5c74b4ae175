// Tests of DELETE CONNECTOR: the refusals that keep the parts' order (thread,
// pin, box), the geometry of the axisymmetric and the 3D model removed with
// the records, and the user's items that stay whatever their names.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_deletion.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class ConnectorDeletion : public testing_support::CrackFixture {
protected:
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    static std::vector<std::string> thread_answers(const char* model) {
        return {model, "THREAD", "1", "0", "SPLITPOINT", "BREAKPOINT", "2", "1", "SPLITPOINT", "BREAKPOINT",
                "2.5", "1.5", "TOPPOINT", "BREAKPOINT", "3", "1", "SPLITPOINT", "BREAKPOINT", "4", "0",
                "SPLITPOINT", "BREAKPOINT", "5", "0", "ENDPOINT"};
    }
    // The thread and an axisymmetric pin of three turns (z 0 to 30).
    void axisymmetric_pin() {
        std::vector<std::string> a = thread_answers("AXISYMMETRIC-MODEL");
        a.insert(a.end(), {"PIN", "50", "50", "60", "60", "0", "30", "10", "PIN", "NO-CUT", "2", "1", "1", "1", "1",
                           "1", "2", "2", "END"});
        input(a);
        COMCNC();
    }
    bool logged(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }
    static int part(int kind, int model) {
        int ip = NONE();
        FNDCNC(kind, model, ip);
        return ip;
    }
};

// With no connector ALL and THREAD end the command with their messages.
TEST_F(ConnectorDeletion, NothingToDelete) {
    for (const char* answer : {"ALL", "THREAD"}) {
        input({"AXISYMMETRIC-MODEL", answer, "PIN"});
        const std::size_t from = log().size();
        DLMGEO();
        EXPECT_TRUE(logged(from, std::string(answer) == "ALL" ? "CONNECTOR IS NOT CREATED" : "THREAD IS NOT CREATED."))
            << answer;
        EXPECT_FALSE(logged(from, "PIN IS NOT CREATED")) << answer;  // the command ended
    }
}

// Thread and pin, no box: BOX and THREAD are refused, PIN takes the pin's
// records and generated geometry and offers THREAD, which takes the thread.
// The user's point PUSER and the user's P-named point PQ stay; so does the
// generated point a user's line ends on.
TEST_F(ConnectorDeletion, PinThenThreadOfTheAxisymmetricModel) {
    const int user = point("PUSER", 5, 5, 0);
    const int named_like_pin = point("PQ", 7, 7, 0);
    axisymmetric_pin();
    const int pin = part(1, 2);
    ASSERT_NE(pin, NONE());
    const int held = find("PP1011", 120);
    ASSERT_NE(held, NONE());
    const int user_line = line("USERLINE", held, user);
    input({"AXISYMMETRIC-MODEL", "BOX", "THREAD", "PIN", "THREAD"});
    const std::size_t from = log().size();
    DLMGEO();
    EXPECT_TRUE(logged(from, "BOX IS NOT CREATED"));
    EXPECT_TRUE(logged(from, "PIN CREATED.THREAD CAN NOT BE DELETED"));
    EXPECT_EQ(part(1, 2), NONE());
    EXPECT_EQ(part(3, 0), NONE());
    for (const char* name : {"PP1021", "PP1053", "PJ1111", "PJ1124", "PI1181", "PG1401", "PP1413"}) {
        int item = NONE(), type = 0;
        FNDNAM(name, 6, item, type);
        EXPECT_EQ(item, NONE()) << name;
    }
    EXPECT_EQ(find("PUSER", 120), user);
    EXPECT_EQ(find("PQ", 120), named_like_pin);
    EXPECT_EQ(find("USERLINE", 130), user_line);
    EXPECT_EQ(find("PP1011", 120), held);
}

// A pin of the other model kind sends the model choice back with that kind
// offered: the empty answer then takes the axisymmetric pin.
TEST_F(ConnectorDeletion, OtherModelKindIsSentBack) {
    axisymmetric_pin();
    input({"3D-MODEL", "", "PIN", "END"});
    const std::size_t from = log().size();
    DLMGEO();
    EXPECT_TRUE(logged(from, "CONNECTOR THIS MODEL TYPE IS NOT CREATED"));
    EXPECT_EQ(part(1, 2), NONE());
    EXPECT_NE(part(3, 0), NONE());
}

// A pin whose set holds no generated geometry loses its records, with a
// message; nothing else is touched.
TEST_F(ConnectorDeletion, PinWithoutGeneratedGeometry) {
    const int user = point("PUSER", 5, 5, 0);
    int pin = NONE(), status = 0;
    NEWCON(1, pin, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 2> shapes{NONE(), NONE()};
    PCNDAT(pin, "P", 1, 2, 0.0f, 100.0f, 50.0f, 60.0f, 50.0f, 60.0f, NONE(), shapes);
    input({"AXISYMMETRIC-MODEL", "PIN", "END"});
    const std::size_t from = log().size();
    DLMGEO();
    EXPECT_TRUE(logged(from, "NO GENERATED GEOMETRY OF THE PIN FOUND."));
    EXPECT_EQ(part(1, 2), NONE());
    EXPECT_EQ(find("PUSER", 120), user);
}

// ALL of a 3D thread, pin and box: the records, the bodies and every
// surface, line and point the generators made go, the tubes' too.
TEST_F(ConnectorDeletion, AllOfThe3DModel) {
    std::vector<std::string> a = thread_answers("3D-MODEL");
    a.insert(a.end(), {"PIN", "50", "50", "60", "60", "0", "30", "1", "10", "BOX", "ABRUPT", "NO-CUT", "2", "4", "1",
                       "1", "1", "1", "1", "2", "2", "END"});
    input(a);
    COMCNC();
    input({"3D-MODEL", "BOX", "70", "70", "NO-CUT", "3", "1", "END"});
    COMCNC();
    ASSERT_NE(part(2, 1), NONE());
    const int tubes_before = [] {
        int count = 0, newest = NONE(), pin = NONE();
        FNDCNC(1, 1, pin);
        GCNCTB(pin, count, newest);
        return count;
    }();
    EXPECT_GT(tubes_before, 0);
    input({"3D-MODEL", "ALL"});
    DLMGEO();
    for (const int kind : {1, 2, 3, 4}) EXPECT_EQ(part(kind, kind == 3 ? 0 : 1), NONE()) << kind;
    for (const int type : {120, 130, 140, 150}) {
        int n = 0;
        ANTDAT(type, n);
        // The two axis points of the part and of each tube's cones stay.
        if (type == 120) EXPECT_LE(n, 8) << type;
        else EXPECT_EQ(n, 0) << type;
    }
}

}  // namespace
}  // namespace vantel
