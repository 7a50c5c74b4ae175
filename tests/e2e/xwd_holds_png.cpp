// Whether a screenshot holds a picture: reads an X window dump (xwd, 24 or
// 32 bits a pixel, TrueColor) and a PNG file a run left, and looks for the
// picture pixel for pixel anywhere in the screenshot. Prints "at X Y" and
// ends with status 0 when found; status 1 when not, 2 when a file cannot be
// read.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/virtual_display.h"
#include "tests/support/file_contents.h"

namespace {

// Pixels lie row after row, so with w = 10 the pixel (3, 2) is rgb[23]. Nothing checks the range
// here: callers must keep 0 <= x < w and 0 <= y < h.
struct Screen {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }
};

// Puts the first byte highest: 00 00 01 02 gives 258. Without the cast to unsigned char a byte
// from 0x80 up could sign-extend and set all the higher bits.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

// Counts the zero bits below the mask's lowest set bit: 0xFF00 gives 8. The test for zero keeps an
// empty mask from looping for ever; it gives 0.
int shift_of(std::uint32_t mask) {
    int s = 0;
    while (mask != 0 && (mask & 1u) == 0) mask >>= 1, ++s;
    return s;
}

// Width and height are stored before the later checks, so after a false return S may be half
// filled and must not be used.
bool read_xwd(const char* path, Screen& s) {
    const std::string b = vantel::testing_support::file_bytes(path);
    if (b.size() < 100) return false;
    const std::uint32_t header = big_endian(b, 0), bits = big_endian(b, 44), line = big_endian(b, 48);
    const std::uint32_t order = big_endian(b, 28), ncolours = big_endian(b, 76);
    const std::uint32_t rmask = big_endian(b, 56), gmask = big_endian(b, 60), bmask = big_endian(b, 64);
    s.w = static_cast<int>(big_endian(b, 16));
    s.h = static_cast<int>(big_endian(b, 20));
    if (bits != 32 && bits != 24) return false;
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 100 bytes
    // and 256 colours put the first pixel at 3172.
    const std::size_t first = header + 12 * static_cast<std::size_t>(ncolours);
    if (b.size() < first + static_cast<std::size_t>(line) * static_cast<std::size_t>(s.h)) return false;
    s.rgb.resize(static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h));
    const std::size_t step = bits / 8;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            // Rows are stepped by the dump's own line length, which may exceed w * step when rows
            // are padded.
            const std::size_t at = first + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(x) * step;
            std::uint32_t p = 0;
            for (std::size_t k = 0; k < step; ++k) {
                const std::uint32_t byte = static_cast<unsigned char>(b[at + k]);
                // Order 0 means the lowest byte comes first: bytes 11 22 33 make 0x332211 then,
                // and 0x112233 otherwise.
                p |= order == 0 ? byte << (8 * k) : byte << (8 * (step - 1 - k));
            }
            // Masking drops the unused byte of a 32-bit pixel, which would otherwise spoil the
            // comparison with the picture's 0xRRGGBB values.
            const std::uint32_t r = (p & rmask) >> shift_of(rmask), g = (p & gmask) >> shift_of(gmask),
                                blue = (p & bmask) >> shift_of(bmask);
            s.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.w) + static_cast<std::size_t>(x)] =
                (r << 16) | (g << 8) | blue;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCREEN.xwd PICTURE.png\n", argv[0]);
        return 2;
    }
    Screen screen, picture;
    if (!read_xwd(argv[1], screen)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::string rgb;
    if (!vantel::read_png(argv[2], picture.w, picture.h, rgb)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    picture.rgb.resize(static_cast<std::size_t>(picture.w) * static_cast<std::size_t>(picture.h));
    for (std::size_t k = 0; k < picture.rgb.size(); ++k) {
        picture.rgb[k] = (static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[3 * k])) << 16) |
                         (static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[3 * k + 1])) << 8) |
                         static_cast<unsigned char>(rgb[3 * k + 2]);
    }
    // The picture's rarest colour anchors the search: only the screen's
    // pixels of that colour can be where the anchor lies.
    std::map<std::uint32_t, long> counts;
    for (std::uint32_t c : picture.rgb) ++counts[c];
    std::uint32_t rare = picture.rgb.empty() ? 0 : picture.rgb[0];
    for (const auto& [c, n] : counts) {
        // RARE is one of the picture's own colours, so counts[rare] finds an entry and adds none
        // during the walk. On a tie the earlier choice stays.
        if (n < counts[rare]) rare = c;
    }
    int ax = 0, ay = 0;
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            if (picture.at(x, y) == rare) {
                ax = x, ay = y;
                // The break leaves only the inner loop; setting y to the height ends the outer one
                // too, so the anchor is the first such pixel in row order.
                y = picture.h;
                break;
            }
        }
    }
    // Starting at the anchor's offset keeps the origin from going negative: anchor (3, 2) matched
    // at screen (10, 7) puts the picture's corner at (7, 5).
    for (int sy = ay; sy < screen.h; ++sy) {
        for (int sx = ax; sx < screen.w; ++sx) {
            if (screen.at(sx, sy) != rare) continue;
            const int ox = sx - ax, oy = sy - ay;
            // The whole picture has to fit on the screen, which also keeps the reads below in
            // range.
            if (ox + picture.w > screen.w || oy + picture.h > screen.h) continue;
            bool same = true;
            for (int y = 0; y < picture.h && same; ++y) {
                for (int x = 0; x < picture.w; ++x) {
                    if (screen.at(ox + x, oy + y) != picture.at(x, y)) {
                        same = false;
                        break;
                    }
                }
            }
            if (same) {
                std::printf("at %d %d\n", ox, oy);
                return 0;
            }
        }
    }
    std::printf("not found\n");
    return 1;
}
