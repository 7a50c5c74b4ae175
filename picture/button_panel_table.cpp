// The button panel table, kept for the run; without a graphics window nobody
// presses it but the table itself is complete.
#include "picture/button_panel_table.h"

#include <algorithm>
#include <cstddef>

#include "support/text.h"

namespace vantel {

namespace {

// Keeps the panel entries in one list for the whole process, in the order the filling calls append
// them. Presses address entries by their position in that list, counted from 1, so the order of
// filling fixes every entry's number. Only a toggle changes when pressed; the caller gets copies
// of its lines to send.
std::vector<PanelEntry> entries;

// A negative N counts as 0 and an N beyond the array stops at its end. Each line is cut to 80
// characters before trimming, so leading blanks use up part of the 80.
std::vector<std::string> first_lines(std::span<const std::string> lines, int n) {
    std::vector<std::string> kept;
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < count; ++i) kept.emplace_back(trimmed(lines[i].substr(0, 80)));
    return kept;
}

}  // namespace

void PNLGRP(std::string_view CAPTION, int KIND) {
    PanelEntry entry;
    entry.kind = PanelEntryKind::group;
    entry.caption = trimmed(CAPTION);
    entry.state = KIND;
    entries.push_back(std::move(entry));
}

void PNLBTN(std::string_view CAPTION, std::span<const std::string> LINES, int N) {
    PanelEntry entry;
    entry.kind = PanelEntryKind::button;
    entry.caption = trimmed(CAPTION);
    entry.lines = first_lines(LINES, N);
    entries.push_back(std::move(entry));
}

void PNLTGL(std::string_view CAPTION, std::span<const std::string> ONLINES, int NON,
            std::string_view OFFCAP, std::span<const std::string> OFFLINES, int NOFF, int ISTATE) {
    PanelEntry entry;
    entry.kind = PanelEntryKind::toggle;
    entry.caption = trimmed(CAPTION);
    entry.lines = first_lines(ONLINES, NON);
    entry.off_caption = trimmed(OFFCAP);
    entry.off_lines = first_lines(OFFLINES, NOFF);
    // Any nonzero start state is stored as 1, because a press flips with 1 - state, which
    // alternates only between 0 and 1.
    entry.state = ISTATE != 0 ? 1 : 0;
    entries.push_back(std::move(entry));
}

void PNLDRW(std::string_view CAPTION, int VALUE) {
    PanelEntry entry;
    entry.kind = PanelEntryKind::draw;
    entry.caption = trimmed(CAPTION.substr(0, 8));
    entry.state = VALUE;
    entries.push_back(std::move(entry));
}

// Refers to the live table, so later additions, presses and a reset show through it.
const std::vector<PanelEntry>& panel_entries() { return entries; }

std::vector<std::string> press_panel_entry(int K) {
    if (K < 1 || K > static_cast<int>(entries.size())) return {};
    PanelEntry& entry = entries[static_cast<std::size_t>(K - 1)];
    switch (entry.kind) {
    case PanelEntryKind::button:
        return entry.lines;
    case PanelEntryKind::toggle:
        // Off: switch on with the ON lines; on: switch off with the OFF lines.
        entry.state = 1 - entry.state;
        return entry.state == 1 ? entry.lines : entry.off_lines;
    default:
        return {};
    }
}

void reset_button_panel_table() { entries.clear(); }

}  // namespace vantel
