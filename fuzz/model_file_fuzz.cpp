// Fuzz target of the model file: a small model (200 nodes in auxiliary 1),
// made once, is damaged word by word as the input says, opened as an old model,
// and a few operations run on what opens: the node count, look-ups by number,
// a new node, a deletion and a save. A refusal or a stop with the database's
// message is a sound answer, and so is one from a save tried after it; a
// sanitizer report, a crash or a hang is not.
//
// The input is a list of 12-byte damages: a record (taken modulo the file's
// records), a word of it (modulo the page's words) and the value it gets, each
// a 4-byte little-endian integer; bytes after the last whole damage are ignored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/model_file_harness.h"
#include "support/run_stop.h"

namespace {

using namespace vantel;
using namespace vantel::fuzzing;

constexpr int kUnit = kModelUnit;
constexpr int kPageBytes = 65536;

std::filesystem::path directory() {
    static const ScratchDirectory d("vantel-fuzz-model-");
    return d.path;
}

void start_run() { start_model_run(); }

int open_model(const char* status, int is_new) { return open_fuzz_model(directory(), status, is_new); }

std::filesystem::path model_path() { return directory() / "FUZZ.MOD"; }

// The undamaged model file's bytes.
const std::string& clean_model() {
    static const std::string bytes = [] {
        std::filesystem::remove(model_path());
        start_run();
        int status = open_model("NEW", 1);
        NEWAUX(1, status);
        CURAUX(1, status);
        NTRBLD(status);
        for (int k = 1; k <= 200; ++k) {
            const std::array<int, 3> ident{0, 0, k};
            const std::array<float, 3> xyz{static_cast<float>(k % 15), static_cast<float>(k / 15), 0.0f};
            int node = NONE();
            NEWNOD(ident, xyz, node, status);
        }
        SAVFIL();
        CLSUNT(kUnit, status);
        std::ifstream in(model_path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

std::int32_t word_at(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | p[k];
    return static_cast<std::int32_t>(v);
}

void run_operations() {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) return;
    int n = 0;
    int m = 0;
    NUMNOD(n, m);
    for (int k : {1, 100, 200, 201}) {
        int node = NONE();
        GIPNOD(k, node);
    }
    const std::array<int, 3> ident{0, 0, 1000};
    const std::array<float, 3> xyz{50.0f, 50.0f, 0.0f};
    int node = NONE();
    NEWNOD(ident, xyz, node, status);
    int victim = NONE();
    GIPNOD(7, victim);
    if (victim != NONE()) DELNOD(victim, status);
    SAVFIL();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes = clean_model();
    const std::size_t records = bytes.size() / kPageBytes;
    for (std::size_t at = 0; at + 12 <= size; at += 12) {
        const auto record = static_cast<std::uint32_t>(word_at(data + at)) % records;
        const auto word = static_cast<std::uint32_t>(word_at(data + at + 4)) % (kPageBytes / 4);
        const std::int32_t value = word_at(data + at + 8);
        std::memcpy(bytes.data() + record * kPageBytes + word * 4, &value, 4);
    }
    std::filesystem::remove(model_path().string() + "-rollback");
    {
        std::ofstream out(model_path(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    start_run();
    try {
        if (open_model("OLD", 0) == 0) run_operations();
    } catch (const RunStop&) {
        // A stop with the database's message: a sound answer to a damaged
        // file. The program's stop does not save a model it found damaged,
        // but the save must not fail unsafely on what the stop left either
        // (an index half read, a page half brought in).
        try {
            SAVFIL();
        } catch (const RunStop&) {
        }
    }
    int istat = 0;
    CLSUNT(kUnit, istat);
    return 0;
}
