// Tests of nodes, their identifications and the node search tree: storage
// through a save and a new run, coincidence searches, moves, deletions with
// renumbering, refusals, and the fields by item code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "frame/settings.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::NodesFixture;

class Nodes : public NodesFixture {};

std::uint32_t bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST_F(Nodes, ShuffledNumbersSurviveSaveAndReopen) {
    new_nodes_model(400);
    constexpr int kCount = 100000;
    std::vector<int> numbers(kCount);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::mt19937 random(12345);
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    std::vector<std::array<float, 3>> positions(kCount + 1);
    for (int number : numbers) {
        auto& p = positions[static_cast<std::size_t>(number)];
        p = {coordinate(random), coordinate(random), coordinate(random)};
        make_node(number * 7, p[0], p[1], p[2]);
    }
    save_and_reopen();

    int n = 0, m = 0;
    NUMNOD(n, m);
    EXPECT_EQ(n, kCount);
    EXPECT_EQ(m, kCount);
    for (int number = 1; number <= kCount; ++number) {
        int node = NONE();
        GIPNOD(number * 7, node);
        ASSERT_NE(node, NONE()) << number;
        std::array<float, 3> xyz{};
        GNODXZ(node, xyz);
        const auto& p = positions[static_cast<std::size_t>(number)];
        for (int i = 0; i < 3; ++i) ASSERT_EQ(bits(xyz[static_cast<std::size_t>(i)]), bits(p[static_cast<std::size_t>(i)]));
    }
    // Walking by number visits every identification once, in ascending order.
    int visited = 0;
    int previous = 0;
    int entry = NONE();
    for (GIPNDF(entry); entry != NONE(); GIPNPN(entry, entry)) {
        int number = 0;
        GNDXT2(entry, number);
        ASSERT_GT(number, previous);
        previous = number;
        ++visited;
    }
    EXPECT_EQ(visited, kCount);
    // The stored search tree is found again without a rebuild.
    const auto& p = positions[777];
    int expected = NONE();
    GIPNOD(777 * 7, expected);
    EXPECT_EQ(find_node(p[0], p[1], p[2]), expected);
    // A number in use is refused and nothing is made.
    EXPECT_EQ(make_node(777 * 7, 1.0f, 2.0f, 3.0f, -1020), NONE());
    NUMNOD(n, m);
    EXPECT_EQ(n, kCount);
    EXPECT_EQ(m, kCount);
}

TEST_F(Nodes, SearchWithinTheTolerance) {
    new_nodes_model();
    const int node = make_node(1, 10.0f, 20.0f, 30.0f);
    make_node(2, 50.0f, 20.0f, 30.0f);
    const float d = 0.1f;
    // Along a diagonal, so that all three coordinates take part.
    const float s = 1.0f / std::sqrt(3.0f);
    EXPECT_EQ(find_node(10.0f + 0.9f * d * s, 20.0f + 0.9f * d * s, 30.0f - 0.9f * d * s), node);
    EXPECT_EQ(find_node(10.0f + 1.1f * d * s, 20.0f + 1.1f * d * s, 30.0f - 1.1f * d * s), NONE());
    EXPECT_EQ(find_node(10.0f, 20.0f, 30.0f + 0.09f), node);
    EXPECT_EQ(find_node(10.0f, 20.0f, 30.0f + 0.11f), NONE());

    float dist = 0.0f;
    int within = 0;
    const std::array<float, 3> a{1.0f, 2.0f, 3.0f}, b{1.0f, 2.0f, 3.5f};
    PTDIST(a, b, 0.5f, dist, within);
    EXPECT_EQ(dist, 0.5f);
    EXPECT_EQ(within, 1);  // exactly at the tolerance counts as within
    PTDIST(a, b, 0.49f, dist, within);
    EXPECT_EQ(within, 0);
}

// Every node within the tolerance of XYZ, in the order the searches give them.
std::vector<int> nodes_found_at(const std::array<float, 3>& xyz) {
    int node = NONE(), key = 0, lower = 0, upper = 0, tie = 0;
    float dist = 0.0f;
    FNDNOD(xyz, node, dist, key, lower, upper, tie);
    std::vector<int> found;
    while (node != NONE()) {
        found.push_back(node);
        // Step past the entry returned, as a caller does.
        if (--tie < 1) {
            tie = 0;
            --key;
        }
        NXNNOD(xyz, key, lower, upper, tie, dist, node);
    }
    return found;
}

TEST_F(Nodes, CoincidentNodesAreFoundOneAfterAnother) {
    new_nodes_model();
    std::vector<int> made;
    for (int k = 1; k <= 30; ++k) made.push_back(make_node(k, 5.0f, 5.0f, 5.0f));
    make_node(99, 5.5f, 5.0f, 5.0f);
    // The last filed comes first.
    std::reverse(made.begin(), made.end());
    EXPECT_EQ(nodes_found_at({5.0f, 5.0f, 5.01f}), made);
}

TEST_F(Nodes, MovedNodeIsFoundOnlyAtItsNewPlace) {
    new_nodes_model();
    const int node = make_node(1, 1.0f, 2.0f, 3.0f);
    const std::array<float, 3> to{40.0f, -2.0f, 3.0f};
    int status = -99;
    PNODXZ(node, to, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(find_node(1.0f, 2.0f, 3.0f), NONE());
    EXPECT_EQ(find_node(40.0f, -2.0f, 3.05f), node);
    // It can be moved again and deleted: its entry is where the tree says.
    PNODXZ(node, std::array<float, 3>{40.0f, -2.0f, 3.02f}, status);
    EXPECT_EQ(status, 0);
    DELNOD(node, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(find_node(40.0f, -2.0f, 3.02f), NONE());
}

// Nodes filed at one place before they get their coordinates (as a mesher
// does) leave the crowd one by one, in an order of their own, by a move or a
// deletion: each takes its own entry with it, so the crowd that stays is found
// in filing order, last first, and every moved node at its new place, also
// after a new run has read the stored tree back.
TEST_F(Nodes, NodesLeaveACrowdAtOnePlaceByTheirOwnEntries) {
    new_nodes_model(100);
    std::vector<int> crowd;
    for (int k = 1; k <= 400; ++k) crowd.push_back(make_node(k, 0.0f, 0.0f, 0.0f));
    std::vector<int> order = crowd;
    std::shuffle(order.begin(), order.end(), std::mt19937(72));
    std::vector<std::pair<int, std::array<float, 3>>> moved;
    auto check = [&](const char* when) {
        const std::vector<int> staying(crowd.rbegin(), crowd.rend());
        EXPECT_EQ(nodes_found_at({0.0f, 0.0f, 0.0f}), staying) << when;
        for (const auto& [node, xyz] : moved) EXPECT_EQ(find_node(xyz[0], xyz[1], xyz[2]), node) << when;
    };
    auto leave = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const int node = order[i];
            int status = -99;
            if (i % 3 == 2) {
                DELNOD(node, status);
            } else {
                const std::array<float, 3> to{1.0f + static_cast<float>(i), 2.0f, 0.0f};
                PNODXZ(node, to, status);
                moved.emplace_back(node, to);
            }
            ASSERT_EQ(status, 0) << i;
            std::erase(crowd, node);
        }
    };
    leave(0, 150);
    check("in the run that filed them");
    save_and_reopen();
    check("after a new run");
    leave(150, 300);
    check("after a new run and further moves");
}

TEST_F(Nodes, DeletionGivesTheHighestNumberToTheGap) {
    new_nodes_model();
    std::vector<int> nodes;
    for (int k = 1; k <= 10; ++k) nodes.push_back(make_node(100 + k, static_cast<float>(k), 0.0f, 0.0f));
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(internal_number(nodes[static_cast<std::size_t>(k - 1)]), k);
    int status = -99;
    DELNOD(nodes[2], status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(internal_number(nodes[9]), 3);
    int at = NONE();
    GSQNOD(3, at);
    EXPECT_EQ(at, nodes[9]);
    GSQNOD(10, at);
    EXPECT_EQ(at, NONE());
    // Its identification, cell entry and records went with it.
    int gone = 0;
    GIPNOD(103, gone);
    EXPECT_EQ(gone, NONE());
    EXPECT_EQ(find_node(3.0f, 0.0f, 0.0f), NONE());
    int n = 0, m = 0;
    NUMNOD(n, m);
    EXPECT_EQ(n, 9);
    EXPECT_EQ(m, 9);
    EXPECT_EQ(count(12), 9);
    EXPECT_EQ(count(13), 9);
    // The node with the highest number itself: nothing is renumbered.
    DELNOD(nodes[8], status);  // number 9, now the highest
    EXPECT_EQ(internal_number(nodes[9]), 3);
    EXPECT_EQ(internal_number(nodes[7]), 8);
}

TEST_F(Nodes, ListingReadersGiveWhatTheSingleGettersGive) {
    new_nodes_model();
    std::vector<int> nodes;
    for (int k = 1; k <= 700; ++k) nodes.push_back(make_node(5000 - 3 * k, 0.5f * k, -1.0f * k, 2.0f));
    int status = -99;
    DELNOD(nodes[10], status);
    ASSERT_EQ(status, 0);
    // One node without an identification of its own: its internal number is printed.
    std::array<int, 3> ident{};
    GNODEX(nodes[20], ident);
    int entry = NONE();
    FNDNPT(ident, entry);
    NEWNTP(std::array<int, 3>{0, 0, 99999}, nodes[20], status);
    DELNPT(entry, status);
    int record = NONE();
    NEWBND(0, std::array<int, 6>{1, -1, 0, 3, 0, 250}, NONE(), record, status);
    PNODIP(nodes[30], 0, 2, record);

    int n = 0, m = 0;
    NUMNOD(n, m);
    // Runs of positions of several sizes, across the end.
    for (const std::size_t size : {1u, 256u, 1000u}) {
        std::vector<int> run(size);
        std::vector<int> walked;
        for (int first = 1;;) {
            const int got = nodes_in_key_order(first, run);
            if (got == 0) break;
            walked.insert(walked.end(), run.begin(), run.begin() + got);
            first += got;
        }
        ASSERT_EQ(walked.size(), static_cast<std::size_t>(n)) << size;
        for (int k = 1; k <= n; ++k) {
            int at = NONE();
            GSQNOD(k, at);
            EXPECT_EQ(walked[static_cast<std::size_t>(k - 1)], at) << size << " position " << k;
        }
    }
    NodeTableReader reader;
    NodeTableReader numbers;  // the number alone, through a reader of its own
    BoundaryReader boundaries;
    for (int k = 1; k <= n; ++k) {
        int node = NONE();
        GSQNOD(k, node);
        std::array<float, 3> xyz{}, expected_xyz{};
        int number = 0, boundary = -99;
        reader.read(node, xyz, number, boundary);
        GNODXZ(node, expected_xyz);
        std::array<int, 3> id{};
        GNODEX(node, id);
        int expected_boundary = -99;
        GNODIP(node, 0, 2, expected_boundary);
        EXPECT_EQ(xyz, expected_xyz) << k;
        EXPECT_EQ(number, id[2]) << k;
        EXPECT_EQ(numbers.number(node), id[2]) << k;
        EXPECT_EQ(boundary, expected_boundary) << k;
        if (boundary == NONE()) continue;
        std::array<int, 6> codes{}, expected{};
        int bnumber = 0, dependency = 0;
        boundaries.codes(boundary, codes);
        GBNDDT(boundary, bnumber, expected, dependency);
        EXPECT_EQ(codes, expected);
    }
    std::vector<int> run(4);
    EXPECT_EQ(nodes_in_key_order(0, run), 0);
    EXPECT_EQ(nodes_in_key_order(n + 1, run), 0);
}

TEST_F(Nodes, RefusedToleranceAndPositions) {
    new_nodes_model();
    const int node = make_node(1, 1.0f, 1.0f, 1.0f);
    const int before = count(10);
    struct Case {
        float tolerance;
        float x;
    };
    for (const Case c : {Case{0.0f, 2.0f}, Case{-0.1f, 2.0f}, Case{0.1f, 1.0e9f},
                         Case{0.1f, std::numeric_limits<float>::quiet_NaN()},
                         Case{1.0e-30f, 2.0f}}) {
        SCOPED_TRACE(c.tolerance);
        PUTR(201, c.tolerance);
        EXPECT_EQ(make_node(2, c.x, 0.0f, 0.0f, kNodeOutOfReach), NONE());
        EXPECT_EQ(count(10), before);
        EXPECT_EQ(find_node(c.x, 0.0f, 0.0f), NONE());
        int lower = 0, center = 0, upper = 0, status = 0;
        NODCEL(std::array<float, 3>{c.x, 0.0f, 0.0f}, c.tolerance, lower, center, upper, status);
        EXPECT_EQ(status, kNodeOutOfReach);
    }
    // A tolerance the nodes cannot be filed under: the tree stays as it was.
    PUTR(201, 1.0e-30f);
    int status = -99;
    NTRBLD(status);
    EXPECT_EQ(status, kNodeOutOfReach);
    PNODXZ(node, std::array<float, 3>{2.0f, 2.0f, 2.0f}, status);
    EXPECT_EQ(status, kNodeOutOfReach);
    DELNOD(node, status);
    EXPECT_EQ(status, kNodeOutOfReach);
    PUTR(201, 0.1f);
    EXPECT_EQ(find_node(1.0f, 1.0f, 1.0f), node);
    // A far point within reach of a coarse tolerance, after a rebuild.
    PUTR(201, 10.0f);
    NTRBLD(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(find_node(6.0f, 1.0f, 1.0f), node);
}

TEST_F(Nodes, CellsNearTheReferencePoint) {
    const float d = 0.1f;
    int lower = -9, center = -9, upper = -9, status = -9;
    NODCEL(std::array<float, 3>{31.4f * d, 0.0f, 0.0f}, d, lower, center, upper, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(center, 0);
    EXPECT_EQ(upper, 1);
    NODCEL(std::array<float, 3>{31.4f * d, 0.05f, 0.0f}, d, lower, center, upper, status);
    EXPECT_EQ(lower, 0);
    NODCEL(std::array<float, 3>{0.0f, 0.0f, 0.0f}, d, lower, center, upper, status);
    EXPECT_EQ(center, 31);  // 3.14 / 0.1 in single precision
    EXPECT_EQ(lower, 30);
    EXPECT_EQ(upper, 32);
}

TEST_F(Nodes, RebuildFollowsAChangedTolerance) {
    new_nodes_model();
    const int node = make_node(1, 100.0f, 0.0f, 0.0f);
    PUTR(201, 1.0f);
    int status = -99;
    NTRBLD(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(find_node(100.9f, 0.0f, 0.0f), node);
    DELNOD(node, status);
    EXPECT_EQ(status, 0);
    int value = -1;
    GNODST(value);
    EXPECT_EQ(value, 1);
    NODDST(0);
    GNODST(value);
    EXPECT_EQ(value, 0);
}

TEST_F(Nodes, TreeNotKeptUpUntilRebuilt) {
    new_nodes_model();
    const int node = make_node(1, 5.0f, 5.0f, 5.0f);
    EXPECT_EQ(find_node(5.0f, 5.0f, 5.0f), node);  // the side index is made here
    NODDST(0);
    const int unfiled = make_node(2, 9.0f, 9.0f, 9.0f);
    int status = -99;
    PNODXZ(node, std::array<float, 3>{7.0f, 7.0f, 7.0f}, status);
    EXPECT_EQ(status, 0);
    // The tree still files the node under its old cell, where it no longer is.
    EXPECT_EQ(find_node(5.0f, 5.0f, 5.0f), NONE());
    EXPECT_EQ(find_node(7.0f, 7.0f, 7.0f), NONE());
    EXPECT_EQ(find_node(9.0f, 9.0f, 9.0f), NONE());
    NTRBLD(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(find_node(7.0f, 7.0f, 7.0f), node);
    EXPECT_EQ(find_node(9.0f, 9.0f, 9.0f), unfiled);
}

TEST_F(Nodes, FieldsAndTags) {
    new_nodes_model();
    const int node = make_node(5, 1.0f, 2.0f, 3.0f);
    int value = 0;
    for (int item : {2, 3, 4, 52, 53, 55, 56, 120, 122, 123, 124, 135, 136}) {
        GNODIP(node, 0, item, value);
        EXPECT_EQ(value, NONE()) << item;
    }
    for (int item : {2, 3, 4, 120, 122, 123, 124, 135, 136}) {
        PNODIP(node, 0, item, 1000 + item);
        GNODIP(node, 0, item, value);
        EXPECT_EQ(value, 1000 + item);
    }
    GNODIP(node, 0, 1, value);
    int first = NONE();
    FNDNPT(std::array<int, 3>{0, 0, 5}, first);
    EXPECT_EQ(value, first);

    PNODID(node, 200, 54321);
    PNODTG(node, 4, 7);
    GNODID(node, 200, value);
    EXPECT_EQ(value, 57321);
    GNODTG(node, 5, value);
    EXPECT_EQ(value, 5);
    GNODID(node, 202, value);
    EXPECT_EQ(value, 0);

    int a = -1, b = -1;
    GNODW2(node, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, NONE());
    PNODW2(node, 3, 77);
    GNODW2(node, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 77);

    std::array<float, 6> six{};
    GNODXY(node, six);
    EXPECT_EQ(six, (std::array<float, 6>{}));
    PNODXY(node, std::array<float, 6>{1, 2, 3, 4, 5, 6});
    GNODXY(node, six);
    EXPECT_EQ(six, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));

    int next = 0;
    GFSNOD(value);
    EXPECT_EQ(value, node);
    GNXNOD(node, next);
    EXPECT_EQ(next, NONE());
}

TEST_F(Nodes, RefusedItemsStopTheRun) {
    new_nodes_model();
    const int node = make_node(5, 1.0f, 2.0f, 3.0f);
    int value = 0;
    struct Stop {
        const char* routine;
        const char* text;
        std::function<void()> call;
    };
    const Stop stops[] = {
        {"PNODIP", "LIP", [&] { PNODIP(node, 0, 121, 1); }},
        {"PNODIP", "LIP", [&] { PNODIP(node, 0, 52, 1); }},
        {"PNODIP", "LIP", [&] { PNODIP(node, 0, 1, 1); }},
        {"GNODIP", "LIP", [&] { GNODIP(node, 0, 121, value); }},
        {"GNODID", "LIDATA", [&] { GNODID(node, 220, value); }},
        {"PNODID", "LIDATA", [&] { PNODID(node, 201, 1); }},
        {"GNODIP", "DATA INSTANCE NOT FOUND", [&] { GNODIP(node, 1, 22, value); }},
        {"PNODTG", "ITAGN", [&] { PNODTG(node, 2, 10); }},
        {"GNODTG", "ITAGNO", [&] { GNODTG(node, 6, value); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.routine);
        EXPECT_EQ(stop_status(s.call), 1);
        EXPECT_TRUE(log_contains(s.routine));
        EXPECT_TRUE(log_contains(s.text));
    }
}

TEST_F(Nodes, FurtherIdentifications) {
    new_nodes_model();
    const int node = make_node(1, 0.0f, 0.0f, 0.0f);
    const int other = make_node(2, 1.0f, 0.0f, 0.0f);
    int status = -99;
    NEWNTP(std::array<int, 3>{1, 0, 10}, node, status);
    EXPECT_EQ(status, 0);
    NEWNTP(std::array<int, 3>{1, 0, 11}, node, status);
    EXPECT_EQ(status, 0);
    NEWNTP(std::array<int, 3>{0, 0, 2}, node, status);  // filed already, for the other node
    EXPECT_EQ(status, -1020);
    int n = 0, m = 0;
    NUMNOD(n, m);
    EXPECT_EQ(m, 4);

    // The chain in order of creation: (0,0,1), (1,0,10), (1,0,11).
    auto chain = [&] {
        std::vector<int> numbers;
        int entry = NONE();
        GNODIP(node, 0, 1, entry);
        while (entry != NONE()) {
            int number = 0;
            GNDXT2(entry, number);
            numbers.push_back(number);
            int owner = NONE();
            GNPTIP(entry, 5, owner);
            EXPECT_EQ(owner, node);
            GNPTIP(entry, 23, entry);
        }
        return numbers;
    };
    EXPECT_EQ(chain(), (std::vector<int>{1, 10, 11}));
    int entry = NONE();
    FNDNPT(std::array<int, 3>{1, 0, 10}, entry);
    DELNPT(entry, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(chain(), (std::vector<int>{1, 11}));
    FNDNPT(std::array<int, 3>{0, 0, 1}, entry);
    DELNPT(entry, status);
    EXPECT_EQ(chain(), (std::vector<int>{11}));
    std::array<int, 3> ident{};
    GNODEX(node, ident);
    EXPECT_EQ(ident, (std::array<int, 3>{1, 0, 11}));
    int found = NONE();
    GNODXT(std::array<int, 3>{1, 0, 11}, found);
    EXPECT_EQ(found, node);
    GIPNOD(1, found);
    EXPECT_EQ(found, NONE());
    // The only one stays.
    FNDNPT(std::array<int, 3>{1, 0, 11}, entry);
    DELNPT(entry, status);
    EXPECT_EQ(status, -1002);
    EXPECT_EQ(chain(), (std::vector<int>{11}));
    int previous = 0;
    GNPTIP(entry, 24, previous);
    EXPECT_EQ(previous, NONE());
    // Deleting the node removes all its identifications.
    DELNOD(node, status);
    EXPECT_EQ(status, 0);
    NUMNOD(n, m);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m, 1);
    GNODEX(other, ident);
    EXPECT_EQ(ident, (std::array<int, 3>{0, 0, 2}));
}

// The search's answers against a plain model of the tree: among the nodes
// within the tolerance whose cell lies in LOWER..UPPER, the one with the
// highest cell, and within a cell the one filed last. Dense clusters put many
// nodes in reach and in each cell; moves, deletions and a new run (the stored
// tree read back) change what is filed.
TEST_F(Nodes, SearchesAnswerAsTheTreeOrderSays) {
    new_nodes_model(200);
    struct Model {
        int node;
        std::array<float, 3> xyz;
        long filed;  // the order of filing
    };
    std::vector<Model> model;
    long sequence = 0;
    std::mt19937 random(777);
    std::uniform_real_distribution<float> around(-0.3f, 0.3f);
    std::uniform_int_distribution<int> cluster(0, 5);
    auto point = [&] {
        const float c = static_cast<float>(cluster(random)) * 3.0f;
        return std::array<float, 3>{c + around(random), c + around(random), around(random)};
    };
    for (int k = 1; k <= 1500; ++k) {
        const auto p = point();
        model.push_back({make_node(k, p[0], p[1], p[2]), p, sequence++});
    }
    auto expected = [&](const std::array<float, 3>& q) {
        int lower = 0, center = 0, upper = 0, status = 0;
        NODCEL(q, 0.1f, lower, center, upper, status);
        const Model* best = nullptr;
        int best_cell = 0;
        for (const Model& m : model) {
            float dist = 0;
            int within = 0;
            PTDIST(q, m.xyz, 0.1f, dist, within);
            int l = 0, cell = 0, u = 0;
            NODCEL(m.xyz, 0.1f, l, cell, u, status);
            if (within == 0 || cell < lower || cell > upper) continue;
            if (best == nullptr || cell > best_cell || (cell == best_cell && m.filed > best->filed)) {
                best = &m;
                best_cell = cell;
            }
        }
        return best == nullptr ? NONE() : best->node;
    };
    auto check = [&](int queries) {
        for (int q = 0; q < queries; ++q) {
            const auto p = point();
            ASSERT_EQ(find_node(p[0], p[1], p[2]), expected(p)) << q;
        }
    };
    check(400);
    std::uniform_int_distribution<std::size_t> pick(0, model.size() - 1);
    for (int change = 0; change < 300; ++change) {
        const std::size_t i = pick(random) % model.size();
        int status = -99;
        if (change % 2 == 0) {
            const auto p = point();
            PNODXZ(model[i].node, p, status);
            ASSERT_EQ(status, 0);
            model[i].xyz = p;
            model[i].filed = sequence++;
        } else {
            DELNOD(model[i].node, status);
            ASSERT_EQ(status, 0);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    check(400);
    save_and_reopen();
    check(400);
}

// Deleting nodes in any order, some of them the one with the highest
// number, some between new nodes that take the deleted blocks (a few at the
// very place of another node) and some after moves, writes the model file
// the one-at-a-time record layer writes, byte for byte (but the model's
// identity, drawn at the first save), with a pool far smaller than the model.
TEST_F(Nodes, DeletionsWriteTheFileTheOneAtATimeLayerWrites) {
    const auto run = [&](int one_at_a_time) {
        set_one_at_a_time(one_at_a_time);
        new_nodes_model(50);
        std::mt19937 random(4242);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        std::vector<int> nodes;
        int number = 0;
        const auto make = [&](int k) {
            const float x = static_cast<float>(k % 20), y = static_cast<float>(k / 20 % 20);
            nodes.push_back(make_node(++number * 3, x + jitter(random), y + jitter(random), static_cast<float>(k / 400)));
        };
        for (int k = 0; k < 6000; ++k) make(k);
        for (int step = 0; step < 4500; ++step) {
            std::size_t i = random() % nodes.size();
            if (step % 7 == 0) {
                // The node with the highest internal number: nothing is renumbered.
                int count = 0, m = 0;
                NUMNOD(count, m);
                i = static_cast<std::size_t>(std::find_if(nodes.begin(), nodes.end(),
                                                          [&](int n) { return internal_number(n) == count; }) -
                                             nodes.begin());
            }
            int status = -99;
            if (step % 13 == 5) {
                // A move within the tolerance box or far off.
                const int moved = step % 2 == 0 ? nodes[i] : nodes[random() % nodes.size()];
                std::array<float, 3> xyz{};
                GNODXZ(moved, xyz);
                xyz[static_cast<std::size_t>(step % 3)] += step % 4 < 2 ? 0.01f : 7.5f;
                PNODXZ(moved, xyz, status);
                EXPECT_EQ(status, 0);
            }
            DELNOD(nodes[i], status);
            EXPECT_EQ(status, 0);
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
            if (step % 10 == 0) make(step);
            if (step % 50 == 0) {
                std::array<float, 3> xyz{};
                GNODXZ(nodes[random() % nodes.size()], xyz);
                nodes.push_back(make_node(++number * 3, xyz[0], xyz[1], xyz[2]));
            }
        }
        std::vector<char> bytes = closed_file_bytes();
        set_one_at_a_time(-1);
        return bytes;
    };
    std::vector<char> one = run(1);
    std::vector<char> fast = run(0);
    ASSERT_EQ(one.size(), fast.size());
    ASSERT_GT(one.size(), 10u * 65536u);
    // The identity: bytes 65597 to 65600 counted from 1.
    for (std::size_t b = 65596; b < 65600; ++b) one[b] = fast[b] = 0;
    std::size_t differ = 0;
    while (differ < one.size() && one[differ] == fast[differ]) ++differ;
    EXPECT_EQ(differ, one.size()) << "the files differ from byte " << differ;
}

}  // namespace
}  // namespace vantel
