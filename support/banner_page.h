// The banner page: the first page of every run log, naming the family and the
// program in large letters and identifying the version, the user, the machine
// and the installation.
//
// The banner option chooses the page: "SHORT" and "NARROW" give a page of 79
// columns, "LONG" and "WIDE" one of 131, the "/SMALL" variants of the narrow
// page spell the family name instead of drawing it, and "NONE" writes nothing;
// any other option gives "LONG" in a batch run and "SHORT" otherwise. The
// options with a form-feed mark start the page with "1" in column 1, the
// printer-control mark of a new page.
#pragma once

#include <string_view>

namespace vantel {

// --- Banner page ----------------------------------------------------------------
// Writes the banner page for the program's identification texts (name, title,
// version, fourth text, notes, release date) and the option HEADER to unit
// IUNIT; on the log unit through the log-line writer.
void BANNER(int IUNIT, std::string_view PRGNAM, std::string_view TITLE, std::string_view VERSIO,
            std::string_view TEXT4, std::string_view TEXT5, std::string_view PRGDAT,
            std::string_view HEADER);

}  // namespace vantel
