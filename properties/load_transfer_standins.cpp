#include "properties/load_transfer_standins.h"

namespace vantel {

void XFRCON(int /*ITEM*/, int /*ITYPE*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }
void XFRNPR(int /*ISUR*/, int /*LOAD*/, int /*LC*/) {}
void XFRCPR(int /*ISUR*/, int /*LOAD*/, int /*LC*/) {}
void XFRHPR(int /*ISUR*/, int /*LOAD*/, int /*LC*/) {}
void XSLPRS(int /*ISUR*/, int /*LOAD*/, int /*LC*/, int /*KIND*/) {}
void XFRTMB(int /*IBOD*/, int /*LOAD*/, int /*LC*/) {}
void XFRTMS(int /*ISUR*/, int /*LOAD*/, int /*LC*/) {}
void XFRTML(int /*ILIN*/, int /*LOAD*/, int /*LC*/) {}
void XFRPRS(int /*ITEM*/, int /*ITYPE*/, int /*LOAD*/, int /*LC*/, int /*KIND*/) {}
void XLLCBM(int /*ILIN*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }
void XLLLEX(int /*ILIN*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }
void XLLPLN(int /*ILIN*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }
void XFRGRV(int /*LOAD*/, int /*LC*/) {}
void XFRRGD(int /*LOAD*/, int /*LC*/, int /*KIND*/) {}
void LDCLRX(int /*LC*/) {}

}  // namespace vantel
