// CREATE CONNECTOR: the geometry of a threaded pipe connection, a thread
// profile, a pin (the inner, externally threaded tube) and a box (the outer,
// internally threaded tube), as a 3D model of bodies or, through COMCAX, as
// an axisymmetric model of plane surfaces.
//
// One run defines at most the thread and one part: the part menu comes back
// after THREAD; a pin or box is asked, checked, generated and stored as its
// connector record (crack/definitions/connector_store.h), and the command
// ends. The pin comes before the box, which takes the pin's dimensions,
// thread layout and counts over. Generated items go into the set "PIN" or
// "BOX"; the contact surfaces into the set "CONTACT", made with the pin.
#pragma once

namespace vantel {

// --- CREATE CONNECTOR ---------------------------------------------------------------------
void COMCNC();
// CREATE CONNECTOR of the axisymmetric model, which COMCNC hands over to when
// no 3D connector exists: the part menu until THREAD is made, a pin or box
// generated, END or an interrupt. The part lies in the X-Y plane, X the
// radius and Y the axis, one thread of whole turns; its items go into the
// set "PIN" or "BOX".
void COMCAX();

}  // namespace vantel
