// Picks in the drawing window (device window 3) while the event loop waits:
// the hover status line, candidate picks with buttons 1 and 2, the priority
// step, area selections returned one item per call, and the collection of a
// polygon drawn with the mouse. The event loop (event_loop.cpp) calls these
// at its own steps; the state they share (hit list, picked set, highlight,
// candidate counter, hover position) lives in drawing_picks.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "picture/interaction/input_event.h"

namespace vantel {

// How the event loop goes on after a pick procedure.
enum class PickStep {
    Line,     // LINE holds the line to return
    Redraw,   // redraw the command-line, menu and list windows and wait again
    Wait,     // wait again without redrawing
    NotArea,  // no area selection: handle the event as a hover, pick or button
};

// --- Pending hits ---------------------------------------------------------------------------
// True while an area selection's items (and its closing text) are still to be returned.
bool hit_list_pending();
// The next item of a pending area selection as LINE, then its closing text;
// Redraw when nothing is left to return.
PickStep next_pending_hit(std::string& LINE);

// --- Highlight, priority, candidates ----------------------------------------------------------
// For every accepted event that is not a window event.
void reset_highlight();
// Button 2: the candidate picture is drawn in front.
void priority_step();
// The fresh wait: no candidate is waiting for the priority step.
void clear_candidate();
// The pointer position at which the status line was last filled.
std::array<float, 2> hover_position();
// A hover at (X, Y): it becomes the hover position and the candidate count starts again.
void begin_hover(float X, float Y);

// --- Procedures for events in the drawing window ----------------------------------------------
// Selection texts on: Line with the opening text and the first item, Redraw
// when the area holds no item, NotArea for a click.
PickStep area_selection(const InputEvent& EVENT, std::string& LINE);
// A hover: the texts of the items under the pointer in the status line (Wait).
PickStep show_hover_status(const InputEvent& EVENT);
// The text the last hover put in the status line (a blank when it found no item).
const std::string& hover_status_text();
// Button K (1 or 2) on the items found at the last hover: Line (button 1)
// or Redraw (button 2, info mode, no candidate).
PickStep candidate_pick(int K, const InputEvent& EVENT, bool INFO_MODE, std::string& LINE);

// --- Polygons -----------------------------------------------------------------------------------
// Most corners a drawn polygon keeps.
inline constexpr int kPolygonCorners = 100;
// The polygon of EVENT (window 3), in window units: with the extend modifier
// held the corners clicked while it stays held, closed; otherwise the
// rectangle of a drag; no corners for a click.
void collect_polygon(const InputEvent& EVENT, std::vector<std::array<float, 2>>& CORNERS);

// --- Start state ----------------------------------------------------------------------------------
void reset_drawing_picks();

}  // namespace vantel
