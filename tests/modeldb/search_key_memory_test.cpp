// Tests of the search-key indexes held in memory: long random sequences of
// making, deleting, re-keying and saving run once with the indexes in memory
// and once on their pages, and must give the same answers and, at every save,
// the same model file byte for byte. The sequences also pass through several
// directories, a small pool (pages written between saves) and values that
// repeat, so that the order among equal values and the deleted entries count.
//
// VANTEL_COMPARE_OPERATIONS sets the number of operations of each sequence
// (default 20,000; the long run asks for 200,000).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_fixture.h"
#include "support/file_contents.h"
#include "support/memory.h"

namespace vantel {
namespace {

using testing_support::file_bytes;
using testing_support::NodesFixture;
using testing_support::RecordFilesFixture;

int operations() {
    const char* text = std::getenv("VANTEL_COMPARE_OPERATIONS");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 20000;
}

// What one run leaves to compare: every answer it got, and the model file's
// bytes at each save.
struct Trace {
    std::vector<std::int64_t> answers;
    std::vector<std::string> files;
};

// Saves the model and keeps the file's bytes.
void save_into(Trace& out, int unit, const std::string& path) {
    SAVFIL();
    flush_unit(unit);
    out.files.push_back(file_bytes(path));
}

// Closes and removes the model file, and forgets the run's pages and memory.
void close_and_remove(int unit, const std::string& path) {
    int istat = 0;
    CLSUNT(unit, istat);
    std::filesystem::remove(path);
    reset_record_files();
    memory_reset();
}

void expect_same_runs(const Trace& memory, const Trace& pages) {
    ASSERT_EQ(memory.answers.size(), pages.answers.size());
    // The first answer that differs, found in one pass (an assertion for each
    // of some hundred thousand answers is slow under the sanitizer).
    const auto answer = std::mismatch(memory.answers.begin(), memory.answers.end(), pages.answers.begin());
    if (answer.first != memory.answers.end()) {
        ASSERT_EQ(*answer.first, *answer.second) << "answer " << answer.first - memory.answers.begin();
    }
    ASSERT_EQ(memory.files.size(), pages.files.size());
    for (std::size_t i = 0; i < memory.files.size(); ++i) {
        ASSERT_EQ(memory.files[i].size(), pages.files[i].size()) << "save " << i;
        const std::size_t first = static_cast<std::size_t>(
            std::mismatch(memory.files[i].begin(), memory.files[i].end(), pages.files[i].begin()).first -
            memory.files[i].begin());
        EXPECT_EQ(first, memory.files[i].size()) << "save " << i << ": first byte that differs, in record "
                                                 << first / filsys::kPageBytes + 1;
    }
}

// Chooses the way the indexes are kept for one run, and puts the default back.
class IndexesKept {
public:
    explicit IndexesKept(bool in_memory) { instances::set_indexes_in_memory(in_memory); }
    ~IndexesKept() { instances::set_indexes_in_memory(true); }
    IndexesKept(const IndexesKept&) = delete;
    IndexesKept& operator=(const IndexesKept&) = delete;
};

// --- Keyed record types in two directories ---------------------------------------------

class KeyedTypesCompared : public RecordFilesFixture {
protected:
    struct Kind {
        int type;
        int var, self, links, keys;
    };
    static constexpr std::array<Kind, 3> kKinds{{{10, 0, 1, 0, 1}, {11, 1, 1, 0, 2}, {12, 1, 0, 1, 3}}};

    // MADE_FIRST instances of each kind made in turn in each directory before
    // the random operations (an index built at its end, across pages).
    Trace run(bool in_memory, int n, unsigned seed, int made_first = 0) {
        IndexesKept kept(in_memory);
        Trace out;
        new_model(50);
        int status = 0;
        const std::array<int, 2> directories{1, NEWDIR(kUnit, NONE(), 5, status)};
        for (int record : directories) {
            make_current(record);
            for (const Kind& k : kKinds) {
                NEWTYP(k.type, 1, k.var, k.self, k.links, 0, k.keys, 0, status);
                EXPECT_EQ(status, 0);
            }
        }
        // live[directory][kind]: the live instances.
        std::array<std::array<std::vector<int>, kKinds.size()>, 2> live;
        std::mt19937 random(seed);
        auto pick = [&](int n_) { return static_cast<int>(random() % static_cast<unsigned>(n_)); };
        for (int d = 0; d < 2; ++d) {
            make_current(directories[static_cast<std::size_t>(d)]);
            for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
                const Kind& k = kKinds[kind];
                for (int i = 0; i < made_first; ++i) {
                    const int p = NEWDAT(k.type, k.var != 0 ? 1 + i % 7 : 2, status);
                    out.answers.push_back(p);
                    live[static_cast<std::size_t>(d)][kind].push_back(p);
                }
            }
        }
        int current = 1;
        make_current(directories[1]);
        const auto value = [&]() -> int {
            switch (pick(8)) {
            case 0: return INT_MAX;
            case 1: return INT_MIN + pick(3);
            case 2: return pick(20);  // many equal values
            default: return pick(2000000) - 1000000;
            }
        };
        for (int op = 0; op < n; ++op) {
            const int kind = pick(static_cast<int>(kKinds.size()));
            const Kind& k = kKinds[static_cast<std::size_t>(kind)];
            std::vector<int>& mine = live[static_cast<std::size_t>(current)][static_cast<std::size_t>(kind)];
            const int what = pick(100);
            if (what < 40 || mine.empty()) {
                const int words = k.var != 0 ? 1 + pick(40) : 2;
                const int p = NEWDAT(k.type, words, status);
                out.answers.push_back(p);
                mine.push_back(p);
            } else if (what < 60) {
                const int at = pick(static_cast<int>(mine.size()));
                DELDAT(k.type, mine[static_cast<std::size_t>(at)]);
                mine[static_cast<std::size_t>(at)] = mine.back();
                mine.pop_back();
            } else if (what < 85) {
                CNGKEY(k.type, mine[static_cast<std::size_t>(pick(static_cast<int>(mine.size())))], 1 + pick(k.keys),
                       value());
            } else if (what < 93) {
                int found_value = 0;
                const int key = 1 + pick(k.keys);
                const int pos = 1 + pick(static_cast<int>(mine.size()) + 1);
                out.answers.push_back(GPTSEQ(k.type, key, pos, found_value));
                out.answers.push_back(found_value);
                int at = -1;
                out.answers.push_back(GPTKEY(k.type, key, found_value, at));
                out.answers.push_back(at);
                std::array<int, 40> run_of{};
                const int delivered = GPTRUN(k.type, key, pos, run_of);
                out.answers.push_back(delivered);
                out.answers.insert(out.answers.end(), run_of.begin(), run_of.begin() + std::max(delivered, 0));
            } else if (what < 99 || pick(4) != 0) {
                current = 1 - current;
                make_current(directories[static_cast<std::size_t>(current)]);
            } else {
                save_into(out, kUnit, model_path());
            }
        }
        save_into(out, kUnit, model_path());
        close_and_remove(kUnit, model_path());
        return out;
    }
};

TEST_F(KeyedTypesCompared, InMemoryAndOnPagesGiveTheSameAnswersAndFiles) {
    const int n = operations();
    const Trace memory = run(true, n, 2026);
    const Trace pages = run(false, n, 2026);
    EXPECT_GT(memory.files.size(), 2u);
    expect_same_runs(memory, pages);
}

// Indexes that grew at their end over several pages before anything else
// happened to them: their entries are then changed, moved and taken away
// among long stretches made in turn.
TEST_F(KeyedTypesCompared, IndexesMadeInTurnThenChangedGiveTheSameAnswersAndFiles) {
    const int n = operations() / 2;
    const Trace memory = run(true, n, 77, 6000);
    const Trace pages = run(false, n, 77, 6000);
    EXPECT_GT(memory.files.size(), 1u);
    expect_same_runs(memory, pages);
}

// Instances keyed as they are made (as points are, by their position): each
// new entry leaves the end of its index for its place, within the last chunk
// or in one before it, and at times stays last.
TEST_F(KeyedTypesCompared, InstancesKeyedAsTheyAreMadeGiveTheSameAnswersAndFiles) {
    const auto run_keyed = [this](bool in_memory) {
        IndexesKept kept(in_memory);
        Trace out;
        new_model(50);
        int status = 0;
        const Kind& k = kKinds[0];
        NEWTYP(k.type, 1, k.var, k.self, k.links, 0, k.keys, 0, status);
        EXPECT_EQ(status, 0);
        std::mt19937 random(11);
        int highest = 0;
        for (int i = 0; i < 6000; ++i) {
            const int p = NEWDAT(k.type, 2, status);
            out.answers.push_back(p);
            // One in four sorts last; the others anywhere among the values so far.
            const int value =
                random() % 4 == 0 ? ++highest : static_cast<int>(random() % static_cast<unsigned>(highest + 1));
            CNGKEY(k.type, p, 1, value);
            if (i % 500 == 499) {
                int found_value = 0;
                const int pos = 1 + static_cast<int>(random() % static_cast<unsigned>(i + 1));
                out.answers.push_back(GPTSEQ(k.type, 1, pos, found_value));
                out.answers.push_back(found_value);
            }
        }
        save_into(out, kUnit, model_path());
        close_and_remove(kUnit, model_path());
        return out;
    };
    const Trace memory = run_keyed(true);
    const Trace pages = run_keyed(false);
    expect_same_runs(memory, pages);
}

// --- Nodes, elements and loads ------------------------------------------------------------

class MeshCompared : public NodesFixture {
protected:
    Trace run(bool in_memory, int n, unsigned seed) {
        IndexesKept kept(in_memory);
        Trace out;
        new_nodes_model(50, true);
        std::mt19937 random(seed);
        auto pick = [&](int n_) { return static_cast<int>(random() % static_cast<unsigned>(n_)); };
        std::vector<int> nodes;
        std::vector<int> elements;
        int status = 0;
        int next_number = 1;
        for (int op = 0; op < n; ++op) {
            const int what = pick(100);
            if (what < 30 || nodes.size() < 4) {
                const std::array<int, 3> ident{0, 0, next_number++};
                // Distinct grid points: the coincidence search never matters.
                const int cell = next_number;
                const std::array<float, 3> xyz{static_cast<float>(cell % 97), static_cast<float>(cell / 97 % 97),
                                               static_cast<float>(cell / 9409)};
                int node = NONE();
                NEWNOD(ident, xyz, node, status);
                out.answers.push_back(node);
                out.answers.push_back(status);
                if (status == 0) nodes.push_back(node);
            } else if (what < 45) {
                const int at = pick(static_cast<int>(nodes.size()));
                DELNOD(nodes[static_cast<std::size_t>(at)], status);
                out.answers.push_back(status);
                // A node used by elements stays (-1000); loads go with their node.
                if (status != -1000) {
                    nodes[static_cast<std::size_t>(at)] = nodes.back();
                    nodes.pop_back();
                }
            } else if (what < 65) {
                std::array<int, 3> ring{};
                for (int& k : ring) k = nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
                int element = NONE();
                NEWELB(9, pick(100000), 1, ring, 3, element, status);
                out.answers.push_back(element);
                out.answers.push_back(status);
                if (status == 0) elements.push_back(element);
            } else if (what < 75 && !elements.empty()) {
                const int at = pick(static_cast<int>(elements.size()));
                DELEL(elements[static_cast<std::size_t>(at)], status);
                out.answers.push_back(status);
                elements[static_cast<std::size_t>(at)] = elements.back();
                elements.pop_back();
            } else if (what < 82 && !elements.empty()) {
                // A new element number: re-keys key 2 when the number is free.
                const int element = elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))];
                int holder = NONE();
                const int number = pick(100000);
                GIPELB(number, holder);
                if (holder == NONE()) PELIDT(element, 206, number);
                out.answers.push_back(holder);
            } else if (what < 92) {
                int number = 0;
                GNODID(nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))], 201, number);
                out.answers.push_back(number);
                int node = NONE();
                GIPNOD(1 + pick(next_number), node);
                out.answers.push_back(node);
                int element = NONE();
                GIPELB(pick(100000), element);
                out.answers.push_back(element);
            } else if (what < 99 || pick(4) != 0) {
                // A load on a node, deleted again now and then.
                int record = NONE();
                NEWLOD(1 + pick(3), 6, nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))], 1,
                       std::span<const int>(), 0, 3, record, status);
                out.answers.push_back(record);
                if (pick(2) == 0) DELLOD(record);
            } else {
                save_into(out, kUnit, model_path());
            }
        }
        save_into(out, kUnit, model_path());
        close_and_remove(kUnit, model_path());
        reset_model_database();
        reset_nodes();
        return out;
    }
};

TEST_F(MeshCompared, InMemoryAndOnPagesGiveTheSameAnswersAndFiles) {
    const int n = operations();
    const Trace memory = run(true, n, 1212);
    const Trace pages = run(false, n, 1212);
    EXPECT_GT(memory.files.size(), 2u);
    expect_same_runs(memory, pages);
}

}  // namespace
}  // namespace vantel
