// The DXF import: one import reads a DXF file through the DXF reading library
// and hands every entity to the converter of its kind, writing what happened
// into the import log (header, parsing, processing and counting sections).
//
// The statistics count the converted entities of one import by kind and
// class; the call-back table names the geometry converter and the journal
// call-back of each of the seventeen entity kinds.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/reader/dxf_reader.h"

namespace vantel {

// --- Import ---------------------------------------------------------------------
// Result codes of dxf_import besides the pass result (0 or more).
namespace dxf_import_result {
inline constexpr int no_log = -9969;        // the log cannot be created; nothing is read
inline constexpr int no_file = -9988;       // the DXF file cannot be opened
inline constexpr int no_callbacks = -9978;  // the call-back table cannot be set up
inline constexpr int no_entities = -9958;   // no entity list after reading
inline constexpr int geometry_error = -9948;
inline constexpr int journal_error = -9938;
inline constexpr int no_data_area = -9998;  // the data area cannot be created
inline constexpr int no_blocks = 9958;      // warning: no block list
// The file is cut short or damaged: each fault was reported with its line,
// and nothing of the drawing was made.
inline constexpr int damaged = -9928;
}  // namespace dxf_import_result

// Imports the DXF file FILE_NAME (trailing blanks ignored) writing the log
// LOG_NAME. MODE 1 is the only call-back mode; BUILD 1 runs the geometry
// pass, 2 the journal pass, any other value no pass. RESULT as above. Each
// fault the reading met goes into the log's parsing section and on the
// screen as "DXF FILE LINE <line>: <what>"; then no pass runs, so that a
// drawing that did not arrive whole makes nothing, and the result is
// `damaged`. After a geometry pass the screen shows the summary of what was
// made and what was not (dxf_summary_lines), which also ends the log.
void dxf_import(int mode, int build, int& result, std::string_view file_name, std::string_view log_name);

// Identification texts of the DXF library, each blank-padded to its size.
void DXFBAN(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4, std::string& TEXT5,
            std::string& DATE);

// --- Log ----------------------------------------------------------------------------
// Creates the log LOG_NAME anew and writes its header naming DXF_NAME; 0, or
// -1 when it cannot be created.
int dxf_log_open(std::string_view log_name, std::string_view dxf_name);
// Writes TEXT and a line end (nothing while no log is open).
void dxf_log_line(std::string_view text);
// An entity refused: "<kind> AT LINE <line> NOT MADE: <reason>" (the DXF
// file's line of the entity), issued as an error and written into the log.
// The converter result of a refused entity.
int dxf_refuse(const DxfEntity& entity, std::string_view reason);
inline constexpr int dxf_refused = -7;
// Closes the log; 0, or the status of the failed write or close.
int dxf_log_close();

// --- Statistics -------------------------------------------------------------------
// Statistics classes.
namespace dxf_class {
inline constexpr int done = 0, warning = 1, error = 2, skipped = 3;
}
// What the conversion of an entity makes otherwise than drawn, or leaves
// out: an ARC of 180 degrees or more made as two or three arcs, and
// POLYLINEs with bulges (made straight), with widths, with a 2D elevation or
// with curve-fit data (not used).
namespace dxf_note {
inline constexpr int arc_in_parts = 0, bulges = 1, widths = 2, elevation = 3, curve_fit = 4;
inline constexpr int count = 5;
}  // namespace dxf_note
// What the summary at the end of an import says of an entity: something was
// made of it; what it would make is in the model already; a rule of the
// conversion made it make nothing (with the rule's words); its kind is read
// but not converted; its kind is not known to the reader; it was refused.
namespace dxf_outcome {
inline constexpr int made = 0, existing = 1, skipped = 2, not_supported = 3, not_known = 4, refused = 5;
inline constexpr int count = 6;
}  // namespace dxf_outcome
// The entities of one name (a kind's, or an unknown kind's name as read) with
// one outcome (and, when skipped, one reason).
struct DxfTally {
    std::string name;
    int outcome = dxf_outcome::made;
    std::string reason;
    long count = 0;
};
// Counters of one import: four per class for sixteen kinds, four per class for
// each of the nine POLYLINE flag values, the unknown counter (with the names
// of the unknown kinds passed over), the notes, and the summary's tallies in
// the order first met.
struct DxfStatistics {
    std::array<std::array<long, 4>, 16> kinds{};
    std::array<std::array<long, 4>, 9> polylines{};
    long unknown = 0;
    std::vector<DxfNameCount> unknown_names;
    std::array<long, dxf_note::count> notes{};
    std::vector<DxfTally> tallies;
};
void dxf_stats_reset();
// Counts one entity of KIND (with the POLYLINE FLAG) in CLASS.
void dxf_stats_count(int kind, int flag, int statistics_class);
// Counts one entity under NOTE (dxf_note).
void dxf_stats_note(int note);
// Writes the count lines into the log, the notes and the summary last.
void dxf_stats_write();
// The entity being converted makes nothing by a rule of the conversion,
// told in the summary in REASON's words (the first reason given counts).
void dxf_skip(std::string_view reason);
// Tallies for the summary one entity of KIND whose conversion answered
// RESULT: refused when negative, skipped when dxf_skip was called during its
// conversion (which this clears), not supported for 3, in the model already
// for 99, else made.
void dxf_tally(int kind, int result);
// Tallies TIMES over the entities of kinds not read named in NAMES: unknown
// for the log, not known for the summary.
void dxf_tally_unknown(const std::vector<DxfNameCount>& names, long times);
// The summary's lines: one for each name and outcome with its count, made
// first, refused last; "NO ENTITIES" when there was none.
std::vector<std::string> dxf_summary_lines();
// The counters as they stand.
const DxfStatistics& dxf_statistics();

// --- Call-backs ---------------------------------------------------------------------
using DxfGeometryCallback = int (*)(DxfEntity& entity, DxfDataArea* area);
using DxfJournalCallback = int (*)(DxfEntity& entity);
inline constexpr std::array<std::int16_t, 17> dxf_callback_kinds{
    dxf_kind::point,  dxf_kind::line,   dxf_kind::circle,   dxf_kind::arc,    dxf_kind::trace, dxf_kind::solid,
    dxf_kind::text,   dxf_kind::shape,  dxf_kind::attdef,   dxf_kind::attrib, dxf_kind::polyline,
    dxf_kind::vertex, dxf_kind::line3d, dxf_kind::face3d,   dxf_kind::dimension, dxf_kind::insert,
    dxf_kind::viewport};
struct DxfCallbacks {
    int status = -1;  // 0 usable, -1 not set up
    std::array<DxfGeometryCallback, 17> geometry{};
    std::array<DxfJournalCallback, 17> journal{};
};
// Sets up the table for MODE: 0 for mode 1, else -1 (the table is then not usable).
int dxf_callbacks_init(int mode);
DxfCallbacks dxf_callbacks_get();
// The position of KIND in the table, or -1 for a kind without call-backs.
int dxf_callback_index(int kind);

// --- Passes -----------------------------------------------------------------------
// Converts every entity of AREA's entity list. The first negative converter
// result when any entity failed, else the first positive one, else 0; -2 with
// no area or entity list, the table status when it is not usable.
int dxf_geometry_pass(DxfDataArea* area);
// Calls the journal call-back of each entity until one answers non-zero: that
// answer, 0 when all answer 0; -2 without a list, -3 for a kind without call-back.
int dxf_journal_pass(LlList* entities);

// Statistics class of a converter result.
int dxf_result_class(int result);

}  // namespace vantel
