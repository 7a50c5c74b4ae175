// The pre-processor's own record types and their layouts, and the record
// types of every database the program makes.
//
// A new auxiliary (the model with its geometry) and a new selection (one
// superelement's finite-element model) get their record types declared in a
// fixed order: the pre-processor's types (120 point, 130 line, 140 surface,
// 150 body, 160 shape, 180 parameter, 210 spring/damper/mass, 240 stored
// expression, 260 connector, 270 property record, 605 topology object, 608
// boundary list) interleaved with the model database's and the B-spline
// library's. Declarations accept a type that exists already; a failure other
// than a full directory (-12) stops the run naming the declaring routine. At
// start-up LAYOUT computes every record layout and sets the geometry
// tolerances; the layouts require one record word per integer and per real.
#pragma once

#include <string_view>

namespace vantel {

// --- Databases ------------------------------------------------------------------------
// Declares the record types of a new auxiliary (its directory current), then
// the mesh generator's B-tree type 220 with its head. ISTAT the first failing
// status, else 0.
void NTPAUX(int& ISTAT);
// Declares the record types of a new selection (its directory current).
void NTPSEL(int& ISTAT);

// --- The pre-processor's record types (NAME the program name, not used) -------------------
void NTPPNT(std::string_view NAME, int& ISTAT);  // 120 points (1 key with the point search)
void NTPLIN(std::string_view NAME, int& ISTAT);  // 130 lines
void NTPSUR(std::string_view NAME, int& ISTAT);  // 140 surfaces
void NTPBOD(std::string_view NAME, int& ISTAT);  // 150 bodies
void NTPSHP(std::string_view NAME, int& ISTAT);  // 160 shapes
void NTPPAR(std::string_view NAME, int& ISTAT);  // 180 parameters
void NTPSDM(std::string_view NAME, int& ISTAT);  // 210 springs, dampers and masses
void NTPEXP(std::string_view NAME, int& ISTAT);  // 240 stored expressions
void NTPCNC(std::string_view NAME, int& ISTAT);  // 260 connectors (2 keys with the point search)
void NTPGPR(std::string_view NAME, int& ISTAT);  // 270 property records
void NTPTPO(std::string_view NAME, int& ISTAT);  // 605 topology objects
void NTPTBL(std::string_view NAME, int& ISTAT);  // 608 boundary lists

// --- Start-up layouts --------------------------------------------------------------------
// Every record layout (with NWI and NWR, integer settings 131 and 132, and
// NMAX, setting 118, for the elements) and the geometry tolerances.
void LAYOUT(std::string_view NAME, int NWI, int NWR, int NMAX);
// Layouts of the pre-processor's records; each stops the run with message
// -301 unless NWI and NWR are 1.
void NCMBOD(std::string_view NAME, int NWI, int NWR);
void NCMLIN(std::string_view NAME, int NWI, int NWR);
void NCMPNT(std::string_view NAME, int NWI, int NWR);
void NCMSHP(std::string_view NAME, int NWI, int NWR);
void NCMSUR(std::string_view NAME, int NWI, int NWR);
void NCMSDM(std::string_view NAME, int NWI, int NWR);
void NCMCNC(std::string_view NAME, int NWI, int NWR);
void NCMEXP(std::string_view NAME, int NWI, int NWR);
void NCMGPR(std::string_view NAME, int NWI, int NWR);
// The check every pre-processor layout routine makes first: unless NWI and
// NWR are 1, message -301 and the system-error stop naming ROUTINE.
void require_single_word_sizes(int NWI, int NWR, std::string_view ROUTINE);

// --- Layout tables -----------------------------------------------------------------------
// Property record (type 270): word offsets from 0.
struct PropertyRecordLayout {
    int code;            // type code
    int link;            // next property record of the item
    int real_count;      // NR
    int integer_count;   // NI
    int values;          // the NI integers, then the NR reals
    int words_per_real;
};
const PropertyRecordLayout& property_record_layout();

// Stored expression record (type 240): word offsets from 0.
struct ExpressionRecordLayout {
    int type;                  // 240
    int next;                  // next record of the same expression
    int evaluation_codes;      // count E
    int source_items;          // count S
    int source_integers;       // count I
    int evaluation_reals;      // count R
    int source_reals;          // count Q
    int first_code;            // E codes, then R, S, I and Q words
};
const ExpressionRecordLayout& expression_record_layout();

}  // namespace vantel
