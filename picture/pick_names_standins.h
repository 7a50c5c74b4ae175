// Stand-ins for the picture module's pick tables that the name and selection
// input use: the pickable record types, the texts that frame a group of
// picked items, and the pick names of a class ("SET").
//
// Until the picture module is built, they keep what they are told so that
// callers and tests can see it; nothing is drawn or picked.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace vantel {

// --- Pickable record types --------------------------------------------------------------
// Picking of record type ITYPE on (IONOFF 1) or off (0).
void PCKDTY(int ITYPE, int IONOFF);

// --- Framing texts of a picked group ------------------------------------------------------
// ON not 0 keeps TEXT1 and TEXT2 (8 characters each, blank-padded) and sets
// the switch; 0 blanks both and clears it.
void PCKTXT(int ON, std::string_view TEXT1, std::string_view TEXT2);
// The same with the texts' lengths: ION 1 keeps OPEN (NOPEN) and CLOSE (NCLOSE).
void PCKBRK(int ION, std::string_view OPEN, int NOPEN, std::string_view CLOSE, int NCLOSE);

// --- Pick names -------------------------------------------------------------------------
// Enters the first NAMELEN characters of NAME into the names of class CLASS.
void PCKNAM(std::string_view CLASS, std::string_view NAME, int NAMELEN);
// Removes that name from the class.
void PCKDLN(std::string_view CLASS, std::string_view NAME, int NAMELEN);
void PCKDEL(std::string_view CLASS, std::string_view NAME, int NAMELEN);

// --- What the stand-ins keep -------------------------------------------------------------
// The names of CLASS, without trailing blanks.
const std::set<std::string>& pick_names(std::string_view CLASS);
// The flag of record type ITYPE (0 when never set).
int pick_type_flag(int ITYPE);
// The framing switch and texts.
int pick_framing(std::string& TEXT1, std::string& TEXT2);
void reset_pick_names();

}  // namespace vantel
