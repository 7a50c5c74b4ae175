// SET GRAPHICS: how the model is drawn. Eye direction, symbol and text sizes,
// shrink factor, curve resolution, hidden lines, the presentation of loads,
// thicknesses, beams and special elements, plot-file names, the display
// device, the character set, colours, viewports and the graphical input.
//
// Most of it lands in the picture module (views, symbol sizes, switches,
// colours, devices) or in numbered settings that the drawing reads (shrink
// factor 209, load display 176, thickness labels 177, beam presentation 178
// and line width 249, midside-node elements 179, layered elements 190,
// character set 149, load value format 155 and decimals 153). The thickness
// and beam label switches of LABEL, while on, follow settings 177 and 178.
#pragma once

namespace vantel {

// --- Command --------------------------------------------------------------------------
// SET GRAPHICS: its menu offered again after each sub-command, which is
// journalled on its own line (the rest of a typed line is dropped, so that
// the next question is asked), until END or an interrupt. A value out of its
// range is reported and asked again.
void COMSGR();

}  // namespace vantel
