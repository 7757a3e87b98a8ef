/*
 * Maps the hit tracker's result kind to a cursor through one stateless switch.
 */
#include "interact/HitCursor.h"

#include "interact/HitTracker.h"
#include "res/resource.h"

#include <afxwin.h>

HCURSOR CursorForHit(int hitKind) {
    switch (hitKind) {
        case HIT_LINE_SEGMENT:
        case HIT_POLYGON_SEGMENT:
        case HIT_RECT_OUTLINE:
        case HIT_ELLIPSE_OUTLINE:
        case HIT_TEXT_BODY:
            // A null instance selects a predefined system cursor; the other cases load from the
            // application's resources.
            return LoadCursorA(nullptr, IDC_SIZEALL);
        case HIT_LINE_VERTEX:
        case HIT_POLYGON_VERTEX:
        case HIT_ANCHOR:
            // LoadCursorA returns a shared cursor, so callers must not destroy it.
            return LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_VERTEX_CURSOR));
        case HIT_RECT_HANDLE:
        case HIT_ELLIPSE_HANDLE:
        case HIT_LINE_HANDLE:
        case HIT_POLYGON_HANDLE:
        case HIT_TEXT_HANDLE:
            return LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_HANDLE_CURSOR));
        default:
            return nullptr;
    }
}
