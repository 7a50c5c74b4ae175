// The interface-file reader: the passes and their stop rules, and models
// written by WRIFEM that come back record for record.
#include "interface/reader/interface_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "crack/definitions/model_extents.h"
#include "frame/settings.h"
#include "interface/interface_reader_fixture.h"
#include "interface/reader/reader_internal.h"
#include "modeldb/instances.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/unfinished_change.h"
#include "picture/core/picture_core.h"

namespace vantel {
namespace {

class InterfaceReaderTest : public testing_support::InterfaceReaderFixture {
protected:
    static void boundary(int node_ptr, std::array<int, 6> codes, int chain = -1) {
        in_selection([&] {
            int record = NONE(), status = -99;
            NEWBND(0, codes, chain, record, status);
            ASSERT_EQ(status, 0);
            PNODIP(node_ptr, 0, 2, record);
        });
    }
};

// A GNODE record: external, internal number, NDOF, ODOF.
testing_support::InterfaceReaderFixture::Line gnode(float nodex, float nodeno, float ndof = 6, float odof = 0) {
    return {"GNODE", {nodex, nodeno, ndof, odof}};
}

TEST_F(InterfaceReaderTest, NodeAndElementModelsComeBackRecordForRecord) {
    expect_round_trip(
        [] {
            std::vector<int> n;
            for (int k = 0; k < 9; ++k) n.push_back(node(100 + k, 0.5F * static_cast<float>(k % 3), -2.0F * static_cast<float>(k / 3), 1.0e-3F * static_cast<float>(k)));
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const auto at = [&](int di, int dj) { return n[static_cast<std::size_t>((j + dj) * 3 + i + di)]; };
                    element(24, 11 + 2 * j + i, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
                }
            }
        },
        "a plate of shells");
    expect_round_trip(
        [] {
            const int n1 = node(1), n2 = node(2, 1), n3 = node(3, 2), n4 = node(4, 3);
            in_selection([&] {
                int status = -99, transformation = NONE(), condition = NONE();
                const std::array<float, 12> reals{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
                NEWTRN(9, reals, transformation, status);
                ASSERT_EQ(status, 0);
                PNODIP(n2, 0, 3, transformation);
                const std::array<float, 6> masses{0, 12.5F, 0, 0, 3.0e-3F, 0};
                PNODXY(n1, masses);
                const std::array<float, 6> velocity{1.5F, 0, -2.5F, 0, 0, 0.125F};
                NEWICO(11, 2, velocity, condition, status);
                PNODIP(n3, 0, 136, condition);
            });
            boundary(n1, {1, 1, 1, 1, 1, 1});
            boundary(n3, {0, 0, 0, -1, -1, -1});
            int chain = NONE();
            in_selection([&] {
                const std::array<int, 1> refs{n1};
                const std::array<int, 1> kinds{10};
                int status = -99;
                PDPRVA(chain, 1, n4, 10, refs, kinds, 1, 0.75F, 3, 5, status);
                ASSERT_EQ(status, 0);
            });
            boundary(n4, {0, 0, 3, 0, 0, 0}, chain);
            element(15, 1, {n1, n2});
            element(15, 2, {n3, n4});
        },
        "masses, a transformation, boundary codes, an initial velocity and a dependency");
}

TEST_F(InterfaceReaderTest, PassesAreShownAndCountedAndTheSummaryEndsTheRead) {
    std::vector<Line> records{gnode(11, 1), gnode(12, 2, 3, 123), {"GCOORD", {1, 1, 2, 3}}, {"GCOORD", {2, 4, 5, 6}}};
    make_model_file(records);
    const ReadResult r = read_made();
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.abort, 0);
    // No MORSSOL: the passes shown are 1, 2 and 3.
    for (const char* pass : {"READING PASS   1", "READING PASS   2", "READING PASS   3"}) EXPECT_EQ(messages(pass), 1) << pass;
    EXPECT_EQ(messages("READING PASS   4"), 0);
    EXPECT_EQ(messages("        2 NODES READ"), 1);
    EXPECT_EQ(messages("        0 BASIC ELEMENTS READ"), 1);
    EXPECT_EQ(messages("        0 LOAD CASES READ"), 1);
    ASSERT_EQ(node_count(), 2);
    float xyz[3] = {};
    const int second = node_numbered(2);
    in_selection([&] { GNODXZ(second, xyz); });
    EXPECT_EQ(xyz[0], 4.0F);
    EXPECT_EQ(xyz[2], 6.0F);
    // NDOF 3 with ODOF 123: the rotations are absent.
    int boundary_record = NONE();
    std::array<int, 6> codes{};
    in_selection([&] {
        GNODIP(second, 0, 2, boundary_record);
        int number = 0, reference = 0;
        GBNDDT(boundary_record, number, codes, reference);
    });
    EXPECT_EQ(codes, (std::array<int, 6>{0, 0, 0, -1, -1, -1}));
}

TEST_F(InterfaceReaderTest, StopRulesAndWhatTheyLeave) {
    struct Case {
        const char* what;
        std::vector<Line> records;
        int isup;
        int ok, abort;
        const char* message;
        int nodes;  // nodes in superelement 1 after the read
    };
    const std::vector<Case> cases = {
        {"first record not IDENT", {gnode(1, 1), {"IEND", {0}}}, 1, 0, 1, "FIRST CARD IS NOT \"IDENT\" CARD", 0},
        {"level 2", {{"IDENT", {2, 1, 3}}, {"IEND", {0}}}, 1, 0, 1, "NOT FIRST LEVEL SUPER ELEMENT", 0},
        {"superelement 3 read as 2", {{"IDENT", {1, 3, 3}}, {"IEND", {0}}}, 2, 0, 1, "NOT CORRESONDING SUPER ELEMENT TYPE", 0},
        {"huge level", {{"IDENT", {3.0e38F, 1, 3}}, {"IEND", {0}}}, 1, 0, 1, "NOT FIRST LEVEL SUPER ELEMENT", 0},
        {"no IEND", {{"IDENT", {1, 1, 3}}, gnode(5, 1)}, 1, 0, 1, "UNEXPECTED END-OF-FILE", 1},
        {"only IDENT", {{"IDENT", {1, 1, 3}}}, 1, 0, 1, "UNEXPECTED END-OF-FILE", 0},
        {"a second IDENT", {{"IDENT", {1, 1, 3}}, gnode(5, 1), {"IDENT", {1, 1, 3}}, {"IEND", {0}}}, 1, 1, 0,
         "MORE THAN ONE \"IDENT\" CARD", 1},
        {"the same external number twice",
         {{"IDENT", {1, 1, 3}}, gnode(5, 1), gnode(5, 2), {"IEND", {0}}}, 1, 1, 0, "Reading of superelement stopped.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        make_file(c.records);
        const int before = messages(c.message);
        const ReadResult r = read_made(true, c.isup);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.abort, c.abort);
        EXPECT_EQ(messages(c.message), before + 1);
        EXPECT_EQ(node_count(), c.nodes);
    }
}

TEST_F(InterfaceReaderTest, UnknownNamesProgressAndMessageNineOnce) {
    std::vector<Line> records{{"XYZZY", {1}}};
    for (int k = 1; k <= 401; ++k) records.push_back(gnode(static_cast<float>(k), static_cast<float>(k)));
    records.push_back({"AMDMASS", {1}});
    records.push_back({"AMDMASS", {2}});
    make_model_file(records);
    const ReadResult r = read_made();
    EXPECT_EQ(r.ok, 1);
    // In every pass: the unknown name with its line, 400 records counted (IDENT the first).
    EXPECT_EQ(messages("UNKNOWN IDENTIFIER:    XYZZY"), 3);
    EXPECT_EQ(messages("INTERFACE FILE  LINE NUMBER =          2"), 3);
    EXPECT_EQ(messages("CARDS READ =     400"), 3);
    EXPECT_EQ(messages("CARD NOT INTERPRETED: AMDMASS"), 1);
    EXPECT_EQ(node_count(), 401);
}

// Pass 1 reads the file ahead of what it makes of the records; what a record
// deep in a long run brings (a field that does not convert, a handler's stop,
// an unknown name) still comes after the progress lines and nodes of the
// records before it, and a stop leaves nothing of the records after it.
TEST_F(InterfaceReaderTest, ARecordDeepInTheFileIsMetAfterTheRecordsBeforeIt) {
    constexpr int kNodes = 1500, kAt = 1000;  // the record met stands on line kAt + 1, after IDENT
    struct Case {
        const char* what;
        std::optional<Line> record;  // GNODE kAt replaced by, or
        std::optional<Line> before;  // a record put before it
        const char* field;           // the first value field of line kAt + 1 replaced by, when given
        const char* message;
        int nodes;
        bool stops;
    };
    const std::vector<Case> cases = {
        // The node before it is not made either: its read takes line kAt + 1 as the next header.
        {"a field that does not convert", std::nullopt, std::nullopt, "      NOT A REAL",
         "ERROR READING FROM INPUT INTERFACE FILE", kAt - 2, true},
        {"an external number again", gnode(kAt - 1, kAt), std::nullopt, nullptr, "Reading of superelement stopped.",
         kAt - 1, true},
        {"an unknown name", std::nullopt, Line{"XYZZY", {1}}, nullptr, "UNKNOWN IDENTIFIER:    XYZZY", kNodes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        std::vector<Line> records;
        for (int k = 1; k <= kNodes; ++k) {
            if (k == kAt && c.before) records.push_back(*c.before);
            records.push_back(k == kAt && c.record ? *c.record : gnode(k, k));
        }
        make_model_file(records);
        if (c.field != nullptr) {
            std::vector<std::string> lines;
            {
                std::ifstream in(made_file(true));
                for (std::string line; std::getline(in, line);) lines.push_back(line);
            }
            lines.at(kAt).replace(8, 16, c.field);
            std::ofstream out(made_file(true), std::ios::trunc);
            for (const std::string& line : lines) out << line << '\n';
        }
        const std::size_t from = log().size();
        read_made();
        std::vector<std::string> shown = log();
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(from));
        const auto first = [&shown](const std::string& text) {
            const auto at = std::find_if(shown.begin(), shown.end(),
                                         [&text](const std::string& line) { return line.find(text) != std::string::npos; });
            return at - shown.begin();
        };
        const auto end = static_cast<std::ptrdiff_t>(shown.size());
        EXPECT_LT(first("CARDS READ =     800"), first(c.message));
        EXPECT_LT(first(c.message), end);
        if (c.stops) {
            EXPECT_EQ(first("CARDS READ =    1200"), end);
        } else {
            EXPECT_LT(first(c.message), first("CARDS READ =    1200"));
        }
        EXPECT_EQ(node_count(), c.nodes);
    }
}

// Long runs of one name that a pass hands to no handler (GNODE in passes 3
// and 4, GCOORD in pass 4) are passed over in one step: the records and
// lines are counted as if read, and a record just before a run is still read.
TEST_F(InterfaceReaderTest, RunsAPassDoesNotHandleAreCountedAsRead) {
    std::vector<Line> records;
    for (int k = 1; k <= 420; ++k) records.push_back(gnode(static_cast<float>(k), static_cast<float>(k)));
    records.push_back({"XYZZY", {1}});  // line 422, right before a run
    for (int k = 421; k <= 440; ++k) records.push_back(gnode(static_cast<float>(k), static_cast<float>(k)));
    for (int k = 1; k <= 440; ++k) records.push_back({"GCOORD", {static_cast<float>(k), 0.5F * static_cast<float>(k), 1, -2}});
    records.push_back({"GCOORD", {9999, 0, 0, 0}});  // line 883: no such node
    for (const bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "formatted" : "unformatted");
        empty_superelement();
        const int before_unknown = messages("INTERFACE FILE  LINE NUMBER =        422");
        const int before_400 = messages("CARDS READ =     400");
        const int before_800 = messages("CARDS READ =     800");
        const int before_near = messages("NEAR LINE      883");
        make_model_file(records, formatted);
        const ReadResult r = read_made(formatted);
        EXPECT_EQ(r.ok, 0);
        EXPECT_EQ(r.abort, 0);
        EXPECT_EQ(messages("INTERFACE FILE  LINE NUMBER =        422"), before_unknown + 3);
        EXPECT_EQ(messages("CARDS READ =     400"), before_400 + 3);
        EXPECT_EQ(messages("CARDS READ =     800"), before_800 + 3);
        EXPECT_EQ(messages("NEAR LINE      883"), before_near + 1);
        ASSERT_EQ(node_count(), 440);
        float xyz[3] = {};
        const int node = node_numbered(430);
        in_selection([&] { GNODXZ(node, xyz); });
        EXPECT_EQ(xyz[0], 215.0F);
        EXPECT_EQ(xyz[2], -2.0F);
    }
}

// A long run that a later pass hands to its handler (BNBCD, pass 3) gives
// each record its own values when one record of it is longer than the
// others (node 10's six codes, on two lines, among nodes of two).
TEST_F(InterfaceReaderTest, ARunALaterPassHandlesGivesEachRecordItsOwnValues) {
    std::vector<Line> records;
    for (int k = 1; k <= 30; ++k) {
        const auto f = static_cast<float>(k);
        records.push_back(k == 10 ? gnode(f, f) : gnode(f, f, 2, 12));
    }
    for (int k = 1; k <= 30; ++k) {
        const auto f = static_cast<float>(k);
        records.push_back({"GCOORD", {f, f, 2 * f, 3 * f}});
    }
    const auto fixed = [](int k) { return static_cast<float>(k % 2); };
    for (int k = 1; k <= 30; ++k) {
        const float a = fixed(k), b = 1 - a;
        records.push_back(k == 10 ? Line{"BNBCD", {10, 6, a, b, a, b, a, b}}
                                  : Line{"BNBCD", {static_cast<float>(k), 2, a, b}});
    }
    for (const bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "formatted" : "unformatted");
        empty_superelement();
        make_model_file(records, formatted);
        const ReadResult r = read_made(formatted);
        EXPECT_EQ(r.ok, 1);
        ASSERT_EQ(node_count(), 30);
        for (int k = 1; k <= 30; ++k) {
            std::array<int, 6> codes{};
            const int node = node_numbered(k);
            in_selection([&] {
                int boundary = NONE(), number = 0, reference = NONE();
                GNODIP(node, 0, 2, boundary);
                ASSERT_NE(boundary, NONE()) << "node " << k;
                GBNDDT(boundary, number, codes, reference);
            });
            const int a = k % 2, b = 1 - a;
            const int given = k == 10 ? 6 : 2;
            for (int d = 0; d < given; ++d) EXPECT_EQ(codes[static_cast<std::size_t>(d)], d % 2 == 0 ? a : b) << "node " << k << " code " << d + 1;
        }
    }
}

TEST_F(InterfaceReaderTest, TooManyRejectedRecordsAbortAfterTheHundredAndFirst) {
    std::vector<Line> records;
    for (int k = 1; k <= 105; ++k) records.push_back({"GCOORD", {static_cast<float>(k), 0, 0, 0}});
    make_model_file(records);
    const ReadResult r = read_made();
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.abort, 1);
    EXPECT_EQ(messages("TOO MANY ERRORS DETECTED."), 1);
    EXPECT_EQ(messages("NODE WITH NODENO="), 101);
    EXPECT_EQ(messages("NEAR LINE"), 101);
    EXPECT_EQ(messages("NODES READ"), 1);
}

TEST_F(InterfaceReaderTest, ExtentsAfterAReadAreTheOnesEveryNodeInTurnGives) {
    // The extents after a read come from the positions the read noted; they
    // must be the ones that widening the extents by every node in internal
    // order gives, to the bit: a negative and a positive zero compare equal,
    // so the first node that holds an extreme decides its sign. Each case:
    // the positions by internal number (none: no GCOORD, the node stays at
    // the origin), the order of the GCOORD records in the file, and the
    // extents before the read (minima, then maxima), and the largest x after.
    using Position = std::optional<std::array<float, 3>>;
    struct Case {
        const char* what;
        std::vector<Position> positions;
        std::vector<int> file_order;
        std::array<float, 6> start;
        float x_largest;
    };
    const std::array<float, 6> fresh{1.0e10F, 1.0e10F, 1.0e10F, -1.0e10F, -1.0e10F, -1.0e10F};
    const float nz = -0.0F;
    const std::vector<Case> cases = {
        {"a negative zero before a positive one",
         {std::array{nz, nz, nz}, std::array{0.0F, 0.0F, 0.0F}, std::array{-1.0F, -1.0F, 0.0F}}, {1, 2, 3}, fresh, nz},
        {"a positive zero before a negative one, given last first",
         {std::array{0.0F, 0.0F, 0.0F}, std::array{nz, nz, nz}, std::array{nz, 2.0F, nz}}, {3, 2, 1}, fresh, 0.0F},
        {"a node at the origin before a negative zero",
         {std::nullopt, std::array{nz, 2.0F, nz}, std::array{-1.0F, nz, 5.0F}}, {3, 2}, fresh, 0.0F},
        {"a negative zero before a node at the origin",
         {std::array{nz, nz, nz}, std::nullopt, std::array{-3.0F, 4.0F, 5.0F}, std::nullopt}, {3, 1}, fresh, nz},
        {"ties on a grid in mixed order",
         {std::array{0.5F, 1.0F, 2.0F}, std::array{1.5F, 1.0F, 2.0F}, std::array{0.5F, 3.0F, 2.0F},
          std::array{1.5F, 3.0F, -2.0F}, std::array{1.5F, 1.0F, -2.0F}},
         {4, 2, 5, 1, 3}, fresh, 1.5F},
        {"extents wider than every node",
         {std::array{1.0F, 2.0F, 3.0F}, std::array{-1.0F, -2.0F, -3.0F}}, {1, 2},
         {-10.0F, -10.0F, -10.0F, 10.0F, 10.0F, 10.0F}, 10.0F},
        {"one extent already wider", {std::array{1.0F, 2.0F, 3.0F}, std::nullopt}, {1},
         {-10.0F, 1.0e10F, 1.0e10F, -1.0e10F, -1.0e10F, -1.0e10F}, 1.0F},
    };
    // Settings 203-208 by their bits, and the automatic-scale switch.
    struct Extents {
        std::array<std::uint32_t, 6> bits{};
        int automatic_scale = -1;
        bool operator==(const Extents&) const = default;
    };
    const auto start_from = [](const std::array<float, 6>& start) {
        for (int k = 0; k < 6; ++k) PUTR(203 + k, start[static_cast<std::size_t>(k)]);
        PUTASC(0);
    };
    const auto extents = [] {
        Extents e;
        for (int k = 0; k < 6; ++k) e.bits[static_cast<std::size_t>(k)] = std::bit_cast<std::uint32_t>(GETR(203 + k));
        GETASC(e.automatic_scale);
        return e;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        std::vector<Line> records;
        for (std::size_t k = 1; k <= c.positions.size(); ++k) records.push_back(gnode(static_cast<float>(k), static_cast<float>(k)));
        for (const int k : c.file_order) {
            const std::array<float, 3>& xyz = *c.positions[static_cast<std::size_t>(k - 1)];
            records.push_back({"GCOORD", {static_cast<float>(k), xyz[0], xyz[1], xyz[2]}});
        }
        make_model_file(records);
        const ReadResult r = read_made();
        ASSERT_EQ(r.ok, 1);
        const int nodes = node_count();
        ASSERT_EQ(nodes, static_cast<int>(c.positions.size()));

        start_from(c.start);
        bool noted = false;
        in_selection([&] {
            EXPECT_FALSE(reader::extents_of_read(nodes + 1));  // not the read's nodes: nothing done
            noted = reader::extents_of_read(nodes);
        });
        EXPECT_TRUE(noted);
        const Extents from_read = extents();
        EXPECT_EQ(from_read.bits[3], std::bit_cast<std::uint32_t>(c.x_largest));

        start_from(c.start);
        in_selection([&] {
            for (int k = 1; k <= nodes; ++k) {
                int node = NONE();
                GSQNOD(k, node);
                std::array<float, 3> xyz{};
                GNODXZ(node, xyz);
                UPDEXT(xyz);
            }
        });
        EXPECT_TRUE(from_read == extents());
    }
    PUTASC(1);
}

TEST_F(InterfaceReaderTest, EveryNodeHasTheCoordinatesTheFileGaveWhateverFollowsThem) {
    // Node k (of 6) is given at (k, 2k, -k) unless a case says otherwise;
    // the elements, other records and the end of the read that follow the
    // coordinates must leave every node where the file put it, in every
    // order of the coordinates, whether the node search tree is kept or not
    // (READ INPUT-INTERFACE-FILE reads with it not kept). A read that ends
    // in its first pass, before the coordinates are read, leaves every node
    // at the origin.
    const auto at = [](int k) {
        return Line{"GCOORD", {static_cast<float>(k), static_cast<float>(k), 2.0F * static_cast<float>(k), -static_cast<float>(k)}};
    };
    const auto shell = [](float number, std::array<float, 4> nodes) {
        return Line{"GELMNT1", {number, number, 24, 0, nodes[0], nodes[1], nodes[2], nodes[3]}};
    };
    const std::vector<Line> rising{at(1), at(2), at(3), at(4), at(5), at(6)};
    const std::vector<Line> falling{at(6), at(5), at(4), at(3), at(2), at(1)};
    const std::vector<Line> two_shells{shell(1, {1, 2, 5, 4}), shell(2, {2, 3, 6, 5})};
    struct Case {
        const char* what;
        std::vector<Line> coordinates;
        std::vector<Line> after;   // before IEND
        std::vector<int> unplaced;  // the nodes left at the origin
    };
    const std::vector<Case> cases = {
        {"rising, then the elements", rising, two_shells, {}},
        {"falling, then the elements", falling, two_shells, {}},
        {"rising, then an element of the first four and none of 5 and 6", rising, {shell(1, {1, 2, 4, 3})}, {}},
        {"given in pieces out of order", {at(4), at(5), at(1), at(6), at(2), at(3)}, two_shells, {}},
        {"rising, then an element of type 70 stops the read in its third pass", rising,
         {two_shells[0], {"GELMNT1", {2, 2, 70, 0, 2, 3, 6, 5}}}, {}},
        {"rising, then a second IDENT ends the read in its first pass", rising, {{"IDENT", {1, 1, 3}}},
         {1, 2, 3, 4, 5, 6}},
        {"rising, then a boundary record before the elements", rising,
         {{"BNBCD", {1, 6, 1, 1, 1, 1, 1, 1}}, two_shells[0], two_shells[1]}, {}},
        {"rising, then an element of a node not made", rising, {shell(1, {1, 2, 9, 4}), two_shells[1]}, {}},
        {"node 5 twice: the second is refused", rising, {two_shells[0], {"GCOORD", {5, 7, 7, 7}}}, {}},
        {"node 3 not given", {at(1), at(2), at(4), at(5), at(6)}, {shell(1, {1, 2, 5, 4})}, {3}},
    };
    int distance = 0;
    GNODST(distance);
    ASSERT_NE(distance, 0);
    for (const bool kept : {false, true}) {
        NODDST(kept ? distance : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(kept ? "search tree kept" : "no search tree kept");
            empty_superelement();
            std::vector<Line> records;
            for (int k = 1; k <= 6; ++k) records.push_back(gnode(static_cast<float>(10 * k), static_cast<float>(k)));
            records.insert(records.end(), c.coordinates.begin(), c.coordinates.end());
            records.insert(records.end(), c.after.begin(), c.after.end());
            make_model_file(records);
            read_made();
            // The nodes are complete again: a stop from here on may save them.
            EXPECT_FALSE(change_unfinished());
            ASSERT_EQ(node_count(), 6);
            for (int k = 1; k <= 6; ++k) {
                const int node = node_numbered(k);
                std::array<float, 3> xyz{-1.0F, -1.0F, -1.0F};
                in_selection([&] { GNODXZ(node, xyz); });
                const auto f = static_cast<float>(k);
                const bool unplaced = std::find(c.unplaced.begin(), c.unplaced.end(), k) != c.unplaced.end();
                const std::array<float, 3> given =
                    unplaced ? std::array{0.0F, 0.0F, 0.0F} : std::array{f, 2.0F * f, -f};
                EXPECT_EQ(xyz, given) << "node " << k;
            }
        }
    }
    NODDST(distance);
}

TEST_F(InterfaceReaderTest, ExternalNumbersInAnyOrderComeBackByNumber) {
    // A number above every one before goes to the end of the number tree
    // without a search, any other one through the search: numbers that stop
    // rising part-way, rise past the largest again or fall throughout must
    // each find its own node, the tree must walk them in rising order, and a
    // number met again after a fall stops the read as one met at once does.
    struct Case {
        const char* what;
        std::vector<int> numbers;
        int made;  // nodes made: all of them, or those before the repeated number
    };
    const std::vector<Case> cases = {
        {"rising", {10, 20, 30, 40}, 4},
        {"rising, then below, then past the largest", {10, 20, 30, 5, 25, 40, 35, 41}, 8},
        {"falling", {50, 40, 30, 20, 10}, 5},
        {"a number met again after a fall", {10, 20, 30, 5, 20, 60}, 4},
        {"the largest met again after a fall", {10, 20, 30, 5, 30, 60}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        std::vector<Line> records;
        for (std::size_t k = 0; k < c.numbers.size(); ++k)
            records.push_back(gnode(static_cast<float>(c.numbers[k]), static_cast<float>(k + 1)));
        make_model_file(records);
        const int stopped = messages("EXTERNAL NODE NUMBER ALLREADY EXIST");
        const ReadResult r = read_made();
        const bool whole = c.made == static_cast<int>(c.numbers.size());
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.abort, 0);
        EXPECT_EQ(messages("EXTERNAL NODE NUMBER ALLREADY EXIST") - stopped, whole ? 0 : 1);
        ASSERT_EQ(node_count(), c.made);
        for (int k = 1; k <= c.made; ++k) {
            int found = NONE();
            const std::array<int, 3> ident{0, 0, c.numbers[static_cast<std::size_t>(k - 1)]};
            in_selection([&] { GNODXT(ident, found); });
            EXPECT_EQ(found, node_numbered(k)) << "number " << ident[2];
        }
        std::vector<int> walked;
        in_selection([&] {
            int entry = NONE();
            for (GIPNDF(entry); entry != NONE() && walked.size() <= c.numbers.size(); GIPNPN(entry, entry)) {
                int number = 0;
                GNDXT2(entry, number);
                walked.push_back(number);
            }
        });
        std::vector<int> sorted(c.numbers.begin(), c.numbers.begin() + c.made);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(walked, sorted);
    }
}

TEST_F(InterfaceReaderTest, NodeRecordsAcceptedAndRejected) {
    // Each case: records after the ones every case shares (nodes 1-3 made
    // with six degrees of freedom, node 4 with NDOF 3, transformation 5), the
    // number of rejected records and the message that names the first.
    const std::vector<Line> shared{gnode(1, 1), gnode(2, 2), gnode(3, 3), gnode(4, 4, 3, 123),
                                   {"BNTRCOS", {5, 1, 0, 0, 0, 1, 0, 0, 0, 1}}};
    struct Case {
        const char* what;
        std::vector<Line> records;
        int rejected;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"node numbers 1, 2, 4 then 3", {gnode(9, 5), gnode(10, 7), gnode(11, 6)}, 1, "ILLEGAL VALUE OF: NODENO"},
        {"NDOF 9", {gnode(9, 5, 9)}, 1, "ILLEGAL VALUE OF: NDOF"},
        {"an ODOF digit 8", {gnode(9, 5, 2, 18)}, 1, "ILLEGAL VALUE OF: ODOF"},
        {"a node number beyond single precision", {gnode(9, 3.0e38F)}, 1, "ILLEGAL VALUE OF: NODENO"},
        {"identity transformation", {{"BNTRCOS", {6, 1, 0, 0, 0, 1, 0, 0, 0, 1}}}, 0, "READING PASS"},
        {"first column (1, 1, 0)", {{"BNTRCOS", {6, 1, 1, 0, 0, 1, 0, 0, 0, 1}}}, 1, "TRANSFORMATION MATRIX IS NOT ORTHONORMAL"},
        {"transformation 5 again", {{"BNTRCOS", {5, 1, 0, 0, 0, 1, 0, 0, 0, 1}}}, 1, "TRANSFORMATION         5 ALLREADY EXISTS"},
        {"transformation 0", {{"BNTRCOS", {0, 1, 0, 0, 0, 1, 0, 0, 0, 1}}}, 1, "ILLEGAL VALUE OF: ITRANS"},
        {"a cosine not finite", {{"BNTRCOS", {6, 1, 0, 0, 0, 1, 0, 0, 0, 1.0e30F * 1.0e30F}}}, 1, "ILLEGAL VALUE OF: BNTRCOS"},
        {"coordinates of no node", {{"GCOORD", {8, 1, 2, 3}}}, 1, "NODE WITH NODENO=       8 DOES NOT EXIST"},
        {"BNBCD NDOF 2 for a node of NDOF 3", {{"BNBCD", {4, 2, 1, 1}}}, 1, "ILLEGAL VALUE OF: NDOF"},
        {"BNBCD of all six", {{"BNBCD", {1, 6, 1, 1, 1, 0, 0, 0}}}, 0, "READING PASS"},
        {"BNBCD shorter than its NDOF", {{"BNBCD", {1, 6, 1, 1}}}, 1, "NOT ENOUGH DATA ON CARD"},
        {"BNDOF 2 and 5", {{"BNDOF", {1, 2, 5}}}, 1, "ILLEGAL COMBINATION OF TRANSNOD AND TRANSNOR"},
        {"BNDOF twice", {{"BNDOF", {1, 5, 5}}, {"BNDOF", {1, 5, 5}}}, 1, "NODE ALLREADY GOT A TRANSFORMATION"},
        {"BNDOF of transformation 0", {{"BNDOF", {1, 0, 5}}}, 1, "TRANSFORMATION         0 DO NOT EXIST"},
        {"BNMASS of NDOF 3 on a node of NDOF 3", {{"BNMASS", {4, 3, 1, 2, 3, 0}}}, 0, "READING PASS"},
        {"BNMASS of NDOF 6 on a node of NDOF 3", {{"BNMASS", {4, 6, 1, 2, 3, 4, 5, 6}}}, 1, "ILLEGAL VALUE OF: NDOF"},
        {"BNINCO of type 3", {{"BNINCO", {1, 3, 0, 0, 1, 6, 1, 2, 3, 4, 5, 6}}}, 1, "ILLEGAL VALUE OF: ICTYP"},
        {"BNINCO too short", {{"BNINCO", {1, 1, 0, 0, 1, 6, 1, 2}}}, 1, "NOT ENOUGH DATA ON CARD"},
        {"two initial displacements",
         {{"BNINCO", {1, 1, 0, 0, 1, 6, 1, 2, 3, 4, 5, 6}}, {"BNINCO", {2, 1, 0, 0, 1, 6, 1, 2, 3, 4, 5, 6}}}, 1,
         "NODE        1 INITIAL DISPLACEMENT ALREADY DEFINED"},
        {"BLDEP of a node without boundary", {{"BLDEP", {1, 2, 1, 1, 3, 1, 0.5F, 0}}}, 1, "NODE DOES NOT HAVE A BOUNDARY"},
        {"BLDEP on a free degree of freedom",
         {{"BNBCD", {1, 6, 0, 0, 3, 0, 0, 0}}, {"BLDEP", {1, 2, 1, 1, 2, 1, 0.5F, 0}}}, 1,
         "BOUNDARY AND DEPENDENCY DOES NOT CORRESPOND"},
        {"BLDEP with more terms than the record holds",
         {{"BNBCD", {1, 6, 0, 0, 3, 0, 0, 0}}, {"BLDEP", {1, 2, 1, 2, 3, 1, 0.5F, 0}}}, 1, "UNEXPECTED END OF RECORD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        std::vector<Line> records = shared;
        records.insert(records.end(), c.records.begin(), c.records.end());
        make_model_file(records);
        const int before = messages(c.message);
        const int errors_before = messages("NEAR LINE");
        const ReadResult r = read_made();
        EXPECT_EQ(r.ok, c.rejected == 0 ? 1 : 0);
        EXPECT_EQ(r.abort, 0);
        EXPECT_EQ(messages("NEAR LINE") - errors_before, c.rejected);
        EXPECT_GE(messages(c.message), before + 1);
    }
}

TEST_F(InterfaceReaderTest, DependencyFactorsReachTheirDegreesOfFreedom) {
    make_model_file({gnode(1, 1), gnode(2, 2), {"BNBCD", {1, 6, 0, 0, 3, 3, 0, 0}},
                     {"BLDEP", {1, 2, 2, 2, 3, 1, 0.5F, 0, 4, 6, -2.0F, 0}}});
    ASSERT_EQ(read_made().ok, 1);
    const int dependent = node_numbered(1), independent = node_numbered(2);
    in_selection([&] {
        int boundary = NONE(), number = 0, chain = NONE();
        std::array<int, 6> codes{};
        GNODIP(dependent, 0, 2, boundary);
        GBNDDT(boundary, number, codes, chain);
        ASSERT_NE(chain, NONE());
        int ref = NONE(), int4 = 0, int1 = 0, int0 = 0, terms = 1;
        std::array<int, 1> refs{}, ints{};
        std::array<float, 36> beta{};
        GDEPDT(chain, ref, int4, refs, ints, int1, beta, terms, int0);
        EXPECT_EQ(refs[0], independent);
        EXPECT_EQ(beta[(3 - 1) + 6 * (1 - 1)], 0.5F);
        EXPECT_EQ(beta[(4 - 1) + 6 * (6 - 1)], -2.0F);
    });
}

TEST_F(InterfaceReaderTest, ADependencyLongerThanTheBufferIsReadThroughItsContinuation) {
    // 300 terms: 1204 values, past the 1024 of one piece. The term k gives
    // factor (3, 1 + k mod 6) the value k, so the last of each column stays.
    std::vector<float> values{1, 2, 1, 300};
    for (int k = 0; k < 300; ++k) {
        const float column = static_cast<float>(1 + k % 6);
        values.insert(values.end(), {3, column, static_cast<float>(k), 0});
    }
    make_model_file({gnode(1, 1), gnode(2, 2), {"BNBCD", {1, 6, 0, 0, 3, 0, 0, 0}}, {"BLDEP", values}, {"GCOORD", {2, 7, 8, 9}}});
    ASSERT_EQ(read_made().ok, 1);
    const int dependent = node_numbered(1), independent = node_numbered(2);
    in_selection([&] {
        int boundary = NONE(), number = 0, chain = NONE();
        std::array<int, 6> codes{};
        GNODIP(dependent, 0, 2, boundary);
        GBNDDT(boundary, number, codes, chain);
        int ref = NONE(), int4 = 0, int1 = 0, int0 = 0, terms = 1;
        std::array<int, 1> refs{}, ints{};
        std::array<float, 36> beta{};
        GDEPDT(chain, ref, int4, refs, ints, int1, beta, terms, int0);
        EXPECT_EQ(refs[0], independent);
        EXPECT_EQ(beta[(3 - 1) + 6 * (1 - 1)], 294.0F);
        EXPECT_EQ(beta[(3 - 1) + 6 * (6 - 1)], 299.0F);
        float xyz[3] = {};
        GNODXZ(independent, xyz);
        EXPECT_EQ(xyz[2], 9.0F);  // the record after the long one is read in its place
    });
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

class ElementRecordsTest : public testing_support::InterfaceReaderFixture {};

using Line = testing_support::InterfaceReaderFixture::Line;

// Six nodes, numbered as the file numbers them.
// Six nodes with their coordinates.
std::vector<Line> six_nodes() {
    std::vector<Line> out;
    for (int k = 1; k <= 6; ++k) out.push_back({"GNODE", {static_cast<float>(10 + k), static_cast<float>(k), 6, 0}});
    for (int k = 1; k <= 6; ++k) out.push_back({"GCOORD", {static_cast<float>(k), static_cast<float>(k), 0, 0}});
    return out;
}

TEST_F(ElementRecordsTest, ElementRecordsAcceptedAndRejected) {
    struct Case {
        const char* what;
        std::vector<Line> records;
        int rejected;
        const char* message;
        int elements;
    };
    const std::vector<Case> cases = {
        {"a shell", {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}}}, 0, "1 BASIC ELEMENTS READ", 1},
        {"internal number twice",
         {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}}, {"GELMNT1", {12, 1, 24, 0, 3, 4, 5, 6}}}, 1,
         "ELEMENT         1 INTERNAL ALREADY EXISTS", 1},
        {"external number twice",
         {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}}, {"GELMNT1", {11, 2, 24, 0, 3, 4, 5, 6}}}, 1,
         "ELEMENT        11 EXTERNAL ALREADY EXISTS", 1},
        {"external number past the element numbers", {{"GELMNT1", {3.0e6F, 1, 24, 0, 1, 2, 3, 4}}}, 1,
         "ILLEGAL VALUE OF: ELNOX", 0},
        {"a node that is none", {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 9}}}, 1, "NODE WITH NODENO=       9 DOES NOT EXIST", 0},
        {"three nodes on a four-node shell", {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3}}}, 1,
         "ILLEGAL NUMBER OF NODES,   3 ON ELEMENT TYPE  24", 0},
        {"references of no element", {{"GELREF1", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, 1,
         "ELEMENT WITH ELNO=       4 DOES NOT EXIST", 0},
        // ELNO names the element by its place in number order: the second
        // element made is element 2 whatever the file called it.
        {"references by the place of an element",
         {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}}, {"GELMNT1", {12, 5, 24, 0, 3, 4, 5, 6}},
          {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"GELREF1", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
         1, "ELEMENT WITH ELNO=       5 DOES NOT EXIST", 2},
        // A second reference record of one element is refused; one of each
        // of two elements is not.
        {"references of one element twice",
         {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}}, {"GELMNT1", {12, 5, 24, 0, 3, 4, 5, 6}},
          {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
          {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
         1, "SECOND CARD OF ITS KIND FOR ELNO=       2", 2},
        {"a material that is none",
         {{"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}}, {"GELREF1", {1, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, 1,
         "MATERIAL        NUMBER       8 DOES NOT EXSIST", 1},
        {"a transformation on an element of type 16",
         {{"GELMNT1", {11, 1, 16, 0, 1, 2}}, {"BNTRCOS", {2, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}}},
         1, "ELEMENT DOES NOT REQUIRE LOCAL COORDINATE SYSTEM", 1},
        {"two eccentricities 4", {{"GECCEN", {4, 1, 2, 3}}, {"GECCEN", {4, 1, 2, 3}}}, 1,
         "ECCENTRICITY NUMBER        4 REFERED TO ON TWO", 0},
        {"two fixations 3", {{"BELFIX", {3, 1, 0, 0, 1, 1, 1, 0, 0, 0}}, {"BELFIX", {3, 1, 0, 0, 1, 1, 1, 0, 0, 0}}}, 1,
         "FIXATION NUMBER       3 ALREADY EXSISTS.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        std::vector<Line> records = six_nodes();
        records.insert(records.end(), c.records.begin(), c.records.end());
        make_model_file(records);
        const int before = messages(c.message);
        const int errors_before = messages("NEAR LINE");
        const ReadResult r = read_made();
        EXPECT_EQ(r.ok, c.rejected == 0 ? 1 : 0);
        EXPECT_EQ(messages("NEAR LINE") - errors_before, c.rejected);
        EXPECT_GE(messages(c.message), before + 1);
        EXPECT_EQ(element_count(), c.elements);
    }
}

// A row of 40 shells whose references give each a section alone: the
// elements are made holding the pointers of their section records, which
// the references make in turn. Where the references break that order (one
// left out, two swapped, the last ones missing, one naming a section that is
// none) every element still has the section its reference gave, or none,
// and nothing of the read is left unfinished.
TEST_F(ElementRecordsTest, SectionsOfReferencesInAndOutOfTurn) {
    constexpr int kShells = 40;
    std::vector<Line> plate;
    for (int k = 1; k <= 2 * (kShells + 1); ++k) plate.push_back({"GNODE", {static_cast<float>(k), static_cast<float>(k), 6, 0}});
    for (int k = 1; k <= 2 * (kShells + 1); ++k) {
        const auto f = static_cast<float>(k);
        plate.push_back({"GCOORD", {f, k <= kShells + 1 ? f : f - kShells - 1, k <= kShells + 1 ? 0.0F : 1.0F, 0}});
    }
    for (int k = 1; k <= kShells; ++k) {
        const auto f = static_cast<float>(k);
        plate.push_back({"GELMNT1", {100 + f, f, 24, 0, f, f + 1, f + kShells + 2, f + kShells + 1}});
    }
    plate.push_back({"GELTH", {3, 0.01F, 0, 0}});
    const auto reference = [](int elno, float geono = 3) {
        return Line{"GELREF1", {static_cast<float>(elno), 0, 0, 0, 0, 0, 0, 0, geono, 0, 0, 0}};
    };
    struct Case {
        const char* what;
        std::vector<int> order;  // the elements referenced, in file order
        int without_section;     // the element whose reference names section 9 (none), 0 none
    };
    std::vector<int> all(kShells);
    for (int k = 0; k < kShells; ++k) all[static_cast<std::size_t>(k)] = k + 1;
    std::vector<int> left_out = all, swapped = all;
    left_out.erase(left_out.begin() + 6);
    std::swap(swapped[20], swapped[21]);
    const std::vector<Case> cases = {
        {"every element in turn", all, 0},
        {"element 7 left out", left_out, 0},
        {"elements 21 and 22 swapped", swapped, 0},
        {"the last ten left out", std::vector<int>(all.begin(), all.end() - 10), 0},
        {"element 12 naming a section that is none", all, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_superelement();
        std::vector<Line> records = plate;
        for (const int elno : c.order) records.push_back(reference(elno, elno == c.without_section ? 9.0F : 3.0F));
        make_model_file(records);
        const ReadResult r = read_made();
        EXPECT_EQ(r.ok, c.without_section == 0 ? 1 : 0);
        EXPECT_FALSE(change_unfinished());
        ASSERT_EQ(element_count(), kShells);
        in_selection([&] {
            int section = NONE();
            GKYSCT(3, section);
            ASSERT_NE(section, NONE());
            for (int k = 1; k <= kShells; ++k) {
                int element = NONE(), first = -99, second = -99;
                GSQELM(k, element);
                GELIP(element, 1, 8, first);
                GELIP(element, 2, 8, second);
                const bool given = std::find(c.order.begin(), c.order.end(), k) != c.order.end() && k != c.without_section;
                EXPECT_EQ(first, given ? section : NONE()) << "element " << k;
                EXPECT_EQ(second, NONE()) << "element " << k;
            }
        });
    }
}

// Records a pass hands to their handlers are taken many at a time where
// they lie in the unit's buffer: each rejected one still names its own last
// line, among records of two lines (GELMNT1, pass 3) and three (GELREF1,
// pass 4), and the records around it are made.
TEST_F(ElementRecordsTest, RejectedRecordsAmongManyNameTheirOwnLines) {
    std::vector<Line> records = six_nodes();  // lines 2-13
    // Elements 17 and 33 name a node that is none (their last lines 47 and 79).
    for (int k = 1; k <= 40; ++k) {
        const float last = k == 17 || k == 33 ? 9.0F : 4.0F;
        records.push_back({"GELMNT1", {static_cast<float>(100 + k), static_cast<float>(k), 24, 0, 1, 2, 3, last}});
    }
    // From line 94: the references of the 38 elements made, with one of
    // element 99 (no such element) in the twentieth place (its last line 153).
    for (int j = 1; j <= 39; ++j) {
        const float elno = j < 20 ? static_cast<float>(j) : j == 20 ? 99.0F : static_cast<float>(j - 1);
        records.push_back({"GELREF1", {elno, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    }
    for (const bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "formatted" : "unformatted");
        empty_superelement();
        make_model_file(records, formatted);
        const int errors_before = messages("NEAR LINE");
        const std::array<const char*, 3> lines = {"NEAR LINE       47", "NEAR LINE       79", "NEAR LINE      153"};
        std::array<int, 3> before{};
        for (std::size_t k = 0; k < lines.size(); ++k) before[k] = messages(lines[k]);
        const ReadResult r = read_made(formatted);
        EXPECT_EQ(r.ok, 0);
        EXPECT_EQ(r.abort, 0);
        EXPECT_EQ(messages("NEAR LINE") - errors_before, 3);
        for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(messages(lines[k]), before[k] + 1) << lines[k];
        EXPECT_EQ(element_count(), 38);
    }
}

TEST_F(ElementRecordsTest, ElementsHeldBeforeTheReadCount) {
    // Superelement 1 holds an element (external 500, without nodes) before
    // the read: the numbers in use are the model's, not only the read's.
    empty_superelement();
    in_selection([] {
        int element = NONE(), status = -99;
        NEWELB(24, 500, 0, {}, 4, element, status);
        ASSERT_EQ(status, 0);
    });
    std::vector<Line> records = six_nodes();
    records.push_back({"GELMNT1", {11, 1, 24, 0, 1, 2, 3, 4}});
    records.push_back({"GELMNT1", {500, 2, 24, 0, 1, 2, 3, 4}});
    records.push_back({"GELMNT1", {12, 2, 24, 0, 3, 4, 5, 6}});
    records.push_back({"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    records.push_back({"GELREF1", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    make_model_file(records);
    const int errors_before = messages("NEAR LINE");
    EXPECT_EQ(read_made().ok, 0);
    EXPECT_EQ(messages("NEAR LINE") - errors_before, 3);
    EXPECT_EQ(messages("ELEMENT         1 INTERNAL ALREADY EXISTS"), 1);
    EXPECT_EQ(messages("ELEMENT       500 EXTERNAL ALREADY EXISTS"), 1);
    EXPECT_EQ(messages("ELEMENT WITH ELNO=       3 DOES NOT EXIST"), 1);
    EXPECT_EQ(element_count(), 2);
}

TEST_F(ElementRecordsTest, EightNodesBeforeThePaddingAndTypeSeventyStops) {
    std::vector<Line> records = six_nodes();
    records.push_back({"GNODE", {17, 7, 6, 0}});
    records.push_back({"GNODE", {18, 8, 6, 0}});
    records.push_back({"GCOORD", {7, 7, 0, 0}});
    records.push_back({"GCOORD", {8, 8, 0, 0}});
    records.push_back({"GELMNT1", {21, 1, 28, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}});
    make_model_file(records);
    ASSERT_EQ(read_made().ok, 1);
    int nnod = 0;
    in_selection([&] {
        int element = NONE();
        GSQELM(1, element);
        GELIDT(element, 209, nnod);
    });
    EXPECT_EQ(nnod, 8);

    empty_superelement();
    records = six_nodes();
    records.push_back({"GELMNT1", {31, 1, 70, 0, 1, 2}});
    make_model_file(records);
    const ReadResult r = read_made();
    EXPECT_EQ(r.abort, 0);
    EXPECT_EQ(messages("Element type 70 not handled, ref."), 1);
    EXPECT_EQ(messages("external element no.     31"), 1);
    EXPECT_EQ(messages("Reading of superelement stopped."), 1);
}

TEST_F(ElementRecordsTest, DummyFixationsAndBeamVectors) {
    std::vector<Line> records = six_nodes();
    records.push_back({"BELFIX", {5, 1, 0, 0, 1, 1, 1, 0, 0, 0}});
    records.push_back({"GELMNT1", {21, 1, 15, 0, 1, 2}});
    records.push_back({"GELMNT1", {22, 2, 15, 0, 3, 4}});
    records.push_back({"GUNIVEC", {7, 0, 0, 1}});
    records.push_back({"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 7, 0, 5}});
    records.push_back({"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}});
    make_model_file(records);
    const ReadResult r = read_made();
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(messages("Warning: GUNIVEC missing, IELNO =      2"), 1);
    in_selection([&] {
        int first = NONE();
        GSQELM(1, first);
        int dummy = NONE(), five = NONE();
        GELIP(first, 1, 10, dummy);
        GELIP(first, 2, 10, five);
        int number = 0, option = 0, kind = 0, transformation = NONE();
        std::array<float, 6> values{};
        GHNGDT(five, number, option, kind, transformation, values);
        EXPECT_EQ(number, 5);
        GHNGDT(dummy, number, option, kind, transformation, values);
        EXPECT_EQ(number, 2);  // one fixation before it
        EXPECT_EQ(values, (std::array<float, 6>{1, 1, 1, 1, 1, 1}));
        for (int i = 1; i <= 2; ++i) {
            std::array<float, 3> z{};
            GELZVC(first, i, z);
            EXPECT_EQ(z, (std::array<float, 3>{0, 0, 1})) << i;
        }
        EXPECT_EQ(GPTNXT(701, 1), NONE());  // no unit-vector record is left
    });
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

class ReadUndoTest : public testing_support::InterfaceReaderFixture {};

TEST_F(ReadUndoTest, AFailedReadRemovesExactlyWhatItMade) {
    // NDOF 9 on the second node: the read is rejected after it made a node,
    // a transformation and an eccentricity.
    make_model_file({{"GNODE", {1, 1, 6, 0}}, {"GNODE", {2, 2, 9, 0}}, {"BNTRCOS", {5, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
                     {"GECCEN", {3, 1, 2, 3}}, {"BNBCD", {1, 6, 1, 1, 1, 1, 1, 1}}});
    for (const bool held_before : {false, true}) {
        SCOPED_TRACE(held_before ? "superelement 1 held a transformation" : "superelement 1 was empty");
        empty_superelement();
        int kept = NONE();
        if (held_before) {
            in_selection([&] {
                int status = -99;
                const std::array<float, 12> reals{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
                NEWTRN(7, reals, kept, status);
                ASSERT_EQ(status, 0);
            });
        }
        in_selection([&] {
            reader::ReadMark mark;
            UnitSpec spec;
            spec.file = made_file(true).string();
            spec.status = UnitStatus::Old;
            ASSERT_EQ(open_unit(kReadUnit, spec), 0);
            int ok = -1, abort = -1;
            REAIFL(1, 0.001F, kReadUnit, 1, ok, abort);
            close_unit(kReadUnit);
            EXPECT_EQ(ok, 0);
            int status = -99;
            mark.remove_what_was_read(status);
            EXPECT_EQ(status, 0);
        });
        EXPECT_EQ(node_count(), 0);
        in_selection([&] {
            int transformation = NONE(), eccentricity = NONE(), count = -1;
            GKYTRN(5, transformation);
            EXPECT_EQ(transformation, NONE());
            GKYECC(3, eccentricity);
            EXPECT_EQ(eccentricity, NONE());
            GKYTRN(7, transformation);
            EXPECT_EQ(transformation, held_before ? kept : NONE());
            ANTDAT(50, count);
            EXPECT_EQ(count, 0);  // the boundary record went with its node
        });
    }
}

}  // namespace
}  // namespace vantel
