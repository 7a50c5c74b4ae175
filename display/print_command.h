// The PRINT command: asks what to print from menu -501, asks for the items
// (a selection, a name or a load case) and runs the listings to the screen
// or to the print file, until END or an interrupt.
//
// The destination is the screen when integer setting 144 is not 0, except
// that PRINT ALL always writes the print file. The print file (text settings
// 31, 5 and 13) is opened when first needed and stays open between commands;
// integer setting 161 says whether it is closed (0), open (1) or to be opened
// again under a new name (2). Every pass to the file starts a new page count
// with the banner page.
#pragma once

namespace vantel {

// --- PRINT ---------------------------------------------------------------------------------
// Leaves auxiliary 1 (the model) current when it returns.
void COMPRI();

}  // namespace vantel
