/*
 * Runs one DXF import from reading the drawing to closing its log. dxf_import reads the blocks and
 * entities into a data area; then dxf_geometry_pass or dxf_journal_pass walks the entity list and
 * calls, for each entity, the call-back that dxf_callbacks_init put in the table for its kind. The
 * geometry pass counts each result twice: in class counters per kind for the log, and in tallies
 * by name, outcome and reason for the summary. Log, statistics, call-back table and pending skip
 * reason are shared at file scope, so two imports cannot run side by side. The log is opened, the
 * statistics reset and the table filled before a pass starts.
 */
#include "dxf/import/dxf_import.h"

#include <algorithm>
#include <string>

#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_converters.h"
#include "dxf/import/dxf_insert.h"
#include "dxf/import/dxf_polyline_converters.h"
#include "dxf/import/dxf_surface_converters.h"
#include "platform/byte_streams.h"
#include "platform/clock.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace {

// --- Log ------------------------------------------------------------------------------

int log_fd = -1;
int log_status = 0;  // first failure to write since the log was opened

// --- Statistics -------------------------------------------------------------------------

DxfStatistics statistics;

// The sixteen kinds with four counters of their own, in the order of the
// log; POLYLINE stands between ATTRIB and VERTEX in the log's blocks.
struct KindLabel {
    std::int16_t kind;
    // The plural as the log prints it. kind_name cuts off the last character to get the singular,
    // so a label must end in exactly one added letter.
    const char* label;
};
// The position of a kind here is also its index in statistics.kinds, through counted_index; the
// order of the rows therefore fixes both the log's order and the counters.
constexpr std::array<KindLabel, 16> kCountedKinds{{{dxf_kind::point, "POINTs"},
                                                   {dxf_kind::line, "LINEs"},
                                                   {dxf_kind::circle, "CIRCLEs"},
                                                   {dxf_kind::arc, "ARCs"},
                                                   {dxf_kind::trace, "TRACEs"},
                                                   {dxf_kind::solid, "SOLIDs"},
                                                   {dxf_kind::text, "TEXTs"},
                                                   {dxf_kind::shape, "SHAPEs"},
                                                   {dxf_kind::attdef, "ATTDEFs"},
                                                   {dxf_kind::attrib, "ATTRIBs"},
                                                   {dxf_kind::vertex, "VERTEXs"},
                                                   {dxf_kind::line3d, "3DLINEs"},
                                                   {dxf_kind::face3d, "3DFACEs"},
                                                   {dxf_kind::dimension, "DIMENSIONs"},
                                                   {dxf_kind::insert, "INSERTs"},
                                                   {dxf_kind::viewport, "VIEWPORTs"}}};
// Rows 0 to 9 run from POINTs to ATTRIBs; the loops over the kinds write the POLYLINE lines when
// they reach row 10, just before VERTEXs.
constexpr std::size_t kKindsBeforePolyline = 10;

// Runs parallel to kPolylineLabels and to statistics.polylines: flag 8 is at index 4, so its label
// is "3D-POLYLINEs" and its counters are polylines[4].
constexpr std::array<int, 9> kPolylineFlags{0, 1, 2, 4, 8, 16, 32, 64, 128};
constexpr std::array<const char*, 9> kPolylineLabels{
    "2D-POLYLINEs",    "CLOSED-POLYGON-M-DIRECTIONs", "CURVE-FIT-VERTICES", "SPLINE-FIT-VERTICES",
    "3D-POLYLINEs",    "3D-POLYGON-MESHs",            "CLOSED-POLYGON-N-DIRECTIONs", "POLYFACE-MESHs",
    "LPCAPs"};

int counted_index(int kind) {
    for (std::size_t i = 0; i < kCountedKinds.size(); ++i)
        if (kCountedKinds[i].kind == kind) return static_cast<int>(i);
    return -1;
}

int polyline_index(int flag) {
    // The flag must equal a table value as a whole: 16 gives 5, while 9 gives -1, and
    // dxf_stats_count then counts the polyline among the unknown.
    for (std::size_t i = 0; i < kPolylineFlags.size(); ++i)
        if (kPolylineFlags[i] == flag) return static_cast<int>(i);
    return -1;
}

// Writes LABEL with NUMBER starting at COLUMN (1-based; right after the
// label when it reaches that column), when NUMBER is greater than 0.
void count_line(const std::string& label, long number, std::size_t column) {
    // Kinds that do not occur leave no line, so the log lists only what the drawing held.
    if (number <= 0) return;
    std::string line = label;
    // "Total number of POINTs read:" has 28 characters; with column 41 it is padded to 40, and the
    // number starts at 41. Column 0 never pads.
    if (line.size() + 1 < column) line.resize(column - 1, ' ');
    line += std::to_string(number);
    dxf_log_line(line);
}

long sum(const std::array<long, 4>& counters) { return counters[0] + counters[1] + counters[2] + counters[3]; }

// One block of the class-wise counts (skipped, warning, error): the kinds in
// the log's order with the POLYLINE sum and its flag lines after ATTRIBs.
void class_block(int statistics_class, const char* what, std::size_t column, std::size_t polyline_column,
                 std::size_t flag_column) {
    const auto c = static_cast<std::size_t>(statistics_class);
    for (std::size_t i = 0; i < kCountedKinds.size(); ++i) {
        // POLYLINE has no row in kCountedKinds, since its counters are kept per flag; its total is
        // summed here for the one class.
        if (i == kKindsBeforePolyline) {
            long polylines = 0;
            for (const auto& counters : statistics.polylines) polylines += counters[c];
            count_line(std::string("Number of POLYLINEs ") + what + ":", polylines, polyline_column);
            for (std::size_t f = 0; f < kPolylineFlags.size(); ++f)
                count_line(std::string("     ") + kPolylineLabels[f] + ":", statistics.polylines[f][c], flag_column);
        }
        count_line(std::string("Number of ") + kCountedKinds[i].label + " " + what + ":", statistics.kinds[i][c],
                   column);
        // VIEWPORT is the last row, so this blank line ends the block. It comes in addition to the
        // one dxf_stats_write puts after the block.
        if (statistics_class == dxf_class::skipped && kCountedKinds[i].kind == dxf_kind::viewport &&
            statistics.kinds[i][c] > 0)
            dxf_log_line("");
    }
}

// The notes of the counting section, each the number at column 53; all but
// the ARCs made in parts are told on the screen too.
constexpr std::array<const char*, dxf_note::count> kNoteLabels{
    "ARCs made as two or three arcs", "POLYLINEs with bulges, made straight", "POLYLINEs with widths not used",
    "2D POLYLINEs with an elevation not used", "POLYLINEs with curve-fit data not used"};
// The longest note line, the one on 2D POLYLINEs with an elevation, has 50 characters with its
// colon, so two blanks are left before its number.
constexpr std::size_t kNoteColumn = 53;

// Severity is 2 for refused entities and reading faults, 1 for notes and -100 for the lines of the
// summary.
void say(std::string_view text, int severity) {
    MSGPUT(text);
    MSGUSE(severity);
}

// The name of an entity KIND as the file writes it.
std::string kind_name(int kind) {
    // Tested before the table is searched, because POLYLINE is not in kCountedKinds and would
    // otherwise come out as "ENTITY".
    if (kind == dxf_kind::polyline) return "POLYLINE";
    const int k = counted_index(kind);
    if (k < 0) return "ENTITY";
    const std::string label = kCountedKinds[static_cast<std::size_t>(k)].label;
    // "3DFACEs" becomes "3DFACE" and "VERTEXs" becomes "VERTEX".
    return label.substr(0, label.size() - 1);
}

// The rule that made the entity being converted make nothing; empty while none.
std::string pending_skip;

// The name an unknown kind was read with, fit for one line of the screen:
// cut to 40 characters, and quoted, with "?" for a character that does not
// print, when it holds other than printing characters or is empty.
std::string shown_name(std::string_view name) {
    constexpr std::size_t kLongest = 40;
    std::string shown;
    // An empty name starts as not plain, so it is shown as a pair of quotes instead of leaving a
    // gap in the line.
    bool plain = !name.empty();
    for (const char c : name.substr(0, kLongest)) {
        // Bytes of 128 and above fail this test whether char is signed (they are negative) or
        // unsigned (they are not below 127).
        const bool prints = c > ' ' && c < 127;
        plain = plain && prints;
        // A space is kept as it is but still makes the name quoted: MY LINE is shown as "MY LINE",
        // so that its end can be seen in the summary line.
        shown += prints || c == ' ' ? c : '?';
    }
    if (name.size() > kLongest) shown += "...";
    return plain ? shown : "\"" + shown + "\"";
}

// Name, outcome and reason together are the key, so ARCs skipped for two different reasons get two
// lines. New keys go to the end, which keeps the tallies in the order in which they first
// occurred.
void tally(std::string_view name, int outcome, std::string_view reason, long times) {
    for (DxfTally& t : statistics.tallies) {
        if (t.name == name && t.outcome == outcome && t.reason == reason) {
            t.count += times;
            return;
        }
    }
    statistics.tallies.push_back(DxfTally{std::string(name), outcome, std::string(reason), times});
}

// Tells on the screen what the notes of this import count, but for the
// ARCs made in parts, which are made as drawn.
void tell_notes() {
    // Starting at dxf_note::bulges is what leaves out the ARC note, so the numbering of dxf_note
    // and the order of kNoteLabels must stay in step.
    for (std::size_t n = dxf_note::bulges; n < kNoteLabels.size(); ++n) {
        if (statistics.notes[n] > 0) say("DXF " + upper(kNoteLabels[n]) + ": " + std::to_string(statistics.notes[n]), 1);
    }
}

// Tells on the screen what the import made of the entities it read, and
// what it did not make, kind by kind.
void tell_summary() {
    say("DXF READ SUMMARY:", -100);
    for (const std::string& line : dxf_summary_lines()) say(line, -100);
}

// Writes the faults the reading of AREA's file met into the log, and on the
// screen; true when there was one.
bool report_faults(const DxfDataArea& area) {
    bool any = false;
    for (const DxfReport& report : area.reports) {
        // A report without text is no fault: it neither gets a line nor makes the drawing count as
        // damaged.
        if (report.text.empty()) continue;
        const std::string text = "DXF FILE LINE " + std::to_string(report.line) + ": " + report.text;
        dxf_log_line(text);
        say(text, 2);
        any = true;
    }
    return any;
}

// --- Call-backs ---------------------------------------------------------------------------

DxfCallbacks callbacks;

// The table's uniform form of the converters that take the entity only.
template <int (*Convert)(DxfEntity&)>
int entity_only(DxfEntity& entity, DxfDataArea* /*area*/) {
    // Lets converters without use for the data area share the table with dxf_convert_insert, which
    // takes it.
    return Convert(entity);
}

// Logs the outcome R of the pass that builds WHAT: an error gives ERROR as
// the import's result, anything else becomes the interim result.
void pass_result(int r, const std::string& what, int error, int& result, int& interim) {
    if (r < 0) {
        dxf_log_line("Error when building the " + what + " from the ENTITY-list.");
        result = error;
        return;
    }
    // Reached only with 0 or a positive status. RESULT stays as it was, and dxf_import takes the
    // interim value over at its end when no error was set.
    interim = r;
    if (r > 0) dxf_log_line("Warning when building the " + what + " from the ENTITY-list.");
}

void heading(const char* title) {
    dxf_log_line(" ");
    dxf_log_line(title);
    dxf_log_line(" ");
}

}  // namespace

// --- Log ----------------------------------------------------------------------------------

int dxf_log_open(std::string_view log_name, std::string_view dxf_name) {
    // An open log is closed first; otherwise its descriptor would be overwritten and could no
    // longer be closed.
    if (log_fd >= 0) dxf_log_close();
    log_fd = byte_create(log_name);
    log_status = 0;
    // log_fd stays negative here, so later calls of dxf_log_line do nothing.
    if (log_fd < 0) return -1;
    dxf_log_line("        VANTEL DXF Import - Process Log");
    dxf_log_line("        -------------------------------");
    dxf_log_line("");
    dxf_log_line("Log from import of DXF-file: " + std::string(dxf_name));
    dxf_log_line("");
    dxf_log_line("The time is: " + date_time_text());
    dxf_log_line("");
    return 0;
}

void dxf_log_line(std::string_view text) {
    if (log_fd < 0) return;
    std::string line(text);
    // The line end is added to a copy, so that text and line end go out in one write.
    line += '\n';
    const int status = byte_write(log_fd, line.data(), line.size());
    // Callers of dxf_log_line get no status. The first failure is kept until dxf_log_close returns
    // it; later ones do not replace it.
    if (status != 0 && log_status == 0) log_status = status;
}

int dxf_refuse(const DxfEntity& entity, std::string_view reason) {
    const std::string text =
        kind_name(entity.kind) + " AT LINE " + std::to_string(entity.line) + " NOT MADE: " + std::string(reason);
    dxf_log_line(text);
    say(text, 2);
    return dxf_refused;
}

int dxf_log_close() {
    if (log_fd < 0) return 0;
    const int status = byte_close(log_fd);
    log_fd = -1;
    // A failed write comes before the status of the close, as it happened first and means that
    // lines are lost.
    return log_status != 0 ? log_status : status;
}

// --- Statistics ---------------------------------------------------------------------------

void dxf_stats_reset() {
    // Clearing the pending reason too keeps one left by an earlier import from being charged to
    // the first entity of this one.
    statistics = DxfStatistics{};
    pending_skip.clear();
}

const DxfStatistics& dxf_statistics() { return statistics; }

void dxf_stats_count(int kind, int flag, int statistics_class) {
    // The class is the index into four counters. A value outside 0 to 3 leaves the counters of a
    // known kind or flag alone; an unknown one is counted whatever its class.
    const bool in_range = statistics_class >= 0 && statistics_class <= 3;
    const auto c = static_cast<std::size_t>(statistics_class);
    if (kind == dxf_kind::polyline) {
        const int f = polyline_index(flag);
        if (f < 0)
            ++statistics.unknown;
        else if (in_range)
            ++statistics.polylines[static_cast<std::size_t>(f)][c];
        return;
    }
    const int k = counted_index(kind);
    if (k < 0)
        ++statistics.unknown;
    else if (in_range)
        ++statistics.kinds[static_cast<std::size_t>(k)][c];
}

void dxf_stats_note(int note) {
    if (note >= 0 && note < dxf_note::count) ++statistics.notes[static_cast<std::size_t>(note)];
}

void dxf_stats_write() {
    for (std::size_t i = 0; i < kCountedKinds.size(); ++i) {
        if (i == kKindsBeforePolyline) {
            long polylines = 0;
            // The four classes (done, skipped, warning, error) exclude each other, so their sum is
            // the number of entities read.
            for (const auto& counters : statistics.polylines) polylines += sum(counters);
            count_line("Total number of POLYLINEs read:", polylines, 41);
            for (std::size_t f = 0; f < kPolylineFlags.size(); ++f)
                count_line(std::string("      ") + kPolylineLabels[f] + ":", sum(statistics.polylines[f]), 41);
        }
        count_line(std::string("Total number of ") + kCountedKinds[i].label + " read:", sum(statistics.kinds[i]),
                   41);
    }
    count_line("Total number of UNKNOWNs read:", statistics.unknown, 41);
    for (const DxfNameCount& unknown : statistics.unknown_names)
        count_line("      " + shown_name(unknown.name) + ":", unknown.count, 41);
    dxf_log_line("");
    // Column 0 puts the POLYLINE total right after its label: that label has 42 characters, close
    // to the column 44 of the other kinds.
    class_block(dxf_class::skipped, "skipped/not supported", 44, 0, 35);
    dxf_log_line("");
    class_block(dxf_class::warning, "with warning", 35, 35, 35);
    dxf_log_line("");
    class_block(dxf_class::error, "with error", 35, 35, 35);
    // Without this test a drawing with no notes would still get the blank line that opens the
    // section.
    if (std::any_of(statistics.notes.begin(), statistics.notes.end(), [](long n) { return n > 0; })) {
        dxf_log_line("");
        for (std::size_t n = 0; n < kNoteLabels.size(); ++n)
            count_line(std::string("Number of ") + kNoteLabels[n] + ":", statistics.notes[n], kNoteColumn);
    }
    if (!statistics.tallies.empty()) {
        dxf_log_line("");
        dxf_log_line("Summary:");
        for (const std::string& line : dxf_summary_lines()) dxf_log_line(line);
    }
}

void dxf_skip(std::string_view reason) {
    // The first reason given for an entity stands; later ones are dropped until dxf_tally takes
    // it. The converter may still return 0: an ARC of radius 0 is done in the class counters but
    // skipped in the tallies.
    if (pending_skip.empty()) pending_skip = reason;
}

void dxf_tally(int kind, int result) {
    const std::string reason = std::move(pending_skip);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise the
    // next entity could inherit a reason.
    pending_skip.clear();
    int outcome = dxf_outcome::made;
    // The order decides: an error wins over a skip reason, and a reason over the result code. A
    // positive result other than 3 and 99 counts as made, though the class counters have it as a
    // warning.
    if (result < 0) outcome = dxf_outcome::refused;
    else if (!reason.empty()) outcome = dxf_outcome::skipped;
    else if (result == 3) outcome = dxf_outcome::not_supported;
    else if (result == dxf_existing) outcome = dxf_outcome::existing;
    tally(kind_name(kind), outcome, outcome == dxf_outcome::skipped ? reason : std::string(), 1);
}

void dxf_tally_unknown(const std::vector<DxfNameCount>& names, long times) {
    for (const DxfNameCount& name : names) {
        // TIMES multiplies the counts: a name met twice, taken 3 times, adds 6.
        const long n = name.count * times;
        statistics.unknown += n;
        auto known = std::find_if(statistics.unknown_names.begin(), statistics.unknown_names.end(),
                                  [&](const DxfNameCount& u) { return u.name == name.name; });
        if (known == statistics.unknown_names.end())
            statistics.unknown_names.push_back(DxfNameCount{name.name, n});
        else
            known->count += n;
        // Tallied under the shown form, so two long names that differ only after 40 characters
        // share a summary line while unknown_names keeps them apart.
        tally(shown_name(name.name), dxf_outcome::not_known, "", n);
    }
}

std::vector<std::string> dxf_summary_lines() {
    // Indexed by outcome, so the words must follow the numbering of dxf_outcome; the same
    // numbering sets the order of the groups in the summary.
    static constexpr std::array<const char*, dxf_outcome::count> kWords{
        "MADE", "ALREADY IN THE MODEL", "SKIPPED, NOTHING MADE", "NOT SUPPORTED, NOTHING MADE",
        "NOT KNOWN, NOTHING MADE", "REFUSED, SEE ITS LINE ABOVE"};
    std::vector<std::string> lines;
    for (int outcome = 0; outcome < dxf_outcome::count; ++outcome) {
        for (const DxfTally& t : statistics.tallies) {
            if (t.outcome != outcome || t.count <= 0) continue;
            std::string number = std::to_string(t.count);
            // Numbers are set flush right in six places, 12 as four blanks and "12"; a longer
            // number is written whole and pushes the rest of its line to the right.
            if (number.size() < 6) number.insert(0, 6 - number.size(), ' ');
            std::string line = number + " " + t.name + " " + kWords[static_cast<std::size_t>(outcome)];
            if (!t.reason.empty()) line += ": " + t.reason;
            lines.push_back(std::move(line));
        }
    }
    if (lines.empty()) lines.emplace_back("     0 ENTITIES");
    return lines;
}

// --- Call-backs -------------------------------------------------------------------------------

int dxf_callback_index(int kind) {
    // The position found is the index into both call-back arrays, as dxf_callbacks_init fills them
    // in the order of dxf_callback_kinds.
    for (std::size_t i = 0; i < dxf_callback_kinds.size(); ++i)
        if (dxf_callback_kinds[i] == kind) return static_cast<int>(i);
    return -1;
}

int dxf_callbacks_init(int mode) {
    // Done before the mode is checked, so a wrong mode does not leave the table of an earlier call
    // in place.
    callbacks = DxfCallbacks{};
    if (mode != 1) return -1;
    for (std::size_t i = 0; i < dxf_callback_kinds.size(); ++i) {
        // The starting value for every kind, so a kind without a case below still has a function
        // to call and answers 3.
        DxfGeometryCallback geometry = entity_only<dxf_not_supported>;
        switch (dxf_callback_kinds[i]) {
            case dxf_kind::point: geometry = entity_only<dxf_convert_point>; break;
            case dxf_kind::line:
            case dxf_kind::line3d: geometry = entity_only<dxf_convert_line>; break;
            case dxf_kind::arc: geometry = entity_only<dxf_convert_arc>; break;
            case dxf_kind::face3d: geometry = entity_only<dxf_convert_3dface>; break;
            case dxf_kind::polyline: geometry = entity_only<dxf_convert_polyline>; break;
            // Entered without the wrapper, since its converter takes the data area itself.
            case dxf_kind::insert: geometry = dxf_convert_insert; break;
            default: break;
        }
        callbacks.geometry[i] = geometry;
        callbacks.journal[i] = dxf_not_supported;
    }
    callbacks.status = 0;
    return 0;
}

DxfCallbacks dxf_callbacks_get() { return callbacks; }

// --- Passes -------------------------------------------------------------------------------------

int dxf_result_class(int result) {
    if (result == 0) return dxf_class::done;
    // Must come before the test for positive values, or 3 would be classed as a warning. An
    // existing item, 99, is a warning.
    if (result == 3) return dxf_class::skipped;
    return result > 0 ? dxf_class::warning : dxf_class::error;
}

int dxf_geometry_pass(DxfDataArea* area) {
    if (area == nullptr || area->entities == nullptr) return -2;
    const DxfCallbacks table = dxf_callbacks_get();
    if (table.status != 0) return table.status;
    LlList& list = *area->entities;
    // Every entity is converted whatever the results before; an error wins
    // over a warning, which wins over success, so that a failure early in the
    // file is not hidden by the entities after it.
    int first_error = 0;
    // Results 0, 99, -5, 3 give -5; without the -5 they give 99, the first warning and not the
    // largest.
    int first_warning = 0;
    // These names have no item in the entity list, so the loop below would not count them.
    dxf_tally_unknown(area->passed_over, 1);
    const std::int32_t count = ll_item_count(list);
    for (std::int32_t n = 0; n < count; ++n) {
        // Code 0 goes with the first round and 2 with each later one, so the position the list had
        // before the call does not matter.
        ll_move(list, n == 0 ? 0 : 2);
        auto* entity = static_cast<DxfEntity*>(ll_current_item(list));
        const int kind = ll_current_type(list);
        const int index = dxf_callback_index(kind);
        int result = 0;
        int flag = 0;
        if (index >= 0 && entity != nullptr) {
            result = table.geometry[static_cast<std::size_t>(index)](*entity, area);
            // Only polylines are counted by flag; for other kinds it stays 0 and dxf_stats_count
            // does not look at it.
            if (kind == dxf_kind::polyline) {
                if (const auto* polyline = dynamic_cast<const DxfPolylineData*>(tg_entity_data(entity)))
                    flag = polyline->flags;
            }
        }
        dxf_stats_count(kind, flag, dxf_result_class(result));
        dxf_tally(kind, result);
        if (result < 0 && first_error == 0) first_error = result;
        if (result > 0 && first_warning == 0) first_warning = result;
    }
    return first_error != 0 ? first_error : first_warning;
}

int dxf_journal_pass(LlList* entities) {
    if (entities == nullptr) return -2;
    const DxfCallbacks table = dxf_callbacks_get();
    if (table.status != 0) return table.status;
    const std::int32_t count = ll_item_count(*entities);
    for (std::int32_t n = 0; n < count; ++n) {
        ll_move(*entities, n == 0 ? 0 : 2);
        auto* entity = static_cast<DxfEntity*>(ll_current_item(*entities));
        const int index = dxf_callback_index(ll_current_type(*entities));
        // Unlike the geometry pass, this one ends at the first entity that has no call-back or
        // does not answer 0, and it counts nothing.
        if (index < 0 || entity == nullptr) return -3;
        const int result = table.journal[static_cast<std::size_t>(index)](*entity);
        if (result != 0) return result;
    }
    return 0;
}

// --- Import ---------------------------------------------------------------------------------------

void dxf_import(int mode, int build, int& result, std::string_view file_name, std::string_view log_name) {
    const std::string dxf_name(trimmed(file_name));
    const std::string log_file(trimmed(log_name));
    tg_dxf_start();
    DxfDataArea* area = tg_create_data_area();
    if (area == nullptr) {
        result = dxf_import_result::no_data_area;
        return;
    }
    // Without a log the import ends before the drawing is opened; only the data area has to be
    // given back.
    if (dxf_log_open(log_file, dxf_name) != 0) {
        tg_release_data_area(area);
        result = dxf_import_result::no_log;
        return;
    }
    // Done before the file is opened, so that an import which fails early writes empty counts and
    // not those of the import before.
    dxf_stats_reset();
    int interim = 0;
    result = 0;
    TgStream* file = tg_dxf_open(dxf_name, 0);
    if (file == nullptr) {
        dxf_log_line("Error when opening DXF file.");
        result = dxf_import_result::no_file;
    } else if (dxf_callbacks_init(mode) < 0) {
        dxf_log_line("Error when initializing call-back interface.");
        result = dxf_import_result::no_callbacks;
    } else {
        heading("-------------------Parsing Messages--------------------");
        // Both sections are read from the same stream, and in a DXF file BLOCKS stands before
        // ENTITIES, so the calls keep that order.
        tg_dxfi_read_blocks_section(file, *area);
        if (area->blocks == nullptr) {
            dxf_log_line("Warning when reading the BLOCKS section in the DXF file.");
            interim = dxf_import_result::no_blocks;
        }
        tg_dxfi_read_entities_section(file, *area);
        // Asked before the entity list is looked at: a damaged file can still have delivered a
        // list, and that must not be built.
        const bool damaged = report_faults(*area);
        if (damaged) {
            // The drawing did not arrive whole: none of it is made, so that
            // the model is as it was before the command.
            dxf_log_line("Nothing of the DXF file is made.");
            result = dxf_import_result::damaged;
        } else if (area->entities == nullptr) {
            dxf_log_line("Error when reading the ENTITIES section in the DXF file.");
            result = dxf_import_result::no_entities;
        } else {
            heading("-------------------Processing Messages--------------------");
            // With any other value of BUILD the file is read and checked for faults, but no pass
            // runs.
            if (build == 1)
                pass_result(dxf_geometry_pass(area), "geometry model", dxf_import_result::geometry_error, result,
                            interim);
            else if (build == 2)
                pass_result(dxf_journal_pass(area->entities), "journal file", dxf_import_result::journal_error,
                            result, interim);
            // An error from the pass stays; otherwise a warning, or 0, becomes the result.
            if (result == 0) result = interim;
            // The tallies come from the geometry pass, so after a journal pass the summary would
            // have no entities to tell of.
            if (build == 1) tell_summary();
            tell_notes();
        }
    }
    // Reached on success and on each failure after the log was opened; the file is null only when
    // it could not be opened.
    if (file != nullptr) tg_file_close(file);
    tg_release_data_area(area);
    heading("-------------------Counting Messages--------------------");
    // Must come before the log is closed, because dxf_log_line drops lines without an open log.
    dxf_stats_write();
    dxf_log_close();
}

void DXFBAN(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4, std::string& TEXT5,
            std::string& DATE) {
    // The six texts stand in the order of the six parameters; TEXT4 and TEXT5 have nothing to say
    // and get a single blank.
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"DXF", "ORBIK DXF Read/Write library", "1.0-06", " ", " ", "10-FEB-2004"});
}

}  // namespace vantel
