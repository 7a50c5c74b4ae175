// Named text buffers, block letters and log lines: three small text services.
//
// The text buffers keep lines under an eight-character name in one pool of
// 120 lines shared by all names, in the order of appending, for later listing
// (the configuration reader notes its files under "CFGFIL"). The block-letter
// writer draws a word seven lines high for the banner page. The log-line
// writer puts one line on the run's log unit unless told not to.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Named text buffers --------------------------------------------------------
// VERB "CLEAR", "APPEND", "GET" or "PRINT" on the lines of NAME (all names when
// NAME is blank): APPEND takes NIN lines of LINES, GET fills at most NIN lines
// and gives their number in NOUT, PRINT writes them to the log unit. ISTAT -1
// when APPEND drops lines for want of room or GET has more than NIN lines.
void TXTBUF(std::string_view VERB, std::string_view NAME, std::span<std::string> LINES, int NIN,
            int& NOUT, int& ISTAT);

// --- Block letters -------------------------------------------------------------
// Draws TEXT in letters seven rows high with the character INK into the 7
// LINES; NCOL receives the number of columns used.
void BLKTXT(std::string_view TEXT, char INK, std::span<std::string> LINES, int& NCOL);

// --- Log lines -----------------------------------------------------------------
// Writes TEXT as one line to the log unit when IFLAG is 0.
void LOGLIN(int IFLAG, std::string_view TEXT);

// --- Start state -----------------------------------------------------------------
// Empties the pool.
void reset_text_buffers();

}  // namespace vantel
