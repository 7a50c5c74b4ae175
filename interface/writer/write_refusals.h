// What WRITE refuses before any file is opened (write_refusals.cpp), and the
// element types whose elements the writer expects to carry a shell thickness.
#pragma once

namespace vantel {

// Reports why superelement NUMBER (write mode IWMODE) cannot be written: it
// has no nodes, an isotropic material of it has a Young's modulus, Poisson's
// ratio or density no analysis can use, or a surface meshed into it holds a
// negative constant thickness; each item with its value. True when
// refused. Auxiliary 1 current on return.
bool write_refused(int NUMBER, int IWMODE);

namespace writer {
// True when elements of element type TYPE are written with a thickness
// section (the shells and membranes the writer reports as without
// thickness), in write mode IWMODE.
bool takes_thickness(int TYPE, int IWMODE);
}  // namespace writer

}  // namespace vantel
