// The host's default base map: the synthetic terrain, in either datum.
#pragma once

#include "BaseMapSource.h"

class TerrainBaseMap : public BaseMapSource {
public:
    void Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) override;
    int FixedDatum() const override { return -1; }
    BaseMapInfo Info() const override;
};
