#include "crack/mesher/geometry_load_chains.h"

#include <string_view>

#include "geometry/kernel/geometry_record_fields.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"

namespace vantel {

namespace {

void get_field(int type, int record, int item, int& value, std::string_view routine) {
    const int k = geometry_field_word(type, item, routine);
    int a = 0;
    int len = 0;
    BUFDAT(type, record, a, len);
    GEI4VA(a, k, len, value);
}

}  // namespace

void LDGBOD(int BODY, int ITEM, int& VALUE) { get_field(150, BODY, ITEM, VALUE, "LDGBOD"); }

void LDGLIN(int LINE, int ITEM, int& VALUE) { get_field(130, LINE, ITEM, VALUE, "LDGLIN"); }

void LDGPNT(int POINT, int ITEM, int& VALUE) { get_field(120, POINT, ITEM, VALUE, "LDGPNT"); }

void LDGSUR(int SURFACE, int ITEM, int& VALUE) { get_field(140, SURFACE, ITEM, VALUE, "LDGSUR"); }

}  // namespace vantel
