// The geometry converters of 3DFACE, INSERT and POLYLINE, as far as the
// import's call-back table reaches them before they are built: each makes
// nothing and answers 3 (not supported).
#pragma once
#include "dxf/reader/dxf_reader.h"

namespace vantel {

int dxf_convert_3dface(DxfEntity& entity);
int dxf_convert_insert(DxfEntity& entity, DxfDataArea* area);
int dxf_convert_polyline(DxfEntity& entity);

}  // namespace vantel
