// The device drivers present in the program, as the kernel's dispatch reaches
// them: one entry per driver, called with the driver function code (1
// initialise, 2 execute the order in the order block, 3 finish, 4 execute the
// control code; graphics/kernel/driver_interface.h).
#pragma once

namespace vantel {

// --- Plot-file and plotter drivers ------------------------------------------------------
void DRVH04(int& FUNCTION);  // HP-GL plotter, device type 4
void DRVCMF(int& FUNCTION);  // command-recording file, type 8
void DRVH09(int& FUNCTION);  // HP-GL plotter, type 9
void DRVNEU(int& FUNCTION);  // neutral plot file, type 13
void DRVH18(int& FUNCTION);  // HP-GL plotter, type 18
void DRVH80(int& FUNCTION);  // HP-GL plotter, type 80
void DRVH83(int& FUNCTION);  // HP-GL plotter, type 83
void DRVCGM(int& FUNCTION);  // CGM, type 35
void DRVPSC(int& FUNCTION);  // PostScript, type 90
void DRVHG2(int& FUNCTION);  // HP-GL/2, type 93

// --- Windows drivers ------------------------------------------------------------------------
void DRVWPR(int& FUNCTION);  // Windows printer, type 6
void DRVWSC(int& FUNCTION);  // Windows screen, type 72

}  // namespace vantel
