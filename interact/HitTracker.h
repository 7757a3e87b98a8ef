// The hit tracker: which of the renderer's hit records lies under the
// pointer, and the drag that starts on it.
#pragma once

#include "interact/HitGrid.h"
#include "interact/SaveUnder.h"
#include "render/HitRecords.h"

#include <afxwin.h>
#include <PluginIf.h>

class CDrawLayer;

class CHitTracker {
public:
    CHitTracker() = default;
    virtual ~CHitTracker() = default;

    // Drops the records, the current hit and the layer they belong to.
    void ResetRecords();
    // The layer whose figures the records name.
    void SetRecordLayer(CDrawLayer* layer) { m_recordLayer = layer; }

    // Finds the record under the pointer (view pixels), later records
    // first; 1 and the current hit set when one is hit. Only the records
    // near the pointer are looked at (the grid built at the first test
    // after a drawing).
    int HitTest(CDrawLayer* layer, UINT view, const MapMouseData& pointer);
    // The current hit's layer and a copy of its record; 0 when there is none.
    int GetHit(CDrawLayer** layer, HandleRecord* record) const;
    int GetHitKind() const { return m_currentHit >= 0 ? m_currentKind : HIT_NONE; }
    // The storage-datum position the current hit stands for; 0 when none.
    int GetHitPosition(UINT view, tagGEOPOS* position) const;
    void ClearHit() {
        m_currentHit = -1;
        m_currentKind = HIT_NONE;
    }

    // Dragging: the pointer's position is in the storage datum.
    int BeginDrag(CDrawLayer* layer, UINT view, const MapMouseData& pointer);
    int DragTo(UINT view, const MapMouseData& pointer);
    int EndDrag(UINT view, const MapMouseData& pointer);
    void CancelDrag(UINT view);
    int IsDragging() const { return m_dragging; }
    // The layers the records and the drag point into are gone: the drag
    // ends as if cancelled and the records are dropped, so that nothing
    // touches a layer of the drawing that replaced them.
    void ForgetLayers();

    int m_dragging = 0;
    int m_currentHit = -1;
    int m_currentKind = HIT_NONE;
    CDrawLayer* m_recordLayer = nullptr;
    CDrawLayer* m_dragLayer = nullptr;
    HandleRecord m_dragRecord = {};
    UINT m_dragView = 0;  // the view whose window holds the capture
    int m_dragKind = HIT_NONE;  // the hit kind the drag started on
    int m_fullClient = 0;
    CSaveUnder m_saveUnder;  // the pixels under the feedback
    RECT m_startRect = {0, 0, 0, 0};
    CHitGrid m_grid;  // the records by where the pointer can hit them
    double m_startLat = 0.0;
    double m_startLon = 0.0;
    int m_startX = 0;
    int m_startY = 0;
    // A text area's box position at the press: a body drag moves it by the
    // pointer's displacement, wherever in the box the press was.
    double m_startBoxLat = 0.0;
    double m_startBoxLon = 0.0;
    // Set once the pointer has left the press pixel: until then the drag
    // changes nothing, whatever motion arrives on that pixel.
    int m_leftPress = 0;

private:
    // The feedback area for an extent: inflated by 10, or the whole client
    // area when it does not fit (m_fullClient is then set).
    RECT FeedbackArea(const RECT& extent, const RECT& client);
    void FinishDrag(UINT view);
};

extern CHitTracker g_hitTracker;
