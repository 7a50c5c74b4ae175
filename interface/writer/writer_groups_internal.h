// What the section, material, load, sandwich, set and crack-front groups of
// the interface writer share beyond writer_internal.h: a logical record too
// long for the value buffer, written in pieces.
#pragma once

#include <span>
#include <string_view>

namespace vantel::writer {

// Writes the logical record NAME of the values of ALL in pieces of at most
// PIECE values (a multiple of four): the first piece under NAME, the others
// as continuation lines with a blank name, the last padded with zeros. A
// reader sees one record. BUFFER (at least PIECE values) carries each piece.
// False after a failed write (reported as put_record reports it).
bool put_long_record(int IUNIT, int IFORM, std::string_view NAME, std::span<const float> ALL, std::span<float> BUFFER,
                     int PIECE, int& NREC, int& ISTAT);

// The largest multiple of four that a value buffer of MAXVAL values holds.
inline int piece_of(int MAXVAL) { return MAXVAL / 4 * 4; }

}  // namespace vantel::writer
