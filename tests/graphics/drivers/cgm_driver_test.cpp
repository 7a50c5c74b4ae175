// The CGM driver and its element writers: the bytes and records of each
// writer in the three encodings, the driver's elements for orders fed to it,
// files of one drawing read back from every encoding, and the binary file of
// device 335 made through the library.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/cgm_internal.h"
#include "platform/byte_streams.h"
#include "platform/units.h"
#include "tests/graphics/drivers/cgm_decoder.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::CgmElement;
using testing_support::PlotFileFixture;

std::vector<int> as_bytes(const std::string& text) {
    std::vector<int> bytes;
    for (const char c : text) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

std::string printable(const std::vector<int>& bytes) {
    std::string text;
    for (const int b : bytes) text += std::to_string(b) + " ";
    return text;
}

// The element writers on a file of the fixture's directory.
class CgmWriters : public PlotFileFixture {
protected:
    void start(int encoding) {
        if (fd_ > 0) sys_close(fd_);
        const std::string path = (dir_ / "W.CGM").string();
        const std::vector<std::int32_t> chars(path.begin(), path.end());
        fd_ = sys_create_file(chars, static_cast<int>(chars.size()));
        cgm_start(encoding, fd_);
    }
    // Clear text on unit 41, opened on a new file.
    void start_clear_text() {
        UnitSpec spec;
        spec.file = (dir_ / "W.CGMT").string();
        spec.status = UnitStatus::Replace;
        ASSERT_EQ(open_unit(41, spec), 0);
        cgm_start(kCgmClearText, 41);
    }
    std::string clear_text() {
        close_unit(41);
        return contents((dir_ / "W.CGMT").string());
    }
    std::vector<int> unwritten() { return as_bytes(cgm_unwritten()); }
    void TearDown() override {
        if (fd_ > 0) sys_close(fd_);
        PlotFileFixture::TearDown();
    }
    int fd_ = -1;
};

TEST_F(CgmWriters, CharacterIntegersInTheBasicFormat) {
    struct Case {
        int value;
        std::vector<int> bytes;
    };
    for (const Case& c : {Case{5, {69}}, Case{100, {99, 68}}, Case{-1, {81}}, Case{20, {96, 84}}, Case{0, {64}},
                          Case{15, {79}}, Case{16, {96, 80}}, Case{-32767, {112, 127, 127, 95}}, Case{1023, {96, 127, 95}}}) {
        start(kCgmCharacter);
        CGMIN1(c.value);
        EXPECT_EQ(unwritten(), c.bytes) << c.value << ": " << printable(unwritten());
    }
}

TEST_F(CgmWriters, BinaryIntegersRealsColoursAndStrings) {
    struct Case {
        const char* what;
        void (*write)();
        std::vector<int> bytes;
    };
    const std::vector<Case> cases{
        {"real 1.5", [] { CGMREA(1.5f); }, {0, 1, 128, 0}},
        {"real -0.5", [] { CGMREA(-0.5f); }, {255, 255, 128, 0}},
        {"real 27.0", [] { CGMREA(27.0f); }, {0, 27, 0, 0}},
        {"point", [] { CGMPNT(2.25f, -3.0f); }, {0, 2, 64, 0, 255, 253, 0, 0}},
        {"integers", [] { CGMINT(std::array<int, 3>{1, -1, 300}, 3); }, {0, 1, 255, 255, 1, 44}},
        {"enumerated", [] { CGMENM(2, "STROKE", 6); }, {0, 2}},
        {"colour", [] { CGMRGB(255, 128, 0); }, {255, 128, 0}},
        {"string", [] { CGMSTR("AB", 2); }, {2, 65, 66}},
        {"scaling factor 10.0", [] { cgm_scaling_factor(10.0f); }, {65, 32, 0, 0}},
    };
    for (const Case& c : cases) {
        start(kCgmBinary);
        c.write();
        EXPECT_EQ(unwritten(), c.bytes) << c.what << ": " << printable(unwritten());
    }
}

TEST_F(CgmWriters, BinaryHeadersShortLongAndEmpty) {
    // POLYLINE of three points: the no-op, then the short form of 24 bytes.
    start(kCgmBinary);
    const std::array<float, 4> x{0.0f, 1.0f, 2.0f, 3.0f}, y{0.0f, 0.0f, 1.0f, 1.0f};
    CGMELM(4, 1);
    cgm_point_list(x, y, 3);
    CGMEND();
    std::vector<int> bytes = unwritten();
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 4), (std::vector<int>{0, 0, 0x40, 0x20 | 24}));
    // Four points: the long form with the length 32 in the last two bytes.
    start(kCgmBinary);
    CGMELM(4, 1);
    cgm_point_list(x, y, 4);
    CGMEND();
    bytes = unwritten();
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 4), (std::vector<int>{0x40, 0x3F, 0, 32}));
    // No parameters: the no-op and a header of length 0 (END PICTURE).
    start(kCgmBinary);
    CGMELM(0, 5);
    CGMEND();
    EXPECT_EQ(unwritten(), (std::vector<int>{0, 0, 0, 0xA0}));
    // An odd length is padded with a zero byte (BACKGROUND COLOUR, 3 bytes).
    start(kCgmBinary);
    CGMELM(2, 7);
    CGMRGB(1, 2, 3);
    CGMEND();
    EXPECT_EQ(unwritten(), (std::vector<int>{0, 0, 0x20, 0xE3, 1, 2, 3, 0}));
}

TEST_F(CgmWriters, BinaryDefaultsReplacementIsOneElement) {
    start(kCgmBinary);
    CGMELM(1, 1);
    CGMIN1(1);
    CGMEND();
    CGMELM(1, 12);
    CGMELM(5, 11);
    CGMENM(2, "STROKE", 6);
    CGMEND();
    CGMELM(2, 6);
    CGMPNT(0.0f, 0.0f);
    CGMPNT(27.0f, 19.0f);
    CGMEND();
    CGMELM(1, 12);
    CGMEND();
    CGMOUT();
    std::string error;
    const std::vector<CgmElement> elements =
        testing_support::read_binary_cgm(contents((dir_ / "W.CGM").string()), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(testing_support::describe(elements), "1/1 1/12 5/11 2/6 1/12 ");
    // The replacement holds the two elements whole: 6 and 20 bytes, each
    // behind its four header bytes.
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[1].bytes.size(), 4u + 2u + 4u + 16u);
    EXPECT_DOUBLE_EQ(testing_support::binary_real(elements[3], 12), 19.0);
}

TEST_F(CgmWriters, BinaryPointListsBeyond4095PointsArePartitioned) {
    start(kCgmBinary);
    std::vector<float> x(5000), y(5000);
    for (int i = 0; i < 5000; ++i) {
        x[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
        y[static_cast<std::size_t>(i)] = 1.0f;
    }
    CGMELM(4, 7);
    cgm_point_list(x, y, 5000);
    CGMEND();
    CGMOUT();
    const std::string file = contents((dir_ / "W.CGM").string());
    ASSERT_EQ(file.size(), 4u + 4095u * 8u + 2u + 905u * 8u);
    const std::vector<int> head = as_bytes(file.substr(0, 4));
    EXPECT_EQ(head, (std::vector<int>{0x40, 0xFF, 0x80 | (32760 >> 8), 32760 & 0xFF}));
    const std::vector<int> second = as_bytes(file.substr(4 + 32760, 2));
    EXPECT_EQ(second, (std::vector<int>{7240 >> 8, 7240 & 0xFF}));
    std::string error;
    const std::vector<CgmElement> elements = testing_support::read_binary_cgm(file, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].points, 5000);
    EXPECT_EQ(elements[0].partitions, 2);
    EXPECT_NEAR(testing_support::binary_real(elements[0], 8 * 4999), 4.999, 1.0 / 65536.0);
}

TEST_F(CgmWriters, BinaryBufferIsWrittenInBlocksBetweenItems) {
    start(kCgmBinary);
    std::vector<std::size_t> writes;
    static std::vector<std::size_t>* seen = nullptr;
    seen = &writes;
    observe_byte_writes([](int, std::size_t n) { seen->push_back(n); });
    // 60 LINE TYPE elements of 6 bytes each: no block is cut inside one.
    for (int i = 0; i < 60; ++i) {
        CGMELM(5, 2);
        CGMIN1(i);
        CGMEND();
    }
    CGMOUT();
    observe_byte_writes(nullptr);
    std::size_t total = 0;
    int pieces = 0;
    for (const std::size_t n : writes) total += n, ++pieces;
    EXPECT_EQ(total, 360u);
    EXPECT_GE(pieces, 2);
    std::string error;
    const std::vector<CgmElement> elements =
        testing_support::read_binary_cgm(contents((dir_ / "W.CGM").string()), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(elements.size(), 60u);
    EXPECT_EQ(testing_support::binary_integer(elements[59], 0), 59);
}


TEST_F(CgmWriters, CharacterOpcodesRealsColoursStringsAndPointLists) {
    struct Case {
        const char* what;
        void (*write)();
        std::vector<int> bytes;
    };
    const std::vector<Case> cases{
        {"BEGIN METAFILE", [] { CGMELM(0, 1); }, {48, 32, 27, 92}},
        {"END PICTURE", [] { CGMELM(0, 5); }, {48, 36}},
        {"defaults replacement begin and end", [] { CGMELM(1, 12); CGMELM(1, 12); }, {49, 43, 49, 44}},
        {"CHARACTER SET LIST", [] { CGMELM(1, 14); }, {49, 46}},
        {"POLYLINE", [] { CGMELM(4, 1); }, {32}},
        {"CELL ARRAY", [] { CGMELM(4, 9); }, {40}},
        {"CIRCLE", [] { CGMELM(4, 12); }, {52, 32}},
        {"LINE TYPE", [] { CGMELM(5, 2); }, {53, 33}},
        {"TEXT FONT INDEX", [] { CGMELM(5, 10); }, {53, 49}},
        {"INTERIOR STYLE", [] { CGMELM(5, 22); }, {54, 33}},
        {"COLOUR TABLE", [] { CGMELM(5, 34); }, {54, 48}},
        {"end of an element", [] { CGMEND(); }, {10}},
        {"real 1.5 in 1/65536", [] { CGMREA(1.5f); }, {96 + 3, 96, 96, 64}},
        {"real -0.5", [] { CGMREA(-0.5f); }, {96 + 16 + 1, 96, 96, 64}},
        {"colour", [] { CGMRGB(255, 128, 0); }, {64 + 0b110100, 64 + 0b100100, 64 + 0b100100, 64 + 0b100100}},
        {"string", [] { CGMSTR("AB", 2); }, {27, 'X', 'A', 'B', 27, 92}},
        {"enumerated", [] { CGMENM(2, "STROKE", 6); }, {66}},
    };
    for (const Case& c : cases) {
        start(kCgmCharacter);
        c.write();
        EXPECT_EQ(unwritten(), c.bytes) << c.what << ": " << printable(unwritten());
    }
    // A point list: the first point whole, then displacements.
    start(kCgmCharacter);
    const std::array<float, 3> x{1.0f, 1.5f, 1.0f}, y{0.0f, 0.0f, 0.0f};
    cgm_point_list(x, y, 3);
    EXPECT_EQ(unwritten(), (std::vector<int>{96 + 2, 96, 96, 64, 64, 96 + 1, 96, 96, 64, 64, 96 + 16 + 1, 96, 96, 64, 64}))
        << printable(unwritten());
}

TEST_F(CgmWriters, ClearTextRecords) {
    start_clear_text();
    CGMELM(1, 4);
    CGMINT(std::array<int, 2>{-32767, 32767}, 2);
    CGMEND();
    CGMELM(1, 12);
    CGMELM(1, 5);
    CGMREA(-32767.0f);
    CGMREA(32767.0f);
    CGMIN1(5);
    CGMEND();
    CGMELM(1, 12);
    CGMEND();
    CGMELM(4, 4);
    CGMPNT(0.1f, -2.0f);
    CGMENM(1, "FINAL", 5);
    CGMSTR("ABC", 3);
    CGMEND();
    CGMELM(2, 7);
    CGMRGB(7, 80, 255);
    CGMEND();
    CGMELM(5, 32);
    CGMINT(std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
    CGMEND();
    EXPECT_EQ(clear_text(),
              " INTEGER_Prec\n"
              "    -32767   32767\n"
              " ;\n"
              " BegMF_Defaults ;\n"
              " REAL_Prec\n"
              "    -32767.00000\n"
              "    32767.00000\n"
              "         5\n"
              " ;\n"
              " EndMF_Defaults\n"
              " ;\n"
              " Text\n"
              "    (    0.10000,   -2.00000)\n"
              "    FINAL\n"
              "    \"ABC\"\n"
              " ;\n"
              " BackColr\n"
              "      7, 80,255\n"
              " ;\n"
              " PatTable\n"
              "         1       2       3       4       5       6       7       8\n"
              "         9      10\n"
              " ;\n");
}

// The driver fed with orders straight, on a fresh file.
class CgmDriver : public PlotFileFixture {
protected:
    // Opens the driver with integer options 2 and up (option 1, the
    // descriptor, is set here) and begins a kernel picture.
    void open(std::vector<std::int32_t> options = {1, kCgmBinary}) {
        if (fd_ > 0) sys_close(fd_);
        options.insert(options.begin(), 0);
        encoding_ = options.size() > 2 ? options[2] : kCgmCharacter;
        fd_ = open_driver(DRVCGM, "T.CGM", 35, options);
        order(DRVCGM, 10, 1, 0, {});
    }
    // Ends the kernel picture and the metafile; the elements of the file.
    std::vector<CgmElement> finish() {
        order(DRVCGM, 10, 0, 0, {});
        order(DRVCGM, 8, 4, 255, {});
        sys_close(fd_);
        fd_ = -1;
        const std::string file = contents((dir_ / "T.CGM").string());
        std::string error;
        std::vector<CgmElement> elements = encoding_ == kCgmBinary
                                               ? testing_support::read_binary_cgm(file, error)
                                               : testing_support::read_character_cgm(file, error);
        EXPECT_EQ(error, "");
        return elements;
    }
    // The elements of the first picture's body (after BEGIN PICTURE BODY,
    // before END PICTURE), without the opening every body has: its colour
    // table, line width, and line, text and fill colours.
    std::vector<CgmElement> body() {
        const std::vector<CgmElement> all = finish();
        std::vector<CgmElement> inside;
        bool in = false;
        for (const CgmElement& e : all) {
            if (e.cls == 0 && e.id == 5) break;
            if (in) inside.push_back(e);
            if (e.cls == 0 && e.id == 4) in = true;
        }
        const std::string opening = "5/34 5/3 5/4 5/14 5/23 ";
        EXPECT_EQ(testing_support::describe(inside).substr(0, opening.size()), opening);
        if (inside.size() >= 5) inside.erase(inside.begin(), inside.begin() + 5);
        return inside;
    }
    static std::vector<std::int32_t> text(const std::string& chars) { return packed_text(chars); }
    // A triangle filled with STYLE: the move and three draws.
    static void triangle(int style) {
        order(DRVCGM, 8, 11, style, {});
        point(DRVCGM, 1, 0.1f, 0.1f);
        point(DRVCGM, 3, 0.5f, 0.1f);
        point(DRVCGM, 3, 0.5f, 0.5f);
        point(DRVCGM, 3, 0.1f, 0.1f);
        order(DRVCGM, 8, 11, 0, {});
    }
    static std::vector<double> points_of(const CgmElement& e) {
        std::vector<double> values;
        for (std::size_t at = 0; at + 4 <= e.bytes.size(); at += 4) values.push_back(testing_support::binary_real(e, at));
        return values;
    }
    // One drawing of every kind of element, fed to the driver in ENCODING
    // (clear text on unit 41); the elements read back from its file.
    std::vector<CgmElement> draw_everything(int encoding);
    void TearDown() override {
        if (fd_ > 0) sys_close(fd_);
        PlotFileFixture::TearDown();
    }
    int fd_ = -1;
    int encoding_ = kCgmBinary;
};

TEST_F(CgmDriver, HeaderAndFirstPictureOfTheBinaryFile) {
    open();
    const std::vector<CgmElement> all = finish();
    EXPECT_EQ(testing_support::describe(all),
              "0/1 1/1 1/2 1/3 1/4 1/5 1/6 1/7 1/8 1/9 1/10 1/11 1/14 "
              "1/12 3/2 2/4 2/6 5/11 5/19 5/34 1/12 "
              "0/3 2/7 2/1 0/4 5/34 5/3 5/4 5/14 5/23 0/5 0/2 ");
    ASSERT_EQ(all.size(), 32u);
    // MAXIMUM COLOUR INDEX 255; the element list (-1, 1); eleven character sets.
    EXPECT_EQ(testing_support::binary_integer(all[9], 0), 255);
    EXPECT_EQ(all[11].bytes, (std::vector<std::uint8_t>{0, 1, 255, 255, 0, 1}));
    EXPECT_EQ(all[12].bytes.size(), 11u * 4u);
    // VDC EXTENT of 27 x 19 cm; the colour table from 0 with white on black.
    const std::vector<double> extent = points_of(all[16]);
    EXPECT_EQ(extent, (std::vector<double>{0.0, 0.0, 27.0, 19.0}));
    EXPECT_EQ(std::vector<std::uint8_t>(all[19].bytes.begin(), all[19].bytes.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 255, 255, 255}));
    // "PICTURE 001", metric scaling by 10.0.
    EXPECT_EQ(std::string(all[21].bytes.begin() + 1, all[21].bytes.end()), "PICTURE 001");
    EXPECT_EQ(all[23].bytes, (std::vector<std::uint8_t>{0, 1, 65, 32, 0, 0}));
    // The picture sets its own colours and line width: the table of the
    // eight presets from 0, the width 1.0 (scaled), and line, text and fill
    // colour 1, for a reader that ignores the metafile's defaults.
    EXPECT_EQ(all[25].bytes, all[19].bytes);
    EXPECT_EQ(points_of(all[26]), (std::vector<double>{1.0}));
    for (std::size_t k = 27; k <= 29; ++k) EXPECT_EQ(testing_support::binary_integer(all[k], 0), 1) << k;
}

TEST_F(CgmDriver, DrawsAfterAMoveShareOnePolyline) {
    open();
    point(DRVCGM, 1, 0.1f, 0.1f);
    point(DRVCGM, 3, 0.5f, 0.1f);
    point(DRVCGM, 3, 0.5f, 0.5f);
    // A move starts the next polyline; a colour written between draws ends one.
    point(DRVCGM, 1, 0.2f, 0.2f);
    point(DRVCGM, 3, 0.3f, 0.2f);
    order(DRVCGM, 11, 0, 0, {2});
    point(DRVCGM, 3, 0.3f, 0.3f);
    order(DRVCGM, 11, 0, 0, {2});
    point(DRVCGM, 3, 0.4f, 0.3f);
    // Line type 2: a dot for each draw, a two-thousandth of the side long
    // (readers drop a polyline of two equal points).
    order(DRVCGM, 8, 1, 2, {});
    point(DRVCGM, 3, 0.6f, 0.6f);
    const std::vector<CgmElement> b = body();
    EXPECT_EQ(testing_support::describe(b), "4/1(3) 4/1(2) 5/4 4/1(3) 4/1(2) ");
    ASSERT_EQ(b.size(), 5u);
    const std::vector<double> first = points_of(b[0]);
    EXPECT_NEAR(first[0], 1.9, 1e-4);
    EXPECT_NEAR(first[5], 9.5, 1e-4);
    EXPECT_EQ(testing_support::binary_integer(b[2], 0), 2);
    // The third polyline goes on from the point where the colour changed.
    EXPECT_NEAR(points_of(b[3])[0], 5.7, 1e-4);
    const std::vector<double> dot = points_of(b[4]);
    EXPECT_NEAR(dot[2] - dot[0], 19.0 / 2000.0, 1e-4);
    EXPECT_EQ(dot[1], dot[3]);
}

TEST_F(CgmDriver, UpdateWritesThePendingPolyline) {
    open();
    point(DRVCGM, 1, 0.1f, 0.1f);
    point(DRVCGM, 3, 0.5f, 0.1f);
    const std::size_t before = cgm_unwritten().size();
    control(DRVCGM, 71, {});
    // The no-op, the short header of 16 bytes and two points.
    EXPECT_EQ(cgm_unwritten().size(), before + 4 + 16);
    point(DRVCGM, 3, 0.5f, 0.5f);
    EXPECT_EQ(testing_support::describe(body()), "4/1(2) 4/1(2) ");
}

TEST_F(CgmDriver, PolylinesHoldAtMost128Points) {
    open();
    point(DRVCGM, 1, 0.0f, 0.0f);
    for (int i = 1; i <= 300; ++i) point(DRVCGM, 3, static_cast<float>(i) / 300.0f, (i % 2) * 0.1f);
    const std::vector<CgmElement> b = body();
    EXPECT_EQ(testing_support::describe(b), "4/1(128) 4/1(128) 4/1(47) ");
    // Each polyline goes on from the last point of the one before.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(points_of(b[1])[0], points_of(b[0])[2 * 127]);
}

TEST_F(CgmDriver, ShadingPatternIsDefinedOncePerPicture) {
    open();
    order(DRVCGM, 12, 1, 2, {});
    for (int fill = 0; fill < 2; ++fill) {
        triangle(130);
    }
    // The next picture starts from the metafile's pattern table: entry 11 is defined again.
    order(DRVCGM, 8, 4, 0, {});
    order(DRVCGM, 8, 11, 130, {});
    point(DRVCGM, 3, 0.5f, 0.1f);
    order(DRVCGM, 8, 11, 0, {});
    const std::string all = testing_support::describe(finish());
    EXPECT_NE(all.find("0/4 5/34 5/3 5/4 5/14 5/23 5/32 5/33 5/25 5/22 4/7(3) 4/7(3) 0/5 0/3 2/7 2/1 0/4 5/34 5/3 5/4 5/14 5/23 "
                       "5/32 5/33 5/25 5/22 4/7(1) 0/5"),
              std::string::npos)
        << all;
    open();
    order(DRVCGM, 12, 1, 2, {});
    for (int fill = 0; fill < 2; ++fill) {
        triangle(130);
    }
    const std::vector<CgmElement> b = body();
    EXPECT_EQ(testing_support::describe(b), "5/32 5/33 5/25 5/22 4/7(3) 4/7(3) ");
    ASSERT_EQ(b.size(), 6u);
    // Entry 11, 8 x 8, local colour precision 0, then bitmap 3 in colours 1 (set) and 0.
    const CgmElement& table = b[0];
    ASSERT_EQ(table.bytes.size(), 8u + 128u);
    EXPECT_EQ(testing_support::binary_integer(table, 0), 11);
    EXPECT_EQ(testing_support::binary_integer(table, 2), 8);
    EXPECT_EQ(testing_support::binary_integer(table, 4), 8);
    EXPECT_EQ(testing_support::binary_integer(table, 6), 0);
    const std::array<int, 8> rows{0x10, 0x28, 0x44, 0x92, 0x44, 0x28, 0x10, 0x01};
    for (std::size_t r = 0; r < 8; ++r) {
        int row = 0;
        for (std::size_t c = 0; c < 8; ++c) row = row * 2 + testing_support::binary_integer(table, 8 + 2 * (8 * r + c));
        EXPECT_EQ(row, rows[r]) << "row " << r;
    }
    // PATTERN SIZE 8 x 8 grid units of 19 / 512 cm, PATTERN INDEX 11, INTERIOR STYLE pattern.
    EXPECT_EQ(points_of(b[1]), (std::vector<double>{0.0, 8.0 * 19.0 / 512.0, 8.0 * 19.0 / 512.0, 0.0}));
    EXPECT_EQ(testing_support::binary_integer(b[2], 0), 11);
    EXPECT_EQ(testing_support::binary_integer(b[3], 0), 2);
}

TEST_F(CgmDriver, FillStylesChooseInteriorHatchAndPattern) {
    struct Case {
        int mode;  // class 12/1 argument: 1 hatches, others patterns
        int style;
        const char* elements;
    };
    // The colour index is 2: every fill but a pattern writes it as the fill colour.
    // User pattern 2 (fill code 4) is never defined here: it fills hollow.
    for (const Case& c : {Case{0, 1, "5/22 5/23 4/7(3) "}, Case{0, 2, "5/23 4/7(3) "}, Case{1, 5, "5/23 4/7(3) "},
                          Case{1, 131, "5/24 5/22 5/23 4/7(3) "}, Case{2, 40, "5/23 4/7(3) "},
                          Case{2, 4, "5/23 4/7(3) "}}) {
        open();
        order(DRVCGM, 11, 0, 0, {2});
        order(DRVCGM, 12, 1, c.mode, {});
        triangle(c.style);
        const std::vector<CgmElement> b = body();
        EXPECT_EQ(testing_support::describe(b), c.elements) << c.mode << " " << c.style;
        for (const CgmElement& e : b) {
            // Solid 1, pattern 2, hatch 3; hatch index 4; pattern index 2; fill colour 2.
            const int expected = e.id == 22 ? (c.style == 1 ? 1 : (c.mode == 1 ? 3 : 2)) : (e.id == 24 ? 4 : 2);
            if (e.cls == 5 && e.id != 33) {
                EXPECT_EQ(testing_support::binary_integer(e, 0), expected) << c.style << " " << e.id;
            }
        }
    }
}

TEST_F(CgmDriver, UndefinedUserPatternFillsHollowUntilDefined) {
    open();
    order(DRVCGM, 11, 0, 0, {2});
    // User pattern 3 (fill code 5) has no definition yet: hollow in the fill
    // colour, with no PATTERN SIZE of zero for a reader to refuse.
    triangle(5);
    // Defined as 2 x 3 cells, the same code fills with it.
    order(DRVCGM, 11, 2, 0, {5, 2, 3, 1, 2, 3, 4, 5, 6});
    triangle(5);
    const std::vector<CgmElement> b = body();
    ASSERT_EQ(testing_support::describe(b), "5/23 4/7(3) 5/32 5/33 5/25 5/22 4/7(3) ");
    EXPECT_EQ(testing_support::binary_integer(b[0], 0), 2);
    // PATTERN SIZE: height 3 and width 2 grid units of 19 / 512 cm; PATTERN INDEX 3; INTERIOR STYLE pattern.
    EXPECT_EQ(points_of(b[3]), (std::vector<double>{0.0, 3.0 * 19.0 / 512.0, 2.0 * 19.0 / 512.0, 0.0}));
    EXPECT_EQ(testing_support::binary_integer(b[4], 0), 3);
    EXPECT_EQ(testing_support::binary_integer(b[5], 0), 2);
}

TEST_F(CgmDriver, PicturesPerClearWithTheirBackground) {
    open();
    // Colour 0 becomes grey: the next picture's background. Colour 9 and
    // user pattern 2 are given again in the next picture, which a reader
    // starts from the metafile's own tables.
    order(DRVCGM, 11, 1, 0, {0, 100, 110, 120});
    order(DRVCGM, 11, 1, 0, {9, 1, 2, 3});
    order(DRVCGM, 11, 2, 0, {4, 1, 2, 7, 8});
    order(DRVCGM, 8, 4, 0, {});
    // The next picture begins with the next order.
    point(DRVCGM, 1, 0.1f, 0.1f);
    point(DRVCGM, 3, 0.5f, 0.1f);
    const std::vector<CgmElement> all = finish();
    std::vector<std::string> names;
    std::vector<std::vector<std::uint8_t>> backgrounds;
    for (const CgmElement& e : all) {
        if (e.cls == 0 && e.id == 3) names.emplace_back(e.bytes.begin() + 1, e.bytes.end());
        if (e.cls == 2 && e.id == 7) backgrounds.push_back(e.bytes);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PICTURE 001", "PICTURE 002"}));
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds[1], (std::vector<std::uint8_t>{100, 110, 120}));
    const std::string list = testing_support::describe(all);
    EXPECT_EQ(list.substr(list.find("0/4 ")),
              "0/4 5/34 5/3 5/4 5/14 5/23 5/34 5/34 5/32 0/5 0/3 2/7 2/1 0/4 5/34 5/3 5/4 5/14 5/23 5/32 4/1(2) 0/5 0/2 ");
    std::vector<CgmElement> again;
    for (auto e = all.rbegin(); e != all.rend() && !(e->cls == 0 && e->id == 4); ++e) again.insert(again.begin(), *e);
    ASSERT_EQ(again.size(), 9u);
    // Entries 0 to 9 from 0; pattern 2 of 1 x 2 cells.
    EXPECT_EQ(again[0].bytes.size(), 2u + 30u);
    EXPECT_EQ(std::vector<std::uint8_t>(again[0].bytes.begin(), again[0].bytes.begin() + 5),
              (std::vector<std::uint8_t>{0, 0, 100, 110, 120}));
    EXPECT_EQ(std::vector<std::uint8_t>(again[0].bytes.end() - 3, again[0].bytes.end()),
              (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(again[5].bytes, (std::vector<std::uint8_t>{0, 2, 0, 1, 0, 2, 0, 0, 0, 7, 0, 8}));
}

// A clear ends its picture and leaves the next to the next order: the
// release after a clear leaves no empty picture at the end of the file (a
// sheet a reader or a plotter would waste), nor does a kernel picture begun
// and ended after it; a clear right after a clear is an empty picture asked
// for, and is written.
TEST_F(CgmDriver, NoEmptyPictureAfterTheLastClear) {
    struct Case {
        int clears;
        bool kernel_picture_after;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{1, false, {"PICTURE 001"}}, Case{1, true, {"PICTURE 001"}},
                          Case{2, false, {"PICTURE 001", "PICTURE 002"}}}) {
        open();
        point(DRVCGM, 1, 0.1f, 0.1f);
        point(DRVCGM, 3, 0.5f, 0.1f);
        for (int k = 0; k < c.clears; ++k) order(DRVCGM, 8, 4, 0, {});
        if (c.kernel_picture_after) order(DRVCGM, 10, 1, 0, {});
        const std::vector<CgmElement> all = finish();
        std::vector<std::string> names;
        for (const CgmElement& e : all) {
            if (e.cls == 0 && e.id == 3) names.emplace_back(e.bytes.begin() + 1, e.bytes.end());
        }
        EXPECT_EQ(names, c.names) << c.clears << " clears";
        const std::string list = testing_support::describe(all);
        const std::string last = c.clears == 1 ? "4/1(2) 0/5 0/2 " : "0/4 5/34 5/3 5/4 5/14 5/23 0/5 0/2 ";
        EXPECT_EQ(list.substr(list.size() - std::min(list.size(), last.size())), last) << list;
    }
}

TEST_F(CgmDriver, OpenOptionsUnitsExtentAndColours) {
    struct Case {
        std::vector<std::int32_t> options;  // options 2 and up
        bool extent;
        std::vector<double> corners;
        bool scaling;
        int colour0;
    };
    for (const Case& c : {Case{{1, kCgmBinary}, true, {0, 0, 27, 19}, true, 0},
                          Case{{1, kCgmBinary, 0, 0, -30, 20}, false, {}, true, 0},
                          Case{{1, kCgmBinary, 0, 0, 30, 20}, true, {0, 0, 30, 20}, true, 0},
                          Case{{0, kCgmBinary}, true, {0, 0, 1.42, 1.0}, false, 0},
                          Case{{0, kCgmBinary, 0, 0, 200, 150, 1}, true, {0, 0, 2.0, 1.5}, false, 255}}) {
        open(c.options);
        const std::vector<CgmElement> all = finish();
        const auto at = std::find_if(all.begin(), all.end(), [](const CgmElement& e) { return e.cls == 2 && e.id == 6; });
        ASSERT_EQ(at != all.end(), c.extent) << testing_support::describe(all);
        if (c.extent) {
            const std::vector<double> corners = points_of(*at);
            for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(corners[k], c.corners[k], 1e-4);
        }
        const bool scaling = std::any_of(all.begin(), all.end(), [](const CgmElement& e) { return e.cls == 2 && e.id == 1; });
        EXPECT_EQ(scaling, c.scaling);
        const auto background = std::find_if(all.begin(), all.end(), [](const CgmElement& e) { return e.cls == 2 && e.id == 7; });
        ASSERT_NE(background, all.end());
        EXPECT_EQ(background->bytes[0], c.colour0);
    }
}

// The unit or descriptor handed over is written to even where it is below
// the variant (clear text on unit 3, variant 4).
TEST_F(CgmDriver, OutputGoesToTheUnitHandedOver) {
    UnitSpec spec;
    spec.file = (dir_ / "U3.CGMT").string();
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(3, spec), 0);
    control(DRVCGM, 64, {4, 0, 256 * 35 + 2, 0, 0, 0, 3, 1, kCgmClearText});
    order(DRVCGM, 8, 4, 255, {});
    close_unit(3);
    const std::string text = contents((dir_ / "U3.CGMT").string());
    EXPECT_EQ(text.substr(0, 8), " Beg_MF\n");
    EXPECT_EQ(text.substr(text.size() - 11), " End_MF\n ;\n");
}

TEST_F(CgmDriver, InquiryAndStatusAnswers) {
    open({1, kCgmBinary, 256, 128});
    control(DRVCGM, 65, {24, 0, 7});
    GraphicsOrderBlock& o = GORDER();
    std::vector<int> words;
    for (int k = 1; k <= 24; ++k) words.push_back(o.param(k));
    EXPECT_EQ(words, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 33, 1, 1, 4, 0, 255, 1, 2, 8, 0, 1, 0}));
    const std::vector<float> reals{27.0f / 19.0f, 1.0f, 10000.0f, 0.19f, 1.0f / 256.1f, 10.0f, 1.0f / 128.1f};
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(o.real_param(81 + k), reals[static_cast<std::size_t>(k)]) << k;
    control(DRVCGM, 67, {5});
    EXPECT_EQ(o.control_param(1), 0);
}

TEST_F(CgmDriver, TextWithItsHeightSpacingExpansionAndOrientation) {
    open({0, kCgmBinary});
    // Width factor 0.35 (half of 0.7), height factor 1.
    GraphicsOrderBlock& o = GORDER();
    o.set_real_param(1, 0.35f);
    o.set_real_param(2, 1.0f);
    o.word = 4 + 16 * 7;
    o.length = 3;
    int function = 2;
    DRVCGM(function);
    // Upwards: 4 characters along 0.4, 0.1 high.
    point(DRVCGM, 1, 0.1f, 0.2f);
    point(DRVCGM, 5, 0.1f, 0.6f);
    point(DRVCGM, 9, 0.0f, 0.2f);
    order(DRVCGM, 7, 1, 4, text("ABCD"));
    // The same frame again: only the text.
    point(DRVCGM, 1, 0.1f, 0.2f);
    order(DRVCGM, 7, 1, 4, text("ABCD"));
    const std::vector<CgmElement> b = body();
    EXPECT_EQ(testing_support::describe(b), "5/15 5/13 5/12 5/16 4/4 4/4 ");
    ASSERT_EQ(b.size(), 6u);
    EXPECT_NEAR(testing_support::binary_real(b[0], 0), 0.1, 1e-4);  // height
    EXPECT_NEAR(testing_support::binary_real(b[1], 0), 0.5, 1e-4);  // spacing
    EXPECT_NEAR(testing_support::binary_real(b[2], 0), 0.5, 1e-4);  // expansion
    const std::vector<double> orientation = points_of(b[3]);
    const std::vector<double> expected{-1.0, 0.0, 0.0, 1.0};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(orientation[k], expected[k], 1e-4) << k;
    // The point, the final flag and the characters.
    EXPECT_NEAR(testing_support::binary_real(b[4], 0), 0.1, 1e-4);
    EXPECT_EQ(testing_support::binary_integer(b[4], 8), 1);
    EXPECT_EQ(b[4].bytes[10], 4);
    EXPECT_EQ(std::string(b[4].bytes.begin() + 11, b[4].bytes.begin() + 15), "ABCD");

    // A frame without length or height gives its characters no size: no text.
    open({0, kCgmBinary});
    point(DRVCGM, 1, 0.1f, 0.2f);
    point(DRVCGM, 5, 0.1f, 0.2f);
    point(DRVCGM, 9, 0.1f, 0.3f);
    order(DRVCGM, 7, 1, 4, text("ABCD"));
    // (the text ended at its P5, which is now the current point)
    point(DRVCGM, 5, 0.3f, 0.2f);
    point(DRVCGM, 9, 0.1f, 0.2f);
    order(DRVCGM, 7, 1, 4, text("ABCD"));
    EXPECT_EQ(testing_support::describe(body()), "");
}

TEST_F(CgmDriver, PatternDefinitionsContinueAndOutOfRangeBytesAreIgnored) {
    open();
    // Index byte 5 (pattern 3) of 4 x 3 cells in two orders; colour 300 becomes 1.
    order(DRVCGM, 11, 2, 0, {5 + 256, 4, 3, 1, 2, 3, 300, 5, 6});
    order(DRVCGM, 11, 2, 0, {5, 4, 3, 7, 8, 9, 10, 11, 12});
    // Bytes 2 and 11 name no user pattern; 0x1FF is the signed byte -1.
    order(DRVCGM, 11, 2, 0, {2, 2, 2, 1, 1, 1, 1});
    order(DRVCGM, 11, 2, 0, {11, 2, 2, 1, 1, 1, 1});
    order(DRVCGM, 11, 2, 0, {0x1FF, 2, 2, 1, 1, 1, 1});
    // More cells than any pattern holds: ignored, with its continuation.
    order(DRVCGM, 11, 2, 0, {4 + 256, 100, 100, 1, 1});
    order(DRVCGM, 11, 2, 0, {4, 100, 100, 1, 1});
    // A definition said to go on but followed by a draw ends, completed with colour 0.
    order(DRVCGM, 11, 2, 0, {6 + 256, 2, 2, 5});
    point(DRVCGM, 1, 0.1f, 0.1f);
    point(DRVCGM, 3, 0.2f, 0.1f);
    const std::vector<CgmElement> b = body();
    EXPECT_EQ(testing_support::describe(b), "5/32 5/32 4/1(2) ");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[1].bytes, (std::vector<std::uint8_t>{0, 4, 0, 2, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0}));
    std::vector<int> values;
    for (std::size_t at = 0; at < b[0].bytes.size(); at += 2) values.push_back(testing_support::binary_integer(b[0], at));
    EXPECT_EQ(values, (std::vector<int>{3, 4, 3, 0, 1, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(CgmDriver, PixelRowIsOneCellArray) {
    open({0, kCgmBinary, 100, 50});
    order(DRVCGM, 11, 6, 0, {10, 20, 1, 2, 3});
    const std::vector<CgmElement> b = body();
    EXPECT_EQ(testing_support::describe(b), "4/9 ");
    ASSERT_EQ(b.size(), 1u);
    // P, Q, R in grid units of 1/100 and 1/50; 3 x 1 cells, packed.
    const std::vector<double> corners = points_of(b[0]);
    const std::vector<double> expected{0.1, 0.4, 0.13, 0.38, 0.13, 0.4};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(corners[k], expected[k], 1e-4) << k;
    std::vector<int> rest;
    for (std::size_t at = 24; at < b[0].bytes.size(); at += 2) rest.push_back(testing_support::binary_integer(b[0], at));
    EXPECT_EQ(rest, (std::vector<int>{3, 1, 0, 1, 1, 2, 3}));
}

// Device 335 through HCPOPN and the library: a fill of 5000 vertices keeps
// them all in one POLYGON, whose long form is partitioned.
TEST_F(CgmDriver, LibraryFillOf5000VerticesIsOnePolygon) {
    std::string extension;
    const int fd = open_plot(335, extension);
    EXPECT_EQ(extension.substr(0, 5), ".CGM ");
    NITDEV(335);
    BGNPIC(1);
    std::vector<float> x(5000), y(5000);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double a = 2.0 * 3.14159265358979 * static_cast<double>(i) / 5000.0;
        x[i] = static_cast<float>(0.5 + 0.3 * std::cos(a));
        y[i] = static_cast<float>(0.5 + 0.3 * std::sin(a));
    }
    POLY(x, y, 5000, 1);
    ENDPIC();
    RLSDEV(335);
    int status = -9;
    HCPCLS(335, fd, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(errors.empty());
    std::string error;
    const std::vector<CgmElement> all = testing_support::read_binary_cgm(contents(plot_path(".CGM")), error);
    EXPECT_EQ(error, "");
    std::vector<CgmElement> polygons;
    for (const CgmElement& e : all) {
        if (e.cls == 4 && e.id == 7) polygons.push_back(e);
    }
    ASSERT_EQ(polygons.size(), 1u) << testing_support::describe(all);
    EXPECT_EQ(polygons[0].points, 5000);
    EXPECT_EQ(polygons[0].partitions, 2);
    // The vertices in order, the first one last (the kernel's closing draw), in cm of the 19 cm square.
    const std::vector<double> p = points_of(polygons[0]);
    EXPECT_NEAR(p[2 * 4999], 0.8 * 19.0, 1e-3);
    EXPECT_NEAR(p[2 * 4999 + 1], 0.5 * 19.0, 1e-3);
    EXPECT_EQ(testing_support::describe(all).substr(testing_support::describe(all).size() - 8), "0/5 0/2 ");
}

std::vector<CgmElement> CgmDriver::draw_everything(int encoding) {
    const std::filesystem::path& dir = dir_;
    const std::string name = "E" + std::to_string(encoding) + ".CGM";
    int fd = -1;
    if (encoding == kCgmClearText) {
        UnitSpec spec;
        spec.file = (dir / name).string();
        spec.status = UnitStatus::Replace;
        EXPECT_EQ(open_unit(41, spec), 0);
        control(DRVCGM, 64, {0, 0, 256 * 35 + 2, 0, 0, 0, 41, 1, encoding});
    } else {
        const std::string path = (dir / name).string();
        const std::vector<std::int32_t> chars(path.begin(), path.end());
        fd = sys_create_file(chars, static_cast<int>(chars.size()));
        control(DRVCGM, 64, {0, 0, 256 * 35 + 2, 0, 0, 0, fd, 1, encoding});
    }
    order(DRVCGM, 10, 1, 0, {});
    point(DRVCGM, 1, 0.1f, 0.1f);
    point(DRVCGM, 3, 0.2f, 0.1f);
    point(DRVCGM, 3, 0.2f, 0.2f);
    order(DRVCGM, 8, 1, 4, {});
    order(DRVCGM, 8, 2, 200, {});
    order(DRVCGM, 11, 0, 0, {3});
    point(DRVCGM, 3, 0.3f, 0.3f);
    order(DRVCGM, 8, 1, 2, {});
    point(DRVCGM, 3, 0.35f, 0.3f);
    order(DRVCGM, 8, 1, 1, {});
    point(DRVCGM, 1, 0.1f, 0.5f);
    point(DRVCGM, 5, 0.4f, 0.5f);
    point(DRVCGM, 9, 0.1f, 0.55f);
    order(DRVCGM, 8, 12, 3, {});
    order(DRVCGM, 8, 13, 2, {});
    order(DRVCGM, 7, 1, 5, CgmDriver::text("HELLO"));
    point(DRVCGM, 3, 0.5f, 0.5f);
    order(DRVCGM, 11, 1, 0, {8, 10, 20, 30, 40, 50, 60});
    order(DRVCGM, 11, 2, 0, {3, 2, 2, 1, 2, 3, 4});
    order(DRVCGM, 11, 6, 0, {5, 6, 1, 2, 3, 4, 5});
    const std::vector<std::pair<int, int>> fills{{0, 1}, {1, 131}, {2, 130}, {2, 3}, {2, 2}};
    for (const auto& [mode, style] : fills) {
        order(DRVCGM, 12, 1, mode, {});
        order(DRVCGM, 8, 11, style, {});
        point(DRVCGM, 1, 0.6f, 0.6f);
        point(DRVCGM, 3, 0.9f, 0.6f);
        point(DRVCGM, 3, 0.9f, 0.9f);
        point(DRVCGM, 3, 0.6f, 0.6f);
        order(DRVCGM, 8, 11, 0, {});
    }
    order(DRVCGM, 10, 0, 0, {});
    order(DRVCGM, 8, 4, 0, {});
    order(DRVCGM, 10, 1, 0, {});
    point(DRVCGM, 1, 0.1f, 0.1f);
    point(DRVCGM, 3, 0.9f, 0.9f);
    order(DRVCGM, 10, 0, 0, {});
    order(DRVCGM, 8, 4, 255, {});
    if (fd > 0) sys_close(fd);
    else close_unit(41);
    const std::string file = PlotFileFixture::contents((dir / name).string());
    std::string error;
    std::vector<CgmElement> elements;
    if (encoding == kCgmBinary) elements = testing_support::read_binary_cgm(file, error);
    else if (encoding == kCgmCharacter) elements = testing_support::read_character_cgm(file, error);
    else elements = testing_support::read_clear_text_cgm(file, error);
    EXPECT_EQ(error, "") << "encoding " << encoding;
    return elements;
}

TEST_F(CgmDriver, CharacterAndClearTextFilesHoldTheBinaryFilesElements) {
    const std::vector<CgmElement> binary = draw_everything(kCgmBinary);
    const std::string list = testing_support::describe(binary);
    for (const char* kind : {"4/1(3) ", "4/1(2) ", "4/4 ", "4/7(3) ", "4/9 ", "5/32 ", "5/34 ", "5/24 ", "0/3 "}) {
        EXPECT_NE(list.find(kind), std::string::npos) << kind << " missing from " << list;
    }
    EXPECT_EQ(testing_support::describe(draw_everything(kCgmCharacter)), list);
    EXPECT_EQ(testing_support::describe(draw_everything(kCgmClearText)), list);
}

// Devices 235 and 435 through HCPOPN: the character file on its descriptor,
// the clear text on the unit HCPOPN opened and HCPCLS closes.
TEST_F(CgmDriver, EveryEncodingThroughHcpopn) {
    std::vector<std::string> lists;
    for (const int device : {335, 235, 435}) {
        int unit = 44;
        int status = -9;
        std::string extension(40, ' ');
        HCPOPN("", device, unit, dir_.string() + "/", "PLOT", extension, status);
        ASSERT_EQ(status, 0) << device;
        NITDEV(device);
        BGNPIC(1);
        LINE(0.1f, 0.1f, 0);
        LINE(0.5f, 0.1f, 1);
        LINE(0.5f, 0.5f, 1);
        const std::array<float, 4> x{0.6f, 0.9f, 0.9f, 0.6f}, y{0.6f, 0.6f, 0.9f, 0.9f};
        POLY(x, y, 4, 1);
        ENDPIC();
        CLRDEV(device, 0);
        BGNPIC(1);
        LINE(0.2f, 0.2f, 0);
        LINE(0.3f, 0.3f, 1);
        ENDPIC();
        RLSDEV(device);
        HCPCLS(device, unit, status);
        EXPECT_EQ(status, 0) << device;
        const std::string file = contents(plot_path(extension));
        std::string error;
        const std::vector<CgmElement> elements =
            device == 335 ? testing_support::read_binary_cgm(file, error)
                          : (device == 235 ? testing_support::read_character_cgm(file, error)
                                           : testing_support::read_clear_text_cgm(file, error));
        EXPECT_EQ(error, "") << device;
        lists.push_back(testing_support::describe(elements));
    }
    EXPECT_NE(lists[0].find("4/1(3) 5/22 4/7(4) 0/5 0/3 "), std::string::npos) << lists[0];
    EXPECT_EQ(lists[1], lists[0]);
    EXPECT_EQ(lists[2], lists[0]);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vantel
