#include "dxf/import/dxf_converters_standins.h"

namespace vantel {

int dxf_convert_insert(DxfEntity& /*entity*/, DxfDataArea* /*area*/) { return 3; }

}  // namespace vantel
