#include "TerrainBaseMap.h"

#include "BaseMap.h"

void TerrainBaseMap::Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) {
    RenderBaseMap(view, mapDatum, datums, bits);
}

BaseMapInfo TerrainBaseMap::Info() const {
    BaseMapInfo info;
    info.kind = "terrain";
    return info;
}
