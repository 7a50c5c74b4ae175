// The picture module's colour scale and event-loop words.
#include "picture/picture_options.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kScaleColours = 19;

struct PictureOptions {
    int colours = 0;
    int colour_direction = 1;
    std::array<int, kScaleColours> scale_colours{};
    int event_word1 = 0;
    int event_word2 = 0;
};

PictureOptions options;

}  // namespace

void NCOLSC(int N, int IDIR) {
    options.colours = std::clamp(N, 1, kScaleColours);
    options.colour_direction = IDIR == 1 ? 1 : -1;
}

void colour_scale(int& N, int& IDIR) {
    N = options.colours;
    IDIR = options.colour_direction;
}

void put_colour_scale_colours(std::span<const int> COLOURS, int N) {
    const int n = std::min({N, kScaleColours, static_cast<int>(COLOURS.size())});
    for (int k = 0; k < n; ++k) options.scale_colours[static_cast<std::size_t>(k)] = COLOURS[static_cast<std::size_t>(k)];
}

int colour_scale_colour(int K) {
    if (K < 1 || K > kScaleColours) {
        MSGPUT("COLOUR SCALE POSITION OUT OF TABLE: $$$$$$$$$$$");
        MSGINT(K);
        SYSERR("PUTCSC");
    }
    return options.scale_colours[static_cast<std::size_t>(K - 1)];
}

void reset_event_loop_words() {
    options.event_word1 = 0;
    options.event_word2 = 0;
}

void event_loop_words(int& WORD1, int& WORD2) {
    WORD1 = options.event_word1;
    WORD2 = options.event_word2;
}

void reset_picture_options() { options = PictureOptions{}; }

}  // namespace vantel
