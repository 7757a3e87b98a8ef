// The host's default base map: the synthetic terrain, in either datum.
#pragma once

#include "BaseMapSource.h"
#include "BaseMap.h"

#include <vector>

class TerrainBaseMap : public BaseMapSource {
public:
    // The terrain of the last few views is kept (a zoom in and back out
    // finds the first again): the same view again costs a copy, and a view
    // scrolled from a kept one renders only what the scroll uncovered,
    // wherever the new view samples the very places the old one did (the
    // same rows and columns, bit for bit, the same shift, and a level of
    // detail that takes in as many octaves: the one a scroll down changes
    // with the centre's latitude). The graticule is inked over a copy every
    // time.
    void Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) override;
    int FixedDatum() const override { return -1; }
    BaseMapInfo Info() const override;
    // Renders that kept the last view's terrain, whole or scrolled.
    long long ReusedRenders() const { return m_reusedRenders; }
    // Of those, the ones that moved it by a scroll.
    long long ScrolledRenders() const { return m_scrolledRenders; }

private:
    struct KeptView {
        ViewSamples samples;
        std::vector<BYTE> terrain;  // bottom-up 24-bit rows, no graticule
    };
    // The offset (dx, dy) such that the new view's pixel (x, y) is the kept
    // one's (x + dx, y + dy); false when none is.
    static bool FindScroll(const KeptView& kept, const ViewSamples& samples, int* dx, int* dy);

    std::vector<KeptView> m_kept;  // most recently used first
    std::vector<BYTE> m_scratch;
    long long m_reusedRenders = 0;
    long long m_scrolledRenders = 0;
};
