#include "dxf/import/dxf_polyline_standins.h"

namespace vantel {

int dxf_convert_polyline(DxfEntity& /*entity*/) { return 3; }

}  // namespace vantel
