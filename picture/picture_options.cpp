// The picture module's event-loop words.
#include "picture/picture_options.h"

#include "picture/colour/colour_scale.h"

namespace vantel {

namespace {

struct PictureOptions {
    int event_word1 = 0;
    int event_word2 = 0;
};

PictureOptions options;

}  // namespace

void reset_event_loop_words() {
    options.event_word1 = 0;
    options.event_word2 = 0;
}

void event_loop_words(int& WORD1, int& WORD2) {
    WORD1 = options.event_word1;
    WORD2 = options.event_word2;
}

void reset_picture_options() {
    options = PictureOptions{};
    reset_colour_scale();
}

}  // namespace vantel
