// The picture store: finished pictures kept in memory so that they can be
// drawn again, hidden, shown, given a priority, highlighted or deleted
// without the application drawing them anew.
//
// The application takes buffer groups with ALOBUF (a first buffer and, when
// it runs out of room, extension buffers of a fixed size up to a maximum
// number) and chooses the group for the next pictures with SELBUF; until the
// first ALOBUF there is no store. Pictures of the buffer device are kept as
// they are drawn; pictures of the screen and printer devices are kept while
// retention is on (RETAIN) by the recorder of retained pictures, which draws
// them by replaying what it recorded: at ENDPIC, when they are shown again,
// and when a device window or the whole device is redrawn. A stored picture
// is known by the device it was made on and its number (1 to 268435455).
// Failures go through the kernel's error routine like every graphics error.
#pragma once

#include <span>

namespace vantel {

// --- Buffer groups ---------------------------------------------------------------------------
// Routine 9: a group whose first buffer has NWORDS words (at least 500), that
// may grow by MAXEXT extension buffers of NEXTRA words each; it becomes the
// current group. ADDRESS: the group's address, for SELBUF.
void ALOBUF(int NWORDS, int NEXTRA, int MAXEXT, int& ADDRESS);
// Routine 8: makes the group at BUF (as ALOBUF gave it) current.
void SELBUF(int BUF);
// Routine 303: the first N of free count, low-water mark (then reset), size
// and number of extensions of the current group, after reclaiming its garbage.
void DATBUF(std::span<int> INFO, int N);

// --- Retained pictures ---------------------------------------------------------------------------
// Routine 166: 1 keeps the pictures made on screen and printer devices from now on.
void RETAIN(int SWITCH);
// Routine 65: hides (0) or shows (1) stored picture IDENT of the current device.
void VISPIC(int IDENT, int VISIBLE);
// Routine 62: the drawing priority (0 to 32767) of stored picture IDENT; higher is drawn later.
void PRIPIC(int IDENT, int PRIORITY);
// Routine 69: draws stored picture IDENT highlighted, on a device that can.
void HGHPIC(int IDENT, int LEVEL);
// Routine 64: deletes stored picture IDENT of the current device (and erases it).
void DELPIC(int IDENT);
// Whether stored picture IDENT of the current device exists; no error when
// it does not (a picture begun under the number of a stored one replaces it
// with error 010, so a caller that draws a picture anew asks first).
bool picture_stored(int IDENT);
// Routine 66: makes stored picture IDENT of the current device detectable by
// hit tests (FLAG 1) or not (0); pictures are stored not detectable.
void LPSPIC(int IDENT, int FLAG);

// --- Stored pictures inside other pictures ---------------------------------------------------
// Pictures made on the buffer device (device 0) are kept as they were sent
// and can be drawn into any picture under the current transformation.
// Routine 160: a reference to picture IDENT of the buffer device, under the
// current transformation, into the picture being made on the buffer device
// (error 006 on any other device); it is followed when the picture is inserted.
void REFER(int IDENT);
// Routine 161: draws picture IDENT of the buffer device into the open picture
// through the current transformation, following its references (at most 10
// deep, none back into a picture being drawn). The line kind, width, colour,
// current position and transformation are as before afterwards.
void INSERT(int IDENT);
// Routine 163: 1 lets an inserted picture start in the colour in force at its
// insertion or reference; 0 (the default) in colour 1.
void INSCOL(int SWITCH);

// --- For the rest of the kernel ---------------------------------------------------------------------
// Deletes the retained pictures of the current device made in any of WINDOWS.
void delete_window_pictures(std::span<const int> WINDOWS);
// Gives every buffer of the store back to the memory library (close of all devices).
void free_picture_store();
// Forgets the store and the recorder (first-use set-up of the kernel); the
// buffers themselves are given back only by free_picture_store.
void reset_picture_store();

}  // namespace vantel
