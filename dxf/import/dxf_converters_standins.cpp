#include "dxf/import/dxf_converters_standins.h"

namespace vantel {

int dxf_convert_3dface(DxfEntity& /*entity*/) { return 3; }

}  // namespace vantel
