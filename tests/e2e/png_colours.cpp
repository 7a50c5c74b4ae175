// The colours of a PNG file left by a run, for the end-to-end cases that
// check a picture: one line per colour, the most frequent first, as
//   R G B COUNT XMIN XMAX YMIN YMAX
// (pixel columns and rows, rows from the top). Status 1 when the file cannot
// be read. With X0 X1 Y0 Y1 after the file, only the pixels of that
// rectangle (inclusive) count.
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

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s FILE.png [X0 X1 Y0 Y1]\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0;
    std::string rgb;
    if (!vantel::read_png(argv[1], w, h, rgb)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    int cx0 = 0, cx1 = w - 1, cy0 = 0, cy1 = h - 1;
    if (argc == 6) {
        cx0 = std::max(cx0, std::atoi(argv[2]));
        cx1 = std::min(cx1, std::atoi(argv[3]));
        cy0 = std::max(cy0, std::atoi(argv[4]));
        cy1 = std::min(cy1, std::atoi(argv[5]));
    }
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
    return 0;
}
