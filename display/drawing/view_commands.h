// The ZOOM, LOCATE and ROTATE commands: how the model picture is seen.
//
// ZOOM zooms in or out about two positions, fits the views to the model
// (OFF leaves an empty picture, REDISPLAYED-OFF redraws) or to the picture
// drawn so far (FRAME); it does nothing before a model picture exists.
// LOCATE draws every line of the model as a locate line, and the locate
// lines stay in every drawing until the next DISPLAY. ROTATE turns the views
// about a model or screen axis (SET GRAPHICS ROTATION-MODE); the picture
// shows it at the next drawing.
#pragma once

namespace vantel {

// --- Commands --------------------------------------------------------------------------------
// ZOOM.
void COMZOM();
// LOCATE.
void COMLOC();
// ROTATE.
void COMROT();

}  // namespace vantel
