// The record handlers of the interface-file reader for cross-sections and
// materials, loads, sandwich data and named sets.
//
// Each takes the record under work, the record flag and the status: the flag
// is set to 1 on entry and cleared when the record is rejected (the reader
// counts the error and goes on); a non-zero status (a failed database call)
// ends the read. Handlers that serve several record names also take what
// tells those apart (the section kind, the load's kind code, ...).
#pragma once

#include <string_view>

#include "interface/reader/reader_internal.h"

namespace vantel {

// Cross-sections and materials (pass 1; MORSSOL in pass 2; names in pass 4)

// GBEAMG, GPIPE, ... GDOBO: creates or completes cross-section value 1; KIND the section kind 1-11.
void RGSECT(reader::Record& REC, int KIND, int& IFLAG, int& IERR);
// The material records; NAME the record's name (its first seven characters decide the kind).
void RMAT(reader::Record& REC, std::string_view NAME, int& IFLAG, int& IERR);
// TDMATER: names a material and chains its description lines.
void RTDMAT(reader::Record& REC, int& IFLAG, int& IERR);
// TDSECT: names a cross-section and chains its description lines.
void RTDSCT(reader::Record& REC, int& IFLAG, int& IERR);

// Loads (whole load case in pass 1, node loads in pass 3, element loads in pass 4)

// BGRAV: the gravity of a load case.
void RBGRAV(reader::Record& REC, int& IFLAG, int& IERR);
// BRIGAC (KEY 2) and BRIGVE (KEY 3): rigid-body acceleration and velocity of a load case.
void RBRIGA(reader::Record& REC, int KEY, int& IFLAG, int& IERR);
// BNDISPL (KIND 1), BNLOAD (3), BNACCLO (4), BNTEMP (5): a node load.
void RNLOAD(reader::Record& REC, int KIND, int& IFLAG, int& IERR);
// BEUSLO (KIND 1), BELLO2 (2), BEUVLO (3), BELOAD1 (4), BEISTE (5): an element load.
void RELOAD(reader::Record& REC, int KIND, int& IFLAG, int& IERR);

// Sandwich data (pass 3) and named sets (passes 3 and 4)

// GSLAYER (KIND 2), GSLPLATE (3), GSLSTIFF (4), GSEPSPEC (5): one composite-data record.
void RGSLAY(reader::Record& REC, int KIND, int& IFLAG, int& IERR);
// GSETMEMB in pass 3: one model set for each set reference of the file.
void RSETRF(reader::Record& REC, int& IFLAG, int& IERR);
// GSETMEMB in pass 4: the member type and the members of the set.
void RSETMB(reader::Record& REC, int& IFLAG, int& IERR);
// TDSETNAM: the name and description lines of a set.
void RTDSET(reader::Record& REC, int& IFLAG, int& IERR);

}  // namespace vantel

namespace vantel::reader {

// What the name records TDSECT, TDMATER and TDSETNAM share: C1 the characters
// of the name (text line 1), L2 description lines of C2 characters (text
// lines 2 on), from values 3 and 4; false after message 18.
bool td_lines(const Record& REC, int& C1, int& L2, int& C2);
// Chains text lines 2 to L2 + 1 (C2 characters each) as the descriptions of name record NAME.
void chain_descriptions(const Record& REC, int NAME, int L2, int C2, int& IERR);

}  // namespace vantel::reader
