// The PostScript file driver: a plot made through the library as the PLOT
// command makes it, the file's structure, paths, attributes, fills and text
// fed as orders, and ghostscript reading every file back.
#include <array>
#include <cstdio>
#include <filesystem>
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
    // What the driver wrote since the last call (the first: since the start of page 1).
    std::string body() {
        control(DRVPSC, 71, {});
        const std::string all = contents((dir_ / "T.PS").string());
        if (seen_ == 0) {
            const std::string start = "0 SlC 0 SlJ 2.613 SmL\n";
            seen_ = all.find(start) + start.size();
        }
        const std::string fresh = all.substr(std::min(seen_, all.size()));
        seen_ = all.size();
        return fresh;
    }
    std::size_t seen_ = 0;
    // A picture begun, glyph fractions 0.7 and 0.5, and a text frame from
    // (X, Y) over LENGTH and HEIGHT (normalised units) for the next text.
    void frame(float x, float y, float length, float height) {
        point(DRVPSC, 1, x, y);
        point(DRVPSC, 5, x + length, y);
        point(DRVPSC, 9, x, y + height);
    }
    void show(const std::string& chars) { order(DRVPSC, 7, 1, static_cast<int>(chars.size()), text(chars)); }
    void glyphs(float gw = 0.7f, float gh = 0.5f) { order(DRVPSC, 4, 7, 0, reals({gw, gh})); }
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

// An end of picture leaves the picture's path in the file's collected block
// (nothing reaches the disk then), and the finished file is byte for byte the
// one written when every picture is written out at its end by an update.
TEST_F(PostScriptDriver, EndOfPictureCollectsAndTheFileStaysTheSame) {
    const auto three_pictures = [&](bool written_out) {
        const std::string path = open();
        for (int p = 1; p <= 3; ++p) {
            order(DRVPSC, 10, p, 0, {});
            point(DRVPSC, 1, 0.1f * static_cast<float>(p), 0.2f);
            point(DRVPSC, 3, 0.1f * static_cast<float>(p) + 0.3f, 0.6f);
            const std::uintmax_t before = std::filesystem::file_size(path);
            order(DRVPSC, 10, 0, 0, {});
            if (written_out) {
                control(DRVPSC, 71, {});
                EXPECT_GT(std::filesystem::file_size(path), before) << "picture " << p << " not written by the update";
            } else {
                EXPECT_EQ(std::filesystem::file_size(path), before) << "picture " << p << " written at its end";
            }
        }
        return finish();
    };
    const std::string collected = three_pictures(false);
    const std::string written = three_pictures(true);
    EXPECT_EQ(collected, written);
    EXPECT_NE(collected.find(" TvS\n"), std::string::npos) << "no path in the file";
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

// A page end leaves the next page unwritten until an order reaches it: the
// end of the file right after a page end (PLOT ends its page so) adds no
// empty page, while a page drawn on, or ended again, is written as before.
TEST_F(PostScriptDriver, PageEndedLastAddsNoEmptyPageAtTheEndOfTheFile) {
    struct Case {
        const char* name;
        std::vector<int> steps;  // 1 a line drawn, 4 a page end, 7 an update
        int pages;
    };
    const std::vector<Case> cases{
        {"a line, then the file ends", {1}, 1},
        {"a line and a page end", {1, 4}, 1},
        {"a line, a page end and an update", {1, 4, 7}, 1},
        {"a line, a page end, a line", {1, 4, 1}, 2},
        {"a line and two page ends", {1, 4, 4}, 2},
        {"two plots, each ending its page", {1, 4, 1, 4}, 2},
    };
    for (const Case& c : cases) {
        const std::string path = open();
        for (const int step : c.steps) {
            if (step == 1) {
                order(DRVPSC, 10, 1, 0, {});
                point(DRVPSC, 1, 0.2f, 0.2f);
                point(DRVPSC, 3, 0.6f, 0.7f);
                order(DRVPSC, 10, 0, 0, {});
            } else if (step == 4) {
                order(DRVPSC, 8, 4, 0, {});
            } else {
                control(DRVPSC, 71, {});
            }
        }
        const std::string file = finish();
        const std::string count = "%%Pages: " + std::to_string(c.pages) + "\n";
        ASSERT_GE(file.size(), count.size()) << c.name;
        EXPECT_EQ(file.substr(file.size() - count.size()), count) << c.name;
        EXPECT_EQ(file.find("%%Page: ? " + std::to_string(c.pages + 1)), std::string::npos) << c.name;
        // Every page written is one page start and one page end.
        std::size_t starts = 0, ends = 0;
        for (std::size_t at = file.find("\nPgSta\n"); at != std::string::npos; at = file.find("\nPgSta\n", at + 1)) ++starts;
        for (std::size_t at = file.find("PgEnd\n"); at != std::string::npos; at = file.find("PgEnd\n", at + 1)) ++ends;
        EXPECT_EQ(starts, static_cast<std::size_t>(c.pages)) << c.name;
        EXPECT_EQ(ends, static_cast<std::size_t>(c.pages)) << c.name;
        if (c.pages == 2) {
            // The second page starts right after the first one's end, as it always did.
            EXPECT_NE(file.find("PgEnd\n%%Page: ? 2\nPgSta\n0 SlC 0 SlJ 2.613 SmL\n"), std::string::npos) << c.name;
        }
        // Ghostscript shows as many pages: one bounding box each.
        const std::string out = run("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + path + "'");
        EXPECT_EQ(out.find("Error"), std::string::npos) << c.name << ": " << out;
        std::size_t shown = 0;
        for (std::size_t at = out.find("%%BoundingBox"); at != std::string::npos; at = out.find("%%BoundingBox", at + 1)) ++shown;
        EXPECT_EQ(shown, static_cast<std::size_t>(c.pages)) << c.name << ": " << out;
        seen_ = 0;
    }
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

TEST_F(PostScriptDriver, PathsAreCutAndShortSegmentsKeepTheLineWidth) {
    const std::string path = open();
    order(DRVPSC, 10, 1, 0, {});
    // A zero-length butt-capped segment becomes a horizontal one of the line width.
    point(DRVPSC, 1, 0.5f, 0.5f);
    point(DRVPSC, 3, 0.5f, 0.5f);
    const std::string dot = body();
    EXPECT_NE(dot.find("1155.3 1156 TvS\n1 1.5 0 1 TvV\n"), std::string::npos) << dot;

    // A move and 100 draws: one path of 100 points written with flag 0, then
    // continued without a new start point.
    point(DRVPSC, 1, 0.1f, 0.1f);
    for (int i = 1; i <= 100; ++i) point(DRVPSC, 3, 0.1f + 0.001f * static_cast<float>(i), 0.1f + (i % 2) * 0.01f);
    const std::string drawn = body();
    EXPECT_EQ(drawn.find("TvS"), drawn.rfind("TvS"));
    EXPECT_NE(drawn.find(" 99 TvV\n"), std::string::npos);
    EXPECT_NE(drawn.find("1 2.3 -23.1 1 TvV\n"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("TvS", drawn.find(" 99 TvV")), std::string::npos);
    finish();
    expect_renders(path);
}

TEST_F(PostScriptDriver, AttributesAreClampedAndWrittenOnChange) {
    const std::string path = open();
    order(DRVPSC, 10, 1, 0, {});
    EXPECT_EQ(body(), "0 Gv\nLt1\n1.5 SlW\n");
    struct Case {
        int cls, sub, argument;
        std::vector<std::int32_t> params;
        const char* written;  // what follows in the file, "" nothing
    };
    const std::vector<Case> cases{
        {11, 0, 0, {2}, "0.3 Gv\n"},           // red: grey weight 7650 / 25500
        {11, 0, 0, {300}, "0 Gv\n"},           // out of range: colour 1
        {11, 0, 0, {1}, ""},                    // as written: nothing
        {8, 1, 2, {}, "1 SlC\n"},              // dots need round caps
        {8, 1, 4, {}, "0 SlC\n4 30 Ldef\n"},  // the cap comes back
        {12, 3, 20, {}, "4 60 Ldef\n"},        // pattern scale 2
        {8, 1, 6, {}, "4 30 Ldef\n"},          // type 6 is kind 4 at half length
        {8, 1, 15, {}, "Lt1\n"},               // 10 and above count as 1
        {12, 2, 20, {}, "3 SlW\n"},            // twice the base width
        {8, 2, 64, {}, "0.75 SlW\n"},           // width code below 128
    };
    for (const Case& c : cases) {
        order(DRVPSC, c.cls, c.sub, c.argument, c.params);
        EXPECT_EQ(body(), c.written) << c.cls << "/" << c.sub << " " << c.argument;
        control(DRVPSC, 67, {5});  // status
    }
    finish();
    expect_renders(path);
}

TEST_F(PostScriptDriver, LineType2DrawsDotsWithoutAFlag) {
    const std::string path = open();
    order(DRVPSC, 10, 1, 0, {});
    order(DRVPSC, 8, 1, 2, {});
    point(DRVPSC, 1, 0.1f, 0.1f);
    point(DRVPSC, 3, 0.2f, 0.1f);
    point(DRVPSC, 3, 0.3f, 0.1f);
    EXPECT_NE(body().find("231.2 231.2 TvS\n231.2 0 231.2 0 2 Tv2\n"), std::string::npos) << body();
    finish();
    expect_renders(path);
}

TEST_F(PostScriptDriver, PendingPathIsWrittenWithTheAttributesItWasDrawnWith) {
    // A path, then a new attribute: the path must go out before the new
    // attribute, in the form of the line type it was drawn with.
    struct Case {
        const char* what;
        int type_before;                       // line type while the path is drawn
        int cls, sub, argument;                // the attribute order after it
        std::vector<std::int32_t> params;
        const char* path_end;                  // how the pending path (after the move) ends
        const char* attribute;                 // what the attribute order writes
    };
    const std::vector<Case> cases{
        {"solid path with a move, then dots", 1, 8, 1, 2, {}, " TvR\n", "1 SlC\n"},
        {"dotted path, then solid", 2, 8, 1, 1, {}, " Tv2\n", "0 SlC\n"},
        {"dashed path, then solid", 4, 8, 1, 1, {}, " TvR\n", "Lt1\n"},
        {"dashed path, then a new pattern scale", 4, 12, 3, 20, {}, " TvR\n", "4 60 Ldef\n"},
        {"dotted path, then a new width", 2, 8, 2, 255, {}, " Tv2\n", "12 SlW\n"},
        {"dotted path, then a new colour", 2, 11, 0, 0, {2}, " Tv2\n", "0.3 Gv\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen_ = 0;
        const std::string path = open();
        order(DRVPSC, 10, 1, 0, {});
        order(DRVPSC, 8, 1, c.type_before, {});
        body();
        point(DRVPSC, 1, 0.1f, 0.1f);
        point(DRVPSC, 3, 0.2f, 0.1f);
        point(DRVPSC, 1, 0.3f, 0.2f);  // a move inside the path
        point(DRVPSC, 3, 0.4f, 0.2f);
        order(DRVPSC, c.cls, c.sub, c.argument, c.params);
        const std::string written = body();
        const std::size_t end = written.rfind(c.path_end);
        ASSERT_NE(end, std::string::npos) << written;
        EXPECT_EQ(written.find(c.attribute), end + std::string(c.path_end).size()) << written;
        // More drawing with the new attribute, and the page renders.
        point(DRVPSC, 3, 0.5f, 0.3f);
        point(DRVPSC, 1, 0.6f, 0.3f);
        point(DRVPSC, 3, 0.7f, 0.4f);
        finish();
        expect_renders(path);
    }
}

TEST_F(PostScriptDriver, FillsOfEveryKindRender) {
    const std::string path = open({0, 1});  // colour mode
    order(DRVPSC, 10, 1, 0, {});
    // A user pattern for style 3: 2 x 2 cells.
    order(DRVPSC, 11, 2, 0, {3, 2, 2, 2, 4, 4, 2});
    const auto square = [&](int style, float x) {
        order(DRVPSC, 8, 11, style, {});
        point(DRVPSC, 1, x, 0.1f);
        point(DRVPSC, 3, x + 0.1f, 0.1f);
        point(DRVPSC, 3, x + 0.1f, 0.2f);
        point(DRVPSC, 3, x, 0.2f);
        order(DRVPSC, 8, 11, 0, {});
    };
    square(1, 0.1f);    // solid
    square(130, 0.3f);  // shading mixed from two colours
    square(3, 0.5f);    // user pattern
    square(2, 0.7f);    // no fill: the outline is drawn as lines
    const std::string drawn = body();
    EXPECT_NE(drawn.find("TvP"), std::string::npos);
    EXPECT_NE(drawn.find("Fpdf"), std::string::npos);
    EXPECT_NE(drawn.find("UdP"), std::string::npos);
    EXPECT_NE(drawn.find("Fudf"), std::string::npos);
    EXPECT_NE(drawn.rfind("TvV"), std::string::npos);
    EXPECT_GT(drawn.rfind("TvV"), drawn.rfind("Fudf"));
    // A pixel row.
    order(DRVPSC, 11, 6, 0, {10, 10, 1, 1, 2, 3, 3, 3});
    EXPECT_NE(body().find("PsS\n"), std::string::npos);
    finish();
    expect_renders(path);
}

TEST_F(PostScriptDriver, GreyShadingsAndPixelRowsRender) {
    const std::string path = open();
    order(DRVPSC, 10, 1, 0, {});
    order(DRVPSC, 8, 11, 140, {});
    point(DRVPSC, 1, 0.1f, 0.1f);
    point(DRVPSC, 3, 0.4f, 0.1f);
    point(DRVPSC, 3, 0.2f, 0.4f);
    order(DRVPSC, 8, 11, 0, {});
    order(DRVPSC, 11, 6, 0, {20, 20, 0, 0, 0, 2, 2, 7});
    finish();
    expect_renders(path);
}

TEST_F(PostScriptDriver, TextIsEscapedReplacedAndPlaced) {
    const std::string path = open();
    order(DRVPSC, 10, 1, 0, {});
    glyphs();
    frame(0.1f, 0.1f, 0.2f, 0.05f);
    show("(");
    // Continued where the first ended, with no move between.
    point(DRVPSC, 5, 0.5f, 0.1f);
    point(DRVPSC, 9, 0.3f, 0.15f);
    show("A");
    const std::string first = body();
    EXPECT_NE(first.find("/Courier /GfA 0 Cfont\n"), std::string::npos) << first;
    EXPECT_NE(first.find("(\\() 0 231.2 231.2 GtX\n"), std::string::npos) << first;
    EXPECT_NE(first.find("(A) 0 0 Gtx2\n"), std::string::npos) << first;

    // Code 196, and the left bracket under language 4, are written in octal.
    order(DRVPSC, 8, 12, 4, {});
    frame(0.1f, 0.3f, 0.2f, 0.05f);
    show(std::string("\xc4[", 2));
    EXPECT_NE(body().find("(\\304\\304)"), std::string::npos) << body();

    // Language 40 counts as 11: the at-sign becomes code 311.
    order(DRVPSC, 8, 12, 40, {});
    frame(0.1f, 0.4f, 0.2f, 0.05f);
    show("@");
    EXPECT_NE(body().find("(\\311)"), std::string::npos) << body();

    // Too small to show: nothing but the current point moves.
    frame(0.1f, 0.5f, 0.0001f, 0.05f);
    show("x");
    EXPECT_EQ(body(), "");

    // Justified texts are each placed by themselves.
    order(DRVPSC, 4, 4, 0, reals({0.5f}));
    frame(0.1f, 0.6f, 0.2f, 0.05f);
    show("ab");
    point(DRVPSC, 5, 0.5f, 0.6f);
    point(DRVPSC, 9, 0.3f, 0.65f);
    show("cd");
    const std::string justified = body();
    EXPECT_NE(justified.find("GtxJ"), justified.rfind("GtxJ")) << justified;
    finish();
    expect_renders(path);
}

TEST_F(PostScriptDriver, FontsAreDefinedOncePerPage) {
    const std::string path = open();
    order(DRVPSC, 10, 1, 0, {});
    glyphs(0.6f, 0.5f);  // extra spacing: the spacing variants
    order(DRVPSC, 8, 13, 7, {});
    frame(0.1f, 0.1f, 0.3f, 0.05f);
    show("Outline");
    const std::string outline = body();
    EXPECT_NE(outline.find("/Helvetica-Bold /GfE 4 Cfont /GfH 7 4 MfO\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("GaX\n"), std::string::npos) << outline;

    order(DRVPSC, 8, 13, 18, {});
    frame(0.1f, 0.2f, 0.3f, 0.05f);
    show("abc");
    const std::string symbol = body();
    EXPECT_NE(symbol.find("/Symbol findfont ["), std::string::npos) << symbol;
    EXPECT_NE(symbol.find("] makefont setfont\n"), std::string::npos) << symbol;

    order(DRVPSC, 8, 13, 25, {});  // no such font: 0
    frame(0.1f, 0.3f, 0.3f, 0.05f);
    show("abc");
    order(DRVPSC, 8, 4, 0, {});    // a new page forgets the fonts
    frame(0.1f, 0.3f, 0.3f, 0.05f);
    show("abc");
    const std::string pages = body();
    EXPECT_NE(pages.find("/Courier /GfA 0 Cfont"), pages.rfind("/Courier /GfA 0 Cfont")) << pages;

    // A string longer than the line continues after a backslash and a line end.
    const std::string longest(120, 'x');
    frame(0.0f, 0.5f, 0.9f, 0.02f);
    show(longest);
    const std::string broken = body();
    EXPECT_NE(broken.find("\\\n"), std::string::npos) << broken;
    const std::string file = finish();
    EXPECT_NE(file.find("%%Pages: 2\n"), std::string::npos);
    expect_renders(path);
}


TEST_F(PostScriptDriver, PatternedPolygonThroughTheLibraryRendersInsideItsOutline) {
    // The same polygon as an outline alone (code 2) and patterned (code 6).
    const auto plot = [&](int code, bool& clean) {
        std::array<float, 4> box{};
        const std::string report = gs_bbox(plot_polygon(90, code), clean);
        EXPECT_EQ(std::sscanf(report.c_str(), "%%%%HiResBoundingBox: %f %f %f %f", &box[0], &box[1], &box[2], &box[3]), 4)
            << report;
        return box;
    };
    bool clean = false;
    const std::array<float, 4> outline = plot(2, clean);
    EXPECT_TRUE(clean);
    const std::array<float, 4> filled = plot(6, clean);
    EXPECT_TRUE(clean);
    // The device patterns: the user pattern defined, then the fill with it.
    const std::string file = contents(plot_path(".PS"));
    EXPECT_NE(file.find("UdP\n"), std::string::npos);
    EXPECT_NE(file.find(" Fudf\n"), std::string::npos);
    EXPECT_GE(filled[0], outline[0] - 0.5f);
    EXPECT_GE(filled[1], outline[1] - 0.5f);
    EXPECT_LE(filled[2], outline[2] + 0.5f);
    EXPECT_LE(filled[3], outline[3] + 0.5f);
    // The pattern reaches across most of the polygon.
    EXPECT_GT((filled[2] - filled[0]) * (filled[3] - filled[1]), 0.5f * (outline[2] - outline[0]) * (outline[3] - outline[1]));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vantel
