// The program's colour numbers: entries of the picture module's colour table
// (24 defined at start-up), made current on the device by SETCOL, and the
// colour dialog that changes the colour assignments (the integer picture
// settings that hold colour numbers).
#pragma once

#include <span>
#include <string>

namespace vantel {

// Selects colour number N (1-100) for all following graphics output,
// defining its device entry the first time the picture uses it.
void SETCOL(int N);
// The device colour index SETCOL(N) makes current when it needs to define
// no device entry (true), in INDEX; false when SETCOL would define one.
bool allocated_index(int N, int& INDEX);
// The colour dialog: asks which of COUNT alternatives (TEXTS, each WIDTH
// characters) to change and returns VALUES of the choice; above 0 it is a
// colour assignment, which is then asked and changed. 0 on an interrupt.
int CHGCOL(std::span<const std::string> TEXTS, int WIDTH, std::span<const int> VALUES, int COUNT);
// Asks a colour by name and shade, CURRENT proposed; COLOUR receives it
// (unchanged on an interrupt or an answer out of range).
void ASKCOL(int& COLOUR, int CURRENT);
// The first N colour numbers of COLOURS become the colour scale's colours
// 1..N; N is cut to 19.
void PUTCSC(std::span<const int> COLOURS, int& N);
// A new picture on a device of colour mode 1: every colour number unused,
// WHITE at index 1, BLACK at index 0.
void reset_colour_allocation();
// The device index that colour number N (1-127) stands for, -1 when unused,
// and the count of device indices handed out.
int colour_allocation(int N);
int allocated_colours();

}  // namespace vantel
