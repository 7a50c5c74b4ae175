// The configuration: the family's shared configuration text, read once at
// start-up and asked for values by key for the rest of the run.
//
// The configuration file is named by an initialisation file, or found under
// the family's home directory (a local file first, then one shared file). Its
// records hold their text in columns 3 to 72; a full stop in column 1 marks a
// comment, a line that begins with a blank continues the line before it, and
// an at sign in column 3 includes another file. At most 2000 lines are kept.
// A missing or unreadable file never stops the run: every look-up then finds
// nothing. Includes nest at most a fixed number of levels deep, so a file
// that includes itself ends; an include refused for its depth is noted in the
// text buffer "CFGFIL" beside the files opened and failed. Initialisation
// files live in the platform's Windows directory; their file, section and key
// names match without regard to letter case.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "support/owned_texts.h"

namespace vantel {

// --- Reading the configuration -------------------------------------------------
// Reads the configuration on unit IUNIT for program PRGNAM: ISTAT 0 when a
// configuration file was read, negative when none opened. PRGNAM "GET-STATUS"
// reads nothing and gives ISTAT 1 when it has been read in this run, else -1.
void REDCFG(int IUNIT, std::string_view PRGNAM, int& ISTAT);

// --- Looking values up -----------------------------------------------------------
// Values of KEY by VERB ("GET", "GET-TAIL", "IDENTS") into VALUES(1..MAXVAL),
// each cut to its slot; NVAL their number. Empty slots receive a single comma.
void CFGVAL(std::string_view VERB, std::string_view KEY, std::span<std::string> VALUES, int MAXVAL,
            int& NVAL);
// MODE "GET": WORD receives the word after the first N words of LINE (blank
// when there are fewer; unchanged when an earlier word reaches the line's end).
void CFGWRD(std::string_view MODE, std::string_view LINE, int N, std::string& WORD);
// 1 when the configuration value of LETTER-CASE is "UPPER", else 0.
int LETCAS();

// --- Initialisation files and the home directory -----------------------------------
// VALUE receives the value of KEY in SECTION of the initialisation file FILE;
// blank when there is none.
void GETINI(std::string_view SECTION, std::string_view KEY, std::string_view FILE,
            std::string& VALUE);
// The same value, at most 255 characters; missing when there is none.
OwnedText GetIniString(TextRef SECTION, TextRef KEY, TextRef FILE);
// VALUE receives the family's home directory; blank when unknown.
void GETHOM(std::string& VALUE);
// The home directory: TERVALIS_HOME of [General] in tervalis.ini, else
// ORBIK_HOME of [Orbik] in orbik.ini; missing when neither gives one.
OwnedText GetHomeDir();

// --- Start state ---------------------------------------------------------------------
// Forgets the lines, the read mark and the options.
void reset_configuration();

}  // namespace vantel
