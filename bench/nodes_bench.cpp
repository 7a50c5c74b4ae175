// Nodes as a mesher and an analysis reader use them, on the model file and,
// for comparison, on SQLite in the same run.
//
// The work: nodes on a jittered grid (side³ of them, 1,000,000 by default),
// each looked for with FNDNOD before NEWNOD as a mesher does; the model saved
// and opened again in a new run; as many look-ups by external number in
// random order (GIPNOD); as many coincidence searches, half of them at a node
// and half between nodes (FNDNOD); a tenth of the nodes deleted (DELNOD).
// Each phase reports its seconds; the whole its pages read and written
// (bytes moved through the file divided by the page size) and its peak memory.
// SQLite does the same with a table of the external number, the three
// coordinates and the search cell computed as the node search tree computes
// it, indexed on the number and on the cell, journal and synchronous off.
//
// The model file runs with the default pool with the rollback of unsaved
// pages on and off, and with a pool of 8,192 pages.
//
// VANTEL_NODES_SIDE sets the grid side (default 100) for quicker runs;
// VANTEL_NODES_DELETIONS deletes only that many nodes (the cost per node is
// still reported), for builds whose deletions are too slow to finish.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/record_layouts.h"
#include "frame/settings.h"
#include "modeldb/instances_internal.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/file_units.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace {

using namespace vantel;

constexpr int kUnit = 21;
constexpr double kPageBytes = 65536.0;
constexpr float kSpacing = 1.0f;
constexpr float kJitter = 0.3f;  // nodes stay 0.4 apart: no two within the tolerance

int grid_side() {
    const char* text = std::getenv("VANTEL_NODES_SIDE");
    const int side = text != nullptr ? std::atoi(text) : 100;
    return side > 1 ? side : 100;
}

// --- Measuring -------------------------------------------------------------------

// Bytes read and written by the process so far (/proc/self/io rchar, wchar).
std::array<long long, 2> io_bytes() {
    std::ifstream in("/proc/self/io");
    std::array<long long, 2> bytes{0, 0};
    for (std::string key; in >> key;) {
        long long value = 0;
        in >> value;
        if (key == "rchar:") bytes[0] = value;
        if (key == "wchar:") bytes[1] = value;
    }
    return bytes;
}

// Resets the peak resident size, so each run reports its own.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double peak_mib() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// --- The work, shared by both stores ----------------------------------------------

struct Work {
    int side = grid_side();
    int count = side * side * side;
    std::vector<std::array<float, 3>> positions;  // node k (external number k + 1)
    std::vector<int> lookups;                     // external numbers in random order
    std::vector<std::array<float, 3>> searches;   // half at nodes, half between them
    std::vector<int> deletions;                   // external numbers

    Work() {
        std::mt19937 random(20261212);
        std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
        positions.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                for (int k = 0; k < side; ++k)
                    positions.push_back({i * kSpacing + jitter(random), j * kSpacing + jitter(random),
                                         k * kSpacing + jitter(random)});
        lookups.resize(static_cast<std::size_t>(count));
        std::iota(lookups.begin(), lookups.end(), 1);
        std::shuffle(lookups.begin(), lookups.end(), random);
        std::uniform_int_distribution<int> pick(0, count - 1);
        std::uniform_real_distribution<float> near(-0.05f, 0.05f);
        for (int s = 0; s < count; ++s) {
            const auto& p = positions[static_cast<std::size_t>(pick(random))];
            if (s % 2 == 0) {
                searches.push_back({p[0] + near(random), p[1], p[2]});
            } else {
                searches.push_back({p[0] + 0.5f * kSpacing, p[1] + 0.5f * kSpacing, p[2]});
            }
        }
        const char* limit = std::getenv("VANTEL_NODES_DELETIONS");
        const int kept = limit != nullptr && *limit != '\0' ? std::clamp(std::atoi(limit), 1, count) : count;
        deletions = lookups;
        std::shuffle(deletions.begin(), deletions.end(), random);
        deletions.resize(static_cast<std::size_t>(kept));
    }
};

const Work& work() {
    static const Work w;
    return w;
}

struct Figures {
    double create = 0, reopen = 0, lookup = 0, search = 0, remove = 0;
    double index_bytes = 0;  // search-key indexes held in memory after the create phase
    long long hits = 0;
};

void report(benchmark::State& state, const Figures& f, std::array<long long, 2> io0, double total) {
    const std::array<long long, 2> io1 = io_bytes();
    const Work& w = work();
    state.counters["nodes"] = w.count;
    state.counters["index_bytes_each"] = f.index_bytes / w.count;
    state.counters["create_us_each"] = 1e6 * f.create / w.count;
    state.counters["delete_us_each"] = 1e6 * f.remove / static_cast<double>(w.deletions.size());
    state.counters["delete_over_create"] =
        (f.remove / static_cast<double>(w.deletions.size())) / (f.create / w.count);
    state.counters["create_s"] = f.create;
    state.counters["reopen_s"] = f.reopen;
    state.counters["lookup_s"] = f.lookup;
    state.counters["search_s"] = f.search;
    state.counters["delete_s"] = f.remove;
    state.counters["total_s"] = total;
    state.counters["hits"] = static_cast<double>(f.hits);
    state.counters["pages_read"] = static_cast<double>(io1[0] - io0[0]) / kPageBytes;
    state.counters["pages_written"] = static_cast<double>(io1[1] - io0[1]) / kPageBytes;
    state.counters["peak_MiB"] = peak_mib();
}

// --- The model file ------------------------------------------------------------------

// A directory of this run's own, so that runs side by side do not meet;
// removed with everything in it when the program ends.
struct ScratchDirectory {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("vantel-nodes-bench-" + std::to_string(std::random_device{}()));
    ScratchDirectory() { std::filesystem::create_directories(path); }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path scratch_directory() {
    static const ScratchDirectory dir;
    return dir.path;
}

void start_run(int pages) {
    reset_record_files();
    memory_reset();
    reset_model_database();
    reset_nodes();
    // 0: the program's default pool, which nothing sizes.
    int n = pages;
    if (pages > 0) FSSIZE(1, n);
    FILSYS(4, 4, 4, 4, 4, 8);
    MESSAG(6, 5, 2);
    const std::string name = padded("VANTEL", 10);
    NCMHED(name, 7001, 200, 200, 1, 1, 4);
    LAYOUT(name, 1, 1, 2000000);
}

void open_file(const char* status, int is_new) {
    int istat = 0;
    OPNMOD(kUnit, scratch_directory().string() + "/", "NODES", ".MOD", status, 16384, istat);
    if (istat != 0) std::abort();
    std::string stored(20, ' ');
    int version = 0;
    NPGFIL(kUnit, NONE(), is_new, stored, version, istat);
    if (istat != 0) std::abort();
}

void model_file_run(benchmark::State& state, int pages) {
    const Work& w = work();
    Figures f;
    reset_peak();
    const auto io0 = io_bytes();
    const auto start = Clock::now();
    int status = 0;

    auto t = Clock::now();
    start_run(pages);
    open_file("NEW", 1);
    NEWAUX(1, status);
    CURAUX(1, status);
    NTRBLD(status);
    for (int k = 0; k < w.count; ++k) {
        const auto& p = w.positions[static_cast<std::size_t>(k)];
        int node = NONE(), key = 0, lower = 0, upper = 0, tie = 0;
        float dist = 0;
        FNDNOD(p, node, dist, key, lower, upper, tie);
        if (node != NONE()) std::abort();
        const std::array<int, 3> ident{0, 0, k + 1};
        NEWNOD(ident, p, node, status);
        if (status != 0) std::abort();
    }
    f.create = seconds_since(t);
    f.index_bytes = static_cast<double>(instances::index_memory_bytes());

    t = Clock::now();
    SAVFIL();
    CLSUNT(kUnit, status);
    start_run(pages);
    open_file("OLD", 0);
    CURAUX(1, status);
    NODDST(1);
    f.reopen = seconds_since(t);

    t = Clock::now();
    for (int number : w.lookups) {
        int node = NONE();
        GIPNOD(number, node);
        if (node == NONE()) std::abort();
    }
    f.lookup = seconds_since(t);

    t = Clock::now();
    for (const auto& p : w.searches) {
        int node = NONE(), key = 0, lower = 0, upper = 0, tie = 0;
        float dist = 0;
        FNDNOD(p, node, dist, key, lower, upper, tie);
        if (node != NONE()) ++f.hits;
    }
    f.search = seconds_since(t);

    t = Clock::now();
    for (int number : w.deletions) {
        int node = NONE();
        GIPNOD(number, node);
        DELNOD(node, status);
        if (status != 0) std::abort();
    }
    f.remove = seconds_since(t);
    SAVFIL();
    CLSUNT(kUnit, status);
    report(state, f, io0, seconds_since(start));
}

void BM_ModelFile(benchmark::State& state) {
    // The rollback of unsaved pages copies each saved page once before its
    // first overwrite between two saves; off, nothing is copied.
    const bool rollback = state.range(1) != 0;
    filsys::set_rollback(rollback);
    for (auto _ : state) {
        const int pages = static_cast<int>(state.range(0));
        int start = pages;
        if (pages == 0) {
            // The program's default pool: it starts at FSSIZE's count and
            // may grow.
            reset_record_files();
            FSSIZE(2, start);
        }
        state.SetLabel(std::to_string(start) + " pages" + (pages == 0 ? " (default)" : "") + ", rollback " +
                       (rollback ? "on" : "off"));
        model_file_run(state, pages);
        state.counters["pool_pages_at_end"] = filsys::state().pages;
    }
    filsys::set_rollback(true);
}

// --- SQLite -----------------------------------------------------------------------------

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        benchmark::DoNotOptimize(sqlite3_errmsg(db));
        std::abort();
    }
}

void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

struct Statements {
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* by_number = nullptr;
    sqlite3_stmt* by_cells = nullptr;
    sqlite3_stmt* remove = nullptr;
    void prepare(sqlite3* db) {
        check(sqlite3_prepare_v2(db, "INSERT INTO nodes(num, x, y, z, cell) VALUES(?, ?, ?, ?, ?)", -1, &insert,
                                 nullptr),
              db);
        check(sqlite3_prepare_v2(db, "SELECT rowid, x, y, z FROM nodes WHERE num = ?", -1, &by_number, nullptr),
              db);
        check(sqlite3_prepare_v2(db,
                                 "SELECT rowid, x, y, z FROM nodes WHERE cell BETWEEN ? AND ? "
                                 "ORDER BY cell DESC, rowid DESC",
                                 -1, &by_cells, nullptr),
              db);
        check(sqlite3_prepare_v2(db, "DELETE FROM nodes WHERE num = ?", -1, &remove, nullptr), db);
    }
    void finish() {
        for (sqlite3_stmt* s : {insert, by_number, by_cells, remove}) sqlite3_finalize(s);
    }
};

// The first row within the tolerance in the search tree's order; 0 when none.
long long sqlite_find(sqlite3_stmt* by_cells, const std::array<float, 3>& p, float d) {
    int lower = 0, center = 0, upper = 0, status = 0;
    NODCEL(p, d, lower, center, upper, status);
    sqlite3_bind_int(by_cells, 1, lower);
    sqlite3_bind_int(by_cells, 2, upper);
    long long found = 0;
    while (sqlite3_step(by_cells) == SQLITE_ROW) {
        const std::array<float, 3> q{static_cast<float>(sqlite3_column_double(by_cells, 1)),
                                     static_cast<float>(sqlite3_column_double(by_cells, 2)),
                                     static_cast<float>(sqlite3_column_double(by_cells, 3))};
        float dist = 0;
        int within = 0;
        PTDIST(p, q, d, dist, within);
        if (within != 0) {
            found = sqlite3_column_int64(by_cells, 0);
            break;
        }
    }
    sqlite3_reset(by_cells);
    return found;
}

void sqlite_run(benchmark::State& state, int cache_pages) {
    const Work& w = work();
    Figures f;
    const std::filesystem::path file = scratch_directory() / "nodes.sqlite";
    std::filesystem::remove(file);
    reset_peak();
    const auto io0 = io_bytes();
    const auto start = Clock::now();
    const float d = 0.1f;
    const std::string cache = "PRAGMA cache_size=" + std::to_string(cache_pages);

    auto open = [&](sqlite3*& db, Statements& s) {
        check(sqlite3_open(file.c_str(), &db), db);
        exec(db, "PRAGMA journal_mode=OFF");
        exec(db, "PRAGMA synchronous=OFF");
        if (cache_pages != 0) exec(db, cache.c_str());
        exec(db,
             "CREATE TABLE IF NOT EXISTS nodes(num INTEGER NOT NULL, x REAL, y REAL, z REAL, cell INTEGER);"
             "CREATE UNIQUE INDEX IF NOT EXISTS nodes_num ON nodes(num);"
             "CREATE INDEX IF NOT EXISTS nodes_cell ON nodes(cell)");
        s.prepare(db);
    };
    sqlite3* db = nullptr;
    Statements s;

    auto t = Clock::now();
    open(db, s);
    exec(db, "BEGIN");
    for (int k = 0; k < w.count; ++k) {
        const auto& p = w.positions[static_cast<std::size_t>(k)];
        if (sqlite_find(s.by_cells, p, d) != 0) std::abort();
        int lower = 0, center = 0, upper = 0, status = 0;
        NODCEL(p, d, lower, center, upper, status);
        sqlite3_bind_int(s.insert, 1, k + 1);
        for (int i = 0; i < 3; ++i) sqlite3_bind_double(s.insert, 2 + i, p[static_cast<std::size_t>(i)]);
        sqlite3_bind_int(s.insert, 5, center);
        check(sqlite3_step(s.insert), db);
        sqlite3_reset(s.insert);
    }
    exec(db, "COMMIT");
    f.create = seconds_since(t);

    t = Clock::now();
    s.finish();
    sqlite3_close(db);
    open(db, s);
    f.reopen = seconds_since(t);

    t = Clock::now();
    for (int number : w.lookups) {
        sqlite3_bind_int(s.by_number, 1, number);
        if (sqlite3_step(s.by_number) != SQLITE_ROW) std::abort();
        benchmark::DoNotOptimize(sqlite3_column_double(s.by_number, 1));
        sqlite3_reset(s.by_number);
    }
    f.lookup = seconds_since(t);

    t = Clock::now();
    for (const auto& p : w.searches)
        if (sqlite_find(s.by_cells, p, d) != 0) ++f.hits;
    f.search = seconds_since(t);

    t = Clock::now();
    exec(db, "BEGIN");
    for (int number : w.deletions) {
        sqlite3_bind_int(s.remove, 1, number);
        check(sqlite3_step(s.remove), db);
        sqlite3_reset(s.remove);
    }
    exec(db, "COMMIT");
    f.remove = seconds_since(t);
    s.finish();
    sqlite3_close(db);
    std::filesystem::remove(file);
    report(state, f, io0, seconds_since(start));
}

void BM_SQLite(benchmark::State& state) {
    for (auto _ : state) {
        const int cache = static_cast<int>(state.range(0));
        // cache_size in KiB when negative: the default cache, or the model file's 8,192 pages.
        state.SetLabel(cache == 0 ? "default cache" : "512 MiB cache");
        sqlite_run(state, cache);
    }
}

}  // namespace

BENCHMARK(BM_ModelFile)
    ->ArgNames({"pages", "rollback"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({8192, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SQLite)->Arg(0)->Arg(-524288)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
