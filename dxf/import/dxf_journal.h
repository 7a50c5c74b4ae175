// The journal writers of the DXF import: with JOURNALLING-MODE ON every item
// the import makes anew is journalled as the command that would make it, so
// that replaying the journal rebuilds the geometry without the drawing.
#pragma once

namespace vantel {

// DEFINE POINT name x y z END END; 0.
int dxf_journal_point(float x, float y, float z, int point);
// DEFINE LINE name start end elements END END; 0.
int dxf_journal_line(int start, int end, int line);

// DEFINE ARC name start end centre elements END END; 0.
int dxf_journal_arc(int centre, int start, int end, int line);

}  // namespace vantel
