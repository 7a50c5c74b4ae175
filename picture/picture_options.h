// The picture module's options that stay here until their own parts of the
// module are built: the event loop's state words.
#pragma once

namespace vantel {

// --- Event loop ---------------------------------------------------------------------
// Resets the two state words of the interactive event loop.
void reset_event_loop_words();
void event_loop_words(int& WORD1, int& WORD2);

// --- Start state ----------------------------------------------------------------------
// The words above and the colour scale back to the picture module's own start
// (for test scenarios).
void reset_picture_options();

}  // namespace vantel
