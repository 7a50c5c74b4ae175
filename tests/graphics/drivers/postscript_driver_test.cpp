// The PostScript file driver: a plot made through the library as the PLOT
// command makes it, the file's structure, paths, attributes, fills and text
// fed as orders, and ghostscript reading every file back.
#include <cstdio>
#include <bit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drivers/drivers.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

class PostScriptDriver : public PlotFileFixture {
protected:
    // Ghostscript's bounding box of the marks in PATH, "" on failure, and
    // whether it read the file without an error.
    static std::string gs_bbox(const std::string& path, bool& clean) {
        const std::string out = run("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + path + "'");
        clean = out.find("Error") == std::string::npos && out.find("error") == std::string::npos;
        const std::size_t at = out.find("%%HiResBoundingBox: ");
        return at == std::string::npos ? out : out.substr(at);
    }
    static void expect_renders(const std::string& path) {
        const std::string out = run("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + path + "'");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    }
    // The driver opened on a fresh file with integer options 2 and up.
    std::string open(const std::vector<std::int32_t>& options = {}) {
        std::vector<std::int32_t> all{0};
        all.insert(all.end(), options.begin(), options.end());
        fd_ = open_driver(DRVPSC, "T.PS", 90, all);
        return (dir_ / "T.PS").string();
    }
    std::string finish() {
        order(DRVPSC, 8, 4, 255, {});
        sys_close(fd_);
        return contents((dir_ / "T.PS").string());
    }
    static std::vector<std::int32_t> text(const std::string& chars) {
        std::vector<std::int32_t> words((chars.size() + 1) / 2, 0);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const int c = static_cast<unsigned char>(chars[i]);
            words[i / 2] |= i % 2 == 0 ? c << 8 : c;
        }
        return words;
    }
    static std::vector<std::int32_t> reals(std::initializer_list<float> values) {
        std::vector<std::int32_t> words;
        for (const float v : values) words.push_back(std::bit_cast<std::int32_t>(v));
        return words;
    }
    int fd_ = -1;
};

TEST_F(PostScriptDriver, PlotThroughTheLibraryIsBoundedWhereGhostscriptFindsTheMarks) {
    std::string extension;
    const int fd = open_plot(90, extension);
    ASSERT_GT(fd, 0);
    EXPECT_EQ(extension.substr(0, 4), ".PS ");
    NITDEV(90);
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.75f, 0.5f, 1);
    ENDPIC();
    RLSDEV(90);
    int status = -9;
    HCPCLS(90, fd, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(errors.empty());

    const std::string file = contents(plot_path(".PS"));
    EXPECT_EQ(file.rfind("%!PS-Adobe-2.0 EPSF-1.2\n", 0), 0u);
    const std::string tail = "%%BoundingBox: 297 400 298 679\n%%Pages: 1\n";
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);

    bool clean = false;
    const std::string box = gs_bbox(plot_path(".PS"), clean);
    EXPECT_TRUE(clean) << box;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(box.c_str(), "%%%%HiResBoundingBox: %f %f %f %f", &x1, &y1, &x2, &y2), 4) << box;
    EXPECT_NEAR(x1, 297.26f, 0.2f);
    EXPECT_NEAR(x2, 297.62f, 0.2f);
    EXPECT_NEAR(y1, 399.84f, 0.2f);
    EXPECT_NEAR(y2, 677.28f, 0.2f);
}

TEST_F(PostScriptDriver, FileReleasedAtOnceHasOneEmptyPageAndAnEmptyBox) {
    const std::string path = open();
    const std::string file = finish();
    EXPECT_NE(file.find("%%Page: ? 1\nPgSta\n0 SlC 0 SlJ 2.613 SmL\nPgEnd\n%%Trailer\n"), std::string::npos);
    EXPECT_NE(file.find("%%BoundingBox: 0 0 0 0\n%%Pages: 1\n"), std::string::npos);
    EXPECT_NE(file.find("/Gv{setgray}def"), std::string::npos);
    EXPECT_EQ(file.find("/RGB{"), std::string::npos);
    EXPECT_NE(file.find("/PgSta{/tvag save def 20 816 translate -90 rotate\n0.24 dup scale}def/PgEnd{tvag restore showpage}def\n"),
              std::string::npos);
    expect_renders(path);
}

TEST_F(PostScriptDriver, ColourModeWithoutShowpageOnAnUnrotatedPage) {
    const std::string path = open({1, 1, 1});  // no showpage, colour, paper code 1
    const std::string file = finish();
    EXPECT_NE(file.find("/RGB{setrgbcolor}def"), std::string::npos);
    EXPECT_EQ(file.find("/Gv{"), std::string::npos);
    EXPECT_NE(file.find("/PgSta{/tvag save def 20 25 translate\n0.24 dup scale}def/PgEnd{tvag restore}def\n"),
              std::string::npos);
    expect_renders(path);
}

}  // namespace
}  // namespace vantel
