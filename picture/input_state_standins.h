// The picture module's input state words that commands set around a
// graphical input, as far as they exist before the picture module reads
// dragged input: each keeps its value.
#pragma once

namespace vantel {

// The two words: the cut-line word and the drag word.
void PICCLN(int VALUE);
void PICCLD(int VALUE);
// Their current values.
int picture_cut_line_word();
int picture_drag_word();

}  // namespace vantel
