// The program's identification picture: a framed title block with the
// project's logo, the family's and the program's names, the program's title,
// the maker's name, the version and the release date, drawn with the graphics
// library's entry points so that it shows the same on any device.
#pragma once

#include <string_view>

namespace vantel {

// Draws the picture into the area XMIN..XMAX by YMIN..YMAX of the current
// device (no picture open) as pictures 1: the frame filled in FRAME_COLOUR,
// the logo and the texts in TEXT_COLOUR. NAME, TITLE, VERSIO and DATE are
// the program's identification (an empty text is written "NONE"); TEXT5 and
// TEXT6 are not shown. SEPARATOR is the escape character of the texts. KIND
// 1 is the compact layout, other kinds the full one. The area is left as
// drawn; FLAG is not used.
void IDPICT(std::string_view NAME, std::string_view TITLE, std::string_view VERSIO, std::string_view DATE,
            std::string_view TEXT5, std::string_view TEXT6, char SEPARATOR, int KIND, int FRAME_COLOUR,
            int TEXT_COLOUR, float& XMIN, float& XMAX, float& YMIN, float& YMAX, int FLAG);
// The same under the name the picture module calls.
void IDNDRW(std::string_view NAME, std::string_view TITLE, std::string_view VERSIO, std::string_view DATE,
            std::string_view TEXT5, std::string_view TEXT6, char SEPARATOR, int KIND, int FRAME_COLOUR,
            int TEXT_COLOUR, float& XMIN, float& XMAX, float& YMIN, float& YMAX, int FLAG);
// Defines colour indices INDEX1 (frame) and INDEX2 (text) of the current device.
void IDCOLS(int INDEX1, int INDEX2);
// The logo's box: KIND "W" (SIZE its width) or "H" (its height), either case;
// ANCHOR "UL", "UR", "LL" or "LR" puts that corner at (X, Y), "C" the centre.
// Any other kind or anchor stops the run as a system error.
void ZORSIZ(std::string_view KIND, float SIZE, std::string_view ANCHOR, float X, float Y, float& XMIN,
            float& XMAX, float& YMIN, float& YMAX);
// Draws the logo into the box in COLOUR, one filled polygon per outline.
void IDLOGO(float XMIN, float XMAX, float YMIN, float YMAX, int COLOUR);

}  // namespace vantel
