// The picture module's options that stay here until their own parts of the
// module are built: the colour scale and the event loop's state words.
//
// Without a graphics window nothing is drawn: each routine keeps what it is
// given, so that later reads (and tests) see the option as set.
#pragma once

#include <span>

namespace vantel {

// --- Colour scale ---------------------------------------------------------------------
// N colours (1 to 19; cut into that range) ascending (IDIR 1) or descending.
void NCOLSC(int N, int IDIR);
void colour_scale(int& N, int& IDIR);
// Colours 1..N of the colour scale's list := COLOURS(1..N) (N at most 19).
void put_colour_scale_colours(std::span<const int> COLOURS, int N);
// Colour K (1 to 19) of the colour scale's list.
int colour_scale_colour(int K);

// --- Event loop ---------------------------------------------------------------------
// Resets the two state words of the interactive event loop.
void reset_event_loop_words();
void event_loop_words(int& WORD1, int& WORD2);

// --- Start state ----------------------------------------------------------------------
// Every option above back to the picture module's own start (for test scenarios).
void reset_picture_options();

}  // namespace vantel
