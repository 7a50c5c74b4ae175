// The geometry converters of 3DFACE and INSERT, as far as the
// import's call-back table reaches them before they are built: each makes
// nothing and answers 3 (not supported).
#pragma once
#include "dxf/reader/dxf_reader.h"

namespace vantel {

int dxf_convert_3dface(DxfEntity& entity);
int dxf_convert_insert(DxfEntity& entity, DxfDataArea* area);

}  // namespace vantel
