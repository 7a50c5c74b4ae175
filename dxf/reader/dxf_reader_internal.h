// Helpers shared by the files of the DXF reading library; not for its callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "dxf/reader/dxf_reader.h"

namespace vantel {

// The characters of a value that are kept; the rest of a longer line is read and dropped.
inline constexpr std::size_t dxf_value_length = 255;

// A new record of type T, or none after the memory error of ROUTINE.
template <class T>
T* dxf_create(const char* routine) {
    T* record = new (std::nothrow) T;
    if (record == nullptr) tg_report_memory_error(routine);
    return record;
}

// Empties LIST from its front, releasing each item as a T while ACCEPTS
// takes its item type, then deletes the list. An item of another type stops
// the release and keeps the list (it cannot be deleted while it holds nodes).
template <class T, class Accepts>
void dxf_release_list(LlList* list, Accepts accepts) {
    if (list == nullptr) return;
    while (list->count > 0 && accepts(list->first->type)) delete static_cast<T*>(ll_remove_item(*list, 0, 0));
    ll_delete_list(list);
}
inline bool dxf_any_type(std::int16_t /*type*/) { return true; }

// True when VALUE is NAME, trailing blanks ignored.
bool dxf_is_name(std::string_view value, std::string_view name);

// Reports KEYWORD to the error log and keeps it with FILE's current line
// among the file's reports.
void dxf_report(TgStream& file, std::string_view keyword, int number, std::string_view location);

// Reports the fault KEYWORD of FILE at LINE, TEXT saying what was found or
// expected there, and ends the reading of FILE. Only the first fault of a
// reading is reported.
void dxf_fault(TgStream& file, std::string_view keyword, long line, std::string text);
// The fault of FILE when it has ended by its end, not by a fault: the name
// NAME (ENDSEC, ENDBLK, SEQEND or EOF) was due.
void dxf_end_due(TgStream& file, std::string_view name);
// The fault of a group-0 pair found at FILE's current line where NAME was due.
void dxf_name_due(TgStream& file, std::string_view name);

// Hands FILE's reports over to AREA (a fault that two section readers both
// meet is kept once).
void dxf_keep_reports(TgStream& file, DxfDataArea& area);

// Value conversions of the readers, for the value of group CODE at FILE's
// current line. A real is a decimal number, an integer a whole number within
// 16 bits, either with blanks around it; any other value, an empty one
// included, is the fault "BADVALUE" and leaves the field as it is. True when
// the field was set.
bool dxf_store_real(TgStream& file, std::int16_t code, std::string_view value, double& field);
bool dxf_store_integer(TgStream& file, std::int16_t code, std::string_view value, std::int16_t& field);
// True when VALUE, blanks around it dropped, is a decimal number (as a real
// group's value must be).
bool dxf_is_number(std::string_view value);
// A text takes a copy of a non-empty VALUE.
bool dxf_store_text(std::string_view value, std::string& field);
// Group CODE's value into the coordinate of POINT that it gives when CODE is
// BASE (x), BASE + 10 (y) or BASE + 20 (z); false for another code.
bool dxf_store_coordinate(TgStream& file, std::int16_t code, std::int16_t base, std::string_view value,
                          DxfPoint& point);

}  // namespace vantel
