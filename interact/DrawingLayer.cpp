#include "interact/DrawingLayer.h"

#include "interact/HitTracker.h"
#include "model/Document.h"

namespace {

enum {
    LAYER_DRAW = 600,
};

// Draws every visible layer; the records the renderer leaves describe the
// figures of the current layer only.
LRESULT DrawLayers(UINT view, const LayerDrawRecord* hostRecord) {
    CDrawLayer* current = g_document.GetCurrentLayer(0);
    if (!current || !hostRecord) {
        return 0;
    }
    LayerDrawRecord record = *hostRecord;
    int datum = HPI_GetDatum(HPI_GetMap(view));
    HPI_ConvertDatum(&record.northWest, &record.northWest, datum, HPI_DATUM_TOKYO);
    HPI_ConvertDatum(&record.southEast, &record.southEast, datum, HPI_DATUM_TOKYO);

    g_hitTracker.ResetRecords();
    for (int i = 0; i < g_document.m_layers.GetSize(); ++i) {
        CDrawLayer& layer = g_document.m_layers[i];
        if (&layer == current) {
            g_hitTracker.SetRecordLayer(&layer);
            g_hitTracker.SetAccepting(1);
        } else {
            g_hitTracker.SetAccepting(0);
        }
        if (layer.m_inUse && layer.m_visible) {
            layer.Draw(view, record);
        }
    }
    return 0;
}

}  // namespace

// Pointer events (601 to 605) come with the interaction tools.
LRESULT CALLBACK DrawingLayerCallback(int code, WPARAM view, LPARAM data) {
    switch (code) {
        case LAYER_DRAW:
            return DrawLayers(static_cast<UINT>(view), reinterpret_cast<const LayerDrawRecord*>(data));
        default:
            return 0;
    }
}
