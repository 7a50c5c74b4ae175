// Internal to the CGM driver: the element writers every metafile element is
// composed of, in the three encodings the driver can write.
//
// An element is begun by its class and id (CGMELM), its parameters follow
// through the value writers, and CGMEND ends it. The writers honour the
// precisions the metafile header declares: 16-bit integers, indices and
// colour indices, 8-bit colour components, and reals with 16 fraction bits.
//  - Character encoding (2): opcodes of one or two bytes, integers in the
//    basic integer format of 5-bit groups, reals as integers in units of
//    1/65536, points of a list as displacements, each element ended by a line
//    feed.
//  - Binary encoding (3): every element starts with four reserved bytes, its
//    command header: a short header behind a no-op element (0, 0) when its
//    parameters take at most 30 bytes, otherwise the long form with the
//    length in the last two; integers in two bytes, reals as 32-bit fixed
//    point, elements padded to an even length. The parameters of the
//    metafile defaults replacement are the elements written between its
//    begin and its end.
//  - Clear text (4): one formatted record per element name, value or point,
//    with element names of this program's own, on a record unit.
// Bytes are collected in a buffer of 320 and written out through
// sys_write_chars in blocks once more than 288 are held, but never while an
// element whose length is measured at its end is being written, nor inside
// the defaults replacement: its header is still to be completed.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

inline constexpr int kCgmCharacter = 2;
inline constexpr int kCgmBinary = 3;
inline constexpr int kCgmClearText = 4;

// --- Start ---------------------------------------------------------------------------------
// Starts the writers on ENCODING (2, 3 or 4) writing to OUTPUT: the
// descriptor of a byte-stream file, or for clear text the record unit. The
// buffer and the element bookkeeping start empty.
void cgm_start(int encoding, int output);
int cgm_encoding();

// --- Elements ----------------------------------------------------------------------------------
// Begins the element of class CLASS and id ID. Class 1 id 12 is the metafile
// defaults replacement: its first use begins it, its second use ends it.
void CGMELM(int CLASS, int ID);
// Declares the parameter length N in bytes of the current element (binary only).
void CGMLEN(int N);
// Ends the current element.
void CGMEND();
// Writes the byte buffer out (the clear-text unit is flushed).
void CGMOUT();

// --- Parameters ------------------------------------------------------------------------------------
// N integers; eight to a record in clear text.
void CGMINT(std::span<const int> VALUES, int N);
// One integer or index.
void CGMIN1(int VALUE);
// An enumerated value: VALUE in the character and binary encodings, the
// first LENGTH characters of WORD in clear text.
void CGMENM(int VALUE, std::string_view WORD, int LENGTH);
// One real or VDC value.
void CGMREA(float VALUE);
// One point.
void CGMPNT(float X, float Y);
// One direct colour of components 0-255.
void CGMRGB(int RED, int GREEN, int BLUE);
// One string of the first LENGTH characters of TEXT.
void CGMSTR(std::string_view TEXT, int LENGTH);

// The N points (X, Y) of a POLYLINE or POLYGON: displacements after the
// first in the character encoding; in binary the length declared first, in
// partitions of at most 4095 points (a long form whose length word has bit 15
// set on all but the last).
void cgm_point_list(std::span<const float> X, std::span<const float> Y, int N);
// The scaling factor of SCALING MODE: the 32-bit floating-point value in
// binary, a real otherwise.
void cgm_scaling_factor(float FACTOR);
// Writes the buffer out first when N more bytes would take it past 288, so
// that an element of N bytes that is measured at its end stays in the buffer.
void cgm_make_room(int N);
// The bytes collected and not yet written out, one character each (for tests).
std::string cgm_unwritten();

// --- Driver ------------------------------------------------------------------------------------------
// Sets the attribute named by the first LENGTH characters of KEY ("IPLTYP"
// line type, "CLWIDT" line width, "IPLCOL" line colour, "IFONTC" font,
// "ILANGC" character set, "ITXCOL" text colour, "IFAIS" interior style,
// "IFACI" fill colour, "IHTCH" hatch, "IPATT" pattern, "IPSIZ" pattern size)
// to VALUE: its element is written when the value differs from the one last
// written (the pattern size always), after a pending polyline. The line
// width and the pattern size take the driver's current ones.
void CGMOPT(std::string_view KEY, int LENGTH, int VALUE);

}  // namespace vantel
