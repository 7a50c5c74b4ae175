/*
 * Drives the graphics library and the plot-file drivers for the tests and reads back what they
 * wrote. A plot goes either through the library, from opening the file over the picture to release
 * and close, or straight to a driver by filling the order block that GORDER returns and calling
 * the driver with a function code. That block is shared, so each feed overwrites the one before.
 * Results come back as raw bytes, as checked records or through outside programs run in a shell.
 */
#include "tests/graphics/drivers/plot_file_fixture.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

namespace vantel::testing_support {

namespace {
// The hook is a plain function with no object of its own, so it finds the running fixture here.
// Null outside SetUp to TearDown.
PlotFileFixture* current = nullptr;

void hook(std::span<int, 7> block) {
    if (current != nullptr) current->errors_seen(block[0]);
    // Levels of 3 and above are lowered to 1 so that the run goes on after the error; lower ones
    // pass unchanged.
    if (block[3] >= 3) block[3] = 1;
}
}  // namespace

void PlotFileFixture::SetUp() {
    RunLogFixture::SetUp();
    current = this;
    set_graphics_error_hook(&hook);
    reset_driver_entries();
    reset_device_table();
    TAVO();
}

void PlotFileFixture::TearDown() {
    // Closing comes first, while the hook is still in place, so an error raised by it is still
    // recorded and lowered.
    CLSALL();
    set_graphics_error_hook(nullptr);
    current = nullptr;
    TAVO();
    RunLogFixture::TearDown();
}

int PlotFileFixture::open_plot(int device, std::string& extension) {
    int unit = 0;
    int status = 0;
    extension.assign(40, ' ');
    HCPOPN("", device, unit, dir_.string() + "/", "PLOT", extension, status);
    EXPECT_EQ(status, 0);
    return unit;
}

std::string PlotFileFixture::plot_path(const std::string& extension) const {
    // The extension comes back padded with blanks to its 40 characters; ".PS" and its padding must
    // give PLOT.PS.
    std::string ext = extension;
    while (!ext.empty() && ext.back() == ' ') ext.pop_back();
    return (dir_ / ("PLOT" + ext)).string();
}

std::string PlotFileFixture::plot_polygon(int device, int code) {
    std::string extension;
    const int fd = open_plot(device, extension);
    NITDEV(device);
    BGNPIC(1);
    const std::array<float, 5> x{0.2f, 0.7f, 0.6f, 0.3f, 0.2f};
    const std::array<float, 5> y{0.2f, 0.25f, 0.7f, 0.6f, 0.4f};
    POLY(x, y, 5, code);
    ENDPIC();
    RLSDEV(device);
    // A start value other than 0 makes the check below prove that HCPCLS set the status.
    int status = -9;
    HCPCLS(device, fd, status);
    EXPECT_EQ(status, 0);
    return plot_path(extension);
}

std::string PlotFileFixture::contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PlotFileFixture::order(void (*driver)(int&), int cls, int sub, int argument,
                            const std::vector<std::int32_t>& params) {
    GraphicsOrderBlock& o = GORDER();
    // Class in the low four bits, subclass in the next four, argument from bit 8: class 8,
    // subclass 4, argument 255 gives 8 + 64 + 65280 = 65352. The length counts this word too.
    o.word = cls + 16 * sub + 256 * argument;
    o.length = 1 + static_cast<int>(params.size());
    for (std::size_t i = 0; i < params.size() && i < o.params.size(); ++i) o.params[i] = params[i];
    int function = 2;
    driver(function);
}

void PlotFileFixture::point(void (*driver)(int&), int sub, float x, float y) {
    GraphicsOrderBlock& o = GORDER();
    o.set_real_param(1, x);
    o.set_real_param(2, y);
    o.set_real_param(3, 0.0f);
    // Class 5 with three reals, x, y and a zero, so the length is 4. Subclass 1 gives the word 21,
    // subclass 3 gives 53.
    o.word = 5 + 16 * sub;
    o.length = 4;
    int function = 2;
    driver(function);
}

void PlotFileFixture::control(void (*driver)(int&), int code, const std::vector<std::int32_t>& params) {
    GraphicsOrderBlock& o = GORDER();
    o.control = code;
    // Clears what an earlier control left, so a short list reads as zeros after its end.
    o.control_params.fill(0);
    for (std::size_t i = 0; i < params.size() && i < 16; ++i) o.control_params[i] = params[i];
    int function = 4;
    driver(function);
}

std::vector<std::int32_t> PlotFileFixture::packed_text(const std::string& chars) {
    std::vector<std::int32_t> words((chars.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // "LL" becomes 0x4C4C; an odd last character leaves the low byte 0. The unsigned casts
        // keep a code such as 0xC4 from spreading its sign over the word.
        words[i / 2] |= i % 2 == 0 ? static_cast<unsigned char>(chars[i]) << 8 : static_cast<unsigned char>(chars[i]);
    }
    return words;
}

int PlotFileFixture::open_driver(void (*driver)(int&), const std::string& name, int type,
                                 std::vector<std::int32_t> options) {
    const std::string path = (dir_ / name).string();
    std::vector<std::int32_t> chars(path.begin(), path.end());
    const int fd = sys_create_file(chars, static_cast<int>(chars.size()));
    EXPECT_GT(fd, 0);
    // Ten options after the six leading words make exactly the 16 that control copies. The first
    // is overwritten by the descriptor, which stays open for the caller to close.
    options.resize(10, 0);
    options[0] = fd;
    std::vector<std::int32_t> words{0, 0, 256 * type + 2, 0, 0, 0};
    words.insert(words.end(), options.begin(), options.end());
    control(driver, 64, words);
    return fd;
}

std::string PlotFileFixture::run(const std::string& command) {
    std::string output;
    // The shell itself reports a program it cannot find, so that message arrives as output; null
    // means that not even the pipe was made.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return "cannot start: " + command;
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) output.append(chunk.data(), n);
    ::pclose(pipe);
    return output;
}

std::vector<std::vector<std::int32_t>> PlotFileFixture::unformatted_records(const std::string& path) {
    const std::string bytes = contents(path);
    std::vector<std::vector<std::int32_t>> records;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        std::uint32_t length = 0, trailer = 0;
        std::memcpy(&length, bytes.data() + at, 4);
        // A record is its byte length, the data and the length again: 200 words take 808 bytes.
        // The size is tested before the trailer is read, so a cut file cannot lead past the end.
        if (length % 4 != 0 || at + 8 + length > bytes.size()) return {};
        std::memcpy(&trailer, bytes.data() + at + 4 + length, 4);
        if (trailer != length) return {};
        std::vector<std::int32_t> words(length / 4);
        std::memcpy(words.data(), bytes.data() + at + 4, length);
        records.push_back(std::move(words));
        at += 8 + length;
    }
    if (at != bytes.size()) records.clear();
    return records;
}

std::string PlotFileFixture::fortran_record_words(const std::string& path, int n, char mode) {
    // Looked up in the working directory, so the tests must run where the reader was built.
    const std::filesystem::path reader = std::filesystem::current_path() / "record_words";
    if (!std::filesystem::exists(reader)) return "no reader";
    return run("'" + reader.string() + "' '" + path + "' " + std::to_string(n) + " " + mode);
}

std::string PlotFileFixture::run_hp2xx(const std::string& path, const std::string& dir) {
    return run("hp2xx -m eps -f '" + dir + "/hp2xx.eps' '" + path + "'");
}

int PlotFileFixture::hp2xx_marks(const std::string& path, const std::string& dir) {
    const std::string pbm = dir + "/hp2xx.pbm";
    // A bitmap left from an earlier call would otherwise be counted when hp2xx makes none.
    std::filesystem::remove(pbm);
    run("hp2xx -m pbm -f '" + pbm + "' '" + path + "'");
    const std::string image = contents(pbm);
    if (image.rfind("P4", 0) != 0) return -1;
    std::size_t at = 2;
    std::vector<int> header;
    // Collects width and height, passing over comment lines; a comment without a line end moves
    // the position past the image and ends the loop.
    while (header.size() < 2 && at < image.size()) {
        if (image[at] == '#') {
            at = image.find('\n', at);
            continue;
        }
        if (image[at] >= '0' && image[at] <= '9') {
            int v = 0;
            while (at < image.size() && image[at] >= '0' && image[at] <= '9') v = v * 10 + (image[at++] - '0');
            header.push_back(v);
            continue;
        }
        ++at;
    }
    if (header.size() < 2) return -1;
    // A single whitespace byte parts the height from the pixels.
    ++at;
    const int width = header[0], height = header[1], row = (width + 7) / 8;
    std::vector<bool> column(static_cast<std::size_t>(width), false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t byte = at + static_cast<std::size_t>(y * row + x / 8);
            // Rows are padded to whole bytes with the leftmost pixel in the top bit: x = 3 is read
            // by a shift of 4.
            if (byte < image.size() && ((static_cast<unsigned char>(image[byte]) >> (7 - x % 8)) & 1) != 0)
                column[static_cast<std::size_t>(x)] = true;
        }
    }
    int marks = 0;
    for (int x = 0; x < width; ++x) {
        // A mark starts where an inked column follows an empty one: ink in columns 0, 1 and 5
        // counts 2. Marks above one another share columns and count once.
        if (column[static_cast<std::size_t>(x)] && (x == 0 || !column[static_cast<std::size_t>(x - 1)])) ++marks;
    }
    return marks;
}

}  // namespace vantel::testing_support
