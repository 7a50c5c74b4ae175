// Names and descriptions of the model database: the name record (type 190)
// that carries the text of a named object with the object's type and pointer,
// the name tree (type 191) that finds a name by a case-insensitive hash of its
// text, and chains of description texts (type 192).
//
// A name is found by its text regardless of case; names compare over their
// own characters (NCHAR), blank-padded, so "BEAM" and "BEAM1" are different
// names. Texts are passed as blank-padded fields whose size is their length.
// A record that cannot be brought into the buffer ends the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modeldb/instances.h"

namespace vantel {

// --- Names ---------------------------------------------------------------------------
// NAME = the record whose text equals the first NCHAR characters of TEXT
// regardless of case, NONE when there is none; FLAG = 0.
void GPENAM(std::string_view TEXT, int NCHAR, int& NAME, int& FLAG);
// NAME = the name record of the text: the existing one (STATUS untouched) or a
// new one filed in the name tree (type -1, object NONE). STATUS is the file
// system's positive status (NAME NONE, nothing made); NCHAR below 1 gives -1.
void NEWNAM(std::string_view TEXT, int NCHAR, int& NAME, int& FLAG, int& STATUS);
// Renames NAME in place. STATUS -1 when a record (NAME included) has the new
// text, -2 when NAME is too short to hold it; nothing changes then.
void PDANAM(int NAME, std::string_view TEXT, int NCHAR, int& STATUS);
// Takes NAME out of the name tree and deletes it (its descriptions stay).
void DELNAM(int NAME);
// Counts the names made, renamed and deleted in this run: a text found free
// stays free while this count and the database (database_identity) stay.
std::uint64_t name_changes();
// Whether the one change counted since COUNT (a value of name_changes()) was
// a name made whose text is not TEXT in any letter case: a text found free
// at COUNT is free still (while the database stays).
bool only_another_name_made_since(std::uint64_t COUNT, std::string_view TEXT);
// The named object's record type and pointer (words 1 and 2).
void GNAMP(int NAME, int& TYPE, int& OBJECT);
void PNAMP(int NAME, int TYPE, int OBJECT);
// TEXT (blanked first) = the text of NAME; NCHAR in is the most wanted, out the
// number delivered: never more than stored nor than TEXT holds.
void GDANAM(int NAME, std::string& TEXT, int& NCHAR);
// GPENAM of the first NCHAR characters of TEXT, then GNAMP and GDANAM (into
// STORED, NSTORED) of the name found, from the look-up's own read of its
// record; TYPE, OBJECT, STORED and NSTORED are left alone when none is found.
void find_name(std::string_view TEXT, int NCHAR, int& NAME, int& TYPE, int& OBJECT, std::string& STORED,
               int& NSTORED);
// GDANAM for the names of many records in a row (a listing): the name
// records' type is looked up once for all of them.
class NameReader {
public:
    NameReader();
    void text(int NAME, std::string& TEXT, int& NCHAR);

private:
    InstanceReader records_;
};
// The first name record and the one after NAME in storage order; NONE at the end.
void GFSNAM(int& NAME);
void GNXNAM(int NAME, int& NEXT);

// --- Descriptions ----------------------------------------------------------------------
// The first description of NAME (word 3), NONE when none.
void GNMDES(int NAME, int& DESC);
void PNMDES(int NAME, int DESC);
// A new description record of the text with NONE as next; STATUS as NEWNAM.
void NEWDES(std::string_view TEXT, int NCHAR, int& DESC, int& STATUS);
// Sets the next description of DESC.
void PNXDES(int DESC, int NEXT);
// The text of DESC (as GDANAM) and the next description; DESC NONE gives NCHAR 0 and NEXT NONE.
void GDADES(int DESC, std::string& TEXT, int& NCHAR, int& NEXT);

}  // namespace vantel
