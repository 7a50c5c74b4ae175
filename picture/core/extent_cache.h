// The item-extent cache: for every drawn model item, known by its kind and
// number, the model-space box of all the points its drawing sent through the
// 3-D drawing helpers (picture/core/draw3d.h).
//
// A drawer asks VISEXT before it reads an item: 0 means the item's box lies
// outside the picture window in every active viewport, and the item is
// skipped; otherwise it draws the item between BGNEXT and ENDEXT, which
// measures the box again. The commands that change or delete geometry or
// mesh forget an item's box with DELEXT. An absent cache or a missing box
// always answers "visible", so nothing is ever skipped on a guess. Boxes are
// kept as six reals: largest x, y, z, then smallest x, y, z.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "support/float_lanes.h"

namespace vantel {

// --- The cache ----------------------------------------------------------------------------------
// Start-up: the cache is absent and nothing is being collected.
void EXTCLR();
// A new, empty cache (any boxes held before are forgotten).
void EXTNEW();

// Readies the cache for a drawer about to store the boxes of N items: unless
// it holds that many boxes already (a redraw finds its items' boxes), room
// for N more, so that the table of boxes is made once instead of doubled,
// every box copied and every key placed again, all the way up.
void reserve_extents(int N);

// --- Collecting the box of an item ----------------------------------------------------------------
// Starts collecting the box of item NUMBER of kind KIND; a box stored for it is dropped.
void BGNEXT(int KIND, int NUMBER);
// Stores the collected box under the item (an item that sent no point gets no box).
void ENDEXT();
// True when the last ENDEXT stored the same box the item had before: a drawer
// that found the item visible just before needs not ask VISEXT again.
bool box_unchanged();
// box_unchanged(), and the last VISEXT, with no ENDEXT between, asked about
// the same item: it widened the picture extent by a box equal to the one
// stored now, so widening the extent by the item's points again changes
// nothing (while the picture extent has not been cleared since).
bool box_unchanged_in_extent();
// While collecting: widens the box by the point.
void EXTADD(float X, float Y, float Z);
void EXTADV(std::span<const float> P);
// EXTADD of the box's largest corner, then of its smallest (6 reals), then
// ENDEXT: one call for a drawer that found the box of its item's points itself.
void end_extent_box(std::span<const float> BOX);
// BGNEXT(KIND, NUMBER), then end_extent_box(BOX): the box of an item whose
// drawer found its points' box itself, handed in one call.
void item_extent_box(int KIND, int NUMBER, std::span<const float> BOX);
// No place of a box (visible_extent_at).
inline constexpr std::uint32_t kNoBoxPlace = 0xFFFFFFFF;
// item_extent_box of the box whose largest corner is lanes 0 to 2 of HI and
// smallest lanes 0 to 2 of LO, as a drawer that finds the box in lanes has it.
// The item's stored box is looked for first at PLACE, where an earlier call
// found it (kNoBoxPlace: not known).
void item_extent_lanes(int KIND, int NUMBER, const Lanes& HI, const Lanes& LO, std::uint32_t PLACE = kNoBoxPlace);
// EXTPNT of the box's largest corner, then of its smallest (6 reals).
void EXTBOX(std::span<const float> BOX);
// While collecting: widens the box by the stored box of another item, if it has one.
void EXTMRG(int KIND, int NUMBER);

// --- Questions and forgetting ------------------------------------------------------------------------
// 1 when the item has no stored box or its box can be seen; 0 when it lies
// outside the window. A stored box also widens the picture extent.
int VISEXT(int KIND, int NUMBER);
// VISEXT, the box looked for first at PLACE, where an earlier call found the
// item's box (kNoBoxPlace: not known); PLACE is then where it was found
// (kNoBoxPlace: no box). A walk that meets the items again in an order of
// its own finds each box without the look-up of its key.
int visible_extent_at(int KIND, int NUMBER, std::uint32_t& PLACE);
// Forgets the stored box of the item (nothing when there is none).
void DELEXT(int KIND, int NUMBER);
// 1 when the box (largest corner BMAX, smallest BMIN), seen in the active
// viewports, overlaps the picture window; touching its edge counts.
int BOXVIS(std::span<const float> BMAX, std::span<const float> BMIN);
// BOXVIS in two steps, for a drawing that asks about the same boxes in
// several windows: the x and y span (x min, x max, y min, y max) the item's
// stored box covers seen in the active viewports, false when it has no box
// (PLACE as for visible_extent_at; the picture extent is not widened); and
// whether a span overlaps the picture window.
bool seen_extent_span(int KIND, int NUMBER, std::uint32_t& PLACE, std::array<float, 4>& SPAN);
int span_visible(const std::array<float, 4>& SPAN);
// span_visible against WINDOW (x min, x max, y min, y max) in place of the
// picture window; in line, as a drawing asks it of every item for several windows.
inline int span_visible_in(const std::array<float, 4>& SPAN, const std::array<float, 4>& WINDOW) {
    const float left = WINDOW[0], right = WINDOW[1], bottom = WINDOW[2], top = WINDOW[3];
    if (SPAN[3] < bottom || SPAN[2] > top || SPAN[0] > right || SPAN[1] < left) return 0;
    return 1;
}

// The stored box of an item as largest and smallest corner; false when there is none.
bool stored_extent(int KIND, int NUMBER, std::span<float> BMAX, std::span<float> BMIN);

}  // namespace vantel
