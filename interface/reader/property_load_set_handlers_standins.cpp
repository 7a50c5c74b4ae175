// Stand-ins of the property, load and set record handlers: each passes its
// record over as read, until the handlers that store the records are built.
#include "interface/reader/property_load_set_handlers.h"

namespace vantel {

namespace {
void pass_over(int& IFLAG, int& IERR) {
    IFLAG = 1;
    IERR = 0;
}
}  // namespace

void RGSECT(reader::Record&, int, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RMAT(reader::Record&, std::string_view, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RTDMAT(reader::Record&, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RTDSCT(reader::Record&, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RBGRAV(reader::Record&, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RBRIGA(reader::Record&, int, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RNLOAD(reader::Record&, int, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RELOAD(reader::Record&, int, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RGSLAY(reader::Record&, int, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RSETRF(reader::Record&, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RSETMB(reader::Record&, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }
void RTDSET(reader::Record&, int& IFLAG, int& IERR) { pass_over(IFLAG, IERR); }

}  // namespace vantel
