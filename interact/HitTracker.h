// Hit records: the screen rectangles and points that the renderer leaves
// for the figures of the current layer, and the tracker that keeps them
// for hit testing and dragging.
#pragma once

#include <afxwin.h>
#include <PluginIf.h>

class CDrawLayer;

enum HitKind {
    HIT_NONE = 0,
    HIT_LINE_VERTEX = 2,
    HIT_POLYGON_VERTEX = 3,
    HIT_RECT_HANDLE = 4,
    HIT_ELLIPSE_HANDLE = 5,
    HIT_ANCHOR = 6,
    HIT_LINE_HANDLE = 7,
    HIT_POLYGON_HANDLE = 8,
    HIT_TEXT_HANDLE = 9,
    HIT_LINE_SEGMENT = 12,
    HIT_POLYGON_SEGMENT = 13,
    HIT_RECT_OUTLINE = 16,
    HIT_ELLIPSE_OUTLINE = 17,
    HIT_TEXT_BODY = 18,
};

// One hit record, seven 32-bit ints; a point record has left = right = x
// and top = bottom = y.
struct HandleRecord {
    int left;
    int top;
    int right;
    int bottom;
    int kind;    // HitKind
    int figure;  // index in the layer's figure array
    int sub;     // vertex number, -1 for none, 0 for bounds records
};

enum { HIT_RECORD_GROWTH = 1024 };

class CHitTracker {
public:
    CHitTracker();
    virtual ~CHitTracker() = default;

    void ResetRecords();
    void SetAccepting(int accepting) { m_accepting = accepting; }
    void SetRecordLayer(CDrawLayer* layer) { m_recordLayer = layer; }
    // The new record's index, or -1 when not accepting (nothing stored).
    int AddRectRecord(int left, int top, int right, int bottom, int kind, int figure, int sub);
    int AddPointRecord(int x, int y, int kind, int figure);

    // Finds the record under the pointer (view pixels), later records
    // first; 1 and the current hit set when one is hit.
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
    int m_accepting = 1;
    CArray<HandleRecord> m_records;
    int m_currentHit = -1;
    int m_currentKind = HIT_NONE;
    CDrawLayer* m_recordLayer = nullptr;
    CDrawLayer* m_dragLayer = nullptr;
    HandleRecord m_dragRecord = {};
    UINT m_dragView = 0;  // the view whose window holds the capture
    int m_dragKind = HIT_NONE;  // the hit kind the drag started on
    RECT m_feedbackRect = {0, 0, 0, 0};
    int m_fullClient = 0;
    HBITMAP m_saveBitmap = nullptr;
    RECT m_startRect = {0, 0, 0, 0};
    double m_startLat = 0.0;
    double m_startLon = 0.0;
    int m_startX = 0;
    int m_startY = 0;

private:
    // The feedback area for an extent: inflated by 10, or the whole client
    // area when it does not fit (m_fullClient is then set).
    RECT FeedbackArea(const RECT& extent, const RECT& client);
    void SaveUnder(HDC screen, const RECT& area);
    void RestoreUnder(HDC screen);
    void FinishDrag(UINT view);
};

extern CHitTracker g_hitTracker;
