// The journal writers of the DXF import: with JOURNALLING-MODE ON every item
// the import makes anew is journalled as the command that would make it, so
// that replaying the journal rebuilds the geometry without the drawing.
#pragma once

#include <span>

namespace vantel {

// DEFINE POINT name x y z END END; 0. Nothing is written, -1, when a
// coordinate is not a finite number, which no journal could read back.
int dxf_journal_point(float x, float y, float z, int point);
// DEFINE LINE name start end elements END END; 0.
int dxf_journal_line(int start, int end, int line);

// DEFINE ARC name start end centre elements END END; 0.
int dxf_journal_arc(int centre, int start, int end, int line);

// DEFINE SPLINE name, the COUNT points of POINTS, END elements END END; 0.
int dxf_journal_spline(std::span<const int> points, int count, int line);
// DEFINE NODE-LINE name, the COUNT points of POINTS, END END END; 0.
int dxf_journal_nodeline(std::span<const int> points, int count, int line);

// DEFINE SURFACE name, the four LINES, END END; 0. The corner points are not
// written: the lines give them.
int dxf_journal_surface4(std::span<const int> lines, std::span<const int> points, int surface);

// DEFINE SURFACE name, the COUNT points of the closed loop POINTS (last =
// first), END END. The line starts in MESH-CORNERS mode, as DEFINE SURFACE
// does, and switches mode (NOT-MESH-CORNERS, MESH-CORNERS) before each point
// whose mesh-corner mark differs from its predecessor's; the closing point
// never switches. 0; -1 and nothing written when the surface lacks its line,
// point or mark array.
int dxf_journal_surface(std::span<const int> points, int count, int surface);

// PROPERTY THICKNESS surface thickness END END; 0 (-1, nothing written,
// for a thickness that is not a finite number).
int dxf_journal_thickness(int surface, float thickness);

}  // namespace vantel
