// The call-by-name registry: lets one part of the program call a routine of
// another part that it does not know at build time.
//
// A routine is registered under a name with its text convention and later
// called through that name. Convention 1 routines take blank-padded
// fixed-length texts (a std::string whose size is the length); convention 2
// routines take whole texts without trailing blanks, which the registry
// copies in and writes back blank-padded after the call. A call whose name is
// not registered, or whose routine does not take the arguments of the call,
// calls nothing and says so in the call status word. Identification routines
// are registered as "VERSION_0", "VERSION_1", ... in order; the registry also
// runs operating-system command lines.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "support/owned_texts.h"

namespace vantel {

// --- Routines that can be registered ------------------------------------------
// An identification routine: short name, title, version, two further texts, date.
using IdentRoutine = void (*)(std::string& NAME, std::string& TITLE, std::string& VERSIO,
                              std::string& TEXT4, std::string& TEXT5, std::string& DATE);
// The six texts of an identification routine, in its argument order.
struct IdentificationValues {
    std::string_view name, title, version, text4, text5, date;
};
// Fills an identification routine's outputs from VALUES, each blank-padded to its size.
void set_identification(std::string& NAME, std::string& TITLE, std::string& VERSIO,
                        std::string& TEXT4, std::string& TEXT5, std::string& DATE,
                        const IdentificationValues& VALUES);
using PlainRoutine = void (*)();
using TextRoutine = void (*)(std::string& TEXT);
using TwoTextRoutine = void (*)(std::string& TEXT1, std::string& TEXT2);
using TextValueRoutine = void (*)(std::string& TEXT, int& X);
using TextIntIntRoutine = void (*)(std::string& TEXT, int& I1, int& I2);
using Routine = std::variant<IdentRoutine, PlainRoutine, TextRoutine, TwoTextRoutine,
                             TextValueRoutine, TextIntIntRoutine>;

// Argument conventions.
inline constexpr int fixed_text_convention = 1;
inline constexpr int whole_text_convention = 2;

// A registered name with its convention and routine.
struct RegistryEntry {
    std::string name;
    int convention = fixed_text_convention;
    Routine routine;
};

// --- Start ----------------------------------------------------------------------
// Empties the registry, clears the call status word and the identification count.
void regreset();
// Identification texts of the registry.
void CALIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Registration ---------------------------------------------------------------
// Registers ROUTINE under NAME (cut at trailing blanks) with convention 1.
// ISTAT 0 registered or replaced, 1 empty name.
void REGRTN(Routine ROUTINE, std::string_view NAME, int& ISTAT);
// Registers an identification routine as "VERSION_" and the count of those
// registered before it.
void REGVRS(IdentRoutine ROUTINE);
// Registers ROUTINE under NAME with CONVENTION (an existing name is replaced in
// place). 0 registered, 1 missing or empty name.
int regset(Routine ROUTINE, TextRef NAME, int CONVENTION);

// --- Lookups --------------------------------------------------------------------
// A name matches exactly, or, for convention 1 entries, in upper case over the
// first 95 characters. Null or 0 when there is no such entry.
const RegistryEntry* regentry(TextRef NAME);
const Routine* regfind(TextRef NAME);
OwnedText regname(const Routine& ROUTINE);
int regconv(TextRef NAME);
int regconvr(const Routine& ROUTINE);
// NAME receives the registered name of ROUTINE. ISTAT 0, -4 cut, 1 not registered.
void CALNAM(const Routine& ROUTINE, std::string& NAME, int& ISTAT);
// Convention of a name or of a routine; 0 when not registered.
void CALCNV(std::string_view NAME, int& ICONV);
void CALCNR(const Routine& ROUTINE, int& ICONV);

// --- Calls by name (each sets the call status word: 0 called, 1 not called) -------
// An identification routine with its six texts (taken as convention 1); an
// unknown name blanks them.
void CALTXT(std::string_view NAME, std::string& T1, std::string& T2, std::string& T3,
            std::string& T4, std::string& T5, std::string& T6);
void CALNOA(std::string_view NAME);
void CALTX1(std::string_view NAME, std::string& TEXT);
void CALTXV(std::string_view NAME, std::string& TEXT, int& X);
void CALTII(std::string_view NAME, std::string& TEXT, int& I1, int& I2);
// Calls by name with whole texts (converted for a convention 1 routine); 0 called, 1 not.
int regcall1(TextRef NAME, std::string& TEXT);
int regcall2(TextRef NAME, std::string& TEXT1, std::string& TEXT2);
// MODE 1: IVAL receives the call status word; MODE 2: sets it to IVAL.
void CALOPT(int MODE, int& IVAL);

// --- Identification items ---------------------------------------------------------
// Calls the identification routine NAME and returns in RESULT the item named
// by the first letter of ITEM: P short name, S title, V version, I fourth
// text, R fifth text, D date; "Error in GETVRS" for any other letter, blank
// for an unknown NAME.
void GETVRS(std::string_view NAME, std::string_view ITEM, std::string& RESULT);
// The same as a whole text without trailing blanks; missing when NAME or ITEM
// is missing or NAME is not registered.
OwnedText VERGET(TextRef NAME, TextRef ITEM);

// --- Command lines --------------------------------------------------------------
// Runs COMMAND (trailing blanks removed) through runcmd and waits for its end.
void CALCMD(std::string_view COMMAND);
// Runs COMMAND through the command interpreter ("/bin/sh -c" with COMMAND as
// one argument), waiting for its end unless NOWAIT is non-zero. A command that
// does not fit the 520-character command-line buffer is refused, not cut.
// Returns 0 when the command was started, -1 when refused or not started.
int runcmd(TextRef COMMAND, int NOWAIT);

}  // namespace vantel
