// Internal to the graphics kernel: line patterns the kernel draws itself.
//
// Pen codes 6 to 15 can be given a pattern (LPHOTD: the thick line, a band of
// parallel strokes with round caps and corners). The line pipeline offers
// each point of such a pen code to the collector SOFLIN, which keeps the
// points of the polyline in window coordinates and hands batches of up to 20
// (overlapping by three points) to the pattern generator; its strokes reach
// the device as moves and draws, clipped at the window, and the hidden-line
// module as lines. An open batch is flushed at a change of pen code, a
// pen-up point, a direction vector, any control code, LINWID, COTIND, the
// pattern definitions, the start of a polygon and the end of a picture.
#pragma once

#include <span>

namespace vantel {

// --- The collector ------------------------------------------------------------------------------
// Offers the point (X, Y) (window coordinates; z from the point under work)
// drawn with pen code PEN; 1 when the collector took it (the caller then does
// not draw it). PEN 0 flushes an open batch as the end of its polyline.
int SOFLIN(float X, float Y, int PEN);
// Sets the line patterns up: every pen code plain, no batch, step angle 30
// degrees, mitre factor 4.
void LPINIT();

// --- Pattern generator ---------------------------------------------------------------------------
// The strokes of one batch of COUNT points drawn with pen code K; FIRST and
// LAST mark the first and last batch of the polyline. LENGTHS[i] is the
// length of the segment ending at point i.
void LPKIND(std::span<const float> XS, std::span<const float> YS, std::span<const float> ZS,
            std::span<const float> LENGTHS, int COUNT, bool FIRST, bool LAST, int K);
// The thick line: strokes across the width W at most S apart, with caps.
void LPMULT(std::span<const float> XS, std::span<const float> YS, std::span<const float> ZS,
            std::span<const float> LENGTHS, int COUNT, bool FIRST, bool LAST, float W, float S);
// One stroke at offset D (positive to the right of the direction of travel)
// over points START..COUNT (from 1); the stroke ends at the last point when
// LAST, else at the last corner, where the next batch continues it.
void LPPARL(std::span<const float> XS, std::span<const float> YS, std::span<const float> ZS,
            std::span<const float> LENGTHS, int START, int COUNT, bool LAST, float D);
// The segment P1-P2 of length L shifted by D to the right: Q1, Q2.
void LPSHFT(std::span<const float, 3> P1, std::span<const float, 3> P2, float L, float D, std::span<float, 3> Q1,
            std::span<float, 3> Q2);
// Crossing X of the lines A1-A2 and B1-B2: 0 on both segments, 1 beyond A2,
// 2 before B1, 3 both (an outer corner), 4 parallel, 5 behind A1 or beyond B2.
// B is the parameter of X along B1-B2.
int LPCROS(std::span<const float, 3> A1, std::span<const float, 3> A2, std::span<const float, 3> B1,
           std::span<const float, 3> B2, std::span<float, 3> X, float& B);
// Stroke output: ACTION 1 and 2 start a stroke at the point, 3 and 4 draw on to it.
void LPSEGM(float X, float Y, float Z, int ACTION);

}  // namespace vantel
