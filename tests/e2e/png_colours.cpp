// The colours of a PNG file left by a run, for the end-to-end cases that
// check a picture: one line per colour, the most frequent first, as
//   R G B COUNT XMIN XMAX YMIN YMAX
// (pixel columns and rows, rows from the top). Status 1 when the file cannot
// be read. With X0 X1 Y0 Y1 after the file, only the pixels of that
// rectangle (inclusive) count. With "-" after the file, the rectangles come
// from standard input, X0 X1 Y0 Y1 one a line, and each rectangle's lines
// are followed by a line "." (the file is read once for all of them). With
// "pixels R G B" after the file, the pixels of that colour, "X Y" one a
// line, row by row.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/virtual_display.h"

namespace {

struct Seen {
    long count = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

}  // namespace

namespace {

// The colour lines of the pixels of RGB (W x H) in the rectangle X0..X1, Y0..Y1.
void print_colours(int w, int h, const std::string& rgb, int x0, int x1, int y0, int y1) {
    const int cx0 = std::max(0, x0), cx1 = std::min(w - 1, x1), cy0 = std::max(0, y0), cy1 = std::min(h - 1, y1);
    std::map<std::array<int, 3>, Seen> colours;
    for (int y = cy0; y <= cy1; ++y) {
        for (int x = cx0; x <= cx1; ++x) {
            const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
            const std::array<int, 3> c{static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                                       static_cast<std::uint8_t>(rgb[at + 2])};
            auto [it, fresh] = colours.try_emplace(c, Seen{0, x, x, y, y});
            Seen& s = it->second;
            ++s.count;
            s.x0 = std::min(s.x0, x);
            s.x1 = std::max(s.x1, x);
            s.y0 = std::min(s.y0, y);
            s.y1 = std::max(s.y1, y);
        }
    }
    std::vector<std::pair<std::array<int, 3>, Seen>> rows(colours.begin(), colours.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
    for (const auto& [c, s] : rows)
        std::printf("%d %d %d %ld %d %d %d %d\n", c[0], c[1], c[2], s.count, s.x0, s.x1, s.y0, s.y1);
}

}  // namespace

int main(int argc, char** argv) {
    const bool many = argc == 3 && std::string(argv[2]) == "-";
    const bool pixels = argc == 6 && std::string(argv[2]) == "pixels";
    if (argc != 2 && argc != 6 && !many) {
        std::fprintf(stderr, "usage: %s FILE.png [X0 X1 Y0 Y1 | - | pixels R G B]\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0;
    std::string rgb;
    if (!vantel::read_png(argv[1], w, h, rgb)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (many) {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        while (std::scanf("%d %d %d %d", &x0, &x1, &y0, &y1) == 4) {
            print_colours(w, h, rgb, x0, x1, y0, y1);
            std::printf(".\n");
        }
        return 0;
    }
    if (pixels) {
        const std::array<int, 3> c{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
                if (static_cast<std::uint8_t>(rgb[at]) == c[0] && static_cast<std::uint8_t>(rgb[at + 1]) == c[1] &&
                    static_cast<std::uint8_t>(rgb[at + 2]) == c[2]) {
                    std::printf("%d %d\n", x, y);
                }
            }
        }
        return 0;
    }
    if (argc == 6) {
        print_colours(w, h, rgb, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    } else {
        print_colours(w, h, rgb, 0, w - 1, 0, h - 1);
    }
    return 0;
}
