// The program's device table and its plot files: the display devices and the
// hardcopy devices that a user can choose by name, with the default of each
// list, and the plot file a hardcopy device writes.
//
// The lists are built on the first question: an entry is offered only when
// the driver of its device type is in the program (the kernel is asked), and
// they keep their order for the whole run; only the defaults change. Names
// are given blank-padded to the caller's element length.
//
// A plot file is named and opened by HCPOPN before the device is opened,
// which hands its descriptor (or unit) to the driver through the integer
// device options; HCPCLS closes it after the device is released. Between the
// two the run identification key "HCPY-DEVICE" says how it was opened: "N"
// none, "C" and the descriptor of a byte-stream file, "F" and the unit of a
// record file.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Device lists -----------------------------------------------------------------
// KEYWORD "DISPLAY-LIST" / "HARDCOPY-LIST": N = up to NMAX names and numbers of
// the list, IDEF the position of the default (1 when it is not among them, -1
// when NMAX is smaller than the list). "DISPLAY-DEFAULT" / "HARDCOPY-DEFAULT":
// NUMBERS[0] (0 or below: the current default) becomes the default; NAMES[0]
// its name and IDEF 0, or "UNKNOWN" and IDEF -2 when it is not in the list.
// "DEVICE-NAME": NAMES[0] the name of device NUMBERS[0], IDEF 1 a display, 2 a
// hardcopy device, -3 ("UNKNOWN") neither. Any other keyword: IDEF -99.
void DEVLST(std::string_view KEYWORD, std::span<std::string> NAMES, std::span<int> NUMBERS,
            int NMAX, int& N, int& IDEF);

// --- Plot files -------------------------------------------------------------------------
// Names and opens the plot file of device NUMBER from PREFIX, NAME and the
// device's extension (written into EXTENSION), and sets the device options the
// driver reads. UNIT: in, the unit of a record file; out, the descriptor of a
// byte-stream file. STATUS 0; -1 the file cannot be created; -3 the device
// has no plot file; a record file's open status otherwise. TEXT is not used.
void HCPOPN(std::string_view TEXT, int NUMBER, int& UNIT, std::string_view PREFIX, std::string_view NAME,
            std::string& EXTENSION, int& STATUS);
// Graphics routine 0: creates the byte-stream plot file named FILE (trailing
// blanks removed) for device TYPE; its descriptor, or -1.
int DEVFIL(int TYPE, std::string_view FILE);
// Closes the plot file of device NUMBER opened by HCPOPN.
void HCPCLS(int NUMBER, int UNIT, int& STATUS);

// --- Start state --------------------------------------------------------------------
// The lists to be built again at the next question (for test scenarios).
void reset_device_table();

}  // namespace vantel
