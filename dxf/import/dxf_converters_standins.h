// The geometry converter of 3DFACE, as far as the import's call-back table
// reaches it before it is built: it makes nothing and answers 3 (not
// supported).
#pragma once
#include "dxf/reader/dxf_reader.h"

namespace vantel {

int dxf_convert_3dface(DxfEntity& entity);

}  // namespace vantel
