// Fuzz target of the rollback file beside a model: a small model is made and
// saved, then changed until its pages are overwritten and stopped by a failed
// write in the middle of its next save, which leaves a mixed model file and
// the rollback file that protects the first save. The input damages that
// rollback file (or cuts it, or puts it beside another model of the same
// name), and the model is opened as an old model.
//
// The open must either give back exactly the saved model file, or refuse with
// both files left as they were. A foreign rollback file must be refused.
//
// The input: byte 0 chooses (bit 0) to cut the file at the length given by
// bytes 1-4 (little-endian, modulo its length) and (bit 1) to put it beside
// the other model; from byte 5, 12-byte damages: a record (modulo the file's
// records), a word of it (modulo the record's words) and the value it gets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "fuzz/model_file_harness.h"
#include "platform/units.h"
#include "support/run_stop.h"

namespace {

using namespace vantel;
using namespace vantel::fuzzing;

constexpr int kUnit = kModelUnit;
constexpr std::size_t kSideRecordBytes = 65536 + 16;

std::filesystem::path directory() {
    static const ScratchDirectory d("vantel-fuzz-rollback-");
    return d.path;
}

std::filesystem::path model_path() { return directory() / "FUZZ.MOD"; }
std::filesystem::path side_path() { return directory() / "FUZZ.MOD-rollback"; }

// Copied through the stream buffer in blocks (a character at a time costs
// seconds for each input under the sanitizer).
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    return std::move(bytes).str();
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void start_run() {
    reset_units();
    start_model_run();
}

int open_model(const char* status, int is_new) { return open_fuzz_model(directory(), status, is_new); }

void save() {
    int status = 0;
    stamp_model_save(status);
    SAVFIL();
}

void add_nodes(int first, int count) {
    int status = 0;
    CURAUX(1, status);
    for (int k = first; k < first + count; ++k) {
        const std::array<int, 3> ident{0, 0, k};
        const std::array<float, 3> xyz{static_cast<float>(k % 97), static_cast<float>(k / 97), 1.0f};
        int node = NONE();
        NEWNOD(ident, xyz, node, status);
    }
}

// A model saved once, its file then, and the files a save that failed half-way left.
struct Images {
    std::string saved;
    std::string mixed;
    std::string side;
    std::string other;  // another model of the same name, saved
};

// Makes a model of COUNT nodes, saves it; returns its file.
std::string saved_model(int count) {
    std::filesystem::remove(model_path());
    std::filesystem::remove(side_path());
    start_run();
    int status = open_model("NEW", 1);
    NEWAUX(1, status);
    CURAUX(1, status);
    NTRBLD(status);
    add_nodes(1, count);
    save();
    return read_file(model_path());
}

const Images& images() {
    static const Images made = [] {
        Images m;
        m.other = saved_model(300);
        m.saved = saved_model(2000);
        // Enough new nodes that the pool writes saved pages back before the
        // save, whose fortieth write then fails.
        add_nodes(5000, 60000);
        simulate_write_failure(40, io_status::no_space);
        try {
            save();
        } catch (const RunStop&) {
        }
        simulate_write_failure(0);
        int istat = 0;
        CLSUNT(kUnit, istat);
        reset_units();
        m.mixed = read_file(model_path());
        m.side = read_file(side_path());
        if (m.side.empty() || m.mixed == m.saved) std::abort();  // the set-up did not make what it should
        return m;
    }();
    return made;
}

std::uint32_t word_at(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | p[k];
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Images& m = images();
    if (size < 5) return 0;
    std::string side = m.side;
    const bool foreign = (data[0] & 2) != 0;
    const std::size_t records = side.size() / kSideRecordBytes;
    for (std::size_t at = 5; at + 12 <= size; at += 12) {
        const std::size_t record = word_at(data + at) % records;
        const std::size_t word = word_at(data + at + 4) % (kSideRecordBytes / 4);
        const std::uint32_t value = word_at(data + at + 8);
        std::memcpy(side.data() + record * kSideRecordBytes + word * 4, &value, 4);
    }
    if ((data[0] & 1) != 0) side.resize(word_at(data + 1) % (side.size() + 1));
    const std::string& model = foreign ? m.other : m.mixed;
    write_file(model_path(), model);
    write_file(side_path(), side);

    start_run();
    int status = 0;
    try {
        status = open_model("OLD", 0);
    } catch (const RunStop&) {
        status = -1;
    }
    int istat = 0;
    CLSUNT(kUnit, istat);
    reset_units();
    const bool side_left = std::filesystem::exists(side_path());
    if (side.size() < kSideRecordBytes) {
        // No whole header: the run died while it was written, before any page
        // was overwritten; the file goes and the model opens as it is.
        if (status == 0 && (side_left || read_file(model_path()) != model)) std::abort();
    } else if (status == 0) {
        // Applied: exactly the saved model, and never another model's file.
        if (foreign || side_left || read_file(model_path()) != m.saved) std::abort();
    } else {
        // Refused: both files as they were.
        if (read_file(model_path()) != model || !side_left || read_file(side_path()) != side) std::abort();
    }
    return 0;
}
