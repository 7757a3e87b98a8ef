// Dragging a figure with the mouse captured: the figure's vertices and
// handles change live, moves wait for the release; the feedback is drawn
// over a saved copy of the screen, so the map is never redrawn meanwhile.
#include "interact/HitTracker.h"

#include "model/Document.h"
#include "render/CoordinateMapping.h"
#include "render/FigureInView.h"
#include "render/GdiSelect.h"

namespace {

// Pixels added on each side of an extent: 100 x 50 becomes 120 x 70.
constexpr int kFeedbackMargin = 10;

// Kinds that move the whole figure. DragTo only draws these at an offset and EndDrag applies the
// move; the kinds DragTo handles in its switch change the figure at once.
bool IsMoveKind(int kind) {
    return kind == HIT_ANCHOR || kind == HIT_LINE_SEGMENT || kind == HIT_POLYGON_SEGMENT ||
           kind == HIT_RECT_OUTLINE || kind == HIT_ELLIPSE_OUTLINE;
}

// Context and client rectangle of a view's window for one call.
struct ViewDc {
    // Members are initialised in declaration order, so window must stay declared before dc, which
    // is obtained from it.
    explicit ViewDc(UINT view) : window(HPI_GetHwnd(view)), dc(GetDC(window)) { GetClientRect(window, &client); }
    ~ViewDc() { ReleaseDC(window, dc); }
    HWND window;
    HDC dc;
    RECT client = {0, 0, 0, 0};
};

}  // namespace

RECT CHitTracker::FeedbackArea(const RECT& extent, const RECT& client) {
    RECT area = extent;
    InflateRect(&area, kFeedbackMargin, kFeedbackMargin);
    // Widened: a figure's extent can span all of int's range.
    auto span = [](LONG low, LONG high) { return static_cast<long long>(high) - low; };
    // Sizes are compared, not positions: in a client 800 wide, an extent of 790 grows to 810 and
    // the whole client is used. Extents from -2000000000 to 2000000000 span 4000000000, more than
    // a LONG holds.
    if (span(area.left, area.right) > span(client.left, client.right) ||
        span(area.top, area.bottom) > span(client.top, client.bottom)) {
        m_fullClient = 1;
        return client;
    }
    return area;
}

int CHitTracker::BeginDrag(CDrawLayer* layer, UINT view, const MapMouseData& pointer) {
    if (!layer || layer != m_recordLayer || m_currentHit < 0) {
        return 0;
    }
    if (m_dragging) {
        EndDrag(view, pointer);
    }
    ViewDc screen(view);
    m_fullClient = 0;
    m_dragLayer = m_recordLayer;
    m_dragRecord = g_hitRecords.m_records[m_currentHit];
    m_dragKind = m_currentKind;
    m_dragView = view;
    m_dragging = 1;
    m_startLat = pointer.pos.lat;
    m_startLon = pointer.pos.lon;
    m_startX = pointer.x;
    m_startY = pointer.y;
    m_leftPress = 0;
    const CDrawShape* shape = m_dragLayer->GetShape(m_dragRecord.figure);
    if (shape) {
        m_startBoxLat = shape->m_auxLat;
        m_startBoxLon = shape->m_auxLon;
    }
    RECT extent = shape ? shape->m_screenRect : screen.client;
    m_startRect = FeedbackArea(extent, screen.client);
    m_saveUnder.Save(screen.dc, m_startRect);
    SetCapture(screen.window);
    return 1;
}

int CHitTracker::DragTo(UINT view, const MapMouseData& pointer) {
    if (!m_dragging) {
        return 0;
    }
    if (!m_leftPress && pointer.x == m_startX && pointer.y == m_startY) {
        return 1;
    }
    m_leftPress = 1;
    CDrawShape* shape = m_dragLayer ? m_dragLayer->GetShape(m_dragRecord.figure) : nullptr;
    if (!shape) {
        return 1;
    }
    ViewDc screen(view);
    m_saveUnder.Restore(screen.dc);
    int figure = m_dragRecord.figure;
    // The pointer at the figure's copy of the world, where it was drawn: the
    // view may show the figure's place one turn of the globe from its numbers.
    tagGEOPOS at = pointer.pos;
    at.lon += CopyShift(at.lon, FigureMiddleLon(*shape));
    bool moving = IsMoveKind(m_dragKind);
    switch (m_dragKind) {
        case HIT_LINE_VERTEX:
        case HIT_POLYGON_VERTEX:
            m_dragLayer->MoveVertex(figure, m_dragRecord.sub, at.lat, at.lon);
            break;
        case HIT_RECT_HANDLE:
        case HIT_ELLIPSE_HANDLE:
            m_dragLayer->ResizeBoxToHandle(figure, m_dragRecord.sub, at.lat, at.lon);
            break;
        case HIT_LINE_HANDLE:
        case HIT_POLYGON_HANDLE:
            m_dragLayer->ScaleToHandle(figure, m_dragRecord.sub, at.lat, at.lon);
            break;
        case HIT_TEXT_HANDLE:
            m_dragLayer->EditTextAreaByHandle(view, figure, m_dragRecord.sub, pointer.x, pointer.y, at.lat, at.lon);
            break;
        case HIT_TEXT_BODY:
            // The box goes where the pointer's displacement takes it; its
            // middle under the pointer would make it jump. The displacement
            // is taken between the two raw positions, which lie on one copy
            // of the world, not from the shifted one.
            m_dragLayer->EditTextAreaByHandle(view, figure, HANDLE_BODY, pointer.x, pointer.y,
                                              m_startBoxLat + (pointer.pos.lat - m_startLat),
                                              m_startBoxLon + (pointer.pos.lon - m_startLon));
            break;
        default:
            break;
    }
    RECT area;
    if (moving) {
        area = m_startRect;
        if (!m_fullClient) {
            OffsetRect(&area, pointer.x - m_startX, pointer.y - m_startY);
        }
    } else {
        RECT extent;
        shape->GetScreenExtent(view, screen.dc, &extent);
        area = FeedbackArea(extent, screen.client);
    }
    m_saveUnder.Save(screen.dc, area);
    if (moving) {
        shape->DrawMoved(view, screen.dc, pointer.pos.lat - m_startLat, pointer.pos.lon - m_startLon);
    } else {
        shape->DrawMoved(view, screen.dc, 0, 0);
    }
    return 1;
}

void CHitTracker::FinishDrag(UINT view) {
    m_saveUnder.Discard();
    // Cleared before the redraw, so code the redraw calls sees no drag. The saved pixels are
    // dropped, not restored, as the view is painted anew.
    m_dragging = 0;
    HPI_UpdateView(view, 1);
    ReleaseCapture();
}

int CHitTracker::EndDrag(UINT view, const MapMouseData& pointer) {
    if (!m_dragging) {
        return 0;
    }
    CDrawShape* shape = m_dragLayer ? m_dragLayer->GetShape(m_dragRecord.figure) : nullptr;
    // Cleared first, so the dragged figure ends as the only one selected in its layer.
    if (m_dragLayer) {
        m_dragLayer->ClearSelection();
    }
    if (shape) {
        double dLat = pointer.pos.lat - m_startLat, dLon = pointer.pos.lon - m_startLon;
        switch (m_dragKind) {
            case HIT_ANCHOR:
            case HIT_RECT_OUTLINE:
            case HIT_ELLIPSE_OUTLINE:
                shape->MoveBoxFigure(dLat, dLon);
                break;
            case HIT_LINE_SEGMENT:
            case HIT_POLYGON_SEGMENT:
                shape->MovePoints(dLat, dLon);
                break;
            // Vertex, handle and text drags were already applied by DragTo.
            default:
                break;
        }
        shape->m_selected = 1;
        m_dragLayer->ShowSelectionAttributes();
    }
    FinishDrag(view);
    return 1;
}

void CHitTracker::CancelDrag(UINT view) {
    // A pending move is dropped because it was never applied; changes DragTo already made to
    // vertices or handles stay.
    if (m_dragging) {
        FinishDrag(view);
    }
}

void CHitTracker::ForgetLayers() {
    ResetRecords();
    m_dragLayer = nullptr;
    // Last: the redraw that ends the drag registers records of the new layers.
    CancelDrag(m_dragView);
}
